// The RC frame diagram: stirrup counts, bar rows and cut-off marks, anchorages, web bars, leaders
// and labels of a beam; face and middle bars, marks, labels and hoops of a column.
#include "calc_objects/figures/rc_frame_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// Each class its own pen colour, so a test can pick a class out of the list.
enum Pen : uint8_t { kMain = 1, kSt = 2, kLeader = 3, kPoint = 4, kCut = 5, kLo = 6 };

RcFramePens Pens() {
  RcFramePens p;
  p.mainBar = {kMain, 1};
  p.stirrup = {kSt, 2};
  p.leaderLine = {kLeader, 3};
  p.leaderPoint = {kPoint, 4};
  p.cutMark = {kCut, 5};
  p.loLine = {kLo, 6};
  return p;
}

std::array<Rmoziretu2, 61> Styles() {
  std::array<Rmoziretu2, 61> s{};
  for (auto& st : s) st.Haba = st.takasa = 30;
  return s;
}

struct Diagram {
  std::array<Rmoziretu2, 61> styles = Styles();
  TRcFrameDiagram d;
  explicit Diagram(double scale = 1) : d(scale, styles, Pens(), RcFrameTexts{3, 4, 7}) {}
  std::vector<Rdata> Lines(uint8_t col) const {
    std::vector<Rdata> out;
    for (const Rdata& r : d.Copydata)
      if (r.ztyp == DrSen && r.col == col) out.push_back(r);
    return out;
  }
  std::vector<Rdata> Of(ZuDrawType kind) const {
    std::vector<Rdata> out;
    for (const Rdata& r : d.Copydata)
      if (r.ztyp == kind) out.push_back(r);
    return out;
  }
};

// A beam with only the first top row drawn.
RcBeamInput TopRowOnly(int32_t nL, int32_t nC, int32_t nR) {
  RcBeamInput in;
  in.counts = {nL, nC, nR, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  in.webBars = 0;
  in.mark = QStringLiteral("G1");
  in.stirrupLabel = QStringLiteral("ST D13-@250");
  return in;
}

TEST(RcFrameBeam, StirrupsAcrossTheSpanBetweenTheColumnFaces) {
  Diagram g;
  RcBeamInput in = TopRowOnly(0, 0, 0);
  in.span = 6000, in.firstStirrup = 45, in.pitch = 250;
  ASSERT_TRUE(g.d.BeamGeometry(in));
  const auto st = g.Lines(kSt);
  ASSERT_EQ(st.size(), 26u);
  EXPECT_DOUBLE_EQ(st.front().x1, -3045);
  EXPECT_NEAR(st[1].x1 - st[0].x1, 243.6, 1e-9);
  EXPECT_NEAR(st.back().x1, 3045, 1e-9);
  // Between the first rows: D/2 - c = 300.
  EXPECT_DOUBLE_EQ(st.front().y1, 300);
  EXPECT_DOUBLE_EQ(st.front().y2, -300);
  // A pitch of 0 takes 250; a pitch that asks for more lines than the bound draws nothing.
  in.pitch = 0;
  Diagram zero;
  ASSERT_TRUE(zero.d.BeamGeometry(in));
  EXPECT_EQ(zero.Lines(kSt).size(), 26u);
  in.pitch = 0.01;
  Diagram huge;
  EXPECT_FALSE(huge.d.BeamGeometry(in));
  EXPECT_TRUE(huge.d.Copydata.empty());
  EXPECT_EQ(huge.d.Kazu, 0);
  EXPECT_FALSE(huge.d.error.isEmpty());
}

struct RowCase {
  const char* what;
  int32_t nL, nC, nR;
  std::vector<std::pair<double, double>> bars;  // x ranges of the bar lines
  std::vector<std::pair<double, double>> marks;  // cut-off marks: x and the lean (-1 left, +1 right)
};

// S 6000, M 45: X 3045, Q 1500; d 22 x 15 = e 330.
TEST(RcFrameBeam, BarRowsAndCutOffMarks) {
  const double X = 3045, Q = 1500, e = 330;
  const std::vector<RowCase> cases{
      {"2/0/2", 2, 0, 2, {{-X, -Q + e}, {Q - e, X}}, {}},
      {"0/2/0", 0, 2, 0, {{-Q - e, Q + e}}, {}},
      {"3/2/3", 3, 2, 3, {{-X, X}}, {{-Q + e, -1}, {Q - e, 1}}},
      {"2/3/2", 2, 3, 2, {{-X, X}}, {{-Q - e, 1}, {Q + e, -1}}},
      {"2/2/2", 2, 2, 2, {{-X, X}}, {}},
      {"2/2/0", 2, 2, 0, {{-X, Q + e}}, {}},
      {"0/3/2", 0, 3, 2, {{-Q - e, X}}, {{Q + e, -1}}},
      {"2/0/0", 2, 0, 0, {{-X, -Q + e}}, {}},
      {"0/0/2", 0, 0, 2, {{Q - e, X}}, {}},
      {"0/0/0", 0, 0, 0, {}, {}},
  };
  for (const RowCase& c : cases) {
    Diagram g;
    ASSERT_TRUE(g.d.BeamGeometry(TopRowOnly(c.nL, c.nC, c.nR))) << c.what;
    std::vector<std::pair<double, double>> bars;
    for (const Rdata& r : g.Lines(kMain))
      if (r.y1 == 300 && r.y2 == 300 && std::fabs(r.x1) <= X + 1e-9 && std::fabs(r.x2) <= X + 1e-9)
        bars.emplace_back(r.x1, r.x2);
    ASSERT_EQ(bars.size(), c.bars.size()) << c.what;
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].first, c.bars[i].first, 1e-9) << c.what;
      EXPECT_NEAR(bars[i].second, c.bars[i].second, 1e-9) << c.what;
    }
    const auto marks = g.Lines(kCut);
    ASSERT_EQ(marks.size(), c.marks.size()) << c.what;
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_NEAR(marks[i].x1, c.marks[i].first, 1e-9) << c.what;
      EXPECT_NEAR(marks[i].x2 - marks[i].x1, 100 * c.marks[i].second, 1e-9) << c.what;
      EXPECT_NEAR(marks[i].y2 - marks[i].y1, 30, 1e-9) << c.what;
    }
    // One leader (two lines, a point, a text) per group with bars.
    const int groups = (c.nL != 0) + (c.nC != 0) + (c.nR != 0);
    EXPECT_EQ(g.Lines(kLeader).size(), size_t(2 * groups)) << c.what;
    EXPECT_EQ(g.Of(DrTen).size(), size_t(groups)) << c.what;
    // Every text but the stirrup label and the mark is a bar label.
    EXPECT_EQ(g.d.MyStrList.size(), size_t(groups + 2)) << c.what;
  }
}

TEST(RcFrameBeam, AnchorageTypeOneBendsTheTopBarDownWithTheDevelopedLength) {
  Diagram g;
  RcBeamInput in = TopRowOnly(2, 0, 0);
  in.anchorType = 1;
  in.columnWidth = 600, in.d = 22, in.bendFactor = 4, in.L2 = 35;
  ASSERT_TRUE(g.d.BeamGeometry(in));
  const double X = 3045, y = 300;
  // The bar piece, then run, leg and bend.
  const auto main = g.Lines(kMain);
  ASSERT_EQ(main.size(), 3u);
  EXPECT_DOUBLE_EQ(main[1].x1, -X);
  EXPECT_DOUBLE_EQ(main[1].x2, -X - 450);
  EXPECT_DOUBLE_EQ(main[1].y2, y);
  EXPECT_DOUBLE_EQ(main[2].x1, -X - 450 - 44);
  EXPECT_DOUBLE_EQ(main[2].y1, y - 44);
  EXPECT_NEAR(main[2].y1 - main[2].y2, 250.885, 5e-4);
  const auto arcs = g.Of(Dren);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(arcs[0].ex1, -X - 450);
  EXPECT_DOUBLE_EQ(arcs[0].ey1, y - 44);
  EXPECT_DOUBLE_EQ(arcs[0].r, 44);
  EXPECT_EQ(arcs[0].kaisikaku, 90);
  EXPECT_EQ(arcs[0].syurokaku, 180);
  EXPECT_EQ(arcs[0].henpei, 1);
  EXPECT_EQ(arcs[0].col, kMain);
  // Order: run, leg, arc right after the bar piece's label.
  size_t run = 0, arc = 0;
  for (size_t i = 0; i < g.d.Copydata.size(); ++i) {
    if (g.d.Copydata[i].ztyp == Dren) arc = i;
    if (g.d.Copydata[i].ztyp == DrSen && g.d.Copydata[i].x2 == -X - 450) run = i;
  }
  EXPECT_EQ(arc, run + 2);
}

TEST(RcFrameBeam, AnchorageDirectionsAndRulesByType) {
  struct Case {
    int type;
    int row;  // 0 top 1 .. 3 bottom 2
    double k;
    bool down;
    bool l1;
  };
  const Case cases[] = {{0, 0, 150, true, true},   {0, 2, 275, true, false}, {2, 2, 150, false, false},
                        {3, 3, 200, false, true},  {4, 0, 275, false, false}, {5, 1, 225, false, false},
                        {6, 2, 225, false, false}, {6, 3, 275, false, false}};
  for (const Case& c : cases) {
    Diagram g;
    RcBeamInput in = TopRowOnly(0, 0, 0);
    in.counts[size_t(c.row * 3 + 2)] = 2;  // right end only
    in.anchorType = c.type;
    in.bendFactor = 0;  // no bend: the leg starts at the run's end
    ASSERT_TRUE(g.d.BeamGeometry(in));
    const auto main = g.Lines(kMain);
    ASSERT_EQ(main.size(), 3u) << c.type << " " << c.row;
    const double h = 600 - c.k;
    EXPECT_DOUBLE_EQ(main[1].x2, 3045 + h) << c.type << " " << c.row;
    const double v = c.l1 ? 40 * 22 : 35 * 22 - h;
    EXPECT_NEAR(main[2].y2 - main[2].y1, c.down ? -v : v, 1e-9) << c.type << " " << c.row;
    EXPECT_TRUE(g.Of(Dren).empty());
  }
}

TEST(RcFrameBeam, WebBarsLoLinesLabelsAndTexts) {
  Diagram g(50);
  RcBeamInput in = TopRowOnly(2, 2, 2);
  in.webBars = 2;
  in.depth = 700, in.cover = 50;
  ASSERT_TRUE(g.d.BeamGeometry(in));
  // Web bars run between the column faces, at +-116.67 (paper: / 50).
  std::vector<double> web;
  for (const Rdata& r : g.Lines(kSt))
    if (r.y1 == r.y2) web.push_back(r.y1 * 50);
  ASSERT_EQ(web.size(), 2u);
  EXPECT_NEAR(web[0], -116.6667, 1e-4);
  EXPECT_NEAR(web[1], 116.6667, 1e-4);
  const auto lo = g.Lines(kLo);
  ASSERT_EQ(lo.size(), 2u);
  EXPECT_EQ(lo[0].typ, 4);
  EXPECT_DOUBLE_EQ(lo[0].x1 * 50, -1500);
  EXPECT_DOUBLE_EQ(lo[0].y1 * 50, -400);
  EXPECT_DOUBLE_EQ(lo[0].y2 * 50, 400);
  for (const Rdata& r : g.d.Copydata)
    if (r.ztyp == DrSen && r.col != kLo) { EXPECT_EQ(r.typ, 1); }
  // Left label: start (-X + 500, 300), 400 along 80 degrees, then 100 to the right.
  const auto leaders = g.Lines(kLeader);
  ASSERT_EQ(leaders.size(), 6u);
  EXPECT_NEAR(leaders[0].x1 * 50, -2545, 1e-9);
  EXPECT_NEAR(leaders[0].x2 * 50, -2545 + 400 * std::cos(80 * M_PI / 180), 1e-9);
  EXPECT_NEAR(leaders[0].y2 * 50, 300 + 400 * std::sin(80 * M_PI / 180), 1e-9);
  EXPECT_NEAR((leaders[1].x2 - leaders[1].x1) * 50, 100, 1e-9);
  // Right label: 100 degrees, then to the left.
  EXPECT_NEAR(leaders[4].x1 * 50, 2545, 1e-9);
  EXPECT_NEAR((leaders[5].x2 - leaders[5].x1) * 50, -100, 1e-9);
  // Texts: labels "2-D22", the stirrup label and the mark in their styles and the text layer.
  ASSERT_EQ(g.d.MyStrList,
            (QStringList{"2-D22", "2-D22", "2-D22", "ST D13-@250", "G1"}));
  const auto texts = g.Of(DrMozi);
  ASSERT_EQ(texts.size(), 5u);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].s, int32_t(i));
    EXPECT_EQ(texts[i].lay, 7);
    EXPECT_EQ(texts[i].no, i == 4 ? 4 : 3);
    EXPECT_EQ(texts[i].col, texts[i].no);
  }
  // The left label's anchor 8 (middle left) on the end of its horizontal leader: a text 3 mm high
  // starts 1.5 mm below it; the right label's anchor 3 (middle right) ends there.
  EXPECT_NEAR(texts[0].mx1, leaders[1].x2, 1e-9);
  EXPECT_NEAR(texts[0].my1, leaders[1].y2 - 1.5, 1e-9);
  EXPECT_NEAR(texts[2].mx2, leaders[5].x2, 1e-9);
  // The mark's anchor 3 at (-500, 0): its end there.
  EXPECT_NEAR(texts[4].mx2, -10, 1e-9);
  EXPECT_NEAR(texts[4].my1, -1.5, 1e-9);
}

TEST(RcFrameBeam, BendOfNoRadiusRecordsNoArcAndEmptyTextsNoText) {
  Diagram g(100);
  RcBeamInput in = TopRowOnly(2, 0, 0);
  in.bendFactor = 0.0001;  // r / scale below 0.0001
  in.mark.clear();
  ASSERT_TRUE(g.d.BeamGeometry(in));
  EXPECT_TRUE(g.Of(Dren).empty());
  EXPECT_EQ(g.d.MyStrList, (QStringList{"2-D22", "ST D13-@250"}));
  EXPECT_EQ(g.d.Kazu, int32_t(g.d.Copydata.size()));
}

// ---- Column.

RcColumnInput Column(int32_t nF, int32_t nH, int32_t mF, int32_t mH) {
  RcColumnInput in;
  in.footBars = nF, in.headBars = nH, in.footMiddle = mF, in.headMiddle = mH;
  in.mark = QStringLiteral("C1");
  in.hoopLabel = QStringLiteral("HOOP D13-@100");
  in.height = 2300, in.width = 700, in.cover = 50, in.firstHoop = 45, in.pitch = 100, in.d = 22, in.extra = 15;
  return in;
}

TEST(RcFrameColumn, FaceBarsAndCutOffMarks) {
  const double e = 330;
  struct Case {
    int32_t nF, nH;
    int marks;
    double y;     // the marks' start
    double dy;    // their lean
  };
  const Case cases[] = {{3, 3, 0, 0, 0}, {4, 3, 2, e, -100}, {3, 4, 2, -e, 100}};
  for (const Case& c : cases) {
    Diagram g;
    ASSERT_TRUE(g.d.ColumnGeometry(Column(c.nF, c.nH, 0, 0)));
    const auto main = g.Lines(kMain);
    ASSERT_EQ(main.size(), 2u);
    EXPECT_DOUBLE_EQ(main[0].x1, -300);
    EXPECT_DOUBLE_EQ(main[1].x1, 300);
    EXPECT_DOUBLE_EQ(main[0].y1, -1195);
    EXPECT_DOUBLE_EQ(main[0].y2, 1195);
    const auto marks = g.Lines(kCut);
    ASSERT_EQ(int(marks.size()), c.marks);
    for (const Rdata& m : marks) {
      EXPECT_DOUBLE_EQ(m.y1, c.y);
      EXPECT_DOUBLE_EQ(m.y2 - m.y1, c.dy);
      EXPECT_DOUBLE_EQ(m.x2 - m.x1, -30);
    }
  }
}

TEST(RcFrameColumn, MiddleRows) {
  {  // Only at the head: no middle bars, no middle labels.
    Diagram g;
    ASSERT_TRUE(g.d.ColumnGeometry(Column(3, 3, 0, 2)));
    EXPECT_EQ(g.Lines(kMain).size(), 2u);
    EXPECT_EQ(g.d.MyStrList, (QStringList{"3-D22", "3-D22", "3-D22", "3-D22", "HOOP D13-@100", "C1"}));
  }
  {  // One row at head and foot: on the axis, full height, both middle labels writing 2.
    Diagram g;
    ASSERT_TRUE(g.d.ColumnGeometry(Column(3, 3, 1, 1)));
    const auto main = g.Lines(kMain);
    ASSERT_EQ(main.size(), 3u);
    EXPECT_NEAR(main[2].x1, 0, 1e-12);
    EXPECT_DOUBLE_EQ(main[2].y1, -1195);
    EXPECT_DOUBLE_EQ(main[2].y2, 1195);
    EXPECT_EQ(g.d.MyStrList,
              (QStringList{"3-D22", "3-D22", "2-D22", "3-D22", "3-D22", "2-D22", "HOOP D13-@100", "C1"}));
    // The foot middle leader starts on the bar (x 0) on the line through S = (-300, -695) along
    // 170 degrees.
    const auto points = g.Of(DrTen);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[2].tx1, 0, 1e-9);
    EXPECT_NEAR(points[2].ty1, -695 + 300 * std::tan(170 * M_PI / 180), 1e-9);
  }
  {  // Different counts: foot rows up to +e, head rows from -e.
    Diagram g;
    ASSERT_TRUE(g.d.ColumnGeometry(Column(3, 3, 1, 2)));
    const auto main = g.Lines(kMain);
    ASSERT_EQ(main.size(), 5u);
    EXPECT_NEAR(main[2].x1, 0, 1e-12);
    EXPECT_DOUBLE_EQ(main[2].y2, 330);
    EXPECT_NEAR(main[3].x1, -100, 1e-9);
    EXPECT_NEAR(main[4].x1, 100, 1e-9);
    EXPECT_DOUBLE_EQ(main[4].y1, -330);
  }
}

TEST(RcFrameColumn, HoopsPlainAndSpiral) {
  // 2Y = 2390 at pitch 100: 23 spaces would leave 103.9 > 100, so 24 spaces, 25 lines.
  Diagram plain;
  ASSERT_TRUE(plain.d.ColumnGeometry(Column(3, 3, 0, 0)));
  const auto hoops = plain.Lines(kSt);
  ASSERT_EQ(hoops.size(), 25u);
  for (const Rdata& h : hoops) {
    EXPECT_DOUBLE_EQ(h.x1, 300);
    EXPECT_DOUBLE_EQ(h.x2, -300);
    EXPECT_DOUBLE_EQ(h.y1, h.y2);
  }
  RcColumnInput in = Column(3, 3, 0, 0);
  in.spiral = true;
  Diagram spiral;
  ASSERT_TRUE(spiral.d.ColumnGeometry(in));
  const auto s = spiral.Lines(kSt);
  ASSERT_EQ(s.size(), 26u);
  EXPECT_DOUBLE_EQ(s[0].y1, s[0].y2);
  EXPECT_DOUBLE_EQ(s[1].y1 - s[1].y2, 25);
  EXPECT_DOUBLE_EQ(s[2].y1 - s[2].y2, 25);
  EXPECT_DOUBLE_EQ(s.back().y1, s.back().y2);
  EXPECT_NEAR(s.back().y1, 1195, 1e-9);
  // The mid-height line and the texts' angles.
  const auto lo = spiral.Lines(kLo);
  ASSERT_EQ(lo.size(), 1u);
  EXPECT_DOUBLE_EQ(lo[0].x1, -400);
  EXPECT_EQ(lo[0].typ, 4);
  const auto texts = spiral.Of(DrMozi);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().kakudo, 0);
  EXPECT_EQ(texts[texts.size() - 2].kakudo, 90);
  // Too many hoops: nothing.
  in.pitch = 0.1;
  Diagram none;
  EXPECT_FALSE(none.d.ColumnGeometry(in));
  EXPECT_TRUE(none.d.Copydata.empty());
}

}  // namespace
}  // namespace kelvo
