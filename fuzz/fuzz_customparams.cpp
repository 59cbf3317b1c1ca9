// Imports arbitrary bytes as a custom equation parameter file; whatever the
// import accepts must write out and import again to the very same store.

#include "fuzz/FuzzSupport.h"
#include "reference/BiomassUtilities.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using lignovar::BiomassUtilities;

namespace {

// Compares the current store with the copies taken after the first import. Each code must hold
// exactly one equation, with the same key and the same parameters, compared without tolerance.
bool sameStore(const BiomassUtilities::CustomParams& params, const BiomassUtilities::CustomUnits& units)
{
    if (!BiomassUtilities::CustomParamsDic || !BiomassUtilities::CustomUnitParmDic)
        return false;
    const auto& againParams = *BiomassUtilities::CustomParamsDic;
    const auto& againUnits = *BiomassUtilities::CustomUnitParmDic;
    // Equal sizes come first: the loops below advance a second iterator with no end check of its
    // own.
    if (againParams.size() != params.size() || againUnits.size() != units.size())
        return false;
    auto p = againParams.begin();
    for (const auto& [code, equation] : params) {
        if (p->first != code || p->second.size() != 1 || p->second.begin()->first != equation.begin()->first
            || p->second.begin()->second != equation.begin()->second)
            return false;
        ++p;
    }
    auto u = againUnits.begin();
    for (const auto& [code, unit] : units) {
        if (u->first != code || !(u->second == unit))
            return false;
        ++u;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static lignovar::fuzz::QuietPlatform& platform = lignovar::fuzz::installQuietPlatform();
    // Static, so the runs of one process share the folder and overwrite the same two files.
    static QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("input.txt"));
    const QString output = folder.filePath(QStringLiteral("output.txt"));

    // The settings come from the input's length, which leaves every byte for the file. With 9
    // bytes, 9 % 2 is 1 and 9 % 3 is 0, so both the locale and the language are French.
    platform.setLocale(size % 2 ? QLocale(QLocale::French, QLocale::France)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    BiomassUtilities::Lng = size % 3 ? BiomassUtilities::English : BiomassUtilities::Francais;
    // The store is static and would otherwise carry equations over from the previous run.
    BiomassUtilities::cleannigCustomDictonaries();
    {
        // The inner block closes the file, so its bytes are flushed before the import opens it.
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    BiomassUtilities::ImportingTxtFile_CustomParams(input);
    // No dictionary after the import means there is nothing to write out and compare.
    if (!BiomassUtilities::CustomParamsDic)
        return 0;
    // Real copies, not references: the store is cleared and filled again below.
    const BiomassUtilities::CustomParams params = *BiomassUtilities::CustomParamsDic;
    const BiomassUtilities::CustomUnits units = *BiomassUtilities::CustomUnitParmDic;
    BiomassUtilities::WrittingInFile_CustomParams(output);
    // Without this clearing, the comparison could pass on what the first import left behind, even
    // if the written file could not be read.
    BiomassUtilities::cleannigCustomDictonaries();
    BiomassUtilities::ImportingTxtFile_CustomParams(output);
    if (!sameStore(params, units))
        std::abort();
    return 0;
}
