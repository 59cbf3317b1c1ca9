#include "sheets/SheetDataText.h"

#include "platform/Numbers.h"
#include "platform/TextFields.h"
#include "reference/BiomassUtilities.h"

#include <QLocale>
#include <QRegularExpression>

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace lignovar {
namespace {

// A plot is a whole number or, in a sheet, a label the reading numbers. A
// height is a number, or not measured (an empty cell, NA, na, - or .),
// which goes into the data text as NA.
enum class CellKind { Number, Text, Label, Height };

// A column the data text needs, with the headings that name it.
struct KnownColumn {
    const char* english;
    const char* french;
    CellKind kind;
    // These must be spelled as normalisedHeading returns them: "Code de l'espèce" is compared as
    // "codedelespece", so an entry with a capital, an accent or a blank would not match.
    std::initializer_list<const char*> names; // normalised
};

// The columns of a bushland sheet, in the order of the data text.
enum BushlandColumn : int { PlotColumn, SpeciesColumn, TreeColumn, CodeColumn, DiameterColumn, HeightColumn };

const KnownColumn BushlandColumns[] = {
    {"Plot",
     "Parcelle",
     CellKind::Label,
     {"plot", "plots", "plotid", "plotids", "plotno", "plotnumber", "plot#", "parcelle", "parcelles", "placette",
      "noplacette", "noparcelle", "idplacette", "numeroparcelle", "numerodeparcelle", "numeroplacette"}},
    {"Species code",
     "Code de l'espèce",
     CellKind::Text,
     {"species", "speciescode", "spp", "sp", "spcode", "spcd", "espece", "codeespece", "codedelespece", "essence"}},
    {"Tree",
     "Arbre",
     CellKind::Number,
     {"tree", "treeno", "treenumber", "treeid", "tree#", "arbre", "noarbre", "numeroarbre", "numerodarbre",
      "numerodelarbre", "tige"}},
    {"Diameter code",
     "Code du diamètre",
     CellKind::Text,
     {"diametercode", "diamcode", "diametertype", "codediametre", "codedudiametre", "typediametre", "typedediametre",
      "typediam", "dbhdrcd15"}},
    {"Diameter", "Diamètre", CellKind::Number, {"diameter", "diam", "dia", "diametre", "dhp", "dbh", "drc", "d15"}},
    {"Height",
     "Hauteur",
     CellKind::Height,
     {"height", "totalheight", "hauteur", "hauteurtotale", "haut", "ht", "tht", "htot", "h"}},
};

// A heading that names the species code when no other heading does, and
// the diameter code next to one that does.
const QLatin1String CodeHeading("code");

const KnownColumn StratumColumn = {
    "Stratum", "Strate", CellKind::Number, {"stratum", "strata", "strate", "strat", "stratumnumber", "numerodestrate"}};
const KnownColumn PlantColumns[] = {
    {"Tree",
     "Arbre",
     CellKind::Number,
     {"tree", "treeno", "treenumber", "arbre", "numeroarbre", "numerodarbre", "plant", "plante"}},
    {"Number of stems",
     "Nombre de tiges",
     CellKind::Number,
     {"stems", "numberofstems", "nbstems", "stemcount", "tiges", "nbtiges", "nombredetiges", "nbdetiges"}},
};

// Diameter and height columns of a plantation: a name and the number of the
// pair ("D1", "Diam2", "Hauteur 3"); without a number, the first pair.
const QRegularExpression DiameterHeading(QStringLiteral("^(diametre|diameter|diam|dia|dhp|dbh|d)([0-9]*)$"));
const QRegularExpression HeightHeading(QStringLiteral("^(hauteur|height|haut|ht|h)([0-9]*)$"));

// A unit written in a heading, as normalisedHeading gives it, with the
// unit when the program takes it.
struct UnitWord {
    const char* word;
    std::optional<Units> unit;
};

const UnitWord UnitWords[] = {
    {"mm", Units::mm},
    {"millimetre", Units::mm},
    {"millimetres", Units::mm},
    {"millimeter", Units::mm},
    {"millimeters", Units::mm},
    {"cm", Units::cm},
    {"centimetre", Units::cm},
    {"centimetres", Units::cm},
    {"centimeter", Units::cm},
    {"centimeters", Units::cm},
    {"m", Units::m},
    {"metre", Units::m},
    {"metres", Units::m},
    {"meter", Units::m},
    {"meters", Units::m},
    {"dm", std::nullopt},
    {"decimetre", std::nullopt},
    {"decimetres", std::nullopt},
    {"in", std::nullopt},
    {"inch", std::nullopt},
    {"inches", std::nullopt},
    {"po", std::nullopt},
    {"pouce", std::nullopt},
    {"pouces", std::nullopt},
    {"ft", std::nullopt},
    {"feet", std::nullopt},
    {"foot", std::nullopt},
    {"pi", std::nullopt},
    {"pied", std::nullopt},
    {"pieds", std::nullopt},
    {"yd", std::nullopt},
    {"km", std::nullopt},
};

// Units glued to a name ("DHPcm"), longest first.
const char* const GluedUnits[] = {"mm", "cm", "dm", "ft", "in", "m"};

const UnitWord* unitWord(const QString& normalised)
{
    for (const UnitWord& word : UnitWords)
        if (normalised == QLatin1String(word.word))
            return &word;
    return nullptr;
}

// A heading's name (normalised) and the unit it writes, if any: in
// parentheses or brackets ("Diamètre (mm)"), after a blank, underscore, dot,
// hyphen or slash ("dbh.cm", "Hauteur_m", "HT ft") or glued to the name
// ("DHPcm"). A unit outside parentheses counts only when what is left is a
// name that known takes.
struct NamedHeading {
    QString name;
    const UnitWord* unit = nullptr;
};

NamedHeading namingHeading(const QString& heading, const std::function<bool(const QString&)>& known)
{
    static const QRegularExpression enclosed(QStringLiteral("\\(([^)]*)\\)|\\[([^\\]]*)\\]"));
    static const QRegularExpression lastWord(QStringLiteral("[\\s_.\\-/]+([^\\s_.\\-/]+)\\s*$"));
    const UnitWord* unit = nullptr;
    for (QRegularExpressionMatchIterator it = enclosed.globalMatch(heading); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (const UnitWord* word = unitWord(normalisedHeading(match.captured(1) + match.captured(2))))
            unit = word;
    }
    const QString name = normalisedHeading(heading);
    if (unit || known(name))
        return {name, unit};
    const QString bare = QString(heading).remove(enclosed);
    const QRegularExpressionMatch last = lastWord.match(bare);
    if (last.hasMatch())
        if (const UnitWord* word = unitWord(normalisedHeading(last.captured(1)))) {
            const QString rest = normalisedHeading(bare.left(last.capturedStart()));
            if (known(rest))
                return {rest, word};
        }
    for (const char* glued : GluedUnits) {
        const qsizetype length = static_cast<qsizetype>(std::strlen(glued));
        if (name.size() > length && name.endsWith(QLatin1String(glued)) && known(name.chopped(length)))
            return {name.chopped(length), unitWord(QLatin1String(glued))};
    }
    return {name, nullptr};
}

QString canonical(const KnownColumn& column)
{
    return BiomassUtilities::Choose(QString::fromUtf8(column.english), QString::fromUtf8(column.french));
}

bool names(const KnownColumn& column, const QString& normalised)
{
    return std::any_of(column.names.begin(), column.names.end(),
                       [&](const char* name) { return normalised == QLatin1String(name); });
}

bool isBushlandName(const QString& name)
{
    return name == CodeHeading
           || std::any_of(std::begin(BushlandColumns), std::end(BushlandColumns),
                          [&](const KnownColumn& column) { return names(column, name); });
}

bool isPlantationName(const QString& name)
{
    return names(StratumColumn, name) || names(PlantColumns[0], name) || names(PlantColumns[1], name)
           || DiameterHeading.match(name).hasMatch() || HeightHeading.match(name).hasMatch();
}

NamedHeading namingHeading(const QString& heading, SheetLayout layout)
{
    return layout == SheetLayout::Bushland ? namingHeading(heading, isBushlandName)
                                           : namingHeading(heading, isPlantationName);
}

// The diameter code a diameter heading names: DHP is the French DBH.
QString diameterCodeNamed(const QString& name)
{
    if (name == QLatin1String("dbh") || name == QLatin1String("dhp"))
        return QStringLiteral("DBH");
    if (name == QLatin1String("drc"))
        return QStringLiteral("DRC");
    if (name == QLatin1String("d15"))
        return QStringLiteral("D15");
    return QString();
}

// A cell of a numeric column: the point or a lone comma as decimal
// separator, or the regional form; finite values only.
std::optional<double> cellNumber(const QString& text)
{
    // The C locale takes the comma as a group separator and would read "12,400" as 12400. With
    // groups rejected that parse fails, and the next step reads 12.4.
    static const QLocale pointOnly = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    double value = pointOnly.toDouble(text, &ok);
    // With a point present or several commas, as in "1,234.5", the comma cannot be taken for the
    // decimal separator, so such texts are left to the regional reader.
    if (!ok && text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        value = pointOnly.toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok) {
        // Tried last, so that the user's region does not change how "12.4" or "12,4" is read.
        const std::optional<double> regional = Numbers::readDouble(text);
        if (!regional)
            return std::nullopt;
        value = *regional;
    }
    // Words such as "nan" and "inf" can parse as doubles; they are refused here like other words.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumberCell(const QString& text) { return cellNumber(text.trimmed()).has_value(); }

bool isWhole(double value) { return value == std::trunc(value) && std::fabs(value) < 1e15; }

// A number as a field: whole numbers as digits (a plot 100000 is not
// "1e+05", which no whole-number field takes).
QString numberField(double value)
{
    return isWhole(value) ? QString::number(static_cast<qint64>(value)) : Numbers::roundTrip(value);
}

bool holdsSeparator(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() || c == QLatin1Char(','); });
}

// A field of the data text from one cell; throws SheetError naming the
// place when the cell cannot be one.
QString fieldOf(const QString& cell, CellKind kind, const QString& sheet, int row, const QString& column)
{
    const QString text = cell.trimmed();
    if (kind == CellKind::Height
        && (text.isEmpty() || text == QLatin1String("NA") || text == QLatin1String("na") || text == QLatin1String("-")
            || text == QLatin1String(".")))
        return QStringLiteral("NA");
    if (text.isEmpty())
        return text;
    if (kind == CellKind::Label)
        if (const std::optional<double> value = cellNumber(text); value && isWhole(*value))
            return numberField(*value);
    if (kind == CellKind::Number || kind == CellKind::Height) {
        if (const std::optional<double> value = cellNumber(text))
            return numberField(*value);
        throw SheetError(
            cellPlace(sheet, row, column)
            + BiomassUtilities::Choose(QStringLiteral("%1 is not a number"), QStringLiteral("%1 n'est pas un nombre"))
                  .arg(quotedInMessage(text)));
    }
    if (holdsSeparator(text))
        throw SheetError(cellPlace(sheet, row, column)
                         + BiomassUtilities::Choose(QStringLiteral("'%1' holds a blank, a comma or a tab"),
                                                    QStringLiteral("« %1 » contient une espace, une virgule ou une "
                                                                   "tabulation"))
                               .arg(quotedInMessage(text)));
    return text;
}

bool isEmptyRow(const SheetRow& row)
{
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

// A data row can be shorter than the heading row; a cell past its end reads as empty instead of
// running out of range.
QString cellAt(const SheetRow& row, int index)
{
    return index >= 0 && static_cast<size_t>(index) < row.cells.size() ? row.cells[static_cast<size_t>(index)]
                                                                       : QString();
}

// A heading as it goes into the heading line of the data text.
QString headingField(const QString& heading) { return heading.simplified(); }

// A field of the data text: the cells of column source, or the same text
// on every line when source is -1.
struct UsedColumn {
    int source = -1;
    CellKind kind = CellKind::Number;
    QString constant;
    QString heading; // of the constant
};

// Which column of the sheet gives which field of the data text, read from
// the heading row.
class HeadedPlan {
public:
    // The plan of a plantation sheet.
    HeadedPlan(const SheetRow& headings, const QString& sheet, SheetLayout layout);
    // The plan of a bushland sheet whose widest first rows are width cells
    // wide; nothing when its columns are read in the order of the text
    // instead. Adds to result the units the headings name and the notes.
    static std::optional<HeadedPlan> forBushland(const SheetRow& headings, const QString& sheet, int width,
                                                 const SheetReading& reading, SheetDataText& result);

    // Whether the row names at least one column (and holds no number).
    static bool isHeadingRow(const SheetRow& row, SheetLayout layout);

    QString headingLine() const;
    // The line of a data row; empty when none of its used cells holds
    // anything. Notes the unused columns that hold data.
    QString line(const SheetRow& row);
    QStringList unusedColumns() const;

private:
    HeadedPlan(const SheetRow& headings, const QString& sheet)
            : sheet_(sheet), layout_(SheetLayout::Bushland), headings_(headings.cells)
    {
    }

    QString sheet_;
    SheetLayout layout_;
    // The cells as the sheet gives them; they are trimmed or simplified where they are used.
    std::vector<QString> headings_;
    std::vector<UsedColumn> used_;
    // Sheet columns that fill no field, kept sorted so that they are reported in sheet order.
    std::set<int> unused_;
    // Filled by line(), hence complete only once the last data row has gone through.
    std::set<int> unusedWithData_;
};

// Which known column a heading names: an index in the layout's list, or
// for plantation pairs 1000 × pair + 0 (diameter) or 1 (height).
std::optional<int> recognising(const QString& heading, SheetLayout layout)
{
    const QString name = namingHeading(heading, layout).name;
    if (name.isEmpty())
        return std::nullopt;
    if (layout == SheetLayout::Bushland) {
        if (name == CodeHeading)
            return SpeciesColumn;
        for (int i = 0; i < static_cast<int>(std::size(BushlandColumns)); ++i)
            if (names(BushlandColumns[i], name))
                return i;
        return std::nullopt;
    }
    if (names(StratumColumn, name))
        return -1;
    for (int i = 0; i < static_cast<int>(std::size(PlantColumns)); ++i)
        if (names(PlantColumns[i], name))
            return i;
    for (const auto& [expression, offset] : {std::pair{&DiameterHeading, 0}, std::pair{&HeightHeading, 1}}) {
        const QRegularExpressionMatch match = expression->match(name);
        if (match.hasMatch()) {
            const int pair = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
            if (pair >= 1 && pair < 1000)
                return 1000 * pair + offset;
        }
    }
    return std::nullopt;
}

// One recognised name is enough, so a heading row that misses a column reaches the constructor and
// gets an error instead of being read by position. A single numeric cell rules the row out, even a
// heading such as "2023".
bool HeadedPlan::isHeadingRow(const SheetRow& row, SheetLayout layout)
{
    bool named = false;
    for (const QString& cell : row.cells) {
        if (cell.trimmed().isEmpty())
            continue;
        if (isNumberCell(cell))
            return false;
        named = named || recognising(cell, layout).has_value();
    }
    return named;
}

QString twiceNamed(const QString& sheet, const QString& column, const QString& first, const QString& second)
{
    return BiomassUtilities::Choose(
               QStringLiteral("The headings of sheet %1 name the column %2 twice: %3 and %4."),
               QStringLiteral("Les titres de la feuille %1 nomment deux fois la colonne %2 : %3 et %4."))
        .arg(sheet, column, quotedInMessage(first), quotedInMessage(second));
}

QString notNamed(const QString& sheet, const QString& column)
{
    return BiomassUtilities::Choose(QStringLiteral("The headings of sheet %1 do not name the column %2."),
                                    QStringLiteral("Les titres de la feuille %1 ne nomment pas la colonne %2."))
        .arg(sheet, column);
}

HeadedPlan::HeadedPlan(const SheetRow& headings, const QString& sheet, SheetLayout layout)
        : sheet_(sheet), layout_(layout), headings_(headings.cells)
{
    const int count = static_cast<int>(headings_.size());
    // Known column or pair code → the sheet column that gives it.
    std::map<int, int> found;
    auto naming = [&](int code, int index, const QString& column) {
        const auto [place, added] = found.emplace(code, index);
        if (!added)
            throw SheetError(twiceNamed(sheet_, column, headings_[static_cast<size_t>(place->second)].trimmed(),
                                        headings_[static_cast<size_t>(index)].trimmed()));
    };
    int lastNamed = -1;
    for (int i = 0; i < count; ++i) {
        const std::optional<int> code = recognising(headings_[static_cast<size_t>(i)], layout);
        if (!code) {
            unused_.insert(i);
            continue;
        }
        if (*code >= 1000) {
            const int pair = *code / 1000;
            naming(*code, i,
                   (*code % 1000 == 0
                        ? BiomassUtilities::Choose(QStringLiteral("Diameter %1"), QStringLiteral("Diamètre %1"))
                        : BiomassUtilities::Choose(QStringLiteral("Height %1"), QStringLiteral("Hauteur %1")))
                       .arg(pair));
        } else if (*code == -1 && layout == SheetLayout::PlantationSimple) {
            // The stratum of a simple sample is not read.
            unused_.insert(i);
            continue;
        } else {
            naming(*code, i, canonical(*code == -1 ? StratumColumn : PlantColumns[*code]));
        }
        lastNamed = i;
    }

    auto require = [&](int code, const KnownColumn& known) {
        const auto place = found.find(code);
        if (place == found.end())
            throw SheetError(notNamed(sheet_, canonical(known)));
        used_.push_back({place->second, known.kind, {}, {}});
    };
    if (layout == SheetLayout::PlantationStratified)
        require(-1, StratumColumn);
    require(0, PlantColumns[0]);
    require(1, PlantColumns[1]);
    std::set<int> pairs;
    for (const auto& [code, index] : found)
        if (code >= 1000)
            pairs.insert(code / 1000);
    if (pairs.empty())
        throw SheetError(
            notNamed(sheet_, BiomassUtilities::Choose(QStringLiteral("Diameter 1"), QStringLiteral("Diamètre 1"))));
    for (const int pair : pairs) {
        for (const int offset : {0, 1}) {
            const auto place = found.find(1000 * pair + offset);
            if (place == found.end())
                throw SheetError(notNamed(sheet_, (offset == 0 ? BiomassUtilities::Choose(QStringLiteral("Diameter %1"),
                                                                                          QStringLiteral("Diamètre %1"))
                                                               : BiomassUtilities::Choose(QStringLiteral("Height %1"),
                                                                                          QStringLiteral("Hauteur %1")))
                                                      .arg(pair)));
            used_.push_back({place->second, CellKind::Number, {}, {}});
        }
    }
    // Columns without heading after the last named one go on with the
    // pairs, as the data text does after its last heading.
    for (int i = lastNamed + 1; i < count; ++i) {
        if (headings_[static_cast<size_t>(i)].trimmed().isEmpty()) {
            unused_.erase(i);
            used_.push_back({i, CellKind::Number, {}, {}});
        }
    }
}

QString positionalNote(const QString& sheet)
{
    return BiomassUtilities::Choose(
               QStringLiteral("The headings of sheet %1 do not name every column: its columns are read in the order "
                              "plot, species code, tree, diameter code, diameter, height."),
               QStringLiteral("Les titres de la feuille %1 ne nomment pas toutes les colonnes : ses colonnes sont "
                              "lues dans l'ordre parcelle, code de l'espèce, arbre, code du diamètre, diamètre, "
                              "hauteur."))
        .arg(sheet);
}

QString noDiameterCode(const QString& sheet, const QString& diameterHeading)
{
    return BiomassUtilities::Choose(
               QStringLiteral("The headings of sheet %1 do not name the column Diameter code (DBH, DRC or D15), and "
                              "the diameter heading %2 does not say which diameter it is: add that column, or write "
                              "DBH, DRC or D15 in the diameter heading."),
               QStringLiteral("Les titres de la feuille %1 ne nomment pas la colonne Code du diamètre (DBH, DRC ou "
                              "D15), et le titre du diamètre %2 ne dit pas de quel diamètre il s'agit : ajoutez "
                              "cette colonne, ou écrivez DBH, DRC ou D15 dans le titre du diamètre."))
        .arg(sheet, quotedInMessage(diameterHeading));
}

QString oneCodeNote(const QString& code, const QString& heading)
{
    return BiomassUtilities::Choose(QStringLiteral("diameter code %1 for every tree, as the heading %2 says"),
                                    QStringLiteral("code du diamètre %1 pour chaque arbre, comme le dit le titre %2"))
        .arg(code, quotedInMessage(heading));
}

// The unit of a diameter or height heading; throws SheetError for a unit
// the program does not read that column in.
std::optional<HeadingUnit> headingUnit(const QString& heading, const UnitWord* word, BushlandColumn column)
{
    if (!word)
        return std::nullopt;
    const bool diameter = column == DiameterColumn;
    const std::pair<Units, Units> taken = diameter ? std::pair{Units::mm, Units::cm} : std::pair{Units::cm, Units::m};
    if (word->unit && (*word->unit == taken.first || *word->unit == taken.second))
        return HeadingUnit{*word->unit, heading};
    const QString unit = QString::fromLatin1(word->word);
    throw SheetError(
        diameter ? BiomassUtilities::Choose(
                       QStringLiteral("The heading %1 gives the diameters in %2, a unit this program does not read: "
                                      "diameters are read in mm or cm."),
                       QStringLiteral("Le titre %1 donne les diamètres en %2, une unité que ce programme ne lit pas : "
                                      "les diamètres se lisent en mm ou en cm."))
                       .arg(quotedInMessage(heading), unit)
                 : BiomassUtilities::Choose(
                       QStringLiteral("The heading %1 gives the heights in %2, a unit this program does not read: "
                                      "heights are read in cm or m."),
                       QStringLiteral("Le titre %1 donne les hauteurs en %2, une unité que ce programme ne lit pas : "
                                      "les hauteurs se lisent en cm ou en m."))
                       .arg(quotedInMessage(heading), unit));
}

std::optional<HeadedPlan> HeadedPlan::forBushland(const SheetRow& headingRow, const QString& sheet, int width,
                                                  const SheetReading& reading, SheetDataText& result)
{
    HeadedPlan plan(headingRow, sheet);
    const std::vector<QString>& headings = plan.headings_;
    const int count = static_cast<int>(headings.size());
    std::vector<NamedHeading> named;
    bool speciesNamed = false;
    for (const QString& heading : headings) {
        named.push_back(namingHeading(heading, SheetLayout::Bushland));
        speciesNamed = speciesNamed || names(BushlandColumns[SpeciesColumn], named.back().name);
    }
    // The known column each sheet column names, or -1.
    std::vector<int> columnOf(static_cast<size_t>(count), -1);
    std::array<int, std::size(BushlandColumns)> found;
    found.fill(-1);
    for (int i = 0; i < count; ++i) {
        const QString& name = named[static_cast<size_t>(i)].name;
        int column = -1;
        if (name == CodeHeading)
            column = speciesNamed ? CodeColumn : SpeciesColumn;
        else
            for (int k = 0; k < static_cast<int>(std::size(BushlandColumns)); ++k)
                if (names(BushlandColumns[k], name))
                    column = k;
        if (column < 0) {
            plan.unused_.insert(i);
            continue;
        }
        int& place = found[static_cast<size_t>(column)];
        if (place >= 0)
            throw SheetError(twiceNamed(sheet, canonical(BushlandColumns[column]),
                                        headings[static_cast<size_t>(place)].trimmed(),
                                        headings[static_cast<size_t>(i)].trimmed()));
        place = i;
        columnOf[static_cast<size_t>(i)] = column;
    }
    auto heading = [&](int column) { return headings[static_cast<size_t>(found[column])].trimmed(); };
    auto unitOf = [&](int index, BushlandColumn column) {
        return headingUnit(headings[static_cast<size_t>(index)].trimmed(), named[static_cast<size_t>(index)].unit,
                           column);
    };

    // Without a diameter-code column, the code the diameter heading names
    // (or the one given) goes for every tree.
    QString oneCode;
    if (found[CodeColumn] < 0 && found[DiameterColumn] >= 0)
        oneCode =
            reading.diameterCode.value_or(diameterCodeNamed(named[static_cast<size_t>(found[DiameterColumn])].name));
    int missing = -1;
    for (int column = static_cast<int>(std::size(BushlandColumns)) - 1; column >= 0; --column)
        if (found[column] < 0 && !(column == CodeColumn && !oneCode.isEmpty()))
            missing = column;
    if (missing >= 0) {
        // Headings that stand where the text has its columns: the order
        // settles what they do not name.
        bool inPlace = width >= static_cast<int>(std::size(BushlandColumns));
        for (int i = 0; i < count; ++i)
            inPlace = inPlace && (columnOf[static_cast<size_t>(i)] < 0 || columnOf[static_cast<size_t>(i)] == i);
        if (!inPlace) {
            if (missing == CodeColumn && std::count(found.begin(), found.end(), -1) == 1)
                throw SheetError(noDiameterCode(sheet, heading(DiameterColumn)));
            throw SheetError(notNamed(sheet, canonical(BushlandColumns[missing])));
        }
        if (found[DiameterColumn] == DiameterColumn)
            result.diameterUnit = unitOf(DiameterColumn, DiameterColumn);
        if (found[HeightColumn] == HeightColumn)
            result.heightUnit = unitOf(HeightColumn, HeightColumn);
        result.notes.append(positionalNote(sheet));
        return std::nullopt;
    }
    for (int column = 0; column < static_cast<int>(std::size(BushlandColumns)); ++column) {
        if (found[column] >= 0)
            plan.used_.push_back({found[column], BushlandColumns[column].kind, QString(), QString()});
        else
            plan.used_.push_back({-1, CellKind::Text, oneCode, canonical(BushlandColumns[column])});
    }
    if (found[CodeColumn] < 0 && !reading.diameterCode)
        result.notes.append(oneCodeNote(oneCode, heading(DiameterColumn)));
    result.diameterUnit = unitOf(found[DiameterColumn], DiameterColumn);
    result.heightUnit = unitOf(found[HeightColumn], HeightColumn);
    return plan;
}

QString HeadedPlan::headingLine() const
{
    QStringList fields;
    for (const UsedColumn& column : used_)
        fields.append(column.source < 0 ? column.heading : headingField(headings_[static_cast<size_t>(column.source)]));
    // Pairs past the last heading have none.
    while (fields.constLast().isEmpty())
        fields.removeLast();
    return fields.join(QLatin1Char('\t'));
}

QString HeadedPlan::line(const SheetRow& row)
{
    for (const int index : unused_)
        if (!cellAt(row, index).trimmed().isEmpty())
            unusedWithData_.insert(index);
    QStringList fields;
    bool any = false;
    for (const UsedColumn& column : used_) {
        if (column.source < 0) {
            fields.append(column.constant);
            continue;
        }
        const QString heading = headings_[static_cast<size_t>(column.source)].trimmed();
        const QString cell = cellAt(row, column.source);
        fields.append(
            fieldOf(cell, column.kind, sheet_, row.number, heading.isEmpty() ? columnLetters(column.source) : heading));
        any = any || !cell.trimmed().isEmpty();
    }
    if (!any)
        return QString();
    // A plant's pairs end where its cells end.
    if (layout_ != SheetLayout::Bushland)
        while (!fields.isEmpty() && fields.constLast().isEmpty())
            fields.removeLast();
    return fields.join(QLatin1Char('\t'));
}

QStringList HeadedPlan::unusedColumns() const
{
    QStringList columns;
    // A column with a heading is listed whether or not it holds data; one without is listed by its
    // letters, once line() has found data in it.
    for (const int index : unused_) {
        const QString heading = headings_[static_cast<size_t>(index)].trimmed();
        if (!heading.isEmpty())
            columns.append(heading);
        else if (unusedWithData_.count(index))
            columns.append(columnLetters(index));
    }
    return columns;
}

// Without headings: the cells in the order of the data text.
CellKind positionalKind(SheetLayout layout, int index)
{
    if (layout == SheetLayout::Bushland)
        return index == PlotColumn                                                          ? CellKind::Label
               : index == SpeciesColumn || index == CodeColumn || index >= HeightColumn + 1 ? CellKind::Text
               : index == HeightColumn                                                      ? CellKind::Height
                                                                                            : CellKind::Number;
    return CellKind::Number;
}

QString positionalLine(const SheetRow& row, const QString& sheet, SheetLayout layout)
{
    int end = static_cast<int>(row.cells.size());
    while (end > 0 && row.cells[static_cast<size_t>(end - 1)].trimmed().isEmpty())
        --end;
    // A tree whose last cell is its diameter has no height.
    if (layout == SheetLayout::Bushland && end == HeightColumn)
        end = HeightColumn + 1;
    QStringList fields;
    for (int i = 0; i < end; ++i)
        fields.append(fieldOf(cellAt(row, i), positionalKind(layout, i), sheet, row.number, columnLetters(i)));
    return fields.join(QLatin1Char('\t'));
}

// A first row that the data box takes for a heading (it does not start with
// a digit) goes in as it is, and the box drops it.
bool isTitleRow(const SheetRow& row)
{
    // A blank first cell makes the row a title too, so without headings a first data row must
    // start with a digit.
    const QString first = row.cells.empty() ? QString() : row.cells.front().trimmed();
    return first.isEmpty() || !first.at(0).isDigit();
}

QString titleLine(const SheetRow& row)
{
    // The cells do not go through fieldOf, so words, blanks and commas in a title raise no error.
    QStringList fields;
    for (const QString& cell : row.cells)
        fields.append(headingField(cell));
    while (!fields.isEmpty() && fields.constLast().isEmpty())
        fields.removeLast();
    QString line = fields.join(QLatin1Char('\t'));
    // A line that starts with a tab is a heading for the box as well.
    return line.isEmpty() || line.at(0).isDigit() ? QLatin1Char('\t') + line : line;
}

int cellWidth(const SheetRow& row)
{
    int width = static_cast<int>(row.cells.size());
    while (width > 0 && row.cells[static_cast<size_t>(width - 1)].trimmed().isEmpty())
        --width;
    return width;
}

QString plotNumberingNote(const QStringList& labels)
{
    constexpr qsizetype Shown = 3;
    QStringList pairs;
    for (qsizetype i = 0; i < std::min(Shown, labels.size()); ++i)
        pairs.append(labels[i] + QStringLiteral(" = ") + QString::number(i + 1));
    QString note = BiomassUtilities::Choose(QStringLiteral("plots numbered in order of first appearance: "),
                                            QStringLiteral("parcelles numérotées dans l'ordre de leur première "
                                                           "apparition : "))
                   + pairs.join(QStringLiteral(", "));
    if (labels.size() > Shown)
        note += BiomassUtilities::Choose(QStringLiteral(", …, and %1 more"), QStringLiteral(", …, et %1 autres"))
                    .arg(labels.size() - Shown);
    return note;
}

// Plots written as labels ("TEM23APC5003", "P-12", "A") rather than whole
// numbers: every plot is numbered 1, 2, 3 ... in the order of its first
// line, and its label kept. Lines of fewer than six fields are no trees.
void numberingPlots(SheetDataText& result, bool headingLine)
{
    const QString& text = result.text;
    // Every line of the text ends with a line feed.
    auto lineEnd = [&](qsizetype lineStart) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), lineStart);
        return end < 0 ? text.size() : end;
    };
    const qsizetype start = headingLine ? lineEnd(0) + 1 : 0;
    // The plot of a line of inventory fields; none for a line too short to
    // be one (a note on a cover page).
    auto plotOf = [&](qsizetype lineStart) {
        const QStringView line = QStringView(text).mid(lineStart, lineEnd(lineStart) - lineStart);
        if (line.count(QLatin1Char('\t')) + 1 < static_cast<qsizetype>(std::size(BushlandColumns)))
            return QStringView();
        return line.left(line.indexOf(QLatin1Char('\t')));
    };
    bool labels = false;
    for (qsizetype at = start; at < text.size() && !labels; at = lineEnd(at) + 1) {
        const QStringView plot = plotOf(at);
        labels = !plot.isEmpty() && !Numbers::readInt(plot.toString());
    }
    if (!labels)
        return;
    QString numbered = text.left(start);
    numbered.reserve(text.size());
    QHash<QString, int> numbers;
    for (qsizetype at = start; at < text.size();) {
        const qsizetype end = lineEnd(at);
        const QStringView plot = plotOf(at);
        if (!plot.isEmpty()) {
            const QString label = plot.toString();
            auto place = numbers.find(label);
            if (place == numbers.end()) {
                place = numbers.insert(label, static_cast<int>(result.plotLabels.size() + 1));
                result.plotLabels.append(label);
            }
            numbered += QString::number(*place);
        }
        numbered += QStringView(text).mid(at + plot.size(), std::min(end + 1, text.size()) - at - plot.size());
        at = end + 1;
    }
    result.text = std::move(numbered);
    result.notes.append(plotNumberingNote(result.plotLabels));
}

} // namespace

QString normalisedHeading(const QString& heading)
{
    static const QRegularExpression units(QStringLiteral("\\([^)]*\\)|\\[[^\\]]*\\]"));
    const QString decomposed = QString(heading).remove(units).normalized(QString::NormalizationForm_D);
    QString name;
    name.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.isSpace() || c == QLatin1Char('_') || c == QLatin1Char('-')
            || c == QLatin1Char('.') || c == QLatin1Char('\'') || c == QChar(0x2019))
            continue;
        name.append(c.toCaseFolded());
    }
    return name;
}

SheetDataText ConvertingSheetToDataText(const Workbook& workbook, const QString& sheet, SheetLayout layout,
                                        const SheetReading& reading)
{
    SheetDataText result;
    result.sheet = sheet;
    std::optional<HeadedPlan> headed;
    // The heading row of a bushland sheet, read with the first data row:
    // whether the order of the text settles what its headings do not name
    // depends on how wide the rows are.
    std::optional<SheetRow> bushlandHeadings;
    auto planningBushland = [&](const SheetRow* firstData) {
        const int width = std::max(cellWidth(*bushlandHeadings), firstData ? cellWidth(*firstData) : 0);
        headed = HeadedPlan::forBushland(*bushlandHeadings, sheet, width, reading, result);
        result.text += (headed ? headed->headingLine() : titleLine(*bushlandHeadings)) + QLatin1Char('\n');
        result.rows.push_back(bushlandHeadings->number);
        bushlandHeadings.reset();
    };
    bool started = false;
    bool headingLine = false;
    try {
        workbook.readingRows(sheet, [&](const SheetRow& row) {
            if (isEmptyRow(row))
                return true;
            QString line;
            if (!started) {
                started = true;
                if (HeadedPlan::isHeadingRow(row, layout)) {
                    headingLine = true;
                    if (layout == SheetLayout::Bushland) {
                        bushlandHeadings = row;
                        return true;
                    }
                    headed.emplace(row, sheet, layout);
                    line = headed->headingLine();
                } else if (isTitleRow(row)) {
                    headingLine = true;
                    line = titleLine(row);
                } else {
                    line = positionalLine(row, sheet, layout);
                }
            } else {
                if (bushlandHeadings)
                    planningBushland(&row);
                line = headed ? headed->line(row) : positionalLine(row, sheet, layout);
            }
            if (!line.isEmpty()) {
                result.text += line;
                result.text += QLatin1Char('\n');
                result.rows.push_back(row.number);
            }
            return true;
        });
        if (bushlandHeadings)
            planningBushland(nullptr);
    } catch (const SheetWithoutDataError&) {
        throw;
    } catch (const SheetError& error) {
        if (!holdsDataLine(result.text))
            throw SheetWithoutDataError(error.message());
        throw;
    }
    if (!started)
        throw SheetWithoutDataError(BiomassUtilities::Choose(QStringLiteral("The sheet %1 is empty."),
                                                             QStringLiteral("La feuille %1 est vide."))
                                        .arg(sheet));
    if (headed)
        result.unusedColumns = headed->unusedColumns();
    if (layout == SheetLayout::Bushland)
        numberingPlots(result, headingLine);
    return result;
}

bool holdsDataLine(const QString& text)
{
    bool first = true;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const bool heading = first && (line.isEmpty() || !line.front().isDigit());
        first = false;
        if (heading || line.isEmpty())
            continue;
        const QStringView digits =
            line.front() == QLatin1Char('-') || line.front() == QLatin1Char('+') ? line.mid(1) : line;
        if (!digits.isEmpty() && digits.front().isDigit())
            return true;
    }
    return false;
}

bool sheetHoldsData(const Workbook& workbook, const QString& sheet, SheetLayout layout)
{
    try {
        return holdsDataLine(ConvertingSheetToDataText(workbook, sheet, layout).text);
    } catch (const SheetWithoutDataError&) {
        return false;
    } catch (const SheetError&) {
        return true;
    }
}

QStringList SheetsHoldingData(const Workbook& workbook, const QString& except, SheetLayout layout)
{
    QStringList holding;
    for (const QString& sheet : workbook.sheetNames())
        if (sheet != except && sheetHoldsData(workbook, sheet, layout))
            holding.append(sheet);
    return holding;
}

QString unusedColumnsNote(const QStringList& unusedColumns)
{
    if (unusedColumns.isEmpty())
        return QString();
    QStringList quoted;
    for (const QString& column : unusedColumns)
        quoted.append(quotedInMessage(column));
    return BiomassUtilities::Choose(QStringLiteral("columns not used: "), QStringLiteral("colonnes non utilisées : "))
           + quoted.join(QStringLiteral(", "));
}

QString sheetNotes(const SheetDataText& converted)
{
    QStringList notes;
    if (!converted.unusedColumns.isEmpty())
        notes.append(unusedColumnsNote(converted.unusedColumns));
    notes.append(converted.notes);
    return notes.join(QLatin1Char('\n'));
}

} // namespace lignovar
