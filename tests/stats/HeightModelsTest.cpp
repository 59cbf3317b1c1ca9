// The height-diameter fits against a reference computed here by other
// means: the normal equations of the log forms solved by elimination, and
// for the nonlinear forms a Gauss-Newton iteration on central-difference
// derivatives, started at the curve the data were drawn from.

#include "stats/HeightModels.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace lignovar::testing {
namespace {

using namespace HeightModels;

struct Trees {
    std::vector<double> diameters; // cm
    std::vector<double> heights;   // m
};

// Normal deviates by Box-Muller, the same on every library.
class Noise {
public:
    // The engine is the whole state: the same seed and the same order of calls give the same trees
    // again, which the fixed tolerances of the tests rely on.
    explicit Noise(std::uint64_t seed) : engine_(seed) {}
    // The shift leaves 53 random bits, as many as a double holds, and the divisor is 2^53. The
    // added half keeps the result above 0 (the smallest is 0.5 / 2^53), so the logarithm in
    // normal() stays finite.
    double uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) / 9007199254740992.0; }
    // Takes two uniforms and keeps no second deviate for later, so a call always advances the
    // engine by two draws.
    double normal() { return std::sqrt(-2 * std::log(uniform())) * std::cos(6.283185307179586 * uniform()); }

private:
    std::mt19937_64 engine_;
};

using Curve = std::function<double(double)>;

// count trees with diameters spread over [low, high] cm (log-uniform when
// skewed, as real stands are), heights from the curve plus noise of sd m
// (relative to the height when relative).
Trees drawing(const Curve& truth, int count, double low, double high, double sd, bool skewed, std::uint64_t seed)
{
    // A generator per data set, so changing the count or the seed of one set leaves the trees of
    // the others as they were.
    Noise noise(seed);
    Trees trees;
    for (int i = 0; i < count; ++i) {
        const double u = noise.uniform();
        // Log-uniform crowds the small stems: from 1 to 35 cm, u = 0.5 gives 35^0.5 = 5.9 cm,
        // where the even spread would give 18 cm.
        const double D = skewed ? low * std::pow(high / low, u) : low + (high - low) * u;
        const double spread = skewed ? sd * truth(D) : sd;
        trees.diameters.push_back(D);
        // The floor of 0.3 m keeps a large negative deviate from giving a height of 0 or less,
        // whose logarithm the log forms could not use.
        trees.heights.push_back(std::max(0.3, truth(D) + spread * noise.normal()));
    }
    return trees;
}

// The reference fit of one model: parameters, log-scale error, RSE in m.
struct Reference {
    std::vector<double> parameters;
    double logScaleError = 0;
    double rse = 0;
};

// Gives the plain curve in metres; for the log forms that is exp of the fitted line, without the
// bias correction, which callers multiply in themselves. With p = {24, 11}, Michaelis-Menten at D
// = 11 gives 1.3 + 24 * 11 / 22 = 13.3 m.
double referenceCurve(HeightModel model, const std::vector<double>& p, double D)
{
    switch (model) {
    case HeightModel::LogLog: return std::exp(p[0] + p[1] * std::log(D));
    case HeightModel::LogLog2: return std::exp(p[0] + p[1] * std::log(D) + p[2] * std::log(D) * std::log(D));
    case HeightModel::MichaelisMenten: return 1.3 + p[0] * D / (p[1] + D);
    case HeightModel::Naslund: return 1.3 + std::pow(D / (p[0] + p[1] * D), 2);
    case HeightModel::ChapmanRichards: return 1.3 + p[0] * std::pow(1 - std::exp(-p[1] * D), p[2]);
    }
    // Reached only by a value outside the five cases; NAN makes a comparison that uses it fail
    // instead of passing by chance.
    return NAN;
}

// Solves the small system A x = y by Gaussian elimination with pivoting.
std::vector<double> solving(std::vector<std::vector<double>> A, std::vector<double> y)
{
    const size_t n = y.size();
    for (size_t k = 0; k < n; ++k) {
        // Takes the largest entry left in column k as divisor. The powers of ln D make the columns
        // of very different sizes, and a small pivot would magnify the rounding. The columns must
        // be independent, or the pivot is 0.
        size_t pivot = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(A[i][k]) > std::fabs(A[pivot][k]))
                pivot = i;
        std::swap(A[k], A[pivot]);
        std::swap(y[k], y[pivot]);
        for (size_t i = k + 1; i < n; ++i) {
            // Held in a variable because the loop below overwrites A[i][k] at its first step,
            // while the rest of the row and y still need the factor.
            const double f = A[i][k] / A[k][k];
            for (size_t j = k; j < n; ++j)
                A[i][j] -= f * A[k][j];
            y[i] -= f * y[k];
        }
    }
    std::vector<double> x(n);
    // Back substitution from the last unknown up. The test comes before the decrement since k is
    // unsigned: the body sees n-1 down to 0, and a test for k >= 0 would never end.
    for (size_t k = n; k-- > 0;) {
        double s = y[k];
        for (size_t j = k + 1; j < n; ++j)
            s -= A[k][j] * x[j];
        x[k] = s / A[k][k];
    }
    return x;
}

// RSE in metres for both families. The nonlinear references leave logScaleError at 0, so their
// correction is exp(0) = 1; a log-scale error of 0.2 raises the predictions by exp(0.02), about 2
// %.
double heightRse(HeightModel model, const Reference& r, const Trees& trees, int p)
{
    const double correction = std::exp(r.logScaleError * r.logScaleError / 2);
    double squares = 0;
    for (size_t i = 0; i < trees.diameters.size(); ++i) {
        const double predicted = referenceCurve(model, r.parameters, trees.diameters[i]) * correction;
        squares += (trees.heights[i] - predicted) * (trees.heights[i] - predicted);
    }
    // Divides by the residual degrees of freedom, trees less parameters. There must be more trees
    // than parameters: the difference is unsigned and would wrap round below zero.
    return std::sqrt(squares / static_cast<double>(trees.diameters.size() - p));
}

// Least squares of ln H on ln D, solved in one pass without starting values. For the two log forms
// only: anything but LogLog is taken as the parabola with three parameters.
Reference logReference(HeightModel model, const Trees& trees)
{
    const int p = model == HeightModel::LogLog ? 2 : 3;
    std::vector<std::vector<double>> XtX(p, std::vector<double>(p, 0.0));
    std::vector<double> Xty(p, 0.0);
    for (size_t i = 0; i < trees.diameters.size(); ++i) {
        const double l = std::log(trees.diameters[i]);
        // One row of the design matrix: 1, ln D and, for the parabola, its square, in the order in
        // which referenceCurve reads p[0], p[1] and p[2].
        const std::vector<double> row = p == 2 ? std::vector<double>{1, l} : std::vector<double>{1, l, l * l};
        for (int j = 0; j < p; ++j) {
            Xty[j] += row[j] * std::log(trees.heights[i]);
            for (int k = 0; k < p; ++k)
                XtX[j][k] += row[j] * row[k];
        }
    }
    Reference r;
    r.parameters = solving(XtX, Xty);
    double squares = 0;
    for (size_t i = 0; i < trees.diameters.size(); ++i) {
        // Residuals on the log scale, where the line was fitted, hence without the bias
        // correction; heightRse measures those in metres.
        const double residual =
            std::log(trees.heights[i]) - std::log(referenceCurve(model, r.parameters, trees.diameters[i]));
        squares += residual * residual;
    }
    r.logScaleError = std::sqrt(squares / static_cast<double>(trees.diameters.size() - p));
    // Must follow the line above, because heightRse takes its correction from r.logScaleError.
    r.rse = heightRse(model, r, trees, p);
    return r;
}

// Takes full Gauss-Newton steps without damping, so p has to start near the solution. It is a copy
// and becomes the result.
Reference nonlinearReference(HeightModel model, const Trees& trees, std::vector<double> p)
{
    const size_t n = trees.diameters.size();
    const size_t m = p.size();
    for (int iteration = 0; iteration < 200; ++iteration) {
        // J^T J dx = -J^T r with derivatives by central differences.
        std::vector<std::vector<double>> JtJ(m, std::vector<double>(m, 0.0));
        // Gathers minus J^T r, so that the solution is the step to add to p.
        std::vector<double> Jtr(m, 0.0);
        for (size_t i = 0; i < n; ++i) {
            const double D = trees.diameters[i];
            const double r = referenceCurve(model, p, D) - trees.heights[i];
            std::vector<double> g(m);
            for (size_t j = 0; j < m; ++j) {
                // The step grows with the parameter but not below 1e-6: for 24 it is 2.4e-5, for
                // 0.07 it is 1e-6.
                const double h = 1e-6 * std::max(1.0, std::fabs(p[j]));
                std::vector<double> up = p, down = p;
                up[j] += h;
                down[j] -= h;
                g[j] = (referenceCurve(model, up, D) - referenceCurve(model, down, D)) / (2 * h);
            }
            for (size_t j = 0; j < m; ++j) {
                Jtr[j] -= g[j] * r;
                for (size_t k = 0; k < m; ++k)
                    JtJ[j][k] += g[j] * g[k];
            }
        }
        const std::vector<double> step = solving(JtJ, Jtr);
        double largest = 0;
        for (size_t j = 0; j < m; ++j) {
            p[j] += step[j];
            // The largest change relative to its parameter, so that 24 and 0.07 count alike; the
            // 1e-3 keeps a parameter near 0 from blowing up the ratio.
            largest = std::max(largest, std::fabs(step[j]) / std::max(1e-3, std::fabs(p[j])));
        }
        // Close to the rounding of a double. If rounding keeps the steps above it, the 200 passes
        // end the loop and the last p stands.
        if (largest < 1e-13)
            break;
    }
    Reference r;
    r.parameters = p;
    r.rse = heightRse(model, r, trees, static_cast<int>(m));
    return r;
}

// The tolerance scales with the expected value, so an expected 0 demands exactly 0. That is how
// the log-scale error of the nonlinear fits is checked.
void expectRelative(double expected, double actual, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << what;
}

struct DataSet {
    const char* name;
    Trees trees;
    // The curve the heights were drawn from, as starting values of the
    // reference for Michaelis-Menten, Naslund and Chapman-Richards.
    std::vector<double> mm, naslund, chapman;
};

std::vector<DataSet> dataSets()
{
    // These three forms also occur in referenceCurve, so the parameters here can serve there as
    // starting values.
    const Curve saturating = [](double D) { return 1.3 + 24.0 * D / (11.0 + D); };
    const Curve sigmoid = [](double D) { return 1.3 + 22.0 * std::pow(1 - std::exp(-0.07 * D), 1.6); };
    const Curve naslund = [](double D) { return 1.3 + std::pow(D / (1.4 + 0.21 * D), 2); };
    std::vector<DataSet> sets;
    // The form that drew the heights starts at its true parameters, here {24, 11}; the other two
    // start at values of their own.
    sets.push_back({"saturating curve, 300 trees",
                    drawing(saturating, 300, 2, 45, 1.2, false, 11),
                    {24, 11},
                    {1.5, 0.2},
                    {20, 0.07, 1}});
    sets.push_back({"sigmoid curve, 400 trees",
                    drawing(sigmoid, 400, 1, 50, 1.0, false, 22),
                    {30, 20},
                    {1.8, 0.2},
                    {22, 0.07, 1.6}});
    // A stand of many small stems, noise growing with height, and five
    // outliers: broken tops and heights read a few metres too high.
    DataSet real{"real-shaped stand with outliers",
                 drawing(naslund, 250, 1, 35, 0.08, true, 33),
                 {25, 15},
                 {1.4, 0.21},
                 {20, 0.08, 1.2}};
    // Of these indices only 7 is odd: that height gains 6.5 m, and the other four are cut to 45 %,
    // 20 m becoming 9 m. They must stay below the 250 trees drawn.
    for (const size_t i : {7u, 50u, 120u, 190u, 240u})
        real.trees.heights[i] = i % 2 == 0 ? real.trees.heights[i] * 0.45 : real.trees.heights[i] + 6.5;
    sets.push_back(std::move(real));
    return sets;
}

TEST(HeightModels, EachFitAgreesWithAnIndependentReference)
{
    for (const DataSet& set : dataSets()) {
        const std::vector<HeightFit> fits = fittingHeightModels(set.trees.diameters, set.trees.heights);
        ASSERT_EQ(fits.size(), AllModels.size());
        // The best model is found again here, as the lowest reference RSE among the rising fits,
        // to check the choice as well as the parameters.
        double lowest = INFINITY;
        std::optional<HeightModel> best;
        for (const HeightFit& fit : fits) {
            const std::string what = std::string(set.name) + ", " + modelName(fit.model).toStdString();
            Reference reference;
            switch (fit.model) {
            case HeightModel::LogLog:
            case HeightModel::LogLog2: reference = logReference(fit.model, set.trees); break;
            case HeightModel::MichaelisMenten: reference = nonlinearReference(fit.model, set.trees, set.mm); break;
            case HeightModel::Naslund: reference = nonlinearReference(fit.model, set.trees, set.naslund); break;
            case HeightModel::ChapmanRichards: reference = nonlinearReference(fit.model, set.trees, set.chapman); break;
            }
            ASSERT_TRUE(fit.converged) << what;
            ASSERT_EQ(fit.parameters.size(), reference.parameters.size()) << what;
            for (size_t j = 0; j < fit.parameters.size(); ++j)
                expectRelative(reference.parameters[j], fit.parameters[j], 1e-6,
                               what + ", parameter " + std::to_string(j));
            expectRelative(reference.logScaleError, fit.logScaleError, 1e-6, what + ", log-scale error");
            expectRelative(reference.rse, fit.rse, 1e-6, what + ", RSE");
            EXPECT_EQ(fit.n, static_cast<int>(set.trees.diameters.size())) << what;
            EXPECT_EQ(fit.minDiameter, *std::min_element(set.trees.diameters.begin(), set.trees.diameters.end()));
            EXPECT_EQ(fit.maxDiameter, *std::max_element(set.trees.diameters.begin(), set.trees.diameters.end()));
            // A parabola in ln D falls past its vertex; the other forms
            // fitted to rising data rise.
            bool rising = true;
            // The vertex of p[1] * l + p[2] * l * l lies at l = -p[1] / (2 * p[2]). With 2 and
            // -0.25 that is ln D = 4, or 54.6 cm, so the curve still rises over a stand whose
            // thickest tree has 45 cm.
            if (fit.model == HeightModel::LogLog2 && reference.parameters[2] < 0)
                rising = std::exp(-reference.parameters[1] / (2 * reference.parameters[2])) >= fit.maxDiameter;
            EXPECT_EQ(fit.rising, rising) << what;
            if (rising && reference.rse < lowest) {
                lowest = reference.rse;
                best = fit.model;
            }
        }
        const std::optional<HeightFit> chosen = choosingHeightFit(fits);
        ASSERT_TRUE(chosen && best) << set.name;
        EXPECT_EQ(modelName(chosen->model), modelName(*best)) << set.name;
    }
}

TEST(HeightModels, PredictionsUseTheFittedCurveWithTheBiasCorrectionOfTheLogForms)
{
    const Trees trees = dataSets()[0].trees;
    for (const HeightFit& fit : fittingHeightModels(trees.diameters, trees.heights)) {
        // The factor is 1 for the nonlinear forms, so one formula covers the five models. The
        // fit's own parameters go into both sides, which leaves only rounding and allows the tight
        // 1e-14.
        const double correction = std::exp(fit.logScaleError * fit.logScaleError / 2);
        for (const double D : {2.0, 17.5, 45.0})
            expectRelative(referenceCurve(fit.model, fit.parameters, D) * correction, fit.predicting(D), 1e-14,
                           modelName(fit.model).toStdString() + " at " + std::to_string(D));
    }
}

TEST(HeightModels, FallingOrTooFewTreesGiveNoUsableFit)
{
    // Heights that fall with the diameter: log-log fits a falling line.
    Trees falling;
    for (int i = 0; i < 30; ++i) {
        falling.diameters.push_back(2 + i);
        // Falls at each step despite the sine: 0.3 * sin changes by at most 0.29 from one i to the
        // next, less than the 0.4 taken off.
        falling.heights.push_back(20 - 0.4 * i + 0.3 * std::sin(i));
    }
    const std::vector<HeightFit> fits = fittingHeightModels(falling.diameters, falling.heights);
    // The log-log fit is expected first. It converges and is still not usable, so callers must not
    // take converged for usable.
    EXPECT_TRUE(fits[0].converged);
    EXPECT_LT(fits[0].parameters[1], 0);
    EXPECT_FALSE(fits[0].usable());
    const std::optional<HeightFit> chosen = choosingHeightFit(fits);
    // Another form may still be chosen, or none; if one is, it must not predict less at the
    // thickest tree than at the thinnest.
    if (chosen) {
        EXPECT_LE(chosen->predicting(chosen->minDiameter), chosen->predicting(chosen->maxDiameter));
    }

    // Three trees: no three-parameter form has a residual degree of freedom.
    const std::vector<double> D{5, 10, 20};
    // Two parameters leave 3 - 2 = 1 degree of freedom; three leave 0, and the RSE would divide by
    // it.
    const std::vector<double> H{5, 9, 14};
    for (const HeightFit& fit : fittingHeightModels(D, H))
        EXPECT_EQ(fit.usable(), parameterCount(fit.model) == 2) << modelName(fit.model).toStdString();
}

TEST(HeightModels, ANamedModelIsUsedWhenItIsUsable)
{
    const Trees trees = dataSets()[1].trees;
    const std::vector<HeightFit> fits = fittingHeightModels(trees.diameters, trees.heights);
    for (const HeightModel model : AllModels) {
        const std::optional<HeightFit> chosen = choosingHeightFit(fits, model);
        ASSERT_TRUE(chosen);
        // Finds the fit by the model's place in AllModels, so the fits must come in that order.
        const HeightFit& named =
            fits[static_cast<size_t>(std::find(AllModels.begin(), AllModels.end(), model) - AllModels.begin())];
        // A named model that is not usable gives way to the automatic choice rather than to no
        // fit.
        EXPECT_EQ(modelName(chosen->model), modelName(named.usable() ? model : choosingHeightFit(fits)->model));
    }
}

TEST(HeightModels, NamesAsUsersTypeThem)
{
    // Case, hyphens, spaces, the en dash and the accent make no difference, but a part of a name
    // such as "chapman" is not accepted.
    const struct {
        const char* typed;
        std::optional<HeightModel> model;
    } rows[] = {
        {"log-log", HeightModel::LogLog},
        {"LOGLOG", HeightModel::LogLog},
        {"log-log 2", HeightModel::LogLog2},
        {"log-log-2", HeightModel::LogLog2},
        {"michaelis-menten", HeightModel::MichaelisMenten},
        {"Michaelis\u2013Menten", HeightModel::MichaelisMenten},
        {"naslund", HeightModel::Naslund},
        {"N\u00E4slund", HeightModel::Naslund},
        {"chapman-richards", HeightModel::ChapmanRichards},
        {"chapman", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(modelNamed(QString::fromUtf8(row.typed)), row.model) << row.typed;
    // Names offered to the user must be readable back, so a new entry in that list needs its match
    // in modelNamed.
    for (const QString& typed : typedModelNames().split(QStringLiteral(", ")))
        EXPECT_TRUE(modelNamed(typed)) << typed.toStdString();
}

} // namespace
} // namespace lignovar::testing
