#pragma once
// "Save as PDF" and "Print…" of the result and area windows: the document
// of a result (drawing/ReportDocument) to a PDF file the user chooses, or to
// a printer through Qt's print dialog, drawn by the same page code.

#include "drawing/ReportDocument.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace lignovar {

// A file to write, asked for with the save chooser: a name typed without
// extension gets extension (without its point), the one the filter shows.
// The chooser opens in the folder the result windows used last. Nothing
// when the chooser is cancelled.
std::optional<QString> choosingFileToWrite(const QString& title, const QString& filter, const QString& extension);

// The filter of the detail export's chooser: CSV, Excel and OpenDocument.
QString detailExportFilter();

// Captions of the two buttons in the current language.
QString savePdfCaption();
QString printCaption();

// Asks for a .pdf file (a name typed without extension gets ".pdf") and
// writes document to it; nothing when the chooser is cancelled. Throws
// FileWriteError, the old file left as it was, when it cannot write.
void SavingReportAsPdf(const ReportDocument& document);

// Opens the print dialog over parent for printer, set beforehand to the
// paper of the regional settings, and prints document on it when the user
// accepts. False when the dialog is cancelled.
bool PrintingReport(QWidget* parent, const ReportDocument& document, QPrinter& printer);
// The same on a printer of its own.
bool PrintingReport(QWidget* parent, const ReportDocument& document);

} // namespace lignovar
