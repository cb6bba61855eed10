// The simultaneous loss of every level and of the floor of a run over the
// results period.
#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPolygonF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/calendar.h"
#include "plots/chart_layout.h"
#include "plots/painting.h"
#include "plots/picture.h"
#include "results/results_store.h"
#include "results/run_history.h"

namespace kellerix::plots {

// The simultaneous loss of every level and of the whole floor in every
// step of the results period, each peak marked with its date.
class LevelLossPicture : public Picture {
public:
    LevelLossPicture(const LevelLossHistory& history, const ResultsStore& store,
                     const std::vector<std::string>& levelNames, char decimalSeparator);
    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("level_losses"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    // Series 0 … levels − 1 are the levels, the last is the floor.
    int seriesCount() const { return static_cast<int>(series_.size()); }
    // The step the series' peak is marked at: the step of the stored date
    // with the stored value (the first one when several share them).
    std::optional<std::size_t> peakStep(int series) const;
    QPointF point(int series, std::size_t step, const QRectF& area) const;
    QColor colour(int series) const;
    // The pen a series is drawn with: its colour, the floor's dashed.
    QPen pen(int series) const;

    // The series that are drawn (every series with a value for every
    // step), their lines and their legend, in the same order.
    std::vector<int> drawnSeries() const;
    std::vector<QPolygonF> lines(const QRectF& area) const;
    std::vector<LegendEntry> legend() const;
    // The legend's place inside the plot in `font`, where it hides the
    // fewest points of the lines; empty when nothing is drawn.
    QRectF legendRect(const QRectF& area, const QFont& font) const;
    // The label of every drawn series' peak ("13ч16д2м02г: 385,6 Вт"), in the
    // order of drawnSeries(), and where each goes: off the lines, the
    // legend, the peaks' marks and the labels placed before it.
    struct PeakLabel {
        int series;
        QPointF peak;
        QString text;
        LabelPlacement place;
    };
    std::vector<PeakLabel> peakLabels(const QRectF& area, const QFont& font) const;

private:
    struct Series {
        QString name;
        std::vector<float> loss;
        float peak;
        std::string peakDate;
    };
    QRectF plotRect(const QRectF& area) const;
    std::vector<PeakLabel> peakLabels(const QRectF& area, const QFont& font, const std::vector<QPolygonF>& lines,
                                      const QRectF& legend) const;

    std::vector<Date> dates_;
    std::vector<Series> series_;
    double low_ = 0, high_ = 1;
};

}  // namespace kellerix::plots
