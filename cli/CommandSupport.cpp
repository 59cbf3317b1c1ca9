/*
 * Turns parsed options into checked values and input files into data text, and gives the exit
 * statuses that go with failures. Arguments remembers the first problem and lets the command go on
 * reading, so its results count only once failed() has been tested. Plain files and standard input
 * pass through openInput, while readDataInput also converts workbooks and CSV sheets. The readers
 * write their own error before returning nothing, so a caller adds no message. The one piece of
 * shared state is the pointer to the terminal services, which installTerminal must set before
 * terminal() is called.
 */
#include "cli/CommandSupport.h"

#include "cli/HelpText.h"
#include "platform/Failure.h"
#include "platform/InputFile.h"
#include "platform/InputTexts.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>

namespace lignovar::cli {
namespace {

// Does not own the object: installTerminal hands it to Platform and keeps only the address. Null
// until then.
TerminalPlatform* installed = nullptr;

void unreadable(const QString& command, const QString& name, const QString& reason)
{
    // Both texts go in with a single arg call, so a "%2" inside a file name is left as it is.
    usageError(command, BiomassUtilities::Choose(QStringLiteral("cannot read '%1': %2"),
                                                 QStringLiteral("impossible de lire '%1' : %2"))
                            .arg(name, reason));
}

} // namespace

void installTerminal(AnswerPolicy policy)
{
    auto services = std::make_unique<TerminalPlatform>(policy);
    // The address has to be taken before the move, which leaves services null.
    installed = services.get();
    Platform::install(std::move(services));
}

// There is no null test: installTerminal must have run.
TerminalPlatform& terminal() { return *installed; }

int finishingOutput(int status)
{
    // Zero means nothing was lost; another value is an error number for strerror. A loss overrides
    // the status, so a run that would have ended with 0 ends with 2.
    const int lost = closingOutput();
    if (lost == 0)
        return status;
    writeError(BiomassUtilities::Choose(QStringLiteral("lignovar-cli: write error: %1\n"),
                                        QStringLiteral("lignovar-cli : erreur d'écriture : %1\n"))
                   .arg(QString::fromLocal8Bit(std::strerror(lost))));
    return Usage;
}

// The status is returned so that a command can report the error and end in one statement.
int usageError(const QString& command, const QString& problem)
{
    writeError(QStringLiteral("lignovar-cli: ") + problem + QLatin1Char('\n') + usageHint(command) + QLatin1Char('\n'));
    return Usage;
}

// Later problems are dropped, so the order in which a command reads its options decides which one
// the user sees. The message must not be empty, since failed() only tests the text.
void Arguments::fail(const QString& english, const QString& french)
{
    if (problem_.isEmpty())
        problem_ = BiomassUtilities::Choose(english, french);
}

// With two operands the first is still returned, beside the recorded problem; with none the result
// is a null string.
QString Arguments::operand()
{
    const QStringList& operands = invocation_.operands;
    if (operands.isEmpty()) {
        fail(QStringLiteral("an input file is needed (- reads standard input)"),
             QStringLiteral("un fichier d'entrée est nécessaire (- lit l'entrée standard)"));
        return QString();
    }
    if (operands.size() > 1)
        fail(QStringLiteral("one input file only, not also '%1'").arg(operands.at(1)),
             QStringLiteral("un seul fichier d'entrée, pas aussi '%1'").arg(operands.at(1)));
    return operands.constFirst();
}

// Gives the last value stored. Not for a flag such as help, whose list is empty and has no last
// value.
std::optional<QString> Arguments::required(const QString& name)
{
    if (!invocation_.has(name)) {
        fail(QStringLiteral("option '--%1' is needed").arg(name),
             QStringLiteral("l'option '--%1' est nécessaire").arg(name));
        return std::nullopt;
    }
    return invocation_.value(name);
}

std::optional<QString> Arguments::optional(const QString& name)
{
    if (!invocation_.has(name))
        return std::nullopt;
    return invocation_.value(name);
}

// A missing option and a bad value both record a problem and give nothing. The bounds are
// included: with 1 to 40, "40" passes and "41" does not.
std::optional<int> Arguments::wholeNumber(const QString& name, int minimum, int maximum)
{
    const std::optional<QString> text = required(name);
    if (!text)
        return std::nullopt;
    const std::optional<int> value = Numbers::readInt(*text);
    if (!value || *value < minimum || *value > maximum) {
        // The typed text goes in last, so a "%1" inside it is not filled by a later arg.
        fail(QStringLiteral("--%1 takes a whole number from %2 to %3, not '%4'")
                 .arg(name)
                 .arg(minimum)
                 .arg(maximum)
                 .arg(*text),
             QStringLiteral("--%1 prend un nombre entier de %2 à %3, pas '%4'")
                 .arg(name)
                 .arg(minimum)
                 .arg(maximum)
                 .arg(*text));
        return std::nullopt;
    }
    return value;
}

// The text comes back unchanged even when a problem is recorded. Only 0 to 9 pass: a sign, a space
// or a digit of another script is refused.
QString Arguments::digitsOnly(const QString& name, const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            fail(QStringLiteral("--%1 takes digits only, not '%2'").arg(name, text),
                 QStringLiteral("--%1 ne prend que des chiffres, pas '%2'").arg(name, text));
            break;
        }
    }
    return text;
}

// The decimals are checked by writing the value with two of them and reading it back: 12.5 becomes
// 12.50 and matches, 12.345 does not. On failure minimum is returned as a filler, so the caller
// must test failed() before using the result.
double Arguments::percentage(const QString& name, const QString& text, double minimum, double maximum)
{
    const std::optional<double> value = Numbers::readDouble(text);
    // The up-down boxes hold two decimals at most.
    const bool twoDecimals = value && Numbers::readDouble(Numbers::fixed(*value, 2)) == *value;
    // A NaN would slip through both range comparisons, but it equals nothing, so twoDecimals is
    // false and it is refused.
    if (!value || *value < minimum || *value > maximum || !twoDecimals) {
        fail(QStringLiteral("--%1 takes a percentage from %2 to %3 with at most two decimals, not '%4'")
                 .arg(name, Numbers::general(minimum), Numbers::general(maximum), text),
             QStringLiteral("--%1 prend un pourcentage de %2 à %3 avec au plus deux décimales, pas '%4'")
                 .arg(name, Numbers::general(minimum), Numbers::general(maximum), text));
        return minimum;
    }
    return *value;
}

// fallback is returned as it stands, without a check against the range.
double Arguments::percentageOption(const QString& name, double minimum, double maximum, double fallback)
{
    const std::optional<QString> text = optional(name);
    if (!text)
        return fallback;
    return percentage(name, *text, minimum, maximum);
}

// One bad item discards the whole list, so an empty result means either no option or a recorded
// problem. Order and repeats are kept. "7,5" is read as the two precisions 7 and 5; seven and a
// half is written "7.5".
std::vector<double> Arguments::planPrecisions(const QString& name)
{
    std::vector<double> precisions;
    const std::optional<QString> list = optional(name);
    if (!list)
        return precisions;
    for (const QString& item : list->split(QLatin1Char(','))) {
        // The list is cut at commas: the decimal point whatever the regional settings.
        const std::optional<double> value = Numbers::readFileDouble(item);
        if (!value || !StatisticsUtilities::IsPlanPrecision(*value)) {
            fail(QStringLiteral("--%1 takes precisions from 1 to 50 %, at most two decimals (decimal point), "
                                "separated by commas, not '%2'")
                     .arg(name, item),
                 QStringLiteral("--%1 prend des précisions de 1 à 50 %, au plus deux décimales (point décimal), "
                                "séparées par des virgules, pas '%2'")
                     .arg(name, item));
            return {};
        }
        precisions.push_back(*value);
    }
    return precisions;
}

namespace {

// Opens an input file ("-": standard input); false after writing the usage
// error.
bool openInput(const QString& command, const QString& name, QFile& file)
{
    // A folder is detected before any attempt to open it, so the message can say so in the user's
    // language instead of giving the system's error text.
    const bool folder = name != QLatin1String("-") && QFileInfo(name).isDir();
    bool opened = false;
    if (name == QLatin1String("-")) {
        // Closing a QFile opened this way does not close stdin itself.
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else if (!folder) {
        file.setFileName(name);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (opened)
        return true;
    unreadable(command, name,
               folder ? BiomassUtilities::Choose(QStringLiteral("is a folder"), QStringLiteral("est un dossier"))
                      : file.errorString());
    return false;
}

} // namespace

// The file is opened and closed again without being read, so a later read can still fail.
bool checkReadable(const QString& command, const QString& name)
{
    QFile file;
    return openInput(command, name, file);
}

std::optional<QByteArray> readInputBytes(const QString& command, const QString& name)
{
    QFile file;
    if (!openInput(command, name, file))
        return std::nullopt;
    // A file that opens can still fail while it is read; the error then takes the same form as one
    // from opening.
    try {
        return readingWholeInput(file);
    } catch (const FileReadError& e) {
        unreadable(command, name, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

std::optional<QString> readInputText(const QString& command, const QString& name)
{
    const std::optional<QByteArray> bytes = readInputBytes(command, name);
    if (!bytes)
        return std::nullopt;
    return decodingDataText(*bytes);
}

std::optional<DataText> readInputData(const QString& command, const QString& name)
{
    std::optional<QByteArray> bytes = readInputBytes(command, name);
    if (!bytes)
        return std::nullopt;
    return DataText::fromFileBytes(std::move(*bytes));
}

std::optional<DataText> readDataInput(const QString& command, const QString& name, const std::optional<QString>& sheet,
                                      SheetLayout layout, int& status, const SheetReading& reading,
                                      SheetDataText* facts)
{
    // Set first because nearly every failure below is a usage error; only the last handler changes
    // it. It is still Usage on success, so the caller should look at it only when nothing is
    // returned.
    status = Usage;
    // An empty file holds no data line, whatever its name: as an empty text.
    const QFileInfo info(name);
    // "-" is ruled out first, because isSheetFile expects the name of a file. A folder takes this
    // path so that openInput can report it.
    if (name == QLatin1String("-") || info.isDir() || (info.isFile() && info.size() == 0) || !isSheetFile(name)) {
        // readInputData knows neither sheets nor diameter codes, so these options are refused here
        // rather than silently ignored.
        if (sheet) {
            usageError(command,
                       BiomassUtilities::Choose(QStringLiteral("--sheet goes with a workbook or CSV file"),
                                                QStringLiteral("--sheet va avec un classeur ou un fichier CSV")));
            return std::nullopt;
        }
        if (reading.diameterCode) {
            usageError(command, BiomassUtilities::Choose(
                                    QStringLiteral("--diameter-code goes with a workbook or CSV file"),
                                    QStringLiteral("--diameter-code va avec un classeur ou un fichier CSV")));
            return std::nullopt;
        }
        return readInputData(command, name);
    }
    // The optional lets the workbook be opened inside the try block and used after it.
    std::optional<Workbook> workbook;
    try {
        workbook.emplace(name);
    } catch (const SheetError& error) {
        usageError(command, error.message());
        return std::nullopt;
    }
    // The first sheet name is evaluated even when sheet is given, so this line relies on the
    // workbook having at least one sheet. The name must then match exactly, case included.
    const QString chosen = sheet.value_or(workbook->sheetNames().constFirst());
    if (!workbook->sheetNames().contains(chosen)) {
        usageError(command, BiomassUtilities::Choose(QStringLiteral("'%1' has no sheet named '%2'; its sheets: %3"),
                                                     QStringLiteral("'%1' n'a pas de feuille nommée '%2' ; ses "
                                                                    "feuilles : %3"))
                                .arg(name, chosen, workbook->sheetNames().join(QStringLiteral(", "))));
        return std::nullopt;
    }
    // A first sheet that is a cover page: the sheets that hold data are
    // named, for --sheet.
    auto coverPage = [&] {
        // True means that the error has been written and the caller must return nothing, with
        // status still Usage. A sheet the user named is not questioned.
        if (sheet)
            return false;
        const QStringList holding = SheetsHoldingData(*workbook, chosen, layout);
        // No sheet can be suggested, so the ordinary outcome stands.
        if (holding.isEmpty())
            return false;
        usageError(command,
                   BiomassUtilities::Choose(QStringLiteral("the first sheet '%1' holds no data line; the sheets that "
                                                           "do: %2 (choose one with --sheet NAME)"),
                                            QStringLiteral("la première feuille '%1' ne contient aucune ligne de "
                                                           "données ; les feuilles qui en contiennent : %2 "
                                                           "(choisissez-en une avec --sheet NOM)"))
                       .arg(chosen, holding.join(QStringLiteral(", "))));
        return true;
    };
    try {
        SheetDataText converted = ConvertingSheetToDataText(*workbook, chosen, layout, reading);
        // coverPage writes a message, so it is called only once the sheet is known to lack data.
        // If it has nothing to suggest, the text without a data line still goes back to the
        // caller.
        if (!holdsDataLine(converted.text) && coverPage())
            return std::nullopt;
        const QString notes = sheetNotes(converted);
        // Each line of the notes gets the program's prefix: "a" and "b" on two lines become
        // "lignovar-cli: a" and "lignovar-cli: b". Notes do not stop the conversion.
        if (!notes.isEmpty())
            writeError(QStringLiteral("lignovar-cli: ")
                       + QString(notes).replace(QLatin1Char('\n'), QStringLiteral("\nlignovar-cli: "))
                       + QLatin1Char('\n'));
        // Must be built before the text is cleared just below. facts receives everything else,
        // with its own text left empty.
        DataText text(converted.text);
        if (facts) {
            converted.text.clear();
            *facts = std::move(converted);
        }
        return text;
    } catch (const DamagedWorkbookError& error) {
        // A damaged workbook counts as an unreadable file, so status stays Usage, unlike in the
        // next handler.
        usageError(command, error.message());
        return std::nullopt;
    } catch (const SheetError& error) {
        // Missing data can also surface as an exception, so the cover page test is made here too,
        // before status is changed.
        if (dynamic_cast<const SheetWithoutDataError*>(&error) && coverPage())
            return std::nullopt;
        // The workbook could be read but its cells cannot serve as data: the message carries no
        // usage hint and the status becomes 1.
        showPlain(error.message());
        status = Stopped;
        return std::nullopt;
    }
}

// The usage hint is left out, because the fault lies in the data and not in the command line.
int noDataLine(const QString& file)
{
    writeError(BiomassUtilities::Choose(QStringLiteral("lignovar-cli: '%1' holds no data line\n"),
                                        QStringLiteral("lignovar-cli : '%1' ne contient aucune ligne de données\n"))
                   .arg(file));
    return Stopped;
}

// A command can pass the result of planPrecisions straight in: without the option the list is
// empty and nothing is written.
void writingPlan(const StatisticsUtilities::SamplePlanBasis& basis, const std::vector<double>& precisions)
{
    if (!precisions.empty())
        writeOutput(StatisticsUtilities::samplePlanText(basis, precisions));
}

int exportingDetails(const std::optional<QString>& fileName, const std::function<void(const QString&)>& write)
{
    if (!fileName)
        return Printed;
    // write signals failure by throwing, and guarded then gives the false passed to it; true is
    // reached only when write returns. A failed export gives Usage even though the report itself
    // was already printed.
    const bool written = guarded(QStringLiteral("Error: TextForm::ExportDetailsButton_Click   "), false, [&] {
        write(*fileName);
        return true;
    });
    return written ? Printed : Usage;
}

} // namespace lignovar::cli
