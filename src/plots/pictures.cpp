#include "plots/pictures.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "model/calendar.h"
#include "model/number_text.h"
#include "plots/qt_text.h"

namespace kellerix::plots {
namespace {

const QColor Ink(30, 30, 30);
const QColor IsothermColour(60, 60, 60, 170);
const QColor FreezingColour(0, 0, 0);
const QColor FrostColour(230, 0, 200);
const QColor OutlineColour(255, 255, 255);

constexpr double TitleHeight = 30;
constexpr double ColourBarWidth = 18;
constexpr double ColourBarSpace = 120;  // bar, its ticks and unit

// 1, 2 or 5 times a power of ten: ticks that read well.
double niceStep(double range, int ticks)
{
    const double raw = range / std::max(ticks, 1);
    if (!(raw > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

std::vector<double> ticksOver(double low, double high, int ticks)
{
    const double step = niceStep(high - low, ticks);
    std::vector<double> out;
    for (double v = std::ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step)
        out.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return out;
}

void drawTitle(QPainter& p, const QRectF& area, const QString& title)
{
    QFont f = p.font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    p.save();
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(area.left(), area.top() + 4, area.width(), TitleHeight - 4), Qt::AlignHCenter | Qt::AlignTop,
               title);
    p.restore();
}

// A vertical colour bar left-aligned at `x`, from `top` to `bottom`, with
// ticks and the unit above it.
void drawColourBar(QPainter& p, const ColourScale& scale, double x, double top, double bottom, const QString& unit,
                   const std::function<QString(double)>& label)
{
    const int steps = std::max(2, static_cast<int>(bottom - top));
    for (int n = 0; n < steps; ++n) {
        const double v = scale.high() - (scale.high() - scale.low()) * (n + 0.5) / steps;
        const double y0 = top + (bottom - top) * n / steps;
        const double y1 = top + (bottom - top) * (n + 1) / steps;
        p.fillRect(QRectF(x, y0, ColourBarWidth, y1 - y0 + 0.5), scale.colourAt(v));
    }
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x, top, ColourBarWidth, bottom - top));
    const QFontMetricsF fm(p.font());
    for (double v : ticksOver(scale.low(), scale.high(), 6)) {
        const double y = bottom - (v - scale.low()) / (scale.high() - scale.low()) * (bottom - top);
        p.drawLine(QPointF(x + ColourBarWidth, y), QPointF(x + ColourBarWidth + 4, y));
        p.drawText(QPointF(x + ColourBarWidth + 7, y + fm.ascent() / 2 - 1), label(v));
    }
    p.drawText(QPointF(x, top - 6), unit);
}

// Nodes of a table of values painted as cells centred on the nodes,
// clipped to the rectangle of the node planes.
void drawCells(QPainter& p, const Grid2<float>& values, const ColourScale& scale, const QRectF& nodes,
               double pixelsPerNode)
{
    QImage image(values.columns(), values.rows(), QImage::Format_RGB32);
    for (int r = 0; r < values.rows(); ++r)
        for (int c = 0; c < values.columns(); ++c) image.setPixelColor(c, r, scale.colourAt(values(r, c)));
    const double half = pixelsPerNode / 2;
    p.save();
    p.setClipRect(nodes.adjusted(0, 0, values.columns() > 1 ? 0 : half, values.rows() > 1 ? 0 : half));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(nodes.left() - half, nodes.top() - half, pixelsPerNode * values.columns(),
                       pixelsPerNode * values.rows()),
                image);
    p.restore();
}

// The same on a graded grid: each node's cell reaches halfway to its
// neighbours.
void drawCells(QPainter& p, const Grid2<float>& values, const ColourScale& scale, const QRectF& nodes,
               const NodeAxis& rows, const NodeAxis& columns, double ppm)
{
    if (rows.uniform() && columns.uniform()) {
        drawCells(p, values, scale, nodes, static_cast<double>(rows.spacing()) * ppm);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int r = 0; r < values.rows(); ++r) {
        const double top = nodes.top() + rows.cellBegin(r) * ppm, bottom = nodes.top() + rows.cellEnd(r) * ppm;
        for (int c = 0; c < values.columns(); ++c) {
            const double left = nodes.left() + columns.cellBegin(c) * ppm;
            const double right = nodes.left() + columns.cellEnd(c) * ppm;
            // Half a pixel over, so that neighbouring cells leave no seam.
            p.fillRect(QRectF(left, top, right - left + 0.5, bottom - top + 0.5), scale.colourAt(values(r, c)));
        }
    }
    p.restore();
}

// Metre ticks along the top-left-origin axes of a map.
void drawMetreAxes(QPainter& p, const QRectF& nodes, double metresAcross, double metresDown, double ppm,
                   const QString& across, const QString& down, const std::function<QString(double)>& label)
{
    p.setPen(QPen(Ink, 1));
    const QFontMetricsF fm(p.font());
    const int ticksAcross = std::max(2, static_cast<int>(nodes.width() / 60));
    for (double v : ticksOver(0, metresAcross, ticksAcross)) {
        const double x = nodes.left() + v * ppm;
        p.drawLine(QPointF(x, nodes.bottom()), QPointF(x, nodes.bottom() + 4));
        const QString t = label(v);
        p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2, nodes.bottom() + 5 + fm.ascent()), t);
    }
    p.drawText(QRectF(nodes.left() - 40, nodes.bottom() + 6 + fm.height(), nodes.width() + 80, fm.height() + 2),
               Qt::AlignHCenter, across);
    double widest = 0;
    const int ticksDown = std::max(2, static_cast<int>(nodes.height() / 40));
    for (double v : ticksOver(0, metresDown, ticksDown)) {
        const double y = nodes.top() + v * ppm;
        p.drawLine(QPointF(nodes.left() - 4, y), QPointF(nodes.left(), y));
        const QString t = label(v);
        widest = std::max(widest, fm.horizontalAdvance(t));
        p.drawText(QPointF(nodes.left() - 6 - fm.horizontalAdvance(t), y + fm.ascent() / 2 - 1), t);
    }
    p.save();
    p.translate(nodes.left() - widest - 10 - fm.descent(), nodes.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-nodes.height() / 2 - 40, -fm.height(), nodes.height() + 80, fm.height()), Qt::AlignHCenter,
               down);
    p.restore();
}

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

}  // namespace

QString Picture::number(double value, int decimals) const
{
    // Values beyond the 15 digits of the general format have no decimals
    // to round (and do not fit the rounding's integer).
    if (!(std::abs(value) < 1e15)) return qtext(formatGeneral(static_cast<Ext>(value), sep_));
    return qtext(formatGeneral(roundTo(static_cast<Ext>(value), -decimals), sep_));
}

// ---------------------------------------------------------------- node axes

NodeAxis::NodeAxis(int nodes, float dx, const std::vector<double>& coordinates)
    : nodes_(std::max(nodes, 0)), dx_(dx)
{
    if (!coordinates.empty())
        at_.assign(coordinates.begin(),
                   coordinates.begin() + std::min<std::ptrdiff_t>(nodes_, static_cast<std::ptrdiff_t>(coordinates.size())));
}

double NodeAxis::at(int node) const
{
    if (at_.empty()) return node * static_cast<double>(dx_);
    return at_[static_cast<std::size_t>(std::clamp(node, 0, static_cast<int>(at_.size()) - 1))] - at_.front();
}

double NodeAxis::span() const
{
    if (at_.empty()) return (nodes_ - 1) * static_cast<double>(dx_);
    return at_.back() - at_.front();
}

double NodeAxis::extent() const
{
    if (at_.empty()) return std::max(nodes_ - 1, 1) * static_cast<double>(dx_);
    return span() > 0 ? span() : static_cast<double>(dx_);
}

double NodeAxis::cellBegin(int node) const
{
    if (node <= 0) return at(0);
    return (at(node - 1) + at(node)) / 2;
}

double NodeAxis::cellEnd(int node) const
{
    if (node >= nodes_ - 1) return at(nodes_ - 1);
    return (at(node) + at(node + 1)) / 2;
}

int NodeAxis::nearest(double pixels, double ppm) const
{
    if (nodes_ <= 0) return 0;
    if (at_.empty()) return std::clamp(static_cast<int>(std::lround(pixels / (dx_ * ppm))), 0, nodes_ - 1);
    const double metres = pixels / ppm + at_.front();
    const auto above = std::lower_bound(at_.begin(), at_.end(), metres);
    if (above == at_.begin()) return 0;
    if (above == at_.end()) return static_cast<int>(at_.size()) - 1;
    const int n = static_cast<int>(above - at_.begin());
    return metres - at_[static_cast<std::size_t>(n - 1)] <= *above - metres ? n - 1 : n;
}

// ------------------------------------------------------- temperature section

namespace {

float lowestOf(const Grid2<float>& t)
{
    float v = std::numeric_limits<float>::max();
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.columns(); ++c) v = std::min(v, t(r, c));
    return v;
}

float highestOf(const Grid2<float>& t)
{
    float v = std::numeric_limits<float>::lowest();
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.columns(); ++c) v = std::max(v, t(r, c));
    return v;
}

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
                                                     char decimalSeparator, const BlockCoordinates& coordinates)
    : Picture(decimalSeparator),
      section_(sectionOf(finalField, grid.HouseLengthKnots / 2)),
      depth_(section_.rows(), dx, coordinates[0]),
      width_(section_.columns(), dx, coordinates[2]),
      length_(NodeAxis(grid.HouseLengthKnots / 2 + 1, dx, coordinates[1]).at(grid.HouseLengthKnots / 2)),
      frost_(kellerix::frostDepth(lowestField, grid.HouseLengthKnots / 2, freezingTemperature,
                                  coordinates[0].empty() ? uniformNodeDepths(lowestField.depthSize(), dx)
                                                         : coordinates[0])),
      houseDepthKnots_(grid.HouseDepthKnots),
      houseWidthKnots_(grid.HouseWidthKnots),
      freezing_(freezingTemperature),
      scale_(lowestOf(section_), highestOf(section_))
{
}

QString TemperatureSectionPicture::title() const
{
    return QStringLiteral("Температурный разрез грунта в конце расчета");
}

QString TemperatureSectionPicture::summary() const
{
    return QStringLiteral("Температура узлов по глубине и ширине в сечении длины ") +
           number(length_, 2) + QStringLiteral(" м, от ") + number(scale_.low(), 2) +
           QStringLiteral(" до ") + number(scale_.high(), 2) +
           QStringLiteral(" °C; изотермы через ") + number(isothermSpacing(), 2) +
           QStringLiteral(" °C, изотерма замерзания жирная, линия глубины промерзания");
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
    drawMetreAxes(p, r, width_.span(), depth_.span(), ppm, QStringLiteral("Ширина, м"),
                  QStringLiteral("Глубина, м"), metres);
    const double barX = r.right() + 24;
    const double barBottom = std::max(r.top() + 120, r.bottom() - 70);
    drawColourBar(p, scale_, barX, r.top(), barBottom, QStringLiteral("°C"), metres);

    // Legend under the bar.
    const QFontMetricsF fm(p.font());
    double y = barBottom + 16;
    auto legend = [&](const QPen& pen, const QString& text) {
        p.setPen(pen);
        p.drawLine(QPointF(barX, y), QPointF(barX + 22, y));
        p.setPen(Ink);
        p.drawText(QPointF(barX + 28, y + fm.ascent() / 2 - 1), text);
        y += fm.height() + 2;
    };
    legend(QPen(IsothermColour, 1), QStringLiteral("через ") + number(isothermSpacing(), 2) + QStringLiteral(" °C"));
    legend(QPen(FreezingColour, 3), number(freezing_, 2) + QStringLiteral(" °C"));
    legend(QPen(FrostColour, 2, Qt::DashLine), QStringLiteral("промерзание"));
    legend(QPen(OutlineColour.darker(160), 2.5), QStringLiteral("здание"));
    p.restore();
}

QString TemperatureSectionPicture::describe(const QPointF& point, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    const double ppm = pixelsPerMetre(area);
    const double halfAcross = (width_.uniform() ? static_cast<double>(width_.spacing()) / 2
                                                : width_.cellEnd(0) - width_.at(0)) * ppm;
    const double halfDown = (depth_.uniform() ? static_cast<double>(depth_.spacing()) / 2
                                              : depth_.cellEnd(0) - depth_.at(0)) * ppm;
    if (!r.adjusted(-halfAcross, -halfDown, halfAcross, halfDown).contains(point)) return {};
    const int k = width_.nearest(point.x() - r.left(), ppm);
    const int i = depth_.nearest(point.y() - r.top(), ppm);
    QString text = QStringLiteral("Глубина ") + number(depth_.at(i), 2) +
                   QStringLiteral(" м, ширина ") + number(width_.at(k), 2) + QStringLiteral(" м: ") +
                   number(section_(i, k), 4) + QStringLiteral(" °C");
    const std::optional<float>& f = frost_[static_cast<std::size_t>(k)];
    text += f ? QStringLiteral("; промерзание до ") + number(*f, 2) + QStringLiteral(" м")
              : QStringLiteral("; не промерзал");
    return text;
}

// ----------------------------------------------------------- peak flux maps

namespace {

std::pair<float, float> rangeOf(const std::vector<const Grid2<float>*>& tables)
{
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const Grid2<float>* t : tables) {
        if (t->rows() == 0 || t->columns() == 0) continue;
        lo = std::min(lo, lowestOf(*t));
        hi = std::max(hi, highestOf(*t));
    }
    if (lo > hi) return {0.0f, 0.0f};
    return {lo, hi};
}

}  // namespace

FluxMapsPicture::FluxMapsPicture(const ResultsStore& store, float dx, char decimalSeparator,
                                 const BlockCoordinates& c)
    : Picture(decimalSeparator),
      maps_{{store.Wall1MaxLoss, QStringLiteral("Стена 1"), QStringLiteral("Длина, м"), QStringLiteral("Глубина, м"),
             NodeAxis(store.Wall1MaxLoss.rows(), dx, c[0]), NodeAxis(store.Wall1MaxLoss.columns(), dx, c[1])},
            {store.Wall2MaxLoss, QStringLiteral("Стена 2"), QStringLiteral("Ширина, м"), QStringLiteral("Глубина, м"),
             NodeAxis(store.Wall2MaxLoss.rows(), dx, c[0]), NodeAxis(store.Wall2MaxLoss.columns(), dx, c[2])},
            {store.FloorMaxLoss, QStringLiteral("Пол"), QStringLiteral("Длина, м"), QStringLiteral("Ширина, м"),
             NodeAxis(store.FloorMaxLoss.rows(), dx, c[2]), NodeAxis(store.FloorMaxLoss.columns(), dx, c[1])}},
      scale_(rangeOf({&store.Wall1MaxLoss, &store.Wall2MaxLoss, &store.FloorMaxLoss}).first,
             rangeOf({&store.Wall1MaxLoss, &store.Wall2MaxLoss, &store.FloorMaxLoss}).second)
{
}

QString FluxMapsPicture::title() const { return QStringLiteral("Пиковые тепловые потоки через ограждения"); }

QString FluxMapsPicture::summary() const
{
    return QStringLiteral("Пиковый тепловой поток каждого узла стены 1, стены 2 и пола в общей шкале от ") +
           number(scale_.low(), 2) + QStringLiteral(" до ") + number(scale_.high(), 2) + QStringLiteral(" Вт/м²");
}

namespace {
constexpr double MapGap = 70;
}  // namespace

double FluxMapsPicture::pixelsPerMetre(const QRectF& area) const
{
    double across = 0, down = 0;
    for (const Map& m : maps_) {
        across += m.columns.extent();
        down = std::max(down, m.rows.extent());
    }
    const double w = area.width() - 70 - MapGap * (maps_.size() - 1) - ColourBarSpace;
    const double h = area.height() - TitleHeight - 80;
    return std::max(1.0, std::min(w / across, h / down));
}

QRectF FluxMapsPicture::mapRect(int map, const QRectF& area) const
{
    const double ppm = pixelsPerMetre(area);
    double x = area.left() + 70;
    for (int m = 0; m < map; ++m) x += maps_[static_cast<std::size_t>(m)].columns.extent() * ppm + MapGap;
    const Map& m = maps_[static_cast<std::size_t>(map)];
    return QRectF(x, area.top() + TitleHeight + 28, m.columns.span() * ppm, m.rows.span() * ppm);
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
    double right = area.left();
    double top = area.bottom(), bottom = area.top();
    for (int n = 0; n < static_cast<int>(maps_.size()); ++n) {
        const Map& m = maps_[static_cast<std::size_t>(n)];
        const QRectF r = mapRect(n, area);
        drawCells(p, m.peak, scale_, r, m.rows, m.columns, ppm);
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
        right = std::max(right, r.right());
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    drawColourBar(p, scale_, right + 30, top, std::max(top + 120, bottom), QStringLiteral("Вт/м²"),
                  [this](double v) { return number(v, 2); });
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
        return m.name + QStringLiteral(": ") + m.down.section(QLatin1Char(','), 0, 0).toLower() + QLatin1Char(' ') +
               number(m.rows.at(a), 2) + QStringLiteral(" м, ") +
               m.across.section(QLatin1Char(','), 0, 0).toLower() + QLatin1Char(' ') +
               number(m.columns.at(b), 2) + QStringLiteral(" м: ") + number(m.peak(a, b), 4) +
               QStringLiteral(" Вт/м²");
    }
    return {};
}

// ------------------------------------------------------------ level losses

namespace {

const QColor SeriesColours[] = {QColor(31, 100, 190), QColor(230, 120, 0), QColor(40, 160, 60),
                                QColor(200, 30, 40),  QColor(140, 70, 180), QColor(0, 160, 170),
                                QColor(90, 90, 200), QColor(210, 80, 170)};
const QColor FloorColour(120, 70, 20);

}  // namespace

LevelLossPicture::LevelLossPicture(const LevelLossHistory& history, const ResultsStore& store,
                                   const std::vector<std::string>& levelNames, char decimalSeparator)
    : Picture(decimalSeparator), dates_(history.StepDate)
{
    for (int v = 0; v < history.levelCount(); ++v) {
        const auto i = static_cast<std::size_t>(v);
        const QString name = i < levelNames.size() && !levelNames[i].empty()
                                 ? qtext(levelNames[i])
                                 : QStringLiteral("Уровень ") + QString::number(v + 1);
        series_.push_back({name, history.LevelLoss[i], store.LevelMaxLoss[i], store.LevelMaxDate[i]});
    }
    series_.push_back({QStringLiteral("Пол"), history.FloorTotal, store.FloorTotalMaxLoss, store.FloorTotalMaxDate});
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const Series& s : series_)
        for (float v : s.loss) {
            lo = std::min(lo, double(v));
            hi = std::max(hi, double(v));
        }
    if (lo > hi) lo = hi = 0;
    lo = std::min(lo, 0.0);  // the zero line stays in view
    const double pad = std::max((hi - lo) * 0.08, 1.0);
    low_ = lo - (lo < 0 ? pad : 0);
    high_ = hi + pad;
}

QString LevelLossPicture::title() const
{
    return QStringLiteral("Единовременные теплопотери уровней и пола за период вывода результатов");
}

QString LevelLossPicture::summary() const
{
    QString s = QStringLiteral("Теплопотери каждого уровня и всего пола по шагам расчета, Вт; пики: ");
    for (std::size_t n = 0; n < series_.size(); ++n) {
        if (n) s += QStringLiteral("; ");
        s += series_[n].name + QLatin1Char(' ') + number(series_[n].peak, 4) + QStringLiteral(" Вт ") +
             qtext(series_[n].peakDate);
    }
    return s;
}

QColor LevelLossPicture::colour(int series) const
{
    if (series + 1 == seriesCount()) return FloorColour;
    return SeriesColours[static_cast<std::size_t>(series) % std::size(SeriesColours)];
}

QRectF LevelLossPicture::plotRect(const QRectF& area) const
{
    const double legendRows = std::ceil(series_.size() / 3.0);
    return QRectF(area.left() + 80, area.top() + TitleHeight + 10, area.width() - 100,
                  area.height() - TitleHeight - 10 - 50 - legendRows * 18);
}

QPointF LevelLossPicture::point(int series, std::size_t step, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    const double first = dates_.empty() ? 0 : dates_.front();
    const double span = dates_.size() > 1 ? dates_.back() - first : 1;
    const double x = r.left() + (dates_.empty() ? 0 : (dates_[step] - first) / span * r.width());
    const double v = series_[static_cast<std::size_t>(series)].loss[step];
    return QPointF(x, r.bottom() - (v - low_) / (high_ - low_) * r.height());
}

std::optional<std::size_t> LevelLossPicture::peakStep(int series) const
{
    const Series& s = series_[static_cast<std::size_t>(series)];
    for (std::size_t n = 0; n < s.loss.size(); ++n)
        if (s.loss[n] == s.peak && dateText(dates_[n]) == s.peakDate) return n;
    return std::nullopt;
}

void LevelLossPicture::paint(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitle(p, area, title());
    const QRectF r = plotRect(area);
    const QFontMetricsF fm(p.font());
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);

    // Loss axis, with faint grid lines.
    for (double v : ticksOver(low_, high_, std::max(3, static_cast<int>(r.height() / 45)))) {
        const double y = r.bottom() - (v - low_) / (high_ - low_) * r.height();
        p.setPen(QPen(QColor(225, 225, 225), 1));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(r.left() - 4, y), QPointF(r.left(), y));
        const QString t = number(v, 2);
        p.drawText(QPointF(r.left() - 7 - fm.horizontalAdvance(t), y + fm.ascent() / 2 - 1), t);
    }
    p.save();
    p.translate(area.left() + 4 + fm.ascent(), r.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-r.height() / 2, -fm.ascent(), r.height(), fm.height()), Qt::AlignHCenter,
               QStringLiteral("Теплопотери, Вт"));
    p.restore();

    if (dates_.empty()) {
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Период вывода результатов пуст: нет шагов для графика"));
        p.restore();
        return;
    }

    // Date axis: month starts, thinned so their texts do not overlap.
    const Date first = dates_.front(), last = dates_.back();
    const double span = dates_.size() > 1 ? last - first : 1;
    std::vector<Date> monthStarts;
    DateParts d = decodeDate(first);
    for (int y = d.year, m = d.month;;) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        const Date start = encodeDate(y, m, 1);
        if (start > last) break;
        monthStarts.push_back(start);
    }
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("00ч00д00м00г")) + 12;
    const std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(monthStarts.size() * labelWidth / r.width())));
    for (std::size_t n = 0; n < monthStarts.size(); ++n) {
        const double x = r.left() + (monthStarts[n] - first) / span * r.width();
        p.setPen(QPen(QColor(235, 235, 235), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 4));
        if (n % every) continue;
        const QString t = qtext(dateText(monthStarts[n]));
        p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2, r.bottom() + 5 + fm.ascent()), t);
    }
    p.drawText(QRectF(r.left(), r.bottom() + 6 + fm.height(), r.width(), fm.height()), Qt::AlignHCenter,
               QStringLiteral("Дата (конец шага)"));

    // The lines, the floor's dashed; then every peak with its date.
    p.setClipRect(r.adjusted(-1, -1, 1, 1));
    for (int s = 0; s < seriesCount(); ++s) {
        QPolygonF line;
        line.reserve(static_cast<int>(dates_.size()));
        for (std::size_t n = 0; n < dates_.size(); ++n) line << point(s, n, area);
        p.setPen(QPen(colour(s), 1.6, s + 1 == seriesCount() ? Qt::DashLine : Qt::SolidLine));
        p.drawPolyline(line);
    }
    p.setClipping(false);
    for (int s = 0; s < seriesCount(); ++s) {
        const std::optional<std::size_t> n = peakStep(s);
        if (!n) continue;
        const QPointF at = point(s, *n, area);
        p.setPen(QPen(Ink, 1));
        p.setBrush(colour(s));
        p.drawEllipse(at, 4.5, 4.5);
        const Series& sr = series_[static_cast<std::size_t>(s)];
        const QString t = qtext(sr.peakDate) + QStringLiteral(": ") + number(sr.peak, 1);
        const double w = fm.horizontalAdvance(t);
        const double x = std::clamp(at.x() - w / 2, r.left() + 2, r.right() - w - 2);
        const double y = std::max(r.top() + fm.ascent() + 2, at.y() - 8);
        p.setPen(Ink);
        p.drawText(QPointF(x, y), t);
    }

    // Legend under the date axis.
    const double legendTop = r.bottom() + 12 + 2 * fm.height();
    const double column = r.width() / 3;
    for (int s = 0; s < seriesCount(); ++s) {
        const double x = r.left() + (s % 3) * column;
        const double y = legendTop + (s / 3) * 18 + fm.ascent() / 2;
        p.setPen(QPen(colour(s), 2.5, s + 1 == seriesCount() ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(QPointF(x, y), QPointF(x + 26, y));
        p.setPen(Ink);
        p.drawText(QPointF(x + 32, y + fm.ascent() / 2 - 1), fm.elidedText(series_[static_cast<std::size_t>(s)].name,
                                                                            Qt::ElideRight, column - 40));
    }
    p.restore();
}

QString LevelLossPicture::describe(const QPointF& pos, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    if (dates_.empty() || !r.contains(pos)) return {};
    const double first = dates_.front();
    const double span = dates_.size() > 1 ? dates_.back() - first : 1;
    const Date at = first + (pos.x() - r.left()) / r.width() * span;
    const auto next = std::lower_bound(dates_.begin(), dates_.end(), at);
    std::size_t n = static_cast<std::size_t>(next - dates_.begin());
    if (n == dates_.size() || (n > 0 && at - dates_[n - 1] < dates_[n] - at)) n = n == 0 ? 0 : n - 1;
    QString s = qtext(dateText(dates_[n])) + QStringLiteral(": ");
    for (std::size_t v = 0; v < series_.size(); ++v) {
        if (v) s += QStringLiteral("; ");
        s += series_[v].name + QLatin1Char(' ') + number(series_[v].loss[n], 4) + QStringLiteral(" Вт");
    }
    return s;
}

std::vector<std::shared_ptr<const Picture>> makePictures(const ResultsStore& store, const LevelLossHistory& history,
                                                         const Field3D& finalField, const Field3D& lowestField,
                                                         const GridCounts& grid, float dx, float freezingTemperature,
                                                         const std::vector<std::string>& levelNames,
                                                         char decimalSeparator, const BlockCoordinates& coordinates)
{
    return {std::make_shared<TemperatureSectionPicture>(finalField, lowestField, grid, dx, freezingTemperature,
                                                        decimalSeparator, coordinates),
            std::make_shared<FluxMapsPicture>(store, dx, decimalSeparator, coordinates),
            std::make_shared<LevelLossPicture>(history, store, levelNames, decimalSeparator)};
}

}  // namespace kellerix::plots
