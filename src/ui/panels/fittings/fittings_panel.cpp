// The fittings panel: its six mode rows, the forms they open, the rotation angle and base point,
// measuring, the mark texts and lists, the grid-mark selection and the canvas's notifications.
#include "ui/panels/fittings/fittings_panel.h"

#include "calc_objects/figures/figure_kinds.h"
#include "canvas/cad_box.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "geometry/serial_label.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "platform/inifile.h"
#include "settings/mark_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/calculator_forms.h"
#include "ui/panels/fittings/direct_text_input.h"
#include "ui/panels/fittings/fitting_section_form.h"
#include "ui/panels/fittings/finishing_schedule_form.h"
#include "ui/panels/fittings/fitting_elevation_form.h"
#include "ui/panels/fittings/fitting_mark_form.h"
#include "ui/panels/fittings/fitting_plan_form.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace kelvo {
namespace {

constexpr uint8_t kMeasurePlan = 18;       // continuous drawing: measured width
constexpr uint8_t kMeasureElevation = 16;  // continuous drawing: measured rectangle
constexpr uint8_t kFirstPlan = 61, kLastPlan = 80;
constexpr uint8_t kFirstElevation = 51, kLastElevation = 60;
constexpr uint8_t kMark = FigureCode(FigureKind::Mark), kGridMarksKind = FigureCode(FigureKind::NumberMarks);
// The plan kinds whose figure can be mirrored.
bool PlanFlips(uint8_t kind) { return kind == 63 || kind == 64 || kind == 65 || kind == 73 || kind == 77; }

// Sets a window and door value with `set` for the placing command of `c`, and in the settings,
// which keep it for the panel's and the forms' next opening.
template <class Set>
void SetFitting(TcadBox& c, const Set& set) {
  SetPlacingRecord(c, &FigureSettings::RFirstData15, &ProgramSettings::RFirstData15, set);
}

// Which modes show a control: bit m for mode m.
constexpr unsigned In(std::initializer_list<int> modes) {
  unsigned m = 0;
  for (int v : modes) m |= 1u << v;
  return m;
}

QComboBox* RegisteredList(QWidget* parent, const QString& hint) {
  auto* b = new QComboBox(parent);
  b->setMaxVisibleItems(12);
  b->view()->setMinimumWidth(100);
  b->setMinimumWidth(40);
  SetHint(b, hint);
  return b;
}

}  // namespace

TFrame32::TFrame32(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const char16_t* caption, const char16_t* hint, bool toggle = false) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint), toggle);
  };
  auto* modes = ExclusiveGroup(this);
  SpeedButton1 = AddRowButton(this, row, QStringLiteral("平面"), QStringLiteral("建具平面"), modes);
  SpeedButton2 = AddRowButton(this, row, QStringLiteral("断面"), QStringLiteral("建具断面"), modes);
  SpeedButton3 = AddRowButton(this, row, QStringLiteral("立面"), QStringLiteral("建具立面"), modes);
  SpeedButton13 = AddRowButton(this, row, QStringLiteral("符号"), QStringLiteral("建具符号"), modes);
  SpeedButton21 = AddRowButton(this, row, QStringLiteral("通符"), QStringLiteral("通り符号一括作図"), modes);
  SpeedButton15 = AddRowButton(this, row, QStringLiteral("仕上"), QStringLiteral("内部仕上げ表"), modes);
  SpeedButton2->setVisible(false);  // the section mode is reached only as the remembered mode
  ModeButtons = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton13, SpeedButton15, SpeedButton21};

  SpeedButton10 = button(u"作成", u"建具作成");
  SpeedButton29 = button(u"作成", u"建具作成");
  SpeedButton4 = button(u"作成", u"");
  SpeedButton14 = button(u"作成", u"");
  SpeedButton24 = button(u"作成", u"図形・符号番号設定");
  SpeedButton16 = button(u"作成", u"仕上げ表作成");
  SpeedButton22 = button(u"確定", u"範囲確定");
  SpeedButton26 = button(u"選択解除", u"再選択");
  SpeedButton23 = button(u"対象線指定", u"通り符号を描く線色・線種の個別選択");
  SpeedButton25 = button(u"", u"通り符号開始文字(A文字)　[左クリック：値増加　右クリック：値減少]　");
  ComboBox4 = RegisteredList(this, QStringLiteral("登録A文字　　右ｸﾘｯｸで直接入力"));
  SpeedButton27 = button(u"反転", u"符号が重なった場合自動でずらしますが、その部分の向きを反転します", true);
  SpeedButton28 = button(u"線角度", u"DOWN-通り文字を指定線の角度に合わせて作図　UP-全て文字角度=０度で作図", true);
  SpeedButton32 = button(u"→↑", u"連番を逆順に変更する。", true);
  SpeedButton30 = button(u"ｵｰﾄ", u"画面ｸﾘｯｸする度にA文字をﾅﾝﾊﾞﾘﾝｸﾞする。", true);
  SpeedButton18 = button(u"", u"A文字　左クリック：値増加　右クリック：値減少");
  SpeedButton19 = button(u"", u"B文字　左クリック：値増加　右クリック：値減少");
  SpeedButton20 = button(u"", u"C文字　左クリック：値増加　右クリック：値減少");
  ComboBox1 = RegisteredList(this, QStringLiteral("登録A文字　　右ｸﾘｯｸで直接入力"));
  ComboBox2 = RegisteredList(this, QStringLiteral("登録B文字　　右ｸﾘｯｸで直接入力"));
  ComboBox3 = RegisteredList(this, QStringLiteral("登録C文字　　右ｸﾘｯｸで直接入力"));
  SpeedButton5 = button(u"角度取得", u"線から角度取得");
  SpeedButton6 = button(u"角度毎", u"右の角度毎に回転");
  ComboCalc1 = NewValueBox(this, QStringLiteral("角度入力"),
                           {"0", "5", "10", "15", "30", "45", "60", "90", "180", "270", "-15", "-30", "-45", "-60", "-90"},
                           QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  ComboCalc1->setWenter(false);
  SpeedButton7 = button(u"度", u"");
  ComboCalc2 = NewValueBox(this, QStringLiteral("建具幅（mm）"), {}, QStringLiteral("0"));
  ComboCalc2->setMainasu(false);
  ComboCalc2->setZerokyohi(false);
  ComboCalc2->setWenter(true);
  ComboBCalc1 = new TComboBCalc(this);
  SetHint(ComboBCalc1, QStringLiteral("建具幅、高さ（mm）"));
  ComboBCalc1->setZerokyohi(true);
  ComboBCalc1->setWenter(true);
  ComboBCalc1->setEditText(QStringLiteral("0,0"));
  SpeedButton8 = button(u"基点", u"");
  CombopiBox1 = new TCombopiBox(this);
  SetHint(CombopiBox1, QStringLiteral("基準点変更"));
  auto* frameSide = ExclusiveGroup(this);
  SpeedButton9 = button(u"枠外", u"枠外を基準", true);
  SpeedButton11 = button(u"枠内", u"枠内を基準", true);
  frameSide->addButton(SpeedButton9);
  frameSide->addButton(SpeedButton11);
  SpeedButton12 = button(u"測定", u"図面内の距離測定");
  SpeedButton31 = button(u"ｽﾄｯｸ", u"");
  SpeedButton17 = button(u"反転", u"", true);

  // The rows: which modes show each control, in the order they stand.
  rows_ = {{SpeedButton10, In({kPlan})},
           {SpeedButton29, In({kSection})},
           {SpeedButton4, In({kElevation})},
           {SpeedButton14, In({kMarks})},
           {SpeedButton22, In({kGridMarks})},
           {SpeedButton26, In({kGridMarks})},
           {SpeedButton24, In({kGridMarks})},
           {SpeedButton23, In({kGridMarks})},
           {SpeedButton25, In({kGridMarks})},
           {ComboBox4, In({kGridMarks})},
           {SpeedButton27, In({kGridMarks})},
           {SpeedButton28, In({kGridMarks})},
           {SpeedButton32, In({kGridMarks})},
           {SpeedButton16, In({kFinishing})},
           {SpeedButton30, In({kMarks})},
           {SpeedButton18, In({kMarks})},
           {ComboBox1, In({kMarks})},
           {SpeedButton19, In({kMarks})},
           {ComboBox2, In({kMarks})},
           {SpeedButton20, In({kMarks})},
           {ComboBox3, In({kMarks})},
           {SpeedButton5, In({kPlan, kElevation, kMarks})},
           {SpeedButton6, In({kPlan, kElevation, kMarks})},
           {ComboCalc1, In({kPlan, kElevation, kMarks})},
           {SpeedButton7, In({kPlan, kElevation, kMarks})},
           {ComboCalc2, In({kPlan})},
           {ComboBCalc1, In({kElevation})},
           {SpeedButton8, In({kPlan, kElevation})},
           {CombopiBox1, In({kPlan, kElevation})},
           {SpeedButton9, In({kPlan})},
           {SpeedButton11, In({kPlan})},
           {SpeedButton12, In({kPlan, kElevation})},
           {SpeedButton31, In({kPlan, kElevation})},
           {SpeedButton17, In({kPlan})}};
  for (const auto& control : rows_) row->addWidget(control.first);
  row->addStretch(1);
  ShowRow(kNoMode);

  SpeedButton5->setEnabled(host.PanelCanvas().handlers().Bound(dtkakudo));
  SetModeOrder({SpeedButton1, SpeedButton3, SpeedButton13, SpeedButton21, SpeedButton15});

  for (uint8_t m = 0; m < 6; ++m) {
    connect(ModeButtons[m], &QToolButton::clicked, this, [this, m] { ModeClick(m); });
    ModeButtons[m]->installEventFilter(this);
  }
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame32::SpeedButton10Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame32::SpeedButton4Click);
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame32::SpeedButton14Click);
  connect(SpeedButton24, &QToolButton::clicked, this, &TFrame32::SpeedButton24Click);
  connect(SpeedButton29, &QToolButton::clicked, this, &TFrame32::SpeedButton29Click);
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame32::SpeedButton16Click);
  connect(SpeedButton22, &QToolButton::clicked, this, &TFrame32::SpeedButton22Click);
  connect(SpeedButton26, &QToolButton::clicked, this, [this] { PressModeButton(SpeedButton21); });
  connect(SpeedButton23, &QToolButton::clicked, this, [this] {
    TcadBox& c = host.PanelCanvas();
    RunSenSet2(this, c.SunPo.SyoukyoTyp, c.Pen_color());
  });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] {
    TcadBox& c = host.PanelCanvas();
    c.SwitchCommand(dtBuzaikotei);
    c.dtcommand_Stock(dtkakudo);
  });
  SpeedButton6->installEventFilter(this);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame32::TurnAngle);
  connect(SpeedButton8, &QToolButton::clicked, this, [this] {
    CombopiBox1->setCurrentIndex(4);
    CombopiBox1Change();
  });
  connect(CombopiBox1, &QComboBox::activated, this, [this] {
    CombopiBox1Change();
    FocusWidthBox();
  });
  connect(CombopiBox1, &TCombopiBox::QubuClick, this, [this](QObject*) { RunBasePointPicker(); });
  CombopiBox1->installEventFilter(this);
  connect(SpeedButton9, &QToolButton::clicked, this,
          [this] { SetFitting(host.PanelCanvas(), [](RFirstData15Rec& r) { r.WakuSoNa = 0; }); });
  connect(SpeedButton11, &QToolButton::clicked, this,
          [this] { SetFitting(host.PanelCanvas(), [](RFirstData15Rec& r) { r.WakuSoNa = 1; }); });
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame32::Measure);
  connect(SpeedButton31, &QToolButton::clicked, this, [this] { Clip_buzai_Copy(host.PanelCanvas()); });
  connect(SpeedButton17, &QToolButton::clicked, this, [this](bool down) {
    SetFitting(host.PanelCanvas(), [down](RFirstData15Rec& r) { r.H_Hanten = down ? 1 : 0; });
  });
  connect(SpeedButton30, &QToolButton::clicked, this, [this](bool down) {
    SetPlacingMarks(host.PanelCanvas(), [down](RFirstData5Rec& m) { m.auto_nanba = down; });
  });
  connect(SpeedButton27, &QToolButton::clicked, this, [this](bool down) {
    SetPlacingMarks(host.PanelCanvas(), [down](RFirstData5Rec& m) { m.Fugo_ichi = down ? 1 : 0; });
  });
  connect(SpeedButton28, &QToolButton::clicked, this, [this](bool down) {
    SetPlacingMarks(host.PanelCanvas(), [down](RFirstData5Rec& m) { m.Fugo_senkakudo = down ? 1 : 0; });
  });
  connect(SpeedButton32, &QToolButton::clicked, this, [this](bool down) {
    SetPlacingMarks(host.PanelCanvas(), [down](RFirstData5Rec& m) { m.Fugo_muki = down ? 1 : 0; });
    SpeedButton32->setText(down ? QStringLiteral("←↓") : QStringLiteral("→↑"));
  });
  for (QToolButton* b : {SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton25}) {
    b->setMinimumWidth(24);  // an empty text still leaves a button to click
    b->installEventFilter(this);
  }
  const std::array<QComboBox*, 4> lists{ComboBox1, ComboBox2, ComboBox3, ComboBox4};
  for (int i = 0; i < 4; ++i) {
    QComboBox* list = lists[static_cast<size_t>(i)];
    connect(list, qOverload<int>(&QComboBox::activated), this,
            [this, list, i](int index) { SetText(i == 3 ? 0 : i, list->itemText(index)); });
    list->setContextMenuPolicy(Qt::PreventContextMenu);
    list->installEventFilter(this);
  }

  // Value boxes.
  const auto angleFromBox = [this] { host.PanelCanvas().SunPo.H_kakudo = ComboCalc1->Anser; };
  connect(ComboCalc1, &TComboCalc::OnClick, this, angleFromBox);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, angleFromBox);
  WireValueBox(ComboCalc1, {nullptr, [this] {
                              ShowAngleText(-host.PanelCanvas().SunPo.H_kakudo);
                              ComboCalc1->lineEdit()->selectAll();
                              ComboCalc1->setFocus();
                            }});
  const auto widthFromBox = [this] {
    SetFitting(host.PanelCanvas(), [w = ComboCalc2->Anser](RFirstData15Rec& r) { r.W = w; });
  };
  connect(ComboCalc2, &TComboCalc::OnClick, this, widthFromBox);
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, widthFromBox);
  WireValueBox(ComboCalc2);
  const auto sizeFromBox = [this] {
    SetFitting(host.PanelCanvas(), [w = ComboBCalc1->Anser_B, h = ComboBCalc1->Anser_H](RFirstData15Rec& r) {
      r.W = w;
      r.H = h;
    });
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, sizeFromBox);
  // A pair typed as two plain numbers is the size at once, as the plan's width box takes its
  // width: the next placement draws what the box shows. An expression waits for Enter.
  connect(ComboBCalc1, &TComboBCalc::OnChange, this, sizeFromBox);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [sizeFromBox](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) sizeFromBox();
  });
  WireValueBox(ComboBCalc1);
}

QList<QComboBox*> TFrame32::StoredBoxes() const { return {ComboBCalc1, ComboCalc1, ComboCalc2}; }

void TFrame32::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  TSyoukyoTyp all;
  all.set();
  all.reset(SakNanameSen);
  all.reset(SakMoziMei);
  c.SunPo.SyoukyoTyp = all;
  c.SwitchCommand(dtNo);
  c.SunPo.H_kakudo = 0;
}

void TFrame32::ShowValues() {
  const RFirstData15Rec& r = settings().RFirstData15;
  // The placing command starts from the values the panel remembered.
  PlacingSettings(host.PanelCanvas()).RFirstData15 = r;
  (r.WakuSoNa == 1 ? SpeedButton11 : SpeedButton9)->setChecked(true);
  CommitText(ComboCalc2, FormatG(r.W));
  CommitText(ComboBCalc1, FormatG(r.W) + QLatin1Char(',') + FormatG(r.H));
  const RFirstData5Rec& m = settings().RFirstData5;
  SpeedButton30->setChecked(m.auto_nanba);
}

void TFrame32::PressStoredMode() {
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  // A byte from an old drawing file may hold anything: above 5 no mode is entered.
  if (mode <= kGridMarks) PressModeButton(ModeButtons[mode]);
  ShowTexts();
  const RFirstData5Rec& m = settings().RFirstData5;
  SpeedButton27->setChecked(m.Fugo_ichi == 1);
  SpeedButton28->setChecked(m.Fugo_senkakudo == 1);
  SpeedButton32->setChecked(m.Fugo_muki == 1);
  SpeedButton32->setText(m.Fugo_muki == 1 ? QStringLiteral("←↓") : QStringLiteral("→↑"));
  const uint8_t k = settings().command.BasePointPosition;
  CombopiBox1->setCurrentIndex(k <= 8 ? k : -1);
  PlacingSettings(host.PanelCanvas()).BasePointPosition = k;
  LoadMarkSettings();
  // The placing command starts from the marks the settings remember.
  HandOverRemembered(host.PanelCanvas(), &FigureSettings::RFirstData5, settings().RFirstData5);
  const uint8_t entry = host.FittingsPanelEntry();
  if (entry & kGridMarkHandOver) PressModeButton(SpeedButton21);
  else if (entry & kMarkHandOver) PressModeButton(SpeedButton13);
}

QWidget* TFrame32::FirstBox() const { return ComboCalc1; }

bool TFrame32::ListDroppedDown() const { return AnyListDroppedDown(this); }

void TFrame32::StepMode(int step) { StepModeOrder(step, WheelEnd::ClickAgain); }

int TFrame32::CurrentMode() const {
  for (int m = 0; m < 6; ++m)
    if (ModeButtons[static_cast<size_t>(m)]->isChecked()) return m;
  return kNoMode;
}

void TFrame32::ShowRow(int mode) {
  for (const auto& [w, modesShowing] : rows_) w->setVisible(mode >= 0 && (modesShowing >> mode) & 1u);
  if (mode == kPlan) ShowPlanFlip();
}

void TFrame32::ShowPlanFlip() {
  const bool flips = PlanFlips(host.PanelCanvas().SunPo.Buzaityp);
  SpeedButton17->setVisible(flips && SpeedButton1->isChecked());
}

void TFrame32::ModeClick(uint8_t mode) {
  TcadBox& c = host.PanelCanvas();
  ShowRow(mode);
  // While the panel was handed over for grid marks, their mode is not remembered.
  if (!(mode == kGridMarks && (host.FittingsPanelEntry() & kGridMarkHandOver)))
    settings().panelState.set<uint8_t>(kModeEntry, mode);
  uint8_t& kind = c.SunPo.Buzaityp;
  switch (mode) {
    case kPlan:
      if (kind < kFirstPlan || kind > kLastPlan) kind = kFirstPlan;
      c.SwitchCommand(dtBuzaikotei);
      ShowPlanFlip();
      ComboCalc2->setFocus();
      break;
    case kElevation:
      if (kind < kFirstElevation || kind > kLastElevation) kind = kFirstElevation;
      c.SwitchCommand(dtBuzaikotei2);
      ComboBCalc1->setFocus();
      break;
    case kMarks:
      SetPlacingBasePoint(c, 4);
      CombopiBox1->setCurrentIndex(4);
      kind = kMark;
      c.SwitchCommand(dtBuzaikotei);
      ComboCalc1->setFocus();
      break;
    case kGridMarks:
      c.SwitchCommand(dtiikatufugo);
      SpeedButton22->setEnabled(false);
      break;
    default:  // section and finishing schedule: no command
      c.SwitchCommand(dtNo);
      break;
  }
}

QToolButton* TFrame32::MakeOfMode(uint8_t mode) const {
  switch (mode) {
    case kPlan: return SpeedButton10;
    case kElevation: return SpeedButton4;
    case kMarks: return SpeedButton14;
    case kGridMarks: return SpeedButton24;
    case kFinishing: return SpeedButton16;
    default: return nullptr;
  }
}

QPoint TFrame32::FormAt(int offset) const {
  return CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), offset);
}

void TFrame32::FocusWidthBox() {
  QWidget* box = SpeedButton3->isChecked() ? static_cast<QWidget*>(ComboBCalc1) : ComboCalc2;
  if (box->isVisible()) box->setFocus();
}

void TFrame32::SpeedButton10Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  {
    TFmtategu5 form(c, this);
    form.move(FormAt(10));
    dialogs().modal(form);
  }
  const RFirstData15Rec& r = settings().RFirstData15;
  CommitText(ComboCalc2, FormatG(r.W));
  ComboCalc2->setFocus();
  ShowPlanFlip();
  SpeedButton17->setChecked(r.H_Hanten != 0);
}

void TFrame32::SpeedButton4Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  {
    TFmtategu4 form(c, this);
    form.move(FormAt(10));
    dialogs().modal(form);
  }
  const RFirstData15Rec& r = settings().RFirstData15;
  CommitText(ComboBCalc1, FormatG(r.W) + QLatin1Char(',') + FormatG(r.H));
  ComboBCalc1->setFocus();
}

void TFrame32::SpeedButton14Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  bool ok = false, registered = false;
  {
    TFmtategu3 form(c, host.SettingsFilePath(), host.ProgramFolderWritable(), this);
    form.ShowPages({TFmtategu3::kMarkPage, TFmtategu3::kRegistrationPage});
    form.renfu_Han = false;
    form.move(FormAt(130));
    dialogs().modal(form);
    ok = form.OK_Han;
    registered = form.Toroku_Han;
  }
  if (ok) c.SwitchCommand(dtBuzaikotei);
  if (registered) LoadMarkSettings();
  ShowTexts();
}

void TFrame32::SpeedButton24Click() {
  TcadBox& c = host.PanelCanvas();
  bool registered = false;
  {
    TFmtategu3 form(c, host.SettingsFilePath(), host.ProgramFolderWritable(), this);
    form.ShowPages({TFmtategu3::kMarkPage, TFmtategu3::kRegistrationPage});
    form.renfu_Han = true;
    form.move(FormAt(130));
    dialogs().modal(form);
    registered = form.Toroku_Han;
  }
  if (registered) LoadMarkSettings();
  // Grid marks are kind 95 whatever the form answered; the selection goes on.
  c.SunPo.Buzaityp = kGridMarksKind;
  ShowTexts();
}

void TFrame32::SpeedButton29Click() {
  TFmtate6 form(this);
  form.move(FormAt(10));
  dialogs().modal(form);
}

void TFrame32::SpeedButton16Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  c.SunPo.HeikoEncyoku = 0;
  OpenFinishingScheduleForm(host, window(), ToolStripWidth(this));
}

void TFrame32::SpeedButton22Click() {
  TcadBox& c = host.PanelCanvas();
  c.SunPo.Buzaityp = kGridMarksKind;
  // The picked lines stay picked: the placing state takes them at its first move.
  c.SwitchCommand(dtBuzaikotei, Keep::Everything);
  SpeedButton22->setEnabled(false);
}

void TFrame32::ShowAngleText(double a) {
  host.PanelCanvas().SunPo.H_kakudo = a;
  ComboCalc1->Anser = a;
  CommitText(ComboCalc1, FormatG(a));
}

void TFrame32::StepAngle(bool add) {
  const std::optional<double> step = PlainNumber(ComboCalc1->currentText());
  if (!step) {
    dialogs().message(QStringLiteral("角度が数値ではありません。"), MsgKind::Error);
    return;
  }
  double& a = host.PanelCanvas().SunPo.H_kakudo;
  a = add ? a + *step : a - *step;
}

void TFrame32::TurnAngle() {
  const double a = WrapAngle360Once(host.PanelCanvas().SunPo.H_kakudo + 90);
  ComboCalc1->setEditText(FormatG(a));
  ComboCalc1->Anser = a;
  host.PanelCanvas().SunPo.H_kakudo = a;
}

void TFrame32::CombopiBox1Change() {
  host.PanelCanvas().SwitchCommand(dtBuzaikotei);
  const int k = CombopiBox1->currentIndex();
  if (k >= 0 && k <= 8) SetPlacingBasePoint(host.PanelCanvas(), static_cast<uint8_t>(k));
}

void TFrame32::RunBasePointPicker() {
  host.PanelCanvas().All_Esc(false);
  FocusWidthBox();
  const KitenChoice choice = RunKitenPicker(this, CombopiBox1->currentIndex(), true);
  CombopiBox1->setCurrentIndex(choice.KitenNo >= 0 && choice.KitenNo <= 8 ? choice.KitenNo : 4);
  double a = host.PanelCanvas().SunPo.H_kakudo;
  if (choice.keka_kakudo != -100) a = choice.keka_kakudo;
  ShowAngleText(a);
  CombopiBox1Change();
}

void TFrame32::kiten_r_hen() { RunBasePointPicker(); }

void TFrame32::Measure() {
  const int mode = CurrentMode();
  if (mode != kPlan && mode != kElevation) return;
  settings().drawingValues.RenSakuga_Typ = mode == kPlan ? kMeasurePlan : kMeasureElevation;
  host.PanelCanvas().SwitchCommand(dtDrafRen);
}

void TFrame32::ShowTexts() {
  const RFirstData5Rec& m = settings().RFirstData5;
  SpeedButton18->setText(m.Fugo_a_str);
  SpeedButton25->setText(m.Fugo_a_str);
  SpeedButton19->setText(m.Fugo_b_str);
  SpeedButton20->setText(m.Fugo_c_str);
}

void TFrame32::SetText(int which, const QString& text) {
  if (which < 0 || which > 2) return;
  SetPlacingMarks(host.PanelCanvas(), [which, &text](RFirstData5Rec& m) {
    QString* fields[3] = {&m.Fugo_a_str, &m.Fugo_b_str, &m.Fugo_c_str};
    *fields[which] = text;
  });
  ShowTexts();
}

void TFrame32::StepText(int which, bool up) {
  RFirstData5Rec& m = settings().RFirstData5;
  const QString* fields[3] = {&m.Fugo_a_str, &m.Fugo_b_str, &m.Fugo_c_str};
  if (which < 0 || which > 2) return;
  QString stepped;
  StepLastChar(*fields[which], up, stepped);
  SetText(which, stepped);
}

void TFrame32::DirectInput(int list) {
  const QToolButton* shown[4] = {SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton25};
  if (list < 0 || list > 3) return;
  QString result;
  {
    TFinput1 form(this);
    form.Finpmozi = shown[list]->text();
    form.adjustSize();
    form.move(QCursor::pos().x() - form.width() * 2 / 3, mapToGlobal(QPoint(0, 0)).y() + 74);
    dialogs().modal(form);
    result = form.Finpmozi;
  }
  if (!result.isEmpty()) SetText(list == 3 ? 0 : list, result);
  CloseInputMethod();
}

void TFrame32::LoadMarkSettings() {
  if (!host.ProgramFolderWritable()) return;
  const MemIniFile ini(host.SettingsFilePath());
  MarkRegisteredLists lists;
  ReadMarkSettings(ini, settings().RFirstData5, lists);
  const std::pair<QComboBox*, const QStringList*> fill[] = {
      {ComboBox1, &lists.A_mei}, {ComboBox4, &lists.A_mei}, {ComboBox2, &lists.B_mei}, {ComboBox3, &lists.C_mei}};
  for (const auto& [box, items] : fill) {
    box->clear();
    box->addItems(*items);
  }
}

bool TFrame32::CadMessage(int code) {
  TcadBox& c = host.PanelCanvas();
  switch (code) {
    case panel_note::kStepDone: {
      const int mode = CurrentMode();
      if (mode == kPlan) {
        CommitText(ComboCalc2, FormatG(settings().RFirstData15.W));
        ComboCalc2->lineEdit()->selectAll();
        ComboCalc2->setFocus();
        settings().drawingValues.RenSakuga_Typ = 0;
        c.SwitchCommand(dtBuzaikotei);
      } else if (mode == kElevation) {
        const double s = WriteScale(c);
        const double w = settings().RFirstData3.HWaku_B * s, h = settings().RFirstData3.HWaku_H * s;
        SetFitting(c, [w, h](RFirstData15Rec& r) {
          r.W = w;
          r.H = h;
        });
        CommitText(ComboBCalc1, FormatG(w) + QLatin1Char(',') + FormatG(h));
        ComboBCalc1->setFocus();
        settings().drawingValues.RenSakuga_Typ = 0;
        c.SwitchCommand(dtBuzaikotei2);
      }
      return true;
    }
    case panel_note::kValueRead:
      CommitText(ComboCalc1, FormatG(c.SunPo.H_kakudo));
      ComboCalc1->Anser = c.SunPo.H_kakudo;
      return true;
    case panel_note::kRangeFixed:
      SpeedButton22->setEnabled(true);
      return true;
    case panel_note::kModeSwitched:
      // A drag gesture confirms the selection, also while "確定" is disabled.
      SpeedButton22Click();
      return true;
    case panel_note::kStepToTakeBack:
      if (SpeedButton30->isChecked()) StepText(0, true);
      return true;
    default:
      return false;
  }
}

bool TFrame32::eventFilter(QObject* watched, QEvent* e) {
  // Right button on a mode button: the mode, then its "作成".
  for (uint8_t m = 0; m < 6; ++m) {
    QToolButton* b = ModeButtons[m];
    if (watched != b || e->type() != QEvent::MouseButtonPress) continue;
    if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) return false;
    QToolButton* make = MakeOfMode(m);
    if (!make) return false;
    PressModeButton(b);
    make->click();
    return true;
  }
  if (watched == SpeedButton6 && e->type() == QEvent::MouseButtonPress) {
    const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
    if (!SpeedButton6->isEnabled()) return false;
    if (button == Qt::LeftButton) StepAngle(true);
    else if (button == Qt::RightButton) StepAngle(false);
    return button == Qt::RightButton;
  }
  // The text buttons step their text when the button is released.
  const QToolButton* texts[4] = {SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton25};
  for (int i = 0; i < 4; ++i) {
    if (watched != texts[i] || e->type() != QEvent::MouseButtonRelease) continue;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
    if (button == Qt::LeftButton || button == Qt::RightButton) StepText(i == 3 ? 0 : i, button == Qt::LeftButton);
    return false;
  }
  const QComboBox* lists[4] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4};
  for (int i = 0; i < 4; ++i) {
    if (watched != lists[i] || e->type() != QEvent::MouseButtonPress) continue;
    if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) return false;
    DirectInput(i);
    return true;
  }
  if (watched == CombopiBox1 && ListBoxKey(e)) return true;
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
