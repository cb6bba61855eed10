#include "plots/flux_maps_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "plots/painting.h"

namespace kellerix::plots {

namespace {

ColourScale scaleOf(const Grid2<float>& t)
{
    if (t.rows() == 0 || t.columns() == 0) return ColourScale(0, 0);
    return ColourScale(lowestOf(t), highestOf(t));
}

// Left of a map: its depth ticks and the turned axis title; between a map
// and its colour bar; the bar with its tick labels.
constexpr double AxisRoom = 64;
constexpr double BarGap = 10;
constexpr double BarRoom = ColourBarWidth + 56;

}  // namespace

FluxMapsPicture::FluxMapsPicture(const ResultsStore& store, float dx, char decimalSeparator, const BlockCoordinates& c)
    : Picture(decimalSeparator),
      maps_{{store.Wall1MaxLoss, QCoreApplication::translate("FluxMapsPicture", "Стена 1"), QCoreApplication::translate("FluxMapsPicture", "Длина, м"), QCoreApplication::translate("FluxMapsPicture", "Глубина, м"),
             NodeAxis(store.Wall1MaxLoss.rows(), dx, c[0]), NodeAxis(store.Wall1MaxLoss.columns(), dx, c[1]),
             scaleOf(store.Wall1MaxLoss)},
            {store.Wall2MaxLoss, QCoreApplication::translate("FluxMapsPicture", "Стена 2"), QCoreApplication::translate("FluxMapsPicture", "Ширина, м"), QCoreApplication::translate("FluxMapsPicture", "Глубина, м"),
             NodeAxis(store.Wall2MaxLoss.rows(), dx, c[0]), NodeAxis(store.Wall2MaxLoss.columns(), dx, c[2]),
             scaleOf(store.Wall2MaxLoss)},
            {store.FloorMaxLoss, QCoreApplication::translate("FluxMapsPicture", "Пол"), QCoreApplication::translate("FluxMapsPicture", "Длина, м"), QCoreApplication::translate("FluxMapsPicture", "Ширина, м"),
             NodeAxis(store.FloorMaxLoss.rows(), dx, c[2]), NodeAxis(store.FloorMaxLoss.columns(), dx, c[1]),
             scaleOf(store.FloorMaxLoss)}}
{
}

QString FluxMapsPicture::title() const
{
    return QCoreApplication::translate("FluxMapsPicture", "Пиковые тепловые потоки через ограждения");
}

QString FluxMapsPicture::summary() const
{
    auto range = [this](int map) {
        return QCoreApplication::translate("FluxMapsPicture", "от %1 до %2 Вт/м²")
            .arg(number(scale(map).low(), 2), number(scale(map).high(), 2));
    };
    return QCoreApplication::translate("FluxMapsPicture",
                                       "Пиковый тепловой поток каждого узла, у каждого ограждения своя шкала: стена 1 "
                                       "%1, стена 2 %2, пол %3")
        .arg(range(0), range(1), range(2));
}

double FluxMapsPicture::pixelsPerMetre(const QRectF& area) const
{
    double across = 0, down = 0;
    for (const Map& m : maps_) {
        across += m.columns.extent();
        down = std::max(down, m.rows.extent());
    }
    const double w = area.width() - 10 - (AxisRoom + BarGap + BarRoom) * static_cast<double>(maps_.size());
    const double h = area.height() - TitleHeight - 80;
    return std::max(1.0, std::min(w / across, h / down));
}

QRectF FluxMapsPicture::mapRect(int map, const QRectF& area) const
{
    const double ppm = pixelsPerMetre(area);
    double x = area.left() + AxisRoom;
    for (int m = 0; m < map; ++m)
        x += maps_[static_cast<std::size_t>(m)].columns.extent() * ppm + BarGap + BarRoom + AxisRoom;
    const Map& m = maps_[static_cast<std::size_t>(map)];
    return QRectF(x, area.top() + TitleHeight + 28, m.columns.span() * ppm, m.rows.span() * ppm);
}

QRectF FluxMapsPicture::colourBarRect(int map, const QRectF& area) const
{
    const QRectF r = mapRect(map, area);
    const double left = r.left() + maps_[static_cast<std::size_t>(map)].columns.extent() * pixelsPerMetre(area);
    return QRectF(left + BarGap, r.top(), ColourBarWidth, std::max(120.0, r.height()));
}

QPointF FluxMapsPicture::nodePoint(int map, int a, int b, const QRectF& area) const
{
    const double ppm = pixelsPerMetre(area);
    const Map& m = maps_[static_cast<std::size_t>(map)];
    return mapRect(map, area).topLeft() + QPointF(m.columns.at(b) * ppm, m.rows.at(a) * ppm);
}

void FluxMapsPicture::paint(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitle(p, area, title());
    const double ppm = pixelsPerMetre(area);
    auto metres = [this](double v) { return number(v, 2); };
    double bottom = area.top();
    for (int n = 0; n < static_cast<int>(maps_.size()); ++n) {
        const Map& m = maps_[static_cast<std::size_t>(n)];
        const QRectF r = mapRect(n, area);
        drawCells(p, m.peak, m.scale, r, m.rows, m.columns, ppm);
        // The enclosure's outline: the building's face this map shows.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 1.5));
        p.drawRect(r);
        QFont bold = p.font();
        bold.setBold(true);
        p.save();
        p.setFont(bold);
        p.drawText(QRectF(r.left() - 30, r.top() - 22, r.width() + 60, 18), Qt::AlignHCenter, m.name);
        p.restore();
        drawMetreAxes(p, r, m.columns.span(), m.rows.span(), ppm, m.across, m.down, metres);
        const QRectF bar = colourBarRect(n, area);
        drawColourBar(p, m.scale, bar.left(), bar.top(), bar.bottom(), QCoreApplication::translate("FluxMapsPicture", "Вт/м²"),
                      [this](double v) { return number(v, 2); });
        bottom = std::max(bottom, std::max(r.bottom(), bar.bottom()));
    }
    // The scales differ: a colour means one value only within its map.
    const QFontMetricsF fm(p.font());
    p.setPen(Ink);
    p.drawText(QRectF(area.left(), bottom + 10 + 2 * fm.height(), area.width(), fm.height() + 2), Qt::AlignHCenter,
               QCoreApplication::translate("FluxMapsPicture",
                                           "У каждого ограждения своя шкала: сравнивайте значения по шкалам, а не цвета"));
    p.restore();
}

QString FluxMapsPicture::describe(const QPointF& point, const QRectF& area) const
{
    const double ppm = pixelsPerMetre(area);
    for (int n = 0; n < static_cast<int>(maps_.size()); ++n) {
        const Map& m = maps_[static_cast<std::size_t>(n)];
        const QRectF r = mapRect(n, area);
        const auto half = [&](const NodeAxis& axis) {
            return (axis.uniform() ? static_cast<double>(axis.spacing()) / 2 : axis.cellEnd(0) - axis.at(0)) * ppm;
        };
        if (!r.adjusted(-half(m.columns), -half(m.rows), half(m.columns), half(m.rows)).contains(point)) continue;
        const int b = m.columns.nearest(point.x() - r.left(), ppm);
        const int a = m.rows.nearest(point.y() - r.top(), ppm);
        return QCoreApplication::translate("FluxMapsPicture", "%1: %2 %3 м, %4 %5 м: %6 Вт/м²")
            .arg(m.name, m.down.section(QLatin1Char(','), 0, 0).toLower(), number(m.rows.at(a), 2),
                 m.across.section(QLatin1Char(','), 0, 0).toLower(), number(m.columns.at(b), 2),
                 number(m.peak(a, b), 4));
    }
    return {};
}

}  // namespace kellerix::plots
