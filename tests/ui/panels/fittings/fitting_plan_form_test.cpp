// The fitting plan form driven by events: the kind at opening, the kind list's presets, the
// wooden door's single unit, value boxes, cancel and the close box keeping nothing, the pointer
// leaving as OK, OK handing the values to the placing command, and the preview that the layer
// leaves alone.
#include "ui/panels/fittings/fitting_plan_form.h"

#include "canvas/canvas_widget.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"

#include "ui/controls/widget_events.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

namespace kelvo {
namespace {

using test::Click;
using test::KeyClick;
using test::TypeAndEnter;

struct Form {
  ScopedSettings scoped;
  CanvasWidget main;
  std::unique_ptr<TFmtategu5> f;
  explicit Form(uint8_t kind = 61) {
    scoped.get().command.BasePointPosition = 7;
    main.core().SunPo.Buzaityp = kind;
    f = std::make_unique<TFmtategu5>(main.core());
    f->show();
  }
  // The values the form edits.
  RFirstData15Rec& rec() { return f->Values; }
  const Tdrawinp& preview() { return f->TateBox1->core().MyDraw1(); }
  // Chooses entry `index` of the kind list with the keyboard.
  void Choose(int index) {
    f->ComboBox1->setFocus();
    KeyClick(f->ComboBox1, Qt::Key_Home);
    for (int i = 0; i < index; ++i) KeyClick(f->ComboBox1, Qt::Key_Down);
  }
};

// A click on a check box's mark.
void ClickBox(QCheckBox* b) { Click(b, QPoint(6, b->height() / 2)); }

bool SameRecord(const RFirstData15Rec& a, const RFirstData15Rec& b) {
  return a.W == b.W && a.Mikomi == b.Mikomi && a.Waku_Hw == b.Waku_Hw && a.HHoudatew == b.HHoudatew &&
         a.Kaiichi == b.Kaiichi && a.HG_w == b.HG_w && a.HG_H == b.HG_H && a.HG_Han == b.HG_Han &&
         a.Maisu == b.Maisu && a.ZenW == b.ZenW && a.WsunSoNa == b.WsunSoNa && a.Hsen_typ == b.Hsen_typ &&
         a.H_Hanten == b.H_Hanten && a.H_Oyako == b.H_Oyako && a.H_color1 == b.H_color1 &&
         a.H_color2 == b.H_color2 && a.H_Ley == b.H_Ley;
}

TEST(FittingPlanForm, OpensOnThePlanKindOfTheCanvasAndBuildsAboutTheCentre) {
  struct Case {
    uint8_t kind;
    int entry;
  };
  for (const Case c : {Case{65, 4}, Case{77, 16}, Case{51, 0}, Case{110, 0}}) {
    SCOPED_TRACE(int(c.kind));
    Form t(c.kind);
    EXPECT_EQ(t.f->ComboBox1->currentIndex(), c.entry);
    // The preview is built about its centre; the placements keep their base point.
    EXPECT_EQ(PlacingSettings(t.f->TateBox1->core()).BasePointPosition, 4);
    EXPECT_EQ(t.scoped.get().command.BasePointPosition, 7);
    EXPECT_FALSE(t.preview().Fdata.empty());
    EXPECT_EQ(t.f->TateBox1->core().FPapa_No(), 2);
  }
}

TEST(FittingPlanForm, KindListPresetsAndTheWoodenDoorsSingleUnit) {
  Form t;
  t.rec().HG_w = 30;
  t.rec().HG_H = 45;
  t.Choose(16);
  EXPECT_EQ(t.main.core().SunPo.Buzaityp, 77);
  EXPECT_EQ(t.rec().Mikomi, 20);
  EXPECT_EQ(t.rec().HG_w, 25);
  EXPECT_EQ(t.rec().HG_H, 60);
  EXPECT_TRUE(t.rec().HG_Han);
  EXPECT_TRUE(t.f->CheckBox2->isChecked());
  EXPECT_EQ(t.f->ComboBCalc1->currentText(), QStringLiteral("25,60"));
  EXPECT_EQ(t.f->ComboCalc2->currentText(), QStringLiteral("20"));
  // Entry 0 sets the depth 70 and keeps the casing; another entry keeps everything.
  t.Choose(0);
  EXPECT_EQ(t.rec().Mikomi, 70);
  EXPECT_EQ(t.rec().HG_H, 60);
  t.Choose(5);
  EXPECT_EQ(t.rec().Mikomi, 70);
  EXPECT_EQ(t.main.core().SunPo.Buzaityp, 66);

  // With the two-leaf wooden door a unit count stays 1.
  t.Choose(1);
  QAbstractButton* three = t.f->RadioGroup1->button(2);
  Click(three, three->rect().center());
  EXPECT_EQ(t.rec().Maisu, 1);
  EXPECT_TRUE(t.f->RadioGroup1->button(0)->isChecked());
  t.Choose(0);
  Click(three, three->rect().center());
  EXPECT_EQ(t.rec().Maisu, 3);
}

TEST(FittingPlanForm, ValueBoxesStoreOnEnter) {
  struct Case {
    const char* box;
    const char* text;
    double RFirstData15Rec::*field;
    double want;
  };
  const Case cases[] = {
      {"ComboCalc1", "0", &RFirstData15Rec::W, 1},
      {"ComboCalc1", "900", &RFirstData15Rec::W, 900},
      {"ComboCalc2", "0", &RFirstData15Rec::Mikomi, 1},
      {"ComboCalc3", "0", &RFirstData15Rec::Waku_Hw, 0},
      {"ComboCalc4", "-120", &RFirstData15Rec::HHoudatew, 120},
      {"ComboCalc6", "-900", &RFirstData15Rec::Kaiichi, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box + std::string(" ") + c.text);
    Form t;
    auto* box = t.f->findChild<TComboCalc*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    TypeAndEnter(box, QString::fromLatin1(c.text));
    EXPECT_EQ(t.rec().*c.field, c.want);
  }
  Form t;
  TypeAndEnter(t.f->ComboBCalc1, QStringLiteral("30,90"));
  EXPECT_EQ(t.rec().HG_w, 30);
  EXPECT_EQ(t.rec().HG_H, 90);
}

TEST(FittingPlanForm, PreviewFollowsTheControlsButNotTheLayer) {
  Form t;
  const size_t plain = t.preview().Fdata.size();
  EXPECT_EQ(plain, 22u);
  ClickBox(t.f->CheckBox2);  // casing on: six more lines
  EXPECT_EQ(t.preview().Fdata.size(), 28u);
  Click(t.f->SpeedButtons[1], t.f->SpeedButtons[1]->rect().center());
  EXPECT_EQ(t.rec().Hsen_typ, 1);
  EXPECT_EQ(t.preview().Fdata.size(), 30u);
  for (const Rdata& d : t.preview().Fdata) EXPECT_EQ(d.lay == 0 || d.lay == t.rec().H_Ley, true);
  t.f->ComboBox4->setFocus();
  KeyClick(t.f->ComboBox4, Qt::Key_Down);
  EXPECT_EQ(t.rec().H_Ley, 1);
  // The layer is not redrawn: the preview's fitting lines keep the layer they were drawn on.
  for (const Rdata& d : t.preview().Fdata) EXPECT_EQ(d.lay, 0);
  // A colour is: the preview takes it and the width box gets the focus.
  t.f->MColorBox1->setFocus();
  KeyClick(t.f->MColorBox1, Qt::Key_Down);
  EXPECT_EQ(t.rec().H_color1, 4);
  EXPECT_EQ(t.preview().Fdata[0].lay, 1);
}

TEST(FittingPlanForm, CancelAndTheCloseBoxKeepNoField) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    Form t(62);
    t.rec().H_color1 = 3;
    const RFirstData15Rec before = t.scoped.get().RFirstData15;
    TypeAndEnter(t.f->ComboCalc1, QStringLiteral("900"));
    ClickBox(t.f->CheckBox2);
    ASSERT_TRUE(t.rec().HG_Han);
    Click(t.f->SpeedButtons[3], t.f->SpeedButtons[3]->rect().center());
    t.f->MColorBox2->setFocus();
    KeyClick(t.f->MColorBox2, Qt::Key_Down);
    t.f->ComboBox4->setFocus();
    KeyClick(t.f->ComboBox4, Qt::Key_Down);
    t.Choose(16);
    ASSERT_FALSE(SameRecord(t.rec(), before));
    if (closeBox) t.f->close();
    else Click(t.f->Button2, t.f->Button2->rect().center());
    EXPECT_TRUE(SameRecord(t.scoped.get().RFirstData15, before));
    EXPECT_TRUE(SameRecord(PlacingSettings(t.main.core()).RFirstData15, before));
    EXPECT_EQ(t.scoped.get().command.BasePointPosition, 7);
    EXPECT_EQ(t.main.core().FButonType, dtNo);
    EXPECT_EQ(t.main.core().SunPo.Buzaityp, 77);  // the list's last word stays
    EXPECT_TRUE(t.f->Ok_Han);
    EXPECT_FALSE(t.f->isVisible());
  }
}

TEST(FittingPlanForm, PointerLeavingIsOk) {
  Form t;
  t.Choose(4);
  const QRect r = t.f->frameGeometry();
  // Inside the 5-pixel margin the form stays open.
  t.f->MouseLeft(QPoint(r.x() + r.width() - 6, r.y() + 10));
  EXPECT_TRUE(t.f->isVisible());
  t.f->MouseLeft(QPoint(r.x() + r.width() - 3, r.y() + 10));
  EXPECT_FALSE(t.f->isVisible());
  EXPECT_TRUE(t.f->Ok_Han);
  EXPECT_EQ(t.main.core().FButonType, dtBuzaikotei);
  EXPECT_EQ(t.main.core().SunPo.Buzaityp, 65);
  EXPECT_EQ(t.scoped.get().command.BasePointPosition, 7);
}

TEST(FittingPlanForm, OkKeepsTheEdits) {
  Form t;
  TypeAndEnter(t.f->ComboCalc1, QStringLiteral("1200"));
  Click(t.f->Button1, t.f->Button1->rect().center());
  // Remembered for the next opening, and what the placing command draws with.
  EXPECT_EQ(t.scoped.get().RFirstData15.W, 1200);
  EXPECT_EQ(PlacingSettings(t.main.core()).RFirstData15.W, 1200);
  EXPECT_EQ(t.main.core().FButonType, dtBuzaikotei);
  EXPECT_EQ(t.main.core().SunPo.Buzaityp, 61);
  EXPECT_EQ(t.scoped.get().command.BasePointPosition, 7);
}

}  // namespace
}  // namespace kelvo
