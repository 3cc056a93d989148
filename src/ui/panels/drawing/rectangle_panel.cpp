// The rectangle panel: the fixed-size rectangle's size, base point, set-back and angle, the
// free-size mode drawn by the continuous drawing, and the size measured from the drawing.
#include "ui/panels/drawing/rectangle_panel.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kelvo {
namespace {

// The free-size rectangle and the measuring run are figures of the continuous drawing.
constexpr uint8_t kFreeRectangleKind = 8;
constexpr uint8_t kMeasureKind = 16;
// The hand-over action to the polygon panel.
constexpr int kPolygonHandOver = 93;
// The hand-over actions to the timber and steel section panels. The constructor asks
// ActionAvailable about the same numbers that the clicks later run, so a button and its action
// stay in step.
constexpr int kTimberHandOver = 89;
constexpr int kSteelHandOver = 90;

QToolButton* Button(QWidget* parent, const QString& caption, const QString& hint) {
  return PanelButton(parent, caption, hint, false);
}

// Writes two numbers in the "B,D" form of the history lists, so a text set by code goes through
// CommitPair like a typed one: 500 and 300 give "500,300".
QString Pair(double a, double b) { return FormatG(a) + QLatin1Char(',') + FormatG(b); }

// Does nothing for a box that is not editable, because QComboBox then has no edit field.
void SelectText(QComboBox* box) {
  if (QLineEdit* edit = box->lineEdit()) edit->selectAll();
}

// The keys and pointer of one value box of the panel (and of its edit field), before the box
// sees them. A size box takes Space as the other mode and keeps the arrows for its own list; the
// other boxes hand the arrows to the canvas like Page Up and Page Down.
class RectangleBoxEvents : public QObject {
 public:
  // The box is the QObject parent, so the filter is deleted with it and box_ needs no check of its
  // own. The two actions come in as functions because the filter has no access to the panel.
  RectangleBoxEvents(QComboBox* box, bool sizeBox, std::function<void()> otherMode, std::function<void()> canvas)
      : QObject(box), box_(box), sizeBox_(sizeBox), otherMode_(std::move(otherMode)), canvas_(std::move(canvas)) {}

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Space is swallowed here, so it cannot be typed into a size pair; it switches between
        // free and fixed size instead.
        if (sizeBox_ && key == Qt::Key_Space) {
          otherMode_();
          return true;
        }
        // The second argument says whether the arrows count as canvas keys too. For a size box
        // they do not, so they fall through to the box and move through its list.
        if (CanvasKey(key, !sizeBox_)) {
          canvas_();
          return true;
        }
        return false;
      }
      case QEvent::Enter:
        // The focus follows the pointer, except into a disabled box. A size box also gets its text
        // selected, so that the next typed digit replaces the old size. The event is passed on, as
        // the box still needs it for its own display.
        if (!box_->isEnabled()) return false;
        box_->setFocus();
        if (sizeBox_) SelectText(box_);
        return false;
      default:
        return false;
    }
  }

 private:
  QComboBox* box_;
  bool sizeBox_;
  std::function<void()> otherMode_, canvas_;
};

// When `box`'s list closes, the box `target` names takes the focus unless it has it.
class FocusAfterList : public QObject {
 public:
  // The list's view sits in a popup container, and it is this container that is hidden when the
  // list closes, so the filter watches it and not the box. The target is a function because the
  // right box can depend on the mode at the time of closing.
  FocusAfterList(QComboBox* box, std::function<QWidget*()> target) : QObject(box), target_(std::move(target)) {
    if (QWidget* popup = box->view()->parentWidget()) popup->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Hide) return false;
    QWidget* t = target_();
    // The target may belong to the mode that is not shown; a hidden box must not be given the
    // focus.
    if (t->isVisible() && !t->hasFocus()) t->setFocus();
    return false;
  }

 private:
  std::function<QWidget*()> target_;
};

}  // namespace

// Builds the boxes of both modes in one row and wires them to the canvas and the settings. No mode
// is entered here: SetUpState, ShowValues and PressStoredMode bring in the stored state. The mode
// memory is entry 1 of the panel state, with 0 for free and 1 for fixed size.
TFrame2::TFrame2(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), modeMemory_(settings().panelState.bytes[1]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  ToolButton1 = Button(this, QStringLiteral("任意"), QStringLiteral("任意寸法"));
  ToolButton2 = Button(this, QStringLiteral("固定"), QStringLiteral("固定寸法"));
  // Auto-exclusive buttons with the same parent release each other. The checkable SpeedButton4 is
  // not auto-exclusive, so it toggles independently of the mode.
  for (QToolButton* b : {ToolButton1, ToolButton2}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
  }
  // This enabled state is also the test for whether free size can be entered: SwitchMode,
  // StepMode, PressStoredMode and FreeSize all read it.
  ToolButton1->setEnabled(FigureKindBuilt(kFreeRectangleKind));
  ComboBox1 = new TComboBCalc(this);
  ComboBox1->setStatusTip(QStringLiteral("四角形BxD寸法（mm）"));
  ComboBox1->setMinimumWidth(90);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setStatusTip(QStringLiteral("四角形BxD寸法（mm）　ただしB=0、D=0のときは自由四角形"));
  ComboBCalc2 = new TComboBCalc(this);
  ComboBCalc2->setStatusTip(QStringLiteral("開始点終了点からの各ずれ(mm)"));
  ComboBox4 = new QComboBox(this);
  // The entries run from 1 to 15, so the count is the index plus one. They are added before the
  // index handler is connected; otherwise the first insertion would select index 0 and overwrite
  // the stored count with 1.
  for (int i = 1; i <= 15; ++i) ComboBox4->addItem(QString::number(i));
  ComboBox4->setStatusTip(QStringLiteral("多重の数"));
  SpeedButton3 = Button(this, QStringLiteral("自由"), QStringLiteral("自由四角形"));
  SpeedButton6 = Button(this, QStringLiteral("距離"), QStringLiteral("数値クリア"));
  // FreeSize loads whichever entry stands first in this list. With "0,0" in front, that is the
  // rectangle with both sides free.
  ComboBCalc1->SetHistory(QStringList{"0,0", "500,500", "1000,1000", "0,200", "0,175", "0,150", "0,125", "0,100"});
  ComboBCalc2->SetHistory(QStringList{"0,0", "50,50", "100,100", "100,-100", "0,100", "100,0"});
  Label3 = new QLabel(QStringLiteral("基点"), this);
  ComboBox3 = new TCombopiBox(this);
  ComboBox3->setStatusTip(QStringLiteral("四角形の基準点位置"));
  ComboBCalc3 = new TComboBCalc(this);
  ComboBCalc3->setStatusTip(QStringLiteral("外周基準点からのずれの距離(mm)"));
  SpeedButton7 = Button(this, QStringLiteral("XYずれ"), QStringLiteral("ずれ数値クリア"));
  ComboBox2 = new TComboCalc(this);
  ComboBox2->setStatusTip(QStringLiteral("四角形の角度入力（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"));
  ComboBox2->setMinimumWidth(70);
  SpeedButton1 = Button(this, QStringLiteral("平行"), QStringLiteral("角度を0度に設定する。"));
  SpeedButton2 = Button(this, QStringLiteral("鉛直"), QStringLiteral("角度を90度に設定する。"));
  SpeedButton5 = Button(this, QStringLiteral("傾き"), QStringLiteral("角度をクリアする。"));
  SpeedButton9 = Button(this, QStringLiteral("度"), QStringLiteral("90度毎"));
  ToolButton7 = Button(this, QStringLiteral("角度取得"), QStringLiteral("線または２点間から角度を取得できる。"));
  ToolButton7->setEnabled(box_.handlers().Bound(dtkakudo));  // the canvas's angle read
  SpeedButton4 = Button(this, QStringLiteral("包絡"),
                        QStringLiteral("配置後、包絡ができる。 [同グル－プ・同レイヤ・同線色・同線種の線のみ可　　□の傾きが "
                                       "0°90°180°270°のみ可]"));
  SpeedButton4->setCheckable(true);
  SpeedButton8 = Button(this, QStringLiteral("測定"), QStringLiteral("作図領域からBXD寸法を取り込む。"));
  SpeedButton8->setEnabled(FigureKindBuilt(kMeasureKind));
  SpeedButton14 = HintButton(this, QStringLiteral("△"), QStringLiteral("|多角形に移行する。"));
  SpeedButton14->setEnabled(host.ActionAvailable(kPolygonHandOver));
  SpeedButton10 = HintButton(this, QStringLiteral("木"), QStringLiteral("|木断面に移行する。"));
  SpeedButton10->setEnabled(host.ActionAvailable(kTimberHandOver));
  SpeedButton11 = HintButton(this, QStringLiteral("H"), QStringLiteral("|鉄骨断面に移行する。"));
  SpeedButton11->setEnabled(host.ActionAvailable(kSteelHandOver));
  // The controls of both modes stand in the same row; ShowMode hides those of the mode not in use.
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton1, ToolButton2, ComboBox1, ComboBCalc1, SpeedButton3,
                                                    Label3, ComboBox3, ComboBox4, ComboBCalc3, SpeedButton7,
                                                    ComboBCalc2, SpeedButton6, ComboBox2, SpeedButton1, SpeedButton2,
                                                    SpeedButton5, SpeedButton9, ToolButton7, SpeedButton4, SpeedButton8,
                                                    SpeedButton14, SpeedButton10, SpeedButton11})
    row->addWidget(w);
  row->addStretch(1);

  ComboBox1->SetHistory({QStringLiteral("100,100"), QStringLiteral("500,500"), QStringLiteral("1000,1000")});
  ComboBCalc3->SetHistory(QStringList{"50,50", "70,70", "75,75", "100,100", "-50,-50", "-60,-60", "-70,-70", "-75,-75"});
  ComboBox2->SetHistory(QStringList{"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60"});

  // The toggled signal also comes from setChecked in SetUpState, which merely writes the same on
  // or off state back.
  connect(SpeedButton4, &QToolButton::toggled, this, [this](bool down) { box_.FBoxHouraku = down ? 1 : 0; });
  connect(ToolButton1, &QToolButton::clicked, this, &TFrame2::FreeSize);
  connect(ToolButton2, &QToolButton::clicked, this, &TFrame2::FixedSize);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ShowAngle(0); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ShowAngle(90); });
  // Text, Anser and the canvas angle are set together. The angle box's handlers copy Anser to the
  // canvas, so an old Anser would bring the cleared angle back.
  connect(SpeedButton5, &QToolButton::clicked, this, [this] {
    ComboBox2->setEditText(QStringLiteral("0"));
    ComboBox2->Anser = 0;
    box_.SunPo.H_kakudo = 0;
  });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] {
    // Each click adds a quarter turn to the current angle and normalizes the sum, so 30 becomes
    // 120. Anser follows for the same reason as in the clearing button.
    box_.SunPo.H_kakudo = NormalizeAngle(box_.SunPo.H_kakudo + 90);
    ComboBox2->setEditText(FormatG(box_.SunPo.H_kakudo));
    ComboBox2->Anser = box_.SunPo.H_kakudo;
  });
  connect(ToolButton7, &QToolButton::clicked, this, [this] { box_.dtcommand_Stock(dtkakudo); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    ComboBCalc3->setEditText(QStringLiteral("0,0"));
    box_.SunPo.bzure_x = box_.SunPo.bzure_y = 0;
    ComboBox1->setFocus();
  });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { Measure(); });
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { this->host.RunHandOverAction(kPolygonHandOver); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { this->host.RunHandOverAction(kTimberHandOver); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { this->host.RunHandOverAction(kSteelHandOver); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    ComboBCalc1->setEditText(QStringLiteral("0,0"));
    // StoreFreeSize evaluates the new text, so the box's values and the settings both become 0.
    StoreFreeSize();
    ComboBCalc1->setFocus();
  });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    ComboBCalc2->setEditText(QStringLiteral("0,0"));
    StoreShifts();
  });
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, [this] { StoreFreeSize(); });
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) StoreFreeSize();
  });
  // The arrows move through the list while the key press is handled, so the pair is taken at
  // key-up, when the new entry stands in the box.
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Up || key == Qt::Key_Down) StoreFreeSize();
  });
  connect(ComboBCalc2, &TComboBCalc::OnClick, this, [this] { StoreShifts(); });
  connect(ComboBCalc2, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) StoreShifts();
  });
  connect(ComboBox4, qOverload<int>(&QComboBox::currentIndexChanged), this, [](int i) {
    // Index -1 means no selection and is ignored. Index 2 stores a count of 3.
    if (i >= 0) settings().drawingValues.Tazyu_Kazu = static_cast<uint16_t>(i + 1);
  });
  connect(ComboBox1, &TComboBCalc::OnClick, this, [this] { StoreSize(); });
  connect(ComboBox1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key) || key == Qt::Key_Up || key == Qt::Key_Down) StoreSize();
  });
  connect(ComboBox1, &TComboBCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Up || key == Qt::Key_Down) StoreSize();
  });
  // Copies the box's evaluated values and does not read its text. A caller that changes the text
  // itself must run CommitPair first, as the swap on a right click does.
  const auto storeSetBack = [this] {
    box_.SunPo.bzure_x = ComboBCalc3->Anser_B;
    box_.SunPo.bzure_y = ComboBCalc3->Anser_H;
  };
  connect(ComboBCalc3, &TComboBCalc::OnClick, this, storeSetBack);
  connect(ComboBCalc3, &TComboBCalc::OnKeyDown, this, [this, storeSetBack](int key, Qt::KeyboardModifiers) {
    if (!IsEnterKey(key)) return;
    storeSetBack();
    ComboBox1->setFocus();
  });
  const auto storeAngle = [this] { box_.SunPo.H_kakudo = ComboBox2->Anser; };
  connect(ComboBox2, &TComboCalc::OnClick, this, storeAngle);
  connect(ComboBox2, &TComboCalc::OnKeyUp, this, [storeAngle](int, Qt::KeyboardModifiers) { storeAngle(); });
  // Also runs when code changes the index, as SetUpState, the label click and the picker do, so
  // each such change stores the base point and moves the focus to the size box. Only the nine
  // positions 0 to 8 are stored.
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0 && i <= 8) box_.SunPo.BoxKiten_ichi = static_cast<uint8_t>(i);
    ComboBox1->setFocus();
  });
  connect(ComboBox3, &TCombopiBox::QubuClick, this, [this](QObject*) { kiten_r_hen(); });
  // A QLabel has no click signal, so the panel's eventFilter catches the press.
  Label3->installEventFilter(this);
  // Right clicks: the pairs swap, the angle turns over.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBCalc3, ComboBox2})
    w->setContextMenuPolicy(Qt::CustomContextMenu);
  // The first CommitPair evaluates what was typed, the second brings the values in line with the
  // swapped text: "500,300" becomes "300,500" with Anser_B at 300. Only the box changes, so each
  // caller must store the pair afterwards.
  const auto swapped = [](TComboBCalc* pairBox) {
    CommitPair(pairBox);
    pairBox->setEditText(Pair(pairBox->Anser_H, pairBox->Anser_B));
    CommitPair(pairBox);
  };
  connect(ComboBox1, &QWidget::customContextMenuRequested, this, [this, swapped] {
    swapped(ComboBox1);
    StoreSize();
  });
  connect(ComboBCalc3, &QWidget::customContextMenuRequested, this, [this, swapped, storeSetBack] {
    swapped(ComboBCalc3);
    storeSetBack();
  });
  connect(ComboBox2, &QWidget::customContextMenuRequested, this, [this] {
    // Changes the sign of the angle, so 30 becomes -30 and a second right click restores it.
    ShowAngle(-box_.SunPo.H_kakudo);
    SelectText(ComboBox2);
  });
  for (TComboBCalc* free : {ComboBCalc1, ComboBCalc2}) free->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ComboBCalc1, &QWidget::customContextMenuRequested, this, [this, swapped] {
    swapped(ComboBCalc1);
    StoreFreeSize();
    SelectText(ComboBCalc1);
  });
  connect(ComboBCalc2, &QWidget::customContextMenuRequested, this, [this, swapped] {
    swapped(ComboBCalc2);
    StoreShifts();
  });

  // Keys, the pointer entering, and the keypad on a double click (its result is evaluated by an
  // Enter: a key-up for the angle box, a key-down for the pairs).
  const auto canvas = [this] { this->host.FocusCanvas(); };
  const auto otherMode = [this] { SwitchMode(); };
  for (QComboBox* b : std::initializer_list<QComboBox*>{ComboBox1, ComboBCalc1, ComboBCalc2, ComboBCalc3, ComboBox2,
                                                        ComboBox3, ComboBox4}) {
    // Only the two size boxes get Space as the mode switch and keep their arrows. One filter
    // object serves both the box and its edit field, which is a widget of its own with its own
    // events.
    auto* events = new RectangleBoxEvents(b, b == ComboBox1 || b == ComboBCalc1, otherMode, canvas);
    b->installEventFilter(events);
    if (QLineEdit* edit = b->lineEdit()) edit->installEventFilter(events);
  }
  // The pointer is captured by value, because the loop variable is gone by the time the box is
  // double-clicked.
  for (TComboBCalc* pair : {ComboBox1, ComboBCalc1, ComboBCalc2, ComboBCalc3})
    connect(pair, &TComboBCalc::OnDblClick, this, [pair] { OpenCalcKeypad(pair, true); });
  connect(ComboBox2, &TComboCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboBox2, true); });
  // A closed list hands the focus back to a size box: the angle box's to the current mode's.
  const auto fixedBox = [this]() -> QWidget* { return ComboBox1; };
  const auto freeBox = [this]() -> QWidget* { return ComboBCalc1; };
  // The angle box is used in both modes, so the mode button is read when the list closes. The
  // other boxes below belong to one mode and have a fixed target.
  new FocusAfterList(ComboBox2, [this]() -> QWidget* { return ToolButton1->isChecked() ? ComboBCalc1 : ComboBox1; });
  new FocusAfterList(ComboBox3, fixedBox);
  new FocusAfterList(ComboBCalc3, fixedBox);
  new FocusAfterList(ComboBox4, freeBox);
  new FocusAfterList(ComboBCalc2, freeBox);
}

// Leaves free size for fixed size and the reverse. Where free size is disabled, the result is
// fixed size whatever the current mode.
void TFrame2::SwitchMode() {
  if (ToolButton1->isChecked() || !ToolButton1->isEnabled()) FixedSize();
  else FreeSize();
}

// The modes do not wrap round: a negative step goes to free size if it is enabled, any other step
// to fixed size. A step towards the current mode enters it again.
void TFrame2::StepMode(int step) {
  if (step < 0 && ToolButton1->isEnabled()) FreeSize();
  else FixedSize();
}

// A press on the label resets the choice beside it: base point 4 in fixed size, a count of 1 in
// free size. The mode is told by the canvas command, so during a measuring run, which uses
// dtDrafRen, the press changes nothing. The index handlers store the new value.
bool TFrame2::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label3 && e->type() == QEvent::MouseButtonPress) {
    if (box_.FButonType == dtBoxsunpo) ComboBox3->setCurrentIndex(4);
    else if (box_.FButonType == dtDrafRenbox) ComboBox4->setCurrentIndex(0);
  }
  return CommandPanel::eventFilter(watched, e);
}

// The base point and multiple-count boxes are left out; their choices are kept in BoxKiten_ichi
// and Tazyu_Kazu.
QList<QComboBox*> TFrame2::StoredBoxes() const { return {ComboBox1, ComboBCalc1, ComboBCalc2, ComboBCalc3, ComboBox2}; }

void TFrame2::SetUpState() {
  // A measuring run left open must not claim the next finished step.
  sokuteiHan = false;
  box_.SwitchCommand(dtBoxsunpo, Keep::Everything);
  box_.SunPo.H_kakudo = 0;
  SpeedButton4->setChecked(box_.FBoxHouraku != 0);
  // A stored position above 8 has no entry here, so position 4 is shown for it.
  ComboBox3->setCurrentIndex(box_.SunPo.BoxKiten_ichi <= 8 ? box_.SunPo.BoxKiten_ichi : 4);
}

// Each pair is committed after its text is set. Without this the box would show the stored numbers
// while Anser_B and Anser_H still held older ones, which the store handlers would then copy back.
void TFrame2::ShowValues() {
  ComboBCalc3->setEditText(Pair(box_.SunPo.bzure_x, box_.SunPo.bzure_y));
  CommitPair(ComboBCalc3);
  const DrawingValuesRec& v = settings().drawingValues;
  ComboBCalc2->setEditText(Pair(v.Zure_S, v.Zure_E));
  CommitPair(ComboBCalc2);
}

void TFrame2::PressStoredMode() {
  // Free size needs the rectangle figure of the continuous drawing; without it fixed size opens.
  if (modeMemory_ == 0 && ToolButton1->isEnabled()) {
    // setChecked does not emit clicked, so the mode's handler is called directly. A stored value
    // above 1 presses neither button.
    ToolButton1->setChecked(true);
    FreeSize();
  } else if (modeMemory_ <= 1) {
    ToolButton2->setChecked(true);
    FixedSize();
  }
}

QWidget* TFrame2::FirstBox() const { return ComboBox1; }

void TFrame2::FreeSize() {
  // The right-click note in CadMessage calls this without asking whether free size is available,
  // so the check has to stand here; the current mode then remains.
  if (!ToolButton1->isEnabled()) return;
  sokuteiHan = false;
  modeMemory_ = 0;
  box_.SwitchCommand(dtDrafRenbox);
  ToolButton1->setChecked(true);
  // The rectangles are the continuous drawing's kind 8, each committed at its second click.
  DrawingValuesRec& v = settings().drawingValues;
  box_.Ftanren_Han = false;
  // The kind has to be set on each entry, because Measure puts its own kind here and
  // TakeMeasuredSize leaves 0.
  v.RenSakuga_Typ = kFreeRectangleKind;
  v.LineTypeKeep = kFreeRectangleKind;
  box_.SunPo.renbox = kFreeRectangleKind;
  ShowAngle(box_.SunPo.H_kakudo);
  ShowMode(true);
  Label3->setText(QStringLiteral("多重"));
  // Entering the mode takes the first list entry, not the text last left in the box; with an empty
  // list the text stays. StoreFreeSize must come after this, as it reads the text.
  if (ComboBCalc1->count() > 0) ComboBCalc1->setEditText(ComboBCalc1->itemText(0));
  StoreFreeSize();
  // A count outside 1 to 15 becomes 1. The setting is also written directly, because
  // setCurrentIndex(0) sends no signal when index 0 is already selected.
  if (v.Tazyu_Kazu > 15 || v.Tazyu_Kazu < 1) {
    ComboBox4->setCurrentIndex(0);
    v.Tazyu_Kazu = 1;
  } else {
    ComboBox4->setCurrentIndex(v.Tazyu_Kazu - 1);
  }
  ComboBCalc1->setFocus();
}

// Swaps the controls that belong to one mode. The angle controls, the label and the hand-over
// buttons serve both and stay visible.
void TFrame2::ShowMode(bool free) {
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBCalc1, ComboBox4, SpeedButton3, ComboBCalc2, SpeedButton6})
    w->setVisible(free);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox3, ComboBCalc3, SpeedButton7, SpeedButton4,
                                                    SpeedButton8})
    w->setVisible(!free);
}

// CommitPair comes first because Anser_B and Anser_H hold the last evaluated pair, not the text
// now in the box.
void TFrame2::StoreFreeSize() {
  CommitPair(ComboBCalc1);
  settings().drawingValues.Box_B = ComboBCalc1->Anser_B;
  settings().drawingValues.Box_D = ComboBCalc1->Anser_H;
}

// The two numbers are the shifts from the start and end points: "50,100" stores 50 in Zure_S and
// 100 in Zure_E.
void TFrame2::StoreShifts() {
  CommitPair(ComboBCalc2);
  settings().drawingValues.Zure_S = ComboBCalc2->Anser_B;
  settings().drawingValues.Zure_E = ComboBCalc2->Anser_H;
}

// Also ends a measuring run without taking a size, since it clears sokuteiHan and leaves the
// continuous drawing. The angle carries over from the other mode.
void TFrame2::FixedSize() {
  sokuteiHan = false;
  modeMemory_ = 1;
  box_.SwitchCommand(dtBoxsunpo);
  // Needed because Space, mode steps and canvas notes arrive here without a click on the button.
  ToolButton2->setChecked(true);
  ShowMode(false);
  Label3->setText(QStringLiteral("基点"));
  if (ComboBox1->count() > 0) ComboBox1->setEditText(ComboBox1->itemText(0));
  StoreSize();
  ShowAngle(box_.SunPo.H_kakudo);
  ComboBox1->setFocus();
}

void TFrame2::StoreSize() {
  CommitPair(ComboBox1);
  box_.SunPo.Box_bd = {ComboBox1->Anser_B, ComboBox1->Anser_H};
}

// The kelvo:: qualifier is required: inside the class the plain name finds this one-argument
// member and hides the free function.
void TFrame2::ShowAngle(double a) { kelvo::ShowAngle(ComboBox2, box_.SunPo.H_kakudo, a); }

// Returns true for the notes handled here and false for the others.
bool TFrame2::CadMessage(int code) {
  switch (code) {
    case panel_note::kValueRead:
      ShowAngle(NormalizeAngle(box_.SunPo.H_kakudo));
      if (box_.FButonType == dtBoxsunpo) ComboBox1->setFocus();
      return true;
    case panel_note::kRightClickRead:
      // The switch goes by the canvas command and not by the pressed button. During a measuring
      // run the command is not dtBoxsunpo, so the right click drops the run and returns to fixed
      // size.
      if (box_.FButonType == dtBoxsunpo) FreeSize();
      else FixedSize();
      return true;
    case panel_note::kStepDone:
      // This test must come before the drawing call, or the measured figure would be handled as a
      // finished free rectangle.
      if (sokuteiHan) {
        TakeMeasuredSize();
        return true;
      }
      // A free rectangle is complete at its second click.
      DrafRen_Zikou(box_, false, 0);
      host.RefreshWriteGroupContent();
      return true;
    default:
      return false;
  }
}

// Borrows the continuous drawing for the measurement. The flag makes the next kStepDone go to
// TakeMeasuredSize; modeMemory_ and the mode buttons stay as they are.
void TFrame2::Measure() {
  box_.SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = kMeasureKind;
  sokuteiHan = true;
}

void TFrame2::TakeMeasuredSize() {
  sokuteiHan = false;
  settings().drawingValues.RenSakuga_Typ = 0;
  // Switches the command directly and does not call FixedSize, which would load the first list
  // entry into the size box.
  box_.SwitchCommand(dtBoxsunpo);
  // The measurement is in paper mm; the size box holds real lengths.
  const double s = WriteScale(box_);
  const RFirstData3Rec& m = settings().RFirstData3;
  // With a factor of 100, a measured 10 by 5 becomes "1000,500". StoreSize then passes it to the
  // canvas like a typed size.
  ComboBox1->setEditText(Pair(m.HWaku_B * s, m.HWaku_H * s));
  StoreSize();
  ComboBox1->setFocus();
  if (ComboBox1->lineEdit()) ComboBox1->lineEdit()->selectAll();
}

// The picker can return a base point, an angle or both. A KitenNo outside 0 to 8 leaves the base
// point alone, and a keka_kakudo of -100 means no angle was chosen, so the current one is shown
// again.
void TFrame2::kiten_r_hen() {
  const KitenChoice c = RunKitenPicker(this, ComboBox3->currentIndex(), true);
  if (c.KitenNo >= 0 && c.KitenNo <= 8) {
    ComboBox3->setCurrentIndex(c.KitenNo);
    // Stored directly as well, because choosing the position already shown sends no index signal.
    box_.SunPo.BoxKiten_ichi = static_cast<uint8_t>(c.KitenNo);
  }
  ShowAngle(c.keka_kakudo != -100 ? c.keka_kakudo : box_.SunPo.H_kakudo);
  ComboBox1->setFocus();
}

}  // namespace kelvo
