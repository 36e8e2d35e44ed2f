/*
 * Loads a picture as a preview fitted to a box, keeping its aspect ratio, and reports the
 * picture's full size; a file that cannot be opened or decoded returns the result untouched.
 */
#include "core/PicturePreview.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <QImage>
#include <QImageReader>

LoadedPicture LoadPicture(const QString& path, const QSize& box) {
    LoadedPicture result;
    QFile file(path);
    if (!RegularFile::OpenForReading(file))
        return result;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // A 4000x3000 picture in a 200x200 box is decoded as 200x150.
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return result;
    result.size = size.isValid() ? size : image.size();
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.preview = QPixmap::fromImage(image);
    result.ok = true;
    return result;
}
