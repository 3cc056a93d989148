// The canvas's two screen updates of an area: a drawn message stays until the area is drawn again
// from the drawing, a deleted text leaves the screen, the running previews are put back inside the
// area only, and the element list commit draws what it stored.
#include "canvas/area_display_set.h"
#include "canvas/preview_layer.h"
#include "canvas/cad_box.h"
#include "canvas/pan_areas.h"
#include "canvas/text_hit.h"
#include "canvas_fixture.h"
#include "mixed_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::CanvasFixture;
using test::FillMixed;

struct AreaFixture : CanvasFixture {
  AreaFixture() {
    box->ZoomToBox(0, 250, 250, 0);
    box->Drawit(false, false);
  }
  QRgb At(int x, int y) const { return ShownImage(*box).pixel(x, y); }
  // Counts the pixels of the rectangle that differ from the background.
  int Inked(const QRect& r) const {
    const QImage shown = ShownImage(*box);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += shown.pixel(x, y) != background ? 1 : 0;
    return n;
  }
  QRgb background = 0;
};

TEST(AreaRedraw, ADrawnMessageStaysWhenShownAndGoesWhenTheAreaIsDrawnAgain) {
  AreaFixture f;
  const QRect area(0, 0, 200, 40);
  const QImage clean = ShownImage(*f.box).copy(area);
  f.ports.invalidated.clear();
  f.box->ShowCanvasMessage(QStringLiteral(" 点なし "), false);
  ASSERT_NE(ShownImage(*f.box).copy(area), clean);
  ASSERT_EQ(f.ports.invalidated.size(), 1u);  // shown as drawn
  f.box->ShowDrawnRect(area);
  EXPECT_NE(ShownImage(*f.box).copy(area), clean);
  f.box->RedrawRect(area);
  EXPECT_EQ(ShownImage(*f.box).copy(area), clean);
  EXPECT_EQ(f.ports.invalidated.back(), area);
}

// A note shown before a view step and lifted by the next mouse move leaves the new view's pixels:
// what it covered before the step is gone with the old view. Both a step that draws the whole view
// and a pan that reuses the kept picture.
TEST(AreaRedraw, ANoteLiftedAfterAViewStepLeavesTheNewViewsPixels) {
  for (const double pixels : {37.0, 2.5}) {
    SCOPED_TRACE(pixels);
    AreaFixture f;
    FillMixed(*f.box, 150, 11);
    f.box->Paint_original(true);
    f.box->ShowCanvasMessage(QStringLiteral(" 点なし "), false);
    const double px = f.box->View().PixelsPerWorldMm();
    f.box->PanBy(pixels / px, pixels / px);
    f.box->Paint_original(true);
    f.box->MouseMove(0, 400, 300);
    const QImage lifted = ShownImage(*f.box).copy();
    f.box->Drawit(true, false);  // the same view drawn whole
    EXPECT_EQ(lifted, ShownImage(*f.box));
  }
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

// An area drawn again shows exactly what the whole view's redraw shows there, on both contexts:
// over an unchanged drawing (no element that paints into the area is left out) and after
// deletions (what went is gone, what it covered is back).
TEST(AreaRedraw, AnAreaShowsWhatTheWholeRedrawShowsThere) {
  // The screen's own density, and a fine one whose point marks reach farther in pixels.
  for (const auto& [smooth, mm] : {std::pair{false, 0.0}, std::pair{true, 0.0}, std::pair{false, 16.0}}) {
    SCOPED_TRACE(testing::Message() << smooth << " " << mm);
    AreaFixture f;
    if (mm > 0) {
      f.box->mm = mm;
      f.box->ZoomToBox(0, 250, 250, 0);
    }
    f.box->drawSettings.FDi2D_han = smooth;
    FillMixed(*f.box, 21);
    f.box->Drawit(false, false);
    const QImage whole = ShownImage(*f.box).copy();
    std::mt19937 rng(4);
    for (int k = 0; k < 24; ++k) {
      const int w = 4 + static_cast<int>(rng() % 200), h = 4 + static_cast<int>(rng() % 150);
      const QRect area(static_cast<int>(rng() % 600), static_cast<int>(rng() % 440), w, h);
      f.box->RedrawRect(area);
      ASSERT_EQ(ShownImage(*f.box), whole) << area.x() << "," << area.y() << " " << w << "x" << h;
    }
    Tdrawinp& store = f.box->MyDraw1();
    for (int k = 0; k < 12; ++k) {
      const auto i = static_cast<int32_t>(rng() % store.Fdata.size());
      const Rdata d = std::as_const(store.Fdata)[static_cast<size_t>(i)];
      const double x = d.ztyp == DrSen ? d.x1 : d.ztyp == Dren ? d.ex1 : d.ztyp == DrTen ? d.tx1 : d.mx1;
      const double y = d.ztyp == DrSen ? d.y1 : d.ztyp == Dren ? d.ey1 : d.ztyp == DrTen ? d.ty1 : d.my1;
      store.data_del(i);
      f.box->InvalidateWorldRect(x - 30, y - 30, x + 30, y + 30);
      const QImage area = ShownImage(*f.box).copy();
      f.box->Drawit(false, false);
      QRect r;
      if (!f.box->WorldRectToDevice(x - 30, y - 30, x + 30, y + 30, r)) continue;
      r = r.intersected(QRect(0, 0, 640, 480));
      EXPECT_EQ(area.copy(r), ShownImage(*f.box).copy(r)) << "element " << i;
    }
  }
}

// The area filter as it was, the model: every text whose box is beside the area reads its
// string to bound how far its characters reach.
std::vector<int32_t> StringWalkEntries(Tdrawinp& store, const TRRmoziretu2& styles, double xlo, double ylo,
                                       double xhi, double yhi) {
  const ElementBox* boxes = store.ElementBoxes();
  const std::vector<Rdata>& records = std::as_const(store.Fdata).view();
  const float fxlo = FloatDown(xlo), fxhi = FloatUp(xhi), fylo = FloatDown(ylo), fyhi = FloatUp(yhi);
  const bool usable = std::isfinite(fxlo) && std::isfinite(fxhi) && std::isfinite(fylo) && std::isfinite(fyhi);
  const auto textBeside = [&](const Rdata& d) {
    if (d.no >= styles.size() || d.s < 0 || d.s >= store.FStrList.size()) return false;
    const QString& str = store.FStrList[d.s];
    for (const QChar c : str)
      if (c == u'^' || c == u'$' || c == u'&' || c == u'%' || c == u'#' || c == QChar(0x30FB) || c == QChar(0xFF65))
        return false;
    const Rmoziretu2& st = styles[d.no];
    const double size = 0.1 * std::max(std::fabs(double(st.Haba)), std::fabs(double(st.takasa)));
    const double reach = (static_cast<double>(str.size()) + 2) * (size + 0.1 * std::fabs(double(st.Pitch))) + size;
    const double tx1 = std::min(d.mx1, d.mx2) - reach, tx2 = std::max(d.mx1, d.mx2) + reach;
    const double ty1 = std::min(d.my1, d.my2) - reach, ty2 = std::max(d.my1, d.my2) + reach;
    return tx2 < xlo || ty2 < ylo || tx1 > xhi || ty1 > yhi;
  };
  std::vector<int32_t> out;
  for (const Rsakuga& e : store.FSakugaData) {
    if (!usable || e.DataBan < 0 || static_cast<size_t>(e.DataBan) >= records.size()) {
      out.push_back(e.DataBan);
      continue;
    }
    const ElementBox& k = boxes[e.DataBan];
    const bool beside = k.side[0] < fxlo || k.side[1] < fylo || -k.side[2] > fxhi || -k.side[3] > fyhi;
    const Rdata& d = records[static_cast<size_t>(e.DataBan)];
    const bool boxed = d.ztyp == DrSen || d.ztyp == Dren || d.ztyp == DrTen;
    if (!beside || (!boxed && !(d.ztyp == DrMozi && textBeside(d)))) out.push_back(e.DataBan);
  }
  return out;
}

// Texts of long strings in large, pitched styles, turned, vertical, coded and with second ends
// anywhere, some far outside the view, among lines and arcs.
void FillLongTexts(TcadBox& box, uint32_t seed) {
  Tdrawinp& store = box.MyDraw1();
  std::mt19937 rng(seed);
  for (int j = 1; j <= 6; ++j) {
    Rmoziretu2& st = box.FMyMoziRetu()[j];
    st.takasa = static_cast<uint16_t>(20 + rng() % 400), st.Haba = static_cast<uint16_t>(10 + rng() % 400);
    st.Pitch = static_cast<int16_t>(static_cast<int>(rng() % 81) - 20);
  }
  std::uniform_real_distribution<double> pos(-300, 550), len(-80, 80), unit(0, 1);
  const QString letters = QStringLiteral("壁柱AbcXyz0123 長い文字列の見出し^%");
  for (int i = 0; i < 300; ++i) {
    Rdata d;
    d.glp = 0, d.lay = static_cast<uint8_t>(rng() % 2);
    d.col = static_cast<uint8_t>(1 + rng() % 9), d.typ = static_cast<uint8_t>(1 + rng() % 5);
    const double x = pos(rng), y = pos(rng);
    switch (rng() % 4) {
      case 0:
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + len(rng), d.y2 = y + len(rng);
        break;
      case 1:
        d.ztyp = Dren;
        d.ex1 = x, d.ey1 = y, d.r = 1 + 40 * unit(rng), d.henpei = rng() % 3 == 0 ? 0.5 : 1;
        d.kaisikaku = 360 * unit(rng), d.syurokaku = 360 * unit(rng), d.katamuki = 360 * unit(rng);
        break;
      default: {
        d.ztyp = DrMozi;
        d.no = static_cast<uint8_t>(rng() % 7);
        QString str;
        const int n = 1 + static_cast<int>(rng() % 60);
        // Most strings without the code characters (the last two letters), so that most texts
        // are bounded by their letters.
        const bool coded = rng() % 8 == 0;
        const auto choices = static_cast<uint32_t>(coded ? letters.size() : letters.size() - 2);
        for (int c = 0; c < n; ++c) str.append(letters[static_cast<qsizetype>(rng() % choices)]);
        store.FStrList.append(str);
        d.s = static_cast<int32_t>(store.FStrList.size() - 1);
        d.kakudo = rng() % 2 == 0 ? 360 * unit(rng) : 90 * static_cast<double>(rng() % 4);
        const double a = d.kakudo * M_PI / 180, run = rng() % 4 == 0 ? len(rng) : 3 * n;
        d.mx1 = x, d.my1 = y, d.mx2 = x + run * std::cos(a), d.my2 = y + run * std::sin(a);
        d.y_t = rng() % 4 == 0 ? 32 : 0;  // some vertical
        break;
      }
    }
    store.cdata_add(d);
  }
  store.Dcls();
}

// After each erase (a text by its region, a line or an arc by its surroundings) the area drawn
// again shows what the whole redraw shows there, on both contexts, and for areas of every size in
// and out of the view the filter keeps the entries the walk over every text's string keeps.
TEST(AreaRedraw, AfterErasesTheAreaShowsTheWholeRedrawAndTheFilterKeepsWhatTheStringWalkKeeps) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    AreaFixture f;
    f.box->drawSettings.FDi2D_han = smooth;
    FillLongTexts(*f.box, smooth ? 31 : 17);
    f.box->Drawit(false, false);
    Tdrawinp& store = f.box->MyDraw1();
    const TRRmoziretu2& styles = f.box->drawing().FMyMoziRetu;
    std::mt19937 rng(smooth ? 8 : 3);
    std::uniform_real_distribution<double> pos(-400, 650), size(0, 1);
    for (int k = 0; k < 24; ++k) {
      // Now and then the last erase is taken back and done again, and the view drawn afresh.
      if (k % 6 == 5) {
        store.TurnJournal();
        if (k % 12 == 11) store.TurnJournal();
        f.box->Drawit(false, false);
      }
      for (int r = 0; r < 12; ++r) {
        const double x = pos(rng), y = pos(rng);
        const double w = std::pow(10.0, 4 * size(rng) - 1), h = std::pow(10.0, 4 * size(rng) - 1);
        TRsakuga kept;
        AreaDisplayEntries(store, styles, x, y, x + w, y + h, kept);
        std::vector<int32_t> indices;
        for (const Rsakuga& e : kept) indices.push_back(e.DataBan);
        ASSERT_EQ(indices, StringWalkEntries(store, styles, x, y, x + w, y + h)) << k << ": " << x << ", " << y;
      }
      const auto i = static_cast<int32_t>(rng() % store.Fdata.size());
      const Rdata d = std::as_const(store.Fdata)[static_cast<size_t>(i)];
      const size_t shown = f.ports.invalidated.size();
      QRect area;
      if (d.ztyp == DrMozi) {
        DeleteTextAt(*f.box, i, d.no < styles.size() ? styles[d.no].takasa * 0.1 : 0);
        if (f.ports.invalidated.size() == shown) continue;  // outside the view
        area = f.ports.invalidated.back();
      } else {
        const double x = d.ztyp == DrSen ? d.x1 : d.ex1, y = d.ztyp == DrSen ? d.y1 : d.ey1;
        store.data_del(i);
        f.box->InvalidateWorldRect(x - 20, y - 20, x + 20, y + 20);
        if (!f.box->WorldRectToDevice(x - 20, y - 20, x + 20, y + 20, area)) continue;
        area = area.intersected(QRect(0, 0, 640, 480));
      }
      const QImage repainted = ShownImage(*f.box).copy();
      f.box->Drawit(false, false);
      EXPECT_EQ(repainted.copy(area), ShownImage(*f.box).copy(area)) << "erase " << k << ", element " << i;
    }
  }
}

// A view of `count` mixed elements (from `seed`) and long texts in many styles (from seed + 6).
struct DenseAreas : AreaFixture {
  DenseAreas(uint32_t seed, int count) {
    FillMixed(*box, seed, count);
    FillLongTexts(*box, seed + 6);
  }
  Tdrawinp& store = box->MyDraw1();
  const TRRmoziretu2& styles = box->drawing().FMyMoziRetu;
};

// The entries found for each of `areas` are those the string walk of the display set keeps there.
void ExpectEachAsTheWalk(Tdrawinp& store, const TRRmoziretu2& styles, const std::vector<AreaBox>& areas,
                         const std::vector<TRsakuga>& found, const std::string& round) {
  ASSERT_EQ(found.size(), areas.size()) << round;
  for (size_t j = 0; j < areas.size(); ++j) {
    const AreaBox& a = areas[j];
    std::vector<int32_t> indices;
    for (const Rsakuga& e : found[j]) indices.push_back(e.DataBan);
    ASSERT_EQ(indices, StringWalkEntries(store, styles, a.xlo, a.ylo, a.xhi, a.yhi))
        << round << ", area " << j << ": " << a.xlo << ", " << a.ylo << ", " << a.xhi << ", " << a.yhi;
  }
}

// Several areas searched at once (as a pan searches its strips) keep, each, what the string walk
// keeps for that area alone, in the display set's order: on a display set large enough to be
// walked in slices, with areas large enough to be walked together and small enough to be found
// in the grid, areas outside the view and one whose side is not a number, and on a display set
// left behind by erases (walked, entries beyond the elements kept).
TEST(AreaRedraw, AreasSearchedTogetherKeepWhatEachAloneKeeps) {
  DenseAreas f(23, 48000);
  Tdrawinp& store = f.store;
  const TRRmoziretu2& styles = f.styles;
  const auto refresh = [&] {
    store.RefreshDisplaySet(f.box->left_x, f.box->left_y, f.box->Right_x, f.box->Right_y, f.box->Fbairitu);
  };
  refresh();
  ASSERT_GE(store.FSakugaData.size(), size_t(32768));
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> pos(-100, 350), size(0, 1);
  for (int k = 0; k < 10; ++k) {
    if (k % 5 == 4) {
      for (int n = 0; n < 3; ++n) store.data_del(static_cast<int32_t>(rng() % store.Fdata.size()));
    } else {
      refresh();
    }
    std::vector<AreaBox> areas;
    const int count = 1 + static_cast<int>(rng() % 6);
    for (int j = 0; j < count; ++j) {
      const double x = pos(rng), y = pos(rng);
      // From a hair to most of the view: strips and spots.
      const double w = std::pow(10.0, 3.5 * size(rng) - 1), h = std::pow(10.0, 3.5 * size(rng) - 1);
      areas.push_back({x, y, x + w, y + h});
    }
    if (k == 3) areas.push_back({std::numeric_limits<double>::quiet_NaN(), 0, 100, 100});
    std::vector<TRsakuga> found;
    AreasDisplayEntries(store, styles, areas, found);
    ExpectEachAsTheWalk(store, styles, areas, found, "round " + std::to_string(k));
    if (testing::Test::HasFatalFailure()) return;
  }
}

// A pan's large areas are searched in two halves across their longer sides, cut at their middles
// rounded to floats: the lines, points and texts that begin, end or lie on a cut, or cross it, are
// each kept once, in the set's order, as the string walk keeps them; in an upright area and a
// level one searched together (both halved), and in one searched with a small one (not halved).
TEST(AreaRedraw, AreasSearchedInHalvesKeepEachElementOnceAtTheCut) {
  AreaFixture f;
  FillMixed(*f.box, 41, 20000);
  Tdrawinp& store = f.box->MyDraw1();
  const TRRmoziretu2& styles = f.box->drawing().FMyMoziRetu;
  const std::array<AreaBox, 2> large = {AreaBox{30.3, 10.1, 35.7, 61.1}, AreaBox{20.2, 60.3, 71.1, 65.6}};
  store.FStrList.append(QStringLiteral("壁柱Ab"));
  const auto s = static_cast<int32_t>(store.FStrList.size() - 1);
  for (const AreaBox& a : large) {
    const int along = a.xhi - a.xlo < a.yhi - a.ylo ? 1 : 0;
    const double lo = along ? FloatDown(a.ylo) : FloatDown(a.xlo), hi = along ? FloatUp(a.yhi) : FloatUp(a.xhi);
    const double cut = static_cast<float>(0.5 * (lo + hi));
    const double across0 = along ? a.xlo : a.ylo;
    // Along the cut, at positions across the area: (from, to) along the cut's axis.
    const std::array<std::pair<double, double>, 5> spans = {
        {{cut, cut + 7}, {cut - 7, cut}, {cut - 1, cut + 1}, {cut, cut}, {std::nextafter(cut, 0.0), cut}}};
    for (int k = 0; k < 20; ++k) {
      const double across = across0 + 0.3 * k + 0.05;
      for (const auto& [from, to] : spans) {
        Rdata d;
        d.lay = static_cast<uint8_t>(k % 2), d.col = 1, d.typ = 1, d.ztyp = DrSen;
        d.x1 = along ? across : from, d.y1 = along ? from : across;
        d.x2 = along ? across + 0.5 : to, d.y2 = along ? to : across + 0.5;
        store.cdata_add(d);
      }
      Rdata p;
      p.lay = static_cast<uint8_t>(k % 2), p.col = 1, p.ztyp = DrTen;
      p.tx1 = along ? across : cut, p.ty1 = along ? cut : across;
      store.cdata_add(p);
      Rdata t;
      t.lay = static_cast<uint8_t>(k % 2), t.col = 1, t.ztyp = DrMozi, t.no = 1, t.s = s;
      t.mx1 = along ? across : cut, t.my1 = along ? cut : across;
      t.mx2 = t.mx1 + (along ? 0 : 12), t.my2 = t.my1 + (along ? 12 : 0);
      t.kakudo = along ? 90 : 0;
      store.cdata_add(t);
    }
  }
  store.Dcls();
  const std::array<double, 5> view = {f.box->left_x, f.box->left_y, f.box->Right_x, f.box->Right_y, f.box->Fbairitu};
  const std::vector<std::vector<AreaBox>> rounds = {{large[0], large[1]}, {large[0], AreaBox{100, 100, 103, 104}}};
  for (size_t k = 0; k < rounds.size(); ++k) {
    store.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
    std::vector<TRsakuga> found;
    WindowAreasEntries(store, styles, rounds[k], view, found);
    ExpectEachAsTheWalk(store, styles, rounds[k], found, "round " + std::to_string(k));
    for (const TRsakuga& list : found) {
      std::vector<int32_t> indices;
      for (const Rsakuga& e : list) indices.push_back(e.DataBan);
      std::sort(indices.begin(), indices.end());
      EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end()) << "round " << k << ": twice";
    }
  }
}

// A pan's areas found from the window its display set answers keep what the string walk of that
// set keeps, in its order, whichever way the set was left before: fresh, shifted as a pan shifts
// it, mended after a shown element's deletion, extended by appends, or out of date (layer states
// changed, an element deleted behind its back: the set is made the window's answer first).
TEST(AreaRedraw, WindowAreasKeepWhatTheWalkOfTheSetKeeps) {
  DenseAreas f(31, 40000);
  Tdrawinp& store = f.store;
  const TRRmoziretu2& styles = f.styles;
  enum Left { kFresh, kShifted, kMended, kAppended, kStatesChanged, kDeleted };
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> pos(-100, 350), size(0, 1);
  std::array<double, 5> view = {f.box->left_x, f.box->left_y, f.box->Right_x, f.box->Right_y, f.box->Fbairitu};
  for (int k = 0; k < 18; ++k) {
    const Left left = Left(k % 6);
    store.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
    switch (left) {
      case kFresh: break;
      case kShifted: {
        // Far enough for tens of thousands of elements near the sides (tested in slices).
        const double dx = 160 * size(rng) - 80, dy = 160 * size(rng) - 80;
        const std::array<double, 5> to = {view[0] + dx, view[1] + dy, view[2] + dx, view[3] + dy, view[4]};
        ASSERT_TRUE(store.ShiftDisplaySet(view[0], view[1], view[2], view[3], to[0], to[1], to[2], to[3], to[4]));
        view = to;
        break;
      }
      case kMended:
        for (int n = 0; n < 3; ++n)
          store.data_del_shown(store.FSakugaData[rng() % store.FSakugaData.size()].DataBan);
        break;
      case kAppended: {
        const std::vector<Rdata> copies = {std::as_const(store.Fdata)[rng() % store.Fdata.size()],
                                           std::as_const(store.Fdata)[rng() % store.Fdata.size()]};
        store.cdata_add_shaped(copies, [](Rdata&) { return true; });
        break;
      }
      case kStatesChanged:
        store.FRead_Check[LayerIndex(0, 2)] = store.FRead_Check[LayerIndex(0, 2)] == 2 ? 1 : 2;
        break;
      case kDeleted:
        store.data_del(static_cast<int32_t>(rng() % store.Fdata.size()));
        break;
    }
    std::vector<AreaBox> areas;
    for (int j = 0; j < 4; ++j) {
      const double x = pos(rng), y = pos(rng);
      const double w = std::pow(10.0, 3 * size(rng) - 1), h = std::pow(10.0, 3 * size(rng) - 1);
      areas.push_back({x, y, x + w, y + h});
    }
    // Strips along a side of the view, as a pan's, narrow and wide.
    areas.push_back({view[2] - 30, view[1] - 5, view[2] + 5, view[3] + 5});
    areas.push_back({view[0] - 5, view[1] - 5, view[0] + 90, view[3] + 5});
    std::vector<TRsakuga> found;
    WindowAreasEntries(store, styles, areas, view, found);
    ExpectEachAsTheWalk(store, styles, areas, found, "round " + std::to_string(k) + " (left " + std::to_string(left) + ")");
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(AreaRedraw, TheRunningPreviewsStayOverTheAreaAndTheirSwitchesAreKept) {
  AreaFixture f;
  f.background = f.At(300, 300);
  // A command's XOR preview: a horizontal line across the canvas.
  const auto preview = test::XorLinePreview(0, 100, 640, 100);
  f.box->handlers().RegisterRedraw(StateName(f.box->FButonType), {nullptr, preview});
  preview(*f.box);
  f.box->P_Switch = false;  // the preview is on the screen
  const QRgb line = f.At(320, 100);
  ASSERT_NE(line, f.background);
  f.box->RedrawRect(QRect(300, 90, 40, 20));
  EXPECT_EQ(f.At(320, 100), line);   // still shown inside
  EXPECT_EQ(f.At(100, 100), line);   // and outside
  EXPECT_NE(f.box->image().pixel(320, 100), line) << "the preview went into the picture";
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
