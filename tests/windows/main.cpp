// The window tests need a QApplication before any widget exists; they run
// headless on a screen and with fonts of their own (ScreenAndFonts.h), also
// when listed by CTest's test discovery.

#include "tests/windows/ScreenAndFonts.h"
#include "windows/services/QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    const QTemporaryDir setup;
    if (!setup.isValid() || !lignovar::testing::preparingScreenAndFonts(setup.path()))
        return 2;
    QApplication application(argc, argv);
    lignovar::dropHeadlessNotices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
