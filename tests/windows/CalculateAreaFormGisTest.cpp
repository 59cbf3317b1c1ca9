// The area window with GPS and GIS files that ogr2ogr writes: Select File
// fills the vertex box and sets the units and coordinate system, Compute
// then gives the hectares of the typed list; several outlines are chosen in
// a dialog; refused files leave the box alone; Save Outline writes what
// Compute used.

#include "tests/geodata/GeodataTestSupport.h"
#include "tests/support/GisFiles.h"
#include "tests/windows/WindowTest.h"

#include "geodata/OutlineFile.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "tests/windows/ProgressWatch.h"
#include "windows/CalculateAreaForm.h"
#include "windows/OutlineChoiceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace lignovar::testing {
namespace {

// Each test asks window() for the one form, queues an answer for the file chooser, clicks, and
// reads the message boxes back from platform().messages. Answers are queued before the click that
// uses them, and tests of the French texts call useFrench() before the first window(). Expected
// hectares come from ComputingArea() on the typed example, so file and typed list are held to the
// same result.
class CalculateAreaFormGisTest : public OneWindowTest<CalculateAreaForm> {
protected:
    // Writes the features into the test's scratch directory and returns the path, ready for
    // opening(). The arguments decide the format or the projection, as with gpxTracks() or the
    // -s_srs and -t_srs pair of the shapefile test.
    QString make(const QString& fileName, const std::vector<GisFeature>& features, const QStringList& arguments)
    {
        return makingGisFile(scratchDirectory(), fileName, features, arguments);
    }

    // Chooses path in Select File.
    void opening(const QString& path)
    {
        // The answer has to be in the queue first, because the click is what asks for it.
        platform().openAnswers.push_back(path);
        click(window().SelectFilebutton);
    }

    // The hectares of the typed example list on WGS 84, as its message shows
    // them (the message it showed is dropped).
    QString typedExampleMessage()
    {
        const QString message = ComputingArea(exampleText("outline-lonlat.txt"), CoordinateUnits::LongitudeLatitude,
                                              CoordinateSystem::WGS84)
                                    .message;
        // ComputingArea() posts its message to the same platform as the window. Left there, it
        // would stand before the window's own message and break the tests that expect a list of
        // exactly one text. The call drops every earlier message too, so check those before
        // calling it.
        platform().messages.clear();
        return message;
    }
};

TEST_F(CalculateAreaFormGisTest, GpxTrackFillsTheBoxInLongitudeLatitudeAndComputesTheTypedHectares)
{
    // Taken before the file is opened, so that the check for no messages further down speaks of
    // the loading alone.
    const QString expected = typedExampleMessage();
    const QString path =
        make(QStringLiteral("walk.gpx"), {{wktLine(exampleVertices()), QStringLiteral("Walk")}}, gpxTracks());
    CalculateAreaForm& form = window();
    // Three lines of metres stand in the box beforehand. The later count of 5 lines therefore
    // shows that the file replaced them, since adding to them would give 8.
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("0,0\n100,0\n100,100"));
    opening(path);

    EXPECT_TRUE(platform().messages.empty()) << platform().texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form.long_latUnitButton->isChecked());
    EXPECT_EQ(form.CoordSystemOptionBox->currentText(), QStringLiteral("WGS 84"));
    EXPECT_TRUE(form.CoordSystemOptionBox->isVisible());
    EXPECT_EQ(form.fileCoord, path);
    EXPECT_EQ(form.CoordinaRichTextBox->blockCount(), 5);
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("-71.284996,46.779001"));
    EXPECT_TRUE(form.OutlineFileLabel->isVisible());
    EXPECT_EQ(form.OutlineFileLabel->text(),
              QStringLiteral("From walk.gpx: tracks, feature 1 \"Walk\": line of 5 vertices"));
    // Loading alone does not enable saving. The button waits for a Compute, since what gets saved
    // is the computed outline.
    EXPECT_FALSE(form.SaveOutlineButton->isEnabled());

    click(form.CalculAreaButton);
    EXPECT_EQ(platform().texts(), QStringList{expected});
    EXPECT_TRUE(form.SaveOutlineButton->isEnabled());

    // Typed over, the box is no longer the file's outline.
    form.CoordinaRichTextBox->moveCursor(QTextCursor::End);
    // The key lands at the end of the last latitude. One changed digit is enough to hide the file
    // label, disable saving and put Area back to 0.
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("5"));
    EXPECT_FALSE(form.OutlineFileLabel->isVisible());
    EXPECT_FALSE(form.SaveOutlineButton->isEnabled());
    EXPECT_EQ(form.Area, 0.0f);
}

TEST_F(CalculateAreaFormGisTest, UtmShapefileSetsUtmAndPolygonHolesAreNamedInFrench)
{
    useFrench();
    const std::vector<std::array<double, 2>> vertices = exampleVertices();
    // A WKT ring repeats its first point at the end, so these four pairs make a hole of three
    // vertices, the count given in the label.
    const QString hole = QStringLiteral("(-71.2840 46.7797,-71.2830 46.7797,-71.2830 46.7803,-71.2840 46.7797)");
    // ogr2ogr reprojects from WGS 84 degrees (EPSG:4326) to UTM zone 19 north (EPSG:32619). Zone
    // 19 fits the lot: (180 - 71.28) / 6 = 18.12, and the zone number is the whole part plus one.
    const QString path =
        make(QStringLiteral("lot.shp"), {{QStringLiteral("POLYGON((%1),%2)").arg(wktPoints(vertices, true), hole), {}}},
             {QStringLiteral("-s_srs"), QStringLiteral("EPSG:4326"), QStringLiteral("-t_srs"),
              QStringLiteral("EPSG:32619")});
    CalculateAreaForm& form = window();
    opening(path);
    EXPECT_TRUE(platform().messages.empty()) << platform().texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form.UTMUnitButton->isChecked());
    EXPECT_FALSE(form.CoordSystemOptionBox->isVisible());
    EXPECT_EQ(form.OutlineFileLabel->text(),
              QStringLiteral("De lot.shp : lot, entité 1 : polygone de 5 sommets\n"
                             "Contour extérieur seul : le trou de 3 sommets n'est pas soustrait."));
    click(form.CalculAreaButton);
    ASSERT_EQ(platform().messages.size(), 1u);
    // The hole measures about 76 m by 67 m, halved, or 0.25 ha. Subtracting it would give about
    // 6.45, so 6.70 confirms what the label says. The decimal point stays because useFrench()
    // changes the language and not the regional number format.
    EXPECT_TRUE(platform().messages[0].text.startsWith(QStringLiteral("La suface calculée est:  6.70")))
        << platform().messages[0].text.toStdString();
}

TEST_F(CalculateAreaFormGisTest, SeveralPlacemarksAreChosenInADialog)
{
    // Four vertices here against five in Lot 14, so the line count of the box tells which outline
    // was taken.
    std::vector<std::array<double, 2>> square{{-71.3, 46.8}, {-71.299, 46.8}, {-71.299, 46.801}, {-71.3, 46.801}};
    const QString path = make(
        QStringLiteral("lots.kml"),
        {{wktPolygon(square), QStringLiteral("Square")}, {wktPolygon(exampleVertices()), QStringLiteral("Lot 14")}},
        byExtension(QStringLiteral("lots.kml")));
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("1,1\n2,2\n3,1"));

    // Cancel first: nothing changes.
    QStringList listed;
    QString question;
    // The callback must be registered before opening(), which returns only after the dialog has
    // been answered: the checks below read listed and question straight afterwards.
    whenShown<OutlineChoiceDialog>([&](OutlineChoiceDialog& dialog) {
        EXPECT_EQ(visibleWindows<OutlineChoiceDialog>().size(), 1u);
        for (int i = 0; i < dialog.OutlineChoiceList->count(); ++i)
            listed.append(dialog.OutlineChoiceList->item(i)->text());
        question = dialog.OutlineChoiceLabel->text();
        dialog.OutlineChoiceButtons->button(QDialogButtonBox::Cancel)->click();
    });
    opening(path);
    EXPECT_EQ(question, QStringLiteral("The file lots.kml holds 2 outlines. Which one gives the area?"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("lots, feature 1 \"Square\": polygon of 4 vertices"),
                                   QStringLiteral("lots, feature 2 \"Lot 14\": polygon of 5 vertices")}));
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), QStringLiteral("1,1\n2,2\n3,1"));
    // Metres is the unit checked when the window opens, so a cancelled choice has not touched the
    // units either.
    EXPECT_TRUE(form.mtCoordUnitButton->isChecked());
    EXPECT_EQ(form.fileCoord, QString());

    // The second one, then OK.
    whenShown<OutlineChoiceDialog>([&](OutlineChoiceDialog& dialog) {
        // Rows count from 0, so row 1 is "feature 2", Lot 14.
        dialog.OutlineChoiceList->setCurrentRow(1);
        dialog.OutlineChoiceButtons->button(QDialogButtonBox::Ok)->click();
    });
    opening(path);
    EXPECT_EQ(form.CoordinaRichTextBox->blockCount(), 5);
    EXPECT_TRUE(form.long_latUnitButton->isChecked());
    // Called after both openings, this also empties the message list, which leaves the message of
    // Compute as the only one compared below.
    const QString expected = typedExampleMessage();
    click(form.CalculAreaButton);
    EXPECT_EQ(platform().texts(), QStringList{expected});
}

TEST_F(CalculateAreaFormGisTest, ProgressOfTheFileEndsFullAndClosesBeforeTheChoiceAndTheMessages)
{
    std::vector<GisFeature> features;
    for (int k = 0; k < 3; ++k) {
        // Squares of 0.001 degree, one degree of longitude apart: k = 1 starts at -70.3. Three
        // features in one file are what brings up the choice dialog.
        std::vector<std::array<double, 2>> square{
            {-71.3 + k, 46.8}, {-71.299 + k, 46.8}, {-71.299 + k, 46.801}, {-71.3 + k, 46.801}};
        features.push_back({wktPolygon(square), QStringLiteral("Lot %1").arg(k + 1)});
    }
    const QString several = make(QStringLiteral("lots.kml"), features, byExtension(QStringLiteral("lots.kml")));
    // The second file takes the other way out: its single line has two vertices, so it ends in a
    // message and not in a choice.
    const QString gate = make(QStringLiteral("gate.geojson"),
                              {{QStringLiteral("LINESTRING(-71.28 46.78,-71.29 46.78)"), QStringLiteral("Gate")}},
                              byExtension(QStringLiteral("gate.geojson")));
    window();
    for (const QString& path : {several, gate}) {
        SCOPED_TRACE(path.toStdString());
        // A new watch for each file, made before opening(), so that its values belong to this file
        // alone.
        const ProgressWatch watch(platform());
        whenShown<OutlineChoiceDialog>([&](OutlineChoiceDialog& dialog) {
            dialog.OutlineChoiceButtons->button(QDialogButtonBox::Cancel)->click();
        });
        opening(path);
        // Without a progress dialog the last value and the maximum would mean nothing, hence the
        // stop here.
        ASSERT_TRUE(watch.shown);
        EXPECT_EQ(watch.lastValue, watch.maximum);
        EXPECT_EQ(watch.windowsOverTheDialog, QStringList());
        EXPECT_EQ(watch.messagesOverTheDialog, QStringList());
    }
    // The count covers both passes, so it also shows that cancelling the choice for lots.kml adds
    // no message.
    EXPECT_EQ(platform().messages.size(), 1u); // the line of two vertices
}

TEST_F(CalculateAreaFormGisTest, RefusedFilesSayWhyAndLeaveTheBox)
{
    // Plain text under a .gpx name: the refusal has to come from the content, as the extension is
    // one the window accepts.
    const QString notes = QDir(scratchDirectory()).filePath(QStringLiteral("notes.gpx"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Walked the boundary on Monday.\n");
    // Closing writes the buffered bytes to disk before the window reads the file.
    file.close();
    const QString twoPoints = make(QStringLiteral("gate.geojson"),
                                   {{QStringLiteral("LINESTRING(-71.28 46.78,-71.29 46.78)"), QStringLiteral("Gate")}},
                                   byExtension(QStringLiteral("gate.geojson")));
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("1,1\n2,2\n3,1"));
    opening(notes);
    opening(twoPoints);
    // Both refusals are compared in the order of opening, one message per file with no extra box.
    EXPECT_EQ(platform().texts(),
              (QStringList{QStringLiteral("The file \"notes.gpx\" is not a vector file that GDAL can read (GPX, KML, "
                                          "KMZ, GeoJSON, Shapefile, GeoPackage)."),
                           QStringLiteral("gate, feature 1 \"Gate\": line of 2 vertices has fewer than three "
                                          "vertices: an outline needs at least three.")}));
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), QStringLiteral("1,1\n2,2\n3,1"));
    EXPECT_EQ(form.fileCoord, QString());
}

TEST_F(CalculateAreaFormGisTest, SaveOutlineWritesTheComputedOutlineWithItsHectares)
{
    CalculateAreaForm& form = window();
    form.long_latUnitButton->setChecked(true);
    // Entry 1 is WGS 84, the system that typedExampleMessage() also uses.
    form.CoordSystemOptionBox->setCurrentIndex(1);
    form.CoordinaRichTextBox->setPlainText(exampleText("outline-lonlat.txt"));
    click(form.CalculAreaButton);
    // A click on a disabled button does nothing, and the save checks below would then fail for a
    // misleading reason.
    ASSERT_TRUE(form.SaveOutlineButton->isEnabled());

    const QString saved = QDir(scratchDirectory()).filePath(QStringLiteral("lot.gpkg"));
    platform().saveAnswers.push_back(saved);
    click(form.SaveOutlineButton);
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Save Outline"));
    EXPECT_EQ(platform().saveRequests[0].folderKind, QStringLiteral("area"));
    EXPECT_TRUE(platform().saveRequests[0].filter.startsWith(QStringLiteral("GeoJSON (*.geojson)|*.geojson|")));
    EXPECT_EQ(platform().messages.size(), 1u) << "only the result message";

    const OutlineFileContents contents = ReadingOutlineFile(saved);
    // The saved file holds a single outline, so no selection is passed. A null outline comes with
    // its reason in problem, and the assertion keeps the next line from dereferencing it.
    const OutlineChoice choice = ChoosingOutline(contents, {});
    ASSERT_NE(choice.outline, nullptr) << choice.problem.toStdString();
    expectSameRing(choice.outline->vertices, exampleVertices(), 0);
    const QString info =
        runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-q"), saved});
    // Computed again at full double precision, because the area_ha attribute is compared with the
    // round-trip text of the number and not with the shortened figure of the message. This call
    // posts a message of its own.
    const double hectares =
        ComputingArea(exampleText("outline-lonlat.txt"), CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84)
            .hectares;
    EXPECT_TRUE(info.contains(QStringLiteral("area_ha (Real) = ") + Numbers::roundTrip(hectares)))
        << info.toStdString();

    // Metres of no known system cannot go to KML: the message, no file.
    form.mtCoordUnitButton->setChecked(true);
    form.CoordinaRichTextBox->setPlainText(exampleText("outline-metres.txt"));
    click(form.CalculAreaButton);
    const QString kml = QDir(scratchDirectory()).filePath(QStringLiteral("metres.kml"));
    platform().saveAnswers.push_back(kml);
    click(form.SaveOutlineButton);
    // The list already holds two results of Compute and the one from the direct ComputingArea()
    // call, so only the last text is compared.
    EXPECT_EQ(platform().texts().constLast(),
              QStringLiteral("The vertices are metres of no known coordinate system, and a KML file holds longitude "
                             "and latitude: save them as .gpkg or .shp."));
    EXPECT_FALSE(QFile::exists(kml));
}

TEST_F(CalculateAreaFormGisTest, LongTrackFillsTheBoxAndComputes)
{
    // 50 000 points round a circle of some 1.1 km.
    std::vector<std::array<double, 2>> points;
    constexpr int count = 50000;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / count;
        // In metres this is an ellipse: 0.01 degree is about 1,112 m northwards but only about 763
        // m eastwards at this latitude. Pi times both gives about 266 ha, the figure expected at
        // the end. The index stops at count - 1, so the first point is not repeated.
        points.push_back({-71.28 + 0.01 * std::cos(angle), 46.78 + 0.01 * std::sin(angle)});
    }
    const QString path =
        make(QStringLiteral("long.gpx"), {{wktLine(points), QStringLiteral("Long walk")}}, gpxTracks());
    CalculateAreaForm& form = window();
    opening(path);
    EXPECT_TRUE(platform().messages.empty()) << platform().texts().join(QLatin1Char('\n')).toStdString();
    // Every point arrives, with none thinned out and no empty line at the end.
    EXPECT_EQ(form.CoordinaRichTextBox->blockCount(), count);
    click(form.CalculAreaButton);
    // Computed from the text in the box, so that both sides read the same digits. It runs after
    // the click and posts the second message, which is why two are expected and the window's is
    // the first.
    const QString expected = ComputingArea(form.CoordinaRichTextBox->toPlainText(), CoordinateUnits::LongitudeLatitude,
                                           CoordinateSystem::WGS84)
                                 .message;
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[0].text, expected);
    EXPECT_TRUE(expected.startsWith(QStringLiteral("Area calculated:  266.")));
}

} // namespace
} // namespace lignovar::testing
