// The plantation window: as it opens (simple random sampling), filled for
// simple random sampling, and after a stratified Compute on
// examples/plantation-stratified.txt with the result window it opened, as a
// 1366×768 screen shows it.

#include "tools/screenshots/Shots.h"

#include "windows/GlobalPlantInfoForm.h"
#include "windows/TextForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace lignovar::shots {
namespace {

QString example(const char* name)
{
    QFile file(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Clone 12, 4 ha, three strata of 1200 (5 % mortality), 2500 and 800
// (2.5 %) trees, computed.
void computingStratified(GlobalPlantInfoForm& window)
{
    window.SpeciescomboBox->setCurrentIndex(11);
    window.PlacetextBox->setText(QStringLiteral("Ferme Beauséjour, parcelle 3"));
    window.AreaTextBox->setText(QStringLiteral("4"));
    window.StratifRSampRd->setChecked(true);
    window.nbStratUpDown->setValue(3);
    const struct {
        const char* trees;
        double mortality;
    } strata[] = {{"1200", 5}, {"2500", 0}, {"800", 2.5}};
    for (int i = 0; i < 3; ++i) {
        window.TreeNbBox[i]->setText(QLatin1String(strata[i].trees));
        window.MortalUpDown[i]->setValue(strata[i].mortality);
    }
    window.DiamHeightRichTextBox->setPlainText(example("plantation-stratified.txt"));
    window.CalculateButton->click();
}

QImage opening()
{
    GlobalPlantInfoForm window;
    return grabWindow(window);
}

// Clone 5 on 2.5 ha of 10000 trees with 2.5 % mortality.
QImage simpleFilled()
{
    GlobalPlantInfoForm window;
    window.SpeciescomboBox->setCurrentIndex(4);
    window.PlacetextBox->setText(QStringLiteral("Ferme Beauséjour, parcelle 3"));
    window.AreaTextBox->setText(QStringLiteral("2.5"));
    window.TotTreeNbTxtBox->setText(QStringLiteral("10000"));
    window.MortalRateNumUpDown->setValue(2.5);
    window.DiamHeightRichTextBox->setPlainText(example("plantation-simple.txt"));
    return grabWindow(window);
}

QImage stratifiedComputed()
{
    GlobalPlantInfoForm window;
    computingStratified(window);
    return grabWindow(window);
}

// Sized as on a 1366×768 screen under a panel of 40 pixels.
QImage stratifiedResults()
{
    GlobalPlantInfoForm window;
    computingStratified(window);
    if (!window.resultForm)
        return {};
    window.resultForm->SizingToScreen(QRect(0, 0, 1366, 728));
    typingPlanPrecision(*window.resultForm, 33.5);
    return grabWindow(*window.resultForm);
}

// Stratified random sampling with 10 strata on a 1366 x 768 laptop whose
// task bar leaves 1366 x 728: the window with its title bar in that room.
QImage tenStrataOnALaptop()
{
    GlobalPlantInfoForm window;
    window.SpeciescomboBox->setCurrentIndex(11);
    window.PlacetextBox->setText(QStringLiteral("Ferme Beauséjour, parcelle 3"));
    window.AreaTextBox->setText(QStringLiteral("4"));
    window.StratifRSampRd->setChecked(true);
    window.nbStratUpDown->setValue(10);
    for (int i = 0; i < 10; ++i)
        window.TreeNbBox[i]->setText(QString::number(400 + 50 * i));
    window.DiamHeightRichTextBox->setPlainText(example("plantation-stratified.txt"));
    constexpr int titleBar = 28; // drawn by grabWindow
    window.resize(1366, 728 - titleBar);
    return grabWindow(window);
}

// Page 1 of the result window's Save as PDF.
QImage stratifiedResultsPdf()
{
    GlobalPlantInfoForm window;
    computingStratified(window);
    return window.resultForm ? pdfFirstPage(window.resultForm->reportDocument) : QImage();
}

const Registrar openingShots{bothLanguages(QStringLiteral("GlobalPlantInfoForm"), opening)};
const Registrar simpleShots{bothLanguages(QStringLiteral("GlobalPlantInfoForm-simple"), simpleFilled)};
const Registrar stratifiedShots{bothLanguages(QStringLiteral("GlobalPlantInfoForm-stratified"), stratifiedComputed)};
const Registrar resultShots{bothLanguages(QStringLiteral("GlobalPlantInfoForm-stratified-results"), stratifiedResults)};
const Registrar laptopShots{bothLanguages(QStringLiteral("GlobalPlantInfoForm-10strata-1366x768"), tenStrataOnALaptop)};
const Registrar resultPdfShots{
    bothLanguages(QStringLiteral("GlobalPlantInfoForm-stratified-results-pdf"), stratifiedResultsPdf)};

} // namespace
} // namespace lignovar::shots
