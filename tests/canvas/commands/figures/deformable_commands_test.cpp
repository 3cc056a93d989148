// Deformable figures through the canvas dispatch with a script held in memory and a stand-in for
// the shape panel that runs it again on every notification: the state chosen for every read
// request, reference points, the one- and two-line fits with their turning and mirror rules, line
// deletion in one undo step, the immediate placement and the save of a selection as a script.
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/commands/figures/deformable_commands.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;
constexpr TShiftState kLeft = 8, kRight = 16;

// A canvas with a script and the panel's part: choosing runs the script without reads and sets
// the state of its read request; each notification runs it with the reads, and 1124 either
// places at once (requests 202..204, then choosing again) or hangs the figure at the cursor.
struct Board : test::XorBoard {
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dialogs;
  QStringList script;
  int runs = 0;
  std::vector<int> seen;
  size_t handled = 0;

  Board() {
    box->image().fill(0xFFFFFFFF);
    box->SunPo.b_x = box->SunPo.b_y = 1;
    box->FGrupe_Scale().fill(1.0);
  }
  DeformableRun Run(bool reads) {
    DeformableRun r;
    EXPECT_TRUE(RunDeformableFigure(*box, script, reads, r)) << r.error.toStdString();
    ++runs;
    return r;
  }
  void Choose(const QStringList& text) {
    script = text;
    box->SwitchCommand(dtNo);
    const DeformableRun r = Run(false);
    EnterDeformableState(*box, r.result.kitencount);
  }
  void React(int code) {
    const DeformableRun r = Run(true);
    if (code != kStepDone) return;
    if (DeformableEntryFor(r.result.kitencount).commitAtOnce) {
      CopyHenkei_zikou(*box);
      Choose(script);
    } else {
      EnterDeformableState(*box, 0);
    }
  }
  // Hands the notifications over, as the event loop does after each canvas event.
  void Deliver() {
    ports.RunDeferred();
    while (handled < ports.posted.size()) {
      const int code = ports.posted[handled++].second;
      seen.push_back(code);
      React(code);
      ports.RunDeferred();
    }
  }
  void Press(double x, double y, TShiftState shift = kLeft) {
    Move(x, y);
    Deliver();
    box->MouseDown(shift >= 16 ? mbRight : mbLeft, shift, Px(x), Py(y));
    Deliver();
  }
  void Release(double x, double y, TShiftState shift = kLeft) {
    box->MouseUp(shift >= 16 ? mbRight : mbLeft, 0, Px(x), Py(y));
    Deliver();
  }
  void Pick(double x, double y, TShiftState shift = kLeft) {
    Press(x, y, shift);
    Release(x, y, shift);
  }
  int Count(int code) const { return static_cast<int>(std::count(seen.begin(), seen.end(), code)); }
  // The lines of pen 2 (the figure's), each from its left (then lower) end, sorted.
  std::vector<test::Segment> Figure() { return test::LinesOf(box->MyDraw1(), 2); }
};

void ExpectSegments(const std::vector<test::Segment>& got, std::vector<test::Segment> want) {
  for (test::Segment& s : want)
    if (s.x2 < s.x1 || (s.x2 == s.x1 && s.y2 < s.y1)) s = {s.x2, s.y2, s.x1, s.y1};
  std::sort(want.begin(), want.end(), [](const test::Segment& a, const test::Segment& b) {
    return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
  });
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-6) << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-6) << i;
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-6) << i;
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-6) << i;
  }
}

// A figure from its origin to the second point read less the first, with the read word given.
QStringList Stretch(const char* readWord) {
  return {"# stretch", "zusun_set", "%dx = %gpread_x2 - %gpread_x1", "%dy = %gpread_y2 - %gpread_y1",
          "line:0:0:%dx:%dy:0:2:1:-1", readWord};
}
// An L of pen 2 at the origin: 10 along x, 5 along y.
QStringList Ell(const char* readWord) { return {"zusun_set", "line:0:0:10:0:0:2:1:-1", "line:0:0:0:5:0:2:1:-1", readWord}; }

// ---- The state chosen for each read request ------------------------------------------------

TEST(DeformableEntry, EveryRequestAndOneOutside) {
  struct Case {
    int request;
    Sbuttontype state;
    int kaisu, sendel;  // -1: left as it is
    bool atOnce;
  } cases[] = {
      {0, dtCopyZukei, -1, -1, false},           {1, dtCopyZukei, -1, -1, false},
      {2, dthenkeizukei, 2, -1, false},          {3, dthenkeizukei, 3, -1, false},
      {4, dthenkeizukei, 4, -1, false},          {100, dtCopyHenkeiZukei, -1, 0, false},
      {101, dtCopyHenkeiZukei, -1, 1, false},    {102, dtCopyHenkeiZukei, -1, 2, false},
      {103, dtCopyHenkeiZukei2, -1, 0, false},   {104, dtCopyHenkeiZukei, -1, 4, false},
      {110, dtCopyHenkeiZukei, -1, 10, false},   {111, dtCopyHenkeiZukei, -1, 11, false},
      {112, dtCopyHenkeiZukei, -1, 12, false},   {113, dtCopyHenkeiZukei2, -1, 13, false},
      {114, dtCopyHenkeiZukei2, -1, 14, false},  {115, dtCopyHenkeiZukei, -1, 15, false},
      {202, dthenkeizukei, 2, -1, true},         {203, dthenkeizukei, 3, -1, true},
      {204, dthenkeizukei, 4, -1, true},
      // A damaged script's request places like 0 and never asks for more than four points.
      {5, dtCopyZukei, -1, -1, false},           {250, dtCopyZukei, -1, -1, false},
  };
  Board b;
  for (const Case& c : cases) {
    const DeformableEntry e = DeformableEntryFor(static_cast<uint8_t>(c.request));
    EXPECT_EQ(e.state, c.state) << c.request;
    EXPECT_EQ(e.kaisu ? *e.kaisu : -1, c.kaisu) << c.request;
    EXPECT_EQ(e.sendel ? *e.sendel : -1, c.sendel) << c.request;
    EXPECT_EQ(e.commitAtOnce, c.atOnce) << c.request;
    b.box->SwitchCommand(dtNo);
    b.box->SunPo.Henzu_kaisu = 77;
    b.box->SunPo.Henzu_sendel = 77;
    EnterDeformableState(*b.box, static_cast<uint8_t>(c.request));
    EXPECT_EQ(b.box->FButonType, c.state) << c.request;
    EXPECT_EQ(b.box->SunPo.Henzu_kaisu, c.kaisu < 0 ? 77 : c.kaisu) << c.request;
    EXPECT_EQ(b.box->SunPo.Henzu_sendel, c.sendel < 0 ? 77 : c.sendel) << c.request;
  }
}

// ---- Reference points --------------------------------------------------------------------

TEST(DeformablePoints, ImmediateRequestReadsThreePointsCommitsAndReadsAgain) {
  Board b;
  b.Choose(Stretch("gpoint_reada3"));
  ASSERT_EQ(b.box->FButonType, dthenkeizukei);
  EXPECT_EQ(b.box->SunPo.Henzu_kaisu, 3);
  b.Pick(10, 20);
  b.Pick(40, 60);
  EXPECT_TRUE(b.Figure().empty());
  b.Pick(-30, 5);
  EXPECT_EQ(b.Count(kStepDone), 1);
  EXPECT_EQ(b.box->HenPo.Hpoint_x[2], -30);
  EXPECT_EQ(b.box->HenPo.Hpoint_x[3], 0);
  // Placed at the first point, from the first to the second point.
  ExpectSegments(b.Figure(), {{10, 20, 40, 60}});
  EXPECT_EQ(b.box->FButonType, dthenkeizukei);
  EXPECT_EQ(b.box->SunPo.Henzu_kaisu, 3);
  EXPECT_EQ(b.box->MySpline.kazu, 0);
  // One undo takes the figure back.
  Undo2(*b.box);
  EXPECT_TRUE(b.Figure().empty());
  // The next three points place the next figure.
  b.Pick(0, 0);
  b.Pick(5, 0);
  b.Pick(5, 5);
  ExpectSegments(b.Figure(), {{0, 0, 5, 0}});
}

TEST(DeformablePoints, TwoPointRequestRunsAgainAfterEveryPlacement) {
  Board b;
  b.Choose(Stretch("gpoint_read2"));
  b.Pick(0, 0);
  b.Pick(30, 10);
  ASSERT_EQ(b.box->FButonType, dtCopyZukei);
  const int runsBefore = b.runs;
  b.Pick(100, 100);
  ExpectSegments(b.Figure(), {{100, 100, 130, 110}});
  EXPECT_EQ(b.runs, runsBefore + 1);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  b.Pick(-50, 0);
  EXPECT_EQ(b.runs, runsBefore + 2);
  ExpectSegments(b.Figure(), {{-50, 0, -20, 10}, {100, 100, 130, 110}});
  EXPECT_EQ(b.Count(kStepDone), 3);
}

TEST(DeformablePoints, ARepeatedReadPointIsRefused) {
  Board b;
  b.AddLine(0, 0, 40, 0);
  b.AddLine(40, 0, 40, 30);
  b.Choose(Stretch("gpoint_read4"));
  b.Pick(1, 0, kRight);
  ASSERT_EQ(b.box->FB_Switch, on1);
  b.Pick(0, 1, kRight);  // reads (0, 0) again
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("同一点")));
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Pick(39, 1, kRight);
  EXPECT_EQ(b.box->FB_Switch, on2);
  // The fourth point is compared with the second: the third may repeat nothing, the fourth
  // equal to the third is taken.
  b.Pick(40, 29, kRight);
  b.Pick(40, 29, kRight);
  EXPECT_EQ(b.Count(kStepDone), 1);
  EXPECT_EQ(b.box->HenPo.Hpoint_x[1], 40);
  EXPECT_EQ(b.box->HenPo.Hpoint_y[3], 30);
}

TEST(DeformablePoints, CancelAfterTwoOfFourKeepsThePointsAndLeavesNoBand) {
  Board b;
  b.Choose(Stretch("gpoint_read4"));
  b.Pick(0, 0);
  b.Pick(20, 0);
  b.Move(20, 30);
  b.box->All_Esc(false);
  EXPECT_EQ(b.box->HenPo.Hpoint_x[1], 20);
  EXPECT_EQ(b.box->HenPo.Hpoint_x[2], 0);
  EXPECT_EQ(b.box->MySpline.kazu, 0);
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_EQ(b.Count(kStepDone), 0);
}

TEST(DeformablePoints, AngleStepPutsLaterPointsOnTheRays) {
  Board b;
  b.Choose(Stretch("gpoint_read2"));
  b.box->SunPo.EnSets_r = 90;
  b.Pick(0, 0);
  b.Pick(30, 4);
  EXPECT_EQ(b.box->HenPo.Hpoint_x[1], 30);
  EXPECT_NEAR(b.box->HenPo.Hpoint_y[1], 0, 1e-9);
}

// ---- One-line fits ------------------------------------------------------------------------

struct FitCase {
  int request;
  double cx, cy;  // where the figure is placed (the cursor)
  std::vector<test::Segment> figure;
  bool deletes;
};

TEST(DeformableOneLine, ModesTurnAndMirrorTheFigureAndDeleteThePickedLine) {
  const FitCase cases[] = {
      {100, 20, 10, {{20, 0, 30, 0}, {20, 0, 20, 5}}, false},
      {100, 20, -10, {{10, 0, 20, 0}, {20, -5, 20, 0}}, false},
      {101, 20, -10, {{20, 0, 30, 0}, {20, 0, 20, 5}}, false},
      {102, 20, 10, {{20, 0, 30, 0}, {20, 0, 20, 5}}, false},
      {102, -80, 10, {{-90, 0, -80, 0}, {-80, -5, -80, 0}}, false},
      {104, 20, 10, {{20, 0, 30, 0}, {20, 0, 20, 5}}, false},
      {104, 20, -10, {{20, 0, 30, 0}, {20, -5, 20, 0}}, false},
      {104, -80, 10, {{-90, 0, -80, 0}, {-80, 0, -80, 5}}, false},
      {110, 20, 10, {{20, 0, 30, 0}, {20, 0, 20, 5}}, true},
      {111, 20, 10, {{20, 0, 30, 0}, {20, 0, 20, 5}}, true},
      {112, -80, 10, {{-90, 0, -80, 0}, {-80, -5, -80, 0}}, true},
      {115, 20, -10, {{20, 0, 30, 0}, {20, -5, 20, 0}}, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.request);
    SCOPED_TRACE(c.cx);
    SCOPED_TRACE(c.cy);
    Board b;
    b.AddLine(-100, 0, 100, 0);
    const auto before = test::ElementBytes(b.box->MyDraw1());
    const std::string readWord = c.request == 100   ? "gsen_read1a"
                                 : c.request == 101 ? "gsen_read1b"
                                 : c.request == 102 ? "gsen_read1c"
                                 : c.request == 104 ? "gsen_read1d"
                                 : c.request == 110 ? "gsen_readd1a"
                                 : c.request == 111 ? "gsen_readd1b"
                                 : c.request == 112 ? "gsen_readd1c"
                                                    : "gsen_readd1d";
    b.Choose(Ell(readWord.c_str()));
    ASSERT_EQ(b.box->FButonType, dtCopyHenkeiZukei);
    b.Pick(-50, 0);  // the line, at the pick point (-50, 0)
    EXPECT_EQ(b.Count(kRunEnded), 1);
    EXPECT_EQ(b.box->FB_Switch, on1);
    b.Move(c.cx + 1, c.cy);
    b.Pick(c.cx, c.cy);
    ExpectSegments(b.Figure(), c.figure);
    EXPECT_EQ(test::LinesOf(b.box->MyDraw1(), 1).size(), c.deletes ? 0u : 1u);
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_EQ(b.box->FButonType, dtCopyHenkeiZukei);
    // One undo takes the figure back and, where the mode deleted it, the picked line with it.
    Undo2(*b.box);
    EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), before);
  }
}

TEST(DeformableOneLine, ARightClickPickMeasuresTheMirrorFromTheReadPoint) {
  Board b;
  b.AddLine(-100, 0, 100, 0);
  b.AddPoint(60, 0);
  b.Choose(Ell("gsen_read1c"));
  b.Pick(59, 1, kRight);  // reads the point (60, 0) and picks the line there
  ASSERT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.box->Msold.x, 60);
  // Left of the read point the figure is turned end for end.
  b.Pick(40, 10);
  ExpectSegments(b.Figure(), {{30, 0, 40, 0}, {40, -5, 40, 0}});
}

// ---- Two-line fits ------------------------------------------------------------------------

TEST(DeformableTwoLines, CornerDeviationOfTheSecondLine) {
  const struct {
    double ex, ey;  // line 2 from the origin to here
  } cases[] = {{0, 100}, {50, 86.6025403784}, {-50, 86.6025403784}};
  const double want[] = {0, 30, -30};
  for (size_t i = 0; i < 3; ++i) {
    Board b;
    b.AddLine(-100, 0, 100, 0);
    b.AddLine(0, 0, cases[i].ex, cases[i].ey);
    b.Choose({"zusun_set", "%a = %sread_kakudo2", "line:0:0:%a:0:0:2:1:-1", "gsen_read2"});
    ASSERT_EQ(b.box->FButonType, dtCopyHenkeiZukei2);
    b.Pick(50, 0);
    b.Move(20, 1);
    b.Press(cases[i].ex / 2, cases[i].ey / 2);
    EXPECT_EQ(b.Count(kRangeFixed), 1);
    EXPECT_NEAR(b.box->SunPo.sr2, want[i], 1e-6);
    EXPECT_NEAR(b.box->SunPo.sr, 0, 1e-9);
    b.Release(cases[i].ex / 2, cases[i].ey / 2);
    // The figure, made with the corner's deviation, stands at the crossing.
    const auto fig = b.Figure();
    if (want[i] == 0) {
      EXPECT_TRUE(fig.empty());
    } else {
      ASSERT_EQ(fig.size(), 1u);
      EXPECT_NEAR(std::fabs(fig[0].x2 - fig[0].x1), std::fabs(want[i]), 1e-3);
    }
  }
}

TEST(DeformableTwoLines, ParallelLinesAreRefused) {
  Board b;
  b.AddLine(-100, 0, 100, 0);
  b.AddLine(-100, 20, 100, 20);
  b.Choose(Ell("gsen_read2"));
  b.Pick(50, 0);
  b.Pick(10, 20);
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("平行線です")));
  EXPECT_EQ(b.Count(kRangeFixed), 0);
  EXPECT_TRUE(b.Figure().empty());
  EXPECT_EQ(b.box->FB_Switch, on1);
}

// ---- Immediate placement ------------------------------------------------------------------

// The immediate placement stores what the placing state stores for the same figure, point and
// erase-behind choice.
TEST(CopyHenkeiZikou, StoresWhatThePlacingStateStores) {
  const QStringList square = {"zusun_set", "box:0:0:10:10:0:2:1:-1"};
  for (uint8_t hidden : {0, 1, 2}) {
    SCOPED_TRACE(hidden);
    const auto prepare = [&](Board& b) {
      b.AddLine(-20, 5, 30, 5);
      b.AddLine(-20, -20, 40, -20);
      b.AddLine(40, -20, 40, 40);
      b.AddLine(40, 40, -20, 40);
      b.AddLine(-20, 40, -20, -20);
      b.box->FSenUrakesicol.set();
      b.box->SunPo.UrakesiSenTyp = 1;
      b.Choose(square);
      b.box->FSenUrakesi = hidden;
    };
    Board at;
    prepare(at);
    at.box->HenPo.Hpoint_x[0] = 0;
    at.box->HenPo.Hpoint_y[0] = 0;
    CopyHenkei_zikou(*at.box);
    EXPECT_TRUE(at.box->MyDraw1().FCopydata.empty());

    Board placing;
    prepare(placing);
    ASSERT_EQ(placing.box->FButonType, dtCopyZukei);
    placing.Pick(0, 0);
    EXPECT_EQ(test::ElementBytes(at.box->MyDraw1()), test::ElementBytes(placing.box->MyDraw1()));
    if (hidden == 1) {
      // The line behind the square is cut.
      EXPECT_EQ(test::LinesOf(at.box->MyDraw1(), 1).size(), 6u);
    }
    EXPECT_GT(at.box->MyDraw1().Fdata.size(), 5u);
    Undo2(*at.box);
    EXPECT_EQ(at.box->MyDraw1().Fdata.size(), 5u);
  }
}

// ---- Saving a selection ------------------------------------------------------------------

TEST(HenkeiZukeiHozon, WritesTheSelectionAndNothingWithoutOne) {
  Board b;
  b.AddLine(100, 50, 130, 50);
  b.AddLine(100, 50, 100, 70);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("door.pz1"));
  b.box->SwitchCommand(dtTateguHani);
  HenkeiSettings set;
  // Nothing selected: no file, the clipboard left alone, the user told.
  clipboard().setText(QStringLiteral("before"));
  EXPECT_FALSE(HenkeiZukeiHozon(*b.box, file, true, set));
  EXPECT_FALSE(HenkeiZukeiHozon(*b.box, QString(), false, set));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(clipboard().text().value_or(QString()), QStringLiteral("before"));
  EXPECT_EQ(b.dialogs->shown.count(QStringLiteral("図形が選択されていません！")), 2);

  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  b.box->Msold2 = {100, 50};
  ASSERT_TRUE(HenkeiZukeiHozon(*b.box, file, true, set));
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("line:0:0:30:0"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("line:0:0:0:20"))) << text.toStdString();

  // The written script, run again, gives the selection back at its base point.
  Board again;
  QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  again.Choose(lines);
  EXPECT_EQ(again.box->MyDraw1().FCopydata.size(), 2u);
}

// ---- Second reading of the line-fit geometry ------------------------------------------------

// The foot, line angle and corner deviation computed independently (vectors and dot products)
// agree with the canvas's routines on random lines.
TEST(DeformableGeometry, SecondReadingOnRandomLines) {
  std::mt19937 rng(113);
  std::uniform_real_distribution<double> u(-500, 500);
  for (int i = 0; i < 2000; ++i) {
    const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
    const Tpointdbl P{u(rng), u(rng)};
    const auto f = DeformFoot(x1, y1, x2, y2, P);
    ASSERT_TRUE(f);
    // The foot lies on the line and P - F is perpendicular to it.
    const double dx = x2 - x1, dy = y2 - y1;
    const double cross = (f->x - x1) * dy - (f->y - y1) * dx;
    const double dot = (P.x - f->x) * dx + (P.y - f->y) * dy;
    EXPECT_NEAR(cross / std::hypot(dx, dy), 0, 1e-6);
    EXPECT_NEAR(dot / std::hypot(dx, dy), 0, 1e-6);
    // The line angle is the direction modulo 180.
    const double v = DeformLineAngle(x1, y1, x2, y2);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 180);
    const double rad = v * M_PI / 180;
    EXPECT_NEAR(std::fabs(std::cos(rad) * dy - std::sin(rad) * dx) / std::hypot(dx, dy), 0, 1e-9);
    // The deviation is 90 less the unsigned angle between the two arms.
    const Tpointdbl K{u(rng), u(rng)}, M{u(rng), u(rng)}, F2{u(rng), u(rng)};
    const double ax = M.x - K.x, ay = M.y - K.y, bx = F2.x - K.x, by = F2.y - K.y;
    const double between = std::acos(std::clamp((ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by)), -1.0, 1.0));
    EXPECT_NEAR(DeformCornerDeviation(K, M, F2), 90 - between * 180 / M_PI, 1e-6);
  }
}

}  // namespace
}  // namespace kelvo
