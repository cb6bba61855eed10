// What the pictures of a run's results paint alike: the ink and the
// levels' colours, ticks that read well, the title, a colour bar, a table
// of node values as coloured cells, metre axes of a map, and the isolines
// of a table.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

#include "plots/colour_scale.h"
#include "plots/picture.h"
#include "plots/time_axis.h"
#include "solver/field.h"

class QPainter;

namespace kellerix::plots {

extern const QColor Ink;
// The levels' colours, level 1 first, repeated beyond the eighth: a level
// keeps its colour from picture to picture.
extern const QColor LevelColours[8];

constexpr double TitleHeight = 30;
constexpr double ColourBarWidth = 18;
constexpr double ColourBarSpace = 120;  // bar, its ticks and unit

// 1, 2 or 5 times a power of ten: ticks that read well.
double niceStep(double range, int ticks);
// About `ticks` multiples of niceStep from `low` to `high`; a tick at
// zero is exactly zero.
std::vector<double> ticksOver(double low, double high, int ticks);

// The lowest and the highest value of a table.
float lowestOf(const Grid2<float>& t);
float highestOf(const Grid2<float>& t);

// The picture's title, bold, centred at the top of `area`.
void drawTitle(QPainter& p, const QRectF& area, const QString& title);

// A vertical colour bar left-aligned at `x`, from `top` to `bottom`, with
// the unit above it and ticks that read well; its two ends are labelled
// with the scale's low and high values, so the bar states its range.
void drawColourBar(QPainter& p, const ColourScale& scale, double x, double top, double bottom, const QString& unit,
                   const std::function<QString(double)>& label);

// One line of a legend: a stroke of the pen the curve is drawn with, or
// a box of a bar's colour when `box` is set; `ground` (when valid) fills
// the sample's place first, for a line that would not show on white.
struct LegendEntry {
    QString text;
    QPen pen;
    bool box = false;
    QColor ground = QColor();
};

// The size of a legend of `entries`, one a row, texts at most
// LegendTextWidth pixels wide.
constexpr double LegendTextWidth = 220;
QSizeF legendSize(const QFontMetricsF& fm, const std::vector<LegendEntry>& entries);
// The legend in `rect` (of legendSize): a white, slightly see-through
// box with a thin frame, each entry's sample and text.
void drawLegend(QPainter& p, const QRectF& rect, const std::vector<LegendEntry>& entries);

// The month labels under a time axis: the month's name in the first line
// below `plot`, the year (where it is shown) in the second.
void drawMonthLabels(QPainter& p, const QRectF& plot, const std::vector<MonthLabel>& labels);

// Nodes of a table of values painted as cells centred on the nodes,
// clipped to the rectangle of the node planes.
void drawCells(QPainter& p, const Grid2<float>& values, const ColourScale& scale, const QRectF& nodes,
               double pixelsPerNode);
// The same on a graded grid: each node's cell reaches halfway to its
// neighbours.
void drawCells(QPainter& p, const Grid2<float>& values, const ColourScale& scale, const QRectF& nodes,
               const NodeAxis& rows, const NodeAxis& columns, double ppm);

// The value axis of a chart: from `low` at the bottom of `plot` to `high`
// at its top, faint grid lines across at ticks that read well, their
// labels left of the plot, and `title` turned up the left edge of `area`.
void drawValueAxis(QPainter& p, const QRectF& area, const QRectF& plot, double low, double high, const QString& title,
                   const std::function<QString(double)>& label);

// Metre ticks along the top-left-origin axes of a map.
void drawMetreAxes(QPainter& p, const QRectF& nodes, double metresAcross, double metresDown, double ppm,
                   const QString& across, const QString& down, const std::function<QString(double)>& label);

// The segments of the isoline `level` over a table of node values; node
// (r, c) sits at `at(r, c)`. Marching squares, a saddle split by the mean
// of its four corners.
template <class At>
std::vector<QLineF> isoline(const Grid2<float>& t, double level, At at)
{
    std::vector<QLineF> out;
    auto cross = [&](int r0, int c0, int r1, int c1) {
        const double a = t(r0, c0), b = t(r1, c1);
        const double f = (level - a) / (b - a);
        const QPointF p0 = at(r0, c0), p1 = at(r1, c1);
        return p0 + (p1 - p0) * f;
    };
    for (int r = 0; r + 1 < t.rows(); ++r)
        for (int c = 0; c + 1 < t.columns(); ++c) {
            const bool tl = t(r, c) >= level, tr = t(r, c + 1) >= level;
            const bool br = t(r + 1, c + 1) >= level, bl = t(r + 1, c) >= level;
            std::vector<QPointF> top, right, bottom, left;
            if (tl != tr) top.push_back(cross(r, c, r, c + 1));
            if (tr != br) right.push_back(cross(r, c + 1, r + 1, c + 1));
            if (br != bl) bottom.push_back(cross(r + 1, c, r + 1, c + 1));
            if (bl != tl) left.push_back(cross(r, c, r + 1, c));
            std::vector<QPointF> pts;
            for (auto* e : {&top, &right, &bottom, &left}) pts.insert(pts.end(), e->begin(), e->end());
            if (pts.size() == 2) {
                out.emplace_back(pts[0], pts[1]);
            } else if (pts.size() == 4) {
                const double mean = (double(t(r, c)) + t(r, c + 1) + t(r + 1, c) + t(r + 1, c + 1)) / 4;
                if ((mean >= level) == tl) {
                    out.emplace_back(top[0], right[0]);
                    out.emplace_back(bottom[0], left[0]);
                } else {
                    out.emplace_back(left[0], top[0]);
                    out.emplace_back(right[0], bottom[0]);
                }
            }
        }
    return out;
}

}  // namespace kellerix::plots
