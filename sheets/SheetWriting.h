#pragma once
// Tables written as a workbook (XLSX or ODS) by GDAL's drivers, into memory:
// the caller hands the bytes to the safe writer, so that a failed export
// leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace lignovar {

enum class SheetFileFormat { Csv, Xlsx, Ods };

// The format a file name asks for: ".xlsx" or ".ods" (any letter case),
// else CSV.
SheetFileFormat sheetFileFormat(const QString& path);

enum class SheetColumnType { Text, Integer, Real };

struct SheetColumn {
    QString heading;
    SheetColumnType type = SheetColumnType::Text;
};

// An empty cell, a text, a whole number or a real number (a numeric cell).
using SheetCell = std::variant<std::monostate, QString, int, double>;

struct SheetTable {
    QString name;
    std::vector<SheetColumn> columns;
    std::vector<std::vector<SheetCell>> rows; // one cell per column
};

// The bytes of a workbook holding the tables as sheets, in order, headings
// in the first row. format is Xlsx or Ods. Throws std::runtime_error when
// GDAL cannot build it.
QByteArray WritingWorkbookBytes(SheetFileFormat format, const std::vector<SheetTable>& tables);

} // namespace lignovar
