#include "plots/study_chart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "model/number_text.h"
#include "plots/painting.h"
#include "plots/qt_text.h"

namespace kellerix::plots {
namespace {

constexpr double LegendRowHeight = 18;
constexpr int LegendColumns = 2;
constexpr double MarkerRadius = 3.5;
// What a point under the cursor may be away from it, px.
constexpr double PickDistance = 12;

const Qt::PenStyle GroupStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

std::optional<double> realOf(const std::string& text)
{
    Ext value = 0;
    if (!tryParseReal(text, '.', value)) return std::nullopt;
    return static_cast<double>(value);
}

}  // namespace

StudyChartPicture::StudyChartPicture(const StudySummary& summary, std::size_t xColumn, char decimalSeparator)
    : Picture(decimalSeparator)
{
    if (xColumn < summary.VariedKeys.size()) xTitle_ = qtext(summary.VariedKeys[xColumn]);
    bool numeric = true;
    for (const StudySummaryRow& row : summary.Rows)
        if (xColumn < row.Varied.size() && !realOf(row.Varied[xColumn])) numeric = false;

    std::map<std::vector<std::string>, int> groups;  // the other entries' values -> group
    std::vector<QString> groupLabels;
    std::map<std::pair<int, int>, std::size_t> curveOf;  // (group, level) -> curve
    bool any = false;
    for (const StudySummaryRow& row : summary.Rows) {
        if (!row.Ok || xColumn >= row.Varied.size()) continue;
        double x = 0;
        if (numeric) {
            x = *realOf(row.Varied[xColumn]);
        } else {
            const QString value = qtext(row.Varied[xColumn]);
            auto at = std::find(categories_.begin(), categories_.end(), value);
            if (at == categories_.end()) at = categories_.insert(categories_.end(), value);
            x = static_cast<double>(at - categories_.begin());
        }
        std::vector<std::string> others = row.Varied;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(xColumn));
        const auto [group, added] = groups.try_emplace(others, static_cast<int>(groups.size()));
        if (added) {
            QString label;
            for (std::size_t k = 0, o = 0; k < summary.VariedKeys.size(); ++k) {
                if (k == xColumn) continue;
                const std::optional<double> number = realOf(others[o]);
                label += QStringLiteral("; ") + qtext(summary.VariedKeys[k]) + QStringLiteral(" = ") +
                         (number ? qtext(formatGeneral(*number, decimalSeparator)) : qtext(others[o]));
                ++o;
            }
            groupLabels.push_back(label);
        }
        for (std::size_t v = 0; v < row.LevelPeaks.size(); ++v) {
            const std::optional<double> peak = realOf(row.LevelPeaks[v]);
            if (!peak) continue;
            const auto key = std::make_pair(group->second, static_cast<int>(v));
            auto [curve, fresh] = curveOf.try_emplace(key, curves_.size());
            if (fresh) {
                Curve c;
                c.Level = static_cast<int>(v);
                c.Group = group->second;
                c.Label = QCoreApplication::translate("StudyChartPicture", "Уровень %1").arg(v + 1) +
                          groupLabels[static_cast<std::size_t>(group->second)];
                curves_.push_back(std::move(c));
            }
            curves_[curve->second].Points.emplace_back(x, *peak);
            if (!any) {
                xLow_ = xHigh_ = x;
                yLow_ = yHigh_ = *peak;
                any = true;
            }
            xLow_ = std::min(xLow_, x);
            xHigh_ = std::max(xHigh_, x);
            yLow_ = std::min(yLow_, *peak);
            yHigh_ = std::max(yHigh_, *peak);
        }
    }
    // Curves by level, then by combination; points by x.
    std::stable_sort(curves_.begin(), curves_.end(), [](const Curve& a, const Curve& b) {
        return a.Level != b.Level ? a.Level < b.Level : a.Group < b.Group;
    });
    for (Curve& c : curves_)
        std::stable_sort(c.Points.begin(), c.Points.end(),
                         [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    if (!numeric) {
        xLow_ = -0.5;
        xHigh_ = std::max(0.5, categories_.size() - 0.5);
    } else if (xHigh_ == xLow_) {
        const double pad = std::max(std::abs(xLow_) * 0.1, 1.0);
        xLow_ -= pad;
        xHigh_ += pad;
    } else {
        const double pad = (xHigh_ - xLow_) * 0.05;
        xLow_ -= pad;
        xHigh_ += pad;
    }
    const double pad = std::max((yHigh_ - yLow_) * 0.08, std::max(std::abs(yHigh_) * 0.01, 1e-3));
    yLow_ -= pad;
    yHigh_ += pad;
}

QString StudyChartPicture::title() const
{
    return QCoreApplication::translate("StudyChartPicture", "Пиковые теплопотери уровней по вариантам");
}

QString StudyChartPicture::summary() const
{
    QString s = QCoreApplication::translate("StudyChartPicture",
                                            "Пиковые теплопотери каждого уровня, Вт, в зависимости от параметра «%1»")
                    .arg(xTitle_);
    for (const Curve& c : curves_) {
        s += QStringLiteral("; ") + c.Label + QStringLiteral(": ");
        for (std::size_t i = 0; i < c.Points.size(); ++i)
            s += (i ? QStringLiteral(", ") : QString()) + number(c.Points[i].y(), 1);
    }
    return s;
}

int StudyChartPicture::legendRows() const
{
    return static_cast<int>((curves_.size() + LegendColumns - 1) / LegendColumns);
}

QRectF StudyChartPicture::plotRect(const QRectF& area) const
{
    return QRectF(area.left() + 80, area.top() + TitleHeight + 10, area.width() - 100,
                  area.height() - TitleHeight - 10 - 50 - legendRows() * LegendRowHeight);
}

QPointF StudyChartPicture::position(const QPointF& value, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    return QPointF(r.left() + (value.x() - xLow_) / (xHigh_ - xLow_) * r.width(),
                   r.bottom() - (value.y() - yLow_) / (yHigh_ - yLow_) * r.height());
}

QString StudyChartPicture::xText(double x) const
{
    if (categories_.empty()) return qtext(formatGeneral(x, sep_));
    const auto i = static_cast<std::size_t>(std::lround(x));
    return i < categories_.size() ? categories_[i] : QString();
}

void StudyChartPicture::paint(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitle(p, area, title());
    const QRectF r = plotRect(area);
    const QFontMetricsF fm(p.font());
    drawValueAxis(p, area, r, yLow_, yHigh_,
                  QCoreApplication::translate("StudyChartPicture", "Пиковые теплопотери, Вт"),
                  [this](double v) { return number(v, 1); });
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    if (curves_.empty()) {
        p.drawText(r, Qt::AlignCenter, QCoreApplication::translate("StudyChartPicture", "Нет рассчитанных вариантов"));
        p.restore();
        return;
    }

    // The varied entry's axis: ticks that read well, or each value.
    std::vector<double> ticks;
    if (categories_.empty()) {
        ticks = ticksOver(xLow_, xHigh_, 6);
    } else {
        for (std::size_t i = 0; i < categories_.size(); ++i) ticks.push_back(static_cast<double>(i));
    }
    for (const double x : ticks) {
        const double px = position(QPointF(x, yLow_), area).x();
        if (px < r.left() - 0.5 || px > r.right() + 0.5) continue;
        p.drawLine(QPointF(px, r.bottom()), QPointF(px, r.bottom() + 4));
        const QString t = categories_.empty() ? number(x, 6) : xText(x);
        p.drawText(QPointF(px - fm.horizontalAdvance(t) / 2, r.bottom() + 5 + fm.ascent()), t);
    }
    p.drawText(QRectF(r.left(), r.bottom() + 6 + fm.height(), r.width(), fm.height()), Qt::AlignHCenter, xTitle_);

    p.save();
    p.setClipRect(r.adjusted(-MarkerRadius - 1, -MarkerRadius - 1, MarkerRadius + 1, MarkerRadius + 1));
    for (const Curve& c : curves_) {
        const QColor colour = LevelColours[static_cast<std::size_t>(c.Level) % std::size(LevelColours)];
        QPen pen(colour, 2, GroupStyles[static_cast<std::size_t>(c.Group) % std::size(GroupStyles)]);
        p.setPen(pen);
        QPainterPath path;
        for (std::size_t i = 0; i < c.Points.size(); ++i) {
            const QPointF at = position(c.Points[i], area);
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        p.drawPath(path);
        p.setPen(QPen(colour, 1));
        p.setBrush(colour);
        for (const QPointF& point : c.Points) p.drawEllipse(position(point, area), MarkerRadius, MarkerRadius);
        p.setBrush(Qt::NoBrush);
    }
    p.restore();

    // Legend under the axis: a piece of each curve's line and its name.
    const double legendTop = r.bottom() + 12 + 2 * fm.height();
    const double column = r.width() / LegendColumns;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const Curve& c = curves_[i];
        const double x = r.left() + static_cast<double>(i % LegendColumns) * column;
        const double y = legendTop + static_cast<double>(i / LegendColumns) * LegendRowHeight;
        const QColor colour = LevelColours[static_cast<std::size_t>(c.Level) % std::size(LevelColours)];
        p.setPen(QPen(colour, 2, GroupStyles[static_cast<std::size_t>(c.Group) % std::size(GroupStyles)]));
        p.drawLine(QPointF(x, y + 5), QPointF(x + 28, y + 5));
        p.setPen(Ink);
        p.drawText(QPointF(x + 34, y + fm.ascent() - 2), fm.elidedText(c.Label, Qt::ElideRight, column - 40));
    }
    p.restore();
}

QString StudyChartPicture::describe(const QPointF& point, const QRectF& area) const
{
    const Curve* nearest = nullptr;
    QPointF value;
    double best = PickDistance;
    for (const Curve& c : curves_)
        for (const QPointF& v : c.Points) {
            const QPointF d = position(v, area) - point;
            const double distance = std::hypot(d.x(), d.y());
            if (distance <= best) {
                best = distance;
                nearest = &c;
                value = v;
            }
        }
    if (!nearest) return {};
    return nearest->Label + QStringLiteral(": ") + xTitle_ + QStringLiteral(" = ") + xText(value.x()) +
           QStringLiteral(" — ") + number(value.y(), 1) + QCoreApplication::translate("StudyChartPicture", " Вт");
}

}  // namespace kellerix::plots
