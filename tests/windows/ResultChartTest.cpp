// The bar chart of a result window: where its bars are, what pointing at
// them says and which one a click selects.

#include "tests/windows/WindowTest.h"

#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/TextForm.h"
#include "windows/widgets/ResultChart.h"

#include <QPushButton>

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace lignovar::testing {
namespace {

class ResultChartTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        chart.resize(600, 300);
        chart.setChart(ChartDrawing(QStringLiteral("Biomass"), QStringLiteral("Plot"),
                                    {{QStringLiteral("1"), QStringLiteral("Plot 1"), 2.5},
                                     {QStringLiteral("2"), QStringLiteral("Plot 2"), -1.25},
                                     {QStringLiteral("3"), QStringLiteral("Plot 3"), std::nan("")},
                                     {QStringLiteral("4"), QStringLiteral("Plot 4"), 0}},
                                    0.4, std::nan("")));
        chart.show();
    }

    ResultChart chart;
};

TEST_F(ResultChartTest, BarsStandOnZeroInDataOrderAndAValueThatIsNotANumberIsNotDrawn)
{
    const QRectF positive = chart.barRect(0);
    const QRectF negative = chart.barRect(1);
    ASSERT_FALSE(positive.isEmpty());
    ASSERT_FALSE(negative.isEmpty());
    EXPECT_LT(positive.right(), negative.left());
    // Both meet at the zero line; the positive bar twice as tall.
    EXPECT_NEAR(positive.bottom(), negative.top(), 1e-9);
    EXPECT_NEAR(positive.height(), 2 * negative.height(), 1e-9);
    EXPECT_TRUE(chart.barRect(2).isEmpty());
    // A bar of 0 stays visible as a line.
    EXPECT_NEAR(chart.barRect(3).height(), 1, 1e-9);
    EXPECT_TRUE(chart.barRect(4).isEmpty());
}

TEST_F(ResultChartTest, PointingNamesTheBarOfItsSlot)
{
    EXPECT_EQ(chart.barAt(chart.barRect(1).center()), 1);
    EXPECT_EQ(chart.barAt(chart.barRect(3).center()), 3);
    // Beside a thin bar, still within its slot.
    EXPECT_EQ(chart.barAt(chart.barRect(0).topRight() + QPointF(2, 0)), 0);
    EXPECT_EQ(chart.barAt(QPointF(chart.barRect(2).center().x(), chart.barRect(0).center().y())), -1);
    EXPECT_EQ(chart.barAt(QPointF(1, 1)), -1);
    EXPECT_EQ(chart.barText(1), QStringLiteral("Plot 2: -1.250"));
}

TEST_F(ResultChartTest, ClickSelectsABarAndAClickOutsideClearsTheSelection)
{
    QSignalSpy selected(&chart, &ResultChart::barSelected);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.barRect(0).center().toPoint());
    EXPECT_EQ(chart.selectedBar(), 0);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(chart.selectedBar(), -1);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[0][0].toInt(), 0);
    EXPECT_EQ(selected[1][0].toInt(), -1);
}

TEST_F(ResultChartTest, BarsCarryTheirValueOutsideTheirFreeEndWhenThereIsRoom)
{
    // The standing bar has its value above it, the hanging one below it;
    // the bar that is not a number has none.
    const QRectF up = chart.valueRect(0);
    const QRectF down = chart.valueRect(1);
    ASSERT_FALSE(up.isEmpty());
    ASSERT_FALSE(down.isEmpty());
    EXPECT_LE(up.bottom(), chart.barRect(0).top());
    EXPECT_GE(down.top(), chart.barRect(1).bottom());
    EXPECT_NEAR(up.center().x(), chart.barRect(0).center().x(), 1e-9);
    EXPECT_TRUE(chart.valueRect(2).isEmpty());
    EXPECT_EQ(chart.chart().valueText(1), QStringLiteral("-1.250"));

    // A bar that reaches the top of the chart carries it inside.
    ResultChart full;
    full.resize(600, 300);
    full.setChart(ChartDrawing(
        QStringLiteral("Biomass"), QStringLiteral("Plot"),
        {{QStringLiteral("1"), QStringLiteral("Plot 1"), 10}, {QStringLiteral("2"), QStringLiteral("Plot 2"), 4}}, 7,
        1));
    EXPECT_TRUE(full.barRect(0).contains(full.valueRect(0)));
    EXPECT_FALSE(full.barRect(1).intersects(full.valueRect(1)));
}

TEST_F(ResultChartTest, AValueThatWouldSitOnTheMeanLineGoesInsideItsBar)
{
    // The strata of the stratified example: the second bar ends just under
    // the mean, where its value would stand across the line.
    ResultChart strata;
    strata.resize(600, 300);
    strata.setChart(ChartDrawing(QStringLiteral("Mean biomass per plant (kg)"), QStringLiteral("Stratum"),
                                 {{QStringLiteral("1"), QStringLiteral("Stratum 1"), 1.811},
                                  {QStringLiteral("2"), QStringLiteral("Stratum 2"), 1.123},
                                  {QStringLiteral("3"), QStringLiteral("Stratum 3"), 0.566}},
                                 1.202, 0.182));
    const QRectF first = strata.barRect(0);
    const double meanY = first.bottom() - first.height() * 1.202 / 1.811;
    for (int bar = 0; bar < 3; ++bar) {
        const QRectF value = strata.valueRect(bar);
        ASSERT_FALSE(value.isEmpty()) << bar + 1;
        EXPECT_TRUE(value.bottom() < meanY - 1 || value.top() > meanY + 1) << bar + 1 << " crosses the mean line";
    }
    EXPECT_TRUE(strata.barRect(1).contains(strata.valueRect(1))) << "inside the bar, under the line";
    EXPECT_LE(strata.valueRect(0).bottom(), strata.barRect(0).top()) << "the others stay above their bars";
}

TEST_F(ResultChartTest, NoValueWhereItIsWiderThanTheBarsSlot)
{
    std::vector<ChartBar> bars;
    for (int i = 1; i <= 60; ++i)
        bars.push_back({QString::number(i), QStringLiteral("Plot %1").arg(i), 1234.5 + i});
    ResultChart crowded;
    crowded.resize(400, 300);
    crowded.setChart(ChartDrawing(QStringLiteral("Biomass"), QStringLiteral("Plot"), bars, 1250, 5));
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(crowded.valueRect(i).isEmpty()) << i;
    crowded.resize(6000, 300);
    EXPECT_FALSE(crowded.valueRect(0).isEmpty()) << "wide enough again";
}

// --- Titles that fit ---------------------------------------------------------------

class ChartTitlesTest : public WindowTest {
protected:
    // The chart of the bushland example's result window.
    ResultChart* bushlandChart()
    {
        auto* form = new GlobalUncultiInfoForm;
        owned_.emplace_back(form);
        form->show();
        fillingBushlandExample(*form);
        click(form->CalculateButton);
        return resultChart();
    }

    // The chart of a stratified plantation's result window.
    ResultChart* plantationChart()
    {
        auto* form = new GlobalPlantInfoForm;
        owned_.emplace_back(form);
        form->show();
        fillingStratifiedExample(*form);
        click(form->CalculateButton);
        return resultChart();
    }

    static ResultChart* resultChart()
    {
        for (TextForm* results : visibleWindows<TextForm>())
            if (auto* chart = results->findChild<ResultChart*>())
                return chart;
        ADD_FAILURE() << "no result window with a chart";
        return nullptr;
    }

    // Every line of text inside its room, in the chart's font or smaller
    // down to 80 % of it, the lines together the whole text.
    static void expectWhole(const ChartText& laidOut, const QString& text, const QFont& chartFont, double inside)
    {
        // A line is broken at a blank, which the lines do not keep.
        EXPECT_EQ(laidOut.lines.join(QLatin1Char(' ')).simplified(), text.simplified());
        EXPECT_LE(laidOut.lines.size(), 2);
        EXPECT_LE(laidOut.room, inside);
        EXPECT_GE(laidOut.font.pointSizeF(), 0.8 * chartFont.pointSizeF() - 1e-9);
        EXPECT_LE(laidOut.font.pointSizeF(), chartFont.pointSizeF());
        const QFontMetricsF metrics(laidOut.font);
        for (const QString& line : laidOut.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), laidOut.room) << line.toStdString();
    }

private:
    std::vector<std::unique_ptr<QWidget>> owned_;
};

TEST_F(ChartTitlesTest, TitlesAndLegendFitTheChartAtItsSmallestSizeInBothLanguages)
{
    for (const bool french : {false, true}) {
        french ? useFrench() : useEnglish();
        for (ResultChart* chart : {bushlandChart(), plantationChart()}) {
            ASSERT_NE(chart, nullptr);
            SCOPED_TRACE(chart->chart().valueTitle().toStdString());
            chart->setMinimumSize(chart->minimumSizeHint());
            chart->resize(chart->minimumSizeHint());
            const Canvas canvas{QRectF(chart->rect()), chart->font(), nullptr, 1};
            expectWhole(chart->chart().valueTitleLayout(canvas), chart->chart().valueTitle(), chart->font(),
                        chart->height());
            expectWhole(chart->chart().legendLayout(canvas), chart->chart().legendText(), chart->font(),
                        chart->width());

            // With room to spare, one line in the chart's own font.
            const Canvas wide{QRectF(0, 0, 1200, 500), chart->font(), nullptr, 1};
            for (const ChartText& roomy : {chart->chart().valueTitleLayout(wide), chart->chart().legendLayout(wide)}) {
                EXPECT_EQ(roomy.lines.size(), 1);
                EXPECT_EQ(roomy.font, chart->font());
            }
            chart->window()->close();
        }
    }
}

} // namespace
} // namespace lignovar::testing
