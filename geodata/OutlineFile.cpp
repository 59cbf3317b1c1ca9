/*
 * Reads an outline file through the GDAL module, words the outcome in the current language and
 * picks one outline from what was read. ReadingOutlineFile fills an OutlineFileContents: the
 * module records refusals as kinds and values, then describingContents turns them into the problem
 * and warning texts. ChoosingOutline then narrows those contents by layer, feature and part, and
 * answers with an outline, a problem or the candidates still left. Choices and candidates are
 * pointers into the contents, so the contents must stay alive and unchanged while they are used.
 * The texts are built once, after the read, and do not follow a later change of language.
 */
#include "geodata/OutlineFile.h"

#include "formats/GdalModule.h"
#include "geodata/OutlineTexts.h"
#include "platform/InputFile.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace lignovar {
namespace {

// Quotes each name and joins them with commas; an empty list gives an empty text.
QString listedNames(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown.append(quoted(name));
    return shown.join(QStringLiteral(", "));
}

QString vertexCount(qsizetype count) { return choose(u"%1 vertices", u"%1 sommets").arg(count); }

// Describing_FileOutline supplies the subject of the sentence, so the message carries the layer,
// the feature and the actual vertex count. The limit itself is not tested here: callers pass an
// outline already known to be too short.
QString shortFeature(const FileOutline& outline)
{
    return choose(u"%1 has fewer than three vertices: an outline needs at least three.",
                  u"%1 a moins de trois sommets : un contour en demande au moins trois.")
        .arg(Describing_FileOutline(outline));
}

// Whether the file begins as a vertex list may: no NUL byte (binary
// formats) and no markup or JSON ("<", "{", "[") as its first character
// past blanks and a byte order mark.
bool isPlainText(const QString& path)
{
    // A file that cannot be opened counts as not plain text, so ReadingOutlineFile then reports
    // the module's error for it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The first 4096 bytes decide; a NUL byte further on goes unnoticed.
    QByteArray lead = file.read(4096);
    if (lead.contains('\0'))
        return false;
    // The mark goes before the blanks are trimmed: trimmed() does not take its bytes for blanks,
    // so a "<" behind it would be missed.
    if (lead.startsWith("\xEF\xBB\xBF"))
        lead.remove(0, 3);
    // For an empty or blank file, first is empty and matches none of the three characters, so the
    // file counts as plain text. A lead of "  {" gives "{" and does not.
    const QByteArray first = lead.trimmed().left(1);
    return first != "<" && first != "{" && first != "[";
}

// The file beside the one of info with the same base name and another
// extension.
QString sibling(const QFileInfo& info, QStringView extension)
{
    // completeBaseName() drops only the last extension: for plot.2.shp and shx this gives
    // plot.2.shx in the same folder.
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + extension.toString());
}

// Why the GDAL module refused the file at path, in the current language.
QString describingRefusal(const QString& path, const gdal::OutlineFileRefusal& refusal)
{
    using Refusal = gdal::OutlineFileRefusal::Kind;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind that has no wording. None leaves the switch and gives an empty text.
    switch (refusal.kind) {
    case Refusal::None: break;
    case Refusal::TooLargeUnpacked:
        return choose(u"The file %1 is larger than 1 GiB once unpacked.",
                      u"Le fichier %1 dépasse 1 Gio une fois décompressé.")
            .arg(quoted(fileName(path)));
    case Refusal::Damaged:
        // Both values go into one arg() call, which fills the two places in a single pass. With
        // chained calls, a "%2" inside the file name would be taken for a place to fill.
        return choose(u"The file %1 is damaged or cut short: %2", u"Le fichier %1 est endommagé ou tronqué : %2")
            .arg(quoted(fileName(path)), refusal.reason);
    case Refusal::GridOutsideProjData:
        return choose(u"The coordinate system of the layer %1 names the grid file %2, outside the data folder "
                      u"of PROJ: such a file is not read.",
                      u"Le système de coordonnées de la couche %1 nomme le fichier de grille %2, hors du dossier "
                      u"de données de PROJ : un tel fichier n'est pas lu.")
            .arg(quoted(refusal.layer), quoted(refusal.grid));
    case Refusal::NoGisFileInArchive:
        return choose(u"The archive %1 holds no GIS file (GPX, KML, KMZ, GeoJSON, Shapefile, GeoPackage).",
                      u"L'archive %1 ne contient aucun fichier SIG (GPX, KML, KMZ, GeoJSON, Shapefile, "
                      u"GeoPackage).")
            .arg(quoted(fileName(path)));
    }
    return {};
}

QString systemName(const gdal::OutlineLayerRefusal& refusal)
{
    // A coordinate system may come without a name; the word keeps the parentheses and the "from
    // %2" of the messages from standing empty.
    return refusal.systemName.isEmpty() ? choose(u"unnamed", u"sans nom") : refusal.systemName;
}

// Why the layer gives no outline, in the current language.
QString describingRefusal(const OutlineLayer& layer)
{
    const gdal::OutlineLayerRefusal& refusal = layer.refusal;
    using Refusal = gdal::OutlineLayerRefusal::Kind;
    // As for the file refusal, None gives an empty text, and ChoosingOutline reads an empty
    // problem as a layer that was not refused.
    switch (refusal.kind) {
    case Refusal::None: break;
    case Refusal::SystemNotConvertible:
        return choose(u"The coordinate system of the layer %1 (%2) cannot be converted to WGS 84 "
                      u"longitude and latitude.",
                      u"Le système de coordonnées de la couche %1 (%2) ne peut pas être converti en "
                      u"longitude et latitude WGS 84.")
            .arg(quoted(layer.name), systemName(refusal));
    case Refusal::NoSystemNotLongitudeLatitude:
        return choose(u"The layer %1 gives no coordinate system and its coordinates are not longitude "
                      u"and latitude: save it with its coordinate system (for a Shapefile, its .prj "
                      u"file).",
                      u"La couche %1 ne donne pas de système de coordonnées et ses coordonnées ne sont "
                      u"pas des longitudes et latitudes : enregistrez-la avec son système de "
                      u"coordonnées (pour un Shapefile, son fichier .prj).")
            .arg(quoted(layer.name));
    case Refusal::VerticesNotConvertible:
        return choose(u"Some coordinates of the layer %1 cannot be converted from %2 to WGS 84 "
                      u"longitude and latitude.",
                      u"Des coordonnées de la couche %1 ne peuvent pas être converties de %2 en "
                      u"longitude et latitude WGS 84.")
            .arg(quoted(layer.name), systemName(refusal));
    case Refusal::OutsideRanges:
        // The offending pair is shown with up to 12 significant digits, enough to recognise
        // projected coordinates: 654321.25 appears whole, where the default of 6 digits would give
        // 654321.
        return choose(u"The layer %1 gives longitude and latitude outside their ranges (%2, %3): "
                      u"save it with the coordinate system of its coordinates.",
                      u"La couche %1 donne des longitudes et latitudes hors de leurs limites (%2, %3) : "
                      u"enregistrez-la avec le système de coordonnées de ses coordonnées.")
            .arg(quoted(layer.name), QString::number(refusal.outside[0], 'g', 12),
                 QString::number(refusal.outside[1], 'g', 12));
    }
    return {};
}

// The warnings of an outline the module read, in the current language.
void describingWarnings(const QString& layer, FileOutline& outline)
{
    // Warnings are appended to those the outline already holds, so a second call on the same
    // outline would repeat them.
    if (outline.joinsSegments())
        outline.warnings.append(
            choose(u"The %1 segments of the track (its receiver lost the fix between them) were joined in file "
                   u"order into one outline.",
                   u"Les %1 segments de la trace (le récepteur a perdu la position entre eux) ont été réunis dans "
                   u"l'ordre du fichier en un seul contour.")
                .arg(outline.partCount));
    // One warning per hole: hole sizes of 5 and 8 give two lines, each with its own vertex count.
    for (const int holeSize : outline.holeSizes)
        outline.warnings.append(choose(u"Outer ring only: the hole of %1 vertices is not subtracted.",
                                       u"Contour extérieur seul : le trou de %1 sommets n'est pas soustrait.")
                                    .arg(holeSize));
    if (outline.wgs84Assumed)
        outline.warnings.append(
            choose(u"The layer %1 gives no coordinate system; its coordinates lie within the ranges "
                   u"of longitude and latitude, so WGS 84 was assumed.",
                   u"La couche %1 ne donne pas de système de coordonnées ; ses coordonnées sont dans "
                   u"les limites de la longitude et de la latitude : WGS 84 a été supposé.")
                .arg(quoted(layer)));
}

// Words what the module read in the current language.
void describingContents(const QString& path, OutlineFileContents& contents)
{
    // The file's problem is set only for a refusal, so a text already in contents.problem is
    // otherwise kept. The layers are worded in either case.
    if (contents.refusal.kind != gdal::OutlineFileRefusal::Kind::None)
        contents.problem = describingRefusal(path, contents.refusal);
    for (OutlineLayer& layer : contents.layers) {
        layer.problem = describingRefusal(layer);
        // Short outlines and single segments are worded too, not just the complete outlines,
        // because ChoosingOutline may hand out a segment when a part is asked for.
        for (auto* outlines : {&layer.outlines, &layer.tooShort, &layer.segments})
            for (FileOutline& outline : *outlines)
                describingWarnings(layer.name, outline);
        if (layer.points)
            describingWarnings(layer.name, *layer.points);
    }
}

} // namespace

QStringList OutlineFileContents::layerNames() const
{
    QStringList names;
    for (const OutlineLayer& layer : layers)
        names.append(layer.name);
    return names;
}

// Lists the outlines of every layer, in file order. Points are a fallback for the whole file: if
// one layer has a line and another only points, the points are left out. The pointers refer to
// elements of layers and are invalid once the contents are destroyed or their layers change.
std::vector<const FileOutline*> OutlineFileContents::choices() const
{
    std::vector<const FileOutline*> found;
    for (const OutlineLayer& layer : layers)
        for (const FileOutline& outline : layer.outlines)
            found.push_back(&outline);
    if (found.empty()) {
        for (const OutlineLayer& layer : layers)
            if (layer.points)
                found.push_back(&*layer.points);
    }
    return found;
}

// Builds a file dialog filter as pairs of label and patterns separated by "|", with several
// patterns of one pair separated by ";". The GIS patterns come from GisExtensions and appear
// twice, in the combined entry and in their own, so a new extension reaches both. A translated
// label must keep its "|" separators, or the pairs shift.
QString OutlineOpenFilter()
{
    QStringList gis;
    for (const char* extension : GisExtensions)
        gis.append(QStringLiteral("*.") + QLatin1String(extension));
    const QString gisPatterns = gis.join(QLatin1Char(';'));
    return choose(u"Outline files|*.txt;*.csv;", u"Fichiers de contours|*.txt;*.csv;") + gisPatterns
           + QStringLiteral("|txt files(*.txt)| *.txt|")
           + choose(u"CSV files (*.csv)|*.csv|GPS and GIS files|", u"Fichiers CSV (*.csv)|*.csv|Fichiers GPS et SIG|")
           + gisPatterns + choose(u"|All Files (*.*)|*.*", u"|Tous les fichiers (*.*)|*.*");
}

QString Describing_NotVectorFile(const QString& path)
{
    return choose(u"The file %1 is not a vector file that GDAL can read (GPX, KML, KMZ, GeoJSON, Shapefile, "
                  u"GeoPackage).",
                  u"Le fichier %1 n'est pas un fichier vectoriel que GDAL sait lire (GPX, KML, KMZ, GeoJSON, "
                  u"Shapefile, GeoPackage).")
        .arg(quoted(fileName(path)));
}

// Refusals that need no GDAL come first, then the module does the reading. A path without an
// outline file extension that is missing or too large returns contents with the status untouched
// and no problem text, which leaves the message to the caller. Refusals made here set both the
// status and the problem, as fuzz_gis_file.cpp checks.
OutlineFileContents ReadingOutlineFile(const QString& path, const ProgressReport& progress)
{
    OutlineFileContents contents;
    const QFileInfo info(path);
    // Only what names a file or folder of the disk: no "PG:" connection,
    // no /vsicurl/ address.
    if (!info.exists()) {
        if (!HasOutlineFileExtension(path))
            return contents;
        contents.status = OutlineFileStatus::Refused;
        contents.problem =
            choose(u"The file %1 does not exist.", u"Le fichier %1 n'existe pas.").arg(quoted(info.fileName()));
        return contents;
    }
    // Past the bound of every input, a vertex list is refused by its reader;
    // a GIS file here.
    if (info.isFile() && info.size() > MaximumInputBytes) {
        // The bound applies to files only, a folder passes on to the module, and a file of exactly
        // MaximumInputBytes is still accepted.
        if (HasOutlineFileExtension(path)) {
            contents.status = OutlineFileStatus::Refused;
            contents.problem = choose(u"The file %1 is larger than 1 GiB.", u"Le fichier %1 dépasse 1 Gio.")
                                   .arg(quoted(info.fileName()));
        }
        return contents;
    }
    // GDAL's own words name one of its options.
    if (info.suffix().toLower() == QLatin1String("shp") && !QFileInfo::exists(sibling(info, u"shx"))
        && !QFileInfo::exists(sibling(info, u"SHX"))) {
        // Reached only when neither the lower-case nor the upper-case sibling exists; both are
        // tried because file names can be case-sensitive. The message names the expected file:
        // plot.shp asks for plot.shx.
        contents.status = OutlineFileStatus::Refused;
        contents.problem = choose(u"The shapefile %1 has no %2 file beside it: copy it with its .shx, .dbf and .prj "
                                  u"files.",
                                  u"Le shapefile %1 n'a pas de fichier %2 à côté de lui : copiez-le avec ses fichiers "
                                  u".shx, .dbf et .prj.")
                               .arg(quoted(info.fileName()), quoted(info.completeBaseName() + QStringLiteral(".shx")));
        return contents;
    }
    try {
        // The module fills contents in place, and the wording follows inside the same try block:
        // if the module throws, describingContents is skipped and the handler below sets the
        // outcome.
        gdal::module().readingOutlineFile(path, HasOutlineFileExtension(path), progress, contents);
        describingContents(path, contents);
    } catch (const gdal::ModuleError& error) {
        // Only GIS files need the module: a vertex list is read without it.
        if (!HasOutlineFileExtension(path) && isPlainText(path))
            return contents;
        contents.status = OutlineFileStatus::Refused;
        contents.problem = error.message();
    }
    return contents;
}

// Builds the text piece by piece, leaving out what the outline lacks: a feature or part of 0 and
// an empty name add nothing. A polygon of 12 vertices in layer fields, with feature 3, no name and
// part 2 of 4, gives "fields, feature 3, part 2 of 4: polygon of 12 vertices".
QString Describing_FileOutline(const FileOutline& outline)
{
    QString text = outline.layer;
    if (outline.feature > 0)
        text += choose(u", feature %1", u", entité %1").arg(outline.feature);
    if (!outline.name.isEmpty())
        text += QLatin1Char(' ') + quoted(outline.name);
    if (outline.part > 0)
        text += choose(u", part %1 of %2", u", partie %1 sur %2").arg(outline.part).arg(outline.partCount);
    if (outline.joinsSegments())
        text += choose(u", %1 segments joined", u", %1 segments réunis").arg(outline.partCount);
    text += choose(u": ", u" : ");
    const qsizetype count = static_cast<qsizetype>(outline.vertices.size());
    switch (outline.kind) {
    case OutlineKind::Polygon: text += choose(u"polygon of %1", u"polygone de %1").arg(vertexCount(count)); break;
    case OutlineKind::Line: text += choose(u"line of %1", u"ligne de %1").arg(vertexCount(count)); break;
    case OutlineKind::Points:
        text += choose(u"%1 points in file order", u"%1 points dans l'ordre du fichier").arg(count);
        break;
    }
    return text;
}

QString outlineVerticesText(const FileOutline& outline)
{
    QString text;
    // The 40 characters per vertex are only a capacity estimate that spares reallocations; longer
    // lines still fit.
    text.reserve(static_cast<qsizetype>(outline.vertices.size()) * 40);
    for (const auto& vertex : outline.vertices) {
        // The line feed goes before every vertex but the first, so the text has no trailing one: 4
        // vertices give 3 line feeds, the relation fuzz_gis_file.cpp checks. Testing the text for
        // emptiness works because each vertex adds at least its comma.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += Numbers::roundTrip(vertex[0]);
        text += QLatin1Char(',');
        text += Numbers::roundTrip(vertex[1]);
    }
    return text;
}

// Narrows the candidates in a fixed order: layer, feature, part. Each step either leaves at least
// one candidate or returns with a fault, so later steps may call front() freely. A single survivor
// becomes the outline; several are returned as candidates under SeveralLeft with no problem text.
// The pointers returned refer to the contents passed in, which must outlive the choice.
OutlineChoice ChoosingOutline(const OutlineFileContents& contents, const OutlineSelection& selection)
{
    OutlineChoice choice;
    std::vector<const FileOutline*> candidates;
    std::vector<const OutlineLayer*> layers;
    if (selection.layer) {
        // The name must match exactly, case included; if two layers share it, the first in the
        // file is taken.
        const auto named = std::find_if(contents.layers.begin(), contents.layers.end(),
                                        [&](const OutlineLayer& layer) { return layer.name == *selection.layer; });
        if (named == contents.layers.end()) {
            choice.problem = choose(u"The file has no layer %1; its layers: %2.",
                                    u"Le fichier n'a pas de couche %1 ; ses couches : %2.")
                                 .arg(quoted(*selection.layer), listedNames(contents.layerNames()));
            choice.fault = OutlineChoice::Fault::NotInFile;
            return choice;
        }
        layers.push_back(&*named);
        for (const FileOutline& outline : named->outlines)
            candidates.push_back(&outline);
        // Same fallback to points as in choices(), but judged for this layer alone: its points can
        // be chosen here even when another layer has lines or polygons.
        if (candidates.empty() && named->points)
            candidates.push_back(&*named->points);
    } else {
        for (const OutlineLayer& layer : contents.layers)
            layers.push_back(&layer);
        candidates = contents.choices();
    }

    if (candidates.empty()) {
        // Nothing to choose from, so the most telling reason is sought: first a refused layer,
        // then an outline that is too short, and last the plain statement that there is none.
        // Within each search the first layer in order wins.
        choice.fault = OutlineChoice::Fault::InFile;
        for (const OutlineLayer* layer : layers)
            if (!layer->problem.isEmpty()) {
                choice.problem = layer->problem;
                return choice;
            }
        for (const OutlineLayer* layer : layers)
            if (!layer->tooShort.empty()) {
                choice.problem = shortFeature(layer->tooShort.front());
                return choice;
            }
        choice.problem = selection.layer
                             ? choose(u"The layer %1 holds no outline (no line, polygon or point).",
                                      u"La couche %1 ne contient aucun contour (ni ligne, ni polygone, ni point).")
                                   .arg(quoted(*selection.layer))
                             : choose(u"The file holds no outline (no line, polygon or point).",
                                      u"Le fichier ne contient aucun contour (ni ligne, ni polygone, ni point).");
        return choice;
    }

    // Holds candidates by reference, so it filters the list as it stands when called, and returns
    // a new list without changing the old one. That lets the feature step still look at the old
    // candidates when nothing matches.
    const auto keeping = [&candidates](auto&& keep) {
        std::vector<const FileOutline*> kept;
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept), keep);
        return kept;
    };
    if (selection.feature) {
        const qint64 feature = *selection.feature;
        // Several candidates may share the number: the parts of one feature, or features of
        // different layers when no layer was named. They all stay for the part step or for
        // SeveralLeft.
        std::vector<const FileOutline*> kept =
            keeping([feature](const FileOutline* outline) { return outline->feature == feature; });
        if (kept.empty()) {
            // A feature that exists but is too short gets that reason, rather than being reported
            // as absent.
            for (const OutlineLayer* layer : layers)
                for (const FileOutline& outline : layer->tooShort)
                    if (outline.feature == feature) {
                        choice.fault = OutlineChoice::Fault::InFile;
                        choice.problem = shortFeature(outline);
                        return choice;
                    }
            // A lone points outline stands for a whole set of points, so a feature number cannot
            // select it. The outline is handed back as the candidate and the fault tells this case
            // apart; no problem text is set.
            if (candidates.front()->kind == OutlineKind::Points && candidates.size() == 1) {
                choice.fault = OutlineChoice::Fault::FeatureOfPoints;
                choice.candidates = std::move(candidates);
                return choice;
            }
            choice.fault = OutlineChoice::Fault::NotInFile;
            // One layer here means either the layer named in the selection or the only layer of
            // the file, so its name and feature count can be given.
            if (layers.size() == 1)
                choice.problem = choose(u"The layer %1 has no feature %2 that gives an outline (it has %3 "
                                        u"features).",
                                        u"La couche %1 n'a pas d'entité %2 qui donne un contour (elle a %3 "
                                        u"entités).")
                                     .arg(quoted(layers.front()->name))
                                     .arg(feature)
                                     .arg(layers.front()->featureCount);
            else
                choice.problem = choose(u"No layer has a feature %1 that gives an outline.",
                                        u"Aucune couche n'a d'entité %1 qui donne un contour.")
                                     .arg(feature);
            return choice;
        }
        candidates = std::move(kept);
    }
    if (selection.part) {
        const int part = *selection.part;
        // A track joined from its segments gives them one by one here.
        std::vector<const FileOutline*> parts;
        // Each joined track is replaced by its own segments, found by layer name and feature
        // number; the other outlines pass unchanged. A track of 3 segments thus puts 3 entries in
        // parts, and asking for part 2 can give the second segment alone.
        for (const FileOutline* outline : candidates) {
            if (!outline->joinsSegments()) {
                parts.push_back(outline);
                continue;
            }
            for (const OutlineLayer* layer : layers)
                for (const FileOutline& segment : layer->segments)
                    if (segment.layer == outline->layer && segment.feature == outline->feature)
                        parts.push_back(&segment);
        }
        // An undivided outline has part 0, and it answers to part 1: part 0 with a partCount of 1
        // matches a request for 1 but not for 2. Part 0 with a partCount above 1 matches no
        // request from 1 up.
        const auto isPart = [part](const FileOutline& outline) {
            return outline.part == part || (outline.part == 0 && outline.partCount <= 1 && part == 1);
        };
        std::vector<const FileOutline*> kept;
        const FileOutline* tooShort = nullptr;
        for (const FileOutline* outline : parts)
            if (isPart(*outline)) {
                // Segments can have fewer than three vertices. Such a match is kept aside, the
                // first one found, to explain an empty result, and is never offered as an outline.
                if (outline->vertices.size() < 3)
                    tooShort = tooShort ? tooShort : outline;
                else
                    kept.push_back(outline);
            }
        // A part too short to be an outline, of a feature among those named.
        for (const OutlineLayer* layer : layers)
            for (const FileOutline& outline : layer->tooShort)
                if (!tooShort && isPart(outline)
                    && std::any_of(candidates.begin(), candidates.end(), [&](const FileOutline* candidate) {
                           return candidate->layer == outline.layer && candidate->feature == outline.feature;
                       }))
                    tooShort = &outline;
        // The short part matters only if nothing else matched: when two features both have a part
        // 2 and one of them is long enough, that one is kept.
        if (kept.empty() && tooShort) {
            choice.fault = OutlineChoice::Fault::InFile;
            choice.problem = shortFeature(*tooShort);
            return choice;
        }
        if (kept.empty()) {
            choice.fault = OutlineChoice::Fault::NotInFile;
            // With several features left, the message describes the first candidate only. A
            // partCount of 0 is shown as 1, in line with isPart, which lets an undivided outline
            // answer to part 1.
            const FileOutline& first = *candidates.front();
            choice.problem = choose(u"Feature %1 of the layer %2 has %3 parts: there is no part %4.",
                                    u"L'entité %1 de la couche %2 a %3 parties : il n'y a pas de partie %4.")
                                 .arg(first.feature)
                                 .arg(quoted(first.layer))
                                 .arg(std::max(1, first.partCount))
                                 .arg(part);
            return choice;
        }
        candidates = std::move(kept);
    }
    if (candidates.size() == 1) {
        choice.outline = candidates.front();
        return choice;
    }
    // The steps above never leave the list empty, so two or more candidates remain here. The fault
    // and the list are the whole answer, and the caller has to word the question.
    choice.fault = OutlineChoice::Fault::SeveralLeft;
    choice.candidates = std::move(candidates);
    return choice;
}

} // namespace lignovar
