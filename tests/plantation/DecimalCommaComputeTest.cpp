// A plantation Compute of tree data typed with decimal commas asks before
// anything else; the comma still separates fields.

#include "plantation/PlantationComputation.h"
#include "tests/plantation/PlantationTestSupport.h"

namespace lignovar::testing {
namespace {

class PlantationDecimalComma : public LignovarTest {};

const BilingualMessage decimalComma = question(
    QStringLiteral("Line 1 holds a comma between two digits: \"22,5\". The comma separates fields, so it is read as "
                   "22 and 5. Compute anyway?"),
    QStringLiteral("La ligne 1 contient une virgule entre deux chiffres : « 22,5 ». La virgule sépare les champs : "
                   "elle est lue comme 22 et 5. Calculer quand même ?"),
    QStringLiteral("Decimal comma"), QStringLiteral("Virgule décimale"));

// Call this after the test has set its language, because the text is taken at the moment of the
// call. The default button is part of the expected record: a question that preselects another
// button fails the comparison.
MessageRecord decimalCommaQuestion()
{
    MessageRecord record = decimalComma.inCurrentLanguage();
    record.defaultButton = DefaultButton::Button2;
    return record;
}

// "1 4 22,5 410 19 385" cut at its comma has seven fields: incomplete in
// simple random sampling.
MessageRecord incompleteLine()
{
    // After tree 1 and its 4 stems come 22, 5, 410, 19 and 385. Five values cannot be paired into
    // diameters and heights, and the message lists the fields as they were cut.
    return warning(QStringLiteral("Data is not complete and / or valid : \nTree # - Number of stems - Diameter - "
                                  "Height. . .\n1 - 4 - 22 - 5 - 410 - 19 - 385\n"),
                   QStringLiteral("Les données suivants sont incomplètes et/ou invalides : \nArbre - Nombre de tiges - "
                                  "Diamètre - Hauteur. . .\n1 - 4 - 22 - 5 - 410 - 19 - 385\n"),
                   QStringLiteral("Data not complete"), QStringLiteral("Données incomplètes"))
        .inCurrentLanguage();
}

TEST_F(PlantationDecimalComma, AsksFirstThenReadsTheCommaAsASeparator)
{
    for (const bool french : {false, true}) {
        // The French pass also runs under regional settings with a decimal comma. Even there 22,5
        // must raise the question and be cut in two.
        SCOPED_TRACE(french ? "French" : "English");
        french ? useFrench() : useEnglish();
        if (french)
            useFrenchRegionalSettings();
        for (const bool answer : {true, false}) {
            // Messages pile up over the passes, so each pass clears them and queues its own single
            // answer.
            platform().messages.clear();
            platform().answers = {answer};
            DataStrctPlantation data;
            const PlantationComputeResult result =
                ProcessingBiomass(data, simpleInput(12, QStringLiteral("1 4 22,5 410 19 385\n")));
            // Both answers end in Stopped: a no at the question itself, a yes at the incomplete
            // line that follows. The message list below is what tells the two apart.
            EXPECT_EQ(result.Result, ResultCase::Stopped);
            EXPECT_TRUE(result.ScreenText.isEmpty());
            std::vector<MessageRecord> expected{decimalCommaQuestion()};
            if (answer)
                expected.push_back(incompleteLine());
            EXPECT_EQ(platform().messages, expected);
        }
    }
}

// U+2028 is Unicode's line separator. A check that split there would count one line more than the
// reader does.
TEST_F(PlantationDecimalComma, ALineSeparatorDoesNotEndAPlantationLine)
{
    // The reader reads "2 1 30 400\u20281 4 22,5 410 19 385" as one line:
    // the question names line 1, not a line 2.
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        french ? useFrench() : useEnglish();
        platform().messages.clear();
        // The no ends the Compute at the question, so the odd fields of the joined line play no
        // part in the outcome.
        platform().answers = {false};
        DataStrctPlantation data;
        const PlantationComputeResult result =
            ProcessingBiomass(data, simpleInput(12, QStringLiteral("2 1 30 400\u20281 4 22,5 410 19 385\n")));
        EXPECT_EQ(result.Result, ResultCase::Stopped);
        EXPECT_EQ(platform().messages, std::vector<MessageRecord>{decimalCommaQuestion()});
    }
}

TEST_F(PlantationDecimalComma, StratifiedAsksBeforeTheStratumCounts)
{
    // Stopped would also result from the empty count, so the proof of the order is the message
    // list, which must hold the comma question alone.
    platform().answers = {false};
    DataStrctPlantation data;
    // The empty count of stratum 2 would stop the Compute with its message.
    const PlantationComputeResult result = ProcessingBiomass(
        data, stratifiedInput(12, QStringLiteral("1 1 4 22,5 410 19 385\n"), {QStringLiteral("100"), QString()}));
    EXPECT_EQ(result.Result, ResultCase::Stopped);
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{decimalCommaQuestion()});
}

TEST_F(PlantationDecimalComma, ExampleWithCommasOnlyAsksNothing)
{
    // Every tab becomes a comma, which puts commas between digits all over the text. Such a text
    // must still pass without the question, unlike "22,5" in a line otherwise separated by blanks.
    QString commas = exampleText("plantation-simple.txt");
    commas.replace(QLatin1Char('\t'), QLatin1Char(','));
    DataStrctPlantation data;
    const PlantationComputeResult result = ProcessingBiomass(data, simpleExample(12, QStringLiteral("Lot 12")));
    DataStrctPlantation fromCommas;
    PlantationComputeInput input = simpleExample(12, QStringLiteral("Lot 12"));
    input.TreeData = commas;
    const PlantationComputeResult commaResult = ProcessingBiomass(fromCommas, input);
    ASSERT_EQ(commaResult.Result, ResultCase::Completed);
    EXPECT_EQ(commaResult.ScreenText, result.ScreenText);
    // This covers both Computes, since nothing clears the messages between them.
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
