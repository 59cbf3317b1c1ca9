#pragma once
// Cutting a line of a data text (UTF-8, read in place) into its fields.
// Tabs, commas and blanks separate the fields of the tree and plant data;
// the two rules below differ in what two separators in a row mean, and each
// reader names the one it follows.

#include "platform/TextLines.h"

#include <QString>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lignovar {

constexpr bool isDataFieldSeparator(char c) { return c == '\t' || c == ',' || c == ' '; }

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

// The lines of a text (as Utf8Lines<Breaks> cuts them) and the fields of
// each (as forEachFieldEndedByEverySeparator cuts them), in one pass over
// the bytes: for the long data texts read line by line.
template <LineBreaks Breaks, size_t Kept>
class Utf8LinesOfFields {
public:
    struct Line {
        std::string_view text;        // without its break
        std::string_view field[Kept]; // the first Kept fields
        size_t count = 0;             // all fields of the line, also those beyond Kept
    };

    explicit Utf8LinesOfFields(std::string_view text) : text_(text) {}

    // The next line into line; false after the last one.
    bool next(Line& line)
    {
        const size_t size = text_.size();
        if (position_ >= size)
            return false;
        const char* bytes = text_.data();
        const size_t start = position_;
        size_t fieldStart = start;
        size_t count = 0;
        const auto keeping = [&](size_t end) {
            if (count < Kept)
                line.field[count] = std::string_view(bytes + fieldStart, end - fieldStart);
            ++count;
        };
        size_t i = start;
        size_t breakLength = 0;
        for (; (i = nextCandidate(bytes, i, size)) < size; ++i) {
            const ByteKind kind = byteKinds[static_cast<unsigned char>(bytes[i])];
            if (kind == ByteKind::separator) {
                keeping(i);
                fieldStart = i + 1;
            } else if (kind == ByteKind::mayBreak && (breakLength = lineBreakLength<Breaks>(bytes, i, size)) != 0) {
                break;
            }
        }
        keeping(i);
        line.count = count;
        line.text = std::string_view(bytes + start, i - start);
        position_ = i + breakLength;
        return true;
    }

    // Bytes of the text behind the lines given so far.
    size_t position() const { return position_; }

private:
    enum class ByteKind : unsigned char { plain, separator, mayBreak };
    static constexpr std::array<ByteKind, 256> byteKinds = [] {
        std::array<ByteKind, 256> kinds{};
        for (size_t c = 0; c < kinds.size(); ++c)
            if (isDataFieldSeparator(static_cast<char>(c)))
                kinds[c] = ByteKind::separator;
        kinds['\n'] = kinds['\r'] = ByteKind::mayBreak;
        if (Breaks == LineBreaks::AsciiAndUnicode)
            kinds[0xE2] = ByteKind::mayBreak;
        return kinds;
    }();

    // Every byte that separates fields or may start a break lies below this
    // one, but the first byte of U+2028 and U+2029, which is not ASCII.
    static constexpr unsigned char candidateLimit = ',' + 1;
    static_assert([] {
        for (size_t c = 0; c < byteKinds.size(); ++c)
            if (byteKinds[c] != ByteKind::plain && c >= candidateLimit && c < 0x80)
                return false;
        return true;
    }());

    // The high bit of every byte of word below candidateLimit, and of every
    // byte beyond ASCII under the Unicode rule: each byte on its own, no
    // carry crosses into the next.
    static std::uint64_t candidateBytes(std::uint64_t word)
    {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t low7 = 0x7F * ones;
        constexpr std::uint64_t high = 0x80 * ones;
        const std::uint64_t below = ~(((word & low7) + (0x80 - candidateLimit) * ones) | word) & high;
        return Breaks == LineBreaks::AsciiAndUnicode ? below | (word & high) : below;
    }

    // The position of the first byte from i on that may separate fields or
    // start a break (some of those found eight at a time are plain), or size.
    static size_t nextCandidate(const char* bytes, size_t i, size_t size)
    {
        if constexpr (std::endian::native == std::endian::little) {
            for (; size - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, sizeof word);
                if (const std::uint64_t found = candidateBytes(word))
                    return i + static_cast<size_t>(std::countr_zero(found)) / 8;
            }
        }
        for (; i < size; ++i)
            if (byteKinds[static_cast<unsigned char>(bytes[i])] != ByteKind::plain)
                return i;
        return size;
    }

    std::string_view text_;
    size_t position_ = 0;
};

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

// A piece of a data text as typed: a field, a line, a run for the messages.
// QString::fromUtf8 drops a byte-order mark that begins its input; here it
// is a character of the piece like any other (only the one that begins a
// file is dropped, when the file is read).
inline QString textOf(std::string_view utf8)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    QString text;
    while (utf8.starts_with(byteOrderMark)) {
        text += QChar(0xFEFF);
        utf8.remove_prefix(byteOrderMark.size());
    }
    return text + QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The longest field or cell a message quotes whole, in characters.
inline constexpr qsizetype MaximumQuotedCharacters = 200;

// A field or cell as a message quotes it: past 200 characters it is cut
// there, with "…", so that a field of megabytes makes no message of
// megabytes (a character is never split).
inline QString quotedInMessage(const QString& text)
{
    if (text.size() <= MaximumQuotedCharacters)
        return text;
    qsizetype end = MaximumQuotedCharacters;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

// A piece of a data text as a message quotes it.
inline QString quotedInMessage(std::string_view utf8)
{
    return quotedInMessage(textOf(utf8.substr(0, 4 * MaximumQuotedCharacters + 4)));
}

} // namespace lignovar
