// Reference values of the built-in species equations and of the custom
// equation forms, in the data's and the equations' units: every species and
// diameter code, both size classes, the height rules and the inclusive
// bounds; every form with mm/cm, cm/m and gr/kg. Expected values were worked
// out separately from the published formulas and are written to 17
// significant digits.

#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>
#include <vector>

namespace lignovar::testing {
namespace {

// Relative tolerance of every comparison: the same formulas evaluated in
// double precision, allowing for a different but equivalent operation order.
constexpr double relativeTolerance = 1e-12;

// One measured tree with the biomass it must give. The units belong to the data and not to the
// equation, so a row also checks the conversion between the two.
struct SpeciesReference {
    const char* name;
    // UTF-16 literals, turned into QString only when the row is run.
    const char16_t* code;
    // Chooses the equation together with the species code. FRA has one for DRC and another for
    // DBH, while SAB has none for DRC and gives 0.
    const char16_t* typeDiam;
    Units dataDiameter, dataHeight;
    double diameter, height; // in the data's units
    // The tolerance is a fraction of this value, so an expected 0 admits no deviation at all. A
    // refused computation can't pass as a very small biomass.
    double expected;         // kg; exactly 0 for no result
};

// Runs each row on its own through the computation for built-in species, then checks once that the
// whole table raised no question. The rows without an equation or without a needed height are
// covered by that last check too: they give 0 silently.
TEST_F(BushlandTest, BuiltInEquationsMatchReferenceValues)
{
    using enum Units;
    // Many equations appear twice, once with data in cm and m and once in mm and cm. For SAB, 250
    // mm and 1840 cm have to be worked as 25 cm and 18.4 m. A few short stems come out negative,
    // such as CO at 15 mm and 30 cm, and must stay negative instead of being raised to 0. When
    // adding a row, keep the diameter inside the range of its equation, or the final check on
    // messages fails.
    const SpeciesReference rows[] = {
        {"SAB DBH, 12.5 cm 11.3 m", u"SAB", u"DBH", cm, m, 12.5, 11.3, 28.338281250000001},
        {"SAB DBH, 250 mm 1840 cm", u"SAB", u"DBH", mm, cm, 250, 1840, 184.57499999999999},
        {"SAB DBH, 27.4 cm 19 m, upper bound inclusive", u"SAB", u"DBH", cm, m, 27.4, 19, 228.94426199999998},
        {"SAB DRC, 12.5 cm 11.3 m, no equation for this code", u"SAB", u"DRC", cm, m, 12.5, 11.3, 0},
        {"SAB DBH, 12.5 cm 0 m, height 0 gives no result", u"SAB", u"DBH", cm, m, 12.5, 0, 0},
        {"ERP DBH, 3.2 cm 2.5 m", u"ERP", u"DBH", cm, m, 3.2, 2.5, 1.7169400201252176},
        {"ERP DBH, 71 mm 0 cm, height not used", u"ERP", u"DBH", mm, cm, 71, 0, 11.441765569598097},
        {"ERR DBH, 22.7 cm 14.2 m", u"ERR", u"DBH", cm, m, 22.7, 14.2, 155.27656107799999},
        {"ERR DBH, 61 mm 650 cm", u"ERR", u"DBH", mm, cm, 61, 650, 5.1326171649999992},
        {"ERA DBH, 31.4 cm 17.5 m", u"ERA", u"DBH", cm, m, 31.4, 17.5, 372.98620309999995},
        {"ERA DBH, 88 mm 905 cm", u"ERA", u"DBH", mm, cm, 88, 905, 15.149885344000001},
        {"ERS DBH, 40.2 cm 21.7 m", u"ERS", u"DBH", cm, m, 40.2, 21.7, 918.71324546400024},
        {"ERS DBH, 55 mm 480 cm", u"ERS", u"DBH", mm, cm, 55, 480, 3.8039495999999997},
        {"AUL DBH, 37 mm 410 cm", u"AUL", u"DBH", mm, cm, 37, 410, 1.8977202210476656},
        {"AUL DBH, 6.25 cm 5.8 m", u"AUL", u"DBH", cm, m, 6.25, 5.8, 6.5913756520086952},
        {"AME DRC, 19 mm 230 cm", u"AME", u"DRC", mm, cm, 19, 230, 0.21392497785882103},
        {"AME DRC, 2.7 cm 3.15 m", u"AME", u"DRC", cm, m, 2.7, 3.15, 0.59369117925738535},
        {"AME DBH, 19 mm 230 cm, no equation for this code", u"AME", u"DBH", mm, cm, 19, 230, 0},
        {"BOJ DBH small stem, 10 cm 8 m", u"BOJ", u"DBH", cm, m, 10, 8, 35.179846417665999},
        {"BOJ DBH small stem, 45 mm 520 cm", u"BOJ", u"DBH", mm, cm, 45, 520, 5.1943576697589897},
        {"BOJ DBH large stem, 13 cm 8 m", u"BOJ", u"DBH", cm, m, 13, 8, 33.095608000000006},
        {"BOJ DBH large stem, 345 mm 2210 cm", u"BOJ", u"DBH", mm, cm, 345, 2210, 643.90846747499995},
        {"BOJ DBH small stem, 10 cm 0 m, height 0 gives no result", u"BOJ", u"DBH", cm, m, 10, 0, 0},
        {"BOP DBH small stem, 42 mm 560 cm", u"BOP", u"DBH", mm, cm, 42, 560, 2.9105067594937015},
        {"BOP DBH small stem, 2.3 cm 3.4 m", u"BOP", u"DBH", cm, m, 2.3, 3.4, 0.91234351825202031},
        {"BOP DBH large stem, 180 mm 1520 cm", u"BOP", u"DBH", mm, cm, 180, 1520, 111.3448032},
        {"BOP DBH large stem, 27.1 cm 18.6 m", u"BOP", u"DBH", cm, m, 27.1, 18.6, 308.83952783400002},
        {"BOG DBH, 8.4 cm 6.3 m", u"BOG", u"DBH", cm, m, 8.4, 6.3, 15.302464692254247},
        {"BOG DBH, 17 mm 240 cm", u"BOG", u"DBH", mm, cm, 17, 240, 0.40489018043576563},
        {"CO DRC, 30 mm 280 cm", u"CO", u"DRC", mm, cm, 30, 280, 0.50905460999999985},
        {"CO DRC, 15 mm 30 cm, negative result kept", u"CO", u"DRC", mm, cm, 15, 30, -0.21199388999999999},
        {"COR DRC, 2.2 cm 1.9 m", u"COR", u"DRC", cm, m, 2.2, 1.9, 0.079175810000000069},
        {"COC DRC, 41 mm 350 cm", u"COC", u"DRC", mm, cm, 41, 350, 1.2977470100000001},
        {"SAC DRC, 12 mm 95 cm", u"SAC", u"DRC", mm, cm, 12, 95, -0.017826089999999909},
        {"SAC DBH, 12 mm 95 cm, no equation for this code", u"SAC", u"DBH", mm, cm, 12, 95, 0},
        {"HEG DBH, 35.5 cm 23.1 m", u"HEG", u"DBH", cm, m, 35.5, 23.1, 714.60674092500005},
        {"HEG DBH, 70 mm 710 cm", u"HEG", u"DBH", mm, cm, 70, 710, 8.5399012999999986},
        {"FRA DRC, 3 cm 2 m", u"FRA", u"DRC", cm, m, 3, 2, 0.3957372274969912},
        {"FRA DRC, 14 mm 165 cm", u"FRA", u"DRC", mm, cm, 14, 165, 0.072046853303543573},
        {"FRA DBH, 24.6 cm 16.4 m", u"FRA", u"DBH", cm, m, 24.6, 16.4, 231.65263370880001},
        {"FRA DBH, 410 mm 2350 cm", u"FRA", u"DBH", mm, cm, 410, 2350, 922.0590942},
        {"EPB DBH, 18.3 cm 12.2 m", u"EPB", u"DBH", cm, m, 18.3, 12.2, 67.666667796000013},
        {"EPB DBH, 95 mm 830 cm", u"EPB", u"DBH", mm, cm, 95, 830, 12.406180149999999},
        {"EPN DRC, 13 mm 145 cm", u"EPN", u"DRC", mm, cm, 13, 145, 0.059556532400792096},
        {"EPN DRC, 0.75 cm 0.9 m", u"EPN", u"DRC", cm, m, 0.75, 0.9, 0.019767856609940446},
        {"EPN DBH, 15.2 cm 11.4 m", u"EPN", u"DBH", cm, m, 15.2, 11.4, 58.91119376639999},
        {"EPN DBH, 60 mm 520 cm", u"EPN", u"DBH", mm, cm, 60, 520, 4.1870836799999998},
        {"PIG DRC, 27 mm 240 cm", u"PIG", u"DRC", mm, cm, 27, 240, 0.28320910441643871},
        {"PIG DRC, 1.1 cm 1.35 m", u"PIG", u"DRC", cm, m, 1.1, 1.35, 0.034394918466092113},
        {"PIG DBH, 20.3 cm 15.7 m", u"PIG", u"DBH", cm, m, 20.3, 15.7, 116.146082976},
        {"PIG DBH, 102 mm 960 cm", u"PIG", u"DBH", mm, cm, 102, 960, 17.930170367999999},
        {"PIR DRC, 9 mm 120 cm", u"PIR", u"DRC", mm, cm, 9, 120, 0.020658223476931668},
        {"PIR DRC, 1.85 cm 1.6 m", u"PIR", u"DRC", cm, m, 1.85, 1.6, 0.090902760055893275},
        {"PIR DBH, 42.8 cm 25.3 m", u"PIR", u"DBH", cm, m, 42.8, 25.3, 746.11704164799983},
        {"PIR DBH, 77 mm 640 cm", u"PIR", u"DBH", mm, cm, 77, 640, 6.1088621440000006},
        {"PEB DBH small stem, 48 mm 610 cm", u"PEB", u"DBH", mm, cm, 48, 610, 3.9865574081446074},
        {"PEB DBH small stem, 2.1 cm 3.3 m", u"PEB", u"DBH", cm, m, 2.1, 3.3, 0.2901364192598429},
        {"PEB DBH large stem, 230 mm 1870 cm", u"PEB", u"DBH", mm, cm, 230, 1870, 180.05964459999998},
        {"PEB DBH large stem, 41.5 cm 24.4 m", u"PEB", u"DBH", cm, m, 41.5, 24.4, 764.90082579999989},
        {"PEG DRC, 4.4 cm 3.7 m", u"PEG", u"DRC", cm, m, 4.4, 3.7, 0.97179097183122642},
        {"PEG DRC, 9.5 mm 125 cm", u"PEG", u"DRC", mm, cm, 9.5, 125, 0.020245492530802264},
        {"PEG DBH, 29.9 cm 20.8 m", u"PEG", u"DBH", cm, m, 29.9, 20.8, 338.39923478399999},
        {"PEG DBH, 64 mm 590 cm", u"PEG", u"DBH", mm, cm, 64, 590, 4.3978014720000012},
        {"PET DBH small stem, 33 mm 470 cm", u"PET", u"DBH", mm, cm, 33, 470, 49.416388845708596},
        {"PET DBH small stem, 5.5 cm 6.1 m", u"PET", u"DBH", cm, m, 5.5, 6.1, 182.9820522249957},
        {"PET DBH large stem, 310 mm 2260 cm", u"PET", u"DBH", mm, cm, 310, 2260, 440.34461500000009},
        {"PET DBH large stem, 8.3 cm 9.2 m", u"PET", u"DBH", cm, m, 8.3, 9.2, 12.850051700000003},
        {"PRP DBH small stem, 3 cm 4.2 m", u"PRP", u"DBH", cm, m, 3, 4.2, 1.9701199999999999},
        {"PRP DBH small stem, 21 mm 260 cm", u"PRP", u"DBH", mm, cm, 21, 260, 0.58454899999999999},
        {"PRP DBH large stem, 10 cm 7.5 m", u"PRP", u"DBH", cm, m, 10, 7.5, 4.6549479380785197},
        {"PRP DBH large stem, 62 mm 540 cm", u"PRP", u"DBH", mm, cm, 62, 540, 0.64945330185678907},
        {"PRP DBH small stem, 21 mm 0 cm, height 0 gives no result", u"PRP", u"DBH", mm, cm, 21, 0, 0},
        {"PRP DBH large stem, 62 mm 0 cm, height 0 gives no result", u"PRP", u"DBH", mm, cm, 62, 0, 0},
        {"CET DRC, 5.2 cm 4.1 m", u"CET", u"DRC", cm, m, 5.2, 4.1, 2.5795317437748362},
        {"CET DRC, 6 mm 85 cm", u"CET", u"DRC", mm, cm, 6, 85, 0.0045819821099517257},
        {"CET DBH, 38.6 cm 22.9 m", u"CET", u"DBH", cm, m, 38.6, 22.9, 745.489715316},
        {"CET DBH, 66 mm 610 cm", u"CET", u"DBH", mm, cm, 66, 610, 5.805628883999999},
        {"CER DBH, 36 mm 420 cm", u"CER", u"DBH", mm, cm, 36, 420, 2.1421760000000001},
        {"CER DBH, 1.7 cm 2.6 m", u"CER", u"DBH", cm, m, 1.7, 2.6, 0.34403700000000004},
        {"CER DBH, 15.5 mm 20 cm, negative result kept", u"CER", u"DBH", mm, cm, 15.5, 20, -0.64522125000000008},
        {"CER DBH, 36 mm 0 cm, height 0 gives no result", u"CER", u"DBH", mm, cm, 36, 0, 0},
        {"PRV DBH small stem, 40 mm 390 cm", u"PRV", u"DBH", mm, cm, 40, 390, 1.8745200000000004},
        {"PRV DBH small stem, 1.9 cm 2.4 m", u"PRV", u"DBH", cm, m, 1.9, 2.4, 0.38442899999999985},
        {"PRV DBH large stem, 6.1 cm 0 m, height not used", u"PRV", u"DBH", cm, m, 6.1, 0, 5.391476091274142},
        {"PRV DBH large stem, 52 mm 470 cm", u"PRV", u"DBH", mm, cm, 52, 470, 4.0165195439785046},
        {"PRV DBH small stem, 40 mm 0 cm, height 0 gives no result", u"PRV", u"DBH", mm, cm, 40, 0, 0},
        {"CHR DRC, 2.9 cm 0 m, height not used", u"CHR", u"DRC", cm, m, 2.9, 0, 0.62924908188327999},
        {"CHR DRC, 14 mm 130 cm", u"CHR", u"DRC", mm, cm, 14, 130, 0.08455768511495125},
        {"CHR DBH, 26.2 cm 15.8 m", u"CHR", u"DBH", cm, m, 26.2, 15.8, 314.97148383200005},
        {"CHR DBH, 480 mm 2450 cm", u"CHR", u"DBH", mm, cm, 480, 2450, 1639.306368},
        {"SAL DBH, 27 mm 350 cm", u"SAL", u"DBH", mm, cm, 27, 350, 0.92470495868139924},
        {"SAL DBH, 4.35 cm 4.9 m", u"SAL", u"DBH", cm, m, 4.35, 4.9, 2.6200414078933107},
        {"SOA DBH, 22 mm 310 cm", u"SOA", u"DBH", mm, cm, 22, 310, 0.73591021746071439},
        {"SOA DBH, 3.05 cm 3.7 m", u"SOA", u"DBH", cm, m, 3.05, 3.7, 1.3519042413112863},
        {"THO D15, 2.4 cm 0 m, height not used", u"THO", u"D15", cm, m, 2.4, 0, 0.21965684575809075},
        {"THO D15, 43 mm 210 cm", u"THO", u"D15", mm, cm, 43, 210, 0.81293145997264837},
        {"THO DBH, 21.7 cm 12.9 m", u"THO", u"DBH", cm, m, 21.7, 12.9, 75.785224955999993},
        {"THO DBH, 350 mm 1730 cm", u"THO", u"DBH", mm, cm, 350, 1730, 264.39762999999999},
        {"THO DRC, 2.4 cm 3 m, no equation for this code", u"THO", u"DRC", cm, m, 2.4, 3, 0},
        {"PRU DBH, 14.4 cm 10.6 m", u"PRU", u"DBH", cm, m, 14.4, 10.6, 40.946840064},
        {"PRU DBH, 505 mm 2780 cm", u"PRU", u"DBH", mm, cm, 505, 2780, 1320.7392815500002},
        {"TSH DRC, 17 mm 0 cm, height not used", u"TSH", u"DRC", mm, cm, 17, 0, 0.12751261972135813},
        {"TSH DRC, 2.35 cm 1.8 m", u"TSH", u"DRC", cm, m, 2.35, 1.8, 0.31459618833125369},
        // Inclusive bounds of the size classes and ranges.
        {"BOJ DBH small stem, 12 cm 9 m, small-class maximum inclusive", u"BOJ", u"DBH", cm, m, 12, 9,
         55.29742892722853},
        {"PET DBH small stem, 57 mm 520 cm, small-class maximum inclusive", u"PET", u"DBH", mm, cm, 57, 520,
         178.18850226891493},
        {"PRV DBH small stem, 44 mm 400 cm, small-class maximum inclusive", u"PRV", u"DBH", mm, cm, 44, 400,
         1.8867519999999995},
        {"PRV DBH large stem, 45 mm 400 cm, just above the small class", u"PRV", u"DBH", mm, cm, 45, 400,
         3.0834091513873196},
        {"CER DBH, 15 mm 300 cm, lower bound inclusive", u"CER", u"DBH", mm, cm, 15, 300, 0.33582500000000004},
        {"ERP DBH, 0.6 cm 1.2 m, lower bound inclusive", u"ERP", u"DBH", cm, m, 0.6, 1.2, 0.031952007628971706},
        {"TSH DRC, 29 mm 150 cm, upper bound inclusive", u"TSH", u"DRC", mm, cm, 29, 150, 0.56556475563963549},
        {"XYZ DBH, 10 cm 5 m, code without equation", u"XYZ", u"DBH", cm, m, 10, 5, 0},
    };
    // The PRV rows show why the class limit is tested on both sides: at 400 cm, 44 mm still counts
    // as a small stem and gives about 1.89 kg, while 45 mm uses the large-stem equation and gives
    // about 3.08 kg. The need for a height changes with the class as well: with height 0 the small
    // stem gives 0, but a large stem of 6.1 cm gives about 5.39 kg.
    for (const SpeciesReference& row : rows) {
        SCOPED_TRACE(row.name);
        // New data for each row, so neither units nor answers carry over from the row before.
        DataStrctUnCultived data;
        // Both units are set before the computation, since the diameter and height passed below
        // are bare numbers that have no meaning without them.
        data.setDiameterUnits(row.dataDiameter);
        data.setHeightUnits(row.dataHeight);
        const double biomass = data.CalculatingTreeBiomass(QString::fromUtf16(row.code), 1, 1,
                                                           QString::fromUtf16(row.typeDiam), row.diameter, row.height);
        // The absolute value is needed for the negative rows, where the product would otherwise be
        // a negative tolerance that no result can meet. For 15 kg the allowed difference is
        // 1.5e-11 kg.
        EXPECT_NEAR(biomass, row.expected, std::fabs(row.expected) * relativeTolerance);
    }
    // Every diameter lies inside its range: no question.
    EXPECT_TRUE(platform().messages.empty());
}

// Like the species rows, but the equation travels with the row: its form, its parameters and the
// three units it works in.
struct FormReference {
    const char* name;
    // Number of the form, from 1 to 19. It decides how many parameters are read and whether the
    // height counts.
    int form;
    // Given in the order of the form's own parameters. Their number has to fit the form: form 16
    // takes one and form 7 takes five.
    std::vector<double> parameters;
    // Units of the equation in the order diameter, height, biomass. The first two say what the
    // data is converted to before the formula, the third what the formula yields.
    BiomassUtilities::NouedUnits equation;
    Units dataDiameter, dataHeight;
    double diameter, height; // in the data's units
    // In kg even when the equation yields grams, so the conversion of the result is part of the
    // check.
    double expected;         // kg
};

// Defines each row's equation, computes one tree with it and compares. Since the data's units
// often differ from the equation's, an error in a conversion shows up as well as one in a formula.
TEST_F(BushlandTest, CustomFormsMatchReferenceValues)
{
    using enum Units;
    // Some rows can be followed by hand. Form 10 turns 146 mm into 14.6 cm: 0.8 - 0.35 x 14.6 +
    // 0.12 x 14.6^2 + 0.011 x 14.6^3 = 55.502696 kg. Form 18 takes 5.2 cm and 460 cm: -120 + 45 x
    // 5.2 + 0.9 x 460 + 0.052 x 5.2^2 x 460 = 1174.7968 g, or 1.1747968 kg. The two rows of form
    // 16 differ in the biomass unit: 0.03 x 10^2 x 5 = 15 is 15 kg in one and 15 g, that is 0.015
    // kg, in the other.
    const std::vector<FormReference> rows = {
        {"form 1 in mm/cm/gr, 4.2 cm 3.1 m", 1, {1.2, 2.1}, {mm, cm, gr}, cm, m, 4.2, 3.1, 40.62781908101546},
        {"form 2 in cm/m/kg, 83 mm 560 cm", 2, {-1.1, 0.8, 3}, {cm, m, kg}, mm, cm, 83, 560, 12.758141709160929},
        {"form 3 in cm/cm/gr, 7.5 cm 2 m", 3, {0.6, 1.15}, {cm, cm, gr}, cm, m, 7.5, 2, 1.6317022252210345},
        {"form 4 in mm/m/kg, 65 mm 4 m", 4, {-6.2, 2.45}, {mm, m, kg}, mm, m, 65, 4, 56.1063395861243},
        {"form 5 in mm/cm/kg, 5.8 cm 410 cm", 5, {0.00031, 2.3}, {mm, cm, kg}, cm, cm, 5.8, 410, 3.5257058726289596},
        {"form 6 in cm/m/gr, 100 mm 7 m", 6, {-2, 0.5, 1.2}, {cm, m, gr}, mm, m, 100, 7, 0.01178721041354832},
        {"form 7 in cm/m/kg, 12.3 cm 9 m",
         7,
         {-2.4, 1.7, 0.3, 0.5, 0.4},
         {cm, m, kg},
         cm,
         m,
         12.3,
         9,
         10.149969063261684},
        {"form 8 in cm/m/kg, 100 mm 0 cm, height not used",
         8,
         {0.1, 2.4},
         {cm, m, kg},
         mm,
         cm,
         100,
         0,
         25.118864315095799},
        {"form 9 in mm/cm/gr, 38 mm 300 cm",
         9,
         {15, -2.5, 0.42, 2.2},
         {mm, cm, gr},
         mm,
         cm,
         38,
         300,
         1.1753742115994179},
        {"form 10 in cm/m/kg, 146 mm 0 cm, height not used",
         10,
         {0.8, -0.35, 0.12, 0.011},
         {cm, m, kg},
         mm,
         cm,
         146,
         0,
         55.502696},
        {"form 11 in cm/m/kg, 10 cm 4 m", 11, {2, -1, 2, 0.01}, {cm, m, kg}, cm, m, 10, 4, 42.656965974059929},
        {"form 12 in mm/cm/gr, 3.6 cm 250 cm",
         12,
         {3, 950, 1.8, 240},
         {mm, cm, gr},
         cm,
         cm,
         3.6,
         250,
         0.69180579702834266},
        {"form 13 in mm/cm/gr, 2.7 cm 3.4 m", 13, {-0.9, 0.97}, {mm, cm, gr}, cm, m, 2.7, 3.4, 8.6819712055053682},
        {"form 14 in cm/m/kg, 31 mm 265 cm", 14, {1.3, 0.95}, {cm, m, kg}, mm, cm, 31, 265, 432.18610354588083},
        {"form 15 in cm/m/gr, 74 mm 715 cm", 15, {3.1, 2.05, 0.62}, {cm, m, gr}, mm, cm, 74, 715, 4.5489133606548524},
        {"form 16 in cm/m/kg, 10 cm 500 cm", 16, {0.03}, {cm, m, kg}, cm, cm, 10, 500, 15},
        {"form 16 in cm/m/gr, 10 cm 5 m", 16, {0.03}, {cm, m, gr}, cm, m, 10, 5, 0.014999999999999999},
        {"form 17 in mm/cm/kg, 4.4 cm 5.3 m",
         17,
         {0.0021, 1.9, 0.85},
         {mm, cm, kg},
         cm,
         m,
         4.4,
         5.3,
         575.98857518803095},
        {"form 18 in cm/cm/gr, 52 mm 4.6 m", 18, {-120, 45, 0.9, 0.052}, {cm, cm, gr}, mm, m, 52, 4.6, 1.1747968},
        {"form 19 in mm/m/kg, 3.9 cm 420 cm",
         19,
         {0.05, -0.012, 0.0009, 0.0031},
         {mm, m, kg},
         cm,
         cm,
         3.9,
         420,
         1.45868},
        {"form 15 in cm/m/gr, 74 mm 0 cm, height 0 gives no result",
         15,
         {3.1, 2.05, 0.62},
         {cm, m, gr},
         mm,
         cm,
         74,
         0,
         0},
    };
    // The last row repeats form 15 with height 0 and expects exactly 0, whereas forms 8 and 10 are
    // given height 0 and still compute because they use the diameter alone.
    for (const FormReference& row : rows) {
        SCOPED_TRACE(row.name);
        // The same code is defined again for each row, so the computation must use the latest
        // definition. The three units are passed one by one, in the same order as in the row.
        definingEquation("CUS", row.form, row.parameters, row.equation.UnitsDiam, row.equation.UnitsHeigth,
                         row.equation.UnitsBiomas);
        DataStrctUnCultived data;
        // These are the units of the tree, set apart from those of the equation just defined. In
        // the first row 4.2 cm and 3.1 m must reach the formula as 42 mm and 310 cm.
        data.setDiameterUnits(row.dataDiameter);
        data.setHeightUnits(row.dataHeight);
        // Calls the computation for custom equations directly, without going through the built-in
        // species. The expected value and the result are both in kg, whatever unit the equation
        // yields.
        EXPECT_NEAR(data.CalculatingTreeBiomCustomized("CUS", "DBH", row.diameter, row.height), row.expected,
                    std::fabs(row.expected) * relativeTolerance);
    }
    // Checked once after the loop: no row may have asked anything, including the one that gives no
    // result for want of a height.
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
