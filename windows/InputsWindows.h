#pragma once
// The working window of each kind of inputs file: what opens a .lignovar
// file given to the program, and the inputs a crashed run left.

#include "inputs/InputsFile.h"

namespace lignovar {

class Form;
class InputsFileActions;

struct InputsWindow {
    Form* window = nullptr;
    InputsFileActions* actions = nullptr;
};

// A new window of the kind, in the current language, not shown.
InputsWindow makingInputsWindow(InputsKind kind);

} // namespace lignovar
