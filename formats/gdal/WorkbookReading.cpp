#include "formats/gdal/GdalOperations.h"

#include "formats/gdal/GdalSupport.h"
#include "sheets/Workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cpl_conv.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace lignovar::gdal {
namespace {

// Tries UTF-8 first and falls back on Latin-1 for the whole cell. A Latin-1 "forêt" holds the byte
// EA followed by "t", which is no valid UTF-8, so it is decoded again as Latin-1.
QString cellText(const char* bytes)
{
    // Cells are UTF-8 in workbooks; a CSV file from an older program may be
    // Latin-1.
    const QByteArray raw(bytes);
    // Stateless makes a sequence cut off at the end of the cell an error, instead of a beginning
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return QString::fromLatin1(raw);
    return text;
}

// Every cell as the text the file holds, and the first row as a row:
// headings are recognised by the program, by name.
struct CellsAsTexts {
    // The last argument, false, makes these values override options that are already set. Each
    // setter puts the former value back when it is destroyed.
    const CPLConfigOptionSetter xlsxHeaders{"OGR_XLSX_HEADERS", "DISABLE", false};
    const CPLConfigOptionSetter xlsxTypes{"OGR_XLSX_FIELD_TYPES", "STRING", false};
    const CPLConfigOptionSetter odsHeaders{"OGR_ODS_HEADERS", "DISABLE", false};
    const CPLConfigOptionSetter odsTypes{"OGR_ODS_FIELD_TYPES", "STRING", false};
};

// Whether GDAL's table drivers said that they read the first 2000 columns
// of a sheet only ("Set OGR_ODS_MAX_FIELD_COUNT ..." as a warning of the CSV
// and ODS drivers, a failure of the XLSX driver).
bool columnsCut(const QuietErrors& errors)
{
    return errors.reported(QLatin1StringView("_MAX_FIELD_COUNT"))
           || errors.reported(QLatin1StringView("Maximum number of fields supported"));
}

class GdalWorkbook final : public OpenedWorkbook {
public:
    explicit GdalWorkbook(GDALDatasetUniquePtr dataset) : dataset_(std::move(dataset))
    {
        for (int i = 0; i < dataset_->GetLayerCount(); ++i)
            sheetNames_.append(cellText(dataset_->GetLayer(i)->GetName()));
    }

    QStringList sheetNames() const override { return sheetNames_; }
    void readingColumns() const
    {
        for (int i = 0; i < dataset_->GetLayerCount(); ++i)
            dataset_->GetLayer(i)->GetLayerDefn();
    }

    bool readingRows(int index, const std::function<bool(const SheetRow&)>& each, QString& failure) const override
    {
        const CellsAsTexts texts;
        QuietErrors quiet;
        OGRLayer* layer = dataset_->GetLayer(index);
        layer->ResetReading();
        SheetRow row;
        for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature; feature.reset(layer->GetNextFeature())) {
            const int fields = feature->GetFieldCount();
            row.number = static_cast<int>(feature->GetFID());
            row.cells.assign(static_cast<size_t>(fields), QString());
            for (int i = 0; i < fields; ++i)
                if (feature->IsFieldSetAndNotNull(i))
                    row.cells[static_cast<size_t>(i)] = cellText(feature->GetFieldAsString(i));
            if (!each(row))
                return true;
        }
        failure = columnsCut(quiet) ? QStringLiteral("more than 2000 columns") : quiet.reason();
        return !quiet.failed() && !columnsCut(quiet);
    }

private:
    GDALDatasetUniquePtr dataset_;
    QStringList sheetNames_;
};

// Whether the OpenDocument package says that its parts are encrypted (its
// manifest gives their encryption data).
bool isEncryptedPackage(const QByteArray& path)
{
    VSILFILE* manifest = VSIFOpenL(("/vsizip/" + path + "/META-INF/manifest.xml").constData(), "rb");
    if (!manifest)
        return false;
    // The manifest names each part in a few lines: a bound for a hostile one.
    QByteArray text(1 << 20, Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(VSIFReadL(text.data(), 1, static_cast<size_t>(text.size()), manifest)));
    VSIFCloseL(manifest);
    return text.contains("encryption-data");
}

} // namespace

std::unique_ptr<OpenedWorkbook> openingWorkbook(const QString& path, bool package, QString& failure,
                                                WorkbookOpening& opening)
{
    registeringDrivers();
    const CellsAsTexts texts;
    const char* const packageDrivers[] = {"XLSX", "ODS", nullptr};
    const char* const csvDrivers[] = {"CSV", nullptr};
    const char* const csvOptions[] = {"HEADERS=NO", "AUTODETECT_TYPE=NO", nullptr};
    QuietErrors quiet;
    // Absolute, so that no name reads as a GDAL prefix ("CSV:real.csv").
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    opening = WorkbookOpening::Unreadable;
    if (package && unpackedBytes(name) > MaximumInputBytes) {
        opening = WorkbookOpening::TooLarge;
        return nullptr;
    }
    GDALDatasetUniquePtr dataset(GDALDataset::Open(name.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                   package ? packageDrivers : csvDrivers,
                                                   package ? nullptr : csvOptions, nullptr));
    // The ODS driver knows a package by its name; under another name it is
    // asked by prefix.
    if (!dataset && package)
        dataset.reset(GDALDataset::Open(("ODS:" + name).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, packageDrivers,
                                        nullptr, nullptr));
    // The ODS driver parses the package when first asked for its sheets,
    // the XLSX driver each sheet when first asked for its columns.
    auto workbook = dataset ? std::make_unique<GdalWorkbook>(std::move(dataset)) : nullptr;
    if (workbook)
        workbook->readingColumns();
    failure = quiet.reason();
    if (columnsCut(quiet)) {
        opening = WorkbookOpening::TooWide;
        return nullptr;
    }
    if (workbook && !quiet.failed() && !workbook->sheetNames().isEmpty()) {
        opening = WorkbookOpening::Opened;
        return workbook;
    }
    if (package && isEncryptedPackage(name))
        opening = WorkbookOpening::Protected;
    else if (workbook && quiet.failed())
        opening = WorkbookOpening::Damaged;
    return nullptr;
}

} // namespace lignovar::gdal
