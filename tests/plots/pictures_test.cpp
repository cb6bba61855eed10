#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

#include "model/calendar.h"
#include "plots/chart_layout.h"
#include "plots/picture_files.h"
#include "plots/pictures.h"
#include "support/test_files.h"

namespace kellerix::plots {
namespace {

const QSize Size(700, 520);
const QRectF Area(QPointF(0, 0), QSizeF(Size));

QColor pixel(const QImage& image, const QPointF& at) { return image.pixelColor(at.toPoint()); }

bool isBlack(const QColor& c) { return c.red() < 25 && c.green() < 25 && c.blue() < 25; }

double distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A section of 11 rows by 7 columns, Δx 0.5, at length index 1: the soil
// warms by 2 K a row from −9 °C at the surface, so it freezes (at 0 °C)
// between rows 4 (−1 °C) and 5 (+1 °C); one cold node (−20 °C) at row 1,
// column 2, and the warmest node at the bottom right.
class SectionPictureTest : public ::testing::Test {
protected:
    SectionPictureTest()
    {
        g.DepthKnots = 10;
        g.LengthKnots = 3;
        g.WidthKnots = 6;
        g.HouseDepthKnots = 3;
        g.HouseLengthKnots = 2;
        g.HouseWidthKnots = 1;
        g.WarmWallKnots = 1;
        t = Field3D(g);
        for (int i = 0; i <= g.DepthKnots; ++i)
            for (int j = 0; j <= g.LengthKnots; ++j)
                for (int k = 0; k <= g.WidthKnots; ++k) t(i, j, k) = static_cast<float>(-9 + 2 * i);
        t(1, 1, 2) = -20.0f;
        t(10, 1, 6) = 12.0f;
        // Another length plane, colder still, must not show.
        t(5, 0, 5) = -40.0f;
    }

    GridCounts g;
    Field3D t;
};

TEST_F(SectionPictureTest, ColoursIsothermsAndFrostDepth)
{
    // The lowest temperatures of the run 2 K below the final ones: the
    // frost went a row deeper than the final freezing isotherm.
    Field3D lowest = t;
    for (std::size_t x = 0; x < lowest.size(); ++x) lowest.data()[x] -= 2.0f;
    const TemperatureSectionPicture picture(t, lowest, g, 0.5f, 0.0f, ',');
    EXPECT_EQ(picture.scale().low(), -20.0);
    EXPECT_EQ(picture.scale().high(), 12.0);
    const QImage image = renderImage(picture, Size);

    // The cold node shows the cold end of the scale, the warmest the warm end.
    EXPECT_EQ(pixel(image, picture.nodePoint(1, 2, Area)), ColourScale::lowColour());
    EXPECT_EQ(pixel(image, picture.nodePoint(9, 5, Area) + QPointF(6, 6)),
              picture.scale().colourAt(9.0));  // row 9 holds 9 °C

    // Down the column of width index 4 the bold freezing isotherm crosses
    // between rows 4 and 5, halfway, and nowhere between rows 3 and 4.
    const QPointF row3 = picture.nodePoint(3, 4, Area), row4 = picture.nodePoint(4, 4, Area),
                  row5 = picture.nodePoint(5, 4, Area);
    const double middle = (row4.y() + row5.y()) / 2;
    int blackFrom = -1, blackTo = -1;
    for (int y = static_cast<int>(row4.y()) + 4; y < static_cast<int>(row5.y()) - 3; ++y)
        if (isBlack(image.pixelColor(static_cast<int>(row4.x()), y))) {
            if (blackFrom < 0) blackFrom = y;
            blackTo = y;
        }
    ASSERT_GE(blackFrom, 0) << "no freezing isotherm between rows 4 and 5";
    EXPECT_LE(std::abs((blackFrom + blackTo) / 2.0 - middle), 2.0);
    EXPECT_LE(blackTo - blackFrom, 4);  // a line, not an area
    for (int y = static_cast<int>(row3.y()) + 4; y < static_cast<int>(row4.y()) - 4; ++y)
        EXPECT_FALSE(isBlack(image.pixelColor(static_cast<int>(row3.x()), y))) << y;

    // Every column's lowest temperature went below freezing down to row 5
    // (−1 °C, 2.5 m) and crosses it halfway to row 6 (+1 °C): 2.75 m.
    ASSERT_EQ(picture.frostDepth().size(), 7u);
    for (const std::optional<float>& d : picture.frostDepth()) EXPECT_EQ(d, 2.75f);
    // The 2 K isotherms skip the freezing one.
    const std::vector<double> levels = picture.isothermLevels();
    EXPECT_EQ(levels.front(), -20.0);
    EXPECT_EQ(levels.back(), 12.0);
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 0.0), 0);
}

// A field of absurd temperatures (a soil started at 1E9 °C) gives a few
// isotherms at a wider spacing, said in the legend and the summary, not
// one every 2 °C until the memory runs out.
TEST_F(SectionPictureTest, WideRangesGetFewIsotherms)
{
    struct Case {
        float hottest;
        double spacing;
    };
    for (const Case c : {Case{60.0f, 2.0}, Case{1e3f, 50.0}, Case{1e9f, 5e7}, Case{1e30f, 5e28}}) {
        Field3D hot = t;
        hot(10, 1, 6) = c.hottest;
        const TemperatureSectionPicture picture(hot, hot, g, 0.5f, 0.0f, '.');
        EXPECT_DOUBLE_EQ(picture.isothermSpacing(), c.spacing) << c.hottest;
        const std::vector<double> levels = picture.isothermLevels();
        EXPECT_LE(levels.size(), std::size_t(TemperatureSectionPicture::MostIsotherms) + 1) << c.hottest;
        EXPECT_GE(levels.size(), std::size_t(TemperatureSectionPicture::MostIsotherms) / 5) << c.hottest;
        EXPECT_EQ(picture.summary().contains(QStringLiteral("изотермы через 2 °C")), c.spacing == 2.0)
            << picture.summary().toStdString();
        EXPECT_FALSE(renderImage(picture, Size).isNull());
    }
    // Infinite and NaN ranges draw no thin isotherms at all.
    Field3D broken = t;
    broken(10, 1, 6) = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(TemperatureSectionPicture(broken, broken, g, 0.5f, 0.0f, '.').isothermLevels().empty());
}

// The section's legend names what is drawn: the isotherms, the freezing
// isotherm and the frost depth of a freezing section, only the building
// for soil that stayed at 5 °C everywhere.
TEST_F(SectionPictureTest, LegendListsOnlyWhatIsDrawn)
{
    auto texts = [](const std::vector<LegendEntry>& entries) {
        QStringList out;
        for (const LegendEntry& e : entries) out << e.text;
        return out;
    };
    const TemperatureSectionPicture freezing(t, t, g, 0.5f, 0.0f, ',');
    EXPECT_EQ(texts(freezing.legend()), QStringList({"изотермы через 2 °C", "замерзание 0 °C", "граница промерзания", "здание"}));
    Field3D mild = t;
    for (std::size_t x = 0; x < mild.size(); ++x) mild.data()[x] = 5.0f;
    const TemperatureSectionPicture unfrozen(mild, mild, g, 0.5f, 0.0f, ',');
    EXPECT_EQ(texts(unfrozen.legend()), QStringList({"здание"}));
    EXPECT_FALSE(renderImage(unfrozen, Size).isNull());
}

TEST_F(SectionPictureTest, HoverShowsValueAndCoordinates)
{
    const TemperatureSectionPicture picture(t, t, g, 0.5f, 0.0f, ',');
    EXPECT_EQ(picture.describe(picture.nodePoint(4, 5, Area) + QPointF(3, -2), Area),
              QStringLiteral("Глубина 2 м, ширина 2,5 м: -1 °C; промерзание до 2,25 м"));
    EXPECT_EQ(picture.describe(QPointF(2, 2), Area), QString());
}

// On a graded grid the nodes stand at their own coordinates: the section's
// rows 0.1 m apart near the surface and 2 m apart below, its frost depth
// and hover text in metres of those rows.
TEST_F(SectionPictureTest, GradedGridPlacesNodesAtTheirCoordinates)
{
    BlockCoordinates c;
    c[0] = {0, 0.1, 0.2, 0.4, 0.8, 1.6, 3.6, 5.6, 7.6, 9.6, 11.6};
    c[1] = {0, 0.3, 0.5, 1.5};
    c[2] = {0, 0.2, 0.3, 0.6, 1.0, 2.0, 4.0};
    const TemperatureSectionPicture picture(t, t, g, 0.5f, 0.0f, ',', c);
    const QPointF top = picture.nodePoint(0, 0, Area);
    const double ppm = (picture.nodePoint(10, 0, Area).y() - top.y()) / 11.6;
    for (int i : {1, 4, 7})
        EXPECT_NEAR(picture.nodePoint(i, 0, Area).y() - top.y(), c[0][std::size_t(i)] * ppm, 1e-9) << i;
    EXPECT_NEAR(picture.nodePoint(0, 5, Area).x() - top.x(), 2.0 * ppm, 1e-9);
    // Row 4 (0.8 m) holds −1 °C, row 5 (1.6 m) +1 °C: frozen to 1.2 m.
    for (const std::optional<float>& d : picture.frostDepth()) EXPECT_FLOAT_EQ(d.value(), 1.2f);
    EXPECT_EQ(picture.describe(picture.nodePoint(6, 5, Area) + QPointF(2, -3), Area),
              QStringLiteral("Глубина 3,6 м, ширина 2 м: 3 °C; промерзание до 1,2 м"));
    EXPECT_TRUE(picture.summary().contains(QStringLiteral("сечении длины 0,3 м")));
    // The wide cells of the deep rows are painted in their own colour
    // down to halfway to the next row.
    const QImage image = renderImage(picture, Size);
    const QPointF row7 = picture.nodePoint(7, 6, Area), row8 = picture.nodePoint(8, 6, Area);
    EXPECT_EQ(pixel(image, row7 + QPointF(-4, (row8.y() - row7.y()) * 0.4)), picture.scale().colourAt(5.0));
    EXPECT_EQ(pixel(image, row8 - QPointF(4, (row8.y() - row7.y()) * 0.4)), picture.scale().colourAt(7.0));
}

// Peak fluxes of a building 2 × 1.5 × 1 m (Δx 0.5): wall 1 from −5 to 14,
// wall 2 from 16 to 20, the floor far lower than both, 8 but for one node
// of 40; each map has a scale of its own.
TEST(FluxMapsPictureTest, EachMapHasItsOwnScaleAndBar)
{
    ResultsStore store;
    store.ResetResults(5, 4, 3, 1, 0.5f);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) store.Wall1MaxLoss(i, j) = static_cast<float>(10 + i);
        for (int k = 0; k < 3; ++k) store.Wall2MaxLoss(i, k) = static_cast<float>(20 - i);
    }
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j) store.FloorMaxLoss(k, j) = 8.0f;
    store.Wall1MaxLoss(2, 1) = -5.0f;
    store.FloorMaxLoss(1, 2) = 40.0f;
    const FluxMapsPicture picture(store, 0.5f, ',');
    // The floor's scale is the floor's own lowest and highest value, not
    // the range of the three maps.
    EXPECT_EQ(picture.scale(0).low(), -5.0);
    EXPECT_EQ(picture.scale(0).high(), 14.0);
    EXPECT_EQ(picture.scale(1).low(), 16.0);
    EXPECT_EQ(picture.scale(1).high(), 20.0);
    EXPECT_EQ(picture.scale(2).low(), lowestOf(store.FloorMaxLoss));
    EXPECT_EQ(picture.scale(2).high(), highestOf(store.FloorMaxLoss));
    EXPECT_EQ(picture.scale(2).low(), 8.0);
    EXPECT_EQ(picture.scale(2).high(), 40.0);

    const QImage image = renderImage(picture, Size);
    EXPECT_EQ(pixel(image, picture.nodePoint(0, 2, 1, Area)), ColourScale::lowColour());
    EXPECT_EQ(pixel(image, picture.nodePoint(0, 4, 0, Area) + QPointF(4, -4)), ColourScale::highColour());
    EXPECT_EQ(pixel(image, picture.nodePoint(1, 2, 1, Area)), picture.scale(1).colourAt(18.0));
    // The floor's ordinary nodes at its cold end, its one warm node at the
    // warm end: not one flat colour.
    EXPECT_EQ(pixel(image, picture.nodePoint(2, 0, 0, Area) + QPointF(2, 2)), ColourScale::lowColour());
    EXPECT_EQ(pixel(image, picture.nodePoint(2, 1, 2, Area)), ColourScale::highColour());

    // Every map's bar stands right of its map and left of the next map,
    // running from its warm end at the top to its cold end at the bottom.
    for (int map = 0; map < 3; ++map) {
        const QRectF bar = picture.colourBarRect(map, Area);
        EXPECT_GT(bar.left(), picture.nodePoint(map, 0, map == 1 ? 2 : 3, Area).x()) << map;
        if (map < 2) EXPECT_LT(bar.right() + 40, picture.nodePoint(map + 1, 0, 0, Area).x()) << map;
        EXPECT_LE(bar.right() + 40, Area.right()) << map;
        EXPECT_LT(distance(pixel(image, QPointF(bar.center().x(), bar.top() + 3)), ColourScale::highColour()), 30)
            << map;
        EXPECT_LT(distance(pixel(image, QPointF(bar.center().x(), bar.bottom() - 3)), ColourScale::lowColour()), 30)
            << map;
    }
    // The maps stand side by side in metres: wall 2 right of wall 1, the
    // floor right of wall 2.
    EXPECT_LT(picture.nodePoint(0, 0, 3, Area).x(), picture.nodePoint(1, 0, 0, Area).x());
    EXPECT_LT(picture.nodePoint(1, 0, 2, Area).x(), picture.nodePoint(2, 0, 0, Area).x());
    EXPECT_EQ(picture.describe(picture.nodePoint(2, 1, 2, Area), Area),
              QStringLiteral("Пол: ширина 0,5 м, длина 1 м: 40 Вт/м²"));
    EXPECT_TRUE(picture.summary().contains(QStringLiteral("пол от 8 до 40 Вт/м²"))) << picture.summary().toStdString();
}

// The maps of a graded grid span the building's real lengths: wall 1 as
// long as the floor, wall 2 as wide as the floor is deep in the picture.
TEST(FluxMapsPictureTest, GradedGridMapsSpanTheirCoordinates)
{
    ResultsStore store;
    store.ResetResults(5, 4, 3, 1, 0.5f);  // nodes down, along, across
    BlockCoordinates c{std::vector<double>{0, 0.1, 0.3, 2.0, 2.1, 2.5}, std::vector<double>{0, 1.0, 1.1, 1.2, 3.0},
                       std::vector<double>{0, 0.8, 0.9, 5.0}};
    store.FloorMaxLoss(1, 2) = 40.0f;
    const FluxMapsPicture picture(store, 0.5f, ',', c);
    const double ppm = picture.nodePoint(0, 0, 3, Area).x() - picture.nodePoint(0, 0, 0, Area).x();  // per 1.2 m
    EXPECT_NEAR(picture.nodePoint(0, 4, 0, Area).y() - picture.nodePoint(0, 0, 0, Area).y(), 2.1 / 1.2 * ppm, 1e-9);
    EXPECT_NEAR(picture.nodePoint(1, 0, 2, Area).x() - picture.nodePoint(1, 0, 0, Area).x(), 0.9 / 1.2 * ppm, 1e-9);
    EXPECT_NEAR(picture.nodePoint(2, 2, 0, Area).y() - picture.nodePoint(2, 0, 0, Area).y(), 0.9 / 1.2 * ppm, 1e-9);
    EXPECT_EQ(picture.describe(picture.nodePoint(2, 1, 2, Area) + QPointF(1, 1), Area),
              QStringLiteral("Пол: ширина 0,8 м, длина 1,1 м: 40 Вт/м²"));
}

// Three levels and the floor over 120 hourly steps, each peaking once at
// its own step; the store holds those peaks with their dates.
class LevelLossPictureTest : public ::testing::Test {
protected:
    LevelLossPictureTest()
    {
        const int peaks[4] = {20, 55, 90, 110};
        history.reset(3);
        store.ResetResults(5, 4, 3, 3, 0.5f);
        const Date start = encodeDate(1902, 1, 16, 12 * 3600000LL);
        for (int n = 0; n < 120; ++n) {
            const Date d = start + n / 24.0;
            history.StepDate.push_back(d);
            for (int s = 0; s < 4; ++s) {
                const float v = static_cast<float>(100 * (s + 1) - std::abs(n - peaks[s]) * (s + 2));
                (s < 3 ? history.LevelLoss[static_cast<std::size_t>(s)] : history.FloorTotal).push_back(v);
            }
        }
        for (int s = 0; s < 3; ++s) {
            store.LevelMaxLoss[static_cast<std::size_t>(s)] = static_cast<float>(100 * (s + 1));
            store.LevelMaxDate[static_cast<std::size_t>(s)] = dateText(history.StepDate[peaks[s]]);
        }
        store.FloorTotalMaxLoss = 400.0f;
        store.FloorTotalMaxDate = dateText(history.StepDate[peaks[3]]);
    }

    LevelLossHistory history;
    ResultsStore store;
};

TEST_F(LevelLossPictureTest, EveryLinePeaksAtItsStoredDate)
{
    const LevelLossPicture picture(history, store, {"Гараж", "Склад", ""}, ',');
    ASSERT_EQ(picture.seriesCount(), 4);
    const QImage image = renderImage(picture, Size);
    for (int s = 0; s < 4; ++s) {
        const std::string& date = s < 3 ? store.LevelMaxDate[static_cast<std::size_t>(s)] : store.FloorTotalMaxDate;
        std::size_t step = 0;
        while (dateText(history.StepDate[step]) != date) ++step;
        ASSERT_EQ(picture.peakStep(s), step);
        // The topmost pixel of the series' colour outside the legend is
        // its peak.
        const QColor c = picture.colour(s);
        const QRectF legend = picture.legendRect(Area, QFont());
        int topY = -1, topX = -1;
        for (int y = 0; y < image.height() - 60 && topY < 0; ++y)
            for (int x = 80; x < image.width(); ++x)
                if (!legend.contains(QPointF(x, y)) && distance(image.pixelColor(x, y), c) < 40) {
                    topY = y;
                    topX = x;
                    break;
                }
        ASSERT_GE(topY, 0) << s;
        const QPointF peak = picture.point(s, step, Area);
        EXPECT_LE(std::abs(topX - peak.x()), 5.0) << s;
        EXPECT_LE(std::abs(topY - peak.y()), 6.0) << s;
    }
    // Hover: the step under the cursor with every series' value.
    const QString text = picture.describe(picture.point(1, 55, Area), Area);
    EXPECT_TRUE(text.startsWith(QString::fromStdString(dateText(history.StepDate[55])) + QStringLiteral(": ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Склад 200 Вт"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Уровень 3 "))) << text.toStdString();
}

// The peaks' labels stand off every line, off each other and off the
// legend, inside the plot; one beside its point needs no leader.
TEST_F(LevelLossPictureTest, PeakLabelsCrossNoLineAndNoOtherLabel)
{
    // Level 2's line runs flat through level 1's peak height, right over
    // the place the label of level 1 would take, and on through the plot.
    for (float& v : history.LevelLoss[1]) v = std::max(v, 108.0f);
    store.LevelMaxLoss[1] = 200.0f;
    const LevelLossPicture picture(history, store, {"Гараж", "Склад", "Насосная"}, ',');
    const QFont font;
    const std::vector<QPolygonF> lines = picture.lines(Area);
    const QRectF legend = picture.legendRect(Area, font);
    const std::vector<LevelLossPicture::PeakLabel> labels = picture.peakLabels(Area, font);
    ASSERT_EQ(labels.size(), 4u);
    for (std::size_t n = 0; n < labels.size(); ++n) {
        const LevelLossPicture::PeakLabel& l = labels[n];
        EXPECT_TRUE(l.place.clear) << n;
        EXPECT_EQ(crossings(lines, l.place.rect), 0) << n;
        EXPECT_FALSE(l.place.rect.intersects(legend)) << n;
        for (std::size_t m = 0; m < n; ++m) EXPECT_FALSE(l.place.rect.intersects(labels[m].place.rect)) << n << m;
        EXPECT_TRUE(QRectF(Area).contains(l.place.rect)) << n;
        const double apart = QLineF(l.peak, nearestOnOutline(l.place.rect, l.peak)).length();
        EXPECT_EQ(l.place.leader, apart > 8) << n << " " << apart;
    }
    // Level 1's default place, right above its peak, is crossed by level
    // 2's line: its label went elsewhere.
    const QFontMetricsF fm(font);
    const LevelLossPicture::PeakLabel& first = labels[0];
    const QRectF above(first.peak.x() - first.place.rect.width() / 2, first.peak.y() - 6 - first.place.rect.height(),
                       first.place.rect.width(), first.place.rect.height());
    ASSERT_GT(crossings(lines, above), 0);
    EXPECT_NE(first.place.rect, above);
    EXPECT_EQ(first.text, QString::fromStdString(store.LevelMaxDate[0]) + QStringLiteral(": 100 Вт"));
}

// The legend lists exactly the lines drawn, with their pens; a level the
// history holds no steps for is neither drawn nor listed.
TEST_F(LevelLossPictureTest, LegendMatchesTheDrawnLines)
{
    history.LevelLoss[2].clear();
    const LevelLossPicture picture(history, store, {"Гараж", "Склад", "Насосная"}, ',');
    EXPECT_EQ(picture.drawnSeries(), (std::vector<int>{0, 1, 3}));
    const std::vector<LegendEntry> legend = picture.legend();
    ASSERT_EQ(legend.size(), picture.lines(Area).size());
    const QStringList names = {"Гараж", "Склад", "Пол"};
    for (std::size_t n = 0; n < legend.size(); ++n) {
        const int s = picture.drawnSeries()[n];
        EXPECT_EQ(legend[n].text, names[static_cast<qsizetype>(n)]);
        EXPECT_EQ(legend[n].pen, picture.pen(s));
    }
    EXPECT_EQ(legend.back().pen.style(), Qt::DashLine);
    EXPECT_EQ(legend.front().pen.style(), Qt::SolidLine);
    EXPECT_EQ(picture.peakLabels(Area, QFont()).size(), 3u);
    EXPECT_FALSE(picture.describe(picture.point(0, 30, Area), Area).contains(QStringLiteral("Насосная")));

    // Painted: the legend inside the plot, over no more of the lines than
    // needed, each row's sample in its line's colour.
    const QImage image = renderImage(picture, Size);
    const QFont font;
    const QRectF at = picture.legendRect(Area, font);
    EXPECT_EQ(pointsCovered(picture.lines(Area), at), 0);
    const QFontMetricsF fm(font);
    for (std::size_t n = 0; n < legend.size(); ++n) {
        const int y = static_cast<int>(at.top() + 6 + fm.height() / 2 + static_cast<double>(n) * (fm.height() + 2));
        double nearest = 1e9;
        for (int x = static_cast<int>(at.left()) + 9; x < static_cast<int>(at.left()) + 33; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                nearest = std::min(nearest, distance(image.pixelColor(x, y + dy), legend[n].pen.color()));
        EXPECT_LT(nearest, 40) << n;
    }
}

TEST_F(LevelLossPictureTest, SavedAsPngAndSvg)
{
    const LevelLossPicture picture(history, store, {"Гараж", "Склад", "Насосная"}, ',');
    test::TempDir dir;
    const QString png = QString::fromStdString(dir.file("levels.png"));
    const QString svg = QString::fromStdString(dir.file("levels.svg"));
    savePicture(picture, png, Size);
    savePicture(picture, svg, Size);
    const QImage read(png);
    EXPECT_EQ(read.size(), Size);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<svg")));
    EXPECT_TRUE(text.contains(picture.title()));
    EXPECT_THROW(savePicture(picture, QString::fromStdString(dir.file("no/such/folder/x.png")), Size), Error);
}

}  // namespace
}  // namespace kellerix::plots
