#include <gtest/gtest.h>

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <vector>

#include "plots/chart_layout.h"

namespace kellerix::plots {
namespace {

const QRectF Box(10, 10, 20, 10);  // x 10…30, y 10…20

struct SegmentCase {
    const char* what;
    QPointF a, b;
    int crossings;
};

class Crossings : public testing::TestWithParam<SegmentCase> {};

TEST_P(Crossings, CountSegmentsThroughTheRectangle)
{
    const SegmentCase& c = GetParam();
    EXPECT_EQ(crossings({QPolygonF({c.a, c.b})}, Box), c.crossings) << c.what;
    EXPECT_EQ(crossings({QPolygonF({c.b, c.a})}, Box), c.crossings) << c.what << " reversed";
}

INSTANTIATE_TEST_SUITE_P(
    Segments, Crossings,
    testing::Values(SegmentCase{"straight through", {0, 15}, {40, 15}, 1},
                    SegmentCase{"one end inside", {20, 15}, {50, 50}, 1},
                    SegmentCase{"wholly inside", {12, 12}, {14, 14}, 1},
                    SegmentCase{"above it", {0, 5}, {40, 5}, 0},
                    // Its bounding box overlaps the rectangle, the segment
                    // passes the corner outside.
                    SegmentCase{"past the corner", {25, 0}, {40, 15}, 0},
                    SegmentCase{"across the corner", {22, 5}, {35, 18}, 1},
                    SegmentCase{"along an edge", {0, 10}, {40, 10}, 1},
                    SegmentCase{"a vertical one beside it", {31, 0}, {31, 40}, 0}));

TEST(PointsCovered, SamplesSegmentsSoLengthCounts)
{
    // A straight line of two points across the box counts by its length
    // inside it (samples at x = 10, 12, …, 30), not by its two vertices.
    EXPECT_EQ(pointsCovered({QPolygonF({QPointF(0, 15), QPointF(40, 15)})}, Box), 11);
    EXPECT_EQ(pointsCovered({QPolygonF({QPointF(0, 25), QPointF(40, 25)})}, Box), 0);
    EXPECT_EQ(pointsCovered({}, Box), 0);
}

// A curve passing straight through the default place of a label (right
// above its point): the label moves to a place it does not cross, inside
// the plot, joined by a leader when it stands apart.
TEST(PlaceLabel, MovesOffACurveThroughTheDefaultPosition)
{
    const QRectF bounds(0, 0, 400, 300);
    const QPointF peak(200, 150);
    const QSizeF size(80, 16);
    // With nothing in the way the label sits right above its point.
    const LabelPlacement free = placeLabel(peak, size, bounds, {}, {});
    EXPECT_TRUE(free.clear);
    EXPECT_FALSE(free.leader);
    EXPECT_DOUBLE_EQ(free.rect.center().x(), peak.x());
    EXPECT_LT(free.rect.bottom(), peak.y());

    // A line 10 px above the point runs through that place.
    const std::vector<QPolygonF> curves = {QPolygonF({QPointF(0, 140), QPointF(400, 140)})};
    ASSERT_GT(crossings(curves, free.rect), 0);
    const LabelPlacement moved = placeLabel(peak, size, bounds, curves, {});
    EXPECT_TRUE(moved.clear);
    EXPECT_EQ(crossings(curves, moved.rect), 0);
    EXPECT_TRUE(bounds.contains(moved.rect));
    EXPECT_FALSE(moved.rect.contains(peak));
    // Below the point is free and beside it: no leader needed.
    EXPECT_FALSE(moved.leader);
    EXPECT_GT(moved.rect.top(), peak.y());

    // Lines just above and below and a label taken on each side: the
    // label goes further out, with a leader.
    const std::vector<QPolygonF> boxedIn = {QPolygonF({QPointF(0, 140), QPointF(400, 140)}),
                                            QPolygonF({QPointF(0, 160), QPointF(400, 160)})};
    const std::vector<QRectF> taken = {QRectF(100, 141, 99, 18), QRectF(201, 141, 99, 18)};
    const LabelPlacement far = placeLabel(peak, size, bounds, boxedIn, taken);
    EXPECT_TRUE(far.clear);
    EXPECT_TRUE(far.leader);
    EXPECT_EQ(crossings(boxedIn, far.rect), 0);
    for (const QRectF& t : taken) EXPECT_FALSE(far.rect.intersects(t));
    EXPECT_TRUE(bounds.contains(far.rect));
}

TEST(PlaceLabel, KeepsInsideThePlotAtItsEdges)
{
    // A peak at the top left corner: neither above nor left fits.
    const QRectF bounds(50, 40, 400, 300);
    const LabelPlacement at = placeLabel(QPointF(52, 42), QSizeF(120, 16), bounds, {}, {});
    EXPECT_TRUE(at.clear);
    EXPECT_TRUE(bounds.contains(at.rect));
    // Everything blocked (a dense hatch over the whole plot): still inside,
    // and said not to be clear.
    std::vector<QPolygonF> hatch;
    for (double x = 50; x <= 450; x += 5) hatch.push_back(QPolygonF({QPointF(x, 40), QPointF(x, 340)}));
    const LabelPlacement blocked = placeLabel(QPointF(250, 190), QSizeF(120, 16), bounds, hatch, {});
    EXPECT_FALSE(blocked.clear);
    EXPECT_TRUE(bounds.contains(blocked.rect));
}

TEST(NearestOnOutline, EndsALeaderOnTheLabelsEdge)
{
    EXPECT_EQ(nearestOnOutline(Box, QPointF(0, 15)), QPointF(10, 15));
    EXPECT_EQ(nearestOnOutline(Box, QPointF(40, 40)), QPointF(30, 20));
    EXPECT_EQ(nearestOnOutline(Box, QPointF(12, 15)), QPointF(10, 15));
}

TEST(PlaceLegend, GoesWhereItHidesTheFewestPoints)
{
    const QRectF plot(0, 0, 400, 300);
    const QSizeF size(100, 60);
    // Nothing drawn: the top right corner.
    EXPECT_EQ(placeLegend(size, plot, {}), QRectF(QPointF(294, 6), size));
    // A line falling from the top right to the bottom left: the top left
    // corner is free.
    const std::vector<QPolygonF> falling = {QPolygonF({QPointF(0, 300), QPointF(400, 0)})};
    const QRectF away = placeLegend(size, plot, falling);
    EXPECT_EQ(away, QRectF(QPointF(6, 6), size));
    EXPECT_EQ(pointsCovered(falling, away), 0);
    // A curve high everywhere but for a wide dip in the middle, and lines
    // across the middle and the bottom: the top middle is free.
    const std::vector<QPolygonF> dip = {QPolygonF({QPointF(0, 20), QPointF(120, 20), QPointF(150, 280), QPointF(250, 280),
                                                   QPointF(280, 20), QPointF(400, 20)}),
        QPolygonF({QPointF(0, 150), QPointF(400, 150)}), QPolygonF({QPointF(0, 280), QPointF(400, 280)})};
    const QRectF middle = placeLegend(size, plot, dip);
    EXPECT_EQ(middle.center().x(), plot.center().x());
    EXPECT_EQ(middle.top(), 6);
}

}  // namespace
}  // namespace kellerix::plots
