// The peaks of a study against one varied entry: one curve per level, and
// with more entries varied one per level and per combination of the
// others' values (the level's colour, a line style per combination).
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

#include "plots/picture.h"
#include "simulation/study.h"

namespace kellerix::plots {

class StudyChartPicture : public Picture {
public:
    struct Curve {
        int Level = 0;                // index: level 1 is 0
        int Group = 0;                // the combination of the other entries' values
        QString Label;                // "Уровень 1" or "Уровень 1; Soil moisture = 0.25"
        std::vector<QPointF> Points;  // (x, peak W), by x
    };

    // The summary's peaks against its varied entry `xColumn`; rows of
    // files that failed are left out. An entry whose values are not all
    // numbers is spaced evenly in the order its values come.
    StudyChartPicture(const StudySummary& summary, std::size_t xColumn, char decimalSeparator);

    QString title() const override;
    QString summary() const override;
    QString fileStem() const override { return QStringLiteral("study_peaks"); }
    void paint(QPainter& painter, const QRectF& area) const override;
    QString describe(const QPointF& point, const QRectF& area) const override;

    const std::vector<Curve>& curves() const { return curves_; }
    bool numericAxis() const { return categories_.empty(); }
    // Where a point of a curve is painted.
    QPointF position(const QPointF& value, const QRectF& area) const;

private:
    QRectF plotRect(const QRectF& area) const;
    int legendRows() const;
    QString xText(double x) const;

    QString xTitle_;
    std::vector<QString> categories_;  // the x values of a non-numeric entry, in order
    std::vector<Curve> curves_;
    double xLow_ = 0, xHigh_ = 1, yLow_ = 0, yHigh_ = 1;
};

}  // namespace kellerix::plots
