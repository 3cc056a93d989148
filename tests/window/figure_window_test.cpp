// Members, fittings and shapes placed in the main window with the X server's own pointer: the
// panel's buttons pressed as a user presses them, its forms and pickers answered, then one
// placement by clicks adds exactly the figure's elements, as one undo step, and the caption
// returns to the placement's first prompt.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/members/steel_section_form.h"
#include "ui/panels/members/timber_section_form.h"
#include "ui/panels/fittings/fittings_panel.h"
#include "ui/panels/members/member_panel.h"
#include "ui/panels/shapes/native_shape_picker.h"
#include "ui/panels/shapes/parametric_input_grid.h"
#include "ui/panels/shapes/parametric_picker.h"
#include "ui/panels/shapes/shape_panel.h"
#include "ui/panels/mirror_rotation_picker.h"
#include "ui/panels/panel_answers.h"
#include "window/real_input.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkF4 = 0xffc1;

class FigureWindowTest : public test::MainWindowTest {
 public:
  // A panel button clicked with the pointer.
  static void Press(QToolButton* b) {
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled());
    test::RealInput on(*b);
    on.Click(b->rect().center());
  }
  template <class Panel>
  Panel* OpenPanel() {
    auto* p = qobject_cast<Panel*>(w->OpenPanel());
    EXPECT_TRUE(p) << "the command's panel is not open";
    return p;
  }
};

// ---- The panel steps that hang a figure at the cursor

void SteelSection(FigureWindowTest& t) {
  t.shown->onModal = [](QDialog& f) { return test::ChooseWideH(f, 9); };  // H-300 x 300
  auto* p = t.OpenPanel<TFrame28>();
  ASSERT_TRUE(p);
  FigureWindowTest::Press(p->SpeedButton1);  // "鉄"
  FigureWindowTest::Press(p->SpeedButton3);  // "作成"
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
}

// The timber form confirmed with its own sizes.
void TimberSection(FigureWindowTest& t) {
  t.shown->onModal = [](QDialog& f) {
    auto* form = qobject_cast<TFbuzai3*>(&f);
    if (!form) return int(QDialog::Rejected);
    form->Button1->click();
    return form->result();
  };
  auto* p = t.OpenPanel<TFrame28>();
  ASSERT_TRUE(p);
  FigureWindowTest::Press(p->SpeedButton9);  // "木"
  FigureWindowTest::Press(p->SpeedButton3);  // "作成"
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
  EXPECT_EQ(t.canvas().SunPo.Buzaityp, 50);
}

// The fittings panel opens on the aluminium sliding sash's plan.
void SashPlan(FigureWindowTest& t) {
  auto* p = t.OpenPanel<TFrame32>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->CurrentMode(), TFrame32::kPlan);
  EXPECT_EQ(t.canvas().SunPo.Buzaityp, 61);
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei);
}

void SashPlanWithEnvelope(FigureWindowTest& t) {
  settings().RFirstData15.Hsen_typ = 1;
  SashPlan(t);
}

// Fitting marks numbered on from "A1".
void NumberedMark(FigureWindowTest& t) {
  settings().RFirstData5.Fugo_Type = 1;
  settings().RFirstData5.Fugo_a_str = QStringLiteral("A1");
  auto* p = t.OpenPanel<TFrame32>();
  ASSERT_TRUE(p);
  FigureWindowTest::Press(p->SpeedButton13);  // "符号"
  FigureWindowTest::Press(p->SpeedButton30);  // "ｵｰﾄ"
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei);
}

// The folder of the test's shapes: a native shape of one line and a parametric band of two lines
// whose length the two read points give and whose width is the script's input.
QString ShapeFolder(FigureWindowTest& t) {
  const QString folder = t.dir.filePath("shapes");
  if (QDir(folder).exists()) return folder;
  EXPECT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(test::SaveOneLineShape(folder));
  QFile script(folder + "/band.pz1");
  EXPECT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QStringLiteral("#帯\r\ninput \"幅\" %w = 500\r\n%dx = %gpread_x2 - %gpread_x1\r\n"
                              "line:0:0:%dx:0:0:2:1:-1\r\nline:0:%w:%dx:%w:0:2:1:-1\r\ngpoint_read2\r\n")
                   .toUtf8()
                   .prepend("\xEF\xBB\xBF"));
  return folder;
}

void NativeShape(FigureWindowTest& t) {
  t.w->windowSettings.QzZukeiFilePath = ShapeFolder(t);
  t.shown->onModal = test::PickFirstNativeShape;
  auto* p = t.OpenPanel<TFrame23>();
  ASSERT_TRUE(p);
  FigureWindowTest::Press(p->SpeedButton2);  // "Qz図形"
  FigureWindowTest::Press(p->SpeedButton9);  // "選択"
  EXPECT_EQ(t.canvas().FButonType, dtCopyZukei);
}

void ParametricShape(FigureWindowTest& t) {
  t.w->windowSettings.ParaZukeiFilePath = ShapeFolder(t);
  t.shown->onModal = [](QDialog& d) {
    auto* picker = qobject_cast<TParview1*>(&d);
    if (!picker) return 0;
    picker->SelectCell(0, 0);
    picker->Input->CtrlGrid1->SetCells(1, 1, QStringLiteral("300"));
    picker->Button1Click();
    return d.result();
  };
  auto* p = t.OpenPanel<TFrame23>();
  ASSERT_TRUE(p);
  FigureWindowTest::Press(p->SpeedButton12);  // "変形図形"
  FigureWindowTest::Press(p->SpeedButton9);   // "選択"
  EXPECT_EQ(t.canvas().FButonType, dthenkeizukei);
}

// A line of the drawing from a point near the canvas's fractions (fx, fy) straight down, for a
// right click at (fx, fy) to read its end: two pixels aside, as a hand's click lands.
void LineEndingNear(FigureWindowTest& t, double fx, double fy) {
  const QPoint end = t.At(fx, fy) + QPoint(2, 1);
  Tpointdbl a, b;
  t.canvas().PixelToWorld(end.x(), end.y(), a);
  t.canvas().PixelToWorld(end.x(), end.y() + 150, b);
  t.canvas().AddLineEntity(t.canvas().MyDraw1(), a.x, a.y, b.x, b.y);
  t.canvas().RebuildDisplaySet();
  t.canvas().Paint_original(true);
}

// One family's placement: the command (its action), the panel steps before the clicks, the
// clicks (fractions of the canvas, with their button) and the elements the placement adds. The
// caption after the placement is the one the click numbered `again` met: the command is ready
// for the next placement of the same figure.
struct Click {
  double fx, fy;
  Qt::MouseButton button = Qt::LeftButton;
};
struct FigurePlacement {
  const char* family;
  int action;
  std::function<void(FigureWindowTest&)> choose;
  std::vector<Click> clicks;
  int added;
  size_t again = 0;
};

const FigurePlacement kFigures[] = {
    // Twelve outline lines and four fillet arcs.
    {"member, steel H-300x300", 38, SteelSection, {{0.45, 0.50}}, 16},
    // Four sides and the diagonal.
    {"member, timber section", 38, TimberSection, {{0.45, 0.50}}, 5},
    {"fitting plan, aluminium sliding sash", 58, SashPlan, {{0.50, 0.45}}, 22},
    // The two lines that join the fitting to the wall.
    {"fitting plan with its envelope lines", 58, SashPlanWithEnvelope, {{0.50, 0.45}}, 24},
    // The circle and its text "A1".
    {"fitting mark, numbered", 58, NumberedMark, {{0.50, 0.45}}, 2},
    {"shape, native", 33, NativeShape, {{0.40, 0.40}}, 1},
    // Two points give the band's length; the band then hangs at the cursor until the click.
    {"shape, parametric", 33, ParametricShape, {{0.30, 0.50}, {0.45, 0.50}, {0.50, 0.30}}, 2, 2},
    {"shape, parametric, its first point read by a right click",
     33,
     [](FigureWindowTest& t) {
       LineEndingNear(t, 0.30, 0.50);
       ParametricShape(t);
     },
     {{0.30, 0.50, Qt::RightButton}, {0.45, 0.50}, {0.50, 0.30}},
     2,
     2},
    {"shape, parametric, placed at a point read by a right click",
     33,
     [](FigureWindowTest& t) {
       LineEndingNear(t, 0.50, 0.30);
       ParametricShape(t);
     },
     {{0.30, 0.50}, {0.45, 0.50}, {0.50, 0.30, Qt::RightButton}},
     2,
     2},
    {"shape, native, placed at a point read by a right click",
     33,
     [](FigureWindowTest& t) {
       LineEndingNear(t, 0.40, 0.40);
       NativeShape(t);
     },
     {{0.40, 0.40, Qt::RightButton}},
     1},
};

TEST_F(FigureWindowTest, OnePlacementByClicksAddsItsElementsAsOneStepAndReturnsToItsFirstPrompt) {
  for (const FigurePlacement& f : kFigures) {
    SCOPED_TRACE(f.family);
    w->ActionExecute(f.action);
    test::SettleEvents();
    f.choose(*this);
    if (HasFailure()) return;
    input->MoveTo(At(0.1, 0.1));
    input->MoveTo(At(0.12, 0.12));
    const int before = w->DrawingElementCount();
    QString prompt;
    for (size_t i = 0; i < f.clicks.size(); ++i) {
      const Click& c = f.clicks[i];
      input->MoveTo(At(c.fx, c.fy));
      if (i == f.again) prompt = w->windowTitle();
      input->Press(c.button);
      input->Release(c.button);
    }
    EXPECT_EQ(w->DrawingElementCount() - before, f.added);
    // The pointer moves on after the last click; the caption asks for the next placement.
    input->MoveTo(At(0.8, 0.8));
    EXPECT_EQ(w->windowTitle(), prompt);
    // One undo takes the whole placement back.
    input->Key(kXkF4);
    EXPECT_EQ(w->DrawingElementCount(), before);
    if (HasFailure()) return;
  }
}

// A right click for a parametric shape's point that reads nothing takes no point, and is not lost:
// the panel's mirror and angle picker opens at the cursor.
TEST_F(FigureWindowTest, ARightClickOnEmptyPaperForAParametricPointOpensThePanelsPicker) {
  w->ActionExecute(33);
  test::SettleEvents();
  ParametricShape(*this);
  ASSERT_FALSE(HasFailure());
  int pickers = 0;
  shown->onModal = [&pickers](QDialog& d) {
    pickers += qobject_cast<TFhanten1*>(&d) != nullptr;
    return d.result();
  };
  input->MoveTo(At(0.6, 0.6));
  input->Press(Qt::RightButton);
  input->Release(Qt::RightButton);
  EXPECT_EQ(pickers, 1);
  EXPECT_EQ(canvas().FButonType, dthenkeizukei);
  EXPECT_EQ(canvas().FB_Switch, _off);
}

}  // namespace
}  // namespace kelvo
