// lignovar-cli area: the Compute of the area window on a vertex file or on
// the outline of a GIS file; the result message goes to standard output
// instead of a box, and what the window shows under its drawing (warnings
// about the outline, the geodesic area of longitude/latitude) to standard
// error; exit 1 when a vertex line gave more values than the area used.

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"
#include "cli/AreaInput.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/Computations.h"
#include "cli/PdfOutput.h"

#include <algorithm>

namespace lignovar::cli {
namespace {

// After the window's message about a vertex with fewer than two values (the
// first such vertex): the line of the file that holds it.
void namingShortVertexLine(const AreaInput& input, const PolygonArea& read)
{
    if (!input.vertexFile || !read.coordArray)
        return;
    const std::vector<PolygonArea::Row>& rows = *read.coordArray;
    const auto shortRow =
        std::find_if(rows.begin(), rows.end(), [](const PolygonArea::Row& row) { return row.size() < 2; });
    if (shortRow == rows.end())
        return;
    const std::size_t index = static_cast<std::size_t>(shortRow - rows.begin());
    const QString source = *input.vertexFile == QLatin1String("-") ? choose(u"standard input", u"l'entrée standard")
                                                                   : QStringLiteral("'%1'").arg(*input.vertexFile);
    writeError(
        choose(u"lignovar-cli: vertex %1 is line %2 of %3\n", u"lignovar-cli: le sommet %1 est la ligne %2 de %3\n")
            .arg(index + 1)
            .arg(read.coordLines.at(index))
            .arg(source));
}

} // namespace

int runArea(const Invocation& invocation)
{
    const QString command = QStringLiteral("area");
    Arguments args(invocation);
    int status = Printed;
    const std::optional<AreaInput> input = readingAreaInput(args, command, status);
    if (!input)
        return status;
    const std::optional<QString> pdf = args.optional(QStringLiteral("pdf"));
    const int saved = savingInputsOption(invocation, [&] {
        AreaInputs inputs;
        inputs.units = input->units;
        inputs.coordinateSystem = input->datum;
        inputs.vertexText = input->verticeText;
        const QString file = invocation.operands.value(0);
        inputs.source = dataSourceOf(file, std::nullopt);
        inputs.source.layer = args.optional(QStringLiteral("layer")).value_or(QString());
        if (invocation.has(QStringLiteral("feature")))
            inputs.source.feature = invocation.value(QStringLiteral("feature")).toInt();
        return WindowInputs(std::move(inputs));
    });
    if (saved != Printed)
        return saved;
    return computingArea(*input, pdf, invocation.operands.value(0));
}

int computingArea(const AreaInput& input, const std::optional<QString>& pdf, const QString& file)
{
    const CoordinateUnits units = input.units;
    const std::optional<CoordinateSystem> datum = input.datum;
    for (const QString& warning : input.warnings)
        writeError(warning + QLatin1Char('\n'));

    // The result message is the printed result: keep the boxes back until
    // the computation tells which one it was.
    terminal().hold();
    const AreaComputation result = ComputingArea(input.verticeText, units, datum);
    for (const MessageRecord& message : terminal().takeHeld()) {
        if (!result.message.isEmpty() && message.text == result.message && message.caption.isEmpty())
            continue;
        writeError(boxText(message));
    }
    if (result.message.isEmpty())
        namingShortVertexLine(input, result.polygonArea);
    // Longitude and latitude without a coordinate system give the area 0
    // after the selection message: no result.
    if (result.message.isEmpty() || (units == CoordinateUnits::LongitudeLatitude && !datum))
        return Stopped;
    writeOutput(result.message + QLatin1Char('\n'));
    const OutlineCheck check = CheckingOutline(result.polygonArea, units, datum);
    for (const QString& warning : Describing_OutlineWarnings(check))
        writeError(warning + QLatin1Char('\n'));
    if (const QString geodesic = Describing_GeodesicArea(check); !geodesic.isEmpty())
        writeError(geodesic + QLatin1Char('\n'));
    const int written = exportingPdf(pdf, [&] { return AreaReportDocument(result, check); });
    if (written != Printed)
        return written;
    if (const int saved = savingOutlineOption(input, result); saved != Printed)
        return saved;
    // The area stands as the window shows it, but not for the whole input: a
    // refused line stopped the reading, or values went unused.
    const PolygonArea& read = result.polygonArea;
    if (read.refusedLine || !check.overfull.empty())
        return Stopped;
    if (!read.coordArray || read.coordArray->empty())
        return noDataLine(file);
    return Printed;
}

} // namespace lignovar::cli
