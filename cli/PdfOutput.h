#pragma once
// --pdf FILE of lignovar-cli: the document of the result window's "Save as
// PDF", drawn by the same page code, written through the safe writer.

#include "drawing/ReportDocument.h"

#include <QGuiApplication>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lignovar::cli {

// The GUI application that page drawing needs for its fonts, on the
// offscreen platform: a batch run needs no display.
std::unique_ptr<QGuiApplication> startingPageDrawing(int& argc, char** argv);

// After the report: writes the PDF of document() to fileName, when given.
// Printed, or Usage after the window's failure message (the old file kept).
int exportingPdf(const std::optional<QString>& fileName, const std::function<ReportDocument()>& document);

} // namespace lignovar::cli
