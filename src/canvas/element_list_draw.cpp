// Adding a calculation object's element list as one undo step and drawing it in place.
#include "canvas/cad_box.h"
#include "canvas/preview_layer.h"

#include "canvas/entity_commit.h"
#include "geometry/point_angle.h"
#include "render/arcs.h"
#include "render/line_types.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

void TcadBox::CommitAndDrawElementList(const std::vector<Rdata>& elements, int32_t last) {
  // Texts are left out: this helper has no string list.
  DrawStoredElements(AddElementList(elements, last, nullptr, false, false), false);
}

void TcadBox::DrawStoredElements(const std::vector<Rdata>& records, bool smooth) {
  if (records.empty()) return;
  // Each line and arc is drawn as it was stored, so the screen shows what a redraw would.
  WithPictureContext(*this, [&](RenderContext& rc) {
    rc.d2d = smooth;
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
