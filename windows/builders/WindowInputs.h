#pragma once
// What the working windows (bushland, plantation) share in reading their
// inputs: the area boxes in hectares or square metres, the area the area
// window hands back, and the data file loaded into a data box.

#include "platform/Progress.h"
#include "sheets/SheetDataText.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace lignovar {

// Hectares of an area box: the text read as a regional decimal number,
// divided by 10000 when squareMetres; 0 when it is empty or not a number.
double readingAreaBox(const QLineEdit* box, bool squareMetres);

// Writes hectares into an area box in its unit (× 10000 when squareMetres),
// in the general format; the box's text-changed reading then gives the same
// hectares back.
void writingAreaBox(QLineEdit* box, double hectares, bool squareMetres);

// The area an area window hands back, in hectares. It keeps single
// precision: the decimal it shows (7 digits) is taken, not the binary float
// widened, which would print as 12.3450002670288 for 12.345.
double areaFromAreaWindow(float hectares);

// The text of a data file: UTF-8 (a byte-order mark is dropped), or Latin-1
// when the bytes are not UTF-8, as older field files often are; line breaks
// become line feeds, as a data box holds them. Throws std::runtime_error
// naming the file when it cannot be read or is larger than 1 GiB.
QString readingDataFile(const QString& path);

// A data file chosen with Select Data File, as the data box takes it.
struct ChosenDataFile {
    QString path;
    QString text;
    QString note; // the notes of a sheet ("columns not used: ..."), one a line; else empty
    // Of a bushland sheet: the units its headings name, the labels of its
    // plots when they were numbered (SheetDataText).
    std::optional<HeadingUnit> diameterUnit;
    std::optional<HeadingUnit> heightUnit;
    QStringList plotLabels;
    QString sheet; // the sheet read, for a workbook or CSV file
};

// Select Data File of a working window: asks for a text, CSV or workbook
// file in the folder that folderKind used last. A workbook or CSV file is
// turned into the data text of layout from the sheet the user chooses in a
// list when there are several (the first preselected); when the chosen
// sheet holds no data line, the sheets that do are offered in a second
// list. Nothing when the
// user cancels, or after a plain message saying why the file or its sheet
// cannot be read. Throws std::runtime_error when a text file cannot be read.
// Reading the file, opening the workbook and converting its sheet are the
// long steps the window shows through steps, paused before each list and
// message.
std::optional<ChosenDataFile> choosingDataFile(SheetLayout layout, const QString& folderKind,
                                               LongSteps* steps = nullptr);
// The same for a file already chosen (dropped on the window): a workbook or
// CSV file asks for its sheet when it has several.
std::optional<ChosenDataFile> openingDataFile(const QString& path, SheetLayout layout, LongSteps* steps = nullptr);

// After a Compute that found no data line in the tree-data box: a box that
// held something (a heading alone) is told so in one plain message; an
// empty box stays silent.
void tellingNoDataLine(const QString& boxText);

} // namespace lignovar
