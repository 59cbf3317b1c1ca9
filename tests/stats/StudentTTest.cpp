#include "stats/StudentT.h"
#include "stats/StudentTail.h"
#include "tests/support/PlainSearches.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace lignovar::testing {
namespace {

constexpr double pi = 3.141592653589793;

double ulp(double value)
{
    const double magnitude = std::fabs(value);
    return std::nextafter(magnitude, HUGE_VAL) - magnitude;
}

double exactQuantile(int nu, double pr)
{
    return boost::math::quantile(boost::math::students_t(static_cast<double>(nu)), pr);
}

// T's promise: at or above the exact quantile, by less than 1e-6.
void expectWithinBand(const char* what, int nu, double pr, double t)
{
    const double above = t - exactQuantile(nu, pr);
    EXPECT_GE(above, 0.0) << what << " nu=" << nu << " pr=" << pr << " t=" << t;
    EXPECT_LT(above, 1e-6) << what << " nu=" << nu << " pr=" << pr << " t=" << t;
}

struct NearCase {
    const char* name;
    double actual;
    double expected;
    double tolerance;
};

// Values the Lanczos coefficients give to about 3e-14: the first two are
// compared with the values this evaluation order gives (a few units in the
// last place of play for the processor's exp, log and pow), the others with
// the exact value within the accuracy of the approximation.
TEST(SpecialFunctions, ValuesOfTheApproximations)
{
    const double sqrtPi = std::sqrt(pi);
    const std::vector<NearCase> cases = {
        {"P(T <= -1), 1 df", Student_t_Distribution(-1, 1), 0.25000000000000006, 4 * ulp(0.25)},
        {"Gamma(5)", xGamma_Function(5), 23.999999999999893, 4 * ulp(24)},
        {"P(T <= 1), 1 df", Student_t_Distribution(1, 1), 0.75, 4 * ulp(0.75)},
        {"density at 0, 1 df", Student_t_Density(0, 1), 1 / pi, 1e-13 / pi},
        {"Gamma(0.5)^2", xGamma_Function(0.5) * xGamma_Function(0.5), pi, 1e-13 * pi},
        {"Gamma(171) = 170!", xGamma_Function(171), 7.257415615307999e306, 1e-13 * 7.257415615307999e306},
        {"Gamma(-0.5)", xGamma_Function(-0.5), -2 * sqrtPi, 1e-13 * 2 * sqrtPi},
        {"Gamma(-2.5)", xGamma_Function(-2.5), -(8.0 / 15) * sqrtPi, 1e-13 * sqrtPi},
        {"B(2, 3)", xBeta_Function(2, 3), 1.0 / 12, 1e-13 / 12},
        {"ln B(2, 3)", Ln_Beta_Function(2, 3), std::log(1.0 / 12), 1e-13},
        {"I_0.5(2, 2)", Beta_Distribution(0.5, 2, 2), 0.5, 1e-13},
        {"I_0.3(2.5, 4)", Beta_Distribution(0.3, 2.5, 4), boost::math::ibeta(2.5, 4.0, 0.3), 1e-13},
        {"I_0.9(0.5, 0.5)", Beta_Distribution(0.9, 0.5, 0.5), boost::math::ibeta(0.5, 0.5, 0.9), 1e-13},
        {"ln Gamma(171.5), Stirling series", xLn_Gamma_Function(171.5), std::lgamma(171.5), 1e-12},
        {"ln Gamma(1000.25), Stirling series", xLn_Gamma_Function(1000.25), std::lgamma(1000.25), 1e-11},
        {"ln Gamma(10)", xLn_Gamma_Function(10), std::log(362880.0), 1e-13},
        {"B(100, 100), through logarithms", xBeta_Function(100, 100),
         std::exp(2 * std::lgamma(100.0) - std::lgamma(200.0)),
         1e-12 * std::exp(2 * std::lgamma(100.0) - std::lgamma(200.0))},
        {"P(T <= 2), 10 df", Student_t_Distribution(2, 10), boost::math::cdf(boost::math::students_t(10.0), 2.0),
         1e-13},
        {"P(T <= -3), 5 df", Student_t_Distribution(-3, 5), boost::math::cdf(boost::math::students_t(5.0), -3.0),
         1e-13},
        {"density at 1.5, 30 df", Student_t_Density(1.5, 30), boost::math::pdf(boost::math::students_t(30.0), 1.5),
         1e-13},
    };
    for (const NearCase& c : cases)
        EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.name;
}

struct ExactCase {
    const char* name;
    double actual;
    double expected;
};

TEST(SpecialFunctions, FixedValuesAndLimits)
{
    const std::vector<ExactCase> cases = {
        {"Gamma(0) is a pole", xGamma_Function(0), DBL_MAX},
        {"Gamma(-1) is a pole", xGamma_Function(-1), DBL_MAX},
        {"Gamma(-7) is a pole", xGamma_Function(-7), DBL_MAX},
        {"Gamma above 1755.5", xGamma_Function(2000), DBL_MAX},
        {"Gamma below -(1755.5 - 1)", xGamma_Function(-1800.5), 0},
        {"ln B(1, 1)", xLn_Beta_Function(1, 1), 0},
        {"largest direct gamma argument", Gamma_Function_Max_Arg(), 171},
        {"I_0(a, b)", Beta_Distribution(0, 3, 4), 0},
        {"I_x below 0", Beta_Distribution(-0.5, 0.2, 7), 0},
        {"I_1(a, b)", Beta_Distribution(1, 3, 4), 1},
        {"I_x above 1", Beta_Distribution(1.5, 0.2, 7), 1},
        {"P(T <= 0), 1 df", Student_t_Distribution(0, 1), 0.5},
        {"P(T <= 0), 7 df", Student_t_Distribution(0, 7), 0.5},
        {"P(T <= 0), 100000 df", Student_t_Distribution(0, 100000), 0.5},
        {"0 df below 0", Student_t_Distribution(-2, 0), 0},
        {"0 df at 0", Student_t_Distribution(0, 0), 0.5},
        {"0 df above 0", Student_t_Distribution(2, 0), 1},
        {"median, 1 df", T(1, 0.5), 0},
        {"median, 250 df", T(250, 0.5), 0},
        {"pr at 0", T(5, 0), -HUGE_VAL},
        {"pr at 1", T(5, 1), HUGE_VAL},
    };
    for (const ExactCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    // Gamma overflows between 171 and 172.
    EXPECT_TRUE(std::isfinite(xGamma_Function(171.5)));
    EXPECT_TRUE(std::isinf(xGamma_Function(1000)));
}

TEST(SpecialFunctions, NotANumberWhereUndefined)
{
    const std::vector<std::pair<const char*, double>> cases = {
        {"T with 0 df", T(0, 0.975)},
        {"T with negative df", T(-3, 0.975)},
        {"T of not a number", T(10, std::nan(""))},
        // The recursions of the incomplete beta function climb one unit at a
        // time towards parameters above 1: these would never get there.
        {"I_x with a negative parameter", Beta_Distribution(0.5, -1e9, 2)},
        {"I_x with parameters not a number", Beta_Distribution(0.5, std::nan(""), 1)},
        {"I_x with both parameters very negative", Beta_Distribution(0.5, -40.5, -40.5)},
        {"Gamma of not a number", xGamma_Function(std::nan(""))},
    };
    for (const auto& [name, value] : cases)
        EXPECT_TRUE(std::isnan(value)) << name << " gave " << value;
}

TEST(StudentQuantile, PublishedCriticalValues)
{
    struct Case {
        int nu;
        double pr;
        double published; // t tables, three decimals
    };
    const std::vector<Case> cases = {{1, 0.975, 12.706},  {2, 0.975, 4.303},  {10, 0.975, 2.228},
                                     {100, 0.975, 1.984}, {30, 0.975, 2.042}, {5, 0.95, 2.015}};
    for (const Case& c : cases) {
        const double t = T(c.nu, c.pr);
        expectWithinBand("published", c.nu, c.pr, t);
        EXPECT_NEAR(t, c.published, 5e-4) << "nu=" << c.nu;
    }
}

// 337 to 342 degrees of freedom use gamma arguments just below 171.
TEST(StudentQuantile, FiniteWhereGammaArgumentsApproach171)
{
    for (int nu = 337; nu <= 342; ++nu) {
        const double t = T(nu, 0.975);
        EXPECT_NEAR(t, 1.967, 1e-3) << "nu=" << nu;
        expectWithinBand("near 171", nu, 0.975, t);
    }
}

// The continued fraction of the distribution stalls and underflows at
// scattered degrees of freedom from about 21 000 on, and everywhere for
// very many; T must stay within its band all the same.
TEST(StudentQuantile, WithinBandUpToTheLargestDegreesOfFreedom)
{
    std::vector<int> degrees;
    for (int nu = 1; nu <= 3000; ++nu)
        degrees.push_back(nu);
    for (int nu = 3001; nu <= 100000; nu += 11)
        degrees.push_back(nu);
    for (int nu : {21243, 26000, 250000, 1000000, 12345678, 1000000000, 2147483646, 2147483647})
        degrees.push_back(nu);
    for (int nu : degrees)
        expectWithinBand("T", nu, 0.975, T(nu, 0.975));
}

TEST(StudentQuantile, WithinBandForOtherProbabilities)
{
    for (int nu : {1, 2, 3, 7, 30, 1000, 40000, 3000000})
        for (double pr : {0.6, 0.9, 0.95, 0.99, 0.999}) {
            expectWithinBand("T", nu, pr, T(nu, pr));
            // Below the median by symmetry (1 - pr is exact for these).
            for (double upper : {0.75, 0.96875})
                EXPECT_EQ(T(nu, 1 - upper), -T(nu, upper)) << "nu=" << nu << " pr=" << upper;
        }
    // Beyond 0.99999999 the distribution cannot tell the grid points apart
    // and T takes the tail directly; for one or two degrees of freedom the
    // quantile is then so large that a band of 1e-6 is finer than the
    // spacing of doubles.
    expectWithinBand("T", 9, 1 - 1e-13, T(9, 1 - 1e-13));
    for (const auto& [nu, pr] : std::vector<std::pair<int, double>>{{1, 1 - 1e-12}, {2, 1 - 1e-15}}) {
        const double exact = exactQuantile(nu, pr);
        EXPECT_NEAR(T(nu, pr), exact, 1e-12 * exact) << "nu=" << nu << " pr=" << pr;
    }
}

// The grid point is found by bisection instead of a scan over every point;
// where the distribution is sound this changes no bit of the result.
TEST(StudentQuantile, SameBitsAsThePlainScan)
{
    for (int nu = 1; nu <= 20000; nu += (nu < 3000 ? 1 : 7))
        ASSERT_EQ(T(nu, 0.975), plainT(nu, 0.975)) << "nu=" << nu;
    for (double pr : {0.6, 0.9, 0.95, 0.99, 0.999, 0.9999})
        for (int nu : {1, 2, 3, 4, 9, 60, 700})
            EXPECT_EQ(T(nu, pr), plainT(nu, pr)) << "nu=" << nu << " pr=" << pr;
}

// The search starts near the end of the scan and the refinement reuses the
// value the search ended on; over many degrees of freedom and probabilities
// (grid cells entered near either end, one degree of freedom's shared
// fraction, the median's grid point 0) the bits stay those of the scan.
TEST(StudentQuantile, SameBitsAsThePlainScanForOtherProbabilities)
{
    std::vector<int> degrees;
    for (int nu = 1; nu <= 150; ++nu)
        degrees.push_back(nu);
    for (int nu = 151; nu <= 20000; nu += 173)
        degrees.push_back(nu);
    for (double pr : {0.5, 0.5000001, 0.55, 0.8, 0.9, 0.95, 0.99, 0.995, 0.999})
        for (int nu : degrees)
            ASSERT_EQ(T(nu, pr), plainT(nu, pr)) << "nu=" << nu << " pr=" << pr;
    // Below the median by symmetry, on the same bits.
    for (int nu : {1, 5, 77, 4321})
        EXPECT_EQ(T(nu, 0.025), -plainT(nu, 0.975)) << "nu=" << nu;
}

TEST(IndependentStudent, TailAgainstReference)
{
    for (int nu : {1, 2, 5, 33, 1000, 50000, 2000000000})
        for (double x : {0.0, 0.3, 1.96, 2.5, 8.0, 40.0}) {
            const boost::math::students_t reference(nu);
            const double expected = boost::math::cdf(boost::math::complement(reference, x));
            // Thin tails with very many degrees of freedom carry the
            // rounding of nu / (nu + x^2).
            const double relative = expected > 5e-4 ? 1e-12 : std::max(1e-12, nu * 1e-16);
            EXPECT_NEAR(lignovar::Student_t_Upper_Tail(x, nu), expected, relative * expected)
                << "nu=" << nu << " x=" << x;
            EXPECT_NEAR(lignovar::Student_t_Upper_Tail(-x, nu), 1 - expected, 1e-12) << "nu=" << nu << " x=" << -x;
            const double density = boost::math::pdf(reference, x);
            EXPECT_NEAR(lignovar::Student_t_Tail_Density(x, nu), density, 1e-11 * density) << "nu=" << nu << " x=" << x;
        }
    EXPECT_TRUE(std::isnan(lignovar::Student_t_Upper_Tail(1, 0)));
}

TEST(IndependentStudent, QuantileWithinBand)
{
    for (int nu : {1, 2, 3, 10, 100, 21243, 99991, 5000000, 2147483647})
        for (double pr : {0.5000001, 0.75, 0.975, 0.995, 0.99999999})
            expectWithinBand("independent quantile", nu, pr, lignovar::Student_t_Quantile(nu, pr));
    EXPECT_EQ(lignovar::Student_t_Quantile(8, 0.5), 0);
    EXPECT_EQ(lignovar::Student_t_Quantile(8, 0.025), -lignovar::Student_t_Quantile(8, 0.975));
    EXPECT_TRUE(std::isnan(lignovar::Student_t_Quantile(0, 0.975)));
}

} // namespace
} // namespace lignovar::testing
