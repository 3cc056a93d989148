// The sine wave, the insulation bands of both kinds and the jitter of lines with pinned draws,
// with the inputs that would never end or flood the drawing refused.
#include "calc_objects/curves/sine_lines.h"

#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

struct Pt {
  double x, y;
};

// The ASSERT leaves only this helper, so a caller goes on after a wrong kind. A tol of 0 asks for
// exactly equal coordinates.
void ExpectLine(const Rdata& d, Pt a, Pt b, double tol = 1e-9) {
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, a.x, tol);
  EXPECT_NEAR(d.y1, a.y, tol);
  EXPECT_NEAR(d.x2, b.x, tol);
  EXPECT_NEAR(d.y2, b.y, tol);
}

// Draws handed out in order; running past the script fails the test.
JitterDraw Script(std::vector<int32_t> draws) {
  // The position sits behind a shared pointer because the lambda is const and may be copied:
  // copies go on through one script instead of restarting it.
  auto next = std::make_shared<size_t>(0);
  return [draws, next] {
    EXPECT_LT(*next, draws.size());
    // EXPECT_LT does not stop the run, so past the end a 0 is returned rather than reading outside
    // the vector.
    return *next < draws.size() ? draws[(*next)++] : 0;
  };
}

// Style, group and layer get distinct non-zero values so that the jitter tests can tell whether
// the pieces inherit them.
Rdata Line(double x1, double y1, double x2, double y2, uint8_t col) {
  Rdata d{};
  d.ztyp = DrSen;
  d.typ = 3, d.col = col, d.glp = 4, d.lay = 6;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

TEST(SineWave, TenLinesThroughTheQuarterCyclePointsAndTwoDegenerateOnesPastTheEnd) {
  InsulationSettings band;
  band.Dan_typ = 0;
  TSinLineobj s;
  // Height 2 swings between y 1 and -1, and a cycle of 4 puts the quarter points 1 apart, so ten
  // lines reach x 10.
  s.Keisan(0, 0, 10, 0, 2, 4, 1, 4, band);
  ASSERT_EQ(s.SenHozonData.size(), 12u);
  const double ys[] = {1, 0, -1, 0, 1, 0, -1, 0, 1, 0};
  Pt prev{0, 0};
  for (size_t i = 0; i < 10; ++i) {
    const Pt p{i + 1.0, ys[i]};
    ExpectLine(s.SenHozonData[i], prev, p, 1e-9);
    prev = p;
  }
  // The last two records are checked for length only, not for where they lie.
  for (size_t i = 10; i < 12; ++i) {
    const Rdata& d = s.SenHozonData[i];
    EXPECT_LT(std::hypot(d.x2 - d.x1, d.y2 - d.y1), 0.0001);
  }
}

TEST(SineWave, InputThatNeverEndsOrFloodsGivesNoFigure) {
  InsulationSettings band;
  band.Dan_typ = 0;
  struct Case {
    const char* name;
    double height, cycle;
    int32_t count;
  } cases[] = {
      {"count 0", 2, 4, 0},
      {"negative count", 2, 4, -3},
      {"backward cycle", 2, -4, 4},
      {"tiny cycle", 2, 1e-4, 4},
      {"no height", 0, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSinLineobj s;
    // Each row spoils one value of a working set (height 2, cycle 4, count 4). A cycle of 1e-4
    // over length 100 would mean a million cycles.
    s.Keisan(0, 0, 100, 0, c.height, c.cycle, 1, c.count, band);
    EXPECT_TRUE(s.SenHozonData.empty());
  }
}

TEST(Insulation, HalfCirclesOrStraightPiecesAlternateWithTheSameConnectors) {
  for (uint8_t type : {1, 2}) {
    SCOPED_TRACE(type);
    InsulationSettings band;
    band.Dan_typ = type;  // band 50, loops 20, gaps 10 by default
    TSinLineobj s;
    s.Keisan(0, 0, 100, 0, 0, 0, 1, 4, band);
    // Six pieces, each followed by its connector: piece j is record 2j, its connector 2j + 1.
    ASSERT_EQ(s.SenHozonData.size(), 12u);
    // Half the band is 25, less the loop radius 10: centres at 15 and -15. Loop plus gap steps 30
    // along a row (10, 40, 70), and the lower row is shifted by half a step, 15.
    const Pt upper[] = {{10, 15}, {40, 15}, {70, 15}}, lower[] = {{25, -15}, {55, -15}, {85, -15}};
    const Pt joins[][2] = {{{20, 15}, {15, -15}}, {{30, 15}, {35, -15}}, {{50, 15}, {45, -15}},
                           {{60, 15}, {65, -15}}, {{80, 15}, {75, -15}}, {{90, 15}, {95, -15}}};
    for (size_t j = 0; j < 6; ++j) {
      const Rdata& piece = s.SenHozonData[2 * j];
      const Pt c = j % 2 == 0 ? upper[j / 2] : lower[j / 2];
      if (type == 1) {
        ASSERT_EQ(piece.ztyp, Dren);
        EXPECT_NEAR(piece.ex1, c.x, 1e-9);
        EXPECT_NEAR(piece.ey1, c.y, 1e-9);
        EXPECT_EQ(piece.r, 10);
        EXPECT_EQ(piece.kaisikaku, j % 2 == 0 ? 0 : 180);
        EXPECT_EQ(piece.syurokaku, j % 2 == 0 ? 180 : 0);
        EXPECT_EQ(piece.henpei, 1);
      } else {
        // Straight pieces lie on the band's edge, where the half circles would peak (15 + 10), and
        // run from right to left in both rows.
        const double y = c.y > 0 ? 25 : -25;
        ExpectLine(piece, {c.x + 10, y}, {c.x - 10, y});
      }
      // The connectors join the pieces' ends: at the height of the pieces, 15 or 25.
      const double k = type == 1 ? 1 : 25.0 / 15;
      ExpectLine(s.SenHozonData[2 * j + 1], {joins[j][0].x, joins[j][0].y * k}, {joins[j][1].x, joins[j][1].y * k});
    }
  }
}

TEST(Insulation, TurnedWithTheSegmentAndScaledToPaper) {
  InsulationSettings band;
  band.Dan_typ = 1;
  TSinLineobj s;
  s.Keisan(5, 5, 5, 55, 0, 0, 2, 4, band);  // up the y axis, real sizes halved on paper
  ASSERT_FALSE(s.SenHozonData.empty());
  const Rdata& arc = s.SenHozonData[0];
  // Halved, the radius is 5 and half the band 12.5, so the centre lies 7.5 off the segment and 5
  // along it. Turned by 90 degrees, the upper side faces minus x.
  EXPECT_NEAR(arc.ex1, 5 - 7.5, 1e-9);
  EXPECT_NEAR(arc.ey1, 5 + 5, 1e-9);
  EXPECT_EQ(arc.r, 5);
  EXPECT_EQ(arc.katamuki, 90);
}

TEST(Insulation, RefusedWhenTheBandCannotAdvanceOrIsTooShort) {
  struct Case {
    const char* name;
    double r_kei, r_aki, haba, length;
  } cases[] = {
      {"loop and gap add to 0", 10, -10, 50, 100},
      {"both 0", 0, 0, 50, 100},
      {"tiny loops on a long segment", 1e-4, 1e-4, 50, 1e5},
      {"no band width", 20, 10, 0, 100},
      {"segment shorter than a loop", 20, 10, 50, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InsulationSettings band;
    band.Dan_typ = 1, band.Dannetu_r_kei = c.r_kei, band.Dannetu_r_aki = c.r_aki, band.Dannetu_haba = c.haba;
    TSinLineobj s;
    // The tiny loops would step 2e-4 along 1e5, some 500 million times; the last row's 15 is less
    // than one loop of 20.
    s.Keisan(0, 0, c.length, 0, 0, 0, 1, 4, band);
    EXPECT_TRUE(s.SenHozonData.empty());
  }
}

TEST(Jitter, PinnedDrawsChooseTheCountAndTheFlippedPieces) {
  RandomSettingsRec r;
  r.type[1] = 7;  // pen 2's flipped pieces take pen 7
  TSinLineobj s;
  // Even first draw: b_Max 5 gives 4 pieces; the first piece's draw is odd: flipped.
  s.Draw = Script({0, 1, 0, 0, 0});
  s.Randomkeisan(Line(0, 0, 100, 0, 2), r);
  ASSERT_EQ(s.SenHozonData.size(), 4u);
  EXPECT_EQ(s.kazu, 4);
  // Only inner ends leave the line, every other one by 0.1; the outer ends stay, so the figure
  // still spans the whole line.
  const Pt ends[] = {{0, 0}, {25, -0.1}, {50, 0}, {75, -0.1}, {100, 0}};
  for (size_t k = 0; k < 4; ++k) {
    const Rdata& d = s.SenHozonData[k];
    ExpectLine(d, ends[k], ends[k + 1], 1e-12);
    EXPECT_EQ(d.col, k == 0 ? 7 : 2);
    EXPECT_EQ(d.typ, 3);
    EXPECT_EQ(d.glp, 4);
    EXPECT_EQ(d.lay, 6);
  }
  s.Randomcls();
  EXPECT_TRUE(s.SenHozonData.empty());
  EXPECT_EQ(s.kazu, 0);
}

TEST(Jitter, LinesThatComeOutUnchangedOrNotAtAll) {
  struct Case {
    const char* name;
    Rdata line;
    std::vector<int32_t> draws;
    size_t records;  // 1: the line unchanged
  } cases[] = {
      {"shorter than min_L", Line(0, 0, 3, 4, 1), {}, 1},
      {"b_Min 1 on an odd draw", Line(0, 0, 100, 0, 3), {1}, 0},
      {"pen 0 from a file", Line(0, 0, 100, 0, 0), {}, 1},
      {"pen 12 from a file", Line(0, 0, 100, 0, 12), {}, 1},
      {"no length", Line(10, 10, 10, 10, 1), {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RandomSettingsRec r;
    // Just above the first row's length, which is 5 (3-4-5 triangle).
    r.min_L = 5.5;
    // The tables are indexed by pen minus one, so this is pen 3. An odd draw takes b_Min, and as
    // b_Max 5 gave 4 pieces, 1 gives none.
    r.b_Min[2] = 1;
    TSinLineobj s;
    // With an empty script a single draw fails the test, so those lines must be settled before the
    // first draw.
    s.Draw = Script(c.draws);
    s.Randomkeisan(c.line, r);
    ASSERT_EQ(s.SenHozonData.size(), c.records);
    if (c.records == 1) {
      const Rdata& d = s.SenHozonData[0];
      ExpectLine(d, {c.line.x1, c.line.y1}, {c.line.x2, c.line.y2}, 0);
      EXPECT_EQ(d.col, c.line.col);
      EXPECT_EQ(s.kazu, 1);
    }
  }
}

TEST(Jitter, OtherKindsAreIgnored) {
  TSinLineobj s;
  s.Draw = Script({});
  Rdata text{};
  text.ztyp = DrMozi;
  // Unlike a line that cannot be jittered, a text is not even copied to the result.
  s.Randomkeisan(text, RandomSettingsRec{});
  EXPECT_TRUE(s.SenHozonData.empty());
}

}  // namespace
}  // namespace kelvo
