// Plantation Compute from the tree-data text to the report: simple random
// sampling and stratified sampling in 10 strata, 4 stems per plant. Run with
// 20 000 and 200 000 plants: the time ratio shows the growth (10 for linear
// growth); peak_MB is the process's peak resident memory so far.

#include "plantation/PlantationComputation.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace lignovar;

namespace {

constexpr int strata = 10;

// Plants with 4 measured stems of 6, all within the plausibility limits.
QString treeData(int plants, bool stratified)
{
    QString text = stratified ? QStringLiteral("Stratum\tTree\tStems\tD1\tH1\tD2\tH2\tD3\tH3\tD4\tH4\n")
                              : QStringLiteral("Tree\tStems\tD1\tH1\tD2\tH2\tD3\tH3\tD4\tH4\n");
    text.reserve(plants * 48);
    for (int i = 1; i <= plants; ++i) {
        if (stratified)
            text += QString::number(i % strata + 1) + QLatin1Char('\t');
        text += QString::number(i) + QStringLiteral("\t6");
        for (int stem = 0; stem < 4; ++stem) {
            const int diameter = 10 + (i * 7 + stem * 13) % 30;
            const int height = 200 + (i * 11 + stem * 17) % 400;
            text += QLatin1Char('\t') + QString::number(diameter) + QStringLiteral(".5\t") + QString::number(height);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // ru_maxrss is in kilobytes
}

void computing(benchmark::State& state, bool stratified)
{
    static lignovar::testing::QuietPlatform& platform = lignovar::testing::installQuietPlatform();
    (void)platform;
    const int plants = static_cast<int>(state.range(0));
    PlantationComputeInput input;
    input.IsSimpleRS = !stratified;
    input.CloneSelected = 12;
    input.Location = QStringLiteral("bench");
    input.Area = 40;
    input.TreeData = treeData(plants, stratified);
    input.TotalNbTrees = plants * 10;
    for (int stratum = 1; stratum <= strata; ++stratum)
        input.Strata.push_back({QString::number(plants), 2.5});
    for (auto _ : state) {
        DataStrctPlantation plantData;
        const PlantationComputeResult result = ProcessingBiomass(plantData, input);
        if (result.Result != ResultCase::Completed)
            state.SkipWithError("the Compute stopped");
        benchmark::DoNotOptimize(result.ScreenText.data());
    }
    state.SetComplexityN(plants);
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_SimpleCompute(benchmark::State& state) { computing(state, false); }
void BM_StratifiedCompute(benchmark::State& state) { computing(state, true); }

} // namespace

BENCHMARK(BM_SimpleCompute)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_StratifiedCompute)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
