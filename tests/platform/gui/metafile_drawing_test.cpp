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

}  // namespace
}  // namespace kelvo
