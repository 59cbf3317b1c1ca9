#pragma once
// One measured stem of a bushland inventory. The record does not know its
// plot, species or tree number: those are the keys under which the data set
// stores it.

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace lignovar {

// The three diameter codes: at breast height, at the root collar, at 15 cm.
// Records loaded from a text share these strings, so that comparing a
// record's code with one of them is a pointer test.
namespace DiameterCodes {
inline const QString DBH = QStringLiteral("DBH");
inline const QString DRC = QStringLiteral("DRC");
inline const QString D15 = QStringLiteral("D15");

// Whether typeDiam is the code (one of the three above).
inline bool isCode(const QString& typeDiam, const QString& code)
{
    return (typeDiam.constData() == code.constData() && typeDiam.size() == code.size()) || typeDiam == code;
}
} // namespace DiameterCodes

// The height of a tree whose height was not measured ("NA" or "-" in the
// height field): a quiet NaN, which no typed height can be (the number
// reader refuses "nan").
inline constexpr double MissingHeight = std::numeric_limits<double>::quiet_NaN();
inline bool isMissingHeight(double height) { return std::isnan(height); }
// "NA" or "-": the height field of a tree whose height was not measured.
inline bool isMissingHeightText(std::string_view text) { return text == "NA" || text == "-"; }

class NoeudTreeData {
public:
    // The diameter code of a stem, one of the shared DiameterCodes.
    enum class Code : std::uint8_t { DBH, DRC, D15 };

    // diameter in the data's diameter unit, greater than 0; height in the
    // data's height unit, any value (the equation decides whether it is
    // usable), or MissingHeight.
    NoeudTreeData(Code typeDiam, double diameter, double height)
    {
        std::memcpy(_Diameter, &diameter, sizeof diameter);
        std::memcpy(_Height, &height, sizeof height);
        _typeDiam = typeDiam;
    }

    // "DBH", "DRC" or "D15": one of the shared DiameterCodes.
    const QString& typeDiam() const { return text(_typeDiam); }
    static const QString& text(Code code)
    {
        switch (code) {
        case Code::DRC: return DiameterCodes::DRC;
        case Code::D15: return DiameterCodes::D15;
        case Code::DBH: break;
        }
        return DiameterCodes::DBH;
    }
    Code code() const { return _typeDiam; }
    double Diameter() const { return reading(_Diameter); }
    double Height() const { return reading(_Height); }

private:
    static double reading(const unsigned char (&bytes)[sizeof(double)])
    {
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // Bytes rather than doubles: without 8-byte alignment the record takes
    // 17 bytes instead of 24.
    unsigned char _Diameter[sizeof(double)];
    unsigned char _Height[sizeof(double)];
    Code _typeDiam;
};

} // namespace lignovar
