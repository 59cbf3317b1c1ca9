#include "formats/GdalModule.h"

#include "reference/BiomassUtilities.h"

#include <dlfcn.h>

#include <mutex>

namespace lignovar::gdal {
namespace {

QString cannotBeLoaded(const char* fileName, const QString& reason)
{
    return choose(u"The GDAL module %1, which reads and writes workbooks and GIS files, cannot be loaded: %2",
                  u"Le module GDAL %1, qui lit et écrit les classeurs et les fichiers SIG, ne peut pas être "
                  u"chargé : %2")
        .arg(QString::fromUtf8(fileName), reason);
}

QString lastLoaderError()
{
    const char* reason = dlerror();
    return reason ? QString::fromUtf8(reason) : choose(u"no reason given", u"sans raison donnée");
}

// The program version and interface the module must have been built for.
QString wantedVersion() { return QStringLiteral(LIGNOVAR_VERSION "/%1").arg(ModuleInterfaceVersion); }

template <typename Function>
Function* entry(void* handle, const char* name)
{
    return reinterpret_cast<Function*>(dlsym(handle, name));
}

// One attempt at loading the module, kept without its message, which is
// made in the language of the moment.
struct Attempt {
    const Module* module = nullptr;
    bool otherVersion = false;
    QString detail; // the loader's reason, or the module's version
};

Attempt attemptingLoad(const char* fileName)
{
    Attempt attempt;
    // RTLD_NOW: a symbol the module needs and this program lacks fails here,
    // with its name, rather than at the first call. RTLD_LOCAL: GDAL's
    // symbols stay the module's.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        attempt.detail = lastLoaderError();
        return attempt;
    }
    const auto interface = entry<int()>(handle, "lignovar_gdal_module_interface");
    const auto programVersion =
        interface ? entry<const char*()>(handle, "lignovar_gdal_module_program_version") : nullptr;
    const auto functions = programVersion ? entry<const Module*()>(handle, "lignovar_gdal_module") : nullptr;
    if (!functions) {
        // The reason of the first name missing.
        attempt.detail = lastLoaderError();
        dlclose(handle);
        return attempt;
    }
    const QString found = QStringLiteral("%1/%2").arg(QString::fromUtf8(programVersion())).arg(interface());
    if (found != wantedVersion()) {
        attempt.otherVersion = true;
        attempt.detail = found;
        dlclose(handle);
        return attempt;
    }
    // Kept loaded to the end: GDAL's drivers are not made to be unloaded.
    attempt.module = functions();
    return attempt;
}

ModuleLoad described(const Attempt& attempt, const char* fileName)
{
    ModuleLoad load;
    load.module = attempt.module;
    if (attempt.module)
        return load;
    if (attempt.otherVersion)
        load.problem = choose(u"The GDAL module %1 is of another version (%2) than this program (%3): install the "
                              u"program again.",
                              u"Le module GDAL %1 est d'une autre version (%2) que ce programme (%3) : installez "
                              u"de nouveau le programme.")
                           .arg(QString::fromUtf8(fileName), attempt.detail, wantedVersion());
    else
        load.problem = cannotBeLoaded(fileName, attempt.detail);
    return load;
}

} // namespace

ModuleLoad loadingModule(const char* fileName) { return described(attemptingLoad(fileName), fileName); }

const Module& module()
{
    static std::once_flag once;
    static Attempt attempt;
    std::call_once(once, [] { attempt = attemptingLoad(ModuleFileName); });
    if (!attempt.module)
        throw ModuleError(described(attempt, ModuleFileName).problem.toStdString());
    return *attempt.module;
}

} // namespace lignovar::gdal
