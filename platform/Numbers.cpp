#include "platform/Numbers.h"

#include "platform/Platform.h"
#include "platform/TextFields.h"

#include <QLocale>

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace lignovar::Numbers {
namespace {

// Decimal digits of |value| to `significant` digits, and the decimal
// exponent of the first digit. value must be finite and non-zero.
struct Digits {
    std::string mantissa; // exactly `significant` digits, no point
    int exponent = 0;
};

Digits significantDigits(double value, int significant)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, significant - 1);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    Digits digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits.mantissa.push_back(text[i]);
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), digits.exponent);
    return digits;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return notANumberText();
    return value > 0 ? positiveInfinityText() : negativeInfinityText();
}

QString generalWith(double value, int significant)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return QStringLiteral("0");
    const QLocale& locale = Platform::get().locale();
    Digits d = significantDigits(value, significant);
    while (d.mantissa.size() > 1 && d.mantissa.back() == '0')
        d.mantissa.pop_back();
    QString out;
    if (value < 0)
        out += locale.negativeSign();
    const QString point = locale.decimalPoint();
    if (d.exponent >= significant || d.exponent < -4) {
        out += QChar::fromLatin1(d.mantissa[0]);
        if (d.mantissa.size() > 1)
            out += point + QString::fromLatin1(d.mantissa.data() + 1, static_cast<qsizetype>(d.mantissa.size() - 1));
        out += d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        const int magnitude = std::abs(d.exponent);
        if (magnitude < 10)
            out += QLatin1Char('0');
        out += QString::number(magnitude);
        return out;
    }
    const int digitCount = static_cast<int>(d.mantissa.size());
    if (d.exponent < 0) {
        out += QLatin1Char('0') + point + QString(-d.exponent - 1, QLatin1Char('0'))
               + QString::fromLatin1(d.mantissa.data(), digitCount);
    } else if (digitCount <= d.exponent + 1) {
        out +=
            QString::fromLatin1(d.mantissa.data(), digitCount) + QString(d.exponent + 1 - digitCount, QLatin1Char('0'));
    } else {
        out += QString::fromLatin1(d.mantissa.data(), d.exponent + 1) + point
               + QString::fromLatin1(d.mantissa.data() + d.exponent + 1, digitCount - d.exponent - 1);
    }
    return out;
}

std::optional<double> finiteOnly(double value, bool ok)
{
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The plain forms of the given settings; looked up once per change of the
// settings.
const PlainForms& plainForms(const QLocale& locale)
{
    thread_local QLocale last = QLocale::c();
    thread_local PlainForms forms;
    if (!(locale == last)) {
        last = locale;
        const QString point = locale.decimalPoint();
        const bool strict =
            locale.numberOptions() & (QLocale::RejectTrailingZeroesAfterDot | QLocale::RejectLeadingZeroInExponent);
        forms.point = !strict
                      && (point == QStringLiteral(".")
                          || (point == QStringLiteral(",") && locale.groupSeparator() != QStringLiteral(".")));
        forms.minus = locale.negativeSign() == QStringLiteral("-");
        forms.plus = locale.positiveSign() == QStringLiteral("+");
        forms.exponent = !strict && locale.exponential().compare(QStringLiteral("e"), Qt::CaseInsensitive) == 0;
    }
    return forms;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text of the plain grammar below with many digits or an exponent, by
// fast_float into value; false where the regional reading decides. Apart,
// so that the short forms do not pay for its large frame.
[[gnu::noinline]] bool longDecimal(std::string_view text, double& value)
{
    // A leading "+" is the regional reading's, not fast_float's.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto result = fast_float::from_chars(first, text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    const bool nonZeroDigit = mantissa.find_first_of("123456789") != std::string_view::npos;
    // Overflow, underflow to zero and subnormal values: the regional reading decides.
    const bool refused = !std::isfinite(value) || (value == 0 && nonZeroDigit) || (value != 0 && !std::isnormal(value));
    return !refused;
}

// The common forms read directly, correctly rounded as the regional reading
// rounds: [sign] digits [point digits] [e [sign] digits], each part only
// where the settings read it alike, with at most three exponent digits.
// False for any other text, and for a value beyond the range of normal
// doubles: those take the regional reading. Inline: data texts read
// millions of short numbers.
[[gnu::always_inline]] inline bool plainDecimal(std::string_view text, const PlainForms& forms, double& value)
{
    constexpr size_t longest = 64;
    if (text.empty() || text.size() > longest)
        return false;
    const char* at = text.data();
    const char* const end = at + text.size();
    if (*at == '-' || *at == '+') {
        if (!(*at == '-' ? forms.minus : forms.plus))
            return false;
        ++at;
    }
    // The digits as a whole number (used only while they fit in 15 digits,
    // below 2^53, so exactly a double) and the count of those after the point.
    constexpr size_t exactDigits = 15;
    std::uint64_t mantissa = 0;
    const auto digits = [&mantissa, &at, end] {
        const char* const first = at;
        for (; at != end && isDigit(*at); ++at)
            mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
        return static_cast<size_t>(at - first);
    };
    const size_t integerDigits = digits();
    if (integerDigits == 0)
        return false;
    size_t fractionDigits = 0;
    if (at != end && *at == '.') {
        if (!forms.point)
            return false;
        ++at;
        fractionDigits = digits();
        if (fractionDigits == 0)
            return false;
    }
    // Few digits and no exponent: the exact whole number divided by an
    // exact power of ten, which IEEE division rounds correctly.
    static constexpr double exactPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (at == end) {
        if (integerDigits + fractionDigits > exactDigits)
            return longDecimal(text, value);
        value = static_cast<double>(mantissa);
        if (fractionDigits > 0)
            value /= exactPowers[fractionDigits];
        if (text[0] == '-')
            value = -value;
        return true;
    }
    if ((*at != 'e' && *at != 'E') || !forms.exponent)
        return false;
    ++at;
    if (at != end && (*at == '-' || *at == '+'))
        ++at;
    const char* const exponentStart = at;
    while (at != end && isDigit(*at))
        ++at;
    if (at != end || at == exponentStart || at - exponentStart > 3)
        return false;
    return longDecimal(text, value);
}

// The text as ASCII bytes into buffer; nothing when it holds another
// character or is longer than the buffer.
template <size_t Size>
std::optional<std::string_view> asciiOf(QStringView text, char (&buffer)[Size])
{
    if (static_cast<size_t>(text.size()) > Size)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return std::nullopt;
        buffer[i] = static_cast<char>(c);
    }
    return std::string_view(buffer, static_cast<size_t>(text.size()));
}

// How the plain grammar of whole numbers reads a text.
enum class PlainInteger : unsigned char { read, beyondRange, other };

// Sign and ASCII digits only, as readInt reads them, into value; other for
// any other text (which readInt then reads).
[[gnu::always_inline]] inline PlainInteger plainInteger(std::string_view text, int& value)
{
    size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    // Up to 18 digits sum without overflow; longer texts take the general reading.
    if (i >= text.size() || text.size() - i > 18)
        return PlainInteger::other;
    std::int64_t sum = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return PlainInteger::other;
        sum = sum * 10 + (text[i] - '0');
    }
    if (text[0] == '-')
        sum = -sum;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
        return PlainInteger::beyondRange;
    value = static_cast<int>(sum);
    return PlainInteger::read;
}

} // namespace

std::optional<double> readDouble(const QString& text)
{
    const QLocale& locale = Platform::get().locale();
    char ascii[64];
    if (const std::optional<std::string_view> plainText = asciiOf(QStringView(text).trimmed(), ascii))
        if (double plain = 0; plainDecimal(*plainText, plainForms(locale), plain))
            return plain;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (ok)
        return finiteOnly(value, ok);
    if (locale.decimalPoint() == QStringLiteral(",") && locale.groupSeparator() != QStringLiteral(".")
        && trimmed.contains(QLatin1Char('.'))) {
        QString withComma = trimmed;
        withComma.replace(QLatin1Char('.'), QLatin1Char(','));
        value = locale.toDouble(withComma, &ok);
        return finiteOnly(value, ok);
    }
    return std::nullopt;
}

bool isBeyondDoubleRange(const QString& text)
{
    const QLocale& locale = Platform::get().locale();
    const QString trimmed = text.trimmed();
    // The regional reading gives an infinity, and refuses it, for a number
    // too large to hold; "inf" itself reads as accepted.
    bool ok = false;
    if (std::isinf(locale.toDouble(trimmed, &ok)) && !ok)
        return true;
    if (locale.decimalPoint() == QStringLiteral(",") && locale.groupSeparator() != QStringLiteral(".")
        && trimmed.contains(QLatin1Char('.'))) {
        QString withComma = trimmed;
        withComma.replace(QLatin1Char('.'), QLatin1Char(','));
        return std::isinf(locale.toDouble(withComma, &ok)) && !ok;
    }
    return false;
}

std::optional<double> readDoubleUtf8(std::string_view utf8) { return Utf8NumberReader().readDouble(utf8); }

std::optional<int> readIntUtf8(std::string_view utf8) { return Utf8NumberReader().readInt(utf8); }

Utf8NumberReader::Utf8NumberReader() : forms_(plainForms(Platform::get().locale())) {}

bool Utf8NumberReader::readingDouble(std::string_view utf8, double& value) const
{
    if (plainDecimal(utf8, forms_, value))
        return true;
    const std::optional<double> read = Numbers::readDouble(textOf(utf8));
    value = read.value_or(0);
    return read.has_value();
}

bool Utf8NumberReader::readingInt(std::string_view utf8, int& value) const
{
    switch (plainInteger(utf8, value)) {
    case PlainInteger::read: return true;
    case PlainInteger::beyondRange: return false;
    case PlainInteger::other: break;
    }
    const std::optional<int> read = Numbers::readInt(textOf(utf8));
    value = read.value_or(0);
    return read.has_value();
}

std::optional<int> readInt(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    std::string ascii;
    qsizetype start = 0;
    if (trimmed.startsWith(QLatin1Char('+'))) {
        start = 1;
    } else if (trimmed.startsWith(QLatin1Char('-'))) {
        ascii.push_back('-');
        start = 1;
    } else if (!trimmed.isEmpty() && !trimmed.at(0).isDigit()) {
        // The regional sign is looked up only here: long lists of plain
        // numbers would spend most of their reading time on it.
        const QString negative = Platform::get().locale().negativeSign();
        if (!negative.isEmpty() && trimmed.startsWith(negative)) {
            ascii.push_back('-');
            start = negative.size();
        }
    }
    if (start >= trimmed.size())
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    int value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

QString general(double value) { return generalWith(value, 15); }

QString generalSingle(float value) { return generalWith(static_cast<double>(value), 7); }

QString generalDigits(double value, int significant) { return generalWith(value, std::clamp(significant, 1, 15)); }

QString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const QLocale& locale = Platform::get().locale();
    // Integer part and `decimals` fraction digits of |value| taken to 15
    // significant digits, as a digit string with an implied point.
    std::string digits;
    int pointPosition = 1; // digits before the point
    if (value != 0) {
        const Digits d = significantDigits(value, 15);
        if (d.exponent >= 0) {
            digits = d.mantissa;
            pointPosition = d.exponent + 1;
            if (static_cast<int>(digits.size()) < pointPosition)
                digits.append(static_cast<size_t>(pointPosition - static_cast<int>(digits.size())), '0');
        } else {
            digits = std::string(static_cast<size_t>(-d.exponent), '0') + d.mantissa;
            pointPosition = 1;
        }
    } else {
        digits = "0";
    }
    const int wanted = pointPosition + decimals;
    if (static_cast<int>(digits.size()) < wanted)
        digits.append(static_cast<size_t>(wanted - static_cast<int>(digits.size())), '0');
    const bool roundUp = static_cast<int>(digits.size()) > wanted && digits[static_cast<size_t>(wanted)] >= '5';
    digits.resize(static_cast<size_t>(wanted));
    if (roundUp) {
        int i = wanted - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++pointPosition;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    // Drop leading zeros of the integer part, keeping one.
    size_t lead = 0;
    while (static_cast<int>(lead) < pointPosition - 1 && digits[lead] == '0')
        ++lead;
    const std::string integerPart = digits.substr(lead, static_cast<size_t>(pointPosition) - lead);
    const std::string fractionPart = digits.substr(static_cast<size_t>(pointPosition));
    QString out;
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos)
        out += locale.negativeSign();
    out += QString::fromLatin1(integerPart.data(), static_cast<qsizetype>(integerPart.size()));
    if (decimals > 0)
        out += locale.decimalPoint()
               + QString::fromLatin1(fractionPart.data(), static_cast<qsizetype>(fractionPart.size()));
    return out;
}

QString roundTrip(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<double> readFileDouble(const QString& text)
{
    // No group separators here: "1,234" is the regional 1.234 under a
    // decimal-comma locale, not the C locale's 1234.
    QLocale pointOnly = QLocale::c();
    pointOnly.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = pointOnly.toDouble(text.trimmed(), &ok);
    if (ok)
        return finiteOnly(value, ok);
    return readDouble(text);
}

QString notANumberText() { return QStringLiteral("NaN"); }
QString positiveInfinityText() { return QStringLiteral("Infinity"); }
QString negativeInfinityText() { return QStringLiteral("-Infinity"); }

QChar decimalSeparator()
{
    const QString point = Platform::get().locale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

} // namespace lignovar::Numbers
