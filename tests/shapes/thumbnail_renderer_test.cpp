// The thumbnail renderer: fitting the paper into the target size and drawing what was added.
#include "shapes/thumbnail_renderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

TEST(ThumbnailRenderer, FitsThePaperAndDrawsItsElements) {
  TZukeiDraw t;
  std::array<uint32_t, 257> pens{};
  pens[1] = 0x0000FF;  // red
  t.irocopy(pens, 256);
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
  t.DrawFullRedraw(p, QRect(0, 0, 200, 200));
  p.end();
  int red = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 90; y < 110; ++y)
      if (QColor(image.pixel(x, y)) == QColor(Qt::red)) ++red;
  EXPECT_GT(red, 150);
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));
}

// A mixed sheet: typed lines, circles, arcs and ellipses, points and texts on many groups and
// layers, some selected or half taken, some on hidden layers, some texts without a string.
void FillMixedSheet(Tdrawinp& s) {
  s.FStrList = {QStringLiteral("平面図"), QStringLiteral("W=1200"), QString(), QStringLiteral("A")};
  for (int i = 0; i < 400; ++i) {
    Rdata d;
    d.glp = uint8_t(i % 17);  // group 16 is skipped by both ways
    d.lay = uint8_t((i / 3) % 16);
    d.col = uint8_t(1 + i % 9);
    d.flg = uint8_t(i % 7 == 0 ? 1 : 0);
    d.Pflg = uint8_t(i % 11 == 0 ? 1 : 0);
    const double x = std::fmod(i * 37.0, 420), y = std::fmod(i * 53.0, 297);
    switch (i % 4) {
      case 0:
        d.ztyp = DrSen;
        d.typ = uint8_t(1 + i % 9);
        d.x1 = x, d.y1 = y, d.x2 = x + 80 - i % 160, d.y2 = y + 40;
        break;
      case 1:
        d.ztyp = Dren;
        d.typ = uint8_t(1 + i % 9);
        d.ex1 = x, d.ey1 = y, d.r = 5 + i % 60;
        d.henpei = i % 3 == 0 ? 0.5 : 1;
        d.kaisikaku = i % 2 ? 0 : 0.3, d.syurokaku = i % 2 ? 2 * M_PI : 4.0;
        d.katamuki = i % 5 * 0.2;
        break;
      case 2:
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
        break;
      default:
        d.ztyp = DrMozi;
        d.mx1 = x, d.my1 = y, d.mx2 = x + 30, d.my2 = y;
        d.kakudo = i % 2 ? 0 : 30;
        d.no = uint8_t(i % 5);
        d.s = i % 13 == 0 ? 99 : i % 4;  // 99 and the null string: no string
        break;
    }
    s.Fdata.push_back(d);
  }
  s.FRead_Check.fill(2);
  s.FRead_Check[3] = 0;  // hidden in the source, shown in the thumbnails
  s.FRead_Check[20] = 1;
}

// Drawing the source's elements by index gives the picture of drawing copies of them, on the
// whole sheet and on a smaller paper that many elements cross the cell's edges of.
TEST(ThumbnailRenderer, IndexedElementsDrawAsTheirCopies) {
  Tdrawinp source;
  FillMixedSheet(source);
  std::array<uint32_t, 257> pens{};
  for (int i = 1; i < 257; ++i) pens[size_t(i)] = 0x010203u * uint32_t(i);
  for (uint8_t paper : {uint8_t(3), uint8_t(4)}) {
    TZukeiDraw copies, indexed;
    for (TZukeiDraw* t : {&copies, &indexed}) {
      t->irocopy(pens, 256);
      t->FFPapa_No = paper;
      t->Sa_width = 240, t->Sa_Height = 170;
      t->bai_kei(0.98);
    }
    for (int32_t i = 0; i < int32_t(source.Fdata.size()); ++i) {
      const Rdata& d = source.Fdata[size_t(i)];
      const bool text = d.ztyp == DrMozi && d.s >= 0 && d.s < source.FStrList.size();
      copies.GL_Add(d, text ? source.FStrList.at(d.s) : QString());
      indexed.GL_AddFrom(source, i);
    }
    EXPECT_EQ(indexed.Count(), copies.Count());
    EXPECT_EQ(indexed.Source(), &source);
    QImage a(240, 170, QImage::Format_RGB32), b(240, 170, QImage::Format_RGB32);
    {
      QPainter pa(&a), pb(&b);
      copies.DrawFullRedraw(pa, a.rect());
      indexed.DrawFullRedraw(pb, b.rect());
    }
    EXPECT_TRUE(a == b) << "paper " << int(paper);
    int drawn = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) drawn += a.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_GT(drawn, 500) << "paper " << int(paper);
  }
}

// Indices the source no longer holds draw nothing (the picture is that of an element out of
// view), and elements of a second source are refused.
TEST(ThumbnailRenderer, IndicesBeyondAShrunkSourceDrawNothing) {
  Tdrawinp source, other;
  FillMixedSheet(source);
  FillMixedSheet(other);
  TZukeiDraw t, far;
  for (TZukeiDraw* r : {&t, &far}) {
    r->Sa_width = 100, r->Sa_Height = 80;
    r->bai_kei(0.98);
  }
  for (int32_t i = 0; i < 40; ++i) t.GL_AddFrom(source, i);
  t.GL_AddFrom(other, 0);
  t.GL_AddFrom(source, -1);
  t.GL_AddFrom(source, int32_t(source.Fdata.size()));
  EXPECT_EQ(t.Source(), &source);
  Rdata away = source.Fdata[0];
  away.x1 = away.x2 = 1e6;
  far.GL_Add(away);
  source.Fdata.resize(1);
  source.Fdata[0] = away;
  QImage image(100, 80, QImage::Format_RGB32), expected(100, 80, QImage::Format_RGB32);
  {
    QPainter p(&image), q(&expected);
    t.DrawFullRedraw(p, image.rect());
    far.DrawFullRedraw(q, expected.rect());
  }
  EXPECT_TRUE(image == expected);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(ThumbnailRenderer, KeepsOnlyElementsLargeEnoughToSee) {
  auto line = [](double length) {
    Rdata d;
    d.ztyp = DrSen;
    d.x2 = length;
    return d;
  };
  auto circle = [](double r) {
    Rdata d;
    d.ztyp = Dren;
    d.ex1 = 5, d.r = r, d.henpei = 0.1;  // the flattening is not looked at
    return d;
  };
  Rdata text;
  text.ztyp = DrMozi;
  text.mx2 = 12, text.my2 = 16;  // 20 long
  Rdata point;
  point.ztyp = DrTen;
  Rdata box = line(100);
  box.ztyp = DrBox;
  const struct {
    Rdata d;
    bool kept;
  } rows[] = {{line(20), true}, {line(19.99), false}, {circle(7.08), true}, {circle(7.07), false},
              {text, true},     {point, false},       {box, false}};
  for (const auto& r : rows) {
    EXPECT_EQ(TZukeiDraw::LargeEnough(r.d), r.kept) << int(r.d.ztyp);
    TZukeiDraw copies;
    copies.GL_Add(r.d, QStringLiteral("T"));
    EXPECT_EQ(copies.Count(), r.kept ? 1 : 0);
    Tdrawinp source;
    source.Fdata.push_back(r.d);
    source.FStrList = {QStringLiteral("T")};
    TZukeiDraw indexed;
    indexed.GL_AddFrom(source, 0);
    EXPECT_EQ(indexed.Count(), r.kept ? 1 : 0);
  }
}

TEST(ThumbnailRenderer, PenColoursTurnBlackWhiteWithFixedPensZeroAndEleven) {
  std::array<uint32_t, 257> pens{};
  for (int i = 0; i < 257; ++i) pens[size_t(i)] = 0x102030u + uint32_t(i);
  pens[3] = 0;
  pens[0] = 0x123456;
  TZukeiDraw t;
  t.irocopy(pens, 256);
  EXPECT_EQ(t.Pen_color()[3], 0xFFFFFFu);
  EXPECT_EQ(t.Pen_color()[0], 0xFFFFFFu);
  EXPECT_EQ(t.Pen_color()[11], 0x0000FFu);
  EXPECT_EQ(t.Pen_color()[12], 0x102030u + 12);
  EXPECT_EQ(t.Pen_color()[256], 0x102030u + 256);
}

TEST(ThumbnailRenderer, PaperFitsAndZeroPapersKeepTheView) {
  TZukeiDraw t;
  t.mm = 4;
  t.FFPapa_No = 3;  // 420 x 298
  t.Sa_width = 200, t.Sa_Height = 100;
  t.bai_kei(0.98);
  // The cell is wider than the paper: the height is fitted, the paper centred.
  EXPECT_DOUBLE_EQ(t.bairitu, (100 / 4.0) / 298 * 0.98);
  EXPECT_NEAR(-t.Left_x, t.Right_x - 420, 1e-9);
  EXPECT_NEAR((t.Right_x - t.Left_x) * t.mm * t.bairitu, 200, 1e-9);
  EXPECT_NEAR((t.Right_y - t.Left_y) * t.mm * t.bairitu, 100, 1e-9);
  // Equal aspects take the width fit (both give the same scale).
  t.Sa_width = 420, t.Sa_Height = 298;
  t.bai_kei(0.98);
  EXPECT_DOUBLE_EQ(t.bairitu, (420 / 4.0) / 420 * 0.98);
  const double before = t.bairitu;
  for (uint8_t paper : {uint8_t(5), uint8_t(6), uint8_t(7), uint8_t(15), uint8_t(255)}) {
    t.FFPapa_No = paper;
    t.bai_kei(0.98);
    EXPECT_EQ(t.bairitu, before) << int(paper);
  }
}

TEST(ThumbnailRenderer, ShapeExtentFitsTheCell) {
  TZukeiDraw t;
  t.mm = 2;
  t.Sa_width = 100, t.Sa_Height = 100;
  t.bairitu = 0.5;
  // A point or a line along an axis keeps the view; only the cell size in millimetres follows.
  t.Ldbai_keisan(3, 4, 3, 4);
  t.Ldbai_keisan(0, 5, 100, 5);
  EXPECT_EQ(t.bairitu, 0.5);
  EXPECT_EQ(t.cadbox_width, 50);
  EXPECT_EQ(t.Right_x, 0);
  // 100 wide, 10 high in a square cell: the width limits, the box is centred on the shape.
  for (int call = 0; call < 2; ++call) {
    t.Ldbai_keisan(0, 10, 100, 0);
    EXPECT_DOUBLE_EQ(t.bairitu, 50.0 / 100);
    EXPECT_DOUBLE_EQ(t.Left_x, 0);
    EXPECT_DOUBLE_EQ(t.Right_x, 100);
    EXPECT_DOUBLE_EQ(t.Left_y, 5 - 50);
    EXPECT_DOUBLE_EQ(t.Right_y, 5 + 50);
  }
  EXPECT_EQ(t.WorldToCellX(0), 0);
  EXPECT_EQ(t.WorldToCellX(100), 100);
  EXPECT_EQ(t.WorldToCellY(5), 50);
  t.Zu_Rect = QRect(30, 40, 100, 100);
  EXPECT_EQ(t.WorldToCellX(50), 80);
  EXPECT_EQ(t.WorldToCellY(-45), 140);
  EXPECT_EQ(t.WorldToCellX(-0.9), 30);  // toward zero, not down
  // Points far outside saturate.
  EXPECT_GT(t.WorldToCellX(1e300), int64_t{INT32_MAX});
  EXPECT_LT(t.WorldToCellY(1e300), int64_t{INT32_MIN});
  EXPECT_GT(t.WorldToCellY(-std::numeric_limits<double>::infinity()), int64_t{INT32_MAX});
  // A tiny shape: the scale stops at 1000.
  t.Ldbai_keisan(0, 0.01, 0.01, 0);
  EXPECT_EQ(t.bairitu, 1000);
  EXPECT_NEAR(t.center_x, 0.005, 1e-15);
  // A renderer never fitted gets the fit as well.
  TZukeiDraw fresh;
  fresh.mm = 1;
  fresh.Sa_width = 80, fresh.Sa_Height = 40;
  fresh.Ldbai_keisan(0, 20, 10, 0);
  EXPECT_DOUBLE_EQ(fresh.bairitu, 2);
  EXPECT_DOUBLE_EQ(fresh.View().Fbairitu, 2);
}

}  // namespace
}  // namespace kelvo
