#include "platform/Failure.h"

#include "platform/Platform.h"

namespace lignovar {

void reportFailure(const QString& prefix, const QString& description)
{
    debugOutput(prefix + description);
    showPlain(prefix + description);
}

} // namespace lignovar
