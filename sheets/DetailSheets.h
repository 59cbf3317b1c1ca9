#pragma once
// The detail export of a bushland or plantation result in the format its
// file name asks for: CSV (the default), or a workbook when the name ends
// ".xlsx" or ".ods", with numbers as numeric cells. Bushland workbooks hold
// a sheet of trees and a sheet of plots; plantation workbooks one sheet of
// plants. Columns are those of the CSV file.

#include "bushland/DetailExport.h"
#include "plantation/DetailExport.h"

#include <QByteArray>
#include <QString>

namespace lignovar {

// The bytes of the file at path; throws std::runtime_error when a workbook
// cannot be built.
QByteArray BushlandDetailFile(const BushlandDetail& detail, const QString& path);
QByteArray PlantationDetailFile(const PlantationDetail& detail, const QString& path);

} // namespace lignovar
