// The parametric shape forms offscreen: the input grid with its buttons, the registered strings
// and the write-back; the picker on a folder of scripts; the re-entry form; the output settings;
// and the placement half's scale, group and erase-behind rules.
#include "canvas/commands/command_board.h"
#include "canvas/panel_notifications.h"
#include "ui/panels/common/panel_test_host.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/shapes/parametric_input_grid.h"
#include "ui/panels/shapes/parametric_output_dialog.h"
#include "ui/panels/shapes/parametric_picker.h"
#include "ui/panels/shapes/parametric_placement.h"
#include "ui/panels/shapes/parametric_reentry_dialog.h"
#include "ui/panels/text/registered_strings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

const QStringList kWidthScript = {"#窓 W×H", "input \"幅\" %w = 900", "input \"記号\" %s = \"A1\"",
                                  "line:0:0:%w:0:0:2:1:-1", "gpoint_read2"};

// The order of the bases matters: CommandBoard is constructed first, so its box exists when
// PanelTestHost receives it.
struct Host : test::CommandBoard, test::PanelTestHost {
  ScopedScriptedDialogs dialogs;
  int groupShown = 0;
  Host() : test::PanelTestHost(*box) {}
  void ShowWriteGroupChange() override { ++groupShown; }
  // Handed out by reference, so what the re-entry form writes on OK can be read back from text.
  QStringList& HenkeiText() override { return text; }
  QStringList text;
};

// The span looks into the board's own style table and holds no copy, so it must not outlive the
// host.
std::span<const Rmoziretu2> Styles(Host& h) { return h.box->FMyMoziRetu(); }

// ---- The input grid ------------------------------------------------------------------------

TEST(ParametricInputGrid, FillsStepsRefersAndWritesBack) {
  Host h;
  ParametricInputGrid grid(&h);
  ASSERT_TRUE(grid.LoadScript(kWidthScript, 1, Styles(h)));
  EXPECT_EQ(grid.Panel3->text(), QStringLiteral("窓 W×H"));
  // The grid is never shown here, so isVisible would be false for every child; isHidden tells
  // whether the control itself was hidden.
  EXPECT_FALSE(grid.CtrlGrid1->isHidden());
  // One heading row plus the two inputs of the script.
  EXPECT_EQ(grid.CtrlGrid1->RowCount(), 3);
  EXPECT_EQ(grid.CtrlGrid1->ColCount(), 7);
  EXPECT_TRUE(grid.CtrlGrid1->isColumnHidden(5));
  EXPECT_TRUE(grid.CtrlGrid1->isColumnHidden(6));
  // Cells takes the column first and the row second, and row 0 is the heading. The two hidden
  // columns carry what the write-back needs besides the visible text: column 5 the variable name,
  // and column 6 reads 1 for the quoted input.
  EXPECT_EQ(grid.CtrlGrid1->Cells(0, 1), QStringLiteral("幅"));
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 1), QStringLiteral("900"));
  EXPECT_EQ(grid.CtrlGrid1->Cells(5, 1), QStringLiteral("%w"));
  EXPECT_EQ(grid.CtrlGrid1->Cells(6, 2), QStringLiteral("1"));

  // "＋" on A1 gives A2, "－" on 1 gives 0.
  grid.sRow1 = 2;
  grid.Button1->click();
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 2), QStringLiteral("A2"));
  grid.sRow1 = 1;
  grid.CtrlGrid1->SetCells(1, 1, QStringLiteral("1"));
  grid.Button2->click();
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 1), QStringLiteral("0"));

  // "参照" with a list: the rows from the first, the piece past the last row dropped.
  h.dialogs->onModal = [](QDialog& d) {
    // The cast is unchecked, so this answer fits only a button that opens the text reference
    // dialog. The pieces are separated by two dots: 10 goes to row 1, 20 to row 2, and 30 finds no
    // row.
    auto& t = static_cast<TFtexttou1&>(d);
    t.FHan = true;
    t.FStrkeka = QStringLiteral("10..20..30");
    return static_cast<int>(QDialog::Accepted);
  };
  grid.Button3->click();
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 1), QStringLiteral("10"));
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 2), QStringLiteral("20"));
  // A single text before, after or in place of the value of the acted-on row.
  grid.sRow1 = 2;
  // The second argument picks the place: 1 puts the text before the value, 2 after it and 0
  // replaces it. Row 2 holds 20 from the list above, so it goes to x20, x20y and then B.
  grid.ApplyReferText(QStringLiteral("x"), 1);
  grid.ApplyReferText(QStringLiteral("y"), 2);
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 2), QStringLiteral("x20y"));
  grid.ApplyReferText(QStringLiteral("B"), 0);
  EXPECT_EQ(grid.CtrlGrid1->Cells(1, 2), QStringLiteral("B"));

  grid.CtrlGrid1->SetCells(1, 1, QStringLiteral("1200"));
  // An input line is rebuilt from its row, which drops the spaces around the name and the equals
  // sign but keeps the quotes of a text value. The line command has no row and must come back
  // unchanged.
  const QStringList back = WriteInputsBack(kWidthScript, grid.Rows());
  EXPECT_EQ(back[1], QStringLiteral("input\"幅\"%w=1200"));
  EXPECT_EQ(back[2], QStringLiteral("input\"記号\"%s=\"B\""));
  EXPECT_EQ(back[3], kWidthScript[3]);
}

TEST(ParametricInputGrid, RowsFollowEveryLineWithInputAndPercent) {
  // A comment holding both words takes the row of the next input line; the rows after it shift.
  const QStringList script = {"# input and 50% ", "input \"a\" %a = 1", "input \"b\" %b = 2"};
  Host h;
  const auto rows = ScriptInputs(script, 1, Styles(h));
  ASSERT_EQ(rows.size(), 2u);
  const QStringList back = WriteInputsBack(script, rows);
  EXPECT_EQ(back[0], QStringLiteral("input\"a\"%a=1"));
  EXPECT_EQ(back[1], QStringLiteral("input\"b\"%b=2"));
  EXPECT_EQ(back[2], script[2]);
  // A first line x#y shows #y; a script without inputs hides the grid.
  EXPECT_EQ(ScriptDescription({"x#y"}), QStringLiteral("#y"));
  ParametricInputGrid grid(&h);
  EXPECT_FALSE(grid.LoadScript({"line:0:0:10:0"}, 1, Styles(h)));
  EXPECT_TRUE(grid.CtrlGrid1->isHidden());
}

TEST(ParametricInputGrid, StepsTheFirstInputOfTheText) {
  Host h;
  QStringList text = {"input \"記号\" %s = \"A1\"", "input \"幅\" %w = 900"};
  QString stepped;
  Memo_kakikae_GaibuNanbaling(text, true, stepped, 1, Styles(h));
  EXPECT_EQ(stepped, QStringLiteral("A2"));
  EXPECT_EQ(text[0], QStringLiteral("input\"記号\"%s=\"A2\""));
  // The untouched spacing shows that the second input was not even rewritten, since a write-back
  // would have closed it up.
  EXPECT_EQ(text[1], QStringLiteral("input \"幅\" %w = 900"));
  QStringList none = {"line:0:0:1:0"};
  QString unchanged = QStringLiteral("増減");
  Memo_kakikae_GaibuNanbaling(none, false, unchanged, 1, Styles(h));
  EXPECT_EQ(none, QStringList{"line:0:0:1:0"});
}

// ---- The re-entry form ---------------------------------------------------------------------

TEST(ParametricReentry, OkRewritesHenkeiText) {
  Host h;
  // The form reads the host's text while it is constructed, so the script has to be in place
  // first.
  h.text = kWidthScript;
  TFprview2 form(h);
  ASSERT_TRUE(form.Loaded());
  form.Input->CtrlGrid1->SetCells(1, 1, QStringLiteral("1200"));
  form.Button1->click();
  EXPECT_EQ(h.text[1], QStringLiteral("input\"幅\"%w=1200"));
  EXPECT_EQ(h.text[2], QStringLiteral("input\"記号\"%s=\"A1\""));
  h.text = {"line:0:0:1:0"};
  TFprview2 empty(h);
  EXPECT_FALSE(empty.Loaded());
}

// ---- The picker ---------------------------------------------------------------------------

void Write(const QString& path, const QStringList& lines) {
  QFile f(path);
  // A fatal assertion leaves only this helper, not the calling test, and needs the function to
  // return void.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The lines are joined by CR LF and preceded by the UTF-8 byte order mark.
  f.write(lines.join(QStringLiteral("\r\n")).toUtf8().prepend("\xEF\xBB\xBF"));
}

TEST(TParview1, ChoosingTypingAndConfirming) {
  Host h;
  QTemporaryDir dir;
  Write(dir.filePath(QStringLiteral("a_window.pz1")), kWidthScript);
  Write(dir.filePath(QStringLiteral("b_plain.pz1")), {"line:0:0:100:0:0:2:1:-1"});
  Write(dir.filePath(QStringLiteral("c_broken.pz1")), {"loop 100000000 do", "line:0:0:1:0", "endloop"});
  TParview1 p(*h.box, nullptr, &h);
  p.SetFolder(dir.path());
  // The indexes used below depend on the listing order, which the a_, b_ and c_ name prefixes make
  // predictable.
  ASSERT_EQ(p.jwkFilestr.size(), 3);
  EXPECT_TRUE(p.MyZuRec[0].loaded) << p.StatusPanel1->text().toStdString();
  EXPECT_TRUE(p.MyZuRec[1].loaded);
  EXPECT_FALSE(p.MyZuRec[2].loaded);  // the failing script's cell stays blank
  EXPECT_EQ(p.MyZuRec[0].FileName, QStringLiteral("a_window"));

  // Confirming without a choice warns and stays.
  p.accept();
  EXPECT_EQ(h.dialogs->shown.count(QStringLiteral("図形が選択されていません！")), 1);

  p.SelectCell(0, 0);
  EXPECT_EQ(p.Input->CtrlGrid1->Cells(1, 1), QStringLiteral("900"));
  p.Input->CtrlGrid1->SetCells(1, 1, QStringLiteral("1200"));
  // Choosing a cell loads its script into the grid, so a repeated choice that loaded again would
  // put 900 back over the typed 1200.
  p.SelectCell(0, 0);  // the same cell keeps what was typed
  EXPECT_EQ(p.Input->CtrlGrid1->Cells(1, 1), QStringLiteral("1200"));
  p.accept();
  EXPECT_TRUE(p.inputaru);
  EXPECT_EQ(p.ScriptLines()[1], QStringLiteral("input\"幅\"%w=1200"));

  TParview1 q(*h.box, nullptr, &h);
  q.SetFolder(dir.path());
  q.SelectCell(1, 0);
  EXPECT_TRUE(q.Input->CtrlGrid1->isHidden());
  q.accept();
  EXPECT_FALSE(q.inputaru);
  EXPECT_EQ(q.ScriptLines(), QStringList{"line:0:0:100:0:0:2:1:-1"});

  // The editor's text saved as a new script, which the picker then lists.
  h.dialogs->files = {dir.filePath(QStringLiteral("d_saved"))};
  q.SaveScript();
  TParview1 r(*h.box, nullptr, &h);
  r.SetFolder(dir.path());
  EXPECT_TRUE(r.jwkFilestr.contains(QStringLiteral("d_saved.pz1")));
}

// The picker's own top row: up to five columns and rows with "×" between them, "DN" and "UP"
// round the page spinner, "キャンセル"; the colour setting and "表示用のﾌｧｲﾙを作成する" are
// present but hidden, the colour box holding the shared pen and the shared mode kept as it was.
TEST(TParview1, TopRowControlsAndTheHiddenColourSetting) {
  Host h;
  // A reference to the global settings, so the writes through either name reach the same object;
  // kept is a copy by value, put back at the end.
  auto& colour = settings().shapePicker;
  const auto kept = colour;
  settings().shapePicker.PYoko = 8;
  settings().shapePicker.Ptate = 3;
  for (const uint8_t mode : {uint8_t(0), uint8_t(1)}) {
    colour.ShapeColourMode = mode;
    colour.ShapeColourPen = 7;
    TParview1 p(*h.box, nullptr, &h);
    for (QComboBox* b : {p.ComboBox1, p.ComboBox2}) {
      ASSERT_EQ(b->count(), 5);
      EXPECT_EQ(b->itemText(0), QStringLiteral("1"));
      EXPECT_EQ(b->itemText(4), QStringLiteral("5"));
    }
    // The stored 8 is limited to 5, and the box index is one less than the count: 5 columns give
    // index 4, 3 rows give index 2.
    EXPECT_EQ(p.w_bunkazu, 5);  // a stored 8 is more than this picker offers
    EXPECT_EQ(p.ComboBox1->currentIndex(), 4);
    EXPECT_EQ(p.h_bunkazu, 3);
    EXPECT_EQ(p.ComboBox2->currentIndex(), 2);
    EXPECT_EQ(p.Label2->text(), QStringLiteral("×"));
    EXPECT_EQ(p.TopRow->indexOf(p.Label2), p.TopRow->indexOf(p.ComboBox1) + 1);
    EXPECT_EQ(p.Label5->text(), QStringLiteral("DN"));
    EXPECT_EQ(p.Label6->text(), QStringLiteral("UP"));
    EXPECT_EQ(p.Button2->text(), QStringLiteral("キャンセル"));
    ASSERT_NE(p.MColorBox1, nullptr);
    ASSERT_NE(p.SpeedButton3, nullptr);
    ASSERT_NE(p.SpeedButton4, nullptr);
    ASSERT_NE(p.SpeedButton6, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{p.SpeedButton3, p.SpeedButton4, p.MColorBox1, p.SpeedButton6})
      EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(p.SpeedButton6->text(), QStringLiteral("表示用のﾌｧｲﾙを作成する"));
    // Box entries count from 0 and pens from 1, so pen 7 is entry 6, while Pen_color is indexed by
    // the pen number itself.
    EXPECT_EQ(p.MColorBox1->currentIndex(), 6);
    EXPECT_EQ(p.MColorBox1->Pen_color()[7], h.box->Pen_color()[7]);
    EXPECT_EQ(p.SpeedButton4->isChecked(), mode == 1);
    EXPECT_EQ(p.SpeedButton3->isChecked(), mode == 0);
    EXPECT_EQ(colour.ShapeColourMode, mode);
    EXPECT_EQ(colour.ShapeColourPen, 7);
  }
  colour = kept;
}

// ---- The output settings ------------------------------------------------------------------

TEST(TFPraset1, SetsUpFromTheSettingsAndWritesThemBack) {
  Host h;
  QTemporaryDir dir;
  HenkeiSettings set;
  set.sencolSyori = 2;
  set.suchiSyori = 1;
  set.siteicol_no = 5;
  set.siteimozi_no = 3;
  set.mozikiten_no = 9;  // no picture: the box keeps its entry, the number stays
  const QString ini = dir.filePath(QStringLiteral("kelvo.ini"));
  TFPraset1 f(*h.box, set, ini, true);
  EXPECT_EQ(f.RadioGroups[0]->checkedId(), 2);
  EXPECT_EQ(f.RadioGroups[4]->checkedId(), 1);
  // Colour and text style numbers count from 1 and their boxes from 0: 5 gives entry 4, 3 gives
  // entry 2.
  EXPECT_EQ(f.MColorBox1->currentIndex(), 4);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(f.M_kiten, 9);
  EXPECT_TRUE(f.ComboBox1->itemText(0).startsWith(QStringLiteral("1     W=")));
  // Register writes the file and leaves the settings; "OK" writes the settings.
  f.Register();
  EXPECT_TRUE(QFile::exists(ini));
  f.RadioGroups[1]->button(2)->click();
  f.Button1->click();
  EXPECT_EQ(set.sentypSyori, 2);
  // The 9 has no entry in the base point box, so it must come through OK from M_kiten and not be
  // replaced by whatever the box shows.
  EXPECT_EQ(set.mozikiten_no, 9);
  EXPECT_EQ(set.siteicol_no, 5);
  f.SetBasePoint(5);
  // Base points are not in numeric order in the box: point 5 is entry 3, and entry 8 is point 2.
  // Conversions have to go through the mapping, not an offset.
  EXPECT_EQ(f.CombopiBox1->currentIndex(), 3);
  EXPECT_EQ(TFPraset1::BasePointOfEntry(8), 2);
}

// ---- The placement half -------------------------------------------------------------------

struct Placement : Host {
  QString scale, angle;
  // The first two callbacks record the angle and scale texts the panel would show. They capture
  // this, so a Placement must not be copied or moved.
  ParametricPlacement p{*this, {[this](const QString& t) { angle = t; }, [this](const QString& t) { scale = t; },
                                {}, {}, {}, {}, {}}};
};

TEST(ParametricPlacement, ScalePairsAndUniformFactors) {
  const struct {
    bool switched, paper;
    double x, y;
    double bx, by;  // from (2, 3)
    const char* shown;
  } cases[] = {
      {false, false, 1.5, 1.5, 1.5, 1.5, "1.5,1.5"},
      {true, false, 1.5, 2, 3, 6, "1.5,2"},
      {true, true, 1.5, 2, 1.5, 2, "1.5,2"},
      {false, false, 2, 0, 2, 3, ""},          // a zero factor: the pair is ignored
      {false, false, 0.00005, 1, 2, 3, ""},
  };
  for (const auto& c : cases) {
    Placement t;
    // Unequal starting factors tell replacing from multiplying. With switched set and paper off,
    // the pair multiplies: 2 × 1.5 = 3 and 3 × 2 = 6. In the other accepted cases it replaces the
    // factors. The text shows the pair as given, not the product.
    t.box->SunPo.b_x = 2, t.box->SunPo.b_y = 3;
    t.p.ApplyScalePair(c.switched, c.paper, c.x, c.y);
    EXPECT_EQ(t.box->SunPo.b_x, c.bx) << c.shown;
    EXPECT_EQ(t.box->SunPo.b_y, c.by) << c.shown;
    EXPECT_EQ(t.scale, QString::fromLatin1(c.shown));
  }
  Placement t;
  t.p.SetUniformScale(0.5);
  EXPECT_EQ(t.box->SunPo.b_x, 0.5);
  // Too small a factor is ignored like a zero one, so the 0.5 set before stays on both axes.
  t.p.SetUniformScale(0.00001);
  EXPECT_EQ(t.box->SunPo.b_y, 0.5);
}

TEST(ParametricPlacement, GroupScaleRatio) {
  const struct {
    bool paper;
    double newScale;
    double b;
  } cases[] = {{false, 50, 3}, {true, 50, 1.5}, {false, 0, 1.5}};
  for (const auto& c : cases) {
    Placement t;
    t.box->FGrupe_Scale()[3] = 100;
    t.box->FGrupe_Scale()[5] = c.newScale;
    t.box->FWriteGrupe_No() = 3;
    t.box->SunPo.b_x = t.box->SunPo.b_y = 1;
    DeformableRun r;
    r.group_han = true;
    r.group_no = 5;
    r.zu_sun = c.paper;
    // The ratio has to be set before the pair, which multiplies onto it. Going from 1/100 to 1/50
    // gives 100 / 50 = 2, then 2 × 1.5 = 3. At paper size the pair replaces the factor, and a new
    // scale of 0 gives no ratio, so both end at 1.5.
    t.p.GroupScaleRatio(3, 5, c.paper);
    t.p.ApplyScalePair(true, c.paper, 1.5, 1.5);
    EXPECT_EQ(t.box->SunPo.b_x, c.b) << c.paper << c.newScale;
    EXPECT_EQ(t.box->SunPo.b_y, c.b);
    EXPECT_EQ(t.scale, QStringLiteral("1.5,1.5"));
  }
  Placement same;
  same.box->SunPo.b_x = 4;
  same.p.GroupScaleRatio(2, 2, false);
  // Equal groups reset the factor to 1 rather than leaving the earlier 4.
  EXPECT_EQ(same.box->SunPo.b_x, 1);
}

TEST(ParametricPlacement, HiddenLineEraseColours) {
  const struct {
    uint8_t mode, colour;
    std::vector<int> pens;
    bool otherTypes;
  } cases[] = {
      {1, 1, {1}, true}, {1, 5, {5}, false}, {0, 5, {5}, true}, {1, 10, {2, 7}, false}, {1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
  };
  for (const auto& c : cases) {
    Placement t;
    t.box->FSenUrakesicol.reset();
    // Pens 2 and 7 are set beforehand so that colour 10, which keeps the current set, can be told
    // from the colours that replace it: 1 and 5 leave that single pen, 12 sets pens 1 to 9.
    t.box->FSenUrakesicol.set(2);
    t.box->FSenUrakesicol.set(7);
    t.p.SetHiddenLineErase(c.mode, c.colour);
    _ColBan want;
    for (int k : c.pens) want.set(static_cast<size_t>(k));
    EXPECT_EQ(t.box->FSenUrakesicol, want) << int(c.colour);
    EXPECT_EQ(t.box->FHorakuHanDel, c.otherTypes) << int(c.colour);
    EXPECT_EQ(t.box->SunPo.UrakesiSenTyp, 9);
    EXPECT_TRUE(t.box->SunPo.UrakesiRyoutan);
  }
}

TEST(ParametricPlacement, ChoosingRunsTheScriptAndSetsItsState) {
  Placement t;
  t.box->FGrupe_Scale().fill(100);
  // Only group 6 differs in scale, so the factor of 2 below can come only from the script's switch
  // to that group.
  t.box->FGrupe_Scale()[6] = 50;
  ASSERT_TRUE(t.p.StartPlacing({"$readkakudo_set:30", "$bairitu_set:1.5:1.5", "$group_set:6", "line:0:0:1000:0:0:2:1:-1",
                                "gpoint_read2"},
                               false))
      << t.dialogs->shown.join(u'|').toStdString();
  EXPECT_EQ(t.box->FButonType, dthenkeizukei);
  EXPECT_EQ(t.box->SunPo.Henzu_kaisu, 2);
  EXPECT_EQ(t.box->FWriteGrupe_No(), 6);
  EXPECT_EQ(t.groupShown, 1);
  // The scale command stands before the group command in the script, yet the result still contains
  // both: 2 from the groups times 1.5.
  EXPECT_EQ(t.box->SunPo.b_x, 3);  // 1/100 to 1/50, then 1.5
  EXPECT_EQ(t.scale, QStringLiteral("1.5,1.5"));
  EXPECT_EQ(t.box->MyDraw1().FCopydata.size(), 1u);
  // A failing script places nothing and says why.
  EXPECT_FALSE(t.p.StartPlacing({"loop 100000000 do", "line:0:0:1:0", "endloop"}, false));
  // The successful run above left one element in the buffer, so this also checks that a failure
  // clears the earlier figure.
  EXPECT_TRUE(t.box->MyDraw1().FCopydata.empty());
  EXPECT_FALSE(t.dialogs->shown.isEmpty());
}

}  // namespace
}  // namespace kelvo
