// The crossing search of the outline check on long tracks: a star of nearly
// diametral edges (about n²/2 crossings) and a simple wavy ring, each of
// 1 000 to 100 000 vertices, beside the check as it was before the grid (an
// east-west sweep that compares every pair of edges whose extents overlap
// and keeps every crossing), which is quadratic in time and memory on the
// star and is run only up to 2 000 vertices. peak_MB is the most memory the
// check held at once.

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<size_t> heldBytes{0};
std::atomic<size_t> peakBytes{0};

} // namespace

void* operator new(size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const size_t now = heldBytes += malloc_usable_size(block);
    size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    heldBytes -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }

using namespace lignovar;

namespace {

// Vertex i of n at angle 2 pi i k / n on a circle of 500 m, k = n/2 - 1:
// each edge nearly a diameter, every edge crossing almost every other.
std::vector<PlanePoint> star(size_t n)
{
    std::vector<PlanePoint> points;
    const double step = 2.0 * M_PI * static_cast<double>(n / 2 - 1) / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i)
        points.push_back(
            {500.0 * std::cos(step * static_cast<double>(i)), 500.0 * std::sin(step * static_cast<double>(i))});
    return points;
}

// A ring whose radius waves seven times around: simple, no crossing.
std::vector<PlanePoint> wavyRing(size_t n)
{
    std::vector<PlanePoint> points;
    for (size_t i = 0; i < n; ++i) {
        const double angle = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        const double radius = 500.0 * (1.0 + 0.1 * std::sin(7.0 * angle));
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

// The crossing search before the grid: edges sorted by their west end, each
// compared with the later ones that start before its east end.
std::vector<EdgeCrossing> crossingsBeforeTheGrid(const std::vector<PlanePoint>& vertices)
{
    const size_t ringSize = vertices.size();
    std::vector<EdgeCrossing> crossings;
    const auto from = [&](size_t edge) { return vertices[edge]; };
    const auto to = [&](size_t edge) { return vertices[(edge + 1) % ringSize]; };
    std::vector<size_t> edges;
    for (size_t edge = 0; edge < ringSize; ++edge)
        edges.push_back(edge);
    const auto west = [&](size_t edge) { return std::min(from(edge).x, to(edge).x); };
    const auto east = [&](size_t edge) { return std::max(from(edge).x, to(edge).x); };
    std::sort(edges.begin(), edges.end(), [&](size_t a, size_t b) { return west(a) < west(b); });
    for (size_t i = 0; i < edges.size(); ++i) {
        const size_t a = edges[i];
        const double aSouth = std::min(from(a).y, to(a).y);
        const double aNorth = std::max(from(a).y, to(a).y);
        for (size_t j = i + 1; j < edges.size() && west(edges[j]) <= east(a); ++j) {
            const size_t b = edges[j];
            const size_t low = std::min(a, b);
            const size_t high = std::max(a, b);
            if (high == low + 1 || (low == 0 && high == ringSize - 1))
                continue;
            if (std::max(from(b).y, to(b).y) < aSouth || std::min(from(b).y, to(b).y) > aNorth)
                continue;
            if (const std::optional<PlanePoint> point = edgesMeeting(from(low), to(low), from(high), to(high)))
                crossings.push_back({low, high, *point});
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const EdgeCrossing& x, const EdgeCrossing& y) {
        return std::pair(x.firstEdge, x.secondEdge) < std::pair(y.firstEdge, y.secondEdge);
    });
    return crossings;
}

template <class Run>
void measuring(benchmark::State& state, Run run)
{
    double peak = 0;
    for (auto _ : state) {
        peakBytes = heldBytes.load();
        const size_t before = heldBytes.load();
        run();
        peak = std::max(peak, static_cast<double>(peakBytes.load() - before) / (1024.0 * 1024.0));
    }
    state.counters["peak_MB"] = peak;
}

void BM_CheckStar(benchmark::State& state)
{
    const PolygonArea polygon = polygonOf(star(static_cast<size_t>(state.range(0))));
    size_t crossings = 0;
    measuring(state,
              [&] { crossings = CheckingOutline(polygon, CoordinateUnits::Meters, std::nullopt).crossingCount; });
    state.counters["crossings"] = static_cast<double>(crossings);
}

void BM_CheckWavyRing(benchmark::State& state)
{
    const PolygonArea polygon = polygonOf(wavyRing(static_cast<size_t>(state.range(0))));
    size_t crossings = 0;
    measuring(state,
              [&] { crossings = CheckingOutline(polygon, CoordinateUnits::Meters, std::nullopt).crossingCount; });
    state.counters["crossings"] = static_cast<double>(crossings);
}

void BM_BeforeTheGridStar(benchmark::State& state)
{
    const std::vector<PlanePoint> points = star(static_cast<size_t>(state.range(0)));
    size_t crossings = 0;
    measuring(state, [&] { crossings = crossingsBeforeTheGrid(points).size(); });
    state.counters["crossings"] = static_cast<double>(crossings);
}

void BM_BeforeTheGridWavyRing(benchmark::State& state)
{
    const std::vector<PlanePoint> points = wavyRing(static_cast<size_t>(state.range(0)));
    size_t crossings = 0;
    measuring(state, [&] { crossings = crossingsBeforeTheGrid(points).size(); });
    state.counters["crossings"] = static_cast<double>(crossings);
}

BENCHMARK(BM_CheckStar)->Arg(1000)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeforeTheGridStar)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckWavyRing)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeforeTheGridWavyRing)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
