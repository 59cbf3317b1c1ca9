#pragma once
// One workbook (XLSX, ODS) or headed CSV file opened through GDAL: its sheet
// names and the cells of a sheet as texts, row by row.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lignovar {

// Why a workbook or one of its sheets cannot be read; what() is the message
// in the current language (UTF-8).
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit SheetError(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A workbook GDAL reported damaged while opening or reading it: the file is
// refused as a whole, for what GDAL could still read may be shifted or cut.
class DamagedWorkbookError : public SheetError {
public:
    using SheetError::SheetError;
};

// Whether a file goes through the sheet readers rather than being read as
// data text: by its content (a ZIP package, or the compound file in which a
// password-protected workbook is kept), or by its name ending ".csv",
// ".xlsx" or ".ods".
bool isSheetFile(const QString& path);

// One row of a sheet: its number as the spreadsheet shows it (1 for the
// first row) and its cells as texts, empty for empty cells. A numeric cell
// gives the value the file holds (the cached value of a formula), a date
// its year/month/day, an error cell its code ("#DIV/0!").
struct SheetRow {
    int number = 0;
    std::vector<QString> cells;
};

class Workbook {
public:
    // Opens the file; throws SheetError when it is not a workbook or CSV
    // file that can be read (cut short, protected by a password), and
    // DamagedWorkbookError when GDAL reported a failure while opening it.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The names of the sheets, in the workbook's order (one for CSV).
    const QStringList& sheetNames() const { return sheetNames_; }

    // Calls each(row) for every row of the sheet, in order; each returns
    // false to stop. Throws SheetError when the sheet does not exist, and
    // DamagedWorkbookError when GDAL reported a failure while reading it.
    void readingRows(const QString& sheet, const std::function<bool(const SheetRow&)>& each) const;

private:
    struct Dataset;
    QString path_;
    std::unique_ptr<Dataset> dataset_;
    QStringList sheetNames_;
};

// "Sheet NAME, row ROW, column COLUMN: " in the current language: where a
// refused cell is.
QString cellPlace(const QString& sheet, int row, const QString& column);

// The letters of a column (0 is "A", 26 is "AA").
QString columnLetters(int column);

} // namespace lignovar
