/*
 * Lets the user enter the vertices of a parcel, or read them from a text or vector file, and turns
 * them into an area, a drawing and a report. The vertex box is the hub: typing, files, saved
 * inputs and Clear Data all end in a change of its text, which drops the last result and redraws
 * the preview. Compute reads the same text and keeps the polygon, its units and a report document,
 * from which Save Outline, Save as PDF and Print work. Two functions at the end open and close the
 * window on behalf of another one.
 */
#include "windows/CalculateAreaForm.h"

#include "geodata/OutlineFile.h"
#include "geodata/OutlineSaving.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/OutlineChoiceDialog.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"
#include "windows/builders/MultiLineBox.h"
#include "windows/builders/WindowInputs.h"
#include "windows/services/ReportOutput.h"
#include "windows/widgets/ComputeProgress.h"
#include "windows/widgets/OutlinePreview.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace lignovar {
namespace {

// The folder the area window's choosers remember.
const QString FolderKind = QStringLiteral("area");

// Each line break here is a line of the guide box, which never wraps; fitToGuides counts and
// measures these lines.
const QString EnglishFormatGuide =
    QStringLiteral("Coordinates longitude and latitude must be separated by tab or comma.\n"
                   "Possible formats:\n"
                   "1: Degrees, minutes, seconds : 69 34 26.2,47 46 25.0\n"
                   "2: Degrees, minutes : -71 17.100,46 46.740\n"
                   "3: Decimal form : -71.284996,46.779001");

// The last example holds a real tab, as the vertices may be separated by one; fitToGuides has to
// allow for its width.
const QString FrenchFormatGuide = QStringLiteral("Les coordonnes de longitude et latitude\n"
                                                 "doivent être séparées par une tabulation ou une virgule.\n"
                                                 "Les formats possibles sont : \n"
                                                 "1 : Degrés, minutes, secondes : 69 34 26.2,47 46 25.0\n"
                                                 "2: Degrés, minutes: -71 17.100,46 46.740\n"
                                                 "3: Forme décimale: -71.284996\t46.779001");

// Makes the guide box large enough for either guide, whatever the font.
void fitToGuides(QPlainTextEdit* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    // Tab stops four spaces apart mean that a tab takes at most the width of four spaces, so the
    // replacement measured below is never too narrow.
    box->setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * 4);
    int widest = 0;
    qsizetype lines = 0;
    for (const QString& guide : {EnglishFormatGuide, FrenchFormatGuide}) {
        const QStringList guideLines = guide.split(QLatin1Char('\n'));
        // The English guide has 5 lines and the French one 6, so the box gets the height of 6 and
        // need not change size with the language.
        lines = std::max(lines, guideLines.size());
        for (const QString& line : guideLines) {
            QString shown = line;
            shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
            widest = std::max(widest, metrics.horizontalAdvance(shown));
        }
    }
    // Document margin and frame count on both sides, plus 8 pixels to spare: a margin of 4 without
    // a frame gives 2 × 4 + 0 + 8 = 16. The frame shape must therefore be set before this function
    // is called.
    const int margins = 2 * static_cast<int>(box->document()->documentMargin()) + 2 * box->frameWidth() + 8;
    box->setMinimumWidth(widest + margins);
    // The height can be fixed because the scroll bars are off and the text is one of the two
    // guides measured.
    box->setFixedHeight(metrics.lineSpacing() * static_cast<int>(lines) + margins);
}

} // namespace

CalculateAreaForm::CalculateAreaForm()
{
    // Has to come first: the French texts and the two calls below use controls and the inputsFile
    // that it creates.
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench(BiomassUtilities::Francais);
    inputsFile->keepingTheseInputs();
    // A dropped file takes the same path as one picked with Select File.
    inputsFile->acceptingDroppedFiles([this](const QString& path) { OpeningFile(path); });
}

void CalculateAreaForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Compute Area"));
    // Loaded before creatingButtons, which takes the Back picture from index 0 and the Help
    // picture from index 1.
    imageList = choiceImageList(QStringLiteral("error: CalculateAreaForm::InitializeComponent:   "));

    creatingCoordinateControls();
    creatingVertexControls();
    creatingButtons();
    creatingOutlineControls();
    // Created once the controls exist and before the layout and the tab order, which use its
    // buttons. The first callback takes a snapshot of the window and the second puts one back;
    // std::get throws if the inputs are those of another kind of window.
    inputsFile = new InputsFileActions(
        this, "CalculateAreaForm", InputsKind::Area, [this] { return WindowInputs(InputsOfWindow()); },
        [this](const WindowInputs& inputs) { FillingFromInputs(std::get<AreaInputs>(inputs)); });
    // Connected only now, so that the initial values set while the controls were created run no
    // handler.
    connectingHandlers();
    layingOutControls();
    settingTabOrder({mtCoordUnitButton, UTMUnitButton, long_latUnitButton, CoordSystemOptionBox, CoordinaRichTextBox,
                     SelectFilebutton, ClearButton, CalculAreaButton, BackButton, inputsFile->OpenInputsButton,
                     inputsFile->SaveInputsButton, HelpButton});

    // Meters was checked before the handlers were connected, so the handler is called by hand to
    // hide the coordinate system and draw the empty outline.
    CoordinaUnitButton_CheckedChanged();
    resize(sizeHint().expandedTo(QSize(1180, 600)));
}

// The unit of the vertices and, for longitude/latitude, the coordinate system.
void CalculateAreaForm::creatingCoordinateControls()
{
    CoordinaUnitsGrBox = named(new QGroupBox(QStringLiteral("Coordinate Units"), this), "CoordinaUnitsGrBox");
    mtCoordUnitButton = named(new QRadioButton(QStringLiteral("Meters "), CoordinaUnitsGrBox), "mtCoordUnitButton");
    UTMUnitButton = named(new QRadioButton(QStringLiteral("UTM (Meters)"), CoordinaUnitsGrBox), "UTMUnitButton");
    long_latUnitButton =
        named(new QRadioButton(QStringLiteral("Longitude - Latitude"), CoordinaUnitsGrBox), "long_latUnitButton");
    // Radio buttons with the same parent exclude each other, so from here on one of the three
    // stays checked; checkedUnits relies on that.
    mtCoordUnitButton->setChecked(true);
    auto* units = new QVBoxLayout(CoordinaUnitsGrBox);
    for (QRadioButton* button : {mtCoordUnitButton, UTMUnitButton, long_latUnitButton})
        units->addWidget(button);

    CoordSystDatumlabel = named(new QLabel(QStringLiteral("Coordinate system"), this), "CoordSystDatumlabel");
    CoordSystemOptionBox = named(new QComboBox(this), "CoordSystemOptionBox");
    CoordSystDatumlabel->setBuddy(CoordSystemOptionBox);
    // Items follow the order of coordinateSystems, so an index in the box is also an index in that
    // list. selectedCoordinateSystem and FillingFromInputs depend on it.
    for (const CoordinateSystem system : coordinateSystems)
        CoordSystemOptionBox->addItem(coordinateSystemName(system));
    // A combo box selects the first item it is given; -1 undoes that, so that no coordinate system
    // is assumed until the user picks one.
    CoordSystemOptionBox->setCurrentIndex(-1);
}

// The format guide and the vertex box.
void CalculateAreaForm::creatingVertexControls()
{
    VerticeDataLabel = named(new QLabel(QStringLiteral("Vertice data"), this), "VerticeDataLabel");
    QFont heading = VerticeDataLabel->font();
    heading.setBold(true);
    VerticeDataLabel->setFont(heading);
    CoordinaLabel =
        named(new QLabel(QStringLiteral("Coordinates must be entered in sequential order"), this), "CoordinaLabel");
    CoordinaRichTextBox = named(new MultiLineBox(this), "CoordinaRichTextBox");
    VerticeDataLabel->setBuddy(CoordinaRichTextBox);
    CoordinaRichTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);

    FormExpLon_lat_richTextBox = named(new QPlainTextEdit(this), "FormExpLon_lat_richTextBox");
    FormExpLon_lat_richTextBox->setReadOnly(true);
    // A guide to read, not a control to visit.
    FormExpLon_lat_richTextBox->setFocusPolicy(Qt::NoFocus);
    FormExpLon_lat_richTextBox->setFrameShape(QFrame::NoFrame);
    FormExpLon_lat_richTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    FormExpLon_lat_richTextBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FormExpLon_lat_richTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette plain = FormExpLon_lat_richTextBox->palette();
    // The background takes the window's colour, so that the read-only box looks like plain text
    // rather than a field to fill in.
    plain.setColor(QPalette::Base, palette().color(QPalette::Window));
    FormExpLon_lat_richTextBox->setPalette(plain);
    FormExpLon_lat_richTextBox->setPlainText(EnglishFormatGuide);
    fitToGuides(FormExpLon_lat_richTextBox);
}

void CalculateAreaForm::creatingButtons()
{
    SelectFilebutton = named(new QPushButton(QStringLiteral("Select File"), this), "SelectFilebutton");
    CalculAreaButton = named(new QPushButton(QStringLiteral("Compute"), this), "CalculAreaButton");
    SaveOutlineButton = named(new QPushButton(QStringLiteral("Save Outline"), this), "SaveOutlineButton");
    // Stays off until Compute gives a result with at least three vertices.
    SaveOutlineButton->setEnabled(false);
    ClearButton = named(new QPushButton(QStringLiteral("Clear Data"), this), "ClearButton");
    for (QPushButton* button : {SelectFilebutton, CalculAreaButton, ClearButton})
        button->setMinimumHeight(32);
    BackButton = pictureButton(this, "BackButton", imageList[0]);
    BackLabel = named(new QLabel(QStringLiteral("Back"), this), "BackLabel");
    HelpButton = pictureButton(this, "HelpButton", imageList[1]);
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");
}

// The drawing of the outline, its notes and the buttons that take it out of
// the window.
void CalculateAreaForm::creatingOutlineControls()
{
    OutlinePreviewBox = named(new OutlinePreview(this), "OutlinePreviewBox");
    OutlineWarningsLabel = named(new QLabel(this), "OutlineWarningsLabel");
    GeodesicAreaLabel = named(new QLabel(this), "GeodesicAreaLabel");
    OutlineFileLabel = named(new QLabel(this), "OutlineFileLabel");
    for (QLabel* label : {OutlineWarningsLabel, GeodesicAreaLabel, OutlineFileLabel}) {
        label->setWordWrap(true);
        // File and outline names end up in these labels; as plain text, a name with angle brackets
        // is shown as it is instead of being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Hidden labels take no room in the layout; they are shown when they have something to
        // say.
        label->hide();
    }
    SavePdfButton = named(new QPushButton(QStringLiteral("Save as PDF"), this), "SavePdfButton");
    PrintButton = named(new QPushButton(QStringLiteral("Print…"), this), "PrintButton");
    // Called after both buttons are created, since it sets their enabled state; without a document
    // both start disabled.
    keepingAreaDocument(std::nullopt);
    QPalette warning = OutlineWarningsLabel->palette();
    warning.setColor(QPalette::WindowText, QColor(0xb7, 0x1c, 0x1c));
    OutlineWarningsLabel->setPalette(warning);
}

void CalculateAreaForm::connectingHandlers()
{
    // A change of units toggles two buttons, the one switched off and the one switched on, so the
    // handler runs twice. It works only from the current state, so the second run does no harm.
    for (QRadioButton* button : {mtCoordUnitButton, UTMUnitButton, long_latUnitButton})
        connect(button, &QRadioButton::toggled, this, &CalculateAreaForm::CoordinaUnitButton_CheckedChanged);
    connect(CoordSystemOptionBox, &QComboBox::currentIndexChanged, this, &CalculateAreaForm::RefreshingOutlinePreview);
    connect(CoordinaRichTextBox, &QPlainTextEdit::textChanged, this,
            &CalculateAreaForm::CoordinaRichTextBox_TextChanged);
    connect(SelectFilebutton, &QPushButton::clicked, this, &CalculateAreaForm::SelectFilebutton_Click);
    connect(CalculAreaButton, &QPushButton::clicked, this, &CalculateAreaForm::CalculAreaButton_Click);
    connect(SaveOutlineButton, &QPushButton::clicked, this, &CalculateAreaForm::SaveOutlineButton_Click);
    connect(SavePdfButton, &QPushButton::clicked, this, &CalculateAreaForm::SavePdfButton_Click);
    connect(PrintButton, &QPushButton::clicked, this, &CalculateAreaForm::PrintButton_Click);
    connect(ClearButton, &QPushButton::clicked, this, &CalculateAreaForm::ClearButton_Click);
    connect(BackButton, &QPushButton::clicked, this, &CalculateAreaForm::BackButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &CalculateAreaForm::HelpButton_Click);
    computingOnEnter(CalculAreaButton);
}

// Units and buttons on the left, the vertices in the middle, the outline on
// the right, Back and Help underneath.
void CalculateAreaForm::layingOutControls()
{
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(CoordinaUnitsGrBox);
    left->addWidget(CoordSystDatumlabel);
    left->addWidget(CoordSystemOptionBox);
    left->addStretch();
    left->addWidget(SelectFilebutton);
    left->addWidget(ClearButton);
    left->addWidget(CalculAreaButton);

    auto* vertices = new QVBoxLayout;
    vertices->setSpacing(4);
    vertices->addWidget(FormExpLon_lat_richTextBox);
    vertices->addSpacing(8);
    vertices->addWidget(VerticeDataLabel);
    vertices->addWidget(CoordinaLabel);
    vertices->addWidget(OutlineFileLabel);
    vertices->addWidget(CoordinaRichTextBox, 1);

    auto* outline = new QVBoxLayout;
    outline->setSpacing(6);
    outline->addWidget(OutlinePreviewBox, 1);
    outline->addWidget(OutlineWarningsLabel);
    outline->addWidget(GeodesicAreaLabel);
    auto* paper = new QHBoxLayout;
    paper->addStretch();
    paper->addWidget(SaveOutlineButton);
    paper->addWidget(SavePdfButton);
    paper->addWidget(PrintButton);
    outline->addLayout(paper);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(withCaption(BackButton, BackLabel));
    bottom->addStretch();
    // count() is the position after the stretch, so the inputs buttons stand on the right, next to
    // Help.
    inputsFile->addingTo(bottom, bottom->count());
    bottom->addSpacing(16);
    bottom->addLayout(withCaption(HelpButton, HelpLabel));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setHorizontalSpacing(16);
    layout->addLayout(left, 0, 0);
    layout->addLayout(vertices, 0, 1);
    layout->addLayout(outline, 0, 2);
    layout->addLayout(bottom, 1, 0, 1, 3);
    // The left column has no stretch and keeps to its own width; the vertices and the outline
    // share the rest at about 2 to 3.
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 3);
}

void CalculateAreaForm::ApplyFrench(const QString& language)
{
    // The controls are created with English texts, so any other language leaves them as they are.
    if (language != BiomassUtilities::Francais)
        return;
    guardedVoid(QStringLiteral("eRROR: CalculateAreaForm::ApplyFrench:   "), [this] {
        setWindowTitle(QStringLiteral("SYLVANOR - Calcul de la surface"));
        CoordinaUnitsGrBox->setTitle(QStringLiteral("Unités des coordonnées"));
        mtCoordUnitButton->setText(QStringLiteral("mètres"));
        UTMUnitButton->setText(QStringLiteral("UTM (mètres)"));
        CoordSystDatumlabel->setText(QStringLiteral("Système de coordonnées"));
        VerticeDataLabel->setText(QStringLiteral("Données des sommets"));
        CoordinaLabel->setText(QStringLiteral("Les données doivent être entrées en ordre séquentiel"));
        FormExpLon_lat_richTextBox->setPlainText(FrenchFormatGuide);
        CoordinaRichTextBox->setToolTip(MultiLineBox::FrenchToolTip);
        SelectFilebutton->setText(QStringLiteral("Selectionner fichier"));
        CalculAreaButton->setText(QStringLiteral("Calculer"));
        SaveOutlineButton->setText(QStringLiteral("Enregistrer le contour"));
        ClearButton->setText(QStringLiteral("Effacer données"));
        SavePdfButton->setText(QStringLiteral("Enregistrer en PDF"));
        PrintButton->setText(QStringLiteral("Imprimer…"));
        BackLabel->setText(QStringLiteral("Précédent"));
        HelpLabel->setText(QStringLiteral("Aide"));
        inputsFile->ApplyFrench();
        // French texts can need more room. The window only grows here: expandedTo keeps the
        // present size wherever it is the larger.
        resize(sizeHint().expandedTo(size()));
        // Notes and warnings under the drawing are worded when they are set, so they are made
        // again with the rest of the window.
        RefreshingOutlinePreview();
    });
}

AreaInputs CalculateAreaForm::InputsOfWindow() const
{
    // The coordinate system is recorded even when the units are not longitude and latitude,
    // because the hidden box keeps its choice.
    return {checkedUnits(), selectedCoordinateSystem(), CoordinaRichTextBox->toPlainText(), dataSource};
}

void CalculateAreaForm::FillingFromInputs(const AreaInputs& inputs)
{
    // The units first, so that the box's text is drawn once, in them.
    switch (inputs.units) {
    case CoordinateUnits::Meters: mtCoordUnitButton->setChecked(true); break;
    case CoordinateUnits::UTM: UTMUnitButton->setChecked(true); break;
    case CoordinateUnits::LongitudeLatitude: long_latUnitButton->setChecked(true); break;
    }
    // A system that is absent or not in the list gives end() and so index -1, no choice; the third
    // in the list gives index 2.
    const auto system = std::find(coordinateSystems.begin(), coordinateSystems.end(), inputs.coordinateSystem);
    CoordSystemOptionBox->setCurrentIndex(
        system == coordinateSystems.end() ? -1 : static_cast<int>(system - coordinateSystems.begin()));
    // The outline's own coordinate system and name are not in the inputs.
    planeSystem_.clear();
    outlineName_.clear();
    // Replacing the text runs CoordinaRichTextBox_TextChanged, which drops the last result and, as
    // fillingFromFile_ is false, hides the label about an earlier file.
    CoordinaRichTextBox->setPlainText(inputs.vertexText);
    dataSource = inputs.source;
}

void CalculateAreaForm::CoordinaUnitButton_CheckedChanged()
{
    // Hiding the box does not reset it, so the chosen system is back when the user returns to
    // longitude and latitude. The units, not the box, tell whether a system applies.
    const bool longitudeLatitude = long_latUnitButton->isChecked();
    CoordSystDatumlabel->setVisible(longitudeLatitude);
    CoordSystemOptionBox->setVisible(longitudeLatitude);
    CoordSystemOptionBox->setEnabled(longitudeLatitude);
    RefreshingOutlinePreview();
}

void CalculateAreaForm::CoordinaRichTextBox_TextChanged()
{
    // Everything that came from the last Compute is dropped on any edit, so that Save Outline,
    // Save as PDF and Print cannot give out a result that no longer matches the vertices.
    polygonArea.reset();
    Area = 0.0f;
    keepingAreaDocument(std::nullopt);
    computedHectares_ = 0;
    SaveOutlineButton->setEnabled(false);
    if (!fillingFromFile_) {
        // Typed over, the vertices are no longer the file's outline as it was.
        OutlineFileLabel->clear();
        OutlineFileLabel->hide();
    }
    RefreshingOutlinePreview();
}

void CalculateAreaForm::RefreshingOutlinePreview()
{
    // The preview parses the whole text again at each change, so a long text is left to Compute. A
    // text of exactly LivePreviewLines lines is still drawn.
    if (CoordinaRichTextBox->blockCount() > LivePreviewLines) {
        // An empty check clears the old drawing and its warnings. It must come before the note
        // below, because showingOutline sets the note itself and would erase it.
        showingOutline(OutlineCheck{});
        OutlinePreviewBox->setNote(BiomassUtilities::Choose(
            QStringLiteral("More than %1 lines: the outline is drawn by Compute.").arg(LivePreviewLines),
            QStringLiteral("Plus de %1 lignes : le contour est dessiné par Calculer.").arg(LivePreviewLines)));
        return;
    }
    showingOutline(CheckingVerticeText(CoordinaRichTextBox->toPlainText(), checkedUnits(), selectedCoordinateSystem()));
}

void CalculateAreaForm::showingOutline(OutlineCheck check)
{
    // Vertices were read but there is no system to project them with, so a note asks for one. An
    // empty box gets no note, as vertexCount is 0.
    const bool unprojected =
        check.units == CoordinateUnits::LongitudeLatitude && !check.coordinateSystem && check.vertexCount > 0;
    OutlinePreviewBox->setNote(
        unprojected ? BiomassUtilities::Choose(
            QStringLiteral("Choose a coordinate system to draw longitude and latitude vertices."),
            QStringLiteral("Choisissez un système de coordonnées pour dessiner les sommets en "
                           "longitude et latitude."))
                    : QString());
    const QStringList warnings = Describing_OutlineWarnings(check);
    OutlineWarningsLabel->setText(warnings.join(QLatin1Char('\n')));
    OutlineWarningsLabel->setVisible(!warnings.isEmpty());
    const QString geodesic = Describing_GeodesicArea(check);
    GeodesicAreaLabel->setText(geodesic);
    GeodesicAreaLabel->setVisible(!geodesic.isEmpty());
    // Moved last, since the warnings and the geodesic area above are still read from check.
    OutlinePreviewBox->setOutline(std::move(check));
}

void CalculateAreaForm::SelectFilebutton_Click()
{
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::SelectFilebutton_Click():   "), [this] {
        const std::optional<QString> path = Platform::get().chooseOpenFileIn(
            choose(u"File Browser", u"Choisez le fichier d'entrée"), OutlineOpenFilter(), FolderKind);
        // No value means that nothing was chosen; an empty path is treated the same way.
        if (path && !path->isEmpty())
            OpeningFile(*path);
    });
}

void CalculateAreaForm::OpeningFile(const QString& path)
{
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::SelectFilebutton_Click():   "), [&] {
        // The file is tried as a vector outline first. Only when that returns false is it read as
        // text into the vertex box.
        if (loadingOutlineFile(path))
            return;
        // Read before any member changes, so an exception here leaves the window with its previous
        // data.
        const QString text = readingDataFile(path);
        fileCoord = path;
        dataSource = {path, QString(), QString(), std::nullopt};
        // The plane system and the name belong to an outline loaded earlier; left in place, they
        // would be saved with these vertices.
        planeSystem_.clear();
        outlineName_.clear();
        CoordinaRichTextBox->setPlainText(text);
    });
}

// Returns true when the file has been dealt with, which includes a refusal, a message or a
// cancelled choice. False means that the file is neither a vector file nor named like one, and
// OpeningFile goes on to read it as text.
bool CalculateAreaForm::loadingOutlineFile(const QString& path)
{
    ComputeProgress progress(this, QString());
    OutlineFileContents contents;
    // The lambda fills contents by reference, so the code below relies on running() returning only
    // once the reading is over.
    progress.running(
        choose(u"Reading the outlines of %1…", u"Lecture des contours de %1…").arg(QFileInfo(path).fileName()),
        [&] { contents = ReadingOutlineFile(path, progress.report()); });
    if (contents.status == OutlineFileStatus::NotVector) {
        // With the extension of an outline file but other content, the user gets a message instead
        // of the raw file in the vertex box.
        if (!HasOutlineFileExtension(path))
            return false;
        // Progress is ended before each message or dialog in this method, so that the two are not
        // on screen together.
        progress.finish();
        showPlain(Describing_NotVectorFile(path));
        return true;
    }
    if (contents.status == OutlineFileStatus::Refused) {
        progress.finish();
        showPlain(contents.problem);
        return true;
    }
    // The choice holds pointers to outlines, not copies, so contents has to stay alive and
    // unchanged until the end of the method.
    const OutlineChoice choice = ChoosingOutline(contents, {});
    const FileOutline* outline = choice.outline;
    if (!outline && choice.fault == OutlineChoice::Fault::SeveralLeft) {
        progress.finish();
        // The lines of the dialog are built in the order of the candidates, so the index it
        // returns picks the outline directly.
        const std::vector<const FileOutline*>& choices = choice.candidates;
        QStringList lines;
        for (const FileOutline* candidate : choices)
            lines.append(Describing_FileOutline(*candidate));
        OutlineChoiceDialog dialog(this, QFileInfo(path).fileName(), lines);
        const std::optional<int> chosen = dialog.choosing();
        // Cancelling leaves the window as it was, and returning true keeps the file from being
        // read as text.
        if (!chosen)
            return true;
        outline = choices[static_cast<size_t>(*chosen)];
    } else if (!outline) {
        progress.finish();
        showPlain(choice.problem);
        return true;
    }
    progress.finish();

    // The units first, so that the box's text is drawn once, in them.
    if (outline->units == CoordinateUnits::UTM) {
        UTMUnitButton->setChecked(true);
    } else {
        long_latUnitButton->setChecked(true);
        // The enumerator's value serves as the index in the box, so coordinateSystems must list
        // the systems in the order of the enumeration.
        CoordSystemOptionBox->setCurrentIndex(static_cast<int>(*outline->coordinateSystem));
    }
    const QString text = outlineVerticesText(*outline);
    fileCoord = path;
    // Features count from 1 here and are stored as an int: 3 is kept as 3, while 0 or a number
    // beyond the range of int is recorded as no feature rather than cut short.
    dataSource = {path, QString(), outline->layer,
                  outline->feature > 0 && outline->feature <= std::numeric_limits<int>::max()
                      ? std::optional<int>(static_cast<int>(outline->feature))
                      : std::nullopt};
    // Kept for Save Outline, since the text in the vertex box carries neither the plane system nor
    // the name.
    planeSystem_ = outline->planeSystem;
    // An outline without a name takes that of its file less the last extension: lot.14.shp gives
    // lot.14.
    outlineName_ = outline->name.isEmpty() ? QFileInfo(path).completeBaseName() : outline->name;
    // The text handler runs inside setPlainText; the flag tells it that this change is not the
    // user's typing. The old result is dropped all the same.
    fillingFromFile_ = true;
    CoordinaRichTextBox->setPlainText(text);
    fillingFromFile_ = false;
    QStringList about{
        choose(u"From %1: %2", u"De %1 : %2").arg(QFileInfo(path).fileName(), Describing_FileOutline(*outline))};
    about.append(outline->warnings);
    OutlineFileLabel->setText(about.join(QLatin1Char('\n')));
    OutlineFileLabel->show();
    return true;
}

void CalculateAreaForm::SaveOutlineButton_Click()
{
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::SaveOutlineButton_Click():   "), [this] {
        // Compute clears the polygon before it starts, so after a Compute that failed there is
        // nothing to save, even if the button is still enabled.
        if (!polygonArea)
            return;
        const std::optional<QString> path = Platform::get().chooseSaveFileIn(
            choose(u"Save Outline", u"Enregistrer le contour"), OutlineSaveFilter(), FolderKind);
        if (!path || path->isEmpty())
            return;
        OutlineToSave outline;
        // The vertices come from the computed polygon and the units from the moment of that
        // Compute, so switching the radio buttons afterwards does not relabel the coordinates.
        outline.vertices = outlineVertices(*polygonArea);
        outline.units = computedUnits_;
        outline.coordinateSystem = computedSystem_;
        // A plane system describes coordinates in metres; longitude and latitude are described by
        // coordinateSystem instead.
        if (computedUnits_ != CoordinateUnits::LongitudeLatitude)
            outline.planeSystem = planeSystem_;
        outline.hectares = computedHectares_;
        outline.name = outlineName_.isEmpty() ? QFileInfo(*path).completeBaseName() : outlineName_;
        // SavingOutline reports failure through its return value: an empty string means that the
        // file was written.
        if (const QString problem = SavingOutline(*path, outline); !problem.isEmpty())
            showPlain(problem);
    });
}

CoordinateUnits CalculateAreaForm::checkedUnits() const
{
    if (long_latUnitButton->isChecked())
        return CoordinateUnits::LongitudeLatitude;
    if (UTMUnitButton->isChecked())
        return CoordinateUnits::UTM;
    // Meters is what remains when neither of the other two buttons is checked.
    return CoordinateUnits::Meters;
}

std::optional<CoordinateSystem> CalculateAreaForm::selectedCoordinateSystem() const
{
    const int index = CoordSystemOptionBox->currentIndex();
    // Index -1, nothing chosen, becomes no value here, and the bounds keep the lookup below within
    // the list.
    if (index < 0 || index >= static_cast<int>(coordinateSystems.size()))
        return std::nullopt;
    return coordinateSystems[static_cast<size_t>(index)];
}

void CalculateAreaForm::CalculAreaButton_Click()
{
    // Cleared before the work starts, so that a Compute that fails half way leaves no earlier area
    // or report behind.
    polygonArea.reset();
    Area = 0.0f;
    keepingAreaDocument(std::nullopt);
    // The core's own guards report its failures; this one is the outermost,
    // where memory exhaustion stops the whole Compute.
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::CalculAreaButton_Click():   "), [this] {
        AreaComputation computed =
            ComputingArea(CoordinaRichTextBox->toPlainText(), checkedUnits(), selectedCoordinateSystem());
        // Uses the polygon before it is moved into the member further down; the report likewise
        // needs computed and check whole.
        OutlineCheck check = CheckingOutline(computed.polygonArea, checkedUnits(), selectedCoordinateSystem());
        // Area has float precision, about seven digits; computedHectares_ below keeps the double
        // for the saved outline.
        Area = static_cast<float>(computed.hectares);
        // Longitude and latitude without a coordinate system give no result,
        // only the message that asks for one.
        const bool result = !computed.message.isEmpty()
                            && !(checkedUnits() == CoordinateUnits::LongitudeLatitude && !selectedCoordinateSystem());
        if (result)
            keepingAreaDocument(AreaReportDocument(computed, check));
        computedHectares_ = computed.hectares;
        // Changing the units does not clear the polygon, so the units and the system it was
        // computed in are kept beside it for Save Outline.
        computedUnits_ = checkedUnits();
        computedSystem_ = selectedCoordinateSystem();
        // Fewer than three vertices enclose no surface, so there is no outline to save.
        SaveOutlineButton->setEnabled(result && check.vertexCount >= 3);
        polygonArea = std::move(computed.polygonArea);
        showingOutline(std::move(check));
    });
}

// The one place that sets areaDocument, which keeps the PDF and Print buttons enabled exactly when
// there is a document to give out.
void CalculateAreaForm::keepingAreaDocument(std::optional<ReportDocument> document)
{
    areaDocument = std::move(document);
    SavePdfButton->setEnabled(areaDocument.has_value());
    PrintButton->setEnabled(areaDocument.has_value());
}

void CalculateAreaForm::SavePdfButton_Click()
{
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::SavePdfButton_Click   "), [this] {
        if (areaDocument)
            SavingReportAsPdf(*areaDocument);
    });
}

void CalculateAreaForm::PrintButton_Click()
{
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::PrintButton_Click   "), [this] {
        if (areaDocument)
            PrintingReport(this, *areaDocument);
    });
}

void CalculateAreaForm::ClearButton_Click()
{
    planeSystem_.clear();
    outlineName_.clear();
    dataSource = {};
    // Clearing the box runs its text handler, which drops the result, hides the file label and
    // redraws; only what that handler leaves alone is reset above. Units and coordinate system
    // stay as chosen.
    CoordinaRichTextBox->clear();
}

void CalculateAreaForm::BackButton_Click() { close(); }

void CalculateAreaForm::HelpButton_Click()
{
    guardedVoid(QStringLiteral("Error: CalculateAreaForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm(HelpCode::CalculateAreaForm)); });
}

CalculateAreaForm* openingAreaWindow(Form* window, const std::function<void()>& whenClosed)
{
    auto* areaForm = new CalculateAreaForm();
    // Its area goes back into window, whose own inputs ask before closing.
    areaForm->inputsFile->askingBeforeClosing(false);
    // With window as the context object, the connection ends if window is destroyed, and
    // closingAreaWindow can find it and cut it.
    QObject::connect(areaForm, &Form::closed, window, whenClosed);
    window->showInstead(areaForm);
    return areaForm;
}

void closingAreaWindow(CalculateAreaForm* areaForm, QObject* window)
{
    if (!areaForm)
        return;
    // Cut before closing, so that this close does not run the whenClosed that openingAreaWindow
    // connected with window as its context.
    areaForm->disconnect(window);
    areaForm->close();
}

} // namespace lignovar
