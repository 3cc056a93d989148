// Picture reading: decoded sizes and depths, metafile header sizes, and the limits on what a
// picture file can make us read or allocate.
#include "platform/gui/images.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Shifting the value puts the lowest byte first whatever the host's byte order: 2540 (0x09EC)
// becomes EC 09 00 00.
QByteArray Le32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}
// The low half comes first in Le32, so its first two bytes are the 16-bit value.
QByteArray Le16(uint16_t v) { return Le32(v).left(2); }

TEST(Images, DecodesAtTheAskedDepth) {
  QTemporaryDir dir;
  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(img.save(dir.filePath("a.jpg"), "jpg"));
  // Needs Qt's TIFF plugin; without it the save fails and the test stops here.
  ASSERT_TRUE(img.save(dir.filePath("a.tif"), "tiff"));
  const PictureLoad jpg = LoadPicture(dir.filePath("a.jpg"), PictureKind::Jpeg, false);
  ASSERT_TRUE(jpg.picture) << jpg.error.toStdString();
  EXPECT_EQ(jpg.picture->width, 30);
  EXPECT_EQ(jpg.picture->height, 20);
  EXPECT_EQ(jpg.picture->bitsPerPixel, 24);
  EXPECT_FALSE(jpg.picture->transparentWhite);
  const PictureLoad bmp = LoadPicture(dir.filePath("a.jpg"), PictureKind::Jpeg, true);
  EXPECT_EQ(bmp.picture->bitsPerPixel, 32);
  EXPECT_TRUE(bmp.picture->transparentWhite);
  const PictureLoad tif = LoadPicture(dir.filePath("a.tif"), PictureKind::Tiff, false);
  ASSERT_TRUE(tif.picture) << tif.error.toStdString();
  EXPECT_EQ(tif.picture->image->format(), QImage::Format_ARGB32);
  // The wrong reader for the bytes is an error, not an empty picture.
  EXPECT_FALSE(LoadPicture(dir.filePath("a.jpg"), PictureKind::Png, false).picture);
}

TEST(Images, MetafileSizes) {
  // The placeable WMF box runs from (10, 20) to (730, 380) at 720 units an inch: 720 x 360 units,
  // or 96 x 48 pixels at 96 dpi. The EMF frame is in hundredths of a millimetre, so 2540 x 5080 is
  // 1 x 2 inches. A WMF without the placeable header is accepted with size 0 x 0.
  struct Case {
    QByteArray bytes;
    bool ok;
    int w, h;
  } cases[] = {
      {Le32(0x9AC6CDD7u) + Le16(0) + Le16(10) + Le16(20) + Le16(730) + Le16(380) + Le16(720) + Le32(0) + Le16(0),
       true, 96, 48},
      {Le32(1) + Le32(88) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(2540) + Le32(5080) +
           Le32(0x464D4520u) + QByteArray(44, '\0'),
       true, 96, 192},
      {Le16(1) + Le16(9) + QByteArray(14, '\0'), true, 0, 0},
      {QByteArray("GIF89a and so on"), false, 0, 0},
      {Le32(0x9AC6CDD7u), false, 0, 0},  // cut short
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that a 0 x 0 result was really written.
    int32_t w = -1, h = -1;
    EXPECT_EQ(MetafileSize(c.bytes, w, h), c.ok);
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST(Images, HugeDimensionsAreRefusedBeforeDecoding) {
  QTemporaryDir dir;
  QFile f(dir.filePath("huge.png"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A PNG signature and header chunk claiming 60000 x 60000 pixels, then nothing.
  QByteArray ihdr = QByteArray("IHDR") + QByteArray::fromHex("0000ea600000ea600806000000");
  // The length 0x0d counts the 13 data bytes, not the type or checksum. At 8-bit RGBA, 60000 x
  // 60000 pixels would decode to 14.4 GB.
  f.write(QByteArray::fromHex("89504e470d0a1a0a") + QByteArray::fromHex("0000000d") + ihdr + QByteArray(4, '\0'));
  // Closing flushes the buffered bytes before LoadPicture opens the file by path.
  f.close();
  const PictureLoad load = LoadPicture(dir.filePath("huge.png"), PictureKind::Png, false);
  EXPECT_FALSE(load.picture);
  EXPECT_FALSE(load.error.isEmpty());
}

}  // namespace
}  // namespace kelvo
