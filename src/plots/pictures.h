// The three pictures of a run's results: the vertical temperature section
// with its isotherms and the frost depth, the peak flux of every node of
// the two walls and the floor, and the simultaneous loss of every level
// and of the floor over the results period. Each copies the values the
// result tables show when it is made and paints them into any QPainter
// area (a widget, an image, an SVG file).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plots/colour_scale.h"
#include "results/results_store.h"
#include "results/run_history.h"
#include "solver/field.h"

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

// The section at length index HouseLengthKnots div 2: depth down, width
// across, the final temperature of every node, isotherms every 2 °C (wider
// over a wide range), the freezing isotherm bold, and the frost depth
// (where the lowest temperature of each column crosses the freezing point,
// see frostDepth).
class TemperatureSectionPicture : public Picture {
public:
    TemperatureSectionPicture(const Field3D& finalField, const Field3D& lowestField, const GridCounts& grid,
                              float dx, float freezingTemperature, char decimalSeparator,
                              const BlockCoordinates& coordinates = {});
    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("temperature_section"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    // Where node (depth i, width k) is painted within `area`.
    QPointF nodePoint(int i, int k, const QRectF& area) const;
    const ColourScale& scale() const { return scale_; }
    const std::vector<std::optional<float>>& frostDepth() const { return frost_; }
    // The thin isotherms' values: every isothermSpacing() within the range,
    // freezing excluded; never more than MostIsotherms + 1.
    std::vector<double> isothermLevels() const;
    // 2 °C; over a range of more than MostIsotherms such steps, the 1, 2 or
    // 5 times a power of ten that gives at most MostIsotherms.
    double isothermSpacing() const;
    static constexpr int MostIsotherms = 50;

private:
    QRectF plotRect(const QRectF& area) const;
    double pixelsPerMetre(const QRectF& area) const;

    Grid2<float> section_;  // final temperatures of the section, °C, [depth i][width k]
    NodeAxis depth_, width_;
    double length_;  // m, where the section lies
    std::vector<std::optional<float>> frost_;
    int houseDepthKnots_, houseWidthKnots_;
    float freezing_;
    ColourScale scale_;
};

// The peak flux of every node of wall 1 (depth × length), wall 2 (depth ×
// width) and the floor (width × length) in one colour scale.
class FluxMapsPicture : public Picture {
public:
    FluxMapsPicture(const ResultsStore& store, float dx, char decimalSeparator,
                    const BlockCoordinates& coordinates = {});
    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("peak_flux"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    // Map 0 (wall 1), 1 (wall 2) or 2 (floor): where its node (a, b) is
    // painted; a is the first index of the enclosure's table.
    QPointF nodePoint(int map, int a, int b, const QRectF& area) const;
    const ColourScale& scale() const { return scale_; }

private:
    struct Map {
        Grid2<float> peak;
        QString name, across, down;  // caption and axis names
        NodeAxis rows, columns;
    };
    // The map's node rectangle, from its first to its last node in pixels.
    QRectF mapRect(int map, const QRectF& area) const;
    double pixelsPerMetre(const QRectF& area) const;

    std::vector<Map> maps_;
    ColourScale scale_;
};

// The simultaneous loss of every level and of the whole floor in every
// step of the results period, each peak marked with its date.
class LevelLossPicture : public Picture {
public:
    LevelLossPicture(const LevelLossHistory& history, const ResultsStore& store,
                     const std::vector<std::string>& levelNames, char decimalSeparator);
    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("level_losses"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    // Series 0 … levels − 1 are the levels, the last is the floor.
    int seriesCount() const { return static_cast<int>(series_.size()); }
    // The step the series' peak is marked at: the step of the stored date
    // with the stored value (the first one when several share them).
    std::optional<std::size_t> peakStep(int series) const;
    QPointF point(int series, std::size_t step, const QRectF& area) const;
    QColor colour(int series) const;

private:
    struct Series {
        QString name;
        std::vector<float> loss;
        float peak;
        std::string peakDate;
    };
    QRectF plotRect(const QRectF& area) const;

    std::vector<Date> dates_;
    std::vector<Series> series_;
    double low_ = 0, high_ = 1;
};

// The three pictures of a run, in the order the window shows them.
std::vector<std::shared_ptr<const Picture>> makePictures(const ResultsStore& store, const LevelLossHistory& history,
                                                         const Field3D& finalField, const Field3D& lowestField,
                                                         const GridCounts& grid, float dx, float freezingTemperature,
                                                         const std::vector<std::string>& levelNames,
                                                         char decimalSeparator,
                                                         const BlockCoordinates& coordinates = {});

}  // namespace kellerix::plots
