// Value boxes: key filter, Enter evaluation, focus and list handling, history.
#include "ui/controls/value_box.h"

#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/application_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <cmath>

namespace kelvo {

namespace {
constexpr int kMaxTextLength = 250;

// A press on any button (a form's OK, a panel's tool button that takes no focus) first takes
// what was typed into the focused value box, as the box's losing the focus would.
class ButtonPressWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QAbstractButton*>(watched))
      CalcComboBase::TakeFocusedTypedText();
    return false;
  }
};

void WatchButtonPresses() { WatchApplicationOnce<ButtonPressWatch>(); }
}  // namespace

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QChar TypedChar(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
  const QString t = e->text();
  if (t.size() != 1 || !t.at(0).isPrint()) return {};
  return t.at(0);
}

// ---- CalcComboBase ----

CalcComboBase::CalcComboBase(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(kValueBoxHistoryMax);
  // The history is a list to pick from: completing a typed "10" inline to an item "1000" would
  // make Enter take a number the user did not type.
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  view()->installEventFilter(this);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    typedText_ = text;
    typed_ = true;
    Change();
  });
  WatchButtonPresses();
  connect(this, qOverload<int>(&QComboBox::activated), this, &CalcComboBase::ListChosen);
}

QStringList CalcComboBase::History() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << itemText(i);
  return items;
}

void CalcComboBase::SetHistory(const QStringList& items) {
  const QString text = currentText();
  const QSignalBlocker block(this);
  clear();
  addItems(items);
  setCurrentIndex(-1);
  setEditText(text);
}

void CalcComboBase::Atai_Set() {
  typed_ = false;
  const QString text = currentText();
  QStringList items = History();
  HistoryCommit(items, text);
  SetHistory(items);
  SetTextSelected(text);
}

void CalcComboBase::SetTextSelected(const QString& text) {
  setEditText(text);
  SelectWholeText();
}

void CalcComboBase::SelectWholeText() { lineEdit()->selectAll(); }

void CalcComboBase::MoveItemToTop(int index) {
  const QString s = itemText(index);
  insertItem(0, s);
  setCurrentIndex(0);
  removeItem(index + 1);
}

void CalcComboBase::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  // Closing the list or activating the window is no entry into the box.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  lineEdit()->setMaxLength(kMaxTextLength);
  typed_ = false;
  Click();
}

bool CalcComboBase::TakeTypedText() {
  // A text the panel put in place of the typed one is the panel's, not the user's.
  if (!typed_ || currentText() != typedText_) return false;
  typed_ = false;
  return CommitAsEnter();
}

void CalcComboBase::TakeFocusedTypedText(const QWidget* form) {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* box = qobject_cast<CalcComboBase*>(w)) {
      if (!form || form->isAncestorOf(box)) box->TakeTypedText();
      return;
    }
    if (w->isWindow()) return;
  }
}

void CalcComboBase::TakeTypedTexts(const QWidget& form) {
  for (CalcComboBase* box : form.findChildren<CalcComboBase*>()) box->TakeTypedText();
}

void CalcComboBase::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  // Opening the box's own list, a menu, or the window losing its activation (another program,
  // a form closing) is no leaving of the box by the user.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  // The panel's Enter handling may hand the focus on; the user's choice of where to go wins.
  const QPointer<QWidget> next = QApplication::focusWidget();
  if (TakeTypedText() && next && QApplication::focusWidget() != next && next->isVisible())
    next->setFocus(e->reason());
}

bool CalcComboBase::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lineEdit() && e->type() == QEvent::MouseButtonDblClick) emit OnDblClick();
  // A value typed while the list is open is a value, not a search of the list: the list closes
  // and the typed characters replace the box's text (Backspace edits it), so that Enter takes what
  // was typed and not the entry the list showed highlighted. Keys typed fast were sent to the
  // list's window before it closed and still come to it: they too belong to the box.
  if (watched == view() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const QChar c = TypedChar(k);
    const bool typing = (!c.isNull() && !c.isSpace()) || k->key() == Qt::Key_Backspace;
    if (view()->isVisible()) {
      if (!typing || e->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, e);
      hidePopup();
      if (!c.isNull()) SelectWholeText();
    }
    QKeyEvent again(e->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
    QApplication::sendEvent(this, &again);
    return true;
  }
  return QComboBox::eventFilter(watched, e);
}

void CalcComboBase::ListChosen(int index) {
  if (index < 0 || index >= count()) return;
  typed_ = false;
  Click();
  Select(index);
}

// ---- ValueComboBase ----

void ValueComboBase::Atai_Set() {
  CalcComboBase::Atai_Set();
  Anser = ReadPlainNumber(currentText());
}

void ValueComboBase::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  emit OnKeyDown(key, e->modifiers());
  if (IsEnterKey(key) || !KeyAccepted(e)) {
    e->accept();
    return;
  }
  QComboBox::keyPressEvent(e);
}

void ValueComboBase::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) {
    QComboBox::keyReleaseEvent(e);
    return;
  }
  const int key = e->key();
  if (IsEnterKey(key) && !TextWellFormed(currentText())) {
    // A malformed number ("0.000.2") would read as a part of itself: the box refuses it, says so
    // and keeps the text for the user to mend; the value and the history stay as they were.
    QComboBox::keyReleaseEvent(e);
    dialogs().message(QStringLiteral("数値が正しくありません。"), MsgKind::Warning, MsgButtons::Ok);
    return;
  }
  if (IsEnterKey(key)) {
    EnterEvaluate();
  } else {
    EnterKai = 0;
  }
  QComboBox::keyReleaseEvent(e);
  emit OnKeyUp(key, e->modifiers());
}

void ValueComboBase::EnterEvaluate() {
  const ComboCalcEnterResult r = Evaluate(currentText());
  SetTextSelected(r.text);
  Anser = r.Anser;
  Atai_Set();
}

bool ValueComboBase::CommitAsEnter() {
  // A malformed number stays in the box for the user to mend, as Enter leaves it; no message
  // interrupts the move elsewhere.
  if (!TextWellFormed(currentText())) return false;
  EnterEvaluate();
  // Leaving is no repeated Enter: the next Enter in the box shows the value unscaled.
  EnterKai = 0;
  emit OnKeyUp(Qt::Key_Return, Qt::NoModifier);
  return true;
}

void ValueComboBase::Select(int index) {
  const QString s = itemText(index);
  MoveItemToTop(index);
  Anser = ReadPlainNumber(s);
  emit OnSelect();
}

void ValueComboBase::PlainNumberChange(const QString& signs, bool zeroAsOne) {
  const QString t = currentText();
  if (t.isEmpty()) return;
  for (QChar c : signs)
    if (t.contains(c)) return;
  Anser = ReadPlainNumber(t);
  if (zeroAsOne && Anser == 0) Anser = 1;
  emit OnChange();
}

// ---- TComboCalc ----

TComboCalc::TComboCalc(QWidget* parent) : ValueComboBase(parent) {}

bool TComboCalc::AcceptsChar(QChar c, bool seisu) {
  if (seisu) return c == u'-' || (c >= u'0' && c <= u'9');
  return QStringLiteral("()*+-./@").contains(c) || (c >= u'0' && c <= u'9');
}

bool TComboCalc::KeyAccepted(const QKeyEvent* e) const {
  if (e->key() == Qt::Key_Backspace && sw_.seisu) return false;
  const QChar c = TypedChar(e);
  return c.isNull() || AcceptsChar(c, sw_.seisu);
}

ComboCalcEnterResult TComboCalc::Evaluate(const QString& text) {
  return ComboCalcEnter(text, sw_, EnterKai);
}

void TComboCalc::Click() {
  const double v = Siki_Keisan(currentText());
  SetTextSelected(FormatG((sw_.Mainasu ? v : std::fabs(v)) + 0.0));
  Anser = v;
  if (sw_.zerokyohi && v == 0) {
    Anser = 1;
    SetTextSelected(QStringLiteral("1"));
  }
  emit OnClick();
}

void TComboCalc::Change() { PlainNumberChange(QStringLiteral("*/-,.()@+"), sw_.zerokyohi); }

// ---- TCustomCombocalc ----

TCustomCombocalc::TCustomCombocalc(QWidget* parent) : ValueComboBase(parent) {}

bool TCustomCombocalc::AcceptsChar(QChar c) {
  return QStringLiteral("()*+-./").contains(c) || (c >= u'0' && c <= u'9');
}

bool TCustomCombocalc::KeyAccepted(const QKeyEvent* e) const {
  const QChar c = TypedChar(e);
  return c.isNull() || AcceptsChar(c);
}

bool TCustomCombocalc::TextWellFormed(const QString& text) const { return ValueTextWellFormed(text, true); }

ComboCalcEnterResult TCustomCombocalc::Evaluate(const QString& text) {
  return CustomCombocalcEnter(text, Wenter_, EnterKai);
}

void TCustomCombocalc::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  typed_ = false;
  SelectWholeText();
  Click();
}

void TCustomCombocalc::Click() {
  const double v = std::fabs(EvalExpression(currentText(), true));
  SetTextSelected(FormatG(v));
  Anser = v;
  emit OnClick();
}

// The same plain-number rule without "@" and without zero refusal.
void TCustomCombocalc::Change() { PlainNumberChange(QStringLiteral("*/-,.()+"), false); }

}  // namespace kelvo
