// The GDAL module's loader: every way a load fails gives a message in the
// current language with the loader's reason, and no module; the module
// needs none of this program's functions, so that it loads into a program
// that exports nothing.

#include "formats/GdalModule.h"
#include "tests/support/LignovarTest.h"

#include <QProcess>

namespace lignovar::testing {
namespace {

class GdalModuleLoading : public LignovarTest {};

struct FailedLoad {
    const char* name;
    const char* fileName;
    const char* english; // part of the message
    const char* french;
    const char* reason; // part of the loader's reason, in both
};

TEST_F(GdalModuleLoading, FailuresSayWhyInTheCurrentLanguage)
{
    const FailedLoad loads[] = {
        {"Missing", "liblignovar-gdal-absent.so", "cannot be loaded", "ne peut pas être chargé",
         "liblignovar-gdal-absent.so: cannot open shared object file"},
        {"NoEntryPoints", "libm.so.6", "cannot be loaded", "ne peut pas être chargé",
         "undefined symbol: lignovar_gdal_module_interface"},
        {"OtherVersion", "liblignovar-gdal-other-version.so", "is of another version", "est d'une autre version",
         "(99.0.0/"},
    };
    for (const FailedLoad& load : loads) {
        SCOPED_TRACE(load.name);
        useEnglish();
        const gdal::ModuleLoad english = gdal::loadingModule(load.fileName);
        EXPECT_EQ(english.module, nullptr);
        EXPECT_TRUE(english.problem.startsWith(QStringLiteral("The GDAL module ") + QString::fromUtf8(load.fileName)))
            << english.problem.toStdString();
        EXPECT_TRUE(english.problem.contains(QString::fromUtf8(load.english))) << english.problem.toStdString();
        useFrench();
        const gdal::ModuleLoad french = gdal::loadingModule(load.fileName);
        EXPECT_EQ(french.module, nullptr);
        EXPECT_TRUE(french.problem.startsWith(QStringLiteral("Le module GDAL ") + QString::fromUtf8(load.fileName)))
            << french.problem.toStdString();
        EXPECT_TRUE(french.problem.contains(QString::fromUtf8(load.french))) << french.problem.toStdString();
        EXPECT_TRUE(english.problem.contains(QString::fromUtf8(load.reason))) << english.problem.toStdString();
        EXPECT_TRUE(french.problem.contains(QString::fromUtf8(load.reason))) << french.problem.toStdString();
    }
}

// The module's dynamic symbols it needs from elsewhere: GDAL's and Qt's,
// none of this program's (whose names all hold "lignovar").
TEST_F(GdalModuleLoading, TheModuleNeedsNoSymbolOfTheProgram)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--undefined-only"), QStringLiteral(LIGNOVAR_GDAL_MODULE_PATH)});
    ASSERT_TRUE(nm.waitForFinished()) << nm.errorString().toStdString();
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    const QString undefined = QString::fromUtf8(nm.readAllStandardOutput());
    EXPECT_TRUE(undefined.contains(QStringLiteral("GDALClose"))) << undefined.toStdString();
    EXPECT_FALSE(undefined.contains(QStringLiteral("lignovar"), Qt::CaseInsensitive)) << undefined.toStdString();
}

// This program holds the loader, the language and the area types, but
// exports none of them: the module loads all the same, once.
TEST_F(GdalModuleLoading, TheModuleLoadsIntoAProgramThatExportsNothing)
{
    const gdal::ModuleLoad load = gdal::loadingModule(gdal::ModuleFileName);
    EXPECT_NE(load.module, nullptr) << load.problem.toStdString();
    EXPECT_TRUE(load.problem.isEmpty()) << load.problem.toStdString();
    EXPECT_EQ(&gdal::module(), load.module);
}

} // namespace
} // namespace lignovar::testing
