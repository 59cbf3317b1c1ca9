#pragma once
// Reading and writing numbers with the regional settings of the platform.
// Nothing else in the program calls QLocale for numbers: digits are made and
// read with std::to_chars / std::from_chars, never with the C library, whose
// behaviour follows setlocale().

#include <QChar>
#include <QString>

#include <optional>
#include <string_view>

namespace lignovar::Numbers {

// A decimal number: optional sign, regional decimal separator, exponent and
// group separators accepted, surrounding white space ignored. Where the
// regional decimal separator is the comma and the group separator is not the
// point, the point is read as decimal separator too. Not-a-number, infinities
// and overflow are refused.
std::optional<double> readDouble(const QString& text);

// Whether text is written as a decimal number (as readDouble reads it) whose
// magnitude lies beyond the range of a double, such as "1e400".
bool isBeyondDoubleRange(const QString& text);

// readDouble and readInt of UTF-8 text (a field of a data text read in
// place): the plain ASCII forms are read without a copy.
std::optional<double> readDoubleUtf8(std::string_view utf8);
std::optional<int> readIntUtf8(std::string_view utf8);

// What of the plain ASCII number forms the regional settings read as the
// plain grammar does.
struct PlainForms {
    bool point = true;    // "1.5": the point is the decimal separator, or the comma is and the point groups nothing
    bool minus = true;    // "-1": the regional minus is the ASCII one
    bool plus = true;     // "+1"
    bool exponent = true; // "1e5", "1E-5", "1e+05"
};

// readDoubleUtf8 and readIntUtf8 for the many fields of one data text: the
// regional settings are looked up once, when the reader is made, rather
// than for every field. Make one per text; the settings must not change
// while it reads.
class Utf8NumberReader {
public:
    Utf8NumberReader();
    std::optional<double> readDouble(std::string_view utf8) const
    {
        double value = 0;
        return readingDouble(utf8, value) ? std::optional<double>(value) : std::nullopt;
    }
    std::optional<int> readInt(std::string_view utf8) const
    {
        int value = 0;
        return readingInt(utf8, value) ? std::optional<int>(value) : std::nullopt;
    }
    // The same into value, false where the above give nothing (value then
    // unspecified): a plain result, without a value and a flag stored
    // apart and loaded together.
    bool readingDouble(std::string_view utf8, double& value) const;
    bool readingInt(std::string_view utf8, int& value) const;

private:
    PlainForms forms_;
};

// A whole number: optional sign and decimal digits only (surrounding white
// space ignored); values outside the 32-bit range are refused.
std::optional<int> readInt(const QString& text);

// General format: up to 15 significant digits, no trailing zeros, no group
// separator, regional decimal separator; scientific ("1.5E-05", "1E+15") for
// decimal exponents of -5 and below or from 15 on.
QString general(double value);
// The same with 7 significant digits, for single-precision values.
QString generalSingle(float value);
// The same with 1 to 15 significant digits, for fitted parameters shown.
QString generalDigits(double value, int significant);
// Fixed format with the given number of decimals (F1, F3, ...): the value is
// first taken to 15 significant digits, then rounded half away from zero.
QString fixed(double value, int decimals);

// General format with the decimal point whatever the regional settings: the
// shortest text that reads back to the same double (for files).
QString roundTrip(double value);
// Reads what roundTrip writes, and also the regional form.
std::optional<double> readFileDouble(const QString& text);

// Texts printed for values that are not finite.
QString notANumberText();
QString positiveInfinityText();
QString negativeInfinityText();

// The regional decimal separator (what a typed "." or "," becomes in a
// decimal box).
QChar decimalSeparator();

} // namespace lignovar::Numbers
