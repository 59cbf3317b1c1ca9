#pragma once
// What every fuzz target shares: the quiet platform services and the input
// read as text.

#include "tests/support/QuietPlatform.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace lignovar::fuzz {

using testing::installQuietPlatform;
using testing::QuietPlatform;

// Text of the fuzz input, read as UTF-8.
inline QString inputText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace lignovar::fuzz
