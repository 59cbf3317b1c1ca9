#pragma once
// The module's functions, as the table of formats/GdalModule.h gives them
// to the program.

#include "formats/GdalModule.h"

namespace lignovar::gdal {

std::unique_ptr<OpenedWorkbook> openingWorkbook(const QString& path, bool package, QString& failure,
                                                WorkbookOpening& opening);
QByteArray writingWorkbook(SheetFileFormat format, const std::vector<SheetTable>& tables);
void readingOutlineFile(const QString& path, bool namedAsGisFile, const ProgressReport& progress,
                        OutlineFileContents& contents);
OutlineWriteFailure writingOutline(const QString& path, const OutlineSaveFormat& format, const OutlineToSave& outline,
                                   const Ellipsoid& ellipsoid);

} // namespace lignovar::gdal
