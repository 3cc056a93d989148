// What the text boxes of the text panel and the registered-strings dialog do to their text: the
// expression result, number formats, width and case conversions, the text-format code, the
// base-point numbering of texts, and the right-click menu that offers them.
#pragma once

#include "evaluators/calculator_helpers.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QMenu;

namespace kelvo {

// Text base-point code of the base-point box's index 0..8 (column by column from the top left),
// and the box index of a code 0..8; anything else gives the centre.
uint8_t TextKitenOfBoxIndex(int index);
int BoxIndexOfTextKiten(int code);

// The expression button: `text` with its expression evaluated, as "prefix value" (withPrefix) or
// the value alone; nothing when the text is empty or no valid expression. `decimals` 1..4 cuts
// the value to that many decimals (trailing zeros dropped), 0 writes it in general form. The
// evaluator's notes on the way (a division by zero, a negative root) are appended to `notices`.
std::optional<QString> ExpressionResultText(const QString& text, int decimals, bool withPrefix,
                                            CalcNotices* notices = nullptr);

// "値にカンマを付加": up to five ',' removed, then a number above 0 written with thousands separators.
QString WithThousands(const QString& text);
// "値のカンマを削除": up to five ',' removed.
QString WithoutCommas(const QString& text);
// "値の小数点以下を削除": everything from the first '.' removed.
QString WithoutDecimals(const QString& text);

// Upper or lower case of `selection`; a selection starting with a double-width character has its
// letters changed in half-width form and comes back in full-width form.
QString CaseChanged(const QString& selection, bool toLower);

// Replaces the selected text of `edit` by f(selection) and selects the result; false (nothing
// done) when nothing is selected.
bool ReplaceSelectedText(QLineEdit* edit, const std::function<QString(const QString&)>& f);

// The output string with its text-format code ("##w/h/spacing/weight/italic/font") replaced; `wh`
// is the "W,H" box's text.
QString WithFormatCode(const QString& text, const QString& wh, const QString& spacing, const QString& weight,
                       const QString& italic, const QString& font);

// The right-click menu of a text box. `full` adds undo and the number formats (the text panel's
// box); `changed` runs after every item that changed the text; `cleared` after "削除".
void FillTextBoxMenu(QMenu& menu, QLineEdit* edit, bool full, const std::function<void()>& changed,
                     const std::function<void()>& cleared);

// Overwrite typing in a text box: Insert toggles it (cream background while on); while on, a
// typed character replaces the one after the caret.
class OverwriteTyping : public QObject {
 public:
  explicit OverwriteTyping(QLineEdit* edit);
  bool On() const { return on_; }
  void SetOn(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLineEdit* edit_;
  bool on_ = false;
};

}  // namespace kelvo
