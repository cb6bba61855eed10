#include "plot_widget.h"

#include <QMouseEvent>
#include <QPainter>

TPlotWidget::TPlotWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);  // reachable from the keyboard, so its description is read
    setPicture(nullptr);
}

void TPlotWidget::setPicture(std::shared_ptr<const kellerix::plots::Picture> picture)
{
    Shown = std::move(picture);
    if (Shown) {
        setAccessibleName(Shown->title());
        setAccessibleDescription(Shown->summary());
    } else {
        setAccessibleName(QStringLiteral("График"));
        setAccessibleDescription(QStringLiteral("Нет результатов расчета"));
    }
    setToolTip(QString());
    update();
}

QString TPlotWidget::describe(const QPointF& at) const
{
    return Shown ? Shown->describe(at, QRectF(rect())) : QString();
}

void TPlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (Shown) {
        Shown->paint(painter, QRectF(rect()));
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Нет результатов расчета"));
    }
}

void TPlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = describe(event->position());
    setToolTip(text);
    emit hovered(text);
    QWidget::mouseMoveEvent(event);
}

void TPlotWidget::leaveEvent(QEvent* event)
{
    emit hovered(QString());
    QWidget::leaveEvent(event);
}
