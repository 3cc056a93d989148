// Mirror move and copy clicked through the canvas dispatch in both drawing modes: the base line
// picked or read as two points, what is deleted and added, the colours of the result drawing,
// the undo step, the refused line, and a random comparison of the drawn and committed records.
#include "canvas/commands/command_board.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/element_snapshot.h"
#include "canvas/commands/mirror_commands.h"
#include "canvas/selection/undo.h"
#include "geometry/point_angle.h"
#include "store/mirror_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace kelvo {
namespace {

using namespace panel_note;

constexpr uint32_t kSelectionColour = 0x123456;

Rdata LineRec(double x1, double y1, double x2, double y2, uint8_t col = 2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = col;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

Rdata PointRec(double x, double y) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = 3;
  d.tx1 = x, d.ty1 = y;
  d.tkakudo = 20, d.yakakudo = 5;
  return d;
}

Rdata ArcRec(double cx, double cy, double r, double s, double e, double flat, double tilt) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = 1, d.col = 4;
  d.ex1 = cx, d.ey1 = cy, d.r = r, d.kaisikaku = s, d.syurokaku = e, d.henpei = flat, d.katamuki = tilt;
  return d;
}

Rdata TextRec(double x1, double y1, double x2, double y2, int32_t s, uint8_t y_t = 0) {
  Rdata d;
  d.ztyp = DrMozi;
  d.no = 2, d.y_t = y_t;
  d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
  d.kakudo = AngleOfVector(x1, y1, x2, y2);
  d.s = s;
  return d;
}

// Bytes of a record without its journal kind, journal string and string index.
std::string Geometry(Rdata d) {
  d.UndoTyp = BNO;
  d.Bs = 0;
  d.s = 0;
  return std::string(reinterpret_cast<const char*>(&d), sizeof d);
}

struct Board : test::CommandBoard {
  std::vector<GdiCall> log;
  Board() { box->drawSettings.FSentakucol = kSelectionColour; }
  Tdrawinp& S() { return box->MyDraw1(); }
  int32_t Add(Rdata d, bool selected = false) {
    if (d.ztyp == DrMozi) {
      S().FStrList << QStringLiteral("AB");
      d.s = static_cast<int32_t>(S().FStrList.size() - 1);
    }
    d.flg = selected ? 1 : 0;
    S().data_add(d);
    return static_cast<int32_t>(S().Fdata.size()) - 1;
  }
  // The drawing of most cases: the vertical base line x = 100 and a selected line, point, text
  // and circle left of it, and a selected solid triangle, which no mirror reproduces.
  void Drawing() {
    Add(LineRec(100, -100, 100, 100));
    Add(LineRec(20, 0, 60, 40), true);
    Add(PointRec(50, -50), true);
    Add(TextRec(20, 60, 50, 60, 0), true);
    Add(ArcRec(40, -120, 10, 0, 0, 1, 0), true);
    Rdata tri;
    tri.ztyp = Drsankaku;
    tri.px1 = 0, tri.py1 = 0, tri.px2 = 5, tri.py2 = 0, tri.px3 = 0, tri.py3 = 5;
    Add(tri, true);
    box->RebuildDisplaySet();
  }
  // What the free copy/move step leaves: the state, the buffer filled from the selection at its
  // own coordinates and the step waiting for the base line.
  void Arm(Sbuttontype state) {
    box->SwitchCommand(state, Keep::Everything);
    S().Copy_add(0, 0);
    box->FB_Switch = on1;
    box->P_Switch = true;
    ports.posted.clear();
  }
  std::vector<Rdata> Expected(double x1, double y1, double x2, double y2) {
    std::vector<Rdata> out;
    const MirrorAxis axis = MirrorAxisOf(x1, y1, x2, y2);
    for (Rdata c : S().FCopydata)
      if (MirrorRecord(axis, c)) out.push_back(c);
    return out;
  }
  size_t Count(ZuDrawType kind, uint8_t flg) {
    return std::count_if(S().Fdata.begin(), S().Fdata.end(),
                         [&](const Rdata& d) { return d.ztyp == kind && d.flg == flg; });
  }
};

TEST(MirrorCommands, BaseLineOrTwoPointsMirrorByCopyOrMove) {
  struct Case {
    const char* name;
    Sbuttontype state;
    bool twoPoints;
  } cases[] = {
      {"copy about a picked line", dtCopyHanten, false},
      {"copy about two read points", dtCopyHanten, true},
      {"move about a picked line", dtIdoHanten, false},
      {"move about two read points", dtIdoHanten, true},
  };
  for (const Case& c : cases) {
    for (const bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (smooth ? " antialiased" : " plain"));
      Board b;
      b.box->drawSettings.FDi2D_han = smooth;
      b.Drawing();
      b.Arm(c.state);
      const auto before = test::Snapshot(b.S());
      const std::vector<Rdata> want = b.Expected(100, -100, 100, 100);
      ASSERT_EQ(want.size(), 4u);
      b.box->contextLog = &b.log;
      if (c.twoPoints) {
        b.Click(101, -99, 16);  // reads the end (100, -100)
        EXPECT_EQ(b.box->FB_Switch, on2);
        b.Click(99, 101, 8);    // a left click in the second step does nothing
        EXPECT_EQ(b.box->FB_Switch, on2);
        b.Click(99, 101, 17);
      } else {
        b.Click(102, 0, 9);
      }
      b.box->contextLog = nullptr;
      const bool move = c.state == dtIdoHanten;
      EXPECT_EQ(b.box->FButonType, move ? dtIdoFree : dtCopyFree);
      EXPECT_EQ(b.box->FB_Switch, _off);
      EXPECT_EQ(b.box->S_button, none);
      EXPECT_EQ(b.Posted(), std::vector<int>{kMirrorDone});
      // The reflections are the last elements, in buffer order, marked for a move.
      const std::vector<Rdata>& all = b.S().Fdata;
      ASSERT_GE(all.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        const Rdata& got = all[all.size() - want.size() + i];
        Rdata w = want[i];
        w.flg = move ? 1 : 0;
        EXPECT_EQ(Geometry(got), Geometry(w)) << i;
      }
      EXPECT_EQ(b.S().FStrList.last(), QStringLiteral("AB"));
      // A move deletes the sources it mirrored; the solid triangle stays selected.
      EXPECT_EQ(b.Count(Drsankaku, 1), 1u);
      EXPECT_EQ(b.S().Fdata.size(), move ? 6u : 10u);
      EXPECT_EQ(b.Count(DrSen, 0), move ? 1u : 2u);
      // Lines in the selection colour for a move, in their own otherwise; never both.
      const uint32_t own = b.box->Pen_color()[2];
      const auto lines = [&](uint32_t colour) {
        return std::count_if(b.log.begin(), b.log.end(), [&](const GdiCall& k) {
          return (k.name == "LineTo" || k.name == "Polyline" || k.name == "DrawLine") && k.pen.color == colour;
        });
      };
      EXPECT_GT(lines(move ? kSelectionColour : own), 0) << "drawn";
      // One undo takes the whole command back, a second one does it again.
      const auto after = test::Snapshot(b.S());
      Undo2(*b.box);
      EXPECT_EQ(test::Snapshot(b.S()), before);
      Undo2(*b.box);
      EXPECT_EQ(test::Snapshot(b.S()), after);
    }
  }
}

TEST(MirrorCommands, InsideTheFreeCopyStepThePreviewGoesAndTheStepEnds) {
  for (const Sbuttontype state : {dtCopyHanten, dtIdoHanten}) {
    SCOPED_TRACE(state == dtCopyHanten ? "copy" : "move");
    Board b;
    b.box->drawSettings.FDi2D_han = false;
    b.box->SunPo.b_x = b.box->SunPo.b_y = 1;
    b.Drawing();
    b.Start(state == dtCopyHanten ? dtCopyFree : dtIdoFree);
    b.box->Paint_original(true);
    // The ink in a small square around a world point.
    const auto ink = [&](double x, double y) {
      const QImage& img = ShownImage(*b.box);
      const QRgb empty = img.pixel(b.Px(-250), b.Py(-150));
      int n = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) n += img.pixel(b.Px(x) + dx, b.Py(y) + dy) != empty ? 1 : 0;
      return n;
    };
    b.Click(0, 0);  // the base point fills the buffer
    ASSERT_EQ(b.box->FB_Switch, on1);
    ASSERT_EQ(b.S().FCopydata.size(), 4u);
    b.Move(30, 30);  // the preview: the line (20, 0)-(60, 40) shown at (50, 30)-(90, 70)
    ASSERT_FALSE(b.box->P_Switch);
    EXPECT_GT(ink(70, 50), 0);
    b.box->SwitchCommand(state, Keep::Everything);  // the panel's mirror button
    b.Click(102, 0, 8);
    EXPECT_EQ(b.box->FButonType, state == dtCopyHanten ? dtCopyFree : dtIdoFree);
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_TRUE(b.box->P_Switch);
    EXPECT_EQ(ink(70, 50), 0);
    EXPECT_EQ(b.Posted(), (std::vector<int>{kTakenIntoBuffer, kMirrorDone}));
    // The mirrored line (180, 0)-(140, 40) is there, marked for a move.
    const bool found = std::any_of(b.S().Fdata.begin(), b.S().Fdata.end(), [&](const Rdata& d) {
      return d.ztyp == DrSen && d.x1 == 180 && d.y1 == 0 && d.x2 == 140 && d.y2 == 40 &&
             d.flg == (state == dtIdoHanten ? 1 : 0);
    });
    EXPECT_TRUE(found);
  }
}

TEST(MirrorCommands, ClicksThatFindNothingChangeNothing) {
  struct Case {
    const char* name;
    _Bswitch step;
    double x, y;
    TShiftState shift;
    _Bswitch stepAfter;
    const char* hint;  // a part of the prompt after the click, or null
  } cases[] = {
      {"left click away from every line", on1, -250, 200, 8, on1, "線がありません！"},
      {"left click on a circle only", on1, 40, -110, 8, on1, "線がありません！"},
      {"right click that reads no point", on1, -250, 200, 16, on1, nullptr},
      {"left click in the second step", on2, 102, 0, 8, on2, nullptr},
      {"any click after the step ended", _off, 102, 0, 8, _off, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.Drawing();
    b.Arm(dtIdoHanten);
    b.box->FB_Switch = c.step;
    const auto before = test::Snapshot(b.S());
    const size_t selected = std::count_if(b.S().Fdata.begin(), b.S().Fdata.end(), [](const Rdata& d) { return d.flg == 1; });
    b.Click(c.x, c.y, c.shift);
    EXPECT_EQ(b.box->FB_Switch, c.stepAfter);
    EXPECT_EQ(b.box->FButonType, dtIdoHanten);
    EXPECT_EQ(test::Snapshot(b.S()), before);
    EXPECT_EQ(std::count_if(b.S().Fdata.begin(), b.S().Fdata.end(), [](const Rdata& d) { return d.flg == 1; }),
              selected);
    if (c.hint) {
      EXPECT_TRUE(b.box->Hint().contains(QString::fromUtf8(c.hint))) << b.box->Hint().toStdString();
    }
    EXPECT_TRUE(b.Posted().empty());
  }
}

TEST(MirrorCommands, AnAxisTooShortForADirectionIsRefusedBeforeAnythingIsDeleted) {
  Board b;
  b.Drawing();
  // Two points read by right clicks, each the one nearer to its click, 7e-7 apart.
  b.Add(PointRec(-200, 150));
  b.Add(PointRec(-200 + 5e-7, 150 + 5e-7));
  b.box->RebuildDisplaySet();
  b.Arm(dtIdoHanten);
  const auto before = test::Snapshot(b.S());
  const auto journal = b.S().FDdata.size();
  b.Click(-201, 149, 16);
  ASSERT_EQ(b.box->FB_Switch, on2);
  b.Click(-199, 151, 16);
  ASSERT_NE(b.box->Dold, b.box->Kold);
  EXPECT_EQ(test::Snapshot(b.S()), before);
  EXPECT_EQ(b.S().FDdata.size(), journal);
  EXPECT_EQ(b.Count(DrSen, 1), 1u);  // the selection is still there
  EXPECT_EQ(b.box->FButonType, dtIdoHanten);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_TRUE(b.Posted().empty());
  EXPECT_TRUE(b.box->Hint().contains(QStringLiteral("近すぎ"))) << b.box->Hint().toStdString();
}

TEST(MirrorCommands, TheFirstPassingLineOfTheViewListIsTheBaseLineNotTheNearest) {
  Board b;
  b.Add(LineRec(-100, 150, -60, 150));  // first in the view list, 8 from the click
  b.Add(LineRec(-75, 140, -75, 160));   // nearest, 1 from the click
  b.Add(PointRec(-80, 100), true);
  b.box->RebuildDisplaySet();
  double x1, y1, x2, y2;
  ASSERT_TRUE(PickLineAtPoint(*b.box, -76, 158, x1, y1, x2, y2));
  EXPECT_EQ(y1, 150);
  EXPECT_EQ(y2, 150);
  b.Arm(dtCopyHanten);
  b.Click(-76, 158, 12);
  const Rdata& p = b.S().Fdata.back();
  EXPECT_EQ(p.ztyp, DrTen);
  EXPECT_DOUBLE_EQ(p.ty1, 200);  // mirrored across y = 150
  EXPECT_EQ(p.flg, 0);
  EXPECT_EQ(b.S().Fdata[2].flg, 1);  // the source keeps its mark
}

TEST(MirrorCommands, AnEmptyBufferStillOpensAStepAndNotifies) {
  Board b;
  b.Add(LineRec(100, -100, 100, 100));
  b.box->RebuildDisplaySet();
  b.Arm(dtCopyHanten);
  ASSERT_TRUE(b.S().FCopydata.empty());
  ASSERT_FALSE(b.S().FDdata.empty());
  b.Click(100, 0, 8);
  EXPECT_TRUE(b.S().FDdata.empty());
  EXPECT_EQ(b.S().Fdata.size(), 1u);
  EXPECT_EQ(b.Posted(), std::vector<int>{kMirrorDone});
}

TEST(MirrorCommands, TheDrawnRecordsAreTheCommittedOnesForRandomLinesAndEveryKind) {
  std::mt19937 rng(37);
  std::uniform_real_distribution<double> pos(-150, 150), ang(0, 360), flat(0.3, 2.5);
  for (int round = 0; round < 120; ++round) {
    Board b;
    Tdrawinp& s = b.S();
    s.FDDStrList << QStringLiteral("縦") << QStringLiteral("x");
    s.FCopydata = {
        LineRec(pos(rng), pos(rng), pos(rng), pos(rng)),
        PointRec(pos(rng), pos(rng)),
        TextRec(pos(rng), pos(rng), pos(rng), pos(rng), 0, 32),
        TextRec(pos(rng), pos(rng), pos(rng), pos(rng), 1),
        ArcRec(pos(rng), pos(rng), 12, 0, 0, 1, 0),
        ArcRec(pos(rng), pos(rng), 12, ang(rng), ang(rng), 1, ang(rng)),
        ArcRec(pos(rng), pos(rng), 12, 0, 0, flat(rng), ang(rng)),
        ArcRec(pos(rng), pos(rng), 12, ang(rng), ang(rng), flat(rng), ang(rng)),
    };
    // Oblique lines mostly, and vertical, horizontal and single-point ones now and then.
    double x1 = pos(rng), y1 = pos(rng), x2 = pos(rng), y2 = pos(rng);
    if (round % 10 == 1) x2 = x1;
    if (round % 10 == 2) y2 = y1;
    if (round % 10 == 3) x2 = x1, y2 = y1;
    const bool move = round % 2 == 0;
    const std::vector<Rdata> drawn = MirrorResultRecords(*b.box, x1, y1, x2, y2, move);
    s.Copy_Hantenadd(x1, y1, x2, y2, move ? 1 : 0);
    ASSERT_EQ(drawn.size(), s.Fdata.size()) << round;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(Geometry(drawn[i]), Geometry(s.Fdata[i])) << round << " " << i;
      if (drawn[i].ztyp == DrMozi) {
        EXPECT_EQ(s.FStrList[s.Fdata[i].s], s.FDDStrList[drawn[i].s]);
      }
    }
    b.box->contextLog = &b.log;
    MirrorResultDraw(*b.box, x1, y1, x2, y2, move);
    b.box->contextLog = nullptr;
    EXPECT_FALSE(b.log.empty()) << round;
  }
}

}  // namespace
}  // namespace kelvo
