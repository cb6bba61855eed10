#include "plots/temperature_section_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "plots/painting.h"
#include "results/run_history.h"

namespace kellerix::plots {

namespace {

const QColor IsothermColour(60, 60, 60, 170);
const QColor FreezingColour(0, 0, 0);
const QColor FrostColour(230, 0, 200);
const QColor OutlineColour(255, 255, 255);

Grid2<float> sectionOf(const Field3D& f, int length)
{
    Grid2<float> t(f.depthSize(), f.widthSize());
    for (int i = 0; i < f.depthSize(); ++i)
        for (int k = 0; k < f.widthSize(); ++k) t(i, k) = f(i, length, k);
    return t;
}

}  // namespace

TemperatureSectionPicture::TemperatureSectionPicture(const Field3D& finalField, const Field3D& lowestField,
                                                     const GridCounts& grid, float dx, float freezingTemperature,
                                                     char decimalSeparator, const BlockCoordinates& coordinates,
                                                     float freezingHalfBand)
    : Picture(decimalSeparator),
      section_(sectionOf(finalField, grid.HouseLengthKnots / 2)),
      depth_(section_.rows(), dx, coordinates[0]),
      width_(section_.columns(), dx, coordinates[2]),
      length_(NodeAxis(grid.HouseLengthKnots / 2 + 1, dx, coordinates[1]).at(grid.HouseLengthKnots / 2)),
      frost_(kellerix::frostDepth(lowestField, grid.HouseLengthKnots / 2, freezingTemperature,
                                  coordinates[0].empty() ? uniformNodeDepths(lowestField.depthSize(), dx)
                                                         : coordinates[0],
                                  freezingHalfBand)),
      houseDepthKnots_(grid.HouseDepthKnots),
      houseWidthKnots_(grid.HouseWidthKnots),
      freezing_(freezingTemperature),
      scale_(lowestOf(section_), highestOf(section_))
{
}

QString TemperatureSectionPicture::title() const
{
    return QCoreApplication::translate("TemperatureSectionPicture", "Температурный разрез грунта в конце расчета");
}

QString TemperatureSectionPicture::summary() const
{
    return QCoreApplication::translate("TemperatureSectionPicture",
                                       "Температура узлов по глубине и ширине в сечении длины %1 м, от %2 до %3 °C; "
                                       "изотермы через %4 °C, изотерма замерзания жирная, линия глубины промерзания")
        .arg(number(length_, 2), number(scale_.low(), 2), number(scale_.high(), 2), number(isothermSpacing(), 2));
}

double TemperatureSectionPicture::isothermSpacing() const
{
    const double range = scale_.high() - scale_.low();
    if (!(range <= 2.0 * MostIsotherms)) return niceStep(range, MostIsotherms);
    return 2;
}

std::vector<double> TemperatureSectionPicture::isothermLevels() const
{
    const double step = isothermSpacing();
    std::vector<double> out;
    if (!std::isfinite(step) || !(step > 0)) return out;
    double v = std::ceil(scale_.low() / step) * step;
    for (int n = 0; n <= MostIsotherms && v <= scale_.high(); ++n, v += step)
        if (v != freezing_) out.push_back(v);
    return out;
}

double TemperatureSectionPicture::pixelsPerMetre(const QRectF& area) const
{
    const double width = width_.extent();
    const double depth = depth_.extent();
    const double w = area.width() - 80 - ColourBarSpace - 20;
    const double h = area.height() - TitleHeight - 60;
    return std::max(1.0, std::min(w / width, h / depth));
}

QRectF TemperatureSectionPicture::plotRect(const QRectF& area) const
{
    const double ppm = pixelsPerMetre(area);
    const double w = width_.span() * ppm;
    const double h = depth_.span() * ppm;
    const double free = area.width() - 80 - ColourBarSpace - w;
    return QRectF(area.left() + 80 + std::max(0.0, free / 2 - 10), area.top() + TitleHeight + 18, w, h);
}

QPointF TemperatureSectionPicture::nodePoint(int i, int k, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    const double ppm = pixelsPerMetre(area);
    return r.topLeft() + QPointF(width_.at(k) * ppm, depth_.at(i) * ppm);
}

void TemperatureSectionPicture::paint(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitle(p, area, title());
    const QRectF r = plotRect(area);
    const double ppm = pixelsPerMetre(area);
    drawCells(p, section_, scale_, r, depth_, width_, ppm);
    auto at = [&](int i, int k) { return nodePoint(i, k, area); };

    p.setClipRect(r.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(IsothermColour, 1));
    for (double level : isothermLevels())
        for (const QLineF& l : isoline(section_, level, at)) p.drawLine(l);
    p.setPen(QPen(FreezingColour, 3, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& l : isoline(section_, freezing_, at)) p.drawLine(l);

    // The frost depth: where the freezing point is crossed below the
    // deepest frozen node of every column, joined across neighbouring
    // columns that froze.
    p.setPen(QPen(FrostColour, 2, Qt::DashLine));
    p.setBrush(FrostColour);
    for (std::size_t k = 0; k < frost_.size(); ++k) {
        if (!frost_[k]) continue;
        const int column = static_cast<int>(k);
        const QPointF here = r.topLeft() + QPointF(width_.at(column) * ppm, *frost_[k] * ppm);
        if (k + 1 < frost_.size() && frost_[k + 1])
            p.drawLine(here, r.topLeft() + QPointF(width_.at(column + 1) * ppm, *frost_[k + 1] * ppm));
        p.drawEllipse(here, 2.5, 2.5);
    }
    p.setClipping(false);

    // The building: the rooms from the ground plane down to the floor,
    // from the first width plane to wall 1.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(OutlineColour, 2.5));
    p.drawRect(QRectF(r.topLeft(), at(houseDepthKnots_, houseWidthKnots_)));
    p.setPen(QPen(Ink, 1));
    p.drawRect(r);

    auto metres = [this](double v) { return number(v, 2); };
    drawMetreAxes(p, r, width_.span(), depth_.span(), ppm,
                  QCoreApplication::translate("TemperatureSectionPicture", "Ширина, м"),
                  QCoreApplication::translate("TemperatureSectionPicture", "Глубина, м"), metres);
    const double barX = r.right() + 24;
    // The legend under the bar's low end: what is drawn, nothing else.
    const QFontMetricsF fm(p.font());
    const std::vector<LegendEntry> entries = legend();
    const QSizeF legendAt = legendSize(fm, entries);
    const double barBottom = std::max(r.top() + 120, r.bottom() - legendAt.height() - fm.height() / 2 - 6);
    drawColourBar(p, scale_, barX, r.top(), barBottom, QStringLiteral("°C"), metres);
    const double legendX = std::min(barX - 8, area.right() - legendAt.width() - 4);
    drawLegend(p, QRectF(QPointF(legendX, barBottom + fm.height() / 2 + 6), legendAt), entries);
    p.restore();
}

std::vector<LegendEntry> TemperatureSectionPicture::legend() const
{
    auto anywhere = [](int, int) { return QPointF(); };
    const std::vector<double> levels = isothermLevels();
    std::vector<LegendEntry> out;
    if (std::any_of(levels.begin(), levels.end(),
                    [&](double level) { return !isoline(section_, level, anywhere).empty(); }))
        out.push_back({QCoreApplication::translate("TemperatureSectionPicture", "изотермы через %1 °C")
                           .arg(number(isothermSpacing(), 2)),
                       QPen(IsothermColour, 1)});
    if (!isoline(section_, freezing_, anywhere).empty())
        out.push_back({QCoreApplication::translate("TemperatureSectionPicture", "замерзание %1 °C")
                           .arg(number(freezing_, 2)),
                       QPen(FreezingColour, 3)});
    if (std::any_of(frost_.begin(), frost_.end(), [](const std::optional<float>& f) { return f.has_value(); }))
        out.push_back({QCoreApplication::translate("TemperatureSectionPicture", "граница промерзания"),
                       QPen(FrostColour, 2, Qt::DashLine)});
    out.push_back({QCoreApplication::translate("TemperatureSectionPicture", "здание"), QPen(OutlineColour, 2.5), false, QColor(90, 90, 90)});
    return out;
}

QString TemperatureSectionPicture::describe(const QPointF& point, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    const double ppm = pixelsPerMetre(area);
    const double halfAcross =
        (width_.uniform() ? static_cast<double>(width_.spacing()) / 2 : width_.cellEnd(0) - width_.at(0)) * ppm;
    const double halfDown =
        (depth_.uniform() ? static_cast<double>(depth_.spacing()) / 2 : depth_.cellEnd(0) - depth_.at(0)) * ppm;
    if (!r.adjusted(-halfAcross, -halfDown, halfAcross, halfDown).contains(point)) return {};
    const int k = width_.nearest(point.x() - r.left(), ppm);
    const int i = depth_.nearest(point.y() - r.top(), ppm);
    const std::optional<float>& f = frost_[static_cast<std::size_t>(k)];
    if (f)
        return QCoreApplication::translate("TemperatureSectionPicture",
                                           "Глубина %1 м, ширина %2 м: %3 °C; промерзание до %4 м")
            .arg(number(depth_.at(i), 2), number(width_.at(k), 2), number(section_(i, k), 4), number(*f, 2));
    return QCoreApplication::translate("TemperatureSectionPicture", "Глубина %1 м, ширина %2 м: %3 °C; не промерзал")
        .arg(number(depth_.at(i), 2), number(width_.at(k), 2), number(section_(i, k), 4));
}

}  // namespace kellerix::plots
