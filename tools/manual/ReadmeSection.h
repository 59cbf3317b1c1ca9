#pragma once
// The part of README.md drawn from lignovar-cli's help text stands between
// two marks; everything around them is written by hand.

#include <QString>

namespace lignovar::manual {

inline constexpr int readmeHeadingLevel = 3;
inline constexpr char readmeBeginMark[] =
    "<!-- Drawn from cli/help/lignovar-cli.en.txt: edit that file, then run the readme target. -->";
inline constexpr char readmeEndMark[] = "<!-- End of the part drawn from the help text. -->";

// readme with the text between the marks replaced by generated; throws
// ManualSourceError when the marks are missing or out of order.
QString withGeneratedSection(const QString& readme, const QString& generated);

} // namespace lignovar::manual
