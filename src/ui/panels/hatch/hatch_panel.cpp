// The hatch panel: the three boundary modes and their step unlocking, the kind and value boxes,
// the hatch computation and the restart on every resize.
#include "ui/panels/hatch/hatch_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/hatch/hatch_commands.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/picture_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kelvo {
namespace {

QToolButton* Add(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint,
                 bool toggle = false) {
  const bool statusOnly = hint.startsWith(QLatin1Char('|'));
  QToolButton* b = PanelButton(parent, caption, statusOnly ? hint.mid(1) : hint, statusOnly);
  b->setCheckable(toggle);
  row->addWidget(b);
  return b;
}

QStringList Spacings(bool largest) {
  QStringList items;
  for (const char* s : {"1", "2", "3", "4", "5", "10", "20", "30", "40", "50", "100", "150", "200", "250", "300",
                        "500", "1000"})
    items.append(QString::fromLatin1(s));
  if (largest) items.append(QStringLiteral("5000"));
  return items;
}

void ShowNumber(TComboCalc* box, double v) {
  box->setEditText(FormatG(v));
  box->Atai_Set();
}

}  // namespace

TFrame20::TFrame20(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  SpeedButton8 = Add(this, row, QStringLiteral("点読取"),
                     QStringLiteral("|ハッチ領域を点で指定　[円弧が途中にある場合、円弧の中間あたりを左クリック]"), true);
  SpeedButton10 = Add(this, row, QStringLiteral("2点間"), QStringLiteral("|ハッチ領域を2点間で指定"), true);
  SpeedButton5 = Add(this, row, QStringLiteral("範囲"), QStringLiteral("|ハッチ領域を範囲で指定"), true);
  for (QToolButton* b : {SpeedButton8, SpeedButton10, SpeedButton5}) modes->addButton(b);
  SpeedButton8->setChecked(true);
  SpeedButton11 = Add(this, row, QStringLiteral("基点"), QStringLiteral("基準点指定"));
  SpeedButton1 = Add(this, row, QStringLiteral("再選択"), QStringLiteral("|ハッチ領域再選択"));
  SpeedButton6 = Add(this, row, QStringLiteral("実行"), QStringLiteral("|ハッチ書込み"));
  SpeedButton2 = Add(this, row, QStringLiteral("確定"), QString());
  SpeedButton9 = Add(this, row, QStringLiteral("BK"), QStringLiteral("|ハッチ領域点を1つ前に戻す"));
  SpeedButton3 = Add(this, row, QStringLiteral("個別指定"), QStringLiteral("選択線色・線種指定"));
  ComboBox1 = new THchiBox(this);
  SetHint(ComboBox1, QStringLiteral("|ハッチ種類"));
  row->addWidget(ComboBox1);
  Label1 = new QLabel(QStringLiteral("角度"), this);
  row->addWidget(Label1);
  ComboCalc1 = NewValueBox(this, QStringLiteral("|ハッチ線角度"),
                           {QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"),
                            QStringLiteral("60"), QStringLiteral("75"), QStringLiteral("90"), QStringLiteral("-15"),
                            QStringLiteral("-30"), QStringLiteral("-45"), QStringLiteral("-60"), QStringLiteral("-90")},
                           QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  ComboCalc1->setSeisu(false);
  ComboCalc1->setWenter(false);
  ComboCalc1->setZerokyohi(false);
  row->addWidget(ComboCalc1);
  SpeedButton7 = Add(this, row, QStringLiteral("角度取得"), QStringLiteral("|線から角度取得"), true);
  Label2 = new QLabel(QStringLiteral("間隔"), this);
  row->addWidget(Label2);
  ComboCalc2 = NewValueBox(this, QStringLiteral("|ハッチ間隔　（mm）"), Spacings(true), QStringLiteral("1"));
  Label3 = new QLabel(QStringLiteral("厚み"), this);
  row->addWidget(ComboCalc2);
  row->addWidget(Label3);
  ComboCalc3 = NewValueBox(this, QStringLiteral("|ハッチ間隔　　（mm）"), Spacings(false), QStringLiteral("1"));
  row->addWidget(ComboCalc3);
  for (TComboCalc* b : {ComboCalc2, ComboCalc3}) {
    b->setZerokyohi(true);
    b->setMainasu(false);
    b->setSeisu(false);
    b->setWenter(false);
  }
  SpeedButton4 = Add(this, row, QStringLiteral("図寸"), QString(), true);
  row->addStretch(1);
  for (QToolButton* b : {SpeedButton2, SpeedButton1, SpeedButton11, SpeedButton9}) b->setEnabled(false);

  SetModeOrder({SpeedButton8, SpeedButton10, SpeedButton5});
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { ModeClick(kPoint); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { ModeClick(kTwoPoint); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { ModeClick(kRange); });
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame20::Keisan);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame20::Keisan);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame20::SpeedButton1Click);
  connect(SpeedButton11, &QToolButton::clicked, this,
          [this] { host.PanelCanvas().SwitchCommand(dtHachitenHen, Keep::Everything); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { HachitenBack(host.PanelCanvas()); });
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame20::SpeedButton7Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame20::SpeedButton4Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame20::SpeedButton3Click);
  connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });

  // Angle: a change or a click also allows a new computation, a key release only stores it.
  const auto angle = [this](bool allow) {
    TcadBox& c = host.PanelCanvas();
    const double v = ComboCalc1->Anser;
    c.SunPo.H_kakudo = v;
    settings().command.HatchAngle = v;
    if (allow) Hatch_ok = true;
  };
  connect(ComboCalc1, &TComboCalc::OnChange, this, [this, angle] {
    // The box raises the change only for a text of digits: read it as it stands.
    if (const std::optional<double> v = PlainNumber(ComboCalc1->currentText())) ComboCalc1->Anser = *v;
    angle(true);
  });
  connect(ComboCalc1, &TComboCalc::OnClick, this, [angle] { angle(true); });
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [angle](int, Qt::KeyboardModifiers) { angle(false); });
  BoxHandlers angleBox;
  angleBox.context = [this] { AngleContext(); };
  WireValueBox(ComboCalc1, angleBox);

  const auto spacing = [this](bool allow) {
    TcadBox& c = host.PanelCanvas();
    c.SunPo.H_D1.x = ComboCalc2->Anser;
    settings().command.set_HatchPitch1(ComboCalc2->Anser);
    if (allow) Hatch_ok = true;
  };
  connect(ComboCalc2, &TComboCalc::OnChange, this, [spacing] { spacing(true); });
  connect(ComboCalc2, &TComboCalc::OnClick, this, [spacing] { spacing(true); });
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, [spacing](int, Qt::KeyboardModifiers) { spacing(false); });
  WireValueBox(ComboCalc2);
  const auto thickness = [this](bool allow) {
    TcadBox& c = host.PanelCanvas();
    c.SunPo.H_D1.y = ComboCalc3->Anser;
    settings().command.set_HatchPitch2(ComboCalc3->Anser);
    if (allow) Hatch_ok = true;
  };
  connect(ComboCalc3, &TComboCalc::OnChange, this, [thickness] { thickness(true); });
  connect(ComboCalc3, &TComboCalc::OnClick, this, [thickness] { thickness(true); });
  connect(ComboCalc3, &TComboCalc::OnKeyUp, this, [thickness](int, Qt::KeyboardModifiers) { thickness(false); });
  WireValueBox(ComboCalc3);
  ComboBox1->installEventFilter(this);
}

QList<QComboBox*> TFrame20::StoredBoxes() const { return {ComboCalc1, ComboCalc2, ComboCalc3}; }

void TFrame20::resizeEvent(QResizeEvent* event) {
  const bool later = kazu != 0;
  CommandPanel::resizeEvent(event);
  // Later resizes repeat the labelling and restart the remembered mode.
  if (later) PressStoredMode();
}

void TFrame20::SetUpState() {
  Hatch_ok = true;
  kaisu = 0;
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHachiTen);
  // Lines and arcs of every line colour and type.
  TSyoukyoTyp filter;
  filter.set(SakSen);
  filter.set(SakEn);
  for (int i = 0; i < 10; ++i) {
    filter.set(SakLcol1 + i);
    filter.set(SakLStyle1 + i);
  }
  c.SunPo.SyoukyoTyp = filter;
}

void TFrame20::ShowValues() {
  TcadBox& c = host.PanelCanvas();
  const CommandSettingsRec& cmd = settings().command;
  c.SunPo.H_kakudo = cmd.HatchAngle;
  c.SunPo.H_D1.x = cmd.HatchPitch1();
  c.SunPo.H_D1.y = cmd.HatchPitch2();
  ShowNumber(ComboCalc1, cmd.HatchAngle);
  ShowNumber(ComboCalc2, cmd.HatchPitch1());
  ShowNumber(ComboCalc3, cmd.HatchPitch2());
  const uint8_t kind = settings().drawingOptions.HatchKind;
  c.SunPo.Bunkatu = kind;
  ComboBox1->setCurrentIndex(kind);
  ComboBox1->ban = kind;
}

void TFrame20::LabelByKind(bool wide) {
  const int k = ComboBox1->currentIndex();
  const bool thickness = k != 0;
  Label3->setVisible(thickness);
  ComboCalc3->setVisible(thickness);
  if (k == 3 || k == 4) {
    Label2->setText(wide ? QStringLiteral("Ｙ間隔") : QStringLiteral("Y間隔"));
    Label3->setText(wide ? QStringLiteral("Ｘ間隔") : QStringLiteral("X間隔"));
  } else {
    Label2->setText(QStringLiteral("間隔"));
    Label3->setText(QStringLiteral("厚み"));
  }
}

void TFrame20::PressStoredMode() {
  LabelByKind(false);
  switch (settings().panelState.get<uint8_t>(kModeEntry)) {
    case kPoint: PressModeButton(SpeedButton8); break;
    case kRange: PressModeButton(SpeedButton5); break;
    case kTwoPoint: PressModeButton(SpeedButton10); break;
    default: break;
  }
  SpeedButton4->setChecked(host.PanelCanvas().SunPo.Hatch_sun);
  SpeedButton4Click();
  ComboBox1->setFocus();
}

QWidget* TFrame20::FirstBox() const { return ComboBox1; }

bool TFrame20::ListDroppedDown() const {
  for (const QComboBox* b : {static_cast<const QComboBox*>(ComboBox1), static_cast<const QComboBox*>(ComboCalc1),
                             static_cast<const QComboBox*>(ComboCalc2), static_cast<const QComboBox*>(ComboCalc3)})
    if (b->view()->isVisible()) return true;
  return false;
}

uint8_t TFrame20::DownMode() const {
  if (SpeedButton5->isChecked()) return kRange;
  if (SpeedButton10->isChecked()) return kTwoPoint;
  return kPoint;
}

void TFrame20::ModeClick(uint8_t mode) {
  const bool range = mode == kRange;
  for (QToolButton* b : {SpeedButton11, SpeedButton1, SpeedButton6, SpeedButton9}) b->setVisible(!range);
  SpeedButton2->setVisible(range);
  SpeedButton3->setVisible(range);
  BeginModeClick(kModeEntry, mode);
  TcadBox& c = host.PanelCanvas();
  Hatch_ok = true;
  if (range) {
    c.SwitchCommand(dtHachiHani);
    SpeedButton2->setEnabled(false);
    return;
  }
  c.SwitchCommand(mode == kPoint ? dtHachiTen : dtHachi2ten);
  for (QToolButton* b : {SpeedButton6, SpeedButton1, SpeedButton11}) b->setEnabled(false);
  kaisu = 0;
  ComboCalc2->setFocus();
}

void TFrame20::Keisan() {
  if (!Hatch_ok) return;
  Hatch_ok = false;
  SpeedButton9->setEnabled(false);
  TcadBox& c = host.PanelCanvas();
  switch (DownMode()) {
    case kPoint:
      Hachiten_keisan(c);
      c.SwitchCommand(dtHachiTen, Keep::Everything);
      break;
    case kTwoPoint:
      Hachiten_keisan(c);
      c.SwitchCommand(dtHachi2ten, Keep::Everything);
      break;
    default:
      HachiHani_keisan(c);
      c.SwitchCommand(dtHachiHani, Keep::Everything);
      break;
  }
  host.RefreshDrawingContent();
}

void TFrame20::SpeedButton1Click() {
  kaisu = 0;
  Hatch_ok = true;
  TcadBox& c = host.PanelCanvas();
  switch (DownMode()) {
    case kPoint:
      Hachiten_esc(c, 0);
      SpeedButton6->setEnabled(false);
      break;
    case kTwoPoint:
      Hachiten_esc(c, 0);
      PressModeButton(SpeedButton10);
      break;
    default:
      c.SwitchCommand(dtHachiHani, Keep::Everything);
      SpeedButton2->setEnabled(false);
      break;
  }
  SpeedButton1->setEnabled(false);
  SpeedButton11->setEnabled(false);
}

void TFrame20::SpeedButton3Click() {
  TcadBox& c = host.PanelCanvas();
  TSen_Set2 dialog(c.SunPo.SyoukyoTyp, c.Pen_color(), this);
  const QPoint at = QCursor::pos();
  dialog.adjustSize();
  dialog.move(at.x() - dialog.width() / 2, at.y() + 18);
  dialogs().modal(dialog);
}

void TFrame20::SpeedButton4Click() {
  const bool paper = SpeedButton4->isChecked();
  SpeedButton4->setText(paper ? QStringLiteral("図寸") : QStringLiteral("実寸"));
  host.PanelCanvas().SunPo.Hatch_sun = paper;
  Hatch_ok = true;
}

void TFrame20::SpeedButton7Click() {
  SpeedButton7->setChecked(true);
  host.PanelCanvas().dtcommand_Stock(dtkakudo);
}

void TFrame20::ComboBox1Change() {
  const int k = std::max(0, ComboBox1->currentIndex());
  host.PanelCanvas().SunPo.Bunkatu = k;
  settings().drawingOptions.HatchKind = static_cast<uint8_t>(k);
  LabelByKind(true);
  Hatch_ok = true;
}

void TFrame20::AngleContext() {
  TcadBox& c = host.PanelCanvas();
  c.SunPo.H_kakudo = -c.SunPo.H_kakudo + 0.0;
  settings().command.HatchAngle = c.SunPo.H_kakudo;
  ShowNumber(ComboCalc1, c.SunPo.H_kakudo);
  Hatch_ok = true;
  ComboCalc1->lineEdit()->selectAll();
  ComboCalc1->setFocus();
}

bool TFrame20::CadMessage(int code) {
  using namespace panel_note;
  TcadBox& c = host.PanelCanvas();
  switch (code) {
    case kStepDone:
      Keisan();
      kaisu = 0;
      return true;
    case kValueRead:
      ShowNumber(ComboCalc1, c.SunPo.H_kakudo);
      SpeedButton7->setChecked(false);
      settings().command.HatchAngle = c.SunPo.H_kakudo;
      return true;
    case kRangeChanged:
      SpeedButton6->setEnabled(true);
      SpeedButton2->setEnabled(true);
      return true;
    case kRangeFixed:
      if (DownMode() == kRange) {
        Keisan();
        SpeedButton1->setEnabled(true);
        SpeedButton11->setEnabled(true);
        Hatch_ok = true;
      }
      return true;
    case kPointGiven:
      if (DownMode() == kPoint) {
        if (kaisu == 0) {
          kaisu = 1;
          SpeedButton1->setEnabled(true);
          SpeedButton11->setEnabled(true);
        } else if (kaisu == 1) {
          kaisu = 2;
          SpeedButton6->setEnabled(true);
          SpeedButton9->setEnabled(true);
        }
      } else if (DownMode() == kTwoPoint) {
        for (QToolButton* b : {SpeedButton1, SpeedButton11, SpeedButton6, SpeedButton9}) b->setEnabled(true);
      }
      Hatch_ok = true;
      return true;
    case kUndoDone:
      Hatch_ok = true;
      return true;
    default:
      return false;
  }
}

bool TFrame20::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ComboBox1) {
    if (ListBoxKey(e)) return true;
    if (e->type() == QEvent::Enter && ComboBox1->isEnabled()) ComboBox1->setFocus();
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
