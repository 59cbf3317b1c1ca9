// The command line itself: usage errors with their one-line hint, unreadable
// files, --help in both languages and --version.

#include "cli/CommandLine.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"
#include "tools/manual/ManualSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// The hints below are the second line of standard error in the cases that follow. They are
// compared character for character, so the two spaces before the bracket and the final newline
// count, and a reworded usage line in the program needs the same change here.
const QString bushlandHint = QStringLiteral("Usage: lignovar-cli bushland INVENTORY --land-area A --plot-area a "
                                            "[options]  (lignovar-cli --help lists every option)\n");
// The bracketed choice between --trees and --strata is a real either-or: the cases TreesAndStrata
// and NeitherTreesNorStrata expect an error for both together and for neither. Each @M is
// optional, so "500,600" is a valid list of strata without mortalities.
const QString plantationHint = QStringLiteral(
    "Usage: lignovar-cli plantation SAMPLES --clone K --area A (--trees N | --strata N1[@M1],N2[@M2],...) [options]  "
    "(lignovar-cli --help lists every option)\n");
// --datum stands in square brackets because metres need none, yet LongitudeLatitudeWithoutDatum
// expects it to be demanded with lonlat. The datum names contain spaces, hence the quotes in the
// text; in an argument list they are given without quotes, as one word.
const QString areaHint = QStringLiteral(
    "Usage: lignovar-cli area VERTICES --units metres|utm|lonlat [--datum \"No GPS\"|\"WGS 84\"|\"NAD 27\"]  "
    "(lignovar-cli --help lists every option)\n");
const QString sampleHint = QStringLiteral(
    "Usage: lignovar-cli sample-size (--clone K | --stratum TREES:MORTALITY:MEAN:VARIANCE ...) [options]  "
    "(lignovar-cli --help lists every option)\n");
// Expected when the problem is not tied to a subcommand: none given, or one that is unknown.
// BadLanguage expects it too, although the word area follows the rejected "--lang de".
const QString generalHint =
    QStringLiteral("Usage: lignovar-cli bushland|plantation|area|sample-size|run|species|clones ... [options]  "
                   "(lignovar-cli --help lists every option)\n");

// One wrong command line and the complaint it must draw. The name becomes the last part of the
// test's name, so it may hold only letters, digits and underscores and must be unique within its
// table; GoogleTest refuses the suite otherwise. The arguments leave out the program name.
struct UsageCase {
    const char* name;
    QStringList arguments;
    // Two lines: the problem, opened by "lignovar-cli: ", and then the usage hint, each with its
    // newline. The test checks equality, so an extra warning on standard error would fail it as
    // well.
    QString error; // whole standard error
};
// GoogleTest finds this overload through the namespace of UsageCase and prints the short name in
// its messages; without it, it would fall back on dumping the bytes of the struct. It has to stay
// in the same namespace as the type.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it only ties the table of cases to the test body. CliUsageInFrench
// derives from it to get the same parameter type under a second suite name.
class CliUsage : public ::testing::TestWithParam<UsageCase> {};

// Runs once for each row of the table instantiated for CliUsage. The checks are all EXPECT, so one
// run reports a wrong status, a wrong message and stray output together.
TEST_P(CliUsage, ExitsWithStatus2AndTheProblemAndTheHint)
{
    const UsageCase& c = GetParam();
    const CliRun run = runCli(c.arguments);
    // Status 2 is kept for command lines that cannot be carried out, unreadable files included.
    // The terminal tests expect 1 when the user declines to go on with an out-of-range diameter,
    // so a calling script can tell the two apart.
    EXPECT_EQ(run.exitCode, 2);
    // The program writes bytes and the table holds QString, so the output is decoded first. One
    // row, FrenchProblemAndHint, already expects French here because it carries its own --lang fr.
    EXPECT_EQ(QString::fromUtf8(run.err), c.error);
    // The complaint must not leak into standard output, where a script that redirects the report
    // would take it for a result.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// These paths are relative, so a case that gets as far as opening its file needs a working
// directory that contains examples. Messages quote a path just as it was typed, which is why
// TwoInputFiles expects 'examples/outline-metres.txt' and not an absolute path.
const QString inventory = QStringLiteral("examples/bushland-inventory.txt");
const QString samples = QStringLiteral("examples/plantation-simple.txt");
const QString outline = QStringLiteral("examples/outline-metres.txt");

// Each row keeps the rest of its command line plausible, so that the named problem is the one
// reported. OptionTwice repeats --units with two allowed words, utm and metres. The mortality
// 2.125 lies within 0 to 40 and fails only for its third decimal, while 45 fails for its size.
// TreesNotDigits shows that "-1000" after --trees is taken as its value and not as an option.
// FolderAsFile relies on examples being a folder that exists. When adding a row, choose the hint
// of the subcommand used.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsage,
    ::testing::Values(
        UsageCase{"NoSubcommand",
                  {},
                  QStringLiteral(
                      "lignovar-cli: a subcommand is needed: bushland, plantation, area, sample-size, run, species "
                      "or clones\n")
                      + generalHint},
        UsageCase{"UnknownSubcommand",
                  {QStringLiteral("forest")},
                  QStringLiteral("lignovar-cli: unknown subcommand 'forest'\n") + generalHint},
        UsageCase{"UnknownOption",
                  {QStringLiteral("bushland"), inventory, QStringLiteral("--land-area"), QStringLiteral("1"),
                   QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--colour"),
                   QStringLiteral("red")},
                  QStringLiteral("lignovar-cli: unknown option '--colour' for bushland\n") + bushlandHint},
        UsageCase{"OptionOfAnotherSubcommand",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("metres"),
                   QStringLiteral("--clone"), QStringLiteral("3")},
                  QStringLiteral("lignovar-cli: unknown option '--clone' for area\n") + areaHint},
        UsageCase{"MissingValue",
                  {QStringLiteral("area"), outline, QStringLiteral("--units")},
                  QStringLiteral("lignovar-cli: option '--units' needs a value\n") + areaHint},
        UsageCase{"MissingRequiredOption",
                  {QStringLiteral("area"), outline},
                  QStringLiteral("lignovar-cli: option '--units' is needed\n") + areaHint},
        UsageCase{"WordNotAllowed",
                  {QStringLiteral("area"), outline, QStringLiteral("--units=feet")},
                  QStringLiteral("lignovar-cli: --units takes metres|utm|lonlat, not 'feet'\n") + areaHint},
        UsageCase{"UnknownDatum",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("lonlat"),
                   QStringLiteral("--datum"), QStringLiteral("WGS84")},
                  QStringLiteral("lignovar-cli: --datum takes \"No GPS\", \"WGS 84\" or \"NAD 27\", not 'WGS84'\n")
                      + areaHint},
        UsageCase{"LongitudeLatitudeWithoutDatum",
                  {QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"), QStringLiteral("--units"),
                   QStringLiteral("lonlat")},
                  QStringLiteral("lignovar-cli: --units lonlat needs --datum: \"No GPS\" when the coordinate system "
                                 "is not known (GRS 80), \"WGS 84\" (also for NAD 83 data) or \"NAD 27\"\n")
                      + areaHint},
        UsageCase{"OptionTwice",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("utm"),
                   QStringLiteral("--units"), QStringLiteral("metres")},
                  QStringLiteral("lignovar-cli: option '--units' given more than once\n") + areaHint},
        UsageCase{"NoInputFile",
                  {QStringLiteral("area"), QStringLiteral("--units"), QStringLiteral("metres")},
                  QStringLiteral("lignovar-cli: an input file is needed (- reads standard input)\n") + areaHint},
        UsageCase{"TwoInputFiles",
                  {QStringLiteral("area"), outline, outline, QStringLiteral("--units"), QStringLiteral("metres")},
                  QStringLiteral("lignovar-cli: one input file only, not also 'examples/outline-metres.txt'\n")
                      + areaHint},
        UsageCase{"BadAnswerPolicy",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("metres"),
                   QStringLiteral("--answer"), QStringLiteral("maybe")},
                  QStringLiteral("lignovar-cli: --answer takes yes|no|ask, not 'maybe'\n") + areaHint},
        UsageCase{"BadLanguage",
                  {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("area")},
                  QStringLiteral("lignovar-cli: --lang takes en|fr, not 'de'\n") + generalHint},
        UsageCase{"CloneOutOfTheList",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("19"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000")},
                  QStringLiteral("lignovar-cli: --clone takes a whole number from 1 to 18, not '19'\n")
                      + plantationHint},
        UsageCase{"TreesAndStrata",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000"),
                   QStringLiteral("--strata"), QStringLiteral("500,500")},
                  QStringLiteral("lignovar-cli: --trees and --strata exclude each other\n") + plantationHint},
        UsageCase{"NeitherTreesNorStrata",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2")},
                  QStringLiteral("lignovar-cli: --trees (simple random sampling) or --strata (stratified) is needed\n")
                      + plantationHint},
        UsageCase{"TreesNotDigits",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("-1000")},
                  QStringLiteral("lignovar-cli: --trees takes digits only, not '-1000'\n") + plantationHint},
        UsageCase{"MortalityAboveTheBox",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000"),
                   QStringLiteral("--mortality"), QStringLiteral("45")},
                  QStringLiteral(
                      "lignovar-cli: --mortality takes a percentage from 0 to 40 with at most two decimals, not '45'\n")
                      + plantationHint},
        UsageCase{
            "MortalityWithThreeDecimals",
            {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
             QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000"),
             QStringLiteral("--mortality"), QStringLiteral("2.125")},
            QStringLiteral(
                "lignovar-cli: --mortality takes a percentage from 0 to 40 with at most two decimals, not '2.125'\n")
                + plantationHint},
        UsageCase{"OneStratumOnly",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--strata"), QStringLiteral("500")},
                  QStringLiteral("lignovar-cli: --strata takes 2 to 10 strata, not 1\n") + plantationHint},
        UsageCase{
            "MortalityOfTheWholePlantationWithStrata",
            {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
             QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--strata"), QStringLiteral("500,600"),
             QStringLiteral("--mortality"), QStringLiteral("5")},
            QStringLiteral("lignovar-cli: --mortality goes with --trees; give each stratum its mortality in --strata\n")
                + plantationHint},
        UsageCase{"StandardInputTwice",
                  {QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"), QStringLiteral("1"),
                   QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--equations"),
                   QStringLiteral("-")},
                  QStringLiteral("lignovar-cli: standard input can hold the inventory or the equations, not both\n")
                      + bushlandHint},
        UsageCase{
            "UnreadableFile",
            {QStringLiteral("area"), QStringLiteral("examples/no-such-outline.txt"), QStringLiteral("--units"),
             QStringLiteral("metres")},
            QStringLiteral("lignovar-cli: cannot read 'examples/no-such-outline.txt': No such file or directory\n")
                + areaHint},
        UsageCase{
            "FolderAsFile",
            {QStringLiteral("area"), QStringLiteral("examples"), QStringLiteral("--units"), QStringLiteral("metres")},
            QStringLiteral("lignovar-cli: cannot read 'examples': is a folder\n") + areaHint},
        UsageCase{
            "UnreadableEquationFile",
            {QStringLiteral("bushland"), inventory, QStringLiteral("--land-area"), QStringLiteral("1"),
             QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--equations"),
             QStringLiteral("examples/no-such-equations.txt")},
            QStringLiteral("lignovar-cli: cannot read 'examples/no-such-equations.txt': No such file or directory\n")
                + bushlandHint},
        UsageCase{"FrenchProblemAndHint",
                  {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("sample-size"),
                   QStringLiteral("--precision")},
                  QStringLiteral("lignovar-cli: l'option '--precision' demande une valeur\n"
                                 "Utilisation : lignovar-cli sample-size (--clone K | --stratum "
                                 "ARBRES:MORTALITE:MOYENNE:VARIANCE ...) [options]  "
                                 "(lignovar-cli --help liste toutes les options)\n")}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// In the French hints the label and the placeholders are translated, while subcommands, options
// and allowed words stay as the user must type them. The space before the colon is French usage
// and part of the comparison.
const QString frenchBushlandHint =
    QStringLiteral("Utilisation : lignovar-cli bushland INVENTAIRE --land-area A --plot-area a [options]  "
                   "(lignovar-cli --help liste toutes les options)\n");
// Same either-or of --trees and --strata as in the English hint; only the placeholder for the file
// changes, from SAMPLES to ECHANTILLONS, without an accent.
const QString frenchPlantationHint = QStringLiteral(
    "Utilisation : lignovar-cli plantation ECHANTILLONS --clone K --area A (--trees N | --strata N1[@M1],N2[@M2],...) "
    "[options]  (lignovar-cli --help liste toutes les options)\n");
// The words metres, utm and lonlat and the three datum names are values that the parser compares,
// so they are the same in both languages. A translated "metres" here would tell the user to type
// something else than the English hint does.
const QString frenchAreaHint = QStringLiteral(
    "Utilisation : lignovar-cli area SOMMETS --units metres|utm|lonlat [--datum \"No GPS\"|\"WGS 84\"|\"NAD 27\"]  "
    "(lignovar-cli --help liste toutes les options)\n");
// Serves the three sample-size rows of the French table. FrenchProblemAndHint in the table above
// spells out the same text by itself, so a change of this usage line has to be made in both
// places.
const QString frenchSampleHint = QStringLiteral(
    "Utilisation : lignovar-cli sample-size (--clone K | --stratum ARBRES:MORTALITE:MOYENNE:VARIANCE ...) [options]  "
    "(lignovar-cli --help liste toutes les options)\n");
// Used by the rows with no subcommand or an unknown one, like its English counterpart.
const QString frenchGeneralHint =
    QStringLiteral("Utilisation : lignovar-cli bushland|plantation|area|sample-size|run|species|clones ... "
                   "[options]  "
                   "(lignovar-cli --help liste toutes les options)\n");

// Puts "--lang fr" in front of a command line: {"forest"} becomes {"--lang", "fr", "forest"}, and
// the empty list of NoSubcommand becomes {"--lang", "fr"}. The front is the place that suits every
// row, since at the end the words would follow whatever option came last, perhaps one still
// waiting for its value. The list is taken by value, so the row of the table keeps its own.
QStringList inFrench(QStringList arguments)
{
    // Prepending works backwards: the value goes in first, so that the option put in next ends up
    // before it.
    arguments.prepend(QStringLiteral("fr"));
    arguments.prepend(QStringLiteral("--lang"));
    return arguments;
}

// The same problems told in French (--lang fr), each with its French hint.
class CliUsageInFrench : public CliUsage {};

// A body of its own is needed because GoogleTest attaches a TEST_P to the suite it names. The rows
// of CliUsageInFrench would not run the body written for CliUsage, even though the class derives
// from it.
TEST_P(CliUsageInFrench, ExitsWithStatus2AndTheProblemAndTheHint)
{
    const UsageCase& c = GetParam();
    // The language is added here, so the rows below leave --lang out; a row that had it would pass
    // the option twice.
    const CliRun run = runCli(inFrench(c.arguments));
    // The language changes the words only: the status is the same 2 as in English.
    EXPECT_EQ(run.exitCode, 2);
    // Decoding as UTF-8 matters here, since most messages hold accented letters of two bytes each;
    // read in another encoding, "nécessaire" would not match.
    EXPECT_EQ(QString::fromUtf8(run.err), c.error);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// Not a row-by-row copy of the English table: some cases are tested only there, others only here,
// such as ValueOfAFlag and the last three about sample-size. OneStratumForTheSampleSize gives
// "1:2", which has two of the four fields of a stratum and is also the only stratum; the complaint
// expected is about the count, 1 where 2 to 10 are wanted. In ValueOfAFlag the command line is
// otherwise complete, so "--help=3" is refused and not taken as a request for help.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageInFrench,
    ::testing::Values(
        UsageCase{"NoSubcommand",
                  {},
                  QStringLiteral("lignovar-cli: une sous-commande est nécessaire : bushland, plantation, area, "
                                 "sample-size, run, species ou clones\n")
                      + frenchGeneralHint},
        UsageCase{"UnknownSubcommand",
                  {QStringLiteral("forest")},
                  QStringLiteral("lignovar-cli: sous-commande inconnue 'forest'\n") + frenchGeneralHint},
        UsageCase{"UnknownOption",
                  {QStringLiteral("bushland"), inventory, QStringLiteral("--land-area"), QStringLiteral("1"),
                   QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--colour"),
                   QStringLiteral("red")},
                  QStringLiteral("lignovar-cli: option inconnue '--colour' pour bushland\n") + frenchBushlandHint},
        UsageCase{"MissingRequiredOption",
                  {QStringLiteral("area"), outline},
                  QStringLiteral("lignovar-cli: l'option '--units' est nécessaire\n") + frenchAreaHint},
        UsageCase{"WordNotAllowed",
                  {QStringLiteral("area"), outline, QStringLiteral("--units=feet")},
                  QStringLiteral("lignovar-cli: --units prend metres|utm|lonlat, pas 'feet'\n") + frenchAreaHint},
        UsageCase{"UnknownDatum",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("lonlat"),
                   QStringLiteral("--datum"), QStringLiteral("WGS84")},
                  QStringLiteral("lignovar-cli: --datum prend \"No GPS\", \"WGS 84\" ou \"NAD 27\", pas 'WGS84'\n")
                      + frenchAreaHint},
        UsageCase{"LongitudeLatitudeWithoutDatum",
                  {QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"), QStringLiteral("--units"),
                   QStringLiteral("lonlat")},
                  QStringLiteral("lignovar-cli: --units lonlat demande --datum : \"No GPS\" si le système de "
                                 "coordonnées n'est pas connu (GRS 80), \"WGS 84\" (aussi pour les données NAD 83) "
                                 "ou \"NAD 27\"\n")
                      + frenchAreaHint},
        UsageCase{"OptionTwice",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("utm"),
                   QStringLiteral("--units"), QStringLiteral("metres")},
                  QStringLiteral("lignovar-cli: option '--units' donnée plus d'une fois\n") + frenchAreaHint},
        UsageCase{"ValueOfAFlag",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("metres"),
                   QStringLiteral("--help=3")},
                  QStringLiteral("lignovar-cli: l'option '--help' ne prend pas de valeur\n") + frenchAreaHint},
        UsageCase{"NoInputFile",
                  {QStringLiteral("area"), QStringLiteral("--units"), QStringLiteral("metres")},
                  QStringLiteral("lignovar-cli: un fichier d'entrée est nécessaire (- lit l'entrée standard)\n")
                      + frenchAreaHint},
        UsageCase{"TwoInputFiles",
                  {QStringLiteral("area"), outline, outline, QStringLiteral("--units"), QStringLiteral("metres")},
                  QStringLiteral("lignovar-cli: un seul fichier d'entrée, pas aussi 'examples/outline-metres.txt'\n")
                      + frenchAreaHint},
        UsageCase{"BadAnswerPolicy",
                  {QStringLiteral("area"), outline, QStringLiteral("--units"), QStringLiteral("metres"),
                   QStringLiteral("--answer"), QStringLiteral("maybe")},
                  QStringLiteral("lignovar-cli: --answer prend yes|no|ask, pas 'maybe'\n") + frenchAreaHint},
        UsageCase{"CloneOutOfTheList",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("19"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000")},
                  QStringLiteral("lignovar-cli: --clone prend un nombre entier de 1 à 18, pas '19'\n")
                      + frenchPlantationHint},
        UsageCase{"TreesAndStrata",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000"),
                   QStringLiteral("--strata"), QStringLiteral("500,500")},
                  QStringLiteral("lignovar-cli: --trees et --strata s'excluent\n") + frenchPlantationHint},
        UsageCase{
            "NeitherTreesNorStrata",
            {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
             QStringLiteral("--area"), QStringLiteral("2")},
            QStringLiteral(
                "lignovar-cli: --trees (échantillonnage aléatoire simple) ou --strata (stratifié) est nécessaire\n")
                + frenchPlantationHint},
        UsageCase{"TreesNotDigits",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("-1000")},
                  QStringLiteral("lignovar-cli: --trees ne prend que des chiffres, pas '-1000'\n")
                      + frenchPlantationHint},
        UsageCase{
            "MortalityAboveTheBox",
            {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
             QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--trees"), QStringLiteral("1000"),
             QStringLiteral("--mortality"), QStringLiteral("45")},
            QStringLiteral(
                "lignovar-cli: --mortality prend un pourcentage de 0 à 40 avec au plus deux décimales, pas '45'\n")
                + frenchPlantationHint},
        UsageCase{"OneStratumOnly",
                  {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--strata"), QStringLiteral("500")},
                  QStringLiteral("lignovar-cli: --strata prend 2 à 10 strates, pas 1\n") + frenchPlantationHint},
        UsageCase{
            "MortalityOfTheWholePlantationWithStrata",
            {QStringLiteral("plantation"), samples, QStringLiteral("--clone"), QStringLiteral("1"),
             QStringLiteral("--area"), QStringLiteral("2"), QStringLiteral("--strata"), QStringLiteral("500,600"),
             QStringLiteral("--mortality"), QStringLiteral("5")},
            QStringLiteral(
                "lignovar-cli: --mortality va avec --trees ; donnez la mortalité de chaque strate dans --strata\n")
                + frenchPlantationHint},
        UsageCase{"StandardInputTwice",
                  {QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"), QStringLiteral("1"),
                   QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--equations"),
                   QStringLiteral("-")},
                  QStringLiteral(
                      "lignovar-cli: l'entrée standard peut contenir l'inventaire ou les équations, pas les deux\n")
                      + frenchBushlandHint},
        UsageCase{
            "FolderAsFile",
            {QStringLiteral("area"), QStringLiteral("examples"), QStringLiteral("--units"), QStringLiteral("metres")},
            QStringLiteral("lignovar-cli: impossible de lire 'examples' : est un dossier\n") + frenchAreaHint},
        UsageCase{"OneStratumForTheSampleSize",
                  {QStringLiteral("sample-size"), QStringLiteral("--stratum"), QStringLiteral("1:2")},
                  QStringLiteral("lignovar-cli: --stratum se donne une fois par strate, 2 à 10 fois, pas 1\n")
                      + frenchSampleHint},
        UsageCase{"MortalityWithoutPopulation",
                  {QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("1"),
                   QStringLiteral("--mortality"), QStringLiteral("5")},
                  QStringLiteral("lignovar-cli: --mortality va avec --population\n") + frenchSampleHint},
        UsageCase{"SampleSizeReadsNoFile",
                  {QStringLiteral("sample-size"), QStringLiteral("examples/x.txt"), QStringLiteral("--clone"),
                   QStringLiteral("1")},
                  QStringLiteral("lignovar-cli: sample-size ne lit aucun fichier, pas 'examples/x.txt'\n")
                      + frenchSampleHint}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// A file whose name begins with "-" reads as an option: when such a file
// exists, the message says to put it after "--".
TEST(CliUsageOfFiles, FileNamedLikeAnOptionGetsTheHintOfDoubleDash)
{
    // Deletes the folder with its content when the test ends. Being declared first, it is
    // destroyed last, after the QFile that lives in it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The current directory belongs to the whole process, and other tests use relative paths such
    // as examples/..., so it is remembered here to be put back.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // A relative name, so the file is created in the temporary folder that has just become
    // current. To QFile the leading dash is an ordinary character; only the argument parser gives
    // it a meaning.
    QFile file(QStringLiteral("-x.kml"));
    // Opening for writing is enough to create the file. It stays empty, because the message
    // depends on its existence and not on its content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The parser is called directly instead of through runCli, so it looks for the file in the
    // directory set above. What it returns is the bare problem, without the "lignovar-cli: " and
    // the hint that the cases of UsageCase expect around it.
    const cli::ParseResult single = cli::parseArguments({QStringLiteral("area"), QStringLiteral("-x.kml")});
    // No file of this name is created, which makes it the counterpart of the call before: the same
    // shape of word, but nothing on disk to suggest a mistyped file.
    const cli::ParseResult missing = cli::parseArguments({QStringLiteral("area"), QStringLiteral("-y.kml")});
    // After "--" a word is an operand whatever it begins with. The command line still lacks
    // --units, and the test expects it to parse all the same: the demand for that option, seen in
    // MissingRequiredOption, is not made by parseArguments.
    const cli::ParseResult ended =
        cli::parseArguments({QStringLiteral("area"), QStringLiteral("--"), QStringLiteral("-x.kml")});
    // Put back before the results are checked, because a failing ASSERT_TRUE on the invocation
    // leaves the test at once. It also lets the temporary folder be removed while it is no longer
    // the current directory.
    QDir::setCurrent(before);
    // The advice ends in a command that can be typed as it stands, with the subcommand and the
    // file name filled in.
    EXPECT_EQ(single.error, QStringLiteral("unknown option '-x.kml' (a file whose name begins with - goes after --: "
                                           "lignovar-cli area -- -x.kml)"));
    // Without such a file the message stops after the word itself; advice about "--" would mislead
    // someone who simply mistyped an option.
    EXPECT_EQ(missing.error, QStringLiteral("unknown option '-y.kml'"));
    // Has to be an ASSERT: the next line dereferences the invocation, which is there only when
    // parsing succeeded.
    ASSERT_TRUE(ended.invocation);
    // The operands hold neither the subcommand nor the "--", only the file name with its dash
    // intact.
    EXPECT_EQ(ended.invocation->operands, QStringList{QStringLiteral("-x.kml")});
}

// Looks for fixed words in what the program really prints, so it still fails if an option
// disappears from the code and the help text together. The comparison of the full lists is left to
// DescribesExactlyTheCommandsAndOptionsTheCommandLineTakes.
TEST(CliHelp, ListsEverySubcommandAndOptionInBothLanguages)
{
    // The words are searched as plain substrings. That is why "--area " ends in a space: without
    // it, "--area-unit" alone would satisfy the search and a missing --area would go unnoticed.
    const QStringList words = {QStringLiteral("lignovar-cli bushland"),
                               QStringLiteral("lignovar-cli plantation"),
                               QStringLiteral("lignovar-cli area"),
                               QStringLiteral("lignovar-cli sample-size"),
                               QStringLiteral("--land-area"),
                               QStringLiteral("--plot-area"),
                               QStringLiteral("--land-unit"),
                               QStringLiteral("--plot-unit"),
                               QStringLiteral("--diameter-unit"),
                               QStringLiteral("--height-unit"),
                               QStringLiteral("--equations"),
                               QStringLiteral("--location"),
                               QStringLiteral("--clone"),
                               QStringLiteral("--area "),
                               QStringLiteral("--area-unit"),
                               QStringLiteral("--trees"),
                               QStringLiteral("--mortality"),
                               QStringLiteral("--strata"),
                               QStringLiteral("--export"),
                               QStringLiteral("--units"),
                               QStringLiteral("--datum"),
                               QStringLiteral("--precision"),
                               QStringLiteral("--mean"),
                               QStringLiteral("--variance"),
                               QStringLiteral("--population"),
                               QStringLiteral("--stratum"),
                               QStringLiteral("--lang"),
                               QStringLiteral("--answer"),
                               QStringLiteral("--help"),
                               QStringLiteral("--version")};
    for (const char* language : {"en", "fr"}) {
        // --lang comes after --help here, so the program has to read the whole command line before
        // it prints; stopping at --help would give the text in the wrong language.
        const CliRun run = runCli({QStringLiteral("--help"), QStringLiteral("--lang"), QString::fromLatin1(language)});
        EXPECT_EQ(run.exitCode, 0) << language;
        // Help that was asked for is a result, so it belongs on standard output with status 0,
        // unlike the usage hints, which go to standard error with status 2.
        EXPECT_TRUE(run.err.isEmpty()) << language;
        const QString help = QString::fromUtf8(run.out);
        // An EXPECT inside the loop lets one run name every word that is absent, along with the
        // language it is absent from.
        for (const QString& word : words)
            EXPECT_TRUE(help.contains(word)) << language << ": " << word.toStdString();
    }
}

// Covers other ways of asking for help than the test above: the short form, the request after a
// subcommand, and the language joined with an equals sign.
TEST(CliHelp, SpeaksTheChosenLanguage)
{
    // No --lang is given, and English is expected.
    const CliRun english = runCli({QStringLiteral("-h")});
    // bushland stands here without its inventory, --land-area and --plot-area. The request for
    // help must win over the complaints about those, which would otherwise end the run with status
    // 2.
    const CliRun french = runCli({QStringLiteral("bushland"), QStringLiteral("--help"), QStringLiteral("--lang=fr")});
    // Only the opening is compared, which is enough to recognise the language; the full text is
    // compared in the next test.
    EXPECT_TRUE(english.out.startsWith(
        "lignovar-cli: biomass, sample sizes and areas of LIGNOVAR from files, without windows.\n"));
    // Decoded before the comparison because of the accents, which the English opening lacks. The
    // two openings name the program differently, so one cannot be made from the other by
    // translating the sentence alone.
    EXPECT_TRUE(QString::fromUtf8(french.out)
                    .startsWith(QStringLiteral("lignovar-cli : biomasse, tailles d'échantillon et surfaces de SYLVANOR "
                                               "à partir de fichiers, sans fenêtres.\n")));
}

// Ties the program's output to the help files in the source tree byte by byte, line ends and the
// final newline included. A program built before the last edit of a help file fails here until it
// is rebuilt.
TEST(CliHelp, PrintsTheHelpTextsAsWritten)
{
    for (const char* language : {"en", "fr"}) {
        const CliRun run = runCli({QStringLiteral("--help"), QStringLiteral("--lang"), QString::fromLatin1(language)});
        // LIGNOVAR_SOURCE_DIR has to be a string literal, because it is joined to the rest of the
        // path at compile time. The %1 is then replaced by the language, which gives
        // lignovar-cli.en.txt and lignovar-cli.fr.txt.
        EXPECT_EQ(
            run.out,
            fileBytes(QStringLiteral(LIGNOVAR_SOURCE_DIR "/cli/help/lignovar-cli.%1.txt").arg(QLatin1String(language))))
            << language;
    }
}

// The manual pages and the completion come from the help texts: a command or
// an option missing there, or only there, would be missing or wrong in all.
TEST(CliHelp, DescribesExactlyTheCommandsAndOptionsTheCommandLineTakes)
{
    // Takes a copy, since sort() works in place. Sorting removes the order from the comparison but
    // not the duplicates, so an option described twice under one command still makes the lists
    // differ.
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    // Both texts are held against the same lists from the code, so an option added to the program
    // has to be described in English and in French before this passes.
    for (const char* language : {"en", "fr"}) {
        // Parses the help file itself and not the program's output; PrintsTheHelpTextsAsWritten is
        // what shows that the two are the same.
        const manual::Page page = manual::parsePage(QString::fromUtf8(fileBytes(
            QStringLiteral(LIGNOVAR_SOURCE_DIR "/cli/help/lignovar-cli.%1.txt").arg(QLatin1String(language)))));
        // Compared without sorting, so the help must present the commands in the order of
        // cli::commandNames(), not just name them all.
        EXPECT_EQ(page.commands(), cli::commandNames()) << language;
        // The empty name added to the list gives one more round, for the options that are filed
        // under no command. Without it, an undocumented general option would slip through. The
        // comparison works in both directions: an option only in the text fails just like one only
        // in the code.
        for (const QString& command : cli::commandNames() + QStringList{QString()})
            EXPECT_EQ(sorted(page.options(command)), sorted(cli::optionNames(command)))
                << language << ": options of '" << command.toStdString() << "'";
    }
}

// The output is compared whole, so it must be the name, the version and one newline. The number is
// written out here and has to be changed along with the program's version.
TEST(CliVersion, PrintsTheProgramVersion)
{
    const CliRun run = runCli({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray("lignovar-cli 1.0.0\n"));
    EXPECT_TRUE(run.err.isEmpty());
}

} // namespace
} // namespace lignovar::testing
