// Heading rows as real tallies write them, over the example inventory: each
// gives the report of the same trees typed as a plain text inventory, with
// the units its headings name.

#include "bushland/BushlandComputation.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "sheets/SheetDataText.h"
#include "tests/sheets/SheetTestSupport.h"

namespace lignovar::testing {
namespace {

QString bushlandReport(const QString& dataText, Units diameterUnits, Units heightUnits)
{
    BushlandRequest request;
    request.location = QStringLiteral("Lot 14");
    request.landArea = 12.5;
    request.plotArea = 0.01;
    request.dataText = dataText;
    request.diameterUnits = diameterUnits;
    request.heightUnits = heightUnits;
    DataStrctUnCultived uncultData;
    const BushlandResult result = ComputingBushlandReport(uncultData, request);
    EXPECT_EQ(result.result, TreatCase::Completed) << dataText.toStdString();
    return result.report;
}

// The data lines of the example inventory (plot, species, tree, diameter
// code, diameter, height), those of one diameter code only when code is
// given, with the diameters and heights in the units given (the example
// has centimetres and metres).
std::vector<QStringList> exampleLines(const char* code, Units diameterUnits, Units heightUnits)
{
    std::vector<QStringList> lines = textRows(exampleText("bushland-inventory.txt"));
    lines.erase(lines.begin());
    if (code)
        std::erase_if(lines, [&](const QStringList& line) { return line[3] != QLatin1String(code); });
    for (QStringList& line : lines) {
        if (diameterUnits == Units::mm)
            line[4] = Numbers::roundTrip(QLocale::c().toDouble(line[4]) * 10);
        if (heightUnits == Units::cm)
            line[5] = Numbers::roundTrip(QLocale::c().toDouble(line[5]) * 100);
    }
    return lines;
}

QString plainText(const std::vector<QStringList>& lines)
{
    QString text = QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n");
    for (const QStringList& line : lines)
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

enum class FileForm { CommaCsv, SemicolonCsv, Xlsx };

struct RealHeadings {
    const char* name;
    std::vector<const char*> headings;
    // The field of the plain line under each heading (0 plot ... 5 height),
    // -1 for a column the reading leaves out (it holds "X1").
    std::vector<int> fields;
    FileForm form;
    const char* onlyCode; // the trees kept when the sheet has no code column
    Units diameterUnits;
    Units heightUnits;
};
void PrintTo(const RealHeadings& c, std::ostream* os) { *os << c.name; }

QString writingInventory(const QString& folder, const RealHeadings& real, const std::vector<QStringList>& lines)
{
    std::vector<QStringList> rows;
    QStringList headings;
    for (const char* heading : real.headings)
        headings.append(QString::fromUtf8(heading));
    rows.push_back(headings);
    for (const QStringList& line : lines) {
        QStringList row;
        for (const int field : real.fields)
            row.append(field < 0 ? QStringLiteral("X1") : line[field]);
        rows.push_back(row);
    }
    switch (real.form) {
    case FileForm::CommaCsv:
        return writingSheetFile(folder, QStringLiteral("tally"), QStringLiteral("csv"), QStringLiteral("S"), rows);
    case FileForm::SemicolonCsv: {
        QByteArray csv;
        for (const QStringList& row : rows)
            csv += row.join(QLatin1Char(';')).toUtf8() + "\r\n";
        return writingFile(QDir(folder).filePath(QStringLiteral("tally.csv")), csv);
    }
    case FileForm::Xlsx:
        return writingSheetFile(folder, QStringLiteral("tally"), QStringLiteral("xlsx"), QStringLiteral("S"), rows);
    }
    return QString();
}

class RealHeadingsTest : public LignovarTest, public ::testing::WithParamInterface<RealHeadings> {
protected:
    void SetUp() override
    {
        LignovarTest::SetUp();
        BiomassUtilities::Filling_SppDic();
    }
};

TEST_P(RealHeadingsTest, GiveTheReportOfThePlainTextInventory)
{
    const RealHeadings& real = GetParam();
    const std::vector<QStringList> lines = exampleLines(real.onlyCode, real.diameterUnits, real.heightUnits);
    const QString expected = bushlandReport(plainText(lines), real.diameterUnits, real.heightUnits);
    ASSERT_FALSE(expected.isEmpty());
    const Workbook workbook(writingInventory(scratchDirectory(), real, lines));
    const SheetDataText converted =
        ConvertingSheetToDataText(workbook, workbook.sheetNames().constFirst(), SheetLayout::Bushland);
    EXPECT_EQ(converted.diameterUnit.value_or(HeadingUnit{Units::cm, {}}).unit, real.diameterUnits);
    EXPECT_EQ(converted.heightUnit.value_or(HeadingUnit{Units::m, {}}).unit, real.heightUnits);
    EXPECT_EQ(bushlandReport(converted.text, real.diameterUnits, real.heightUnits), expected);
}

const std::vector<int> InOrder{0, 1, 2, 3, 4, 5};
const std::vector<int> NoCode{0, 1, 2, 4, 5};

INSTANTIATE_TEST_SUITE_P(
    Tallies, RealHeadingsTest,
    ::testing::Values(
        RealHeadings{"PlainLowerCase",
                     {"plot", "species", "tree", "code", "dbh_cm", "height_m"},
                     InOrder,
                     FileForm::CommaCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"PlainCapitalised",
                     {"Plot", "Species", "Tree", "Code", "DBH", "Height"},
                     InOrder,
                     FileForm::CommaCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"PlainFrench",
                     {"placette", "essence", "arbre", "code", "dhp", "hauteur"},
                     InOrder,
                     FileForm::CommaCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"PlainLowerCaseSemicolons",
                     {"plot", "species", "tree", "code", "dbh_cm", "height_m"},
                     InOrder,
                     FileForm::SemicolonCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"PlainCapitalisedSemicolons",
                     {"Plot", "Species", "Tree", "Code", "DBH", "Height"},
                     InOrder,
                     FileForm::SemicolonCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"PlainFrenchSemicolons",
                     {"placette", "essence", "arbre", "code", "dhp", "hauteur"},
                     InOrder,
                     FileForm::SemicolonCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"RDottedUnits",
                     {"plot", "species", "tree", "code", "dbh.cm", "height.m"},
                     InOrder,
                     FileForm::Xlsx,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"RDottedMillimetres",
                     {"plot", "species", "tree", "code", "dbh.mm", "height.m"},
                     InOrder,
                     FileForm::CommaCsv,
                     nullptr,
                     Units::mm,
                     Units::m},
        RealHeadings{"QuebecGluedUnits",
                     {"NoPlacette", "Essence", "NoArbre", "Code", "DHPcm", "Hauteur_m"},
                     InOrder,
                     FileForm::Xlsx,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"QuebecMillimetresWithoutCodeColumn",
                     {"NoPlacette", "Essence", "No_arbre", "dhp_mm", "Hauteur (cm)"},
                     NoCode,
                     FileForm::SemicolonCsv,
                     "DBH",
                     Units::mm,
                     Units::cm},
        RealHeadings{"FrenchUnitsInParentheses",
                     {"Placette", "Essence", "Arbre", "Code", "Diamètre (mm)", "Hauteur (cm)"},
                     InOrder,
                     FileForm::Xlsx,
                     nullptr,
                     Units::mm,
                     Units::cm},
        RealHeadings{"UsStandNotUsed",
                     {"STAND", "PLOT", "TREE", "SPP", "DBH", "HT"},
                     {-1, 0, 2, 1, 4, 5},
                     FileForm::CommaCsv,
                     "DBH",
                     Units::cm,
                     Units::m},
        RealHeadings{
            "UsShortNames", {"PLOT", "SP", "TREE", "DBH", "THT"}, NoCode, FileForm::Xlsx, "DBH", Units::cm, Units::m},
        RealHeadings{"RootCollarInTheHeading",
                     {"plot", "species", "tree", "DRC", "height"},
                     NoCode,
                     FileForm::CommaCsv,
                     "DRC",
                     Units::cm,
                     Units::m},
        RealHeadings{"HeightBeforeDiameter",
                     {"Plot", "Species", "Tree", "Code", "Height", "Diameter"},
                     {0, 1, 2, 3, 5, 4},
                     FileForm::CommaCsv,
                     nullptr,
                     Units::cm,
                     Units::m},
        RealHeadings{"PartlyKnownHeadingsInTheOrderOfTheText",
                     {"Site", "Sorte", "No", "Type", "DBH", "H"},
                     InOrder,
                     FileForm::CommaCsv,
                     nullptr,
                     Units::cm,
                     Units::m}),
    [](const auto& info) { return std::string(info.param.name); });

SheetDataText converting(const QString& folder, const std::vector<QStringList>& rows, const SheetReading& reading = {})
{
    const QString path =
        writingSheetFile(folder, QStringLiteral("case"), QStringLiteral("xlsx"), QStringLiteral("S"), rows);
    return ConvertingSheetToDataText(Workbook(path), QStringLiteral("S"), SheetLayout::Bushland, reading);
}

QString refusal(const QString& folder, const std::vector<QStringList>& rows)
{
    try {
        converting(folder, rows);
    } catch (const SheetError& error) {
        return error.message();
    }
    return QStringLiteral("<read>");
}

class HeadingNotesTest : public LignovarTest {};

TEST_F(HeadingNotesTest, HeadingsThatDoNotNameEveryColumnAreReadInOrderWithOneNote)
{
    const std::vector<QStringList> rows{{"Site", "Sp", "N"}, {"1", "SAB", "1", "DBH", "12", "9"}};
    SheetDataText converted = converting(scratchDirectory(), rows);
    EXPECT_EQ(converted.text, QStringLiteral("Site\tSp\tN\n1\tSAB\t1\tDBH\t12\t9\n"));
    EXPECT_EQ(converted.notes,
              QStringList{QStringLiteral("The headings of sheet S do not name every column: its columns are read in "
                                         "the order plot, species code, tree, diameter code, diameter, height.")});
    useFrench();
    converted = converting(scratchDirectory(), rows);
    EXPECT_EQ(converted.notes, QStringList{QStringLiteral(
                                   "Les titres de la feuille S ne nomment pas toutes les colonnes : ses colonnes sont "
                                   "lues dans l'ordre parcelle, code de l'espèce, arbre, code du diamètre, diamètre, "
                                   "hauteur.")});
}

TEST_F(HeadingNotesTest, HeadingNamedTwiceOverColumnsTheOrderCannotSettleIsRefused)
{
    EXPECT_EQ(refusal(scratchDirectory(),
                      {{"Plot", "Species", "Tree", "Code", "Height", "Height"}, {"1", "SAB", "1", "DBH", "12", "9"}}),
              QStringLiteral("The headings of sheet S name the column Height twice: Height and Height."));
}

TEST_F(HeadingNotesTest, DiameterHeadingGivesTheCodeOfEveryTree)
{
    const std::vector<QStringList> rows{
        {"Plot", "Species", "Tree", "DHP (cm)", "Height"}, {"1", "SAB", "1", "12", "9"}, {"1", "SAB", "2", "14", "10"}};
    SheetDataText converted = converting(scratchDirectory(), rows);
    EXPECT_EQ(converted.text, QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDHP (cm)\tHeight\n"
                                             "1\tSAB\t1\tDBH\t12\t9\n1\tSAB\t2\tDBH\t14\t10\n"));
    EXPECT_EQ(converted.notes, QStringList{QStringLiteral("diameter code DBH for every tree, as the heading DHP (cm) "
                                                          "says")});
    useFrench();
    converted = converting(scratchDirectory(), rows);
    EXPECT_EQ(converted.notes,
              QStringList{QStringLiteral("code du diamètre DBH pour chaque arbre, comme le dit le titre DHP (cm)")});
}

TEST_F(HeadingNotesTest, DiameterCodeGivenForASheetWithoutCodes)
{
    const std::vector<QStringList> rows{{"Plot", "Species", "Tree", "Diameter", "Height"},
                                        {"1", "SAB", "1", "12", "9"}};
    const QString english = QStringLiteral(
        "The headings of sheet S do not name the column Diameter code (DBH, DRC or D15), and the diameter heading "
        "Diameter does not say which diameter it is: add that column, or write DBH, DRC or D15 in the diameter "
        "heading.");
    EXPECT_EQ(refusal(scratchDirectory(), rows), english);
    const SheetDataText converted = converting(scratchDirectory(), rows, SheetReading{QStringLiteral("D15")});
    EXPECT_EQ(converted.text,
              QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n1\tSAB\t1\tD15\t12\t9\n"));
    EXPECT_EQ(converted.notes, QStringList());
    useFrench();
    EXPECT_EQ(refusal(scratchDirectory(), rows),
              QStringLiteral("Les titres de la feuille S ne nomment pas la colonne Code du diamètre (DBH, DRC ou "
                             "D15), et le titre du diamètre Diameter ne dit pas de quel diamètre il s'agit : ajoutez "
                             "cette colonne, ou écrivez DBH, DRC ou D15 dans le titre du diamètre."));
}

struct RefusedUnit {
    const char* heading;
    bool diameter;
    const char* english;
    const char* french;
};

TEST_F(HeadingNotesTest, UnitsTheProgramDoesNotReadAreRefusedByName)
{
    const RefusedUnit cases[] = {
        {"dbh_in", true,
         "The heading dbh_in gives the diameters in in, a unit this program does not read: diameters are read in mm "
         "or cm.",
         "Le titre dbh_in donne les diamètres en in, une unité que ce programme ne lit pas : les diamètres se lisent "
         "en mm ou en cm."},
        {"Diamètre (dm)", true,
         "The heading Diamètre (dm) gives the diameters in dm, a unit this program does not read: diameters are read "
         "in mm or cm.",
         "Le titre Diamètre (dm) donne les diamètres en dm, une unité que ce programme ne lit pas : les diamètres se "
         "lisent en mm ou en cm."},
        {"DBH m", true,
         "The heading DBH m gives the diameters in m, a unit this program does not read: diameters are read in mm or "
         "cm.",
         "Le titre DBH m donne les diamètres en m, une unité que ce programme ne lit pas : les diamètres se lisent en "
         "mm ou en cm."},
        {"HT_ft", false,
         "The heading HT_ft gives the heights in ft, a unit this program does not read: heights are read in cm or m.",
         "Le titre HT_ft donne les hauteurs en ft, une unité que ce programme ne lit pas : les hauteurs se lisent en "
         "cm ou en m."},
        {"Height (feet)", false,
         "The heading Height (feet) gives the heights in feet, a unit this program does not read: heights are read "
         "in cm or m.",
         "Le titre Height (feet) donne les hauteurs en feet, une unité que ce programme ne lit pas : les hauteurs se "
         "lisent en cm ou en m."},
    };
    for (const RefusedUnit& refused : cases) {
        SCOPED_TRACE(refused.heading);
        QStringList headings{QStringLiteral("Plot"), QStringLiteral("Species"),  QStringLiteral("Tree"),
                             QStringLiteral("Code"), QStringLiteral("Diameter"), QStringLiteral("Height")};
        headings[refused.diameter ? 4 : 5] = QString::fromUtf8(refused.heading);
        const std::vector<QStringList> rows{headings, {"1", "SAB", "1", "DBH", "12", "9"}};
        BiomassUtilities::Lng = QStringLiteral("English");
        EXPECT_EQ(refusal(scratchDirectory(), rows), QString::fromUtf8(refused.english));
        useFrench();
        EXPECT_EQ(refusal(scratchDirectory(), rows), QString::fromUtf8(refused.french));
    }
}

TEST_F(HeadingNotesTest, PlotLabelsAreNumberedInOrderOfFirstAppearance)
{
    std::vector<QStringList> rows{{"Plot", "Species", "Tree", "Code", "DBH", "Height"}};
    const QStringList labels{QStringLiteral("TEM23APC5003"), QStringLiteral("P-12"), QStringLiteral("A"),
                             QStringLiteral("7"), QStringLiteral("B")};
    for (const QString& label : labels)
        for (const char* tree : {"1", "2"})
            rows.push_back({label, QStringLiteral("SAB"), QString::fromLatin1(tree), QStringLiteral("DBH"),
                            QStringLiteral("12"), QStringLiteral("9")});
    SheetDataText converted = converting(scratchDirectory(), rows);
    QString expected = QStringLiteral("Plot\tSpecies\tTree\tCode\tDBH\tHeight\n");
    for (int plot = 1; plot <= 5; ++plot)
        for (int tree = 1; tree <= 2; ++tree)
            expected += QStringLiteral("%1\tSAB\t%2\tDBH\t12\t9\n").arg(plot).arg(tree);
    EXPECT_EQ(converted.text, expected);
    EXPECT_EQ(converted.plotLabels, labels);
    EXPECT_EQ(converted.notes, QStringList{QStringLiteral("plots numbered in order of first appearance: "
                                                          "TEM23APC5003 = 1, P-12 = 2, A = 3, …, and 2 more")});
    useFrench();
    converted = converting(scratchDirectory(), rows);
    EXPECT_EQ(converted.notes,
              QStringList{QStringLiteral("parcelles numérotées dans l'ordre de leur première apparition : "
                                         "TEM23APC5003 = 1, P-12 = 2, A = 3, …, et 2 autres")});
}

TEST_F(HeadingNotesTest, WholeNumberPlotsKeepTheirNumbers)
{
    const SheetDataText converted =
        converting(scratchDirectory(), {{"Plot", "Species", "Tree", "Code", "DBH", "Height"},
                                        {"12", "SAB", "1", "DBH", "12", "9"},
                                        {"3", "SAB", "1", "DBH", "12", "9"}});
    EXPECT_EQ(converted.text, QStringLiteral("Plot\tSpecies\tTree\tCode\tDBH\tHeight\n12\tSAB\t1\tDBH\t12\t9\n"
                                             "3\tSAB\t1\tDBH\t12\t9\n"));
    EXPECT_EQ(converted.plotLabels, QStringList());
    EXPECT_EQ(converted.notes, QStringList());
}

TEST_F(HeadingNotesTest, LargeWholeNumbersFromCellsAreWrittenAsDigits)
{
    // Numeric cells, with and without headings.
    for (const bool headed : {true, false}) {
        SCOPED_TRACE(headed);
        std::vector<QStringList> rows;
        if (headed)
            rows.push_back({"Plot", "Species", "Tree", "Code", "DBH", "Height"});
        rows.push_back({"100000", "SAB", "2500000", "DBH", "120000", "9"});
        rows.push_back({"100001", "SAB", "1", "DBH", "12.5", "9"});
        const QString text = converting(scratchDirectory(), rows).text;
        EXPECT_TRUE(
            text.endsWith(QStringLiteral("100000\tSAB\t2500000\tDBH\t120000\t9\n100001\tSAB\t1\tDBH\t12.5\t9\n")))
            << text.toStdString();
    }
}

TEST_F(HeadingNotesTest, SheetsHoldingDataBehindACoverPage)
{
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("cover.xlsx"));
    writingFile(path, WritingWorkbookBytes(
                          SheetFileFormat::Xlsx,
                          {tableOf(QStringLiteral("Cover"), {{"Inventory of lot 14"}, {"Made by Ann"}}),
                           tableOf(QStringLiteral("Notes"), {{"Plot", "Species"}}),
                           tableOf(QStringLiteral("Trees"), {{"Plot", "Species", "Tree", "Code", "DBH", "Height"},
                                                             {"1", "SAB", "1", "DBH", "12", "9"}})}));
    const Workbook workbook(path);
    EXPECT_FALSE(sheetHoldsData(workbook, QStringLiteral("Cover"), SheetLayout::Bushland));
    EXPECT_TRUE(sheetHoldsData(workbook, QStringLiteral("Trees"), SheetLayout::Bushland));
    // A sheet refused in a cell after its first data lines holds data.
    const Workbook handmade(sourcePath(QStringLiteral("tests/sheets/data/handmade.xlsx")));
    EXPECT_TRUE(sheetHoldsData(handmade, QStringLiteral("Erreurs"), SheetLayout::Bushland));
    EXPECT_FALSE(sheetHoldsData(handmade, QStringLiteral("Vide"), SheetLayout::Bushland));
    EXPECT_FALSE(holdsDataLine(QStringLiteral("Plot\tSpecies\n\n")));
    EXPECT_TRUE(holdsDataLine(QStringLiteral("Plot\tSpecies\n-1\tSAB\n")));
    EXPECT_EQ(SheetsHoldingData(workbook, QStringLiteral("Cover"), SheetLayout::Bushland),
              QStringList{QStringLiteral("Trees")});
    EXPECT_EQ(SheetsHoldingData(workbook, QStringLiteral("Trees"), SheetLayout::Bushland), QStringList());
}

} // namespace
} // namespace lignovar::testing
