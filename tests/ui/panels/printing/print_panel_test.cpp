// The print panel offscreen over a memory printer, with scripted dialogs and the canvas's
// notifications handed over as the main window does: scale and angle boxes, the frame type
// dialog, pages per frame type, continuous printing with its cancel and unreadable files, a
// refused page, and the small dialogs.
#include "canvas/canvas_fixture.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/printing/print_frame_commands.h"
#include "canvas/entity_commit.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/printer.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "support/metafile_records.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_delivery.h"
#include "ui/panels/printing/print_dialogs.h"
#include "ui/panels/printing/print_panel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct PrintBoard : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  // A 100 x 50 mm printable page at 20 dots per inch.
  ScopedMemoryPrinter memory{QSizeF(100, 50), 20};
  ComboListStore store;
  MainWindowSettings window;
  QList<QPair<QString, QString>> runFiles;
  QStringList unreadable;
  QStringList loaded;
  bool listChosen = false;  // what the continuous print dialog answers
  int listDialogs = 0;

  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  MainWindowSettings* WindowSettings() override { return &window; }
  QString drawingFolder;  // where the drawing's file is
  QString DrawingFolder() const override { return drawingFolder; }
  QString documentTitle;  // the drawing's name in the window's title
  QString DocumentTitle() const override { return documentTitle; }
  QList<QPair<QString, QString>> PrintRunFiles() const override { return runFiles; }
  bool ChoosePrintFiles() override {
    ++listDialogs;
    return listChosen;
  }
  // What a load says in a message box, by file: an unreadable file why, a read one what it left out.
  QMap<QString, QString> loadSays;
  bool LoadPrintFile(const QString& name) override {
    if (loadSays.contains(name)) dialogs().message(loadSays.value(name), MsgKind::Information, MsgButtons::Ok);
    if (unreadable.contains(name)) return false;
    loaded << name;
    return true;
  }

  PrintBoard() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300;
    box->left_y = -200;
    box->Right_x = 340;
    box->Right_y = 280;
    box->FGrupe_Scale().fill(1.0);
    box->MyDraw1().FRead_Check.fill(2);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  int Px(double x) { return box->WorldToPixelX(x); }
  int Py(double y) { return box->WorldToPixelY(y); }
  void Click(double x, double y) {
    box->MouseMove(0, Px(x), Py(y));
    box->MouseDown(mbLeft, 8, Px(x), Py(y));
    box->MouseUp(mbLeft, 0, Px(x), Py(y));
  }
  void Line(double x1, double y1, double x2, double y2) {
    box->MyDraw1().data_add(LineElement(x1, y1, x2, y2, 1, 1, 0, 0));
  }
};

// A panel set up as the main window opens it, its waits counted instead of waited.
struct OpenPanel {
  explicit OpenPanel(PrintBoard& b) : panel(b) {
    panel.FrameResize();
    panel.printSleep = [this](int ms) {
      waits.push_back(ms);
      if (onWait) onWait();
    };
  }
  TFrame8 panel;
  std::vector<int> waits;
  std::function<void()> onWait;
};

// Fixes the frame with its lower-left corner at the origin and hands the notification over.
void FixFrame(PrintBoard& b, TFrame8& panel) {
  b.box->SunPo.P_kiten = 2;
  b.Click(0, 0);
  test::DeliverPosted(b.ports, panel);
}

TEST(PrintPanel, OpensOnTheFrameCommandWithThePrintersPageAndItsOutputsOff) {
  PrintBoard b;
  OpenPanel o(b);
  EXPECT_EQ(b.box->FButonType, dtprintsen);
  EXPECT_DOUBLE_EQ(b.box->Print_width, 100);
  EXPECT_DOUBLE_EQ(b.box->Print_Height, 50);
  EXPECT_DOUBLE_EQ(b.box->Pmm_x, 20 / 25.4);
  EXPECT_FALSE(o.panel.SpeedButton1->isEnabled());
  FixFrame(b, o.panel);
  for (QToolButton* out : {o.panel.SpeedButton1, o.panel.SpeedButton8, o.panel.SpeedButton16, o.panel.SpeedButton4})
    EXPECT_TRUE(out->isEnabled());
  // The file list can be chosen.
  EXPECT_TRUE(o.panel.SpeedButton15->isEnabled());
  // A right click on the fixed frame releases it: the outputs go off again.
  b.box->MouseDown(mbRight, 16, b.Px(0), b.Py(0));
  b.box->MouseUp(mbRight, 0, b.Px(0), b.Py(0));
  test::DeliverPosted(b.ports, o.panel);
  EXPECT_FALSE(o.panel.SpeedButton1->isEnabled());
}

// The printer dialog starts on the drawing's paper and orientation; opened again for the same paper
// it keeps what the user chose in it. A cancelled dialog chose nothing: the next one starts on the
// drawing's paper again.
TEST(PrintPanel, ThePrinterDialogStartsOnTheDrawingsSheet) {
  PrintBoard b;
  OpenPanel o(b);
  b.box->FPapa_No() = 3;  // A3, landscape as drawn
  const Rpapa& a3 = b.box->Fpapa[3];
  b.memory->setupAnswer = false;
  o.panel.SpeedButton2Click();
  EXPECT_EQ(b.memory->sheet, QSizeF(a3.w, a3.h));
  EXPECT_GT(b.memory->sheet.width(), b.memory->sheet.height());
  b.memory->sheet = QSizeF();
  o.panel.SpeedButton2Click();
  EXPECT_EQ(b.memory->sheet, QSizeF(a3.w, a3.h)) << "a cancelled dialog kept its sheet";
  b.memory->setupAnswer = true;
  o.panel.SpeedButton2Click();
  b.memory->sheet = QSizeF(210, 297);  // what the user chose in the dialog
  o.panel.SpeedButton2Click();
  EXPECT_EQ(b.memory->sheet, QSizeF(210, 297));
  b.box->FPapa_No() = 4;
  o.panel.SpeedButton2Click();
  EXPECT_EQ(b.memory->sheet, QSizeF(b.box->Fpapa[4].w, b.box->Fpapa[4].h));
}

// The floating frame is on the drawing as soon as the panel opens, where the pointer last was,
// without waiting for the pointer to come back onto the drawing; a move then carries it along.
TEST(PrintPanel, TheFloatingFrameShowsWhenThePanelOpens) {
  PrintBoard b;
  b.box->All_Esc(false);  // as the main window cancels the running command before a panel opens
  b.box->Mouseichi_x = 20, b.box->Mouseichi_y = 30;
  const QImage before = ShownImage(*b.box).copy();
  OpenPanel o(b);
  EXPECT_FALSE(b.box->P_Switch);
  const auto changed = [&](double x, double y) {
    const QPoint p(b.Px(x), b.Py(y));
    return ShownImage(*b.box).pixel(p) != before.pixel(p);
  };
  EXPECT_TRUE(changed(b.box->Pleft_x, b.box->Pleft_y));
  EXPECT_TRUE(changed(b.box->PRight_x, b.box->PRight_y));
  const double nearX = b.box->Pleft_x, nearY = b.box->Pleft_y;
  // A move takes the outline off its old place.
  b.box->MouseMove(0, b.Px(-200), b.Py(-150));
  EXPECT_FALSE(b.box->P_Switch);
  EXPECT_FALSE(changed(nearX, nearY));
}

TEST(PrintPanel, TheScaleBoxIsHeldWithinTheSpinRangeAndANonNumberKeepsTheScale) {
  PrintBoard b;
  OpenPanel o(b);
  struct Case {
    const char* text;
    double scale;
  };
  for (const Case& c : {Case{"700", 5.0}, Case{"10", 0.25}, Case{"abc", 0.25}, Case{"82", 0.82}}) {
    SCOPED_TRACE(c.text);
    o.panel.ComboCalc1->setEditText(QString::fromUtf8(c.text));
    o.panel.ComboCalc1Click();
    EXPECT_DOUBLE_EQ(b.box->FPrintbairitu, c.scale);
    EXPECT_EQ(o.panel.SpinEdit1->value(), static_cast<int>(c.scale * 100 + 0.5));
  }
}

TEST(PrintPanel, APresetSetsTheScaleAndTakesTheFixedFrameOff) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  ASSERT_TRUE(o.panel.SpeedButton1->isEnabled());
  QAction* preset = nullptr;
  for (QAction* a : o.panel.PopupMenu1->actions())
    if (a->text() == QStringLiteral("A2→A3  A3→A4  70%")) preset = a;
  ASSERT_NE(preset, nullptr);
  preset->trigger();
  EXPECT_EQ(o.panel.ComboCalc1->currentText(), QStringLiteral("70"));
  EXPECT_DOUBLE_EQ(b.box->FPrintbairitu, 0.7);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_FALSE(o.panel.SpeedButton1->isEnabled());
  // The same scale again changes nothing.
  FixFrame(b, o.panel);
  preset->trigger();
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_TRUE(o.panel.SpeedButton1->isEnabled());
}

TEST(PrintPanel, AReadAngleIsWrappedOnceAndTilesKeepTheAngleAtZero) {
  PrintBoard b;
  OpenPanel o(b);
  b.box->SunPo.H_kakudo = -30;
  o.panel.CadMessage(panel_note::kValueRead);
  EXPECT_EQ(o.panel.ComboCalc2->currentText(), QStringLiteral("330"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.pri_kakudo, 330);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  b.box->Fprint_htyp = 3;
  b.box->SunPo.H_kakudo = 45;
  o.panel.CadMessage(panel_note::kValueRead);
  EXPECT_EQ(b.box->SunPo.pri_kakudo, 0);
  EXPECT_EQ(o.panel.ComboCalc2->currentText(), QStringLiteral("0"));
  o.panel.ComboCalc2->setEditText(QStringLiteral("30"));
  o.panel.ComboCalc2Click();
  EXPECT_EQ(b.box->SunPo.pri_kakudo, 0);
  EXPECT_EQ(o.panel.ComboCalc2->currentText(), QStringLiteral("0"));
}

// Answers the frame type dialog: `act` edits it, then OK is clicked.
void AnswerFrameDialog(PrintBoard& b, std::function<void(TFprintbun1&)> act) {
  b.scripted->onModal = [act](QDialog& d) {
    auto& f = dynamic_cast<TFprintbun1&>(d);
    f.FormActivate();
    act(f);
    f.Button1->click();
    return f.result();
  };
}

TEST(PrintPanel, TheFrameDialogsCountsAreHeldAndTakenOnlyOnEnter) {
  PrintBoard b;
  OpenPanel o(b);
  struct Case {
    const char* pair;
    bool enter;
    int cols, rows;
  };
  b.box->Fpr_mai_x = 2, b.box->Fpr_mai_y = 3;
  for (const Case& c : {Case{"0,0", true, 1, 1}, Case{"60,40", true, 50, 30}, Case{"4,5", false, 50, 30},
                        Case{"2.5,3.5", true, 2, 4}}) {
    SCOPED_TRACE(c.pair);
    AnswerFrameDialog(b, [&c](TFprintbun1& f) {
      f.RadioButton[3]->click();
      f.ComboBCalc1->setEditText(QString::fromUtf8(c.pair));
      if (c.enter) test::Enter(f.ComboBCalc1);
    });
    b.box->SunPo.pri_kakudo = 30;
    o.panel.SpeedButton14Click();
    EXPECT_EQ(b.box->Fprint_htyp, 3);
    EXPECT_EQ(b.box->Fpr_mai_x, c.cols);
    EXPECT_EQ(b.box->Fpr_mai_y, c.rows);
    EXPECT_EQ(b.box->SunPo.pri_kakudo, 0);  // tiles are never turned
  }
}

TEST(PrintPanel, AGapThatIsNoIntegerSaysSoAndKeepsTheDialogOpen) {
  PrintBoard b;
  TFprintbun1 f;
  f.aki_x = 5, f.aki_y = 7;
  f.FormActivate();
  f.ComboCalc1->setEditText(QStringLiteral("2.5"));
  f.Button1Click();
  EXPECT_FALSE(f.FHan);
  EXPECT_EQ(f.aki_x, 5);
  EXPECT_EQ(b.scripted->shown.size(), 1);
  f.ComboCalc1->setEditText(QStringLiteral("-3"));
  f.Button1Click();
  EXPECT_TRUE(f.FHan);
  EXPECT_EQ(f.aki_x, -3);
  EXPECT_EQ(f.aki_y, 7);
}

TEST(PrintPanel, PagesPerFrameType) {
  struct Case {
    const char* what;
    uint8_t htyp;
    size_t pages;
  };
  for (const Case& c : {Case{"one sheet", 0, 1}, Case{"two sheets", 1, 2}, Case{"four sheets", 2, 4},
                        Case{"2 x 2 tiles, tile (1, 2) empty", 3, 3}}) {
    SCOPED_TRACE(c.what);
    PrintBoard b;
    // One line in each of the tiles (1, 1), (2, 1) and (2, 2) of a 100 x 50 frame at the origin.
    b.Line(10, 10, 20, 20);
    b.Line(110, 10, 120, 20);
    b.Line(110, -20, 120, -10);
    OpenPanel o(b);
    FixFrame(b, o.panel);
    b.box->Fprint_htyp = c.htyp, b.box->Fpr_mai_x = 2, b.box->Fpr_mai_y = 2;
    o.panel.SpeedButton1Click();
    EXPECT_EQ(b.memory->pages.size(), c.pages);
    EXPECT_FALSE(b.memory->Printing());
    EXPECT_EQ(o.panel.Progress(), nullptr);
    EXPECT_EQ(o.waits.front(), 100);  // t_time 0: 100 ms for one drawing
    // The first page shows the line of the first sheet.
    const QImage& page = b.memory->pages[0];
    bool ink = false;
    for (int y = 0; y < page.height() && !ink; ++y)
      for (int x = 0; x < page.width() && !ink; ++x) ink = QColor(page.pixel(x, y)) != QColor(Qt::white);
    EXPECT_TRUE(ink);
  }
}

TEST(PrintPanel, TheJobIsNamedWithTheDrawingsName) {
  PrintBoard b;
  b.documentTitle = QStringLiteral("plan.jww");
  OpenPanel o(b);
  FixFrame(b, o.panel);
  o.panel.SpeedButton1Click();
  EXPECT_EQ(b.memory->documents, 1);
  EXPECT_EQ(b.memory->documentName, QStringLiteral("plan.jww"));
}

TEST(PrintPanel, ARefusedPageStillEndsTheDocumentAndClosesTheBox) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.box->Fprint_htyp = 2;
  b.memory->failNewPage = true;
  o.panel.SpeedButton1Click();
  EXPECT_FALSE(b.memory->Printing());
  EXPECT_EQ(b.memory->pages.size(), 1u);
  EXPECT_EQ(o.panel.Progress(), nullptr);
  ASSERT_EQ(b.scripted->shown.size(), 1);
}

TEST(PrintPanel, ContinuousPrintOfThreeFilesWithTwoSheetsGivesSixPages) {
  PrintBoard b;
  b.window.t_time = 0.25;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.box->Fprint_htyp = 1;
  b.runFiles = {{"a", "a.kdv"}, {"b", "b.kdv"}, {"c", "c.kdv"}};
  o.panel.ren_pri_han = true;
  b.scripted->answers = {MsgAnswer::Yes};
  o.panel.SpeedButton1Click();
  EXPECT_EQ(b.scripted->shown.value(0), QStringLiteral("ファイル連続印刷を開始します。\n\r\n\r"));
  EXPECT_EQ(b.memory->pages.size(), 6u);
  // One document for the run, named with the program's title, not with its first drawing.
  EXPECT_EQ(b.memory->documents, 1);
  EXPECT_EQ(b.memory->documentNames, (QStringList{QGuiApplication::applicationDisplayName()}));
  EXPECT_EQ(b.loaded, (QStringList{"b.kdv", "c.kdv"}));  // the first was loaded when chosen
  EXPECT_EQ(o.waits.front(), 250);
}

TEST(PrintPanel, TheFileListButtonMakesPrintingRunTheListOnlyWhenOneWasChosen) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.runFiles = {{"a", "a.kdv"}, {"b", "b.kdv"}};
  b.listChosen = true;
  o.panel.SpeedButton15->click();
  EXPECT_EQ(b.listDialogs, 1);
  EXPECT_TRUE(o.panel.ren_pri_han);
  // The first drawing is loaded and the frame floats on it again: the outputs wait for it.
  EXPECT_EQ(b.loaded, QStringList{"a.kdv"});
  EXPECT_EQ(b.box->FButonType, dtprintsen);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_FALSE(o.panel.SpeedButton1->isEnabled());
  b.listChosen = false;  // kept without starting, or cancelled
  o.panel.SpeedButton15Click();
  EXPECT_FALSE(o.panel.ren_pri_han);
  o.panel.SpeedButton1Click();
  EXPECT_TRUE(b.scripted->shown.isEmpty());  // one drawing: no question
  EXPECT_EQ(b.memory->pages.size(), 1u);
}

TEST(PrintPanel, ACancelStopsTheRunAtTheNextCheck) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.runFiles = {{"a", "a.kdv"}, {"b", "b.kdv"}, {"c", "c.kdv"}};
  o.panel.ren_pri_han = true;
  b.scripted->answers = {MsgAnswer::Yes};
  QString label;
  o.onWait = [&] {
    Tprichk* box = o.panel.Progress();
    ASSERT_NE(box, nullptr);
    box->BitBtn1->click();
    label = box->Label1->text();
  };
  o.panel.SpeedButton1Click();
  EXPECT_EQ(label, QStringLiteral("b"));  // pressed while the second file waited
  EXPECT_EQ(b.memory->pages.size(), 1u);
  EXPECT_EQ(b.loaded, QStringList{"b.kdv"});
  EXPECT_FALSE(b.memory->Printing());
  EXPECT_EQ(o.panel.Progress(), nullptr);
  EXPECT_EQ(o.waits.front(), 1000);  // t_time 0: a second for a file list
}

TEST(PrintPanel, AnUnreadableFileOfTheListIsSkippedAndNamed) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.runFiles = {{"a", "a.kdv"}, {"b", "b.kdv"}, {"c", "c.kdv"}, {"d", "d.kdv"}};
  b.unreadable = {"b.kdv"};
  b.loadSays = {{"b.kdv", QStringLiteral("空のファイルです")}, {"c.kdv", QStringLiteral("ソリッド 79個")}};
  o.panel.ren_pri_han = true;
  b.scripted->answers = {MsgAnswer::Yes};
  o.panel.SpeedButton1Click();
  EXPECT_EQ(b.memory->pages.size(), 3u);
  EXPECT_EQ(b.memory->documents, 1);  // the file left out adds no blank page
  // The question, then one message after the run with the file left out, why, and what a printed
  // file's load left out.
  ASSERT_EQ(b.scripted->shown.size(), 2);
  const QString said = b.scripted->shown[1];
  EXPECT_TRUE(said.contains(QStringLiteral("b.kdv"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("空のファイルです"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("ソリッド 79個"))) << said.toStdString();
}

// What the first drawing's load says is kept for the one message after the run, and the run can
// start once the frame is fixed on that drawing; a first drawing that cannot be read starts none.
TEST(PrintPanel, TheFirstDrawingsWordsWaitForTheRunsOneMessage) {
  PrintBoard b;
  OpenPanel o(b);
  b.runFiles = {{"a", "a.kdv"}, {"b", "b.kdv"}};
  b.loadSays = {{"a.kdv", QStringLiteral("ソリッド 95個")}, {"b.kdv", QStringLiteral("画像 1個")}};
  b.listChosen = true;
  o.panel.SpeedButton15Click();
  EXPECT_TRUE(b.scripted->shown.isEmpty());
  ASSERT_TRUE(o.panel.ren_pri_han);
  FixFrame(b, o.panel);
  ASSERT_TRUE(o.panel.SpeedButton1->isEnabled());
  EXPECT_TRUE(o.panel.SpeedButton5->isEnabled());  // a fixed frame can be placed again
  b.scripted->answers = {MsgAnswer::Yes};
  o.panel.SpeedButton1->click();
  EXPECT_EQ(b.memory->pages.size(), 2u);
  ASSERT_EQ(b.scripted->shown.size(), 2);
  EXPECT_TRUE(b.scripted->shown[1].contains(QStringLiteral("ソリッド 95個"))) << b.scripted->shown[1].toStdString();
  EXPECT_TRUE(b.scripted->shown[1].contains(QStringLiteral("画像 1個"))) << b.scripted->shown[1].toStdString();
  // The list ran: "印刷実行" prints the drawing on the canvas again until a list is chosen anew.
  EXPECT_FALSE(o.panel.ren_pri_han);

  b.unreadable = {"a.kdv"};
  b.scripted->shown.clear();
  o.panel.SpeedButton15Click();
  EXPECT_FALSE(o.panel.ren_pri_han);
  ASSERT_EQ(b.scripted->shown.size(), 1);
  EXPECT_TRUE(b.scripted->shown[0].contains(QStringLiteral("a.kdv"))) << b.scripted->shown[0].toStdString();
}

TEST(PrintPanel, FrameWritingAddsTheSheetsAndTheNativeSaveWritesTheDrawing) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.box->Fprint_htyp = 1;
  o.panel.SpeedButton8Click();
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 8u);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_FALSE(o.panel.SpeedButton8->isEnabled());
  QTemporaryDir dir;
  b.scripted->files = {dir.filePath(QStringLiteral("part"))};
  o.panel.SaveAsNativeFile();
  EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("part.kdv"))).size(), 0);
}

TEST(PrintPanel, ClipOutputCopiesTheSheetOrSavesItOverTheOldFileOnlyWhenComplete) {
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  b.Line(10, 10, 60, 10);
  ScopedMemoryClipboard clip;
  // A release of either button over the button acts; the left one copies.
  test::Click(o.panel.SpeedButton4, QPoint(2, 2), Qt::LeftButton);
  const test::EmfFile f = test::ReadEmf(clip->formats.value(QStringLiteral("image/emf")));
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  const QSize paper = printer().PaperSizePixels();
  EXPECT_EQ(f.records[0].I(16), paper.width() - 1);
  EXPECT_EQ(f.records[0].I(20), paper.height() - 1);
  // The frame's line at the printer pixels of the mapping.
  const QPoint end = b.box->PrintFields().WorldToPrintPixel(60, 10);
  ASSERT_EQ(f.Of(test::kEmrLineTo).size(), 1u);
  EXPECT_EQ(f.Of(test::kEmrLineTo)[0].I(8), end.x());
  EXPECT_EQ(f.Of(test::kEmrLineTo)[0].I(12), end.y());
  EXPECT_TRUE(clip->formats.contains(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(clip->formats.contains(QStringLiteral("image/png")));
  clip->failWrites = true;
  o.panel.SpeedButton4MouseUp(Qt::LeftButton);
  EXPECT_EQ(b.scripted->shown.last(), QStringLiteral("クリップボードに書き込めません。"));

  // The right one saves: a cancelled dialog creates nothing; a save replaces the old file whole.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printdata.emf"));
  b.scripted->files = {std::nullopt};
  o.panel.SpeedButton4MouseUp(Qt::RightButton);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  b.scripted->files = {dir.filePath(QStringLiteral("printdata"))};
  test::Click(o.panel.SpeedButton4, QPoint(2, 2), Qt::RightButton);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const test::EmfFile s = test::ReadEmf(saved.readAll());
  ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
  EXPECT_EQ(s.Of(test::kEmrLineTo).size(), 1u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("printdata.emf")});
  // A folder that does not exist: said so, nothing written.
  b.scripted->files = {dir.filePath(QStringLiteral("no/such/printdata.emf"))};
  o.panel.SpeedButton4MouseUp(Qt::RightButton);
  EXPECT_TRUE(b.scripted->shown.last().contains(QStringLiteral("保存できません"))) << b.scripted->shown.last().toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

// The EMF save dialog opens in the drawing's folder, not wherever the program was started.
TEST(PrintPanel, MetafileSaveDialogStartsBesideTheDrawing) {
  struct InitialDialogs : ScriptedDialogs {
    QStringList initials;
    std::optional<QString> fileName(bool save, const QString& caption, const QString& filter,
                                    const QString& initial) override {
      initials << initial;
      return ScriptedDialogs::fileName(save, caption, filter, initial);
    }
  };
  PrintBoard b;
  OpenPanel o(b);
  FixFrame(b, o.panel);
  InitialDialogs d;
  SetDialogs(&d);
  QTemporaryDir dir;
  b.drawingFolder = dir.path();
  o.panel.SpeedButton4MouseUp(Qt::RightButton);
  b.drawingFolder.clear();  // an untitled drawing never saved: the name alone
  o.panel.SpeedButton4MouseUp(Qt::RightButton);
  SetDialogs(&b.scripted.get());
  EXPECT_EQ(d.initials, (QStringList{dir.filePath(QStringLiteral("printdata.emf")), QStringLiteral("printdata.emf")}));
}

TEST(PrintDialogs, TheFileDialogTakesTheChosenFolder) {
  PrintBoard b;
  TFprint1 f;
  b.scripted->files = {QStringLiteral("/tmp/x")};
  f.Button3->click();
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("/tmp/x"));
  EXPECT_EQ(b.scripted->shown.value(0), QStringLiteral("ﾌｫﾙﾀﾞを指定してください。"));
  f.Button3->click();  // cancelled: the folder stays
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("/tmp/x"));
}

}  // namespace
}  // namespace kelvo
