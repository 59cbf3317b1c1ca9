/*
 * Turns the four stand values and the description of the land into the report text. The English
 * and French functions differ only in the label set they pass on; one shared routine lays out the
 * lines, so both languages keep the same order, units and number formats. It computes no
 * statistics: the estimates arrive in kilograms and are only divided by 1000 for printing. An
 * unexpected failure gives an empty text, not a partial report.
 */
#include "bushland/BushlandReport.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"

namespace lignovar {
namespace {

// The labels of one language, in the order of the report lines.
struct ReportLabels {
    // Each label brings its own colon and trailing blanks, since building joins the value directly
    // behind it.
    const char16_t* heading;
    const char16_t* location;
    const char16_t* landArea;
    const char16_t* plotArea;
    const char16_t* nbPlots;
    const char16_t* perHectare;
    const char16_t* total;
};

QString building(const ReportLabels& labels, const QString& location, double landArea, double plotArea, int nbPlots,
                 const BushlandEstimates& estimates)
{
    const QString endOfLine = QStringLiteral("\r\n");
    const QString plusMinus = QStringLiteral("  ±  ");
    // kg to metric tons, three decimals.
    const auto tons = [](double kilograms) { return Numbers::fixed(kilograms / 1000, 3); };
    QString text;
    text += QString::fromUtf16(labels.heading) + endOfLine;
    text += endOfLine + endOfLine + endOfLine;
    text += QString::fromUtf16(labels.location) + location + endOfLine;
    // Areas keep the general format: the three fixed decimals are for the estimates, and would
    // print a plot of 0.0004 ha as zero.
    text += QString::fromUtf16(labels.landArea) + Numbers::general(landArea) + QStringLiteral("  Ha") + endOfLine;
    text += QString::fromUtf16(labels.plotArea) + Numbers::general(plotArea) + QStringLiteral("  Ha") + endOfLine;
    text += QString::fromUtf16(labels.nbPlots) + QString::number(nbPlots) + endOfLine;
    text += endOfLine;
    text += QString(117, QLatin1Char('-')) + endOfLine;
    text += endOfLine;
    // A mean of 12345 kg with a half-width of 1500 kg prints as 12.345  ±  1.500.
    text += QString::fromUtf16(labels.perHectare) + tons(estimates.mean) + plusMinus + tons(estimates.ICBiomPerHa)
            + endOfLine;
    text += QString::fromUtf16(labels.total) + tons(estimates.TotalBiom) + plusMinus + tons(estimates.ICTotalBiom)
            + endOfLine;
    return text;
}

// Filled by position. All seven members have the same type, so two swapped labels would still
// compile and print the wrong caption.
const ReportLabels english{
    u"      *** Results *** ",
    u"Location :   ",
    u"Total land area:   ",
    u"Plot area:   ",
    u"Number of plots:   ",
    u"Biomass per hectare (metric ton ha\u207B\u00B9) : ",
    u"Total biomass of the bushland (metric Ton) : ",
};

const ReportLabels french{
    u"     *** Résultats *** ",
    u"Localisation :   ",
    u"Surface totale du terrain:   ",
    u"Surface des parcelles:   ",
    u"Nombre de parcelles:   ",
    u"Biomasse par hectare (tonne métrique ha\u207B\u00B9) : ",
    u"Biomasse Totale de la terre en friche (tonne métrique) : ",
};

} // namespace

QString BuildingStringBiomValues_SimpleRSamplingEN(const QString& location, double landArea, double plotArea,
                                                   int nbPlots, const BushlandEstimates& estimates)
{
    return guarded(QStringLiteral("Error: GlobalUncultiInfoForm::BuildingStringBiomValues_SimpleRSamplingEN()   "),
                   QString(), [&] { return building(english, location, landArea, plotArea, nbPlots, estimates); });
}

QString BuildingStringBiomValues_SimpleRSamplingFR(const QString& location, double landArea, double plotArea,
                                                   int nbPlots, const BushlandEstimates& estimates)
{
    return guarded(QStringLiteral("Error: GlobalUncultiInfoForm::BuildingStringBiomValues_SimpleRSamplingFR()   "),
                   QString(), [&] { return building(french, location, landArea, plotArea, nbPlots, estimates); });
}

} // namespace lignovar
