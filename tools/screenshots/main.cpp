// Renders every registered window picture to <output folder>/<name>.png,
// headless (QT_QPA_PLATFORM=offscreen). An optional second argument keeps
// only the pictures whose name contains it.

#include "tools/screenshots/Shots.h"

#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "windows/services/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Writes UTF-8 bytes whatever the locale, so accented French text comes through unchanged.
void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// Nothing modal may stop a headless run: messages are printed, questions
// declined, choosers cancelled.
class ShotPlatform final : public lignovar::PlatformServices {
public:
    // Set by main before each render, so each printed line tells which picture it came from.
    QString shot;
    // locale() returns a reference to this member, so assigning it changes the regional settings
    // without installing the services again.
    QLocale regional;

    void show(const lignovar::MessageRecord& message) override { printLine(shot + ": message: " + message.text); }
    bool ask(const lignovar::MessageRecord& message) override
    {
        printLine(shot + ": question (answered No): " + message.text);
        return false;
    }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return regional; }
    void debug(const QString& line) override { printLine(shot + ": " + line); }
};

void closeEveryWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // No event loop runs between pictures, so objects given to deleteLater() would stay pending;
    // this destroys them before the next shot is set up.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    lignovar::dropHeadlessNotices();
    if (argc < 2) {
        printLine(QStringLiteral("usage: screenshots <output folder> [part of a picture name]"));
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Left empty without a second argument, which the loop takes as every picture.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QDir().mkpath(folder)) {
        printLine(QStringLiteral("cannot create ") + folder);
        return 1;
    }
    // A fixed family and size, so the pictures do not follow the desktop's default font.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Settings of their own: the pictures do not depend on the user's.
    QTemporaryDir settings;
    // setPath() does not affect QSettings objects that already exist, so it must come before any
    // window is built. The temporary folder lasts until main returns and covers every render.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    auto services = std::make_unique<ShotPlatform>();
    // Ownership goes to install() below; this plain pointer is kept to change the shot name and
    // locale between pictures, and is good only while the installed object lives.
    ShotPlatform* platform = services.get();
    lignovar::Platform::install(std::move(services));

    int failures = 0;
    int written = 0;
    for (const lignovar::shots::Shot& shot : lignovar::shots::allShots()) {
        if (!only.isEmpty() && !shot.name.contains(only))
            continue;
        // Everything down to the toolkit language must be in place before render(), since the
        // render function builds its window itself and receives no language.
        platform->shot = shot.name;
        const bool french = shot.language == lignovar::BiomassUtilities::Francais;
        platform->regional =
            french ? QLocale(QLocale::French, QLocale::Canada) : QLocale(QLocale::English, QLocale::UnitedStates);
        lignovar::BiomassUtilities::ResetSharedState();
        // Set after the reset, so that the shot's language stands whatever the reset touches.
        lignovar::BiomassUtilities::Lng = shot.language;
        lignovar::useToolkitLanguage(shot.language);

        const QImage image = shot.render();
        // Windows left open by one render would otherwise still be there during the next.
        closeEveryWindow();
        const QString path = QDir(folder).filePath(shot.name + QStringLiteral(".png"));
        // A null image is how a render reports failure, for example when pdftoppm fails; it counts
        // like a failed save, and the loop goes on with the other pictures.
        if (image.isNull() || !image.save(path)) {
            printLine(QStringLiteral("cannot write ") + path);
            ++failures;
            continue;
        }
        printLine(path);
        ++written;
    }
    // A filter that matches nothing ends with status 1, so a mistyped name does not pass for
    // success. Pictures that matched but failed have already been reported, hence the test on
    // failures.
    if (written == 0 && failures == 0) {
        printLine(QStringLiteral("no picture matches"));
        return 1;
    }
    // One failed picture is enough for status 1, even when the others were written.
    return failures == 0 ? 0 : 1;
}
