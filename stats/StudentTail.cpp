#include "stats/StudentTail.h"

#include "stats/StudentT.h"

#include <cfloat>
#include <cmath>

namespace lignovar {

namespace {

constexpr double ln_sqrt_pi = 0.5723649429247001; // ln Gamma(1/2)

// ln Gamma(a + 1/2) - ln Gamma(a) for a > 0. For large a the two logarithms
// are huge and nearly equal (about 2e10 at a = 1e9), so their difference is
// taken from the Stirling series term by term instead.
double lnGammaHalfStep(double a)
{
    if (a < 50)
        return xLn_Gamma_Function(a + 0.5) - xLn_Gamma_Function(a);
    const double b = a + 0.5;
    const double series = (1 / (12 * b) - 1 / (12 * a)) - (1 / (360 * b * b * b) - 1 / (360 * a * a * a))
                          + (1 / (1260 * b * b * b * b * b) - 1 / (1260 * a * a * a * a * a));
    return 0.5 * std::log(a) + a * std::log1p(0.5 / a) - 0.5 + series;
}

// Continued fraction of I_x(a, b) by the modified Lentz method (ratios
// only, so nothing under- or overflows); converges fast for
// x < (a + 1) / (a + b + 2).
double fraction(double x, double a, double b)
{
    constexpr double tiny = 1e-300;
    constexpr int max_passes = 10'000'000;
    auto guard = [](double v) { return std::fabs(v) < tiny ? tiny : v; };
    double c = 1;
    double d = 1 / guard(1 - (a + b) * x / (a + 1));
    double h = d;
    for (int m = 1; m <= max_passes; ++m) {
        const double m2 = 2.0 * m;
        double coefficient = m * (b - m) * x / ((a - 1 + m2) * (a + m2));
        d = 1 / guard(1 + coefficient * d);
        c = guard(1 + coefficient / c);
        h *= d * c;
        coefficient = -(a + m) * (a + b + m) * x / ((a + m2) * (a + 1 + m2));
        d = 1 / guard(1 + coefficient * d);
        c = guard(1 + coefficient / c);
        const double change = d * c;
        h *= change;
        if (std::fabs(change - 1) < 1e-14)
            break;
    }
    return h;
}

} // namespace

double Student_t_Upper_Tail(double x, int nu)
{
    if (std::isnan(x) || nu < 1)
        return std::nan("");
    if (x < 0)
        return 1 - Student_t_Upper_Tail(-x, nu);
    if (x == 0)
        return 0.5;
    if (std::isinf(x))
        return 0;
    const double n = nu;
    const double a = 0.5 * n;
    const double s = x * x / n;
    const double w = 1 / (1 + s);  // argument of I_w(nu / 2, 1 / 2)
    const double wc = s / (1 + s); // 1 - w, without the cancellation
    // w^a (1 - w)^(1/2) / B(a, 1/2)
    const double front = std::exp(-a * std::log1p(s) + 0.5 * std::log(wc) + lnGammaHalfStep(a) - ln_sqrt_pi);
    // With many degrees of freedom w lies within a few 1/nu of 1, and its
    // rounding alone moves I_w(a, 1/2) by up to nu * 1e-16 relative. The
    // complement I_wc(1/2, a) takes the well-rounded wc instead, by its
    // hypergeometric series (positive terms, as many as a * wc needs), and
    // serves unless the tail is so thin that 1 - I_wc(1/2, a) cancels.
    if (wc < 0.1 && a * wc <= 50) {
        double term = 1;
        double sum = 1;
        for (int k = 0; term > 1e-17 * sum; ++k) {
            term *= (a + 0.5 + k) / (1.5 + k) * wc;
            sum += term;
        }
        const double complement = front * sum / 0.5;
        if (complement <= 0.999)
            return 0.5 * (1 - complement);
    }
    if (w < (a + 1) / (a + 2.5))
        return 0.5 * front * fraction(w, a, 0.5) / a;
    return 0.5 * (1 - front * fraction(wc, 0.5, a) / 0.5);
}

double Student_t_Tail_Density(double x, int nu)
{
    const double n = nu;
    const double a = 0.5 * n;
    return std::exp(lnGammaHalfStep(a) - ln_sqrt_pi - 0.5 * std::log(n) - (a + 0.5) * std::log1p(x * x / n));
}

double Student_t_Quantile(int nu, double pr)
{
    if (nu < 1 || std::isnan(pr))
        return std::nan("");
    if (pr <= 0)
        return -HUGE_VAL;
    if (pr >= 1)
        return HUGE_VAL;
    if (pr < 0.5)
        return -Student_t_Quantile(nu, 1 - pr);
    const double tail = 1 - pr; // exact for pr >= 0.5
    if (tail == 0.5)
        return 0;
    // Bracket the quantile between 0 (tail 1/2) and a power of two.
    double low = 0;
    double high = 1;
    while (Student_t_Upper_Tail(high, nu) > tail) {
        low = high;
        high *= 2;
        if (std::isinf(high))
            return HUGE_VAL;
    }
    // Narrow it until the density at the upper end is at least half the one
    // at the lower end: the distribution is concave above 0, so half-length
    // Newton steps from the upper end then approach the quantile from above
    // without passing it, and end less than their last step above it.
    for (int i = 0; i < 200 && Student_t_Tail_Density(high, nu) < 0.5 * Student_t_Tail_Density(low, nu); ++i) {
        const double middle = 0.5 * (low + high);
        if (Student_t_Upper_Tail(middle, nu) > tail)
            low = middle;
        else
            high = middle;
    }
    double x = high;
    for (int i = 0; i < 400; ++i) {
        const double step = ((tail - Student_t_Upper_Tail(x, nu)) / Student_t_Tail_Density(x, nu)) * 0.5;
        if (!std::isfinite(step))
            break;
        x = x - step;
        if (std::fabs(step) <= 1e-6)
            break;
    }
    return x;
}

} // namespace lignovar
