// The JW shape picker on temporary folders of hand-made shape files, and the "JW図" panel
// driven offscreen: choosing through a scripted picker, placing by clicks on the canvas, the
// angle, scale and mirror controls, keys, wheel and the stock.
#include "canvas/commands/command_board.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "shapes/shape_bytes.h"
#include "support/test_paths.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/shapes/jw_shape_picker.h"
#include "ui/panels/shapes/jw_shapes_panel.h"
#include "ui/panels/common/panel_values.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using test::Bytes;

// A JWK library of one line (x1, 0)-(x2, 0) of pen `col` in group 0, drawn at 1:scale.
QByteArray OneLineJwk(float length, int scale = 100, uint8_t col = 2) {
  Bytes b;
  b.zeros(200);
  QByteArray fields = QByteArray("1,0,0,0,0,0,1,0,") + QByteArray::number(scale);
  fields.resize(200, '\0');
  b.raw(fields);
  b.f32(0).f32(0).f32(length).f32(0).u8(1).u8(col).u8(0).u8(0).u16(0);
  return b.data;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void CopyFixture(const QString& fixture, const QString& to) {
  ASSERT_TRUE(QFile::copy(test::DataPath(fixture), to)) << to.toStdString();
}

struct Board : test::CommandBoard, PanelHost {
  ScopedScriptedDialogs dialogs;
  ScopedMemoryClipboard clip;
  ComboListStore store;
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  Board() { store.DefaultComboLists(); }
};

// A picker on `folder` with a grid of 530 × 450 pixels.
std::unique_ptr<Tz_view> Picker(Board& b, const QString& folder) {
  auto p = std::make_unique<Tz_view>(*b.box);
  p->DrawGrid1->resize(530, 450);
  p->SetFolder(folder);
  return p;
}

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 5}) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
void Release(QWidget* w, Qt::MouseButton button, QPoint at = {5, 5}) { Mouse(w, QEvent::MouseButtonRelease, button, at); }
void Press(QWidget* w, Qt::MouseButton button) { Mouse(w, QEvent::MouseButtonPress, button); }
// A click, or a double click as the window system delivers it (press, release, double click,
// release).
void GridClick(QWidget* w, QPoint at, bool twice = false) {
  Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
  if (!twice) return;
  Mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}
void SpaceIn(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(w, &release);
}

// ---- The picker

TEST(JwShapePicker, CellSizesAndPageCounts) {
  EXPECT_EQ(ShapePickerForm::CellSize(530, 450, 4, 4), QSize(130, 110));
  EXPECT_EQ(ShapePickerForm::CellSize(530, 450, 1, 1), QSize(528, 448));
  const struct { int n, per, max; } rows[] = {{0, 16, 0}, {1, 16, 0}, {16, 16, 0}, {17, 16, 1}, {32, 16, 1}, {33, 16, 2}};
  for (const auto& r : rows) EXPECT_EQ(ShapePickerForm::PageMax(r.n, r.per), r.max) << r.n;
}

TEST(JwShapePicker, AnEmptyFolderWarnsOnConfirm) {
  Board b;
  QTemporaryDir dir;
  auto p = Picker(b, dir.path());
  EXPECT_TRUE(p->jwkFilestr.isEmpty());
  EXPECT_EQ(p->UpDown1->maximum(), 0);
  EXPECT_TRUE(p->MyZuRec.empty());
  p->Button1->click();
  EXPECT_EQ(b.dialogs->shown, QStringList{QStringLiteral("図形が選択されていません！")});
  EXPECT_EQ(p->result(), 0);
  // A folder that does not exist behaves as an empty one.
  p->SetFolder(dir.filePath(QStringLiteral("missing")));
  EXPECT_TRUE(p->jwkFilestr.isEmpty());
}

TEST(JwShapePicker, PagesOfExactlyAPageAndOneMore) {
  Board b;
  QTemporaryDir dir;
  for (int i = 0; i < 16; ++i) Write(dir.filePath(QStringLiteral("s%1.jwk").arg(i, 2, 10, QLatin1Char('0'))), OneLineJwk(1000));
  Write(dir.filePath(QStringLiteral("notes.txt")), "x");
  {
    auto p = Picker(b, dir.path());
    EXPECT_EQ(p->jwkFilestr.size(), 16);
    EXPECT_EQ(p->UpDown1->maximum(), 0);
    EXPECT_EQ(p->MyZuRec.size(), 16u);
    EXPECT_EQ(p->MyZuRec[0].FileName, QStringLiteral("s00 1/100"));
  }
  Write(dir.filePath(QStringLiteral("s16.jwk")), OneLineJwk(1000));
  auto p = Picker(b, dir.path());
  EXPECT_EQ(p->UpDown1->maximum(), 1);
  p->UpDown1->setValue(1);
  ASSERT_EQ(p->MyZuRec.size(), 1u);
  EXPECT_EQ(p->MyZuRec[0].FileName, QStringLiteral("s16 1/100"));
  p->SelectCell(0, 0);
  EXPECT_EQ(p->Sentaku_no, 16);
  EXPECT_EQ(p->SelectFileName, dir.filePath(QStringLiteral("s16.jwk")));
  // A blank cell of the last page clears the selection; "決定" then warns.
  p->SelectCell(1, 0);
  EXPECT_EQ(p->Sen_index, -1);
  EXPECT_TRUE(p->SelectFileName.isEmpty());
  p->Button1->click();
  EXPECT_EQ(b.dialogs->shown.size(), 1);
}

TEST(JwShapePicker, ClosingByButtonsGridAndCloseBox) {
  Board b;
  QTemporaryDir dir, other;
  Write(dir.filePath(QStringLiteral("a.jwk")), OneLineJwk(1000));
  Write(other.filePath(QStringLiteral("b.jwk")), OneLineJwk(1000));
  // A right release with nothing selected closes with an empty result.
  {
    auto p = Picker(b, dir.path());
    Release(p->DrawGrid1, Qt::RightButton);
    EXPECT_EQ(p->result(), int(QDialog::Accepted));
    EXPECT_TRUE(p->SelectFileName.isEmpty());
  }
  // A double click on a cell closes with it, without a warning.
  {
    auto p = Picker(b, dir.path());
    GridClick(p->DrawGrid1, QPoint(20, 20), true);
    EXPECT_EQ(p->result(), int(QDialog::Accepted));
    EXPECT_EQ(p->SelectFileName, dir.filePath(QStringLiteral("a.jwk")));
  }
  // After a folder change the selection is gone but the earlier file is still the result:
  // "決定" warns, a right release returns it; "ｷｬﾝｾﾙ" empties it.
  {
    auto p = Picker(b, dir.path());
    p->SelectCell(0, 0);
    p->SetFolder(other.path());
    EXPECT_EQ(p->Sen_index, -1);
    EXPECT_EQ(p->SelectFileName, dir.filePath(QStringLiteral("a.jwk")));
    p->Button1->click();
    EXPECT_EQ(b.dialogs->shown.size(), 1);
    EXPECT_NE(p->result(), int(QDialog::Accepted));
    Release(p->DrawGrid1, Qt::RightButton);
    EXPECT_EQ(p->SelectFileName, dir.filePath(QStringLiteral("a.jwk")));
    p->Button2->click();
    EXPECT_TRUE(p->SelectFileName.isEmpty());
    EXPECT_EQ(p->Folder(), QDir::cleanPath(other.path()));
  }
  // A left release without a double click keeps the picker open.
  {
    auto p = Picker(b, dir.path());
    GridClick(p->DrawGrid1, QPoint(20, 20));
    EXPECT_EQ(p->result(), 0);
    EXPECT_EQ(p->Sen_index, 0);
  }
}

TEST(JwShapePicker, SizeBoxesGoBackToPageZeroAndAreWrittenBack) {
  Board b;
  QTemporaryDir dir;
  for (int i = 0; i < 20; ++i) Write(dir.filePath(QStringLiteral("s%1.jwk").arg(i, 2, 10, QLatin1Char('0'))), OneLineJwk(1000));
  {
    auto p = Picker(b, dir.path());
    p->UpDown1->setValue(1);
    p->SelectCell(0, 0);
    p->ComboBox1->setCurrentIndex(2);
    emit p->ComboBox1->activated(2);
    EXPECT_EQ(p->w_bunkazu, 3);
    EXPECT_EQ(p->All_index, 12);
    EXPECT_EQ(p->UpDown1->value(), 0);
    EXPECT_EQ(p->Sen_index, -1);
    EXPECT_EQ(p->MyZuRec.size(), 12u);
    EXPECT_EQ(p->UpDown1->maximum(), 1);
  }
  EXPECT_EQ(settings().shapePicker.Yoko, 3);
  EXPECT_EQ(settings().shapePicker.tate, 4);
  // A stored count of 0 starts with 4 × 4.
  settings().shapePicker.Yoko = 0;
  settings().shapePicker.tate = 2;
  auto p = Picker(b, dir.path());
  EXPECT_EQ(p->w_bunkazu, 4);
  EXPECT_EQ(p->h_bunkazu, 4);
  EXPECT_EQ(p->ComboBox1->currentIndex(), 3);
}

TEST(JwShapePicker, CapitalExtensionsAndUnreadableFiles) {
  Board b;
  QTemporaryDir dir;
  CopyFixture(QStringLiteral("jwk_file_fuzz_corpus/door.jwk"), dir.filePath(QStringLiteral("a-door.jwk")));
  Write(dir.filePath(QStringLiteral("b-broken.jwk")), QByteArray("not a shape library"));
  CopyFixture(QStringLiteral("jws_archive_fuzz_corpus/window-v420.jws"), dir.filePath(QStringLiteral("C-WINDOW.JWS")));
  auto p = Picker(b, dir.path());
  ASSERT_EQ(p->jwkFilestr, (QStringList{"a-door.jwk", "b-broken.jwk", "C-WINDOW.JWS"}));
  ASSERT_EQ(p->MyZuRec.size(), 3u);
  EXPECT_TRUE(p->MyZuRec[0].loaded);
  EXPECT_EQ(p->MyZuRec[0].FileName, QStringLiteral("a-door 1/50"));
  // The broken file leaves only its own cell blank, with its name, and says why.
  EXPECT_FALSE(p->MyZuRec[1].loaded);
  EXPECT_EQ(p->MyZuRec[1].FileName, QStringLiteral("b-broken"));
  EXPECT_TRUE(p->StatusPanel1->text().contains(QStringLiteral("b-broken.jwk"))) << p->StatusPanel1->text().toStdString();
  EXPECT_TRUE(p->MyZuRec[2].loaded);
  EXPECT_TRUE(p->MyZuRec[2].FileName.startsWith(QStringLiteral("C-WINDOW 1/")));
  EXPECT_LT(p->MyZuRec[2].Left_x, p->MyZuRec[2].right_x);
  // Painting every cell, the selected one too, on both flavours leaves the picker working.
  p->SelectCell(0, 0);
  for (bool smooth : {false, true}) {
    b.box->drawSettings.FDi2D_han = smooth;
    QImage img(530, 450, QImage::Format_RGB32);
    p->DrawGrid1->render(&img);
    const QRect cell = p->DrawGrid1->CellRect(0, 0);
    // The teal of the selected cell at its lower left corner, the black grid beside it.
    EXPECT_EQ(img.pixelColor(cell.left() + 1, cell.bottom() - 1), QColor(0, 128, 128)) << smooth;
    EXPECT_EQ(img.pixelColor(cell.right() + 1, cell.bottom() - 1), QColor(Qt::black)) << smooth;
  }
}

TEST(JwShapePicker, ColourSetting) {
  Board b;
  QTemporaryDir dir;
  auto p = Picker(b, dir.path());
  EXPECT_TRUE(p->SpeedButton3->isChecked());
  p->ColourChosen(3);
  EXPECT_EQ(settings().shapePicker.ShapeColourPen, 4);
  EXPECT_EQ(settings().shapePicker.ShapeColourMode, 1);
  EXPECT_TRUE(p->SpeedButton4->isChecked());
  p->SpeedButton3->click();
  EXPECT_EQ(settings().shapePicker.ShapeColourMode, 0);
  p.reset();
  settings().shapePicker.ShapeColourMode = 1;
  auto q = Picker(b, dir.path());
  EXPECT_TRUE(q->SpeedButton4->isChecked());
  EXPECT_EQ(q->MColorBox1->currentIndex(), 3);
}

// Runs the event loop until `done` holds; fails after a minute of events without it.
template <class Done>
void RunEventsUntil(Done done) {
  QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ASSERT_TRUE(done());
}

// Opened at the main window's size on a folder among three hundred, the picker shows that folder
// in its tree once the file system's reading has put every sibling above it, and its colour box
// gets the width it asks for, enough for the widest entry.
TEST(JwShapePicker, OpenedTheTreeShowsItsFolderAndTheColourBoxIsWhole) {
  Board b;
  QTemporaryDir dir;
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(QDir(dir.path()).mkdir(QString::asprintf("d%03d", i)));
  const QString folder = QDir(dir.path()).filePath(QStringLiteral("d250"));
  Tz_view p(*b.box);
  p.resize(1024, 720);
  p.SetFolder(folder);
  p.show();
  auto* model = static_cast<QFileSystemModel*>(p.ShellTreeView1->model());
  const QPersistentModelIndex index(model->index(folder));
  ASSERT_TRUE(index.isValid());
  // Read and sorted: the folder's siblings stand above it.
  RunEventsUntil([&] { return model->rowCount(index.parent()) == 300 && index.row() == 250; });
  QCoreApplication::processEvents();
  EXPECT_EQ(p.ShellTreeView1->currentIndex(), QModelIndex(index));
  const QRect item = p.ShellTreeView1->visualRect(index);
  EXPECT_TRUE(item.intersects(p.ShellTreeView1->viewport()->rect()))
      << item.y() << " outside " << p.ShellTreeView1->viewport()->height();

  TMColorBox& box = *p.MColorBox1;
  EXPECT_TRUE(box.isVisible());
  EXPECT_GE(box.width(), box.sizeHint().width());
  QStyleOptionComboBox opt;
  opt.initFrom(&box);
  const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box);
  QFont font = box.font();
  font.setPointSize(9);
  EXPECT_GE(field.width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("[10]")) + 8);
}

// ---- The panel

struct PanelBoard : Board {
  QTemporaryDir dir;
  std::unique_ptr<TFrame19> panel;
  PanelBoard() {
    box->FWriteGrupe_No() = 3;
    box->FGrupe_Scale()[3] = 50;
    Write(dir.filePath(QStringLiteral("line.jwk")), OneLineJwk(1000));
    panel = std::make_unique<TFrame19>(*this);
    panel->pickerFolder = dir.path();
    panel->FrameResize();
  }
  // "選択" with the picker answered by a double click on the first cell.
  void Choose() {
    dialogs->onModal = [](QDialog& d) {
      auto& p = static_cast<Tz_view&>(d);
      p.DrawGrid1->resize(530, 450);
      GridClick(p.DrawGrid1, QPoint(20, 20), true);
      return d.result();
    };
    panel->SpeedButton1->click();
  }
  const std::vector<Rdata>& Buffer() { return box->MyDraw1().FCopydata; }
};

TEST(JwShapesPanel, AChosenShapeIsPlacedByEveryClickAtTheDrawingsScale) {
  PanelBoard b;
  EXPECT_TRUE(b.panel->SpeedButton9->isChecked());
  EXPECT_TRUE(b.panel->SpeedButton3->isEnabled());
  b.panel->ComboBCalc1->setEditText(QStringLiteral("2,2"));
  b.Choose();
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  ASSERT_EQ(b.Buffer().size(), 1u);
  // 1000 at 1:100 is 10 paper millimetres; in a group of 1:50 it is 20.
  EXPECT_NEAR(b.Buffer()[0].x2 - b.Buffer()[0].x1, 20, 1e-9);
  EXPECT_EQ(b.Buffer()[0].col, 2);
  // Placed at scale 1,1 whatever the box shows.
  EXPECT_EQ(b.box->SunPo.b_x, 1);
  EXPECT_EQ(b.box->SunPo.b_y, 1);
  EXPECT_TRUE(b.panel->zusentakugo_han);
  b.Click(100, 50);
  b.Click(-100, 0);
  ASSERT_EQ(b.Elements().size(), 2u);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  for (const Rdata& d : b.Elements()) EXPECT_NEAR(std::fabs(d.x2 - d.x1), 20, 1e-9);
  Undo2(*b.box);
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_NEAR(b.Elements()[0].x1, 100, 1e-9);
  EXPECT_EQ(b.panel->pickerFolder, QDir::cleanPath(b.dir.path()));
}

TEST(JwShapesPanel, ColourModeOneGivesTheLinesThePen) {
  PanelBoard b;
  settings().shapePicker.ShapeColourMode = 1;
  settings().shapePicker.ShapeColourPen = 6;
  b.Choose();
  ASSERT_EQ(b.Buffer().size(), 1u);
  EXPECT_EQ(b.Buffer()[0].col, 6);
}

TEST(JwShapesPanel, NothingChosenOrAnUnreadableFileLeavesTheBufferEmpty) {
  PanelBoard b;
  b.dialogs->onModal = [](QDialog& d) { return d.result(); };  // the close box
  b.panel->SpeedButton1Click();
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_TRUE(b.panel->zusentakugo_han);
  b.dialogs->shown.clear();  // the picker's caption
  Write(b.dir.filePath(QStringLiteral("bad.jws")), QByteArray("JwsX"));
  EXPECT_FALSE(b.panel->LoadShape(b.dir.filePath(QStringLiteral("bad.jws"))));
  ASSERT_EQ(b.dialogs->shown.size(), 1) << b.dialogs->shown.join("/").toStdString();
  EXPECT_TRUE(b.dialogs->shown[0].contains(QStringLiteral("bad.jws"))) << b.dialogs->shown[0].toStdString();
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_TRUE(b.Buffer().empty());
}

TEST(JwShapesPanel, MirrorCycleAndScalePresets) {
  PanelBoard b;
  RkoteiSun& s = b.box->SunPo;
  s.b_x = s.b_y = 1;
  const std::pair<double, double> cycle[] = {{-1, 1}, {1, -1}, {1, 1}};
  for (const auto& [x, y] : cycle) {
    b.panel->ComboBCalc1ContextPopup();
    EXPECT_EQ(s.b_x, x);
    EXPECT_EQ(s.b_y, y);
  }
  EXPECT_EQ(b.panel->ComboBCalc1->currentText(), QStringLiteral("1,1"));
  b.panel->ComboBCalc1ContextPopup();
  b.panel->N1001Click(70);
  EXPECT_DOUBLE_EQ(s.b_x, -0.7);
  EXPECT_DOUBLE_EQ(s.b_y, 0.7);
  EXPECT_EQ(b.panel->_count, 0);
  EXPECT_EQ(b.panel->ComboBCalc1->currentText(), QStringLiteral("-0.7,0.7"));
}

TEST(JwShapesPanel, AngleButtons) {
  PanelBoard b;
  double& a = b.box->SunPo.H_kakudo;
  const std::pair<double, double> turns[] = {{300, 30}, {-100, 350}, {0, 90}, {270, 0}};
  for (const auto& [from, to] : turns) {
    a = from;
    b.panel->SpeedButton18->click();
    EXPECT_EQ(a, to) << from;
    EXPECT_EQ(b.panel->ComboCalc1->currentText(), QString::number(to));
  }
  // "角度毎": the box's number added by the left button, taken away by the right; the box keeps it.
  a = 10;
  CommitText(b.panel->ComboCalc1, QStringLiteral("30"));
  a = 10;
  Press(b.panel->SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(a, 40);
  Press(b.panel->SpeedButton2, Qt::RightButton);
  Press(b.panel->SpeedButton2, Qt::RightButton);
  EXPECT_EQ(a, -20);
  EXPECT_EQ(b.panel->ComboCalc1->currentText(), QStringLiteral("30"));
  // Text that is no number changes nothing and says so.
  b.panel->ComboCalc1->setEditText(QStringLiteral("3a"));
  Press(b.panel->SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(a, -20);
  EXPECT_EQ(b.dialogs->shown.size(), 1);
  // 1125: the angle read from a line shows in the box.
  a = 33.5;
  EXPECT_TRUE(b.panel->CadMessage(panel_note::kValueRead));
  EXPECT_EQ(b.panel->ComboCalc1->currentText(), QStringLiteral("33.5"));
  EXPECT_DOUBLE_EQ(b.panel->ComboCalc1->Anser, 33.5);
  EXPECT_FALSE(b.panel->CadMessage(9999));
}

TEST(JwShapesPanel, SpaceSwitchesModesBeforeAChoiceAndTurnsAfterIt) {
  PanelBoard b;
  QLineEdit* edit = b.panel->ComboCalc1->lineEdit();
  SpaceIn(edit);
  EXPECT_TRUE(b.panel->SpeedButton3->isChecked());  // before a choice Space switches the mode
  EXPECT_FALSE(b.panel->zusentakugo_han);
  b.panel->SpeedButton9->click();
  b.Choose();
  const double steps[] = {90, 180, 270, 0};
  for (double to : steps) {
    SpaceIn(edit);
    EXPECT_EQ(b.box->SunPo.H_kakudo, to);
  }
  CommitText(b.panel->ComboCalc1, QStringLiteral("45"));
  SpaceIn(b.panel->ComboBCalc1->lineEdit());
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
}

TEST(JwShapesPanel, WheelStepsBelowThreeAreLeftAlone) {
  PanelBoard b;
  QWidget area;
  area.resize(800, 60);
  b.panel->setParent(&area);
  b.Choose();
  const QPoint over = b.panel->mapToGlobal(QPoint(10, 10));
  EXPECT_FALSE(b.panel->FrameMouseWheel(2, over));
  EXPECT_FALSE(b.panel->FrameMouseWheel(-2, over));
  EXPECT_TRUE(b.panel->FrameMouseWheel(120, over));
  EXPECT_TRUE(b.panel->SpeedButton9->isChecked());
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);  // the shape mode was not restarted
  EXPECT_TRUE(b.panel->FrameMouseWheel(-120, over));
  EXPECT_TRUE(b.panel->SpeedButton3->isChecked());
  EXPECT_TRUE(b.panel->FrameMouseWheel(120, over));
  EXPECT_TRUE(b.panel->SpeedButton9->isChecked());
  b.panel->setParent(nullptr);
}

TEST(JwShapesPanel, StockGoesToTheClipboardAndBackLineModeToTheCanvas) {
  PanelBoard b;
  b.Choose();
  b.panel->SpeedButton19->click();
  b.box->All_Esc(false);
  ASSERT_TRUE(b.Buffer().empty());
  Clip_Get(*b.box, 1.0, 110000);
  ASSERT_EQ(b.Buffer().size(), 1u);
  b.panel->ComboBox3->setCurrentIndex(1);
  EXPECT_EQ(b.box->FSenUrakesi, 1);  // the list's choice outlives the cancel of "選択"
  b.panel->SpeedButton6->click();
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
}

TEST(JwShapesPanel, BackLineModeCutsTheLineBehindThePlacedShapeInItsUndoStep) {
  PanelBoard b;
  // A square of 1000 at 1:100 in pen 1: 20 millimetres in the 1:50 write group.
  Bytes sq;
  sq.zeros(200);
  QByteArray fields("4,0,0,0,0,0,1,0,100");
  fields.resize(200, '\0');
  sq.raw(fields);
  const float corners[5][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    sq.f32(corners[i][0]).f32(corners[i][1]).f32(corners[i + 1][0]).f32(corners[i + 1][1]).u8(1).u8(1).u8(0).u8(0).u16(0);
  Write(b.dir.filePath(QStringLiteral("0square.jwk")), sq.data);
  Tdrawinp& st = b.box->MyDraw1();
  st.FRead_Check.fill(2);
  b.box->FSenUrakesicol.set(1);
  b.box->SunPo.UrakesiSenTyp = 1;
  st.Dcls();
  Rdata crossing;
  crossing.ztyp = DrSen;
  crossing.typ = 1, crossing.col = 5;
  crossing.x1 = 60, crossing.y1 = 105, crossing.x2 = 160, crossing.y2 = 105;
  st.data_add(crossing);
  const auto before = test::ElementBytes(st);
  b.panel->ComboBox3->setCurrentIndex(1);
  b.Choose();
  ASSERT_EQ(b.Buffer().size(), 4u);
  EXPECT_EQ(b.box->FSenUrakesi, 1);  // the list's choice outlives the cancel of "選択"
  b.Click(100, 100);
  std::vector<std::pair<double, double>> pieces;
  for (const Rdata& d : st.Fdata)
    if (d.ztyp == DrSen && d.col == 5) pieces.emplace_back(std::min(d.x1, d.x2), std::max(d.x1, d.x2));
  std::sort(pieces.begin(), pieces.end());
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].second, 100, 1e-9);
  EXPECT_NEAR(pieces[1].first, 120, 1e-9);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(st), before);
}

TEST(JwShapesPanel, SetUpReadsTheStoredLayerModeAndLists) {
  Board b;
  settings().memoLayer.jwLayer_Hozi = 2;
  settings().panelState.set<uint8_t>(TFrame19::kModeEntry, 1);
  b.box->SunPo.H_kakudo = 45;
  TFrame19 panel(b);
  panel.FrameResize();
  EXPECT_TRUE(panel.SpeedButton6->isChecked());
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_TRUE(panel.SpeedButton3->isChecked());  // a stored fittings mode opens the fittings mode
  EXPECT_EQ(panel.ComboBCalc1->count(), 7);
  EXPECT_EQ(panel.ComboCalc4->count(), 8);
  const QStringList lists = panel.StoredLists();
  ASSERT_EQ(lists.size(), 9);
  EXPECT_TRUE(lists[0].startsWith(QStringLiteral("1,1")) && lists[0].contains(QStringLiteral("1.5,1.5")));
}

}  // namespace
}  // namespace kelvo
