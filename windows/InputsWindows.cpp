/*
 * Maps each kind of inputs to its window class and returns a new window paired with its inputsFile
 * actions.
 */
#include "windows/InputsWindows.h"

#include "windows/CalculateAreaForm.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"

namespace lignovar {
namespace {

// Window must have an inputsFile member that converts to InputsFileActions*.
template <class Window>
InputsWindow made()
{
    auto* window = new Window;
    return {window, window->inputsFile};
}

} // namespace

InputsWindow makingInputsWindow(InputsKind kind)
{
    switch (kind) {
    case InputsKind::Bushland: return made<GlobalUncultiInfoForm>();
    case InputsKind::Plantation: return made<GlobalPlantInfoForm>();
    case InputsKind::SimpleSampleSize: return made<SimpleRSampleForm>();
    case InputsKind::StratifiedSampleSize: return made<StratifiedRSampleForm>();
    case InputsKind::Area: break;
    }
    // Reached for Area through its break, and for a value outside the enumerators.
    return made<CalculateAreaForm>();
}

} // namespace lignovar
