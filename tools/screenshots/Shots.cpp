#include "tools/screenshots/Shots.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace lignovar::shots {
namespace {

std::vector<Shot>& registry()
{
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
    QApplication::processEvents();
    const QPixmap contents = window.grab();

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

void typingPlanPrecision(QWidget& results, double precision)
{
    if (auto* box = results.findChild<QLineEdit*>(QStringLiteral("OtherPrecisionTextBox")))
        box->setText(Numbers::general(precision));
}

} // namespace lignovar::shots
