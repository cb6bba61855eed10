/*
 * Finds spots for labels and a legend on a chart by trying a fixed list of rectangles and scoring
 * each by how much of the curves it would cover. Labels are scored by the curve segments that meet
 * the rectangle, the legend by sample points along the curves. In both searches a later candidate
 * wins only with a strictly lower score, so the order of the lists is the order of preference. The
 * functions keep no state: a caller placing several labels passes the rectangles already used in
 * `taken`.
 */
#include "plots/chart_layout.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kellerix::plots {

namespace {

// Whether the segment a–b passes through `r` (its closed area): the
// segment clipped to the rectangle's slabs leaves something (Liang–Barsky).
bool segmentMeets(const QPointF& a, const QPointF& b, const QRectF& r)
{
    // The part of the segment still inside is a + t·(b − a) for t from t0 to t1, and each clip
    // call narrows that range.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    auto clip = [&](double p, double q) {
        // p·t ≤ q must hold for the part of the segment inside.
        if (p == 0) return q >= 0;
        const double t = q / p;
        // A negative p means the segment enters the half-plane at t, a positive one that it leaves
        // there.
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-dx, a.x() - r.left()) && clip(dx, r.right() - a.x()) && clip(-dy, a.y() - r.top()) &&
           clip(dy, r.bottom() - a.y()) && t0 <= t1;
}

bool boxesMeet(const QPointF& a, const QPointF& b, const QRectF& r)
{
    return std::max(a.x(), b.x()) >= r.left() && std::min(a.x(), b.x()) <= r.right() &&
           std::max(a.y(), b.y()) >= r.top() && std::min(a.y(), b.y()) <= r.bottom();
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
           inner.bottom() <= outer.bottom();
}

// Rectangles that only share an edge do not count as overlapping, so labels may touch.
bool overlapsAny(const QRectF& r, const std::vector<QRectF>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) { return r.intersects(t); });
}

}  // namespace

// Counts segments, not separate passes: a curve with three short segments inside the rectangle
// scores 3.
int crossings(const std::vector<QPolygonF>& curves, const QRectF& rect)
{
    int count = 0;
    for (const QPolygonF& c : curves) {
        if (c.size() == 1 && rect.contains(c.front())) ++count;
        for (qsizetype n = 1; n < c.size(); ++n)
            if (boxesMeet(c[n - 1], c[n], rect) && segmentMeets(c[n - 1], c[n], rect)) ++count;
    }
    return count;
}

int pointsCovered(const std::vector<QPolygonF>& curves, const QRectF& rect, double spacing)
{
    int count = 0;
    for (const QPolygonF& c : curves) {
        if (c.isEmpty()) continue;
        // The sampling below leaves out each segment's end, since the next segment starts there;
        // the curve's last point is therefore counted here.
        if (rect.contains(c.back())) ++count;
        for (qsizetype n = 1; n < c.size(); ++n) {
            const QPointF a = c[n - 1], b = c[n];
            if (!boxesMeet(a, b, rect)) continue;
            // `spacing` must be above zero. A segment of length 10 with spacing 4 gets 3 samples,
            // at 0, 1/3 and 2/3; one of zero length still gets one.
            const int samples = std::max(1, static_cast<int>(std::ceil(QLineF(a, b).length() / spacing)));
            for (int s = 0; s < samples; ++s)
                if (rect.contains(a + (b - a) * (static_cast<double>(s) / samples))) ++count;
        }
    }
    return count;
}

LabelPlacement placeLabel(const QPointF& anchor, const QSizeF& size, const QRectF& bounds,
                          const std::vector<QPolygonF>& curves, const std::vector<QRectF>& taken)
{
    const double w = size.width(), h = size.height();
    auto candidate = [&](int direction, double d) {
        // Close to d/√2, so the nearest corner of a diagonal label is about d from the anchor:
        // 12.6 each way for d = 18.
        const double diagonal = d * 0.7;
        switch (direction) {
        case 0: return QRectF(anchor.x() - w / 2, anchor.y() - d - h, w, h);  // above
        case 1: return QRectF(anchor.x() - w / 2, anchor.y() + d, w, h);      // below
        case 2: return QRectF(anchor.x() + d, anchor.y() - h / 2, w, h);      // right
        case 3: return QRectF(anchor.x() - d - w, anchor.y() - h / 2, w, h);  // left
        case 4: return QRectF(anchor.x() + diagonal, anchor.y() - diagonal - h, w, h);
        case 5: return QRectF(anchor.x() - diagonal - w, anchor.y() - diagonal - h, w, h);
        case 6: return QRectF(anchor.x() + diagonal, anchor.y() + diagonal, w, h);
        default: return QRectF(anchor.x() - diagonal - w, anchor.y() + diagonal, w, h);
        }
    };
    constexpr double Rings[] = {6, 18, 34, 56, 84, 120, 170};
    LabelPlacement best;
    int fewest = std::numeric_limits<int>::max();
    for (double d : Rings)
        for (int direction = 0; direction < 8; ++direction) {
            const QRectF r = candidate(direction, d);
            if (!inside(r, bounds) || overlapsAny(r, taken)) continue;
            const int n = crossings(curves, r);
            // Rings run outwards, so the first clear spot is also on the nearest ring that has
            // one.
            if (n == 0) return {r, d != Rings[0], true};
            if (n < fewest) {
                fewest = n;
                best = {r, d != Rings[0], false};
            }
        }
    if (fewest != std::numeric_limits<int>::max()) return best;
    // No candidate lay within the bounds and free of `taken`, so the label goes above the anchor,
    // shifted into the bounds, and may overlap others.
    QRectF r = candidate(0, Rings[0]);
    // The inner max keeps the upper limit from falling below the lower, which std::clamp requires.
    // With bounds 0 to 40 and a width of 60 it gives 0, and the label starts at the left edge.
    r.moveLeft(std::clamp(r.left(), bounds.left(), std::max(bounds.left(), bounds.right() - w)));
    r.moveTop(std::clamp(r.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - h)));
    return {r, QLineF(anchor, nearestOnOutline(r, anchor)).length() > Rings[0] + 1, false};
}

QPointF nearestOnOutline(const QRectF& rect, const QPointF& from)
{
    const QPointF clamped(std::clamp(from.x(), rect.left(), rect.right()),
                          std::clamp(from.y(), rect.top(), rect.bottom()));
    if (clamped != from) return clamped;
    // Inside: the nearest edge.
    const double toLeft = from.x() - rect.left(), toRight = rect.right() - from.x();
    const double toTop = from.y() - rect.top(), toBottom = rect.bottom() - from.y();
    // Ties go to left, then right, top and bottom.
    const double least = std::min({toLeft, toRight, toTop, toBottom});
    if (least == toLeft) return QPointF(rect.left(), from.y());
    if (least == toRight) return QPointF(rect.right(), from.y());
    if (least == toTop) return QPointF(from.x(), rect.top());
    return QPointF(from.x(), rect.bottom());
}

QRectF placeLegend(const QSizeF& size, const QRectF& plot, const std::vector<QPolygonF>& curves, double margin)
{
    const double left = plot.left() + margin, right = plot.right() - margin - size.width();
    const double top = plot.top() + margin, bottom = plot.bottom() - margin - size.height();
    const double centreX = plot.center().x() - size.width() / 2, centreY = plot.center().y() - size.height() / 2;
    // Corners come before the middles of the sides; with no curves the top right is taken.
    const QPointF corners[] = {{right, top},   {left, top},    {right, bottom}, {left, bottom},
                               {centreX, top}, {centreX, bottom}, {right, centreY}, {left, centreY}};
    QRectF best;
    int fewest = std::numeric_limits<int>::max();
    for (const QPointF& at : corners) {
        const QRectF r(at, size);
        const int n = pointsCovered(curves, r);
        if (n < fewest) {
            fewest = n;
            best = r;
        }
    }
    return best;
}

}  // namespace kellerix::plots
