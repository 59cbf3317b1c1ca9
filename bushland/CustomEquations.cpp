// Evaluation of the user-defined equations of the custom store: one of 19
// forms with parameters a to e, in the units the user gave for it.

#include "bushland/DataStrctUnCultived.h"
#include "bushland/EquationCatalogue.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

namespace lignovar {
namespace {

// Half of pi, used by form 13. FormFormulas spells out the same digits, so the two must change
// together.
constexpr double halfPi = 1.5707963267948966;

// Biomass by form `form` in the equation's own biomass unit; D and H in the
// equation's units. Domain faults give the floating-point result as it is.
double evaluatingForm(int form, const std::vector<double>& p, double D, double H)
{
    // The parameters are read only when a form asks for them, so form 4 works with a list of two.
    // A list too short for its form makes at() throw instead of reading past the end.
    const auto a = [&p] { return p.at(0); };
    const auto b = [&p] { return p.at(1); };
    const auto c = [&p] { return p.at(2); };
    const auto d = [&p] { return p.at(3); };
    const auto e = [&p] { return p.at(4); };
    // The case numbers are the form numbers kept in the custom store, so renumbering would change
    // the meaning of stored equations. FormFormulas follows the same order, and FormUsesHeight
    // relies on the forms that read H starting at 13.
    switch (form) {
    case 1: return std::pow(10.0, a() + b() * std::log10(D));
    case 2: return std::pow(10.0, a() + b() * std::log10(std::pow(D, c())));
    case 3: return std::pow(100.0, a() + b() * std::log10(D));
    case 4: return std::exp(a() + b() * std::log(D));
    // For a above 0 this equals a*D^b, as in form 8, up to rounding.
    case 5: return std::exp(std::log(a()) + b() * std::log(D));
    case 6: return std::exp(a() + b() * std::log(D) + c() * std::log(std::pow(D, c())));
    case 7: return std::exp(a() + b() * std::log(D) + c() * (d() + e() * std::log(D)));
    case 8: return a() * std::pow(D, b());
    case 9: return a() + b() * D + c() * std::pow(D, d());
    case 10: return a() + b() * D + c() * (D * D) + d() * (D * D * D);
    case 11: return a() + std::exp(b() + c() * std::log(D) + d() * D);
    // Levels off towards a + b as D grows, when c and d are positive. With a = 0, b = 100, c = 1
    // and d = 20, a D of 20 gives 2000 / 40 = 50.
    case 12: return a() + (b() * std::pow(D, c())) / (std::pow(D, c()) + d());
    // With D = 20 and H = 10 the logarithm is taken of 1.5708 * 100 * 10, about 1570.8.
    case 13: return std::pow(10.0, a() + b() * std::log10(halfPi * ((D / 2) * (D / 2)) * H));
    case 14: return std::pow(10.0, a() + b() * std::log10(D * D * H));
    case 15: return std::exp(a() + b() * std::log(D) + c() * std::log(H));
    case 16: return a() * (D * D) * H;
    case 17: return a() * std::pow(D, b()) * std::pow(H, c());
    case 18: return a() + b() * D + c() * H + d() * (D * D) * H;
    case 19: return a() + b() * D + c() * (D * D) + d() * D * H;
    default: return 0.0;
    }
}

// What evaluatingForm computes, form by form (1 to 19), as the user guide
// prints it.
constexpr const char* FormFormulas[] = {
    "10^(a + b*log10(D))",
    "10^(a + b*log10(D^c))",
    "100^(a + b*log10(D))",
    "exp(a + b*ln(D))",
    "exp(ln(a) + b*ln(D))",
    "exp(a + b*ln(D) + c*ln(D^c))",
    "exp(a + b*ln(D) + c*(d + e*ln(D)))",
    "a*D^b",
    "a + b*D + c*D^d",
    "a + b*D + c*D^2 + d*D^3",
    "a + exp(b + c*ln(D) + d*D)",
    "a + (b*D^c) / (D^c + d)",
    "10^(a + b*log10(1.5707963267948966*(D/2)^2*H))",
    "10^(a + b*log10(D^2*H))",
    "exp(a + b*ln(D) + c*ln(H))",
    "a*D^2*H",
    "a*D^b*H^c",
    "a + b*D + c*H + d*D^2*H",
    "a + b*D + c*D^2 + d*D*H",
};

} // namespace

QString customFormFormula(int form)
{
    // Forms count from 1 and the array from 0: form 13 reads element 12. Any number outside 1 to
    // 19 gives a null text.
    if (form < 1 || form > static_cast<int>(std::size(FormFormulas)))
        return QString();
    return QString::fromLatin1(FormFormulas[form - 1]);
}

// Gives kilograms, whatever units the equation was entered in: measures are converted on the way
// in, the result on the way out. The unnamed argument is the diameter code, which plays no part
// here. A failure is reported and gives 0.
double DataStrctUnCultived::CalculatingTreeBiomCustomized(const QString& spp, const QString&, double diam,
                                                          double height)
{
    return guarded(QStringLiteral("Error on Error on method  DataStrctUnCultived::CalculatingTreeBiomCustomized:  "),
                   0.0, [&] {
                       if (!BiomassUtilities::CustomParamsDic || !BiomassUtilities::CustomUnitParmDic)
                           throw std::logic_error("the custom equation store is empty");
                       const auto& equations = BiomassUtilities::CustomParamsDic->at(spp);
                       if (equations.empty())
                           throw std::logic_error("no equation stored for " + spp.toStdString());
                       // Only the first stored form of a code is used; Describing_CustomEquation
                       // picks the same one.
                       const auto& [form, parameters] = *equations.begin();
                       const BiomassUtilities::NouedUnits units = BiomassUtilities::CustomUnitParmDic->at(spp);
                       const bool usesHeight = FormUsesHeight(form);
                       // Written as a negation so that a NaN height is caught along with zero and
                       // negative ones. Forms 1 to 12 skip the test and work without a height.
                       if (usesHeight && !(height > 0))
                           return 0.0;
                       const double D = ConvertingDiamterUnits(units.UnitsDiam, diam);
                       const double H = usesHeight ? ConvertingHeightUnits(units.UnitsHeigth, height) : 0.0;
                       const double B = evaluatingForm(form, parameters, D, H);
                       // An equation in grams that yields 2500 returns 2.5. Any other unit is
                       // passed on unchanged.
                       return units.UnitsBiomas == Units::gr ? B / 1000 : B;
                   });
}

// Must agree with evaluatingForm, where forms 13 to 19 read H. A form added after 19 counts as
// using height unless this test changes too.
bool DataStrctUnCultived::FormUsesHeight(int form) { return form >= 13; }

// Follows the choices of CalculatingTreeBiomCustomized, but a missing equation or unit entry gives
// nothing instead of an exception.
std::optional<DataStrctUnCultived::EquationUse>
DataStrctUnCultived::Describing_CustomEquation(const QString& spp, double diam, double height) const
{
    if (!BiomassUtilities::IsInCustomStore(spp) || !BiomassUtilities::CustomUnitParmDic)
        return std::nullopt;
    const auto& equations = BiomassUtilities::CustomParamsDic->at(spp);
    const auto units = BiomassUtilities::CustomUnitParmDic->find(spp);
    if (equations.empty() || units == BiomassUtilities::CustomUnitParmDic->end())
        return std::nullopt;
    const int form = equations.begin()->first;
    EquationUse use;
    use.equation = QStringLiteral("custom form ") + QString::number(form);
    use.diameterUnit = units->second.UnitsDiam;
    use.diameter = ConvertingDiamterUnits(use.diameterUnit, diam);
    // For forms 1 to 12 the height fields keep their initial state, which shows that the height
    // had no part in the result.
    if (FormUsesHeight(form)) {
        use.heightUnit = units->second.UnitsHeigth;
        use.height = ConvertingHeightUnits(*use.heightUnit, height);
    }
    return use;
}

} // namespace lignovar
