// Plantation sample texts, simple and stratified, through the whole Compute.
// The first input byte chooses the method, the units, the clone, the
// language and the regional settings; the rest is the tree-data text.

#include "fuzz/FuzzSupport.h"
#include "plantation/PlantationComputation.h"
#include "reference/BiomassUtilities.h"

#include <cstdlib>

using namespace lignovar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::QuietPlatform& platform = fuzz::installQuietPlatform();
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    platform.setLocale((options & 0x40) != 0 ? QLocale(QLocale::French, QLocale::France)
                                             : QLocale(QLocale::English, QLocale::UnitedStates));
    BiomassUtilities::Lng = (options & 0x80) != 0 ? BiomassUtilities::Francais : BiomassUtilities::English;

    PlantationComputeInput input;
    input.IsSimpleRS = (options & 0x01) != 0;
    input.cmDiamUnit = (options & 0x02) != 0;
    input.mtHeightUnit = (options & 0x04) != 0;
    input.CloneSelected = 1 + (options >> 3) % 18;
    input.Location = QStringLiteral("fuzz");
    input.Area = 1.5;
    input.TotalNbTrees = 5000;
    input.Mortality = 2.5;
    for (int stratum = 1; stratum <= 1 + (options & 0x07); ++stratum)
        input.Strata.push_back({QString::number(stratum * 100), stratum % 2 == 0 ? 12.5 : 0});
    input.TreeData = fuzz::inputText(data + 1, size - 1);

    DataStrctPlantation plantData;
    const PlantationComputeResult result = ProcessingBiomass(plantData, input);
    const bool reported = result.Result == ResultCase::Completed;
    if (reported != !result.ScreenText.isEmpty() || reported != !result.ExportText.isEmpty()
        || (reported && !result.ScreenText.endsWith(QStringLiteral("\r\n"))))
        std::abort();
    return 0;
}
