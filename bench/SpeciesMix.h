#pragma once
// The species of the generated bushland inventories: code, diameter code and
// diameter range in tenths of cm, inside the valid range of the equation the
// diameter selects.

namespace lignovar::bench {

struct SpeciesMix {
    const char* code;
    const char* typeDiam;
    int minimum;
    int maximum;
};

inline constexpr SpeciesMix mix[] = {
    {"SAB", "DBH", 60, 270}, {"ERR", "DBH", 60, 450}, {"BOJ", "DBH", 20, 700}, {"FRA", "DRC", 5, 61},
    {"EPN", "DRC", 5, 21},   {"PET", "DBH", 13, 435}, {"THO", "D15", 3, 51},   {"CO", "DRC", 11, 45},
    {"PRU", "DBH", 53, 514}, {"SAL", "DBH", 8, 46},
};

} // namespace lignovar::bench
