#pragma once
// One measured stem of a bushland inventory. The record does not know its
// plot, species or tree number: those are the keys under which the data set
// stores it.

#include <QString>

namespace lignovar {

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
