// Where the texts of a chart go so that they hide no data: a label beside
// its point, off every curve and every other label; a legend in the corner
// of the plot that covers the fewest points of the curves. Pure geometry
// in the picture's pixels.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace kellerix::plots {

// The segments of `curves` that pass through `rect` (an end inside it or a
// crossing of its edges).
int crossings(const std::vector<QPolygonF>& curves, const QRectF& rect);

// The points of `curves` inside `rect`, each segment sampled every
// `spacing` pixels so that a long straight segment counts as much as a
// wiggly one of the same length.
int pointsCovered(const std::vector<QPolygonF>& curves, const QRectF& rect, double spacing = 2);

struct LabelPlacement {
    QRectF rect;
    // The rectangle stands apart from its point: a leader line joins them.
    bool leader = false;
    // The rectangle is clear of every curve and every taken rectangle.
    bool clear = false;
};

// The rectangle of a label of `size` for the point `anchor`: the first of
// the positions around the point (above, below, right, left and the four
// diagonals, first right beside the point, then in rings further out)
// that lies inside `bounds`, crosses none of `curves` and overlaps none of
// `taken`. When every position is blocked, the one inside `bounds` that
// crosses the fewest segments and overlaps nothing taken, or failing that
// the default one above the point, kept inside `bounds`.
LabelPlacement placeLabel(const QPointF& anchor, const QSizeF& size, const QRectF& bounds,
                          const std::vector<QPolygonF>& curves, const std::vector<QRectF>& taken);

// The point of `rect`'s outline nearest to `from`: where a leader line from
// a point to its label ends.
QPointF nearestOnOutline(const QRectF& rect, const QPointF& from);

// The legend's rectangle of `size` inside `plot`, `margin` pixels from its
// edges: of the four corners, the middles of the top and bottom edges and
// of the sides, the one that covers the fewest points of `curves` (the
// earlier one on a tie, the top right first).
QRectF placeLegend(const QSizeF& size, const QRectF& plot, const std::vector<QPolygonF>& curves, double margin = 6);

}  // namespace kellerix::plots
