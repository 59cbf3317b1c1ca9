#include "sheets/Workbook.h"

#include "reference/BiomassUtilities.h"
#include "formats/GdalSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>


namespace lignovar {
namespace {

const QByteArray ZipSignature("PK\x03\x04", 4);
// Office keeps a password-protected workbook (and the old .xls) in a
// compound file, which no table driver reads.
const QByteArray CompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

QByteArray leadingBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
}

bool hasSheetSuffix(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods");
}

QString cellText(const char* bytes)
{
    // Cells are UTF-8 in workbooks; a CSV file from an older program may be
    // Latin-1.
    const QByteArray raw(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return QString::fromLatin1(raw);
    return text;
}

QString unreadableWorkbook(const QString& path, const QString& reason)
{
    QString message = BiomassUtilities::Choose(
                          QStringLiteral("The file %1 cannot be read as a workbook: it is damaged, cut short or "
                                         "not a spreadsheet."),
                          QStringLiteral("Le fichier %1 ne peut pas être lu comme un classeur : il est endommagé, "
                                         "tronqué ou n'est pas une feuille de calcul."))
                          .arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

} // namespace

struct Workbook::Dataset {
    GDALDatasetUniquePtr handle;
};

bool isSheetFile(const QString& path)
{
    const QByteArray lead = leadingBytes(path);
    return lead.startsWith(ZipSignature) || lead.startsWith(CompoundFileSignature) || hasSheetSuffix(path);
}

Workbook::Workbook(const QString& path) : path_(path), dataset_(std::make_unique<Dataset>())
{
    gdal::registeringDrivers();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("Cannot read %1: %2"),
                                                  QStringLiteral("Impossible de lire %1 : %2"))
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray lead = file.read(8);
    file.close();
    if (lead.startsWith(CompoundFileSignature))
        throw SheetError(BiomassUtilities::Choose(
                             QStringLiteral("The workbook %1 is protected by a password or is an old Excel file "
                                            "(.xls): save it without password as .xlsx or .ods first."),
                             QStringLiteral("Le classeur %1 est protégé par un mot de passe ou est un ancien fichier "
                                            "Excel (.xls) : enregistrez-le d'abord sans mot de passe en .xlsx ou .ods."))
                             .arg(QDir::toNativeSeparators(path)));

    const bool package = lead.startsWith(ZipSignature);
    if (!package && QFileInfo(path).suffix().toLower() != QLatin1String("csv"))
        throw SheetError(unreadableWorkbook(path, QString()));

    // Every cell as the text the file holds, and the first row as a row:
    // headings are recognised here, by name.
    const CPLConfigOptionSetter xlsxHeaders("OGR_XLSX_HEADERS", "DISABLE", false);
    const CPLConfigOptionSetter xlsxTypes("OGR_XLSX_FIELD_TYPES", "STRING", false);
    const CPLConfigOptionSetter odsHeaders("OGR_ODS_HEADERS", "DISABLE", false);
    const CPLConfigOptionSetter odsTypes("OGR_ODS_FIELD_TYPES", "STRING", false);
    const char* const packageDrivers[] = {"XLSX", "ODS", nullptr};
    const char* const csvDrivers[] = {"CSV", nullptr};
    const char* const csvOptions[] = {"HEADERS=NO", "AUTODETECT_TYPE=NO", nullptr};
    gdal::QuietErrors quiet;
    const QByteArray name = QFile::encodeName(path);
    dataset_->handle.reset(GDALDataset::Open(name.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                             package ? packageDrivers : csvDrivers, package ? nullptr : csvOptions,
                                             nullptr));
    // The ODS driver knows a package by its name; under another name it is
    // asked by prefix.
    if (!dataset_->handle && package)
        dataset_->handle.reset(GDALDataset::Open(("ODS:" + name).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                 packageDrivers, nullptr, nullptr));
    if (!dataset_->handle)
        throw SheetError(unreadableWorkbook(path, quiet.reason()));
    for (int i = 0; i < dataset_->handle->GetLayerCount(); ++i)
        sheetNames_.append(cellText(dataset_->handle->GetLayer(i)->GetName()));
    if (sheetNames_.isEmpty())
        throw SheetError(unreadableWorkbook(path, quiet.reason()));
}

Workbook::~Workbook() = default;

void Workbook::readingRows(const QString& sheet, const std::function<bool(const SheetRow&)>& each) const
{
    const qsizetype index = sheetNames_.indexOf(sheet);
    if (index < 0)
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("The workbook has no sheet named %1; its sheets: %2"),
                                                  QStringLiteral("Le classeur n'a pas de feuille nommée %1 ; ses "
                                                                 "feuilles : %2"))
                             .arg(sheet, sheetNames_.join(QStringLiteral(", "))));
    const CPLConfigOptionSetter xlsxHeaders("OGR_XLSX_HEADERS", "DISABLE", false);
    const CPLConfigOptionSetter xlsxTypes("OGR_XLSX_FIELD_TYPES", "STRING", false);
    const CPLConfigOptionSetter odsHeaders("OGR_ODS_HEADERS", "DISABLE", false);
    const CPLConfigOptionSetter odsTypes("OGR_ODS_FIELD_TYPES", "STRING", false);
    gdal::QuietErrors quiet;
    OGRLayer* layer = dataset_->handle->GetLayer(static_cast<int>(index));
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
            return;
    }
    if (quiet.failed())
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("The sheet %1 of %2 cannot be read to its end: %3"),
                                                  QStringLiteral("La feuille %1 de %2 ne peut pas être lue jusqu'au "
                                                                 "bout : %3"))
                             .arg(sheet, QDir::toNativeSeparators(path_), quiet.reason()));
}

QString cellPlace(const QString& sheet, int row, const QString& column)
{
    return BiomassUtilities::Choose(QStringLiteral("Sheet %1, row %2, column %3: "),
                                    QStringLiteral("Feuille %1, ligne %2, colonne %3 : "))
        .arg(sheet, QString::number(row), column);
}

QString columnLetters(int column)
{
    QString letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

} // namespace lignovar
