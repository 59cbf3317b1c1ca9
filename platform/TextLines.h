#pragma once
// Cutting a UTF-8 text into its lines in place, each rule named after the
// line breaks it knows. A text that ends with a break has no empty line
// after it; two breaks in a row give an empty line between them.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lignovar {

// The breaks a line of a data text can end with.
enum class LineBreaks {
    Ascii,           // LF, CR LF, CR
    AsciiAndUnicode, // also U+2028 (line separator) and U+2029 (paragraph separator)
};

// Bytes of the line break that starts at bytes[i] (of size bytes), 0 when
// none of the rule's breaks starts there.
template <LineBreaks Breaks>
size_t lineBreakLength(const char* bytes, size_t i, size_t size)
{
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n')
        return 1;
    if (c == '\r')
        return i + 1 < size && bytes[i + 1] == '\n' ? 2 : 1;
    if (Breaks == LineBreaks::AsciiAndUnicode && c == 0xE2 && i + 2 < size
        && static_cast<unsigned char>(bytes[i + 1]) == 0x80
        && (static_cast<unsigned char>(bytes[i + 2]) == 0xA8 || static_cast<unsigned char>(bytes[i + 2]) == 0xA9))
        return 3;
    return 0;
}

template <LineBreaks Breaks>
class Utf8Lines {
public:
    explicit Utf8Lines(std::string_view text) : text_(text) {}

    // The next line without its break into line; false after the last one.
    bool next(std::string_view& line)
    {
        const size_t size = text_.size();
        if (position_ >= size)
            return false;
        const char* bytes = text_.data();
        const size_t start = position_;
        for (size_t i = start; i < size; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            // Every break starts with a byte of 0x0D or below, or with 0xE2.
            if (c > '\r' && c != 0xE2)
                continue;
            const size_t after = lineBreakLength<Breaks>(bytes, i, size);
            if (after == 0)
                continue;
            line = text_.substr(start, i - start);
            position_ = i + after;
            return true;
        }
        line = text_.substr(start);
        position_ = size;
        return true;
    }

    // Bytes of the text behind the lines given so far.
    size_t position() const { return position_; }

private:
    std::string_view text_;
    size_t position_ = 0;
};

// How many bytes of the text are c, eight at a time.
inline size_t countingByte(std::string_view text, char c)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t low7 = 0x7F * ones;
    const std::uint64_t pattern = ones * static_cast<unsigned char>(c);
    size_t count = 0;
    size_t i = 0;
    for (; text.size() - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        const std::uint64_t differences = word ^ pattern; // a zero byte where word holds c
        // 1 in each byte that was zero, then their sum in the top byte.
        const std::uint64_t zeros = (~(((differences & low7) + low7) | differences) >> 7) & ones;
        count += static_cast<size_t>((zeros * ones) >> 56);
    }
    for (; i < text.size(); ++i)
        count += text[i] == c ? 1 : 0;
    return count;
}

// How many lines Utf8Lines<LineBreaks::Ascii> cuts the text into, counting
// an empty last line after a final break (none for an empty text).
inline size_t countingAsciiLines(std::string_view text)
{
    if (text.empty())
        return 0;
    size_t breaks = countingByte(text, '\n');
    // Most texts hold no CR at all.
    const char* const end = text.data() + text.size();
    for (const char* at = text.data();
         (at = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(end - at)))); ++at)
        if (at + 1 == end || at[1] != '\n')
            ++breaks; // a CR of its own; CR LF is counted once, by its LF
    return breaks + 1;
}

// The lines of a decoded text at LF, CR LF and CR (the Ascii rule of
// Utf8Lines), for the readers that work on a QString. Unlike Utf8Lines, a
// text that ends with a break gives an empty last line, as QString::split
// does; the readers that use it skip empty lines.
inline QStringList splittingAsciiLines(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

} // namespace lignovar
