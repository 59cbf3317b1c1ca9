// Missing heights of a bushland inventory: read as NA or -, estimated from
// the measured trees (own curve or pooled), said in the block after the
// report and in the detail export, or refused with the counts.

#include "tests/bushland/BushlandTestSupport.h"

#include "bushland/DetailExport.h"
#include "bushland/HeightEstimation.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace lignovar::testing {
namespace {

using HeightModels::HeightModel;

// Keeps one inventory object per test, so that a test can run a report and then look at the tables
// the run left behind.
class HeightEstimationTest : public BushlandTest {
protected:
    // The plot area of 0.01 has to agree with the one the tests pass to CollectingBushlandDetail.
    // Estimating is the default here; a test that wants a missing height refused asks for Stop.
    static BushlandRequest request(const QString& text, MissingHeights missing = MissingHeights::Estimate)
    {
        BushlandRequest r;
        r.location = QStringLiteral("Lot 14");
        r.landArea = 12.5;
        r.plotArea = 0.01;
        r.dataText = text;
        r.missingHeights = missing;
        return r;
    }

    // Runs on the shared data member, so whatever a test needs from the tables of one run has to
    // be collected before the next run.
    BushlandResult computing(const BushlandRequest& r) { return ComputingBushlandReport(data, r); }

    DataStrctUnCultived data;
};

// The example inventory with the height field of every second tree (the
// second, fourth ... data line) replaced by token; the numbers of the
// lines changed.
QString removingEverySecondHeight(const QString& text, const QString& token, std::vector<int>* removed = nullptr)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        // Even indexes lose their height, so the first tree keeps its own. Of 27 data lines, 13
        // are changed: 2, 4 and so on up to 26. The empty piece after a final newline is passed
        // over.
        if (lines[i].isEmpty() || i % 2 != 0)
            continue;
        QStringList fields = lines[i].split(QLatin1Char('\t'));
        // Relies on fields parted by tabs with the height last; a column added after it would be
        // overwritten instead.
        fields.last() = token;
        lines[i] = fields.join(QLatin1Char('\t'));
        // The numbers are collected in rising order, which lets a test compare them directly with
        // the lines it finds estimated.
        if (removed)
            removed->push_back(i);
    }
    return lines.join(QLatin1Char('\n'));
}

// SAB and ERR trees on a known curve: 12 SAB measured over 6 to 25.8 cm and
// 3 without a height, 3 ERR measured and 2 without, one ERP without a
// height (its equation uses none); one tree a plot.
QString mixedInventory()
{
    // A rising curve that starts at 1.3 m for a diameter of 0 and flattens as D grows; 6 cm gives
    // 1.3 + 36 / 2.8², about 5.89 m.
    const auto height = [](double D) { return 1.3 + D * D / std::pow(1.6 + 0.2 * D, 2); };
    QString text = QStringLiteral("Plot\tSpecies\tTree\tCode\tDiameter\tHeight\n");
    int plot = 0;
    // Captures text and plot by reference, so each call adds a line and moves on to a new plot.
    // Without a height it writes NA and wobble has no effect; otherwise the height is rounded to
    // two decimals.
    const auto line = [&](const char* code, double D, std::optional<double> H, double wobble) {
        text += QStringLiteral("%1\t%2\t1\tDBH\t%3\t%4\n")
                    .arg(QString::number(++plot), QLatin1String(code), QString::number(D),
                         H ? QString::number(*H + wobble, 'f', 2) : QStringLiteral("NA"));
    };
    // The wobble runs through -0.4, 0 and 0.4 m, which adds up to zero over the 12 trees: they
    // scatter around the curve without shifting it.
    for (int i = 0; i < 12; ++i)
        line("SAB", 6 + 1.8 * i, height(6 + 1.8 * i), (i % 3 - 1) * 0.4);
    // These diameters lie inside the measured 6 to 25.8 cm, so none of the three estimates counts
    // as outside the range.
    for (const double D : {7.0, 15.5, 25.0})
        line("SAB", D, std::nullopt, 0);
    // Three measured trees are too few for a curve of their own, which sends ERR to the pooled
    // one. Their diameters lie within those of SAB and do not widen the pooled range.
    for (const double D : {8.0, 14.0, 21.0})
        line("ERR", D, height(D), 0.3);
    // One tree inside the measured diameters and one beyond 25.8 cm, to give the count of
    // estimates outside the range something to find.
    for (const double D : {10.0, 30.0})
        line("ERR", D, std::nullopt, 0);
    line("ERP", 5, std::nullopt, 0);
    return text;
}

// Guards the whole road: half the example's heights removed give, with
// estimate, a biomass within what the curve's RSE allows around the full
// one, and the detail export marks exactly the removed trees.
TEST_F(HeightEstimationTest, HalfTheExampleHeightsRemovedGiveTheBiomassWithinTheSpreadOfTheCurve)
{
    const QString full = exampleText("bushland-inventory.txt");
    // The reference run. Stop succeeds here because no height is missing, and the result then
    // carries neither height curves nor a block.
    const BushlandResult whole = computing(request(full, MissingHeights::Stop));
    ASSERT_EQ(whole.result, TreatCase::Completed);
    EXPECT_FALSE(whole.heights);
    EXPECT_TRUE(whole.heightsBlock.isEmpty());

    for (const char* token : {"NA", "-"}) {
        SCOPED_TRACE(token);
        std::vector<int> removedLines;
        const QString halved = removingEverySecondHeight(full, QString::fromLatin1(token), &removedLines);
        const BushlandResult estimated = computing(request(halved));
        ASSERT_EQ(estimated.result, TreatCase::Completed);
        ASSERT_TRUE(estimated.heights);
        ASSERT_EQ(estimated.heights->fits.size(), 1u) << "every species is too small for a curve of its own";
        const HeightModels::HeightFit& fit = estimated.heights->fits[0];
        EXPECT_TRUE(platform().messages.empty());

        // Collected now, because the runs for the lower and upper bounds further down work on the
        // same data object.
        const BushlandDetail detail = CollectingBushlandDetail(data, QString(), 0.01);
        ASSERT_EQ(detail.trees.size(), 27u);
        std::vector<int> estimatedLines;
        QStringList lines = halved.split(QLatin1Char('\n'));
        // Both start as copies of the halved text. The loop fills in a number for each estimated
        // tree, while the measured ones stay untouched.
        QStringList lower = lines;
        QStringList upper = lines;
        for (size_t i = 0; i < detail.trees.size(); ++i) {
            const BushlandTreeDetail& tree = detail.trees[i];
            const int line = static_cast<int>(i) + 1; // one tree a line, in the order of the text
            // The source of a height is either this word or the name of the model that estimated
            // it.
            if (tree.heightSource == QLatin1String("measured"))
                continue;
            estimatedLines.push_back(line);
            EXPECT_EQ(tree.heightSource, HeightModels::modelName(fit.model));
            // Compared exactly: the detail must hold the height as the curve gives it, without
            // rounding.
            EXPECT_EQ(tree.height, fit.predicting(tree.diameter));
            // Every estimate two RSE lower, or two higher.
            QStringList fields = lines[line].split(QLatin1Char('\t'));
            // The floor of 0.05 keeps the height of a small tree positive when two RSE exceed its
            // estimate. Seventeen digits let the double survive the way through text unchanged.
            fields.last() = QString::number(std::max(0.05, tree.height - 2 * fit.rse), 'g', 17);
            lower[line] = fields.join(QLatin1Char('\t'));
            fields.last() = QString::number(tree.height + 2 * fit.rse, 'g', 17);
            upper[line] = fields.join(QLatin1Char('\t'));
        }
        // Fails both when a removed height was not estimated and when a measured tree was marked
        // as estimated.
        EXPECT_EQ(estimatedLines, removedLines);

        // Stop doubles as a check here: a line the loop had left without a number would make the
        // run refuse.
        const double low = computing(request(lower.join(QLatin1Char('\n')), MissingHeights::Stop)).estimates.TotalBiom;
        const double high = computing(request(upper.join(QLatin1Char('\n')), MissingHeights::Stop)).estimates.TotalBiom;
        // Taking the smaller and the larger of the two totals avoids assuming that taller trees
        // give the greater biomass. The true total and the estimated one must both lie strictly
        // between them.
        EXPECT_LT(std::min(low, high), whole.estimates.TotalBiom);
        EXPECT_GT(std::max(low, high), whole.estimates.TotalBiom);
        EXPECT_LT(std::min(low, high), estimated.estimates.TotalBiom);
        EXPECT_GT(std::max(low, high), estimated.estimates.TotalBiom);
        // The report itself is the specified one; the block comes apart.
        EXPECT_TRUE(estimated.report.endsWith(QStringLiteral("\r\n")));
        // The heights section belongs in heightsBlock, so a reader of the report finds its layout
        // unchanged by the estimation.
        EXPECT_FALSE(estimated.report.contains(QStringLiteral("Heights")));
        EXPECT_TRUE(estimated.heightsBlock.startsWith(QStringLiteral("\r\nHeights\r\n")));
    }
}

TEST_F(HeightEstimationTest, StopRefusesAMissingHeightWithTheMessageOfABadHeight)
{
    const QString halved = removingEverySecondHeight(exampleText("bushland-inventory.txt"), QStringLiteral("NA"));
    const BushlandResult stopped = computing(request(halved, MissingHeights::Stop));
    EXPECT_EQ(stopped.result, TreatCase::Stopped);
    // A refused inventory leaves no half-filled tree table behind.
    EXPECT_FALSE(data.UnicultDataDic);
    // The second data line: plot 1, SAB, tree 2.
    ASSERT_EQ(platform().messages.size(), 1u);
    // One message although many heights are missing: loading ends at the first.
    EXPECT_EQ(platform().messages[0], warningBox(QStringLiteral(" Error in data entered \nPlot: 1  , Species code: "
                                                                "SAB , Tree number:  2\nLoading of data has stopped"),
                                                 QStringLiteral("Error in data entered")));
}

// Ten measured trees are needed for a curve of one's own. SAB has 12 and gets one; ERR with 3 and
// ERP with none share the curve through all measured trees.
TEST_F(HeightEstimationTest, SpeciesWithEnoughMeasuredTreesGetTheirOwnCurveTheOthersThePooledOne)
{
    const BushlandResult result = computing(request(mixedInventory()));
    ASSERT_EQ(result.result, TreatCase::Completed);
    ASSERT_TRUE(result.heights);
    const HeightEstimation& heights = *result.heights;
    // Checked before the fixed indexes below, which rest on the species keeping the order of the
    // text: SAB, ERR, ERP.
    ASSERT_EQ(heights.species.size(), 3u);
    const SpeciesHeights& sab = heights.species[0];
    const SpeciesHeights& err = heights.species[1];
    const SpeciesHeights& erp = heights.species[2];
    EXPECT_EQ(sab.code, QStringLiteral("SAB"));
    EXPECT_EQ(sab.measured, 12);
    EXPECT_EQ(sab.estimated, 3);
    EXPECT_FALSE(sab.pooled);
    // The member fit is an index into fits, not a curve itself, which is how several species can
    // share one.
    EXPECT_EQ(heights.fits[static_cast<size_t>(sab.fit)].n, 12);
    EXPECT_EQ(err.measured, 3);
    EXPECT_EQ(err.estimated, 2);
    EXPECT_TRUE(err.pooled);
    // The pooled curve takes in the 12 SAB trees as well as the 3 of ERR, although SAB has its
    // own.
    EXPECT_EQ(heights.fits[static_cast<size_t>(err.fit)].n, 15);
    // 30 cm lies past the largest measured diameter, 25.8 cm.
    EXPECT_EQ(err.outsideRange, 1);
    EXPECT_EQ(sab.outsideRange, 0);
    // ERP's equation uses no height, and the pooled curve serves it.
    EXPECT_TRUE(erp.pooled);
    // Estimated all the same, since a curve is at hand; unestimated counts the trees left without
    // a height.
    EXPECT_EQ(erp.estimated, 1);
    EXPECT_EQ(erp.unestimated, 0);

    // Each curve is the choice among the fits of its trees.
    const auto fitted = [](const QString& text, const QString& only) {
        // Fits again from the text, independently of the report, and so shows which trees went
        // into each curve. An empty code takes every species.
        std::vector<double> D, H;
        for (const QString& line : text.split(QLatin1Char('\n')).mid(1)) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // The heading was cut off by mid(1), and the count of six fields drops the empty piece
            // after the last newline.
            if (f.size() == 6 && f[5] != QLatin1String("NA") && (only.isEmpty() || f[1] == only)) {
                D.push_back(f[4].toDouble());
                H.push_back(f[5].toDouble());
            }
        }
        return *HeightModels::choosingHeightFit(HeightModels::fittingHeightModels(D, H));
    };
    const HeightModels::HeightFit own = fitted(mixedInventory(), QStringLiteral("SAB"));
    const HeightModels::HeightFit pooled = fitted(mixedInventory(), QString());
    // The same numbers go through the same fitting functions, so the parameters are compared
    // without a tolerance.
    EXPECT_EQ(heights.fits[static_cast<size_t>(sab.fit)].parameters, own.parameters);
    EXPECT_EQ(heights.fits[static_cast<size_t>(err.fit)].parameters, pooled.parameters);
}

// The block after the report, exact in both languages and both regional
// settings.
TEST_F(HeightEstimationTest, BlockAfterTheReportMatchesItsGoldenFile)
{
    struct Row {
        const char* name;
        bool french;
        const char* golden;
    };
    // English has to come first: the loop switches to French and the decimal comma but does not
    // switch back.
    for (const Row& row : {Row{"English", false, "tests/bushland/golden/heights-block-en.txt"},
                           Row{"French, decimal comma", true, "tests/bushland/golden/heights-block-fr.txt"}}) {
        SCOPED_TRACE(row.name);
        if (row.french) {
            useFrench();
            useFrenchRegionalSettings();
        }
        // Runs after the switch, because the block is written as text during the computation.
        const BushlandResult result = computing(request(mixedInventory()));
        ASSERT_EQ(result.result, TreatCase::Completed);
        expectGolden(result.heightsBlock.toUtf8(), QString::fromLatin1(row.golden));
    }
}

TEST_F(HeightEstimationTest, ANamedModelIsUsedAndOneNotUsableIsSaid)
{
    BushlandRequest r = request(mixedInventory());
    // The request holds for the SAB curve and the pooled one alike, so the loop below looks at
    // both.
    r.heightModel = HeightModel::MichaelisMenten;
    const BushlandResult result = computing(r);
    ASSERT_EQ(result.result, TreatCase::Completed);
    for (const HeightModels::HeightFit& fit : result.heights->fits)
        EXPECT_EQ(fit.model, HeightModel::MichaelisMenten);
    EXPECT_FALSE(result.heightsBlock.contains(QStringLiteral("is not usable")));

    // Heights that level off and drop among the largest trees (broken
    // tops): the parabola of log-log 2 turns down within the diameters
    // measured.
    QString levelling = QStringLiteral("Plot\tSpecies\tTree\tCode\tDiameter\tHeight\n");
    // Diameters run from 6 to 43.4 cm. Past 30 cm each centimetre costs 0.3 m, so the height falls
    // from about 19.6 m at 29.8 cm to about 16.1 m at 43.4 cm.
    for (int i = 0; i < 12; ++i) {
        const double D = 6 + 3.4 * i;
        levelling += QStringLiteral("1\tERR\t%1\tDBH\t%2\t%3\n")
                         .arg(i + 1)
                         .arg(D)
                         .arg(1.3 + 20 * D / (3 + D) - 0.3 * std::max(0.0, D - 30) + 0.1 * (i % 2));
    }
    // The one tree to be estimated, well inside the measured diameters, so that the refusal of the
    // model is the sole thing tested.
    levelling += QStringLiteral("1\tERR\t13\tDBH\t20\tNA\n");
    BushlandRequest named = request(levelling);
    named.heightModel = HeightModel::LogLog2;
    const BushlandResult fallenBack = computing(named);
    ASSERT_EQ(fallenBack.result, TreatCase::Completed);
    ASSERT_EQ(fallenBack.heights->fits.size(), 1u);
    // An unusable model does not stop the report: another one is chosen and the block says so.
    EXPECT_NE(fallenBack.heights->fits[0].model, HeightModel::LogLog2);
    EXPECT_TRUE(fallenBack.heightsBlock.contains(
        QStringLiteral("; the model asked for, log-log 2, is not usable on these trees\r\n")))
        << fallenBack.heightsBlock.toStdString();
}

TEST_F(HeightEstimationTest, HeightsInCentimetresAndDiametersInMillimetresAreFittedInCentimetresAndMetres)
{
    // The mixed inventory again, in mm and cm.
    QStringList lines = mixedInventory().split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        QStringList f = lines[i].split(QLatin1Char('\t'));
        if (f.size() != 6)
            continue;
        // Multiplying keeps the trees the same: 15.5 cm becomes 155 mm, and 8.25 m becomes 825 cm.
        // The results have few enough digits for QString::number to write them in full.
        f[4] = QString::number(f[4].toDouble() * 10);
        if (f[5] != QLatin1String("NA"))
            f[5] = QString::number(f[5].toDouble() * 100);
        lines[i] = f.join(QLatin1Char('\t'));
    }
    BushlandRequest r = request(lines.join(QLatin1Char('\n')));
    // The units must go with the changed text; without them 155 would be taken in the unit of the
    // plain request.
    r.diameterUnits = Units::mm;
    r.heightUnits = Units::cm;
    const BushlandResult scaled = computing(r);
    ASSERT_EQ(scaled.result, TreatCase::Completed);
    const BushlandDetail detail = CollectingBushlandDetail(data, QString(), 0.01);

    // A second object for the metric run, since data still holds the scaled inventory.
    DataStrctUnCultived plain;
    const BushlandResult metric = ComputingBushlandReport(plain, request(mixedInventory()));
    ASSERT_EQ(metric.result, TreatCase::Completed);
    ASSERT_EQ(scaled.heights->fits.size(), metric.heights->fits.size());
    // The curves are fitted in cm and m whatever the units of the text, so the parameters agree.
    // The relative tolerance allows for rounding in the conversion.
    for (size_t i = 0; i < metric.heights->fits.size(); ++i)
        for (size_t j = 0; j < metric.heights->fits[i].parameters.size(); ++j)
            EXPECT_NEAR(scaled.heights->fits[i].parameters[j], metric.heights->fits[i].parameters[j],
                        1e-9 * std::fabs(metric.heights->fits[i].parameters[j]));
    for (const BushlandTreeDetail& tree : detail.trees)
        if (tree.heightSource != QLatin1String("measured")) {
            // Picks the species by its place in the text, 0 for SAB, 1 for ERR and 2 for ERP, then
            // follows its index to the curve.
            const HeightModels::HeightFit& fit =
                scaled.heights->fits[static_cast<size_t>(scaled.heights
                                                             ->species[tree.code == QLatin1String("SAB")   ? 0
                                                                       : tree.code == QLatin1String("ERR") ? 1
                                                                                                           : 2]
                                                             .fit)];
            // The curve wants cm and answers in m, while the detail stays in the units of the
            // inventory: 155 mm goes in as 15.5, and the height comes back times 100.
            EXPECT_EQ(tree.height, fit.predicting(tree.diameter / 10) * 100) << tree.code.toStdString();
        }
    EXPECT_NEAR(scaled.estimates.TotalBiom, metric.estimates.TotalBiom, 1e-9 * metric.estimates.TotalBiom);

    // The figures of the result window: the same trees in cm and m, the
    // estimated ones on the curve, for each species with estimates.
    const std::vector<SpeciesHeightFigure> scaledFigures = HeightFiguresOf(*scaled.heights, detail);
    const std::vector<SpeciesHeightFigure> metricFigures =
        HeightFiguresOf(*metric.heights, CollectingBushlandDetail(plain, QString(), 0.01));
    // The species expected to have a figure, in the order of the estimation. In this inventory all
    // three have estimates.
    QStringList withEstimates;
    for (const SpeciesHeights& species : metric.heights->species)
        if (species.estimated > 0)
            withEstimates.append(species.code);
    ASSERT_EQ(metricFigures.size(), static_cast<size_t>(withEstimates.size()));
    ASSERT_EQ(scaledFigures.size(), metricFigures.size());
    for (size_t f = 0; f < metricFigures.size(); ++f) {
        const SpeciesHeightFigure& figure = metricFigures[f];
        SCOPED_TRACE(figure.code.toStdString());
        EXPECT_EQ(figure.code, withEstimates[static_cast<qsizetype>(f)]);
        ASSERT_EQ(scaledFigures[f].trees.size(), figure.trees.size());
        int estimated = 0;
        // The curve points run from the smallest to the largest diameter, so the two ends bound
        // the trees drawn, including the 30 cm ERR beyond the measured range.
        double smallest = figure.curve.front().first;
        double largest = figure.curve.back().first;
        for (size_t t = 0; t < figure.trees.size(); ++t) {
            const HeightFigureTree& tree = figure.trees[t];
            EXPECT_NEAR(scaledFigures[f].trees[t].diameter, tree.diameter, 1e-12 * tree.diameter);
            EXPECT_NEAR(scaledFigures[f].trees[t].height, tree.height, 1e-12 * tree.height);
            EXPECT_EQ(scaledFigures[f].trees[t].estimated, tree.estimated);
            if (tree.estimated) {
                ++estimated;
                EXPECT_EQ(tree.height, figure.fit.predicting(tree.diameter));
            }
            EXPECT_GE(tree.diameter, smallest);
            EXPECT_LE(tree.diameter, largest);
        }
        const auto species = std::find_if(metric.heights->species.begin(), metric.heights->species.end(),
                                          [&](const SpeciesHeights& s) { return s.code == figure.code; });
        EXPECT_EQ(estimated, species->estimated);
        // A figure shows the trees of its own species even when its curve is pooled: ERR has 3 + 2
        // = 5, not the 15 measured trees behind the curve.
        EXPECT_EQ(figure.trees.size(), static_cast<size_t>(species->measured + species->estimated));
        for (const auto& [diameter, height] : figure.curve)
            EXPECT_EQ(height, figure.fit.predicting(diameter));
    }
}

struct RefusalCase {
    // Becomes part of the test's name, for which GoogleTest accepts letters and digits but no
    // spaces.
    const char* name;
    bool french;
    QString text;
    // Read as UTF-8 by the test, because the French texts hold accented letters.
    const char* message;
};

std::vector<RefusalCase> refusalCases()
{
    // Nine measured firs, one short of the ten needed for even the pooled curve.
    QString few = QStringLiteral("Plot\tSpecies\tTree\tCode\tDiameter\tHeight\n");
    for (int i = 1; i <= 9; ++i)
        few += QStringLiteral("%1\tSAB\t1\tDBH\t%2\t%3\n").arg(i).arg(5 + i).arg(4 + i * 0.7);
    // Four trees lack a height but the message counts 3, since the equation of ERP uses none. Both
    // ways of writing a missing height appear.
    few += QStringLiteral(
        "10\tSAB\t1\tDBH\t8\tNA\n11\tERR\t1\tDBH\t9\t-\n12\tERR\t2\tDBH\t10\tNA\n13\tERP\t1\tDBH\t3\tNA\n");
    // Twelve small measured firs and three large ones without a height.
    QString unspanned = QStringLiteral("Plot\tSpecies\tTree\tCode\tDiameter\tHeight\n");
    // Twelve trees are enough for a curve, so the refusal must come from the range: they reach
    // from 5.25 to 8 cm.
    for (int i = 1; i <= 12; ++i)
        unspanned += QStringLiteral("1\tSAB\t%1\tDBH\t%2\t%3\n").arg(i).arg(5 + 0.25 * i).arg(4 + 0.3 * i);
    // At 20, 24 and 26 cm none of the three lies within the measured diameters, where at least
    // half of them should.
    unspanned += QStringLiteral("2\tSAB\t1\tDBH\t20\tNA\n2\tSAB\t2\tDBH\t24\tNA\n2\tSAB\t3\tDBH\t26\tNA\n");
    return {
        {"TooFewMeasured", false, few,
         "Missing heights cannot be estimated: 3 trees of species SAB, ERR have no height and their equation uses "
         "it, but the inventory holds 9 measured heights (at least 10 are needed).\nThe calculation can not be "
         "executed."},
        {"TooFewMeasuredFrench", true, few,
         "Les hauteurs manquantes ne peuvent pas être estimées : 3 arbres des espèces SAB, ERR n'ont pas de hauteur "
         "et leur équation l'utilise, mais l'inventaire compte 9 hauteurs mesurées (il en faut au moins 10).\nLes "
         "calculs ne peuvent pas être effectués."},
        {"NotSpanned", false, unspanned,
         "Missing heights of species SAB cannot be estimated: 3 of its trees have no height (diameters 20 to 26 cm). "
         "Neither its 12 measured trees (at least 10 are needed) nor the 12 measured trees of the inventory "
         "(diameters 5.25 to 8 cm) give a rising height curve whose diameters hold at least half of them.\nThe "
         "calculation can not be executed."},
        {"NotSpannedFrench", true, unspanned,
         "Les hauteurs manquantes de l'espèce SAB ne peuvent pas être estimées : 3 de ses arbres n'ont pas de "
         "hauteur (diamètres 20 à 26 cm). Ni ses 12 arbres mesurés (il en faut au moins 10) ni les 12 arbres "
         "mesurés de l'inventaire (diamètres 5.25 à 8 cm) ne donnent une courbe de hauteur croissante dont les "
         "diamètres en contiennent au moins la moitié.\nLes calculs ne peuvent pas être effectués."},
    };
}

// Joins the inventory fixture with the parameter, so each refusal runs as a test of its own with
// fresh data.
class HeightRefusalTest : public HeightEstimationTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HeightRefusalTest, StopsWithTheCountsAndComputesNothing)
{
    const RefusalCase& refusal = GetParam();
    // Switches the texts but not the regional settings, which is why the French message still
    // writes 5.25 with a point.
    if (refusal.french)
        useFrench();
    const BushlandResult result = computing(request(refusal.text));
    EXPECT_EQ(result.result, TreatCase::Stopped);
    EXPECT_TRUE(result.report.isEmpty());
    EXPECT_FALSE(result.heights);
    // A refusal after reading the inventory must still leave both tables unset.
    EXPECT_FALSE(data.UnicultDataDic);
    EXPECT_FALSE(data.TreeBiomass);
    // Comparing the whole list also proves that no second box follows the refusal.
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{plainBox(QString::fromUtf8(refusal.message))});
}

INSTANTIATE_TEST_SUITE_P(Cases, HeightRefusalTest, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A species whose equation uses no height needs none, even when no curve
// can be fitted.
TEST_F(HeightEstimationTest, TreesWhoseEquationUsesNoHeightNeedNone)
{
    // One measured tree is far from the ten a curve needs, so this passes just because neither ERP
    // nor THO measured at D15 calls for a height.
    const QString text = QStringLiteral("Plot\tSpecies\tTree\tCode\tDiameter\tHeight\n"
                                        "1\tSAB\t1\tDBH\t10\t8\n"
                                        "1\tERP\t2\tDBH\t4\tNA\n"
                                        "2\tTHO\t1\tD15\t2.2\t-\n");
    const BushlandResult result = computing(request(text));
    ASSERT_EQ(result.result, TreatCase::Completed);
    EXPECT_TRUE(platform().messages.empty());
    // The result still carries the counts per species although it holds no curve, so a reader must
    // not take a fit for granted.
    ASSERT_TRUE(result.heights);
    EXPECT_TRUE(result.heights->fits.empty());
    EXPECT_EQ(result.heightsBlock, QStringLiteral("\r\nHeights\r\n"
                                                  "SAB: 1 measured, 0 estimated\r\n"
                                                  "ERP: 0 measured, 0 estimated, 1 without a height (their equation "
                                                  "uses none)\r\n"
                                                  "THO: 0 measured, 0 estimated, 1 without a height (their equation "
                                                  "uses none)\r\n"
                                                  "The 95 % half-widths do not include the error of the height "
                                                  "model.\r\n"));
    const BushlandDetail detail = CollectingBushlandDetail(data, QString(), 0.01);
    const QString csv = BushlandDetailCsv(detail);
    // The empty fields matter: the height and its source stay blank while the unit m remains, so a
    // missing height is not exported as 0.
    EXPECT_TRUE(csv.contains(QStringLiteral(",tree,1,ERP,2,DBH,4,cm,,m,,ERP DBH,4,cm,,,"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral(",tree,1,SAB,1,DBH,10,cm,8,m,measured,SAB DBH,")));
}

} // namespace
} // namespace lignovar::testing
