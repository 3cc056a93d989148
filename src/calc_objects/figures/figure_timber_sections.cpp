// The figure generator's timber section (kind 50): the outline with its diagonals, hatch or
// cut corners, drawn without texts.
#include "calc_objects/calc_records.h"
#include "calc_objects/figures/figure_generator.h"

#include "platform/angle_units.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {

namespace {

using LocalLine = TBuzaidanmenobj::LocalLine;

// The hatch of a B x H section at `pitch`: lines at 45 degrees, the first `pitch` from the upper
// left corner towards the lower right, each between the first two sides it meets (left, right,
// bottom, top, closed). Nothing for a pitch that is not positive or gives too many lines.
void HatchLines(double B, double H, double pitch, std::vector<LocalLine>& lines) {
  if (!(pitch > 0)) return;
  const double count = std::sqrt(B * B + H * H) / pitch;
  if (!(count < kMaxDivisionParts + 1.0)) return;
  const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(Trunc(count)));
  const double c = std::cos(45 * kDegToRad);
  const double s = std::sin(45 * kDegToRad);
  const LocalLine sides[4] = {{0, 0, 0, H}, {B, 0, B, H}, {0, 0, B, 0}, {0, H, B, H}};
  for (int32_t P = 1; P <= n; ++P) {
    const double qx = P * pitch * c;
    const double qy = H - P * pitch * s;
    double ends[2][2] = {};
    int found = 0;
    for (const LocalLine& side : sides) {
      const double sx = side.u2 - side.u1;
      const double sy = side.v2 - side.v1;
      const double det = c * sy - s * sx;
      if (std::fabs(det) <= 1e-12) continue;
      const double t = ((side.u1 - qx) * s - (side.v1 - qy) * c) / det;
      if (t < 0 || t > 1) continue;
      ends[found][0] = side.u1 + t * sx;
      ends[found][1] = side.v1 + t * sy;
      if (++found == 2) break;
    }
    // A line beyond the far corner meets at most one side.
    if (found == 2) lines.push_back({ends[0][0], ends[0][1], ends[1][0], ends[1][1]});
  }
}

}  // namespace

void TBuzaidanmenobj::TimberSection() {
  const TimberSectionSettingsRec& t = Set.timber;
  PlaceSectionBasePoint();
  const double B = sb, H = sh;
  // Corner sizes are real mm; the hatch pitch is a paper size already.
  const double c = t.Moku_MenLR / Scale;
  const double b = t.Moku_Men_b / Scale;
  const double h = t.Moku_Men_h / Scale;
  std::vector<LocalLine> lines;
  struct Corner {
    double u, v, from, to;
  };
  std::vector<Corner> arcs;
  switch (t.Moku_Typ) {
    case 3:
      lines = {{0, h, 0, H - h},         {B, h, B, H - h},         {b, 0, B - b, 0},         {b, H, B - b, H},
               {0, h, b, h},             {b, 0, b, h},             {B, h, B - b, h},         {B - b, 0, B - b, h},
               {0, H - h, b, H - h},     {b, H, b, H - h},         {B, H - h, B - b, H - h}, {B - b, H, B - b, H - h}};
      break;
    case 4: {
      // A 45-degree cut of length c leaves e on each side it meets.
      const double e = std::sqrt(c * c / 2);
      lines = {{0, e, 0, H - e},     {B, e, B, H - e}, {e, 0, B - e, 0},     {e, H, B - e, H},
               {0, e, e, 0},         {B - e, 0, B, e}, {0, H - e, e, H},     {B - e, H, B, H - e}};
      break;
    }
    case 5:
      lines = {{0, c, 0, H - c}, {B, c, B, H - c}, {c, 0, B - c, 0}, {c, H, B - c, H}};
      arcs = {{B - c, H - c, 0, 90}, {c, H - c, 90, 180}, {c, c, 180, 270}, {B - c, c, 270, 360}};
      break;
    default:
      // Types 0 to 2 (and a type the form never sets) start from the plain rectangle.
      lines = {{0, 0, 0, H}, {B, 0, B, H}, {0, 0, B, 0}, {0, H, B, H}};
      if (t.Moku_Typ == 0 || t.Moku_Typ == 1) lines.push_back({0, H, B, 0});
      if (t.Moku_Typ == 1) lines.push_back({0, 0, B, H});
      if (t.Moku_Typ == 2) HatchLines(B, H, t.Moku_HatchPitch, lines);
      break;
  }
  // The sides take the outline pen; the diagonals and hatch of types 0 to 2 the hatch pen.
  const bool marked = t.Moku_Typ <= 2;
  const auto pen = [&](size_t i, Rdata& d) {
    const bool outline = i < 4 || !marked;
    d.typ = outline ? t.Moku_GaiTyp : t.Moku_NaiTyp;
    d.col = outline ? t.Moku_GaiCol : t.Moku_NaiCol;
  };
  Out.BuzaiData.assign(lines.size() + arcs.size(), Rdata());
  for (size_t i = 0; i < lines.size(); ++i) {
    Rdata& d = Out.BuzaiData[i];
    d = FigureLine(lines[i]);
    pen(i, d);
  }
  for (size_t k = 0; k < arcs.size(); ++k) {
    Rdata& d = Out.BuzaiData[lines.size() + k];
    const Tpointdbl m = FigurePoint(arcs[k].u, arcs[k].v);
    d.ztyp = Dren;
    d.ex1 = m.x;
    d.ey1 = m.y;
    d.r = c;
    d.kaisikaku = arcs[k].from;
    d.syurokaku = arcs[k].to;
    d.katamuki = katamuki;
    d.henpei = 1;
    pen(lines.size() + k, d);
  }
}

}  // namespace kelvo
