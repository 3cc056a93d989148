// Metafile pictures: hand-made EMF and WMF files (tests/data/metafile_fuzz_corpus, built byte by
// byte) drawn through their SVG, and the byte checks that refuse broken files before any
// converter reads them.
#include "platform/gui/metafile_drawing.h"

#include "support/test_paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

QByteArray Corpus(const char* name) {
  QFile f(test::DataPath(QStringLiteral("metafile_fuzz_corpus/") + QLatin1String(name)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The darkest pixel's lightness inside `area` of the image (255: nothing dark drawn there).
int Darkest(const QImage& image, const QRect& area) {
  int d = 255;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 128) d = std::min(d, qGray(p));
    }
  return d;
}

TEST(MetafileDrawing, HandMadeFilesAreDrawnIntoTheirFrame) {
  // A black rectangle over (10, 10)-(90, 40) of a 100 x 50 picture; a three-point polyline.
  for (const char* name : {"rect.emf", "rect.wmf"}) {
    SCOPED_TRACE(name);
    MetafileDrawing d(Corpus(name));
    ASSERT_TRUE(d.usable()) << d.error().toStdString();
    const QImage full = d.Render(QRect(0, 0, 200, 100), QRect(0, 0, 200, 100));
    ASSERT_EQ(full.size(), QSize(200, 100));
    EXPECT_LT(Darkest(full, QRect(90, 45, 20, 10)), 64);  // the middle of the rectangle
    EXPECT_EQ(Darkest(full, QRect(2, 2, 6, 6)), 255);     // the corner it leaves empty
    // Only the visible part is rendered, placed as in the whole.
    const QImage part = d.Render(QRect(-100, 0, 200, 100), QRect(0, 0, 100, 100));
    ASSERT_EQ(part.size(), QSize(100, 100));
    EXPECT_LT(Darkest(part, QRect(0, 45, 20, 10)), 64);
  }
  for (const char* name : {"polyline.emf", "polyline.wmf"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(MetafileDrawing(Corpus(name)).usable());
  }
}

TEST(MetafileDrawing, BrokenFilesAreRefusedWithAReason) {
  for (const char* name : {"count_beyond_record.emf", "record_beyond_file.emf", "no_end.emf", "odd_size.emf",
                           "count_beyond_record.wmf", "record_beyond_file.wmf", "no_end.wmf"}) {
    SCOPED_TRACE(name);
    QString why;
    EXPECT_TRUE(MetafileToSvg(Corpus(name), &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    MetafileDrawing d(Corpus(name));
    EXPECT_FALSE(d.usable());
    EXPECT_TRUE(d.Render(QRect(0, 0, 10, 10), QRect(0, 0, 10, 10)).isNull());
  }
  // Cut anywhere, a good file is refused and never read past its end.
  for (const char* name : {"rect.emf", "rect.wmf"}) {
    const QByteArray whole = Corpus(name);
    for (qsizetype n = 0; n < whole.size(); ++n) {
      SCOPED_TRACE(testing::Message() << name << " cut at " << n);
      EXPECT_TRUE(MetafileToSvg(whole.left(n)).isEmpty());
    }
  }
}

// Little-endian words of a hand-made metafile.
void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}

// An EMF of 100 x 100 device units that draws a rectangle (10, 10)-(60, 60) and an ellipse in
// (40, 40)-(90, 90) without selecting a pen or a brush, built record by record.
QByteArray EmfWithoutBrush() {
  QByteArray body;
  const auto record = [&body](uint32_t type, std::initializer_list<uint32_t> words) {
    Put32(body, type);
    Put32(body, uint32_t(8 + 4 * words.size()));
    for (uint32_t w : words) Put32(body, w);
  };
  record(43, {10, 10, 60, 60});  // EMR_RECTANGLE
  record(42, {40, 40, 90, 90});  // EMR_ELLIPSE
  record(14, {0, 16, 20});       // EMR_EOF
  QByteArray header;
  Put32(header, 1);   // EMR_HEADER
  Put32(header, 88);  // its size
  for (uint32_t v : {0u, 0u, 99u, 99u}) Put32(header, v);        // bounds, device units
  for (uint32_t v : {0u, 0u, 2646u, 2646u}) Put32(header, v);    // frame, 0.01 mm
  Put32(header, 0x464D4520);                                     // " EMF"
  Put32(header, 0x10000);                                        // version
  Put32(header, uint32_t(88 + body.size()));                     // bytes
  Put32(header, 4);                                              // records
  Put16(header, 0), Put16(header, 0);                            // handles, reserved
  for (uint32_t v : {0u, 0u, 0u, 1024u, 768u, 270u, 203u}) Put32(header, v);  // ... device and mm
  return header + body;
}

// A picture that draws before selecting a brush or pen starts, as a device context does, with
// the white brush and the black pen: its figures are white inside a black outline, not black
// blocks that hide what lies under the picture.
TEST(MetafileDrawing, FiguresDrawnBeforeAnySelectionUseTheWhiteBrushAndBlackPen) {
  {
    MetafileDrawing d(EmfWithoutBrush());
    ASSERT_TRUE(d.usable()) << d.error().toStdString();
    const QImage image = d.Render(QRect(0, 0, 200, 200), QRect(0, 0, 200, 200));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(Darkest(image, QRect(36, 36, 8, 8)), 255);  // inside the rectangle, clear of the ellipse
    EXPECT_EQ(Darkest(image, QRect(126, 126, 8, 8)), 255);  // inside the ellipse
    EXPECT_LT(Darkest(image, QRect(16, 60, 8, 4)), 64);  // the rectangle's left edge
    // Where the ellipse covers the rectangle its white fill hides the rectangle's outline.
    EXPECT_EQ(Darkest(image, QRect(116, 106, 8, 8)), 255);
  }
}

}  // namespace
}  // namespace kelvo
