// Tprogcalc: the calculation-sheet interpreter. Runs a block of lines with labelled formulas,
// sums (Σ, ΣΣ), OK/NG judgements, variables in square brackets and built-in functions in braces.
#pragma once

#include "evaluators/formula_evaluator.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace kelvo {

// What a standard steel member's section lookup gives the sheet's "s_member{" function.
struct SheetSection {
  double Ix = 0, Iy = 0, Zx = 0, Zy = 0, A = 0, _ix = 0, _iy = 0;
  QString Member;
};
// Looks a section up by kind (lower case), h, b, tw, tf, r; nothing when it is not found.
using SheetSectionLookup =
    std::function<std::optional<SheetSection>(const QString& kind, double h, double b, double tw, double tf, double r)>;

// The rolled H-sections of the steel section check, looked up by kind "h", depth and width.
SheetSectionLookup RolledSectionLookup();

// The calculation-sheet interpreter: fill Fkekalist (or pass the lines), call calc, read Fkekalist.
class Tprogcalc {
 public:
  int32_t Fketasu = 0;       // decimal digits of every written value (0..7)
  uint8_t Fmarume = 0;       // 1 cuts toward zero, any other value rounds away from zero
  QStringList Fkekalist;     // the sheet's lines; after calc the processed lines
  bool FNG_Han = false;      // a judgement gave " NG" or an equals statement gave 0

  // The standard-section lookup behind "s_member{"; without one, RolledSectionLookup.
  SheetSectionLookup sectionLookup;

  // What the last calc met and went on past, in order: the formula evaluator's notes (a division
  // by zero, a negative root, a function outside its domain) and the CMQ engine's refused type 8
  // loads of "kaju{", for the caller to show.
  const CalcNotices& Notices() const { return formula_.Notices; }

  void add(const QString& _text) { Fkekalist.append(_text); }  // appends a sheet line
  void clear() { Fkekalist.clear(); }                          // empties the sheet
  // Runs the sheet: Fkekalist is filled from memolist when it is empty.
  void calc(const QStringList& memolist, int32_t _ketasu, int32_t _marume);

  // The steps of the interpreter, used by the functions and open to tests.
  void ResetVariables();
  void SetVariable(const QString& name, const QString& value);
  QString VariableValue(const QString& name) const;  // null when unknown
  // The variables in the order they were made: name at even index, value text at the odd index after.
  const QStringList& Variables() const { return myHen2; }
  // `text` with every variable name in it replaced by its value, in one pass: where names overlap
  // (they share their closing bracket), the variable made first wins, as if each variable in turn
  // replaced its name throughout.
  QString SubstituteVariables(const QString& text) const;
  QString EvalStatement(const QString& label, const QString& expression);
  QString JudgeComparison(const QString& valueText, const QString& comparison);
  QString FormatValue(double x) const;
  static double RoundDigits(int32_t d, int32_t mode, double x);

  // Built-in functions in braces.
  QString CallFunction(const QString& expression);
  bool TestCondition(const QString& condition) const;
  static double HeronArea(double a, double b, double c);

 private:
  QString ProcessStatement(const QString& S);
  void AddVariable(const QString& name, const QString& value);
  QString SubstituteInTurn(QString text) const;
  double ArgumentValue(const QString& argument) const;

  TGPcalc formula_;                      // evaluates every expression and collects the notes
  QStringList myHen2;                    // the variables: name at even index, value at the odd index after
  QHash<QString, qsizetype> variableAt_;  // a variable's trimmed name: its name's index in myHen2 (the first)
  double runningSum_ = 0;
  double grandTotal_ = 0;
};

}  // namespace kelvo
