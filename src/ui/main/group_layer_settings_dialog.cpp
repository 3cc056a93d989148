// The group/layer settings dialog: grids of groups, layers and commands with their editors, OK
// that rescales the edited groups and stores the tables, the clear buttons, the layer copy and
// the start-up registration.
#include "ui/main/group_layer_settings_dialog.h"

#include "canvas/cad_box.h"
#include "drawing/drawing.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/value_box.h"
#include "ui/main/group_layer_edit_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {
namespace {

QString Digit(int i) { return GroupLayerDigit(i); }

// Colour or type cell as an integer, 0 for anything else or beyond `max`.
uint8_t SmallNumber(const QString& cell, int max) {
  const int64_t v = StrToIntDef(Trim(cell), 0);
  return v >= 0 && v <= max ? static_cast<uint8_t>(v) : 0;
}

// Zero is shown as a blank cell, and SmallNumber reads a blank back as 0, so "not set" survives
// the trip through the grid.
QString NumberCell(uint8_t v) { return v == 0 ? QString() : QString::number(v); }

// The bulk edit dialog at the cursor, reduced to the copy of layers.
bool AskLayerCopy(QWidget* owner, int& from, int& to) {
  // Both indices are written even when the dialog is cancelled, so the caller has to look at the
  // returned flag before using them.
  TFsetei3 d(owner);
  const QPoint at = QCursor::pos();
  d.move(at.x() - 70, at.y() - 20);
  d.setWindowTitle(QStringLiteral("ﾚｲﾔ名一括複写"));
  for (int i = 1; i <= 3; ++i) d.Operations[i]->hide();
  d.Destinations[0]->setEnabled(false);
  d.exec();
  from = d.Motoindex;
  to = d.Atoindex;
  return d.Hantei;
}

}  // namespace

// The position in this list is the command's index elsewhere: entry k titles row k + 1 of the
// command grid and belongs to the code pair at Hcom_Layido[k * 2]. The same texts are the choices
// for a layer's switch command, so reordering or rewording them affects both grids and the stored
// commands.
const QStringList& SwitchCommandLabels() {
  static const QStringList labels = {
      "01/",    "02□",   "03○",   "04文字", "05寸法", "06|→|", "07点",   "08画像", "09ﾊｯﾁ",
      "10JW図", "11面取", "12△",   "13整理", "14Qz図", "15引出", "16印刷", "17伸縮", "18中心",
      "19線消", "20消去", "21複写", "22移動", "23ﾌｧｲﾙ", "24属性", "25測定", "26計算", "27接線",
      "28曲線", "29部材", "30文特", "31ｺ-ﾅ-", "32ﾊﾟﾗﾒ", "33ｽﾄｯｸ", "34建具", "35外変", "36JW建",
      "37電卓", "38記変"};
  return labels;
}

// Codes are shifted by one so that 0 can mean "none": "7" gives 8, and both "A" and "10" give 11.
// Only a single capital A to F is taken as a hex digit; blank cells, other text and numbers
// outside 0..15 give 0.
uint8_t CodeFromCell(const QString& cell) {
  const QString t = Trim(cell);
  if (t.isEmpty()) return 0;
  if (t.size() == 1 && t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('F'))
    return static_cast<uint8_t>(t[0].unicode() - 'A' + 11);
  int64_t n = 0;
  if (!TryStrToInt(t, n) || n < 0 || n > 15) return 0;
  return static_cast<uint8_t>(n + 1);
}

// Inverse of CodeFromCell: code 1 shows digit 0 and code 16 shows digit 15. Codes above 16, which
// a stored table could hold, show as blank instead of reaching Digit out of range.
QString CellFromCode(uint8_t code) {
  if (code == 0 || code > 16) return QString();
  return Digit(code - 1);
}

// Scales below 0.9999 get two decimals, because without them 0.3 would round to 0. The text is
// lossy, so it must not be read back as the scale unless the user changed it.
QString ScaleCellText(double scale) {
  return scale < 0.9999 ? FormatF(scale, 2) : FormatF(scale, 0);
}

// The host's canvas and settings are dereferenced at once, so both must be set. The constructor
// builds the grids and their editors, then loads working copies of the names and tables; edits
// stay in those copies and in the cells until OK, and Cancel simply drops them.
TFsetei2::TFsetei2(GroupLayerSettingsHost host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)) {
  // A callback supplied by the caller is kept; the real dialog is only the default.
  if (!host_.askLayerCopy) host_.askLayerCopy = AskLayerCopy;
  setWindowTitle(QStringLiteral("ｸﾞﾙ-ﾌﾟﾚｲﾔ設定"));
  TcadBox& c = *host_.canvas;
  ProgramSettings& s = *host_.settings;
  auto* layout = new QGridLayout(this);

  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->SetColCount(4);
  // One title row plus sixteen groups: group g sits on row g + 1, which is why the cell accesses
  // below add 1.
  CtrlGrid1->SetRowCount(17);
  CtrlGrid1->SetColTitles({"ｸﾞﾙ-ﾌﾟ", "    ｸﾞﾙ-ﾌﾟ名称", "S= 1/???", "ﾃﾞ-ﾀ-"});
  QStringList groupTitles{QStringLiteral("ｸﾞﾙ-ﾌﾟ")};
  for (int g = 0; g < 16; ++g) groupTitles << QStringLiteral("[ %1 ]").arg(Digit(g));
  CtrlGrid1->SetRowTitles(groupTitles);
  Edit1 = new QLineEdit(this);
  Edit1->hide();
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->addItems({"1", "5", "10", "20", "25", "30", "50", "100", "200", "250", "300", "1000",
                        "0.5", "0.3", "0.2", "0.1"});
  ComboCalc1->setZerokyohi(true);
  ComboCalc1->setMainasu(false);
  ComboCalc1->hide();
  CtrlGrid1->Ctrls().Add(1, -1, Edit1);
  CtrlGrid1->Ctrls().Add(2, -1, ComboCalc1);
  // The content column is not editable.
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this,
          [this](int, int col) { CtrlGrid1->SetGoEditing(col != 3); });

  CtrlGrid2 = new TCtrlGrid(this);
  CtrlGrid2->SetColCount(5);
  CtrlGrid2->SetRowCount(17);
  CtrlGrid2->SetColTitles({"ﾚｲﾔ", "　　ﾚｲﾔ名称", "線色", "線種", "切替ｺﾏﾝﾄﾞ"});
  QStringList layerTitles{QStringLiteral("ﾚｲﾔ")};
  for (int l = 0; l < 16; ++l) layerTitles << QStringLiteral("( %1 )").arg(Digit(l));
  CtrlGrid2->SetRowTitles(layerTitles);
  CtrlGrid2->setToolTip(QStringLiteral("線色・線種を指定するとﾚｲﾔ変更時に指定No変更します"));
  Edit2 = new QLineEdit(this);
  Edit2->hide();
  ComboBox1 = new QComboBox(this);
  // The blank first item lets the user remove a colour. The numbers end at 10, the same limit
  // StoreLayerRows applies to this column; the type list below ends at 9 for the same reason.
  ComboBox1->addItem(QString());
  for (int i = 1; i <= 10; ++i) ComboBox1->addItem(QString::number(i));
  ComboBox1->hide();
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItem(QString());
  for (int i = 1; i <= 9; ++i) ComboBox2->addItem(QString::number(i));
  ComboBox2->hide();
  ComboBox5 = new QComboBox(this);
  // The single space is trimmed away in StoreLayerRows, so choosing it stores no command.
  ComboBox5->addItem(QStringLiteral(" "));
  ComboBox5->addItems(SwitchCommandLabels());
  ComboBox5->view()->setMinimumWidth(84);
  ComboBox5->hide();
  CtrlGrid2->Ctrls().Add(1, -1, Edit2);
  CtrlGrid2->Ctrls().Add(2, -1, ComboBox1);
  CtrlGrid2->Ctrls().Add(3, -1, ComboBox2);
  CtrlGrid2->Ctrls().Add(4, -1, ComboBox5);

  CtrlGrid3 = new TCtrlGrid(this);
  CtrlGrid3->SetColCount(3);
  CtrlGrid3->SetRowCount(39);
  CtrlGrid3->SetColTitles({"ｺﾏﾝﾄﾞ", "ｸﾞﾙﾌﾟ", "ﾚｲﾔ"});
  QStringList commandTitles{QStringLiteral("ｺﾏﾝﾄﾞ")};
  for (int k = 0; k < 38; ++k) commandTitles << SwitchCommandLabels()[k];
  // Only the row titles differ here. Index 0 is the heading, so indices 1 and 32 are commands 01
  // and 32; the labels offered for a layer keep their shorter form.
  commandTitles[1] = QStringLiteral("01/ ");
  commandTitles[32] = QStringLiteral("32ﾊﾟﾗﾒﾄ");
  CtrlGrid3->SetRowTitles(commandTitles);
  CtrlGrid3->setToolTip(QStringLiteral("ﾚｲﾔNOを指定するとｺﾏﾝﾄﾞを変更すると移行します"));
  ComboBox3 = new QComboBox(this);
  // The wide space is no digit, so CodeFromCell turns it into 0 and the command gets no group or
  // layer.
  ComboBox3->addItem(QStringLiteral("　"));
  for (int i = 0; i < 16; ++i) ComboBox3->addItem(Digit(i));
  ComboBox3->hide();
  CtrlGrid3->Ctrls().Add(-1, -1, ComboBox3);

  TabControl1 = new QTabBar(this);
  for (int g = 0; g < 16; ++g) TabControl1->addTab(QStringLiteral("[%1]").arg(Digit(g)));

  auto button = [this](const char* caption) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(caption));
    return b;
  };
  SpeedButtons[1] = button("各ｸﾞﾙ-ﾌﾟにﾚｲﾔﾃﾞ-ﾀ-ｺﾋﾟ-");
  SpeedButtons[2] = button("表示ﾚｲﾔﾃﾞ-ﾀ-ｸﾘｱ");
  SpeedButtons[3] = button("全ﾚｲﾔﾃﾞ-ﾀ-ｸﾘｱ");
  SpeedButtons[4] = button("ｺﾏﾝﾄﾞﾃﾞ-ﾀ-ｸﾘｱ");
  SpeedButtons[5] = button("上記を新規起動時の設定として登録する");
  SpeedButtons[6] = button("ｸﾞﾙ-ﾌﾟ名ｸﾘｱ");
  SpeedButtons[7] = button("新規登録設定を開く");
  SpeedButtons[8] = button("初期設定のｸﾞﾙ-ﾌﾟ・ﾚｲﾔ名と入れ替える");
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button6 = new QPushButton(QStringLiteral("閉じる"), this);
  // Enabled only once the dialog has registered or opened the start-up settings, when OK and
  // Cancel are switched off. It closes through reject, as Cancel does.
  Button6->setEnabled(false);

  layout->addWidget(CtrlGrid1, 0, 0, 2, 1);
  layout->addWidget(TabControl1, 0, 1);
  layout->addWidget(CtrlGrid2, 1, 1);
  layout->addWidget(CtrlGrid3, 0, 2, 2, 1);
  auto* tools = new QGridLayout;
  // Two rows of four: button 4 lands at row 0, column 3, and button 5 at row 1, column 0.
  for (int i = 1; i <= 8; ++i) tools->addWidget(SpeedButtons[i], (i - 1) / 4, (i - 1) % 4);
  layout->addLayout(tools, 2, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button6);
  layout->addLayout(buttons, 3, 0, 1, 3);

  // Popup menu of the group and layer grids.
  auto* menu = new QMenu(this);
  menu->addAction(QStringLiteral("グループ名称削除"), this, [this] { SpeedButton6Click(); });
  menu->addAction(QStringLiteral("レイヤ名称削除"), this, [this] { N1Click(); });
  QMenu* scales = menu->addMenu(QStringLiteral("全スケールの変更"));
  for (int v : {100, 200, 250, 300, 400, 500, 20, 30, 50})
    scales->addAction(QString::number(v), this, [this, v] { N1001Click(v); });
  for (TCtrlGrid* grid : {CtrlGrid1, CtrlGrid2}) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [menu, grid](QPoint p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
  }

  // Creation: the drawing's scales, the names and tables, the content marks.
  for (int g = 0; g < 16; ++g) {
    // The text is remembered exactly as shown; Button1Click compares the cell with it to tell
    // which scales the user edited.
    scaleShown_[g] = ScaleCellText(c.FGrupe_Scale()[g]);
    CtrlGrid1->SetCells(2, g + 1, scaleShown_[g]);
    CtrlGrid1->SetCells(1, g + 1, Trim(c.drawing().names.group[g]));
    if (host_.content[g][16] != 0) CtrlGrid1->SetCells(3, g + 1, QStringLiteral("*有"));
  }
  const LayerCommandTable& t = s.layerCommands;
  for (int m = 0; m < 256; ++m) {
    Hlayya_name[m] = Trim(c.drawing().names.layer[m]);
    Hlayya_col[m] = t.col[m];
    Hlayya_typ[m] = t.typ[m];
    Hlayya_com[m] = Trim(t.command[m]);
  }
  for (int k = 0; k < 38; ++k) {
    // Group and layer codes are interleaved: command 04 has k = 3, so its group code is at index 6
    // and its layer code at 7.
    Hcom_Layido[k * 2] = t.groupCode[k];
    Hcom_Layido[k * 2 + 1] = t.layerCode[k];
  }
  ShowCommandRows();
  // The mask keeps the group within 0..15, the range of the tabs and of the layer arrays.
  shownGroup_ = c.FWriteGrupe_No() & 15;
  TabControl1->setCurrentIndex(shownGroup_);
  ShowLayerRows();
  // Connected after the first tab selection and fill, so that setting up the tab does not run the
  // handler.
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int g) { TabControl1Change(g); });

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButtons[1], &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButtons[2], &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButtons[3], &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButtons[4], &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButtons[5], &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButtons[6], &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  connect(SpeedButtons[7], &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(SpeedButtons[8], &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
}

// Layers of all groups lie in one array of 256, sixteen per group: layer 5 of group 2 is index 37
// and appears on row 6.
void TFsetei2::ShowLayerRows() {
  for (int l = 0; l < 16; ++l) {
    const int m = shownGroup_ * 16 + l;
    CtrlGrid2->SetCells(1, l + 1, Hlayya_name[m]);
    CtrlGrid2->SetCells(2, l + 1, NumberCell(Hlayya_col[m]));
    CtrlGrid2->SetCells(3, l + 1, NumberCell(Hlayya_typ[m]));
    CtrlGrid2->SetCells(4, l + 1, Hlayya_com[m]);
  }
}

// Reads the visible rows back into the slots of shownGroup_, so it must run before shownGroup_
// changes. The in-place editors are closed before the cells are read. Colours above 10 and types
// above 9 become 0.
void TFsetei2::StoreLayerRows() {
  CtrlGrid1->ControlHide();
  CtrlGrid2->ControlHide();
  CtrlGrid3->ControlHide();
  for (int l = 0; l < 16; ++l) {
    const int m = shownGroup_ * 16 + l;
    Hlayya_name[m] = CtrlGrid2->Cells(1, l + 1);
    Hlayya_col[m] = SmallNumber(CtrlGrid2->Cells(2, l + 1), 10);
    Hlayya_typ[m] = SmallNumber(CtrlGrid2->Cells(3, l + 1), 9);
    const QString cmd = Trim(CtrlGrid2->Cells(4, l + 1));
    // A command is limited to six bytes in the ANSI encoding, not six characters: in Shift-JIS
    // "04文字" takes 2 + 4 and just fits.
    Hlayya_com[m] = cmd.isEmpty() ? QString() : CutToAnsiBytes(cmd, 6);
  }
}

void TFsetei2::ShowCommandRows() {
  for (int k = 0; k < 38; ++k) {
    CtrlGrid3->SetCells(1, k + 1, CellFromCode(Hcom_Layido[k * 2]));
    CtrlGrid3->SetCells(2, k + 1, CellFromCode(Hcom_Layido[k * 2 + 1]));
  }
}

// Counterpart of ShowCommandRows; a cell that is not a valid digit is stored as 0, meaning no
// switch.
void TFsetei2::StoreCommandRows() {
  CtrlGrid3->ControlHide();
  for (int k = 0; k < 38; ++k) {
    Hcom_Layido[k * 2] = CodeFromCell(CtrlGrid3->Cells(1, k + 1));
    Hcom_Layido[k * 2 + 1] = CodeFromCell(CtrlGrid3->Cells(2, k + 1));
  }
}

// Stores the old group's rows before shownGroup_ moves on, then fills the grid from the new
// group's slots. Storing after the change would write the old rows over the new group. A call for
// the group already shown only refills the grid.
void TFsetei2::TabControl1Change(int group) {
  if (group < 0 || group > 15) return;
  if (group != shownGroup_) StoreLayerRows();
  shownGroup_ = group;
  if (TabControl1->currentIndex() != group) {
    // When the method is called directly the tab has to follow; blocking its signal keeps
    // currentChanged from entering this method again.
    const QSignalBlocker quiet(TabControl1);
    TabControl1->setCurrentIndex(group);
  }
  ShowLayerRows();
}

// Works in two passes: the first parses the edited scales and may stop with the dialog still open,
// the second rescales the groups. Names and tables are handed over after that, and the dialog is
// accepted last.
void TFsetei2::Button1Click() {
  StoreLayerRows();
  StoreCommandRows();
  TcadBox& c = *host_.canvas;
  // Every scale cell is checked before anything changes, so that a bad one leaves the drawing
  // and the tables as they were.
  std::array<double, 16> scales{};
  std::array<bool, 16> edited{};
  for (int g = 0; g < 16; ++g) {
    const QString text = Trim(CtrlGrid1->Cells(2, g + 1));
    edited[g] = text != scaleShown_[g];
    if (!edited[g]) continue;
    double v = 0;
    // Written as !(v > 0) so that NaN is refused along with zero and negatives; isfinite then
    // refuses infinity.
    if (!TryStrToFloat(text, v) || !(v > 0) || !std::isfinite(v)) {
      dialogs().message(Format(QStringLiteral("ｸﾞﾙ-ﾌﾟ[%s]の縮尺 '%s' は正の数値ではありません"),
                               {Digit(g), text}),
                        MsgKind::Error, MsgButtons::Ok);
      CtrlGrid1->SetCurrentCell(2, g + 1);
      return;
    }
    scales[g] = v;
  }
  // Only groups whose cell was edited are rescaled: an untouched cell shows a rounded text
  // ("2" for 1/1.5) that must not replace the real scale.
  bool rescaled = false;
  for (int g = 0; g < 16; ++g) {
    if (!edited[g]) continue;
    const double old = c.FGrupe_Scale()[g];
    // A cell whose text was changed but still means the same scale, such as "100.0" for 100, needs
    // no rescaling.
    if (std::fabs(scales[g] - old) < 0.00001) continue;
    c.FGrupe_Scale()[g] = scales[g];
    // The factor is old over new, because the numbers are denominators: going from 1/100 to 1/200
    // gives 0.5. The old scale is read beforehand, since the table already holds the new one here.
    c.MyDraw1().Scale_Hen(static_cast<uint8_t>(g), 0, old / scales[g]);
    rescaled = true;
  }
  // Run once after all groups have their new scales, and skipped when none changed.
  if (rescaled) c.Moziokosahen();
  c.Paint_original(true);

  ProgramSettings& s = *host_.settings;
  // The drawing holds the names whole: its file is saved with them.
  LayerNames& names = c.drawing().names;
  for (int g = 0; g < 16; ++g) names.group[g] = CtrlGrid1->Cells(1, g + 1);
  for (int m = 0; m < 256; ++m) names.layer[m] = Hlayya_name[m];
  LayerCommandTable& t = s.layerCommands;
  t.col = Hlayya_col;
  t.typ = Hlayya_typ;
  t.command = Hlayya_com;
  for (int k = 0; k < 38; ++k) {
    t.groupCode[k] = Hcom_Layido[k * 2];
    t.layerCode[k] = Hcom_Layido[k * 2 + 1];
  }
  // Reported even when no scale was edited, so the window's scale box matches the write group as
  // it is now.
  const double w = c.FGrupe_Scale()[c.FWriteGrupe_No() & 15];
  if (host_.showScale) host_.showScale(w, ScaleCellText(w));
  accept();
}

// The visible rows are stored first, so that the copy includes edits just typed into the source
// group. Copying group 1 to group 3 moves slots 16..31 into 48..63, replacing what was there; a
// cancel, an index outside 0..15 or identical groups changes nothing.
void TFsetei2::SpeedButton1Click() {
  TabControl1->setFocus();
  StoreLayerRows();
  int from = 0, to = 0;
  if (!host_.askLayerCopy(this, from, to)) return;
  if (from < 0 || from > 15 || to < 0 || to > 15 || from == to) return;
  for (int l = 0; l < 16; ++l) {
    const int a = from * 16 + l, b = to * 16 + l;
    Hlayya_name[b] = Hlayya_name[a];
    Hlayya_col[b] = Hlayya_col[a];
    Hlayya_typ[b] = Hlayya_typ[a];
    Hlayya_com[b] = Hlayya_com[a];
  }
  // The grid shows the copy, so that OK or a tab change stores it and not the old rows.
  ShowLayerRows();
}

// Clears slots first to first + count - 1, which must lie within the 256 layers. The grid is
// refilled afterwards because StoreLayerRows would otherwise write the old cells back.
void TFsetei2::ClearLayers(int first, int count) {
  TabControl1->setFocus();
  CtrlGrid2->ControlHide();
  for (int m = first; m < first + count; ++m) {
    Hlayya_name[m].clear();
    Hlayya_col[m] = Hlayya_typ[m] = 0;
    Hlayya_com[m].clear();
  }
  ShowLayerRows();
}

void TFsetei2::SpeedButton2Click() { ClearLayers(shownGroup_ * 16, 16); }

void TFsetei2::SpeedButton3Click() { ClearLayers(0, 256); }

void TFsetei2::SpeedButton4Click() {
  TabControl1->setFocus();
  CtrlGrid3->ControlHide();
  // Code 0 means none for both halves of each pair; the rows are redrawn so that StoreCommandRows
  // does not read the old digits back in.
  Hcom_Layido.fill(0);
  ShowCommandRows();
}

// Group names have no working array: the cells themselves hold them until OK or registration reads
// them, so blanking the cells is enough.
void TFsetei2::SpeedButton6Click() {
  TabControl1->setFocus();
  CtrlGrid1->ControlHide();
  for (int g = 0; g < 16; ++g) CtrlGrid1->SetCells(1, g + 1, QString());
}

// Blanks only the names of the visible group's layers, leaving colour, type and command. The
// working array follows at the next StoreLayerRows.
void TFsetei2::N1Click() {
  CtrlGrid2->ControlHide();
  for (int l = 0; l < 16; ++l) CtrlGrid2->SetCells(1, l + 1, QString());
}

// Only the cells change; the rescaling waits for OK. A group that already showed this number does
// not count as edited there.
void TFsetei2::N1001Click(int scale) {
  CtrlGrid1->ControlHide();
  for (int g = 0; g < 16; ++g) CtrlGrid1->SetCells(2, g + 1, QString::number(scale));
}

// Writes the dialog's contents to the ini file as the start-up settings and leaves the drawing
// alone. OK and Cancel are switched off, so closing is the way out. Without write permission
// nothing happens.
void TFsetei2::SpeedButton5Click() {
  TabControl1->setFocus();
  if (!host_.writable) return;
  Button1->setEnabled(false);
  Button2->setEnabled(false);
  Button6->setEnabled(true);
  StoreLayerRows();
  StoreCommandRows();
  GroupLayerSetup setup;
  for (int g = 0; g < 16; ++g) {
    double v = 0;
    // Unlike OK, an unreadable scale does not stop the registration; 100 is stored in its place.
    setup.scale[g] = TryStrToFloat(Trim(CtrlGrid1->Cells(2, g + 1)), v) ? v : 100.0;
    setup.groupName[g] = CtrlGrid1->Cells(1, g + 1);
  }
  setup.layerName = Hlayya_name;
  setup.col = Hlayya_col;
  setup.typ = Hlayya_typ;
  setup.command = Hlayya_com;
  for (int k = 0; k < 38; ++k) {
    setup.groupCode[k] = Hcom_Layido[k * 2];
    setup.layerCode[k] = Hcom_Layido[k * 2 + 1];
  }
  MemIniFile ini(host_.iniFile);
  WriteGroupLayerSetup(ini, setup);
  // A failed write is only reported; the dialog stays open with its contents, so registering can
  // be tried again.
  if (!ini.UpdateFile())
    dialogs().message(QStringLiteral("設定ファイルに書き込めません。\n") + ini.ErrorString(), MsgKind::Error,
                      MsgButtons::Ok);
}

// Fills the cells and working copies from a setup but leaves scaleShown_ alone. If OK is pressed
// afterwards, a loaded scale whose text differs from the drawing's counts as an edit and rescales
// that group.
void TFsetei2::ShowSetup(const GroupLayerSetup& setup) {
  CtrlGrid1->ControlHide();
  CtrlGrid2->ControlHide();
  for (int g = 0; g < 16; ++g) {
    CtrlGrid1->SetCells(2, g + 1, FormatG(setup.scale[g]));
    CtrlGrid1->SetCells(1, g + 1, setup.groupName[g]);
  }
  Hlayya_name = setup.layerName;
  Hlayya_col = setup.col;
  Hlayya_typ = setup.typ;
  Hlayya_com = setup.command;
  for (int k = 0; k < 38; ++k) {
    Hcom_Layido[k * 2] = setup.groupCode[k];
    Hcom_Layido[k * 2 + 1] = setup.layerCode[k];
  }
  ShowLayerRows();
  ShowCommandRows();
}

// Opens the registered settings for editing only: OK and the swap button are switched off so that
// they cannot be applied to the drawing from here, while registering them again stays possible.
void TFsetei2::SpeedButton7Click() {
  TabControl1->setFocus();
  if (!host_.writable) return;
  Button1->setEnabled(false);
  Button2->setEnabled(false);
  SpeedButtons[8]->setEnabled(false);
  Button6->setEnabled(true);
  ShowSetup(ReadGroupLayerSetup(MemIniFile(host_.iniFile)));
}

// Loads the same registered settings, but to apply them: OK and Cancel keep their state, and the
// buttons for registering and opening the settings are switched off. The drawing takes the names
// and scales only when OK is pressed.
void TFsetei2::SpeedButton8Click() {
  TabControl1->setFocus();
  if (!host_.writable) return;
  SpeedButtons[5]->setEnabled(false);
  SpeedButtons[7]->setEnabled(false);
  Button6->setEnabled(false);
  ShowSetup(ReadGroupLayerSetup(MemIniFile(host_.iniFile)));
}

}  // namespace kelvo
