// The simple and the stratified random sampling windows: as they open, and
// after a computation.

#include "tools/screenshots/Shots.h"

#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

namespace lignovar::shots {
namespace {

// The window at the size that shows all of it, whatever the headless
// screen's size.
QImage grabWhole(QWidget& window)
{
    if (const auto* scroll = window.findChild<QScrollArea*>())
        window.resize(scroll->widget()->sizeHint());
    return grabWindow(window);
}

template <class Window>
QImage opening()
{
    Window window;
    return grabWhole(window);
}

// Clone 6 with an own variance, a population of 1000 plants, 10 % mortality.
QImage simpleWithPopulation()
{
    SimpleRSampleForm window;
    window.CloneRadio[5]->click();
    window.OtherVarCheckBox->click();
    window.CloneVarBox[5]->setText(QStringLiteral("1500000"));
    window.NcheckBox->click();
    window.NvalueTxtBox->setText(QStringLiteral("1000"));
    window.MortalRateNumUpDown->setValue(10);
    window.CalculateButton->click();
    return grabWhole(window);
}

// Three strata, one of them with mortality.
QImage stratifiedComputed()
{
    StratifiedRSampleForm window;
    window.nbStratUpDown->setValue(3);
    window.PrecisioNumUpDown->setValue(10);
    const struct {
        const char* trees;
        double mortality;
        const char* mean;
        const char* variance;
    } rows[] = {{"1000", 0, "1500", "2000000"}, {"500", 10, "2500", "4000000"}, {"750", 5, "1800", "2500000"}};
    for (int k = 0; k < 3; ++k) {
        window.TreeNbBox[k]->setText(QString::fromLatin1(rows[k].trees));
        window.MortalUpDown[k]->setValue(rows[k].mortality);
        window.StratMeanBox[k]->setText(QString::fromLatin1(rows[k].mean));
        window.StratVarBox[k]->setText(QString::fromLatin1(rows[k].variance));
    }
    window.CalculateButton->click();
    return grabWhole(window);
}

const Registrar simpleOpening{bothLanguages(QStringLiteral("SimpleRSampleForm"), opening<SimpleRSampleForm>)};
const Registrar simpleComputed{bothLanguages(QStringLiteral("SimpleRSampleForm-population"), simpleWithPopulation)};
const Registrar stratifiedOpening{
    bothLanguages(QStringLiteral("StratifiedRSampleForm"), opening<StratifiedRSampleForm>)};
const Registrar stratifiedResult{bothLanguages(QStringLiteral("StratifiedRSampleForm-computed"), stratifiedComputed)};

} // namespace
} // namespace lignovar::shots
