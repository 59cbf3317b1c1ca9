#pragma once
// One sheet of a workbook (or a headed CSV file) turned into the data text
// the bushland or plantation data box reads, so that loading, its messages
// and the report are those of a typed text.
//
// Columns are found by their headings when the first non-empty row names
// them (English or French, whole names compared without case, accents,
// blanks, underscores, hyphens, dots, apostrophes and a unit in
// parentheses, after a separator or glued to the name); without such a row,
// or when the headings do not name every column but stand where the text
// has its columns, they are taken in the order of the text. Whole numbers
// are written as digits, other numbers with the decimal point as the
// shortest text that reads back to the same double; a text cell "12,4" is
// the decimal 12.4.

#include "reference/Units.h"
#include "sheets/Workbook.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lignovar {

enum class SheetLayout {
    Bushland,            // plot, species code, tree, diameter code, diameter, height
    PlantationSimple,    // tree, number of stems, diameter and height pairs
    PlantationStratified // stratum, then as simple sampling
};

// A unit named by the heading of the diameter or height column
// ("dbh_mm", "Hauteur (cm)").
struct HeadingUnit {
    Units unit = Units::cm;
    QString heading; // as written in the sheet
};

struct SheetDataText {
    QString sheet;             // the sheet read
    QString text;              // lines ended by line feeds, fields separated by tabs
    std::vector<int> rows;     // the sheet row of each line of text
    QStringList unusedColumns; // headings (or letters) of columns holding data that is not used
    // Of a bushland sheet: the units its headings name.
    std::optional<HeadingUnit> diameterUnit;
    std::optional<HeadingUnit> heightUnit;
    // Of a bushland sheet whose plots are labels rather than whole numbers:
    // the label of plot 1, 2, 3 ... in the order of first appearance (the
    // text then holds the numbers). Empty when the plots are numbers.
    QStringList plotLabels;
    // What the reading decided that the user should know, in the current
    // language: columns read in the order of the text, one diameter code for
    // every tree, plots numbered.
    QStringList notes;
};

// A sheet refused before it gave any data line: its headings, or a row of
// notes on a cover page.
class SheetWithoutDataError : public SheetError {
public:
    using SheetError::SheetError;
};

// How a sheet without a diameter-code column is read: the code of every
// tree when the diameter heading does not name one ("DBH", "DRC", "D15").
struct SheetReading {
    std::optional<QString> diameterCode;
};

// The data text of one sheet. Throws SheetError (message in the current
// language) for an empty sheet, headings that miss a column or name one
// twice, a unit in a heading that the program does not take, and a cell
// that cannot be a field: a numeric column's cell that is not a number (a
// date, an error, a word) or a text holding a separator. Rows without any
// cell are left out. A refusal before the first data line is a
// SheetWithoutDataError.
SheetDataText ConvertingSheetToDataText(const Workbook& workbook, const QString& sheet, SheetLayout layout,
                                        const SheetReading& reading = {});

// Whether a data text holds a line the loaders read as data (one that
// starts with a digit or a sign and a digit, after its heading).
bool holdsDataLine(const QString& text);

// Whether the sheet holds a data line: its data text does, or it was
// refused after one.
bool sheetHoldsData(const Workbook& workbook, const QString& sheet, SheetLayout layout);

// The sheets of the workbook other than except whose data text holds a data
// line (sheets that cannot be read are left out).
QStringList SheetsHoldingData(const Workbook& workbook, const QString& except, SheetLayout layout);

// "columns not used: Observer, Date" in the current language; empty when
// every column is used.
QString unusedColumnsNote(const QStringList& unusedColumns);

// The unused-columns note and the notes of the reading, one a line; empty
// when there is none.
QString sheetNotes(const SheetDataText& converted);

// The heading as it is compared with the known names: lower case, without
// accents, blanks, underscores, hyphens, dots, apostrophes and parts in
// parentheses or brackets ("Diamètre (cm)" gives "diametre").
QString normalisedHeading(const QString& heading);

} // namespace lignovar
