// The group/layer bulk edit dialog and the group/layer settings dialog: their buttons, cells,
// OK on a small drawing, the layer copy and the start-up registration through the settings file.
#include "ui/main/group_layer_edit_dialog.h"
#include "ui/main/group_layer_settings_dialog.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/widget_events.h"
#include "ui/main/test_elements.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Drives two modal dialogs through synthetic clicks and direct handler calls, then checks the
// widgets and the data behind them. The bulk edit dialog keeps its result in public fields that
// are read after OK. The settings dialog gets a host of pointers and callbacks from the fixture,
// edits grids backed by working copies, and writes to the canvas and the command tables when
// Button1 is pressed. Its file buttons use an ini file in a temporary folder, so settings can go
// out and come back without touching the drawing.
void ClickButton(QAbstractButton* b) { test::Click(b, b->rect().center()); }

// ---- Bulk edit dialog -----------------------------------------------------------------------

TEST(GroupLayerEditDialog, DestinationFollowsSourceAndOperation) {
  TFsetei3 d;
  d.show();
  ClickButton(d.Sources[3]);
  EXPECT_EQ(d.Motoindex, 3);
  EXPECT_FALSE(d.Destinations[3]->isEnabled());
  EXPECT_FALSE(d.Destinations[3]->isChecked());
  EXPECT_FALSE(d.Button1->isEnabled());
  ClickButton(d.Destinations[5]);
  EXPECT_EQ(d.Atoindex, 5);
  EXPECT_TRUE(d.Button1->isEnabled());
  // The source moving onto the pressed destination releases it and OK goes off again.
  ClickButton(d.Sources[5]);
  EXPECT_FALSE(d.Destinations[5]->isChecked());
  EXPECT_FALSE(d.Button1->isEnabled());

  ClickButton(d.Operations[2]);  // erase: OK at once, no destinations
  EXPECT_EQ(d.Copy_Select, 2);
  EXPECT_TRUE(d.Button1->isEnabled());
  for (QToolButton* b : d.Destinations) EXPECT_FALSE(b->isEnabled());
  EXPECT_FALSE(d.Label3->isEnabled());

  ClickButton(d.Operations[0]);  // back to copy: all destinations but the source
  // The source pressed before the erase detour is still 5, so that one destination stays blocked
  // after the return to copy.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(d.Destinations[i]->isEnabled(), i != 5) << i;
  EXPECT_EQ(d.Label1->text(), QStringLiteral("複写元"));
  ClickButton(d.Destinations[1]);
  ClickButton(d.Button1);
  EXPECT_TRUE(d.Hantei);
  EXPECT_EQ(d.hensyubtn, 0);
}

// The preset goes in before show(), and the labels and the OK state are read after it. An
// out-of-range preset such as 9 ends up with the labels of copy, the same as 0.
TEST(GroupLayerEditDialog, PresetOperationSetsLabels) {
  struct Case {
    uint8_t preset;
    const char* label1;
    const char* label3;
    bool okAtOnce;
  };
  const Case cases[] = {{0, "複写元", "複写先", false},
                        {1, "移動元", "移動先", false},
                        {2, "消去NO", "----", true},
                        {3, "入替→", "←入替", false},
                        {9, "複写元", "複写先", false}};
  for (const Case& c : cases) {
    TFsetei3 d;
    d.hensyubtn = c.preset;
    d.show();
    EXPECT_EQ(d.Label1->text(), QString::fromUtf8(c.label1)) << int(c.preset);
    EXPECT_EQ(d.Label3->text(), QString::fromUtf8(c.label3)) << int(c.preset);
    EXPECT_EQ(d.Button1->isEnabled(), c.okAtOnce) << int(c.preset);
    // Button2 is the cancel path: Hantei stays false, even for preset 2 where OK was available
    // from the start.
    ClickButton(d.Button2);
    EXPECT_FALSE(d.Hantei);
  }
}

// ---- Settings dialog ------------------------------------------------------------------------

TEST(GroupLayerCells, CodesAndScales) {
  // A stored code is the group or layer number plus one, so that 0 can mean "none". "B" is 11 and
  // gives 12, and decimal "15" gives 16. "16" lies past the last number, so it gives 0 like text
  // that is no number, and a full-width space counts as blank.
  const std::pair<const char*, int> codes[] = {
      {"B", 12}, {"7", 8}, {"", 0}, {"　", 0}, {"0", 1}, {"F", 16}, {"15", 16}, {"16", 0}, {"-1", 0}, {"x", 0}};
  for (const auto& [cell, code] : codes) EXPECT_EQ(CodeFromCell(QString::fromUtf8(cell)), code) << cell;
  for (int code = 0; code <= 16; ++code) EXPECT_EQ(CodeFromCell(CellFromCode(code)), code);
  EXPECT_EQ(ScaleCellText(0.5), QStringLiteral("0.50"));
  EXPECT_EQ(ScaleCellText(100), QStringLiteral("100"));
  // The cell text is rounded: 1.5 reads "2". A cell therefore can't be taken as the exact scale of
  // its group.
  EXPECT_EQ(ScaleCellText(1.5), QStringLiteral("2"));
}

// Host() hands out raw pointers to canvas and scoped and callbacks that capture this, so a dialog
// must not outlive the fixture. The tests keep their dialogs as locals for that reason.
class SettingsDialogTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  TcadBox canvas;
  double shownScale = -1;
  QString shownText;
  // A negative copyFrom makes askLayerCopy return false, as if the user had cancelled. A test that
  // wants a copy sets both values before the click.
  int copyFrom = -1, copyTo = -1;

  GroupLayerSettingsHost Host() {
    GroupLayerSettingsHost h;
    h.canvas = &canvas;
    h.settings = &scoped.get();
    h.iniFile = dir.filePath("kelvo.ini");
    h.writable = true;
    h.showScale = [this](double s, const QString& t) {
      shownScale = s;
      shownText = t;
    };
    h.askLayerCopy = [this](QWidget*, int& from, int& to) {
      from = copyFrom;
      to = copyTo;
      return copyFrom >= 0;
    };
    return h;
  }
  // The line starts at the origin, so its x2 alone shows whether a group was rescaled and by what
  // factor.
  void AddLine(uint8_t group, double x) {
    Rdata d = test::Line(0, 0, x, 0);
    d.glp = group;
    canvas.MyDraw1().data_add(d);
  }
  double LineEnd(int i) { return canvas.MyDraw1().Fdata[i].x2; }
};

TEST_F(SettingsDialogTest, OkRescalesOnlyGroupsWhoseCellWasEdited) {
  canvas.FGrupe_Scale().fill(100);
  // The unedited cell reads "2" while the scale is 1.5. If OK took the cell text for every group,
  // this one would be rescaled by mistake.
  canvas.FGrupe_Scale()[0] = 1.5;  // shows "2"
  canvas.FGrupe_Scale()[2] = 100;
  AddLine(0, 10);
  AddLine(1, 100);
  AddLine(2, 30);
  TFsetei2 d(Host());
  EXPECT_EQ(d.CtrlGrid1->Cells(2, 1), QStringLiteral("2"));
  // Cells are addressed column first, and row 0 is not a group, so row 2 is group 1. Going from
  // 100 to 50 doubles the paper length: x2 becomes 100 * 100 / 50 = 200.
  d.CtrlGrid1->SetCells(2, 2, "50");           // group 1: 100 -> 50
  // The text was edited, but the value differs from 100 by a millionth. That counts as no change,
  // so the stored scale stays exactly 100.
  d.CtrlGrid1->SetCells(2, 3, "100.000001");   // group 2: below the threshold
  d.CtrlGrid1->SetCells(1, 2, "通り芯グループ名が長すぎる");
  ClickButton(d.Button1);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[0], 1.5);
  EXPECT_DOUBLE_EQ(LineEnd(0), 10);
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[1], 50);
  EXPECT_DOUBLE_EQ(LineEnd(1), 200);
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[2], 100);
  EXPECT_DOUBLE_EQ(LineEnd(2), 30);
  // The drawing keeps the whole name.
  EXPECT_EQ(canvas.drawing().names.group[1], QStringLiteral("通り芯グループ名が長すぎる"));
  // Group 0 is the write group here. The callback gets its exact scale along with the rounded
  // text.
  EXPECT_DOUBLE_EQ(shownScale, 1.5);
  EXPECT_EQ(shownText, QStringLiteral("2"));
}

TEST_F(SettingsDialogTest, ScaleBoxTextOfTheWriteGroup) {
  const std::pair<double, const char*> cases[] = {{0.5, "0.50"}, {100, "100"}};
  for (const auto& [scale, text] : cases) {
    canvas.FGrupe_Scale()[0] = scale;
    TFsetei2 d(Host());
    d.Button1Click();
    EXPECT_EQ(shownText, QString::fromUtf8(text));
  }
}

// The valid edit in row 2 comes before the bad cell in row 4. Finding group 1 and its line
// unchanged shows that the cells are checked before anything is applied.
TEST_F(SettingsDialogTest, BadScaleCellIsNamedAndNothingApplies) {
  canvas.FGrupe_Scale().fill(100);
  AddLine(1, 100);
  canvas.drawing().names.group[0] = "old";
  TFsetei2 d(Host());
  d.CtrlGrid1->SetCells(2, 2, "50");
  d.CtrlGrid1->SetCells(2, 4, "abc");
  d.CtrlGrid1->SetCells(1, 1, "new");
  d.show();
  ClickButton(d.Button1);
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(shown->shown.size(), 1);
  // The message names the group by its number, not by its row: row 4 is group 3.
  EXPECT_TRUE(shown->shown[0].contains("[3]")) << shown->shown[0].toStdString();
  EXPECT_TRUE(shown->shown[0].contains("abc")) << shown->shown[0].toStdString();
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[1], 100);
  EXPECT_DOUBLE_EQ(LineEnd(0), 100);
  EXPECT_EQ(canvas.drawing().names.group[0], QStringLiteral("old"));
  d.CtrlGrid1->SetCells(2, 4, "0");  // zero is no scale either
  ClickButton(d.Button1);
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[1], 100);
}

TEST_F(SettingsDialogTest, TabsAndClearButtonsWorkOnTheWorkingCopies) {
  LayerCommandTable& t = scoped.get().layerCommands;
  // Layer tables are flat, indexed by group * 16 + layer. Group 5 therefore covers 80 to 95, and
  // the neighbours 79 and 96 serve below to catch a clear that runs too far.
  for (int m = 0; m < 256; ++m) {
    canvas.drawing().names.layer[m] = QStringLiteral("L%1").arg(m);
    t.col[m] = 3;
  }
  t.groupCode[4] = 12;
  TFsetei2 d(Host());
  EXPECT_EQ(d.CtrlGrid3->Cells(1, 5), QStringLiteral("B"));
  d.TabControl1->setCurrentIndex(5);
  EXPECT_EQ(d.ShownGroup(), 5);
  EXPECT_EQ(d.CtrlGrid2->Cells(1, 1), QStringLiteral("L80"));
  d.CtrlGrid2->SetCells(4, 2, "04文字です");
  // Changing the tab stores the edited rows of the group being left, which is why the working copy
  // is read after the switch.
  d.TabControl1->setCurrentIndex(0);
  // The command is cut to six units, with a kanji counting as two: "04" takes two and the two
  // kanji take four.
  EXPECT_EQ(d.Hlayya_com[81], QStringLiteral("04文字"));
  d.TabControl1->setCurrentIndex(5);
  ClickButton(d.SpeedButtons[2]);
  for (int l = 0; l < 16; ++l) {
    EXPECT_TRUE(d.Hlayya_name[80 + l].isEmpty());
    EXPECT_EQ(d.Hlayya_col[80 + l], 0);
    EXPECT_TRUE(d.CtrlGrid2->Cells(1, l + 1).isEmpty());
    EXPECT_TRUE(d.CtrlGrid2->Cells(2, l + 1).isEmpty());
  }
  EXPECT_EQ(d.Hlayya_name[79], QStringLiteral("L79"));
  EXPECT_EQ(d.Hlayya_name[96], QStringLiteral("L96"));
  ClickButton(d.SpeedButtons[4]);
  EXPECT_TRUE(d.CtrlGrid3->Cells(1, 5).isEmpty());
  // Column 2 of this grid holds the layer code. The cell "7" is stored as 8.
  d.CtrlGrid3->SetCells(2, 1, "7");
  d.Button1Click();
  EXPECT_EQ(t.groupCode[4], 0);
  EXPECT_EQ(t.layerCode[0], 8);
  EXPECT_EQ(t.col[80], 0);
  EXPECT_EQ(t.col[79], 3);
}

// OK takes the layer rows from the grid. Without a refresh after the copy, the old rows of group 4
// would overwrite what was just copied.
TEST_F(SettingsDialogTest, LayerCopyShowsTheCopiedRowsSoOkKeepsThem) {
  for (int m = 0; m < 256; ++m) canvas.drawing().names.layer[m] = QStringLiteral("L%1").arg(m);
  scoped.get().layerCommands.typ[2 * 16 + 3] = 5;
  // Set before the dialog is built, because it opens on the tab of the write group.
  canvas.FWriteGrupe_No() = 4;
  TFsetei2 d(Host());
  EXPECT_EQ(d.ShownGroup(), 4);
  copyFrom = 2;
  copyTo = 4;
  ClickButton(d.SpeedButtons[1]);
  EXPECT_EQ(d.CtrlGrid2->Cells(1, 1), QStringLiteral("L32"));
  EXPECT_EQ(d.CtrlGrid2->Cells(3, 4), QStringLiteral("5"));
  d.Button1Click();
  EXPECT_EQ(canvas.drawing().names.layer[64], QStringLiteral("L32"));
  EXPECT_EQ(scoped.get().layerCommands.typ[4 * 16 + 3], 5);
}

TEST_F(SettingsDialogTest, RegisterReadsBackAndLeavesOtherSections) {
  // A file as the program writes it: its other sections come back byte for byte.
  const QByteArray other = "\xEF\xBB\xBF[Other]\r\nKeep=as  it is\r\n; a comment\r\n\r\n";
  {
    QFile f(dir.filePath("kelvo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(other);
  }
  canvas.FGrupe_Scale().fill(100);
  scoped.get().layerCommands.col[1] = 4;
  scoped.get().layerCommands.command[1] = QStringLiteral("21複写");
  scoped.get().layerCommands.groupCode[37] = 16;
  TFsetei2 d(Host());
  d.CtrlGrid1->SetCells(1, 3, QStringLiteral("ｶﾀｶﾅ名"));
  d.CtrlGrid1->SetCells(2, 2, "0.5");
  ClickButton(d.SpeedButtons[5]);
  EXPECT_FALSE(d.Button1->isEnabled());
  EXPECT_TRUE(d.Button6->isEnabled());
  QFile f(dir.filePath("kelvo.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith(other)) << bytes.left(60).toHex().constData();
  // The indexes in the key are padded to two places, so the spaces are part of the name. The match
  // stops after "21" and leaves the encoding of the Japanese text to the read-back below.
  EXPECT_TRUE(bytes.contains("LCTNNo( 0, 1)=4,0,21"));
  EXPECT_TRUE(bytes.contains("Cm_LGNo(37)=16,0"));
  const GroupLayerSetup back = ReadGroupLayerSetup(MemIniFile(dir.filePath("kelvo.ini")));
  EXPECT_DOUBLE_EQ(back.scale[1], 0.5);
  EXPECT_EQ(back.groupName[2], QStringLiteral("ｶﾀｶﾅ名"));
  EXPECT_EQ(back.col[1], 4);
  EXPECT_EQ(back.command[1], QStringLiteral("21複写"));
  EXPECT_EQ(back.groupCode[37], 16);
  // Registering changed neither the drawing nor the tables.
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[1], 100);
  EXPECT_TRUE(canvas.drawing().names.group[2].isEmpty());
}

TEST_F(SettingsDialogTest, OpenWithoutSectionsShowsDefaultsAndBlocksOk) {
  TFsetei2 d(Host());
  ClickButton(d.SpeedButtons[7]);
  for (int g = 0; g < 16; ++g) {
    EXPECT_EQ(d.CtrlGrid1->Cells(2, g + 1), QStringLiteral("100"));
    EXPECT_TRUE(d.CtrlGrid1->Cells(1, g + 1).isEmpty());
  }
  // Default layer names are a single space, whereas default group names are empty.
  EXPECT_EQ(d.CtrlGrid2->Cells(1, 1), QStringLiteral(" "));
  EXPECT_FALSE(d.Button1->isEnabled());
  EXPECT_FALSE(d.Button2->isEnabled());
  EXPECT_FALSE(d.SpeedButtons[8]->isEnabled());
  EXPECT_TRUE(d.Button6->isEnabled());
}

TEST_F(SettingsDialogTest, LoadTreatsTheFileAsOutsideInput) {
  MemIniFile ini(dir.filePath("kelvo.ini"));
  ini.WriteString("G_scale", "scale1", "abc");
  ini.WriteString("G_scale", "scale2", "-3");
  ini.WriteString("G_scale", "scale3", "250");
  // Each field is judged alone: colour 99 and type "abc" become 0, while the command is kept and
  // cut to "01/xxx".
  ini.WriteString("L_ColTypName", "LCTNNo( 0, 0)", "99,abc,01/xxxxxxxx");
  ini.WriteString("L_ColTypName", "LCTNNo( 0, 1)", "10,9,");
  // Hcom_Layido holds the two codes of a key side by side, so key 0 fills entries 0 and 1 and key
  // 1 starts at entry 2. 17 and -3 are outside 0 to 16 and become 0.
  ini.WriteString("Com_LGNo", "Cm_LGNo( 0)", "17,-3");
  ini.WriteString("Com_LGNo", "Cm_LGNo( 1)", "16,x");
  ASSERT_TRUE(ini.UpdateFile());
  canvas.FGrupe_Scale().fill(100);
  AddLine(2, 10);
  TFsetei2 d(Host());
  ClickButton(d.SpeedButtons[8]);
  EXPECT_TRUE(d.Button1->isEnabled());
  EXPECT_FALSE(d.SpeedButtons[5]->isEnabled());
  EXPECT_EQ(d.CtrlGrid1->Cells(2, 1), QStringLiteral("100"));
  EXPECT_EQ(d.CtrlGrid1->Cells(2, 2), QStringLiteral("100"));
  EXPECT_EQ(d.Hlayya_col[0], 0);
  EXPECT_EQ(d.Hlayya_typ[0], 0);
  EXPECT_EQ(d.Hlayya_com[0], QStringLiteral("01/xxx"));
  EXPECT_EQ(d.Hlayya_col[1], 10);
  EXPECT_EQ(d.Hlayya_typ[1], 9);
  EXPECT_EQ(d.Hcom_Layido[0], 0);
  EXPECT_EQ(d.Hcom_Layido[1], 0);
  EXPECT_EQ(d.Hcom_Layido[2], 16);
  ClickButton(d.Button1);  // the loaded scales apply
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[2], 250);
  // Group 2 goes from 100 to 250, so x2 becomes 10 * 100 / 250 = 4.
  EXPECT_DOUBLE_EQ(LineEnd(0), 4);
}

TEST_F(SettingsDialogTest, RegisterOpenAndLoadNeedAWritableFolder) {
  GroupLayerSettingsHost h = Host();
  h.writable = false;
  TFsetei2 d(h);
  // With writable false these clicks have no effect: OK stays enabled, unlike after a register or
  // open that ran, and no file appears.
  for (int i : {5, 7, 8}) ClickButton(d.SpeedButtons[i]);
  EXPECT_TRUE(d.Button1->isEnabled());
  EXPECT_FALSE(QFile::exists(dir.filePath("kelvo.ini")));
}

TEST_F(SettingsDialogTest, PopupScaleItemFillsEveryScaleCell) {
  TFsetei2 d(Host());
  d.N1001Click(250);
  for (int g = 0; g < 16; ++g) EXPECT_EQ(d.CtrlGrid1->Cells(2, g + 1), QStringLiteral("250"));
  d.CtrlGrid1->SetCells(1, 1, "x");
  d.SpeedButton6Click();
  EXPECT_TRUE(d.CtrlGrid1->Cells(1, 1).isEmpty());
}

}  // namespace
}  // namespace kelvo
