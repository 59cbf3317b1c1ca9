/*
 * Gives a working window the saving, opening, dropping and recovery of its inputs, and the
 * question before it closes. Two snapshots carry the state: kept_ holds the inputs last saved,
 * opened or declared as the starting point, and recovered_ holds what was last written to the
 * recovery file. changed() compares the controls with kept_, and both the closing question and the
 * recovery timer depend on it. The Open button, its shortcut and a dropped inputs file all end in
 * OpeningInputsFile; the Save button, its shortcut and the closing question share SavingInputs.
 */
#include "windows/InputsFileActions.h"

#include "platform/Failure.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"
#include "windows/Form.h"
#include "windows/InputsRecovery.h"
#include "windows/builders/Controls.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>

namespace lignovar {
namespace {

// The kind of window whose file choosers share a remembered folder: every
// working window keeps its inputs files in the same place.
const QString FolderKind = QStringLiteral("inputs");

// Milliseconds between two looks at the inputs for the recovery file.
constexpr int RecoveryInterval = 2000;

QString inputsFilter()
{
    return choose(u"LIGNOVAR inputs (*.lignovar)|*.lignovar|All Files (*.*)|*.*",
                  u"Données SYLVANOR (*.lignovar)|*.lignovar|Tous les fichiers (*.*)|*.*");
}

} // namespace

// The object is a child of the window and goes with it. windowClass is kept as a bare pointer, not
// copied, so it must live as long as this object, as a string literal does.
InputsFileActions::InputsFileActions(Form* window, const char* windowClass, InputsKind kind, Gathering gather,
                                     Filling fill)
        : QObject(window), window_(window), windowClass_(windowClass), kind_(kind), gather_(std::move(gather)),
          fill_(std::move(fill))
{
    // Both buttons belong to the window from here on but are in no layout until addingTo places
    // them.
    SaveInputsButton = named(new QPushButton(QStringLiteral("Save inputs…"), window), "SaveInputsButton");
    OpenInputsButton = named(new QPushButton(QStringLiteral("Open inputs…"), window), "OpenInputsButton");
    // Shortcuts of the window, not of the buttons: a button's text in the
    // other language would reset its own.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window), &QShortcut::activated, this,
            &InputsFileActions::SaveInputsButton_Click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), window), &QShortcut::activated, this,
            &InputsFileActions::OpenInputsButton_Click);
    SaveInputsButton->setToolTip(QStringLiteral("Ctrl+S"));
    OpenInputsButton->setToolTip(QStringLiteral("Ctrl+O"));
    connect(SaveInputsButton, &QPushButton::clicked, this, &InputsFileActions::SaveInputsButton_Click);
    connect(OpenInputsButton, &QPushButton::clicked, this, &InputsFileActions::OpenInputsButton_Click);
    // The filter sees the window's close and drag events before the window itself handles them.
    window->installEventFilter(this);

    // The path is asked for once, so recovery::starting() must have run before the window is made.
    // With an empty path neither the timer nor the removal at closing is set up.
    recoveryFile_ = recovery::newRecoveryFile();
    if (!recoveryFile_.isEmpty()) {
        connect(&recoveryTimer_, &QTimer::timeout, this, &InputsFileActions::keepingRecoveryFile);
        recoveryTimer_.start(RecoveryInterval);
        // Closed normally: the inputs were saved or given up.
        connect(window, &Form::closed, this, &InputsFileActions::removingRecoveryFile);
    }
}

void InputsFileActions::addingTo(QBoxLayout* row, int index)
{
    // Open goes in first, so Save belongs one place further: with index 2, Open is at 2 and Save
    // at 3.
    row->insertWidget(index, OpenInputsButton);
    row->insertWidget(index + 1, SaveInputsButton);
}

void InputsFileActions::ApplyFrench()
{
    SaveInputsButton->setText(QStringLiteral("Enregistrer les données…"));
    OpenInputsButton->setText(QStringLiteral("Ouvrir des données…"));
}

QString InputsFileActions::failurePrefix(const char* handler) const
{
    return QStringLiteral("Error: ") + QLatin1String(windowClass_) + QStringLiteral("::") + QLatin1String(handler)
           + QStringLiteral("():   ");
}

void InputsFileActions::SaveInputsButton_Click() { SavingInputs(); }

bool InputsFileActions::SavingInputs()
{
    return guarded(failurePrefix("SaveInputsButton_Click"), false, [this] {
        std::optional<QString> path = Platform::get().chooseSaveFileIn(
            choose(u"Save inputs", u"Enregistrer les données"), inputsFilter(), FolderKind);
        // A cancelled chooser counts as not saved, which also keeps a closing window open. Below,
        // "plot" gets the suffix, while "plot.txt" already has an extension and stays as typed.
        if (!path || path->isEmpty())
            return false;
        // A name typed without extension gets the one the filter shows.
        if (QFileInfo(*path).suffix().isEmpty())
            *path += InputsFileSuffix;
        // Gathered once, so that the file and kept_ hold the same inputs. kept_ changes and the
        // recovery file goes only after the writing has returned: if it throws, the window still
        // counts as changed and its recovery file remains.
        WindowInputs inputs = gather_();
        SavingInputsFile(*path, inputs);
        kept_ = std::move(inputs);
        removingRecoveryFile();
        emit inputsKept();
        return true;
    });
}

void InputsFileActions::OpenInputsButton_Click()
{
    guardedVoid(failurePrefix("OpenInputsButton_Click"), [this] {
        const std::optional<QString> path =
            Platform::get().chooseOpenFileIn(choose(u"Open inputs", u"Ouvrir des données"), inputsFilter(), FolderKind);
        if (path && !path->isEmpty())
            OpeningInputsFile(*path);
    });
}

bool InputsFileActions::OpeningInputsFile(const QString& path)
{
    // Failures carry the name of the Open button's handler, even when the file was dropped on the
    // window.
    return guarded(failurePrefix("OpenInputsButton_Click"), false, [&] {
        const InputsReading read = ReadingInputsFileAt(path);
        if (!read.inputs) {
            showPlain(refusedInputsFile(path, read.problem));
            return false;
        }
        // Both refusals come before fill_, so a refused file leaves the controls untouched.
        if (kindOf(*read.inputs) != kind_) {
            showPlain(otherKindOfInputs(path, kindOf(*read.inputs)));
            return false;
        }
        fill_(*read.inputs);
        // Read back from the controls rather than taken from the file: if a control holds a value
        // in a slightly different form, the window would otherwise count as changed right after
        // opening.
        kept_ = gather_();
        removingRecoveryFile();
        emit inputsKept();
        return true;
    });
}

void InputsFileActions::keepingTheseInputs() { kept_ = gather_(); }

void InputsFileActions::fillingUnsaved(const WindowInputs& inputs)
{
    // kept_ is left alone, so the window differs from its starting point and counts as changed.
    // The recovery file is written at once, without waiting for the timer, because the caller
    // removes the older copy afterwards.
    fill_(inputs);
    keepingRecoveryFile();
}

void InputsFileActions::keepingRecoveryFile()
{
    if (recoveryFile_.isEmpty())
        return;
    // Inputs put back to their saved values need no recovery, so an earlier file is removed.
    if (!changed()) {
        removingRecoveryFile();
        return;
    }
    WindowInputs inputs = gather_();
    if (recovered_ && *recovered_ == inputs)
        return;
    try {
        // recovered_ is set only after the write succeeded, so it always describes the file; after
        // a failure the comparison above still finds a difference and the next look writes again.
        writeFileSafely(recoveryFile_, WritingInputsFile(inputs));
        recovered_ = std::move(inputs);
    } catch (const FileWriteError& error) {
        // Tried again at the next look; the window goes on as it was.
        debugOutput(QString::fromUtf8(error.what()));
    }
}

void InputsFileActions::removingRecoveryFile()
{
    // An empty recovered_ means this object has no file on disk. Resetting it after the removal
    // makes the next change get written, even if it equals the one written before.
    if (recoveryFile_.isEmpty() || !recovered_)
        return;
    QFile::remove(recoveryFile_);
    recovered_.reset();
}

void InputsFileActions::acceptingDroppedFiles(std::function<void(const QString&)> openingDataFile)
{
    openingDataFile_ = std::move(openingDataFile);
    window_->setAcceptDrops(true);
    // Only text boxes that exist now are found, so this must be called after the window has made
    // its controls.
    dropTargets_ = {window_};
    // A text box takes a drop itself (as text): its viewport's drops are
    // the window's.
    for (QAbstractScrollArea* box : window_->findChildren<QAbstractScrollArea*>()) {
        box->viewport()->installEventFilter(this);
        dropTargets_.append(box->viewport());
    }
}

QString InputsFileActions::droppedFile(const QMimeData* data) const
{
    // Exactly one local file is taken; two files, a web address or plain text give an empty path.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return QString();
    const QString path = data->urls().constFirst().toLocalFile();
    const bool inputsFile = path.endsWith(InputsFileSuffix, Qt::CaseInsensitive);
    // Without a handler for data files, only a name ending in the inputs suffix, in upper or lower
    // case, is taken.
    return inputsFile || openingDataFile_ ? path : QString();
}

void InputsFileActions::askingBeforeClosing(bool asking) { askingBeforeClosing_ = asking; }

// Until kept_ is first set nothing counts as changed, so a window still being built neither asks
// nor writes a recovery file.
bool InputsFileActions::changed() const { return kept_ && !(gather_() == *kept_); }

bool InputsFileActions::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        && dropTargets_.contains(watched)) {
        // Qt's drag enter and drag move events derive from QDropEvent, so the cast holds for all
        // three types.
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        // Anything else goes on to the watched widget, so a text box can still take dragged text.
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        // Accepted on enter and move as well, since Qt delivers no drop to a widget that refused
        // the drag.
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
            if (path.endsWith(InputsFileSuffix, Qt::CaseInsensitive))
                OpeningInputsFile(path);
            else
                openingDataFile_(path);
        }
        // Stops the event here, or the text box would also insert the file's path as text.
        return true;
    }
    if (watched != window_ || event->type() != QEvent::Close || !askingBeforeClosing_ || !changed())
        return QObject::eventFilter(watched, event);
    const SaveAnswer answer =
        askSaveDiscardCancel(choose(u"Save the inputs before closing?", u"Enregistrer les données avant de fermer ?"));
    // Passing the event on lets the window close. Save does so only if the file was really
    // written: cancelling the file chooser makes SavingInputs return false.
    if (answer == SaveAnswer::Discard || (answer == SaveAnswer::Save && SavingInputs()))
        return QObject::eventFilter(watched, event);
    // Cancelled, or the saving did not happen: the window stays as it is.
    event->ignore();
    // Both steps are needed: ignoring the event tells Qt the closing is refused, and returning
    // true keeps the window's own handler from accepting it.
    return true;
}

} // namespace lignovar
