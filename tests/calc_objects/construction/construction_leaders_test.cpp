// The construction engine's leaders: paired leaders between two faces (kind 8), leader lines with
// end marks, branch lines, balloons and texts (kind 9) and texts along a circle (kind 12).
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/construction_run.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::EllipseElement;
using test::ConstructionRun;
using test::PointElement;

// The styles of ConstructionRun: Haba 20, takasa 20, so a half-width character is 1 wide and a
// text 2 high.
constexpr double kCharWidth = 1, kHeight = 2;

// The angle is in degrees, counter-clockwise from the x axis. With the default origin the result
// is also the offset itself, which is how expected points around a figure centred at (0, 0) are
// written.
Tpointdbl Dir(double angle, double length, const Tpointdbl& from = {}) {
  Tpointdbl p;
  PolarPoint(angle, length, from.x, from.y, p.x, p.y);
  return p;
}

void ExpectAt(double x, double y, const Tpointdbl& want, double tol = 1e-9) {
  EXPECT_NEAR(x, want.x, tol);
  EXPECT_NEAR(y, want.y, tol);
}

// The anchor point of a placed text (the codes the leaders use), width w and height g.
Tpointdbl AnchorOf(const Rdata& t, uint8_t anchor, double w, double g = kHeight) {
  // f runs along the baseline and h upwards, both from the text's own point mx1, my1. Code 1 is
  // the middle of the bottom edge, 3 the middle of the right edge, 6 the centre and 8 the middle
  // of the left edge. Other codes, 0 included, leave both offsets at zero and so give mx1, my1
  // itself. The offsets are turned by the text's angle, so the anchors also hold for tilted texts.
  double f = 0, h = 0;
  if (anchor == 1) f = w / 2;
  if (anchor == 3) f = w, h = g / 2;
  if (anchor == 6) f = w / 2, h = g / 2;
  if (anchor == 8) h = g / 2;
  Tpointdbl p;
  RotateOffset(t.kakudo, f, h, t.mx1, t.my1, p.x, p.y);
  return p;
}

// Looks at the two line ends only. Text records need their own check of mx1, my1 and kakudo, as
// the paired-leader test for coinciding picks does.
bool Finite(const Rdata& d) {
  for (double v : {d.x1, d.y1, d.x2, d.y2}) if (!std::isfinite(v)) return false;
  return true;
}

// ---- Kind 12 ----

struct OnCircle {
  ConstructionRun r{kTextOnCircle};
  // Settings go in through this reference before Run is called, because Run plays the whole
  // sequence of picks and moves in one go.
  RFirstData11Rec& f() { return r.values.RFirstData11; }
  // A figure, then start and pass points in the directions a0 and a1; the cursor in direction ae.
  const std::vector<Rdata>& Run(const Rdata& figure, double a0, double a1, double ae) {
    // All directions are taken from the figure's centre. The pass point settles the sense of the
    // run: from 90, a pass at 80 runs clockwise and one at 100 counter-clockwise.
    const Tpointdbl o{figure.ex1, figure.ey1};
    r.First(o.x + figure.r, o.y, figure);
    const Tpointdbl p0 = Dir(a0, 20, o), p1 = Dir(a1, 20, o), pe = Dir(ae, 30, o);
    r.engine().Add(p0.x, p0.y, true, false, PointElement(p0.x, p0.y));
    r.Move(p1.x + 1, p1.y);
    r.engine().Add(p1.x, p1.y, true, false, PointElement(p1.x, p1.y));
    // Three moves around the same cursor make the engine compute repeatedly. The last one returns
    // to the exact point, so the final result belongs to direction ae, and leftovers of earlier
    // moves would show up in the counts.
    r.Move(pe.x, pe.y);
    r.Move(pe.x, pe.y + 1e-3);
    r.Move(pe.x, pe.y);
    // This is a reference into the engine's own list, so the OnCircle object must outlive every
    // use of it.
    return r.engine().SenData;
  }
};

TEST(TextOnCircle, RunsAndModes) {
  const struct {
    const char* name;
    uint8_t mode;
    double a1, ae;
    double radius;
    uint8_t anchor;
    std::vector<double> directions, angles;
  } cases[] = {
      {"clockwise, outside upright", 0, 80, 0, 12, 1, {90, 67.5, 45, 22.5, 0}, {0, 337.5, 315, 292.5, 270}},
      {"counter-clockwise", 0, 100, 0, 12, 1, {90, 157.5, 225, 292.5, 0}, {0, 67.5, 135, 202.5, 270}},
      {"full turn: the last on the first", 0, 100, 90, 12, 1, {90, 180, 270, 0, 90}, {0, 90, 180, 270, 0}},
      {"full turn stays positive running clockwise", 0, 80, 90, 12, 1, {90, 180, 270, 0, 90}, {0, 90, 180, 270, 0}},
      {"inside upright", 1, 100, 0, 8, 1, {90, 157.5, 225, 292.5, 0}, {180, 247.5, 315, 22.5, 90}},
      {"outside along the radius: w plus the gap", 2, 100, 0, 14, 6, {90, 157.5, 225, 292.5, 0}, {90, 157.5, 225, 292.5, 0}},
      {"along the radius clockwise: turned over", 2, 80, 0, 14, 6, {90, 67.5, 45, 22.5, 0}, {270, 247.5, 225, 202.5, 180}},
      {"inside along the radius", 3, 100, 0, 6, 6, {90, 157.5, 225, 292.5, 0}, {90, 157.5, 225, 292.5, 0}},
      {"an unknown mode: on the figure, bottom left", 7, 100, 0, 10, 0, {90, 157.5, 225, 292.5, 0}, {90, 157.5, 225, 292.5, 0}},
  };
  // Five characters make four steps. From 90 to 0 clockwise is 90 degrees, or 22.5 a step;
  // counter-clockwise it is 270, or 67.5 a step; a cursor back at 90 gives a full 360, or 90 a
  // step, and puts the last character on the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnCircle t;
    t.f().HikiMozi = QStringLiteral("ABCDE");
    t.f().Enmozi_Type = c.mode;
    // On a figure of radius 10 the gap of 2 gives 12 outside and 8 inside. For texts along the
    // radius the centre moves a further 2, twice the half-width of 1, to 14 or 6.
    t.f().Enmozi_Aki = 2;
    const std::vector<Rdata>& out = t.Run(EllipseElement(0, 0, 10), 90, c.a1, c.ae);
    ASSERT_EQ(out.size(), 5u);
    ASSERT_EQ(t.r.engine().StrData.size(), 5) << "rebuilt, not piled up, on every move";
    for (size_t k = 0; k < 5; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(out[k].ztyp, DrMozi);
      EXPECT_EQ(out[k].s, static_cast<int32_t>(k));
      // The expected strings are built by counting up from the letter A, which fits only because
      // the input is the consecutive run ABCDE.
      EXPECT_EQ(t.r.engine().StrData[static_cast<qsizetype>(k)], QString(QChar(static_cast<char16_t>(u'A' + k))));
      EXPECT_NEAR(out[k].kakudo, c.angles[k], 1e-9);
      // The anchor rather than the text's own point is what lies on the circle. For the clockwise
      // case and k = 1 the text is turned to 337.5, and the middle of its bottom edge must stand
      // in direction 67.5 at radius 12.
      const Tpointdbl p = AnchorOf(out[k], c.anchor, kCharWidth);
      ExpectAt(p.x, p.y, Dir(c.directions[k], c.radius));
    }
  }
}

TEST(TextOnCircle, UntitledEllipseArcAndSurrogates) {
  OnCircle untitled;
  // No text is set, so two characters stand in for it, at the start and at the cursor direction.
  // Both are full-width, hence the width of 2 in the anchor below. The radius 12 relies on the
  // default gap and mode.
  const std::vector<Rdata>& two = untitled.Run(EllipseElement(0, 0, 10), 90, 100, 0);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(untitled.r.engine().StrData, QStringList({QStringLiteral(u"無"), QStringLiteral(u"題")}));
  ExpectAt(AnchorOf(two[1], 1, 2).x, AnchorOf(two[1], 1, 2).y, Dir(0, 12));

  // On a tilted ellipse every character stands on the widened ellipse in its own direction.
  OnCircle ellipse;
  ellipse.f().HikiMozi = QStringLiteral("ABC");
  // The run from 0 by way of 10 to 120 is shared by three characters, so they stand at 0, 60 and
  // 120 degrees as seen from the centre.
  const std::vector<Rdata>& e = ellipse.Run(EllipseElement(0, 0, 10, 0.5, 30), 0, 10, 120);
  ASSERT_EQ(e.size(), 3u);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  for (size_t k = 0; k < 3; ++k) {
    const Tpointdbl p = AnchorOf(e[k], 1, kCharWidth);
    EXPECT_NEAR(std::atan2(p.y, p.x) * 180 / M_PI, 60.0 * k, 1e-9);
    // u and w are the point's coordinates along the ellipse's own axes, found by turning back the
    // tilt of 30 degrees. The gap widens the long half-axis from 10 to 12 and the flattening of
    // 0.5 is kept, so the short one is 6, not 5 + 2. That gives the divisors 144 and 36.
    const double u = p.x * c + p.y * s, w = -p.x * s + p.y * c;
    EXPECT_NEAR(u * u / 144 + w * w / 36, 1, 1e-9);
  }

  // An arc is written on its whole circle, outside its own angles.
  OnCircle arc;
  arc.f().HikiMozi = QStringLiteral("AB");
  Rdata a = EllipseElement(0, 0, 10);
  a.kaisikaku = 0;
  a.syurokaku = 30;
  // The text runs from 90 to 180 although the arc covers only 0 to 30, so a run clipped to the arc
  // would fail here.
  const std::vector<Rdata>& on = arc.Run(a, 90, 100, 180);
  ASSERT_EQ(on.size(), 2u);
  ExpectAt(AnchorOf(on[1], 1, kCharWidth).x, AnchorOf(on[1], 1, kCharWidth).y, Dir(180, 12));

  // A character outside the basic plane stays one text.
  OnCircle pair;
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
  // QString stores the middle character as a surrogate pair, so the string is four code units
  // long. Splitting by unit would give four texts instead of three.
  pair.f().HikiMozi = QStringLiteral("A") + face + QStringLiteral("B");
  ASSERT_EQ(pair.Run(EllipseElement(0, 0, 10), 90, 100, 0).size(), 3u);
  EXPECT_EQ(pair.r.engine().StrData, QStringList({QStringLiteral("A"), face, QStringLiteral("B")}));
}

TEST(TextOnCircle, AStyleBeyondTheTableReadsStyleZero) {
  OnCircle t;
  // Style zero is made wider than the others, so the fallback can be told apart by geometry: a
  // half-width character is now 2 wide.
  t.r.styles[0].Haba = 40;
  t.f().HikiMozi = QStringLiteral("AB");
  t.f().HikiMoziNo = 99;
  t.f().Enmozi_Type = 2;
  const std::vector<Rdata>& out = t.Run(EllipseElement(0, 0, 10), 90, 100, 0);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].no, 0);
  const Tpointdbl p = AnchorOf(out[0], 6, 2);
  // Along the radius, outside: 10 for the figure, 4 for twice the character width of 2, and 2 for
  // the default gap.
  ExpectAt(p.x, p.y, Dir(90, 10 + 4 + 2));
}

TEST(TextOnCircle, NothingWithoutAFigureOrASecondCharacter) {
  OnCircle single;
  single.f().HikiMozi = QStringLiteral("A");
  EXPECT_TRUE(single.Run(EllipseElement(0, 0, 10), 90, 100, 0).empty());
  OnCircle line;
  line.f().HikiMozi = QStringLiteral("AB");
  // Run still reads a centre and radius from this record to place its picks, but the result must
  // stay empty because the record is no circle.
  Rdata notFigure = test::LineElement(0, 0, 10, 0);
  EXPECT_TRUE(line.Run(notFigure, 90, 100, 0).empty());
}

// ---- Kind 8 ----

struct Paired {
  ConstructionRun r{kPairedLeaders};
  RFirstData11Rec& f() { return r.values.RFirstData11; }
  // Faces y = 0 and y = 10 picked at x = px; the leaders from x = 20 (cursor y 3) to the cursor.
  const std::vector<Rdata>& Run(double px, double sx, double ex, bool prepareOnly = false) {
    r.First(px, 0, test::LineElement(0, 0, 100, 0));
    // The fourth argument says that the pick hit an element, here the second face. The later picks
    // pass false because they are free points.
    r.engine().Add(px, 10, true, true, test::LineElement(0, 10, 100, 10));
    r.Move(sx, 3);
    r.engine().Add(sx, 3, true, false, PointElement(sx, 3));
    // The first move after the third pick only prepares the value string; lines appear with the
    // second. prepareOnly stops between the two so that this state can be tested.
    r.Move(ex, 7);
    if (!prepareOnly) r.Move(ex, 7.5);
    return r.engine().SenData;
  }
};

TEST(PairedLeaders, FirstComputationPreparesTheString) {
  Paired p;
  EXPECT_TRUE(p.Run(10, 20, 40, true).empty());
  // The faces are 10 apart, and the string holds that measured distance although no line has been
  // produced yet.
  EXPECT_EQ(p.r.engine().StrData, QStringList{QStringLiteral("10")});
  EXPECT_EQ(p.r.engine().K_j, 0);
}

TEST(PairedLeaders, AngleZeroRunsAlongTheFaces) {
  Paired p;
  p.f().Hikidasi_kakudo = 0;
  p.f().Hikidasi_Type2 = 0;
  const std::vector<Rdata>& out = p.Run(10, 20, 40);
  // Records 0 and 1 are the leaders of the two faces, 2 is the line joining their ends, and the
  // text comes last.
  ASSERT_EQ(out.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out[i].typ, 1);
    EXPECT_EQ(out[i].col, 1);
  }
  // Only the x of the third pick and of the cursor counts: the leaders start at 20 and end at 40,
  // while the heights 3 and 7.5 have no effect.
  ExpectAt(out[0].x1, out[0].y1, {20, 0});
  ExpectAt(out[0].x2, out[0].y2, {40, 0});
  ExpectAt(out[1].x1, out[1].y1, {20, 10});
  ExpectAt(out[1].x2, out[1].y2, {40, 10});
  ExpectAt(out[2].x1, out[2].y1, {40, 0});
  ExpectAt(out[2].x2, out[2].y2, {40, 10});
  EXPECT_EQ(out[3].ztyp, DrMozi);
  EXPECT_EQ(out[3].kakudo, 90);
  EXPECT_EQ(out[3].no, 3) << "without arrowheads: the dimension text style";
  // With anchor 0 the width is not used, so this is the text's own point, halfway along the
  // joining line from (40, 0) to (40, 10).
  const Tpointdbl m = AnchorOf(out[3], 0, 2);
  ExpectAt(m.x, m.y, {40, 5});
}

TEST(PairedLeaders, TiltAndSwap) {
  // Toward the right the first tilt closes the ends together.
  Paired right;
  right.f().Hikidasi_Type2 = 0;
  const std::vector<Rdata>& a = right.Run(10, 20, 40);
  // The distance along the face is laid off on the tilted leader, so the length is 40 - 10 = 30 at
  // 15 degrees and the end falls short of x = 40.
  ExpectAt(a[0].x2, a[0].y2, Dir(15, 30, {10, 0}));
  ExpectAt(a[1].x2, a[1].y2, Dir(345, 30, {10, 10}));
  // Toward the left it would spread them: both senses turn over.
  Paired left;
  left.f().Hikidasi_Type2 = 0;
  const std::vector<Rdata>& b = left.Run(50, 40, 20);
  ExpectAt(b[0].x1, b[0].y1, Dir(165, 10, {50, 0}));
  ExpectAt(b[0].x2, b[0].y2, Dir(165, 30, {50, 0}));
  ExpectAt(b[1].x2, b[1].y2, Dir(195, 30, {50, 10}));
  // Ends at heights of about 7.8 and 2.2 lie some 5.5 apart. With the senses not turned over they
  // would be at -7.8 and 17.8, far more than the 10 between the faces.
  EXPECT_LT(PointDistance(b[0].x2, b[0].y2, b[1].x2, b[1].y2), 10);
}

TEST(PairedLeaders, ArrowStyles) {
  const double k = 15;
  const struct {
    const char* name;
    uint8_t style;
    double leftward;
    // Barbs as (leader 0 or 1, sign of the barb angle).
    std::vector<std::pair<int, int>> barbs;
    bool text;
  } cases[] = {
      {"none", 0, false, {}, true},
      {"both faces", 1, false, {{0, 1}, {1, -1}, {0, -1}, {1, 1}}, true},
      {"outer face", 2, false, {{0, -1}, {1, 1}}, true},
      {"outer face swapped", 2, true, {{0, 1}, {1, -1}}, true},
      {"inner face", 3, false, {{0, 1}, {1, -1}}, true},
      {"inner face swapped", 3, true, {{0, -1}, {1, 1}}, true},
      {"unknown style: no barbs, no text", 4, false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paired p;
    p.f().Hikidasi_Type2 = c.style;
    // A style number different from the 3 expected without arrowheads, so the last check shows
    // which of the two was used.
    p.f().HikiMoziNo = 5;
    // Picks at 50 with the leaders running from 40 to 20 go leftward, where the tilts turn over,
    // and the barb signs of the outer and inner face swap with them.
    const std::vector<Rdata>& out = c.leftward ? p.Run(50, 40, 20) : p.Run(10, 20, 40);
    ASSERT_EQ(out.size(), 3 + c.barbs.size() + (c.text ? 1 : 0));
    for (size_t i = 0; i < c.barbs.size(); ++i) {
      const Rdata& leader = out[static_cast<size_t>(c.barbs[i].first)];
      const Rdata& barb = out[3 + i];
      const double f = AngleOfVector(leader.x1, leader.y1, leader.x2, leader.y2);
      ExpectAt(barb.x1, barb.y1, {leader.x1, leader.y1});
      // Barbs are 2 long and start where the leader starts. An outer barb lies parallel to the
      // faces: 15 - 15 = 0 and 345 + 15 = 360, which normalizes to 0; leftward, 165 + 15 and 195 -
      // 15 both give 180.
      ExpectAt(barb.x2, barb.y2, Dir(NormalizeAngle(f + c.barbs[i].second * k), 2, {leader.x1, leader.y1}));
    }
    if (c.text) { EXPECT_EQ(out.back().no, c.style == 0 ? 3 : 5); }
  }
}

TEST(PairedLeaders, ValueTypes) {
  const struct {
    const char* name;
    uint8_t type;
    const char* input;
    const char* want;
  } cases[] = {
      {"none", 0, "ABC", ""},
      {"measured", 1, "ABC", "1,000"},
      {"input", 2, "ABC", "ABC"},
      {"empty input keeps the measured", 2, "", "1,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paired p;
    // The measured distance of 10 is multiplied by the scale to 1000 and written with a thousands
    // comma. Input that replaces it is taken over as typed.
    p.r.scale = 100;
    p.f().Hikidasi_sunType = c.type;
    p.f().HikiMozi = QString::fromUtf8(c.input);
    p.Run(10, 20, 40);
    EXPECT_EQ(p.r.engine().StrData, QStringList{QString::fromUtf8(c.want)});
  }
}

TEST(PairedLeaders, CoincidingPicksGiveNoNaN) {
  Paired p;
  // Both picks are the same point, so there is neither a distance nor a direction between the
  // faces to compute the leaders from.
  p.r.First(10, 5, PointElement(10, 5));
  p.r.engine().Add(10, 5, true, false, PointElement(10, 5));
  p.r.Move(20, 3);
  p.r.engine().Add(20, 3, true, false, PointElement(20, 3));
  p.r.Move(40, 7);
  p.r.Move(40, 8);
  // An empty result would let the loop below pass without checking anything.
  ASSERT_FALSE(p.r.engine().SenData.empty());
  for (const Rdata& d : p.r.engine().SenData) {
    if (d.ztyp == DrSen) EXPECT_TRUE(Finite(d));
    else EXPECT_TRUE(std::isfinite(d.mx1) && std::isfinite(d.my1) && std::isfinite(d.kakudo));
  }
}

// ---- Kind 9 ----

struct Leader {
  ConstructionRun r{kLeaderLines};
  RFirstData11Rec& f() { return r.values.RFirstData11; }
  // Tests start without an end mark, so that the leader begins exactly at S; those about marks set
  // the type themselves.
  Leader() { f().Hikidasi_Type = 0; }
  // From S = (0, 0) to the cursor at axis angle A; the first computation only lays out.
  const std::vector<Rdata>& To(double x, double y, double A = 0) {
    if (!r.e) {
      r.First(0, 0, PointElement(0, 0));
      // This first computation yields zero records only, so the same cursor is computed again
      // below before anything is compared. Settings must therefore be in place before To is
      // called.
      r.engine().Keisan(x, y, A, 0, 0, 1, r.given());
    }
    r.engine().Keisan(x, y, A, 0, 0, 1, r.given());
    return r.engine().SenData;
  }
};

TEST(LeaderLines, FirstComputationLaysOutZeroRecords) {
  Leader l;
  l.r.First(0, 0, PointElement(0, 0));
  l.r.Move(10, 10);
  // The five fixed slots are 0 for the leader, 1 for the branch line, 2 and 3 for the end mark and
  // 4 for the balloon. Extra branch lines and texts follow from 5 on, and the tests below index
  // the result by this order.
  ASSERT_EQ(l.r.engine().SenData.size(), 5u);
  for (const Rdata& d : l.r.engine().SenData) EXPECT_TRUE(test::SameBytes(d, Rdata{}));
  EXPECT_EQ(l.r.engine().K_j, 0);
}

TEST(LeaderLines, AngleStepAndFixedLength) {
  const struct {
    const char* name;
    double cursorAngle, length;
    double leaderAngle, leaderLength;
  } cases[] = {
      {"8 degrees snaps to 15", 8, 0, 15, 20 * std::cos(7 * M_PI / 180)},
      {"7 degrees snaps to 0", 7, 0, 0, 20 * std::cos(7 * M_PI / 180)},
      {"fixed length 10", 50, 10, 45, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Leader l;
    l.f().Hikidasi_L1 = c.length;
    const Tpointdbl cur = Dir(c.cursorAngle, 20);
    const std::vector<Rdata>& out = l.To(cur.x, cur.y);
    // Without a fixed length the cursor is projected onto the snapped direction. At 8 degrees it
    // is 7 away from 15, and at 7 degrees it is 7 away from 0, so both lengths are 20 times the
    // cosine of 7 degrees.
    ExpectAt(out[0].x2, out[0].y2, Dir(c.leaderAngle, c.leaderLength), 1e-6);
  }
}

TEST(LeaderLines, SingleLineBranchAndText) {
  // L is the default length of the branch line and W the width of "ABC". The 0.2 in the table is
  // the gap between branch line and text, and in mode 1 the branch line runs on under the text to
  // 2 + 3 = 5.
  const double L = 2, W = 3 * kCharWidth, h = kHeight;
  const struct {
    const char* name;
    uint8_t muki, mode;
    double balloon;
    double cursor[2];
    double branchEnd[2];  // from E
    uint8_t anchor;
    double text[2];  // anchor point from E
  } cases[] = {
      {"automatic right", 0, 0, 0, {10, 10}, {L, 0}, 8, {L + 0.2, 0}},
      {"automatic left", 0, 0, 0, {-10, 10}, {-L, 0}, 3, {-L - 0.2, 0}},
      {"under the text", 1, 1, 0, {10, 10}, {L + W, 0}, 8, {L, h / 2}},
      {"down: the branch ends 0.2 short", 4, 0, 0, {10, 10}, {0, -L + 0.2}, 3, {0, -L}},
      {"balloon 3: centred in it", 1, 0, 3, {10, 10}, {L, 0}, 6, {L + 3, 0}},
      {"a direction above 4: all offsets 0", 5, 0, 0, {10, 10}, {0, 0}, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Leader l;
    l.f().HikiMozi = QStringLiteral("ABC");
    l.f().Hikidasi_Muki = c.muki;
    l.f().Hikidasi_Moichi = c.mode;
    l.f().Hikidasi_Brunr = c.balloon;
    const std::vector<Rdata>& out = l.To(c.cursor[0], c.cursor[1]);
    ASSERT_EQ(out.size(), 6u);
    // The positions are measured from the leader's computed end, not from the cursor, because the
    // angle step may move it.
    const Tpointdbl E{out[0].x2, out[0].y2};
    ExpectAt(out[1].x1, out[1].y1, E);
    ExpectAt(out[1].x2, out[1].y2, {E.x + c.branchEnd[0], E.y + c.branchEnd[1]});
    EXPECT_TRUE(test::SameBytes(out[2], out[3])) << "no end mark: zero lines";
    EXPECT_EQ(out[2].x1 + out[2].x2 + out[2].y1 + out[2].y2, 0);
    // The circle record is there even with a balloon of 0, which keeps the text at index 5 in all
    // of these cases.
    EXPECT_EQ(out[4].ztyp, Dren);
    EXPECT_EQ(out[4].r, c.balloon);
    EXPECT_EQ(out[5].ztyp, DrMozi);
    EXPECT_EQ(out[5].kakudo, c.muki >= 3 && c.muki <= 4 ? 90 : 0);
    const Tpointdbl p = AnchorOf(out[5], c.anchor, W);
    ExpectAt(p.x, p.y, {E.x + c.text[0], E.y + c.text[1]});
  }
}

TEST(LeaderLines, EndMarks) {
  // A leader up and to the left (d = 135): the half arrowhead takes the barb at minus the angle.
  Leader half;
  half.f().Hikidasi_Type = 2;
  const std::vector<Rdata>& h = half.To(-10, 10);
  ExpectAt(h[2].x2, h[2].y2, Dir(120, 2));
  EXPECT_EQ(h[3].x2, 0);
  Leader arrow;
  arrow.f().Hikidasi_Type = 1;
  const std::vector<Rdata>& a = arrow.To(-10, 10);
  // The full arrowhead has barbs 2 long at 135 + 15 = 150 and 135 - 15 = 120, in that order. The
  // half arrowhead above puts its single barb in the first mark slot and leaves the second at
  // zero.
  ExpectAt(a[2].x2, a[2].y2, Dir(150, 2));
  ExpectAt(a[3].x2, a[3].y2, Dir(120, 2));
  Leader circle;
  circle.f().Hikidasi_Type = 3;
  const std::vector<Rdata>& c = circle.To(-10, 10);
  EXPECT_EQ(c[2].ztyp, Dren);
  EXPECT_EQ(c[2].r, 0.5);
  // With a circle as end mark the leader starts on the circle's rim, 0.5 from S, instead of at its
  // centre.
  ExpectAt(c[0].x1, c[0].y1, Dir(135, 0.5), 1e-6);
  Leader point;
  point.f().Hikidasi_Type = 4;
  const std::vector<Rdata>& p = point.To(-10, 10);
  EXPECT_EQ(p[2].ztyp, DrTen);
  EXPECT_EQ(p[2].typ, 0);
  EXPECT_TRUE(test::SameBytes(p[3], Rdata{}));
  Leader unknown;
  unknown.f().Hikidasi_Type = 5;
  unknown.f().HikiMozi = QStringLiteral("ABC");
  const std::vector<Rdata>& u = unknown.To(-10, 10);
  ASSERT_EQ(u.size(), 5u) << "no balloon, no text";
  for (size_t i = 2; i < 5; ++i) EXPECT_TRUE(test::SameBytes(u[i], Rdata{}));
}

TEST(LeaderLines, SeveralLines) {
  // Direction right, leader rising, pitch 4: texts downwards from the branch line.
  Leader l;
  l.f().HikiMozi = QStringLiteral("A..B..C");
  l.f().Hikidasi_Muki = 1;
  const std::vector<Rdata>& out = l.To(10, 10);
  // Five fixed records, two further branch lines at 5 and 6, and three texts from 7 on; in general
  // n lines give 4 + 2n records.
  ASSERT_EQ(out.size(), 10u);
  const Tpointdbl E{out[0].x2, out[0].y2};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Rdata& b = out[5 + static_cast<size_t>(i)];
    const double y = E.y - 4 * (i + 1);
    ExpectAt(b.x2, b.y2, {E.x + 2, y});
    SCOPED_TRACE("joined to the leader");
    // The leader rises at 45 degrees from the origin, so at height y its x is also y. The further
    // branch lines therefore start at (6, 6) and (2, 2), not below E.
    ExpectAt(b.x1, b.y1, {y, y});
  }
  for (int i = 0; i < 3; ++i) {
    const Rdata& t = out[7 + static_cast<size_t>(i)];
    EXPECT_EQ(t.s, i);
    const Tpointdbl p = AnchorOf(t, 8, kCharWidth);
    ExpectAt(p.x, p.y, {E.x + 2.2, E.y - 4 * i});
  }
  EXPECT_EQ(l.r.engine().StrData, QStringList({"A", "B", "C"}));

  // Mode 2: one branch line, the texts centred on it.
  Leader m;
  m.f().HikiMozi = QStringLiteral("A..B..C");
  m.f().Hikidasi_Muki = 1;
  m.f().Hikidasi_Moichi = 2;
  const std::vector<Rdata>& c = m.To(10, 10);
  ASSERT_EQ(c.size(), 10u);
  ExpectAt(c[5].x1, c[5].y1, {0, 0});
  ExpectAt(c[5].x2, c[5].y2, {0, 0});
  for (int i = 0; i < 3; ++i) {
    const Tpointdbl p = AnchorOf(c[7 + static_cast<size_t>(i)], 8, kCharWidth);
    // The block of three is two pitches high, so it starts one pitch of 4 above the branch line,
    // with offsets of +4, 0 and -4. E comes from the first leader and fits here because the cursor
    // is the same.
    ExpectAt(p.x, p.y, {E.x + 2.2, E.y + 4 - 4 * i});
  }
}

TEST(LeaderLines, PitchPiecesAndSeparators) {
  // A negative pitch is a gap: |-1| + a height of 3.
  Leader gap;
  gap.r.styles[3].takasa = 30;
  gap.f().Hikikankaku = -1;
  gap.f().Hikidasi_Muki = 1;
  gap.f().HikiMozi = QStringLiteral("A..B");
  const std::vector<Rdata>& g = gap.To(10, 10);
  ASSERT_EQ(g.size(), 8u);
  // Two lines put the only further branch line at 5 and the texts at 6 and 7. Their left middles
  // are 1 + 3 = 4 apart.
  EXPECT_NEAR(AnchorOf(g[6], 8, 1, 3).y - AnchorOf(g[7], 8, 1, 3).y, 4, 1e-9);

  const struct {
    const char* name;
    int pieces;
    size_t elements, strings;
  } counts[] = {{"21 lines", 21, 46, 21}, {"a 22nd piece is dropped", 22, 46, 21}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.name);
    Leader l;
    QStringList pieces;
    for (int i = 0; i < c.pieces; ++i) pieces.append(QString::number(i));
    l.f().HikiMozi = pieces.join(QStringLiteral(".."));
    // Twenty-one lines need 5 fixed records, 20 branch lines and 21 texts, which makes 46; one
    // more piece must change neither count.
    EXPECT_EQ(l.To(10, 10).size(), c.elements);
    EXPECT_EQ(static_cast<size_t>(l.r.engine().StrData.size()), c.strings);
  }

  // A first empty line cuts everything after the marks.
  Leader empty;
  empty.f().HikiMozi = QStringLiteral("..A");
  EXPECT_EQ(empty.To(10, 10).size(), 4u);

  // "$" without "..": the several-lines rules, so the alignment switch applies.
  Leader dollar;
  dollar.f().HikiMozi = QStringLiteral("A$B");
  dollar.f().Hikidasi_Soroe = 1;
  const std::vector<Rdata>& d = dollar.To(-10, 10);
  ASSERT_EQ(d.size(), 6u);
  const Tpointdbl E{d[0].x2, d[0].y2};
  const Tpointdbl p = AnchorOf(d[5], 8, 3);
  SCOPED_TRACE("left-aligned at the text's start");
  // The right edge would stand 2 + 0.2 to the left of E. The left edge is a further 3 away, as all
  // three characters of "A$B" count towards the width.
  ExpectAt(p.x, p.y, {E.x - 2.2 - 3, E.y});
}

TEST(LeaderLines, AxisAngleTurnsTheFigure) {
  Leader flat, turned;
  for (Leader* l : {&flat, &turned}) {
    l->f().HikiMozi = QStringLiteral("ABC");
    l->f().Hikidasi_Muki = 3;
    l->f().Hikidasi_Type = 4;
    l->f().Hikidasi_Brunr = 1;
  }
  const std::vector<Rdata>& a = flat.To(10, 3);
  // The cursor is turned with the axis, so both leaders see it at about 16.7 degrees from their
  // own axis and snap to 15. Turning only one of the two would compare different figures.
  const Tpointdbl c = Dir(30 + AngleOfVector(0, 0, 10, 3), std::hypot(10, 3));
  const std::vector<Rdata>& b = turned.To(c.x, c.y, 30);
  ASSERT_EQ(a.size(), b.size());
  // Turns a point by 30 degrees about the origin. That is also S, so the flat figure can be
  // compared point by point with the turned one.
  const auto turn = [](double x, double y) { return Dir(AngleOfVector(0, 0, x, y) + 30, std::hypot(x, y)); };
  ExpectAt(b[0].x2, b[0].y2, turn(a[0].x2, a[0].y2), 1e-9);
  ExpectAt(b[1].x2, b[1].y2, turn(a[1].x2, a[1].y2), 1e-9);
  ExpectAt(b[4].ex1, b[4].ey1, turn(a[4].ex1, a[4].ey1), 1e-9);
  ExpectAt(b[5].mx1, b[5].my1, turn(a[5].mx1, a[5].my1), 1e-9);
  // Direction 3 writes the text at 90 degrees, and the axis angle of 30 is added to that.
  EXPECT_EQ(b[5].kakudo, 120);
  EXPECT_TRUE(test::SameBytes(a[2], b[2])) << "the point mark stays at S";
}

}  // namespace
}  // namespace kelvo
