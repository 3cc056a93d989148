// TGPcalc: the formula evaluator for formulas as users type them into texts and grids
// (full-width characters, "×", "÷", "√", "π", braces, functions, date functions).
#pragma once

#include "evaluators/calculator_helpers.h"

#include <QString>
#include <QStringList>

namespace kelvo {

// The formula evaluator: a formula text to a number or a text, in the forms its callers need.
// What an evaluation met on the way (a negative root, a function outside its domain, a division by
// zero) is appended to Notices, for the caller to show; the value never depends on it.
class TGPcalc {
 public:
  // The notes of every evaluation since the object was made or the caller cleared them, in the
  // order met. Evaluation is otherwise free of state, so the operations stay const.
  mutable CalcNotices Notices;

  // The value returned for a text that is no valid formula.
  static constexpr double kFailure = 999999999.0;
  // The values pushed for a division by zero (positive dividend, otherwise).
  static constexpr double kDivZeroPositive = 999999.0;
  static constexpr double kDivZeroOther = -999999.0;

  // The value of the formula; kFailure when the text is no valid formula; 0 when it holds ")(".
  double GPcalc(const QString& Str) const;
  // GPcalc with the failure value turned into 0.
  double GPcalc2(const QString& Str) const;
  // The value written with 15 significant digits; "0" on failure.
  QString TPcalc(const QString& Str) const;
  // The value as text; on failure the text read as a string expression joined by "&".
  QString TPcalc2(const QString& Str) const;
  // Str itself when it evaluates; on failure the text read as a string expression joined by "+".
  QString TPcalc3(const QString& Str) const;
  // The value as text; on failure the text read as a string expression joined by "+".
  QString TPcalck(const QString& Str) const;
  // Str prepared as display text, without evaluation.
  QString TPcalc4(const QString& Str) const;

  // The stages, exposed so that callers and tests can see how a formula is read.
  // False for a text that holds ")(" after the "=" cut (its value is 0).
  static bool Normalize(const QString& Str, QString& normalized);
  static QStringList Tokenize(const QString& normalized);
  static int TokenRank(const QString& token);
  // False when a ")" finds no "(".
  static bool ToPostfix(const QStringList& tokens, QStringList& postfix);
  double EvalPostfix(const QStringList& postfix) const;

  // The texts of the notes, as the user reads them.
  static QString NegativeRootText();
  static QString DivisionByZeroText();
};

}  // namespace kelvo
