// Partial erase of a line or arc on a display-less canvas: the pieces left and their order, the
// cut at a clicked point on lines, circles and arcs all round, the refusals of stale or foreign
// indices, the in-place drawing on the plain and the antialiased context, and the undo step.
#include "canvas/selection/hit_tests.h"
#include "canvas/preview_layer.h"
#include "canvas/selection/partial_erase.h"
#include "canvas/selection/undo.h"
#include "geometry/arc_ellipse.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;

constexpr double kDeg = 0.017453292519943295;

struct PartialFixture : SelectionFixture {
  std::vector<GdiCall> log;
  void Record() {
    log.clear();
    box->contextLog = &log;
  }
  std::vector<GdiCall> Drawn() const {
    std::vector<GdiCall> out;
    for (const GdiCall& c : log)
      if (c.name != "MoveTo" && c.name != "Antialias") out.push_back(c);
    return out;
  }
  std::vector<Rdata> Elements() { return store().Fdata; }
};

struct Seg {
  double x1, y1, x2, y2;
};

void ExpectLines(const std::vector<Rdata>& got, const std::vector<Seg>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].ztyp, DrSen);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9);
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9);
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9);
  }
}

bool SameRecords(const std::vector<Rdata>& a, const std::vector<Rdata>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    Rdata x = a[i], y = b[i];
    x.UndoTyp = y.UndoTyp = {};
    x.flg = y.flg = 0;
    if (std::memcmp(&x, &y, sizeof(Rdata)) != 0) return false;
  }
  return true;
}

// One undo gives back the records before the edit, a second one those after it.
void ExpectOneUndoStep(PartialFixture& f, const std::vector<Rdata>& before) {
  const std::vector<Rdata> after = f.Elements();
  Undo2(*f.box);
  EXPECT_TRUE(SameRecords(f.Elements(), before));
  Undo2(*f.box);
  EXPECT_TRUE(SameRecords(f.Elements(), after));
}

TEST(PartialErase, LinePiecesBetweenTwoPoints) {
  struct Case {
    const char* name;
    Seg line;
    double p1x, p1y, p2x, p2y;
    std::vector<Seg> want;  // in the order added
  };
  const Case cases[] = {
      {"feet inside", {0, 0, 10, 0}, 3, 1, 7, -2, {{7, 0, 10, 0}, {0, 0, 3, 0}}},
      {"points exchanged", {0, 0, 10, 0}, 7, -2, 3, 1, {{7, 0, 10, 0}, {0, 0, 3, 0}}},
      {"ends right to left", {10, 0, 0, 0}, 3, 0, 7, 0, {{7, 0, 10, 0}, {3, 0, 0, 0}}},
      {"vertical", {5, 0, 5, 10}, 0, 2, 9, 6, {{5, 6, 5, 10}, {5, 0, 5, 2}}},
      {"slanted", {0, 0, 10, 10}, 2, 2, 8, 8, {{8, 8, 10, 10}, {0, 0, 2, 2}}},
      {"a point beyond an end adds no empty piece", {0, 0, 10, 0}, 4, 0, 12, 0, {{0, 0, 4, 0}}},
      {"points beyond both ends erase the line", {0, 0, 10, 0}, -3, 0, 12, 0, {}},
  };
  for (const bool smooth : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(smooth ? "antialiased" : "plain");
      PartialFixture f;
      f.box->drawSettings.FDi2D_han = smooth;
      Rdata line = SelLine(c.line.x1 + 50, c.line.y1 + 50, c.line.x2 + 50, c.line.y2 + 50, 3, 2);
      line.sflg2 = 77;
      line.atu = 5;
      f.Add(SelLine(200, 200, 210, 210));
      f.box->DelsenNo = f.Add(line);
      f.Ready();
      const std::vector<Rdata> before = f.Elements();
      PartialErase(*f.box, 0, c.p1x + 50, c.p1y + 50, c.p2x + 50, c.p2y + 50);
      EXPECT_EQ(f.box->DelsenNo, -1000);
      std::vector<Rdata> got(f.store().Fdata.begin() + 1, f.store().Fdata.end());
      std::vector<Seg> want = c.want;
      for (Seg& s : want) s = {s.x1 + 50, s.y1 + 50, s.x2 + 50, s.y2 + 50};
      ExpectLines(got, want);
      for (const Rdata& p : got) {
        EXPECT_EQ(p.col, 3);
        EXPECT_EQ(p.typ, 2);
        EXPECT_EQ(p.sflg2, 77);
        EXPECT_EQ(p.atu, 5);
        EXPECT_EQ(p.flg, 0);
      }
      ExpectOneUndoStep(f, before);
    }
  }
}

TEST(PartialErase, RefusalsLeaveTheDrawingAndTheJournal) {
  struct Case {
    const char* name;
    int32_t index;  // -1: the added element
    int kind;  // 0 line, 1 text, 2 arc
    uint8_t layerState;
    int32_t delsenAfter;  // -1: unchanged
  };
  const Case cases[] = {
      {"negative index", -5, 0, 2, -5},
      {"index past the end", 7, 0, 2, 7},
      {"a text", -1, 1, 2, -1},
      {"a line on a shown layer that is not editable", -1, 0, 1, -1000},
      {"an arc on a shown layer that is not editable", -1, 2, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartialFixture f;
    const int32_t i = c.kind == 1   ? f.AddText(QStringLiteral("壁"), 10, 10)
                      : c.kind == 2 ? f.Add(SelArc(15, 15, 5))
                                    : f.Add(SelLine(10, 10, 20, 10));
    f.Ready();
    f.store().FRead_Check[0] = c.layerState;
    f.store().Dcls();
    f.store().data_add(SelLine(0, 100, 5, 100));  // an older step that must stay undoable
    f.box->DelsenNo = c.index == -1 ? i : c.index;
    const std::vector<Rdata> before = f.Elements();
    const size_t journal = f.store().FDdata.size();
    PartialErase(*f.box, 0, 12, 10, 14, 10);
    EXPECT_TRUE(SameRecords(f.Elements(), before));
    EXPECT_EQ(f.store().FDdata.size(), journal);
    EXPECT_EQ(f.box->DelsenNo, c.delsenAfter == -1 ? i : c.delsenAfter);
  }
}

TEST(PartialErase, ScreenUpdateOfALine) {
  struct Case {
    const char* name;
    Seg line;
    bool smooth;
    int paintWidth;  // 0: nothing drawn, the band is repainted
  };
  const Case cases[] = {
      {"axis-parallel, plain", {50, 100, 150, 100}, false, 2},
      {"slanted, plain", {50, 50, 150, 120}, false, 0},
      {"axis-parallel, antialiased", {50, 100, 150, 100}, true, 4},
      {"slanted, antialiased", {50, 50, 150, 120}, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartialFixture f;
    f.box->DelsenNo = f.Add(SelLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2, 2));
    f.Ready();
    f.box->drawSettings.FDi2D_han = c.smooth;
    f.box->drawSettings.Color = 0x102030;
    f.box->Pen_color()[2] = 0x00AA00;
    f.box->pen.mode = PenMode::Xor;  // left over from a preview
    f.ports.invalidated.clear();
    f.Record();
    PartialErase(*f.box, 0, 80, 0, 90, 0);
    const std::vector<GdiCall> drawn = f.Drawn();
    if (c.paintWidth == 0) {
      // Nothing is painted out in place: the band is drawn again from the drawing.
      EXPECT_FALSE(f.ports.invalidated.empty());
      // The removed part runs from the line's start to the foot of (90, 0); its middle is blank.
      const double dx = c.line.x2 - c.line.x1, dy = c.line.y2 - c.line.y1;
      const double t = ((90 - c.line.x1) * dx + (0 - c.line.y1) * dy) / (dx * dx + dy * dy) / 2;
      const double x = c.line.x1 + t * dx, y = c.line.y1 + t * dy;
      EXPECT_EQ(ShownImage(*f.box).pixel(f.box->WorldToPixelX(x), f.box->WorldToPixelY(y)), qRgb(0x30, 0x20, 0x10));
    } else {
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.front().pen.width, c.paintWidth);
      EXPECT_EQ(drawn.front().pen.color, 0x102030u);
      EXPECT_EQ(drawn.back().pen.width, 1);
      EXPECT_EQ(drawn.back().pen.color, 0x00AA00u);  // the piece in its own colour
      for (const GdiCall& call : drawn) EXPECT_EQ(call.pen.mode, PenMode::Copy);
    }
    EXPECT_EQ(f.box->pen.mode, PenMode::Copy);
  }
}

TEST(PartialErase, ArcsBetweenTwoPoints) {
  struct Case {
    const char* name;
    double s, e;
    double p1, p2;  // directions of the points
    std::vector<std::pair<double, double>> want;  // in the order added
  };
  const Case cases[] = {
      {"whole circle", 0, 0, 0, 90, {{90, 0}}},
      {"arc, two pieces", 0, 180, 30, 60, {{0, 30}, {60, 180}}},
      {"arc, one piece", 0, 180, 60, 30, {{30, 60}}},
      {"arc across 0", 300, 60, 350, 10, {{300, 350}, {10, 60}}},
      {"arc across 0, one piece", 300, 60, 10, 350, {{350, 10}}},
  };
  for (const bool smooth : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(smooth ? "antialiased" : "plain");
      PartialFixture f;
      f.box->drawSettings.FDi2D_han = smooth;
      Rdata arc = SelArc(100, 100, 20, c.s, c.e);
      arc.col = 4, arc.sinen = 9, arc.eflg2 = 3, arc.kaitenkaku = 12;
      const int32_t i = f.Add(arc);
      f.box->DelsenNo = i;
      f.Ready();
      const std::vector<Rdata> before = f.Elements();
      f.Record();
      PartialErase(*f.box, 0, 100 + 30 * std::cos(c.p1 * kDeg), 100 + 30 * std::sin(c.p1 * kDeg),
                   100 + 30 * std::cos(c.p2 * kDeg), 100 + 30 * std::sin(c.p2 * kDeg));
      EXPECT_EQ(f.box->DelsenNo, i);
      ASSERT_EQ(f.store().Fdata.size(), c.want.size());
      for (size_t n = 0; n < c.want.size(); ++n) {
        const Rdata& d = f.store().Fdata[n];
        EXPECT_EQ(d.ztyp, Dren);
        EXPECT_NEAR(d.kaisikaku, c.want[n].first, 1e-9);
        EXPECT_NEAR(d.syurokaku, c.want[n].second, 1e-9);
        EXPECT_EQ(d.col, 4);
        EXPECT_EQ(d.sinen, 9);
        EXPECT_EQ(d.kaitenkaku, 12);
        EXPECT_EQ(d.eflg2, 0);
      }
      // Painted out with a wide pen, then each piece in its own colour.
      const std::vector<GdiCall> drawn = f.Drawn();
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.back().pen.width, 1);
      bool paintedOut = false;
      for (const GdiCall& call : drawn) paintedOut |= call.pen.width == 6;
      EXPECT_TRUE(paintedOut);
      ExpectOneUndoStep(f, before);
    }
  }
}

// The part of a circle taken away leaves whatever crossed it on the screen: the canvas shows what
// a whole redraw of the drawing shows, the crossing line unbroken.
TEST(PartialErase, AnArcsRemovedPartLeavesTheLinesItCrossedOnTheScreen) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "antialiased" : "plain");
    PartialFixture f;
    f.box->drawSettings.FDi2D_han = smooth;
    f.box->DelsenNo = f.Add(SelArc(125, 125, 40, 0, 0));
    f.Add(SelLine(60, 125, 190, 125, 2));   // across the circle's left and right
    f.Add(SelLine(125, 60, 125, 190, 3));   // across its top and bottom
    f.Ready();
    // The left half goes: from the top counter-clockwise to the bottom.
    PartialErase(*f.box, 0, 125, 175, 125, 75);
    ASSERT_EQ(f.store().Fdata.size(), 3u);
    const QImage shown = ShownImage(*f.box).copy();
    f.box->Drawit(false, false);
    EXPECT_TRUE(shown == ShownImage(*f.box)) << "the screen is not what a redraw shows";
  }
}

// A cut at a clicked point: the line keeps everything but the gap between the feet of the two
// corner points.
TEST(PartialErase, CutALineAtAClick) {
  PartialFixture f;
  const int32_t i = f.Add(SelLine(50, 100, 150, 100));
  f.Add(SelLine(50, 50, 150, 150));  // 45 degrees: crossing the first at (100, 100)
  f.Ready();
  const double c = 0.8 / f.box->Fbairitu;
  ASSERT_TRUE(HitLineForPartialErase(*f.box, f.box->DelsenNo, true, 120, 100.1));
  ASSERT_EQ(f.box->DelsenNo, i);
  PartialEraseCutAt(*f.box, 120, 100.1);
  ASSERT_EQ(f.store().Fdata.size(), 3u);
  ExpectLines({f.store().Fdata[1], f.store().Fdata[2]}, {{120 + c, 100, 150, 100}, {50, 100, 120 - c, 100}});
  // A line at 135 degrees is split at the click without a gap.
  PartialFixture g;
  g.Add(SelLine(150, 50, 50, 150));
  g.Ready();
  ASSERT_TRUE(HitLineForPartialErase(*g.box, g.box->DelsenNo, true, 100, 100));
  PartialEraseCutAt(*g.box, 100, 100);
  ExpectLines(g.Elements(), {{100, 100, 150, 50}, {100, 100, 50, 150}});
}

// The removed part of a circle or arc cut at a point lying at `dir` on it: one interval of angles
// (from, to) counter-clockwise. Whole figures give back one arc, partial ones two.
struct Gap {
  double from = 0, to = 0;
};

TEST(PartialErase, CircleAndArcCutAtEightDirectionsLoseOnlyAShortGap) {
  struct Figure {
    const char* name;
    double s, e;
  };
  const Figure figures[] = {{"circle", 0, 0}, {"arc across 0", 350, 340}};
  for (const bool smooth : {false, true}) {
    for (const Figure& fig : figures) {
      for (int k = 0; k < 8; ++k) {
        const double dir = 45.0 * k;
        SCOPED_TRACE(testing::Message() << fig.name << " at " << dir << (smooth ? " antialiased" : " plain"));
        PartialFixture f;
        f.box->drawSettings.FDi2D_han = smooth;
        const double r = 40;
        f.Add(SelArc(125, 125, r, fig.s, fig.e));
        f.Ready();
        const double x = 125 + r * std::cos(dir * kDeg), y = 125 + r * std::sin(dir * kDeg);
        ASSERT_TRUE(HitLineForPartialErase(*f.box, f.box->DelsenNo, true, x, y));
        PartialEraseCutAt(*f.box, x, y);
        const double c = 0.8 / f.box->Fbairitu;
        const double widest = std::hypot(2 * c, 2 * c);
        const std::vector<Rdata> got = f.Elements();
        Gap gap;
        if (fig.s == fig.e) {
          ASSERT_EQ(got.size(), 1u);
          gap = {got[0].syurokaku, got[0].kaisikaku};
        } else {
          ASSERT_EQ(got.size(), 2u);
          // The piece keeping the start is added first.
          EXPECT_EQ(got[0].kaisikaku, fig.s);
          EXPECT_EQ(got[1].syurokaku, fig.e);
          gap = {got[0].syurokaku, got[1].kaisikaku};
        }
        const double gapSweep = ArcSweepAngle(gap.from, gap.to);
        EXPECT_LT(gapSweep, 180.0);
        EXPECT_LE(2 * r * std::sin(gapSweep * kDeg / 2), widest + 1e-9);
        // The click lies in the gap.
        EXPECT_LE(ArcSweepAngle(gap.from, dir) - (ArcSweepAngle(gap.from, dir) > 359.999 ? 360 : 0),
                  gapSweep + 1e-9);
        if (k % 2 == 0) {
          EXPECT_GT(gapSweep, 0.1 * c / r);  // off the diagonals the gap is real
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
