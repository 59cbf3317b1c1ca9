// Reading the plantation tree data into the plant maps: the fields of each
// line, the kept stems, the unit conversion and the plausibility checks with
// their questions. The clone equations are in CloneEquations.cpp, the
// estimates in PlantationEstimates.cpp.

#include "plantation/DataStrctPlantation.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace lignovar {
namespace {

// The fields of one UTF-8 line into `fields`, in place.
void cuttingFields(std::string_view line, std::vector<std::string_view>& fields)
{
    // Clearing first lets one vector serve line after line. The views point into the line's own
    // text, so they last only as long as that text does.
    fields.clear();
    forEachFieldBetweenSeparatorRuns(line, [&fields](std::string_view field) { fields.push_back(field); });
}

// Lines cut with their first fields at every separator, in one pass: room
// for a plant of ten measured stems.
using SampleLines = Utf8LinesOfFields<LineBreaks::Ascii, 3 + 2 * 10>;

// The fields of a line between runs of separators: the fields cut already
// when no two separators stand together or at either end of the line (so
// that none is empty) and all were kept, else the line cut again into spare.
std::span<const std::string_view> fieldsOf(const SampleLines::Line& line, std::vector<std::string_view>& spare)
{
    // The line may count more fields than its array has room for: 3 + 2 * 10 = 23. A stratified
    // line of twelve stems has 3 + 24 = 27 fields, so it fails this test and is cut again from its
    // text.
    if (line.count <= std::size(line.field)) {
        // An empty field comes from two separators together or one at an end of the line. Left in,
        // it would push the following values one place along and pair diameters with the wrong
        // heights, so a single one sends the line to the second cutting.
        bool noneEmpty = true;
        for (size_t i = 0; i < line.count; ++i)
            noneEmpty &= !line.field[i].empty();
        if (noneEmpty)
            return {line.field, line.count};
    }
    // The result then lies in spare instead of in the line. Either way the span is only good until
    // the next line is read, because both are refilled.
    cuttingFields(line.text, spare);
    return spare;
}

// What the two readings of a sample share: the plant arrays reserved from
// the line count, the lines cut with their fields, the number reader and the
// room for one line's stems.
class SampleReading {
public:
    // The text is gone over once for its line count, before any field is cut, so that the arrays
    // can be reserved and progress has a total. The text and the progress object are only referred
    // to, so both must outlive this reader.
    SampleReading(std::string_view text, PlantStore& plants, int used, const ProgressReport& progress)
            : lineCount_(static_cast<qsizetype>(countingAsciiLines(text))), lines_(text), progress_(progress)
    {
        // One plant per line, and `used` stems per plant, is an upper bound: selectingStems never
        // returns more than `used` stems. For 200 lines and an equation of 3 stems, that is room
        // for 200 plants and 600 stems.
        plants.reserving(static_cast<size_t>(lineCount_), static_cast<size_t>(lineCount_) * static_cast<size_t>(used));
    }

    // The fields of the next line that holds any; false after the last.
    bool nextLine(std::span<const std::string_view>& fields)
    {
        // The step is counted before the empty-line test, so progress follows the lines read and
        // not the plants stored.
        while (lines_.next(line_)) {
            reportingProgress(progress_, ++done_, lineCount_);
            // Just a line without a single character is passed over. One made of separators alone
            // goes on to the caller, whose field count check deals with it.
            if (line_.text.empty())
                continue;
            // The caller's span points into line_ or spare_, both rewritten by the next call, so
            // the fields must be used up before asking for another line.
            fields = fieldsOf(line_, spare_);
            return true;
        }
        return false;
    }

    // One number reader serves the whole sample; it is handed to readingStems by reference.
    const Numbers::Utf8NumberReader numbers;
    // Working room for one line: stems takes the pairs as read, largest the selected ones. They
    // live here rather than in the loop so that their memory is reused from plant to plant.
    std::vector<NoeudStemData> stems, largest;

private:
    qsizetype lineCount_;
    qsizetype done_ = 0;
    SampleLines lines_;
    SampleLines::Line line_;
    std::vector<std::string_view> spare_;
    const ProgressReport& progress_;
};

// Puts the whole line into one message text, each field passed through quotedInMessage. Three
// fields give two dashes; no fields give an empty string.
QString joiningFields(std::span<const std::string_view> fields)
{
    QString joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            joined += QStringLiteral(" - ");
        joined += quotedInMessage(fields[i]);
    }
    return joined;
}

// The lines, which hold no line break, as one UTF-8 text.
QByteArray joiningLines(const QList<QStringView>& lines)
{
    // Turns the list form of the input into the text form, so that both overloads of each Filling
    // method go through one and the same reading loop.
    QByteArray text;
    for (const QStringView line : lines) {
        text += line.toUtf8();
        // The break follows the last line too, so each element of the list is closed in the same
        // way, an empty one included.
        text += '\n';
    }
    return text;
}

// The view does not own the bytes. Callers keep the QByteArray in a local variable until the
// reading is over; passing a temporary that dies earlier would leave the view dangling.
std::string_view viewOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

// The (diameter, height) pairs of one line's fields from field `first` on,
// into `stems`; false, after the unreadable-stem message, when one is not a
// number.
bool readingStems(std::span<const std::string_view> dataOfLine, size_t first, const Numbers::Utf8NumberReader& numbers,
                  std::vector<NoeudStemData>& stems)
{
    // The message below looks back at first - 2 and first - 1, so those fields must exist. The
    // Filling methods have already checked their field count and cannot get here with less; for
    // other callers this is a precondition reported by exception.
    if (dataOfLine.size() < first)
        throw std::invalid_argument("a line without its tree number and number of stems");
    // The vector still holds the previous plant's pairs at this point.
    stems.clear();
    // With first = 2 and six fields, the pairs are (2, 3) and (4, 5). The test on i + 1 keeps the
    // second index inside the line, so an unpaired last field is not read; the Filling methods
    // refuse such lines earlier by their even or odd count.
    for (size_t i = first; i + 1 < dataOfLine.size(); i += 2) {
        double diameter = 0;
        double height = 0;
        // The first unreadable pair ends the line, with one message for it. At that moment stems
        // already holds the pairs before it, so a caller must not use the vector after false.
        if (!numbers.readingDouble(dataOfLine[i], diameter) || !numbers.readingDouble(dataOfLine[i + 1], height)) {
            const QString tree = quotedInMessage(dataOfLine[first - 2]);
            const QString declared = quotedInMessage(dataOfLine[first - 1]);
            const QString diameterText = quotedInMessage(dataOfLine[i]);
            const QString heightText = quotedInMessage(dataOfLine[i + 1]);
            showPlain(BiomassUtilities::Choose(
                QStringLiteral("Data of tree:  ") + tree + QStringLiteral(" ") + QStringLiteral(" stem:  ") + declared
                    + QStringLiteral(" ") + QStringLiteral(" are not valid. Verify diameter value:  ") + diameterText
                    + QStringLiteral("  or height value: ") + heightText,
                QStringLiteral("Les données de l'arbre:  ") + tree + QStringLiteral(" ") + QStringLiteral(" tige:  ")
                    + declared + QStringLiteral(" ")
                    + QStringLiteral(" ne sont pas valides. Verifie la valuer du diametre:  ") + diameterText
                    + QStringLiteral("  ou de la hauteur : ") + heightText));
            return false;
        }
        stems.emplace_back(diameter, height);
    }
    return true;
}

QString loadingFailurePrefix()
{
    return choose(u"Error on method  of loading of plantation Data.        Erreur:",
                  u"Erreur sur la méthode de chargement des données de plantation.         Erreur:");
}

// Prints the expected column order above the fields received, so the user can compare them.
// isSimpleRS picks the order without the stratum column.
void showingIncompleteLine(std::span<const std::string_view> fields, bool isSimpleRS)
{
    const QString format = isSimpleRS ? choose(u"Tree # - Number of stems - Diameter - Height. . .",
                                               u"Arbre - Nombre de tiges - Diamètre - Hauteur. . .")
                                      : choose(u"Stratum # - Tree # - Number of stems - Diameter - Height. . .",
                                               u"Strate - Arbre - Nombre de tiges - Diamètre - Hauteur. . .");
    showWarning(
        choose(u"Data is not complete and / or valid : ", u"Les données suivants sont incomplètes et/ou invalides : ")
            + QLatin1Char('\n') + format + QLatin1Char('\n') + joiningFields(fields) + QLatin1Char('\n'),
        choose(u"Data not complete", u"Données incomplètes"));
}

// Also shown after the user has declined the question about too few stems, because selectingStems
// gives the same empty answer for a declined question and for numbers that disagree.
void showingInconsistentStems(const QString& tree)
{
    showWarning(BiomassUtilities::Choose(
                    QStringLiteral("Tree: ") + tree + QStringLiteral(" ")
                        + QStringLiteral(". The number of stems is not consistent with the number of stem data."),
                    QStringLiteral("L'arbre:  ") + tree + QStringLiteral(" ") + QStringLiteral(" ")
                        + QString::fromUtf16(u"le nombre de tiges entré ne correspond pas au nombre de paires de "
                                             u"diamètre-hauteur.")),
                choose(u"Number of stems", u"Nombre de tiges"));
}

// Closing message for two situations: a value outside the limits was declined, or the reading
// ended with no plant at all.
void showingCanNotBeExecuted()
{
    showPlain(choose(u"The calculation of biomass can not be executed",
                     u"Le calcul de la biomasse ne peut pas être effectué"));
}

// The selection rule: k pairs read (`stems`, which it may reorder), N stems
// declared, M stems used by the equation. Nothing when the line is
// inconsistent (the question, if asked, was declined); else the kept stems,
// in `stems` or in `largest`. plantName() names the plant in the question.
// Ascending stems, equal ones in reading order: an insertion sort for the
// few stems of a plant (nothing allocated).
void sortingStems(std::vector<NoeudStemData>& stems)
{
    // Strictly less than zero means that equal diameters are not "below" each other. Both sorting
    // methods need such a strict order, and it is what keeps equal stems in reading order.
    const auto below = [](const NoeudStemData& x, const NoeudStemData& y) {
        return NoeudStemData::CompareStemByDiameter(&x, &y) < 0;
    };
    // Insertion sort takes a number of steps that can grow with the square of the stems, so longer
    // lists go to std::stable_sort, which may allocate a buffer but gives the same order.
    constexpr size_t few = 32;
    if (stems.size() > few) {
        std::stable_sort(stems.begin(), stems.end(), below);
        return;
    }
    // Traced with diameters 12, 8, 10: at i = 1 the 12 moves right and 8 goes first, giving 8, 12,
    // 10; at i = 2 the 12 moves right again and stops at 8, giving 8, 10, 12.
    for (size_t i = 1; i < stems.size(); ++i) {
        // A copy is needed, since the shifting below overwrites place i.
        const NoeudStemData stem = stems[i];
        size_t j = i;
        for (; j > 0 && below(stem, stems[j - 1]); --j)
            stems[j] = stems[j - 1];
        stems[j] = stem;
    }
}

// For an equation of 3 stems: 3 read and 5 declared are kept as they are; 2 read and 2 declared
// lead to the question; 5 read and 5 declared keep the 3 largest; 5 read and 4 declared give
// nothing. The span returned points into stems or largest and ends with their next change. The
// plant's name comes as a callable so that its text is only built when the question is asked.
template <class PlantName>
std::optional<std::span<const NoeudStemData>> selectingStems(std::vector<NoeudStemData>& stems, int declared, int used,
                                                             std::vector<NoeudStemData>& largest,
                                                             const PlantName& plantName)
{
    const auto read = static_cast<qsizetype>(stems.size());
    // Exactly the number the equation uses: no sorting, the stems stay in reading order. More may
    // be declared than were read, but not fewer.
    if (read == used)
        return declared >= read ? std::optional<std::span<const NoeudStemData>>(stems) : std::nullopt;
    if (read < used) {
        // Here the declared number must equal the pairs read. The order of the tests matters: a
        // line that disagrees with itself is refused without putting the question first.
        if (declared != read || !DataStrctPlantation::_Asking_ToAcceptingNbStems(plantName()))
            return std::nullopt;
        return stems;
    }
    // From here on more stems were read than the equation uses, so the reverse range below, `used`
    // long, stays inside the vector.
    if (declared < read)
        return std::nullopt;
    // The whole list is sorted and its end taken: 8, 10, 12, 15 with three used gives 15, 12, 10.
    // Among equal diameters the one read last therefore comes first.
    sortingStems(stems);
    // The largest first: the sorted list read from its end.
    largest.assign(stems.rbegin(), stems.rbegin() + used);
    return largest;
}

// Multiplies in place: 3.5 cm becomes 35 mm and 2.4 m becomes 240 cm. Nothing records that it was
// done, so a second call with the same flags would multiply again.
void convertingStems(PlantStore& plants, bool cmDiamUnit, bool mtHeightUnit)
{
    for (NoeudStemData& stem : plants.allStems()) {
        if (cmDiamUnit)
            stem.setDiameter(stem.Diameter() * 10);
        if (mtHeightUnit)
            stem.setHeight(stem.Height() * 100);
    }
}

// The plausibility limits.
constexpr int maxStems = 30;
// The stored values are compared with these as they stand, so centimetres and metres must have
// been converted before the check. The bounds themselves are accepted: 5 mm and 100 mm raise no
// question.
constexpr double minDiameterMm = 5, maxDiameterMm = 100;
constexpr double minHeightCm = 100, maxHeightCm = 1000;
// Takes the declared number, not the stems kept, which are at most as many as the equation uses.
// 30 passes, 31 is asked about.
bool isStemCountOutsideRange(int declared) { return declared > maxStems; }
bool isDiameterOutsideRange(double d) { return d < minDiameterMm || d > maxDiameterMm; }
bool isHeightOutsideRange(double h) { return h < minHeightCm || h > maxHeightCm; }

// Asks about the plant's values outside the plausibility limits; false at
// the first one the user declines.
bool verifyingPlant(const QString& stratum, int tree, const PlantStemsView& plant, bool cmDiamUnit, bool mtHeightUnit)
{
    // Made into text only when a question is really put, which spares the conversion for plants
    // within the limits.
    const auto treeText = [tree] { return QString::number(tree); };
    if (isStemCountOutsideRange(plant.first)
        && !DataStrctPlantation::_Asking_ToAcceptNbStems_outsideRange(stratum, treeText()))
        return false;
    // Goes over the kept stems only; a stem left out by selectingStems is not asked about. Each
    // stem is asked about separately, diameter first, so one of 120 mm and 50 cm can raise two
    // questions.
    for (const NoeudStemData& stem : plant.second) {
        const double d = stem.Diameter();
        if (isDiameterOutsideRange(d)
            && !DataStrctPlantation::_Asking_ToAcceptDiameter_outsideRange(stratum, treeText(), d, cmDiamUnit))
            return false;
        const double h = stem.Height();
        if (isHeightOutsideRange(h)
            && !DataStrctPlantation::_Asking_ToAcceptHeight_outsideRange(stratum, treeText(), h, mtHeightUnit))
            return false;
    }
    return true;
}

// Whether verifyingPlant would ask anything about one of the plants.
bool anyOutsideRange(const PlantStore& plants)
{
    // Uses the same three tests as verifyingPlant. They must stay the same: a limit added there
    // but not here would leave its question unasked whenever everything else lies within range.
    for (std::uint32_t plant = 0; plant < plants.plantCount(); ++plant)
        if (isStemCountOutsideRange(plants.declared(plant)))
            return true;
    // The stems are checked as one flat list, without their plants or strata, so the same pass
    // serves the simple and the stratified sample.
    for (const NoeudStemData& stem : plants.allStems())
        if (isDiameterOutsideRange(stem.Diameter()) || isHeightOutsideRange(stem.Height()))
            return true;
    return false;
}

// First line of the range questions: the plant, with or without its stratum
// (the stratified wordings differ between the questions).
QString namingPlantForRange(const QString& stratum, const QString& tree, const char16_t* englishStrat,
                            const char16_t* frenchStrat)
{
    // NoStrat is the marker that the simple sample passes in place of a stratum number; it selects
    // the wording that names the tree alone.
    if (stratum == DataStrctPlantation::NoStrat)
        return BiomassUtilities::Choose(QStringLiteral("Tree number: ") + tree,
                                        QString::fromUtf16(u"Arbre numéro: ") + tree);
    return BiomassUtilities::Choose(QStringLiteral("Stratum : ") + stratum + QString::fromUtf16(englishStrat) + tree,
                                    QStringLiteral("Strate : ") + stratum + QString::fromUtf16(frenchStrat) + tree);
}

// A refusal is followed at once by the closing message, so callers only have to stop and need not
// tell the user anything more.
bool askingOutsideRange(const QString& text, const QString& caption)
{
    if (askYesNo(text, caption))
        return true;
    showingCanNotBeExecuted();
    return false;
}

// Words of the diameter and height questions.
struct RangeQuestion {
    // The value's words end in a space because the number is appended directly to them.
    const char16_t* englishValue;
    const char16_t* frenchValue;
    const char16_t* typedUnit; // unit the value may have been typed in
    const char16_t* unit;      // unit of the limits
    // Used to divide a stored value back to what was typed. It has to agree with the factors in
    // convertingStems, or the question would quote a number the user never entered.
    double perTypedUnit;       // units of the limits in one typed unit
    // Only text for the message. The tests use the constants above, so a changed limit must be
    // changed in both places.
    const char16_t* range;
    const char16_t* englishCaption;
    const char16_t* frenchCaption;
};

const RangeQuestion diameterQuestion = {u"the diameter value: ",
                                        u"la valeur du diàmetre: ",
                                        u"cm",
                                        u"mm",
                                        10,
                                        u"5 mm - 100 mm.",
                                        u"Diameter value out of the range",
                                        u"Diamèter hors de l'intervalle"};
const RangeQuestion heightQuestion = {u"the height value: ",
                                      u"la valeur de la hauteur: ",
                                      u"m",
                                      u"cm",
                                      100,
                                      u"100 - 1000 cm.",
                                      u"Height value out of the range",
                                      u"Height hors de l'intervalle"};

// value in the unit of the limits; converted: typed in the other unit.
bool askingValueOutsideRange(const QString& stratum, const QString& tree, double value, bool converted,
                             const RangeQuestion& words)
{
    const QString unit = QString::fromUtf16(words.unit);
    QString english = QString::fromUtf16(words.englishValue);
    QString french = QString::fromUtf16(words.frenchValue);
    // A converted value is shown in both units, so the user recognises the number entered. A
    // stored diameter of 120 typed in cm reads "12 cm after the convertion to mm : 120 mm";
    // without conversion it is just "120 mm".
    if (converted) {
        const QString typed =
            Numbers::general(value / words.perTypedUnit) + QLatin1Char(' ') + QString::fromUtf16(words.typedUnit);
        english += typed + QStringLiteral(" after the convertion to ") + unit + QStringLiteral(" : ");
        french += typed + QString::fromUtf16(u" après la convertion en ") + unit + QStringLiteral(" :");
    }
    const QString inUnit = Numbers::general(value) + QLatin1Char(' ') + unit;
    // Four lines: the plant, the value, the permitted range and the question itself.
    const QString text = namingPlantForRange(stratum, tree, u" , tree number: ", u"arbre numéro: ") + QLatin1Char('\n')
                         + BiomassUtilities::Choose(english + inUnit, french + inUnit) + QLatin1Char('\n')
                         + choose(u"is out of the range: ", u"est  hors de l'intervalle: ")
                         + QString::fromUtf16(words.range) + QLatin1Char('\n')
                         + choose(u"Is this valid data? ", u"Cette donnée est-elle valide? ");
    return askingOutsideRange(text, choose(words.englishCaption, words.frenchCaption));
}

} // namespace

// Leaves no dictionary at all rather than an empty one: Converting_DataUnits then does nothing and
// Verifying_values_In_Range throws until a sample is read again.
void DataStrctPlantation::cleannigplantDataDic() { plantDataDic.reset(); }

// Afterwards the counts have to be entered again before a stratified sample is read, since its
// first stratum is looked up here.
void DataStrctPlantation::cleannigStratdataDic() { StratdataDic.reset(); }

// Records how many live plants a stratum has. These counts must be in place before
// Filling_StratplantDataDic, which refuses a stratum without one. The dictionary comes into being
// with the first count.
void DataStrctPlantation::AddingPairvalueStratdataDic(int IDStratum, int StratNbTrees)
{
    if (!StratdataDic)
        StratdataDic.emplace();
    StratdataDic->emplace(IDStratum, StratNbTrees);
}

ResultCase DataStrctPlantation::Filling_plantDataDic(const QList<QStringView>& tempArray, int CloneCode)
{
    const QByteArray text = joiningLines(tempArray);
    return Filling_plantDataDic(viewOf(text), CloneCode);
}

// Each line is checked in a fixed order: field count, tree number and declared stems, repeated
// tree, stem values, stem selection. An unreadable stem value only drops its line; every other
// failed check ends the reading with Stopped.
ResultCase DataStrctPlantation::Filling_plantDataDic(std::string_view utf8Text, int CloneCode)
{
    return guarded(loadingFailurePrefix(), ResultCase::Stopped, [&] {
        // Discards the former sample before anything is read. After Stopped the dictionary
        // therefore holds the plants accepted up to that line, not the earlier sample.
        plantDataDic.emplace();
        refusedPlantLines = 0;
        PlantStore& plants = plantDataDic->store();
        // Depends on the clone alone, so it is found once; it sets both the room reserved and the
        // stems kept per plant.
        const int used = DeterminingMaxStemNumberEq(CloneCode);
        SampleReading reading(utf8Text, plants, used, progress);
        const Numbers::Utf8NumberReader& numbers = reading.numbers;
        std::span<const std::string_view> fields;
        while (reading.nextLine(fields)) {
            // Tree and declared number plus pairs make an even count, at least 4 for one stem. Six
            // fields are two stems; five mean that a value is missing or one too many.
            if (fields.size() < 4 || fields.size() % 2 != 0) {
                showingIncompleteLine(fields, true);
                return ResultCase::Stopped;
            }
            const std::optional<int> tree = numbers.readInt(fields[0]);
            const std::optional<int> declared = numbers.readInt(fields[1]);
            if (!tree || !declared) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("Data in line of tree ") + quotedInMessage(fields[0]) + QStringLiteral(" ")
                        + QStringLiteral(" stem  ") + quotedInMessage(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" are not valid. This data is not considered for biomass calculation"),
                    QStringLiteral("Les données de l'arbre  ") + quotedInMessage(fields[0]) + QStringLiteral(" ")
                        + QStringLiteral(" tige ") + quotedInMessage(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la "
                                         "biomasse")));
                return ResultCase::Stopped;
            }
            // The simple sample keeps all its trees at stratum position 0. Only stored trees are
            // found, so a tree whose earlier line was dropped for an unreadable stem may be given
            // again.
            if (plants.findingTree(0, *tree) != PlantStore::none) {
                showPlain(BiomassUtilities::Choose(QStringLiteral("Data of tree  ") + quotedInMessage(fields[0])
                                                       + QStringLiteral("were already loaded "),
                                                   QStringLiteral("Les données de l'arbre  ")
                                                       + quotedInMessage(fields[0])
                                                       + QStringLiteral("ont déjà été chargées")));
                return ResultCase::Stopped;
            }
            if (!readingStems(fields, 2, numbers, reading.stems)) {
                // The user has already had a message from readingStems; the count remains as the
                // record that lines were left out.
                ++refusedPlantLines;
                continue;
            }
            const std::optional<std::span<const NoeudStemData>> kept = selectingStems(
                reading.stems, *declared, used, reading.largest, [&] { return quotedInMessage(fields[0]); });
            if (!kept) {
                showingInconsistentStems(quotedInMessage(fields[0]));
                return ResultCase::Stopped;
            }
            // The declared number is stored beside the kept stems because the range check needs
            // it. The plant must be handed over now, as the next line reuses the buffers that kept
            // points into.
            plants.addingPlant(0, *tree, *declared, *kept);
        }
        // Reached with no plant when the text held nothing but empty lines, or when each line was
        // dropped for an unreadable stem.
        if (plantDataDic->empty()) {
            showingCanNotBeExecuted();
            return ResultCase::Stopped;
        }
        return ResultCase::Completed;
    });
}

ResultCase DataStrctPlantation::Filling_StratplantDataDic(const QList<QStringView>& tempArray, int IDClone)
{
    const QByteArray text = joiningLines(tempArray);
    return Filling_StratplantDataDic(viewOf(text), IDClone);
}

// Follows the simple reading with a stratum number in front, and two more demands: each stratum
// must have its live plant count, and each stratum with live plants must end up with a sample
// plant.
ResultCase DataStrctPlantation::Filling_StratplantDataDic(std::string_view utf8Text, int IDClone)
{
    return guarded(loadingFailurePrefix(), ResultCase::Stopped, [&] {
        StratplantDataDic.emplace();
        refusedPlantLines = 0;
        PlantStore& plants = StratplantDataDic->store();
        const int used = DeterminingMaxStemNumberEq(IDClone);
        SampleReading reading(utf8Text, plants, used, progress);
        const Numbers::Utf8NumberReader& numbers = reading.numbers;
        std::span<const std::string_view> fields;
        while (reading.nextLine(fields)) {
            // The stratum number makes the valid count odd: 3 + 2 = 5 fields for one stem, 7 for
            // two. An even count means a diameter and its height do not pair up.
            if (fields.size() < 5 || fields.size() % 2 == 0) {
                showingIncompleteLine(fields, false);
                return ResultCase::Stopped;
            }
            const std::optional<int> stratum = numbers.readInt(fields[0]);
            const std::optional<int> tree = numbers.readInt(fields[1]);
            const std::optional<int> declared = numbers.readInt(fields[2]);
            if (!stratum || !tree || !declared) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("Data of tree ") + quotedInMessage(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" stem  ") + quotedInMessage(fields[2]) + QStringLiteral(" ")
                        + QStringLiteral(" are not valid. This data is not considered for biomass calculation."),
                    QStringLiteral("Les données de l'arbre  ") + quotedInMessage(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" tige ") + quotedInMessage(fields[2]) + QStringLiteral(" ")
                        + QStringLiteral(" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la "
                                         "biomasse.")));
                return ResultCase::Stopped;
            }
            // A tree number need only be unique within its stratum, so tree 4 may occur in stratum
            // 1 and in stratum 2.
            std::uint32_t stratumPosition = plants.findingStratum(*stratum);
            if (stratumPosition != PlantStore::none) {
                if (plants.findingTree(stratumPosition, *tree) != PlantStore::none) {
                    showPlain(BiomassUtilities::Choose(
                        QStringLiteral("Data in line of stratum") + quotedInMessage(fields[0])
                            + QStringLiteral(" Tree: ") + quotedInMessage(fields[1])
                            + QStringLiteral(" were already loaded "),
                        QStringLiteral("Les données à la ligne de la strate:  ") + quotedInMessage(fields[0])
                            + QStringLiteral(" arbre numéro  ") + quotedInMessage(fields[1])
                            + QStringLiteral("  ont déjà été chargées")));
                    return ResultCase::Stopped;
                }
            } else {
                // Just a stratum not yet stored is looked up among the counts; one already stored
                // passed this test with its first plant. Missing counts altogether are an error in
                // the order of calls, hence the exception instead of a message.
                if (!StratdataDic)
                    throw std::logic_error("the plant counts of the strata were not saved");
                if (!StratdataDic->contains(*stratum)) {
                    showPlain(
                        BiomassUtilities::Choose(QStringLiteral("For stratum: ") + quotedInMessage(fields[0])
                                                     + QStringLiteral(", the number of plants were not entered"),
                                                 QStringLiteral("Pour le strate: ") + quotedInMessage(fields[0])
                                                     + QStringLiteral(", le nombre de plantes n'a pas été entré")));
                    return ResultCase::Stopped;
                }
            }
            if (!readingStems(fields, 3, numbers, reading.stems)) {
                ++refusedPlantLines;
                continue;
            }
            const std::optional<std::span<const NoeudStemData>> kept =
                selectingStems(reading.stems, *declared, used, reading.largest, [&] {
                    // Tree numbers repeat between strata, so the question names both, as in "2 -
                    // 15".
                    return quotedInMessage(fields[0]) + QStringLiteral(" - ") + quotedInMessage(fields[1]);
                });
            if (!kept) {
                showingInconsistentStems(quotedInMessage(fields[1]));
                return ResultCase::Stopped;
            }
            // The stratum is added only when a plant is ready for it. Added earlier, a stratum
            // whose lines were all dropped would exist without plants, and the check after the
            // loop would take it as sampled.
            if (stratumPosition == PlantStore::none)
                stratumPosition = plants.addingStratum(*stratum);
            plants.addingPlant(stratumPosition, *tree, *declared, *kept);
        }
        // A stratum with live plants but no sample plant would silently drop
        // out of the plantation's total.
        if (StratdataDic) {
            // A stratum with a count of 0 may go without a sample plant. One whose only lines were
            // dropped for unreadable stems is caught here when it has live plants.
            for (const auto& [stratum, live] : *StratdataDic) {
                if (live > 0 && !StratplantDataDic->contains(stratum)) {
                    const QString number = QString::number(stratum);
                    showPlain(BiomassUtilities::Choose(
                        QStringLiteral("For stratum: ") + number
                            + QStringLiteral(", no sample plant was entered. The biomass can not be calculated."),
                        QStringLiteral("Pour la strate: ") + number
                            + QStringLiteral(", aucune plante échantillon n'a été entrée. La biomasse ne peut pas être "
                                             "calculée.")));
                    return ResultCase::Stopped;
                }
            }
        }
        // Still needed after the check above, which finds nothing to report when no counts were
        // entered or all of them are 0.
        if (StratplantDataDic->empty()) {
            showingCanNotBeExecuted();
            return ResultCase::Stopped;
        }
        return ResultCase::Completed;
    });
}

// Offers readingStems to callers that hold one line already cut into fields. An empty result means
// that a value was unreadable and the user has been told; a line shorter than its leading columns
// raises the exception from readingStems.
std::optional<StemList> DataStrctPlantation::ValidatingAndCreatingListNoued(std::span<const QStringView> dataOfLine,
                                                                            bool IsSimpleRS)
{
    // Owns the UTF-8 copies that the views in fields point to, so it must stay unchanged from the
    // moment they are taken until the stems are read.
    std::vector<QByteArray> bytes;
    for (const QStringView field : dataOfLine)
        bytes.push_back(field.toUtf8());
    std::vector<std::string_view> fields;
    for (const QByteArray& field : bytes)
        fields.push_back(viewOf(field));
    std::vector<NoeudStemData> stems;
    // The first diameter stands after tree and declared number at index 2, or one further on when
    // the stratum leads the line.
    if (!readingStems(fields, IsSimpleRS ? 2 : 3, Numbers::Utf8NumberReader(), stems))
        return std::nullopt;
    return StemList(stems.begin(), stems.end());
}

// The number of stems per plant that selectingStems aims for, and the factor by which
// SampleReading reserves its room. A code that is not listed gives 0.
int DataStrctPlantation::DeterminingMaxStemNumberEq(int CloneCode)
{
    switch (CloneCode) {
    case 11: return 1;
    case 8:
    case 9:
    case 10:
    case 14:
    case 15:
    case 17: return 2;
    case 1:
    case 2:
    case 4:
    case 16:
    case 18: return 3;
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
    case 13: return 4;
    default: return 0;
    }
}

// Put by selectingStems only when fewer stems than the equation uses were both read and declared.
// On false the plant counts as inconsistent and the whole reading stops.
bool DataStrctPlantation::_Asking_ToAcceptingNbStems(const QString& tree)
{
    const QString text = BiomassUtilities::Choose(
        QStringLiteral("Tree:  ") + tree
            + QStringLiteral(" .  The number of stems entered is smaller than the number of stems used by the equation "
                             "for the calculation of the biomass.")
            + QStringLiteral("This can affect the precision of the calculation. Do you want to continue the biomass "
                             "calculation?"),
        QStringLiteral("L'arbre:  ") + tree
            + QStringLiteral(
                " . Le nombre de tiges entré est plus petit que nombre de tiges utilisées par l'équation du "
                "calcul de la biomasse. ")
            + QStringLiteral(
                "Ceci peut affecter la précision du calcul. Voulez-vous poursuivre le calcul de la biomasse. ? "));
    return Platform::get().ask(
        {text, choose(u"Number of stems", u"Nombre de tiges"), MessageIcon::Question, MessageButtons::OkCancel});
}

// Belongs between filling and range check, and once per sample, because the values are changed in
// place. Without a loaded sample it does nothing.
void DataStrctPlantation::Converting_DataUnits(bool cmDiamUnit, bool mtHeightUnit)
{
    if (plantDataDic)
        convertingStems(plantDataDic->store(), cmDiamUnit, mtHeightUnit);
}

// Works on the stratified sample alone; the simple one has its own store and is left as it was.
void DataStrctPlantation::Converting_StratDataUnits(bool cmDiamUnit, bool mtHeightUnit)
{
    if (StratplantDataDic)
        convertingStems(StratplantDataDic->store(), cmDiamUnit, mtHeightUnit);
}

// Expects the values to be in mm and cm already. The flags convert nothing here: they only tell
// the questions that a value was typed in cm or m, so they should be those given to
// Converting_DataUnits.
ResultCase DataStrctPlantation::Verifying_values_In_Range(bool cmDiamUnit, bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error on Method: Verifying_values_In_Range() "), ResultCase::Stopped, [&] {
        if (!plantDataDic)
            throw std::logic_error("no plant data were loaded");
        // Most samples need no question at all.
        if (!anyOutsideRange(plantDataDic->store()))
            return ResultCase::Completed;
        // Stops at the first refusal, so later plants are not asked about.
        for (const auto& [tree, plant] : *plantDataDic)
            if (!verifyingPlant(NoStrat, tree, plant, cmDiamUnit, mtHeightUnit))
                return ResultCase::Stopped;
        return ResultCase::Completed;
    });
}

// Same sequence as for the simple sample, on the stratified store: it must be filled and converted
// first, and the flags affect the wording only.
ResultCase DataStrctPlantation::Verifying_Stratvalues_In_Range(bool cmDiamUnit, bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error on Method: Verifying_Stratvalues_In_Range() "), ResultCase::Stopped, [&] {
        if (!StratplantDataDic)
            throw std::logic_error("no stratified plant data were loaded");
        // Asked stratum by stratum; most samples need none.
        if (!anyOutsideRange(StratplantDataDic->store()))
            return ResultCase::Completed;
        for (const auto& [stratum, plants] : *StratplantDataDic) {
            // Made once per stratum and shared by all its plants; it also leads the questions to
            // the wording that names the stratum.
            const QString stratumText = QString::number(stratum);
            for (const auto& [tree, plant] : plants)
                if (!verifyingPlant(stratumText, tree, plant, cmDiamUnit, mtHeightUnit))
                    return ResultCase::Stopped;
        }
        return ResultCase::Completed;
    });
}

// The value given to guarded for a failure is false, the same as a refusal, so a question that
// could not be put does not let the plant through.
bool DataStrctPlantation::_Asking_ToAcceptNbStems_outsideRange(const QString& stratum, const QString& Tree)
{
    return guarded(QStringLiteral("Error on method  _Asking_ToAcceptNbStems_outsideRange():  "), false, [&] {
        const QString first = namingPlantForRange(stratum, Tree, u"  Tree number: ", u", arbre numéro: ");
        const QString text =
            first + QLatin1Char('\n')
            + choose(u"The number of stems is greater than 30.", u"Le nombre de tiges est superieur à 30.")
            + QLatin1Char('\n') + choose(u"Is this valid data?", u"Cette donnée est-elle valide? ");
        return askingOutsideRange(text, choose(u"Number of stems", u"Numéero de tiges"));
    });
}

// The diameter is expected in mm even when cmDiamUnit is set; the flag adds the typed value in cm,
// found by dividing by 10.
bool DataStrctPlantation::_Asking_ToAcceptDiameter_outsideRange(const QString& stratum, const QString& Tree,
                                                                double diameter, bool cmDiamUnit)
{
    return guarded(QStringLiteral("Error on method  _Asking_ToAcceptDiameter_outsideRange:  "), false,
                   [&] { return askingValueOutsideRange(stratum, Tree, diameter, cmDiamUnit, diameterQuestion); });
}

// The height is expected in cm; with mtHeightUnit a stored 1250 is also shown as 12.5 m.
bool DataStrctPlantation::_Asking_ToAcceptHeight_outsideRange(const QString& stratum, const QString& Tree,
                                                              double height, bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error on method  _Asking_ToAcceptHeight_outsideRange:  "), false,
                   [&] { return askingValueOutsideRange(stratum, Tree, height, mtHeightUnit, heightQuestion); });
}

} // namespace lignovar
