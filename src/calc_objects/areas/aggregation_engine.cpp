// TKaberyouobj: creation, input, direction classes, number texts, text placing and the element
// makers. The wall quantity's own steps are in wall_quantity_tables.cpp.
#include "calc_objects/areas/aggregation_engine.h"

#include "calc_objects/text/text_batch.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo {

namespace {

// Decimals of the metre texts: d = 0..4 as given, anything else five.
int MetreDecimals(int d) { return d >= 0 && d <= 4 ? d : 5; }

}  // namespace

bool IsTableFullWidthUnit(QChar c) { return c.isHighSurrogate() || (!c.isLowSurrogate() && IsDoubleWidth(c.unicode())); }

double NumberOf(const QString& text) {
  double v = 0;
  return TryStrToFloat(text, v) ? v : 0.0;
}

QString CollectedString(const QStringList& strings, int32_t s) { return strings.value(s); }

AggregationSettings AggregationSettings::Of(const ProgramSettings& s) {
  return {s.command, s.drawingOptions.NoMultiplierText, s.textOutput, s.drawingOptions.BulkBasePoint,
          s.RFirstData22};
}

TKaberyouobj::TKaberyouobj(uint8_t _Grp, uint8_t _Lay, std::span<const Rmoziretu2> _MyMoziRetu, uint8_t _Str_No,
                           double _Scale, uint8_t _type, const AggregationSettings& set)
    : scale(_Scale), Str_No(_Str_No), MyGrp(_Grp), MyLay(_Lay), Kaku_type(_type), Settings(set) {
  std::copy_n(_MyMoziRetu.begin(), std::min(_MyMoziRetu.size(), MoziRetu.size()), MoziRetu.begin());
}

const Rmoziretu2& TKaberyouobj::Style(uint8_t no) const { return MoziRetu[no < MoziRetu.size() ? no : 0]; }

void TKaberyouobj::input(const Rdata& _data) {
  bool take = false;
  switch (Kaku_type) {
    case kAggWall: WallLineAdd(_data); return;
    case kAggNumberSum: case kAggLoadCentre: case kAggFormulas: case kAggEccentricity:
      take = _data.ztyp == DrMozi;
      break;
    case kAggLineLength: take = _data.ztyp == DrSen; break;
    case kAggCircumference: take = _data.ztyp == Dren; break;
    case kAggLengthList: take = _data.ztyp == DrSen || _data.ztyp == Dren; break;
    default: break;
  }
  if (!take) return;
  SyukeiData.push_back(_data);
  ++kazu;
}

void TKaberyouobj::HyouSakuZu(uint8_t _Grp, uint8_t _Lay, const QStringList& _StrList) {
  Notices.clear();
  switch (Kaku_type) {
    case kAggWall: WallTable(_Grp, _Lay); break;
    case kAggNumberSum: NumberSumTable(_StrList); break;
    case kAggLineLength: LineLengthTable(); break;
    case kAggCircumference: ArcLengthTable(); break;
    case kAggTableColumns: ColumnTable(_StrList); break;
    case kAggBulkText: BulkTable(_StrList); break;
    case kAggLoadCentre: LoadCentre(_StrList); break;
    case kAggLengthList: LengthListTable(); break;
    case kAggFormulas: FormulaTable(_StrList); break;
    case kAggEccentricity: Eccentricity(_StrList); break;
    default: break;
  }
}

TKaberyouobj::Direction TKaberyouobj::LineDirection(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180.0 / kPi;
  if (a < 0) a += 360.0;
  if ((a >= 89.99 && a <= 90.01) || (a >= 269.99 && a <= 270.01)) return {kWallY, 90.0};
  if (a <= 0.01 || (a >= 359.99 && a <= 360.01) || (a >= 179.99 && a <= 180.01)) return {kWallX, 0.0};
  return {kWallOblique, a};
}

std::pair<double, double> TKaberyouobj::ObliqueSplit(double v, double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180.0 / kPi;
  if (a < 0) a += 360.0;
  double t = 0;
  if (a < 90)
    t = a;
  else if (a < 180)
    t = 180 - a;
  else if (a < 270)
    t = a - 180;
  else
    t = 360 - a;
  const double r = t * kPi / 180.0;
  return {v * std::cos(r) * std::cos(r), v * std::sin(r) * std::sin(r)};
}

QString TKaberyouobj::WallLengthText(const Rdata& line) const {
  double v = PointDistance(line.x1, line.y1, line.x2, line.y2) * scale;
  switch (Settings.command.WallUnit()) {
    case 0: v /= 1000.0; break;
    case 1: v /= 10.0; break;
    default: break;
  }
  return WallValueText(v);
}

QString TKaberyouobj::WallValueText(double v) const {
  // A decimals index outside the dialog's three (a hand-edited settings file) gives three.
  switch (Settings.command.WallDigits()) {
    case 1: return FormatF(v, 2);
    case 2: return FormatF(v, 1);
    default: return FormatF(v, 3);
  }
}

double TKaberyouobj::WallMultiplier(int p) const {
  return p >= 1 && p <= 6 ? Settings.command.WallMultiplier(p) : 0.0;
}

double TKaberyouobj::MetreLength(int d, const Rdata& line) const {
  return MetreValue(d, PointDistance(line.x1, line.y1, line.x2, line.y2));
}

double TKaberyouobj::MetreValue(int d, double v) const {
  return NumberOf(FormatF(v * scale / 1000.0, MetreDecimals(d)));
}

QString TKaberyouobj::FormulaValueText(int d, int k, double v) {
  return FormatF(TruncToDigits(d, k, v), MetreDecimals(d));
}

double TKaberyouobj::TruncToDigits(int d, int k, double v) {
  const double c = k == 1 ? 0.01 : 0.99999;
  if (d == 0) return std::trunc(v + c);
  const double p = std::pow(10.0, d);
  // A value that cannot be scaled (a formula result beyond 1e53 with a hand-edited decimals
  // setting of 255) has no digit that far down to cut: it stays itself rather than turning into
  // INF or NAN.
  if (std::isfinite(v) && !std::isfinite(v * p)) return v;
  return std::trunc(v * p + c) / p;
}

void TKaberyouobj::PlaceText(double& X1, double& Y1, uint8_t anchor, const QString& text, double angle, double& X2,
                             double& Y2) const {
  const Rmoziretu2& st = Style(Str_No);
  const double w = MeasureBatchWidth(text, st.Haba, st.Pitch, IsTableFullWidthUnit).total;
  const double h = st.takasa * 0.1;
  double dx = 0, dy = 0;
  switch (anchor) {
    case 1: dx = w / 2; break;
    case 2: dx = w; break;
    case 3: dx = w, dy = h / 2; break;
    case 4: dx = w, dy = h; break;
    case 5: dx = w / 2, dy = h; break;
    case 6: dx = w / 2, dy = h / 2; break;
    case 7: dy = h; break;
    case 8: dy = h / 2; break;
    default: break;
  }
  double ox = 0, oy = 0;
  RotateOffset(angle, dx, dy, 0, 0, ox, oy);
  X1 -= ox;
  Y1 -= oy;
  PolarPoint(angle, w, X1, Y1, X2, Y2);
}

void TKaberyouobj::PlaceAtDecimalPoint(double& X1, double& Y1, uint8_t style, const QString& text, double angle,
                                       double& X2, double& Y2) const {
  const Rmoziretu2& st = Style(style);
  const BatchTextWidth w = MeasureBatchWidth(text, st.Haba, st.Pitch, IsTableFullWidthUnit);
  double ox = 0, oy = 0;
  RotateOffset(angle, w.decimal, 0, 0, 0, ox, oy);
  X1 -= ox;
  Y1 -= oy;
  PolarPoint(angle, w.total, X1, Y1, X2, Y2);
}

Rdata TKaberyouobj::TextAt(double X, double Y, int32_t s, uint8_t style, double angle) const {
  Rdata d;
  d.ztyp = DrMozi;
  d.typ = 1;
  d.col = 1;
  d.glp = MyGrp;
  d.lay = MyLay;
  d.mx1 = d.mx2 = X;
  d.my1 = d.my2 = Y;
  d.kakudo = angle;
  d.s = s;
  d.no = style;
  return d;
}

void TKaberyouobj::MakeText(const QString& text, double X, double Y, int32_t s, uint8_t anchor) {
  Rdata d = TextAt(X, Y, s, Str_No, 0);
  PlaceText(d.mx1, d.my1, anchor, text, 0, d.mx2, d.my2);
  HyouData.push_back(d);
}

void TKaberyouobj::MakeNumberText(uint8_t style, int32_t s, const QString& text, double angle, double X, double Y) {
  Rdata d = TextAt(X, Y, s, style, angle);
  PlaceAtDecimalPoint(d.mx1, d.my1, style, text, angle, d.mx2, d.my2);
  HyouData.push_back(d);
}

void TKaberyouobj::MakeLine(double X1, double Y1, double X2, double Y2) { MakeStyledLine(1, 1, X1, Y1, X2, Y2); }

void TKaberyouobj::MakeStyledLine(uint8_t typ, uint8_t col, double X1, double Y1, double X2, double Y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ;
  d.col = col;
  d.glp = MyGrp;
  d.lay = MyLay;
  d.x1 = X1;
  d.y1 = Y1;
  d.x2 = X2;
  d.y2 = Y2;
  HyouData.push_back(d);
}

void TKaberyouobj::AddText(const QString& text, double X, double Y, uint8_t anchor) {
  HyouStrData.append(text);
  MakeText(text, X, Y, static_cast<int32_t>(HyouStrData.size() - 1), anchor);
}

}  // namespace kelvo
