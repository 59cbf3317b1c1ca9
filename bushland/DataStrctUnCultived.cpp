#include "bushland/DataStrctUnCultived.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <string>

namespace lignovar {
namespace {

constexpr std::uint32_t none = InventoryStore::none;

// The fields of one line in place, cut at every tab, comma and blank:
// consecutive separators give empty fields, a separator at either end an
// empty first or last field. Only the first six are kept; all are counted.
struct LineFields {
    static constexpr qsizetype kept = 6;
    std::string_view field[kept];
    qsizetype count = 0;
};

LineFields cuttingFields(std::string_view line)
{
    LineFields fields;
    forEachFieldEndedByEverySeparator(line, [&fields](std::string_view field) {
        if (fields.count < LineFields::kept)
            fields.field[fields.count] = field;
        ++fields.count;
    });
    return fields;
}

// Every field of the line as typed, for the messages.
QStringList allFields(std::string_view line)
{
    QStringList fields;
    forEachFieldEndedByEverySeparator(line, [&fields](std::string_view field) { fields.append(textOf(field)); });
    return fields;
}

QStringList firstThree(const LineFields& fields)
{
    return {textOf(fields.field[0]), textOf(fields.field[1]), textOf(fields.field[2])};
}

QStringList texting(std::span<const QStringView> fields)
{
    QStringList texts;
    for (const QStringView field : fields)
        texts.append(field.toString());
    return texts;
}

// The diameter code typed in any letter case, or nothing when it is none of
// the three.
std::optional<NoeudTreeData::Code> diameterCode(std::string_view typed)
{
    using Code = NoeudTreeData::Code;
    const bool ascii = std::all_of(typed.begin(), typed.end(), [](char c) { return static_cast<signed char>(c) >= 0; });
    if (ascii) {
        if (typed.size() != 3)
            return std::nullopt;
        char upper[3];
        for (size_t i = 0; i < 3; ++i)
            upper[i] = typed[i] >= 'a' && typed[i] <= 'z' ? static_cast<char>(typed[i] - 'a' + 'A') : typed[i];
        const std::string_view code(upper, 3);
        if (code == "DBH")
            return Code::DBH;
        if (code == "DRC")
            return Code::DRC;
        if (code == "D15")
            return Code::D15;
        return std::nullopt;
    }
    const QString text = textOf(typed);
    for (const Code code : {Code::DBH, Code::DRC, Code::D15})
        if (text.compare(NoeudTreeData::text(code), Qt::CaseInsensitive) == 0)
            return code;
    return std::nullopt;
}

// Fields 4 to 6 of a line as a stem; nothing when one of them is bad.
std::optional<NoeudTreeData> readingStem(std::string_view typeDiam, std::string_view diameterText,
                                         std::string_view heightText)
{
    const std::optional<double> diameter = Numbers::readDoubleUtf8(diameterText);
    const std::optional<double> height = Numbers::readDoubleUtf8(heightText);
    const std::optional<NoeudTreeData::Code> code = diameterCode(typeDiam);
    if (!diameter || !height || !code || !(*diameter > 0))
        return std::nullopt;
    return NoeudTreeData(*code, *diameter, *height);
}

// The species codes as typed so far, each with the position of its
// upper-cased form in the table: an inventory names a few dozen species,
// typed the same way line after line.
class TypedCodes {
public:
    explicit TypedCodes(InventoryStore& store) : store_(store) { }

    std::uint32_t position(std::string_view typed)
    {
        if (last_ != none && typed == lastTyped_)
            return last_;
        std::string key(typed);
        const auto found = known_.find(key);
        if (found != known_.end()) {
            last_ = found->second;
        } else {
            last_ = store_.addingCode(textOf(typed).toUpper());
            known_.emplace(key, last_);
        }
        lastTyped_ = std::move(key);
        return last_;
    }

private:
    InventoryStore& store_;
    OrderedMap<std::string, std::uint32_t> known_;
    std::string lastTyped_;
    std::uint32_t last_ = none;
};


void showingIncompleteLine(const QStringList& fields)
{
    const QString joined = fields.join(QStringLiteral(" - "));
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

void showingDataError(const QStringList& f, const DataErrorTexts& texts)
{
    showWarning(BiomassUtilities::Choose(QString::fromUtf16(texts.englishStart) + QStringLiteral("\nPlot: ")
                                             + f[0] + QStringLiteral("  , Species code: ") + f[1]
                                             + QStringLiteral(" , Tree number:  ") + f[2]
                                             + QStringLiteral("\nLoading of data has stopped"),
                                         QStringLiteral("Erreur dans les données entrées \nParcelle: ")
                                             + f[0] + QString::fromUtf16(texts.frenchSpecies)
                                             + f[1] + QString::fromUtf16(texts.frenchTree) + f[2]
                                             + QStringLiteral("\nLe téléchargement des données est arreté")),
                BiomassUtilities::Choose(QStringLiteral("Error in data entered"),
                                         QStringLiteral("Erreur dans les données entrées")));
}

// Bad plot number, empty species code or bad tree number.
void showingBadKeys(const QStringList& f)
{
    showingDataError(f, {u"Error in data entered ", u", espèce : ", u", arbre numéro : "});
}

// Bad diameter code, diameter or height.
void showingBadMeasures(const QStringList& f)
{
    showingDataError(f, {u" Error in data entered ", u"  , espèce: ", u", arbre numéro:  "});
}

void showingDuplicate(const QStringList& f)
{
    showPlain(BiomassUtilities::Choose(QStringLiteral("Data of tree on plot: ") + f[0]
                                           + QStringLiteral(" Specie:  ") + f[1] + QStringLiteral(" Tree:  ")
                                           + f[2] + QStringLiteral(" already were loaded "),
                                       QStringLiteral("Les données de l'arbre de la parcelle: ") + f[0]
                                           + QStringLiteral(" Espèce:  ") + f[1] + QStringLiteral(" Arbre: ")
                                           + f[2] + QStringLiteral(" ont déjà été chargées")));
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
    QByteArray text;
    for (const QStringView line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return Filling_UnicultDataDic(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

TreatCase DataStrctUnCultived::Filling_UnicultDataDic(std::string_view utf8Text)
{
    const QString prefix
        = BiomassUtilities::Choose(QStringLiteral("Error on method  of loading of Uncultivated Data. Erreur:"),
                                   QStringLiteral("Erreur sur la méthode de chargement des données de terrain en "
                                                  "friche.  Erreur:"));
    return guarded(prefix, TreatCase::Stopped, [&] {
        UnicultDataDic.emplace();
        InventoryStore& table = UnicultDataDic->filling();
        table.reservingTrees(countingAsciiLines(utf8Text));
        TypedCodes codes(table);
        // By code position: editorOpenings_ + 1 once the code was found in
        // the custom store or the species table with the editor opened that
        // many times (only the editor changes the store).
        std::vector<unsigned> verified;
        // The plot and species of the previous line, which the next line
        // mostly names again.
        std::uint32_t lastPlot = none, lastGroup = none, lastCode = none;
        int lastPlotNumber = 0;
        Utf8Lines<LineBreaks::AsciiAndUnicode> lines(utf8Text);
        std::string_view line;
        qsizetype done = 0;
        while (lines.next(line)) {
            if (progress && ++done % ProgressStride == 0)
                progress(static_cast<double>(lines.position()) / static_cast<double>(utf8Text.size()));
            // An empty line is skipped: the lines after it are data too.
            if (line.empty())
                continue;
            const LineFields fields = cuttingFields(line);
            if (fields.count < 6 || fields.count % 2 != 0) {
                showingIncompleteLine(allFields(line));
                return TreatCase::Stopped;
            }
            const std::string_view* f = fields.field;
            const std::optional<int> plot = Numbers::readIntUtf8(f[0]);
            const std::optional<int> tree = Numbers::readIntUtf8(f[2]);
            if (!plot || f[1].empty() || !tree) {
                showingBadKeys(firstThree(fields));
                return TreatCase::Stopped;
            }
            const std::uint32_t code = codes.position(f[1]);
            std::uint32_t plotAt = lastPlot != none && lastPlotNumber == *plot ? lastPlot : table.findingPlot(*plot);
            std::uint32_t group = none;
            if (plotAt != none)
                group = plotAt == lastPlot && code == lastCode ? lastGroup : table.findingGroup(plotAt, code);
            if (group != none) {
                if (table.findingTree(group, *tree) != none) {
                    showingDuplicate(firstThree(fields));
                    return TreatCase::Stopped;
                }
                const std::optional<NoeudTreeData> stem = readingStem(f[3], f[4], f[5]);
                if (!stem) {
                    showingBadMeasures(firstThree(fields));
                    return TreatCase::Stopped;
                }
                table.addingTree(group, *tree, *stem);
            } else {
                // First appearance of the species in this plot.
                if (verified.size() <= code)
                    verified.resize(code + 1, 0);
                if (verified[code] != editorOpenings_ + 1) {
                    const QString& upper = table.codes[code];
                    if (!Verifying_CodeSpp_inDB(upper) && !_Asking_ToCustomizeCodeSPP(upper))
                        return TreatCase::Stopped;
                    verified[code] = editorOpenings_ + 1;
                }
                const std::optional<NoeudTreeData> stem = readingStem(f[3], f[4], f[5]);
                if (!stem) {
                    showingBadMeasures(firstThree(fields));
                    return TreatCase::Stopped;
                }
                if (plotAt == none)
                    plotAt = table.addingPlot(*plot);
                group = table.addingGroup(plotAt, code);
                table.addingTree(group, *tree, *stem);
            }
            lastPlot = plotAt;
            lastPlotNumber = *plot;
            lastGroup = group;
            lastCode = code;
        }
        return TreatCase::Completed;
    });
}

std::optional<NoeudTreeData> DataStrctUnCultived::ValidatingAndCreatingNoued(std::span<const QStringView> fields)
{
    return guarded(QStringLiteral("Error on Validing of data  method"), std::optional<NoeudTreeData>(), [&] {
        const QByteArray typeDiam = fields[3].toUtf8();
        const QByteArray diameter = fields[4].toUtf8();
        const QByteArray height = fields[5].toUtf8();
        const auto view = [](const QByteArray& bytes) {
            return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
        };
        std::optional<NoeudTreeData> stem = readingStem(view(typeDiam), view(diameter), view(height));
        if (!stem)
            showingBadMeasures(texting(fields));
        return stem;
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
    return guarded(QStringLiteral("Error on Showing Customizing Equation Form"), false, [&] {
        if (!custoEqForm)
            return false;
        ++editorOpenings_;
        return custoEqForm(code);
    });
}

void DataStrctUnCultived::cleannigDictonaries()
{
    UnicultDataDic.reset();
    TreeBiomass.reset();
}

int DataStrctUnCultived::GetNbPlots() const { return TreeBiomass ? static_cast<int>(TreeBiomass->size()) : 0; }

} // namespace lignovar
