// Where a copy-buffer record lands for an offset, rotation, scale and mirror: the prepared
// placement shared by the XOR preview, the result drawing and the commits of the buffer.
#pragma once

#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"
#include "store/element_record.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace kelvo {

// The placement parameters a command hands to the buffer's drawings.
struct CopyPlacementParams {
  int32_t mode = 0;        // HeikoEncyoku: 0 free, 1 along the axis's X, 2 along its Y; others free
  double dx = 0, dy = 0;   // offset (world mm)
  double cx = 0, cy = 0;   // the cursor point the offset belongs to
  double kakudo = 0;       // rotation angle, degrees counter-clockwise
  double sx = 1, sy = 1;   // scale factors; a negative one mirrors
};

// Where the buffer's base point comes from: the canvas's Dstart (the preview) or the cursor
// less the offset (the result drawing).
enum class PlacementBase : uint8_t { Dstart, Cursor };

// A prepared placement: records are scaled, turned by theta about C and moved by T.
struct CopyPlacement {
  double theta = 0;         // rotation after the wrap and the mirror rule
  double sinT = 0, cosT = 1;
  double Tx = 0, Ty = 0;    // translation added after the rotation
  double Cx = 0, Cy = 0;    // rotation centre
  double sx = 1, sy = 1;    // the call's scale factors

  // Prepares the placement; nothing when the offset carries the "no point" value in both
  // coordinates or a scale factor is 0. `axis` is the axis angle (Zikukaku); `dstart` is read
  // only with PlacementBase::Dstart.
  static std::optional<CopyPlacement> Prepare(const CopyPlacementParams& p, double axis, const Tpointdbl& dstart,
                                              PlacementBase base);
  // A placement from its parts (the commits compute their own translation and angle).
  static CopyPlacement FromParts(double theta, double Tx, double Ty, double Cx, double Cy, double sx, double sy);

  // P turned by theta about C.
  Tpointdbl Rot(double x, double y) const {
    const double vx = x - Cx, vy = y - Cy;
    return {Cx + vx * cosT - vy * sinT, Cy + vx * sinT + vy * cosT};
  }
  // Rot of the scaled point, moved by T.
  Tpointdbl Map(double x, double y) const {
    const Tpointdbl r = Rot(sx * x, sy * y);
    return {r.x + Tx, r.y + Ty};
  }
  // Whether the placement moves nothing: no turn, factors 1, T and C +0. Such a placement's Map and
  // Rot give back every coordinate that is finite and not -0, bit for bit (PlacesAsIs).
  bool Still() const;

  // The placed line: Pflg 0 and 3 whole, 1 and 2 with the first end turned only. False, with
  // the record unchanged, for any other Pflg.
  // The placements are inline (below): the commits and the change of a selection in place run
  // them for every record.
  bool PlaceLine(Rdata& c) const;
  void PlacePoint(Rdata& c) const;
  // Corners mirrored (and exchanged) by the factors' signs, scaled in position only, turned and
  // moved; the angle becomes kakudo + theta, not wrapped.
  void PlaceText(Rdata& c) const;
  // Centre, radius, flattening, start, end and tilt. The radius takes the factor along its own
  // axis (y at a tilt of 90 or 270 degrees).
  void PlaceArc(Rdata& c) const;
};

// Whether a still placement (CopyPlacement::Still) gives `v` back bit for bit wherever it stands
// in a point: a finite value that is not -0 (which the additions of +0 turn into +0).
inline bool PlacesAsIs(double v) { return std::isfinite(v) && !(v == 0 && std::signbit(v)); }

inline bool CopyPlacement::Still() const {
  const auto plusZero = [](double v) { return v == 0 && !std::signbit(v); };
  return theta == 0 && sinT == 0 && cosT == 1 && sx == 1 && sy == 1 && plusZero(Tx) && plusZero(Ty) &&
         plusZero(Cx) && plusZero(Cy);
}

// Mirrors an arc's start and end about the vertical (`acrossX`) or horizontal line through M:
// the ends, taken as plain directions at distance rr, are mirrored and swap roles, so the arc
// keeps its counter-clockwise sense; the tilt changes sign.
void MirrorArcAbout(Rdata& c, double Mx, double My, double rr, bool acrossX);
// A text's corners mirrored across x = 0 (`acrossX`) or y = 0 and exchanged, so that it reads
// forward; its angle becomes the direction from the new start to the new end.
void MirrorTextCorners(Rdata& c, bool acrossX);

inline bool CopyPlacement::PlaceLine(Rdata& c) const {
  Tpointdbl p1, p2;
  if (c.Pflg == 0 || c.Pflg == 3) {
    p1 = Map(c.x1, c.y1);
  } else if (c.Pflg == 1 || c.Pflg == 2) {
    p1 = Rot(c.x1, c.y1);
  } else {
    return false;
  }
  p2 = Map(c.x2, c.y2);
  c.x1 = p1.x, c.y1 = p1.y, c.x2 = p2.x, c.y2 = p2.y;
  return true;
}

inline void CopyPlacement::PlacePoint(Rdata& c) const {
  const Tpointdbl p = Map(c.tx1, c.ty1);
  c.tx1 = p.x, c.ty1 = p.y;
}

inline void CopyPlacement::PlaceText(Rdata& c) const {
  if (sx < 0) MirrorTextCorners(c, true);
  if (sy < 0) MirrorTextCorners(c, false);
  const double P1x = std::fabs(sx) * c.mx1, P1y = std::fabs(sy) * c.my1;
  const double P2x = P1x + (c.mx2 - c.mx1), P2y = P1y + (c.my2 - c.my1);
  const Tpointdbl m1 = Rot(P1x, P1y), m2 = Rot(P2x, P2y);
  c.mx1 = m1.x + Tx, c.my1 = m1.y + Ty, c.mx2 = m2.x + Tx, c.my2 = m2.y + Ty;
  c.kakudo = c.kakudo + theta;
}

inline void CopyPlacement::PlaceArc(Rdata& c) const {
  const double Qx = sx * c.ex1, Qy = sy * c.ey1;
  const double t = NormalizeAngle(c.katamuki);
  // The radius lies along the tilt: at a tilt of 90 or 270 degrees it runs along y and follows
  // the y factor, and the flattening takes the other ratio.
  const auto inBand = [t](double centre) { return t >= centre - 0.01 && t <= centre + 0.01; };
  const bool upright = inBand(90) || inBand(270);
  const double q = upright ? std::fabs(sx / sy) : std::fabs(sy / sx);
  const double R = (upright ? std::fabs(sy) : std::fabs(sx)) * c.r;
  const double Mx = Qx + Tx, My = Qy + Ty;
  if (sx < 0) MirrorArcAbout(c, Mx, My, R, true);
  if (sy < 0) MirrorArcAbout(c, Mx, My, R, false);
  const Tpointdbl cc = Rot(Qx, Qy);
  c.ex1 = cc.x + Tx, c.ey1 = cc.y + Ty;
  c.r = R;
  c.henpei = c.henpei * q;
  c.katamuki = NormalizeAngle(c.katamuki + theta);
}

// The placement the buffer's commit (Tdrawinp::Copy_Mainadd and Copy_Mainadd2) gives the records
// for these arguments: base point (kx - x0, ky - y0), offset constrained by mode 0..3 along the
// axis, and with `second` (Copy_Mainadd2) the mirror rule for a negative factor. Nothing when the
// commit refuses (no-point offset, a zero factor). Hidden-line cuts use it to follow the commit.
std::optional<CopyPlacement> CommitPlacement(double x0, double y0, int32_t mode, double kx, double ky, double kakudo,
                                             double zikukaku, double b_x, double b_y, bool second);

// What a commit of the buffer makes of one of its records: placed, moved into the target group and
// layer (`kakikomi` 1 both, 2 the group only, other values keep them), marked `flg`, and with
// `penColsyu` (Copy_Mainadd2) a line's or arc's type and pen and a point's pen given. Make is false
// for a line or arc of line type 9 when `hozyonasi` leaves auxiliary lines out.
struct CommittedForm {
  CopyPlacement pl;
  bool second = false;  // Copy_Mainadd2's commit
  uint8_t kakikomi = 0, glp = 0, lay = 0, flg = 0;
  bool penColsyu = false;
  int32_t pencol = 0, pensyu = 0;
  bool hozyonasi = false;
  // pl.Still(): lines and points whose coordinates the placement gives back as they are keep them
  // without the arithmetic, and an arc keeps its centre, radius and flattening.
  bool still = false;

  bool Make(Rdata& c) const;  // inline (below): made for every record of a commit
};

inline bool CommittedForm::Make(Rdata& c) const {
  switch (c.ztyp) {
    case DrSen:
      if (hozyonasi && c.typ == 9) return false;
      if (!still || !(PlacesAsIs(c.x1) & PlacesAsIs(c.y1) & PlacesAsIs(c.x2) & PlacesAsIs(c.y2))) pl.PlaceLine(c);
      c.Pflg = 0;
      break;
    case DrMozi:
      pl.PlaceText(c);
      c.kakudo = NormalizeAngle(c.kakudo);
      break;
    case Dren:
      if (hozyonasi && c.typ == 9) return false;
      // Still: the factors of 1 keep a finite radius and flattening, the centre stays; only the
      // tilt takes the turn's +0 and its wrap.
      if (still && PlacesAsIs(c.ex1) & PlacesAsIs(c.ey1) & std::isfinite(c.r) & std::isfinite(c.henpei))
        c.katamuki = NormalizeAngle(c.katamuki + pl.theta);
      else
        pl.PlaceArc(c);
      break;
    default:  // DrTen
      if (!still || !(PlacesAsIs(c.tx1) & PlacesAsIs(c.ty1))) pl.PlacePoint(c);
      break;
  }
  if (kakikomi == 1) {
    c.glp = glp;
    c.lay = lay;
  } else if (kakikomi == 2) {
    c.glp = glp;
  }
  c.flg = flg;
  if (second && penColsyu) {
    if (c.ztyp == DrSen || c.ztyp == Dren) {
      c.typ = static_cast<uint8_t>(pensyu & 0xFF);
      c.col = static_cast<uint8_t>(pencol & 0xFF);
    } else if (c.ztyp == DrTen) {
      c.col = static_cast<uint8_t>(pencol & 0xFF);
    }
  }
  return true;
}

// The guards every placement and commit of the buffer shares: the "no point" offset in both
// coordinates, or a scale factor of 0.
bool CopyPlacementRefused(double dx, double dy, double sx, double sy);

}  // namespace kelvo
