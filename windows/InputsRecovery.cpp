/*
 * Keeps one folder per program run for unsaved inputs, and at a later start offers what ended runs
 * left behind. A lock file in each folder tells a live run from an ended one. starting() has to
 * come first: without this run's lock, newRecoveryFile() and takingLeftFolders() return nothing
 * and ending() does nothing. offeringLeftInputs() takes over the left folders, reads their files,
 * asks, refills windows and removes the folders last. The functions share one static Run, which
 * holds the locks.
 */
#include "windows/InputsRecovery.h"

#include "inputs/InputsFile.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "windows/Form.h"
#include "windows/InputsFileActions.h"
#include "windows/InputsWindows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace lignovar {
namespace recovery {
namespace {

const QString LockName = QStringLiteral("run.lock");

QString rootFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lignovar/recovery");
}

// A lock held by this process; its age never makes it stale, only the end
// of the process that holds it.
std::unique_ptr<QLockFile> taking(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockName));
    lock->setStaleLockTime(0);
    // Does not wait: a folder locked by a live run gives null at once.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// A non-null lock is the sign that recovery is on; folder is set only together with it.
struct Run {
    QString folder;
    std::unique_ptr<QLockFile> lock;
    int files = 0;
    // The locks of the folders of other runs taken over.
    std::vector<std::unique_ptr<QLockFile>> leftLocks;
};

Run& thisRun()
{
    static Run run;
    return run;
}

} // namespace

void starting()
{
    Run& run = thisRun();
    // A second call keeps the folder already in use.
    if (run.lock)
        return;
    // The process number alone could come back in a later run, so the time in milliseconds is
    // added, giving names such as 4211-1700000000000.
    const QString folder = QDir(rootFolder())
                               .filePath(QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                                         + QString::number(QDateTime::currentMSecsSinceEpoch()));
    if (!QDir().mkpath(folder)) {
        debugOutput(QStringLiteral("the recovery folder %1 cannot be made").arg(folder));
        return;
    }
    // If the lock cannot be taken, run.lock stays null and recovery remains off for the whole run.
    run.lock = taking(folder);
    if (run.lock)
        run.folder = folder;
}

void ending()
{
    Run& run = thisRun();
    if (!run.lock)
        return;
    // Unlocked before the folder is removed, so the lock file is no longer held open. The search
    // below looks for inputs files only, so a lock file would not count as something to keep.
    run.lock->unlock();
    // A window still open with inputs never saved (the program quit under
    // it) keeps its file: the next start offers it.
    if (QDir(run.folder).entryList({QLatin1Char('*') + InputsFileSuffix}, QDir::Files).isEmpty())
        QDir(run.folder).removeRecursively();
    // Recovery is off from here on: a window made later gets an empty path.
    run.lock.reset();
    run.folder.clear();
}

QString newRecoveryFile()
{
    Run& run = thisRun();
    if (!run.lock)
        return QString();
    // Only a path is made, no file. The counter goes up before use and never back, so the first
    // window gets number 1 and no two windows of a run share a file.
    return QDir(run.folder).filePath(QStringLiteral("window-%1%2").arg(++run.files).arg(InputsFileSuffix));
}

QStringList takingLeftFolders()
{
    Run& run = thisRun();
    QStringList left;
    if (!run.lock)
        return left;
    for (const QFileInfo& entry : QDir(rootFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = entry.absoluteFilePath();
        // This run's own folder lies under the same root and must be neither offered nor removed.
        // Both sides are made absolute so that the comparison is of like with like.
        if (folder == QFileInfo(run.folder).absoluteFilePath())
            continue;
        // A live run holds its lock; the lock of a run that ended otherwise
        // is stale and taken over.
        if (std::unique_ptr<QLockFile> lock = taking(folder)) {
            // The lock moves into leftLocks to stay held until removingLeftFolders(). Left in the
            // local pointer, it would be released at the end of this pass and another starting
            // program could offer the same folder.
            left.append(folder);
            run.leftLocks.push_back(std::move(lock));
        }
    }
    return left;
}

void removingLeftFolders(const QStringList& folders)
{
    // The locks go first: destroying a QLockFile unlocks it, so no lock file is still open when
    // its folder is removed.
    thisRun().leftLocks.clear();
    for (const QString& folder : folders)
        QDir(folder).removeRecursively();
}

} // namespace recovery

void offeringLeftInputs(Form* opener)
{
    const QStringList folders = recovery::takingLeftFolders();
    std::vector<WindowInputs> kept;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QLatin1Char('*') + InputsFileSuffix}, QDir::Files, QDir::Name)) {
            // A file that cannot be read is left out of the question; if none can be read, nothing
            // is asked.
            InputsReading read = ReadingInputsFileAt(dir.filePath(name));
            if (read.inputs)
                kept.push_back(std::move(*read.inputs));
        }
    }
    if (!kept.empty()) {
        QStringList windows;
        // One line per file, not per kind, so two windows of the same kind are listed twice.
        for (const WindowInputs& inputs : kept)
            windows.append(QStringLiteral("- ") + kindTitle(kindOf(inputs)));
        const QString text =
            BiomassUtilities::Choose(
                QStringLiteral("LIGNOVAR did not end normally last time. It kept the inputs of these windows, which "
                               "were not saved:\n%1\nReopen them?"),
                QStringLiteral("SYLVANOR ne s'est pas terminé normalement la dernière fois. Il a gardé les données de "
                               "ces fenêtres, qui n'étaient pas enregistrées :\n%1\nLes rouvrir ?"))
                .arg(windows.join(QLatin1Char('\n')));
        const bool reopening = Platform::get().ask(
            {text, QString(), MessageIcon::Question, MessageButtons::ReopenDiscard, DefaultButton::Button1});
        if (reopening) {
            for (const WindowInputs& inputs : kept) {
                const InputsWindow opened = makingInputsWindow(kindOf(inputs));
                // Filling writes a changed window's inputs to this run's recovery folder straight
                // away. It therefore has to happen before the left folders are removed below, so
                // that another crash would still find a copy.
                opened.actions->fillingUnsaved(inputs);
                opener->showAlongside(opened.window);
            }
        }
    }
    // Reached after either answer and also when no question was asked, which releases the locks
    // taken above.
    recovery::removingLeftFolders(folders);
}

} // namespace lignovar
