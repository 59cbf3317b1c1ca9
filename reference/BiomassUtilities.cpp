/*
 * Works on the program-wide static state declared in the header: picks texts by the current
 * language, fills and queries the species and clone tables, and keeps the store of custom
 * equations. Choose is handed to the platform during static initialisation, so messages from there
 * follow Lng as well. Filling_SppDic must run before a species name is looked up, since the
 * lookups throw on an absent table. The custom store is two optional maps keyed by species code,
 * and the operations here open, change and clear them as a pair. The text and parameter checks
 * keep no state and serve the file readers.
 */
#include "reference/BiomassUtilities.h"

#include "platform/Platform.h"

#include <stdexcept>

namespace lignovar {
namespace {

// The platform's own messages (a failed file write) follow the language
// choice held here.
[[maybe_unused]] const bool textChooserInstalled = (installTextChooser(&BiomassUtilities::Choose), true);

} // namespace

// Compares Lng at the moment of the call, so a text fetched earlier keeps its old language after a
// switch. Any value of Lng other than the two constants gives an empty string.
QString BiomassUtilities::Choose(const QString& english, const QString& french)
{
    if (Lng == English)
        return english;
    if (Lng == Francais)
        return french;
    return QString();
}

void BiomassUtilities::Filling_SppDic()
{
    struct Row {
        const char16_t* code;
        const char16_t* english;
        const char16_t* french;
        const char16_t* scientific;
    };
    static const Row rows[] = {
        {u"SAB", u"Balsam fir", u"Sapin baumier", u"Abies balsamea"},
        {u"ERP", u"Striped maple", u"Érable de Pennsylvanie", u"Acer pensylvanicum"},
        {u"BOJ", u"Yellow birch", u"Bouleau jaune", u"Betula alleghaniensis"},
        {u"ERR", u"Red maple", u"Érable rouge", u"Acer rubrum"},
        {u"ERA", u"Silver maple", u"Érable argenté", u"Acer saccharinum"},
        {u"ERS", u"Sugar maple", u"Érable à sucre", u"Acer saccharum"},
        {u"AUL", u"Alder", u"Aulne", u"Alnus spp."},
        {u"AME", u"Beech", u"Amélanchier", u"Amelanchier spp."},
        {u"BOP", u"White birch", u"Bouleau à papier", u"Betula papyrifera"},
        {u"BOG", u"Gray birch", u"Bouleau gris", u"Betula populifolia"},
        {u"CO", u"Dogwood", u"Cornouiller", u"Cornus sp."},
        {u"COR", u"Dogwood", u"Cornouiller stolonifère", u"Cornus stolonifera"},
        {u"COC", u"Beaked hazel ", u"Noisetier à long bec", u"Corylus cornuta"},
        {u"SAC", u"Elder", u"Sureau blanc", u"Sambucus canadensis"},
        {u"HEG", u"American beech", u"Hêtre à grandes feuilles", u"Fagus grandifolia"},
        {u"FRA", u"White ash", u"Frêne blanc", u"Fraxinus americana"},
        {u"EPB", u"White spruce", u"Épinette blanche", u"Picea glauca"},
        {u"EPN", u"Black spruce", u"Épinette noire", u"Picea mariana"},
        {u"PIG", u"Jack pine", u"Pin gris", u"Pinus banksiana"},
        {u"PIR", u"Red pine", u"Pin rouge", u"Pinus resinosa"},
        {u"PEB", u"Balsam poplar", u"Peuplier baumier", u"Populus balsamifera"},
        {u"PEG", u"Largetooth aspen", u"Peuplier à grandes dents", u"Populus grandidentata"},
        {u"PET", u"Trembling aspen", u"Peuplier faux-tremble", u"Populus tremuloides"},
        {u"PRP", u"Pin cherry", u"Cerisier de Pennsylvanie", u"Prunus pensylvanica"},
        {u"CET", u"Black cherry", u"Cerisier tardif", u"Prunus serotina"},
        {u"CER", u"Cherry", u"Cerisier", u"Prunus spp."},
        {u"PRV", u"Chokecherry", u"Cerisier de Virginie", u"Prunus virginiana"},
        {u"CHR", u"Red oak", u"Chêne rouge", u"Quercus rubra"},
        {u"SAL", u"Willow", u"Saule", u"Salix spp."},
        {u"SOA", u"American mountain ash", u"Sorbier d'Amérique", u"Sorbus americana"},
        {u"THO", u"Eastern white cedar", u"Thuya occidental", u"Thuja occidentalis"},
        {u"PRU", u"Eastern hemlock", u"Pruche du Canada", u"Tsuga canadensis"},
        {u"TSH", u"Western hemlock", u"Pruche de l'Ouest", u"Tsuga heterophylla"},
    };
    // emplace() on the optional drops a table already there and starts an empty one, so a second
    // call refills instead of adding to the old rows.
    sppDic.emplace();
    for (const Row& row : rows)
        sppDic->emplace(QString::fromUtf16(row.code),
                        NoeudSppName(QString::fromUtf16(row.english), QString::fromUtf16(row.french),
                                     QString::fromUtf16(row.scientific)));
}

void BiomassUtilities::Filling_CloneDic()
{
    static const char* const names[] = {
        "(Populus deltoides x Populus nigra) x Populus maximowiczii",
        "(P.deltoides x P. nigra) x P. maximowiczii (916401)",
        "Populus maximowiczii x Populus balsamifera",
        "Populus maximowiczii x Populus balsamifera (915311)",
        "Populus maximowiczii x Populus nigra",
        "Populus maximowiczii x Populus nigra (102377)",
        "Populus maximowiczii x Populus nigra (102380)",
        "Populus nigra x Populus maximowiczii",
        "Populus nigra x Populus maximowiczii(3478)",
        "Populus nigra x Populus maximowiczii(3729)",
        "Populus trichocarpa x Populus nigra (2293-19)",
        "Salix dasyclados (India)",
        "Salix miyabeana (SX64)",
        "Salix miyabeana (SX67)",
        "Salix miyabeana (SX64 + SX67)",
        "Salix sachalinensis (SX61)",
        "Salix viminalis (5027)",
        "Salix viminalis x Salix miyabeana (Tully Champion)",
    };
    CloneDic.emplace();
    // Clone numbers are positions in the list, counted from 1: the third name gets 3. A name
    // inserted in the middle would shift the number of each one after it.
    int number = 1;
    for (const char* name : names)
        CloneDic->emplace(number++, QString::fromLatin1(name));
}

namespace {
const NoeudSppName& speciesNames(const QString& code)
{
    // An unfilled table and an unknown code raise different exceptions, logic_error for a missed
    // filling and out_of_range for the code. The reference returned points into sppDic, so it ends
    // with the next filling or reset; the three callers copy one name out at once.
    if (!BiomassUtilities::sppDic)
        throw std::logic_error("the species table is not filled");
    const auto found = BiomassUtilities::sppDic->find(code);
    if (found == BiomassUtilities::sppDic->end())
        throw std::out_of_range("species code not in the species table: " + code.toStdString());
    return found->second;
}
} // namespace

QString BiomassUtilities::SetsppEnglish(const QString& code) { return speciesNames(code).EnglishSpp; }
QString BiomassUtilities::setSppFrench(const QString& code) { return speciesNames(code).FrancaisSpp; }
QString BiomassUtilities::SetsppScientific(const QString& code) { return speciesNames(code).ScientificSpp; }

bool BiomassUtilities::IsTitle(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    // Nothing left after the blanks and one sign counts as a title: "", "  " and "-" all return
    // true.
    if (i >= text.size())
        return true;
    // A digit outside the 16-bit range takes two QChars, so the pair is joined before its category
    // is read. With a single QChar, "-5 3" gives false through the last return, while ".5" gives
    // true because a point is not a digit.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size())
        return QChar::category(QChar::surrogateToUcs4(text.at(i), text.at(i + 1))) != QChar::Number_DecimalDigit;
    return text.at(i).category() != QChar::Number_DecimalDigit;
}

bool BiomassUtilities::IsOnlyLetterorDigit(const QString& text)
{
    // Going through UCS-4 judges a surrogate pair as one character. Combining marks, spaces and
    // punctuation fail, and the empty string passes, so a caller that needs a code must test for
    // emptiness itself.
    for (char32_t c : text.toUcs4()) {
        const auto category = QChar::category(c);
        const bool letter = category == QChar::Letter_Uppercase || category == QChar::Letter_Lowercase
                            || category == QChar::Letter_Titlecase || category == QChar::Letter_Modifier
                            || category == QChar::Letter_Other;
        if (!letter && category != QChar::Number_DecimalDigit)
            return false;
    }
    return true;
}

int BiomassUtilities::RoundingToInt(double value, int whole)
{
    if (value - whole >= 0.5)
        return whole + 1;
    return whole;
}

void BiomassUtilities::cleannigCustomDictonaries()
{
    CustomParamsDic.reset();
    CustomUnitParmDic.reset();
}

void BiomassUtilities::OpeningCustomStore()
{
    // Each map is tested on its own, so equations already saved survive a repeated call.
    if (!CustomParamsDic)
        CustomParamsDic.emplace();
    if (!CustomUnitParmDic)
        CustomUnitParmDic.emplace();
}

void BiomassUtilities::SavingCustomEquation(const QString& code, int id_Eq, std::vector<double> parameters,
                                            const NouedUnits& units)
{
    OpeningCustomStore();
    // A fresh inner map replaces the previous one, so a code never holds two forms: saving form 2
    // over form 1 leaves form 2 only.
    CustomParams::mapped_type equation;
    equation.emplace(id_Eq, std::move(parameters));
    (*CustomParamsDic)[code] = std::move(equation);
    CustomUnitParmDic->insert_or_assign(code, units);
}

bool BiomassUtilities::RemovingCustomEquation(const QString& code)
{
    if (!IsInCustomStore(code))
        return false;
    CustomParamsDic->erase(code);
    if (CustomUnitParmDic)
        CustomUnitParmDic->erase(code);
    return true;
}

int BiomassUtilities::NbParametersOfForm(int id_Eq)
{
    switch (id_Eq) {
    case 16: return 1;
    case 1:
    case 3:
    case 4:
    case 5:
    case 8:
    case 13:
    case 14: return 2;
    case 2:
    case 6:
    case 15:
    case 17: return 3;
    case 9:
    case 10:
    case 11:
    case 12:
    case 18:
    case 19: return 4;
    case 7: return 5;
    // Zero doubles as the mark of an unknown form; readStore words its message by it.
    default: return 0;
    }
}

bool BiomassUtilities::ValidingNbParameterInFile(int NbParamInList, int id_Eq)
{
    const int needed = NbParametersOfForm(id_Eq);
    // Without the test for 0, an unknown form such as 20 with an empty parameter list would
    // compare 0 with 0 and pass.
    return needed != 0 && NbParamInList == needed;
}

bool BiomassUtilities::IsInCustomStore(const QString& code)
{
    return CustomParamsDic && CustomParamsDic->contains(code);
}

void BiomassUtilities::ResetSharedState()
{
    Lng = English;
    sppDic.reset();
    CloneDic.reset();
    cleannigCustomDictonaries();
}

} // namespace lignovar
