#pragma once
// Comma-separated files for spreadsheets and R (RFC 4180): one record per
// line ended by CR LF, fields separated by commas, numbers with the decimal
// point whatever the regional settings, UTF-8 without byte-order mark.

#include <QString>

#include <initializer_list>
#include <span>

namespace lignovar::Csv {

// A field as written in a record: between double quotes, its quotes doubled,
// when it holds a comma, a double quote, a carriage return or a line feed;
// otherwise as it is.
QString field(const QString& text);

// A number: the shortest text with the decimal point that reads back to the
// same double; "NaN", "Inf" and "-Inf" (as R reads them) for values that
// are not finite.
QString number(double value);

// Appends one record: the fields, each written by field(), joined by commas
// and ended by CR LF.
void appendRecord(QString& text, std::span<const QString> fields);
inline void appendRecord(QString& text, std::initializer_list<QString> fields)
{
    appendRecord(text, std::span<const QString>(fields.begin(), fields.size()));
}

} // namespace lignovar::Csv
