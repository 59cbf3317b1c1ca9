/*
 * Checks that the plant containers find entries by tree number whatever the order of insertion,
 * and walk them in the order they were added. One table of key sequences drives the tests of
 * PlantTable and TreeBiomassMap: a plain vector of first occurrences serves as the model with
 * which iteration and lookups are compared. A last test nests plant tables by stratum and checks
 * that equal tree numbers in different strata stay apart.
 */
#include "plantation/PlantTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace lignovar;

namespace {

// Tree numbers added one by one, repeats among them: the lookups before and
// after the numbers leave increasing order.
const struct {
    const char* name;
    std::vector<int> added;
} keyOrders[] = {
    {"increasing", {1, 2, 5, 9}},
    {"repeated at once", {4, 4, 5}},
    {"decreasing", {9, 5, 2, 1}},
    {"out of order later", {1, 3, 8, 2, 8, 3, 12, -4}},
    {"negative and zero", {-7, 0, -7, -1, 0}},
};

// The candidates lie below, between and above the listed keys; for 1, 2, 5, 9 the numbers 6 and 7
// fall in the gap before 9. The filter keeps the helper right for a key list that contains one of
// them.
std::vector<int> absentFrom(const std::vector<int>& added)
{
    std::vector<int> absent;
    for (const int candidate : {-100, -5, 6, 7, 11, 100})
        if (std::find(added.begin(), added.end(), candidate) == added.end())
            absent.push_back(candidate);
    return absent;
}

TEST(PlantTableTest, PlantsAreFoundByTreeNumberInAnyOrder)
{
    for (const auto& c : keyOrders) {
        SCOPED_TRACE(c.name);
        PlantTable plants;
        std::vector<int> kept;
        for (const int tree : c.added) {
            // kept is searched before the insertion and extended after it, so a repeat is the case
            // where emplace must return false.
            const bool isNew = std::find(kept.begin(), kept.end(), tree) == kept.end();
            StemList stems;
            // The height is twice the tree number, so the lookup below shows that it reached the
            // stems of this plant and not of a neighbour.
            stems.append(NoeudStemData(tree, 2.0 * tree));
            EXPECT_EQ(plants.emplace(tree, {tree + 100, stems}), isNew) << tree;
            if (isNew)
                kept.push_back(tree);
        }
        ASSERT_EQ(plants.size(), kept.size());
        std::vector<int> order;
        for (const auto& [tree, plant] : plants) {
            order.push_back(tree);
            EXPECT_EQ(plant.first, tree + 100) << "the first value added stays";
        }
        // Insertion order, not numeric order: 1, 3, 8, 2, 8, 3, 12, -4 must come back as 1, 3, 8,
        // 2, 12, -4.
        EXPECT_EQ(order, kept);
        for (const int tree : kept) {
            ASSERT_TRUE(plants.contains(tree)) << tree;
            EXPECT_EQ(plants.at(tree).second.front().Height(), 2.0 * tree);
        }
        for (const int tree : absentFrom(kept)) {
            EXPECT_FALSE(plants.contains(tree)) << tree;
            EXPECT_THROW(plants.at(tree), std::out_of_range);
        }
    }
}

TEST(PlantTableTest, BiomassIsFoundByTreeNumberInAnyOrder)
{
    for (const auto& c : keyOrders) {
        SCOPED_TRACE(c.name);
        TreeBiomassMap biomass;
        std::vector<int> kept;
        for (const int tree : c.added) {
            const bool isNew = std::find(kept.begin(), kept.end(), tree) == kept.end();
            // Halves of whole numbers are exact in binary, so the values are compared below
            // without a tolerance.
            EXPECT_EQ(biomass.emplace(tree, tree * 0.5), isNew) << tree;
            if (isNew)
                kept.push_back(tree);
        }
        std::vector<int> order;
        for (const auto& [tree, value] : biomass)
            order.push_back(tree);
        EXPECT_EQ(order, kept);
        for (const int tree : kept)
            EXPECT_EQ(biomass.at(tree), tree * 0.5);
        for (const int tree : absentFrom(kept))
            EXPECT_FALSE(biomass.contains(tree)) << tree;
    }
}

TEST(PlantTableTest, StrataKeepTheirPlantsApartAndInReadingOrder)
{
    StratifiedPlantTable strata;
    const StemList stem = {NoeudStemData(30, 400)};
    // Interleaved strata, the same tree numbers in both, one stratum out of
    // order.
    for (const auto& [stratum, tree] : std::vector<std::pair<int, int>>{{2, 5}, {1, 5}, {2, 3}, {1, 6}, {2, 9}})
        EXPECT_TRUE(strata[stratum].emplace(tree, {1, stem}));
    EXPECT_FALSE(strata[2].emplace(3, {1, stem}));
    EXPECT_TRUE(strata.at(1).emplace(3, {1, stem})) << "3 is only in stratum 2";
    std::vector<std::pair<int, int>> order;
    for (const auto& [stratum, plants] : strata)
        for (const auto& [tree, plant] : plants)
            order.emplace_back(stratum, tree);
    // Stratum 2 comes first because it was used first, and tree 3 ends stratum 1 because it was
    // added last.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{2, 5}, {2, 3}, {2, 9}, {1, 5}, {1, 6}, {1, 3}}));
    EXPECT_EQ(strata.at(2).size(), 3u);
    EXPECT_FALSE(strata.at(1).contains(9));
    // 3 is a tree number here and not a stratum. Neither contains() nor find() may create an entry
    // for it, so at() still has to throw at the end.
    EXPECT_FALSE(strata.contains(3));
    EXPECT_EQ(strata.find(3), strata.end());
    EXPECT_THROW(strata.at(3), std::out_of_range);
}

} // namespace
