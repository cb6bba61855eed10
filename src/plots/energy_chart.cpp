#include "plots/energy_chart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "plots/painting.h"
#include "plots/qt_text.h"

namespace kellerix::plots {
namespace {

constexpr double LegendRowHeight = 18;

// The months as the balance names them, listed for the catalogue.
const char* const MonthNames[12] = {
    QT_TRANSLATE_NOOP("EnergyChartPicture", "январь"),   QT_TRANSLATE_NOOP("EnergyChartPicture", "февраль"),
    QT_TRANSLATE_NOOP("EnergyChartPicture", "март"),     QT_TRANSLATE_NOOP("EnergyChartPicture", "апрель"),
    QT_TRANSLATE_NOOP("EnergyChartPicture", "май"),      QT_TRANSLATE_NOOP("EnergyChartPicture", "июнь"),
    QT_TRANSLATE_NOOP("EnergyChartPicture", "июль"),     QT_TRANSLATE_NOOP("EnergyChartPicture", "август"),
    QT_TRANSLATE_NOOP("EnergyChartPicture", "сентябрь"), QT_TRANSLATE_NOOP("EnergyChartPicture", "октябрь"),
    QT_TRANSLATE_NOOP("EnergyChartPicture", "ноябрь"),   QT_TRANSLATE_NOOP("EnergyChartPicture", "декабрь"),
};

}  // namespace

QString shownMonthLabel(const EnergyRow& row)
{
    if (row.Month == 0) return QCoreApplication::translate("EnergyChartPicture", "Итого");
    if (row.Month < 1 || row.Month > 12) return qtext(monthLabel(row));
    // Month, then the year's last two digits; a month the results period
    // covers in part with its days.
    const QString label = QCoreApplication::translate("EnergyChartPicture", "%1 %2г")
                              .arg(QCoreApplication::translate("EnergyChartPicture", MonthNames[row.Month - 1]))
                              .arg(((row.Year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    if (!row.partial()) return label;
    return label + QStringLiteral(" (%1)").arg(qtext(partDays(row)));
}

EnergyChartPicture::EnergyChartPicture(const EnergyBalance& balance, const std::vector<std::string>& levelNames,
                                       char decimalSeparator)
    : Picture(decimalSeparator)
{
    const std::vector<std::string> titles = energyColumnTitles(balance, levelNames);
    for (int v = 0; v < balance.LevelCount; ++v) {
        const auto i = static_cast<std::size_t>(v);
        levels_.push_back(qtext(titles[i]));
        totals_.push_back(balance.Total.Energy[i]);
    }
    double lo = 0, hi = 0;  // the zero line stays in view
    for (const EnergyRow& row : balance.Months) {
        Month m{{row.Year, row.Month, encodeDate(row.Year, row.Month, 1)}, shownMonthLabel(row), {}, {}};
        if (row.partial()) m.days = qtext(partDays(row));
        for (int v = 0; v < balance.LevelCount; ++v) {
            const double e = row.Energy[static_cast<std::size_t>(v)];
            m.energy.push_back(e);
            lo = std::min(lo, e);
            hi = std::max(hi, e);
        }
        months_.push_back(std::move(m));
    }
    const double pad = std::max((hi - lo) * 0.08, 1e-3);
    low_ = lo < 0 ? lo - pad : 0;
    high_ = hi + pad;
}

QString EnergyChartPicture::title() const
{
    return QCoreApplication::translate("EnergyChartPicture", "Теплопотери уровней по месяцам");
}

QString EnergyChartPicture::summary() const
{
    QStringList totals;
    for (std::size_t v = 0; v < levels_.size(); ++v)
        totals
            << QCoreApplication::translate("EnergyChartPicture", "%1 %2 кВт·ч").arg(levels_[v], number(totals_[v], 1));
    return QCoreApplication::translate("EnergyChartPicture",
                                       "Теплопотери каждого уровня за каждый месяц периода вывода "
                                       "результатов, кВт·ч; за весь период: %1")
        .arg(totals.join(QStringLiteral("; ")));
}

QColor EnergyChartPicture::colour(int level) const
{
    return LevelColours[static_cast<std::size_t>(level) % std::size(LevelColours)];
}

QRectF EnergyChartPicture::plotRect(const QRectF& area) const
{
    const double legendRows = std::ceil(levels_.size() / 3.0);
    return QRectF(area.left() + 80, area.top() + TitleHeight + 10, area.width() - 100,
                  area.height() - TitleHeight - 10 - 66 - legendRows * LegendRowHeight);
}

double EnergyChartPicture::yOf(double energy, const QRectF& plot) const
{
    return plot.bottom() - (energy - low_) / (high_ - low_) * plot.height();
}

QRectF EnergyChartPicture::bar(int month, int level, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    const double group = r.width() / std::max(1, monthCount());
    const double width = group * 0.8 / std::max(1, levelCount());
    const double left = r.left() + group * month + group * 0.1 + width * level;
    const double zero = yOf(0, r);
    const double top = yOf(months_[static_cast<std::size_t>(month)].energy[static_cast<std::size_t>(level)], r);
    return QRectF(QPointF(left, std::min(zero, top)), QPointF(left + width, std::max(zero, top)));
}

std::optional<int> EnergyChartPicture::monthAt(const QPointF& point, const QRectF& area) const
{
    const QRectF r = plotRect(area);
    if (months_.empty() || !r.contains(point)) return std::nullopt;
    const int m = static_cast<int>((point.x() - r.left()) / (r.width() / monthCount()));
    return std::clamp(m, 0, monthCount() - 1);
}

void EnergyChartPicture::paint(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitle(p, area, title());
    const QRectF r = plotRect(area);
    const QFontMetricsF fm(p.font());

    // Energy axis, with faint grid lines.
    drawValueAxis(p, area, r, low_, high_,
                  QCoreApplication::translate("EnergyChartPicture", "Теплопотери за месяц, кВт·ч"),
                  [this](double v) { return number(v, 2); });

    if (months_.empty()) {
        p.setPen(QPen(Ink, 1));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter,
                   QCoreApplication::translate("EnergyChartPicture",
                                               "Период вывода результатов пуст: нет месяцев для графика"));
        p.restore();
        return;
    }

    // The bars, then the frame and the zero line over them.
    p.setPen(Qt::NoPen);
    for (int m = 0; m < monthCount(); ++m)
        for (int v = 0; v < levelCount(); ++v) {
            p.setBrush(colour(v));
            p.drawRect(bar(m, v, area));
        }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 1));
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), yOf(0, r)), QPointF(r.right(), yOf(0, r)));

    // Month axis: every month's short name under its group, thinned when
    // they would overlap, and the year under January and the first one.
    const double group = r.width() / monthCount();
    std::vector<CalendarMonth> when;
    std::vector<double> xs;
    for (int m = 0; m < monthCount(); ++m) {
        when.push_back(months_[static_cast<std::size_t>(m)].when);
        xs.push_back(r.left() + group * (m + 0.5));
    }
    std::vector<MonthLabel> labels = monthLabels(when, xs, monthLabelWidth(fm));
    // A month the results period covers in part carries its days, so two
    // partial Januaries of a period that starts on the 16th are told apart.
    for (MonthLabel& label : labels)
        for (int m = 0; m < monthCount(); ++m)
            if (xs[static_cast<std::size_t>(m)] == label.x && !months_[static_cast<std::size_t>(m)].days.isEmpty())
                label.month += QLatin1Char(' ') + months_[static_cast<std::size_t>(m)].days;
    drawMonthLabels(p, r, labels);
    p.drawText(QRectF(r.left(), r.bottom() + 6 + 2 * fm.height(), r.width(), fm.height()), Qt::AlignHCenter,
               QCoreApplication::translate("EnergyChartPicture", "Месяц"));

    // Legend under the month axis.
    const double legendTop = r.bottom() + 12 + 3 * fm.height();
    const double column = r.width() / 3;
    for (int v = 0; v < levelCount(); ++v) {
        const double x = r.left() + (v % 3) * column;
        const double y = legendTop + (v / 3) * LegendRowHeight;
        p.fillRect(QRectF(x, y, 20, 10), colour(v));
        p.setPen(Ink);
        p.drawText(QPointF(x + 26, y + fm.ascent() - 2),
                   fm.elidedText(levels_[static_cast<std::size_t>(v)], Qt::ElideRight, column - 34));
    }
    p.restore();
}

QString EnergyChartPicture::describe(const QPointF& point, const QRectF& area) const
{
    const std::optional<int> m = monthAt(point, area);
    if (!m) return {};
    const Month& month = months_[static_cast<std::size_t>(*m)];
    QStringList energies;
    for (std::size_t v = 0; v < levels_.size(); ++v)
        energies << QCoreApplication::translate("EnergyChartPicture", "%1 %2 кВт·ч")
                        .arg(levels_[v], number(month.energy[v], 2));
    return month.label + QStringLiteral(": ") + energies.join(QStringLiteral("; "));
}

}  // namespace kellerix::plots
