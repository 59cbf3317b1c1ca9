/*
 * Tells the user what guarded() caught; memory exhaustion goes only to the box, without a prefix.
 */
#include "platform/Failure.h"

#include "platform/Platform.h"

namespace lignovar {

void reportFailure(const QString& prefix, const QString& description)
{
    // Written before the box, so the text is already out if showing it throws.
    debugOutput(prefix + description);
    showPlain(prefix + description);
}

void reportMemoryExhaustion()
{
    showPlain(chooseText(
        QStringLiteral("There is not enough memory for this operation: it was stopped and nothing was computed."),
        QStringLiteral("La mémoire ne suffit pas pour cette opération : elle a été arrêtée et rien n'a été calculé.")));
}

} // namespace lignovar
