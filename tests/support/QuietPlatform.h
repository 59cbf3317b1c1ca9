#pragma once
// Platform services for fuzz targets and benchmarks: every message is
// dropped, questions answered Yes and No in turn, choosers cancelled.

#include "platform/Platform.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>

namespace lignovar::testing {

class QuietPlatform final : public PlatformServices {
public:
    // Questions are answered Yes and No in turn, starting with `firstAnswer`.
    explicit QuietPlatform(bool firstAnswer = true) : next_(firstAnswer) {}
    void show(const MessageRecord&) override {}
    bool ask(const MessageRecord&) override
    {
        const bool answer = next_;
        next_ = !next_;
        return answer;
    }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return locale_; }
    void debug(const QString&) override {}
    void setLocale(const QLocale& locale) { locale_ = locale; }

private:
    bool next_;
    QLocale locale_{QLocale::English, QLocale::UnitedStates};
};

// Installs a QuietPlatform for the rest of the process and returns it.
inline QuietPlatform& installQuietPlatform()
{
    auto services = std::make_unique<QuietPlatform>();
    QuietPlatform& ref = *services;
    Platform::install(std::move(services));
    return ref;
}

} // namespace lignovar::testing
