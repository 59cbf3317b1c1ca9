/*
 * Shows a finished report in a splitter, with any figures added below it, above a bottom row of
 * notes and buttons. The result is held in three places: the text on screen, TextToSave for
 * Export, and reportDocument for PDF and print. SetText and SetExplain update the first and last
 * of these but leave TextToSave alone. InitializeComponent fixes a structure that later calls rely
 * on: the report first in the splitter, the bottom row last in the window's layout. The size is
 * worked out at the first showing, so text and figures added before then are the ones it takes
 * into account.
 */
#include "windows/TextForm.h"

#include "platform/Failure.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"
#include "windows/builders/Controls.h"
#include "windows/services/ReportOutput.h"
#include "windows/widgets/ComputeProgress.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <stdexcept>

namespace lignovar {
namespace {

// Width of the window when the report is narrower.
constexpr int SmallestWidth = 880;

// The detail export's button and the title of its file chooser.
QString detailExportCaption()
{
    return BiomassUtilities::Choose(QStringLiteral("Export details (CSV)"), QStringLiteral("Exporter le détail (CSV)"));
}

} // namespace

TextForm::TextForm()
{
    // The controls are built with English captions; ApplyFrench then overwrites them, so it needs
    // the controls to exist already.
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
}

TextForm::TextForm(const QString& explain, const QString& text) : TextForm()
{
    SetText(text);
    // SetText leaves the export text alone, so it is set here as well.
    TextToSave = text;
    if (!explain.isEmpty())
        SetExplain(explain);
}

TextForm::TextForm(const QString& explain, const QStringList& textInList) : TextForm()
{
    // An empty list leaves both the window and TextToSave empty. With two texts the first is shown
    // and the second exported; further elements are ignored.
    if (!textInList.isEmpty()) {
        SetText(textInList[0]);
        TextToSave = textInList.size() > 1 ? textInList[1] : textInList[0];
    }
    if (!explain.isEmpty())
        SetExplain(explain);
}

void TextForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR"));

    RapporRichTextBox = named(new QPlainTextEdit(this), "RapporRichTextBox");
    RapporRichTextBox->setReadOnly(true);
    // Wrapping would break the columns, and SizingToScreen measures each line as one unbroken row.
    RapporRichTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Reports line their columns up with blanks.
    RapporRichTextBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RapporRichTextBox->setAccessibleName(QStringLiteral("Report"));

    ExplainsTextBox = named(new QPlainTextEdit(this), "ExplainsTextBox");
    ExplainsTextBox->setReadOnly(true);
    ExplainsTextBox->setFrameShape(QFrame::NoFrame);
    // The notes take the window's background colour, so they read as a caption rather than as a
    // field to fill in.
    QPalette plain = ExplainsTextBox->palette();
    plain.setColor(QPalette::Base, palette().color(QPalette::Window));
    ExplainsTextBox->setPalette(plain);
    // Room for three lines plus 8 pixels: a line spacing of 16 gives 56. Longer notes scroll.
    ExplainsTextBox->setFixedHeight(ExplainsTextBox->fontMetrics().lineSpacing() * 3 + 8);
    ExplainsTextBox->setAccessibleName(QStringLiteral("Notes on the report"));
    // A stop for the keyboard only once it has something to read.
    ExplainsTextBox->setFocusPolicy(Qt::NoFocus);

    ExpotTxtButton = named(new QPushButton(QStringLiteral("Export"), this), "ExpotTxtButton");
    SavePdfButton = named(new QPushButton(QStringLiteral("Save as PDF"), this), "SavePdfButton");
    PrintButton = named(new QPushButton(QStringLiteral("Print…"), this), "PrintButton");
    CloseButton = named(new QPushButton(QStringLiteral("Close"), this), "CloseButton");
    connect(ExpotTxtButton, &QPushButton::clicked, this, &TextForm::ExpotTxtButton_Click);
    connect(SavePdfButton, &QPushButton::clicked, this, &TextForm::SavePdfButton_Click);
    connect(PrintButton, &QPushButton::clicked, this, &TextForm::PrintButton_Click);
    connect(CloseButton, &QPushButton::clicked, this, &TextForm::CloseButton_Click);
    reportDocument.title = BiomassUtilities::Choose(QStringLiteral("LIGNOVAR"), QStringLiteral("SYLVANOR"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ExplainsTextBox, 1);
    for (QPushButton* button : {ExpotTxtButton, SavePdfButton, PrintButton, CloseButton})
        bottom->addWidget(button, 0, Qt::AlignBottom);
    ResultSplitter = named(new QSplitter(Qt::Vertical, this), "ResultSplitter");
    ResultSplitter->setChildrenCollapsible(false);
    ResultSplitter->addWidget(RapporRichTextBox);
    // Keep the bottom row as the last item: SizingToScreen, orderingFocus and AddDetailExport
    // fetch it by that position.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ResultSplitter, 1);
    layout->addLayout(bottom);
    resize(SmallestWidth, 600);
    closingOnEscape();
}

void TextForm::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not undo a size the user chose. Without a screen sized_ stays false, so
    // the next showing tries again.
    if (!sized_ && !event->spontaneous()) {
        if (const QScreen* shown = screen())
            SizingToScreen(shown->availableGeometry());
    }
    Form::showEvent(event);
}

// Works out the width first, because a report too wide for the screen needs a horizontal scroll
// bar, which then counts in the height.
void TextForm::SizingToScreen(const QRect& available)
{
    sized_ = true;
    const QFontMetrics metrics(RapporRichTextBox->font());
    const QStringList lines = RapporRichTextBox->toPlainText().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * RapporRichTextBox->frameWidth();
    const int documentMargin = 2 * static_cast<int>(std::ceil(RapporRichTextBox->document()->documentMargin()));
    const QMargins margins = layout()->contentsMargins();
    // Space for the text cursor behind the longest line, with 2 pixels to spare.
    const int cursorRoom = RapporRichTextBox->cursorWidth() + 2;
    const int reportWidth = widest + frame + documentMargin + cursorRoom;
    // The explanation beside the buttons, its lines unbroken: the buttons'
    // row as laid out, with the explanation at its full width.
    const QFontMetrics explainMetrics(ExplainsTextBox->font());
    int widestExplanation = 0;
    for (const QString& line : ExplainsTextBox->toPlainText().split(QLatin1Char('\n')))
        widestExplanation = std::max(widestExplanation, explainMetrics.horizontalAdvance(line));
    const QLayoutItem* buttonRow = layout()->itemAt(layout()->count() - 1);
    // Swaps the notes' default width for that of their longest line: a row hint of 700 with notes
    // of 256 and a longest line of 500 gives 944, before margin, cursor and scroll bar are added.
    const int buttonsWidth = buttonRow->sizeHint().width() - ExplainsTextBox->sizeHint().width() + widestExplanation
                             + documentMargin + cursorRoom + ExplainsTextBox->verticalScrollBar()->sizeHint().width();
    // The figures as wide as they ask, a wide table's columns all in sight.
    const int figuresWidth = FigureRow ? FigureRow->sizeHint().width() : 0;
    // The upper bound is raised to SmallestWidth because std::clamp requires bounds in order. On a
    // screen 800 wide the window still gets 880; contents needing 1500 on a screen of 1280 get
    // 1280.
    const int windowWidth =
        std::clamp(std::max({reportWidth, buttonsWidth, figuresWidth}) + margins.left() + margins.right(),
                   SmallestWidth, std::max(SmallestWidth, available.width()));
    const bool scrollsAcross = reportWidth > windowWidth - margins.left() - margins.right();
    // The text area shows its last line whole when its viewport holds every
    // line (the first one comes with the top margin), the bottom margin and
    // one pixel.
    const QTextDocument* document = RapporRichTextBox->document();
    // Block heights are added up because the layout of a plain text edit gives its document height
    // in lines, not pixels.
    double linesHeight = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        linesHeight += document->documentLayout()->blockBoundingRect(block).height();
    const int reportHeight = static_cast<int>(std::ceil(linesHeight + document->documentMargin())) + 1 + frame
                             + (scrollsAcross ? RapporRichTextBox->horizontalScrollBar()->sizeHint().height() : 0);

    const int titleBar = titleBarHeight();
    // The height outside the splitter: margins, the one gap between the two layout items, and the
    // bottom row.
    const int fixedPart = margins.top() + margins.bottom() + layout()->spacing()
                          + layout()->itemAt(layout()->count() - 1)->sizeHint().height();
    const int room = std::max(0, available.height() - titleBar - fixedPart);
    const int handle = FigureRow ? ResultSplitter->handleWidth() : 0;
    const int figuresWanted = FigureRow ? FigureRow->sizeHint().height() : 0;
    const int figuresLeast = FigureRow ? FigureRow->minimumSizeHint().height() : 0;

    int report = reportHeight;
    int figures = figuresWanted;
    // When both don't fit, the figures give way first, down to their minimum, and then the report.
    // With room 700, handle 5, figures wanting 400 and needing 150: a report of 500 keeps its
    // height and the figures get 195; a report of 900 leaves the figures 150 and gets 545 itself.
    if (report + handle + figures > room) {
        figures = std::max(figuresLeast, room - handle - report);
        // The report's own minimum wins over the room left, so on a very low screen the window can
        // come out taller than the free area.
        report = std::max(RapporRichTextBox->minimumSizeHint().height(), room - handle - figures);
    }
    resize(windowWidth, report + handle + figures + fixedPart);
    ResultSplitter->setSizes(FigureRow ? QList<int>{report, figures} : QList<int>{report});
    if (report < reportHeight)
        RapporRichTextBox->verticalScrollBar()->setValue(RapporRichTextBox->verticalScrollBar()->maximum());
}

void TextForm::ApplyFrench()
{
    // The details button is not handled here: it is created later, with its caption from
    // detailExportCaption.
    guardedVoid(QStringLiteral("error: TextForm::ApplyFrench:   "), [this] {
        ExpotTxtButton->setText(QStringLiteral("Exporter"));
        SavePdfButton->setText(QStringLiteral("Enregistrer en PDF"));
        PrintButton->setText(QStringLiteral("Imprimer…"));
        CloseButton->setText(QStringLiteral("Fermer"));
        RapporRichTextBox->setAccessibleName(QStringLiteral("Rapport"));
        ExplainsTextBox->setAccessibleName(QStringLiteral("Notes du rapport"));
    });
}

void TextForm::SetText(const QString& text)
{
    // The window is not resized for the new text.
    RapporRichTextBox->setPlainText(text);
    reportDocument.report = text;
}

void TextForm::SetExplain(const QString& textToShow)
{
    ExplainsTextBox->setPlainText(textToShow);
    // Empty notes drop out of the Tab sequence again; otherwise both Tab and a click reach them,
    // so that long notes can be scrolled by keyboard.
    ExplainsTextBox->setFocusPolicy(textToShow.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    reportDocument.footnote = textToShow;
}

// Replaces the report and footnote stored by earlier SetText and SetExplain calls, while the
// screen stays as it is. Later calls to those two overwrite just their own field of the new
// document.
void TextForm::SetReportDocument(ReportDocument document) { reportDocument = std::move(document); }

void TextForm::ExpotTxtButton_Click()
{
    // Cancelling the dialog also returns true, so the fallback false, which stands for a failure,
    // is what keeps the window open.
    const bool done = guarded(QStringLiteral("Error: TextForm::ExpotTxtButton_Click   "), false, [this] {
        if (const std::optional<QString> path = BiomassUtilities::SavingFileDialog(QStringLiteral("results")))
            writeFileSafely(*path, TextToSave.toUtf8());
        return true;
    });
    if (done)
        close();
}

void TextForm::CloseButton_Click() { close(); }

void TextForm::SavePdfButton_Click()
{
    guardedVoid(QStringLiteral("Error: TextForm::SavePdfButton_Click   "),
                [this] { SavingReportAsPdf(reportDocument); });
}

void TextForm::PrintButton_Click()
{
    guardedVoid(QStringLiteral("Error: TextForm::PrintButton_Click   "),
                [this] { PrintingReport(this, reportDocument); });
}

void TextForm::AddExtraWidget(QWidget* widget, int stretch)
{
    // The row is created on first use, so a report without figures has no splitter handle and
    // SizingToScreen counts no height for one.
    if (!FigureRow) {
        FigureRow = named(new QWidget(ResultSplitter), "FigureRow");
        auto* row = new QHBoxLayout(FigureRow);
        row->setContentsMargins(0, 0, 0, 0);
        ResultSplitter->addWidget(FigureRow);
        // Growing the window grows the report first: the figures keep the
        // height they were given.
        ResultSplitter->setStretchFactor(0, 1);
        ResultSplitter->setStretchFactor(1, 0);
    }
    // The cast holds because the row's layout is the QHBoxLayout created above.
    static_cast<QHBoxLayout*>(FigureRow->layout())->addWidget(widget, stretch);
    orderingFocus();
}

void TextForm::orderingFocus()
{
    // As the window shows them: the report, the figures, the notes beside
    // the buttons, then the buttons from left to right. A control that
    // takes no focus (the notes while empty, a chart) is passed over.
    std::vector<QWidget*> order{RapporRichTextBox};
    // The search goes through all levels, so controls inside a panel are found too; those Tab
    // can't reach are left out.
    if (FigureRow)
        for (QWidget* control : FigureRow->findChildren<QWidget*>())
            if (control->focusPolicy() & Qt::TabFocus)
                order.push_back(control);
    auto* column = static_cast<QVBoxLayout*>(layout());
    const QLayout* buttons = column->itemAt(column->count() - 1)->layout();
    // The notes come first in this row, followed by the buttons, including one inserted by
    // AddDetailExport.
    for (int i = 0; i < buttons->count(); ++i)
        if (QWidget* control = buttons->itemAt(i)->widget())
            order.push_back(control);
    settingTabOrder(order);
}

void TextForm::AddFigureTab(QWidget* figure, const QString& title)
{
    // The tabs start as a child of the window; adding them to the row's layout moves them under
    // FigureRow. Later figures join the same tabs.
    if (!FigureTabs) {
        FigureTabs = named(new QTabWidget(this), "FigureTabs");
        FigureTabs->setAccessibleName(
            BiomassUtilities::Choose(QStringLiteral("Figures of the result"), QStringLiteral("Figures du résultat")));
        AddExtraWidget(FigureTabs);
    }
    FigureTabs->addTab(figure, title);
}

void TextForm::AddDetailExport(std::function<QByteArray(const QString& path)> detailFile)
{
    // A repeated call replaces the function but keeps the existing button, which runs whichever
    // function was set last.
    detailFile_ = std::move(detailFile);
    if (ExportDetailsButton)
        return;
    ExportDetailsButton = named(new QPushButton(detailExportCaption(), this), "ExportDetailsButton");
    connect(ExportDetailsButton, &QPushButton::clicked, this, &TextForm::ExportDetailsButton_Click);
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* buttons = static_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    // With the notes at 0 and Export at 1, the button goes in at 2, ahead of Save as PDF.
    buttons->insertWidget(buttons->indexOf(ExpotTxtButton) + 1, ExportDetailsButton, 0, Qt::AlignBottom);
    orderingFocus();
}

void TextForm::ExportDetailsButton_Click()
{
    guardedVoid(QStringLiteral("Error: TextForm::ExportDetailsButton_Click   "), [this] {
        const std::optional<QString> path =
            choosingFileToWrite(detailExportCaption(), detailExportFilter(), QStringLiteral("csv"));
        if (!path)
            return;
        // A workbook of many trees takes GDAL seconds to build.
        ComputeProgress writing(this, QString());
        QByteArray bytes;
        // The bytes are built completely before writeFileSafely is called, so the chosen file
        // isn't replaced by a half-built one.
        writing.running(BiomassUtilities::Choose(QStringLiteral("Writing the details to %1…"),
                                                 QStringLiteral("Écriture du détail dans %1…"))
                            .arg(QFileInfo(*path).fileName()),
                        [&] { bytes = detailFile_(*path); });
        writing.finish();
        writeFileSafely(*path, bytes);
        showPlain(
            BiomassUtilities::Choose(QStringLiteral("Details written to %1"), QStringLiteral("Détail écrit dans %1"))
                .arg(QDir::toNativeSeparators(*path)));
    });
}

} // namespace lignovar
