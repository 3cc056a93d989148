// The printer text renderer: the frame test, the per-text override after "##", the device sizes
// in printer pixels, the print face, the colour rules, and the characters one by one.
#include "print/print_renderers.h"

#include "platform/charset.h"
#include "platform/numeric.h"
#include "render/render_context.h"
#include "render/text_boxes.h"

#include <cmath>

namespace kelvo {

namespace {

int32_t Int(int64_t v) { return int32_t(std::clamp<int64_t>(v, -kPrintPixelLimit, kPrintPixelLimit)); }

}  // namespace

bool MoziPrint(PrintPage& page, const PrintTextArgs& a) {
  const Drawing& drawing = page.drawing;
  const PrintMapping& m = page.map;
  // 1. Visibility.
  if (SegmentBesideBox(m.FrameBox(), a.X, a.Y, a.sX, a.sY)) return false;
  // A style or string that does not exist prints nothing (files can carry any index).
  if (a.M_NO < 0 || a.M_NO >= kTextStyles) return false;
  const QStringList& strings = drawing.store.FStrList;
  if (a.text < 0 || a.text >= strings.size()) return false;
  // 2, 3. Size factor, style, face and string.
  const double k = m.FpriMoziOkime ? 1.1 : 1;
  const uint8_t rule = drawing.pens.FPrintMoziiro;
  Rmoziretu2 style = drawing.FMyMoziRetu[size_t(a.M_NO)];
  int weight = style.Futosa;
  int italic = style.itaric & 0xFF;
  QString face = FromCp932((rule == 2 ? style.fontname : style.Pfontname).bytes());
  const QString& whole = strings[a.text];
  // 4. The override after "##".
  TMoziViewobj& view = page.layout;
  view.FMoziwhKobetu = false;
  view.FHenMozi = whole;
  QString text = whole;
  if (view.wh_check(whole, style)) {
    text = view.FHenMozi;
    style = ApplyMoziOverride(view, style);
    if (view.FMfutosa != 0) weight = view.FMfutosa * 100;
    if (view.FMitalic != 0) italic = view.FMitalic;
    // Only five free faces exist; a number beyond them keeps the style's face.
    if (view.FMfont >= 1 && view.FMfont <= 5)
      face = FromCp932(drawing.kobetuFont.fontname[size_t(view.FMfont - 1)].bytes());
  }
  if (text.isEmpty()) return true;
  // 5. Device sizes: the height across the writing, the half width along it.
  const double s = m.FPrintbairitu;
  const bool vertical = a.yokotate == kMoziTate;
  const double across = vertical ? style.Haba : style.takasa, along = vertical ? style.takasa : style.Haba;
  const int64_t H = Trunc(across * m.Pmm_y * 0.1 * s);
  int64_t W = Trunc(along * m.Pmm_x * 0.1 * 0.5 * s);
  const int64_t d = W / 8;
  // 6, 7. Layout and squeeze.
  view.inp(a.X, a.Y, text, a.kakudo, style, a.yokotate);
  if (view.FMozi_bairitu < 1) W = Trunc(along * m.Pmm_x * 0.1 * 0.5 * s * view.FMozi_bairitu);
  // 8. Angle on the page.
  const double angle = m.FPrintKaiten ? a.kakudo - 270 : a.kakudo;
  DeviceContext& dc = page.dc;
  // 9. Background band.
  if (m.FStrWakuView && !a.kage_on) {
    dc.brush.style = BrushStyle::Solid;
    dc.pen.width = 2;
    if (a.Bcol != 0) {
      dc.brush.color = a.Bcol;
      dc.pen.color = a.Bcol;
      const QPoint p1 = m.WorldToPrintPixel(a.X, a.Y), p2 = m.WorldToPrintPixel(a.sX, a.sY);
      FillTextBand(dc, p1.x(), p1.y(), p2.x(), p2.y(), -double(H));
    }
  }
  // 10. The font, in printer pixels.
  dc.brush.style = BrushStyle::Clear;
  GdiFont font;
  font.face = vertical ? QStringLiteral("@") + face : face;
  font.height = -Int(Trunc(H * k));
  font.width = Int(Trunc(W * k));
  font.escapement = Int(Trunc(angle * 10));
  font.weight = weight;
  font.italic = (italic & 0xFF) != 0;
  // 11. Text colour.
  uint32_t colour = 0;
  if (rule == 1 || rule == 2) colour = a.col;
  else if (rule >= 3 && a.M_NO == m.FPrintMozino) colour = drawing.FMyMoziRetu[size_t(a.M_NO)].Pcol;
  font.color = colour;
  dc.font = font;
  const int32_t Hf = dc.TextHeight(QStringLiteral("A"));
  const int32_t small55 = Int(Trunc(Hf * 0.55)), small75 = Int(Trunc(Hf * 0.75));
  const bool flat = std::fabs(angle) < 0.001;
  const bool shadow = a.kage_on && m.FStrWakuView && a.Bcol != 0;
  // 12. Characters.
  for (const RMoziview_data& c : view.FMoziv) {
    const QPoint p = m.WorldToPrintPixel(c.mx, c.my);
    const bool small = c.MoziType == 1 || c.MoziType == 2 || c.MoziType == 10;
    GdiFont f = font;
    if (small) {
      const double factor = c.MoziType == 10 ? 0.75 : 0.55;
      if (flat) {
        f.height = c.MoziType == 10 ? small75 : small55;
      } else {
        f.height = -Int(Round(H * factor));
        f.width = Int(Round(W * factor));
      }
    }
    dc.font = f;
    if (shadow) {
      dc.font.color = a.Bcol;
      dc.TextOut(p.x() + int(d), p.y() + int(d), c.MoziMei);
      dc.font.color = colour;
    }
    dc.TextOut(p.x(), p.y(), c.MoziMei);
  }
  dc.font = font;
  return true;
}

void MoziPrint2(PrintPage& page, const PrintTextArgs& a) { MoziPrint(page, a); }

}  // namespace kelvo
