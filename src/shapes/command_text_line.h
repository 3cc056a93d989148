// One line of drawing-command text being executed: its fields and their conversion by kind
// (number, coordinate, angle, whole number, text). A field that does not convert ends the run.
#pragma once

#include "calc_objects/clipboard_table.h"
#include "evaluators/formula_evaluator.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "shapes/command_text_executor.h"
#include "shapes/script_failure.h"

#include <cmath>

namespace kelvo {

struct TParaGaibuobj::Line {
  Line(const TGPcalc& calc, const QString& text, bool raw, double base_x, double base_y)
      : calc_(calc), fields_(CutPieces(text, QLatin1Char(':'))), bx_(base_x), by_(base_y) {
    if (!raw)
      for (QString& f : fields_) f = Trim(f);
  }
  int count() const { return static_cast<int>(fields_.size()); }
  const QString& Field(int i) const {
    if (i >= fields_.size()) throw ScriptFailure{QStringLiteral("%1 番目の項目がありません。").arg(i)};
    return fields_[i];
  }
  double Num(int i) const {
    double v = 0;
    if (!TryStrToFloat(calc_.TPcalc2(Field(i)), v) || !std::isfinite(v))
      throw ScriptFailure{QStringLiteral("'%1' は数値ではありません。").arg(Field(i))};
    return v;
  }
  double X(int i) const { return Num(i) + bx_; }
  double Y(int i) const { return Num(i) + by_; }
  double Angle(int i) const { return NormalizeAngle(Num(i)); }
  int64_t Whole(int i) const {
    int64_t v = 0;
    if (!TryStrToInt(calc_.TPcalc3(Field(i)), v) || v < INT32_MIN || v > INT32_MAX)
      throw ScriptFailure{QStringLiteral("'%1' は整数ではありません。").arg(Field(i))};
    return v;
  }
  QString Text(int i) const { return calc_.TPcalc4(Field(i)); }
  // The move (x3, y3) of "line", "sline", "moline" and "sbox", whose fields end at `n`: none
  // with exactly n fields, x only with n + 1 (y then 0, without the base offset), both with
  // n + 2, none with more.
  void Move(int n, double& x3, double& y3) const {
    x3 = y3 = 0;
    if (count() == n + 1) x3 = X(n);
    else if (count() == n + 2) x3 = X(n), y3 = Y(n + 1);
  }

 private:
  const TGPcalc& calc_;
  QStringList fields_;
  double bx_, by_;
};

}  // namespace kelvo
