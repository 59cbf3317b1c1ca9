// Missing heights estimated on a million trees: 10 000 plots of 100 trees,
// the species of SpeciesMix, heights on a height-diameter curve with noise.
// Each iteration computes the full inventory (every height measured, as
// today), then the same inventory with 90 % of the heights written NA and
// --missing-heights estimate, and times the estimate alone on the loaded
// table. Counters, in CPU time of the process:
//   full_ms       the Compute of the full inventory
//   estimate_ms   the Compute with 90 % of the heights estimated
//   extra_ms      estimate_ms - full_ms: what the estimates add (goal < 1000)
//   fit_fill_ms   EstimatingMissingHeights alone: every fit and every fill
//   extra_peak_MB peak resident memory after the second Compute less the
//                 peak after the first: what the estimates add (goal < 100)

#include "bench/SpeciesMix.h"
#include "bushland/BushlandComputation.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <cmath>

using namespace lignovar;

namespace {

constexpr int plots = 10000;
constexpr int treesPerPlot = 100;

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The inventory, heights on a curve with noise; all but every tenth
// written NA when missing is true.
QString inventory(bool missing)
{
    return bench::generatingInventory(plots, treesPerPlot, [missing](int tree, unsigned tenths, bench::Draws& draws) {
        const double D = tenths / 10.0;
        const double noise = (static_cast<int>(draws.next() % 201) - 100) / 100.0;
        const double H = 1.3 + D * D / ((1.5 + 0.2 * D) * (1.5 + 0.2 * D)) + noise;
        return missing && tree % 10 != 0 ? QStringLiteral("NA") : QString::number(std::max(0.5, H), 'f', 1);
    });
}

BushlandRequest request(const QString& text, MissingHeights missing)
{
    BushlandRequest r;
    r.location = QStringLiteral("bench");
    r.plotArea = 0.01;
    r.landArea = plots * 0.05;
    r.dataText = text;
    r.missingHeights = missing;
    return r;
}

void BM_MissingHeights(benchmark::State& state)
{
    static lignovar::testing::QuietPlatform& platform = lignovar::testing::installQuietPlatform();
    (void)platform;
    if (!BiomassUtilities::sppDic)
        BiomassUtilities::Filling_SppDic();
    const BushlandRequest full = request(inventory(false), MissingHeights::Stop);
    const BushlandRequest missing = request(inventory(true), MissingHeights::Estimate);
    double fullMs = 0, estimateMs = 0, fitFillMs = 0, extraPeak = 0;
    for (auto _ : state) {
        {
            DataStrctUnCultived uncultData;
            const double start = cpuMilliseconds();
            const BushlandResult result = ComputingBushlandReport(uncultData, full);
            fullMs += cpuMilliseconds() - start;
            if (result.result != TreatCase::Completed)
                state.SkipWithError("the full Compute stopped");
        }
        malloc_trim(0);
        const double peakAfterFull = bench::peakMegabytes();
        {
            DataStrctUnCultived uncultData;
            const double start = cpuMilliseconds();
            const BushlandResult result = ComputingBushlandReport(uncultData, missing);
            estimateMs += cpuMilliseconds() - start;
            if (result.result != TreatCase::Completed || !result.heights)
                state.SkipWithError("the Compute with missing heights stopped");
        }
        malloc_trim(0);
        extraPeak += bench::peakMegabytes() - peakAfterFull;
        {
            DataStrctUnCultived uncultData;
            uncultData.setMissingHeightsRead(MissingHeights::Estimate);
            getUncultTreeData_from_DiamHeightRichTextBox(uncultData, missing.dataText, Units::cm, Units::m);
            const double start = cpuMilliseconds();
            if (EstimatingMissingHeights(uncultData) != TreatCase::Completed)
                state.SkipWithError("the estimate stopped");
            fitFillMs += cpuMilliseconds() - start;
        }
        malloc_trim(0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["full_ms"] = fullMs / n;
    state.counters["estimate_ms"] = estimateMs / n;
    state.counters["extra_ms"] = (estimateMs - fullMs) / n;
    state.counters["fit_fill_ms"] = fitFillMs / n;
    state.counters["extra_peak_MB"] = extraPeak / n;
    state.SetItemsProcessed(state.iterations() * plots * treesPerPlot);
}

} // namespace

BENCHMARK(BM_MissingHeights)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
