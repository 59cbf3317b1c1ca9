// Vertex text of the area window through the whole Compute: reading in the
// three coordinate units, projection on each coordinate system (or none),
// area and result message, in both languages and both decimal separators;
// then the outline check of the window's drawing (quiet reading, crossing
// sweep, repeats, zones, geodesic area, warning texts). The first byte
// picks the settings, the rest is the vertex text.

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"
#include "fuzz/FuzzSupport.h"
#include "reference/BiomassUtilities.h"

#include <cmath>
#include <cstdlib>

using namespace lignovar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::QuietPlatform& platform = fuzz::installQuietPlatform();
    if (size == 0)
        return 0;
    const uint8_t settings = data[0];
    platform.setLocale((settings & 0x01) ? QLocale(QLocale::French, QLocale::France)
                                         : QLocale(QLocale::English, QLocale::UnitedStates));
    BiomassUtilities::Lng = (settings & 0x02) ? BiomassUtilities::Francais : BiomassUtilities::English;
    const CoordinateUnits units = static_cast<CoordinateUnits>(((settings >> 2) & 0x03) % 3);
    const int entry = (settings >> 4) & 0x03;
    const std::optional<CoordinateSystem> system =
        entry < 3 ? std::optional<CoordinateSystem>(coordinateSystems[static_cast<size_t>(entry)]) : std::nullopt;

    const QString text = fuzz::inputText(data + 1, size - 1);
    const AreaComputation result = ComputingArea(text, units, system);

    // An area is finite and not negative, a failed computation hands back 0,
    // and there is at most one UTM row per vertex.
    if (!std::isfinite(result.hectares) || result.hectares < 0)
        std::abort();
    const PolygonArea& polygon = result.polygonArea;
    if (polygon.coordUTM && (!polygon.coordArray || polygon.coordUTM->size() > polygon.coordArray->size()))
        std::abort();
    if (result.message.isEmpty() && result.hectares != 0.0)
        std::abort();

    // The check of the computed list and the quiet one of the text agree.
    // Crossings join two edges of the ring that are not neighbours, repeats
    // name a later vertex, zones are UTM zones, drawn vertices are finite.
    const OutlineCheck check = CheckingOutline(polygon, units, system);
    const OutlineCheck quiet = CheckingVerticeText(text, units, system);
    if (quiet.vertexCount != check.vertexCount || quiet.crossings.size() != check.crossings.size())
        std::abort();
    (void)Describing_OutlineWarnings(check);
    (void)Describing_GeodesicArea(check);
    for (const EdgeCrossing& crossing : check.crossings)
        if (crossing.firstEdge >= crossing.secondEdge || crossing.secondEdge >= check.ringSize
            || crossing.secondEdge == crossing.firstEdge + 1)
            std::abort();
    for (const RepeatedVertex& repeat : check.repeats)
        if (repeat.first >= repeat.repeat || repeat.repeat >= check.vertexCount)
            std::abort();
    for (const int zone : check.zones)
        if (zone < 1 || zone > 60)
            std::abort();
    for (const PlanePoint& vertex : check.vertices)
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            std::abort();
    if (check.geodesicArea && !(*check.geodesicArea >= 0))
        std::abort();
    return 0;
}
