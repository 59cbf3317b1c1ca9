// The key filters of the single-line boxes: what typing leaves in the box,
// under both decimal separators, and that pasting is not filtered.

#include "tests/windows/WindowTest.h"

#include "windows/builders/KeyFilters.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace lignovar::testing {
namespace {

// A row of the typing test: filter is installed on a fresh box, typed is sent key by key, and the
// box must then hold left. The text in typed is decoded as UTF-8 before it is sent, so a row can
// hold accented letters.
struct TypingCase {
    const char* name;
    std::function<void(QLineEdit*)> filter;
    bool decimalComma;
    const char* typed;
    QString left;
};
// GoogleTest finds this by argument lookup and shows the row's name in a failure instead of its
// raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// The TEST_F tests share this fixture and must not call GetParam, which has a value only in the
// TEST_P instances.
class KeyFilterTest : public WindowTest, public ::testing::WithParamInterface<TypingCase> {};

// Types text key by key, as a keyboard of any layout does (also for letters
// that have no key code of their own).
void typeKeys(QLineEdit* box, const QString& text)
{
    for (const QChar key : text) {
        // The character travels in the event's text while the key code says nothing, so a filter
        // has to judge the text.
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(key), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
}

TEST_P(KeyFilterTest, TypedKeysLeaveOnlyWhatTheFilterAccepts)
{
    const TypingCase& row = GetParam();
    // The separator is settled before the filter is installed and before a key arrives.
    if (row.decimalComma)
        useFrenchRegionalSettings();
    QLineEdit box;
    row.filter(&box);
    box.show();
    typeKeys(&box, QString::fromUtf8(row.typed));
    EXPECT_EQ(box.text(), row.left);
}

const auto decimal = [](QLineEdit* box) { filterDecimalKeys(box); };
const auto digits = [](QLineEdit* box) { filterDigitKeys(box); };
const auto lettersOrDigits = [](QLineEdit* box) { filterLetterOrDigitKeys(box); };

// The last argument makes name part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTest,
    ::testing::Values(TypingCase{"DecimalPointStaysAPoint", decimal, false, "12.5", "12.5"},
                      TypingCase{"DecimalCommaBecomesThePoint", decimal, false, "12,5", "12.5"},
                      TypingCase{"DecimalPointBecomesTheComma", decimal, true, "12.5", "12,5"},
                      TypingCase{"DecimalRefusesSignLettersAndBlanks", decimal, false, "-1e 3x", "13"},
                      TypingCase{"DigitsRefuseSeparators", digits, false, "1.5,2-", "152"},
                      TypingCase{"LettersAndDigitsPass", lettersOrDigits, false, "sab1", "sab1"},
                      TypingCase{"AccentedLettersPass", lettersOrDigits, false, "épi", "épi"},
                      TypingCase{"BlankHyphenAndPointRefused", lettersOrDigits, false, "ab c-d.e", "abcde"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyFilterTest, ControlKeysPass)
{
    QLineEdit box;
    filterDigitKeys(&box);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("123"));
    // Backspace leaves 12, Home puts the cursor in front, and the 9 then gives 912.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("912"));
}

TEST_F(KeyFilterTest, PastedTextIsNotFiltered)
{
    QLineEdit box;
    filterDecimalKeys(&box);
    box.show();
    // insert changes the text without a key event, so the minus, the comma and the e all stay.
    box.insert(QStringLiteral("-2,5e3"));
    EXPECT_EQ(box.text(), QStringLiteral("-2,5e3"));
}

} // namespace
} // namespace lignovar::testing
