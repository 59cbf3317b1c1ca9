#pragma once
// The pages of a result document (ReportDocument) drawn with QPainter on a
// PDF writer or a printer: a heading with the program, the kind of
// computation, the date and the location; the report exactly as the window
// shows it, in a fixed-pitch font sized so that its widest line fits the
// page, flowing over pages between whole lines; the footnote; the chart or
// the outline drawing with its notes; "Page 1 of 2" at the foot of every
// page. Pages are A4, or Letter where the regional settings use it.

#include "drawing/ReportDocument.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;

namespace lignovar {

// Letter in the countries that print on it, A4 everywhere else.
QPageSize::PageSizeId regionalPaperSize(const QLocale& locale);

// The page layout of every result document: the given paper, portrait,
// margins of 18 mm at the sides and 15 mm above and below.
QPageLayout reportPageLayout(QPageSize::PageSizeId paper);

// Draws document on device, from its present page on, with date written in
// the heading in the long format of the regional settings. Gives the number
// of pages drawn. The device's page layout is used as it is.
int PaintingReportPages(QPagedPaintDevice& device, const ReportDocument& document, const QDate& date);

// The PDF of document, on the paper of the platform's regional settings.
QByteArray WritingReportPdf(const ReportDocument& document, const QDate& date);

// Writes the PDF of document, dated today, to the file at path through the
// safe writer; throws FileWriteError, the old file left as it was, when it
// cannot.
void SavingReportPdf(const QString& path, const ReportDocument& document);

} // namespace lignovar
