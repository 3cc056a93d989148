// The view copy and the print range copy.
#include "print/metafile_output.h"

#include "render/arcs.h"
#include "render/boxes.h"
#include "render/line_types.h"
#include "render/text_draw.h"

namespace kelvo {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

void DrawitMeta(const Drawing& drawing, const TRsakuga& displaySet, const ViewTransform& view,
                const DrawSettings& settings, DeviceContext& dc, bool _han, const ViewCopyOptions& options) {
  if (!settings.FBitDrawtyp && options.pictures) options.pictures(dc);
  RenderContext rc(view, settings, drawing.pens, dc);
  rc.drawing = &drawing;
  rc.layout = options.layout;
  if (options.fills) options.fills(rc);
  const Tdrawinp& store = drawing.store;
  const PenTables& pens = drawing.pens;
  // A pasted picture lies on white paper: what is white on the screen would vanish there.
  const auto colour = [&](uint8_t col) {
    if (_han) return uint32_t(0);
    const uint32_t c = pens.Pen_color[col];
    return c == kWhite ? 0 : c;
  };
  dc.brush.style = BrushStyle::Clear;
  for (auto it = displaySet.rbegin(); it != displaySet.rend(); ++it) {
    if (it->DataBan < 0 || size_t(it->DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[size_t(it->DataBan)];
    if (!EditableLayer(store, d)) continue;
    dc.pen.mode = PenMode::Copy;
    dc.pen.style = PenStyle::Solid;
    switch (d.ztyp) {
      case DrSen:
        dc.pen.color = colour(d.col);
        dc.pen.width = 1;
        SenTos2(rc, d.x1, d.y1, d.x2, d.y2, d.typ);
        break;
      case DrBox:
        dc.pen.color = colour(d.col);
        dc.pen.width = 1;
        Rectangled(rc, d.x1, d.y1, d.x2, d.y2);
        break;
      case DrMozi: {
        dc.pen.width = 1;
        // The text's own style decides, as a line's own pen does.
        const bool white = d.no < kTextStyles && drawing.FMyMoziRetu[d.no].col == kWhite;
        DrawText(rc, TextOp::MoziUnclipped, TextArgsOf(d, _han || white ? 20 : 0));
        dc.brush.style = BrushStyle::Clear;
        break;
      }
      case Dren:
        dc.pen.color = colour(d.col);
        dc.pen.width = 1;
        ArcdWideSolid(rc, ArcFigure{d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki}, d.typ);
        break;
      case DrTen: {
        dc.pen.color = colour(d.col);
        dc.pen.width = 3;
        const double f = view.Fbairitu;
        if (!(f > 0)) break;
        const double r = (f < 1 ? 0.2 : 0.3) / f;
        // The mark is a whole solid circle, which the arc drawer would hand to the ellipse; it
        // goes there directly because the arc drawer leaves out figures under 0.4 screen
        // millimetres, and every mark is one.
        EllipseShortcut(rc, d.tx1, d.ty1, r, 1, 0, 0, 1);
        break;
      }
      default:
        break;  // solids are not drawn
    }
  }
  if (settings.FBitDrawtyp && options.pictures) options.pictures(dc);
}

void DrawitMeta2(const Drawing& drawing, const PrintMapping& map, DeviceContext& dc, uint8_t bun_No,
                 PrintPassOptions options) {
  options.metafile = true;
  PrintDrawit(drawing, map, dc, bun_No, options);
}

}  // namespace kelvo
