// Text frame figures in text coordinates.
#include "calc_objects/text/text_enclosure.h"

#include <cmath>

namespace kelvo {
namespace {

EnclosurePart Segment(double u1, double v1, double u2, double v2) {
  EnclosurePart p;
  p.u1 = u1, p.v1 = v1, p.u2 = u2, p.v2 = v2;
  return p;
}

EnclosurePart Round(EnclosurePart::Kind kind, double cu, double cv, double r, double henpei = 1) {
  EnclosurePart p;
  p.kind = kind;
  p.u1 = cu, p.v1 = cv;
  p.r = r;
  p.henpei = henpei;
  return p;
}

}  // namespace

std::vector<EnclosurePart> TextEnclosureShape(uint8_t kind, double L, double h, double LR, double DP) {
  // The triangle marks pull the frame's ends in, so that the tip lies LR beyond the text.
  const double triangle = 0.4 * std::sqrt(3.0) * h;
  const double G = kind == 6 || kind == 7 ? LR - triangle : LR;
  const double V = DP;
  const double left = -G, right = L + G, bottom = -V, top = h + V;
  switch (kind) {
    case 0:
      return {Segment(left, bottom, right, bottom), Segment(left, top, right, top), Segment(left, bottom, left, top),
              Segment(right, bottom, right, top)};
    case 1:
      return {Round(EnclosurePart::Circle, L / 2, h / 2, L / 2 + G)};
    case 2: {
      const double r = L / 2 + G;
      return {Round(EnclosurePart::Ellipse, L / 2, h / 2, r, (h / 2 + V) / r)};
    }
    case 3: {
      const double R = h / 2 + V;
      const double inL = left + 0.6 * R, inR = right - 0.6 * R;
      // A capsule whose straight sides would be too short becomes one circle.
      if (std::fabs(inR - inL) <= 0.1 * R) return {Round(EnclosurePart::Circle, inL, h / 2, R)};
      return {Segment(inL, top, inR, top), Segment(inR, bottom, inL, bottom), Round(EnclosurePart::StartHalf, inL, h / 2, R),
              Round(EnclosurePart::EndHalf, inR, h / 2, R)};
    }
    case 4:
      return {Segment(left, bottom, right, bottom), Segment(left, bottom + 0.4, right, bottom + 0.4)};
    case 5:
      return {Segment(left, 0.65 * h, right, 0.65 * h), Segment(left, 0.35 * h, right, 0.35 * h)};
    case 6: {
      const double tip = left - triangle;
      return {Segment(left, 0.1 * h, left, 0.9 * h), Segment(tip, h / 2, left, 0.1 * h), Segment(tip, h / 2, left, 0.9 * h)};
    }
    case 7: {
      const double tip = right + triangle;
      return {Segment(right, 0.1 * h, right, 0.9 * h), Segment(tip, h / 2, right, 0.1 * h),
              Segment(tip, h / 2, right, 0.9 * h)};
    }
    default:
      return {};
  }
}

}  // namespace kelvo
