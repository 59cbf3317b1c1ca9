#include "bushland/DataStrctUnCultived.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <QVarLengthArray>

#include <array>

namespace lignovar {
namespace {

using Fields = QVarLengthArray<QStringView, 8>;

// Fields of one data line, cut at every tab, comma and blank: consecutive
// separators give empty fields, a separator at either end an empty first or
// last field.
Fields splittingFields(QStringView line)
{
    Fields fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c == u'\t' || c == u',' || c == u' ') {
            fields.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    fields.append(line.sliced(start));
    return fields;
}

// The field as a string without a copy of its characters; to be used at once.
QString viewing(QStringView field) { return QString::fromRawData(field.data(), field.size()); }

// The upper-cased species codes met so far, handed out again for a code
// typed the same way, with a slot number: an inventory holds a few dozen
// species at most, and a new string per line costs more than this search.
class CodeCache {
public:
    static constexpr int capacity = 64;

    CodeCache() { known_.reserve(capacity); }

    struct Code {
        int slot;             // 0 to capacity - 1, or -1 beyond the capacity
        const QString& upper; // valid until the next call
    };

    Code upper(QStringView typed)
    {
        for (size_t i = 0; i < known_.size(); ++i) {
            const QString& raw = known_[i].first;
            if (raw.size() == typed.size() && raw.front() == typed.front() && raw == typed)
                return {static_cast<int>(i), known_[i].second};
        }
        if (known_.size() < capacity) {
            known_.emplace_back(typed.toString(), typed.toString().toUpper());
            return {static_cast<int>(known_.size() - 1), known_.back().second};
        }
        other_ = typed.toString().toUpper();
        return {-1, other_};
    }

private:
    std::vector<std::pair<QString, QString>> known_; // as typed, upper-cased; never reallocated
    QString other_;                                  // beyond the capacity
};

// Gives back the room the maps of a plot hold beyond their entries, once the
// reading leaves the plot: the room reserved ahead for trees and species
// would otherwise stay with every plot of a large inventory. A plot met
// again later grows its maps again.
void trimming(DataStrctUnCultived::SpeciesTrees& species)
{
    for (auto entry = species.begin(); entry != species.end(); ++entry) {
        DataStrctUnCultived::TreeMap& trees = entry.value();
        trees.shrink_to_fit();
        if (trees.load_factor() < trees.max_load_factor() / 2)
            trees.rehash(0);
    }
    species.shrink_to_fit();
}

// Where the plot being read and its species stand in the tree table (by
// position, which insertions keep), so that the lines of one plot, which
// usually come together, look nothing up twice.
struct PlotCursor {
    std::optional<int> plot;
    qsizetype plotIndex = -1;                                  // in the table, -1: not there yet
    std::array<qsizetype, CodeCache::capacity> speciesIndex{}; // in the plot's map by code slot, -1: unknown

    void moving(DataStrctUnCultived::TreeTable& table, int number)
    {
        if (plot == number)
            return;
        if (plotIndex >= 0)
            trimming(table.nth(plotIndex).value());
        plot = number;
        const auto found = table.find(number);
        plotIndex = found == table.end() ? -1 : found - table.begin();
        speciesIndex.fill(-1);
    }
};

// The diameter code typed in any letter case, or nothing when it is none of
// the three.
std::optional<NoeudTreeData::Code> diameterCode(QStringView typed)
{
    using Code = NoeudTreeData::Code;
    for (const Code code : {Code::DBH, Code::DRC, Code::D15})
        if (typed.compare(NoeudTreeData::text(code), Qt::CaseInsensitive) == 0)
            return code;
    return std::nullopt;
}

void showingIncompleteLine(const Fields& fields)
{
    QString joined;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            joined += QStringLiteral(" - ");
        joined += fields[i].toString();
    }
    showWarning(BiomassUtilities::Choose(
                    QStringLiteral("Data is not complete and / or valid : \n"
                                   "Plot # - Species code - Tree # - Diameter code - Diameter - Height\n"),
                    QStringLiteral("Les données suivants sont incomplètes et/ou invalides : \n"
                                   "Parcelle - Code de l'espèce - Arbre - Code du diamètre - Diamètre - Hauteur\n"))
                    + joined + QLatin1Char('\n'),
                BiomassUtilities::Choose(QStringLiteral("Data not complete"), QStringLiteral("Données incomplètes")));
}

// The two "error in data entered" messages differ only in their blanks.
struct DataErrorTexts {
    const char16_t* englishStart;
    const char16_t* frenchSpecies;
    const char16_t* frenchTree;
};

void showingDataError(std::span<const QStringView> f, const DataErrorTexts& texts)
{
    showWarning(BiomassUtilities::Choose(QString::fromUtf16(texts.englishStart) + QStringLiteral("\nPlot: ")
                                             + f[0].toString() + QStringLiteral("  , Species code: ") + f[1].toString()
                                             + QStringLiteral(" , Tree number:  ") + f[2].toString()
                                             + QStringLiteral("\nLoading of data has stopped"),
                                         QStringLiteral("Erreur dans les données entrées \nParcelle: ")
                                             + f[0].toString() + QString::fromUtf16(texts.frenchSpecies)
                                             + f[1].toString() + QString::fromUtf16(texts.frenchTree) + f[2].toString()
                                             + QStringLiteral("\nLe téléchargement des données est arreté")),
                BiomassUtilities::Choose(QStringLiteral("Error in data entered"),
                                         QStringLiteral("Erreur dans les données entrées")));
}

// Bad plot number, empty species code or bad tree number.
void showingBadKeys(std::span<const QStringView> f)
{
    showingDataError(f, {u"Error in data entered ", u", espèce : ", u", arbre numéro : "});
}

// Bad diameter code, diameter or height.
void showingBadMeasures(std::span<const QStringView> f)
{
    showingDataError(f, {u" Error in data entered ", u"  , espèce: ", u", arbre numéro:  "});
}

void showingDuplicate(std::span<const QStringView> f)
{
    showPlain(BiomassUtilities::Choose(QStringLiteral("Data of tree on plot: ") + f[0].toString()
                                           + QStringLiteral(" Specie:  ") + f[1].toString() + QStringLiteral(" Tree:  ")
                                           + f[2].toString() + QStringLiteral(" already were loaded "),
                                       QStringLiteral("Les données de l'arbre de la parcelle: ") + f[0].toString()
                                           + QStringLiteral(" Espèce:  ") + f[1].toString() + QStringLiteral(" Arbre: ")
                                           + f[2].toString() + QStringLiteral(" ont déjà été chargées")));
}

void showingRefusedCode(const QString& code)
{
    showWarning(BiomassUtilities::Choose(
                    QStringLiteral("Species code: ") + code
                        + QStringLiteral("  does not exist.\nThe calculation can not be executed. It is possible "
                                         "to change the code or eliminate these data"),
                    QStringLiteral("Le code de l'espèce: ") + code
                        + QStringLiteral("  n'existe pas.\nLes calculs ne peuvent pas être effectués.Il est "
                                         "possible de changer le code ou d'éliminer ces données.")),
                BiomassUtilities::Choose(QStringLiteral("Species code does not exist"),
                                         QStringLiteral("Code de l'espèce n'existe pas.")));
}

} // namespace

DataStrctUnCultived::DataStrctUnCultived(CustomEquationEditor editor) : custoEqForm(std::move(editor)) { }

TreatCase DataStrctUnCultived::Filling_UnicultDataDic(const QList<QStringView>& lines)
{
    const QString prefix
        = BiomassUtilities::Choose(QStringLiteral("Error on method  of loading of Uncultivated Data. Erreur:"),
                                   QStringLiteral("Erreur sur la méthode de chargement des données de terrain en "
                                                  "friche.  Erreur:"));
    return guarded(prefix, TreatCase::Stopped, [&] {
        UnicultDataDic.emplace();
        TreeTable& table = *UnicultDataDic;
        CodeCache codes;
        PlotCursor cursor;
        qsizetype done = 0;
        for (QStringView line : lines) {
            if (progress && ++done % ProgressStride == 0)
                progress(static_cast<double>(done) / static_cast<double>(lines.size()));
            // An empty line is skipped: the lines after it are data too.
            if (line.isEmpty())
                continue;
            const Fields fields = splittingFields(line);
            if (fields.size() < 6 || fields.size() % 2 != 0) {
                showingIncompleteLine(fields);
                return TreatCase::Stopped;
            }
            const std::span<const QStringView> all(fields.constData(), static_cast<size_t>(fields.size()));
            const std::optional<int> plot = Numbers::readInt(viewing(fields[0]));
            const std::optional<int> tree = Numbers::readInt(viewing(fields[2]));
            if (!plot || fields[1].isEmpty() || !tree) {
                showingBadKeys(all);
                return TreatCase::Stopped;
            }
            const CodeCache::Code code = codes.upper(fields[1]);
            cursor.moving(table, *plot);
            if (cursor.plotIndex >= 0) {
                SpeciesTrees& species = table.nth(cursor.plotIndex).value();
                qsizetype index = code.slot >= 0 ? cursor.speciesIndex[code.slot] : -1;
                if (index < 0) {
                    const auto found = species.find(code.upper);
                    index = found == species.end() ? -1 : found - species.begin();
                    if (code.slot >= 0)
                        cursor.speciesIndex[code.slot] = index;
                }
                if (index >= 0) {
                    TreeMap& trees = species.nth(index).value();
                    if (trees.contains(*tree)) {
                        showingDuplicate(all);
                        return TreatCase::Stopped;
                    }
                    std::optional<NoeudTreeData> stem = ValidatingAndCreatingNoued(all);
                    if (!stem)
                        return TreatCase::Stopped;
                    trees.emplace(*tree, std::move(*stem));
                    continue;
                }
            }
            // First appearance of the species in this plot.
            if (!Verifying_CodeSpp_inDB(code.upper) && !_Asking_ToCustomizeCodeSPP(code.upper))
                return TreatCase::Stopped;
            std::optional<NoeudTreeData> stem = ValidatingAndCreatingNoued(all);
            if (!stem)
                return TreatCase::Stopped;
            if (cursor.plotIndex < 0) {
                cursor.plotIndex = table.size();
                table.emplace(*plot, SpeciesTrees());
            }
            SpeciesTrees& species = table.nth(cursor.plotIndex).value();
            if (code.slot >= 0)
                cursor.speciesIndex[code.slot] = species.size();
            TreeMap& trees = species[code.upper];
            // Room for a few trees at once: growing one by one costs more
            // than the loading itself on large inventories.
            trees.reserve(8);
            trees.emplace(*tree, std::move(*stem));
        }
        if (cursor.plotIndex >= 0)
            trimming(table.nth(cursor.plotIndex).value());
        return TreatCase::Completed;
    });
}

std::optional<NoeudTreeData> DataStrctUnCultived::ValidatingAndCreatingNoued(std::span<const QStringView> fields)
{
    return guarded(QStringLiteral("Error on Validing of data  method"), std::optional<NoeudTreeData>(), [&] {
        const std::optional<double> diameter = Numbers::readDouble(viewing(fields[4]));
        const std::optional<double> height = Numbers::readDouble(viewing(fields[5]));
        const std::optional<NoeudTreeData::Code> typeDiam = diameterCode(fields[3]);
        if (!diameter || !height || !typeDiam || !(*diameter > 0)) {
            showingBadMeasures(fields);
            return std::optional<NoeudTreeData>();
        }
        return std::optional<NoeudTreeData>(std::in_place, *typeDiam, *diameter, *height);
    });
}

bool DataStrctUnCultived::Verifying_CodeSpp_inDB(const QString& code) const
{
    return BiomassUtilities::IsInCustomStore(code)
        || (BiomassUtilities::sppDic && BiomassUtilities::sppDic->contains(code));
}

bool DataStrctUnCultived::_Asking_ToCustomizeCodeSPP(const QString& code)
{
    return guarded(QStringLiteral("Error on asking about Customizing Equation Form"), false, [&] {
        // Without an editor a Yes could lead nowhere: the code is refused.
        if (!custoEqForm) {
            showingRefusedCode(code);
            return false;
        }
        for (;;) {
            const bool yes
                = askYesNo(BiomassUtilities::Choose(
                               QStringLiteral("Species code: ") + code
                                   + QStringLiteral(" is not in the database. Do you want to customize an equation for "
                                                    "this species code?"),
                               QStringLiteral("Le code de l'espèce: ") + code
                                   + QStringLiteral(" n'est pas dans la base de données. Voulez-vous personnaliser une "
                                                    "équation pour ce code d'espèce?")),
                           BiomassUtilities::Choose(QStringLiteral("Invalid species code"),
                                                    QStringLiteral("Code de l'espèce invalide")));
            if (!yes) {
                showingRefusedCode(code);
                return false;
            }
            if (Showing_CustomEqForm(code) && BiomassUtilities::IsInCustomStore(code))
                return true;
        }
    });
}

bool DataStrctUnCultived::Showing_CustomEqForm(const QString& code)
{
    return guarded(QStringLiteral("Error on Showing Customizing Equation Form"), false,
                   [&] { return custoEqForm && custoEqForm(code); });
}

void DataStrctUnCultived::cleannigDictonaries()
{
    UnicultDataDic.reset();
    TreeBiomass.reset();
}

int DataStrctUnCultived::GetNbPlots() const { return TreeBiomass ? static_cast<int>(TreeBiomass->size()) : 0; }

} // namespace lignovar
