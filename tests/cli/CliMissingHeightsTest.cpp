// lignovar-cli bushland --missing-heights and --height-model: the example
// inventory with every second height removed, stopped as specified by
// default, estimated on request with the block after the report.

#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/PdfText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// The example inventory with the height of the second, fourth ... tree
// written NA.
QByteArray halvedExample()
{
    QList<QByteArray> lines = fileBytes(sourcePath(QStringLiteral("examples/bushland-inventory.txt"))).split('\n');
    for (qsizetype i = 2; i < lines.size(); i += 2) {
        // Splitting leaves an empty element after a final line end; writing NA there would add a
        // record.
        if (lines[i].isEmpty())
            continue;
        // Keeps the line up to and including its last tab, so only the last field, the height, is
        // replaced. A carriage return at the end of the line goes with it.
        lines[i] = lines[i].left(lines[i].lastIndexOf('\t') + 1) + "NA";
    }
    return lines.join('\n');
}

// "-" makes the program read the inventory from standard input, so each test passes the text as
// the last argument of runCli. The options under test come after the common ones.
QStringList bushlandOnInput(QStringList extra = {})
{
    return QStringList{QStringLiteral("bushland"),   QStringLiteral("-"),           QStringLiteral("--land-area"),
                       QStringLiteral("12.5"),       QStringLiteral("--plot-area"), QStringLiteral("0.01"),
                       QStringLiteral("--location"), QStringLiteral("Lot 14")}
           + extra;
}

// Shared by the tests below. They extend it with +, which builds a new list and leaves this one
// unchanged.
const QStringList estimate{QStringLiteral("--missing-heights"), QStringLiteral("estimate")};

TEST(CliMissingHeights, EstimatePrintsTheReportThenTheHeightsBlockInBothLanguages)
{
    struct Row {
        const char* name;
        QStringList extra;
        QString locale;
        const char* golden;
    };
    const Row rows[] = {
        {"English", estimate, pointLocale, "bushland-heights-en.txt"},
        {"French, decimal comma", estimate + QStringList{QStringLiteral("--lang"), QStringLiteral("fr")},
         QStringLiteral("fr_FR.UTF-8"), "bushland-heights-fr.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so that the details read below cannot be those of the row
        // before.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("detail.csv"));
        const CliRun run =
            runCli(bushlandOnInput(row.extra) << QStringLiteral("--details") << path, row.locale, halvedExample());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        expectGolden(run.out, golden(QString::fromLatin1(row.golden)));
        // The report part is the specified one: the same lines as a full
        // inventory gives, the estimates aside.
        EXPECT_TRUE(run.out.contains("\r\n\r\nHeights\r\n") || run.out.contains("\r\n\r\nHauteurs\r\n"));

        // Exactly the trees whose height was removed are marked.
        const QList<QByteArray> records = fileBytes(path).split('\n');
        // trimmed takes off a carriage return, which would otherwise stay on the last column name
        // and hide it from the search.
        const QList<QByteArray> header = records[0].trimmed().split(',');
        // The column is found by its name and may move; the kind of record is expected in the
        // second field.
        const qsizetype source = header.indexOf("height_source");
        // indexOf gives -1 for an absent column, and the loop uses the value as an index.
        ASSERT_GE(source, 0);
        int tree = 0;
        for (const QByteArray& record : records) {
            const QList<QByteArray> f = record.split(',');
            // The size is tested first, so a short line such as an empty one is passed over before
            // its fields are read. The header is passed over because its second field is not
            // "tree".
            if (f.size() <= source || f[1] != "tree")
                continue;
            ++tree;
            // The same rule as in halvedExample, counted from 1: tree 2 lost its height and is
            // estimated, tree 3 kept it. This relies on the details following the order of the
            // inventory. The escapes are the UTF-8 bytes of the letter ä.
            EXPECT_EQ(f[source], tree % 2 == 0 ? QByteArray("N\xC3\xA4slund") : QByteArray("measured"))
                << "tree record " << tree;
        }
        // Without this count the loop would pass on a file with no tree record. Of the 27 trees,
        // the 14 odd ones are measured and the 13 even ones estimated.
        EXPECT_EQ(tree, 27);
    }
}

TEST(CliMissingHeights, StopIsTheDefaultAndGivesTheMessageOfABadHeight)
{
    // Leaving the option out and naming stop must give the same result.
    for (const QStringList& extra :
         {QStringList{}, QStringList{QStringLiteral("--missing-heights"), QStringLiteral("stop")}}) {
        const CliRun run = runCli(bushlandOnInput(extra), pointLocale, halvedExample());
        // Data that cannot be computed ends with 1; the usage errors further down end with 2.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("Error in data entered\n"
                                                             " Error in data entered \n"
                                                             "Plot: 1  , Species code: SAB , Tree number:  2\n"
                                                             "Loading of data has stopped\n"
                                                             "lignovar-cli: line 3 of standard input, field 6 "
                                                             "(height): 'NA' is not a number (--missing-heights "
                                                             "estimate estimates it)\n"));
    }
}

TEST(CliMissingHeights, ARefusalNamesTheCountsAndPrintsNothing)
{
    // Two heights are measured, one of SAB and one of ERR, and the message counts both: the
    // minimum of 10 is compared with the whole inventory, not with the species that lacks a
    // height.
    const CliRun run = runCli(bushlandOnInput(estimate), pointLocale,
                              "1\tSAB\t1\tDBH\t10\t8\n1\tSAB\t2\tDBH\t12\tNA\n2\tERR\t1\tDBH\t15\t12\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("Missing heights cannot be estimated: 1 trees of species SAB have no height and their "
                             "equation uses it, but the inventory holds 2 measured heights (at least 10 are "
                             "needed).\nThe calculation can not be executed.\n"));
}

TEST(CliMissingHeights, ANamedModelIsUsedAndABadNameIsAUsageError)
{
    const CliRun named = runCli(
        bushlandOnInput(estimate + QStringList{QStringLiteral("--height-model"), QStringLiteral("chapman-richards")}),
        pointLocale, halvedExample());
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    // The escapes are the en dash in UTF-8. The text stops before the first coefficient, so this
    // test does not depend on the fitted values.
    EXPECT_TRUE(named.out.contains("by Chapman\xE2\x80\x93Richards fitted on all measured trees (pooled): a = "));

    struct Row {
        const char* name;
        QStringList extra;
        const char* error;
    };
    // The second row names a model that exists, so its refusal can only come from the absent
    // --missing-heights estimate.
    const Row rows[] = {
        {"unknown model", estimate + QStringList{QStringLiteral("--height-model"), QStringLiteral("weibull")},
         "--height-model takes log-log, log-log-2, michaelis-menten, naslund, chapman-richards, not 'weibull'"},
        {"model without estimate",
         {QStringLiteral("--height-model"), QStringLiteral("naslund")},
         "--height-model goes with --missing-heights estimate"},
        {"unknown choice",
         {QStringLiteral("--missing-heights"), QStringLiteral("guess")},
         "--missing-heights takes stop|estimate, not 'guess'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runCli(bushlandOnInput(row.extra), pointLocale, halvedExample());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Only the sentence is looked for, which leaves the text around it free.
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(row.error))) << run.err.toStdString();
    }
}

TEST(CliMissingHeights, ThePdfHoldsTheBlockBrokenToThePage)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("halved.pdf"));
    const CliRun run =
        runCli(bushlandOnInput(estimate + QStringList{QStringLiteral("--pdf"), path}), pointLocale, halvedExample());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The block starts at the blank line before its title and runs to the end of the output, so
    // mid(block) below takes all of it.
    const qsizetype block = run.out.indexOf("\r\n\r\nHeights\r\n");
    ASSERT_GE(block, 0);
    // Words in the order of the block, whatever the breaks of the page.
    const auto words = [](const QString& text) { return text.simplified(); };
    const QString text = pdfText(path);
    EXPECT_TRUE(words(text).contains(words(QString::fromUtf8(run.out.mid(block))))) << text.toStdString();
    // Each line of the page lies inside its width: the longest block line
    // is broken.
    const QString longest = QStringLiteral("SAB: 3 measured, 3 estimated by N\u00e4slund fitted on all measured trees");
    // Makes sure that the output really has this long line. Otherwise the search below would find
    // nothing in the PDF for the wrong reason, for instance after a change of the fitted values.
    EXPECT_TRUE(run.out.contains(longest.toUtf8() + " (pooled): a = 2.27439"));
    for (const QString& line : foldedLines(text))
        EXPECT_FALSE(line.contains(QStringLiteral("(pooled): a = 2.27439, b = 0.152282; RSE 0.625 m, n = 14, "
                                                  "diameters 1.9 to 25.4 cm; 0 estimated outside that range")))
            << line.toStdString();
}

TEST(CliMissingHeights, TheSavedInputsEstimateAgainWithTheModelNamed)
{
    QTemporaryDir scratch;
    const QString saved = scratch.filePath(QStringLiteral("halved.lignovar"));
    // The inventory comes through standard input here, and the model is not the Näslund one used
    // when none is named, so a model lost in saving would change the report.
    const CliRun first =
        runCli(bushlandOnInput(estimate
                               + QStringList{QStringLiteral("--height-model"), QStringLiteral("log-log"),
                                             QStringLiteral("--save-inputs"), saved}),
               pointLocale, halvedExample());
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("by log-log fitted")) << first.out.constData();
    // Nothing is passed on standard input this time: the trees, the choice to estimate and the
    // model all have to come from the saved file.
    const CliRun again = runCli({QStringLiteral("run"), saved}, pointLocale);
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);
}

} // namespace
} // namespace lignovar::testing
