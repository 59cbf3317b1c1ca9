#include "stats/StudentT.h"

#include "stats/StudentTail.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

namespace lignovar {

namespace {

// Convergence tolerance of the continued fraction: ten machine epsilons.
constexpr double eps = 2.220446049250313e-15;
// Overflow guard of the beta function: ln of the largest extended-precision
// value (kept, although every value here is a double).
constexpr double ln_LDBL_MAX = 11356.523406294144;
// Largest argument of the direct gamma path.
constexpr double max_double_arg = 171.0;
// Overflow limit of the gamma function; -(1755.5 - 1) is its underflow limit.
constexpr double max_long_double_arg = 1755.5;
constexpr double pi = 3.141592653589793;
constexpr double e = 2.718281828459045;
// Lanczos shift g and scale exp(g) / sqrt(2 pi).
constexpr double g = 9.656578153773316;
constexpr double exp_g_o_sqrt_2pi = 6233.165698777226;
constexpr double a[9] = {
    11440.05294538511,  -32398.802015231835, 35051.45235055716,   -18164.13095412607,     4632.329905366668,
    -536.9767777033568, 22.8754473395181,    -0.2179257487388651, 0.00010831483627258937,
};
// Stirling series: ln sqrt(2 pi) and the coefficients 1/12, -1/360, 1/1260.
constexpr double log_sqrt_2pi = 0.9189385332046728;
constexpr double B[3] = {0.08333333333333333, -0.002777777777777778, 0.0007936507936507937};

constexpr double largest_double = DBL_MAX;

// One evaluation of the distribution (or of several at the same degrees of
// freedom, inside T). `sound` stays true while every continued fraction met
// its tolerance with finite, normal numerators and denominators: in double
// precision the fraction for many degrees of freedom can stall just above
// its tolerance while its terms shrink until they underflow, and the value
// it then gives (often -infinity or not a number) is meaningless.
// The beta function values depend on the parameters only; they are kept for
// the evaluation so that T does not recompute them at every step (the same
// function of the same arguments, so the same bits).
class Evaluation {
public:
    bool sound = true;

    double beta(double a, double b)
    {
        for (int i = 0; i < stored_; ++i)
            if (betas_[i].a == a && betas_[i].b == b)
                return betas_[i].value;
        const double value = xBeta_Function(a, b);
        if (stored_ < capacity) {
            betas_[stored_] = {a, b, value};
            ++stored_;
        }
        return value;
    }

    // One degree of freedom reaches the same continued fraction through both
    // halves of its recursion: the second request takes the first result
    // (and its soundness) instead of running the fraction again.
    template <typename Compute>
    double fraction(double x, double a, double b, Compute compute)
    {
        if (fractionKnown_ && fraction_.x == x && fraction_.a == a && fraction_.b == b) {
            if (!fractionSound_)
                sound = false;
            return fraction_.value;
        }
        const bool before = sound;
        sound = true;
        const double value = compute();
        fraction_ = {x, a, b, value};
        fractionSound_ = sound;
        fractionKnown_ = true;
        sound = before && sound;
        return value;
    }

private:
    struct Stored {
        double a, b, value;
    };
    // Student's t needs at most three parameter pairs (one degree of freedom).
    static constexpr int capacity = 4;
    Stored betas_[capacity] = {};
    int stored_ = 0;
    struct Fraction {
        double x, a, b, value;
    };
    Fraction fraction_ = {};
    bool fractionSound_ = true;
    bool fractionKnown_ = false;
};

// A fraction that has not met its tolerance after this many passes is
// stalled; at the parameters of Student's t (up to 2^30) it meets it or
// underflows within a few hundred.
constexpr std::int64_t stalled_passes = 2'000'000;

double Beta_Continued_Fraction(double x, double a, double b, Evaluation& evaluation)
{
    if (x == 0)
        return 0;
    double P_minus = 0;
    double Q_minus = 0;
    double P0 = 0;
    double Q0 = 1;
    double P1 = 1;
    double Q1 = 1;
    double c1 = 1;
    double c3 = 0;
    double aj = a;
    std::int64_t m = 0;
    std::int64_t j = 0;
    int k = 1;
    // The phase k runs through 0 to 3: the newest convergent becomes the
    // lower one at phase 1 and the upper one at phase 3.
    auto advancePhase = [&] {
        k = (k + 1) % 4;
        if (k == 1)
            c1 = P1 / Q1;
        else if (k == 3)
            c3 = P1 / Q1;
    };
    do {
        P_minus = P0;
        P0 = P1;
        Q_minus = Q0;
        Q0 = Q1;

        const double am = a + static_cast<double>(m);
        double c = -((am + b) * am * x) / ((aj + 1) * aj);
        P1 = P0 + c * P_minus;
        Q1 = Q0 + c * Q_minus;
        advancePhase();

        if (std::fabs(Q1) > 1) {
            P_minus = P0 / Q1;
            P0 = P1 / Q1;
            Q_minus = Q0 / Q1;
            Q0 = 1;
        } else {
            P_minus = P0;
            P0 = P1;
            Q_minus = Q0;
            Q0 = Q1;
        }

        m = m + 1;
        j = j + 2;
        aj = a + static_cast<double>(j);
        const double md = static_cast<double>(m);
        c = ((b - md) * md * x) / ((aj - 1) * aj);
        P1 = P0 + c * P_minus;
        Q1 = Q0 + c * Q_minus;
        advancePhase();

        if (m >= stalled_passes) {
            evaluation.sound = false;
            return std::nan("");
        }
    } while (2 * std::fabs(c3 - c1) > std::fabs(c3 + c1) * eps);

    const double ratio = P1 / Q1;
    // The loop also ends on a convergent that is not finite (an underflowed
    // denominator).
    if (!std::isfinite(c1) || !std::isfinite(c3) || !std::isnormal(P1) || !std::isnormal(Q1) || !(ratio > 0)
        || !std::isfinite(ratio))
        evaluation.sound = false;
    return std::exp(std::log(1 - x) * b + std::log(x) * a + std::log(ratio)) / (evaluation.beta(a, b) * a);
}

double xBeta_Distribution(double xx, double aa, double bb, Evaluation& evaluation)
{
    if (aa > 1 && bb > 1)
        return evaluation.fraction(xx, aa, bb, [&] {
            if (xx <= (aa - 1) / ((aa + bb) - 2))
                return Beta_Continued_Fraction(xx, aa, bb, evaluation);
            return 1 - Beta_Continued_Fraction(1 - xx, bb, aa, evaluation);
        });
    if (aa < 1 && bb < 1)
        return (aa * xBeta_Distribution(xx, aa + 1, bb, evaluation)
                + bb * xBeta_Distribution(xx, aa, bb + 1, evaluation))
               / (aa + bb);
    if (aa == 1)
        return 1 - std::pow(1 - xx, bb) / (evaluation.beta(aa, bb) * bb);
    if (bb == 1)
        return std::pow(xx, aa) / (evaluation.beta(aa, bb) * aa);
    if (aa < 1)
        return xBeta_Distribution(xx, aa + 1, bb, evaluation)
               + std::pow(1 - xx, bb) * std::pow(xx, aa) / (evaluation.beta(aa, bb) * aa);
    return xBeta_Distribution(xx, aa, bb + 1, evaluation)
           - std::pow(1 - xx, bb) * std::pow(xx, aa) / (evaluation.beta(aa, bb) * bb);
}

double betaDistribution(double x, double a, double b, Evaluation& evaluation)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // The recursions above climb towards parameters above 1 one unit at a
    // time: a parameter that is not positive (or not a number) would never
    // get there.
    if (!(a > 0) || !(b > 0)) {
        evaluation.sound = false;
        return std::nan("");
    }
    return xBeta_Distribution(x, a, b, evaluation);
}

double studentDistribution(double x, int n, Evaluation& evaluation)
{
    const double nu = n;
    const double u = 1 / (x * x / nu + 1);
    const double beta = betaDistribution(u, nu * 0.5, 0.5, evaluation);
    if (x > 0)
        return 1 - beta * 0.5;
    if (x < 0)
        return beta * 0.5;
    return 0.5;
}

double xGamma(double x);

double Duplication_Formula(double two_x)
{
    const double x = two_x * 0.5;
    const int n = static_cast<int>(two_x) - 1;
    const double factor = std::ldexp(std::pow(2.0, (two_x - 1) - n), n) / std::sqrt(pi);
    return xGamma_Function(x + 0.5) * (xGamma_Function(x) * factor);
}

// Lanczos approximation for x > 0.
double xGamma(double x)
{
    const double xx = x < 1 ? x + 1 : x;
    if (x > max_long_double_arg)
        return largest_double;
    if (x > 900)
        return Duplication_Formula(x);
    double sum = a[8] / (xx + 8);
    for (int i = 7; i >= 0; --i)
        sum = sum + a[i] / (xx + i);
    // Two half powers with the division in between: no intermediate result
    // overflows while the value itself is finite (up to x = 171).
    const double h = std::pow(((xx + g) - 0.5) / e, (xx - 0.5) / 2);
    const double value = (h / exp_g_o_sqrt_2pi) * h * (sum + 1);
    return x < 1 ? value / x : value;
}

double xLnGamma_Asymptotic_Expansion(double x)
{
    const double x2 = x * x;
    const double x3 = x2 * x;
    const double base = std::log(x) * (x - 0.5) + (log_sqrt_2pi - x);
    const double t0 = B[0] / x;
    const double t1 = B[1] / x3;
    const double t2 = B[2] / (x3 * x2);
    // Smallest term first.
    return base + (((t2 + 0) + t1) + t0);
}

// Density of Student's t at x with n degrees of freedom, given
// lnBeta = Ln_Beta_Function(n * 0.5, 0.5).
double densityWith(double x, int n, double lnBeta)
{
    const double nu = n;
    // n + 1 as a whole number, then converted (64 bits: n may be 2^31 - 1).
    const double n_plus_1 = static_cast<double>(static_cast<std::int64_t>(n) + 1);
    return std::exp(std::log(x * x / nu + 1) * (n_plus_1 * -0.5) - std::log(nu) * 0.5 - lnBeta);
}

// The grid of T: the k-th point is 0.1 added k times to 0, each addition
// rounded, exactly as a scan upward from 0 meets it.
double gridPointAfter(double x, std::int64_t additions)
{
    for (std::int64_t i = 0; i < additions; ++i)
        x = x + 0.1;
    return x;
}

// Highest grid index searched: x up to about 5.4e7, where the distribution
// of one degree of freedom exceeds 0.99999999 (3.2e8 steps of the scan).
constexpr std::int64_t last_grid_index = std::int64_t{1} << 29;
// Above this probability the distribution, 1 minus a tail of less than
// 1e-8 rounded to the spacing of doubles near 1, no longer tells grid
// points or Newton iterates apart: T then takes the tail directly.
constexpr double highest_scanned_pr = 0.99999999;

// A rough quantile, to start the grid search near its end: exact for one and
// two degrees of freedom, otherwise the normal quantile (Hastings' rational
// approximation, error below 4.5e-4) with three terms of its expansion in
// 1/nu. Only the number of distribution evaluations depends on it.
double roughQuantile(int nu, double pr)
{
    if (nu == 1)
        return std::tan(pi * (pr - 0.5));
    if (nu == 2)
        return (2 * pr - 1) / std::sqrt(2 * pr * (1 - pr));
    const double t = std::sqrt(-2 * std::log(1 - pr));
    const double z =
        t - (2.515517 + t * (0.802853 + t * 0.010328)) / (1 + t * (1.432788 + t * (0.189269 + t * 0.001308)));
    const double n = nu;
    const double z2 = z * z;
    const double g1 = z * (z2 + 1) / 4;
    const double g2 = z * ((5 * z2 + 16) * z2 + 3) / 96;
    const double g3 = z * (((3 * z2 + 19) * z2 + 17) * z2 - 15) / 384;
    return z + g1 / n + g2 / (n * n) + g3 / (n * n * n);
}

// Grid index near the end of the scan, from the rough quantile.
std::int64_t guessedGridIndex(int nu, double pr)
{
    const double rough = roughQuantile(nu, pr);
    if (!(rough > 0.1))
        return 1;
    return std::min(static_cast<std::int64_t>(std::min(rough / 0.1, 1e18)) + 1, last_grid_index);
}

// A grid point and the distribution value there, which the refinement
// starts from.
struct GridPoint {
    double x;
    double F;
};

// The first grid point whose distribution value is at least pr (or not a
// number), for 0.5 < pr <= 0.99999999, found by galloping from the guessed
// index and bisecting. It is the point a scan upward from 0 stops at when
// every value it looks at is sound: the distribution rises by far more than
// its rounding from one grid point to the next. Nothing when a value was
// not sound.
std::optional<GridPoint> searchedGridPoint(int nu, double pr, std::int64_t guess, Evaluation& evaluation)
{
    double F = 0;
    auto reached = [&](double x) {
        F = studentDistribution(x, nu, evaluation);
        return !(F < pr);
    };
    // Invariant: the distribution is below pr at grid index `below` (0 to
    // start with: the value there is 0.5) and at least pr at `above`.
    std::int64_t below = 0;
    double x_below = 0;
    std::int64_t above = guess;
    double x_above = gridPointAfter(0, guess);
    double F_above = 0;
    if (reached(x_above)) {
        F_above = F;
        for (std::int64_t step = 1; above - step > 0; step *= 2) {
            const double x = gridPointAfter(0, above - step);
            if (!reached(x)) {
                below = above - step;
                x_below = x;
                break;
            }
            above -= step;
            x_above = x;
            F_above = F;
        }
    } else {
        below = guess;
        x_below = x_above;
        for (std::int64_t step = 1;; step *= 2) {
            // Sound values reach pr well before the end of the grid.
            if (below == last_grid_index)
                return std::nullopt;
            const std::int64_t k = std::min(below + step, last_grid_index);
            const double x = gridPointAfter(x_below, k - below);
            if (reached(x)) {
                above = k;
                x_above = x;
                F_above = F;
                break;
            }
            below = k;
            x_below = x;
        }
    }
    while (above - below > 1) {
        const std::int64_t k = below + (above - below) / 2;
        const double x = gridPointAfter(x_below, k - below);
        if (reached(x)) {
            above = k;
            x_above = x;
            F_above = F;
        } else {
            below = k;
            x_below = x;
        }
    }
    if (!evaluation.sound)
        return std::nullopt;
    return GridPoint{x_above, F_above};
}

// The same point by the plain scan, for when the search met a value that
// was not sound: the scan passes such a value when it lies below pr (as
// -infinity does) and only the value it stops at must be sound. A scan
// that runs far past the guessed index is passing unsound values only and
// is given up.
std::optional<GridPoint> scannedGridPoint(int nu, double pr, std::int64_t guess, Evaluation& evaluation)
{
    const std::int64_t limit = std::min(2 * guess + 64, last_grid_index);
    double x = 0;
    double F = studentDistribution(0, nu, evaluation);
    for (std::int64_t k = 0; F < pr; ++k) {
        if (k == limit)
            return std::nullopt;
        x = x + 0.1;
        evaluation.sound = true;
        F = studentDistribution(x, nu, evaluation);
    }
    if (!evaluation.sound)
        return std::nullopt;
    return GridPoint{x, F};
}

// T for 0.5 <= pr < 1: from the first grid point whose distribution value
// is at least pr, half-length Newton steps until two iterates are within
// 1e-6. Nothing when a value it used was not sound, the refinement took
// more than 40 steps or the result is not finite.
std::optional<double> scanAndRefine(int nu, double pr)
{
    if (pr > highest_scanned_pr)
        return std::nullopt;
    Evaluation evaluation;
    std::optional<GridPoint> start;
    if (const double F0 = studentDistribution(0, nu, evaluation); !(F0 < pr)) {
        start = GridPoint{0, F0};
    } else {
        const std::int64_t guess = guessedGridIndex(nu, pr);
        start = searchedGridPoint(nu, pr, guess, evaluation);
        if (!start) {
            evaluation.sound = true;
            start = scannedGridPoint(nu, pr, guess, evaluation);
        }
    }
    if (!start)
        return std::nullopt;

    const double lnBeta = Ln_Beta_Function(nu * 0.5, 0.5);
    double x = start->x;
    double y = x - 0.1;
    int count = 0;
    // The first step starts from the value the search ended on.
    double F = start->F;
    if (std::fabs(x - y) > 1e-6) {
        do {
            if (count > 0)
                F = studentDistribution(x, nu, evaluation);
            const double d = F - pr;
            y = x;
            x = x - (d / densityWith(x, nu, lnBeta)) * 0.5;
            count = count + 1;
            if (count > 40)
                return std::nullopt;
        } while (std::fabs(x - y) > 1e-6);
    }
    if (!evaluation.sound || !std::isfinite(x))
        return std::nullopt;
    return x;
}

} // namespace

double Student_t_Distribution(double x, int n)
{
    Evaluation ignored;
    return studentDistribution(x, n, ignored);
}

double Student_t_Density(double x, int n)
{
    const double nu = n;
    return densityWith(x, n, Ln_Beta_Function(nu * 0.5, 0.5));
}

double Beta_Distribution(double x, double a, double b)
{
    Evaluation ignored;
    return betaDistribution(x, a, b, ignored);
}

double xBeta_Function(double a, double b)
{
    const double s = a + b;
    if (s <= Gamma_Function_Max_Arg())
        return xGamma_Function(a) / (xGamma_Function(s) / xGamma_Function(b));
    const double lnB = (xLn_Gamma_Function(a) + xLn_Gamma_Function(b)) - xLn_Gamma_Function(s);
    if (lnB > ln_LDBL_MAX)
        return largest_double;
    return std::exp(lnB);
}

double Ln_Beta_Function(double a, double b) { return xLn_Beta_Function(a, b); }

double xLn_Beta_Function(double a, double b)
{
    const double s = a + b;
    if (s <= Gamma_Function_Max_Arg()) {
        if (a == 1 && b == 1)
            return 0;
        return std::log(xGamma_Function(a) / (xGamma_Function(s) / xGamma_Function(b)));
    }
    return (xLn_Gamma_Function(a) + xLn_Gamma_Function(b)) - xLn_Gamma_Function(s);
}

double xGamma_Function(double x)
{
    if (x > 0) {
        if (x > max_long_double_arg)
            return largest_double;
        return xGamma(x);
    }
    // Poles at 0, -1, -2, ...
    if (x > -2147483647.0 && x == static_cast<double>(static_cast<int>(x)))
        return largest_double;
    const double s = std::sin(x * pi);
    if (s == 0)
        return largest_double;
    if (x < -(max_long_double_arg - 1))
        return 0;
    // Reflection formula.
    const double r = xGamma(1 - x) * s / pi;
    if (r != 0)
        return 1 / r;
    return largest_double;
}

double Gamma_Function_Max_Arg() { return max_double_arg; }

double xLn_Gamma_Function(double x)
{
    if (x <= max_double_arg)
        return std::log(xGamma_Function(x));
    return xLnGamma_Asymptotic_Expansion(x);
}

double T(int nu, double pr)
{
    if (nu >= 1 && pr > 0 && pr < 0.5)
        return -T(nu, 1 - pr);
    if (nu >= 1 && pr >= 0.5 && pr < 1)
        if (const std::optional<double> x = scanAndRefine(nu, pr))
            return *x;
    // The breakdowns, and the conventions outside 0 < pr < 1 and nu >= 1.
    return Student_t_Quantile(nu, pr);
}

} // namespace lignovar
