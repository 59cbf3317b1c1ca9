// The reference tables of the built user guide, read back from its HTML
// pages in both languages, are the tables the program computes with: the
// species and their equations, the clones and the stems their equations use,
// the custom forms; and the worked parameter file it offers imports whole.

#include "bushland/EquationCatalogue.h"
#include "plantation/DataStrctPlantation.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace lignovar::testing {
namespace {

// The path is joined at compile time from the build directory macro, so the guide has to be built
// there before these tests run.
const QString GuideFolder = QStringLiteral(LIGNOVAR_BINARY_DIR "/share/doc/lignovar/guide");

// Gives an empty text when the page cannot be opened. tablesOf then finds no table in it, so an
// absent page shows up as a failed table count in the calling test.
QString pageText(const QString& language, const QString& page)
{
    QFile file(GuideFolder + QLatin1Char('/') + language + QLatin1Char('/') + page);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The text of an HTML fragment: tags dropped, entities read, blanks joined.
QString plainText(QString html)
{
    // Tags go before entities are read: a "<" that comes from "&lt;" is text of the page, and
    // would otherwise be taken for the start of a tag and removed.
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    // Replaces one numeric entity per turn and searches again from the start, since the
    // replacement shortens the text and shifts later positions. "&#233;" becomes the single
    // character é.
    for (QRegularExpressionMatch match = numeric.match(html); match.hasMatch(); match = numeric.match(html))
        html.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toInt()));
    // "&amp;" is read last so that text is decoded once: "&amp;lt;" ends as the visible "&lt;",
    // where the reverse order would turn it into "<".
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

using Table = QList<QStringList>;

// The body rows of every table of a page, table by table, cell texts.
QList<Table> tablesOf(const QString& html)
{
    QList<Table> tables;
    // The lazy ".*?" stops at the nearest closing tag, which keeps neighbouring tables, rows and
    // cells apart, and the dot option lets one span several lines. Heading rows stay out because
    // the match begins at tbody.
    static const QRegularExpression tableBody(QStringLiteral("<tbody>(.*?)</tbody>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // Works from the outside in: the captured body is searched for rows, and the captured row for
    // cells, so a cell lands in its own row and table. A body without rows still adds an empty
    // table.
    for (auto body = tableBody.globalMatch(html); body.hasNext();) {
        Table table;
        for (auto rows = row.globalMatch(body.next().captured(1)); rows.hasNext();) {
            QStringList cells;
            for (auto cells_ = cell.globalMatch(rows.next().captured(1)); cells_.hasNext();)
                cells.append(plainText(cells_.next().captured(1)));
            table.append(cells);
        }
        tables.append(table);
    }
    return tables;
}

class GuideTablesTest : public LignovarTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LignovarTest::SetUp();
        if (QLatin1String(GetParam()) == QLatin1String("fr"))
            useFrench();
        // The tests dereference sppDic and CloneDic directly, so both are filled before any test
        // body runs.
        BiomassUtilities::Filling_SppDic();
        BiomassUtilities::Filling_CloneDic();
    }
    QString language() const { return QString::fromLatin1(GetParam()); }
    // A decimal as the guide of this language writes it.
    QString decimal(double value) const
    {
        // Starts from the text with a decimal point and changes the point for French alone: 2.5 is
        // expected as "2.5" on the English page and "2,5" on the French one.
        QString text = Numbers::roundTrip(value);
        return language() == QLatin1String("fr") ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
    }
};

TEST_P(GuideTablesTest, SpeciesPageListsEveryBuiltInEquationAsTheProgramComputesIt)
{
    const QList<Table> tables = tablesOf(pageText(language(), QStringLiteral("species.html")));
    ASSERT_EQ(tables.size(), 1) << "one table on the species page";
    const Table& table = tables.first();
    const std::vector<BuiltInEquationRow> rows = builtInEquationRows();
    // The loop below indexes the table by the position of the equation row, so equal sizes must
    // hold first. It also means the page has to keep the order of builtInEquationRows.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(rows.size()));
    const QString to = language() == QLatin1String("fr") ? QStringLiteral(" à ") : QStringLiteral(" to ");
    QString lastCode;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const BuiltInEquationRow& row = rows[index];
        const QStringList& cells = table[static_cast<qsizetype>(index)];
        SCOPED_TRACE((row.code + QLatin1Char(' ') + row.diameterCode).toStdString());
        ASSERT_EQ(cells.size(), 6);
        EXPECT_EQ(cells[0], row.code);
        // Species names are compared on the first of consecutive rows with the same code; the name
        // cell of the rows after it is not looked at.
        if (row.code != lastCode) {
            const NoeudSppName& names = BiomassUtilities::sppDic->at(row.code);
            EXPECT_EQ(cells[1], names.EnglishSpp.trimmed() + QStringLiteral(" / ") + names.FrancaisSpp
                                    + QStringLiteral(" / ") + names.ScientificSpp);
        }
        EXPECT_EQ(cells[2], row.diameterCode);
        // Compares the start of the cell, so a note may follow the unit. A range from 2.5 to 30.5
        // must open with "2.5 to 30.5 " and the unit name in English, "2,5 à 30,5 " and the unit
        // name in French.
        EXPECT_TRUE(cells[3].startsWith(decimal(row.minimum) + to + decimal(row.maximum) + QLatin1Char(' ')
                                        + unitName(row.diameterUnit)))
            << cells[3].toStdString();
        // Checks both directions at once: the cell ends with the height unit exactly when the
        // equation has one. Without a height unit, gr merely fills in for the comparison, and the
        // cell must not end with it.
        EXPECT_EQ(cells[4].endsWith(QLatin1Char(' ') + unitName(row.heightUnit.value_or(Units::gr))),
                  row.heightUnit.has_value())
            << cells[4].toStdString();
        EXPECT_EQ(cells[5], row.formula.simplified());
        lastCode = row.code;
    }
}

TEST_P(GuideTablesTest, PlantationPageListsEveryCloneWithTheStemsItsEquationUses)
{
    const QList<Table> tables = tablesOf(pageText(language(), QStringLiteral("plantation.html")));
    ASSERT_EQ(tables.size(), 1);
    Table expected;
    // Rows are built in the iteration order of CloneDic, so the single comparison below covers the
    // number of clones, their order and all three cells.
    for (const auto& [number, name] : *BiomassUtilities::CloneDic)
        expected.append({QString::number(number), name.simplified(),
                         QString::number(DataStrctPlantation::DeterminingMaxStemNumberEq(number))});
    EXPECT_EQ(tables.first(), expected);
}

TEST_P(GuideTablesTest, CustomEquationsPageListsEveryFormAsTheProgramComputesIt)
{
    const QList<Table> tables = tablesOf(pageText(language(), QStringLiteral("custom-equations.html")));
    ASSERT_FALSE(tables.isEmpty());
    // The page may hold further tables, but the one with the forms has to come first.
    const Table& forms = tables.first();
    ASSERT_EQ(forms.size(), 19);
    for (int form = 1; form <= 19; ++form) {
        // Forms are numbered from 1 and rows from 0, so form 19 is read from row 18.
        const QStringList& cells = forms[form - 1];
        SCOPED_TRACE(form);
        ASSERT_EQ(cells.size(), 4);
        EXPECT_EQ(cells[0], QString::number(form));
        // The second cell lists the parameters separated by a comma and a blank; a cell with three
        // names splits into three parts, which must equal the number of parameters the program
        // expects.
        EXPECT_EQ(cells[1].split(QStringLiteral(", ")).size(), BiomassUtilities::NbParametersOfForm(form));
        EXPECT_EQ(cells[3], customFormFormula(form).simplified());
    }
}

TEST_P(GuideTablesTest, WorkedParameterFileOfTheGuideImportsWhole)
{
    QStringList offered;
    // Searches the subfolders too, so the test does not depend on where below _downloads the file
    // was put.
    for (QDirIterator files(GuideFolder + QLatin1Char('/') + language() + QStringLiteral("/_downloads"),
                            {QStringLiteral("custom-equations.txt")}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        offered.append(files.next());
    ASSERT_EQ(offered.size(), 1) << "the page offers the file to download";
    const BiomassUtilities::CustomParamsImport import =
        BiomassUtilities::ImportingTxtFile_CustomParams(offered.first());
    EXPECT_TRUE(import.whole());
    EXPECT_TRUE(platform().messages.empty());
    // The dictionary is held by pointer, so the test stops here if the import left none, before
    // its size is read.
    ASSERT_TRUE(BiomassUtilities::CustomParamsDic);
    EXPECT_EQ(BiomassUtilities::CustomParamsDic->size(), 2u);
    // The page shows the file as it is.
    QFile file(offered.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both sides have their blanks joined, so line breaks and tabs of the file may differ from
    // those of the page, but the whole content must stand there in one unbroken run.
    const QString page = plainText(pageText(language(), QStringLiteral("custom-equations.html")));
    EXPECT_TRUE(page.contains(QString::fromUtf8(file.readAll()).simplified()));
}

// The parameter serves three ends: it selects the language, names the guide's subfolder and ends
// the test name, so it must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(BothLanguages, GuideTablesTest, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace lignovar::testing
