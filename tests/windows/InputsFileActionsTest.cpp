// Save inputs... and Open inputs... of the working windows, and the question
// a changed window asks before it closes: every window kind in both
// languages gives the same result after a save and a reopen, and the same
// bytes as lignovar-cli run of the saved file; a file lignovar-cli saved
// fills the window to the bytes the program printed; bad files and files of
// another window are refused without touching the window.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/windows/WindowTest.h"

#include "inputs/InputsFile.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"
#include "windows/CalculateAreaForm.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/InputsFileActions.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"
#include "windows/TextForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

namespace lignovar::testing {
namespace {

// Indexed with the bool french: false gives "en", true gives "fr". The order of the two entries
// therefore matters.
const QString Language[] = {QStringLiteral("en"), QStringLiteral("fr")};

// Turns a number written with a point into what a user of that language types: "12.5" stays as it
// is in English and becomes "12,5" in French.
QString decimal(const char* pointText, bool french)
{
    QString text = QString::fromLatin1(pointText);
    return french ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
}

// Gives the tests the steps of a user, with the answers of the file choosers queued in advance,
// and two templates that compare a window with lignovar-cli in both directions. The templates work
// with any window class that has an inputsFile member and InputsOfWindow().
class InputsFileActionsTest : public WindowTest {
protected:
    // Save inputs... to path, as the user chooses it.
    void saving(InputsFileActions& actions, const QString& path)
    {
        // The answer is queued before the click, because the chooser asks for it while the click
        // is being handled.
        platform().saveAnswers.push_back(path);
        click(actions.SaveInputsButton);
    }
    void opening(InputsFileActions& actions, const QString& path)
    {
        // As in saving(), the path must be waiting before the button is pressed.
        platform().openAnswers.push_back(path);
        click(actions.OpenInputsButton);
    }
    QString scratch(const char* name) { return QDir(scratchDirectory()).filePath(QString::fromLatin1(name)); }

    void inLanguage(bool french)
    {
        // English changes nothing and relies on the state a test starts in. Nothing here switches
        // back from French, so the loops of the tests run false first and true second.
        if (french) {
            useFrench();
            useFrenchRegionalSettings();
        }
    }

    // The report of the result window a Compute opened, with the line ends
    // of lignovar-cli; closes the window. The plantation's exported report
    // (TextToSave) may be laid out wider than the report shown.
    static QByteArray takingReport()
    {
        const std::vector<TextForm*> results = visibleWindows<TextForm>();
        // Exactly one result window may be open. None means that Compute was refused, and more
        // than one that an earlier result was not closed, so the report could belong to another
        // run.
        if (results.size() != 1) {
            ADD_FAILURE() << results.size() << " result windows";
            // The function returns a value, so it cannot use ASSERT. It records the failure and
            // returns an empty report instead of reaching into a list that may be empty.
            return {};
        }
        // The text box gives plain line feeds while the program prints CR LF, so the ends are
        // converted before the bytes are compared.
        const QByteArray report =
            results[0]->RapporRichTextBox->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
        results[0]->close();
        // A result window left behind would be counted by the next call, and a round trip computes
        // twice.
        deleteClosedWindows();
        return report;
    }

    // The text of the last box shown, as lignovar-cli prints a result message.
    QByteArray lastMessage() const
    {
        // The cast is needed because platform() cannot be called on a const object; the messages
        // are only read.
        const auto& messages = const_cast<InputsFileActionsTest*>(this)->platform().messages;
        // With no box shown, a text that no result equals is returned, since back() on an empty
        // list is undefined.
        return messages.empty() ? QByteArray("<no message>") : (messages.back().text + QLatin1Char('\n')).toUtf8();
    }

    // A window filled by fill, computed; its inputs saved (the name typed
    // without extension) and opened in a new window of the same class: the
    // same inputs, the same result, and lignovar-cli run of the file prints
    // that result.
    template <class Window>
    void checkingRoundTrip(bool french, const std::function<void(Window&)>& fill,
                           const std::function<QByteArray(Window&)>& compute)
    {
        // The first window stays alive to the end of the function, because its inputs are compared
        // with those of the second one after the reopen.
        Window first;
        first.show();
        fill(first);
        const QByteArray result = compute(first);
        // Filling the window counts as a change, and computing does not count as a save.
        EXPECT_TRUE(first.inputsFile->changed());
        const QString path = scratch("inputs");
        saving(*first.inputsFile, path);
        // The path was given without extension, so the file is expected under the name with the
        // suffix added: "inputs" becomes "inputs" followed by InputsFileSuffix.
        const QString saved = path + InputsFileSuffix;
        // Without the file the remaining steps mean nothing, so the function stops and prints the
        // messages shown, which may tell why the save failed.
        ASSERT_TRUE(QFile::exists(saved)) << platform().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(first.inputsFile->changed());

        Window second;
        second.show();
        opening(*second.inputsFile, saved);
        // Both sides are wrapped in WindowInputs so that the stored values are compared field for
        // field, whichever window class the template is used with.
        EXPECT_EQ(WindowInputs(second.InputsOfWindow()), WindowInputs(first.InputsOfWindow()));
        // Inputs just opened are the new reference for changes, exactly as inputs just saved are.
        EXPECT_FALSE(second.inputsFile->changed());
        EXPECT_EQ(compute(second), result);

        // The program runs under a locale with the decimal sign of the language, so the file must
        // read the same whether the user types a comma or a point.
        const CliRun cli = runCli({QStringLiteral("run"), saved, QStringLiteral("--lang"), Language[french]},
                                  french ? commaLocale : pointLocale);
        EXPECT_EQ(cli.exitCode, 0) << cli.err.toStdString();
        EXPECT_EQ(cli.out, result);
    }

    // lignovar-cli with arguments saves its inputs; the window opens them and
    // computes the bytes the program printed.
    template <class Window>
    void checkingCliToWindow(QStringList arguments, bool french, const std::function<QByteArray(Window&)>& compute)
    {
        // arguments is taken by value, so adding the save options here leaves the list of the
        // caller alone.
        const QString saved = scratch("from-cli.lignovar");
        arguments << QStringLiteral("--save-inputs") << saved << QStringLiteral("--lang") << Language[french];
        const CliRun cli = runCli(arguments, french ? commaLocale : pointLocale);
        // A failed ASSERT leaves this function only. The loop of the calling test goes on with the
        // next language.
        ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
        Window window;
        window.show();
        opening(*window.inputsFile, saved);
        // The run that saved the inputs also printed their result, so one run of the program gives
        // both the file and the bytes to compare with.
        EXPECT_EQ(compute(window), cli.out);
    }
};

// --- Same result after a save and a reopen, and from lignovar-cli ----------------------------

TEST_F(InputsFileActionsTest, BushlandInputsReopenToTheSameReportAndLignovarCliRunsThem)
{
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        inLanguage(french);
        // The first function fills the window as a user would, the second computes and returns the
        // bytes to compare. The second runs twice, on the original window and on the reopened one.
        checkingRoundTrip<GlobalUncultiInfoForm>(
            french,
            [&](GlobalUncultiInfoForm& window) {
                window.PlacetextBox->setText(bushlandLocation);
                window.AreaTextBox->setText(decimal("12.5", french));
                window.SqMtPlotRdButton->setChecked(true);
                window.PlotAreaBox->setText(QStringLiteral("100"));
                window.cmHeightUnitButton->setChecked(true);
                // This answer is for the chooser of the data file. It is used up by the click
                // below, before the round trip queues the path of the inputs file.
                platform().openAnswers.push_back(sourcePath(QStringLiteral("examples/bushland-inventory.txt")));
                click(window.SelectFilebutton);
            },
            [](GlobalUncultiInfoForm& window) {
                click(window.CalculateButton);
                return takingReport();
            });
        checkingCliToWindow<GlobalUncultiInfoForm>(bushlandArguments(), french, [](GlobalUncultiInfoForm& window) {
            click(window.CalculateButton);
            return takingReport();
        });
    }
}

TEST_F(InputsFileActionsTest, PlantationInputsOfBothMethodsReopenToTheSameReportAndLignovarCliRunsThem)
{
    // Shared by the three checks below, since both sampling methods show their result in the same
    // kind of window.
    const auto computing = [](GlobalPlantInfoForm& window) {
        click(window.CalculateButton);
        return takingReport();
    };
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        inLanguage(french);
        checkingRoundTrip<GlobalPlantInfoForm>(
            french,
            [&](GlobalPlantInfoForm& window) {
                window.SpeciescomboBox->setCurrentIndex(4);
                window.PlacetextBox->setText(plantationLocation);
                window.AreaTextBox->setText(decimal("2.5", french));
                window.TotTreeNbTxtBox->setText(QStringLiteral("10000"));
                window.MortalRateNumUpDown->setValue(2.5);
                platform().openAnswers.push_back(sourcePath(QStringLiteral("examples/plantation-simple.txt")));
                click(window.SelectFilebutton);
            },
            computing);
        // The second round covers what the first leaves out: the area in square metres, three
        // strata with their own number of trees and mortality, and a choice of diameter unit.
        checkingRoundTrip<GlobalPlantInfoForm>(
            french,
            [&](GlobalPlantInfoForm& window) {
                window.SpeciescomboBox->setCurrentIndex(11);
                window.SqMetreradioButton->setChecked(true);
                window.AreaTextBox->setText(QStringLiteral("40000"));
                window.StratifRSampRd->setChecked(true);
                window.nbStratUpDown->setValue(3);
                const char* trees[] = {"1200", "2500", "800"};
                // One rate for each stratum, in the order of trees: 1200 trees at 5, 2500 at 0 and
                // 800 at 2.5. Zero and a fraction are both among them.
                const double mortality[] = {5, 0, 2.5};
                for (int i = 0; i < 3; ++i) {
                    window.TreeNbBox[i]->setText(QString::fromLatin1(trees[i]));
                    window.MortalUpDown[i]->setValue(mortality[i]);
                }
                window.cmDiamUnitButton->setChecked(true);
                // Choosing centimetres first makes millimetres a real change of the buttons, even
                // if they were already the choice at the start.
                window.mmDiamUnitButton->setChecked(true);
                platform().openAnswers.push_back(sourcePath(QStringLiteral("examples/plantation-stratified.txt")));
                click(window.SelectFilebutton);
            },
            computing);
        checkingCliToWindow<GlobalPlantInfoForm>(stratifiedArguments(), french, computing);
    }
}

TEST_F(InputsFileActionsTest, SampleSizeInputsReopenToTheSameSizesAndLignovarCliRunsThem)
{
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        inLanguage(french);
        checkingRoundTrip<SimpleRSampleForm>(
            french,
            [&](SimpleRSampleForm& window) {
                // The radio button and the box of the mean share the index 5, so the typed mean
                // belongs to the chosen clone.
                window.CloneRadio[5]->setChecked(true);
                window.OtherMeanCheckBox->setChecked(true);
                window.CloneMeanBox[5]->setText(decimal("4199.25", french));
                window.PrecisioNumUpDown->setValue(20.5);
                window.NcheckBox->setChecked(true);
                window.NvalueTxtBox->setText(QStringLiteral("1000"));
                window.MortalRateNumUpDown->setValue(10);
            },
            [](SimpleRSampleForm& window) {
                click(window.CalculateButton);
                // The result is a label in the window, not a report window. One line feed is added
                // because the program ends its printed line with it.
                return (window.SizeValueLabel->text() + QLatin1Char('\n')).toUtf8();
            });
        checkingRoundTrip<StratifiedRSampleForm>(
            french,
            [&](StratifiedRSampleForm& window) {
                window.nbStratUpDown->setValue(3);
                // Each row holds the number of trees, the mean and the variance of a stratum. Two
                // of the values have decimals, 1500.5 and 250000.25, so the decimal sign matters
                // in both columns.
                const char* rows[][3] = {
                    {"1000", "1500.5", "2000000"}, {"500", "2500", "4000000"}, {"40", "900", "250000.25"}};
                for (int k = 0; k < 3; ++k) {
                    // The number of trees is whole and has no decimal sign, so unlike the mean and
                    // the variance it needs no conversion.
                    window.TreeNbBox[k]->setText(QString::fromLatin1(rows[k][0]));
                    window.StratMeanBox[k]->setText(decimal(rows[k][1], french));
                    window.StratVarBox[k]->setText(decimal(rows[k][2], french));
                }
                // Only the second stratum gets a mortality, so a rate stored for the wrong stratum
                // would show up when the inputs are compared.
                window.MortalUpDown[1]->setValue(10);
                window.PrecisioNumUpDown->setValue(10);
            },
            [](StratifiedRSampleForm& window) {
                click(window.CalculateButton);
                QString shown;
                // One line for each stratum in use comes first, then the line of SizeValueLabel,
                // in the order in which the program prints them. For three strata that makes four
                // lines.
                for (int k = 0; k < window.nbStratUpDown->value(); ++k)
                    shown += window.nLabel[k]->text() + QLatin1Char('\n');
                return (shown + window.SizeValueLabel->text() + QLatin1Char('\n')).toUtf8();
            });
    }
}

// The area is told in a message box, so the result is read with lastMessage() and the functions
// capture the test for it.
TEST_F(InputsFileActionsTest, AreaInputsReopenToTheSameAreaAndLignovarCliRunsThem)
{
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        inLanguage(french);
        checkingRoundTrip<CalculateAreaForm>(
            french,
            [&](CalculateAreaForm& window) {
                window.long_latUnitButton->setChecked(true);
                window.CoordSystemOptionBox->setCurrentIndex(1);
                platform().openAnswers.push_back(sourcePath(QStringLiteral("examples/outline-lonlat.txt")));
                click(window.SelectFilebutton);
            },
            [this](CalculateAreaForm& window) {
                click(window.CalculAreaButton);
                return lastMessage();
            });
        checkingRoundTrip<CalculateAreaForm>(
            french,
            [&](CalculateAreaForm& window) {
                // The typed outline is a rectangle: 330000 to 330100.5 is 100.5 wide and 5180000
                // to 5180200 is 200 high, which makes 20100 square units. The first round reads
                // its vertices from a file instead.
                window.UTMUnitButton->setChecked(true);
                // Vertices take the decimal point in both languages.
                window.CoordinaRichTextBox->setPlainText(
                    QStringLiteral("330000\t5180000\n330100.5\t5180000\n330100.5\t5180200\n330000\t5180200"));
            },
            [this](CalculateAreaForm& window) {
                click(window.CalculAreaButton);
                return lastMessage();
            });
    }
}

// --- Bad files ---------------------------------------------------------------------------

TEST_F(InputsFileActionsTest, ABadFileOrTheFileOfAnotherWindowIsRefusedAndTheWindowStaysAsItWas)
{
    const QString broken = scratch("broken.lignovar");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Whole but for one entry out of bounds.
    QByteArray bytes = WritingInputsFile(StratifiedSampleSizeInputs{10, {{1000, 0, 1500, 2e6}, {500, 10, 2500, 4e6}}});
    // 100 lies outside the accepted range of 5 to 50. The searched text must match the spacing of
    // the written file exactly; otherwise nothing is replaced and a good file is opened.
    bytes.replace("\"precision\": 10", "\"precision\": 100");
    file.write(bytes);
    // Closing writes the buffered bytes to disk. Otherwise the window could read an empty or
    // shortened file below.
    file.close();
    const QString simple = scratch("simple.lignovar");
    // This file is valid in itself. It is refused only because it holds the inputs of simple
    // random sampling.
    writeFileSafely(simple, WritingInputsFile(SimpleSampleSizeInputs{}));

    StratifiedRSampleForm window;
    window.show();
    // The window gets values of its own first, so that a refused file which still changed
    // something would be noticed in the comparison with before.
    window.nbStratUpDown->setValue(3);
    window.TreeNbBox[0]->setText(QStringLiteral("77"));
    const WindowInputs before = window.InputsOfWindow();
    opening(*window.inputsFile, broken);
    opening(*window.inputsFile, simple);
    EXPECT_EQ(platform().texts(),
              (QStringList{QStringLiteral("The inputs file broken.lignovar cannot be opened: entry \"precision\": a "
                                          "number from 5 to 50 with at most two decimals is expected."),
                           QStringLiteral("The inputs file simple.lignovar holds the inputs of another window (sample "
                                          "size, simple random sampling): it cannot fill this one.")}));
    EXPECT_EQ(WindowInputs(window.InputsOfWindow()), before);
    // A refused file does not become the reference for changes: the typed values still count as
    // unsaved, and closing the window would ask about them.
    EXPECT_TRUE(window.inputsFile->changed());
}

// --- A file given to the program --------------------------------------------------------------

TEST_F(InputsFileActionsTest, AFileGivenToTheProgramOpensItsWindowFilledInTheLanguageOfTheRegionalSettings)
{
    // Only the regional settings are French here. The language itself is not chosen, so the check
    // of Lng below shows that opening the file derives it from them.
    useFrenchRegionalSettings();
    PlantationInputs inputs;
    inputs.clone = 12;
    inputs.location = plantationLocation;
    inputs.area = {4, false};
    inputs.stratified = true;
    // Each pair is the number of trees of a stratum and its mortality. The comparison below covers
    // all of them, so the order of the strata must survive as well.
    inputs.strata = {{1200, 5}, {2500, 0}, {800, 2.5}};
    inputs.dataText = exampleText("plantation-stratified.txt");
    const QString path = scratch("plantation.lignovar");
    writeFileSafely(path, WritingInputsFile(inputs));

    OptionLangageMainForm language;
    language.openingInputsFile(path);
    EXPECT_EQ(BiomassUtilities::Lng, BiomassUtilities::Francais);
    // The task window is opened along with the working window, as if the user had come through it.
    EXPECT_EQ(visibleWindows<OptionCalculForm>().size(), 1u);
    const std::vector<GlobalPlantInfoForm*> opened = visibleWindows<GlobalPlantInfoForm>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->windowTitle(), QStringLiteral("SYLVANOR - Calcul de biomasse dans une plantation"));
    EXPECT_EQ(WindowInputs(opened[0]->InputsOfWindow()), WindowInputs(inputs));
    // Inputs that came from the file are not unsaved changes, so closing this window right away
    // raises no question.
    EXPECT_FALSE(opened[0]->inputsFile->changed());
    EXPECT_EQ(platform().texts(), QStringList());

    // A file that cannot be read: its message, and the task window alone.
    opened[0]->close();
    // The first plantation window has to be gone before the second part, which ends by counting
    // zero of them.
    deleteClosedWindows();
    OptionLangageMainForm again;
    again.openingInputsFile(scratch("missing.lignovar"));
    // The list was empty before, so the one text is the message of this second attempt. The check
    // also guards the access to the first entry on the next line.
    ASSERT_EQ(platform().texts().size(), 1);
    // Only the beginning is compared, because the reason after the colon comes from the failed
    // read.
    EXPECT_TRUE(platform().texts()[0].startsWith(
        QStringLiteral("Le fichier de données missing.lignovar ne peut pas être ouvert : ")));
    EXPECT_EQ(visibleWindows<GlobalPlantInfoForm>().size(), 0u);
}

// --- Files dropped on a window ---------------------------------------------------------------

// Drags the file at path onto target and drops it there; false when target
// does not take it.
bool dropping(QWidget* target, const QString& path)
{
    // The events keep a pointer to the data and do not own it, so it has to live until both have
    // been sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt sends a drop only to a widget that accepted the drag entering it. Stopping here does the
    // same, so a widget that refuses the drag never sees the drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // True says that the target took the drop, not that the file was good: an inputs file of
    // another window is taken and then answered with a message.
    return drop.isAccepted();
}

TEST_F(InputsFileActionsTest, AFileDroppedOnAWindowOpensAsItsButtonsWould)
{
    // An inventory on the bushland's data box: what Select Data File loads.
    const QString inventory = sourcePath(QStringLiteral("examples/bushland-inventory.txt"));
    // The window filled with its button is the reference that the dropped file is compared with.
    GlobalUncultiInfoForm selected;
    selected.show();
    platform().openAnswers.push_back(inventory);
    click(selected.SelectFilebutton);
    GlobalUncultiInfoForm bushland;
    bushland.show();
    // A text box is a scroll area, whose mouse and drag events arrive at its viewport. Sending
    // them to the box itself would not follow the way of a real drop.
    EXPECT_TRUE(dropping(bushland.DiamHeightRichTextBox->viewport(), inventory));
    EXPECT_EQ(WindowInputs(bushland.InputsOfWindow()), WindowInputs(selected.InputsOfWindow()));

    // Vertices on the area window, and the plantation's sample plants.
    CalculateAreaForm area;
    area.show();
    // This drop goes to the window itself and not to its text box, so the file must be taken
    // outside the box too.
    EXPECT_TRUE(dropping(&area, sourcePath(QStringLiteral("examples/outline-utm.txt"))));
    EXPECT_EQ(area.CoordinaRichTextBox->toPlainText(), exampleText("outline-utm.txt"));
    GlobalPlantInfoForm plantation;
    plantation.show();
    EXPECT_TRUE(dropping(&plantation, sourcePath(QStringLiteral("examples/plantation-simple.txt"))));
    EXPECT_EQ(plantation.DiamHeightRichTextBox->toPlainText(), exampleText("plantation-simple.txt"));

    // An inputs file fills the window; one of another window is refused;
    // a sample-size window takes no data file.
    StratifiedSampleSizeInputs strata{12.5, {{1000, 0, 1500, 2e6}, {500, 10, 2500, 4e6}, {80, 5, 900, 3e5}}};
    const QString stratified = scratch("strata.lignovar");
    writeFileSafely(stratified, WritingInputsFile(strata));
    StratifiedRSampleForm sampleSize;
    sampleSize.show();
    EXPECT_TRUE(dropping(&sampleSize, stratified));
    EXPECT_EQ(WindowInputs(sampleSize.InputsOfWindow()), WindowInputs(strata));
    // The data file is turned down while it is still being dragged, so no message appears, as the
    // next check shows.
    EXPECT_FALSE(dropping(&sampleSize, inventory));
    EXPECT_EQ(platform().texts(), QStringList());
    // The drop is taken because inputs files are accepted by every window tried here; only reading
    // this one shows that it belongs elsewhere. The vertices dropped earlier must still be there
    // afterwards.
    EXPECT_TRUE(dropping(&area, stratified));
    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("The inputs file strata.lignovar holds the inputs of another window (sample "
                                         "size, stratified random sampling): it cannot fill this one.")});
    EXPECT_EQ(area.CoordinaRichTextBox->toPlainText(), exampleText("outline-utm.txt"));
}

// --- Closing with unsaved changes -----------------------------------------------------------

TEST_F(InputsFileActionsTest, ClosingAChangedWindowAsksAndCancelKeepsItOpen)
{
    const MessageRecord question{QStringLiteral("Save the inputs before closing?"), QString(), MessageIcon::Question,
                                 MessageButtons::SaveDiscardCancel};
    GlobalUncultiInfoForm window;
    window.show();
    // Typed text makes the inputs differ from those the window started with, which is what brings
    // up the question.
    window.DiamHeightRichTextBox->setPlainText(QStringLiteral("1\tERP\t1\tDBH\t4\t1\n"));

    // Cancel, and Save whose chooser is cancelled: the window stays.
    platform().saveQuestionAnswers = {SaveAnswer::Cancel, SaveAnswer::Save};
    // An empty answer stands for a chooser the user cancelled. Saving then has not happened, so
    // closing must stop as well or the inputs would be lost.
    platform().saveAnswers.push_back(std::nullopt);
    // The two ways to close are tried in turn: the button takes the first answer, Cancel, and
    // close() takes the second, Save. Both must lead to the same question.
    click(window.BackButton);
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform().messages, (std::vector<MessageRecord>{question, question}));

    // Save writes the file, then the window closes.
    const QString path = scratch("typed.lignovar");
    platform().saveQuestionAnswers = {SaveAnswer::Save};
    platform().saveAnswers.push_back(path);
    click(window.BackButton);
    EXPECT_FALSE(window.isVisible());
    // The file is read back from disk, which shows that it was written before the window went
    // away.
    const InputsReading saved = ReadingInputsFileAt(path);
    ASSERT_TRUE(saved.inputs) << saved.problem.toStdString();
    // std::get throws if the file holds the inputs of another window, so the kind is checked
    // together with the text.
    EXPECT_EQ(std::get<BushlandInputs>(*saved.inputs).dataText, QStringLiteral("1\tERP\t1\tDBH\t4\t1\n"));
}

TEST_F(InputsFileActionsTest, ClosingAsksOnlyWhenTheInputsDifferFromThoseLastSavedOrOpened)
{
    // The window classes share no base member for the inputs file actions, so each row brings
    // functions that cast the Form to its own class. make, actions and change of a row must
    // therefore name the same class.
    struct Row {
        const char* name;
        std::function<Form*()> make;
        std::function<InputsFileActions&(Form&)> actions;
        std::function<void(Form&)> change;
    };
    const Row rows[] = {
        {"bushland", [] { return new GlobalUncultiInfoForm; },
         [](Form& w) -> InputsFileActions& { return *static_cast<GlobalUncultiInfoForm&>(w).inputsFile; },
         [](Form& w) { static_cast<GlobalUncultiInfoForm&>(w).PlacetextBox->setText(QStringLiteral("Lot 3")); }},
        {"plantation", [] { return new GlobalPlantInfoForm; },
         [](Form& w) -> InputsFileActions& { return *static_cast<GlobalPlantInfoForm&>(w).inputsFile; },
         [](Form& w) { static_cast<GlobalPlantInfoForm&>(w).StratifRSampRd->setChecked(true); }},
        {"simple sample size", [] { return new SimpleRSampleForm; },
         [](Form& w) -> InputsFileActions& { return *static_cast<SimpleRSampleForm&>(w).inputsFile; },
         [](Form& w) { static_cast<SimpleRSampleForm&>(w).PrecisioNumUpDown->setValue(7); }},
        {"stratified sample size", [] { return new StratifiedRSampleForm; },
         [](Form& w) -> InputsFileActions& { return *static_cast<StratifiedRSampleForm&>(w).inputsFile; },
         [](Form& w) { static_cast<StratifiedRSampleForm&>(w).StratVarBox[1]->setText(QStringLiteral("5")); }},
        {"area", [] { return new CalculateAreaForm; },
         [](Form& w) -> InputsFileActions& { return *static_cast<CalculateAreaForm&>(w).inputsFile; },
         [](Form& w) { static_cast<CalculateAreaForm&>(w).UTMUnitButton->setChecked(true); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row expects an empty list of texts up to its last step, so the question asked by
        // the row before has to be removed.
        platform().messages.clear();
        // Untouched: closes without a question.
        std::unique_ptr<Form> untouched(row.make());
        untouched->show();
        untouched->close();
        EXPECT_FALSE(untouched->isVisible());

        // Changed, then saved: closes without a question; changed again: asks.
        std::unique_ptr<Form> window(row.make());
        window->show();
        row.change(*window);
        const QString path = scratch("kept.lignovar");
        // Saving makes the changed inputs the new reference. The close that follows has no answer
        // queued, and the empty list of texts shows that none was needed.
        saving(row.actions(*window), path);
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(platform().texts(), QStringList());

        // Opened: the inputs of the file are the ones kept.
        std::unique_ptr<Form> reopened(row.make());
        reopened->show();
        // This window was never changed by hand, yet it differs from a new one. It must be
        // compared with the opened file and not with its starting values.
        opening(row.actions(*reopened), path);
        reopened->close();
        EXPECT_FALSE(reopened->isVisible());
        EXPECT_EQ(platform().texts(), QStringList());

        // The same change as before, but in a new window and without a save. Discard lets the
        // window close after the question, and the question is the only text of this row.
        std::unique_ptr<Form> changed(row.make());
        changed->show();
        row.change(*changed);
        platform().saveQuestionAnswers = {SaveAnswer::Discard};
        changed->close();
        EXPECT_FALSE(changed->isVisible());
        EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Save the inputs before closing?")});
    }
}

TEST_F(InputsFileActionsTest, TheButtonsAndTheQuestionSpeakFrench)
{
    useFrench();
    GlobalPlantInfoForm window;
    window.show();
    EXPECT_EQ(window.inputsFile->SaveInputsButton->text(), QStringLiteral("Enregistrer les données…"));
    EXPECT_EQ(window.inputsFile->OpenInputsButton->text(), QStringLiteral("Ouvrir des données…"));
    // Ctrl+S and Ctrl+O from a box of the window.
    focusing(&window, window.DiamHeightRichTextBox);
    // Both choosers are cancelled, so no file is written or read. Only the recorded requests
    // matter for the checks below.
    platform().saveAnswers.push_back(std::nullopt);
    QTest::keyClick(window.DiamHeightRichTextBox, Qt::Key_S, Qt::ControlModifier);
    platform().openAnswers.push_back(std::nullopt);
    QTest::keyClick(window.DiamHeightRichTextBox, Qt::Key_O, Qt::ControlModifier);
    // Exactly one request each shows that the shortcuts reach the window although the text box has
    // the focus, and that neither fires twice.
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Enregistrer les données"));
    // The filter alternates a description and its pattern, separated by bars: first the inputs
    // files, then all files.
    EXPECT_EQ(platform().saveRequests[0].filter,
              QStringLiteral("Données SYLVANOR (*.lignovar)|*.lignovar|Tous les fichiers (*.*)|*.*"));
    ASSERT_EQ(platform().openRequests.size(), 1u);
    EXPECT_EQ(platform().openRequests[0].title, QStringLiteral("Ouvrir des données"));
    // The cancelled choosers left the inputs as they were, so something has to change before the
    // window asks on closing.
    window.PlacetextBox->setText(QStringLiteral("Parcelle 3"));
    platform().saveQuestionAnswers = {SaveAnswer::Discard};
    click(window.BackButton);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Enregistrer les données avant de fermer ?")});
}

} // namespace
} // namespace lignovar::testing
