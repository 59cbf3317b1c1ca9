/*
 * Warns before a computation when numbers in a data text seem to use a decimal comma.
 * _Asking_ToComputeWithDecimalCommas calls Finding_DecimalCommaLines, which walks the UTF-8 bytes
 * line by line, keeps the first suspect line with its number and counts the others. The result
 * then becomes one yes-or-no question in the current language. A line is suspect only if blanks or
 * tabs also separate its fields, since in a purely comma-separated line the comma is taken as a
 * plain separator. Nothing is changed in the text.
 */
#include "reference/DecimalComma.h"

#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

namespace lignovar {
namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
// Compares ASCII bytes, which works on UTF-8 since the bytes of multi-byte characters are all 0x80
// or above.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Position of the first comma between two digits when a blank or tab also
// separates two fields of the line (not only leads or ends it); -1 otherwise.
qsizetype decimalCommaIn(std::string_view line)
{
    qsizetype comma = -1;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        if (line[i] == ',' && isDigit(line[i - 1]) && isDigit(line[i + 1])) {
            comma = static_cast<qsizetype>(i);
            break;
        }
    }
    if (comma < 0)
        return -1;
    // Outer blanks are cut off first: "12,4,30" and " 12,4 " give -1, while "12,4 30" keeps its
    // comma because of the blank at index 4.
    size_t start = 0;
    size_t end = line.size();
    while (start < end && isBlankOrTab(line[start]))
        ++start;
    while (end > start && isBlankOrTab(line[end - 1]))
        --end;
    for (size_t i = start; i < end; ++i)
        if (isBlankOrTab(line[i]))
            return comma;
    return -1;
}

// The number around the comma at position at (between two digits): the
// digits on either side and every further comma that stands between two
// digits, "12,4,5" of "x12,4,5,,": what the comma cuts, nothing else.
QString numberAround(std::string_view line, qsizetype at)
{
    // start and end move outwards from the comma. In "x12,4,5,," with at 3, start goes back to 1,
    // and end runs to 7 and stops there because no digit follows the next comma.
    size_t start = static_cast<size_t>(at);
    size_t end = start + 1;
    for (;;) {
        while (start > 0 && isDigit(line[start - 1]))
            --start;
        if (start >= 2 && line[start - 1] == ',' && isDigit(line[start - 2]))
            --start;
        else
            break;
    }
    for (;;) {
        while (end < line.size() && isDigit(line[end]))
            ++end;
        if (end + 1 < line.size() && line[end] == ',' && isDigit(line[end + 1]))
            ++end;
        else
            break;
    }
    return textOf(line.substr(start, end - start));
}

// "12 and 4", "12, 4 and 5" (French "12 et 4").
QString piecesOf(const QString& number)
{
    const QStringList pieces = number.split(QLatin1Char(','));
    const QString last = BiomassUtilities::Choose(QStringLiteral(" and "), QStringLiteral(" et ")) + pieces.last();
    return pieces.first(pieces.size() - 1).join(QStringLiteral(", ")) + last;
}

template <LineBreaks Breaks>
std::optional<DecimalCommaLines> findingDecimalCommaLines(std::string_view bytes)
{
    std::optional<DecimalCommaLines> found;
    bool headingChecked = false;
    qsizetype lineNumber = 0;
    Utf8Lines<Breaks> lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        // Empty lines are counted before they are skipped, so the number shown matches the
        // position in the text.
        ++lineNumber;
        if (line.empty())
            continue;
        // Only the first line that is not empty can be a heading; later lines starting with text
        // are examined like data.
        const bool heading = !headingChecked && BiomassUtilities::IsTitle(textOf(line));
        headingChecked = true;
        const qsizetype comma = heading ? -1 : decimalCommaIn(line);
        if (comma >= 0) {
            if (found)
                ++found->moreLines;
            else
                found = DecimalCommaLines{lineNumber, 0, numberAround(line, comma)};
        }
    }
    return found;
}

} // namespace

std::optional<DecimalCommaLines> Finding_DecimalCommaLines(const DataText& text, LineBreaks breaks)
{
    const std::string_view bytes = text.utf8();
    // Most data texts hold no comma at all.
    if (bytes.find(',') == std::string_view::npos)
        return std::nullopt;
    return breaks == LineBreaks::Ascii ? findingDecimalCommaLines<LineBreaks::Ascii>(bytes)
                                       : findingDecimalCommaLines<LineBreaks::AsciiAndUnicode>(bytes);
}

bool _Asking_ToComputeWithDecimalCommas(const DataText& text, LineBreaks breaks)
{
    const std::optional<DecimalCommaLines> found = Finding_DecimalCommaLines(text, breaks);
    // True means go on: without a suspect line no question is put.
    if (!found)
        return true;
    const QString line = QString::number(found->firstLine);
    const QString pieces = piecesOf(found->number);
    const qsizetype more = found->moreLines;
    const QString english = QStringLiteral("Line ") + line
                            + (more > 0 ? QStringLiteral(" (and %1 more)").arg(more) : QString())
                            + QStringLiteral(" holds a comma between two digits: \"") + found->number
                            + QStringLiteral("\". The comma separates fields, so it is read as ") + pieces
                            + QStringLiteral(". Compute anyway?");
    // French needs its own singular, "(et 1 autre)", where English uses the same words for any
    // count.
    const QString french = QStringLiteral("La ligne ") + line
                           + (more > 1    ? QStringLiteral(" (et %1 autres)").arg(more)
                              : more == 1 ? QStringLiteral(" (et 1 autre)")
                                          : QString())
                           + QStringLiteral(" contient une virgule entre deux chiffres : « ") + found->number
                           + QStringLiteral(" ». La virgule sépare les champs : elle est lue comme ") + pieces
                           + QStringLiteral(". Calculer quand même ?");
    return askYesNo(BiomassUtilities::Choose(english, french),
                    BiomassUtilities::Choose(QStringLiteral("Decimal comma"), QStringLiteral("Virgule décimale")),
                    DefaultButton::Button2);
}

} // namespace lignovar
