/*
 * Turns units into their short names and back. unitFromName compares with the output of unitName,
 * so both directions share one spelling, and a new unit must be added to both.
 */
#include "reference/Units.h"

namespace lignovar {

QString unitName(Units unit)
{
    switch (unit) {
    case Units::mm: return QStringLiteral("mm");
    case Units::cm: return QStringLiteral("cm");
    case Units::m: return QStringLiteral("m");
    case Units::gr: return QStringLiteral("gr");
    case Units::kg: return QStringLiteral("kg");
    }
    return QString();
}

std::optional<Units> unitFromName(const QString& name)
{
    for (Units unit : {Units::mm, Units::cm, Units::m, Units::gr, Units::kg})
        if (unitName(unit) == name)
            return unit;
    return std::nullopt;
}

} // namespace lignovar
