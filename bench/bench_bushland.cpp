// Bushland Compute from the inventory text to the report, for 1 000,
// 10 000 and 100 000 plots of 100 trees (100 000 to 10 million lines),
// several species and all three diameter codes, every diameter in range:
// the time ratios between the sizes show the growth (10 for linear growth).
// Every iteration starts on memory not touched yet, like the first Compute
// of a session.
// BM_FileAgainstAwk reads the 1 million-line file and computes the report,
// and in the same iteration times an awk one-liner that only sums form-P
// biomass per plot over the same file: ours_over_awk below 1 means faster.
// Second argument 1: every iteration on fresh memory, as awk's new process
// has (a first Compute); 0: on the memory the previous Compute released (a
// Compute again in the same session).
// peak_MB is the process's peak resident memory so far (run one size alone
// with --benchmark_filter to see its own peak).

#include "bench/SpeciesMix.h"
#include "bushland/BushlandComputation.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <map>

using namespace lignovar;

namespace {

constexpr int treesPerPlot = 100;

using bench::peakMegabytes;

// The inventory, diameters in cm and heights in m, with a heading line.
QString inventory(int plots)
{
    return bench::generatingInventory(
        plots, treesPerPlot, [](int, unsigned, bench::Draws& draws) { return bench::tenths(10 + draws.next() % 240); });
}

const QString& cachedInventory(int plots)
{
    static std::map<int, QString> texts;
    auto found = texts.find(plots);
    if (found == texts.end())
        found = texts.emplace(plots, inventory(plots)).first;
    return found->second;
}

void preparing()
{
    static lignovar::testing::QuietPlatform& platform = lignovar::testing::installQuietPlatform();
    (void)platform;
    if (!BiomassUtilities::sppDic)
        BiomassUtilities::Filling_SppDic();
}

BushlandRequest request(const QString& text, int plots)
{
    BushlandRequest r;
    r.location = QStringLiteral("bench");
    r.plotArea = 0.01;
    r.landArea = plots * 0.05;
    r.dataText = text;
    return r;
}

// The window keeps its data set after a Compute: its release is not timed.
void computing(benchmark::State& state, DataStrctUnCultived& uncultData, const BushlandRequest& input)
{
    const BushlandResult result = ComputingBushlandReport(uncultData, input);
    if (result.result != TreatCase::Completed)
        state.SkipWithError("the Compute stopped");
    benchmark::DoNotOptimize(result.report.data());
}

void BM_BushlandCompute(benchmark::State& state)
{
    preparing();
    const int plots = static_cast<int>(state.range(0));
    const BushlandRequest input = request(cachedInventory(plots), plots);
    for (auto _ : state) {
        DataStrctUnCultived uncultData;
        computing(state, uncultData, input);
        state.PauseTiming();
        uncultData.cleannigDictonaries();
        malloc_trim(0); // the next iteration on fresh memory
        state.ResumeTiming();
    }
    state.SetComplexityN(plots);
    state.SetItemsProcessed(state.iterations() * plots * treesPerPlot);
    state.counters["peak_MB"] = peakMegabytes();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FileAgainstAwk(benchmark::State& state)
{
    preparing();
    const int plots = static_cast<int>(state.range(0));
    const bool freshMemory = state.range(1) != 0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("inventory.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the inventory file");
        file.write(cachedInventory(plots).toUtf8());
    }
    const std::string awk = "awk -F'\\t' 'NR>1{d=$5;h=$6;b[$1]+=d*d*h*0.018308-d*d*h*0.002258}"
                            "END{for(p in b)print p,b[p]}' '"
                            + path.toStdString() + "' > /dev/null";
    double awkSeconds = 0;
    double oursSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(awk.c_str()) != 0)
            state.SkipWithError("awk failed");
        const double awkTime = secondsSince(start);
        DataStrctUnCultived uncultData;
        start = std::chrono::steady_clock::now();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the inventory file");
        computing(state, uncultData, request(QString::fromUtf8(file.readAll()), plots));
        const double oursTime = secondsSince(start);
        state.SetIterationTime(oursTime);
        awkSeconds += awkTime;
        oursSeconds += oursTime;
        uncultData.cleannigDictonaries();
        if (freshMemory)
            malloc_trim(0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["awk_ms"] = awkSeconds / n * 1000;
    state.counters["ours_ms"] = oursSeconds / n * 1000;
    state.counters["ours_over_awk"] = oursSeconds / awkSeconds;
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

BENCHMARK(BM_BushlandCompute)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FileAgainstAwk)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

BENCHMARK_MAIN();
