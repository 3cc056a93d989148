// Picture files: regular files only, read whole within a size limit; raster formats decoded by
// Qt's image readers after their header's dimensions have been checked; metafiles checked and
// converted once, their headers parsed for their size.
#include "platform/gui/images.h"

#include "platform/file_read.h"
#include "platform/gui/metafile_drawing.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace kelvo {

namespace {

const char* FormatName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Bitmap: return "bmp";
    case PictureKind::Jpeg: return "jpeg";
    case PictureKind::Png: return "png";
    case PictureKind::Gif: return "gif";
    case PictureKind::Tiff: return "tiff";
    case PictureKind::Metafile: break;
  }
  return "";
}

uint16_t U16(const QByteArray& b, int at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
uint32_t U32(const QByteArray& b, int at) { return U16(b, at) | (static_cast<uint32_t>(U16(b, at + 2)) << 16); }
int32_t I32(const QByteArray& b, int at) { return static_cast<int32_t>(U32(b, at)); }
int16_t I16(const QByteArray& b, int at) { return static_cast<int16_t>(U16(b, at)); }

int32_t Clamp(double v) {
  if (!(v > 0)) return 0;
  return v > 1e9 ? 1000000000 : static_cast<int32_t>(std::lround(v));
}

}  // namespace

BoundedRead ReadBoundedImage(QImageReader& reader, QImage& image, QSize& size) {
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)));
  size = reader.size();
  if (size.isValid() && (size.width() <= 0 || size.height() <= 0 ||
                         static_cast<int64_t>(size.width()) * size.height() > kMaxPicturePixels))
    return BoundedRead::TooLarge;
  if (!reader.read(&image) || image.isNull()) return BoundedRead::Failed;
  return BoundedRead::Ok;
}

bool MetafileSize(const QByteArray& b, int32_t& width, int32_t& height) {
  // Placeable WMF: key, handle, bounding box (four Int16), units per inch.
  if (b.size() >= 22 && U32(b, 0) == 0x9AC6CDD7u) {
    const double inch = U16(b, 14);
    const double w = std::abs(static_cast<double>(I16(b, 10)) - I16(b, 6));
    const double h = std::abs(static_cast<double>(I16(b, 12)) - I16(b, 8));
    width = inch > 0 ? Clamp(w * 96.0 / inch) : 0;
    height = inch > 0 ? Clamp(h * 96.0 / inch) : 0;
    return true;
  }
  // EMF: the header record (type 1) with " EMF" at 40; the frame at 24 in 0.01 mm.
  if (b.size() >= 88 && U32(b, 0) == 1 && U32(b, 40) == 0x464D4520u) {
    const double fw = static_cast<double>(I32(b, 32)) - I32(b, 24);
    const double fh = static_cast<double>(I32(b, 36)) - I32(b, 28);
    if (fw > 0 && fh > 0) {
      width = Clamp(fw * 96.0 / 2540.0);
      height = Clamp(fh * 96.0 / 2540.0);
    } else {  // no frame: the bounds in device pixels, inclusive
      width = Clamp(static_cast<double>(I32(b, 16)) - I32(b, 8) + 1);
      height = Clamp(static_cast<double>(I32(b, 20)) - I32(b, 12) + 1);
    }
    return true;
  }
  // A plain WMF: header type 1 or 2, header size 9 words.
  if (b.size() >= 18 && (U16(b, 0) == 1 || U16(b, 0) == 2) && U16(b, 2) == 9) {
    width = height = 0;
    return true;
  }
  return false;
}

PictureLoad LoadPicture(const QString& path, PictureKind kind, bool toBitmap) {
  PictureLoad result;
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(path, kMaxPictureFileBytes, bytes, reason)) {
    result.error = QStringLiteral("%1: %2").arg(path, reason);
    return result;
  }

  auto pic = std::make_shared<Picture>();
  if (kind == PictureKind::Metafile) {
    if (!MetafileSize(bytes, pic->width, pic->height)) {
      result.error = QStringLiteral("%1: メタファイルではありません").arg(path);
      return result;
    }
    // Checked record by record and converted once now, so that a picture that cannot be drawn
    // is refused with its reason rather than attached as an empty frame.
    QString why;
    if (MetafileToSvg(bytes, &why).isEmpty()) {
      result.error = QStringLiteral("%1: %2").arg(path, why);
      return result;
    }
    pic->metafile = bytes;
    result.picture = pic;
    return result;
  }

  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, FormatName(kind));
  QImage image;
  QSize size;
  switch (ReadBoundedImage(reader, image, size)) {
    case BoundedRead::TooLarge:
      result.error = QStringLiteral("%1: 画像が大きすぎます（%2 x %3）").arg(path).arg(size.width()).arg(size.height());
      return result;
    case BoundedRead::Failed:
      result.error = QStringLiteral("%1: 画像として読めません").arg(path);
      return result;
    case BoundedRead::Ok:
      break;
  }
  const bool bitmap = kind == PictureKind::Bitmap || kind == PictureKind::Tiff || (kind == PictureKind::Jpeg && toBitmap);
  if (bitmap) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    pic->transparentWhite = true;
  } else if (kind == PictureKind::Jpeg) {
    image = image.convertToFormat(QImage::Format_RGB888);
  }
  if (image.isNull()) {
    result.error = QStringLiteral("%1: メモリが足りません").arg(path);
    return result;
  }
  pic->width = image.width();
  pic->height = image.height();
  pic->bitsPerPixel = image.depth();
  pic->image = std::make_shared<const QImage>(std::move(image));
  result.picture = pic;
  return result;
}

}  // namespace kelvo
