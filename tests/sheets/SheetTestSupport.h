/*
 * Turns rows of strings into sheet files along two paths that take the same input, a vector of
 * rows with the headings first. One path goes through the program's own writer: tableOf gives the
 * columns their types and WritingWorkbookBytes makes the XLSX or ODS bytes, while csvOf joins the
 * cells itself. The other path spells out the XML of a minimal package by hand and zips it, so
 * that cell texts reach the file unescaped. The functions only build and return values, and
 * writingFile is the one place where bytes go to disk.
 */
#pragma once
// Workbooks for the sheet tests, made at test time through GDAL from the
// data texts of examples/: the first line gives the headings (columns past
// it get empty headings), numbers become numeric cells.

#include "platform/InputTexts.h"
#include "sheets/SheetWriting.h"
#include "sheets/Workbook.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace lignovar::testing {

// The fields of each line of a data text cut at tabs.
inline std::vector<QStringList> textRows(const QString& text)
{
    // Empty lines and empty fields are dropped, so "a", two tabs and "b" give the two cells a and
    // b. Rows may therefore differ in length, which the functions below allow for.
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
    return rows;
}

// A table of rows whose first row holds the headings; a column whose cells
// all read as numbers is numeric.
inline SheetTable tableOf(const QString& name, const std::vector<QStringList>& rows)
{
    // The width is that of the longest row, headings included, so a data row longer than the
    // heading row keeps its last cells.
    size_t width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, static_cast<size_t>(row.size()));
    SheetTable table{name, {}, {}};
    for (size_t c = 0; c < width; ++c) {
        // A column counts as numeric until one cell fails to parse: a single SAB among numbers
        // makes the whole column text. The heading row is left out, cells missing from short rows
        // do not count, and a column without data cells stays numeric. The C locale keeps the
        // result independent of the language a test has set.
        bool numeric = true;
        for (size_t r = 1; r < rows.size(); ++r)
            if (static_cast<qsizetype>(c) < rows[r].size()) {
                bool ok = false;
                QLocale::c().toDouble(rows[r][static_cast<qsizetype>(c)], &ok);
                numeric = numeric && ok;
            }
        // With no rows at all the width is 0 and this loop does not run, so rows[0] is read only
        // when it exists.
        const QString heading =
            static_cast<qsizetype>(c) < rows[0].size() ? rows[0][static_cast<qsizetype>(c)] : QString();
        table.columns.push_back({heading, numeric ? SheetColumnType::Real : SheetColumnType::Text});
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        // Each row is filled up to the full width, with default cells where the source row is too
        // short. Numbers are parsed a second time without a check, because a Real column is one
        // whose cells all parsed above.
        std::vector<SheetCell> cells;
        for (size_t c = 0; c < width; ++c) {
            if (static_cast<qsizetype>(c) >= rows[r].size())
                cells.emplace_back();
            else if (table.columns[c].type == SheetColumnType::Real)
                cells.emplace_back(QLocale::c().toDouble(rows[r][static_cast<qsizetype>(c)]));
            else
                cells.emplace_back(rows[r][static_cast<qsizetype>(c)]);
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// The rows as a CSV text (every row as wide as the widest).
inline QByteArray csvOf(const std::vector<QStringList>& rows)
{
    // Rows a, b, c and 1, 2 come out as "a,b,c" and "1,2,", each ended by a carriage return and
    // line feed.
    qsizetype width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, row.size());
    QByteArray csv;
    // The row is taken by value, so the padding does not touch the caller's rows.
    for (QStringList row : rows) {
        while (row.size() < width)
            row.append(QString());
        // Cells are joined as they are, without quoting, so they must hold no comma, quote or line
        // break: 12,4 would become two cells.
        csv += row.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return csv;
}

// Returns the path so that a call can stand inside another expression. An existing file is
// replaced, and the file is closed when the function returns, so the caller can read it at once.
// If it cannot be opened, the test is marked as failed but goes on with the path.
inline QString writingFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// The rows written as baseName.xlsx, .ods or .csv in folder; the sheet is
// named sheet.
inline QString writingSheetFile(const QString& folder, const QString& baseName, const QString& suffix,
                                const QString& sheet, const std::vector<QStringList>& rows)
{
    const QString path = QDir(folder).filePath(baseName + QLatin1Char('.') + suffix);
    // The sheet name is not used for CSV, a format that has no place for one.
    if (suffix == QLatin1String("csv"))
        return writingFile(path, csvOf(rows));
    // Any suffix other than csv and ods gives XLSX content.
    return writingFile(
        path, WritingWorkbookBytes(suffix == QLatin1String("ods") ? SheetFileFormat::Ods : SheetFileFormat::Xlsx,
                                   {tableOf(sheet, rows)}));
}

// A workbook zipped by hand, every cell a text whose XML is written as it
// is given (so that a test can put in what no writer would: an unescaped
// "&"); one sheet named S.
inline QByteArray handZippedXlsx(const std::vector<QStringList>& rows)
{
    // The sheet and the table of shared strings are built side by side: a cell holds only the
    // index of its text in that table.
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    QByteArray strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Counts through all rows without merging equal texts: rows a, b and c, d get the indices 0, 1
    // and 2, 3.
    int index = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + QByteArray::number(static_cast<int>(r) + 1) + "\">";
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            // References count rows from 1 and columns in letters, so the first cell is A1 and the
            // 27th of the second row is AA2.
            sheet += "<c r=\"" + columnLetters(static_cast<int>(c)).toUtf8()
                     + QByteArray::number(static_cast<int>(r) + 1) + "\" t=\"s\"><v>" + QByteArray::number(index++)
                     + "</v></c>";
            // One string is appended for each index used, in the same order. Skipping or
            // reordering either side would make cells show another cell's text.
            strings += "<si><t>" + rows[r][c].toUtf8() + "</t></si>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    strings += "</sst>";
    const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The parts lead to one another: _rels/.rels names the workbook, its sheet S carries rId1, and
    // the workbook's own relationships resolve rId1 to the sheet and rId2 to the strings. A part
    // that is renamed has to be renamed there and in the content types too.
    return zipPackage({
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/sharedStrings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\""
             + relationships + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\""
             + relationships + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\""
             + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\""
             + relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet},
        {QStringLiteral("xl/sharedStrings.xml"), strings},
    });
}

// The same as an ODS package: every cell a text written as given.
inline QByteArray handZippedOds(const std::vector<QStringList>& rows)
{
    // ODS cells carry their text in place and no reference, so a cell's position follows only from
    // the order of the elements.
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                         "<office:body><office:spreadsheet><table:table table:name=\"S\">";
    for (const QStringList& row : rows) {
        content += "<table:table-row>";
        for (const QString& cell : row)
            content += "<table:table-cell office:value-type=\"string\"><text:p>" + cell.toUtf8()
                       + "</text:p></table:table-cell>";
        content += "</table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    // The mimetype entry is listed first, where the OpenDocument format expects it, and its text
    // matches the media type of the manifest's root entry.
    return zipPackage({
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("META-INF/manifest.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
         "<manifest:file-entry manifest:full-path=\"/\" "
         "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
         "</manifest:manifest>"},
        {QStringLiteral("content.xml"), content},
    });
}

} // namespace lignovar::testing
