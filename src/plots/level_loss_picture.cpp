/*
 * Draws the heat loss of each level and of the whole floor over the step dates as line curves with
 * marked peaks, and reads the values of the step nearest the cursor. The constructor copies the
 * series and fixes the value range once; everything in pixels is worked out anew from the area
 * given. Painting, the legend and the peak labels all take their curves from the same filtered
 * list of series, and paint and describe share one mapping between dates and x, so the text under
 * the cursor matches the curve.
 */
#include "plots/level_loss_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "plots/painting.h"
#include "plots/qt_text.h"

namespace kellerix::plots {

namespace {

const QColor FloorColour(120, 70, 20);
constexpr double MarkRadius = 4.5;
// Under the plot: the month names, the years and the axis title.
constexpr double BelowPlot = 62;

}  // namespace

LevelLossPicture::LevelLossPicture(const LevelLossHistory& history, const ResultsStore& store,
                                   const std::vector<std::string>& levelNames, char decimalSeparator)
    : Picture(decimalSeparator), dates_(history.StepDate)
{
    // The store must hold a peak for each level of the history, since it is indexed without a
    // check. The names may be fewer or blank: such a level gets its number counted from 1, so
    // index 0 becomes level 1.
    for (int v = 0; v < history.levelCount(); ++v) {
        const auto i = static_cast<std::size_t>(v);
        const QString name = i < levelNames.size() && !levelNames[i].empty()
                                 ? qtext(levelNames[i])
                                 : QCoreApplication::translate("LevelLossPicture", "Уровень %1").arg(v + 1);
        series_.push_back({name, history.LevelLoss[i], store.LevelMaxLoss[i], store.LevelMaxDate[i]});
    }
    // The floor must be added last: colour() and pen() recognise it by that position alone.
    series_.push_back({QCoreApplication::translate("LevelLossPicture", "Пол"), history.FloorTotal,
                       store.FloorTotalMaxLoss, store.FloorTotalMaxDate});
    // The bounds start inverted, so they are still inverted after the loop only when no series
    // holds a value; the range then becomes 0 to 0.
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const Series& s : series_)
        for (float v : s.loss) {
            lo = std::min(lo, double(v));
            hi = std::max(hi, double(v));
        }
    if (lo > hi) lo = hi = 0;
    lo = std::min(lo, 0.0);  // the zero line stays in view
    // The padding is 8 % of the range but at least 1, which keeps high_ above low_ and the
    // division in point() away from zero. Losses from 200 to 1000 give an axis from 0 to 1080;
    // losses from -100 to 900 give one from -180 to 980. The lower end is padded only when it is
    // negative, so otherwise the axis starts exactly at 0.
    const double pad = std::max((hi - lo) * 0.08, 1.0);
    low_ = lo - (lo < 0 ? pad : 0);
    high_ = hi + pad;
}

QString LevelLossPicture::title() const
{
    return QCoreApplication::translate("LevelLossPicture",
                                       "Единовременные теплопотери уровней и пола за период вывода результатов");
}

QString LevelLossPicture::summary() const
{
    QStringList peaks;
    // The three values go in with a single arg() call, so a percent sign and digit inside a
    // level's name is not taken for a placeholder.
    for (const Series& series : series_)
        peaks << QCoreApplication::translate("LevelLossPicture", "%1 %2 Вт %3")
                     .arg(series.name, number(series.peak, 4), qtext(series.peakDate));
    return QCoreApplication::translate("LevelLossPicture",
                                       "Теплопотери каждого уровня и всего пола по шагам расчета, Вт; пики: %1")
        .arg(peaks.join(QStringLiteral("; ")));
}

QColor LevelLossPicture::colour(int series) const
{
    if (series + 1 == seriesCount()) return FloorColour;
    // The palette repeats when there are more levels than colours.
    return LevelColours[static_cast<std::size_t>(series) % std::size(LevelColours)];
}

QPen LevelLossPicture::pen(int series) const
{
    return QPen(colour(series), 1.6, series + 1 == seriesCount() ? Qt::DashLine : Qt::SolidLine);
}

QRectF LevelLossPicture::plotRect(const QRectF& area) const
{
    // Below the plot: the month names, the years and the axis title.
    return QRectF(area.left() + 80, area.top() + TitleHeight + 10, area.width() - 100,
                  area.height() - TitleHeight - 10 - BelowPlot);
}

// `step` must be a valid index into the series' losses and, unless there are no dates, into the
// dates too; drawnSeries() picks the series for which each date qualifies. A single date gets a
// span of 1 and lies on the left edge. Pixel y grows downwards, hence the subtraction from the
// bottom: on an axis from 0 to 1080 a loss of 540 lies at half height.
QPointF LevelLossPicture::point(int series, std::size_t step, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    const double first = dates_.empty() ? 0 : dates_.front();
    const double span = dates_.size() > 1 ? dates_.back() - first : 1;
    const double x = r.left() + (dates_.empty() ? 0 : (dates_[step] - first) / span * r.width());
    const double v = series_[static_cast<std::size_t>(series)].loss[step];
    return QPointF(x, r.bottom() - (v - low_) / (high_ - low_) * r.height());
}

// Finds the step of the stored peak by matching both the value and the date's text, so an equal
// loss on another date is not marked. Without a match the series gets no mark or label.
std::optional<std::size_t> LevelLossPicture::peakStep(int series) const
{
    const Series& s = series_[static_cast<std::size_t>(series)];
    for (std::size_t n = 0; n < s.loss.size() && n < dates_.size(); ++n)
        if (s.loss[n] == s.peak && dateText(dates_[n]) == s.peakDate) return n;
    return std::nullopt;
}

// Leaves out a series whose length differs from the dates, so callers can index its losses by any
// date's step. lines() and legend() keep this order, and paint() relies on it to pair each curve
// with its pen.
std::vector<int> LevelLossPicture::drawnSeries() const
{
    std::vector<int> out;
    if (dates_.empty()) return out;
    for (int s = 0; s < seriesCount(); ++s)
        if (series_[static_cast<std::size_t>(s)].loss.size() == dates_.size()) out.push_back(s);
    return out;
}

std::vector<QPolygonF> LevelLossPicture::lines(const QRectF& area) const
{
    std::vector<QPolygonF> out;
    for (int s : drawnSeries()) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(dates_.size()));
        for (std::size_t n = 0; n < dates_.size(); ++n) line << point(s, n, area);
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<LegendEntry> LevelLossPicture::legend() const
{
    std::vector<LegendEntry> out;
    for (int s : drawnSeries()) out.push_back({series_[static_cast<std::size_t>(s)].name, pen(s)});
    return out;
}

QRectF LevelLossPicture::legendRect(const QRectF& area, const QFont& font) const
{
    const std::vector<LegendEntry> entries = legend();
    if (entries.empty()) return {};
    // The position depends on the font's metrics, so pass the font the painter will use to get the
    // place where paint() puts the legend.
    return placeLegend(legendSize(QFontMetricsF(font), entries), plotRect(area), lines(area));
}

std::vector<LevelLossPicture::PeakLabel> LevelLossPicture::peakLabels(const QRectF& area, const QFont& font) const
{
    return peakLabels(area, font, lines(area), legendRect(area, font));
}

// Takes the curves and the legend's place from the caller, so paint() need not compute them a
// second time.
std::vector<LevelLossPicture::PeakLabel> LevelLossPicture::peakLabels(const QRectF& area, const QFont& font,
                                                                      const std::vector<QPolygonF>& lines,
                                                                      const QRectF& legend) const
{
    const QFontMetricsF fm(font);
    std::vector<PeakLabel> out;
    std::vector<QRectF> taken;
    if (!legend.isEmpty()) taken.push_back(legend);
    for (int s : drawnSeries())
        if (const std::optional<std::size_t> n = peakStep(s)) {
            const QPointF at = point(s, *n, area);
            // Each mark reserves a square one pixel larger on every side, 11 pixels wide for a
            // radius of 4.5. All marks are reserved before the first label is placed, so that a
            // label is also placed with the later series' marks known.
            taken.emplace_back(at - QPointF(MarkRadius + 1, MarkRadius + 1),
                               QSizeF(2 * MarkRadius + 2, 2 * MarkRadius + 2));
            const Series& sr = series_[static_cast<std::size_t>(s)];
            out.push_back({s, at,
                           QCoreApplication::translate("LevelLossPicture", "%1: %2 Вт")
                               .arg(qtext(sr.peakDate), number(sr.peak, 1)),
                           {}});
        }
    const QRectF bounds = plotRect(area).adjusted(2, 2, -2, -2);
    for (PeakLabel& l : out) {
        l.place = placeLabel(l.peak, QSizeF(fm.horizontalAdvance(l.text) + 6, fm.height() + 2), bounds, lines, taken);
        // Each placed label is reserved in turn, so the order of the series decides which label
        // chooses first.
        taken.push_back(l.place.rect);
    }
    return out;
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
    drawValueAxis(p, area, r, low_, high_, QCoreApplication::translate("LevelLossPicture", "Теплопотери, Вт"),
                  [this](double v) { return number(v, 2); });

    if (dates_.empty()) {
        p.drawText(
            r, Qt::AlignCenter,
            QCoreApplication::translate("LevelLossPicture", "Период вывода результатов пуст: нет шагов для графика"));
        p.restore();
        return;
    }

    // Time axis: a faint line and a tick at every month start; the months'
    // names (thinned so they never overlap) and the years under them.
    const Date first = dates_.front(), last = dates_.back();
    // The same span as in point(); a different one would shift the month lines against the curves.
    const double span = dates_.size() > 1 ? last - first : 1;
    const std::vector<CalendarMonth> months = monthStartsWithin(first, last);
    std::vector<double> xs;
    for (const CalendarMonth& m : months) {
        const double x = r.left() + (m.start - first) / span * r.width();
        xs.push_back(x);
        p.setPen(QPen(QColor(235, 235, 235), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 4));
    }
    drawMonthLabels(p, r, monthLabels(months, xs, monthLabelWidth(fm)));
    p.setPen(Ink);
    p.drawText(QRectF(r.left(), r.bottom() + 6 + 2 * fm.height(), r.width(), fm.height()), Qt::AlignHCenter,
               QCoreApplication::translate("LevelLossPicture", "Дата (конец шага)"));

    // The lines, the floor's dashed; the legend where it hides the least;
    // every peak marked, with its date and value beside it, off the lines.
    const std::vector<int> drawn = drawnSeries();
    const std::vector<QPolygonF> drawnLines = lines(area);
    // One pixel of slack keeps the pen's width from being cut where a curve runs along the frame.
    p.setClipRect(r.adjusted(-1, -1, 1, 1));
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        p.setPen(pen(drawn[n]));
        p.drawPolyline(drawnLines[n]);
    }
    // Clipping ends before the marks, since the circle of a peak on the first or last date reaches
    // beyond the frame.
    p.setClipping(false);
    const std::vector<LegendEntry> entries = legend();
    const QRectF legendAt = entries.empty() ? QRectF() : placeLegend(legendSize(fm, entries), r, drawnLines);
    const std::vector<PeakLabel> labels = peakLabels(area, p.font(), drawnLines, legendAt);
    for (const PeakLabel& l : labels) {
        if (l.place.leader) {
            p.setPen(QPen(QColor(110, 110, 110), 1));
            const QPointF end = nearestOnOutline(l.place.rect, l.peak);
            const QLineF leader(l.peak, end);
            // The leader starts at the rim of the mark instead of its centre: with a length of 18
            // it begins a quarter of the way along. One no longer than the radius is skipped,
            // which also avoids dividing by zero.
            if (leader.length() > MarkRadius)
                p.drawLine(QLineF(l.peak + (end - l.peak) * (MarkRadius / leader.length()), end));
        }
        p.setPen(QPen(Ink, 1));
        p.setBrush(colour(l.series));
        p.drawEllipse(l.peak, MarkRadius, MarkRadius);
    }
    // A second pass, so that the texts lie over all leaders and marks, including those of later
    // series.
    for (const PeakLabel& l : labels) {
        p.fillRect(l.place.rect, QColor(255, 255, 255, 200));
        p.setPen(Ink);
        p.drawText(l.place.rect, Qt::AlignCenter, l.text);
    }
    if (!entries.empty()) drawLegend(p, legendAt, entries);
    p.restore();
}

QString LevelLossPicture::describe(const QPointF& pos, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    if (dates_.empty() || !r.contains(pos)) return {};
    const double first = dates_.front();
    const double span = dates_.size() > 1 ? dates_.back() - first : 1;
    // The inverse of the x mapping in point().
    const Date at = first + (pos.x() - r.left()) / r.width() * span;
    // The binary search needs the dates in ascending order; it finds the first step not before the
    // cursor.
    const auto next = std::lower_bound(dates_.begin(), dates_.end(), at);
    std::size_t n = static_cast<std::size_t>(next - dates_.begin());
    // Steps back when the previous date is closer, or when the cursor lies past the last date.
    // With dates 10 and 20, a cursor at 14 picks 10 (4 against 6), while one at 15 stays with 20.
    if (n == dates_.size() || (n > 0 && at - dates_[n - 1] < dates_[n] - at)) n = n == 0 ? 0 : n - 1;
    QString s = qtext(dateText(dates_[n])) + QStringLiteral(": ");
    bool firstSeries = true;
    for (int v : drawnSeries()) {
        if (!firstSeries) s += QStringLiteral("; ");
        firstSeries = false;
        const Series& sr = series_[static_cast<std::size_t>(v)];
        s += QCoreApplication::translate("LevelLossPicture", "%1 %2 Вт").arg(sr.name, number(sr.loss[n], 4));
    }
    return s;
}

}  // namespace kellerix::plots
