// The area window: its texts in both languages, the unit buttons and the
// coordinate-system list, loading a file, Compute with every unit and
// coordinate system, and the area handed back to the window that opened it.

#include "tests/support/CliProcess.h"
#include "tests/support/PdfText.h"
#include "tests/windows/WindowTest.h"
#include "tests/windows/WindowTexts.h"

#include "area/PolygonArea.h"
#include "reference/BiomassUtilities.h"
#include "windows/CalculateAreaForm.h"
#include "windows/HelpForm.h"
#include "windows/services/QtPlatform.h"
#include "windows/widgets/OutlinePreview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace lignovar::testing {
namespace {

// 100 m by 100 m is 10,000 m², or exactly 1 hectare, so tests can compare Area with 1.0f without
// rounding.
const QString Square = QStringLiteral("0,0\n100,0\n100,100\n0,100");
// Every file the window reads first, then the vertex files, the GPS and GIS
// files and every file.
const QString OpenFilter = QStringLiteral(
    "Outline files|*.txt;*.csv;*.gpx;*.kml;*.kmz;*.geojson;*.json;*.shp;*.gpkg;*.zip|txt files(*.txt)| *.txt|CSV "
    "files (*.csv)|*.csv|GPS and GIS files|*.gpx;*.kml;*.kmz;*.geojson;*.json;*.shp;*.gpkg;*.zip|All Files (*.*)|*.*");

// Also called in the table of ComputeRoadTest, which GoogleTest evaluates while it registers the
// tests. No fixture exists at that time, so this must stay a free function that needs neither
// window() nor platform().
QString sourceText(const char* relativePath) { return QString::fromUtf8(readSourceFile(relativePath)); }

// Base of nearly all tests below. They set the form's controls directly, click through click(),
// and read the boxes from platform().texts(). Changes to the vertex text matter most:
// setPlainText() and typed keys both refresh the drawing and drop an earlier result, so a test
// that needs a certain Area sets it after the text.
class CalculateAreaFormTest : public OneWindowTest<CalculateAreaForm> {
protected:
    // Types text at the end of the vertex box, key by key.
    void typeVertices(const QString& text)
    {
        // setPlainText() leaves the cursor at the start of the document, so without this move the
        // keys would go in front of the first vertex.
        window().CoordinaRichTextBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(window().CoordinaRichTextBox, text);
    }

    QString writeScratchFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(scratchDirectory()).filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions need a function that returns
        // void. The file is closed, and so written out, when it leaves scope at the return.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(CalculateAreaFormTest, OpensInEnglishWithMetresCheckedAndNoCoordinateSystem)
{
    CalculateAreaForm& form = window();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("LIGNOVAR - Compute Area"));
    // Controls are looked up by object name. The blank after "Meters" belongs to the expected
    // text, and the Back and Help buttons have no text of their own because a label beside each
    // carries it.
    expectControlTexts(form, {
                                 {"CoordinaUnitsGrBox", "Coordinate Units"},
                                 {"mtCoordUnitButton", "Meters "},
                                 {"UTMUnitButton", "UTM (Meters)"},
                                 {"long_latUnitButton", "Longitude - Latitude"},
                                 {"CoordSystDatumlabel", "Coordinate system"},
                                 {"VerticeDataLabel", "Vertice data"},
                                 {"CoordinaLabel", "Coordinates must be entered in sequential order"},
                                 {"SelectFilebutton", "Select File"},
                                 {"CalculAreaButton", "Compute"},
                                 {"ClearButton", "Clear Data"},
                                 {"BackButton", ""},
                                 {"BackLabel", "Back"},
                                 {"HelpButton", ""},
                                 {"HelpLabel", "Help"},
                             });
    EXPECT_EQ(child<QPlainTextEdit>(&form, "FormExpLon_lat_richTextBox")->toPlainText(),
              QStringLiteral("Coordinates longitude and latitude must be separated by tab or comma.\n"
                             "Possible formats:\n"
                             "1: Degrees, minutes, seconds : 69 34 26.2,47 46 25.0\n"
                             "2: Degrees, minutes : -71 17.100,46 46.740\n"
                             "3: Decimal form : -71.284996,46.779001"));
    EXPECT_TRUE(form.FormExpLon_lat_richTextBox->isReadOnly());

    EXPECT_TRUE(form.mtCoordUnitButton->isChecked());
    EXPECT_FALSE(form.CoordSystDatumlabel->isVisible());
    EXPECT_FALSE(form.CoordSystemOptionBox->isVisible());
    EXPECT_FALSE(form.CoordSystemOptionBox->isEnabled());
    // -1 means that no entry is selected. Longitude and latitude therefore cannot be computed
    // until the user picks a system.
    EXPECT_EQ(form.CoordSystemOptionBox->currentIndex(), -1);
    // A fatal check, because the entries are read by index next. The order matters beyond this
    // test: others select entry 1 for WGS 84 and 2 for NAD 27.
    ASSERT_EQ(form.CoordSystemOptionBox->count(), 3);
    EXPECT_EQ(form.CoordSystemOptionBox->itemText(0), QStringLiteral("No GPS"));
    EXPECT_EQ(form.CoordSystemOptionBox->itemText(1), QStringLiteral("WGS 84"));
    EXPECT_EQ(form.CoordSystemOptionBox->itemText(2), QStringLiteral("NAD 27"));
    EXPECT_FALSE(form.CoordSystemOptionBox->isEditable());
    // This is the state "nothing computed", to which every change of the vertex text returns: Area
    // at 0 and no polygonArea.
    EXPECT_EQ(form.Area, 0.0f);
    EXPECT_FALSE(form.polygonArea.has_value());
    EXPECT_EQ(form.CoordinaRichTextBox->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(CalculateAreaFormTest, TabTypesATabInTheVertexBox)
{
    window().CoordinaRichTextBox->setFocus();
    typeVertices(QStringLiteral("345.45"));
    // Tab separates two values just as a comma does, so the key has to insert a character here and
    // must not move the focus to the next control.
    QTest::keyClick(window().CoordinaRichTextBox, Qt::Key_Tab);
    typeVertices(QStringLiteral("64.78"));
    EXPECT_EQ(window().CoordinaRichTextBox->toPlainText(), QStringLiteral("345.45\t64.78"));
}

TEST_F(CalculateAreaFormTest, FrenchTexts)
{
    // The language is set before window() creates the form, whereas the next test translates a
    // form that is already open.
    useFrench();
    CalculateAreaForm& form = window();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SYLVANOR - Calcul de la surface"));
    EXPECT_EQ(form.CoordinaUnitsGrBox->title(), QStringLiteral("Unités des coordonnées"));
    EXPECT_EQ(form.mtCoordUnitButton->text(), QStringLiteral("mètres"));
    EXPECT_EQ(form.UTMUnitButton->text(), QStringLiteral("UTM (mètres)"));
    EXPECT_EQ(form.long_latUnitButton->text(), QStringLiteral("Longitude - Latitude"));
    EXPECT_EQ(form.CoordSystDatumlabel->text(), QStringLiteral("Système de coordonnées"));
    EXPECT_EQ(form.VerticeDataLabel->text(), QStringLiteral("Données des sommets"));
    EXPECT_EQ(form.CoordinaLabel->text(), QStringLiteral("Les données doivent être entrées en ordre séquentiel"));
    EXPECT_EQ(form.SelectFilebutton->text(), QStringLiteral("Selectionner fichier"));
    EXPECT_EQ(form.CalculAreaButton->text(), QStringLiteral("Calculer"));
    EXPECT_EQ(form.ClearButton->text(), QStringLiteral("Effacer données"));
    EXPECT_EQ(form.BackLabel->text(), QStringLiteral("Précédent"));
    EXPECT_EQ(form.HelpLabel->text(), QStringLiteral("Aide"));
    EXPECT_EQ(form.FormExpLon_lat_richTextBox->toPlainText(),
              QStringLiteral("Les coordonnes de longitude et latitude\n"
                             "doivent être séparées par une tabulation ou une virgule.\n"
                             "Les formats possibles sont : \n"
                             "1 : Degrés, minutes, secondes : 69 34 26.2,47 46 25.0\n"
                             "2: Degrés, minutes: -71 17.100,46 46.740\n"
                             "3: Forme décimale: -71.284996\t46.779001"));
    // The entries must follow the order of coordinateSystems, because the tests below turn a list
    // index directly into an index of that array.
    for (const int index : {0, 1, 2})
        EXPECT_EQ(form.CoordSystemOptionBox->itemText(index),
                  coordinateSystemName(coordinateSystems[static_cast<size_t>(index)]));
}

TEST_F(CalculateAreaFormTest, ApplyFrenchByTheOpenerTranslatesAnEnglishWindowOnlyForFrancais)
{
    // The window opens in English here. Passing English must leave its texts as they are, and
    // passing Francais must translate them in place, title included.
    CalculateAreaForm& form = window();
    form.ApplyFrench(BiomassUtilities::English);
    EXPECT_EQ(form.CalculAreaButton->text(), QStringLiteral("Compute"));
    form.ApplyFrench(BiomassUtilities::Francais);
    EXPECT_EQ(form.CalculAreaButton->text(), QStringLiteral("Calculer"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SYLVANOR - Calcul de la surface"));
}

// --- Compute -----------------------------------------------------------------------

struct ComputeRoad {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits only.
    const char* name;
    // Object name of the radio button, looked up among the children of the form.
    const char* unitButton;
    int coordinateSystem; // list entry, -1 for none
    QString text;
    // Has to agree with unitButton: the test clicks the button in the window but passes this value
    // to ComputingArea(), and nothing else ties the two together.
    CoordinateUnits units;
    QStringList messages; // empty: those of the core operation for the same inputs
};
// GoogleTest finds this overload by the type's namespace and prints the short name in place of the
// bytes of the struct.
void PrintTo(const ComputeRoad& c, std::ostream* os) { *os << c.name; }

// Adds the table rows to the window fixture, so each row runs with a form and a message list of
// its own.
class ComputeRoadTest : public CalculateAreaFormTest, public ::testing::WithParamInterface<ComputeRoad> {};

// Runs the core operation and then the window on the same inputs, and compares messages, hectares
// and coordinates. A row can pin the message as a literal text or leave it to the core operation.
TEST_P(ComputeRoadTest, ComputeShowsTheResultAndKeepsItsHectares)
{
    const ComputeRoad& road = GetParam();
    // The list's -1 becomes an empty optional, the way ComputingArea() is told that no system was
    // chosen.
    const std::optional<CoordinateSystem> system =
        road.coordinateSystem < 0 ? std::nullopt
                                  : std::optional(coordinateSystems[static_cast<size_t>(road.coordinateSystem)]);
    const AreaComputation expected = ComputingArea(road.text, road.units, system);
    // At this point platform().texts() holds just what ComputingArea() posted. It must be read
    // before the next line clears it, otherwise rows without literal messages would expect an
    // empty list.
    const QStringList expectedMessages = road.messages.isEmpty() ? platform().texts() : road.messages;
    platform().messages.clear();

    CalculateAreaForm& form = window();
    child<QRadioButton>(&form, road.unitButton)->click();
    // Works on a hidden list too. The row UtmIgnoresTheHiddenCoordinateSystem relies on this to
    // leave NAD 27 selected under UTM.
    form.CoordSystemOptionBox->setCurrentIndex(road.coordinateSystem);
    form.CoordinaRichTextBox->setPlainText(road.text);
    click(form.CalculAreaButton);

    EXPECT_EQ(platform().texts(), expectedMessages);
    // The window keeps a float and the core operation a double, so the expected value is narrowed
    // the same way and then compared exactly.
    EXPECT_EQ(form.Area, static_cast<float>(expected.hectares));
    ASSERT_TRUE(form.polygonArea.has_value());
    EXPECT_EQ(form.polygonArea->coordArray, expected.polygonArea.coordArray);
    EXPECT_EQ(form.polygonArea->coordUTM, expected.polygonArea.coordUTM) << "projected on the chosen ellipsoid";
    EXPECT_TRUE(form.isVisible()) << "the window stays open after a Compute";
}

// Literal messages pin the wording and the figure, while rows with an empty list only require the
// window to agree with the core operation. Both UTM rows expect 6.702633 hectares, as does WGS 84,
// because the example files describe the same lot and a system selected in the hidden list has no
// effect. Without a system, longitude and latitude give two boxes, the request for one and a
// result of 0 hectares, and polygonArea is set all the same.
INSTANTIATE_TEST_SUITE_P(
    Roads, ComputeRoadTest,
    ::testing::Values(
        ComputeRoad{
            "Metres", "mtCoordUnitButton", -1, Square, CoordinateUnits::Meters, {"Area calculated:  1Hectares"}},
        ComputeRoad{"MetresExample",
                    "mtCoordUnitButton",
                    -1,
                    sourceText("examples/outline-metres.txt"),
                    CoordinateUnits::Meters,
                    {"Area calculated:  1.822926Hectares"}},
        ComputeRoad{"Utm",
                    "UTMUnitButton",
                    -1,
                    sourceText("examples/outline-utm.txt"),
                    CoordinateUnits::UTM,
                    {"Area calculated:  6.702633Hectares"}},
        ComputeRoad{"UtmIgnoresTheHiddenCoordinateSystem",
                    "UTMUnitButton",
                    2,
                    sourceText("examples/outline-utm.txt"),
                    CoordinateUnits::UTM,
                    {"Area calculated:  6.702633Hectares"}},
        ComputeRoad{"LonLatNoGps",
                    "long_latUnitButton",
                    0,
                    sourceText("examples/outline-lonlat.txt"),
                    CoordinateUnits::LongitudeLatitude,
                    {}},
        ComputeRoad{"LonLatWgs84",
                    "long_latUnitButton",
                    1,
                    sourceText("examples/outline-lonlat.txt"),
                    CoordinateUnits::LongitudeLatitude,
                    {"Area calculated:  6.702633Hectares"}},
        ComputeRoad{"LonLatNad27",
                    "long_latUnitButton",
                    2,
                    sourceText("examples/outline-lonlat.txt"),
                    CoordinateUnits::LongitudeLatitude,
                    {}},
        ComputeRoad{"LonLatWithoutCoordinateSystem",
                    "long_latUnitButton",
                    -1,
                    sourceText("examples/outline-lonlat.txt"),
                    CoordinateUnits::LongitudeLatitude,
                    {"You must select a coordinate system", "Area calculated:  0Hectares"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the projected rows and not the hectares, since areas on two ellipsoids may differ by
// too little to show in a message.
TEST_F(CalculateAreaFormTest, TheThreeEllipsoidsGiveThreeDifferentProjections)
{
    CalculateAreaForm& form = window();
    form.long_latUnitButton->click();
    form.CoordinaRichTextBox->setPlainText(sourceText("examples/outline-lonlat.txt"));
    std::vector<std::vector<PolygonArea::UtmRow>> projections;
    for (const int entry : {0, 1, 2}) {
        form.CoordSystemOptionBox->setCurrentIndex(entry);
        click(form.CalculAreaButton);
        // Both levels can be empty, so both are checked before the dereference below.
        ASSERT_TRUE(form.polygonArea && form.polygonArea->coordUTM);
        // Stores a copy, as the next Compute replaces polygonArea.
        projections.push_back(*form.polygonArea->coordUTM);
    }
    EXPECT_NE(projections[0], projections[1]);
    EXPECT_NE(projections[1], projections[2]);
    EXPECT_NE(projections[0], projections[2]);
    EXPECT_EQ(platform().texts().size(), 3u);
}

TEST_F(CalculateAreaFormTest, FrenchComputeWithDecimalComma)
{
    useFrench();
    // Language and number format are separate settings: useFrench() alone still shows a decimal
    // point.
    useFrenchRegionalSettings();
    CalculateAreaForm& form = window();
    // Tabs separate the values, so no comma in the list could be taken for a decimal sign. 110 m
    // by 100 m is 11,000 m², shown as 1,1 hectares.
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("0\t0\n110\t0\n110\t100\n0\t100"));
    click(form.CalculAreaButton);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("La suface calculée est:  1,1Hectares")});
    EXPECT_EQ(form.Area, 1.1f);
}

TEST_F(CalculateAreaFormTest, ComputingTwiceWithOtherUnitsKeepsTheSecondResult)
{
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(sourceText("examples/outline-lonlat.txt"));
    click(form.CalculAreaButton);
    // Metres is still checked, so degrees are read as metres. The result stays under 1e-7
    // hectares, which is a thousandth of a square metre, and must not survive the second Compute.
    const float inSquareDegrees = form.Area;
    form.long_latUnitButton->click();
    form.CoordSystemOptionBox->setCurrentIndex(1);
    click(form.CalculAreaButton);
    EXPECT_LT(inSquareDegrees, 1e-7f);
    EXPECT_EQ(form.Area, 6.702633f);
}

TEST_F(CalculateAreaFormTest, FailedComputeLeavesAreaZeroAndNoResultMessage)
{
    CalculateAreaForm& form = window();
    // The second line holds one value only. The error message counts vertices from 1 and so names
    // vertex 2.
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("0,0\n5\n100,100"));
    // A value set by hand, so that the final 0 proves that a failed Compute clears Area. It has to
    // come after setPlainText(), which would reset it.
    form.Area = 3.5f;
    click(form.CalculAreaButton);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Error: CalculateAreaForm::CalculAreaButton_Click():   "
                                                             "vertex 2 holds fewer than two values")});
    EXPECT_EQ(form.Area, 0.0f);
}

TEST_F(CalculateAreaFormTest, AnyChangeOfTheVertexTextResetsTheArea)
{
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(Square);
    click(form.CalculAreaButton);
    ASSERT_EQ(form.Area, 1.0f);
    // The key goes onto the last line and turns 0,100 into 0,1005. The outline remains valid, so
    // the Compute below gives (10,000 + 100,500) / 2 = 55,250 m², or 5.525 hectares.
    typeVertices(QStringLiteral("5"));
    EXPECT_EQ(form.Area, 0.0f);
    EXPECT_FALSE(form.polygonArea.has_value());

    click(form.CalculAreaButton);
    // The area has to be above 0 again, or the check after Clear Data would prove nothing.
    ASSERT_GT(form.Area, 0.0f);
    click(form.ClearButton);
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), QString());
    EXPECT_EQ(form.Area, 0.0f);
    EXPECT_FALSE(form.polygonArea.has_value());
}

// --- Unit buttons and the coordinate-system list -------------------------------------

TEST_F(CalculateAreaFormTest, ListShowsOnlyForLongitudeLatitudeAndKeepsItsSelection)
{
    CalculateAreaForm& form = window();
    form.long_latUnitButton->click();
    EXPECT_TRUE(form.CoordSystDatumlabel->isVisible());
    EXPECT_TRUE(form.CoordSystemOptionBox->isVisible());
    EXPECT_TRUE(form.CoordSystemOptionBox->isEnabled());
    // NAD 27 is picked so that the loop can tell a kept selection from the empty one at opening
    // and from the first entry.
    form.CoordSystemOptionBox->setCurrentIndex(2);

    // Goes through both other units, returning to longitude and latitude each time. The list is
    // hidden and disabled, never emptied, which is why its entry is still there.
    for (QRadioButton* other : {form.mtCoordUnitButton, form.UTMUnitButton}) {
        other->click();
        EXPECT_FALSE(form.CoordSystDatumlabel->isVisible()) << other->objectName().toStdString();
        EXPECT_FALSE(form.CoordSystemOptionBox->isVisible());
        EXPECT_FALSE(form.CoordSystemOptionBox->isEnabled());
        form.long_latUnitButton->click();
        EXPECT_TRUE(form.CoordSystemOptionBox->isVisible());
        EXPECT_EQ(form.CoordSystemOptionBox->currentText(), QStringLiteral("NAD 27"));
    }
}

// --- Select File ---------------------------------------------------------------------

TEST_F(CalculateAreaFormTest, LoadedFileReplacesTheText)
{
    // One vertex in each of three notations: decimal degrees with a comma, degrees and minutes,
    // and decimal degrees with a tab. The text must reach the box unconverted, and Compute does
    // the parsing.
    const QByteArray content = "-71.284996,46.779001\r\n-71 16.902,46 46.761\r\n-71.2835\t46.78165\r\n";
    const QString path = writeScratchFile(QStringLiteral("outline.csv"), content);
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(Square);
    // Computing first gives Area the value 1, so the 0 checked after loading shows that a new file
    // drops the old result.
    click(form.CalculAreaButton);
    platform().openAnswers.push_back(path);
    click(form.SelectFilebutton);

    // The box returns \n between lines whatever the file used, so the expected text is converted.
    // The line end after the last vertex is kept as well.
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), QString::fromUtf8(content).replace("\r\n", "\n"));
    EXPECT_EQ(form.fileCoord, path);
    EXPECT_EQ(form.Area, 0.0f);
    ASSERT_EQ(platform().openRequests.size(), 1u);
    EXPECT_EQ(platform().openRequests[0].title, QStringLiteral("File Browser"));
    EXPECT_EQ(platform().openRequests[0].filter, OpenFilter);
    EXPECT_EQ(platform().openRequests[0].folderKind, QStringLiteral("area"));
}

TEST_F(CalculateAreaFormTest, ChooserOpensOnEveryFileTheWindowReads)
{
    // Qt's filter names each pattern once, the first entry taking every
    // kind of file the window reads.
    EXPECT_EQ(toQtFilter(OpenFilter).split(QStringLiteral(";;")),
              QStringList({"Outline files (*.txt *.csv *.gpx *.kml *.kmz *.geojson *.json *.shp *.gpkg *.zip)",
                           "txt files(*.txt)", "CSV files (*.csv)",
                           "GPS and GIS files (*.gpx *.kml *.kmz *.geojson *.json *.shp *.gpkg *.zip)",
                           "All Files (*.*) (*)"}));

    // The English filter was checked above without a form. The language changes before window() is
    // called, so the form builds its French filter.
    useFrench();
    CalculateAreaForm& form = window();
    // An empty answer stands for a cancelled dialog. The request is recorded nonetheless, and its
    // filter is all that is needed here.
    platform().openAnswers.push_back(std::nullopt);
    click(form.SelectFilebutton);
    ASSERT_EQ(platform().openRequests.size(), 1u);
    EXPECT_EQ(toQtFilter(platform().openRequests[0].filter).split(QStringLiteral(";;")),
              QStringList({"Fichiers de contours (*.txt *.csv *.gpx *.kml *.kmz *.geojson *.json *.shp *.gpkg *.zip)",
                           "txt files(*.txt)", "Fichiers CSV (*.csv)",
                           "Fichiers GPS et SIG (*.gpx *.kml *.kmz *.geojson *.json *.shp *.gpkg *.zip)",
                           "Tous les fichiers (*.*) (*)"}));
    EXPECT_EQ(platform().openRequests[0].folderKind, QStringLiteral("area"));
}

TEST_F(CalculateAreaFormTest, CancelledFileChoiceChangesNothing)
{
    useFrench();
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(Square);
    // Gives Area a value worth keeping. Opening a file resets it, cancelling must not.
    click(form.CalculAreaButton);
    platform().openAnswers.push_back(std::nullopt);
    click(form.SelectFilebutton);

    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), Square);
    EXPECT_EQ(form.fileCoord, QString());
    EXPECT_EQ(form.Area, 1.0f);
    ASSERT_EQ(platform().openRequests.size(), 1u);
    EXPECT_EQ(platform().openRequests[0].title, QStringLiteral("Choisez le fichier d'entrée"));
}

TEST_F(CalculateAreaFormTest, UnreadableFileIsReportedAndTheTextStays)
{
    // This path is never created, so the first click fails on opening the file. The second path
    // exists but exceeds the size limit, so the two clicks cover two different refusals.
    const QString missing = QDir(scratchDirectory()).filePath(QStringLiteral("missing.txt"));
    const QString big = writingFileLargerThan1GiB(QDir(scratchDirectory()).filePath(QStringLiteral("big.txt")));
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(Square);
    // Each click takes one answer, in this order, and the expected messages follow the same order.
    platform().openAnswers = {missing, big};
    click(form.SelectFilebutton);
    click(form.SelectFilebutton);

    const QString prefix = QStringLiteral("Error: CalculateAreaForm::SelectFilebutton_Click():   cannot read ");
    EXPECT_EQ(platform().texts(), (QStringList{prefix + missing + QStringLiteral(": No such file or directory"),
                                               prefix + big + QStringLiteral(": the file is larger than 1 GiB")}));
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), Square);
    // fileCoord names the last file that was loaded, so a failed read leaves it empty.
    EXPECT_EQ(form.fileCoord, QString());
}

// --- The outline drawing and its warnings ---------------------------------------------

const QString FigureEight = QStringLiteral("0,0\n600,0\n0,300\n200,300");

TEST_F(CalculateAreaFormTest, ComputeDrawsTheOutlineAndWarnsUnderItWithoutABox)
{
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(FigureEight);
    click(form.CalculAreaButton);

    EXPECT_EQ(platform().texts(), QStringList{"Area calculated:  6Hectares"}) << "the boxes stay those of Compute";
    // The cross products of the list sum to 180,000 - 60,000 = 120,000, and half of that is 60,000
    // m². The two lobes of 6.75 and 0.75 hectares run in opposite directions, so the formula
    // subtracts one from the other, which is what the warning is about.
    EXPECT_EQ(form.Area, 6.0f);
    const OutlineCheck& drawn = form.OutlinePreviewBox->outline();
    ASSERT_EQ(drawn.crossings.size(), 1u);
    // Edge 4-1 follows y = 1.5x and edge 2-3 follows y = 300 - x/2. They meet where 2x = 300, at x
    // = 150 and y = 225.
    EXPECT_NEAR(drawn.crossings[0].point.x, 150.0, 1e-9);
    EXPECT_NEAR(drawn.crossings[0].point.y, 225.0, 1e-9);
    EXPECT_TRUE(form.OutlineWarningsLabel->isVisible());
    EXPECT_EQ(form.OutlineWarningsLabel->text(),
              QStringLiteral("The outline crosses itself (marked on the drawing): edges 2-3 and 4-1. The area of a "
                             "crossing outline is not the area inside it."));
    EXPECT_FALSE(form.GeodesicAreaLabel->isVisible());
    // grab() renders the widget, so the painting code runs once with a crossing to mark.
    EXPECT_FALSE(form.OutlinePreviewBox->grab().isNull());
}

TEST_F(CalculateAreaFormTest, VerticesCutByADecimalCommaAreWarnedUnderTheDrawing)
{
    useFrench();
    platform().regional = QLocale(QLocale::French, QLocale::France);
    CalculateAreaForm& form = window();
    form.long_latUnitButton->setChecked(true);
    form.CoordSystemOptionBox->setCurrentIndex(1);
    // Written like the guide once was: a decimal comma in the minutes.
    form.CoordinaRichTextBox->setPlainText(
        QStringLiteral("-71 17.100,46 46,740\n-71 16.902,46 46,761\n-71 16.872,46 46,86\n"));
    // The comma separates values, so "-71 17.100,46 46,740" falls into three: "-71 17.100", "46
    // 46" and "740".
    const QString warning = QStringLiteral("le sommet 1 a 3 valeurs, le sommet 2 a 3 valeurs, le sommet 3 a 3 "
                                           "valeurs ; une virgule décimale coupe un nombre : utilisez un point");
    // Checked before any Compute, so the warning comes from the text change itself. The label can
    // hold several warnings, one per line, so this one is searched for among them.
    EXPECT_TRUE(form.OutlineWarningsLabel->text().split(QLatin1Char('\n')).contains(warning))
        << form.OutlineWarningsLabel->text().toStdString();
    click(form.CalculAreaButton);
    ASSERT_EQ(platform().texts().size(), 1);
    EXPECT_TRUE(platform().texts()[0].startsWith(QStringLiteral("La suface calculée est:  ")))
        << "the result message stays the only box";
    // The warning does not stop Compute: the list still gives an area, so the text under the
    // drawing is the user's only hint.
    EXPECT_GT(form.Area, 0.0f);
    EXPECT_TRUE(form.OutlineWarningsLabel->isVisible());
    EXPECT_TRUE(form.OutlineWarningsLabel->text().split(QLatin1Char('\n')).contains(warning));

    // The same vertices with points in the minutes. The warning goes as soon as the text changes,
    // without another Compute.
    form.CoordinaRichTextBox->setPlainText(
        QStringLiteral("-71 17.100,46 46.740\n-71 16.902,46 46.761\n-71 16.872,46 46.86\n"));
    EXPECT_FALSE(form.OutlineWarningsLabel->text().contains(QStringLiteral("virgule")));
}

TEST_F(CalculateAreaFormTest, SaveAsPdfWritesTheDocumentOfLignovarCliAndStaysWithTheResult)
{
    CalculateAreaForm& form = window();
    EXPECT_FALSE(form.SavePdfButton->isEnabled()) << "nothing computed yet";
    EXPECT_FALSE(form.PrintButton->isEnabled());
    form.long_latUnitButton->click();
    form.CoordSystemOptionBox->setCurrentIndex(1);
    form.CoordinaRichTextBox->setPlainText(sourceText("examples/outline-lonlat.txt"));
    click(form.CalculAreaButton);
    ASSERT_TRUE(form.SavePdfButton->isEnabled());
    EXPECT_TRUE(form.PrintButton->isEnabled());

    // The name has no extension on purpose: the window adds .pdf, and the document is looked for
    // under that name below.
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("outline"));
    platform().saveAnswers.push_back(path);
    click(form.SavePdfButton);
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Save as PDF"));
    EXPECT_EQ(platform().saveRequests[0].filter, QStringLiteral("PDF files (*.pdf)|*.pdf"));
    const QString written = path + QStringLiteral(".pdf");
    // The document must repeat the figures on the screen, in this order: the title, the text of
    // the result box and the geodesic line.
    EXPECT_TRUE(linesInOrder({QStringLiteral("LIGNOVAR - Area of an outline"), platform().messages.at(0).text,
                              form.GeodesicAreaLabel->text()},
                             foldedLines(pdfText(written))));

    const QString cliPath = QDir(scratchDirectory()).filePath(QStringLiteral("cli.pdf"));
    // The same file, units and datum as in the window, so both programs must produce the same
    // document.
    const CliRun cli = runCli({QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"),
                               QStringLiteral("--units"), QStringLiteral("lonlat"), QStringLiteral("--datum"),
                               QStringLiteral("WGS 84"), QStringLiteral("--pdf"), cliPath});
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    // The creation date is the one part allowed to differ between the two runs. It is removed from
    // both before the bytes are compared.
    EXPECT_EQ(withoutCreationDate(fileBytes(written)), withoutCreationDate(fileBytes(cliPath)));

    // A single blank adds no vertex, yet it counts as a change of the text and ends the result
    // together with its document.
    typeVertices(QStringLiteral(" "));
    EXPECT_FALSE(form.SavePdfButton->isEnabled()) << "the result no longer stands once the text changes";
    EXPECT_FALSE(form.areaDocument.has_value());
}

// In this case Compute does set polygonArea, with 0 hectares, as the row
// LonLatWithoutCoordinateSystem shows. The PDF and print buttons therefore cannot be enabled on
// polygonArea alone.
TEST_F(CalculateAreaFormTest, NoDocumentFromAComputeThatGaveNoArea)
{
    CalculateAreaForm& form = window();
    form.long_latUnitButton->click();
    form.CoordinaRichTextBox->setPlainText(sourceText("examples/outline-lonlat.txt"));
    click(form.CalculAreaButton);
    EXPECT_FALSE(platform().messages.empty()) << "the coordinate system is asked for";
    EXPECT_FALSE(form.SavePdfButton->isEnabled());
    EXPECT_FALSE(form.PrintButton->isEnabled());
}

TEST_F(CalculateAreaFormTest, DrawingFollowsTheTextAsItIsTyped)
{
    useFrench();
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setFocus();
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("0,0"));
    // Return is sent as a key of its own to start the next line, as a user would do.
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Return);
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("100,0"));
    // The drawing is updated before the outline is complete: two vertices are already kept, with a
    // warning that they enclose nothing.
    EXPECT_EQ(form.OutlinePreviewBox->outline().vertices.size(), 2u);
    EXPECT_EQ(form.OutlineWarningsLabel->text(),
              QStringLiteral("Moins de trois sommets : le contour n'entoure aucune surface."));
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Return);
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("100,100"));
    EXPECT_EQ(form.OutlinePreviewBox->outline().vertices.size(), 3u);
    EXPECT_FALSE(form.OutlineWarningsLabel->isVisible());
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Return);
    // A fourth line that is no vertex. Reading stops there and the three vertices before it stay
    // drawn, so a half-typed line does not blank the drawing.
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("abc"));
    EXPECT_EQ(form.OutlinePreviewBox->outline().vertices.size(), 3u) << "the lines read before a bad one";
    EXPECT_TRUE(platform().messages.empty()) << "typing shows no box";
    // Typing refreshes the drawing only. Area gets its value from Compute, so it is still 0 here.
    EXPECT_EQ(form.Area, 0.0f);
}

TEST_F(CalculateAreaFormTest, LongitudeLatitudeShowsTheGeodesicAreaOfTheChosenEllipsoid)
{
    CalculateAreaForm& form = window();
    const QString text = sourceText("examples/outline-lonlat.txt");
    form.long_latUnitButton->click();
    form.CoordinaRichTextBox->setPlainText(text);
    // Degrees cannot be projected without a system, so nothing is drawn and the note under the
    // drawing says why.
    EXPECT_TRUE(form.OutlinePreviewBox->outline().vertices.empty());
    EXPECT_EQ(form.OutlinePreviewBox->note(),
              QStringLiteral("Choose a coordinate system to draw longitude and latitude vertices."));
    EXPECT_FALSE(form.GeodesicAreaLabel->isVisible());

    // The order matters: the loop ends on entry 1, WGS 84, and the Compute below relies on that
    // selection.
    for (const int entry : {2, 1}) {
        form.CoordSystemOptionBox->setCurrentIndex(entry);
        const CoordinateSystem system = coordinateSystems[static_cast<size_t>(entry)];
        // The expected line comes from the same core functions, given the text and the system, so
        // the test follows their wording without repeating it.
        const QString expected =
            Describing_GeodesicArea(CheckingVerticeText(text, CoordinateUnits::LongitudeLatitude, system));
        EXPECT_TRUE(expected.startsWith(QStringLiteral("Geodesic area on ") + ellipsoidNameOf(system)));
        EXPECT_EQ(form.GeodesicAreaLabel->text(), expected);
        EXPECT_TRUE(form.GeodesicAreaLabel->isVisible());
        EXPECT_EQ(form.OutlinePreviewBox->outline().vertices.size(), 5u);
    }
    click(form.CalculAreaButton);
    EXPECT_EQ(platform().texts(), QStringList{"Area calculated:  6.702633Hectares"});
    EXPECT_EQ(form.Area, 6.702633f);
    EXPECT_EQ(form.OutlinePreviewBox->outline().coordinateSystem, CoordinateSystem::WGS84);
    EXPECT_TRUE(form.GeodesicAreaLabel->text().startsWith(QStringLiteral("Geodesic area on WGS 84: ")));

    // The text is unchanged and the label still goes, so the change of unit alone runs the check
    // again.
    form.mtCoordUnitButton->click();
    EXPECT_FALSE(form.GeodesicAreaLabel->isVisible()) << "degrees taken as metres have no geodesic area";
}

TEST_F(CalculateAreaFormTest, ZoneWarningForAnOutlineAcrossTheZoneEdge)
{
    CalculateAreaForm& form = window();
    form.long_latUnitButton->click();
    form.CoordSystemOptionBox->setCurrentIndex(1);
    // Longitude -72 is the edge between two UTM zones: -71.9 gives 108.1 / 6 = 18.02, zone 19, and
    // -72.1 gives 107.9 / 6 = 17.98, zone 18. Two vertices lie on either side.
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("-71.9,46\n-72.1,46\n-72.1,46.01\n-71.9,46.01"));
    click(form.CalculAreaButton);
    EXPECT_EQ(form.OutlineWarningsLabel->text(),
              QStringLiteral("vertices in zones 18 and 19: all projected in zone 19"));
    // The projected area exceeds the geodesic one by 0.9 hectares, about 0.05 %. So far from the
    // central meridian of zone 19 the UTM scale is slightly above 1, so the two figures are not
    // expected to agree. The zone warning stays under the drawing and adds no box.
    EXPECT_EQ(platform().texts(), QStringList{"Area calculated:  1722.783Hectares"});
    EXPECT_TRUE(
        form.GeodesicAreaLabel->text().startsWith(QStringLiteral("Geodesic area on WGS 84: 1721.875 hectares")));
}

TEST_F(CalculateAreaFormTest, ClockwiseAndCounterClockwiseListsAreDrawnAlike)
{
    CalculateAreaForm& form = window();
    form.resize(1180, 600);
    // Without trimmed(), a line end at the close of the file would leave an empty last entry,
    // which the reversal would move to the front.
    const QString counterClockwise = sourceText("examples/outline-metres.txt").trimmed();
    QStringList lines = counterClockwise.split(QLatin1Char('\n'));
    std::reverse(lines.begin(), lines.end());

    form.CoordinaRichTextBox->setPlainText(counterClockwise);
    click(form.CalculAreaButton);
    // Copied now, because the second Compute redraws the same widget.
    const QTransform forward = form.OutlinePreviewBox->planeToWidget();
    const float forwardArea = form.Area;
    form.CoordinaRichTextBox->setPlainText(lines.join(QLatin1Char('\n')));
    click(form.CalculAreaButton);

    EXPECT_EQ(form.OutlinePreviewBox->planeToWidget(), forward);
    // Reversing the list flips the sign of the cross-product sum. Equal areas show that the
    // direction does not reach the result.
    EXPECT_EQ(form.Area, forwardArea);
    EXPECT_EQ(platform().texts(),
              (QStringList{"Area calculated:  1.822926Hectares", "Area calculated:  1.822926Hectares"}));
}

TEST_F(CalculateAreaFormTest, DrawingKeepsNorthUpAndOneScaleWithinTheBox)
{
    CalculateAreaForm& form = window();
    form.CoordinaRichTextBox->setPlainText(sourceText("examples/outline-metres.txt"));
    const OutlinePreview& preview = *form.OutlinePreviewBox;
    const QTransform toWidget = preview.planeToWidget();
    EXPECT_GT(toWidget.m11(), 0.0);
    // Widget y grows downwards and northing upwards, so the vertical factor is the negative of the
    // horizontal one. Equal size means that a square stays square.
    EXPECT_EQ(toWidget.m22(), -toWidget.m11()) << "equal scale, northing upwards";
    // Zero in both mixed terms rules out rotation and shear, so north points straight up.
    EXPECT_EQ(toWidget.m12(), 0.0);
    EXPECT_EQ(toWidget.m21(), 0.0);
    for (const PlanePoint& vertex : preview.outline().vertices)
        EXPECT_TRUE(preview.rect().contains(toWidget.map(QPointF(vertex.x, vertex.y)).toPoint()));
    // 0.25 of the width, rounded down to 1, 2 or 5 times a power of ten.
    const double bar = preview.scaleBarMetres();
    // m11 is pixels per metre, so this is the ground length covered by a quarter of the widget's
    // width.
    const double quarter = preview.width() / 4.0 / toWidget.m11();
    EXPECT_LE(bar, quarter);
    // In the series 1, 2, 5, 10 the widest step is from 2 to 5, a factor of 2.5, so rounding down
    // loses less than that. A quarter of 49 m gives a bar of 20 m, just above 49 / 2.5 = 19.6.
    EXPECT_GT(bar, quarter / 2.5);
    // Strips the power of ten: for a bar of 20 m, log10 is 1.3, its floor is 1, and 20 / 10 leaves
    // 2.
    const double mantissa = bar / std::pow(10.0, std::floor(std::log10(bar)));
    EXPECT_TRUE(mantissa == 1.0 || mantissa == 2.0 || mantissa == 5.0) << bar;
}

TEST_F(CalculateAreaFormTest, ScaleBarSpeaksInKilometresCentimetresAndMillimetres)
{
    // The rows sit on both sides of each change of unit: 1000 m is written in kilometres and 500 m
    // in metres, 1 m in metres and 0.5 m in centimetres, 0.01 m in centimetres and 0.005 m in
    // millimetres. The languages differ only in the decimal sign, and 5000 km has no thousands
    // separator in either.
    const struct {
        double metres;
        const char* english;
        const char16_t* french;
    } rows[] = {
        {100000, "100 km", u"100 km"},
        {2000, "2 km", u"2 km"},
        {1000, "1 km", u"1 km"},
        {500, "500 m", u"500 m"},
        {1, "1 m", u"1 m"},
        {0.5, "50 cm", u"50 cm"},
        {0.02, "2 cm", u"2 cm"},
        {0.01, "1 cm", u"1 cm"},
        {0.005, "5 mm", u"5 mm"},
        {0.0005, "0.5 mm", u"0,5 mm"},
        {5000000, "5000 km", u"5000 km"},
    };
    for (const auto& row : rows) {
        // scaleBarText() is static and takes its number format from the platform, so the region
        // has to be set before each call.
        platform().regional = QLocale(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(OutlinePreview::scaleBarText(row.metres), QLatin1String(row.english)) << row.metres;
        platform().regional = QLocale(QLocale::French, QLocale::France);
        EXPECT_EQ(OutlinePreview::scaleBarText(row.metres), QString::fromUtf16(row.french)) << row.metres;
    }
    // The outlines behind the screenshots: a 100 m square and a 50 km one.
    CalculateAreaForm& form = window();
    // The loop ends on the French region. Setting the English one again keeps it from affecting
    // the decimal points in the outline below.
    platform().regional = QLocale(QLocale::English, QLocale::UnitedStates);
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("0,0\n50000,0\n50000,50000\n0,50000"));
    EXPECT_TRUE(OutlinePreview::scaleBarText(form.OutlinePreviewBox->scaleBarMetres()).endsWith(QLatin1String(" km")));
    form.CoordinaRichTextBox->setPlainText(QStringLiteral("0,0\n0.05,0\n0.05,0.05\n0,0.05"));
    EXPECT_TRUE(OutlinePreview::scaleBarText(form.OutlinePreviewBox->scaleBarMetres()).endsWith(QLatin1String(" cm")));
}

TEST_F(CalculateAreaFormTest, NumbersOfADenseTrackDoNotPileUp)
{
    CalculateAreaForm& form = window();
    // A fixed size makes the room for the numbers independent of the window's layout.
    form.OutlinePreviewBox->setFixedSize(QSize(360, 320));
    // A track of 300 points, 1 m apart along a square of 75 m: far more
    // numbers than the drawing has room for side by side.
    QStringList track;
    // 300 points over four sides give 75 per side. i = 80 is side 1, 5 m along, at (75,5), and the
    // last, i = 299, is (0,1), one metre short of the start, so no vertex is repeated.
    for (int i = 0; i < 300; ++i) {
        const int side = i / 75;
        const int along = i % 75;
        const int x = side == 0 ? along : side == 1 ? 75 : side == 2 ? 75 - along : 0;
        const int y = side == 0 ? 0 : side == 1 ? along : side == 2 ? 75 : 75 - along;
        track.append(QStringLiteral("%1,%2").arg(x).arg(y));
    }
    form.CoordinaRichTextBox->setPlainText(track.join(QLatin1Char('\n')));
    const OutlinePreview& preview = *form.OutlinePreviewBox;
    const std::vector<size_t> numbered = preview.numberedVertices();
    ASSERT_GE(numbered.size(), 8u) << "numbers all along the track";
    // Indices count from 0, so this is the vertex numbered 1. It keeps its number however dense
    // the track is.
    EXPECT_EQ(numbered.front(), 0u);
    // Compares each pair once. The failure text adds 1 to show the numbers as drawn.
    for (size_t a = 0; a < numbered.size(); ++a)
        for (size_t b = a + 1; b < numbered.size(); ++b)
            EXPECT_FALSE(preview.vertexLabelRect(numbered[a]).intersects(preview.vertexLabelRect(numbered[b])))
                << numbered[a] + 1 << " and " << numbered[b] + 1;

    // Room enough: every vertex of a square keeps its number.
    form.CoordinaRichTextBox->setPlainText(Square);
    EXPECT_EQ(preview.numberedVertices(), (std::vector<size_t>{0, 1, 2, 3}));
}

TEST_F(CalculateAreaFormTest, NorthArrowLeavesEveryVertexNumberClear)
{
    CalculateAreaForm& form = window();
    // The shapes push vertices into different corners and edges of the drawing, where a number
    // could meet the north arrow or run out of the box.
    const char* outlines[] = {
        "0,0\n130,0\n130,100\n0,100", // as wide as the box and as tall: a vertex at the top right
        "0,0\n100,0\n100,100\n0,100",
        "0,0\n1000,0\n1000,10\n0,10", // long and flat: as wide as the box
        "0,0\n10,0\n10,1000\n0,1000", // tall and narrow
        "0,0\n152.4,0\n160.25,98.6\n75.5,130.1\n-10.2,88.75",
    };
    // Tall, small and wide boxes: the fit to the box changes with its proportions, so each outline
    // is tried in all three.
    for (const QSize size : {QSize(360, 320), QSize(220, 200), QSize(700, 300)}) {
        form.OutlinePreviewBox->setFixedSize(size);
        for (const char* outline : outlines) {
            form.CoordinaRichTextBox->setPlainText(QLatin1String(outline));
            const OutlinePreview& preview = *form.OutlinePreviewBox;
            ASSERT_GE(preview.outline().vertices.size(), 4u);
            for (size_t i = 0; i < preview.outline().vertices.size(); ++i) {
                EXPECT_FALSE(preview.vertexLabelRect(i).intersects(preview.northArrowRect()))
                    << outline << " vertex " << i + 1 << " at " << size.width() << "x" << size.height();
                // Clearing the arrow is not enough. The number also has to stay inside the widget,
                // where it would otherwise be cut off.
                EXPECT_TRUE(preview.rect().contains(preview.vertexLabelRect(i).toRect()))
                    << outline << " vertex " << i + 1;
            }
        }
    }
}

TEST_F(CalculateAreaFormTest, GeodesicLineNamesTheEllipsoid)
{
    CalculateAreaForm& form = window();
    form.long_latUnitButton->click();
    form.CoordinaRichTextBox->setPlainText(sourceText("examples/outline-lonlat.txt"));
    // One row per list entry. "No GPS" also has an ellipsoid, GRS 80, so all three entries give a
    // geodesic area.
    const struct {
        int entry;
        const char* start;
    } rows[] = {{0, "Geodesic area on GRS 80 (No GPS): "},
                {1, "Geodesic area on WGS 84: "},
                {2, "Geodesic area on Clarke 1866 (NAD 27): "}};
    for (const auto& row : rows) {
        // Selecting an entry refreshes the line by itself, no Compute is involved.
        form.CoordSystemOptionBox->setCurrentIndex(row.entry);
        EXPECT_TRUE(form.GeodesicAreaLabel->text().startsWith(QLatin1String(row.start)))
            << form.GeodesicAreaLabel->text().toStdString();
    }
}

TEST_F(CalculateAreaFormTest, LongTextsAreDrawnByComputeOnly)
{
    CalculateAreaForm& form = window();
    QString text;
    // The loop includes the limit, so it writes 5001 lines, one more than is drawn while typing.
    // Even lines take x = i and odd ones x = 5000 - i, so neighbouring vertices differ.
    for (int i = 0; i <= CalculateAreaForm::LivePreviewLines; ++i)
        text += QStringLiteral("%1,%2\n").arg(i % 2 == 0 ? i : CalculateAreaForm::LivePreviewLines - i).arg(i);
    form.CoordinaRichTextBox->setPlainText(text);
    // Past the limit nothing is read for the live drawing, and the note takes its place.
    EXPECT_EQ(form.OutlinePreviewBox->outline().vertexCount, 0u);
    EXPECT_EQ(form.OutlinePreviewBox->note(), QStringLiteral("More than 5000 lines: the outline is drawn by Compute."));
    // Compute has no such limit and draws all 5001 vertices.
    click(form.CalculAreaButton);
    EXPECT_EQ(form.OutlinePreviewBox->outline().vertexCount,
              static_cast<size_t>(CalculateAreaForm::LivePreviewLines) + 1);
}

// --- Back, Help and the window that opened it ----------------------------------------------

// The bushland and plantation windows open the area window this way: they
// hide, and read Area when it closes.
class AreaOpener : public Form {
public:
    // Empty until the area window closes, which separates "never called back" from a returned area
    // of 0.
    std::optional<float> received;
    // Becomes null when the form is deleted, so a test can see whether the window still exists.
    QPointer<CalculateAreaForm> areaForm;

    void openArea()
    {
        // The callback runs when the area window closes, after this assignment is done, so
        // areaForm points to the form by then. It captures this, so the opener has to outlive the
        // area window.
        areaForm = openingAreaWindow(this, [this] { received = areaForm->Area; });
    }
};

// Starts each test with the area window already opened by an opener. The tests reach the form
// through opener.areaForm, not through window().
class OpenerTest : public CalculateAreaFormTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the opener is shown and opens its window within
        // the environment that it prepares.
        CalculateAreaFormTest::SetUp();
        opener.show();
        opener.openArea();
        // A fatal failure in SetUp() skips the test body, which dereferences areaForm without
        // checking it.
        ASSERT_FALSE(opener.areaForm.isNull());
    }
    AreaOpener opener;
};

TEST_F(OpenerTest, BackAfterComputeHandsTheAreaBack)
{
    EXPECT_FALSE(opener.isVisible()) << "the opener hides while the area window is open";
    opener.areaForm->CoordinaRichTextBox->setPlainText(sourceText("examples/outline-metres.txt"));
    click(opener.areaForm->CalculAreaButton);
    click(opener.areaForm->BackButton);
    // An empty optional never equals a number, so this also proves that the callback ran.
    EXPECT_EQ(opener.received, 1.822926f);
    EXPECT_TRUE(opener.isVisible());
}

TEST_F(OpenerTest, CloseBoxAfterComputeHandsTheAreaBack)
{
    opener.areaForm->CoordinaRichTextBox->setPlainText(Square);
    click(opener.areaForm->CalculAreaButton);
    // Closes the window without the Back button. The area must be handed over all the same, so the
    // hand-over hangs on the closing and not on the button.
    opener.areaForm->close();
    EXPECT_EQ(opener.received, 1.0f);
    EXPECT_TRUE(opener.isVisible());
}

TEST_F(OpenerTest, BackWithoutComputeHandsZero)
{
    opener.areaForm->CoordinaRichTextBox->setPlainText(Square);
    click(opener.areaForm->BackButton);
    // The box holds an outline of 1 hectare, but only a computed area is handed back. Going back
    // neither computes nor asks.
    EXPECT_EQ(opener.received, 0.0f);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(OpenerTest, TypingAfterComputeHandsZero)
{
    opener.areaForm->CoordinaRichTextBox->setPlainText(Square);
    click(opener.areaForm->CalculAreaButton);
    opener.areaForm->CoordinaRichTextBox->moveCursor(QTextCursor::End);
    // Return adds just an empty line. The vertices are the same, but the text has changed, so the
    // computed hectare is dropped and the opener receives 0.
    QTest::keyClick(opener.areaForm->CoordinaRichTextBox, Qt::Key_Return);
    click(opener.areaForm->BackButton);
    EXPECT_EQ(opener.received, 0.0f);
}

TEST_F(CalculateAreaFormTest, HelpOpensTheAreaWindowHelpAndClosesWithTheWindow)
{
    CalculateAreaForm& form = window();
    click(form.HelpButton);
    // Tracks the help window without owning it, so its deletion can be observed below.
    QPointer<HelpForm> help = form.lastHelpForm;
    ASSERT_FALSE(help.isNull());
    EXPECT_EQ(help->HelpRichTextBox->toPlainText(), helpTextOf(QStringLiteral("CalculateAreaForm")));
    EXPECT_TRUE(help->isVisible());
    form.close();
    // Closed windows are deleted in a later step, which this call carries out. Checking the
    // pointer right after close() could still find the help window alive.
    deleteClosedWindows();
    EXPECT_TRUE(help.isNull());
}

} // namespace
} // namespace lignovar::testing
