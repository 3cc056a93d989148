// The printing passes: part and tile selection, the turn into the frame's axes, the element loops
// with their colour and width rules, and the order of pictures, fills and texts.
#include "print/print_pass.h"

#include "geometry/point_angle.h"
#include "print/print_renderers.h"
#include "render/boxes.h"

#include <cmath>

namespace kelvo {

namespace {

// The elements' points and angles in the frame's own axes.
struct FrameTurn {
  const PrintMapping& map;
  bool turned;
  void Point(double x, double y, double& fx, double& fy) const {
    if (turned) map.TurnIntoFrame(x, y, fx, fy);
    else fx = x, fy = y;
  }
  double Angle(double a) const { return turned ? WrapAngle360Once(a - map.pri_kakudo) : a; }
};

bool PrintText(PrintPage& page, const FrameTurn& turn, const Rdata& d, bool kage_on, bool metafile) {
  if (d.no >= kTextStyles) return false;
  const Rmoziretu2& style = page.drawing.FMyMoziRetu[d.no];
  PrintTextArgs t;
  turn.Point(d.mx1, d.my1, t.X, t.Y);
  turn.Point(d.mx2, d.my2, t.sX, t.sY);
  t.kakudo = turn.Angle(d.kakudo);
  t.text = d.s, t.yokotate = d.y_t, t.M_NO = d.no;
  t.col = page.drawing.pens.FPrintMoziiro == 1 ? style.Pcol : style.col;
  t.Bcol = style.PBcol;
  t.kage_on = kage_on;
  if (!metafile) return MoziPrint(page, t);
  MoziPrint2(page, t);
  return false;
}

// Steps 2 to 9 of a pass on the frame already moved; the number of elements of the first loop
// that reached the frame, or -1 when the store holds no element at all.
int RunPass(const Drawing& drawing, const PrintMapping& map, DeviceContext& dc, uint8_t bun_No,
            const PrintPassOptions& o) {
  if (!map.FBitDrawtyp && o.pictures) o.pictures(dc, map, bun_No);
  if (o.fills) o.fills(dc, map, bun_No);
  dc.pen.mode = PenMode::Copy;
  dc.pen.style = PenStyle::Solid;
  const Tdrawinp& store = drawing.store;
  if (store.Fdata.size() == 0) return -1;
  TMoziViewobj ownLayout;
  TMoziViewobj& layout = o.layout ? *o.layout : ownLayout;
  PrintPage page{drawing, map, dc, layout};
  const FrameTurn turn{map, std::fabs(map.pri_kakudo) > 0};
  const PenTables& pens = drawing.pens;
  const auto width = [&](uint8_t col) { return o.metafile ? int32_t(pens.Pen_width[col]) : PrintPenWidth(pens, o, col); };
  // The elements in one batch (the painters of pictures and fills stay outside it: they may paint
  // the page by other means).
  const bool callerBatch = dc.InBatch(), keepGlyphs = dc.cacheGlyphs;
  if (o.quick) {
    dc.cacheGlyphs = true;
    dc.BeginDraw();
  }
  int printed = 0;
  for (const Rdata& d : store.Fdata) {
    if (!EditableLayer(store, d)) continue;
    switch (d.ztyp) {
      case DrSen: {
        if (d.typ == 9) break;
        dc.pen.color = PrintLineColour(pens, map.FPrintSenno, d.col);
        dc.pen.width = width(d.col);
        double x1, y1, x2, y2;
        turn.Point(d.x1, d.y1, x1, y1);
        turn.Point(d.x2, d.y2, x2, y2);
        printed += SenTodPrint(page, x1, y1, x2, y2, d.typ);
        break;
      }
      case Dren: {
        if (d.typ == 9) break;
        dc.pen.mode = PenMode::Copy;
        dc.pen.color = PrintLineColour(pens, map.FPrintSenno, d.col);
        dc.pen.width = width(d.col);
        PrintArcArgs a;
        turn.Point(d.ex1, d.ey1, a.X1, a.Y1);
        a.r = d.r, a.henpei = d.henpei, a.s_kaku = d.kaisikaku, a.e_kaku = d.syurokaku;
        a.katamuki = turn.Angle(d.katamuki);
        a.typ = d.typ;
        printed += dc.pen.width == 1 ? Arcd2PrintDot(page, a) : Arcd2Print(page, a);
        break;
      }
      case DrMozi:
        if (!map.FStrWakuView) printed += PrintText(page, turn, d, o.kage_on, o.metafile);
        break;
      case DrTen: {
        const uint32_t colour = PrintPointColour(pens, d.col);
        dc.pen.color = colour;
        double x, y;
        turn.Point(d.tx1, d.ty1, x, y);
        printed += TendPrint(page, x, y, colour, pens.Pen_Tenkei[d.col]);
        break;
      }
      case DrBox:
        // Only the metafile copy draws rectangles: an outline at the element's own corners, also
        // on a turned frame.
        if (!o.metafile || d.typ == 9) break;
        dc.pen.color = 0;
        dc.pen.width = pens.Pen_width[d.col];
        dc.brush.style = BrushStyle::Clear;
        RectangledPrint(page, d.x1, d.y1, d.x2, d.y2);
        break;
      default:
        break;  // solids are not printed
    }
  }
  if (map.FStrWakuView) {
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi && EditableLayer(store, d)) PrintText(page, turn, d, o.kage_on, o.metafile);
  }
  if (o.quick && !callerBatch) dc.EndDraw();
  dc.cacheGlyphs = keepGlyphs;
  if (map.FBitDrawtyp && o.pictures) o.pictures(dc, map, bun_No);
  return printed;
}

}  // namespace

bool EditableLayer(const Tdrawinp& store, const Rdata& d) {
  // Group and layer come from files: anything outside the 16 x 16 table is on no layer at all.
  if (d.glp >= kGroups || d.lay >= kLayers) return false;
  return store.FRead_Check[size_t(d.glp) * kLayers + d.lay] == 2;
}

uint32_t PrintLineColour(const PenTables& pens, uint8_t FPrintSenno, uint8_t col) {
  switch (pens.FPrintSeniro) {
    case 0: return 0;
    case 1: return pens.PrPen_color[col];
    case 2: return pens.Pen_color[col];
    default: return col == FPrintSenno ? pens.PrPen_color[col] : 0;
  }
}

uint32_t PrintPointColour(const PenTables& pens, uint8_t col) {
  if (pens.FPrintSeniro == 0) return 0;
  return pens.FPrintSeniro == 2 ? pens.Pen_color[col] : pens.Prdot_color[col];
}

int32_t PrintPenWidth(const PenTables& pens, const PrintPassOptions& options, uint8_t col) {
  // The table holds pens 1..10; a pen beyond it (files carry any number) keeps its own width.
  if (options.Pw_NO != 0 && col >= 1 && col <= options.ppen_w.size()) return options.ppen_w[col - 1];
  return pens.Pen_width[col];
}

void SelectPrintPart(PrintMapping& map, uint8_t bun_No) {
  if (bun_No < 2 || bun_No > 4) return;
  double W, H;
  PrintFrameSize(map.Print_width, map.Print_Height, map.FPrintbairitu, map.FPrintKaiten, W, H);
  const double theta = map.pri_kakudo, wrapped = WrapAngle360Once(theta);
  PrintSheetFrame f;
  f.x1 = map.Pleft_x, f.y1 = map.Pleft_y, f.x2 = map.PRight_x, f.y2 = map.PRight_y;
  RotateAbout(theta, map.Pleft_x, map.Pleft_y, map.Pleft_x + W, map.Pleft_y, f.k1x, f.k1y);
  RotateAbout(theta, map.Pleft_x, map.Pleft_y, map.Pleft_x, map.Pleft_y + H, f.k2x, f.k2y);
  RotateAbout(wrapped, 0, 0, map.Fpaki_x, 0, f.g1x, f.g1y);
  RotateAbout(wrapped, 0, 0, 0, map.Fpaki_y, f.g2x, f.g2y);
  RotateAbout(wrapped, 0, 0, map.Fpaki_x, map.Fpaki_y, f.g3x, f.g3y);
  double ox, oy;
  PrintSheetOffset(f, bun_No, ox, oy);
  map.Pleft_x += ox, map.Pleft_y += oy;
  map.PRight_x += ox, map.PRight_y += oy;
}

void SelectPrintTile(PrintMapping& map, int ix, int iy) {
  double ox, oy;
  PrintTileOffset(std::fabs(map.PRight_x - map.Pleft_x), std::fabs(map.PRight_y - map.Pleft_y), map.Fpaki_x,
                  map.Fpaki_y, ix - 1, iy - 1, ox, oy);
  map.Pleft_x += ox, map.Pleft_y += oy;
  map.PRight_x += ox, map.PRight_y += oy;
}

void PrintDrawit(const Drawing& drawing, PrintMapping map, DeviceContext& dc, uint8_t bun_No,
                 const PrintPassOptions& options) {
  SelectPrintPart(map, bun_No);
  RunPass(drawing, map, dc, bun_No, options);
}

bool PrintDrawit_misusitei(const Drawing& drawing, PrintMapping map, DeviceContext& dc, int ix, int iy,
                           const PrintPassOptions& options) {
  SelectPrintTile(map, ix, iy);
  // A tiled frame is never turned.
  map.pri_kakudo = 0;
  // An empty drawing gives every tile its own page, as it always has.
  return RunPass(drawing, map, dc, 0, options) == 0;
}

}  // namespace kelvo
