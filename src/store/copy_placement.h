// Where a copy-buffer record lands for an offset, rotation, scale and mirror: the prepared
// placement shared by the XOR preview, the result drawing and the commits of the buffer.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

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

  // The placed line: Pflg 0 and 3 whole, 1 and 2 with the first end turned only. False, with
  // the record unchanged, for any other Pflg.
  bool PlaceLine(Rdata& c) const;
  void PlacePoint(Rdata& c) const;
  // Corners mirrored (and exchanged) by the factors' signs, scaled in position only, turned and
  // moved; the angle becomes kakudo + theta, not wrapped.
  void PlaceText(Rdata& c) const;
  // Centre, radius, flattening, start, end and tilt. The radius takes the factor along its own
  // axis (y at a tilt of 90 or 270 degrees).
  void PlaceArc(Rdata& c) const;
};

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

  bool Make(Rdata& c) const;
};

// The guards every placement and commit of the buffer shares: the "no point" offset in both
// coordinates, or a scale factor of 0.
bool CopyPlacementRefused(double dx, double dy, double sx, double sy);

}  // namespace kelvo
