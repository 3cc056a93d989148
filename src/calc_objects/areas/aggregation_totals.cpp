// TKaberyouobj: the sums of numbers, line lengths and circumferences, the length list by pen
// colour and line type, the formula results and the table calculation's columns.
#include "calc_objects/areas/aggregation_engine.h"

#include "evaluators/formula_evaluator.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvo {

double TextNumber(const QString& text, NumberReading how) {
  QString s = Trim(ToHalfWidthForm(text));
  if (how.units) s = s.toLower();
  if (how.commas) s.remove(QLatin1Char(','));
  if (how.units) {
    qsizetype cut = -1;
    for (const QString& unit : {QStringLiteral("m"), QStringLiteral("c"), QStringLiteral("㎡")}) {
      const qsizetype at = s.indexOf(unit, 1);
      if (at > 0 && (cut < 0 || at < cut)) cut = at;
    }
    if (cut > 0) s.truncate(cut);
  }
  double v = 0;
  if (!TryStrToFloat(s, v) || !std::isfinite(v)) return 0;
  return v;
}

double CircleLength(const Rdata& d) {
  const double whole = 2 * kPi * d.r;
  const double a = d.kaisikaku, b = d.syurokaku;
  if ((a == 0 && b == 0) || std::fabs(a - b) == 360.0) return whole;
  const double sweep = b - a > 0 ? b - a : b + 360.0 - a;
  return sweep / 360.0 * whole;
}

bool TKaberyouobj::RefusedEllipse(const Rdata& d) {
  if (std::fabs(d.henpei - 1.0) < 0.0001) return false;
  Notices.push_back({CalcNotice::Kind::Warning, QString::fromUtf16(kEllipseLengthMessage)});
  return true;
}

void TKaberyouobj::NumberSumTable(const QStringList& _StrList) {
  HyouStrData.clear();
  HyouData.clear();
  double sum = 0;
  for (const Rdata& d : SyukeiData) sum += TextNumber(CollectedString(_StrList, d.s), {.units = true});
  AddText(Format(QStringLiteral("%3.4f"), {sum}), 0, 0, 6);
}

void TKaberyouobj::LineLengthTable() {
  HyouStrData.clear();
  HyouData.clear();
  double sum = 0;
  for (const Rdata& d : SyukeiData) sum += PointDistance(d.x1 * scale, d.y1 * scale, d.x2 * scale, d.y2 * scale);
  AddText(Format(QStringLiteral("%3.4f"), {sum / 1000.0}), 0, 0, 3);
  AddText(QStringLiteral("m"), 1.0, 0, 8);
}

void TKaberyouobj::ArcLengthTable() {
  HyouStrData.clear();
  HyouData.clear();
  double sum = 0;
  for (const Rdata& d : SyukeiData)
    if (!RefusedEllipse(d)) sum += CircleLength(d) * scale;
  AddText(Format(QStringLiteral("%.10g"), {sum / 1000.0}), 0, 0, 3);
  AddText(QStringLiteral("m"), 1.0, 0, 8);
}

void TKaberyouobj::ColumnTable(const QStringList& _StrList) {
  HyouStrData.clear();
  HyouData.clear();
  if (_StrList.isEmpty()) return;
  const TextOutputSettingsRec& out = Settings.textOutput;
  const bool all = _StrList[0] == QStringLiteral("/");
  const auto place = [&](const QString& line, double x, double y) {
    AddText(line, x, y, 0);
    Rdata& d = HyouData.back();
    d.mx1 = x;
    d.my1 = y;
    PlaceAtDecimalPoint(d.mx1, d.my1, Str_No, line, 0, d.mx2, d.my2);
  };
  int block = 1;
  int g = 0;
  int resultRows = 0;  // the rows of the third block: the total row goes below them
  for (qsizetype i = 1; i < _StrList.size() && block <= 4; ++i) {
    const QString& line = _StrList[i];
    if (line == QStringLiteral("/")) {
      if (block == 3) resultRows = g;
      ++block;
      g = 0;
      continue;
    }
    if (block == 4) {
      // The total row the dialog shows: its caption in the column before the results, the total
      // under the results.
      if (g < 2) {
        const double results = all ? out.TableXPitch * 2 : 0.0;
        place(line, results - (g == 0 ? out.TableXPitch : 0.0), -out.TableYPitch * resultRows);
      }
    } else if (all || block == 3) {
      place(line, all ? out.TableXPitch * (block - 1) : 0.0, -out.TableYPitch * g);
    }
    ++g;
  }
}

void TKaberyouobj::LengthListTable() {
  HyouStrData.clear();
  HyouData.clear();
  // Rows: pen colours 1..10 and the totals (11); columns: line types 1..8 and the totals (9).
  std::array<std::array<double, 10>, 12> cell{};
  for (const Rdata& d : SyukeiData) {
    double length = 0;
    if (d.ztyp == Dren) {
      if (RefusedEllipse(d)) continue;
      length = MetreValue(4, CircleLength(d));
    } else {
      length = MetreLength(4, d);
    }
    // Colours outside 1..10 (possible in read files) have no row.
    if (d.typ < 1 || d.typ > 8 || d.col < 1 || d.col > 10) continue;
    cell[d.col][d.typ] += length;
    cell[d.col][9] += length;
    cell[11][d.typ] += length;
    cell[11][9] += length;
  }

  const Rmoziretu2& st = Style(Str_No);
  const double W = 6 * st.Haba * 0.1;
  const double S = -(st.takasa * 0.1 + 2.0);
  // A sample line under the text just made, from `left` before its start to its end.
  const auto sample = [this](uint8_t typ, uint8_t col, double left) {
    const Rdata t = HyouData.back();
    MakeStyledLine(typ, col, t.mx1 - left, t.my1 - 0.5, t.mx2, t.my2 - 0.5);
  };
  const auto at = [&](int k, int i) { return std::pair{W * (i + 1), S * k}; };
  const auto text = [&](const QString& s, int k, int i) {
    const auto [x, y] = at(k, i);
    AddText(s, x, y, 3);
  };
  const auto value = [&](double v, int k, int i) {
    text(v == 0 ? Format(QStringLiteral("%g"), {v}) : Format(QStringLiteral("%1.4f"), {v}), k, i);
  };

  text(QStringLiteral("名　称"), 0, 0);
  for (int t = 1; t <= 8; ++t) {
    text(Format(QStringLiteral("線種 %d"), {int64_t{t}}), 0, t);
    sample(static_cast<uint8_t>(t), 2, 5.0);
  }
  text(QStringLiteral("合計(m)"), 0, 9);
  for (int c = 1; c <= 10; ++c) {
    text(c < 10 ? Format(QStringLiteral("線色 %d"), {int64_t{c}}) : QStringLiteral("線色10"), c, 0);
    sample(1, static_cast<uint8_t>(c), 3.0);
    for (int i = 1; i <= 9; ++i) value(cell[c][i], c, i);
  }
  text(QStringLiteral("合計(m)"), 11, 0);
  for (int i = 1; i <= 9; ++i) value(cell[11][i], 11, i);
}

void TKaberyouobj::FormulaTable(const QStringList& _StrList) {
  HyouStrData.clear();
  HyouData.clear();
  const RFirstData22Rec& r = Settings.formulas;
  double top = -10000.0;
  for (const Rdata& d : SyukeiData) top = std::max(top, d.my1);
  const TGPcalc calc;
  for (const Rdata& d : SyukeiData) {
    const double v = calc.GPcalc2(CollectedString(_StrList, d.s));
    const QString t = FormulaValueText(r.susiki_tanni, r.susiki_Marume, v);
    HyouStrData.append(t);
    MakeNumberText(d.no, static_cast<int32_t>(HyouStrData.size() - 1), t, d.kakudo, 0,
                   r.susiki_haichi != 0 ? d.my1 - top : d.my1);
  }
  Notices.insert(Notices.end(), calc.Notices.begin(), calc.Notices.end());
}

}  // namespace kelvo
