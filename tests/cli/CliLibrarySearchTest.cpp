// The folders the build-tree programs search for shared libraries, as the
// dynamic loader reads them from the RUNPATH: every entry an absolute
// folder or one below the program's own ($ORIGIN). An empty entry stands for
// the working folder, so a program started from a data folder would load a
// library planted there.

#include "tests/support/LignovarTest.h"

#include <QProcess>
#include <QRegularExpression>

#include <vector>

namespace lignovar::testing {
namespace {

// The RUNPATH and RPATH entries of an ELF file, as readelf prints them.
QStringList searchFolders(const QString& program)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--wide"), program});
    EXPECT_TRUE(readelf.waitForFinished(60000)) << readelf.errorString().toStdString();
    EXPECT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
    QStringList folders;
    static const QRegularExpression entry(QStringLiteral(R"(\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\])"));
    for (auto found = entry.globalMatch(dynamic); found.hasNext();)
        folders += found.next().captured(1).split(QLatin1Char(':'));
    return folders;
}

TEST(CliLibrarySearch, BuildTreeProgramsSearchNoRelativeFolder)
{
    std::vector<const char*> programs{LIGNOVAR_CLI_PROGRAM};
#ifdef LIGNOVAR_DESKTOP_PROGRAM
    programs.push_back(LIGNOVAR_DESKTOP_PROGRAM);
#endif
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        const QStringList folders = searchFolders(QString::fromUtf8(program));
        // The module's folder at least.
        EXPECT_FALSE(folders.isEmpty());
        for (const QString& folder : folders)
            EXPECT_TRUE(folder.startsWith(QLatin1Char('/')) || folder.startsWith(QLatin1String("$ORIGIN/")))
                << "'" << folder.toStdString() << "' in " << folders.join(QLatin1Char(':')).toStdString();
    }
}

} // namespace
} // namespace lignovar::testing
