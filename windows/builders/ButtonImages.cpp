#include "windows/builders/ButtonImages.h"

#include "platform/Failure.h"
#include "windows/services/Resources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <stdexcept>

namespace lignovar {

QIcon loadImage(const QString& resourcePath, const QString& failurePrefix)
{
    return guarded(failurePrefix, QIcon(), [&] {
        loadResources();
        QSvgRenderer renderer(resourcePath);
        if (!renderer.isValid())
            throw std::runtime_error("cannot load the image " + resourcePath.toStdString());
        QIcon icon;
        // Side lengths in pixels at which the picture is drawn ahead, so that
        // no size has to be scaled from a bitmap.
        for (const int side : {16, 24, 32, 48, 64}) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            painter.end();
            icon.addPixmap(pixmap);
        }
        return icon;
    });
}

QList<QIcon> choiceImageList(const QString& failurePrefix)
{
    return {loadImage(BackImagePath, failurePrefix), loadImage(HelpImagePath, failurePrefix)};
}

} // namespace lignovar
