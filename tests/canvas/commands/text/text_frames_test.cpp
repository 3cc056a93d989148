// Frames around the selected texts: one undo step for all of them, in the current attributes,
// sized from the style (never from a text's own size suffix), only for texts of editable layers.
#include "canvas/commands/text/text_frames.h"

#include "canvas/commands/text_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo::test {
namespace {

struct FrameBoard : TextBoard {
  FrameBoard() {
    box->SunPo.Mozi_Waku_syu = 0;
    box->SunPo.Mozi_LR = 0;
    box->SunPo.Mozi_DP = 0;
  }
  std::vector<Rdata> Added(size_t from) {
    return {store.Fdata.begin() + std::ptrdiff_t(from), store.Fdata.end()};
  }
};

TEST(TextFrames, ThreeTextsGetTwelveLinesInTheCurrentAttributesAndOneUndoTakesThemAway) {
  FrameBoard b;
  b.OneLine();
  b.SelectedText(QStringLiteral("AB"), 0, 0);
  b.SelectedText(QStringLiteral("CD"), 0, 20);
  b.SelectedText(QStringLiteral("EF"), 0, 40);
  b.store.Dcls();
  const size_t before = b.store.Fdata.size();
  b.ports.invalidated.clear();
  b.ports.repaints = 0;
  Moziwakuwrite(*b.box);
  // Nothing drawn frame by frame: one repaint of the whole canvas shows them all.
  EXPECT_EQ(b.ports.repaints, 1);
  EXPECT_TRUE(b.ports.invalidated.empty());
  const std::vector<Rdata> frames = b.Added(before);
  ASSERT_EQ(frames.size(), 12u);
  for (const Rdata& d : frames) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.typ, 2);
  }
  // The last collected text is framed first: its bottom line lies at y = 40, the next at 20.
  EXPECT_DOUBLE_EQ(frames[0].y1, 40);
  EXPECT_DOUBLE_EQ(frames[4].y1, 20);
  EXPECT_DOUBLE_EQ(frames[8].y1, 0);
  // The top line lies the style's height (4 mm) above the base line.
  EXPECT_DOUBLE_EQ(frames[1].y1, 44);
  // The texts stay selected and unchanged.
  for (size_t i = 1; i < before; ++i) EXPECT_EQ(b.store.Fdata[i].flg, 1);
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), before);
  EXPECT_EQ(b.Lines().size(), 1u);
}

TEST(TextFrames, HeightComesFromTheStyleAlongTheTextsOwnAngle) {
  struct Case {
    const char* name;
    QString str;
    double angle;
    uint8_t y_t;
    double across;  // the frame's extent across the text
  };
  const std::vector<Case> cases = {
      {"horizontal", QStringLiteral("AB"), 0, 0, 4},
      {"size suffix ignored", QStringLiteral("AB##80/90/10/0/0/0"), 0, 0, 4},
      {"vertical uses the width", QStringLiteral("AB"), 270, 32, 5},
      {"turned", QStringLiteral("AB"), 30, 0, 4},
  };
  for (const Case& c : cases) {
    FrameBoard b;
    const int32_t t = b.SelectedText(c.str, 10, 10, c.angle, c.y_t);
    const Rdata text = b.store.Fdata[size_t(t)];
    const size_t before = b.store.Fdata.size();
    Moziwakuwrite(*b.box);
    const std::vector<Rdata> frames = b.Added(before);
    ASSERT_EQ(frames.size(), 4u) << c.name;
    // Distances of the frame corners from the base line's straight line.
    const double dx = text.mx2 - text.mx1, dy = text.my2 - text.my1, len = std::hypot(dx, dy);
    double far = 0;
    for (const Rdata& d : frames)
      for (auto [x, y] : {std::pair{d.x1, d.y1}, std::pair{d.x2, d.y2}})
        far = std::max(far, std::fabs((x - text.mx1) * dy - (y - text.my1) * dx) / len);
    EXPECT_NEAR(far, c.across, 1e-9) << c.name;
    // The bottom line is the base line itself.
    EXPECT_NEAR(frames[0].x1, text.mx1, 1e-9) << c.name;
    EXPECT_NEAR(frames[0].y1, text.my1, 1e-9) << c.name;
    EXPECT_NEAR(frames[0].x2, text.mx2, 1e-9) << c.name;
    EXPECT_NEAR(frames[0].y2, text.my2, 1e-9) << c.name;
  }
}

TEST(TextFrames, OnlySelectedTextsOfEditableLayersAreFramedAndTwoRunsFrameTwice) {
  FrameBoard b;
  b.SelectedText(QStringLiteral("AB"), 0, 0);
  const int32_t locked = b.SelectedText(QStringLiteral("CD"), 0, 20);
  b.PlainText(QStringLiteral("EF"), 0, 40);  // not selected
  b.store.FRead_Check[size_t(LayerIndex(1, 2))] = 2;
  b.store.Fdata[size_t(locked)].lay = 3;
  b.store.FRead_Check[size_t(LayerIndex(1, 3))] = 1;
  const size_t before = b.store.Fdata.size();
  Moziwakuwrite(*b.box);
  ASSERT_EQ(b.store.Fdata.size(), before + 4);
  EXPECT_DOUBLE_EQ(b.store.Fdata[before].y1, 0);
  Moziwakuwrite(*b.box);
  ASSERT_EQ(b.store.Fdata.size(), before + 8);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(b.store.Fdata[before + i].x1, b.store.Fdata[before + 4 + i].x1);
    EXPECT_DOUBLE_EQ(b.store.Fdata[before + i].y2, b.store.Fdata[before + 4 + i].y2);
  }
  // The second run is a step of its own: undo removes its frames only.
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), before + 4);
}

TEST(TextFrames, WithoutSelectedTextsOrWithAnUnknownKindTheStepIsStillOpened) {
  for (uint8_t kind : {uint8_t(0), uint8_t(8)}) {
    FrameBoard b;
    b.box->SunPo.Mozi_Waku_syu = kind;
    b.PlainText(QStringLiteral("AB"), 0, 0);  // not selected (kind 0) ...
    if (kind == 8) b.store.Fdata.back().flg = 1;  // ... or selected with no frame of that kind
    b.OneLine();
    const size_t before = b.store.Fdata.size();
    Moziwakuwrite(*b.box);
    EXPECT_EQ(b.store.Fdata.size(), before);
    // The line's step can no longer be undone.
    Undo2(*b.box);
    EXPECT_EQ(b.store.Fdata.size(), before) << int(kind);
  }
}

}  // namespace
}  // namespace kelvo::test
