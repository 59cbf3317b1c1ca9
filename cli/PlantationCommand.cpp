// lignovar-cli plantation: the Compute of the plantation window on a file of
// sample plants, simple (--trees) or stratified (--strata) random sampling.

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/Computations.h"
#include "cli/PdfOutput.h"
#include "inputs/InputsRequests.h"
#include "plantation/PlantationComputation.h"
#include "platform/InputTexts.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"
#include "sheets/DetailSheets.h"

namespace lignovar::cli {
namespace {

constexpr int minimumStrata = 2;
constexpr int maximumStrata = 10;
constexpr double maximumMortality = 40; // percent

// "N1[@M1],N2[@M2],...": the number-of-trees box and the mortality of each
// stratum.
std::vector<StratumEntry> strataOf(Arguments& args, const QString& list)
{
    const QString name = QStringLiteral("strata");
    std::vector<StratumEntry> strata;
    const QStringList items = list.split(QLatin1Char(','));
    // Both bounds are allowed: 2 and 10 strata pass, 1 and 11 do not. The split keeps empty parts,
    // so an empty list counts as one stratum and "100,200," as three.
    if (items.size() < minimumStrata || items.size() > maximumStrata) {
        args.fail(QStringLiteral("--strata takes %1 to %2 strata, not %3")
                      .arg(minimumStrata)
                      .arg(maximumStrata)
                      .arg(items.size()),
                  QStringLiteral("--strata prend %1 à %2 strates, pas %3")
                      .arg(minimumStrata)
                      .arg(maximumStrata)
                      .arg(items.size()));
        return strata;
    }
    for (const QString& item : items) {
        // In "1200@5,800" the first item has its @ at index 4, giving the trees "1200" and the
        // mortality "5". The second has none (-1), so all of "800" is the number of trees and
        // Mortality keeps the default of StratumEntry.
        const qsizetype at = item.indexOf(QLatin1Char('@'));
        StratumEntry entry;
        entry.TreeNbText = args.digitsOnly(name, at < 0 ? item : item.left(at));
        if (at >= 0)
            entry.Mortality = args.percentage(name, item.mid(at + 1), 0, maximumMortality);
        strata.push_back(entry);
    }
    return strata;
}

// The export of the result window: the text exactly, UTF-8. False after the
// window's message when it cannot be written.
bool exportText(const QString& fileName, const QString& text)
{
    // Only FileWriteError is turned into a message and false; another exception passes on to the
    // caller.
    try {
        writeFileSafely(fileName, text.toUtf8());
        return true;
    } catch (const FileWriteError& e) {
        showPlain(QStringLiteral("Error: TextForm::ExpotTxtButton_Click   ") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace

// Reads all the options first, collecting problems in args, then the data file, then writes the
// inputs file if asked, and last hands over to computingPlantation. Nothing is read or written
// before the options have passed.
int runPlantation(const Invocation& invocation)
{
    const QString command = QStringLiteral("plantation");
    Arguments args(invocation);
    const QString file = args.operand();
    PlantationComputeInput input;
    // The 0 only fills the field when no clone could be read; the smallest clone accepted here is
    // 1.
    input.CloneSelected = args.wholeNumber(QStringLiteral("clone"), 1, 18).value_or(0);
    const std::optional<QString> area = args.required(QStringLiteral("area"));
    // Stays optional until args.failed() has been checked; it is dereferenced only after that.
    const std::optional<bool> squareMetres =
        args.choice<bool>(QStringLiteral("area-unit"), {{"ha", false}, {"m2", true}}, false);
    const std::optional<QString> trees = args.optional(QStringLiteral("trees"));
    const std::optional<QString> strata = args.optional(QStringLiteral("strata"));
    // Exactly one of the two options must be present, since it decides the sampling method. A
    // failure is only noted here, and reading goes on until args.failed() is tested.
    if (trees && strata)
        args.fail(QStringLiteral("--trees and --strata exclude each other"),
                  QStringLiteral("--trees et --strata s'excluent"));
    else if (!trees && !strata)
        args.fail(QStringLiteral("--trees (simple random sampling) or --strata (stratified) is needed"),
                  QStringLiteral("--trees (échantillonnage aléatoire simple) ou --strata (stratifié) est nécessaire"));
    // In a stratified run each stratum carries its own mortality, so a single one for the whole
    // plantation would have nowhere to apply.
    if (strata && invocation.has(QStringLiteral("mortality")))
        args.fail(QStringLiteral("--mortality goes with --trees; give each stratum its mortality in --strata"),
                  QStringLiteral("--mortality va avec --trees ; donnez la mortalité de chaque strate dans --strata"));
    input.IsSimpleRS = !strata;
    if (trees)
        input.TotalNbTrees = Reading_NbTrees(args.digitsOnly(QStringLiteral("trees"), *trees)).value_or(0);
    input.Mortality = args.percentageOption(QStringLiteral("mortality"), 0, maximumMortality, 0);
    if (strata)
        input.Strata = strataOf(args, *strata);
    input.cmDiamUnit =
        args.choice<bool>(QStringLiteral("diameter-unit"), {{"mm", false}, {"cm", true}}, false).value_or(false);
    input.mtHeightUnit =
        args.choice<bool>(QStringLiteral("height-unit"), {{"cm", false}, {"m", true}}, false).value_or(false);
    input.Location = args.optional(QStringLiteral("location")).value_or(QString());
    const std::optional<QString> exportFile = args.optional(QStringLiteral("export"));
    const std::optional<QString> details = args.optional(QStringLiteral("details"));
    const std::optional<QString> sheet = args.optional(QStringLiteral("sheet"));
    const std::vector<double> plan = args.planPrecisions(QStringLiteral("plan"));
    const std::optional<QString> pdf = args.optional(QStringLiteral("pdf"));
    if (args.failed())
        return usageError(command, args.problem());
    // Starts as Usage so that there is an exit status to return even if readDataInput leaves it
    // alone.
    int unreadStatus = Usage;
    // The layout of the expected sheet follows the sampling method, so IsSimpleRS must be settled
    // before the data file is read.
    const SheetLayout layout = input.IsSimpleRS ? SheetLayout::PlantationSimple : SheetLayout::PlantationStratified;
    std::optional<DataText> text = readDataInput(command, file, sheet, layout, unreadStatus);
    if (!text)
        return unreadStatus;
    // An area that is not a number is 0: the checks then ask for it.
    input.Area = readingAreaText(*area, *squareMetres);
    // The function captures by reference and reads text, area and input, so it has to run before
    // text is moved into input below. It stores the area as typed, together with its unit, rather
    // than the converted input.Area.
    const int saved = savingInputsOption(invocation, [&] {
        PlantationInputs inputs;
        inputs.clone = input.CloneSelected;
        inputs.location = input.Location;
        inputs.area = {boxValueOf(*area), *squareMetres};
        inputs.stratified = !input.IsSimpleRS;
        if (trees)
            inputs.trees = digitsValueOf(*trees);
        inputs.mortality = input.Mortality;
        // A simple run has no entries in input.Strata, so the list stays empty.
        for (const StratumEntry& stratum : input.Strata)
            inputs.strata.push_back({digitsValueOf(stratum.TreeNbText), stratum.Mortality});
        inputs.cmDiameters = input.cmDiamUnit;
        inputs.mHeights = input.mtHeightUnit;
        inputs.dataText = boxTextOfData(*text);
        inputs.source = dataSourceOf(file, sheet);
        return WindowInputs(std::move(inputs));
    });
    // Printed also means that the option was not given; otherwise a failed save ends the run
    // before anything is computed.
    if (saved != Printed)
        return saved;
    // Moved only now: text must not be used after this line.
    input.TreeData = std::move(*text);
    // The braces fill ResultFiles in the order of its members, so a member added or moved there
    // has to be followed here. A plantation has no stand table, hence the nullopt.
    return computingPlantation(input, {plan, details, pdf, exportFile, std::nullopt, DefaultStandClassWidth}, file);
}

// Prints the report first and writes the files after it, in the order export, details, PDF. The
// first file that fails ends the function with its status, so the later ones are not written,
// though the report is already out.
int computingPlantation(PlantationComputeInput& input, const ResultFiles& files, const QString& file)
{
    // The clone table is filled once and shared by the whole program; the test keeps a second call
    // from filling it again.
    if (!BiomassUtilities::CloneDic)
        BiomassUtilities::Filling_CloneDic();
    if (!Verifying_CloneAndArea(input.CloneSelected, input.Area))
        return Stopped;
    DataStrctPlantation plantData;
    // plantData is handed to the computation and read again for the details file, so it must live
    // until the end of the function.
    const PlantationComputeResult result = ProcessingBiomassReleasingTreeData(plantData, input);
    // A file without data gets its own message and status; the other unfinished cases just stop.
    if (result.Result == ResultCase::NothingDone)
        return noDataLine(file);
    if (result.Result != ResultCase::Completed)
        return Stopped;
    writeOutput(result.ScreenText);
    writingPlan(result.Plan, files.plan);
    // Goes to standard error, so that standard output holds the report and plan alone.
    if (!result.NonFinite.isEmpty())
        writeError(result.NonFinite + QLatin1Char('\n'));
    // A report without every plant line, or with a result that is not a
    // number, is printed as the window shows it, but it is no success.
    const int whole = result.NonFinite.isEmpty() && result.RefusedLines == 0 ? Printed : Stopped;
    if (files.exportFile && !exportText(*files.exportFile, result.ExportText))
        return Usage;
    // No FileWriteError is caught in this function; it is left to exportingDetails, whose status
    // is tested next.
    const int written = exportingDetails(files.details, [&](const QString& fileName) {
        writeFileSafely(
            fileName,
            PlantationDetailFile(CollectingPlantationDetail(plantData, input.Location, input.IsSimpleRS), fileName));
    });
    if (written != Printed)
        return written;
    const int printed =
        exportingPdf(files.pdf, [&] { return PlantationReportDocument(result, !input.IsSimpleRS, input.Location); });
    // A PDF that could not be written outranks the state of the report. With all files written but
    // 2 refused lines, the result is Stopped.
    return printed != Printed ? printed : whole;
}

} // namespace lignovar::cli
