#pragma once
// One measured stem of a bushland inventory. The record does not know its
// plot, species or tree number: those are the keys under which the data set
// stores it.

#include <QString>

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

class NoeudTreeData {
public:
    // typeDiam: "DBH", "DRC" or "D15" (upper case); diameter in the data's
    // diameter unit, greater than 0; height in the data's height unit, any
    // value (the equation decides whether it is usable).
    NoeudTreeData(QString typeDiam, double diameter, double height)
        : _typeDiam(std::move(typeDiam)), _Diameter(diameter), _Height(height)
    {
    }

    const QString& typeDiam() const { return _typeDiam; }
    double Diameter() const { return _Diameter; }
    double Height() const { return _Height; }

private:
    QString _typeDiam;
    double _Diameter;
    double _Height;
};

} // namespace lignovar
