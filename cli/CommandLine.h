#pragma once
// The command line of lignovar-cli: a subcommand, its operands and its
// options ("--name value" or "--name=value"; "-" is an operand, standard
// input). Parsing only sorts the words; each subcommand checks the values.

#include "platform/OrderedMap.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lignovar::cli {

struct Invocation {
    QString command; // "bushland", "plantation", "area", "sample-size", "run"; empty with --help / --version alone
    QStringList operands;
    // Option name without its dashes -> every value given, in order (an
    // empty list for a flag).
    OrderedMap<QString, QStringList> options;
    bool help = false;
    bool version = false;

    bool has(const QString& name) const { return options.find(name) != options.end(); }
    // The value of an option given once (the caller checked has()).
    QString value(const QString& name) const { return options.at(name).constLast(); }
    QStringList values(const QString& name) const { return has(name) ? options.at(name) : QStringList(); }
};

struct ParseResult {
    std::optional<Invocation> invocation;
    QString error;   // in the current language, when invocation is absent
    QString command; // the subcommand met before the error, if any
};

// arguments: the words after the program name. Checks that the subcommand
// is known, every option belongs to it, values are present and only
// repeatable options are repeated.
ParseResult parseArguments(const QStringList& arguments);

// The subcommands, and the long options ("land-area", without the dashes)
// a subcommand takes besides the common ones (those for an empty command).
QStringList commandNames();
QStringList optionNames(const QString& command);

// The value of --lang among the words, if any ("--lang fr" or "--lang=fr"),
// looked up before parsing so that every message speaks that language.
std::optional<QString> findLanguage(const QStringList& arguments);

} // namespace lignovar::cli
