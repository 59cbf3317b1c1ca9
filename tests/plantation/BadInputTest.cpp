// Every message of the reading, checking and stratum-count steps, in both
// languages, through the whole Compute: the exact boxes, and no report.

#include "plantation/PlantationComputation.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <vector>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

// Runs ProcessingBiomass on faulty sample plant data and compares the recorded message boxes with
// the expected ones. Small functions assemble the texts in English and French, badInputCases joins
// them to an input and to the answers given to the questions, and one test runs that table in both
// languages. A question takes the next queued answer, so the order of answers and messages is part
// of a case. The remaining tests cover what lies next to a fault: accepted questions, values on
// the limits, a stratum without plants, and the check of clone and area.
const QString numberOfStems = QStringLiteral("Number of stems");
const QString nombreDeTiges = QStringLiteral("Nombre de tiges");

// Box for a line with too few or unpaired fields. simple picks the column list: without strata it
// starts at the tree, otherwise at the stratum. fields is the line as the message repeats it, with
// a dash between blanks as separator, so 5 4 35 is passed as "5 - 4 - 35".
BilingualMessage incomplete(const QString& fields, bool simple)
{
    return warning(QStringLiteral("Data is not complete and / or valid : \n")
                       + (simple ? QStringLiteral("Tree # - Number of stems - Diameter - Height. . .\n")
                                 : QStringLiteral("Stratum # - Tree # - Number of stems - Diameter - Height. . .\n"))
                       + fields + QLatin1Char('\n'),
                   QStringLiteral("Les données suivants sont incomplètes et/ou invalides : \n")
                       + (simple ? QStringLiteral("Arbre - Nombre de tiges - Diamètre - Hauteur. . .\n")
                                 : QStringLiteral("Strate - Arbre - Nombre de tiges - Diamètre - Hauteur. . .\n"))
                       + fields + QLatin1Char('\n'),
                   QStringLiteral("Data not complete"), QStringLiteral("Données incomplètes"));
}

// Names only the tree, whichever kind of input it comes from: tree 4 of stratum 1 is expected as
// plain 4 here, while fewerStems gets "1 - 4" for it.
BilingualMessage inconsistent(const QString& tree)
{
    return warning(QStringLiteral("Tree: ") + tree
                       + QStringLiteral(" . The number of stems is not consistent with the number of stem data."),
                   QStringLiteral("L'arbre:  ") + tree
                       + QStringLiteral("  le nombre de tiges entré ne correspond pas au nombre de paires de "
                                        "diamètre-hauteur."),
                   numberOfStems, nombreDeTiges);
}

// A question with OK and Cancel. Declining it does not end the matter: the cases expect the box of
// inconsistent for the same tree right after it. plant is the tree number, or stratum and tree as
// "1 - 4" for stratified input.
BilingualMessage fewerStems(const QString& plant)
{
    return question(QStringLiteral("Tree:  ") + plant
                        + QStringLiteral(" .  The number of stems entered is smaller than the number of stems used by "
                                         "the equation for the calculation of the biomass.This can affect the "
                                         "precision of the calculation. Do you want to continue the biomass "
                                         "calculation?"),
                    QStringLiteral("L'arbre:  ") + plant
                        + QStringLiteral(" . Le nombre de tiges entré est plus petit que nombre de tiges utilisées "
                                         "par l'équation du calcul de la biomasse. Ceci peut affecter la précision du "
                                         "calcul. Voulez-vous poursuivre le calcul de la biomasse. ? "),
                    numberOfStems, nombreDeTiges, MessageButtons::OkCancel);
}

// stems is the stem count of the line, not the position of the pair: 1 2 inf 400 is reported as
// stem 2 although it holds a single pair. d and h are repeated as typed, so inf and abc appear
// unchanged.
BilingualMessage unreadableStem(const QString& tree, const QString& stems, const QString& d, const QString& h)
{
    return plain(QStringLiteral("Data of tree:  ") + tree + QStringLiteral("  stem:  ") + stems
                     + QStringLiteral("  are not valid. Verify diameter value:  ") + d
                     + QStringLiteral("  or height value: ") + h,
                 QStringLiteral("Les données de l'arbre:  ") + tree + QStringLiteral("  tige:  ") + stems
                     + QStringLiteral("  ne sont pas valides. Verifie la valuer du diametre:  ") + d
                     + QStringLiteral("  ou de la hauteur : ") + h);
}

// First line of a range question: English, French.
struct PlantLine {
    // The two languages are carried together because stratum and tree are worked into different
    // words in each.
    QString english;
    QString french;
};
PlantLine simplePlant(const QString& tree)
{
    return {QStringLiteral("Tree number: ") + tree, QStringLiteral("Arbre numéro: ") + tree};
}

// Raised by 31 stems but not by 30, which still counts as ordinary data.
BilingualMessage tooManyStems(const PlantLine& plant)
{
    return question(plant.english + QStringLiteral("\nThe number of stems is greater than 30.\nIs this valid data?"),
                    plant.french
                        + QStringLiteral("\nLe nombre de tiges est superieur à 30.\nCette donnée est-elle valide? "),
                    numberOfStems, QStringLiteral("Numéero de tiges"));
}

// The caller passes the sentence with the value, because it changes with the unit: 4.9 mm stands
// alone, while 0.4 cm is followed by its conversion to 4 mm. diameter chooses the range and the
// two captions.
BilingualMessage outOfRange(const PlantLine& plant, const QString& englishValue, const QString& frenchValue,
                            bool diameter)
{
    // The range is given in mm for diameters and in cm for heights whatever the unit typed, so an
    // entry in cm or m is converted before it is judged: 0.4 m is 40 cm and lies below 100.
    const QString range = diameter ? QStringLiteral("5 mm - 100 mm.") : QStringLiteral("100 - 1000 cm.");
    return question(
        plant.english + QLatin1Char('\n') + englishValue + QStringLiteral("\nis out of the range: ") + range
            + QStringLiteral("\nIs this valid data? "),
        plant.french + QLatin1Char('\n') + frenchValue + QStringLiteral("\nest  hors de l'intervalle: ") + range
            + QStringLiteral("\nCette donnée est-elle valide? "),
        diameter ? QStringLiteral("Diameter value out of the range") : QStringLiteral("Height value out of the range"),
        diameter ? QStringLiteral("Diamèter hors de l'intervalle") : QStringLiteral("Height hors de l'intervalle"));
}

struct BadInputCase {
    const char* name;
    PlantationComputeInput input;
    // One answer for each question the case raises, in the order asked; false declines. The test
    // fails if an answer is left over, so a case that stops at a refusal lists no further ones.
    std::vector<bool> answers;
    // The boxes in the order shown. canNotBeExecuted closes the list after a declined question
    // about a range or about more than 30 stems, even when other trees of the input are in order.
    std::vector<BilingualMessage> messages;
};

// Changes its own copy of the input. The first flag means diameters typed in cm, the second
// heights typed in m; the cases that do not come through here are read as mm and cm.
PlantationComputeInput withUnits(PlantationComputeInput input, bool cmDiamUnit, bool mtHeightUnit)
{
    input.cmDiamUnit = cmDiamUnit;
    input.mtHeightUnit = mtHeightUnit;
    return input;
}

// Builds the table of faults, first for input without strata, then for stratified input. A simple
// line is tree, stems, then pairs of diameter and height, so it needs an even number of fields and
// at least four: 5 4 35 has three and is refused. A stratified line starts with the stratum, so
// the number must be odd and at least five: 1 1 4 35 523 38 has six.
std::vector<BadInputCase> badInputCases()
{
    // Plant counts as typed, the first entry for stratum 1. A line of stratum 4 therefore finds no
    // count, and a stratum whose count is above zero needs at least one sample plant.
    const QStringList threeStrata = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")};
    const QStringList twoStrata = {QStringLiteral("100"), QStringLiteral("100")};
    // The question about the stem count and the questions about a value open with different words.
    // Each has its own line here, and neither can be made from the other by changing the numbers.
    const PlantLine stratum1Tree1 = {QStringLiteral("Stratum : 1  Tree number: 1"),
                                     QStringLiteral("Strate : 1, arbre numéro: 1")};
    const PlantLine stratum2Tree7 = {QStringLiteral("Stratum : 2 , tree number: 7"),
                                     QStringLiteral("Strate : 2arbre numéro: 7")};
    // Some numbers traced: 99999999999 is above 2147483647, the largest signed 32-bit integer, so
    // that stem count is refused. Trees 5, 3, 7, 3 show that a repeated number is found even when
    // other trees lie between. In the stratified counterpart trees 5 and 3 occur in both strata
    // and only the second 2 5 is a repeat, since a tree number has to be unique within its stratum
    // alone. 3O holds the letter O: the stem is dropped, which leaves stratum 1 without a sample
    // plant and brings the second message.
    return {
        {"simple: odd number of fields",
         simpleInput(11, QStringLiteral("Tree Stems D1 H1\n5 4 35")),
         {},
         {incomplete(QStringLiteral("5 - 4 - 35"), true)}},
        {"simple: too few fields",
         simpleInput(11, QStringLiteral("1 1 30 400\n2 1")),
         {},
         {incomplete(QStringLiteral("2 - 1"), true)}},
        {"simple: semicolons make one field",
         simpleInput(11, QStringLiteral("1;4;35;523;38;256")),
         {},
         {incomplete(QStringLiteral("1;4;35;523;38;256"), true)}},
        {"simple: tree number not whole",
         simpleInput(11, QStringLiteral("1.5 4 35 523")),
         {},
         {plain(QStringLiteral("Data in line of tree 1.5  stem  4  are not valid. This data is not considered for "
                               "biomass calculation"),
                QStringLiteral("Les données de l'arbre  1.5  tige 4  ne sont pas valides. Ces données ne sont "
                               "utilisées dans le calcul de la biomasse"))}},
        {"simple: stem count beyond 32 bits",
         simpleInput(11, QStringLiteral("1 99999999999 35 523")),
         {},
         {plain(QStringLiteral("Data in line of tree 1  stem  99999999999  are not valid. This data is not considered "
                               "for biomass calculation"),
                QStringLiteral("Les données de l'arbre  1  tige 99999999999  ne sont pas valides. Ces données ne sont "
                               "utilisées dans le calcul de la biomasse"))}},
        {"simple: tree read twice",
         simpleInput(11, QStringLiteral("1 1 35 523\n1 1 30 400")),
         {},
         {plain(QStringLiteral("Data of tree  1were already loaded "),
                QStringLiteral("Les données de l'arbre  1ont déjà été chargées"))}},
        {"simple: tree read twice, the numbers out of order",
         simpleInput(11, QStringLiteral("5 1 35 523\n3 1 30 400\n7 1 30 400\n3 1 31 410")),
         {},
         {plain(QStringLiteral("Data of tree  3were already loaded "),
                QStringLiteral("Les données de l'arbre  3ont déjà été chargées"))}},
        {"simple: fewer pairs than declared stems",
         simpleInput(8, QStringLiteral("4 3 30 400")),
         {},
         {inconsistent(QStringLiteral("4"))}},
        {"simple: fewer pairs than used, declined",
         simpleInput(8, QStringLiteral("4 1 30 400")),
         {false},
         {fewerStems(QStringLiteral("4")), inconsistent(QStringLiteral("4"))}},
        {"simple: only unreadable stems",
         simpleInput(11, QStringLiteral("1 1 30 abc")),
         {},
         {unreadableStem(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("abc")),
          canNotBeExecuted}},
        {"simple: infinite diameter",
         simpleInput(11, QStringLiteral("1 2 inf 400")),
         {},
         {unreadableStem(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("inf"), QStringLiteral("400")),
          canNotBeExecuted}},
        {"simple: more than 30 stems, declined",
         simpleInput(11, QStringLiteral("1 31 30 400")),
         {false},
         {tooManyStems(simplePlant(QStringLiteral("1"))), canNotBeExecuted}},
        {"simple: diameter in mm, declined",
         simpleInput(11, QStringLiteral("1 1 4.9 400")),
         {false},
         {outOfRange(simplePlant(QStringLiteral("1")), QStringLiteral("the diameter value: 4.9 mm"),
                     QStringLiteral("la valeur du diàmetre: 4.9 mm"), true),
          canNotBeExecuted}},
        {"simple: diameter in cm, declined",
         withUnits(simpleInput(11, QStringLiteral("1 1 0.4 400")), true, false),
         {false},
         {outOfRange(simplePlant(QStringLiteral("1")),
                     QStringLiteral("the diameter value: 0.4 cm after the convertion to mm : 4 mm"),
                     QStringLiteral("la valeur du diàmetre: 0.4 cm après la convertion en mm :4 mm"), true),
          canNotBeExecuted}},
        {"simple: height in cm, declined",
         simpleInput(11, QStringLiteral("1 1 30 1001")),
         {false},
         {outOfRange(simplePlant(QStringLiteral("1")), QStringLiteral("the height value: 1001 cm"),
                     QStringLiteral("la valeur de la hauteur: 1001 cm"), false),
          canNotBeExecuted}},
        {"simple: height in m, declined",
         withUnits(simpleInput(11, QStringLiteral("1 1 30 0.4")), false, true),
         {false},
         {outOfRange(simplePlant(QStringLiteral("1")),
                     QStringLiteral("the height value: 0.4 m after the convertion to cm : 40 cm"),
                     QStringLiteral("la valeur de la hauteur: 0.4 m après la convertion en cm :40 cm"), false),
          canNotBeExecuted}},
        {"simple: accepted, then the next value declined",
         simpleInput(11, QStringLiteral("1 31 4 400")),
         {true, false},
         {tooManyStems(simplePlant(QStringLiteral("1"))),
          outOfRange(simplePlant(QStringLiteral("1")), QStringLiteral("the diameter value: 4 mm"),
                     QStringLiteral("la valeur du diàmetre: 4 mm"), true),
          canNotBeExecuted}},
        {"stratified: even number of fields",
         stratifiedInput(11, QStringLiteral("1 1 4 35 523 38"), threeStrata),
         {},
         {incomplete(QStringLiteral("1 - 1 - 4 - 35 - 523 - 38"), false)}},
        {"stratified: too few fields",
         stratifiedInput(11, QStringLiteral("1 1 4"), threeStrata),
         {},
         {incomplete(QStringLiteral("1 - 1 - 4"), false)}},
        {"stratified: tree number not whole",
         stratifiedInput(11, QStringLiteral("1 x 4 35 523"), threeStrata),
         {},
         {plain(QStringLiteral("Data of tree x  stem  4  are not valid. This data is not considered for biomass "
                               "calculation."),
                QStringLiteral("Les données de l'arbre  x  tige 4  ne sont pas valides. Ces données ne sont "
                               "utilisées dans le calcul de la biomasse."))}},
        {"stratified: stratum not whole",
         stratifiedInput(11, QStringLiteral("1 1 1 30 400\n1.0 2 1 30 400"), threeStrata),
         {},
         {plain(QStringLiteral("Data of tree 2  stem  1  are not valid. This data is not considered for biomass "
                               "calculation."),
                QStringLiteral("Les données de l'arbre  2  tige 1  ne sont pas valides. Ces données ne sont "
                               "utilisées dans le calcul de la biomasse."))}},
        {"stratified: tree read twice in a stratum",
         stratifiedInput(11, QStringLiteral("1 1 1 30 400\n1 1 1 31 410"), threeStrata),
         {},
         {plain(QStringLiteral("Data in line of stratum1 Tree: 1 were already loaded "),
                QStringLiteral("Les données à la ligne de la strate:  1 arbre numéro  1  ont déjà été chargées"))}},
        {"stratified: tree read twice in a stratum, the numbers out of order",
         stratifiedInput(11, QStringLiteral("2 5 1 30 400\n1 5 1 30 400\n2 3 1 30 400\n1 3 1 30 400\n2 5 1 31 410"),
                         twoStrata),
         {},
         {plain(QStringLiteral("Data in line of stratum2 Tree: 5 were already loaded "),
                QStringLiteral("Les données à la ligne de la strate:  2 arbre numéro  5  ont déjà été chargées"))}},
        {"stratified: stratum without a plant count",
         stratifiedInput(11, QStringLiteral("4 1 1 30 400"), threeStrata),
         {},
         {plain(QStringLiteral("For stratum: 4, the number of plants were not entered"),
                QStringLiteral("Pour le strate: 4, le nombre de plantes n'a pas été entré"))}},
        {"stratified: fewer pairs than declared stems",
         stratifiedInput(8, QStringLiteral("1 4 3 30 400"), threeStrata),
         {},
         {inconsistent(QStringLiteral("4"))}},
        {"stratified: fewer pairs than used, declined",
         stratifiedInput(8, QStringLiteral("1 4 1 30 400"), threeStrata),
         {false},
         {fewerStems(QStringLiteral("1 - 4")), inconsistent(QStringLiteral("4"))}},
        {"stratified: unreadable stem",
         stratifiedInput(11, QStringLiteral("1 1 1 3O 400\n2 1 1 30 400"), twoStrata),
         {},
         {unreadableStem(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3O"), QStringLiteral("400")),
          plain(QStringLiteral("For stratum: 1, no sample plant was entered. The biomass can not be calculated."),
                QStringLiteral("Pour la strate: 1, aucune plante échantillon n'a été entrée. La biomasse ne peut pas "
                               "être calculée."))}},
        {"stratified: stratum with plants but no sample plant",
         stratifiedInput(11, QStringLiteral("1 1 1 30 400\n3 1 1 30 400"), threeStrata),
         {},
         {plain(QStringLiteral("For stratum: 2, no sample plant was entered. The biomass can not be calculated."),
                QStringLiteral("Pour la strate: 2, aucune plante échantillon n'a été entrée. La biomasse ne peut pas "
                               "être calculée."))}},
        {"stratified: empty count box",
         stratifiedInput(11, QStringLiteral("1 1 1 30 400"), {QStringLiteral("100"), QString()}),
         {},
         {plain(QStringLiteral("Error on  saving data of strata, format  not correct"),
                QStringLiteral("Erreur sur la sauvegarde des données de strates, format non correct"))}},
        {"stratified: more than 30 stems, declined",
         stratifiedInput(11, QStringLiteral("1 1 31 30 400\n2 1 1 30 400"), twoStrata),
         {false},
         {tooManyStems(stratum1Tree1), canNotBeExecuted}},
        {"stratified: diameter, declined",
         stratifiedInput(11, QStringLiteral("1 1 1 30 400\n2 7 1 101 400"), twoStrata),
         {false},
         {outOfRange(stratum2Tree7, QStringLiteral("the diameter value: 101 mm"),
                     QStringLiteral("la valeur du diàmetre: 101 mm"), true),
          canNotBeExecuted}},
        // Asked stratum by stratum in the order of first appearance, not in
        // reading order.
        {"stratified: strata interleaved, the first stratum read asked first",
         stratifiedInput(11, QStringLiteral("2 6 1 30 400\n1 1 1 101 400\n2 7 1 30 99.9"), twoStrata),
         {false},
         {outOfRange(stratum2Tree7, QStringLiteral("the height value: 99.9 cm"),
                     QStringLiteral("la valeur de la hauteur: 99.9 cm"), false),
          canNotBeExecuted}},
        {"stratified: height, declined",
         stratifiedInput(11, QStringLiteral("1 1 1 30 400\n2 7 1 30 99.9"), twoStrata),
         {false},
         {outOfRange(stratum2Tree7, QStringLiteral("the height value: 99.9 cm"),
                     QStringLiteral("la valeur de la hauteur: 99.9 cm"), false),
          canNotBeExecuted}},
    };
}

class BadInputTest : public LignovarTest {};

TEST_F(BadInputTest, EachFaultShowsItsMessageAndNoReport)
{
    // English runs first, because useFrench is not undone within the test.
    for (const bool french : {false, true}) {
        if (french)
            useFrench();
        for (const BadInputCase& c : badInputCases()) {
            SCOPED_TRACE(std::string(c.name) + (french ? " (French)" : " (English)"));
            // The recorded messages outlive a case, so they must be emptied here or they would be
            // compared with the list of the next one.
            platform().messages.clear();
            // assign replaces whatever a failed case left in the queue, so that it does not shift
            // the answers of the next.
            platform().answers.assign(c.answers.begin(), c.answers.end());
            DataStrctPlantation data;
            const PlantationComputeResult result = ProcessingBiomass(data, c.input);
            EXPECT_EQ(result.Result, ResultCase::Stopped);
            EXPECT_TRUE(result.ScreenText.isEmpty());
            EXPECT_TRUE(result.ExportText.isEmpty());
            // Compares number, order and content of the boxes, so an additional one fails as well.
            EXPECT_EQ(platform().messages, inCurrentLanguage(c.messages));
            // An answer left over means that the computation stopped before a question the case
            // expects.
            EXPECT_TRUE(platform().answers.empty()) << "questions not asked";
            // No partial data set survives a stop.
            EXPECT_FALSE(data.plantDataDic.has_value());
            EXPECT_FALSE(data.StratdataDic.has_value());
        }
    }
}

TEST_F(BadInputTest, AcceptedQuestionsGoOnToTheReport)
{
    // One answer each for 31 stems, above 30, for 4 mm, below 5, and for 1001 cm, above 1000. The
    // second tree lies within the limits and raises no question.
    platform().answers = {true, true, true};
    DataStrctPlantation data;
    const PlantationComputeResult result =
        ProcessingBiomass(data, simpleInput(11, QStringLiteral("1 31 4 1001\n2 1 30 400")));
    EXPECT_EQ(result.Result, ResultCase::Completed);
    EXPECT_EQ(platform().messages.size(), 3u);
    EXPECT_FALSE(result.ScreenText.isEmpty());
}

TEST_F(BadInputTest, ValuesOnTheLimitsRaiseNoQuestion)
{
    // The line declares 30 stems and holds the pairs 5/100, 100/1000, 50/500 and 60/600, diameter
    // in mm and height in cm. The limits themselves belong to the permitted range, so a comparison
    // changed from "less than" to "less or equal" would show here.
    DataStrctPlantation data;
    const PlantationComputeResult result =
        ProcessingBiomass(data, simpleInput(12, QStringLiteral("1 30 5 100 100 1000 50 500 60 600")));
    EXPECT_EQ(result.Result, ResultCase::Completed);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BadInputTest, AStratumWithoutLivePlantsNeedsNoSamplePlant)
{
    // Stratum 2 has a count of 0 and no line in the data. With 100 in its place this would be the
    // fault of a stratum without a sample plant, which stops the computation.
    DataStrctPlantation data;
    const PlantationComputeResult result =
        ProcessingBiomass(data, stratifiedInput(11, QStringLiteral("1 1 1 30 400\n1 2 1 31 410"),
                                                {QStringLiteral("100"), QStringLiteral("0")}));
    EXPECT_EQ(result.Result, ResultCase::Completed);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BadInputTest, ComputeNeedsACloneAndAnArea)
{
    // The English list also decides the expected return value: an empty one means that the check
    // passes. A row therefore needs its two language lists empty or filled together.
    const struct {
        const char* name;
        // 0 stands for nothing chosen; 19 shows that a number outside the table is answered with
        // the same message.
        int clone;
        double area;
        QStringList english;
        QStringList french;
    } cases[] = {
        {"both set", 3, 2.5, {}, {}},
        {"no clone",
         0,
         2.5,
         {QStringLiteral("Select a Clone on the list ")},
         {QStringLiteral("Veuillez choisir un Clone de la liste")}},
        {"clone outside the table",
         19,
         2.5,
         {QStringLiteral("Select a Clone on the list ")},
         {QStringLiteral("Veuillez choisir un Clone de la liste")}},
        {"no area",
         3,
         0,
         {QStringLiteral("Enter the area value")},
         {QStringLiteral("Veuillez saisir la valeur de la surface")}},
        {"neither: clone first",
         0,
         0,
         {QStringLiteral("Select a Clone on the list "), QStringLiteral("Enter the area value")},
         {QStringLiteral("Veuillez choisir un Clone de la liste"),
          QStringLiteral("Veuillez saisir la valeur de la surface")}},
    };
    for (const bool french : {false, true}) {
        if (french)
            useFrench();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Without this the texts of earlier rows would still be there when the next row is
            // compared.
            platform().messages.clear();
            // The check does not stop at the first fault: with neither value set, one call reports
            // the clone, then the area, and returns false. It returns true only when there is
            // nothing to report.
            EXPECT_EQ(Verifying_CloneAndArea(c.clone, c.area), c.english.isEmpty());
            EXPECT_EQ(platform().texts(), french ? c.french : c.english);
            // The comparison of texts says nothing about title and icon, so these are checked on
            // the records: the notices carry neither.
            for (const MessageRecord& m : platform().messages) {
                EXPECT_TRUE(m.caption.isEmpty());
                EXPECT_EQ(m.icon, MessageIcon::None);
            }
        }
    }
}

} // namespace
