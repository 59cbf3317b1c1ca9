#pragma once
// The compiled-in resources (resources/lignovar.qrc) live in the static
// windows library, where the linker would drop them unless something asks
// for them: every reader of a ":/" path calls this first.

namespace lignovar {

void loadResources();

} // namespace lignovar
