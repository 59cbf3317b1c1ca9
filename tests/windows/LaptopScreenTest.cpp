// Every window on a 1366 x 768 laptop screen whose task bar leaves 1366 x
// 728: the window and its title bar fit, every button in sight; the
// plantation window at 10 strata scrolls its stratum rows instead of
// growing, and stays still when the sampling method changes.

#include "tests/windows/ScreenAndFonts.h"
#include "tests/windows/WindowTest.h"

#include "windows/CalculateAreaForm.h"
#include "windows/CustomizeEqForm.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

#include <functional>
#include <memory>

namespace lignovar::testing {
namespace {

// Room a window has on the screen: 1366 x 728 less a title bar.
constexpr int TitleBarHeight = 30;
// 728 - 30 = 698, so a window may be at most 1366 x 698 inside its frame. The height() and width()
// of a widget leave the title bar out, which is why it is taken off here.
const QSize LaptopRoom(1366, 728 - TitleBarHeight);

class LaptopScreenTest : public WindowTest {};

// Whether control lies wholly inside window, as laid out now.
bool inSight(const QWidget* window, const QWidget* control)
{
    // isVisible() stays true for a control that is cut off by the window's edge or scrolled away,
    // so its rectangle is also mapped into the window's coordinates and compared with the window's
    // own.
    const QRect where(control->mapTo(window, QPoint(0, 0)), control->size());
    return control->isVisible() && window->rect().contains(where);
}

// Changes the form it is given and hands the same one back. The layout is not settled here:
// callers process events before they measure anything.
GlobalPlantInfoForm& tenStrata(GlobalPlantInfoForm& form)
{
    form.StratifRSampRd->setChecked(true);
    form.nbStratUpDown->setValue(10);
    return form;
}

TEST_F(LaptopScreenTest, PlantationAtTenStrataFitsWithItsButtonsInSight)
{
    for (const bool french : {false, true}) {
        french ? useFrench() : useEnglish();
        GlobalPlantInfoForm form;
        tenStrata(form);
        // Checked before the window is shown: if the least size were larger than the room, no
        // resizing could make the window fit.
        const QSize least = form.minimumSizeHint();
        EXPECT_LE(least.width(), LaptopRoom.width());
        EXPECT_LE(least.height(), LaptopRoom.height());
        // boundedTo takes the smaller width and the smaller height, so the window is cut down
        // where needed but never enlarged: 900 x 800 would become 900 x 698.
        form.resize(form.size().boundedTo(LaptopRoom));
        form.show();
        QApplication::processEvents();
        EXPECT_LE(form.height(), LaptopRoom.height());
        for (QPushButton* button : {form.CalculateButton, form.ResetButton, form.BackButton, form.HelpButton,
                                    form.SelectFilebutton, form.CalculAreaButton})
            EXPECT_TRUE(inSight(&form, button)) << button->objectName().toStdString();
        // The tenth stratum scrolls into the room of the rows.
        form.StrataScrollArea->ensureWidgetVisible(form.MortalUpDown[9]);
        // Lets the scrolling take effect before the position is read.
        QApplication::processEvents();
        // Measured against the viewport, the part of the scroll area that shows, since a row
        // scrolled out of it still has a position in the window. Together with the check that the
        // whole scroll area is in sight, this proves that the tenth row can be reached.
        const QRect last(form.MortalUpDown[9]->mapTo(form.StrataScrollArea->viewport(), QPoint(0, 0)),
                         form.MortalUpDown[9]->size());
        EXPECT_TRUE(form.StrataScrollArea->viewport()->rect().contains(last));
        EXPECT_TRUE(inSight(&form, form.StrataScrollArea));
    }
}

TEST_F(LaptopScreenTest, PlantationLayoutStaysStillWhenTheMethodChanges)
{
    for (const bool french : {false, true}) {
        french ? useFrench() : useEnglish();
        // As the window opens, and on the whole room of a laptop screen.
        for (const bool laptop : {false, true}) {
            SCOPED_TRACE(std::string(french ? "French" : "English") + (laptop ? ", 1366x768" : ", as opened"));
            GlobalPlantInfoForm form;
            form.SpeciescomboBox->setCurrentIndex(4);
            form.DiamHeightRichTextBox->setPlainText(exampleText("plantation-simple.txt"));
            if (laptop)
                form.resize(LaptopRoom);
            form.show();
            QApplication::processEvents();
            // Takes the places of the window's main parts at this moment. rect() always starts at
            // 0,0, so the first entry compares the window's size and not its position on the
            // screen; the others are relative to their parents.
            const auto places = [&] {
                QApplication::processEvents();
                // Whatever layout request is still on its way, done now.
                form.layout()->activate();
                return std::vector<QRect>{form.rect(),
                                          form.DiamHeightRichTextBox->geometry(),
                                          form.DiamHeighLabel->geometry(),
                                          form.SpeciescomboBox->geometry(),
                                          form.StrataScrollArea->geometry(),
                                          form.CalculateButton->geometry()};
            };
            // Every later state is compared with this first one and not with the one before it, so
            // small shifts cannot add up unnoticed.
            const std::vector<QRect> opened = places();
            tenStrata(form);
            EXPECT_EQ(places(), opened) << "stratified, 10 strata";
            // Going down from 10 strata to 2 matters as much as going up: the room left by the
            // missing rows must not be handed to the other controls.
            form.nbStratUpDown->setValue(2);
            EXPECT_EQ(places(), opened) << "stratified, 2 strata";
            form.SimpleRSampRd->setChecked(true);
            EXPECT_EQ(places(), opened) << "simple again";
        }
    }
}

TEST_F(LaptopScreenTest, EveryWindowOpensWithinTheScreen)
{
    // Functions that build the windows, not the windows themselves, because each one has to be
    // built anew after the font and the language are set.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"OptionLangageMainForm", [] { return std::make_unique<OptionLangageMainForm>(); }},
        {"OptionCalculForm", [] { return std::make_unique<OptionCalculForm>(); }},
        {"OptionStandTypeForm", [] { return std::make_unique<OptionStandTypeForm>(); }},
        {"OptionSampleMethodForm", [] { return std::make_unique<OptionSampleMethodForm>(); }},
        {"SimpleRSampleForm", [] { return std::make_unique<SimpleRSampleForm>(); }},
        {"StratifiedRSampleForm", [] { return std::make_unique<StratifiedRSampleForm>(); }},
        {"GlobalUncultiInfoForm", [] { return std::make_unique<GlobalUncultiInfoForm>(); }},
        {"GlobalPlantInfoForm", [] { return std::make_unique<GlobalPlantInfoForm>(); }},
        {"CalculateAreaForm", [] { return std::make_unique<CalculateAreaForm>(); }},
        {"CustomizeEqForm", [] { return std::make_unique<CustomizeEqForm>(); }},
    };
    for (const FontCase& fontCase : fontCases()) {
        SCOPED_TRACE(fontCase.name);
        // Lives until the end of this pass, so the windows of both languages are built and
        // measured under the same font.
        const UsingFont usingFont(fontCase.font);
        for (const bool french : {false, true}) {
            french ? useFrench() : useEnglish();
            for (const auto& [name, make] : windows) {
                // Destroyed at the end of each pass, so no earlier window is still open when the
                // next is measured.
                const std::unique_ptr<QWidget> window = make();
                window->show();
                QApplication::processEvents();
                EXPECT_LE(window->width(), LaptopRoom.width()) << name << (french ? " fr" : " en");
                EXPECT_LE(window->height(), LaptopRoom.height()) << name << (french ? " fr" : " en");
                // The least height is checked as well as the opening one: a window could open
                // small enough and still ask for more than the screen has.
                EXPECT_LE(window->minimumSizeHint().height(), LaptopRoom.height()) << name;
            }
        }
    }
}

// A window that wants more room than the screen has (a tall font, a large
// table) opens within the screen, centred, and its controls shrink.
TEST_F(LaptopScreenTest, AWindowLargerThanTheScreenOpensWithinIt)
{
    CustomizeEqForm editor;
    // Larger than the laptop room in both directions, and asked for before show(), so the fitting
    // has to happen as the window opens.
    editor.resize(1600, 1000);
    editor.show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, unlike the sizes compared with
    // LaptopRoom, so here the frame too must lie on the screen.
    EXPECT_TRUE(screen.contains(editor.frameGeometry()))
        << editor.frameGeometry().width() << " x " << editor.frameGeometry().height();
    // Shrinking has to stop at the least size the layout asks for, below which controls would be
    // cut off or overlap.
    EXPECT_GE(editor.height(), editor.minimumSizeHint().height());
}

} // namespace
} // namespace lignovar::testing
