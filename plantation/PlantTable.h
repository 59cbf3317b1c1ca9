#pragma once
// The sample plants of a plantation and their biomasses, read through views
// that iterate and look up as maps do: tree number -> (declared number of
// stems, kept stems) in reading order, for the whole sample (simple random
// sampling) or for each stratum in the order of first appearance.
//
// A plantation sample holds up to millions of plants, so the tables are flat
// arrays in reading order rather than maps: a plant costs 12 bytes and its
// kept stems 16 bytes each (4 more in a stratified sample for its stratum),
// a biomass 12. Tree numbers are found through a hashed index of 4-byte
// positions that is only built once a lookup needs it: while the numbers
// come in increasing order, as field books number their plants, a number
// above the last one is new without any lookup.

#include "plantation/NoeudStemData.h"
#include "platform/OrderedMap.h"
#include "platform/PositionIndex.h"

#include <QVarLengthArray>

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lignovar {

// Stems of a plant: the equations use at most four.
using StemList = QVarLengthArray<NoeudStemData, 4>;
// Declared number of stems of the plant (as typed) and the stems kept for the
// clone equation.
using PlantStems = std::pair<int, StemList>;
// The same as the tables hold it.
using PlantStemsView = std::pair<int, std::span<const NoeudStemData>>;

// Gives an iterator's element, a pair made on the fly, an arrow.
template <class Value>
struct ArrowOf {
    Value value;
    const Value* operator->() const { return &value; }
};

// A PositionIndex built at the first lookup that needs it, then kept up to
// date.
class LazyPositionIndex {
public:
    bool built() const { return built_; }
    // Indexes positions 0 to count - 1 unless done already.
    template <class HashOf>
    void building(std::uint32_t count, const HashOf& hashOf) const
    {
        if (built_)
            return;
        for (std::uint32_t position = 0; position < count; ++position)
            index_.insert(hashOf(position), position, hashOf);
        built_ = true;
    }
    template <class Same>
    std::uint32_t find(std::uint64_t hash, const Same& same) const
    {
        return index_.find(hash, same);
    }
    // A new position, indexed once the index exists.
    template <class HashOf>
    void adding(std::uint64_t hash, std::uint32_t position, const HashOf& hashOf)
    {
        if (built_)
            index_.insert(hash, position, hashOf);
    }

private:
    mutable PositionIndex index_;
    mutable bool built_ = false;
};

// The arrays of a sample's plants, in reading order.
class PlantStore {
public:
    static constexpr std::uint32_t none = PositionIndex::none;

    struct Stratum {
        int number;
        std::uint32_t first = none; // its first plant
        std::uint32_t count = 0;
        int lastTree = 0; // the highest tree number of the stratum
    };

    // One stratum numbered 0 holds every plant (simple random sampling), or
    // strata numbered as read.
    explicit PlantStore(bool stratified);

    bool stratified() const { return stratified_; }
    std::uint32_t plantCount() const { return static_cast<std::uint32_t>(trees_.size()); }
    int tree(std::uint32_t plant) const { return trees_[plant]; }
    int declared(std::uint32_t plant) const { return declared_[plant]; }
    std::span<const NoeudStemData> stems(std::uint32_t plant) const
    {
        const std::uint32_t begin = plant == 0 ? 0 : stemEnds_[plant - 1];
        return {stems_.data() + begin, stemEnds_[plant] - begin};
    }
    PlantStemsView plant(std::uint32_t plant) const { return {declared(plant), stems(plant)}; }
    // Every kept stem of every plant, for changes that do not depend on the
    // plant (the unit conversion).
    std::span<NoeudStemData> allStems() { return stems_; }
    std::span<const NoeudStemData> allStems() const { return stems_; }
    std::uint32_t stratumOf(std::uint32_t plant) const { return stratified_ ? stratumOf_[plant] : 0; }

    const std::vector<Stratum>& strata() const { return strata_; }
    // The position of the stratum, or none.
    std::uint32_t findingStratum(int number) const;
    // The position of the stratum, added when new.
    std::uint32_t addingStratum(int number);
    // The plant after this one in its stratum, or none.
    std::uint32_t nextInStratum(std::uint32_t plant) const;

    // The plant of that tree number in the stratum, or none.
    std::uint32_t findingTree(std::uint32_t stratum, int number) const;
    // Adds a plant whose tree number is not yet in its stratum.
    void addingPlant(std::uint32_t stratum, int number, int declaredStems, std::span<const NoeudStemData> kept);
    // Room for this many plants and stems, so that the arrays never move
    // while the sample is read (untouched room costs no memory).
    void reserving(size_t plants, size_t stems);

private:
    std::uint64_t treeHash(std::uint32_t plant) const { return treeHash(stratumOf(plant), trees_[plant]); }
    static std::uint64_t treeHash(std::uint32_t stratum, int number)
    {
        return PositionIndex::hashing((static_cast<std::uint64_t>(stratum) << 32) | static_cast<std::uint32_t>(number));
    }
    void linking() const;

    bool stratified_;
    std::vector<int> trees_;
    std::vector<int> declared_;
    std::vector<std::uint32_t> stemEnds_; // the kept stems of plant p end here in stems_
    std::vector<NoeudStemData> stems_;
    std::vector<std::uint32_t> stratumOf_; // stratified only
    std::vector<Stratum> strata_;
    OrderedMap<int, std::uint32_t> stratumPositions_;
    LazyPositionIndex treeIndex_; // by (stratum, tree number)
    // The next plant of each plant's stratum: made at the first walk along a
    // stratum of a stratified sample, then kept.
    mutable std::vector<std::uint32_t> nextInStratum_;
};

// The plants of one stratum (or of the whole simple sample): tree number ->
// (declared number of stems, kept stems).
class StratumPlants {
public:
    using value_type = std::pair<int, PlantStemsView>;

    StratumPlants(PlantStore* store, std::uint32_t stratum) : store_(store), stratum_(stratum) {}

    class const_iterator {
    public:
        const_iterator(const PlantStore* store, std::uint32_t plant) : store_(store), plant_(plant) {}
        value_type operator*() const { return {store_->tree(plant_), store_->plant(plant_)}; }
        ArrowOf<value_type> operator->() const { return {**this}; }
        const_iterator& operator++()
        {
            plant_ = store_->nextInStratum(plant_);
            return *this;
        }
        bool operator==(const const_iterator& other) const { return plant_ == other.plant_; }

    private:
        const PlantStore* store_;
        std::uint32_t plant_;
    };

    const_iterator begin() const { return {store_, store_->strata()[stratum_].first}; }
    const_iterator end() const { return {store_, PlantStore::none}; }
    size_t size() const { return store_->strata()[stratum_].count; }
    bool empty() const { return size() == 0; }
    bool contains(int tree) const { return store_->findingTree(stratum_, tree) != PlantStore::none; }
    PlantStemsView at(int tree) const;
    // Adds the plant unless its tree number is there already; true when added.
    bool emplace(int tree, const PlantStems& plant);

protected:
    PlantStore* store_;
    std::uint32_t stratum_;
};

namespace detail {
struct OwnedPlantStore {
    explicit OwnedPlantStore(bool stratified) : owned(std::make_unique<PlantStore>(stratified)) {}
    std::unique_ptr<PlantStore> owned;
};
} // namespace detail

// The plants of a simple random sample.
class PlantTable : private detail::OwnedPlantStore, public StratumPlants {
public:
    PlantTable() : OwnedPlantStore(false), StratumPlants(owned.get(), 0) {}
    PlantStore& store() { return *owned; }
    const PlantStore& store() const { return *owned; }
};

// The plants of a stratified random sample: stratum number -> its plants.
class StratifiedPlantTable {
public:
    using value_type = std::pair<int, StratumPlants>;

    StratifiedPlantTable() : store_(std::make_unique<PlantStore>(true)) {}

    class const_iterator {
    public:
        const_iterator(PlantStore* store, std::uint32_t stratum) : store_(store), stratum_(stratum) {}
        value_type operator*() const { return {store_->strata()[stratum_].number, StratumPlants(store_, stratum_)}; }
        ArrowOf<value_type> operator->() const { return {**this}; }
        const_iterator& operator++()
        {
            ++stratum_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return stratum_ == other.stratum_; }

    private:
        PlantStore* store_;
        std::uint32_t stratum_;
    };

    const_iterator begin() const { return {store_.get(), 0}; }
    const_iterator end() const { return {store_.get(), static_cast<std::uint32_t>(size())}; }
    const_iterator find(int stratum) const
    {
        const std::uint32_t found = store_->findingStratum(stratum);
        return found == PlantStore::none ? end() : const_iterator(store_.get(), found);
    }
    size_t size() const { return store_->strata().size(); }
    bool empty() const { return size() == 0; }
    bool contains(int stratum) const { return store_->findingStratum(stratum) != PlantStore::none; }
    StratumPlants at(int stratum) const;
    // The plants of the stratum, added (empty) when new.
    StratumPlants operator[](int stratum) { return {store_.get(), store_->addingStratum(stratum)}; }

    PlantStore& store() { return *store_; }
    const PlantStore& store() const { return *store_; }

private:
    std::unique_ptr<PlantStore> store_;
};

// Tree number -> biomass of the plant, kg, in the order the plants were
// added.
class TreeBiomassMap {
public:
    using value_type = std::pair<int, double>;

    class const_iterator {
    public:
        const_iterator(const TreeBiomassMap* map, size_t position) : map_(map), position_(position) {}
        value_type operator*() const { return {map_->trees_[position_], map_->biomass_[position_]}; }
        ArrowOf<value_type> operator->() const { return {**this}; }
        const_iterator& operator++()
        {
            ++position_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return position_ == other.position_; }

    private:
        const TreeBiomassMap* map_;
        size_t position_;
    };

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    size_t size() const { return trees_.size(); }
    bool empty() const { return trees_.empty(); }
    void reserve(size_t plants);
    bool contains(int tree) const { return finding(tree) != PlantStore::none; }
    double at(int tree) const;
    // Adds the biomass unless the tree number is there already; true when
    // added.
    bool emplace(int tree, double biomass);
    // Adds the biomass of a tree number known not to be there (the plants of
    // a table are distinct).
    void emplaceNew(int tree, double biomass);

private:
    std::uint32_t finding(int tree) const;
    static std::uint64_t hashOf(int tree) { return PositionIndex::hashing(static_cast<std::uint32_t>(tree)); }

    std::vector<int> trees_;
    std::vector<double> biomass_;
    int lastTree_ = 0; // the highest tree number
    LazyPositionIndex index_;
};

} // namespace lignovar
