// The canvas's two screen updates of an area: a drawn message stays until the area is drawn again
// from the drawing, a deleted text leaves the screen, the running previews are put back inside the
// area only, and the element list commit draws what it stored.
#include "canvas/cad_box.h"
#include "canvas/text_hit.h"
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvo {
namespace {

using test::CanvasFixture;

struct AreaFixture : CanvasFixture {
  AreaFixture() {
    box->ZoomToBox(0, 250, 250, 0);
    box->Drawit(false, false);
  }
  QRgb At(int x, int y) const { return box->image().pixel(x, y); }
  // Counts the pixels of the rectangle that differ from the background.
  int Inked(const QRect& r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += At(x, y) != background ? 1 : 0;
    return n;
  }
  QRgb background = 0;
};

TEST(AreaRedraw, ADrawnMessageStaysWhenShownAndGoesWhenTheAreaIsDrawnAgain) {
  AreaFixture f;
  const QRect area(0, 0, 200, 40);
  const QImage clean = f.box->image().copy(area);
  f.ports.invalidated.clear();
  f.box->ShowCanvasMessage(QStringLiteral(" 点なし "), false);
  ASSERT_NE(f.box->image().copy(area), clean);
  ASSERT_EQ(f.ports.invalidated.size(), 1u);  // shown as drawn
  f.box->ShowDrawnRect(area);
  EXPECT_NE(f.box->image().copy(area), clean);
  f.box->RedrawRect(area);
  EXPECT_EQ(f.box->image().copy(area), clean);
  EXPECT_EQ(f.ports.invalidated.back(), area);
}

TEST(AreaRedraw, ADeletedTextLeavesTheScreen) {
  AreaFixture f;
  Tdrawinp& store = f.box->MyDraw1();
  f.box->FMyMoziRetu()[1].takasa = 50;
  f.box->FMyMoziRetu()[1].Haba = 50;
  store.FStrList.append(QStringLiteral("壁の文字"));
  Rdata t;
  t.ztyp = DrMozi;
  t.col = 1, t.no = 1;
  t.mx1 = 100, t.my1 = 100, t.mx2 = 120, t.my2 = 100;
  t.s = 0;
  store.data_add(t);
  store.Dcls();
  f.box->Drawit(false, false);
  f.background = f.At(600, 450);
  const QRect frame(f.box->WorldToPixelX(100), f.box->WorldToPixelY(105), 1 + f.box->WorldToPixelX(120) -
                    f.box->WorldToPixelX(100), 1 + f.box->WorldToPixelY(100) - f.box->WorldToPixelY(105));
  ASSERT_GT(f.Inked(frame), 0);
  DeleteTextAt(*f.box, 0, 5);
  EXPECT_TRUE(store.Fdata.empty());
  EXPECT_EQ(f.Inked(frame), 0);
}

// A mixed drawing: lines of every type running in and out of the view, arcs whose centres lie
// far outside, flattened ones, points, texts, a shown-only layer and selected elements.
void FillMixed(TcadBox& box, uint32_t seed) {
  Tdrawinp& store = box.MyDraw1();
  box.FMyMoziRetu()[1].takasa = 40, box.FMyMoziRetu()[1].Haba = 40;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(-40, 290), len(-60, 60), unit(0, 1);
  store.FRead_Check[LayerIndex(0, 1)] = 1;
  for (int i = 0; i < 400; ++i) {
    Rdata d;
    d.glp = 0, d.lay = static_cast<uint8_t>(rng() % 3);
    d.col = static_cast<uint8_t>(1 + rng() % 10), d.typ = static_cast<uint8_t>(1 + rng() % 9);
    d.flg = rng() % 8 == 0 ? 1 : 0;
    const double x = pos(rng), y = pos(rng);
    switch (rng() % 5) {
      case 0: case 1:
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + len(rng) * (rng() % 6 == 0 ? 8 : 1), d.y2 = y + len(rng);
        break;
      case 2:
        d.ztyp = Dren;
        d.ex1 = x + (rng() % 5 == 0 ? 400 : 0), d.ey1 = y, d.r = 2 + 60 * unit(rng) + (d.ex1 > 300 ? 300 : 0);
        d.henpei = rng() % 4 == 0 ? 0.4 : 1, d.katamuki = 360 * unit(rng);
        d.kaisikaku = 360 * unit(rng), d.syurokaku = rng() % 3 == 0 ? d.kaisikaku : 360 * unit(rng);
        break;
      case 3:
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
        break;
      default:
        d.ztyp = DrMozi;
        d.no = 1;
        d.mx1 = x, d.my1 = y, d.mx2 = x + 25, d.my2 = y + len(rng) / 4;
        d.kakudo = rng() % 3 == 0 ? 360 * unit(rng) : 0;
        d.y_t = rng() % 5 == 0 ? 32 : 0;  // some vertical
        store.FStrList.append(rng() % 2 ? QStringLiteral("壁ABC") : QStringLiteral("Ab12 長い文字列 xyz"));
        d.s = static_cast<int32_t>(store.FStrList.size() - 1);
        break;
    }
    store.cdata_add(d);
  }
  store.Dcls();
}

// An area drawn again shows exactly what the whole view's redraw shows there, on both contexts:
// over an unchanged drawing (no element that paints into the area is left out) and after
// deletions (what went is gone, what it covered is back).
TEST(AreaRedraw, AnAreaShowsWhatTheWholeRedrawShowsThere) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    AreaFixture f;
    f.box->drawSettings.FDi2D_han = smooth;
    FillMixed(*f.box, 21);
    f.box->Drawit(false, false);
    const QImage whole = f.box->image().copy();
    std::mt19937 rng(4);
    for (int k = 0; k < 24; ++k) {
      const int w = 4 + static_cast<int>(rng() % 200), h = 4 + static_cast<int>(rng() % 150);
      const QRect area(static_cast<int>(rng() % 600), static_cast<int>(rng() % 440), w, h);
      f.box->RedrawRect(area);
      ASSERT_EQ(f.box->image(), whole) << area.x() << "," << area.y() << " " << w << "x" << h;
    }
    Tdrawinp& store = f.box->MyDraw1();
    for (int k = 0; k < 12; ++k) {
      const auto i = static_cast<int32_t>(rng() % store.Fdata.size());
      const Rdata d = std::as_const(store.Fdata)[static_cast<size_t>(i)];
      const double x = d.ztyp == DrSen ? d.x1 : d.ztyp == Dren ? d.ex1 : d.ztyp == DrTen ? d.tx1 : d.mx1;
      const double y = d.ztyp == DrSen ? d.y1 : d.ztyp == Dren ? d.ey1 : d.ztyp == DrTen ? d.ty1 : d.my1;
      store.data_del(i);
      f.box->InvalidateWorldRect(x - 30, y - 30, x + 30, y + 30);
      const QImage area = f.box->image().copy();
      f.box->Drawit(false, false);
      QRect r;
      if (!f.box->WorldRectToDevice(x - 30, y - 30, x + 30, y + 30, r)) continue;
      r = r.intersected(QRect(0, 0, 640, 480));
      EXPECT_EQ(area.copy(r), f.box->image().copy(r)) << "element " << i;
    }
  }
}

TEST(AreaRedraw, TheRunningPreviewsArePutBackInsideTheAreaOnlyAndTheirSwitchesKept) {
  AreaFixture f;
  f.background = f.At(300, 300);
  // A command's XOR preview: a horizontal line across the canvas.
  const auto preview = [](TcadBox& b) {
    auto dc = b.Context();
    dc->pen.mode = PenMode::Xor;
    dc->pen.color = 0x00FFFFFF;
    dc->MoveTo(0, 100);
    dc->LineTo(640, 100);
  };
  f.box->aids.RedrawXorPreviews = preview;
  preview(*f.box);
  f.box->P_Switch = false;  // the preview is on the screen
  const QRgb line = f.At(320, 100);
  ASSERT_NE(line, f.background);
  f.box->RedrawRect(QRect(300, 90, 40, 20));
  EXPECT_EQ(f.At(320, 100), line);   // put back inside
  EXPECT_EQ(f.At(100, 100), line);   // not XORed away outside
  EXPECT_EQ(f.At(320, 95), f.background);
  EXPECT_FALSE(f.box->P_Switch);
  EXPECT_FALSE(f.box->contextClip.has_value());
}

TEST(CommitAndDrawElementList, OneStepOnTheWriteLayerWithZerosForTheCurrentPenAndDrawn) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    AreaFixture f;
    f.box->drawSettings.FDi2D_han = smooth;
    Tdrawinp& store = f.box->MyDraw1();
    store.data_add(Rdata{});  // an older step's element
    f.box->FPencol = 3, f.box->FPentyp = 2;
    f.box->FWriteGrupe_No() = 4, f.box->FWriteReiya_No() = 5;
    Rdata line;
    line.ztyp = DrSen;
    line.x1 = 10, line.y1 = 10, line.x2 = 100, line.y2 = 10;
    line.glp = 9, line.lay = 9;  // not used: lines go on the write group and layer
    Rdata arc;
    arc.ztyp = Dren;
    arc.col = 6, arc.typ = 1, arc.lay = 7;
    arc.ex1 = 50, arc.ey1 = 50, arc.r = -20, arc.henpei = 1, arc.kaisikaku = 400, arc.syurokaku = -10;
    Rdata text;
    text.ztyp = DrMozi;
    std::vector<GdiCall> log;
    f.box->contextLog = &log;
    f.box->CommitAndDrawElementList({line, text, arc}, 2);
    f.box->contextLog = nullptr;
    ASSERT_EQ(store.Fdata.size(), 3u);
    const Rdata& l = store.Fdata[1];
    EXPECT_EQ(l.col, 3);
    EXPECT_EQ(l.typ, 2);
    EXPECT_EQ(l.glp, 4);
    EXPECT_EQ(l.lay, 5);
    const Rdata& a = store.Fdata[2];
    EXPECT_EQ(a.col, 6);
    EXPECT_EQ(a.glp, 4);
    EXPECT_EQ(a.lay, 7);
    EXPECT_EQ(a.r, 20);
    EXPECT_EQ(a.kaisikaku, 40);
    EXPECT_EQ(a.syurokaku, 350);
    EXPECT_EQ(store.FDdata.size(), 2u);  // a new step of the two additions
    EXPECT_FALSE(log.empty());
    bool ownColour = false;
    for (const GdiCall& c : log) ownColour = ownColour || c.pen.color == f.box->Pen_color()[6];
    EXPECT_TRUE(ownColour);
    store.TurnJournal();
    EXPECT_EQ(store.Fdata.size(), 1u);
  }
}

}  // namespace
}  // namespace kelvo
