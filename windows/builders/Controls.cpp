/*
 * Builds picture buttons, chains the Tab order and lays out choice windows from top to bottom:
 * heading, choices, then a row with Back on the left and Help on the right.
 */
#include "windows/builders/Controls.h"

#include <QVBoxLayout>

namespace lignovar {

QPushButton* pictureButton(QWidget* parent, const char* objectName, const QIcon& picture, const QString& text)
{
    auto* button = named(new QPushButton(text, parent), objectName);
    button->setIcon(picture);
    button->setIconSize(QSize(PictureButtonSide, PictureButtonSide));
    return button;
}

void settingTabOrder(const std::vector<QWidget*>& chain)
{
    // Links each control to the one before it; a chain of none or one changes nothing.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QHBoxLayout* withCaption(QPushButton* button, QLabel* caption)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(button);
    row->addWidget(caption);
    return row;
}

void layOutChoiceWindow(QWidget* window, const ChoiceControls& controls)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(12);
    if (controls.heading) {
        QFont bold = controls.heading->font();
        bold.setBold(true);
        controls.heading->setFont(bold);
        layout->addWidget(controls.heading);
    }
    for (QPushButton* choice : controls.choices) {
        choice->setMinimumSize(240, 40);
        layout->addWidget(choice);
    }
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    // Heading and Back may be null, but help and helpCaption are used unchecked and have to be
    // set, as does backCaption whenever back is.
    if (controls.back)
        bottom->addLayout(withCaption(controls.back, controls.backCaption));
    bottom->addStretch();
    bottom->addLayout(withCaption(controls.help, controls.helpCaption));
    layout->addLayout(bottom);
    // The hint is taken after everything is laid out, and the window never starts below 420 by
    // 230.
    window->resize(window->sizeHint().expandedTo(QSize(420, 230)));
}

} // namespace lignovar
