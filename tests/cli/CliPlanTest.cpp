// lignovar-cli bushland and plantation --plan: after the report, the plots or
// plants the next inventory needs, from the mean and variance of the values
// the detail CSV holds.

#include "stats/StatisticsUtilities.h"
#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/PlainSearches.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lignovar::testing {
namespace {

using namespace StatisticsUtilities;

// The fields of one CSV record (quoted fields hold commas).
QStringList fieldsOf(const QString& line)
{
    // The list starts with one empty field, so fields.back() exists from the first character on;
    // an empty line gives one empty field, not an empty list.
    QStringList fields(QString{});
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // This branch must come before the plain quote branch: a doubled quote inside quotes is
        // one literal quote, and ++i steps over its second half. The line "a ""b"", c",5 gives two
        // fields, a "b", c and 5.
        if (c == QLatin1Char('"') && quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
            fields.back() += line[++i];
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields.append(QString());
        else
            fields.back() += c;
    }
    return fields;
}

// Records of the detail CSV, the heading dropped.
std::vector<QStringList> detailRecords(const QString& path)
{
    std::vector<QStringList> records;
    // The cut at line ends comes before the quotes are read, so this needs records without a CRLF
    // inside a quoted field. SkipEmptyParts drops the empty part after the last CRLF, which would
    // otherwise count as a record.
    const QStringList lines = QString::fromUtf8(fileBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        records.push_back(fieldsOf(lines[i]));
    return records;
}

double number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

struct Precision {
    double value;
    const char* english; // as printed with the decimal point
};
// Values and order must match planOption: englishPlan writes one line per entry, and the whole
// text is compared byte for byte with the program's output.
const Precision planned[] = {{5, "5"}, {10, "10"}, {15, "15"}, {20, "20"}, {33.5, "33.5"}};
const QString planOption = QStringLiteral("5,10,15,20,33.5");

// The report of arguments, its detail CSV, then the report with the plan.
struct PlannedRun {
    // Standard output of the run without --plan; the tests expect it unchanged in front of the
    // plan.
    QByteArray report;
    std::vector<QStringList> detail;
    CliRun withPlan;
};

// Runs the program twice on the same arguments: the expected plan is worked out from the detail
// values of the first run and compared with the output of the second.
PlannedRun running(const QStringList& arguments, const QString& plan, const QString& locale = pointLocale)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("detail.csv"));
    PlannedRun run;
    // Since << appends in place, each run extends its own copy of the arguments.
    const CliRun plain = runCli(QStringList(arguments) << QStringLiteral("--details") << path, locale);
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    run.report = plain.out;
    // Read before scratch goes out of scope and deletes its folder with the file; the records stay
    // in memory.
    run.detail = detailRecords(path);
    run.withPlan = runCli(QStringList(arguments) << QStringLiteral("--plan") << plan, locale);
    EXPECT_EQ(run.withPlan.exitCode, 0) << run.withPlan.err.toStdString();
    return run;
}

// "37 plots give ±9.8 %" for a plain plan.
QString gives(const PlainPlan& plan, double mean, const char* unit)
{
    // The half-width is in the unit of the mean, so it becomes a percentage of it: a half-width of
    // 4.9 on a mean of 50 prints as 9.8.
    return QString::number(plan.n) + QLatin1Char(' ') + QLatin1String(unit) + QStringLiteral(" give ±")
           + QString::number(100 * plan.halfWidth / mean, 'f', 1) + QStringLiteral(" %");
}

// Builds the expected plan text, one CRLF-ended line per entry of planned. The callback receives
// the precision as a percentage, 33.5 and not 0.335, and returns what follows the colon.
QByteArray englishPlan(const std::function<QString(double)>& line)
{
    QString text = QStringLiteral("Sampling plan (95 % confidence, from the variance of this inventory)\r\n");
    for (const Precision& p : planned)
        text += QStringLiteral("Precision ±") + QLatin1String(p.english) + QStringLiteral(" %: ") + line(p.value)
                + QStringLiteral("\r\n");
    return text.toUtf8();
}

TEST(CliPlan, BushlandPlanIsTheFirstPlotCountMeetingEachPrecision)
{
    const PlannedRun run = running(bushlandArguments(), planOption);
    BiomassDic plots;
    // The detail mixes record kinds, told apart by field 1; the plot records give the plot number
    // in field 2 and the plot's value in the last field.
    for (const QStringList& record : run.detail)
        if (record.at(1) == QLatin1String("plot"))
            plots.emplace(record.at(2).toInt(), number(record.last()));
    // emplace ignores a number it already holds, so a repeated plot would show here as a count
    // below six. The same six stands in the expected "(6 measured)".
    ASSERT_EQ(plots.size(), 6u);
    const double mean = Calculating_TreeBiomassMean(plots);
    const double variance = Calculating_TreeBiomassVariance(plots, mean);
    const int N = 1250; // 12.5 ha of plots of 0.01 ha
    TValues t;
    EXPECT_EQ(run.withPlan.out, run.report + englishPlan([&](double precision) {
                                    // The percentage becomes an absolute half-width in the unit of
                                    // the mean: 10 % of a mean of 50 asks for 5.
                                    return gives(plainSimplePlan(t, (precision / 100) * mean, variance, N), mean,
                                                 "plots")
                                           + QStringLiteral(" (6 measured)");
                                }));
}

TEST(CliPlan, SimplePlantationPlanIsTheFirstPlantCountMeetingEachPrecision)
{
    const PlannedRun run = running(simpleArguments(), planOption);
    BiomassDic plants;
    // Unlike the bushland detail, each record here is taken as a plant, without a test of its
    // kind.
    for (const QStringList& record : run.detail)
        plants.emplace(record.at(2).toInt(), number(record.last()));
    ASSERT_EQ(plants.size(), 12u);
    const double mean = Calculating_TreeBiomassMean(plants);
    const double variance = Calculating_TreeBiomassVariance(plants, mean);
    const int N = 9750; // 10000 trees, 2.5 % mortality
    TValues t;
    EXPECT_EQ(run.withPlan.out, run.report + englishPlan([&](double precision) {
                                    return gives(plainSimplePlan(t, (precision / 100) * mean, variance, N), mean,
                                                 "plants")
                                           + QStringLiteral(" (12 measured)");
                                }));
}

TEST(CliPlan, StratifiedPlanIsTheFirstTotalOfTheLiveStrataMeetingEachPrecision)
{
    const PlannedRun run = running(stratifiedArguments(), planOption);
    // Plants are keyed within their stratum, so the same plant number may occur in two strata
    // without one hiding the other.
    OrderedMap<int, BiomassDic> strata;
    for (const QStringList& record : run.detail)
        strata[record.at(1).toInt()].emplace(record.at(2).toInt(), number(record.last()));
    // The live array below has three entries read by position; a fourth stratum would index past
    // its end.
    ASSERT_EQ(strata.size(), 3u);
    // 1200 trees at 5 %, 2500, 800 at 2.5 %: live counts truncated.
    const int live[] = {1140, 2500, 780};
    std::vector<PlainStratum> plainStrata;
    double mean = 0; // weighted by the live plants
    int k = 0;
    // Strata have to come in the order 1, 2, 3, because live[k] is paired with them by position.
    for (const auto& [stratum, plants] : strata) {
        const double stratumMean = Calculating_TreeBiomassMean(plants);
        plainStrata.push_back({live[k], Calculating_TreeBiomassVariance(plants, stratumMean)});
        // k advances here, after live[k] was used for the stratum above. The weights are 1140,
        // 2500 and 780 over 4420, about 0.258, 0.566 and 0.176; the 1140.0 makes the division
        // floating-point, where integers would give 0.
        mean += stratumMean * (live[k++] / (1140.0 + 2500 + 780));
    }
    TValues t;
    EXPECT_EQ(run.withPlan.out, run.report + englishPlan([&](double precision) {
                                    const PlainPlan plan =
                                        plainStratifiedPlan(t, (precision / 100) * mean, plainStrata);
                                    QString perStratum;
                                    // Strata are indexed from 0 but printed from 1. The last one
                                    // ends with a semicolon, because the measured total follows in
                                    // the same parentheses.
                                    for (int s = 0; s < 3; ++s)
                                        perStratum += QStringLiteral("stratum %1: %2%3")
                                                          .arg(s + 1)
                                                          .arg(plan.strata.at(s))
                                                          .arg(s < 2 ? QStringLiteral(", ") : QStringLiteral("; "));
                                    return gives(plan, mean, "plants") + QStringLiteral(" (") + perStratum
                                           + QStringLiteral("13 measured)");
                                }));
}

TEST(CliPlan, FrenchPlanWithTheDecimalComma)
{
    // The areas are typed with the comma of the locale, while --plan keeps the decimal point, as
    // its commas separate the precisions. The order 33.5 then 10 shows that the lines follow the
    // option and are not sorted.
    const PlannedRun run = running(bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01"))
                                       << QStringLiteral("--lang") << QStringLiteral("fr"),
                                   QStringLiteral("33.5,10"), commaLocale);
    BiomassDic plots;
    for (const QStringList& record : run.detail)
        if (record.at(1) == QLatin1String("plot"))
            plots.emplace(record.at(2).toInt(), number(record.last()));
    const double mean = Calculating_TreeBiomassMean(plots);
    const double variance = Calculating_TreeBiomassVariance(plots, mean);
    TValues t;
    // Takes a fraction, where the English lines take a percentage. Nothing is lost by that: 33.5 /
    // 100 rounds to the same double as the literal 0.335.
    auto french = [&](double share) {
        const PlainPlan plan = plainSimplePlan(t, share * mean, variance, 1250);
        return QString::number(plan.n) + QStringLiteral(" parcelles donnent ±")
               + QString::number(100 * plan.halfWidth / mean, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
               + QStringLiteral(" %");
    };
    const QString wide = french(0.335);
    const QString narrow = french(0.1);
    EXPECT_EQ(run.withPlan.out,
              run.report
                  + (QStringLiteral("Plan d'échantillonnage (confiance de 95 %, d'après la variance de cet "
                                    "inventaire)\r\nPrécision ±33,5 % : ")
                     + wide + QStringLiteral(" (6 mesurées)\r\nPrécision ±10 % : ") + narrow
                     + QStringLiteral(" (6 mesurées)\r\n"))
                        .toUtf8());
}

TEST(CliPlan, ASinglePlotGivesItsReasonInsteadOfANumber)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("one-plot.txt"));
    {
        // The block ends the life of file, which closes and flushes it before the program reads
        // it. Both trees carry plot number 1, so the inventory has one plot.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1 SAB 1 DBH 12.4 9.1\n1 ERR 2 DBH 15.2 12.5\n");
    }
    const QStringList arguments{QStringLiteral("bushland"),    path,
                                QStringLiteral("--land-area"), QStringLiteral("2"),
                                QStringLiteral("--plot-area"), QStringLiteral("0.01")};
    const CliRun report = runCli(arguments);
    const CliRun run = runCli(QStringList(arguments) << QStringLiteral("--plan") << QStringLiteral("10"));
    // No half-width from one plot: the report is printed, the run is not a success.
    EXPECT_EQ(run.exitCode, 1);
    // The reason for the absent plan belongs to standard output, so standard error is that of the
    // run without --plan.
    EXPECT_EQ(run.err, report.err);
    EXPECT_EQ(run.out, report.out
                           + "Sampling plan (95 % confidence, from the variance of this inventory)\r\n"
                             "Precision ±10 %: no plan, a single plot was measured: its variance is unknown\r\n");
}

TEST(CliPlan, PrecisionsOutsideThePanelsAreUsageErrors)
{
    // In order: below 1, above 50, three decimals, not a number, an empty item between commas, an
    // empty list, and a semicolon as separator.
    for (const char* plan : {"0.5", "60", "10.125", "ten", "10,,20", "", "10;20"}) {
        SCOPED_TRACE(plan);
        const CliRun run = runCli(simpleArguments() << QStringLiteral("--plan") << QString::fromLatin1(plan));
        // Status 2 marks a command line that is refused, before any report is printed; the single
        // plot above, a valid request without an answer, gives 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(
            QStringLiteral("lignovar-cli: --plan takes precisions from 1 to 50 %, at most two decimals (decimal "
                           "point), separated by commas, not '")))
            << run.err.toStdString();
    }
}

} // namespace
} // namespace lignovar::testing
