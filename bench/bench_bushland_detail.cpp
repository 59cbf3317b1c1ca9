// What the result window adds to a bushland Compute: collecting the
// per-tree detail (the equation of every tree, its diameter and height in
// that equation's units) and writing it as CSV text, against the Compute
// itself, on the example inventory repeated to 10 000 and 100 000 lines.
// collect_over_compute and csv_over_compute are the ratios of the times
// measured in the same iteration (below 1: cheaper than the Compute).

#include "bushland/BushlandComputation.h"
#include "bushland/DetailExport.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <chrono>

using namespace lignovar;

namespace {

// The example inventory (6 plots, 27 trees of 14 species and all three
// diameter codes) repeated with new plot numbers until it holds at least
// `lines` data lines.
QString repeatedExample(int lines)
{
    QFile file(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/bushland-inventory.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList example = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString heading = example.takeFirst();
    QString text = heading + QLatin1Char('\n');
    constexpr int plotsPerCopy = 6;
    for (int copy = 0, written = 0; written < lines; ++copy) {
        for (const QString& line : example) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            const int plot = Numbers::readInt(line.left(tab)).value_or(0) + copy * plotsPerCopy;
            text += QString::number(plot) + line.mid(tab) + QLatin1Char('\n');
            ++written;
        }
    }
    return text;
}

BushlandRequest requestOf(int lines)
{
    BushlandRequest request;
    request.location = QStringLiteral("Lot 14, rang Saint-Édouard");
    request.plotArea = 0.01;
    request.landArea = lines; // room for every plot
    request.dataText = repeatedExample(lines);
    return request;
}

struct Quiet {
    Quiet() { Platform::install(std::make_unique<lignovar::testing::QuietPlatform>()); }
};

void BM_DetailAgainstCompute(benchmark::State& state)
{
    static const Quiet quiet;
    BiomassUtilities::Filling_SppDic();
    const BushlandRequest request = requestOf(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double compute = 0;
    double collect = 0;
    double csv = 0;
    for (auto _ : state) {
        DataStrctUnCultived data;
        const auto start = Clock::now();
        const BushlandResult result = ComputingBushlandReport(data, request);
        const auto computed = Clock::now();
        const BushlandDetail detail = CollectingBushlandDetail(data, request.location, request.plotArea);
        const auto collected = Clock::now();
        const QString text = BushlandDetailCsv(detail);
        const auto written = Clock::now();
        benchmark::DoNotOptimize(result.report.size());
        benchmark::DoNotOptimize(text.size());
        compute += std::chrono::duration<double>(computed - start).count();
        collect += std::chrono::duration<double>(collected - computed).count();
        csv += std::chrono::duration<double>(written - collected).count();
    }
    state.counters["collect_over_compute"] = collect / compute;
    state.counters["csv_over_compute"] = csv / compute;
    state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DetailAgainstCompute)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
