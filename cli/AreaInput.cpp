/*
 * Turns the options and operand of the area command into one AreaInput, and after the computation
 * saves the outline when asked. readingAreaInput first checks the options, then lets the content
 * of a named file decide: an outline read from it supplies vertices, units and datum and ends the
 * reading early, while other input is taken as vertex text and needs --units. A refusal sets
 * status and returns nothing, so the caller only passes that status on. savingOutlineOption takes
 * the vertices and hectares from the computation's result and the rest from the same AreaInput, so
 * it has to run after the computation.
 */
#include "cli/AreaInput.h"

#include "geodata/OutlineFile.h"
#include "geodata/OutlineSaving.h"
#include "geodata/OutlineTexts.h"
#include "reference/BiomassUtilities.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace lignovar::cli {
namespace {

// These are the words --units accepts, so a message built from them can be typed back.
// LongitudeLatitude leaves the switch by break, which gives the function a return on each path.
QString unitsWord(CoordinateUnits units)
{
    switch (units) {
    case CoordinateUnits::Meters: return QStringLiteral("metres");
    case CoordinateUnits::UTM: return QStringLiteral("utm");
    case CoordinateUnits::LongitudeLatitude: break;
    }
    return QStringLiteral("lonlat");
}

// The options that name an outline.
QString namingOptions(const FileOutline& outline)
{
    // A layer name such as plots_2 is printed bare, while one with a space, such as north block,
    // goes in double quotes so that a shell keeps it as one argument.
    const bool plain = std::all_of(outline.layer.begin(), outline.layer.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
    });
    QString options =
        QStringLiteral("--layer ") + (plain ? outline.layer : QLatin1Char('"') + outline.layer + QLatin1Char('"'));
    // Numbers start at 1 and 0 leaves the option out: layer plots, feature 3, part 0 gives --layer
    // plots --feature 3.
    if (outline.feature > 0)
        options += QStringLiteral(" --feature %1").arg(outline.feature);
    if (outline.part > 0)
        options += QStringLiteral(" --part %1").arg(outline.part);
    return options;
}

// Why the options chose no outline of the file, in their terms.
QString describingChoiceFault(const OutlineChoice& choice)
{
    switch (choice.fault) {
    case OutlineChoice::Fault::FeatureOfPoints:
        // The layer is read from the first candidate, so this fault must come with at least one.
        return choose(u"The points of the layer %1 form one outline: leave out --feature.",
                      u"Les points de la couche %1 forment un seul contour : retirez --feature.")
            .arg(quoted(choice.candidates.front()->layer));
    case OutlineChoice::Fault::SeveralLeft: {
        QStringList lines;
        lines.append(choose(u"The file holds %1 outlines: name one with --layer and --feature (and --part for a "
                            u"part of a multi-part feature):",
                            u"Le fichier contient %1 contours : nommez-en un avec --layer et --feature (et --part "
                            u"pour une partie d'une entité en plusieurs parties) :")
                         .arg(choice.candidates.size()));
        // Each line starts with the options that select that outline, ready to copy, and ends with
        // its description.
        for (const FileOutline* outline : choice.candidates)
            lines.append(QStringLiteral("  ") + namingOptions(*outline) + QStringLiteral("  ")
                         + Describing_FileOutline(*outline));
        return lines.join(QLatin1Char('\n'));
    }
    // Naming these faults instead of using default lets a compiler warn when a new one is added
    // without a text here.
    case OutlineChoice::Fault::None:
    case OutlineChoice::Fault::InFile:
    case OutlineChoice::Fault::NotInFile: break;
    }
    return choice.problem;
}

} // namespace

std::optional<AreaInput> readingAreaInput(Arguments& args, const QString& command, int& status)
{
    const QString file = args.operand();
    // Stays empty without --units. That is accepted until the file proves to be no GIS file, so
    // the missing option can't be reported here.
    std::optional<CoordinateUnits> units;
    if (args.invocation().has(QStringLiteral("units")))
        units = args.choice<CoordinateUnits>(QStringLiteral("units"),
                                             {{"metres", CoordinateUnits::Meters},
                                              {"utm", CoordinateUnits::UTM},
                                              {"lonlat", CoordinateUnits::LongitudeLatitude}},
                                             std::nullopt);
    std::optional<CoordinateSystem> datum;
    if (const std::optional<QString> name = args.optional(QStringLiteral("datum"))) {
        datum = coordinateSystemFromName(*name);
        if (!datum)
            args.fail(QStringLiteral("--datum takes \"No GPS\", \"WGS 84\" or \"NAD 27\", not '%1'").arg(*name),
                      QStringLiteral("--datum prend \"No GPS\", \"WGS 84\" ou \"NAD 27\", pas '%1'").arg(*name));
    }
    OutlineSelection selection;
    selection.layer = args.optional(QStringLiteral("layer"));
    constexpr int most = std::numeric_limits<int>::max();
    if (args.invocation().has(QStringLiteral("feature")))
        selection.feature = args.wholeNumber(QStringLiteral("feature"), 1, most);
    if (args.invocation().has(QStringLiteral("part")))
        selection.part = args.wholeNumber(QStringLiteral("part"), 1, most);
    // The readings above only record a fault. Stopping here matters because an unknown datum name
    // leaves datum empty, which below would look like an option not given.
    if (args.failed()) {
        status = usageError(command, args.problem());
        return std::nullopt;
    }
    const bool choosing = selection.layer || selection.feature || selection.part;

    AreaInput input;
    input.saveOutline = args.optional(QStringLiteral("save-outline"));
    // Only the last suffix is dropped: parcel.v2.gpx gives parcel.v2. Standard input has no name
    // to offer.
    input.name = file == QLatin1String("-") ? QString() : QFileInfo(file).completeBaseName();
    // Standard input is a vertex list; a file may be a GIS file.
    if (file != QLatin1String("-")) {
        if (!checkReadable(command, file)) {
            status = Usage;
            return std::nullopt;
        }
        const OutlineFileContents contents = ReadingOutlineFile(file);
        if (contents.status == OutlineFileStatus::Refused) {
            writeError(contents.problem + QLatin1Char('\n'));
            status = Usage;
            return std::nullopt;
        }
        // A status other than Refused or Read falls through to the vertex list below.
        if (contents.status == OutlineFileStatus::Read) {
            const OutlineChoice choice = ChoosingOutline(contents, selection);
            if (!choice.outline) {
                writeError(describingChoiceFault(choice) + QLatin1Char('\n'));
                // A wrong choice of options is a usage error; a file that yields no outline for
                // another reason is a stopped computation.
                status = choice.selectionProblem() ? Usage : Stopped;
                return std::nullopt;
            }
            const FileOutline& outline = *choice.outline;
            // The options may repeat what the file says but not contradict it. Both sides of the
            // datum test are optionals, so a datum given for an outline without a coordinate
            // system counts as a contradiction.
            if ((units && *units != outline.units) || (datum && datum != outline.coordinateSystem)) {
                const QString given =
                    outline.coordinateSystem
                        ? QStringLiteral("--units %1 --datum \"%2\"")
                              .arg(unitsWord(outline.units), coordinateSystemName(*outline.coordinateSystem))
                        : QStringLiteral("--units %1").arg(unitsWord(outline.units));
                status = usageError(
                    command, BiomassUtilities::Choose(QStringLiteral("the file gives its vertices as %1: leave out "
                                                                     "--units and --datum"),
                                                      QStringLiteral("le fichier donne ses sommets en %1 : retirez "
                                                                     "--units et --datum"))
                                 .arg(given));
                return std::nullopt;
            }
            // vertexFile stays empty on this path: the vertex text is made from the outline, so
            // its line numbers match no line of the file and namingShortVertexLine must stay
            // silent.
            input.verticeText = outlineVerticesText(outline);
            input.units = outline.units;
            input.datum = outline.coordinateSystem;
            input.warnings = outline.warnings;
            input.planeSystem = outline.planeSystem;
            if (!outline.name.isEmpty())
                input.name = outline.name;
            return input;
        }
        // Without --units, a file that only has the extension of an outline file gets this clearer
        // message. With --units it is read as a vertex list whatever its extension.
        if (!units && HasOutlineFileExtension(file)) {
            writeError(Describing_NotVectorFile(file) + QLatin1Char('\n'));
            status = Usage;
            return std::nullopt;
        }
    }
    if (!units) {
        // Called for its effect alone: the option is absent, so this records the problem that
        // args.problem() returns on the next line.
        args.required(QStringLiteral("units"));
        status = usageError(command, args.problem());
        return std::nullopt;
    }
    if (choosing) {
        status = usageError(
            command, BiomassUtilities::Choose(QStringLiteral("--layer, --feature and --part choose an outline of a GIS "
                                                             "file, not of a vertex list"),
                                              QStringLiteral("--layer, --feature et --part choisissent un contour d'un "
                                                             "fichier SIG, pas d'une liste de sommets")));
        return std::nullopt;
    }
    // computingArea gives no result for longitude and latitude without a datum, so the case is
    // refused before the text is read. Metres and utm go on with an empty datum.
    if (*units == CoordinateUnits::LongitudeLatitude && !datum) {
        status = usageError(command, choose(u"--units lonlat needs --datum: \"No GPS\" when the coordinate system "
                                            u"is not known (GRS 80), \"WGS 84\" (also for NAD 83 data) or \"NAD 27\"",
                                            u"--units lonlat demande --datum : \"No GPS\" si le système de "
                                            u"coordonnées n'est pas connu (GRS 80), \"WGS 84\" (aussi pour les "
                                            u"données NAD 83) ou \"NAD 27\""));
        return std::nullopt;
    }
    // Read last, after the option checks, so that a refused command does not consume standard
    // input.
    const std::optional<QString> text = readInputText(command, file);
    if (!text) {
        status = Usage;
        return std::nullopt;
    }
    input.verticeText = *text;
    input.vertexFile = file;
    input.units = *units;
    input.datum = datum;
    return input;
}

int savingOutlineOption(const AreaInput& input, const AreaComputation& result)
{
    if (!input.saveOutline)
        return Printed;
    OutlineToSave outline;
    // The vertices are those the computation read, not the input text again, so the saved outline
    // and its hectares belong together.
    outline.vertices = outlineVertices(result.polygonArea);
    outline.units = input.units;
    outline.coordinateSystem = input.datum;
    outline.planeSystem = input.planeSystem;
    outline.hectares = result.hectares;
    outline.name = input.name;
    const QString problem = SavingOutline(*input.saveOutline, outline);
    // SavingOutline answers with the text of the problem; an empty text means the file was
    // written.
    if (problem.isEmpty())
        return Printed;
    writeError(QStringLiteral("lignovar-cli: ") + problem + QLatin1Char('\n'));
    return Usage;
}

} // namespace lignovar::cli
