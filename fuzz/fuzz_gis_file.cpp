// GeoJSON, KML and GPX bytes read as an outline file through the GDAL
// module, then an outline chosen and written as the vertex text: no crash,
// hang or leak; a file read gives outlines of finite vertices (longitude and
// latitude within their ranges), a refused one says why. The first byte
// picks the extension and the language, the rest is the file.

#include "fuzz/FuzzSupport.h"
#include "geodata/OutlineFile.h"
#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>

#include <unistd.h>

using namespace lignovar;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::QuietPlatform& platform = fuzz::installQuietPlatform();
    (void)platform;
    if (size == 0)
        return 0;
    const uint8_t settings = data[0];
    BiomassUtilities::Lng = (settings & 0x01) ? BiomassUtilities::Francais : BiomassUtilities::English;
    const char* extensions[] = {"geojson", "kml", "gpx"};
    const QString path = QDir::temp().filePath(
        QStringLiteral("lignovar-fuzz-%1.%2").arg(::getpid()).arg(QLatin1String(extensions[(settings >> 1) % 3])));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    }
    const OutlineFileContents contents = ReadingOutlineFile(path);
    QFile::remove(path);
    check(contents.status != OutlineFileStatus::Refused || !contents.problem.isEmpty());
    if (contents.status != OutlineFileStatus::Read)
        return 0;
    for (const FileOutline* outline : contents.choices()) {
        for (const auto& vertex : outline->vertices) {
            check(std::isfinite(vertex[0]) && std::isfinite(vertex[1]));
            if (outline->units == CoordinateUnits::LongitudeLatitude)
                check(std::abs(vertex[0]) <= 180 && std::abs(vertex[1]) <= 90);
        }
        (void)Describing_FileOutline(*outline);
    }
    const OutlineChoice choice = ChoosingOutline(contents, {});
    check(choice.outline != nullptr || !choice.problem.isEmpty()
          || (choice.fault == OutlineChoice::Fault::SeveralLeft && choice.candidates.size() > 1));
    if (choice.outline)
        check(outlineVerticesText(*choice.outline).count(QLatin1Char('\n')) + 1
              == static_cast<qsizetype>(choice.outline->vertices.size()));
    return 0;
}
