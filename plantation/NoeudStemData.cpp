/*
 * Orders stems by diameter, then height, and writes a stem as one text line.
 */
#include "plantation/NoeudStemData.h"

#include "platform/Numbers.h"

#include <cmath>

namespace lignovar {
namespace {

int compareValues(double a, double b)
{
    const bool aNumber = !std::isnan(a);
    const bool bNumber = !std::isnan(b);
    // One number against a non-number gives 1 or -1, and two non-numbers give 0. A plain < would
    // make NaN equivalent to every number, which breaks the transitivity sorting needs.
    if (!aNumber || !bNumber)
        return static_cast<int>(aNumber) - static_cast<int>(bNumber);
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int NoeudStemData::CompareStemByDiameter(const NoeudStemData* x, const NoeudStemData* y)
{
    if (x == nullptr || y == nullptr)
        return static_cast<int>(x != nullptr) - static_cast<int>(y != nullptr);
    const int byDiameter = compareValues(x->_Diameter, y->_Diameter);
    return byDiameter != 0 ? byDiameter : compareValues(x->_Height, y->_Height);
}

void NoeudStemData::printingNouedInFile(QTextStream& writer) const
{
    writer << Numbers::general(_Diameter) << '\t' << Numbers::general(_Height) << '\n';
}

} // namespace lignovar
