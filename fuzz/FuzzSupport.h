#pragma once
// Platform services for fuzz targets: every message is dropped, every
// question answered from the input's own bits, choosers cancelled.

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>

namespace lignovar::fuzz {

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

// Text of the fuzz input, read as UTF-8.
inline QString inputText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace lignovar::fuzz
