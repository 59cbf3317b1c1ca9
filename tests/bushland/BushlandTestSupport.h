#pragma once
// Shared pieces of the bushland tests: a fixture with the species table
// filled, custom equations put in the store, expected message boxes and
// readable failure output for the computation's outcome.

#include "bushland/BushlandComputation.h"
#include "bushland/DataStrctUnCultived.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>
#include <vector>

namespace lignovar {
inline void PrintTo(TreatCase result, std::ostream* os) { *os << "TreatCase(" << static_cast<int>(result) << ")"; }
} // namespace lignovar

namespace lignovar::testing {

inline MessageRecord plainBox(const QString& text) { return {text, QString(), MessageIcon::None, MessageButtons::Ok}; }
inline MessageRecord warningBox(const QString& text, const QString& caption)
{
    return {text, caption, MessageIcon::Warning, MessageButtons::Ok};
}
inline MessageRecord questionBox(const QString& text, const QString& caption)
{
    return {text, caption, MessageIcon::Question, MessageButtons::YesNo};
}

// Puts (or replaces) the custom equation of code in the store.
inline void definingEquation(const QString& code, int form, std::vector<double> parameters, Units diameter = Units::cm,
                             Units height = Units::m, Units biomass = Units::kg)
{
    BiomassUtilities::SavingCustomEquation(code, form, std::move(parameters),
                                           BiomassUtilities::NouedUnits(diameter, height, biomass));
}

class BushlandTest : public LignovarTest {
protected:
    void SetUp() override
    {
        LignovarTest::SetUp();
        BiomassUtilities::Filling_SppDic();
    }

    // French with the decimal comma, or English with the decimal point.
    void usingLanguage(bool french)
    {
        if (french) {
            useFrench();
            useFrenchRegionalSettings();
        } else {
            useEnglish();
            platform().regional = QLocale(QLocale::English, QLocale::UnitedStates);
        }
    }

    // Reads an inventory text as the data box holds it.
    static TreatCase loading(DataStrctUnCultived& data, const QString& text, Units diameter = Units::cm,
                             Units height = Units::m)
    {
        return getUncultTreeData_from_DiamHeightRichTextBox(data, text, diameter, height);
    }
};

} // namespace lignovar::testing
