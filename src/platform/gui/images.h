// Reading picture files (BMP, JPEG, PNG, GIF, TIFF decoded; WMF/EMF kept whole with the size
// their headers give), with the file and the decoded image bounded before anything is allocated.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QImage;

namespace kelvo {

enum class PictureKind : uint8_t { Bitmap, Jpeg, Metafile, Png, Gif, Tiff };

// A loaded picture. Raster kinds hold the decoded image; metafiles hold their bytes.
struct Picture {
  int32_t width = 0;   // pixels
  int32_t height = 0;  // pixels
  // Painted with white as the transparent colour (bitmaps, and pictures converted to bitmaps).
  bool transparentWhite = false;
  int bitsPerPixel = 0;                  // of the decoded image; 0 for a metafile
  std::shared_ptr<const QImage> image;   // null for a metafile
  QByteArray metafile;                   // the WMF or EMF file as read
};
using PictureHandle = std::shared_ptr<const Picture>;

struct PictureLoad {
  PictureHandle picture;  // null on failure
  QString error;          // why it failed; empty on success
};

// Limits of what a picture file may make us allocate.
inline constexpr int64_t kMaxPictureFileBytes = 256LL * 1024 * 1024;
inline constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

// How a bounded image read ended.
enum class BoundedRead : uint8_t { Ok, TooLarge, Failed };

// Reads one image from `reader` within kMaxPicturePixels: the header's dimensions decide before
// any pixel memory is taken (TooLarge, with `size` the header's dimensions).
BoundedRead ReadBoundedImage(QImageReader& reader, QImage& image, QSize& size);

// Loads the picture at `path` as `kind`. Only regular files are read. A JPEG is decoded at 24
// bits per pixel; with `toBitmap` a JPEG becomes a 32-bit bitmap with white transparent, as a
// BMP and a TIFF always do.
PictureLoad LoadPicture(const QString& path, PictureKind kind, bool toBitmap);

// The size in pixels a WMF (placeable header) or EMF header gives, at 96 pixels per inch;
// false when the bytes hold neither header. A WMF without the placeable header has no size
// (0 x 0, true).
bool MetafileSize(const QByteArray& bytes, int32_t& width, int32_t& height);

}  // namespace kelvo
