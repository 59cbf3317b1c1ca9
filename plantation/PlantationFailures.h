#pragma once
// Fixed texts of the plantation core's failure reports that more than one
// of its files shows.

#include <QString>

namespace lignovar {

// Before the description of a failure while the plant biomasses, or the
// estimates built on them, are computed.
const QString& biomassFillingPrefix();

} // namespace lignovar
