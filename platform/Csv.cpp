/*
 * Builds CSV text in the caller's string: appendRecord writes its fields one after another, each
 * passed through field() for quoting, while number() gives the text of a double to hand in as a
 * field.
 */
#include "platform/Csv.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace lignovar::Csv {

QString field(const QString& text)
{
    // One pass over the characters: most fields are short numbers.
    const bool quoted = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!quoted)
        return text;
    QString doubled = text;
    // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too:
    // a"b becomes "a""b".
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    return Numbers::roundTrip(value);
}

void appendRecord(QString& text, std::span<const QString> fields)
{
    bool first = true;
    for (const QString& each : fields) {
        if (!first)
            text += QLatin1Char(',');
        first = false;
        text += field(each);
    }
    text += QStringLiteral("\r\n");
}

} // namespace lignovar::Csv
