// End to end: computations stopped by the data or by a declined question
// exit with status 1, print nothing on standard output and write the message
// boxes on standard error (caption on the line before the text).

#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Checks the exact text lignovar-cli leaves on standard error when a computation stops, and when
// its questions are answered yes. Each StopCase carries a command line, the bytes for standard
// input and the expected messages; the parameterized test hands the first two to runCli and
// compares the outcome with the third. bushland() and simple() build the argument lists that many
// cases share, and the constants after them hold an input and messages used by name. The two plain
// tests at the end take the opposite route: the run is accepted and a report comes out.
struct StopCase {
    // Becomes the last part of the GoogleTest name through the lambda at the end of the
    // instantiation, so it must be unique in the list and made of ASCII letters and digits,
    // without spaces.
    const char* name;
    // Starts with the subcommand, such as bushland or area; the program's own name is not part of
    // it.
    QStringList arguments;
    QByteArray input; // standard input (the data file is "-")
    // Compared for equality, so spaces before a line end and trailing empty lines count. When
    // several messages appear in one run, they are joined here in the order they are written.
    QString error;    // whole standard error
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StopCase. Without it a failing case would be shown as a dump of the bytes of the struct instead
// of its name.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; it only ties the parameter type to the suite name that TEST_P and the
// instantiation both use.
class CliStop : public ::testing::TestWithParam<StopCase> {};

// The three checks are EXPECT, not ASSERT, so a case with the wrong status still shows what it
// wrote on both streams, which usually tells why.
TEST_P(CliStop, ExitsWithStatus1AndTheMessages)
{
    const StopCase& c = GetParam();
    // The locale is the same for every case, the French ones included; what makes those French is
    // --lang fr in their arguments.
    const CliRun run = runCli(c.arguments, pointLocale, c.input);
    EXPECT_EQ(run.exitCode, 1);
    // Decoded from UTF-8 before the comparison because the French messages hold accented letters.
    EXPECT_EQ(QString::fromUtf8(run.err), c.error);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// Arguments for an inventory read from standard input, with a land area of 1 and plots of 0.01.
// The extra options come last. Cases that test the land area itself spell out their whole list,
// since this one already fixes a valid value.
QStringList bushland(QStringList extra = {})
{
    return QStringList{QStringLiteral("bushland"), QStringLiteral("-"),           QStringLiteral("--land-area"),
                       QStringLiteral("1"),        QStringLiteral("--plot-area"), QStringLiteral("0.01")}
           + extra;
}

// Arguments for a plantation of one area and one tree count, read from standard input; only the
// clone varies. The case with --strata does not use it, because it gives its counts by stratum in
// place of --trees.
QStringList simple(const char* clone, QStringList extra = {})
{
    return QStringList{QStringLiteral("plantation"), QStringLiteral("-"),      QStringLiteral("--clone"),
                       QLatin1String(clone),         QStringLiteral("--area"), QStringLiteral("1"),
                       QStringLiteral("--trees"),    QStringLiteral("100")}
           + extra;
}

// A second plot, so that the report has half-widths.
const QByteArray sabOutOfRange = "1\tSAB\t1\tDBH\t30\t12\n2\tSAB\t1\tDBH\t12\t9\n";
// Raised by the first line of sabOutOfRange alone: its diameter of 30 is above 27.4, while the 12
// of plot 2 lies within 5.7 - 27.4 and asks nothing. The text is the same whatever the answer, so
// the declined cases and the test of --answer yes share it.
const QString sabQuestion = QStringLiteral("Diameter out of range\n"
                                           "Species code: SAB of tree: 1 in plot:  1\n"
                                           "The diameter value: 30cm\n"
                                           " is not in the range of:  5.7 - 27.4 cm\n"
                                           " Do you want to continue the biomass calculation?\n"
                                           "\n"
                                           "Refer to user guide for more information on range\n"
                                           "\n");
// Follows the question only when it is declined. The cases therefore expect sabQuestion +
// sabInvalid, and the run answered yes expects sabQuestion alone.
const QString sabInvalid = QStringLiteral(
    "Invalid data for the equation of the biomass calculation\n"
    "Species code SAB Plot:1 Tree 1\n"
    "Diameter mesurement type and/or height value entered are invalid for the equation of the biomass calculation.\n");
// Question and refusal in one text: the last line appears only after a no, so this constant does
// not fit a run answered yes, which spells out its own text. The height of 50 is below the lower
// limit of 100.
const QString heightQuestion = QStringLiteral("Height value out of the range\n"
                                              "Tree number: 1\n"
                                              "the height value: 50 cm\n"
                                              "is out of the range: 100 - 1000 cm.\n"
                                              "Is this valid data? \n"
                                              "The calculation of biomass can not be executed\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, CliStop,
    ::testing::Values(
        StopCase{"BushlandWithoutLandArea",
                 {QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"), QStringLiteral("0"),
                  QStringLiteral("--plot-area"), QStringLiteral("0.01")},
                 sabOutOfRange,
                 QStringLiteral("Enter area value\n")},
        StopCase{"BushlandLandAreaNotANumberFrench",
                 {QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"),
                  QStringLiteral("douze"), QStringLiteral("--plot-area"), QStringLiteral("0.01"),
                  QStringLiteral("--lang"), QStringLiteral("fr")},
                 sabOutOfRange,
                 QStringLiteral("Veuillez saisir la valeur de la surface \n")},
        StopCase{"BushlandIncompleteLine", bushland(), "1 SAB 1 DBH 10\n",
                 QStringLiteral("Data not complete\n"
                                "Data is not complete and / or valid : \n"
                                "Plot # - Species code - Tree # - Diameter code - Diameter - Height\n"
                                "1 - SAB - 1 - DBH - 10\n\n")},
        // No editor can open here: the code is refused at once.
        StopCase{"BushlandUnknownSpeciesCode", bushland(), "1\tXYZ\t1\tDBH\t30\t12\n",
                 QStringLiteral("Species code does not exist\n"
                                "Species code: XYZ  does not exist.\n"
                                "The calculation can not be executed. It is possible to change the code or eliminate "
                                "these data\n")},
        StopCase{"BushlandUnknownSpeciesCodeFrench", bushland({QStringLiteral("--lang"), QStringLiteral("fr")}),
                 "1\txyz\t1\tDBH\t30\t12\n",
                 QStringLiteral("Code de l'espèce n'existe pas.\n"
                                "Le code de l'espèce: XYZ  n'existe pas.\n"
                                "Les calculs ne peuvent pas être effectués.Il est possible de changer le code ou "
                                "d'éliminer ces données.\n")},
        // Without a terminal and without --answer every question is declined.
        StopCase{"BushlandQuestionDeclinedWithoutTerminal", bushland(), sabOutOfRange, sabQuestion + sabInvalid},
        StopCase{"BushlandQuestionAnsweredNo", bushland({QStringLiteral("--answer"), QStringLiteral("no")}),
                 sabOutOfRange, sabQuestion + sabInvalid},
        StopCase{"BushlandAskWithoutTerminalDeclines", bushland({QStringLiteral("--answer"), QStringLiteral("ask")}),
                 sabOutOfRange, sabQuestion + sabInvalid},
        StopCase{"BushlandQuestionFrenchWithConversion",
                 bushland({QStringLiteral("--diameter-unit"), QStringLiteral("mm"), QStringLiteral("--lang"),
                           QStringLiteral("fr")}),
                 "1\tSAB\t1\tDBH\t300\t12\n",
                 QStringLiteral("Diamètre hors des limites\n"
                                "Code espèce: SAB de l'arbre: 1 dans la parcelle:  1\n"
                                "La valeur du diamètre: 300mm après la convertion en cm : 30cm\n"
                                " n'est pas dans l'intervalle:  5.7 - 27.4 cm\n"
                                " Voulez-vous poursuivre le calcul de la biomasse? \n"
                                "\n"
                                "Référez vous au guide de l'utilisateur pour plus information sur cet intervalle.\n"
                                "\n"
                                "Données invalides pour l'équation du calcul de la biomasse\n"
                                "L'espèce code: SAB parcelle: 1  arbre1\n"
                                "Le type de mesure du diametre et/ou la hauteur ne sont pas valides pour l'équation du "
                                "calcul de la biomasse.\n")},
        // After the message of the window, the field refused and where.
        StopCase{"BushlandBadDiameterCodeNamesItsLineAndField", bushland(),
                 "Plot Species Tree Code D H\n1 SAB 1 DBH 12 9\n\n2 SAB 1 DBX 12 9\n",
                 QStringLiteral("Error in data entered\n"
                                " Error in data entered \nPlot: 2  , Species code: SAB , Tree number:  1\n"
                                "Loading of data has stopped\n"
                                "lignovar-cli: line 4 of standard input, field 4 (diameter code): 'DBX' is not DBH, "
                                "DRC, D15 or DHP\n")},
        StopCase{"BushlandBadTreeNumberNamesItsLineAndFieldFrench",
                 bushland({QStringLiteral("--lang"), QStringLiteral("fr")}), "1 SAB t1 DBH 12 9\n",
                 QStringLiteral("Erreur dans les données entrées\n"
                                "Erreur dans les données entrées \nParcelle: 1, espèce : SAB, arbre numéro : t1\n"
                                "Le téléchargement des données est arreté\n"
                                "lignovar-cli : ligne 1 de l'entrée standard, champ 3 (numéro d'arbre) : 't1' n'est "
                                "pas un nombre entier\n")},
        StopCase{"BushlandEmptyFile", bushland(), QByteArray(),
                 QStringLiteral("lignovar-cli: '-' holds no data line\n")},
        StopCase{"PlantationWithoutArea",
                 {QStringLiteral("plantation"), QStringLiteral("-"), QStringLiteral("--clone"), QStringLiteral("5"),
                  QStringLiteral("--area"), QStringLiteral("0"), QStringLiteral("--trees"), QStringLiteral("100")},
                 "1 1 30 400\n",
                 QStringLiteral("Enter the area value\n")},
        StopCase{"PlantationHeightDeclined", simple("11"), "1 1 30 50\n", heightQuestion},
        StopCase{
            "PlantationFewerStemsCancelled", simple("8"), "4 1 30 400\n",
            QStringLiteral("Number of stems\n"
                           "Tree:  4 .  The number of stems entered is smaller than the number of stems used by the "
                           "equation for the calculation of the biomass.This can affect the precision of the "
                           "calculation. Do you want to continue the biomass calculation?\n"
                           "Number of stems\n"
                           "Tree: 4 . The number of stems is not consistent with the number of stem data.\n")},
        StopCase{"PlantationEmptyStratumCount",
                 {QStringLiteral("plantation"), QStringLiteral("-"), QStringLiteral("--clone"), QStringLiteral("8"),
                  QStringLiteral("--area"), QStringLiteral("1"), QStringLiteral("--strata"),
                  QStringLiteral("100,,200")},
                 "1 1 2 30 400 25 350\n",
                 QStringLiteral("Error on  saving data of strata, format  not correct\n")},
        StopCase{"SampleSizeMeanNotANumber",
                 {QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("3"),
                  QStringLiteral("--mean"), QStringLiteral("abc")},
                 QByteArray(),
                 QStringLiteral("Variance  and/or  Mean value entered are invalid\n")},
        StopCase{"SampleSizeEmptyPopulationFrench",
                 {QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("3"),
                  QStringLiteral("--population"), QString(), QStringLiteral("--lang"), QStringLiteral("fr")},
                 QByteArray(),
                 QStringLiteral("La valuer de N n'est pas valide.\n")},
        StopCase{"SampleSizeStratumWithoutMean",
                 {QStringLiteral("sample-size"), QStringLiteral("--stratum"), QStringLiteral("1000:0::2000000"),
                  QStringLiteral("--stratum"), QStringLiteral("500:10:2500:4000000")},
                 QByteArray(),
                 QStringLiteral("Error in data entered, wrong data format or missing data\n")},
        StopCase{
            "SampleSizeStrataWithoutVariance",
            {QStringLiteral("sample-size"), QStringLiteral("--stratum"), QStringLiteral("100:0:1500:0"),
             QStringLiteral("--stratum"), QStringLiteral("100:0:1500:0")},
            QByteArray(),
            QStringLiteral("The sample size cannot be computed: every stratum with live trees has a variance of 0.\n")},
        // The window's message numbers vertices, which empty lines do not
        // hold; the line of the file follows.
        StopCase{"AreaVertexWithOneValue",
                 {QStringLiteral("area"), QStringLiteral("-"), QStringLiteral("--units"), QStringLiteral("metres")},
                 "0,0\n\n100\n100,100\n",
                 QStringLiteral(
                     "Error: CalculateAreaForm::CalculAreaButton_Click():   vertex 2 holds fewer than two values\n"
                     "lignovar-cli: vertex 2 is line 3 of standard input\n")},
        StopCase{
            "AreaLongitudeLatitudeVertexWithOneValue",
            {QStringLiteral("area"), QStringLiteral("-"), QStringLiteral("--units"), QStringLiteral("lonlat"),
             QStringLiteral("--datum"), QStringLiteral("WGS 84")},
            "\n-71.28,46.77\n-71.27,46.77\n\n-71.27\n",
            QStringLiteral("Error on method  of loading of coordinates. Assurez vous de correct format des données "
                           "entrées. Erreur:   vertex 3 holds fewer than two values\n"
                           "Error: CalculateAreaForm::CalculAreaButton_Click():   vertex 3 could not be converted "
                           "to UTM\n"
                           "lignovar-cli: vertex 3 is line 5 of standard input\n")}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The counterpart of the declined cases: a yes does not silence a question, which is still written
// on standard error, but the refusal after it is gone, the status is 0 and the report is printed.
TEST(CliQuestions, AnswerYesAcceptsEveryQuestionAndPrintsTheReport)
{
    const CliRun bush =
        runCli(bushland({QStringLiteral("--answer"), QStringLiteral("yes")}), pointLocale, sabOutOfRange);
    EXPECT_EQ(bush.exitCode, 0);
    // Equality also proves that nothing follows the question, in particular not sabInvalid.
    EXPECT_EQ(QString::fromUtf8(bush.err), sabQuestion);
    // Only the heading is checked, enough to show that the computation went through; the figures
    // are not compared here.
    EXPECT_TRUE(bush.out.startsWith("      *** Results *** \r\n")) << bush.out.toStdString();

    // Both heights, 50 and 60, are below 100, so two questions are due. The option is written as
    // --answer=yes here and as two separate arguments above, which covers both spellings.
    const CliRun plant = runCli(simple("11", {QStringLiteral("--answer=yes")}), pointLocale, "1 1 30 50\n2 1 31 60\n");
    EXPECT_EQ(plant.exitCode, 0);
    // The question comes once for each tree: the yes given for tree 1 does not suppress the one
    // for tree 2. Neither ends with the line saying that the calculation can not be executed,
    // which is why heightQuestion is not reused.
    EXPECT_EQ(QString::fromUtf8(plant.err),
              QStringLiteral("Height value out of the range\nTree number: 1\nthe height value: 50 cm\n"
                             "is out of the range: 100 - 1000 cm.\nIs this valid data? \n"
                             "Height value out of the range\nTree number: 2\nthe height value: 60 cm\n"
                             "is out of the range: 100 - 1000 cm.\nIs this valid data? \n"));
    EXPECT_TRUE(plant.out.startsWith("      *** Results *** \r\n")) << plant.out.toStdString();
}

// XYZ is the code that BushlandUnknownSpeciesCode sees refused with status 1. Here the same
// command with --equations accepts it, so the imported file is what makes the difference.
TEST(CliQuestions, EquationsImportedFromAFileDefineAnUnknownCode)
{
    // Two plots, one tree in each, as in sabOutOfRange.
    const CliRun run =
        runCli(bushland({QStringLiteral("--equations"), QStringLiteral("tests/cli/data/equations-xyz.txt")}),
               pointLocale, "1\tXYZ\t1\tDBH\t10\t8\n2\tXYZ\t1\tDBH\t12\t9\n");
    EXPECT_EQ(run.exitCode, 0);
    // An empty standard error shows that neither the unknown code message nor a range question was
    // raised for diameters 10 and 12.
    EXPECT_EQ(QString::fromUtf8(run.err), QString());
    // Unlike the test above, this one compares the whole report, so a change in the figures
    // computed from the imported equations is noticed too.
    expectGolden(run.out, golden(QStringLiteral("bushland-custom-en.txt")));
}

} // namespace
} // namespace lignovar::testing
