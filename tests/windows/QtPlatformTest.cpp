// The Qt platform services: message boxes built from their records, file
// dialog filters, and Qt's own texts in the chosen language.

#include "tests/windows/WindowTest.h"

#include "geodata/OutlineSaving.h"
#include "windows/builders/ButtonImages.h"
#include "windows/services/QtPlatform.h"
#include "windows/services/ReportOutput.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace lignovar::testing {
namespace {

// Checks how the program's own filter strings, message records and picture paths become Qt
// dialogs, boxes and icons. Rows of tables drive the filter, save dialog and message box tests:
// each builds one object from its row and compares what Qt then reports. The save dialog is worked
// with real key presses, while the boxes are mostly read without being shown. Qt's texts and the
// program's own texts have separate language switches, and a box is made after the switch its
// texts depend on.
struct FilterCase {
    const char* name;
    // Labels and patterns take turns, separated by |, so a complete filter has an even number of
    // parts.
    QString callers;
    // The same filters in Qt's form: one entry per label, with its patterns in brackets, joined by
    // two semicolons.
    QString qt;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Needs no window set-up, since toQtFilter only turns one string into another.
class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, CallersFilterBecomesQtFilter) { EXPECT_EQ(toQtFilter(GetParam().callers), GetParam().qt); }

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    ::testing::Values(FilterCase{"OpenDialog", "txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|All Files (*.*)|*.*",
                                 "txt files(*.txt);;CSV files (*.csv);;All Files (*.*) (*)"},
                      FilterCase{"SaveDialog", "txt files(*.txt)| *.txt", "txt files(*.txt)"},
                      FilterCase{"LabelWithoutPatterns", "Text|*.txt", "Text (*.txt)"},
                      FilterCase{"SeveralPatterns", "Data files|*.txt;*.csv", "Data files (*.txt *.csv)"},
                      FilterCase{"LabelNamingOtherPatterns", "Text (*.text)|*.txt", "Text (*.text) (*.txt)"},
                      FilterCase{"LabelWithoutItsPattern", "Orphan", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Save dialogs ----------------------------------------------------------------

struct SaveCase {
    const char* name;
    // Kept as a function, so the filter text is made while the test runs, not when the table is
    // built.
    QString (*filter)();
    int filterIndex; // the filter the user picks in the dialog's list
    QString typed;
    // The file name alone, without its folder; the test compares only the name the dialog returns
    // and writes no file.
    QString written;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveDialogTest : public WindowTest, public ::testing::WithParamInterface<SaveCase> {};

// The user picks a filter in the list, types a name and presses Save.
TEST_P(SaveDialogTest, NameGetsTheSuffixOfTheChosenFilter)
{
    const SaveCase& row = GetParam();
    // New and empty, so the chosen name cannot already exist and raise a question about replacing
    // it. The folder is removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto dialog = makeSaveDialog(QStringLiteral("Save"), row.filter(), folder.path());
    // A native dialog has no Qt child widgets, so the filter list and the name box could not be
    // found or typed into.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    // This name and fileNameEdit are the object names Qt gives to the widgets inside its own file
    // dialog.
    auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(filters && name);
    filters->setFocus();
    // Arrow keys make the combo box emit the signals of a user's choice, some of which
    // setCurrentIndex does not send. Starting from the first filter, two presses reach index 2.
    for (int step = 0; step < row.filterIndex; ++step)
        QTest::keyClick(filters, Qt::Key_Down);
    ASSERT_EQ(filters->currentIndex(), row.filterIndex);
    name->setFocus();
    QTest::keyClicks(name, row.typed);
    QTest::keyClick(name, Qt::Key_Return);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // constFirst needs an entry, so an empty selection has to stop the test here.
    ASSERT_EQ(dialog->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().constFirst()).fileName(), row.written);
}

// Wraps a fixed text in a function so that it fits the filter field of SaveCase.
QString exportTextFilter() { return QStringLiteral("txt files(*.txt)| *.txt"); }

// Indexes count from 0: with OutlineSaveFilter, index 2 turns "newtrack" into "newtrack.kmz" and
// index 3 into "newtrack.gpx". A suffix the user typed wins over the filter: "details.csv" stays
// as it is even with the Excel filter chosen.
INSTANTIATE_TEST_SUITE_P(
    Filters, SaveDialogTest,
    ::testing::Values(SaveCase{"OutlineFirstFilter", OutlineSaveFilter, 0, "newtrack", "newtrack.geojson"},
                      SaveCase{"OutlineKmz", OutlineSaveFilter, 2, "newtrack", "newtrack.kmz"},
                      SaveCase{"OutlineGpx", OutlineSaveFilter, 3, "newtrack", "newtrack.gpx"},
                      SaveCase{"OutlineShapefile", OutlineSaveFilter, 5, "stand 4", "stand 4.shp"},
                      SaveCase{"DetailsCsv", detailExportFilter, 0, "details", "details.csv"},
                      SaveCase{"DetailsExcel", detailExportFilter, 1, "details", "details.xlsx"},
                      SaveCase{"DetailsOpenDocument", detailExportFilter, 2, "details", "details.ods"},
                      SaveCase{"TypedSuffixKept", detailExportFilter, 1, "details.csv", "details.csv"},
                      SaveCase{"ExportText", exportTextFilter, 0, "report", "report.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
    const char* name;
    MessageRecord record;
    QMessageBox::Icon icon;
    // Must be listed by increasing enum value, because the test sorts the box's buttons before
    // comparing them.
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTest : public WindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, BoxFollowsItsRecord)
{
    const BoxCase& row = GetParam();
    const auto box = makeMessageBox(row.record);

    EXPECT_EQ(box->text(), row.record.text);
    EXPECT_EQ(box->windowTitle(), row.record.caption);
    EXPECT_EQ(box->icon(), row.icon);
    std::vector<QMessageBox::StandardButton> buttons;
    for (QAbstractButton* button : box->buttons())
        buttons.push_back(box->standardButton(button));
    // Removes any dependence on the order in which the box lists its buttons; only which buttons
    // it has is compared.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, row.buttons);
    // standardButton gives NoButton for a button it does not know, so a box without the expected
    // default fails the comparison.
    EXPECT_EQ(box->standardButton(box->defaultButton()), row.defaultButton);
    // In the rows below Escape means No for a Yes/No question, whichever button is the default,
    // Cancel where there is one, and Ok when it stands alone.
    EXPECT_EQ(box->standardButton(box->escapeButton()), row.escapeButton);
}

// QMessageBox::StandardButton values in increasing order: Ok < Yes < No < Cancel.
INSTANTIATE_TEST_SUITE_P(
    Records, MessageBoxTest,
    ::testing::Values(
        BoxCase{"Plain",
                {"N value is invalid", "", MessageIcon::None, MessageButtons::Ok, DefaultButton::Button1},
                QMessageBox::NoIcon,
                {QMessageBox::Ok},
                QMessageBox::Ok,
                QMessageBox::Ok},
        BoxCase{"Warning",
                {"line 3", "Data error", MessageIcon::Warning, MessageButtons::Ok, DefaultButton::Button1},
                QMessageBox::Warning,
                {QMessageBox::Ok},
                QMessageBox::Ok,
                QMessageBox::Ok},
        BoxCase{"QuestionYes",
                {"Go on?", "Question", MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button1},
                QMessageBox::Question,
                {QMessageBox::Yes, QMessageBox::No},
                QMessageBox::Yes,
                QMessageBox::No},
        BoxCase{"QuestionNo",
                {"Go on?", "Question", MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button2},
                QMessageBox::Question,
                {QMessageBox::Yes, QMessageBox::No},
                QMessageBox::No,
                QMessageBox::No},
        BoxCase{
            "OkCancel",
            {"Tree:  4", "Number of stems", MessageIcon::Question, MessageButtons::OkCancel, DefaultButton::Button1},
            QMessageBox::Question,
            {QMessageBox::Ok, QMessageBox::Cancel},
            QMessageBox::Ok,
            QMessageBox::Cancel},
        // Save < Cancel < Discard.
        BoxCase{"SaveDiscardCancel",
                {"Save the inputs before closing?", "", MessageIcon::Question, MessageButtons::SaveDiscardCancel,
                 DefaultButton::Button1},
                QMessageBox::Question,
                {QMessageBox::Save, QMessageBox::Cancel, QMessageBox::Discard},
                QMessageBox::Save,
                QMessageBox::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, FrenchSignsStayOnTheLineOfTheirWord)
{
    const MessageRecord question{
        QStringLiteral("La ligne 2 contient une virgule entre deux chiffres : « 12,4 ». Calculer quand même ?"),
        QStringLiteral("Virgule décimale"), MessageIcon::Question, MessageButtons::YesNo};
    const auto box = makeMessageBox(question);
    const QChar noBreak(0x00A0);
    // Four spaces become no-break ones: before the colon, inside both guillemets and before the
    // question mark. The space between the colon and « stays ordinary, so a line may still break
    // there.
    EXPECT_EQ(box->text(), QStringLiteral("La ligne 2 contient une virgule entre deux chiffres") + noBreak
                               + QStringLiteral(": «") + noBreak + QStringLiteral("12,4") + noBreak
                               + QStringLiteral("». Calculer quand même") + noBreak + QLatin1Char('?'));
    // Narrow enough to wrap: no line starts with the sign.
    box->show();
    // The name Qt gives to the label that holds a message box's text.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // Several widths make the lines break at different words, so that one lucky break does not
    // hide a sign left at the start of a line.
    for (const int width : {180, 220, 260, 300}) {
        QTextLayout layout(label->text(), label->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where this line ends and therefore where the next createLine
            // starts, so it must be set before the loop goes on.
            line.setLineWidth(width);
            const QString start = label->text().mid(line.textStart(), 1);
            // « is not in the list because it opens a quotation and may rightly start a line.
            EXPECT_FALSE(start == QLatin1String("?") || start == QLatin1String(":") || start == QStringLiteral("»"))
                << width;
        }
        layout.endLayout();
    }
}

TEST_F(WindowTest, ToolkitTextsFollowTheLanguage)
{
    const MessageRecord question{QStringLiteral("?"), QString(), MessageIcon::Question, MessageButtons::YesNo};
    const MessageRecord stems{QStringLiteral("?"), QString(), MessageIcon::Question, MessageButtons::OkCancel};
    const MessageRecord closing{QStringLiteral("?"), QString(), MessageIcon::Question,
                                MessageButtons::SaveDiscardCancel};
    const MessageRecord recovered{QStringLiteral("?"), QString(), MessageIcon::Question, MessageButtons::ReopenDiscard};

    // Switches the texts that come from Qt itself, such as the captions of Yes and Cancel. It has
    // to run before the box is made.
    useToolkitLanguage(QStringLiteral("Francais"));
    auto box = makeMessageBox(question);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&Non"));
    // The box is a temporary that lasts to the end of the statement, which is enough because text
    // returns its own string.
    EXPECT_EQ(makeMessageBox(stems)->button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
    const auto saving = makeMessageBox(closing);
    EXPECT_EQ(saving->button(QMessageBox::Save)->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(saving->button(QMessageBox::Discard)->text(), QStringLiteral("Ne pas tenir compte"));
    // Reopen is the program's own text, the default; Escape discards nothing.
    useFrench();
    const auto reopening = makeMessageBox(recovered);
    // Reopen is not one of Qt's standard buttons, so it cannot be asked for by value and is
    // reached as the default button.
    EXPECT_EQ(reopening->defaultButton()->text(), QStringLiteral("Rouvrir"));
    EXPECT_EQ(reopening->buttonRole(reopening->defaultButton()), QMessageBox::AcceptRole);
    EXPECT_EQ(reopening->button(QMessageBox::Discard)->text(), QStringLiteral("Ne pas tenir compte"));
    EXPECT_EQ(reopening->escapeButton(), nullptr);
    // Puts the program's own language back; the toolkit's language is a separate switch, changed
    // by the next call.
    useEnglish();

    useToolkitLanguage(QStringLiteral("English"));
    // Assigning a new box destroys the French one; the English captions are read from a box made
    // after the switch.
    box = makeMessageBox(question);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(makeMessageBox(stems)->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// --- Button pictures -------------------------------------------------------------

TEST_F(WindowTest, ButtonPicturesAreDrawn)
{
    for (const QString& path : {BackImagePath, HelpImagePath}) {
        SCOPED_TRACE(path.toStdString());
        // The second argument heads the message that loadImage sends when it fails; the check
        // after the loop, that there is no message, shows it was not needed.
        const QIcon icon = loadImage(path, QStringLiteral("error: test:   "));
        ASSERT_FALSE(icon.isNull());
        // At 32 by 32 pixels, (16, 16) lies in the middle and (0, 0) is a corner. An alpha of 255
        // is fully opaque and 0 fully transparent.
        const QImage picture = icon.pixmap(32, 32).toImage();
        EXPECT_EQ(qAlpha(picture.pixel(16, 16)), 255) << "the middle of the picture is painted";
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the corners are transparent";
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(WindowTest, MissingPictureIsReportedAndGivesNoIcon)
{
    // The leading colon makes this a path into Qt's resources, where no such picture exists.
    const QIcon icon = loadImage(QStringLiteral(":/images/missing.svg"),
                                 QStringLiteral("error: OptionCalculForm::InitializeComponent:   "));

    EXPECT_TRUE(icon.isNull());
    // Comparing with a list of one text also proves that the failure is reported exactly once. The
    // caller's heading is used as given, its three trailing spaces included, followed by the
    // reason and the path.
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("error: OptionCalculForm::InitializeComponent:   "
                                                             "cannot load the image :/images/missing.svg")});
}

} // namespace
} // namespace lignovar::testing
