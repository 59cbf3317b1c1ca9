/*
 * Gathers the shots that Registrar objects add from their constructors, and supplies the helpers
 * that render functions use to draw windows and PDF pages. Registrars append to one list, which
 * allShots() exposes read-only to the tool's loop. bothLanguages gives two shots the same render
 * function, which is not told the language, so the caller must set it before each call.
 */
#include "tools/screenshots/Shots.h"

#include "drawing/ReportPages.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

namespace lignovar::shots {
namespace {

std::vector<Shot>& registry()
{
    // Built on first use, so static Registrars in other source files can add to it whatever order
    // they are constructed in.
    static std::vector<Shot> shots;
    return shots;
}

// Height in pixels of the drawn title bar.
constexpr int TitleBarHeight = 28;

} // namespace

Registrar::Registrar(std::vector<Shot> shots)
{
    for (Shot& shot : shots)
        registry().push_back(std::move(shot));
}

const std::vector<Shot>& allShots() { return registry(); }

std::vector<Shot> bothLanguages(const QString& baseName, std::function<QImage()> render)
{
    return {{baseName + QStringLiteral("-en"), BiomassUtilities::English, render},
            {baseName + QStringLiteral("-fr"), BiomassUtilities::Francais, render}};
}

QImage grabWindow(QWidget& window)
{
    window.show();
    // Lets the pending show and layout events run before the window is grabbed.
    QApplication::processEvents();
    const QPixmap contents = window.grab();

    // The title bar is added above the contents: a window of 600 by 400 gives a picture of 600 by
    // 428.
    QImage image(contents.width(), contents.height() + TitleBarHeight, QImage::Format_ARGB32);
    image.fill(QColor(0x3c, 0x3f, 0x41));
    QPainter painter(&image);
    QFont titleFont = window.font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 0, contents.width() - 20, TitleBarHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawPixmap(0, TitleBarHeight, contents);
    return image;
}

QImage pdfFirstPage(const ReportDocument& document)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write(WritingReportPdf(document, QDate::currentDate())) < 0)
        return {};
    // Closing flushes the buffered bytes, so pdftoppm finds the complete file.
    file.close();
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess render;
    // With -singlefile the output is named after the prefix without a page number, hence the
    // "page.png" loaded below.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
    // Also false when pdftoppm cannot be started or runs past 60 seconds. The image is loaded
    // before the temporary folder is removed on return.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

void typingPlanPrecision(QWidget& results, double precision)
{
    if (auto* box = results.findChild<QLineEdit*>(QStringLiteral("OtherPrecisionTextBox")))
        box->setText(Numbers::general(precision));
}

} // namespace lignovar::shots
