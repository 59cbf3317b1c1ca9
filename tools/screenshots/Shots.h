#pragma once
// The pictures of the screenshot tool. Each window registers its own in a
// file tools/screenshots/shots_<Window>.cpp, for example
//
//   static const lignovar::shots::Registrar registrar{lignovar::shots::bothLanguages(
//       "OptionCalculForm", [] {
//           lignovar::OptionCalculForm window;
//           return lignovar::shots::grabWindow(window);
//       })};
//
// The tool sets the language (Lng, Qt's own texts, regional settings) before
// it calls render, and closes every window left open afterwards. Messages
// shown while rendering are printed, not displayed; questions are declined
// and file choosers cancelled.

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace lignovar {
struct ReportDocument;
}

namespace lignovar::shots {

struct Shot {
    QString name;     // file name without ".png": window class, state, language
    QString language; // BiomassUtilities::English or BiomassUtilities::Francais
    std::function<QImage()> render;
};

// Adds shots to the tool's list when the program starts.
struct Registrar {
    explicit Registrar(std::vector<Shot> shots);
};

const std::vector<Shot>& allShots();

// "<baseName>-en" in English and "<baseName>-fr" in French, both drawn by
// render.
std::vector<Shot> bothLanguages(const QString& baseName, std::function<QImage()> render);

// Page 1 of the PDF of document as pdftoppm (poppler-utils) renders it, at
// 80 dots per inch on white; a null image when the tool fails.
QImage pdfFirstPage(const ReportDocument& document);

// The window shown at the size it has (its default size unless the shot
// resized it), laid out and painted, under a title bar that shows its title.
QImage grabWindow(QWidget& window);

// Types precision (percent, regional decimal separator) into the other
// precision of the result window's "Next inventory" panel, if it has one.
void typingPlanPrecision(QWidget& results, double precision);

} // namespace lignovar::shots
