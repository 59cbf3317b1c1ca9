// The result window: what it shows, what Export writes and when it closes.

#include "tests/support/PdfText.h"
#include "tests/windows/ScreenAndFonts.h"
#include "tests/windows/WindowTest.h"

#include "windows/TextForm.h"
#include "windows/services/ReportOutput.h"
#include "windows/widgets/ResultChart.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

namespace lignovar::testing {
namespace {

class TextFormTest : public WindowTest {
protected:
    QString pathInScratch(const QString& name) { return QDir(scratchDirectory()).filePath(name); }

    // ASSERT_TRUE returns from the function it stands in, which must therefore be void. A failed
    // open ends only this helper, not the test. The file is closed when the QFile goes out of
    // scope, so the bytes can be read back once this returns.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// A report of the given number of lines whose last line holds the totals.
QString reportOfLines(int lines)
{
    QString text;
    for (int i = 1; i < lines; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    return text + QStringLiteral("Total Biomass of Plantation(metric ton) : 14.400  ±  1.730\r\n");
}

// Free area of a 1366×768 screen under a panel of 40 pixels.
const QRect SmallScreen(0, 0, 1366, 728);
// QWidget::height() leaves out the window frame, so the tests add this before comparing with a
// screen. On SmallScreen a window may be at most 728 - 32 = 696 pixels high.
constexpr int TitleBar = 32;

// A result window whose report and other controls are in font, on screen.
std::unique_ptr<TextForm> resultIn(const QFont& font, QScreen* screen, const QString& report)
{
    auto window = std::make_unique<TextForm>(QString(), report);
    window->setScreen(screen);
    // Set before the caller shows the window, because the tests measure the size it opens with in
    // this font.
    window->RapporRichTextBox->setFont(font);
    return window;
}

// Shown and exported texts of a stratified report differ in their layout.
const QString Screen = QStringLiteral("      *** Results *** \r\nStratum    Weight of*\r\n");
// The signs ± and ⁻¹ lie outside ASCII, so a wrong encoding would change the exported bytes.
// Screen is plain ASCII and could not reveal that.
const QString Export = QStringLiteral("      *** Results *** \r\nStratum         Weight of*    ±  ha⁻¹\r\n");

TEST_F(TextFormTest, ListShowsElementZeroAndExportsElementOneAsUtf8WithoutMark)
{
    const QString path = pathInScratch(QStringLiteral("strat.txt"));
    platform().saveAnswers.push_back(path);
    TextForm window(QString(), QStringList{Screen, Export});
    window.show();

    // toPlainText() separates lines with a bare \n, whatever the text was set with. The copy is
    // needed because replace() changes the string it is called on.
    EXPECT_EQ(window.RapporRichTextBox->toPlainText(), QString(Screen).replace(QStringLiteral("\r\n"), "\n"));
    EXPECT_EQ(window.TextToSave, Export);
    click(window.ExpotTxtButton);

    EXPECT_EQ(fileBytes(path), Export.toUtf8());
    // EF BB BF is the UTF-8 byte order mark.
    EXPECT_FALSE(fileBytes(path).startsWith("\xEF\xBB\xBF"));
    // The text export closes the window once it has written, unlike the PDF and the detail export,
    // which leave it open.
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Export Text"));
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(TextFormTest, SingleTextIsShownAndExported)
{
    const QString path = pathInScratch(QStringLiteral("simple.txt"));
    platform().saveAnswers.push_back(path);
    TextForm window(QString(), Export);
    window.show();
    click(window.ExpotTxtButton);

    EXPECT_EQ(fileBytes(path), Export.toUtf8());
}

TEST_F(TextFormTest, CancelledDialogWritesNothingAndCloses)
{
    platform().saveAnswers.push_back(std::nullopt);
    TextForm window(QString(), Export);
    window.show();
    // The spy counts only signals sent after it is made, so it has to stand before the click.
    QSignalSpy closed(&window, &Form::closed);

    click(window.ExpotTxtButton);

    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(QDir(scratchDirectory()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(TextFormTest, ExportReplacesTheWholeContentOfAnExistingFile)
{
    const QString path = pathInScratch(QStringLiteral("old.txt"));
    // The old file has 5012 bytes and the new text 5. Writing over it without truncating would
    // leave the old tail behind.
    writeFile(path, QByteArray(5000, 'x') + "\r\nold tail\r\n");
    platform().saveAnswers.push_back(path);
    TextForm window(QString(), QStringLiteral("short"));
    window.show();

    click(window.ExpotTxtButton);

    EXPECT_EQ(fileBytes(path), QByteArray("short"));
}

TEST_F(TextFormTest, FailedExportLeavesTheOldFileAndTheWindowOpen)
{
    // A file name the system accepts, but too long for the temporary file
    // an atomic replacement needs beside it.
    const QString path = pathInScratch(QString(250, QLatin1Char('r')) + QStringLiteral(".txt"));
    // The name has 250 + 4 = 254 characters, just under the usual limit of 255 bytes. A temporary
    // name only two characters longer no longer fits, so the failure comes before the old file is
    // touched.
    writeFile(path, "old content");
    platform().saveAnswers.push_back(path);
    TextForm window(QString(), QStringLiteral("new content"));
    window.show();

    click(window.ExpotTxtButton);

    EXPECT_EQ(fileBytes(path), QByteArray("old content"));
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].text,
              QStringLiteral("Error: TextForm::ExpotTxtButton_Click   the file cannot be written: ") + path
                  + QStringLiteral(" (File name too long). The previous file is unchanged."));
    // The one file is the old one, so any leftover would make the count two.
    EXPECT_EQ(QDir(scratchDirectory()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

TEST_F(TextFormTest, ExplanationIsShownOnlyWhenGiven)
{
    const TextForm without(QString(), Export);
    EXPECT_EQ(without.ExplainsTextBox->toPlainText(), QString());

    const QString footnote = QStringLiteral(" * Proportion of the number of trees in each stratum.\n"
                                            " ** Mean biomass per tree per stratum(kg) ");
    const TextForm with(footnote, QStringList{Screen, Export});
    EXPECT_EQ(with.ExplainsTextBox->toPlainText(), footnote);
}

TEST_F(TextFormTest, SetTextAndSetExplainLeaveTextToSave)
{
    TextForm window;
    EXPECT_EQ(window.RapporRichTextBox->toPlainText(), QString());
    EXPECT_EQ(window.TextToSave, QString());
    // TextToSave is separate from what is shown, and the two setters below don't update it. Code
    // that changes the report and wants the export to follow has to set both.
    window.TextToSave = Export;

    window.SetText(QStringLiteral("shown"));
    window.SetExplain(QStringLiteral("why"));

    EXPECT_EQ(window.RapporRichTextBox->toPlainText(), QStringLiteral("shown"));
    EXPECT_EQ(window.ExplainsTextBox->toPlainText(), QStringLiteral("why"));
    EXPECT_EQ(window.TextToSave, Export);
}

TEST_F(TextFormTest, ShortListDoesNotFail)
{
    // With no element one to export, element zero serves for both. An empty list leaves both texts
    // empty.
    const TextForm one(QString(), QStringList{Screen});
    EXPECT_EQ(one.TextToSave, Screen) << "a single text is what the user sees, so it is what is exported";
    const TextForm none(QString(), QStringList{});
    EXPECT_EQ(none.TextToSave, QString());
    EXPECT_EQ(none.RapporRichTextBox->toPlainText(), QString());
}

TEST_F(TextFormTest, TheWindowOpensTallEnoughForItsWholeReportWhenTheScreenHasRoom)
{
    const struct {
        const char* name;
        int lines;
        bool chart;
    } rows[] = {
        {"short report alone", 15, false},
        {"short report with a chart", 15, true},
        {"report of 28 lines with a chart", 28, true},
    };
    QScreen* screen = largeScreen();
    for (const FontCase& fontCase : fontCases()) {
        // Declared before the window, so it is in place while the window is built and is released
        // only after the window is gone.
        const UsingFont usingFont(fontCase.font);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(fontCase.name) + ", " + row.name);
            const std::unique_ptr<TextForm> window = resultIn(fontCase.font, screen, reportOfLines(row.lines));
            ResultChart* chart = nullptr;
            if (row.chart) {
                // Created without a parent; AddExtraWidget puts it into the window, which then
                // deletes it.
                chart = new ResultChart;
                window->AddExtraWidget(chart);
            }
            window->show();
            // Lets the pending layout and resize events run, so that the sizes read below are the
            // final ones.
            QCoreApplication::processEvents();

            EXPECT_LE(window->height() + TitleBar, screen->availableGeometry().height());
            // A scroll bar whose maximum is 0 has nowhere to scroll to, so all the text fits in
            // the viewport.
            EXPECT_EQ(window->RapporRichTextBox->verticalScrollBar()->maximum(), 0) << "the whole report shows";
            EXPECT_EQ(window->RapporRichTextBox->horizontalScrollBar()->maximum(), 0) << "its whole width too";
            EXPECT_TRUE(lineInSight(*window->RapporRichTextBox, QStringLiteral("line 1")));
            EXPECT_TRUE(lineInSight(*window->RapporRichTextBox, QStringLiteral("Total Biomass")));
            if (chart) {
                EXPECT_GE(chart->height(), chart->minimumSizeHint().height());
            }
        }
    }
}

TEST_F(TextFormTest, AReportTooLongForTheScreenOpensOnItsTotalsAboveTheChart)
{
    for (const FontCase& fontCase : fontCases()) {
        SCOPED_TRACE(fontCase.name);
        const UsingFont usingFont(fontCase.font);
        const std::unique_ptr<TextForm> window =
            resultIn(fontCase.font, QGuiApplication::primaryScreen(), reportOfLines(200));
        auto* chart = new ResultChart;
        window->AddExtraWidget(chart);
        // The free area is passed in, so no screen of that size has to exist. The call comes after
        // the chart is added, so that the chart counts in the sizing, and before the window is
        // shown.
        window->SizingToScreen(SmallScreen);
        window->show();
        QCoreApplication::processEvents();

        EXPECT_LE(window->height() + TitleBar, SmallScreen.height());
        // Proves that the report really is too long. Without this the totals could be in sight
        // merely because everything fits.
        EXPECT_GT(window->RapporRichTextBox->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(lineInSight(*window->RapporRichTextBox, QStringLiteral("Total Biomass")));
        EXPECT_GE(chart->height(), chart->minimumSizeHint().height());
        // The splitter holds the report and the row of figures. The chart sits inside that row and
        // is not an entry of its own.
        ASSERT_EQ(window->ResultSplitter->count(), 2);
        EXPECT_EQ(window->ResultSplitter->widget(0), window->RapporRichTextBox);
    }
}

TEST_F(TextFormTest, FiguresAddedLaterStandRightOfTheChart)
{
    TextForm window(QString(), reportOfLines(15));
    auto* chart = new ResultChart;
    auto* panel = new QWidget;
    window.AddExtraWidget(chart);
    window.AddExtraWidget(panel);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_NE(window.FigureRow, nullptr);
    // geometry() is relative to the parent. The shared parent is what makes the positions below
    // comparable without mapping them.
    EXPECT_EQ(chart->parentWidget(), window.FigureRow);
    EXPECT_EQ(panel->parentWidget(), window.FigureRow);
    EXPECT_LT(chart->geometry().right(), panel->geometry().left());
    EXPECT_EQ(chart->y(), panel->y());
}

TEST_F(TextFormTest, EscapeClosesTheWindow)
{
    TextForm window(QString(), Export);
    window.show();
    QApplication::setActiveWindow(&window);
    window.RapporRichTextBox->setFocus();
    QSignalSpy closed(&window, &Form::closed);
    // The key is sent to the report box and not to the window, which covers Escape pressed while
    // the report has the focus.
    QTest::keyClick(window.RapporRichTextBox, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform().saveRequests.empty());
}

TEST_F(TextFormTest, SaveAsPdfWritesTheShownReportAndTheExplanationAndStaysOpen)
{
    const QString footnote = QStringLiteral(" * Proportion of the number of trees in each stratum.");
    const QString path = pathInScratch(QStringLiteral("result"));
    platform().saveAnswers.push_back(path);
    TextForm window(footnote, QStringList{Screen, Export});
    window.show();
    click(window.SavePdfButton);

    // The chosen name has no extension: "result" has to become "result.pdf", and no file may
    // appear under the bare name.
    EXPECT_FALSE(QFile::exists(path));
    const QString written = path + QStringLiteral(".pdf");
    EXPECT_TRUE(linesInOrder(QStringList{QStringLiteral("LIGNOVAR")} << Screen.split(QStringLiteral("\r\n")) << footnote
                                                                     << QStringLiteral("Page 1 of 1"),
                             foldedLines(pdfText(written))));
    // Both texts begin with the same title line, so only a line that differs can tell which one
    // was printed.
    EXPECT_FALSE(foldedLines(pdfText(written)).contains(foldedLines(Export).constLast()))
        << "the shown layout, not the exported one";
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(platform().messages.empty());
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Save as PDF"));
}

TEST_F(TextFormTest, SaveAsPdfInFrench)
{
    useFrench();
    const QString path = pathInScratch(QStringLiteral("résultat.pdf"));
    platform().saveAnswers.push_back(path);
    TextForm window(QString(), Screen);
    EXPECT_EQ(window.SavePdfButton->text(), QStringLiteral("Enregistrer en PDF"));
    EXPECT_EQ(window.PrintButton->text(), QStringLiteral("Imprimer…"));
    window.show();
    click(window.SavePdfButton);
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Enregistrer en PDF"));
    EXPECT_EQ(platform().saveRequests[0].filter, QStringLiteral("Fichiers PDF (*.pdf)|*.pdf"));
    // The chosen name already ends in .pdf, so the file is read at exactly that path and nothing
    // was appended. The heading and the page line follow the language as well.
    EXPECT_TRUE(linesInOrder({QStringLiteral("SYLVANOR"), QStringLiteral("Page 1 sur 1")}, foldedLines(pdfText(path))));
}

TEST_F(TextFormTest, SaveAsPdfCancelledOrRefusedLeavesTheWindowAndTheFolder)
{
    TextForm window(QString(), Export);
    window.show();
    platform().saveAnswers.push_back(std::nullopt);
    click(window.SavePdfButton);
    EXPECT_TRUE(QDir(scratchDirectory()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(platform().messages.empty());

    // A folder is not a file to replace.
    const QString folder = pathInScratch(QStringLiteral("folder.pdf"));
    // The folder carries the very name the PDF should get, so the target exists but can't be
    // replaced by a file.
    ASSERT_TRUE(QDir().mkdir(folder));
    platform().saveAnswers.push_back(folder);
    click(window.SavePdfButton);
    ASSERT_EQ(platform().messages.size(), 1u);
    // Only the start and the path are compared, which leaves the wording of the cause open.
    EXPECT_TRUE(platform().messages[0].text.startsWith(QStringLiteral("Error: TextForm::SavePdfButton_Click   ")))
        << platform().messages[0].text.toStdString();
    EXPECT_TRUE(platform().messages[0].text.contains(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TextFormTest, PrintOpensThePrintDialogAndPrintsThePagesOfThePdf)
{
    TextForm window(QString(), Screen);
    window.show();
    // Cancelled: nothing happens.
    bool asked = false;
    // Has to be arranged before the click: the modal dialog holds up click() until something
    // answers it.
    whenShown<QPrintDialog>([&](QPrintDialog& dialog) {
        asked = true;
        dialog.reject();
    });
    click(window.PrintButton);
    // Without this check the test would also pass if the button opened no dialog at all.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(platform().messages.empty());
    EXPECT_TRUE(window.isVisible());

    // Accepted, on a printer that prints to a file.
    const QString path = pathInScratch(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // With an output file name set, QPrinter writes a PDF instead of using a device.
    // PrintingReport is called directly so that this printer can be handed in.
    printer.setOutputFileName(path);
    QString title;
    whenShown<QPrintDialog>([&](QPrintDialog& dialog) {
        title = dialog.windowTitle();
        dialog.accept();
    });
    EXPECT_TRUE(PrintingReport(&window, window.reportDocument, printer));
    EXPECT_EQ(title, QStringLiteral("Print…"));
    // Letter is 8.5 by 11 inches, which at 72 points to the inch gives 612 by 792.
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Page size")), QStringLiteral("612 x 792 pts (letter)"))
        << "the paper of the regional settings (United States)";
    EXPECT_TRUE(linesInOrder(Screen.split(QStringLiteral("\r\n")) << QStringLiteral("Page 1 of 1"),
                             foldedLines(pdfText(path))));
}

TEST_F(TextFormTest, CloseButtonClosesWithoutAsking)
{
    TextForm window(QString(), Export);
    window.show();
    click(window.CloseButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform().saveRequests.empty());
}

} // namespace
} // namespace lignovar::testing
