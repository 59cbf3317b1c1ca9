// A sheet turned into the data text: columns found by their headings or
// taken in order, cells written as fields, and each refused cell named by
// its place.

#include "sheets/SheetDataText.h"
#include "tests/sheets/SheetTestSupport.h"

namespace lignovar::testing {
namespace {

// Built by hand (the XML parts zipped): sheet Placettes has French headings
// in another order, an observer column, a formula cell (=E2+1, cached 13.4),
// a text cell "9,5", an empty row 4 and a value of 17 significant digits;
// sheet Dates a date in its diameter column (row 3), sheet Erreurs a
// #DIV/0! error in row 14 after a gap, sheet Vide only blanks.
QString handmadeWorkbook() { return sourcePath(QStringLiteral("tests/sheets/data/handmade.xlsx")); }

// Each test opens a workbook, passes one of its sheets and a layout to ConvertingSheetToDataText,
// and compares what comes back: the tab-separated text, the list of unused columns, or the message
// of the SheetError thrown instead. The cells come from the hand-built workbook or from small
// files written to the scratch directory just before they are read. Two parameterised suites hold
// the refusals and the heading rules, and the last test checks the heading normalisation by
// itself.
class SheetDataTextTest : public LignovarTest {};

TEST_F(SheetDataTextTest, HandBuiltWorkbookGivesItsCellsInTheOrderOfTheText)
{
    const Workbook workbook(handmadeWorkbook());
    EXPECT_EQ(workbook.sheetNames(), (QStringList{QStringLiteral("Placettes"), QStringLiteral("Dates"),
                                                  QStringLiteral("Erreurs"), QStringLiteral("Vide")}));
    const SheetDataText converted =
        ConvertingSheetToDataText(workbook, QStringLiteral("Placettes"), SheetLayout::Bushland);
    EXPECT_EQ(converted.text, QStringLiteral("Parcelle\tEspèce\tArbre\tType de diamètre\tDiamètre (cm)\tHauteur (m)\n"
                                             "1\tSAB\t1\tDBH\t12.4\t8.5\n"
                                             "1\tsab\t2\tDBH\t13.4\t9.5\n"
                                             "2\tERS\t1\tDRC\t0.30000000000000004\t3\n"));
    EXPECT_EQ(converted.unusedColumns, QStringList{QStringLiteral("Observateur")});
}

struct RefusedCase {
    const char* name;
    const char* sheet;
    // Chosen before the conversion. The sentence is translated, but the column is still called
    // Diameter in both Erreurs cases.
    bool french;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be listed as raw bytes instead of its name.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedCellTest : public LignovarTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCellTest, NamesTheSheetRowAndColumn)
{
    const RefusedCase& refused = GetParam();
    if (refused.french)
        useFrench();
    // Opened outside the try block, so a workbook that cannot be read is not mistaken for the
    // refusal under test.
    const Workbook workbook(handmadeWorkbook());
    try {
        ConvertingSheetToDataText(workbook, QString::fromUtf8(refused.sheet), SheetLayout::Bushland);
        // Reached only when nothing was thrown; without it a sheet that converts by mistake would
        // pass.
        FAIL() << "converted";
    } catch (const SheetError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(refused.message));
    }
}

// Rows are numbered as in the sheet, so the error after the gap is in row 14, however few rows are
// filled. The names end up in the test names, which GoogleTest requires to be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    HandBuilt, RefusedCellTest,
    ::testing::Values(
        RefusedCase{"Error", "Erreurs", false, "Sheet Erreurs, row 14, column Diameter: #DIV/0! is not a number"},
        RefusedCase{"ErrorFrench", "Erreurs", true,
                    "Feuille Erreurs, ligne 14, colonne Diameter : #DIV/0! n'est pas un nombre"},
        RefusedCase{"Date", "Dates", false, "Sheet Dates, row 3, column Diameter: 2023/03/15 is not a number"},
        RefusedCase{"EmptySheet", "Vide", false, "The sheet Vide is empty."},
        RefusedCase{"EmptySheetFrench", "Vide", true, "La feuille Vide est vide."},
        RefusedCase{"NoSuchSheet", "Arbres", false,
                    "The workbook has no sheet named Arbres; its sheets: Placettes, Dates, Erreurs, Vide"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadingCase {
    const char* name;
    // Decides which columns are required: the stratified layout refuses a sheet without Stratum,
    // while the simple one leaves such a column out.
    SheetLayout layout;
    // The first row becomes the headings of the written sheet. It may be shorter than the data
    // rows; the columns past it then get empty headings.
    std::vector<QStringList> rows;
    const char* expected; // the data text, or the message when it starts with '!'
};
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class HeadingTest : public LignovarTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, ConvertsOrRefuses)
{
    const HeadingCase& heading = GetParam();
    // tableOf makes a column numeric when all cells below its heading read as numbers, so most
    // values arrive as numbers, not as text. One word such as "one" turns its whole column into
    // text.
    const QString path = writingSheetFile(scratchDirectory(), QStringLiteral("case"), QStringLiteral("xlsx"),
                                          QStringLiteral("S"), heading.rows);
    const QString expected = QString::fromUtf8(heading.expected);
    try {
        // The Workbook is a temporary that ends with this statement, so the result must not point
        // into it.
        const SheetDataText converted = ConvertingSheetToDataText(Workbook(path), QStringLiteral("S"), heading.layout);
        EXPECT_EQ(converted.text, expected);
    } catch (const SheetError& error) {
        // The mark keeps the two outcomes apart: a refusal where a text is expected fails, and so
        // does a text where a refusal is expected.
        EXPECT_EQ(QLatin1Char('!') + error.message(), expected);
    }
}

const QStringList BushlandHeadings{QStringLiteral("Plot"),     QStringLiteral("Species"),
                                   QStringLiteral("Tree"),     QStringLiteral("Diameter code"),
                                   QStringLiteral("Diameter"), QStringLiteral("Height")};

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingTest,
    ::testing::Values(HeadingCase{"MissingColumn",
                                  SheetLayout::Bushland,
                                  {{"Plot", "Tree", "Diameter code", "Diameter", "Height"},
                                   {"1", "1", "DBH", "12", "9"}},
                                  "!The headings of sheet S do not name the column Species code."},
                      HeadingCase{"ColumnNamedTwice",
                                  SheetLayout::Bushland,
                                  {{"Plot", "Arbre", "Species", "Tree", "DBH-DRC-D15", "Diameter", "Height"},
                                   {"1", "1", "SAB", "1", "DBH", "12", "9"}},
                                  "!The headings of sheet S name the column Tree twice: Arbre and Tree."},
                      HeadingCase{"TextWithBlank",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"1", "SAB X", "1", "DBH", "12", "9"}},
                                  "!Sheet S, row 2, column Species: 'SAB X' holds a blank, a comma or a tab"},
                      HeadingCase{"TextWithComma",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"1", "SAB,BOJ", "1", "DBH", "12", "9"}},
                                  "!Sheet S, row 2, column Species: 'SAB,BOJ' holds a blank, a comma or a tab"},
                      HeadingCase{"CodeWithCommaAndBlank",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"1", "SAB", "1", "12,4 cm", "12", "9"}},
                                  "!Sheet S, row 2, column Diameter code: '12,4 cm' holds a blank, a comma or a tab"},
                      HeadingCase{"PlotLabelWithDecimalComma",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"12,4", "SAB", "1", "DBH", "12", "9"}},
                                  "!Sheet S, row 2, column Plot: '12,4' holds a blank, a comma or a tab"},
                      HeadingCase{"WordInNumericColumn",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"1", "SAB", "one", "DBH", "12", "9"}},
                                  "!Sheet S, row 2, column Tree: one is not a number"},
                      HeadingCase{"EmptyCellStaysAnEmptyField",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"1", "", "1", "DBH", "12", "9"}},
                                  "Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n1\t\t1\tDBH\t12\t9\n"},
                      HeadingCase{"HeightsNotMeasuredBecomeNA",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings,
                                   {"1", "SAB", "1", "DBH", "12", ""},
                                   {"1", "SAB", "2", "DBH", "12", "NA"},
                                   {"1", "SAB", "3", "DBH", "12", "na"},
                                   {"1", "SAB", "4", "DBH", "12", "-"},
                                   {"1", "SAB", "5", "DBH", "12", "."},
                                   {"1", "SAB", "6", "DBH", "12", "9.5"},
                                   {"", "", "", "", "", ""}},
                                  "Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n1\tSAB\t1\tDBH\t12\tNA\n"
                                  "1\tSAB\t2\tDBH\t12\tNA\n1\tSAB\t3\tDBH\t12\tNA\n1\tSAB\t4\tDBH\t12\tNA\n"
                                  "1\tSAB\t5\tDBH\t12\tNA\n1\tSAB\t6\tDBH\t12\t9.5\n"},
                      HeadingCase{"WordInTheHeightColumn",
                                  SheetLayout::Bushland,
                                  {BushlandHeadings, {"1", "SAB", "1", "DBH", "12", "n/a"}},
                                  "!Sheet S, row 2, column Height: n/a is not a number"},
                      HeadingCase{"NoHeadingRowEndingAtTheDiameterHasNoHeight",
                                  SheetLayout::Bushland,
                                  {{"1", "SAB", "1", "DBH", "12.5"}, {"2", "SAB", "1", "DRC", "3", "-"}},
                                  "1\tSAB\t1\tDBH\t12.5\tNA\n2\tSAB\t1\tDRC\t3\tNA\n"},
                      HeadingCase{"NoHeadingInTheOrderOfTheText",
                                  SheetLayout::Bushland,
                                  {{"1", "SAB", "1", "DBH", "12,5", "9"}, {"2", "SAB", "1", "DRC", "3", "1.5"}},
                                  "1\tSAB\t1\tDBH\t12.5\t9\n2\tSAB\t1\tDRC\t3\t1.5\n"},
                      HeadingCase{"PartlyNamedHeadingsOutOfPlace",
                                  SheetLayout::Bushland,
                                  {{"Site", "Tree", "Sp"}, {"1", "SAB", "1", "DBH", "12", "9"}},
                                  "!The headings of sheet S do not name the column Plot."},
                      HeadingCase{"HeadingOfNoKnownNameIsDroppedByTheBox",
                                  SheetLayout::Bushland,
                                  {{"Site", "Sorte", "No"}, {"1", "SAB", "1", "DBH", "12", "9"}},
                                  "Site\tSorte\tNo\n1\tSAB\t1\tDBH\t12\t9\n"},
                      HeadingCase{"PlantationPairsInNumberOrderAndEndingWithTheCells",
                                  SheetLayout::PlantationSimple,
                                  {{"Tree", "Stems", "H2", "D2", "Diam1", "Haut1", "Note"},
                                   {"1", "2", "300", "20", "25", "310", "vu"},
                                   {"2", "1", "", "", "22", "280"}},
                                  "Tree\tStems\tDiam1\tHaut1\tD2\tH2\n1\t2\t25\t310\t20\t300\n2\t1\t22\t280\n"},
                      HeadingCase{"PlantationPairWithoutHeight",
                                  SheetLayout::PlantationSimple,
                                  {{"Tree", "Stems", "D1", "H1", "D2"}, {"1", "2", "25", "310", "20"}},
                                  "!The headings of sheet S do not name the column Height 2."},
                      HeadingCase{"StratifiedNeedsTheStratum",
                                  SheetLayout::PlantationStratified,
                                  {{"Tree", "Stems", "D1", "H1"}, {"1", "2", "25", "310"}},
                                  "!The headings of sheet S do not name the column Stratum."},
                      HeadingCase{"SimpleSamplingLeavesTheStratumOut",
                                  SheetLayout::PlantationSimple,
                                  {{"Strate", "Arbre", "Tiges", "D1", "H1"}, {"2", "1", "1", "25", "310"}},
                                  "Arbre\tTiges\tD1\tH1\n1\t1\t25\t310\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetDataTextTest, UnusedColumnsAreNamedInOneNote)
{
    const QString path =
        writingSheetFile(scratchDirectory(), QStringLiteral("extra"), QStringLiteral("ods"), QStringLiteral("S"),
                         {{"Observer", "Plot", "Species", "Tree", "Diameter code", "Diameter", "Height", "Date"},
                          {"Ann", "1", "SAB", "1", "DBH", "12", "9", "2024-06-01"}});
    const SheetDataText converted =
        ConvertingSheetToDataText(Workbook(path), QStringLiteral("S"), SheetLayout::Bushland);
    EXPECT_EQ(converted.text, QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n"
                                             "1\tSAB\t1\tDBH\t12\t9\n"));
    EXPECT_EQ(unusedColumnsNote(converted.unusedColumns), QStringLiteral("columns not used: Observer, Date"));
    useFrench();
    EXPECT_EQ(unusedColumnsNote(converted.unusedColumns), QStringLiteral("colonnes non utilisées : Observer, Date"));
    EXPECT_EQ(unusedColumnsNote({}), QString());
}

TEST_F(SheetDataTextTest, SemicolonCsvWithDecimalCommas)
{
    // Written as raw bytes because csvOf joins with commas and adds no quotes. With the semicolon
    // as separator, 12,4 is one cell even unquoted, and the row of bare semicolons must leave no
    // line.
    const QString path = writingFile(QDir(scratchDirectory()).filePath(QStringLiteral("relevé.csv")),
                                     QByteArrayLiteral("Parcelle;Espèce;Arbre;Type de diamètre;Diamètre;Hauteur\r\n"
                                                       "1;SAB;1;DBH;12,4;8,5\r\n"
                                                       ";;;;;\r\n"
                                                       "1;SAB;2;DBH;\"13,25\";9\r\n"));
    const Workbook workbook(path);
    // The sheet name is asked of the workbook, since the test gives none to a CSV file.
    const SheetDataText converted =
        ConvertingSheetToDataText(workbook, workbook.sheetNames().constFirst(), SheetLayout::Bushland);
    EXPECT_EQ(converted.text, QStringLiteral("Parcelle\tEspèce\tArbre\tType de diamètre\tDiamètre\tHauteur\n"
                                             "1\tSAB\t1\tDBH\t12.4\t8.5\n"
                                             "1\tSAB\t2\tDBH\t13.25\t9\n"));
}

TEST(NormalisedHeadingTest, IgnoresCaseAccentsSeparatorsAndUnits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Diameter (cm)", "diameter"},
        {"diameter_code", "diametercode"},
        {"Type de diamètre", "typedediametre"},
        {"DBH-DRC-D15", "dbhdrcd15"},
        {"Haut. [m]", "haut"},
        {"Code de l'espèce", "codedelespece"},
        {"  ESPÈCE ", "espece"},
        {"Nb tiges", "nbtiges"},
    };
    for (const auto& [heading, expected] : cases)
        EXPECT_EQ(normalisedHeading(QString::fromUtf8(heading)), QString::fromUtf8(expected)) << heading;
}

} // namespace
} // namespace lignovar::testing
