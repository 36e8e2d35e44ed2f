/*
 * Shows one picture at its own pixel size and keeps two images of it: the loaded picture and a
 * shown copy that outlines are painted into. setPicture stores the picture and copies it into the
 * shown copy. Draw paints outlines onto that copy and repaints only the area they cover, while
 * Reload puts the unmarked pixels back so earlier outlines vanish. Mouse presses and moves leave
 * as the MouseDown and MouseMove signals; their positions are picture pixels, since the widget is
 * sized to the picture.
 */
#include "links/HotspotPicture.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

HotspotPicture::HotspotPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // paintEvent fills every pixel of the area it is given, so Qt need not clear that area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With no picture yet the widget takes no room; setPicture sizes it.
    setFixedSize(0, 0);
}

QImage HotspotPicture::ReadPicture(const QString& path) {
    QFile file(path);
    if (!RegularFile::OpenForReading(file))
        return {};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Browsers turn a photo as its own data says; the areas must fit what they show.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size from the file's header rejects a huge picture before it is decoded; the check after
    // reading covers a reader that could not tell the size in advance.
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide)
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

void HotspotPicture::setPicture(const QImage& picture) {
    picture_ = picture;
    // An empty shown copy makes Reload take its copy branch, so the shown copy gets the new
    // picture's layout.
    shown_ = QImage();
    Reload();
    setFixedSize(picture_.size());
    updateGeometry();
}

void HotspotPicture::Reload() {
    // The shown copy keeps its own memory, so drawing never has to copy the picture
    // first; putting the picture back is one copy of its pixels.
    if (shown_.size() != picture_.size() || shown_.format() != picture_.format() ||
        shown_.bytesPerLine() != picture_.bytesPerLine())
        shown_ = picture_.copy();
    else if (!picture_.isNull())
        std::memcpy(shown_.bits(), picture_.constBits(), size_t(picture_.sizeInBytes()));
    update();
}

void HotspotPicture::drawInto(QPainter& painter, const ImageMap::Outline& outline) {
    using ImageMap::Outline;
    switch (outline.kind) {
    case Outline::CircleOutline:
        if (outline.radius <= 0)
            painter.drawPoint(outline.a);
        else
            painter.drawEllipse(QPointF(outline.a), outline.radius, outline.radius);
        break;
    case Outline::RectOutline: {
        const QPoint a = outline.a;
        const QPoint b = outline.b;
        const QPoint corners[] = {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a};
        painter.drawPolyline(corners, 5);
        break;
    }
    case Outline::LineOutline:
        if (outline.a == outline.b)
            painter.drawPoint(outline.a);
        else
            painter.drawLine(outline.a, outline.b);
        break;
    }
}

void HotspotPicture::Draw(const ImageMap::Outline& outline) {
    Draw(QList<ImageMap::Outline>{outline});
}

void HotspotPicture::Draw(const QList<ImageMap::Outline>& outlines) {
    if (shown_.isNull() || outlines.isEmpty())
        return;
    QPainter painter(&shown_);
    painter.setPen(QPen(OutlineColor(), 1));
    painter.setBrush(Qt::NoBrush);
    QRect touched;
    for (const ImageMap::Outline& outline : outlines) {
        drawInto(painter, outline);
        touched |= outline.bounds();
    }
    // Two pixels more on each side keep the pen's edge pixels inside the repainted area.
    update(touched.adjusted(-2, -2, 2, 2));
}

void HotspotPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (shown_.isNull())
        painter.fillRect(area, palette().window());
    else
        painter.drawImage(area, shown_, area);
}

void HotspotPicture::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit MouseDown(event->position());
}

void HotspotPicture::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit MouseMove(event->position());
}
