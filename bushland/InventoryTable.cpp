/*
 * Appends plots, species groups and trees to flat arrays and returns or stores their positions,
 * which serve as links between the levels. Each parent keeps its first and last child, so a child
 * is added at the tail without a walk and table order is kept. Nothing here looks for duplicates
 * of a plot, group or tree: the caller searches first with the finding methods.
 */
#include "bushland/InventoryTable.h"

#include <algorithm>
#include <limits>

namespace lignovar {

std::uint32_t InventoryStore::addingCode(const QString& upper)
{
    // The position offered is the size before the push, so codes[position] is this code. A known
    // code appends nothing and gets its old position back.
    const auto [entry, added] = codePositions.emplace(upper, static_cast<std::uint32_t>(codes.size()));
    if (added)
        codes.push_back(upper);
    return entry->second;
}

std::uint32_t InventoryStore::addingPlot(int number)
{
    const auto plot = static_cast<std::uint32_t>(plots.size());
    // Pushed before the index insert, because the hash callback reads plots by position.
    plots.push_back({number, none, none, 0});
    plotIndex.insert(plotHash(number), plot, [this](std::uint32_t p) { return plotHash(plots[p].number); });
    return plot;
}

std::uint32_t InventoryStore::addingGroup(std::uint32_t plot, std::uint32_t code)
{
    const auto group = static_cast<std::uint32_t>(groups.size());
    groups.push_back({plot, code, none, none, none, 0, std::numeric_limits<int>::min(), none});
    Plot& owner = plots[plot];
    if (owner.lastGroup == none)
        owner.firstGroup = group;
    else
        groups[owner.lastGroup].nextGroup = group;
    owner.lastGroup = group;
    ++owner.groupCount;
    const auto hashOf = [this](std::uint32_t g) { return groupHash(groups[g].plot, groups[g].code); };
    // The 17th species moves the whole plot into the index, the new group included; the 18th and
    // later go in singly. Up to 16, findingGroup follows the links instead.
    if (owner.groupCount == scannedEntries + 1) {
        for (std::uint32_t g = owner.firstGroup; g != none; g = groups[g].nextGroup)
            groupIndex.insert(hashOf(g), g, hashOf);
    } else if (owner.groupCount > scannedEntries) {
        groupIndex.insert(hashOf(group), group, hashOf);
    }
    return group;
}

void InventoryStore::addingTree(std::uint32_t group, int number, const NoeudTreeData& stem)
{
    const auto tree = static_cast<std::uint32_t>(treeNumbers.size());
    treeNumbers.push_back(number);
    nextTree.push_back(none);
    diameters.push_back(stem.Diameter());
    heights.push_back(stem.Height());
    diameterCodes.push_back(stem.code());
    Group& owner = groups[group];
    if (owner.lastTree == none)
        owner.firstTree = tree;
    else
        nextTree[owner.lastTree] = tree;
    owner.lastTree = tree;
    ++owner.treeCount;
    // findingTree answers none at once for a larger number, so this must rise with every tree.
    owner.largestTree = std::max(owner.largestTree, number);
    const auto hashOf = [this](std::uint32_t t) { return treeHash(treeNumbers[t]); };
    if (owner.treeCount == scannedEntries + 1) {
        owner.treeIndex = static_cast<std::uint32_t>(treeIndexes.size());
        PositionIndex& index = treeIndexes.emplace_back();
        for (std::uint32_t t = owner.firstTree; t != none; t = nextTree[t])
            index.insert(hashOf(t), t, hashOf);
    } else if (owner.treeCount > scannedEntries) {
        treeIndexes[owner.treeIndex].insert(hashOf(tree), tree, hashOf);
    }
}

void InventoryStore::reservingTrees(size_t count)
{
    treeNumbers.reserve(count);
    nextTree.reserve(count);
    diameters.reserve(count);
    heights.reserve(count);
    diameterCodes.reserve(count);
}

} // namespace lignovar
