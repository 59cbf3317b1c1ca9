#pragma once
// Workbooks for the sheet tests, made at test time through GDAL from the
// data texts of examples/: the first line gives the headings (columns past
// it get empty headings), numbers become numeric cells.

#include "platform/InputTexts.h"
#include "sheets/SheetWriting.h"
#include "sheets/Workbook.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace lignovar::testing {

// The fields of each line of a data text cut at tabs.
inline std::vector<QStringList> textRows(const QString& text)
{
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
    return rows;
}

// A table of rows whose first row holds the headings; a column whose cells
// all read as numbers is numeric.
inline SheetTable tableOf(const QString& name, const std::vector<QStringList>& rows)
{
    size_t width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, static_cast<size_t>(row.size()));
    SheetTable table{name, {}, {}};
    for (size_t c = 0; c < width; ++c) {
        bool numeric = true;
        for (size_t r = 1; r < rows.size(); ++r)
            if (static_cast<qsizetype>(c) < rows[r].size()) {
                bool ok = false;
                QLocale::c().toDouble(rows[r][static_cast<qsizetype>(c)], &ok);
                numeric = numeric && ok;
            }
        const QString heading =
            static_cast<qsizetype>(c) < rows[0].size() ? rows[0][static_cast<qsizetype>(c)] : QString();
        table.columns.push_back({heading, numeric ? SheetColumnType::Real : SheetColumnType::Text});
    }
    for (size_t r = 1; r < rows.size(); ++r) {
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
    qsizetype width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, row.size());
    QByteArray csv;
    for (QStringList row : rows) {
        while (row.size() < width)
            row.append(QString());
        csv += row.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return csv;
}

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
    if (suffix == QLatin1String("csv"))
        return writingFile(path, csvOf(rows));
    return writingFile(
        path, WritingWorkbookBytes(suffix == QLatin1String("ods") ? SheetFileFormat::Ods : SheetFileFormat::Xlsx,
                                   {tableOf(sheet, rows)}));
}

} // namespace lignovar::testing
