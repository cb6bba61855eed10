// What every picture of a run's results is: a title, a line for
// assistive technology, a file name, painting into any QPainter area (a
// widget, an image, an SVG file) and the value under a point. And where
// the nodes of a table lie, which every map of nodes scales to.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace kellerix::plots {

// Where the nodes of one direction of a table lie, m from its first node:
// the grid's own coordinates when it has them (the graded grid), else
// index·Δx.
class NodeAxis {
public:
    // The first `nodes` of `coordinates`, or a uniform axis when they are
    // empty.
    NodeAxis(int nodes, float dx, const std::vector<double>& coordinates = {});
    double at(int node) const;
    // From the first node to the last, m.
    double span() const;
    // The span, but at least one spacing: what a picture scales to.
    double extent() const;
    // The cell painted around a node: halfway to each neighbour, m.
    double cellBegin(int node) const;
    double cellEnd(int node) const;
    // The node nearest to `pixels` from the first node at `ppm` pixels per
    // metre.
    int nearest(double pixels, double ppm) const;
    bool uniform() const { return at_.empty(); }
    float spacing() const { return dx_; }

private:
    int nodes_;
    float dx_;
    std::vector<double> at_;  // empty for a uniform axis
};

// The graded grid's node coordinates of the whole block, m (depth, length,
// width); all empty for the uniform grid.
using BlockCoordinates = std::array<std::vector<double>, 3>;

class Picture {
public:
    virtual ~Picture() = default;
    virtual QString title() const = 0;
    // One line on what the picture shows, for assistive technology.
    virtual QString summary() const = 0;
    // A short name for files: "temperature_section", ...
    virtual QString fileStem() const = 0;
    virtual void paint(QPainter& painter, const QRectF& area) const = 0;
    // The value and the coordinates under `point`; empty outside the data.
    virtual QString describe(const QPointF& point, const QRectF& area) const = 0;

protected:
    explicit Picture(char decimalSeparator) : sep_(decimalSeparator) {}
    // A value as the tables show it: rounded to `decimals`, general format.
    QString number(double value, int decimals) const;
    char sep_;
};

}  // namespace kellerix::plots
