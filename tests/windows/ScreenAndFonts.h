#pragma once
// The screens and the fonts of the window tests, whatever the machine has:
// a laptop screen of 1366 x 728 (768 less a task bar), where the windows
// open, a large one of 1920 x 1040 beside it and, through a
// fontconfig setup of their own, no font but the files named in
// ScreenAndFonts.cpp, from Debian packages that tools/install-deps.sh
// installs. The windows open in DejaVu Sans, their reports in DejaVu Sans
// Mono; the sizing tests run again with each of fontCases().

#include <QFont>
#include <QScreen>
#include <QString>

#include <vector>

namespace lignovar::testing {

// Before the QApplication exists: the offscreen platform with the two
// screens (unless QT_QPA_PLATFORM names another platform) and the fontconfig
// setup, for this program and the programs it runs, written in folder, which
// must outlive them. False, after naming each missing font file and its
// package on standard error, when one is missing.
bool preparingScreenAndFonts(const QString& folder);

struct FontCase {
    const char* name;
    QFont font;
};

// The fonts the sizing tests measure with, as a user's desktop may give
// them: fixed-pitch and proportional, at the size of the application's font.
std::vector<FontCase> fontCases();

// The large screen, with room for any window in any of fontCases().
QScreen* largeScreen();

// While it lives, font is the application's font, that of every window.
class UsingFont {
public:
    explicit UsingFont(const QFont& font);
    ~UsingFont();
    UsingFont(const UsingFont&) = delete;
    UsingFont& operator=(const UsingFont&) = delete;

private:
    QFont previous_;
};

} // namespace lignovar::testing
