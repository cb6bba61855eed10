#include "plots/picture_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "model/io_error.h"

namespace kellerix::plots {

QImage renderImage(const Picture& picture, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

void savePicture(const Picture& picture, const QString& path, QSize size)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bool painted = true;
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(picture.title());
        svg.setDescription(picture.summary());
        QPainter painter;
        painted = painter.begin(&svg);
        if (painted) {
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
            picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
            painted = painter.end();
        }
    } else {
        const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
        painted = renderImage(picture, size).save(&bytes, format.isEmpty() ? "png" : format.constData());
    }
    QSaveFile file(path);
    if (!painted || !file.open(QIODevice::WriteOnly) || file.write(bytes.data()) != bytes.size() || !file.commit())
        throw IoError(QCoreApplication::translate("PictureFiles", "Не удалось записать рисунок в файл «%1»: %2")
                          .arg(path, file.errorString())
                          .toStdString());
}

}  // namespace kellerix::plots
