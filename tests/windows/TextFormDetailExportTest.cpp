// The second export of a result window: the detail as a CSV file, beside
// the report's Export, and a widget added under the report.

#include "tests/windows/WindowTest.h"

#include "windows/TextForm.h"
#include "windows/widgets/ComputeProgress.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace lignovar::testing {
namespace {

// Each test queues the chooser's answer in platform().saveAnswers before it clicks, because the
// click runs the whole export and the checks follow directly.
class TextFormDetailExportTest : public WindowTest {
protected:
    QString pathInScratch(const QString& name) { return QDir(scratchDirectory()).filePath(name); }
};

TEST_F(TextFormDetailExportTest, WritesTheDetailTextAsItIsNowSaysWhereAndStaysOpen)
{
    int asked = 0;
    TextForm window(QString(), QStringLiteral("report"));
    QStringList paths;
    bool besideTheWindows = false;
    window.AddDetailExport([&](const QString& path) {
        ++asked;
        paths.append(path);
        // A widget's thread() is the one it was created on, here the test's own. The flag is set
        // during the build and read after click() returns, so it relies on the export being
        // finished by then.
        besideTheWindows = QThread::currentThread() != window.thread();
        return QStringLiteral("a,b\r\n\"Saint-Édouard, lot 3\",2\r\n").toUtf8();
    });
    window.show();
    ASSERT_NE(window.ExportDetailsButton, nullptr);
    const QString path = pathInScratch(QStringLiteral("detail.csv"));
    platform().saveAnswers.push_back(path);

    click(window.ExportDetailsButton);

    // É is U+00C9, in UTF-8 the two bytes C3 89. The literal is split after \x89 because a hex
    // escape takes in all hex digits that follow, and the d of "douard" is one.
    EXPECT_EQ(fileBytes(path), QByteArray("a,b\r\n\"Saint-\xC3\x89"
                                          "douard, lot 3\",2\r\n"));
    EXPECT_EQ(asked, 1);
    // The builder receives the chosen path itself, before any file exists there, so it can pick
    // the format by the extension.
    EXPECT_EQ(paths, QStringList{path});
    EXPECT_TRUE(besideTheWindows) << "the windows paint while the file is built";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Details written to ") + QDir::toNativeSeparators(path)});
}

TEST_F(TextFormDetailExportTest, AWorkbookBeingBuiltShowsTheProgressDialogWithItsName)
{
    useFrench();
    ComputeProgress::DelayMilliseconds = 0;
    // The delay is static and outlives this test. The guard puts 500 back on every way out, so
    // later tests don't inherit the zero.
    const auto restore = qScopeGuard([] { ComputeProgress::DelayMilliseconds = 500; });
    TextForm window(QString(), QStringLiteral("rapport"));
    QStringList shown;
    window.AddDetailExport([](const QString&) {
        // A step as long as GDAL's on many trees: the dialog is up meanwhile.
        QThread::msleep(300);
        // Two bytes are enough, since the test compares the file with what the builder returned
        // and opens no workbook.
        return QByteArrayLiteral("PK");
    });
    window.show();
    QTimer watching;
    // The timer fires only if events are still handled on this thread while click() is running. At
    // one look every 10 ms, a build of 300 ms leaves room for about 30, and each distinct label is
    // kept once.
    QObject::connect(&watching, &QTimer::timeout, [&shown] {
        for (QProgressDialog* dialog : visibleWindows<QProgressDialog>())
            if (!shown.contains(dialog->labelText()))
                shown.append(dialog->labelText());
    });
    watching.start(10);
    const QString path = pathInScratch(QStringLiteral("détail.xlsx"));
    platform().saveAnswers.push_back(path);
    click(window.ExportDetailsButton);

    // A single entry means the label stayed the same for the whole build. It names the file
    // without its folder.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Écriture du détail dans détail.xlsx…")});
    EXPECT_TRUE(visibleWindows<QProgressDialog>().empty()) << "gone once the file is written";
    EXPECT_EQ(fileBytes(path), QByteArray("PK"));
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Détail écrit dans ") + QDir::toNativeSeparators(path)});
}

TEST_F(TextFormDetailExportTest, FrenchCaptionAndChooser)
{
    useFrench();
    TextForm window(QString(), QStringLiteral("rapport"));
    window.AddDetailExport([](const QString&) { return QByteArray(); });
    window.show();
    EXPECT_EQ(window.ExportDetailsButton->text(), QStringLiteral("Exporter le détail (CSV)"));
    // An empty optional stands for a chooser the user cancelled.
    platform().saveAnswers.push_back(std::nullopt);
    click(window.ExportDetailsButton);
    // Stops the test here if no chooser was opened, as the next lines index the first request.
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Exporter le détail (CSV)"));
    EXPECT_EQ(platform().saveRequests[0].filter,
              QStringLiteral("Fichiers CSV (*.csv)|*.csv|Classeurs Excel (*.xlsx)|*.xlsx|"
                             "Classeurs OpenDocument (*.ods)|*.ods"));
    EXPECT_TRUE(QDir(scratchDirectory()).entryList(QDir::Files).isEmpty());
}

TEST_F(TextFormDetailExportTest, UnwritableFileIsReportedAndTheWindowStays)
{
    TextForm window(QString(), QStringLiteral("report"));
    window.AddDetailExport([](const QString&) { return QByteArrayLiteral("x\r\n"); });
    window.show();
    // The parent folder is missing, so creating the file fails whatever rights the user running
    // the tests has.
    const QString path = pathInScratch(QStringLiteral("no-such-folder/detail.csv"));
    platform().saveAnswers.push_back(path);
    click(window.ExportDetailsButton);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].text,
              QStringLiteral("Error: TextForm::ExportDetailsButton_Click   the file cannot be created: ") + path
                  + QStringLiteral(" (No such file or directory)"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TextFormDetailExportTest, ExtraWidgetSitsBetweenTheReportAndTheButtons)
{
    TextForm window(QString(), QStringLiteral("report"));
    auto* extra = new QLabel(QStringLiteral("chart"));
    window.AddExtraWidget(extra);
    window.AddDetailExport([](const QString&) { return QByteArray(); });
    window.show();
    // The label was made without a parent and would be its own window(). Getting the form back
    // shows that it was taken into the form's widget tree, which also deletes it.
    EXPECT_EQ(extra->window(), &window);
    // In the window's coordinates: the chart sits in the splitter's figure row.
    const QRect chart(extra->mapTo(&window, QPoint(0, 0)), extra->size());
    // Row height() - 1 is the last one inside the report, so the strict comparison rules out even
    // one shared row of pixels.
    EXPECT_LT(window.RapporRichTextBox->mapTo(&window, QPoint(0, window.RapporRichTextBox->height() - 1)).y(),
              chart.top());
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, as right() below is
    // the last column. Strictly less therefore means no overlap.
    EXPECT_LT(chart.bottom(), window.ExpotTxtButton->geometry().top());
    // Export, then the detail export, then Close.
    EXPECT_LT(window.ExpotTxtButton->geometry().right(), window.ExportDetailsButton->geometry().left());
    EXPECT_LT(window.ExportDetailsButton->geometry().right(), window.CloseButton->geometry().left());
}

} // namespace
} // namespace lignovar::testing
