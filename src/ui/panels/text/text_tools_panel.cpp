// The special-text panel: the eight modes with their second rows, the capture and its tally, the
// dialogs it opens, the notifications of the range selection and the outline angle.
#include "ui/panels/text/text_tools_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/commands/text/text_collection_commands.h"
#include "canvas/commands/text/text_outlines.h"
#include "canvas/commands/areas/wall_quantity_commands.h"
#include "canvas/panel_notifications.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/batch_text_editor.h"
#include "ui/panels/text/bulk_input_editor.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/replacement_list_form.h"
#include "ui/panels/text/text_outline_form.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace kelvo {
namespace {

// Letters A..Z made upper case, every other character as it is.
QString AsciiUpper(QString s) {
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  return s;
}

}  // namespace

// Takes the last text, removes its equals from the rest and writes one line for the group, until
// the by-value list is empty. With `caseless`, {"ab", "C", "AB"} gives "[2]  AB" and then "[1]
// C".
QStringList TallyTexts(QStringList texts, bool caseless, bool widthless, bool noCount) {
  const auto prepare = [widthless](const QString& s) {
    const QString t = Trim(s);
    return widthless ? ToFullWidthForm(t) : t;
  };
  const auto key = [caseless](const QString& s) { return caseless ? AsciiUpper(s) : s; };
  QStringList out;
  while (!texts.isEmpty()) {
    const QString text = prepare(texts.takeLast());
    int count = 1;
    // Runs downwards, because `removeAt` shifts only the entries after `i`, which have been
    // visited already.
    for (qsizetype i = texts.size() - 1; i >= 0; --i) {
      // `text` has been through `prepare` already, so both sides are compared in the same form.
      if (key(prepare(texts[i])) != key(text)) continue;
      texts.removeAt(i);
      ++count;
    }
    // The line shows the prepared text, not the captured one: with `widthless` it comes out in the
    // full-width form.
    const QString shown = caseless ? AsciiUpper(text) : text;
    out.append(noCount ? shown : QStringLiteral("[%1]  %2").arg(QString::number(count), shown));
  }
  return out;
}

// Builds a single row with the mode buttons and the second-row controls of all modes together;
// `ShowRow` later leaves one mode's set visible. The range modes share one cycle: the mode click
// calls `RangeState`, the canvas reports the selection through `CadMessage`, which enables the
// execute button, and the execute method works on the selection and calls `RangeState` for the
// next one. Captured, typed and replacement lines all pass through the host's `BulkTextLines`.
TFrame29::TFrame29(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  // `SpeedButton6Click` writes the table through this member, so it can be replaced from outside;
  // it must not be empty when the bulk input is confirmed, as calling an empty `std::function`
  // throws.
  writeTable = [](TcadBox& box, uint8_t kind, const QStringList& lines) { return KaberyouHyou_Hozon(box, kind, lines); };
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  QButtonGroup* modes = ExclusiveGroup(this);
  const auto mode = [&](const char* caption, const char* hint) {
    return AddRowButton(this, row, QString::fromUtf8(caption), QString::fromUtf8(hint), modes);
  };
  const auto button = [&](const char* caption, const char* hint) {
    return AddRowButton(this, row, QString::fromUtf8(caption), QString::fromUtf8(hint));
  };
  const auto check = [&](const char* caption, const char* hint) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), this);
    SetHint(b, QString::fromUtf8(hint));
    row->addWidget(b);
    // The filter lets canvas keys leave a focused check box; see the key branch of `eventFilter`.
    b->installEventFilter(this);
    return b;
  };
  const auto label = [&](const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    row->addWidget(l);
    return l;
  };
  SpeedButton11 = mode("変換記憶", "文字列を一括変換する設定。");
  SpeedButton9 = mode("文字変換", "変換記憶で設定した内容で、範囲選択文字列を連続一括変換する。");
  SpeedButton7 = mode("文字取込", "|範囲選択した文字列を、文字入力・文字列一括フォームに取り込む。（クリップﾎﾞｰﾄﾞにコピーする）");
  SpeedButton2 = mode("線分化", "|文字列を線分化する。（ｱｳﾄﾗｲﾝ化）");
  SpeedButton14 = mode("範囲線分化", "|範囲指定した文字列を線分化する。（ｱｳﾄﾗｲﾝ化）");
  SpeedButton1 = mode("一括入力", "|複数の文字列を一括で入力する。");
  SpeedButton18 = mode("範囲修正", "範囲選択した文字列を一括で修正する。");
  SpeedButton16 = mode("範囲計算", "範囲選択した計算書式の文字列を計算する。");

  SpeedButton12 = button("入力", "");
  SpeedButton10 = button("実行", "");
  SpeedButton8 = button("新規確定", "|連続文字入力");
  SpeedButton13 = button("追加確定", "|連続文字入力");
  CheckBox1 = check("集計", "|範囲文字を集計");
  CheckBox2 = check("大文字=小文字", "大文字小文字を区別しない");
  CheckBox3 = check("半角=全角", "|半角全角を区別しない");
  CheckBox4 = check("総数は出力しない", "|集計数値を出力しない");
  SpeedButton3 = button("入力", "|線文字入力");
  SpeedButton4 = button("角度取得", "|指示線から平行角度取得");
  SpeedButton5 = button("角度毎", "|文字角度毎　「左ｸﾘｯｸ：反時計回り回転　/　右ｸﾘｯｸ：時計回りに回転」");
  ComboCalc1 = NewValueBox(this, QStringLiteral("|線文字角度"), QStringList({"0", "90", "180", "270", "15", "30", "45", "60"}),
                           QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  row->addWidget(ComboCalc1);
  Label1 = label("度");
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setZerokyohi(true);
  SetHint(ComboBCalc1, QStringLiteral("|線文字倍率"));
  ComboBCalc1->addItems(QStringList({"1,1", "1.2,1.2", "1.5,1.5", "2,2", "-1,1", "1,-1", "-1,-1"}));
  ComboBCalc1->setEditText(QStringLiteral("1,1"));
  // The scale handler reads these two numbers and not the text, so they are set together with
  // "1,1".
  ComboBCalc1->Anser_B = ComboBCalc1->Anser_H = 1;
  ComboBCalc1->setMinimumWidth(90);
  row->addWidget(ComboBCalc1);
  Label2 = label("倍率");
  SpeedButton15 = button("実行", "");
  SpeedButton6 = button("入力", "|文字列一括入力");
  SpeedButton19 = button("確定", "");
  CheckBox5 = check("*[", "先頭に「*」がある文字列、または文字列内に「＊[」がある文字列のみ読み込む。");
  SpeedButton17 = button("実行", "");
  Label3 = label("計算精度");
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(QStringList({"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"}));
  row->addWidget(ComboBox1);
  Label4 = label("丸め");
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems(QStringList({"切り上げ", "切り捨て"}));
  row->addWidget(ComboBox2);
  row->addStretch(1);

  // The execute buttons of the range modes wait for a selected range.
  for (QToolButton* b : {SpeedButton10, SpeedButton8, SpeedButton13, SpeedButton15, SpeedButton19, SpeedButton17})
    b->setEnabled(false);
  // The tally options are in no row of `ShowRow`; `ShowTallyOptions` alone brings them up.
  for (QCheckBox* b : {CheckBox2, CheckBox3, CheckBox4}) b->setVisible(false);

  SetModeOrder({SpeedButton11, SpeedButton9, SpeedButton7, SpeedButton2, SpeedButton14, SpeedButton1, SpeedButton18,
                SpeedButton16});
  // "角度取得" and "角度毎" are not in this table: the first sends its canvas command directly, the
  // second is handled in `eventFilter` because the two mouse buttons turn in opposite directions.
  const std::pair<QToolButton*, void (TFrame29::*)()> clicks[] = {
      {SpeedButton11, &TFrame29::SpeedButton11Click}, {SpeedButton9, &TFrame29::SpeedButton9Click},
      {SpeedButton7, &TFrame29::SpeedButton7Click},   {SpeedButton2, &TFrame29::SpeedButton2Click},
      {SpeedButton14, &TFrame29::SpeedButton14Click}, {SpeedButton1, &TFrame29::SpeedButton1Click},
      {SpeedButton18, &TFrame29::SpeedButton18Click}, {SpeedButton16, &TFrame29::SpeedButton16Click},
      {SpeedButton6, &TFrame29::SpeedButton6Click},   {SpeedButton12, &TFrame29::SpeedButton12Click},
      {SpeedButton10, &TFrame29::SpeedButton10Click}, {SpeedButton8, &TFrame29::SpeedButton8Click},
      {SpeedButton13, &TFrame29::SpeedButton13Click}, {SpeedButton3, &TFrame29::SpeedButton3Click},
      {SpeedButton15, &TFrame29::SpeedButton15Click}, {SpeedButton17, &TFrame29::SpeedButton17Click},
      {SpeedButton19, &TFrame29::SpeedButton19Click}};
  for (const auto& [b, f] : clicks) connect(b, &QToolButton::clicked, this, f);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { canvas().dtcommand_Stock(dtkakudo); });
  connect(CheckBox1, &QCheckBox::toggled, this, &TFrame29::ShowTallyOptions);
  // Right-button shortcuts and "角度毎" act on the press (bulk input on the release).
  for (QToolButton* b : {SpeedButton11, SpeedButton2, SpeedButton1, SpeedButton5}) b->installEventFilter(this);

  // Copies the box's evaluated angle to the canvas as an absolute value, whereas `TurnByStep` adds
  // the box's number to the angle already there.
  const auto angle = [this] { canvas().SunPo.H_kakudo = ComboCalc1->Anser; };
  connect(ComboCalc1, &TComboCalc::OnClick, this, angle);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [angle](int, Qt::KeyboardModifiers) { angle(); });
  // The scale reaches the canvas on a click or a key's release only: the Enter after the keypad
  // evaluates the text without applying it.
  const auto scale = [this] {
    canvas().SunPo.b_x = ComboBCalc1->Anser_B;
    canvas().SunPo.b_y = ComboBCalc1->Anser_H;
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, scale);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [scale](int, Qt::KeyboardModifiers) { scale(); });
  WireValueBox(ComboCalc1);
  WireValueBox(ComboBCalc1);

  // `activated` is emitted for a choice by the user and not for `setCurrentIndex`, so filling the
  // boxes in `SpeedButton16Click` does not write to the settings. The lower limit keeps an index
  // of -1 from becoming 255 in the byte.
  connect(ComboBox1, &QComboBox::activated, this, [](int i) { settings().textOutput.DigitsChoice = uint8_t(std::max(0, i)); });
  connect(ComboBox2, &QComboBox::activated, this, [](int i) { settings().textOutput.RoundingChoice = uint8_t(std::max(0, i)); });
}

TcadBox& TFrame29::canvas() const { return host.PanelCanvas(); }

QList<QComboBox*> TFrame29::StoredBoxes() const { return {ComboBCalc1, ComboCalc1}; }

// The rows are indexed by the same mode numbers that `StoreMode` saves and `PressStoredMode`
// reads, so the three must be changed together. Mode 3, for example, leaves only `SpeedButton10`
// of these controls visible.
void TFrame29::ShowRow(int mode) {
  const QList<QWidget*> rows[8] = {
      {SpeedButton6},
      {SpeedButton8, SpeedButton13, CheckBox1},
      {SpeedButton3, SpeedButton4, SpeedButton5, ComboCalc1, Label1, ComboBCalc1, Label2},
      {SpeedButton10},
      {SpeedButton12},
      {SpeedButton15},
      {SpeedButton17, Label3, ComboBox1, Label4, ComboBox2},
      {SpeedButton19, CheckBox5}};
  for (int m = 0; m < 8; ++m)
    for (QWidget* w : rows[m]) w->setVisible(m == mode);
  // Has to follow the loop, since it depends on whether `CheckBox1` has just been hidden or shown.
  ShowTallyOptions();
}

void TFrame29::ShowTallyOptions() {
  // `isHidden` gives the check box's own state; `isVisible` would also be false while the panel
  // around it is not on screen yet.
  const bool shown = !CheckBox1->isHidden() && CheckBox1->isChecked();
  for (QCheckBox* b : {CheckBox2, CheckBox3, CheckBox4}) b->setVisible(shown);
}

void TFrame29::StoreMode(uint8_t mode) {
  // `PressStoredMode` presses mode 6 itself for a hand-over; leaving the byte alone then keeps the
  // user's own last mode remembered.
  if (mode == 6 && host.SpecialTextEntry() != 0) return;
  settings().panelState.set<uint8_t>(kModeEntry, mode);
}

// Called when a range mode is entered and again after its work is done, so the next range can be
// selected without pressing the mode button again.
void TFrame29::RangeState() {
  TcadBox& c = canvas();
  c.SwitchCommand(dtHani);
  TSyoukyoTyp texts;
  texts.set(SakMozi);
  // Sets 60 bits in a row, which requires `SakLMozi1` and the 59 values after it to stay
  // consecutive.
  for (int i = 0; i < 60; ++i) texts.set(static_cast<size_t>(SakLMozi1 + i));
  // The whole set is replaced, so element kinds selectable under an earlier command do not remain
  // in the filter.
  c.SunPo.SyoukyoTyp = texts;
}

void TFrame29::SpeedButton11Click() {
  StoreMode(4);
  ShowRow(4);
}

void TFrame29::SpeedButton9Click() {
  StoreMode(3);
  RangeState();
  ShowRow(3);
}

void TFrame29::SpeedButton7Click() {
  StoreMode(1);
  RangeState();
  // Entering the mode starts a new selection, so both buttons wait until `kRangeChanged` enables
  // them again.
  SpeedButton8->setEnabled(false);
  SpeedButton13->setEnabled(false);
  ShowRow(1);
}

// Starts no canvas command; that happens in `SpeedButton3Click`, when the text is to be entered.
void TFrame29::SpeedButton2Click() {
  StoreMode(2);
  ShowRow(2);
}

void TFrame29::SpeedButton14Click() {
  StoreMode(5);
  RangeState();
  ShowRow(5);
}

void TFrame29::SpeedButton1Click() {
  StoreMode(0);
  ShowRow(0);
}

void TFrame29::SpeedButton18Click() {
  StoreMode(7);
  RangeState();
  ShowRow(7);
}

void TFrame29::SpeedButton16Click() {
  StoreMode(6);
  RangeState();
  const TextOutputSettingsRec& out = settings().textOutput;
  // A stored choice beyond the list shows an empty box instead of a wrong entry: with eight
  // entries, 7 selects the last one and 8 gives -1.
  ComboBox1->setCurrentIndex(out.DigitsChoice < ComboBox1->count() ? out.DigitsChoice : -1);
  ComboBox2->setCurrentIndex(out.RoundingChoice < ComboBox2->count() ? out.RoundingChoice : -1);
  ShowRow(6);
}

void TFrame29::SpeedButton6Click() {
  TcadBox& c = canvas();
  // The placing command is running before the editor opens, so a table written after confirmation
  // is there for it to place.
  c.SwitchCommand(dtcopyMenseki);
  {
    TFmemo1 form(host, this);
    form.EditFileName = host.BulkEditorFileName();
    dialogs().modal(form);
    // An empty list leaves the canvas placing an empty buffer.
    if (form.Yes_NO && !host.BulkTextLines().isEmpty()) writeTable(c, 5, host.BulkTextLines());
    // The file name is taken back even when the form was cancelled, so the next opening starts
    // with the name last used in it.
    host.BulkEditorFileName() = form.EditFileName;
  }
  ShowRow(0);
  CloseInputMethod();
}

void TFrame29::SpeedButton12Click() {
  // Emptied before the form opens, and so also when it is cancelled. The list is shared with the
  // capture and the bulk input, whose lines are dropped here too.
  host.BulkTextLines().clear();
  bool ikou = false;
  {
    TFhyoukei2 form(host, this);
    if (const QWidget* w = window()) form.move(w->x() + w->width() / 6, w->y() + 90);
    dialogs().modal(form);
    ikou = form.ikou;
  }
  // Pressed only after the block has destroyed the form; the mode's click then starts the
  // selection of the texts to convert.
  if (ikou) PressModeButton(SpeedButton9);
}

void TFrame29::SpeedButton10Click() {
  // `CadMessage` checks this state on `kRangeFixed`, so the conversion does not run again from
  // there until a changed range has enabled the button.
  SpeedButton10->setEnabled(false);
  MoziikatuHenkanSeiri(canvas(), host.BulkTextLines());
  RangeState();
}

// Adds the selected texts to the shared bulk lines. Only a fresh capture empties them first, fills
// the clipboard and starts a new selection; an appending one leaves the clipboard and the range
// command as they are.
void TFrame29::Capture(bool fresh) {
  TcadBox& c = canvas();
  QStringList& lines = host.BulkTextLines();
  if (fresh) lines.clear();
  if (!CheckBox1->isChecked()) {
    Mozitoridasi(c, lines);
  } else {
    // The tally gets a list of its own, so lines captured earlier are neither counted nor merged:
    // appending a single "A" twice gives two lines "[1]  A".
    QStringList work;
    Mozitoridasi(c, work);
    lines += TallyTexts(work, CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked());
  }
  if (fresh) {
    // A capture that found nothing leaves the clipboard's contents in place.
    if (!lines.isEmpty()) {
      QString all;
      // Every line gets its line end, the last one included.
      for (const QString& t : lines) all += t + QStringLiteral("\r\n");
      clipboard().setText(all);
    }
    RangeState();
  }
  c.Paint_original(false);
}

void TFrame29::SpeedButton8Click() { Capture(true); }

void TFrame29::SpeedButton13Click() { Capture(false); }

void TFrame29::SpeedButton3Click() {
  TcadBox& c = canvas();
  c.SwitchCommand(dtCopyZukei);
  bool confirmed = false;
  {
    TFMozito1 form(c, host, this);
    if (const QWidget* w = window()) form.move(w->x() + w->width() / 10, w->y() + 80);
    dialogs().modal(form);
    confirmed = form.Yes_NO;
  }
  if (!confirmed) {
    c.SwitchCommand(dtCopyZukei);
  }
  // The canvas places the outlines (or waits): its keys, Esc among them, reach it again.
  host.FocusCanvas();
}

void TFrame29::SpeedButton15Click() {
  SpeedButton15->setEnabled(false);
  Autoline_keiasn(canvas());
  RangeState();
}

void TFrame29::SpeedButton17Click() {
  // Works with the choices shown in the boxes, which `SpeedButton16Click` loaded from the
  // settings.
  progMozi_keisanSeiri(canvas(), ComboBox1->currentIndex(), ComboBox2->currentIndex());
  RangeState();
}

void TFrame29::SpeedButton19Click() {
  // When the edit reports false, the selection and the enabled button stay, so the user can press
  // it again without selecting anew.
  if (!EditSelectedTexts(canvas(), window(), CheckBox5->isChecked())) return;
  RangeState();
  SpeedButton19->setEnabled(false);
}

// The box's text serves as a step and is not changed. With "90" and a canvas angle of 0, two left
// presses give 180 and a right press then 90; the sum is not wrapped at 360 here.
void TFrame29::TurnByStep(bool left) {
  const std::optional<double> step = PlainNumber(ComboCalc1->currentText());
  if (!step) {
    dialogs().message(QStringLiteral("'%1' は有効な浮動小数点数ではありません").arg(ComboCalc1->currentText()),
                      MsgKind::Error);
    return;
  }
  canvas().SunPo.H_kakudo += left ? *step : -*step;
}

void TFrame29::SetUpState() {
  TcadBox& c = canvas();
  c.SwitchCommand(dtNo, Keep::Everything);
  // Scale and angle start neutral on the canvas; the values in the boxes reach it later, through
  // their click and key handlers.
  c.SunPo.b_x = 1.0;
  c.SunPo.b_y = 1.0;
  c.SunPo.H_kakudo = 0;
  c.SunPo.HeikoEncyoku = 0;
}

void TFrame29::PressStoredMode() {
  // Indexed by the stored mode number, which differs from the order of the buttons on the panel.
  QToolButton* byMode[8] = {SpeedButton1,  SpeedButton7, SpeedButton2,  SpeedButton9,
                            SpeedButton11, SpeedButton14, SpeedButton16, SpeedButton18};
  const uint8_t m = settings().panelState.get<uint8_t>(kModeEntry);
  // A byte of 8 or more presses nothing and keeps the index inside the table.
  if (m < 8) PressModeButton(byMode[m]);
  // Comes after the stored mode so that the calculation is the mode left pressed; `StoreMode` does
  // not record it in this case.
  if (host.SpecialTextEntry() == 1) PressModeButton(SpeedButton16);
}

QWidget* TFrame29::FirstBox() const { return ComboBCalc1; }

bool TFrame29::ListDroppedDown() const { return AnyListDroppedDown(this); }

bool TFrame29::CadMessage(int code) {
  using namespace panel_note;
  switch (code) {
    case kValueRead: {
      TcadBox& c = canvas();
      // The canvas holds the angle already; this brings the box into line with it.
      ShowAngle(ComboCalc1, c.SunPo.H_kakudo, c.SunPo.H_kakudo);
      return true;
    }
    case kRangeChanged:
      // The modes form an exclusive group, so at most one branch applies, and only the pressed
      // mode's execute buttons are enabled.
      if (SpeedButton7->isChecked()) {
        SpeedButton8->setEnabled(true);
        SpeedButton13->setEnabled(true);
      } else if (SpeedButton9->isChecked()) {
        SpeedButton10->setEnabled(true);
      } else if (SpeedButton14->isChecked()) {
        SpeedButton15->setEnabled(true);
      } else if (SpeedButton16->isChecked()) {
        SpeedButton17->setEnabled(true);
      } else if (SpeedButton18->isChecked()) {
        SpeedButton19->setEnabled(true);
      }
      return true;
    case kRangeFixed:
      // Fixing the range acts like the mode's execute button. For the capture that means a fresh
      // one; appending is reached only through `SpeedButton13`.
      if (SpeedButton7->isChecked()) SpeedButton8Click();
      else if (SpeedButton9->isChecked() && SpeedButton10->isEnabled()) SpeedButton10Click();
      else if (SpeedButton14->isChecked()) SpeedButton15Click();
      else if (SpeedButton16->isChecked()) SpeedButton17Click();
      else if (SpeedButton18->isChecked()) SpeedButton19Click();
      return true;
    default:
      return false;
  }
}

// Sees the mouse events of the four buttons and the keys of the check boxes before they do;
// returning true keeps the event from the widget.
bool TFrame29::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) {
    const auto* m = static_cast<QMouseEvent*>(e);
    const bool press = t == QEvent::MouseButtonPress;
    // Press and release are both consumed, but only the press turns the angle, so one click makes
    // one step.
    if (watched == SpeedButton5 && (m->button() == Qt::LeftButton || m->button() == Qt::RightButton)) {
      if (press) TurnByStep(m->button() == Qt::LeftButton);
      return true;
    }
    if (m->button() == Qt::RightButton) {
      // The right button puts the mode down and runs its input at once.
      if (press && watched == SpeedButton11) {
        // The mode is pressed first, so its row and stored byte are set before the modal form
        // opens.
        PressModeButton(SpeedButton11);
        SpeedButton12Click();
        return true;
      }
      if (press && watched == SpeedButton2) {
        PressModeButton(SpeedButton2);
        SpeedButton3Click();
        return true;
      }
      // Only the release is taken here; the right button's press goes on to the base class.
      if (!press && watched == SpeedButton1) {
        PressModeButton(SpeedButton1);
        SpeedButton6Click();
        return true;
      }
    }
  } else if (t == QEvent::KeyPress && qobject_cast<QCheckBox*>(watched)) {
    // `CheckBox5` is left out, so its keys go to the base class. For the others a canvas key moves
    // the focus to the canvas and is consumed, so the check box does not react to it as well.
    if (watched != CheckBox5 && CanvasKey(static_cast<QKeyEvent*>(e)->key())) {
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
