// One picture of the results on the page "Графики": painted to the
// widget's size, the value under the cursor shown as it moves, and saved
// as PNG or SVG.
#pragma once

#include <QWidget>

#include <memory>

#include "plots/pictures.h"

class TPlotWidget : public QWidget {
    Q_OBJECT
public:
    explicit TPlotWidget(QWidget* parent = nullptr);

    // The picture to show; null shows that there are no results yet. The
    // accessible name and description follow the picture's title and
    // summary.
    void setPicture(std::shared_ptr<const kellerix::plots::Picture> picture);
    const kellerix::plots::Picture* picture() const { return Shown.get(); }

    QSize sizeHint() const override { return QSize(800, 400); }
    QSize minimumSizeHint() const override { return QSize(560, 300); }

    // The text for a position of the widget: value and coordinates.
    QString describe(const QPointF& at) const;

signals:
    // The value and coordinates under the cursor; empty off the data.
    void hovered(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::shared_ptr<const kellerix::plots::Picture> Shown;  // null: no results yet
};

// Asks where to save `picture` as a `suffix` ("png" or "svg") file, the
// picture's file stem offered, and saves it there; a failed save is told
// in a message over `parent`.
void askAndSavePicture(QWidget* parent, const kellerix::plots::Picture& picture, const QString& suffix);
