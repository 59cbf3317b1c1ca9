#include "reference/DecimalComma.h"

#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

namespace lignovar {
namespace {

bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }
bool isBlankOrTab(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Position of the first comma between two digits when a blank or tab also
// separates two fields of the line (not only leads or ends it); -1 otherwise.
qsizetype decimalCommaIn(QStringView line)
{
    qsizetype comma = -1;
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        if (line[i] == u',' && isDigit(line[i - 1].unicode()) && isDigit(line[i + 1].unicode())) {
            comma = i;
            break;
        }
    }
    if (comma < 0)
        return -1;
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isBlankOrTab(line[start].unicode()))
        ++start;
    while (end > start && isBlankOrTab(line[end - 1].unicode()))
        --end;
    for (qsizetype i = start; i < end; ++i)
        if (isBlankOrTab(line[i].unicode()))
            return comma;
    return -1;
}

// The run of the line around position at, bounded by blanks and tabs.
QString runAround(QStringView line, qsizetype at)
{
    qsizetype start = at;
    qsizetype end = at;
    while (start > 0 && !isBlankOrTab(line[start - 1].unicode()))
        --start;
    while (end < line.size() && !isBlankOrTab(line[end].unicode()))
        ++end;
    return line.sliced(start, end - start).toString();
}

// "12 and 4", "12, 4 and 5" (French "12 et 4").
QString piecesOf(const QString& number)
{
    const QStringList pieces = number.split(QLatin1Char(','));
    const QString last = BiomassUtilities::Choose(QStringLiteral(" and "), QStringLiteral(" et ")) + pieces.last();
    return pieces.first(pieces.size() - 1).join(QStringLiteral(", ")) + last;
}

} // namespace

std::optional<DecimalCommaLines> Finding_DecimalCommaLines(QStringView text)
{
    std::optional<DecimalCommaLines> found;
    bool headingChecked = false;
    qsizetype lineNumber = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text[end].unicode()))
            ++end;
        const QStringView line = text.sliced(start, end - start);
        ++lineNumber;
        if (!line.isEmpty()) {
            const bool heading = !headingChecked && BiomassUtilities::IsTitle(line.toString());
            headingChecked = true;
            const qsizetype comma = heading ? -1 : decimalCommaIn(line);
            if (comma >= 0) {
                if (found)
                    ++found->moreLines;
                else
                    found = DecimalCommaLines{lineNumber, 0, runAround(line, comma)};
            }
        }
        if (end == text.size())
            break;
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    return found;
}

bool _Asking_ToComputeWithDecimalCommas(const QString& text)
{
    const std::optional<DecimalCommaLines> found = Finding_DecimalCommaLines(text);
    if (!found)
        return true;
    const QString line = QString::number(found->firstLine);
    const QString pieces = piecesOf(found->number);
    const qsizetype more = found->moreLines;
    const QString english =
        QStringLiteral("Line ") + line
        + (more > 0 ? QStringLiteral(" (and %1 more)").arg(more) : QString())
        + QStringLiteral(" holds a comma between two digits: \"") + found->number
        + QStringLiteral("\". The comma separates fields, so it is read as ") + pieces
        + QStringLiteral(". Compute anyway?");
    const QString french =
        QStringLiteral("La ligne ") + line
        + (more > 1 ? QStringLiteral(" (et %1 autres)").arg(more)
                    : more == 1 ? QStringLiteral(" (et 1 autre)") : QString())
        + QStringLiteral(" contient une virgule entre deux chiffres : « ") + found->number
        + QStringLiteral(" ». La virgule sépare les champs : elle est lue comme ") + pieces
        + QStringLiteral(". Calculer quand même ?");
    return askYesNo(BiomassUtilities::Choose(english, french),
                    BiomassUtilities::Choose(QStringLiteral("Decimal comma"), QStringLiteral("Virgule décimale")),
                    DefaultButton::Button2);
}

} // namespace lignovar
