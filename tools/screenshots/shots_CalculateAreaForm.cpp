// The area window: as it opens, and with a longitude/latitude outline
// computed on WGS 84.

#include "tools/screenshots/Shots.h"

#include "windows/CalculateAreaForm.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace lignovar::shots {
namespace {

QImage opening()
{
    CalculateAreaForm window;
    return grabWindow(window);
}

QImage longitudeLatitude()
{
    CalculateAreaForm window;
    window.long_latUnitButton->setChecked(true);
    window.CoordSystemOptionBox->setCurrentIndex(1);
    window.CoordinaRichTextBox->setPlainText(QStringLiteral("-71.284996,46.779001\n-71 16.902,46 46.761\n"
                                                            "-71 16 52.32,46 46 51.6\n-71.2835\t46.78165\n"
                                                            "-71 17.124,46 46.836"));
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

const Registrar openingShots{bothLanguages(QStringLiteral("CalculateAreaForm"), opening)};
const Registrar longitudeLatitudeShots{
    bothLanguages(QStringLiteral("CalculateAreaForm-longitude-latitude"), longitudeLatitude)};

} // namespace
} // namespace lignovar::shots
