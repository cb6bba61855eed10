// The calculation block to scale, drawn from the parameter record before
// any run: a plan and a section side by side with the building corner, its
// levels, the enclosures' layers, the ground surface and the distances from
// the building to the block's faces. A face closer than the block-size rule
// allows is drawn in the warning colour.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "plots/picture.h"
#include "simulation/block_size.h"

namespace kellerix::plots {

extern const QColor WarningColour;  // a face too close, and its distance

// The dimensions of the record as numbers, m.
struct BlockGeometry {
    double Depth = 0, Length = 0, Width = 0;                 // the soil block
    double HouseDepth = 0, HouseLength = 0, HouseWidth = 0;  // the building corner
    std::optional<double> WarmWallDepth;                     // the insulated upper wall; none when not a number
    std::vector<double> LevelHeights;                     // level 1 (uppermost) first; empty when one is not a number
    std::vector<std::string> LevelNames;                  // as many as LevelHeights
    std::array<std::vector<double>, BorderCount> Layers;  // thicknesses per border, slot 0 (room side) first
    std::array<std::vector<std::string>, BorderCount> LayerNames;
    std::array<FaceMargin, BlockFaceCount> Margins{};  // from the building to each far face
};

// The geometry of `p`, or the reason there is none: a block or building
// dimension that is not a number, or not above zero (a text naming the
// field and its value).
struct GeometryReading {
    std::optional<BlockGeometry> Geometry;
    QString Problem;
};
GeometryReading readGeometry(const CalculationParameters& p, char decimalSeparator);

// A dimension line from A to B with its text in TextRect (turned up along
// a vertical line); Warning for a distance to a face that is too close.
struct DimensionLine {
    QPointF A, B;
    QString Text;
    QRectF TextRect;
    bool Warning = false;
    QString Number;  // the value alone, where Text does not fit
    bool Vertical() const { return A.x() == B.x(); }
};

// A coloured band: one layer of an enclosure, or one level's rooms; Text
// names it under the cursor.
struct Band {
    QRectF Rect;
    QColor Colour;
    QString Text;
};

// The label of a level inside its band.
struct LevelLabel {
    QRectF Rect;
    QString Text;
};

// A face of the block as drawn: a far face (with its closeness) or a face
// that cuts through the building, where no heat crosses.
struct FaceLine {
    QLineF Line;
    std::optional<BlockFace> Face;  // none: a face through the building
    bool TooClose = false;
};

// Where everything goes in pixels. Plan (length across, width down) on the
// left, section (length across, depth down) on the right, one scale for
// both; the building corner at the top left of each.
struct GeometryLayout {
    double PixelsPerMetre = 0;
    QRectF PlanCaption, SectionCaption;
    QRectF PlanBlock, PlanBuilding, PlanRoom;           // plan: soil block, building, room inside the walls
    QRectF SectionBlock, SectionBuilding, SectionRoom;  // section: the same; the ground surface is the top edge
    std::vector<Band> Layers;                           // every enclosure layer in both views
    std::vector<Band> Levels;                           // the levels' rooms in the section
    std::vector<LevelLabel> LevelLabels;
    std::vector<FaceLine> Faces;
    std::vector<DimensionLine> Dimensions;
    QRectF Note;  // under the views: the rule, and which faces break it
};

// A thin layer is drawn at least this wide; the block's proportions stay
// true.
constexpr double MinimumLayerPixels = 2;

// The layout of `g` in `area`; `lineHeight` is the height of a line of the
// painter's font, from which the rows of dimension lines are sized; numbers
// are written with `decimalSeparator`.
GeometryLayout layoutGeometry(const BlockGeometry& g, const QRectF& area, double lineHeight, char decimalSeparator);

class GeometryPicture : public Picture {
public:
    GeometryPicture(const CalculationParameters& p, char decimalSeparator);
    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("geometry"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    // What lies under `point` for a font whose lines are `lineHeight` high:
    // a layer with its name and thickness, a level with its height, or the
    // point's metres in the plan or the section; empty elsewhere.
    QString describe(const QPointF& point, const QRectF& area, double lineHeight) const;

    const GeometryReading& reading() const { return reading_; }
    // The layout for `area` and a font whose lines are `lineHeight` high;
    // empty without a geometry.
    GeometryLayout layout(const QRectF& area, double lineHeight) const;

private:
    GeometryReading reading_;
};

}  // namespace kellerix::plots
