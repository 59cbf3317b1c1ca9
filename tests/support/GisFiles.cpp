/*
 * Builds GIS test files by writing the features to a temporary CSV and having ogr2ogr convert it.
 * The wkt functions produce geometry text for the features, and the argument lists choose format,
 * layer and coordinate system for the conversion. Failures are recorded with ADD_FAILURE, which
 * does not stop the test, so callers carry on with whatever is returned.
 */
#include "tests/support/GisFiles.h"

#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace lignovar::testing {

QString runningGdalTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The program gets 60 seconds; a timeout, a crash and a nonzero exit code all count as failure
    // and give an empty string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString makingGisFile(const QString& directory, const QString& fileName, const std::vector<GisFeature>& features,
                      const QStringList& arguments)
{
    // The source is named as the file, so that its layer gets the file's name.
    const QDir sources(QDir(directory).filePath(QStringLiteral("ogr2ogr-sources")));
    // Creates the folder itself, and succeeds too when an earlier call has already made it.
    sources.mkpath(QStringLiteral("."));
    // Only the last extension is dropped: "a.b.kml" gives the source "a.b.csv".
    const QString csvPath = sources.filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".csv"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << csvPath.toStdString();
        return {};
    }
    QByteArray text = "WKT,name\n";
    for (const GisFeature& feature : features)
        text += '"' + feature.wkt.toUtf8() + "\",\"" + feature.name.toUtf8() + "\"\n";
    // The quotes around each value keep the commas between WKT vertices inside one CSV field.
    csv.write(text);
    // Closing flushes the buffered text, which must be on disk before ogr2ogr opens the file.
    csv.close();
    const QString path = QDir(directory).filePath(fileName);
    // The WKT column gives the geometry and is no field of the file.
    runningGdalTool(QStringLiteral("ogr2ogr"), QStringList(arguments)
                                                   << QStringLiteral("-oo") << QStringLiteral("KEEP_GEOM_COLUMNS=NO")
                                                   << path << csvPath);
    QFile::remove(csvPath);
    // The path is returned even when the conversion failed; the failure is then already recorded
    // by runningGdalTool.
    return path;
}

QStringList gpxTracks()
{
    // The GPX driver stores multi-line geometries as tracks and single lines as routes, so the
    // type here must agree with the layer name.
    return {QStringLiteral("-f"),     QStringLiteral("GPX"),      QStringLiteral("-nln"),
            QStringLiteral("tracks"), QStringLiteral("-nlt"),     QStringLiteral("MULTILINESTRING"),
            QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326")};
}

QStringList gpxRoutes()
{
    return {QStringLiteral("-f"),     QStringLiteral("GPX"),      QStringLiteral("-nln"),
            QStringLiteral("routes"), QStringLiteral("-nlt"),     QStringLiteral("LINESTRING"),
            QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326")};
}

QStringList gpxWaypoints()
{
    return {QStringLiteral("-f"),   QStringLiteral("GPX"),   QStringLiteral("-nln"),   QStringLiteral("waypoints"),
            QStringLiteral("-nlt"), QStringLiteral("POINT"), QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326")};
}

QStringList byExtension(const QString& fileName)
{
    QStringList arguments{QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326")};
    // The comparison is case-sensitive, and a name with another ending gets no -f, leaving the
    // format to ogr2ogr.
    if (fileName.endsWith(QLatin1String(".kml")))
        arguments << QStringLiteral("-f") << QStringLiteral("KML");
    else if (fileName.endsWith(QLatin1String(".kmz")))
        arguments << QStringLiteral("-f") << QStringLiteral("LIBKML");
    return arguments;
}

QString wktPoints(const std::vector<std::array<double, 2>>& vertices, bool closed)
{
    QStringList points;
    for (const auto& vertex : vertices)
        points.append(Numbers::roundTrip(vertex[0]) + QLatin1Char(' ') + Numbers::roundTrip(vertex[1]));
    // Vertices A, B, C become A,B,C,A when closed. An empty list has no first point to repeat and
    // gives an empty string.
    if (closed && !vertices.empty())
        points.append(points.constFirst());
    return points.join(QLatin1Char(','));
}

QString wktPolygon(const std::vector<std::array<double, 2>>& vertices)
{
    // The inner parentheses enclose the outer ring, the only one written here, so the polygon has
    // no holes.
    return QStringLiteral("POLYGON((%1))").arg(wktPoints(vertices, true));
}

QString wktLine(const std::vector<std::array<double, 2>>& vertices)
{
    return QStringLiteral("LINESTRING(%1)").arg(wktPoints(vertices, false));
}

} // namespace lignovar::testing
