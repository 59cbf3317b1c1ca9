// lignovar-cli bushland: the Compute of the bushland window on an inventory
// file, with the custom equations of a parameter file imported first.

#include "bushland/BushlandComputation.h"
#include "bushland/DetailExport.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"


namespace lignovar::cli {
namespace {

enum class AreaUnit { Hectare, SquareMetre };

// An area box: the number in hectares, 0 when the text is not a number (the
// computation then asks for the area), square metres divided by 10000.
double hectaresOf(const QString& text, AreaUnit unit)
{
    const double value = Numbers::readDouble(text).value_or(0.0);
    return unit == AreaUnit::SquareMetre ? value / 10000 : value;
}

std::optional<AreaUnit> areaUnit(Arguments& args, const QString& name)
{
    return args.choice<AreaUnit>(name, {{"ha", AreaUnit::Hectare}, {"m2", AreaUnit::SquareMetre}}, AreaUnit::Hectare);
}

// The name under which a parameter file is opened: "-" is standard input.
QString parameterFileName(const QString& name)
{
    return name == QLatin1String("-") ? QStringLiteral("/dev/stdin") : name;
}

} // namespace

int runBushland(const Invocation& invocation)
{
    const QString command = QStringLiteral("bushland");
    Arguments args(invocation);
    const QString file = args.operand();
    const std::optional<QString> landArea = args.required(QStringLiteral("land-area"));
    const std::optional<QString> plotArea = args.required(QStringLiteral("plot-area"));
    const std::optional<AreaUnit> landUnit = areaUnit(args, QStringLiteral("land-unit"));
    const std::optional<AreaUnit> plotUnit = areaUnit(args, QStringLiteral("plot-unit"));
    const std::optional<Units> diameterUnits =
        args.choice<Units>(QStringLiteral("diameter-unit"), {{"mm", Units::mm}, {"cm", Units::cm}}, Units::cm);
    const std::optional<Units> heightUnits =
        args.choice<Units>(QStringLiteral("height-unit"), {{"cm", Units::cm}, {"m", Units::m}}, Units::m);
    const std::optional<QString> equations = args.optional(QStringLiteral("equations"));
    const std::optional<QString> details = args.optional(QStringLiteral("details"));
    if (equations && *equations == QLatin1String("-") && file == QLatin1String("-"))
        args.fail(QStringLiteral("standard input can hold the inventory or the equations, not both"),
                  QStringLiteral("l'entrée standard peut contenir l'inventaire ou les équations, pas les deux"));
    if (args.failed())
        return usageError(command, args.problem());

    // The import reports a file it cannot open as a failure of its own; here
    // an unreadable file is a usage error, found before anything is read.
    if (equations && !checkReadable(command, *equations))
        return Usage;
    const std::optional<QString> text = readInputText(command, file);
    if (!text)
        return Usage;
    if (equations)
        BiomassUtilities::ImportingTxtFile_CustomParams(parameterFileName(*equations));

    BushlandRequest request;
    request.location = args.optional(QStringLiteral("location")).value_or(QString());
    request.landArea = hectaresOf(*landArea, *landUnit);
    request.plotArea = hectaresOf(*plotArea, *plotUnit);
    request.dataText = *text;
    request.diameterUnits = *diameterUnits;
    request.heightUnits = *heightUnits;
    // No editor here: an unknown species code is refused with its message.
    DataStrctUnCultived uncultData;
    const BushlandResult result = ComputingBushlandReport(uncultData, request);
    if (result.result == TreatCase::NothingDone)
        return noDataLine(file);
    if (result.result != TreatCase::Completed)
        return Stopped;
    writeOutput(result.report);
    if (details) {
        // What the result window's "Export details (CSV)" writes.
        const bool written = guarded(QStringLiteral("Error: TextForm::ExportDetailsButton_Click   "), false, [&] {
            WritingBushlandDetailCsv(CollectingBushlandDetail(uncultData, request.location, request.plotArea),
                                     *details);
            return true;
        });
        if (!written)
            return Usage;
    }
    return Printed;
}

} // namespace lignovar::cli
