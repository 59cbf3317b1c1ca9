/*
 * Lays out the finished estimates of a plantation as fixed-width text in English or French. A
 * public builder picks one table of words and hands it to a layout shared by both languages, which
 * joins a descriptive head, a rule and the closing values. For strata, a table with one row per
 * stratum comes before the closing values, and that layout runs twice with different heading
 * widths. Apart from rounding for print, the only arithmetic is the change from kilograms to
 * metric tons in the closing lines. The footnote and the window title take their language from
 * BiomassUtilities::Choose, not from the builder called.
 */
#include "plantation/PlantationReport.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

namespace lignovar {
namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr double kgPerMetricTon = 1000;

// The texts that differ between the two languages.
struct ReportWords {
    // These point to string literals, so a table owns nothing and its texts stay valid for the
    // whole run.
    const char16_t* results;
    const char16_t* simpleMethod;
    const char16_t* stratifiedMethod;
    const char16_t* location;
    const char16_t* area;
    const char16_t* liveTrees;
    const char16_t* simpleMean;
    const char16_t* stratifiedMean;
    const char16_t* total;
    const char16_t* perHectare;
    // Stratified table heading.
    const char16_t* heading[5];
    // Second line under the first two headings only; the other three columns have none.
    const char16_t* secondHeading[2];
    int exportMeanWidth; // export layout width of the mean column
};

// Filled by position, so the entries must keep the order of the members of ReportWords. The texts
// share one pointer type, and two swapped ones would still compile.
const ReportWords english = {
    u"      *** Results *** ",
    u"Sampling Method:   Simple random sampling.",
    u"Sampling Method:   Stratified random sampling.",
    u"Location :   ",
    u"Total plantation area :   ",
    u"Total number of live trees : ",
    u"Mean Biomass per plant (kg) : ",
    u"Mean biomass per plant (kg) : ",
    u"Total Biomass of Plantation(metric ton) : ",
    u"Biomass per Hectare : (metric ton ha⁻¹) : ",
    {u"Stratum", u"Weight of*", u"Mean(kg)**", u"Variance", u"Total Biomass per stratum (kg)"},
    {u"     ", u"Fraction"},
    18,
};

const ReportWords french = {
    u"      *** Résultats *** ",
    u"Méthode d'échantillonnage:   Échantillonnage aléatoire simple.",
    u"Méthode d'échantillonnage:   Échantillonnage aléatoire stratifié.",
    u"Localisation :   ",
    u"Surface totale de la plantation:   ",
    u"Nombre total d'arbres vivants : ",
    u"Biomasse moyenne par plante(kg) : ",
    u"Biomasse moyenne par plante(kg) : ",
    u"Biomasse totale de la plantation (tonne métrique) : ",
    u"Biomasse par Hectare (tonne métrique ha⁻¹) : ",
    {u"Strate", u"Fraction*", u"Moyenne(kg)**", u"Variance", u"Biomasse totale par strate (kg)"},
    {u"  ", u"pondérée"},
    20,
};

QString text(const char16_t* words) { return QString::fromUtf16(words); }

// Left-aligned in `width` characters; a longer text is kept whole.
QString column(const QString& value, int width) { return value.leftJustified(width, QLatin1Char(' ')); }

QString line(const QString& content) { return content + crlf; }

QString head(const ReportWords& words, const char16_t* method, const PlantationReportHead& reportHead)
{
    // The "Clone" label and the "Ha" unit are the same in both languages and so are not in the
    // word tables. The location goes in unchanged, so line breaks within it lengthen the head.
    return line(text(words.results)) + crlf + crlf + crlf + line(text(method))
           + line(QStringLiteral("Clone :   ") + reportHead.CloneName)
           + line(text(words.location) + reportHead.Location)
           + line(text(words.area) + Numbers::general(reportHead.Area) + QStringLiteral("  Ha"))
           + line(text(words.liveTrees) + QString::number(reportHead.LiveNbTrees)) + crlf + crlf;
}

// Both figures are divided by 1000 and printed with three decimals: 12500 kg with a half-width of
// 750 kg gives 12.5 and 0.75 metric tons. The per-hectare values pass through here too, from kg/ha
// to t/ha.
QString withHalfWidth(double kilograms, double halfWidthKilograms)
{
    return Numbers::fixed(kilograms / kgPerMetricTon, 3) + QString::fromUtf16(u"  ±  ")
           + Numbers::fixed(halfWidthKilograms / kgPerMetricTon, 3);
}

// The mean stays in kilograms, with one decimal and no half-width, unlike the two lines after it.
QString closing(const ReportWords& words, const char16_t* meanWords, const PlantationBiomassValues& values)
{
    return line(text(meanWords) + Numbers::fixed(values.mean, 1))
           + line(text(words.total) + withHalfWidth(values.TotalBiom, values.ICTotalBiom))
           + line(text(words.perHectare) + withHalfWidth(values.biomHa, values.ICBiomPerHa));
}

QString simpleReport(const ReportWords& words, const PlantationReportHead& reportHead,
                     const PlantationBiomassValues& values)
{
    return head(words, words.simpleMethod, reportHead) + line(QString(117, QLatin1Char('-')))
           + closing(words, words.simpleMean, values);
}

// One layout of the stratified report: the widths of the five heading
// columns (the second heading line takes the second one).
QString stratifiedReport(const ReportWords& words, const int (&widths)[5], const PlantationReportHead& reportHead,
                         const PlantationBiomassValues& values, const StratumStatisticsMap& statisValues)
{
    const QString rule = line(QString(108, QLatin1Char('-')));
    QString out = head(words, words.stratifiedMethod, reportHead) + rule;
    QString heading;
    // Two blanks separate the columns. The widths are minimums, since column never cuts a text:
    // the last English heading has 30 characters and overruns both 15 and 18.
    for (int i = 0; i < 5; ++i)
        heading += (i > 0 ? QStringLiteral("  ") : QString()) + column(text(words.heading[i]), widths[i]);
    out += line(heading);
    out += line(column(text(words.secondHeading[0]), 15) + QStringLiteral("  ")
                + column(text(words.secondHeading[1]), widths[1]) + QLatin1Char(' '));
    out += rule;
    // Rows follow the order of the map, each closed by its own rule; an empty map leaves the
    // headings without rows.
    for (const auto& [stratum, row] : statisValues) {
        // The row cells ignore the widths passed in, so the two layouts differ only in their
        // heading lines. A row takes 2 + 15 + 2 characters for the stratum and 4 × 22 for the
        // values, 107 in all against a rule of 108, unless a value is longer than 20.
        QString cells = QStringLiteral("  ") + column(QString::number(stratum), 15) + QStringLiteral("  ");
        // The stratum total is printed in kilograms here, as its heading says, while the closing
        // lines give metric tons.
        for (const double value : {row.Weight, row.Mean, row.Variance, row.Total})
            cells += column(Numbers::fixed(value, 1), 20) + QStringLiteral("  ");
        out += line(cells) + rule;
    }
    return out + crlf + closing(words, words.stratifiedMean, values);
}

QStringList stratifiedLayouts(const ReportWords& words, const PlantationReportHead& reportHead,
                              const PlantationBiomassValues& values, const StratumStatisticsMap& statisValues)
{
    static const int screen[5] = {10, 15, 15, 15, 15};
    // Not static like the screen widths, because the mean column depends on the word table: 18 in
    // English, 20 in French.
    const int exported[5] = {15, 18, words.exportMeanWidth, 18, 18};
    return {stratifiedReport(words, screen, reportHead, values, statisValues),
            stratifiedReport(words, exported, reportHead, values, statisValues)};
}

} // namespace

QString BuildingStringBiomValues_SimpleRSamplingEN(const PlantationReportHead& head,
                                                   const PlantationBiomassValues& values)
{
    return simpleReport(english, head, values);
}

QString BuildingStringBiomValues_SimpleRSamplingFR(const PlantationReportHead& head,
                                                   const PlantationBiomassValues& values)
{
    return simpleReport(french, head, values);
}

QStringList BuildingStringBiomValues_StratRSamplingEN(const PlantationReportHead& head,
                                                      const PlantationBiomassValues& values,
                                                      const StratumStatisticsMap& statisValues)
{
    return stratifiedLayouts(english, head, values, statisValues);
}

QStringList BuildingStringBiomValues_StratRSamplingFR(const PlantationReportHead& head,
                                                      const PlantationBiomassValues& values,
                                                      const StratumStatisticsMap& statisValues)
{
    return stratifiedLayouts(french, head, values, statisValues);
}

// The single and double asterisks answer the marks in the second and third table headings, so both
// places must change together. Its lines are parted by a bare line feed, not the CR LF of the
// reports.
QString StratifiedFootnote()
{
    return BiomassUtilities::Choose(
        QStringLiteral(
            " * Proportion of the number of trees in each stratum.\n ** Mean biomass per tree per stratum(kg) "),
        QStringLiteral(" * Proportion du nombre de plantes dans chaque strate. \n ** Biomasse moyenne par arbre par "
                       "strate(kg)"));
}

QString ResultsTitle() { return BiomassUtilities::Choose(QStringLiteral("Results"), QStringLiteral("Résultats")); }

} // namespace lignovar
