/*
 * Sorts the words of a command line into one subcommand, its operands and its options, driven by
 * static tables of option names. parseArguments walks the words once: the first operand must be a
 * known subcommand, and an option is looked up among the common ones, then in the subcommand's own
 * table. An option met too early for that is set aside and checked after the walk. The first
 * mistake ends the parse with a bilingual message and no invocation. Option values are stored as
 * text and not interpreted, and nothing is kept between calls.
 */
#include "cli/CommandLine.h"

#include "reference/BiomassUtilities.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <span>

namespace lignovar::cli {
namespace {

// One row of an option table: the name without its dashes, whether a value must come with it, and
// whether it may be given again. Names are compared with their case.
struct OptionSpec {
    const char* name;
    bool takesValue;
    bool repeatable;
};

// Accepted with any subcommand and with none. help and version are the only flags in all the
// tables; being repeatable, they may be given twice.
const OptionSpec commonOptions[] = {
    {"lang", true, false},    {"answer", true, false},      {"help", false, true},
    {"version", false, true}, {"save-inputs", true, false},
};

// Every option in the subcommand tables takes a value. parseArguments relies on this when an
// option comes before the subcommand: a flag added here would swallow the next word in that
// position.
const OptionSpec bushlandOptions[] = {
    {"land-area", true, false},       {"plot-area", true, false},     {"land-unit", true, false},
    {"plot-unit", true, false},       {"diameter-unit", true, false}, {"height-unit", true, false},
    {"equations", true, false},       {"location", true, false},      {"details", true, false},
    {"sheet", true, false},           {"plan", true, false},          {"pdf", true, false},
    {"stand-table", true, false},     {"class-width", true, false},   {"diameter-code", true, false},
    {"missing-heights", true, false}, {"height-model", true, false},
};

const OptionSpec plantationOptions[] = {
    {"clone", true, false},     {"area", true, false},   {"area-unit", true, false},     {"trees", true, false},
    {"mortality", true, false}, {"strata", true, false}, {"diameter-unit", true, false}, {"height-unit", true, false},
    {"location", true, false},  {"export", true, false}, {"details", true, false},       {"sheet", true, false},
    {"plan", true, false},      {"pdf", true, false},
};

const OptionSpec areaOptions[] = {
    {"units", true, false},   {"datum", true, false}, {"pdf", true, false},          {"layer", true, false},
    {"feature", true, false}, {"part", true, false},  {"save-outline", true, false},
};

// stratum is the one repeatable option that takes a value; its values are kept in the order given.
const OptionSpec sampleSizeOptions[] = {
    {"clone", true, false},      {"precision", true, false}, {"mean", true, false},   {"variance", true, false},
    {"population", true, false}, {"mortality", true, false}, {"stratum", true, true},
};

const OptionSpec runOptions[] = {
    {"pdf", true, false},    {"plan", true, false},        {"details", true, false},
    {"export", true, false}, {"stand-table", true, false}, {"class-width", true, false},
};

// The result points into a static table, so it stays valid for the whole run; null when the name
// is not in the table.
const OptionSpec* findIn(std::span<const OptionSpec> table, const QString& name)
{
    for (const OptionSpec& spec : table)
        if (name == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

// The common options for an empty command.
std::span<const OptionSpec> optionsOf(const QString& command)
{
    if (command.isEmpty())
        return commonOptions;
    if (command == QLatin1String("bushland"))
        return bushlandOptions;
    if (command == QLatin1String("plantation"))
        return plantationOptions;
    if (command == QLatin1String("area"))
        return areaOptions;
    if (command == QLatin1String("sample-size"))
        return sampleSizeOptions;
    if (command == QLatin1String("run"))
        return runOptions;
    // species and clones have no options of their own and end up here, so they accept the common
    // ones only.
    return {};
}

// A new subcommand goes here, in optionsOf if it has options, and in the message at the end of
// parseArguments, which spells out the list by hand.
const char* const commands[] = {"bushland", "plantation", "area", "sample-size", "run", "species", "clones"};

bool isCommand(const QString& word)
{
    return std::any_of(std::begin(commands), std::end(commands),
                       [&](const char* command) { return word == QLatin1String(command); });
}

// The common table is searched first, so a subcommand row with the same name as a common option
// would not be reached.
const OptionSpec* findOption(const QString& command, const QString& name)
{
    if (const OptionSpec* spec = findIn(commonOptions, name))
        return spec;
    return command.isEmpty() ? nullptr : findIn(optionsOf(command), name);
}

ParseResult failure(const QString& english, const QString& french, const QString& command = QString())
{
    return {std::nullopt, BiomassUtilities::Choose(english, french), command};
}

// An unknown option that names a file: the file goes after "--".
ParseResult unknownOption(const QString& word, const QString& english, const QString& french, const QString& command)
{
    // The hint needs a subcommand to show and a file that exists. For bushland and an existing
    // file "-plots.txt" it suggests "lignovar-cli bushland -- -plots.txt".
    if (command.isEmpty() || !QFileInfo::exists(word))
        return failure(english, french, command);
    return failure(
        english
            + QStringLiteral(" (a file whose name begins with - goes after --: lignovar-cli %1 -- %2)")
                  .arg(command, word),
        french
            + QStringLiteral(" (un fichier dont le nom commence par - se met après -- : lignovar-cli %1 -- %2)")
                  .arg(command, word),
        command);
}

} // namespace

QStringList commandNames()
{
    QStringList names;
    for (const char* command : commands)
        names.append(QString::fromLatin1(command));
    return names;
}

// An unknown subcommand gives an empty list, as species and clones do, so the result does not tell
// whether the subcommand exists.
QStringList optionNames(const QString& command)
{
    QStringList names;
    for (const OptionSpec& spec : optionsOf(command))
        names.append(QString::fromLatin1(spec.name));
    return names;
}

// Works without the option tables, so it gives an answer even for a line that will not parse. The
// last --lang wins, and one at the very end with no word after it is ignored.
std::optional<QString> findLanguage(const QStringList& arguments)
{
    std::optional<QString> found;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        // After "--" the words are operands, even one spelled --lang.
        if (word == QLatin1String("--"))
            break;
        if (word == QLatin1String("--lang") && i + 1 < arguments.size())
            found = arguments.at(++i);
        else if (word.startsWith(QLatin1String("--lang=")))
            found = word.mid(7);
    }
    return found;
}

ParseResult parseArguments(const QStringList& arguments)
{
    Invocation invocation;
    // Options met before the subcommand; checked once it is known.
    QStringList pending;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        // After "--" every word is an operand, whatever it begins with. Option values do not reach
        // this test, because they are consumed together with their option.
        const bool isOption = !optionsEnded && word.startsWith(QLatin1Char('-')) && word != QLatin1String("-");
        if (!isOption) {
            if (invocation.command.isEmpty()) {
                if (!isCommand(word))
                    return failure(QStringLiteral("unknown subcommand '%1'").arg(word),
                                   QStringLiteral("sous-commande inconnue '%1'").arg(word));
                invocation.command = word;
            } else {
                invocation.operands.append(word);
            }
            continue;
        }
        // Only the marker is dropped. When it comes before the subcommand, the next word is still
        // read as the subcommand.
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name;
        std::optional<QString> inlineValue;
        if (word == QLatin1String("-h")) {
            name = QStringLiteral("help");
        } else if (word.startsWith(QLatin1String("--"))) {
            name = word.mid(2);
            // The cut is at the first "=", so a value may contain others: --pdf=a=b.pdf gives
            // "a=b.pdf". An empty value, as in --pdf=, still counts as given and the next word is
            // left alone.
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            if (equals >= 0) {
                inlineValue = name.mid(equals + 1);
                name.truncate(equals);
            }
        } else {
            return unknownOption(word, QStringLiteral("unknown option '%1'").arg(word),
                                 QStringLiteral("option inconnue '%1'").arg(word), invocation.command);
        }
        const OptionSpec* spec = findOption(invocation.command, name);
        // Until the subcommand is known, such an option is assumed to take a value: in
        // "--land-area 400 bushland", 400 is stored and bushland becomes the subcommand.
        if (!spec && invocation.command.isEmpty()) {
            // Not a common option: it may belong to the subcommand that follows.
            pending.append(name);
        } else if (!spec) {
            return unknownOption(word, QStringLiteral("unknown option '--%1' for %2").arg(name, invocation.command),
                                 QStringLiteral("option inconnue '--%1' pour %2").arg(name, invocation.command),
                                 invocation.command);
        }
        // Indexing creates the entry, so a flag is recorded with an empty list and has() finds it.
        // In "--plan 5 run --plan 10" the second use finds the 5 stored earlier and is refused.
        QStringList& values = invocation.options[name];
        if (spec && !spec->repeatable && !values.isEmpty())
            return failure(QStringLiteral("option '--%1' given more than once").arg(name),
                           QStringLiteral("option '--%1' donnée plus d'une fois").arg(name), invocation.command);
        if (spec && !spec->takesValue) {
            if (inlineValue)
                return failure(QStringLiteral("option '--%1' takes no value").arg(name),
                               QStringLiteral("l'option '--%1' ne prend pas de valeur").arg(name), invocation.command);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return failure(QStringLiteral("option '--%1' needs a value").arg(name),
                               QStringLiteral("l'option '--%1' demande une valeur").arg(name), invocation.command);
            // The next word is taken whatever it begins with: "--mean -5" stores "-5".
            inlineValue = arguments.at(++i);
        }
        values.append(*inlineValue);
    }
    // This check comes before help and version are looked at, so an unknown option is refused even
    // beside --help.
    for (const QString& name : pending) {
        const OptionSpec* spec = findOption(invocation.command, name);
        if (!spec) {
            if (invocation.command.isEmpty())
                return failure(QStringLiteral("unknown option '--%1'").arg(name),
                               QStringLiteral("option inconnue '--%1'").arg(name));
            return failure(QStringLiteral("unknown option '--%1' for %2").arg(name, invocation.command),
                           QStringLiteral("option inconnue '--%1' pour %2").arg(name, invocation.command),
                           invocation.command);
        }
        // Repeats before the subcommand were stored without a check, so "--plan 5 --plan 10 run"
        // shows up here as two values. Two --stratum pass.
        if (!spec->repeatable && invocation.options.at(name).size() > 1)
            return failure(QStringLiteral("option '--%1' given more than once").arg(name),
                           QStringLiteral("option '--%1' donnée plus d'une fois").arg(name), invocation.command);
    }
    invocation.help = invocation.has(QStringLiteral("help"));
    invocation.version = invocation.has(QStringLiteral("version"));
    if (invocation.command.isEmpty() && !invocation.help && !invocation.version)
        return failure(
            QStringLiteral("a subcommand is needed: bushland, plantation, area, sample-size, run, species or clones"),
            QStringLiteral("une sous-commande est nécessaire : bushland, plantation, area, sample-size, run, species "
                           "ou clones"));
    // On success the subcommand is found inside the invocation; the outer command field is filled
    // for failures only.
    return {std::move(invocation), QString(), QString()};
}

} // namespace lignovar::cli
