// Arithmetic of the value boxes: the expression reader, the degree-minute-second and
// arc-tangent forms, the result formats, the Enter scaling and the 15-text history rule.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// Most texts a value box keeps in its drop-down history.
inline constexpr int kValueBoxHistoryMax = 15;

// Reads `text` with the expression grammar of the value boxes: + - * / and parentheses,
// numbers of digits and '.', no unary minus (an operand without digits counts as 0), reading
// stops at the first character that does not fit. Never fails: division by zero gives an
// infinity or NaN. `skipSign` also skips a single '-' before an operand (the older box's rule,
// so "-5" gives 5).
double EvalExpression(const QString& text, bool skipSign = false);

// The full evaluation of a single-value box: "" gives 0; "//e" the arc tangent of e in degrees;
// "D@@M@S" (with "@@" at the second position or later) D + M/60 + S/3600 with each part a plain
// number; anything else an expression.
double Siki_Keisan(const QString& text);

// Whether a single-value box's `text` reads whole by the rules of Siki_Keisan (with `skipSign`,
// as the older box's expression): no number with a second point ("0.000.2") or without a digit,
// no parenthesis left open or closed by another character, nothing left over that the grammar
// does not read. The readers above never fail; a box refuses what this rejects.
bool ValueTextWellFormed(const QString& text, bool skipSign = false);

// A text read as a plain number ('.' as decimal separator, blanks around allowed); 0 when it is
// not a number. The texts "INF", "-INF" and "NAN" that the formats write read back as such.
double ReadPlainNumber(const QString& text);

// The text a single-value box shows after Enter for the value b: in integer mode (`seisu`)
// "%1.0f" from 0.999 up and "%2.2f" below; otherwise (and for NaN or infinities) "%g".
QString FormatValueBoxResult(double b, bool seisu);

// The repeated-Enter rule: a value other than 0 is multiplied by 1000 when `EnterKai` is odd and
// by 0.001 when it is even and at least 2. Does not change the count.
double ApplyWenter(double v, int32_t EnterKai);

// Commits `text` to a history list (newest first): removes every equal item (exact comparison),
// inserts the text at the top and removes the last item once when more than 15 remain.
void HistoryCommit(QStringList& items, const QString& text);

// The switches of a single-value box.
struct ComboCalcSwitches {
  bool Mainasu = false;    // keep negative results negative
  bool seisu = false;      // integer mode
  bool Wenter = false;     // repeated Enter scales by 1000 and back
  bool zerokyohi = false;  // a value of 0 is refused and becomes 1
};

// What Enter makes of the text of a single-value box: the text it shows and its value.
struct ComboCalcEnterResult {
  QString text;
  double Anser = 0;
};

// The Enter rule of the single-value box on `text`; `EnterKai` (the count of consecutive Enter
// presses) is advanced when `Wenter` is set.
ComboCalcEnterResult ComboCalcEnter(const QString& text, const ComboCalcSwitches& sw,
                                    int32_t& EnterKai);
// The Enter rule of the older box: every text an expression whose operands may carry a sign,
// the general format, no absolute value, no integer format and no zero refusal.
ComboCalcEnterResult CustomCombocalcEnter(const QString& text, bool Wenter, int32_t& EnterKai);

// The parts of a pair box's text "b,h".
struct PairParts {
  QString SAnser_B;  // the first part
  QString SAnser_H;  // the second part
  QString text;  // the box's text after splitting (rewritten when a zero first part became 1)
};

// Splits a pair text: "" becomes "0,0" ("1,1" with `zerokyohi`), ".." reads as ",", a missing
// second part copies the first, anything after a second "," is ignored; with `zerokyohi` a part
// that is exactly "0" (after trimming blanks) becomes "1".
PairParts Atai_Bunkatu(const QString& text, bool zerokyohi);

// The value of one part of a pair: "" gives 0, anything else the expression grammar.
double EvalPairPart(const QString& part);

// "%g,%g" of the two values of a pair box.
QString FormatPair(double b, double h);

}  // namespace kelvo
