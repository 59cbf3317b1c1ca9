#pragma once
// The species of the generated bushland inventories: code, diameter code and
// diameter range in tenths of cm, inside the valid range of the equation the
// diameter selects; the numbers they are drawn from.

#include <QString>

#include <sys/resource.h>

#include <iterator>

namespace lignovar::bench {

// The numbers the generated inventories are drawn from: a linear
// congruential sequence, the same on every machine.
class Draws {
public:
    unsigned next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 8;
    }

private:
    unsigned state_ = 12345;
};

// The process's peak resident memory so far, in MB.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // ru_maxrss is in kilobytes
}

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

// value tenths as a decimal: 123 gives "12.3".
inline QString tenths(unsigned value)
{
    return QString::number(value / 10) + QLatin1Char('.') + QString::number(value % 10);
}

// An inventory of plots of treesPerPlot trees with a heading line, the
// species of mix in turn, each diameter (cm) drawn within its species'
// range; heightField(tree, diameter in tenths of cm, draws) gives the text of
// the height field.
template <class HeightField>
QString generatingInventory(int plots, int treesPerPlot, HeightField heightField)
{
    QString text = QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n");
    text.reserve(static_cast<qsizetype>(plots) * treesPerPlot * 28);
    Draws draws;
    for (int plot = 1; plot <= plots; ++plot) {
        const QString plotText = QString::number(plot) + QLatin1Char('\t');
        for (int tree = 1; tree <= treesPerPlot; ++tree) {
            const SpeciesMix& species = mix[static_cast<size_t>(plot + tree) % std::size(mix)];
            const unsigned span = static_cast<unsigned>(species.maximum - species.minimum + 1);
            const unsigned diameter = static_cast<unsigned>(species.minimum) + draws.next() % span;
            text += plotText + QLatin1String(species.code) + QLatin1Char('\t') + QString::number(tree)
                    + QLatin1Char('\t') + QLatin1String(species.typeDiam) + QLatin1Char('\t') + tenths(diameter)
                    + QLatin1Char('\t') + heightField(tree, diameter, draws) + QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace lignovar::bench
