// The construction engine's core: the kind dispatch, Keisan2, pick bookkeeping, step back,
// confirmation, clearing and the one-step angle wrap.
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/construction_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::EllipseElement;
using test::ConstructionRun;
using test::PointElement;
using test::SameBytes;
using test::SameElements;

// An arc-length run on the circle of radius 10 about the origin: guide radii 12 and 15, then the
// measurement points in the given directions (degrees), each picked after a move there.
void ArcChain(ConstructionRun& r, std::initializer_list<double> directions) {
  // The picks must come in this order: circle, two guides, points. With n directions the engine
  // ends up with 3 + n picks.
  r.First(10, 0, EllipseElement(0, 0, 10));
  r.Pick(0, 12);
  r.Pick(0, 15);
  for (double a : directions) r.Pick(20 * std::cos(a * M_PI / 180), 20 * std::sin(a * M_PI / 180));
}

TEST(ConstructionEngine, KindsWithoutGeneratorKeepTheResultAndRecordScaleAndKind) {
  for (int kind : {13, 255}) {
    SCOPED_TRACE(kind);
    // Kind 0 first builds a full result, so that there is something the unknown kind could damage.
    ConstructionRun r(0);
    ArcChain(r, {0});
    r.Move(0, 30);
    r.Move(0, 31);
    const std::vector<Rdata> before = r.engine().SenData;
    const QStringList strings = r.engine().StrData;
    // The kind is read from the settings at the computation, so changing it here turns the next
    // Keisan call into one of a kind without a generator.
    r.values.command.set_ConstructionKind(static_cast<uint8_t>(kind));
    r.engine().Keisan(-30, 1, 0, 0, 0, 250, r.given());
    EXPECT_TRUE(SameElements(r.engine().SenData, before));
    EXPECT_EQ(r.engine().StrData, strings);
    // Kind and scale are recorded even though no element changes, so they need not describe the
    // result still held in SenData.
    EXPECT_EQ(r.engine().Sakuga_Typ, kind);
    EXPECT_EQ(r.engine().Scale, 250);
  }
}

TEST(ConstructionEngine, Keisan2RecordsThePickedElementsByNumber) {
  ConstructionRun r(6);
  r.First(0, 0, PointElement(0, 0));
  TRenSunpoSenobj& e = r.engine();
  const Rdata a = EllipseElement(1, 2, 3), b = EllipseElement(4, 5, 6);
  // The number after the element chooses where it is kept: 1 for S_SentakuData1, 2 for
  // S_SentakuData2. Zero records no pick and clears senzyou_han.
  e.Keisan2(0, 0, 0, 0, 0, 20, a, 1, r.given());
  EXPECT_TRUE(e.senzyou_han);
  EXPECT_TRUE(SameBytes(e.S_SentakuData1, a));
  EXPECT_EQ(e.Scale, 20);
  e.Keisan2(0, 0, 0, 0, 0, 30, b, 2, r.given());
  EXPECT_TRUE(e.senzyou_han);
  EXPECT_TRUE(SameBytes(e.S_SentakuData2, b));
  // Recording the second element leaves the first one in place.
  EXPECT_TRUE(SameBytes(e.S_SentakuData1, a));
  e.Keisan2(0, 0, 0, 0, 0, 40, a, 0, r.given());
  EXPECT_FALSE(e.senzyou_han);
  EXPECT_EQ(e.Sakuga_Typ, 6);
  EXPECT_EQ(e.Scale, 40);
  // For this kind, none of the three calls produces an element.
  EXPECT_TRUE(e.SenData.empty());
}

TEST(ConstructionEngine, AddKeepsPicksFromIndexOneAndRepeatsTheFirstAtZero) {
  ConstructionRun r(0);
  std::array<Rmoziretu2, 61> styles{};
  TRenSunpoSenobj e(styles);
  // K_j is the index of the last element, so an empty result gives -1.
  EXPECT_EQ(e.K_j, -1);
  const Rdata c = EllipseElement(1, 1, 5), p = PointElement(7, 8), q = PointElement(9, 9);
  e.Add(3, 4, true, true, c);
  EXPECT_EQ(e.kazu, 1);
  // Coordinates carry a zero at index 0, so pick n stands at index n and the vectors hold kazu + 1
  // entries.
  EXPECT_EQ(e.Sp_X, (std::vector<double>{0, 3}));
  EXPECT_EQ(e.Sp_Y, (std::vector<double>{0, 4}));
  ASSERT_EQ(e.HiroiData.size(), 2u);
  // Entry 0 repeats the first pick together with its two flags; the coordinates at index 0 stay
  // zero.
  for (const RHiroiData& h : e.HiroiData) {
    EXPECT_TRUE(SameBytes(h.HitRdata, c));
    EXPECT_TRUE(h.HidariMigi);
    EXPECT_TRUE(h.RdataAri);
  }
  EXPECT_TRUE(SameBytes(e.S_Data1, c));
  e.Add(7, 8, false, false, p);
  EXPECT_TRUE(SameBytes(e.S_Data2, p));
  e.Add(9, 9, false, false, q);
  // S_Data2 belongs to the second pick. A third one is found in HiroiData alone.
  EXPECT_TRUE(SameBytes(e.S_Data2, p));
  EXPECT_EQ(e.kazu, 3);
  EXPECT_EQ(e.Sp_X, (std::vector<double>{0, 3, 7, 9}));
  EXPECT_FALSE(e.HiroiData[3].HidariMigi);
  EXPECT_TRUE(SameBytes(e.HiroiData[3].HitRdata, q));
}

TEST(ConstructionEngine, RangeInputLeavesOutTinyLinesAndKeepsEntryZeroEmpty) {
  std::array<Rmoziretu2, 61> styles{};
  TRenSunpoSenobj e(styles);
  Rdata tiny;
  tiny.ztyp = DrSen;
  // The line from (0, 0) to (0.00005, 0) is too short to be taken. Refusing it leaves the vectors
  // empty, without even the entry at index 0.
  tiny.x2 = 0.00005;
  e.FukusenHaniAdd(1, 1, tiny);
  EXPECT_EQ(e.kazu, 0);
  EXPECT_TRUE(e.Sp_X.empty());
  // A circle of radius 0 is taken all the same, so the refusal does not cover everything without
  // extent.
  const Rdata dot = EllipseElement(0, 0, 0);
  e.FukusenHaniAdd(2, 3, dot);
  EXPECT_EQ(e.kazu, 1);
  EXPECT_EQ(e.Sp_X, (std::vector<double>{0, 2}));
  // Range input leaves entry 0 blank, whereas Add repeats the first pick there.
  EXPECT_TRUE(SameBytes(e.HiroiData[0].HitRdata, Rdata{}));
  EXPECT_TRUE(SameBytes(e.HiroiData[1].HitRdata, dot));
  EXPECT_FALSE(e.HiroiData[1].HidariMigi);
  EXPECT_FALSE(e.HiroiData[1].RdataAri);
}

TEST(ConstructionEngine, StylesBeyondSixtyOneAreNotTaken) {
  std::vector<Rmoziretu2> styles(70);
  for (size_t i = 0; i < styles.size(); ++i) styles[i].Haba = static_cast<uint16_t>(i);
  TRenSunpoSenobj e(styles);
  // Index 60 is the last of the 61 styles copied; the remaining nine of the 70 are ignored.
  EXPECT_EQ(e.MoziRetu[60].Haba, 60);
  std::vector<Rmoziretu2> few(2);
  few[1].Haba = 9;
  TRenSunpoSenobj f(few);
  EXPECT_EQ(f.MoziRetu[1].Haba, 9);
  // With a shorter list the places after it keep their default values.
  EXPECT_EQ(f.MoziRetu[2].Haba, 0);
}

TEST(ConstructionEngine, BackWithOnePickForgetsThePicksButNotTheResult) {
  ConstructionRun r(0);
  r.First(10, 0, EllipseElement(0, 0, 10));
  r.Move(0, 12);
  ASSERT_EQ(r.engine().SenData.size(), 1u);
  r.engine().Back();
  EXPECT_EQ(r.engine().kazu, 0);
  EXPECT_TRUE(r.engine().Sp_X.empty());
  EXPECT_TRUE(r.engine().HiroiData.empty());
  // The guide circle stays in SenData although no pick supports it any more.
  EXPECT_EQ(r.engine().SenData.size(), 1u);
  r.engine().Back();  // nothing left to withdraw
  EXPECT_EQ(r.engine().kazu, 0);
}

TEST(ConstructionEngine, BackOfTheOtherKindsDropsOneElementOrNone) {
  // The radius dimension drops its last element; circle division keeps its result.
  ConstructionRun r(5);
  r.First(15, 10, EllipseElement(10, 10, 5));
  r.Pick(20, 10);
  ASSERT_EQ(r.engine().SenData.size(), 4u);
  r.engine().Back();
  EXPECT_EQ(r.engine().kazu, 1);
  // Dropping one element takes the text off and leaves the line and its two dots.
  EXPECT_EQ(r.engine().SenData.size(), 3u);
  EXPECT_EQ(r.engine().Sp_X.size(), 2u);

  ConstructionRun d(10);
  d.First(0, 0, EllipseElement(0, 0, 5));
  d.Pick(1, 1);
  d.Pick(2, 2);
  // Three blank elements are put in by hand, so a dropped one would show in the size.
  d.engine().SenData.resize(3);
  d.engine().Back();
  EXPECT_EQ(d.engine().kazu, 2);
  EXPECT_EQ(d.engine().SenData.size(), 3u);
  EXPECT_EQ(d.engine().Sp_X.size(), 3u);
  // Coordinates shrink to three entries, HiroiData keeps four. Code must therefore take the number
  // of picks from kazu and not from the size of HiroiData.
  EXPECT_EQ(d.engine().HiroiData.size(), 4u);  // the picks' records are not shortened
}

// Every step back of the dimension kinds gives the preview the withdrawn pick's click left, and
// the run then goes on from there as if that pick had never been made.
TEST(ConstructionEngine, EachStepBackReturnsThePreviousPreview) {
  for (uint8_t kind = 0; kind <= 3; ++kind) {
    SCOPED_TRACE(kind);
    ConstructionRun r(kind);
    // Odd kinds run with arrowheads and even kinds with dots, so both group sizes are stepped back
    // through.
    r.values.dimension.set_Tanbustori(kind % 2);
    const Rdata first = kind < 2 ? EllipseElement(0, 0, 10) : PointElement(0, 0);
    r.First(10, 0, first);
    struct Shot {
      std::vector<Rdata> sen;
      QStringList str;
    };
    std::vector<Shot> shots;  // the state at each pick's click, before the pick is added
    // Two guide picks and four measurement points, with the first pick made before them.
    const std::vector<Tpointdbl> picks{{0, 12}, {0, 15}, {20, 0}, {0, 20}, {-20, 1}, {1, -20}};
    for (const Tpointdbl& p : picks) {
      // The first of the two moves makes room for a group and the second fills it.
      r.Move(p.x + 3, p.y - 2);
      r.Move(p.x, p.y);
      // The click computes once more at the pick. Add is then called directly, so that the state
      // between computing and adding can be kept.
      r.engine().Keisan(p.x, p.y, 0, 0, 0, 1, r.given());
      shots.push_back({r.engine().SenData, r.engine().StrData});
      r.engine().Add(r.engine().Last_point.x, r.engine().Last_point.y, true, false, PointElement(p.x, p.y));
    }
    // These moves let a further group follow the cursor, which the first step back has to remove
    // along with the last pick's state.
    r.Move(15, 15);
    r.Move(16, 15);
    // Runs from the last shot down to shot 0. Shot 5 was taken with six picks recorded, the first
    // one and five of the list, so kazu must be 6 after the first step back.
    for (size_t k = shots.size(); k-- > 0;) {
      SCOPED_TRACE(k);
      r.engine().Back();
      EXPECT_EQ(r.engine().kazu, static_cast<int32_t>(k) + 1);
      EXPECT_TRUE(SameElements(r.engine().SenData, shots[k].sen));
      EXPECT_EQ(r.engine().StrData, shots[k].str);
      EXPECT_EQ(r.engine().K_j, static_cast<int32_t>(shots[k].sen.size()) - 1);
    }
    // Picking the same points again rebuilds the same chain.
    for (const Tpointdbl& p : picks) {
      r.Move(p.x, p.y);
      r.Pick(p.x, p.y);
    }
    r.Move(15, 15);
    r.Move(16, 15);
    ConstructionRun fresh(kind);
    fresh.values.dimension.set_Tanbustori(kind % 2);
    fresh.First(10, 0, first);
    for (const Tpointdbl& p : picks) {
      fresh.Move(p.x, p.y);
      fresh.Pick(p.x, p.y);
    }
    fresh.Move(15, 15);
    fresh.Move(16, 15);
    EXPECT_TRUE(SameElements(r.engine().SenData, fresh.engine().SenData));
    EXPECT_EQ(r.engine().StrData, fresh.engine().StrData);
  }
}

TEST(ConstructionEngine, ConfirmKeepsTheFinishedPointsOfTheChain) {
  struct Case {
    uint8_t kind;
    int points;            // measurement points picked
    size_t liveSize;       // elements while the next point follows the cursor
    size_t kept;           // elements the confirmation keeps
  };
  // With dots a chain of n points has 2 guides, 2 elements for its first point and 4 per group,
  // the following one included: 3 points give 2 + 2 + 12 = 16. With arrowheads it is 2 + 1 + 7n,
  // so 24. Confirming takes off the guides and the last group: 16 - 2 - 4 = 10 and 24 - 2 - 7 =
  // 15. One point leaves no finished group, so nothing is kept.
  const Case cases[] = {
      {0, 1, 8, 0}, {0, 2, 12, 6}, {0, 3, 16, 10}, {2, 2, 12, 6},
      {1, 1, 10, 0}, {1, 2, 17, 8}, {3, 3, 24, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.points);
    ConstructionRun r(c.kind);
    r.values.dimension.set_Tanbustori(c.kind % 2);
    r.First(10, 0, c.kind < 2 ? EllipseElement(0, 0, 10) : PointElement(0, 0));
    r.Pick(0, 12);
    r.Pick(0, 15);
    for (int i = 0; i < c.points; ++i) r.Pick(20 * std::cos(i * 0.7), 20 * std::sin(i * 0.7));
    r.Move(-5, -30);
    r.Move(-6, -30);
    ASSERT_EQ(r.engine().SenData.size(), c.liveSize);
    EXPECT_EQ(r.engine().K_j, static_cast<int32_t>(c.liveSize) - 1);
    const std::vector<Rdata> before = r.engine().SenData;
    const QStringList strings = r.engine().StrData;
    r.engine().Hozon_Kakutei();
    // The kept elements follow the two guides unchanged and in order; with nothing kept both ends
    // coincide and the range is empty.
    const std::vector<Rdata> want(before.begin() + (c.kept ? 2 : 0), before.begin() + (c.kept ? 2 + c.kept : 0));
    EXPECT_TRUE(SameElements(r.engine().SenData, want));
    // The string of the dropped group stays, so StrData may hold more strings than the kept
    // elements show.
    EXPECT_EQ(r.engine().StrData, strings);
    // There were 3 + points picks and the confirmation takes one off, just as a step back does.
    EXPECT_EQ(r.engine().kazu, 3 + c.points - 1);
  }
}

// A confirmation right after a pick, before any move lets the next group follow the cursor,
// keeps the group that pick finished.
TEST(ConstructionEngine, ConfirmRightAfterAPickKeepsItsGroup) {
  ConstructionRun r(0);
  ArcChain(r, {0, 90});
  // 2 guides + 2 + 4. The last group belongs to the pick at 90 degrees, and no group follows the
  // cursor yet.
  ASSERT_EQ(r.engine().SenData.size(), 8u);
  const std::vector<Rdata> before = r.engine().SenData;
  r.engine().Hozon_Kakutei();
  // Just the two guides go. Taking off the last group here as well would lose a finished
  // dimension, so the confirmation has to tell the two states apart.
  EXPECT_TRUE(SameElements(r.engine().SenData, std::vector<Rdata>(before.begin() + 2, before.end())));
}

TEST(ConstructionEngine, ConfirmOfTheOtherKindsKeepsTheResult) {
  ConstructionRun r(4);
  r.First(15, 10, EllipseElement(10, 10, 5));
  r.Pick(20, 10);
  const std::vector<Rdata> before = r.engine().SenData;
  r.engine().Hozon_Kakutei();
  EXPECT_TRUE(SameElements(r.engine().SenData, before));
  // The pick count still drops from 2 to 1, although the elements stay.
  EXPECT_EQ(r.engine().kazu, 1);
  // With one pick the picks go and the result stays.
  ConstructionRun one(0);
  one.First(10, 0, EllipseElement(0, 0, 10));
  one.Move(0, 12);
  one.engine().Hozon_Kakutei();
  EXPECT_EQ(one.engine().kazu, 0);
  EXPECT_EQ(one.engine().SenData.size(), 1u);
}

TEST(ConstructionEngine, ClsForgetsPicksOnly) {
  ConstructionRun r(0);
  ArcChain(r, {0, 90});
  // One move from a finished chain makes room for the next group, so the kept result includes
  // blank elements.
  r.Move(-20, 0);
  const std::vector<Rdata> before = r.engine().SenData;
  const QStringList strings = r.engine().StrData;
  const int32_t kj = r.engine().K_j;
  r.engine().Cls();
  EXPECT_EQ(r.engine().kazu, 0);
  EXPECT_TRUE(r.engine().Sp_X.empty() && r.engine().Sp_Y.empty() && r.engine().HiroiData.empty());
  EXPECT_TRUE(SameElements(r.engine().SenData, before));
  EXPECT_EQ(r.engine().StrData, strings);
  // K_j still matches the size of the result and does not return to -1.
  EXPECT_EQ(r.engine().K_j, kj);
  r.Move(3, 3);  // no picks: nothing to compute from
  EXPECT_TRUE(SameElements(r.engine().SenData, before));
}

TEST(ConstructionEngine, WrapAngleIsOneStep) {
  // 360 is added or taken off at most once: 725 gives 365 and -400 gives -40. The result lies from
  // 0 up to but not including 360 just for input within one turn of that range, which callers must
  // ensure.
  const std::pair<double, double> cases[] = {{360, 0}, {-30, 330}, {725, 365}, {0, 0}, {359.5, 359.5}, {-400, -40}};
  for (auto [in, out] : cases) EXPECT_EQ(TRenSunpoSenobj::WrapAngle(in), out) << in;
}

// The canvas records every pick after the first where the engine last computed.
TEST(ConstructionEngine, TheCursorOfAComputationIsThePointOfTheNextPick) {
  ConstructionRun r(2);
  r.First(50, 50, PointElement(50, 50));
  r.Move(50, 62);
  EXPECT_EQ(r.engine().Last_point, (Tpointdbl{50, 62}));
  r.Pick(50, 62);
  // Index 2 is the second pick, after the zero entry and the first pick at (50, 50).
  EXPECT_EQ(r.engine().Sp_X[2], 50);
  EXPECT_EQ(r.engine().Sp_Y[2], 62);
  // The origin is no pick: a cursor there computes.
  r.Move(0, 0);
  ASSERT_EQ(r.engine().SenData.size(), 2u);
  // The second guide circle passes through the origin, about 70.71 from the centre (50, 50).
  EXPECT_NEAR(r.engine().SenData[1].r, std::hypot(50, 50), 1e-9);
  // A cursor on the last pick does not.
  r.Move(50, 62.00001);
  // Had this cursor been computed, the radius would have become about 12; the old 70.71 shows that
  // the move was ignored.
  EXPECT_NEAR(r.engine().SenData[1].r, std::hypot(50, 50), 1e-9);
}

}  // namespace
}  // namespace kelvo
