#include "plots/painting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kellerix::plots {

const QColor Ink(30, 30, 30);
const QColor LevelColours[8] = {QColor(31, 100, 190), QColor(230, 120, 0), QColor(40, 160, 60), QColor(200, 30, 40),
                                QColor(140, 70, 180), QColor(0, 160, 170), QColor(90, 90, 200), QColor(210, 80, 170)};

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
    // A narrow picture takes a smaller title, down to the text's size, and
    // cuts it short only below that.
    const double room = area.width() - 12;
    const double wide = QFontMetricsF(f).horizontalAdvance(title);
    if (wide > room && wide > 0) f.setPointSizeF(f.pointSizeF() * std::max(room / wide, 0.85 / 1.15));
    p.save();
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(area.left(), area.top() + 4, area.width(), TitleHeight - 4), Qt::AlignHCenter | Qt::AlignTop,
               QFontMetricsF(f).elidedText(title, Qt::ElideRight, room));
    p.restore();
}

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
    auto tick = [&](double y, const QString& text) {
        p.drawLine(QPointF(x + ColourBarWidth, y), QPointF(x + ColourBarWidth + 4, y));
        p.drawText(QPointF(x + ColourBarWidth + 7, y + fm.ascent() / 2 - 1), text);
    };
    // The ends first, in bold; the ticks between keep a line's height
    // away from them.
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    tick(top, label(scale.high()));
    tick(bottom, label(scale.low()));
    p.restore();
    for (double v : ticksOver(scale.low(), scale.high(), 6)) {
        const double y = bottom - (v - scale.low()) / (scale.high() - scale.low()) * (bottom - top);
        if (y - top < fm.height() || bottom - y < fm.height()) continue;
        tick(y, label(v));
    }
    p.drawText(QPointF(x, top - 6 - fm.descent()), unit);
}

QSizeF legendSize(const QFontMetricsF& fm, const std::vector<LegendEntry>& entries)
{
    double widest = 0;
    for (const LegendEntry& e : entries)
        widest = std::max(widest, std::min(LegendTextWidth, fm.horizontalAdvance(e.text)));
    return QSizeF(8 + 26 + 6 + widest + 8, 6 + static_cast<double>(entries.size()) * (fm.height() + 2) + 4);
}

void drawLegend(QPainter& p, const QRectF& rect, const std::vector<LegendEntry>& entries)
{
    const QFontMetricsF fm(p.font());
    p.save();
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(rect);
    double y = rect.top() + 6 + fm.height() / 2;
    for (const LegendEntry& e : entries) {
        const QRectF sample(rect.left() + 8, y - 5, 26, 10);
        if (e.ground.isValid()) p.fillRect(sample, e.ground);
        if (e.box) {
            p.fillRect(sample, e.pen.color());
        } else {
            // On a pixel row's middle, so a thin line shows its full colour.
            const double row = std::floor(y) + 0.5;
            p.setPen(e.pen);
            p.drawLine(QPointF(sample.left(), row), QPointF(sample.right(), row));
        }
        p.setPen(Ink);
        p.drawText(QPointF(sample.right() + 6, y + fm.ascent() / 2 - 1),
                   fm.elidedText(e.text, Qt::ElideRight, LegendTextWidth));
        y += fm.height() + 2;
    }
    p.restore();
}

void drawMonthLabels(QPainter& p, const QRectF& plot, const std::vector<MonthLabel>& labels)
{
    const QFontMetricsF fm(p.font());
    p.save();
    p.setPen(Ink);
    const double monthLine = plot.bottom() + 5 + fm.ascent();
    for (const MonthLabel& l : labels) {
        p.drawText(QPointF(l.x - fm.horizontalAdvance(l.month) / 2, monthLine), l.month);
        if (!l.year.isEmpty())
            p.drawText(QPointF(l.x - fm.horizontalAdvance(l.year) / 2, monthLine + fm.height()), l.year);
    }
    p.restore();
}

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

void drawValueAxis(QPainter& p, const QRectF& area, const QRectF& plot, double low, double high, const QString& title,
                   const std::function<QString(double)>& label)
{
    const QColor gridColour(225, 225, 225);
    const QFontMetricsF fm(p.font());
    for (double v : ticksOver(low, high, std::max(3, static_cast<int>(plot.height() / 45)))) {
        const double y = plot.bottom() - (v - low) / (high - low) * plot.height();
        p.setPen(QPen(gridColour, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        const QString t = label(v);
        p.drawText(QPointF(plot.left() - 7 - fm.horizontalAdvance(t), y + fm.ascent() / 2 - 1), t);
    }
    p.save();
    p.translate(area.left() + 4 + fm.ascent(), plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -fm.ascent(), plot.height(), fm.height()), Qt::AlignHCenter, title);
    p.restore();
}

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

}  // namespace kellerix::plots
