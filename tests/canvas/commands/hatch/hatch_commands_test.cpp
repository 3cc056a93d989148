// Hatching on the canvas driven with world clicks: the point mode with its curve picks and void
// clicks, the preview and its full redraw, the two-corner rectangles, base points, step backs, the
// compute with its Escape interrupt, its single undo step and its refused pitch, the range hatch,
// and the held boundary.
#include "canvas/commands/hatch/hatch_commands.h"
#include "canvas/preview_layer.h"

#include "calc_objects/hatch/hatch_lines.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/xor_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {
namespace {

using test::CommandBoard;
using test::XorLedger;

constexpr TShiftState kLeft = 8, kShiftLeft = 9, kRight = 16;

struct HatchBoard : CommandBoard {
  XorLedger ledger;
  HatchBoard() {
    ledger.Attach(*box);
    box->SunPo.H_D1 = {10, 10};
    box->SunPo.H_kakudo = 0;
    box->SunPo.Bunkatu = 0;
  }
  THachiTenobj* Hatch() { return box->MyHachiTen.get<THachiTenobj>(); }
  int32_t Points() { return Hatch() ? Hatch()->ichi() : -1; }
  int PointNotes() {
    const std::vector<int> p = Posted();
    return static_cast<int>(std::count(p.begin(), p.end(), static_cast<int>(panel_note::kPointGiven)));
  }
  void Op(std::string_view name, bool flag = false) { box->RunCommandOperation(name, flag); }
  void Square(double x0, double y0, double x1, double y1) {
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}) Click(x, y);
  }
  void AddCircle(double cx, double cy, double r) {
    Rdata d{};
    d.ztyp = Dren;
    d.typ = 1, d.col = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1, d.kaisikaku = 0, d.syurokaku = 360;
    box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
    box->RebuildDisplaySet();
  }
};

TEST(HatchPointMode, CornersNotifyFromTheSecondAndTheComputeIsOneUndoStep) {
  HatchBoard f;
  f.Start(dtHachiTen);
  f.Square(0, 0, 100, 50);
  EXPECT_EQ(f.Points(), 5);
  EXPECT_EQ(f.PointNotes(), 4);  // not for the first point
  f.Op("Hachiten_keisan");
  const auto lines = f.Lines();
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    EXPECT_NEAR(l.y1, l.y2, 1e-9);
    EXPECT_GE(std::min(l.x1, l.x2), -1e-6);
    EXPECT_LE(std::max(l.x1, l.x2), 100 + 1e-6);
  }
  ASSERT_NE(f.Hatch(), nullptr);  // the boundary stays for another compute
  Undo2(*f.box);
  EXPECT_TRUE(f.Lines().empty());
  EXPECT_TRUE(f.ledger.Balanced());
}

// The committed lines show on the screen as a redraw draws them: in the pen's dashed line type
// (the board's pen), not solid.
TEST(HatchPointMode, CommittedLinesAreDrawnInTheLineTypeTheyAreStoredIn) {
  HatchBoard f;
  ASSERT_EQ(f.box->FPentyp, 2);
  f.Start(dtHachiTen);
  f.Square(0, 0, 100, 50);
  f.Op("Hachiten_keisan");
  ASSERT_FALSE(f.Lines().empty());
  for (const Rdata& d : f.Elements()) EXPECT_EQ(d.typ, 2);
  const QImage shown = ShownImage(*f.box).copy();
  f.box->Drawit(true, true);
  const QImage fresh = ShownImage(*f.box).copy();
  // Along the hatch line at y = 20, away from the boundary.
  const int y = f.Py(20);
  int differ = 0, gaps = 0, ink = 0;
  const QRgb background = fresh.pixel(f.Px(50), f.Py(25));
  for (int x = f.Px(5); x <= f.Px(95); ++x) {
    differ += shown.pixel(x, y) != fresh.pixel(x, y);
    (fresh.pixel(x, y) == background ? gaps : ink)++;
  }
  EXPECT_GT(gaps, 0);  // the redraw shows the dashes
  EXPECT_GT(ink, 0);
  EXPECT_EQ(differ, 0);
}

TEST(HatchPointMode, CurvePickFollowsTheCircleButNeverForTheFirstPoint) {
  HatchBoard f;
  f.AddCircle(0, 0, 50);
  f.Start(dtHachiTen);
  f.Click(50, 0);  // the first point lies on the circle: a plain vertex
  EXPECT_EQ(f.Points(), 1);
  EXPECT_FALSE(f.Hatch()->Entocyu());
  f.Click(0, 50);  // now a click on the circle threads it
  EXPECT_TRUE(f.Hatch()->Entocyu());
  EXPECT_EQ(f.PointNotes(), 0);
  EXPECT_EQ(f.box->MyDraw1().Fdata[0].flg, 0);
}

// A loop closes only on its first point again: four corners without the first once more leave
// the outline open, which is told with its two free ends ringed while the message is up (the rings
// go with it), and nothing is hatched; a second loop left open after a closed one is refused the
// same way.
TEST(HatchPointMode, AnOutlineNotBackAtItsFirstPointIsToldAndHatchesNothing) {
  struct Case {
    const char* name;
    std::vector<Tpointdbl> clicks;
    Tpointdbl from, to;
  } cases[] = {
      {"four corners", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0}, {0, 100}},
      {"a closed square and an open one",
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {20, 20}, {80, 20}, {80, 80}},
       {20, 20},
       {80, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchBoard f;
    ScopedScriptedDialogs dialogs;
    f.Start(dtHachiTen);
    for (const Tpointdbl& p : c.clicks) f.Click(p.x, p.y);
    std::vector<GdiCall> log;
    f.box->contextLog = &log;
    f.Op("Hachiten_keisan");
    f.box->contextLog = nullptr;
    EXPECT_EQ(dialogs->shown, QStringList{QString::fromUtf16(kOutlineNotClosed)});
    EXPECT_TRUE(f.Elements().empty());
    std::vector<QPoint> rings;
    for (const GdiCall& g : log)
      if (g.name == "Ellipse")
        rings.push_back(QPoint(int((g.args.at(0) + g.args.at(2)) / 2), int((g.args.at(1) + g.args.at(3)) / 2)));
    // Each ring drawn for the message and drawn again after it, which takes it off.
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(rings[0], rings[2]);
    EXPECT_EQ(rings[1], rings[3]);
    EXPECT_TRUE(ShownImage(*f.box) == f.box->image()) << "a ring stayed after the message";
    rings.resize(2);
    for (const Tpointdbl& e : {c.from, c.to}) {
      const QPoint p(f.Px(e.x), f.Py(e.y));
      EXPECT_TRUE(std::any_of(rings.begin(), rings.end(), [&](QPoint r) { return (r - p).manhattanLength() <= 1; }))
          << e.x << "," << e.y;
    }
    // Closed on its first point, the same outline hatches.
    f.Click(c.clicks[c.clicks.size() == 4 ? 0 : 5].x, c.clicks[c.clicks.size() == 4 ? 0 : 5].y);
    f.Op("Hachiten_keisan");
    EXPECT_FALSE(f.Lines().empty());
    EXPECT_EQ(dialogs->shown.size(), 1);
  }
}

TEST(HatchPointMode, RightClickWithNothingToReadIsVoid) {
  HatchBoard f;
  f.Start(dtHachiTen);
  f.Click(0, 0);
  f.Click(77.3, 41.9, kRight);  // no element and no grid: nothing to read
  EXPECT_EQ(f.Points(), 1);
  EXPECT_EQ(f.PointNotes(), 0);
}

TEST(HatchRectangleCorners, TurnedByTheAxisAndFlatCornersStayTurned) {
  struct Row {
    Tpointdbl s, d;
    double axis;
    std::vector<Tpointdbl> want;
  };
  const double c = std::cos(M_PI / 6), h = 0.5;
  const Row rows[] = {
      {{0, 0}, {40, 30}, 0, {{0, 0}, {0, 30}, {40, 30}, {40, 0}, {0, 0}}},
      // Corners along the turned sides: the projections of the diagonal on them.
      {{0, 0}, {40, 30}, 30, {{0, 0}, {(40 * c + 30 * h) * c, (40 * c + 30 * h) * h}, {40, 30},
                              {-(-40 * h + 30 * c) * h, (-40 * h + 30 * c) * c}, {0, 0}}},
      // Two corners on one horizontal: still the turned rectangle the band shows.
      {{0, 0}, {10, 0}, 30, {{0, 0}, {10 * c * c, 10 * c * h}, {10, 0}, {10 * h * h, -10 * h * c}, {0, 0}}},
      {{5, 5}, {5, 5}, 30, {}},
  };
  for (const Row& r : rows) {
    const std::vector<Tpointdbl> got = HatchRectangle(r.s, r.d, r.axis);
    ASSERT_EQ(got.size(), r.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, r.want[i].x, 1e-9) << i;
      EXPECT_NEAR(got[i].y, r.want[i].y, 1e-9) << i;
    }
  }
}

TEST(HatchTwoCorner, EachRectangleNotifiesTheBandBalancesAndBackRemovesOne) {
  HatchBoard f;
  f.Start(dtHachi2ten);
  f.Click(0, 0);
  f.Move(20, 10);
  f.Click(40, 30);
  f.Click(100, 0);
  f.Move(120, 10);
  f.Click(140, 30);
  EXPECT_EQ(f.Points(), 10);
  EXPECT_EQ(f.PointNotes(), 2);
  EXPECT_TRUE(f.ledger.Balanced());
  EXPECT_GT(f.ledger.Drawn(), 0);
  const RHachiData& v = f.Hatch()->MyhachiData()[1];
  EXPECT_DOUBLE_EQ(v.x, 0);
  EXPECT_DOUBLE_EQ(v.y, 30);
  f.Op("HachitenBack");
  EXPECT_EQ(f.Points(), 5);
}

TEST(HatchBasePoint, ShiftClickInEachModeWithAndWithoutABoundary) {
  {
    HatchBoard f;  // point mode, no boundary yet: one is made to hold the base point
    f.Start(dtHachiTen);
    f.Click(30, 20, kShiftLeft);
    ASSERT_NE(f.Hatch(), nullptr);
    EXPECT_EQ(f.Points(), 0);
    EXPECT_EQ(f.Hatch()->Fk_x(), 30);
    EXPECT_EQ(f.box->FButonType, dtHachiTen);
  }
  {
    HatchBoard f;  // two-corner mode, no boundary: nothing
    f.Start(dtHachi2ten);
    f.Click(30, 20, kShiftLeft);
    EXPECT_EQ(f.Hatch(), nullptr);
    f.Click(0, 0);
    f.Click(10, 10);
    f.Click(30, 20, kShiftLeft);
    EXPECT_EQ(f.Hatch()->Fk_y(), 20);
    EXPECT_EQ(f.Points(), 5);
  }
  {
    HatchBoard f;  // the base-point state: a plain click moves it and the release adds nothing
    f.Start(dtHachiTen);
    f.Click(0, 0);
    f.Click(50, 0);
    f.box->SwitchCommand(dtHachitenHen, Keep::Everything);
    f.Click(7, 8);
    EXPECT_EQ(f.box->FButonType, dtHachiTen);
    EXPECT_EQ(f.Hatch()->Fk_x(), 7);
    EXPECT_EQ(f.Points(), 2);
    f.Click(50, 50);
    f.Op("HachitenBack");
    EXPECT_EQ(f.Points(), 2);
  }
  {
    HatchBoard f;  // a single vertex stays
    f.Start(dtHachiTen);
    f.Click(0, 0);
    f.Op("HachitenBack");
    EXPECT_EQ(f.Points(), 1);
  }
}

TEST(HatchCompute, EscapeHeldDuringTheCommitKeeps1999LinesAsOneUndoStep) {
  HatchBoard f;
  f.box->SunPo.H_D1 = {0.01, 0.01};
  f.box->SunPo.H_kakudo = 90;
  f.Start(dtHachiTen);
  f.Square(0, 0, 60, 10);  // 6000 vertical lines
  // The user presses Escape once the lines are being committed.
  test::EscapeScript() = [&f] { return !f.Lines().empty(); };
  f.Op("Hachiten_keisan");
  test::EscapeScript() = nullptr;
  EXPECT_EQ(f.Lines().size(), 1999u);
  Undo2(*f.box);
  EXPECT_TRUE(f.Lines().empty());
}

TEST(HatchRange, NothingSelectedLeavesTheUndoJournalAndFreesTheBoundary) {
  HatchBoard f;
  f.box->AddLineEntity(f.box->MyDraw1(), 0, 0, 10, 10);
  f.Start(dtHachiHani);
  f.Op("HachiHani_keisan");
  EXPECT_EQ(f.Hatch(), nullptr);
  Undo2(*f.box);
  EXPECT_TRUE(f.Elements().empty() || f.Lines().empty());
}

TEST(HatchRange, AnOpenOutlineIsToldAndItsFreeEndsAreRinged) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 4>> lines;
    bool open;
  } cases[] = {
      {"an L", {{0, 0, 100, 0}, {100, 0, 100, 50}}, true},
      {"a closed square", {{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchBoard f;
    ScopedScriptedDialogs dialogs;
    Tdrawinp& store = f.box->MyDraw1();
    store.FRead_Check.fill(2);
    for (const auto& l : c.lines) f.box->AddLineEntity(store, l[0], l[1], l[2], l[3]);
    for (Rdata& d : store.Fdata) d.flg = 1;
    store.Dcls();
    f.Start(dtHachiHani);
    std::vector<GdiCall> log;
    f.box->contextLog = &log;
    f.Op("HachiHani_keisan");
    f.box->contextLog = nullptr;
    std::vector<QPoint> rings;
    for (const GdiCall& g : log)
      if (g.name == "Ellipse")
        rings.push_back(QPoint(int((g.args.at(0) + g.args.at(2)) / 2), int((g.args.at(1) + g.args.at(3)) / 2)));
    if (!c.open) {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      EXPECT_TRUE(rings.empty());
      EXPECT_GT(f.Lines().size(), c.lines.size());
      continue;
    }
    EXPECT_EQ(dialogs->shown, QStringList{QString::fromUtf16(kOutlineNotClosed)});
    EXPECT_EQ(f.Lines().size(), c.lines.size());
    const std::vector<QPoint> ends{{f.box->WorldToPixelX(0), f.box->WorldToPixelY(0)},
                                   {f.box->WorldToPixelX(100), f.box->WorldToPixelY(50)}};
    // Each free end is ringed while the message is up, and the ring drawn again takes it off after.
    ASSERT_EQ(rings.size(), 4u);
    for (const QPoint& e : ends)
      EXPECT_TRUE(std::any_of(rings.begin(), rings.end(), [&](QPoint r) { return (r - e).manhattanLength() <= 1; }))
          << e.x() << "," << e.y();
  }
}

TEST(HatchHold, TheBoundarySurvivesACancelAndItsPreviewReturnsUntilReleased) {
  HatchBoard f;
  f.box->FhatchHozi = true;
  f.Start(dtHachiTen);
  f.Square(0, 0, 40, 40);
  f.box->SwitchCommand(dtSen);
  ASSERT_NE(f.Hatch(), nullptr);
  int drawn = 0;
  auto seg = f.box->figures.SenTos;
  f.box->figures.SenTos = [&drawn, seg](TcadBox& b, double x1, double y1, double x2, double y2, uint8_t t) {
    if (b.pen.mode == PenMode::Copy && x1 == 0 && y1 == 0 && x2 == 40 && y2 == 0) ++drawn;
    seg(b, x1, y1, x2, y2, t);
  };
  f.box->handlers().RedrawPreviews(*f.box, f.box->FButonType, false);  // what a full redraw puts back
  EXPECT_EQ(drawn, 1);
  f.Op("Hachiten_esc", true);
  EXPECT_EQ(f.Hatch(), nullptr);
}

TEST(HatchCompute, ARefusedPitchIsToldAndCommitsNothingNorTouchesTheUndoJournal) {
  for (double pitch : {0.0, -5.0, std::nan("")}) {
    SCOPED_TRACE(pitch);
    HatchBoard f;
    ScopedScriptedDialogs dialogs;
    f.box->AddLineEntity(f.box->MyDraw1(), 200, 0, 210, 0);  // the previous undo step
    f.box->SunPo.H_D1 = {pitch, pitch};
    f.Start(dtHachiTen);
    f.Square(0, 0, 100, 50);
    f.Op("Hachiten_keisan");
    EXPECT_EQ(dialogs->shown, QStringList{QString::fromUtf16(kHatchPitchTooSmall)});
    EXPECT_EQ(f.Lines().size(), 1u);
    Undo2(*f.box);
    EXPECT_TRUE(f.Lines().empty());
  }
}

// Counts the boundary segments drawn in copy mode in the selection colour, as the preview draws them.
struct PreviewCounter {
  int drawn = 0, xor_ = 0;
  void Attach(TcadBox& box) {
    auto seg = box.figures.SenTos;
    box.figures.SenTos = [this, seg](TcadBox& b, double x1, double y1, double x2, double y2, uint8_t t) {
      if (b.pen.mode == PenMode::Xor) ++xor_;
      else if (b.pen.color == b.drawSettings.FSentakucol) ++drawn;
      seg(b, x1, y1, x2, y2, t);
    };
  }
};

TEST(HatchPointMode, ThePreviewDrawsTheJoinedSegmentsAndMovesDrawNothing) {
  HatchBoard f;
  PreviewCounter preview;
  preview.Attach(*f.box);
  f.Start(dtHachiTen);
  f.Click(0, 0);
  EXPECT_EQ(preview.drawn, 0);  // the first point: no preview
  f.Click(100, 0);
  EXPECT_EQ(preview.drawn, 1);
  f.Move(60, 60);
  f.Move(70, 20);
  EXPECT_EQ(preview.drawn, 1);
  f.Click(100, 50);
  EXPECT_EQ(preview.drawn, 1 + 2);  // the whole boundary is drawn again
  EXPECT_EQ(preview.xor_, 0);
  EXPECT_TRUE(f.ledger.Balanced());
}

TEST(HatchPointMode, AFullRedrawPutsThePreviewBackAndACancelTakesItAway) {
  HatchBoard f;
  f.box->AddLineEntity(f.box->MyDraw1(), 200, 200, 210, 200);  // a drawing to redraw
  f.box->drawSettings.FSentakucol = 0x0000FF;                   // a preview that shows on the background
  f.Start(dtHachiTen);
  f.Square(10, 10, 110, 60);
  int bottomEdge = 0;  // the preview's segment (10, 10)-(110, 10), drawn in copy mode
  auto seg = f.box->figures.SenTos;
  f.box->figures.SenTos = [&bottomEdge, seg](TcadBox& b, double x1, double y1, double x2, double y2, uint8_t t) {
    if (b.pen.mode == PenMode::Copy && x1 == 10 && y1 == 10 && x2 == 110 && y2 == 10) ++bottomEdge;
    seg(b, x1, y1, x2, y2, t);
  };
  const QPoint onEdge(f.Px(60), f.Py(10)), inside(f.Px(60), f.Py(35));
  f.box->Paint_original(false);
  EXPECT_EQ(bottomEdge, 1);
  const QRgb preview = ShownImage(*f.box).pixel(onEdge);
  EXPECT_NE(preview, ShownImage(*f.box).pixel(inside));
  f.box->All_Esc(false);  // no hatch hold: the boundary goes with the command
  EXPECT_EQ(f.Hatch(), nullptr);
  f.box->Paint_original(false);
  EXPECT_EQ(bottomEdge, 1);
  EXPECT_EQ(ShownImage(*f.box).pixel(onEdge), ShownImage(*f.box).pixel(inside));
}

}  // namespace
}  // namespace kelvo
