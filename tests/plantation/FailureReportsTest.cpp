// Unexpected faults inside the steps: reported with the step's prefix, and
// the step gives its failure value.

#include "plantation/DataStrctPlantation.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <stdexcept>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

// Services whose questions fail.
class FailingQuestions final : public PlatformServices {
public:
    // Kept so that the test can read what a step reported after its question threw.
    QStringList shown;
    void show(const MessageRecord& message) override { shown.append(message.text); }
    bool ask(const MessageRecord&) override { throw std::runtime_error("no answer"); }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return c_; }
    QLocale c_ = QLocale::c();
    void debug(const QString&) override {}
};

class FailureReportsTest : public LignovarTest {};

TEST_F(FailureReportsTest, AFailingQuestionCountsAsDeclined)
{
    auto failing = std::make_unique<FailingQuestions>();
    // Taken before the move: Platform then owns the object, which stays at the same address, so
    // the reference holds for as long as these services are installed.
    FailingQuestions& services = *failing;
    // install hands back the services that were active until now; they have to go back in before
    // the test ends.
    auto scripted = Platform::install(std::move(failing));
    const QString tree = QStringLiteral("1");
    const bool stems = DataStrctPlantation::_Asking_ToAcceptNbStems_outsideRange(DataStrctPlantation::NoStrat, tree);
    const bool diameter =
        DataStrctPlantation::_Asking_ToAcceptDiameter_outsideRange(DataStrctPlantation::NoStrat, tree, 1, false);
    const bool height = DataStrctPlantation::_Asking_ToAcceptHeight_outsideRange(QStringLiteral("2"), tree, 1, true);
    // Copied before the next install, whose returned pointer is dropped and destroys the failing
    // services along with their list.
    const QStringList shown = services.shown;
    Platform::install(std::move(scripted));
    EXPECT_FALSE(stems);
    EXPECT_FALSE(diameter);
    EXPECT_FALSE(height);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Error on method  _Asking_ToAcceptNbStems_outsideRange():  no answer"),
                                  QStringLiteral("Error on method  _Asking_ToAcceptDiameter_outsideRange:  no answer"),
                                  QStringLiteral("Error on method  _Asking_ToAcceptHeight_outsideRange:  no answer")}));
}

TEST_F(FailureReportsTest, StepsWithoutTheirDataAreReported)
{
    // Nothing has been loaded into this object, so each step below ends at its own check for
    // missing data and gives Stopped.
    DataStrctPlantation data;
    // The views passed below point into this string, so it has to outlive both calls.
    const QString line = QStringLiteral("1 1 1 30 400");
    EXPECT_EQ(data.Verifying_values_In_Range(false, false), ResultCase::Stopped);
    EXPECT_EQ(data.Verifying_Stratvalues_In_Range(false, false), ResultCase::Stopped);
    EXPECT_EQ(data.Filling_StratplantDataDic({QStringView(line)}, 11), ResultCase::Stopped);
    // The same fault is repeated in French to pin the translated prefix; the detail after
    // "Erreur:" stays the same English text in both languages.
    useFrench();
    EXPECT_EQ(data.Filling_StratplantDataDic({QStringView(line)}, 11), ResultCase::Stopped);
    EXPECT_EQ(
        platform().texts(),
        (QStringList{QStringLiteral("Error on Method: Verifying_values_In_Range() no plant data were loaded"),
                     QStringLiteral("Error on Method: Verifying_Stratvalues_In_Range() no stratified plant data "
                                    "were loaded"),
                     QStringLiteral("Error on method  of loading of plantation Data.        Erreur:the plant counts "
                                    "of the strata were not saved"),
                     QStringLiteral("Erreur sur la méthode de chargement des données de plantation.         "
                                    "Erreur:the plant counts of the strata were not saved")}));
    // Each report also goes to the debug log, once and in the same order.
    EXPECT_EQ(platform().debugLines, platform().texts());
}

} // namespace
