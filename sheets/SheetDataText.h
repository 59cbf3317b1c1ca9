#pragma once
// One sheet of a workbook (or a headed CSV file) turned into the data text
// the bushland or plantation data box reads, so that loading, its messages
// and the report are those of a typed text.
//
// Columns are found by their headings when the first non-empty row names
// them (English or French, whole names compared without case, accents,
// blanks, underscores, hyphens, dots, apostrophes and a unit in
// parentheses); without such a row they are taken in the order of the text.
// Numbers are written with the decimal point, as the shortest text that
// reads back to the same double; a text cell "12,4" is the decimal 12.4.

#include "sheets/Workbook.h"

#include <QString>
#include <QStringList>

namespace lignovar {

enum class SheetLayout {
    Bushland,            // plot, species code, tree, diameter code, diameter, height
    PlantationSimple,    // tree, number of stems, diameter and height pairs
    PlantationStratified // stratum, then as simple sampling
};

struct SheetDataText {
    QString text;              // lines ended by line feeds, fields separated by tabs
    QStringList unusedColumns; // headings (or letters) of columns holding data that is not used
};

// The data text of one sheet. Throws SheetError (message in the current
// language) for an empty sheet, headings that miss a column or name one
// twice, and a cell that cannot be a field: a numeric column's cell that is
// not a number (a date, an error, a word) or a text holding a separator.
// Rows without any cell are left out.
SheetDataText ConvertingSheetToDataText(const Workbook& workbook, const QString& sheet, SheetLayout layout);

// "columns not used: Observer, Date" in the current language; empty when
// every column is used.
QString unusedColumnsNote(const QStringList& unusedColumns);

// The heading as it is compared with the known names: lower case, without
// accents, blanks, underscores, hyphens, dots, apostrophes and parts in
// parentheses or brackets ("Diamètre (cm)" gives "diametre").
QString normalisedHeading(const QString& heading);

} // namespace lignovar
