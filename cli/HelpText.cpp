#include "cli/HelpText.h"

#include "reference/BiomassUtilities.h"

namespace lignovar::cli {
namespace {

QString synopsis(const QString& command)
{
    if (command == QLatin1String("bushland"))
        return BiomassUtilities::Choose(QStringLiteral("lignovar-cli bushland INVENTORY --land-area A --plot-area a [options]"),
                                        QStringLiteral("lignovar-cli bushland INVENTAIRE --land-area A --plot-area a [options]"));
    if (command == QLatin1String("plantation"))
        return BiomassUtilities::Choose(
            QStringLiteral("lignovar-cli plantation SAMPLES --clone K --area A (--trees N | --strata N1[@M1],N2[@M2],...) [options]"),
            QStringLiteral("lignovar-cli plantation ECHANTILLONS --clone K --area A (--trees N | --strata N1[@M1],N2[@M2],...) [options]"));
    if (command == QLatin1String("area"))
        return BiomassUtilities::Choose(
            QStringLiteral("lignovar-cli area VERTICES --units metres|utm|lonlat [--datum \"No GPS\"|\"WGS 84\"|\"NAD 27\"]"),
            QStringLiteral("lignovar-cli area SOMMETS --units metres|utm|lonlat [--datum \"No GPS\"|\"WGS 84\"|\"NAD 27\"]"));
    if (command == QLatin1String("sample-size"))
        return BiomassUtilities::Choose(
            QStringLiteral("lignovar-cli sample-size (--clone K | --stratum TREES:MORTALITY:MEAN:VARIANCE ...) [options]"),
            QStringLiteral("lignovar-cli sample-size (--clone K | --stratum ARBRES:MORTALITE:MOYENNE:VARIANCE ...) [options]"));
    return QStringLiteral("lignovar-cli bushland|plantation|area|sample-size ... [options]");
}

const char* const englishHelp = R"(lignovar-cli: biomass, sample sizes and areas of LIGNOVAR from files, without windows.
The reports are those of the result windows; messages and questions go to standard error.

lignovar-cli bushland INVENTORY --land-area A --plot-area a [options]
    Biomass of a bushland from a plot inventory (plot, species code, tree,
    diameter code, diameter, height; one tree per line).
    --land-area A          total land area (required)
    --plot-area a          area of one plot (required)
    --land-unit ha|m2      unit of the land area (default ha)
    --plot-unit ha|m2      unit of the plot area (default ha)
    --diameter-unit mm|cm  unit of the diameters (default cm)
    --height-unit cm|m     unit of the heights (default m)
    --equations FILE       import custom equations from a parameter file first
    --location TEXT        location printed in the report
    --details FILE         also write the per-tree and per-plot values as CSV
                           (decimal point, comma separator, UTF-8)

lignovar-cli plantation SAMPLES --clone K --area A (--trees N [--mortality P] | --strata N1[@M1],N2[@M2],...) [options]
    Biomass of a plantation from its sample plants (tree, number of stems,
    then diameter and height of each stem; stratified: the stratum first).
    --clone K              clone number, 1 to 18 (required)
    --area A               plantation area (required)
    --area-unit ha|m2      unit of the area (default ha)
    --trees N              simple random sampling: number of trees in the plantation
    --mortality P          mortality in percent, 0 to 40 (default 0)
    --strata LIST          stratified random sampling, 2 to 10 strata: the number of
                           trees of each stratum, each with its mortality after @
                           (decimal point), e.g. 1200@5,800
    --diameter-unit mm|cm  unit of the diameters (default mm)
    --height-unit cm|m     unit of the heights (default cm)
    --location TEXT        location printed in the report
    --export FILE          also write the report as the result window exports it
    --details FILE         also write the per-plant values as CSV
                           (decimal point, comma separator, UTF-8)

lignovar-cli area VERTICES --units metres|utm|lonlat [--datum "No GPS"|"WGS 84"|"NAD 27"]
    Area of an outline from its vertices, one per line. Warnings about the
    outline (crossing edges, several UTM zones, repeated vertices) and, for
    lonlat, the geodesic area go to standard error.
    --units U              metres, utm (metres) or lonlat (longitude and latitude; required)
    --datum D              coordinate system of longitude and latitude

lignovar-cli sample-size --clone K [--precision P] [--mean M] [--variance V] [--population N [--mortality P]]
    Sample size n for simple random sampling of a clone.
    --clone K              clone number, 1 to 18, giving the default mean and variance
    --precision P          precision in percent, 5 to 50 (default 5)
    --mean M               another mean biomass of a plant (grams)
    --variance V           another variance (grams squared)
    --population N         number of plants in the plantation
    --mortality P          mortality in percent, 0 to 40 (default 0; with --population)

lignovar-cli sample-size --stratum TREES:MORTALITY:MEAN:VARIANCE ... [--precision P]
    Sample sizes for stratified random sampling: one --stratum per stratum (2 to 10);
    prints the n of each stratum, then the total.

Common options:
    --lang en|fr           language of reports and messages (default en)
    --answer yes|no|ask    answer every question Yes, No, or ask on the terminal
                           (default: ask when standard input is a terminal, otherwise No)
    --help                 this help
    --version              version of the program

A file name of - reads standard input. Numbers are read with the regional
settings of the environment (LC_ALL, LC_NUMERIC, LANG).
Exit status: 0 report printed, 1 computation stopped (the messages say why),
2 usage error or unreadable file.
)";

const char* const frenchHelp = R"(lignovar-cli : biomasse, tailles d'échantillon et surfaces de SYLVANOR à partir de fichiers, sans fenêtres.
Les rapports sont ceux des fenêtres de résultats ; messages et questions vont sur la sortie d'erreur.

lignovar-cli bushland INVENTAIRE --land-area A --plot-area a [options]
    Biomasse d'un terrain en friche à partir d'un inventaire de parcelles (parcelle,
    code de l'espèce, arbre, code du diamètre, diamètre, hauteur ; un arbre par ligne).
    --land-area A          surface totale du terrain (obligatoire)
    --plot-area a          surface d'une parcelle (obligatoire)
    --land-unit ha|m2      unité de la surface du terrain (défaut ha)
    --plot-unit ha|m2      unité de la surface des parcelles (défaut ha)
    --diameter-unit mm|cm  unité des diamètres (défaut cm)
    --height-unit cm|m     unité des hauteurs (défaut m)
    --equations FICHIER    importer d'abord des équations personnalisées d'un fichier de paramètres
    --location TEXTE       localisation écrite dans le rapport
    --details FICHIER      écrire aussi les valeurs par arbre et par parcelle en CSV
                           (point décimal, virgule pour séparateur, UTF-8)

lignovar-cli plantation ECHANTILLONS --clone K --area A (--trees N [--mortality P] | --strata N1[@M1],N2[@M2],...) [options]
    Biomasse d'une plantation à partir de ses plantes échantillons (arbre, nombre de
    tiges, puis diamètre et hauteur de chaque tige ; stratifié : la strate d'abord).
    --clone K              numéro du clone, 1 à 18 (obligatoire)
    --area A               surface de la plantation (obligatoire)
    --area-unit ha|m2      unité de la surface (défaut ha)
    --trees N              échantillonnage aléatoire simple : nombre d'arbres de la plantation
    --mortality P          mortalité en pour cent, 0 à 40 (défaut 0)
    --strata LISTE         échantillonnage aléatoire stratifié, 2 à 10 strates : le nombre
                           d'arbres de chaque strate, chacun avec sa mortalité après @
                           (point décimal), par exemple 1200@5,800
    --diameter-unit mm|cm  unité des diamètres (défaut mm)
    --height-unit cm|m     unité des hauteurs (défaut cm)
    --location TEXTE       localisation écrite dans le rapport
    --export FICHIER       écrire aussi le rapport comme l'exporte la fenêtre de résultats
    --details FICHIER      écrire aussi les valeurs par plante en CSV
                           (point décimal, virgule pour séparateur, UTF-8)

lignovar-cli area SOMMETS --units metres|utm|lonlat [--datum "No GPS"|"WGS 84"|"NAD 27"]
    Surface d'un contour à partir de ses sommets, un par ligne. Les
    avertissements sur le contour (côtés qui se croisent, plusieurs zones UTM,
    sommets répétés) et, pour lonlat, la surface géodésique vont sur la sortie
    d'erreur.
    --units U              metres, utm (mètres) ou lonlat (longitude et latitude ; obligatoire)
    --datum D              système de coordonnées de la longitude et de la latitude

lignovar-cli sample-size --clone K [--precision P] [--mean M] [--variance V] [--population N [--mortality P]]
    Taille d'échantillon n pour l'échantillonnage aléatoire simple d'un clone.
    --clone K              numéro du clone, 1 à 18, qui donne la moyenne et la variance par défaut
    --precision P          précision en pour cent, 5 à 50 (défaut 5)
    --mean M               autre biomasse moyenne d'une plante (grammes)
    --variance V           autre variance (grammes au carré)
    --population N         nombre de plantes de la plantation
    --mortality P          mortalité en pour cent, 0 à 40 (défaut 0 ; avec --population)

lignovar-cli sample-size --stratum ARBRES:MORTALITE:MOYENNE:VARIANCE ... [--precision P]
    Tailles d'échantillon pour l'échantillonnage aléatoire stratifié : un --stratum par
    strate (2 à 10) ; écrit le n de chaque strate, puis le total.

Options communes :
    --lang en|fr           langue des rapports et des messages (défaut en)
    --answer yes|no|ask    répondre Oui ou Non à toutes les questions, ou demander au terminal
                           (défaut : demander si l'entrée standard est un terminal, sinon Non)
    --help                 cette aide
    --version              version du programme

Le nom de fichier - lit l'entrée standard. Les nombres sont lus avec les paramètres
régionaux de l'environnement (LC_ALL, LC_NUMERIC, LANG).
Code de sortie : 0 rapport écrit, 1 calcul arrêté (les messages disent pourquoi),
2 erreur d'utilisation ou fichier illisible.
)";

} // namespace

QString helpText() { return BiomassUtilities::Choose(QString::fromUtf8(englishHelp), QString::fromUtf8(frenchHelp)); }

QString usageHint(const QString& command)
{
    return BiomassUtilities::Choose(QStringLiteral("Usage: %1  (lignovar-cli --help lists every option)"),
                                    QStringLiteral("Utilisation : %1  (lignovar-cli --help liste toutes les options)"))
        .arg(synopsis(command));
}

QString versionText() { return QStringLiteral("lignovar-cli " LIGNOVAR_VERSION); }

} // namespace lignovar::cli
