/*
 * Appends plants and biomasses to parallel arrays and finds them again by number. A plant is known
 * by its position in those arrays, a stratum by its position in strata_, and PlantStore::none
 * stands for a missing one. The views turn numbers into positions, then read or add through the
 * store. Tree lookups first compare with the highest number so far and build the hash index only
 * when that does not settle the question. Const lookups and walks may therefore write the mutable
 * caches.
 */
#include "plantation/PlantTable.h"

namespace lignovar {

PlantStore::PlantStore(bool stratified) : stratified_(stratified)
{
    // The single stratum exists from the start, so position 0 is valid even before the first
    // plant.
    if (!stratified_)
        strata_.push_back({0});
}

std::uint32_t PlantStore::findingStratum(int number) const
{
    if (!stratified_)
        return number == 0 ? 0 : none;
    const auto found = stratumPositions_.find(number);
    return found == stratumPositions_.end() ? none : found->second;
}

std::uint32_t PlantStore::addingStratum(int number)
{
    const std::uint32_t found = findingStratum(number);
    if (found != none)
        return found;
    // Number 0 has already returned above, so only other numbers reach this throw.
    if (!stratified_)
        throw std::logic_error("a simple random sample has no strata");
    const auto position = static_cast<std::uint32_t>(strata_.size());
    strata_.push_back({number});
    stratumPositions_.emplace(number, position);
    return position;
}

std::uint32_t PlantStore::nextInStratum(std::uint32_t plant) const
{
    if (!stratified_)
        return plant + 1 < plantCount() ? plant + 1 : none;
    // A size mismatch marks the chain as out of date, since addingPlant empties it.
    if (nextInStratum_.size() != trees_.size())
        linking();
    return nextInStratum_[plant];
}

// One pass links each plant to the previous one of its stratum. With stratumOf_ 0, 1, 0, 1, 1 the
// chain becomes 2, 3, none, 4, none.
void PlantStore::linking() const
{
    std::vector<std::uint32_t> last(strata_.size(), none);
    nextInStratum_.assign(trees_.size(), none);
    for (std::uint32_t plant = 0; plant < plantCount(); ++plant) {
        std::uint32_t& previous = last[stratumOf_[plant]];
        if (previous != none)
            nextInStratum_[previous] = plant;
        previous = plant;
    }
}

std::uint32_t PlantStore::findingTree(std::uint32_t stratum, int number) const
{
    const Stratum& owner = strata_[stratum];
    // lastTree means nothing until the stratum has a plant.
    if (owner.count == 0)
        return none;
    if (!treeIndex_.built()) {
        // With trees 1, 2, 3 stored, asking for 4 ends here, while asking for 2 builds the index.
        if (number > owner.lastTree)
            return none;
        treeIndex_.building(plantCount(), [this](std::uint32_t plant) { return treeHash(plant); });
    }
    return treeIndex_.find(treeHash(stratum, number),
                           [&](std::uint32_t plant) { return trees_[plant] == number && stratumOf(plant) == stratum; });
}

void PlantStore::addingPlant(std::uint32_t stratum, int number, int declaredStems, std::span<const NoeudStemData> kept)
{
    const auto plant = plantCount();
    // Checked before any array grows, so this throw leaves the store unchanged. Positions and stem
    // ends must fit 32 bits, and none must stay free as the marker.
    if (plant == none || stems_.size() + kept.size() >= none)
        throw std::length_error("too many plants for the table");
    Stratum& owner = strata_[stratum];
    trees_.push_back(number);
    declared_.push_back(declaredStems);
    stems_.insert(stems_.end(), kept.begin(), kept.end());
    // Plants keeping 2 and then 3 stems give ends 2 and 5, so the second owns stems 2 to 4.
    stemEnds_.push_back(static_cast<std::uint32_t>(stems_.size()));
    if (stratified_)
        stratumOf_.push_back(stratum);
    // The count test lets a first number of zero or below replace the initial 0.
    if (owner.count == 0 || number > owner.lastTree)
        owner.lastTree = number;
    if (owner.count == 0)
        owner.first = plant;
    ++owner.count;
    if (!nextInStratum_.empty())
        nextInStratum_.clear(); // made again at the next walk
    // Comes after the arrays have grown, because the callback hashes a position from trees_ and
    // stratumOf_.
    treeIndex_.adding(treeHash(stratum, number), plant, [this](std::uint32_t p) { return treeHash(p); });
}

void PlantStore::reserving(size_t plants, size_t stems)
{
    trees_.reserve(plants);
    declared_.reserve(plants);
    stemEnds_.reserve(plants);
    stems_.reserve(stems);
    if (stratified_)
        stratumOf_.reserve(plants);
}

PlantStemsView StratumPlants::at(int tree) const
{
    const std::uint32_t plant = store_->findingTree(stratum_, tree);
    if (plant == PlantStore::none)
        throw std::out_of_range("no such plant in the table");
    // The view points into the store's stem array, so adding plants can invalidate it.
    return store_->plant(plant);
}

bool StratumPlants::emplace(int tree, const PlantStems& plant)
{
    // addingPlant does not look for duplicates, so the test has to be made here.
    if (contains(tree))
        return false;
    store_->addingPlant(stratum_, tree, plant.first, plant.second);
    return true;
}

StratumPlants StratifiedPlantTable::at(int stratum) const
{
    const std::uint32_t found = store_->findingStratum(stratum);
    if (found == PlantStore::none)
        throw std::out_of_range("no such stratum in the table");
    // The result borrows the store and must not outlive the table.
    return {store_.get(), found};
}

void TreeBiomassMap::reserve(size_t plants)
{
    trees_.reserve(plants);
    biomass_.reserve(plants);
}

std::uint32_t TreeBiomassMap::finding(int tree) const
{
    if (trees_.empty())
        return PlantStore::none;
    const auto hashing = [this](std::uint32_t position) { return hashOf(trees_[position]); };
    if (!index_.built()) {
        if (tree > lastTree_)
            return PlantStore::none;
        index_.building(static_cast<std::uint32_t>(trees_.size()), hashing);
    }
    return index_.find(hashOf(tree), [&](std::uint32_t position) { return trees_[position] == tree; });
}

double TreeBiomassMap::at(int tree) const
{
    const std::uint32_t position = finding(tree);
    if (position == PlantStore::none)
        throw std::out_of_range("no such plant in the biomass table");
    return biomass_[position];
}

bool TreeBiomassMap::emplace(int tree, double biomass)
{
    if (finding(tree) != PlantStore::none)
        return false;
    emplaceNew(tree, biomass);
    return true;
}

// Does not check for duplicates: a repeated number would be appended as a second entry.
void TreeBiomassMap::emplaceNew(int tree, double biomass)
{
    if (trees_.size() >= PlantStore::none)
        throw std::length_error("too many plants for the biomass table");
    const auto position = static_cast<std::uint32_t>(trees_.size());
    if (trees_.empty() || tree > lastTree_)
        lastTree_ = tree;
    trees_.push_back(tree);
    biomass_.push_back(biomass);
    index_.adding(hashOf(tree), position, [this](std::uint32_t p) { return hashOf(trees_[p]); });
}

} // namespace lignovar
