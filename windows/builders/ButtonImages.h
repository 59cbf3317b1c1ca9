#pragma once
// The pictures on the Back and Help buttons, drawn as SVG and compiled into
// the program.

#include <QIcon>
#include <QList>
#include <QString>

namespace lignovar {

inline const QString BackImagePath = QStringLiteral(":/images/go_previous_black.svg");
inline const QString HelpImagePath = QStringLiteral(":/images/Button-Help-icon.svg");

// The picture at resourcePath as an icon for buttons. A picture that cannot
// be read is reported under failurePrefix and gives an empty icon, so the
// button stays usable without it.
QIcon loadImage(const QString& resourcePath, const QString& failurePrefix);

// The image list of a choice window: index 0 the Back arrow, index 1 the
// Help sign.
QList<QIcon> choiceImageList(const QString& failurePrefix);

} // namespace lignovar
