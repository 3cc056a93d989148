// Dimension value texts and their placement (see the header).
#include "calc_objects/dimensions/dimension_value_text.h"

#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/numeric.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {

namespace {

// "%1.<decimals>f", or "%1.<decimals>n" with separators between thousands.
QString FixedPoint(double value, int decimals, bool separators) {
  const QString format = QStringLiteral("%1.") + QString::number(decimals) + (separators ? u'n' : u'f');
  return Format(format, {value});
}

}  // namespace

QString DimensionLengthText(double value, const DimensionSettingsRec& d) {
  int decimals = 0;
  if (d.SyosuTen() != 0) {
    const uint8_t k = d.SyosuKeta();
    decimals = k <= 2 ? k : 3;
  }
  if (d.Tani() == 1) value /= 10;
  else if (d.Tani() == 2) value /= 1000;
  return FixedPoint(value, decimals, d.Kanma() != 0);
}

QString LinearDimensionValueText(double realLength, const DimensionSettingsRec& d) {
  double v = realLength;
  if (d.Tani() == 1) v /= 10;
  else if (d.Tani() == 2) v /= 1000;
  const uint8_t k = d.SyosuKeta();
  const int decimals = d.SyosuTen() == 0 ? 0 : k == 0 ? 2 : k >= 4 ? 4 : k;
  QString s = FixedPoint(v, decimals, d.Kanma() != 0);
  if (k == 0 && d.SyosuTen() == 1) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  return s;
}

QString DimensionAngleText(double value, const DimensionSettingsRec& d) {
  if (d.KakuHyouZi() != 0) {
    // Whole seconds first, split afterwards: cutting degrees, minutes and seconds one after the
    // other turns 30.2 (stored a hair below) into 30°11'59". The allowance lifts only values a
    // rounding error below a whole second; nothing rounds up beyond it.
    const int64_t total = Trunc(value * 3600 + (value < 0 ? -1e-6 : 1e-6));
    const int64_t deg = total / 3600, min = total % 3600 / 60, sec = total % 60;
    return Format(QStringLiteral("%d"), {deg}) + QChar(kDimensionDegreeMark) + Format(QStringLiteral("%d"), {min}) +
           u'\'' + Format(QStringLiteral("%d"), {sec}) + u'"';
  }
  const uint8_t k = d.Kakuketa();
  return FixedPoint(value, k <= 3 ? k : 4, d.Kanma() != 0) + QChar(kDimensionDegreeMark);
}

double DimensionTextWidth(const QString& text, const Rmoziretu2& style) {
  double w = 0;
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair is one character, and a wide one.
    const QChar c = text.at(i);
    const qsizetype len = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
    // Read in place: a batch of dimensions measures thousands of values per mouse move.
    const bool wide = IsDoubleWidth(c.unicode()) || c.isHighSurrogate();
    const double unit = wide ? 0.1 : 0.05;
    w += style.Haba * unit;
    i += len;
    if (i < text.size()) w += style.Pitch * unit;
  }
  return w;
}

void TextAnchorOffset(uint8_t anchor, double w, double g, double& f, double& h) {
  f = 0, h = 0;
  switch (anchor) {
    case 1: f = w / 2; break;
    case 2: f = w; break;
    case 3: f = w, h = g / 2; break;
    case 4: f = w, h = g; break;
    case 5: f = w / 2, h = g; break;
    case 6: f = w / 2, h = g / 2; break;
    case 7: h = g; break;
    case 8: h = g / 2; break;
    default: break;
  }
}

void PlaceTextAtAnchor(double& x, double& y, double& x2, double& y2, double angle, const QString& text,
                       uint8_t anchor, const Rmoziretu2& style, uint8_t flag, const DimensionSettingsRec& d) {
  if (text.isEmpty()) return;
  const double w = DimensionTextWidth(text, style);
  const double g = style.takasa * 0.1;
  double f = 0, h = 0;  // offsets of the anchor along and across the baseline
  TextAnchorOffset(anchor, w, g, f, h);
  if (flag == 0) h = -d.Ataiaki();
  double ox = 0, oy = 0;
  RotateOffset(angle, f, h, 0, 0, ox, oy);
  x -= ox;
  y -= oy;
  PolarPoint(angle, w, x, y, x2, y2);
}

bool TurnValueTextUpright(double& x1, double& y1, double& x2, double& y2, double& angle, double height) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  if (!(a > 90.0 && a <= 270.0)) return false;
  // The centre stays: the new baseline runs from the old end to the old start, both moved up by
  // the height (up across the old baseline), and the angle turns by half a turn.
  const double r = a * kPi / 180.0;
  const double ux = -height * std::sin(r), uy = height * std::cos(r);
  const double sx = x2 + ux, sy = y2 + uy, ex = x1 + ux, ey = y1 + uy;
  x1 = sx, y1 = sy, x2 = ex, y2 = ey;
  angle = a - 180.0;
  return true;
}

void StartTextElement(Rdata& element, double x, double y, double angle, int32_t index, uint8_t style) {
  element.ztyp = DrMozi;
  element.typ = 1;
  element.col = 1;
  element.glp = 0;
  element.lay = 0;
  element.mx1 = element.mx2 = x;
  element.my1 = element.my2 = y;
  element.kakudo = angle;
  element.s = index;
  element.no = style;
  element.y_t = 0;
}

}  // namespace kelvo
