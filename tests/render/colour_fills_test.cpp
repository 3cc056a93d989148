// The colour fills on the screen, on a memory page and through the two screen contexts.
#include "render/colour_fills.h"

#include "render_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo::test {
namespace {

constexpr uint32_t kYellow = 0x00FFFF, kBlue = 0xFF0000, kRedRef = 0x0000FF, kWhite = 0xFFFFFF;

// A closed boundary as the store lists it: the corners, then the first corner again closing it.
void AddBox(Drawing& d, double x1, double y1, double x2, double y2, uint8_t glp = 0, uint8_t lay = 13) {
  const double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  for (int i = 0; i < 4; ++i) d.store.Fironuri.push_back({xs[i], ys[i], 0, glp, lay});
  d.store.Fironuri.push_back({x1, y1, 1, glp, lay});
}

Rbetanuri& Group(Drawing& d, uint8_t g = 0) { return d.Betanuri[g]; }

// The screen world of the render tests (200 x 100 pixels over (0, 0)-(100, 50), 2 pixels per
// millimetre) with the fills on and a one-sheet page of the same size and scale.
struct FillWorld : RenderWorld {
  FillWorld() : page(200, 100, QImage::Format_RGB32), pageDc(&page) {
    settings.FGra_on = true;
    settings.Color = kWhite;
    settings.PaperWidth = 100, settings.PaperHeight = 50;
    dc.StopRecording();
    page.fill(0xFFFFFFFF);
    frame.PrintSet(50.8, 50.8, 100, 50, 1, 100);
    frame.PRight_x = 100, frame.PRight_y = 50;
    src.drawing = &drawing;
    src.frame = &frame;
    src.textures = &textures;
    src.ShowCanvasMessage = [this](const QString& text, bool flag) {
      messages.push_back(text);
      EXPECT_FALSE(flag);
    };
    for (Rbetanuri& b : drawing.Betanuri) b.leiya_d = b.leiya_d2 = kYellow;
  }
  void Screen() {
    RenderContext rc = Context();
    iro_PrintDraw(rc, src, 0);
  }
  void Print() { PrintPageFills(pageDc, src, settings); }
  uint32_t At(int x, int y) { return dc.Pixel(x, y); }
  uint32_t PageAt(int x, int y) { return pageDc.Pixel(x, y); }

  QImage page;
  DeviceContext pageDc;
  PrintMapping frame;
  FillTextures textures;
  FillSource src;
  QStringList messages;
};

int Red(uint32_t ref) { return int(ref & 0xFF); }

TEST(ColourFills, EmptyListLeavesTheCanvasUntouched) {
  FillWorld w;
  w.dc.StartRecording(&w.log);
  w.Screen();
  RenderContext rc = w.Context(true);
  EXPECT_FALSE(iro_ScreenDraw(rc, w.src, 0, false));
  iro_D2DDraw(rc, w.src, 0, false);
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(w.dc.pen.style, PenStyle::Solid);  // not even the closing state is set
  EXPECT_EQ(w.At(100, 50), kWhite);
}

TEST(ColourFills, OutlinesOnTheScreenWhileThePrintPaintsTheFills) {
  FillWorld w;
  w.drawing.store.FRead_Check[13] = 2;
  AddBox(w.drawing, 20, 10, 60, 40);
  w.settings.Firo_Check = true;
  w.settings.FGra_on = false;
  w.dc.StartRecording(&w.log);
  w.Screen();
  const std::vector<GdiCall> lines = w.Calls("LineTo");
  ASSERT_EQ(lines.size(), 4u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].pen.color, kRedRef);
    EXPECT_EQ(lines[i].pen.width, 3);
  }
  EXPECT_EQ(w.dc.pen.width, 1);  // back to 1 after the boundary's last edge
  EXPECT_EQ(w.At(80, 50), kWhite);  // inside: no fill
  w.Print();
  EXPECT_EQ(w.PageAt(80, 50), kYellow);
}

TEST(ColourFills, OutlinesOnlyOfEditableLayers) {
  FillWorld w;
  w.drawing.store.FRead_Check[13] = 1;  // shown, not editable
  AddBox(w.drawing, 20, 10, 60, 40);
  w.settings.Firo_Check = true;
  w.dc.StartRecording(&w.log);
  w.Screen();
  EXPECT_TRUE(w.Calls("LineTo").empty());
}

// Two overlapping areas of one colour: hollow painting shows the background where they overlap
// on the screen and white on the page; overlaid painting covers the first with the second.
TEST(ColourFills, OverlapByPaintingMethod) {
  struct Row {
    uint8_t method;
    uint32_t background;
    uint32_t screenOverlap, pageOverlap;
  };
  const Row rows[] = {
      {0, kWhite, kWhite, kWhite},
      {0, 0x000000, 0x000000, kWhite},
      {1, kWhite, kBlue, kBlue},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.method));
    FillWorld w;
    w.settings.Color = r.background;
    w.image.fill(ColorFromRef(r.background));
    Group(w.drawing).ironuriTyp = r.method;
    Group(w.drawing).leiya_e = r.method == 1 ? kBlue : kYellow;
    AddBox(w.drawing, 10, 10, 50, 40, 0, 13);
    AddBox(w.drawing, 30, 10, 70, 40, 0, 14);
    w.Screen();
    w.Print();
    EXPECT_EQ(w.At(40, 50), kYellow);  // the first area alone
    EXPECT_EQ(w.At(80, 50), r.screenOverlap);
    EXPECT_EQ(w.PageAt(40, 50), kYellow);
    EXPECT_EQ(w.PageAt(80, 50), r.pageOverlap);
    EXPECT_EQ(w.dc.pen.mode, PenMode::Copy);
    EXPECT_EQ(w.dc.brush.style, BrushStyle::Clear);
    EXPECT_EQ(w.dc.pen.style, PenStyle::Clear);
  }
}

// Solid boxes along the axes are filled straight into the pixels of a plain context and painted as
// polygons on a recording one: overlapping, touching, separate and half-visible boxes and
// triangles of two colours, hollow and overlaid, on the screen and on a page, come out the same.
TEST(ColourFills, SolidBoxesFilledDirectlyPaintThePolygonsPixels) {
  for (uint8_t method : {0, 1}) {
    SCOPED_TRACE(int(method));
    QImage screens[2], pages[2];
    for (int recorded = 0; recorded < 2; ++recorded) {
      FillWorld w;
      std::vector<GdiCall> log;
      if (recorded) {
        w.dc.StartRecording(&log);
        w.pageDc.StartRecording(&log);
      }
      std::mt19937 rng(68);
      std::uniform_real_distribution<double> u(0, 1);
      for (uint8_t g : {0, 1}) Group(w.drawing, g).ironuriTyp = method;
      Group(w.drawing, 1).leiya_d = kBlue;
      for (int i = 0; i < 400; ++i) {
        const double x = 100 * u(rng) - 5, y = 52 * u(rng) - 5, dx = 1 + 10 * u(rng), dy = 1 + 10 * u(rng);
        const uint8_t g = i % 7 == 0 ? 1 : 0;
        if (i % 3 == 0) {
          // A triangle.
          w.drawing.store.Fironuri.push_back({x, y, 0, g, 13});
          w.drawing.store.Fironuri.push_back({x + dx, y, 0, g, 13});
          w.drawing.store.Fironuri.push_back({x + dx / 2, y + dy, 0, g, 13});
          w.drawing.store.Fironuri.push_back({x, y, 1, g, 13});
        } else {
          AddBox(w.drawing, x, y, x + dx, y + dy, g);
        }
      }
      w.Screen();
      w.Print();
      screens[recorded] = w.dc.Image()->copy();
      pages[recorded] = w.pageDc.Image()->copy();
      if (recorded) {
        EXPECT_FALSE(CallsNamed(log, "Polygon").empty());
      }
    }
    EXPECT_TRUE(screens[0] == screens[1]);
    EXPECT_TRUE(pages[0] == pages[1]);
  }
}

// An area whose device extent reaches 32768 pixels on either side is skipped with the message;
// one that covers the whole view paints the whole control without it.
TEST(ColourFills, ScreenLimits) {
  struct Row {
    double x1, y1, x2, y2;
    bool message, painted;
  };
  const Row rows[] = {
      {10, 10, 20000, 20, true, false},     // too wide
      {-20000, 10, 50, 20, true, false},    // far out on the negative side
      {10, -20000, 20, 20, true, false},    // far below
      {-1000, -1000, 1000, 1000, false, true},  // the view lies inside it
      {10, 10, 90, 40, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x1);
    FillWorld w;
    AddBox(w.drawing, r.x1, r.y1, r.x2, r.y2);
    w.Screen();
    EXPECT_EQ(w.messages.size(), r.message ? 1u : 0u);
    if (r.message) {
      EXPECT_EQ(w.messages[0], QString::fromUtf16(kFillZoomTooLarge));
    }
    EXPECT_EQ(w.At(36, 70) == kYellow, r.painted);
  }
}

TEST(ColourFills, SheetGradientOnTheScreenFrameGradientInPrint) {
  FillWorld w;
  Rbetanuri& g = Group(w.drawing);
  g.beta_gura_d = 2, g.Houkou_d = 1;  // horizontal, black to white
  g.leiya_d = 0x000000, g.leiya_d2 = kWhite;
  AddBox(w.drawing, 60, 10, 90, 40);
  w.frame.Pleft_x = 50, w.frame.PRight_x = 150;  // the frame starts 10 mm left of the area
  w.Screen();
  w.Print();
  // Just inside the area's left edge: 60 per cent along the sheet on the screen, 10 per cent
  // along the frame in print (the frame maps its left edge to page column 0).
  EXPECT_NEAR(Red(w.At(122, 50)), 0.61 * 255, 12);
  EXPECT_NEAR(Red(w.PageAt(22, 50)), 0.11 * 255, 12);
}

TEST(ColourFills, HatchVariantThreeHasAnOpaqueForeOverATranslucentBack) {
  FillWorld w;
  Rbetanuri& g = Group(w.drawing);
  g.beta_gura_d = 4, g.Houkou_d = 3;  // hatch style 0: the top row of every 8 x 8 cell
  g.leiya_d = kRedRef, g.leiya_d2 = kBlue;
  AddBox(w.drawing, 10, 10, 90, 40);
  w.Screen();
  EXPECT_EQ(w.At(40, 40), kRedRef);          // fore, opaque
  const uint32_t back = w.At(40, 41);        // back, translucent over white
  EXPECT_EQ(back >> 16 & 0xFF, 0xFFu);
  EXPECT_NEAR(Red(back), 255 - 0xAF, 3);
}

TEST(ColourFills, TurnedFrameTurnsThePrintedAreas) {
  FillWorld w;
  AddBox(w.drawing, 10, 10, 30, 20);
  w.frame.pri_kakudo = 30;
  w.pageDc.StartRecording(&w.log);
  w.Print();
  const std::vector<GdiCall> polygons = w.Calls("Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  const double xs[5] = {10, 30, 30, 10, 10}, ys[5] = {10, 10, 20, 20, 10};
  ASSERT_EQ(polygons[0].args.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    const double a = -30 * M_PI / 180;
    const double x = xs[i] * std::cos(a) - ys[i] * std::sin(a), y = xs[i] * std::sin(a) + ys[i] * std::cos(a);
    EXPECT_EQ(polygons[0].args[size_t(2 * i)], double(int(2 * x)));
    EXPECT_EQ(polygons[0].args[size_t(2 * i + 1)], double(int(100 - 2 * y)));
  }
}

// Areas of 8 pixels or less in width or height paint nothing, but for solid fills on the smooth
// context; kind 57 names a hatch style that does not exist.
TEST(ColourFills, AreaPainters) {
  using PainterFn = decltype(&iro_FillPolygon);
  struct Row {
    PainterFn painter;
    int size;
    uint8_t kind;
    bool painted;
  };
  const Row rows[] = {
      {iro_FillPolygon, 8, 0, false},    {iro_FillPolygon, 9, 0, true},   {iro_FillPolygonD2D, 4, 0, true},
      {iro_FillPolygonD2D, 8, 1, false}, {iro_FillPolygonD2D, 9, 1, true}, {iro_FillPolygonD2D, 40, 4, false},
      {iro_FillPolygonGdi, 40, 0, false}, {iro_FillPolygonGdi, 40, 5, true}, {iro_FillPolygonGdi, 40, 1, false},
      {iro_FillPolygon, 40, 56, true},   {iro_FillPolygon, 40, 57, false}, {iro_FillPolygon, 40, 58, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.size << " " << int(r.kind));
    FillWorld w;
    w.dc.pen.style = PenStyle::Clear;
    const int s = r.size;
    const std::vector<QPoint> square{{10, 10}, {10 + s, 10}, {10 + s, 10 + s}, {10, 10 + s}};
    r.painter(w.dc, square, 10, 10 + s, 10 + s, 10, 0x000000, 0x000000, r.kind, 1, QString(), &w.textures);
    EXPECT_EQ(w.At(12, 12) != kWhite, r.painted);
  }
}

TEST(ColourFills, TColourBecomesArgb) {
  EXPECT_EQ(FillColour(0x00112233), QColor(0x33, 0x22, 0x11, 0xFF));
  EXPECT_EQ(FillColour(0x00112233, 0xAF).alpha(), 0xAF);
  EXPECT_TRUE(HatchCell(52, Qt::black, Qt::white).width() == 8);
  EXPECT_TRUE(HatchCell(53, Qt::black, Qt::white).isNull());
}

// Gradients black to white over a 100 x 100 square: the darkness at the corners and the centre.
TEST(ColourFills, GradientDirections) {
  enum : int { D = 0, L = 1, T = 2, X = 3 };  // dark, light, translucent start, untouched
  struct Row {
    uint8_t direction;
    int topLeft, bottomLeft, bottomRight, topRight, centre;
  };
  const Row rows[] = {
      {0, D, L, L, D, -1}, {1, D, D, L, L, -1}, {2, D, D, D, D, L},  {3, D, D, D, D, L},
      {4, D, -1, L, -1, -1}, {5, -1, D, -1, L, -1}, {6, D, -1, D, -1, L}, {7, -1, D, -1, D, L},
      {8, T, T, T, T, T},  {9, T, X, X, T, -1}, {10, T, T, X, X, -1}, {11, T, -1, X, -1, -1},
      {12, X, X, X, X, X},
  };
  for (const bool smooth : {false, true}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << int(r.direction) << (smooth ? " smooth" : " plain"));
      QImage square(100, 100, QImage::Format_RGB32);
      square.fill(0xFFFFFFFF);
      DeviceContext dc(&square);
      dc.antialiased = smooth;
      const std::vector<QPoint> pts{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
      (smooth ? iro_FillPolygonD2D : iro_FillPolygon)(dc, pts, 0, 100, 100, 0, 0x000000, kWhite, 1, r.direction,
                                                       QString(), nullptr);
      const auto check = [&](int want, int x, int y) {
        if (want < 0) return;
        const int v = Red(dc.Pixel(x, y));
        SCOPED_TRACE(testing::Message() << x << "," << y << " = " << v);
        if (want == D) {
          EXPECT_LT(v, 40);
        }
        if (want == L) {
          EXPECT_GT(v, 215);
        }
        if (want == T) {
          EXPECT_NEAR(v, smooth ? 128 : 255 - 0xAF, 12);  // black over white
        }
        if (want == X) {
          EXPECT_GT(v, 240);  // white at either strength, or nothing painted
        }
      };
      check(r.topLeft, 1, 1);
      check(r.bottomLeft, 1, 98);
      check(r.bottomRight, 98, 98);
      check(r.topRight, 98, 1);
      check(r.centre, 50, 50);
      if (r.direction == 12) {
        EXPECT_EQ(dc.Pixel(50, 50), kWhite);
      }
    }
  }
}

// A picture two pixels wide (red, blue) tiled from the device origin: plain, mirrored across,
// and through the smooth mode's plain painter, which takes wraps above 3 as 1.
TEST(ColourFills, TextureWraps) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tile.png"));
  QImage tile(2, 1, QImage::Format_RGB32);
  tile.setPixel(0, 0, 0xFFFF0000);
  tile.setPixel(1, 0, 0xFF0000FF);
  ASSERT_TRUE(tile.save(file));
  struct Row {
    bool gdi;
    uint8_t wrap;
    uint32_t at2, at3;
  };
  const Row rows[] = {{false, 0, kRedRef, kBlue}, {false, 1, kBlue, kRedRef}, {false, 2, kRedRef, kBlue},
                      {true, 3, kBlue, kRedRef},   {true, 7, kBlue, kRedRef}};
  FillTextures textures;
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.wrap));
    FillWorld w;
    const std::vector<QPoint> pts{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    (r.gdi ? iro_FillPolygonGdi : iro_FillPolygon)(w.dc, pts, 0, 40, 40, 0, 0, 0, 3, r.wrap, file, &textures);
    EXPECT_EQ(w.At(0, 0), kRedRef);
    EXPECT_EQ(w.At(2, 0), r.at2);
    EXPECT_EQ(w.At(3, 0), r.at3);
  }
  EXPECT_EQ(textures.Decodes(), 1);  // decoded once, whatever the number of areas
  // Another picture under the same name is read again in the next pass.
  QImage green(5, 3, QImage::Format_RGB32);
  green.fill(0xFF00FF00);
  ASSERT_TRUE(green.save(file));
  textures.NewPass();
  FillWorld w;
  const std::vector<QPoint> pts{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  iro_FillPolygon(w.dc, pts, 0, 40, 40, 0, 0, 0, 3, 0, file, &textures);
  EXPECT_EQ(w.At(3, 0), 0x00FF00u);
  EXPECT_EQ(textures.Decodes(), 2);
}

TEST(ColourFills, TexturesThatCannotBeReadPaintNothing) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
  for (const QString& name : {QString(), dir.filePath(QStringLiteral("missing.png")),
                              dir.filePath(QStringLiteral("folder.png"))}) {
    FillWorld w;
    const std::vector<QPoint> pts{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    iro_FillPolygon(w.dc, pts, 0, 40, 40, 0, 0, 0, 3, 0, name, &w.textures);
    EXPECT_EQ(w.At(10, 10), kWhite);
    EXPECT_EQ(w.textures.Decodes(), 0);  // a directory is not a picture file
  }
}

// On the smooth context the plain half paints textures and hatches and the smooth half solid
// fills and gradients; each runs only when some group has a layer of its kinds.
TEST(ColourFills, BothScreenContexts) {
  FillWorld w;
  w.settings.FDi2D_han = true;
  Rbetanuri& g = Group(w.drawing);
  g.beta_gura_e = 4;  // a hatch on layer E
  g.leiya_e = kBlue, g.leiya_e2 = kBlue;
  AddBox(w.drawing, 10, 10, 40, 40, 0, 13);
  AddBox(w.drawing, 60, 10, 90, 40, 0, 14);
  RenderContext rc = w.Context(true);
  const bool ran = iro_ScreenDraw(rc, w.src, 0, true);
  EXPECT_TRUE(ran);
  EXPECT_EQ(w.At(50, 50), kWhite);   // the solid area waits for the smooth half
  EXPECT_EQ(w.At(150, 50), kBlue);
  iro_D2DDraw(rc, w.src, 0, ran);
  EXPECT_EQ(w.At(50, 50), kYellow);
  // Without a hatch or texture anywhere the plain half does not run when it counts the groups.
  g.beta_gura_e = 0;
  EXPECT_FALSE(iro_ScreenDraw(rc, w.src, 0, true));
  EXPECT_TRUE(iro_ScreenDraw(rc, w.src, 0, false));
}

// A damaged list (a group beyond the 16, a layer that is no paint layer) and a group that paints
// nothing: those boundaries are passed over, never painted with another area's colours.
TEST(ColourFills, BoundariesThatAreNotPainted) {
  struct Row {
    uint8_t glp, lay, method;
  };
  for (const Row& r : {Row{16, 13, 1}, Row{200, 13, 1}, Row{0, 5, 1}, Row{0, 13, 2}}) {
    SCOPED_TRACE(testing::Message() << int(r.glp) << " " << int(r.lay));
    FillWorld w;
    Group(w.drawing, 1).leiya_d = kBlue;
    Group(w.drawing, 0).ironuriTyp = r.method;
    AddBox(w.drawing, 5, 5, 20, 20, 1, 13);  // painted, blue
    AddBox(w.drawing, 30, 10, 90, 40, r.glp, r.lay);
    w.Screen();
    w.Print();
    EXPECT_EQ(w.At(20, 70), kBlue);
    EXPECT_EQ(w.At(120, 50), kWhite);
    EXPECT_EQ(w.PageAt(120, 50), kWhite);
  }
}

TEST(ColourFills, ViewListStopsBelowTheSmallestScale) {
  FillWorld w;
  w.view.Fbairitu = 0.15;
  w.view.Right_x = 200 / (2 * 0.15), w.view.Right_y = 100 / (2 * 0.15);
  AddBox(w.drawing, 0, 0, 300, 300);
  w.Screen();
  EXPECT_EQ(w.At(100, 50), kWhite);
}

}  // namespace
}  // namespace kelvo::test
