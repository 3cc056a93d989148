// The steel shape chooser, the steel connection dialog and the steel splice form driven
// offscreen, and their "作成" in the member panel: lists, settings, messages, the hand-over and
// the placing click.
#include "calc_objects/figures/steel_section_tables.h"
#include "calc_objects/figures/steel_splice_list.h"
#include "canvas/canvas_widget.h"
#include "canvas/commands/command_board.h"
#include "canvas/selection/undo.h"
#include "evaluators/section_catalogue_tubes.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/members/member_panel.h"
#include "ui/panels/members/steel_connection_dialog.h"
#include "ui/panels/members/steel_shape_chooser.h"
#include "ui/panels/members/steel_splice_form.h"
#include "ui/panels/common/panel_answers.h"
#include "ui/panels/common/panel_test_host.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Gives the forms a program folder the test can choose, in place of the real one. Board points it
// at its temporary folder, and the settings file name is built from it.
struct Host : test::PanelTestHost {
  using PanelTestHost::PanelTestHost;
  QString folder;
  bool writable = true;
  QString ProgramFolder() const override { return folder; }
  bool ProgramFolderWritable() const override { return writable; }
};

// One canvas with scripted dialogs and a settings folder of its own. The base class is built
// first, so `*box` already exists when `host` is bound to it. The temporary folder goes away with
// the board, so no settings pass from one test to the next, while forms opened in turn on the same
// board do share the file.
struct Board : test::CommandBoard {
  ScopedScriptedDialogs scripted;
  QTemporaryDir dir;
  Host host{*box};
  Board() {
    host.folder = dir.path() + QLatin1Char('/');
    // Group 0 at scale 1 makes a buffer coordinate equal to the full size: a 12 mm plate reads as
    // 12. A test that needs another scale sets it after building the board.
    box->FWriteGrupe_No() = 0;
    box->FGrupe_Scale()[0] = 1.0;
  }
  QString Ini() const { return DialogSettingsFileName(host.folder); }
  // The copy buffer is where a form leaves its drawing. Nothing is in the document until a click
  // on the board places it, so the tests check this buffer first and Elements() after the click.
  const std::vector<Rdata>& Buffer() { return box->MyDraw1().FCopydata; }
};

// ---- The chooser ------------------------------------------------------------------------------

TEST(SteelShapeChooser, TablesTabsAndLabels) {
  Tsteels1 c;
  c.FormActivate();
  ASSERT_EQ(c.TabControl1->count(), 3);
  EXPECT_EQ(c.TabControl1->tabText(0), QStringLiteral("細幅"));
  // Rows per tab in tab order. The tables are indexed from 0, so the medium tab's last row is 18,
  // the one read below.
  const int rows[3] = {22, 19, 20};
  for (int t = 0; t < 3; ++t) {
    c.TabControl1->setCurrentIndex(t);
    EXPECT_EQ(c.ListBox1->count(), rows[t]);
    EXPECT_EQ(c.Tab_NO, t);
  }
  EXPECT_EQ(Tsteels1::NarrowHRow(0).label, QStringLiteral("H- 100 X  50 X  5.0 X 7  "));
  EXPECT_EQ(Tsteels1::MediumHRow(18).label, QStringLiteral("H- 912 X 302 X 18.0 X 34 "));
  // The chooser's rows are the steel form's catalogue: H-890×299×15×23 has its 15 mm web in both.
  const ChooserRow m16 = Tsteels1::MediumHRow(16);
  EXPECT_EQ(m16.label, QStringLiteral("H- 890 X 299 X 15.0 X 23 "));
  EXPECT_EQ(m16.tw, 15);
  EXPECT_EQ(m16.r, 18);
  // Pairs each tab with its family in the catalogue and compares the five sizes without tolerance,
  // so a figure changed in only one of the two tables fails here. Tab and row are printed to find
  // it.
  for (const auto& [tab, family] : {std::pair{0, SteelFamily::NarrowH}, std::pair{1, SteelFamily::MediumH},
                                    std::pair{2, SteelFamily::WideH}})
    for (int i = 0; i < SteelRowCount(family); ++i) {
      const ChooserRow c = Tsteels1::RowOf(false, tab, i);
      const SteelRow f = SteelSectionRow(family, i);
      EXPECT_EQ((std::array<double, 5>{c.H, c.B, c.tw, c.tf, c.r}),
                (std::array<double, 5>{f.v[0], f.v[1], f.v[2], f.v[3], f.v[4]}))
          << tab << " " << i;
    }

  Tsteels1 s;
  // Has to be set before FormActivate, which fills the tabs: with it the chooser offers the one
  // tab of square tubes instead of the three H tabs.
  s.hyouzi_typ = true;
  s.FormActivate();
  ASSERT_EQ(s.TabControl1->count(), 1);
  EXPECT_EQ(s.TabControl1->tabText(0), QStringLiteral("□"));
  ASSERT_EQ(s.ListBox1->count(), 51);
  EXPECT_EQ(s.ListBox1->item(0)->text(), QStringLiteral("□- 100 X 100 X 2.3"));
  EXPECT_EQ(s.ListBox1->item(50)->text(), QStringLiteral("□- 500 X 500 X 32.0"));
  const ChooserRow tube = Tsteels1::SquareTubeRow(30);
  EXPECT_EQ(tube.H, 400);
  EXPECT_EQ(tube.tw, 9);
  EXPECT_EQ(tube.r, 9);
}

// Every square tube the chooser offers is a row of the one tube table with the same sizes.
TEST(SteelShapeChooser, SquareTubesAreRowsOfTheTubeTable) {
  const int n = Tsteels1::RowCount(true, 0);
  ASSERT_EQ(n, 51);
  for (int i = 0; i < n; ++i) {
    const ChooserRow r = Tsteels1::SquareTubeRow(i);
    // The lookup goes by depth, width and wall thickness together. A tube has a single wall, so
    // the row carries the same value as web and as flange thickness, which the next check holds.
    EXPECT_TRUE(FindTube(r.H, r.B, r.tw)) << i;
    EXPECT_EQ(r.tf, r.tw);
  }
  EXPECT_EQ(Tsteels1::SquareTubeRow(6).label, QStringLiteral("□- 125 X 125 X 5.0"));
}

TEST(SteelShapeChooser, OkWithoutAClickAndARowKeptOverATabChange) {
  {
    // OK counts as a choice even when no row was clicked: the flag is set while the name is empty
    // and the sizes are 0. A caller therefore can't take the flag alone as proof that it has
    // sizes.
    Tsteels1 c;
    c.show();
    c.Button1->click();
    EXPECT_TRUE(c.SentakuHan);
    EXPECT_TRUE(c.BuzaMei.isEmpty());
    EXPECT_EQ(c.BH + c.BB + c.Btw + c.Btf + c.Br, 0);
  }
  Tsteels1 c;
  c.show();
  QListWidgetItem* item = c.ListBox1->item(13);
  // The click goes to a position in the viewport, so the row must be scrolled into view before its
  // rectangle is asked for. Otherwise the click could land on nothing.
  c.ListBox1->scrollToItem(item);
  test::Click(c.ListBox1->viewport(), c.ListBox1->visualItemRect(item).center());
  // The sizes are taken at the click and not read again at OK. Row 13 of the first tab stays
  // chosen, 400 x 200 x 8 x 13, although the dialog now stands on tab 2. Tab_NO follows the
  // visible tab, so it need not be the tab the sizes came from.
  c.TabControl1->setCurrentIndex(2);
  c.Button1->click();
  EXPECT_TRUE(c.SentakuHan);
  EXPECT_EQ(c.BuzaMei, QStringLiteral("H- 400 X 200 X  8.0 X 13 "));
  EXPECT_EQ(c.BH, 400);
  EXPECT_EQ(c.Tab_NO, 2);
  Tsteels1 cancelled;
  cancelled.show();
  cancelled.Button2->click();
  EXPECT_FALSE(cancelled.SentakuHan);
}

// ---- The connection dialog --------------------------------------------------------------------

using test::FillTwoBeams;

TEST(SteelConnectionDialog, FirstUseShowsZeroPlatesAndRefusesOutputWithItsMessages) {
  Board b;
  TFsigu1 f(*b.box, b.Ini(), true);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(f.PageControl1->currentIndex(), 1);
  for (TComboCalc* box : f.Thickness) EXPECT_EQ(box->currentText(), QStringLiteral("0"));
  // Cells are addressed by column first, then row. Column 0 holds the numbered mark of the row and
  // row 1 is the first member, so the sizes begin at column 1.
  EXPECT_EQ(f.CtrlGrid1->Cells(0, 1), QStringLiteral("①H-"));
  EXPECT_EQ(f.CtrlGrid2->Cells(0, 2), QStringLiteral("②□-"));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("6,9,12,13,14,15,16,18,20,22,25,28,32,36,38,40,45,50"));
  // The refusals come in a fixed order. With the size cells empty the first message appears; one
  // column width of 400 is enough to get past it, and then the plates still at 0 bring the second.
  // Neither attempt fills the buffer or writes the settings.
  f.Button1Click();
  f.CtrlGrid2->SetCells(1, 1, QStringLiteral("400"));
  f.Button1Click();
  EXPECT_EQ(b.scripted->shown, (QStringList{QStringLiteral("部材の未入力部分があります。確認して下さい。"),
                                            QStringLiteral("最上ﾌﾟﾚｰﾄ、最下ﾌﾟﾚｰﾄは、０入力は出来ません。")}));
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_FALSE(QFile::exists(b.Ini()));
}

// The members page shows the connection as its options stand: each choice of each option gives
// a picture of its own, holding the detail's lines and the red base point.
TEST(SteelConnectionDialog, EachChoiceShowsItsPicture) {
  Board b;
  TFsigu1 f(*b.box, b.Ini(), true);
  ASSERT_NE(f.Image1, nullptr);
  // Counts the pixels that pass `test`, whose bool adds 0 or 1. The limits below are low marks for
  // "something is drawn", not exact counts, so small differences in rendering don't matter.
  const auto count = [](const QImage& im, auto test) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) n += test(QColor(im.pixel(x, y)));
    return n;
  };
  // Drawn with antialiasing: a line is grey where it falls between pixels.
  const auto dark = [](const QColor& c) { return c.red() < 200 && c.green() < 200 && c.blue() < 200; };
  const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
  for (QButtonGroup* group : {f.RadioGroup2, f.RadioGroup3, f.RadioGroup1}) {
    // Pictures are compared within one option group only. Each group starts from the same first
    // choices, so the same picture may well turn up again in another group.
    QList<QImage> seen;
    for (QAbstractButton* choice : group->buttons()) {
      choice->click();
      const QImage im = f.Image1->pixmap().toImage();
      ASSERT_FALSE(im.isNull()) << choice->text().toStdString();
      EXPECT_GT(count(im, dark), 300) << choice->text().toStdString();
      EXPECT_GT(count(im, red), 10) << choice->text().toStdString();
      for (const QImage& other : seen) EXPECT_TRUE(im != other) << choice->text().toStdString();
      seen << im;
    }
    // Puts the group back to its first choice, so that the next group's pictures differ by that
    // group's option alone.
    group->buttons().first()->click();
  }
}

// Beside the picture, both size grids show every cell whole: the beams' fourth row was cut off
// by a scroll bar.
TEST(SteelConnectionDialog, TheSizeGridsShowEveryCell) {
  Board b;
  TFsigu1 f(*b.box, b.Ini(), true);
  f.PageControl1->setCurrentIndex(1);
  f.show();
  // The layout is settled only once the show and resize events have run. Before that the viewport
  // could still have a size that says nothing about the shown dialog.
  QCoreApplication::processEvents();
  for (TCtrlGrid* grid : {f.CtrlGrid1, f.CtrlGrid2}) {
    // The last cell stands for all of them: in a grid that hasn't been scrolled, if the bottom
    // right cell lies wholly inside the viewport, so do those above and to the left of it.
    const QRect last = grid->visualRect(grid->model()->index(grid->RowCount() - 1, grid->ColCount() - 1));
    EXPECT_TRUE(grid->viewport()->rect().contains(last)) << grid->RowCount() << " rows";
  }
}

TEST(SteelConnectionDialog, AWidthThatIsNoNumberIsRefusedSilently) {
  Board b;
  TFsigu1 f(*b.box, b.Ini(), true);
  FillTwoBeams(f);
  f.CtrlGrid2->SetCells(1, 1, QStringLiteral("abc"));
  // Both outer plates get a thickness, so that the bad width is the only thing left to refuse and
  // the message about zero plates can't hide it.
  f.PLU = f.PLD = 20;
  f.Button1Click();
  EXPECT_TRUE(b.scripted->shown.isEmpty());
  // The refusal shows only in this flag, since there is no message. The dialog is not accepted,
  // and neither the buffer nor the settings file is touched.
  EXPECT_TRUE(f.B_han);
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(b.Ini()));
}

TEST(SteelConnectionDialog, ReferenceWritesTheChosenSizesIntoTheSelectedRow) {
  Board b;
  TFsigu1 f(*b.box, b.Ini(), true);
  f.show();
  // Answers the chooser when the form opens it. It calls FormActivate itself to have the list
  // filled, then ListBox1Click, because setting the current row doesn't by itself count as the
  // user's click. Row 30 is the 400 x 400 x 9 tube and row 13 the H 400 x 200 x 8 x 13. Another
  // dialog is rejected.
  b.scripted->onModal = [](QDialog& d) {
    auto* c = qobject_cast<Tsteels1*>(&d);
    if (!c) return int(QDialog::Rejected);
    c->FormActivate();
    c->ListBox1->setCurrentRow(c->hyouzi_typ ? 30 : 13);
    c->ListBox1Click();
    c->Button1->click();
    return c->result();
  };
  // A tube has three sizes, so they fill columns 1 to 3 and the text in column 4 must survive. The
  // current cell picks the row only: the sizes start at column 1 even though column 4 is selected.
  f.CtrlGrid2->SetCells(4, 1, QStringLiteral("list"));
  f.CtrlGrid2->SetCurrentCell(4, 1);
  f.Button6Click();
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 1), QStringLiteral("400"));
  EXPECT_EQ(f.CtrlGrid2->Cells(2, 1), QStringLiteral("400"));
  EXPECT_EQ(f.CtrlGrid2->Cells(3, 1), QStringLiteral("9"));
  EXPECT_EQ(f.CtrlGrid2->Cells(4, 1), QStringLiteral("list"));
  // Again only the row of the current cell counts. An H section fills columns 1 to 4 of row 2, and
  // row 1 stays empty.
  f.CtrlGrid1->SetCurrentCell(5, 2);
  f.Button5Click();
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 2), QStringLiteral("400"));
  EXPECT_EQ(f.CtrlGrid1->Cells(4, 2), QStringLiteral("13"));
  EXPECT_TRUE(f.CtrlGrid1->Cells(1, 1).isEmpty());
  // A cancelled chooser changes nothing.
  b.scripted->onModal = nullptr;
  f.CtrlGrid1->SetCurrentCell(5, 3);
  f.Button5Click();
  EXPECT_TRUE(f.CtrlGrid1->Cells(1, 3).isEmpty());
  // "部材ｻｲｽﾞ全ｸﾘｱ" empties the sizes only.
  f.Button3Click();
  EXPECT_TRUE(f.CtrlGrid1->Cells(1, 2).isEmpty());
  EXPECT_EQ(f.CtrlGrid2->Cells(4, 1), QStringLiteral("list"));
  EXPECT_EQ(f.CtrlGrid1->Cells(0, 2), QStringLiteral("②H-"));
}

TEST(SteelConnectionDialog, CalculateShowsThePlatesAndCancelKeepsThePlaceableDetail) {
  Board b;
  {
    TFsigu1 f(*b.box, b.Ini(), true);
    FillTwoBeams(f);
    f.Button4Click();
    EXPECT_EQ(f.Thickness[0]->currentText(), QStringLiteral("20"));
    EXPECT_EQ(f.Thickness[1]->currentText(), QStringLiteral("20"));
    EXPECT_EQ(f.Thickness[2]->currentText(), QStringLiteral("0"));
    EXPECT_EQ(f.PLU, 20);
    // Cancel only skips saving the settings. The calculated detail stays in the buffer and the
    // copy command stays active, so the user can still place it with a click.
    f.Button2->click();
  }
  EXPECT_FALSE(QFile::exists(b.Ini()));
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.Buffer().size(), 36u);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  b.Click(50, 40);
  EXPECT_EQ(b.Elements().size(), 36u);
  EXPECT_EQ(b.Elements()[0].glp, 0);
  // The 36 elements were placed as one step, so a single undo takes them all back.
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(SteelConnectionDialog, OutputSavesTheSectionAndRowsReadBackExactly) {
  Board b;
  {
    TFsigu1 f(*b.box, b.Ini(), true);
    FillTwoBeams(f);
    // The blanks inside the number don't stop the output. The cell keeps its text as typed, both
    // in the drawn label and in the settings file, where it is not tidied to "200".
    f.CtrlGrid1->SetCells(2, 1, QStringLiteral(" 2 00"));
    // A comma and quotes are the characters a comma-separated row could break on. Reading the cell
    // back unchanged shows that the row is quoted when it is saved.
    f.CtrlGrid1->SetCells(1, 3, QStringLiteral("a,\"b\""));
    f.ComboBox3->setCurrentIndex(10);  // layer "A"
    f.BMout->setChecked(true);
    CheckRadio(f.RadioGroup1, 1);
    for (int i : {0, 1}) {
      const QString t = i == 0 ? QStringLiteral("22") : QStringLiteral("25");
      f.Thickness[size_t(i)]->setEditText(t);
      // Setting the text from code doesn't emit textEdited, which Qt keeps for typing. The signal
      // is sent by hand because the form takes the thickness from it. The same goes for
      // `activated` further down.
      emit f.Thickness[size_t(i)]->lineEdit()->textEdited(t);  // as typed
    }
    EXPECT_EQ(f.PLU, 22);
    EXPECT_EQ(f.PLD, 25);
    // A thickness chosen from its list counts as well.
    const int nine = f.Thickness[2]->findText(QStringLiteral("9"));
    ASSERT_GE(nine, 0);
    emit f.Thickness[2]->activated(nine);
    EXPECT_EQ(f.PLd[0], 9);
    f.Button1->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  ASSERT_TRUE(QFile::exists(b.Ini()));
  const MemIniFile ini(b.Ini());
  EXPECT_EQ(ini.ReadSection(QStringLiteral("SSiguchi")).size(), 34);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("SSiguchi"), QStringLiteral("BsLay_No"), 0), 10);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  ASSERT_FALSE(b.Buffer().empty());
  EXPECT_EQ(b.Buffer()[0].lay, 10);
  EXPECT_TRUE(b.box->MyDraw1().FDDStrList.contains(QStringLiteral("Ｈ－600× 2 00×11×19")));
  // The new elements are appended, so the count before the click is the index of the first one
  // placed.
  const size_t before = b.Elements().size();
  b.Click(0, 0);
  ASSERT_GT(b.Elements().size(), before);
  EXPECT_EQ(b.Elements()[before].lay, 10);  // layer mode 2 keeps the element's layer

  // A second form on the same file shows what was really saved, since the first one has been
  // destroyed and can't lend its state.
  TFsigu1 again(*b.box, b.Ini(), true);
  EXPECT_EQ(again.CtrlGrid1->Cells(2, 1), QStringLiteral(" 2 00"));
  EXPECT_EQ(again.CtrlGrid1->Cells(1, 3), QStringLiteral("a,\"b\""));
  EXPECT_EQ(again.CtrlGrid1->Cells(0, 1), QStringLiteral("①H-"));
  EXPECT_EQ(again.ComboBox3->currentIndex(), 10);
  EXPECT_EQ(again.RadioGroup1->checkedId(), 1);
  EXPECT_TRUE(again.BMout->isChecked());
  EXPECT_EQ(again.PLU, 22);
}

TEST(SteelConnectionDialog, StoredValuesOutsideTheirListsTakeTheDefaults) {
  Board b;
  {
    MemIniFile ini(b.Ini());
    const QString s = QStringLiteral("SSiguchi");
    // These three numbers lie outside their lists. They are replaced by each control's own
    // default, not by the nearest valid index: the checks expect 0, 1 and 2. An empty plate list
    // likewise becomes the standard one.
    ini.WriteInteger(s, QStringLiteral("Kiten"), 7);
    ini.WriteInteger(s, QStringLiteral("BNtyp_No"), 40);
    ini.WriteInteger(s, QStringLiteral("BMozi_No"), -3);
    ini.WriteString(s, QStringLiteral("KizyunPL"), QString());
    // Field k of a stored row goes to column k, with the row's mark as field 0. Of this row "5"
    // lands in column 5 and the rest has no column; the short row after it fills column 1 and
    // leaves the others empty.
    ini.WriteString(s, QStringLiteral("Hari1"), QStringLiteral("t,1,2,3,4,5,6,7,8"));
    ini.WriteString(s, QStringLiteral("Hasira1"), QStringLiteral("c,9"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFsigu1 f(*b.box, b.Ini(), false);
  EXPECT_EQ(f.RadioGroup1->checkedId(), 0);
  EXPECT_EQ(f.ComboBox9->currentIndex(), 1);
  EXPECT_EQ(f.ComboBox2->currentIndex(), 2);
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("6,9,12,13,14,15,16,18,20,22,25,28,32,36,38,40,45,50"));
  EXPECT_EQ(f.CtrlGrid1->Cells(5, 1), QStringLiteral("5"));  // extra cells dropped
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 1), QStringLiteral("9"));
  EXPECT_TRUE(f.CtrlGrid2->Cells(2, 1).isEmpty());          // missing ones empty
}

// ---- The splice form --------------------------------------------------------------------------

const QStringList& kSpec = test::kSpliceSpec;

// Fills the data tab as a user would: the name, then 26 values in rows 1 to 26. `value` gives an
// empty text past the end of the list, so a short list also clears the remaining rows and nothing
// is left from an earlier fill.
void FillData(TFtugite1& f, const QString& name, const QStringList& cells = kSpec) {
  f.ComboBox5->setEditText(name);
  for (int r = 1; r <= 26; ++r) f.CtrlGrid1->SetCells(1, r, cells.value(r - 1));
}

TEST(SteelSpliceForm, ListOperationsWarningsAndTheNameList) {
  Board b;
  TFtugite1 f(*b.box, b.Ini(), true);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  f.PageControl1->setCurrentIndex(1);
  // An empty name is stored as NONAME and an empty cell as 0, so a stored line has its name and
  // all 26 values in place.
  FillData(f, QString());
  f.CtrlGrid1->SetCells(1, 26, QString());
  f.Button4Click();
  ASSERT_EQ(f.ListBox1->count(), 1);
  const QString line = f.ListBox1->item(0)->text();
  EXPECT_TRUE(line.startsWith(QStringLiteral("NONAME,400,200,")));
  EXPECT_TRUE(line.endsWith(QStringLiteral(",60,0")));
  // Inserting, replacing and reading each need a selected row. Without one they only show their
  // message, in the order of the three calls, and leave the list as it is.
  f.ListBox1->setCurrentRow(-1);
  f.Button6Click();
  f.Button8Click();
  f.Button7Click();
  EXPECT_EQ(b.scripted->shown, (QStringList{QStringLiteral("挿入位置を選択してください。"),
                                            QStringLiteral("書換データーを選択してください。"),
                                            QStringLiteral("読込データーを選択してください。")}));
  FillData(f, QStringLiteral("B"));
  // Insertion goes before the selected row: B takes row 0 and NONAME moves to row 1. Replacing row
  // 1 then turns NONAME into C, so the list is B, C, and the drawing tab offers those two names
  // once it is shown.
  f.ListBox1->setCurrentRow(0);
  f.Button6Click();  // inserted first
  EXPECT_TRUE(f.ListBox1->item(0)->text().startsWith(QStringLiteral("B,")));
  FillData(f, QStringLiteral("C"));
  f.ListBox1->setCurrentRow(1);
  f.Button8Click();
  EXPECT_TRUE(f.ListBox1->item(1)->text().startsWith(QStringLiteral("C,")));
  f.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(f.ComboBox1->count(), 2);
  f.ComboBox1->setCurrentIndex(1);
  // Deleting on the data tab and coming back keeps the index, which now names no entry.
  f.PageControl1->setCurrentIndex(1);
  f.ListBox1->setCurrentRow(1);
  f.Button5Click();
  f.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(f.ComboBox1->count(), 1);
  EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
}

TEST(SteelSpliceForm, ShortAndEmptyLinesReadAsEmptyFields) {
  Board b;
  TFtugite1 f(*b.box, b.Ini(), true);
  // Field 0 is the name and field n goes to row n, so this line fills rows 1 and 2 and the missing
  // rows 3 to 26 read as "0". The empty line still gets an entry among the names, which keeps a
  // name's index equal to its list row.
  f.ListBox1->addItems({QStringLiteral("short,400,200"), QString()});
  f.ListBox1->setCurrentRow(0);
  f.Button7Click();
  EXPECT_EQ(f.ComboBox5->currentText(), QStringLiteral("short"));
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 2), QStringLiteral("200"));
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 3), QStringLiteral("0"));
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 26), QStringLiteral("0"));
  f.RefillNames();
  ASSERT_EQ(f.ComboBox1->count(), 2);
  EXPECT_EQ(f.ComboBox1->itemText(1), QString());
}

TEST(SteelSpliceForm, ClearAllAsksFirst) {
  Board b;
  TFtugite1 f(*b.box, b.Ini(), true);
  FillData(f, QStringLiteral("A"));
  f.Button4Click();
  // One scripted answer serves one question. The first press is cancelled and changes nothing; the
  // second gets the dialogs' default answer, which lets the clearing go ahead. That also resets
  // both grids, the name and the preview.
  b.scripted->answers = {MsgAnswer::Cancel};
  f.Button9Click();
  EXPECT_EQ(f.ListBox1->count(), 1);
  EXPECT_EQ(b.scripted->shown.last(), QStringLiteral("全データーリストがクリアされますが宜しいですか？"));
  f.Button9Click();
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 1), QStringLiteral("0"));
  EXPECT_EQ(f.CtrlGrid2->Cells(1, 4), QStringLiteral("0"));
  EXPECT_TRUE(f.ComboBox5->currentText().isEmpty());
  EXPECT_TRUE(f.tugibox1->core().MyDraw1().Fdata.empty());
}

TEST(SteelSpliceForm, SettingsHoldTheListAndAHugeTotalIsBounded) {
  Board b;
  {
    TFtugite1 f(*b.box, b.Ini(), true);
    FillData(f, QStringLiteral("A"));
    f.Button4Click();
    // The type buttons are numbered from 1 and out_typ from 0, so button 3 gives out_typ 2, as the
    // reopened form shows.
    f.SpeedButton6Click(3);
    f.SpeedButton9->click();  // "下記ﾘｽﾄを保持する"
  }
  {
    TFtugite1 f(*b.box, b.Ini(), true);
    ASSERT_EQ(f.ListBox1->count(), 1);
    EXPECT_EQ(f.out_typ, 2);
    EXPECT_TRUE(f.TypeButtons->button(3)->isChecked());
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
  }
  {
    MemIniFile ini(b.Ini());
    // The stored count decides how many lines are read, so a damaged file must not be able to ask
    // for two thousand million of them. The list stops at kSpliceListLimit. The display type 9
    // names no button and becomes 0.
    ini.WriteInteger(QStringLiteral("tugite"), QStringLiteral("Total"), 2000000000);
    ini.WriteInteger(QStringLiteral("tugite_set"), QStringLiteral("Hyozi_type"), 9);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFtugite1 f(*b.box, b.Ini(), true);
  EXPECT_EQ(f.ListBox1->count(), kSpliceListLimit);
  EXPECT_EQ(f.out_typ, 0);
}

TEST(SteelSpliceForm, ExportAndImportGiveTheSameList) {
  Board b;
  TFtugite1 f(*b.box, b.Ini(), false);
  // The awkward lines: a name that isn't ASCII, blanks and empty fields at the edges, and a wholly
  // empty last line. Each must come back as it was, so the import may neither trim lines nor skip
  // empty ones.
  f.ListBox1->addItems({QStringLiteral("継手A,400"), QStringLiteral(" x ,,"), QString()});
  const QString path = b.dir.path() + QStringLiteral("/継手");
  b.scripted->files = {path};
  f.SpeedButton4Click();
  ASSERT_TRUE(QFile::exists(path + QStringLiteral(".txt")));
  const QStringList before = f.ListLines();
  // Emptied first, so that the comparison sees what the import read and not what was there before.
  f.ListBox1->clear();
  b.scripted->files = {path + QStringLiteral(".txt")};
  f.SpeedButton3Click();
  EXPECT_EQ(f.ListLines(), before);
  // A missing file is reported and the list stays.
  b.scripted->files = {path + QStringLiteral(".none")};
  f.SpeedButton3Click();
  EXPECT_EQ(f.ListLines(), before);
  EXPECT_EQ(b.scripted->shown.last(), QStringLiteral("開けません（ファイルがありません）"));
  EXPECT_FALSE(QFile::exists(b.Ini()));
}

TEST(SteelSpliceForm, SteelDataFillsTheNameAndTheFirstRows) {
  Board b;
  TFtugite1 f(*b.box, b.Ini(), true);
  b.scripted->onModal = [](QDialog& d) {
    auto* c = qobject_cast<Tsteels1*>(&d);
    if (!c) return int(QDialog::Rejected);
    c->FormActivate();
    // Row 16 of the medium tab is 890 x 299 x 15 x 23 with a radius of 18. The five sizes go to
    // rows 1 to 5 in that order, so row 3 is the web and row 5 the radius. The form also remembers
    // the chooser's tab.
    c->TabControl1->setCurrentIndex(1);
    c->ListBox1->setCurrentRow(16);
    c->ListBox1Click();
    c->Button1->click();
    return c->result();
  };
  f.SpeedButton5Click();
  EXPECT_EQ(f.ComboBox5->currentText(), QStringLiteral("H- 890 X 299 X 15.0 X 23 "));
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 3), QStringLiteral("15"));
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 5), QStringLiteral("18"));
  EXPECT_EQ(f.buzaiTab_NO, 1);
}

TEST(SteelSpliceForm, DrawingTabReplaceSavesAtOnceAndOkPlacesTheSplice) {
  Board b;
  {
    TFtugite1 f(*b.box, b.Ini(), true);
    b.box->FGrupe_Scale()[0] = 20;  // the scale at OK counts, not the one at opening
    f.PageControl1->setCurrentIndex(1);
    FillData(f, QStringLiteral("S1"));
    f.Button4Click();
    f.PageControl1->setCurrentIndex(0);
    f.ComboBox1->setCurrentIndex(0);
    // Choosing a name copies its list line into the drawing tab's grid and draws the preview. The
    // preview has a canvas of its own at scale 5, whatever scale the board's group has.
    f.ComboBox1Change();
    EXPECT_EQ(f.CtrlGrid2->Cells(1, 1), QStringLiteral("400"));
    EXPECT_FALSE(f.tugibox1->core().MyDraw1().Fdata.empty());  // the preview
    EXPECT_EQ(f.tugibox1->core().FGrupe_Scale()[0], 5.0);
    // Changed in the drawing tab's grid only. The replace button carries it into the list entry
    // and writes the settings file at once, before OK.
    f.CtrlGrid2->SetCells(1, 13, QStringLiteral("4"));
    f.SpeedButton8Click();
    ASSERT_TRUE(QFile::exists(b.Ini()));
    EXPECT_TRUE(f.ListBox1->item(0)->text().startsWith(QStringLiteral("S1,400,")));
    f.ComboBox3->setCurrentIndex(12);
    f.ComboBox4->setCurrentIndex(13);
    f.Button1->click();
  }
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  ASSERT_FALSE(b.Buffer().empty());
  EXPECT_EQ(b.Buffer()[0].lay, 12);
  // The leftmost point is 205 mm from the base point in full size; at 1:20 that is -10.25. Had the
  // scale been read when the form opened, it would still be -205.
  EXPECT_NEAR(b.Buffer()[0].x1, -205.0 / 20, 1e-9);
  b.Click(0, 0);
  const size_t placed = b.Elements().size();
  EXPECT_EQ(placed, b.Buffer().size());
  EXPECT_EQ(b.Elements()[0].lay, 12);
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
  const MemIniFile ini(b.Ini());
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("tugite_set"), QStringLiteral("zukei_lay"), 0), 12);
}

TEST(SteelSpliceForm, PreviewIgnoresBasePointAndMembersSwitchButTheOutputObeysThem) {
  Board b;
  TFtugite1 f(*b.box, b.Ini(), false);
  test::FillSpliceDrawing(f);
  f.Button3Click();
  // A copy, because the next preview is drawn into the same list. A reference would compare the
  // second preview with itself.
  const std::vector<Rdata> shown = f.tugibox1->core().MyDraw1().Fdata;
  ASSERT_FALSE(shown.empty());
  f.CheckBox1->setChecked(false);
  f.RadioGroup1->button(2)->click();
  EXPECT_EQ(f.out_kiten, 2);
  f.Button3Click();
  const std::vector<Rdata>& again = f.tugibox1->core().MyDraw1().Fdata;
  ASSERT_EQ(again.size(), shown.size());
  EXPECT_EQ(again[0].y1, shown[0].y1);
  f.Button1->click();
  // Side view without members: plates, bolts and the two member ends; the top at the origin.
  ASSERT_FALSE(b.Buffer().empty());
  // Leaving the members out makes the output shorter than the preview, which had the same number
  // of elements before and after the switch.
  EXPECT_LT(b.Buffer().size(), shown.size());
  EXPECT_NEAR(b.Buffer()[0].y1, 12, 1e-9);  // the outer top plate's top: H - H + 12
}

// The cancelled form has to come first: the settings file must still be missing after it, and the
// OK that follows creates the file.
TEST(SteelSpliceForm, CancelAndADepthOfZeroHandNothingOver) {
  Board b;
  {
    TFtugite1 f(*b.box, b.Ini(), true);
    f.Button2->click();
  }
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_FALSE(QFile::exists(b.Ini()));
  {
    TFtugite1 f(*b.box, b.Ini(), true);
    f.Button1->click();  // H is 0: settings only
  }
  EXPECT_TRUE(b.Buffer().empty());
  EXPECT_TRUE(QFile::exists(b.Ini()));
}

// ---- The member panel's "作成" -----------------------------------------------------------------

TEST(SteelMemberForms, MemberPanelOpensBothFormsAndSetsTheLayerModeAfter) {
  Board b;
  QString opened;
  // Notes the title of each form and rejects it. The panel must therefore set the layer mode after
  // a cancelled form too: 1 with the first button chosen, 2 with the other.
  b.scripted->onModal = [&opened](QDialog& d) {
    opened = d.windowTitle();
    return int(QDialog::Rejected);
  };
  TFrame28 panel(b.host);
  panel.resize(1400, 40);
  panel.FrameResize();
  panel.SpeedButton19->click();
  ASSERT_TRUE(panel.SpeedButton12->isEnabled());
  panel.SpeedButton16->click();  // "書込ﾚｲﾔ"
  panel.SpeedButton12->click();
  EXPECT_EQ(opened, QStringLiteral("鉄骨"));
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 1);
  EXPECT_TRUE(panel.zusentakugo_han);
  panel.SpeedButton20->click();
  ASSERT_TRUE(panel.SpeedButton21->isEnabled());
  panel.SpeedButton17->click();
  panel.SpeedButton21->click();
  EXPECT_EQ(opened, QStringLiteral("鉄骨継手リスト"));
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  panel.SpeedButton11->click();  // "ﾗ-ﾒﾝ" shares the frame row's "作成" with "仕口"
  EXPECT_TRUE(panel.SpeedButton12->isEnabled());
  panel.SpeedButton7->click();
  EXPECT_FALSE(panel.SpeedButton12->isEnabled());
}

}  // namespace
}  // namespace kelvo
