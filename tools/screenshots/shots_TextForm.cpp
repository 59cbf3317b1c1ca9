// The result window with a report and its explanation.

#include "tools/screenshots/Shots.h"

#include "reference/BiomassUtilities.h"
#include "windows/TextForm.h"

namespace lignovar::shots {
namespace {

// A report laid out as the plantation reports are, in the shot's language.
QString sampleReport()
{
    // A line of 117 hyphens that takes the place of %1 in either text.
    const QString rule = QString(117, QLatin1Char('-'));
    // The figures agree with each other, so change them together: 3.2 kg × 4500 trees is 14 400
    // kg, or 14.400 t; over 2.5 ha that gives 5.760 t per hectare, and the margin of 1.730 gives
    // 0.692.
    const QString english = QStringLiteral("      *** Results *** \r\n\r\n\r\n\r\n"
                                           "Sampling Method:   Simple random sampling.\r\n"
                                           "Clone :   P. maximowiczii x P. nigra\r\n"
                                           "Location :   Saint-Ferdinand, lot 12\r\n"
                                           "Total plantation area :   2.5  Ha\r\n"
                                           "Total number of live trees : 4500\r\n\r\n\r\n%1\r\n"
                                           "Mean Biomass per plant (kg) : 3.2\r\n"
                                           "Total Biomass of Plantation(metric ton) : 14.400  ±  1.730\r\n"
                                           "Biomass per Hectare : (metric ton ha⁻¹) : 5.760  ±  0.692\r\n");
    // The same figures with decimal commas. The text needs its own %1, since the rule is put in
    // after the language is chosen.
    const QString french = QStringLiteral("      *** Résultats *** \r\n\r\n\r\n\r\n"
                                          "Méthode d'échantillonnage:   Échantillonnage aléatoire simple.\r\n"
                                          "Clone :   P. maximowiczii x P. nigra\r\n"
                                          "Localisation :   Saint-Ferdinand, lot 12\r\n"
                                          "Surface totale de la plantation:   2,5  Ha\r\n"
                                          "Nombre total d'arbres vivants : 4500\r\n\r\n\r\n%1\r\n"
                                          "Biomasse moyenne par plante(kg) : 3,2\r\n"
                                          "Biomasse totale de la plantation (tonne métrique) : 14,400  ±  1,730\r\n"
                                          "Biomasse par Hectare (tonne métrique ha⁻¹) : 5,760  ±  0,692\r\n");
    // The language is chosen when the function is called, not when the program starts, so one
    // function serves both languages.
    return BiomassUtilities::Choose(english, french).arg(rule);
}

QImage withExplanation()
{
    const QString explain =
        BiomassUtilities::Choose(QStringLiteral(" * Proportion of the number of trees in each stratum.\n"
                                                " ** Mean biomass per tree per stratum(kg) "),
                                 QStringLiteral(" * Proportion du nombre de plantes dans chaque strate. \n"
                                                " ** Biomasse moyenne par arbre par strate(kg)"));
    // The explanation is the first argument and the report the second; both are plain strings, so
    // the compiler would not notice a swap.
    TextForm window(explain, sampleReport());
    // Set after construction, so this title replaces whatever the constructor gave the window.
    window.setWindowTitle(BiomassUtilities::Choose(QStringLiteral("Results"), QStringLiteral("Résultats")));
    return grabWindow(window);
}

// The function itself is passed, not its image, so its texts are chosen each time it is run.
const Registrar registrar{bothLanguages(QStringLiteral("TextForm"), withExplanation)};

} // namespace
} // namespace lignovar::shots
