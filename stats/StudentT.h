#pragma once
// Student's t distribution for a whole number of degrees of freedom and the
// special functions beneath it (regularized incomplete beta, beta and gamma
// functions and their logarithms). Every value is a double and every formula
// keeps its operation order: the sample sizes built on T depend on the last
// bits of these results.

namespace lignovar {

// P(T <= x) for Student's t with n degrees of freedom (n >= 1; 0 gives the
// step 0 / 0.5 / 1).
double Student_t_Distribution(double x, int n);
// Density of Student's t with n degrees of freedom at x.
double Student_t_Density(double x, int n);
// Quantile: the x whose distribution value is pr, from a scan of the grid
// 0, 0.1, 0.2, ... (repeated additions of 0.1) and a half-length Newton
// refinement from the grid point above; the result lies less than 1e-6 above
// the exact quantile. Where the evaluation of the distribution breaks down
// (from about 21 000 degrees of freedom on) and for pr above 0.99999999,
// where the distribution can no longer tell the iterates apart, the same
// refinement on an independent evaluation of the tail (stats/StudentTail.h)
// gives a value in that band. -T(nu, 1 - pr) for pr < 0.5; -infinity for
// pr <= 0, +infinity for pr >= 1, not a number for nu < 1 or pr not a number.
double T(int nu, double pr);

// Regularized incomplete beta function I_x(a, b): 0 for x <= 0, 1 for x >= 1,
// not a number when a or b is not positive.
double Beta_Distribution(double x, double a, double b);
// Beta function B(a, b); the largest double when it overflows.
double xBeta_Function(double a, double b);
// ln B(a, b).
double Ln_Beta_Function(double a, double b);
double xLn_Beta_Function(double a, double b);

// Gamma function for every real x: the largest double at the poles
// (0, -1, -2, ...) and for x > 1755.5.
double xGamma_Function(double x);
// Largest argument sent to the direct gamma path (171).
double Gamma_Function_Max_Arg();
// ln Gamma(x) for x > 0.
double xLn_Gamma_Function(double x);

} // namespace lignovar
