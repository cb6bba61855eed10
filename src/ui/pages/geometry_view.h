// The schematic of the calculation block beside the dimension fields: drawn
// from the parameter record and drawn again whenever the record changes,
// with the meaning of the place under the cursor as its tooltip.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "model/calculation_parameters.h"
#include "plots/geometry_picture.h"

class TGeometryView : public QWidget {
    Q_OBJECT
public:
    explicit TGeometryView(QWidget* parent = nullptr);

    // Draws `p` again; the accessible description follows the picture.
    void showParameters(const kellerix::CalculationParameters& p, char decimalSeparator);
    const kellerix::plots::GeometryPicture* picture() const { return Shown.get(); }

    QSize sizeHint() const override { return QSize(470, 300); }
    QSize minimumSizeHint() const override { return QSize(360, 240); }

    // The dimension fields the schematic explains, and the line each one's
    // tooltip gets: where its value stands in the schematic.
    enum Field { BlockDepth, BlockLength, BlockWidth, HouseDepth, HouseLength, HouseWidth };
    static QString pointer(Field field);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<const kellerix::plots::GeometryPicture> Shown;
};
