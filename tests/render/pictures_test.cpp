// The attached pictures on the screen and on a page: frame visibility, which slots draw, print and
// are picked, the order, the transparency modes and the page's limits.
#include "render/pictures.h"

#include "render/redraw.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace kelvo::test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;  // 0x00BBGGRR

// A picture of one colour (0x00BBGGRR), with a white left half when `whiteHalf`; bitmaps keep
// white as their transparent colour.
PictureHandle Solid(uint32_t colour, bool bitmap, bool whiteHalf = false) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  if (whiteHalf)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 4; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  auto p = std::make_shared<Picture>();
  p->width = p->height = 8;
  p->transparentWhite = bitmap;
  p->bitsPerPixel = 32;
  p->image = std::make_shared<const QImage>(std::move(image));
  return p;
}

// Puts a picture of `kind` into slot `slot` with the frame, on group 0 layer 1 (editable).
void Put(Tdrawinp& st, int slot, uint8_t kind, PictureHandle pic, double x1, double y1, double x2, double y2) {
  RBitMapData& s = st.MyBitMapData[slot];
  s = RBitMapData();
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  s.Hi_ritu = 1;
  s.FileName = QStringLiteral("p%1.png").arg(slot);
  s.glp = 0, s.lay = 1;
  s.imageNo = kind;
  if (kind == 1 || kind == 6 || kind == 20) s.MyBitMap = pic;
  else if (kind == 2) s.MyJpg = pic;
  else s.MyPNG = pic;
  st.BitMap_Ban = std::max(st.BitMap_Ban, slot + 1);
}

// The render world (200 x 100 pixels over (0, 0)-(100, 50)) and a page of the same size whose
// print frame is the same box at the same scale.
struct PictureWorld : RenderWorld {
  PictureWorld() : page(200, 100, QImage::Format_RGB32), pageDc(&page) {
    dc.StopRecording();
    page.fill(0xFFFFFFFF);
    frame.PrintSet(50.8, 50.8, 100, 50, 1, 100);
    frame.PRight_x = 100, frame.PRight_y = 50;
    store().FRead_Check.fill(2);
  }
  Tdrawinp& store() { return drawing.store; }
  void Screen() { PictureDraw(dc, view, store(), options); }
  void Print() { PicturePrintDraw(pageDc, frame, store(), options); }
  // Colours at world points (0x00BBGGRR).
  uint32_t At(double x, double y) { return dc.Pixel(view.WorldToPixelX(x), view.WorldToPixelY(y)); }
  uint32_t PageAt(double x, double y) {
    const QPoint p = frame.WorldToPrintPixel(x, y);
    return pageDc.Pixel(p.x(), p.y());
  }

  QImage page;
  DeviceContext pageDc;
  PrintMapping frame;
  PictureRenderings renderings;
  PictureOptions options{false, 0, &renderings};
};

TEST(PictureFrameVisible, AgainstTheBox) {
  const WorldBox box{0, 0, 100, 50};
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    bool visible;
  };
  const Case cases[] = {
      {"inside", 10, 10, 20, 20, true},
      {"corners in any order", 20, 20, 10, 10, true},
      {"covers the box", -10, -10, 200, 200, true},
      {"crosses an edge", 90, 10, 120, 20, true},
      {"a band across the box, no corner inside either", 40, -10, 60, 80, true},
      {"touches the right edge", 100, 10, 120, 20, true},
      {"left of it", -30, 10, -1, 20, false},
      {"above it", 10, 51, 20, 80, false},
      {"below it, corners swapped", 20, -1, 10, -30, false},
      {"diagonally beside a corner", 101, 51, 120, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PictureFrameVisible(c.x1, c.y1, c.x2, c.y2, box), c.visible);
  }
}

TEST(PictureSlots, OnlyDrawnKindsOnEditableLayersTakePart) {
  struct Case {
    uint8_t kind;
    uint8_t layerState;
    bool live;
  };
  const Case cases[] = {{1, 2, true}, {2, 2, true}, {3, 2, true}, {5, 2, true}, {6, 2, true}, {20, 2, true},
                        {7, 2, false}, {0, 2, false}, {4, 1, false}, {4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " state " << int(c.layerState));
    PictureWorld w;
    Put(w.store(), 4, c.kind, Solid(kRed, false), 10, 10, 30, 30);
    w.store().FRead_Check[LayerIndex(0, 1)] = c.layerState;
    EXPECT_EQ(PictureSlotLive(w.store(), 4), c.live);
    EXPECT_EQ(PictureSlotAt(w.store(), 20, 20), c.live ? 4 : -1);
    EXPECT_EQ(PictureInView(w.store(), WorldBox{0, 0, 100, 50}), c.live);
  }
}

TEST(PictureDraw, WhatTheScreenAndThePageShow) {
  struct Case {
    const char* what;
    std::function<void(PictureWorld&)> setUp;
    double x, y;
    uint32_t screen, page;
  };
  const auto redAt10 = [](PictureWorld& w) { Put(w.store(), 0, 4, Solid(kRed, false), 10, 10, 40, 40); };
  const auto overlap = [&](PictureWorld& w) {
    Put(w.store(), 3, 4, Solid(kRed, false), 10, 10, 40, 40);
    Put(w.store(), 7, 4, Solid(kBlue, false), 30, 30, 60, 45);
  };
  const Case cases[] = {
      {"a layer of state 1 neither draws nor prints", [&](PictureWorld& w) {
         redAt10(w);
         w.store().FRead_Check[LayerIndex(0, 1)] = 1;
       }, 20, 20, kWhite, kWhite},
      {"the higher slot on top", overlap, 35, 35, kBlue, kBlue},
      {"the lower slot beside the overlap", overlap, 15, 15, kRed, kRed},
      {"a freed first slot leaves the others", [](PictureWorld& w) {
         Put(w.store(), 0, 4, Solid(kRed, false), 10, 10, 20, 20);
         Put(w.store(), 1, 4, Solid(kBlue, false), 50, 10, 60, 20);
         w.store().BitMapdata_BubunDel(0);
       }, 55, 15, kBlue, kBlue},
      {"the freed slot itself", [](PictureWorld& w) {
         Put(w.store(), 0, 4, Solid(kRed, false), 10, 10, 20, 20);
         Put(w.store(), 1, 4, Solid(kBlue, false), 50, 10, 60, 20);
         w.store().BitMapdata_BubunDel(0);
       }, 15, 15, kWhite, kWhite},
      {"a turned print hides pictures on the screen only", [&](PictureWorld& w) {
         redAt10(w);
         w.options.PrintKaiten = true;
       }, 20, 20, kWhite, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureWorld w;
    c.setUp(w);
    w.Screen();
    w.Print();
    EXPECT_EQ(w.At(c.x, c.y), c.screen);
    EXPECT_EQ(w.PageAt(c.x, c.y), c.page);
  }
  PictureWorld w;
  overlap(w);
  EXPECT_EQ(PictureSlotAt(w.store(), 35, 35), 7);
  EXPECT_EQ(PictureSlotAt(w.store(), 15, 15), 3);
}

TEST(PictureDraw, BitmapWhiteIsTransparentByTheSwitch) {
  struct Case {
    uint8_t kind;
    uint8_t mode;
    bool whiteShows;  // the white half covers the blue underneath on the screen
  };
  // TIFF pictures (kind 6) keep their white transparent; JPEG and PNG pictures never have one.
  const Case cases[] = {{1, 0, true}, {1, 1, false}, {1, 2, false}, {20, 1, false}, {20, 0, true},
                        {6, 0, false}, {4, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " mode " << int(c.mode));
    PictureWorld w;
    Put(w.store(), 0, 4, Solid(kBlue, false), 0, 0, 100, 50);
    Put(w.store(), 1, c.kind, Solid(kRed, c.kind != 4, true), 20, 10, 60, 40);
    w.options.Bittukatyp = c.mode;
    w.Screen();
    EXPECT_EQ(w.At(25, 20), c.whiteShows ? kWhite : kBlue);
    EXPECT_EQ(w.At(55, 20), kRed);
  }
}

TEST(PicturePrintDraw, ModeTwoIsTheAndOfPictureAndPage) {
  PictureWorld w;
  w.pageDc.brush.color = 0x00FF00;  // green already on the page
  w.pageDc.FillRect(QRect(0, 0, 200, 100));
  Put(w.store(), 0, 1, Solid(0x00FFFF, true, true), 20, 10, 60, 40);  // yellow, white left half
  w.options.Bittukatyp = 2;
  w.Print();
  EXPECT_EQ(w.PageAt(25, 20), 0x00FF00u);  // white lets the page through
  EXPECT_EQ(w.PageAt(55, 20), 0x00FF00u);  // yellow AND green
  EXPECT_EQ(w.PageAt(80, 20), 0x00FF00u);  // beside the picture
  w.options.Bittukatyp = 0;
  w.Print();
  EXPECT_EQ(w.PageAt(25, 20), kWhite);
}

TEST(PicturePrintDraw, APictureBeyondThePageLimitsIsLeftOut) {
  struct Case {
    const char* what;
    double x2, y2;  // the far corner; the frame starts at (0, 0)
    bool printed;
  };
  // 2 printer pixels per world millimetre on this page.
  const Case cases[] = {
      {"within", 10000, 10000, true},
      {"a side over 32600 pixels", 16400, 20, false},
      {"each side within, the diagonal over", 12000, 12000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureWorld w;
    Put(w.store(), 0, 4, Solid(kRed, false), 0, 0, c.x2, c.y2);
    QRect rect;
    EXPECT_EQ(PicturePrintRect(w.frame, 0, 0, c.x2, c.y2, rect), c.printed);
    w.Print();
    EXPECT_EQ(w.PageAt(5, 5), c.printed ? kRed : kWhite);
  }
}

TEST(PicturePrintDraw, ATurnedFrameMovesTheCornersButNeverTurnsThePicture) {
  PictureWorld w;
  Put(w.store(), 0, 4, Solid(kRed, false), 10, 10, 30, 20);
  w.frame.pri_kakudo = 30;
  QRect rect;
  ASSERT_TRUE(PicturePrintRect(w.frame, 10, 10, 30, 20, rect));
  const QPoint lb = w.frame.WorldToPrintPixel(10, 10), rt = w.frame.WorldToPrintPixel(30, 20);
  EXPECT_EQ(rect, QRect(QPoint(lb.x(), rt.y()), QPoint(rt.x() - 1, lb.y() - 1)));
}

TEST(PictureDraw, PicturesInFrontFollowTheElementsInTheRedraw) {
  // The redraw calls the hook before the elements or after them by the switch.
  for (const bool front : {false, true}) {
    SCOPED_TRACE(front);
    PictureWorld w;
    Rdata line;
    line.ztyp = DrSen;
    line.typ = 1, line.col = 1, line.glp = 0, line.lay = 1;
    line.x1 = 5, line.y1 = 20, line.x2 = 95, line.y2 = 20;
    w.drawing.store.Fdata.push_back(line);
    w.drawing.store.FRead_Check.fill(2);
    Put(w.store(), 0, 4, Solid(kRed, false), 10, 10, 40, 40);
    w.settings.FBitDrawtyp = front;
    RedrawOptions o;
    o.pictures = [&w](DeviceContext& pdc) { PictureDraw(pdc, w.view, w.store(), w.options); };
    RedrawDrawing(w.drawing, w.view, w.settings, w.dc, o);
    // The line's pixels about its row: covered by the picture in front, drawn over it behind.
    bool lineShows = false;
    const int x = w.view.WorldToPixelX(20), y = w.view.WorldToPixelY(20);
    for (int dy = -2; dy <= 2; ++dy) lineShows = lineShows || w.dc.Pixel(x, y + dy) != kRed;
    EXPECT_EQ(lineShows, !front);
  }
}

}  // namespace
}  // namespace kelvo::test
