// The chart of a study: one curve per level, and per combination of the
// other varied entries; points by the varied value; each curve painted in
// its level's colour where its points lie.
#include "plots/study_chart.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "plots/interface_language.h"
#include "plots/painting.h"
#include "plots/picture_files.h"

namespace kellerix::plots {
namespace {

StudySummaryRow row(std::vector<std::string> varied, std::vector<std::string> peaks, bool ok = true)
{
    StudySummaryRow r;
    r.Varied = std::move(varied);
    r.LevelPeaks = std::move(peaks);
    r.Ok = ok;
    r.FloorTotal = "10";
    return r;
}

// Insulation 3 values (out of order) × moisture 2 values, two levels; one
// file failed.
StudySummary twoByThree()
{
    StudySummary s;
    s.VariedKeys = {"Surface 1 layer2 width", "Soil moisture"};
    s.LevelCount = 2;
    s.Rows = {
        row({"0.1", "0.15"}, {"300", "200"}),  row({"0.1", "0.25"}, {"320", "210"}),
        row({"0.05", "0.15"}, {"350", "220"}), row({"0.05", "0.25"}, {"370", "230"}),
        row({"0.15", "0.15"}, {"280", "190"}), row({"0.15", "0.25"}, {"", ""}, false),
    };
    return s;
}

std::vector<QPointF> points(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<QPointF> out;
    for (const auto& [x, y] : xy) out.emplace_back(x, y);
    return out;
}

TEST(StudyChartTest, OneCurvePerLevelAndValueOfTheOtherEntryWithItsPointsByX)
{
    const StudyChartPicture chart(twoByThree(), 0, ',');
    ASSERT_TRUE(chart.numericAxis());
    const auto& c = chart.curves();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].Label, QString::fromUtf8("Уровень 1; Soil moisture = 0,15"));
    EXPECT_EQ(c[0].Points, points({{0.05, 350}, {0.1, 300}, {0.15, 280}}));
    EXPECT_EQ(c[1].Label, QString::fromUtf8("Уровень 1; Soil moisture = 0,25"));
    // The failed file leaves its point out.
    EXPECT_EQ(c[1].Points, points({{0.05, 370}, {0.1, 320}}));
    EXPECT_EQ(c[2].Level, 1);
    EXPECT_EQ(c[2].Points, points({{0.05, 220}, {0.1, 200}, {0.15, 190}}));
    EXPECT_EQ(c[3].Points, points({{0.05, 230}, {0.1, 210}}));
}

TEST(StudyChartTest, TheOtherEntryOnTheAxisRegroupsTheCurves)
{
    const StudyChartPicture chart(twoByThree(), 1, ',');
    const auto& c = chart.curves();
    ASSERT_EQ(c.size(), 6u);  // two levels × three insulation thicknesses
    EXPECT_EQ(c[0].Label, QString::fromUtf8("Уровень 1; Surface 1 layer2 width = 0,1"));
    EXPECT_EQ(c[0].Points, points({{0.15, 300}, {0.25, 320}}));
    EXPECT_EQ(c[2].Points, points({{0.15, 280}}));
}

TEST(StudyChartTest, ValuesThatAreNoNumbersAreSpacedInTheirOrder)
{
    StudySummary s;
    s.VariedKeys = {"Surface 1 layer1 name"};
    s.LevelCount = 1;
    s.Rows = {row({"Бетон"}, {"5"}), row({"Кирпич"}, {"7"}), row({"Бетон"}, {"6"})};
    const StudyChartPicture chart(s, 0, ',');
    EXPECT_FALSE(chart.numericAxis());
    ASSERT_EQ(chart.curves().size(), 1u);
    EXPECT_EQ(chart.curves()[0].Label, QString::fromUtf8("Уровень 1"));
    EXPECT_EQ(chart.curves()[0].Points, points({{0, 5}, {0, 6}, {1, 7}}));
}

TEST(StudyChartTest, EveryPointIsPaintedInItsLevelsColourAndNamedUnderTheCursor)
{
    const StudyChartPicture chart(twoByThree(), 0, ',');
    QImage image(900, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF area(0, 0, image.width(), image.height());
    {
        QPainter painter(&image);
        chart.paint(painter, area);
    }
    for (const auto& curve : chart.curves())
        for (const QPointF& value : curve.Points) {
            const QPointF at = chart.position(value, area);
            ASSERT_TRUE(area.contains(at));
            // Markers of different curves may sit on each other only where
            // the values are equal; here none are.
            EXPECT_EQ(image.pixelColor(at.toPoint()), LevelColours[curve.Level])
                << curve.Label.toStdString() << " at " << value.x();
        }
    const QPointF at = chart.position(QPointF(0.1, 320), area);
    EXPECT_EQ(chart.describe(at + QPointF(2, 1), area),
              QString::fromUtf8("Уровень 1; Soil moisture = 0,25: Surface 1 layer2 width = 0,1 — 320 Вт"));
    EXPECT_EQ(chart.describe(QPointF(5, 5), area), QString());
}

// In English the chart's own texts (title, axis, legend, the point under
// the cursor, the file's text) carry no Russian: only the names the user
// gave stay as given.
TEST(StudyChartTest, EnglishChartHasNoRussianOfItsOwn)
{
    setInterfaceLanguage(InterfaceLanguage::English);
    const StudyChartPicture chart(twoByThree(), 0, '.');
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    EXPECT_EQ(chart.title(), QStringLiteral("Peak heat loss of the levels by variant"));
    EXPECT_FALSE(chart.summary().contains(cyrillic)) << chart.summary().toStdString();
    ASSERT_FALSE(chart.curves().empty());
    EXPECT_EQ(chart.curves()[0].Label, QStringLiteral("Level 1; Soil moisture = 0.15"));
    const QRectF area(0, 0, 900, 600);
    const QString described = chart.describe(chart.position(QPointF(0.1, 320), area), area);
    EXPECT_EQ(described, QStringLiteral("Level 1; Soil moisture = 0.25: Surface 1 layer2 width = 0.1 — 320 W"));
    // What the painting writes: the axis titles and the legend.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("chart.svg"));
    savePicture(chart, path, QSize(900, 600));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    setInterfaceLanguage(InterfaceLanguage::Russian);
    EXPECT_TRUE(svg.contains(QStringLiteral("Peak heat loss, W"))) << svg.left(400).toStdString();
    EXPECT_FALSE(svg.contains(cyrillic)) << svg.mid(static_cast<int>(svg.indexOf(cyrillic)) - 200, 400).toStdString();
}

TEST(StudyChartTest, NoCalculatedFileGivesAnEmptyChartNotACrash)
{
    StudySummary s = twoByThree();
    for (auto& r : s.Rows) r.Ok = false;
    const StudyChartPicture chart(s, 0, ',');
    EXPECT_TRUE(chart.curves().empty());
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.paint(painter, QRectF(image.rect()));
}

}  // namespace
}  // namespace kellerix::plots
