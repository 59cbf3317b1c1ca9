#pragma once
// A tiny tmpfs mounted on a fresh folder and filled to its last byte, for
// tests of a full disk. Mounting needs root (or the right to mount); where
// the system refuses, mounted() is false and whyNot() says why.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace lignovar::testing {

class FullFileSystem {
public:
    // Mounts the tmpfs on folder (which must exist and be empty), writes the
    // given files there, then fills the rest with the file "filler".
    FullFileSystem(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& filesBefore);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }
    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

private:
    QString folder_;
    bool mounted_ = false;
    QString whyNot_;
};

} // namespace lignovar::testing
