// Reads arbitrary bytes as a bushland inventory and runs a whole Compute:
// no crash, hang or leak, and what completes is a well-formed report over a
// well-formed tree table.

#include "bushland/BushlandComputation.h"
#include "fuzz/FuzzSupport.h"
#include "reference/BiomassUtilities.h"

#include <cstdlib>

using lignovar::BiomassUtilities;
using lignovar::DataStrctUnCultived;
using lignovar::TreatCase;
using lignovar::Units;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every plot holds a species, every species a tree, every code upper case.
void checkingTable(const DataStrctUnCultived& data)
{
    if (!data.UnicultDataDic)
        return;
    for (const auto& [plot, species] : *data.UnicultDataDic) {
        check(!species.empty());
        for (const auto& [code, trees] : species) {
            check(!trees.empty() && !code.isEmpty() && code == code.toUpper());
            for (const auto& [tree, stem] : trees)
                check(stem.Diameter() > 0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static lignovar::fuzz::QuietPlatform& platform = lignovar::fuzz::installQuietPlatform();
    // The first byte picks the settings, the rest is the inventory.
    const uint8_t settings = size > 0 ? data[0] : 0;
    platform.setLocale(settings & 1 ? QLocale(QLocale::French, QLocale::France)
                                    : QLocale(QLocale::English, QLocale::UnitedStates));
    BiomassUtilities::Lng = settings & 2 ? BiomassUtilities::Francais : BiomassUtilities::English;
    BiomassUtilities::cleannigCustomDictonaries();
    if (!BiomassUtilities::sppDic)
        BiomassUtilities::Filling_SppDic();

    // The editor defines an equation of a form picked by the settings.
    const int form = 1 + (settings >> 3) % 19;
    const bool editorSaves = settings & 4;
    DataStrctUnCultived uncultData([&](const QString& code) {
        if (!editorSaves)
            return false;
        BiomassUtilities::SavingCustomEquation(
            code, form, std::vector<double>(static_cast<size_t>(BiomassUtilities::NbParametersOfForm(form)), 0.5),
            BiomassUtilities::NouedUnits(Units::mm, Units::cm, Units::gr));
        return true;
    });

    lignovar::BushlandRequest request;
    request.location = QStringLiteral("fuzz");
    request.landArea = settings & 64 ? 0.5 : 1000;
    request.plotArea = 0.01;
    request.diameterUnits = settings & 128 ? Units::mm : Units::cm;
    request.heightUnits = settings & 128 ? Units::cm : Units::m;
    request.dataText = size > 0 ? lignovar::fuzz::inputText(data + 1, size - 1) : QString();

    const lignovar::BushlandResult result = lignovar::ComputingBushlandReport(uncultData, request);
    if (result.result == TreatCase::Completed) {
        check(result.report.endsWith(QStringLiteral("\r\n")));
        check(result.report.count(QStringLiteral("\r\n")) == 13);
        check(result.nbPlots == uncultData.GetNbPlots());
        checkingTable(uncultData);
    } else {
        check(result.report.isEmpty() && !uncultData.UnicultDataDic && !uncultData.TreeBiomass);
    }
    return 0;
}
