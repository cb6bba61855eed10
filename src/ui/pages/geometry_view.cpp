/*
 * Holds a picture built from the calculation parameters and draws it over the whole widget.
 * showParameters builds a new picture, and painting, the tooltip and the accessible description
 * all draw on it. Before the first call the widget is plain white and its tooltip is empty.
 */
#include "pages/geometry_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

TGeometryView::TGeometryView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GeometryView"));
    setAccessibleName(tr("Схема расчетного массива"));
    // Without tracking, Qt sends move events only while a button is held, and the tooltip would
    // not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle itself, even with no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);  // reachable from the keyboard, so its description is read
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TGeometryView::showParameters(const kellerix::CalculationParameters& p, char decimalSeparator)
{
    Shown = std::make_unique<const kellerix::plots::GeometryPicture>(p, decimalSeparator);
    setAccessibleDescription(Shown->summary());
    update();
}

QString TGeometryView::pointer(Field field)
{
    switch (field) {
    case BlockDepth: return tr("На схеме справа: глубина массива, разрез; c — от пола до нижней грани массива");
    case BlockLength: return tr("На схеме справа: длина массива, план и разрез; a — от стены 2 до грани массива");
    case BlockWidth: return tr("На схеме справа: ширина массива, план; b — от стены 1 до грани массива");
    case HouseDepth: return tr("На схеме справа: глубина здания, сумма высот уровней; разрез");
    case HouseLength: return tr("На схеме справа: длина здания до стены 2; a — от стены 2 до грани массива");
    case HouseWidth: return tr("На схеме справа: ширина здания до стены 1; b — от стены 1 до грани массива");
    }
    return {};
}

void TGeometryView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (Shown) Shown->paint(painter, QRectF(rect()));
}

void TGeometryView::mouseMoveEvent(QMouseEvent* event)
{
    setToolTip(Shown ? Shown->describe(event->position(), QRectF(rect()), QFontMetricsF(font()).height()) : QString());
    QWidget::mouseMoveEvent(event);
}
