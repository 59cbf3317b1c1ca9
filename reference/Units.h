#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace lignovar {

// Measurement unit of a diameter, height or biomass.
enum class Units : std::int8_t { mm = 1, cm = 2, m = 3, gr = 4, kg = 5 };

// "mm", "cm", "m", "gr", "kg".
QString unitName(Units unit);
// The unit whose name is exactly `name` (case matters), if any.
std::optional<Units> unitFromName(const QString& name);

} // namespace lignovar
