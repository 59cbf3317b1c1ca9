#include "plantation/DataStrctPlantation.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"
#include "stats/StatisticsUtilities.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lignovar {
namespace {

// The fields of one UTF-8 line into `fields`, in place.
void cuttingFields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    forEachFieldBetweenSeparatorRuns(line, [&fields](std::string_view field) { fields.push_back(field); });
}

QString joiningFields(std::span<const std::string_view> fields)
{
    QString joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            joined += QStringLiteral(" - ");
        joined += textOf(fields[i]);
    }
    return joined;
}

std::optional<int> readWhole(std::string_view field) { return Numbers::readIntUtf8(field); }

// The lines, which hold no line break, as one UTF-8 text.
QByteArray joiningLines(const QList<QStringView>& lines)
{
    QByteArray text;
    for (const QStringView line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return text;
}

std::string_view viewOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

// The (diameter, height) pairs of one line's fields from field `first` on;
// nothing, after the unreadable-stem message, when one is not a number.
std::optional<StemList> readingStems(std::span<const std::string_view> dataOfLine, size_t first)
{
    if (dataOfLine.size() < first)
        throw std::invalid_argument("a line without its tree number and number of stems");
    StemList stems;
    stems.reserve((dataOfLine.size() - first) / 2);
    for (size_t i = first; i + 1 < dataOfLine.size(); i += 2) {
        const std::optional<double> diameter = Numbers::readDoubleUtf8(dataOfLine[i]);
        const std::optional<double> height = Numbers::readDoubleUtf8(dataOfLine[i + 1]);
        if (!diameter || !height) {
            const QString tree = textOf(dataOfLine[first - 2]);
            const QString declared = textOf(dataOfLine[first - 1]);
            const QString diameterText = textOf(dataOfLine[i]);
            const QString heightText = textOf(dataOfLine[i + 1]);
            showPlain(BiomassUtilities::Choose(
                QStringLiteral("Data of tree:  ") + tree + QStringLiteral(" ") + QStringLiteral(" stem:  ") + declared
                    + QStringLiteral(" ") + QStringLiteral(" are not valid. Verify diameter value:  ") + diameterText
                    + QStringLiteral("  or height value: ") + heightText,
                QStringLiteral("Les données de l'arbre:  ") + tree + QStringLiteral(" ") + QStringLiteral(" tige:  ")
                    + declared + QStringLiteral(" ")
                    + QStringLiteral(" ne sont pas valides. Verifie la valuer du diametre:  ") + diameterText
                    + QStringLiteral("  ou de la hauteur : ") + heightText));
            return std::nullopt;
        }
        stems.emplace_back(*diameter, *height);
    }
    return stems;
}

QString loadingFailurePrefix()
{
    return choose(u"Error on method  of loading of plantation Data.        Erreur:",
                  u"Erreur sur la méthode de chargement des données de plantation.         Erreur:");
}

const QString& biomassFillingPrefix()
{
    static const QString prefix = QStringLiteral("Error on method of Filling of  Tree Biomass dictionary:  ");
    return prefix;
}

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

void showingCanNotBeExecuted()
{
    showPlain(choose(u"The calculation of biomass can not be executed",
                     u"Le calcul de la biomasse ne peut pas être effectué"));
}

// The selection rule: k pairs read, N stems declared, M stems used by the
// equation. Nothing when the line is inconsistent (the question, if asked,
// was declined). plantName() names the plant in the question.
template <class PlantName>
std::optional<StemList> selectingStems(StemList stems, int declared, int used, const PlantName& plantName)
{
    const auto read = static_cast<qsizetype>(stems.size());
    if (read == used)
        return declared >= read ? std::optional<StemList>(std::move(stems)) : std::nullopt;
    if (read < used) {
        if (declared != read || !DataStrctPlantation::_Asking_ToAcceptingNbStems(plantName()))
            return std::nullopt;
        return stems;
    }
    if (declared < read)
        return std::nullopt;
    std::stable_sort(stems.begin(), stems.end(), [](const NoeudStemData& x, const NoeudStemData& y) {
        return NoeudStemData::CompareStemByDiameter(&x, &y) < 0;
    });
    // The largest first: the sorted list read from its end.
    return StemList(stems.rbegin(), stems.rbegin() + used);
}

void convertingStems(PlantDataMap& plants, bool cmDiamUnit, bool mtHeightUnit)
{
    for (auto it = plants.begin(); it != plants.end(); ++it) {
        for (NoeudStemData& stem : it.value().second) {
            if (cmDiamUnit)
                stem.setDiameter(stem.Diameter() * 10);
            if (mtHeightUnit)
                stem.setHeight(stem.Height() * 100);
        }
    }
}

// Asks about the plant's values outside the plausibility limits; false at
// the first one the user declines.
bool verifyingPlant(const QString& stratum, int tree, const PlantStems& plant, bool cmDiamUnit, bool mtHeightUnit)
{
    constexpr int maxStems = 30;
    constexpr double minDiameterMm = 5, maxDiameterMm = 100;
    constexpr double minHeightCm = 100, maxHeightCm = 1000;
    const auto treeText = [tree] { return QString::number(tree); };
    if (plant.first > maxStems && !DataStrctPlantation::_Asking_ToAcceptNbStems_outsideRange(stratum, treeText()))
        return false;
    for (const NoeudStemData& stem : plant.second) {
        const double d = stem.Diameter();
        if ((d < minDiameterMm || d > maxDiameterMm)
            && !DataStrctPlantation::_Asking_ToAcceptDiameter_outsideRange(stratum, treeText(), d, cmDiamUnit))
            return false;
        const double h = stem.Height();
        if ((h < minHeightCm || h > maxHeightCm)
            && !DataStrctPlantation::_Asking_ToAcceptHeight_outsideRange(stratum, treeText(), h, mtHeightUnit))
            return false;
    }
    return true;
}

// First line of the range questions: the plant, with or without its stratum
// (the stratified wordings differ between the questions).
QString namingPlantForRange(const QString& stratum, const QString& tree, const char16_t* englishStrat,
                            const char16_t* frenchStrat)
{
    if (stratum == DataStrctPlantation::NoStrat)
        return BiomassUtilities::Choose(QStringLiteral("Tree number: ") + tree,
                                        QString::fromUtf16(u"Arbre numéro: ") + tree);
    return BiomassUtilities::Choose(QStringLiteral("Stratum : ") + stratum + QString::fromUtf16(englishStrat) + tree,
                                    QStringLiteral("Strate : ") + stratum + QString::fromUtf16(frenchStrat) + tree);
}

bool askingOutsideRange(const QString& text, const QString& caption)
{
    if (askYesNo(text, caption))
        return true;
    showingCanNotBeExecuted();
    return false;
}

// Words of the diameter and height questions.
struct RangeQuestion {
    const char16_t* englishValue;
    const char16_t* frenchValue;
    const char16_t* typedUnit; // unit the value may have been typed in
    const char16_t* unit;      // unit of the limits
    double perTypedUnit;       // units of the limits in one typed unit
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
    if (converted) {
        const QString typed =
            Numbers::general(value / words.perTypedUnit) + QLatin1Char(' ') + QString::fromUtf16(words.typedUnit);
        english += typed + QStringLiteral(" after the convertion to ") + unit + QStringLiteral(" : ");
        french += typed + QString::fromUtf16(u" après la convertion en ") + unit + QStringLiteral(" :");
    }
    const QString inUnit = Numbers::general(value) + QLatin1Char(' ') + unit;
    const QString text = namingPlantForRange(stratum, tree, u" , tree number: ", u"arbre numéro: ") + QLatin1Char('\n')
                         + BiomassUtilities::Choose(english + inUnit, french + inUnit) + QLatin1Char('\n')
                         + choose(u"is out of the range: ", u"est  hors de l'intervalle: ")
                         + QString::fromUtf16(words.range) + QLatin1Char('\n')
                         + choose(u"Is this valid data? ", u"Cette donnée est-elle valide? ");
    return askingOutsideRange(text, choose(words.englishCaption, words.frenchCaption));
}

// Mean diameter (mm) and mean height (cm) of the kept stems.
std::pair<double, double> meanDiameterHeight(const StemList& stems)
{
    if (stems.empty())
        throw std::invalid_argument("a plant without any kept stem");
    double diameters = 0;
    double heights = 0;
    for (const NoeudStemData& stem : stems) {
        diameters += stem.Diameter();
        heights += stem.Height();
    }
    const auto count = static_cast<double>(stems.size());
    return {diameters / count, heights / count};
}

// ln(N + 1), the 1 added as a whole number (without overflow at the top of
// the 32-bit range).
double logStemsPlusOne(int declared) { return std::log(static_cast<double>(static_cast<std::int64_t>(declared) + 1)); }

// Two-sided 95 % t value; not a number where the degrees of freedom are
// undefined or below 1.
double tValueOf(int degreesOfFreedom)
{
    if (degreesOfFreedom < 1)
        return std::numeric_limits<double>::quiet_NaN();
    return StatisticsUtilities::Calculating_t_value(degreesOfFreedom);
}

// Tells progress, when someone watches, that done of total lines or plants
// are behind, every ProgressStride of them.
void reportingLine(const ProgressReport& progress, qsizetype done, qsizetype total)
{
    if (progress && done % ProgressStride == 0)
        progress(static_cast<double>(done) / static_cast<double>(total));
}



} // namespace

void DataStrctPlantation::cleannigplantDataDic() { plantDataDic.reset(); }

void DataStrctPlantation::cleannigStratdataDic() { StratdataDic.reset(); }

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

ResultCase DataStrctPlantation::Filling_plantDataDic(std::string_view utf8Text, int CloneCode)
{
    return guarded(loadingFailurePrefix(), ResultCase::Stopped, [&] {
        plantDataDic.emplace();
        const auto lineCount = static_cast<qsizetype>(countingAsciiLines(utf8Text));
        plantDataDic->reserve(static_cast<size_t>(lineCount));
        const int used = DeterminingMaxStemNumberEq(CloneCode);
        std::vector<std::string_view> fields;
        Utf8Lines<LineBreaks::Ascii> lines(utf8Text);
        std::string_view line;
        qsizetype done = 0;
        while (lines.next(line)) {
            reportingLine(progress, ++done, lineCount);
            if (line.empty())
                continue;
            cuttingFields(line, fields);
            if (fields.size() < 4 || fields.size() % 2 != 0) {
                showingIncompleteLine(fields, true);
                return ResultCase::Stopped;
            }
            const std::optional<int> tree = readWhole(fields[0]);
            const std::optional<int> declared = readWhole(fields[1]);
            if (!tree || !declared) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("Data in line of tree ") + textOf(fields[0]) + QStringLiteral(" ")
                        + QStringLiteral(" stem  ") + textOf(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" are not valid. This data is not considered for biomass calculation"),
                    QStringLiteral("Les données de l'arbre  ") + textOf(fields[0]) + QStringLiteral(" ")
                        + QStringLiteral(" tige ") + textOf(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la "
                                         "biomasse")));
                return ResultCase::Stopped;
            }
            if (plantDataDic->contains(*tree)) {
                showPlain(BiomassUtilities::Choose(QStringLiteral("Data of tree  ") + textOf(fields[0])
                                                       + QStringLiteral("were already loaded "),
                                                   QStringLiteral("Les données de l'arbre  ") + textOf(fields[0])
                                                       + QStringLiteral("ont déjà été chargées")));
                return ResultCase::Stopped;
            }
            std::optional<StemList> stems = readingStems(fields, 2);
            if (!stems)
                continue;
            std::optional<StemList> kept =
                selectingStems(std::move(*stems), *declared, used, [&] { return textOf(fields[0]); });
            if (!kept) {
                showingInconsistentStems(textOf(fields[0]));
                return ResultCase::Stopped;
            }
            plantDataDic->emplace(*tree, PlantStems(*declared, std::move(*kept)));
        }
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

ResultCase DataStrctPlantation::Filling_StratplantDataDic(std::string_view utf8Text, int IDClone)
{
    return guarded(loadingFailurePrefix(), ResultCase::Stopped, [&] {
        StratplantDataDic.emplace();
        const auto lineCount = static_cast<qsizetype>(countingAsciiLines(utf8Text));
        const int used = DeterminingMaxStemNumberEq(IDClone);
        std::vector<std::string_view> fields;
        Utf8Lines<LineBreaks::Ascii> lines(utf8Text);
        std::string_view line;
        qsizetype done = 0;
        while (lines.next(line)) {
            reportingLine(progress, ++done, lineCount);
            if (line.empty())
                continue;
            cuttingFields(line, fields);
            if (fields.size() < 5 || fields.size() % 2 == 0) {
                showingIncompleteLine(fields, false);
                return ResultCase::Stopped;
            }
            const std::optional<int> stratum = readWhole(fields[0]);
            const std::optional<int> tree = readWhole(fields[1]);
            const std::optional<int> declared = readWhole(fields[2]);
            if (!stratum || !tree || !declared) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("Data of tree ") + textOf(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" stem  ") + textOf(fields[2]) + QStringLiteral(" ")
                        + QStringLiteral(" are not valid. This data is not considered for biomass calculation."),
                    QStringLiteral("Les données de l'arbre  ") + textOf(fields[1]) + QStringLiteral(" ")
                        + QStringLiteral(" tige ") + textOf(fields[2]) + QStringLiteral(" ")
                        + QStringLiteral(" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la "
                                         "biomasse.")));
                return ResultCase::Stopped;
            }
            const auto stratumPlants = StratplantDataDic->find(*stratum);
            if (stratumPlants != StratplantDataDic->end()) {
                if (stratumPlants->second.contains(*tree)) {
                    showPlain(BiomassUtilities::Choose(
                        QStringLiteral("Data in line of stratum") + textOf(fields[0]) + QStringLiteral(" Tree: ")
                            + textOf(fields[1]) + QStringLiteral(" were already loaded "),
                        QStringLiteral("Les données à la ligne de la strate:  ") + textOf(fields[0])
                            + QStringLiteral(" arbre numéro  ") + textOf(fields[1])
                            + QStringLiteral("  ont déjà été chargées")));
                    return ResultCase::Stopped;
                }
            } else {
                if (!StratdataDic)
                    throw std::logic_error("the plant counts of the strata were not saved");
                if (!StratdataDic->contains(*stratum)) {
                    showPlain(
                        BiomassUtilities::Choose(QStringLiteral("For stratum: ") + textOf(fields[0])
                                                     + QStringLiteral(", the number of plants were not entered"),
                                                 QStringLiteral("Pour le strate: ") + textOf(fields[0])
                                                     + QStringLiteral(", le nombre de plantes n'a pas été entré")));
                    return ResultCase::Stopped;
                }
            }
            std::optional<StemList> stems = readingStems(fields, 3);
            if (!stems)
                continue;
            std::optional<StemList> kept = selectingStems(std::move(*stems), *declared, used, [&] {
                return textOf(fields[0]) + QStringLiteral(" - ") + textOf(fields[1]);
            });
            if (!kept) {
                showingInconsistentStems(textOf(fields[1]));
                return ResultCase::Stopped;
            }
            (*StratplantDataDic)[*stratum].emplace(*tree, PlantStems(*declared, std::move(*kept)));
        }
        // A stratum with live plants but no sample plant would silently drop
        // out of the plantation's total.
        if (StratdataDic) {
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
        if (StratplantDataDic->empty()) {
            showingCanNotBeExecuted();
            return ResultCase::Stopped;
        }
        return ResultCase::Completed;
    });
}

std::optional<StemList> DataStrctPlantation::ValidatingAndCreatingListNoued(std::span<const QStringView> dataOfLine,
                                                                            bool IsSimpleRS)
{
    std::vector<QByteArray> bytes;
    for (const QStringView field : dataOfLine)
        bytes.push_back(field.toUtf8());
    std::vector<std::string_view> fields;
    for (const QByteArray& field : bytes)
        fields.push_back(viewOf(field));
    return readingStems(fields, IsSimpleRS ? 2 : 3);
}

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

void DataStrctPlantation::Converting_DataUnits(bool cmDiamUnit, bool mtHeightUnit)
{
    if (plantDataDic)
        convertingStems(*plantDataDic, cmDiamUnit, mtHeightUnit);
}

void DataStrctPlantation::Converting_StratDataUnits(bool cmDiamUnit, bool mtHeightUnit)
{
    if (!StratplantDataDic)
        return;
    for (auto it = StratplantDataDic->begin(); it != StratplantDataDic->end(); ++it)
        convertingStems(it.value(), cmDiamUnit, mtHeightUnit);
}

ResultCase DataStrctPlantation::Verifying_values_In_Range(bool cmDiamUnit, bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error on Method: Verifying_values_In_Range() "), ResultCase::Stopped, [&] {
        if (!plantDataDic)
            throw std::logic_error("no plant data were loaded");
        for (const auto& [tree, plant] : *plantDataDic)
            if (!verifyingPlant(NoStrat, tree, plant, cmDiamUnit, mtHeightUnit))
                return ResultCase::Stopped;
        return ResultCase::Completed;
    });
}

ResultCase DataStrctPlantation::Verifying_Stratvalues_In_Range(bool cmDiamUnit, bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error on Method: Verifying_Stratvalues_In_Range() "), ResultCase::Stopped, [&] {
        if (!StratplantDataDic)
            throw std::logic_error("no stratified plant data were loaded");
        for (const auto& [stratum, plants] : *StratplantDataDic) {
            const QString stratumText = QString::number(stratum);
            for (const auto& [tree, plant] : plants)
                if (!verifyingPlant(stratumText, tree, plant, cmDiamUnit, mtHeightUnit))
                    return ResultCase::Stopped;
        }
        return ResultCase::Completed;
    });
}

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

bool DataStrctPlantation::_Asking_ToAcceptDiameter_outsideRange(const QString& stratum, const QString& Tree,
                                                                double diameter, bool cmDiamUnit)
{
    return guarded(QStringLiteral("Error on method  _Asking_ToAcceptDiameter_outsideRange:  "), false,
                   [&] { return askingValueOutsideRange(stratum, Tree, diameter, cmDiamUnit, diameterQuestion); });
}

bool DataStrctPlantation::_Asking_ToAcceptHeight_outsideRange(const QString& stratum, const QString& Tree,
                                                              double height, bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error on method  _Asking_ToAcceptHeight_outsideRange:  "), false,
                   [&] { return askingValueOutsideRange(stratum, Tree, height, mtHeightUnit, heightQuestion); });
}

double DataStrctPlantation::Calculating_TreeBiomass(int IDClone, const PlantStems& ValueStem)
{
    return guarded(QStringLiteral("Error on Error on method of Calculating_TreeBiomass of Biomass:  "), 0.0, [&] {
        const StemList& stems = ValueStem.second;
        const int declared = ValueStem.first;
        switch (IDClone) {
        case 1: return CalculatingEqModel_5(stems, declared, 0.5881, 2.3639, -0.063);
        case 2: return CalculatingEqModel_5(stems, declared, 0.0055, 0.811, 1.6333);
        case 3:
            return CalculatingEqModel_7(stems, declared, 23, 1.0203, -4.4792, 0.8422, 3.5726, -0.0237, 0.0025, -0.1848);
        case 4: return CalculatingEqModel_6(stems, declared, 94.0522, 0.0026);
        case 5:
            return CalculatingEqModel_7(stems, declared, 46, 1.0151, -4.9661, 0.8755, 2.8218, 0.0025, 0.0001, -0.1393);
        case 6:
            return CalculatingEqModel_7(stems, declared, 24, 1.0143, -4.8874, 0.8724, 1.5345, 0.0797, -0.0021, -0.0955);
        case 7: return CalculatingEqModel_5(stems, declared, 0.0888, 1.0111, 0.9934);
        case 8: return CalculatingEqModel_5(stems, declared, 0.0648, 1.2975, 0.8281);
        case 9: return CalculatingEqModel_5(stems, declared, 0.0485, 1.195, 0.9362);
        case 10: return CalculatingEqModel_5(stems, declared, 1.0562, 2.5382, -0.3548);
        case 11:
            return CalculatingEqModel_7(stems, declared, 10, 1.0095, -3.8801, 0.8233, 5.0406, 0.1257, -0.014, -0.9274);
        case 12: return CalculatingEqModel_5(stems, declared, 0.0066, 0.729, 1.6073);
        case 13: return CalculatingEqModel_6(stems, declared, 94.05264, 0.00362);
        case 14: return CalculatingEqModel_5(stems, declared, 3365.3397, 2.4646, -1.4839);
        case 15: return CalculatingEqModel_5(stems, declared, 1977.8989, 2.4233, -1.3784);
        case 16:
            return CalculatingEqModel_7(stems, declared, 10, 1.0094, -6.5944, 0.9974, 2.5079, -0.0221, 0.0063, -0.8237);
        case 17:
            return CalculatingEqModel_7(stems, declared, 10, 1.0652, -5.2763, 0.9248, 2.3693, -0.2221, 0.016, -0.3588);
        case 18: return CalculatingEqModel_5(stems, declared, 2.035, 2.2138, -0.1781);
        default: return 0.0;
        }
    });
}

std::pair<double, double> DataStrctPlantation::Calculating_MeanDiameterHeight(const StemList& stems)
{
    return meanDiameterHeight(stems);
}

double DataStrctPlantation::CalculatingEqModel_5(const StemList& stemDataList, int Total_nb_stem, double ParamA,
                                                 double ParamB, double ParamC)
{
    const auto [meanDiameter, meanHeight] = meanDiameterHeight(stemDataList);
    return logStemsPlusOne(Total_nb_stem) * ParamA * std::pow(meanDiameter, ParamB) * std::pow(meanHeight, ParamC)
           / 1000;
}

double DataStrctPlantation::CalculatingEqModel_6(const StemList& stemDataList, int Total_nb_stem, double ParamA,
                                                 double ParamB)
{
    const auto [meanDiameter, meanHeight] = meanDiameterHeight(stemDataList);
    return logStemsPlusOne(Total_nb_stem) * (ParamA + ParamB * (meanDiameter * meanDiameter) * meanHeight) / 1000;
}

double DataStrctPlantation::CalculatingEqModel_7(const StemList& stemDataList, int Total_nb_stem, int n_obs, double CF,
                                                 double Ca, double Cb, double ParamA, double ParamB, double ParamC,
                                                 double ParamD)
{
    const auto [meanDiameter, meanHeight] = meanDiameterHeight(stemDataList);
    double stemSum = 0;
    for (const NoeudStemData& stem : stemDataList)
        stemSum += CF * std::exp(Ca + Cb * std::log(stem.Diameter() * stem.Diameter() * stem.Height()));
    const double eta = ParamA + ParamB * meanDiameter + ParamC * meanHeight + ParamD * Total_nb_stem;
    const double p = std::exp(eta) / (std::exp(eta) + 1);
    const double q = (n_obs * p - 0.5) / (n_obs - 1);
    return stemSum / q / 1000;
}

void DataStrctPlantation::Filling_TreeBiomassPlant(int IDClone)
{
    guardedVoid(biomassFillingPrefix(), [&] {
        plantTreeBiomass.reset();
        if (!plantDataDic)
            return;
        plantTreeBiomass.emplace();
        if (!BiomassUtilities::CloneDic)
            return;
        plantTreeBiomass->reserve(plantDataDic->size());
        const auto plants = static_cast<qsizetype>(plantDataDic->size());
        qsizetype done = 0;
        for (const auto& [tree, plant] : *plantDataDic) {
            plantTreeBiomass->emplace(tree, Calculating_TreeBiomass(IDClone, plant));
            reportingLine(progress, ++done, plants);
        }
    });
}

void DataStrctPlantation::Filling_TreeBiomassPlantStrat(int IDClone)
{
    guardedVoid(biomassFillingPrefix(), [&] {
        StratplantTreeBiomass.reset();
        if (!StratplantDataDic)
            return;
        StratplantTreeBiomass.emplace();
        if (!BiomassUtilities::CloneDic)
            return;
        qsizetype total = 0;
        if (progress)
            for (const auto& entry : *StratplantDataDic)
                total += static_cast<qsizetype>(entry.second.size());
        qsizetype done = 0;
        for (const auto& [stratum, plants] : *StratplantDataDic) {
            TreeBiomassMap biomass;
            biomass.reserve(plants.size());
            for (const auto& [tree, plant] : plants) {
                biomass.emplace(tree, Calculating_TreeBiomass(IDClone, plant));
                reportingLine(progress, ++done, total);
            }
            StratplantTreeBiomass->emplace(stratum, std::move(biomass));
        }
    });
}

double DataStrctPlantation::CalculatingBiomassValues_Simple(double& mean, double& SDMean, double& var,
                                                            double& TotalBiom, int Current_Nb_plant) const
{
    mean = SDMean = var = TotalBiom = 0;
    return guarded(biomassFillingPrefix(), 0.0, [&] {
        if (!plantTreeBiomass)
            throw std::logic_error("the plant biomasses were not computed");
        const int sampled = static_cast<int>(plantTreeBiomass->size());
        mean = StatisticsUtilities::Calculating_TreeBiomassMean(*plantTreeBiomass);
        var = StatisticsUtilities::Calculating_TreeBiomassVariance(*plantTreeBiomass, mean);
        SDMean = StatisticsUtilities::Calculating_TreeBiomassSD_of_Mean(sampled, Current_Nb_plant, var);
        TotalBiom = Current_Nb_plant * mean;
        return tValueOf(sampled - 1);
    });
}

double DataStrctPlantation::CalculatingBiomassValues_Strat(double& meanWnn, double& SDMean, double& TotalBiom,
                                                           int Current_Nb_plant,
                                                           StratumStatisticsMap& statisValues) const
{
    meanWnn = SDMean = TotalBiom = 0;
    return guarded(biomassFillingPrefix(), 0.0, [&] {
        if (!StratplantTreeBiomass || !StratdataDic)
            throw std::logic_error("the plant biomasses of the strata were not computed");
        double sumOfG = 0;        // V: sum of SE_h² W_h²
        double sumForFreedom = 0; // Q: sum of (SE_h² W_h²)² / (n_h - 1)
        for (const auto& [stratum, biomass] : *StratplantTreeBiomass) {
            const int live = StratdataDic->at(stratum);
            const double weight = static_cast<double>(live) / Current_Nb_plant;
            const int sampled = static_cast<int>(biomass.size());
            const double stratumMean = StatisticsUtilities::Calculating_TreeBiomassMean(biomass);
            const double stratumVar = StatisticsUtilities::Calculating_TreeBiomassVariance(biomass, stratumMean);
            // The finite-population factor uses the plantation's live total.
            const double se =
                StatisticsUtilities::Calculating_TreeBiomassSD_of_Mean(sampled, Current_Nb_plant, stratumVar);
            const double stratumTotal = live * stratumMean;
            statisValues.insert_or_assign(stratum, StratumStatistics{weight, stratumMean, stratumVar, stratumTotal});
            meanWnn += weight * stratumMean;
            TotalBiom += stratumTotal;
            const double g = se * se * (weight * weight);
            sumOfG += g;
            sumForFreedom += g * g / (sampled - 1);
        }
        SDMean = std::sqrt(sumOfG);
        // Satterthwaite effective degrees of freedom, rounded half up.
        const double freedom = sumOfG * sumOfG / sumForFreedom;
        if (!(freedom >= 0 && freedom < std::numeric_limits<int>::max()))
            return tValueOf(0);
        return tValueOf(BiomassUtilities::RoundingToInt(freedom, static_cast<int>(freedom)));
    });
}

} // namespace lignovar
