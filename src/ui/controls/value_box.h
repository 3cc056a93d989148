// Value boxes: editable combo boxes whose text may be an arithmetic expression, evaluated on
// Enter, with a 15-text history. TComboCalc for all panels, TCustomCombocalc the older variant.
#pragma once

#include "ui/controls/value_eval.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// What the value boxes share: the editable list with its history, the list selection path
// (text set, then the click handling, then the select handling) and the events that panels use.
class CalcComboBase : public QComboBox {
  Q_OBJECT

 public:
  explicit CalcComboBase(QWidget* parent = nullptr);

  // The drop-down history, newest first. Panels load and save it.
  QStringList History() const;
  void SetHistory(const QStringList& items);

  // Puts the current text at the top of the history (no duplicates, at most 15 texts) and sets
  // the text again, selected whole. Subclasses add what they store.
  virtual void Atai_Set();

  // Whether the user typed into the box since its text was last committed or evaluated.
  bool TextTyped() const { return typed_; }
  // Takes a typed text that was not committed as Enter would (the value, the history and the
  // events panels hear on Enter); true when there was one and it was taken. The box runs it when
  // it loses the focus; a form runs it for the box holding the focus before it acts on its values.
  bool TakeTypedText();
  // Takes the typed text of the box that holds the keyboard focus, if that is a value box inside
  // `form` (any window when `form` is null).
  static void TakeFocusedTypedText(const QWidget* form = nullptr);
  // Takes the typed text of every value box inside `form`, wherever the focus is (the window may
  // have lost it already, as when it closes).
  static void TakeTypedTexts(const QWidget& form);

  int32_t EnterKai = 0;  // consecutive Enter presses

 signals:
  // Raised after the box's own handling of the key.
  void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void OnKeyUp(int key, Qt::KeyboardModifiers modifiers);
  void OnClick();
  void OnChange();
  void OnSelect();
  void OnDblClick();

 protected:
  // The box's own handlers, in the order the platform runs them.
  virtual void Click() = 0;
  virtual void Select(int index) = 0;
  virtual void Change() {}
  // What Enter does with the text, for a text taken without Enter; false when the text is refused.
  virtual bool CommitAsEnter() = 0;
  // Moves item `index` to the top of the list and makes it the current item.
  void MoveItemToTop(int index);
  void SetTextSelected(const QString& text);
  void SelectWholeText();

  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 protected:
  // The text the user last typed, and whether it still waits to be committed.
  QString typedText_;
  bool typed_ = false;

 private:
  void ListChosen(int index);
};

// What the two single-value boxes share: the value, read back from the text on a commit and on
// a list selection, and the change rule for a text that is a plain number.
class ValueComboBase : public CalcComboBase {
  Q_OBJECT

 public:
  explicit ValueComboBase(QWidget* parent = nullptr) : CalcComboBase(parent) {}

  void Atai_Set() override;

  double Anser = 0;  // the box's value

 protected:
  // Keys: Enter commits on its release (the press is kept from the list machinery); any other
  // key released resets the count of Enter presses; a typed character the box refuses is dropped.
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  // Whether a key press other than Enter may reach the edit field.
  virtual bool KeyAccepted(const QKeyEvent* e) const = 0;
  // What Enter makes of the text: the text shown and the value.
  virtual ComboCalcEnterResult Evaluate(const QString& text) = 0;
  // Whether Enter may evaluate the text; a malformed text is refused with a message.
  virtual bool TextWellFormed(const QString& text) const { return ValueTextWellFormed(text); }
  // Enter's evaluation: the text shown, the value and the history.
  void EnterEvaluate();

  bool CommitAsEnter() override;
  void Select(int index) override;
  // The edit text changed: a text that holds none of `signs` is a plain number and becomes the
  // value at once (0 counts as 1 when `zeroAsOne`) and OnChange fires; any other text changes
  // nothing.
  void PlainNumberChange(const QString& signs, bool zeroAsOne);
};

// The value box of panels and dialogs.
class TComboCalc : public ValueComboBase {
  Q_OBJECT

 public:
  explicit TComboCalc(QWidget* parent = nullptr);

  // The switches of ComboCalcSwitches: keep negatives, integer mode, repeated-Enter scaling,
  // zero refusal.
  bool Mainasu() const { return sw_.Mainasu; }
  void setMainasu(bool v) { sw_.Mainasu = v; }
  bool seisu() const { return sw_.seisu; }
  void setSeisu(bool v) { sw_.seisu = v; }
  bool Wenter() const { return sw_.Wenter; }
  void setWenter(bool v) { sw_.Wenter = v; }
  bool zerokyohi() const { return sw_.zerokyohi; }
  void setZerokyohi(bool v) { sw_.zerokyohi = v; }

  // Whether a typed character reaches the edit field in the given mode.
  static bool AcceptsChar(QChar c, bool seisu);

 protected:
  bool KeyAccepted(const QKeyEvent* e) const override;
  ComboCalcEnterResult Evaluate(const QString& text) override;
  void Click() override;
  void Change() override;

 private:
  ComboCalcSwitches sw_;
};

// The older value box of the parallel-line panel: every text an expression whose operands may
// carry a sign, no integer mode, no absolute value on Enter, no zero refusal.
class TCustomCombocalc : public ValueComboBase {
  Q_OBJECT

 public:
  explicit TCustomCombocalc(QWidget* parent = nullptr);

  // Repeated Enter scales by 1000 and back.
  bool Wenter() const { return Wenter_; }
  void setWenter(bool v) { Wenter_ = v; }

  static bool AcceptsChar(QChar c);

 protected:
  bool KeyAccepted(const QKeyEvent* e) const override;
  ComboCalcEnterResult Evaluate(const QString& text) override;
  bool TextWellFormed(const QString& text) const override;
  void focusInEvent(QFocusEvent* e) override;
  void Click() override;
  void Change() override;

 private:
  bool Wenter_ = false;
};

// True for the keys that commit a value box.
bool IsEnterKey(int key);
// The character a key press would type, or a null character for keys that type nothing
// (navigation, function keys, shortcuts with Ctrl).
QChar TypedChar(const QKeyEvent* e);

}  // namespace kelvo
