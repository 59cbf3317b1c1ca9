/*
 * Turns the trees of an inventory into per-hectare means by species and diameter class, then
 * renders the result as aligned text or CSV. Computing_StandTable picks the class range, walks
 * plots, species groups and trees once while keeping sums, and finally divides by the number of
 * plots and derives the half-widths. Its StandTable is the sole input of the writers:
 * Writing_StandTable lays out the cells of StandTableBlocks with AligningColumns, and
 * StandTableCsv prints the rows of StandTableRecords. When the diameters spread over too many
 * classes the table carries a refusal text and no classes, yet the species and stand totals are
 * still computed and written.
 */
#include "bushland/StandTable.h"

#include "platform/Csv.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "stats/StatisticsUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace lignovar {
namespace {

// Basal area of a stem, m², is QuarterPi times its diameter in m squared.
constexpr double QuarterPi = std::numbers::pi / 4;
// Class numbers beyond this would lose the exactness of their bounds.
constexpr double LargestClassNumber = 1e12;

// The class of a diameter: the k whose class (k - 1/2) w <= D < (k + 1/2) w,
// w the class width in the data's unit. The quotient gives k; the exact
// bounds (halves times a whole width) settle a quotient rounded across one.
struct Classifier {
    double width;   // in the data's diameter unit
    // Multiplying by a rounded inverse can land one class off near a bound, which the comparisons
    // in of() repair by a single step.
    double inverse; // 1 / width: a product is cheaper than a quotient, and the bounds correct it

    explicit Classifier(double classWidth) : width(classWidth), inverse(1 / classWidth) {}

    // diameter above 0: truncation is the floor.
    std::int64_t of(double diameter) const
    {
        // The added half makes truncation round to the nearest centre. With w = 2, D = 9 gives 4.5
        // + 0.5 = 5, the class 9 <= D < 11 centred on 10, while D = 8.9 gives 4.95, hence 4. The
        // cast needs a quotient that fits 64 bits, so the caller checks the largest diameter
        // before calling.
        auto k = static_cast<std::int64_t>(diameter * inverse + 0.5);
        if (diameter < (static_cast<double>(k) - 0.5) * width)
            --k;
        else if (diameter >= (static_cast<double>(k) + 0.5) * width)
            ++k;
        return k;
    }
};

// While sums are running, the fields hold raw amounts: a stem count, m² and kg. They become the
// per-hectare means in metric tons that StandValues documents only after addingPerHectare and
// averaging.
void adding(StandValues& sum, const StandValues& more)
{
    sum.stems += more.stems;
    sum.basalArea += more.basalArea;
    sum.biomass += more.biomass;
}

// Divides each plot's sum before adding it, so 3 stems on 0.04 ha add 75 stems per hectare.
// Summing first and dividing once would round differently and break the bit-for-bit agreement with
// the report. plotArea must not be zero.
void addingPerHectare(StandValues& sum, const StandValues& plot, double plotArea)
{
    sum.stems += plot.stems / plotArea;
    sum.basalArea += plot.basalArea / plotArea;
    sum.biomass += plot.biomass / plotArea;
}

// The mean over n plots; biomass from kg into metric tons as the report
// converts its mean.
void averaging(StandValues& sum, int n)
{
    // n counts the plots of the whole table, including those where a species or class is absent,
    // so an absence lowers the mean. Biomass of 50000 kg/ha summed over 2 plots becomes 25000 kg,
    // then 25 t. Apply this once per sum: a second call would divide again.
    const double plots = static_cast<double>(n);
    sum.stems = sum.stems / plots;
    sum.basalArea = sum.basalArea / plots;
    sum.biomass = sum.biomass / plots / 1000;
}

// 95 % half-width of the mean of n per-hectare values summing to S, their
// squares to SS, as the report takes its own.
double halfWidth(double S, double SS, int n, int N, double t)
{
    const double plots = static_cast<double>(n);
    // Sample variance from the running sums, with no second pass over the plots. Two plots of 100
    // and 200 stems/ha give S = 300 and SS = 50000, so (50000 - 45000) / 1 = 5000. A plot without
    // the species adds 0 to both sums but still counts in n. With a single plot this is 0 / 0, not
    // a number.
    const double variance = (SS - S * S / plots) / (plots - 1);
    return StatisticsUtilities::Calculating_TreeBiomassSD_of_Mean(n, N, variance) * t;
}

QString speciesName(const QString& code)
{
    // A dictionary that is not filled, or a code it does not hold, yields an empty name, and
    // StandSpeciesLabel then shows the code alone.
    if (!BiomassUtilities::sppDic || !BiomassUtilities::sppDic->contains(code))
        return {};
    return BiomassUtilities::Choose(BiomassUtilities::SetsppEnglish(code), BiomassUtilities::setSppFrench(code));
}

QString tooManyClasses(double least, double most, int classWidth)
{
    // The one arg call with four values replaces all the markers in one pass, so inserted text is
    // never searched for markers again. The limits are expected in cm, already converted by the
    // caller.
    return BiomassUtilities::Choose(
               QStringLiteral("The diameters range from %1 to %2 cm: more than %3 classes of %4 cm. Choose wider "
                              "classes, or check the largest diameters."),
               QStringLiteral("Les diamètres vont de %1 à %2 cm : plus de %3 classes de %4 cm. Choisissez des "
                              "classes plus larges, ou vérifiez les plus grands diamètres."))
        .arg(Numbers::general(least), Numbers::general(most), QString::number(StandMostClasses),
             QString::number(classWidth));
}

} // namespace

StandTable Computing_StandTable(const InventoryBiomassTable& biomass, Units diameterUnits, double plotArea, int N,
                                int classWidth)
{
    StandTable table;
    table.classWidth = classWidth;
    const InventoryStore& keys = biomass.keys();
    const int n = static_cast<int>(keys.plots.size());
    table.nbPlots = n;
    // Without plots there is nothing to take a minimum of or to divide by, so the table leaves
    // with no classes and zero totals.
    if (n == 0)
        return table;
    const double unitsPerCm = diameterUnits == Units::mm ? 10 : 1;
    const double metresPerUnit = diameterUnits == Units::mm ? 0.001 : 0.01;
    // The classifier works in the data's unit so that diameters need no conversion: 2 cm classes
    // over mm data have a width of 20.
    const Classifier classes(classWidth * unitsPerCm);

    // Every tree of the store is in the table: its range from the arrays.
    const auto [least, most] = std::minmax_element(keys.diameters.begin(), keys.diameters.end());
    // This size test must come first in the condition below: it keeps a huge diameter from
    // reaching the integer cast in of().
    const double widths = *most / classes.width;
    // Equality is refused too, because the number of classes is the difference plus one: 999 gives
    // the 1000 classes allowed, 1000 would give 1001.
    if (widths > LargestClassNumber || classes.of(*most) - classes.of(*least) >= StandMostClasses) {
        table.refusal = tooManyClasses(*least / unitsPerCm, *most / unitsPerCm, classWidth);
    } else {
        // With 2 cm classes, diameters from 9 to 31.4 cm run from class 5 to class 16, which makes
        // 12 classes centred on 10 to 32 cm.
        table.firstClass = classes.of(*least);
        table.classCount = static_cast<int>(classes.of(*most) - table.firstClass + 1);
    }
    // Zero after a refusal: the cell arrays below are then empty, and the loop must skip them
    // while the totals go on.
    const size_t classCount = static_cast<size_t>(table.classCount);

    // Per code: its row, and the sums over the plots of its per-hectare
    // stems and basal area and of their squares.
    struct SpeciesSums {
        // Index in table.species, or -1 until the first tree group of this code is met. An index
        // stays valid when that vector grows, unlike a pointer.
        int row = -1;
        double stems = 0, stemsSquares = 0, basalArea = 0, basalAreaSquares = 0;
        double squaredDiameters = 0; // cm², breast-height stems
        std::int64_t breastHeightStems = 0;
    };
    std::vector<SpeciesSums> sums(keys.codes.size());
    // Per code and class, and per class: this plot's sums and their sums
    // per hectare over the plots. Only the cells a plot touched are carried
    // over and cleared at its end.
    std::vector<StandValues> plotCells(keys.codes.size() * classCount), cells(plotCells.size());
    std::vector<StandValues> plotClasses(classCount);
    table.classTotals.assign(classCount, StandValues{});
    // These lists hold the cells the current plot has used. They keep the work at a plot's end in
    // proportion to its own stems: with 40 codes and 500 classes, a full sweep would visit 20000
    // cells for every plot.
    std::vector<std::uint32_t> touchedCells, touchedClasses;

    for (const InventoryStore::Plot& plot : keys.plots) {
        StandValues plotSum;
        // Groups and trees are chained by index, each chain ending in none. The order of the chain
        // is the order of the additions, so it also decides the last bits of the sums.
        for (std::uint32_t g = plot.firstGroup; g != InventoryStore::none; g = keys.groups[g].nextGroup) {
            const std::uint32_t code = keys.groups[g].code;
            SpeciesSums& species = sums[code];
            // Rows are made when a code is first met, which gives table.species its order of first
            // appearance. A code of the store that no group uses gets no row.
            if (species.row < 0) {
                species.row = static_cast<int>(table.species.size());
                StandSpecies row;
                row.code = keys.codes[code];
                row.name = speciesName(row.code);
                row.classes.assign(classCount, StandValues{});
                table.species.push_back(std::move(row));
            }
            // Taken after the push_back above, which may move the whole vector. The reference
            // holds to the end of this pass, as the next push_back can only come with the next
            // group.
            StandSpecies& row = table.species[static_cast<size_t>(species.row)];
            StandValues group;
            // The tree's index t serves the diameters, the diameter codes, the biomass and the
            // chain alike, so these must stay in step.
            for (std::uint32_t t = keys.groups[g].firstTree; t != InventoryStore::none; t = keys.nextTree[t]) {
                const double diameter = keys.diameters[t];
                const double kg = biomass.byPosition(t);
                double basalArea = 0;
                if (keys.diameterCodes[t] == NoeudTreeData::Code::DBH) {
                    const double metres = diameter * metresPerUnit;
                    // A stem of 20 cm, 0.2 m, has a basal area of about 0.0314 m².
                    basalArea = QuarterPi * (metres * metres);
                    const double cm = diameter / unitsPerCm;
                    species.squaredDiameters += cm * cm;
                    ++species.breastHeightStems;
                } else {
                    // The stem keeps a basal area of 0 but still goes into the group and its class
                    // below, for its count and its biomass.
                    ++row.otherCodeStems;
                }
                // The initialisers follow the field order of StandValues: stems, basalArea,
                // biomass. Reordering that struct would silently mix the quantities here.
                const StandValues stem{1, basalArea, kg};
                adding(group, stem);
                if (classCount > 0) {
                    // Offset from the class of the smallest diameter, so the first class is 0. The
                    // cells form one row of classCount entries per code, and the final loop reads
                    // them back with the same formula.
                    const auto k = static_cast<std::uint32_t>(classes.of(diameter) - table.firstClass);
                    const std::uint32_t cell = code * static_cast<std::uint32_t>(classCount) + k;
                    // A zero stem count marks a cell not yet used by this plot, as each stem adds
                    // exactly 1. The test must precede the addition, otherwise the cell would
                    // never be listed, carried over or cleared.
                    if (plotCells[cell].stems == 0)
                        touchedCells.push_back(cell);
                    adding(plotCells[cell], stem);
                    if (plotClasses[k].stems == 0)
                        touchedClasses.push_back(k);
                    adding(plotClasses[k], stem);
                }
            }
            // The squares needed for the variance are those of whole plot values, so they can be
            // taken only here, once the group is complete.
            const double stems = group.stems / plotArea;
            const double basalArea = group.basalArea / plotArea;
            species.stems += stems;
            species.stemsSquares += stems * stems;
            species.basalArea += basalArea;
            species.basalAreaSquares += basalArea * basalArea;
            // Biomass has no half-width, so its running sum lives directly in the row, while stems
            // and basal area stay in the species sums until the end.
            row.total.biomass += group.biomass / plotArea;
            // Counts one plot per group, which relies on a plot having at most one group for a
            // given code.
            ++row.plots;
            // The plot's sum adds its species' sums, as the report's does.
            adding(plotSum, group);
        }
        addingPerHectare(table.total, plotSum, plotArea);
        // Clearing each listed cell restores the zero stem count on which the next plot's
        // first-use test depends.
        for (const std::uint32_t cell : touchedCells) {
            addingPerHectare(cells[cell], plotCells[cell], plotArea);
            plotCells[cell] = {};
        }
        touchedCells.clear();
        for (const std::uint32_t k : touchedClasses) {
            addingPerHectare(table.classTotals[k], plotClasses[k], plotArea);
            plotClasses[k] = {};
        }
        touchedClasses.clear();
    }

    // The degrees of freedom are the plots less one, for all species alike, since plots without
    // the species count as zeros.
    const double t = StatisticsUtilities::Calculating_t_value(n - 1);
    for (size_t code = 0; code < sums.size(); ++code) {
        const SpeciesSums& species = sums[code];
        if (species.row < 0)
            continue;
        StandSpecies& row = table.species[static_cast<size_t>(species.row)];
        // The sums are copied before averaging, which changes only the row. The half-widths below
        // therefore still receive the undivided sums they expect.
        row.total.stems = species.stems;
        row.total.basalArea = species.basalArea;
        averaging(row.total, n);
        row.stemsHalfWidth = halfWidth(species.stems, species.stemsSquares, n, N, t);
        row.basalAreaHalfWidth = halfWidth(species.basalArea, species.basalAreaSquares, n, N, t);
        // The root of the mean square, not the mean: stems of 10 and 20 cm give sqrt(500 / 2),
        // about 15.8 cm. The divisor is the number of breast-height stems, as the others add
        // nothing to the squares. Not a number marks a species without any, which the writers show
        // as a dash or an empty field.
        row.quadraticMeanDiameter =
            species.breastHeightStems > 0
                ? std::sqrt(species.squaredDiameters / static_cast<double>(species.breastHeightStems))
                : std::numeric_limits<double>::quiet_NaN();
        // A class where the species has no stem stays at zero, and StandTableBlocks recognises it
        // by that.
        for (size_t k = 0; k < classCount; ++k) {
            row.classes[k] = cells[code * classCount + k];
            averaging(row.classes[k], n);
        }
        table.otherCodeStems += row.otherCodeStems;
    }
    for (StandValues& classTotal : table.classTotals)
        averaging(classTotal, n);
    averaging(table.total, n);
    return table;
}

QString StandSpeciesLabel(const StandSpecies& species)
{
    return species.name.isEmpty() ? species.code
                                  : species.name + QStringLiteral(" (") + species.code + QLatin1Char(')');
}

QString StandTableTitle(const StandTable& table)
{
    return BiomassUtilities::Choose(QStringLiteral("Stand table per hectare, diameter classes of %1 cm"),
                                    QStringLiteral("Tableau de peuplement par hectare, classes de diamètre de %1 cm"))
        .arg(table.classWidth);
}

QString StandTableNote(const StandTable& table)
{
    // Every width has a class centred on 10 cm: the example of the bounds.
    const double centre = 10;
    // Dividing by 2.0 keeps the half of an odd width: 5 cm classes give 7.5 <= D < 12.5 around 10,
    // where an integer division would give 8 and 12.
    const double half = table.classWidth / 2.0;
    QString note =
        BiomassUtilities::Choose(QStringLiteral("Classes by their centre: the %1 cm class holds %2 ≤ D < %3 cm."),
                                 QStringLiteral("Classes désignées par leur centre : la classe de %1 cm contient "
                                                "%2 ≤ D < %3 cm."))
            .arg(Numbers::general(centre), Numbers::general(centre - half), Numbers::general(centre + half));
    note += QLatin1Char(' ');
    if (table.otherCodeStems > 0)
        note += BiomassUtilities::Choose(
                    QStringLiteral("Basal area and quadratic mean diameter count DBH stems only: the %1 DRC and D15 "
                                   "stems count in stems and biomass, not in basal area."),
                    QStringLiteral("La surface terrière et le diamètre quadratique moyen ne comptent que les tiges "
                                   "DBH : les %1 tiges DRC et D15 comptent dans les tiges et la biomasse, pas dans la "
                                   "surface terrière."))
                    .arg(table.otherCodeStems);
    else
        note += BiomassUtilities::Choose(
            QStringLiteral("Basal area counts DBH stems only; every stem here is a DBH stem."),
            QStringLiteral("La surface terrière ne compte que les tiges DBH ; toutes les tiges ici sont DBH."));
    return note;
}

namespace {

// Shared by the text and CSV writers. QStringLiteral makes it two characters in the string,
// independent of how a file is later opened.
const QString LineEnd = QStringLiteral("\r\n");

} // namespace

// Needs two passes, since no cell can be padded before the widest one of its column is known.
// Widths are counted in QString characters.
QString AligningColumns(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        // Rows may differ in length: the list only grows, and a column first met here starts at
        // width 0.
        widths.resize(std::max(widths.size(), static_cast<size_t>(row.size())), 0);
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], row[c].size());
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const qsizetype width = widths[static_cast<size_t>(c)];
            if (c == 0)
                line += row[c].leftJustified(width);
            else
                line += QStringLiteral("  ") + row[c].rightJustified(width);
        }
        // Padding leaves blanks at the end when the last cell is empty or the row has only its
        // first cell, so they are cut after the line is built.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + LineEnd;
    }
    return text;
}

namespace {

// Also used as the name in the records, so the stand's CSV rows change with the language. The
// empty code is what identifies them.
QString allSpecies()
{
    return BiomassUtilities::Choose(QStringLiteral("All species"), QStringLiteral("Toutes essences"));
}
QString speciesHeading() { return BiomassUtilities::Choose(QStringLiteral("Species"), QStringLiteral("Essence")); }
QString totalHeading() { return BiomassUtilities::Choose(QStringLiteral("Total"), QStringLiteral("Total")); }

// One table shown for one quantity. The member pointer selects the field to print, so a single
// loop builds all such blocks.
struct Measure {
    QString heading;
    double StandValues::*value;
    int decimals;
};

// Built at each call rather than kept, so that the headings follow the language chosen at that
// moment.
std::vector<Measure> measures()
{
    return {
        {BiomassUtilities::Choose(QStringLiteral("Stems per hectare"), QStringLiteral("Tiges par hectare")),
         &StandValues::stems, 1},
        {BiomassUtilities::Choose(QStringLiteral("Basal area (m² ha⁻¹)"), QStringLiteral("Surface terrière (m² ha⁻¹)")),
         &StandValues::basalArea, 3},
        {BiomassUtilities::Choose(QStringLiteral("Biomass (metric ton ha⁻¹)"),
                                  QStringLiteral("Biomasse (tonne métrique ha⁻¹)")),
         &StandValues::biomass, 3}};
}

} // namespace

std::vector<StandTextBlock> StandTableBlocks(const StandTable& table)
{
    std::vector<StandTextBlock> blocks;
    if (table.classCount > 0) {
        for (const Measure& measure : measures()) {
            // This reference, also captured by rowOf, is valid only until the next emplace_back on
            // blocks, so each block must be finished before another is added.
            StandTextBlock& block = blocks.emplace_back();
            block.heading = measure.heading;
            QStringList heading{speciesHeading()};
            for (int k = 0; k < table.classCount; ++k)
                heading.append(Numbers::general(table.classCentre(k)));
            heading.append(totalHeading());
            block.rows.push_back(heading);
            // Adds one row with as many cells as the heading. Whatever the measure, the dash
            // depends on the stem count: a class holding only DRC stems shows 0.000 for basal
            // area, not a dash.
            const auto rowOf = [&](const QString& label, const std::vector<StandValues>& classes,
                                   const StandValues& total) {
                QStringList row{label};
                // A class without a stem shows a dash rather than zeros.
                for (const StandValues& values : classes)
                    row.append(values.stems == 0 ? QStringLiteral("-")
                                                 : Numbers::fixed(values.*measure.value, measure.decimals));
                row.append(Numbers::fixed(total.*measure.value, measure.decimals));
                block.rows.push_back(row);
            };
            for (const StandSpecies& species : table.species)
                rowOf(StandSpeciesLabel(species), species.classes, species.total);
            rowOf(allSpecies(), table.classTotals, table.total);
        }
    }
    // Added even without classes, so a refused or empty table still has this block. Its heading
    // stays empty, and Writing_StandTable then prints no heading line.
    StandTextBlock& summary = blocks.emplace_back();
    const QString perHectareHalfWidth = QStringLiteral("±95 %");
    summary.rows.push_back({BiomassUtilities::Choose(QStringLiteral("Per species"), QStringLiteral("Par essence")),
                            BiomassUtilities::Choose(QStringLiteral("Stems/ha"), QStringLiteral("Tiges/ha")),
                            perHectareHalfWidth, QStringLiteral("m²/ha"), perHectareHalfWidth, QStringLiteral("t/ha"),
                            BiomassUtilities::Choose(QStringLiteral("QMD cm"), QStringLiteral("DQM cm")),
                            BiomassUtilities::Choose(QStringLiteral("Plots"), QStringLiteral("Parcelles"))});
    for (const StandSpecies& species : table.species)
        summary.rows.push_back({StandSpeciesLabel(species), Numbers::fixed(species.total.stems, 1),
                                Numbers::fixed(species.stemsHalfWidth, 1), Numbers::fixed(species.total.basalArea, 3),
                                Numbers::fixed(species.basalAreaHalfWidth, 3), Numbers::fixed(species.total.biomass, 3),
                                std::isnan(species.quadraticMeanDiameter)
                                    ? QStringLiteral("-")
                                    : Numbers::fixed(species.quadraticMeanDiameter, 1),
                                QString::number(species.plots)});
    // No half-width or quadratic mean diameter is computed for the whole stand. Empty cells fill
    // those columns so that the biomass and the plots stay under their headings.
    summary.rows.push_back({allSpecies(), Numbers::fixed(table.total.stems, 1), QString(),
                            Numbers::fixed(table.total.basalArea, 3), QString(), Numbers::fixed(table.total.biomass, 3),
                            QString(), QString::number(table.nbPlots)});
    return blocks;
}

QString StandTableLegend()
{
    return BiomassUtilities::Choose(
        QStringLiteral("±95 %: half-width of the 95 % confidence interval over the plots; QMD: quadratic mean "
                       "diameter."),
        QStringLiteral("±95 % : demi-largeur de l'intervalle de confiance à 95 % sur les parcelles ; DQM : diamètre "
                       "quadratique moyen."));
}

QString Writing_StandTable(const StandTable& table)
{
    QString text = StandTableTitle(table) + LineEnd + StandTableNote(table) + LineEnd;
    // The reason stands where the reader would look for the missing class blocks, ahead of the
    // summary.
    if (!table.refusal.isEmpty())
        text += table.refusal + LineEnd;
    text += LineEnd;
    const std::vector<StandTextBlock> blocks = StandTableBlocks(table);
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (!blocks[b].heading.isEmpty())
            text += blocks[b].heading + LineEnd;
        text += AligningColumns(blocks[b].rows);
        // Blank lines only separate blocks, so the legend follows directly under the last one it
        // explains.
        if (b + 1 < blocks.size())
            text += LineEnd;
    }
    return text + StandTableLegend() + LineEnd;
}

std::vector<StandTableRecord> StandTableRecords(const StandTable& table)
{
    std::vector<StandTableRecord> records;
    // The exact number of records: every species and the stand have one per class plus a total.
    // Three species in 12 classes make 4 * 13 = 52.
    records.reserve((table.species.size() + 1) * static_cast<size_t>(table.classCount + 1));
    // Leaves the half-widths, the quadratic mean diameter and the plots unset, as they belong to
    // totals alone.
    const auto classRecord = [&](const QString& code, const QString& name, int k, const StandValues& values) {
        StandTableRecord record;
        record.code = code;
        record.name = name;
        record.classCentre = table.classCentre(k);
        record.classFrom = table.classFrom(k);
        record.classTo = table.classTo(k);
        record.values = values;
        records.push_back(std::move(record));
    };
    for (const StandSpecies& species : table.species) {
        for (int k = 0; k < table.classCount; ++k)
            classRecord(species.code, species.name, k, species.classes[static_cast<size_t>(k)]);
        // The class fields stay unset, which is how a reader tells a total from a class record.
        StandTableRecord total;
        total.code = species.code;
        total.name = species.name;
        total.values = species.total;
        // Set even when the value is not a number, as with a single plot, so a reader of the
        // records must test for both cases.
        total.stemsHalfWidth = species.stemsHalfWidth;
        total.basalAreaHalfWidth = species.basalAreaHalfWidth;
        total.quadraticMeanDiameter = species.quadraticMeanDiameter;
        total.plots = species.plots;
        records.push_back(std::move(total));
    }
    for (int k = 0; k < table.classCount; ++k)
        classRecord(QString(), allSpecies(), k, table.classTotals[static_cast<size_t>(k)]);
    // The code stays empty for the stand, and so do the half-widths and the quadratic mean
    // diameter. Only the plots are given, here all those of the table.
    StandTableRecord total;
    total.name = allSpecies();
    total.values = table.total;
    total.plots = table.nbPlots;
    records.push_back(std::move(total));
    return records;
}

// The refusal text is not part of the output: a refused table gives only the total of each species
// and of the stand.
QString StandTableCsv(const StandTable& table)
{
    QString text;
    QStringList heading;
    for (const char* column : StandTableColumns)
        heading.append(QString::fromLatin1(column));
    text += heading.join(QLatin1Char(',')) + LineEnd;
    // No half-width (a single plot) or no quadratic mean diameter (no
    // breast-height stem): an empty field.
    const auto number = [](const std::optional<double>& value) {
        // Merges the two forms of absence, an unset optional and a value that is not a number,
        // into the same empty field.
        return value && !std::isnan(*value) ? Csv::number(*value) : QString();
    };
    // The fields are matched to StandTableColumns by position alone, so a column added or moved
    // there must be changed here as well. The three values of StandValues exist in every record
    // and skip the test for absence.
    for (const StandTableRecord& record : StandTableRecords(table))
        Csv::appendRecord(text,
                          {record.code, record.name, number(record.classCentre), number(record.classFrom),
                           number(record.classTo), Csv::number(record.values.stems), number(record.stemsHalfWidth),
                           Csv::number(record.values.basalArea), number(record.basalAreaHalfWidth),
                           Csv::number(record.values.biomass), number(record.quadraticMeanDiameter),
                           record.plots ? QString::number(*record.plots) : QString()});
    return text;
}

} // namespace lignovar
