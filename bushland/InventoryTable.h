#pragma once
// The tree table and the biomass table of a bushland inventory: plot number
// -> species code -> tree number -> stem (or biomass in kg), every level in
// the order of first appearance, every lookup hashed.
//
// An inventory holds millions of trees, often one or a few per plot, so the
// table is flat rather than maps of maps: plots, (plot, species) groups and
// trees are arrays in reading order, linked in table order, and
// open-addressing indexes of 4-byte positions find a plot, a group or a tree
// by its key (a plot of few species and a species of few trees is searched
// along its links instead; the trees of a large species in a plot have an
// index of their own). A plot of one tree takes about 58 bytes here, a tree
// 25 (33 to 41 in a species of more than 16 trees in its plot). The
// biomass table shares the keys of the tree table it was computed from and
// adds 8 bytes a tree.
// The levels are read through light views that iterate as maps do: an entry
// is a pair (key, view of the level below), a tree entry (number, stem).

#include "bushland/NoeudTreeData.h"
#include "platform/OrderedMap.h"
#include "platform/PositionIndex.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lignovar {

// Everything the tree table holds; shared with the biomass tables computed
// from it.
struct InventoryStore {
    static constexpr std::uint32_t none = PositionIndex::none;

    struct Plot {
        int number;
        std::uint32_t firstGroup; // its species in table order, linked by Group::nextGroup
        std::uint32_t lastGroup;
        std::uint32_t groupCount;
    };
    struct Group { // the trees of one species in one plot
        std::uint32_t plot;
        std::uint32_t code;      // in codes
        std::uint32_t firstTree; // its trees in table order, linked by nextTree
        std::uint32_t lastTree;
        std::uint32_t nextGroup;
        std::uint32_t treeCount;
        int largestTree;         // the largest tree number: trees are mostly numbered upwards
        std::uint32_t treeIndex; // in treeIndexes once the group has more than scannedEntries trees
    };

    std::vector<Plot> plots;
    std::vector<Group> groups;
    std::vector<QString> codes; // distinct upper-cased species codes
    OrderedMap<QString, std::uint32_t> codePositions;
    // Trees in reading order: key, link and stem as separate arrays, so
    // that no padding comes between them.
    std::vector<int> treeNumbers;
    std::vector<std::uint32_t> nextTree;
    std::vector<double> diameters;
    std::vector<double> heights;
    std::vector<NoeudTreeData::Code> diameterCodes;
    // A plot of this many species or fewer, and a species of this many
    // trees or fewer, is searched along its links, which the reading has
    // just walked: cheaper than a lookup in an index far larger than the
    // caches. Larger ones are in groupIndex and treeIndexes.
    static constexpr std::uint32_t scannedEntries = 16;
    PositionIndex plotIndex;                // by plot number
    PositionIndex groupIndex;               // by (plot, code), plots of more than scannedEntries species
    std::vector<PositionIndex> treeIndexes; // by tree number, one a group of more than scannedEntries trees

    static std::uint64_t plotHash(int number) { return PositionIndex::hashing(static_cast<std::uint32_t>(number)); }
    static std::uint64_t groupHash(std::uint32_t plot, std::uint32_t code)
    {
        return PositionIndex::hashing((static_cast<std::uint64_t>(plot) << 32) | code);
    }
    static std::uint64_t treeHash(int number) { return PositionIndex::hashing(static_cast<std::uint32_t>(number)); }

    std::uint32_t findingPlot(int number) const
    {
        return plotIndex.find(plotHash(number), [&](std::uint32_t p) { return plots[p].number == number; });
    }
    std::uint32_t findingGroup(std::uint32_t plot, std::uint32_t code) const
    {
        const Plot& owner = plots[plot];
        if (owner.groupCount <= scannedEntries) {
            for (std::uint32_t g = owner.firstGroup; g != none; g = groups[g].nextGroup)
                if (groups[g].code == code)
                    return g;
            return none;
        }
        return groupIndex.find(groupHash(plot, code),
                               [&](std::uint32_t g) { return groups[g].plot == plot && groups[g].code == code; });
    }

    std::uint32_t findingTree(std::uint32_t group, int number) const
    {
        const Group& owner = groups[group];
        if (number > owner.largestTree)
            return none;
        if (owner.treeCount <= scannedEntries) {
            for (std::uint32_t t = owner.firstTree; t != none; t = nextTree[t])
                if (treeNumbers[t] == number)
                    return t;
            return none;
        }
        return treeIndexes[owner.treeIndex].find(treeHash(number),
                                                 [&](std::uint32_t t) { return treeNumbers[t] == number; });
    }
    std::uint32_t findingCode(const QString& code) const
    {
        const auto found = codePositions.find(code);
        return found == codePositions.end() ? none : found->second;
    }

    // The position of the upper-cased code, added when new.
    std::uint32_t addingCode(const QString& upper);
    // A new plot (not yet in the table); its position.
    std::uint32_t addingPlot(int number);
    // A new species in a plot; its position.
    std::uint32_t addingGroup(std::uint32_t plot, std::uint32_t code);
    // A new tree of a group.
    void addingTree(std::uint32_t group, int number, const NoeudTreeData& stem);
    // Room for this many trees, so that the tree arrays never move.
    void reservingTrees(size_t count);
};

// How a view reads the value of a tree: its stem.
struct StemValues {
    using Value = NoeudTreeData;
    const InventoryStore* store;
    NoeudTreeData operator()(std::uint32_t t) const
    {
        return NoeudTreeData(store->diameterCodes[t], store->diameters[t], store->heights[t]);
    }
};

// ... or its biomass in kg.
struct BiomassValues {
    using Value = double;
    const double* biomass; // by tree position
    double operator()(std::uint32_t t) const { return biomass[t]; }
};

// The trees of one species of one plot: tree number -> value.
template <class Values>
class InventoryTrees {
public:
    using value_type = std::pair<int, typename Values::Value>;

    InventoryTrees(const InventoryStore* store, std::uint32_t group, Values values)
            : store_(store), group_(group), values_(values)
    {
    }

    class const_iterator {
    public:
        const_iterator(const InventoryTrees* trees, std::uint32_t tree) : trees_(trees), tree_(tree) {}
        value_type operator*() const { return {trees_->store_->treeNumbers[tree_], trees_->values_(tree_)}; }
        const_iterator& operator++()
        {
            tree_ = trees_->store_->nextTree[tree_];
            return *this;
        }
        bool operator==(const const_iterator& other) const { return tree_ == other.tree_; }

    private:
        const InventoryTrees* trees_;
        std::uint32_t tree_;
    };

    const_iterator begin() const { return {this, store_->groups[group_].firstTree}; }
    const_iterator end() const { return {this, InventoryStore::none}; }
    size_t size() const { return store_->groups[group_].treeCount; }
    bool empty() const { return size() == 0; }
    bool contains(int tree) const { return store_->findingTree(group_, tree) != InventoryStore::none; }
    typename Values::Value at(int tree) const
    {
        const std::uint32_t t = store_->findingTree(group_, tree);
        if (t == InventoryStore::none)
            throw std::out_of_range("no such tree in the table");
        return values_(t);
    }

private:
    const InventoryStore* store_;
    std::uint32_t group_;
    Values values_;
};

// The species of one plot: species code -> its trees.
template <class Values>
class InventorySpecies {
public:
    using Trees = InventoryTrees<Values>;
    using value_type = std::pair<QString, Trees>;

    InventorySpecies(const InventoryStore* store, std::uint32_t plot, Values values)
            : store_(store), plot_(plot), values_(values)
    {
    }

    class const_iterator {
    public:
        const_iterator(const InventorySpecies* species, std::uint32_t group) : species_(species), group_(group) {}
        value_type operator*() const
        {
            const InventoryStore& store = *species_->store_;
            return {store.codes[store.groups[group_].code], Trees(&store, group_, species_->values_)};
        }
        const_iterator& operator++()
        {
            group_ = species_->store_->groups[group_].nextGroup;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return group_ == other.group_; }

    private:
        const InventorySpecies* species_;
        std::uint32_t group_;
    };

    const_iterator begin() const { return {this, store_->plots[plot_].firstGroup}; }
    const_iterator end() const { return {this, InventoryStore::none}; }
    size_t size() const { return store_->plots[plot_].groupCount; }
    bool empty() const { return size() == 0; }
    bool contains(const QString& code) const { return finding(code) != InventoryStore::none; }
    Trees at(const QString& code) const
    {
        const std::uint32_t group = finding(code);
        if (group == InventoryStore::none)
            throw std::out_of_range("no such species in the plot");
        return Trees(store_, group, values_);
    }

private:
    std::uint32_t finding(const QString& code) const
    {
        const std::uint32_t position = store_->findingCode(code);
        return position == InventoryStore::none ? InventoryStore::none : store_->findingGroup(plot_, position);
    }

    const InventoryStore* store_;
    std::uint32_t plot_;
    Values values_;
};

// The plots: plot number -> its species. Table gives store() and values().
template <class Values, class Table>
class InventoryPlots {
public:
    using Species = InventorySpecies<Values>;
    using value_type = std::pair<int, Species>;

    class const_iterator {
    public:
        const_iterator(const InventoryPlots* plots, std::uint32_t plot) : plots_(plots), plot_(plot) {}
        value_type operator*() const
        {
            return {plots_->store().plots[plot_].number, Species(&plots_->store(), plot_, plots_->values())};
        }
        const_iterator& operator++()
        {
            ++plot_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return plot_ == other.plot_; }

    private:
        const InventoryPlots* plots_;
        std::uint32_t plot_;
    };

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<std::uint32_t>(store().plots.size())}; }
    size_t size() const { return store().plots.size(); }
    bool empty() const { return size() == 0; }
    bool contains(int plot) const { return store().findingPlot(plot) != InventoryStore::none; }
    Species at(int plot) const
    {
        const std::uint32_t position = store().findingPlot(plot);
        if (position == InventoryStore::none)
            throw std::out_of_range("no such plot in the table");
        return Species(&store(), position, values());
    }

private:
    const InventoryStore& store() const { return static_cast<const Table&>(*this).store(); }
    Values values() const { return static_cast<const Table&>(*this).values(); }
};

// The tree table: filled line by line by the loader.
class InventoryTreeTable : public InventoryPlots<StemValues, InventoryTreeTable> {
    friend class InventoryPlots<StemValues, InventoryTreeTable>;

public:
    InventoryTreeTable() : store_(std::make_shared<InventoryStore>()) {}
    InventoryStore& filling() { return *store_; }
    std::shared_ptr<const InventoryStore> shared() const { return store_; }

private:
    const InventoryStore& store() const { return *store_; }
    StemValues values() const { return {store_.get()}; }

    std::shared_ptr<InventoryStore> store_;
};

// The biomass of every tree of a tree table, in kg.
class InventoryBiomassTable : public InventoryPlots<BiomassValues, InventoryBiomassTable> {
    friend class InventoryPlots<BiomassValues, InventoryBiomassTable>;

public:
    explicit InventoryBiomassTable(std::shared_ptr<const InventoryStore> keys)
            : keys_(std::move(keys)), biomass_(keys_->treeNumbers.size(), 0.0)
    {
    }
    const InventoryStore& keys() const { return *keys_; }
    // The biomass of the tree at this position of the keys' tree arrays.
    double& byPosition(std::uint32_t tree) { return biomass_[tree]; }
    double byPosition(std::uint32_t tree) const { return biomass_[tree]; }

private:
    const InventoryStore& store() const { return *keys_; }
    BiomassValues values() const { return {biomass_.data()}; }

    std::shared_ptr<const InventoryStore> keys_;
    std::vector<double> biomass_;
};

} // namespace lignovar
