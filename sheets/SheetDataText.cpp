#include "sheets/SheetDataText.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace lignovar {
namespace {

enum class CellKind { Number, Text };

// A column the data text needs, with the headings that name it.
struct KnownColumn {
    const char* english;
    const char* french;
    CellKind kind;
    std::initializer_list<const char*> names; // normalised
};

const KnownColumn BushlandColumns[] = {
    {"Plot",
     "Parcelle",
     CellKind::Number,
     {"plot", "plots", "plotid", "plotids", "plotno", "plotnumber", "parcelle", "parcelles", "placette",
      "numeroparcelle", "numerodeparcelle"}},
    {"Species code",
     "Code de l'espèce",
     CellKind::Text,
     {"species", "speciescode", "spp", "sp", "espece", "codeespece", "codedelespece", "essence", "code"}},
    {"Tree",
     "Arbre",
     CellKind::Number,
     {"tree", "treeno", "treenumber", "treeid", "arbre", "numeroarbre", "numerodarbre", "numerodelarbre", "tige"}},
    {"Diameter code",
     "Code du diamètre",
     CellKind::Text,
     {"diametercode", "diamcode", "diametertype", "codediametre", "codedudiametre", "typediametre", "typedediametre",
      "typediam", "dbhdrcd15"}},
    {"Diameter", "Diamètre", CellKind::Number, {"diameter", "diam", "dia", "diametre", "dhp", "dbh"}},
    {"Height", "Hauteur", CellKind::Number, {"height", "hauteur", "haut", "ht", "h"}},
};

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

QString canonical(const KnownColumn& column)
{
    return BiomassUtilities::Choose(QString::fromUtf8(column.english), QString::fromUtf8(column.french));
}

bool names(const KnownColumn& column, const QString& normalised)
{
    return std::any_of(column.names.begin(), column.names.end(),
                       [&](const char* name) { return normalised == QLatin1String(name); });
}

// A cell of a numeric column: the point or a lone comma as decimal
// separator, or the regional form; finite values only.
std::optional<double> cellNumber(const QString& text)
{
    static const QLocale pointOnly = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    double value = pointOnly.toDouble(text, &ok);
    if (!ok && text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        value = pointOnly.toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok) {
        const std::optional<double> regional = Numbers::readDouble(text);
        if (!regional)
            return std::nullopt;
        value = *regional;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumberCell(const QString& text) { return cellNumber(text.trimmed()).has_value(); }

bool holdsSeparator(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() || c == QLatin1Char(','); });
}

// A field of the data text from one cell; throws SheetError naming the
// place when the cell cannot be one.
QString fieldOf(const QString& cell, CellKind kind, const QString& sheet, int row, const QString& column)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return text;
    if (kind == CellKind::Number) {
        if (const std::optional<double> value = cellNumber(text))
            return Numbers::roundTrip(*value);
        throw SheetError(
            cellPlace(sheet, row, column)
            + BiomassUtilities::Choose(QStringLiteral("%1 is not a number"), QStringLiteral("%1 n'est pas un nombre"))
                  .arg(text));
    }
    if (holdsSeparator(text))
        throw SheetError(cellPlace(sheet, row, column)
                         + BiomassUtilities::Choose(QStringLiteral("'%1' holds a blank, a comma or a tab"),
                                                    QStringLiteral("« %1 » contient une espace, une virgule ou une "
                                                                   "tabulation"))
                               .arg(text));
    return text;
}

bool isEmptyRow(const SheetRow& row)
{
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

QString cellAt(const SheetRow& row, int index)
{
    return index >= 0 && static_cast<size_t>(index) < row.cells.size() ? row.cells[static_cast<size_t>(index)]
                                                                       : QString();
}

// A heading as it goes into the heading line of the data text.
QString headingField(const QString& heading) { return heading.simplified(); }

struct UsedColumn {
    int source = -1;
    CellKind kind = CellKind::Number;
};

// Which column of the sheet gives which field of the data text, read from
// the heading row.
class HeadedPlan {
public:
    HeadedPlan(const SheetRow& headings, const QString& sheet, SheetLayout layout);

    // Whether the row names at least one column (and holds no number).
    static bool isHeadingRow(const SheetRow& row, SheetLayout layout);

    QString headingLine() const;
    // The line of a data row; empty when none of its used cells holds
    // anything. Notes the unused columns that hold data.
    QString line(const SheetRow& row);
    QStringList unusedColumns() const;

private:
    QString sheet_;
    SheetLayout layout_;
    std::vector<QString> headings_;
    std::vector<UsedColumn> used_;
    std::set<int> unused_;
    std::set<int> unusedWithData_;
};

// Which known column a heading names: an index in the layout's list, or
// for plantation pairs 1000 × pair + 0 (diameter) or 1 (height).
std::optional<int> recognising(const QString& heading, SheetLayout layout)
{
    const QString name = normalisedHeading(heading);
    if (name.isEmpty())
        return std::nullopt;
    if (layout == SheetLayout::Bushland) {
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
        .arg(sheet, column, first, second);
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
            naming(*code, i,
                   canonical(layout == SheetLayout::Bushland ? BushlandColumns[*code]
                                                             : (*code == -1 ? StratumColumn : PlantColumns[*code])));
        }
        lastNamed = i;
    }

    auto require = [&](int code, const KnownColumn& known) {
        const auto place = found.find(code);
        if (place == found.end())
            throw SheetError(notNamed(sheet_, canonical(known)));
        used_.push_back({place->second, known.kind});
    };
    if (layout == SheetLayout::Bushland) {
        for (int i = 0; i < static_cast<int>(std::size(BushlandColumns)); ++i)
            require(i, BushlandColumns[i]);
        return;
    }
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
            used_.push_back({place->second, CellKind::Number});
        }
    }
    // Columns without heading after the last named one go on with the
    // pairs, as the data text does after its last heading.
    for (int i = lastNamed + 1; i < count; ++i) {
        if (headings_[static_cast<size_t>(i)].trimmed().isEmpty()) {
            unused_.erase(i);
            used_.push_back({i, CellKind::Number});
        }
    }
}

QString HeadedPlan::headingLine() const
{
    QStringList fields;
    for (const UsedColumn& column : used_)
        fields.append(headingField(headings_[static_cast<size_t>(column.source)]));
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
        const QString heading = headings_[static_cast<size_t>(column.source)].trimmed();
        fields.append(fieldOf(cellAt(row, column.source), column.kind, sheet_, row.number,
                              heading.isEmpty() ? columnLetters(column.source) : heading));
        any = any || !fields.constLast().isEmpty();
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
        return index == 1 || index == 3 || index >= 6 ? CellKind::Text : CellKind::Number;
    return CellKind::Number;
}

QString positionalLine(const SheetRow& row, const QString& sheet, SheetLayout layout)
{
    int end = static_cast<int>(row.cells.size());
    while (end > 0 && row.cells[static_cast<size_t>(end - 1)].trimmed().isEmpty())
        --end;
    QStringList fields;
    for (int i = 0; i < end; ++i)
        fields.append(
            fieldOf(row.cells[static_cast<size_t>(i)], positionalKind(layout, i), sheet, row.number, columnLetters(i)));
    return fields.join(QLatin1Char('\t'));
}

// A first row that the data box takes for a heading (it does not start with
// a digit) goes in as it is, and the box drops it.
bool isTitleRow(const SheetRow& row)
{
    const QString first = row.cells.empty() ? QString() : row.cells.front().trimmed();
    return first.isEmpty() || !first.at(0).isDigit();
}

QString titleLine(const SheetRow& row)
{
    QStringList fields;
    for (const QString& cell : row.cells)
        fields.append(headingField(cell));
    while (!fields.isEmpty() && fields.constLast().isEmpty())
        fields.removeLast();
    QString line = fields.join(QLatin1Char('\t'));
    // A line that starts with a tab is a heading for the box as well.
    return line.isEmpty() || line.at(0).isDigit() ? QLatin1Char('\t') + line : line;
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

SheetDataText ConvertingSheetToDataText(const Workbook& workbook, const QString& sheet, SheetLayout layout)
{
    SheetDataText result;
    std::optional<HeadedPlan> headed;
    bool started = false;
    workbook.readingRows(sheet, [&](const SheetRow& row) {
        if (isEmptyRow(row))
            return true;
        QString line;
        if (!started) {
            started = true;
            if (HeadedPlan::isHeadingRow(row, layout)) {
                headed.emplace(row, sheet, layout);
                line = headed->headingLine();
            } else {
                line = isTitleRow(row) ? titleLine(row) : positionalLine(row, sheet, layout);
            }
        } else {
            line = headed ? headed->line(row) : positionalLine(row, sheet, layout);
        }
        if (!line.isEmpty()) {
            result.text += line;
            result.text += QLatin1Char('\n');
        }
        return true;
    });
    if (!started)
        throw SheetError(BiomassUtilities::Choose(QStringLiteral("The sheet %1 is empty."),
                                                  QStringLiteral("La feuille %1 est vide."))
                             .arg(sheet));
    if (headed)
        result.unusedColumns = headed->unusedColumns();
    return result;
}

QString unusedColumnsNote(const QStringList& unusedColumns)
{
    if (unusedColumns.isEmpty())
        return QString();
    return BiomassUtilities::Choose(QStringLiteral("columns not used: "), QStringLiteral("colonnes non utilisées : "))
           + unusedColumns.join(QStringLiteral(", "));
}

} // namespace lignovar
