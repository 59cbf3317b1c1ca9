// lignovar-cli --pdf: the document of the result window's "Save as PDF",
// read back with the poppler tools: every report line in order in the text
// layer, the chart or outline beside it, long reports over several pages,
// the paper of the regional settings, and a failed write that keeps the old
// file.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/PdfText.h"

#include "area/OutlineCheck.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Runs the program with --pdf and compares what pdfText, pdfPages and pdfInfo read from the
// document with the run's own standard output or with a golden file. Both sides go through
// foldedLines, so differences of spacing that it folds do not count. A table of rows drives the
// parameterized test, which checks whole documents; the other tests take one behaviour apiece,
// such as page flow, paper, date or a failed save. Exit status tells the cases apart: 0 for a
// normal run, 2 when the document cannot be saved, 1 when the input is refused.
const QStringList inFrench{QStringLiteral("--lang"), QStringLiteral("fr")};
// The two locales separate language from other habits: fr_CA is French on letter paper, de_DE is
// A4 with a point that groups digits instead of marking decimals.
const QString frenchCanada = QStringLiteral("fr_CA.UTF-8");
const QString germanGermany = QStringLiteral("de_DE.UTF-8");

// Builds the command line of the "area" command. The example is named by a relative path, so it is
// found from the directory the program runs in. A null datum leaves the --datum option out
// altogether.
QStringList areaArguments(const char* file, const char* units, const char* datum = nullptr)
{
    QStringList arguments{QStringLiteral("area"), QStringLiteral("examples/") + QLatin1String(file),
                          QStringLiteral("--units"), QLatin1String(units)};
    if (datum)
        arguments << QStringLiteral("--datum") << QLatin1String(datum);
    return arguments;
}

// Decodes printed bytes as UTF-8 and folds them the way the PDF text is folded, so that lines of
// the two can be compared for equality.
QStringList linesOf(const QByteArray& bytes) { return foldedLines(QString::fromUtf8(bytes)); }

// One document to check: the command line and locale that produce it, then what it must hold.
// Expected text is split in three because head and after are lines that the PDF has around the
// report, while chartValues are looked for anywhere on the page.
struct PdfRow {
    const char* name;
    QStringList arguments;
    QString locale;
    const char* report; // golden file of tests/cli/golden; empty: what the run printed
    QStringList head;   // before the report
    QStringList after;  // after it, in order
    QStringList chartValues;
    const char* paper; // what pdfinfo's page size ends with
    // A bushland's stand table and distribution take more pages.
    bool onePage = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PdfRow. Without it a failing row would be shown as a dump of the bytes of the struct.
void PrintTo(const PdfRow& row, std::ostream* out) { *out << row.name; }

class CliPdf : public ::testing::TestWithParam<PdfRow> {};

TEST_P(CliPdf, TheDocumentHoldsTheHeadingEveryReportLineInOrderAndTheChart)
{
    const PdfRow& row = GetParam();
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("result.pdf"));
    // The row is const and shared, so --pdf and its path are appended to a copy of its arguments.
    const CliRun run = runCli(QStringList(row.arguments) << QStringLiteral("--pdf") << path, row.locale);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A named golden file serves twice: standard output must equal it and the PDF must hold its
    // lines. With an empty name the PDF is held against what this same run printed, so the two
    // must agree with each other but no fixed text is required.
    const QByteArray report = *row.report ? readSourceFile(golden(QString::fromLatin1(row.report))) : run.out;
    if (*row.report)
        expectGolden(run.out, golden(QString::fromLatin1(row.report)));

    // Rows with onePage false skip the page count, they do not require several pages.
    if (row.onePage) {
        EXPECT_EQ(pdfPages(path), 1);
    }
    EXPECT_TRUE(pdfInfo(path, QStringLiteral("Page size")).endsWith(QLatin1String(row.paper)))
        << pdfInfo(path, QStringLiteral("Page size")).toStdString();
    // The first line of head is used twice: as the Title in the document's properties here, and as
    // the first expected line of text below.
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Title")), row.head.constFirst());
    const QString text = pdfText(path);
    const QStringList found = foldedLines(text);
    // One list is built from head, report and after, so the order is checked across the joints
    // too: the heading has to come before the first report line, and the lines of after behind the
    // last one.
    EXPECT_TRUE(linesInOrder(QStringList(row.head) << linesOf(report) << row.after, found));
    // Bar labels are searched in the whole text without regard to order, because where a chart's
    // labels fall in extracted text depends on their place on the page.
    for (const QString& value : row.chartValues)
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " is not written on its bar:\n"
                                          << text.toStdString();
}

// Locale and --lang vary independently of each other: the locale sets the decimal sign and the
// paper, --lang the wording. The French bushland row therefore types its numbers as 12,5 and 0,01
// and expects 13,192 where the English row expects 13.192. The lambda turns the row name into the
// test name, so a name may hold only letters, digits and underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Examples, CliPdf,
    ::testing::Values(
        PdfRow{"Bushland",
               QStringList(bushlandArguments()),
               pointLocale,
               "bushland-en.txt",
               {QStringLiteral("LIGNOVAR - Bushland biomass"), QStringLiteral("Location: ") + bushlandLocation},
               {QStringLiteral("Stand table per hectare, diameter classes of 2 cm"),
                QStringLiteral("Diameter distribution")},
               {QStringLiteral("13.192"), QStringLiteral("30.707"), QStringLiteral("6.125")},
               "(letter)",
               false},
        PdfRow{"BushlandFrench",
               QStringList(bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01"))) << inFrench,
               commaLocale,
               "bushland-fr-comma.txt",
               {QStringLiteral("SYLVANOR - Biomasse d'un terrain en friche"),
                QStringLiteral("Localisation : ") + bushlandLocation},
               {QStringLiteral("Moyenne 17,086 ± 9,086 (intervalle de confiance à 95 %)"),
                QStringLiteral("Tableau de peuplement par hectare, classes de diamètre de 2 cm"),
                QStringLiteral("Toutes essences 450,0 4,195 17,086 6"), QStringLiteral("Distribution des diamètres")},
               {QStringLiteral("13,192"), QStringLiteral("30,707")},
               "(A4)",
               false},
        PdfRow{"SimplePlantation",
               simpleArguments(),
               pointLocale,
               "plantation-simple-en.txt",
               {QStringLiteral("LIGNOVAR - Plantation biomass, simple random sampling"),
                QStringLiteral("Location: ") + plantationLocation},
               {QStringLiteral("Page 1 of 1")},
               {},
               "(letter)"},
        PdfRow{"StratifiedPlantation",
               stratifiedArguments(),
               pointLocale,
               "plantation-stratified-en.txt",
               {QStringLiteral("LIGNOVAR - Plantation biomass, stratified random sampling"),
                QStringLiteral("Location: ") + plantationLocation},
               {QStringLiteral("* Proportion of the number of trees in each stratum."),
                QStringLiteral("** Mean biomass per tree per stratum(kg)"),
                QStringLiteral("Mean 1.202 ± 0.182 (95 % confidence band)"), QStringLiteral("Page 1 of 1")},
               {QStringLiteral("1.811"), QStringLiteral("1.123"), QStringLiteral("0.566")},
               "(letter)"},
        PdfRow{"StratifiedPlantationFrench",
               QStringList(stratifiedArguments()) << inFrench,
               commaLocale,
               "plantation-stratified-fr-comma.txt",
               {QStringLiteral("SYLVANOR - Biomasse d'une plantation, échantillonnage aléatoire stratifié")},
               {QStringLiteral("* Proportion du nombre de plantes dans chaque strate."),
                QStringLiteral("** Biomasse moyenne par arbre par strate(kg)"), QStringLiteral("Page 1 sur 1")},
               {QStringLiteral("1,811"), QStringLiteral("1,123"), QStringLiteral("0,566")},
               "(A4)"},
        PdfRow{"LongitudeLatitudeOutline",
               areaArguments("outline-lonlat.txt", "lonlat", "WGS 84"),
               pointLocale,
               "",
               {QStringLiteral("LIGNOVAR - Area of an outline")},
               {QStringLiteral("Geodesic area on WGS 84: 6.70299 hectares; the UTM area differs from it by -0.0053 %"),
                QStringLiteral("Page 1 of 1")},
               {QStringLiteral("100 m")},
               "(letter)"}),
    [](const ::testing::TestParamInfo<PdfRow>& info) { return std::string(info.param.name); });

TEST(CliPdfPages, AReportMadeLongByItsLocationFlowsOverPagesWithoutCuttingALine)
{
    QStringList location;
    // Numbered lines make each one distinct, so a line lost, doubled or moved at a page break can
    // be told from its neighbours.
    for (int i = 1; i <= 200; ++i)
        location.append(QStringLiteral("Parcel %1 of the north block, along the brook").arg(i));
    QStringList arguments = simpleArguments();
    // Replaces the value that follows --location, so simpleArguments must contain that option:
    // indexOf would give -1 otherwise and the first argument would be overwritten. The 200 lines
    // travel as a single argument with line breaks inside.
    arguments[arguments.indexOf(QStringLiteral("--location")) + 1] = location.join(QLatin1Char('\n'));
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("long.pdf"));
    const CliRun run = runCli(QStringList(arguments) << QStringLiteral("--pdf") << path);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const int pages = pdfPages(path);
    // Stops here if the text fits on fewer pages, since the checks below would then say little
    // about page breaks.
    ASSERT_GE(pages, 3) << "200 location lines fill more than two pages";
    QStringList onPages;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = foldedLines(pdfText(path, page));
        // The footer has to be the last line of its page and to know the total, for example "Page
        // 2 of 4" on the second of four pages.
        EXPECT_EQ(lines.constLast(), QStringLiteral("Page %1 of %2").arg(page).arg(pages));
        onPages += lines;
    }
    // Each page holds whole lines: together, in page order, they are the
    // report line for line.
    const QStringList report = linesOf(run.out);
    EXPECT_TRUE(linesInOrder(report, onPages));
    // Order alone would accept a line printed again at the top of the next page. Equal counts
    // exclude that: "Parcel 7 of the north block, along the brook" stands once in the report and
    // so must stand once over all pages. Footers are not counted, as the loop goes over report
    // lines.
    for (const QString& line : report)
        EXPECT_EQ(onPages.count(line), report.count(line)) << line.toStdString();
    EXPECT_TRUE(foldedLines(pdfText(path, pages)).contains(report.constLast())) << "the totals close the last page";
}

// The blocks of a stand table as --stand-table - prints them: each a
// heading line, then rows whose cells stand two blanks or more apart.
std::vector<std::vector<QStringList>> printedStandBlocks(const QString& out, const QString& title)
{
    std::vector<std::vector<QStringList>> blocks;
    // Two blanks or more part the cells, so a row name of several words with single blanks between
    // them stays one cell.
    static const QRegularExpression cellGap(QStringLiteral(" {2,}"));
    // Text before the title, such as the report, is dropped. The split is on CR LF: splitting on
    // LF alone would leave a CR on blank lines, and isEmpty would no longer recognise them.
    const QStringList lines = out.mid(out.indexOf(title)).split(QStringLiteral("\r\n"));
    // Title, note and a blank line come first; the legend ends the table.
    for (qsizetype i = 3; i + 1 < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        if (i == 3 || lines[i - 1].isEmpty())
            blocks.emplace_back();
        blocks.back().push_back(lines[i].split(cellGap));
    }
    return blocks;
}

// Compares the table in the PDF with the one the same run prints on standard output. A wide block
// is spread over several parts in the PDF, so the cells of a row are gathered across the parts
// before they are compared.
TEST(CliPdfPages, TheStandTableFollowsTheChartItsWideBlocksInPartsThatRepeatTheRowNames)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("stand.pdf"));
    // Classes of 1 cm: more columns than a page is wide.
    const CliRun run = runCli(QStringList(bushlandArguments()) << QStringLiteral("--class-width") << QStringLiteral("1")
                                                               << QStringLiteral("--stand-table") << QStringLiteral("-")
                                                               << QStringLiteral("--pdf") << path);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    const QString title = QStringLiteral("Stand table per hectare, diameter classes of 1 cm");
    const std::vector<std::vector<QStringList>> blocks = printedStandBlocks(out, title);
    // The blocks are indexed further down, and the limit of 4 lines per row name rests on this
    // count.
    ASSERT_EQ(blocks.size(), 4u) << out.toStdString();

    const int pages = pdfPages(path);
    ASSERT_GE(pages, 2);
    QStringList found;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = foldedLines(pdfText(path, page));
        EXPECT_EQ(lines.constLast(), QStringLiteral("Page %1 of %2").arg(page).arg(pages));
        found += lines;
    }
    // The report comes from the golden file because standard output also holds the stand table in
    // this run. It must therefore read the same with 1 cm classes as in the golden file.
    const QStringList report = linesOf(readSourceFile(golden(QStringLiteral("bushland-en.txt"))));
    EXPECT_TRUE(linesInOrder(
        QStringList(report) << title << QStringLiteral("Stems per hectare") << QStringLiteral("Basal area (m² ha⁻¹)")
                            << QStringLiteral("Biomass (metric ton ha⁻¹)") << QStringLiteral("Diameter distribution"),
        found));
    const qsizetype tableStart = found.indexOf(title);
    const qsizetype tableEnd = found.indexOf(QStringLiteral("Diameter distribution"));
    ASSERT_LT(tableStart, tableEnd);
    // Restricts the search to the table, so that lines of the report or of the chart which begin
    // with the same name are not gathered.
    const QStringList table = found.mid(tableStart, tableEnd - tableStart);

    // The cells after each row name, in the order of the blocks: the parts
    // of a wide block follow one another, every one with the row names.
    const auto cellsAfter = [](const QStringList& lines, const QString& name, qsizetype* count) {
        // Joins what follows the name on each matching line and counts those lines. The blank
        // required after the name keeps a longer word with the same beginning out, and mid leaves
        // that blank in place as the separator: for the name "A", the lines "A 1 2" and "A 3" give
        // " 1 2 3" and a count of 2.
        QString cells;
        *count = 0;
        for (const QString& line : lines)
            if (line.startsWith(name + QLatin1Char(' '))) {
                cells += line.mid(name.size());
                ++*count;
            }
        return cells;
    };
    // Samples three rows of the first block: the two after its heading line, which is index 0, and
    // the last.
    for (const QString& name : {blocks[0][1][0], blocks[0][2][0], blocks[0].back()[0]}) {
        QString printed;
        // The same name can occur in several blocks; its cells are appended in block order, the
        // order in which cellsAfter meets them in the PDF.
        for (const std::vector<QStringList>& block : blocks)
            for (const QStringList& row : block)
                if (row.constFirst() == name)
                    printed += QLatin1Char(' ') + row.mid(1).join(QLatin1Char(' '));
        qsizetype lines = 0;
        // simplified() trims both ends, so one blank is put back in front to match the blank that
        // cellsAfter keeps before the first cell.
        EXPECT_EQ(cellsAfter(table, name, &lines), printed.simplified().prepend(QLatin1Char(' ')))
            << name.toStdString();
        // If no block were cut, a name standing once per block would give at most 4 lines for the
        // 4 blocks. A fifth shows that some block was continued in another part with its row names
        // repeated.
        EXPECT_GT(lines, 4) << name.toStdString() << ": a block of 1 cm classes is cut into parts";
    }
}

class CliPdfWarnings : public LignovarTest {};

// A star of fifteen points drawn in one stroke, its first vertex repeated:
// many crossings, named in a warning longer than the page is wide.
QString crossingStar()
{
    // Steps of 7 around 15 points give the order 0, 7, 14, 6, 13 and so on; 7 and 15 have no
    // common factor, so every point is visited once before the stroke closes. The circle of radius
    // 400 around (500, 500) keeps the coordinates between 100 and 900, the first vertex being
    // "900.000,500.000".
    QStringList vertices;
    for (int k = 0; k < 15; ++k) {
        const double angle = 2 * M_PI * ((7 * k) % 15) / 15;
        vertices.append(QStringLiteral("%1,%2")
                            .arg(500 + 400 * std::cos(angle), 0, 'f', 3)
                            .arg(500 + 400 * std::sin(angle), 0, 'f', 3));
    }
    // Placed fourth, the copy is not next to the original, and it brings the text to 16 vertices.
    vertices.insert(3, vertices.constFirst());
    return vertices.join(QLatin1Char('\n'));
}

TEST_F(CliPdfWarnings, EveryWarningIsWrappedWholeInsideThePage)
{
    const QString vertices = crossingStar();
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("star.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vertices.toUtf8());
    // Closing writes out what QFile still buffers; the program reads this file from another
    // process.
    file.close();
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        // Sets the language of the test's own process, in which the expected warnings are worded.
        // The program gets the same language through --lang, and the two must match for the texts
        // to be equal.
        french ? useFrench() : useEnglish();
        // Vertices and unit are those the program receives below, so both should arrive at the
        // same warnings.
        const QStringList warnings =
            Describing_OutlineWarnings(CheckingVerticeText(vertices, CoordinateUnits::Meters, std::nullopt));
        ASSERT_EQ(warnings.size(), 2) << "the crossings and the repeated vertex";
        const QString pdf =
            QDir(scratchDirectory()).filePath(french ? QStringLiteral("fr.pdf") : QStringLiteral("en.pdf"));
        QStringList arguments{QStringLiteral("area"),  path, QStringLiteral("--units"), QStringLiteral("metres"),
                              QStringLiteral("--pdf"), pdf};
        if (french)
            arguments += inFrench;
        const CliRun run = runCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // pdftotext keeps only what lies inside the page: the lines of the
        // first page, joined, hold each warning whole.
        const QString page = foldedLines(pdfText(pdf, 1)).join(QLatin1Char(' '));
        // Guards the test itself: a warning that fitted on one line would pass without any
        // wrapping.
        EXPECT_GT(warnings[0].size(), 150) << "the crossings take more than a line of the page";
        // The page's lines were joined with single blanks, so a warning wrapped between words
        // reads as one string again, while a cut or missing piece breaks the match.
        for (const QString& warning : warnings)
            EXPECT_TRUE(page.contains(warning)) << warning.toStdString() << "\n in \n" << page.toStdString();
    }
}

TEST(CliPdfPages, ThePaperIsTheOneOfTheRegionalSettings)
{
    // Sizes are in points of 1/72 inch: 612 x 792 is 8.5 x 11 inches, 595 x 842 is 210 x 297 mm
    // rounded. Canada and France share a language but not a paper, so the paper cannot be derived
    // from the language.
    const struct {
        const char* name;
        QString locale;
        const char* size;
        int status = 0;
    } rows[] = {
        {"United States", pointLocale, "612 x 792 pts (letter)"},
        {"Canada", frenchCanada, "612 x 792 pts (letter)"},
        {"France", commaLocale, "595 x 842 pts (A4)"},
        // The point groups digits there: the first vertex is refused, the
        // page still printed.
        {"Germany", germanGermany, "595 x 842 pts (A4)", 1},
    };
    QTemporaryDir scratch;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = scratch.filePath(QString::fromLatin1(row.name) + QStringLiteral(".pdf"));
        const CliRun run =
            runCli(areaArguments("outline-utm.txt", "utm") << QStringLiteral("--pdf") << path, row.locale);
        ASSERT_EQ(run.exitCode, row.status) << run.err.toStdString();
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Page size")), QLatin1String(row.size));
    }
}

TEST(CliPdfPages, TheDateSpeaksTheLanguageOfTheReportWhateverTheRegionalSettings)
{
    // The document carries the day of the run, so a pattern is matched instead of a fixed date.
    // Month and day are accepted in either order, "March 5, 2024" or "5 March 2024", since the
    // regional settings may change the order but not the words.
    const QString english = QStringLiteral("(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), "
                                           "((January|February|March|April|May|June|July|August|September|October|"
                                           "November|December) [0-9]{1,2}|[0-9]{1,2} (January|February|March|April|"
                                           "May|June|July|August|September|October|November|December)),? [0-9]{4}");
    const QString french = QStringLiteral("(lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche),? [0-9]{1,2} "
                                          "(janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|"
                                          "novembre|décembre) [0-9]{4}");
    const struct {
        const char* name;
        QString locale;
        bool inFrench;
        QString date; // pattern of the date
    } rows[] = {
        {"English report, French settings", commaLocale, false, english},
        {"French report, English settings", pointLocale, true, french},
        {"French report, Canadian French settings", frenchCanada, true, french},
        {"English report, British settings", QStringLiteral("en_GB.UTF-8"), false, english},
    };
    QTemporaryDir scratch;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = scratch.filePath(QStringLiteral("dated.pdf"));
        QStringList arguments = stratifiedArguments();
        // The condition is the bool of the row; the list appended is the constant of the same name
        // at the top, "--lang fr".
        if (row.inFrench)
            arguments << inFrench;
        // Every row writes to the same path, so a failed run has to end the test here, before an
        // earlier row's document is read in its place.
        ASSERT_EQ(runCli(arguments << QStringLiteral("--pdf") << path, row.locale).exitCode, 0);
        // The blank before the colon is optional because French puts one there. The alternatives
        // of both patterns are inside parentheses, so the anchors hold for the whole line.
        const QRegularExpression line(QStringLiteral("^Date ?: ") + row.date + QLatin1Char('$'));
        const QStringList lines = foldedLines(pdfText(path));
        EXPECT_EQ(lines.filter(line).size(), 1) << pdfText(path).toStdString();
    }
}

TEST(CliPdfPages, TwoRunsGiveTheSameBytesApartFromTheCreationDate)
{
    QTemporaryDir scratch;
    QByteArray runs[2];
    // Both runs use one path, so a difference could not come from the file name. The bytes are
    // read before the next run overwrites them.
    for (QByteArray& bytes : runs) {
        const QString path = scratch.filePath(QStringLiteral("again.pdf"));
        ASSERT_EQ(runCli(QStringList(stratifiedArguments()) << QStringLiteral("--pdf") << path).exitCode, 0);
        bytes = fileBytes(path);
    }
    // Two empty results would also be equal; this makes sure that a PDF was really read.
    EXPECT_TRUE(runs[0].startsWith("%PDF-"));
    EXPECT_EQ(withoutCreationDate(runs[0]), withoutCreationDate(runs[1]));
}

TEST(CliPdfPages, AFileThatCannotBeWrittenIsReportedAfterTheReport)
{
    QTemporaryDir scratch;
    // An empty reason means that the wording is not fixed and only the prefix and the path are
    // checked. Otherwise the whole of standard error must equal the message, with %1 replaced by
    // the path.
    const struct {
        const char* name;
        QString path;
        QString reason;
    } rows[] = {
        {"missing folder", scratch.filePath(QStringLiteral("no-such-folder/result.pdf")),
         QStringLiteral("the file cannot be created: %1 (No such file or directory)")},
        {"folder", scratch.path(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runCli(QStringList(simpleArguments()) << QStringLiteral("--pdf") << row.path);
        EXPECT_EQ(run.exitCode, 2);
        // The failed save must not cost the user the result: standard output still holds the
        // complete report.
        expectGolden(run.out, golden(QStringLiteral("plantation-simple-en.txt")));
        const QString error = QString::fromUtf8(run.err);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error: TextForm::SavePdfButton_Click   "))) << error.toStdString();
        EXPECT_TRUE(error.contains(row.path)) << error.toStdString();
        if (!row.reason.isEmpty()) {
            EXPECT_EQ(error, QStringLiteral("Error: TextForm::SavePdfButton_Click   ") + row.reason.arg(row.path)
                                 + QLatin1Char('\n'));
        }
    }
    // The folder given as the target must still be a folder after the attempt to save over it.
    EXPECT_TRUE(QFileInfo(scratch.path()).isDir());
}

TEST(CliPdfPages, AFullDiskKeepsTheOldPdf)
{
    QTemporaryDir scratch;
    const QString mountPoint = scratch.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QByteArray old("%PDF-1.4 the document of yesterday");
    // Declared after scratch, the disk is destroyed before it, while the folder it is mounted on
    // still exists. Where mounting is not possible the test is skipped, not failed.
    const FullFileSystem disk(mountPoint, {{QStringLiteral("result.pdf"), old}});
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.path(QStringLiteral("result.pdf"));
    const CliRun run = runCli(QStringList(stratifiedArguments()) << QStringLiteral("--pdf") << path);
    EXPECT_EQ(run.exitCode, 2);
    expectGolden(run.out, golden(QStringLiteral("plantation-stratified-en.txt")));
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("No space left on device")))
        << run.err.toStdString();
    // Byte equality shows that the old document was neither truncated nor partly overwritten, as
    // would happen if the new one were written straight into it.
    EXPECT_EQ(fileBytes(path), old);
}

// Here status 1 comes with no document, unlike the German row of the paper test, where one vertex
// is refused and the page is still printed. The scratch folder is new, so a file at this path
// could only come from this run.
TEST(CliPdfPages, NoDocumentWhenTheComputationStops)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("result.pdf"));
    QStringList arguments = simpleArguments(QStringLiteral("0"));
    const CliRun run = runCli(arguments << QStringLiteral("--pdf") << path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace lignovar::testing
