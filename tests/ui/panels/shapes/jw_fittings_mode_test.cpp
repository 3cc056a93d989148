// The "JW建具" mode of the panel "JW図" driven offscreen on hand-made fittings definition files:
// the mode and its set-up, choosing through a scripted picker, the value boxes, base points,
// mirrors, the measured size, the right click, placing on the canvas and the stock.
#include "calc_objects/figures/figure_generator.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "support/test_paths.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/fittings/fittings_picker.h"
#include "ui/panels/shapes/jw_shape_picker.h"
#include "ui/panels/shapes/jw_shapes_panel.h"
#include "ui/panels/common/panel_values.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct Board : test::CommandBoard, PanelHost {
  ScopedScriptedDialogs dialogs;
  ScopedMemoryClipboard clip;
  ComboListStore store;
  QTemporaryDir dir;
  std::unique_ptr<TFrame19> panel;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  Board() {
    store.DefaultComboLists();
    box->FGrupe_Scale()[3] = 50;
    // A plan file of two fittings (one line across the width each, the second drawn at the left
    // jamb too), a section file and an elevation file.
    Write(dir.filePath(QStringLiteral("door_JW_OPT1.dat")),
          "#plans\r\n2\r\n990\r\n2 one\r\n1 2 0 0 0 70 1 1\r\n991\r\n2 two\r\n1 2 0 0 0 70 1 1\r\n1 1 0 0 0 70 1 1\r\n991\r\n");
    EXPECT_TRUE(QFile::copy(test::DataPath(QStringLiteral("definitions/section_JW_OPT2.dat")),
                            dir.filePath(QStringLiteral("s_JW_OPT2.dat"))));
    EXPECT_TRUE(QFile::copy(test::DataPath(QStringLiteral("definitions/elevation_JW_OPT3.dat")),
                            dir.filePath(QStringLiteral("e_JW_OPT3.dat"))));
  }
  void Open() {
    panel = std::make_unique<TFrame19>(*this);
    panel->pickerFolder = dir.path();
    panel->fittingsFolder = dir.path();
    panel->FrameResize();
  }
  // "選択" answered by the picker in `view` with fitting `cell` (from 0) of the first file.
  void Choose(int view, int cell = 0) {
    dialogs->onModal = [view, cell](QDialog& d) {
      auto* p = qobject_cast<TFtataiew1*>(&d);
      if (!p) return 0;
      p->DrawGrid1->resize(400, 400);
      (view == 0 ? p->SpeedButton3 : view == 1 ? p->SpeedButton4 : p->SpeedButton5)->click();
      p->SelectCell(cell % p->w_bunkazu, cell / p->w_bunkazu);
      p->SpeedButton1->click();
      return d.result();
    };
    panel->SpeedButton10->click();
  }
  RFirstData5Rec& Fittings() { return settings().RFirstData5; }
  // The fittings mode with the first fitting of the plan view chosen, 900 wide: the canvas in its
  // placing state.
  void ChooseTheFirstAt900() {
    panel->SpeedButton3->click();
    Choose(0);
    CommitText(panel->ComboCalc4, QStringLiteral("900"));
    emit panel->ComboCalc4->OnClick();
  }
  // How far the lines placed reach across.
  double LinesWidth() {
    double minX = 1e9, maxX = -1e9;
    for (const Rdata& d : Elements())
      if (d.ztyp == DrSen) minX = std::min({minX, d.x1, d.x2}), maxX = std::max({maxX, d.x1, d.x2});
    return maxX - minX;
  }
};

TEST(JwFittingsMode, AStoredModeOfOneOpensTheFittingsRowAndTheCanvasWaits) {
  Board b;
  settings().panelState.set<uint8_t>(TFrame19::kModeEntry, 1);
  b.Fittings().TaHeHaba = 1200;
  b.Fittings().Tabx = -1;
  b.Fittings().Taby = -1;
  b.Fittings().TaKitenTyp = false;
  b.Open();
  EXPECT_TRUE(b.panel->SpeedButton3->isEnabled());
  EXPECT_TRUE(b.panel->SpeedButton3->isChecked());
  EXPECT_FALSE(b.panel->PlanRow->isHidden());
  EXPECT_TRUE(b.panel->ShapeRow->isHidden());
  EXPECT_TRUE(b.panel->ElevationRow->isHidden());
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_EQ(b.panel->ComboCalc4->currentText(), QStringLiteral("1200"));
  // (−1, −1) is none of the two mirrors: both lists show "--------".
  EXPECT_EQ(b.panel->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(b.panel->ComboBox2->currentIndex(), 0);
  EXPECT_EQ(b.panel->SpeedButton14->text(), QStringLiteral("基点外"));
  EXPECT_EQ(b.panel->SpeedButton15->text(), QStringLiteral("基点外"));
  // Back to the shapes and once more to the fittings.
  b.panel->SpeedButton9->click();
  EXPECT_FALSE(b.panel->ShapeRow->isHidden());
  EXPECT_TRUE(b.panel->PlanRow->isHidden());
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame19::kModeEntry), 0);
  b.box->SwitchCommand(dtCopyZukei);
  b.panel->SpeedButton3->click();
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame19::kModeEntry), 1);
  EXPECT_FALSE(b.panel->zusentakugo_han);
}

TEST(JwFittingsMode, ValueBoxesStartThePlacingStateWithKindForty) {
  Board b;
  b.Open();
  b.panel->SpeedButton3->click();
  CommitText(b.panel->ComboCalc4, QStringLiteral("900"));
  CommitText(b.panel->ComboCalc2, QStringLiteral("100"));
  b.Fittings().TaFileHen = false;
  emit b.panel->ComboCalc4->OnClick();
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 40);
  EXPECT_EQ(b.Fittings().TaHeHaba, 900);
  EXPECT_EQ(b.Fittings().TaMikomi, 100);
  EXPECT_TRUE(b.Fittings().TaFileHen);
  // The elevation's pair and the angle boxes likewise.
  b.box->SwitchCommand(dtNo);
  b.panel->ComboBCalc2->setEditText(QStringLiteral("800,1900"));
  CommitPair(b.panel->ComboBCalc2);
  b.panel->ComboBCalc2Click();
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_EQ(b.Fittings().TaHaba, 800);
  EXPECT_EQ(b.Fittings().TaTakasa, 1900);
  CommitText(b.panel->ComboCalc6, QStringLiteral("30"));
  emit b.panel->ComboCalc6->OnClick();
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
  // "度" steps from the placing angle and wraps once.
  b.box->SunPo.H_kakudo = 300;
  b.panel->SpeedButton16->click();
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
  EXPECT_EQ(b.panel->ComboCalc6->currentText(), QStringLiteral("30"));
}

TEST(JwFittingsMode, TheChosenViewArrangesTheRows) {
  struct Case {
    int view;
    bool elevationRow;
    double angle;
  };
  const Case cases[] = {{0, false, 0}, {1, false, 90}, {2, true, 0}};
  for (const Case& c : cases) {
    Board b;
    b.Fittings().TaWakuHaba = 50;
    b.Fittings().TaHaba = 1600;
    b.Fittings().TaTakasa = 2100;
    settings().command.BasePointPosition = 0;
    b.Open();
    b.panel->SpeedButton3->click();
    b.Choose(c.view);
    EXPECT_EQ(b.Fittings().Tate_Type, c.view);
    EXPECT_EQ(b.box->FButonType, dtBuzaikotei) << c.view;
    EXPECT_EQ(b.box->SunPo.Buzaityp, 40);
    EXPECT_EQ(b.box->SunPo.H_kakudo, c.angle) << c.view;
    EXPECT_EQ(b.panel->ElevationRow->isHidden(), !c.elevationRow);
    EXPECT_EQ(b.panel->PlanRow->isHidden(), c.elevationRow);
    EXPECT_EQ(b.Fittings().Taichi_ban, 1);
    EXPECT_TRUE(b.Fittings().TaFileName.endsWith(QStringLiteral("_JW_OPT%1.dat").arg(c.view + 1)));
    EXPECT_TRUE(b.panel->zusentakugo_han);
    switch (c.view) {
      case 0:
        EXPECT_EQ(b.panel->CombopiBox1->currentIndex(), 0);
        EXPECT_EQ(b.panel->ComboCalc3->currentText(), QStringLiteral("50"));
        break;
      case 1:
        // The section's base-point box keeps its item; its position is the turned one.
        EXPECT_EQ(b.panel->CombopiBox1->currentIndex(), 4);
        EXPECT_EQ(settings().command.BasePointPosition, 4);
        EXPECT_EQ(b.panel->ComboCalc6->currentText(), QStringLiteral("90"));
        break;
      case 2:
        EXPECT_EQ(b.Fittings().TaWakuHaba, 35);
        EXPECT_EQ(b.panel->ComboBCalc2->currentText(), QStringLiteral("1600,2100"));
        EXPECT_EQ(b.panel->CombopiBox2->currentIndex(), 0);
        break;
    }
  }
}

TEST(JwFittingsMode, NothingChosenOrAFileThatFailsLeavesTheCanvasWaiting) {
  Board b;
  b.Open();
  b.panel->SpeedButton3->click();
  b.dialogs->onModal = [](QDialog& d) { return d.result(); };  // the close box
  b.panel->SpeedButton10->click();
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_FALSE(b.panel->zusentakugo_han);
  // The chosen file is gone before the picker closes: the choice is refused with its reason.
  const QString door = b.dir.filePath(QStringLiteral("door_JW_OPT1.dat"));
  b.dialogs->shown.clear();
  b.dialogs->onModal = [door](QDialog& d) {
    auto* p = qobject_cast<TFtataiew1*>(&d);
    if (!p) return 0;
    p->SelectCell(0, 0);
    QFile::remove(door);
    p->SpeedButton1->click();
    return d.result();
  };
  b.panel->SpeedButton10->click();
  EXPECT_EQ(b.box->FButonType, dtNo);
  ASSERT_EQ(b.dialogs->shown.size(), 2) << b.dialogs->shown.join(u'/').toStdString();
  EXPECT_TRUE(b.dialogs->shown[1].contains(QStringLiteral("door_JW_OPT1.dat"))) << b.dialogs->shown[1].toStdString();
  EXPECT_FALSE(b.Fittings().TaFileName.endsWith(QStringLiteral("door_JW_OPT1.dat")));
  EXPECT_FALSE(b.panel->zusentakugo_han);
}

TEST(JwFittingsMode, SectionBasePointsTurnAQuarter) {
  const int expected[] = {6, 3, 0, 7, 4, 1, 8, 5, 2};
  for (int item = 0; item < 9; ++item) {
    // Item 3r + c is position 3(2 − c) + r, worked out here from rows and columns.
    const int r = item / 3, c = item % 3;
    EXPECT_EQ(TFrame19::DanmenKitenNo(item), 3 * (2 - c) + r);
    EXPECT_EQ(TFrame19::DanmenKitenNo(item), expected[item]);
  }
  EXPECT_EQ(TFrame19::DanmenKitenNo(9), 3);
  EXPECT_EQ(TFrame19::DanmenKitenNo(-1), 3);

  Board b;
  b.Open();
  b.panel->SpeedButton3->click();
  b.Fittings().Tate_Type = 1;
  for (const auto& [item, position] : {std::pair{0, 6}, std::pair{4, 4}}) {
    b.panel->CombopiBox1->setCurrentIndex(item);
    b.panel->CombopiBox1Change();
    EXPECT_EQ(settings().command.BasePointPosition, position);
    EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  }
  // Plan: the item itself; elevation: unchanged.
  b.Fittings().Tate_Type = 0;
  b.panel->CombopiBox1->setCurrentIndex(2);
  b.panel->CombopiBox1Change();
  EXPECT_EQ(settings().command.BasePointPosition, 2);
  b.Fittings().Tate_Type = 2;
  b.panel->CombopiBox1->setCurrentIndex(7);
  b.panel->CombopiBox1Change();
  EXPECT_EQ(settings().command.BasePointPosition, 2);
}

TEST(JwFittingsMode, MirrorListsShowTheSameItem) {
  Board b;
  b.Open();
  b.panel->SpeedButton3->click();
  const struct {
    int item, bx, by;
  } cases[] = {{1, -1, 1}, {2, 1, -1}, {0, 1, 1}};
  for (const auto& c : cases) {
    b.Fittings().TaFileHen = false;
    b.panel->ComboBox2->setCurrentIndex(c.item);
    emit b.panel->ComboBox2->activated(c.item);
    EXPECT_EQ(b.panel->ComboBox1->currentIndex(), c.item);
    EXPECT_EQ(b.Fittings().Tabx, c.bx);
    EXPECT_EQ(b.Fittings().Taby, c.by);
    EXPECT_TRUE(b.Fittings().TaFileHen);
  }
}

TEST(JwFittingsMode, AMeasuredSizeLessTheFramesOutsideTheBasePoint) {
  struct Case {
    bool inside;
    bool elevation;
    const char* shown;
  };
  const Case cases[] = {{false, false, "930"}, {true, false, "1000"}, {false, true, "930,1430"}, {true, true, "1000,1500"}};
  for (const Case& c : cases) {
    Board b;
    b.Open();
    b.panel->SpeedButton3->click();
    b.Fittings().TaKitenTyp = c.inside;
    // The frame width as the command holds it, which the panel reads there.
    PlacingSettings(*b.box).RFirstData5.TaWakuHaba = b.Fittings().TaWakuHaba = 35;
    b.Fittings().Tate_Type = c.elevation ? 2 : 0;
    (c.elevation ? b.panel->SpeedButton13 : b.panel->SpeedButton12)->click();
    EXPECT_EQ(b.box->FButonType, dtDrafRen);
    EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, c.elevation ? 17 : 18);
    // The canvas measured 20 by 30 paper millimetres in the write group of 1:50.
    settings().RFirstData3.HWaku_B = 20;
    settings().RFirstData3.HWaku_H = 30;
    EXPECT_TRUE(b.panel->CadMessage(panel_note::kStepDone));
    EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);
    EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
    EXPECT_EQ(b.box->SunPo.Buzaityp, 40);
    if (c.elevation) {
      EXPECT_EQ(b.panel->ComboBCalc2->currentText(), QString::fromUtf8(c.shown));
      EXPECT_EQ(b.Fittings().TaHaba, c.inside ? 1000 : 930);
    } else {
      EXPECT_EQ(b.panel->ComboCalc4->currentText(), QString::fromUtf8(c.shown));
      EXPECT_EQ(b.Fittings().TaHeHaba, c.inside ? 1000 : 930);
    }
    // A later 1124 without a measuring run changes nothing.
    b.Fittings().TaHeHaba = 1;
    EXPECT_TRUE(b.panel->CadMessage(panel_note::kStepDone));
    EXPECT_EQ(b.Fittings().TaHeHaba, 1);
  }
}

TEST(JwFittingsMode, TheRightClickOpensTheBasePointPickerOnlyInThisMode) {
  Board b;
  b.Open();
  // Shape mode: kiten_r_hen does nothing (no modal form runs).
  int pickers = 0;
  b.panel->kiten_r_hen();
  EXPECT_EQ(pickers, 0);
  // Fittings mode: the picker opens with the box's item; its choice and turn come back.
  b.panel->SpeedButton3->click();
  b.Fittings().Tate_Type = 0;
  b.dialogs->onModal = [&pickers](QDialog& d) {
    auto* picker = qobject_cast<TFkyubu1*>(&d);
    if (!picker) return static_cast<int>(QDialog::Rejected);
    ++pickers;
    EXPECT_EQ(picker->KitenNo, 4);
    picker->KitenNo = 8;
    picker->keka_kakudo = 90;
    return static_cast<int>(QDialog::Accepted);
  };
  b.panel->kiten_r_hen();
  b.dialogs->onModal = nullptr;
  EXPECT_EQ(pickers, 1);
  EXPECT_EQ(b.panel->CombopiBox1->currentIndex(), 8);
  EXPECT_EQ(settings().command.BasePointPosition, 8);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 90);
  EXPECT_EQ(b.panel->ComboCalc6->currentText(), QStringLiteral("90"));
  EXPECT_EQ(b.panel->ComboCalc7->currentText(), QStringLiteral("90"));
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  // The mirror picker of the shape mode does not open here.
  b.dialogs->shown.clear();
  b.panel->kiten_r_hen2();
  EXPECT_TRUE(b.dialogs->shown.isEmpty());
}

// The panel gives the placing command the chosen fitting and its width: what the settings hold
// afterwards does not reach the figure.
TEST(JwFittingsMode, ThePanelSetsThePlacingValuesTheFittingIsPlacedWith) {
  Board b;
  b.Open();
  b.ChooseTheFirstAt900();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_TRUE(PlacingSettings(*b.box).RFirstData5.TaFileName.endsWith(QStringLiteral("door_JW_OPT1.dat")));
  b.Fittings() = RFirstData5Rec{};
  b.Move(10, 10);
  b.Click(10, 10);
  ASSERT_FALSE(b.Elements().empty());
  EXPECT_NEAR(b.LinesWidth(), 18, 1e-6);  // 900 at 1:50
}

TEST(JwFittingsMode, AChosenFittingFollowsTheCursorIsPlacedMirroredAndGoesToTheStock) {
  Board b;
  b.Open();
  b.ChooseTheFirstAt900();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei);
  b.Move(10, 10);
  const auto* g = b.box->MyBuzai.get<TBuzaidanmenobj>();
  ASSERT_NE(g, nullptr);
  ASSERT_FALSE(g->Out.BuzaiData.empty());
  b.Click(10, 10);
  const size_t first = b.Elements().size();
  ASSERT_GT(first, 0u);
  // 900 at 1:50 is 18 paper millimetres wide.
  EXPECT_NEAR(b.LinesWidth(), 18, 1e-6);

  // Mirrored: placed again, then the last one taken back.
  b.panel->ComboBox1->setCurrentIndex(1);
  emit b.panel->ComboBox1->activated(1);
  b.Move(60, 10);
  b.Click(60, 10);
  EXPECT_EQ(b.Elements().size(), 2 * first);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), first);

  // "ｽﾄｯｸ": the generated figure relative to the last cursor point, read back by the stock reader.
  b.Move(40, 20);
  g = b.box->MyBuzai.get<TBuzaidanmenobj>();
  ASSERT_NE(g, nullptr);
  const std::vector<Rdata> figure = g->Out.BuzaiData;
  const Tpointdbl base = b.box->Kold;
  b.panel->SpeedButton23->click();
  b.box->All_Esc(false);
  Clip_Get(*b.box, 1.0, 110000);
  const auto& read = b.box->MyDraw1().FCopydata;
  ASSERT_EQ(read.size(), figure.size());
  for (size_t i = 0; i < read.size(); ++i) {
    ASSERT_EQ(read[i].ztyp, DrSen);
    EXPECT_NEAR(read[i].x1, figure[i].x1 - base.x, 1e-6);
    EXPECT_NEAR(read[i].y1, figure[i].y1 - base.y, 1e-6);
    EXPECT_EQ(read[i].col, b.box->FPencol);
  }
}

TEST(JwFittingsMode, SpaceTurnsTheRowsAngleAfterAChoiceAndSwitchesBeforeIt) {
  Board b;
  b.Open();
  b.panel->SpeedButton3->click();
  b.panel->SpaceKey(b.panel->ComboCalc7->lineEdit());
  EXPECT_TRUE(b.panel->SpeedButton9->isChecked());
  b.panel->SpeedButton3->click();
  b.Choose(2);
  CommitText(b.panel->ComboCalc7, QStringLiteral("270"));
  b.panel->SpaceKey(b.panel->ComboBCalc2);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_EQ(b.panel->ComboCalc7->currentText(), QStringLiteral("0"));
  b.panel->SpaceKey(b.panel->ComboCalc3);
  EXPECT_EQ(b.panel->ComboCalc6->currentText(), QStringLiteral("90"));
}

// ---- The stock of a generated figure

TEST(ClipBuzaiCopy, LeavesOutOtherKindsAndCountsWhatItWrites) {
  test::CommandBoard b;
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dialogs;
  auto& styles = b.box->FMyMoziRetu();
  auto& g = b.box->MyBuzai.emplace<TBuzaidanmenobj>(std::span<const Rmoziretu2>(styles.data(), styles.size()), 1.0);
  Rdata line;
  line.ztyp = DrSen;
  line.x1 = 5, line.y1 = 5, line.x2 = 15, line.y2 = 5;
  Rdata box;
  box.ztyp = DrBox;
  Rdata point;
  point.ztyp = DrTen;
  point.tx1 = 7, point.ty1 = 8;
  point.typ = 9;
  g.Out.BuzaiData = {line, box, point};
  b.box->Kold = {5, 5};
  Clip_buzai_Copy(*b.box);
  Clip_Get(*b.box, 1.0, 110000);
  const auto& read = b.box->MyDraw1().FCopydata;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].ztyp, DrSen);
  EXPECT_NEAR(read[0].x2, 10, 1e-9);
  EXPECT_EQ(read[1].ztyp, DrTen);
  EXPECT_NEAR(read[1].tx1, 2, 1e-9);
  EXPECT_EQ(read[1].col, b.box->FPencol);
}

}  // namespace
}  // namespace kelvo
