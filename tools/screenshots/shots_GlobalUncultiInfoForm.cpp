// The bushland window: as it opens, filled with examples/bushland-inventory.txt
// in square metres, the result window of a Compute on that inventory, with
// its chart of the plots and the next inventory's plan (33.5 % typed), the
// same window on a 1366×768 laptop with its stand table in sight,
// the question a Compute asks when the inventory is typed with decimal commas
// among blanks, and the result of the inventory with half its heights
// estimated.

#include "tools/screenshots/Shots.h"

#include "platform/Platform.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/TextForm.h"
#include "windows/services/QtPlatform.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace lignovar::shots {
namespace {

QString inventory()
{
    QFile file(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/bushland-inventory.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// 12.5 ha of land in square metres, plots of 0.01 ha.
void filling(GlobalUncultiInfoForm& window)
{
    window.PlacetextBox->setText(QStringLiteral("Lot 14, rang Saint-Édouard"));
    window.SqMetreradioButton->setChecked(true);
    window.AreaTextBox->setText(QStringLiteral("125000"));
    window.PlotAreaBox->setText(QStringLiteral("0.01"));
    window.DiamHeightRichTextBox->setPlainText(inventory());
}

QImage opening()
{
    GlobalUncultiInfoForm window;
    return grabWindow(window);
}

QImage filled()
{
    GlobalUncultiInfoForm window;
    filling(window);
    return grabWindow(window);
}

QImage results()
{
    GlobalUncultiInfoForm window;
    filling(window);
    window.Calculatebutton_Click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TextForm*>(widget); form && form->isVisible()) {
            typingPlanPrecision(*form, 33.5);
            return grabWindow(*form);
        }
    return {};
}

// The result window sized as on a 1366×768 screen under a panel of 40
// pixels, its stand table tab in sight.
QImage standTableResults()
{
    GlobalUncultiInfoForm window;
    filling(window);
    window.Calculatebutton_Click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TextForm*>(widget); form && form->isVisible() && form->FigureTabs) {
            form->SizingToScreen(QRect(0, 0, 1366, 728));
            form->FigureTabs->setCurrentIndex(1);
            return grabWindow(*form);
        }
    return {};
}

// Page 1 of the result window's Save as PDF.
QImage resultsPdf()
{
    GlobalUncultiInfoForm window;
    filling(window);
    window.Calculatebutton_Click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TextForm*>(widget); form && form->isVisible())
            return pdfFirstPage(form->reportDocument);
    return {};
}

// The inventory with the height of every second tree NA, estimated: the
// result window on its Heights figure, the species with its own trees
// picked.
QImage estimatedHeights()
{
    GlobalUncultiInfoForm window;
    filling(window);
    QStringList lines = inventory().split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); i += 2)
        if (!lines[i].isEmpty())
            lines[i] = lines[i].left(lines[i].lastIndexOf(QLatin1Char('\t')) + 1) + QStringLiteral("NA");
    window.DiamHeightRichTextBox->setPlainText(lines.join(QLatin1Char('\n')));
    window.EstimateHeightsButton->setChecked(true);
    window.Calculatebutton_Click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TextForm*>(widget); form && form->isVisible()) {
            for (int tab = 0; tab < form->FigureTabs->count(); ++tab)
                if (form->FigureTabs->widget(tab)->objectName() == QLatin1String("HeightsPanel"))
                    form->FigureTabs->setCurrentIndex(tab);
            return grabWindow(*form);
        }
    return {};
}

// Keeps the first question asked (and declines it), so that the shot can
// show the box the desktop program would.
class QuestionCatcher final : public PlatformServices {
public:
    explicit QuestionCatcher(PlatformServices& shown) : shown_(shown) {}
    std::optional<MessageRecord> question;
    void show(const MessageRecord& message) override { shown_.show(message); }
    bool ask(const MessageRecord& message) override
    {
        if (!question)
            question = message;
        return false;
    }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return shown_.locale(); }
    void debug(const QString& line) override { shown_.debug(line); }

private:
    PlatformServices& shown_;
};

QImage decimalCommaQuestion()
{
    GlobalUncultiInfoForm window;
    filling(window);
    window.DiamHeightRichTextBox->setPlainText(
        inventory().replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(',')));
    PlatformServices& shown = Platform::get();
    auto catcher = std::make_unique<QuestionCatcher>(shown);
    QuestionCatcher* caught = catcher.get();
    std::unique_ptr<PlatformServices> previous = Platform::install(std::move(catcher));
    window.Calculatebutton_Click();
    const std::optional<MessageRecord> question = caught->question;
    Platform::install(std::move(previous));
    if (!question)
        return {};
    const std::unique_ptr<QMessageBox> box = makeMessageBox(*question);
    return grabWindow(*box);
}

const Registrar openingShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm"), opening)};
const Registrar filledShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm-inventory"), filled)};
const Registrar resultShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm-results"), results)};
const Registrar standTableShots{
    bothLanguages(QStringLiteral("GlobalUncultiInfoForm-stand-table-1366x768"), standTableResults)};
const Registrar resultPdfShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm-results-pdf"), resultsPdf)};
const Registrar estimatedHeightShots{
    bothLanguages(QStringLiteral("GlobalUncultiInfoForm-estimated-heights"), estimatedHeights)};
const Registrar questionShots{
    bothLanguages(QStringLiteral("GlobalUncultiInfoForm-decimal-comma-question"), decimalCommaQuestion)};

} // namespace
} // namespace lignovar::shots
