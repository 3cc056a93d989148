// The shape panel "図形" driven offscreen: set-up from the stored lists and the remembered mode,
// keys and wheel, the angle and scale controls, the native picker and its scale rule, placing a
// chosen shape, saving a selection as a shape file, and the move and copy panel's shape save.
#include "canvas/commands/command_board.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/range_handlers.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "support/test_paths.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "canvas/selection/undo.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/shapes/native_shape_picker.h"
#include "ui/panels/shapes/parametric_input_grid.h"
#include "ui/panels/shapes/parametric_picker.h"
#include "ui/panels/shapes/parametric_reentry_dialog.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/shapes/shape_panel.h"
#include "ui/panels/editing/move_copy_panel.h"
#include "ui/panels/common/panel_delivery.h"
#include "ui/panels/common/panel_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QHBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = 2;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// A ".sk3" shape of one line (0, 0)-(length, 0) drawn at 1:scale.
void WriteShape(const QString& path, double length, double scale) {
  TXzukeiFileObj f;
  f.DataInput(Line(0, 0, length, 0), 0, 0, scale, {}, DefaultShapeTextStyles());
  ASSERT_TRUE(f.Zukei_Save(path)) << f.Error.toStdString();
}

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 5}) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
// A double click on a grid cell as the window system delivers it.
void DoubleClick(QWidget* w, QPoint at) {
  Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
  Mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}
void SpaceIn(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(w, &press);
}

struct Board : test::CommandBoard, PanelHost {
  ScopedScriptedDialogs dialogs;
  ComboListStore store;
  MainWindowSettings window;
  uint8_t entry = 0;
  int canvasFocused = 0;
  QTemporaryDir dir;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  MainWindowSettings* WindowSettings() override { return &window; }
  uint8_t ShapePanelEntry() const override { return entry; }
  Board() {
    store.DefaultComboLists();
    RegisterRangeHandlers(box->handlers());
    box->FGrupe_Scale().fill(100);
    box->MyDraw1().FRead_Check.fill(2);
    window.QzZukeiFilePath = dir.path();
  }
  std::unique_ptr<TFrame23> Open() {
    auto p = std::make_unique<TFrame23>(*this);
    p->FrameResize();
    return p;
  }
  std::vector<int> Deliver(CommandPanel& panel) { return test::DeliverPosted(ports, panel); }
  const std::vector<Rdata>& Buffer() { return box->MyDraw1().FCopydata; }
};

// Answers the native picker by a double click on cell `cell` of the first row, with
// "スケールを無視" ticked or not; the picker's result is kept in `scale`.
std::function<int(QDialog&)> ChooseCell(int cell, bool ignoreScale, double* scale = nullptr) {
  return [=](QDialog& d) {
    auto* p = dynamic_cast<TFXzuview1*>(&d);
    if (!p) return d.result();
    p->DrawGrid1->resize(530, 450);
    p->CheckBox1->setChecked(ignoreScale);
    DoubleClick(p->DrawGrid1, QPoint(cell * 132 + 20, 20));
    if (scale) *scale = p->zukei_scale;
    return d.result();
  };
}

// ---- Set-up, modes, keys and wheel

TEST(ShapePanel, SetUpFromTheStoredListsAndTheRememberedMode) {
  Board b;
  settings().panelState.set<uint8_t>(TFrame23::kModeEntry, 1);
  settings().memoLayer.QzLayer_Hozi = 2;
  b.store.combo_data_write(QStringLiteral("qzzukei_com"), 1, {QStringLiteral("3,3\r4,4"), QStringLiteral("12\r24\r36")});
  b.box->SunPo.H_kakudo = 45;
  b.box->SunPo.b_x = 3;
  auto p = b.Open();
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  EXPECT_FALSE(p->SpeedButton10->isEnabled());
  EXPECT_FALSE(p->SpeedButton3->isEnabled());
  EXPECT_FALSE(p->SpeedButton9->isVisibleTo(p.get()));
  EXPECT_TRUE(p->SpeedButton10->isVisibleTo(p.get()));
  EXPECT_TRUE(p->SpeedButton6->isChecked());
  const RkoteiSun& s = b.box->SunPo;
  EXPECT_EQ(s.KakikomiLay, 2);
  EXPECT_EQ(s.H_kakudo, 0);
  EXPECT_EQ(s.b_x, 1);
  EXPECT_FALSE(s.SyoukyoTyp.test(SakNanameSen));
  EXPECT_FALSE(s.SyoukyoTyp.test(SakMoziMei));
  EXPECT_EQ(s.SyoukyoTyp.count(), 94u);
  EXPECT_EQ(p->ComboBCalc1->count(), 2);
  EXPECT_EQ(p->ComboBCalc1->itemText(1), QStringLiteral("4,4"));
  EXPECT_EQ(p->ComboCalc1->count(), 3);
  EXPECT_EQ(p->StoredLists(), (QStringList{QStringLiteral("3,3\r4,4"), QStringLiteral("12\r24\r36")}));
  // The parametric modes are offered; "再入力" waits for a chosen shape.
  EXPECT_TRUE(p->SpeedButton12->isEnabled());
  EXPECT_TRUE(p->SpeedButton13->isEnabled());
  EXPECT_FALSE(p->SpeedButton17->isEnabled());
  // A remembered parametric mode opens in it.
  settings().panelState.set<uint8_t>(TFrame23::kModeEntry, 3);
  auto q = b.Open();
  EXPECT_TRUE(q->SpeedButton13->isChecked());
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame23::kModeEntry), 3);
}

TEST(ShapePanel, SpaceStepsTheModesBeforeAChoiceAndTheAngleAfterIt) {
  Board b;
  auto p = b.Open();
  ASSERT_TRUE(p->SpeedButton2->isChecked());
  SpaceIn(p->ComboBCalc1->lineEdit());
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  // Then "変形図形", "作成" and round to "Qz図形".
  SpaceIn(p->ComboBox1);
  EXPECT_TRUE(p->SpeedButton12->isChecked());
  SpaceIn(p->ComboBCalc1->lineEdit());
  EXPECT_TRUE(p->SpeedButton13->isChecked());
  SpaceIn(p->ComboBCalc1->lineEdit());
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  p->zusentakugo_han = true;
  const double steps[] = {90, 180, 270, 0};
  for (double to : steps) {
    SpaceIn(p->ComboCalc1->lineEdit());
    EXPECT_EQ(b.box->SunPo.H_kakudo, to);
  }
  CommitText(p->ComboCalc1, QStringLiteral("45"));
  SpaceIn(p->ComboBCalc1->lineEdit());
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_TRUE(p->SpeedButton2->isChecked());
}

TEST(ShapePanel, TheWheelStepsOneModePerTurnOfThreeOrMore) {
  Board b;
  QWidget area;
  area.resize(900, 60);
  auto p = b.Open();
  p->setParent(&area);
  const QPoint over = p->mapToGlobal(QPoint(10, 10));
  EXPECT_FALSE(p->FrameMouseWheel(2, over));
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  EXPECT_TRUE(p->FrameMouseWheel(-120, over));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  EXPECT_TRUE(p->FrameMouseWheel(-120, over));
  EXPECT_TRUE(p->SpeedButton12->isChecked());
  EXPECT_TRUE(p->FrameMouseWheel(-120, over));
  EXPECT_TRUE(p->SpeedButton13->isChecked());
  // At the last mode the wheel runs it again.
  b.box->SwitchCommand(dtNo);
  EXPECT_TRUE(p->FrameMouseWheel(-120, over));
  EXPECT_TRUE(p->SpeedButton13->isChecked());
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(p->FrameMouseWheel(120, over));
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  p->setParent(nullptr);
}

// ---- Angle and scale

TEST(ShapePanel, AngleAndScaleControls) {
  Board b;
  auto p = b.Open();
  RkoteiSun& s = b.box->SunPo;
  const std::pair<double, double> turns[] = {{300, 30}, {-100, 350}};
  for (const auto& [from, to] : turns) {
    s.H_kakudo = from;
    p->SpeedButton8->click();
    EXPECT_EQ(s.H_kakudo, to) << from;
    EXPECT_EQ(p->ComboCalc1->currentText(), QString::number(to));
  }
  s.b_x = -1, s.b_y = 2;
  p->N1001Click(50);
  EXPECT_EQ(s.b_x, -0.5);
  EXPECT_EQ(s.b_y, 0.5);
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("-0.5,0.5"));
  s.b_x = 2, s.b_y = 3;
  const std::pair<double, double> cycle[] = {{-2, 3}, {2, -3}, {2, 3}};
  for (const auto& [x, y] : cycle) {
    p->ComboBCalc1ContextPopup();
    EXPECT_EQ(s.b_x, x);
    EXPECT_EQ(s.b_y, y);
  }
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("2,3"));
  // "角度毎" by the box's number; text that is no number changes nothing and says so.
  CommitText(p->ComboCalc1, QStringLiteral("15"));
  s.H_kakudo = 10;
  Mouse(p->SpeedButton7, QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(s.H_kakudo, -5);
  p->ComboCalc1->setEditText(QStringLiteral("1x"));
  Mouse(p->SpeedButton7, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(s.H_kakudo, -5);
  EXPECT_EQ(b.dialogs->shown.size(), 1);
  // The right click on the canvas: the picker closed without a choice keeps the pair and the
  // angle and shows them; a chosen pair and angle are taken.
  s.b_x = 2, s.b_y = 3, s.H_kakudo = 30;
  p->ComboBCalc1->setEditText(QStringLiteral("9,9"));
  p->kiten_r_hen();
  EXPECT_EQ(s.b_x, 2);
  EXPECT_EQ(s.H_kakudo, 30);
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("2,3"));
  EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("30"));
  b.dialogs->onModal = [](QDialog& d) {
    auto& picker = static_cast<TFhanten1&>(d);
    picker.keka_x = -1, picker.keka_y = 1, picker.keka_kakudo = 90;
    return 1;
  };
  p->kiten_r_hen();
  EXPECT_EQ(s.b_x, -1);
  EXPECT_EQ(s.H_kakudo, 90);
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("-1,1"));
  // 1125 shows the angle read from a line.
  s.H_kakudo = 12.5;
  EXPECT_TRUE(p->CadMessage(panel_note::kValueRead));
  EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("12.5"));
  EXPECT_FALSE(p->CadMessage(panel_note::kTextSet));
}

// ---- The native picker

TEST(NativeShapePicker, ListsTheThreeKindsAndReturnsTheScaleOnlyWhenAsked) {
  Board b;
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("shapes/old-ansi.skt")), dir.filePath(QStringLiteral("a.skt"))));
  ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("shapes/old-wide.sk2")), dir.filePath(QStringLiteral("b.SK2"))));
  WriteShape(dir.filePath(QStringLiteral("c.sk3")), 10, 50);
  WriteShape(dir.filePath(QStringLiteral("d.txt")), 10, 50);
  {
    QFile bad(dir.filePath(QStringLiteral("e.sk3")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x05\x00\x00");
  }
  struct Case {
    bool ticked;
    int cell;  // column + row × 4
    double scale;
    bool chosen;
  };
  // Cell 5 (second row) lies past the page's four entries.
  const Case cases[] = {{true, 2, 50, true}, {false, 2, -100, true}, {true, 0, 100, true}, {true, 5, -100, false}};
  for (const Case& c : cases) {
    TFXzuview1 p(*b.box, b);
    p.DrawGrid1->resize(530, 450);
    p.SetFolder(dir.path());
    ASSERT_EQ(p.jwkFilestr, (QStringList{QStringLiteral("a.skt"), QStringLiteral("b.SK2"), QStringLiteral("c.sk3"),
                                         QStringLiteral("e.sk3")}));
    EXPECT_EQ(p.MyZuRec[2].FileName, QStringLiteral("c 1/50"));
    // A file that cannot be read stays a blank cell with its name.
    EXPECT_FALSE(p.MyZuRec[3].loaded);
    EXPECT_EQ(p.MyZuRec[3].FileName, QStringLiteral("e"));
    EXPECT_FALSE(p.SpeedButton4->isVisibleTo(&p));
    p.CheckBox1->setChecked(c.ticked);
    // A cell chosen first, then the case's cell.
    Mouse(p.DrawGrid1, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(2 * 132 + 20, 20));
    Mouse(p.DrawGrid1, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2 * 132 + 20, 20));
    ASSERT_FALSE(p.SelectFileName.isEmpty());
    DoubleClick(p.DrawGrid1, QPoint(c.cell % 4 * 132 + 20, c.cell / 4 * 112 + 20));
    EXPECT_EQ(p.zukei_scale, c.scale) << c.cell;
    EXPECT_EQ(p.SelectFileName.isEmpty(), !c.chosen);
  }
  EXPECT_EQ(TFXzuview1::LabelScale(QStringLiteral("door 1/50")), 50);
  EXPECT_EQ(TFXzuview1::LabelScale(QStringLiteral("door 1/x")), 1.0);
  EXPECT_EQ(TFXzuview1::LabelScale(QStringLiteral("door")), 1.0);
}

// ---- Placing and saving

TEST(ShapePanel, TheChosenShapeHangsAtTheCursorAtRealOrPaperSize) {
  struct Case {
    bool ignoreScale;
    double factor;
  };
  // A 1/50 shape in a 1/100 drawing: the buffer holds it at real size (halved); with the box
  // ticked the factor doubles it back to its paper size.
  const Case cases[] = {{false, 1}, {true, 2}};
  for (const Case& c : cases) {
    Board b;
    WriteShape(b.dir.filePath(QStringLiteral("door.sk3")), 40, 50);
    b.entry = TFrame23::kEntryNative;
    double scale = 0;
    b.dialogs->onModal = ChooseCell(0, c.ignoreScale, &scale);
    auto p = b.Open();
    EXPECT_TRUE(p->SpeedButton2->isChecked());
    EXPECT_EQ(scale, c.ignoreScale ? 50 : -100);
    EXPECT_EQ(b.box->FButonType, dtCopyZukei);
    ASSERT_EQ(b.Buffer().size(), 1u);
    EXPECT_DOUBLE_EQ(b.Buffer()[0].x2, 20);
    EXPECT_EQ(b.box->SunPo.b_x, c.factor);
    EXPECT_EQ(b.box->SunPo.b_y, c.factor);
    EXPECT_TRUE(p->zusentakugo_han);
    b.Click(100, 0);
    ASSERT_EQ(b.Elements().size(), 1u);
    EXPECT_DOUBLE_EQ(b.Elements()[0].x2 - b.Elements()[0].x1, 20 * c.factor);
    EXPECT_EQ(b.window.QzZukeiFilePath, QDir::cleanPath(b.dir.path()));
  }
}

TEST(ShapePanel, OpenedByQzTheRowHasNoGapAfterThePicker) {
  Board b;
  b.entry = TFrame23::kEntryNative;
  // The picker runs an event loop of its own while the panel is being set up.
  b.dialogs->onModal = [](QDialog& d) {
    QCoreApplication::processEvents();
    return d.result();
  };
  QWidget area;
  auto* row = new QHBoxLayout(&area);
  area.resize(1400, 50);
  area.show();
  auto* p = new TFrame23(b, &area);
  row->addWidget(p);
  p->show();
  p->FrameResize();
  QCoreApplication::processEvents();
  EXPECT_FALSE(p->SpeedButton17->isVisible());
  EXPECT_EQ(p->SpeedButton4->x(), p->SpeedButton9->geometry().right() + 1 + 2);
}

TEST(ShapePanel, AnUnreadableShapeIsNotPlaced) {
  Board b;
  QFile bad(b.dir.filePath(QStringLiteral("bad.sk3")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\x01\x00");
  bad.close();
  auto p = b.Open();
  EXPECT_FALSE(p->PlaceNativeShape(bad.fileName(), -100));
  EXPECT_NE(b.box->FButonType, dtCopyZukei);
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_EQ(b.dialogs->shown.size(), 1);
  // Cancelling the picker leaves the range selection.
  b.dialogs->onModal = [](QDialog& d) { return d.result(); };
  p->SpeedButton9Click();
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  EXPECT_FALSE(p->zusentakugo_han);
}

TEST(ShapePanel, ASelectionIsSavedWithItsBasePoint) {
  Board b;
  for (const Rdata& d : {Line(100, 50, 140, 50), Line(100, 50, 100, 90), Line(140, 50, 100, 90)}) {
    Rdata e = d;
    e.glp = 3;
    b.box->MyDraw1().data_add(e);
  }
  auto p = b.Open();
  test::Click(p->SpeedButton1, p->SpeedButton1->rect().center());
  ASSERT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  // A range over the three lines.
  b.Click(90, 40);
  b.Click(150, 100);
  EXPECT_EQ(b.Deliver(*p), std::vector<int>{panel_note::kRangeChanged});
  EXPECT_TRUE(p->SpeedButton10->isEnabled());
  p->SpeedButton10->click();
  EXPECT_EQ(b.box->FButonType, dtZukeiHozon);
  EXPECT_FALSE(p->SpeedButton10->isEnabled());
  EXPECT_TRUE(p->SpeedButton16->isEnabled());
  b.Click(100, 50);
  EXPECT_EQ(b.Deliver(*p), std::vector<int>{panel_note::kTakenIntoBuffer});
  EXPECT_TRUE(p->SpeedButton3->isEnabled());
  b.Move(120, 70);
  // A cancelled dialog changes nothing.
  b.dialogs->files = {std::nullopt, b.dir.filePath(QStringLiteral("door"))};
  p->SpeedButton3->click();
  EXPECT_EQ(b.box->FButonType, dtZukeiHozon);
  p->SpeedButton3->click();
  const QString path = b.dir.filePath(QStringLiteral("door.sk3"));
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_FALSE(p->SpeedButton3->isEnabled());
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  for (const Rdata& d : b.Elements()) EXPECT_NE(d.flg, 1);  // the range ended
  TXzukeiFileObj f;
  ASSERT_TRUE(f.Zukei_Open(path, b.box->FMyMoziRetu()));
  ASSERT_EQ(f.Zu_Data.size(), 3u);
  EXPECT_EQ(f.Point_x, 100);
  EXPECT_EQ(f.Zu_Data[0].x2, 40);
}

// While the base point's preview follows the cursor the prompt names the buttons the panel
// shows: the native shape has only "ﾌｧｲﾙ保存", the parametric text also "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ".
TEST(ShapePanel, TheBasePointPromptNamesTheButtonsInView) {
  struct Row {
    QToolButton* TFrame23::*create;
    bool clipboardInView;
    QString prompt;
  };
  const Row rows[] = {
      {&TFrame23::SpeedButton1, false, QStringLiteral("  ﾌｧｲﾙ保存ﾎﾞﾀﾝをｸﾘｯｸ")},
      {&TFrame23::SpeedButton13, true, QStringLiteral("  ﾌｧｲﾙ保存ﾎﾞﾀﾝまたはｸﾘｯﾌﾟﾎﾞｰﾄﾞﾎﾞﾀﾝをｸﾘｯｸ")},
  };
  for (const Row& row : rows) {
    Board b;
    b.box->MyDraw1().data_add(Line(100, 50, 140, 50));
    auto p = b.Open();
    QToolButton* create = (*p).*row.create;
    test::Click(create, create->rect().center());
    ASSERT_TRUE(create->isChecked());
    b.Click(90, 40);
    b.Click(150, 100);
    b.Deliver(*p);
    p->SpeedButton10->click();
    b.Click(100, 50);
    b.Deliver(*p);
    b.Move(120, 70);
    EXPECT_EQ(p->SpeedButton14->isVisibleTo(p.get()), row.clipboardInView);
    EXPECT_EQ(b.box->Hint(), row.prompt);
  }
}

TEST(MoveCopyPanel, TheRightButtonStockSavesTheSelectionAsAShape) {
  Board b;
  b.box->MyDraw1().data_add(Line(10, 10, 30, 10));
  TFrame10 panel(b);
  panel.resize(1200, 30);
  panel.show();
  panel.FrameResize();
  // The line selected by a range of the copy command.
  b.Click(0, 0);
  b.Click(50, 50);
  ASSERT_EQ(b.Elements()[0].flg, 1);
  b.box->Dstart = {10, 10};
  b.dialogs->files = {b.dir.filePath(QStringLiteral("stock"))};
  Mouse(panel.SpeedButton21, QEvent::MouseButtonPress, Qt::RightButton);
  const QString path = b.dir.filePath(QStringLiteral("stock.sk3"));
  ASSERT_TRUE(QFileInfo::exists(path));
  TXzukeiFileObj f;
  ASSERT_TRUE(f.Zukei_Open(path, b.box->FMyMoziRetu()));
  ASSERT_EQ(f.Zu_Data.size(), 1u);
  EXPECT_EQ(f.Zu_Data[0].x2, 20);
  EXPECT_NE(b.Elements()[0].flg, 1);  // the range ended
  EXPECT_NE(b.box->FButonType, dtTateguHani);  // "再選択" restarted the selection
}


TEST(ShapePanel, ParametricCreateWritesTheSelectionToAFileOrTheClipboard) {
  Board b;
  ScopedMemoryClipboard clip;
  b.box->MyDraw1().data_add(Line(100, 50, 130, 50));
  b.box->MyDraw1().data_add(Line(100, 50, 100, 70));
  b.box->MyDraw1().Dcls();
  auto p = b.Open();
  p->SpeedButton13->click();
  ASSERT_EQ(b.box->FButonType, dtTateguHani);
  const QString file = b.dir.filePath(QStringLiteral("door.pz1"));
  // Nothing selected: nothing written, the user told.
  b.dialogs->files = {b.dir.filePath(QStringLiteral("door"))};
  p->SpeedButton3Click();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(b.dialogs->shown.contains(QStringLiteral("図形が選択されていません！")));
  // The selection taken at its base point: 1129 enables both ways out.
  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  b.box->Msold2 = {100, 50};
  p->CadMessage(panel_note::kTakenIntoBuffer);
  EXPECT_TRUE(p->SpeedButton3->isEnabled());
  EXPECT_TRUE(p->SpeedButton14->isEnabled());
  p->SpeedButton14Click();
  EXPECT_TRUE(clipboard().text().value_or(QString()).contains(QStringLiteral("line:0:0:3000:0")));
  EXPECT_FALSE(p->SpeedButton14->isEnabled());
  // The next selection and base point, saved as a file (".pz1" added).
  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  b.box->Msold2 = {100, 50};
  b.dialogs->files = {b.dir.filePath(QStringLiteral("door"))};
  p->SpeedButton3Click();
  ASSERT_TRUE(QFile::exists(file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("line:0:0:0:2000"));
}

// ---- Parametric shapes

// The lines of pen 2 as (x1, y1, x2, y2), in store order.
std::vector<std::array<double, 4>> PenTwoLines(const Tdrawinp& store) {
  std::vector<std::array<double, 4>> out;
  for (const Rdata& d : store.Fdata)
    if (d.ztyp == DrSen && d.col == 2) out.push_back({d.x1, d.y1, d.x2, d.y2});
  return out;
}

TEST(ShapePanel, AParametricShapeIsFilledInFittedPlacedAndEnteredAgain) {
  Board b;
  b.window.ParaZukeiFilePath = b.dir.path();
  {
    QFile f(b.dir.filePath(QStringLiteral("band.pz1")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#帯\r\ninput \"幅\" %w = 500\r\n%dx = %gpread_x2 - %gpread_x1\r\n"
                           "line:0:0:%dx:0:0:2:1:-1\r\nline:0:%w:%dx:%w:0:2:1:-1\r\ngpoint_read2\r\n")
                .toUtf8()
                .prepend("\xEF\xBB\xBF"));
  }
  auto p = b.Open();
  p->SpeedButton12->click();
  b.dialogs->onModal = [](QDialog& d) {
    auto* picker = dynamic_cast<TParview1*>(&d);
    if (!picker) return d.result();
    picker->SelectCell(0, 0);
    picker->Input->CtrlGrid1->SetCells(1, 1, QStringLiteral("300"));
    picker->Button1Click();
    return d.result();
  };
  p->SpeedButton9Click();
  EXPECT_TRUE(p->inputaru);
  EXPECT_TRUE(p->SpeedButton17->isEnabled());
  EXPECT_TRUE(p->SpeedButton19->isEnabled());
  ASSERT_EQ(b.box->FButonType, dthenkeizukei);
  EXPECT_TRUE(b.HenkeiText().join(u'\n').contains(QStringLiteral("input\"幅\"%w=300")));
  // Two points, then the figure stretched between them hangs at the cursor.
  b.Click(0, 0);
  b.Deliver(*p);
  b.Click(40, 0);
  b.Deliver(*p);
  ASSERT_EQ(b.box->FButonType, dtCopyZukei);
  b.Click(100, 50);
  b.Deliver(*p);
  const auto placed = PenTwoLines(b.box->MyDraw1());
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0], (std::array<double, 4>{100, 50, 140, 50}));
  EXPECT_EQ(placed[1], (std::array<double, 4>{100, 53, 140, 53}));
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  // "増減" steps the first value (300 to 301) and shows it on the button.
  Mouse(p->SpeedButton19, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_TRUE(b.HenkeiText().join(u'\n').contains(QStringLiteral("input\"幅\"%w=301")));
  EXPECT_EQ(p->SpeedButton19->text(), QStringLiteral("301"));
  // "再入力": the width typed again, then the points read again.
  b.dialogs->onModal = [](QDialog& d) {
    auto* form = dynamic_cast<TFprview2*>(&d);
    if (!form) return d.result();
    form->Input->CtrlGrid1->SetCells(1, 1, QStringLiteral("800"));
    form->Button1Click();
    return d.result();
  };
  Mouse(p->SpeedButton17, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_TRUE(b.HenkeiText().join(u'\n').contains(QStringLiteral("input\"幅\"%w=800")));
  EXPECT_EQ(b.box->FButonType, dthenkeizukei);
  // "元に戻す" takes the placed figure back.
  Undo2(*b.box);
  EXPECT_TRUE(PenTwoLines(b.box->MyDraw1()).empty());
}

}  // namespace
}  // namespace kelvo
