#pragma once
// The editable multi-line boxes (tree data, vertices): Tab types a tab
// there, so Ctrl+Tab and Ctrl+Shift+Tab move the focus to the next and the
// previous control, as Qt's own text areas do, and the tooltip says so.

#include <QPlainTextEdit>
#include <QString>

namespace lignovar {

class MultiLineBox : public QPlainTextEdit {
public:
    // With the English tooltip; ApplyFrench sets FrenchToolTip.
    explicit MultiLineBox(QWidget* parent = nullptr);

    static const QString EnglishToolTip;
    static const QString FrenchToolTip;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace lignovar
