// The clipboard's picture as an image, for the panels that show or save it.
#include "ui/panels/pictures/clipboard_picture_image.h"

#include "platform/gui/images.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace kelvo {
namespace {

// Largest picture side a metafile from the clipboard is rendered at.
constexpr int kMaxMetafileSide = 4096;

}  // namespace

QImage ClipboardPictureImage(const ClipboardPicture& p) {
  if (p.svg) {
    QSvgRenderer svg(p.bytes);
    if (!svg.isValid()) return {};
    QSize size = svg.defaultSize();
    if (size.isEmpty()) return {};
    if (size.width() > kMaxMetafileSide || size.height() > kMaxMetafileSide)
      size.scale(kMaxMetafileSide, kMaxMetafileSide, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
  }
  QBuffer buffer;
  buffer.setData(p.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // A bitmap whose header gives no size is not read at all.
  if (!reader.size().isValid()) return {};
  QImage image;
  QSize size;
  if (ReadBoundedImage(reader, image, size) != BoundedRead::Ok) return {};
  return image;
}


}  // namespace kelvo
