// lignovar-cli bushland: the Compute of the bushland window on an inventory
// file, with the custom equations of a parameter file imported first.

#include "bushland/BushlandComputation.h"
#include "bushland/NoeudTreeData.h"
#include "bushland/StandTable.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/Computations.h"
#include "cli/PdfOutput.h"
#include "inputs/InputsRequests.h"
#include "platform/InputTexts.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"
#include "sheets/DetailSheets.h"
#include "sheets/SheetWriting.h"

#include <algorithm>

namespace lignovar::cli {
namespace {

// Whether an area is typed in square metres (else hectares).
std::optional<bool> squareMetres(Arguments& args, const QString& name)
{
    // Each area has its own unit option, so a land area in hectares can go with a plot area in
    // square metres. Without the option the flag is false, hectares.
    return args.choice<bool>(name, {{"ha", false}, {"m2", true}}, false);
}

// The name under which a parameter file is opened: "-" is standard input.
QString parameterFileName(const QString& name)
{
    // The import takes a file name and not a stream, so standard input has to be reached through
    // its device path.
    return name == QLatin1String("-") ? QStringLiteral("/dev/stdin") : name;
}

// An equation file that could not be imported whole: computing with part of
// it, or with the built-in equations instead, would not be what was asked.
int notImportedWhole(const QString& name, const BiomassUtilities::CustomParamsImport& imported)
{
    // An import that stopped altogether gets a message without line numbers; the list further down
    // is for an import that went on past some lines.
    if (imported.stopped) {
        writeError(BiomassUtilities::Choose(
                       QStringLiteral("lignovar-cli: '%1' could not be imported: nothing was computed\n"),
                       QStringLiteral("lignovar-cli : '%1' n'a pas pu être importé : rien n'a été calculé\n"))
                       .arg(name));
        return Usage;
    }
    QStringList lines;
    for (const BiomassUtilities::SkippedLine& skipped : imported.skippedLines)
        lines.append(QString::number(skipped.line));
    // Put before the first line of the skipped text and, through the replace below, after each of
    // its line breaks, so that every line on standard error begins with the program's name.
    const QString prefix =
        BiomassUtilities::Choose(QStringLiteral("lignovar-cli: "), QStringLiteral("lignovar-cli : "));
    writeError(BiomassUtilities::Choose(
                   QStringLiteral("lignovar-cli: '%1' could not be imported whole (lines passed over: %2): nothing "
                                  "was computed\n"),
                   QStringLiteral("lignovar-cli : '%1' n'a pas pu être importé en entier (lignes écartées : %2) : "
                                  "rien n'a été calculé\n"))
                   .arg(name, lines.join(QStringLiteral(", ")))
               + prefix + imported.skippedText().replace(QLatin1Char('\n'), QLatin1Char('\n') + prefix)
               + QLatin1Char('\n'));
    return Usage;
}

// The unit a heading of the inventory names: taken when the option is not
// given (with a note), a usage error when the option gives another.
bool takingHeadingUnit(const QString& command, const std::optional<HeadingUnit>& named, bool given, bool diameters,
                       Units& units)
{
    // Nothing to settle when no heading names a unit or when it agrees with the one in use,
    // whether that was typed or is the default.
    if (!named || named->unit == units)
        return true;
    const QString what = diameters ? BiomassUtilities::Choose(QStringLiteral("diameters"), QStringLiteral("diamètres"))
                                   : BiomassUtilities::Choose(QStringLiteral("heights"), QStringLiteral("hauteurs"));
    // With a heading in mm and a unit of cm, a typed cm is refused here, while a default cm is
    // replaced by mm below.
    if (given) {
        usageError(command, BiomassUtilities::Choose(QStringLiteral("--%1 %2 disagrees with the heading %3, which "
                                                                    "gives the %4 in %5"),
                                                     QStringLiteral("--%1 %2 contredit le titre %3, qui donne les %4 "
                                                                    "en %5"))
                                .arg(diameters ? QStringLiteral("diameter-unit") : QStringLiteral("height-unit"),
                                     unitName(units), named->heading, what, unitName(named->unit)));
        return false;
    }
    // Assigned before the note is written, because the note names the unit from this variable. The
    // caller's variable changes too and goes into the request.
    units = named->unit;
    writeError(BiomassUtilities::Choose(QStringLiteral("lignovar-cli: %1 in %2, as the heading %3 says\n"),
                                        QStringLiteral("lignovar-cli : %1 en %2, comme le dit le titre %3\n"))
                   .arg(what, unitName(units), named->heading));
    return true;
}

// The field the loader refused, after its message: where it stands in the
// file (line of a text, row of a sheet), which field and what it should be.
void namingRefusedField(const DataStrctUnCultived::RefusedField& refused, const QString& file,
                        const SheetDataText& sheet)
{
    const bool inSheet = refused.line >= 1 && refused.line <= static_cast<qsizetype>(sheet.rows.size());
    const QString where =
        inSheet ? BiomassUtilities::Choose(QStringLiteral("row %1 of sheet '%2' of '%3'"),
                                           QStringLiteral("ligne %1 de la feuille '%2' de '%3'"))
                      .arg(QString::number(sheet.rows[static_cast<size_t>(refused.line - 1)]), sheet.sheet, file)
        : file == QLatin1String("-")
            ? BiomassUtilities::Choose(QStringLiteral("line %1 of standard input"),
                                       QStringLiteral("ligne %1 de l'entrée standard"))
                  .arg(refused.line)
            : BiomassUtilities::Choose(QStringLiteral("line %1 of '%2'"), QStringLiteral("ligne %1 de '%2'"))
                  .arg(QString::number(refused.line), file);
    struct Field {
        const char16_t* english;
        const char16_t* french;
    };
    // Names and Expected run in the order of the fields on a line, so entry 0 of both describes
    // field 1. A field added to the format needs an entry in both, and the limit 6 in the clamp
    // and in the test for a missing height has to follow.
    static constexpr Field Names[] = {{u"plot number", u"numéro de parcelle"},
                                      {u"species code", u"code d'espèce"},
                                      {u"tree number", u"numéro d'arbre"},
                                      {u"diameter code", u"code du diamètre"},
                                      {u"diameter", u"diamètre"},
                                      {u"height", u"hauteur"}};
    static constexpr Field Expected[] = {
        {u"a whole number", u"un nombre entier"},          {u"a species code", u"un code d'espèce"},
        {u"a whole number", u"un nombre entier"},          {u"DBH, DRC, D15 or DHP", u"DBH, DRC, D15 ou DHP"},
        {u"a number above 0", u"un nombre supérieur à 0"}, {u"a number", u"un nombre"}};
    const auto chosen = [](const Field& field) {
        return BiomassUtilities::Choose(QString::fromUtf16(field.english), QString::fromUtf16(field.french));
    };
    // The clamp keeps the subscript inside both tables: field 1 gives index 0, field 6 gives 5,
    // and a number beyond either end takes the nearest entry.
    const size_t index = static_cast<size_t>(std::clamp(refused.field, 1, 6) - 1);
    // A height that was not measured can be estimated instead.
    const QString missing = refused.field == 6 && isMissingHeightText(refused.text.toStdString())
                                ? BiomassUtilities::Choose(QStringLiteral(" (--missing-heights estimate estimates it)"),
                                                           QStringLiteral(" (--missing-heights estimate l'estime)"))
                                : QString();
    // All values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a refused text that itself contains %5 would be filled in as if it were a marker.
    writeError(BiomassUtilities::Choose(QStringLiteral("lignovar-cli: %1, field %2 (%3): '%4' is not %5%6\n"),
                                        QStringLiteral("lignovar-cli : %1, champ %2 (%3) : '%4' n'est pas %5%6\n"))
                   .arg(where, QString::number(index + 1), chosen(Names[index]), refused.text, chosen(Expected[index]),
                        missing));
}

} // namespace

// Works in stages, each of which can end the command with its own status: options, inventory,
// units from the headings, equations, saved inputs, computation. Later stages rely on the earlier
// ones, so they can't be reordered freely; the reasons stand at the steps.
int runBushland(const Invocation& invocation)
{
    const QString command = QStringLiteral("bushland");
    Arguments args(invocation);
    const QString file = args.operand();
    // A missing area is recorded in args and the reading goes on; the value may be dereferenced
    // only after the args.failed() test.
    const std::optional<QString> landArea = args.required(QStringLiteral("land-area"));
    const std::optional<QString> plotArea = args.required(QStringLiteral("plot-area"));
    const std::optional<bool> landInSquareMetres = squareMetres(args, QStringLiteral("land-unit"));
    const std::optional<bool> plotInSquareMetres = squareMetres(args, QStringLiteral("plot-unit"));
    const std::optional<Units> diameterUnits =
        args.choice<Units>(QStringLiteral("diameter-unit"), {{"mm", Units::mm}, {"cm", Units::cm}}, Units::cm);
    const std::optional<Units> heightUnits =
        args.choice<Units>(QStringLiteral("height-unit"), {{"cm", Units::cm}, {"m", Units::m}}, Units::m);
    // Noted separately because a unit that was typed and the same unit taken as the default look
    // alike once read, and takingHeadingUnit treats them differently.
    const bool diameterUnitGiven = invocation.has(QStringLiteral("diameter-unit"));
    const bool heightUnitGiven = invocation.has(QStringLiteral("height-unit"));
    SheetReading reading;
    // The chosen type is itself an optional, so choice returns one optional inside another.
    // value_or folds an empty outer one into an empty inner one: no diameter code given.
    reading.diameterCode =
        args.choice<std::optional<QString>>(
                QStringLiteral("diameter-code"),
                {{"DBH", QStringLiteral("DBH")}, {"DRC", QStringLiteral("DRC")}, {"D15", QStringLiteral("D15")}},
                std::optional<QString>())
            .value_or(std::nullopt);
    const std::optional<QString> equations = args.optional(QStringLiteral("equations"));
    const std::optional<QString> details = args.optional(QStringLiteral("details"));
    const std::optional<QString> sheet = args.optional(QStringLiteral("sheet"));
    const std::vector<double> plan = args.planPrecisions(QStringLiteral("plan"));
    const std::optional<QString> pdf = args.optional(QStringLiteral("pdf"));
    const std::optional<QString> standTableFile = args.optional(QStringLiteral("stand-table"));
    const std::optional<int> classWidth = args.choice<int>(
        QStringLiteral("class-width"), {{"1", 1}, {"2", 2}, {"5", 5}, {"10", 10}}, DefaultStandClassWidth);
    const std::optional<MissingHeights> missingHeights = args.choice<MissingHeights>(
        QStringLiteral("missing-heights"), {{"stop", MissingHeights::Stop}, {"estimate", MissingHeights::Estimate}},
        MissingHeights::Stop);
    std::optional<HeightModels::HeightModel> heightModel;
    // An unknown model name is reported first. A known model without --missing-heights estimate is
    // refused too, since it would otherwise be given without having any effect.
    if (const std::optional<QString> named = args.optional(QStringLiteral("height-model"))) {
        heightModel = HeightModels::modelNamed(*named);
        if (!heightModel)
            args.fail(QStringLiteral("--height-model takes %1, not '%2'").arg(HeightModels::typedModelNames(), *named),
                      QStringLiteral("--height-model prend %1, pas '%2'").arg(HeightModels::typedModelNames(), *named));
        else if (*missingHeights != MissingHeights::Estimate)
            args.fail(QStringLiteral("--height-model goes with --missing-heights estimate"),
                      QStringLiteral("--height-model va avec --missing-heights estimate"));
    }
    // Standard input can be read only once: the inventory would use it up and leave nothing for
    // the equations.
    if (equations && *equations == QLatin1String("-") && file == QLatin1String("-"))
        args.fail(QStringLiteral("standard input can hold the inventory or the equations, not both"),
                  QStringLiteral("l'entrée standard peut contenir l'inventaire ou les équations, pas les deux"));
    // Past this point the two areas and the chosen units hold values, which the dereferences below
    // depend on.
    if (args.failed())
        return usageError(command, args.problem());

    // The import reports a file it cannot open as a failure of its own; here
    // an unreadable file is a usage error, found before anything is read.
    if (equations && !checkReadable(command, *equations))
        return Usage;
    // Passed to readDataInput along with the other arguments, and returned when no text comes
    // back; Usage is the status unless the reading sets another.
    int unreadStatus = Usage;
    SheetDataText sheetFacts;
    // sheetFacts brings back what the text alone can't tell: the units named in headings, the
    // sheet and rows the lines came from, and the plot labels. It is needed up to the detail
    // files.
    std::optional<DataText> text =
        readDataInput(command, file, sheet, SheetLayout::Bushland, unreadStatus, reading, &sheetFacts);
    if (!text)
        return unreadStatus;
    // Copies, because a heading may still change them.
    Units diameterUnit = *diameterUnits;
    Units heightUnit = *heightUnits;
    // The || stops at the first disagreement, so with two wrong units only the diameters are
    // reported. takingHeadingUnit has written the message by then, which leaves only the status to
    // return.
    if (!takingHeadingUnit(command, sheetFacts.diameterUnit, diameterUnitGiven, true, diameterUnit)
        || !takingHeadingUnit(command, sheetFacts.heightUnit, heightUnitGiven, false, heightUnit))
        return Usage;
    // The request isn't handed the imported equations, and neither is CustomEquationsUsedBy, so
    // the import has to be finished before the inputs are saved and the computation starts.
    if (equations) {
        const BiomassUtilities::CustomParamsImport imported =
            BiomassUtilities::ImportingTxtFile_CustomParams(parameterFileName(*equations));
        if (!imported.whole())
            return notImportedWhole(*equations, imported);
    }

    BushlandRequest request;
    request.location = args.optional(QStringLiteral("location")).value_or(QString());
    // An area that is not a number is 0: the computation then asks for it.
    request.landArea = readingAreaText(*landArea, *landInSquareMetres);
    // Converted with the flag of --plot-unit, independently of the land area's unit.
    request.plotArea = readingAreaText(*plotArea, *plotInSquareMetres);
    request.diameterUnits = diameterUnit;
    request.heightUnits = heightUnit;
    request.missingHeights = *missingHeights;
    request.heightModel = heightModel;
    // Builds the record from what the user typed for the areas, with their unit flags, but from
    // the request for the diameter and height units, so a unit taken from a heading is what gets
    // saved. It reads *text and must therefore run before the text is moved into the request.
    const int saved = savingInputsOption(invocation, [&] {
        BushlandInputs inputs;
        inputs.location = request.location;
        inputs.landArea = {boxValueOf(*landArea), *landInSquareMetres};
        inputs.plotArea = {boxValueOf(*plotArea), *plotInSquareMetres};
        inputs.diameterUnits = request.diameterUnits;
        inputs.heightUnits = request.heightUnits;
        inputs.missingHeights = request.missingHeights;
        inputs.heightModel = request.heightModel;
        inputs.dataText = boxTextOfData(*text);
        inputs.source = dataSourceOf(file, sheet);
        inputs.customEquations = CustomEquationsUsedBy(inputs.dataText);
        return WindowInputs(std::move(inputs));
    });
    // Inputs that could not be saved end the command before any result is printed.
    if (saved != Printed)
        return saved;
    // From here the data lives in the request; text must not be read again.
    request.dataText = std::move(*text);
    // The result files are filled by position, so the order must follow ResultFiles. The fourth
    // entry is left empty here.
    return computingBushland(request, {plan, details, pdf, std::nullopt, standTableFile, *classWidth}, file,
                             sheetFacts);
}

// uncultData is handed to the computation and read again afterwards for the refused field, the
// stand table and the details, so it has to outlive all of them. The parameter file serves only
// the messages, and sheet the place of a refused field and the plot labels. Results go to standard
// output before any file is written, so they stay visible when a file fails.
int computingBushland(const BushlandRequest& request, const ResultFiles& files, const QString& file,
                      const SheetDataText& sheet)
{
    // No editor here: an unknown species code is refused with its message.
    DataStrctUnCultived uncultData;
    const BushlandResult result = ComputingBushlandReport(uncultData, request);
    // No data at all gets its own message and status, apart from a computation that began and was
    // stopped.
    if (result.result == TreatCase::NothingDone)
        return noDataLine(file);
    if (result.result != TreatCase::Completed) {
        if (uncultData.refusedField)
            namingRefusedField(*uncultData.refusedField, file, sheet);
        return Stopped;
    }
    writeOutput(result.report);
    writeOutput(result.heightsBlock);
    writingPlan(result.plan, files.plan);
    // The name - prints the stand table after the report; any other name is a file to write. At
    // most one of the two flags is true, and both are false without the option.
    const bool standTableShown = files.standTable && *files.standTable == QLatin1String("-");
    const bool standTableWritten = files.standTable && !standTableShown;
    // Workbooks of the details and the PDF hold the stand table too.
    const bool standTableInDetails = files.details && sheetFileFormat(*files.details) != SheetFileFormat::Csv;
    std::optional<StandTable> standTable;
    // The table is computed once for all its uses, and not at all when no output needs it. The
    // dereferences below count on these three conditions, so a new use of the table needs its
    // condition added here.
    if (files.standTable || standTableInDetails || files.pdf)
        standTable = Computing_StandTable(*uncultData.TreeBiomass, uncultData.DiameterUnits(), request.plotArea,
                                          result.plan.N, files.classWidth);
    // The leading line break sets the table apart from the text printed before it.
    if (standTableShown)
        writeOutput(QStringLiteral("\r\n") + Writing_StandTable(*standTable));
    if (!result.nonFinite.isEmpty())
        writeError(result.nonFinite + QLatin1Char('\n'));
    // A result that is not a number is printed as the window shows it, but
    // it is no success.
    const int whole = result.nonFinite.isEmpty() ? Printed : Stopped;
    if (standTableWritten) {
        // exportingDetails takes a file name and a function that writes it, so it serves the stand
        // table as well as the details.
        const int written = exportingDetails(files.standTable, [&](const QString& fileName) {
            writeFileSafely(fileName, StandTableFile(*standTable, fileName));
        });
        if (written != Printed)
            return written;
    }
    // The status can already be Stopped here, when a result was not a number although the
    // requested files were written.
    if (!files.details && !files.pdf)
        return whole;
    // Collected once and shared by the details file and the PDF, and only when one of them is
    // wanted.
    BushlandDetail detail = CollectingBushlandDetail(uncultData, request.location, request.plotArea);
    // The labels come from the sheet that was read, not from the computation, so they have to be
    // added before the detail is written.
    detail.plotLabels = sheet.plotLabels;
    // A null pointer tells the writer to leave the stand table out, which is the case for a CSV
    // file.
    const int written = exportingDetails(files.details, [&](const QString& fileName) {
        writeFileSafely(fileName, BushlandDetailFile(detail, fileName, standTableInDetails ? &*standTable : nullptr));
    });
    // A details file that failed ends the command before the PDF is attempted.
    if (written != Printed)
        return written;
    const int printed =
        exportingPdf(files.pdf, [&] { return BushlandReportDocument(result, detail, request.location, *standTable); });
    // A failed PDF outranks a result that is not a number: with both, the status of the PDF is
    // returned; with the PDF written, Stopped still comes through.
    return printed != Printed ? printed : whole;
}

} // namespace lignovar::cli
