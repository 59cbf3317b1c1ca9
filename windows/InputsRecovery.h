#pragma once
// Crash recovery of the working windows' inputs. While the desktop program
// runs, each working window whose inputs changed since they were last saved
// or opened keeps them in a file of this run's recovery folder, under the
// user's data location (lignovar/recovery), written at most every 2 s
// through the safe writer; the file goes when its window closes normally or
// its inputs are saved, and the folder when the run ends normally. A run
// that did not end normally (a crash, a kill, a power cut) leaves its folder
// behind: the next start offers to reopen those inputs.

#include <QString>
#include <QStringList>

namespace lignovar {

class Form;

namespace recovery {

// Starts this run's recovery folder, held by a lock file while the run
// lives; before it (tests, other programs) no window writes anything.
void starting();
// The run ends normally: its folder goes, unless a window still open held
// inputs never saved (their files stay for the next start).
void ending();
// The path of a new recovery file of this run; empty before starting().
QString newRecoveryFile();

// The folders of runs that ended without ending() (their lock is stale),
// taken over by this run so that no other run offers them too.
QStringList takingLeftFolders();
// Removes those folders and lets their locks go.
void removingLeftFolders(const QStringList& folders);

} // namespace recovery

// After a start that follows a run that did not end normally: asks whether
// to reopen the inputs it kept (Reopen / Discard), opens each in a new
// window of its kind beside opener, still counted as not saved, and removes
// the left folders either way. Nothing happens when no run left inputs.
void offeringLeftInputs(Form* opener);

} // namespace lignovar
