#include "bushland/DataStrctUnCultived.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace lignovar {
namespace {

// Marks "not found" in lookups, and here also an unused cache slot and a code that has no group
// yet, so it must stay distinct from every real position.
constexpr std::uint32_t none = InventoryStore::none;

// The lines of an inventory text with their first six fields: every tab,
// comma and blank ends a field.
using InventoryLines = Utf8LinesOfFields<LineBreaks::AsciiAndUnicode, 6>;

// Every field of the line as typed, for the messages.
QStringList allFields(std::string_view line)
{
    QStringList fields;
    forEachFieldEndedByEverySeparator(line,
                                      [&fields](std::string_view field) { fields.append(quotedInMessage(field)); });
    return fields;
}

QStringList firstThree(const InventoryLines::Line& line)
{
    return {quotedInMessage(line.field[0]), quotedInMessage(line.field[1]), quotedInMessage(line.field[2])};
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
        // The three letters upper-cased, as one number.
        constexpr auto packed = [](char a, char b, char c) {
            const auto upper = [](char letter) {
                return static_cast<std::uint32_t>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
            };
            return upper(a) | upper(b) << 8 | upper(c) << 16;
        };
        switch (packed(typed[0], typed[1], typed[2])) {
        case packed('D', 'B', 'H'):
        // DHP, diamètre à hauteur de poitrine, is the French DBH.
        case packed('D', 'H', 'P'): return Code::DBH;
        case packed('D', 'R', 'C'): return Code::DRC;
        case packed('D', '1', '5'): return Code::D15;
        default: return std::nullopt;
        }
    }
    const QString text = textOf(typed);
    if (text.compare(QLatin1String("DHP"), Qt::CaseInsensitive) == 0)
        return Code::DBH;
    for (const Code code : {Code::DBH, Code::DRC, Code::D15})
        if (text.compare(NoeudTreeData::text(code), Qt::CaseInsensitive) == 0)
            return code;
    return std::nullopt;
}

// Fields 4 to 6 of a line as a stem into stem: 0, or the number (from 1)
// of the first field that is bad. A missing height is MissingHeight when
// missingHeights is Estimate, otherwise a bad height.
int readingStem(const Numbers::Utf8NumberReader& numbers, std::string_view typeDiam, std::string_view diameterText,
                std::string_view heightText, NoeudTreeData& stem, MissingHeights missingHeights)
{
    double diameter = 0;
    double height = 0;
    const std::optional<NoeudTreeData::Code> code = diameterCode(typeDiam);
    if (!code)
        return 4;
    if (!numbers.readingDouble(diameterText, diameter) || !(diameter > 0))
        return 5;
    // The token first: the reader's way to a refusal is the slow one.
    if (missingHeights == MissingHeights::Estimate && isMissingHeightText(heightText))
        height = MissingHeight;
    else if (!numbers.readingDouble(heightText, height))
        return 6;
    stem = NoeudTreeData(*code, diameter, height);
    return 0;
}

// The species codes as typed so far, each with the position of its
// upper-cased form in the table: an inventory names a few dozen species,
// typed the same way line after line, mostly in a few letters.
class TypedCodes {
public:
    explicit TypedCodes(InventoryStore& store) : store_(store) {}

    std::uint32_t position(std::string_view typed)
    {
        if (typed.size() >= sizeof(std::uint64_t))
            return longPosition(typed);
        const std::uint64_t packed = packing(typed);
        // One multiplication picks the slot: far cheaper than the index's hash.
        ShortCode& recent = recent_[(packed * 0x9E3779B97F4A7C15ull) >> 56];
        if (recent.position != none && recent.packed == packed)
            return recent.position;
        const std::uint64_t hash = PositionIndex::hashing(packed);
        const std::uint32_t found =
            shortIndex_.find(hash, [&](std::uint32_t entry) { return shortCodes_[entry].packed == packed; });
        if (found != none) {
            recent = shortCodes_[found];
            return recent.position;
        }
        const std::uint32_t position = store_.addingCode(textOf(typed).toUpper());
        shortCodes_.push_back({packed, position});
        shortIndex_.insert(hash, static_cast<std::uint32_t>(shortCodes_.size() - 1),
                           [this](std::uint32_t entry) { return PositionIndex::hashing(shortCodes_[entry].packed); });
        recent = shortCodes_.back();
        return position;
    }

private:
    // The bytes of a code of up to 7 bytes and its length, as one number.
    static std::uint64_t packing(std::string_view typed)
    {
        // Byte i goes to bits 8i and up, and the length to the top byte: "SAB" gives
        // 0x0300000000424153. With the length included, a code that ends in a zero byte still
        // differs from the shorter one without it. Callers must keep to 7 bytes, or the last byte
        // would mix with the length.
        std::uint64_t packed = static_cast<std::uint64_t>(typed.size()) << 56;
        for (size_t i = 0; i < typed.size(); ++i)
            packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(typed[i])) << (8 * i);
        return packed;
    }

    // Works like the short path, without the slot cache: the typed bytes are the key, so the
    // conversion to upper case happens once per spelling.
    std::uint32_t longPosition(std::string_view typed)
    {
        std::string key(typed);
        const auto found = longCodes_.find(key);
        if (found != longCodes_.end())
            return found->second;
        const std::uint32_t position = store_.addingCode(textOf(typed).toUpper());
        longCodes_.emplace(std::move(key), position);
        return position;
    }

    struct ShortCode {
        std::uint64_t packed = 0;
        std::uint32_t position = none;
    };

    InventoryStore& store_;
    // The short codes met last, one a slot: most inventories name few
    // enough species for every one to keep its slot.
    std::array<ShortCode, 256> recent_{};
    std::vector<ShortCode> shortCodes_;
    PositionIndex shortIndex_; // into shortCodes_, by packed code
    OrderedMap<std::string, std::uint32_t> longCodes_;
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
    showWarning(BiomassUtilities::Choose(
                    QString::fromUtf16(texts.englishStart) + QStringLiteral("\nPlot: ") + f[0]
                        + QStringLiteral("  , Species code: ") + f[1] + QStringLiteral(" , Tree number:  ") + f[2]
                        + QStringLiteral("\nLoading of data has stopped"),
                    QStringLiteral("Erreur dans les données entrées \nParcelle: ") + f[0]
                        + QString::fromUtf16(texts.frenchSpecies) + f[1] + QString::fromUtf16(texts.frenchTree) + f[2]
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
    showPlain(BiomassUtilities::Choose(
        QStringLiteral("Data of tree on plot: ") + f[0] + QStringLiteral(" Specie:  ") + f[1]
            + QStringLiteral(" Tree:  ") + f[2] + QStringLiteral(" already were loaded "),
        QStringLiteral("Les données de l'arbre de la parcelle: ") + f[0] + QStringLiteral(" Espèce:  ") + f[1]
            + QStringLiteral(" Arbre: ") + f[2] + QStringLiteral(" ont déjà été chargées")));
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

DataStrctUnCultived::DataStrctUnCultived(CustomEquationEditor editor) : custoEqForm(std::move(editor)) {}

TreatCase DataStrctUnCultived::Filling_UnicultDataDic(const QList<QStringView>& lines)
{
    // Every line gets its own terminator, and the view passed on points into this local buffer,
    // which lives until the load has returned.
    QByteArray text;
    for (const QStringView line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return Filling_UnicultDataDic(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

TreatCase DataStrctUnCultived::Filling_UnicultDataDic(std::string_view utf8Text)
{
    const QString prefix =
        BiomassUtilities::Choose(QStringLiteral("Error on method  of loading of Uncultivated Data. Erreur:"),
                                 QStringLiteral("Erreur sur la méthode de chargement des données de terrain en "
                                                "friche.  Erreur:"));
    return guarded(prefix, TreatCase::Stopped, [&] {
        UnicultDataDic.emplace();
        InventoryStore& table = UnicultDataDic->filling();
        table.reservingTrees(countingAsciiLines(utf8Text));
        TypedCodes codes(table);
        const Numbers::Utf8NumberReader numbers;
        // By code position: the group of the code met last, which is the
        // group of a line of the same plot and code; and editorOpenings_ + 1
        // once the code was found in the custom store or the species table
        // with the editor opened that many times (only the editor changes
        // the store).
        struct CodeSeen {
            std::uint32_t lastGroup = none;
            unsigned verified = 0;
        };
        std::vector<CodeSeen> seen;
        // The plot of the previous line, which the next line mostly names again.
        std::uint32_t lastPlot = none;
        int lastPlotNumber = 0;
        InventoryLines lines(utf8Text);
        InventoryLines::Line line;
        NoeudTreeData stem(NoeudTreeData::Code::DBH, 0, 0);
        qsizetype done = 0;
        refusedField.reset();
        qsizetype lineNumber = 0;
        auto refusing = [&](int field) {
            refusedField = RefusedField{lineNumber, field, textOf(line.field[field - 1])};
        };
        while (lines.next(line)) {
            ++lineNumber;
            if (progress && ++done % ProgressStride == 0)
                progress(static_cast<double>(lines.position()) / static_cast<double>(utf8Text.size()));
            // An empty line is skipped: the lines after it are data too.
            if (line.text.empty())
                continue;
            if (line.count < 6 || line.count % 2 != 0) {
                showingIncompleteLine(allFields(line.text));
                return TreatCase::Stopped;
            }
            const std::string_view* f = line.field;
            int plot = 0;
            int tree = 0;
            if (!numbers.readingInt(f[0], plot) || f[1].empty() || !numbers.readingInt(f[2], tree)) {
                refusing(!numbers.readingInt(f[0], plot) ? 1 : f[1].empty() ? 2 : 3);
                showingBadKeys(firstThree(line));
                return TreatCase::Stopped;
            }
            const std::uint32_t code = codes.position(f[1]);
            if (seen.size() <= code)
                seen.resize(code + 1);
            CodeSeen& codeSeen = seen[code];
            std::uint32_t plotAt = lastPlot != none && lastPlotNumber == plot ? lastPlot : table.findingPlot(plot);
            std::uint32_t group = none;
            if (plotAt != none)
                group = codeSeen.lastGroup != none && table.groups[codeSeen.lastGroup].plot == plotAt
                            ? codeSeen.lastGroup
                            : table.findingGroup(plotAt, code);
            if (group != none) {
                if (table.findingTree(group, tree) != none) {
                    showingDuplicate(firstThree(line));
                    return TreatCase::Stopped;
                }
                if (const int bad = readingStem(numbers, f[3], f[4], f[5], stem, _MissingHeights)) {
                    refusing(bad);
                    showingBadMeasures(firstThree(line));
                    return TreatCase::Stopped;
                }
                table.addingTree(group, tree, stem);
            } else {
                // First appearance of the species in this plot.
                if (codeSeen.verified != editorOpenings_ + 1) {
                    const QString& upper = table.codes[code];
                    if (!Verifying_CodeSpp_inDB(upper) && !_Asking_ToCustomizeCodeSPP(upper))
                        return TreatCase::Stopped;
                    codeSeen.verified = editorOpenings_ + 1;
                }
                if (const int bad = readingStem(numbers, f[3], f[4], f[5], stem, _MissingHeights)) {
                    refusing(bad);
                    showingBadMeasures(firstThree(line));
                    return TreatCase::Stopped;
                }
                if (plotAt == none)
                    plotAt = table.addingPlot(plot);
                group = table.addingGroup(plotAt, code);
                table.addingTree(group, tree, stem);
            }
            lastPlot = plotAt;
            lastPlotNumber = plot;
            codeSeen.lastGroup = group;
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
        NoeudTreeData stem(NoeudTreeData::Code::DBH, 0, 0);
        if (readingStem(Numbers::Utf8NumberReader(), view(typeDiam), view(diameter), view(height), stem,
                        _MissingHeights)
            != 0) {
            showingBadMeasures(texting(fields));
            return std::optional<NoeudTreeData>();
        }
        return std::optional<NoeudTreeData>(stem);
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
            const bool yes =
                askYesNo(BiomassUtilities::Choose(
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
        // Counted before the editor runs, so that a cancelled or failed session also makes the
        // loader check its codes again.
        ++editorOpenings_;
        return custoEqForm(code);
    });
}

void DataStrctUnCultived::cleannigDictonaries()
{
    UnicultDataDic.reset();
    TreeBiomass.reset();
    EstimatedHeights.reset();
}

int DataStrctUnCultived::GetNbPlots() const { return TreeBiomass ? static_cast<int>(TreeBiomass->size()) : 0; }

} // namespace lignovar
