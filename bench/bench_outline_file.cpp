// Cost of a GPS track from the file to the hectares: GDAL's reading of a GPX
// track (with the outline's vertices taken out of it), the vertex text the
// area window's box receives, and the area Compute of that text, for tracks
// of 50 000 and 500 000 points (a walk of some hours at one point a second;
// linear growth expected). The whole of it is what lignovar-cli area does.

#include "area/PolygonArea.h"
#include "geodata/OutlineFile.h"
#include "geodata/OutlineSaving.h"
#include "tests/support/QuietPlatform.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cmath>
#include <map>

using namespace lignovar;

namespace {

// A GPX track of `count` points round a circle of some 1.1 km near
// 46.78 N 71.28 W, 7 decimals as receivers write them; made once per size.
QString trackFile(int count)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    if (const auto found = made.find(count); found != made.end())
        return found->second;
    OutlineToSave track;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / count;
        track.vertices.push_back({std::round((-71.28 + 0.01 * std::cos(angle)) * 1e7) / 1e7,
                                  std::round((46.78 + 0.01 * std::sin(angle)) * 1e7) / 1e7});
    }
    track.coordinateSystem = CoordinateSystem::WGS84;
    track.name = QStringLiteral("Walk");
    const QString path = folder.path() + QStringLiteral("/track-%1.gpx").arg(count);
    SavingOutline(path, track);
    return made[count] = path;
}

const FileOutline& onlyOutline(const OutlineFileContents& contents) { return *ChoosingOutline(contents, {}).outline; }

void readingTrack(benchmark::State& state)
{
    testing::installQuietPlatform();
    const QString path = trackFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadingOutlineFile(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void writingVertexText(benchmark::State& state)
{
    testing::installQuietPlatform();
    const OutlineFileContents contents = ReadingOutlineFile(trackFile(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(outlineVerticesText(onlyOutline(contents)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void computingArea(benchmark::State& state)
{
    testing::installQuietPlatform();
    const OutlineFileContents contents = ReadingOutlineFile(trackFile(static_cast<int>(state.range(0))));
    const QString text = outlineVerticesText(onlyOutline(contents));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputingArea(text, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void fileToHectares(benchmark::State& state)
{
    testing::installQuietPlatform();
    const QString path = trackFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const OutlineFileContents contents = ReadingOutlineFile(path);
        const FileOutline& outline = onlyOutline(contents);
        benchmark::DoNotOptimize(ComputingArea(outlineVerticesText(outline), outline.units, outline.coordinateSystem));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(readingTrack)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(writingVertexText)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(computingArea)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(fileToHectares)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
