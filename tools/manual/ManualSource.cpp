/*
 * Turns a help text into a Page in one forward pass and answers which commands and long options
 * that Page holds. parsePage takes the first line, then the description up to the first empty
 * line, then the blocks; it hands each line at the block indent to addBlockLine, which files it as
 * an example, an item or prose. A line that fits nowhere throws ManualSourceError, so a caller
 * gets a complete Page or none.
 */
#include "tools/manual/ManualSource.h"

#include <algorithm>

namespace lignovar::manual {
namespace {

constexpr qsizetype blockIndent = 4;

// Only spaces count: a line that starts with a tab has indent 0.
qsizetype indentOf(const QString& line)
{
    qsizetype blanks = 0;
    while (blanks < line.size() && line.at(blanks) == QLatin1Char(' '))
        ++blanks;
    return blanks;
}

[[noreturn]] void refuse(qsizetype lineIndex, const QString& why)
{
    throw ManualSourceError(QStringLiteral("line %1: %2").arg(lineIndex + 1).arg(why).toStdString());
}

void appendWords(QString& text, const QString& words)
{
    if (!text.isEmpty())
        text.append(QLatin1Char(' '));
    text.append(words);
}

// An indented line of a block, without its indentation.
void addBlockLine(Block& block, const QString& body, qsizetype lineIndex)
{
    // Tested before the gap below, so a command line holding two blanks in a row stays one example
    // instead of being split into an item.
    if (body.startsWith(QLatin1String("$ "))) {
        block.entries.push_back({Entry::Example, QString(), body.mid(2).trimmed()});
        return;
    }
    // The first pair of blanks ends the term: "--land-unit ha|m2  unit" gives the term
    // "--land-unit ha|m2" and the text "unit". Single blanks stay in the term, and trimmed() drops
    // the rest of a wider gap.
    const qsizetype gap = body.indexOf(QLatin1String("  "));
    if (gap > 0) {
        block.entries.push_back({Entry::Item, body.left(gap), body.mid(gap).trimmed()});
        return;
    }
    // Without this refusal, an option followed by a single blank would pass for prose and be
    // absent from options().
    if (body.startsWith(QLatin1Char('-')))
        refuse(lineIndex, QStringLiteral("an option needs two blanks between its term and its text"));
    // Prose lines in a row make one paragraph; an item or example between them starts a new one.
    if (!block.entries.empty() && block.entries.back().kind == Entry::Prose)
        appendWords(block.entries.back().text, body);
    else
        block.entries.push_back({Entry::Prose, QString(), body});
}

} // namespace

QString longOptionName(const QString& term)
{
    if (!term.startsWith(QLatin1String("--")))
        return QString();
    const qsizetype end = term.indexOf(QLatin1Char(' '));
    // In "--land-area A" the blank is at 11, so 9 characters are taken from position 2:
    // "land-area". With no blank, -1 takes the rest.
    return term.mid(2, end < 0 ? -1 : end - 2);
}

QStringList Page::commands() const
{
    QStringList found;
    for (const Block& block : blocks)
        if (!block.command.isEmpty() && !found.contains(block.command))
            found.append(block.command);
    return found;
}

QStringList Page::options(const QString& command) const
{
    QStringList found;
    for (const Block& block : blocks) {
        // An empty command selects on the synopsis, because a synopsis that names no command also
        // has an empty block.command and would otherwise be taken for a heading's block.
        const bool wanted = command.isEmpty() ? block.synopsis.isEmpty() : block.command == command;
        if (!wanted)
            continue;
        for (const Entry& entry : block.entries) {
            const QString name = entry.kind == Entry::Item ? longOptionName(entry.term) : QString();
            if (!name.isEmpty() && !found.contains(name))
                found.append(name);
        }
    }
    return found;
}

Page parsePage(const QString& source)
{
    QStringList lines = source.split(QLatin1Char('\n'));
    // A final newline leaves one empty string after the split. An empty source also splits into
    // one empty string, so it ends in the refusal below.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        refuse(0, QStringLiteral("the page is empty"));

    Page page;
    const QString& first = lines.constFirst();
    const qsizetype colon = first.indexOf(QLatin1Char(':'));
    // A colon at 0 or absent (-1) leaves no program name. Trimming first allows a blank before the
    // colon while still refusing a name of two words.
    if (colon <= 0 || first.left(colon).trimmed().contains(QLatin1Char(' ')) || colon + 1 >= first.size())
        refuse(0, QStringLiteral("the first line must be '<program>: <summary>'"));
    page.program = first.left(colon).trimmed();
    page.summary = first.mid(colon + 1).trimmed();
    if (page.summary.endsWith(QLatin1Char('.')))
        page.summary.chop(1);

    qsizetype index = 1;
    // Only a truly empty line ends the description; one made of blanks has an indent and is
    // refused.
    for (; index < lines.size() && !lines.at(index).isEmpty(); ++index) {
        if (indentOf(lines.at(index)) != 0)
            refuse(index, QStringLiteral("the description of the program is not indented"));
        appendWords(page.description, lines.at(index));
    }

    // Null means that the next line with text must open a block. push_back may move the blocks,
    // but it runs only while this is null, and the pointer is taken again right after.
    Block* block = nullptr;
    for (; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        if (line.trimmed().isEmpty()) {
            block = nullptr;
            continue;
        }
        if (line.endsWith(QLatin1Char(' ')))
            refuse(index, QStringLiteral("trailing blanks"));
        const qsizetype indent = indentOf(line);
        if (!block) {
            if (indent != 0)
                refuse(index, QStringLiteral("a block opens at column 0 with a synopsis or a heading"));
            Block opened;
            // The blank is part of the match, so a longer name that merely begins with the
            // program's name does not count as a synopsis.
            if (line == page.program || line.startsWith(page.program + QLatin1Char(' '))) {
                opened.synopsis = line;
                const QString word = line.mid(page.program.size()).trimmed().section(QLatin1Char(' '), 0, 0);
                // "lignovar-cli bushland ..." names the command "bushland"; a first word such as
                // "[options]" or "--help" fails the test and leaves the command empty.
                const bool isCommand = !word.isEmpty() && word.at(0).isLower()
                                       && std::all_of(word.begin(), word.end(),
                                                      [](QChar c) { return c.isLower() || c == QLatin1Char('-'); });
                if (isCommand)
                    opened.command = word;
            } else if (line.endsWith(QLatin1Char(':'))) {
                // Trimming after the colon is cut also drops the blank that French puts before it.
                opened.heading = line.chopped(1).trimmed();
            } else {
                refuse(index,
                       QStringLiteral("a block opens with '%1 ...' or a heading ending in ':'").arg(page.program));
            }
            page.blocks.push_back(std::move(opened));
            block = &page.blocks.back();
            continue;
        }
        if (indent == blockIndent) {
            addBlockLine(*block, line.mid(blockIndent), index);
        } else if (indent > blockIndent) {
            if (block->entries.empty() || block->entries.back().kind != Entry::Item)
                refuse(index, QStringLiteral("a line indented further must go on with an item"));
            appendWords(block->entries.back().text, line.trimmed());
        } else {
            // Indents 0 to 3 end here, so a synopsis or heading that follows a block without a
            // blank line is refused, not opened as a new block.
            refuse(index, QStringLiteral("the lines of a block are indented by %1 columns").arg(blockIndent));
        }
    }
    return page;
}

} // namespace lignovar::manual
