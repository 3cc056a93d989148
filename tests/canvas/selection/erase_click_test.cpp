// Erase by click and by index on a display-less canvas: what is deleted, the marks it clears, the
// paint-out's calls and pens on the plain and the antialiased context, the undo step, and the
// text frame hit test with its deletion.
#include "canvas/selection/erase_click.h"
#include "canvas/preview_layer.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/undo.h"
#include "canvas/text_hit.h"
#include "geometry/arc_ellipse.h"
#include "selection_fixture.h"
#include "snap/element_pick.h"
#include "store/text_letters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

// A selection fixture whose canvas contexts record their calls.
struct EraseFixture : SelectionFixture {
  std::vector<GdiCall> log;
  EraseFixture() {
    box->FMyMoziRetu()[1].takasa = 50;  // 5 mm
    box->FMyMoziRetu()[1].Haba = 50;
  }
  void Record() {
    log.clear();
    box->contextLog = &log;
  }
  double Tol() const { return 0.8 * (4 / box->Fbairitu); }
  // The calls that draw (not the pen moves or the mode note).
  std::vector<GdiCall> Drawn() const {
    std::vector<GdiCall> out;
    for (const GdiCall& c : log)
      if (c.name != "MoveTo" && c.name != "Antialias") out.push_back(c);
    return out;
  }
  double Antialias() const {
    for (const GdiCall& c : log)
      if (c.name == "Antialias") return c.args.at(0);
    return -1;
  }
  int32_t AddVerticalText(double x, double y, double len) {
    const int32_t i = AddText(QStringLiteral("縦"), x, y, 0);
    Rdata& d = store().Fdata[static_cast<size_t>(i)];
    d.y_t = 32;
    d.mx2 = x, d.my2 = y - len;
    return i;
  }
};

TEST(EraseAtPoint, TextFirstUnlessShift) {
  for (const bool tryText : {true, false}) {
    SCOPED_TRACE(tryText);
    EraseFixture f;
    f.AddText(QStringLiteral("壁"), 100, 100, 20);
    f.Add(SelLine(100, 101, 120, 101));  // nearer the click than the text's middle
    f.Ready();
    ASSERT_TRUE(EraseAtPoint(*f.box, tryText, 110, 101));
    ASSERT_EQ(f.store().Fdata.size(), 1u);
    EXPECT_EQ(f.store().Fdata[0].ztyp, tryText ? DrSen : DrMozi);
    ASSERT_EQ(f.store().FDdata.size(), 1u);  // one step of one record: the deleted element
    EXPECT_EQ(f.store().FDdata[0].ztyp, tryText ? DrMozi : DrSen);
  }
}

TEST(EraseAtPoint, CandidatesByKindLayerAndFilter) {
  struct Case {
    const char* name;
    Rdata element;
    uint8_t layerState;
    bool filterOutColour1;
    bool deleted;
  };
  // The click is at (100, 100); the pick square's half side is tol (set per case below).
  const Case cases[] = {
      {"point on the square's border", SelPoint(0, 0), 2, false, true},
      {"point just outside", SelPoint(0, 0), 2, false, false},
      {"line through the square", SelLine(90, 90, 110, 110), 2, false, true},
      {"line on a visible-only layer", SelLine(90, 90, 110, 110), 1, false, false},
      {"line of a filtered colour", SelLine(90, 90, 110, 110), 2, true, false},
      {"point of a filtered colour", SelPoint(100, 100), 2, true, false},
      {"arc through the click", SelArc(100, 110, 10), 2, false, true},
      {"arc of a filtered colour", SelArc(100, 110, 10), 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EraseFixture f;
    Rdata d = c.element;
    if (d.ztyp == DrTen) d.typ = 1;  // points pass the line filter by their line type too
    f.Add(d);
    f.store().FRead_Check[LayerIndex(0, 0)] = c.layerState;
    if (c.filterOutColour1) f.box->SunPo.SyoukyoTyp.reset(SakLcol1);
    f.Ready();
    double X = 100;
    if (d.ztyp == DrTen && d.tx1 == 0) {
      // Clicked at x 0, so that the point's distance is tol to the last bit.
      X = 0;
      Rdata& p = f.store().Fdata[0];
      p.tx1 = c.deleted ? f.Tol() : f.Tol() * 1.001, p.ty1 = 100;
    }
    EXPECT_EQ(EraseAtPoint(*f.box, true, X, 100), c.deleted);
    EXPECT_EQ(f.store().Fdata.size(), c.deleted ? 0u : 1u);
  }
}

TEST(EraseAtPoint, AMissStillClearsTheMarksInView) {
  EraseFixture f;
  const int32_t line = f.Add(SelLine(10, 10, 20, 10));
  const int32_t arc = f.Add(SelArc(50, 50, 5));
  const int32_t point = f.Add(SelPoint(80, 80));
  const int32_t text = f.AddText(QStringLiteral("字"), 120, 120);
  const int32_t shown = f.Add(SelLine(10, 30, 20, 30, 1, 1, 0, 1));
  const int32_t away = f.Add(SelLine(5000, 5000, 5010, 5000));
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  for (Rdata& d : f.store().Fdata) d.flg = 10;
  f.store().Fdata[static_cast<size_t>(line)].flg = 1;
  f.Ready();
  EXPECT_FALSE(EraseAtPoint(*f.box, true, 200, 200));
  EXPECT_EQ(f.Flg(line), 0);
  EXPECT_EQ(f.Flg(arc), 0);
  EXPECT_EQ(f.Flg(point), 0);
  EXPECT_EQ(f.Flg(text), 10);   // texts keep theirs
  EXPECT_EQ(f.Flg(shown), 10);  // not editable
  EXPECT_EQ(f.Flg(away), 10);   // not in view
  EXPECT_TRUE(f.store().FDdata.empty());
}

TEST(EraseAtPoint, PaintOutInBothModes) {
  struct Case {
    const char* name;
    Rdata element;
    double clickY;
    bool smooth, antialias;
    int32_t width;
  };
  const Case cases[] = {
      {"line, plain", SelLine(50, 100, 150, 100), 100, false, false, 3},
      {"line, antialiased", SelLine(50, 100, 150, 100), 100, true, true, 3},
      {"line, smooth context aliased", SelLine(50, 100, 150, 100), 100, true, false, 3},
      {"arc, plain", SelArc(100, 120, 20), 100, false, false, 6},
      {"arc, antialiased", SelArc(100, 120, 20), 100, true, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EraseFixture f;
    f.Add(c.element);
    f.Ready();
    f.box->drawSettings.FDi2D_han = c.smooth;
    f.box->drawSettings.FDi2Dsai_han = c.antialias;
    f.box->drawSettings.Color = 0x102030;
    f.Record();
    ASSERT_TRUE(EraseAtPoint(*f.box, true, 100, c.clickY));
    EXPECT_EQ(f.Antialias(), c.smooth && c.antialias ? 1 : 0);
    const std::vector<GdiCall> drawn = f.Drawn();
    ASSERT_FALSE(drawn.empty());
    for (const GdiCall& call : drawn) {
      EXPECT_EQ(call.pen.width, c.width);
      EXPECT_EQ(call.pen.color, 0x102030u);
      EXPECT_EQ(call.pen.mode, PenMode::Copy);
      EXPECT_EQ(call.pen.style, PenStyle::Solid);
    }
    EXPECT_EQ(f.box->pen.mode, PenMode::Copy);
    EXPECT_TRUE(f.box->Ring_Switch);
    EXPECT_TRUE(f.store().Fdata.empty());
    EXPECT_TRUE(f.store().FSakugaData.empty());  // rebuilt
  }
}

TEST(EraseAtPoint, APointsAreaIsDrawnAgainFromTheDrawing) {
  EraseFixture f;
  f.Add(SelPoint(100, 100));
  f.Ready();
  const int32_t px = f.box->WorldToPixelX(100), py = f.box->WorldToPixelY(100);
  const QRgb background = ShownImage(*f.box).pixel(px + 20, py + 20);
  ShownImage(*f.box).setPixel(px, py, 0xFF123456);  // what the point left on the screen
  f.ports.invalidated.clear();
  ASSERT_TRUE(EraseAtPoint(*f.box, false, 100.5, 100.5));
  EXPECT_EQ(ShownImage(*f.box).pixel(px, py), background);
  const double h = 1.6 / f.box->Fbairitu;
  QRect want;
  ASSERT_TRUE(f.box->WorldRectToDevice(100 - h, 100 - h, 100 + h, 100 + h, want));
  ASSERT_EQ(f.ports.invalidated.size(), 1u);
  EXPECT_EQ(f.ports.invalidated[0], want.adjusted(-2, -2, 2, 2));
}

TEST(EraseAtPoint, OneUndoStepBothWays) {
  EraseFixture f;
  f.Add(SelLine(10, 10, 20, 10));
  f.Add(SelLine(50, 100, 150, 100));
  f.Add(SelPoint(30, 30));
  f.Ready();
  f.store().data_add(SelLine(0, 200, 10, 200));  // an older step the click replaces
  ASSERT_TRUE(EraseAtPoint(*f.box, true, 100, 100));
  EXPECT_EQ(f.store().Fdata.size(), 3u);
  EXPECT_EQ(f.store().FDdata.size(), 1u);
  EXPECT_EQ(f.box->dai_kaisu, 0);
  Undo2(*f.box);
  ASSERT_EQ(f.store().Fdata.size(), 4u);
  EXPECT_EQ(f.store().Fdata.back().x1, 50);
  Undo2(*f.box);
  EXPECT_EQ(f.store().Fdata.size(), 3u);
  for (const Rdata& d : f.store().Fdata) EXPECT_FALSE(d.ztyp == DrSen && d.x1 == 50);
}

TEST(EraseAtPoint, EmptyDrawingAndHostileElements) {
  EraseFixture f;
  f.Ready();
  EXPECT_FALSE(EraseAtPoint(*f.box, true, 10, 10));
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  f.Add(SelLine(nan, 10, 20, nan));
  f.Add(SelLine(-inf, 100, inf, 100));
  f.Add(SelLine(-1e300, 100, 1e300, 100));
  f.Add(SelArc(100, 100, 1e300));
  f.Add(SelArc(100, 100, nan, 10, 20, 0.5, nan));
  f.Add(SelPoint(inf, nan));
  f.AddText(QStringLiteral("x"), nan, 100, 10);
  f.Ready();
  for (int32_t i = 0; i < 7; ++i) f.store().FSakugaData.push_back(Rsakuga{i});
  EraseAtPoint(*f.box, true, 100, 100);  // ends without a sanitizer report; what it takes is open
  SUCCEED();
}

TEST(EraseLineByIndex, RefusesOutsideIndicesAndPaintsWide) {
  EraseFixture f;
  f.Add(SelLine(10, 10, 20, 10));
  f.Add(SelLine(50, 100, 150, 100));
  f.Ready();
  f.store().data_add(SelLine(0, 200, 10, 200));
  for (const int32_t bad : {-1, 3, 1000}) {
    EraseLineByIndex(*f.box, bad);
    EXPECT_EQ(f.store().Fdata.size(), 3u);
    EXPECT_EQ(f.store().FDdata.size(), 1u);  // the older step stays
  }
  f.box->drawSettings.FDi2D_han = false;
  f.Record();
  EraseLineByIndex(*f.box, 1);
  ASSERT_EQ(f.store().Fdata.size(), 2u);
  ASSERT_EQ(f.store().FDdata.size(), 1u);
  EXPECT_EQ(f.store().FDdata[0].x1, 50);
  ASSERT_FALSE(f.Drawn().empty());
  for (const GdiCall& call : f.Drawn()) EXPECT_EQ(call.pen.width, 6);
  for (const Rsakuga& r : f.store().FSakugaData) EXPECT_LT(static_cast<size_t>(r.DataBan), f.store().Fdata.size());
}

TEST(MoziHitTest, FramesCutToTheWindow) {
  EraseFixture f;
  f.Ready();
  const TcadBox& b = *f.box;
  // Horizontal, 5 high: half its height above the middle is in; 2 below the base is not.
  EXPECT_TRUE(MoziHitTest(b, 0, 100, 100, 120, 100, 5, 110, 102.5));
  EXPECT_FALSE(MoziHitTest(b, 0, 100, 100, 120, 100, 5, 110, 98));
  EXPECT_FALSE(MoziHitTest(b, 0, 100, 100, 120, 100, 5, 110, 108));
  // Rotated 45 degrees: the frame lies on the left of the base.
  EXPECT_TRUE(MoziHitTest(b, 0, 100, 100, 110, 110, 5, 105 - 1.7, 105 + 1.7));
  EXPECT_FALSE(MoziHitTest(b, 0, 100, 100, 110, 110, 5, 105 + 1.7, 105 - 1.7));
  // Vertical text running down: its frame lies to the right of the base.
  EXPECT_TRUE(MoziHitTest(b, 32, 100, 100, 100, 80, 5, 102.5, 90));
  EXPECT_FALSE(MoziHitTest(b, 32, 100, 100, 100, 80, 5, 97.5, 90));
  // Running out of the window on the right: the visible part is hit, the part beyond is not.
  const double R = b.Right_x;
  EXPECT_TRUE(MoziHitTest(b, 0, R - 10, 100, R + 30, 100, 5, R - 5, 102));
  EXPECT_FALSE(MoziHitTest(b, 0, R - 10, 100, R + 30, 100, 5, R + 5, 102));
  // Wholly outside, and not finite.
  EXPECT_FALSE(MoziHitTest(b, 0, R + 10, 100, R + 30, 100, 5, R + 15, 102));
  EXPECT_FALSE(MoziHitTest(b, 0, std::numeric_limits<double>::quiet_NaN(), 100, 120, 100, 5, 110, 102));
}

TEST(MoziHitDelete, TableOfTexts) {
  struct Case {
    const char* name;
    double x, y;  // the click
    int expectDeleted;  // index of the text deleted, -1 none
  };
  // 0: long text, 1: short text over it, 2: as long as 1 (later in the list),
  // 3: vertical, 4: rotated 45 degrees, 5: on a visible-only layer, 6: half outside on the left.
  const Case cases[] = {
      {"overlapping frames: the shorter base", 112, 101, 1},
      {"long one alone", 102, 101, 0},
      {"equal bases: the first in the display set", 152, 51, 1},
      {"vertical", 202, 40, 3},
      {"rotated", 50 + 5 - 1.7, 150 + 5 + 1.7, 4},
      {"not editable", 22, 201, -1},
      {"half outside: its visible part", -2, 11, 6},
      {"nothing there", 5, 230, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EraseFixture f;
    f.AddText(QStringLiteral("長い文字列"), 100, 100, 40);
    f.AddText(QStringLiteral("短"), 110, 100, 10);
    const int32_t t2 = f.AddText(QStringLiteral("同"), 110, 60, 10);
    f.AddVerticalText(200, 50, 20);
    const int32_t t4 = f.AddText(QStringLiteral("斜"), 50, 150, 0);
    Rdata& rot = f.store().Fdata[static_cast<size_t>(t4)];
    rot.mx2 = 60, rot.my2 = 160;
    f.AddText(QStringLiteral("層"), 20, 200, 10, 1);
    f.store().Fdata.back().lay = 1;
    f.store().FRead_Check[LayerIndex(0, 1)] = 1;
    f.Ready();
    const double L = f.box->left_x;
    const int32_t t6 = f.AddText(QStringLiteral("端"), L - 20, 10, 25);
    if (std::string(c.name).rfind("equal", 0) == 0) {
      for (int32_t i : {1, t2}) {
        Rdata& d = f.store().Fdata[static_cast<size_t>(i)];
        d.mx1 = 150, d.my1 = 50, d.mx2 = 160, d.my2 = 50;
      }
    }
    for (size_t i = 0; i < f.store().Fdata.size(); ++i) f.store().Fdata[i].atu = static_cast<uint8_t>(i + 1);
    f.Ready();
    const double x = std::string(c.name).rfind("half", 0) == 0 ? L + 2 : c.x;
    std::vector<Rdata> before = f.store().Fdata;
    const bool deleted = MoziHitDelete(*f.box, x, c.y);
    EXPECT_EQ(deleted, c.expectDeleted >= 0);
    if (c.expectDeleted < 0) {
      EXPECT_EQ(f.store().Fdata.size(), before.size());
      continue;
    }
    (void)t6;
    ASSERT_EQ(f.store().FDdata.size(), 1u);
    const Rdata& gone = before[static_cast<size_t>(c.expectDeleted)];
    EXPECT_EQ(f.store().FDdata[0].atu, gone.atu);
    EXPECT_FALSE(f.ports.invalidated.empty());
  }
}

// A second reading of the text step: the texts found by their boxes near the point are the texts
// one walk over the whole display set finds, on random texts of several styles, turned, vertical,
// beyond the view, on display-only layers and more than 32768 entries, between store changes.
TEST(TextAtPoint, FindsWhatAWalkOverEveryEntryFinds) {
  SelectionFixture f;
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> pos(-40, 290), unit(0, 1);
  for (int s = 1; s <= 4; ++s) f.box->FMyMoziRetu()[s].takasa = static_cast<uint16_t>(20 * s * s);
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  for (int i = 0; i < 48000; ++i) {
    const double x = pos(rng), y = pos(rng);
    if (i % 60 != 0) {
      f.Add(SelLine(x, y, x + 5, y + 5));
      continue;
    }
    const double len = rng() % 4 == 0 ? 0 : 60 * unit(rng), a = rng() % 2 ? 0 : 2 * M_PI * unit(rng);
    const int32_t t = f.AddText(QStringLiteral("字"), x, y, 0, 1 + static_cast<int>(rng() % 5));
    Rdata& d = f.store().Fdata[static_cast<size_t>(t)];
    d.mx2 = x + len * std::cos(a), d.my2 = y + len * std::sin(a);
    d.y_t = rng() % 5 == 0 ? 32 : 0;
    d.lay = rng() % 6 == 0 ? 1 : 0;
  }
  f.Ready();
  ASSERT_GT(f.store().FSakugaData.size(), 32768u);
  for (int k = 0; k < 300; ++k) {
    // Every few clicks the store changes as the commands change it: an erase by click (the
    // display set mended in place), an undo and a redo, a deletion followed by a redraw, a copy
    // of the marked elements; the grid over the boxes is carried along or built again.
    if (k % 10 == 9) {
      Tdrawinp& st = f.store();
      switch (k / 10 % 4) {
        case 0: EraseAtPoint(*f.box, true, pos(rng), pos(rng)); break;
        case 1:
          Undo2(*f.box);
          if (k % 20 == 9) Undo2(*f.box);
          f.box->Drawit(false, false);
          break;
        case 2:
          st.Dcls();
          st.data_del(static_cast<int32_t>(rng() % st.Fdata.size()));
          f.box->Drawit(false, false);
          // A text added to the display set's end: the set no longer stands as the query left
          // it, and the text step walks it.
          f.AddText(QStringLiteral("足"), pos(rng), pos(rng), 20, 2);
          break;
        default:
          for (size_t i = 0; i < st.Fdata.size(); i += 97) st.Fdata[i].flg = 1;
          st.CopyData_cls();
          st.Copy_add(3, -2);
          st.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, true, 0, true, false);
          f.box->Drawit(false, false);
          break;
      }
    }
    const double X = pos(rng), Y = pos(rng);
    TextHitChoice walk;
    for (const Rsakuga& e : f.store().FSakugaData) {
      double h = 0, length = 0;
      if (TextUnderPoint(*f.box, std::as_const(f.store().Fdata)[static_cast<size_t>(e.DataBan)], X, Y, h, length))
        walk.Offer(e.DataBan, length, h);
    }
    const TextHitChoice found = TextAtPoint(*f.box, X, Y);
    ASSERT_EQ(found.index, walk.index) << X << ", " << Y;
    EXPECT_EQ(found.height, walk.height);
  }
}

TEST(MoziRegionInvalidate, AxisBoxesRotatedBoxesAndNothingOutside) {
  EraseFixture f;
  f.Ready();
  TcadBox& b = *f.box;
  f.ports.invalidated.clear();
  MoziRegionInvalidate(b, 0, 100, 100, 120, 100, 5);
  ASSERT_EQ(f.ports.invalidated.size(), 1u);
  const QRect r = f.ports.invalidated[0];
  EXPECT_EQ(r.left(), b.WorldToPixelX(99));
  EXPECT_EQ(r.right(), b.WorldToPixelX(121));
  EXPECT_EQ(r.top(), b.WorldToPixelY(106));
  EXPECT_EQ(r.bottom(), b.WorldToPixelY(99));
  f.ports.invalidated.clear();
  MoziRegionInvalidate(b, 0, b.Right_x + 10, 100, b.Right_x + 30, 100, 5);  // outside
  EXPECT_TRUE(f.ports.invalidated.empty());
  // Half inside: only the part in view.
  MoziRegionInvalidate(b, 0, b.Right_x - 10, 100, b.Right_x + 30, 100, 5);
  ASSERT_EQ(f.ports.invalidated.size(), 1u);
  EXPECT_LE(f.ports.invalidated[0].right(), b.Width());
  // A turned base: the margin of 4 screen millimetres on both sides.
  f.ports.invalidated.clear();
  b.Mozid = 0;
  MoziRegionInvalidate(b, 0, 100, 100, 110, 110, 5);
  ASSERT_EQ(f.ports.invalidated.size(), 1u);
  const double m = 4 / b.Fbairitu;
  EXPECT_LE(f.ports.invalidated[0].left(), b.WorldToPixelX(100 - (5 + m) * 0.7071 - m * 0.7071) + 1);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// Display sets large enough to be walked in slices give what one walk in list order gives.
TEST(EraseAtPoint, LargeDisplaySetsWalkInSlices) {
  test::SelectionFixture f;
  f.box->FMyMoziRetu()[1].takasa = 50;
  for (int i = 0; i < 40000; ++i) f.Add(test::SelLine(i % 200, 20 + (i / 200) * 0.5, i % 200 + 5, 20 + (i / 200) * 0.5));
  for (Rdata& d : f.store().Fdata) d.flg = 1;
  const int32_t first = f.AddText(QStringLiteral("甲"), 100, 200, 10);  // the tie goes to the earlier
  for (int i = 0; i < 20000; ++i) f.Add(test::SelLine(i % 100, 150, i % 100 + 5, 150));
  const int32_t later = f.AddText(QStringLiteral("乙"), 100, 200, 10);
  f.Ready();
  ASSERT_GT(f.store().FSakugaData.size(), 60000u);
  for (Rdata& d : f.store().Fdata) d.atu = 0;
  f.store().Fdata[static_cast<size_t>(first)].atu = 1;
  f.store().Fdata[static_cast<size_t>(later)].atu = 2;
  ASSERT_TRUE(MoziHitDelete(*f.box, 102, 201));
  ASSERT_EQ(f.store().FDdata.size(), 1u);
  EXPECT_EQ(f.store().FDdata[0].atu, 1);
  // A miss of the texts: every line of the display set loses its mark, in every slice.
  const size_t before = f.store().Fdata.size();
  EXPECT_FALSE(EraseAtPoint(*f.box, true, 240, 240));
  EXPECT_EQ(f.store().Fdata.size(), before);
  for (const Rdata& d : f.store().Fdata)
    if (d.ztyp == DrSen) { ASSERT_EQ(d.flg, 0); }
}

// The click as a walk over every entry of the display set reading every record: the text step
// (the first text of the shortest base whose frame holds the point), then the walk, last entry
// first: the element it picks (-1 for none) and the marks it clears, by element id (atu).
struct WalkVerdict {
  int32_t picked = -1;
  std::vector<uint8_t> cleared;
};
WalkVerdict WalkEveryEntry(SelectionFixture& f, bool tryText, double X, double Y) {
  const double tol = 0.8 * (4 / f.box->Fbairitu);
  const ElementList& records = std::as_const(f.store().Fdata);
  const TRsakuga& set = f.store().FSakugaData;
  THitSen hit(X, Y, tol);
  WalkVerdict v;
  if (tryText) {
    TextHitChoice text;
    for (const Rsakuga& e : set) {
      double h = 0, length = 0;
      if (TextUnderPoint(*f.box, records[static_cast<size_t>(e.DataBan)], X, Y, h, length))
        text.Offer(e.DataBan, length, h);
    }
    if (text.index >= 0) {
      v.picked = records[static_cast<size_t>(text.index)].atu;
      return v;
    }
  }
  for (size_t n = set.size(); n-- > 0;) {
    const int32_t i = set[n].DataBan;
    const Rdata& d = records[static_cast<size_t>(i)];
    if (d.ztyp != DrSen && d.ztyp != Dren && d.ztyp != DrTen) continue;
    if (LayerStateOf(f.store(), d) != 2) continue;
    if (d.flg != 0) v.cleared.push_back(d.atu);
    if (!PassesSelectFilter(f.box->SunPo, d.col, d.typ)) continue;
    bool near = false;
    if (d.ztyp == DrTen) near = X - tol <= d.tx1 && d.tx1 <= X + tol && Y - tol <= d.ty1 && d.ty1 <= Y + tol;
    else if (d.ztyp == DrSen) near = LineNearPoint(d, X, Y, tol);
    else near = PointOnArc(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, X, Y, tol);
    if (near) hit.Add(d, i);
  }
  hit.Senkeisancalc();
  if (hit.FHitaru) v.picked = records[static_cast<size_t>(hit.FHitpointKeka)].atu;
  return v;
}

// A second reading of the click's walk over the display set: random lines, points, circles, arcs
// and ellipses (flattened both ways, negative radii and flattenings), texts, marks, three layer
// states and a filtered colour; clicks on and just beside the elements and anywhere, with and
// without the text step. Each click picks the element and clears the marks that the walk over
// every record picks and clears.
TEST(EraseAtPoint, PicksAndClearsWhatAWalkOverEveryRecordDoes) {
  EraseFixture f;
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> pos(-20, 270), unit(0, 1);
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  f.store().FRead_Check[LayerIndex(0, 2)] = 0;
  f.box->SunPo.SyoukyoTyp.reset(SakLcol1 + 2);
  constexpr int kElements = 250;  // ids 0..249 in atu
  for (int i = 0; i < kElements; ++i) {
    const double x = pos(rng), y = pos(rng), kind = unit(rng);
    Rdata d;
    if (kind < 0.45) {
      const double len = rng() % 8 == 0 ? 0 : 80 * unit(rng), a = rng() % 3 == 0 ? M_PI / 2 * (rng() % 4) : 2 * M_PI * unit(rng);
      d = SelLine(x, y, x + len * std::cos(a), y + len * std::sin(a));
    } else if (kind < 0.8) {
      static const double flattenings[] = {1, 1, 0.4, 2.5, -2, 1.0005, 0};
      const double r = (rng() % 10 == 0 ? -1 : 1) * 40 * unit(rng);
      const bool whole = rng() % 2 == 0;
      d = SelArc(x, y, r, whole ? 0 : 360 * unit(rng), whole ? 0 : 360 * unit(rng), flattenings[rng() % 7],
                 rng() % 2 ? 0 : 360 * unit(rng));
    } else if (kind < 0.92) {
      d = SelPoint(x, y);
      d.typ = 1;
    } else {
      d.ztyp = DrMozi;
      d.mx1 = x, d.my1 = y, d.mx2 = x + 10, d.my2 = y;
      d.no = 1;
      f.store().FStrList.append(QStringLiteral("字"));
      d.s = static_cast<int32_t>(f.store().FStrList.size() - 1);
    }
    d.col = static_cast<uint8_t>(1 + rng() % 3);
    d.lay = static_cast<uint8_t>(rng() % 5 == 0 ? 1 + rng() % 2 : 0);
    d.flg = rng() % 4 == 0 ? (rng() % 2 ? 1 : 10) : 0;
    d.atu = static_cast<uint8_t>(i);
    f.Add(d);
  }
  f.Ready();
  const double tol = f.Tol();
  int picked = 0;
  for (int k = 0; k < 400 && !f.store().Fdata.empty(); ++k) {
    // A point on a random element's outline, moved up to twice the tolerance, or anywhere.
    const Rdata& d = std::as_const(f.store().Fdata)[rng() % f.store().Fdata.size()];
    double X = pos(rng), Y = pos(rng);
    const double t = unit(rng);
    if (d.ztyp == DrSen || d.ztyp == DrTen || d.ztyp == DrMozi) {
      X = d.x1 + t * (d.x2 - d.x1), Y = d.y1 + t * (d.y2 - d.y1);
      if (d.ztyp == DrTen) X = d.tx1, Y = d.ty1;
      if (d.ztyp == DrMozi) Y += 2.5;  // inside the frame, 5 high
    } else if (d.ztyp == Dren) {
      const double w = 360 * t * M_PI / 180, c = std::cos(d.katamuki * M_PI / 180), s = std::sin(d.katamuki * M_PI / 180);
      const double lx = d.r * std::cos(w), ly = d.r * d.henpei * std::sin(w);
      X = d.ex1 + lx * c - ly * s, Y = d.ey1 + lx * s + ly * c;
    }
    if (rng() % 2) X += 2 * tol * (2 * unit(rng) - 1), Y += 2 * tol * (2 * unit(rng) - 1);
    const bool tryText = k % 3 != 0;
    const WalkVerdict want = WalkEveryEntry(f, tryText, X, Y);
    std::vector<uint8_t> marks(kElements);
    for (const Rdata& e : std::as_const(f.store().Fdata)) marks[e.atu] = e.flg;
    for (uint8_t id : want.cleared) marks[id] = 0;
    ASSERT_EQ(EraseAtPoint(*f.box, tryText, X, Y), want.picked >= 0) << k << ": " << X << ", " << Y;
    if (want.picked >= 0) {
      ++picked;
      ASSERT_EQ(f.store().FDdata.size(), 1u);
      EXPECT_EQ(f.store().FDdata[0].atu, want.picked) << k;
    }
    for (const Rdata& e : std::as_const(f.store().Fdata)) ASSERT_EQ(e.flg, marks[e.atu]) << k;
    // The boxes the click kept (marks included) are the records' own.
    const ElementBox* boxes = f.store().ElementBoxes();
    for (size_t i = 0; i < f.store().Fdata.size(); ++i) {
      const ElementBox fresh = StoreBoxOf(std::as_const(f.store().Fdata)[i], f.store().FStrList);
      ASSERT_EQ(std::memcmp(&fresh, &boxes[i], sizeof fresh), 0) << k << ": " << i;
    }
    // Marks come back on some elements between clicks.
    if (k % 10 == 0)
      for (Rdata& e : f.store().Fdata) e.flg = rng() % 4 == 0 ? 10 : e.flg;
  }
  EXPECT_GT(picked, 60);
}

}  // namespace
}  // namespace kelvo
