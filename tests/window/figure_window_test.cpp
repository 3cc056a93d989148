// Members, fittings and shapes placed in the main window with the X server's own pointer: the
// panel's buttons pressed and its value boxes typed into as a user does, its forms and pickers
// answered, then one placement by clicks adds exactly the figure's elements (where the panel's
// values move or size it, as they say), as one undo step, and the caption returns to the
// placement's first prompt.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "support/qstring_print.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/fittings/fitting_elevation_form.h"
#include "ui/panels/fittings/fitting_mark_form.h"
#include "ui/panels/fittings/fittings_panel.h"
#include "ui/panels/members/member_panel.h"
#include "ui/panels/members/rc_frame_form.h"
#include "ui/panels/members/rc_member_form.h"
#include "ui/panels/members/stair_plan_form.h"
#include "ui/panels/members/steel_connection_dialog.h"
#include "ui/panels/members/steel_section_form.h"
#include "ui/panels/members/steel_splice_form.h"
#include "ui/panels/members/timber_section_form.h"
#include "ui/panels/shapes/native_shape_picker.h"
#include "ui/panels/shapes/parametric_input_grid.h"
#include "ui/panels/shapes/parametric_picker.h"
#include "ui/panels/shapes/shape_panel.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/common/panel_answers.h"
#include "window/real_input.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkF4 = 0xffc1;

class FigureWindowTest : public test::MainWindowTest {
 public:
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
  test::ClickOn(*p->SpeedButton1);  // "鉄"
  test::ClickOn(*p->SpeedButton3);  // "作成"
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
}

// The H-300 x 300 placed by its top left corner, 100 to the right of the click as typed into the
// panel's offset pair box.
void SteelSectionOffset(FigureWindowTest& t) {
  SteelSection(t);
  auto* p = t.OpenPanel<TFrame28>();
  ASSERT_TRUE(p);
  p->CombopiBox1->setCurrentIndex(0);
  p->CombopiBox1Change();
  test::TypeInto(*p->ComboBCalc1->lineEdit(), QStringLiteral("100,0"));
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
}

// The placed lines' top left corner is 1 paper mm (100 real at the scale of 100) right of the
// click at (fx, fy); within a pixel.
void TopLeftRightOf(FigureWindowTest& t, std::span<const Rdata> placed, double fx, double fy) {
  const QPoint at = t.At(fx, fy);
  const Tpointdbl click = t.WorldAt(at), next = t.WorldAt(at + QPoint(1, 0));
  const double pixel = std::abs(next.x - click.x);
  double x0 = 1e300, y1 = -1e300;
  for (const Rdata& d : placed) {
    if (d.ztyp != DrSen) continue;
    x0 = std::min({x0, d.x1, d.x2}), y1 = std::max({y1, d.y1, d.y2});
  }
  EXPECT_NEAR(x0, click.x + t.canvas().RealToPaperLength(false, 100), pixel);
  EXPECT_NEAR(y1, click.y, pixel);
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
  test::ClickOn(*p->SpeedButton9);  // "木"
  test::ClickOn(*p->SpeedButton3);  // "作成"
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
  EXPECT_EQ(t.canvas().SunPo.Buzaityp, 50);
}

// A member mode pressed, then its "作成" with the form it opens answered by `answer`.
template <class Form>
void MemberForm(FigureWindowTest& t, QToolButton* TFrame28::*mode, QToolButton* TFrame28::*make,
                std::function<void(Form&)> answer) {
  t.shown->onModal = [answer](QDialog& d) {
    auto* f = qobject_cast<Form*>(&d);
    if (!f) return int(QDialog::Rejected);
    answer(*f);
    return d.result();
  };
  auto* p = t.OpenPanel<TFrame28>();
  ASSERT_TRUE(p);
  test::ClickOn(*(p->*mode));
  test::ClickOn(*(p->*make));
}

// The RC form's page `page` filled by `fill` and confirmed by its OK.
std::function<void(FigureWindowTest&)> RcSection(int page, void (*fill)(TFRcbuzai1&), QPushButton* TFRcbuzai1::*ok,
                                                 uint8_t kind) {
  return [=](FigureWindowTest& t) {
    MemberForm<TFRcbuzai1>(t, &TFrame28::SpeedButton7, &TFrame28::SpeedButton3, [=](TFRcbuzai1& f) {
      fill(f);
      f.PageControl1->setCurrentIndex(page);
      (f.*ok)->click();
    });
    EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
    EXPECT_EQ(t.canvas().SunPo.Buzaityp, kind);
  };
}

// A column C1 of 600 x 400 with four X and six Y bars in one row each.
void RcColumn(TFRcbuzai1& f) {
  f.SaEdit18->setText("C1");
  f.SaEdit10->setText("600");
  f.SaEdit11->setText("400");
  f.SaEdit13->setText("4");
  f.SaEdit12->setText("6");
  f.SaEdit15->setText("0");
  f.SaEdit14->setText("0");
}

// A pile P1 of diameter 800 with eight bars, one position.
void RcPile(TFRcbuzai1& f) {
  f.SaEdit23->setText("P1");
  f.SaEdit16->setText("800");
  f.SaEdit19->setText("8");
  f.SaEdit21->setText("0");
}

// A stair of the form's type `type` (return, straight, straight with a landing) of 15 risers of
// 200 in a storey of 3 m: treads 250, width 1000, landing 1200, gap 100.
std::function<void(FigureWindowTest&)> Stair(int type) {
  return [type](FigureWindowTest& t) {
    MemberForm<TFwsen2>(t, &TFrame28::SpeedButton2, &TFrame28::SpeedButton3, [type](TFwsen2& f) {
      f.RadioGroup1->button(type)->click();
      const char* sizes[6] = {"250", "200", "1000", "1200", "3", "100"};
      for (size_t i = 0; i < 6; ++i) f.SaEdits[i]->setText(QString::fromLatin1(sizes[i]));
      f.Button1->click();
    });
    EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
    EXPECT_EQ(t.canvas().SunPo.Buzaityp, 20 + type);
  };
}

// The 90-degree bend with its start sizes.
void Hook(FigureWindowTest& t) {
  MemberForm<TFmtategu3>(t, &TFrame28::SpeedButton18, &TFrame28::SpeedButton3, [](TFmtategu3& f) {
    f.HookButton2->click();
    f.Button3->click();
  });
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
  EXPECT_EQ(t.canvas().SunPo.Buzaityp, 92);
}

// The RC frame's beam diagram with the form's start values.
void FrameBeam(FigureWindowTest& t) {
  MemberForm<TFKozoz1>(t, &TFrame28::SpeedButton11, &TFrame28::SpeedButton12, [](TFKozoz1& f) {
    f.PageControl1->setCurrentIndex(1);
    f.SpeedButton1->click();
  });
  EXPECT_EQ(t.canvas().FButonType, dtCopyZukei);
}

// Two beams on a tube, the plates calculated, then "出力".
void SteelConnection(FigureWindowTest& t) {
  MemberForm<TFsigu1>(t, &TFrame28::SpeedButton19, &TFrame28::SpeedButton12, [](TFsigu1& f) {
    test::FillTwoBeams(f);
    f.Button4Click();
    f.Button1->click();
  });
  EXPECT_EQ(t.canvas().FButonType, dtCopyZukei);
}

void SteelSplice(FigureWindowTest& t) {
  MemberForm<TFtugite1>(t, &TFrame28::SpeedButton20, &TFrame28::SpeedButton21, [](TFtugite1& f) {
    test::FillSpliceDrawing(f);
    f.Button1->click();
  });
  EXPECT_EQ(t.canvas().FButonType, dtCopyZukei);
}

// The splice turned upright by "90" typed into the angle box of its row.
void SteelSpliceUpright(FigureWindowTest& t) {
  SteelSplice(t);
  auto* p = t.OpenPanel<TFrame28>();
  ASSERT_TRUE(p);
  test::TypeInto(*p->ComboCalc2->lineEdit(), QStringLiteral("90"));
}

// The placed lines stand taller than wide.
void Upright(FigureWindowTest&, std::span<const Rdata> placed) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Rdata& d : placed) {
    if (d.ztyp != DrSen) continue;
    x0 = std::min({x0, d.x1, d.x2}), x1 = std::max({x1, d.x1, d.x2});
    y0 = std::min({y0, d.y1, d.y2}), y1 = std::max({y1, d.y1, d.y2});
  }
  EXPECT_GT(y1 - y0, x1 - x0);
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
  SashPlan(t);
  // As the plan form's OK hands its values to the placing command.
  SetPlacingRecord(t.canvas(), &FigureSettings::RFirstData15, &ProgramSettings::RFirstData15,
                   [](RFirstData15Rec& r) { r.Hsen_typ = 1; });
}

// Fitting marks numbered on from "A1".
void NumberedMark(FigureWindowTest& t) {
  settings().RFirstData5.Fugo_Type = 1;
  settings().RFirstData5.Fugo_a_str = QStringLiteral("A1");
  auto* p = t.OpenPanel<TFrame32>();
  ASSERT_TRUE(p);
  test::ClickOn(*p->SpeedButton13);  // "符号"
  test::ClickOn(*p->SpeedButton30);  // "ｵｰﾄ"
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei);
}

// The aluminium sliding sash's elevation, 900 wide and 2000 high as typed into the panel's pair box.
void SashElevation(FigureWindowTest& t) {
  auto* p = t.OpenPanel<TFrame32>();
  ASSERT_TRUE(p);
  test::ClickOn(*p->SpeedButton3);  // "立面"
  EXPECT_EQ(t.canvas().SunPo.Buzaityp, 51);
  test::TypeInto(*p->ComboBCalc1->lineEdit(), QStringLiteral("900,2000"));
  EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
}

// The elevation form's kind `entry` with the size typed into its pair box (no Enter), then "OK".
std::function<void(FigureWindowTest&)> ElevationByForm(int entry) {
  return [entry](FigureWindowTest& t) {
    t.shown->onModal = [entry](QDialog& d) {
      auto* f = qobject_cast<TFmtategu4*>(&d);
      if (!f) return int(QDialog::Rejected);
      f->ComboBox1->setCurrentIndex(entry);
      emit f->ComboBox1->activated(entry);
      f->ComboBCalc1->lineEdit()->selectAll();
      f->ComboBCalc1->lineEdit()->del();
      test::TypeText(f->ComboBCalc1, QStringLiteral("1200,1100"));
      f->Button3->click();
      return d.result();
    };
    auto* p = t.OpenPanel<TFrame32>();
    ASSERT_TRUE(p);
    test::ClickOn(*p->SpeedButton3);  // "立面"
    test::ClickOn(*p->SpeedButton4);  // "作成"
    EXPECT_EQ(t.canvas().SunPo.Buzaityp, ElevationKindOfEntry(entry));
    EXPECT_EQ(t.canvas().FButonType, dtBuzaikotei2);
  };
}

// The elevation form's kind `entry` as above, then another size written into the settings: the
// placing command places what the form handed it, not what the settings hold.
std::function<void(FigureWindowTest&)> ElevationByFormThenSettingsChanged(int entry) {
  return [entry](FigureWindowTest& t) {
    ElevationByForm(entry)(t);
    settings().RFirstData15.W = 300;
    settings().RFirstData15.H = 300;
  };
}

// The placed lines span `width` x `height` real millimetres.
void Spans(FigureWindowTest& t, std::span<const Rdata> placed, double width, double height) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Rdata& d : placed) {
    if (d.ztyp != DrSen) continue;
    x0 = std::min({x0, d.x1, d.x2}), x1 = std::max({x1, d.x1, d.x2});
    y0 = std::min({y0, d.y1, d.y2}), y1 = std::max({y1, d.y1, d.y2});
  }
  EXPECT_NEAR(x1 - x0, t.canvas().RealToPaperLength(false, width), 1e-6);
  EXPECT_NEAR(y1 - y0, t.canvas().RealToPaperLength(false, height), 1e-6);
}

// The size typed into the elevation form, with the reveal and flashing.
void ElevationSpan(FigureWindowTest& t, std::span<const Rdata> placed) {
  Spans(t, placed, 1200 + 2 * 15, 1100 + 15 + 45);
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
  test::ClickOn(*p->SpeedButton2);  // "Qz図形"
  test::ClickOn(*p->SpeedButton9);  // "選択"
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
  test::ClickOn(*p->SpeedButton12);  // "変形図形"
  test::ClickOn(*p->SpeedButton9);   // "選択"
  EXPECT_EQ(t.canvas().FButonType, dthenkeizukei);
}

// A line of the drawing from a point near the canvas's fractions (fx, fy) straight down, for a
// right click at (fx, fy) to read its end: two pixels aside, as a hand's click lands.
void LineEndingNear(FigureWindowTest& t, double fx, double fy) {
  const QPoint end = t.At(fx, fy) + QPoint(2, 1);
  const Tpointdbl a = t.WorldAt(end), b = t.WorldAt(end + QPoint(0, 150));
  t.canvas().AddLineEntity(t.canvas().MyDraw1(), a.x, a.y, b.x, b.y);
  t.canvas().RebuildDisplaySet();
  t.canvas().Paint_original(true);
}

// One family's placement: the command (its action), the panel steps before the clicks, the
// clicks (fractions of the canvas, with their button) and the elements the placement adds, with
// what else the placed elements show. The caption after the placement is the one the click
// numbered `again` met: the command is ready for the next placement of the same figure.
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
  std::function<void(FigureWindowTest&, std::span<const Rdata>)> placed = {};
};

const FigurePlacement kFigures[] = {
    // Twelve outline lines and four fillet arcs.
    {"member, steel H-300x300", 38, SteelSection, {{0.45, 0.50}}, 16},
    {"member, steel H-300x300 by its corner, the offset typed",
     38,
     SteelSectionOffset,
     {{0.45, 0.50}},
     16,
     0,
     [](FigureWindowTest& t, std::span<const Rdata> placed) { TopLeftRightOf(t, placed, 0.45, 0.50); }},
    // Four sides and the diagonal.
    {"member, timber section", 38, TimberSection, {{0.45, 0.50}}, 5},
    {"fitting plan, aluminium sliding sash", 58, SashPlan, {{0.50, 0.45}}, 22},
    // The two lines that join the fitting to the wall.
    {"fitting plan with its envelope lines", 58, SashPlanWithEnvelope, {{0.50, 0.45}}, 24},
    // The circle and its text "A1".
    {"fitting mark, numbered", 58, NumberedMark, {{0.50, 0.45}}, 2},
    // The outline with its sill line, the frame's three reveal edges and the two leaves; the typed
    // size with the reveal of 15 on three sides and the sill's flashing of 45 below.
    {"fitting elevation, aluminium sliding sash, its size typed",
     58,
     SashElevation,
     {{0.50, 0.45}},
     16,
     0,
     [](FigureWindowTest& t, std::span<const Rdata> placed) { Spans(t, placed, 900 + 2 * 15, 2000 + 15 + 45); }},
    // By the form, each kind: the outline, sill line and reveal edges (8 lines) and four lines a
    // leaf, with a meeting line where two leaves swing or slide apart from the middle.
    {"fitting elevation by its form, two-leaf sliding", 58, ElevationByForm(0), {{0.50, 0.45}}, 16, 0, ElevationSpan},
    {"fitting elevation by its form, single leaf", 58, ElevationByForm(1), {{0.50, 0.45}}, 12, 0, ElevationSpan},
    {"fitting elevation by its form, double", 58, ElevationByForm(2), {{0.50, 0.45}}, 17, 0, ElevationSpan},
    {"fitting elevation by its form, vertical sliding", 58, ElevationByForm(3), {{0.50, 0.45}}, 16, 0, ElevationSpan},
    {"fitting elevation by its form, three-leaf sliding", 58, ElevationByForm(4), {{0.50, 0.45}}, 20, 0, ElevationSpan},
    {"fitting elevation by its form, four-leaf sliding", 58, ElevationByForm(5), {{0.50, 0.45}}, 25, 0, ElevationSpan},
    {"fitting elevation by its form, the settings changed after OK",
     58,
     ElevationByFormThenSettingsChanged(0),
     {{0.50, 0.45}},
     16,
     0,
     ElevationSpan},
    // The section's outline and stirrup, the eight main and two web bars (three circles each), the
    // web tie, the list's rule and legend box, and eight texts.
    {"member, RC beam section",
     38,
     RcSection(1, [](TFRcbuzai1& f) { test::PartBeam(f, "5"); }, &TFRcbuzai1::SpeedButton6, 30),
     {{0.45, 0.50}},
     52},
    // The outline and hoop, the 16 bars (three circles each), the list's rule and legend box, and
    // six texts.
    {"member, RC column section", 38, RcSection(2, RcColumn, &TFRcbuzai1::SpeedButton8, 31), {{0.45, 0.50}}, 67},
    // The outline and hoop circles, the eight bars (three circles each), the list's rule and six
    // texts.
    {"member, RC pile section", 38, RcSection(3, RcPile, &TFRcbuzai1::SpeedButton10, 32), {{0.45, 0.50}}, 33},
    // N + 6 lines: the 15 treads, the outer sides, the inner sides and the landing's edge.
    {"member, return stair", 38, Stair(0), {{0.45, 0.50}}, 21},
    // N + 2 lines: the 15 treads and the two sides.
    {"member, straight stair", 38, Stair(1), {{0.45, 0.50}}, 17},
    {"member, straight stair with a landing", 38, Stair(2), {{0.45, 0.50}}, 17},
    // The leg and the bend's arc.
    {"member, hook", 38, Hook, {{0.45, 0.50}}, 2},
    // The top and bottom bars, each with its two anchorages and three labelled bar marks, the 26
    // stirrups, the axis, the two Lo/4 lines and two texts.
    {"member, RC frame beam diagram", 38, FrameBeam, {{0.45, 0.50}}, 69},
    {"member, steel connection", 38, SteelConnection, {{0.45, 0.50}}, 36},
    // The four flange plates and the web plate, the 16 flange bolts (a line and two hidden lines
    // each), the 8 web bolts (a cross and a circle each) and the member's six lines.
    {"member, steel splice", 38, SteelSplice, {{0.45, 0.50}}, 94},
    {"member, steel splice, its angle typed", 38, SteelSpliceUpright, {{0.45, 0.50}}, 94, 0, Upright},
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
    const test::RowFailures failed;
    Start(f.action);
    f.choose(*this);
    if (failed.Any()) continue;  // the figure hangs at no cursor
    CaptionOnTheCanvas();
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
    if (f.placed) {
      const std::vector<Rdata>& all = canvas().MyDraw1().Fdata.view();
      const size_t added = std::min(all.size(), static_cast<size_t>(std::max(0, w->DrawingElementCount() - before)));
      f.placed(*this, std::span<const Rdata>(all).last(added));
    }
    // The pointer moves on after the last click; the caption asks for the next placement.
    input->MoveTo(At(0.8, 0.8));
    EXPECT_EQ(w->windowTitle(), prompt);
    // One undo takes the whole placement back.
    input->Key(kXkF4);
    EXPECT_EQ(w->DrawingElementCount(), before);
  }
}

// The marks of the points a shape's placement reads go when the shape is placed: a parametric
// shape's two points and the point it is placed at, and a native shape's placing point, each read
// on a line's end by a right click.
TEST_F(FigureWindowTest, TheMarksOfTheReadPointsGoWhenAShapeIsPlaced) {
  struct Row {
    const char* family;
    void (*choose)(FigureWindowTest&);
    std::vector<Click> clicks;
    int added;
  };
  const Row rows[] = {
      {"parametric", ParametricShape,
       {{0.30, 0.50, Qt::RightButton}, {0.45, 0.50, Qt::RightButton}, {0.55, 0.30, Qt::RightButton}}, 2},
      {"native", NativeShape, {{0.40, 0.65, Qt::RightButton}}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.family);
    const test::RowFailures failed;
    for (const Click& c : r.clicks) LineEndingNear(*this, c.fx, c.fy);
    Start(33);
    r.choose(*this);
    if (failed.Any()) continue;  // the shape hangs at no cursor
    input->MoveTo(At(0.1, 0.1));
    const int before = w->DrawingElementCount();
    for (const Click& c : r.clicks) {
      input->MoveTo(At(c.fx, c.fy));
      input->Press(c.button);
      input->Release(c.button);
    }
    EXPECT_EQ(w->DrawingElementCount() - before, r.added) << "the shape was not placed";
    if (failed.Any()) continue;  // no placement took the marks away
    input->MoveTo(At(0.85, 0.85));
    for (const Click& c : r.clicks) {
      const QRect around(At(c.fx, c.fy) - QPoint(12, 12), QSize(25, 25));
      EXPECT_EQ(test::PixelsARepaintChanges(canvas(), around), 0) << "a read's mark stayed at " << c.fx;
    }
  }
}

// A right click for a parametric shape's point that reads nothing takes no point, and is not lost:
// the panel's mirror and angle picker opens at the cursor.
TEST_F(FigureWindowTest, ARightClickOnEmptyPaperForAParametricPointOpensThePanelsPicker) {
  Start(33);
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
