// The bar chart of a result window: where its bars are, what pointing at
// them says and which one a click selects.

#include "tests/windows/WindowTest.h"

#include "windows/ResultChart.h"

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

} // namespace
} // namespace lignovar::testing
