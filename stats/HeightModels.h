#pragma once
// Height-diameter models fitted on the trees of an inventory whose height
// was measured, to estimate the heights that were not. D is the diameter in
// cm and H the height in m, whatever units the data use:
//
//   log-log           ln H = a + b ln D
//   log-log 2         ln H = a + b ln D + c (ln D)^2
//   Michaelis-Menten  H = 1.3 + a D / (b + D)
//   Naslund           H = 1.3 + D^2 / (a + b D)^2
//   Chapman-Richards  H = 1.3 + a (1 - exp(-b D))^c
//
// The log forms are least squares on the logarithms (GSL's linear least
// squares), back-transformed with the usual bias correction exp(s^2 / 2), s
// the residual standard error on the log scale. The others are nonlinear
// least squares by GSL's trust-region solver (Levenberg-Marquardt), started
// from values derived from the log-log fit. A fit is usable only when it
// converged to finite parameters and its curve rises (or stays level) with
// D over the diameters it was fitted on.

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace lignovar::HeightModels {

enum class HeightModel { LogLog, LogLog2, MichaelisMenten, Naslund, ChapmanRichards };

inline constexpr std::array<HeightModel, 5> AllModels{HeightModel::LogLog, HeightModel::LogLog2,
                                                      HeightModel::MichaelisMenten, HeightModel::Naslund,
                                                      HeightModel::ChapmanRichards};

// "log-log", "log-log 2", "Michaelis–Menten", "Näslund", "Chapman–Richards"
// (with the en dash and the umlaut).
QString modelName(HeightModel model);
// The model a user names: the names above, compared without case, with a
// hyphen for the dash and "naslund" for the umlaut also accepted
// ("loglog2", "michaelis-menten", "naslund", "chapman-richards").
std::optional<HeightModel> modelNamed(const QString& name);
// The name of a model as a user types it: "log-log", "log-log-2",
// "michaelis-menten", "naslund", "chapman-richards".
QString typedModelName(HeightModel model);
// The names a user may type, for help and messages: "log-log, log-log-2,
// michaelis-menten, naslund, chapman-richards".
QString typedModelNames();
// Number of fitted parameters: 2 or 3 (the log forms' s is not counted).
int parameterCount(HeightModel model);

// Breast height, in m: the curves of the nonlinear forms start there.
inline constexpr double BreastHeight = 1.3;

struct HeightFit {
    HeightModel model = HeightModel::LogLog;
    // a, b and for three-parameter forms c.
    std::vector<double> parameters;
    // The log forms: residual standard error of the logarithms (the bias
    // correction uses it); 0 for the others.
    double logScaleError = 0;
    // Residual standard error of the heights in m: sqrt(sum of squared
    // residuals / (n - parameters)), the residuals of the back-transformed,
    // bias-corrected log forms included.
    double rse = 0;
    int n = 0;              // trees fitted
    double minDiameter = 0; // cm, the diameters fitted on
    double maxDiameter = 0; // cm
    bool converged = false; // the solver reached its tolerances
    bool rising = false;    // the curve does not fall with D over [minDiameter, maxDiameter]
    bool usable() const { return converged && rising; }
    // Height in m at a diameter in cm.
    double predicting(double diameter) const;
};

// The fit of one model on n trees (diameters in cm above 0, heights in m
// above 0, the same count). Fewer trees than parameters plus one give a
// fit that is not usable.
HeightFit fittingHeightModel(HeightModel model, std::span<const double> diameters, std::span<const double> heights);

// Every model, in the order of AllModels.
std::vector<HeightFit> fittingHeightModels(std::span<const double> diameters, std::span<const double> heights);

// The usable fit of lowest RSE (the first of them on a tie), or the named
// model's when it is usable; none when no fit is usable.
std::optional<HeightFit> choosingHeightFit(const std::vector<HeightFit>& fits,
                                           std::optional<HeightModel> named = std::nullopt);

} // namespace lignovar::HeightModels
