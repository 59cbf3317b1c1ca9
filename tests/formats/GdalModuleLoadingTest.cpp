// The GDAL module's loader: every way a load fails gives a message in the
// current language with the loader's reason, and no module; the module
// itself carries none of this program's functions, so that it can only run
// on the executable's one copy of them.

#include "formats/GdalModule.h"
#include "tests/support/LignovarTest.h"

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

// This program holds the loader, the language and the area types, but does
// not export them: the real module must then fail to load, naming one of
// this program's functions it lacks. (A module holding a copy of them would
// load, and run on state of its own.)
TEST_F(GdalModuleLoading, TheModuleNeedsTheProgramsOwnFunctions)
{
    const gdal::ModuleLoad load = gdal::loadingModule(gdal::ModuleFileName);
    EXPECT_EQ(load.module, nullptr);
    EXPECT_TRUE(load.problem.contains(QStringLiteral("undefined symbol: _ZN8lignovar"))) << load.problem.toStdString();
}

TEST_F(GdalModuleLoading, ModuleRaisesTheSameErrorAtEveryCall)
{
    for (int call = 0; call < 2; ++call) {
        try {
            gdal::module();
            ADD_FAILURE() << "the module was loaded into a program that does not export its functions";
        } catch (const gdal::ModuleError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("undefined symbol: _ZN8lignovar")))
                << error.message().toStdString();
        }
    }
}

} // namespace
} // namespace lignovar::testing
