#include "tests/windows/WindowTest.h"

#include "windows/QtPlatform.h"

#include <QTest>

namespace lignovar::testing {

void WindowTest::TearDown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    deleteClosedWindows();
    useToolkitLanguage(QStringLiteral("English"));
    LignovarTest::TearDown();
}

void WindowTest::click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace lignovar::testing
