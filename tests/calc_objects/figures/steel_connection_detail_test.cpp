// The steel connection detail: the plate choice (with an independent second reading on random
// beams), the element count and first scallop of a plain detail, taper, base point, scallops,
// labels and leaders, and a panel zone without height.
#include "calc_objects/figures/steel_connection_detail.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;
const QString kList = QStringLiteral("6,9,12,13,14,15,16,18,20,22,25,28,32,36,38,40,45,50");

std::vector<double> DefaultList() { return ReadPlateList(kList); }

// Two 600-deep beams with 19 mm flanges on a 400 mm column, plates chosen by "計算".
SteelConnectionInput TwoBeams() {
  SteelConnectionInput in;
  in.B1 = 400;
  in.t1 = 19;
  in.H = {600, 600, 0, 0};
  in.tf = {19, 19, 0, 0};
  in.plateList = kList;
  in.mode = 1;
  in.scallopText = QStringLiteral("35");
  in.outer = {2, 1, 3};
  in.inner = {4, 2, 3};
  in.leader = {5, 1, 6};
  in.Hitcol = 7;
  in.memberStyle.Haba = 30;
  in.memberStyle.takasa = 30;
  in.plateStyle.Haba = 25;
  in.plateStyle.takasa = 25;
  return in;
}

int Count(const SteelConnectionOutput& out, ZuDrawType kind) {
  return int(std::count_if(out.Copydata.begin(), out.Copydata.end(), [kind](const Rdata& d) { return d.ztyp == kind; }));
}

const Rdata* FirstOf(const SteelConnectionOutput& out, ZuDrawType kind) {
  for (const Rdata& d : out.Copydata)
    if (d.ztyp == kind) return &d;
  return nullptr;
}

bool HasLine(const SteelConnectionOutput& out, double x1, double y1, double x2, double y2) {
  return std::any_of(out.Copydata.begin(), out.Copydata.end(), [&](const Rdata& d) {
    return d.ztyp == DrSen && std::fabs(d.x1 - x1) < 1e-9 && std::fabs(d.y1 - y1) < 1e-9 &&
           std::fabs(d.x2 - x2) < 1e-9 && std::fabs(d.y2 - y2) < 1e-9;
  });
}

TEST(SteelConnectionDetail, PlateListReadsEveryPieceAndCountsTextAsZero) {
  EXPECT_EQ(ReadPlateList(QStringLiteral(" 6, x ,12")), (std::vector<double>{6, 0, 12}));
  EXPECT_TRUE(ReadPlateList(QString()).empty());
}

struct PlateCase {
  const char* name;
  std::array<double, 4> H, tf;
  QString list;
  double top, bottom;
  std::array<double, 4> middle;
};

TEST(SteelConnectionDetail, PlateThicknessTable) {
  const std::vector<PlateCase> cases{
      // Both equal beams are deepest: no middle plate, the bottom takes the thicker flange, raised.
      {"two equal beams", {600, 600, 0, 0}, {19, 21, 0, 0}, kList, 22, 22, {0, 0, 0, 0}},
      // 600 and 598 under a 700 beam: the earlier hands its flange to the later one's plate.
      {"within 5 mm", {600, 598, 700, 0}, {19, 12, 22, 0}, kList, 22, 22, {0, 20, 0, 0}},
      // A flange above every list value keeps its own thickness.
      {"above every value", {500, 400, 0, 0}, {60, 16, 0, 0}, kList, 60, 60, {0, 16, 0, 0}},
      // Without a list the raw flanges are the plates.
      {"empty list", {500, 400, 300, 0}, {17, 11, 7, 0}, QString(), 17, 17, {0, 11, 7, 0}},
      // Beam 4 keeps its flange as its middle value even when it is the deepest.
      {"deepest fourth", {300, 0, 0, 500}, {9, 0, 0, 15}, kList, 15, 15, {9, 0, 0, 15}},
  };
  for (const PlateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlateThicknesses p = SelectPlateThicknesses(c.H, c.tf, ReadPlateList(c.list));
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.bottom, c.bottom);
    EXPECT_EQ(p.middle, c.middle);
  }
}

// The plate choice read a second time: every shallower beam looks for the last later beam
// within 5 mm; a value is raised by the first list entry that covers it.
PlateThicknesses SecondReading(const std::array<double, 4>& H, const std::array<double, 4>& tf,
                               const std::vector<double>& list) {
  double hmax = H[0];
  for (double h : H) hmax = h > hmax ? h : hmax;
  const auto deep = [&](int k) { return std::fabs(H[size_t(k)] - hmax) < 0.01; };
  PlateThicknesses p;
  std::array<double, 4> w = tf;
  for (int k = 0; k < 4; ++k) {
    p.top = std::max(p.top, tf[size_t(k)]);
    if (deep(k)) p.bottom = std::max(p.bottom, tf[size_t(k)]);
  }
  for (int i = 0; i < 3; ++i) {
    if (deep(i)) continue;
    int partner = -1;
    for (int j = i + 1; j < 4; ++j)
      if (std::fabs(H[size_t(i)] - H[size_t(j)]) < 5) partner = j;  // the last one wins
    if (partner < 0) {
      p.middle[size_t(i)] = w[size_t(i)];
    } else {
      w[size_t(partner)] = std::max(w[size_t(partner)], w[size_t(i)]);
    }
  }
  p.middle[3] = w[3];
  const auto cover = [&](double v) {
    const auto it = std::find_if(list.begin(), list.end(), [v](double t) { return t >= v; });
    return it == list.end() ? v : *it;
  };
  p.top = cover(p.top);
  p.bottom = cover(p.bottom);
  for (double& m : p.middle) m = m > 0 ? cover(m) : m;
  return p;
}

TEST(SteelConnectionDetail, PlateChoiceMatchesASecondReadingOnRandomBeams) {
  std::mt19937 rng(120);
  std::uniform_int_distribution<int> depth(0, 12), flange(0, 40), pick(0, 2);
  for (int n = 0; n < 3000; ++n) {
    std::array<double, 4> H{}, tf{};
    for (int k = 0; k < 4; ++k) {
      // Depths on a coarse grid with small offsets, so that near and equal depths are common.
      H[size_t(k)] = depth(rng) * 50 + (pick(rng) == 0 ? pick(rng) * 2.5 : 0);
      tf[size_t(k)] = flange(rng) * 1.5;
    }
    const std::vector<double> list = pick(rng) == 0 ? std::vector<double>{} : DefaultList();
    const PlateThicknesses a = SelectPlateThicknesses(H, tf, list), b = SecondReading(H, tf, list);
    ASSERT_EQ(a.top, b.top) << n;
    ASSERT_EQ(a.bottom, b.bottom) << n;
    ASSERT_EQ(a.middle, b.middle) << n;
  }
}

TEST(SteelConnectionDetail, TwoDeepBeamsGiveThirtySixElementsAndTheScallopAtThePlateEnd) {
  const SteelConnectionOutput out = BuildConnection(TwoBeams());
  EXPECT_EQ(out.PLU, 20);
  EXPECT_EQ(out.PLD, 20);
  ASSERT_EQ(out.Copydata.size(), 36u);
  EXPECT_EQ(Count(out, Dren), 4);
  const Rdata* arc = FirstOf(out, Dren);
  ASSERT_NE(arc, nullptr);
  // The top plate's left end: X0 + L - E = -25, its lower face -U = -20.
  EXPECT_NEAR(arc->ex1, -25, kTol);
  EXPECT_NEAR(arc->ey1, -20, kTol);
  EXPECT_NEAR(arc->r, 35, kTol);
  EXPECT_EQ(arc->kaisikaku, 180);
  EXPECT_EQ(arc->syurokaku, 270);
  EXPECT_EQ(arc->henpei, 1);
  // The pens: the lower column's first line outer, its third inner (on the outer layer).
  EXPECT_EQ(out.Copydata[0].col, 2);
  EXPECT_EQ(out.Copydata[0].lay, 3);
  EXPECT_EQ(out.Copydata[2].col, 4);
  EXPECT_EQ(out.Copydata[2].typ, 2);
  EXPECT_EQ(out.Copydata[2].lay, 3);
  // Top plate from -25 to 425 at y 0 and -20; bottom plate at -600 and -580.
  EXPECT_TRUE(HasLine(out, -25, 0, 425, 0));
  EXPECT_TRUE(HasLine(out, -25, -600, 425, -600));
  EXPECT_TRUE(HasLine(out, -25, -580, 425, -580));
}

TEST(SteelConnectionDetail, LengthsAreDividedByTheScale) {
  SteelConnectionInput in = TwoBeams();
  in.scale = 20;
  const SteelConnectionOutput out = BuildConnection(in);
  ASSERT_EQ(out.Copydata.size(), 36u);
  EXPECT_NEAR(out.Copydata[0].y1, -600.0 / 20, kTol);
  EXPECT_NEAR(FirstOf(out, Dren)->r, 35.0 / 20, kTol);
}

TEST(SteelConnectionDetail, NoTaperKeepsTheLowerFacesAndPlacesTheUpperColumn) {
  SteelConnectionInput in = TwoBeams();
  in.B2 = 300;
  in.t2 = 12;
  in.taper = 1;
  in.upper = 1;
  in.BMout = true;
  in.columnCells = {{{"400", "400", "19"}, {"300", "300", "12"}}};
  const SteelConnectionOutput out = BuildConnection(in);
  // Column 2 centred over column 1, from y 0 up to 300.
  EXPECT_TRUE(HasLine(out, 50, 0, 50, 300));
  EXPECT_TRUE(HasLine(out, 350, 0, 350, 300));
  // The top plate and the faces follow column 1.
  EXPECT_TRUE(HasLine(out, -25, 0, 425, 0));
  EXPECT_TRUE(HasLine(out, 0, -20, 0, -580));
  // The upper column's label sits over the lower column's centre, turned by 90 degrees.
  ASSERT_EQ(out.MyStrList.size(), 2);
  EXPECT_EQ(out.MyStrList[1], QStringLiteral("□－300×300×12"));
  const Rdata& label = out.Copydata.back();
  ASSERT_EQ(label.ztyp, DrMozi);
  EXPECT_EQ(label.kakudo, 90);
  // Anchor 8 (middle left) on (200, 300): the start lies half the height to the right.
  EXPECT_NEAR(label.mx1, 200 + 1.5, kTol);
  EXPECT_NEAR(label.my1, 300, kTol);
}

TEST(SteelConnectionDetail, TaperFollowsTheUpperColumn) {
  SteelConnectionInput in = TwoBeams();
  in.B2 = 300;
  in.upper = 2;  // right faces flush: L = 100
  const SteelConnectionOutput out = BuildConnection(in);
  EXPECT_TRUE(HasLine(out, 75, 0, 425, 0));      // top plate from L - E to R + E
  EXPECT_TRUE(HasLine(out, 100, -20, 0, -580));  // the left face tapers
  EXPECT_TRUE(HasLine(out, 75, 0, -325, 0));     // beam 1's top flange starts at the plate's end
}

TEST(SteelConnectionDetail, LeftBasePointWithBackDistance) {
  SteelConnectionInput in = TwoBeams();
  in.Z = 70;
  const SteelConnectionOutput out = BuildConnection(in);
  EXPECT_NEAR(out.Copydata[0].x1, -70, kTol);
  in.base = 1;
  EXPECT_NEAR(BuildConnection(in).Copydata[0].x1, -270, kTol);
  in.base = 2;
  EXPECT_NEAR(BuildConnection(in).Copydata[0].x1, -470, kTol);
}

TEST(SteelConnectionDetail, ScallopsAreOnOrOffAndAlwaysOfRadius35) {
  SteelConnectionInput in = TwoBeams();
  in.scallopText = QStringLiteral("20");
  SteelConnectionOutput out = BuildConnection(in);
  ASSERT_EQ(Count(out, Dren), 4);
  EXPECT_NEAR(FirstOf(out, Dren)->r, 35, kTol);
  in.scallopText = QStringLiteral("0");
  out = BuildConnection(in);
  EXPECT_EQ(Count(out, Dren), 0);
  EXPECT_EQ(out.Copydata.size(), 24u);
}

TEST(SteelConnectionDetail, ShallowBeamRunsToTheFaceWithAMiddlePlate) {
  SteelConnectionInput in = TwoBeams();
  in.H = {600, 400, 0, 0};
  in.tf = {19, 16, 0, 0};
  const SteelConnectionOutput out = BuildConnection(in);
  EXPECT_EQ(out.PLd[1], 16);
  // Beam 2's bottom flange from its far end to the right face x = 400, and the middle plate
  // between the inner faces x = 19 and x = 381.
  EXPECT_TRUE(HasLine(out, 725, -400, 400, -400));
  EXPECT_TRUE(HasLine(out, 19, -400, 381, -400));
  EXPECT_TRUE(HasLine(out, 19, -384, 381, -384));
  // Its bottom scallop: web line, arc centred E right of the face, then the arc.
  const auto arcs = std::count_if(out.Copydata.begin(), out.Copydata.end(), [](const Rdata& d) {
    return d.ztyp == Dren && std::fabs(d.ex1 - 425) < kTol && std::fabs(d.ey1 + 384) < kTol && d.kaisikaku == 0 &&
           d.syurokaku == 90;
  });
  EXPECT_EQ(arcs, 1);
}

TEST(SteelConnectionDetail, PlateLabelsOnLeadersAndNoneForATinyPlate) {
  SteelConnectionInput in = TwoBeams();
  in.mode = 0;
  in.PLU = 22;
  in.PLD = 25;
  in.PLMout = true;
  SteelConnectionOutput out = BuildConnection(in);
  ASSERT_EQ(out.MyStrList, (QStringList{"PL-22", "PL-25"}));
  EXPECT_EQ(Count(out, DrTen), 2);
  // The top label: leader from (2 B2 / 3, 0) at 80 degrees, 300 long, then 100 to the right.
  const double px = 2 * 400 / 3.0, kx = px + 300 * std::cos(80 * M_PI / 180), ky = 300 * std::sin(80 * M_PI / 180);
  EXPECT_TRUE(HasLine(out, px, 0, kx, ky));
  EXPECT_TRUE(HasLine(out, kx, ky, kx + 100, ky));
  const Rdata* point = FirstOf(out, DrTen);
  EXPECT_EQ(point->col, 7);
  EXPECT_EQ(point->lay, 6);
  in.PLU = 0.0005;
  out = BuildConnection(in);
  EXPECT_EQ(out.MyStrList, QStringList{"PL-25"});
  EXPECT_EQ(Count(out, DrTen), 1);
}

TEST(SteelConnectionDetail, MemberLabelsSkipBlankCellsButNotZero) {
  SteelConnectionInput in = TwoBeams();
  in.BMout = true;
  in.beamCells[0] = {"  ", "200", "11", "17"};
  in.beamCells[1] = {"0", "", "11", "17"};
  const SteelConnectionOutput out = BuildConnection(in);
  ASSERT_EQ(out.MyStrList, QStringList{QStringLiteral("Ｈ－0××11×17")});
  const Rdata& t = out.Copydata.back();
  EXPECT_EQ(t.kakudo, 0);
  EXPECT_EQ(t.col, 3);
  EXPECT_EQ(t.no, 3);
  EXPECT_EQ(t.s, 0);
  // Anchor 8 on (X0 + B1 + 300, -300): the start is half the height below.
  EXPECT_NEAR(t.mx1, 700, kTol);
  EXPECT_NEAR(t.my1, -300 - 1.5, kTol);
  EXPECT_GT(t.mx2, t.mx1);
}

TEST(SteelConnectionDetail, APanelZoneWithoutHeightLeavesOutWhatMeetsItsFaces) {
  SteelConnectionInput in;
  in.B1 = 300;
  in.t1 = 9;
  in.H = {50, 40, 0, 0};
  in.tf = {10, 10, 0, 0};
  in.PLU = 20;
  in.PLD = 30;  // U + D = Hmax: the faces are horizontal
  in.PLd = {0, 10, 0, 0};
  in.plateList = kList;
  const SteelConnectionOutput out = BuildConnection(in);
  // Column 4, plates 8, faces 4, beam 1 four flange lines, beam 2 its top flange only; beam 1's
  // top scallop arc and step, beam 2's top scallop arc and step.
  EXPECT_EQ(out.Copydata.size(), 26u);
  EXPECT_EQ(Count(out, Dren), 2);
  for (const Rdata& d : out.Copydata)
    if (d.ztyp == DrSen) { ASSERT_TRUE(std::isfinite(d.x1) && std::isfinite(d.x2)); }
}

TEST(SteelConnectionDetail, MinimumTopPlateRaisesTheTopOnly) {
  SteelConnectionInput in = TwoBeams();
  in.PLriyo = true;
  in.minTopText = QStringLiteral("32");
  const SteelConnectionOutput out = BuildConnection(in);
  EXPECT_EQ(out.PLU, 32);
  EXPECT_EQ(out.PLD, 20);
  in.minTopText = QStringLiteral("x");  // no number: 6, less than the chosen 20
  EXPECT_EQ(BuildConnection(in).PLU, 20);
}

}  // namespace
}  // namespace kelvo
