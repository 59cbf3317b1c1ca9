// Cells and headings of a sheet turned into the data text of the bushland
// and plantation boxes: the input is a table (cells ended by tabs, rows by
// line feeds, any byte inside a cell), written as a CSV file with every cell
// quoted and read back through the GDAL module as a user's file is. No
// crash, hang or leak; a refused sheet says why; a converted one gives a
// line of text per sheet row it names.

#include "fuzz/FuzzSupport.h"
#include "reference/BiomassUtilities.h"
#include "sheets/SheetDataText.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <unistd.h>

using namespace lignovar;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The table as a CSV file: each cell between quotation marks, its own
// quotation marks doubled.
QByteArray csvOf(const QByteArray& table)
{
    QByteArray csv;
    for (const QByteArray& row : table.split('\n')) {
        QByteArrayList cells;
        for (QByteArray cell : row.split('\t'))
            cells.append('"' + cell.replace('"', "\"\"") + '"');
        csv += cells.join(',') + "\r\n";
    }
    return csv;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::QuietPlatform& platform = fuzz::installQuietPlatform();
    static const QString path = QDir::temp().filePath(QStringLiteral("lignovar-fuzz-%1.csv").arg(::getpid()));
    if (size == 0)
        return 0;
    const uint8_t settings = data[0];
    platform.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    BiomassUtilities::Lng = (settings & 0x01) ? BiomassUtilities::Francais : BiomassUtilities::English;
    const SheetLayout layout = static_cast<SheetLayout>(((settings >> 1) & 0x03) % 3);
    SheetReading reading;
    if (settings & 0x08)
        reading.diameterCode = QStringLiteral("DBH");

    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(csvOf(QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1))));
    }
    try {
        const Workbook workbook(path);
        const SheetDataText converted =
            ConvertingSheetToDataText(workbook, workbook.sheetNames().constFirst(), layout, reading);
        const QStringList lines = converted.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        check(static_cast<size_t>(lines.size()) == converted.rows.size());
        for (const QString& line : lines)
            check(!line.contains(QLatin1Char('\r')));
        for (const int row : converted.rows)
            check(row >= 1);
        (void)holdsDataLine(converted.text);
        (void)sheetNotes(converted);
    } catch (const SheetError& error) {
        check(!error.message().isEmpty());
    }
    QFile::remove(path);
    return 0;
}
