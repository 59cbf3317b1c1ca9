#pragma once
// Small helpers for building the controls of a window: every control carries
// its member name as objectName, so that tests find it with findChild.

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace lignovar {

template <class Control>
Control* named(Control* control, const char* objectName)
{
    control->setObjectName(QString::fromLatin1(objectName));
    return control;
}

// Side in pixels of the pictures on the Back and Help buttons.
inline constexpr int PictureButtonSide = 32;

// A button that shows a picture (and the given text, often none).
QPushButton* pictureButton(QWidget* parent, const char* objectName, const QIcon& picture,
                           const QString& text = QString());

// Tab visits the controls in this order (the order in which the work is
// done), whatever the order they were made or laid out in.
void settingTabOrder(const std::vector<QWidget*>& chain);

// A picture button followed by its caption label, kept together.
QHBoxLayout* withCaption(QPushButton* button, QLabel* caption);

// The controls of a choice window, in the order they are laid out.
struct ChoiceControls {
    QLabel* heading = nullptr; // above the choices, when the window has one
    std::vector<QPushButton*> choices;
    QPushButton* back = nullptr; // lower left with its caption, when the window has one
    QLabel* backCaption = nullptr;
    QPushButton* help = nullptr; // lower right with its caption
    QLabel* helpCaption = nullptr;
};

// Lays a choice window out: the choice buttons large, one under the other,
// Back and Help below them; the window gets room for its longest caption.
void layOutChoiceWindow(QWidget* window, const ChoiceControls& controls);

} // namespace lignovar
