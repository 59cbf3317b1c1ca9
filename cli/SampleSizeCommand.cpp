// lignovar-cli sample-size: the Compute of the simple random sampling window
// (--clone) or of the stratified random sampling window (--stratum ...);
// prints the window's result labels, one per line.

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/Computations.h"
#include "inputs/InputsRequests.h"
#include "platform/Numbers.h"
#include "stats/SampleSizePlanning.h"

namespace lignovar::cli {
namespace {

using namespace StatisticsUtilities;

constexpr double minimumPrecision = 5; // percent
constexpr double maximumPrecision = 50;
constexpr double maximumMortality = 40; // percent
constexpr int minimumStrata = 2;
constexpr int maximumStrata = 10;

// "TREES:MORTALITY:MEAN:VARIANCE": the boxes of one stratum row.
std::optional<SampleStratumInputs> stratumRow(Arguments& args, const QString& text)
{
    const QString name = QStringLiteral("stratum");
    const QStringList parts = text.split(QLatin1Char(':'));
    // Empty parts count: "1200:5:3.2" has three and is refused, while "1200::3.2:0.8" has four and
    // goes on to the check of its empty mortality.
    if (parts.size() != 4) {
        args.fail(QStringLiteral("--stratum takes TREES:MORTALITY:MEAN:VARIANCE, not '%1'").arg(text),
                  QStringLiteral("--stratum prend ARBRES:MORTALITE:MOYENNE:VARIANCE, pas '%1'").arg(text));
        return std::nullopt;
    }
    SampleStratumInputs row;
    // From "1200:5:3.2:0.8" the row takes 1200 trees, 5 percent mortality, mean 3.2 and variance
    // 0.8. Trees and mortality are checked through args; mean and variance are taken as a box
    // would hold them, with no failure noted.
    row.trees = digitsValueOf(args.digitsOnly(name, parts[0]));
    row.mortality = args.percentage(name, parts[1], 0, maximumMortality);
    row.mean = boxValueOf(parts[2]);
    row.variance = boxValueOf(parts[3]);
    return row;
}

// Gathers every problem of the strata before the single test of args.failed(), so a wrong number
// of strata does not keep the rows from being read.
int runStratified(Arguments& args, double precision)
{
    const QStringList texts = args.invocation().values(QStringLiteral("stratum"));
    if (texts.size() < minimumStrata || texts.size() > maximumStrata)
        args.fail(QStringLiteral("--stratum is given once per stratum, %1 to %2 times, not %3")
                      .arg(minimumStrata)
                      .arg(maximumStrata)
                      .arg(texts.size()),
                  QStringLiteral("--stratum se donne une fois par strate, %1 à %2 fois, pas %3")
                      .arg(minimumStrata)
                      .arg(maximumStrata)
                      .arg(texts.size()));
    // These options belong to the simple window. They are refused rather than ignored, since a
    // stratum row already carries its own trees, mortality, mean and variance.
    for (const char* other : {"clone", "mean", "variance", "population", "mortality"})
        if (args.invocation().has(QLatin1String(other)))
            args.fail(QStringLiteral("--%1 goes with --clone, not with --stratum").arg(QLatin1String(other)),
                      QStringLiteral("--%1 va avec --clone, pas avec --stratum").arg(QLatin1String(other)));
    StratifiedSampleSizeInputs inputs;
    inputs.precision = precision;
    // A row that cannot be split is left out, which would shift the strata after it; the test of
    // args.failed() below returns before such a list is used.
    for (const QString& text : texts)
        if (const std::optional<SampleStratumInputs> row = stratumRow(args, text))
            inputs.strata.push_back(*row);
    if (args.failed())
        return usageError(QStringLiteral("sample-size"), args.problem());
    // The inputs are saved before the computation, so the file is written even when the
    // computation then stops.
    if (const int saved = savingInputsOption(args.invocation(), [&] { return WindowInputs(inputs); }); saved != Printed)
        return saved;
    return computingStratifiedSampleSize(inputs);
}

int runSimple(Arguments& args, double precision)
{
    // The clone is kept optional here and read only after the test of args.failed(). That relies
    // on wholeNumber noting a failure whenever it gives no value.
    const std::optional<int> clone = args.wholeNumber(QStringLiteral("clone"), 1, NbSampleSizeClones);
    SimpleSampleSizeInputs inputs;
    inputs.precision = precision;
    // populationGiven records that the option was present, apart from the number itself, so a
    // population of 0 differs from none at all. Mortality has a meaning only with a population,
    // hence the refusal in the other branch.
    if (const std::optional<QString> text = args.optional(QStringLiteral("population"))) {
        inputs.populationGiven = true;
        inputs.population = digitsValueOf(args.digitsOnly(QStringLiteral("population"), *text));
    } else if (args.invocation().has(QStringLiteral("mortality"))) {
        args.fail(QStringLiteral("--mortality goes with --population"),
                  QStringLiteral("--mortality va avec --population"));
    }
    inputs.mortality = args.percentageOption(QStringLiteral("mortality"), 0, maximumMortality, 0);
    if (args.failed())
        return usageError(QStringLiteral("sample-size"), args.problem());
    inputs.clone = *clone;
    // Other Mean / Other Variance: the typed value, 0 when it is not a number.
    if (const std::optional<QString> mean = args.optional(QStringLiteral("mean"))) {
        inputs.otherMean = true;
        inputs.mean = boxValueOf(*mean);
    }
    if (const std::optional<QString> variance = args.optional(QStringLiteral("variance"))) {
        inputs.otherVariance = true;
        inputs.variance = boxValueOf(*variance);
    }
    if (const int saved = savingInputsOption(args.invocation(), [&] { return WindowInputs(inputs); }); saved != Printed)
        return saved;
    return computingSimpleSampleSize(inputs);
}

} // namespace

// Refuses operands, reads the precision both methods share, then picks the method. A failure noted
// here is reported by the function chosen, which tests args before computing.
int runSampleSize(const Invocation& invocation)
{
    Arguments args(invocation);
    if (!invocation.operands.isEmpty())
        args.fail(QStringLiteral("sample-size reads no file, not '%1'").arg(invocation.operands.constFirst()),
                  QStringLiteral("sample-size ne lit aucun fichier, pas '%1'").arg(invocation.operands.constFirst()));
    const double precision =
        args.percentageOption(QStringLiteral("precision"), minimumPrecision, maximumPrecision, minimumPrecision);
    // The presence of --stratum alone decides. With both --stratum and --clone the stratified
    // branch is taken, and it refuses --clone.
    return invocation.has(QStringLiteral("stratum")) ? runStratified(args, precision) : runSimple(args, precision);
}

int computingStratifiedSampleSize(const StratifiedSampleSizeInputs& inputs)
{
    // The rows pass through the same reader as the window's boxes; no result means they were
    // refused, and nothing is printed on standard output here.
    const std::optional<std::vector<NoeudStratumEntry>> strata = Reading_StratumRows(StratumRowsOf(inputs));
    if (!strata)
        return Stopped;
    const std::optional<StratifiedSampleSizes> sizes = Calculating_n_Stratified(*strata, inputs.precision);
    if (!sizes)
        return Stopped;
    // One line per stratum in the order given, then the total: sizes 12 and 8 with a total of 20
    // print as 12, 8 and 20.
    QString labels;
    for (const int n : sizes->StratumN)
        labels += QString::number(n) + QLatin1Char('\n');
    writeOutput(labels + QString::number(sizes->TotalN) + QLatin1Char('\n'));
    // Remarks on oversampled strata go to standard error and leave the status at Printed, so a
    // script reading standard output sees numbers only.
    for (const QString& line : Describing_OversampledStrata(*strata, *sizes))
        writeError(line + QLatin1Char('\n'));
    return Printed;
}

// Shared by the subcommand and by run. An empty result prints no number and gives Stopped.
int computingSimpleSampleSize(const SimpleSampleSizeInputs& inputs)
{
    const std::optional<int> n = ComputingSimpleSampleSize(inputs);
    if (!n)
        return Stopped;
    writeOutput(QString::number(*n) + QLatin1Char('\n'));
    return Printed;
}

} // namespace lignovar::cli
