// The built-in species equations: selection by diameter code and size
// class, units, ranges and their question, the height test.

#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>

namespace lignovar::testing {
namespace {

// Shared by the test of computed values and the test of cases without a result, where expected is
// 0. The code and the kind of diameter together select the equation: DBH is taken at breast
// height, DRC at the root collar and D15 at 15 cm.
struct EquationCase {
    const char* name;
    const char16_t* code;
    const char16_t* typeDiam;
    double diameter; // cm
    double height;   // m
    double expected; // kg, from the published formulas
};

// Every row of the equation table once, with data in cm and m; expected
// values worked out independently from the published formulas.
TEST_F(BushlandTest, EveryBuiltInEquationInsideItsRange)
{
    // The SAB row shows form P: two terms in D * D * H, here (0.018308 - 0.002258) * 12 * 12 * 9 =
    // 20.8008 kg. Small and large stem rows share a code and differ by diameter, as BOJ does at 10
    // and 13 cm. Where a name says that no height is used, a height of 0 still gives a biomass, so
    // ERP returns the same value for 5 m and 0 m. The last row fixes that a negative result is
    // passed on and not raised to 0.
    const EquationCase rows[] = {
        {"SAB form P", u"SAB", u"DBH", 12, 9, 20.800800000000002},
        {"ERP no height", u"ERP", u"DBH", 3, 5, 1.4724710384249844},
        {"ERR form P", u"ERR", u"DBH", 20, 15, 127.326},
        {"ERA form P", u"ERA", u"DBH", 20, 15, 129.702},
        {"ERS form P", u"ERS", u"DBH", 30, 18, 424.4076},
        {"AUL mm cm", u"AUL", u"DBH", 3, 4, 1.1946699957971676},
        {"AME root collar", u"AME", u"DRC", 2, 3, 0.3464347448321377},
        {"BOJ small stem", u"BOJ", u"DBH", 10, 8, 35.179846417666},
        {"BOJ large stem", u"BOJ", u"DBH", 13, 8, 33.095608000000006},
        {"BOP small stem", u"BOP", u"DBH", 5, 6, 4.267657501405998},
        {"BOP large stem", u"BOP", u"DBH", 20, 12, 108.5232},
        {"BOG", u"BOG", u"DBH", 10, 7, 22.746706132900243},
        {"CO shrub", u"CO", u"DRC", 3, 2.5, 0.39371060999999985},
        {"COR shrub", u"COR", u"DRC", 3, 2.5, 0.39371060999999985},
        {"COC shrub", u"COC", u"DRC", 3, 2.5, 0.39371060999999985},
        {"SAC shrub", u"SAC", u"DRC", 3, 2.5, 0.39371060999999985},
        {"HEG", u"HEG", u"DBH", 20, 15, 147.282},
        {"FRA root collar", u"FRA", u"DRC", 3, 2, 0.3957372274969912},
        {"FRA breast height", u"FRA", u"DBH", 20, 15, 140.0472},
        {"EPB", u"EPB", u"DBH", 20, 15, 99.37199999999999},
        {"EPN root collar", u"EPN", u"DRC", 1.2, 1.5, 0.05361431293334093},
        {"EPN breast height", u"EPN", u"DBH", 15, 12, 60.390629999999994},
        {"PIG root collar", u"PIG", u"DRC", 2, 2, 0.13976903657812295},
        {"PIG breast height", u"PIG", u"DBH", 15, 12, 48.4704},
        {"PIR root collar", u"PIR", u"DRC", 1.5, 1.2, 0.05254004084154622},
        {"PIR breast height", u"PIR", u"DBH", 25, 18, 181.11375},
        {"PEB small stem", u"PEB", u"DBH", 5, 6, 3.9242465804963187},
        {"PEB large stem", u"PEB", u"DBH", 20, 15, 109.212},
        {"PEG root collar", u"PEG", u"DRC", 4, 3, 0.6689991684900358},
        {"PEG breast height", u"PEG", u"DBH", 20, 15, 109.188},
        {"PET small stem", u"PET", u"DBH", 4, 5, 78.97815447666967},
        {"PET large stem", u"PET", u"DBH", 20, 15, 121.65},
        {"PRP small stem, 3 cm as 30 mm", u"PRP", u"DBH", 3, 4, 1.8284},
        {"PRP large stem, D in cm and H in cm", u"PRP", u"DBH", 10, 6, 3.470745075072298},
        {"CET root collar", u"CET", u"DRC", 3, 2.5, 0.46464981702650426},
        {"CET breast height", u"CET", u"DBH", 20, 15, 131.094},
        {"CER cherry", u"CER", u"DBH", 3, 4, 1.8284},
        {"PRV small stem", u"PRV", u"DBH", 3, 4, 1.8284},
        {"PRV large stem uses no height", u"PRV", u"DBH", 6, 0, 5.228987698263633},
        {"CHR root collar uses no height", u"CHR", u"DRC", 2, 0, 0.2268788686267288},
        {"CHR breast height", u"CHR", u"DBH", 25, 18, 326.71125},
        {"SAL", u"SAL", u"DBH", 3, 4, 1.2605298872293045},
        {"SOA", u"SOA", u"DBH", 2.5, 3, 0.9756144849086862},
        {"THO at 15 cm uses no height", u"THO", u"D15", 3, 0, 0.36241887848099685},
        {"THO breast height", u"THO", u"DBH", 20, 12, 59.8848},
        {"PRU", u"PRU", u"DBH", 25, 18, 209.57625000000002},
        {"TSH uses no height", u"TSH", u"DRC", 2, 0, 0.200636915529789},
        {"ERP with height 0", u"ERP", u"DBH", 3, 0, 1.4724710384249844},
        {"cherry result below zero is kept", u"CER", u"DBH", 1.5, 0.01, -0.723532},
    };
    // No unit is set, so the rows rely on the defaults, cm for the diameter and m for the height.
    // One object serves all rows, so a result must not depend on the call before it.
    DataStrctUnCultived data;
    for (const EquationCase& row : rows) {
        SCOPED_TRACE(row.name);
        // The two numbers after the code are the plot and the tree; they matter only for the text
        // of the range question. The tolerance below takes the absolute value of the expectation
        // because the cherry row is negative, and a negative tolerance could never be met.
        const double biomass = data.CalculatingTreeBiomass(QString::fromUtf16(row.code), 1, 1,
                                                           QString::fromUtf16(row.typeDiam), row.diameter, row.height);
        // Relative tolerance: the same formulas in another operation order.
        EXPECT_NEAR(biomass, row.expected, std::fabs(row.expected) * 1e-12);
    }
    // All diameters lie inside their ranges, so a question here would mean a wrong class, range or
    // unit.
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, NoResultCasesGiveExactlyZeroWithoutQuestion)
{
    // Two rows fix the order of the checks: SAB at 100 cm and PRP at 1 cm are outside their
    // ranges, yet a height of 0 ends the calculation before the range question. For CER the order
    // is the other way round, see CherryAsksAboutTheRangeBeforeTestingTheHeight.
    const EquationCase rows[] = {
        {"SAB measured at the root collar", u"SAB", u"DRC", 12, 9, 0},
        {"SAB at 15 cm", u"SAB", u"D15", 12, 9, 0},
        {"SAB height 0", u"SAB", u"DBH", 12, 0, 0},
        {"SAB height negative", u"SAB", u"DBH", 12, -2, 0},
        {"height tested before the range (SAB far out)", u"SAB", u"DBH", 100, 0, 0},
        {"PRP small stem height 0 tested before the range", u"PRP", u"DBH", 1, 0, 0},
        {"BOJ large stem height 0", u"BOJ", u"DBH", 13, 0, 0},
        {"PRV small stem in range, height 0", u"PRV", u"DBH", 3, 0, 0},
        {"code without equation", u"XYZ", u"DBH", 12, 9, 0},
    };
    DataStrctUnCultived data;
    for (const EquationCase& row : rows) {
        SCOPED_TRACE(row.name);
        // Compared without tolerance, since 0 is the sign for no result. It does not tell the
        // reason: a diameter taken at the wrong place, a missing height, an unknown code and a
        // refused range question all return the same 0.
        EXPECT_EQ(data.CalculatingTreeBiomass(QString::fromUtf16(row.code), 1, 1, QString::fromUtf16(row.typeDiam),
                                              row.diameter, row.height),
                  0.0);
    }
    EXPECT_TRUE(platform().messages.empty());
}

// Builds the English question, which is compared character by character, double blanks included.
// The diameter line is passed in whole because it gains a second part when the data are converted
// to the unit of the equation. Mind the arguments: tree comes before plot here, but after it in
// CalculatingTreeBiomass.
QString rangeQuestion(const QString& code, int tree, int plot, const QString& diameterLine, const QString& range,
                      const QString& unit)
{
    return "Species code: " + code + " of tree: " + QString::number(tree) + " in plot:  " + QString::number(plot) + "\n"
           + diameterLine + "\n is not in the range of:  " + range + " " + unit
           + "\n Do you want to continue the biomass calculation?\n\nRefer to user guide for more information on "
             "range\n";
}

// diameterUnits is the unit of the entered value, while unit is the one the equation and its range
// use. With 300 mm for SAB the question therefore gives the range in cm.
struct RangeCase {
    const char* name;
    const char16_t* code;
    const char16_t* typeDiam;
    Units diameterUnits;
    double diameter;
    double height; // m
    QString diameterLine;
    QString range;
    QString unit;
    double accepted; // result after Yes (kg)
};

// Out-of-range diameters ask; Yes computes with the diameter, No gives 0.
TEST_F(BushlandTest, OutOfRangeDiameterAsksWithTheRangeOfTheClass)
{
    // The class is chosen before its range is tested, so the question names the range of that
    // class alone: BOJ at 1.5 cm is told 2 - 12, at 80 cm 6.2 - 70.3. The accepted values use the
    // converted diameter: 300 mm for SAB is 30 cm, giving 30 * 30 * 9 * 0.01605 = 130.005 kg. In
    // the small-stem rows 800 and 600 are heights of 8 m and 6 m in cm, and the division by 1000
    // turns grams into kg.
    const RangeCase rows[] = {
        {"SAB just above", u"SAB", u"DBH", Units::cm, 27.5, 9, "The diameter value: 27.5cm", "5.7 - 27.4", "cm",
         0.018308 * 27.5 * 27.5 * 9 - 0.002258 * 27.5 * 27.5 * 9},
        {"SAB in mm names both values", u"SAB", u"DBH", Units::mm, 300, 9,
         "The diameter value: 300mm after the convertion to cm : 30cm", "5.7 - 27.4", "cm",
         30.0 * 30 * 9 * 0.018308 - 30.0 * 30 * 9 * 0.002258},
        {"BOJ below the small class", u"BOJ", u"DBH", Units::cm, 1.5, 8, "The diameter value: 1.5cm", "2 - 12", "cm",
         (std::pow(10.0, 0.366 + 0.931 * std::log10(0.75 * 0.75 * 800 * 1.5707963267948966))
          - std::pow(10.0, 0.682 + 0.455 * std::log10(0.75 * 0.75 * 800 * 1.5707963267948966)))
             / 1000},
        {"BOJ above the large class", u"BOJ", u"DBH", Units::cm, 80, 8, "The diameter value: 80cm", "6.2 - 70.3", "cm",
         80.0 * 80 * 8 * 0.024822 - 80.0 * 80 * 8 * 0.000343},
        {"BOP below the small class, in mm", u"BOP", u"DBH", Units::cm, 1, 6,
         "The diameter value: 1cm after the convertion to mm : 10mm", "15 - 63", "mm",
         16.134 * std::pow(600.0, -0.6207) * std::pow(10.0, 2.4408) / 1000},
        {"PEB above the large class", u"PEB", u"DBH", Units::mm, 600, 15,
         "The diameter value: 600mm after the convertion to cm : 60cm", "6.6 - 53.2", "cm",
         60.0 * 60 * 15 * 0.018505 - 60.0 * 60 * 15 * 0.000303},
        {"PRV above the large class", u"PRV", u"DBH", Units::cm, 8, 0, "The diameter value: 8cm", "2.5 - 7.62", "cm",
         (std::pow(10.0, 2.876 + 2.0038 * std::log10(8 / 2.54)) + std::pow(10.0, 2.554 + 1.2191 * std::log10(8 / 2.54)))
             / 1000},
        {"FRA root collar above", u"FRA", u"DRC", Units::cm, 7, 2, "The diameter value: 7cm", "0.5 - 6.14", "cm",
         std::pow(10.0, 1.3518 + 0.9923 * std::log10(7.0 * 7 * 2)) / 1000},
    };
    // Each row runs with both answers, because the question must be the same whichever answer
    // follows.
    for (const bool yes : {true, false}) {
        for (const RangeCase& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (yes ? " (Yes)" : " (No)"));
            // Reset for every run, so that the comparison at the end sees only the question of
            // this row.
            platform().messages.clear();
            // A single answer is queued, for the single question each row may ask.
            platform().answers = {yes};
            DataStrctUnCultived data;
            data.setDiameterUnits(row.diameterUnits);
            const QString code = QString::fromUtf16(row.code);
            // Plot 12 and tree 34 differ on purpose in this call: if they were swapped on the way
            // to the question, the text would no longer match.
            const double biomass =
                data.CalculatingTreeBiomass(code, 12, 34, QString::fromUtf16(row.typeDiam), row.diameter, row.height);
            if (yes)
                EXPECT_NEAR(biomass, row.accepted, std::fabs(row.accepted) * 1e-12);
            else
                EXPECT_EQ(biomass, 0.0);
            // The whole list is compared, so a repeated question or an additional message fails as
            // well.
            EXPECT_EQ(platform().messages, std::vector<MessageRecord>{questionBox(
                                               rangeQuestion(code, 34, 12, row.diameterLine, row.range, row.unit),
                                               QStringLiteral("Diameter out of range"))});
        }
    }
}

TEST_F(BushlandTest, RangeBoundsAreInclusive)
{
    DataStrctUnCultived data;
    // The upper bound of SAB itself; 27.5 cm in the test above already asks.
    EXPECT_NEAR(data.CalculatingTreeBiomass("SAB", 1, 1, "DBH", 27.4, 9), 27.4 * 27.4 * 9 * (0.018308 - 0.002258),
                1e-9);
    // The lower bound. A positive value is enough here, since a diameter that is refused gives 0.
    EXPECT_GT(data.CalculatingTreeBiomass("SAB", 1, 1, "DBH", 5.7, 9), 0);
    // Applies to the calls that follow on the same object, so 250, 63 and 64 below are
    // millimetres.
    data.setDiameterUnits(Units::mm);
    // 250 mm is 25 cm, inside.
    EXPECT_NEAR(data.CalculatingTreeBiomass("SAB", 1, 1, "DBH", 250, 9), 25.0 * 25 * 9 * (0.018308 - 0.002258), 1e-9);
    // BOP: 63 mm is still a small stem, 64 mm a large one (6.4 cm, form P).
    EXPECT_NEAR(data.CalculatingTreeBiomass("BOP", 1, 1, "DBH", 63, 6),
                16.134 * std::pow(600.0, -0.6207) * std::pow(63.0, 2.4408) / 1000, 1e-12);
    // The small class of BOP ends at 63 mm, so 64 mm takes the other equation, which works in cm:
    // 6.4 * 6.4 * 6 * (0.023468 - 0.000859) is about 5.556 kg. No question is asked between the
    // two classes.
    EXPECT_NEAR(data.CalculatingTreeBiomass("BOP", 1, 1, "DBH", 64, 6),
                6.4 * 6.4 * 6 * 0.023468 - 6.4 * 6.4 * 6 * 0.000859, 1e-12);
    EXPECT_TRUE(platform().messages.empty());
}

// BOJ 10 cm with 8 m uses the small-stem equation with H = 800 cm.
TEST_F(BushlandTest, SmallBirchStemTakesItsHeightInCentimetres)
{
    DataStrctUnCultived data;
    // Half the diameter squared, times the height in cm, times pi / 2: 5 * 5 * 800 * 1.5708 is
    // about 31416. With the height left at 8 m, V would be a hundred times smaller and both powers
    // wrong.
    const double V = (0.5 * 10) * (0.5 * 10) * 800 * 1.5707963267948966;
    EXPECT_NEAR(data.CalculatingTreeBiomass("BOJ", 1, 1, "DBH", 10, 8),
                (std::pow(10.0, 0.366 + 0.931 * std::log10(V)) - std::pow(10.0, 0.682 + 0.455 * std::log10(V))) / 1000,
                1e-12);
}

TEST_F(BushlandTest, CherryAsksAboutTheRangeBeforeTestingTheHeight)
{
    // Both answers end in 0, but by different ways: No stops at the range, while Yes goes on to
    // the height test, which fails for a height of 0.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        platform().messages.clear();
        platform().answers = {yes};
        DataStrctUnCultived data;
        // The CER equation works in mm too, so the question shows 50mm without a converted value.
        data.setDiameterUnits(Units::mm);
        // The diameter of 50 mm lies above 44 and the height is 0, so both checks would fail; the
        // question shows that the range comes first.
        EXPECT_EQ(data.CalculatingTreeBiomass("CER", 3, 9, "DBH", 50, 0), 0.0);
        EXPECT_EQ(platform().messages, std::vector<MessageRecord>{questionBox(
                                           rangeQuestion("CER", 9, 3, "The diameter value: 50mm", "15 - 44", "mm"),
                                           QStringLiteral("Diameter out of range"))});
    }
}

TEST_F(BushlandTest, RangeQuestionInFrenchWithTheDecimalComma)
{
    useFrench();
    // Set apart from the language: this is what turns 30.5 into 30,5 and 5.7 into 5,7 within the
    // French text.
    useFrenchRegionalSettings();
    // Two answers, one for each of the two calculations below.
    platform().answers = {false, false};
    DataStrctUnCultived data;
    EXPECT_EQ(data.CalculatingTreeBiomass("SAB", 2, 5, "DBH", 30.5, 9), 0.0);
    // The same stem again, now entered as 305 mm, to reach the wording that also names the
    // converted value. Messages are not cleared in between, so both questions are compared
    // together and in order.
    data.setDiameterUnits(Units::mm);
    EXPECT_EQ(data.CalculatingTreeBiomass("SAB", 2, 6, "DBH", 305, 9), 0.0);
    const QString caption = QStringLiteral("Diamètre hors des limites");
    EXPECT_EQ(platform().messages,
              (std::vector<MessageRecord>{
                  questionBox(QStringLiteral("Code espèce: SAB de l'arbre: 5 dans la parcelle:  2\n"
                                             "La valuer du diamètre: 30,5cm\n"
                                             " n'est pas dans l'intervalle:  5,7 - 27,4 cm\n"
                                             " Voulez-vous poursuivre le calcul de la biomasse? \n\n"
                                             "Référez vous au guide de l'utilisateur pour plus information sur cet "
                                             "intervalle.\n"),
                              caption),
                  questionBox(QStringLiteral("Code espèce: SAB de l'arbre: 6 dans la parcelle:  2\n"
                                             "La valeur du diamètre: 305mm après la convertion en cm : 30,5cm\n"
                                             " n'est pas dans l'intervalle:  5,7 - 27,4 cm\n"
                                             " Voulez-vous poursuivre le calcul de la biomasse? \n\n"
                                             "Référez vous au guide de l'utilisateur pour plus information sur cet "
                                             "intervalle.\n"),
                              caption)}));
}

TEST_F(BushlandTest, UnitConversions)
{
    // dataUnits is set on the object as the unit of its data, target is passed to the conversion.
    // When both are equal the value must come back unchanged.
    struct Row {
        const char* name;
        Units dataUnits;
        Units target;
        double value, expected;
    };
    const Row diameters[] = {
        {"cm to mm", Units::cm, Units::mm, 3, 30},
        {"mm to cm", Units::mm, Units::cm, 250, 25},
        {"cm unchanged", Units::cm, Units::cm, 2.5, 2.5},
        {"mm unchanged", Units::mm, Units::mm, 2.5, 2.5},
    };
    for (const Row& row : diameters) {
        SCOPED_TRACE(row.name);
        // A new object for each row, so the unit set for one row cannot carry over to the next.
        DataStrctUnCultived data;
        data.setDiameterUnits(row.dataUnits);
        // Exact comparison works because these values and their results, such as 250 mm and 25 cm,
        // are represented exactly in a double.
        EXPECT_EQ(data.ConvertingDiamterUnits(row.target, row.value), row.expected);
    }
    // Heights have their own unit and conversion, between m and cm with a factor of 100: 8 m
    // become 800 cm. The diameters above use mm and cm with a factor of 10.
    const Row heights[] = {
        {"m to cm", Units::m, Units::cm, 8, 800},
        {"cm to m", Units::cm, Units::m, 500, 5},
        {"m unchanged", Units::m, Units::m, 1.5, 1.5},
        {"cm unchanged", Units::cm, Units::cm, 1.5, 1.5},
    };
    for (const Row& row : heights) {
        SCOPED_TRACE(row.name);
        DataStrctUnCultived data;
        data.setHeightUnits(row.dataUnits);
        EXPECT_EQ(data.ConvertingHeightUnits(row.target, row.value), row.expected);
    }
}

} // namespace
} // namespace lignovar::testing
