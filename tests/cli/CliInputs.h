#pragma once
// The command lines of the example computations, shared by the golden-file
// tests and the test that the core functions give the same bytes.

#include <QString>
#include <QStringList>

namespace lignovar::testing {

inline const QString bushlandLocation = QStringLiteral("Lot 14, rang Saint-Édouard");
inline const QString plantationLocation = QStringLiteral("Ferme Beauséjour, parcelle 3");

// bushland on examples/bushland-inventory.txt: land 12.5 ha, plots of 0.01 ha
// (texts as typed), diameters in cm and heights in m (the defaults).
inline QStringList bushlandArguments(const QString& landArea = QStringLiteral("12.5"),
                                     const QString& plotArea = QStringLiteral("0.01"))
{
    return {QStringLiteral("bushland"),    QStringLiteral("examples/bushland-inventory.txt"),
            QStringLiteral("--land-area"), landArea,
            QStringLiteral("--plot-area"), plotArea,
            QStringLiteral("--location"),  bushlandLocation};
}

// Simple random sampling of examples/plantation-simple.txt with clone 5,
// 2.5 ha, 10000 trees and 2.5 % mortality; diameters in mm, heights in cm.
inline QStringList simpleArguments(const QString& area = QStringLiteral("2.5"))
{
    return {QStringLiteral("plantation"),  QStringLiteral("examples/plantation-simple.txt"),
            QStringLiteral("--clone"),     QStringLiteral("5"),
            QStringLiteral("--area"),      area,
            QStringLiteral("--trees"),     QStringLiteral("10000"),
            QStringLiteral("--mortality"), QStringLiteral("2.5"),
            QStringLiteral("--location"),  plantationLocation};
}

// Stratified random sampling of examples/plantation-stratified.txt with clone
// 12, 4 ha and three strata of 1200 (5 % mortality), 2500 and 800 (2.5 %)
// trees.
inline QStringList stratifiedArguments()
{
    return {QStringLiteral("plantation"), QStringLiteral("examples/plantation-stratified.txt"),
            QStringLiteral("--clone"),    QStringLiteral("12"),
            QStringLiteral("--area"),     QStringLiteral("4"),
            QStringLiteral("--strata"),   QStringLiteral("1200@5,2500,800@2.5"),
            QStringLiteral("--location"), plantationLocation};
}

} // namespace lignovar::testing
