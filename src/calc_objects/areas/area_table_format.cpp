#include "calc_objects/areas/area_table_format.h"

#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <cmath>

namespace kelvo {

double RoundByMode(int32_t digits, double x, uint8_t mode) {
  if (!std::isfinite(x)) return x;
  const double p = std::pow(10.0, digits > 0 ? digits : 0);
  const double m = std::fabs(x) * p;
  // Beyond 2^52 a double holds no fraction to cut, and Round would saturate.
  if (!(m < 4503599627370496.0)) return x;
  double r = 0;
  if (mode == kRoundDown) {
    r = std::trunc(digits > 0 ? m + 0.1 : m);
  } else if (mode == kRoundUp) {
    r = std::trunc(m + 0.99);
  } else {
    r = static_cast<double>(Round(m));
  }
  r /= p;
  return x < 0 ? -r : r;
}

int32_t ShownLengthDecimals(uint8_t lengthDigits) { return lengthDigits > 3 ? 3 : lengthDigits; }

QString FormatRoundedLength(double x, uint8_t lengthDigits, uint8_t mode) {
  return FormatF(RoundByMode(lengthDigits, x, mode), ShownLengthDecimals(lengthDigits));
}

QString FormatPaperLength(double paper, double scale, uint8_t unit, uint8_t lengthDigits, uint8_t mode) {
  double d = paper * scale;
  if (unit == 1) d /= 1000;
  return FormatRoundedLength(d, lengthDigits, mode);
}

QString FormatRoundedArea(double x, uint8_t lengthDigits, uint8_t mode) {
  return FormatF(RoundByMode(lengthDigits + 2, x, mode), ShownLengthDecimals(lengthDigits) + 2);
}

double RoundAsShown(double x, int32_t digits, int32_t shownDecimals, uint8_t mode) {
  return ShownNumber(FormatF(RoundByMode(digits, x, mode), shownDecimals));
}

double ShownNumber(const QString& text) {
  double v = 0;
  return TryStrToFloat(text, v) ? v : 0.0;
}

uint8_t TableTextStyle(int32_t styleNumber) {
  return styleNumber >= 0 && styleNumber <= 60 ? static_cast<uint8_t>(styleNumber) : uint8_t{1};
}

double EstimatedTextWidth(const QString& text, const Rmoziretu2& style) {
  double w = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    const bool full = IsHighSurrogate(u) || (!IsLowSurrogate(u) && IsDoubleWidth(u));
    const double units = full ? 10.0 : 20.0;
    w += style.Haba / units;
    if (i + 1 < n) w += style.Pitch / units;
  }
  return w;
}

PlacedText PlaceText(const QString& text, const Rmoziretu2& style, double angle, double x, double y,
                     int32_t alignment) {
  return PlaceTextOfWidth(EstimatedTextWidth(text, style), StyleTextHeight(style), angle, x, y, alignment);
}

PlacedText PlaceTextOfWidth(double w, double h, double angle, double x, double y, int32_t alignment, double extra) {
  double a = 0, b = 0;
  switch (alignment) {
    case 1: a = w / 2; break;
    case 2: a = w; break;
    case 3: a = w, b = h / 2; break;
    case 4: a = w, b = h; break;
    case 5: a = w / 2, b = h; break;
    case 6: a = w / 2, b = h / 2; break;
    case 7: b = h; break;
    case 8: b = h / 2; break;
    default: break;
  }
  if (extra > 0) b = -extra;
  PlacedText t;
  RotateOffset(angle, -a, -b, x, y, t.x1, t.y1);
  if (std::fabs(NormalizeAngle(angle)) <= 1e-6) {
    t.x2 = t.x1 + w;
    t.y2 = t.y1;
  } else {
    t.x2 = t.x1 + w * std::cos(angle * kDegToRad);
    t.y2 = t.y1 + w * std::sin(angle * kDegToRad);
  }
  return t;
}

double UprightTextAngle(double px, double py, double qx, double qy) {
  double a = std::atan2(qy - py, qx - px) * kRadToDeg;
  if (a < 0) a += 180;
  if (a == 180) a = 0;
  return a;
}

double TableRowBaseline(int32_t row, double rowHeight, double textHeight) {
  return -(row + 1) * rowHeight + std::fabs(rowHeight - textHeight) / 2;
}

void AppendTableText(std::vector<Rdata>& data, QStringList& strings, const TableElementStyle& s,
                     const QString& text, int32_t alignment, double x, double y,
                     const QString& measuredAs) {
  strings.append(text);
  const PlacedText t = PlaceText(measuredAs.isEmpty() ? text : measuredAs, s.style, 0, x, y, alignment);
  Rdata d;
  d.ztyp = DrMozi;
  d.typ = 1;
  d.col = 1;
  d.glp = s.group;
  d.lay = s.layer;
  d.mx1 = t.x1, d.my1 = t.y1, d.mx2 = t.x2, d.my2 = t.y2;
  d.kakudo = 0;
  d.no = s.styleNumber;
  d.y_t = 0;
  d.s = static_cast<int32_t>(strings.size() - 1);
  data.push_back(d);
}

void AppendTableLine(std::vector<Rdata>& data, const TableElementStyle& s, uint8_t pen, double x1,
                     double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1;
  d.col = pen;
  d.glp = s.group;
  d.lay = s.layer;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  data.push_back(d);
}

}  // namespace kelvo
