/*
 * Carries out the program's messages, file and list choices, document opening and debug output
 * with Qt. A MessageRecord is turned into a box by makeMessageBox, run, and its clicked button
 * translated back into a bool or a SaveAnswer. File choices convert the filter text, start in the
 * folder remembered for their kind and remember the new one only after a choice. The make
 * functions build a dialog without running it, so its set-up can be used apart from the modal
 * loop. Toolkit translation and message filtering keep their state in static variables for the
 * whole process.
 */
#include "windows/services/QtPlatform.h"

#include "reference/BiomassUtilities.h"
#include "windows/services/RememberedFolders.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QUrl>

#include <cstdio>

namespace lignovar {
namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    QMessageBox::StandardButton accept;
    QMessageBox::StandardButton decline; // NoButton for an OK box
};

ButtonPair toQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    // makeMessageBox builds the SaveDiscardCancel and ReopenDiscard boxes itself and returns
    // before it gets here, so only Ok reaches the single-button result from there.
    case MessageButtons::Ok:
    case MessageButtons::SaveDiscardCancel:
    case MessageButtons::ReopenDiscard: break;
    }
    return {QMessageBox::Ok, QMessageBox::NoButton};
}

// The patterns of one filter entry in Qt's form: separated by blanks, and
// "*.*" meaning every file.
QString qtPatterns(const QString& patterns)
{
    // Blanks around a pattern and empty patterns are dropped: "*.xlsx; *.ods;" gives "*.xlsx
    // *.ods". When nothing remains, every file matches.
    QStringList out;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return out.isEmpty() ? QStringLiteral("*") : out.join(QLatin1Char(' '));
}

// The suffix of a Qt name filter ("GPX (*.gpx)") whose patterns are a
// single "*.ext"; empty for any other filter.
QString singleSuffix(const QString& nameFilter)
{
    // Only parentheses at the very end count. "GPX (*.gpx)" captures "*.gpx" and gives "gpx";
    // "Workbooks (*.xlsx *.ods)" is turned down for its blank, and "All (*)" because it does not
    // start with "*.".
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(nameFilter);
    const QString pattern = match.hasMatch() ? match.captured(1).trimmed() : QString();
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(QLatin1Char(' ')))
        return QString();
    const QString suffix = pattern.mid(2);
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

// French sets a blank before ? ! : ; and » and after «: shown as a no-break
// space, which looks the same, the sign stays on the line of its word when
// the box wraps the text.
QString keepingSignsWithTheirWords(QString text)
{
    // The look-ahead here and the look-behind below match the blank alone, so the sign next to it
    // is left in place.
    static const QRegularExpression before(QStringLiteral(" (?=[?!:;\u00BB])"));
    static const QRegularExpression after(QStringLiteral("(?<=\u00AB) "));
    text.replace(before, QString(QChar(0x00A0)));
    text.replace(after, QString(QChar(0x00A0)));
    return text;
}

std::optional<QString> chosen(const QString& path)
{
    // Qt's file dialogs return an empty path when the user cancels.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRecord& message)
{
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setText(keepingSignsWithTheirWords(message.text));
    box->setWindowTitle(message.caption);
    box->setIcon(toQtIcon(message.icon));
    if (message.buttons == MessageButtons::SaveDiscardCancel) {
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Save);
        // Escape and the close box answer Cancel, so leaving the question neither saves nor
        // discards.
        box->setEscapeButton(QMessageBox::Cancel);
        return box;
    }
    if (message.buttons == MessageButtons::ReopenDiscard) {
        // No escape button: neither Escape nor the close box discards.
        box->setDefaultButton(box->addButton(choose(u"Reopen", u"Rouvrir"), QMessageBox::AcceptRole));
        box->addButton(QMessageBox::Discard);
        return box;
    }
    const ButtonPair buttons = toQtButtons(message.buttons);
    QPushButton* accept = box->addButton(buttons.accept);
    QPushButton* decline = buttons.decline == QMessageBox::NoButton ? nullptr : box->addButton(buttons.decline);
    // Button2 is honoured only when there is a second button; an OK box falls back to accept.
    box->setDefaultButton(message.defaultButton == DefaultButton::Button2 && decline ? decline : accept);
    // Escape declines where the box has two buttons, so ask returns false. With a single button it
    // counts as that button, and ask returns true.
    box->setEscapeButton(decline ? decline : accept);
    return box;
}

void QtPlatform::show(const MessageRecord& message) { makeMessageBox(message)->exec(); }

bool QtPlatform::ask(const MessageRecord& message)
{
    const auto box = makeMessageBox(message);
    box->exec();
    // Reopen is a button with its own text and has no StandardButton value, so it is recognised by
    // its role.
    if (message.buttons == MessageButtons::ReopenDiscard)
        return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
    const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
    return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
}

SaveAnswer QtPlatform::askToSave(const MessageRecord& message)
{
    const auto box = makeMessageBox(message);
    box->exec();
    // Whatever is not Save or Discard counts as Cancel, the answer that loses nothing.
    switch (box->standardButton(box->clickedButton())) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
    }
}

QString toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Labels and patterns alternate, and a last label without patterns is dropped. "txt
    // files(*.txt)| *.txt|Workbooks|*.xlsx;*.ods" becomes "txt files(*.txt);;Workbooks (*.xlsx
    // *.ods)": the first label already ends with its patterns, the second gets them appended.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        const QString patterns = qtPatterns(parts[i + 1]);
        // A label that already ends with its patterns in parentheses is
        // what Qt reads; otherwise the patterns are appended.
        entries.append(label.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))
                           ? label
                           : label + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<QString> QtPlatform::chooseOpenFile(const QString& title, const QString& filter)
{
    return chooseOpenFileIn(title, filter, QString());
}

std::optional<QString> QtPlatform::chooseSaveFile(const QString& title, const QString& filter)
{
    return chooseSaveFileIn(title, filter, QString());
}

std::optional<QString> QtPlatform::chooseOpenFileIn(const QString& title, const QString& filter,
                                                    const QString& folderKind)
{
    const QString start = folderKind.isEmpty() ? QString() : lastUsedFolder(folderKind);
    const std::optional<QString> path =
        chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), title, start, toQtFilter(filter)));
    // A cancelled dialog leaves the remembered folder as it was, and an empty folderKind remembers
    // nothing.
    if (path && !folderKind.isEmpty())
        keepingLastUsedFolder(folderKind, *path);
    return path;
}

std::unique_ptr<QFileDialog> makeSaveDialog(const QString& title, const QString& filter, const QString& start)
{
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), title, start, toQtFilter(filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A bare name gets the suffix of the filter chosen, the first until
    // the user picks another.
    dialog->setDefaultSuffix(singleSuffix(dialog->selectedNameFilter()));
    // The lambda holds a plain pointer, since the caller owns the dialog. The dialog is both
    // sender and context of the connection, so the lambda is not called after its destruction.
    QFileDialog* saving = dialog.get();
    QObject::connect(saving, &QFileDialog::filterSelected, saving,
                     [saving](const QString& nameFilter) { saving->setDefaultSuffix(singleSuffix(nameFilter)); });
    return dialog;
}

std::optional<QString> QtPlatform::chooseSaveFileIn(const QString& title, const QString& filter,
                                                    const QString& folderKind)
{
    // The program's current directory is the same after the dialog as before.
    const QString current = QDir::currentPath();
    const QString start = folderKind.isEmpty() ? QString() : lastUsedFolder(folderKind);
    const auto dialog = makeSaveDialog(title, filter, start);
    std::optional<QString> path;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        path = chosen(dialog->selectedFiles().constFirst());
    // Restored after a cancel as well as after a choice, and before the chosen folder is
    // remembered.
    QDir::setCurrent(current);
    if (path && !folderKind.isEmpty())
        keepingLastUsedFolder(folderKind, *path);
    return path;
}

std::unique_ptr<QInputDialog> makeItemDialog(const QString& title, const QString& label, const QStringList& items)
{
    auto dialog = std::make_unique<QInputDialog>(QApplication::activeWindow());
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog->setComboBoxItems(items);
    dialog->setComboBoxEditable(false);
    // The list says the question to a screen reader, as the label does on screen.
    if (auto* list = dialog->findChild<QListView*>())
        list->setAccessibleName(label);
    // The first item is preselected, so accepting at once chooses it.
    if (!items.isEmpty())
        dialog->setTextValue(items.constFirst());
    return dialog;
}

std::optional<int> QtPlatform::chooseItem(const QString& title, const QString& label, const QStringList& items)
{
    const auto dialog = makeItemDialog(title, label, items);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog gives back a text, not a position. Items with the same text therefore all yield
    // the index of the first, and a text that is not in the list yields nothing.
    const qsizetype index = items.indexOf(dialog->textValue());
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

bool QtPlatform::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

const QLocale& QtPlatform::locale() const { return system_; }

void QtPlatform::debug(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    // The line goes out as UTF-8 bytes with an explicit length, so neither the locale nor a null
    // character inside it changes what is written.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

void useToolkitLanguage(const QString& language)
{
    // Kept between calls: the translator is loaded on the first switch to French, only taken out
    // of use when another language is set, and installed again from memory later.
    static QTranslator* french = nullptr;
    if (language != BiomassUtilities::Francais) {
        if (french)
            QCoreApplication::removeTranslator(french);
        return;
    }
    if (!french) {
        french = new QTranslator(QCoreApplication::instance());
        if (!french->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            debugOutput(QStringLiteral("Qt's French translation (qtbase_fr.qm) is not installed"));
            delete french;
            // Reset to null so that a later call tries to load again instead of installing a
            // deleted translator.
            french = nullptr;
            return;
        }
    }
    QCoreApplication::installTranslator(french);
}

namespace {
QtMessageHandler previousHandler = nullptr;

void filterHeadlessNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // All other messages go on to the handler that was in place before, with type and context
    // unchanged.
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void dropHeadlessNotices()
{
    // The test makes a second call harmless. Installing again would return filterHeadlessNotices
    // as its own predecessor, and each message passed on would then recurse without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(filterHeadlessNotices);
}

} // namespace lignovar
