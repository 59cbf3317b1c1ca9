#pragma once
// The decimal comma in a data text: the comma always separates fields, so
// "12,4" typed under regional settings that write decimals with a comma is
// read as 12 and 4. A Compute asks before it reads such a text, instead of
// computing in silence with cut numbers.

#include "platform/DataText.h"
#include "platform/TextLines.h"

#include <QString>

#include <optional>

namespace lignovar {

// The data lines of a text in which a comma stands between two digits while
// blanks or tabs separate the fields of the line: the mark of a decimal
// comma. Lines separated by commas only are never counted.
struct DecimalCommaLines {
    qsizetype firstLine = 0; // line of the text, from 1 (a heading counts)
    qsizetype moreLines = 0; // such lines after the first
    QString number;          // the digits around the first such comma and the commas between them, "12,4"
};

// Scans the lines of a bushland or plantation data text, cut as its reader
// cuts them (breaks: the bushland reader also ends lines at the Unicode line
// and paragraph separators, the plantation reader does not); the first
// non-empty line is left out when it is a column heading (IsTitle), as the
// readers drop it. Nothing when no line holds a decimal comma.
std::optional<DecimalCommaLines> Finding_DecimalCommaLines(const DataText& text, LineBreaks breaks);

// When the data text holds decimal commas, asks once whether to compute
// anyway (Yes/No, No preselected), naming the first line and how the comma
// cuts its number. True when there is no such line or the user answers Yes.
bool _Asking_ToComputeWithDecimalCommas(const DataText& text, LineBreaks breaks);

} // namespace lignovar
