// lignovar-cli and the decimal comma: the question before a bushland or
// plantation Compute follows --answer, and a vertex file whose lines give
// more values than the area uses keeps its result line but exits with 1.

#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

#include <QFile>

namespace lignovar::testing {
namespace {

// The point becomes a comma whatever the locale of the run, and a tab becomes a space, so a line
// "1<tab>12.4" reads "1 12,4". The parameter is a copy, so the caller's bytes stay as they were.
QByteArray withDecimalCommas(QByteArray text) { return text.replace('\t', ' ').replace('.', ','); }

// The "-" makes the program read the inventory from the bytes that runCli passes as its last
// argument. The two areas are typed with a comma to suit commaLocale, and extra goes last so that
// a test can add --answer.
QStringList bushlandFromInput(QStringList extra)
{
    return QStringList{QStringLiteral("bushland"), QStringLiteral("-"),           QStringLiteral("--land-area"),
                       QStringLiteral("12,5"),     QStringLiteral("--plot-area"), QStringLiteral("0,01"),
                       QStringLiteral("--lang"),   QStringLiteral("fr")}
           + extra;
}

const QString frenchQuestion = QStringLiteral(
    "Virgule décimale\n"
    "La ligne 2 (et 26 autres) contient une virgule entre deux chiffres : « 12,4 ». La virgule sépare les champs : "
    "elle est lue comme 12 et 4. Calculer quand même ?\n");

TEST(CliDecimalComma, BushlandQuestionDeclinedWithoutATerminal)
{
    const QByteArray typed = withDecimalCommas(readSourceFile(QStringLiteral("examples/bushland-inventory.txt")));
    // Giving no answer must end like answering "no": status 1, the question on standard error and
    // no report.
    for (const QStringList& answer : {QStringList{}, QStringList{QStringLiteral("--answer"), QStringLiteral("no")}}) {
        const CliRun run = runCli(bushlandFromInput(answer), commaLocale, typed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.err), frenchQuestion);
    }
}

TEST(CliDecimalComma, BushlandQuestionAcceptedComputesWithTheCommaAsASeparator)
{
    const QByteArray typed = withDecimalCommas(readSourceFile(QStringLiteral("examples/bushland-inventory.txt")));
    QByteArray cut = typed;
    // This spells out the reading that the question announces: "12,4" becomes "12 4", two fields.
    // With no comma left, this run needs no --answer.
    cut.replace(',', ' ');
    const CliRun expected = runCli(bushlandFromInput({}), commaLocale, cut);
    // An assertion, because a failed reference run would leave nothing worth comparing below.
    ASSERT_EQ(expected.exitCode, 0) << expected.err.toStdString();
    const CliRun run =
        runCli(bushlandFromInput({QStringLiteral("--answer"), QStringLiteral("yes")}), commaLocale, typed);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected.out);
    // The question is written even when --answer has already settled it.
    EXPECT_EQ(QString::fromUtf8(run.err), frenchQuestion);
}

TEST(CliDecimalComma, PlantationLineAsks)
{
    // The point locale shows that the question does not depend on a regional decimal comma. With
    // one line concerned, the text has no "and others" part.
    const CliRun run =
        runCli({QStringLiteral("plantation"), QStringLiteral("-"), QStringLiteral("--clone"), QStringLiteral("12"),
                QStringLiteral("--area"), QStringLiteral("1"), QStringLiteral("--trees"), QStringLiteral("100")},
               pointLocale, "1 4 22,5 410 19 385\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("Decimal comma\nLine 1 holds a comma between two digits: \"22,5\". The comma separates "
                             "fields, so it is read as 22 and 5. Compute anyway?\n"));
}

TEST(CliDecimalComma, VertexLinesWithMoreValuesExitWith1)
{
    const QStringList area{QStringLiteral("area"),   QStringLiteral("-"),       QStringLiteral("--units"),
                           QStringLiteral("lonlat"), QStringLiteral("--datum"), QStringLiteral("WGS 84"),
                           QStringLiteral("--lang"), QStringLiteral("fr")};
    const QByteArray guide = "-71 17.100,46 46.740\n-71 16.902,46 46.761\n-71 16.872,46 46.86\n";
    QByteArray oldGuide = guide;
    // Only the latitude minutes match, so "-71 17.100,46 46.740" becomes "-71 17.100,46 46,740":
    // three values between commas where the area uses two.
    oldGuide.replace("46 46.", "46 46,");
    const CliRun good = runCli(area, commaLocale, guide);
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    const CliRun cut = runCli(area, commaLocale, oldGuide);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.out.startsWith("La suface calculée est:  ")) << cut.out.toStdString();
    // The minutes lose their decimals at the added comma, so the printed area must differ from the
    // good one; the status of 1 and the message signal it.
    EXPECT_NE(cut.out, good.out);
    EXPECT_TRUE(QString::fromUtf8(cut.err).contains(
        QStringLiteral("le sommet 1 a 3 valeurs, le sommet 2 a 3 valeurs, le sommet 3 a 3 valeurs ; une virgule "
                       "décimale coupe un nombre : utilisez un point\n")))
        << cut.err.toStdString();
}

} // namespace
} // namespace lignovar::testing
