/*
 * Prepares and clears up around each window test, and supplies the mouse, focus and form-filling
 * helpers. SetUp sends user-scope INI settings to a temporary folder, which TearDown removes last,
 * after the windows are deleted. focusChain builds on focusing, because Tab moves the focus only
 * in an active window.
 */
#include "tests/windows/WindowTest.h"

#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/services/QtPlatform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>

namespace lignovar::testing {

void WindowTest::SetUp()
{
    LignovarTest::SetUp();
    settings_ = std::make_unique<QTemporaryDir>();
    // Affects only QSettings objects created later, so it must run before a test opens a window.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_->path());
}

void WindowTest::TearDown()
{
    platform().discardingUnsavedInputs = true;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    deleteClosedWindows();
    // These timers belong to the application, not to a window. One left waiting could act on a
    // dialog of the next test.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTimer*>(QString::fromLatin1(WhenShownTimer),
                                                                   Qt::FindDirectChildrenOnly));
    useToolkitLanguage(QStringLiteral("English"));
    LignovarTest::TearDown();
    settings_.reset();
}

void WindowTest::click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool WindowTest::lineInSight(const QPlainTextEdit& area, const QString& start)
{
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(start))
            return area.viewport()->rect().contains(area.cursorRect(QTextCursor(block)));
    }
    // A missing line is a failure in itself, so a caller expecting false can't pass on a mistyped
    // text.
    ADD_FAILURE() << "no line starts with " << start.toStdString();
    return false;
}

void WindowTest::focusing(QWidget* window, QWidget* from)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    from->setFocus(Qt::TabFocusReason);
}

QStringList WindowTest::focusChain(QWidget* window, QWidget* from, QWidget* to)
{
    focusing(window, from);
    const auto nameOf = [](const QWidget* widget) {
        if (!widget)
            return QStringLiteral("(none)");
        return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                              : widget->objectName();
    };
    QStringList chain{nameOf(QApplication::focusWidget())};
    // The limit ends the walk if the target is never reached.
    for (int step = 0; step < 80 && QApplication::focusWidget() != to; ++step) {
        QWidget* current = QApplication::focusWidget();
        const auto* text = qobject_cast<const QPlainTextEdit*>(current);
        // An editable area that takes Tab as text would keep the focus, so Ctrl+Tab is used there.
        const bool typesTabs = text && !text->isReadOnly() && !text->tabChangesFocus();
        QTest::keyClick(current, Qt::Key_Tab, typesTabs ? Qt::ControlModifier : Qt::NoModifier);
        // Back at the start, the circle is complete, and the first name is not added twice.
        if (QApplication::focusWidget() == from)
            break;
        chain.append(nameOf(QApplication::focusWidget()));
    }
    return chain;
}

void WindowTest::fillingBushlandExample(GlobalUncultiInfoForm& form)
{
    form.AreaTextBox->setText(QStringLiteral("12.5"));
    form.PlotAreaBox->setText(QStringLiteral("0.01"));
    form.DiamHeightRichTextBox->setPlainText(exampleText("bushland-inventory.txt"));
}

void WindowTest::fillingStratifiedExample(GlobalPlantInfoForm& form)
{
    form.SpeciescomboBox->setCurrentIndex(11);
    form.AreaTextBox->setText(QStringLiteral("4"));
    form.StratifRSampRd->setChecked(true);
    form.nbStratUpDown->setValue(3);
    for (int i = 0; i < 3; ++i)
        form.TreeNbBox[i]->setText(QStringLiteral("1000"));
    form.DiamHeightRichTextBox->setPlainText(exampleText("plantation-stratified.txt"));
}

// Deferred deletions normally wait for control to return to the event loop, so they are delivered
// explicitly here.
void WindowTest::deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace lignovar::testing
