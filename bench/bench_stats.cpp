// The statistical core against the plain searches it replaces, in one run:
// T(nu, 0.975) next to the scan over every grid point and to Boost.Math's
// quantile, and Calculating_n on the 18 built-in clones at 5 % next to the
// search over every sample size. Read the speed-ups as ratios of the
// times of one run.

#include "stats/StatisticsUtilities.h"
#include "stats/StudentT.h"
#include "tests/support/PlainSearches.h"

#include <benchmark/benchmark.h>
#include <boost/math/distributions/students_t.hpp>

#include <utility>

namespace {

using lignovar::T;
using lignovar::StatisticsUtilities::Calculating_n;
using lignovar::testing::plainCalculating_n;
using lignovar::testing::plainT;

// Mean plant biomass (g) and its variance (g^2) of the clones 1 to 18.
constexpr std::pair<double, double> clones[18] = {
    {1699.9525, 3179233.068}, {577.8808, 78811.80334},  {1823.8507, 2747845.295}, {1026.2707, 660098.0763},
    {2855.994, 4243746.673},  {4199.7353, 1087956.223}, {2069.9193, 4652136.511}, {1405.198, 2806553.362},
    {1486.7295, 3400605.229}, {1327.5489, 2369554.089}, {3107.860, 4333850.437},  {1029.180, 852594.7976},
    {2120.290, 3268860.746},  {2155.550, 1646857.863},  {2143.797, 2093736.651},  {2844.540, 7086811.55},
    {811.640, 379987.7942},   {1103.860, 566407.9642},
};

void degreesOfFreedom(benchmark::internal::Benchmark* b)
{
    for (int nu : {1, 10, 100, 1000, 20000})
        b->Arg(nu);
}

void BM_T(benchmark::State& state)
{
    const int nu = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(T(nu, 0.975));
}
BENCHMARK(BM_T)->Apply(degreesOfFreedom);

void BM_T_PlainScan(benchmark::State& state)
{
    const int nu = static_cast<int>(state.range(0));
    if (T(nu, 0.975) != plainT(nu, 0.975))
        state.SkipWithError("T differs from the plain scan");
    for (auto _ : state)
        benchmark::DoNotOptimize(plainT(nu, 0.975));
}
BENCHMARK(BM_T_PlainScan)->Apply(degreesOfFreedom);

void BM_T_Boost(benchmark::State& state)
{
    const int nu = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::math::quantile(boost::math::students_t(static_cast<double>(nu)), 0.975));
}
BENCHMARK(BM_T_Boost)->Apply(degreesOfFreedom);

// Argument: the clone number, 1 to 18.
void BM_Calculating_n(benchmark::State& state)
{
    const auto [mean, var] = clones[state.range(0) - 1];
    const double AE = 5.0 / 100 * mean;
    const int n = Calculating_n(AE, var);
    if (n != plainCalculating_n(AE, var))
        state.SkipWithError("Calculating_n differs from the linear search");
    state.counters["n"] = n;
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculating_n(AE, var));
}
BENCHMARK(BM_Calculating_n)->DenseRange(1, 18)->Unit(benchmark::kMicrosecond);

void BM_Calculating_n_LinearSearch(benchmark::State& state)
{
    const auto [mean, var] = clones[state.range(0) - 1];
    const double AE = 5.0 / 100 * mean;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainCalculating_n(AE, var));
}
BENCHMARK(BM_Calculating_n_LinearSearch)->DenseRange(1, 18)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
