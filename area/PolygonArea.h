#pragma once
// Area of a plantation or bushland outline from the vertex text of the area
// window: one vertex per line in plain metres, UTM metres or longitude and
// latitude (decimal degrees, degrees-minutes or degrees-minutes-seconds).
// Longitude/latitude vertices are projected one by one to UTM (forward
// transverse Mercator series of the USGS working manual, truncated at the
// terms listed in Converting_Long_Lat_to_UTM), each in its own zone or, when
// they lie in several, all in one, before the shoelace area.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lignovar {

// Semi-major axis a in metres and flattening f of an ellipsoid.
struct Ellipsoid {
    double a;
    double f;
};

// Entries of the coordinate-system list, the value being the position in
// the list.
enum class CoordinateSystem { NoGPS = 0, WGS84 = 1, NAD27 = 2 };

inline constexpr std::array<CoordinateSystem, 3> coordinateSystems{CoordinateSystem::NoGPS, CoordinateSystem::WGS84,
                                                                   CoordinateSystem::NAD27};

// "No GPS", "WGS 84", "NAD 27" (the same in both languages).
QString coordinateSystemName(CoordinateSystem system);
// The entry of a name given exactly as coordinateSystemName writes it.
std::optional<CoordinateSystem> coordinateSystemFromName(const QString& name);
// "No GPS" is GRS 80, "WGS 84" WGS 84, "NAD 27" Clarke 1866.
Ellipsoid ellipsoidOf(CoordinateSystem system);
// "GRS 80", "WGS 84", "Clarke 1866": the name of the ellipsoid of an entry.
QString ellipsoidNameOf(CoordinateSystem system);

// Unit of the vertex text; Meters and UTM are both plane metres.
enum class CoordinateUnits { Meters, UTM, LongitudeLatitude };

// The UTM zone, 1 to 60, of a longitude in degrees (the zone whose central
// meridian PolygonArea::getUTM_meridien_refe gives).
int utmZoneOf(double longitude);

// Longitudes from west to east in degrees. An outline across the 180th
// meridian, whose longitudes lie closer together that way, runs east of 180
// (179.5 to 180.5 for 179.5 and -179.5).
struct LongitudeRange {
    double west = 0;
    double east = 0;
    double span() const { return east - west; }
    // The middle, from -180 up to 180.
    double middle() const;
};

class PolygonArea {
public:
    // Values of one line: value 0 is X (easting in metres or longitude in
    // degrees), value 1 is Y (northing or latitude); later values are kept
    // but unused.
    using Row = std::vector<double>;
    // Easting and northing in metres.
    using UtmRow = std::array<double, 2>;

    // Absent until a vertex list has been read.
    std::optional<std::vector<Row>> coordArray;
    // Absent until a conversion has run; one row per converted row of
    // coordArray.
    std::optional<std::vector<UtmRow>> coordUTM;
    // How many numbers the line of each coordArray row gave: every part of
    // every field that holds anything (degrees, minutes and seconds count
    // one each), so that a row that gives more than it uses can be told.
    std::vector<int> coordNumbersGiven;
    // The line (from 1) of the vertex text each coordArray row was read
    // from: empty lines hold no vertex.
    std::vector<qsizetype> coordLines;
    // The line (from 1) whose field could not be read, where the last
    // reading stopped; none when every line was read.
    std::optional<qsizetype> refusedLine;

    // Replaces coordArray with the rows of the lines (one vertex per line).
    // Fields are cut at every tab and comma, a field's parts at every single
    // blank; 1 part is a number, 2 parts degrees and minutes, 3 or more
    // degrees, minutes and seconds (further parts ignored), a negative degrees
    // part making the whole value negative. Empty lines are skipped. A field
    // that cannot be read stops the reading with the loading message, keeping
    // the rows of the lines before it; unreadable minutes or seconds are shown
    // and left out of the value.
    void Filling_coordArray(const QStringList& tempArray);

    // Reads the vertex text (cut at every line break) into coordArray; an
    // empty text leaves coordArray absent.
    void LoadingCoordData_from_CoordinaRichTextBox(const QString& text);

    // Central meridian in degrees of the 6-degree UTM zone of a longitude in
    // degrees.
    static double getUTM_meridien_refe(double longitude);

    // The longitudes of the coordArray rows up to the first with fewer than
    // two values, as one range; none without such a row.
    std::optional<LongitudeRange> longitudeRange() const;

    // The central meridian every vertex is projected on when the vertices
    // (the rows of longitudeRange) lie in more than one UTM zone: that of the
    // middle of their range. None when they lie in one zone.
    std::optional<double> sharedCentralMeridian() const;

    // Replaces coordUTM with the UTM easting and northing (metres, false
    // easting 500000, no false northing) of every coordArray row (longitude,
    // latitude in decimal degrees) on the ellipsoid of semi-major axis a in
    // metres and flattening f. Vertices in one zone each use the central
    // meridian of their own longitude; vertices in several zones all use
    // sharedCentralMeridian, since an outline cut into zones has no area.
    // Does nothing when coordArray is absent. A row with fewer than two
    // values stops the conversion with the loading message, keeping the rows
    // converted before it, and gives false.
    bool Converting_Long_Lat_to_UTM(double a, double f);

    // Plane area in square metres of the coordArray rows taken as (X, Y)
    // metres in list order, the ring closed from the last row to the first;
    // 0 when the list is absent. Nothing when a row holds fewer than two
    // values.
    std::optional<double> CalculatingPolygoArea() const;
    // The same area of coordUTM; 0 when it is absent. Nothing when the
    // conversion stopped before the last row of coordArray.
    std::optional<double> CalculatingPolygoAreaUTM() const;
};

// What the area window's Compute gives back.
struct AreaComputation {
    // Hectares exactly as the result message shows them (7 significant
    // digits); 0 when the computation failed.
    double hectares = 0.0;
    // The result message that was shown; empty when the computation failed.
    QString message;
    // The vertex list read and, for longitude/latitude, its UTM rows.
    PolygonArea polygonArea;
};

// The whole Compute of the area window: reads the vertex text, projects it
// when the units are longitude/latitude (on the ellipsoid of the selected
// coordinate system; none selected shows the selection message and gives 0),
// computes the area and shows the result message "Area calculated:  " ...
// "Hectares". A row with fewer than two values, a stopped conversion or an
// area beyond single precision is reported under
// "Error: CalculateAreaForm::CalculAreaButton_Click():   " instead, with 0
// hectares and no result message. Every message goes through the platform.
AreaComputation ComputingArea(const QString& verticeText, CoordinateUnits units,
                              std::optional<CoordinateSystem> coordinateSystem);

} // namespace lignovar
