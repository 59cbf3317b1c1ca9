/*
 * Turns the stored values of an inputs file into what the computations take, mostly by way of box
 * text: a number is written as its box would show it, then handed to the code that reads typed
 * text. The text and value helpers work in opposite directions, and the request builders rest on
 * them. No state is kept between calls.
 */
#include "inputs/InputsRequests.h"

#include "platform/InputTexts.h"
#include "platform/Numbers.h"

namespace lignovar {
namespace {

// The largest whole number a JSON number holds exactly (2^53).
constexpr qint64 LargestExactWhole = qint64{1} << 53;

} // namespace

QString boxTextOf(const std::optional<double>& value)
{
    if (!value)
        return QString();
    const QString general = Numbers::general(*value);
    // 0.1 + 0.2 is held as 0.30000000000000004; its 15-digit text, 0.3, reads back as a different
    // double, so the longer text is used.
    if (Numbers::readDouble(general) == *value)
        return general;
    // A value typed with more than 15 significant digits: all the digits
    // that read back to it, so that the box gives the same number again.
    return Numbers::roundTrip(*value).replace(QLatin1Char('.'), Numbers::decimalSeparator());
}

std::optional<double> boxValueOf(const QString& text) { return Numbers::readDouble(text); }

QString digitsTextOf(const std::optional<qint64>& value) { return value ? QString::number(*value) : QString(); }

std::optional<qint64> digitsValueOf(const QString& text)
{
    const QString digits = text.trimmed();
    // 2^53 is 9007199254740992, which has 16 digits, so longer text is refused before conversion
    // and toLongLong cannot overflow. Leading zeros count towards the 16.
    if (digits.isEmpty() || digits.size() > 16)
        return std::nullopt;
    // A sign is refused here, though toLongLong would accept it, and so are group separators and
    // the digits of other scripts.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 value = digits.toLongLong();
    return value <= LargestExactWhole ? std::optional<qint64>(value) : std::nullopt;
}

double hectaresOf(const AreaEntry& area) { return readingAreaText(boxTextOf(area.value), area.squareMetres); }

BushlandRequest BushlandRequestOf(const BushlandInputs& inputs)
{
    BushlandRequest request;
    request.location = inputs.location;
    request.landArea = hectaresOf(inputs.landArea);
    request.plotArea = hectaresOf(inputs.plotArea);
    request.dataText = inputs.dataText;
    request.diameterUnits = inputs.diameterUnits;
    request.heightUnits = inputs.heightUnits;
    request.missingHeights = inputs.missingHeights;
    request.heightModel = inputs.heightModel;
    return request;
}

PlantationComputeInput PlantationComputeInputOf(const PlantationInputs& inputs)
{
    PlantationComputeInput input;
    input.IsSimpleRS = !inputs.stratified;
    input.CloneSelected = inputs.clone.value_or(0);
    input.Location = inputs.location;
    input.Area = hectaresOf(inputs.area);
    input.TreeData = inputs.dataText;
    input.cmDiamUnit = inputs.cmDiameters;
    input.mtHeightUnit = inputs.mHeights;
    // Going through text lets Reading_NbTrees decide what counts as a number of trees; whatever it
    // declines becomes 0.
    input.TotalNbTrees = Reading_NbTrees(digitsTextOf(inputs.trees)).value_or(0);
    input.Mortality = inputs.mortality;
    for (const PlantationStratumInputs& stratum : inputs.strata)
        input.Strata.push_back({digitsTextOf(stratum.trees), stratum.mortality});
    return input;
}

std::optional<int> ComputingSimpleSampleSize(const SimpleSampleSizeInputs& inputs)
{
    StatisticsUtilities::NoeudCloneMeanVar values = StatisticsUtilities::GettingCloneMeanVar(inputs.clone).value();
    // An empty or unreadable own value is 0, which the computation refuses.
    if (inputs.otherMean)
        values.Mean = inputs.mean.value_or(0.0);
    if (inputs.otherVariance)
        values.Variance = inputs.variance.value_or(0.0);
    std::optional<int> population;
    // A population that is ticked but has no readable number becomes 0, because nothing would mean
    // that no population was given.
    if (inputs.populationGiven)
        population = Numbers::readInt(digitsTextOf(inputs.population)).value_or(0);
    return StatisticsUtilities::Calculating_SampleSize_SimpleRS(values.Mean, values.Variance, inputs.precision,
                                                                population, inputs.mortality);
}

std::vector<StatisticsUtilities::NoeudStratumRowText> StratumRowsOf(const StratifiedSampleSizeInputs& inputs)
{
    // The counts, means and variances travel as text, so an empty mean stays empty instead of
    // becoming 0 as in ComputingSimpleSampleSize.
    std::vector<StatisticsUtilities::NoeudStratumRowText> rows;
    for (const SampleStratumInputs& stratum : inputs.strata)
        rows.push_back(
            {digitsTextOf(stratum.trees), stratum.mortality, boxTextOf(stratum.mean), boxTextOf(stratum.variance)});
    return rows;
}

} // namespace lignovar
