// The vertical temperature section of a run with its isotherms and the
// frost depth.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

#include "plots/colour_scale.h"
#include "plots/painting.h"
#include "plots/picture.h"
#include "solver/field.h"

namespace kellerix::plots {

// The section at length index HouseLengthKnots div 2: depth down, width
// across, the final temperature of every node, isotherms every 2 °C (wider
// over a wide range), the freezing isotherm bold, and the frost depth
// (where the lowest temperature of each column crosses the freezing point,
// see frostDepth).
class TemperatureSectionPicture : public Picture {
public:
    TemperatureSectionPicture(const Field3D& finalField, const Field3D& lowestField, const GridCounts& grid, float dx,
                              float freezingTemperature, char decimalSeparator,
                              const BlockCoordinates& coordinates = {}, float freezingHalfBand = 0);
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
    // The legend: the thin isotherms, the freezing isotherm and the frost
    // depth when the picture draws them, and the building.
    std::vector<LegendEntry> legend() const;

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

}  // namespace kellerix::plots
