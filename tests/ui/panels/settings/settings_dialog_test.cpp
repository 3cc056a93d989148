// The settings dialog driven offscreen with clicks and keys: open then OK keeps an unusual
// record, changed controls reach the record, bad numbers stop everything, the paint page's lists,
// the export file's save and load, the register buttons; and the pitch dialog.
#include "canvas/canvas_fixture.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "settings/settings_export_file.h"
#include "settings/unusual_record.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/settings/pitch_dialog.h"
#include "ui/panels/settings/settings_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Drives the settings dialog, its font picker and the line pitch dialog with clicks, keys and
// direct handler calls, and checks what reaches the record, the canvas and the files. DialogBoard
// opens the settings dialog over an unusual record and keeps what its host callbacks receive, so a
// test can tell an applied record from a working one. PitchBoard does the like with a canvas box,
// which the pitch dialog changes directly. The function below flattens three picture names per
// group into one list at g * 3 + n, so the second name of group 5 is entry 16.
FillTexturePaths PicturesOf(const Tsyoki_data& r) {
  FillTexturePaths p;
  for (int g = 0; g < 16; ++g) {
    p[g * 3] = r.Betanuri[g].Filepath_d;
    p[g * 3 + 1] = r.Betanuri[g].filepath_e;
    p[g * 3 + 2] = r.Betanuri[g].filepath_f;
  }
  return p;
}

// A dialog over an unusual record with its callbacks recorded.
struct DialogBoard {
  // Declared ahead of dlg, so the scripted message boxes are in place before the dialog exists and
  // outlast it.
  ScopedScriptedDialogs messages;
  Tsyoki_data shown = test::UnusualRecord();
  // Stays empty until the apply callback runs, which lets a test tell "nothing applied" from
  // "applied unchanged".
  std::optional<Tsyoki_data> applied;
  std::optional<FillTexturePaths> appliedPictures;
  int stylesToCanvas = 0;
  std::optional<std::array<uint8_t, 10>> widths;
  QTemporaryDir dir;
  // The callbacks capture this and write to the members above. Being the last member, the dialog
  // is destroyed first, while those are still alive.
  std::unique_ptr<TPagesDlg> dlg;

  explicit DialogBoard(SettingsDialogMode mode = SettingsDialogMode::Basic, bool writable = true) {
    SettingsDialogHost host;
    host.shown = shown;
    host.pictureNames = PicturesOf(shown);
    host.writable = writable;
    host.settingsFile = dir.filePath(QStringLiteral("kelvo.ini"));
    // Decides the paint group the dialog opens on; the paint page test expects tab 5.
    host.writeGroup = 5;
    // One count for each style 0 to 60. Only style 12 has texts, so a 7 in the grid can come from
    // nowhere else.
    host.countStyles = [] {
      std::array<int, 61> c{};
      c[12] = 7;
      return c;
    };
    host.stylesToCanvas = [this](const auto&, const auto&) { ++stylesToCanvas; };
    host.widthsToCanvas = [this](const std::array<uint8_t, 10>& w) { widths = w; };
    host.apply = [this](const Tsyoki_data& r, const FillTexturePaths& p) {
      applied = r;
      appliedPictures = p;
    };
    dlg = std::make_unique<TPagesDlg>(host, mode);
    // Replaces the pickers the constructor left with a default set; a test then assigns the one it
    // needs.
    dlg->pickers = SettingsDialogPickers{};
    dlg->show();
  }
  // The button is looked up by object name. findChild gives null when the name doesn't match, so
  // renaming the button breaks every test that presses OK.
  void Ok() { dlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); }
};

void ClickTab(QTabBar* bar, int index) {
  test::Click(bar, bar->tabRect(index).center());
}

TEST(SettingsDialog, OpenThenOkKeepsEveryFieldEvenAfterVisitingEveryTab) {
  DialogBoard b;
  // Moving between tabs swaps the contents of shared controls, so each visit could round or lose a
  // value; the full walk catches that.
  for (int tab = 0; tab < 6; ++tab) ClickTab(b.dlg->TabControl2, tab);
  for (int g = 0; g < 16; ++g) ClickTab(b.dlg->TabControl1, g);
  for (int page = 0; page < 9; ++page) b.dlg->PageControl1->setCurrentIndex(page);
  b.Ok();
  ASSERT_TRUE(b.applied);
  EXPECT_TRUE(*b.applied == b.shown);
  EXPECT_EQ(*b.appliedPictures, PicturesOf(b.shown));
  // The font names are compared as raw bytes, style by style, so a failure prints the style
  // number.
  for (int s = 0; s <= 60; ++s) {
    EXPECT_EQ(b.applied->SMoziRetu[s].fontname.bytes(), b.shown.SMoziRetu[s].fontname.bytes()) << s;
    EXPECT_EQ(b.applied->SMoziRetu[s].Pfontname.bytes(), b.shown.SMoziRetu[s].Pfontname.bytes()) << s;
  }
  EXPECT_EQ(b.dlg->result(), QDialog::Accepted);
  EXPECT_TRUE(b.messages->shown.isEmpty());
}

TEST(SettingsDialog, TypedValuesReachTheRecordAndEscCancels) {
  DialogBoard b;
  b.dlg->PageControl1->setCurrentIndex(1);
  // The controls count from 0 and the record's pens from 1: SaEdit[0] belongs to Pen_Tenkei[1],
  // and SpinEdit[2] to Pen_width[3].
  TSaEdit* radius = b.dlg->SaEdit[0];
  radius->selectAll();
  test::TypeText(radius, QStringLiteral("0.5"));
  QSpinBox* width = b.dlg->SpinEdit[2];
  width->selectAll();
  // The keys go to the spin box's inner line edit, where the selected text is replaced and not
  // added to.
  test::TypeText(width->findChild<QLineEdit*>(), QStringLiteral("33"));
  b.Ok();
  ASSERT_TRUE(b.applied);
  EXPECT_EQ(b.applied->Pen_Tenkei[1], 0.5f);
  EXPECT_EQ(b.applied->Pen_width[3], 33);
  // The width is also stored in the table of width sets, ten to a set: 2 * 10 + 2 = 22 is the
  // third pen of the third set.
  EXPECT_EQ(b.applied->spen_w[2 * 10 + 2], 33);
  // The spinner can't show 0, so a width nobody edited must keep its old value and not take the
  // spinner's.
  EXPECT_EQ(b.applied->Pen_width[1], b.shown.Pen_width[1]);  // 0, below the spinner's range

  DialogBoard c;
  test::KeyClick(c.dlg.get(), Qt::Key_Escape);
  EXPECT_FALSE(c.applied);
  EXPECT_EQ(c.dlg->result(), QDialog::Rejected);
}

TEST(SettingsDialog, ABadNumberKeepsTheDialogOpenAndAppliesNothing) {
  DialogBoard b;
  b.dlg->PageControl1->setCurrentIndex(1);
  TSaEdit* radius = b.dlg->SaEdit[6];
  radius->selectAll();
  test::TypeText(radius, QStringLiteral("."));
  // A second change beside the bad radius. It isn't applied either, as OK hands over a whole
  // record or nothing.
  b.dlg->WaitBox->setEditText(QStringLiteral("2"));
  b.Ok();
  EXPECT_FALSE(b.applied);
  ASSERT_EQ(b.messages->shown.size(), 1);
  EXPECT_TRUE(b.messages->shown[0].contains(QStringLiteral("ﾍﾟﾝ7 点半径")));
  EXPECT_TRUE(b.dlg->isVisible());
  // A weight cell that is no integer names its row.
  radius->setText(QStringLiteral("0.4"));
  // The radius had to be made valid first, or OK could stop there again and not report this cell.
  // The arguments are column, then row, and row 3 gives the "NO.3" in the message.
  b.dlg->CtrlGrid1->SetCells(4, 3, QStringLiteral("x"));
  b.Ok();
  EXPECT_FALSE(b.applied);
  EXPECT_TRUE(b.messages->shown.last().contains(QStringLiteral("NO.3 太さ")));
}

TEST(SettingsDialog, PrintModeThreeEnablesTheNumberBox) {
  DialogBoard b;
  b.dlg->PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(b.dlg->ComboBox15->isEnabled());  // line mode 1
  EXPECT_TRUE(b.dlg->ComboBox16->isEnabled());   // text mode 3
  b.dlg->RadioGroup3->button(3)->click();
  EXPECT_TRUE(b.dlg->ComboBox15->isEnabled());
  b.dlg->ComboBox15->setCurrentIndex(4);
  // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user, so the
  // test emits it itself.
  emit b.dlg->ComboBox15->activated(4);
  b.dlg->RadioGroup3->button(0)->click();
  EXPECT_FALSE(b.dlg->ComboBox15->isEnabled());
  b.Ok();
  ASSERT_TRUE(b.applied);
  EXPECT_EQ(b.applied->Printseniro, 0);
  // Index 4 stands for number 5. The number is kept even though the mode went back to 0 and the
  // box is disabled again.
  EXPECT_EQ(b.applied->PrintSenno, 5);
}

TEST(SettingsDialog, PaintKindsRebuildTheOptionsAndSwapColours) {
  DialogBoard b;
  b.dlg->PageControl1->setCurrentIndex(3);
  EXPECT_EQ(b.dlg->TabControl1->currentIndex(), 5);  // the write group
  EXPECT_EQ(b.dlg->gEdit[0]->text(), QStringLiteral("/絵/5.png"));
  QComboBox* kind = b.dlg->PaintKind[1];
  kind->setCurrentIndex(3);
  emit kind->activated(3);
  // Kind 3 refills the option list with four patterns and starts at the first, enables the picture
  // button and empties the old picture name.
  EXPECT_EQ(b.dlg->PaintOption[1]->itemText(0), QStringLiteral("パターン1"));
  EXPECT_EQ(b.dlg->PaintOption[1]->count(), 4);
  EXPECT_EQ(b.dlg->PaintOption[1]->currentIndex(), 0);
  EXPECT_TRUE(b.dlg->PictureButton[1]->isEnabled());
  EXPECT_TRUE(b.dlg->gEdit[1]->text().isEmpty());
  kind->setCurrentIndex(0);
  emit kind->activated(0);
  EXPECT_FALSE(b.dlg->PaintOption[1]->isEnabled());
  // Both colours are read before the click, since the swap overwrites them.
  const uint32_t start = b.dlg->PaintStart[2]->colour(), end = b.dlg->PaintEnd[2]->colour();
  test::Click(b.dlg->PaintStart[2], QPoint(3, 3), Qt::RightButton);
  EXPECT_EQ(b.dlg->PaintStart[2]->colour(), end);
  EXPECT_EQ(b.dlg->PaintEnd[2]->colour(), start);
  b.dlg->gEdit[0]->setText(QStringLiteral("new.png"));
  // Going to group 6 and back shows that the typed name is kept for its own group and doesn't stay
  // behind in the shared edit.
  ClickTab(b.dlg->TabControl1, 6);
  ClickTab(b.dlg->TabControl1, 5);
  EXPECT_EQ(b.dlg->gEdit[0]->text(), QStringLiteral("new.png"));
  b.Ok();
  ASSERT_TRUE(b.applied);
  EXPECT_EQ(b.applied->Betanuri[5].beta_gura_e, 0);
  EXPECT_EQ(b.applied->Betanuri[5].Houkou_e, 0);
  // The start colour of the third row now holds what was the end colour, so the swap reaches the
  // record and not just the buttons.
  EXPECT_EQ(b.applied->Betanuri[5].leiya_f, end);
  EXPECT_EQ(b.applied->Betanuri[5].Filepath_d, QStringLiteral("new.png"));
  EXPECT_EQ((*b.appliedPictures)[5 * 3 + 1], QString());  // the kind change emptied it
  // A neighbouring group must stay equal in full, which would fail if edits landed one group off.
  EXPECT_EQ(b.applied->Betanuri[4], b.shown.Betanuri[4]);
}

TEST(SettingsDialog, APickedFontReachesOnlyItsStyle) {
  DialogBoard b;
  // Stands in for the font window and answers at once with a fixed name.
  b.dlg->pickers.font = [](QWidget*) { return std::optional<QString>(QStringLiteral("ＭＳ Ｐゴシック")); };
  ClickTab(b.dlg->TabControl2, 1);
  test::Click(b.dlg->StyleFont[3], QPoint(2, 2));
  EXPECT_EQ(b.dlg->StyleFont[3]->text(), QStringLiteral("ＭＳ Ｐゴシック"));
  // The second tab shows styles 11 to 20, so row 2 is style 12, the one with seven texts.
  EXPECT_EQ(b.dlg->CtrlGrid1->Cells(6, 2), QStringLiteral("7"));  // texts of style 12
  b.Ok();
  ASSERT_TRUE(b.applied);
  // On the second tab, button 3 counted from 0 is style 10 + 3 + 1 = 14. The record holds the name
  // as CP932 bytes, so the expected text is converted too.
  EXPECT_EQ(b.applied->SMoziRetu[14].fontname.bytes(), ToCp932(QStringLiteral("ＭＳ Ｐゴシック")));
  EXPECT_EQ(b.applied->SMoziRetu[14].Pfontname.bytes(), b.shown.SMoziRetu[14].Pfontname.bytes());
  EXPECT_EQ(b.applied->SMoziRetu[13].fontname.bytes(), b.shown.SMoziRetu[13].fontname.bytes());
}

TEST(SettingsDialog, TheExportSaveWritesTheWorkingStateOnlyAndLoadsBack) {
  DialogBoard b;
  const QString file = b.dir.filePath(QStringLiteral("set.vex2"));
  // Returns a fixed path in the temporary folder, so no file window opens.
  b.dlg->pickers.saveFile = [&](const QString&, const QString&) { return file; };
  b.dlg->PageControl1->setCurrentIndex(1);
  b.dlg->SaEdit[1]->setText(QStringLiteral("0.9"));
  b.dlg->Button9Click();
  EXPECT_FALSE(b.applied);  // nothing reached the main window
  EXPECT_EQ(b.stylesToCanvas, 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const SettingsExportRead read = ReadSettingsExport(f.readAll());
  ASSERT_TRUE(read.record);
  // The file has the edited radius although OK was never pressed: the export is made from the
  // controls' present state.
  EXPECT_EQ(read.record->Pen_Tenkei[2], 0.9f);
  EXPECT_EQ(read.record->Pen_color[0], 0u);
  EXPECT_EQ(read.record->Pen_color[5], b.shown.Pen_color[5]);

  // A second dialog over a fresh record, so the 0.9 found below can come only from the file.
  DialogBoard c;
  c.dlg->pickers.openFile = [&](const QString&, const QString&) { return file; };
  c.dlg->Button8Click();
  c.Ok();
  ASSERT_TRUE(c.applied);
  EXPECT_EQ(c.applied->Pen_Tenkei[2], 0.9f);
  EXPECT_EQ(c.applied->Pen_Tenkei[3], 0.25f);  // exact through the file
  // Loading doesn't simply copy the exported record: pwno and the mozi_ari of style 3 are 0
  // afterwards.
  EXPECT_EQ(c.applied->pwno, 0);
  EXPECT_EQ(c.applied->Pen_color[11], c.shown.Pen_color[11]);
  EXPECT_EQ(c.applied->SMoziRetu[3].mozi_ari, 0);
}

TEST(SettingsDialog, AnotherVersionIsRefusedWithAMessage) {
  DialogBoard b;
  const QString file = b.dir.filePath(QStringLiteral("old.vex2"));
  QByteArray bytes = WriteSettingsExport(b.shown);
  // Spoils only the first byte, which the reader takes as the version; the message has to quote
  // the number it found.
  bytes[0] = 99;
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing flushes the bytes to disk, so the dialog doesn't open a file still being written.
  f.close();
  b.dlg->pickers.openFile = [&](const QString&, const QString&) { return file; };
  b.dlg->Button8Click();
  ASSERT_EQ(b.messages->shown.size(), 1);
  EXPECT_TRUE(b.messages->shown[0].contains(QStringLiteral("99")));
  b.Ok();
  // The refused file has left the working state alone, so OK still returns the opening record.
  EXPECT_TRUE(*b.applied == b.shown);
}

TEST(SettingsDialog, RegisterButtonsWriteOnlyWhenTheFolderIsWritable) {
  DialogBoard locked(SettingsDialogMode::Basic, false);
  locked.dlg->findChild<QPushButton*>(QStringLiteral("Button6"))->click();
  locked.dlg->findChild<QPushButton*>(QStringLiteral("Button7"))->click();
  // With writable off, neither button may create the file or send styles to the canvas.
  EXPECT_FALSE(QFile::exists(locked.dir.filePath(QStringLiteral("kelvo.ini"))));
  EXPECT_EQ(locked.stylesToCanvas, 0);

  DialogBoard b;
  b.dlg->findChild<QPushButton*>(QStringLiteral("Button6"))->click();
  b.dlg->findChild<QPushButton*>(QStringLiteral("Button7"))->click();
  // The two clicks together make two calls to the canvas, while apply is left for OK.
  EXPECT_EQ(b.stylesToCanvas, 2);
  EXPECT_FALSE(b.applied);
  MemIniFile ini(b.dir.filePath(QStringLiteral("kelvo.ini")));
  // The key names the group and then the picture, so (3,0) is the first picture of group 3.
  EXPECT_EQ(ini.ReadString(QStringLiteral("ColMemo"), QStringLiteral("Memo(3,0)"), QString()), QStringLiteral("/絵/3.png"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Papa"), QStringLiteral("P_NO"), -1), 5);
  // The default of -1 differs from the expected number, so a missing key can't pass unnoticed.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PenCol"), QStringLiteral("ft3"), -1), 250);
}

TEST(SettingsDialog, ModesShowTheirPages) {
  // Page 4 is absent from the Basic list, so that mode hides it. The lists are in rising order
  // because the loop below collects pages that way, and the first entry is also the page the
  // dialog opens on.
  const std::pair<SettingsDialogMode, std::vector<int>> modes[] = {
      {SettingsDialogMode::Basic, {0, 1, 2, 3, 5, 6, 7, 8}},
      {SettingsDialogMode::PenWidths, {1}},
      {SettingsDialogMode::Pictures, {7}},
      {SettingsDialogMode::PaintColours, {3, 4, 8}}};
  for (const auto& [mode, pages] : modes) {
    DialogBoard b(mode);
    std::vector<int> visible;
    for (int i = 0; i < 9; ++i)
      if (b.dlg->PageControl1->isTabVisible(i)) visible.push_back(i);
    EXPECT_EQ(visible, pages);
    EXPECT_EQ(b.dlg->PageControl1->currentIndex(), pages.front());
  }
}

TEST(SettingsDialog, LeavingAWidthSpinnerSetsTheCanvasWidthsAtOnce) {
  DialogBoard b;
  b.dlg->PageControl1->setCurrentIndex(1);
  b.dlg->RadioGroup6->button(0)->click();  // set 1 into the spinners
  b.dlg->SpinEdit[0]->setValue(12);
  // setValue alone doesn't emit editingFinished, the signal sent when the user leaves the spinner,
  // so it is emitted here.
  emit b.dlg->SpinEdit[0]->editingFinished();
  ASSERT_TRUE(b.widths);
  EXPECT_EQ((*b.widths)[0], 12);
  // Esc comes after the widths have gone out, so the canvas has them even though no record is
  // applied.
  test::KeyClick(b.dlg.get(), Qt::Key_Escape);
  EXPECT_FALSE(b.applied);
}

TEST(SettingsDialog, TheFontCopyMenuShowsOnlyTheItemsOfItsButton) {
  DialogBoard b;
  b.dlg->FontButtonUp(3, Qt::MiddleButton);  // ptag set, nothing else
  // Must follow FontButtonUp, because the tag set there decides which items are shown.
  b.dlg->PopupM1Popup();
  QStringList visible;
  for (QAction* a : b.dlg->PopupM1->actions())
    if (a->isVisible()) visible << a->text();
  EXPECT_EQ(visible, QStringList{QStringLiteral("印刷任意フォントをコピー")});
  // Tag 3 stands for the third free font, which is index 2 in both arrays; triggering the one
  // visible item copies the print name across.
  b.dlg->FreePrintFont[2]->setText(QStringLiteral("IPAMincho"));
  for (QAction* a : b.dlg->PopupM1->actions())
    if (a->isVisible()) a->trigger();
  EXPECT_EQ(b.dlg->FreeFont[2]->text(), QStringLiteral("IPAMincho"));
  b.dlg->FontButtonUp(1, Qt::MiddleButton);
  b.dlg->PopupM1Popup();
  int shown = 0;
  // isVisible() adds 1 or 0, so the sum is the number of visible items.
  for (QAction* a : b.dlg->PopupM1->actions()) shown += a->isVisible();
  EXPECT_EQ(shown, 11);  // print names and the ten free fonts
}

TEST(SettingsDialog, PaintPageFilesOfBothLayoutsOpenAndABadOneIsRefused) {
  DialogBoard b;
  PaintPageSave save;
  save.penColours[0] = 0x0000AA;
  save.paint[2].leiya_d = 0x123456;
  // Entry 6 is 2 * 3 + 0, the first picture of group 2, and is checked below as
  // Betanuri[2].Filepath_d.
  save.pictures[6] = QStringLiteral("tex.png");
  save.radii[0] = 0.8f;
  const QString saved = b.dir.filePath(QStringLiteral("saved.vex2"));
  const QString bad = b.dir.filePath(QStringLiteral("bad.vex2"));
  for (const auto& [name, bytes] : {std::pair{saved, WritePaintPageFile(save)}, std::pair{bad, QByteArray(100, 'x')}}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file object ends with each pass of the loop, which closes the file and flushes it before
    // the dialog reads it.
    f.write(bytes);
  }
  QString next = bad;
  // next is captured by reference, so assigning it later sends the same picker to the other file.
  b.dlg->pickers.openFile = [&](const QString&, const QString&) { return next; };
  b.dlg->PaintFileOpenClick();
  ASSERT_EQ(b.messages->shown.size(), 1);
  next = saved;
  b.dlg->PaintFileOpenClick();
  // Still the one message from the bad file: the good one opens without any.
  EXPECT_EQ(b.messages->shown.size(), 1);
  b.Ok();
  ASSERT_TRUE(b.applied);
  EXPECT_EQ(b.applied->Pen_color[1], 0x0000AAu);
  EXPECT_EQ(b.applied->Betanuri[2].leiya_d, 0x123456u);  // "ﾍﾟｲﾝﾄ色" is ticked
  EXPECT_EQ(b.applied->Betanuri[2].Filepath_d, QStringLiteral("tex.png"));
  EXPECT_EQ(b.applied->Pen_Tenkei[1], b.shown.Pen_Tenkei[1]);  // "印刷点半径" is not
}

TEST(FontPicker, VerticalFacesAreNotOfferedAndOkNeedsASelection) {
  // Five names go in and two remain: a half-width @ at the start or in the middle, or a full-width
  // ＠ at the end, drops a name.
  Tfontmei picker(nullptr, {QStringLiteral("@ＭＳ 明朝"), QStringLiteral("A@B"), QStringLiteral("X＠"),
                            QStringLiteral("IPAGothic"), QStringLiteral("ＭＳ ゴシック")});
  picker.show();
  ASSERT_EQ(picker.ListBox1->count(), 2);
  EXPECT_EQ(picker.ListBox1->item(0)->text(), QStringLiteral("IPAGothic"));
  // No row is selected yet, so OK neither closes the picker nor sets handan.
  picker.Button1Click();
  EXPECT_TRUE(picker.isVisible());
  EXPECT_FALSE(picker.handan);
  picker.ListBox1->setCurrentRow(1);
  picker.Button1Click();
  EXPECT_FALSE(picker.isVisible());
  EXPECT_TRUE(picker.handan);
  EXPECT_EQ(picker.Fontnamae, QStringLiteral("ＭＳ ゴシック"));
  Tfontmei closed(nullptr, {QStringLiteral("A")});
  closed.show();
  closed.ListBox1->setCurrentRow(0);
  // A row is selected here, yet handan stays false: callers have to test it, not the selection.
  closed.reject();  // closed another way than OK
  EXPECT_FALSE(closed.handan);
}

// ---- The pitch dialog ----

struct PitchBoard : test::CanvasFixture {
  ScopedScriptedDialogs messages;
  QTemporaryDir dir;
};

TEST(PitchDialog, OkStoresBothGridsAndABadCellChangesNothing) {
  PitchBoard b;
  // The 55 and 66 differ from each other so that the check on slot 1 at the end can show whether
  // OK keeps or rewrites it.
  b.box->Senpitch()[1] = {2, 55, 66, 2};
  Tsendot d(*b.box, true, b.dir.filePath(QStringLiteral("k.ini")));
  // Grid rows count from 1 and the stored types from 0, so row 7 ends up in Senpitch()[6].
  d.CtrlGrid1->SetCells(1, 7, QStringLiteral("20"));
  d.CtrlGrid1->SetCells(2, 7, QStringLiteral("3"));
  d.CtrlGrid1->SetCells(3, 7, QStringLiteral("4"));
  d.CtrlGrid2->SetCells(1, 2, QStringLiteral("0.5"));
  d.CtrlGrid2->SetCells(3, 2, QStringLiteral("0.8"));
  // auto makes a copy, so later writes to the box can't change the values compared against.
  const auto before = b.box->Senpitch();
  // 0.05 is refused, and row 3 is the "NO 3" of the message. The valid cells typed before it must
  // not be stored either.
  d.CtrlGrid2->SetCells(1, 3, QStringLiteral("0.05"));
  d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  EXPECT_EQ(b.box->Senpitch(), before);
  ASSERT_EQ(b.messages->shown.size(), 1);
  EXPECT_TRUE(b.messages->shown[0].contains(QStringLiteral("NO 3")));
  d.CtrlGrid2->SetCells(1, 3, QStringLiteral("4"));
  d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  // Three cells fill four slots: column 2 is used twice, so 20, 3, 4 becomes {20, 3, 3, 4}.
  EXPECT_EQ(b.box->Senpitch()[6], (std::array<int32_t, 4>{20, 3, 3, 4}));
  // The second grid's row 2 uses only its outer columns, and the two middle slots stay 0.
  EXPECT_EQ(b.box->prSenpitch()[1], (std::array<double, 4>{0.5, 0, 0, 0.8}));
  EXPECT_EQ(b.box->Senpitch()[1][1], 55);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(PitchDialog, DefaultsFillOnlyTheShownPage) {
  PitchBoard b;
  Tsendot d(*b.box, true, QString());
  d.CtrlGrid2->SetCells(1, 2, QStringLiteral("9"));
  d.CtrlGrid1->SetCells(1, 2, QStringLiteral("9"));
  // The button works on the page in front, so the second page is selected first. Both grids hold a
  // 9, and only the second may lose it.
  d.PageControl1->setCurrentIndex(1);
  d.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
  EXPECT_EQ(d.CtrlGrid2->Cells(1, 2), QStringLiteral("0.5"));
  EXPECT_EQ(d.CtrlGrid1->Cells(1, 2), QStringLiteral("9"));
  EXPECT_EQ(d.CtrlGrid1->Cells(2, 1), QStringLiteral("---"));
}

TEST(PitchDialog, RegisterWritesTheFileOnlyWhenWritable) {
  PitchBoard b;
  const QString file = b.dir.filePath(QStringLiteral("k.ini"));
  Tsendot locked(*b.box, false, file);
  locked.findChild<QPushButton*>(QStringLiteral("Button6"))->click();
  EXPECT_FALSE(QFile::exists(file));
  Tsendot d(*b.box, true, file);
  d.CtrlGrid1->SetCells(2, 5, QStringLiteral("7"));
  const auto canvas = b.box->Senpitch();
  d.findChild<QPushButton*>(QStringLiteral("Button6"))->click();
  // The key is made of column 2 and row 5, the cell set above.
  EXPECT_EQ(MemIniFile(file).ReadInteger(QStringLiteral("SenDot"), QStringLiteral("Dot25"), 0), 7);
  // Registering writes the file only; the canvas gets the new pitches through OK.
  EXPECT_EQ(b.box->Senpitch(), canvas);
}

TEST(PitchDialog, SampleLinesFollowTheFixedPatterns) {
  QImage image(100, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  DeviceContext dc(&image);
  dc.pen = {PenStyle::Solid, PenMode::Copy, 1, 0};
  Tsendot::DrawSampleLine(dc, 9, QPoint(0, 10), QPoint(30, 10));
  // Type 9: one-pixel dots 4 pixels apart (1 dash, 3 gap).
  for (int x = 0; x < 28; ++x) EXPECT_EQ(dc.Pixel(x, 10) == 0, x % 4 == 0) << x;
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  Tsendot::DrawSampleLine(dc, 5, QPoint(0, 5), QPoint(40, 5));
  std::vector<std::pair<QString, int>> calls;
  for (const GdiCall& c : log) calls.push_back({c.name, static_cast<int>(c.args[0])});
  // Type 5 repeats a dash of 16, a gap of 4, a dash of 2 and a gap of 4. The second long dash
  // starts at 26 and would reach 42, but is cut at the end point 40.
  const std::vector<std::pair<QString, int>> expected = {
      {QStringLiteral("MoveTo"), 0},  {QStringLiteral("LineTo"), 16}, {QStringLiteral("MoveTo"), 20},
      {QStringLiteral("LineTo"), 22}, {QStringLiteral("MoveTo"), 26}, {QStringLiteral("LineTo"), 40}};
  EXPECT_EQ(calls, expected);
  // The device context is still recording into this same list, so it is emptied and not replaced.
  log.clear();
  Tsendot::DrawSampleLine(dc, 3, QPoint(5, 5), QPoint(5, 5));
  EXPECT_EQ(log.size(), 1u);  // the move only: nothing is drawn for a zero length
}

}  // namespace
}  // namespace kelvo
