// The thumbnail renderer: fitting the paper into the target size and drawing what was added.
#include "shapes/thumbnail_renderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ThumbnailRenderer, FitsThePaperAndDrawsItsElements) {
  TZukeiDraw t;
  std::array<uint32_t, 257> pens{};
  pens[1] = 0x0000FF;  // red
  t.irocopy(pens, 256);
  t.paperW = 420;
  t.paperH = 297;
  t.Sa_width = 200;
  t.Sa_Height = 200;
  t.bai_kei(0.98);
  EXPECT_NEAR(t.View().Fbairitu, 200.0 / 420 * 0.98, 1e-12);
  EXPECT_NEAR(t.View().left_x, -(200 - 420 * t.View().Fbairitu) / 2 / t.View().Fbairitu, 1e-9);
  Rdata d;
  d.ztyp = DrSen;
  d.col = 1, d.typ = 1;
  d.x1 = 0, d.y1 = 148, d.x2 = 420, d.y2 = 148;
  t.GL_Add(d);
  Rdata text;
  text.ztyp = DrMozi;
  t.GL_Add(text);  // a text without its string is skipped
  Rdata bad = d;
  bad.glp = 16;
  t.GL_Add(bad);
  EXPECT_EQ(t.Count(), 1);
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  t.Drawit2(p, QRect(0, 0, 200, 200));
  p.end();
  int red = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 90; y < 110; ++y)
      if (QColor(image.pixel(x, y)) == QColor(Qt::red)) ++red;
  EXPECT_GT(red, 150);
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));
}

}  // namespace
}  // namespace kelvo
