#include "tests/windows/WindowTest.h"

#include "windows/QtPlatform.h"

#include <QTest>
#include <QTextBlock>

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

bool WindowTest::lineInSight(const QPlainTextEdit& area, const QString& start)
{
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(start))
            return area.viewport()->rect().contains(area.cursorRect(QTextCursor(block)));
    }
    ADD_FAILURE() << "no line starts with " << start.toStdString();
    return false;
}

void WindowTest::deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace lignovar::testing
