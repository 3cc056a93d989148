// The printing passes: which elements print, in which colour, width and order, the turned frame,
// the tiles, the painter hooks, and elements whose numbers point outside the tables.
#include "print_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvo {
namespace {

using test::PrintWorld;

void Print(PrintWorld& w, uint8_t part = 0, const PrintPassOptions& o = {}) { PrintDrawit(w.drawing, w.map, w.dc, part, o); }

TEST(PrintPass, OnlyEditableLayersAndNoDottedLinesOrArcs) {
  {
    PrintWorld w;
    w.Line(10, 10, 50, 10);
    w.Point(20, 20);
    w.drawing.store.FRead_Check.fill(1);  // shown only
    Print(w);
    EXPECT_TRUE(w.log.size() <= 0 || w.Inked() == 0);
    EXPECT_EQ(w.Inked(), 0);
  }
  PrintWorld w;
  w.Line(10, 10, 50, 10, 9);
  w.Circle(100, 50, 20, 9);
  w.Point(20, 20).typ = 9;
  w.Text("AB", 60, 30).typ = 9;
  w.drawing.FMyMoziRetu[0].Haba = 50, w.drawing.FMyMoziRetu[0].takasa = 50;
  Print(w);
  EXPECT_TRUE(w.Calls("LineTo").empty());
  EXPECT_TRUE(w.Calls("Polyline").empty());
  EXPECT_TRUE(w.Calls("SetPixel").empty());
  EXPECT_EQ(w.Calls("Ellipse").size(), 1u);  // the point
  EXPECT_EQ(w.Calls("TextOut").size(), 2u);  // the text
}

TEST(PrintPass, GroupAndLayerOutsideTheTableAreSkipped) {
  PrintWorld w;
  w.Line(10, 10, 50, 10).glp = 20;
  w.Line(10, 20, 50, 20).lay = 200;
  Print(w);
  EXPECT_EQ(w.Inked(), 0);
}

TEST(PrintPass, TurnedFrameTurnsElementsIntoItsAxes) {
  PrintWorld w;
  w.drawing.FMyMoziRetu[0].Haba = 50, w.drawing.FMyMoziRetu[0].takasa = 50;
  w.Text("AB", 20, 20).kakudo = 10;
  w.map.pri_kakudo = 30;
  Print(w);
  EXPECT_EQ(w.Calls("TextOut").at(0).font.escapement, 3400);
  // A line along the frame's x axis at 30 degrees prints along a pixel row.
  PrintWorld l;
  l.map.pri_kakudo = 30;
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  l.Line(10 * c - 30 * s, 10 * s + 30 * c, 90 * c - 30 * s, 90 * s + 30 * c);
  Print(l);
  EXPECT_NE(l.At(50, 70), 0xFFFFFFu);
  EXPECT_NE(l.At(80, 70), 0xFFFFFFu);
  // With angle 0 the element's own coordinates reach the renderer.
  PrintWorld z;
  z.Line(10, 10, 50, 10);
  Print(z);
  const auto segs = z.Calls("LineTo");
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].args, (std::vector<double>{50, 90}));
}

TEST(PrintPass, ColourTables) {
  struct Case {
    uint8_t rule;
    uint8_t pen;
    uint32_t line, point;
  };
  // Print colours 0x80 + n, screen 0x8000 + n, point print colours 0x800000 + n; rule 3 prints
  // pen 2 (FPrintSenno) in colour.
  const Case cases[] = {
      {0, 1, 0, 0},
      {1, 1, 0x81, 0x800001},
      {2, 1, 0x8001, 0x8001},
      {3, 1, 0, 0x800001},
      {3, 2, 0x82, 0x800002},
      {7, 2, 0x82, 0x800002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.rule) << " pen " << int(c.pen));
    PrintWorld w;
    w.drawing.pens.FPrintSeniro = c.rule;
    w.map.FPrintSenno = 2;
    w.Line(10, 10, 50, 10, 1, c.pen);
    w.Point(60, 60, c.pen);
    Print(w);
    EXPECT_EQ(w.Calls("LineTo").at(0).pen.color, c.line);
    EXPECT_EQ(w.Calls("Ellipse").at(0).brush.color, c.point);
  }
}

TEST(PrintPass, WidthsFromTheTableOrThePens) {
  PrintWorld w;
  w.drawing.pens.Pen_width[1] = 2;
  w.Line(10, 50, 90, 50);
  Print(w);
  EXPECT_EQ(w.Calls("LineTo").at(0).pen.width, 2);
  PrintWorld t;
  t.Line(10, 50, 90, 50);
  PrintPassOptions o;
  o.Pw_NO = 1, o.ppen_w[0] = 3;
  Print(t, 0, o);
  int rows = 0;
  for (int y = 44; y < 56; ++y) rows += t.At(50, y) != 0xFFFFFFu;
  EXPECT_EQ(rows, 3);  // pen 1 prints three pixels wide
  // The table has ten pens: pen 11 (files carry any number) keeps its own width.
  w.drawing.pens.Pen_width[11] = 4;
  EXPECT_EQ(PrintPenWidth(w.drawing.pens, o, 11), 4);
  EXPECT_EQ(PrintPenWidth(w.drawing.pens, o, 0), 1);
  o.ppen_w[9] = 7;
  EXPECT_EQ(PrintPenWidth(w.drawing.pens, o, 10), 7);
}

TEST(PrintPass, ArcsOfOnePixelSetPixelsWiderOnesStampDots) {
  PrintWorld w;
  w.Circle(100, 50, 30, 2);
  Print(w);
  EXPECT_FALSE(w.Calls("SetPixel").empty());
  EXPECT_TRUE(w.Calls("Ellipse").empty());
  PrintWorld wide;
  wide.drawing.pens.Pen_width[1] = 3;
  wide.Circle(100, 50, 30, 2);
  Print(wide);
  EXPECT_FALSE(wide.Calls("Ellipse").empty());
}

TEST(PrintPass, TextsAfterEverythingWithBands) {
  PrintWorld w;
  w.map.FStrWakuView = true;
  w.drawing.FMyMoziRetu[0].Haba = 50, w.drawing.FMyMoziRetu[0].takasa = 50;
  w.Text("AB", 20, 20);
  w.Line(10, 10, 50, 10);
  w.Text("CD", 20, 60);
  w.Point(30, 30);
  Print(w);
  size_t lastOther = 0, firstText = w.log.size();
  for (size_t i = 0; i < w.log.size(); ++i) {
    if (w.log[i].name == QLatin1String("TextOut")) firstText = std::min(firstText, i);
    if (w.log[i].name == QLatin1String("LineTo") || w.log[i].name == QLatin1String("Ellipse")) lastOther = i;
  }
  EXPECT_EQ(w.Calls("TextOut").size(), 4u);
  EXPECT_LT(lastOther, firstText);
}

TEST(PrintPass, PaintersInTheirPlacesWithTheMovedFrame) {
  PrintWorld w;
  w.Line(10, 10, 50, 10);
  w.map.Fpaki_x = 3;
  std::vector<std::string> order;
  double seenLeft = -1;
  int seenPart = -1;
  PrintPassOptions o;
  o.pictures = [&](DeviceContext&, const PrintMapping& m, uint8_t part) {
    order.push_back("pictures");
    seenLeft = m.Pleft_x;
    seenPart = part;
  };
  o.fills = [&](DeviceContext&, const PrintMapping&, uint8_t) { order.push_back("fills"); };
  const PrintMapping before = w.map;
  Print(w, 2, o);
  EXPECT_EQ(order, (std::vector<std::string>{"pictures", "fills"}));
  EXPECT_EQ(seenLeft, 203);  // the sheet on the right: width 200 and the gap
  EXPECT_EQ(seenPart, 2);
  EXPECT_TRUE(before == w.map);
  order.clear();
  w.map.FBitDrawtyp = true;
  Print(w, 0, o);
  EXPECT_EQ(order, (std::vector<std::string>{"fills", "pictures"}));
}

TEST(PrintPass, Tiles) {
  PrintPassOptions fillsOnly;
  fillsOnly.fills = [](DeviceContext& dc, const PrintMapping&, uint8_t) {
    dc.brush = GdiBrush{BrushStyle::Solid, 0xFF};
    dc.FillRect(QRect(0, 0, 10, 10));
  };
  {
    PrintWorld w;  // an empty drawing gives every tile a page of its own
    EXPECT_FALSE(PrintDrawit_misusitei(w.drawing, w.map, w.dc, 1, 1));
  }
  PrintWorld w;
  w.Line(10, 10, 50, 10);
  EXPECT_FALSE(PrintDrawit_misusitei(w.drawing, w.map, w.dc, 1, 1));
  // Tile (2, 1) begins at x 200: nothing of the line there, fills or not.
  EXPECT_TRUE(PrintDrawit_misusitei(w.drawing, w.map, w.dc, 2, 1));
  EXPECT_TRUE(PrintDrawit_misusitei(w.drawing, w.map, w.dc, 2, 1, fillsOnly));
  // A line crossing into tile (2, 2), which lies 100 below and 200 right, prints there.
  w.Line(150, -50, 250, -50);
  w.log.clear();
  EXPECT_FALSE(PrintDrawit_misusitei(w.drawing, w.map, w.dc, 2, 2));
  EXPECT_EQ(w.Calls("LineTo").at(0).args, (std::vector<double>{50, 50}));
  // Texts of the second loop are not counted.
  PrintWorld t;
  t.map.FStrWakuView = true;
  t.drawing.FMyMoziRetu[0].Haba = 50, t.drawing.FMyMoziRetu[0].takasa = 50;
  t.Text("AB", 20, 20);
  EXPECT_TRUE(PrintDrawit_misusitei(t.drawing, t.map, t.dc, 1, 1));
  EXPECT_EQ(t.Calls("TextOut").size(), 2u);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(PrintPass, TheQuickPageMatchesFiguresAndCharactersDrawnAfresh) {
  // Random drawings of every line type in pens one, two and three pixels wide, dashed circles,
  // arcs and tilted ellipses, points, and texts (level, turned, vertical, with small characters,
  // sizes on both sides of the glyph cache's limit, some running off the page), printed with
  // bands, with shadows and without: drawn in one batch with the characters set from remembered
  // pixels, and drawn figure by figure and character by character, the pages are the same.
  const QString strings[] = {QStringLiteral("平面図"), QStringLiteral("W=1200"), QStringLiteral("階段 UP"),
                             QStringLiteral("AB^u2"),  QStringLiteral("x^d1y"),  QStringLiteral("ＲＣ造（一部）")};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::mt19937 rng;
    auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto k = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    QImage pages[2];
    for (bool quick : {false, true}) {
      PrintWorld w(1181, 787);  // 100 x 66.6 millimetres at 300 dpi
      w.dc.StopRecording();
      w.map.PrintSet(300, 300, 100, 66.6, 1, 787);
      w.map.PRight_x = 100, w.map.PRight_y = 66.6;
      w.map.FStrWakuView = round == 1;
      for (int i = 0; i < kPens; ++i) w.drawing.pens.Pen_width[size_t(i)] = uint8_t(1 + i % 3);
      for (int s = 0; s < 4; ++s) {
        Rmoziretu2& style = w.drawing.FMyMoziRetu[size_t(s)];
        style.Haba = 10 + 25 * s, style.takasa = 12 + 30 * s;  // 0.1 mm: 14 to 120 pixels high
        style.Pfontname.assign(s % 2 ? "IPAMincho" : "IPAGothic");
        style.Pcol = 0x00102030u * uint32_t(s + 1), style.PBcol = 0x00C0C0F0u - uint32_t(s);
      }
      rng.seed(7100 + round);  // the same drawing on both pages
      for (int i = 0; i < 240; ++i) {
        const double x = u(-10, 110), y = u(-10, 75);
        const uint8_t col = uint8_t(1 + k(9));
        switch (k(5)) {
          case 0:
          case 1: w.Line(x, y, x + u(-60, 60), y + u(-40, 40), uint8_t(1 + k(8)), col); break;
          case 2: {
            Rdata& c = w.Circle(x, y, u(0.5, 30), uint8_t(1 + k(8)), col);
            if (k(2)) c.kaisikaku = u(0, 360), c.syurokaku = u(0, 360);
            if (k(3) == 0) c.henpei = u(0.2, 1), c.katamuki = u(0, 360);
            break;
          }
          case 3: w.Point(x, y, col); break;
          default: {
            Rdata& t = w.Text(strings[k(6)], x, y, uint8_t(k(4)));
            t.col = col;
            if (k(5) == 0) t.kakudo = u(0, 360);
            if (k(5) == 0) t.y_t = kMoziTate;
            break;
          }
        }
      }
      PrintPassOptions o;
      o.quick = quick;
      o.kage_on = round == 2;
      PrintDrawit(w.drawing, w.map, w.dc, 0, o);
      pages[quick] = w.dc.Image()->copy();
    }
    QImage blank = pages[0].copy();
    blank.fill(0xFFFFFFFF);
    ASSERT_NE(pages[0], blank);
    int differ = 0;
    for (int y = 0; y < pages[0].height(); ++y)
      for (int x = 0; x < pages[0].width(); ++x) differ += pages[0].pixel(x, y) != pages[1].pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace kelvo
