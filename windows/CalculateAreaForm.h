#pragma once
// The area window: the user types or loads the vertices of a plantation or
// bushland outline, chooses their unit (and for longitude/latitude the
// coordinate system) and computes the area. The window that opened it reads
// Area, in hectares, when it closes (closed() signal): the area of the last
// Compute, or 0 when the vertex text changed after it or nothing was
// computed.

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"
#include "drawing/ReportDocument.h"
#include "inputs/InputsFile.h"
#include "windows/Form.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lignovar {

class InputsFileActions;
class OutlinePreview;

class CalculateAreaForm : public Form {
    Q_OBJECT
public:
    // In English; in French as well when Lng is "Francais".
    CalculateAreaForm();

    // Hectares (single precision) of the last successful Compute; 0 at
    // start, after a failed Compute and after any change of the vertex text.
    float Area = 0.0f;
    // The vertex list of the last Compute; none before it and after a change
    // of the vertex text.
    std::optional<PolygonArea> polygonArea;
    // Path of the last file loaded into the vertex text box.
    QString fileCoord;

    QGroupBox* CoordinaUnitsGrBox;
    QRadioButton* mtCoordUnitButton;
    QRadioButton* UTMUnitButton;
    QRadioButton* long_latUnitButton;
    QLabel* CoordSystDatumlabel;
    QComboBox* CoordSystemOptionBox;
    QLabel* VerticeDataLabel;
    QLabel* CoordinaLabel;
    QPlainTextEdit* CoordinaRichTextBox;
    QPlainTextEdit* FormExpLon_lat_richTextBox;
    QPushButton* SelectFilebutton;
    QPushButton* CalculAreaButton;
    // Writes the outline of the last Compute for GIS programs; enabled only
    // while there is one.
    QPushButton* SaveOutlineButton;
    QPushButton* ClearButton;
    QPushButton* BackButton;
    QLabel* BackLabel;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // The drawing of the vertex list, its warnings (crossing edges, several
    // UTM zones, repeated vertices, fewer than three vertices) and, for
    // longitude/latitude, the geodesic area beside the UTM one.
    OutlinePreview* OutlinePreviewBox;
    QLabel* OutlineWarningsLabel;
    QLabel* GeodesicAreaLabel;
    // The area of the last Compute, its drawing and notes on paper; usable
    // while the result stands (areaDocument is set).
    QPushButton* SavePdfButton;
    QPushButton* PrintButton;
    std::optional<ReportDocument> areaDocument;
    // Which outline of a GPS or GIS file fills the vertex box, and what it
    // leaves out (holes, an assumed WGS 84); hidden for typed vertices.
    QLabel* OutlineFileLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;
    // Save inputs... and Open inputs..., and the question before closing
    // with changed inputs (not asked when a working window opened this one
    // for its area).
    InputsFileActions* inputsFile;
    // The file the vertices were loaded from (with the layer and feature of
    // a GIS file), kept in the inputs file as a reminder.
    DataSource dataSource;

    // Sets the French texts when language is "Francais"; any other language
    // leaves the texts as they are.
    void ApplyFrench(const QString& language = QStringLiteral("Francais"));
    // Everything a Compute reads.
    AreaInputs InputsOfWindow() const;
    // Fills the controls from inputs exactly as saved.
    void FillingFromInputs(const AreaInputs& inputs);

    // Shows the coordinate-system label and list, enabled, only while
    // "Longitude - Latitude" is checked; the selected entry is kept.
    void CoordinaUnitButton_CheckedChanged();
    // Drops the vertex list of the last Compute and sets Area to 0.
    void CoordinaRichTextBox_TextChanged();
    // Replaces the vertex text by the text of a chosen file, or by the
    // vertices of the outline of a GPS or GIS file (the one chosen when it
    // holds several), with the units and coordinate system set to match.
    void SelectFilebutton_Click();
    // What Select File does with the chosen path.
    void OpeningFile(const QString& path);
    // Writes the outline of the last Compute, with its hectares, to a chosen
    // GeoJSON, KML, KMZ, GPX, GeoPackage or Shapefile file.
    void SaveOutlineButton_Click();
    // The area of the vertex text with the chosen unit and coordinate
    // system; shows the result message and keeps its hectares in Area.
    void CalculAreaButton_Click();
    void ClearButton_Click();
    void BackButton_Click();
    // Opens a help window with the area window's help text.
    void HelpButton_Click();
    // Asks for a .pdf file and writes areaDocument to it.
    void SavePdfButton_Click();
    // Prints areaDocument through the print dialog.
    void PrintButton_Click();

    // Redraws the outline from the vertex text, without any message, while
    // the text holds at most LivePreviewLines lines; longer texts are drawn
    // by Compute.
    void RefreshingOutlinePreview();
    static constexpr int LivePreviewLines = 5000;

    // The unit of the checked unit button.
    CoordinateUnits checkedUnits() const;
    // The coordinate system of the selected list entry; none when nothing
    // is selected.
    std::optional<CoordinateSystem> selectedCoordinateSystem() const;

private:
    void InitializeComponent();
    void creatingCoordinateControls();
    void creatingVertexControls();
    void creatingButtons();
    void creatingOutlineControls();
    void connectingHandlers();
    void layingOutControls();
    void showingOutline(OutlineCheck check);
    void keepingAreaDocument(std::optional<ReportDocument> document);
    // The outline files: false when the file is a vertex text to load as
    // such.
    bool loadingOutlineFile(const QString& path);

    // Hectares of the last Compute as its message shows them, with the units
    // and coordinate system it used; 0 without one.
    double computedHectares_ = 0;
    CoordinateUnits computedUnits_ = CoordinateUnits::Meters;
    std::optional<CoordinateSystem> computedSystem_;
    // Of the GIS file the vertex box was last filled from: the outline's
    // name and the coordinate system of its UTM metres (WKT).
    QString outlineName_;
    QString planeSystem_;
    bool fillingFromFile_ = false;
};

// The round trip of a working window (bushland, plantation) to the area
// window that computes its area: a new area window shown in place of window,
// which hides until it closes; whenClosed runs first as it closes, while it
// still holds its Area.
CalculateAreaForm* openingAreaWindow(Form* window, const std::function<void()>& whenClosed);

// Closes the area window, when it is open, without anything coming back to
// window (neither whenClosed nor the showing again).
void closingAreaWindow(CalculateAreaForm* areaForm, QObject* window);

} // namespace lignovar
