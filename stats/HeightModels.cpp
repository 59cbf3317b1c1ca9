/*
 * Fits height-diameter curves to measured trees and picks one for estimating further heights. The
 * log forms are solved directly by linear least squares; the nonlinear ones are iterated by GSL
 * from starting values read off the log-log curve, so that fit comes first and its failure leaves
 * them unusable. Both paths fill a HeightFit in the same order: parameters, convergence, range and
 * rising test, then the error in metres, because the last two evaluate the finished curve. The
 * final choice compares that error, which is in metres whatever form was fitted.
 */
#include "stats/HeightModels.h"

#include <QStringList>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace lignovar::HeightModels {
namespace {

// Points of the diameter range at which a curve is tested for falling.
constexpr int RisingTestPoints = 256;
// Solver limits: relative step and gradient below these end the iterations;
// a fit still moving after MaximumIterations steps has not converged (R's nls
// stops at 50).
constexpr int MaximumIterations = 100;
constexpr double StepTolerance = 1e-12;
constexpr double GradientTolerance = 1e-12;

// Views of the caller's arrays, not copies: the arrays must outlive the fit, and index i is the
// same tree in both.
struct Observations {
    std::span<const double> diameters; // cm
    std::span<const double> heights;   // m
};

// The bare formula of each form. The log forms come back from the logarithm without the bias
// correction, which predicting() adds. Example for Michaelis-Menten with a = 30, b = 20, D = 20:
// 1.3 + 600 / 40 = 16.3 m.
double curve(HeightModel model, const double* p, double D)
{
    switch (model) {
    case HeightModel::LogLog: return std::exp(p[0] + p[1] * std::log(D));
    case HeightModel::LogLog2: {
        const double l = std::log(D);
        return std::exp(p[0] + p[1] * l + p[2] * (l * l));
    }
    case HeightModel::MichaelisMenten: return BreastHeight + p[0] * D / (p[1] + D);
    case HeightModel::Naslund: {
        const double q = p[0] + p[1] * D;
        return BreastHeight + D * D / (q * q);
    }
    case HeightModel::ChapmanRichards: return BreastHeight + p[0] * std::pow(1 - std::exp(-p[1] * D), p[2]);
    }
    return std::nan("");
}

// The GSL error handler aborts by default; every failure is read from the
// status codes instead.
void quietingGsl()
{
    // A local static is initialised once even with several threads, so repeated calls cost
    // nothing. The handler is global to the process: switching it off changes every other use of
    // GSL too.
    static const bool quiet = [] {
        gsl_set_error_handler_off();
        return true;
    }();
    (void)quiet;
}

// Call it once the parameters, logScaleError and converged are final, since it evaluates the curve
// through predicting(). A fit that did not converge still gets its diameter range, but rising
// stays false.
void settingRangeAndRising(HeightFit& fit, const Observations& data)
{
    const auto [low, high] = std::minmax_element(data.diameters.begin(), data.diameters.end());
    fit.minDiameter = *low;
    fit.maxDiameter = *high;
    if (!fit.converged)
        return;
    // Minus infinity lets the first point pass: the tolerance subtracted from it is infinite too,
    // and the result stays minus infinity rather than NaN.
    double previous = -HUGE_VAL;
    fit.rising = true;
    // Both ends are tested, so 256 steps make 257 points; from 10 to 40 cm they lie about 0.12 cm
    // apart. The loop ends at the first fall or non-finite height.
    for (int i = 0; i <= RisingTestPoints && fit.rising; ++i) {
        const double D = fit.minDiameter + (fit.maxDiameter - fit.minDiameter) * i / RisingTestPoints;
        const double H = fit.predicting(D);
        // A fall within rounding noise of a level curve is no fall.
        fit.rising = std::isfinite(H) && H >= previous - 1e-12 * std::fabs(previous);
        previous = H;
    }
}

// Residuals are taken on heights in metres for the log forms too, which makes the errors of
// different forms comparable. It needs more trees than parameters; callers ask for it only after
// convergence, which implies that. With 12 trees, two parameters and a sum of squares of 40 it
// gives sqrt(40 / 10) = 2 m.
double heightRse(const HeightFit& fit, const Observations& data)
{
    double squares = 0;
    for (size_t i = 0; i < data.diameters.size(); ++i) {
        const double r = data.heights[i] - fit.predicting(data.diameters[i]);
        squares += r * r;
    }
    return std::sqrt(squares / static_cast<double>(fit.n - parameterCount(fit.model)));
}

// A fit of the model on the data before the solver: not converged, its
// parameters not numbers.
HeightFit unsolved(HeightModel model, const Observations& data)
{
    HeightFit fit;
    fit.model = model;
    fit.n = static_cast<int>(data.diameters.size());
    // The length set here is what both fitting functions read back as p, the number of columns of
    // their matrices.
    fit.parameters.assign(static_cast<size_t>(parameterCount(model)), std::nan(""));
    return fit;
}

// ln H on 1, ln D (and (ln D)^2) by GSL's linear least squares.
HeightFit fittingLogForm(HeightModel model, const Observations& data)
{
    HeightFit fit = unsolved(model, data);
    const size_t n = data.diameters.size();
    const size_t p = fit.parameters.size();
    // Strictly more trees than parameters: with n equal to p the residual variance below would
    // divide by zero.
    if (n > p) {
        const std::unique_ptr<gsl_matrix, decltype(&gsl_matrix_free)> X(gsl_matrix_alloc(n, p), gsl_matrix_free);
        const std::unique_ptr<gsl_vector, decltype(&gsl_vector_free)> y(gsl_vector_alloc(n), gsl_vector_free);
        const std::unique_ptr<gsl_vector, decltype(&gsl_vector_free)> c(gsl_vector_alloc(p), gsl_vector_free);
        const std::unique_ptr<gsl_matrix, decltype(&gsl_matrix_free)> cov(gsl_matrix_alloc(p, p), gsl_matrix_free);
        const std::unique_ptr<gsl_multifit_linear_workspace, decltype(&gsl_multifit_linear_free)> work(
            gsl_multifit_linear_alloc(n, p), gsl_multifit_linear_free);
        for (size_t i = 0; i < n; ++i) {
            const double l = std::log(data.diameters[i]);
            gsl_matrix_set(X.get(), i, 0, 1.0);
            gsl_matrix_set(X.get(), i, 1, l);
            // The matrix has a third column only for the quadratic form.
            if (p == 3)
                gsl_matrix_set(X.get(), i, 2, l * l);
            gsl_vector_set(y.get(), i, std::log(data.heights[i]));
        }
        double squares = 0;
        if (gsl_multifit_linear(X.get(), y.get(), c.get(), cov.get(), &squares, work.get()) == GSL_SUCCESS) {
            for (size_t j = 0; j < p; ++j)
                fit.parameters[j] = gsl_vector_get(c.get(), j);
            // Set before predicting() is called, which multiplies by exp(s^2 / 2). An s of 0.2
            // raises the heights by exp(0.02), about 2 %.
            fit.logScaleError = std::sqrt(squares / static_cast<double>(n - p));
            // Nothing iterates here, so converged means that GSL succeeded and gave finite
            // numbers.
            fit.converged =
                std::all_of(fit.parameters.begin(), fit.parameters.end(), [](double v) { return std::isfinite(v); })
                && std::isfinite(fit.logScaleError);
        }
    }
    settingRangeAndRising(fit, data);
    fit.rse = fit.converged ? heightRse(fit, data) : std::nan("");
    return fit;
}

// Reaches the two callbacks below through GSL's untyped params pointer.
struct NonlinearProblem {
    HeightModel model;
    Observations data;
};

// Model minus measured height, in that order, so that the Jacobian is the plain derivative of the
// curve. Turning the sign here without turning it there would send the solver the wrong way.
// Reading x->data as an array relies on a stride of 1.
int residuals(const gsl_vector* x, void* params, gsl_vector* f)
{
    const auto& problem = *static_cast<const NonlinearProblem*>(params);
    for (size_t i = 0; i < problem.data.diameters.size(); ++i)
        gsl_vector_set(f, i, curve(problem.model, x->data, problem.data.diameters[i]) - problem.data.heights[i]);
    return GSL_SUCCESS;
}

// One row per tree, one column per parameter, in the order curve() reads them. A change to a
// formula there needs the same change here.
int jacobian(const gsl_vector* x, void* params, gsl_matrix* J)
{
    const auto& problem = *static_cast<const NonlinearProblem*>(params);
    const double a = gsl_vector_get(x, 0);
    const double b = gsl_vector_get(x, 1);
    for (size_t i = 0; i < problem.data.diameters.size(); ++i) {
        const double D = problem.data.diameters[i];
        switch (problem.model) {
        case HeightModel::MichaelisMenten: {
            // With a = 30, b = 20 and D = 20 the row is 20 / 40 = 0.5 and -600 / 1600 = -0.375.
            const double q = b + D;
            gsl_matrix_set(J, i, 0, D / q);
            gsl_matrix_set(J, i, 1, -a * D / (q * q));
            break;
        }
        case HeightModel::Naslund: {
            // The derivative by b is the one by a times D, the inner derivative of q. With a = 1,
            // b = 0.2 and D = 20, q is 5 and the row is -6.4 and -128.
            const double q = a + b * D;
            const double q3 = q * q * q;
            gsl_matrix_set(J, i, 0, -2 * D * D / q3);
            gsl_matrix_set(J, i, 1, -2 * D * D * D / q3);
            break;
        }
        case HeightModel::ChapmanRichards: {
            // Read only in this case, as the other forms have a vector of two entries.
            const double c = gsl_vector_get(x, 2);
            const double e = std::exp(-b * D);
            const double u = 1 - e;
            const double uc = std::pow(u, c);
            // uc / u below stands for u^(c - 1), which saves a second power. The logarithm needs u
            // above 0, that is b D above 0.
            gsl_matrix_set(J, i, 0, uc);
            gsl_matrix_set(J, i, 1, a * c * (uc / u) * D * e);
            gsl_matrix_set(J, i, 2, a * uc * std::log(u));
            break;
        }
        case HeightModel::LogLog:
        case HeightModel::LogLog2: return GSL_EINVAL;
        }
    }
    return GSL_SUCCESS;
}

// Least-squares line y = intercept + slope x.
struct Line {
    // NaN marks a line that could not be fitted; it fails the callers' tests, which then take
    // their fallback values.
    double intercept = std::nan("");
    double slope = std::nan("");
};

Line fittingLine(const std::vector<double>& x, const std::vector<double>& y)
{
    Line line;
    if (x.size() < 2)
        return line;
    const double n = static_cast<double>(x.size());
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double sxy = 0;
    double sxx = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    // Equal x values leave no slope to find, and the line stays NaN. For x = 1, 2, 3 and y = 3, 5,
    // 7, sxy is 4 and sxx 2: slope 2, intercept 1.
    if (sxx > 0) {
        line.slope = sxy / sxx;
        line.intercept = my - line.slope * mx;
    }
    return line;
}

// Starting values of a nonlinear form from the smooth log-log curve at the
// observed diameters, each form linearised where it can be.
std::vector<double> startingValues(HeightModel model, const HeightFit& logLog, const Observations& data)
{
    std::vector<double> D;
    std::vector<double> above; // predicted height above breast height, m
    for (const double d : data.diameters) {
        // The smooth curve is used rather than the measured heights, so scatter does not disturb
        // the linearised forms. Points at or below breast height are dropped, for the reciprocal
        // and the square root below need a positive rise.
        const double rise = logLog.predicting(d) - BreastHeight;
        if (rise > 0) {
            D.push_back(d);
            above.push_back(rise);
        }
    }
    const double meanDiameter =
        std::accumulate(data.diameters.begin(), data.diameters.end(), 0.0) / static_cast<double>(data.diameters.size());
    // Measured from breast height. The 1.0 for an empty list keeps the fallbacks below finite.
    const double tallest = D.empty() ? 1.0 : *std::max_element(above.begin(), above.end());
    switch (model) {
    case HeightModel::MichaelisMenten: {
        // 1 / (H - 1.3) = 1 / a + (b / a) / D
        std::vector<double> x, y;
        for (size_t i = 0; i < D.size(); ++i) {
            x.push_back(1 / D[i]);
            y.push_back(1 / above[i]);
        }
        const Line line = fittingLine(x, y);
        // Both must be positive for a and b to be so. An intercept of 0.04 and a slope of 0.8 give
        // a = 25 and b = 20. The fallback curve reaches half of a, the tallest rise, at the mean
        // diameter.
        if (line.intercept > 0 && line.slope > 0)
            return {1 / line.intercept, line.slope / line.intercept};
        return {2 * tallest, meanDiameter};
    }
    case HeightModel::Naslund: {
        // D / sqrt(H - 1.3) = a + b D
        std::vector<double> y;
        for (size_t i = 0; i < D.size(); ++i)
            y.push_back(D[i] / std::sqrt(above[i]));
        const Line line = fittingLine(D, y);
        // For large D the curve tends to 1 / b^2 above breast height, so the fallback b makes it
        // level off at the tallest rise.
        if (std::isfinite(line.intercept) && std::isfinite(line.slope))
            return {line.intercept, line.slope};
        return {1.0, 1 / std::sqrt(tallest)};
    }
    case HeightModel::ChapmanRichards: {
        // With c = 1: -ln(1 - (H - 1.3) / a) = b D, a somewhat above the tallest.
        const double a = 1.5 * tallest;
        // Slope of a line through the origin. As a is 1.5 times the tallest rise, the ratio under
        // the logarithm is at most 2/3 and the logarithm stays finite.
        double sxy = 0;
        double sxx = 0;
        for (size_t i = 0; i < D.size(); ++i) {
            sxy += D[i] * -std::log(1 - above[i] / a);
            sxx += D[i] * D[i];
        }
        const double b = sxx > 0 && sxy > 0 ? sxy / sxx : 1 / meanDiameter;
        return {a, b, 1.0};
    }
    case HeightModel::LogLog:
    case HeightModel::LogLog2: break;
    }
    return {};
}

// Without a converged log-log fit there are no starting values, and the result stays unsolved.
HeightFit fittingNonlinearForm(HeightModel model, const Observations& data, const HeightFit& logLog)
{
    HeightFit fit = unsolved(model, data);
    const size_t n = data.diameters.size();
    const size_t p = fit.parameters.size();
    if (n > p && logLog.converged) {
        quietingGsl();
        // GSL keeps only a pointer to this object, so it must live until the driver has returned.
        NonlinearProblem problem{model, data};
        gsl_multifit_nlinear_fdf fdf{};
        fdf.f = residuals;
        fdf.df = jacobian;
        // Second derivatives serve geodesic acceleration, which the default method does not use.
        fdf.fvv = nullptr;
        fdf.n = n;
        fdf.p = p;
        fdf.params = &problem;
        gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
        // The normal equations of two or three parameters: far cheaper per
        // step than a QR factorisation of the whole Jacobian.
        settings.solver = gsl_multifit_nlinear_solver_cholesky;
        const std::unique_ptr<gsl_multifit_nlinear_workspace, decltype(&gsl_multifit_nlinear_free)> work(
            gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, n, p), gsl_multifit_nlinear_free);
        // The view below borrows this buffer, which must hold p values and stay alive through the
        // initialisation.
        std::vector<double> start = startingValues(model, logLog, data);
        gsl_vector_view x0 = gsl_vector_view_array(start.data(), p);
        int info = 0;
        // The order matters: a failed allocation gives a null workspace, and the driver needs an
        // initialised one. Running out of iterations is also a failure status, and the parameters
        // then stay NaN.
        if (work && gsl_multifit_nlinear_init(&x0.vector, &fdf, work.get()) == GSL_SUCCESS
            && gsl_multifit_nlinear_driver(MaximumIterations, StepTolerance, GradientTolerance, 0.0, nullptr, nullptr,
                                           &info, work.get())
                   == GSL_SUCCESS) {
            const gsl_vector* x = gsl_multifit_nlinear_position(work.get());
            for (size_t j = 0; j < p; ++j)
                fit.parameters[j] = gsl_vector_get(x, j);
            fit.converged =
                std::all_of(fit.parameters.begin(), fit.parameters.end(), [](double v) { return std::isfinite(v); });
        }
    }
    settingRangeAndRising(fit, data);
    fit.rse = fit.converged ? heightRse(fit, data) : std::nan("");
    // Finite parameters can still give heights that overflow or are not numbers. Withdrawing
    // convergence makes usable() false, so the choice by lowest error does not meet a NaN.
    if (!std::isfinite(fit.rse))
        fit.converged = false;
    return fit;
}

} // namespace

QString modelName(HeightModel model)
{
    switch (model) {
    case HeightModel::LogLog: return QStringLiteral("log-log");
    case HeightModel::LogLog2: return QStringLiteral("log-log 2");
    case HeightModel::MichaelisMenten: return QStringLiteral("Michaelis\u2013Menten");
    case HeightModel::Naslund: return QStringLiteral("N\u00E4slund");
    case HeightModel::ChapmanRichards: return QStringLiteral("Chapman\u2013Richards");
    }
    return {};
}

// The wanted name and the display names are folded alike, so "Log-Log 2", "log-log-2" and
// "loglog2" all become "loglog2". A new model needs a name that stays distinct after folding.
std::optional<HeightModel> modelNamed(const QString& name)
{
    // Lower case, without blanks, hyphens and dashes, the umlaut as a.
    const auto folded = [](const QString& text) {
        QString out;
        for (const QChar c : text.toCaseFolded()) {
            if (c.isSpace() || c == QLatin1Char('-') || c == QChar(0x2013) || c == QLatin1Char('_'))
                continue;
            out += c == QChar(0x00E4) ? QLatin1Char('a') : c;
        }
        return out;
    };
    const QString wanted = folded(name);
    for (const HeightModel model : AllModels)
        if (folded(modelName(model)) == wanted)
            return model;
    return std::nullopt;
}

// Each name must fold to the same text as modelName() gives, or modelNamed() would refuse what the
// help offers.
QString typedModelName(HeightModel model)
{
    switch (model) {
    case HeightModel::LogLog: return QStringLiteral("log-log");
    case HeightModel::LogLog2: return QStringLiteral("log-log-2");
    case HeightModel::MichaelisMenten: return QStringLiteral("michaelis-menten");
    case HeightModel::Naslund: return QStringLiteral("naslund");
    case HeightModel::ChapmanRichards: break;
    }
    return QStringLiteral("chapman-richards");
}

QString typedModelNames()
{
    QStringList names;
    for (const HeightModel model : AllModels)
        names.append(typedModelName(model));
    return names.join(QStringLiteral(", "));
}

// Sizes the parameter vector and sets the degrees of freedom, so it must agree with the entries
// curve() reads.
int parameterCount(HeightModel model)
{
    return model == HeightModel::LogLog2 || model == HeightModel::ChapmanRichards ? 3 : 2;
}

// A mean on the log scale comes back as a median height; the factor turns it into a mean, assuming
// normal errors. The diameter is not checked against the fitted range.
double HeightFit::predicting(double diameter) const
{
    const double H = curve(model, parameters.data(), diameter);
    if (model == HeightModel::LogLog || model == HeightModel::LogLog2)
        return H * std::exp(logScaleError * logScaleError / 2);
    return H;
}

HeightFit fittingHeightModel(HeightModel model, std::span<const double> diameters, std::span<const double> heights)
{
    const Observations data{diameters, heights};
    if (model == HeightModel::LogLog || model == HeightModel::LogLog2)
        return fittingLogForm(model, data);
    return fittingNonlinearForm(model, data, fittingLogForm(HeightModel::LogLog, data));
}

std::vector<HeightFit> fittingHeightModels(std::span<const double> diameters, std::span<const double> heights)
{
    const Observations data{diameters, heights};
    std::vector<HeightFit> fits;
    fits.push_back(fittingLogForm(HeightModel::LogLog, data));
    fits.push_back(fittingLogForm(HeightModel::LogLog2, data));
    // The log-log fit pushed first serves all three forms, so it is computed once; it must stay at
    // the front.
    for (const HeightModel model : {HeightModel::MichaelisMenten, HeightModel::Naslund, HeightModel::ChapmanRichards})
        fits.push_back(fittingNonlinearForm(model, data, fits.front()));
    return fits;
}

std::optional<HeightFit> choosingHeightFit(const std::vector<HeightFit>& fits, std::optional<HeightModel> named)
{
    // A named model that is not usable falls through to the best of the others. The strict
    // comparison below keeps the earlier fit on a tie: errors of 1.8, 1.6 and 1.6 give the second.
    if (named)
        for (const HeightFit& fit : fits)
            if (fit.model == *named && fit.usable())
                return fit;
    std::optional<HeightFit> best;
    for (const HeightFit& fit : fits)
        if (fit.usable() && (!best || fit.rse < best->rse))
            best = fit;
    return best;
}

} // namespace lignovar::HeightModels
