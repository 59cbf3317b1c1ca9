/*
 * Compares the plantation reports, whole or line by line, with literal text. The figures are made
 * by hand and passed straight to the builders, so no Compute takes part. The simple builders
 * return one text; the stratified builders return two layouts, screen first and export second,
 * which differ in the headings of the table. Estimates arrive in kg, and the totals print in
 * metric tons. The wording of a report comes from the builder called, while the title, the
 * footnote and the decimal sign follow the current settings.
 */
#include "plantation/PlantationReport.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <cmath>
#include <limits>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

// Lines of dashes: 117 in a simple report, 108 around the headings and rows of a stratified one.
const QString rule117 = QString(117, QLatin1Char('-'));
const QString rule108 = QString(108, QLatin1Char('-'));

// The two-strata plantation: 280 kg ± 36 kg on 2 ha.
const PlantationReportHead twoHectares = {QStringLiteral("Salix dasyclados (India)"), QStringLiteral("Ferme du Rang 4"),
                                          2, 100};
// In order: mean per plant, total, half-width of the total, value per hectare and its half-width.
// 100 trees × 2.8 kg give 280 kg, and the 2 ha halve 280 and 36 to 140 and 18.
const PlantationBiomassValues values280 = {2.8, 280, 36, 140, 18};

// The rows agree with values280: 60 trees × 2 kg = 120 and 40 trees × 4 kg = 160, together 280 kg.
// Their fields are weight, mean, variance and total.
StratumStatisticsMap twoStrata()
{
    StratumStatisticsMap rows;
    rows.emplace(1, StratumStatistics{0.6, 2, 2, 120});
    rows.emplace(2, StratumStatistics{0.4, 4, 4, 160});
    return rows;
}

class PlantationReportTest : public LignovarTest {};

TEST_F(PlantationReportTest, SimpleReportInBothLanguages)
{
    // 280 kg prints as 0.280 and 36 kg as 0.036: three decimals for tons, one for the mean in kg,
    // and none for an area of 2 ha.
    const QString english = QStringLiteral("      *** Results *** \r\n"
                                           "\r\n\r\n\r\n"
                                           "Sampling Method:   Simple random sampling.\r\n"
                                           "Clone :   Salix dasyclados (India)\r\n"
                                           "Location :   Ferme du Rang 4\r\n"
                                           "Total plantation area :   2  Ha\r\n"
                                           "Total number of live trees : 100\r\n"
                                           "\r\n\r\n")
                            + rule117
                            + QStringLiteral("\r\n"
                                             "Mean Biomass per plant (kg) : 2.8\r\n"
                                             "Total Biomass of Plantation(metric ton) : 0.280  ±  0.036\r\n"
                                             "Biomass per Hectare : (metric ton ha⁻¹) : 0.140  ±  0.018\r\n");
    EXPECT_EQ(BuildingStringBiomValues_SimpleRSamplingEN(twoHectares, values280), english);

    const QString french = QStringLiteral("      *** Résultats *** \r\n"
                                          "\r\n\r\n\r\n"
                                          "Méthode d'échantillonnage:   Échantillonnage aléatoire simple.\r\n"
                                          "Clone :   Salix dasyclados (India)\r\n"
                                          "Localisation :   Ferme du Rang 4\r\n"
                                          "Surface totale de la plantation:   2  Ha\r\n"
                                          "Nombre total d'arbres vivants : 100\r\n"
                                          "\r\n\r\n")
                           + rule117
                           + QStringLiteral("\r\n"
                                            "Biomasse moyenne par plante(kg) : 2.8\r\n"
                                            "Biomasse totale de la plantation (tonne métrique) : 0.280  ±  0.036\r\n"
                                            "Biomasse par Hectare (tonne métrique ha⁻¹) : 0.140  ±  0.018\r\n");
    // No call to useFrench() comes first: the builder decides the wording, not the current
    // language.
    EXPECT_EQ(BuildingStringBiomValues_SimpleRSamplingFR(twoHectares, values280), french);
}

TEST_F(PlantationReportTest, StratifiedReportEnglishScreenLayout)
{
    // The headings take two lines, and a rule follows each stratum row, the last one included.
    // Padding is part of the expected text, trailing spaces too.
    const QString expected =
        QStringLiteral("      *** Results *** \r\n"
                       "\r\n\r\n\r\n"
                       "Sampling Method:   Stratified random sampling.\r\n"
                       "Clone :   Salix dasyclados (India)\r\n"
                       "Location :   Ferme du Rang 4\r\n"
                       "Total plantation area :   2  Ha\r\n"
                       "Total number of live trees : 100\r\n"
                       "\r\n\r\n")
        + rule108 + QStringLiteral("\r\n")
        + QStringLiteral(
            "Stratum     Weight of*       Mean(kg)**       Variance         Total Biomass per stratum (kg)\r\n"
            "                 Fraction        \r\n")
        + rule108 + QStringLiteral("\r\n")
        + QStringLiteral("  1                0.6                   2.0                   2.0                   120.0   "
                         "              \r\n")
        + rule108 + QStringLiteral("\r\n")
        + QStringLiteral("  2                0.4                   4.0                   4.0                   160.0   "
                         "              \r\n")
        + rule108 + QStringLiteral("\r\n")
        + QStringLiteral("\r\n"
                         "Mean biomass per plant (kg) : 2.8\r\n"
                         "Total Biomass of Plantation(metric ton) : 0.280  ±  0.036\r\n"
                         "Biomass per Hectare : (metric ton ha⁻¹) : 0.140  ±  0.018\r\n");
    const QStringList layouts = BuildingStringBiomValues_StratRSamplingEN(twoHectares, values280, twoStrata());
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_EQ(layouts[0], expected);
}

TEST_F(PlantationReportTest, StratifiedHeadingsOfTheFourLayouts)
{
    // layout is the index in the returned list, 0 for the screen and 1 for the export. line13 and
    // line14 count from 1, so they are lines[12] and lines[13] after the split.
    const struct {
        const char* name;
        bool french;
        int layout;
        QString line13;
        QString line14;
    } cases[] = {
        {"English screen", false, 0,
         QStringLiteral(
             "Stratum     Weight of*       Mean(kg)**       Variance         Total Biomass per stratum (kg)"),
         QStringLiteral("                 Fraction        ")},
        {"English export", false, 1,
         QStringLiteral("Stratum          Weight of*          Mean(kg)**          Variance            Total Biomass "
                        "per stratum (kg)"),
         QStringLiteral("                 Fraction           ")},
        {"French screen", true, 0,
         QStringLiteral(
             "Strate      Fraction*        Moyenne(kg)**    Variance         Biomasse totale par strate (kg)"),
         QStringLiteral("                 pondérée        ")},
        {"French export", true, 1,
         QStringLiteral("Strate           Fraction*           Moyenne(kg)**         Variance            Biomasse "
                        "totale par strate (kg)"),
         QStringLiteral("                 pondérée           ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList layouts =
            c.french ? BuildingStringBiomValues_StratRSamplingFR(twoHectares, values280, twoStrata())
                     : BuildingStringBiomValues_StratRSamplingEN(twoHectares, values280, twoStrata());
        const QStringList lines = layouts.at(c.layout).split(QStringLiteral("\r\n"));
        // Guards the fixed indexes below. The head fills 0 to 10: the title, three blank lines,
        // five lines of facts and two blank lines. The table therefore starts at 11 with a rule,
        // and its first row is at 15.
        ASSERT_GT(lines.size(), 20);
        EXPECT_EQ(lines[11], rule108);
        EXPECT_EQ(lines[12], c.line13);
        EXPECT_EQ(lines[13], c.line14);
        EXPECT_EQ(lines[14], rule108);
        // Rows and closing lines are the same in both layouts.
        EXPECT_EQ(lines.mid(15), layouts.at(1 - c.layout).split(QStringLiteral("\r\n")).mid(15));
    }
    // The method line and the closing lines are checked once, on the screen layout, since the loop
    // above looks at the headings and at the equality of the rest.
    const QStringList french = BuildingStringBiomValues_StratRSamplingFR(twoHectares, values280, twoStrata());
    EXPECT_TRUE(
        french[0].contains(QStringLiteral("Méthode d'échantillonnage:   Échantillonnage aléatoire stratifié.\r\n")));
    EXPECT_TRUE(
        french[0].endsWith(QStringLiteral("\r\n\r\nBiomasse moyenne par plante(kg) : 2.8\r\n"
                                          "Biomasse totale de la plantation (tonne métrique) : 0.280  ±  0.036\r\n"
                                          "Biomasse par Hectare (tonne métrique ha⁻¹) : 0.140  ±  0.018\r\n")));
}

TEST_F(PlantationReportTest, StratumRowsKeepTheirColumns)
{
    StratumStatisticsMap rows;
    // One decimal each: 2.25 gives 2.3, 0.04 gives 0.0 and 1234.56 gives 1234.6. The double
    // nearest to 0.35 lies slightly below it, so printing 0.4 means that the decimal digits are
    // rounded and not the binary value.
    rows.emplace(1, StratumStatistics{0.35, 2.25, 0.04, 1234.56});
    // A stratum of two digits and a variance of seven use up padding instead of pushing the next
    // columns: 15 spaces follow 12 where 16 follow 1.
    rows.emplace(12, StratumStatistics{0.65, -0.05, 1e6, 0});
    const QStringList lines =
        BuildingStringBiomValues_StratRSamplingEN(twoHectares, values280, rows)[0].split(QStringLiteral("\r\n"));
    // A weight of 0.35 prints with one decimal, like the means; -0.05 rounds away from zero.
    EXPECT_EQ(lines[15], QStringLiteral("  1                0.4                   2.3                   0.0            "
                                        "       1234.6                "));
    EXPECT_EQ(lines[17], QStringLiteral("  12               0.7                   -0.1                  1000000.0      "
                                        "       0.0                   "));
    EXPECT_EQ(lines[16], rule108);
    EXPECT_EQ(lines[18], rule108);
}

TEST_F(PlantationReportTest, HeadAndNumbersFollowTheRegionalSettings)
{
    // 12345.6 kg is 12.3456 t and prints as 12.346; the half-width of 0.5 kg is 0.0005 t and
    // rounds up to 0.001. The area has no fixed number of decimals: 2.5 stays 2.5, and a third
    // shows 15 digits.
    const struct {
        const char* name;
        bool decimalComma;
        double area;
        QString areaLine;
        QString meanLine;
        QString totalLine;
    } cases[] = {
        {"2.5 ha", false, 2.5, QStringLiteral("Total plantation area :   2.5  Ha"),
         QStringLiteral("Mean Biomass per plant (kg) : 1234.6"),
         QStringLiteral("Total Biomass of Plantation(metric ton) : 12.346  ±  0.001")},
        {"a third of a hectare", false, 1.0 / 3.0, QStringLiteral("Total plantation area :   0.333333333333333  Ha"),
         QStringLiteral("Mean Biomass per plant (kg) : 1234.6"),
         QStringLiteral("Total Biomass of Plantation(metric ton) : 12.346  ±  0.001")},
        {"decimal comma", true, 2.5, QStringLiteral("Total plantation area :   2,5  Ha"),
         QStringLiteral("Mean Biomass per plant (kg) : 1234,6"),
         QStringLiteral("Total Biomass of Plantation(metric ton) : 12,346  ±  0,001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comma stays on once set, so its case comes last. The labels remain English, because
        // the regional settings change numbers and not words.
        if (c.decimalComma)
            useFrenchRegionalSettings();
        const PlantationReportHead head = {QStringLiteral("Clone"), QStringLiteral("Lot"), c.area, 1000};
        const QStringList lines = BuildingStringBiomValues_SimpleRSamplingEN(head, {1234.56, 12345.6, 0.5, 1, 2})
                                      .split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines[7], c.areaLine);
        EXPECT_EQ(lines[12], c.meanLine);
        EXPECT_EQ(lines[13], c.totalLine);
    }
}

TEST_F(PlantationReportTest, LocationIsCopiedAsTyped)
{
    // The bare LF and the two spaces in a row have to survive. The report ends its own lines with
    // CR LF, so a split at CR LF keeps such a location in one piece.
    const PlantationReportHead head = {QStringLiteral("Clone"), QStringLiteral("Rang 4\nlot 12  (nord)"), 1, 10};
    EXPECT_TRUE(BuildingStringBiomValues_SimpleRSamplingEN(head, values280)
                    .contains(QStringLiteral("\r\nLocation :   Rang 4\nlot 12  (nord)\r\nTotal plantation area")));
}

TEST_F(PlantationReportTest, ValuesThatAreNotNumbersPrintAsSuch)
{
    // The estimates give a NaN half-width when, for example, a single plant was sampled. The
    // report must still be built, with the total shown as usual.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QStringList lines =
        BuildingStringBiomValues_SimpleRSamplingEN(twoHectares, {2, 200, nan, 100, nan}).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[13], QStringLiteral("Total Biomass of Plantation(metric ton) : 0.200  ±  NaN"));
}

TEST_F(PlantationReportTest, FootnoteAndTitle)
{
    // Compared space by space: the English text ends with a space, while the French one has its
    // space before the line break.
    EXPECT_EQ(StratifiedFootnote(),
              QStringLiteral(
                  " * Proportion of the number of trees in each stratum.\n ** Mean biomass per tree per stratum(kg) "));
    EXPECT_EQ(ResultsTitle(), QStringLiteral("Results"));
    // The footnote and the title take no language argument, so the switch has to come before the
    // calls whose French text is expected.
    useFrench();
    EXPECT_EQ(
        StratifiedFootnote(),
        QStringLiteral(
            " * Proportion du nombre de plantes dans chaque strate. \n ** Biomasse moyenne par arbre par strate(kg)"));
    EXPECT_EQ(ResultsTitle(), QStringLiteral("Résultats"));
}

} // namespace
