/*
 * Helpers for building windows: picture buttons, keyboard order, and the arrangement of a choice
 * window. layOutChoiceWindow places controls its caller has created and uses withCaption for the
 * bottom row, which also ties each picture button's accessible name to its caption.
 */
#include "windows/builders/Controls.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace lignovar {
namespace {

// Names a picture button after the caption beside it, for a screen reader:
// the button shows no words of its own. Taken each time the button is
// shown, when the caption is in the window's language.
class CaptionName final : public QObject {
public:
    // The button owns the filter, so both are destroyed together.
    CaptionName(QPushButton* button, QLabel* caption) : QObject(button), caption_(caption)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The pointer turns null if the label is deleted first; the name then stays as it was.
        if (event->type() == QEvent::Show && caption_)
            static_cast<QWidget*>(watched)->setAccessibleName(caption_->text());
        // Returning false lets the button handle the event as usual.
        return false;
    }

private:
    QPointer<QLabel> caption_;
};

} // namespace

QPushButton* pictureButton(QWidget* parent, const char* objectName, const QIcon& picture, const QString& text)
{
    auto* button = named(new QPushButton(text, parent), objectName);
    button->setIcon(picture);
    button->setIconSize(QSize(PictureButtonSide, PictureButtonSide));
    return button;
}

void settingTabOrder(const std::vector<QWidget*>& chain)
{
    // {a, b, c} links a to b, then b to c; an empty or single-element chain does nothing.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QHBoxLayout* withCaption(QPushButton* button, QLabel* caption)
{
    new CaptionName(button, caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(button);
    row->addWidget(caption);
    return row;
}

// Heading and Back may be null; Help and its caption are required.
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
    if (controls.back)
        bottom->addLayout(withCaption(controls.back, controls.backCaption));
    // Keeps Help at the right edge even without Back.
    bottom->addStretch();
    bottom->addLayout(withCaption(controls.help, controls.helpCaption));
    layout->addLayout(bottom);
    // Each dimension takes the larger value: a hint of 300 x 260 gives 420 x 260.
    window->resize(window->sizeHint().expandedTo(QSize(420, 230)));
}

} // namespace lignovar
