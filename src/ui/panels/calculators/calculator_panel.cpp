// The calculator panel: its three groups, the forms it opens and the eccentricity output.
#include "ui/panels/calculators/calculator_panel.h"

#include "calc_objects/areas/aggregation_engine.h"
#include "canvas/cad_box.h"
#include "canvas/commands/areas/wall_quantity_commands.h"
#include "canvas/panel_notifications.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/calculator_forms.h"
#include "ui/panels/calculators/cmq_forms.h"
#include "ui/panels/calculators/daylighting_form.h"
#include "ui/panels/areas/floor_area_ratio_form.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/calculators/rc_beam_form.h"
#include "ui/panels/calculators/retaining_wall_form.h"
#include "ui/panels/calculators/section_catalogue_dialog.h"
#include "ui/panels/calculators/steel_beam_form.h"
#include "ui/panels/calculators/steel_stud_form.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <initializer_list>

namespace kelvo {
namespace {

constexpr int kListedStyles = 50;  // styles 51..60 are not offered

// The group last chosen (0 "建築法", 1 "構造", 2 "偏心率") is kept on the main window, so that it
// outlives the panel for the next opening and is never saved.
constexpr char kGroupProperty[] = "kelvoCalculatorGroup";

}  // namespace

uint8_t TFrame33::RememberedGroup() const { return static_cast<uint8_t>(window()->property(kGroupProperty).toUInt()); }

void TFrame33::RememberGroup(uint8_t group) { window()->setProperty(kGroupProperty, group); }

TFrame33::TFrame33(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 2, 2);
  row->setSpacing(1);
  SpeedButton1 = HintButton(this, QStringLiteral("建築法"), QStringLiteral("|建築法チェック用電卓ツール"), true);
  SpeedButton2 = HintButton(this, QStringLiteral("構造"), QStringLiteral("|建築構造用電卓ツール"), true);
  SpeedButton11 = HintButton(this, QStringLiteral("偏心率"), QStringLiteral("|建築構造用電卓ツール"), true);
  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  SpeedButton3 = HintButton(this, QStringLiteral("採光必要巾"), QStringLiteral("|採光必要幅の計算"));
  SpeedButton4 = HintButton(this, QStringLiteral("容積率"), QStringLiteral("|容積率・建ペイ率のチェック"));
  SpeedButton5 = HintButton(this, QStringLiteral("擁壁"), QStringLiteral("|Ｌ型・Ｔ型の擁壁の計算"));
  SpeedButton6 = HintButton(this, QStringLiteral("鉄骨小梁"), QStringLiteral("|鉄骨小梁の計算"));
  SpeedButton7 = HintButton(this, QStringLiteral("鉄骨間柱"), QStringLiteral("|鉄骨間柱の計算"));
  SpeedButton8 = HintButton(this, QStringLiteral("C M0 Q"), QStringLiteral("|ＣＭｏＱの計算"));
  SpeedButton13 = HintButton(this, QStringLiteral("RC梁"), QString());
  SpeedButton14 = HintButton(this, QStringLiteral("断面性能"), QString());
  SpeedButton12 = HintButton(this, QStringLiteral("確定"), QString());
  SpeedButton10 = HintButton(
      this, QStringLiteral("偏心率"),
      QStringLiteral("|偏心率の計算出力(軸力値と水平剛性値[XY方向別にK=値で配置する事]を配置し範囲選択し計算を行う。"
                     "文字の左下基点座標が計算座標位置)"),
      true);
  SpeedButton9 = HintButton(this, QStringLiteral("荷重重心"), QStringLiteral("|荷重重心位置の計算出力"), true);
  Label1 = new QLabel(QStringLiteral("文字NO"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setMaxVisibleItems(15);
  ComboBox1->setFixedWidth(41);
  // The dropped list is wider than the box, so a style's sizes can be read.
  ComboBox1->view()->setMinimumWidth(200);
  // Out of sight below the panel's visible strip, yet able to hold the focus and take keys.
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setGeometry(352, 202, 145, 21);

  auto* groups = new QButtonGroup(this);
  groups->setExclusive(true);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton11}) groups->addButton(b);
  SpeedButton1->setChecked(true);
  auto* kinds = new QButtonGroup(this);
  kinds->setExclusive(true);
  kinds->addButton(SpeedButton10);
  kinds->addButton(SpeedButton9);
  SpeedButton10->setChecked(true);
  SpeedButton12->setEnabled(false);

  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton11, Bevel1, SpeedButton3,
                                                    SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8,
                                                    SpeedButton13, SpeedButton14, SpeedButton12, SpeedButton10,
                                                    SpeedButton9, Label1, ComboBox1})
    row->addWidget(w);
  row->addStretch(1);

  SetModeOrder({SpeedButton1, SpeedButton2, SpeedButton11});
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame33::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame33::SpeedButton2Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame33::SpeedButton11Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame33::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame33::SpeedButton4Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame33::SpeedButton6Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame33::SpeedButton7Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame33::SpeedButton8Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFrame33::SpeedButton5Click);
  connect(SpeedButton13, &QToolButton::clicked, this, &TFrame33::SpeedButton13Click);
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame33::SpeedButton14Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame33::SpeedButton12Click);
  connect(ComboBox1, &QComboBox::activated, this,
          [this](int index) { host.PanelCanvas().FMozi_No = static_cast<uint8_t>(index + 1); });
  ComboBox1->installEventFilter(this);
  WireValueBox(ComboCalc1);
  ShowGroup(0);
}

void TFrame33::SetUpState() { host.PanelCanvas().SwitchCommand(dtNo); }

void TFrame33::ShowValues() {
  Mozi_Okisa_Dai();
  const int n = host.PanelCanvas().FMozi_No;
  ComboBox1->setCurrentIndex(n >= 1 && n <= kListedStyles ? n - 1 : -1);
}

void TFrame33::Mozi_Okisa_Dai() {
  ComboBox1->clear();
  ComboBox1->addItems(TextStyleItems(host.PanelCanvas().FMyMoziRetu(), kListedStyles,
                                     QStringLiteral("%-4dW=%1.1f  H=%1.1f  間隔=%1.1f mm")));
}

void TFrame33::PressStoredMode() {
  switch (RememberedGroup()) {
    case 1: PressModeButton(SpeedButton2); break;
    case 2: PressModeButton(SpeedButton11); break;
    default: PressModeButton(SpeedButton1); break;
  }
}

QWidget* TFrame33::FirstBox() const { return ComboCalc1; }

bool TFrame33::ListDroppedDown() const { return ComboBox1->view()->isVisible(); }

void TFrame33::ShowGroup(uint8_t group) {
  for (QWidget* w : {SpeedButton3, SpeedButton4}) w->setVisible(group == 0);
  for (QWidget* w : {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton13, SpeedButton14})
    w->setVisible(group == 1);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton12, SpeedButton10, SpeedButton9, Label1, ComboBox1})
    w->setVisible(group == 2);
  Bevel1->setVisible(true);
}

void TFrame33::SpeedButton1Click() {
  ShowGroup(0);
  RememberGroup(0);
  host.PanelCanvas().SwitchCommand(dtNo);
}

void TFrame33::SpeedButton2Click() {
  ShowGroup(1);
  RememberGroup(1);
  host.PanelCanvas().SwitchCommand(dtNo);
}

void TFrame33::SpeedButton11Click() {
  ShowGroup(2);
  RememberGroup(2);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani);
  c.SunPo.HeikoEncyoku = 0;
  // Texts of every style, nothing else.
  TSyoukyoTyp filter;
  filter.set(SakMozi);
  for (int i = 0; i < 60; ++i) filter.set(SakLMozi1 + i);
  c.SunPo.SyoukyoTyp = filter;
  SpeedButton12->setEnabled(false);
}

void TFrame33::SpeedButton3Click() {
  auto form = std::make_unique<TFsaiko1>(CalculatorSettings(host), this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 10);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton4Click() {
  auto form = std::make_unique<TFmenseki>(CalculatorSettings(host), this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 10);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton5Click() {
  auto form = std::make_unique<TFyoheki1>(CalculatorSettings(host), this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 10);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton13Click() {
  auto form = std::make_unique<TFrchari1>(host.ProgramFolder(), CalculatorSettings(host).writable, this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 50);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton6Click() {
  auto form = std::make_unique<TFtetu1>(CalculatorSettings(host), this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 50);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton7Click() {
  auto form = std::make_unique<TFShasira1>(CalculatorSettings(host), this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 50);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton8Click() {
  const CalculatorSettingsFile file = CalculatorSettings(host);
  auto form = std::make_unique<TFcmqk1>(file.fileName, file.writable, this);
  const QPoint at = CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 80);
  ShowCalculatorForm(std::move(form), at);
}

void TFrame33::SpeedButton14Click() {
  // Centred over the main window rather than beside its tool strip.
  OpenSectionCatalogue(this, CatalogueFormPosition(window()->frameGeometry(), kSectionCatalogueWidth));
}

void TFrame33::SpeedButton12Click() {
  TcadBox& c = host.PanelCanvas();
  c.SunPo.HeikoEncyoku = 0;
  const uint8_t kind = SpeedButton10->isChecked() ? kAggEccentricity : kAggLoadCentre;
  c.SwitchCommand(Kaberyou_Hozon(c, kind) ? dtcopyMenseki : dtHani, Keep::Everything);
  SpeedButton12->setEnabled(false);
  // Back to the range selection of texts for the next output.
  PressModeButton(SpeedButton11);
}

bool TFrame33::CadMessage(int code) {
  switch (code) {
    case panel_note::kStepDone: return true;
    case panel_note::kRangeChanged:
      if (SpeedButton11->isChecked()) SpeedButton12->setEnabled(true);
      return true;
    case panel_note::kRangeFixed:
      SpeedButton12Click();
      return true;
    default: return false;
  }
}

bool TFrame33::eventFilter(QObject* watched, QEvent* e) {
  // Page keys and arrows hand the focus to the canvas; the list still takes the key.
  if (watched == ComboBox1 && e->type() == QEvent::KeyPress && CanvasKey(static_cast<QKeyEvent*>(e)->key()))
    host.FocusCanvas();
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
