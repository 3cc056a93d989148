// The pan that reuses the picture it has: after random pans by whole pixels, part pixels and more
// than half the canvas, the canvas shows exactly what a whole pass in the same view shows, on the
// plain and the antialiased canvas, with lines of every type, arcs and texts across the sides of
// the view and the edges of the strips, a shown-only layer, selected elements, the grid, an
// overlay written on the canvas, a drawing changed between pans, a dense drawing with hundreds
// of elements across each side and long texts across the strips' edges; lines cut by sides a pan
// keeps.
#include "canvas/area_display_set.h"
#include "canvas/preview_layer.h"
#include "canvas/cad_box.h"
#include "canvas_fixture.h"
#include "mixed_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::CanvasFixture;
using test::Differ;

// Elements around and across a view of 250 x 190 world millimetres: short and long lines of every
// type (some of the first 420 far longer than the view), arcs large and small with centres outside
// it, flattened ones, points, and texts of two sizes, turned and vertical, many across its sides.
// Beyond the first 420, smaller figures within 25 millimetres of its sides.
void FillAcross(TcadBox& box, uint32_t seed, int count = 420) {
  Tdrawinp& store = box.MyDraw1();
  box.FMyMoziRetu()[1].takasa = 40, box.FMyMoziRetu()[1].Haba = 40;
  box.FMyMoziRetu()[2].takasa = 120, box.FMyMoziRetu()[2].Haba = 90, box.FMyMoziRetu()[2].Pitch = 10;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(-100, 350), len(-40, 40), unit(0, 1);
  store.FRead_Check[LayerIndex(0, 1)] = 1;
  for (int i = 0; i < count; ++i) {
    Rdata d;
    d.glp = 0, d.lay = static_cast<uint8_t>(rng() % 3);
    d.col = static_cast<uint8_t>(1 + rng() % 10), d.typ = static_cast<uint8_t>(1 + rng() % 9);
    d.flg = rng() % 9 == 0 ? 1 : 0;
    const bool dense = i >= 420;
    double x = pos(rng), y = pos(rng);
    if (dense) {
      const double across = 50 * unit(rng) - 25;
      switch (rng() % 4) {
        case 0: x = across; break;
        case 1: x = 250 + across; break;
        case 2: y = across; break;
        default: y = 190 + across; break;
      }
    }
    const double scale = dense ? 0.15 : 1;
    switch (rng() % 24) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: {
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + scale * len(rng), d.y2 = y + scale * len(rng);
        // Now and then a long wall across the view, level or upright.
        if (i < 420 && rng() % 12 == 0) {
          const double along = rng() % 2 ? 400 : -400;
          if (rng() % 2) d.x2 = d.x1 + along, d.y2 = d.y1;
          else d.x2 = d.x1, d.y2 = d.y1 + along;
        }
        break;
      }
      case 12: case 13: case 14: case 15: case 16:
        d.ztyp = Dren;
        d.ex1 = x, d.ey1 = y, d.r = 1 + 30 * scale * unit(rng);
        d.henpei = rng() % 4 == 0 ? 0.35 : 1, d.katamuki = 360 * unit(rng);
        d.kaisikaku = 360 * unit(rng), d.syurokaku = rng() % 3 == 0 ? d.kaisikaku : 360 * unit(rng);
        break;
      case 17: case 18: case 19: case 20: case 21: case 22:
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
        break;
      default:
        d.ztyp = DrMozi;
        d.no = static_cast<uint8_t>(rng() % 4 == 0 ? 2 : 1);
        d.mx1 = x, d.my1 = y, d.mx2 = x + 30, d.my2 = y + len(rng) / 5;
        d.kakudo = rng() % 3 == 0 ? 360 * unit(rng) : 0;
        d.y_t = rng() % 5 == 0 ? 32 : 0;
        store.FStrList.append(rng() % 2 ? QStringLiteral("壁ABC") : QStringLiteral("Ab12 長い"));
        d.s = static_cast<int32_t>(store.FStrList.size() - 1);
        break;
    }
    store.cdata_add(d);
  }
  store.Dcls();
}

// Short lines across the bottom and the top of the present view. Those sides lie on pixel edges,
// where a hair of rounding in a cut decides its row (and so the line's steps and dashes): a level
// pan keeps them where they are, and a line cut there must keep its pixels.
void AddCrossersOfKeptSides(TcadBox& box, uint32_t seed) {
  Tdrawinp& store = box.MyDraw1();
  const ViewTransform v = box.View();
  const double k = v.PixelsPerWorldMm();
  std::mt19937 rng(seed);
  for (int i = 0; i < 200; ++i) {
    Rdata d;
    d.ztyp = DrSen;
    d.glp = 0, d.lay = 0;
    d.col = static_cast<uint8_t>(1 + rng() % 10), d.typ = static_cast<uint8_t>(1 + rng() % 9);
    const bool bottom = rng() % 2 == 0;
    const double x = v.left_x + (20 + (v.width - 40) * double(rng() % 100000) / 100000) / k;
    const double y = bottom ? v.left_y : v.Right_y;
    // Ends off pixel edges (an end on one may round either way after a pan; that is not the cut's
    // matter).
    const double dx = (double(rng() % 80000) / 1000 - 40) / k, dy = (10 + double(rng() % 70000) / 1000) / k;
    // Through (x, y), from beyond the side to inside the view, in either direction.
    d.x1 = x - dx * 0.25, d.y1 = bottom ? y - dy * 0.25 : y + dy * 0.25;
    d.x2 = x + dx, d.y2 = bottom ? y + dy : y - dy;
    if (rng() % 2) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
    store.cdata_add(d);
  }
  store.Dcls();
}

// Long level texts near the sides of the view and across them, so that the strips a pan draws
// again cut many of them (their remembered pixels are then set only inside the strip).
void AddLongTextsAlongSides(TcadBox& box, uint32_t seed) {
  Tdrawinp& store = box.MyDraw1();
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> along(-20, 270), across(-40, 40);
  const QString letters = QStringLiteral("通り芯ABCDEFG 12345 壁厚寸法WXYZ");
  for (int i = 0; i < 300; ++i) {
    Rdata d;
    d.ztyp = DrMozi;
    d.glp = 0, d.lay = 0, d.col = static_cast<uint8_t>(1 + rng() % 10);
    d.no = static_cast<uint8_t>(rng() % 3 == 0 ? 2 : 1);
    double x = along(rng), y = along(rng);
    if (rng() % 2) x = (rng() % 2 ? 0 : 250) + across(rng);
    else y = (rng() % 2 ? 0 : 190) + across(rng);
    d.mx1 = x, d.my1 = y, d.mx2 = x + 60, d.my2 = y;
    store.FStrList.append(letters.mid(static_cast<int>(rng() % 8), 6 + static_cast<int>(rng() % 14)));
    d.s = static_cast<int32_t>(store.FStrList.size() - 1);
    store.cdata_add(d);
  }
  store.Dcls();
}

// Dense: thousands of elements, hundreds of them across each side of the view. LongTexts: long
// level texts across and near the sides.
enum class Extra { None, Grid, Overlay, Change, Dense, LongTexts };

struct PanCase {
  const char* name;
  bool d2d;     // the antialiased canvas's routines
  bool smooth;  // and its antialiasing of each figure
  Extra extra;
};

class PanReuse : public testing::TestWithParam<PanCase> {};

TEST_P(PanReuse, RandomPansShowWhatAWholePassShows) {
  const PanCase& c = GetParam();
  CanvasFixture f;
  TcadBox& box = *f.box;
  box.drawSettings.FDi2D_han = c.d2d;
  box.drawSettings.FDi2Dsai_han = c.smooth;
  FillAcross(box, 130, c.extra == Extra::Dense ? 7000 : 420);
  if (c.extra == Extra::Grid) {
    GridSettings g = box.Grid();
    g.FGridview = 1;
    g.Grd_x = g.Grd_y = 10;
    box.SetGrid(g);
  }
  // Dense, the paper's left and bottom sides (at 0) lie across the view off pixel edges, where a
  // pan cuts them anew at its moved sides.
  const double off = c.extra == Extra::Dense ? 0.3 : 0;
  box.ZoomToBox(-off, 190 - off, 250 - off, -off);
  AddCrossersOfKeptSides(box, 131);
  if (c.extra == Extra::LongTexts) AddLongTextsAlongSides(box, 132);
  box.Paint_original(true);
  std::mt19937 rng(7);
  int reused = 0;
  for (int k = 0; k < 60; ++k) {
    // Mostly whole pixels along one axis (a level pan keeps the bottom and the top) or both; now
    // and then a part pixel or most of the canvas.
    const int kind = static_cast<int>(rng() % 10);
    double nx = static_cast<int>(rng() % 161) - 80, ny = static_cast<int>(rng() % 121) - 60;
    if (kind == 0) nx = 0;
    else if (kind == 1 || kind == 4 || kind == 5) ny = 0;
    else if (kind == 2) nx += 0.37;
    else if (kind == 3) nx = 400;
    if (c.extra == Extra::Overlay) box.ShowCanvasMessage(QStringLiteral(" 点なし "), false);
    if (c.extra == Extra::Change && k % 3 == 0) {
      Tdrawinp& store = box.MyDraw1();
      store.data_del(static_cast<int32_t>(rng() % store.Fdata.size()));
    }
    const double px = box.View().PixelsPerWorldMm();
    box.PanBy(nx / px, ny / px);
    box.Paint_original(true);
    reused += box.PanReusedPicture() ? 1 : 0;
    const QImage panned = ShownImage(box).copy();
    box.Drawit(true, false);  // the same view: a whole pass
    ASSERT_FALSE(box.PanReusedPicture());
    ASSERT_EQ(panned, ShownImage(box)) << "pan " << k << " by " << nx << ", " << ny << ": " << Differ(panned, ShownImage(box));
  }
  // The pans by whole pixels took the kept picture, unless the grid (laid out from the view) or
  // smoothing (a smoothed curve's coverage depends on its place on the image) is on.
  if (c.extra == Extra::Grid || c.smooth) EXPECT_EQ(reused, 0);
  else EXPECT_GE(reused, 3);
}

// The pan's band query against the area repaint's (the model): each band along a side of the
// views before and after random pans, the model searching the old view's display set and then
// the new one's, keeping of the texts and points only those one view takes and the other does
// not, and leaving the lines along a kept side (their cuts there are alike). The band query finds
// every element the model finds, and no other; along a kept side it looks for arcs only, so a
// text or point the model finds there alone must lie where the pan draws again anyway: its box
// within the strip the pan uncovers.
TEST(PanBands, FindWhatTheAreaQueryFinds) {
  CanvasFixture f;
  TcadBox& box = *f.box;
  FillAcross(box, 133);
  box.ZoomToBox(0, 190, 250, 0);
  AddCrossersOfKeptSides(box, 134);
  Tdrawinp& store = box.MyDraw1();
  const TRRmoziretu2& styles = box.FMyMoziRetu();
  std::mt19937 rng(11);
  for (int k = 0; k < 40; ++k) {
    const ViewTransform was = box.View();
    const double px = was.PixelsPerWorldMm();
    const double nx = static_cast<int>(rng() % 161) - 80, ny = k % 2 ? 0 : static_cast<int>(rng() % 121) - 60;
    box.PanBy(nx / px, ny / px);
    const ViewTransform now = box.View();
    const QueryContext oldQuery(was.left_x, was.left_y, was.Right_x, was.Right_y, was.Fbairitu);
    const QueryContext newQuery(now.left_x, now.left_y, now.Right_x, now.Right_y, now.Fbairitu);
    const bool levelMoved = was.left_x != now.left_x, uprightMoved = was.left_y != now.left_y;
    const double reach = std::max(16.0, std::ceil(1.5 * box.mm) + 10) / px, edge = 2 / px;
    const double rx = levelMoved ? reach : edge, ry = uprightMoved ? reach : edge;
    std::set<int32_t> model, modelKeptOnly, found;
    PanBandTables tables;
    ASSERT_TRUE(PanBandTablesOf(store, styles, tables));
    // The same query told each view's set by its marks (as the pan tells it) finds the same.
    std::array<std::vector<uint64_t>, 2> marks;
    for (size_t m = 0; m < 2; ++m) {
      const ViewTransform& v = m == 0 ? was : now;
      store.RefreshDisplaySet(v.left_x, v.left_y, v.Right_x, v.Right_y, v.Fbairitu);
      const uint64_t* bits = store.DisplayMarks({v.left_x, v.left_y, v.Right_x, v.Right_y, v.Fbairitu});
      ASSERT_NE(bits, nullptr);
      marks[m].assign(bits, bits + (store.Fdata.size() + 63) / 64);
    }
    PanBandTables marked = tables;
    MarkPanBandTables(marked, marks[0].data(), marks[1].data());
    for (const ViewTransform* v : {&was, &now}) {
      const double x0 = v->left_x, y0 = v->left_y, x1 = v->Right_x, y1 = v->Right_y;
      const std::array<std::pair<std::array<double, 4>, bool>, 4> bands = {{{{x0 - rx, y0 - ry, x0 + rx, y1 + ry}, levelMoved},
                                                                          {{x1 - rx, y0 - ry, x1 + rx, y1 + ry}, levelMoved},
                                                                          {{x0 - rx, y0 - ry, x1 + rx, y0 + ry}, uprightMoved},
                                                                          {{x0 - rx, y1 - ry, x1 + rx, y1 + ry}, uprightMoved}}};
      for (const auto& [b, moved] : bands) {
        std::vector<int32_t> out;
        ASSERT_TRUE(PanBandElements(tables, oldQuery, newQuery, b[0], b[1], b[2], b[3], !moved, out));
        found.insert(out.begin(), out.end());
        std::vector<int32_t> byMarks;
        std::vector<ElementBox> markedBoxes;
        ASSERT_TRUE(PanBandElements(marked, oldQuery, newQuery, b[0], b[1], b[2], b[3], !moved, byMarks, &markedBoxes));
        EXPECT_EQ(byMarks, out) << "pan " << k;
        // Cut in two along its length, at its middle and at the lower corner of an element found
        // (a corner on the cut), the halves take the band's elements, each once.
        const int along = b[2] - b[0] < b[3] - b[1] ? 1 : 0;
        std::vector<double> cuts{static_cast<float>(0.5 * (b[along] + b[along + 2]))};
        for (const ElementBox& e : markedBoxes)
          if (-e.side[2 + along] > b[along] && -e.side[2 + along] < b[along + 2]) cuts.push_back(-e.side[2 + along]);
        for (const double cut : {cuts.front(), cuts.back()}) {
          std::vector<int32_t> halves;
          for (const bool beyond : {false, true}) {
            std::array<double, 4> h = b;
            h[beyond ? along : along + 2] = cut;
            const BandHalf half{along, cut, beyond};
            ASSERT_TRUE(PanBandElements(marked, oldQuery, newQuery, h[0], h[1], h[2], h[3], !moved, halves, nullptr, &half));
          }
          std::sort(halves.begin(), halves.end());
          std::vector<int32_t> whole = out;
          std::sort(whole.begin(), whole.end());
          EXPECT_EQ(halves, whole) << "pan " << k << ", band cut at " << cut;
        }
        for (const ViewTransform* set : {&was, &now}) {
          store.RefreshDisplaySet(set->left_x, set->left_y, set->Right_x, set->Right_y, set->Fbairitu);
          TRsakuga entries;
          AreaDisplayEntries(store, styles, b[0], b[1], b[2], b[3], entries);
          for (const Rsakuga& e : entries) {
            const Rdata& d = store.Fdata[size_t(e.DataBan)];
            if ((d.ztyp == DrMozi || d.ztyp == DrTen) && oldQuery.WindowTakes(d) == newQuery.WindowTakes(d)) continue;
            if (!moved && d.ztyp == DrSen) continue;
            (moved || d.ztyp == Dren ? model : modelKeptOnly).insert(e.DataBan);
          }
        }
      }
    }
    for (const int32_t i : found) EXPECT_TRUE(model.count(i)) << "pan " << k << ": element " << i << " found, not in the model";
    for (const int32_t i : model) EXPECT_TRUE(found.count(i)) << "pan " << k << ": element " << i << " missed";
    // Found along a kept side alone: within the uncovered strip (world x between the two views'
    // left sides, or right sides) widened by the pan's margin.
    for (const int32_t i : modelKeptOnly) {
      if (found.count(i)) continue;
      const Rdata& d = store.Fdata[size_t(i)];
      double b[4];
      ASSERT_TRUE(ElementPaintBox(store, styles, d, b));
      const double lo = std::min(was.left_x, now.left_x) - reach, hi = std::max(was.left_x, now.left_x) + reach;
      const double lo2 = std::min(was.Right_x, now.Right_x) - reach, hi2 = std::max(was.Right_x, now.Right_x) + reach;
      EXPECT_TRUE((b[0] >= lo && b[2] <= hi) || (b[0] >= lo2 && b[2] <= hi2))
          << "pan " << k << ": kind " << int(d.ztyp) << " element " << i << " along a kept side, beyond the strip";
    }
  }
}

// The pan's paint boxes, taken for texts from the letters their element boxes counted, are
// those worked out from the strings, bit for bit, and fail where those fail: texts of every
// length and style, with codes, turned, with a style beyond the table or a corner not a number.
TEST(PanBands, PaintBoxesFromLettersAreThoseFromTheStrings) {
  CanvasFixture f;
  TcadBox& box = *f.box;
  FillAcross(box, 141);
  AddLongTextsAlongSides(box, 142);
  Tdrawinp& store = box.MyDraw1();
  const TRRmoziretu2& styles = box.FMyMoziRetu();
  std::mt19937 rng(143);
  const QString odd[] = {QStringLiteral("^a12"), QStringLiteral("W$1"), QStringLiteral("長い%%文字"), QString(),
                         QStringLiteral("x")};
  // Few enough texts the grid leaves unplaced for it to stay usable.
  for (int i = 0; i < 60; ++i) {
    Rdata d;
    d.ztyp = DrMozi;
    d.glp = 0, d.lay = 0, d.col = 1;
    d.no = static_cast<uint8_t>(i % 7 == 0 ? 200 + rng() % 50 : rng() % 9);
    d.mx1 = double(rng() % 300), d.my1 = double(rng() % 300), d.mx2 = d.mx1 + double(rng() % 90), d.my2 = d.my1 - 3;
    if (i % 23 == 0) d.my2 = std::numeric_limits<double>::quiet_NaN();
    store.FStrList.append(odd[rng() % 5]);
    d.s = static_cast<int32_t>(store.FStrList.size() - 1);
    store.cdata_add(d);
  }
  store.Dcls();
  PanBandTables tables;
  ASSERT_TRUE(PanBandTablesOf(store, styles, tables));
  const std::vector<Rdata>& records = std::as_const(store.Fdata).view();
  for (size_t i = 0; i < records.size(); ++i) {
    double want[4] = {}, got[4] = {};
    const bool known = ElementPaintBox(store, styles, records[i], want);
    ASSERT_EQ(BandPaintBox(tables, store, styles, static_cast<int32_t>(i), got), known) << "element " << i;
    if (known) {
      for (int c = 0; c < 4; ++c) EXPECT_EQ(got[c], want[c]) << "element " << i << " side " << c;
    }
    // From the element box alone: where it answers, the same box widened by a float's rounding at
    // most (the ends rounded outward), so the pixels it covers hold those of the record's box.
    double boxed[4] = {};
    if (!BoxedPaintBox(tables, store.ElementBoxes()[i], boxed)) continue;
    ASSERT_TRUE(known) << "element " << i;
    const Rdata& d = records[i];
    const bool point = d.ztyp == DrTen;
    const double ends[4] = {std::min(d.x1, point ? d.x1 : d.x2), std::min(d.y1, point ? d.y1 : d.y2),
                            std::max(d.x1, point ? d.x1 : d.x2), std::max(d.y1, point ? d.y1 : d.y2)};
    for (int c = 0; c < 4; ++c) {
      const double out = c < 2 ? want[c] - boxed[c] : boxed[c] - want[c];
      const double ulp = std::fabs(double(std::nextafter(float(ends[c]), HUGE_VALF)) - double(float(ends[c])));
      EXPECT_GE(out, 0) << "element " << i << " side " << c;
      EXPECT_LE(out, ulp + 1e-12 * (std::fabs(want[c]) + 1)) << "element " << i << " side " << c;
    }
  }
}

// Smoothed, an area drawn again (the pan's strips are such areas) shows what the whole pass shows
// there, up to the canvas's edges: the frame's outer half pixel no longer blends with what the
// image held before.
TEST(PanReuseAreas, ASmoothedAreaShowsWhatTheWholePassShows) {
  CanvasFixture f;
  TcadBox& box = *f.box;
  box.drawSettings.FDi2D_han = box.drawSettings.FDi2Dsai_han = true;
  FillAcross(box, 130);
  box.ZoomToBox(0, 190, 250, 0);
  box.Drawit(true, false);
  const QImage whole = ShownImage(box).copy();
  for (const QRect& area : {QRect(0, 0, 640, 480), QRect(600, 0, 40, 480), QRect(0, 470, 640, 10), QRect(100, 80, 300, 200)}) {
    box.RedrawRect(area);
    EXPECT_EQ(whole, ShownImage(box)) << area.x() << "," << area.y() << ": " << Differ(whole, ShownImage(box));
  }
  box.Drawit(true, false);
  EXPECT_EQ(whole, ShownImage(box)) << "a second whole pass: " << Differ(whole, ShownImage(box));
}

// At a screen's density (96 dpi: 25 mm of an arrow step is 94.5 pixels, 50 mm of a wheel step 189)
// the arrow keys and the wheel pan by whole pixels, so each step reuses the picture it has and
// shows what a whole pass shows; a part-pixel step drew the whole view again on every key. (A
// wheel step up or down uncovers too much of this small canvas for the reuse to pay.)
TEST(PanReuseSteps, ArrowKeysAndTheWheelReuseThePictureOnAScreen) {
  CanvasFixture f;
  TcadBox& box = *f.box;
  box.mm = 96 / 25.4;
  // A few figures well inside the view, so that the strips a step uncovers are all it draws.
  Tdrawinp& store = box.MyDraw1();
  for (int i = 0; i < 6; ++i) {
    Rdata d;
    d.ztyp = DrSen, d.col = 2, d.typ = 1;
    d.x1 = 80 + 10 * i, d.y1 = 60, d.x2 = 90 + 10 * i, d.y2 = 130;
    store.cdata_add(d);
  }
  Rdata c;
  c.ztyp = Dren, c.col = 3, c.typ = 1, c.ex1 = 125, c.ey1 = 95, c.r = 20, c.henpei = 1, c.syurokaku = 360;
  store.cdata_add(c);
  store.Dcls();
  box.ZoomToBox(0, 190, 250, 0);
  box.Paint_original(true);
  struct Step {
    const char* name;
    int key;          // an arrow key, or 0 for a wheel turn
    uint8_t wheel;    // the wheel's pan mode
    int32_t delta;
  };
  for (const Step& s : {Step{"right", 39, 0, 0}, Step{"up", 38, 0, 0}, Step{"left", 37, 0, 0}, Step{"down", 40, 0, 0},
                        Step{"wheel right", 0, 2, -120}}) {
    SCOPED_TRACE(s.name);
    if (s.key) {
      ASSERT_TRUE(box.NavigateByKey(s.key));
    } else {
      box.Wheel_UD_LR = s.wheel;
      ASSERT_TRUE(box.DoMouseWheel(0, s.delta));
    }
    EXPECT_TRUE(box.PanReusedPicture());
    const QImage panned = ShownImage(box).copy();
    box.Drawit(true, false);
    ASSERT_EQ(panned, ShownImage(box)) << Differ(panned, ShownImage(box));
  }
}

INSTANTIATE_TEST_SUITE_P(Canvas, PanReuse,
                         testing::Values(PanCase{"Plain", false, false, Extra::None},
                                         PanCase{"Direct2DAliased", true, false, Extra::None},
                                         PanCase{"Smooth", true, true, Extra::None},
                                         PanCase{"Grid", false, false, Extra::Grid},
                                         PanCase{"Overlay", false, false, Extra::Overlay},
                                         PanCase{"Changed", false, false, Extra::Change},
                                         PanCase{"Dense", false, false, Extra::Dense},
                                         PanCase{"DenseDirect2DAliased", true, false, Extra::Dense},
                                         PanCase{"LongTexts", false, false, Extra::LongTexts},
                                         PanCase{"SmoothChanged", true, true, Extra::Change}),
                         [](const testing::TestParamInfo<PanCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kelvo
