// The axis angle, offset, grid and ruler tick dialogs driven with clicks and keys, and the pen
// palette with its wheel and keep zone.
#include "ui/main/drawing_aid_dialogs.h"
#include "ui/main/pen_palette.h"

#include "canvas/cad_box.h"
#include "canvas/commands/command_board.h"
#include "platform/gui/dialogs.h"
#include "settings/global_records.h"
#include "support/qstring_print.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/main/test_elements.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// Drives each dialog through its public controls and then reads back the TcadBox or settings
// record it was built on, so the tests pin down both what is stored and when. Some values reach
// the canvas at the click or key, others wait for the OK button. The pure helpers
// (TurnedAxisAngle, OffsetForDirection, GridAngleOf, CursorWithin) are checked from tables, mostly
// beside the dialog that shows the same rule. The palette has no record to read: its result comes
// back through the apply callback that PaletteTest::Open installs.
void ClickButton(QAbstractButton* b) { test::Click(b, b->rect().center()); }

// Clears the text first because typing adds to what is there. Real keys are sent so that handlers
// on key release run, which setEditText would not trigger.
void SetText(QComboBox* box, const QString& text) {
  box->clearEditText();
  test::TypeText(box, text);
}

// ---- Axis angle -------------------------------------------------------------------------------

TEST(AxisAngleDialog, TurnsAddToTheStoredAngle) {
  // The sum is brought into 0 up to but not including 360: 300 + 90 = 390 gives 30, 90 + 270 = 360
  // gives 0, and -30 gives 330.
  const double cases[][3] = {{300, 90, 30}, {0, 270, 270}, {90, 270, 0}, {359, 180, 179}, {-30, 0, 330}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TurnedAxisAngle(c[0], c[1]), c[2]) << c[0] << "+" << c[1];
  TcadBox canvas;
  canvas.SunPo.Zikukaku = 300;
  TFZikukaku1 d(canvas);
  // Both clicks start from the stored 300, not from the text in the box, so the second changes
  // nothing: 300 + 90 - 360 = 30 each time.
  ClickButton(d.TurnButtons[0]);
  ClickButton(d.TurnButtons[0]);
  EXPECT_EQ(d.ComboCalc1->currentText(), QStringLiteral("30"));
  EXPECT_DOUBLE_EQ(canvas.SunPo.Zikukaku, 300);  // nothing stored yet
  ClickButton(d.Button1);
  EXPECT_DOUBLE_EQ(canvas.SunPo.Zikukaku, 30);
  EXPECT_TRUE(d.Ziku_Set);
}

TEST(AxisAngleDialog, ReleaseStoresZeroAndBadTextStaysOpen) {
  ScopedScriptedDialogs shown;
  TcadBox canvas;
  canvas.SunPo.Zikukaku = 45;
  {
    TFZikukaku1 d(canvas);
    d.show();
    d.ComboCalc1->setEditText("abc");
    ClickButton(d.Button1);
    EXPECT_TRUE(d.isVisible());
    // The refusal shows one message and leaves the stored 45 alone.
    EXPECT_EQ(shown->shown.size(), 1);
    EXPECT_DOUBLE_EQ(canvas.SunPo.Zikukaku, 45);
    ClickButton(d.Button2);
    // Ziku_Set stays false although the stored angle does change to 0, so the flag alone does not
    // tell whether the axis was touched.
    EXPECT_FALSE(d.Ziku_Set);
    EXPECT_DOUBLE_EQ(canvas.SunPo.Zikukaku, 0);
  }
}

// The read takes two steps: the dialog closes and leaves the canvas in mode dtzikukaku2, then the
// next pick stores the angle and gives back the command that ran before. The dialog is already
// destroyed when the pick comes, so the canvas must finish the read by itself.
TEST(AxisAngleDialog, LineAngleReadTakesTheAxisFromTheNextPickedLine) {
  struct Case {
    const char* what;
    double x, y;  // the pick, as a fraction of the line
    double axis;
  } cases[] = {{"near the first end: first to second", 0.1, 0.1, 30}, {"near the second end", 0.9, 0.9, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CommandBoard b;
    // A line of length 100 at 30 degrees. Read from its second end the same line points the other
    // way, 30 + 180 = 210.
    const Rdata line = test::Line(0, 0, 100 * std::cos(30 * M_PI / 180), 100 * std::sin(30 * M_PI / 180));
    b.box->MyDraw1().data_add(line);
    b.Start(dtBoxSen);
    {
      TFZikukaku1 d(*b.box);
      d.show();
      ASSERT_TRUE(d.Button3->isEnabled());
      ClickButton(d.Button3);
      EXPECT_FALSE(d.isVisible());
      EXPECT_TRUE(d.Ziku_Set);
    }
    EXPECT_EQ(b.box->FButonType, dtzikukaku2);
    // The line starts at the origin, so scaling its second end gives a point on it: 0.1 lies 10
    // from the first end, 0.9 lies 10 from the second.
    b.Click(line.x2 * c.x, line.y2 * c.y);
    EXPECT_NEAR(b.box->SunPo.Zikukaku, c.axis, 1e-9);
    EXPECT_EQ(b.box->FButonType, dtBoxSen);
  }
}

// ---- Offset -----------------------------------------------------------------------------------

TEST(OffsetWindow, DirectionsAndSwap) {
  EXPECT_EQ(OffsetForDirection(6, 100, 50), (Tpointdbl{-100, -50}));
  // Directions 1 to 4 keep one axis and set the other to 0, 5 to 7 change the signs for the
  // remaining corners, and 0 and 8 both give the pair as typed.
  const struct {
    int dir;
    Tpointdbl want;
  } cases[] = {{0, {100, 50}}, {1, {100, 0}}, {2, {-100, 0}}, {3, {0, 50}}, {4, {0, -50}},
               {5, {-100, 50}}, {6, {-100, -50}}, {7, {100, -50}}, {8, {100, 50}}};
  TcadBox canvas;
  QPoint closedAt(-1, -1);
  // Held by a plain pointer because the test deletes the window itself, to see the callback run on
  // destruction.
  auto* d = new TFOfset1(canvas, [&](QPoint p) { closedAt = p; });
  d->show();
  SetText(d->ComboofsetCalc1, "100,50");
  for (const auto& c : cases) {
    ClickButton(d->Directions[c.dir]);
    EXPECT_EQ((Tpointdbl{canvas.SunPo.ofs_x, canvas.SunPo.ofs_y}), c.want) << c.dir;
  }
  // Direction 6 stays chosen from here on, so the swapped and the retyped pair below must both
  // come out negative.
  ClickButton(d->Directions[6]);
  test::Click(d->ComboofsetCalc1->lineEdit(), QPoint(3, 3), Qt::RightButton);
  EXPECT_EQ(d->ComboofsetCalc1->currentText(), QStringLiteral("50,100"));
  EXPECT_EQ((Tpointdbl{canvas.SunPo.ofs_x, canvas.SunPo.ofs_y}), (Tpointdbl{-50, -100}));
  // Typing recomputes on every key release.
  SetText(d->ComboofsetCalc1, "7,8");
  EXPECT_EQ((Tpointdbl{canvas.SunPo.ofs_x, canvas.SunPo.ofs_y}), (Tpointdbl{-7, -8}));
  ClickButton(d->RadioJochu);
  EXPECT_TRUE(canvas.FOfsetRen);
  ClickButton(d->RadioCtrl);
  EXPECT_FALSE(canvas.FOfsetRen);
  // Read before the delete, since the window cannot be asked afterwards.
  const QPoint at = d->frameGeometry().topLeft();
  delete d;
  EXPECT_EQ(closedAt, at);
}

// ---- Grid -------------------------------------------------------------------------------------

TEST(GridDialog, AngleEnterBringsItBelowNinety) {
  // Up to 360 whole quarter turns are taken off: 200 - 180 = 20, 300 - 270 = 30. Above 360 the
  // result is 0, so 400 does not give the 40 a plain remainder would.
  const double cases[][2] = {{120, 30}, {400, 0}, {360, 0}, {89, 89}, {90, 0}, {200, 20}, {300, 30}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GridAngleOf(c[0]), c[1]) << c[0];
  TcadBox canvas;
  {
    TFgrid1 d(canvas);
    SetText(d.ComboCalc1, "120");
    // Enter both reduces the angle and rewrites the text with two decimals, so OK then stores 30.
    test::Enter(d.ComboCalc1);
    EXPECT_DOUBLE_EQ(d._kakudo, 30);
    EXPECT_EQ(d.ComboCalc1->currentText(), QStringLiteral("30.00"));
    ClickButton(d.OkButton);
    EXPECT_DOUBLE_EQ(canvas.SunPo.Grd_Kakudo, 30);
  }
  {
    TFgrid1 d(canvas);
    SetText(d.ComboCalc1, "120");  // no Enter: stored as typed
    ClickButton(d.OkButton);
    EXPECT_DOUBLE_EQ(canvas.SunPo.Grd_Kakudo, 120);
  }
}

TEST(GridDialog, CreationImmediateEffectsAndOk) {
  TcadBox canvas;
  // FGridview counts divisors from 1 and Divisors from 0, so 3 checks Divisors[2] and a click on
  // Divisors[1] writes 2. The value 0 means hidden.
  canvas.FGridview = 3;
  canvas.FGridType = true;
  canvas.SunPo.Grd_x = 910;
  canvas.SunPo.Grd_y = 455;
  canvas.FGridviewHaba = 6;
  TFgrid1 d(canvas);
  EXPECT_TRUE(d.ShowButton->isChecked());
  EXPECT_TRUE(d.Divisors[2]->isChecked());
  EXPECT_TRUE(d.PaperSize->isChecked());
  EXPECT_EQ(d.ComboBCalc1->currentText(), QStringLiteral("910.00,455.00"));
  EXPECT_EQ(d.SaEdit1->text(), QStringLiteral("6"));
  // The divisor, the length kind and the pitch reach the canvas at once; OK has not been pressed
  // yet.
  ClickButton(d.Divisors[1]);
  EXPECT_EQ(canvas.FGridview, 2);
  ClickButton(d.RealSize);
  EXPECT_FALSE(canvas.FGridType);
  SetText(d.ComboBCalc1, "1000,0");  // zero refused: becomes 1
  EXPECT_DOUBLE_EQ(canvas.SunPo.Grd_x, 1000);
  EXPECT_DOUBLE_EQ(canvas.SunPo.Grd_y, 1);
  d.SaEdit1->setText("12.6");
  ClickButton(d.OkButton);
  // The width is a whole number, so 12.6 is rounded up to 13, not cut to 12.
  EXPECT_EQ(canvas.FGridviewHaba, 13);
}

TEST(GridDialog, HideClosesAtOnce) {
  TcadBox canvas;
  canvas.FGridview = 1;
  // Three lines are put in beforehand so that hiding has something to clear.
  canvas.gridLines.resize(3);
  TFgrid1 d(canvas);
  d.show();
  ClickButton(d.HideButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(canvas.FGridview, 0);
  EXPECT_TRUE(canvas.gridLines.empty());
}

// ---- Ruler ticks ------------------------------------------------------------------------------

TEST(RulerDialog, OkKeepsWhatIsNoPositiveNumber) {
  struct Case {
    const char* pair;
    const char* tall;
    const char* plain;
    const char* every;
    double lx, ly, de2, de;
    int totukan;
  };
  // Text that is no number gives the fixed values 4, 2 and 5, while a number that is not positive
  // keeps the record's 7, 1 and 3. A single number such as "300" serves for both lengths.
  const Case cases[] = {{"0,0", "abc", "xyz", "q", 1000, 1000, 4, 2, 5},
                        {"455,910", "6", "3", "10", 455, 910, 6, 3, 10},
                        {"300", "0", "-1", "0", 300, 300, 7, 1, 3}};
  for (const Case& c : cases) {
    RulerSettingsRec r;
    // These differ from 4, 2 and 5, so a kept value cannot be mistaken for a fallback.
    r.Memori_de2 = 7;
    r.Memori_de = 1;
    r.Memori_totukan = 3;
    TFmomori1 d(r);
    EXPECT_EQ(d.ComboBCalc1->currentText(), QStringLiteral("1000,1000"));
    d.ComboBCalc1->setEditText(c.pair);
    d.ComboCalc2->setEditText(c.tall);
    d.ComboCalc3->setEditText(c.plain);
    d.ComboCalc1->setEditText(c.every);
    ClickButton(d.OkButton);
    EXPECT_DOUBLE_EQ(r.Memori_Lx, c.lx) << c.pair;
    EXPECT_DOUBLE_EQ(r.Memori_Ly, c.ly) << c.pair;
    EXPECT_DOUBLE_EQ(r.Memori_de2, c.de2) << c.tall;
    EXPECT_DOUBLE_EQ(r.Memori_de, c.de) << c.plain;
    EXPECT_EQ(r.Memori_totukan, c.totukan) << c.every;
  }
}

// ---- Keep zones and the pen palette -----------------------------------------------------------

TEST(KeepZone, EveryEdgeAndCorner) {
  const QRect w(100, 200, 200, 100);  // x 100..300, y 200..300
  struct Case {
    QMargins m;
    QPoint p;
    bool inside;
  };
  const QMargins palette = kPaletteKeepZone;
  const QMargins bar(15, -15, 15, 15);  // the floating bar: its top edge moved out
  // Points on the limit count as inside. The palette zone runs over x 110..290 and y 205..290. For
  // the bar the top margin of -15 puts the limit at 200 - 15 = 185, above the window, so 185 is
  // inside and 184 is not.
  const Case cases[] = {
      {palette, {110, 205}, true},  {palette, {109, 250}, false}, {palette, {290, 250}, true},
      {palette, {291, 250}, false}, {palette, {200, 204}, false}, {palette, {200, 290}, true},
      {palette, {200, 291}, false}, {palette, {109, 204}, false}, {palette, {291, 204}, false},
      {palette, {109, 291}, false}, {palette, {291, 291}, false}, {palette, {110, 290}, true},
      {palette, {290, 205}, true},  {bar, {200, 186}, true},      {bar, {200, 184}, false},
      {bar, {114, 250}, false},     {bar, {286, 250}, false},     {bar, {200, 286}, false},
      {bar, {115, 185}, true},      {bar, {285, 285}, true},      {bar, {114, 184}, false},
      {bar, {286, 286}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CursorWithin(w, c.p, c.m.left(), c.m.top(), c.m.right(), c.m.bottom()), c.inside)
        << c.p.x() << "," << c.p.y() << " margins " << c.m.top();
}

class PaletteTest : public testing::Test {
 protected:
  std::array<uint32_t, 257> colours{};
  // -1 means apply has not run; real pens and types start at 1.
  int appliedPen = -1, appliedType = -1;
  // Takes pen and type counted from 1, as apply reports them, while irocopy takes them from 0. The
  // callback holds this fixture, so a palette must not outlive the test.
  std::unique_ptr<TS_Erabu> Open(int pen, int type) {
    // Every entry gets a different colour, so a button's colour shows which index it took.
    for (int i = 0; i < 257; ++i) colours[i] = 0x010101u * i;
    auto p = std::make_unique<TS_Erabu>();
    p->irocopy(colours, pen - 1, type - 1);
    p->apply = [this](int pen, int type) {
      appliedPen = pen;
      appliedType = type;
    };
    p->move(100, 100);
    p->show();
    return p;
  }
  // Gives the index of the first checked button, or -1 when none is.
  static int Pressed(const auto& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) return static_cast<int>(i);
    return -1;
  }
  // Sends one wheel event 5 pixels inside the left or right edge: the left half steps the pen, the
  // right half the type. A delta of 120 is one notch up, towards lower numbers.
  static void Wheel(TS_Erabu& p, bool leftHalf, int delta) {
    const QRect r = p.frameGeometry();
    const QPoint global(leftHalf ? r.left() + 5 : r.right() - 5, r.center().y());
    QWheelEvent e(p.mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&p, &e);
  }
};

TEST_F(PaletteTest, OpensOnThePenAndTypeAndTheWheelStopsAtTheEnds) {
  auto p = Open(10, 9);
  EXPECT_EQ(Pressed(p->PenButtons), 9);
  EXPECT_EQ(Pressed(p->TypeButtons), 8);
  // Button 3 is pen 4, so it shows entry 4 of the table.
  EXPECT_EQ(p->PenButtons[3]->Sencolor(), colours[4]);
  Wheel(*p, true, -120);
  Wheel(*p, false, -120);
  EXPECT_EQ(Pressed(p->PenButtons), 9);
  EXPECT_EQ(Pressed(p->TypeButtons), 8);
  auto q = Open(7, 1);
  Wheel(*q, true, 120);
  EXPECT_EQ(q->FPcolNo, 5);
  EXPECT_EQ(Pressed(q->PenButtons), 5);
  Wheel(*q, false, 120);  // already the first type
  Wheel(*q, false, -120);
  EXPECT_EQ(q->FPStylNo, 1);
  EXPECT_EQ(q->FPcolNo, 5);
}

TEST_F(PaletteTest, LeavingAppliesOnlyOutsideTheKeepZone) {
  auto p = Open(3, 2);
  const QRect r = p->frameGeometry();
  p->MouseLeft(r.center());  // onto one of its own buttons
  EXPECT_EQ(appliedPen, -1);
  EXPECT_TRUE(p->isVisible());
  // Each point is still inside the frame but in the strip beyond the keep zone, for example 2
  // pixels from the left edge where the zone starts at 10.
  const QPoint outside[] = {{r.left() + 2, r.center().y()}, {r.center().x(), r.top() + 1},
                            {r.right() - 2, r.center().y()}, {r.center().x(), r.bottom() - 2}};
  for (const QPoint& at : outside) {
    // Leaving closes the palette, so each point needs a new one.
    auto q = Open(3, 2);
    q->MouseLeft(at);
    EXPECT_EQ(appliedPen, 3);  // no click: the same pen and type go back
    EXPECT_EQ(appliedType, 2);
    EXPECT_FALSE(q->isVisible());
    appliedPen = -1;
  }
  ClickButton(p->PenButtons[6]);
  ClickButton(p->TypeButtons[4]);
  // p is still open because its first leave was inside the zone. Buttons 6 and 4 come back as pen
  // 7 and type 5.
  p->MouseLeft(r.topLeft() - QPoint(30, 30));
  EXPECT_EQ(appliedPen, 7);
  EXPECT_EQ(appliedType, 5);
}

}  // namespace
}  // namespace kelvo
