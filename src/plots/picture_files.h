// A picture as a file: PNG (or any raster format Qt writes) or SVG, by the
// file's suffix; and as an image in memory.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "plots/pictures.h"

namespace kellerix::plots {

// The picture painted on white into an image of `size`.
QImage renderImage(const Picture& picture, QSize size);

// Writes the picture at `size`; ".svg" gives SVG, everything else a raster
// image. Throws IoError when the file cannot be written.
void savePicture(const Picture& picture, const QString& path, QSize size);

// The size the runner and the save commands use.
inline QSize defaultPictureSize() { return QSize(1000, 700); }

}  // namespace kellerix::plots
