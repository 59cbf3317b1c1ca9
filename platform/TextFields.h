#pragma once
// Cutting a line of a data text (UTF-8, read in place) into its fields.
// Tabs, commas and blanks separate the fields of the tree and plant data;
// the two rules below differ in what two separators in a row mean, and each
// reader names the one it follows.

#include <QString>

#include <string_view>

namespace lignovar {

inline bool isDataFieldSeparator(char c) { return c == '\t' || c == ',' || c == ' '; }

// Every separator ends a field: two in a row give an empty field between
// them, one at either end an empty first or last field (the rule of the
// bushland inventory). visit(field) is called for each field in order.
template <typename Visit>
void forEachFieldEndedByEverySeparator(std::string_view line, Visit&& visit)
{
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (isDataFieldSeparator(line[i])) {
            visit(line.substr(start, i - start));
            start = i + 1;
        }
    }
    visit(line.substr(start));
}

// Runs of separators stand between fields, so no field is empty (the rule
// of the plantation samples). visit(field) is called for each field in order.
template <typename Visit>
void forEachFieldBetweenSeparatorRuns(std::string_view line, Visit&& visit)
{
    size_t start = 0;
    bool inField = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (isDataFieldSeparator(line[i])) {
            if (inField)
                visit(line.substr(start, i - start));
            inField = false;
        } else if (!inField) {
            start = i;
            inField = true;
        }
    }
    if (inField)
        visit(line.substr(start));
}

// A piece of a data text as typed, for the messages.
inline QString textOf(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace lignovar
