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

}  // namespace kellerix::plots
