// The example inventories and plantation samples give the same report bytes
// whether they are typed or come from a workbook or a headed CSV file.

#include "bushland/BushlandComputation.h"
#include "plantation/PlantationComputation.h"
#include "sheets/SheetDataText.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/sheets/SheetTestSupport.h"

namespace lignovar::testing {
namespace {

// Computes one bushland report with the location and both areas held fixed, so two calls can
// differ only through dataText. The data structure is created anew on each call, which keeps one
// run from feeding the next. The outcome is checked with EXPECT because GoogleTest's ASSERT macros
// cannot be used in a function that returns a value; a failed run prints its data text.
QString bushlandReport(const QString& dataText)
{
    BushlandRequest request;
    request.location = QStringLiteral("Lot 14");
    request.landArea = 12.5;
    request.plotArea = 0.01;
    request.dataText = dataText;
    DataStrctUnCultived uncultData;
    const BushlandResult result = ComputingBushlandReport(uncultData, request);
    EXPECT_EQ(result.result, TreatCase::Completed) << dataText.toStdString();
    return result.report;
}

// Both branches hand dataText to the computation unchanged and fix the other inputs, so a typed
// text and a converted sheet meet the same conditions.
PlantationComputeInput plantationInput(bool simple, const QString& dataText)
{
    if (simple) {
        PlantationComputeInput input = simpleExample(5, QStringLiteral("Parcelle nord"));
        input.TreeData = dataText;
        return input;
    }
    return stratifiedInput(12, dataText, {QStringLiteral("1200"), QStringLiteral("2500"), QStringLiteral("800")});
}

// Joins the screen and export texts, so a difference in either one fails the comparison.
QString plantationReport(bool simple, const QString& dataText)
{
    DataStrctPlantation plantData;
    const PlantationComputeResult result = ProcessingBiomass(plantData, plantationInput(simple, dataText));
    EXPECT_EQ(result.Result, ResultCase::Completed) << dataText.toStdString();
    return result.ScreenText + result.ExportText;
}

// One parameter of the suite. The name ends up in the test's name, so it must be unique and made
// of letters, digits or underscores; the layout steers both the conversion of the sheet and the
// choice of computation.
struct ExampleCase {
    const char* name;
    const char* example;
    SheetLayout layout;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of ExampleCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.name; }

class SheetReportsTest : public LignovarTest, public ::testing::WithParamInterface<ExampleCase> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the dictionary is filled before a test body asks for a
        // report.
        LignovarTest::SetUp();
        BiomassUtilities::Filling_SppDic();
    }

    QString report(const QString& dataText) const
    {
        // The layout decides the computation: Bushland goes one way, and both plantation layouts
        // share the other, told apart by the flag.
        const ExampleCase& example = GetParam();
        if (example.layout == SheetLayout::Bushland)
            return bushlandReport(dataText);
        return plantationReport(example.layout == SheetLayout::PlantationSimple, dataText);
    }
};

TEST_P(SheetReportsTest, WorkbooksAndHeadedCsvGiveTheReportOfTheText)
{
    const ExampleCase& example = GetParam();
    const QString text = exampleText(example.example);
    const QString expected = report(text);
    // Two empty reports would compare equal, so the test stops here unless there is something to
    // compare.
    ASSERT_FALSE(expected.isEmpty());
    for (const char* suffix : {"xlsx", "ods", "csv"}) {
        SCOPED_TRACE(suffix);
        // The suffix is part of the file name, so the three files of a case do not overwrite each
        // other.
        const QString path = writingSheetFile(scratchDirectory(), QStringLiteral("inventory"),
                                              QString::fromLatin1(suffix), QStringLiteral("Relevés"), textRows(text));
        const Workbook workbook(path);
        // The sheet name is asked of the workbook rather than repeated, since the CSV file is
        // written without one.
        const SheetDataText converted =
            ConvertingSheetToDataText(workbook, workbook.sheetNames().constFirst(), example.layout);
        // No column may be left over: equal reports alone would not show that a heading went
        // unrecognised.
        EXPECT_EQ(converted.unusedColumns, QStringList());
        EXPECT_EQ(report(converted.text), expected);
    }
}

TEST_P(SheetReportsTest, FrenchHeadingsInAnotherOrderGiveTheSameReport)
{
    const ExampleCase& example = GetParam();
    const QString text = exampleText(example.example);
    const QString expected = report(text);
    std::vector<QStringList> rows = textRows(text);
    // French headings, the first two columns swapped, an observer column
    // put in front.
    QStringList& headings = rows[0];
    // The headings are changed in place through the reference into rows. The single letters D and
    // H are replaced after the words, and none of the French words put in before them holds a
    // capital D or H, so D1 would become Diam_1 and nothing is replaced twice.
    if (example.layout == SheetLayout::Bushland)
        headings = {QStringLiteral("Placette"),         QStringLiteral("Essence"),  QStringLiteral("N° arbre"),
                    QStringLiteral("Type de diamètre"), QStringLiteral("DHP (cm)"), QStringLiteral("Haut. (m)")};
    else
        for (QString& heading : headings)
            heading.replace(QStringLiteral("Stratum"), QStringLiteral("Strate"))
                .replace(QStringLiteral("Tree"), QStringLiteral("Arbre"))
                .replace(QStringLiteral("Stems"), QStringLiteral("Nb tiges"))
                .replace(QLatin1Char('D'), QStringLiteral("Diam_"))
                .replace(QLatin1Char('H'), QStringLiteral("Haut-"));
    // "N° arbre" is no name this reader knows: the heading says "Arbre".
    if (example.layout == SheetLayout::Bushland)
        headings[2] = QStringLiteral("Arbre");
    // The swap has to come before the new column: a row a, b, c becomes b, a, c and then Marie, b,
    // a, c. The heading row is recognised by its address, which is why the loop must run over
    // references.
    for (QStringList& row : rows) {
        row.swapItemsAt(0, 1);
        row.prepend(&row == &rows[0] ? QStringLiteral("Observateur") : QStringLiteral("Marie"));
    }
    const QString path = writingSheetFile(scratchDirectory(), QStringLiteral("releves"), QStringLiteral("xlsx"),
                                          QStringLiteral("Feuil1"), rows);
    const SheetDataText converted = ConvertingSheetToDataText(Workbook(path), QStringLiteral("Feuil1"), example.layout);
    // Exactly the added column is reported as unused, which also shows that the French headings
    // were all matched.
    EXPECT_EQ(converted.unusedColumns, QStringList{QStringLiteral("Observateur")});
    EXPECT_EQ(report(converted.text), expected);
}

// The lambda names each instance after its case, giving names that end in /Bushland instead of /0.
INSTANTIATE_TEST_SUITE_P(Examples, SheetReportsTest,
                         ::testing::Values(ExampleCase{"Bushland", "bushland-inventory.txt", SheetLayout::Bushland},
                                           ExampleCase{"PlantationSimple", "plantation-simple.txt",
                                                       SheetLayout::PlantationSimple},
                                           ExampleCase{"PlantationStratified", "plantation-stratified.txt",
                                                       SheetLayout::PlantationStratified}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
