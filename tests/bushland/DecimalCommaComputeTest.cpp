// A Compute of an inventory typed with decimal commas among blank-separated
// fields asks before it reads the text; the comma still separates fields.

#include "reference/DecimalComma.h"
#include "tests/bushland/BushlandTestSupport.h"

namespace lignovar::testing {
namespace {

// The example inventory as typed under French regional settings: blanks
// between fields, decimal commas.
QString withDecimalCommas(QString text)
{
    // A tab-separated "12.4" comes out as "12,4" between blanks. All points are replaced, not only
    // those inside numbers.
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Requests built here differ in their text alone, so two reports can be compared whole.
BushlandRequest inventory(const QString& text)
{
    BushlandRequest request;
    request.location = QStringLiteral("Lac-Vert, lot 14");
    request.landArea = 12.5;
    request.plotArea = 0.04;
    request.dataText = text;
    return request;
}

class DecimalCommaCompute : public BushlandTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the French settings are applied on top of the fixture it
        // prepares.
        BushlandTest::SetUp();
        useFrench();
        useFrenchRegionalSettings();
    }
};

const MessageRecord frenchQuestion{
    QStringLiteral("La ligne 2 (et 26 autres) contient une virgule entre deux chiffres : « 12,4 ». La virgule sépare "
                   "les champs : elle est lue comme 12 et 4. Calculer quand même ?"),
    QStringLiteral("Virgule décimale"), MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button2};

TEST_F(DecimalCommaCompute, YesComputesWithTheCommaAsASeparator)
{
    const QString typed = withDecimalCommas(exampleText("bushland-inventory.txt"));
    // Read as the specified reader reads it: each comma a field separator.
    QString cut = typed;
    // "12,4" becomes "12 4", the same reading the question announces.
    cut.replace(QLatin1Char(','), QLatin1Char(' '));
    DataStrctUnCultived reference;
    const BushlandResult expected = ComputingBushlandReport(reference, inventory(cut));
    ASSERT_EQ(expected.result, TreatCase::Completed);
    // The reference run must ask nothing, otherwise the single message expected at the end could
    // not be tied to the second run.
    ASSERT_TRUE(platform().messages.empty());

    platform().answers = {true};
    DataStrctUnCultived data;
    const BushlandResult result = ComputingBushlandReport(data, inventory(typed));
    ASSERT_EQ(result.result, TreatCase::Completed);
    EXPECT_EQ(result.report, expected.report);
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{frenchQuestion});
}

TEST_F(DecimalCommaCompute, NoComputesNothing)
{
    platform().answers = {false};
    DataStrctUnCultived data;
    const BushlandResult result =
        ComputingBushlandReport(data, inventory(withDecimalCommas(exampleText("bushland-inventory.txt"))));
    EXPECT_EQ(result.result, TreatCase::Stopped);
    EXPECT_TRUE(result.report.isEmpty());
    // A refusal must leave the data without records and without biomasses, not just return an
    // empty report.
    EXPECT_FALSE(data.UnicultDataDic);
    EXPECT_FALSE(data.TreeBiomass);
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{frenchQuestion});
}

TEST_F(DecimalCommaCompute, ACommaSeparatedFileAsksNothing)
{
    const QString tabs = exampleText("bushland-inventory.txt");
    QString commas = tabs;
    // Only the tabs change and the decimal points stay. A comma between two digits is then a plain
    // field separator, and with no blanks between the fields it raises no question.
    commas.replace(QLatin1Char('\t'), QLatin1Char(','));
    DataStrctUnCultived first;
    DataStrctUnCultived second;
    const BushlandResult fromTabs = ComputingBushlandReport(first, inventory(tabs));
    const BushlandResult fromCommas = ComputingBushlandReport(second, inventory(commas));
    ASSERT_EQ(fromCommas.result, TreatCase::Completed);
    EXPECT_EQ(fromCommas.report, fromTabs.report);
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
