// What a screen reader can say of every window: each control the keyboard
// can reach or the user can act on has a name in the window's language, no
// two controls of a window sound alike, and table cells carry their
// headings.

#include "tests/windows/WindowTest.h"

#include "reference/BiomassUtilities.h"
#include "windows/CalculateAreaForm.h"
#include "windows/CustomizeEqForm.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/HelpForm.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/OutlineChoiceDialog.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"
#include "windows/TextForm.h"
#include "windows/services/QtPlatform.h"
#include "windows/widgets/ResultChart.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <map>

namespace lignovar::testing {
namespace {

// What is wrong with what a screen reader says of the controls of a window,
// one line a fault; empty when nothing is.
class AccessibilityAudit {
public:
    // The whole walk happens here, so faults is complete once the object exists and can be read
    // from a temporary.
    explicit AccessibilityAudit(QWidget* window)
    {
        if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
            visiting(root, QString());
    }

    QStringList faults;

private:
    // Plain labels and pictures that neither take the focus nor offer an action may go without a
    // name.
    static bool actsOrTakesFocus(QAccessibleInterface* node)
    {
        if (node->state().focusable)
            return true;
        QAccessibleActionInterface* actions = node->actionInterface();
        return actions && !actions->actionNames().isEmpty();
    }

    // Where a control is as the reader says it: the names of the groups it is
    // in, then its own.
    void visiting(QAccessibleInterface* node, const QString& groups)
    {
        // Hidden controls are out of the reader's way; cells scrolled out of
        // sight are still read.
        if (auto* widget = qobject_cast<QWidget*>(node->object()); widget && !widget->isVisible())
            return;
        // Trimmed, so a name of blanks counts as none.
        const QString name = node->text(QAccessible::Name).trimmed();
        const QAccessible::Role role = node->role();
        // A control A inside group G is heard as "G / A", so equal names in different named groups
        // do not clash.
        const QString where = groups.isEmpty() ? name : groups + QStringLiteral(" / ") + name;
        // Identifies the control in a fault line by class and object name. Parts without a QObject
        // of their own are given as "item" and the number of their role.
        const QString what = QString::fromLatin1(node->object() ? node->object()->metaObject()->className() : "item")
                             + QLatin1Char(' ')
                             + (node->object() ? node->object()->objectName() : QString::number(int(role)));
        // Cells are judged by their column heading alone and never enter spoken, so two cells may
        // hold the same text.
        if (role == QAccessible::Cell) {
            if (QAccessibleTableCellInterface* cell = node->tableCellInterface()) {
                const QList<QAccessibleInterface*> headings = cell->columnHeaderCells();
                if (headings.isEmpty() || headings.front()->text(QAccessible::Name).trimmed().isEmpty())
                    faults.append(QStringLiteral("cell %1,%2 of %3 has no column heading")
                                      .arg(cell->rowIndex())
                                      .arg(cell->columnIndex())
                                      .arg(groups));
                // Qt makes the heading cells anew at each call and leaves
                // them to the caller: handed to its cache to be deleted.
                for (QAccessibleInterface* heading : headings)
                    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(heading));
            }
        } else if (actsOrTakesFocus(node) && role != QAccessible::Window && role != QAccessible::Dialog) {
            // A tab bar is read by the name of its current tab (Qt gives it
            // no name of its own): the tab itself is the control named.
            if (name.isEmpty())
                faults.append(QStringLiteral("%1 has no name").arg(what));
            else if (role == QAccessible::PageTabList)
                ;
            else if (const auto [seen, added] = spoken.emplace(where, what); !added)
                faults.append(QStringLiteral("%1 and %2 are both \"%3\"").arg(seen->second, what, where));
        }
        // A named group passes its full path down, so nested groups add up; an unnamed one hands
        // on the path it was given.
        const bool grouping = role == QAccessible::Grouping && !name.isEmpty();
        // Children are visited even when their parent had a fault, so one audit lists the faults
        // of the whole window.
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i))
                visiting(child, grouping ? where : groups);
        }
    }

    // From the spoken path to the first control that had it. emplace leaves an existing entry
    // alone, so three controls that all read "OK" give two faults, each naming the first one.
    std::map<QString, QString> spoken;
};

// A window in one of the states a user meets, as the reader walks it.
struct WindowCase {
    const char* name;
    // A function rather than a finished window: the window is built when the test calls it, after
    // the language has been set, and lives no longer than its own audit.
    std::function<std::unique_ptr<QWidget>()> make;
};

// Makes a case for a window that needs no constructor arguments. prepare, if given, brings the
// window into the wanted state.
template <class Window>
WindowCase opened(const char* name, std::function<void(Window&)> prepare = {})
{
    return {name, [prepare] {
                auto window = std::make_unique<Window>();
                // The audit skips widgets that are not visible, so a window that was never shown
                // would pass without being walked.
                window->show();
                if (prepare)
                    prepare(*window);
                return std::unique_ptr<QWidget>(std::move(window));
            }};
}

std::vector<WindowCase> windowCases()
{
    // Some forms are set up further before the walk, because controls that stay hidden in the
    // opening state would not be audited.
    return {
        opened<OptionLangageMainForm>("language choice"),
        opened<OptionStandTypeForm>("stand type choice"),
        opened<OptionCalculForm>("computation choice"),
        opened<OptionSampleMethodForm>("sampling method choice"),
        opened<GlobalUncultiInfoForm>("bushland"),
        opened<GlobalPlantInfoForm>("plantation, simple sampling"),
        opened<GlobalPlantInfoForm>("plantation, three strata",
                                    [](GlobalPlantInfoForm& form) {
                                        form.StratifRSampRd->setChecked(true);
                                        form.nbStratUpDown->setValue(3);
                                    }),
        opened<SimpleRSampleForm>("simple sample size, own mean and variance",
                                  [](SimpleRSampleForm& form) {
                                      form.OtherMeanCheckBox->setChecked(true);
                                      form.OtherVarCheckBox->setChecked(true);
                                      form.NcheckBox->setChecked(true);
                                  }),
        opened<StratifiedRSampleForm>("stratified sample size, four strata",
                                      [](StratifiedRSampleForm& form) { form.nbStratUpDown->setValue(4); }),
        opened<CalculateAreaForm>("area, longitude and latitude",
                                  [](CalculateAreaForm& form) { form.long_latUnitButton->setChecked(true); }),
        opened<HelpForm>("help"),
        opened<CustomizeEqForm>("equation editor"),
        {"outline choice",
         [] {
             // Built by hand, since this dialog takes arguments that opened() cannot pass on.
             auto dialog = std::make_unique<OutlineChoiceDialog>(
                 nullptr, QStringLiteral("stands.kml"),
                 QStringList{QStringLiteral("Stand 1"), QStringLiteral("Stand 2")});
             dialog->show();
             return std::unique_ptr<QWidget>(std::move(dialog));
         }},
        {"sheet choice",
         [] {
             std::unique_ptr<QWidget> dialog = makeItemDialog(QStringLiteral("Sheets"), QStringLiteral("Which sheet?"),
                                                              {QStringLiteral("Cover"), QStringLiteral("Trees")});
             // show() returns at once, where exec() would wait for a user.
             dialog->show();
             return dialog;
         }},
    };
}

// Fills in and runs one inventory for the tests that look at a result window.
class AccessibilityTest : public WindowTest {
protected:
    // The result window of the example bushland inventory.
    TextForm* bushlandResults(GlobalUncultiInfoForm& window)
    {
        window.show();
        window.AreaTextBox->setText(QStringLiteral("12.5"));
        window.PlotAreaBox->setText(QStringLiteral("0.01"));
        window.DiamHeightRichTextBox->setPlainText(exampleText("bushland-inventory.txt"));
        click(window.CalculateButton);
        // The result window is looked up among the visible ones, and nullptr comes back unless
        // there is exactly one. A caller that computes again must therefore close the earlier
        // result first.
        const std::vector<TextForm*> results = visibleWindows<TextForm>();
        return results.size() == 1 ? results.front() : nullptr;
    }
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasANameOfItsOwn)
{
    for (const QString& language : {BiomassUtilities::English, BiomassUtilities::Francais}) {
        // Set before any window of this round is built, so that its captions are made in this
        // language.
        BiomassUtilities::Lng = language;
        for (const WindowCase& window : windowCases()) {
            // Destroyed at the end of each round, so the next window is audited without this one.
            const std::unique_ptr<QWidget> shown = window.make();
            // Compared with an empty list instead of testing for emptiness, so that a failure
            // prints the faults.
            EXPECT_EQ(AccessibilityAudit(shown.get()).faults, QStringList())
                << window.name << " in " << language.toStdString();
        }
        // Kept alive while its results are audited, figure by figure.
        GlobalUncultiInfoForm bushland;
        TextForm* results = bushlandResults(bushland);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(AccessibilityAudit(results).faults, QStringList()) << "results in " << language.toStdString();
        // Each figure of the result in turn.
        if (QTabWidget* figures = results->FigureTabs)
            for (int tab = 1; tab < figures->count(); ++tab) {
                // Pages behind the current tab are hidden and would be skipped, so each is brought
                // to the front before its audit.
                figures->setCurrentIndex(tab);
                EXPECT_EQ(AccessibilityAudit(results).faults, QStringList())
                    << "results, figure " << figures->tabText(tab).toStdString() << ", in " << language.toStdString();
            }
        // Otherwise the round in the other language would find two visible result windows and get
        // nullptr.
        results->close();
    }
}

// Names that tell apart what looks alike and say what a picture shows, in
// the window's language.
TEST_F(AccessibilityTest, NamesAreTheCaptionsTheUserSeesInTheWindowsLanguage)
{
    // Expected names for one language. The texts are UTF-8, for the French accents, and are read
    // with fromUtf8 below.
    struct Row {
        const char* language;
        const char* landBox;
        const char* landUnits;
        const char* plotUnits;
        const char* help;
        const char* back;
        const char* ownMean;
        const char* strataTrees;
    };
    const Row rows[] = {
        {"English", "Total Land Area", "Land area units", "Plot area units", "Help", "Back",
         "Other Mean, P. maximowiczii x P. balsamifera", "Number of trees, S2"},
        {"Francais", "Surface totale du terrain", "Unités de surface du terrain", "Unités de surface des parcelles",
         "Aide", "Précédent", "Autre moyenne, P. maximowiczii x P. balsamifera", "Nombre d'arbres, S2"},
    };
    // A control without an accessible interface gives an empty name, so the comparison fails
    // instead of the test crashing.
    const auto name = [](QWidget* control) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        return node ? node->text(QAccessible::Name) : QString();
    };
    for (const Row& row : rows) {
        // Adds the language to each failure message of this round.
        SCOPED_TRACE(row.language);
        BiomassUtilities::Lng = QString::fromLatin1(row.language);
        GlobalUncultiInfoForm bushland;
        bushland.show();
        EXPECT_EQ(name(bushland.AreaTextBox), QString::fromUtf8(row.landBox));
        EXPECT_EQ(name(bushland.UnitsGroupBox), QString::fromUtf8(row.landUnits));
        EXPECT_EQ(name(bushland.UnAreaPlotGrBox), QString::fromUtf8(row.plotUnits));
        EXPECT_EQ(name(bushland.HelpButton), QString::fromUtf8(row.help));
        OptionStandTypeForm choice;
        choice.show();
        EXPECT_EQ(name(choice.BackButton), QString::fromUtf8(row.back));
        EXPECT_EQ(name(choice.HelpButton), QString::fromUtf8(row.help));
        SimpleRSampleForm simple;
        simple.show();
        // Index 2 is the third clone; the expected name joins the caption of the box with the name
        // of its clone.
        EXPECT_EQ(name(simple.CloneMeanBox[2]), QString::fromUtf8(row.ownMean));
        StratifiedRSampleForm stratified;
        stratified.show();
        // Indices start at 0 and strata at S1, so box 1 belongs to S2.
        EXPECT_EQ(name(stratified.TreeNbBox[1]), QString::fromUtf8(row.strataTrees));
    }
}

TEST_F(AccessibilityTest, TheChartSaysWhatItShows)
{
    for (const QString& language : {BiomassUtilities::English, BiomassUtilities::Francais}) {
        BiomassUtilities::Lng = language;
        GlobalUncultiInfoForm bushland;
        TextForm* results = bushlandResults(bushland);
        // ASSERT ends the test here, before the null pointer would be used below.
        ASSERT_NE(results, nullptr);
        auto* chart = child<ResultChart>(results, "ResultChart");
        ASSERT_NE(chart, nullptr);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(chart);
        ASSERT_NE(node, nullptr);
        // The fixed part of the description: the example inventory has six plots, hence 6 bars. A
        // change to that example file changes this count.
        const QString expected = BiomassUtilities::Choose(
            QStringLiteral("Biomass per hectare (metric ton ha⁻¹), one bar a plot: 6 bars. "),
            QStringLiteral("Biomasse par hectare (tonne métrique ha⁻¹), une barre par parcelle : 6 barres. "));
        // The legend and the title are taken from the chart itself, so this checks that the reader
        // is given the same words as the chart holds, not their wording.
        EXPECT_EQ(node->text(QAccessible::Description), expected + chart->chart().legendText());
        EXPECT_EQ(node->text(QAccessible::Name), chart->chart().valueTitle());
        // Closed so that the next language again finds a single result window.
        results->close();
    }
}

} // namespace
} // namespace lignovar::testing
