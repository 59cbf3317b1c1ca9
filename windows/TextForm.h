#pragma once
// The result window: a finished report in a read-only text area, a short
// explanation underneath, and Export, which writes TextToSave (which may
// differ from the text shown) to a file the user chooses.

#include "drawing/ReportDocument.h"
#include "windows/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace lignovar {

class TextForm : public Form {
    Q_OBJECT
public:
    // An empty window.
    TextForm();
    // Shows text and exports it; explain, unless empty, goes underneath.
    TextForm(const QString& explain, const QString& text);
    // Shows element 0 of textInList and exports element 1 (element 0 when
    // the list holds only one text).
    TextForm(const QString& explain, const QStringList& textInList);

    // What Export writes, byte for byte in UTF-8 without byte-order mark.
    QString TextToSave;

    QPlainTextEdit* RapporRichTextBox;
    QPlainTextEdit* ExplainsTextBox;
    // The report above, the row of figures (chart, panels) below, once one
    // was added.
    QSplitter* ResultSplitter;
    QWidget* FigureRow = nullptr;
    QPushButton* ExpotTxtButton;
    QPushButton* SavePdfButton;
    QPushButton* PrintButton;
    QPushButton* CloseButton;

    // What Save as PDF and Print… put on paper: at first the report shown
    // and the explanation under the program's name; SetText and SetExplain
    // keep it up to date, SetReportDocument replaces it (with the title,
    // location and chart of a computation).
    ReportDocument reportDocument;
    void SetReportDocument(ReportDocument document);

    // Replace the shown report or explanation; TextToSave stays.
    void SetText(const QString& text);
    void SetExplain(const QString& textToShow);

    // Puts widget (a chart of the result, a panel) in the row of figures
    // under the report, right of those added before, with its share of the
    // row's width; the window takes it over.
    void AddExtraWidget(QWidget* widget, int stretch = 1);
    // Puts figure in a tab of its own, titled title, of the tabs that the
    // first call puts in the row of figures (after the widgets added
    // before); figures of one result share that room, one in sight.
    void AddFigureTab(QWidget* figure, const QString& title);
    // Present once AddFigureTab was called.
    QTabWidget* FigureTabs = nullptr;
    // Sizes the window for a screen whose free area is available (pixels):
    // the whole report shows when it fits beside the figures at their
    // smallest; otherwise the report gets what is left, scrolled to its
    // last lines, where the totals are. Done once before the first showing
    // with the window's screen.
    void SizingToScreen(const QRect& available);
    // Adds the button "Export details (CSV)" beside Export: it asks for a
    // .csv, .xlsx or .ods file (.csv when the name has no extension) and
    // writes the bytes detailFile gives for that path, atomically; the
    // window stays open.
    void AddDetailExport(std::function<QByteArray(const QString& path)> detailFile);
    // Present once AddDetailExport was called.
    QPushButton* ExportDetailsButton = nullptr;
    void ExportDetailsButton_Click();

    void ApplyFrench();
    // Asks for a file, replaces its whole content by TextToSave and closes
    // the window (also when the dialog is cancelled). A file that cannot be
    // written is reported, keeps its old content, and the window stays.
    void ExpotTxtButton_Click();
    void CloseButton_Click();
    // Asks for a .pdf file and writes reportDocument to it; the window stays
    // open. A file that cannot be written is reported and keeps its old
    // content.
    void SavePdfButton_Click();
    // Prints reportDocument through the print dialog.
    void PrintButton_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitializeComponent();
    // The order Tab visits the controls in, that of the screen.
    void orderingFocus();
    bool sized_ = false;
    std::function<QByteArray(const QString& path)> detailFile_;
};

} // namespace lignovar
