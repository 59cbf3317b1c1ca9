#include "windows/services/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the registration function in the scope where it
// is used, which must be the global namespace.
static void registerLignovarResources() { Q_INIT_RESOURCE(lignovar); }

namespace lignovar {

void loadResources()
{
    static const bool registered = (registerLignovarResources(), true);
    (void)registered;
}

} // namespace lignovar
