// GDAL is loaded by lignovar-cli only for the files that need it: the
// dynamic loader's own record of the libraries it loaded (LD_DEBUG=libs)
// shows no GDAL for a text inventory, and the GDAL module with GDAL behind
// it for a workbook or a GIS file. A module that cannot be used stops the
// run that needs it with the loader's message and status 2.

#include "tests/cli/CliInputs.h"
#include "tests/sheets/SheetTestSupport.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>

namespace lignovar::testing {
namespace {

struct LoaderRecord {
    CliRun run;
    QByteArray libraries; // what the dynamic loader wrote while it ran
};

// Runs lignovar-cli with the loader's record of libraries written to a
// file of its own (so that it never mixes with the program's output).
LoaderRecord runRecorded(const QStringList& arguments, const QString& folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("loader"));
    CliSurroundings surroundings;
    surroundings.environment = {QStringLiteral("LD_DEBUG=libs"), QStringLiteral("LD_DEBUG_OUTPUT=") + prefix};
    LoaderRecord record;
    record.run = runCli(arguments, surroundings);
    // One file per process, named prefix.PID.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("loader.*")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            record.libraries += file.readAll();
        file.remove();
    }
    return record;
}

class CliGdalModule : public LignovarTest {};

TEST_F(CliGdalModule, TextInputsLoadNoGdal)
{
    const QString folder = scratchDirectory();
    const QStringList runs[] = {
        {QStringLiteral("--version")},
        bushlandArguments(),
        simpleArguments(),
        stratifiedArguments(),
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const LoaderRecord record = runRecorded(arguments, folder);
        EXPECT_EQ(record.run.exitCode, 0) << record.run.err.toStdString();
        // The record is there: the loader named the libraries it did load.
        EXPECT_TRUE(record.libraries.contains("libQt6Core.so")) << record.libraries.left(2000).toStdString();
        EXPECT_FALSE(record.libraries.contains("libgdal.so"));
        EXPECT_FALSE(record.libraries.contains("liblignovar-gdal.so"));
    }
}

TEST_F(CliGdalModule, WorkbooksAndGisFilesLoadTheModuleAndGdal)
{
    const QString folder = scratchDirectory();
    const QString workbook =
        writingSheetFile(folder, QStringLiteral("inventory"), QStringLiteral("xlsx"), QStringLiteral("Feuil1"),
                         textRows(exampleText("bushland-inventory.txt")));
    QStringList onWorkbook = bushlandArguments();
    onWorkbook[1] = workbook;
    const QStringList runs[] = {
        onWorkbook,
        {QStringLiteral("area"), QStringLiteral("examples/stands.kml"), QStringLiteral("--feature"),
         QStringLiteral("2")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const LoaderRecord record = runRecorded(arguments, folder);
        EXPECT_EQ(record.run.exitCode, 0) << record.run.err.toStdString();
        EXPECT_TRUE(record.libraries.contains("liblignovar-gdal.so")) << record.libraries.left(2000).toStdString();
        EXPECT_TRUE(record.libraries.contains("libgdal.so"));
    }
}

// LD_LIBRARY_PATH comes before the program's RUNPATH: a folder holding a
// module of another version under the module's name stands for a broken
// installation.
TEST_F(CliGdalModule, ModuleOfAnotherVersionStopsWhatNeedsItWithStatusTwo)
{
    const QString folder = scratchDirectory();
    const QString modules = QDir(folder).filePath(QStringLiteral("modules"));
    ASSERT_TRUE(QDir().mkpath(modules));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LIGNOVAR_OTHER_VERSION_MODULE),
                            QDir(modules).filePath(QStringLiteral("liblignovar-gdal.so"))));
    const QString workbook = QDir(folder).filePath(QStringLiteral("inventory.xlsx"));
    ASSERT_TRUE(QFile::copy(writingSheetFile(folder, QStringLiteral("written"), QStringLiteral("xlsx"),
                                             QStringLiteral("Feuil1"), textRows(exampleText("bushland-inventory.txt"))),
                            workbook));
    const QString details = QDir(folder).filePath(QStringLiteral("details.xlsx"));
    const QString outline = QDir(folder).filePath(QStringLiteral("outline.gpx"));
    QStringList onWorkbook = bushlandArguments();
    onWorkbook[1] = workbook;
    struct Case {
        const char* name;
        QStringList arguments;
        const char* message;
    };
    const char* english = "The GDAL module liblignovar-gdal.so is of another version (99.0.0/";
    const Case cases[] = {
        {"ReadingAWorkbook", onWorkbook, english},
        {"ReadingAWorkbookInFrench", onWorkbook + QStringList{QStringLiteral("--lang"), QStringLiteral("fr")},
         "Le module GDAL liblignovar-gdal.so est d'une autre version (99.0.0/"},
        {"WritingDetails", bushlandArguments() + QStringList{QStringLiteral("--details"), details}, english},
        {"ReadingAGisFile", {QStringLiteral("area"), QStringLiteral("examples/stands.kml")}, english},
        {"SavingAnOutline",
         {QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"), QStringLiteral("--units"),
          QStringLiteral("lonlat"), QStringLiteral("--datum"), QStringLiteral("WGS 84"),
          QStringLiteral("--save-outline"), outline},
         english},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        CliSurroundings surroundings;
        surroundings.environment = {QStringLiteral("LD_LIBRARY_PATH=") + modules};
        const CliRun result = runCli(run.arguments, surroundings);
        EXPECT_EQ(result.exitCode, 2) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(run.message)) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(details));
    EXPECT_FALSE(QFile::exists(outline));
}

// Only workbooks and GIS files need the module: vertex lists of every kind
// are read without it (a GIS file is known by its name or its content).
TEST_F(CliGdalModule, VertexListsNeedNoModule)
{
    const QString folder = scratchDirectory();
    const QString modules = QDir(folder).filePath(QStringLiteral("modules"));
    ASSERT_TRUE(QDir().mkpath(modules));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LIGNOVAR_OTHER_VERSION_MODULE),
                            QDir(modules).filePath(QStringLiteral("liblignovar-gdal.so"))));
    CliSurroundings broken;
    broken.environment = {QStringLiteral("LD_LIBRARY_PATH=") + modules};
    const QString kmlAsText = QDir(folder).filePath(QStringLiteral("stands.txt"));
    ASSERT_TRUE(QFile::copy(sourcePath(QStringLiteral("examples/stands.kml")), kmlAsText));
    for (const char* units : {"metres", "utm", "lonlat"}) {
        SCOPED_TRACE(units);
        QStringList arguments = {QStringLiteral("area"),
                                 QStringLiteral("examples/outline-%1.txt").arg(QLatin1String(units)),
                                 QStringLiteral("--units"), QLatin1String(units)};
        if (arguments.last() == QLatin1String("lonlat"))
            arguments << QStringLiteral("--datum") << QStringLiteral("WGS 84");
        const CliRun expected = runCli(arguments);
        ASSERT_NE(expected.exitCode, 2) << expected.err.toStdString();
        const CliRun run = runCli(arguments, broken);
        EXPECT_EQ(run.exitCode, expected.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
    }
    // A GIS file under another name still needs it.
    const CliRun gis = runCli({QStringLiteral("area"), kmlAsText}, broken);
    EXPECT_EQ(gis.exitCode, 2) << gis.err.toStdString();
    EXPECT_TRUE(gis.err.contains("The GDAL module liblignovar-gdal.so is of another version")) << gis.err.toStdString();
}

} // namespace
} // namespace lignovar::testing
