// The batch tidying of the selection: duplicates removed per kind as one undo step, texts aligned,
// the optimisation's kind order with an emptied journal, and the point/circle conversions with
// their radius rules, each taken back by one undo and restored by redo.
#include "canvas/commands/cleanup_commands.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2, uint8_t flg = 1) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = 2, d.flg = flg;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

Rdata Point(double x, double y, uint8_t flg = 1) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = 3, d.flg = flg;
  d.tx1 = x, d.ty1 = y;
  return d;
}

Rdata Circle(double x, double y, double r, uint8_t typ = 1, uint8_t flg = 1) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = typ, d.col = 4, d.flg = flg;
  d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = 1;
  return d;
}

struct Board : test::CommandBoard {
  Board() { Store().FRead_Check.fill(2); }
  Tdrawinp& Store() { return box->MyDraw1(); }
  void Add(std::initializer_list<Rdata> elements) {
    for (const Rdata& d : elements) Store().data_add(d);
    Store().Dcls();
  }
  void AddText(const QString& s, double x, double y, uint8_t flg = 1) {
    Store().FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.no = 1, d.col = 1, d.flg = flg;
    d.mx1 = x, d.my1 = y, d.mx2 = x + 20, d.my2 = y;
    d.s = static_cast<int32_t>(Store().FStrList.size() - 1);
    Store().data_add(d);
  }
  size_t Count(ZuDrawType kind) {
    size_t n = 0;
    for (const Rdata& d : Store().Fdata) n += d.ztyp == kind;
    return n;
  }
  // The drawing as sorted element bytes, a text's string in place of its indices (an undo may
  // give a restored string new ones).
  std::vector<std::string> Drawing() {
    std::vector<std::string> out;
    for (Rdata d : Store().Fdata) {
      d.UndoTyp = BNO;
      d.flg = 0;
      std::string text;
      if (d.ztyp == DrMozi) text = Store().FStrList.at(d.s).toStdString(), d.s = 0, d.Bs = 0;
      out.push_back(std::string(reinterpret_cast<const char*>(&d), sizeof d) + text);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Runs `op`, then checks that one undo takes it back and redo restores it (ending restored).
  void RunWithUndo(const std::function<void()>& op) {
    const auto before = Drawing();
    op();
    const auto after = Drawing();
    Undo2(*box);
    EXPECT_EQ(Drawing(), before);
    Undo2(*box);
    EXPECT_EQ(Drawing(), after);
  }
};

TEST(Cleanup, RepeatsOfTheSelectedKindGoInOneStep) {
  struct Case {
    const char* name;
    std::vector<Rdata> elements;
    void (*op)(TcadBox&);
    ZuDrawType kind;
    size_t left;
  } cases[] = {
      {"two equal lines", {Line(0, 0, 10, 0), Line(0, 0, 10, 0)}, SenSeiriRenketu, DrSen, 1},
      {"a line inside another", {Line(0, 0, 10, 0), Line(2, 0, 5, 0)}, SenSeiriRenketu, DrSen, 1},
      {"an unselected repeat stays", {Line(0, 0, 10, 0), Line(0, 0, 10, 0, 0)}, SenSeiriRenketu, DrSen, 2},
      {"a line too short to keep", {Line(0, 0, 1e-6, 0)}, SenSeiriRenketu, DrSen, 0},
      {"two equal points", {Point(5, 5), Point(5, 5), Point(6, 5)}, TenSeiriRenketu, DrTen, 2},
      {"two equal circles", {Circle(5, 5, 3), Circle(5, 5, 3)}, EnSeiriRenketu, Dren, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    for (const Rdata& d : c.elements) b.Store().data_add(d);
    // Another kind, selected: only its mark goes.
    b.Store().data_add(c.kind == DrTen ? Line(50, 50, 60, 50) : Point(50, 50));
    b.Store().Dcls();
    b.RunWithUndo([&] { c.op(*b.box); });
    EXPECT_EQ(b.Count(c.kind), c.left);
    for (const Rdata& d : b.Store().Fdata) EXPECT_NE(d.flg, 1);
  }
}

// The canvas keeps the tidy commands' working lists between runs: a later run, smaller than the
// one before or of another kind, sees nothing of the earlier one.
TEST(Cleanup, LaterRunsOnOneCanvasStartAfresh) {
  Board b;
  for (int i = 0; i < 40; ++i) b.Add({Line(0, i, 10, i), Line(0, i, 10, i)});
  SenSeiriRenketu(*b.box);
  EXPECT_EQ(b.Count(DrSen), 40u);
  // Two new repeats, selected; the forty survivors are no longer selected.
  b.Add({Line(0, 100, 5, 100), Line(0, 100, 5, 100)});
  b.RunWithUndo([&] { SenSeiriRenketu(*b.box); });
  EXPECT_EQ(b.Count(DrSen), 41u);
  b.Add({Point(1, 1), Point(1, 1)});
  b.RunWithUndo([&] { TenSeiriRenketu(*b.box); });
  EXPECT_EQ(b.Count(DrTen), 1u);
}

TEST(Cleanup, RepeatedTextsGoAndUndoBringsBackOnlyThem) {
  Board b;
  b.AddText(QStringLiteral("壁"), 0, 0);
  b.AddText(QStringLiteral("壁"), 0, 0);
  b.AddText(QStringLiteral("床"), 0, 0);
  b.AddText(QStringLiteral("壁"), 0, 0, 0);  // not selected
  b.Store().Dcls();
  b.RunWithUndo([&] { MoziSeiriRenketu(*b.box); });
  EXPECT_EQ(b.Count(DrMozi), 3u);
}

TEST(Cleanup, AlignedTextsShareTheirLeftEdgeInOneStep) {
  Board b;
  CommandSettingsRec& cs = settings().command;
  cs.TextAlignAxis = 1;
  cs.TextAlignKind = 1;
  b.AddText(QStringLiteral("一"), 10, 50);
  b.AddText(QStringLiteral("二"), 30, 40);
  b.AddText(QStringLiteral("三"), 90, 10, 0);  // not selected
  b.Store().Dcls();
  b.RunWithUndo([&] { MoziSeiretuKei(*b.box); });
  std::vector<double> lefts;
  for (const Rdata& d : b.Store().Fdata)
    if (d.ztyp == DrMozi && d.mx1 != 90) lefts.push_back(d.mx1);
  EXPECT_EQ(lefts, (std::vector<double>{10, 10}));
}

TEST(Cleanup, OptimisationSortsByKindAndCompactsTheStringsInOneUndoStep) {
  Board b;
  b.Add({Point(1, 1), Circle(5, 5, 2), Line(0, 0, 10, 0)});
  b.AddText(QStringLiteral("消"), 0, 0);
  b.AddText(QStringLiteral("字"), 0, 0);
  b.Store().Dcls();
  b.Store().data_del(3);  // leaves an empty string slot for the compaction
  b.Store().Dcls();
  b.Store().data_add(Line(0, 5, 10, 5));  // the step before: replaced by the optimisation's
  const auto order = [&] {
    std::vector<ZuDrawType> kinds;
    for (const Rdata& d : b.Store().Fdata) kinds.push_back(d.ztyp);
    return kinds;
  };
  const std::vector<ZuDrawType> before = order();
  const auto drawing = b.Drawing();
  SenSaitekika(*b.box);
  EXPECT_EQ(order(), (std::vector<ZuDrawType>{DrSen, DrSen, Dren, DrTen, DrMozi}));
  EXPECT_EQ(b.Store().Fdata[4].s, 0);  // the one text's string comes first
  EXPECT_EQ(b.Store().FStrList.at(0), QStringLiteral("字"));
  const auto optimised = b.Drawing();
  Undo2(*b.box);  // the old order and strings come back, the line drawn before stays
  EXPECT_EQ(order(), before);
  EXPECT_EQ(b.Drawing(), drawing);
  Undo2(*b.box);  // and the optimisation again
  EXPECT_EQ(order(), (std::vector<ZuDrawType>{DrSen, DrSen, Dren, DrTen, DrMozi}));
  EXPECT_EQ(b.Drawing(), optimised);
}

TEST(PointsAndCircles, ConversionsByKind) {
  struct Case {
    const char* name;
    uint8_t kind;
    double r, henpei;
    Rdata in;
    ZuDrawType outKind;
    double outR, outHenpei;
    uint8_t outTyp;
  } cases[] = {
      {"point to circle, negative radius", 0, -0.3, 0, Point(5, 6), Dren, 0.3, 1, 1},
      {"point to circle, radius 0", 0, 0, 0.5, Point(5, 6), Dren, 0.2, 0.5, 1},
      {"a circle stays with points to circles", 0, 1, 0, Circle(5, 6, 0.5, 2), Dren, 0.5, 1, 2},
      {"circle to point", 1, 1, 0, Circle(5, 6, 0.5, 2), DrTen, 0, 0, 1},
      {"a point stays with circles to points", 1, 1, 0, Point(5, 6), DrTen, 0, 0, 0},
      {"a point stays with circles to a radius", 2, 1, 0, Point(5, 6), DrTen, 0, 0, 0},
      {"a point stays with radius added", 3, 1, 0, Point(5, 6), DrTen, 0, 0, 0},
      {"dashed circle to a radius turns solid", 2, 1, 0, Circle(5, 6, 0.5, 2), Dren, 1, 1, 1},
      {"radius added keeps the line type", 3, 0.2, 0, Circle(5, 6, 0.5, 2), Dren, 0.7, 1, 2},
      {"a negative radius is added with its sign", 3, -0.2, 0, Circle(5, 6, 0.5, 2), Dren, 0.3, 1, 2},
      {"no radius left: unchanged", 3, -0.5, 0, Circle(5, 6, 0.5, 2), Dren, 0.5, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.Add({c.in, Line(0, 0, 10, 0, 0)});
    b.box->SunPo.tentoen_r = c.r;
    b.box->SunPo.tentoen_henpei = c.henpei;
    // A copy in progress keeps its buffer.
    b.Store().FCopydata = {Line(0, 0, 1, 1)};
    b.RunWithUndo([&] { tentoen_hen(*b.box, c.kind); });
    EXPECT_EQ(b.Store().FCopydata.size(), 1u);
    ASSERT_EQ(b.Store().Fdata.size(), 2u);
    const Rdata* out = nullptr;
    for (const Rdata& d : b.Store().Fdata)
      if (d.ztyp != DrSen) out = &d;
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->ztyp, c.outKind);
    if (c.outKind == Dren) {
      EXPECT_DOUBLE_EQ(out->ex1, 5);
      EXPECT_DOUBLE_EQ(out->ey1, 6);
      EXPECT_NEAR(out->r, c.outR, 1e-12);
      EXPECT_DOUBLE_EQ(out->henpei, c.outHenpei);
    } else {
      EXPECT_DOUBLE_EQ(out->tx1, 5);
      EXPECT_DOUBLE_EQ(out->ty1, 6);
    }
    EXPECT_EQ(out->typ, c.outTyp);
    EXPECT_EQ(out->col, c.in.col);
  }
}

}  // namespace
}  // namespace kelvo
