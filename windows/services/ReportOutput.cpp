/*
 * Sends a result document to a PDF file or a printer. Both ways ask the user first and write
 * nothing on a cancel: the PDF way takes its path from choosingFileToWrite, the printer way lets
 * the dialog set up the same QPrinter the pages are then painted on. Captions and filters are
 * built on each call, so they are chosen for the language at that moment.
 */
#include "windows/services/ReportOutput.h"

#include "drawing/ReportPages.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <QDate>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace lignovar {

QString savePdfCaption()
{
    return BiomassUtilities::Choose(QStringLiteral("Save as PDF"), QStringLiteral("Enregistrer en PDF"));
}

QString printCaption() { return BiomassUtilities::Choose(QStringLiteral("Print…"), QStringLiteral("Imprimer…")); }

std::optional<QString> choosingFileToWrite(const QString& title, const QString& filter, const QString& extension)
{
    // Every file of the result window goes to the folder it wrote last.
    std::optional<QString> path = Platform::get().chooseSaveFileIn(title, filter, QStringLiteral("results"));
    // The suffix is what follows the last point: with extension "csv", "plot" becomes "plot.csv",
    // while "plot.v2" stays as typed.
    if (path && QFileInfo(*path).suffix().isEmpty())
        *path += QLatin1Char('.') + extension;
    return path;
}

QString detailExportFilter()
{
    return BiomassUtilities::Choose(QStringLiteral("CSV files (*.csv)|*.csv|Excel workbooks (*.xlsx)|*.xlsx|"
                                                   "OpenDocument spreadsheets (*.ods)|*.ods"),
                                    QStringLiteral("Fichiers CSV (*.csv)|*.csv|Classeurs Excel (*.xlsx)|*.xlsx|"
                                                   "Classeurs OpenDocument (*.ods)|*.ods"));
}

void SavingReportAsPdf(const ReportDocument& document)
{
    const std::optional<QString> path =
        choosingFileToWrite(savePdfCaption(),
                            BiomassUtilities::Choose(QStringLiteral("PDF files (*.pdf)|*.pdf"),
                                                     QStringLiteral("Fichiers PDF (*.pdf)|*.pdf")),
                            QStringLiteral("pdf"));
    if (path)
        SavingReportPdf(*path, document);
}

bool PrintingReport(QWidget* parent, const ReportDocument& document, QPrinter& printer)
{
    // Set before the dialog is built, so that it starts from the regional paper and a choice the
    // user makes there still wins.
    printer.setPageLayout(reportPageLayout(regionalPaperSize(Platform::get().locale())));
    printer.setDocName(document.title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(printCaption());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PaintingReportPages(printer, document, QDate::currentDate());
    return true;
}

bool PrintingReport(QWidget* parent, const ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    return PrintingReport(parent, document, printer);
}

} // namespace lignovar
