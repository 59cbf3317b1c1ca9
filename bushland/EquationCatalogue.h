#pragma once
// The biomass equations as a user reads them: every row of the built-in
// species equations with its units, valid diameter range and formula, and
// the formula of each custom equation form. The texts sit beside the code
// that computes with them; the user guide's reference tables and
// `lignovar-cli species` are drawn from here.
//
// Formulas are written with + - * / ^ (power), parentheses, exp, ln (natural
// logarithm) and log10; D is the diameter and H the height in the row's
// units, a to e the parameters of a custom form. A formula may first name a
// value ("V = ...; B = ..."); the last expression is the biomass.

#include "reference/Units.h"

#include <QString>

#include <optional>
#include <vector>

namespace lignovar {

struct BuiltInEquationRow {
    enum class SizeClass { Only, Small, Large };

    QString code;         // species code, "BOJ"
    QString diameterCode; // "DBH", "DRC" or "D15"
    SizeClass sizeClass = SizeClass::Only;
    Units diameterUnit = Units::cm;  // of D and of the range: mm or cm
    std::optional<Units> heightUnit; // of H: cm or m; none when the height is not used
    double minimum = 0;              // valid diameter range, inclusive, in diameterUnit
    double maximum = 0;
    QString formula; // biomass in kg
};

// Every row, species by species in the order of the species table, each
// species' rows by diameter code (DBH small and large stems, DRC, D15).
std::vector<BuiltInEquationRow> builtInEquationRows();

// The biomass formula of custom form `form` (1 to 19), in the equation's
// own units; empty for any other number.
QString customFormFormula(int form);

} // namespace lignovar
