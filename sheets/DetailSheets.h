#pragma once
// The detail export of a bushland or plantation result in the format its
// file name asks for: CSV (the default), or a workbook when the name ends
// ".xlsx" or ".ods", with numbers as numeric cells. Bushland workbooks hold
// a sheet of trees, a sheet of plots and, when one is given, the sheet
// "stand table"; plantation workbooks one sheet of plants. Columns are those
// of the CSV file.

#include "bushland/DetailExport.h"
#include "bushland/StandTable.h"
#include "plantation/DetailExport.h"

#include <QByteArray>
#include <QString>

namespace lignovar {

// The bytes of the file at path; throws std::runtime_error when a workbook
// cannot be built.
QByteArray BushlandDetailFile(const BushlandDetail& detail, const QString& path,
                              const StandTable* standTable = nullptr);
QByteArray PlantationDetailFile(const PlantationDetail& detail, const QString& path);
// The stand table alone: its CSV file, or a workbook of the one sheet
// "stand table".
QByteArray StandTableFile(const StandTable& table, const QString& path);

} // namespace lignovar
