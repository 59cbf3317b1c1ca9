// The help window tests of the guide need a QApplication before any widget
// exists; they run headless.

#include "windows/services/QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    lignovar::dropHeadlessNotices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
