// The attribute-change panel driven offscreen with real mouse, key and wheel events on a canvas
// with the drawing and range commands bound: set-up and stored modes, every selection filter,
// the two stages, the change kinds, the write-pen change, the notifications and the text tools.
#include "canvas/commands/command_board.h"
#include "ui/panels/common/panel_delivery.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "text/text_measure.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/attribute_panel.h"
#include "ui/panels/text/string_replace_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kelvo {
namespace {

using namespace panel_note;

// Joins the canvas and the panel's host in one object, so that the panel under test works on the
// same canvas the simulated clicks hit. The host side does no real work: it counts or records
// calls, and the tests assert on those fields. The panel is built from a reference to its Board,
// so declare the Board first and let it live longer.
struct Board : test::CommandBoard, PanelHost {
  ComboListStore lists;
  int canvasFocused = 0, refreshed = 0;
  std::vector<int> handOvers;
  // Numbers of the commands the host claims to have. It starts empty, so ActionAvailable answers
  // false and the hand-over buttons open disabled until a test inserts a number and builds a
  // panel.
  std::set<int> available;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return lists; }
  void RefreshWriteGroupContent() override {}
  // Only this refresh is counted. RefreshWriteGroupContent above is swallowed, so a test on
  // refreshed says nothing about how often that one was called.
  void RefreshDrawingContent() override { ++refreshed; }
  void RunHandOverAction(int n) override { handOvers.push_back(n); }
  bool ActionAvailable(int n) const override { return available.count(n) != 0; }
  void FocusCanvas() override { ++canvasFocused; }

  Board() {
    lists.DefaultComboLists();
    RegisterRangeHandlers(box->handlers());
    // Gives slots 1 to 10 different colours, so that no two pens can be mistaken for each other:
    // slot 3 becomes 0x33 and slot 10 becomes 0xAA. Slot 0 is not set here.
    for (int i = 1; i <= 10; ++i) box->Pen_color()[i] = 0x00000011u * static_cast<uint32_t>(i);
    // Every text style gets the same size, in tenths of a millimetre: 50, 40 and 10 are what the
    // style list later shows as W=5.0, H=4.0 and a gap of 1.0mm.
    for (Rmoziretu2& s : box->FMyMoziRetu()) {
      s.Haba = 50;
      s.takasa = 40;
      s.Pitch = 10;
    }
  }
  Tdrawinp& store() { return box->MyDraw1(); }
  // Returns the live element, not a copy. The index is the position in the store, and a change
  // step may replace elements by changed copies, so tests that change several elements look them
  // up by kind or height instead.
  Rdata& At(size_t i) { return store().Fdata[i]; }
  void Add(Rdata d) { store().data_add(d); }
  void Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1) {
    Rdata d;
    d.ztyp = DrSen;
    d.col = col, d.typ = typ;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    Add(d);
  }
  void Circle(double cx, double cy, double r, uint8_t col = 1) {
    Rdata d;
    d.ztyp = Dren;
    d.col = col, d.typ = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1, d.kaisikaku = 0, d.syurokaku = 360;
    Add(d);
  }
  void Point(double x, double y, uint8_t col = 1) {
    Rdata d;
    d.ztyp = DrTen;
    d.col = col;
    d.tx1 = x, d.ty1 = y;
    Add(d);
  }
  // The string goes into the list first, because the element refers to it by index and takes the
  // last one. The end point is not passed in but measured from the string and the style's sizes,
  // so those sizes have to be set before a text is added.
  void Text(const QString& s, uint8_t no, double x, double y) {
    store().FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = 1, d.no = no;
    d.mx1 = x, d.my1 = y;
    d.s = static_cast<int32_t>(store().FStrList.size() - 1);
    const MoziMeasureResult m = MoziMeasure(box->MyMoziView, s, box->FMyMoziRetu()[no], 0, x, y, 0);
    d.mx2 = m.mx2, d.my2 = m.my2;
    Add(d);
  }
  QString TextOf(size_t i) { return store().FStrList.value(At(i).s); }
  // The drawing becomes a finished step, so that an undo shows what the next step did.
  void Finish() { store().Dcls(); }
  // A range from corner to corner in the panel's range state; the notifications go to the panel.
  std::vector<int> Range(CommandPanel& panel, double x1, double y1, double x2, double y2) {
    Click(x1, y1);
    Click(x2, y2);
    // The clicks only leave notifications waiting in the ports. The panel learns of the selection
    // here, and the returned codes let a test check which notifications the range caused.
    return Deliver(panel);
  }
  std::vector<int> Deliver(CommandPanel& panel) { return test::DeliverPosted(ports, panel); }
  // What a user sees of every element (kind, pen, type or style, group, layer, position and a
  // text's string), sorted.
  std::vector<QString> Contents() {
    std::vector<QString> out;
    for (const Rdata& d : store().Fdata) {
      QString row = QStringLiteral("%1 %2 %3 %4 %5 ").arg(d.ztyp).arg(d.col).arg(d.typ).arg(d.glp).arg(d.lay);
      // A text is listed by its string and not by its index into the string list, so a step that
      // stores the same words at another index still compares equal.
      if (d.ztyp == DrMozi)
        row += QStringLiteral("%1 %2 %3 %4 ").arg(d.no).arg(d.mx1).arg(d.my1).arg(store().FStrList.value(d.s));
      else
        row += QStringLiteral("%1 %2 %3 %4").arg(d.x1).arg(d.y1).arg(d.x2).arg(d.y2);
      out.push_back(row);
    }
    // Sorting takes the store order out of the comparison, since a changed element can come back
    // at another position.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Reads the selection from the elements themselves, where flg 1 means selected. The indexes come
  // out in rising order, so they can be compared directly with a literal list.
  std::vector<int> Selected() {
    std::vector<int> out;
    for (size_t i = 0; i < store().Fdata.size(); ++i)
      if (At(i).flg == 1) out.push_back(static_cast<int>(i));
    return out;
  }
};

// A panel set up on the board, shown so that its lists drop down.
struct PanelOn {
  // The order matters: the stored mode and the hooks set by `before` have to be in place before
  // FrameResize, which sets the panel up from them. Byte 26 is written even for mode 0, so the
  // opening mode depends on the argument and not on what the settings held.
  explicit PanelOn(Board& b, uint8_t stored = 0, const std::function<void(TFrame18&)>& before = {}) {
    settings().panelState.set<uint8_t>(26, stored);
    panel = std::make_unique<TFrame18>(b);
    if (before) before(*panel);  // what the window gives the panel before its set-up
    panel->resize(900, 80);
    panel->show();
    panel->FrameResize();
  }
  TFrame18* operator->() { return panel.get(); }
  TFrame18& operator*() { return *panel; }
  // Asks whether the widget would be visible if the panel were, so the answer depends on what the
  // panel itself has hidden and not on the state of the offscreen window.
  bool Shown(QWidget* w) { return w->isVisibleTo(panel.get()); }
  std::unique_ptr<TFrame18> panel;
};

// Events are sent synchronously, so whatever the click causes has happened when this returns. Qt
// widgets ignore mouse events while disabled, so pressing a disabled button does nothing and
// reports nothing; tests assert isEnabled first where that matters. The point (4, 4) must lie
// inside the widget, because a Qt button checks the hit.
void Press(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
  const QPointF at(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

void Key(QWidget* w, int key, const QString& text = {}) {
  // The keys of an editable list go to its line edit, which is where they arrive when a user
  // types. A list without one gets them itself.
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QApplication::sendEvent(w, &up);
}

// Chooses item `i` of a list as the keyboard does it in the dropped-down list: the item made
// current, then Enter.
void Choose(QComboBox* box, int i) {
  // Going through the open list matters: Enter there makes the box report a choice by the user,
  // whereas setCurrentIndex on the box only moves the index. Tests use the bare setCurrentIndex
  // when the panel should pick the value up later, at a button press.
  box->showPopup();
  QAbstractItemView* view = box->view();
  view->setCurrentIndex(view->model()->index(i, 0));
  Key(view, Qt::Key_Return);
  box->hidePopup();
}

// ---- Expected filters, written out member by member ---------------------------------------------

TSyoukyoTyp Members(std::initializer_list<int> singles, std::initializer_list<std::pair<int, int>> runs = {}) {
  TSyoukyoTyp f;
  for (int m : singles) f.set(m);
  // A run is a first member and a count, so {SakLcol1, 10} sets SakLcol1 to SakLcol1 + 9.
  for (auto [first, count] : runs)
    for (int i = 0; i < count; ++i) f.set(first + i);
  return f;
}
// Holds 50 text styles although the panel's lists offer 60. Styles 51 to 60 have no member in the
// filter, and the tests with styles above fifty rest on that.
const TSyoukyoTyp kAll = Members({SakMozi, SakTen, SakSen, SakEn},
                                 {{SakLcol1, 10}, {SakLStyle1, 10}, {SakLMozi1, 50}, {SakLTen1, 10}});
// Points are included without their own colour members, and texts are left out altogether, so a
// range taken with this filter never selects a text.
const TSyoukyoTyp kWritePen = Members({SakTen, SakSen, SakEn}, {{SakLcol1, 10}, {SakLStyle1, 10}});

// ---- Set-up ------------------------------------------------------------------------------------

TEST(AttributePanel, SetUpOpensTheStoredModeAndAnOutsideRangeAsInside) {
  struct Case {
    uint8_t stored, mode;
    Sbuttontype state;
  };
  // Stored 1 and the unknown value 3 both open as mode 0, while 2 is kept. The mode actually
  // opened is written back to the settings, so stored 3 is replaced by 0.
  for (const Case& c : {Case{0, 0, dtHani}, Case{1, 0, dtHani}, Case{2, 2, dtZokuseiRenHen}, Case{3, 0, dtHani}}) {
    SCOPED_TRACE(c.stored);
    Board b;
    // These two values are set before the panel exists, so the list indexes 1 and 2 checked below
    // can only have come from the canvas.
    b.box->SunPo.zoku_kobeR = 1;
    b.box->SunPo.MoziZokuseiKitenNo = 2;
    PanelOn p(b, c.stored);
    EXPECT_EQ(p->RangeMode(), c.mode);
    EXPECT_EQ(b.box->FButonType, c.state);
    EXPECT_EQ(b.box->FcursorHan, 0);
    EXPECT_EQ(settings().panelState.get<uint8_t>(26), c.mode);
    EXPECT_EQ(b.box->SunPo.SyoukyoTyp, kAll);
    // In the change fields 200 stands for a property left alone. The change stage tests show it in
    // each field that the pressed kind does not write.
    EXPECT_EQ(b.box->SunPo.MozizokuHenNo, 200);
    EXPECT_TRUE(p->SpeedButton7->isChecked());
    EXPECT_FALSE(p->SpeedButton2->isEnabled());
    EXPECT_EQ(p->ComboBox4->currentIndex(), 1);
    EXPECT_EQ(p->ComboBox3->currentIndex(), 2);
    // The selection list has "ALL" in front of the 60 styles and the change list does not, so
    // their indexes differ by one: index 7 here is style 7, while index 9 in ComboBox2 is style
    // 10.
    ASSERT_EQ(p->ComboBox1->count(), 61);
    ASSERT_EQ(p->ComboBox2->count(), 60);
    EXPECT_EQ(p->ComboBox1->itemText(0), QStringLiteral("ALL"));
    EXPECT_EQ(p->ComboBox2->itemText(0), QStringLiteral("1    W=5.0  H=4.0  間隔=1.0mm"));
    // The range modes show the kinds, the confirm button and the element list; the click mode
    // only its right-click list.
    const bool ranges = c.mode != 2;
    EXPECT_EQ(p.Shown(p->SpeedButton2), ranges);
    EXPECT_EQ(p.Shown(p->SpeedButton3), ranges);
    EXPECT_EQ(p.Shown(p->ComboBox5), ranges);
    EXPECT_EQ(p.Shown(p->SpeedButton23), ranges);
    EXPECT_EQ(p.Shown(p->ComboBox4), !ranges);
    EXPECT_EQ(p.Shown(p->Label1), !ranges);
    EXPECT_FALSE(p.Shown(p->ColorBox1));
    EXPECT_FALSE(p.Shown(p->SpeedButton9));  // the change stage is not laid out
  }
}

// ---- Selection filters -------------------------------------------------------------------------

TEST(AttributePanel, EveryFilterReplacesTheWholeSet) {
  // Each case compares the complete set, so a member left over from the kind pressed before fails
  // the test just as a missing one does.
  struct Case {
    const char* what;
    std::function<void(TFrame18&)> steps;
    TSyoukyoTyp expected;
  };
  // List index and filter member are related in two ways. The colour and type lists start at the
  // first value, so index 2 gives SakLcol1 + 2, colour 3. The text style list starts with "ALL",
  // so index 7 gives SakLMozi1 + 6, style 7.
  const std::vector<Case> cases{
      {"ALL after another kind", [](TFrame18& p) { Press(p.SpeedButton6); Press(p.SpeedButton7); }, kAll},
      {"line colour 3",
       [](TFrame18& p) { Press(p.SpeedButton3); Choose(p.ColorBox1, 2); },
       Members({SakSen, SakEn, SakLcol1 + 2}, {{SakLStyle1, 10}})},
      {"the kind applies the list's colour",
       [](TFrame18& p) { p.ColorBox1->setCurrentIndex(6); Press(p.SpeedButton3); },
       Members({SakSen, SakEn, SakLcol1 + 6}, {{SakLStyle1, 10}})},
      {"line type 4",
       [](TFrame18& p) { Press(p.SpeedButton4); Choose(p.LineBox1, 3); },
       Members({SakSen, SakEn, SakLStyle1 + 3}, {{SakLcol1, 10}})},
      {"line type by the kind button applies the list's type",
       [](TFrame18& p) { p.LineBox1->setCurrentIndex(8); Press(p.SpeedButton4); },
       Members({SakSen, SakEn, SakLStyle1 + 8}, {{SakLcol1, 10}})},
      {"point colour 5",
       [](TFrame18& p) { Press(p.SpeedButton6); Choose(p.ColorBox1, 4); },
       Members({SakTen, SakLTen1 + 4})},
      {"text style 7", [](TFrame18& p) { Press(p.SpeedButton5); Choose(p.ComboBox1, 7); },
       Members({SakMozi, SakLMozi1 + 6})},
      {"text styles ALL", [](TFrame18& p) { Press(p.SpeedButton5); }, Members({SakMozi}, {{SakLMozi1, 50}})},
      {"a text style above 50 leaves the filter",
       [](TFrame18& p) { Press(p.SpeedButton5); Choose(p.ComboBox1, 7); Choose(p.ComboBox1, 55); },
       Members({SakMozi, SakLMozi1 + 6})},
      {"write colour and type", [](TFrame18& p) { Press(p.SpeedButton22); }, kWritePen},
      {"element list: lines only",
       [](TFrame18& p) { Choose(p.ComboBox5, 1); Press(p.SpeedButton3); },
       Members({SakSen, SakLcol1}, {{SakLStyle1, 10}})},
      {"element list chosen after the kind works on the current filter",
       [](TFrame18& p) { Press(p.SpeedButton4); Choose(p.ComboBox5, 2); },
       Members({SakEn, SakLStyle1}, {{SakLcol1, 10}})},
      {"element list back to lines and circles",
       [](TFrame18& p) { Press(p.SpeedButton4); Choose(p.ComboBox5, 2); Choose(p.ComboBox5, 0); },
       Members({SakSen, SakEn, SakLStyle1}, {{SakLcol1, 10}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new board and panel for each case, since the filter lives on the canvas and would carry
    // over into the next one.
    Board b;
    PanelOn p(b);
    c.steps(*p);
    EXPECT_EQ(b.box->SunPo.SyoukyoTyp, c.expected);
  }
}

TEST(AttributePanel, KindsShowTheirListsAndTheObjectClass) {
  Board b;
  PanelOn p(b);
  Press(p->SpeedButton3);
  EXPECT_TRUE(p.Shown(p->ColorBox1));
  EXPECT_TRUE(p.Shown(p->ComboBox5));
  EXPECT_TRUE(p.Shown(p->SpeedButton23));
  // Kobetukesu follows the kind: 0 for lines, 1 for points and 2 for texts. The change stage adds
  // 3 for the two kinds that move elements to another layer or group.
  EXPECT_EQ(p->Kobetukesu, 0);
  EXPECT_EQ(b.box->SunPo.SentypzokuHenNo, 200);
  Press(p->SpeedButton5);
  EXPECT_TRUE(p.Shown(p->ComboBox1));
  EXPECT_FALSE(p.Shown(p->ColorBox1));
  EXPECT_FALSE(p.Shown(p->SpeedButton23));
  EXPECT_EQ(p->Kobetukesu, 2);
  Press(p->SpeedButton6);
  EXPECT_TRUE(p.Shown(p->ColorBox1));
  EXPECT_FALSE(p.Shown(p->ComboBox5));
  EXPECT_EQ(p->Kobetukesu, 1);
  // The layer choice belongs to the write colour and type; at most one of its buttons is down.
  EXPECT_FALSE(p.Shown(p->SpeedButton30));
  Press(p->SpeedButton22);
  EXPECT_TRUE(p.Shown(p->SpeedButton29));
  EXPECT_TRUE(p.Shown(p->SpeedButton30));
  EXPECT_TRUE(p.Shown(p->SpeedButton24));
  EXPECT_TRUE(p->SpeedButton29->isChecked());
  Press(p->SpeedButton30);
  EXPECT_TRUE(p->SpeedButton30->isChecked());
  EXPECT_FALSE(p->SpeedButton29->isChecked());
  // A second press lifts the button without putting SpeedButton29 back down, so having neither
  // layer choice is a valid state that code reading these buttons must expect.
  Press(p->SpeedButton30);
  EXPECT_FALSE(p->SpeedButton30->isChecked());
  EXPECT_FALSE(p->SpeedButton29->isChecked());
  // Outside a range: no partial switch, the element list only with the line kinds.
  Press(p->SpeedButton20);
  EXPECT_EQ(b.box->FButonType, dtHaniGai);
  EXPECT_TRUE(p->SpeedButton22->isChecked());  // the write kind runs again with the range mode
  Press(p->SpeedButton7);
  EXPECT_FALSE(p.Shown(p->SpeedButton23));
  EXPECT_FALSE(p.Shown(p->ComboBox5));
  Press(p->SpeedButton4);
  EXPECT_TRUE(p.Shown(p->ComboBox5));
  EXPECT_TRUE(p.Shown(p->LineBox1));
}

TEST(AttributePanel, TheElementListNarrowsAColourUntilTheColourIsChosenAgain) {
  Board b;
  // Store indexes used below: 0 and 1 are the line and circle of colour 3, 2 and 3 those of colour
  // 2. The range covers all four, so only the filter decides which are selected.
  b.Line(0, 0, 40, 0, 3);
  b.Circle(80, 20, 10, 3);
  b.Line(0, 20, 40, 20, 2);
  b.Circle(120, 20, 10, 2);
  PanelOn p(b);
  // The lists are set before the kind is pressed, and the press applies both: colour 3 and circles
  // only, which leaves element 1 alone.
  Choose(p->ColorBox1, 2);
  Choose(p->ComboBox5, 2);  // circles
  Press(p->SpeedButton3);
  const std::vector<int> codes = b.Range(*p, -20, 60, 160, -20);
  EXPECT_NE(std::find(codes.begin(), codes.end(), kRangeChanged), codes.end());
  EXPECT_EQ(b.Selected(), (std::vector<int>{1}));
  EXPECT_TRUE(p->SpeedButton2->isEnabled());

  Press(p->SpeedButton1);  // the range mode starts again from ALL
  EXPECT_TRUE(b.Selected().empty());
  Press(p->SpeedButton3);
  // Choosing from the colour list rebuilds the filter with lines and circles, so the narrowing to
  // circles is gone and element 0 is selected as well.
  Choose(p->ColorBox1, 2);  // the colour chosen again: lines and circles of colour 3
  b.Range(*p, -20, 60, 160, -20);
  EXPECT_EQ(b.Selected(), (std::vector<int>{0, 1}));
}

// ---- The two stages ----------------------------------------------------------------------------

TEST(AttributePanel, ConfirmedAllSelectionTakesTheColourAndOneUndoReturnsIt) {
  Board b;
  b.Line(0, 0, 40, 0, 1, 2);
  b.Circle(80, 20, 10, 2);
  b.Point(20, 30, 4);
  b.Text(QStringLiteral("AB"), 3, 0, 40);
  b.Finish();
  // Taken as raw element bytes, which is stricter than Contents: after the undo every field and
  // the order of the elements have to be as they were.
  const std::vector<std::string> before = test::ElementBytes(b.store());
  PanelOn p(b);
  b.Range(*p, -20, 80, 160, -20);
  ASSERT_EQ(b.Selected().size(), 4u);
  Press(p->SpeedButton2);
  EXPECT_EQ(p->btn_ichi, 1);
  EXPECT_FALSE(p.Shown(p->SpeedButton2));
  EXPECT_TRUE(p.Shown(p->SpeedButton8));
  EXPECT_TRUE(p.Shown(p->ColorBox2));
  EXPECT_FALSE(p.Shown(p->LineBox2));
  EXPECT_TRUE(p->SpeedButton9->isChecked());
  for (QToolButton* k : {p->SpeedButton9, p->SpeedButton10, p->SpeedButton11, p->SpeedButton12, p->SpeedButton34})
    EXPECT_TRUE(k->isEnabled());
  EXPECT_EQ(b.box->FButonType, dtkakutei);
  EXPECT_EQ(b.box->SunPo.SenColzokuHenNo, 1);
  // Index 5 is colour 6. Only the line colour field takes it; the point colour field stays at 200,
  // and that is why the point keeps colour 4 after the change.
  Choose(p->ColorBox2, 5);
  EXPECT_EQ(b.box->SunPo.SenColzokuHenNo, 6);
  EXPECT_EQ(b.box->SunPo.TenColzokuHenNo, 200);

  Press(p->SpeedButton8);
  ASSERT_EQ(b.store().Fdata.size(), 4u);
  int lines = 0;
  // Elements are told apart by kind because the changed ones need not keep their index. The count
  // of 2 afterwards makes sure that both the line and the circle were met.
  for (const Rdata& d : b.store().Fdata) {
    if (d.ztyp == DrSen || d.ztyp == Dren) {
      EXPECT_EQ(d.col, 6);
      ++lines;
    }
    if (d.ztyp == DrTen) {
      EXPECT_EQ(d.col, 4);  // deselected first, left as it was
    }
    if (d.ztyp == DrMozi) {
      EXPECT_EQ(d.no, 3);
    }
    EXPECT_NE(d.flg, 1);
  }
  EXPECT_EQ(lines, 2);
  // Stage 3: selecting again in the same range mode, without the layer choice and element list.
  EXPECT_EQ(p->btn_ichi, 3);
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_TRUE(p.Shown(p->SpeedButton2));
  EXPECT_FALSE(p.Shown(p->ComboBox5));
  EXPECT_FALSE(p.Shown(p->SpeedButton8));

  // A single undo has to bring everything back, so deselecting the point and text and recolouring
  // the rest must not end up as separate steps.
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.store()), before);

  Press(p->SpeedButton16);  // "再選択"
  EXPECT_EQ(p->btn_ichi, 0);
  EXPECT_TRUE(p.Shown(p->ComboBox5));
}

// Confirming picks a change kind to match the selection kind and enables only the kinds that suit
// it. The three rows with SpeedButton17 left down show that a kind remaining from an earlier
// change is kept in mind for "ALL", but gives way when points or texts were selected.
TEST(AttributePanel, ConfirmPreparesTheChangeKindOfTheSelectionKind) {
  struct Case {
    const char* what;
    QToolButton* TFrame18::*kind;  // selection kind pressed (null: "ALL", as the panel opens)
    bool colourAndTypeLeft;        // the change kind "線色種" was left down by a previous change
    QToolButton* TFrame18::*down;
    uint8_t sen, typ, ten, mozi;
    std::vector<QToolButton* TFrame18::*> enabled;
  };
  using F = TFrame18;
  const std::vector<QToolButton* F::*> lineKinds{&F::SpeedButton9, &F::SpeedButton10, &F::SpeedButton17,
                                                 &F::SpeedButton13, &F::SpeedButton14};
  const std::vector<QToolButton* F::*> pointKinds{&F::SpeedButton12, &F::SpeedButton34, &F::SpeedButton35,
                                                  &F::SpeedButton13, &F::SpeedButton14};
  const std::vector<QToolButton* F::*> textKinds{&F::SpeedButton11, &F::SpeedButton13, &F::SpeedButton14};
  const std::vector<Case> cases{
      {"ALL", &F::SpeedButton7, false, &F::SpeedButton9, 4, 200, 200, 200,
       {&F::SpeedButton9, &F::SpeedButton10, &F::SpeedButton17, &F::SpeedButton11, &F::SpeedButton12,
        &F::SpeedButton13, &F::SpeedButton14, &F::SpeedButton34, &F::SpeedButton35}},
      {"line colour", &F::SpeedButton3, false, &F::SpeedButton9, 4, 200, 200, 200, lineKinds},
      {"line type", &F::SpeedButton4, false, &F::SpeedButton10, 200, 3, 200, 200, lineKinds},
      {"point colour", &F::SpeedButton6, false, &F::SpeedButton12, 200, 200, 4, 200, pointKinds},
      {"text", &F::SpeedButton5, false, &F::SpeedButton11, 200, 200, 200, 10, textKinds},
      {"ALL after a colour-and-type change", nullptr, true, &F::SpeedButton10, 200, 3, 200, 200, lineKinds},
      {"point colour after a colour-and-type change", &F::SpeedButton6, true, &F::SpeedButton12, 200, 200, 4, 200,
       pointKinds},
      {"text after a colour-and-type change", &F::SpeedButton5, true, &F::SpeedButton11, 200, 200, 200, 10,
       textKinds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    PanelOn p(b);
    // Confirm reads the values from these lists, each index standing for the value one higher: 3
    // gives colour 4, 2 gives type 3 and 9 gives text style 10. The point colour comes from the
    // same list as the line colour.
    p->ColorBox2->setCurrentIndex(3);
    p->LineBox2->setCurrentIndex(2);
    p->ComboBox2->setCurrentIndex(9);
    // setChecked puts the button down without a click, so the panel sees only the state a previous
    // change would have left and runs no handler for it.
    if (c.colourAndTypeLeft) p->SpeedButton17->setChecked(true);
    if (c.kind) Press((*p).*(c.kind));
    Press(p->SpeedButton18);  // "前範" enables the confirm button
    ASSERT_TRUE(p->SpeedButton2->isEnabled());
    Press(p->SpeedButton2);
    EXPECT_TRUE(((*p).*(c.down))->isChecked());
    const RkoteiSun& s = b.box->SunPo;
    EXPECT_EQ(s.SenColzokuHenNo, c.sen);
    EXPECT_EQ(s.SentypzokuHenNo, c.typ);
    EXPECT_EQ(s.TenColzokuHenNo, c.ten);
    EXPECT_EQ(s.MozizokuHenNo, c.mozi);
    EXPECT_EQ(s.KakikomiLay, 0);
    EXPECT_EQ(b.box->FButonType, dtkakutei);
    // All nine change kinds are compared with the list, so a kind that is wrongly enabled fails as
    // well as one that is wrongly disabled.
    for (QToolButton* F::*k : {&F::SpeedButton9, &F::SpeedButton10, &F::SpeedButton17, &F::SpeedButton11,
                               &F::SpeedButton12, &F::SpeedButton13, &F::SpeedButton14, &F::SpeedButton34,
                               &F::SpeedButton35})
      EXPECT_EQ(((*p).*k)->isEnabled(), std::find(c.enabled.begin(), c.enabled.end(), k) != c.enabled.end())
          << ((*p).*k)->text().toStdString();
  }
}

TEST(AttributePanel, ChangeKindsWriteTheirFieldsAndShowTheirLists) {
  struct Case {
    QToolButton* TFrame18::*kind;
    uint8_t sen, typ, ten, mozi, layer, kobetukesu;
    bool colour, type, text;
  };
  using F = TFrame18;
  // One row for each change kind. A kind fills its own fields and sets the others to 200.
  // SpeedButton34 and SpeedButton35 have no field of their own and write 251 and 252 into the line
  // colour field, while SpeedButton13 and SpeedButton14 use only KakikomiLay, with 1 and 2.
  const std::vector<Case> cases{
      {&F::SpeedButton9, 4, 200, 200, 200, 0, 0, true, false, false},
      {&F::SpeedButton10, 200, 3, 200, 200, 0, 0, false, true, false},
      {&F::SpeedButton17, 4, 3, 200, 200, 0, 0, true, true, false},
      {&F::SpeedButton12, 200, 200, 4, 200, 0, 1, true, false, false},
      {&F::SpeedButton11, 200, 200, 200, 10, 0, 2, false, false, true},
      {&F::SpeedButton13, 200, 200, 200, 200, 1, 3, false, false, false},
      {&F::SpeedButton14, 200, 200, 200, 200, 2, 3, false, false, false},
      {&F::SpeedButton34, 251, 200, 200, 200, 0, 0, false, false, false},
      {&F::SpeedButton35, 252, 200, 200, 200, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    Board b;
    PanelOn p(b);
    SCOPED_TRACE(((*p).*(c.kind))->text().toStdString());
    Press(p->SpeedButton18);
    Press(p->SpeedButton2);  // "ALL": every change kind enabled
    // Changed after the confirm and without a user's choice, so the expected values appear only if
    // the press itself reads the lists again.
    p->ColorBox2->setCurrentIndex(3);
    p->LineBox2->setCurrentIndex(2);
    p->ComboBox2->setCurrentIndex(9);
    Press((*p).*(c.kind));
    const RkoteiSun& s = b.box->SunPo;
    EXPECT_EQ(s.SenColzokuHenNo, c.sen);
    EXPECT_EQ(s.SentypzokuHenNo, c.typ);
    EXPECT_EQ(s.TenColzokuHenNo, c.ten);
    EXPECT_EQ(s.MozizokuHenNo, c.mozi);
    EXPECT_EQ(s.KakikomiLay, c.layer);
    EXPECT_EQ(p->Kobetukesu, c.kobetukesu);
    EXPECT_EQ(p.Shown(p->ColorBox2), c.colour);
    EXPECT_EQ(p.Shown(p->LineBox2), c.type);
    EXPECT_EQ(p.Shown(p->ComboBox2), c.text);
    EXPECT_EQ(p.Shown(p->ComboBox3), c.text);
    EXPECT_EQ(p.Shown(p->SpeedButton19), c.text);
  }
}

TEST(AttributePanel, ValueListsOfTheChangeStage) {
  Board b;
  PanelOn p(b);
  Press(p->SpeedButton18);
  Press(p->SpeedButton2);
  Press(p->SpeedButton17);
  Choose(p->ColorBox2, 7);
  Choose(p->LineBox2, 5);
  EXPECT_EQ(b.box->SunPo.SenColzokuHenNo, 8);
  EXPECT_EQ(b.box->SunPo.SentypzokuHenNo, 6);
  // Changing from lines to points has to clear what the lines left behind: the line colour was 8
  // and must be 200 again, or the change would recolour lines too.
  Press(p->SpeedButton12);
  Choose(p->ColorBox2, 1);
  EXPECT_EQ(b.box->SunPo.TenColzokuHenNo, 2);
  EXPECT_EQ(b.box->SunPo.SenColzokuHenNo, 200);
  Press(p->SpeedButton11);
  Choose(p->ComboBox2, 54);
  EXPECT_EQ(b.box->SunPo.MozizokuHenNo, 55);
  // This list is stored by its plain index, so 1 stays 1, unlike the colour, type and style lists,
  // which store the index plus one.
  Choose(p->ComboBox3, 1);
  EXPECT_EQ(b.box->SunPo.MoziZokuseiKitenNo, 1);
}

TEST(AttributePanel, ATextStyleAboveFiftyIsWrittenButLeavesTheTexts) {
  Board b;
  b.Text(QStringLiteral("AB"), 3, 0, 0);
  b.Finish();
  PanelOn p(b);
  Press(p->SpeedButton5);
  b.Range(*p, -20, 40, 160, -20);
  ASSERT_EQ(b.Selected().size(), 1u);
  Press(p->SpeedButton2);
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  // Index 54 is style 55. The number reaches the canvas field, but the change does not apply it
  // and the text keeps style 3, so the field alone does not prove that a change took place.
  Choose(p->ComboBox2, 54);
  EXPECT_EQ(b.box->SunPo.MozizokuHenNo, 55);
  Press(p->SpeedButton8);
  EXPECT_EQ(b.At(0).no, 3);
}

TEST(AttributePanel, WriteGroupChangeMovesTheSelectionAndRefreshesTheBar) {
  Board b;
  Rdata d;
  d.ztyp = DrSen;
  // Group, layer and colour get values of their own, so the checks can tell that the change moved
  // the group and left layer 4 and colour 2 as they were.
  d.col = 2, d.typ = 1, d.glp = 1, d.lay = 4;
  d.x2 = 40;
  b.Add(d);
  PanelOn p(b);
  b.Range(*p, -20, 40, 160, -20);
  Press(p->SpeedButton2);
  Press(p->SpeedButton14);
  Press(p->SpeedButton8);
  ASSERT_EQ(b.store().Fdata.size(), 1u);
  EXPECT_EQ(b.At(0).glp, b.box->FWriteGrupe_No());
  EXPECT_EQ(b.At(0).lay, 4);
  EXPECT_EQ(b.At(0).col, 2);
  EXPECT_EQ(b.refreshed, 1);
}

TEST(AttributePanel, ChangeWithNothingSelectedKeepsTheLastUndo) {
  Board b;
  b.Line(0, 0, 40, 0, 1);
  b.Finish();
  b.Line(0, 10, 40, 10, 1);  // a step the user may still undo
  PanelOn p(b);
  // Enables the confirm button without any range, which is how the change stage is reached here
  // with an empty selection.
  Press(p->SpeedButton18);
  Press(p->SpeedButton2);
  Press(p->SpeedButton8);
  // This undo must take back the second line and leave one. If the empty change had recorded a
  // step of its own, the undo would use that up and both lines would remain.
  Undo2(*b.box);
  EXPECT_EQ(b.store().Fdata.size(), 1u);
}

// ---- Write colour and type --------------------------------------------------------------------

TEST(AttributePanel, WritePenChangeFollowsTheConfirmAtOnce) {
  // With SpeedButton30 down the change writes the current group and layer together with colour and
  // type. Without it the elements keep group 0 and layer 0.
  for (bool writeLayer : {true, false}) {
    SCOPED_TRACE(writeLayer);
    Board b;
    b.Line(0, 0, 40, 0, 1, 1);
    b.Circle(80, 20, 10, 1);
    b.Text(QStringLiteral("AB"), 3, 0, 40);
    PanelOn p(b);
    Press(p->SpeedButton22);
    if (writeLayer) Press(p->SpeedButton30);
    b.Range(*p, -20, 80, 160, -20);
    EXPECT_EQ(b.Selected().size(), 2u);  // no texts in this mode
    // In this mode the confirmation runs the change directly. The panel never enters stage 1, so
    // btn_ichi is still 0 afterwards and the confirm button is still shown, ready for the next
    // range.
    b.box->PostPanelMessage(kRangeFixed);  // the confirm gesture
    b.Deliver(*p);
    ASSERT_EQ(b.store().Fdata.size(), 3u);
    for (const Rdata& e : b.store().Fdata) {
      if (e.ztyp == DrMozi) {
        EXPECT_EQ(e.col, 1);
        EXPECT_EQ(e.glp, 0);
        continue;
      }
      EXPECT_EQ(e.col, b.box->FPencol);
      EXPECT_EQ(e.typ, b.box->FPentyp);
      EXPECT_EQ(e.glp, writeLayer ? b.box->FWriteGrupe_No() : 0);
      EXPECT_EQ(e.lay, writeLayer ? b.box->FWriteReiya_No() : 0);
    }
    EXPECT_EQ(p->btn_ichi, 0);  // no change stage
    EXPECT_TRUE(p.Shown(p->SpeedButton2));
    EXPECT_EQ(b.box->FButonType, dtHani);
  }
}

// An accepted dialog sets k_sentaku, and while that is set pressing SpeedButton22 keeps the
// dialog's filter. Cancelling clears it, and the next press brings back the full write filter.
TEST(AttributePanel, LineFilterDialogOkIsKeptByTheWriteMode) {
  Board b;
  ScopedScriptedDialogs shown;
  PanelOn p(b);
  Press(p->SpeedButton22);
  shown->onModal = [](QDialog& form) {
    // The cast to a reference throws if some other dialog opens, so the script cannot click its
    // way through the wrong form.
    auto& d = dynamic_cast<TSen_Set2&>(form);
    d.Button2->click();  // everything off, then colour 3 and type 1
    d.ColButtons[2]->click();
    d.TypeButtons[0]->click();
    d.Button3->click();
    return d.result();
  };
  Press(p->SpeedButton24);
  EXPECT_TRUE(p->k_sentaku);
  Press(p->SpeedButton22);
  const TSyoukyoTyp& f = b.box->SunPo.SyoukyoTyp;
  EXPECT_TRUE(f.test(SakLcol1 + 2));
  EXPECT_FALSE(f.test(SakLcol1));
  EXPECT_TRUE(f.test(SakLStyle1));
  EXPECT_FALSE(f.test(SakLStyle1 + 1));

  shown->onModal = [](QDialog& form) {
    form.reject();
    return int{QDialog::Rejected};
  };
  Press(p->SpeedButton24);
  EXPECT_FALSE(p->k_sentaku);
  Press(p->SpeedButton22);
  EXPECT_EQ(b.box->SunPo.SyoukyoTyp, kWritePen);
}

// Opening this way also chooses writing the layer: SpeedButton30 goes down and releases
// SpeedButton29, which would be down after an ordinary press of SpeedButton22.
TEST(AttributePanel, OpenedForTheWritePenItPressesBothButtons) {
  Board b;
  PanelOn p(b);
  p->PressWritePen();
  EXPECT_TRUE(p->SpeedButton22->isChecked());
  EXPECT_TRUE(p->SpeedButton30->isChecked());
  EXPECT_FALSE(p->SpeedButton29->isChecked());
  EXPECT_EQ(b.box->SunPo.SyoukyoTyp, kWritePen);
}

// ---- Notifications -------------------------------------------------------------------------------

TEST(AttributePanel, NotificationTable) {
  // The return value tells the caller whether the panel used the notification. The codes in the
  // first loop are refused and must not enable the confirm button; the range, confirm and change
  // codes are accepted.
  Board b;
  b.Line(0, 0, 40, 0, 1);
  PanelOn p(b);
  for (int code : {kValueRead, kTextSet, kTakenIntoBuffer, kShiftWheel, kRightClickRead,
                   kPointGiven, kMirrorDone, kStepToTakeBack})
    EXPECT_FALSE(p->CadMessage(code)) << code;
  EXPECT_FALSE(p->SpeedButton2->isEnabled());
  const std::vector<int> codes = b.Range(*p, -20, 40, 160, -20);  // posts kRangeChanged
  EXPECT_EQ(codes, (std::vector<int>{kRangeChanged}));
  EXPECT_TRUE(p->SpeedButton2->isEnabled());
  EXPECT_TRUE(p->CadMessage(kRangeFixed));  // confirm
  EXPECT_EQ(p->btn_ichi, 1);
  EXPECT_EQ(b.box->FButonType, dtkakutei);
  Choose(p->ColorBox2, 8);
  // The same code path as the change button: the selection takes index 8 of the list, colour 9,
  // and the panel moves from stage 1 to stage 3. It works only after the confirm above has
  // prepared the change.
  EXPECT_TRUE(p->CadMessage(kStepDone));  // change
  EXPECT_EQ(b.At(0).col, 9);
  EXPECT_EQ(p->btn_ichi, 3);
  EXPECT_TRUE(p->CadMessage(kRangeChanged));
}

// ---- Click by click ------------------------------------------------------------------------------

TEST(AttributePanel, ClickModeChangesEachClickedLineAndTheRightClickAsListed) {
  Board b;
  b.Line(0, 0, 40, 0, 1, 1);
  b.Line(0, 30, 40, 30, 1, 1);
  PanelOn p(b);
  Press(p->SpeedButton21);
  EXPECT_EQ(b.box->FButonType, dtZokuseiRenHen);
  EXPECT_EQ(settings().panelState.get<uint8_t>(26), 2);
  // A changed line is replaced by its changed copy: find the lines by their height.
  auto lineAt = [&](double y) {
    // The height is compared exactly, which works because the changes here never move a line. If
    // no line matches, a default element is returned and the checks on it decide the test.
    for (const Rdata& d : b.store().Fdata)
      if (d.y1 == y) return d;
    return Rdata{};
  };
  b.Click(20, 0);
  EXPECT_EQ(lineAt(0).col, b.box->FPencol);
  EXPECT_EQ(lineAt(0).typ, b.box->FPentyp);
  EXPECT_EQ(lineAt(0).glp, 0);
  Choose(p->ComboBox4, 1);  // right click: line type only
  EXPECT_EQ(b.box->SunPo.zoku_kobeR, 1);
  EXPECT_GT(b.canvasFocused, 0);
  // The right click follows the item just chosen in ComboBox4: the type becomes that of the pen
  // and colour 1 stays, while the left click above changed both.
  b.Click(20, 30, 16);
  EXPECT_EQ(lineAt(30).col, 1);
  EXPECT_EQ(lineAt(30).typ, b.box->FPentyp);
}

// ---- Keys and wheel ------------------------------------------------------------------------------

TEST(AttributePanel, SpaceCyclesTheModesAndPageKeysFocusTheCanvas) {
  Board b;
  PanelOn p(b);
  // Space goes round the three modes and returns to the first after the last, starting from the
  // dtHani in which the panel opened.
  const std::vector<Sbuttontype> states{dtHaniGai, dtZokuseiRenHen, dtHani};
  for (Sbuttontype s : states) {
    Key(p->ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(b.box->FButonType, s);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{p->ComboCalc1, p->ColorBox1, p->ColorBox2, p->ComboBox1,
                                                    p->ComboBox2, p->ComboBox4}) {
    // Measured against the count before each key, since earlier steps may already have given the
    // canvas the focus.
    const int before = b.canvasFocused;
    Key(w, Qt::Key_PageDown);
    EXPECT_EQ(b.canvasFocused, before + 1) << w->metaObject()->className();
  }
}

// Unlike Space, the wheel stops at the ends: turning on at mode 2 runs mode 2 again instead of
// going back to 0. After the confirm a turn changes neither the mode nor the canvas state, so a
// prepared change is not lost.
TEST(AttributePanel, TheWheelStepsTheRangeModesOnlyInTheSelectionStage) {
  Board b;
  PanelOn p(b);
  auto wheel = [&](int delta) {
    const QPointF at(5, 5);
    // The turn is passed as the angle delta, where 120 is one notch. A negative turn moves to the
    // next mode.
    QWheelEvent e(at, p->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.panel.get(), &e);
  };
  wheel(-120);
  EXPECT_EQ(p->RangeMode(), 1);
  wheel(-120);
  EXPECT_EQ(p->RangeMode(), 2);
  wheel(-120);  // the end mode runs again
  EXPECT_EQ(p->RangeMode(), 2);
  EXPECT_EQ(b.box->FButonType, dtZokuseiRenHen);
  wheel(120);
  wheel(120);
  EXPECT_EQ(p->RangeMode(), 0);
  Press(p->SpeedButton18);
  Press(p->SpeedButton2);
  wheel(-120);
  EXPECT_EQ(p->RangeMode(), 0);
  EXPECT_EQ(b.box->FButonType, dtkakutei);
}

// ---- Text tools and hand-overs ------------------------------------------------------------------

TEST(AttributePanel, StringReplaceChangesTheSelectedTextsAsTheDialogSays) {
  Board b;
  b.Text(QStringLiteral("ABC"), 3, 0, 0);
  b.Text(QStringLiteral("xABC"), 3, 0, 20);
  b.Text(QStringLiteral("ABC"), 3, 200, 0);  // outside the range
  b.Line(0, 40, 40, 40);
  b.Finish();
  {
    PanelOn bare(b, 0, [](TFrame18& p) {
      // The hooks are cleared before the set-up, which enables each text tool only if there is a
      // dialog to open for it.
      p.openStringReplace = nullptr;
      p.openBatchEditor = nullptr;
    });
    EXPECT_FALSE(bare->SpeedButton19->isEnabled());  // no dialog, no button
    EXPECT_FALSE(bare->SpeedButton27->isEnabled());
  }
  // Declared before the panel because the hook captures it by reference. That also lets the test
  // switch Henkan_Suru off later and have the same panel see the cancelled answer.
  StringReplaceAnswer answer;
  answer.Henkan_Suru = true;
  answer.MaeStr = QStringLiteral("ABC");
  answer.AtoStr = QStringLiteral("Z");
  // With whole texts only, "xABC" stays although it contains the search string. The third text
  // matches but stays too, because at x 200 it is outside the range that ends at 100.
  answer.rules.wholeTextOnly = true;
  int opened = 0;
  PanelOn on(b, 0, [&](TFrame18& p) {
    p.openStringReplace = [&](QWidget*) {
      ++opened;
      return answer;
    };
  });
  TFrame18& panel = *on;
  b.Range(panel, -20, 60, 100, -20);
  Press(panel.SpeedButton2);
  Press(panel.SpeedButton11);
  ASSERT_TRUE(panel.SpeedButton19->isEnabled());
  Press(panel.SpeedButton19);
  EXPECT_EQ(opened, 1);
  QStringList texts;
  for (const Rdata& d : b.store().Fdata)
    if (d.ztyp == DrMozi) texts.append(b.store().FStrList.value(d.s));
  texts.sort();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("ABC"), QStringLiteral("Z"), QStringLiteral("xABC")}));
  // A replacement ends the change stage at once: the panel is back at selecting, with nothing to
  // confirm.
  EXPECT_EQ(panel.btn_ichi, 0);
  EXPECT_FALSE(panel.SpeedButton2->isEnabled());
  EXPECT_EQ(b.box->FButonType, dtHani);

  answer.Henkan_Suru = false;  // cancelled: nothing happens
  Press(panel.SpeedButton19);
  EXPECT_EQ(opened, 2);
}

TEST(AttributePanel, StringReplaceDialogAnswersWithItsRules) {
  Board b;
  b.Text(QStringLiteral("a1"), 3, 0, 0);
  b.Text(QStringLiteral("Ａ1"), 3, 0, 20);
  b.Finish();
  const std::vector<QString> before = b.Contents();
  ScopedScriptedDialogs shown;
  shown->onModal = [](QDialog& form) {
    auto& d = dynamic_cast<TFHenkan1&>(form);
    d.Edit1->setText(QStringLiteral("Ａ"));
    d.Edit2->setText(QStringLiteral("B"));
    d.CheckBox2->click();  // width not told apart
    d.Button1->click();
    return d.result();
  };
  PanelOn p(b);
  b.Range(*p, -20, 60, 100, -20);
  Press(p->SpeedButton2);
  Press(p->SpeedButton11);
  Press(p->SpeedButton19);
  EXPECT_EQ(shown->shown, (QStringList{QStringLiteral("文字列変換")}));
  QStringList texts;
  for (const Rdata& d : b.store().Fdata) texts.append(b.store().FStrList.value(d.s));
  // Both texts match the full-width letter, so neither width nor case was told apart. The digit,
  // which was not part of the match, comes out full width too: the rest of a matching text is
  // converted as well, not only the replaced part.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("B１"), QStringLiteral("B１")}));
  Undo2(*b.box);  // one step
  EXPECT_EQ(b.Contents(), before);
}

TEST(AttributePanel, BatchEditorRewritesTheSelectedTextsAsOneStep) {
  Board b;
  b.Text(QStringLiteral("one"), 3, 0, 20);
  b.Text(QStringLiteral("two"), 3, 0, 0);
  b.Line(0, 40, 40, 40);
  b.Finish();
  const std::vector<QString> before = b.Contents();
  QStringList seen;
  bool ok = false;
  PanelOn on(b, 0, [&](TFrame18& p) {
    // The hook gets the strings of the selected texts and edits them in place. Its return value
    // decides: the first run changes the lines but returns false, and the drawing must ignore
    // them.
    p.openBatchEditor = [&](QWidget*, QStringList& lines) {
      seen = lines;
      for (QString& l : lines) l = l.toUpper();
      return ok;
    };
  });
  TFrame18& panel = *on;
  b.Range(panel, -20, 60, 100, -20);
  // Pressed straight after the range, with no confirm before it: this tool works from the
  // selection stage.
  Press(panel.SpeedButton27);  // cancelled: the texts stay
  EXPECT_EQ(seen, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  EXPECT_EQ(b.Contents(), before);
  EXPECT_EQ(b.box->FButonType, dtHani);

  b.Range(panel, -20, 60, 100, -20);
  ok = true;
  Press(panel.SpeedButton27);
  QStringList texts;
  for (const Rdata& d : b.store().Fdata)
    if (d.ztyp == DrMozi) texts.append(b.store().FStrList.value(d.s));
  texts.sort();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("ONE"), QStringLiteral("TWO")}));
  EXPECT_EQ(b.box->FButonType, dtHani);  // the state it had
  // Both rewritten texts have to come back with one undo, so the whole batch is a single step.
  Undo2(*b.box);
  EXPECT_EQ(b.Contents(), before);

  // Nothing selected: the editor is not opened.
  seen.clear();
  Press(panel.SpeedButton27);
  EXPECT_TRUE(seen.isEmpty());
}

TEST(AttributePanel, HandOversRunTheActionsAndTextHandOversKeepOnlyTexts) {
  struct Case {
    QToolButton* TFrame18::*button;
    int action;
    bool textsOnly;
  };
  using F = TFrame18;
  for (const Case& c : {Case{&F::SpeedButton25, 79, false}, Case{&F::SpeedButton26, 80, false},
                        Case{&F::SpeedButton28, 82, false}, Case{&F::SpeedButton31, 83, true},
                        Case{&F::SpeedButton32, 84, true}, Case{&F::SpeedButton33, 88, false}}) {
    SCOPED_TRACE(c.action);
    Board b;
    b.Line(0, 0, 40, 0);
    b.Text(QStringLiteral("AB"), 3, 0, 20);
    {
      // The set of available commands is still empty at this point. The second panel is built
      // after the number is inserted, so that its set-up finds the command.
      PanelOn closed(b);  // the main window lacks the command: the button is off
      EXPECT_FALSE(((*closed).*(c.button))->isEnabled());
    }
    b.available.insert(c.action);
    PanelOn p(b);
    ASSERT_TRUE(((*p).*(c.button))->isEnabled());
    b.Range(*p, -20, 60, 100, -20);
    Press((*p).*(c.button));
    EXPECT_EQ(b.handOvers, (std::vector<int>{c.action}));
    // The board only records the action, so the selection seen here is what the command would be
    // given. Actions 83 and 84 drop the line and keep element 1, the text; the others pass on both
    // elements.
    EXPECT_EQ(b.Selected(), (c.textsOnly ? std::vector<int>{1} : std::vector<int>{0, 1}));
  }
}

}  // namespace
}  // namespace kelvo
