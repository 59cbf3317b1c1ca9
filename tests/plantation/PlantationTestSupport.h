/*
 * Supplies the plantation tests with expected message boxes and ready-made inputs for the Compute
 * step. The message builders fill a BilingualMessage with both texts, and conversion to a
 * MessageRecord picks one language only when a test compares, so the same expectation serves
 * before and after a language switch. The input builders stack: simpleInput sets the common
 * values, and simpleExample and stratifiedInput start from its result and overwrite what differs.
 */
#pragma once
// Shared pieces of the plantation tests: bilingual expected messages and
// Compute inputs.

#include "plantation/PlantationComputation.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

namespace lignovar::testing {

// A message box expected in both languages.
struct BilingualMessage {
    QString english;
    QString french;
    QString englishCaption;
    QString frenchCaption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;

    // Reads the global language on each call, so call it after any switch to French. A value other
    // than Francais gives the English texts.
    MessageRecord inCurrentLanguage() const
    {
        // The local name hides the member of the same name, hence this->french in the return
        // below.
        const bool french = BiomassUtilities::Lng == BiomassUtilities::Francais;
        return {french ? this->french : english, french ? frenchCaption : englishCaption, icon, buttons};
    }
};

inline BilingualMessage plain(const QString& english, const QString& french) { return {english, french, {}, {}}; }
inline BilingualMessage warning(const QString& english, const QString& french, const QString& englishCaption,
                                const QString& frenchCaption)
{
    return {english, french, englishCaption, frenchCaption, MessageIcon::Warning, MessageButtons::Ok};
}
inline BilingualMessage question(const QString& english, const QString& french, const QString& englishCaption,
                                 const QString& frenchCaption, MessageButtons buttons = MessageButtons::YesNo)
{
    return {english, french, englishCaption, frenchCaption, MessageIcon::Question, buttons};
}

inline std::vector<MessageRecord> inCurrentLanguage(const std::vector<BilingualMessage>& messages)
{
    std::vector<MessageRecord> records;
    for (const BilingualMessage& m : messages)
        records.push_back(m.inCurrentLanguage());
    return records;
}

inline const BilingualMessage canNotBeExecuted =
    plain(QStringLiteral("The calculation of biomass can not be executed"),
          QStringLiteral("Le calcul de la biomasse ne peut pas être effectué"));

// A simple random sampling Compute: 1000 plants, no mortality, 2 ha.
inline PlantationComputeInput simpleInput(int clone, const QString& treeData)
{
    PlantationComputeInput input;
    input.IsSimpleRS = true;
    input.CloneSelected = clone;
    input.Location = QStringLiteral("Test");
    input.Area = 2;
    input.TreeData = treeData;
    input.TotalNbTrees = 1000;
    return input;
}

// examples/plantation-simple.txt under simple random sampling: 2.5 ha,
// 10000 plants at 2.5 % mortality.
inline PlantationComputeInput simpleExample(int clone, const QString& location)
{
    PlantationComputeInput input = simpleInput(clone, exampleText("plantation-simple.txt"));
    input.Location = location;
    input.Area = 2.5;
    input.TotalNbTrees = 10000;
    input.Mortality = 2.5;
    return input;
}

// A stratified Compute with the given plant-count texts, no mortality, 2 ha.
inline PlantationComputeInput stratifiedInput(int clone, const QString& treeData, const QStringList& counts)
{
    // Starting from simpleInput keeps location and area in step with the simple tests; the
    // sampling flag and the plant total are then overwritten, because plants are counted per
    // stratum here.
    PlantationComputeInput input = simpleInput(clone, treeData);
    input.IsSimpleRS = false;
    input.TotalNbTrees = 0;
    // The count stays text, since reading it is part of what SavingStratumdata does; the 0 is the
    // stratum's mortality in percent.
    for (const QString& count : counts)
        input.Strata.push_back({count, 0});
    return input;
}

} // namespace lignovar::testing
