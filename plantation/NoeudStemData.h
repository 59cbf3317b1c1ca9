#pragma once
// One measured stem of a sample plant: its diameter and height, in the units
// typed until the data set is converted, then in millimetres and centimetres.

#include <QTextStream>
#include <QTypeInfo>

#include <type_traits>

namespace lignovar {

class NoeudStemData {
public:
    NoeudStemData(double diameter, double height) : _Diameter(diameter), _Height(height) {}

    double Diameter() const { return _Diameter; }
    void setDiameter(double diameter) { _Diameter = diameter; }
    double Height() const { return _Height; }
    void setHeight(double height) { _Height = height; }

    // Ascending order of two stems: negative, zero or positive. An absent
    // stem (null) comes first; then the diameters decide, then the heights.
    // Values that are not numbers are equal to each other and below every
    // number, so the order stays a strict weak ordering.
    static int CompareStemByDiameter(const NoeudStemData* x, const NoeudStemData* y);

    // Writes "diameter<TAB>height<LF>" in the regional general number format.
    void printingNouedInFile(QTextStream& writer) const;

private:
    double _Diameter;
    double _Height;
};

} // namespace lignovar

// Two doubles, trivially copied and destroyed: Qt's containers keep such
// stems as bytes (the stem lists of the plants among them).
static_assert(std::is_trivially_copyable_v<lignovar::NoeudStemData>);
Q_DECLARE_TYPEINFO(lignovar::NoeudStemData, Q_PRIMITIVE_TYPE);
