// The "$" functions of parametric scripts (function_call) and the text size of "$moji_nagasa"
// (moji_size), with the rounding, division, perpendicular foot and arc middle they compute.
#include "calc_objects/clipboard_table.h"
#include "evaluators/formula_evaluator.h"
#include "geometry/point_angle.h"
#include "geometry/text_width_rule.h"
#include "platform/format.h"
#include "platform/numeric.h"
#include "shapes/script_failure.h"
#include "shapes/script_interpreter.h"

#include <cmath>

namespace kelvo {

namespace {


const char* const kFunctions[] = {"$sen_kakudo",      "$sen_nagasa",   "$moziretu_calc", "$bunkatu_atai",
                                  "$fukusen_zahyou",  "$rotate",       "$atai_marume",   "$sen_koten",
                                  "$ten3_zusin",      "$encyoku_ten",  "$readkakudo_set", "$readkakudogoto_set",
                                  "$group_set",       "$motolayer_set", "$urasen_set",    "$bairitu_set",
                                  "$offset",          "$moji_nagasa"};

QString F10(double v) { return FormatF(v, 10, 3); }

}  // namespace

// The argument readers of one function line.
struct ScriptFunctions {
  const TParamezobj& owner;
  QStringList pieces;
  const TGPcalc& calc = owner.formula_;

  const QString& Piece(int i) const {
    if (i >= pieces.size()) owner.fail(QStringLiteral("引数 %1 がありません。").arg(i));
    return pieces[i];
  }
  double Number(int i) const { return NumberOf(calc.TPcalck(Piece(i)), Piece(i)); }
  double NumberOf(const QString& text, const QString& shown) const {
    double v = 0;
    if (!TryStrToFloat(text, v) || !std::isfinite(v))
      owner.fail(QStringLiteral("'%1' は数値ではありません。").arg(shown));
    return v;
  }
  int64_t WholeOf(const QString& text, const QString& shown) const {
    int64_t v = 0;
    if (!TryStrToInt(text, v)) owner.fail(QStringLiteral("'%1' は整数ではありません。").arg(shown));
    return v;
  }
  int64_t Whole(int i) const { return WholeOf(calc.TPcalck(Piece(i)), Piece(i)); }
  int64_t PlainWhole(int i) const { return WholeOf(Piece(i), Piece(i)); }
  double Value(int i) const { return StrToFloatDef(calc.TPcalc(Piece(i)), 0); }
  int64_t Style(int i) const { return WholeOf(calc.TPcalc2(Piece(i)), Piece(i)); }
};

double TParamezobj::RoundDigits(double v, int64_t d, int64_t m) {
  if (d < 0 || d > 4) d = 3;
  if (m != 0 && m != 1) d = 0;
  const double w = v >= 0 ? v + 0.0000001 : v - 0.0000001;
  if (d == 0) {
    if (m == 0 && v > 0 && v != std::trunc(v)) return static_cast<double>(Trunc(w + 1));
    return static_cast<double>(Trunc(w));
  }
  static const double kSteps[] = {0, 10, 100, 1000, 10000};
  static const double kRests[] = {0, 0.099, 0.0099, 0.00099, 0.000099};
  const double k = kSteps[d];
  if (m == 1) return static_cast<double>(Trunc(w * k)) / k;
  return static_cast<double>(Trunc((w + kRests[d]) * k)) / k;
}

TParamezobj::Division TParamezobj::DivideLength(double L, double p, int64_t m) {
  // A pitch of 0 or less has no division (0 would divide by zero); results that are no finite
  // count give nothing as well.
  if (!(p > 0) || p > L || !std::isfinite(L) || !std::isfinite(p)) return {};
  const double q = L / p;
  if (!(q < 2147483647.0)) return {};
  Division r;
  switch (m) {
    case 0: {
      const int64_t b = Ceil(q);
      r.x1 = r.x2 = L / static_cast<double>(b);
      r.n = b - 1;
      break;
    }
    case 1: {
      const int64_t b = Trunc(q);
      r.x1 = r.x2 = L / static_cast<double>(b);
      r.n = b - 1;
      break;
    }
    case 2:
      r.n = Trunc(q);
      r.x1 = r.x2 = p;
      break;
    case 3: {
      const int64_t t = Trunc(q);
      r.n = t;
      r.x1 = p;
      const double rest = L - static_cast<double>(t) * p;
      r.x2 = rest / 2 > p ? rest / 2 : (L - static_cast<double>(t - 1) * p) / 2;
      break;
    }
    default: return {};
  }
  return r;
}

bool TParamezobj::PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                                    double& fy) {
  if (std::fabs(x1 - x2) <= 1e-16) {
    fx = x1, fy = py;
    return true;
  }
  if (std::fabs(y1 - y2) <= 1e-16) {
    fx = px, fy = y1;
    return true;
  }
  double sx = x1, sy = y1, ex = x2, ey = y2;
  if (x1 > x2) std::swap(sx, ex), std::swap(sy, ey);
  const double L2 = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
  if (L2 <= 1e-12) return false;
  const double t = ((px - sx) * (ex - sx) + (py - sy) * (ey - sy)) / L2;
  fx = sx + t * (ex - sx), fy = sy + t * (ey - sy);
  return true;
}

bool TParamezobj::ArcMiddle(double x1, double y1, double x2, double y2, double x3, double y3, int64_t mode,
                            double& rx, double& ry) {
  const auto normalStep = [](double px, double py, double qx, double qy, double& ax, double& ay) {
    ax = px, ay = py;
    if (std::fabs(qx - px) < 0.0001 && std::fabs(qy - py) < 0.0001) return;
    const double len = PointDistance(px, py, qx, qy);
    ax = px - (qy - py) / len * 1000, ay = py + (qx - px) / len * 1000;
  };
  double ax, ay, bx, by;
  normalStep(x1, y1, x3, y3, ax, ay);
  normalStep(x2, y2, x3, y3, bx, by);
  const double D = (ax - x1) * (by - y2) - (ay - y1) * (bx - x2);
  // Parallel perpendiculars (three points on one line, or equal points) have no centre.
  if (std::fabs(D) <= 1e-12) return false;
  const double t = ((y1 - y2) * (bx - x2) - (x1 - x2) * (by - y2)) / D;
  const double cx = x1 + t * (ax - x1), cy = y1 + t * (ay - y1);
  const double r = PointDistance(cx, cy, x1, y1);
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  double a = std::atan2(my - cy, mx - cx) * kRadToDeg;
  if (a < 0) a += 360;
  if (std::fabs(NormalizeAngle(a)) <= 0.000001) rx = cx + r, ry = cy;
  else rx = cx + r * std::cos(a / kRadToDeg), ry = cy + r * std::sin(a / kRadToDeg);
  if (mode == 1) {
    double fx, fy;
    if (!PerpendicularFoot(x1, y1, x2, y2, rx, ry, fx, fy)) return false;
    rx = 2 * fx - rx, ry = 2 * fy - ry;
  }
  return std::isfinite(rx) && std::isfinite(ry);
}

void TParamezobj::moji_size(const QString& text, int style, double size[2]) const {
  if (text.isEmpty()) return;
  const Rmoziretu2& st = MMymoziretu[static_cast<size_t>(style)];
  const double f = Fzusun_han ? 1.0 : write_scale;
  size[0] = CharacterRuleWidth(text, st) * f;
  size[1] = st.takasa * 0.1 * f;
}

void TParamezobj::function_call(const QString& line) {
  const QString t = Trim(line);
  const QString low = t.toLower();
  int which = -1;
  for (int i = 0; i < 18; ++i)
    if (low.startsWith(QLatin1String(kFunctions[i]))) {
      which = i;
      break;
    }
  if (which < 0) return;
  ScriptFunctions a{*this, CutPieces(t, QLatin1Char(':'))};
  const bool untrimmed = which == 2 || which == 17;
  if (!untrimmed)
    for (QString& p : a.pieces) p = Trim(p);
  const auto set = [&](const char* name, const QString& v) { variable_set(QLatin1String(name), v); };
  switch (which) {
    case 0: {  // $sen_kakudo
      const double x1 = a.Number(1), y1 = a.Number(2), x2 = a.Number(3), y2 = a.Number(4);
      double ang = std::atan2(y2 - y1, x2 - x1) * kRadToDeg;
      if (ang < 0) ang += 360;
      set("%result_a", FormatG(ang));
      break;
    }
    case 1: {  // $sen_nagasa
      const double x1 = a.Number(1), y1 = a.Number(2), x2 = a.Number(3), y2 = a.Number(4);
      set("%result_a", FormatG(PointDistance(x1, y1, x2, y2)));
      break;
    }
    case 2:    // $moziretu_calc
    case 6: {  // $atai_marume
      double v;
      int64_t d, m;
      if (which == 2) {
        QString p = a.Piece(1);
        p.remove(QLatin1Char('"'));
        v = a.NumberOf(a.calc.TPcalck(p), p);
        d = a.Whole(2), m = a.Whole(3);
      } else {
        v = a.Value(1);
        d = a.PlainWhole(2), m = a.PlainWhole(3);
      }
      set("%result_a", FormatG(RoundDigits(v, d, m)));
      break;
    }
    case 3: {  // $bunkatu_atai
      const double L = a.Number(1), p = a.Number(2);
      const Division r = DivideLength(L, p, a.Whole(3) & 0xFF);
      set("%result_a", FormatD(r.n));
      set("%result_x1", FormatG(r.x1));
      set("%result_x2", FormatG(r.x2));
      break;
    }
    case 4: {  // $fukusen_zahyou
      double x1 = a.Number(1), y1 = a.Number(2), x2 = a.Number(3), y2 = a.Number(4);
      const double d = a.Number(5);
      const double dx = x2 - x1, dy = y2 - y1;
      if (!(std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)) {
        const double len = std::sqrt(dx * dx + dy * dy);
        const double mx = -dy * d / len, my = dx * d / len;
        x1 += mx, y1 += my, x2 += mx, y2 += my;
      }
      set("%result_x1", FormatG(x1));
      set("%result_y1", FormatG(y1));
      set("%result_x2", FormatG(x2));
      set("%result_y2", FormatG(y2));
      break;
    }
    case 5: {  // $rotate
      const double cx = a.Number(1), cy = a.Number(2), x = a.Number(3), y = a.Number(4), ang = a.Number(5);
      const double u = x - cx, v = y - cy, s = std::sin(ang / kRadToDeg), c = std::cos(ang / kRadToDeg);
      set("%result_x1", F10(cx + u * c - v * s));
      set("%result_y1", F10(cy + u * s + v * c));
      break;
    }
    case 7: {  // $sen_koten
      double v[8];
      for (int i = 0; i < 8; ++i) v[i] = a.Number(i + 1);
      const double D = (v[2] - v[0]) * (v[7] - v[5]) - (v[3] - v[1]) * (v[6] - v[4]);
      if (std::fabs(D) <= 1e-12) {
        set("%result_x1", QStringLiteral("0"));
        set("%result_y1", QStringLiteral("0"));
        break;
      }
      const double tt = ((v[1] - v[5]) * (v[6] - v[4]) - (v[0] - v[4]) * (v[7] - v[5])) / D;
      set("%result_x1", F10(v[0] + tt * (v[2] - v[0])));
      set("%result_y1", F10(v[1] + tt * (v[3] - v[1])));
      break;
    }
    case 8: {  // $ten3_zusin
      double v[6];
      for (int i = 0; i < 6; ++i) v[i] = a.Number(i + 1);
      double rx = 0, ry = 0;
      if (ArcMiddle(v[0], v[1], v[2], v[3], v[4], v[5], a.Whole(7), rx, ry)) {
        set("%result_x1", F10(rx));
        set("%result_y1", F10(ry));
      } else {
        set("%result_x1", QStringLiteral("0"));
        set("%result_y1", QStringLiteral("0"));
      }
      break;
    }
    case 9: {  // $encyoku_ten
      double v[6];
      for (int i = 0; i < 6; ++i) v[i] = a.Number(i + 1);
      double fx = 0, fy = 0;
      if (PerpendicularFoot(v[0], v[1], v[2], v[3], v[4], v[5], fx, fy)) {
        set("%result_x1", F10(fx));
        set("%result_y1", F10(fy));
      } else {
        set("%result_x1", QStringLiteral("0"));
        set("%result_y1", QStringLiteral("0"));
      }
      break;
    }
    case 10:
      Fkakudo = a.Number(1);
      Fkakudo_han = true;
      break;
    case 11:
      Fkakudogoto = a.Number(1);
      Fkakudogoto_han = true;
      break;
    case 12: {
      const int64_t g = a.Whole(1);
      Fgroup_no = g < 0 || g > 15 ? 0 : static_cast<int32_t>(g);
      Fgroup_han = true;
      break;
    }
    case 13: FmotoleiyaHan = 1; break;
    case 14: {
      const int64_t m = a.Whole(1), s = a.Whole(2);
      Furasentyp = static_cast<uint8_t>(m & 0xFF);
      const uint8_t sel = static_cast<uint8_t>(s & 0xFF);
      FurasenHan = sel > 11 ? 11 : sel;
      break;
    }
    case 15: {
      const double x = a.Number(1), y = a.Number(2);
      Fbairitu_x = x == 0 ? 1 : x;
      Fbairitu_y = y == 0 ? 1 : y;
      break;
    }
    case 16: {
      const double x = a.Number(1), y = a.Number(2);
      Foffset_x = -x;
      Foffset_y = -y;
      break;
    }
    case 17: {  // $moji_nagasa
      const QString text = a.Piece(1);
      const int64_t style = a.Style(2);
      if (style < 0 || style > 60) fail(QStringLiteral("文字種 %1 はありません（0～60）。").arg(style));
      double size[2] = {0, 0};
      moji_size(text, static_cast<int>(style), size);
      set("%result_x1", F10(size[0]));
      set("%result_y1", F10(size[1]));
      break;
    }
    default: break;
  }
}

}  // namespace kelvo
