// Data from a workbook: the list in which the user chooses the sheet, and
// the bushland window filled from that sheet (French headings in another
// order, an observer column that is not used).

#include "tools/screenshots/Shots.h"

#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "sheets/SheetWriting.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/services/QtPlatform.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace lignovar::shots {
namespace {

// examples/bushland-inventory.txt as a field crew's sheet: French headings,
// plot and tree swapped, the observer last; a sheet of notes comes first.
QByteArray surveyWorkbook()
{
    // LIGNOVAR_SOURCE_DIR is joined to the literal at compile time, so the example is found
    // whatever the working directory.
    QFile file(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/bushland-inventory.txt"));
    // A file that cannot be opened gives an empty list: the workbook then has its headings but no
    // trees.
    const QStringList lines = file.open(QIODevice::ReadOnly)
                                  ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  : QStringList();
    // The order of these columns must match the order of the values pushed for each row below.
    SheetTable plots{QStringLiteral("Placettes"),
                     {{QStringLiteral("Arbre"), SheetColumnType::Integer},
                      {QStringLiteral("Placette"), SheetColumnType::Integer},
                      {QStringLiteral("Essence"), SheetColumnType::Text},
                      {QStringLiteral("Type de diamètre"), SheetColumnType::Text},
                      {QStringLiteral("DHP (cm)"), SheetColumnType::Real},
                      {QStringLiteral("Hauteur (m)"), SheetColumnType::Real},
                      {QStringLiteral("Observateur"), SheetColumnType::Text}},
                     {}};
    // Starts at 1 because the first line holds the headings.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].trimmed().split(QLatin1Char('\t'));
        // Six fields are read below, up to f[5]; a shorter line is left out.
        if (f.size() < 6)
            continue;
        // The text file runs plot, species, tree, diameter type, diameter, height. Fields 2 and 0
        // therefore come first, to fill Arbre and Placette: tree 7 of plot 3 becomes 7, 3.
        plots.rows.push_back(
            {f[2].toInt(), f[0].toInt(), f[1], f[3], f[4].toDouble(), f[5].toDouble(), QStringLiteral("M. Tremblay")});
    }
    SheetTable notes{QStringLiteral("Notes"),
                     {{QStringLiteral("Remarque"), SheetColumnType::Text}},
                     {{QStringLiteral("Pluie le 2e jour")}}};
    // The notes go first so that the inventory is the sheet at index 1, the one WorkbookChooser
    // answers with.
    return WritingWorkbookBytes(SheetFileFormat::Xlsx, {notes, plots});
}

// Answers Select Data File with the workbook and the sheet choice with the
// second sheet, keeping what the list showed.
class WorkbookChooser final : public PlatformServices {
public:
    // Only a reference to the shown services is kept, so they must outlive this object.
    WorkbookChooser(PlatformServices& shown, QString path) : shown_(shown), path_(std::move(path)) {}
    QString title;
    QString label;
    QStringList items;
    void show(const MessageRecord& message) override { shown_.show(message); }
    bool ask(const MessageRecord& message) override { return shown_.ask(message); }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return path_; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<int> chooseItem(const QString& title_, const QString& label_, const QStringList& items_) override
    {
        title = title_;
        label = label_;
        items = items_;
        // The index counts from 0, so 1 is the second sheet.
        return 1;
    }
    const QLocale& locale() const override { return shown_.locale(); }
    void debug(const QString& line) override { shown_.debug(line); }

private:
    PlatformServices& shown_;
    QString path_;
};

// Owns copies of what the list showed, because the chooser that recorded it is gone once
// loadingWorkbook returns.
struct Loaded {
    std::unique_ptr<GlobalUncultiInfoForm> window;
    QString title, label;
    QStringList items;
};

Loaded loadingWorkbook()
{
    Loaded loaded;
    // The folder and its workbook are deleted on return, so the window must have read the file by
    // the end of the click below.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("releves-2024.xlsx"));
    writeFileSafely(path, surveyWorkbook());
    loaded.window = std::make_unique<GlobalUncultiInfoForm>();
    loaded.window->PlacetextBox->setText(QStringLiteral("Lot 14, rang Saint-Édouard"));
    loaded.window->AreaTextBox->setText(QStringLiteral("12.5"));
    loaded.window->PlotAreaBox->setText(QStringLiteral("0.01"));
    auto chooser = std::make_unique<WorkbookChooser>(Platform::get(), path);
    // Taken before the move, since the unique_ptr is empty afterwards.
    WorkbookChooser* asked = chooser.get();
    // Holding the previous services here keeps them alive while the chooser forwards to them.
    std::unique_ptr<PlatformServices> previous = Platform::install(std::move(chooser));
    // click() runs the connected handlers before it returns, so the file and the sheet have been
    // asked for by the next line.
    loaded.window->SelectFilebutton->click();
    // Copied while the chooser is still installed; putting the previous services back gives up its
    // ownership.
    loaded.title = asked->title;
    loaded.label = asked->label;
    loaded.items = asked->items;
    Platform::install(std::move(previous));
    return loaded;
}

QImage sheetChoice()
{
    // The chooser answered without a dialog on screen, so the dialog is built afterwards from the
    // recorded title, label and items.
    const Loaded loaded = loadingWorkbook();
    const std::unique_ptr<QInputDialog> dialog = makeItemDialog(loaded.title, loaded.label, loaded.items);
    return grabWindow(*dialog);
}

QImage filledFromWorkbook()
{
    const Loaded loaded = loadingWorkbook();
    return grabWindow(*loaded.window);
}

const Registrar choiceShots{bothLanguages(QStringLiteral("SheetChoice"), sheetChoice)};
const Registrar filledShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm-workbook"), filledFromWorkbook)};

} // namespace
} // namespace lignovar::shots
