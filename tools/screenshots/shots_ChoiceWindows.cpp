// The language window and the three choice windows.

#include "tools/screenshots/Shots.h"

#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"

namespace lignovar::shots {
namespace {

// Builds the window on the stack with its default constructor and grabs it untouched, so the
// picture shows exactly what the constructor set up. The image is returned by value and outlives
// the window.
template <class Window>
QImage defaultState()
{
    Window window;
    return grabWindow(window);
}

// These constants have internal linkage, so no other file can name them; constructing them is what
// hands over the shots.
const Registrar languageWindow{
    bothLanguages(QStringLiteral("OptionLangageMainForm"), defaultState<OptionLangageMainForm>)};
const Registrar taskWindow{bothLanguages(QStringLiteral("OptionCalculForm"), defaultState<OptionCalculForm>)};
const Registrar standTypeWindow{
    bothLanguages(QStringLiteral("OptionStandTypeForm"), defaultState<OptionStandTypeForm>)};
const Registrar samplingWindow{
    bothLanguages(QStringLiteral("OptionSampleMethodForm"), defaultState<OptionSampleMethodForm>)};

} // namespace
} // namespace lignovar::shots
