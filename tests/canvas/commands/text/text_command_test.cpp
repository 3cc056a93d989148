// The text command driven through the canvas's dispatch with the shift codes and world points,
// the fields set as the text panel sets them: placing, moving, copying, rewriting by Enter,
// framed texts, the report codes and the preview that never stays on the screen.
#include "canvas/commands/text/text_command.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/text_board.h"
#include "canvas/commands/text/text_place.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/undo.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

struct TextCommand : test::TextBoard {
  TextCommand() {
    InstallSelectionAids(*box);
    box->Ring_NaiGai = false;
    Start(dtMozi);
    box->All_Esc(true);  // the command's own cancel arms a placement
    box->SunPo.MoziRetu.clear();
    box->SunPo.H_kakudo = 0;
    box->SunPo.MHeikoEncyoku = 0;
    box->Paint();
  }
  // What the panel does on a keystroke.
  void Type(const QString& s) {
    box->SunPo.MoziRetu = s;
    Mozi_Saisakuga(*box, false);
  }
  std::vector<const Rdata*> Texts() {
    std::vector<const Rdata*> out;
    for (const Rdata& d : Elements())
      if (d.ztyp == DrMozi) out.push_back(&d);
    return out;
  }
  QString StringOf(const Rdata* d) { return store.FStrList.at(d->s); }
  // The image a full redraw of the same drawing gives.
  QImage Redrawn() {
    box->Paint();
    return ShownImage(*box).copy();
  }
};

TEST(TextCommandPlace, AClickPlacesThePendingTextAtItsBasePointAndReports) {
  TextCommand c;
  c.Move(100, 50);
  c.Type(QStringLiteral("ab"));
  EXPECT_FALSE(c.box->pm_switch);  // one frame shown
  c.box->SunPo.M_kiten = 6;
  c.Click(100, 50);
  const auto texts = c.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0]->mx1, 100 - 2.75, 1e-9);
  EXPECT_NEAR(texts[0]->my1, 50 - 2, 1e-9);
  EXPECT_EQ(texts[0]->glp, 3);
  EXPECT_EQ(texts[0]->lay, 7);
  EXPECT_EQ(c.StringOf(texts[0]), QStringLiteral("ab"));
  EXPECT_TRUE(c.box->SunPo.MoziRetu.isEmpty());
  EXPECT_TRUE(c.box->pm_switch);
  EXPECT_EQ(c.Posted(), (std::vector<int>{kTextSet}));
}

TEST(TextCommandPlace, ReportCodesOfRightClicksAndAMiddlePressChangesNothing) {
  TextCommand c;
  TcadBox& b = *c.box;
  // An empty pending text: a right click on nothing asks for the panel's menu.
  dtMozi_MouseDown(b, 16, 200, 200);
  dtMozi_MouseUp(b, 0, 200, 200);
  EXPECT_EQ(b.FMhan1, 11);
  // A pending text: a right click reading no point arms nothing and asks for the picker.
  b.SunPo.MoziRetu = QStringLiteral("ab");
  dtMozi_MouseDown(b, 16, 200, 200);
  EXPECT_EQ(b.FMhan1, 1);
  dtMozi_MouseUp(b, 0, 200, 200);
  EXPECT_TRUE(c.Texts().empty());
  const _M_button before = b.S_button;
  dtMozi_MouseDown(b, 32, 10, 10);
  EXPECT_EQ(b.S_button, none);
  (void)before;
  // A right click on a line's end places the text's base point there.
  b.AddLineEntity(c.store, 40, 40, 60, 40);
  b.FMhan1 = 0;
  dtMozi_MouseDown(b, 16, 60.4, 40.3);
  dtMozi_MouseUp(b, 0, 60.4, 40.3);
  ASSERT_EQ(c.Texts().size(), 1u);
  EXPECT_EQ(c.Texts()[0]->mx1, 60);
  EXPECT_EQ(c.Texts()[0]->my1, 40);
}

TEST(TextCommandPick, MovingIsOneUndoStepInThePickedGroupAndLayer) {
  TextCommand c;
  c.OneLine();
  const int32_t i = c.PlainText(QStringLiteral("abcd"), 10, 20);
  c.Posted();
  c.ports.posted.clear();
  c.Click(12, 21);  // pick for moving
  EXPECT_EQ(c.box->FB_Switch, on1);
  EXPECT_FALSE(c.box->Mido_copy);
  EXPECT_EQ(c.box->DelMoziNo, i);
  EXPECT_EQ(c.box->SunPo.MoziRetu, QStringLiteral("abcd"));
  c.Move(150, 60);
  c.Click(150, 60);
  const auto texts = c.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->mx1, 150);
  EXPECT_EQ(texts[0]->my1, 60);
  EXPECT_EQ(texts[0]->glp, 1);
  EXPECT_EQ(texts[0]->lay, 2);
  EXPECT_EQ(c.box->FWriteGrupe_No(), 3);  // the write group comes back
  EXPECT_EQ(c.box->FB_Switch, _off);
  EXPECT_EQ(c.Posted(), (std::vector<int>{kStepDone, kTextSet}));
  Undo2(*c.box);
  ASSERT_EQ(c.Texts().size(), 1u);
  EXPECT_EQ(c.Texts()[0]->mx1, 10);
  EXPECT_EQ(c.Elements().size(), 2u);
}

TEST(TextCommandPick, CopyingLeavesThePickedTextAndEnterRewritesInPlace) {
  TextCommand c;
  c.PlainText(QStringLiteral("abcd"), 10, 20);
  c.Click(12, 21, 16);  // right click: copy
  EXPECT_TRUE(c.box->Mido_copy);
  c.Click(100, 100);
  auto texts = c.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->mx1, 10);
  EXPECT_NE(texts[0]->flg, 1);  // no longer highlighted
  EXPECT_EQ(texts[1]->mx1, 100);
  EXPECT_EQ(texts[1]->glp, 1);

  // Rewrite by Enter: the start, the middle or the end stays by the base point.
  const struct {
    uint8_t kiten;
    double x1;
  } rewrites[] = {{0, 10}, {6, 13}, {2, 16}};
  for (const auto& w : rewrites) {
    TextCommand r;
    r.PlainText(QStringLiteral("abcd"), 10, 20);  // ends at 21.5
    r.Click(12, 21);
    r.box->SunPo.M_kiten = w.kiten;
    r.Type(QStringLiteral("ab"));
    r.Posted();
    r.ports.posted.clear();
    Mozi_idoEnter(*r.box);
    texts = r.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0]->mx1, w.x1, 1e-9) << int(w.kiten);
    EXPECT_NEAR(texts[0]->mx2 - texts[0]->mx1, 5.5, 1e-9);
    EXPECT_EQ(texts[0]->my1, 20);
    EXPECT_EQ(r.box->DelMoziNo, -100);
    EXPECT_EQ(r.box->SunPo.M_kiten, w.kiten);
    EXPECT_EQ(r.Posted(), (std::vector<int>{kTextSet}));
  }

  // Enter after picking for copying lets go of the pick and keeps the string pending.
  TextCommand e;
  e.PlainText(QStringLiteral("abcd"), 10, 20);
  e.Click(12, 21, 16);
  Mozi_idoEnter(*e.box);
  EXPECT_EQ(e.box->FB_Switch, _off);
  EXPECT_EQ(e.box->SunPo.MoziRetu, QStringLiteral("abcd"));
  EXPECT_EQ(e.Texts().size(), 1u);
}

TEST(TextCommandPick, ExtendingFromOtherTextsAndAStalePickThatDeletesNothing) {
  TextCommand c;
  c.PlainText(QStringLiteral("xy"), 10, 20);
  c.PlainText(QStringLiteral("zz"), 10, 60);
  c.Type(QStringLiteral("ab"));
  c.Click(11, 21, 9);  // Shift+left: in front
  EXPECT_EQ(c.box->SunPo.MoziRetu, QStringLiteral("xyab"));
  c.Click(11, 61, 17);  // Shift+right: behind
  EXPECT_EQ(c.box->SunPo.MoziRetu, QStringLiteral("xyabzz"));
  c.Click(200, 200, 12);  // Ctrl+left with nothing picked does nothing
  EXPECT_EQ(c.Texts().size(), 2u);

  TextCommand s;
  s.OneLine();
  const int32_t i = s.PlainText(QStringLiteral("abcd"), 10, 20);
  s.Click(12, 21);
  ASSERT_EQ(s.box->DelMoziNo, i);
  // An undo or another edit puts a different element into the picked slot.
  s.store.Dcls();
  s.store.data_del(i);
  s.box->AddLineEntity(s.store, 70, 70, 80, 80);
  const size_t before = s.Elements().size();
  s.Click(150, 60);
  EXPECT_EQ(s.Elements().size(), before);
  EXPECT_TRUE(s.Texts().empty());
  for (const Rdata& d : s.Elements()) EXPECT_EQ(d.ztyp, DrSen);
  EXPECT_EQ(s.box->FB_Switch, _off);
}

TEST(TextCommandFrame, AFramedTextIsUndoneInOneStep) {
  for (bool smooth : {false, true}) {
    TextCommand c;
    c.box->drawSettings.FDi2D_han = smooth;
    c.OneLine();
    c.box->SunPo.Mozi_Waku = 1;
    c.box->SunPo.Mozi_LR = c.box->SunPo.Mozi_DP = 0.5;
    for (uint8_t kind : {0, 3, 8}) {
      c.box->SunPo.Mozi_Waku_syu = kind;
      c.Type(QStringLiteral("ab"));
      const size_t before = c.Elements().size();
      const QImage image = ShownImage(*c.box).copy();
      c.Click(50, 50);
      EXPECT_EQ(c.Elements().size(), before + (kind == 0 ? 5 : kind == 3 ? 5 : 1)) << int(kind);
      EXPECT_NE(ShownImage(*c.box), image);  // frame and text drawn
      Undo2(*c.box);
      EXPECT_EQ(c.Elements().size(), before) << int(kind) << smooth;
    }
    EXPECT_EQ(c.Elements().size(), 1u);
  }
}

TEST(TextCommandPreview, NoFrameStaysAfterMovesKeystrokesAndPlacements) {
  for (bool smooth : {false, true}) {
    TextCommand c;
    c.box->drawSettings.FDi2D_han = smooth;
    c.PlainText(QStringLiteral("文字"), 30, 30);
    const QImage empty = c.Redrawn();
    // With an empty pending text nothing is drawn; the first keystroke shows one frame.
    c.Move(100, 100);
    EXPECT_EQ(ShownImage(*c.box), empty);
    c.Type(QStringLiteral("a"));
    EXPECT_FALSE(c.box->pm_switch);
    EXPECT_NE(ShownImage(*c.box), empty);
    c.Move(120, 90, 1);
    c.Type(QStringLiteral("ab"));
    c.box->SunPo.y_t = 32;
    c.box->SunPo.H_kakudo = 270;
    c.Type(QStringLiteral("abc"));
    c.box->SunPo.H_kakudo = 30;
    c.box->SunPo.y_t = 0;
    c.box->FMozi_No = 7;
    c.box->FMyMoziRetu()[7].col = 0x00FF00;
    c.Type(QStringLiteral("あいう"));
    c.Move(-50, 40);
    c.box->CMMouseLeave();
    EXPECT_TRUE(c.box->pm_switch);
    EXPECT_EQ(ShownImage(*c.box), empty) << smooth;
    c.box->CMMouseEnter();
    c.Move(60, 60);
    c.Click(60, 60);
    c.Move(10, 10);
    c.Type(QStringLiteral("q"));
    c.Move(12, 14);
    c.box->All_Esc(true);
    EXPECT_TRUE(c.box->pm_switch);
    const QImage after = ShownImage(*c.box).copy();
    EXPECT_EQ(after, c.Redrawn()) << smooth;
  }
}

}  // namespace
}  // namespace kelvo
