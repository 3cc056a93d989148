// The chamfer panel: kind buttons, the size box with its factor buttons, the L legs, the set-up
// and the commit notification.
#include "ui/panels/editing/chamfer_panel.h"

#include "canvas/cad_box.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace kelvo {
namespace {

// Every kind button's hint ends with the canvas's cut at the crossing.
const QString kCutHint = QStringLiteral("（SHIFT+左クリックで交点切断）");

// The checkable button joins both the layout and the exclusive group, so the order of the calls in
// the constructor is the order on the strip. The caller's hint comes first and the shared cut hint
// is appended to it.
QToolButton* Kind(QWidget* parent, QHBoxLayout* row, QButtonGroup* group, const QString& caption,
                  const QString& hint) {
  QToolButton* b = PanelButton(parent, caption, hint + kCutHint);
  b->setCheckable(true);
  group->addButton(b);
  row->addWidget(b);
  return b;
}

// Gives the "B,D" form that the pair box is also started with, "0,0".
QString Pair(double b, double d) { return FormatG(b) + QLatin1Char(',') + FormatG(d); }

}  // namespace

TFrame21::TFrame21(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  auto* kinds = new QButtonGroup(this);
  kinds->setExclusive(true);
  SpeedButton1 = Kind(this, row, kinds, QStringLiteral("辺"), QStringLiteral("辺寸法指定面取り  "));
  SpeedButton2 = Kind(this, row, kinds, QStringLiteral("面"), QStringLiteral("面寸法指定面取り  "));
  SpeedButton3 = Kind(this, row, kinds, QStringLiteral("円"), QStringLiteral("辺寸法指定円面取り凸 "));
  SpeedButton10 = Kind(this, row, kinds, QStringLiteral("円"), QStringLiteral("半径指定円面取り凸  "));
  SpeedButton4 = Kind(this, row, kinds, QStringLiteral("円"), QStringLiteral("辺寸法指定円面取り凹  "));
  SpeedButton5 = Kind(this, row, kinds, QStringLiteral("Ｌ"), QStringLiteral("Ｌ寸法面取り  "));
  // setChecked does not emit clicked, so this marks kind 0 without running KindClick; the canvas
  // state and the settings stay untouched during construction.
  SpeedButton1->setChecked(true);

  Label1 = new QLabel(QStringLiteral("寸法"), this);
  row->addWidget(Label1);
  ComboCalc1 = NewValueBox(this, QStringLiteral("|面取り寸法 (mm)"),
                           {QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1000")},
                           QStringLiteral("100"));
  ComboCalc1->setWenter(true);
  ComboCalc1->setMainasu(false);
  ComboCalc1->setSeisu(false);
  ComboCalc1->setZerokyohi(false);
  ComboCalc1->setFocusPolicy(Qt::ClickFocus);
  row->addWidget(ComboCalc1);
  SpeedButton9 = PanelButton(this, QStringLiteral("ｸﾘｱ"), QStringLiteral("寸法クリア"));
  SpeedButton6 = PanelButton(this, QStringLiteral("1/2"),
                             QStringLiteral("左クリック　間隔数値*1/2　　右クリック　間隔数値*2"), false);
  SpeedButton7 = PanelButton(this, QStringLiteral("1/3"),
                             QStringLiteral("左クリック　間隔数値*1/3　　右クリック　間隔数値*3"), false);
  SpeedButton8 = PanelButton(this, QStringLiteral("1/4"),
                             QStringLiteral("左クリック　間隔数値*1/4　　右クリック　間隔数値*4"), false);
  // These four buttons work through eventFilter and not through clicked, because a QToolButton
  // emits clicked for the left mouse button alone and the right button has its own factor here.
  for (QToolButton* b : {SpeedButton9, SpeedButton6, SpeedButton7, SpeedButton8}) {
    row->addWidget(b);
    b->installEventFilter(this);
  }

  Label2 = new QLabel(QStringLiteral("寸法"), this);
  row->addWidget(Label2);
  ComboBCalc2 = new TComboBCalc(this);
  SetHint(ComboBCalc2, QStringLiteral("ＢＸＤ (mm)"));
  ComboBCalc2->SetHistory({QStringLiteral("0,0")});
  ComboBCalc2->setEditText(QStringLiteral("0,0"));
  ComboBCalc2->setWenter(true);
  ComboBCalc2->setZerokyohi(false);
  ComboBCalc2->setFocusPolicy(Qt::ClickFocus);
  row->addWidget(ComboBCalc2);
  row->addStretch(1);
  // Matches the kind checked above: the size row shows and the leg row waits for kind 4.
  ShowRows(false);

  // The strip's order, which differs from the kind numbers: it runs 0, 1, 2, 5, 3, 4.
  SetModeOrder({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton10, SpeedButton4, SpeedButton5});
  // These numbers are what KindClick stores and hands to the canvas as MentoriType. KindButton
  // holds the reverse mapping, so the two must be changed together.
  const std::pair<QToolButton*, uint8_t> kindOf[] = {{SpeedButton1, 0}, {SpeedButton2, 1}, {SpeedButton3, 2},
                                                     {SpeedButton10, 5}, {SpeedButton4, 3}, {SpeedButton5, 4}};
  // The init-capture copies the kind into the handler, as the table is a local array that is gone
  // once the constructor returns.
  for (const auto& [b, kind] : kindOf) connect(b, &QToolButton::clicked, this, [this, kind = kind] { KindClick(kind); });

  connect(ComboCalc1, &TComboCalc::OnClick, this, &TFrame21::ComboCalc1Click);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) {
    // Typing restarts the pick of the first line.
    TcadBox& c = host.PanelCanvas();
    c.SwitchCommand(dtMentori2);
    c.SunPo.MentoriSunpo = ComboCalc1->Anser;
  });
  BoxHandlers size;
  // Evaluated at the time of the call, not now. This condition and the one for the leg box are
  // opposites, so just one of the two boxes answers true for the kind that is down.
  size.focusOnEnter = [this] { return !SpeedButton5->isChecked(); };
  WireValueBox(ComboCalc1, size);

  connect(ComboBCalc2, &TComboBCalc::OnClick, this, &TFrame21::ComboBCalc2Click);
  // The key itself does not matter here: a released key copies both legs to the drawing settings,
  // and Enter does so already when it is pressed.
  connect(ComboBCalc2, &TComboBCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { ComboBCalc2Click(); });
  connect(ComboBCalc2, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ComboBCalc2Click();
  });
  BoxHandlers legs;
  legs.focusOnEnter = [this] { return SpeedButton5->isChecked(); };
  WireValueBox(ComboBCalc2, legs);
}

QList<QComboBox*> TFrame21::StoredBoxes() const { return {ComboCalc1, ComboBCalc2}; }

// Turns a kind number back into its button. Kinds 3, 4 and 5 do not follow the numbering of the
// buttons, and a number above 5 gives nullptr, which the caller has to test.
QToolButton* TFrame21::KindButton(uint8_t kind) const {
  switch (kind) {
    case 0: return SpeedButton1;
    case 1: return SpeedButton2;
    case 2: return SpeedButton3;
    case 3: return SpeedButton4;
    case 4: return SpeedButton5;
    case 5: return SpeedButton10;
    default: return nullptr;
  }
}

// The two rows share one strip, so one is hidden whenever the other is shown; the kind buttons are
// not touched.
void TFrame21::ShowRows(bool legs) {
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(ComboCalc1),
                     static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(SpeedButton6),
                     static_cast<QWidget*>(SpeedButton7), static_cast<QWidget*>(SpeedButton8)})
    w->setVisible(!legs);
  Label2->setVisible(legs);
  ComboBCalc2->setVisible(legs);
}

void TFrame21::PressStoredMode() {
  // A byte outside the six kinds leaves "辺" down, as the form has it.
  if (QToolButton* b = KindButton(settings().panelState.get<uint8_t>(kModeEntry))) PressModeButton(b);
}

QWidget* TFrame21::FirstBox() const { return ComboCalc1; }

void TFrame21::KindClick(uint8_t kind) {
  const bool legs = kind == 4;
  // The row is switched before the focus is set further down, since a hidden widget cannot take
  // the keyboard focus.
  ShowRows(legs);
  BeginModeClick(kModeEntry, kind);
  TcadBox& c = host.PanelCanvas();
  // The canvas treats both states alike; the kind decides the chamfer.
  c.SwitchCommand((kind == 0 || kind == 3) ? dtMentori : dtMentori2);
  c.SunPo.MentoriType = kind;
  if (legs) {
    const auto& d = settings().drawing;
    // The numbers are set along with the text because ComboBCalc2Click reads Anser_B and Anser_H,
    // not the text.
    ComboBCalc2->setEditText(Pair(d.MentoriB, d.MentoriD));
    ComboBCalc2->Anser_B = d.MentoriB;
    ComboBCalc2->Anser_H = d.MentoriD;
    ComboCalc1->lineEdit()->selectAll();
    ComboBCalc2->setFocus();
    return;
  }
  // The size comes from the canvas, so it carries over between the kinds that use the size row.
  // Anser gets the number itself rather than the formatted text, so formatting costs it no digits.
  ComboCalc1->setEditText(FormatG(c.SunPo.MentoriSunpo));
  ComboCalc1->Anser = c.SunPo.MentoriSunpo;
  ComboCalc1->lineEdit()->selectAll();
  ComboCalc1->setFocus();
}

void TFrame21::ComboCalc1Click() { host.PanelCanvas().SunPo.MentoriSunpo = ComboCalc1->Anser; }

// Unlike the size, which goes to the canvas, the legs are kept in the drawing settings; KindClick
// reads them from there when kind 4 is chosen again.
void TFrame21::ComboBCalc2Click() {
  settings().drawing.MentoriB = ComboBCalc2->Anser_B;
  settings().drawing.MentoriD = ComboBCalc2->Anser_H;
}

// The left button divides and the right button multiplies. With 500 in the box, "1/4" gives 500 *
// 0.25 = 125 on a left click and 500 * 4 = 2000 on a right click. The clear button matches none of
// the three, so n and f stay 0 and the size becomes 0.
void TFrame21::FactorRelease(QToolButton* b, Qt::MouseButton button) {
  double n = 0;
  if (b == SpeedButton6) n = 2;
  else if (b == SpeedButton7) n = 3;
  else if (b == SpeedButton8) n = 4;
  double f = 0;
  if (n != 0 && button == Qt::LeftButton) f = 1 / n;
  else if (n != 0 && button == Qt::RightButton) f = n;
  const QString text = ComboCalc1->currentText();
  // The factor applies to the text on display, not to Anser, which may still hold an earlier
  // number.
  const std::optional<double> v = PlainNumber(text);
  if (!v) {
    // An expression not yet confirmed with Enter is no number: the size stays.
    dialogs().message(QStringLiteral("'%1' は有効な浮動小数点数ではありません").arg(text), MsgKind::Error);
    return;
  }
  // Adding 0.0 turns a negative zero into a plain zero: -5 * 0 is -0.0, which could otherwise be
  // shown with its sign.
  ComboCalc1->setEditText(FormatG(*v * f + 0.0));
  ComboCalc1->Atai_Set();
  ComboCalc1->lineEdit()->selectAll();
  // Runs last because it passes Anser to the canvas, and Anser has to follow the new text first.
  ComboCalc1Click();
}

// Handles the finished step alone and returns false for other codes. The size is handed to the
// canvas again for the next chamfer, and its text is selected so that typing replaces it.
bool TFrame21::CadMessage(int code) {
  if (code != panel_note::kStepDone) return false;
  host.PanelCanvas().SunPo.MentoriSunpo = ComboCalc1->Anser;
  ComboCalc1->lineEdit()->selectAll();
  // Also while the L kind hides the box: the next typed size goes there.
  ComboCalc1->setFocus();
  return true;
}

// The release is acted on but not swallowed: it still goes to the base class and on to the button,
// which needs it to come up again. The check of the event type is what makes the cast to
// QMouseEvent valid.
bool TFrame21::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    for (QToolButton* b : {SpeedButton9, SpeedButton6, SpeedButton7, SpeedButton8})
      if (watched == b) FactorRelease(b, static_cast<QMouseEvent*>(e)->button());
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
