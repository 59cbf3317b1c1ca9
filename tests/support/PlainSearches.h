#pragma once
// The searches of the statistical core written out plainly, step by step:
// the scan of T over every grid point and the linear search of
// Calculating_n over every sample size, and the plan of the next inventory
// over every total. Tests and benchmarks compare the library's faster
// searches with them.

#include "reference/BiomassUtilities.h"
#include "stats/StudentT.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lignovar::testing {

// T by its plain scan and refinement; not a number where the refinement
// does not settle within 40 steps.
inline double plainT(int nu, double pr)
{
    double x = 0;
    double F = Student_t_Distribution(0, nu);
    while (F < pr) {
        x = x + 0.1;
        F = Student_t_Distribution(x, nu);
    }
    double y = x - 0.1;
    int count = 0;
    if (std::fabs(x - y) > 1e-6) {
        do {
            const double d = Student_t_Distribution(x, nu) - pr;
            y = x;
            x = x - (d / Student_t_Density(x, nu)) * 0.5;
            count = count + 1;
            if (count > 40)
                return std::nan("");
        } while (std::fabs(x - y) > 1e-6);
    }
    return x;
}

// Sample size by trying n = 2, 3, ... until the 95 % half-width
// sqrt(t^2 var / n) does not exceed AEtarget (t of n - 1 degrees of freedom
// from the library's T). Callers pass AEtarget > 0 and a finite var >= 0.
inline int plainCalculating_n(double AEtarget, double var)
{
    volatile double two = 2.0; // a true call of pow, as the library makes
    int n = 2;
    int nu = 1;
    for (;;) {
        const double t = T(nu, 0.975);
        const double h = std::sqrt(std::pow(t, two) * var / n);
        if (!(h > AEtarget))
            return n;
        n = n + 1;
        nu = nu + 1;
    }
}

// The 95 % t value of nu degrees of freedom, each computed once: the plain
// plans below try hundreds of thousands of sizes.
class TValues {
public:
    double operator()(int nu)
    {
        if (nu < 1)
            return std::nan("");
        while (static_cast<int>(values_.size()) < nu)
            values_.push_back(T(static_cast<int>(values_.size()) + 1, 0.975));
        return values_[nu - 1];
    }

private:
    std::vector<double> values_;
};

// A plan found by trying every size: the size, its half-width (in the unit
// of the mean) and, stratified, the plants of each stratum.
struct PlainPlan {
    std::int64_t n = 0;
    double halfWidth = 0;
    std::vector<int> strata;
};

// Simple random sampling: the first n = 2, 3, ..., N whose
// t(n - 1) s sqrt((1 - n / N) / n) is at most allowable.
inline PlainPlan plainSimplePlan(TValues& t, double allowable, double variance, int N)
{
    const double s = std::sqrt(variance);
    for (std::int64_t n = 2;; ++n) {
        const double h = t(static_cast<int>(n - 1)) * s * std::sqrt((1 - static_cast<double>(n) / N) / n);
        if (!(h > allowable) || n >= N)
            return {n, h, {}};
    }
}

// One stratum of a plain stratified plan: live plants and the variance of a
// plant.
struct PlainStratum {
    int live = 0;
    double variance = 0;
};

// Stratified random sampling: the first total m = 1, 2, ... whose
// allocation (m shared in proportion to live x standard deviation, rounded
// half up, at least two and at most the live plants of a stratum) gives a
// half-width t(Satterthwaite degrees of freedom, rounded half up) x the
// standard error of the stratified mean (each stratum with its own
// finite-population correction) at most allowable. Strata measured whole
// give the half-width 0, so the scan ends.
inline PlainPlan plainStratifiedPlan(TValues& t, double allowable, const std::vector<PlainStratum>& strata)
{
    double S1 = 0;
    double L = 0;
    for (const PlainStratum& stratum : strata) {
        S1 += std::sqrt(stratum.variance) * stratum.live;
        L += stratum.live;
    }
    for (std::int64_t m = 1;; ++m) {
        PlainPlan plan;
        double V = 0;
        double Q = 0;
        for (const PlainStratum& stratum : strata) {
            const double s = std::sqrt(stratum.variance);
            const double share = (s * stratum.live / S1) * static_cast<double>(m);
            int n =
                share < stratum.live ? BiomassUtilities::RoundingToInt(share, static_cast<int>(share)) : stratum.live;
            n = std::min(std::max(n, std::min(2, stratum.live)), stratum.live);
            plan.strata.push_back(n);
            plan.n += n;
            if (stratum.live == 0)
                continue;
            const double w = stratum.live / L;
            const double se =
                std::sqrt((static_cast<double>(stratum.live - n) / stratum.live) * (stratum.variance / n));
            const double g = se * se * (w * w);
            if (g == 0)
                continue;
            V += g;
            Q += g * g / (n - 1);
        }
        if (V == 0)
            return plan; // half-width 0
        const double freedom = V * V / Q;
        plan.halfWidth = t(BiomassUtilities::RoundingToInt(freedom, static_cast<int>(freedom))) * std::sqrt(V);
        if (!(plan.halfWidth > allowable))
            return plan;
    }
}

} // namespace lignovar::testing
