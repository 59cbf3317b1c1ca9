// Bushland inventories of 100 000 and 1 000 000 trees (plots of 100 trees)
// read from an XLSX workbook into the Compute, against the same inventory
// read from a text file, in the same iteration: workbook_s is opening the
// workbook, turning its sheet into the data text and computing the report;
// text_s reading the text file and computing; workbook_over_text their
// ratio. convert_s is the part of workbook_s spent in GDAL and the
// conversion; gdal_read_s, timed apart, is GDAL alone opening the workbook
// and handing over its rows. The workbook is written once by GDAL before
// the timing.

#include "bench/SpeciesMix.h"
#include "bushland/BushlandComputation.h"
#include "reference/BiomassUtilities.h"
#include "sheets/SheetDataText.h"
#include "sheets/SheetWriting.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>

using namespace lignovar;

namespace {

// Benchmark arguments count plots, so 1 000 plots make 100 000 rows.
constexpr int treesPerPlot = 100;

// Both members hold the same trees, filled in the same pass of one loop, so the two timed paths
// compute from equal data.
struct Inventory {
    QString text;
    SheetTable sheet;
};

// Diameters in cm to a tenth, heights in m to a tenth, every diameter in
// the range of its species' equation.
Inventory inventory(int plots)
{
    Inventory made;
    made.text = QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n");
    made.sheet = {QStringLiteral("Inventory"),
                  {{QStringLiteral("Plot"), SheetColumnType::Integer},
                   {QStringLiteral("Species"), SheetColumnType::Text},
                   {QStringLiteral("Tree"), SheetColumnType::Integer},
                   {QStringLiteral("Diameter code"), SheetColumnType::Text},
                   {QStringLiteral("Diameter (cm)"), SheetColumnType::Real},
                   {QStringLiteral("Height (m)"), SheetColumnType::Real}},
                  {}};
    made.sheet.rows.reserve(static_cast<size_t>(plots) * treesPerPlot);
    // A fixed seed gives the same inventory on every run. The unsigned product wraps modulo a
    // power of two, which leaves the low bits with short cycles, so next() drops the lowest eight.
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int plot = 1; plot <= plots; ++plot) {
        for (int tree = 1; tree <= treesPerPlot; ++tree) {
            // Adding the plot number shifts the species cycle by one from plot to plot, so tree 1
            // is not the same species throughout.
            const bench::SpeciesMix& species = bench::mix[(plot + tree) % std::size(bench::mix)];
            // The limits are in tenths of a centimetre and both can be drawn: limits of 25 and 300
            // would give a span of 276, hence 25 + 0..275, or 2.5 to 30.0 cm.
            const unsigned span = static_cast<unsigned>(species.maximum - species.minimum + 1);
            const unsigned diameter = static_cast<unsigned>(species.minimum) + next() % span;
            // Tenths of a metre, 10 to 249, so 1.0 to 24.9 m. Diameter and height draw from one
            // generator, so swapping these two lines changes the inventory.
            const unsigned height = 10 + next() % 240;
            const QString code = QLatin1String(species.code);
            const QString typeDiam = QLatin1String(species.typeDiam);
            // QString::number keeps six significant digits and drops trailing zeros: 123 tenths
            // become 12.3 and 120 become 12.
            made.text += QString::number(plot) + QLatin1Char('\t') + code + QLatin1Char('\t') + QString::number(tree)
                         + QLatin1Char('\t') + typeDiam + QLatin1Char('\t') + QString::number(diameter / 10.0)
                         + QLatin1Char('\t') + QString::number(height / 10.0) + QLatin1Char('\n');
            made.sheet.rows.push_back({plot, code, tree, typeDiam, diameter / 10.0, height / 10.0});
        }
    }
    return made;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak is a high-water mark of the whole process and never falls, so it also covers building
// the inventory and any benchmark run earlier.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

BushlandRequest request(DataText text, int plots)
{
    BushlandRequest r;
    r.location = QStringLiteral("bench");
    r.plotArea = 0.01;
    // Land area grows with the number of plots, 50 for 1 000 and 500 for 10 000, which keeps the
    // sampled share the same at both sizes.
    r.landArea = plots * 0.05;
    r.dataText = std::move(text);
    return r;
}

bool computing(const BushlandRequest& input)
{
    // New data for every call, so neither path finds results left in it by the other.
    DataStrctUnCultived uncultData;
    const BushlandResult result = ComputingBushlandReport(uncultData, input);
    benchmark::DoNotOptimize(result.report.data());
    return result.result == TreatCase::Completed;
}

void BM_WorkbookAgainstText(benchmark::State& state)
{
    static testing::QuietPlatform& platform = testing::installQuietPlatform();
    (void)platform;
    if (!BiomassUtilities::sppDic)
        BiomassUtilities::Filling_SppDic();
    const int plots = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString textPath = folder.filePath(QStringLiteral("inventory.txt"));
    const QString workbookPath = folder.filePath(QStringLiteral("inventory.xlsx"));
    {
        // The block ends the life of the inventory and closes both files, which flushes them
        // before anything reads them back.
        Inventory made = inventory(plots);
        QFile text(textPath);
        QFile workbook(workbookPath);
        if (!text.open(QIODevice::WriteOnly) || !workbook.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the inventory files");
            return;
        }
        text.write(made.text.toUtf8());
        workbook.write(WritingWorkbookBytes(SheetFileFormat::Xlsx, {made.sheet}));
    }
    // Hands the freed heap back to the system, so the timed parts do not start on pages left over
    // from building the inventory.
    malloc_trim(0);
    double workbookSeconds = 0, convertSeconds = 0, textSeconds = 0, gdalSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // Counting cells is the only work done per row, which keeps the conversion out of this
            // time.
            const Workbook workbook(workbookPath);
            size_t cells = 0;
            workbook.readingRows(workbook.sheetNames().constFirst(), [&cells](const SheetRow& row) {
                cells += row.cells.size();
                return true;
            });
            benchmark::DoNotOptimize(cells);
        }
        gdalSeconds += secondsSince(start);
        malloc_trim(0);

        start = std::chrono::steady_clock::now();
        QString converted;
        {
            // The inner block closes the workbook before the clock is read, so closing it counts
            // in convert_s.
            const Workbook workbook(workbookPath);
            converted =
                ConvertingSheetToDataText(workbook, workbook.sheetNames().constFirst(), SheetLayout::Bushland).text;
        }
        const double convertTime = secondsSince(start);
        const bool workbookDone = computing(request(DataText(converted), plots));
        // Measured from the same start as convertTime, so the Compute's own share is workbook_s
        // minus convert_s.
        const double workbookTime = secondsSince(start);
        converted.clear();
        malloc_trim(0);

        start = std::chrono::steady_clock::now();
        QFile file(textPath);
        const bool read = file.open(QIODevice::ReadOnly);
        // If the file cannot be opened, the Compute is not run and textDone is false, which
        // reports the error below.
        const bool textDone = read && computing(request(DataText::fromFileBytes(file.readAll()), plots));
        const double textTime = secondsSince(start);
        malloc_trim(0);
        if (!workbookDone || !textDone)
            state.SkipWithError("a Compute stopped");
        // The time the library reports is the workbook path alone; the text and GDAL times appear
        // just as counters.
        state.SetIterationTime(workbookTime);
        workbookSeconds += workbookTime;
        convertSeconds += convertTime;
        textSeconds += textTime;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(plots) * treesPerPlot;
    state.counters["workbook_s"] = workbookSeconds / n;
    state.counters["convert_s"] = convertSeconds / n;
    state.counters["gdal_read_s"] = gdalSeconds / n;
    state.counters["text_s"] = textSeconds / n;
    // A ratio of the totals, which needs no division by n: 6 s against 4 s gives 1.5.
    state.counters["workbook_over_text"] = workbookSeconds / textSeconds;
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

// UseManualTime makes the library take the time set in the loop. With one iteration, the averages
// are the figures of that single pass.
BENCHMARK(BM_WorkbookAgainstText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
