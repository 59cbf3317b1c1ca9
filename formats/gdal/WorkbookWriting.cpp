/*
 * Builds a spreadsheet file in GDAL's memory file system and hands back its bytes, so nothing
 * touches the disk. Each table becomes a layer, its columns fields and its rows features; the
 * closed dataset is then copied out and the memory file removed. Any step that fails throws, and
 * the memory file is removed on that path too.
 */
#include "formats/gdal/GdalOperations.h"

#include "formats/gdal/GdalSupport.h"
#include "sheets/SheetWriting.h"

#include <QAtomicInteger>

#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <stdexcept>
#include <string>

namespace lignovar::gdal {
namespace {

OGRFieldType fieldType(SheetColumnType type)
{
    switch (type) {
    case SheetColumnType::Integer: return OFTInteger;
    case SheetColumnType::Real: return OFTReal;
    case SheetColumnType::Text: break;
    }
    return OFTString;
}

// Call it right after the GDAL call that failed, since it quotes the last error and a later call
// may replace that.
[[noreturn]] void failing(const std::string& step)
{
    throw std::runtime_error("cannot build the workbook (" + step + "): " + CPLGetLastErrorMsg());
}

// A name in GDAL's memory file system no other export uses at the same time.
std::string memoryFileName(SheetFileFormat format)
{
    // Relaxed order is enough, as only the uniqueness of each number matters: the first export
    // gets 0, the next 1, even from different threads.
    static QAtomicInteger<quint64> counter;
    return "/vsimem/lignovar-export-" + std::to_string(counter.fetchAndAddRelaxed(1))
           + (format == SheetFileFormat::Ods ? ".ods" : ".xlsx");
}

void fillingLayer(GDALDataset& dataset, const SheetTable& table)
{
    OGRLayer* layer = dataset.CreateLayer(table.name.toUtf8().constData(), nullptr, wkbNone, nullptr);
    if (!layer)
        failing("sheet " + table.name.toStdString());
    // All columns come before the first row, because each feature is built from the layer's
    // definition.
    for (const SheetColumn& column : table.columns) {
        OGRFieldDefn field(column.heading.toUtf8().constData(), fieldType(column.type));
        if (layer->CreateField(&field) != OGRERR_NONE)
            failing("column " + column.heading.toStdString());
    }
    for (const std::vector<SheetCell>& row : table.rows) {
        OGRFeature feature(layer->GetLayerDefn());
        // Cells beyond the columns are dropped and a short row leaves its last fields unset: with
        // 3 columns, 5 cells write 3 and 2 cells write 2. A cell holding none of the three types
        // also stays unset.
        for (size_t i = 0; i < row.size() && i < table.columns.size(); ++i) {
            const int field = static_cast<int>(i);
            if (const auto* text = std::get_if<QString>(&row[i]))
                feature.SetField(field, text->toUtf8().constData());
            else if (const auto* whole = std::get_if<int>(&row[i]))
                feature.SetField(field, *whole);
            else if (const auto* real = std::get_if<double>(&row[i]))
                feature.SetField(field, *real);
        }
        if (layer->CreateFeature(&feature) != OGRERR_NONE)
            failing("row");
    }
}

} // namespace

QByteArray writingWorkbook(SheetFileFormat format, const std::vector<SheetTable>& tables)
{
    registeringDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format == SheetFileFormat::Ods ? "ODS" : "XLSX");
    if (!driver)
        throw std::runtime_error("GDAL has no spreadsheet driver");
    const std::string name = memoryFileName(format);
    const QuietErrors quiet;
    QByteArray bytes;
    try {
        GDALDatasetUniquePtr dataset(driver->Create(name.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!dataset)
            failing("create");
        for (const SheetTable& table : tables)
            fillingLayer(*dataset, table);
        // The driver writes the package when the dataset closes.
        dataset.reset();
        if (quiet.failed())
            failing("write");
        vsi_l_offset length = 0;
        // FALSE leaves the buffer owned by the memory file, so the bytes must be copied before
        // VSIUnlink frees them.
        GByte* data = VSIGetMemFileBuffer(name.c_str(), &length, FALSE);
        if (!data)
            failing("read back");
        bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (...) {
        // The dataset is local to the try block, so it is already closed when its file is removed
        // here.
        VSIUnlink(name.c_str());
        throw;
    }
    VSIUnlink(name.c_str());
    return bytes;
}

} // namespace lignovar::gdal
