// Committing the copy buffer into the drawing: moved, scaled about a base point, rotated, with
// the displacement constrained to an axis, or mirrored across a line; one undo step each.
#include "geometry/point_angle.h"
#include "platform/tasks.h"
#include "store/copy_placement.h"
#include "store/element_store.h"
#include "store/mirror_record.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// The element pass every commit shares: the buffer walked in order on one task, `shape` turning a
// private copy of each line, text, arc and point into its committed form (false skips it), and
// the copy added with its string moved from the buffer's list into the drawing's. Other kinds,
// texts whose string the buffer lacks and copies outside the group and layer tables are left out,
// so a bad record never leaves half a commit behind. The copies go in as one run of additions.
template <class Shape>
void CommitEach(Tdrawinp& st, Shape shape) {
  RunSlices(1, [&](int) {
    st.cdata_add_shaped(st.FCopydata, [&](Rdata& c) {
      if (c.ztyp != DrSen && c.ztyp != DrMozi && c.ztyp != Dren && c.ztyp != DrTen) return false;
      if (c.ztyp == DrMozi && (c.s < 0 || c.s >= st.FDDStrList.size())) return false;
      if (!shape(c)) return false;
      if (c.glp >= kGroups || c.lay >= kLayers) return false;
      if (c.ztyp == DrMozi) {
        st.FStrList.append(st.FDDStrList.at(c.s));
        c.s = static_cast<int32_t>(st.FStrList.size() - 1);
      }
      return true;
    });
  });
}

}  // namespace

void Tdrawinp::Copy_Mainadd(double x0, double y0, int32_t _HeikoEncyoku, double kx, double ky, double _kakudo,
                            double _zikukaku, double b_x, double b_y, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                            bool copy_move, uint8_t _flg, bool _SakugaKesu, bool _hozyonasi) {
  CommitBuffer(x0, y0, _HeikoEncyoku, kx, ky, _kakudo, _zikukaku, b_x, b_y, _Kakikomi, _glp, _lay, copy_move, _flg,
               _SakugaKesu, false, false, 0, 0, _hozyonasi);
}

void Tdrawinp::Copy_Mainadd2(double x0, double y0, int32_t _HeikoEncyoku, double kx, double ky, double _kakudo,
                             double _zikukaku, double b_x, double b_y, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                             bool copy_move, uint8_t _flg, bool _SakugaKesu, bool _Pen_colsyu, int32_t _pencol,
                             int32_t _Pensyu, bool _hozyonasi) {
  CommitBuffer(x0, y0, _HeikoEncyoku, kx, ky, _kakudo, _zikukaku, b_x, b_y, _Kakikomi, _glp, _lay, copy_move, _flg,
               _SakugaKesu, true, _Pen_colsyu, _pencol, _Pensyu, _hozyonasi);
}

void Tdrawinp::CommitBuffer(double x0, double y0, int32_t _HeikoEncyoku, double kx, double ky, double _kakudo,
                            double _zikukaku, double b_x, double b_y, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                            bool copy_move, uint8_t _flg, bool _SakugaKesu, bool second, bool _Pen_colsyu,
                            int32_t _pencol, int32_t _Pensyu, bool _hozyonasi) {
  // 1. Guards: the no-point displacement and a zero factor commit nothing, the journal included.
  if (CopyPlacementRefused(x0, y0, b_x, b_y)) return;
  // A target group or layer outside the tables would leave half a commit behind.
  if ((_Kakikomi == 1 || _Kakikomi == 2) && _glp >= kGroups) return;
  if (_Kakikomi == 1 && _lay >= kLayers) return;

  // 2. Journal.
  if (copy_move && _SakugaKesu) Dcls();

  // 3. Base point, scale correction, the offset by constraint mode and the mirror rule.
  const std::optional<CopyPlacement> placed =
      CommitPlacement(x0, y0, _HeikoEncyoku, kx, ky, _kakudo, _zikukaku, b_x, b_y, second);
  if (!placed) return;
  const CopyPlacement& pl = *placed;

  // 4. The element pass.
  const CommittedForm form{pl, second, _Kakikomi, _glp, _lay, _flg, _Pen_colsyu, _pencol, _Pensyu, _hozyonasi, pl.Still()};
  CommitEach(*this, [&](Rdata& c) { return form.Make(c); });
}

void Tdrawinp::Copy_Hantenadd(double _sx1, double _sy1, double _sx2, double _sy2, uint8_t _flg) {
  const MirrorAxis axis = MirrorAxisOf(_sx1, _sy1, _sx2, _sy2);
  // Two points (almost) on top of each other give no mirror line: nothing is committed.
  if (!axis.usable) return;
  if (_flg == 0) Dcls();
  CommitEach(*this, [&](Rdata& c) {
    if (!MirrorRecord(axis, c)) return false;
    c.flg = _flg;
    return true;
  });
}

}  // namespace kelvo
