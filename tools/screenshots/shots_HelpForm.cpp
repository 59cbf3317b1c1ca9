// The help window: the introduction and the text of every window code.

#include "tools/screenshots/Shots.h"

#include "windows/HelpForm.h"

namespace lignovar::shots {
namespace {

std::vector<Shot> helpShots()
{
    std::vector<Shot> shots = bothLanguages(QStringLiteral("HelpForm-introduction"), [] {
        HelpForm window;
        return grabWindow(window);
    });
    for (int code = 1; code <= 9; ++code) {
        for (Shot& shot : bothLanguages(QStringLiteral("HelpForm-code%1").arg(code), [code] {
                 HelpForm window(code);
                 return grabWindow(window);
             }))
            shots.push_back(std::move(shot));
    }
    return shots;
}

const Registrar registrar{helpShots()};

} // namespace
} // namespace lignovar::shots
