#pragma once
// The searches of the statistical core written out plainly, step by step:
// the scan of T over every grid point and the linear search of
// Calculating_n over every sample size. Tests and benchmarks compare the
// library's faster searches with them.

#include "stats/StudentT.h"

#include <cmath>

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

} // namespace lignovar::testing
