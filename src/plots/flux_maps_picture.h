// The peak flux of every node of the two walls and the floor of a run.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "plots/colour_scale.h"
#include "plots/picture.h"
#include "results/results_store.h"
#include "solver/field.h"

namespace kellerix::plots {

// The peak flux of every node of wall 1 (depth × length), wall 2 (depth ×
// width) and the floor (width × length), each map in a colour scale of its
// own from its lowest to its highest value, with its own colour bar: the
// floor loses far less than the walls' upper rows and would otherwise be
// one flat colour.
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
    // The colour scale of map 0, 1 or 2.
    const ColourScale& scale(int map) const { return maps_[static_cast<std::size_t>(map)].scale; }
    // Where the colour bar of a map stands.
    QRectF colourBarRect(int map, const QRectF& area) const;

private:
    struct Map {
        Grid2<float> peak;
        QString name, across, down;  // caption and axis names
        NodeAxis rows, columns;
        ColourScale scale;
    };
    // The map's node rectangle, from its first to its last node in pixels.
    QRectF mapRect(int map, const QRectF& area) const;
    double pixelsPerMetre(const QRectF& area) const;

    std::vector<Map> maps_;
};

}  // namespace kellerix::plots
