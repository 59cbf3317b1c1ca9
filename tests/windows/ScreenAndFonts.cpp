/*
 * Builds a private environment on disk for the window tests and points fontconfig and Qt at it
 * through environment variables. Font links go into the fonts folder, with the fontconfig file and
 * the screen description beside it. Both variables are read as the application starts, so the
 * preparation has to come first, while the look-ups of fonts and screens work on the running
 * application. The screen name in the JSON text is what the later look-up matches, so the two must
 * change together.
 */
#include "tests/windows/ScreenAndFonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include <cstdio>

namespace lignovar::testing {
namespace {

struct FontFile {
    // The target of a link, which keeps its base name in the fonts folder.
    const char* path;
    // Used only in the message about a missing file, to say what to install.
    const char* package;
};

const FontFile FontFiles[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"},
};

// The one font folder, of links to the files above (its cache beside it).
// The generic names a window asks for lead to DejaVu, hinted as Debian's
// default setup hints.
constexpr char FontSetup[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1/fonts</dir>
  <cachedir>%1/cache</cachedir>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
  </match>
</fontconfig>
)";

// The offscreen platform's screens: a laptop's 1366 x 768 less a task bar,
// where every window opens, and beside it a large one.
constexpr char ScreenSetup[] = R"({"screens": [
  {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 728, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "large", "x": 1366, "y": 0, "width": 1920, "height": 1040, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// True only when the whole text has left the program: a short write fails the size comparison, and
// flush brings out an error, such as a full disk, that buffering would otherwise hide until the
// file closes.
bool writing(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

bool preparingScreenAndFonts(const QString& folder)
{
    const QDir setup(folder);
    // mkdir also returns false when fonts already exists, so a folder used before counts as not
    // ready.
    bool ready = setup.mkdir(QStringLiteral("fonts"));
    for (const FontFile& file : FontFiles) {
        const QString path = QString::fromLatin1(file.path);
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "the window tests need the font file %s: install %s (tools/install-deps.sh)\n",
                         file.path, file.package);
            // The loop goes on, so one run names every missing font rather than the first alone.
            ready = false;
        } else if (!QFile::link(path, setup.filePath(QStringLiteral("fonts/") + QFileInfo(path).fileName()))) {
            std::fprintf(stderr, "cannot link %s into %s\n", file.path, qPrintable(folder));
            ready = false;
        }
    }
    const QString fonts = setup.filePath(QStringLiteral("fonts.conf"));
    // The call stands left of && so that the file is written even after an earlier failure. One
    // arg replaces both %1 marks, in dir and in cachedir.
    ready = writing(fonts, QString::fromLatin1(FontSetup).arg(folder).toUtf8()) && ready;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(fonts));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Any other value stays as it is, even an offscreen one that already carries its own
    // configfile.
    if (platform.isEmpty() || platform == "offscreen") {
        const QString screen = setup.filePath(QStringLiteral("screen.json"));
        ready = writing(screen, ScreenSetup) && ready;
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
    }
    return ready;
}

std::vector<FontCase> fontCases()
{
    const int size = QApplication::font().pointSize();
    return {
        {"DejaVu Sans Mono", QFont(QStringLiteral("DejaVu Sans Mono"), size)},
        {"DejaVu Sans", QFont(QStringLiteral("DejaVu Sans"), size)},
    };
}

QScreen* largeScreen()
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String("large"))
            return screen;
    }
    // ADD_FAILURE marks the test failed but lets it run on, so the caller still gets a screen to
    // work with.
    ADD_FAILURE() << "no large screen: the window tests run on the offscreen platform";
    return QGuiApplication::primaryScreen();
}

// The old font is copied in the initialiser list, before the body replaces it. Nested objects
// therefore restore correctly only when destroyed in reverse order, as scopes do.
UsingFont::UsingFont(const QFont& font) : previous_(QApplication::font()) { QApplication::setFont(font); }

UsingFont::~UsingFont() { QApplication::setFont(previous_); }

} // namespace lignovar::testing
