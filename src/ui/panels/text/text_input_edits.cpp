// The text boxes' conversions and their right-click menu.
#include "ui/panels/text/text_input_edits.h"

#include "evaluators/formula_evaluator.h"
#include "geometry/point_angle.h"
#include "geometry/serial_label.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/tokenizer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <array>
#include <cmath>

namespace kelvo {
namespace {

// Box index -> base-point code: top left 7, middle left 8, bottom left 0, top centre 5, centre 6,
// bottom centre 1, top right 4, middle right 3, bottom right 2.
constexpr std::array<uint8_t, 9> kKitenOfBox{7, 8, 0, 5, 6, 1, 4, 3, 2};

QString WithoutFiveCommas(QString s) {
  for (int i = 0; i < 5; ++i) {
    const qsizetype at = s.indexOf(u',');
    if (at < 0) break;
    s.remove(at, 1);
  }
  return s;
}

// Only the letters a-z and A-Z change.
QString AsciiCase(const QString& s, bool toLower) {
  QString r = s;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    if (toLower && u >= u'A' && u <= u'Z') c = QChar(u + 32);
    else if (!toLower && u >= u'a' && u <= u'z') c = QChar(u - 32);
  }
  return r;
}

}  // namespace

uint8_t TextKitenOfBoxIndex(int index) { return index >= 0 && index <= 8 ? kKitenOfBox[index] : 6; }

int BoxIndexOfTextKiten(int code) {
  for (int i = 0; i < 9; ++i)
    if (kKitenOfBox[i] == code) return i;
  return 4;
}

std::optional<QString> ExpressionResultText(const QString& text, int decimals, bool withPrefix,
                                            CalcNotices* notices) {
  if (text.isEmpty()) return std::nullopt;
  QString prefix;
  const qsizetype p = text.indexOf(u'=');
  const qsizetype q = text.indexOf(u'＝');
  if (p >= 0) prefix = text.left(p + 1);
  else if (q >= 0) prefix = text.left(q + 1);
  else prefix = text + u'=';
  QString source = ToHalfWidthForm(text), expression;
  CutToken(source, QStringLiteral("="), expression);
  expression = expression.toUpper();
  // The evaluator's failure value tells a bad expression; a result of 0 is a result.
  const TGPcalc calc;
  QString normalized;
  if (!TGPcalc::Normalize(expression, normalized)) return std::nullopt;
  const double v = calc.GPcalc(expression);
  if (notices) notices->insert(notices->end(), calc.Notices.begin(), calc.Notices.end());
  if (v == TGPcalc::kFailure || !std::isfinite(v)) return std::nullopt;
  QString value;
  if (decimals > 0) {
    const int d = decimals > 4 ? 4 : decimals;
    value = FormatF(TruncToDecimals(d, v), d);
    while (value.endsWith(u'0')) value.chop(1);
    if (value.endsWith(u'.')) value.chop(1);
    if (value == QLatin1String("-0")) value = QStringLiteral("0");
  } else {
    value = FormatG(v);
  }
  return withPrefix ? prefix + u' ' + value : value;
}

QString WithThousands(const QString& text) {
  const QString s = WithoutFiveCommas(text);
  double v = 0;
  if (!TryStrToFloat(s, v) || !std::isfinite(v) || v <= 0) return s;
  const qsizetype point = s.indexOf(u'.');
  int decimals = 0;
  if (point >= 0) {
    const qsizetype after = Trim(s).size() - (Trim(s).indexOf(u'.') + 1);
    decimals = after >= 3 ? 3 : after == 2 ? 2 : 1;
  }
  return Format(QStringLiteral("%2.%1n").arg(decimals), {v});
}

QString WithoutCommas(const QString& text) { return WithoutFiveCommas(text); }

QString WithoutDecimals(const QString& text) {
  const qsizetype at = text.indexOf(u'.');
  return at >= 0 ? text.left(at) : text;
}

QString CaseChanged(const QString& selection, bool toLower) {
  if (IsWideFirstChar(selection, QString())) return ToFullWidthForm(AsciiCase(ToHalfWidthForm(selection), toLower));
  return AsciiCase(selection, toLower);
}

QString WithFormatCode(const QString& text, const QString& wh, const QString& spacing, const QString& weight,
                       const QString& italic, const QString& font) {
  QString base = text;
  const qsizetype at = base.indexOf(QLatin1String("##"));
  if (at >= 0) base.truncate(at);
  QString size = wh;
  size.replace(u',', u'/');
  return base + Format(QStringLiteral("##%s/%s/%s/%s/%s"), {size, spacing, weight, italic, font});
}

bool ReplaceSelectedText(QLineEdit* edit, const std::function<QString(const QString&)>& f) {
  if (!edit->hasSelectedText()) return false;
  const int start = edit->selectionStart();
  const QString replaced = f(edit->selectedText());
  edit->insert(replaced);
  edit->setSelection(start, static_cast<int>(replaced.size()));
  return true;
}

void FillTextBoxMenu(QMenu& menu, QLineEdit* edit, bool full, const std::function<void()>& changed,
                     const std::function<void()>& cleared) {
  const auto replaceSelection = [edit, changed](const std::function<QString(const QString&)>& f) {
    if (ReplaceSelectedText(edit, f)) changed();
  };
  // The number formats act on the selection, or on the whole text when nothing is selected.
  const auto formatNumber = [edit, changed](QString (*f)(const QString&)) {
    if (!ReplaceSelectedText(edit, f)) edit->setText(f(edit->text()));
    changed();
  };
  if (full) {
    menu.addAction(QStringLiteral("元に戻す"), edit, [edit, changed] {
      edit->undo();
      changed();
    });
  }
  menu.addAction(QStringLiteral("コピー"), edit, [edit] { edit->copy(); });
  menu.addAction(QStringLiteral("貼り付け"), edit, [edit, changed] {
    edit->paste();
    edit->selectAll();
    edit->setFocus();
    changed();
  });
  menu.addAction(QStringLiteral("選択文字列のみ残す"), edit, [edit, changed] {
    if (!edit->hasSelectedText()) return;
    edit->setText(edit->selectedText());
    changed();
  });
  menu.addAction(QStringLiteral("切り取り"), edit, [edit, changed] {
    edit->cut();
    changed();
  });
  menu.addAction(QStringLiteral("削除"), edit, [edit, changed, cleared] {
    edit->clear();
    if (cleared) cleared();
    changed();
  });
  menu.addAction(QStringLiteral("全て選択"), edit, [edit] { edit->selectAll(); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("全角→半角"), edit, [replaceSelection] { replaceSelection(ToHalfWidthForm); });
  menu.addAction(QStringLiteral("半角→全角"), edit, [replaceSelection] { replaceSelection(ToFullWidthForm); });
  menu.addAction(QStringLiteral("大文字→小文字"), edit,
                 [replaceSelection] { replaceSelection([](const QString& s) { return CaseChanged(s, true); }); });
  menu.addAction(QStringLiteral("小文字→大文字"), edit,
                 [replaceSelection] { replaceSelection([](const QString& s) { return CaseChanged(s, false); }); });
  if (!full) return;
  menu.addSeparator();
  menu.addAction(QStringLiteral("値にカンマを付加"), edit, [formatNumber] { formatNumber(WithThousands); });
  menu.addAction(QStringLiteral("値のカンマを削除"), edit, [formatNumber] { formatNumber(WithoutCommas); });
  menu.addAction(QStringLiteral("値の小数点以下を削除"), edit, [formatNumber] { formatNumber(WithoutDecimals); });
}

OverwriteTyping::OverwriteTyping(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

void OverwriteTyping::SetOn(bool on) {
  on_ = on;
  QPalette p = edit_->palette();
  p.setColor(QPalette::Base, on ? QColor(0xFF, 0xFB, 0xF0) : QApplication::palette().color(QPalette::Base));
  edit_->setPalette(p);
}

bool OverwriteTyping::eventFilter(QObject* watched, QEvent* e) {
  if (watched != edit_ || e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
    SetOn(!on_);
    return true;
  }
  if (on_ && !k->text().isEmpty() && k->text()[0].isPrint() && !edit_->hasSelectedText()) {
    const int at = edit_->cursorPosition();
    if (at < edit_->text().size()) edit_->setSelection(at, 1);
  }
  return false;
}

}  // namespace kelvo
