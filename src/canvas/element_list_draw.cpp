// Adding a calculation object's element list as one undo step and drawing it in place.
#include "canvas/cad_box.h"

#include "canvas/entity_commit.h"
#include "geometry/point_angle.h"
#include "render/arcs.h"
#include "render/line_types.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

void TcadBox::CommitAndDrawElementList(const std::vector<Rdata>& elements, int32_t last) {
  const int32_t n = std::min<int32_t>(last + 1, static_cast<int32_t>(elements.size()));
  if (n <= 0) return;
  const auto orPen = [](uint8_t v, uint8_t current) { return v != 0 ? v : current; };
  const uint8_t group = FWriteGrupe_No(), layer = FWriteReiya_No();
  std::vector<Rdata> records;
  records.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const Rdata& d = elements[static_cast<size_t>(i)];
    Rdata r;  // kind Drno unless filled below: it keeps its place and adds nothing
    r.ztyp = Drno;
    switch (d.ztyp) {
      case DrSen:
        r = LineElement(d.x1, d.y1, d.x2, d.y2, orPen(d.typ, FPentyp), orPen(d.col, FPencol), group, layer);
        break;
      case Dren:
        r = ElementHead(Dren, orPen(d.typ, FPentyp), orPen(d.col, FPencol), group, orPen(d.lay, layer));
        r.ex1 = d.ex1, r.ey1 = d.ey1;
        r.r = std::fabs(d.r);
        r.henpei = std::fabs(d.henpei);
        r.kaisikaku = NormalizeAngle(d.kaisikaku);
        r.syurokaku = NormalizeAngle(d.syurokaku);
        r.katamuki = NormalizeAngle(d.katamuki);
        break;
      case DrTen:
        r = ElementHead(DrTen, 1, orPen(d.col, FPencol), group, orPen(d.lay, layer));
        r.tx1 = d.tx1, r.ty1 = d.ty1;
        break;
      default:
        break;
    }
    records.push_back(r);
  }
  CommitElementList(records, n - 1, {});
  // Each line and arc is drawn as it was stored, so the screen shows what a redraw would.
  WithRenderContext([&](RenderContext& rc) {
    for (const Rdata& r : records) {
      if (r.ztyp != DrSen && r.ztyp != Dren) continue;
      rc.dc.pen.style = PenStyle::Solid;
      rc.dc.pen.mode = PenMode::Copy;
      rc.dc.pen.width = 1;
      rc.dc.pen.color = Pen_color()[r.col < kPens ? r.col : 1];
      if (r.ztyp == DrSen) SenTos(rc, r.x1, r.y1, r.x2, r.y2, r.typ);
      else Arcd(rc, ArcFigure{r.ex1, r.ey1, r.r, r.henpei, r.kaisikaku, r.syurokaku, r.katamuki}, r.typ);
    }
  });
}

}  // namespace kelvo
