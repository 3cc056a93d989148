// Reading texts back into the text command, the string replacement in selected texts and the
// sized-rectangle rubber band.
#include "canvas/commands/text/text_read_back.h"

#include "calc_objects/text/text_split.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/pick_highlights.h"
#include "canvas/selection/selection_paint.h"
#include "canvas/selection/undo.h"
#include "canvas/text_hit.h"
#include "geometry/point_angle.h"
#include "store/query_context.h"
#include "text/string_replace.h"

#include <cmath>

namespace kelvo {

uint8_t PickedTextPart(double mx1, double my1, double mx2, double my2, double h, double X, double Y) {
  double nx = 0, ny = 0;
  const double dx = mx2 - mx1, dy = my2 - my1;
  if (std::fabs(dx) >= 0.0001 || std::fabs(dy) >= 0.0001) {
    const double L = std::hypot(dx, dy);
    nx = -dy / L, ny = dx / L;
  }
  const double tlx = mx1 + h * nx, tly = my1 + h * ny, trx = mx2 + h * nx, tr_y = my2 + h * ny;
  const double d1 = PointDistance(X, Y, (mx1 + tlx) / 2, (my1 + tly) / 2);
  const double d4 = PointDistance(X, Y, (mx1 + trx) / 2, (my1 + tr_y) / 2);
  const double d7 = PointDistance(X, Y, (mx2 + trx) / 2, (my2 + tr_y) / 2);
  uint8_t part = 1;
  double best = d1;
  if (d4 < best - 0.000001) part = 4, best = d4;
  if (d7 < best - 0.000001) part = 7;
  return part;
}

namespace {

// The text of an editable layer in view under the point: the first hit, or of all hits the one
// with the shortest base line (the first on a tie); -1 for none. h is its pick height.
int32_t TextUnder(TcadBox& box, double X1, double Y1, bool firstHit, double& foundHeight) {
  Tdrawinp& store = box.MyDraw1();
  int32_t found = -1;
  double foundLength = 0;
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (d.ztyp != DrMozi || LayerStateOf(store.FRead_Check.data(), d) != 2) continue;
    const double h = TextFrameHeight(box, d, store.FStrList.value(d.s));
    if (!MoziHitTest(box, d.y_t, d.mx1, d.my1, d.mx2, d.my2, h, X1, Y1)) continue;
    const double length = PointDistance(d.mx1, d.my1, d.mx2, d.my2);
    if (found < 0 || length < foundLength) found = r.DataBan, foundLength = length, foundHeight = h;
    if (firstHit) break;
  }
  return found;
}

}  // namespace

namespace {

// The two reads: the shortest text hit, or the first (`second`), picked unless MHan. The second
// read draws on the plain context and notes the character position instead of the part picked.
bool ReadText(TcadBox& box, double X1, double Y1, QString& _Mozi, bool MHan, bool second) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  double h = 0;
  const int32_t found = TextUnder(box, X1, Y1, second, h);
  if (found < 0) {
    if (!MHan) {
      box.DelMoziNo = -1;
      _Mozi.clear();
    }
    return false;
  }
  Rdata& d = store.Fdata[static_cast<size_t>(found)];
  const QString str = store.FStrList.value(d.s);
  if (!MHan) {
    d.flg = 1;
    NotePickHighlight(box, found);
    const bool smooth = box.drawSettings.FDi2D_han && !second;
    ElementPainter(box).Selected(d, smooth ? TextOp::MoziUnclipped : TextOp::Mozi);
    if (!second) box.SunPo.kiten_no = PickedTextPart(d.mx1, d.my1, d.mx2, d.my2, h, X1, Y1);
    box.SunPo.ZokuSeiData = d;
    box.DelMoziNo = found;
    if (second) {
      const TMoziSetuDanobj split(d, str, box.FMyMoziRetu(), X1, Y1, d.y_t, TMoziSetuDanobj::Cut);
      box.SunPo.Mozi_kazu = split.FMozi_ichi;
    }
  }
  _Mozi = str;
  box.Hani_kiokuAru = true;
  return true;
}

}  // namespace

bool Mozi_yomu(TcadBox& box, double X1, double Y1, QString& _Mozi, bool MHan) {
  return ReadText(box, X1, Y1, _Mozi, MHan, false);
}

bool Mozi_yomu2(TcadBox& box, double X1, double Y1, QString& _Mozi, bool MHan) {
  return ReadText(box, X1, Y1, _Mozi, MHan, true);
}

void All_MoziHenKan(TcadBox& box, const QString& _Maestr, const QString& _atoStr, bool _MOkisa, bool _TcyuMozi,
                    bool _ZenHan) {
  if (_Maestr.isEmpty() || _atoStr.isEmpty()) return;
  Tdrawinp& store = box.MyDraw1();
  store.Copy_add(0, 0);
  // Nothing selected: the undo journal the delete would clear stays.
  if (store.FCopydata.empty()) return;
  Sakuzyo(box, true, false, true);
  const StringReplaceRules rules{_MOkisa, _ZenHan, _TcyuMozi};
  for (size_t n = store.FCopydata.size(); n-- > 0;) {
    const Rdata& d = store.FCopydata[n];
    if (d.ztyp != DrMozi || d.s < 0 || d.s >= store.FDDStrList.size()) continue;
    if (auto changed = ReplacedString(store.FDDStrList.at(d.s), _Maestr, _atoStr, rules))
      store.FDDStrList[d.s] = *changed;
  }
  store.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, box.SunPo.KakikomiLay, box.FWriteGrupe_No(), box.FWriteReiya_No(),
                     false, 10, true, false);
  box.Moziokosahen();
  store.CopyData_cls();
  box.RebuildDisplaySet();
  // One full repaint shows every changed string.
  box.Paint();
}

void Box_Saisakuga(TcadBox& box) {
  XorPen(box, box.Pen_color()[box.FPencol < kPens ? box.FPencol : 1], 1);
  box.BoxSenTod(box.Hb_x, box.Hb_y, box.su_x, box.su_y, box.HHkakudo, static_cast<uint8_t>(box.FPentyp + 100));
  box.pen.mode = PenMode::Copy;
}

}  // namespace kelvo
