// Cost of the area Compute as the vertex list grows: reading plane metres
// against reading and projecting longitude/latitude, for 1 000 to 100 000
// vertices (linear growth expected; the projection ratio is the price of the
// series per vertex).

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace lignovar;

namespace {

class SilentPlatform final : public PlatformServices {
public:
    void show(const MessageRecord&) override {}
    bool ask(const MessageRecord&) override { return false; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return regional_; }
    QLocale regional_{QLocale::English, QLocale::UnitedStates};
    void debug(const QString&) override {}
};

// A circle of `count` vertices, in decimal degrees near 46.78 N 71.28 W, or
// in metres.
QString circleText(int count, bool degrees)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / count;
        const double x = degrees ? -71.28 + 0.01 * std::cos(angle) : 500.0 * std::cos(angle);
        const double y = degrees ? 46.78 + 0.01 * std::sin(angle) : 500.0 * std::sin(angle);
        text += Numbers::general(x) + QLatin1Char(',') + Numbers::general(y) + QLatin1Char('\n');
    }
    return text;
}

// Runs run(text, units, system) on a circle of state.range(0) vertices in
// the given units (longitude/latitude on WGS 84).
template <class Run>
void onCircle(benchmark::State& state, CoordinateUnits units, Run run)
{
    Platform::install(std::make_unique<SilentPlatform>());
    const int count = static_cast<int>(state.range(0));
    const bool degrees = units == CoordinateUnits::LongitudeLatitude;
    const QString text = circleText(count, degrees);
    const std::optional<CoordinateSystem> system =
        degrees ? std::optional<CoordinateSystem>(CoordinateSystem::WGS84) : std::nullopt;
    for (auto _ : state)
        run(text, units, system);
    state.SetItemsProcessed(state.iterations() * count);
}

void computeArea(benchmark::State& state, CoordinateUnits units)
{
    onCircle(state, units, [](const QString& text, CoordinateUnits u, std::optional<CoordinateSystem> system) {
        benchmark::DoNotOptimize(ComputingArea(text, u, system).hectares);
    });
}

void BM_ComputingAreaMetres(benchmark::State& state) { computeArea(state, CoordinateUnits::Meters); }
void BM_ComputingAreaLongitudeLatitude(benchmark::State& state)
{
    computeArea(state, CoordinateUnits::LongitudeLatitude);
}

// The outline check that redraws the area window's preview while the text
// is typed reads and projects the text as Compute does, then sweeps the
// edges for crossings and sorts the vertices for repeats: its ratio to
// Compute should stay a small constant (the preview follows the typing up to
// 5 000 lines).
void checkOutline(benchmark::State& state, CoordinateUnits units)
{
    onCircle(state, units, [](const QString& text, CoordinateUnits u, std::optional<CoordinateSystem> system) {
        benchmark::DoNotOptimize(CheckingVerticeText(text, u, system).crossings.size());
    });
}

void BM_OutlineCheckMetres(benchmark::State& state) { checkOutline(state, CoordinateUnits::Meters); }
void BM_OutlineCheckLongitudeLatitude(benchmark::State& state)
{
    checkOutline(state, CoordinateUnits::LongitudeLatitude);
}

BENCHMARK(BM_ComputingAreaMetres)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputingAreaLongitudeLatitude)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineCheckMetres)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineCheckLongitudeLatitude)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
