// lignovar-cli run: the Compute of the window whose inputs a .lignovar file
// holds, with the report bytes that window's Compute shows.

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/Computations.h"
#include "inputs/InputsRequests.h"

namespace lignovar::cli {
namespace {

// An option that the kind of window of the file does not write.
void refusingOption(Arguments& args, const char* option, InputsKind kind)
{
    // Tests whether the option was typed, not its value, so --class-width is refused even when it
    // repeats the default.
    if (args.invocation().has(QLatin1String(option)))
        args.fail(QStringLiteral("--%1 does not go with the inputs of the %2 window")
                      .arg(QLatin1String(option), kindName(kind)),
                  QStringLiteral("--%1 ne va pas avec les données de la fenêtre %2")
                      .arg(QLatin1String(option), kindName(kind)));
}

} // namespace

// Checks the options in two passes: first their form, before the file is read, then whether they
// suit the kind of window, which only the file tells.
int runInputs(const Invocation& invocation)
{
    const QString command = QStringLiteral("run");
    Arguments args(invocation);
    const QString file = args.operand();
    ResultFiles files;
    files.plan = args.planPrecisions(QStringLiteral("plan"));
    files.details = args.optional(QStringLiteral("details"));
    files.pdf = args.optional(QStringLiteral("pdf"));
    files.exportFile = args.optional(QStringLiteral("export"));
    files.standTable = args.optional(QStringLiteral("stand-table"));
    files.classWidth = args.choice<int>(QStringLiteral("class-width"), {{"1", 1}, {"2", 2}, {"5", 5}, {"10", 10}},
                                        DefaultStandClassWidth)
                           .value_or(DefaultStandClassWidth);
    if (args.failed())
        return usageError(command, args.problem());
    const std::optional<QByteArray> bytes = readInputBytes(command, file);
    if (!bytes)
        return Usage;
    InputsReading read = ReadingInputsFile(*bytes);
    // Without inputs, read.problem holds the reason for the message.
    if (!read.inputs)
        return usageError(command, refusedInputsFile(file, read.problem));
    const InputsKind kind = kindOf(*read.inputs);
    // What remains allowed after these tests: plan, details, pdf, stand-table and class-width for
    // bushland; plan, details, pdf and export for plantation; pdf alone for an area; none of them
    // for the two sample sizes. Refusing the rest keeps an option from being dropped without a
    // word.
    if (kind != InputsKind::Bushland && kind != InputsKind::Plantation)
        for (const char* option : {"plan", "details"})
            refusingOption(args, option, kind);
    if (kind != InputsKind::Plantation)
        refusingOption(args, "export", kind);
    if (kind != InputsKind::Bushland)
        for (const char* option : {"stand-table", "class-width"})
            refusingOption(args, option, kind);
    if (kind == InputsKind::SimpleSampleSize || kind == InputsKind::StratifiedSampleSize)
        refusingOption(args, "pdf", kind);
    // The second test is needed because the refusals above were noted after the first one.
    if (args.failed())
        return usageError(command, args.problem());
    // Saves a copy of the inputs as read, before the computation starts.
    if (const int saved = savingInputsOption(invocation, [&] { return *read.inputs; }); saved != Printed)
        return saved;

    switch (kind) {
    case InputsKind::Bushland: {
        const BushlandInputs& inputs = std::get<BushlandInputs>(*read.inputs);
        // Comes before the request is built and computed, so that the file's own equations are in
        // place by then.
        AddingCustomEquations(inputs.customEquations);
        return computingBushland(BushlandRequestOf(inputs), files, file);
    }
    case InputsKind::Plantation: {
        // A named variable is needed, as computingPlantation takes its input by non-const
        // reference.
        PlantationComputeInput input = PlantationComputeInputOf(std::get<PlantationInputs>(*read.inputs));
        return computingPlantation(input, files, file);
    }
    case InputsKind::SimpleSampleSize: return computingSimpleSampleSize(std::get<SimpleSampleSizeInputs>(*read.inputs));
    case InputsKind::StratifiedSampleSize:
        return computingStratifiedSampleSize(std::get<StratifiedSampleSizeInputs>(*read.inputs));
    // Only this kind leaves the switch. A new InputsKind needs a case of its own that returns, or
    // the std::get below would throw on it.
    case InputsKind::Area: break;
    }
    const AreaInputs& inputs = std::get<AreaInputs>(*read.inputs);
    AreaInput input;
    input.verticeText = inputs.vertexText;
    input.units = inputs.units;
    input.datum = inputs.coordinateSystem;
    // Of the result files only the PDF is passed on, the others having been refused above.
    return computingArea(input, files.pdf, file);
}

} // namespace lignovar::cli
