// The heat each level lost in every calendar month of the results period,
// as grouped bars: one group per month, one bar per level in the level's
// colour of the other pictures.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "plots/picture.h"
#include "plots/time_axis.h"
#include "results/energy_balance.h"

namespace kellerix::plots {

// A row's month as the window and the chart show it, in the interface's
// language: "январь 02г" (the balance's own label, which files keep), with
// the days of a month the results period covers in part ("январь 02г
// (16–31)"), the totals row "Итого".
QString shownMonthLabel(const EnergyRow& row);

class EnergyChartPicture : public Picture {
public:
    EnergyChartPicture(const EnergyBalance& balance, const std::vector<std::string>& levelNames, char decimalSeparator);
    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("monthly_energy"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    int monthCount() const { return static_cast<int>(months_.size()); }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    // The bar of level `level` (index v − 1) in month `month` (index into
    // the balance's months); its height follows the energy.
    QRectF bar(int month, int level, const QRectF& area) const;
    // The month whose group lies under `point`; none outside the plot.
    std::optional<int> monthAt(const QPointF& point, const QRectF& area) const;
    QColor colour(int level) const;

private:
    struct Month {
        CalendarMonth when;
        QString label;               // "январь 02г"
        std::vector<double> energy;  // kWh, per level
        QString days;                // "16–31" for a month covered in part, else empty
    };
    QRectF plotRect(const QRectF& area) const;
    double yOf(double energy, const QRectF& plot) const;

    std::vector<Month> months_;
    std::vector<QString> levels_;
    std::vector<double> totals_;  // kWh over the results period, per level
    double low_ = 0, high_ = 1;
};

}  // namespace kellerix::plots
