// The text panel: its boxes and buttons, the set-up, the notifications of the text command and
// the dialogs it opens.
#include "ui/panels/text/text_panel.h"

#include "canvas/commands/calc_notices.h"
#include "canvas/commands/text/text_command.h"
#include "geometry/point_angle.h"
#include "geometry/serial_label.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/choice_popup.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/registered_strings_dialog.h"
#include "ui/panels/text/text_base_point_dialog.h"
#include "ui/panels/text/text_input_edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QWheelEvent>

namespace kelvo {
namespace {

// The main window's actions the panel hands over to.
constexpr int kBulkInputAction = 66;
constexpr int kLeaderAction = 85;
// History entries the main window keeps while the panel is closed.
constexpr int kKeptHistory = 21;
// The value of y_t for vertical writing. The tests compare for equality, so 0, which
// VerticalSwitched stores for horizontal, and other values read as horizontal.
constexpr uint8_t kVertical = 32;

// The angle of a text along the X axis in the writing direction: a horizontal text runs at 0, a
// vertical one down the page at 270.
double AngleAlongX(const RkoteiSun& sp) { return sp.y_t == kVertical ? 270 : 0; }

// The position in this list is the frame kind: it becomes the menu action's data and is stored in
// Mozi_Waku_syu. Reordering would change what a stored kind means, and the loop that builds the
// menu counts to 8.
const char* const kFrameKinds[] = {"四角枠", "円枠", "楕円枠", "円弧+線枠", "下線", "取り消し線", "◁三角", "三角▷"};
const char* const kSymbols[] = {"ｍ^u2", "ｍ^u3", "Ｍ^u2", "Ｍ^u3", "坪", "＝", "≒", "±", "∴", "※", "■", "●",
                                "▼", "帖", "W X H", "##0/0/0/0/0/1", "～"};

}  // namespace

// Builds the widgets and menus and connects them. The current values are filled in by SetUpState
// and ShowValues, not here.
TFrame5::TFrame5(PanelHost& host, QWidget* parent) : CommandPanel(host, parent), box_(host.PanelCanvas()) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  // The history is kept by the panel's own code, such as PutAtTopOfHistory and PickList, so Qt
  // must not add an entry when Enter is pressed.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  SetHint(ComboBox1, QStringLiteral("|文字入力"));
  // The box takes the room the buttons leave, up to its set width.
  ComboBox1->setMinimumWidth(200);
  ComboBox1->setMaximumWidth(385);
  ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ComboBox1->view()->setMinimumWidth(600);
  ComboBox1->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
  overwrite_ = new OverwriteTyping(ComboBox1->lineEdit());
  ComboBox3 = new QComboBox(this);
  SetHint(ComboBox3, QStringLiteral("|書込み文字NO"));
  ComboBox3->view()->setMinimumWidth(240);
  // The chosen style is read whole (number, width, height, spacing): the box is as wide as its
  // longest line, and the text box beside it gives up the room.
  ComboBox3->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ComboBox3->setMinimumWidth(60);
  ComboBox2 = new TCombopiBox(this);
  SetHint(ComboBox2, QStringLiteral("|文字基準点"));
  ComboBox4 = new TComboCalc(this);
  ComboBox4->setMainasu(true);
  SetHint(ComboBox4, QStringLiteral("|文字角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"));
  ComboBox4->setMinimumWidth(70);
  ComboBox4->SetHistory({"0", "15", "30", "45", "60", "90", "180", "270", "-15", "-30", "-45", "-60", "-90"});
  ComboBox4->setContextMenuPolicy(Qt::CustomContextMenu);
  ComboBox5 = new QComboBox(this);
  ComboBox5->addItems({QStringLiteral("自由"), QStringLiteral("X"), QStringLiteral("Y")});
  ComboBox5->setContextMenuPolicy(Qt::CustomContextMenu);

  SpeedButton26 = HintButton(this, QStringLiteral("─"), QStringLiteral("|Ｘ軸平行(文字角度 0度)"));
  SpeedButton3 = HintButton(this, QStringLiteral("│"), QStringLiteral("|Ｙ軸平行（文字角度 90度）"));
  SpeedButton10 = HintButton(this, QStringLiteral("度"), QStringLiteral("+90度"));
  SpeedButton8 = HintButton(this, QStringLiteral("角度毎"), QStringLiteral("左クリック：角度加算　右クリック：角度減算"));
  SpeedButton13 = HintButton(this, QStringLiteral("固"), QStringLiteral("文字を拾っても角度を変えない"), true);
  SpeedButton1 = HintButton(this, QStringLiteral("角取得"), QStringLiteral("線から角度を取得する"));
  SpeedButton2 = HintButton(this, QStringLiteral("横"), QStringLiteral("横書き／縦書き"), true);
  SpeedButton5 = HintButton(this, QStringLiteral("文字削除"), QStringLiteral("文字削除"));
  SpeedButton11 = HintButton(this, QStringLiteral("NO"), QStringLiteral("文字種設定"));
  SpeedButton4 = HintButton(this, QStringLiteral("＝"), QStringLiteral("|左クリック（計算式+計算結果）：右クリック（計算結果）"));
  SpeedButton12 = HintButton(this, QStringLiteral("±"), QStringLiteral("左クリック：値増加　右クリック：値減少"));
  SpeedButton6 = HintButton(this, QStringLiteral("枠"),
                        QStringLiteral("|左ｸﾘｯｸ（文字+枠線を作図）：　右ｸﾘｯｸ（枠ﾀｲﾌﾟ選択）"), true);
  SpeedButton7 = HintButton(this, QStringLiteral("基"), QStringLiteral("|基点ずれ、文字外周線設定"));
  SpeedButton9 = HintButton(this, QStringLiteral("単"), QStringLiteral("|登録文字を選択"));
  SpeedButton14 = HintButton(this, QStringLiteral("▽"), QStringLiteral("|左クリック:一括入力  右クリック:クリップボード文字選択"));
  SpeedButton16 = HintButton(this, QStringLiteral("引"),
                         QStringLiteral("|引き出し線に移行する。移行後も入力文字をそのまま使用する"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           ComboBox1, SpeedButton4, SpeedButton12, SpeedButton9, SpeedButton14, ComboBox3, SpeedButton11, ComboBox2,
           SpeedButton7, SpeedButton6, ComboBox4, SpeedButton26, SpeedButton3, SpeedButton10, SpeedButton8,
           SpeedButton13, SpeedButton1, SpeedButton2, ComboBox5, SpeedButton5, SpeedButton16})
    row->addWidget(w);

  // States and hand-overs that are not in the program yet are offered disabled.
  SpeedButton1->setEnabled(box_.handlers().Bound(dtkakudo));
  SpeedButton5->setEnabled(box_.handlers().Bound(dtMoziDel));
  SpeedButton16->setEnabled(host.ActionAvailable(kLeaderAction));

  FrameMenu = new QMenu(this);
  for (int k = 0; k < 8; ++k) {
    QAction* a = FrameMenu->addAction(QString::fromUtf8(kFrameKinds[k]), this, [this, k] { ChooseFrameKind(k); });
    a->setCheckable(true);
    // The loops that set the check marks compare this number with the current frame kind.
    a->setData(k);
  }
  SymbolMenu = new QMenu(this);
  for (const char* s : kSymbols) {
    const QString symbol = QString::fromUtf8(s);
    SymbolMenu->addAction(symbol, this, [this, symbol] { InsertSymbol(symbol); });
  }

  // Buttons that answer both mouse buttons, the boxes' keys and wheel, and the panel's own
  // pointer entry are watched directly.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton4, SpeedButton12, SpeedButton8, SpeedButton6,
                                                    SpeedButton7, SpeedButton9, SpeedButton14, ComboBox1,
                                                    ComboBox1->lineEdit(), ComboBox3, ComboBox2, ComboBox4,
                                                    ComboBox5, this})
    w->installEventFilter(this);

  // textChanged also fires when code changes the text, so SetInputText reaches TextEdited too. To
  // stop it, the line edit itself must be blocked, as CadMessage does; blocking the combo box is
  // not enough.
  connect(ComboBox1->lineEdit(), &QLineEdit::textChanged, this, [this] { TextEdited(); });
  connect(ComboBox1->lineEdit(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    FillTextBoxMenu(
        menu, ComboBox1->lineEdit(), true, [this] { TextEdited(); },
        [this] {
          // Clearing a combo box empties its edit line along with the list, so the typed text is
          // saved and put back.
          const QString keep = ComboBox1->currentText();
          ComboBox1->clear();
          ComboBox1->setEditText(keep);
        });
    menu.exec(ComboBox1->lineEdit()->mapToGlobal(at));
  });
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    // Rows count from 0 and styles from 1: row 0 selects style 1, row 59 style 60.
    if (i >= 0 && i < 60) box_.FMozi_No = static_cast<uint8_t>(i + 1);
    Mozi_Saisakuga(box_, false);
  });
  // activated reports only the user's choices, so the setCurrentIndex in ApplyBasePoint does not
  // lead back here.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this](int i) { ApplyBasePoint(i); });
  connect(ComboBox2, &TCombopiBox::QubuClick, this, [this](QObject*) { kiten_r_hen(); });
  const auto storeAngle = [this] { box_.SunPo.H_kakudo = ComboBox4->Anser; };
  connect(ComboBox4, &TComboCalc::OnClick, this, storeAngle);
  connect(ComboBox4, &TComboCalc::OnKeyUp, this, [this, storeAngle](int key, Qt::KeyboardModifiers) {
    // Each key stores the angle, but the text is redrawn only at Enter.
    storeAngle();
    if (IsEnterKey(key)) Mozi_Saisakuga(box_, false);
  });
  connect(ComboBox4, &QWidget::customContextMenuRequested, this, [this] {
    // A right click turns the sign: 30 becomes -30, and a second click brings 30 back.
    ShowAngle(-box_.SunPo.H_kakudo);
    ComboBox1->setFocus();
  });
  connect(ComboBox4, &TComboCalc::OnDblClick, this, [this] {
    OpenCalcKeypad(ComboBox4);
    box_.SunPo.H_kakudo = ComboBox4->Anser;
    Mozi_Saisakuga(box_, false);
  });
  // Unlike activated, this signal also follows changes made in code, so the right-click cycle
  // below stores its mode here as well. The index -1 of an empty box is ignored.
  connect(ComboBox5, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) box_.SunPo.MHeikoEncyoku = i;
  });
  // A right click steps through the three modes and wraps: from index 2, (2 + 1) % 3 gives 0.
  connect(ComboBox5, &QWidget::customContextMenuRequested, this,
          [this] { ComboBox5->setCurrentIndex((ComboBox5->currentIndex() + 1) % 3); });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] { ShowAngle(AngleAlongX(box_.SunPo)); });
  // For a vertical text the pair of axis buttons works the other way: along X it needs 270, and
  // along Y it is 0.
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { ShowAngle(box_.SunPo.y_t == kVertical ? 0 : 90); });
  // Starts from the stored angle, not from the box. From 300 the sum is 390, which NormalizeAngle
  // then reduces.
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { ShowAngle(NormalizeAngle(box_.SunPo.H_kakudo + 90)); });
  // toggled also fires for setChecked, so when ShowValues changes the button the same value is
  // simply written back.
  connect(SpeedButton13, &QToolButton::toggled, this, [](bool down) { settings().drawing.MoziKakuKotei = down; });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { box_.dtcommand_Stock(dtkakudo); });
  // clicked and not toggled: VerticalSwitched calls setChecked on this button, and toggled would
  // run it a second time. The frame button below is connected this way for the same reason.
  connect(SpeedButton2, &QToolButton::clicked, this, [this](bool down) { VerticalSwitched(down); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] {
    box_.SwitchCommand(dtMoziDel);
  });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] {
    // `this->` is needed because plain `host` names the constructor's parameter, which the lambda
    // does not capture.
    this->host.OpenSettingsDialog();
    // The settings dialog can change the styles, so the lines are built again from the current
    // ones.
    FillTextStyleList();
  });
  connect(SpeedButton6, &QToolButton::clicked, this, [this](bool down) { FramesSwitched(down); });
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame5::LeaderHandOver);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame5::BasePointSettings);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame5::OpenRegisteredStrings);
}

QList<QComboBox*> TFrame5::StoredBoxes() const { return {ComboBox4}; }

bool TFrame5::_uwagaki() const { return overwrite_->On(); }

QWidget* TFrame5::FirstBox() const { return ComboBox1; }

QStringList TFrame5::History() const {
  QStringList items;
  for (int i = 0; i < ComboBox1->count(); ++i) items.append(ComboBox1->itemText(i));
  return items;
}

QString TFrame5::InputText() const { return ComboBox1->currentText(); }

// When the text differs, setEditText already stores and redraws it through TextEdited. An
// unchanged text emits no signal, and the assignment below makes sure MoziRetu holds it then too.
void TFrame5::SetInputText(const QString& text, bool selectAll) {
  ComboBox1->setEditText(text);
  box_.SunPo.MoziRetu = text;
  if (selectAll) ComboBox1->lineEdit()->selectAll();
}

void TFrame5::TextEdited() {
  box_.SunPo.MoziRetu = ComboBox1->currentText();
  Mozi_Saisakuga(box_, false);
}

void TFrame5::SetUpState() {
  ComboBox2->setCurrentIndex(BoxIndexOfTextKiten(box_.SunPo.M_kiten));
}

// Brings the panel in line with the canvas state and the settings, and starts the text command.
// The user's offsets must be saved here before frames are switched on, because the frame writes
// its own offsets into the same settings.
void TFrame5::ShowValues() {
  RkoteiSun& sp = box_.SunPo;
  ProgramSettings& s = settings();
  ComboBox5->setCurrentIndex(0);
  // Stored directly, since setCurrentIndex emits nothing when the box already stands at 0.
  sp.MHeikoEncyoku = 0;
  // The writing direction stays as it was (the toggle below shows it): the angle starts along the
  // X axis in that direction, so that a vertical text is not turned on its side by a restart.
  ShowAngle(AngleAlongX(sp));
  box_.SwitchCommand(dtMozi, Keep::Everything);
  sp.MoziRetu.clear();
  for (QAction* a : FrameMenu->actions()) a->setChecked(a->data().toInt() == sp.Mozi_Waku_syu);
  // setChecked does not emit clicked, so this only shows the state; the frame itself is applied
  // near the end of the method.
  SpeedButton6->setChecked(sp.Mozi_Waku == 1);
  SpeedButton13->setChecked(s.drawing.MoziKakuKotei);
  FillTextStyleList();
  ComboBox3->setCurrentIndex(box_.FMozi_No >= 1 && box_.FMozi_No <= 60 ? box_.FMozi_No - 1 : 0);
  const QStringList& kept = host.TextHistory();
  if (!kept.isEmpty()) {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->addItems(kept);
    // Filling an empty combo box makes its first item current and puts it in the edit line, which
    // has to start blank.
    ComboBox1->setEditText(QString());
  }
  if (host.TextBoxWidth() != 0) ComboBox1->setMaximumWidth(560);
  overwrite_->SetOn(false);
  // These three are what RestoreOffsets writes back. Read after FramesSwitched(true), they would
  // hold the frame's offsets and the user's own would be lost.
  _leftzure = s.dimension.a_left();
  _rightzure = s.dimension.a_right();
  _zurehan = s.MoziZureHan;
  // Frames left on from the last opening put the base points on the frame again.
  if (sp.Mozi_Waku == 1) FramesSwitched(true);
  SpeedButton2->setChecked(sp.y_t == kVertical);
  SpeedButton2->setText(sp.y_t == kVertical ? QStringLiteral("縦") : QStringLiteral("横"));
}

// Clearing the list drops the current row, so it is remembered and chosen again; on the first fill
// it is -1 and row 0 is taken. A style with a count above 0 gets " *" at the end of its line.
void TFrame5::FillTextStyleList() {
  const int previous = ComboBox3->currentIndex();
  std::array<int, 61> counts{};
  box_.MoziKazu(counts);
  const TRRmoziretu2& styles = box_.FMyMoziRetu();
  const QSignalBlocker block(ComboBox3);
  ComboBox3->clear();
  for (int i = 1; i <= 60; ++i) {
    const Rmoziretu2& st = styles[static_cast<size_t>(i)];
    // The sizes are held in tenths of a millimetre: a Haba of 40 is shown as W=4.0.
    ComboBox3->addItem(Format(QStringLiteral("%2d  W=%1.1f  H=%1.1f  間隔=%1.1f mm%s"),
                              {int64_t{i}, st.Haba / 10.0, st.takasa / 10.0, st.Pitch / 10.0,
                               counts[static_cast<size_t>(i)] > 0 ? QStringLiteral(" *") : QString()}));
  }
  ComboBox3->setCurrentIndex(previous >= 0 ? previous : 0);
}

// The namespace is spelled out because the unqualified name would find this method and not the
// free function.
void TFrame5::ShowAngle(double a) { kelvo::ShowAngle(ComboBox4, box_.SunPo.H_kakudo, a); }

// Also called from code, by CadMessage, kiten_r_hen and the right click on SpeedButton7, so it
// moves the box as well. An index outside 0 to 8, such as the -1 of no selection, changes nothing.
void TFrame5::ApplyBasePoint(int index) {
  if (index < 0 || index > 8) return;
  if (ComboBox2->currentIndex() != index) ComboBox2->setCurrentIndex(index);
  box_.SunPo.M_kiten = TextKitenOfBoxIndex(index);
  Mozi_Saisakuga(box_, false);
}

void TFrame5::PutAtTopOfHistory(const QString& text, bool removeAll) {
  // Removing or inserting entries can alter the edit line, so the text in it is saved here and
  // restored at the end.
  const QString shown = ComboBox1->currentText();
  const QSignalBlocker block(ComboBox1);
  // Runs from the end so that a removal does not shift the entries still to be looked at. For the
  // list a, b, a and the text a, removing one gives a, a, b and removing all gives a, b.
  for (int i = ComboBox1->count() - 1; i >= 0; --i) {
    if (ComboBox1->itemText(i) != text) continue;
    ComboBox1->removeItem(i);
    if (!removeAll) break;
  }
  ComboBox1->insertItem(0, text);
  ComboBox1->setEditText(shown);
}

bool TFrame5::CadMessage(int code) {
  RkoteiSun& sp = box_.SunPo;
  switch (code) {
    case panel_note::kStepDone: {
      // A copy, because MoziRetu is assigned again when the edit line changes.
      const QString text = sp.MoziRetu;
      {
        // Keeps TextEdited from redrawing before the base point, angle and style have been taken
        // over; ApplyBasePoint redraws just below.
        const QSignalBlocker block(ComboBox1->lineEdit());
        ComboBox1->setEditText(text);
      }
      // A base point above 8 is replaced by index 4, the one the right click on SpeedButton7
      // chooses.
      ApplyBasePoint(sp.kiten_no <= 8 ? sp.kiten_no : 4);
      PutAtTopOfHistory(text, false);
      // With the angle fixed, the box wins and overwrites the angle that came with the text;
      // otherwise the box follows the text.
      if (SpeedButton13->isChecked()) sp.H_kakudo = ComboBox4->Anser;
      else ShowAngle(NormalizeAngle(sp.H_kakudo));
      // Style numbers 1 to 60 map to rows 0 to 59; a number outside that range shows row 0.
      ComboBox3->setCurrentIndex(box_.FMozi_No >= 1 && box_.FMozi_No <= 60 ? box_.FMozi_No - 1 : 0);
      // The picked string is there to be typed over: the keys go to the box, also while the
      // pointer rests on the drawing (where a key would otherwise reach the canvas or a shortcut).
      ComboBox1->setFocus(Qt::OtherFocusReason);
      ComboBox1->lineEdit()->selectAll();
      SpeedButton2->setChecked(sp.y_t == kVertical);
      SpeedButton2->setText(sp.y_t == kVertical ? QStringLiteral("縦") : QStringLiteral("横"));
      return true;
    }
    case panel_note::kValueRead:
      // The angle read is taken relative to Zikukaku: 350 and 20 add up to 370 before it is
      // normalised.
      ShowAngle(NormalizeAngle(sp.H_kakudo + sp.Zikukaku));
      sp.MoziRetu = InputText();
      return true;
    case panel_note::kTextSet: {
      const QString text = InputText();
      // All earlier copies are removed, so the text stands once, at the top. This comes before the
      // input is emptied for the next text.
      if (!text.isEmpty()) PutAtTopOfHistory(text, true);
      SetInputText(QString(), false);
      return true;
    }
    case panel_note::kAttributesRead:
      ComboBox3->setCurrentIndex(box_.FMozi_No >= 1 && box_.FMozi_No <= 60 ? box_.FMozi_No - 1 : 0);
      return true;
    case panel_note::kModeSwitched:
      ComboBox5->setCurrentIndex(sp.MHeikoEncyoku >= 0 && sp.MHeikoEncyoku <= 2 ? sp.MHeikoEncyoku : 0);
      return true;
    case panel_note::kRunEnded:
      ComboBox1->setFocus();
      return true;
    default:
      return false;
  }
}

void TFrame5::ExpressionResult(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const QString text = InputText();
  if (text.isEmpty()) return;
  // A left click keeps the expression before its result, a right click only the result.
  CalcNotices notices;
  const std::optional<QString> result =
      ExpressionResultText(text, settings().drawing.atr_keta, button == Qt::LeftButton, &notices);
  // Shown before the result is tested, so notices from an expression that failed appear too.
  ShowCalcNotices(notices);
  if (!result) {
    dialogs().message(QStringLiteral("計算式が間違っていきます！"), MsgKind::Warning);
    return;
  }
  // The modifiers are checked only here: a click with Shift or Ctrl still evaluates and reports,
  // but leaves the text unchanged.
  if (modifiers != Qt::NoModifier) return;
  if (button == Qt::LeftButton || button == Qt::RightButton) SetInputText(*result);
}

void TFrame5::Numbering(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const bool up = button == Qt::LeftButton;
  QString stepped;
  // Only Shift by itself steps the serial text; Shift together with Ctrl falls to the
  // last-character step.
  if (modifiers == Qt::ShiftModifier) StepSerialText(InputText(), up, stepped);
  else StepLastChar(InputText(), up, stepped);
  SetInputText(stepped);
}

// A frame borrows the text offsets in the settings: with Mozi_LR = 2 they become -2 and 2.
// Switching it off writes back the saved ones, so _leftzure, _rightzure and _zurehan must hold the
// user's values before this is called.
void TFrame5::FramesSwitched(bool on) {
  ProgramSettings& s = settings();
  RkoteiSun& sp = box_.SunPo;
  if (on) {
    sp.Mozi_Waku = 1;
    s.dimension.set_a_left(static_cast<float>(-sp.Mozi_LR));
    s.dimension.set_a_right(static_cast<float>(sp.Mozi_LR));
    s.MoziZureHan = true;
  } else {
    sp.Mozi_Waku = 0;
    RestoreOffsets();
  }
  if (SpeedButton6->isChecked() != on) SpeedButton6->setChecked(on);
  Mozi_Saisakuga(box_, false);
}

void TFrame5::RestoreOffsets() {
  ProgramSettings& s = settings();
  s.dimension.set_a_left(static_cast<float>(_leftzure));
  s.dimension.set_a_right(static_cast<float>(_rightzure));
  s.MoziZureHan = _zurehan;
}

void TFrame5::ChooseFrameKind(int kind) {
  // Triggering a checkable action toggles its mark, so choosing the current kind again would clear
  // it. Setting all the marks afresh leaves exactly the chosen one. Choosing a kind also switches
  // the frame on.
  for (QAction* a : FrameMenu->actions()) a->setChecked(a->data().toInt() == kind);
  box_.SunPo.Mozi_Waku_syu = static_cast<uint8_t>(kind);
  FramesSwitched(true);
}

void TFrame5::RotateByStep(bool add) {
  // The box holds the step and is not updated with the result: with 15 in it, three left clicks
  // turn the text by 45.
  box_.SunPo.H_kakudo += add ? ComboBox4->Anser : -ComboBox4->Anser;
  Mozi_Saisakuga(box_, false);
}

void TFrame5::VerticalSwitched(bool vertical) {
  // Stored first, because AngleAlongX below reads the direction from it: vertical gives 270,
  // horizontal 0.
  box_.SunPo.y_t = vertical ? kVertical : 0;
  SpeedButton2->setChecked(vertical);
  SpeedButton2->setText(vertical ? QStringLiteral("縦") : QStringLiteral("横"));
  ShowAngle(AngleAlongX(box_.SunPo));
  Mozi_Saisakuga(box_, false);
}

void TFrame5::OpenRegisteredStrings() {
  const QString folder = host.ProgramFolder();
  TFtexttou1 d(folder + RegisteredStringsFileName(), host.RegisteredStringsTab(),
               host.ProgramFolderWritable() && !folder.isEmpty(), this);
  d.ShowBasePoint(box_.SunPo);
  if (!InputText().isEmpty()) d.Edit1->setText(InputText());
  const QPoint P = QCursor::pos();
  d.move(P.x() - 240, P.y() + 20);
  dialogs().modal(d);
  // The dialog may have changed the base point.
  ComboBox2->setCurrentIndex(BoxIndexOfTextKiten(box_.SunPo.M_kiten));
  // A dialog left without a choice, or with an empty string, keeps the input text as it is.
  if (!d.FHan || d.FStrkeka.isEmpty()) return;
  const QString text = InputText();
  // Type 1 puts the string in front, type 2 behind, any other type replaces the text: X with AB
  // typed gives XAB, ABX or X.
  if (d.FMtype == 1) SetInputText(d.FStrkeka + text);
  else if (d.FMtype == 2) SetInputText(text + d.FStrkeka);
  else SetInputText(d.FStrkeka);
}

void TFrame5::InsertSymbol(const QString& symbol) {
  // insert() works at the cursor and replaces a selection, so the rest of the typed text stays.
  ComboBox1->lineEdit()->insert(symbol);
  TextEdited();
}

void TFrame5::BulkInput() {
  if (!host.ActionAvailable(kBulkInputAction)) return;
  box_.SwitchCommand(dtNo);
  // A reference to the host's own list: filling it is the hand-over, so it must be complete before
  // the action runs. With no text typed the list is handed over empty.
  QStringList& lines = host.BulkTextLines();
  lines.clear();
  if (!InputText().isEmpty()) lines.append(InputText());
  host.RunHandOverAction(kBulkInputAction);
}

void TFrame5::PickList() {
  // The dialog lists the host's copy of the history, so that copy is brought up to date first.
  host.TextHistory() = History();
  TFmlist1 d(host.BulkTextLines(), host.TextHistory(), this);
  if (const QWidget* w = window()) d.move(w->x() + 83, w->y() + 77);
  dialogs().modal(d);
  if (d.Chosen.isEmpty()) return;
  SetInputText(d.Chosen);
  // History() reads the list entries and not the edit line, so this is true for a string that is
  // typed in the box but not yet an entry, such as one from the bulk lines.
  if (!History().contains(d.Chosen)) {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->addItem(d.Chosen);
    ComboBox1->setEditText(d.Chosen);
  }
}

void TFrame5::LeaderHandOver() {
  if (!host.ActionAvailable(kLeaderAction)) return;
  // Set before the action is run, so that the leader command finds the text already there.
  host.LeaderText() = InputText();
  host.RunHandOverAction(kLeaderAction);
}

void TFrame5::BasePointSettings() {
  RkoteiSun& sp = box_.SunPo;
  // The dialog edits the user's own offsets, not the frame's stand-ins for them.
  if (sp.Mozi_Waku == 1) RestoreOffsets();
  TFMozi_set1 d(sp, host.ProgramFolderWritable(), host.SettingsFilePath(), this);
  d.SetFrameKind(sp.Mozi_Waku_syu);
  const QPoint P = QCursor::pos();
  d.move(P.x() - d.sizeHint().width() + 50, P.y() + 22);
  dialogs().modal(d);
  sp.Mozi_Waku_syu = static_cast<uint8_t>(d.FrameKind());
  for (QAction* a : FrameMenu->actions()) a->setChecked(a->data().toInt() == sp.Mozi_Waku_syu);
  const ProgramSettings& s = settings();
  // Read again after the dialog, which works on the user's offsets, and before FramesSwitched,
  // which replaces them in the settings while the frame button is down.
  _leftzure = s.dimension.a_left();
  _rightzure = s.dimension.a_right();
  _zurehan = s.MoziZureHan;
  FramesSwitched(SpeedButton6->isChecked());
}

void TFrame5::kiten_r_hen() {
  ComboBox1->setFocus();
  const KitenChoice c = RunKitenPicker(this, ComboBox2->currentIndex(), true);
  // A number outside 0 to 8 keeps the present base point.
  const int index = c.KitenNo >= 0 && c.KitenNo <= 8 ? c.KitenNo : ComboBox2->currentIndex();
  // The value -100 leaves the stored angle as it is; the call below then just shows it again.
  if (c.keka_kakudo != -100) box_.SunPo.H_kakudo = c.keka_kakudo;
  ShowAngle(box_.SunPo.H_kakudo);
  ApplyBasePoint(index);
}

int TFrame5::menu_Click() {
  menu_no = RunMigiMenu(this, 1);
  return menu_no;
}

void TFrame5::BeforeClose() {
  // Placed texts are put at the top, so cutting from the end keeps the latest of them: of 25
  // entries the last 4 are dropped.
  QStringList kept = History();
  while (kept.size() > kKeptHistory) kept.removeLast();
  host.TextHistory() = kept;
  // The frame's offsets must not stay in the settings after the panel closes. Mozi_Waku itself
  // keeps its 1, so ShowValues switches the frame on again at the next opening.
  if (box_.SunPo.Mozi_Waku == 1) RestoreOffsets();
}

bool TFrame5::ListDroppedDown() const {
  for (const QComboBox* b : std::initializer_list<const QComboBox*>{ComboBox1, ComboBox3, ComboBox2, ComboBox4,
                                                                    ComboBox5})
    if (b->view()->isVisible()) return true;
  return false;
}

// A step forward takes the second history entry and does nothing when there are fewer than two.
// Any other step only selects the text in the box, provided the history is not empty.
void TFrame5::StepMode(int step) {
  if (step > 0) {
    if (ComboBox1->count() >= 2) SetInputText(ComboBox1->itemText(1));
  } else if (ComboBox1->count() > 0) {
    ComboBox1->lineEdit()->selectAll();
  }
}

bool TFrame5::TypeFromTheDrawing(const QKeyEvent& key) {
  const QString text = key.text();
  // Leaves keys without text, such as the arrows, and control characters, such as Enter, to the
  // caller.
  if (text.isEmpty() || !text.front().isPrint()) return false;
  // Shift is not in the list, since capitals and many signs are typed with it.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  ComboBox1->setFocus(Qt::OtherFocusReason);
  QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                 key.nativeModifiers(), text, key.isAutoRepeat(), key.count());
  // Sent to the combo box, which passes keys on to its edit line. sendEvent returns after
  // delivery, so the local copy lives long enough.
  QCoreApplication::sendEvent(ComboBox1, &copy);
  return true;
}

// Returning true swallows the event before the widget sees it. Events not taken here go on to the
// base class at the end.
bool TFrame5::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  // The wheel over the boxes follows the panel's rule (the history), never the box's own.
  if (t == QEvent::Wheel && watched != this) {
    auto* w = static_cast<QWheelEvent*>(e);
    if (FrameMouseWheel(w->angleDelta().y(), w->globalPosition().toPoint())) return true;
  }
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    const bool press = t == QEvent::MouseButtonPress;
    const bool left = m->button() == Qt::LeftButton, right = m->button() == Qt::RightButton;
    // Acts on the press, while the three buttons below act on the release and swallow the press as
    // well, so they emit no clicked signal.
    if (watched == SpeedButton4 && press && (left || right)) {
      ExpressionResult(m->button(), m->modifiers());
      return true;
    }
    if (watched == SpeedButton12 && (left || right)) {
      if (!press) Numbering(m->button(), m->modifiers());
      return true;
    }
    if (watched == SpeedButton8 && (left || right)) {
      if (!press) RotateByStep(left);
      return true;
    }
    if (watched == SpeedButton14 && (left || right)) {
      if (!press) {
        if (left) BulkInput();
        else PickList();
      }
      return true;
    }
    // These three buttons answer a left click through their clicked handlers; only the right press
    // is taken here.
    if (right && press) {
      if (watched == SpeedButton6) {
        for (QAction* a : FrameMenu->actions()) a->setChecked(a->data().toInt() == box_.SunPo.Mozi_Waku_syu);
        FrameMenu->popup(m->globalPosition().toPoint());
        return true;
      }
      if (watched == SpeedButton7) {
        // A right click sets base point index 4 at once, without the settings dialog the left
        // click opens.
        ApplyBasePoint(4);
        return true;
      }
      if (watched == SpeedButton9) {
        SymbolMenu->popup(m->globalPosition().toPoint() + QPoint(0, 10));
        return true;
      }
    }
  }
  // The pointer entering the panel or the input box puts the typing there; the angle box takes
  // it for itself.
  if (t == QEvent::Enter && (watched == this || watched == ComboBox1->lineEdit())) ComboBox1->setFocus();
  if (t == QEvent::Enter && watched == ComboBox4) ComboBox4->setFocus();
  if (t == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // The editable box keeps the focus itself and hands its keys to its line edit directly, past
    // the line edit's filters: its keys are met on the box.
    if (watched == ComboBox1 || watched == ComboBox1->lineEdit()) {
      // Page Up and Page Down leave the input box and give the keyboard back to the canvas.
      if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        host.FocusCanvas();
        return true;
      }
      if (IsEnterKey(key)) {
        // MoziRetu is brought up to date with the box before Mozi_idoEnter runs on the canvas
        // state.
        box_.SunPo.MoziRetu = InputText();
        Mozi_idoEnter(box_);
        return true;
      }
    } else if ((watched == ComboBox3 || watched == ComboBox2 || watched == ComboBox4 || watched == ComboBox5) &&
               CanvasKey(key)) {
      // Only the focus moves; the key itself is swallowed, so the box does not change its value
      // with it.
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
