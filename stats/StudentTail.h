#pragma once
// An evaluation of Student's t independent of the continued fraction of T,
// accurate up to 2^31 - 1 degrees of freedom: the upper tail from the
// hypergeometric series of the complementary incomplete beta function
// where the degrees of freedom are many, otherwise by Lentz's method on
// whichever side of the continued fraction's turning point converges, with
// every argument formed without cancellation. Relative error about 1e-13
// for tails above 5e-4, growing to nu * 1e-16 in thinner tails. T falls
// back on its quantile where its own evaluation breaks down.

namespace lignovar {

// P(T > x) with nu >= 1 degrees of freedom (not a number for nu < 1).
double Student_t_Upper_Tail(double x, int nu);
// Density of Student's t at x.
double Student_t_Tail_Density(double x, int nu);
// Quantile for 0.5 <= pr < 1 by the refinement of T (half-length Newton
// steps from above until two iterates are within 1e-6) on the upper tail
// above: less than 1e-6 above the exact quantile. The same conventions as T
// outside that range.
double Student_t_Quantile(int nu, double pr);

} // namespace lignovar
