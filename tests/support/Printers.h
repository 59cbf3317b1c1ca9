#pragma once
// GoogleTest failure output: texts as UTF-8 text rather than raw bytes, and
// message boxes field by field. Each PrintTo stands in the namespace of its
// type so that GoogleTest finds it.

#include "platform/Platform.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace lignovar {
inline void PrintTo(const MessageRecord& m, std::ostream* os)
{
    *os << "{text \"" << m.text.toStdString() << "\", caption \"" << m.caption.toStdString() << "\", icon "
        << static_cast<int>(m.icon) << ", buttons " << static_cast<int>(m.buttons) << ", default button "
        << static_cast<int>(m.defaultButton) << "}";
}
} // namespace lignovar
