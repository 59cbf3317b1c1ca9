#include "windows/builders/MultiLineBox.h"

#include <QKeyEvent>

namespace lignovar {

const QString MultiLineBox::EnglishToolTip =
    QStringLiteral("Tab types a tab here; Ctrl+Tab moves to the next control, Ctrl+Shift+Tab to the previous one.");
const QString MultiLineBox::FrenchToolTip =
    QStringLiteral("Tab insère ici une tabulation ; Ctrl+Tab passe au contrôle suivant, Ctrl+Maj+Tab au précédent.");

MultiLineBox::MultiLineBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(false);
    setToolTip(EnglishToolTip);
}

void MultiLineBox::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool backwards =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // The focus chain of the window, which the text area's own override
        // keeps for itself while Tab types tabs.
        QWidget::focusNextPrevChild(!backwards);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace lignovar
