// The RC member form, the rebar spacing table and the RC frame diagram form driven offscreen, and
// the member panel's "RC" and "ﾗ-ﾒﾝ" modes placing what they confirm on the canvas.
#include "calc_objects/figures/figure_generator.h"
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"
#include "ui/panels/members/member_panel.h"
#include "ui/panels/members/rc_frame_form.h"
#include "ui/panels/members/rc_member_form.h"
#include "ui/panels/members/rebar_spacing_table.h"
#include "ui/panels/common/panel_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace kelvo {
namespace {

using namespace panel_note;

// Entry i is the grey with i in all three low bytes: 2 gives 0x020202 and 255 gives 0xFFFFFF.
// Entry 256 is 0x01010100, so its bits run into the fourth byte.
std::array<uint32_t, 257> PenTable() {
  std::array<uint32_t, 257> p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint32_t(i * 0x010101u);
  return p;
}

// Each style has a size of its own, 20 + i, so a list item can be traced back to the table entry
// it was built from. The sizes are tenths of a millimetre: entry 1 is 21 and is listed as 2.1.
std::array<Rmoziretu2, 61> StyleTable() {
  std::array<Rmoziretu2, 61> s{};
  for (size_t i = 0; i < s.size(); ++i) s[i].Haba = s[i].takasa = uint16_t(20 + i), s[i].Pitch = 5;
  return s;
}

// A form on its own, with a scratch program folder.
struct MemberForm {
  // The form writes its results through to sunpo and the global settings, so a form must not
  // outlive the MemberForm it came from. The tests declare it after m, which destroys it first.
  ScopedSettings scoped;
  ScopedScriptedDialogs d;
  QTemporaryDir dir;
  RkoteiSun sunpo;
  FigureSettings placing;  // the placing command's values the form sets
  std::array<uint32_t, 257> pens = PenTable();
  std::array<Rmoziretu2, 61> styles = StyleTable();
  // The file lies in the temporary folder, so a fresh MemberForm starts without saved values, and
  // two forms opened from the same one share what the first saved.
  QString Ini() const { return DialogSettingsFileName(dir.path() + QLatin1Char('/')); }
  // Can be called several times on one fixture. A later form sees the records and the settings
  // file as the earlier one left them, which several tests rely on. With writable false the form
  // neither reads nor writes the file.
  std::unique_ptr<TFRcbuzai1> Open(bool writable = true) {
    return std::make_unique<TFRcbuzai1>(sunpo, placing, pens, styles, Ini(), writable);
  }
};

// Sends a press without a release, straight to the widget. click() would not do here, because it
// can't tell the left button from the right.
void Press(QWidget* w, Qt::MouseButton b) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), b, b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

using test::Choose;
using test::PartBeam;

const QString kQuestion = QStringLiteral("断面幅が不足しています!　このまま出力しますか？");

// Five D25 bars in a width of 400 are too many for one row under the default hook kind, so they
// are stored as 4 + 1. The second row solves it, hence no question and Haba_check stays true. The
// three bottom bars fit in one row.
TEST(RcMemberForm, BeamOkInAutomaticModeSplitsTheRowsWithoutAQuestion) {
  MemberForm m;
  auto f = m.Open();
  PartBeam(*f, "5");
  f->SpeedButton6->click();
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_TRUE(f->Sentaku_Han);
  EXPECT_TRUE(f->Haba_check);
  EXPECT_TRUE(m.d->shown.isEmpty());
  EXPECT_EQ(m.sunpo.Buzaityp, 30);
  const RFirstData3Rec& r = settings().RFirstData3;
  EXPECT_EQ(r.H_B, 400);
  EXPECT_EQ(r.HSyukin, "D25");
  EXPECT_EQ(r.HuekinHonL1, 4);
  EXPECT_EQ(r.HuekinHonL2, 1);
  EXPECT_EQ(r.HSitakinHonL1, 3);
  EXPECT_EQ(r.HSitakinHonL2, 0);
  EXPECT_EQ(r.HHariType, 1);
  EXPECT_EQ(r.HHaraHon, 2);  // "自動" at depth 700
  EXPECT_EQ(r.HStpitch, 250);
  // Hook kind 1 fits all five in one row.
  auto g = m.Open();
  PartBeam(*g, "5");
  // setChecked changes the checked button without a user click. That is enough, because the hook
  // kind is taken from the group when OK runs, and the stored HookTyp confirms it.
  g->RadioGroup2->button(1)->setChecked(true);
  g->SpeedButton6->click();
  EXPECT_EQ(settings().RFirstData3.HuekinHonL1, 5);
  EXPECT_EQ(settings().RFirstData3.HuekinHonL2, 0);
  EXPECT_EQ(settings().rcSection.HookTyp, 1);
}

// At width 200 the same five bars become 2 + 3 and the width check fails. The three parts cover
// the ways out: No, Yes, and manual mode, where a beam is not checked at all.
TEST(RcMemberForm, NarrowBeamAsksAndNoKeepsTheFormOpenUnconfirmed) {
  MemberForm m;
  auto f = m.Open();
  PartBeam(*f, "5");
  f->SaEdit1->setText("200");
  // The answer has to be queued before the click, because the question is asked and answered
  // inside it.
  m.d->answers = {MsgAnswer::No};
  f->SpeedButton6->click();
  ASSERT_EQ(m.d->shown, QStringList{kQuestion});
  EXPECT_EQ(f->result(), 0);  // still open
  // The record was already written when the question came, so the settings can't tell whether the
  // user confirmed. Callers have to go by Sentaku_Han.
  EXPECT_FALSE(f->Sentaku_Han);  // a later cancel places nothing
  // What was stored stays stored.
  EXPECT_EQ(settings().RFirstData3.HuekinHonL1, 2);
  EXPECT_EQ(settings().RFirstData3.HuekinHonL2, 3);
  f->SpeedButton7->click();
  EXPECT_EQ(f->result(), QDialog::Rejected);
  EXPECT_FALSE(f->Sentaku_Han);
  // Yes outputs the section as distributed.
  auto g = m.Open();
  PartBeam(*g, "5");
  g->SaEdit1->setText("200");
  m.d->answers = {MsgAnswer::Yes};
  g->SpeedButton6->click();
  EXPECT_EQ(g->result(), QDialog::Accepted);
  EXPECT_TRUE(g->Sentaku_Han);
  // Yes accepts the form but does not turn the check into a pass: Haba_check stays false beside a
  // true Sentaku_Han.
  EXPECT_FALSE(g->Haba_check);
  // Manual mode asks nothing and keeps the rows as typed.
  auto h = m.Open();
  PartBeam(*h, "5");
  h->SaEdit1->setText("200");
  // Switches to manual mode, in which SaEdit3 is the first top row and SaEdit26 the second. In
  // automatic mode the second row is worked out by the form instead.
  h->SpeedButton15->click();
  h->SaEdit3->setText("5");
  h->SaEdit26->setText("1");
  // The list of shown questions grows across forms, so it is emptied to make the next check speak
  // for this form alone.
  m.d->shown.clear();
  h->SpeedButton6->click();
  EXPECT_TRUE(m.d->shown.isEmpty());
  EXPECT_EQ(settings().RFirstData3.HuekinHonL1, 5);
  EXPECT_EQ(settings().RFirstData3.HuekinHonL2, 1);
}

// The top count at position 2 decides first. If it is 0 the type is 1, even with 4 bars at
// position 3. If only position 3 is 0 the type is 2, otherwise 3. Bottom counts have no say: the
// second case has 4 bottom bars at position 3 and still gives type 2.
TEST(RcMemberForm, PositionsFollowTheTopCountsAlone) {
  struct Case {
    const char *top2, *top3, *bottom3;
    uint8_t type;
    uint8_t r1;  // top bars, row 1, at position 3 after OK
  };
  const Case cases[] = {{"0", "4", "4", 1, 0}, {"2", "0", "4", 2, 0}, {"2", "3", "0", 3, 3}};
  for (const Case& c : cases) {
    MemberForm m;
    auto f = m.Open();
    PartBeam(*f, "3");
    f->SaEdit5->setText(c.top2);
    f->SaEdit7->setText(c.top3);
    f->SaEdit8->setText(c.bottom3);
    f->SpeedButton6->click();
    const RFirstData3Rec& r = settings().RFirstData3;
    EXPECT_EQ(r.HHariType, c.type) << c.top2 << c.top3;
    EXPECT_EQ(r.HuekinHonR1, c.r1) << c.top2 << c.top3;
    // Positions beyond the type are stored as 0, whatever was typed there, so a bottom count of 4
    // at position 3 does not survive in types 1 and 2.
    if (c.type < 3) { EXPECT_EQ(r.HSitakinHonR1, 0); }
    // The counts are unsigned, so a sum of 0 proves that both are 0.
    if (c.type < 2) { EXPECT_EQ(r.HuekinHonC1 + r.HSitakinHonC1, 0); }
  }
}

// With "自動" the depth sets the count: 599 gives 0, 1200 gives 6 and 1800 gives 12. A number picked
// from the list overrides the depth, so "4" holds at 599. Output choice 1 forces 0 over both,
// while choices 0 and 2 leave the count as it is.
TEST(RcMemberForm, WebBarsFromTheListTheDepthOrTheOutputChoice) {
  struct Case {
    const char* list;
    const char* depth;
    int output;  // RadioGroup3
    uint8_t want;
  };
  const Case cases[] = {{"自動", "1800", 0, 12}, {"自動", "599", 2, 0}, {"自動", "1200", 2, 6},
                        {"4", "599", 0, 4},      {"自動", "1800", 1, 0}, {"8", "1800", 1, 0}};
  for (const Case& c : cases) {
    MemberForm m;
    auto f = m.Open();
    PartBeam(*f, "2");
    f->SaEdit2->setText(QString::fromLatin1(c.depth));
    // The list entries are Japanese and need UTF-8, unlike the plain digits of the depth. findText
    // returns -1 for an entry the list lacks, which would leave nothing selected.
    f->ComboBox27->setCurrentIndex(f->ComboBox27->findText(QString::fromUtf8(c.list)));
    f->RadioGroup3->button(c.output)->setChecked(true);
    f->SpeedButton6->click();
    EXPECT_EQ(settings().RFirstData3.HHaraHon, c.want) << c.list << " " << c.depth << " " << c.output;
    EXPECT_EQ(settings().rcList.Rcwaku_typ, c.output);
  }
}

// Column bars are not split into rows: the six stay in the first row and the second stays 0. With
// nothing to move to another row, the width is checked in manual mode as well, unlike for a beam.
TEST(RcMemberForm, ColumnCountsStayWholeAndTheQuestionComesInManualModeToo) {
  MemberForm m;
  auto f = m.Open();
  f->SpeedButton15->click();  // manual
  f->PageControl1->setCurrentIndex(2);
  f->SaEdit10->setText("600");  // B
  f->SaEdit11->setText("400");  // D: the X bars lie across it
  Choose(f->ComboBox8, "D25");
  Choose(f->ComboBox9, "D10");
  f->SaEdit17->setText("40");
  // Six D25 bars across D 400 with a cover of 40 are too many, which raises the question. The six
  // in the other direction lie across B 600 and fit, so this count alone is to blame.
  f->SaEdit13->setText("6");
  f->SaEdit12->setText("6");
  f->SaEdit15->setText("0");
  m.d->answers = {MsgAnswer::Yes};
  f->SpeedButton8->click();
  EXPECT_EQ(m.d->shown, QStringList{kQuestion});
  EXPECT_EQ(f->result(), QDialog::Accepted);
  const RFirstData3Rec& r = settings().RFirstData3;
  EXPECT_EQ(m.sunpo.Buzaityp, 31);
  EXPECT_EQ(r.H_B, 600);
  EXPECT_EQ(r.HuekinHonL1, 6);
  EXPECT_EQ(r.HSitakinHonL1, 6);
  EXPECT_EQ(r.HuekinHonL2, 0);
  EXPECT_EQ(r.HHariType, 1);
  EXPECT_TRUE(r.HichiR.isEmpty());
  // Six Y bars fit across B 600: with the X count 4 nothing is asked.
  auto g = m.Open();
  g->PageControl1->setCurrentIndex(2);
  g->SaEdit10->setText("600");
  g->SaEdit11->setText("400");
  g->SaEdit13->setText("4");
  g->SaEdit12->setText("6");
  m.d->shown.clear();
  g->SpeedButton8->click();
  EXPECT_TRUE(m.d->shown.isEmpty());
}

// Unusable input does not reach the record as zero or as a wrapped number. Blank edits and the
// text "x" still give a pile of size 800 with four bars at spacing 100, and oversized numbers stop
// at the limit of their field.
TEST(RcMemberForm, PileFallbacksAndSizesHeldByTheirFields) {
  MemberForm m;
  auto f = m.Open();
  f->PageControl1->setCurrentIndex(3);
  f->SaEdit16->setText("");
  f->SaEdit19->setText("");
  f->SaEdit21->setText("0");
  Choose(f->ComboBox19, "x");
  f->SpeedButton10->click();
  const RFirstData3Rec& r = settings().RFirstData3;
  EXPECT_EQ(m.sunpo.Buzaityp, 32);
  EXPECT_EQ(r.H_B, 800);
  EXPECT_EQ(r.HHariType, 1);
  EXPECT_EQ(r.HuekinHonL1, 4);
  EXPECT_EQ(r.HSitakinHonL1, 0);
  EXPECT_EQ(r.HStpitch, 100);
  // Counts and sizes beyond their Byte and Word fields keep the nearest value held.
  auto g = m.Open();
  g->PageControl1->setCurrentIndex(1);
  // Manual mode keeps the 300 bars in the first row, where the limit of the count field shows.
  // Automatic mode would spread them over rows first.
  g->SpeedButton15->click();
  g->SaEdit1->setText("70000");
  g->SaEdit3->setText("300");
  g->SaEdit5->setText("0");
  g->SpeedButton6->click();
  // 70000 is held at the 16-bit maximum. A plain cast would wrap it to 70000 - 65536 = 4464, and
  // would turn the 300 bars into 44 instead of 255.
  EXPECT_EQ(settings().RFirstData3.H_B, 65535);
  EXPECT_EQ(settings().RFirstData3.HuekinHonL1, 255);
}

// The three check boxes act as one: a click on any of them sets the other two to the same state.
// The test clicks CheckBox2 on and CheckBox3 off, so the change is seen to travel from different
// boxes.
TEST(RcMemberForm, MirroredBoxesMarksAndTheRebarPage) {
  MemberForm m;
  auto f = m.Open();
  f->CheckBox2->click();
  EXPECT_TRUE(f->CheckBox1->isChecked());
  EXPECT_TRUE(f->CheckBox3->isChecked());
  f->CheckBox3->click();
  EXPECT_FALSE(f->CheckBox1->isChecked());
  EXPECT_FALSE(f->CheckBox2->isChecked());
  f->SaEdit9->setText("RG1");
  // The left button counts the number at the end of the mark up and the right button counts it
  // down: RG1 goes to RG2, then twice down to RG0.
  Press(f->SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(f->SaEdit9->text(), "RG2");
  Press(f->SpeedButton3, Qt::RightButton);
  Press(f->SpeedButton3, Qt::RightButton);
  EXPECT_EQ(f->SaEdit9->text(), "RG0");
  // The new mark is left selected, so that typing replaces it. Setting the text alone would clear
  // the selection.
  EXPECT_EQ(f->SaEdit9->selectedText(), "RG0");
  // The rebar OK stores the bar and the common settings, but not the output of web and tie bars.
  settings().rcList.Rcwaku_typ = 0;
  // Choosing 2 here while the record holds 0 makes the difference visible: if the rebar OK stored
  // the output choice, the check below would find 2.
  f->RadioGroup3->button(2)->setChecked(true);
  f->PageControl1->setCurrentIndex(4);
  f->RadioGroup1->button(5)->setChecked(true);
  f->SpeedButton12->click();
  EXPECT_EQ(m.sunpo.Buzaityp, 33);
  EXPECT_EQ(settings().RFirstData3.HSyukin, "D25");
  EXPECT_EQ(settings().rcList.Rcwaku_typ, 0);
  EXPECT_EQ(settings().rcSection.PageNo, 4);
  // The style list: fifty items in the list format.
  EXPECT_EQ(f->ComboBox24->count(), 50);
  EXPECT_EQ(f->ComboBox24->itemText(0), QStringLiteral("1   W=2.1  H=2.1  間隔=0.5 mm"));
}

// Enter goes from SaEdit1 to SaEdit2 and Shift+Enter goes back. The key must not get through to
// the dialog, where it could trigger a button. A result of 0 and the unchanged text "400" show
// that it does not.
TEST(RcMemberForm, EnterMovesTheFocusAndIsConsumed) {
  MemberForm m;
  auto f = m.Open();
  f->PageControl1->setCurrentIndex(1);
  f->show();
  // Keyboard focus needs a shown and active window, and the change arrives through the event loop.
  // Without these steps focusWidget() would not name the edit, and the focus checks would mean
  // nothing.
  QApplication::setActiveWindow(f.get());
  f->SaEdit1->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), f->SaEdit1);
  f->SaEdit1->setText("400");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(f->SaEdit1, &enter);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f->SaEdit2);
  EXPECT_EQ(f->result(), 0);
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
  QApplication::sendEvent(f->SaEdit2, &back);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f->SaEdit1);
  EXPECT_EQ(f->SaEdit1->text(), "400");
}

// Combo boxes for colours, line types and text styles are saved counting from 1, so index 4
// becomes 5, index 2 becomes 3 and index 6 becomes 7. The hook kind, the page and the web bar
// choice are saved as their index from 0.
TEST(RcMemberForm, SettingsRoundTripOnlyWhileTheFolderIsWritable) {
  MemberForm m;
  {
    auto f = m.Open();
    f->SaEdit17->setText("55");
    f->RadioGroup2->button(2)->setChecked(true);
    f->MColorBoxes[1]->setCurrentIndex(4);
    f->LineBoxes[3]->setCurrentIndex(2);
    f->ComboBox24->setCurrentIndex(6);
    f->SpeedButton15->click();
    f->ComboBox27->setCurrentIndex(3);
    Choose(f->ComboBox20, "D13-@1000");
    f->PageControl1->setCurrentIndex(3);
    f->SpeedButton10->click();
  }
  // A new reader loads the file from disk, so the checks see what was really written and not a
  // copy held by the form.
  const MemIniFile ini(m.Ini());
  EXPECT_EQ(ini.ReadInteger("RCDanSen", "RCH1", 0), 55);
  EXPECT_EQ(ini.ReadInteger("RCDanSen", "RCCol2", 0), 5);
  EXPECT_EQ(ini.ReadInteger("RCDanSen", "RCTYP4", 0), 3);
  EXPECT_EQ(ini.ReadInteger("RCDanKeiz", "RCKeiz1", 0), 2);
  EXPECT_EQ(ini.ReadInteger("RCDanKeiz", "RCKeiz3", 0), 3);
  EXPECT_EQ(ini.ReadInteger("RCDanKeiz", "RCKeiz4", 0), 7);
  EXPECT_EQ(ini.ReadInteger("RCDanKeiz", "RCKeiz6", 0), 36);
  // Manual mode is stored as false. The fallback passed here is true, so a missing key fails the
  // check instead of passing by chance.
  EXPECT_FALSE(ini.ReadBool("RCDanKeiz", "RCharizido", true));
  EXPECT_EQ(ini.ReadInteger("RCDanKeiz", "RCHaraHonichi", 0), 3);
  EXPECT_EQ(ini.ReadString("RCpitch", "RCpitch1", ""), "D13-@1000");
  // The next opening reads them back, whatever the records hold now.
  settings().rcSection = {};
  auto g = m.Open();
  EXPECT_EQ(g->SaEdit17->text(), "55");
  EXPECT_EQ(g->RadioGroup2->checkedId(), 2);
  EXPECT_EQ(g->MColorBoxes[1]->currentIndex(), 4);
  EXPECT_EQ(g->ComboBox24->currentIndex(), 6);
  EXPECT_TRUE(g->SpeedButton15->isChecked());
  // The form is not shown at this point, so isVisible() would be false in either mode. isHidden()
  // reports whether the edit itself was hidden, which depends on the mode.
  EXPECT_FALSE(g->SaEdit26->isHidden());
  EXPECT_EQ(g->ComboBox27->currentIndex(), 3);
  EXPECT_EQ(g->PageControl1->currentIndex(), 3);
  EXPECT_EQ(settings().rcList.Rclistw, 36);
  // Not writable: nothing read, nothing written.
  MemberForm n;
  {
    // 77 differs from the default of 40, so a form that read the file in spite of the flag would
    // give itself away.
    MemIniFile seed(n.Ini());
    seed.WriteInteger("RCDanSen", "RCH1", 77);
    ASSERT_TRUE(seed.UpdateFile());
  }
  // The whole file is compared byte for byte, which also catches a rewrite that leaves the values
  // equal but changes their order or layout.
  const QByteArray before = [&] {
    QFile file(n.Ini());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  auto h = n.Open(false);
  EXPECT_EQ(h->SaEdit17->text(), "40");
  h->PageControl1->setCurrentIndex(3);
  h->SpeedButton10->click();
  QFile file(n.Ini());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

// A saved value out of range is replaced by the default of its key, not moved to the nearest
// limit: 70000 for the cover gives 100, while the same number typed as a width gives 65535. Line
// types count from 1, so 0 is out of range too.
TEST(RcMemberForm, ValuesOutsideTheirRangesTakeTheKeysDefaults) {
  MemberForm m;
  {
    MemIniFile seed(m.Ini());
    seed.WriteInteger("RCDanSen", "RCCol1", 99);
    seed.WriteInteger("RCDanSen", "RCTYP2", 0);
    seed.WriteInteger("RCDanSen", "RCH2", 70000);
    seed.WriteInteger("RCDanKeiz", "RCKeiz1", 7);
    seed.WriteInteger("RCDanKeiz", "RCKeiz3", 9);
    seed.WriteInteger("RCDanKeiz", "RCKeiz4", 77);
    seed.WriteInteger("RCDanKeiz", "RCHaraHonichi", 99);
    ASSERT_TRUE(seed.UpdateFile());
  }
  auto f = m.Open();
  const RcSectionSettingsRec& s = settings().rcSection;
  EXPECT_EQ(s.SyukinCol, 1);
  EXPECT_EQ(s.StTyp, 1);
  EXPECT_EQ(s.KuiKaburi, 100);
  EXPECT_EQ(s.HookTyp, 0);
  EXPECT_EQ(s.PageNo, 1);
  EXPECT_EQ(s.MoziNo, 2);
  EXPECT_EQ(f->PageControl1->currentIndex(), 1);
  // MoziNo 2 counts from 1 and the box from 0, hence index 1.
  EXPECT_EQ(f->ComboBox24->currentIndex(), 1);
  EXPECT_EQ(f->ComboBox27->currentIndex(), 0);
}

// ---- The rebar spacing table.

TEST(RebarSpacingTable, EnterWalksDownTheColumnsAndNothingIsKept) {
  ScopedScriptedDialogs d;
  // Puts the cursor on a cell, sends Enter to the grid and returns the cell it ends on as column
  // and row.
  const auto enter = [](TFtable1& t, int col, int row) {
    t.CtrlGrid1->SetCurrentCell(col, row);
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(t.CtrlGrid1, &k);
    return std::pair{t.CtrlGrid1->Col(), t.CtrlGrid1->Row()};
  };
  {
    TFtable1 t;
    EXPECT_EQ(t.CtrlGrid1->ColCount(), 7);
    EXPECT_EQ(t.CtrlGrid1->RowCount(), 18);
    EXPECT_EQ(t.CtrlGrid1->Cells(1, 0), "D13");
    EXPECT_EQ(t.CtrlGrid1->Cells(0, 17), QStringLiteral("１８本"));
    // Row 0 holds the bar names and column 0 the bar counts, so the walk skips both. From the last
    // row it goes to row 1 of the next column, and from the last cell of all back to (1, 1).
    EXPECT_EQ(enter(t, 3, 17), (std::pair{4, 1}));
    EXPECT_EQ(enter(t, 6, 17), (std::pair{1, 1}));
    EXPECT_EQ(enter(t, 2, 5), (std::pair{2, 6}));
    t.CtrlGrid1->SetCells(2, 3, "7");
    t.SpeedButton2->click();
    // The tabs share one grid of texts, so a typed value stays when the tab changes.
    t.TabControl1->setCurrentIndex(2);
    EXPECT_EQ(t.CtrlGrid1->Cells(2, 3), "7");
    t.SpeedButton1->click();
    EXPECT_EQ(t.result(), QDialog::Accepted);
  }
  // A new table starts empty even though the first one was closed with OK: the texts live only as
  // long as the window.
  TFtable1 again;
  EXPECT_TRUE(again.CtrlGrid1->Cells(2, 3).isEmpty());
}

// Checks the drawn pixels, not an alignment flag. A single "8" at the right edge leaves ink in the
// right half of the cell only, while centred or left-aligned text would put some in the left half.
TEST(RebarSpacingTable, CellTextsAreDrawnRightAligned) {
  TFtable1 t;
  t.CtrlGrid1->SetCells(1, 1, "8");
  t.show();
  QApplication::processEvents();
  const QRect cell = t.CtrlGrid1->visualRect(t.CtrlGrid1->model()->index(1, 1));
  const QImage img = t.CtrlGrid1->viewport()->grab().toImage();
  const QColor base = t.CtrlGrid1->palette().base().color();
  int left = 0, right = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left() + 1; x < cell.right(); ++x) {
      // Whatever differs from the background counts as ink, including the softened edges of the
      // digit. The columns at the cell's own edges are left out of the loop.
      if (QColor(img.pixel(x, y)) == base) continue;
      (x < cell.center().x() ? left : right)++;
    }
  EXPECT_GT(right, 0);
  EXPECT_EQ(left, 0);
}

// ---- The frame form on a canvas.

struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  QTemporaryDir dir;
  // Read each time a form is made or a panel asks, so a test can change it midway to see the next
  // form opened on a folder that can't be written.
  bool writable = true;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  // The panel calls these through the host interface. They do nothing here, because the tests look
  // only at the canvas, the forms and the settings file.
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  QString ProgramFolder() const override { return dir.path() + QLatin1Char('/'); }
  bool ProgramFolderWritable() const override { return writable; }
  QString Ini() const { return DialogSettingsFileName(ProgramFolder()); }
  Board() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300;
    box->left_y = -200;
    box->FGrupe_Scale().fill(100.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
    for (Rmoziretu2& s : box->FMyMoziRetu()) s.Haba = s.takasa = 30;
  }
  void Move(double x, double y) { box->MouseMove(0, box->WorldToPixelX(x), box->WorldToPixelY(y)); }
  // Plays the whole mouse sequence, with the move first so that the canvas has the position before
  // the press. Positions become whole pixels, so a test that compares coordinates exactly needs
  // points that fall on one.
  void Click(double x, double y) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(mbLeft, 8, px, py);
    box->MouseUp(mbLeft, 0, px, py);
  }
  std::unique_ptr<TFKozoz1> Frame() { return std::make_unique<TFKozoz1>(*box, Ini(), writable); }
};

// Opening the form already switches the canvas to placing, and cancelling does not switch it back.
// What keeps a later click from placing the other command's figure is that the buffer is emptied.
TEST(RcFrameForm, CancelLeavesThePlacingStateWithAnEmptyBuffer) {
  Board b;
  Rdata leftover;  // a leftover of another command
  leftover.ztyp = DrSen;
  leftover.x2 = 10;
  b.box->MyDraw1().Copydata_add(leftover, 1);
  // Without something in the buffer beforehand, finding it empty after the cancel would prove
  // nothing.
  ASSERT_FALSE(b.box->MyDraw1().FCopydata.empty());
  auto f = b.Frame();
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.b_x, 1.0);
  f->SpeedButton2->click();
  EXPECT_EQ(f->result(), QDialog::Rejected);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_TRUE(b.box->MyDraw1().FCopydata.empty());
  b.Click(10, 10);
  EXPECT_TRUE(b.box->MyDraw1().Fdata.empty());
}

// Each unusable input has its own outcome. Blank or non-numeric text and a spacing of 0 take the
// default. A negative width loses its sign, so -650 gives 650, but a negative count becomes 0.
// Blank counts give 2 for the first three and 0 for the next three, then the same again.
TEST(RcFrameForm, InputsTakeTheirFallbacksAndLabelFormats) {
  Board b;
  auto f = b.Frame();
  f->GSpn->setEditText("");
  f->GSei->setEditText("abc");
  f->GHhaba->setEditText("-650");
  f->GstModori->setEditText("");
  f->Gstpitch->setEditText("0");
  f->Gkaburi->setEditText("");
  for (QComboBox* c : f->GCounts) c->setEditText(" ");
  f->Gharakin->setEditText("x");
  Choose(f->Gstkei, "D10");
  const RcBeamInput in = f->BeamValues();
  EXPECT_EQ(in.span, 6000);
  EXPECT_EQ(in.depth, 700);
  EXPECT_EQ(in.columnWidth, 650);
  EXPECT_EQ(in.firstStirrup, 45);
  EXPECT_EQ(in.pitch, 250);
  EXPECT_EQ(in.cover, 50);
  EXPECT_EQ(in.webBars, 1);
  EXPECT_EQ(in.counts, (std::array<int32_t, 12>{2, 2, 2, 0, 0, 0, 2, 2, 2, 0, 0, 0}));
  // The label is built from the value after the fallback: the typed spacing was 0, and the text
  // says 250.
  EXPECT_EQ(in.stirrupLabel, "ST D10-@250");
  f->GCounts[0]->setEditText("-3");
  EXPECT_EQ(f->BeamValues().counts[0], 0);
  f->Cspn->setEditText("");
  f->Csei->setEditText("");
  f->CHmodori->setEditText("");
  f->CHpitch->setEditText("0");
  f->Cdkazu->setEditText("");
  Choose(f->Choopkei, "S13");
  const RcColumnInput c = f->ColumnValues();
  EXPECT_EQ(c.height, 2300);
  EXPECT_EQ(c.width, 700);
  EXPECT_EQ(c.firstHoop, 45);
  EXPECT_EQ(c.pitch, 100);
  EXPECT_EQ(c.footMiddle, 2);
  EXPECT_EQ(c.hoopLabel, "HOOP S13-@100");
}

// Each seeded value tests one key: the counts and the colour are out of range or under a key that
// is not read, and fall back, while page 2 is valid and is used.
TEST(RcFrameForm, SettingsKeysAndTheirSpellings) {
  Board b;
  {
    MemIniFile seed(b.Ini());
    seed.WriteString("Kakouzu", "G_harahon", "3");
    seed.WriteString("Kakouzu", "C_dkazu", "99");
    seed.WriteInteger("Kakouzu", "st_col", 42);
    seed.WriteInteger("Kakouzu", "tamozi_no", 11);
    seed.WriteInteger("Kakouzu", "Page_no", 2);
    ASSERT_TRUE(seed.UpdateFile());
  }
  auto f = b.Frame();
  EXPECT_EQ(f->Gharakin->currentText(), "1");  // "G_harakin" is missing: its default wins
  EXPECT_EQ(f->BeamValues().webBars, 1);
  EXPECT_EQ(f->Cdkazu->currentText(), "1");
  EXPECT_EQ(f->Gstcol->currentIndex(), 0);
  EXPECT_EQ(f->GMno->currentText(), "3");
  EXPECT_EQ(f->PageControl1->currentIndex(), 2);
  EXPECT_EQ(f->GSpn->currentText(), "6000");
  EXPECT_TRUE(f->GCounts[3]->currentText().trimmed().isEmpty());
  EXPECT_EQ(f->GCounts[6]->currentText(), "2");
  // The saver writes the web bars under both spellings, and each extra length under its own key.
  f->Gharakin->setEditText("4");
  f->Gyocyo1->setEditText("20");
  f->PageControl1->setCurrentIndex(1);
  f->SpeedButton1->click();
  ASSERT_EQ(f->result(), QDialog::Accepted);
  const MemIniFile ini(b.Ini());
  EXPECT_EQ(ini.ReadString("Kakouzu", "G_harahon", ""), "4");
  EXPECT_EQ(ini.ReadString("Kakouzu", "G_harakin", ""), "4");
  // The key is written with a capital H, yet the read above finds it under "G_harakin", so
  // look-ups ignore case while the key list keeps the spelling. A changed spelling would show up
  // only here.
  EXPECT_TRUE(ini.ReadSection("Kakouzu").contains("G_Harakin"));
  auto g = b.Frame();
  EXPECT_EQ(g->Gharakin->currentText(), "4");
  EXPECT_EQ(g->Gyocyo1->currentText(), "20");
  EXPECT_EQ(g->Gyocyo2->currentText(), "15");
  EXPECT_EQ(g->PageControl1->currentIndex(), 1);  // the page of the last OK
  // Not writable: the defaults, and nothing written.
  b.writable = false;
  auto h = b.Frame();
  EXPECT_EQ(h->Gharakin->currentText(), "1");
  h->Gyocyo1->setEditText("33");
  h->SpeedButton1->click();
  // The form took 33 and was confirmed, but the file still holds the 20 of the last OK that was
  // allowed to write.
  EXPECT_EQ(MemIniFile(b.Ini()).ReadString("Kakouzu", "yocyo1", ""), "20");
}

TEST(RcFrameForm, OkAndAClickPlaceTheDiagramAsOneUndoStepOnItsLayers) {
  Board b;
  b.box->FGrupe_Scale().fill(50.0);
  auto f = b.Frame();
  f->PageControl1->setCurrentIndex(1);
  f->Gsyulay->setCurrentIndex(3);
  f->GstLay->setCurrentIndex(4);
  f->GLolay->setCurrentIndex(9);
  f->Gmozilay->setCurrentIndex(5);
  f->Gharakin->setEditText("2");
  f->SpeedButton1->click();
  ASSERT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(f->_Scale, 50);
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  // With 2 the placed figures keep the layers chosen in the form. The panel's write layer button
  // sets 1 instead, which would put them all on one layer.
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  Tdrawinp& store = b.box->MyDraw1();
  // Taken before the click, so the comparison after it shows that each buffered figure is placed
  // once and nothing else is added.
  const size_t buffered = store.FCopydata.size();
  ASSERT_GT(buffered, 30u);
  EXPECT_TRUE(store.FDDStrList.contains("ST D13-@250"));
  b.Move(40, 20);
  b.Click(40, 20);
  ASSERT_EQ(store.Fdata.size(), buffered);
  std::set<int> layers;
  int texts = 0;
  for (const Rdata& r : store.Fdata) {
    layers.insert(r.lay);
    if (r.ztyp == DrMozi) {
      ++texts;
      EXPECT_EQ(r.lay, 5);
    }
    if (r.ztyp == DrSen && r.typ == 4) { EXPECT_EQ(r.lay, 9); }
  }
  EXPECT_TRUE(layers.count(3) && layers.count(4) && layers.count(9));
  EXPECT_GT(texts, 0);
  // The diagram's centre on the click: the Lo/4 lines stand at +-1500 / 50 about x 40.
  double loSum = 0;
  for (const Rdata& r : store.Fdata)
    if (r.ztyp == DrSen && r.typ == 4) loSum += r.x1;
  // Lo is 6000, so its quarter lines stand 1500 from the centre, which is 30 at scale 50: at 10
  // and 70, with a sum of 80. The offsets cancel out, so the sum checks the centre alone.
  EXPECT_NEAR(loSum, 80, 1e-6);
  Undo2(*b.box);  // one click, one step
  EXPECT_TRUE(store.Fdata.empty());
}

// 0.01 is above zero, so the fallback for an empty spacing doesn't apply, yet over a span of 6000
// it would mean about 600000 stirrups. The form stays open with one message and leaves the buffer
// empty.
TEST(RcFrameForm, ATooFineStirrupPitchDrawsNothingAndSaysSo) {
  Board b;
  ScopedScriptedDialogs d;
  auto f = b.Frame();
  f->Gstpitch->setEditText("0.01");
  f->SpeedButton1->click();
  EXPECT_EQ(f->result(), 0);
  ASSERT_EQ(d->shown.size(), 1);
  EXPECT_TRUE(b.box->MyDraw1().FCopydata.empty());
}

// ---- The member panel.

struct Opened {
  TFrame28 panel;
  // The panel is not shown, so Qt holds back its resize event. FrameResize() is therefore called
  // by hand to lay out the controls for the given width.
  explicit Opened(Board& b) : panel(b) {
    panel.resize(1400, 40);
    panel.FrameResize();
  }
  TFrame28* operator->() { return &panel; }
};

// The hook stands in for the user while the panel runs a dialog modally: it fills in the form,
// presses OK and returns the result. Any other dialog is rejected, so an unexpected one can't
// block the test.
TEST(MemberPanelRc, RcCreateOpensTheFormAndPlacesTheListAtEachClick) {
  Board b;
  ScopedScriptedDialogs d;
  int forms = 0;
  d->onModal = [&](QDialog& form) {
    auto* f = qobject_cast<TFRcbuzai1*>(&form);
    if (!f) return int(QDialog::Rejected);
    ++forms;
    PartBeam(*f, "5");
    f->SpeedButton6->click();
    return f->result();
  };
  Opened p(b);
  p->SpeedButton7->click();
  // click() does nothing on a disabled button, so this has to hold first, or the form would simply
  // not open.
  ASSERT_TRUE(p->SpeedButton3->isEnabled());
  p->SpeedButton3->click();
  EXPECT_EQ(forms, 1);
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei2);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 30);
  EXPECT_FALSE(p->SpeedButton8->isHidden());
  EXPECT_FALSE(p->ComboCalc1->isEnabled());
  Tdrawinp& store = b.box->MyDraw1();
  b.Move(10, 10);
  b.Click(10, 10);
  const size_t one = store.Fdata.size();
  ASSERT_GT(one, 0u);
  bool mark = false;
  // The mark on the canvas is written in full-width digits, so the 400 by 700 beam has to be
  // looked for in that form.
  for (const QString& t : store.FStrList) mark |= t.contains(QStringLiteral("４００×７００"));
  EXPECT_TRUE(mark);
  b.Click(60, 10);
  // The second click adds the same number of figures without opening the form again: the command
  // stays active until something else ends it.
  EXPECT_EQ(store.Fdata.size(), 2 * one);
  // "枠測定" measures and returns to placing.
  p->SpeedButton8->click();
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  // The tests pass the canvas message on by hand. The panel takes it as the end of the measuring
  // and returns to the command it had interrupted.
  p->CadMessage(kStepDone);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
  // A declined section is not placed.
  d->onModal = [&](QDialog& form) {
    auto* f = qobject_cast<TFRcbuzai1*>(&form);
    PartBeam(*f, "5");
    f->SaEdit1->setText("200");
    d->answers = {MsgAnswer::No};
    f->SpeedButton6->click();
    // No leaves the form open, so the hook also has to cancel it to get a result. The panel then
    // ends the placing that was still active from the first part.
    f->SpeedButton7->click();
    return f->result();
  };
  p->SpeedButton3->click();
  EXPECT_EQ(b.box->FButonType, dtNo);
}

// The form's OK gives the placing command the member it places: what the settings hold afterwards
// does not reach the figure.
TEST(MemberPanelRc, TheFormSetsThePlacingValuesTheListIsPlacedWith) {
  Board b;
  ScopedScriptedDialogs d;
  d->onModal = [&](QDialog& form) {
    auto* f = qobject_cast<TFRcbuzai1*>(&form);
    if (!f) return int(QDialog::Rejected);
    PartBeam(*f, "5");
    f->SpeedButton6->click();
    return f->result();
  };
  Opened p(b);
  p->SpeedButton7->click();
  p->SpeedButton3->click();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei2);
  // The form has copied the member into the command's own values. The records are then reset to
  // defaults, so the 400 by 700 mark can come only from that copy.
  EXPECT_EQ(PlacingSettings(*b.box).rcMember.H_B, settings().RFirstData3.H_B);
  settings().RFirstData3 = RFirstData3Rec{};
  settings().rcSection = RcSectionSettingsRec{};
  settings().rcList = RcListSettingsRec{};
  Tdrawinp& store = b.box->MyDraw1();
  b.Move(10, 10);
  b.Click(10, 10);
  ASSERT_FALSE(store.Fdata.empty());
  bool mark = false;
  for (const QString& t : store.FStrList) mark |= t.contains(QStringLiteral("４００×７００"));
  EXPECT_TRUE(mark);
}

TEST(MemberPanelRc, FrameCreateAndTheMeasuredSpanOpenTheFrameForm) {
  Board b;
  ScopedScriptedDialogs d;
  QString spn, sei, cspn, csei;
  int page = 1;
  // Notes what the form shows on opening, then confirms it on the chosen page. The page decides
  // the button too: the beam page has SpeedButton1 and the column page SpeedButton4.
  d->onModal = [&](QDialog& form) {
    auto* f = qobject_cast<TFKozoz1*>(&form);
    if (!f) return int(QDialog::Rejected);
    spn = f->GSpn->currentText(), sei = f->GSei->currentText();
    cspn = f->Cspn->currentText(), csei = f->Csei->currentText();
    f->PageControl1->setCurrentIndex(page);
    (page == 1 ? f->SpeedButton1 : f->SpeedButton4)->click();
    return f->result();
  };
  Opened p(b);
  // The right button on "ﾗ-ﾒﾝ" chooses the mode and opens its form.
  Press(p->SpeedButton11, Qt::RightButton);
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  EXPECT_EQ(spn, "6000");
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  ASSERT_TRUE(p->SpeedButton12->isEnabled());
  ASSERT_TRUE(p->SpeedButton13->isEnabled());
  // The span and depth measured at scale 50: 60 x 12 paper mm.
  b.box->FGrupe_Scale().fill(50.0);
  p->SpeedButton13->click();
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  // Stands in for the measured frame, in paper millimetres. At scale 50 the form has to open with
  // 60 x 50 = 3000 and 12 x 50 = 600.
  settings().RFirstData3.HWaku_B = 60;
  settings().RFirstData3.HWaku_H = 12;
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_EQ(spn, "3000");
  EXPECT_EQ(sei, "600");
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  // Placing it reports a step too: that opens no form.
  spn.clear();
  b.Click(30, 30);
  EXPECT_FALSE(b.box->MyDraw1().Fdata.empty());
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_TRUE(spn.isEmpty());
  // On the column page (the page of the last OK), height and width change places.
  p->SpeedButton13->click();
  page = 2;
  {
    MemIniFile ini(b.Ini());
    // The form reads its page from the file, and the hook's last OK saved page 1, so the column
    // page has to be written there by hand. The variable page must agree, or the hook would
    // confirm on the wrong one.
    ini.WriteInteger("Kakouzu", "Page_no", 2);
    ASSERT_TRUE(ini.UpdateFile());
  }
  p->CadMessage(kStepDone);
  EXPECT_EQ(cspn, "600");
  EXPECT_EQ(csei, "3000");
  // "作成" with "書込ﾚｲﾔ" down puts the diagram on the write layer.
  p->SpeedButton16->click();
  page = 1;
  p->SpeedButton12->click();
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 1);
  EXPECT_FALSE(b.box->MyDraw1().FCopydata.empty());
}

}  // namespace
}  // namespace kelvo
