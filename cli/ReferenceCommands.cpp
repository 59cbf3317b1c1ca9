// lignovar-cli species and clones: the species codes with their built-in
// equations and the clones, for users writing data files; one line per row,
// fields separated by tabs, under a heading line.

#include "bushland/EquationCatalogue.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "plantation/DataStrctPlantation.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

namespace lignovar::cli {
namespace {

// These listings read no file and compute nothing an inputs file could hold.
std::optional<int> refusingFiles(const Invocation& invocation)
{
    // A value returned is the exit status of a refusal already reported; an empty one lets the
    // listing go on. Only the first operand is named in the message.
    if (!invocation.operands.isEmpty())
        return usageError(invocation.command,
                          choose(u"%1 takes no file, not '%2'", u"%1 ne prend pas de fichier, pas '%2'")
                              .arg(invocation.command, invocation.operands.constFirst()));
    if (invocation.has(QStringLiteral("save-inputs")))
        return usageError(invocation.command, choose(u"%1 has no inputs for --save-inputs to write",
                                                     u"%1 n'a pas de données que --save-inputs écrirait")
                                                  .arg(invocation.command));
    return std::nullopt;
}

// Fields are joined as they are, so a tab or line feed inside one would break the columns. The
// fields "a" and "b" give a, a tab, b and a line feed.
QString line(const QStringList& fields) { return fields.join(QLatin1Char('\t')) + QLatin1Char('\n'); }

} // namespace

int runSpecies(const Invocation& invocation)
{
    if (const std::optional<int> refused = refusingFiles(invocation))
        return *refused;
    using SizeClass = BuiltInEquationRow::SizeClass;
    // The six headings stand in the same order as the six fields of each row below; change both
    // together.
    QString out = line({choose(u"code", u"code"), choose(u"name", u"nom"),
                        choose(u"scientific name", u"nom scientifique"), choose(u"diameter code", u"type de diamètre"),
                        choose(u"valid diameter", u"diamètre valide"), choose(u"height", u"hauteur")});
    for (const BuiltInEquationRow& row : builtInEquationRows()) {
        const QString& code = row.code;
        // The range is one field: minimum, "to", maximum and unit, then a note on the stems for
        // the small and large size classes. Rows of another class get no note.
        QString range = Numbers::general(row.minimum) + choose(u" to ", u" à ") + Numbers::general(row.maximum)
                        + QLatin1Char(' ') + unitName(row.diameterUnit);
        if (row.sizeClass == SizeClass::Small)
            range += choose(u", small stems", u", petites tiges");
        else if (row.sizeClass == SizeClass::Large)
            range += choose(u", large stems", u", grosses tiges");
        // Only the presence of a height unit counts here; the unit itself is not listed.
        const QString height = row.heightUnit ? choose(u"needed", u"nécessaire") : choose(u"not used", u"non utilisée");
        out += line({code,
                     BiomassUtilities::Choose(BiomassUtilities::SetsppEnglish(code).trimmed(),
                                              BiomassUtilities::setSppFrench(code).trimmed()),
                     BiomassUtilities::SetsppScientific(code), row.diameterCode, range, height});
    }
    // The whole table is gathered first and written in one call.
    writeOutput(out);
    return Printed;
}

int runClones(const Invocation& invocation)
{
    if (const std::optional<int> refused = refusingFiles(invocation))
        return *refused;
    // The table is a pointer that may still be null in a fresh process, and the loop below
    // dereferences it.
    if (!BiomassUtilities::CloneDic)
        BiomassUtilities::Filling_CloneDic();
    QString out = line({choose(u"clone", u"clone"), choose(u"name", u"nom"),
                        choose(u"largest stems used", u"plus grosses tiges utilisées")});
    // The rows come in the order of the table itself. The last column is asked of the plantation
    // code for each clone number, so the listing follows the limit defined there.
    for (const auto& [number, name] : *BiomassUtilities::CloneDic)
        out += line({QString::number(number), name.trimmed(),
                     QString::number(DataStrctPlantation::DeterminingMaxStemNumberEq(number))});
    writeOutput(out);
    return Printed;
}

} // namespace lignovar::cli
