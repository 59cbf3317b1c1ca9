/*
 * Builds the command line's own texts in the current language. The long help is read whole from an
 * embedded text resource, one per language, while the one-line hint is put together from a
 * per-command synopsis held in the code. The language is looked up at each call, so it must be set
 * before a text is asked for.
 */
#include "cli/HelpText.h"

#include "reference/BiomassUtilities.h"

#include <QFile>

namespace lignovar::cli {
namespace {

// Compares the command with each known name in turn; an empty or unknown one falls through to the
// last line, which names all the subcommands. A new subcommand needs its own branch here and a
// place in that last line.
QString synopsis(const QString& command)
{
    if (command == QLatin1String("bushland"))
        return BiomassUtilities::Choose(
            QStringLiteral("lignovar-cli bushland INVENTORY --land-area A --plot-area a [options]"),
            QStringLiteral("lignovar-cli bushland INVENTAIRE --land-area A --plot-area a [options]"));
    if (command == QLatin1String("plantation"))
        return BiomassUtilities::Choose(QStringLiteral("lignovar-cli plantation SAMPLES --clone K --area A (--trees N "
                                                       "| --strata N1[@M1],N2[@M2],...) [options]"),
                                        QStringLiteral("lignovar-cli plantation ECHANTILLONS --clone K --area A "
                                                       "(--trees N | --strata N1[@M1],N2[@M2],...) [options]"));
    if (command == QLatin1String("area"))
        return BiomassUtilities::Choose(
            QStringLiteral(
                "lignovar-cli area VERTICES --units metres|utm|lonlat [--datum \"No GPS\"|\"WGS 84\"|\"NAD 27\"]"),
            QStringLiteral(
                "lignovar-cli area SOMMETS --units metres|utm|lonlat [--datum \"No GPS\"|\"WGS 84\"|\"NAD 27\"]"));
    if (command == QLatin1String("sample-size"))
        return BiomassUtilities::Choose(
            QStringLiteral(
                "lignovar-cli sample-size (--clone K | --stratum TREES:MORTALITY:MEAN:VARIANCE ...) [options]"),
            QStringLiteral(
                "lignovar-cli sample-size (--clone K | --stratum ARBRES:MORTALITE:MOYENNE:VARIANCE ...) [options]"));
    if (command == QLatin1String("run"))
        return BiomassUtilities::Choose(QStringLiteral("lignovar-cli run FILE.lignovar [options]"),
                                        QStringLiteral("lignovar-cli run FICHIER.lignovar [options]"));
    // These two lines hold no translatable word, so they skip the choice of language.
    if (command == QLatin1String("species"))
        return QStringLiteral("lignovar-cli species [--lang en|fr]");
    if (command == QLatin1String("clones"))
        return QStringLiteral("lignovar-cli clones [--lang en|fr]");
    return QStringLiteral("lignovar-cli bushland|plantation|area|sample-size|run|species|clones ... [options]");
}

} // namespace

QString helpText()
{
    QFile text(BiomassUtilities::Choose(QStringLiteral(":/help/lignovar-cli.en.txt"),
                                        QStringLiteral(":/help/lignovar-cli.fr.txt")));
    // A resource compiled into the program: it opens.
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
}

QString usageHint(const QString& command)
{
    // For "run" in English this gives "Usage: lignovar-cli run FILE.lignovar [options]
    // (lignovar-cli --help lists every option)".
    return BiomassUtilities::Choose(QStringLiteral("Usage: %1  (lignovar-cli --help lists every option)"),
                                    QStringLiteral("Utilisation : %1  (lignovar-cli --help liste toutes les options)"))
        .arg(synopsis(command));
}

// The two literals are joined at compile time, so LIGNOVAR_VERSION has to be defined as a quoted
// string.
QString versionText() { return QStringLiteral("lignovar-cli " LIGNOVAR_VERSION); }

} // namespace lignovar::cli
