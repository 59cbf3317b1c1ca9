// lignovar-cli exits 0 only when the whole input was used: a refused vertex
// row, an input without a data line or an equation file that could not be
// imported whole is never a success.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// The start of the loading messages that both area tests expect. It is compared character for
// character, so the doubled and trailing spaces belong to it.
const QString loadingPrefix = QStringLiteral(
    "Error on method  of loading of coordinates. Assurez vous de correct format des données entrées. Erreur:   ");

// Feeds each outline through standard input and compares the exit status and both output streams
// whole. A hectares line is expected even when the status is 1, so only the status and standard
// error tell a partial result from a full one.
TEST(CliWholeInput, AreaOfAnOutlineNotReadWholeExits1)
{
    struct Row {
        const char* name;
        QByteArray input;
        QString out;
        QString err;
        int status;
    };
    const Row rows[] = {
        {"whole square", "0,0\n100,0\n100,100\n0,100\n", QStringLiteral("Area calculated:  1Hectares\n"), QString(), 0},
        {"refused row after three vertices", "0,0\n100,0\n100,100\nabc\n0,100\n",
         QStringLiteral("Area calculated:  0.5Hectares\n"),
         loadingPrefix + QStringLiteral("line 4: \"abc\" is not a number\n"), 1},
        {"heading only", "X,Y\n", QStringLiteral("Area calculated:  0Hectares\n"),
         loadingPrefix + QStringLiteral("line 1: \"X\" is not a number\n"), 1},
        {"empty", "", QStringLiteral("Area calculated:  0Hectares\n"),
         QStringLiteral("lignovar-cli: '-' holds no data line\n"), 1},
        {"blank lines only", "\n\n\n", QStringLiteral("Area calculated:  0Hectares\n"),
         QStringLiteral("lignovar-cli: '-' holds no data line\n"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("outline.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.input);
        // Closing flushes Qt's buffer, so that the child process finds all the bytes when it reads
        // the file.
        file.close();
        CliSurroundings surroundings;
        surroundings.standardInputFile = path;
        const CliRun run =
            runCli({QStringLiteral("area"), QStringLiteral("-"), QStringLiteral("--units"), QStringLiteral("metres")},
                   surroundings);
        EXPECT_EQ(run.exitCode, row.status);
        EXPECT_EQ(QString::fromUtf8(run.out), row.out);
        EXPECT_EQ(QString::fromUtf8(run.err), row.err);
    }
}

// The program's own binary as the vertex file.
TEST(CliWholeInput, BinaryOutlineFileExits1)
{
    // On Linux /proc/self/exe leads to the executable of the process that opens it, so the test
    // needs no knowledge of where the program was built.
    const CliRun run = runCli({QStringLiteral("area"), QStringLiteral("/proc/self/exe"), QStringLiteral("--units"),
                               QStringLiteral("metres")});
    EXPECT_EQ(run.exitCode, 1);
    // Only the beginning is compared: what follows depends on the bytes of the executable, which
    // change from build to build.
    EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(loadingPrefix + QStringLiteral("line 1: ")))
        << run.err.toStdString();
}

TEST(CliWholeInput, HeadingAloneIsNoInventory)
{
    QStringList bushland = bushlandArguments();
    // Index 1 holds the input path, right after the subcommand, so overwriting it switches the run
    // to standard input and leaves the other options as they were.
    bushland[1] = QStringLiteral("-");
    QStringList plantation = simpleArguments();
    plantation[1] = QStringLiteral("-");
    struct Row {
        const char* name;
        QStringList arguments;
        QByteArray input;
    };
    // Headings with tabs, with spaces and among empty lines must all be passed over. In the third
    // row the figures of two trees follow the heading on the same line, so that line counts as
    // heading and no data line is left.
    const Row rows[] = {
        {"bushland heading", bushland, "Plot\tSpecies\tTree\tDiameter code\tDiameter (cm)\tHeight (m)\n"},
        {"bushland heading among empty lines", bushland, "\n\nPlot Species Tree Code D H\n\n\n"},
        {"bushland pasted without its line breaks", bushland,
         "Plot Species Tree Code D H 1 SAB 1 DBH 12.4 9.1 1 SAB 2 DBH 8.7 7.2"},
        {"plantation heading", plantation, "Tree\tStems\tD1\tH1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runCli(row.arguments, pointLocale, row.input);
        EXPECT_EQ(run.exitCode, 1);
        // Nothing at all is printed here, whereas the area command prints 0 hectares for an input
        // without data.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("lignovar-cli: '-' holds no data line\n"));
    }
}

// An empty file holds no data line whatever its name says it is.
TEST(CliWholeInput, EmptyFilesOfEveryNameHoldNoDataLine)
{
    QTemporaryDir scratch;
    for (const char* name : {"empty.txt", "empty.csv"}) {
        SCOPED_TRACE(name);
        const QString path = scratch.filePath(QLatin1String(name));
        QFile file(path);
        // Opening for writing is what creates the file, with zero bytes; without it the run would
        // meet a missing file instead of an empty one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList bushland = bushlandArguments();
        bushland[1] = path;
        const CliRun run = runCli(bushland);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("lignovar-cli: '%1' holds no data line\n").arg(path));
    }
}

// A cell or field a message quotes is cut after 200 characters: a cell of
// megabytes makes no message of megabytes.
TEST(CliWholeInput, LongCellsAndFieldsAreCutInMessages)
{
    QTemporaryDir scratch;
    const QByteArray longText(1 << 20, 'x');
    const QString cut = QString(200, QLatin1Char('x')) + QChar(0x2026);
    const QString sheet = scratch.filePath(QStringLiteral("long.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Plot,Species,Tree,Diameter code,Diameter,Height\n1,SAB,1,DBH," + longText + ",9\n");
    file.close();
    QStringList bushland = bushlandArguments();
    bushland[1] = sheet;
    QStringList plantation = simpleArguments();
    plantation[1] = QStringLiteral("-");
    struct Row {
        const char* name;
        QStringList arguments;
        QByteArray input;
    };
    // The sheet is read by its path and needs no standard input. In the plantation line the long
    // text takes the third field, the first diameter after the plant number and the stem count of
    // 4.
    const Row rows[] = {
        {"a cell of a sheet", bushland, {}},
        {"a field of a plantation text", plantation, "1\t4\t" + longText + "\t410\t19\t385\t17\t350\t15\t320\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runCli(row.arguments, pointLocale, row.input);
        EXPECT_NE(run.exitCode, 0);
        // The size is in bytes: 200 letters and the ellipsis leave ample room for the wording,
        // while an uncut megabyte would go far past 2000. The failure text is shortened too, so a
        // failing test does not print the megabyte itself.
        EXPECT_LT(run.err.size(), 2000) << run.err.left(2000).toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(cut)) << run.err.left(2000).toStdString();
    }
}

// One bad line is enough to refuse the whole file, and the run ends with nothing on standard
// output.
TEST(CliWholeInput, EquationFileNotImportedWholeIsAUsageErrorBeforeComputing)
{
    const QString nothingImported = QStringLiteral(" Nothing was imported: the custom equations are unchanged.\n");
    struct Row {
        const char* name;
        QByteArray equations;
        QString err;
    };
    const Row rows[] = {
        {"import stopped by a short line", "XYZ\t8\tcm\n",
         QStringLiteral("error: BiomassUtilities::ImportingTxtFile_CustomParams():   line 1 has fewer than five "
                        "fields.")
             + nothingImported + QStringLiteral("lignovar-cli: '%1' could not be imported: nothing was computed\n")},
        {"a unit the form does not know", "XYZ\t8\tcm\tm\tkg\t0.1\t2.4\t\nABC\t8\tcm\tM\tkg\t0.1\t2.4\t\n",
         QStringLiteral("lignovar-cli: '%1' could not be imported whole (lines passed over: 2): nothing was "
                        "computed\nlignovar-cli: line 2: the height unit 'M' is not cm or m\n")},
        {"a bad code and a bad parameter count", "X-Z\t8\tcm\tm\tkg\t0.1\t2.4\t\nXYZ\t16\tcm\tm\tkg\t1\t2\t\n",
         QStringLiteral("X-Z  :Species code format is not correct!.It must made up of letters\n"
                        "The code Species : XYZ. The Equation number 16 and parameters list are  not valid \n"
                        "lignovar-cli: '%1' could not be imported whole (lines passed over: 1, 2): nothing was "
                        "computed\n"
                        "lignovar-cli: line 1: the species code 'X-Z' is not made of letters and digits\n"
                        "lignovar-cli: line 2: form 16 takes 1 parameter, the line gives 2\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("equations.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.equations);
        file.close();
        // The inventory line is well formed and uses the species XYZ, so the equation file is the
        // only cause of status 2; a computed single plot would have ended with status 1.
        const CliRun run =
            runCli(QStringList{QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"),
                               QStringLiteral("1"), QStringLiteral("--plot-area"), QStringLiteral("0.01"),
                               QStringLiteral("--equations"), path},
                   pointLocale, "1\tXYZ\t1\tDBH\t10\t8\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // The path is put in only now because the row's scratch folder does not exist yet when the
        // table is built.
        EXPECT_EQ(QString::fromUtf8(run.err), row.err.arg(path));
    }
}

// The report is printed as the window shows it, the first tree that is not a
// finite number named on standard error.
TEST(CliWholeInput, ResultThatIsNotAFiniteNumberExits1)
{
    struct Row {
        const char* name;
        QStringList extra;
        QByteArray inventory;
        const char* perHectare; // end of the report's biomass per hectare line
        QString err;
    };
    // 1e154 is itself a finite number, but its square, 1e308, is close to the largest double,
    // about 1.8e308, so further products overflow. As a diameter it spoils the tree's biomass; as
    // a height the tree stays finite and only the spread fails, hence a mean ending in .000 beside
    // NaN.
    const Row rows[] = {
        {"diameter beyond any biomass",
         {QStringLiteral("--answer"), QStringLiteral("yes")},
         "1\tSAB\t1\tDBH\t10\t8\n2\tSAB\t3\tDBH\t1e154\t8\n",
         "NaN  ±  NaN\r\n",
         QStringLiteral("Plot: 2, species code: SAB, tree: 3: the biomass of this tree is not a finite number, nor "
                        "are the results.\n")},
        {"spread of finite trees beyond any number",
         {},
         "1\tSAB\t1\tDBH\t12\t1e154\n2\tSAB\t1\tDBH\t10\t8\n",
         ".000  ±  NaN\r\n",
         QStringLiteral("The results are not finite numbers: the biomass values are too large to compute with.\n")},
        // One plot has no variance: its half-widths are no numbers either.
        {"a single plot",
         {},
         "1\tSAB\t1\tDBH\t12\t9\n1\tSAB\t2\tDBH\t10\t8\n",
         "  ±  NaN\r\n",
         QStringLiteral("A single plot gives no half-width: the confidence interval needs two plots or more.\n")},
        {"a single plot, in French",
         {QStringLiteral("--lang"), QStringLiteral("fr")},
         "1\tSAB\t1\tDBH\t12\t9\n",
         "  ±  NaN\r\n",
         QStringLiteral("Une seule parcelle ne donne pas de demi-largeur : l'intervalle de confiance demande au moins "
                        "deux parcelles.\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run =
            runCli(QStringList{QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"),
                               QStringLiteral("10"), QStringLiteral("--plot-area"), QStringLiteral("0.01")}
                       + row.extra,
                   pointLocale, row.inventory);
        EXPECT_EQ(run.exitCode, 1);
        const QList<QByteArray> lines = run.out.split('\n');
        // With output that ends in a line break, splitting leaves an empty last element:
        // "a\r\nb\r\n" gives three, and size() - 3 is the line before the last. This check keeps
        // that index from going negative.
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE((lines[lines.size() - 3] + '\n').endsWith(row.perHectare)) << run.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).endsWith(row.err)) << run.err.toStdString();
    }
}

// The same for a plantation, simple and stratified: a result that is not a
// finite number names its first plant, and a plant line refused (its
// message on standard error) leaves a report that is not the whole sample.
TEST(CliWholeInput, PlantationReportWithoutEveryPlantOrFiniteResultExits1)
{
    const QStringList simple{QStringLiteral("plantation"), QStringLiteral("-"),      QStringLiteral("--clone"),
                             QStringLiteral("5"),          QStringLiteral("--area"), QStringLiteral("1"),
                             QStringLiteral("--trees"),    QStringLiteral("1000")};
    // The stratified runs take --strata in place of --trees, and each of their sample lines has
    // the stratum number in front of the plant number.
    const QStringList stratified{QStringLiteral("plantation"), QStringLiteral("-"),      QStringLiteral("--clone"),
                                 QStringLiteral("5"),          QStringLiteral("--area"), QStringLiteral("1"),
                                 QStringLiteral("--strata"),   QStringLiteral("500,500")};
    const QStringList yes{QStringLiteral("--answer"), QStringLiteral("yes")};
    struct Row {
        const char* name;
        QStringList arguments;
        QByteArray samples;
        QString err; // the end of standard error
    };
    // Clone 5 uses four stems of each plant.
    const QByteArray first = "1\t4\t22.5\t410\t19\t385\t17\t350\t15\t320\n";
    // Plant number, stem count, then a diameter and a height for each of the four stems: 25 with
    // 430, 21 with 400, 18.5 with 365 and 14 with 300.
    const QByteArray second = "2\t4\t25\t430\t21\t400\t18.5\t365\t14\t300\n";
    const QByteArray third = "3\t4\t28\t455\t24\t420\t20\t380\t16\t335\n";
    // The refused rows spoil a diameter (2x5) or a height (abc), and the message quotes both
    // values of that pair. They keep at least two good plants in the sample or in each stratum, so
    // that the refusal, and not a sample too small to compute with, leads to status 1.
    const Row rows[] = {
        {"simple, a height beyond any biomass", simple + yes,
         first + "2\t4\t25\t430\t21\t1e154\t18.5\t365\t14\t300\n" + third,
         QStringLiteral("Tree: 2: the biomass of this plant is not a finite number, nor are the results.\n")},
        {"stratified, a height beyond any biomass", stratified + yes,
         "1\t" + first + "1\t" + second + "2\t1\t4\t25\t430\t21\t1e154\t18.5\t365\t14\t300\n2\t" + third,
         QStringLiteral("Stratum: 2, tree: 1: the biomass of this plant is not a finite number, nor are the "
                        "results.\n")},
        {"simple, a plant line refused", simple, first + "2\t4\t2x5\t430\t21\t400\t18.5\t365\t14\t300\n" + third,
         QStringLiteral(" are not valid. Verify diameter value:  2x5  or height value: 430\n")},
        {"stratified, a plant line refused", stratified,
         "1\t" + first + "1\t" + second + "1\t3\t4\t28\tabc\t24\t420\t20\t380\t16\t335\n2\t" + first + "2\t" + second,
         QStringLiteral(" are not valid. Verify diameter value:  28  or height value: abc\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runCli(row.arguments, pointLocale, row.samples);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.contains("Total Biomass of Plantation")) << run.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).endsWith(row.err)) << run.err.toStdString();
    }
}

} // namespace
} // namespace lignovar::testing
