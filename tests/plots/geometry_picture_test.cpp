// The calculation block's schematic: to scale in the rendered image, the
// warning colour on exactly the faces that are too close, layers and levels
// where they belong, and a reason instead of a picture for bad dimensions.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "plots/geometry_picture.h"

namespace kellerix::plots {
namespace {

// The building corner of the shipped calculation: 12 m deep (four levels of
// 3 m), 6 × 4 m, insulated down to 1.5 m; walls of 0.4 m concrete, the
// insulated wall with 0.1 m of insulation outside, the floor 0.2 + 0.05 m.
CalculationParameters building()
{
    CalculationParameters p;
    p.HouseDepth = "12";
    p.HouseLength = "6";
    p.HouseWidth = "4";
    p.WarmWallDepth = "1,5";
    p.TemperatureLevelsCount = "4";
    p.Levels.assign(4, TemperatureLevel{});
    for (std::size_t n = 0; n < 4; ++n) {
        p.Levels[n].Name = "Уровень " + std::to_string(n + 1);
        p.Levels[n].Height = "3";
    }
    auto layer = [&p](int border, int slot, const char* name, float thickness) {
        p.LayerNamesArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(slot)] = name;
        p.LayerParsArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(slot)] = {thickness, 840, 2500, 2};
    };
    layer(WallInGround, 0, "Железобетон", 0.4f);
    layer(InsulatedWallInGround, 0, "Железобетон", 0.4f);
    layer(InsulatedWallInGround, 1, "Пенополистирол", 0.1f);
    layer(Floor, 0, "Железобетон", 0.2f);
    layer(Floor, 1, "Пенополистирол", 0.05f);
    return p;
}

CalculationParameters block(const char* depth, const char* length, const char* width)
{
    CalculationParameters p = building();
    p.Depth = depth;
    p.Length = length;
    p.Width = width;
    return p;
}

const QSize ImageSize(520, 330);

QImage render(const GeometryPicture& picture, QSize size = ImageSize)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

double lineHeight() { return QFontMetricsF(QFont()).height(); }

// The soil's colour, taken where the picture must have soil: the plan's far
// corner.
QColor soilIn(const QImage& image, const GeometryLayout& l)
{
    return image.pixelColor((l.PlanBlock.bottomRight() - QPointF(4, 4)).toPoint());
}

// Along row `y` from `x0` to `x1`: the first and the last pixel of `colour`.
std::pair<int, int> runOf(const QImage& image, const QColor& colour, int y, int x0, int x1)
{
    int first = -1, last = -1;
    for (int x = x0; x <= x1; ++x)
        if (image.pixelColor(x, y) == colour) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

// The same down column `x`.
std::pair<int, int> columnRunOf(const QImage& image, const QColor& colour, int x, int y0, int y1)
{
    int first = -1, last = -1;
    for (int y = y0; y <= y1; ++y)
        if (image.pixelColor(x, y) == colour) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

struct ProportionCase {
    const char *depth, *length, *width;
    double Depth, Length, Width;  // the same, m
    QSize Size;
};

void PrintTo(const ProportionCase& c, std::ostream* os) { *os << c.depth << " × " << c.length << " × " << c.width; }

class GeometryProportions : public ::testing::TestWithParam<ProportionCase> {};

// Measured in the rendered image: the soil's extent in each view and where
// the building ends in it. Every length divided by its metres gives the
// same pixels per metre, within a pixel, in both views.
TEST_P(GeometryProportions, RenderedToOneScale)
{
    const ProportionCase& c = GetParam();
    const GeometryPicture picture(block(c.depth, c.length, c.width), ',');
    ASSERT_TRUE(picture.reading().Geometry) << picture.reading().Problem.toStdString();
    const QImage image = render(picture, c.Size);
    const GeometryLayout l = picture.layout(QRectF(QPointF(0, 0), QSizeF(c.Size)), lineHeight());
    const double ppm = l.PixelsPerMetre;
    ASSERT_GT(ppm, 2);
    const QColor soil = soilIn(image, l);

    // Plan: a row below the building gives the block's length; a column
    // right of the building its width; a row and a column through the
    // building where the soil begins beside it.
    const int planBelow = static_cast<int>(l.PlanBlock.top() + 4 * ppm + (l.PlanBlock.height() - 4 * ppm) / 2);
    const auto planRow = runOf(image, soil, planBelow, 0, image.width() / 2);
    const auto planColumn = columnRunOf(image, soil, static_cast<int>(l.PlanBlock.right() - 3), 0, image.height() - 1);
    const auto planBesideBuilding = runOf(image, soil, static_cast<int>(l.PlanBlock.top() + 3), 0, image.width() / 2);
    const auto planUnderBuilding =
        columnRunOf(image, soil, static_cast<int>(l.PlanBlock.left() + 3), 0, image.height() - 1);
    const double planLength = planRow.second - planRow.first + 1;
    const double planWidth = planColumn.second - planColumn.first + 1;
    EXPECT_NEAR(planLength / c.Length, ppm, 1.5 / c.Length);
    EXPECT_NEAR(planWidth / c.Width, ppm, 1.5 / c.Width);
    EXPECT_NEAR((planBesideBuilding.first - planRow.first) / 6.0, ppm, 1.5 / 6);
    EXPECT_NEAR((planUnderBuilding.first - planColumn.first) / 4.0, ppm, 1.5 / 4);

    // Section: the same for length and depth, the building 12 m deep.
    const int sectionBelow =
        static_cast<int>(l.SectionBlock.top() + 12 * ppm + (l.SectionBlock.height() - 12 * ppm) / 2);
    const auto sectionRow = runOf(image, soil, sectionBelow, image.width() / 2, image.width() - 1);
    const auto sectionColumn =
        columnRunOf(image, soil, static_cast<int>(l.SectionBlock.right() - 3), 0, image.height() - 1);
    const auto sectionUnderBuilding =
        columnRunOf(image, soil, static_cast<int>(l.SectionBlock.left() + 3), 0, image.height() - 1);
    const double sectionLength = sectionRow.second - sectionRow.first + 1;
    const double sectionDepth = sectionColumn.second - sectionColumn.first + 1;
    EXPECT_NEAR(sectionLength, planLength, 1.0);
    EXPECT_NEAR(sectionDepth / c.Depth, ppm, 1.5 / c.Depth);
    EXPECT_NEAR((sectionUnderBuilding.first - sectionColumn.first) / 12.0, ppm, 1.5 / 12);
    // The section's block lies beside the plan, not over it.
    EXPECT_GT(sectionRow.first, planRow.second + 10);
}

INSTANTIATE_TEST_SUITE_P(TwoBlocks, GeometryProportions,
                         ::testing::Values(ProportionCase{"24", "18", "16", 24, 18, 16,
                                                          ImageSize},                              // the shipped block
                                           ProportionCase{"16", "10", "6", 16, 10, 6, ImageSize},  // the initial texts
                                           ProportionCase{"30,5", "40", "9", 30.5, 40, 9, QSize(900, 400)}));

// The enclosures and levels inside the building, to the same scale; a layer
// thinner than a pixel is still drawn, and never moves the building's
// outline.
TEST(GeometryLayoutTest, LayersAndLevelsStayInsideTheBuilding)
{
    CalculationParameters p = block("24", "18", "16");
    p.LayerNamesArray[Floor][2] = "Гидроизоляция";
    p.LayerParsArray[Floor][2] = {0.002f, 1500, 1000, 0.2f};
    const GeometryPicture picture(p, ',');
    ASSERT_TRUE(picture.reading().Geometry);
    const GeometryLayout l = picture.layout(QRectF(0, 0, 520, 330), lineHeight());
    const double ppm = l.PixelsPerMetre;
    EXPECT_NEAR(l.SectionBuilding.height(), 12 * ppm, 1e-9);
    EXPECT_NEAR(l.PlanBuilding.width(), 6 * ppm, 1e-9);

    int floorLayers = 0;
    for (const Band& b : l.Layers) {
        const bool inPlan = l.PlanBuilding.adjusted(-0.01, -0.01, 0.01, 0.01).contains(b.Rect);
        const bool inSection = l.SectionBuilding.adjusted(-0.01, -0.01, 0.01, 0.01).contains(b.Rect);
        EXPECT_TRUE(inPlan || inSection) << b.Text.toStdString();
        for (const QRectF& room : {l.PlanRoom, l.SectionRoom}) {
            const QRectF overlap = b.Rect.intersected(room);
            EXPECT_LT(overlap.width() * overlap.height(), 1e-6) << b.Text.toStdString();
        }
        EXPECT_GE(std::min(b.Rect.width(), b.Rect.height()), MinimumLayerPixels - 1e-9) << b.Text.toStdString();
        if (b.Text.startsWith(QStringLiteral("Пол"))) ++floorLayers;
    }
    EXPECT_EQ(floorLayers, 3);
    // The walls of 0.4 m and 0.4 + 0.1 m, the floor of 0.2 + 0.05 + 0.002 m,
    // each layer at least the least width.
    auto drawn = [ppm](std::initializer_list<double> layers) {
        double sum = 0;
        for (double t : layers) sum += std::max(t * ppm, MinimumLayerPixels);
        return sum;
    };
    EXPECT_NEAR(l.SectionBuilding.height() - l.SectionRoom.height(), drawn({0.2, 0.05, 0.002}), 1e-6);
    EXPECT_NEAR(l.SectionBuilding.width() - l.SectionRoom.width(), drawn({0.4, 0.1}), 1e-6);
    EXPECT_NEAR(l.PlanBuilding.width() - l.PlanRoom.width(), 0.4 * ppm, 1e-6);
    EXPECT_NEAR(l.PlanBuilding.height() - l.PlanRoom.height(), 0.4 * ppm, 1e-6);

    // Four levels of 3 m from the ground surface down; the last ends on the
    // floor's layers.
    ASSERT_EQ(l.Levels.size(), 4u);
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_NEAR(l.Levels[n].Rect.top(), l.SectionBuilding.top() + 3.0 * n * ppm, 1e-6);
        EXPECT_NEAR(l.Levels[n].Rect.height(), 3 * ppm, 1e-6);
    }
    EXPECT_NEAR(l.Levels[3].Rect.bottom(), l.SectionRoom.bottom(), 1e-6);
    // The insulated part of wall 2 reaches 1.5 m down.
    bool insulated = false;
    for (const Band& b : l.Layers)
        if (b.Text.startsWith(QStringLiteral("Утепленная"))) {
            insulated = true;
            EXPECT_NEAR(b.Rect.height(), 1.5 * ppm, 1e-6);
        }
    EXPECT_TRUE(insulated);
}

// Under the cursor: a layer by its border, name and thickness, a level by
// its name and height, a point of the soil by its metres.
TEST(GeometryDescribeTest, NamesWhatLiesUnderThePoint)
{
    const GeometryPicture picture(block("24", "18", "16"), ',');
    const QRectF area(0, 0, 520, 330);
    const GeometryLayout l = picture.layout(area, lineHeight());
    ASSERT_EQ(l.Levels.size(), 4u);
    EXPECT_EQ(picture.describe(l.Levels[1].Rect.center(), area, lineHeight()),
              QStringLiteral("Уровень 2 «Уровень 2»: высота 3 м"));
    const double ppm = l.PixelsPerMetre;
    // Wall 2 in the plan: the concrete just inside the building's outline.
    EXPECT_EQ(
        picture.describe(QPointF(l.PlanBuilding.right() - 0.2 * ppm, l.PlanBuilding.center().y()), area, lineHeight()),
        QStringLiteral("Стена в грунте, слой 1: Железобетон — 0,4 м"));
    // Its insulation near the ground surface in the section.
    EXPECT_EQ(picture.describe(QPointF(l.SectionBuilding.right() - 0.5, l.SectionBuilding.top() + 0.5 * ppm), area,
                               lineHeight()),
              QStringLiteral("Утепленная стена в грунте, слой 2: Пенополистирол — 0,1 м"));
    EXPECT_EQ(picture.describe(l.SectionBlock.topLeft() + QPointF(10, 20) * ppm, area, lineHeight()),
              QStringLiteral("Разрез: длина 10 м, глубина 20 м"));
    EXPECT_EQ(picture.describe(l.PlanBlock.topLeft() + QPointF(15, 9.5) * ppm, area, lineHeight()),
              QStringLiteral("План: длина 15 м, ширина 9,5 м"));
    EXPECT_TRUE(picture.describe(QPointF(1, 1), area, lineHeight()).isEmpty());
}

struct WarningCase {
    const char *depth, *length, *width;
    bool bottom, length_, width_;  // too close
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.depth << " × " << c.length << " × " << c.width; }

class GeometryWarning : public ::testing::TestWithParam<WarningCase> {};

// Each far face is drawn in the warning colour exactly when it is closer to
// the building than the rule allows; no pixel of that colour otherwise.
TEST_P(GeometryWarning, ColourMarksExactlyTheFacesTooClose)
{
    const WarningCase& c = GetParam();
    const GeometryPicture picture(block(c.depth, c.length, c.width), ',');
    ASSERT_TRUE(picture.reading().Geometry);
    const QImage image = render(picture);
    const GeometryLayout l = picture.layout(QRectF(QPointF(0, 0), QSizeF(ImageSize)), lineHeight());

    int faces = 0;
    for (const FaceLine& f : l.Faces) {
        if (!f.Face) continue;
        ++faces;
        const bool expected = *f.Face == BlockFace::Bottom   ? c.bottom
                              : *f.Face == BlockFace::Length ? c.length_
                                                             : c.width_;
        EXPECT_EQ(f.TooClose, expected);
        // The face's middle, one pixel either side.
        const QPoint mid = f.Line.center().toPoint();
        bool warned = false;
        for (int d = -1; d <= 1; ++d) {
            const QPoint at = f.Line.dx() == 0 ? mid + QPoint(d, 0) : mid + QPoint(0, d);
            warned = warned || image.pixelColor(at) == WarningColour;
        }
        EXPECT_EQ(warned, expected) << "face " << static_cast<int>(*f.Face);
    }
    EXPECT_EQ(faces, 4);  // the length face in both views

    bool anyWarningPixel = false;
    for (int y = 0; y < image.height() && !anyWarningPixel; ++y)
        for (int x = 0; x < image.width() && !anyWarningPixel; ++x)
            anyWarningPixel = image.pixelColor(x, y) == WarningColour;
    EXPECT_EQ(anyWarningPixel, c.bottom || c.length_ || c.width_);
}

INSTANTIATE_TEST_SUITE_P(Faces, GeometryWarning,
                         ::testing::Values(WarningCase{"24", "18", "16", false, false, false},  // 12 m is enough
                                           WarningCase{"16", "10", "6", true, true, true},
                                           WarningCase{"24", "17,5", "16", false, true, false},
                                           WarningCase{"23,9", "18", "40", true, false, false},
                                           WarningCase{"30", "30", "15,99", false, false, true}));

// Without numbers for the block there is no picture, and the reason names
// the field and its text; the painted area says it.
TEST(GeometryReadingTest, BadDimensionsAreNamed)
{
    const struct {
        std::function<void(CalculationParameters&)> change;
        const char* expected;
    } cases[] = {
        {[](CalculationParameters& p) { p.Depth = "глубоко"; }, "глубина расчетного массива «глубоко» — не число"},
        {[](CalculationParameters& p) { p.Width = "0"; }, "ширина расчетного массива «0» должна быть больше нуля"},
        {[](CalculationParameters& p) { p.HouseLength = "-1"; }, "длина части здания «-1» не может быть меньше нуля"},
        {[](CalculationParameters& p) { p.HouseDepth = ""; }, "глубина части здания «» — не число"},
    };
    for (const auto& c : cases) {
        CalculationParameters p = block("24", "18", "16");
        c.change(p);
        const GeometryPicture picture(p, ',');
        EXPECT_FALSE(picture.reading().Geometry) << c.expected;
        EXPECT_TRUE(picture.reading().Problem.contains(QString::fromUtf8(c.expected)))
            << picture.reading().Problem.toStdString();
        EXPECT_EQ(picture.summary(), picture.reading().Problem);
        EXPECT_TRUE(picture.layout(QRectF(0, 0, 520, 330), lineHeight()).Faces.empty());
    }
    // Levels and layers that are not numbers leave the block drawn.
    CalculationParameters p = block("24", "18", "16");
    p.Levels[2].Height = "три";
    p.WarmWallDepth = "x";
    const GeometryPicture picture(p, ',');
    ASSERT_TRUE(picture.reading().Geometry);
    EXPECT_TRUE(picture.reading().Geometry->LevelHeights.empty());
    EXPECT_FALSE(picture.reading().Geometry->WarmWallDepth);
}

// The line for assistive technology gives the distances and the faces that
// are too close.
TEST(GeometrySummaryTest, TellsTheDistancesAndTheCloseFaces)
{
    const GeometryPicture fine(block("24", "18", "16"), ',');
    EXPECT_TRUE(fine.summary().contains(QStringLiteral("a = 12 м, от стены 1 b = 12 м, от пола c = 12 м")))
        << fine.summary().toStdString();
    EXPECT_FALSE(fine.summary().contains(QStringLiteral("ближе")));
    const GeometryPicture close(block("24", "17,5", "16"), ',');
    EXPECT_TRUE(close.summary().contains(QStringLiteral("a = 11,5 м"))) << close.summary().toStdString();
    EXPECT_TRUE(close.summary().contains(QStringLiteral("ближе 12 м к зданию: по длине (за стеной 2)")))
        << close.summary().toStdString();
}

}  // namespace
}  // namespace kellerix::plots
