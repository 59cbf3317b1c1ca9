#pragma once
// What lignovar-cli area computes from: the outline of a GIS file (GPX, KML,
// GeoJSON, Shapefile, GeoPackage, ... told apart by their content) turned into
// a vertex list, or a vertex list as the area window's box holds it.

#include "area/PolygonArea.h"
#include "cli/CommandSupport.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lignovar::cli {

struct AreaInput {
    QString verticeText;
    CoordinateUnits units = CoordinateUnits::Meters;
    std::optional<CoordinateSystem> datum;
    // Of an outline from a GIS file: holes not subtracted, WGS 84 assumed.
    QStringList warnings;
    // WKT of the UTM system of an outline from a GIS file; empty otherwise.
    QString planeSystem;
    // The outline's name for a saved file: its feature's name, else the
    // input file's.
    QString name;
    // The file whose lines are the vertex text ("-": standard input); none
    // for an outline of a GIS file or of an inputs file.
    std::optional<QString> vertexFile;
    // --save-outline FILE.
    std::optional<QString> saveOutline;
};

// Reads the operand of the area command with its --units, --datum, --layer,
// --feature and --part. Without --units the file must be a GIS file, whose
// outline gives the units and datum; given, they must agree with it. Nothing,
// with `status` set after writing why, when there is nothing to compute.
std::optional<AreaInput> readingAreaInput(Arguments& args, const QString& command, int& status);

// After the result line: writes the outline of the computation to the file
// of --save-outline, if given, as the area window's Save Outline does.
// Printed, or Usage after writing why it could not be saved.
int savingOutlineOption(const AreaInput& input, const AreaComputation& result);

} // namespace lignovar::cli
