#pragma once
// Save inputs... and Open inputs... of a working window (bushland,
// plantation, sample sizes, area), and the question a changed window asks
// before it closes. The window gives two plain operations: the inputs of its
// controls, and the filling of its controls from inputs; everything about
// the file is here and in inputs/.

#include "inputs/InputsFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QBoxLayout;
class QMimeData;
class QPushButton;

namespace lignovar {

class Form;

class InputsFileActions : public QObject {
    Q_OBJECT
public:
    using Gathering = std::function<WindowInputs()>;
    using Filling = std::function<void(const WindowInputs&)>;

    // windowClass names the window in failure reports. Made with the
    // window's controls, before they are laid out; the window calls
    // keepingTheseInputs() once it has its initial state.
    InputsFileActions(Form* window, const char* windowClass, InputsKind kind, Gathering gather, Filling fill);

    QPushButton* SaveInputsButton; // Ctrl+S
    QPushButton* OpenInputsButton; // Ctrl+O

    // Both buttons at position index of row, Open first.
    void addingTo(QBoxLayout* row, int index);
    void ApplyFrench();

    void SaveInputsButton_Click();
    void OpenInputsButton_Click();
    // Asks where, then writes the inputs; true once written.
    bool SavingInputs();
    // Fills the window from the inputs file at path, or shows why it cannot
    // (a bad file, the inputs of another window); true when filled.
    bool OpeningInputsFile(const QString& path);

    // The inputs the window holds now count as saved: a window closed
    // untouched asks nothing.
    void keepingTheseInputs();
    // Files dropped on the window (or on one of its text boxes): an inputs
    // file opens as Open inputs... opens it; any other file goes to
    // openingDataFile, the window's Select File, when it has one.
    void acceptingDroppedFiles(std::function<void(const QString&)> openingDataFile = {});

    // Whether closing the window with changed inputs asks first (it does
    // unless told otherwise).
    void askingBeforeClosing(bool asking);
    // Whether the inputs differ from those last saved or opened (or those of
    // the window when it was built).
    bool changed() const;
    // The inputs of the window now.
    WindowInputs inputs() const { return gather_(); }
    // Fills the window with inputs that were never saved (those a crashed
    // run kept): the window counts as changed.
    void fillingUnsaved(const WindowInputs& inputs);

    // Every 2 s while the program keeps recovery files (InputsRecovery):
    // the inputs of a changed window to its recovery file when they differ
    // from those last written there; no file for an unchanged window.
    void keepingRecoveryFile();

signals:
    // The window holds inputs saved or opened just now.
    void inputsKept();

protected:
    // Closing a changed window asks "Save the inputs before closing?".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString failurePrefix(const char* handler) const;
    void removingRecoveryFile();
    // The one local file a drag brings that the window takes; empty for
    // anything else.
    QString droppedFile(const QMimeData* data) const;

    Form* window_;
    const char* windowClass_;
    InputsKind kind_;
    Gathering gather_;
    Filling fill_;
    std::optional<WindowInputs> kept_;
    bool askingBeforeClosing_ = true;
    std::function<void(const QString&)> openingDataFile_;
    QList<QObject*> dropTargets_;
    // Empty while the program keeps no recovery files.
    QString recoveryFile_;
    std::optional<WindowInputs> recovered_;
    QTimer recoveryTimer_;
};

} // namespace lignovar
