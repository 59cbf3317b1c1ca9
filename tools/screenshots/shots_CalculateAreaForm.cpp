// The area window: as it opens; the longitude/latitude example computed on
// WGS 84, with its drawing and geodesic check; and the metres example with
// two vertices swapped, whose outline crosses itself; and degrees and
// minutes written with a decimal comma, warned about under the drawing; a
// 100 m square and a 50 km outline, for their scale bars.

#include "tools/screenshots/Shots.h"

#include "windows/CalculateAreaForm.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace lignovar::shots {
namespace {

QString exampleText(const char* name)
{
    QFile file(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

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
    window.CoordinaRichTextBox->setPlainText(exampleText("outline-lonlat.txt"));
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

// Page 1 of its Save as PDF.
QImage longitudeLatitudePdf()
{
    CalculateAreaForm window;
    window.long_latUnitButton->setChecked(true);
    window.CoordSystemOptionBox->setCurrentIndex(1);
    window.CoordinaRichTextBox->setPlainText(exampleText("outline-lonlat.txt"));
    window.CalculAreaButton_Click();
    return window.areaDocument ? pdfFirstPage(*window.areaDocument) : QImage();
}

QImage crossing()
{
    CalculateAreaForm window;
    // examples/outline-metres.txt with its third and fourth vertices swapped.
    window.CoordinaRichTextBox->setPlainText(
        QStringLiteral("0,0\n152.4,0\n75.5,130.1\n160.25,98.6\n-10.2,88.75\n"));
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

QImage decimalComma()
{
    CalculateAreaForm window;
    window.long_latUnitButton->setChecked(true);
    window.CoordSystemOptionBox->setCurrentIndex(1);
    window.CoordinaRichTextBox->setPlainText(exampleText("outline-lonlat.txt").replace(QStringLiteral("46 46."),
                                                                                       QStringLiteral("46 46,")));
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

// A computed outline in metres, to show the drawing's scale bar.
QImage metres(const QString& vertices)
{
    CalculateAreaForm window;
    window.CoordinaRichTextBox->setPlainText(vertices);
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

QImage square100m() { return metres(QStringLiteral("0,0\n100,0\n100,100\n0,100\n")); }

QImage outline50km()
{
    return metres(QStringLiteral("0,0\n50000,0\n46000,21000\n52000,38000\n23000,31000\n4000,36000\n"));
}

const Registrar openingShots{bothLanguages(QStringLiteral("CalculateAreaForm"), opening)};
const Registrar longitudeLatitudeShots{
    bothLanguages(QStringLiteral("CalculateAreaForm-longitude-latitude"), longitudeLatitude)};
const Registrar longitudeLatitudePdfShots{
    bothLanguages(QStringLiteral("CalculateAreaForm-lonlat-pdf"), longitudeLatitudePdf)};
const Registrar crossingShots{bothLanguages(QStringLiteral("CalculateAreaForm-crossing"), crossing)};
const Registrar squareShots{bothLanguages(QStringLiteral("CalculateAreaForm-square-100m"), square100m)};
const Registrar outline50kmShots{bothLanguages(QStringLiteral("CalculateAreaForm-outline-50km"), outline50km)};
const Registrar decimalCommaShots{bothLanguages(QStringLiteral("CalculateAreaForm-decimal-comma"), decimalComma)};

} // namespace
} // namespace lignovar::shots
