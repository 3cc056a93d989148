// The construction engine's kinds 4 and 5: the diameter and radius dimensions of a picked circle,
// arc or ellipse, rebuilt whole at every computation.
#include "calc_objects/construction/construction_engine.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

namespace kelvo {

namespace {

// The point of the figure in direction a from its centre.
Tpointdbl Boundary(const Rdata& f, double a) {
  Tpointdbl p;
  EllipsePointAtAngle(a, f.katamuki, f.r, f.r * f.henpei, f.ex1, f.ey1, p.x, p.y);
  return p;
}

double CursorDirection(const Rdata& f, double x, double y) {
  return NormalizeAngle(AngleOfVector(f.ex1, f.ey1, x, y));
}

}  // namespace

void TRenSunpoSenobj::DiameterLine(const Rdata& figure, double x, double y, TpointDblDbl& line, double& a) const {
  a = CursorDirection(figure, x, y);
  // The second end lies at a + 180, so the two ends lie opposite each other and the text can later
  // sit at the figure's centre.
  const Tpointdbl b1 = Boundary(figure, a), b2 = Boundary(figure, WrapAngle(a + 180));
  line = {b1.x, b1.y, b2.x, b2.y};
}

void TRenSunpoSenobj::RadiusLine(const Rdata& figure, double x, double y, TpointDblDbl& line, double& a) const {
  a = CursorDirection(figure, x, y);
  const Tpointdbl b = Boundary(figure, a);
  // The line runs outward, so p1 becomes the centre and p2 the point on the figure; the diameter's
  // p1 is instead the point on the cursor's side.
  line = {figure.ex1, figure.ey1, b.x, b.y};
}

// c is the direction from p2 towards p1, so l points from p1 along the line to p2. Each wing
// starts at its tip and leans back over the line: with c = 0 and k = 15, p1's wings go to 195 and
// 165 degrees, p2's to 345 and 15.
void TRenSunpoSenobj::LineArrowWings(const Tpointdbl& p1, const Tpointdbl& p2, double c,
                                     std::array<Tpointdbl, 4>& w) const {
  const DimensionSettingsRec& d = Settings.dimension;
  if (d.YaNagasa() == 0 || d.Tanbustori() != 1) {
    // Wings of zero length still fill all four slots, so the caller can push its arrow lines
    // without a special case.
    w = {p1, p1, p2, p2};
    return;
  }
  const double L = d.YaNagasa(), k = d.YaKakudo(), l = WrapAngle(c + 180);
  const auto at = [L](const Tpointdbl& p, double angle) {
    Tpointdbl q;
    PolarPoint(WrapAngle(angle), L, p.x, p.y, q.x, q.y);
    return q;
  };
  w[0] = at(p1, l + k);
  w[1] = at(p1, l - k);
  w[2] = at(p2, l + 180 - k);
  w[3] = at(p2, l + 180 + k);
}

void TRenSunpoSenobj::DiameterDimension(double end_x, double end_y, double, double, double) {
  DiameterOrRadius(end_x, end_y, false);
}

void TRenSunpoSenobj::RadiusDimension(double end_x, double end_y, double, double, double) {
  DiameterOrRadius(end_x, end_y, true);
}

void TRenSunpoSenobj::DiameterOrRadius(double end_x, double end_y, bool radius) {
  const DimensionSettingsRec& d = Settings.dimension;
  // These returns come before the lists are cleared, so the dimension computed before stays. The
  // picked figure is read from index 1, hence at least two entries.
  if (kazu != 1 || HiroiData.size() < 2 || AtLastPick(end_x, end_y)) return;
  if (d.Tanbustori() > 1) return;
  const Rdata& figure = HiroiData[1].HitRdata;
  if (figure.ztyp != Dren) return;
  SenData.clear();
  StrData.clear();
  K_j = 0;

  TpointDblDbl line;
  double a = 0;
  if (radius) RadiusLine(figure, end_x, end_y, line, a);
  else DiameterLine(figure, end_x, end_y, line, a);
  const Tpointdbl p1{line.x1, line.y1}, p2{line.x2, line.y2};

  // Scale turns the drawn distance into the dimension's number: ends 50 apart at Scale 100 give
  // 5000. On an ellipse (henpei other than 1) the number changes with the cursor's direction.
  QString value = FormatLength(PointDistance(p1.x, p1.y, p2.x, p2.y) * Scale);
  const DrawingSettingsRec& panel = Settings.drawing;
  if (panel.hankeimozi_type == 1) value = panel.hankeimozimei + value;
  else if (panel.hankeimozi_type == 2) value += panel.hankeimozimei;

  Rdata dimension;
  dimension.ztyp = DrSen;
  dimension.col = d.PenNo();
  dimension.x1 = p1.x, dimension.y1 = p1.y, dimension.x2 = p2.x, dimension.y2 = p2.y;
  SenData.push_back(dimension);
  if (d.Tanbustori() == 0) {
    for (const Tpointdbl& p : {p1, p2}) {
      Rdata dot;
      dot.ztyp = DrTen;
      dot.col = d.TenNo();
      dot.tx1 = p.x, dot.ty1 = p.y;
      SenData.push_back(dot);
    }
  } else {
    std::array<Tpointdbl, 4> w;
    // The radius's tips sit at the centre and on the figure, so its wings turn the other way.
    LineArrowWings(p1, p2, radius ? a + 180 : a, w);
    for (int i = 0; i < 4; ++i) {
      const Tpointdbl& from = i < 2 ? p1 : p2;
      Rdata arrow;
      arrow.ztyp = DrSen;
      arrow.col = d.TenNo();
      arrow.x1 = from.x, arrow.y1 = from.y, arrow.x2 = w[static_cast<size_t>(i)].x, arrow.y2 = w[static_cast<size_t>(i)].y;
      SenData.push_back(arrow);
    }
  }
  StrData.append(value);
  const Tpointdbl at = radius ? Tpointdbl{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2} : Tpointdbl{figure.ex1, figure.ey1};
  Rdata text;
  MakeTextElement(text, value, at.x, at.y, a, 0, 1, d.strNo(), 0);
  SenData.push_back(text);
  // The text is pushed last, so K_j is its index: 3 after the line and two dots, 5 after the line
  // and four arrow lines.
  K_j = static_cast<int32_t>(SenData.size()) - 1;
}

}  // namespace kelvo
