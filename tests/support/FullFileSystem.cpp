/*
 * Mounts a 32 KiB tmpfs on a folder, stores the given files there and uses up what room is left,
 * so that a later write needing new space fails with ENOSPC. The constructor does this in order
 * and stops at the first failure, leaving the reason in whyNot_. mounted_ records the mount alone:
 * a later failure leaves it true, so the destructor still detaches the file system.
 */
#include "tests/support/FullFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace lignovar::testing {
namespace {

bool writingFile(const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure, so a file cut off by lack of room is reported.
    const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Writes until the file system refuses even one byte more.
bool filling(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
    }
    // A refused block may still leave less than a block free; single bytes use that up.
    while (::write(fd, "f", 1) == 1) {
    }
    // errno comes from the write that just failed and must be read before close, which may change
    // it.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

} // namespace

FullFileSystem::FullFileSystem(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& filesBefore)
        : folder_(folder)
{
    const QByteArray target = QFile::encodeName(folder);
    // 32 KiB: room for the files before, in pages of 4 KiB.
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=32k,mode=0755") != 0) {
        whyNot_ = QStringLiteral("cannot mount a tmpfs (") + QString::fromLocal8Bit(std::strerror(errno))
                  + QStringLiteral("); mounting needs root");
        return;
    }
    mounted_ = true;
    for (const auto& [name, bytes] : filesBefore) {
        if (!writingFile(QFile::encodeName(path(name)), bytes)) {
            whyNot_ = QStringLiteral("cannot write ") + name + QStringLiteral(" on the tmpfs");
            return;
        }
    }
    if (!filling(QFile::encodeName(path(QStringLiteral("filler")))))
        whyNot_ = QStringLiteral("the tmpfs did not fill up");
}

FullFileSystem::~FullFileSystem()
{
    // MNT_DETACH takes the mount out of the tree even while a file on it is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

} // namespace lignovar::testing
