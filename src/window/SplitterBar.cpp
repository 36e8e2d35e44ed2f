/*
 * A draggable vertical bar painted in the button face colour. A left press shows a three-pixel
 * line over the top-level window, the line follows the mouse sideways, and the release hides it
 * and emits dropped with the global drop point.
 */
#include "window/SplitterBar.h"

#include <QMouseEvent>
#include <QRubberBand>

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeHorCursor);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button)); // the button face
    setPalette(p);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    QWidget* top = window();
    // The band is made once, as a child of the top-level window so it can be drawn outside the
    // bar, and reused on later drags.
    if (!band_)
        band_ = new QRubberBand(QRubberBand::Line, top);
    const QPoint at = top->mapFromGlobal(event->globalPosition().toPoint());
    band_->setGeometry(at.x(), mapTo(top, QPoint(0, 0)).y(), 3, height());
    band_->show();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !band_)
        return;
    const QPoint at = window()->mapFromGlobal(event->globalPosition().toPoint());
    // Only x follows the mouse; y stays level with the bar's top.
    band_->move(at.x(), band_->y());
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (band_)
        band_->hide();
    emit dropped(event->globalPosition().toPoint());
}
