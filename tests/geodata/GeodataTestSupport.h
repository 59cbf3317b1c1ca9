#pragma once
// What the tests of GIS files share: the vertices of the example outline and
// the comparison of a ring read back from a file.

#include "tests/support/LignovarTest.h"

#include "area/PolygonArea.h"
#include "geodata/OutlineSaving.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace lignovar::testing {

// The vertices of the typed example outline, examples/outline-lonlat.txt
// (longitude, latitude in degrees).
inline std::vector<std::array<double, 2>> exampleVertices()
{
    PolygonArea polygon;
    polygon.LoadingCoordData_from_CoordinaRichTextBox(exampleText("outline-lonlat.txt"));
    return outlineVertices(polygon);
}

// The same ring, maybe walked the other way round from the same first vertex
// (a Shapefile's outer ring is clockwise, whatever it was written from).
inline void expectSameRing(const std::vector<std::array<double, 2>>& read,
                           const std::vector<std::array<double, 2>>& expected, double tolerance)
{
    ASSERT_EQ(read.size(), expected.size());
    const size_t n = read.size();
    const bool reversed = n > 2 && std::abs(read[1][0] - expected[1][0]) > tolerance;
    for (size_t i = 0; i < n; ++i) {
        const std::array<double, 2>& walked = expected[reversed ? (n - i) % n : i];
        EXPECT_NEAR(read[i][0], walked[0], tolerance) << "vertex " << i;
        EXPECT_NEAR(read[i][1], walked[1], tolerance) << "vertex " << i;
    }
}

} // namespace lignovar::testing
