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

}  // namespace

LevelLossPicture::LevelLossPicture(const LevelLossHistory& history, const ResultsStore& store,
                                   const std::vector<std::string>& levelNames, char decimalSeparator)
    : Picture(decimalSeparator), dates_(history.StepDate)
{
    for (int v = 0; v < history.levelCount(); ++v) {
        const auto i = static_cast<std::size_t>(v);
        const QString name = i < levelNames.size() && !levelNames[i].empty()
                                 ? qtext(levelNames[i])
                                 : QCoreApplication::translate("LevelLossPicture", "Уровень %1").arg(v + 1);
        series_.push_back({name, history.LevelLoss[i], store.LevelMaxLoss[i], store.LevelMaxDate[i]});
    }
    series_.push_back({QCoreApplication::translate("LevelLossPicture", "Пол"), history.FloorTotal,
                       store.FloorTotalMaxLoss, store.FloorTotalMaxDate});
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
    return QCoreApplication::translate("LevelLossPicture",
                                       "Единовременные теплопотери уровней и пола за период вывода результатов");
}

QString LevelLossPicture::summary() const
{
    QStringList peaks;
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
    return LevelColours[static_cast<std::size_t>(series) % std::size(LevelColours)];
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
    drawValueAxis(p, area, r, low_, high_, QCoreApplication::translate("LevelLossPicture", "Теплопотери, Вт"),
                  [this](double v) { return number(v, 2); });

    if (dates_.empty()) {
        p.drawText(
            r, Qt::AlignCenter,
            QCoreApplication::translate("LevelLossPicture", "Период вывода результатов пуст: нет шагов для графика"));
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
               QCoreApplication::translate("LevelLossPicture", "Дата (конец шага)"));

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
        p.drawText(QPointF(x + 32, y + fm.ascent() / 2 - 1),
                   fm.elidedText(series_[static_cast<std::size_t>(s)].name, Qt::ElideRight, column - 40));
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
    QStringList losses;
    for (const Series& series : series_)
        losses
            << QCoreApplication::translate("LevelLossPicture", "%1 %2 Вт").arg(series.name, number(series.loss[n], 4));
    return qtext(dateText(dates_[n])) + QStringLiteral(": ") + losses.join(QStringLiteral("; "));
}

}  // namespace kellerix::plots
