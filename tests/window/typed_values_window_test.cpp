// The main window in a real X server with a window manager: a value the user types is the value
// used. Esc ends a command's step and keeps the typed value; the boxes' lists come back after a
// restart; keys typed after picking a text reach the text box; Enter in the move's XY box places
// right after the base point, and a pointer placement shows its displacement there readably;
// typing into a list box chooses by what was typed.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "canvas/commands/command_support.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/areas/floor_area_ratio_form.h"
#include "ui/panels/calculators/daylighting_form.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/curves/circle_panel.h"
#include "ui/panels/drawing/line_panel.h"
#include "ui/panels/drawing/rectangle_panel.h"
#include "ui/panels/editing/move_copy_panel.h"
#include "ui/panels/fittings/fittings_panel.h"
#include "ui/panels/text/text_panel.h"
#include "window/real_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkReturn = 0xff0d, kXkEscape = 0xff1b, kXkControl = 0xffe3, kXkShift = 0xffe1, kXkTab = 0xff09,
                   kXkA = 0x61;
constexpr int kCopyAction = 10, kRectangleAction = 9, kTextAction = 12, kCircleAction = 13, kLineAction = 8, kMoveAction = 19,
              kFittingsAction = 58, kCalculatorAction = 59;

class TypedValuesWindowTest : public test::MainWindowTest {
 protected:
  // Moves the pointer onto the box (which takes the focus, as the panels do) and types `text`
  // with the server's keys.
  void TypeInto(QWidget* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    test::RealInput on(*box);
    on.HoverOver();
    ASSERT_TRUE(test::RunEventsUntil([box] { return box->hasFocus(); }));
    input->Type(text);
  }
  // Closes the window and starts it again on the same program folder, as a new process would.
  void Restart() {
    input.reset();
    w->close();
    w.reset();
    scoped.get() = ProgramSettings{};
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1100, 800);
    ASSERT_TRUE(test::ShowManaged(*w));
    input = std::make_unique<test::RealInput>(*w->canvas_);
  }
};

// ---- Esc ends the step, not the typed value

// A command whose value box takes a typed value that Esc must leave in place.
struct EscRow {
  const char* name;
  int action;
  void (*mode)(CommandPanel*);                     // presses the panel's mode
  const char* typed;
  double value;                                    // what the typed text stands for
  QComboBox* (*box)(CommandPanel*);                // the box typed into
  double (*inUse)(TcadBox&);                       // the value the command will place with
  double (*placed)(const std::vector<Rdata>&);     // the size of what one click placed, paper mm
};

void PrintTo(const EscRow& r, std::ostream* os) { *os << r.name; }

const EscRow kEscRows[] = {
    {"RectangleOfFixedSize", kRectangleAction,
     [](CommandPanel* p) {
       if (auto* f = qobject_cast<TFrame2*>(p)) f->ToolButton2->click();  // "固定"
     },
     "6000,4000", 6000,
     [](CommandPanel* p) -> QComboBox* {
       auto* f = qobject_cast<TFrame2*>(p);
       return f ? f->ComboBox1 : nullptr;
     },
     [](TcadBox& c) { return c.SunPo.Box_bd.x; },
     [](const std::vector<Rdata>& added) {
       double lo = 1e300, hi = -1e300;
       for (const Rdata& d : added) {
         if (d.ztyp != DrSen) continue;
         lo = std::min({lo, d.x1, d.x2});
         hi = std::max({hi, d.x1, d.x2});
       }
       return hi - lo;
     }},
    {"CircleOfFixedRadius", kCircleAction,
     [](CommandPanel* p) {
       if (auto* f = qobject_cast<TFrame12*>(p)) f->RadioButton5->click();  // "寸法" circle
     },
     "1234", 1234,
     [](CommandPanel* p) -> QComboBox* {
       auto* f = qobject_cast<TFrame12*>(p);
       return f ? f->ComboBox1 : nullptr;
     },
     [](TcadBox& c) { return c.SunPo.En_r; },
     [](const std::vector<Rdata>& added) {
       for (const Rdata& d : added)
         if (d.ztyp == Dren) return d.r;
       return 0.0;
     }},
};

class EscKeepsTheTypedValue : public TypedValuesWindowTest, public ::testing::WithParamInterface<EscRow> {};

TEST_P(EscKeepsTheTypedValue, EscOnTheDrawingLeavesTheTypedValueInTheBoxAndInUse) {
  const EscRow& r = GetParam();
  Start(r.action);
  r.mode(w->OpenPanel());
  test::SettleEvents();
  const QString typed = QString::fromLatin1(r.typed);
  TypeInto(r.box(w->OpenPanel()), typed);
  input->Key(kXkReturn);
  test::SettleEvents();
  ASSERT_EQ(r.inUse(canvas()), r.value);

  OntoTheDrawing();
  input->Key(kXkEscape);
  test::SettleEvents();
  QComboBox* box = r.box(w->OpenPanel());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), typed) << "Esc brought an older value back";
  EXPECT_EQ(r.inUse(canvas()), r.value);

  // The next click places with the typed value.
  OntoTheDrawing(0.45, 0.45);
  const size_t before = Elements().size();
  input->Click(At(0.45, 0.45));
  test::SettleEvents();
  ASSERT_GT(Elements().size(), before);
  const std::vector<Rdata> added(Elements().begin() + static_cast<std::ptrdiff_t>(before), Elements().end());
  EXPECT_NEAR(r.placed(added), r.value / WriteScale(canvas()), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Panels, EscKeepsTheTypedValue, ::testing::ValuesIn(kEscRows),
                         [](const ::testing::TestParamInfo<EscRow>& info) { return std::string(info.param.name); });

// ---- Restarts

// Values typed (and left without Enter) when the program is closed are in the boxes' lists at the
// next start, from the settings file the close wrote; the rectangle starts with its typed size.
TEST_F(TypedValuesWindowTest, TheBoxesListsComeBackAfterARestart) {
  Start(kFittingsAction, u"平面");
  auto* fittings = qobject_cast<TFrame32*>(w->OpenPanel());
  ASSERT_NE(fittings, nullptr);
  TypeInto(fittings->ComboCalc2, QStringLiteral("1690"));
  input->Key(kXkReturn);
  Start(kRectangleAction, u"固定");
  auto* rectangle = qobject_cast<TFrame2*>(w->OpenPanel());
  ASSERT_NE(rectangle, nullptr);
  TypeInto(rectangle->ComboBox1, QStringLiteral("6000,4000"));  // no Enter: the window closes now
  Restart();
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("kelvo.ini")));
  OntoTheDrawing();  // from where the pointer rested when the window closed, over the panel

  Start(kRectangleAction, u"固定");
  rectangle = qobject_cast<TFrame2*>(w->OpenPanel());
  ASSERT_NE(rectangle, nullptr);
  EXPECT_EQ(rectangle->ComboBox1->currentText(), QStringLiteral("6000,4000"));
  EXPECT_EQ(canvas().SunPo.Box_bd.x, 6000.0);
  EXPECT_EQ(canvas().SunPo.Box_bd.y, 4000.0);
  Start(kFittingsAction, u"平面");
  fittings = qobject_cast<TFrame32*>(w->OpenPanel());
  ASSERT_NE(fittings, nullptr);
  const QStringList widths = fittings->ComboCalc2->History();
  EXPECT_TRUE(widths.contains(QStringLiteral("1690"))) << widths.join(u' ').toStdString();
}

// ---- Keys after a pick

// "文字": a text picked on the drawing shows its string selected in the box, and the keys typed
// with the pointer still on the drawing replace it; Ctrl+A there selects the text and leaves the
// command as it is; Enter writes the new string into the drawing.
TEST_F(TypedValuesWindowTest, KeysTypedAfterPickingATextReplaceItsString) {
  Start(kTextAction);
  auto* panel = qobject_cast<TFrame5*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  TypeInto(panel->ComboBox1->lineEdit(), QStringLiteral("kelvo"));
  OntoTheDrawing(0.3, 0.4);
  input->Click(At(0.3, 0.4));
  test::SettleEvents();
  auto text = std::find_if(Elements().begin(), Elements().end(), [](const Rdata& d) { return d.ztyp == DrMozi; });
  ASSERT_NE(text, Elements().end());
  const Rdata placed = *text;
  // Close enough to read: the text fills a good part of the canvas.
  canvas().ZoomToBox(placed.mx1 - 5, placed.my1 + 10, placed.mx2 + 5, placed.my1 - 10);
  canvas().Paint_original(false);
  ASSERT_TRUE(test::RunEventsUntil([&] { return !canvas().PictureAwaited(); }));
  test::SettleEvents();
  const QPoint on(canvas().WorldToPixelX((placed.mx1 + placed.mx2) / 2), canvas().WorldToPixelY(placed.my1 + 1.0));
  input->MoveTo(on + QPoint(3, 3));
  input->Click(on);
  QLineEdit* edit = panel->ComboBox1->lineEdit();
  ASSERT_EQ(edit->text(), QStringLiteral("kelvo")) << "no text was picked";
  EXPECT_EQ(edit->selectedText(), QStringLiteral("kelvo"));

  input->Type(QStringLiteral("cad"));
  EXPECT_EQ(edit->text(), QStringLiteral("cad"));
  EXPECT_EQ(canvas().SunPo.MoziRetu, QStringLiteral("cad"));
  input->KeyWith(kXkControl, kXkA);
  EXPECT_EQ(w->OpenPanel(), panel) << "Ctrl+A switched the panel";
  EXPECT_EQ(edit->selectedText(), QStringLiteral("cad"));
  input->Key(kXkReturn);
  test::SettleEvents();
  EXPECT_EQ(TextStrings(), std::vector<QString>{QStringLiteral("cad")});
}

// ---- The move's typed displacement

// "移動" → 全選択 → 範囲確定 → the base point; the displacement typed at once, with the pointer
// resting where it clicked, moves the drawing by it on Enter.
TEST_F(TypedValuesWindowTest, EnterRightAfterTheBasePointMovesByTheTypedDisplacement) {
  const Rdata line = ALineTakenForPlacing(kMoveAction);
  input->Type(QStringLiteral("6000,3000"));
  input->Key(kXkReturn);
  test::SettleEvents();

  const double s = WriteScale(canvas());
  std::vector<Rdata> lines;
  for (const Rdata& d : Elements())
    if (d.ztyp == DrSen) lines.push_back(d);
  ASSERT_EQ(lines.size(), 1u) << "the move left or added lines";
  EXPECT_NEAR(lines[0].x1 - line.x1, 6000 / s, 1e-9);
  EXPECT_NEAR(lines[0].y1 - line.y1, 3000 / s, 1e-9);
  EXPECT_NEAR(lines[0].x2 - line.x2, 6000 / s, 1e-9);
  EXPECT_NEAR(lines[0].y2 - line.y2, 3000 / s, 1e-9);
}

// ---- The displacement a pointer placement leaves in the distance box

// "複写" placed by the pointer at a free point: the distance box shows the displacement to four
// decimals from its start, while the copy lies at the exact displacement; Enter on the box as it
// stands places nothing more, and "連続" steps by the exact displacement again.
TEST_F(TypedValuesWindowTest, APointerPlacementShowsItsDisplacementReadablyAndPlacesItExactly) {
  const Rdata line = ALineTakenForPlacing(kCopyAction);
  auto* panel = qobject_cast<TFrame10*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  input->MoveTo(At(0.737, 0.313));
  input->Click(At(0.737, 0.313));
  test::SettleEvents();
  ASSERT_EQ(Elements().size(), 2u);

  const RkoteiSun& s = canvas().SunPo;
  const double scale = WriteScale(canvas());
  EXPECT_NEAR(Elements()[1].x1 - line.x1, s.Fm_x / scale, 1e-9);
  EXPECT_NEAR(Elements()[1].y1 - line.y1, s.Fm_y / scale, 1e-9);
  // A free point leaves a displacement with more digits than four decimals.
  ASSERT_GT(std::fabs(s.Fm_x * 1e4 - std::nearbyint(s.Fm_x * 1e4)), 1e-3);

  QLineEdit* edit = panel->CombobBox1->lineEdit();
  const QString text = edit->text();
  const QStringList parts = text.split(QLatin1Char(','));
  ASSERT_EQ(parts.size(), 2) << text.toStdString();
  const double fm[2] = {s.Fm_x, s.Fm_y};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int point = parts[i].indexOf(QLatin1Char('.'));
    EXPECT_LE(point < 0 ? 0 : parts[i].size() - point - 1, 4) << text.toStdString();
    EXPECT_NEAR(parts[i].toDouble(), fm[i], 0.5e-4) << text.toStdString();
  }
  // A pair wider than the box shows its start, the x, not the tail of the y.
  EXPECT_EQ(edit->cursorPosition(), 0);

  // Enter on the box as it stands: that displacement is placed already.
  const double placedX = s.Fm_x, placedY = s.Fm_y;
  panel->CombobBox1->setFocus();
  ASSERT_TRUE(test::RunEventsUntil([edit] { return edit->hasFocus(); }));
  input->Key(kXkReturn);
  test::SettleEvents();
  EXPECT_EQ(Elements().size(), 2u) << "Enter placed the shown displacement again";
  // "連続" steps on by the exact displacement, not the rounded one.
  test::PressPanelButton(*w, QStringLiteral("連続"));
  test::SettleEvents();
  ASSERT_EQ(Elements().size(), 3u);
  EXPECT_NEAR(Elements()[2].x1 - line.x1, 2 * placedX / scale, 1e-9);
  EXPECT_NEAR(Elements()[2].y1 - line.y1, 2 * placedY / scale, 1e-9);
}

// ---- The double line's spacing typed fast

// "／" continuous "２線": "150,150" typed into the 間隔 box at once, as a typing tool with no
// delay does, is the box's value and the spacing of the wall drawn next, whichever way the keys
// were brought to the box: with its list open the keys are the value, not a search of the list
// whose highlighted entry Enter would take.
struct SpacingRow {
  const char* name;
  void (*reach)(test::MainWindowTest&, TFrame3&);  // brings the keys to the box
  bool runStarted = false;                          // reach gave the wall's first point
};

void PrintTo(const SpacingRow& r, std::ostream* os) { *os << r.name; }

const SpacingRow kSpacingRows[] = {
    {"ListOpenedByItsArrow",
     [](test::MainWindowTest&, TFrame3& p) {
       TComboBCalc* box = p.ComboBCalc1;
       test::ClickOnScreen(box->mapToGlobal(QPoint(box->width() - 5, box->height() / 2)));
       ASSERT_TRUE(test::RunEventsUntil([box] { return box->view()->isVisible(); })) << "the list did not open";
     }},
    {"ListOpenedWhileTheRunsPreviewShows",
     [](test::MainWindowTest& t, TFrame3& p) {
       t.input->MoveTo(t.At(0.3, 0.5));
       t.input->Click(t.At(0.3, 0.5));
       t.input->MoveTo(t.At(0.5, 0.5));
       TComboBCalc* box = p.ComboBCalc1;
       test::ClickOnScreen(box->mapToGlobal(QPoint(box->width() - 5, box->height() / 2)));
       ASSERT_TRUE(test::RunEventsUntil([box] { return box->view()->isVisible(); })) << "the list did not open";
     },
     true},
    {"TextSelectedByTabFromTheLengthBox",
     [](test::MainWindowTest& t, TFrame3& p) {
       test::ClickOn(*p.ComboCalc2->lineEdit());
       t.input->Key(kXkTab);
       ASSERT_TRUE(test::RunEventsUntil([&p] { return p.ComboBCalc1->hasFocus(); }));
       ASSERT_EQ(p.ComboBCalc1->lineEdit()->selectedText(), p.ComboBCalc1->currentText());
     }},
    {"TextSelectedByCtrlAAfterAClick",
     [](test::MainWindowTest& t, TFrame3& p) {
       test::ClickOn(*p.ComboBCalc1->lineEdit());
       t.input->KeyWith(kXkControl, kXkA);
       ASSERT_EQ(p.ComboBCalc1->lineEdit()->selectedText(), p.ComboBCalc1->currentText());
     }},
};

class SpacingTypedFast : public TypedValuesWindowTest, public ::testing::WithParamInterface<SpacingRow> {};

TEST_P(SpacingTypedFast, IsTheBoxsValueAndTheWallsSpacing) {
  Start(kLineAction, u"連続");
  auto* panel = qobject_cast<TFrame3*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  {
    test::RealInput onType(*panel->SpeedButton7);
    onType.Click(panel->SpeedButton7->rect().center(), Qt::RightButton);  // "単線" → "２線"
  }
  test::SettleEvents();
  ASSERT_TRUE(panel->ComboBCalc1->isVisible()) << "the type did not switch to ２線";
  ASSERT_NE(panel->ComboBCalc1->currentText(), QStringLiteral("150,150"));

  GetParam().reach(*this, *panel);
  if (HasFatalFailure()) return;
  input->TypeAtOnce(QStringLiteral("150,150"));
  input->Key(kXkReturn);
  EXPECT_EQ(panel->ComboBCalc1->currentText(), QStringLiteral("150,150"));
  // The box shows the pair whole, not its end scrolled into view ("0,150").
  const QLineEdit* edit = panel->ComboBCalc1->lineEdit();
  EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 4, edit->contentsRect().width());
  EXPECT_EQ(settings().drawingValues.W1, 150.0);
  EXPECT_EQ(settings().drawingValues.W2, 150.0);

  OntoTheDrawing(0.3, 0.5);
  const size_t before = Elements().size();
  if (!GetParam().runStarted) input->Click(At(0.3, 0.5));
  input->Click(At(0.7, 0.5));
  test::ClickOn(*panel->SpeedButton4);  // "確定"
  test::SettleEvents();
  double lo = 1e300, hi = -1e300;
  for (size_t i = before; i < Elements().size(); ++i) {
    const Rdata& d = Elements()[i];
    if (d.ztyp != DrSen || std::fabs(d.y1 - d.y2) > 1e-9) continue;
    lo = std::min(lo, d.y1);
    hi = std::max(hi, d.y1);
  }
  ASSERT_LT(lo, hi) << "no wall was drawn";
  EXPECT_NEAR(hi - lo, 300 / WriteScale(canvas()), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Paths, SpacingTypedFast, ::testing::ValuesIn(kSpacingRows),
                         [](const ::testing::TestParamInfo<SpacingRow>& info) { return std::string(info.param.name); });

// ---- List boxes

// "容積率": the district is a label, so a name typed into its cell that is none of the list's
// entries (and begins none) stays as typed.
TEST_F(TypedValuesWindowTest, ADistrictTypedIntoTheSiteGridStaysAsTyped) {
  QString cell;
  shown->onModal = [&](QDialog& d) {
    auto* form = dynamic_cast<TFmenseki*>(&d);
    if (!form || !test::ShowManaged(*form)) return 0;
    TCtrlGrid* grid = form->StringGrid1;
    {
      test::RealInput onGrid(*grid->viewport());
      onGrid.Click(grid->visualRect(grid->model()->index(1, 1)).center());
    }
    auto* box = qobject_cast<QComboBox*>(grid->ShownControl());
    if (box && box->lineEdit()) {
      test::RealInput onEdit(*box->lineEdit());
      onEdit.Click(box->lineEdit()->rect().center());
      input->Type(QStringLiteral("第1種低層"));
      input->Key(kXkReturn);
      cell = grid->Cells(1, 1);
    } else {
      ADD_FAILURE() << "the district cell shows no box to type a name into";
    }
    form->hide();
    return 0;
  };
  Start(kCalculatorAction);
  test::PressPanelButton(*w, QStringLiteral("容積率"));
  EXPECT_EQ(cell, QStringLiteral("第1種低層"));
}

// "採光必要巾": a fixed list reached from the box before or after it with Tab, as a user who
// does not take the mouse does, chooses the entry that the typed text begins; a text no entry
// begins leaves the entry the list had.
struct FixedListRow {
  const char* name;
  QComboBox* TFsaiko1::*list;
  QLineEdit* TFsaiko1::*from;  // the box the user clicks first
  bool back;                   // Shift+Tab from there, else Tab
  const char16_t* typed;
  const char16_t* chosen;      // null: the entry stays as it was
};

TEST_F(TypedValuesWindowTest, TextTypedIntoAFixedListReachedByTabChoosesItsEntry) {
  const FixedListRow rows[] = {
      {"DistrictByItsName", &TFsaiko1::ComboBox1, &TFsaiko1::Edit6, true, u"準工業", u"準工業地域"},
      {"DistrictNoEntryHas", &TFsaiko1::ComboBox1, &TFsaiko1::Edit6, true, u"港湾地区", nullptr},
      {"RatioByItsNumber", &TFsaiko1::ComboBox2, &TFsaiko1::Edit1, false, u"10", u"10"},
      {"RatioNoEntryHas", &TFsaiko1::ComboBox2, &TFsaiko1::Edit1, false, u"3", nullptr},
  };
  bool shownForm = false;
  shown->onModal = [&](QDialog& d) {
    auto* form = dynamic_cast<TFsaiko1*>(&d);
    if (!form || !test::ShowManaged(*form)) return 0;
    shownForm = true;
    for (const FixedListRow& r : rows) {
      SCOPED_TRACE(r.name);
      QComboBox* list = form->*r.list;
      QLineEdit* from = form->*r.from;
      test::ClickOn(*from);
      if (r.back) input->KeyWith(kXkShift, kXkTab);
      else input->Key(kXkTab);
      if (!test::RunEventsUntil([list] { return list->hasFocus(); })) {
        ADD_FAILURE() << "Tab did not bring the focus to the list";
        continue;
      }
      const QString before = list->currentText();
      input->Type(QString::fromUtf16(r.typed));
      test::SettleEvents();
      EXPECT_EQ(list->currentText(), r.chosen ? QString::fromUtf16(r.chosen) : before);
      EXPECT_FALSE(list->view()->isVisible()) << "typing opened the list";
    }
    form->hide();
    return 0;
  };
  Start(kCalculatorAction);
  test::PressPanelButton(*w, QStringLiteral("採光必要巾"));
  EXPECT_TRUE(shownForm);
}

}  // namespace
}  // namespace kelvo
