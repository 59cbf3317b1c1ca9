// Crash recovery: a changed working window keeps its inputs in a recovery
// file of the run's folder (in the user's data location, here a scratch
// XDG_DATA_HOME); the file goes once the inputs are saved or the window
// closes normally, the folder at a normal end; a run killed with SIGKILL
// leaves its folder, and the next start offers its typed text back.

#include "tests/windows/WindowTest.h"

#include "inputs/InputsFile.h"
#include "reference/BiomassUtilities.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/InputsFileActions.h"
#include "windows/InputsRecovery.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/SimpleRSampleForm.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace lignovar::testing {
namespace {

const QString Typed = QStringLiteral("1 ERP 1 DBH 4 1");
const char* const ChildVariable = "LIGNOVAR_RECOVERY_CHILD";

// The recovery files under a data location, in name order.
QStringList recoveryFiles(const QString& dataHome)
{
    QStringList files;
    for (QDirIterator it(dataHome + QStringLiteral("/lignovar/recovery"), {QStringLiteral("*.lignovar")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files.append(it.next());
    files.sort();
    return files;
}

QStringList runFolders(const QString& dataHome)
{
    return QDir(dataHome + QStringLiteral("/lignovar/recovery")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

class InputsRecoveryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        previousDataHome_ = qgetenv("XDG_DATA_HOME");
        dataHome = scratchDirectory();
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        recovery::starting();
    }
    void TearDown() override
    {
        recovery::ending();
        WindowTest::TearDown();
        if (previousDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", previousDataHome_);
    }

    QString dataHome;

private:
    QByteArray previousDataHome_;
};

TEST_F(InputsRecoveryTest, AChangedWindowKeepsItsInputsUntilTheyAreSavedOrItClosesNormally)
{
    GlobalUncultiInfoForm window;
    window.show();
    window.inputsFile->keepingRecoveryFile();
    EXPECT_EQ(recoveryFiles(dataHome), QStringList()) << "an untouched window keeps nothing";

    window.DiamHeightRichTextBox->setPlainText(Typed);
    window.inputsFile->keepingRecoveryFile();
    const QStringList files = recoveryFiles(dataHome);
    ASSERT_EQ(files.size(), 1u);
    InputsReading kept = ReadingInputsFileAt(files[0]);
    ASSERT_TRUE(kept.inputs) << kept.problem.toStdString();
    EXPECT_EQ(std::get<BushlandInputs>(*kept.inputs).dataText, Typed);

    // The program's own timer writes the next change within its 2 s.
    window.PlacetextBox->setText(QStringLiteral("Lot 9"));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000
           && std::get<BushlandInputs>(*ReadingInputsFileAt(files[0]).inputs).location != QStringLiteral("Lot 9"))
        QTest::qWait(50);
    EXPECT_EQ(std::get<BushlandInputs>(*ReadingInputsFileAt(files[0]).inputs).location, QStringLiteral("Lot 9"));

    // Saved: the file goes.
    platform().saveAnswers.push_back(QDir(scratchDirectory()).filePath(QStringLiteral("saved.lignovar")));
    click(window.inputsFile->SaveInputsButton);
    EXPECT_EQ(recoveryFiles(dataHome), QStringList());

    // Changed again, then closed with Discard: the file goes with the window.
    window.DiamHeightRichTextBox->setPlainText(Typed + QStringLiteral("\n2 ERP 1 DBH 5 2"));
    window.inputsFile->keepingRecoveryFile();
    EXPECT_EQ(recoveryFiles(dataHome).size(), 1u);
    platform().saveQuestionAnswers = {SaveAnswer::Discard};
    window.close();
    EXPECT_EQ(recoveryFiles(dataHome), QStringList());

    // A normal end takes the run's folder away.
    EXPECT_EQ(runFolders(dataHome).size(), 1u);
    recovery::ending();
    EXPECT_EQ(runFolders(dataHome), QStringList());
}

TEST_F(InputsRecoveryTest, DiscardRemovesWhatARunLeftAndTheFolderOfALiveRunIsNotOffered)
{
    const QString recoveryRoot = dataHome + QStringLiteral("/lignovar/recovery");
    // A run that ended without its normal end, and one still alive (its lock held).
    for (const char* run : {"left", "alive"}) {
        const QString folder = recoveryRoot + QLatin1Char('/') + QLatin1String(run);
        ASSERT_TRUE(QDir().mkpath(folder));
        SimpleSampleSizeInputs inputs;
        inputs.clone = 4;
        QFile file(folder + QStringLiteral("/window-1.lignovar"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WritingInputsFile(inputs));
    }
    QLockFile aliveLock(recoveryRoot + QStringLiteral("/alive/run.lock"));
    aliveLock.setStaleLockTime(0);
    ASSERT_TRUE(aliveLock.tryLock(0));

    OptionLangageMainForm language;
    language.show();
    platform().answers.push_back(false);
    click(language.EnglishButton);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].text,
              QStringLiteral("LIGNOVAR did not end normally last time. It kept the inputs of these windows, which "
                             "were not saved:\n- sample size, simple random sampling\nReopen them?"));
    EXPECT_EQ(platform().messages[0].buttons, MessageButtons::ReopenDiscard);
    EXPECT_EQ(visibleWindows<SimpleRSampleForm>().size(), 0u);
    EXPECT_FALSE(QDir(recoveryRoot + QStringLiteral("/left")).exists());
    EXPECT_TRUE(QFile::exists(recoveryRoot + QStringLiteral("/alive/window-1.lignovar")));
}

// Run in a child process by the test below, never on its own: types into
// the bushland box and waits to be killed.
TEST(InputsRecoveryChild, TypesIntoTheBushlandBoxAndWaitsToBeKilled)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "the child of KilledRunOffersItsTypedTextAtTheNextStart";
    recovery::starting();
    GlobalUncultiInfoForm window;
    window.show();
    window.activateWindow();
    window.DiamHeightRichTextBox->setFocus();
    QTest::keyClicks(window.DiamHeightRichTextBox, Typed);
    QTest::qWait(60000);
    ADD_FAILURE() << "not killed";
}

TEST_F(InputsRecoveryTest, KilledRunOffersItsTypedTextAtTheNextStart)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=InputsRecoveryChild.TypesIntoTheBushlandBoxAndWaitsToBeKilled")});
    ASSERT_TRUE(child.waitForStarted());
    // Until the child's recovery file holds the whole text.
    const auto typedKept = [&] {
        for (const QString& file : recoveryFiles(dataHome)) {
            const InputsReading read = ReadingInputsFileAt(file);
            if (read.inputs && std::get<BushlandInputs>(*read.inputs).dataText == Typed)
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!typedKept() && waited.elapsed() < 30000 && child.state() == QProcess::Running)
        QTest::qWait(100);
    ASSERT_TRUE(typedKept()) << child.readAllStandardOutput().toStdString();
    child.kill(); // SIGKILL
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The next start: the language chosen, the question, Reopen.
    OptionLangageMainForm language;
    language.show();
    platform().answers.push_back(true);
    click(language.EnglishButton);
    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("LIGNOVAR did not end normally last time. It kept the inputs of these "
                                         "windows, which were not saved:\n- bushland\nReopen them?")});
    const std::vector<GlobalUncultiInfoForm*> reopened = visibleWindows<GlobalUncultiInfoForm>();
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0]->DiamHeightRichTextBox->toPlainText(), Typed);
    EXPECT_TRUE(reopened[0]->inputsFile->changed()) << "never saved";
    // The killed run's folder is gone; this run keeps the reopened inputs.
    EXPECT_EQ(runFolders(dataHome).size(), 1u);
    EXPECT_EQ(recoveryFiles(dataHome).size(), 1u);
}

} // namespace
} // namespace lignovar::testing
