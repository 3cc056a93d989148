// The leader panel: the three modes with their controls, the value boxes and lists on the
// leader defaults, the set-up and the notifications shared with the leader-text form.
#include "ui/panels/dimensions/leader_panel.h"

#include "canvas/cad_box.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/panels/dimensions/leader_settings_dialog.h"
#include "ui/panels/dimensions/leader_text_form.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace kelvo {
namespace {

// Runs three leader modes in one row of controls, of which a mode shows its own set. Each mode
// handler shows that set, saves its mode number, loads its boxes from RFirstData11 and starts the
// canvas command through Begin. User input goes straight back into the record, except for the
// angle in ComboCalc8, which lives in the canvas. In the other direction, CadMessage takes
// notifications from the canvas and updates the boxes, the record and the leader-text form. The
// form may be absent, so it is tested before each use.
QStringList Items(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out.append(QString::fromUtf8(s));
  return out;
}

QStringList Lengths() {
  return Items({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "30", "40", "50"});
}

QComboBox* List(QWidget* parent, const QString& hint, const QStringList& items) {
  auto* b = new QComboBox(parent);
  SetHint(b, hint);
  b->addItems(items);
  return b;
}

// A box filled from a record: the number as "%g" and the number itself as its value.
void Fill(TComboCalc* box, double v) {
  box->setEditText(FormatG(v));
  // The store handlers read Anser, not the text, so both must be set together; otherwise the next
  // click or key-up could write an older number into the record.
  box->Anser = v;
}

// An index past the end of the list clears the selection, while the record keeps its value until
// the user chooses an item. Negative input is not checked; the callers pass uint8_t fields.
void SetIndex(QComboBox* box, int i) { box->setCurrentIndex(i < box->count() ? i : -1); }

}  // namespace

// Adds or removes a single turn: 370 gives 10, -30 gives 330 and 360 gives 0. Input from -360 up
// to but not including 720 lands in 0 to below 360; 800 would give 440.
double WrapOnce(double a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

// Creates the controls of all three modes at once, in display order, and then wires them. Which of
// them are visible is decided later by ShowMode.
TFrame30::TFrame30(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto add = [row](QWidget* w) { row->addWidget(w); };
  const auto label = [this, add](const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    add(l);
    return l;
  };
  // A button group is exclusive by default, so one mode button is down at a time. The placements
  // further down have a group of their own, so choosing one does not release the mode button.
  auto* modes = new QButtonGroup(this);
  const auto mode = [this, modes, add](const char* caption, const char* hint) {
    QToolButton* b = PanelButton(this, QString::fromUtf8(caption), QString::fromUtf8(hint));
    b->setCheckable(true);
    modes->addButton(b);
    add(b);
    return b;
  };
  SpeedButton2 = mode("引出", "引出し線");
  SpeedButton1 = mode("2点間", "引出し線2点間（4点指示）");
  SpeedButton4 = mode("円上文字", "文字列を円上に作図");

  // SpeedButton3 and SpeedButton10 share one handler. There are two because each belongs to the
  // control set of a different mode.
  SpeedButton3 = PanelButton(this, QStringLiteral("設定"), QString());
  add(SpeedButton3);
  Label1 = label("引出角度");
  ComboCalc1 = NewValueBox(this, QStringLiteral("|始点側引出し線角度毎"),
                           Items({"0", "1", "2", "5", "10", "15", "20", "25", "30", "45", "60"}), QStringLiteral("0"));
  add(ComboCalc1);
  Label2 = label("度毎");
  Label6 = label("線長①");
  ComboCalc6 = NewValueBox(this, QStringLiteral("図寸法|始点側引出し線の線長 (図寸法)　数値を0にすると自由長になる。"),
                           Lengths(), QStringLiteral("0"));
  add(ComboCalc6);
  Label3 = label("線長②");
  ComboCalc2 = NewValueBox(this, QStringLiteral("実寸法|終点側引出し線の線長 (図寸法)"), Lengths(), QStringLiteral("0"));
  add(ComboCalc2);
  Label7 = label("向き");
  ComboBox5 = List(this, QStringLiteral("|終点側引出し線の向き"), Items({"自動", "右", "左", "上", "下"}));
  add(ComboBox5);
  ComboBox4 = List(this, QStringLiteral("|始点側作画ﾀｲﾌﾟ"), Items({"なし", "←両面", "←片面", "○円", " ・点"}));
  add(ComboBox4);
  Label4 = label("円半径");
  ComboCalc3 = NewValueBox(this, QStringLiteral("実寸法|始点側円半径 (図寸法)"),
                           Items({"0.1", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "5"}), QStringLiteral("0"));
  add(ComboCalc3);
  Label9 = label("ﾊﾞﾙ-ﾝ半径");
  ComboCalc5 = NewValueBox(this, QStringLiteral("実寸法|終点側円半径  半径＞0で表示　[図寸法]"),
                           Items({"0", "2", "2.5", "3", "3.5", "4", "4.5", "5", "5.5", "6"}), QStringLiteral("0"));
  add(ComboCalc5);
  ToolButton7 = PanelButton(this, QStringLiteral("角度取得"), QStringLiteral("線または２点間から角度を取得できる。"), false);
  add(ToolButton7);
  ComboCalc8 = NewValueBox(this, QStringLiteral("|四角形の角度指定"),
                           Items({"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60", "-90"}),
                           QStringLiteral("0"));
  ComboCalc8->setMainasu(true);
  add(ComboCalc8);
  SpeedButton9 = PanelButton(this, QStringLiteral("度"), QStringLiteral("|90度毎"));
  SpeedButton9->setVisible(false);

  SpeedButton10 = PanelButton(this, QStringLiteral("設定"), QString());
  add(SpeedButton10);
  Label5 = label("引出線角度");
  ComboCalc4 = NewValueBox(this, QStringLiteral("|始点側引出し線角度毎"), Items({"0", "5", "10", "15", "20", "25", "30"}),
                           QStringLiteral("0"));
  add(ComboCalc4);
  Label8 = label("度");
  ComboBox3 = List(this, QStringLiteral("|始点側作画ﾀｲﾌﾟ"), Items({"なし", "←両面", "←外面", "←内面"}));
  add(ComboBox3);
  ComboBox2 = List(this, QStringLiteral("|寸法値指定"), Items({"なし", "寸法値", "入力文字"}));
  add(ComboBox2);

  auto* placements = new QButtonGroup(this);
  const auto placement = [this, placements, add](const char* caption, const char* hint, uint8_t type) {
    QToolButton* b = PanelButton(this, QString::fromUtf8(caption), QString::fromUtf8(hint));
    b->setCheckable(true);
    placements->addButton(b);
    add(b);
    // The type is stored on a user's click only. setChecked does not emit clicked, so putting a
    // placement button down from code leaves the record as it is.
    connect(b, &QToolButton::clicked, this, [type] { settings().RFirstData11.Enmozi_Type = type; });
    return b;
  };
  SpeedButton5 = placement("外横", "入力文字列を円の外側に作図　[横文字]　", 0);
  SpeedButton6 = placement("内横", "入力文字列を円の内側に作図　[横文字]　", 1);
  SpeedButton7 = placement("外縦", "入力文字列を円の外側に作図　[縦文字]　", 2);
  SpeedButton8 = placement("内縦", "入力文字列を円の内側に作図　[縦文字]　", 3);
  SpeedButton5->setChecked(true);
  Label10 = label("離れ");
  ComboCalc7 = NewValueBox(this, QStringLiteral("|円からの離れ寸法（図寸法）"), Lengths(), QStringLiteral("0"));
  add(ComboCalc7);
  row->addStretch(1);

  // ComboCalc8 is left out on purpose of its list, which offers negative angles; it gets its own
  // setMainasu(true) where it is made.
  for (TComboCalc* b : {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6, ComboCalc7}) {
    b->setMainasu(false);
    b->setSeisu(false);
    b->setZerokyohi(false);
  }
  SpeedButton2->setChecked(true);
  SetModeOrder({SpeedButton2, SpeedButton1, SpeedButton4});
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame30::SpeedButton2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame30::SpeedButton1Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame30::SpeedButton4Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame30::SettingsClick);
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame30::SettingsClick);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame30::SpeedButton9Click);
  connect(ToolButton7, &QToolButton::clicked, this, [this] { host.PanelCanvas().dtcommand_Stock(dtkakudo); });

  // Each box stores its value on click and on key-up.
  RFirstData11Rec& r = settings().RFirstData11;
  // ComboCalc1 and ComboCalc4 share Hikidasi_kakudo, so an angle entered in one mode is the one
  // shown on entering the other. The handlers keep these raw field pointers, so the record must
  // stay at its address as long as the panel lives.
  const std::pair<TComboCalc*, double*> fields[] = {
      {ComboCalc1, &r.Hikidasi_kakudo}, {ComboCalc4, &r.Hikidasi_kakudo}, {ComboCalc2, &r.Hikidasi_L2},
      {ComboCalc3, &r.Hikidasi_r},      {ComboCalc5, &r.Hikidasi_Brunr},  {ComboCalc6, &r.Hikidasi_L1},
      {ComboCalc7, &r.Enmozi_Aki}};
  for (const auto& [box, field] : fields) {
    // The pointers are copied into the lambda because the loop's bindings are gone by the time a
    // signal arrives.
    const auto store = [box = box, field = field] { *field = box->Anser; };
    connect(box, &TComboCalc::OnClick, this, store);
    connect(box, &TComboCalc::OnKeyUp, this, [store](int, Qt::KeyboardModifiers) { store(); });
  }
  // This angle goes to the canvas and not to RFirstData11, which is why ComboCalc8 is missing from
  // the table above.
  const auto angle = [this] { host.PanelCanvas().SunPo.H_kakudo = ComboCalc8->Anser; };
  connect(ComboCalc8, &TComboCalc::OnClick, this, angle);
  connect(ComboCalc8, &TComboCalc::OnKeyUp, this, [angle](int, Qt::KeyboardModifiers) { angle(); });
  for (TComboCalc* b : {ComboCalc1, ComboCalc2, ComboCalc5, ComboCalc6, ComboCalc7}) WireValueBox(b);
  BoxHandlers radius;
  radius.keypad = false;
  WireValueBox(ComboCalc3, radius);
  BoxHandlers twoPointAngle;
  twoPointAngle.context = [this] { host.ShowViewPositionMenu(); };
  WireValueBox(ComboCalc4, twoPointAngle);
  BoxHandlers working;
  // The angle turns over before the (empty) menu would open.
  working.context = [this] {
    TcadBox& c = host.PanelCanvas();
    // Adding 0.0 turns a negative zero into a plain zero, so that flipping 0 does not show "-0";
    // 30 becomes -30 and, on the next right click, 30 again.
    c.SunPo.H_kakudo = -c.SunPo.H_kakudo + 0.0;
    ComboCalc8->setEditText(FormatG(c.SunPo.H_kakudo));
    ComboCalc8->Atai_Set();
    ComboCalc8->lineEdit()->selectAll();
    ComboCalc8->setFocus();
  };
  WireValueBox(ComboCalc8, working);

  const std::pair<QComboBox*, uint8_t*> lists[] = {{ComboBox2, &r.Hikidasi_sunType},
                                                   {ComboBox3, &r.Hikidasi_Type2},
                                                   {ComboBox4, &r.Hikidasi_Type},
                                                   {ComboBox5, &r.Hikidasi_Muki}};
  for (const auto& [box, field] : lists) {
    // activated fires for a choice by the user and not for setCurrentIndex, so loading the lists
    // in the mode handlers does not write back to the record.
    connect(box, &QComboBox::activated, this, [this, field = field](int i) {
      *field = static_cast<uint8_t>(std::max(0, i));
      // Called for all four lists, though only Hikidasi_Type affects the result; for the others it
      // leaves the visibility as it was.
      ShowCircleRadius();
    });
    box->installEventFilter(this);
  }
  // Label9 works as a button: eventFilter resets the radius beside it when the mouse is released
  // on it.
  Label9->installEventFilter(this);
}

// ComboCalc8 is not in the list, as its number belongs to the canvas.
QList<QComboBox*> TFrame30::StoredBoxes() const {
  return {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6, ComboCalc7};
}

// The form is hidden and not deleted, because it outlives the panel.
void TFrame30::BeforeClose() {
  if (TFhikid1* form = host.LeaderTextForm(); form && form->isVisible()) form->hide();
}

// The numbers are those saved under kModeEntry: 0 two points, 1 leader, 2 text on a circle. The
// order of the buttons differs from them, so do not derive one from the other.
void TFrame30::ShowMode(int mode) {
  const QList<QWidget*> leader{SpeedButton3, Label1, ComboCalc1, Label2, Label6, ComboCalc6, Label3, ComboCalc2,
                               Label7, ComboBox5, ComboBox4, Label4, ComboCalc3, Label9, ComboCalc5, ToolButton7,
                               ComboCalc8};
  const QList<QWidget*> twoPoint{SpeedButton10, Label5, ComboCalc4, Label8, ComboBox3, ComboBox2};
  const QList<QWidget*> circle{SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, Label10, ComboCalc7};
  for (QWidget* w : leader) w->setVisible(mode == 1);
  for (QWidget* w : twoPoint) w->setVisible(mode == 0);
  for (QWidget* w : circle) w->setVisible(mode == 2);
  // Has to follow the loops: they have just shown Label4 and ComboCalc3 with the rest of the
  // leader set, and this hides them again unless the start type needs a radius.
  if (mode == 1) ShowCircleRadius();
}

void TFrame30::ShowCircleRadius() {
  // The start-side circle's radius matters only for the type "○円".
  const bool shown = SpeedButton2->isChecked() && settings().RFirstData11.Hikidasi_Type == 3;
  Label4->setVisible(shown);
  ComboCalc3->setVisible(shown);
}

// Shared start of the three modes. Sentakubtn records the command for the leader-text form, which
// reads it through the leaderState callback set in SetUpState.
void TFrame30::Begin(Sbuttontype state, uint8_t kind) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(state);
  settings().command.set_ConstructionKind(kind);
  Sentakubtn = state;
}

// Reloads its boxes from the record on each entry, since the shared angle may have been changed in
// the two-point mode or by a notification.
void TFrame30::SpeedButton2Click() {
  ShowMode(1);
  settings().panelState.set<uint8_t>(kModeEntry, 1);
  const RFirstData11Rec& r = settings().RFirstData11;
  Fill(ComboCalc1, r.Hikidasi_kakudo);
  Fill(ComboCalc2, r.Hikidasi_L2);
  Fill(ComboCalc3, r.Hikidasi_r);
  Fill(ComboCalc5, r.Hikidasi_Brunr);
  SetIndex(ComboBox4, r.Hikidasi_Type);
  SetIndex(ComboBox5, r.Hikidasi_Muki);
  Fill(ComboCalc6, r.Hikidasi_L1);
  ShowCircleRadius();
  Begin(dtRenSunpoCyusin2, 9);
  ComboCalc1->setFocus();
}

void TFrame30::SpeedButton1Click() {
  ShowMode(0);
  settings().panelState.set<uint8_t>(kModeEntry, 0);
  const RFirstData11Rec& r = settings().RFirstData11;
  Fill(ComboCalc4, r.Hikidasi_kakudo);
  SetIndex(ComboBox3, r.Hikidasi_Type2);
  SetIndex(ComboBox2, r.Hikidasi_sunType);
  // This mode and the circle mode start the same canvas command; the construction kind, 8 here and
  // 12 there, and Ebunkatu_Typ, 3 here and 1 there, tell them apart.
  Begin(dtRenSunpoCyusin, 8);
  host.PanelCanvas().SunPo.Ebunkatu_Typ = 3;
}

void TFrame30::SpeedButton4Click() {
  ShowMode(2);
  settings().panelState.set<uint8_t>(kModeEntry, 2);
  const RFirstData11Rec& r = settings().RFirstData11;
  Fill(ComboCalc7, r.Enmozi_Aki);
  QToolButton* placement[] = {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8};
  // A type outside the four puts the first placement down (the type itself stays).
  placement[r.Enmozi_Type < 4 ? r.Enmozi_Type : 0]->setChecked(true);
  Begin(dtRenSunpoCyusin, 12);
  host.PanelCanvas().SunPo.Ebunkatu_Typ = 1;
  ComboCalc7->setFocus();
}

// Opens the dialog a quarter of the window's width in from its left edge: a window at 200 with a
// width of 1600 puts it at 600.
void TFrame30::SettingsClick() {
  TFsetei1 dialog(host.PanelCanvas().Pen_color(), this);
  const QRect frame = window()->frameGeometry();
  dialog.move(frame.left() + frame.width() / 4, frame.top() + 80);
  dialogs().modal(dialog);
}

void TFrame30::SpeedButton9Click() {
  TcadBox& c = host.PanelCanvas();
  const double a = WrapOnce(c.SunPo.H_kakudo + 90);
  ComboCalc8->setEditText(FormatG(a));
  ComboCalc8->Anser = a;
  c.SunPo.H_kakudo = a;
}

// Switches the canvas to dtNo, then loads the division values from the drawing settings.
// Ebunkatu_Typ starts at 0, and the two-point and circle handlers set their own value afterwards.
void TFrame30::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  c.SunPo.Bunkatu = settings().drawing.DivideCount;
  c.SunPo.BunPitch = settings().drawing.DividePitch;
  c.SunPo.Ebunkatu_Typ = 0;
  // The form outlives the panel: once the panel is gone "Get" up leaves no command.
  if (TFhikid1* form = host.LeaderTextForm())
    form->leaderState = [panel = QPointer<TFrame30>(this)] { return panel ? panel->Sentakubtn : dtNo; };
}

void TFrame30::PressStoredMode() {
  // A start from the text side needs the leader mode, so it takes precedence over the saved one.
  if (host.LeaderFromText()) {
    PressModeButton(SpeedButton2);
    return;
  }
  switch (settings().panelState.get<uint8_t>(kModeEntry)) {
    case 0: PressModeButton(SpeedButton1); break;
    case 1: PressModeButton(SpeedButton2); break;
    case 2: PressModeButton(SpeedButton4); break;
    // A saved value above 2 matches no mode, and no button is pressed for it.
    default: break;
  }
}

QWidget* TFrame30::FirstBox() const { return ComboCalc1; }

bool TFrame30::ListDroppedDown() const { return AnyListDroppedDown(this); }

// Returns true for the four codes it knows, even when there was nothing to do, and false for the
// rest so that the caller can tell they were not handled.
bool TFrame30::CadMessage(int code) {
  using namespace panel_note;
  TcadBox& c = host.PanelCanvas();
  RFirstData11Rec& r = settings().RFirstData11;
  switch (code) {
    case kModeSwitched:
      if (SpeedButton2->isChecked()) {
        // Switches between a fixed angle step and 0. With 15 in the record, the first message
        // remembers 15 in DHikidasi_kakudo and sets 0; the next one brings 15 back. In the other
        // modes the message has no effect here.
        if (r.Hikidasi_kakudo != 0) {
          DHikidasi_kakudo = r.Hikidasi_kakudo;
          r.Hikidasi_kakudo = 0;
          ComboCalc1->setEditText(QStringLiteral("0"));
        } else {
          r.Hikidasi_kakudo = DHikidasi_kakudo;
          ComboCalc1->setEditText(FormatG(r.Hikidasi_kakudo));
        }
        ComboCalc1->Anser = r.Hikidasi_kakudo;
        // Selects the text, up to 120 characters, so that typing replaces the number.
        ComboCalc1->lineEdit()->setSelection(0, 120);
      }
      return true;
    case kTextRead:
      // The record takes the text and its number even when no form exists; the form, if there is
      // one, gets the same pair.
      r.HikiMozi = c.SunPo.MoziRetu2;
      r.HikiMoziNo = c.SunPo.MozizokuHenNo;
      if (TFhikid1* form = host.LeaderTextForm()) form->TakePickedText(c.SunPo.MoziRetu2, c.SunPo.MozizokuHenNo);
      return true;
    case kRightClickRead:
      if (TFhikid1* form = host.LeaderTextForm()) form->ReleaseGet();
      return true;
    case kValueRead: {
      // The box shows the angle within one turn, so -30 read from the canvas appears as 330.
      const double a = WrapOnce(c.SunPo.H_kakudo);
      ComboCalc8->setEditText(FormatG(a));
      ComboCalc8->Atai_Set();
      return true;
    }
    default:
      return false;
  }
}

bool TFrame30::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label9 && e->type() == QEvent::MouseButtonRelease) {
    ComboCalc5->setEditText(QStringLiteral("0"));
    ComboCalc5->Anser = 0;
    // Written directly, because the usual store handler runs on a click or key-up in the box
    // itself and not on its label.
    settings().RFirstData11.Hikidasi_Brunr = 0;
  } else if (qobject_cast<QComboBox*>(watched) && ListBoxKey(e)) {
    // A key that ListBoxKey has handled stops here, so the list does not act on it a second time.
    return true;
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
