// The per-tree and per-plot detail of a bushland Compute and its CSV text.

#include "tests/bushland/BushlandTestSupport.h"

#include "bushland/DetailExport.h"

#include <QDir>
#include <QFile>

namespace lignovar::testing {
namespace {

// The tests pick fields by position in this list, counted from 0: 1 is the record kind, 11 to 15
// the equation columns, 16 the biomass, 17 the out-of-range answer and 18 the value per hectare.
// Inserting a column shifts those numbers.
const QString header = QStringLiteral(
    "location,record,plot,species,tree,diameter_code,diameter,diameter_unit,height,height_unit,height_source,"
    "equation,equation_diameter,equation_diameter_unit,equation_height,equation_height_unit,biomass_kg,"
    "out_of_range_accepted,biomass_kg_per_ha\r\n");

class DetailExportTest : public BushlandTest {
protected:
    // Computes the request on data and gives the detail of the Compute.
    BushlandDetail computing(const BushlandRequest& request)
    {
        // The Compute fills the fixture's data, and the detail is then collected from that same
        // object, so the order of the two calls matters. The location and plot area come from the
        // request again because the collecting call takes them as arguments.
        const BushlandResult result = ComputingBushlandReport(data, request);
        // This is an EXPECT because a fatal ASSERT can't be used in a function that returns a
        // value. The collecting call therefore still runs after a failure.
        EXPECT_EQ(result.result, TreatCase::Completed);
        return CollectingBushlandDetail(data, request.location, request.plotArea);
    }

    // The location stays unset, which keeps the first CSV field free of commas and lets records()
    // cut the text.
    static BushlandRequest request(const QString& text, double plotArea = 0.01)
    {
        BushlandRequest r;
        r.landArea = 1;
        r.plotArea = plotArea;
        r.dataText = text;
        return r;
    }

    // The records of a CSV text that has no quoted field, cut into fields.
    static std::vector<QStringList> records(const QString& csv)
    {
        std::vector<QStringList> rows;
        // Skipping empty parts drops the piece after the final line end. The split into fields
        // keeps empty ones, so a blank height does not move the columns after it.
        for (const QString& line : csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            rows.push_back(line.split(QLatin1Char(',')));
        return rows;
    }

    // Each test gets a new fixture and so starts with fresh data, but the rows of a loop inside
    // one test compute on this same object.
    DataStrctUnCultived data;
};

BushlandRequest exampleInventory()
{
    BushlandRequest r;
    // The comma puts this field in quotes and the accented letter checks the UTF-8 bytes. A test
    // that uses records() has to clear the location first.
    r.location = QStringLiteral("Lot 14, rang Saint-Édouard");
    r.landArea = 12.5;
    r.plotArea = 0.01;
    r.dataText = exampleText("bushland-inventory.txt");
    return r;
}

// The same bytes whatever the language and the regional settings: numbers
// keep the decimal point and the headers stay as they are.
TEST_F(DetailExportTest, ExampleInventoryMatchesItsGoldenFileInEveryLanguageAndLocale)
{
    struct Row {
        const char* name;
        bool french;
        bool decimalComma;
    };
    // The English row comes first because the French settings are not undone between rows.
    for (const Row& row : {Row{"English, decimal point", false, false}, Row{"French, decimal comma", true, true}}) {
        SCOPED_TRACE(row.name);
        if (row.french)
            useFrench();
        if (row.decimalComma)
            useFrenchRegionalSettings();
        expectGolden(BushlandDetailCsv(computing(exampleInventory())).toUtf8(),
                     QStringLiteral("tests/bushland/golden/inventory-details.csv"));
    }
}

// Guards the check a reader makes: summing the trees of a plot and dividing
// by the plot area gives the value the estimates used for that plot.
TEST_F(DetailExportTest, TreeBiomassesSumToThePerPlotValuesOfTheEstimates)
{
    BushlandRequest r = exampleInventory();
    r.location.clear();
    r.plotArea = 0.04;
    const QString csv = BushlandDetailCsv(computing(r));
    // Asked of the data just computed and with the same plot area, so these are the figures to
    // hold the CSV against.
    const std::optional<DataStrctUnCultived::PlotBiomass> used = data.Calculating_TreeBiomassPerPlot(r.plotArea);
    ASSERT_TRUE(used.has_value());

    // Species sums first, then plot sums, in the order of the records, as
    // the estimates add them.
    OrderedMap<int, OrderedMap<QString, double>> sums;
    // Holds the per-hectare value the CSV itself prints for each plot, to compare with both the
    // sum and the estimates.
    OrderedMap<int, double> plotRecords;
    // The header row matches neither kind of record and falls through.
    for (const QStringList& f : records(csv)) {
        if (f[1] == QLatin1String("tree"))
            sums[f[2].toInt()][f[3]] += f[16].toDouble();
        else if (f[1] == QLatin1String("plot"))
            plotRecords[f[2].toInt()] = f[18].toDouble();
    }
    ASSERT_EQ(sums.size(), used->size());
    ASSERT_EQ(plotRecords.size(), used->size());
    for (const auto& [plot, perHectare] : *used) {
        SCOPED_TRACE(plot);
        double plotSum = 0;
        for (const auto& [code, speciesSum] : sums.at(plot))
            plotSum += speciesSum;
        // The comparison is exact, with no tolerance. It holds only if the CSV writes numbers with
        // enough digits to read back as the same double and if the sums are added in the same
        // order.
        EXPECT_EQ(plotSum / r.plotArea, perHectare);
        EXPECT_EQ(plotRecords.at(plot), perHectare);
    }
}

TEST_F(DetailExportTest, LocationAndCodesWithCommasOrQuotesAreQuoted)
{
    // Form 16 with parameter 1 gives 2 x 2 x 3 = 12 kg for the tree below, and 12 / 0.01 ha = 1200
    // kg per hectare in the plot record. The code is typed in lower case but exported in capitals,
    // and each quote inside a quoted field is doubled.
    definingEquation(QStringLiteral("Q\"X"), 16, {1});
    BushlandRequest r = request(QStringLiteral("1 q\"x 1 DBH 2 3\n"));
    r.location = QStringLiteral("Lot \"A\", north");
    EXPECT_EQ(
        BushlandDetailCsv(computing(r)),
        header
            + QStringLiteral("\"Lot \"\"A\"\", north\",tree,1,\"Q\"\"X\",1,DBH,2,cm,3,m,measured,custom form 16,2,cm,"
                             "3,m,12,no,\r\n"
                             "\"Lot \"\"A\"\", north\",plot,1,,,,,,,,,,,,,,,,1200\r\n"));
}

// What the equation columns say for each kind of equation and unit choice.
TEST_F(DetailExportTest, EquationColumnsNameTheEquationAndItsUnits)
{
    struct Row {
        const char* name;
        QString line;
        // Units the line is typed in; the expected text shows the values after conversion to the
        // equation's units.
        Units diameterUnits;
        Units heightUnits;
        bool acceptOutOfRange;
        QString expected; // the tree record from the equation column to equation_height_unit
    };
    // Typed as 100 mm and 500 cm, the second row must show 10 cm and 5 m. The two BOJ rows show
    // that the height unit belongs to the size class: 8 m is given as 800 cm for small stems and
    // stays 8 m for large ones. An equation that ignores height leaves both height columns empty.
    const Row rows[] = {
        {"built-in, data in the equation's units", QStringLiteral("1 SAB 1 DBH 10 5"), Units::cm, Units::m, false,
         QStringLiteral("SAB DBH,10,cm,5,m")},
        {"built-in, millimetres and centimetres converted", QStringLiteral("1 SAB 1 DBH 100 500"), Units::mm, Units::cm,
         false, QStringLiteral("SAB DBH,10,cm,5,m")},
        {"small stems of a two-class species", QStringLiteral("1 BOJ 1 DBH 10 8"), Units::cm, Units::m, false,
         QStringLiteral("BOJ DBH small stems,10,cm,800,cm")},
        {"large stems of a two-class species", QStringLiteral("1 BOJ 1 DBH 13 8"), Units::cm, Units::m, false,
         QStringLiteral("BOJ DBH large stems,13,cm,8,m")},
        {"equation without height", QStringLiteral("1 ERP 1 DBH 4 0"), Units::cm, Units::m, false,
         QStringLiteral("ERP DBH,4,cm,,")},
        {"out-of-range diameter accepted", QStringLiteral("1 SAB 1 DBH 30 5"), Units::cm, Units::m, true,
         QStringLiteral("SAB DBH,30,cm,5,m")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The messages of an earlier row are dropped, and a Yes is queued only for the row whose
        // diameter raises the question.
        platform().messages.clear();
        if (row.acceptOutOfRange)
            platform().answers.push_back(true);
        BushlandRequest r = request(row.line);
        r.diameterUnits = row.diameterUnits;
        r.heightUnits = row.heightUnits;
        const std::vector<QStringList> rows = records(BushlandDetailCsv(computing(r)));
        // One tree gives three rows: the header, the tree and its plot. Row 1 is therefore the
        // tree.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].mid(11, 5).join(QLatin1Char(',')), row.expected);
        EXPECT_EQ(rows[1][17], row.acceptOutOfRange ? QStringLiteral("yes") : QStringLiteral("no"));
    }
}

TEST_F(DetailExportTest, CustomEquationsNameTheirFormAndUseTheirOwnUnits)
{
    struct Row {
        const char* name;
        int form;
        std::vector<double> parameters;
        Units diameter;
        Units height;
        Units biomass;
        QString expected; // from the equation column to out_of_range_accepted
    };
    // In the first row 10 cm and 5 m become 100 mm and 500 cm, so 0.5 x 100 x 100 x 500 =
    // 2,500,000 g, exported as 2500 kg. In the second, 2 x 10^1 = 20 kg, and the typed height of 5
    // is left out.
    const Row rows[] = {
        {"form 16 in mm and cm, biomass in grams",
         16,
         {0.5},
         Units::mm,
         Units::cm,
         Units::gr,
         QStringLiteral("custom form 16,100,mm,500,cm,2500,no")},
        {"diameter-only form has no height",
         8,
         {2, 1},
         Units::cm,
         Units::m,
         Units::kg,
         QStringLiteral("custom form 8,10,cm,,,20,no")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A custom equation overrides the built-in one of SAB.
        definingEquation(QStringLiteral("SAB"), row.form, row.parameters, row.diameter, row.height, row.biomass);
        const std::vector<QStringList> rows = records(BushlandDetailCsv(computing(request("1 SAB 1 DBH 10 5"))));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].mid(11, 7).join(QLatin1Char(',')), row.expected);
    }
}

TEST_F(DetailExportTest, RecordsFollowTheDataOrderThenThePlots)
{
    // Plot 7 is typed first, so both its trees come before plot 3 although the line of plot 3
    // stands between them. Plots follow their first appearance, not their number.
    const BushlandDetail detail = computing(request("7 SAB 2 DBH 10 5\n3 ERP 1 DBH 4 1\n7 ERP 1 DBH 4 1\n"));
    std::vector<QString> keys;
    for (const QStringList& f : records(BushlandDetailCsv(detail)))
        keys.push_back(f[1] + QLatin1Char(' ') + f[2] + QLatin1Char(' ') + f[3] + QLatin1Char(' ') + f[4]);
    // Plot records have no species or tree, hence the two trailing blanks in their keys.
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("record plot species tree"), QStringLiteral("tree 7 SAB 2"),
                                          QStringLiteral("tree 7 ERP 1"), QStringLiteral("tree 3 ERP 1"),
                                          QStringLiteral("plot 7  "), QStringLiteral("plot 3  ")}));
}

TEST_F(DetailExportTest, NothingComputedGivesTheHeaderAlone)
{
    // The fixture's data has had no Compute here, so collecting from it must cope with data that
    // holds no result.
    EXPECT_EQ(BushlandDetailCsv(CollectingBushlandDetail(data, QString(), 0.01)), header);
}

} // namespace
} // namespace lignovar::testing
