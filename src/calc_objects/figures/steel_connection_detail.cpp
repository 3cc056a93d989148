// The connection detail's seventeen steps, the plate choice, the weld access holes and the labels.
#include "calc_objects/figures/steel_connection_detail.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"
#include "platform/format.h"
#include "platform/tokenizer.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr double kScallop = 35;     // radius of every weld access hole
constexpr double kBeamLength = 300; // beams and columns drawn this long from the joint

// Several beams can be the deepest at once. The plate choice and the drawing both use this test,
// so they agree on which beams end at the bottom plate.
bool Deepest(double h, double hmax) { return std::fabs(h - hmax) < 0.01; }

// The builder of one run: the adders of the generator, each dividing lengths by the scale.
class Builder {
 public:
  // Holds references only: both the input and the output must outlive the builder.
  Builder(const SteelConnectionInput& in, SteelConnectionOutput& out) : in_(in), out_(out) {}

  void AddLine(const ConnectionPen& pen, uint8_t lay, double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = pen.typ;
    d.col = pen.col;
    d.lay = lay;
    d.x1 = x1 / in_.scale;
    d.y1 = y1 / in_.scale;
    d.x2 = x2 / in_.scale;
    d.y2 = y2 / in_.scale;
    out_.Copydata.push_back(d);
  }
  void Outer(double x1, double y1, double x2, double y2) { AddLine(in_.outer, in_.outer.lay, x1, y1, x2, y2); }
  // Takes type and colour from the inner pen but the layer from the outer one, so hidden and
  // visible lines of the joint share a layer.
  void Inner(double x1, double y1, double x2, double y2) { AddLine(in_.inner, in_.outer.lay, x1, y1, x2, y2); }
  // The corners may come in any order; the top plate is passed with its upper edge first and -U
  // second.
  void AddRect(double X1, double Y1, double X2, double Y2) {
    Outer(X1, Y1, X2, Y1);
    Outer(X1, Y2, X2, Y2);
    Outer(X1, Y1, X1, Y2);
    Outer(X2, Y1, X2, Y2);
  }
  void AddArc(double cx, double cy, double r, double start, double end) {
    // The limit applies to the radius on paper, so a very large scale can make an arc disappear.
    if (r / in_.scale < 1e-4) return;
    Rdata d;
    d.ztyp = Dren;
    d.typ = in_.outer.typ;
    d.col = in_.outer.col;
    d.lay = in_.outer.lay;
    d.ex1 = cx / in_.scale;
    d.ey1 = cy / in_.scale;
    d.r = r / in_.scale;
    d.henpei = 1;
    d.kaisikaku = start;
    d.syurokaku = end;
    d.katamuki = 0;
    out_.Copydata.push_back(d);
  }
  void AddPoint(double x, double y) {
    Rdata d;
    d.ztyp = DrTen;
    d.typ = 1;
    d.col = in_.Hitcol;
    d.lay = in_.leader.lay;
    d.tx1 = x / in_.scale;
    d.ty1 = y / in_.scale;
    out_.Copydata.push_back(d);
  }
  // A text whose anchor lands on (x, y): the width of the style's characters, placed by
  // PlaceTextOfWidth (AlignText).
  void AddText(const QString& text, int anchor, double x, double y, uint8_t style, const Rmoziretu2& measure,
               double angle) {
    Rdata d;
    d.ztyp = DrMozi;
    // For a text, col carries the style number, the same value as no.
    d.col = style;
    d.no = style;
    d.lay = in_.strLey;
    d.kakudo = angle;
    // Read before the append, so it is the index the new text is about to get: 0 for the first
    // one. Swapping the two lines would point each element one text too far.
    d.s = int32_t(out_.MyStrList.size());
    out_.MyStrList.append(text);
    // Only the anchor is divided by the scale. Width and height come from the style, so the text
    // keeps its paper size at any scale.
    const PlacedText p = PlaceTextOfWidth(DimensionTextWidth(text, measure), measure.takasa * 0.1, angle,
                                          x / in_.scale, y / in_.scale, anchor);
    d.mx1 = p.x1;
    d.my1 = p.y1;
    d.mx2 = p.x2;
    d.my2 = p.y2;
    out_.Copydata.push_back(d);
  }

 private:
  const SteelConnectionInput& in_;
  SteelConnectionOutput& out_;
};

// A panel face, given by two points.
struct Face {
  double x1, y1, x2, y2;
};

// Where the horizontal line y meets the face (extended); false when the face has no height.
bool AtLevel(const Face& f, double y, double& x) {
  // The level is passed as the line through (0, y) and (1, y). The face counts as endless, so x
  // can lie beyond its two end points.
  double iy = 0;
  return LineLineIntersection(f.x1, f.y1, f.x2, f.y2, 0, y, 1, y, x, iy);
}

// Cases 0 and 1 are the top and bottom flange of the left beam, 2 and 3 those of the right. For 0
// and 2, D1 and D2 are the arc's centre. For 1 and 3 only D2 is used, and the centre's x is found
// from the face and E. D4 is the length of the short upright that joins the arc to the flange.
void AddScallop(Builder& b, int kase, double D1, double D2, double E, double D4, const Face& face) {
  double ix = 0;
  switch (kase) {
    case 0:
    case 2: {
      const bool left = kase == 0;
      // Angles are degrees: a quarter from the outer side down to the lowest point, from which the
      // next line runs level to the panel face.
      b.AddArc(D1, D2, kScallop, left ? 180 : 270, left ? 270 : 0);
      if (AtLevel(face, D2 - kScallop, ix)) b.Outer(D1, D2 - kScallop, ix, D2 - kScallop);
      const double sx = left ? D1 - kScallop : D1 + kScallop;
      // Bridges a plate thicker than the flange: with U = 19 and a flange of 16, D4 is 3 and the
      // upright goes from -19 to -16, the flange's underside. A D4 of 0 or less needs no upright.
      if (D4 > 0) b.Outer(sx, D2, sx, D2 + D4);
      break;
    }
    case 1:
    case 3: {
      // Everything hangs on where the face is met: a face without height leaves the hole out.
      if (!AtLevel(face, D2 + kScallop, ix)) return;
      const bool left = kase == 1;
      // Set back from the face by E, measured at the level of the arc's top, so a sloping face
      // moves the hole with it. For a face at x = 0 and E = 25 the left centre is -25 and the arc
      // ends at -60.
      const double cx = left ? ix - E : ix + E;
      b.Outer(cx, D2 + kScallop, ix, D2 + kScallop);
      b.AddArc(cx, D2, kScallop, left ? 90 : 0, left ? 180 : 90);
      const double sx = left ? cx - kScallop : cx + kScallop;
      if (D4 > 0) b.Outer(sx, D2, sx, D2 - D4);
      break;
    }
    default: break;
  }
}

// Members 0 and 1 are the left and right beam, 2 and 3 the lower and upper column. A blank first
// cell means there is no size to print, and the label is left out.
void AddMemberLabel(Builder& b, const SteelConnectionInput& in, int member, double x, double y) {
  const bool beam = member < 2;
  QString text;
  if (beam) {
    const auto& c = in.beamCells[size_t(member)];
    if (Trim(c[0]).isEmpty()) return;
    text = Format(QStringLiteral("Ｈ－%s×%s×%s×%s"), {c[0], c[1], c[2], c[3]});
  } else {
    const auto& c = in.columnCells[size_t(member - 2)];
    if (Trim(c[0]).isEmpty()) return;
    text = Format(QStringLiteral("□－%s×%s×%s"), {c[0], c[1], c[2]});
  }
  // Even members take anchor 3 and odd ones 8, the pair AddPlateLabel uses for its left and right
  // labels.
  const int anchor = member % 2 == 0 ? 3 : 8;
  b.AddText(text, anchor, x, y, in.BstrNo, in.memberStyle, beam ? 0 : 90);
}

void AddPlateLabel(Builder& b, const SteelConnectionInput& in, int kase, bool shortLeader, double x, double y,
                   double value) {
  if (!in.PLMout || std::fabs(value) < 0.001) return;
  const QString text = Format(QStringLiteral("PL-%g"), {value});
  // Indexed by kase: 0 and 1 lean right, up and down; 2 and 3 lean left, up and down. The test for
  // `right` below depends on this order.
  static constexpr double kAngles[4] = {80, 280, 100, 260};
  const double a = kAngles[kase];
  // Real mm, so the leader shrinks with the scale while its text does not. At 260 degrees a length
  // of 400 ends about 69 left of and 394 below the point.
  const double len = shortLeader ? 300 : 400;
  double kx = x + len, ky = y;
  if (std::fabs(NormalizeAngle(a)) > 1e-6) {
    kx = x + len * std::cos(a * kDegToRad);
    ky = y + len * std::sin(a * kDegToRad);
  }
  const bool right = kase <= 1;
  const double tx = right ? kx + 100 : kx - 100;
  b.AddLine(in.leader, in.leader.lay, x, y, kx, ky);
  b.AddLine(in.leader, in.leader.lay, kx, ky, tx, ky);
  b.AddPoint(x, y);
  b.AddText(text, right ? 8 : 3, tx, ky, in.PLstrNO, in.plateStyle, 0);
}

}  // namespace

// The loop relies on CutToken shortening `source` each time. A piece that is not a number is kept
// as 0, and the order of the text is preserved, which matters to SelectPlateThicknesses.
std::vector<double> ReadPlateList(const QString& text) {
  std::vector<double> list;
  QString source = text;
  while (!source.isEmpty()) {
    QString piece;
    CutToken(source, QStringLiteral(","), piece);
    list.push_back(StrToFloatDef(Trim(piece), 0));
  }
  return list;
}

// For H = 600, 500, 600, 502 and tf = 16, 12, 19, 14, top and bottom both become 19. Beam 2 lies
// within 5 mm of beam 4, so its middle plate is 0 and beam 4 carries max(12, 14) = 14. With the
// list 12, 16, 19 that is raised to 16.
PlateThicknesses SelectPlateThicknesses(const std::array<double, 4>& H, const std::array<double, 4>& tf,
                                        const std::vector<double>& list) {
  const double hmax = *std::max_element(H.begin(), H.end());
  PlateThicknesses p;
  p.top = *std::max_element(tf.begin(), tf.end());
  for (size_t k = 0; k < 4; ++k)
    if (Deepest(H[k], hmax)) p.bottom = std::max(p.bottom, tf[k]);
  // A copy, because a thickness handed to a later beam must be seen when that beam's own turn
  // comes, and it may be handed on again.
  std::array<double, 4> work = tf;
  for (size_t i = 0; i < 3; ++i) {
    if (Deepest(H[i], hmax)) continue;
    bool shared = false;
    // Runs from the last beam back, so the partner found is the latest one of similar depth. Only
    // later beams are tried, which leaves one plate for the group.
    for (size_t j = 3; j > i; --j) {
      if (std::fabs(H[i] - H[j]) < 5) {
        work[j] = std::max(work[j], work[i]);
        shared = true;
        break;
      }
    }
    p.middle[i] = shared ? 0 : work[i];
  }
  // The fourth beam has no later partner and keeps whatever was gathered for it. No depth test is
  // made here; BuildConnection passes over this value when that beam is among the deepest.
  p.middle[3] = work[3];
  // Takes the first entry not below v, so the list should be in rising order: 25, 19 would turn 18
  // into 25. A value above every entry, or an empty list, stays as it is.
  const auto raise = [&list](double& v) {
    for (double t : list)
      if (t >= v) {
        v = t;
        return;
      }
  };
  raise(p.top);
  raise(p.bottom);
  // A zero means no plate of its own and must stay zero, or the smallest listed plate would be
  // drawn for it.
  for (double& m : p.middle)
    if (m > 0) raise(m);
  return p;
}

SteelConnectionOutput BuildConnection(const SteelConnectionInput& in) {
  SteelConnectionOutput out;
  // The given thicknesses stand unless mode 1 replaces all of them below.
  out.PLU = in.PLU;
  out.PLD = in.PLD;
  out.PLd = in.PLd;
  Builder b(in, out);

  // 1-3: the plates' thicknesses.
  const std::vector<double> list = ReadPlateList(in.plateList);
  if (in.mode == 1) {
    const PlateThicknesses p = SelectPlateThicknesses(in.H, in.tf, list);
    out.PLU = p.top;
    out.PLD = p.bottom;
    out.PLd = p.middle;
  }
  // Comes after the choice so that it can lift a chosen plate as well as a given one. It touches
  // the top plate only, and text that is not a number counts as 6.
  if (in.PLriyo) {
    const double least = StrToFloatDef(Trim(in.minTopText), 6);
    if (least > out.PLU) out.PLU = least;
  }
  const double U = out.PLU, D = out.PLD;

  // 4-5: the deepest beams and the lower column's left face.
  const double Hmax = *std::max_element(in.H.begin(), in.H.end());
  std::array<bool, 4> deepest{};
  for (size_t k = 0; k < 4; ++k) deepest[k] = Deepest(in.H[k], Hmax);
  const double B1 = in.B1, t1 = in.t1, E = in.E;
  // With y = 0 at the top of the joint and depths negative, X0 is the one x on which everything
  // hangs. For Z = 100 and B1 = 400 it is -100, or -300 for base 1 (column centred on -Z), or -500
  // for base 2 (right face on -Z).
  double X0 = -in.Z;
  if (in.base == 1) X0 = -in.Z - B1 / 2;
  else if (in.base == 2) X0 = -in.Z - B1;

  // 6: column 1 below the joint.
  const double cy1 = -Hmax, cy2 = -Hmax - kBeamLength;
  b.Outer(X0, cy1, X0, cy2);
  b.Outer(X0 + B1, cy1, X0 + B1, cy2);
  b.Inner(X0 + t1, cy1, X0 + t1, cy2);
  b.Inner(X0 + B1 - t1, cy1, X0 + B1 - t1, cy2);

  // 7-9: column 2 above it and the panel zone's faces.
  double B2 = in.B2, L = 0, R = B1;
  // L and R are the upper column's faces measured from X0. For B1 = 400 and B2 = 300, L is 0, 50
  // or 100: left faces flush, centred, or right faces flush.
  if (B2 > 0) {
    if (in.upper == 1) L = (B1 - B2) / 2;
    else if (in.upper == 2) L = B1 - B2;
    R = L + B2;
    b.Outer(X0 + L, 0, X0 + L, kBeamLength);
    b.Outer(X0 + L + B2, 0, X0 + L + B2, kBeamLength);
    b.Inner(X0 + L + in.t2, 0, X0 + L + in.t2, kBeamLength);
    b.Inner(X0 + L + B2 - in.t2, 0, X0 + L + B2 - in.t2, kBeamLength);
  }
  // Makes the panel zone straight and as wide as the lower column. It has to follow the lines of
  // column 2, which need the real B2, L and R.
  if (in.taper == 1 || B2 <= 0) {
    B2 = B1;
    L = 0;
    R = B1;
  }

  // 10-11: the plates and the panel zone.
  b.AddRect(X0 + L - E, 0, X0 + R + E, -U);
  // The plate rises from -Hmax, so its underside is level with the underside of the deepest beam.
  // Its width follows the lower column, that of the top plate L and R.
  b.AddRect(X0 - E, -Hmax, X0 + B1 + E, -Hmax + D);
  const double zb = -Hmax + D;
  // Faces run from the underside of the top plate to the top of the bottom plate, and slope where
  // the columns differ in width. The inner pair is the same line moved in by t1.
  const Face SL{X0 + L, -U, X0, zb}, SLi{X0 + L + t1, -U, X0 + t1, zb};
  const Face SR{X0 + R, -U, X0 + B1, zb}, SRi{X0 + R - t1, -U, X0 + B1 - t1, zb};
  for (const Face* f : {&SL, &SLi, &SR, &SRi}) {
    if (f == &SL || f == &SR) b.Outer(f->x1, f->y1, f->x2, f->y2);
    else b.Inner(f->x1, f->y1, f->x2, f->y2);
  }

  // 12-13: the beams; a flange that does not end at the bottom plate runs to the column face.
  double ix = 0;
  // Only beams 1 and 2 are drawn in elevation; the other two act through the depths and the
  // plates.
  const double H1 = in.H[0], H2 = in.H[1], tf1 = in.tf[0], tf2 = in.tf[1];
  if (H1 > 0) {
    const double end = X0 - E - kBeamLength;
    b.Outer(X0 + L - E, 0, end, 0);
    b.Outer(X0 + L - E, -tf1, end, -tf1);
    for (double y : {-H1, -H1 + tf1}) {
      // A deepest beam stops at the edge of the bottom plate. A shallower one has no such plate,
      // so its flange lines run on to the panel face, wherever its slope puts it at that level.
      if (deepest[0]) b.Outer(X0 - E, y, end, y);
      else if (AtLevel(SL, y, ix)) b.Outer(end, y, ix, y);
    }
  }
  if (H2 > 0) {
    const double end = X0 + B1 + E + kBeamLength;
    // Measured from the top plate's edge, whereas the lower flange ends at a distance from the
    // bottom plate's edge.
    b.Outer(X0 + R + E, 0, X0 + R + E + kBeamLength, 0);
    b.Outer(X0 + R + E, -tf2, X0 + R + E + kBeamLength, -tf2);
    for (double y : {-H2, -H2 + tf2}) {
      if (deepest[1]) b.Outer(X0 + B1 + E, y, end, y);
      else if (AtLevel(SR, y, ix)) b.Outer(end, y, ix, y);
    }
  }

  // 14: the middle plates at the bottom flanges of the shallower beams.
  for (size_t k = 0; k < 4; ++k) {
    const double h = in.H[k], d = out.PLd[k];
    // The deepest beams are served by the bottom plate, and a zero thickness marks a plate shared
    // with a later beam, which draws it at its own depth.
    if (deepest[k] || d <= 0 || h <= 0) continue;
    for (double y : {-h, -h + d}) {
      double lx = 0, rx = 0;
      if (AtLevel(SLi, y, lx) && AtLevel(SRi, y, rx)) b.Inner(lx, y, rx, y);
    }
  }

  // 15: the weld access holes; any non-zero number draws them, always of radius 35.
  if (StrToFloatDef(Trim(in.scallopText), 35) != 0) {
    if (H1 > 0) {
      AddScallop(b, 0, X0 + L - E, -U, E, U - tf1, SL);
      // For a deepest beam the hole stands on the bottom plate and the upright drops D - tf1 to
      // the flange: with D = 22 and tf1 = 16, 6 mm. Otherwise it stands directly on the flange and
      // needs no upright.
      AddScallop(b, 1, X0 - E, -H1 + (deepest[0] ? D : tf1), E, deepest[0] ? D - tf1 : 0, SL);
    }
    if (H2 > 0) {
      AddScallop(b, 2, X0 + R + E, -U, E, U - tf2, SR);
      AddScallop(b, 3, X0 + B1 + E, -H2 + (deepest[1] ? D : tf2), E, deepest[1] ? D - tf2 : 0, SR);
    }
  }

  // 16-17: the labels.
  if (in.BMout) {
    // Beam labels sit at the far ends at half depth, column labels at the outer ends of the drawn
    // columns.
    AddMemberLabel(b, in, 0, X0 - kBeamLength, -H1 / 2);
    AddMemberLabel(b, in, 1, X0 + B1 + kBeamLength, -H2 / 2);
    AddMemberLabel(b, in, 2, X0 + B1 / 2, -Hmax - kBeamLength);
    AddMemberLabel(b, in, 3, X0 + L + B2 / 2, kBeamLength);
  }
  // Uses the final thickness, after the list and the minimum. The top leader starts two thirds
  // across and leans right, the bottom one a third across and leans left, which keeps them apart.
  AddPlateLabel(b, in, 0, true, X0 + 2 * B2 / 3, 0, out.PLU);
  AddPlateLabel(b, in, 3, false, X0 + B1 / 3, -Hmax, out.PLD);
  return out;
}

}  // namespace kelvo
