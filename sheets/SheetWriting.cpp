/*
 * Chooses the format by the last suffix, lower-cased so that ".XLSX" counts, with CSV for other
 * names, and leaves the building of workbooks to the GDAL module.
 */
#include "sheets/SheetWriting.h"

#include "formats/GdalModule.h"

#include <QFileInfo>

namespace lignovar {

SheetFileFormat sheetFileFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return SheetFileFormat::Xlsx;
    if (suffix == QLatin1String("ods"))
        return SheetFileFormat::Ods;
    return SheetFileFormat::Csv;
}

QByteArray WritingWorkbookBytes(SheetFileFormat format, const std::vector<SheetTable>& tables)
{
    return gdal::module().writingWorkbook(format, tables);
}

} // namespace lignovar
