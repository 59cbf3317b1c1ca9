// The area window: as it opens; the longitude/latitude example computed on
// WGS 84, with its drawing and geodesic check; and the metres example with
// two vertices swapped, whose outline crosses itself; and degrees and
// minutes written with a decimal comma, warned about under the drawing; a
// 100 m square and a 50 km outline, for their scale bars.

#include "tools/screenshots/Shots.h"

#include "geodata/OutlineFile.h"
#include "geodata/OutlineSaving.h"
#include "windows/CalculateAreaForm.h"
#include "windows/OutlineChoiceDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>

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

// examples/outline-metres.txt with its third and fourth vertices swapped.
const QString CrossingOutline = QStringLiteral("0,0\n152.4,0\n75.5,130.1\n160.25,98.6\n-10.2,88.75\n");

QImage crossing()
{
    CalculateAreaForm window;
    window.CoordinaRichTextBox->setPlainText(CrossingOutline);
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

// Page 1 of its Save as PDF: the warning wrapped to the page.
QImage crossingPdf()
{
    CalculateAreaForm window;
    window.CoordinaRichTextBox->setPlainText(CrossingOutline);
    window.CalculAreaButton_Click();
    return window.areaDocument ? pdfFirstPage(*window.areaDocument) : QImage();
}

QImage decimalComma()
{
    CalculateAreaForm window;
    window.long_latUnitButton->setChecked(true);
    window.CoordSystemOptionBox->setCurrentIndex(1);
    window.CoordinaRichTextBox->setPlainText(
        exampleText("outline-lonlat.txt").replace(QStringLiteral("46 46."), QStringLiteral("46 46,")));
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
const Registrar crossingPdfShots{bothLanguages(QStringLiteral("CalculateAreaForm-crossing-pdf"), crossingPdf)};
const Registrar squareShots{bothLanguages(QStringLiteral("CalculateAreaForm-square-100m"), square100m)};
const Registrar outline50kmShots{bothLanguages(QStringLiteral("CalculateAreaForm-outline-50km"), outline50km)};
const Registrar decimalCommaShots{bothLanguages(QStringLiteral("CalculateAreaForm-decimal-comma"), decimalComma)};

} // namespace
} // namespace lignovar::shots

// GPS and GIS files: a GPX track walked round the example outline (a point
// every 2 m or so, with the scatter of a receiver), and the second polygon of
// examples/stands.kml with the choice among its two placemarks.
namespace lignovar::shots {
namespace {

QString walkedTrack(const QString& folder)
{
    const std::vector<std::array<double, 2>> corners{
        {-71.284996, 46.779001}, {-71.2817, 46.77935}, {-71.2812, 46.781}, {-71.2835, 46.78165}, {-71.2854, 46.7806}};
    OutlineToSave track;
    unsigned int noise = 12345;
    const auto scatter = [&noise] {
        noise = noise * 1103515245u + 12345u;
        return (static_cast<double>((noise >> 16) % 1000) / 1000.0 - 0.5) * 0.00003;
    };
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& from = corners[i];
        const auto& to = corners[(i + 1) % corners.size()];
        const int steps = 120;
        for (int step = 0; step < steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            // Receivers write 7 decimals.
            const auto decimals7 = [](double degrees) { return std::round(degrees * 1e7) / 1e7; };
            track.vertices.push_back({decimals7(from[0] + t * (to[0] - from[0]) + scatter()),
                                      decimals7(from[1] + t * (to[1] - from[1]) + scatter())});
        }
    }
    track.coordinateSystem = CoordinateSystem::WGS84;
    track.name = QStringLiteral("Boundary walk");
    const QString path = folder + QStringLiteral("/boundary-walk.gpx");
    SavingOutline(path, track);
    return path;
}

QImage gpxTrack()
{
    const QTemporaryDir folder;
    CalculateAreaForm window;
    window.OpeningFile(walkedTrack(folder.path()));
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

const OutlineFileContents& contents()
{
    static const OutlineFileContents stands =
        ReadingOutlineFile(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/stands.kml"));
    return stands;
}

QImage kmlPolygon()
{
    // The second placemark of examples/stands.kml alone in a KML file, as
    // the choice dialog would leave it.
    const QTemporaryDir folder;
    const FileOutline* lot = contents().choices().back();
    OutlineToSave polygon;
    polygon.vertices = lot->vertices;
    polygon.coordinateSystem = CoordinateSystem::WGS84;
    polygon.name = lot->name;
    const QString path = folder.path() + QStringLiteral("/lot-15.kml");
    SavingOutline(path, polygon);
    CalculateAreaForm window;
    window.OpeningFile(path);
    window.CalculAreaButton_Click();
    return grabWindow(window);
}

QImage outlineChoice()
{
    QStringList lines;
    for (const FileOutline* outline : contents().choices())
        lines.append(Describing_FileOutline(*outline));
    OutlineChoiceDialog dialog(nullptr, QStringLiteral("stands.kml"), lines);
    return grabWindow(dialog);
}

const Registrar gpxShots{bothLanguages(QStringLiteral("CalculateAreaForm-gpx-track"), gpxTrack)};
const Registrar kmlShots{bothLanguages(QStringLiteral("CalculateAreaForm-kml-polygon"), kmlPolygon)};
const Registrar choiceShots{bothLanguages(QStringLiteral("CalculateAreaForm-outline-choice"), outlineChoice)};

} // namespace
} // namespace lignovar::shots
