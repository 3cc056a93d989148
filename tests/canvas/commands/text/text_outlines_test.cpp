// Texts turned into outline lines: a letter becomes closed contours in the text's group and layer
// inside its frame, a turned text gives turned contours, undo brings the text back; the segment
// mapping of the path units and the selection without texts.
#include "canvas/commands/text/text_outlines.h"

#include "canvas/commands/text_board.h"
#include "canvas/commands/text/text_split_picks.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace kelvo::test {
namespace {

struct OutlineBoard : TextBoard {
  OutlineBoard() {
    // Style 4: 3 mm characters, no spacing.
    Rmoziretu2& st = box->FMyMoziRetu()[4];
    st.Haba = 30;
    st.takasa = 30;
    st.Pitch = 0;
  }
};

// Every end point of the lines is met an even number of times: the contours are closed.
bool Closed(const std::vector<Rdata>& lines) {
  std::map<std::pair<long long, long long>, int> ends;
  for (const Rdata& d : lines) {
    ++ends[{std::llround(d.x1 * 3200), std::llround(d.y1 * 3200)}];
    ++ends[{std::llround(d.x2 * 3200), std::llround(d.y2 * 3200)}];
  }
  for (const auto& [p, n] : ends)
    if (n % 2 != 0) return false;
  return true;
}

// The point turned by -angle about (cx, cy).
std::pair<double, double> TurnBack(double x, double y, double cx, double cy, double angle) {
  const double a = -angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
  return {cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c};
}

struct Outline {
  Rdata text;
  std::vector<Rdata> lines;
};

Outline Convert(OutlineBoard& b, const QString& s, double angle, uint8_t y_t = 0) {
  b.OneLine();
  const int32_t t = b.SelectedText(s, 10, 20, angle, y_t);
  Outline out{b.store.Fdata[size_t(t)], {}};
  b.store.Dcls();
  Autoline_keiasn(*b.box);
  for (const Rdata& d : b.store.Fdata)
    if (d.ztyp == DrSen && !(d.x1 == 0 && d.y1 == 0 && d.x2 == 1 && d.y2 == 1)) out.lines.push_back(d);
  return out;
}

TEST(TextOutlines, ALetterBecomesClosedContoursInItsGroupAndLayerWithinItsFrame) {
  struct Case {
    QString letter;
    double angle;
    uint8_t y_t;  // 32: vertical writing, the full-width letter stands upright in its column
  };
  const std::vector<Case> cases = {{QStringLiteral("O"), 0, 0},
                                   {QStringLiteral("O"), 30, 0},
                                   {QStringLiteral("O"), 90, 0},
                                   {QStringLiteral("あ"), 0, 0},
                                   {QStringLiteral("あ"), 270, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << int(c.y_t));
    OutlineBoard b;
    const Outline o = Convert(b, c.letter, c.angle, c.y_t);
    ASSERT_GE(o.lines.size(), 8u);
    EXPECT_TRUE(Closed(o.lines));
    for (const Rdata& d : o.lines) {
      EXPECT_EQ(d.glp, 1);
      EXPECT_EQ(d.lay, 2);
      EXPECT_EQ(d.col, 5);
      EXPECT_EQ(d.typ, 2);
    }
    // No text is left.
    for (const Rdata& d : b.store.Fdata) EXPECT_NE(d.ztyp, DrMozi);
    // Turned back about the start point, the contours lie in the unturned frame: along the text
    // from its start to its end, across it within the 3 mm character height.
    const double L = std::hypot(o.text.mx2 - o.text.mx1, o.text.my2 - o.text.my1);
    double minU = 1e9, maxU = -1e9, minV = 1e9, maxV = -1e9;
    bool outsideUnturned = false;
    for (const Rdata& d : o.lines)
      for (auto [x, y] : {std::pair{d.x1, d.y1}, std::pair{d.x2, d.y2}}) {
        const auto [u, v] = TurnBack(x, y, o.text.mx1, o.text.my1, c.angle);
        minU = std::min(minU, u - o.text.mx1), maxU = std::max(maxU, u - o.text.mx1);
        minV = std::min(minV, v - o.text.my1), maxV = std::max(maxV, v - o.text.my1);
        const double dx = x - o.text.mx1, dy = y - o.text.my1;
        if (dx < -0.2 || dx > L + 0.2 || dy < -0.2 || dy > 3.2) outsideUnturned = true;
      }
    EXPECT_GT(minU, -0.1);
    EXPECT_LT(maxU, L + 0.5);
    EXPECT_GT(minV, -0.1);
    EXPECT_LT(maxV, 3.1);
    // The letter fills most of its cell.
    EXPECT_GT(maxV - minV, 1.5);
    EXPECT_GT(maxU - minU, 0.5);
    EXPECT_EQ(outsideUnturned, c.angle != 0) << "the contours follow the angle";
  }
}

TEST(TextOutlines, ARaisedSmallCharacterIsOutlinedAtReducedSizeAlsoWhenTurned) {
  std::vector<double> ratios;
  for (double angle : {0.0, 30.0}) {
    SCOPED_TRACE(angle);
    OutlineBoard b;
    const Outline o = Convert(b, QStringLiteral("O^uO"), angle);
    ASSERT_FALSE(o.lines.empty());
    EXPECT_TRUE(Closed(o.lines));
    // In the text's own frame the first letter fills the first 1.5 mm cell; the raised one
    // follows it.
    double lo1 = 1e9, hi1 = -1e9, lo2 = 1e9, hi2 = -1e9;
    for (const Rdata& d : o.lines) {
      const auto [u1, v1] = TurnBack(d.x1, d.y1, o.text.mx1, o.text.my1, angle);
      const auto [u2, v2] = TurnBack(d.x2, d.y2, o.text.mx1, o.text.my1, angle);
      const bool first = std::max(u1, u2) < o.text.mx1 + 1.5;
      double& lo = first ? lo1 : lo2;
      double& hi = first ? hi1 : hi2;
      lo = std::min({lo, v1, v2}), hi = std::max({hi, v1, v2});
    }
    ASSERT_GT(hi1 - lo1, 1.0);
    ratios.push_back((hi2 - lo2) / (hi1 - lo1));
    EXPECT_NEAR(ratios.back(), 0.55, 0.1);
    EXPECT_GT(lo2, lo1 + 0.3) << "raised";
  }
  // The turned text's small letter has the size of the level one's.
  EXPECT_NEAR(ratios[0], ratios[1], 0.04);
}

TEST(TextOutlines, UndoBringsTheTextBackAndTakesTheLinesAway) {
  OutlineBoard b;
  const Outline o = Convert(b, QStringLiteral("L"), 0);
  ASSERT_FALSE(o.lines.empty());
  Undo2(*b.box);
  ASSERT_EQ(b.store.Fdata.size(), 2u);
  EXPECT_EQ(b.Lines().size(), 1u);
  const Rdata& text = b.store.Fdata[1].ztyp == DrMozi ? b.store.Fdata[1] : b.store.Fdata[0];
  EXPECT_EQ(text.ztyp, DrMozi);
  EXPECT_DOUBLE_EQ(text.mx1, o.text.mx1);
  EXPECT_EQ(StoredText(b.store, text), QStringLiteral("L"));
  EXPECT_TRUE(b.store.FCopydata.empty());
}

TEST(TextOutlines, NeitherAnEarlierLayoutNorAStaleBufferLeaksIntoTheLines) {
  OutlineBoard alone;
  const size_t want = Convert(alone, QStringLiteral("O"), 0).lines.size();
  OutlineBoard b;
  b.SelectedText(QStringLiteral("O"), 10, 20);
  // A text that is nothing but a size suffix has no characters of its own, and a line left in
  // the copy buffer by an earlier command is not part of the conversion.
  b.SelectedText(QStringLiteral("##30/30/0/0/0/0"), 40, 40);
  Rdata stale;
  stale.ztyp = DrSen;
  stale.typ = stale.col = 1;
  stale.x1 = 100, stale.y1 = 100, stale.x2 = 200, stale.y2 = 100;
  b.store.Copydata_add(stale, 0);
  b.store.Dcls();
  Autoline_keiasn(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), want);
  for (const Rdata& d : b.store.Fdata) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_LT(d.x1, 30);
  }
}

TEST(TextOutlines, ASelectionWithoutTextsIsDeletedAndNothingAdded) {
  OutlineBoard b;
  b.OneLine();
  b.store.Fdata.back().flg = 1;
  b.PlainText(QStringLiteral("A"), 0, 0);  // not selected: stays
  b.store.Dcls();
  Autoline_keiasn(*b.box);
  ASSERT_EQ(b.store.Fdata.size(), 1u);
  EXPECT_EQ(b.store.Fdata[0].ztyp, DrMozi);
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), 2u);
}

TEST(TextOutlines, PathSegmentsBecomeBufferLinesInMillimetresWithYUpward) {
  struct Case {
    bool dialog;
    int32_t x1, y1, x2, y2;
    bool added;
    double wx1, wy1, wx2, wy2;
  };
  const std::vector<Case> cases = {
      {false, 32, 64, 96, 0, true, 11, 18, 13, 20},
      {true, 32, 64, 96, 0, true, 11, -22, 13, -20},
      {false, 5, 5, 5, 5, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    OutlineBoard b;
    b.store.CopyData_cls();
    if (c.dialog)
      Mozi_SenAdd(*b.box, c.x1, c.y1, c.x2, c.y2, false, 0, 10, 20, 32);
    else
      Mozi_SenAdd2(*b.box, c.x1, c.y1, c.x2, c.y2, false, 10, 20, 99, 99, 32, 3, 4, 5, 6);
    ASSERT_EQ(b.store.FCopydata.size(), c.added ? 1u : 0u);
    if (!c.added) continue;
    const Rdata& d = b.store.FCopydata[0];
    EXPECT_DOUBLE_EQ(d.x1, c.wx1);
    EXPECT_DOUBLE_EQ(d.y1, c.wy1);
    EXPECT_DOUBLE_EQ(d.x2, c.wx2);
    EXPECT_DOUBLE_EQ(d.y2, c.wy2);
    // The dialog's lines take the current attributes, the others the given ones.
    EXPECT_EQ(d.typ, c.dialog ? 2 : 3);
    EXPECT_EQ(d.col, c.dialog ? 5 : 4);
    EXPECT_EQ(d.glp, c.dialog ? 3 : 5);
    EXPECT_EQ(d.lay, c.dialog ? 7 : 6);
  }
}

}  // namespace
}  // namespace kelvo::test
