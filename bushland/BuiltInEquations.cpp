// The built-in allometric equations of the 33 species codes of the species
// table: dry above-ground biomass of one stem without foliage, in kg. Each
// formula keeps the operation order of its published form; reordering would
// change the last bits of the results.

#include "bushland/DataStrctUnCultived.h"
#include "bushland/EquationCatalogue.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <cmath>

namespace lignovar {
namespace {

// Half of pi turns the squared radius times the height into half the volume of a cylinder. With D
// and H both in cm, as BOJsmall and PRPlarge have them, V comes out in cubic centimetres.
constexpr double halfPi = 1.5707963267948966;

// One equation of a species for one diameter code (or one size class).
struct EquationRow {
    // The diameter is converted to this unit before it meets minimum, maximum or biomass, so the
    // three must agree on it.
    Units diameterUnit;
    std::optional<Units> heightUnit; // none: the height is neither tested nor used
    // Both bounds belong to the range: outsideRange accepts a diameter equal to either one.
    double minimum;                  // valid diameter range, in diameterUnit
    double maximum;
    // D in diameterUnit, H in heightUnit; gives kg.
    double (*biomass)(const EquationRow& row, double D, double H);
    // What biomass computes, as the user guide prints it (EquationCatalogue.h);
    // null for form P, whose text is drawn from a and b.
    const char* formula = nullptr;
    // Rows with their own formula leave a and b at 0 and do not read them. The row itself is
    // passed to biomass so that one function, formP, can serve many species.
    double a = 0; // constants of form P
    double b = 0;
    // The height test comes after the range question (CER, PRV small stems).
    bool heightTestedAfterRange = false;
};

// Form P: D in cm, H in m; the two products are formed separately.
double formP(const EquationRow& row, double D, double H) { return D * D * H * row.a - D * D * H * row.b; }

double cherry(const EquationRow&, double D, double H)
{
    return (92.69 * D - 1561 - 2.473 * (D * D) + 0.2362 * H * D) / 1000;
}

// Builds a row for form P from its range and two constants. The formula stays null, which tells
// formulaOf to write the text from a and b. With the constants of SAB, D = 20 cm and H = 15 m:
// D*D*H = 6000, so 109.848 - 13.548 = 96.3 kg.
constexpr EquationRow formPRow(double minimum, double maximum, double a, double b)
{
    // Designated initializers have to follow the order in which the fields are declared, so moving
    // a field of EquationRow means moving it here too.
    return EquationRow{.diameterUnit = Units::cm,
                       .heightUnit = Units::m,
                       .minimum = minimum,
                       .maximum = maximum,
                       .biomass = formP,
                       .a = a,
                       .b = b};
}

// PRPsmall, CER and PRVsmall share this equation and range. They differ in one thing: whether a
// missing height ends the calculation before or after the user is asked about an out-of-range
// diameter.
constexpr EquationRow cherryRow(bool heightTestedAfterRange)
{
    return EquationRow{.diameterUnit = Units::mm,
                       .heightUnit = Units::cm,
                       .minimum = 15,
                       .maximum = 44,
                       .biomass = cherry,
                       .formula = "(92.69*D - 1561 - 2.473*D^2 + 0.2362*H*D) / 1000",
                       .heightTestedAfterRange = heightTestedAfterRange};
}

// The rows, D and H in the units each row names.
const EquationRow SAB = formPRow(5.7, 27.4, 0.018308, 0.002258);
// Equivalent to a power law, e^4.68 * D^2.38 in grams. At D = 1 cm the logarithm is 0, which
// leaves e^4.68, about 107.8 g or 0.108 kg. Without a height unit, a tree with no height still
// gets a biomass.
const EquationRow ERP{Units::cm,
                      std::nullopt,
                      0.6,
                      7.5,
                      [](const EquationRow&, double D, double) { return std::exp(4.68 + 2.38 * std::log(D)) / 1000; },
                      "exp(4.68 + 2.38*ln(D)) / 1000"};
const EquationRow ERR = formPRow(5.7, 45.2, 0.02172, 0.000499);
const EquationRow ERA = formPRow(5.3, 45.3, 0.022011, 0.000394);
const EquationRow ERS = formPRow(5.1, 57.8, 0.026724, 0.000526);
const EquationRow AUL{
    Units::mm,
    Units::cm,
    11,
    68,
    [](const EquationRow&, double D, double H) { return 0.11644 * std::pow(D, 2.17022) * std::pow(H, 0.30955) / 1000; },
    "0.11644 * D^2.17022 * H^0.30955 / 1000"};
const EquationRow AME{Units::mm,
                      Units::cm,
                      8,
                      30,
                      [](const EquationRow&, double D, double H) {
                          return 0.0005904 * std::pow(H, 1.5153692) * std::pow(D, 1.5485591) / 1000;
                      },
                      "0.0005904 * H^1.5153692 * D^1.5485591 / 1000"};
// Used for DBH up to 12 cm; above that choosingRow moves to BOJlarge. Unlike the form P rows this
// one takes H in cm, because V mixes D and H and must be in a single length unit.
const EquationRow BOJsmall{
    Units::cm,
    Units::cm,
    2,
    12,
    [](const EquationRow&, double D, double H) {
        // For D = 10 cm and H = 1000 cm, V = 25 * 1000 * 1.5708, about 39270. The next line then
        // gives about 43961 g - 592 g, or 43.4 kg.
        const double V = (0.5 * D) * (0.5 * D) * H * halfPi;
        return (std::pow(10.0, 0.366 + 0.931 * std::log10(V)) - std::pow(10.0, 0.682 + 0.455 * std::log10(V))) / 1000;
    },
    "V = (0.5*D)^2 * H * 1.5707963267948966; B = (10^(0.366 + 0.931*log10(V)) - 10^(0.682 + 0.455*log10(V))) / 1000"};
// The range starts at 6.2 cm, below the 12 cm where BOJsmall ends, so the two overlap. In the
// overlap the small-stem row wins, and a stem sent here can fail the upper bound but not the lower
// one.
const EquationRow BOJlarge = formPRow(6.2, 70.3, 0.024822, 0.000343);
// The height has a negative exponent, so a height of 0 would give an infinite biomass. The height
// test in CalculatingTreeBiomass runs before this row is evaluated and returns 0 instead.
const EquationRow BOPsmall{
    Units::mm,
    Units::cm,
    15,
    63,
    [](const EquationRow&, double D, double H) { return 16.134 * std::pow(H, -0.6207) * std::pow(D, 2.4408) / 1000; },
    "16.134 * H^(-0.6207) * D^2.4408 / 1000"};
const EquationRow BOPlarge = formPRow(5.4, 32.7, 0.023468, 0.000859);
// No division by 1000 here: the exponential gives kg directly. At D = 1 cm and H = 1 m both
// logarithms are 0 and the result is e^-2.3174, about 0.099 kg.
const EquationRow BOG{Units::cm,
                      Units::m,
                      1,
                      23,
                      [](const EquationRow&, double D, double H) {
                          return std::exp(-2.3174 + 2.0483 * std::log(D) + 0.3728 * std::log(H));
                      },
                      "exp(-2.3174 + 2.0483*ln(D) + 0.3728*ln(H))"};
// One row serves the four codes CO, COR, COC and SAC. For D = 30 mm and H = 200 cm: 412.93 -
// 1749.96 + 769.55 + 768.96 = 201.5 g, about 0.20 kg.
const EquationRow CO{Units::mm,
                     Units::cm,
                     11,
                     45,
                     [](const EquationRow&, double D, double H) {
                         return (412.93011 - 58.33215 * D + 0.85505 * (D * D) + 0.12816 * H * D) / 1000;
                     },
                     "(412.93011 - 58.33215*D + 0.85505*D^2 + 0.12816*H*D) / 1000"};
const EquationRow HEG = formPRow(6.1, 46.3, 0.024903, 0.000356);
// The logarithm is taken of D squared times H, with D in cm and H in m. D = 2 and H = 2.5 give 10,
// whose logarithm is 1, so the result is 10^2.3441, about 221 g or 0.22 kg.
const EquationRow FRAdrc{Units::cm,
                         Units::m,
                         0.5,
                         6.14,
                         [](const EquationRow&, double D, double H) {
                             return std::pow(10.0, 1.3518 + 0.9923 * std::log10(D * D * H)) / 1000;
                         },
                         "10^(1.3518 + 0.9923*log10(D^2*H)) / 1000"};
// FRAdrc and FRAdbh are told apart by the diameter code entered with the tree, not by its size. A
// DBH below 5.9 cm stays on this row and raises the range question.
const EquationRow FRAdbh = formPRow(5.9, 53.7, 0.023684, 0.0003428);
const EquationRow EPB = formPRow(6.3, 35.8, 0.018219, 0.001657);
// The sum of a term in D alone and a term in H and D, both in grams. PIGdrc and PIRdrc have the
// same shape with other constants.
const EquationRow EPNdrc{Units::mm,
                         Units::cm,
                         5,
                         21,
                         [](const EquationRow&, double D, double H) {
                             return (0.1533 * std::pow(D, 1.9379) + 0.0194 * std::pow(H, 0.8422) * std::pow(D, 1.3156))
                                    / 1000;
                         },
                         "(0.1533*D^1.9379 + 0.0194*H^0.8422*D^1.3156) / 1000"};
const EquationRow EPNdbh = formPRow(5.2, 22.2, 0.02267, 0.0003031);
const EquationRow PIGdrc{Units::mm,
                         Units::cm,
                         8,
                         39,
                         [](const EquationRow&, double D, double H) {
                             return (0.0072 * std::pow(D, 2.8497) + 0.0098 * std::pow(H, 0.8049) * std::pow(D, 1.6677))
                                    / 1000;
                         },
                         "(0.0072*D^2.8497 + 0.0098*H^0.8049*D^1.6677) / 1000"};
const EquationRow PIGdbh = formPRow(8.8, 26.8, 0.018994, 0.001042);
const EquationRow PIRdrc{Units::mm,
                         Units::cm,
                         5,
                         21,
                         [](const EquationRow&, double D, double H) {
                             return (0.0037 * std::pow(D, 2.9005) + 0.0215 * std::pow(H, 0.6531) * std::pow(D, 1.6522))
                                    / 1000;
                         },
                         "(0.0037*D^2.9005 + 0.0215*H^0.6531*D^1.6522) / 1000"};
const EquationRow PIRdbh = formPRow(5.4, 55.1, 0.017147, 0.001048);
// Height weighs far more than diameter here: doubling H multiplies the result by about 8.6,
// doubling D by about 1.8. A height in the wrong unit would therefore be off by a huge factor, so
// H must arrive in cm.
const EquationRow PEBsmall{Units::mm,
                           Units::cm,
                           12,
                           76,
                           [](const EquationRow&, double D, double H) {
                               return 0.0000003273 * std::pow(D, 0.8681) * std::pow(H, 3.097) / 1000;
                           },
                           "0.0000003273 * D^0.8681 * H^3.097 / 1000"};
const EquationRow PEBlarge = formPRow(6.6, 53.2, 0.018505, 0.000303);
// Same shape as FRAdrc with other constants: a D squared times H of 10 gives 10^2.1901, about 155
// g.
const EquationRow PEGdrc{Units::cm,
                         Units::m,
                         0.68,
                         7.49,
                         [](const EquationRow&, double D, double H) {
                             return std::pow(10.0, 1.2575 + 0.9326 * std::log10(D * D * H)) / 1000;
                         },
                         "10^(1.2575 + 0.9326*log10(D^2*H)) / 1000"};
const EquationRow PEGdbh = formPRow(5.4, 39.2, 0.018577, 0.000379);
// Takes DBH up to 57 mm. The row above it, PETlarge, is in cm and m, so the same tree is converted
// differently depending on which row is chosen.
const EquationRow PETsmall{
    Units::mm,
    Units::cm,
    13,
    57,
    [](const EquationRow&, double D, double H) { return 0.34905 * std::pow(H, 0.6639) * std::pow(D, 2.22387) / 1000; },
    "0.34905 * H^0.6639 * D^2.22387 / 1000"};
const EquationRow PETlarge = formPRow(5.2, 43.5, 0.020785, 0.00051);
// The height is tested first, so a stem without a height gives 0 and no range question is asked.
const EquationRow PRPsmall = cherryRow(false);
// The limit between the two PRP rows is the 44 mm maximum of PRPsmall. This row then covers stems
// above 4.4 cm and up to 12 cm; larger ones raise the range question.
const EquationRow PRPlarge{
    Units::cm,
    Units::cm,
    2,
    12,
    [](const EquationRow&, double D, double H) {
        // The same volume as in BOJsmall, with the factors multiplied in another order. The two
        // are not merged, since the last bits could then differ.
        const double V = (0.5 * D) * (0.5 * D) * halfPi * H;
        return (std::pow(10.0, 0.187 + 0.899 * std::log10(V)) - std::pow(10.0, 0.753 + 0.739 * std::log10(V))) / 1000;
    },
    "V = (0.5*D)^2 * 1.5707963267948966 * H; B = (10^(0.187 + 0.899*log10(V)) - 10^(0.753 + 0.739*log10(V))) / 1000"};
const EquationRow CETdrc{Units::cm,
                         Units::m,
                         0.37,
                         6.83,
                         [](const EquationRow&, double D, double H) {
                             return std::pow(10.0, 1.2138 + 1.0748 * std::log10(D * D * H)) / 1000;
                         },
                         "10^(1.2138 + 1.0748*log10(D^2*H)) / 1000"};
const EquationRow CETdbh = formPRow(6.4, 49.6, 0.022124, 0.000275);
const EquationRow CER = cherryRow(true);
const EquationRow PRVsmall = cherryRow(true);
// Stems above 44 mm use the diameter alone, while PRVsmall needs a height. Whether a PRV tree
// needs its height thus depends on its diameter, which is why EquationUsesHeight takes one.
const EquationRow PRVlarge{
    Units::cm,
    std::nullopt,
    2.5,
    7.62,
    [](const EquationRow&, double D, double) {
        // Converts cm to inches, the unit of the constants on the next line. D = 5.08 cm gives x =
        // 2, then about 3014 g + 834 g, or 3.85 kg.
        const double x = D / 2.54;
        return (std::pow(10.0, 2.876 + 2.0038 * std::log10(x)) + std::pow(10.0, 2.554 + 1.2191 * std::log10(x))) / 1000;
    },
    "x = D / 2.54; B = (10^(2.876 + 2.0038*log10(x)) + 10^(2.554 + 1.2191*log10(x))) / 1000"};
// Diameter alone, as a difference of two power terms. At D = 1 cm both powers are 1, which gives
// 44.726 - 11.694 = 33.03 g.
const EquationRow CHRdrc{Units::cm,
                         std::nullopt,
                         0.22,
                         3.99,
                         [](const EquationRow&, double D, double) {
                             return (44.726 * std::pow(D, 2.649) - 11.694 * std::pow(D, 2.198)) / 1000;
                         },
                         "(44.726*D^2.649 - 11.694*D^2.198) / 1000"};
const EquationRow CHRdbh = formPRow(5.5, 55.3, 0.02971, 0.000669);
const EquationRow SAL{Units::mm,
                      Units::cm,
                      8,
                      46,
                      [](const EquationRow&, double D, double H) {
                          return 0.005941 * std::pow(H, 1.346887) * std::pow(D, 1.233489) / 1000;
                      },
                      "0.005941 * H^1.346887 * D^1.233489 / 1000"};
// The negative exponent makes a taller stem lighter at equal diameter: doubling H divides the
// result by about 1.35. As in BOPsmall, a height of 0 has to be stopped beforehand.
const EquationRow SOA{
    Units::mm,
    Units::cm,
    8,
    35,
    [](const EquationRow&, double D, double H) { return 13.4382 * std::pow(D, 2.0951) * std::pow(H, -0.4311) / 1000; },
    "13.4382 * D^2.0951 * H^(-0.4311) / 1000"};
// The one row reached through the D15 code. It needs no height: 30.8 g at D = 1 cm, growing with
// D^2.244.
const EquationRow THOd15{Units::cm,
                         std::nullopt,
                         0.3,
                         5.1,
                         [](const EquationRow&, double D, double) { return 30.8 * std::pow(D, 2.244) / 1000; },
                         "30.8 * D^2.244 / 1000"};
const EquationRow THOdbh = formPRow(5.1, 38.8, 0.014242, 0.001766);
const EquationRow PRU = formPRow(5.3, 51.4, 0.019949, 0.00132);
// D is in mm here although no height is used. At D = 1 mm the logarithm is 0 and the result is
// e^-3.0539 g, about 0.047 g.
const EquationRow TSH{
    Units::mm,
    std::nullopt,
    1,
    29,
    [](const EquationRow&, double D, double) { return std::exp(-3.0539 + 2.7891 * std::log(D)) / 1000; },
    "exp(-3.0539 + 2.7891*ln(D)) / 1000"};

} // namespace

// The equations of one species by diameter code. With two size classes (all
// DBH) `dbh` is the small-stem row, used up to its maximum, and `dbhLarge`
// the row above it.
struct DataStrctUnCultived::BuiltInSpecies {
    // A null pointer means that the species has no equation for that diameter code, and the
    // biomass is then 0. A species with dbhLarge must have dbh too, since choosingRow reads the
    // small-stem row to decide between them.
    const EquationRow* dbh = nullptr;
    const EquationRow* dbhLarge = nullptr;
    const EquationRow* drc = nullptr;
    const EquationRow* d15 = nullptr;
};

namespace {

using SpeciesEquations = DataStrctUnCultived::BuiltInSpecies;

// Gives the equations of a species code, or null when the code is not in the table. The pointer
// leads into a table that is not modified once built, so callers may keep it for the rest of the
// run.
const SpeciesEquations* findingSpecies(const QString& code)
{
    // Built on the first call, once, even when several threads arrive together. It is const
    // afterwards, so threads can read it without a lock.
    static const OrderedMap<QString, SpeciesEquations> table = [] {
        OrderedMap<QString, SpeciesEquations> t;
        // Pointers left out of the braces stay null, so an entry names just the diameter codes the
        // species has.
        const auto add = [&t](const char16_t* name, SpeciesEquations equations) {
            t.emplace(QString::fromUtf16(name), equations);
        };
        add(u"SAB", {.dbh = &SAB});
        add(u"ERP", {.dbh = &ERP});
        add(u"ERR", {.dbh = &ERR});
        add(u"ERA", {.dbh = &ERA});
        add(u"ERS", {.dbh = &ERS});
        add(u"AUL", {.dbh = &AUL});
        // Registered under DRC alone: an AME tree entered with a DBH finds no row and gets a
        // biomass of 0. The CO group and TSH behave the same way.
        add(u"AME", {.drc = &AME});
        add(u"BOJ", {.dbh = &BOJsmall, .dbhLarge = &BOJlarge});
        add(u"BOP", {.dbh = &BOPsmall, .dbhLarge = &BOPlarge});
        add(u"BOG", {.dbh = &BOG});
        for (const char16_t* name : {u"CO", u"COR", u"COC", u"SAC"})
            add(name, {.drc = &CO});
        add(u"HEG", {.dbh = &HEG});
        // Two rows under two diameter codes, not two size classes. With dbhLarge left null, the
        // diameter plays no part in the choice.
        add(u"FRA", {.dbh = &FRAdbh, .drc = &FRAdrc});
        add(u"EPB", {.dbh = &EPB});
        add(u"EPN", {.dbh = &EPNdbh, .drc = &EPNdrc});
        add(u"PIG", {.dbh = &PIGdbh, .drc = &PIGdrc});
        add(u"PIR", {.dbh = &PIRdbh, .drc = &PIRdrc});
        add(u"PEB", {.dbh = &PEBsmall, .dbhLarge = &PEBlarge});
        add(u"PEG", {.dbh = &PEGdbh, .drc = &PEGdrc});
        add(u"PET", {.dbh = &PETsmall, .dbhLarge = &PETlarge});
        add(u"PRP", {.dbh = &PRPsmall, .dbhLarge = &PRPlarge});
        add(u"CET", {.dbh = &CETdbh, .drc = &CETdrc});
        add(u"CER", {.dbh = &CER});
        add(u"PRV", {.dbh = &PRVsmall, .dbhLarge = &PRVlarge});
        add(u"CHR", {.dbh = &CHRdbh, .drc = &CHRdrc});
        add(u"SAL", {.dbh = &SAL});
        add(u"SOA", {.dbh = &SOA});
        add(u"THO", {.dbh = &THOdbh, .d15 = &THOd15});
        add(u"PRU", {.dbh = &PRU});
        add(u"TSH", {.drc = &TSH});
        return t;
    }();
    // Trees are computed species by species: the code asked last is mostly
    // asked again, and comparing it costs less than looking it up.
    thread_local QString lastCode;
    // One pair per thread, so no locking is needed. Misses are kept as well: a null here with a
    // non-null lastCode means that the code was looked up and is not a built-in species.
    thread_local const SpeciesEquations* lastFound = nullptr;
    if (lastCode.isNull() || code != lastCode) {
        const auto found = table.find(code);
        lastFound = found == table.end() ? nullptr : &found->second;
        lastCode = QString(code.constData(), code.size()); // its own copy, whatever code's storage
    }
    return lastFound;
}

// The row of a species for one diameter code and diameter (in the data's
// unit); no row when the species has none for that code or the code is not
// a built-in species.
struct RowChoice {
    const EquationRow* row = nullptr;
    bool twoClasses = false; // the species has small- and large-stem DBH rows
    bool large = false;      // the large-stem row was chosen
};

// Expects the diameter as entered, in the unit held by data. Because the calculation, the height
// question and the description all choose through here, they agree on the row used for a tree.
RowChoice choosingRow(const DataStrctUnCultived& data, const SpeciesEquations* species, NoeudTreeData::Code typeDiam,
                      double diameter)
{
    RowChoice choice;
    if (!species)
        return choice;
    switch (typeDiam) {
    case NoeudTreeData::Code::DBH:
        choice.row = species->dbh;
        // Set before the comparison that follows, which reads choice.row: a species without DBH
        // rows has a null row and a null dbhLarge, and the test stops there. For BOP in cm, 7.0
        // becomes 70 mm, above 63, so the large row is taken; exactly 6.3 keeps the small one.
        choice.twoClasses = species->dbhLarge != nullptr;
        // Above the small-stem maximum the large-stem equation applies;
        // its minimum is always met there.
        if (choice.twoClasses
            && data.ConvertingDiamterUnits(choice.row->diameterUnit, diameter) > choice.row->maximum) {
            choice.row = species->dbhLarge;
            choice.large = true;
        }
        break;
    case NoeudTreeData::Code::DRC: choice.row = species->drc; break;
    case NoeudTreeData::Code::D15: choice.row = species->d15; break;
    }
    return choice;
}

// The diameter code typeDiam is (exactly as written), if any.
std::optional<NoeudTreeData::Code> diameterCodeOf(const QString& typeDiam)
{
    using Code = NoeudTreeData::Code;
    // Compares the text with the written form of the three codes. Anything else gives no code,
    // which later means no row and a biomass of 0, without a message.
    for (const Code code : {Code::DBH, Code::DRC, Code::D15})
        if (DiameterCodes::isCode(typeDiam, NoeudTreeData::text(code)))
            return code;
    return std::nullopt;
}

// Text form of the choice above. An unknown diameter code and an unknown species end alike, with a
// null row and both flags false.
RowChoice choosingRow(const DataStrctUnCultived& data, const QString& code, const QString& typeDiam, double diameter)
{
    const std::optional<NoeudTreeData::Code> diameterCode = diameterCodeOf(typeDiam);
    return diameterCode ? choosingRow(data, findingSpecies(code), *diameterCode, diameter) : RowChoice();
}

// Written as the negation of "inside" so that a diameter that is not a number counts as outside;
// testing D < minimum || D > maximum would let it through.
bool outsideRange(const EquationRow& row, double D) { return !(row.minimum <= D && D <= row.maximum); }

} // namespace

// Entry for a code given as text. It turns typeDiam into a diameter code, looks up the species and
// hands over to the overload that does the work, with 0.0 as the fallback value of guarded.
double DataStrctUnCultived::CalculatingTreeBiomass(const QString& code, int plot, int tree, const QString& typeDiam,
                                                   double diameter, double height)
{
    const QString prefix = BiomassUtilities::Choose(
        QStringLiteral("Error on method  DataStrctUnCultived::CalculatingTreeBiomass(). Erreur:"),
        QStringLiteral("Erreur sur la méthode DataStrctUnCultived::CalculatingTreeBiomass().  "
                       "Erreur:"));
    return guarded(prefix, 0.0, [&] {
        const std::optional<NoeudTreeData::Code> diameterCode = diameterCodeOf(typeDiam);
        return diameterCode ? CalculatingTreeBiomass(FindingBuiltInSpecies(code), code, plot, tree, *diameterCode,
                                                     diameter, height)
                            : 0.0;
    });
}

// Lets a caller look a species up once and reuse the result for many trees. Null is a valid
// answer: the overload below takes it as a species without equations.
const DataStrctUnCultived::BuiltInSpecies* DataStrctUnCultived::FindingBuiltInSpecies(const QString& code)
{
    return findingSpecies(code);
}

// Chooses the row, tests the height, converts, checks the range and evaluates. A result of 0 can
// mean no equation, no height or a refusal by the user. In cm and m, BOP with DBH 7.0 and height 8
// takes the large row: D*D*H = 392, and 9.199 - 0.337 = 8.86 kg.
double DataStrctUnCultived::CalculatingTreeBiomass(const BuiltInSpecies* species, const QString& code, int plot,
                                                   int tree, NoeudTreeData::Code typeDiam, double diameter,
                                                   double height)
{
    const EquationRow* row = choosingRow(*this, species, typeDiam, diameter).row;
    if (!row)
        return 0.0;
    // Has to follow the choice of the row, since the two rows of one species can differ on this.
    // The tests written as !(height > 0) reject zero, negative heights and values that are not
    // numbers.
    const bool usesHeight = row->heightUnit.has_value();
    // The height is tested on the value as entered.
    if (usesHeight && !row->heightTestedAfterRange && !(height > 0))
        return 0.0;
    const double D = ConvertingDiamterUnits(row->diameterUnit, diameter);
    const double H = usesHeight ? ConvertingHeightUnits(*row->heightUnit, height) : 0.0;
    // A diameter outside the range is not refused outright: the user decides, and a yes lets the
    // calculation go on with the same D.
    if (outsideRange(*row, D)) {
        // The bounds are shown in the equation's unit, which may differ from the unit of the data;
        // the question names that unit beside them.
        const QString range = Numbers::general(row->minimum) + QStringLiteral(" - ") + Numbers::general(row->maximum);
        if (!_Asking_ToAcceptDataDim(code, plot, tree, diameter, D, row->diameterUnit, range))
            return 0.0;
    }
    // For CER and small PRV stems the range question has been asked by now, so the user may answer
    // yes and still get 0 because the height is missing.
    if (usesHeight && row->heightTestedAfterRange && !(height > 0))
        return 0.0;
    return row->biomass(*row, D, H);
}

// Tells whether a tree needs its height before its biomass can be computed. The diameter matters
// for PRV: at 40 mm the small row needs a height, at 50 mm the large row does not.
bool DataStrctUnCultived::EquationUsesHeight(const QString& code, NoeudTreeData::Code typeDiam, double diameter) const
{
    // Custom equations take precedence over the built-in ones. The form of the first custom
    // equation decides, and an empty set answers no.
    if (BiomassUtilities::IsInCustomStore(code)) {
        const auto& equations = BiomassUtilities::CustomParamsDic->at(code);
        return !equations.empty() && FormUsesHeight(equations.begin()->first);
    }
    const EquationRow* row = choosingRow(*this, findingSpecies(code), typeDiam, diameter).row;
    return row && row->heightUnit.has_value();
}

// The built-in rows give diameters in cm or mm, so a target that differs from the data's unit must
// be the other one. 12.5 cm becomes 125 mm, and 125 mm becomes 12.5 cm.
double DataStrctUnCultived::ConvertingDiamterUnits(Units target, double diameter) const
{
    if (_DiameterUnits == target)
        return diameter;
    return _DiameterUnits == Units::cm ? diameter * 10 : diameter / 10;
}

// Heights are in m or cm, hence a factor of 100 where diameters take 10: 250 cm becomes 2.5 m.
double DataStrctUnCultived::ConvertingHeightUnits(Units target, double height) const
{
    if (_HeightUnits == target)
        return height;
    return _HeightUnits == Units::cm ? height / 100 : height * 100;
}

// Asks whether to go on with an out-of-range diameter. The fallback given to guarded is false, the
// same as a no, and that leaves the tree at 0.
bool DataStrctUnCultived::_Asking_ToAcceptDataDim(const QString& code, int plot, int tree, double rawDiameter,
                                                  double convertedDiameter, Units equationUnit,
                                                  const QString& rangeText)
{
    return guarded(QStringLiteral("Error on Error on method  _Asking_ToAcceptDataDim():  "), false, [&] {
        const QString unit = unitName(equationUnit);
        const QString raw = Numbers::general(rawDiameter);
        // When the units differ, the question shows the value as entered and as converted. A SAL
        // diameter of 5 cm is out of range as 50 mm, and the range 8 to 46 would make no sense
        // beside the 5 alone.
        const bool unitsDiffer = _DiameterUnits != equationUnit;
        const QString converted = Numbers::general(convertedDiameter) + unit;
        const QString english =
            QStringLiteral("Species code: ") + code + QStringLiteral(" of tree: ") + QString::number(tree)
            + QStringLiteral(" in plot:  ") + QString::number(plot) + QLatin1Char('\n')
            + (unitsDiffer
                   ? QStringLiteral("The diameter value: ") + raw + unitName(_DiameterUnits)
                         + QStringLiteral(" after the convertion to ") + unit + QStringLiteral(" : ") + converted
                   : QStringLiteral("The diameter value: ") + raw + unit)
            + QLatin1Char('\n') + QStringLiteral(" is not in the range of:  ") + rangeText + QLatin1Char(' ') + unit
            + QStringLiteral("\n Do you want to continue the biomass calculation?\n\n"
                             "Refer to user guide for more information on range\n");
        const QString french =
            QStringLiteral("Code espèce: ") + code + QStringLiteral(" de l'arbre: ") + QString::number(tree)
            + QStringLiteral(" dans la parcelle:  ") + QString::number(plot) + QLatin1Char('\n')
            + (unitsDiffer ? QStringLiteral("La valeur du diamètre: ") + raw + unitName(_DiameterUnits)
                                 + QStringLiteral(" après la convertion en ") + unit + QStringLiteral(" : ") + converted
                           : QStringLiteral("La valuer du diamètre: ") + raw + unit)
            + QLatin1Char('\n') + QStringLiteral(" n'est pas dans l'intervalle:  ") + rangeText + QLatin1Char(' ')
            + unit
            + QStringLiteral("\n Voulez-vous poursuivre le calcul de la biomasse? \n\n"
                             "Référez vous au guide de l'utilisateur pour plus information sur cet intervalle.\n");
        return askYesNo(BiomassUtilities::Choose(english, french),
                        BiomassUtilities::Choose(QStringLiteral("Diameter out of range"),
                                                 QStringLiteral("Diamètre hors des limites")));
    });
}

// Reports which equation a tree would use and with what values, without computing or asking
// anything. The height is converted but not tested, so a description does not imply that a biomass
// can be computed.
std::optional<DataStrctUnCultived::EquationUse> DataStrctUnCultived::Describing_BuiltInEquation(const QString& code,
                                                                                                const QString& typeDiam,
                                                                                                double diameter,
                                                                                                double height) const
{
    const RowChoice choice = choosingRow(*this, code, typeDiam, diameter);
    if (!choice.row)
        return std::nullopt;
    const EquationRow& row = *choice.row;
    EquationUse use;
    // The size class is added when the species has two rows, as in "BOP DBH large stems";
    // otherwise the name stops after the diameter code.
    use.equation = code + QLatin1Char(' ') + typeDiam;
    if (choice.twoClasses)
        use.equation += choice.large ? QStringLiteral(" large stems") : QStringLiteral(" small stems");
    use.diameterUnit = row.diameterUnit;
    use.diameter = ConvertingDiamterUnits(row.diameterUnit, diameter);
    // When the equation ignores the height, both height fields keep their defaults, so the height
    // entered is not shown as if it had counted.
    if (row.heightUnit) {
        use.heightUnit = row.heightUnit;
        use.height = ConvertingHeightUnits(*row.heightUnit, height);
    }
    use.outOfRange = outsideRange(row, use.diameter);
    return use;
}

namespace {

// Builds the printed text of a row. For SAB it reads D^2*H*0.018308 - D^2*H*0.002258, taken from
// the constants that formP computes with, so text and result cannot drift apart. The other rows
// carry both a function and a text, to be changed together.
QString formulaOf(const EquationRow& row)
{
    if (row.formula)
        return QString::fromLatin1(row.formula);
    // Form P, written with the shortest decimals that read back as a and b.
    return QStringLiteral("D^2*H*%1 - D^2*H*%2").arg(Numbers::roundTrip(row.a), Numbers::roundTrip(row.b));
}

BuiltInEquationRow catalogueRow(const QString& code, NoeudTreeData::Code diameterCode,
                                BuiltInEquationRow::SizeClass sizeClass, const EquationRow& row)
{
    return BuiltInEquationRow{.code = code,
                              .diameterCode = NoeudTreeData::text(diameterCode),
                              .sizeClass = sizeClass,
                              .diameterUnit = row.diameterUnit,
                              .heightUnit = row.heightUnit,
                              .minimum = row.minimum,
                              .maximum = row.maximum,
                              .formula = formulaOf(row)};
}

} // namespace

// Lists the rows in the order of the species table. A code there without built-in equations is
// skipped, and a built-in code absent from that table is not listed.
std::vector<BuiltInEquationRow> builtInEquationRows()
{
    using Code = NoeudTreeData::Code;
    using SizeClass = BuiltInEquationRow::SizeClass;
    if (!BiomassUtilities::sppDic)
        BiomassUtilities::Filling_SppDic();
    std::vector<BuiltInEquationRow> rows;
    for (const auto& [code, names] : *BiomassUtilities::sppDic) {
        const SpeciesEquations* species = findingSpecies(code);
        if (!species)
            continue;
        // Two size classes give two rows, small before large; a single DBH row is marked Only. DRC
        // and D15 rows follow, so FRA yields DBH then DRC, and THO yields DBH then D15.
        if (species->dbh && species->dbhLarge) {
            rows.push_back(catalogueRow(code, Code::DBH, SizeClass::Small, *species->dbh));
            rows.push_back(catalogueRow(code, Code::DBH, SizeClass::Large, *species->dbhLarge));
        } else if (species->dbh) {
            rows.push_back(catalogueRow(code, Code::DBH, SizeClass::Only, *species->dbh));
        }
        if (species->drc)
            rows.push_back(catalogueRow(code, Code::DRC, SizeClass::Only, *species->drc));
        if (species->d15)
            rows.push_back(catalogueRow(code, Code::D15, SizeClass::Only, *species->d15));
    }
    return rows;
}

} // namespace lignovar
