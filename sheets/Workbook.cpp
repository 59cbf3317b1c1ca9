/*
 * Recognises spreadsheet files and opens them through the GDAL module, turning each failure
 * handled here into an error whose message is in the current language. isSheetFile is a cheap test
 * on the first bytes and the suffix, while the Workbook constructor does the full checks, from the
 * least costly to the actual opening, and then stores the sheet names. readingRows looks a sheet
 * up by its position in that stored list, so the list must keep the order of the opened workbook.
 * The two functions at the end build the cell positions and column letters used in texts for the
 * user.
 */
#include "sheets/Workbook.h"

#include "formats/GdalModule.h"
#include "platform/InputFile.h"
#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lignovar {
namespace {

// Both .xlsx and .ods are zip packages, so this one signature covers them. The length is given
// explicitly, as for the signature below, so that the array holds exactly the bytes to compare.
const QByteArray ZipSignature("PK\x03\x04", 4);
// Office keeps a password-protected workbook (and the old .xls) in a
// compound file, which no table driver reads.
const QByteArray CompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Eight bytes are enough for the longer of the two signatures. A file that cannot be opened gives
// an empty array, which starts with neither.
QByteArray leadingBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
}

// Also false when the file cannot be opened or read, so false does not prove that the content is
// text.
bool holdsNulByte(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        // Reading 1 MiB at a time keeps memory use small for large files. A single byte is sought,
        // so a chunk boundary cannot split a match.
        const QByteArray chunk = file.read(1 << 20);
        // A failed read returns nothing without reaching the end; without this exit the loop might
        // not finish.
        if (chunk.isEmpty())
            return false;
        if (chunk.contains('\0'))
            return true;
    }
    return false;
}

bool hasSheetSuffix(const QString& path)
{
    // Only the part after the last dot counts, in any letter case: "plots.v2.XLSX" gives "xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods");
}

QString unreadableWorkbook(const QString& path, const QString& reason)
{
    QString message = BiomassUtilities::Choose(
                          QStringLiteral("The file %1 cannot be read as a workbook: it is damaged, cut short or "
                                         "not a spreadsheet."),
                          QStringLiteral("Le fichier %1 ne peut pas être lu comme un classeur : il est endommagé, "
                                         "tronqué ou n'est pas une feuille de calcul."))
                          .arg(QDir::toNativeSeparators(path));
    // The reason goes on a line of its own, and is added after arg() so that a "%1" inside it
    // stays as it is.
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

// What GDAL reported while it opened or read the workbook.
QString damagedWorkbook(const QString& path, const QString& reason)
{
    // Both values go into one arg() call, which replaces them in a single pass: a path containing
    // "%2" is not filled with the reason.
    return BiomassUtilities::Choose(QStringLiteral("The workbook %1 is damaged: %2"),
                                    QStringLiteral("Le classeur %1 est endommagé : %2"))
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

struct Workbook::Dataset {
    std::unique_ptr<gdal::OpenedWorkbook> opened;
};

// True does not mean that the file will open. Compound files are accepted so that the constructor
// can explain how to save them again, and a file without a known signature is judged by its suffix
// alone.
bool isSheetFile(const QString& path)
{
    const QByteArray lead = leadingBytes(path);
    return lead.startsWith(ZipSignature) || lead.startsWith(CompoundFileSignature) || hasSheetSuffix(path);
}

Workbook::Workbook(const QString& path) : path_(path), dataset_(std::make_unique<Dataset>())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(
            BiomassUtilities::Choose(QStringLiteral("Cannot read %1: %2"), QStringLiteral("Impossible de lire %1 : %2"))
                .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray lead = file.read(8);
    file.close();
    // Tested before the size and the suffix, so that such a file gets this advice whatever its
    // size or name.
    if (lead.startsWith(CompoundFileSignature))
        throw SheetError(
            BiomassUtilities::Choose(
                QStringLiteral("The workbook %1 is protected by a password or is an old Excel file "
                               "(.xls): save it without password as .xlsx or .ods first."),
                QStringLiteral("Le classeur %1 est protégé par un mot de passe ou est un ancien fichier "
                               "Excel (.xls) : enregistrez-le d'abord sans mot de passe en .xlsx ou .ods."))
                .arg(QDir::toNativeSeparators(path)));
    // This is the size on disk, and a file of exactly the limit passes. A small package can still
    // unpack beyond it, which the opening reports as TooLarge.
    if (file.size() > MaximumInputBytes)
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("Cannot read %1: the file is larger than 1 GiB"),
                                                  QStringLiteral("Impossible de lire %1 : le fichier dépasse 1 Gio"))
                             .arg(QDir::toNativeSeparators(path)));

    // Content wins over the name: a zip package named .csv is opened as a package, while plain
    // text named .xlsx is refused here.
    const bool package = lead.startsWith(ZipSignature);
    if (!package && QFileInfo(path).suffix().toLower() != QLatin1String("csv"))
        throw SheetError(unreadableWorkbook(path, QString()));
    // GDAL's CSV reader ends a cell at a NUL byte and reads on out of step,
    // the rest of the line in the next cells.
    if (!package && holdsNulByte(path))
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("The file %1 holds a NUL byte: it is not a CSV text "
                                                                 "file."),
                                                  QStringLiteral("Le fichier %1 contient un octet NUL : ce n'est pas "
                                                                 "un fichier texte CSV."))
                             .arg(QDir::toNativeSeparators(path)));

    QString failure;
    gdal::WorkbookOpening opening = gdal::WorkbookOpening::Unreadable;
    try {
        dataset_->opened = gdal::module().openingWorkbook(path, package, failure, opening);
    } catch (const gdal::ModuleError& error) {
        // Passed on as a SheetError, so that callers need not know the module's own error type.
        throw SheetError(error.message());
    }
    // Every outcome but Opened throws, so the sheet names below are read only from an opened
    // workbook.
    switch (opening) {
    case gdal::WorkbookOpening::Opened: break;
    case gdal::WorkbookOpening::Unreadable: throw SheetError(unreadableWorkbook(path, failure));
    case gdal::WorkbookOpening::Damaged: throw DamagedWorkbookError(damagedWorkbook(path, failure));
    case gdal::WorkbookOpening::Protected:
        throw SheetError(BiomassUtilities::Choose(
                             QStringLiteral("The workbook %1 is protected by a password: save it without password "
                                            "first."),
                             QStringLiteral("Le classeur %1 est protégé par un mot de passe : enregistrez-le d'abord "
                                            "sans mot de passe."))
                             .arg(QDir::toNativeSeparators(path)));
    case gdal::WorkbookOpening::TooWide:
        throw SheetError(BiomassUtilities::Choose(
                             QStringLiteral("The workbook %1 has a sheet of more than 2000 columns, more than this "
                                            "program reads."),
                             QStringLiteral("Le classeur %1 a une feuille de plus de 2000 colonnes, plus que ce "
                                            "programme n'en lit."))
                             .arg(QDir::toNativeSeparators(path)));
    case gdal::WorkbookOpening::TooLarge:
        throw SheetError(BiomassUtilities::Choose(
                             QStringLiteral("Cannot read %1: the file is larger than 1 GiB once unpacked"),
                             QStringLiteral("Impossible de lire %1 : le fichier dépasse 1 Gio une fois décompressé"))
                             .arg(QDir::toNativeSeparators(path)));
    }
    sheetNames_ = dataset_->opened->sheetNames();
}

// Defined here because Dataset is complete only in this file, and destroying the pointer needs the
// complete type.
Workbook::~Workbook() = default;

void Workbook::readingRows(const QString& sheet, const std::function<bool(const SheetRow&)>& each) const
{
    // The comparison is case-sensitive, and of two sheets with the same name the first is taken.
    const qsizetype index = sheetNames_.indexOf(sheet);
    if (index < 0)
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("The workbook has no sheet named %1; its sheets: %2"),
                                                  QStringLiteral("Le classeur n'a pas de feuille nommée %1 ; ses "
                                                                 "feuilles : %2"))
                             .arg(sheet, sheetNames_.join(QStringLiteral(", "))));
    QString failure;
    // The callback may already have received rows when this throws, so a caller should not treat
    // what it has gathered as the whole sheet.
    if (!dataset_->opened->readingRows(static_cast<int>(index), each, failure))
        throw DamagedWorkbookError(damagedWorkbook(path_, failure));
}

QString cellPlace(const QString& sheet, int row, const QString& column)
{
    return BiomassUtilities::Choose(QStringLiteral("Sheet %1, row %2, column %3: "),
                                    QStringLiteral("Feuille %1, ligne %2, colonne %3 : "))
        .arg(sheet, QString::number(row), column);
}

// Takes a column counted from 0; a negative one of -1 gives an empty text.
QString columnLetters(int column)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the rest - 1 in both places. Column 25 gives
    // Z; column 26 starts with rest 27, gives A, leaves rest 1 and gives another A: AA.
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

} // namespace lignovar
