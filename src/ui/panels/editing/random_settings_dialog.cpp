// The random settings dialog: three tabs over one grid, the settings file and the active setting.
#include "ui/panels/editing/random_settings_dialog.h"

#include "canvas/cad_box.h"
#include "platform/inifile.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "settings/settings_register.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/common/panel_values.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Edits three sets of per-pen random values through one grid that shows a single set at a time.
// MyRandom holds the sets read from the settings file, and shownTab_ tells which one the grid
// shows. A tab change takes the grid back into that set before the new one is shown. OK takes the
// shown set, makes it the active setting and writes the three sets with the chosen number;
// cancelling writes neither.
QStringList Range(int from, int to) {
  QStringList r;
  for (int v = from; v <= to; ++v) r.append(QString::number(v));
  return r;
}

// A cell's whole number when the column's list holds it, else the column's default.
uint8_t Cell(const QString& text, uint8_t def, bool (*allowed)(int)) {
  // The predicate must accept nothing outside 0 to 255, because the cast to uint8_t follows it
  // directly. Text that gives no whole number skips the predicate and yields the default.
  const std::optional<int> v = WholeNumber(text);
  return v && allowed(*v) ? static_cast<uint8_t>(*v) : def;
}

}  // namespace

TFrandam1::TFrandam1(PanelHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setWindowTitle(QStringLiteral("ランダム設定"));
  auto* outer = new QVBoxLayout(this);
  TabControl1 = new QTabBar(this);
  for (const char* t : {"設定 1", "設定 2", "設定 3"}) TabControl1->addTab(QString::fromUtf8(t));
  outer->addWidget(TabControl1);

  auto* body = new QHBoxLayout;
  outer->addLayout(body);
  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->SetColCount(5);
  CtrlGrid1->SetRowCount(11);
  CtrlGrid1->SetColTitles({QStringLiteral("NO"), QStringLiteral("最大振幅"), QStringLiteral("分割数①"),
                           QStringLiteral("分割数②"), QStringLiteral("タイプ")});
  QStringList rows{QStringLiteral("NO")};
  for (int p = 1; p <= 10; ++p) rows.append(QStringLiteral("PEN%1").arg(p));
  CtrlGrid1->SetRowTitles(rows);
  const int widths[] = {38, 77, 77, 77, 74};
  for (int c = 0; c < 5; ++c) CtrlGrid1->setColumnWidth(c, widths[c]);
  for (int r = 0; r < 11; ++r) CtrlGrid1->setRowHeight(r, 20);
  CtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With both scroll bars off the widget has to hold the whole grid: 38 + 231 + 74 + 4 = 347 wide
  // and 220 + 4 = 224 high. A changed column width or row count must be followed here.
  CtrlGrid1->setMinimumSize(38 + 77 * 3 + 74 + 4, 11 * 20 + 4);
  CtrlGrid1->viewport()->installEventFilter(this);
  body->addWidget(CtrlGrid1);

  auto* pens = new QVBoxLayout;
  pens->addWidget(new QLabel(QStringLiteral("ペン色"), this));
  const auto& colours = host.PanelCanvas().Pen_color();
  for (int p = 0; p < 10; ++p) {
    Shapes[p] = new QLabel(this);
    Shapes[p]->setFixedSize(16, 16);
    // Entry 0 of the pen colours is skipped: PEN1 at p = 0 takes entry 1. Red sits in the lowest
    // byte, so 0x0000FF becomes rgb(255,0,0).
    const uint32_t bgr = colours[static_cast<size_t>(p + 1)];
    Shapes[p]->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3)")
                                 .arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF));
    pens->addWidget(Shapes[p]);
  }
  body->addLayout(pens);

  outer->addWidget(new QLabel(QStringLiteral("実際の振幅=0.002*線長*最大振幅"), this));
  outer->addWidget(new QLabel(QStringLiteral("ランダムに線分割数①か②のどちらかを選択し変換する。"), this));
  outer->addWidget(new QLabel(
      QStringLiteral("タイプ　0：入替え無し 　1～10(ﾍﾟﾝNO)：ﾗﾝﾀﾞﾑにﾀｲﾌﾟ(ﾍﾟﾝ)NOに入替わる"), this));
  outer->addWidget(new QLabel(QStringLiteral("（印刷時に、所々に線幅(芯厚)を変えた表現が可能）"), this));
  auto* minimum = new QHBoxLayout;
  minimum->addWidget(new QLabel(QStringLiteral("変換を行う最小線長さ(図寸)"), this));
  ComboCalc1 = NewValueBox(this, QString(), {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}, QStringLiteral("0"));
  minimum->addWidget(ComboCalc1);
  outer->addLayout(minimum);
  AddOkCancelRow(this, outer, Button1, Button2);

  QStringList amplitudes = Range(1, 10);
  for (int v = 12; v <= 30; v += 2) amplitudes.append(QString::number(v));
  const QStringList lists[4] = {amplitudes, Range(2, 20), Range(2, 20), Range(0, 10)};
  for (int c = 0; c < 4; ++c) {
    CellEditors[c] = new QComboBox(this);
    CellEditors[c]->addItems(lists[c]);
    CellEditors[c]->hide();
  }

  const StoredRandomSettings stored = ReadRandomSettings(MemIniFile(host.SettingsFilePath()));
  MyRandom = stored.sets;
  shownTab_ = stored.NO;
  // Set before currentChanged is connected, since the handler would otherwise take the still empty
  // grid into a set. ShowSetting is therefore called by hand below.
  TabControl1->setCurrentIndex(shownTab_);
  ShowSetting(shownTab_);

  connect(TabControl1, &QTabBar::currentChanged, this, [this](int k) {
    // An open cell edit ends, and the setting left is taken before the new one is shown.
    CtrlGrid1->ControlHide();
    Button1->setFocus();
    // The tab bar already reports the new tab here, so the set being left is known from shownTab_.
    // Going from tab 0 to tab 2 stores the grid in MyRandom[0] and then shows MyRandom[2].
    TakeSetting(shownTab_);
    shownTab_ = k;
    ShowSetting(k);
  });
  connect(Button1, &QPushButton::clicked, this, &TFrandam1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFrandam1::Button2Click);
}

void TFrandam1::ShowSetting(int k) {
  if (k < 0 || k > 2) return;
  const RandomSettingsRec& r = MyRandom[static_cast<size_t>(k)];
  for (int p = 0; p < 10; ++p) {
    CtrlGrid1->SetCells(1, p + 1, QString::number(r.yure[p]));
    CtrlGrid1->SetCells(2, p + 1, QString::number(r.b_Min[p]));
    CtrlGrid1->SetCells(3, p + 1, QString::number(r.b_Max[p]));
    CtrlGrid1->SetCells(4, p + 1, QString::number(r.type[p]));
  }
  ComboCalc1->setEditText(ShortestText(r.min_L));
  // Anser is set along with the text because TakeSetting reads Anser, not the text.
  ComboCalc1->Anser = r.min_L;
}

// Copies the grid and the minimum length into set k, the reverse of ShowSetting. A cell that fails
// its column's check becomes 1, 4, 5 or 0 for amplitude, first division, second division and type,
// without a message.
void TFrandam1::TakeSetting(int k) {
  if (k < 0 || k > 2) return;
  RandomSettingsRec& r = MyRandom[static_cast<size_t>(k)];
  for (int p = 0; p < 10; ++p) {
    r.yure[p] = Cell(CtrlGrid1->Cells(1, p + 1), 1, RandomAmplitudeAllowed);
    r.b_Min[p] = Cell(CtrlGrid1->Cells(2, p + 1), 4, RandomDivisionAllowed);
    r.b_Max[p] = Cell(CtrlGrid1->Cells(3, p + 1), 5, RandomDivisionAllowed);
    r.type[p] = Cell(CtrlGrid1->Cells(4, p + 1), 0, RandomTypeAllowed);
  }
  r.min_L = ComboCalc1->Anser;
}

void TFrandam1::AttachCellEditors() {
  if (CtrlGrid1->Ctrls().GetCount() > 0) return;
  for (int c = 0; c < 4; ++c) CtrlGrid1->Ctrls().Add(c + 1, -1, CellEditors[c]);
}

// The filter sees the press before the grid does, so the editors are in place for the very first
// click. The event then goes on to the base class, which leaves the press to the grid.
bool TFrandam1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1->viewport() && e->type() == QEvent::MouseButtonPress) AttachCellEditors();
  return QDialog::eventFilter(watched, e);
}

void TFrandam1::Button1Click() {
  CtrlGrid1->ControlHide();
  if (Button1->isVisible()) Button1->setFocus();
  const int k = TabControl1->currentIndex();
  TakeSetting(k);
  // The chosen setting serves this run even where the settings cannot be stored.
  settings().random = MyRandom[static_cast<size_t>(k)];
  settings().random.NO = k;
  StoredRandomSettings stored;
  stored.NO = k;
  stored.sets = MyRandom;
  const QString error = RegisterInSettingsFile(host_.ProgramFolderWritable(), host_.SettingsFilePath(),
                                               [&](MemIniFile& ini) {
                                                 WriteRandomSettings(ini, stored);
                                                 return QString();
                                               });
  // A failed write is reported, yet the dialog still closes as accepted, because the active
  // setting has already been changed.
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
  accept();
}

void TFrandam1::Button2Click() { reject(); }

}  // namespace kelvo
