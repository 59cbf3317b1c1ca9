#pragma once
// The page source of a program: the text it prints for --help, laid out so
// that its manual page, its README section and its shell completion are
// drawn from it and can never say something else.
//
// Layout (a line that fits none of these rules is refused, with its number):
// - Line 1 is "<program>: <summary>" ("<program> : <summary>" in French);
//   the lines up to the first blank line describe the program.
// - Blank lines separate blocks. A block opens at column 0 with either a
//   synopsis, "<program> [<command>] ...", or a heading ending in ':'
//   ("Common options:", "Exit status:", "Examples:").
// - The lines of a block are indented by 4 columns: an item when a term and
//   its text stand two blanks or more apart ("--land-unit ha|m2  unit of
//   the land area"), a command line when it begins with "$ ", prose
//   otherwise. A line indented further goes on with the item above it.
// - The items of a synopsis block are the options of its command; the
//   option items of a heading's block are common to every command.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace lignovar::manual {

class ManualSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    enum Kind { Prose, Item, Example };
    Kind kind = Prose;
    QString term; // an item's term ("--land-unit ha|m2")
    QString text; // its text, the prose paragraph, or the example's command line
};

struct Block {
    QString heading;  // a heading without its colon; empty for a synopsis block
    QString synopsis; // the synopsis line of a synopsis block
    QString command;  // the command a synopsis names ("bushland"); empty for the program itself
    std::vector<Entry> entries;
};

struct Page {
    QString program;     // "lignovar-cli"
    QString summary;     // line 1 after the program's name, without its final full stop
    QString description; // the other lines before the first blank line, joined
    std::vector<Block> blocks;

    // The commands of the synopses, each once, in order of appearance.
    QStringList commands() const;
    // The long options ("land-area", without the dashes) of the items of a
    // command's synopsis blocks; of the headings' blocks for an empty command.
    QStringList options(const QString& command) const;
};

Page parsePage(const QString& source);

// A long option item's name without dashes ("land-area" of "--land-area A"),
// empty when the term is no long option.
QString longOptionName(const QString& term);

} // namespace lignovar::manual
