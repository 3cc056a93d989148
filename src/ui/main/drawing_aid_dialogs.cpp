// The axis angle, offset, grid and ruler tick dialogs: their controls and what each writes into
// the canvas and the ruler settings.
#include "ui/main/drawing_aid_dialogs.h"

#include "canvas/cad_box.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/numeric.h"
#include "settings/global_records.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace kelvo {
namespace {

// The two values a pair box's text stands for now (what Enter would make of it).
std::pair<double, double> PairValues(const TComboBCalc* box, bool zerokyohi) {
  // The split and the evaluation start from the text shown now, not from the box's stored Anser_B
  // and Anser_H, so a number typed but not confirmed with Enter counts too. `zerokyohi` goes
  // straight to the splitter, so a caller must pass the setting its own box works with.
  const PairParts p = Atai_Bunkatu(box->currentText(), zerokyohi);
  return {EvalPairPart(p.SAnser_B), EvalPairPart(p.SAnser_H)};
}

// A pointer entering one of the boxes gives it the focus and selects its text.
void FocusAndSelect(QWidget* w) {
  // With the whole text selected, the next key typed replaces the old value instead of adding to
  // it.
  w->setFocus();
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A combo box has a line edit only while it is editable; otherwise lineEdit() is null and the
    // focus alone is set.
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->selectAll();
  }
}

// A number box's text read as a real, or `def` when it is no number.
double NumberOr(const QString& text, double def) {
  // On a failed read `v` is ignored and `def` comes back, so callers can pass the current value to
  // keep it or a fixed number to fall back on.
  double v = 0;
  return TryStrToFloat(text, v) ? v : def;
}

}  // namespace

// Wraps at most once, so the result lies in 0 up to but not including 360 only while the sum is
// from -360 to below 720. With the turns used here, a stored 300 plus 90 gives 390 and comes back
// as 30.
double TurnedAxisAngle(double stored, double add) {
  double a = stored + add;
  // Exactly 360 wraps as well: 270 plus 90 gives 0, so a full turn has one value only.
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  return a;
}

// `dir` is the index of the direction button in the offset dialog, and positive y means up. The
// single-axis cases drop the other value: 100,50 gives 100,0 for 1 and -100,-50 for 6. Signs typed
// in the pair are kept and then turned, so -100 with direction 2 becomes 100.
Tpointdbl OffsetForDirection(int dir, double x, double y) {
  switch (dir) {
    case 1: return {x, 0};
    case 2: return {-x, 0};
    case 3: return {0, y};
    case 4: return {0, -y};
    case 5: return {-x, y};
    case 6: return {-x, -y};
    case 7: return {x, -y};
    default: return {x, y};  // the pair itself, and up-right
  }
}

// ---- Axis angle ------------------------------------------------------------------------------

TFZikukaku1::TFZikukaku1(TcadBox& canvas, QWidget* parent) : QDialog(parent), c_(canvas) {
  setWindowTitle(QStringLiteral("軸角設定"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("軸角"), this), 0, 0);
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->addItems({"0", "30", "45", "60", "90", "180"});
  ComboCalc1->setMainasu(true);
  ComboCalc1->setEditText(FormatG(c_.SunPo.Zikukaku));
  // The text and Anser are two separate copies of the value; every place here that sets one sets
  // the other, so that readers of either see the same angle.
  ComboCalc1->Anser = c_.SunPo.Zikukaku;
  layout->addWidget(ComboCalc1, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("度"), this), 0, 2);
  const double turns[3] = {90, 180, 270};
  for (int i = 0; i < 3; ++i) {
    TurnButtons[i] = new QToolButton(this);
    TurnButtons[i]->setText(QStringLiteral("%1度回転").arg(turns[i]));
    TurnButtons[i]->setAutoRaise(true);
    layout->addWidget(TurnButtons[i], 1, i);
    // The angle is copied into the lambda because `turns` is a local array that is gone by the
    // time a button is clicked.
    connect(TurnButtons[i], &QToolButton::clicked, this, [this, a = turns[i]] { Turn(a); });
  }
  Button1 = new QPushButton(QStringLiteral("確定"), this);
  Button2 = new QPushButton(QStringLiteral("解除"), this);
  Button3 = new QPushButton(QStringLiteral("線角度取得"), this);
  layout->addWidget(Button1, 2, 0);
  layout->addWidget(Button2, 2, 1);
  layout->addWidget(Button3, 2, 2);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Only the box changes here; the canvas keeps its angle until Button1Click stores it. With 300
// stored, the 90 degree button shows 30, and a second press shows 30 again.
void TFZikukaku1::Turn(double add) {
  // Turns the stored angle, not the box's value: pressing twice shows the same.
  const double a = TurnedAxisAngle(c_.SunPo.Zikukaku, add);
  ComboCalc1->setEditText(FormatG(a));
  ComboCalc1->Anser = a;
}

// Takes the text of the box, not Anser, so an angle typed without Enter is used as it stands.
void TFZikukaku1::Button1Click() {
  double v = 0;
  if (!TryStrToFloat(ComboCalc1->currentText(), v)) {
    dialogs().message(QStringLiteral("'%1' は浮動小数点数値として不正です").arg(ComboCalc1->currentText()),
                      MsgKind::Error, MsgButtons::Ok);
    // Nothing has been stored yet and the dialog stays open, so the user can correct the text.
    return;
  }
  c_.SunPo.Zikukaku = v;
  Ziku_Set = true;
  accept();
}

// Clearing takes effect at once although the dialog ends with reject(). The dialog result alone
// therefore does not tell this from a plain cancel, which leaves the stored angle as it was.
void TFZikukaku1::Button2Click() {
  c_.SunPo.Zikukaku = 0;
  Ziku_Set = false;
  reject();
}

// Stores no angle itself and drops what the box shows: it leaves a command with the canvas and
// closes, so that the user can go on in the drawing.
void TFZikukaku1::Button3Click() {
  c_.dtcommand_Stock(dtzikukaku2);
  Ziku_Set = true;
  accept();
}

// ---- Offset ----------------------------------------------------------------------------------

TFOfset1::TFOfset1(TcadBox& canvas, std::function<void(QPoint)> closed, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      c_(canvas), closed_(std::move(closed)) {
  setWindowTitle(QStringLiteral("オフセット入力"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("X､Y"), this), 0, 0);
  ComboofsetCalc1 = new TComboBCalc(this);
  ComboofsetCalc1->addItems({"0,0", "1000,1000"});
  // The box starts at 0,0 whatever offset the canvas holds, and the canvas keeps its own until the
  // first Recompute.
  ComboofsetCalc1->setEditText(QStringLiteral("0,0"));
  layout->addWidget(ComboofsetCalc1, 0, 1, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 4);
  RadioJochu = new QRadioButton(QStringLiteral("常駐"), this);
  RadioJochu->setToolTip(QStringLiteral("常にｵﾌｾｯﾄ数値で作図"));
  RadioCtrl = new QRadioButton(QStringLiteral("Ctrl"), this);
  RadioCtrl->setToolTip(QStringLiteral("Ctrl+ﾏｳｽｸﾘｯｸのみｵﾌｾｯﾄ数値で作図"));
  (c_.FOfsetRen ? RadioJochu : RadioCtrl)->setChecked(true);
  layout->addWidget(RadioJochu, 1, 0, 1, 2);
  layout->addWidget(RadioCtrl, 1, 2, 1, 2);
  // There is no OK button: the two switches write to the canvas the moment they are clicked.
  // setChecked() above does not emit clicked, so setting the first state writes nothing back.
  connect(RadioJochu, &QRadioButton::clicked, this, [this] { c_.FOfsetRen = true; });
  connect(RadioCtrl, &QRadioButton::clicked, this, [this] { c_.FOfsetRen = false; });
  // The order is tied to OffsetForDirection: entry i is direction i there, so a caption moved here
  // without its case would shift the drawing the wrong way.
  const char* captions[9] = {"値", "→", "←", "↑", "↓", "↖", "↙", "↘", "↗"};
  const char* hints[9] = {"ｵﾌｾｯﾄ数値", "右ずれ", "左ずれ", "上ずれ", "下ずれ",
                          "左上ずれ", "左下ずれ", "右下ずれ", "右上ずれ"};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 9; ++i) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(captions[i]));
    b->setToolTip(QString::fromUtf8(hints[i]));
    b->setCheckable(true);
    group->addButton(b, i);
    // Five buttons to a row: 0 to 4 stand in row 2 and 5 to 8 in row 3, so button 7 lands in row
    // 3, column 2.
    layout->addWidget(b, 2 + i / 5, i % 5);
    connect(b, &QToolButton::clicked, this, [this] { Recompute(); });
    Directions[i] = b;
  }
  Directions[0]->setChecked(true);
  // Both objects are watched because the mouse over the text belongs to the inner line edit, while
  // the pointer entering is checked on the box itself.
  ComboofsetCalc1->installEventFilter(this);
  ComboofsetCalc1->lineEdit()->installEventFilter(this);
  connect(ComboofsetCalc1, &CalcComboBase::OnKeyUp, this, [this] { Recompute(); });
  connect(ComboofsetCalc1, &CalcComboBase::OnClick, this, [this] { Recompute(); });
}

// The place is reported when the dialog is destroyed, not when it is hidden, so whatever the
// callback uses must still exist then. An empty callback is skipped.
TFOfset1::~TFOfset1() {
  if (closed_) closed_(frameGeometry().topLeft());
}

// Every change of text or direction comes through here and is worked out afresh from the typed
// pair, so directions do not add up. With 1000,500 typed, ↑ gives 0,500 and a following ↙ gives
// -1000,-500. The canvas gets the result immediately.
void TFOfset1::Recompute() {
  const auto [x, y] = PairValues(ComboofsetCalc1, false);
  int dir = 0;
  // The button group keeps one button down at a time, so at most one index matches; 0, the pair as
  // typed, stands if none does.
  for (int i = 0; i < 9; ++i)
    if (Directions[i]->isChecked()) dir = i;
  const Tpointdbl o = OffsetForDirection(dir, x, y);
  _ofs_x = o.x;
  _ofs_y = o.y;
  c_.SunPo.ofs_x = o.x;
  c_.SunPo.ofs_y = o.y;
}

// Both values are read before the text is replaced: 100,200 becomes 200,100. Recompute then reads
// the new text, so the swapped pair goes to the canvas with the current direction applied.
void TFOfset1::SwapPair() {
  const auto [x, y] = PairValues(ComboofsetCalc1, false);
  ComboofsetCalc1->setEditText(Format(QStringLiteral("%g,%g"), {y, x}));
  ComboofsetCalc1->Anser_B = y;
  ComboofsetCalc1->Anser_H = x;
  Recompute();
  ComboofsetCalc1->lineEdit()->selectAll();
}

bool TFOfset1::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t == QEvent::Enter && watched == ComboofsetCalc1) {
    ComboofsetCalc1->setFocus();
  } else if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // The press is consumed, so a right click swaps the values without reaching the box.
    SwapPair();
    return true;
  } else if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // Unlike the right button, this press goes on to the box, which still has to place its caret
    // or open its list.
    Recompute();
  } else if (t == QEvent::MouseButtonDblClick) {
    // The keypad beside the box; its OK text goes into the box, evaluated as on Enter.
    TFcalc1 pad(this);
    const int x = (parentWidget() ? parentWidget()->frameGeometry().left() : 0) + pos().x() +
                  ComboofsetCalc1->width() + 20;
    pad.move(x, QCursor::pos().y() - 26);
    // exec() returns only once the keypad is closed, and `pad` lives to the end of this branch, so
    // its text can still be read below.
    pad.exec();
    if (pad.ok_cancel) ComboofsetCalc1->setEditText(pad.Edit1->text());
    // The Enter key is sent even when the keypad was cancelled; the box then works on the text it
    // already had. sendEvent delivers before it returns, which is why events on the stack will do
    // here; postEvent would need them on the heap.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(ComboofsetCalc1, &press);
    QCoreApplication::sendEvent(ComboofsetCalc1, &release);
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

// Accepting the event ends a wheel turn that no control in the dialog took.
void TFOfset1::wheelEvent(QWheelEvent* e) { e->accept(); }

// ---- Grid ------------------------------------------------------------------------------------

TFgrid1::TFgrid1(TcadBox& canvas, QWidget* parent) : QDialog(parent), c_(canvas) {
  setWindowTitle(QStringLiteral("グリッド設定"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("ｸﾞﾘｯﾄﾞ間隔　(Ｘ､Ｙ)"), this), 0, 0);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->addItem(QStringLiteral("910,910"));
  // The same setting is passed to PairValues in PairToCanvas; the two have to agree, or the box
  // and the canvas could read one text differently.
  ComboBCalc1->setZerokyohi(true);
  layout->addWidget(ComboBCalc1, 0, 1, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 4);
  auto* divisors = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    Divisors[i] = new QToolButton(this);
    Divisors[i]->setText(QStringLiteral("1/%1").arg(i + 1));
    Divisors[i]->setCheckable(true);
    divisors->addButton(Divisors[i], i);
    layout->addWidget(Divisors[i], 1, i);
    // The number stored is the divisor itself, one more than the index: the button 1/3 has index 2
    // and stores 3. It is written at once, without waiting for OK.
    connect(Divisors[i], &QToolButton::clicked, this, [this, i] { c_.FGridview = static_cast<uint8_t>(i + 1); });
  }
  // Radio buttons exclude each other within one parent widget. The two pairs therefore each get a
  // box of their own; directly on the dialog, choosing a size type would release the show or hide
  // button.
  auto* viewBox = new QWidget(this);
  auto* viewRow = new QHBoxLayout(viewBox);
  HideButton = new QRadioButton(QStringLiteral(" 非表示 "), viewBox);
  ShowButton = new QRadioButton(QStringLiteral("表示"), viewBox);
  viewRow->addWidget(HideButton);
  viewRow->addWidget(ShowButton);
  layout->addWidget(viewBox, 2, 0, 1, 2);
  auto* typeBox = new QWidget(this);
  auto* typeRow = new QHBoxLayout(typeBox);
  RealSize = new QRadioButton(QStringLiteral("実寸法"), typeBox);
  PaperSize = new QRadioButton(QStringLiteral("図寸法(S=1/1)"), typeBox);
  typeRow->addWidget(RealSize);
  typeRow->addWidget(PaperSize);
  layout->addWidget(typeBox, 2, 2, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("最小表示間隔"), this), 3, 0);
  SaEdit1 = new TSaEdit(this);
  SaEdit1->setAlignmentMode(Qt::AlignCenter);
  SaEdit1->setNumberOnly(true);
  SaEdit1->setDotEnabled(true);
  SaEdit1->setLimitEnabled(true);
  SaEdit1->setLimitDecimal(2);
  SaEdit1->setEnterFocusMove(true);
  layout->addWidget(SaEdit1, 3, 1);
  layout->addWidget(new QLabel(QStringLiteral("ﾄﾞｯﾄ"), this), 3, 2);
  AngleLabel = new QLabel(QStringLiteral("ｸﾞﾘｯﾄﾞ角度"), this);
  layout->addWidget(AngleLabel, 4, 0);
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->addItems({"0", "15", "30", "45", "60", "75"});
  layout->addWidget(ComboCalc1, 4, 1);
  auto* degree = new QLabel(QStringLiteral("度"), this);
  layout->addWidget(degree, 4, 2);
  BaseButton = new QPushButton(QStringLiteral("基準点変更"), this);
  AngleButton = new QPushButton(QStringLiteral("角度取得"), this);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
  layout->addWidget(BaseButton, 5, 0);
  layout->addWidget(AngleButton, 5, 1);
  layout->addWidget(OkButton, 5, 2);
  layout->addWidget(CancelButton, 5, 3);

  // Creation: the canvas's grid.
  const uint8_t view = c_.FGridview;
  // One field holds both visibility and divisor: 1 to 4 show the grid with that divisor, so 3
  // presses Divisors[2]. Other values, 0 among them, count as hidden, with 1/1 pressed ready for
  // showing.
  if (view >= 1 && view <= 4) {
    ShowButton->setChecked(true);
    Divisors[view - 1]->setChecked(true);
  } else {
    HideButton->setChecked(true);
    Divisors[0]->setChecked(true);
  }
  (c_.FGridType ? PaperSize : RealSize)->setChecked(true);
  ComboBCalc1->setEditText(Format(QStringLiteral("%f,%f"), {c_.SunPo.Grd_x, c_.SunPo.Grd_y}));
  ComboBCalc1->Anser_B = c_.SunPo.Grd_x;
  ComboBCalc1->Anser_H = c_.SunPo.Grd_y;
  SaEdit1->setText(QString::number(c_.FGridviewHaba));
  // A working copy: the angle reaches the canvas in OkClick, so changes to `_kakudo` before that
  // leave the grid's angle alone.
  _kakudo = c_.SunPo.Grd_Kakudo;
  ComboCalc1->setEditText(Format(QStringLiteral("%f"), {_kakudo}));
  ComboCalc1->Anser = _kakudo;

  // Hiding overwrites the divisor with 0, so showing again takes it from the button that is still
  // down.
  connect(ShowButton, &QRadioButton::clicked, this, [this] {
    for (int i = 0; i < 4; ++i)
      if (Divisors[i]->isChecked()) c_.FGridview = static_cast<uint8_t>(i + 1);
  });
  // Hiding finishes the dialog at once without OkClick, so an angle or smallest spacing entered
  // before it is not stored.
  connect(HideButton, &QRadioButton::clicked, this, [this] {
    c_.FGridview = 0;
    c_.GridData_clear();
    accept();
  });
  connect(RealSize, &QRadioButton::clicked, this, [this] { c_.FGridType = false; });
  connect(PaperSize, &QRadioButton::clicked, this, [this] { c_.FGridType = true; });
  connect(ComboBCalc1, &CalcComboBase::OnKeyUp, this, [this] { PairToCanvas(); });
  connect(ComboBCalc1, &CalcComboBase::OnClick, this, [this] { PairToCanvas(); });
  // Only Enter brings the angle into range and rewrites the text; doing that on other keys would
  // change the number under the user's hands while it is being typed.
  connect(ComboCalc1, &CalcComboBase::OnKeyUp, this, [this](int key) {
    if (IsEnterKey(key)) AngleEnter();
    else _kakudo = ComboCalc1->Anser;
  });
  connect(ComboCalc1, &CalcComboBase::OnClick, this, [this] { _kakudo = ComboCalc1->Anser; });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  // Cancel only closes. Spacing, divisor and size type have gone to the canvas as they were
  // changed and stay; the angle and the smallest spacing are left out.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The size type is stored before the command is left with the canvas. The dialog then closes so
  // that the drawing can take the next clicks; the angle and smallest spacing entered are not
  // stored on this way out.
  connect(BaseButton, &QPushButton::clicked, this, [this] {
    c_.FGridType = PaperSize->isChecked();
    c_.dtcommand_Stock(dtGridkizyunTen);
    accept();
  });
  connect(AngleButton, &QPushButton::clicked, this, [this] {
    c_.dtcommand_Stock(dtGridKakudo);
    accept();
  });
  // One filter serves two purposes: the three boxes take the focus when the pointer enters, and
  // the two labels reset the angle when clicked.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBCalc1, ComboCalc1, SaEdit1, AngleLabel, degree})
    w->installEventFilter(this);
  degree->setObjectName(QStringLiteral("DegreeLabel"));
}

// Runs on key and list events of the box, so the canvas's spacing follows the typing, and once
// more from OkClick.
void TFgrid1::PairToCanvas() {
  const auto [x, y] = PairValues(ComboBCalc1, true);
  c_.SunPo.Grd_x = x;
  c_.SunPo.Grd_y = y;
}

void TFgrid1::AngleEnter() {
  // The box has evaluated its text; the angle is brought below 90 and shown.
  _kakudo = GridAngleOf(ComboCalc1->Anser);
  // Anser is set along with the text because OkClick takes the angle from Anser; with the old
  // value left there, OK would store the angle from before the reduction.
  ComboCalc1->setEditText(Format(QStringLiteral("%f"), {_kakudo}));
  ComboCalc1->Anser = _kakudo;
}

// The pair is read again because its text may have changed without a key or list event, for
// example by a drop. The angle comes from Anser, not from the text. A smallest spacing that is no
// number keeps the canvas's present one.
void TFgrid1::OkClick() {
  PairToCanvas();
  _kakudo = ComboCalc1->Anser;
  c_.FGridType = PaperSize->isChecked();
  c_.SunPo.Grd_Kakudo = _kakudo;
  // The smallest spacing is a whole number of dots: a fraction is rounded.
  c_.FGridviewHaba = RoundInt32Sat(NumberOr(SaEdit1->text(), c_.FGridviewHaba));
  accept();
}

bool TFgrid1::eventFilter(QObject* watched, QEvent* e) {
  // The event is not consumed, so the box still does its own work on entry.
  if (e->type() == QEvent::Enter && (watched == ComboBCalc1 || watched == ComboCalc1 || watched == SaEdit1))
    FocusAndSelect(static_cast<QWidget*>(watched));
  // The only labels watched are the angle's caption and its degree sign; releasing the mouse on
  // either sets the angle box to zero. `_kakudo` can stay behind, since OkClick reads it from
  // Anser again.
  if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
    ComboCalc1->setEditText(QStringLiteral("0.0"));
    ComboCalc1->Anser = 0;
  }
  return QDialog::eventFilter(watched, e);
}

// ---- Ruler ticks -----------------------------------------------------------------------------

TFmomori1::TFmomori1(RulerSettingsRec& ruler, QWidget* parent) : QDialog(parent), r_(ruler) {
  setWindowTitle(QStringLiteral("目盛り設定"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Ｘ､Ｙ間隔"), this), 0, 0);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->addItems({"455,455", "910,910", "1000,1000", "1500,1500", "2000,2000", "3000,3000",
                         "4000,4000", "5000,5000", "6000,6000"});
  layout->addWidget(ComboBCalc1, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("(実寸)"), this), 0, 2);
  layout->addWidget(new QLabel(QStringLiteral("目盛突出"), this), 1, 0);
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setSeisu(true);
  ComboCalc1->addItems({"2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "15"});
  layout->addWidget(ComboCalc1, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("個毎"), this), 1, 2);
  const QStringList heights{"1", "2", "3", "4", "5", "6", "7", "8"};
  layout->addWidget(new QLabel(QStringLiteral("①目盛高さ"), this), 2, 0);
  ComboCalc2 = new TComboCalc(this);
  ComboCalc2->addItems(heights);
  layout->addWidget(ComboCalc2, 2, 1);
  layout->addWidget(new QLabel(QStringLiteral("②目盛高さ"), this), 3, 0);
  ComboCalc3 = new TComboCalc(this);
  ComboCalc3->addItems(heights);
  layout->addWidget(ComboCalc3, 3, 1);
  layout->addWidget(new QLabel(QStringLiteral("mm (図寸)"), this), 3, 2);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  layout->addWidget(OkButton, 4, 1);
  layout->addWidget(cancel, 4, 2);

  // The record is only read here. OkClick alone writes it, so cancelling leaves the ruler as it
  // was.
  ComboBCalc1->setEditText(Format(QStringLiteral("%g,%g"), {r_.Memori_Lx, r_.Memori_Ly}));
  ComboBCalc1->Anser_B = r_.Memori_Lx;
  ComboBCalc1->Anser_H = r_.Memori_Ly;
  // The numbering crosses over: the first height box belongs to Memori_de2 and the second to
  // Memori_de. OkClick writes them back the same way, so both places must change together.
  ComboCalc2->setEditText(FormatG(r_.Memori_de2));
  ComboCalc3->setEditText(FormatG(r_.Memori_de));
  ComboCalc1->setEditText(FormatD(r_.Memori_totukan));
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBCalc1, ComboCalc1, ComboCalc2, ComboCalc3})
    w->installEventFilter(this);
}

// Each field is checked on its own, so one refused value does not hold back the others: 0,500
// keeps the old x spacing and stores 500 for y. The dialog closes in any case, without a message.
void TFmomori1::OkClick() {
  const auto [x, y] = PairValues(ComboBCalc1, false);
  if (x > 0) r_.Memori_Lx = x;
  if (y > 0) r_.Memori_Ly = y;
  // Text that is no number and a number out of range end differently: letters give the default 4,
  // which is stored, while 0 or a negative number keeps the old height. The second height works
  // the same way with 2.
  const double tall = NumberOr(Trim(ComboCalc2->currentText()), 4);
  if (tall > 0) r_.Memori_de2 = tall;
  const double plain = NumberOr(Trim(ComboCalc3->currentText()), 2);
  if (plain > 0) r_.Memori_de = plain;
  int64_t n = 0;
  if (!TryStrToInt(Trim(ComboCalc1->currentText()), n)) n = 5;
  // The count is read as 64 bits and checked before it is narrowed, so a huge number cannot wrap
  // into the range. 12 is stored, 300 and 0 keep the old count, and text that is no whole number
  // has become 5 above.
  if (n > 0 && n <= 255) r_.Memori_totukan = static_cast<int32_t>(n);
  accept();
}

bool TFmomori1::eventFilter(QObject* watched, QEvent* e) {
  // The cast holds because the filter is installed only on the four boxes, all of them widgets; a
  // watched object of another kind would need a check first.
  if (e->type() == QEvent::Enter) FocusAndSelect(static_cast<QWidget*>(watched));
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
