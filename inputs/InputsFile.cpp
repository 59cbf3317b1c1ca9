/*
 * Turns the inputs of the five windows into an indented JSON document and back. Writing picks a
 * writing overload by the type held in the variant, then adds the format, version and window
 * entries. Reading checks format and version first, then lets the window entry choose the reader.
 * The readers take their values out of an Entries object, which shrinks as they go, so that
 * finish() can refuse whatever is left. The first bad entry throws a BadEntry, which
 * ReadingInputsFile turns into a problem text. The last two functions carry custom equations
 * between such files and the shared store in BiomassUtilities.
 */
#include "inputs/InputsFile.h"

#include "platform/InputFile.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "platform/TextFields.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace lignovar {

// The reader compares the "format" entry with this exact text, so a change here would make files
// already saved unreadable.
const QString InputsFormatName = QStringLiteral("lignovar-inputs");
const QString InputsFileSuffix = QStringLiteral(".lignovar");

namespace {

// The largest whole number a JSON number holds exactly (2^53).
constexpr double LargestExactWhole = 9007199254740992.0;
// Both readers of stratified inputs share these bounds: a list of 1 or of 11 strata is refused.
constexpr int MinimumStrata = 2;
constexpr int MaximumStrata = 10;
// Clones are numbered from 1 in the file, so 0 and 19 are refused.
constexpr int CloneCount = 18;

// kindName indexes this table with the value of InputsKind, so the order must follow the enum. The
// words are stored in the "window" entry of saved files and must not change either.
const char* const kindNames[] = {"bushland", "plantation", "simple-sample-size", "stratified-sample-size", "area"};

// The first bad entry met while reading; caught where the reading starts.
struct BadEntry {
    QString problem;
};

// Never returns, which lets a method with a result, such as word(), end on this call. Both
// arguments are filled in at once, so a "%2" inside an entry name that comes from the file is not
// replaced by the message.
[[noreturn]] void refusing(const QString& entry, const QString& english, const QString& french)
{
    throw BadEntry{BiomassUtilities::Choose(QStringLiteral("entry \"%1\": %2").arg(entry, english),
                                            QStringLiteral("entrée \"%1\" : %2").arg(entry, french))};
}

// Pairs a word of the file with the value it stands for; word() searches a list of these.
template <class T>
struct Word {
    const char* text;
    T value;
};

// The entries of one JSON object, each taken once and checked; entries left
// over are refused by finish().
class Entries {
public:
    // Holds its own copy of the object, so taking entries leaves the parsed document as it was.
    // The path is empty for the top object.
    Entries(QJsonObject object, QString path) : object_(std::move(object)), path_(std::move(path)) {}

    // The full name shown in messages: key "trees" under path "strata[2]" gives "strata[2].trees",
    // and at the top just "trees".
    QString name(const QString& key) const { return path_.isEmpty() ? key : path_ + QLatin1Char('.') + key; }

    // Neither has() nor peek() removes the entry. One that is only looked at is still refused by
    // finish().
    bool has(const char* key) const { return object_.contains(QLatin1String(key)); }
    QJsonValue peek(const char* key) const { return object_.value(QLatin1String(key)); }

    // Removes the entry, so asking for the same key twice reports it missing the second time. All
    // typed readers below go through here, which is why each of them refuses an absent key;
    // optional entries need has() first.
    QJsonValue take(const char* key)
    {
        const QString k = QLatin1String(key);
        if (!object_.contains(k))
            refusing(name(k), QStringLiteral("is missing"), QStringLiteral("manque"));
        return object_.take(k);
    }

    // An empty text is accepted; only another JSON type is refused.
    QString text(const char* key)
    {
        const QJsonValue value = take(key);
        if (!value.isString())
            refusing(name(QLatin1String(key)), QStringLiteral("a text is expected"),
                     QStringLiteral("un texte est attendu"));
        return value.toString();
    }

    // No conversion is made: 1 or "true" in quotes is refused.
    bool truth(const char* key)
    {
        const QJsonValue value = take(key);
        if (!value.isBool())
            refusing(name(QLatin1String(key)), QStringLiteral("true or false is expected"),
                     QStringLiteral("true ou false est attendu"));
        return value.toBool();
    }

    // Null stands for an empty box and gives no value. The key itself must still be there, since
    // take() refuses a missing one.
    std::optional<double> numberOrNull(const char* key)
    {
        const QJsonValue value = take(key);
        if (value.isNull())
            return std::nullopt;
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            refusing(name(QLatin1String(key)), QStringLiteral("a number or null is expected"),
                     QStringLiteral("un nombre ou null est attendu"));
        return value.toDouble();
    }

    // A value of an up-down box: minimum to maximum, two decimals at most.
    double percentage(const char* key, double minimum, double maximum)
    {
        const QJsonValue value = take(key);
        const double number = value.toDouble();
        // The number is written with two decimals and read back; it passes only if the same double
        // returns. 12.3 becomes "12.30" and matches, while 12.345 loses a digit and does not.
        // Multiplying by 100 and testing for a whole number would fail on good values, as 0.29 *
        // 100 gives 28.999999999999996.
        const bool twoDecimals = value.isDouble() && std::isfinite(number)
                                 && Numbers::readFileDouble(QString::number(number, 'f', 2)) == number;
        if (!twoDecimals || number < minimum || number > maximum)
            refusing(name(QLatin1String(key)),
                     QStringLiteral("a number from %1 to %2 with at most two decimals is expected")
                         .arg(Numbers::roundTrip(minimum), Numbers::roundTrip(maximum)),
                     QStringLiteral("un nombre de %1 à %2 avec au plus deux décimales est attendu")
                         .arg(Numbers::roundTrip(minimum), Numbers::roundTrip(maximum)));
        return number;
    }

    // Reads a whole number between minimum and maximum, both included. Null gives no value when
    // nullAllowed is true, and is otherwise refused like any other wrong type.
    std::optional<qint64> wholeOrNull(const char* key, qint64 minimum, qint64 maximum, bool nullAllowed = true)
    {
        const QJsonValue value = take(key);
        if (value.isNull() && nullAllowed)
            return std::nullopt;
        const double number = value.toDouble();
        if (!value.isDouble() || std::floor(number) != number || number < static_cast<double>(minimum)
            || number > static_cast<double>(maximum)) {
            const QString range = QString::number(minimum) + QStringLiteral(" to ") + QString::number(maximum);
            const QString rangeFr = QString::number(minimum) + QStringLiteral(" à ") + QString::number(maximum);
            if (nullAllowed)
                refusing(name(QLatin1String(key)),
                         QStringLiteral("a whole number from %1 or null is expected").arg(range),
                         QStringLiteral("un nombre entier de %1 ou null est attendu").arg(rangeFr));
            refusing(name(QLatin1String(key)), QStringLiteral("a whole number from %1 is expected").arg(range),
                     QStringLiteral("un nombre entier de %1 est attendu").arg(rangeFr));
        }
        return static_cast<qint64>(number);
    }

    int whole(const char* key, int minimum, int maximum)
    {
        // Null is refused when the last argument is false, so there is always a value to
        // dereference.
        return static_cast<int>(*wholeOrNull(key, minimum, maximum, false));
    }

    // The comparison is exact, capitals included: "HA" does not match "ha". T has to be named at
    // the call when the words are given as a braced list.
    template <class T>
    T word(const char* key, std::initializer_list<Word<T>> words)
    {
        const QJsonValue value = take(key);
        // Filled during the search, so it holds every word by the time none has matched and the
        // refusal lists them.
        QStringList accepted;
        for (const Word<T>& word : words) {
            if (value.isString() && value.toString() == QLatin1String(word.text))
                return word.value;
            accepted.append(QLatin1Char('"') + QLatin1String(word.text) + QLatin1Char('"'));
        }
        refusing(name(QLatin1String(key)),
                 QStringLiteral("one of %1 is expected").arg(accepted.join(QStringLiteral(", "))),
                 QStringLiteral("une des valeurs %1 est attendue").arg(accepted.join(QStringLiteral(", "))));
    }

    // Gives the list with its length checked; the items are left for the caller to check, through
    // item() or by hand.
    QJsonArray list(const char* key, qsizetype minimum, qsizetype maximum)
    {
        const QJsonValue value = take(key);
        const QJsonArray array = value.toArray();
        // A fixed length gets its own wording, "a list of 3 items" instead of "3 to 3". The type
        // is tested because toArray() turns a non-list into an empty one, which would pass where 0
        // items are allowed.
        if ((!value.isArray() || array.size() != minimum) && minimum == maximum)
            refusing(name(QLatin1String(key)), QStringLiteral("a list of %1 items is expected").arg(minimum),
                     QStringLiteral("une liste de %1 éléments est attendue").arg(minimum));
        if (!value.isArray() || array.size() < minimum || array.size() > maximum)
            refusing(name(QLatin1String(key)),
                     QStringLiteral("a list of %1 to %2 items is expected").arg(minimum).arg(maximum),
                     QStringLiteral("une liste de %1 à %2 éléments est attendue").arg(minimum).arg(maximum));
        return array;
    }

    // The item at index (from 0) of the list key, as the entries of an object.
    Entries item(const char* key, const QJsonArray& array, qsizetype index) const
    {
        // Messages count from 1: index 0 of "strata" is named "strata[1]". The name becomes the
        // path of the new object, so its entries read "strata[1].trees".
        const QString itemName = name(QLatin1String(key)) + QStringLiteral("[%1]").arg(index + 1);
        if (!array.at(index).isObject())
            refusing(itemName, QStringLiteral("an object is expected"), QStringLiteral("un objet est attendu"));
        return Entries(array.at(index).toObject(), itemName);
    }

    // The nested object leaves this one as a whole, so the caller must call finish() on the
    // result; finish() here no longer sees what was inside.
    Entries object(const char* key)
    {
        const QJsonValue value = take(key);
        if (!value.isObject())
            refusing(name(QLatin1String(key)), QStringLiteral("an object is expected"),
                     QStringLiteral("un objet est attendu"));
        return Entries(value.toObject(), name(QLatin1String(key)));
    }

    // Refuses any entry not taken.
    void finish() const
    {
        // Catches misspelt optional entries too: "missingHeight" would otherwise be skipped and
        // the default used without a word. Only the first entry left is named.
        if (!object_.isEmpty())
            refusing(name(object_.begin().key()), QStringLiteral("is not an entry of this file"),
                     QStringLiteral("n'est pas une entrée de ce fichier"));
    }

private:
    // What has not been taken yet; take() is the one place that shrinks it.
    QJsonObject object_;
    QString path_;
};

// ---- values in both directions ----

QJsonValue numberOrNull(const std::optional<double>& value) { return value ? QJsonValue(*value) : QJsonValue(); }
// An empty box is written as null and not left out, because the reader insists on the key.
QJsonValue wholeOrNull(const std::optional<qint64>& value) { return value ? QJsonValue(*value) : QJsonValue(); }
// Gives the words that areaUnits below reads back, so the two must change together.
QString areaUnitName(bool squareMetres) { return squareMetres ? QStringLiteral("m2") : QStringLiteral("ha"); }

const std::initializer_list<Word<bool>> areaUnits{{"ha", false}, {"m2", true}};

// The value is stored as typed, in its own unit and without conversion: 500 in square metres is
// written as 500 and "m2". The unit is written even when the value is null, so the choice of unit
// survives an empty box.
void writingArea(QJsonObject& object, const char* key, const char* unitKey, const AreaEntry& area)
{
    object.insert(QLatin1String(key), numberOrNull(area.value));
    object.insert(QLatin1String(unitKey), areaUnitName(area.squareMetres));
}

// Counterpart of writingArea: both keys must be there, though the value may be null.
AreaEntry readingArea(Entries& entries, const char* key, const char* unitKey)
{
    AreaEntry area;
    area.value = entries.numberOrNull(key);
    area.squareMetres = entries.word<bool>(unitKey, areaUnits);
    return area;
}

// Only the fields that are set are written, and with none set there is no "dataSource" entry at
// all. readingSource accepts both cases.
void writingSource(QJsonObject& object, const DataSource& source)
{
    QJsonObject written;
    if (!source.file.isEmpty())
        written.insert(QStringLiteral("file"), source.file);
    if (!source.sheet.isEmpty())
        written.insert(QStringLiteral("sheet"), source.sheet);
    if (!source.layer.isEmpty())
        written.insert(QStringLiteral("layer"), source.layer);
    if (source.feature)
        written.insert(QStringLiteral("feature"), *source.feature);
    if (!written.isEmpty())
        object.insert(QStringLiteral("dataSource"), written);
}

DataSource readingSource(Entries& entries)
{
    DataSource source;
    // Without the entry the source simply stays empty.
    if (!entries.has("dataSource"))
        return source;
    Entries read = entries.object("dataSource");
    // Pairs each key with the address of the field it fills, so the three optional texts share one
    // loop.
    for (const auto& [key, field] :
         {std::pair{"file", &source.file}, std::pair{"sheet", &source.sheet}, std::pair{"layer", &source.layer}})
        if (read.has(key))
            *field = read.text(key);
    // Features count from 1, so 0 is refused.
    if (read.has("feature"))
        source.feature = read.whole("feature", 1, std::numeric_limits<int>::max());
    read.finish();
    return source;
}

// These words go into the file and must stay among those the readers accept: mm, cm, m, gr and kg.
QString unitWord(Units unit) { return unitName(unit); }

// ---- the five kinds ----

QJsonObject writing(const BushlandInputs& in)
{
    QJsonObject object;
    object.insert(QStringLiteral("location"), in.location);
    writingArea(object, "landArea", "landAreaUnit", in.landArea);
    writingArea(object, "plotArea", "plotAreaUnit", in.plotArea);
    object.insert(QStringLiteral("diameterUnit"), unitWord(in.diameterUnits));
    object.insert(QStringLiteral("heightUnit"), unitWord(in.heightUnits));
    // Stopping on a missing height is left unwritten; a file without the entry keeps the default
    // of BushlandInputs. The reader takes the word "stop" as well.
    if (in.missingHeights == MissingHeights::Estimate)
        object.insert(QStringLiteral("missingHeights"), QStringLiteral("estimate"));
    // The reader accepts a model only beside "missingHeights": "estimate", so inputs to be saved
    // need both set together.
    if (in.heightModel)
        object.insert(QStringLiteral("heightModel"), HeightModels::typedModelName(*in.heightModel));
    object.insert(QStringLiteral("data"), in.dataText);
    writingSource(object, in.source);
    QJsonArray equations;
    for (const CustomEquation& equation : in.customEquations) {
        QJsonObject written;
        written.insert(QStringLiteral("code"), equation.code);
        written.insert(QStringLiteral("form"), equation.form);
        written.insert(QStringLiteral("diameterUnit"), unitWord(equation.units.UnitsDiam));
        written.insert(QStringLiteral("heightUnit"), unitWord(equation.units.UnitsHeigth));
        written.insert(QStringLiteral("biomassUnit"), unitWord(equation.units.UnitsBiomas));
        QJsonArray parameters;
        // Order matters: parameters are known only by their position, and the reader expects as
        // many as the form has.
        for (const double parameter : equation.parameters)
            parameters.append(parameter);
        written.insert(QStringLiteral("parameters"), parameters);
        equations.append(written);
    }
    object.insert(QStringLiteral("customEquations"), equations);
    return object;
}

// Reads one item of "customEquations". It owns its Entries and so calls finish() itself.
CustomEquation readingEquation(Entries entries)
{
    CustomEquation equation;
    equation.code = entries.text("code");
    // Data codes are raised to capitals when CustomEquationsUsedBy looks them up, so a code is
    // kept in capitals here too: "SAB2" passes, "sab2" and "SAB-2" do not.
    if (equation.code.isEmpty() || !BiomassUtilities::IsOnlyLetterorDigit(equation.code)
        || equation.code != equation.code.toUpper())
        refusing(entries.name(QStringLiteral("code")),
                 QStringLiteral("a species code in capitals and digits is expected"),
                 QStringLiteral("un code d'espèce en majuscules et chiffres est attendu"));
    equation.form = entries.whole("form", 1, 19);
    equation.units.UnitsDiam = entries.word<Units>("diameterUnit", {{"mm", Units::mm}, {"cm", Units::cm}});
    equation.units.UnitsHeigth = entries.word<Units>("heightUnit", {{"cm", Units::cm}, {"m", Units::m}});
    equation.units.UnitsBiomas = entries.word<Units>("biomassUnit", {{"gr", Units::gr}, {"kg", Units::kg}});
    // The form fixes the number of parameters, so it has to be read and checked first.
    const int count = BiomassUtilities::NbParametersOfForm(equation.form);
    const QJsonArray parameters = entries.list("parameters", count, count);
    // The items are bare numbers and not objects, so they are checked here instead of through
    // Entries::item.
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        if (!parameters.at(i).isDouble() || !std::isfinite(parameters.at(i).toDouble()))
            refusing(entries.name(QStringLiteral("parameters[%1]").arg(i + 1)), QStringLiteral("a number is expected"),
                     QStringLiteral("un nombre est attendu"));
        equation.parameters.push_back(parameters.at(i).toDouble());
    }
    entries.finish();
    return equation;
}

// Leaves finish() to ReadingInputsFile, as the other window readers do, because the entries object
// is still the top one.
BushlandInputs readingBushland(Entries& entries)
{
    BushlandInputs in;
    in.location = entries.text("location");
    in.landArea = readingArea(entries, "landArea", "landAreaUnit");
    in.plotArea = readingArea(entries, "plotArea", "plotAreaUnit");
    in.diameterUnits = entries.word<Units>("diameterUnit", {{"mm", Units::mm}, {"cm", Units::cm}});
    in.heightUnits = entries.word<Units>("heightUnit", {{"cm", Units::cm}, {"m", Units::m}});
    if (entries.has("missingHeights"))
        in.missingHeights = entries.word<MissingHeights>(
            "missingHeights", {{"stop", MissingHeights::Stop}, {"estimate", MissingHeights::Estimate}});
    // Has to come after "missingHeights" is read, since the test below relies on that value. A
    // model without estimated heights is refused instead of being ignored.
    if (entries.has("heightModel")) {
        in.heightModel = entries.word<HeightModels::HeightModel>(
            "heightModel", {{"log-log", HeightModels::HeightModel::LogLog},
                            {"log-log-2", HeightModels::HeightModel::LogLog2},
                            {"michaelis-menten", HeightModels::HeightModel::MichaelisMenten},
                            {"naslund", HeightModels::HeightModel::Naslund},
                            {"chapman-richards", HeightModels::HeightModel::ChapmanRichards}});
        if (in.missingHeights != MissingHeights::Estimate)
            refusing(entries.name(QStringLiteral("heightModel")),
                     QStringLiteral("goes with \"missingHeights\": \"estimate\""),
                     QStringLiteral("va avec \"missingHeights\" : \"estimate\""));
    }
    in.dataText = entries.text("data");
    in.source = readingSource(entries);
    // The list may be empty but must be present.
    const QJsonArray equations = entries.list("customEquations", 0, std::numeric_limits<int>::max());
    QSet<QString> codes;
    for (qsizetype i = 0; i < equations.size(); ++i) {
        CustomEquation equation = readingEquation(entries.item("customEquations", equations, i));
        // Two equations for one code would leave it unclear which applies. If the third item
        // repeats an earlier code, the message names "customEquations[3].code".
        if (codes.contains(equation.code))
            refusing(entries.name(QStringLiteral("customEquations[%1].code").arg(i + 1)),
                     QStringLiteral("the species code %1 comes a second time").arg(equation.code),
                     QStringLiteral("le code d'espèce %1 revient une deuxième fois").arg(equation.code));
        codes.insert(equation.code);
        in.customEquations.push_back(std::move(equation));
    }
    return in;
}

QJsonObject writing(const PlantationInputs& in)
{
    QJsonObject object;
    object.insert(QStringLiteral("clone"), in.clone ? QJsonValue(*in.clone) : QJsonValue());
    object.insert(QStringLiteral("location"), in.location);
    writingArea(object, "area", "areaUnit", in.area);
    object.insert(QStringLiteral("samplingMethod"),
                  in.stratified ? QStringLiteral("stratified") : QStringLiteral("simple"));
    object.insert(QStringLiteral("trees"), wholeOrNull(in.trees));
    object.insert(QStringLiteral("mortality"), in.mortality);
    QJsonArray strata;
    // The strata are written whatever the sampling method. The reader wants an empty list with
    // "simple", so the inputs must hold no strata in that case.
    for (const PlantationStratumInputs& stratum : in.strata)
        strata.append(QJsonObject{{QStringLiteral("trees"), wholeOrNull(stratum.trees)},
                                  {QStringLiteral("mortality"), stratum.mortality}});
    object.insert(QStringLiteral("strata"), strata);
    object.insert(QStringLiteral("diameterUnit"), in.cmDiameters ? QStringLiteral("cm") : QStringLiteral("mm"));
    object.insert(QStringLiteral("heightUnit"), in.mHeights ? QStringLiteral("m") : QStringLiteral("cm"));
    object.insert(QStringLiteral("data"), in.dataText);
    writingSource(object, in.source);
    return object;
}

// Reads the sampling method before the strata, because the method decides how many of them are
// allowed.
PlantationInputs readingPlantation(Entries& entries)
{
    PlantationInputs in;
    if (const std::optional<qint64> clone = entries.wholeOrNull("clone", 1, CloneCount))
        in.clone = static_cast<int>(*clone);
    in.location = entries.text("location");
    in.area = readingArea(entries, "area", "areaUnit");
    in.stratified = entries.word<bool>("samplingMethod", {{"simple", false}, {"stratified", true}});
    // Up to 2^53 each whole number has a double of its own; above it neighbours share one and a
    // count could change unnoticed.
    in.trees = entries.wholeOrNull("trees", 0, static_cast<qint64>(LargestExactWhole));
    in.mortality = entries.percentage("mortality", 0, 40);
    // Stratified sampling needs 2 to 10 strata; simple sampling needs the entry as an empty list,
    // and one stratum left in it is refused.
    const QJsonArray strata =
        in.stratified ? entries.list("strata", MinimumStrata, MaximumStrata) : entries.list("strata", 0, 0);
    for (qsizetype i = 0; i < strata.size(); ++i) {
        Entries row = entries.item("strata", strata, i);
        PlantationStratumInputs stratum;
        stratum.trees = row.wholeOrNull("trees", 0, static_cast<qint64>(LargestExactWhole));
        stratum.mortality = row.percentage("mortality", 0, 40);
        // Each row is a separate object, so a stray entry in it is only found here.
        row.finish();
        in.strata.push_back(stratum);
    }
    in.cmDiameters = entries.word<bool>("diameterUnit", {{"mm", false}, {"cm", true}});
    in.mHeights = entries.word<bool>("heightUnit", {{"cm", false}, {"m", true}});
    in.dataText = entries.text("data");
    in.source = readingSource(entries);
    return in;
}

// Every entry is written, also those whose check box is off; their value is then expected to be
// null, or 0 for the mortality.
QJsonObject writing(const SimpleSampleSizeInputs& in)
{
    return QJsonObject{{QStringLiteral("clone"), in.clone},
                       {QStringLiteral("precision"), in.precision},
                       {QStringLiteral("otherMean"), in.otherMean},
                       {QStringLiteral("mean"), numberOrNull(in.mean)},
                       {QStringLiteral("otherVariance"), in.otherVariance},
                       {QStringLiteral("variance"), numberOrNull(in.variance)},
                       {QStringLiteral("populationGiven"), in.populationGiven},
                       {QStringLiteral("population"), wholeOrNull(in.population)},
                       {QStringLiteral("mortality"), in.mortality}};
}

// A box that the window empties and disables while its check box is off.
void refusingValueWithoutCheck(const Entries& entries, const char* key, const char* check)
{
    // The message is placed on the value and not on the check, as in: entry "mean": null is
    // expected while "otherMean" is false.
    refusing(entries.name(QLatin1String(key)),
             QStringLiteral("null is expected while \"%1\" is false").arg(QLatin1String(check)),
             QStringLiteral("null est attendu tant que \"%1\" vaut false").arg(QLatin1String(check)));
}

// Each check is read before the value it governs. The reverse case is accepted: a check that is
// true with a null value is a box not filled in yet.
SimpleSampleSizeInputs readingSimpleSampleSize(Entries& entries)
{
    SimpleSampleSizeInputs in;
    in.clone = entries.whole("clone", 1, CloneCount);
    in.precision = entries.percentage("precision", 5, 50);
    in.otherMean = entries.truth("otherMean");
    in.mean = entries.numberOrNull("mean");
    if (in.mean && !in.otherMean)
        refusingValueWithoutCheck(entries, "mean", "otherMean");
    in.otherVariance = entries.truth("otherVariance");
    in.variance = entries.numberOrNull("variance");
    if (in.variance && !in.otherVariance)
        refusingValueWithoutCheck(entries, "variance", "otherVariance");
    in.populationGiven = entries.truth("populationGiven");
    in.population = entries.wholeOrNull("population", 0, static_cast<qint64>(LargestExactWhole));
    if (in.population && !in.populationGiven)
        refusingValueWithoutCheck(entries, "population", "populationGiven");
    in.mortality = entries.percentage("mortality", 0, 40);
    // The mortality cannot be null, so 0 plays that part while no population is given.
    if (in.mortality != 0 && !in.populationGiven)
        refusing(entries.name(QStringLiteral("mortality")),
                 QStringLiteral("0 is expected while \"populationGiven\" is false"),
                 QStringLiteral("0 est attendu tant que \"populationGiven\" vaut false"));
    return in;
}

QJsonObject writing(const StratifiedSampleSizeInputs& in)
{
    QJsonArray strata;
    // The order of the list is the only thing that tells the strata apart.
    for (const SampleStratumInputs& stratum : in.strata)
        strata.append(QJsonObject{{QStringLiteral("trees"), wholeOrNull(stratum.trees)},
                                  {QStringLiteral("mortality"), stratum.mortality},
                                  {QStringLiteral("mean"), numberOrNull(stratum.mean)},
                                  {QStringLiteral("variance"), numberOrNull(stratum.variance)}});
    return QJsonObject{{QStringLiteral("precision"), in.precision}, {QStringLiteral("strata"), strata}};
}

// Unlike the plantation reader it has no simple case, so the list must always hold 2 to 10 strata.
// Mean and variance may be null in each of them, and so may the number of trees.
StratifiedSampleSizeInputs readingStratifiedSampleSize(Entries& entries)
{
    StratifiedSampleSizeInputs in;
    in.precision = entries.percentage("precision", 5, 50);
    const QJsonArray strata = entries.list("strata", MinimumStrata, MaximumStrata);
    for (qsizetype i = 0; i < strata.size(); ++i) {
        Entries row = entries.item("strata", strata, i);
        SampleStratumInputs stratum;
        stratum.trees = row.wholeOrNull("trees", 0, static_cast<qint64>(LargestExactWhole));
        stratum.mortality = row.percentage("mortality", 0, 40);
        stratum.mean = row.numberOrNull("mean");
        stratum.variance = row.numberOrNull("variance");
        row.finish();
        in.strata.push_back(stratum);
    }
    return in;
}

// Serves both writing and reading, so the words cannot drift apart. A unit absent from this table
// would be saved without a "units" entry, and the reader would refuse that file.
const std::initializer_list<Word<CoordinateUnits>> coordinateUnitWords{
    {"metres", CoordinateUnits::Meters}, {"utm", CoordinateUnits::UTM}, {"lonlat", CoordinateUnits::LongitudeLatitude}};

QJsonObject writing(const AreaInputs& in)
{
    QJsonObject object;
    for (const Word<CoordinateUnits>& word : coordinateUnitWords)
        if (word.value == in.units)
            object.insert(QStringLiteral("units"), QLatin1String(word.text));
    object.insert(QStringLiteral("coordinateSystem"),
                  in.coordinateSystem ? QJsonValue(coordinateSystemName(*in.coordinateSystem)) : QJsonValue());
    object.insert(QStringLiteral("vertices"), in.vertexText);
    writingSource(object, in.source);
    return object;
}

AreaInputs readingArea(Entries& entries)
{
    AreaInputs in;
    in.units = entries.word<CoordinateUnits>("units", coordinateUnitWords);
    // peek() leaves the entry in place, so that word() can still take it when it is not null. A
    // null has to be taken as well, or finish() would refuse it. A missing entry goes to word(),
    // which reports it.
    if (entries.has("coordinateSystem") && entries.peek("coordinateSystem").isNull())
        entries.take("coordinateSystem"); // none selected
    else
        in.coordinateSystem = entries.word<CoordinateSystem>("coordinateSystem", {{"No GPS", CoordinateSystem::NoGPS},
                                                                                  {"WGS 84", CoordinateSystem::WGS84},
                                                                                  {"NAD 27", CoordinateSystem::NAD27}});
    in.vertexText = entries.text("vertices");
    in.source = readingSource(entries);
    return in;
}

// The type each reader returns sets the alternative held by the variant, and kindOf reads the kind
// back from it. Area is handled after the switch so that every path returns a value.
WindowInputs readingKind(InputsKind kind, Entries& entries)
{
    switch (kind) {
    case InputsKind::Bushland: return readingBushland(entries);
    case InputsKind::Plantation: return readingPlantation(entries);
    case InputsKind::SimpleSampleSize: return readingSimpleSampleSize(entries);
    case InputsKind::StratifiedSampleSize: return readingStratifiedSampleSize(entries);
    case InputsKind::Area: break;
    }
    return readingArea(entries);
}

} // namespace

// The title shown to the user, in the current language; kindName gives the fixed word stored in
// files.
QString kindTitle(InputsKind kind)
{
    switch (kind) {
    case InputsKind::Bushland: return choose(u"bushland", u"terrain en friche");
    case InputsKind::Plantation: return choose(u"plantation", u"plantation");
    case InputsKind::SimpleSampleSize:
        return choose(u"sample size, simple random sampling",
                      u"taille d'échantillon, échantillonnage aléatoire simple");
    case InputsKind::StratifiedSampleSize:
        return choose(u"sample size, stratified random sampling",
                      u"taille d'échantillon, échantillonnage aléatoire stratifié");
    case InputsKind::Area: break;
    }
    return choose(u"area", u"surface");
}

// The alternatives of WindowInputs must stand in the order of InputsKind, because the index is
// cast directly: index 1 has to be the plantation.
InputsKind kindOf(const WindowInputs& inputs) { return static_cast<InputsKind>(inputs.index()); }

QString kindName(InputsKind kind) { return QLatin1String(kindNames[static_cast<int>(kind)]); }

QByteArray WritingInputsFile(const WindowInputs& inputs)
{
    // The overload is chosen by the type of the inputs, so a new kind of window without its own
    // writing function does not compile.
    QJsonObject object = std::visit([](const auto& in) { return writing(in); }, inputs);
    // These three entries share one object with those of the window, and insert() replaces an
    // entry of the same name. No window may therefore use "format", "version" or "window" for a
    // value of its own.
    object.insert(QStringLiteral("format"), InputsFormatName);
    object.insert(QStringLiteral("version"), InputsFormatVersion);
    object.insert(QStringLiteral("window"), kindName(kindOf(inputs)));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Gives either the inputs with an empty problem, or no inputs and the reason. The reasons start in
// lower case and have no full stop because refusedInputsFile sets them into a sentence.
InputsReading ReadingInputsFile(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt,
                BiomassUtilities::Choose(
                    QStringLiteral("it is not a JSON document, damaged or cut short (%1 at byte %2)"),
                    QStringLiteral("ce n'est pas un document JSON, il est abîmé ou tronqué (%1 à l'octet %2)"))
                    .arg(error.errorString())
                    .arg(error.offset)};
    // A list at the top is valid JSON too, but has no named entries to read.
    if (!document.isObject())
        return {std::nullopt, choose(u"it holds no JSON object", u"il ne contient aucun objet JSON")};
    try {
        Entries entries(document.object(), QString());
        // A missing entry is treated as null here, so some other JSON file is told it is not an
        // inputs file, and not merely that an entry is missing.
        const QJsonValue format = entries.has("format") ? entries.take("format") : QJsonValue();
        if (format.toString() != InputsFormatName)
            return {std::nullopt, BiomassUtilities::Choose(
                                      QStringLiteral("it is not an inputs file of LIGNOVAR (entry \"format\" is not "
                                                     "\"%1\")")
                                          .arg(InputsFormatName),
                                      QStringLiteral("ce n'est pas un fichier de données de SYLVANOR (l'entrée "
                                                     "\"format\" n'est pas \"%1\")")
                                          .arg(InputsFormatName))};
        const QJsonValue version = entries.take("version");
        const double number = version.toDouble();
        if (!version.isDouble() || std::floor(number) != number || number < 1)
            refusing(QStringLiteral("version"), QStringLiteral("a whole number from 1 is expected"),
                     QStringLiteral("un nombre entier à partir de 1 est attendu"));
        // Tested before any entry of the window, so that a file of a later version is reported as
        // such and not refused for an entry unknown here. Numbers::roundTrip prints the number
        // because it may be too large for an integer.
        if (number > InputsFormatVersion)
            return {std::nullopt,
                    BiomassUtilities::Choose(QStringLiteral("it was written by a newer version of LIGNOVAR (file "
                                                            "version %1; this version reads version %2)"),
                                             QStringLiteral("il a été écrit par une version plus récente de SYLVANOR "
                                                            "(version de fichier %1 ; cette version lit la version "
                                                            "%2)"))
                        .arg(Numbers::roundTrip(number))
                        .arg(InputsFormatVersion)};
        // Spelled out in the order of kindNames, pairing each word with its kind; a new kind needs
        // a line here as well.
        std::initializer_list<Word<InputsKind>> kinds{{kindNames[0], InputsKind::Bushland},
                                                      {kindNames[1], InputsKind::Plantation},
                                                      {kindNames[2], InputsKind::SimpleSampleSize},
                                                      {kindNames[3], InputsKind::StratifiedSampleSize},
                                                      {kindNames[4], InputsKind::Area}};
        const InputsKind kind = entries.word<InputsKind>("window", kinds);
        WindowInputs inputs = readingKind(kind, entries);
        // Comes last: the reader has taken its entries from this same object by reference, and
        // what remains belongs to no window of this kind.
        entries.finish();
        return {std::move(inputs), QString()};
    } catch (const BadEntry& bad) {
        return {std::nullopt, bad.problem};
    }
}

// A file that cannot be opened or read gives a problem in the same form as one with bad contents,
// so the caller has one case to handle.
InputsReading ReadingInputsFileAt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.errorString()};
    try {
        return ReadingInputsFile(readingWholeInput(file));
    } catch (const FileReadError& e) {
        return {std::nullopt, QString::fromUtf8(e.what())};
    }
}

void SavingInputsFile(const QString& path, const WindowInputs& inputs)
{
    // The whole text is built before the file is touched. Nothing is caught here, so an exception
    // from the writer reaches the caller, whereas the reading functions return their problem.
    writeFileSafely(path, WritingInputsFile(inputs));
}

QString refusedInputsFile(const QString& path, const QString& problem)
{
    return BiomassUtilities::Choose(QStringLiteral("The inputs file %1 cannot be opened: %2."),
                                    QStringLiteral("Le fichier de données %1 ne peut pas être ouvert : %2."))
        .arg(QFileInfo(path).fileName(), problem);
}

QString otherKindOfInputs(const QString& path, InputsKind found)
{
    // Both arguments are filled in at once, so a file name that contains "%2" is shown as it is.
    return BiomassUtilities::Choose(
               QStringLiteral("The inputs file %1 holds the inputs of another window (%2): it cannot fill this one."),
               QStringLiteral("Le fichier de données %1 contient les données d'une autre fenêtre (%2) : il ne peut pas "
                              "remplir celle-ci."))
        .arg(QFileInfo(path).fileName(), kindTitle(found));
}

// Gives the custom equations whose species code occurs in the data, so that a saved file can carry
// them along. An absent or empty store gives an empty list.
std::vector<CustomEquation> CustomEquationsUsedBy(const QString& dataText)
{
    std::vector<CustomEquation> used;
    if (!BiomassUtilities::CustomParamsDic || BiomassUtilities::CustomParamsDic->empty())
        return used;
    QSet<QString> codes;
    // The reader of lines gets a view into these bytes, and the fields point into them too, so
    // they must outlive the loop.
    const QByteArray utf8 = dataText.toUtf8();
    Utf8LinesOfFields<LineBreaks::AsciiAndUnicode, 2> lines(std::string_view(utf8.constData(), utf8.size()));
    Utf8LinesOfFields<LineBreaks::AsciiAndUnicode, 2>::Line line;
    // The species code is the second field of a line. Lines with fewer than two fields are passed
    // over, and capitals make "sab" find the code SAB.
    while (lines.next(line))
        if (line.count >= 2)
            codes.insert(
                QString::fromUtf8(line.field[1].data(), static_cast<qsizetype>(line.field[1].size())).toUpper());
    // Going through the store and not through the data gives each code once, in the order of the
    // store; codes without a custom equation drop out by themselves.
    for (const auto& [code, forms] : *BiomassUtilities::CustomParamsDic) {
        if (!codes.contains(code) || forms.empty())
            continue;
        // Only the first form stored for a code is carried along. The dictionary of units must
        // have an entry for the same code.
        const auto& [form, parameters] = *forms.begin();
        used.push_back({code, form, BiomassUtilities::CustomUnitParmDic->at(code), parameters});
    }
    return used;
}

// Puts the equations of a file into the shared store, asking the user before touching a code
// defined differently here. A refusal skips only that code, and the others still go in.
void AddingCustomEquations(const std::vector<CustomEquation>& equations)
{
    for (const CustomEquation& equation : equations) {
        if (BiomassUtilities::IsInCustomStore(equation.code)) {
            const auto& forms = BiomassUtilities::CustomParamsDic->at(equation.code);
            // Equal means the same form, parameters and units, with no second form stored for the
            // code. The parameters are compared exactly, so a difference in the last digit already
            // leads to the question.
            const bool same = forms.size() == 1 && forms.begin()->first == equation.form
                              && forms.begin()->second == equation.parameters
                              && BiomassUtilities::CustomUnitParmDic->at(equation.code) == equation.units;
            // Opening a file whose equations are already in the store therefore asks nothing.
            if (same)
                continue;
            const bool useFile = askYesNo(
                BiomassUtilities::Choose(
                    QStringLiteral("The inputs file holds another custom equation for the species code %1 than the "
                                   "one defined here.\nUse the equation of the file? (No keeps the one defined here.)"),
                    QStringLiteral("Le fichier de données contient pour le code d'espèce %1 une autre équation "
                                   "personnalisée que celle définie ici.\nUtiliser l'équation du fichier ? (Non garde "
                                   "celle définie ici.)"))
                    .arg(equation.code),
                choose(u"Custom equation", u"Équation personnalisée"), DefaultButton::Button2);
            if (!useFile)
                continue;
        }
        // Reached for a code that is new here, or when the user chose the equation of the file.
        BiomassUtilities::SavingCustomEquation(equation.code, equation.form, equation.parameters, equation.units);
    }
}

} // namespace lignovar
