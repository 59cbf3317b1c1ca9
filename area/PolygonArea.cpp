/*
 * Turns typed vertex text into an area in hectares. ComputingArea drives the path: the text is cut
 * into lines, each line into fields and each field into a decimal value, giving the rows of
 * coordArray; longitude/latitude rows are then projected into coordUTM, and the shoelace sum runs
 * over one list or the other. The steps share state through PolygonArea, so reading has to come
 * before conversion, and conversion before the UTM area. An absent list counts as area 0, while an
 * empty optional from an area method means that a row could not be used.
 */
#include "area/PolygonArea.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace lignovar {
namespace {

// Shown when a vertex line cannot be read, followed by what went wrong.
QString loadingPrefix()
{
    return choose(u"Error on method  of loading of coordinates. Assurez vous de correct format des données entrées. "
                  u"Erreur:   ",
                  u"Erreur sur la méthode de chargement des coordonnées. Make sure the correct data format entries. "
                  u"Erreur:   ");
}

// The typed text goes in with the last arg call, because each call fills the lowest place marker
// left: a "%1" typed by the user is then not taken for a marker.
QString notANumber(qsizetype line, const QString& text)
{
    return choose(u"line %1: \"%2\" is not a number", u"ligne %1 : \"%2\" n'est pas un nombre").arg(line).arg(text);
}

// The vertex is the position in coordArray counted from 1, not the line of the text; the two
// differ once an empty line has been skipped.
QString fewerThanTwoValues(qsizetype vertex)
{
    return choose(u"vertex %1 holds fewer than two values", u"le sommet %1 a moins de deux valeurs").arg(vertex);
}

// Fields of a vertex line: cut at every tab and every comma, nothing trimmed.
QStringList splitFields(const QString& line)
{
    // Two separators in a row give an empty field between them, and one at the end of the line
    // gives an empty last field: "5,,7" becomes "5", "" and "7".
    QStringList fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\t') || line[i] == QLatin1Char(',')) {
            fields.append(line.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last separator is added even when it is empty, so the list holds at least
    // one field.
    fields.append(line.mid(start));
    return fields;
}

enum class SubPart { Minutes, Seconds };

// The notice for unreadable minutes or seconds; xText and yText are the
// first two fields of the line as written.
QString subPartMessage(SubPart which, const QString& xText, const QString& yText, const QString& partText)
{
    const QString piece = which == SubPart::Minutes ? choose(u" the minutes:  ", u" le minutes:  ")
                                                    : choose(u" the seconds:  ", u" le secondes:  ");
    return QStringLiteral("Data of coordinates: X:") + xText + QStringLiteral(" ") + QStringLiteral(" - Y: ") + yText
           + QStringLiteral(" ") + piece + partText
           + choose(u"are not valid.This data is not considered for Area calculation",
                    u" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la surface");
}

// A field's value, or why the reading of the list stops.
struct FieldValue {
    // Absent only when the reading must stop, and then failure holds the reason; an unreadable
    // minutes or seconds part that was merely shown still comes with a value.
    std::optional<double> value;
    QString failure;
};

// Numbers a field gives: its parts that hold anything.
int numbersIn(const QStringList& parts)
{
    // Splitting at single blanks leaves empty parts where blanks are doubled; they are not
    // counted, so "46  30" counts as 2 although it splits into 3 parts.
    return static_cast<int>(
        std::count_if(parts.begin(), parts.end(), [](const QString& part) { return !part.isEmpty(); }));
}

// Value of field `index` of `fields` on line `line` (1-based): a number,
// degrees and minutes, or degrees, minutes and seconds.
FieldValue readField(const QStringList& fields, qsizetype index, qsizetype line, int& numbers)
{
    // The split gives at least one part even for an empty field, so parts[0] exists. A leading
    // blank makes that first part empty.
    const QStringList parts = fields[index].split(QLatin1Char(' '));
    // Counted before anything is parsed, so parts that turn out unreadable and parts after the
    // seconds are included.
    numbers += numbersIn(parts);
    const std::optional<double> degrees = Numbers::readDouble(parts[0]);
    if (!degrees)
        return {std::nullopt, notANumber(line, parts[0])};
    if (parts.size() == 1)
        return {degrees, {}};

    // A minus sign on the degrees (also on zero degrees) applies to the
    // minutes and seconds as well.
    const double sign = std::signbit(*degrees) ? -1.0 : 1.0;
    // Decides whether a bad part ends the reading. With a single field on the line it returns the
    // failure text, which the caller passes on as a stop; with two or more it shows the notice
    // itself and returns nothing, so the caller goes on with what it has. The notice quotes
    // fields[0] and fields[1], hence the size check before it.
    const auto unreadable = [&](SubPart which, const QString& partText) -> std::optional<QString> {
        if (fields.size() < 2)
            return which == SubPart::Minutes ? choose(u"line %1: the minutes \"%2\" are not a number",
                                                      u"ligne %1 : les minutes \"%2\" ne sont pas un nombre")
                                                   .arg(line)
                                                   .arg(partText)
                                             : choose(u"line %1: the seconds \"%2\" are not a number",
                                                      u"ligne %1 : les secondes \"%2\" ne sont pas un nombre")
                                                   .arg(line)
                                                   .arg(partText);
        showPlain(subPartMessage(which, fields[0], fields[1], partText));
        return std::nullopt;
    };

    const std::optional<double> minutes = Numbers::readDouble(parts[1]);
    if (!minutes) {
        if (auto failure = unreadable(SubPart::Minutes, parts[1]))
            return {std::nullopt, *failure};
        // With the minutes unreadable the seconds are not looked at, and the value is the degrees
        // alone.
        return {degrees, {}};
    }
    // The sign is put on the fraction so that it moves away from zero with the degrees: "-71 30"
    // gives -71 - 0.5 = -71.5, where a plain addition would give -70.5.
    if (parts.size() == 2)
        return {*degrees + sign * (*minutes / 60.0), {}};

    const std::optional<double> seconds = Numbers::readDouble(parts[2]);
    if (!seconds) {
        if (auto failure = unreadable(SubPart::Seconds, parts[2]))
            return {std::nullopt, *failure};
        return {*degrees + sign * (*minutes / 60.0), {}};
    }
    // Seconds are first turned into minutes: "46 46 48" gives 48 / 60 = 0.8, then 46.8 / 60 =
    // 0.78, so 46.78 degrees.
    return {*degrees + sign * ((*minutes + *seconds / 60.0) / 60.0), {}};
}

// Shoelace area of plane rows, |S / 2| with S the sum over i of
// x[i-1]*y[i] - y[i-1]*x[i] (the ring closed from the last row to the
// first); nothing when a row holds fewer than two values.
template <class Rows>
std::optional<double> shoelace(const Rows& rows)
{
    // No rows leave the sum at 0, and a single row is its own predecessor, so its two products
    // cancel. For the square (0,0), (100,0), (100,100), (0,100) the third and fourth rows add
    // 10000 each, and half of 20000 is 10000 square metres.
    const size_t n = rows.size();
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const auto& current = rows[i];
        const auto& previous = rows[i == 0 ? n - 1 : i - 1];
        if (current.size() < 2 || previous.size() < 2)
            return std::nullopt;
        sum += previous[0] * current[1] - previous[1] * current[0];
    }
    // The sum is negative when the outline is listed clockwise; the absolute value makes the
    // direction irrelevant.
    return std::fabs(sum * 0.5);
}

// The double nearest to the 7 significant digits a single-precision value
// is shown with.
double shownSevenDigits(float value)
{
    // Scientific form with 6 decimals is one digit before the point and six after it, well within
    // 32 characters even with a sign and a three-digit exponent. A value of 12.345679 is written
    // as 1.234568e+01 and read back as 12.34568.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::scientific, 6);
    double shown = 0.0;
    std::from_chars(buffer, written.ptr, shown);
    return shown;
}

} // namespace

QString coordinateSystemName(CoordinateSystem system)
{
    switch (system) {
    case CoordinateSystem::NoGPS: return QStringLiteral("No GPS");
    case CoordinateSystem::WGS84: return QStringLiteral("WGS 84");
    case CoordinateSystem::NAD27: return QStringLiteral("NAD 27");
    }
    // Reached only by a value outside the three enumerators, for instance one cast from an
    // integer.
    return {};
}

std::optional<CoordinateSystem> coordinateSystemFromName(const QString& name)
{
    // The comparison is exact, including case and blanks: "WGS84" without its blank matches no
    // entry.
    for (CoordinateSystem system : coordinateSystems)
        if (coordinateSystemName(system) == name)
            return system;
    return std::nullopt;
}

Ellipsoid ellipsoidOf(CoordinateSystem system)
{
    // The first two entries share the semi-major axis and differ only from the eleventh decimal of
    // the flattening; the third differs in both values.
    switch (system) {
    case CoordinateSystem::NoGPS: // GRS 80
        return {6378137.0, 0.003352810681182319};
    case CoordinateSystem::WGS84: return {6378137.0, 0.0033528106647474805};
    case CoordinateSystem::NAD27: // Clarke 1866
        return {6378206.4, 0.0033900753039276207};
    }
    return {6378137.0, 0.003352810681182319};
}

QString ellipsoidNameOf(CoordinateSystem system)
{
    switch (system) {
    case CoordinateSystem::NoGPS: return QStringLiteral("GRS 80");
    case CoordinateSystem::WGS84: return QStringLiteral("WGS 84");
    case CoordinateSystem::NAD27: return QStringLiteral("Clarke 1866");
    }
    return {};
}

void PolygonArea::Filling_coordArray(const QStringList& tempArray)
{
    // The list becomes present and empty before any line is read. A refusal on the very first line
    // therefore leaves an empty list, not an absent one, and nothing remains of an earlier
    // reading.
    coordArray.emplace();
    coordNumbersGiven.clear();
    coordLines.clear();
    refusedLine.reset();
    guardedVoid(choose(u"Error on method  of loading of coordinates. Erreur:      ",
                       u"Erreur sur la méthode de chargement des coordonnées. Erreur:        "),
                [&] {
                    // The index runs over empty lines too, so line + 1 is the number the user sees
                    // in the text. For "1,2", an empty line and "3,x", the refused line is 3 while
                    // coordArray holds one row.
                    for (qsizetype line = 0; line < tempArray.size(); ++line) {
                        // An empty line (also the one after a final line break)
                        // holds no vertex; the lines after it still do.
                        if (tempArray[line].isEmpty())
                            continue;
                        const QStringList fields = splitFields(tempArray[line]);
                        Row row;
                        row.reserve(static_cast<size_t>(fields.size()));
                        int numbers = 0;
                        for (qsizetype index = 0; index < fields.size(); ++index) {
                            const FieldValue field = readField(fields, index, line + 1, numbers);
                            if (!field.value) {
                                reportFailure(loadingPrefix(), field.failure);
                                refusedLine = line + 1;
                                // Leaves only the lambda, before the unfinished row is stored; the
                                // rows of earlier lines stay.
                                return;
                            }
                            row.push_back(*field.value);
                        }
                        // The three lists grow together, and only once every field of the line has
                        // been read, so the same index refers to the same vertex in each of them.
                        coordArray->push_back(std::move(row));
                        coordNumbersGiven.push_back(numbers);
                        coordLines.push_back(line + 1);
                    }
                });
}

void PolygonArea::LoadingCoordData_from_CoordinaRichTextBox(const QString& text)
{
    // An empty text returns before Filling_coordArray, which leaves the members as they were; in a
    // new object both lists stay absent and both area methods give 0.
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::LoadingCoordData_from_CoordinaRichTextBox(): "), [&] {
        if (text.isEmpty())
            return;
        Filling_coordArray(splittingAsciiLines(text));
    });
}

double PolygonArea::getUTM_meridien_refe(double longitude)
{
    // Finds the zone's western edge and adds 3 degrees: for -71.28, floor(108.72 / 6) = 18, and
    // 108 - 177 = -69. A longitude on an edge belongs to the zone east of it, and 180 itself gives
    // 183.
    return 6.0 * std::floor((longitude + 180.0) / 6.0) - 177.0;
}

int utmZoneOf(double longitude)
{
    // Inverts the meridian formula, -69 giving (114) / 6 = 19. The modulo then wraps results
    // outside 1 to 60: longitude 180 gives 61, which becomes zone 1, and -181 gives 0, which
    // becomes 60. The extra + 60 is needed because % keeps the sign of a negative operand.
    const int zone = static_cast<int>(std::lround((PolygonArea::getUTM_meridien_refe(longitude) + 183.0) / 6.0));
    return ((zone - 1) % 60 + 60) % 60 + 1;
}

double LongitudeRange::middle() const
{
    // A range across the 180th meridian can have its middle at 180 or beyond: 179.5 to 180.5 gives
    // 180, returned as -180.
    const double middle = (west + east) / 2.0;
    return middle >= 180.0 ? middle - 360.0 : middle;
}

std::optional<LongitudeRange> PolygonArea::longitudeRange() const
{
    // Ensures that the loop below takes in at least one row, so the infinite starting bounds are
    // not returned.
    if (!coordArray || coordArray->empty() || coordArray->front().size() < 2)
        return std::nullopt;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    LongitudeRange plain{infinity, -infinity};
    LongitudeRange acrossTheAntimeridian = plain; // western longitudes taken 360 degrees further east
    for (const Row& row : *coordArray) {
        if (row.size() < 2)
            break;
        const double longitude = row[0];
        const double eastward = longitude < 0 ? longitude + 360.0 : longitude;
        plain = {std::min(plain.west, longitude), std::max(plain.east, longitude)};
        acrossTheAntimeridian = {std::min(acrossTheAntimeridian.west, eastward),
                                 std::max(acrossTheAntimeridian.east, eastward)};
    }
    // Both ranges cover the same vertices, and the narrower one wins. For 179.5 and -179.5 the
    // plain span is 359 and the shifted one 1; equal spans keep the plain range.
    return acrossTheAntimeridian.span() < plain.span() ? acrossTheAntimeridian : plain;
}

std::optional<double> PolygonArea::sharedCentralMeridian() const
{
    const std::optional<LongitudeRange> range = longitudeRange();
    if (!range)
        return std::nullopt;
    // Zones are compared by number rather than by meridian, because 180 and -180 have the
    // meridians 183 and -177 yet both lie in zone 1. With -72.5 (zone 18) and -71.5 (zone 19) the
    // middle is -72, and the shared meridian is -69.
    const int zone = utmZoneOf((*coordArray)[0][0]);
    for (const Row& row : *coordArray) {
        if (row.size() < 2)
            break;
        if (utmZoneOf(row[0]) != zone)
            return getUTM_meridien_refe(range->middle());
    }
    return std::nullopt;
}

bool PolygonArea::Converting_Long_Lat_to_UTM(double a, double f)
{
    if (!coordArray)
        return true;
    constexpr double k0 = 0.9996;             // scale on the central meridian
    constexpr double falseEasting = 500000.0; // metres
    constexpr double radiansPerDegree = 0.017453292519943295;

    const double e2 = 2.0 * f - f * f;
    const double e = std::sqrt(e2);
    const double e4 = std::pow(e, 4);
    const double e6 = std::pow(e, 6);

    // Taken once from the whole list before the loop, so that either all vertices share one
    // meridian or each uses its own zone's.
    const std::optional<double> sharedMeridian = sharedCentralMeridian();

    // Every term below is formed in the order of the series as published;
    // regrouping them changes the last bits of the metres.
    coordUTM.emplace();
    coordUTM->reserve(coordArray->size());
    for (size_t i = 0; i < coordArray->size(); ++i) {
        const Row& row = (*coordArray)[i];
        // Stopping here leaves coordUTM shorter than coordArray, which is how
        // CalculatingPolygoAreaUTM recognises an incomplete conversion.
        if (row.size() < 2) {
            reportFailure(loadingPrefix(), fewerThanTwoValues(static_cast<qsizetype>(i) + 1));
            return false;
        }
        double longitude = row[0];
        double meridian = 0;
        // With a shared meridian of -177, a vertex at 179.5 differs by 356.5 and is moved to
        // -180.5, 3.5 degrees west of the meridian. Without the move the series would be fed an
        // angle almost all the way round the globe.
        if (sharedMeridian) {
            meridian = *sharedMeridian;
            // A vertex beyond the 180th meridian, seen from the shared one.
            if (longitude - meridian > 180.0)
                longitude -= 360.0;
            else if (longitude - meridian < -180.0)
                longitude += 360.0;
        } else {
            meridian = getUTM_meridien_refe(longitude);
        }
        const double lambda0 = meridian * radiansPerDegree;
        const double lambda = longitude * radiansPerDegree;
        const double phi = row[1] * radiansPerDegree;

        // A is the distance from the central meridian in radians, shrunk by the cosine of the
        // latitude. On the meridian it is 0, which leaves x at the false easting and y at the
        // scaled meridian arc.
        const double A = std::cos(phi) * (lambda - lambda0);
        const double C = std::pow(std::cos(phi), 2) * e2 / (1.0 - e2);
        const double T = std::pow(std::tan(phi), 2);
        // Meridian arc from the equator, divided by a.
        const double M = (1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0) * phi
                         - (3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0) * std::sin(2.0 * phi)
                         + (15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0) * std::sin(4.0 * phi)
                         - (35.0 * e6 / 3072.0) * std::sin(6.0 * phi);
        // Radius of curvature in the prime vertical, divided by a.
        const double N = 1.0 / std::sqrt(1.0 - e2 * std::pow(std::sin(phi), 2));

        const double x = k0 * a * N
                             * (A + (1.0 - T + C) * std::pow(A, 3) / 6.0
                                + (5.0 - 18.0 * T + std::pow(T, 2)) * std::pow(A, 5) / 120.0)
                         + falseEasting;
        // No false northing is added, so southern latitudes give negative y. A constant offset
        // would not change the shoelace area.
        const double y =
            k0 * a
            * (M
               + N * std::tan(phi)
                     * (std::pow(A, 2) / 2.0 + (5.0 - T + 9.0 * C + 4.0 * std::pow(C, 2)) * std::pow(A, 4) / 24.0
                        + (61.0 - 58.0 * T + std::pow(T, 2)) * std::pow(A, 6) / 720.0));
        coordUTM->push_back({x, y});
    }
    return true;
}

std::optional<double> PolygonArea::CalculatingPolygoArea() const
{
    if (!coordArray)
        return 0.0;
    return shoelace(*coordArray);
}

std::optional<double> PolygonArea::CalculatingPolygoAreaUTM() const
{
    if (!coordUTM)
        return 0.0;
    // Refuses a partly converted outline, whose remaining rows would otherwise close into a
    // different ring and give a plausible but wrong area.
    if (coordArray && coordUTM->size() < coordArray->size())
        return std::nullopt;
    return shoelace(*coordUTM);
}

AreaComputation ComputingArea(const QString& verticeText, CoordinateUnits units,
                              std::optional<CoordinateSystem> coordinateSystem)
{
    // Starts with 0 hectares and an empty message, and each early return below leaves them so. The
    // vertex lists are filled in place inside the result, so the caller receives them even after a
    // failure.
    AreaComputation result;
    const QString failurePrefix = QStringLiteral("Error: CalculateAreaForm::CalculAreaButton_Click():   ");
    guardedVoid(failurePrefix, [&] {
        PolygonArea& polygon = result.polygonArea;
        polygon.LoadingCoordData_from_CoordinaRichTextBox(verticeText);

        std::optional<double> squareMetres;
        if (units == CoordinateUnits::LongitudeLatitude) {
            if (coordinateSystem) {
                const Ellipsoid ellipsoid = ellipsoidOf(*coordinateSystem);
                // The returned flag is not needed, since a stopped conversion shows up as a
                // missing area below.
                polygon.Converting_Long_Lat_to_UTM(ellipsoid.a, ellipsoid.f);
            } else {
                // The flow goes on after this notice: coordUTM is still absent, so the area is 0
                // and the result message is shown as well.
                showPlain(
                    choose(u"You must select a coordinate system", u"Vous devez choisir un Système de Coordinnées"));
            }
            squareMetres = polygon.CalculatingPolygoAreaUTM();
            if (!squareMetres) {
                // An area is missing only when coordUTM exists, so it can be dereferenced. Its
                // size is the number of rows converted, and one more is the vertex that stopped
                // it: 4 rows converted means vertex 5.
                reportFailure(failurePrefix, choose(u"vertex %1 could not be converted to UTM",
                                                    u"le sommet %1 n'a pas pu être converti en UTM")
                                                 .arg(static_cast<qsizetype>(polygon.coordUTM->size()) + 1));
                return;
            }
        } else {
            squareMetres = polygon.CalculatingPolygoArea();
            if (!squareMetres) {
                // The search does find a row, because shoelace gives nothing only when some row is
                // short. It names the first such row in list order.
                const auto shortRow = std::find_if(polygon.coordArray->begin(), polygon.coordArray->end(),
                                                   [](const PolygonArea::Row& row) { return row.size() < 2; });
                reportFailure(failurePrefix, fewerThanTwoValues(shortRow - polygon.coordArray->begin() + 1));
                return;
            }
        }

        // Hectares in single precision, as the area has always been shown.
        const float hectares = static_cast<float>(*squareMetres) / 10000.0f;
        // Catches an infinite or NaN sum as well as an area outside the range of float, before
        // either reaches the message.
        if (!std::isfinite(hectares)) {
            reportFailure(failurePrefix, choose(u"the area of these vertices is too large to compute",
                                                u"la surface de ces sommets est trop grande pour être calculée"));
            return;
        }
        result.message = choose(u"Area calculated:  ", u"La suface calculée est:  ") + Numbers::generalSingle(hectares)
                         + QStringLiteral("Hectares");
        // Stored from the rounded digits rather than from the float, so that the number handed
        // back agrees with the text of the message.
        result.hectares = shownSevenDigits(hectares);
        showPlain(result.message);
    });
    return result;
}

} // namespace lignovar
