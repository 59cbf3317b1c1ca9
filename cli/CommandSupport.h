#pragma once
// What every subcommand of lignovar-cli shares: exit statuses, the check of
// its operands and option values, usage errors, reading input files and
// printing results.

#include "cli/CommandLine.h"
#include "cli/TerminalPlatform.h"
#include "sheets/SheetDataText.h"
#include "stats/NextInventoryPlan.h"

#include "platform/DataText.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace lignovar::cli {

enum ExitStatus : int {
    Printed = 0, // a report was printed
    Stopped = 1, // the computation was stopped by the data or a declined question
    Usage = 2    // usage error or unreadable file
};

// The exit status of the whole run: status, or Usage after "lignovar-cli:
// write error: <reason>" when standard output lost anything.
int finishingOutput(int status);

// The terminal services installed by main.
TerminalPlatform& terminal();
void installTerminal(AnswerPolicy policy);

// Writes "lignovar-cli: problem" and the usage hint of the command to
// standard error; gives Usage.
int usageError(const QString& command, const QString& problem);

// The operands and option values of one subcommand. Each accessor checks
// its value; the first problem is kept (in the current language) and the
// command reports it once all values are read.
class Arguments {
public:
    explicit Arguments(const Invocation& invocation) : invocation_(invocation) {}

    // The one operand of the command (a file name, "-" for standard input).
    QString operand();
    // The text of an option that must be given (nothing, and a problem,
    // when it is missing).
    std::optional<QString> required(const QString& name);
    // The text of an option, if given.
    std::optional<QString> optional(const QString& name);
    // One of the words of an option (default when absent; required when
    // fallback is absent).
    template <class T>
    std::optional<T> choice(const QString& name, std::initializer_list<std::pair<const char*, T>> words,
                            std::optional<T> fallback);
    // A whole number in [minimum, maximum] (clone numbers).
    std::optional<int> wholeNumber(const QString& name, int minimum, int maximum);
    // The text of a box that takes digits only: empty or digits, else a
    // problem (the box cannot hold anything else).
    QString digitsOnly(const QString& name, const QString& text);
    // A percentage of an up-down box: a decimal number in [minimum, maximum]
    // with at most two decimals; fallback when the option is absent.
    double percentage(const QString& name, const QString& text, double minimum, double maximum);
    double percentageOption(const QString& name, double minimum, double maximum, double fallback);
    // "P[,P...]": the precisions of a sampling plan, in percent, each from 1
    // to 50 with at most two decimals, with the decimal point; empty when the
    // option is absent.
    std::vector<double> planPrecisions(const QString& name);
    // Records a problem found by the command itself (only the first one is
    // kept).
    void fail(const QString& english, const QString& french);

    bool failed() const { return !problem_.isEmpty(); }
    const QString& problem() const { return problem_; }
    const Invocation& invocation() const { return invocation_; }

private:
    const Invocation& invocation_;
    QString problem_;
};

// The text of an input file ("-" reads standard input) as a data box holds
// it (decodingDataText).
// Nothing, after writing the usage error, when it cannot be read.
std::optional<QString> readInputText(const QString& command, const QString& name);
// The bytes of an input file ("-" reads standard input); nothing, after
// writing the usage error, when it cannot be read.
std::optional<QByteArray> readInputBytes(const QString& command, const QString& name);
// The same as the loaders read it in place (DataText::fromFileBytes).
std::optional<DataText> readInputData(const QString& command, const QString& name);

// The data text of the input file of bushland or plantation: a workbook or
// headed CSV file (known by its content, or a name ending ".csv") is
// converted from its sheet, the first one unless sheet names another; any
// other file is read as readInputData reads it. The note of the columns not
// used and the notes of the reading go to standard error; facts, if given,
// gets what the sheet told beyond its text (units, plot labels). A first
// sheet without data line before sheets that hold some is a usage error
// naming them. Nothing after writing why, with status set: Usage for a file
// or sheet that cannot be read, Stopped for a sheet whose cells cannot be
// data.
std::optional<DataText> readDataInput(const QString& command, const QString& name, const std::optional<QString>& sheet,
                                      SheetLayout layout, int& status, const SheetReading& reading = {},
                                      SheetDataText* facts = nullptr);

// Whether a file ("-": standard input) can be opened for reading; false
// after writing the usage error.
bool checkReadable(const QString& command, const QString& name);

// A data file that held no line: nothing to compute. Writes why; gives
// Stopped.
int noDataLine(const QString& file);

// After the report: the sampling plan of the next inventory for each
// precision (nothing when there is none).
void writingPlan(const StatisticsUtilities::SamplePlanBasis& basis, const std::vector<double>& precisions);

// After the report: what the result window's "Export details (CSV)" writes,
// when fileName is given; write(fileName) writes it and throws on failure.
// Printed, or Usage after the window's failure message.
int exportingDetails(const std::optional<QString>& fileName, const std::function<void(const QString&)>& write);

template <class T>
std::optional<T> Arguments::choice(const QString& name, std::initializer_list<std::pair<const char*, T>> words,
                                   std::optional<T> fallback)
{
    const std::optional<QString> text = fallback ? optional(name) : required(name);
    if (!text)
        return fallback;
    QStringList accepted;
    for (const auto& [word, value] : words) {
        if (*text == QLatin1String(word))
            return value;
        accepted.append(QLatin1String(word));
    }
    fail(QStringLiteral("--%1 takes %2, not '%3'").arg(name, accepted.join(QLatin1Char('|')), *text),
         QStringLiteral("--%1 prend %2, pas '%3'").arg(name, accepted.join(QLatin1Char('|')), *text));
    return fallback;
}

} // namespace lignovar::cli
