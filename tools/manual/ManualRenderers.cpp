/*
 * Turns one Page of help text into a roff manual page, Markdown, reStructuredText or a bash
 * completion script, each returned as a string. The three document renderers walk the blocks in
 * order, write a heading or synopsis for each, and pass its entries to the helper of their format,
 * which does the escaping. A block with a heading is a section of its own; one without belongs to
 * its command, and neighbouring blocks of the same command share one heading. The completion
 * instead gathers commands, options and option values into the branches of shell case statements.
 */
#include "tools/manual/ManualRenderers.h"

#include <algorithm>
#include <utility>

namespace lignovar::manual {
namespace {

// ---- manual page ----------------------------------------------------------

// Text for a roff line: backslashes and hyphens escaped (a plain '-' may be
// typeset as a hyphen that cannot be typed back into a shell).
QString roff(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped.append(QLatin1String("\\e"));
        else if (c == QLatin1Char('-'))
            escaped.append(QLatin1String("\\-"));
        else
            escaped.append(c);
    }
    return escaped;
}

// A text line that roff must not take for a request.
QString roffLine(const QString& text)
{
    // A line starting with a point or an apostrophe is a request to roff; the zero-width \& in
    // front makes it text again. Just the first character is tested, so the text must be a single
    // line.
    const QString escaped = roff(text);
    if (escaped.startsWith(QLatin1Char('.')) || escaped.startsWith(QLatin1Char('\'')))
        return QLatin1String("\\&") + escaped;
    return escaped;
}

// Translates the fixed section names for French; a heading missing from the table, or any other
// language, gives the English name back.
QString standardHeading(const QString& english, const QString& language)
{
    static const std::pair<const char*, const char*> french[] = {
        {"NAME", "NOM"},           {"SYNOPSIS", "SYNOPSIS"}, {"DESCRIPTION", "DESCRIPTION"},
        {"COMMANDS", "COMMANDES"}, {"OPTIONS", "OPTIONS"},   {"SEE ALSO", "VOIR AUSSI"},
    };
    if (language == QLatin1String("fr"))
        for (const auto& [name, translation] : french)
            if (english == QLatin1String(name))
                return QString::fromUtf8(translation);
    return english;
}

// The program in bold, the rest of a synopsis line in roman.
QString roffSynopsis(const Page& page, const QString& synopsis)
{
    QString out = QLatin1String(".B ") + roff(page.program) + QLatin1Char('\n');
    // The program name is cut off by its length, without a comparison, so each synopsis must begin
    // with it: "tool convert FILE" for the program "tool" leaves "convert FILE".
    const QString rest = synopsis.mid(page.program.size()).trimmed();
    // An empty line would show as vertical space in the page, so nothing is written when the
    // program stands alone.
    if (!rest.isEmpty())
        out += roffLine(rest) + QLatin1Char('\n');
    return out;
}

QString roffEntries(const Block& block)
{
    QString out;
    for (const Entry& entry : block.entries) {
        switch (entry.kind) {
        case Entry::Prose: out += QLatin1String(".PP\n") + roffLine(entry.text) + QLatin1Char('\n'); break;
        case Entry::Item: {
            // The term is split at its first blank: "--unit ha|m2" gives "--unit" in bold and "
            // ha|m2" in roman. The argument keeps its leading blank, which separates the two in
            // print. The .TP request takes this line as the tag and the next one as the indented
            // text.
            const qsizetype space = entry.term.indexOf(QLatin1Char(' '));
            const QString name = space < 0 ? entry.term : entry.term.left(space);
            const QString argument = space < 0 ? QString() : entry.term.mid(space);
            out += QLatin1String(".TP\n\\fB") + roff(name) + QLatin1String("\\fR") + roff(argument) + QLatin1Char('\n')
                   + roffLine(entry.text) + QLatin1Char('\n');
            break;
        }
        case Entry::Example:
            // Filling is switched off so that the command keeps its line, and the indent is 4.
            // Both .fi and .RE are needed, or the rest of the page would stay unfilled and
            // indented.
            out += QLatin1String(".PP\n.RS 4\n.nf\n") + roffLine(entry.text) + QLatin1String("\n.fi\n.RE\n");
            break;
        }
    }
    return out;
}

// ---- Markdown -------------------------------------------------------------

QString tableCell(const QString& text)
{
    // A bar ends a table cell even inside backquotes, so "ha|m2" has to be written as "ha\|m2".
    QString cell = text;
    return cell.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

QString markdownHeading(int level, const QString& title)
{
    return QString(level, QLatin1Char('#')) + QLatin1Char(' ') + title + QLatin1String("\n\n");
}

QString markdownEntries(const Block& block)
{
    // A single example turns the whole block into one shell listing, where prose and items become
    // captions; a block without examples becomes paragraphs and tables.
    const bool hasExamples = std::any_of(block.entries.begin(), block.entries.end(),
                                         [](const Entry& entry) { return entry.kind == Entry::Example; });
    QString out;
    if (hasExamples) {
        // Commands with their captions as shell comments, ready to paste.
        out += QLatin1String("```sh\n");
        for (const Entry& entry : block.entries) {
            if (entry.kind == Entry::Example) {
                out += entry.text + QLatin1Char('\n');
            } else {
                QString caption =
                    entry.kind == Entry::Item ? entry.term + QLatin1String("  ") + entry.text : entry.text;
                // A caption that introduces its command with a colon loses it: "Convert a file:"
                // becomes "# Convert a file".
                if (caption.endsWith(QLatin1Char(':')))
                    caption = caption.chopped(1).trimmed();
                out += QLatin1String("# ") + caption + QLatin1Char('\n');
            }
        }
        return out + QLatin1String("```\n\n");
    }
    for (std::size_t index = 0; index < block.entries.size(); ++index) {
        const Entry& entry = block.entries[index];
        if (entry.kind == Entry::Prose) {
            out += entry.text + QLatin1String("\n\n");
            continue;
        }
        // A run of items makes one table.
        const bool options = entry.term.startsWith(QLatin1Char('-'));
        // The first item of the run decides the heading for all of it: a term starting with a
        // hyphen makes a table of options, anything else one of values.
        out += options ? QLatin1String("| option | meaning |\n| --- | --- |\n")
                       : QLatin1String("| value | meaning |\n| --- | --- |\n");
        // Moves the outer loop's own index through the run, up to the first entry that is not an
        // item or to the end of the block.
        for (; index < block.entries.size() && block.entries[index].kind == Entry::Item; ++index)
            out += QLatin1String("| `") + tableCell(block.entries[index].term) + QLatin1String("` | ")
                   + tableCell(block.entries[index].text) + QLatin1String(" |\n");
        out += QLatin1Char('\n');
        // Steps back because the outer loop adds one: for items at 1 and 2 the run ends at 3, this
        // returns to 2, and the loop goes on at 3. A new kind of entry would need its own branch
        // above; here it would take no step and be met again forever.
        --index;
    }
    return out;
}

// ---- reStructuredText ------------------------------------------------------

// Running text with the characters that mark up reStructuredText escaped.
QString restText(const QString& text)
{
    // The escapes are put in wherever the character stands, without looking at its neighbours:
    // "plot_" would otherwise be read as a reference and a lone asterisk as the start of emphasis.
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('*') || c == QLatin1Char('`') || c == QLatin1Char('|')
            || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QString restHeading(const QString& title)
{
    // The underline must be no shorter than the title, hence one hyphen per character. The title
    // goes in as it is, without restText.
    return title + QLatin1Char('\n') + QString(title.size(), QLatin1Char('-')) + QLatin1String("\n\n");
}

QString restLiteralBlock(const QString& language, const QStringList& lines)
{
    // The indent of three blanks makes the lines the body of the directive, and the empty line at
    // the end closes it. Literal text is not escaped, since backslashes would show.
    QString out = QLatin1String(".. code-block:: ") + language + QLatin1String("\n\n");
    for (const QString& line : lines)
        out += QLatin1String("   ") + line + QLatin1Char('\n');
    return out + QLatin1Char('\n');
}

QString restEntries(const Block& block, const QString& language)
{
    const bool french = language == QLatin1String("fr");
    const bool hasExamples = std::any_of(block.entries.begin(), block.entries.end(),
                                         [](const Entry& entry) { return entry.kind == Entry::Example; });
    // Each command gets a block of its own here, so captions stay running text between the blocks:
    // they are escaped and keep their final colon.
    if (hasExamples) {
        // The commands as a console shows them, each after its caption.
        QString out;
        for (const Entry& entry : block.entries) {
            if (entry.kind == Entry::Example)
                out += restLiteralBlock(QStringLiteral("console"), {QLatin1String("$ ") + entry.text});
            else
                out += restText(entry.kind == Entry::Item ? entry.term + QLatin1String("  ") + entry.text : entry.text)
                       + QLatin1String("\n\n");
        }
        return out;
    }
    QString out;
    for (std::size_t index = 0; index < block.entries.size(); ++index) {
        const Entry& entry = block.entries[index];
        if (entry.kind == Entry::Prose) {
            out += restText(entry.text) + QLatin1String("\n\n");
            continue;
        }
        // A run of items makes one table.
        const bool options = entry.term.startsWith(QLatin1Char('-'));
        // "option" serves both languages; only the heading for values is translated.
        const QString term = options  ? QStringLiteral("option")
                             : french ? QStringLiteral("valeur")
                                      : QStringLiteral("value");
        const QString meaning = french ? QStringLiteral("signification") : QStringLiteral("meaning");
        out += QLatin1String(".. list-table::\n   :header-rows: 1\n   :widths: 35 65\n\n   * - ") + term
               + QLatin1String("\n     - ") + meaning + QLatin1Char('\n');
        // The term stands in a literal, where an added backslash would be visible, so only the
        // meaning passes through restText.
        for (; index < block.entries.size() && block.entries[index].kind == Entry::Item; ++index)
            out += QLatin1String("   * - ``") + block.entries[index].term + QLatin1String("``\n     - ")
                   + restText(block.entries[index].text) + QLatin1Char('\n');
        out += QLatin1Char('\n');
        // Back onto the last item of the run, as in markdownEntries, for the outer loop to step
        // past it.
        --index;
    }
    return out;
}

// ---- bash completion ------------------------------------------------------

QString shellWords(const QStringList& words)
{
    // The result is one single-quoted shell string, so no word may contain a single quote, and a
    // word with a blank would be split in two by compgen.
    return QLatin1Char('\'') + words.join(QLatin1Char(' ')) + QLatin1Char('\'');
}

// The choices of an option's argument written as alternatives: "ha|m2", or
// quoted words that hold blanks ("No GPS"|"WGS 84"); none otherwise.
QStringList choicesOf(const QString& argument)
{
    // An argument without a bar, such as a number, is no list of choices.
    if (!argument.contains(QLatin1Char('|')))
        return {};
    QStringList choices;
    for (const QString& alternative : argument.split(QLatin1Char('|'))) {
        // The size test keeps a bare pair of quotes from counting as a quoted word; its quotes
        // then fail the check below.
        const bool quoted = alternative.size() > 2 && alternative.startsWith(QLatin1Char('"'))
                            && alternative.endsWith(QLatin1Char('"'));
        const QString word = quoted ? alternative.mid(1, alternative.size() - 2) : alternative;
        // One unusable alternative drops the whole list, so a description in free words is not
        // offered in part: "a b|c" gives no choices, because the blank is unquoted.
        if (word.isEmpty() || word.contains(QLatin1Char('"')) || word.contains(QLatin1Char('\''))
            || (!quoted && word.contains(QLatin1Char(' '))))
            return {};
        choices.append(word);
    }
    return choices;
}

// What the completion offers after an option: nothing for a flag, its
// choices ("ha|m2"; words with blanks offered escaped, "No\ GPS"), file
// names (FILE), or nothing to offer (a number, a text).
QString valueCompletion(const QString& term)
{
    const qsizetype space = term.indexOf(QLatin1Char(' '));
    // The empty result marks a flag, for which addValueCases writes no branch, so completion goes
    // on to the options.
    if (space < 0)
        return QString();
    const QString argument = term.mid(space + 1).trimmed();
    if (argument == QLatin1String("FILE"))
        return QStringLiteral("_filedir");
    const QStringList choices = choicesOf(argument);
    // The colon is the shell's command that does nothing. It still makes a branch, which returns
    // without an offer, so that options or file names are not proposed where a number or text is
    // due.
    if (choices.isEmpty())
        return QStringLiteral(":");
    // compgen -W splits its list at blanks, so this short form serves only when no choice holds
    // one: "ha|m2" gives compgen -W 'ha m2'.
    if (!std::any_of(choices.begin(), choices.end(),
                     [](const QString& word) { return word.contains(QLatin1Char(' ')); }))
        return QStringLiteral("COMPREPLY=($(compgen -W %1 -- \"$cur\"))").arg(shellWords(choices));
    QString quotedWords;
    for (const QString& word : choices)
        quotedWords += QLatin1String(" '") + word + QLatin1Char('\'');
    // Choices with blanks are compared one by one as quoted words, 'No GPS' 'WGS 84', and printf
    // '%q' escapes the match so that it lands on the command line as one word. Only %1 is a place
    // marker for arg; '%q' passes through untouched.
    return QStringLiteral("local choice\n            COMPREPLY=()\n            for choice in%1; do\n"
                          "                [[ $choice == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$choice\")\")\n"
                          "            done")
        .arg(quotedWords);
}

// command:option patterns gathered by what they complete, in order of appearance.
void addValueCases(std::vector<std::pair<QString, QStringList>>& cases, const QString& commandPattern,
                   const Block& block)
{
    for (const Entry& entry : block.entries) {
        // Items without a long option name, such as plain values, have nothing to match in the
        // previous word.
        if (entry.kind != Entry::Item || longOptionName(entry.term).isEmpty())
            continue;
        const QString action = valueCompletion(entry.term);
        if (action.isEmpty())
            continue;
        const QString pattern = commandPattern + QLatin1String(":--") + longOptionName(entry.term);
        // A linear search in a vector keeps the order of appearance, which counts: bash runs the
        // first branch that matches, so a "*:--unit" met early wins over a later "convert:--unit"
        // with another action.
        auto found = std::find_if(cases.begin(), cases.end(), [&](const auto& c) { return c.first == action; });
        if (found == cases.end())
            cases.emplace_back(action, QStringList{pattern});
        else if (!found->second.contains(pattern))
            found->second.append(pattern);
    }
}

QStringList dashed(const QStringList& names)
{
    QStringList options;
    for (const QString& name : names)
        options.append(QLatin1String("--") + name);
    return options;
}

} // namespace

QString renderManPage(const Page& page, const ManPageHeader& header)
{
    const QString& language = header.language;
    const QString manual =
        language == QLatin1String("fr") ? QStringLiteral("Commandes utilisateur") : QStringLiteral("User Commands");
    QString out =
        QStringLiteral(".\\\" -*- coding: UTF-8 -*-\n"
                       ".\\\" Drawn from the program's help text at build time: edit that text, not this page.\n");
    // The date stands unquoted, so a blank in it would shift the arguments after it. All four
    // values go into one arg call, so that a percent sign in one of them is not taken as a marker
    // for the next.
    out += QStringLiteral(".TH %1 1 %2 \"%3\" \"%4\"\n")
               .arg(roff(page.program.toUpper()), roff(header.date), roff(header.source), manual);
    // Option names must not be hyphenated nor spread over a justified line.
    out += QLatin1String(".nh\n.ad l\n");
    out += QLatin1String(".SH ") + standardHeading(QStringLiteral("NAME"), language) + QLatin1Char('\n')
           + roff(page.program) + QLatin1String(" \\- ") + roffLine(page.summary) + QLatin1Char('\n');

    out += QLatin1String(".SH ") + standardHeading(QStringLiteral("SYNOPSIS"), language) + QLatin1Char('\n');
    // Without the .br between them, roff would fill the synopses of several blocks into one
    // paragraph.
    bool firstSynopsis = true;
    for (const Block& block : page.blocks) {
        if (block.synopsis.isEmpty())
            continue;
        if (!firstSynopsis)
            out += QLatin1String(".br\n");
        out += roffSynopsis(page, block.synopsis);
        firstSynopsis = false;
    }

    out += QLatin1String(".SH ") + standardHeading(QStringLiteral("DESCRIPTION"), language) + QLatin1Char('\n');
    // The summary stands in for a missing description and gets a full stop here, so it should come
    // without one.
    out +=
        roffLine(page.description.isEmpty() ? page.summary + QLatin1Char('.') : page.description) + QLatin1Char('\n');

    bool commandsOpened = false;
    QString lastCommand;
    for (const Block& block : page.blocks) {
        // The heading is looked at first, then the command: a block with neither is the list of
        // options, and its synopsis has already been shown above.
        if (!block.heading.isEmpty()) {
            out += QLatin1String(".SH ") + roff(block.heading.toUpper()) + QLatin1Char('\n');
        } else if (block.command.isEmpty()) {
            out += QLatin1String(".SH ") + standardHeading(QStringLiteral("OPTIONS"), language) + QLatin1Char('\n');
        } else {
            if (!commandsOpened)
                out +=
                    QLatin1String(".SH ") + standardHeading(QStringLiteral("COMMANDS"), language) + QLatin1Char('\n');
            commandsOpened = true;
            // Blocks of one command in a row share a subsection, but each still prints its own
            // synopsis.
            if (block.command != lastCommand)
                out += QLatin1String(".SS ") + roff(block.command) + QLatin1Char('\n');
            lastCommand = block.command;
            out += QLatin1String(".PP\n") + roffSynopsis(page, block.synopsis);
        }
        out += roffEntries(block);
    }

    if (!header.seeAlso.isEmpty()) {
        out += QLatin1String(".SH ") + standardHeading(QStringLiteral("SEE ALSO"), language) + QLatin1Char('\n');
        // .BR sets its arguments in bold and roman by turns, giving a bold name and a roman
        // section number; each reference but the last ends in a comma.
        for (qsizetype index = 0; index < header.seeAlso.size(); ++index)
            out += QLatin1String(".BR ") + roff(header.seeAlso.at(index))
                   + (index + 1 < header.seeAlso.size() ? QLatin1String(" (1),\n") : QLatin1String(" (1)\n"));
    }
    return out;
}

QString renderMarkdown(const Page& page, int headingLevel)
{
    QString out = QLatin1Char('`') + page.program + QLatin1String("`: ") + page.summary + QLatin1Char('.');
    if (!page.description.isEmpty())
        out += QLatin1Char(' ') + page.description;
    out += QLatin1String("\n\n");
    QString lastCommand;
    for (const Block& block : page.blocks) {
        if (!block.heading.isEmpty()) {
            out += markdownHeading(headingLevel, block.heading);
        } else {
            // A headed block does not change lastCommand, so a command resumed after one gets no
            // second heading.
            if (!block.command.isEmpty() && block.command != lastCommand)
                out += markdownHeading(headingLevel, QLatin1Char('`') + block.command + QLatin1Char('`'));
            lastCommand = block.command;
            out += QLatin1String("`") + block.synopsis + QLatin1String("`\n\n");
        }
        out += markdownEntries(block);
    }
    return out;
}

QString renderRestructuredText(const Page& page, const QString& language)
{
    QString out =
        QLatin1String("``") + page.program + QLatin1String("``: ") + restText(page.summary) + QLatin1Char('.');
    if (!page.description.isEmpty())
        out += QLatin1Char(' ') + restText(page.description);
    out += QLatin1String("\n\n");
    QString lastCommand;
    for (const Block& block : page.blocks) {
        if (!block.heading.isEmpty()) {
            out += restHeading(block.heading);
        } else {
            if (!block.command.isEmpty() && block.command != lastCommand)
                out += restHeading(block.command);
            lastCommand = block.command;
            // The synopsis is set as plain text, not as a console line, since it is a pattern and
            // not a command to run. A block without a heading is expected to have one.
            out += restLiteralBlock(QStringLiteral("text"), {block.synopsis});
        }
        out += restEntries(block, language);
    }
    return out;
}

QString renderBashCompletion(const Page& page)
{
    // The hyphens of the program name become underscores in the function name: "guide-tables"
    // gives _guide_tables. The copy is needed because replace changes the string in place.
    const QString function = QLatin1Char('_') + QString(page.program).replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList commands = page.commands();
    const QStringList common = dashed(page.options(QString()));

    std::vector<std::pair<QString, QStringList>> valueCases;
    // Options of a block without a synopsis are matched after any command, or none. A block with a
    // synopsis but no command gives patterns like ":--unit", which match only while no command has
    // been typed.
    for (const Block& block : page.blocks)
        addValueCases(valueCases, block.synopsis.isEmpty() ? QStringLiteral("*") : block.command, block);

    QString out = QStringLiteral("# bash completion of %1: commands, options and option values, drawn from its\n"
                                 "# help text at build time.\n\n")
                      .arg(page.program);
    // With -s, _init_completion also splits "--unit=ha" into prev and cur and sets split to true,
    // so both spellings of an option reach the same branch.
    out +=
        function + QLatin1String("()\n{\n    local cur prev words cword split\n    _init_completion -s || return\n\n");
    // The slice leaves out the program name and the word being completed: at cword 3 it looks at
    // words 1 and 2. The first word that is a command wins.
    out += QLatin1String(
        "    local command='' word\n    for word in \"${words[@]:1:cword-1}\"; do\n        case $word in\n");
    // The commands form one case pattern, so the page must have at least one: an empty pattern is
    // a syntax error in bash.
    out +=
        QLatin1String("            ") + commands.join(QLatin1String(" | "))
        + QLatin1String(
            ")\n                command=$word\n                break\n                ;;\n        esac\n    done\n\n");

    out += QLatin1String("    case $command:$prev in\n");
    // Every branch returns, so the values of an option are not mixed with the offers further down.
    for (const auto& [action, patterns] : valueCases)
        out += QLatin1String("        ") + patterns.join(QLatin1String(" | ")) + QLatin1String(")\n            ")
               + action + QLatin1String("\n            return\n            ;;\n");
    // Reached with split set when "--name=" matched no branch above; there is no value to offer
    // then, and option names would be wrong after the equals sign.
    out += QLatin1String("    esac\n    $split && return\n\n");

    out += QLatin1String("    local options\n    case $command in\n");
    // A command offers its own options followed by the common ones.
    for (const QString& command : commands)
        out += QLatin1String("        ") + command + QLatin1String(") options=")
               + shellWords(dashed(page.options(command)) + common) + QLatin1String(" ;;\n");
    // As long as no command has been typed, the commands and common options are the only offers,
    // and the function ends here.
    out += QLatin1String("        *)\n            COMPREPLY=($(compgen -W ") + shellWords(commands + common)
           + QLatin1String(" -- \"$cur\"))\n            return\n            ;;\n    esac\n");
    // After a command, a word starting with a hyphen completes to options and any other to file
    // names. The && registers the function only if its definition succeeded.
    out += QLatin1String("    if [[ $cur == -* ]]; then\n        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
                         "    else\n        _filedir\n    fi\n} &&\n    complete -F ")
           + function + QLatin1Char(' ') + page.program + QLatin1Char('\n');
    return out;
}

} // namespace lignovar::manual
