// The rectangle completed from two opposite corners along an axis, and the text labels of the
// continuous drawing placed by a base point in one of the engine's text styles.
#include "calc_objects/continuous/continuous_drawing.h"

#include "geometry/point_angle.h"
#include "platform/charset.h"

#include <cmath>

namespace kelvo {
namespace {

// The foot of `from` on the line through `base` and `aux`. False when the two points coincide:
// they give no line, and taking the vertical-line answer then would return `base` itself.
bool FootOn(const Tpointdbl& base, const Tpointdbl& aux, const Tpointdbl& from, double& x, double& y) {
  if (std::fabs(base.x - aux.x) <= 1e-16 && std::fabs(base.y - aux.y) <= 1e-16) return false;
  return PerpendicularFoot(base.x, base.y, aux.x, aux.y, from.x, from.y, x, y);
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

}  // namespace

void TRenzokuSenobj::RectOtherCorners(double x1, double y1, double x2, double y2, double kakudo, double& c1x,
                                      double& c1y, double& c2x, double& c2y) {
  const Tpointdbl A{x1, y1}, B{x2, y2};
  // c1: across the axis through B, along it through A. Level picks under a tilted axis make the
  // first helper point fall on B; the second construction then finds the true corner.
  if (!FootOn(B, Plus(B, RotateExact(kakudo, 0, y1 - y2)), A, c1x, c1y))
    FootOn(A, Plus(A, RotateExact(kakudo, x2 - x1, 0)), B, c1x, c1y);
  // c2: across the axis through A, along it through B.
  if (!FootOn(A, Plus(A, RotateExact(kakudo, 0, y2 - y1)), B, c2x, c2y))
    FootOn(B, Plus(B, RotateExact(kakudo, x1 - x2, 0)), A, c2x, c2y);
}

void TRenzokuSenobj::TextLabelRecord(RFigureElement& rec, const QString& text, double x, double y, double kakudo,
                                     int32_t s, uint8_t base, uint8_t style) const {
  if (text.isEmpty()) return;
  rec.ztyp = kFigureText;
  Rmoziko& m = rec.moji;
  m.typ = 1;
  m.col = 1;
  m.glp = 0;
  m.lay = 0;
  m.mx1 = m.mx2 = x;
  m.my1 = m.my2 = y;
  m.kakudo = kakudo;
  rec.s = s;
  m.No = style;
  m.y_t = 0;
  AlignTextLabel(style, base, text, kakudo, m.mx1, m.my1, m.mx2, m.my2);
}

void TRenzokuSenobj::AlignTextLabel(uint8_t style, uint8_t base, const QString& text, double kakudo, double& x,
                                    double& y, double& x2, double& y2) const {
  if (text.isEmpty()) return;
  const Rmoziretu2& st = MoziRetu[style < MoziRetu.size() ? style : 0];
  const double H = st.takasa * 0.1, w = st.Haba, p = st.Pitch;
  // Each character is wide or narrow; a surrogate pair is one wide character. The spacing goes
  // between characters, not after the last.
  const int n = CharacterCount(text);
  double W = 0;
  for (int i = 1, at = 0; i <= n; ++i) {
    const char16_t u = text.at(at).unicode();
    const bool pair = IsHighSurrogate(u) && at + 1 < text.size() && IsLowSurrogate(text.at(at + 1).unicode());
    const bool wide = pair || IsDoubleWidth(u);
    at += pair ? 2 : 1;
    const double f = wide ? 0.1 : 0.05;
    W += w * f;
    if (i < n) W += p * f;
  }
  double dx = 0, dy = 0;
  switch (base) {
    case 1: dx = W / 2; break;
    case 2: dx = W; break;
    case 3: dx = W, dy = H / 2; break;
    case 4: dx = W, dy = H; break;
    case 5: dx = W / 2, dy = H; break;
    case 6: dx = W / 2, dy = H / 2; break;
    case 7: dy = H; break;
    case 8: dy = H / 2; break;
    default: break;
  }
  double ox = 0, oy = 0;
  RotateOffset(kakudo, dx, dy, 0, 0, ox, oy);
  x -= ox;
  y -= oy;
  if (std::fabs(NormalizeAngle(kakudo)) <= 1e-6) {
    x2 = x + W;
    y2 = y;
  } else {
    const double r = kakudo * kDegToRad;
    x2 = x + W * std::cos(r);
    y2 = y + W * std::sin(r);
  }
}

}  // namespace kelvo
