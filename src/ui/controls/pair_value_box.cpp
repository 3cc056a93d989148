// The pair value box: splitting, Enter evaluation, arrow-key displacements, history.
#include "ui/controls/pair_value_box.h"

#include "platform/format.h"
#include "ui/controls/value_eval.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace kelvo {

namespace {
bool IsArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}
}  // namespace

TComboBCalc::TComboBCalc(QWidget* parent) : CalcComboBase(parent) {}

bool TComboBCalc::AcceptsChar(QChar c) { return c >= u'(' && c <= u'9'; }

void TComboBCalc::Atai_Bunkatu() {
  const PairParts p = kelvo::Atai_Bunkatu(currentText(), zerokyohi_);
  if (p.text != currentText()) setEditText(p.text);
  SAnser_B = p.SAnser_B;
  SAnser_H = p.SAnser_H;
}

bool TComboBCalc::event(QEvent* e) {
  // The arrow keys belong to the box: the form never moves the focus away with them.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (IsArrowKey(k->key())) {
      e->accept();
      return true;
    }
  }
  return CalcComboBase::event(e);
}

void TComboBCalc::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (IsEnterKey(key)) {
    EnterKey();
    e->accept();
    emit OnKeyDown(key, e->modifiers());
    return;
  }
  EnterKai = 0;
  if (IsArrowKey(key)) {
    // Left and Right move the caret; Up and Down do not walk the history, since the key-up
    // turns the text into a displacement. Either way the key stays with the box.
    if (key == Qt::Key_Left || key == Qt::Key_Right) lineEdit()->event(e);
    e->accept();
    emit OnKeyDown(key, e->modifiers());
    return;
  }
  emit OnKeyDown(key, e->modifiers());
  if (const QChar c = TypedChar(e); !c.isNull() && !AcceptsChar(c)) {
    e->accept();
    return;
  }
  QComboBox::keyPressEvent(e);
}

void TComboBCalc::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat() && IsArrowKey(e->key())) ArrowKey(e->key());
  QComboBox::keyReleaseEvent(e);
  emit OnKeyUp(e->key(), e->modifiers());
}

void TComboBCalc::EnterKey() {
  Atai_Bunkatu();
  double b = EvalPairPart(SAnser_B);
  double h = EvalPairPart(SAnser_H);
  if (Wenter_) {
    b = ApplyWenter(b, EnterKai);
    h = ApplyWenter(h, EnterKai);
    ++EnterKai;
  }
  SetTextSelected(FormatPair(b, h));
  Atai_Set();
  lineEdit()->setSelection(currentText().size(), -currentText().size());
  Anser_B = b;
  Anser_H = h;
}

bool TComboBCalc::CommitAsEnter() {
  EnterKey();
  EnterKai = 0;  // leaving is no repeated Enter
  // Panels take the pair on Enter's press, some on its release: both are heard.
  emit OnKeyDown(Qt::Key_Return, Qt::NoModifier);
  emit OnKeyUp(Qt::Key_Return, Qt::NoModifier);
  return true;
}

void TComboBCalc::ArrowKey(int key) {
  Atai_Bunkatu();
  const double x = std::fabs(EvalPairPart(SAnser_B));
  const double o = zerokyohi_ ? 1.0 : 0.0;
  double b = o, h = o;
  switch (key) {
    case Qt::Key_Left: b = -x; break;
    case Qt::Key_Right: b = x; break;
    case Qt::Key_Up: h = x; break;
    default: h = -x; break;
  }
  Anser_B = b + 0.0;
  Anser_H = h + 0.0;
  SetTextSelected(FormatPair(b, h));
  if (zerokyohi_) Click();
  Atai_Set();
}

void TComboBCalc::Atai_Set() { CalcComboBase::Atai_Set(); }

void TComboBCalc::Click() {
  Atai_Bunkatu();
  // Both parts are read as expressions, as Enter reads them: an unconfirmed "910*2,455" is
  // 1820,455 when the box is entered, not 0,455.
  kekadatab = EvalPairPart(SAnser_B);
  kekadatah = EvalPairPart(SAnser_H);
  SetTextSelected(FormatPair(kekadatab, kekadatah));
  Anser_B = kekadatab;
  Anser_H = kekadatah;
  emit OnClick();
}

void TComboBCalc::Change() {
  const QStringList parts = currentText().split(u',');
  if (parts.size() != 2) return;
  double values[2];
  for (int i = 0; i < 2; ++i) {
    // A part still being typed, or an expression, waits for Enter.
    if (!TryStrToFloat(parts[i], values[i]) || !std::isfinite(values[i])) return;
    if (zerokyohi_ && values[i] == 0) values[i] = 1;
  }
  Anser_B = values[0];
  Anser_H = values[1];
  emit OnChange();
}

void TComboBCalc::Select(int index) {
  MoveItemToTop(index);
  Anser_B = kekadatab;
  Anser_H = kekadatah;
  emit OnSelect();
}

}  // namespace kelvo
