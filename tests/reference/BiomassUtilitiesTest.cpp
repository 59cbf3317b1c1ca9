/*
 * Checks the lookups of BiomassUtilities for species and clones, its store of custom equations,
 * and its helpers that classify text, round numbers and count equation parameters. The tables and
 * the language are static members, reached through the class and shared by whatever runs in the
 * same process. A table is an optional that has no value until a filling, opening or saving call
 * creates it, so tests that look up names fill the table first. Custom equations live in two
 * dictionaries under the same species code, one for form and parameters and one for units, and the
 * tests check that both change together.
 */
#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

// Adds nothing of its own. Some tests expect English or an absent table at their start, so the
// static state must already be reset when the test body begins.
class BiomassUtilitiesTest : public LignovarTest {};

using BU = BiomassUtilities;

// The literals below hold UTF-8, partly as escaped bytes, and have to be decoded as such before
// they are compared with a QString.
QString utf8(const char* text) { return QString::fromUtf8(text); }

TEST_F(BiomassUtilitiesTest, LanguageChoiceComparesExactlyWithBothNames)
{
    EXPECT_EQ(BU::Lng, QStringLiteral("English"));
    EXPECT_EQ(BU::Choose(QStringLiteral("yes"), QStringLiteral("oui")), QStringLiteral("yes"));
    useFrench();
    EXPECT_EQ(BU::Lng, QStringLiteral("Francais"));
    EXPECT_EQ(BU::Choose(QStringLiteral("yes"), QStringLiteral("oui")), QStringLiteral("oui"));
    // Differs from the accepted name in its first letter only. It matches neither language, and
    // Choose() then returns an empty string and does not fall back to one of its two texts.
    BU::Lng = QStringLiteral("francais");
    EXPECT_EQ(BU::Choose(QStringLiteral("yes"), QStringLiteral("oui")), QString());
}

TEST_F(BiomassUtilitiesTest, SpeciesTableHoldsTheCodesInTableOrder)
{
    EXPECT_FALSE(BU::sppDic.has_value());
    BU::Filling_SppDic();
    ASSERT_TRUE(BU::sppDic.has_value());
    // The order is part of the check: SAB comes before ERP and AUL is seventh, so a container
    // sorted by code would fail here.
    QStringList codes;
    for (const auto& [code, names] : *BU::sppDic)
        codes.append(code);
    EXPECT_EQ(codes.join(QLatin1Char(' ')),
              QStringLiteral("SAB ERP BOJ ERR ERA ERS AUL AME BOP BOG CO COR COC SAC HEG FRA EPB EPN PIG PIR PEB PEG "
                             "PET PRP CET CER PRV CHR SAL SOA THO PRU TSH"));
}

TEST_F(BiomassUtilitiesTest, SpeciesNamesAreExact)
{
    // Every row of the table, in all three names.
    BU::Filling_SppDic();
    // Names are compared to the last character, including the blank that ends "Beaked hazel ". CO
    // and COR share the English name Dogwood, so an English name does not identify a code.
    const struct {
        const char* code;
        const char* english;
        const char* french;
        const char* scientific;
    } rows[] = {
        {"SAB", "Balsam fir", "Sapin baumier", "Abies balsamea"},
        {"ERP", "Striped maple", "Érable de Pennsylvanie", "Acer pensylvanicum"},
        {"BOJ", "Yellow birch", "Bouleau jaune", "Betula alleghaniensis"},
        {"ERR", "Red maple", "Érable rouge", "Acer rubrum"},
        {"ERA", "Silver maple", "Érable argenté", "Acer saccharinum"},
        {"ERS", "Sugar maple", "Érable à sucre", "Acer saccharum"},
        {"AUL", "Alder", "Aulne", "Alnus spp."},
        {"AME", "Beech", "Amélanchier", "Amelanchier spp."},
        {"BOP", "White birch", "Bouleau à papier", "Betula papyrifera"},
        {"BOG", "Gray birch", "Bouleau gris", "Betula populifolia"},
        {"CO", "Dogwood", "Cornouiller", "Cornus sp."},
        {"COR", "Dogwood", "Cornouiller stolonifère", "Cornus stolonifera"},
        {"COC", "Beaked hazel ", "Noisetier à long bec", "Corylus cornuta"},
        {"SAC", "Elder", "Sureau blanc", "Sambucus canadensis"},
        {"HEG", "American beech", "Hêtre à grandes feuilles", "Fagus grandifolia"},
        {"FRA", "White ash", "Frêne blanc", "Fraxinus americana"},
        {"EPB", "White spruce", "Épinette blanche", "Picea glauca"},
        {"EPN", "Black spruce", "Épinette noire", "Picea mariana"},
        {"PIG", "Jack pine", "Pin gris", "Pinus banksiana"},
        {"PIR", "Red pine", "Pin rouge", "Pinus resinosa"},
        {"PEB", "Balsam poplar", "Peuplier baumier", "Populus balsamifera"},
        {"PEG", "Largetooth aspen", "Peuplier à grandes dents", "Populus grandidentata"},
        {"PET", "Trembling aspen", "Peuplier faux-tremble", "Populus tremuloides"},
        {"PRP", "Pin cherry", "Cerisier de Pennsylvanie", "Prunus pensylvanica"},
        {"CET", "Black cherry", "Cerisier tardif", "Prunus serotina"},
        {"CER", "Cherry", "Cerisier", "Prunus spp."},
        {"PRV", "Chokecherry", "Cerisier de Virginie", "Prunus virginiana"},
        {"CHR", "Red oak", "Chêne rouge", "Quercus rubra"},
        {"SAL", "Willow", "Saule", "Salix spp."},
        {"SOA", "American mountain ash", "Sorbier d'Amérique", "Sorbus americana"},
        {"THO", "Eastern white cedar", "Thuya occidental", "Thuja occidentalis"},
        {"PRU", "Eastern hemlock", "Pruche du Canada", "Tsuga canadensis"},
        {"TSH", "Western hemlock", "Pruche de l'Ouest", "Tsuga heterophylla"},
    };
    for (const auto& row : rows) {
        const QString code = utf8(row.code);
        EXPECT_EQ(BU::SetsppEnglish(code), utf8(row.english)) << row.code;
        EXPECT_EQ(BU::setSppFrench(code), utf8(row.french)) << row.code;
        EXPECT_EQ(BU::SetsppScientific(code), utf8(row.scientific)) << row.code;
    }
}

TEST_F(BiomassUtilitiesTest, SpeciesLookupIsCaseSensitiveAndFailsForUnknownCodes)
{
    // std::out_of_range derives from std::logic_error, so this line would accept either; the
    // lookups after filling ask for the narrower type.
    EXPECT_THROW(BU::SetsppEnglish(QStringLiteral("SAB")), std::logic_error) << "table not filled";
    BU::Filling_SppDic();
    EXPECT_FALSE(BU::sppDic->contains(QStringLiteral("sab")));
    EXPECT_THROW(BU::SetsppEnglish(QStringLiteral("sab")), std::out_of_range);
    EXPECT_THROW(BU::setSppFrench(QStringLiteral("Sab")), std::out_of_range);
    EXPECT_THROW(BU::SetsppScientific(QStringLiteral("XYZ")), std::out_of_range);
}

TEST_F(BiomassUtilitiesTest, FillingReplacesAChangedTable)
{
    BU::Filling_SppDic();
    // One code goes and one comes, so the size is 33 before the refill as well. A refill that did
    // nothing would leave SAB missing from the front; one that only added what was missing would
    // keep ZZZ and reach 34.
    BU::sppDic->erase(QStringLiteral("SAB"));
    BU::sppDic->emplace(QStringLiteral("ZZZ"),
                        NoeudSppName(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    BU::Filling_SppDic();
    EXPECT_EQ(BU::sppDic->size(), 33u);
    EXPECT_EQ(BU::sppDic->begin()->first, QStringLiteral("SAB"));
    EXPECT_FALSE(BU::sppDic->contains(QStringLiteral("ZZZ")));

    BU::Filling_CloneDic();
    BU::CloneDic->erase(1);
    BU::Filling_CloneDic();
    EXPECT_EQ(BU::CloneDic->size(), 18u);
    EXPECT_EQ(BU::CloneDic->begin()->first, 1);
}

TEST_F(BiomassUtilitiesTest, CloneTableNumbersOneToEighteenWithExactNames)
{
    EXPECT_FALSE(BU::CloneDic.has_value());
    BU::Filling_CloneDic();
    ASSERT_TRUE(BU::CloneDic.has_value());
    int expectedNumber = 1;
    for (const auto& [number, name] : *BU::CloneDic)
        EXPECT_EQ(number, expectedNumber++) << name.toStdString();
    // The loop alone would accept a table that stops early. Ending at 19 proves that 18 rows were
    // seen, numbered from 1 without a gap.
    EXPECT_EQ(expectedNumber, 19);
    // A sample in which the spelling varies: rows 9 and 10 have no blank before the parenthesis,
    // row 11 has one, and the lookup must keep that.
    const struct {
        int number;
        const char* name;
    } rows[] = {
        {1, "(Populus deltoides x Populus nigra) x Populus maximowiczii"},
        {2, "(P.deltoides x P. nigra) x P. maximowiczii (916401)"},
        {9, "Populus nigra x Populus maximowiczii(3478)"},
        {10, "Populus nigra x Populus maximowiczii(3729)"},
        {11, "Populus trichocarpa x Populus nigra (2293-19)"},
        {15, "Salix miyabeana (SX64 + SX67)"},
        {18, "Salix viminalis x Salix miyabeana (Tully Champion)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BU::CloneDic->at(row.number), utf8(row.name)) << row.number;
}

// The rule behind the rows: skip leading blanks and tabs, allow one sign, then look for a decimal
// digit. If it is there the line is data, otherwise a title. "  -2 SAB" is therefore data, while
// "- 1" is a title because a blank follows the sign, and so is an empty line.
TEST_F(BiomassUtilitiesTest, IsTitleTellsHeadingsFromDataLines)
{
    // A digit is one by its Unicode category, not by lying between 0 and 9. The one outside the
    // basic plane takes two QChars in a QString, so a test of a single QChar would miss it.
    // Superscript two is a number but not a decimal digit.
    const struct {
        const char* name;
        const char* text;
        bool title;
    } cases[] = {
        {"digit first", "1\tSAB\t1\tDHP\t12.5\t300", false},
        {"letters", "Plot Species Tree", true},
        {"negative number", "-1 SAB 2", false},
        {"plus sign", "+3,SAB", false},
        {"indented by a blank", " 1 SAB", false},
        {"indented by a tab", "\t1 SAB", false},
        {"indented negative", "  -2 SAB", false},
        {"sign then blank", "- 1", true},
        {"sign alone", "-", true},
        {"blanks only", "   ", true},
        {"empty", "", true},
        {"point first", ".5 SAB", true},
        {"quoted number", "\"1\"", true},
        {"arabic-indic digit", "\xd9\xa3 SAB", false},
        {"fullwidth digit", "\xef\xbc\x91 SAB", false},
        {"digit outside the basic plane", "\xf0\x9d\x9f\x8f SAB", false},
        {"superscript two is no decimal digit", "\xc2\xb2 SAB", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BU::IsTitle(utf8(c.text)), c.title) << c.name;
}

TEST_F(BiomassUtilitiesTest, IsOnlyLetterorDigitUsesUnicodeLettersAndDecimalDigits)
{
    // The text is a QString here because a lone surrogate has no valid UTF-8 form. Empty text
    // passes, as it holds no character that breaks the rule. The roman numeral is a single
    // character of the category letter-number, which counts neither as a letter nor as a decimal
    // digit.
    const struct {
        const char* name;
        QString text;
        bool expected;
    } cases[] = {
        {"upper-case code", QStringLiteral("SAB"), true},
        {"lower case and digits", QStringLiteral("ab12c3"), true},
        {"accented letters", utf8("ÉRAbleç"), true},
        {"sharp s", utf8("straße"), true},
        {"ideograph", utf8("松"), true},
        {"arabic-indic digits", utf8("\xd9\xa1\xd9\xa2"), true},
        {"empty text", QString(), true},
        {"hyphen", QStringLiteral("AB-C"), false},
        {"blank", QStringLiteral("AB C"), false},
        {"underscore", QStringLiteral("AB_C"), false},
        {"point", QStringLiteral("AB.1"), false},
        {"tab", QStringLiteral("AB\t"), false},
        {"superscript digit", utf8("AB\xc2\xb2"), false},
        {"roman numeral", utf8("\xe2\x85\xab"), false},
        {"lone surrogate", QString(QChar(0xD800)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BU::IsOnlyLetterorDigit(c.text), c.expected) << c.name;
}

// The caller passes the value and its truncated whole part, and the result is that whole part or
// one more. For 7.5 and 7 the fraction is 0.5, which gives 8; for 7.49 it stays 7. There is no
// tolerance: the double just below 7.5 still gives 7. Comparisons with a NaN are false, so whole
// comes back unchanged.
TEST_F(BiomassUtilitiesTest, RoundingToIntRoundsHalfUpFromTheTruncatedValue)
{
    const struct {
        const char* name;
        double value;
        int whole;
        int expected;
    } cases[] = {
        {"half", 7.5, 7, 8},
        {"just under half", 7.49, 7, 7},
        {"two and a half", 2.5, 2, 3},
        {"2.49", 2.49, 2, 2},
        {"largest double below 7.5", std::nextafter(7.5, 0.0), 7, 7},
        {"whole value", 12.0, 12, 12},
        {"zero", 0.0, 0, 0},
        {"large", 2000000000.5, 2000000000, 2000000001},
        {"not a number keeps whole", std::numeric_limits<double>::quiet_NaN(), 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BU::RoundingToInt(c.value, c.whole), c.expected) << c.name;
}

TEST_F(BiomassUtilitiesTest, ParameterCountMustMatchTheForm)
{
    // Parameters each form needs.
    const struct {
        int form;
        int count;
    } forms[] = {
        {1, 2},  {2, 3},  {3, 2},  {4, 2},  {5, 2},  {6, 3},  {7, 5},  {8, 2},  {9, 4},  {10, 4},
        {11, 4}, {12, 4}, {13, 2}, {14, 2}, {15, 3}, {16, 1}, {17, 3}, {18, 4}, {19, 4},
    };
    // Each form is tried with 0 to 6 parameters and must accept its own count alone: form 16 takes
    // 1 and refuses 0 and 2. The largest count is 5, so 6 is too many for all of them.
    for (const auto& f : forms) {
        EXPECT_EQ(BU::NbParametersOfForm(f.form), f.count) << "form " << f.form;
        for (int count = 0; count <= 6; ++count)
            EXPECT_EQ(BU::ValidingNbParameterInFile(count, f.form), count == f.count)
                << "form " << f.form << ", " << count << " parameters";
    }
    // 0 and 20 lie just outside the forms 1 to 19. The counts start at -1 so that an unknown form
    // is refused even if its lookup answered 0 or -1 and the count happened to equal it.
    for (int form : {0, 20, -1, 100})
        for (int count = -1; count <= 6; ++count)
            EXPECT_FALSE(BU::ValidingNbParameterInFile(count, form)) << "form " << form << ", " << count;
}

TEST_F(BiomassUtilitiesTest, SavingAndRemovingChangeEquationAndUnitsTogether)
{
    using Units3 = BU::NouedUnits;
    BU::OpeningCustomStore();
    // ASSERT and not EXPECT, because the next line dereferences both optionals. Opening gives them
    // a value, but an empty one.
    ASSERT_TRUE(BU::CustomParamsDic && BU::CustomUnitParmDic);
    EXPECT_TRUE(BU::CustomParamsDic->empty() && BU::CustomUnitParmDic->empty());

    BU::SavingCustomEquation(QStringLiteral("SAB"), 8, {0.1, 2.4}, Units3(Units::cm, Units::m, Units::kg));
    BU::SavingCustomEquation(QStringLiteral("XYZ"), 1, {0.5, 2.0}, Units3(Units::mm, Units::cm, Units::gr));
    // Saving again under SAB replaces form, parameters and units, in place.
    BU::SavingCustomEquation(QStringLiteral("SAB"), 16, {0.03}, Units3(Units::mm, Units::m, Units::gr));
    ASSERT_EQ(BU::CustomParamsDic->size(), 2u);
    // SAB was saved last yet still comes first: saving under a known code keeps its position in
    // both dictionaries.
    EXPECT_EQ(BU::CustomParamsDic->begin()->first, QStringLiteral("SAB"));
    EXPECT_EQ(BU::CustomUnitParmDic->begin()->first, QStringLiteral("SAB"));
    const auto& sab = BU::CustomParamsDic->at(QStringLiteral("SAB"));
    // The parameters sit in an inner table keyed by form. Had form 16 been added beside form 8,
    // there would be two entries here.
    ASSERT_EQ(sab.size(), 1u) << "one form per code";
    EXPECT_EQ(sab.begin()->first, 16);
    EXPECT_EQ(sab.begin()->second, std::vector<double>{0.03});
    EXPECT_EQ(BU::CustomUnitParmDic->at(QStringLiteral("SAB")), Units3(Units::mm, Units::m, Units::gr));

    // The result tells whether something was removed, so the same call gives true once and false
    // after that.
    EXPECT_TRUE(BU::RemovingCustomEquation(QStringLiteral("SAB")));
    EXPECT_FALSE(BU::RemovingCustomEquation(QStringLiteral("SAB"))) << "already gone";
    EXPECT_FALSE(BU::RemovingCustomEquation(QStringLiteral("ERP")));
    EXPECT_FALSE(BU::IsInCustomStore(QStringLiteral("SAB")));
    // Units left behind without their equation would break the pairing of the two dictionaries, so
    // both are checked. XYZ must survive in both.
    EXPECT_FALSE(BU::CustomUnitParmDic->contains(QStringLiteral("SAB")));
    EXPECT_TRUE(BU::IsInCustomStore(QStringLiteral("XYZ")));
    EXPECT_EQ(BU::CustomUnitParmDic->size(), 1u);
}

TEST_F(BiomassUtilitiesTest, RemovingFromNoStoreFindsNothing)
{
    EXPECT_FALSE(BU::RemovingCustomEquation(QStringLiteral("SAB")));
    // Removal must not create the store as a side effect; the optional still has no value.
    EXPECT_FALSE(BU::CustomParamsDic.has_value());
}

TEST_F(BiomassUtilitiesTest, CleaningDropsTheWholeCustomStore)
{
    BU::Filling_SppDic();
    // The store is not opened first: saving has to create both dictionaries itself when they are
    // absent.
    for (const QString& code : {QStringLiteral("SAB"), QStringLiteral("XYZ")})
        BU::SavingCustomEquation(code, 8, {0.1, 2.4}, BU::NouedUnits(Units::cm, Units::m, Units::kg));
    EXPECT_TRUE(BU::IsInCustomStore(QStringLiteral("SAB")));
    EXPECT_FALSE(BU::IsInCustomStore(QStringLiteral("sab")));
    EXPECT_FALSE(BU::IsInCustomStore(QStringLiteral("ERP")));

    // Takes the value from both optionals and does not merely empty the dictionaries.
    // IsInCustomStore() must then answer false without a store to look in.
    BU::cleannigCustomDictonaries();
    EXPECT_FALSE(BU::CustomParamsDic.has_value());
    EXPECT_FALSE(BU::CustomUnitParmDic.has_value());
    EXPECT_FALSE(BU::IsInCustomStore(QStringLiteral("SAB")));
    EXPECT_FALSE(BU::IsInCustomStore(QStringLiteral("XYZ")));
    // The species table is separate from the custom store although both use the code SAB, so
    // cleaning one must not touch the other.
    EXPECT_TRUE(BU::sppDic->contains(QStringLiteral("SAB"))) << "the built-in equation stays";
}

} // namespace
