/*
 * Paints one shared picture over the whole widget and turns pointer positions into text about it.
 * setPicture swaps the picture, and painting, description and saving then read it through Shown,
 * where null means no results. Pointer moves go through describe to the tooltip and the hovered
 * signal. The free function at the end saves a picture through a file dialog and needs no plot
 * widget.
 */
#include "result_window/plot_widget.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include "plots/picture_files.h"
#include "plots/qt_text.h"

TPlotWidget::TPlotWidget(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events would come only while a mouse button is held.
    setMouseTracking(true);
    // Qt then no longer clears the background, so paintEvent has to fill the whole rectangle
    // itself.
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
        setAccessibleName(tr("График"));
        setAccessibleDescription(tr("Нет результатов расчета"));
    }
    // The tooltip still describes a point of the earlier picture.
    setToolTip(QString());
    update();
}

QString TPlotWidget::describe(const QPointF& at) const
{
    // The same rectangle as in paintEvent, so a position is read against the picture as it was
    // drawn.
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
        painter.drawText(rect(), Qt::AlignCenter, tr("Нет результатов расчета"));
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
    // No move event arrives once the pointer is outside, so the empty text is sent here.
    emit hovered(QString());
    QWidget::leaveEvent(event);
}

void askAndSavePicture(QWidget* parent, const kellerix::plots::Picture& picture, const QString& suffix)
{
    QFileDialog dialog(parent, TPlotWidget::tr("Сохранить рисунок"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without an ending.
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(suffix == QStringLiteral("svg") ? TPlotWidget::tr("Рисунок SVG (*.svg)")
                                                         : TPlotWidget::tr("Рисунок PNG (*.png)"));
    dialog.selectFile(picture.fileStem() + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A failed save ends in a message here, so callers need not catch it.
    try {
        kellerix::plots::savePicture(picture, dialog.selectedFiles().front(), kellerix::plots::defaultPictureSize());
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, TPlotWidget::tr("Ошибка"), kellerix::qtext(e.what()));
    }
}
