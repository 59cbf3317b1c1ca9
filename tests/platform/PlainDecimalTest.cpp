// Plain digit texts are read directly (the fast path of readDouble); they
// must read exactly as the regional reading reads them, in every setting.

#include "platform/Numbers.h"
#include "tests/support/LignovarTest.h"

#include <optional>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

// The regional reading as Numbers.h describes it, straight from QLocale.
std::optional<double> regionalReading(const QLocale& locale, const QString& text)
{
    bool ok = false;
    double value = locale.toDouble(text, &ok);
    if (!ok && locale.decimalPoint() == QStringLiteral(",") && locale.groupSeparator() != QStringLiteral(".")
        && text.contains(QLatin1Char('.'))) {
        QString withComma = text;
        value = locale.toDouble(withComma.replace(QLatin1Char('.'), QLatin1Char(',')), &ok);
    }
    return ok ? std::optional<double>(value) : std::nullopt;
}

class PlainDecimalTest : public LignovarTest {};

TEST_F(PlainDecimalTest, PlainTextsReadAsTheRegionalReadingReadsThem)
{
    QLocale strict(QLocale::English, QLocale::UnitedStates);
    strict.setNumberOptions(QLocale::RejectTrailingZeroesAfterDot);
    const QLocale settings[] = {
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Germany),       QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::Arabic, QLocale::Egypt),         strict,
    };
    const char* texts[] = {
        "523", "007", "0", "22.5", "0.5", "00.50", "1.234", "12.50", "1234567.5", "12.", ".5", "1.2.3",
        "9007199254740993", "0.1000000000000000055511151231257827", "123456789012345678901234567890123456789",
        "1234567890123456789012345678901234567890123", "+5", "-5", "1e3",
    };
    for (const QLocale& locale : settings) {
        platform().regional = locale;
        for (const char* text : texts) {
            const QString typed = QString::fromLatin1(text);
            const std::optional<double> expected = regionalReading(locale, typed);
            const std::optional<double> read = Numbers::readDouble(typed);
            EXPECT_EQ(read.has_value(), expected.has_value()) << locale.name().toStdString() << " " << text;
            if (read && expected) {
                EXPECT_EQ(*read, *expected) << locale.name().toStdString() << " " << text;
            }
        }
    }
}

} // namespace
