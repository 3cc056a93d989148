// The entity commit routines: attributes, undo steps, display set, real-length entries and the
// rotated rectangles.
#include "canvas/entity_commit.h"
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// Exercises the routines that append lines, circles, points, texts and rectangles to a drawing,
// and reads the results back from its store. Each test starts from a fresh Commit, whose
// constructor fixes the write group at 2, the layer at 9, pen colour 4, line type 3 and a scale of
// 1 for the groups, so expected values follow from these. Fdata holds the stored records, the size
// of FDdata tells whether a call began a new undo step or joined the last one, and FSakugaData
// shows what entered the display set. Scales must be changed before the commit they are meant to
// affect.
struct Commit : test::CanvasFixture {
  Tdrawinp& store = box->MyDraw1();
  Commit() {
    box->FWriteGrupe_No() = 2;
    box->FWriteReiya_No() = 9;
    box->FPencol = 4;
    box->FPentyp = 3;
    box->FGrupe_Scale().fill(1.0);
    store.cls2();
  }
};

TEST(EntityCommit, LineRoutinesTakeTheCurrentOrTheGivenAttributesAndChooseStepAndDisplaySet) {
  Commit c;
  c.box->AddLineEntity(c.store, 0, 0, 1, 0);
  c.box->AddLineEntityEx(c.store, 0, 0, 2, 0, 0, 0, 0, 0, 7, false);
  // The zeros for type and group are real values here, not requests for the current ones: the
  // third line must come back with 0 and 0, not 3 and 2.
  c.box->AddLineEntityAttr(c.store, 0, 0, 3, 0, 0, 0, 0, 0, 0, false);
  ASSERT_EQ(c.store.Fdata.size(), 3u);
  for (int i : {0, 1}) {
    const Rdata& d = c.store.Fdata[static_cast<size_t>(i)];
    EXPECT_EQ(d.typ, 3);
    EXPECT_EQ(d.col, 4);
    EXPECT_EQ(d.glp, 2);
    EXPECT_EQ(d.lay, 9);
  }
  EXPECT_EQ(c.store.Fdata[1].sflg2, 7);
  EXPECT_EQ(c.store.Fdata[2].typ, 0);
  EXPECT_EQ(c.store.Fdata[2].glp, 0);
  EXPECT_EQ(c.store.FDdata.size(), 3u);  // only the first cleared
  EXPECT_EQ(c.store.FSakugaData.size(), 3u);
  // True begins a new step here, so FDdata drops from 3 to 1, while the display set stays at 3
  // although a fourth line was stored.
  c.box->AddLineEntityUnindexed(c.store, true, 0, 0, 4, 0);
  EXPECT_EQ(c.store.FDdata.size(), 1u);
  EXPECT_EQ(c.store.FSakugaData.size(), 3u);
}

TEST(EntityCommit, RealLengthEntriesAreDividedByTheWriteGroupScale) {
  Commit c;
  // Index 2 is the write group set by the fixture, so a real length of 100 becomes 100 / 50 = 2 on
  // paper.
  c.box->FGrupe_Scale()[2] = 50;
  c.box->AddLineEntity(c.store, 9, 9, 8, 8);
  // The last argument 0 begins a new step and 1 joins it: FDdata is 1 after this call and 2 after
  // the next. The display set keeps only the entry of the plain line above.
  c.box->SenGaibuAdd(0, 0, 100, 0, 3, 1, 0);
  ASSERT_EQ(c.store.Fdata.size(), 2u);
  const Rdata& d = c.store.Fdata[1];
  EXPECT_EQ(d.x2, 2);
  EXPECT_EQ(d.col, 3);
  EXPECT_EQ(d.typ, 1);
  EXPECT_EQ(d.glp, 2);
  EXPECT_EQ(c.store.FDdata.size(), 1u);
  EXPECT_EQ(c.store.FSakugaData.size(), 1u);
  c.box->SenGaibuAdd(0, 0, 100, 0, 3, 1, 1);
  EXPECT_EQ(c.store.FDdata.size(), 2u);
  // The radius loses its sign and is scaled, 200 / 50 = 4; the flattening only loses its sign, and
  // the start angle stays 10.
  c.box->EnGaibuAdd(100, 50, -200, -0.5, 10, 20, 30, 1, 1, 1);
  const Rdata& e = c.store.Fdata.back();
  EXPECT_EQ(e.ztyp, Dren);
  EXPECT_EQ(e.r, 4);
  EXPECT_EQ(e.henpei, 0.5);
  EXPECT_EQ(e.ex1, 2);
  EXPECT_EQ(e.kaisikaku, 10);
  c.box->TenGaibuAdd(50, 100, 2, 1, 1);
  EXPECT_EQ(c.store.Fdata.back().ztyp, DrTen);
  EXPECT_EQ(c.store.Fdata.back().ty1, 2);
}

struct Corner {
  double x, y;
};

// Either end of a line may match, within 1e-9, so a test need not know the order or direction in
// which the sides are stored.
bool HasEnd(const Tdrawinp& s, double x, double y) {
  for (const Rdata& d : s.Fdata)
    if ((std::fabs(d.x1 - x) < 1e-9 && std::fabs(d.y1 - y) < 1e-9) ||
        (std::fabs(d.x2 - x) < 1e-9 && std::fabs(d.y2 - y) < 1e-9))
      return true;
  return false;
}

TEST(EntityCommit, RectangleTurnedAboutItsFirstCorner) {
  {
    Commit c;
    // With no width the rectangle collapses to one line. The next call has a height of only
    // 0.00005 and collapses too, and its FDdata of 1 shows that it began its own step.
    c.box->AddRotatedBoxLines2(c.store, 1, 1, 1, 5, 30);
    EXPECT_EQ(c.store.Fdata.size(), 1u);
    c.box->AddRotatedBoxLines2(c.store, 1, 1, 5, 1.00005, 30);
    EXPECT_EQ(c.store.Fdata.size(), 2u);
    EXPECT_EQ(c.store.FDdata.size(), 1u);
  }
  {
    Commit c;
    // The angle must be taken as exactly 90: left at 90.0005, the corner (4, 0) would land about
    // 0.000035 off (0, 4), far outside the tolerance of HasEnd.
    c.box->AddRotatedBoxLines2(c.store, 0, 0, 4, 2, 90.0005);
    ASSERT_EQ(c.store.Fdata.size(), 4u);
    for (Corner k : {Corner{0, 0}, Corner{0, 4}, Corner{-2, 0}, Corner{-2, 4}}) EXPECT_TRUE(HasEnd(c.store, k.x, k.y));
  }
}

TEST(EntityCommit, RectangleOnTwoCornersKeepsThemAndSquaresTheOthers) {
  {
    Commit c;
    c.box->AddRotatedBoxLines(c.store, false, 0, 0, 4, 2, 0);
    ASSERT_EQ(c.store.Fdata.size(), 4u);
    for (Corner k : {Corner{0, 0}, Corner{4, 0}, Corner{4, 2}, Corner{0, 2}}) EXPECT_TRUE(HasEnd(c.store, k.x, k.y));
  }
  {
    Commit c;
    c.box->AddRotatedBoxLines(c.store, false, 0, 0, 4, 3, 30);
    ASSERT_EQ(c.store.Fdata.size(), 4u);
    const auto& f = c.store.Fdata;
    // P1 -> C1 -> P2 -> C2 -> P1, each corner a right angle, the sides along 30 degrees.
    EXPECT_EQ(f[0].x1, 0);
    EXPECT_EQ(f[1].x2, 4);
    // The modulo pairs the fourth side with the first, so the closing corner is checked as well.
    for (int i = 0; i < 4; ++i) {
      const Rdata& a = f[static_cast<size_t>(i)];
      const Rdata& b = f[static_cast<size_t>((i + 1) % 4)];
      const double dot = (a.x2 - a.x1) * (b.x2 - b.x1) + (a.y2 - a.y1) * (b.y2 - b.y1);
      EXPECT_NEAR(dot, 0, 1e-9);
    }
    EXPECT_NEAR(std::atan2(f[0].y2 - f[0].y1, f[0].x2 - f[0].x1) * 180 / M_PI, 30, 1e-9);
    // Appending keeps the step.
    c.box->AddRotatedBoxLines(c.store, true, 10, 10, 12, 12, 0);
    EXPECT_EQ(c.store.FDdata.size(), 8u);
  }
}

TEST(EntityCommit, ElementListIsOneStepAndAnEmptyListKeepsThePreviousStep) {
  Commit c;
  c.box->AddLineEntity(c.store, 0, 0, 1, 1);
  // An empty list must return before the step is cleared, or undo would lose the line just added.
  c.box->CommitElementList({}, -1, {});
  EXPECT_EQ(c.store.FDdata.size(), 1u);
  Rdata text;
  text.ztyp = DrMozi;
  text.s = 1;
  text.glp = 2;
  Rdata badText = text;
  // Text elements index the string list from 0, so 1 picks "b" and 5 lies past the end. That
  // element is dropped: the store ends with the first line, the listed line and one text.
  badText.s = 5;
  Rdata line = LineElement(0, 0, 5, 5, 1, 1, 2, 9);
  c.box->CommitElementList({line, text, badText}, 2, {QStringLiteral("a"), QStringLiteral("b")});
  ASSERT_EQ(c.store.Fdata.size(), 3u);
  EXPECT_EQ(c.store.FStrList.at(c.store.Fdata[2].s), QStringLiteral("b"));
  EXPECT_EQ(c.store.FDdata.size(), 2u);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(EntityCommit, TextsKeepTheirStringAndMeasureTheirEndPoint) {
  Commit c;
  c.box->FGrupe_Scale()[2] = 10;
  Rmoziretu2& style = c.box->FMyMoziRetu()[1];
  style.Haba = 30;
  style.takasa = 40;
  style.Pitch = 0;
  c.box->MoziGaibuAdd(100, 50, 0, QStringLiteral("ABCDEFGH"), 1, 0);
  c.box->MoziGaibuAdd(0, 0, 0, QStringLiteral("ABCDEFG##35.5"), 1, 0);
  c.box->MoziGaibuAdd(0, 0, 0, QString(), 1, 0);
  c.box->MoziGaibuAdd(0, 0, 0, QStringLiteral("X"), 61, 0);
  c.box->MoziFGaibuAdd(0, 0, 0, QStringLiteral("X"), 1, 16, 0, 0);
  // Only the first two texts are stored; the empty string, style number 61 and the MoziFGaibuAdd
  // call each leave nothing.
  ASSERT_EQ(c.store.Fdata.size(), 2u);
  const Rdata& a = c.store.Fdata[0];
  EXPECT_EQ(a.ztyp, DrMozi);
  EXPECT_EQ(a.mx1, 10);
  EXPECT_EQ(a.my1, 5);
  // Eight characters of width 30 × 0.05 = 1.5 add 12 to the start at 100 / 10 = 10, giving 22.
  EXPECT_NEAR(a.mx2, 10 + 8 * 1.5, 1e-9);
  EXPECT_EQ(a.glp, 2);
  EXPECT_EQ(a.no, 1);
  const Rdata& b = c.store.Fdata[1];
  EXPECT_EQ(c.store.FStrList.at(b.s), QStringLiteral("ABCDEFG##35.5"));
  // The seven characters before ## are measured with 35 in place of the style's 30, giving 12.25,
  // while the stored string keeps its suffix.
  EXPECT_NEAR(b.mx2, 7 * 35 * 0.05, 1e-9);
  EXPECT_TRUE(c.store.FSakugaData.empty());
}

}  // namespace
}  // namespace kelvo
