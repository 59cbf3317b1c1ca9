#include "windows/TextForm.h"

#include "platform/Failure.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"
#include "windows/Controls.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace lignovar {
namespace {

// The detail export's button and the title of its file chooser.
QString detailExportCaption()
{
    return BiomassUtilities::Choose(QStringLiteral("Export details (CSV)"), QStringLiteral("Exporter le détail (CSV)"));
}

} // namespace

TextForm::TextForm()
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
}

TextForm::TextForm(const QString& explain, const QString& text) : TextForm()
{
    SetText(text);
    TextToSave = text;
    if (!explain.isEmpty())
        SetExplain(explain);
}

TextForm::TextForm(const QString& explain, const QStringList& textInList) : TextForm()
{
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
    RapporRichTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Reports line their columns up with blanks.
    RapporRichTextBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    ExplainsTextBox = named(new QPlainTextEdit(this), "ExplainsTextBox");
    ExplainsTextBox->setReadOnly(true);
    ExplainsTextBox->setFrameShape(QFrame::NoFrame);
    QPalette plain = ExplainsTextBox->palette();
    plain.setColor(QPalette::Base, palette().color(QPalette::Window));
    ExplainsTextBox->setPalette(plain);
    ExplainsTextBox->setFixedHeight(ExplainsTextBox->fontMetrics().lineSpacing() * 3 + 8);

    ExpotTxtButton = named(new QPushButton(QStringLiteral("Export"), this), "ExpotTxtButton");
    CloseButton = named(new QPushButton(QStringLiteral("Close"), this), "CloseButton");
    connect(ExpotTxtButton, &QPushButton::clicked, this, &TextForm::ExpotTxtButton_Click);
    connect(CloseButton, &QPushButton::clicked, this, &TextForm::CloseButton_Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ExplainsTextBox, 1);
    bottom->addWidget(ExpotTxtButton, 0, Qt::AlignBottom);
    bottom->addWidget(CloseButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RapporRichTextBox, 1);
    layout->addLayout(bottom);
    resize(880, 600);
}

void TextForm::ApplyFrench()
{
    guardedVoid(QStringLiteral("error: TextForm::ApplyFrench:   "), [this] {
        ExpotTxtButton->setText(QStringLiteral("Exporter"));
        CloseButton->setText(QStringLiteral("Fermer"));
    });
}

void TextForm::SetText(const QString& text) { RapporRichTextBox->setPlainText(text); }

void TextForm::SetExplain(const QString& textToShow) { ExplainsTextBox->setPlainText(textToShow); }

void TextForm::ExpotTxtButton_Click()
{
    const bool done = guarded(QStringLiteral("Error: TextForm::ExpotTxtButton_Click   "), false, [this] {
        if (const std::optional<QString> path = BiomassUtilities::SavingFileDialog())
            writeFileSafely(*path, TextToSave.toUtf8());
        return true;
    });
    if (done)
        close();
}

void TextForm::CloseButton_Click() { close(); }

void TextForm::AddExtraWidget(QWidget* widget)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Above the row of buttons, sharing the height with the report.
    column->insertWidget(column->count() - 1, widget, 1);
    resize(width(), height() + widget->sizeHint().height());
}

void TextForm::AddDetailExport(std::function<QString()> detailText)
{
    detailText_ = std::move(detailText);
    if (ExportDetailsButton)
        return;
    ExportDetailsButton = named(new QPushButton(detailExportCaption(), this), "ExportDetailsButton");
    connect(ExportDetailsButton, &QPushButton::clicked, this, &TextForm::ExportDetailsButton_Click);
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* buttons = static_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    buttons->insertWidget(buttons->indexOf(ExpotTxtButton) + 1, ExportDetailsButton, 0, Qt::AlignBottom);
}

void TextForm::ExportDetailsButton_Click()
{
    guardedVoid(QStringLiteral("Error: TextForm::ExportDetailsButton_Click   "), [this] {
        std::optional<QString> path = Platform::get().chooseSaveFile(
            detailExportCaption(), BiomassUtilities::Choose(QStringLiteral("CSV files (*.csv)|*.csv"),
                                     QStringLiteral("Fichiers CSV (*.csv)|*.csv")));
        if (!path)
            return;
        // A name typed without extension gets the one the filter shows.
        if (QFileInfo(*path).suffix().isEmpty())
            *path += QStringLiteral(".csv");
        writeFileSafely(*path, detailText_().toUtf8());
    });
}

} // namespace lignovar
