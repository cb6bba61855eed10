#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/calendar.h"
#include "plots/energy_chart.h"
#include "plots/picture_files.h"

namespace kellerix::plots {
namespace {

// Three months, two levels: level 2 loses twice what level 1 does, and
// in March level 1 gains heat (a negative loss).
EnergyBalance threeMonths()
{
    LevelLossHistory h;
    h.reset(2);
    h.StepSeconds = 86400;
    const float level1[3] = {100, 50, -20};
    for (int m = 0; m < 3; ++m) {
        h.StepDate.push_back(encodeDate(1902, m + 1, 10));
        h.LevelLoss[0].push_back(level1[m]);
        h.LevelLoss[1].push_back(2 * level1[m] + 400);
        h.FloorTotal.push_back(1);
        h.Wall1Total.push_back(1);
        h.Wall2Total.push_back(1);
    }
    return energyBalance(h);
}

TEST(EnergyChartPictureTest, BarsFollowTheEnergyOfEachLevelAndMonth)
{
    const EnergyBalance b = threeMonths();
    const EnergyChartPicture chart(b, {"Подвал", ""}, ',');
    ASSERT_EQ(chart.monthCount(), 3);
    ASSERT_EQ(chart.levelCount(), 2);
    const QRectF area(0, 0, 800, 500);

    // Heights are proportional to the energies; the bars of a month stand
    // side by side within its group, in month order.
    const double perKwh = chart.bar(0, 0, area).height() / b.Months[0].Energy[0];
    for (int m = 0; m < 3; ++m)
        for (int v = 0; v < 2; ++v)
            EXPECT_NEAR(chart.bar(m, v, area).height(), std::abs(b.Months[m].Energy[v]) * perKwh, 1e-6) << m << v;
    EXPECT_LT(chart.bar(0, 0, area).right(), chart.bar(0, 1, area).left() + 1e-9);
    EXPECT_LT(chart.bar(0, 1, area).right(), chart.bar(1, 0, area).left());
    // A gain hangs below the zero line where the losses stand on it.
    EXPECT_NEAR(chart.bar(2, 0, area).top(), chart.bar(0, 0, area).bottom(), 1e-9);

    // The month under the cursor with every level's energy.
    EXPECT_EQ(chart.monthAt(chart.bar(1, 1, area).center(), area), 1);
    EXPECT_EQ(chart.describe(chart.bar(1, 0, area).center(), area),
              QStringLiteral("февраль 02г (9): Подвал 1,2 кВт·ч; Уровень 2 12 кВт·ч"));  // one day of it
    EXPECT_EQ(chart.describe(QPointF(1, 1), area), QString());
    EXPECT_NE(chart.colour(0), chart.colour(1));

    // Painted: the first bar carries its level's colour.
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        chart.paint(p, area);
    }
    EXPECT_EQ(image.pixelColor(chart.bar(0, 0, area).center().toPoint()), chart.colour(0));
    EXPECT_TRUE(chart.summary().contains(QStringLiteral("Подвал 3,1 кВт·ч")));
}

TEST(EnergyChartPictureTest, NoMonthsSaysSo)
{
    LevelLossHistory h;
    h.reset(1);
    const EnergyChartPicture chart(energyBalance(h), {}, ',');
    EXPECT_EQ(chart.monthCount(), 0);
    const QImage image = renderImage(chart, QSize(400, 300));
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(chart.describe(QPointF(200, 150), QRectF(0, 0, 400, 300)), QString());
}

}  // namespace
}  // namespace kellerix::plots
