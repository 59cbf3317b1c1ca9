// The stand table of an inventory of 1 million trees (10 000 plots of 100)
// of 30 species, diameters 0.5 to 40 cm in classes of 2 cm, one stem in
// seven measured at the root collar, against the Compute that precedes it.
// Each iteration times, in CPU time of the process, the Compute from the
// text to the report and then the table: compute_cpu_ms, table_cpu_ms, and
// table_over_compute their ratio. The goal: the table adds under 50 ms.

#include "bushland/BushlandComputation.h"
#include "bushland/StandTable.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <ctime>

using namespace lignovar;

namespace {

constexpr int plots = 10000;
constexpr int treesPerPlot = 100;
constexpr int speciesCount = 30;

// The first 30 codes of the species table, each with a custom equation of
// diameter and height that takes any diameter code.
QStringList speciesCodes()
{
    if (!BiomassUtilities::sppDic)
        BiomassUtilities::Filling_SppDic();
    QStringList codes;
    for (const auto& [code, names] : *BiomassUtilities::sppDic) {
        if (codes.size() == speciesCount)
            break;
        codes.append(code);
        BiomassUtilities::SavingCustomEquation(code, 16, {0.02},
                                               BiomassUtilities::NouedUnits(Units::cm, Units::m, Units::kg));
    }
    return codes;
}

QString inventory(const QStringList& codes)
{
    QString text = QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n");
    text.reserve(static_cast<qsizetype>(plots) * treesPerPlot * 26);
    unsigned state = 2024;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int plot = 1; plot <= plots; ++plot) {
        for (int tree = 1; tree <= treesPerPlot; ++tree) {
            const unsigned tenths = 5 + next() % 396; // 0.5 to 40.0 cm
            text += QString::number(plot) + QLatin1Char('\t') + codes[(plot * 7 + tree) % codes.size()]
                    + QLatin1Char('\t') + QString::number(tree) + QLatin1Char('\t')
                    + (tree % 7 == 0 ? QLatin1String("DRC") : QLatin1String("DBH")) + QLatin1Char('\t')
                    + QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10)
                    + QStringLiteral("\t5.5\n");
        }
    }
    return text;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_StandTableAfterCompute(benchmark::State& state)
{
    static lignovar::testing::QuietPlatform& platform = lignovar::testing::installQuietPlatform();
    (void)platform;
    static const QString text = inventory(speciesCodes());
    BushlandRequest request;
    request.plotArea = 0.01;
    request.landArea = plots * 0.05;
    request.dataText = text;
    double computeSeconds = 0;
    double tableSeconds = 0;
    for (auto _ : state) {
        DataStrctUnCultived uncultData;
        const double start = cpuSeconds();
        const BushlandResult result = ComputingBushlandReport(uncultData, request);
        const double computed = cpuSeconds();
        if (result.result != TreatCase::Completed) {
            state.SkipWithError("the Compute stopped");
            break;
        }
        const StandTable table = Computing_StandTable(*uncultData.TreeBiomass, uncultData.DiameterUnits(),
                                                      request.plotArea, result.plan.N, DefaultStandClassWidth);
        const double tabled = cpuSeconds();
        benchmark::DoNotOptimize(table.total.biomass);
        if (table.species.size() != speciesCount || table.total.biomass != result.estimates.mean / 1000)
            state.SkipWithError("the table is not that of the inventory");
        computeSeconds += computed - start;
        tableSeconds += tabled - computed;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["compute_cpu_ms"] = computeSeconds / iterations * 1000;
    state.counters["table_cpu_ms"] = tableSeconds / iterations * 1000;
    state.counters["table_over_compute"] = tableSeconds / computeSeconds;
}

} // namespace

BENCHMARK(BM_StandTableAfterCompute)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
