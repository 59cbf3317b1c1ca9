// Select Data File of the working windows with workbooks and headed CSV
// files: the sheet chosen in a list, the converted text in the data box, the
// note of the columns not used, refusals that keep the box, and the folders
// the choosers remember.

#include "tests/sheets/SheetTestSupport.h"
#include "tests/windows/WindowTest.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/services/RememberedFolders.h"
#include "windows/widgets/ComputeProgress.h"

#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>

namespace lignovar::testing {
namespace {

// Both helpers start from the same example text. One wraps it in a workbook with an extra column,
// the other gives what the data box should hold afterwards, so comparing them shows that the extra
// column and the notes sheet left no trace.
class SheetDataFileTest : public WindowTest {
protected:
    // A workbook of two sheets: notes, then the example inventory with an
    // observer column.
    QString twoSheetWorkbook()
    {
        std::vector<QStringList> inventory = textRows(exampleText("bushland-inventory.txt"));
        // The heading row is recognised by its address, so row must stay a reference: a copy would
        // never match front, and the heading would get Ann like the data rows.
        for (QStringList& row : inventory)
            row.append(&row == &inventory.front() ? QStringLiteral("Observer") : QStringLiteral("Ann"));
        const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("survey.xlsx"));
        // The order of the tables sets the answers in the tests: 0 picks Notes, 1 picks Relevés.
        writingFile(
            path, WritingWorkbookBytes(SheetFileFormat::Xlsx, {tableOf(QStringLiteral("Notes"), {{"Remark"}, {"rain"}}),
                                                               tableOf(QStringLiteral("Relevés"), inventory)}));
        return path;
    }

    // The example inventory as the sheet converts it.
    static QString convertedInventory()
    {
        // The box holds bare newlines and ends with one: "a\r\nb" becomes "a\nb\n", while a text
        // already ending in a newline gets no second one.
        QString text = exampleText("bushland-inventory.txt");
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
    }
};

TEST_F(SheetDataFileTest, TheChosenSheetFillsTheBushlandBoxAndItsUnusedColumnsAreNoted)
{
    GlobalUncultiInfoForm window;
    window.show();
    const QString path = twoSheetWorkbook();
    // Answers are queued before the click, because the window asks for the file and the sheet
    // while the click is being handled.
    platform().openAnswers.push_back(path);
    platform().itemAnswers.push_back(1);
    click(window.SelectFilebutton);

    // An assertion rather than an expectation, since the lines below index the first request and
    // would read past the end of an empty list.
    ASSERT_EQ(platform().itemRequests.size(), 1u);
    EXPECT_EQ(platform().itemRequests[0].title, QStringLiteral("Sheet"));
    EXPECT_EQ(platform().itemRequests[0].label,
              QStringLiteral("The workbook survey.xlsx has several sheets.\nWhich one holds the data?"));
    EXPECT_EQ(platform().itemRequests[0].items, (QStringList{QStringLiteral("Notes"), QStringLiteral("Relevés")}));
    EXPECT_EQ(window.DiamHeightRichTextBox->toPlainText(), convertedInventory());
    // Comparing the whole list also proves that the note is the only message.
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("columns not used: Observer")});
}

// What the progress dialogs say while they show, each text once, in order.
class ProgressWatch : public QObject {
public:
    // A filter on the application object sees the events of the objects in its thread, so dialogs
    // that the window creates for itself are watched without a pointer to them.
    ProgressWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ProgressWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList said;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Many events arrive under one label, so a text is added only when it differs from the
        // last one kept. The labels A, A, B, A would give A, B, A.
        if (auto* dialog = qobject_cast<QProgressDialog*>(watched); dialog && dialog->isVisible())
            if (said.isEmpty() || said.constLast() != dialog->labelText())
                said.append(dialog->labelText());
        // The base class returns false, so the event goes on to its receiver and watching does not
        // change what the dialog does.
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(SheetDataFileTest, OpeningAndReadingAWorkbookShowTheProgressDialog)
{
    // With the usual delay, a workbook as small as this could be read before a dialog appears. The
    // value is static and would carry over into later tests, so the guard on the next line puts
    // 500 back however this test ends.
    ComputeProgress::DelayMilliseconds = 0;
    const auto restore = qScopeGuard([] { ComputeProgress::DelayMilliseconds = 500; });
    GlobalUncultiInfoForm window;
    window.show();
    const QString path = twoSheetWorkbook();
    platform().openAnswers.push_back(path);
    platform().itemAnswers.push_back(1);
    // Created just before the click, so it records only what loading the file shows.
    ProgressWatch watch;
    click(window.SelectFilebutton);

    // The list of sheets comes between the two steps, the dialog away.
    EXPECT_EQ(watch.said, (QStringList{QStringLiteral("Opening the workbook survey.xlsx…"),
                                       QStringLiteral("Reading the sheet Relevés…")}));
    EXPECT_TRUE(visibleWindows<QProgressDialog>().empty()) << "gone once the box is filled";
    EXPECT_EQ(window.DiamHeightRichTextBox->toPlainText(), convertedInventory());
}

// Three attempts run against one window: a cancelled list, an unreadable file and a sheet with a
// bad cell. The box text set at the start must outlast them all, which the last line checks once.
TEST_F(SheetDataFileTest, CancelledChoiceOrRefusedWorkbookKeepsTheBox)
{
    useFrench();
    GlobalUncultiInfoForm window;
    window.show();
    window.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5"));

    platform().openAnswers.push_back(twoSheetWorkbook());
    // An empty optional stands for the list being cancelled, which must bring no message either.
    platform().itemAnswers.push_back(std::nullopt);
    click(window.SelectFilebutton);
    ASSERT_EQ(platform().itemRequests.size(), 1u);
    EXPECT_EQ(platform().itemRequests[0].title, QStringLiteral("Feuille"));
    EXPECT_TRUE(platform().messages.empty());

    // The space before cut matters: without it the c, a hexadecimal digit, would be read as part
    // of the \x04 escape.
    const QString broken =
        writingFile(QDir(scratchDirectory()).filePath(QStringLiteral("broken.ods")), "PK\x03\x04 cut");
    platform().openAnswers.push_back(broken);
    click(window.SelectFilebutton);
    ASSERT_EQ(platform().messages.size(), 1u);
    // Only the start of the message is compared, so whatever follows the file name may vary. The
    // path is put in native separators because the message shows it that way.
    EXPECT_TRUE(platform().messages[0].text.startsWith(
        QStringLiteral("Le fichier %1 ne peut pas être lu comme un classeur").arg(QDir::toNativeSeparators(broken))))
        << platform().messages[0].text.toStdString();
    EXPECT_EQ(platform().messages[0].caption, QString());

    platform().openAnswers.push_back(sourcePath(QStringLiteral("tests/sheets/data/handmade.xlsx")));
    // Items count from 0, so this takes the third sheet, the one the message below calls Erreurs.
    platform().itemAnswers.push_back(2);
    click(window.SelectFilebutton);
    // Messages pile up within the test: the broken file left the first, so this refusal is at
    // index 1.
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[1].text,
              QStringLiteral("Feuille Erreurs, ligne 14, colonne Diameter : #DIV/0! n'est pas un nombre"));
    EXPECT_EQ(window.DiamHeightRichTextBox->toPlainText(), QStringLiteral("1 SAB 1 DBH 10 5"));
}

TEST_F(SheetDataFileTest, ACoverPageChosenOffersTheSheetsThatHoldData)
{
    // English has to come first, since the loop switches to French and never back.
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french);
        if (french)
            useFrench();
        GlobalUncultiInfoForm window;
        window.show();
        // The recorded requests outlive the window of each pass. Without clearing them, the second
        // pass would count 4 instead of 2.
        platform().itemRequests.clear();
        platform().openAnswers.push_back(twoSheetWorkbook());
        // The same index means two different sheets. The first 0 picks Notes from the full list,
        // the second picks Relevés from the shorter list, where it has moved from 1 to 0.
        platform().itemAnswers.push_back(0);
        platform().itemAnswers.push_back(0);
        click(window.SelectFilebutton);
        ASSERT_EQ(platform().itemRequests.size(), 2u);
        EXPECT_EQ(platform().itemRequests[1].label,
                  french ? QStringLiteral("La feuille Notes ne contient aucune ligne de données.\nCes feuilles en "
                                          "contiennent : laquelle lire ?")
                         : QStringLiteral("The sheet Notes holds no data line.\nThese sheets hold data: which one "
                                          "should be read?"));
        EXPECT_EQ(platform().itemRequests[1].items, QStringList{QStringLiteral("Relevés")});
        EXPECT_EQ(window.DiamHeightRichTextBox->toPlainText(), convertedInventory());
    }
}

TEST_F(SheetDataFileTest, UnitsNamedInTheHeadingsSetTheUnitButtons)
{
    // The two headings name their units in different ways, after an underscore and in parentheses,
    // and both have to be recognised.
    const std::vector<QStringList> rows{{"placette", "essence", "arbre", "code", "dhp_mm", "Hauteur (cm)"},
                                        {"1", "SAB", "1", "DBH", "124", "910"}};
    const QString path =
        writingSheetFile(scratchDirectory(), QStringLiteral("mm"), QStringLiteral("csv"), QString(), rows);
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french);
        if (french)
            useFrench();
        platform().messages.clear();
        // A new window for each pass, so the unit buttons set in the English pass cannot make the
        // French one silent.
        GlobalUncultiInfoForm window;
        window.show();
        platform().openAnswers.push_back(path);
        click(window.SelectFilebutton);
        EXPECT_TRUE(window.mmDiamUnitButton->isChecked());
        EXPECT_TRUE(window.cmHeightUnitButton->isChecked());
        // Both notes come as one message with a line break between them, hence a list of a single
        // text.
        EXPECT_EQ(platform().texts(),
                  QStringList{french ? QStringLiteral("unité des diamètres mise à mm, comme le dit le titre dhp_mm\n"
                                                      "unité des hauteurs mise à cm, comme le dit le titre Hauteur "
                                                      "(cm)")
                                     : QStringLiteral("diameter unit set to mm, as the heading dhp_mm says\n"
                                                      "height unit set to cm, as the heading Hauteur (cm) says")});
        // Loaded again with the buttons already set: nothing to say.
        platform().messages.clear();
        // The same window is used again on purpose: the note reports a change of unit, and this
        // time nothing changes.
        platform().openAnswers.push_back(path);
        click(window.SelectFilebutton);
        EXPECT_TRUE(platform().messages.empty());
    }
}

TEST_F(SheetDataFileTest, StratifiedPlantationFromAnOdsSheet)
{
    GlobalPlantInfoForm window;
    window.show();
    // The sampling design is chosen before the file is loaded, so the sheet is read with the
    // stratified columns expected below.
    window.StratifRSampRd->click();
    const QString path =
        writingSheetFile(scratchDirectory(), QStringLiteral("strata"), QStringLiteral("ods"), QStringLiteral("Strates"),
                         textRows(exampleText("plantation-stratified.txt")));
    platform().openAnswers.push_back(path);
    click(window.SelectFilebutton);
    // The workbook was written with one sheet, so there is nothing to choose and no list appears.
    EXPECT_TRUE(platform().itemRequests.empty());
    EXPECT_EQ(window.fileData, path);
    const QStringList lines = window.DiamHeightRichTextBox->toPlainText().split(QLatin1Char('\n'));
    // Guards the two indexes below. Splitting keeps an empty piece after a closing newline, so a
    // heading and one data row are enough to give 3.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Stratum\tTree\tStems\tD1\tH1\tD2\tH2\tD3\tH3\tD4\tH4"));
    EXPECT_EQ(lines[1], QStringLiteral("1\t1\t6\t26\t440\t23\t410\t20\t385\t17\t350"));
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(SheetDataFileTest, EachKindOfWindowRemembersItsLastFolder)
{
    const QString settings = scratchDirectory();
    // Sends the user settings to the scratch folder, away from those of whoever runs the tests. It
    // holds for the whole process but affects only QSettings objects created later, so it comes
    // before the first look-up.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    const QString bushland = QDir(settings).filePath(QStringLiteral("surveys"));
    const QString plantation = QDir(settings).filePath(QStringLiteral("plantations"));
    // The folders must really exist, because one that is gone is answered with an empty string, as
    // the end of the test shows.
    ASSERT_TRUE(QDir().mkpath(bushland));
    ASSERT_TRUE(QDir().mkpath(plantation));
    // A kind for which nothing was kept gives an empty string too.
    EXPECT_EQ(lastUsedFolder(QStringLiteral("results")), QString());
    // A file path goes in and its folder comes out. The file itself is never created here, so only
    // the folder has to exist.
    keepingLastUsedFolder(QStringLiteral("bushland"), QDir(bushland).filePath(QStringLiteral("lot14.xlsx")));
    keepingLastUsedFolder(QStringLiteral("plantation"), QDir(plantation).filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(lastUsedFolder(QStringLiteral("bushland")), bushland);
    EXPECT_EQ(lastUsedFolder(QStringLiteral("plantation")), plantation);
    // Kept in the settings file, so a new run finds it.
    EXPECT_EQ(
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lignovar"), QStringLiteral("lignovar"))
            .value(QStringLiteral("folders/bushland")),
        bushland);
    // A folder removed since is not offered.
    ASSERT_TRUE(QDir(plantation).removeRecursively());
    EXPECT_EQ(lastUsedFolder(QStringLiteral("plantation")), QString());
}

} // namespace
} // namespace lignovar::testing
