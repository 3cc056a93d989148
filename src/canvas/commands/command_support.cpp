// Shared pieces of the drawing command handlers: button maps, offset vector, point reading,
// the rubber-band pen and the drawing of element lists.
#include "canvas/commands/command_support.h"

#include "canvas/entity_commit.h"
#include "geometry/point_angle.h"
#include "render/text_draw.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

void RegisterRedrawRows(TcadBox& box, std::initializer_list<const char*> states, const RedrawRow& row) {
  for (const char* state : states) box.handlers().RegisterRedraw(state, row);
}

bool MapButton(TcadBox& box, TShiftState shift, ButtonMap map) {
  _M_button b = none;
  switch (shift) {
    case ssLeft: b = L; break;
    case ssLeft | ssShift: b = (map == ButtonMap::B || map == ButtonMap::C) ? SL : L; break;
    case ssLeft | ssCtrl: b = map == ButtonMap::C ? CL : L; break;
    case ssRight: b = R; break;
    case ssRight | ssShift: b = map == ButtonMap::A ? R : SR; break;
    case ssRight | ssCtrl: b = map == ButtonMap::C ? CR : R; break;
    default: return false;
  }
  box.S_button = b;
  return true;
}

double WriteScale(TcadBox& box) {
  const uint8_t g = box.FWriteGrupe_No();
  const double s = box.FGrupe_Scale()[g < kGroups ? g : 0];
  return std::fabs(s) <= 1e-7 ? 1.0 : s;
}

Tpointdbl OffsetVector(const TcadBox& box) {
  return box.RotateOffsetVector(box.SunPo.Zikukaku, box.RealToPaperLength(false, box.SunPo.ofs_x),
                                box.RealToPaperLength(false, box.SunPo.ofs_y));
}

bool ReadPoint(TcadBox& box, double& x, double& y) { return SenTanZa(box.Snap(), x, y, 0, false); }

bool ReadMarkedPoint(TcadBox& box, double x, double y, Tpointdbl& out) {
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    return false;
  }
  out = {x, y};
  box.MarkHitPoint(0, x, y);
  return true;
}

bool GestureRuns(TcadBox& box, TShiftState shift, double x, double y) {
  return box.aids.DragGestureTrack && box.aids.DragGestureTrack(box, shift, x, y, box.FButonType);
}

bool GestureVoidsPress(TcadBox& box, TShiftState shift, double x, double y) {
  if (!GestureRuns(box, shift, x, y)) return false;
  box.S_button = none;
  return true;
}

void TwoLinePickDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::B)) return;
  if (box.FB_Switch == _off) box.Dstart = box.Dold = {X, Y};
  else if (box.FB_Switch == on1 && (box.S_button == L || box.S_button == SL)) box.Dold = {X, Y};
}

void MarkHitPoint(TcadBox& box, uint8_t kind, const Tpointdbl& p) {
  box.MarkHitPoint(kind, p.x, p.y);
}

uint32_t PenColour(TcadBox& box, uint8_t col) {
  const auto& pens = box.Pen_color();
  return pens[col < pens.size() ? col : 1];
}

void XorPen(TcadBox& box, uint32_t colour, int32_t width) {
  box.pen.style = PenStyle::Solid;
  box.pen.mode = PenMode::Xor;
  box.pen.width = width;
  box.pen.color = box.XorColor(colour);
}

void CopyPen(TcadBox& box, uint32_t colour, int32_t width) {
  box.pen.style = PenStyle::Solid;
  box.pen.mode = PenMode::Copy;
  box.pen.width = width;
  box.pen.color = colour;
}

void DrawFreeText(TcadBox& box, const QString& str, double x, double y, double ex, double ey, double angle) {
  TextDrawArgs a;
  a.X = x, a.Y = y, a.sX = ex, a.sY = ey;
  a.kakudo = angle;
  a.str = str;
  // A free string is drawn in the style the drawing settings name: the canvas's current one here.
  const uint8_t style = box.drawSettings.FMozi_No;
  box.drawSettings.FMozi_No = box.FMozi_No;
  box.WithRenderContext([&](RenderContext& rc) { DrawText(rc, TextOp::Mozi2, a); });
  box.drawSettings.FMozi_No = style;
}

void DrawSegment(TcadBox& box, const Tpointdbl& a, const Tpointdbl& b, uint8_t typ) {
  if (box.figures.SenTos) box.figures.SenTos(box, a.x, a.y, b.x, b.y, typ);
}

namespace {

void DrawKeptXor(TcadBox& box, const KeptPreview& p) {
  const GdiPen saved = box.pen;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, p.colour};
  DrawElements(box, p.elements, p.typ);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

}  // namespace

void ShowKeptPreview(TcadBox& box, KeptPreview& p, std::vector<Rdata> elements, uint8_t typ, uint8_t col) {
  p.shown = true;
  p.elements = std::move(elements);
  p.typ = typ;
  p.colour = box.XorColor(PenColour(box, col));
  DrawKeptXor(box, p);
  box.P_Switch = false;
}

void HideKeptPreview(TcadBox& box, KeptPreview& p) {
  if (p.shown && !box.P_Switch) DrawKeptXor(box, p);
  p.shown = false;
  box.P_Switch = true;
}

namespace {

// Where the last placement's release was, while the pointer rests there.
struct PlacedAt {
  bool armed = false;
  double x = 0, y = 0;
};

}  // namespace

void NotePlacement(TcadBox& box, bool placed, double x, double y) { box.InFlightRecord<PlacedAt>() = {placed, x, y}; }

bool RestingOnPlaced(TcadBox& box, double x, double y) {
  PlacedAt& rest = box.InFlightRecord<PlacedAt>();
  if (rest.armed && rest.x == x && rest.y == y) return true;
  rest.armed = false;
  return false;
}

void DrawCommitted(TcadBox& box, const std::vector<Rdata>& added) {
  box.DrawStoredElements(added, box.drawSettings.FDi2D_han);
  // The store's own drawing leaves points out; their marks follow in their pen colour.
  for (const Rdata& d : added)
    if (d.ztyp == DrTen) box.Tend(d.tx1, d.ty1, d.col);
}

void ShowCommittedTexts(TcadBox& box, const std::vector<Rdata>& elements) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, margin = 0;
  bool any = false;
  const auto& styles = box.FMyMoziRetu();
  for (const Rdata& d : elements) {
    if (d.ztyp != DrMozi) continue;
    const double lo[2] = {std::min(d.mx1, d.mx2), std::min(d.my1, d.my2)};
    const double hi[2] = {std::max(d.mx1, d.mx2), std::max(d.my1, d.my2)};
    x1 = any ? std::min(x1, lo[0]) : lo[0], y1 = any ? std::min(y1, lo[1]) : lo[1];
    x2 = any ? std::max(x2, hi[0]) : hi[0], y2 = any ? std::max(y2, hi[1]) : hi[1];
    if (d.no < styles.size()) margin = std::max(margin, styles[d.no].takasa * 0.1);
    any = true;
  }
  // A turned text reaches its height beside its base line on either side.
  if (any) box.InvalidateWorldRect(x1 - margin, y1 - margin, x2 + margin, y2 + margin);
}

std::vector<Rdata> CommitElements(TcadBox& box, const std::vector<Rdata>& elements, bool append) {
  std::vector<Rdata> added =
      box.AddElementList(elements, static_cast<int32_t>(elements.size()) - 1, nullptr, true, append);
  DrawCommitted(box, added);
  return added;
}

Rdata PenLine(double x1, double y1, double x2, double y2) { return LineElement(x1, y1, x2, y2, 0, 0, 0, 0); }

Rdata PenArc(double x, double y, double r, double henpei, double s_kaku, double e_kaku, double katamuki) {
  Rdata d = ElementHead(Dren, 0, 0, 0, 0);
  d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = henpei;
  d.kaisikaku = s_kaku, d.syurokaku = e_kaku, d.katamuki = katamuki;
  return d;
}

void DrawElements(TcadBox& box, const std::vector<Rdata>& elements, uint8_t typ) {
  for (const Rdata& d : elements) {
    switch (d.ztyp) {
      case DrSen:
        DrawSegment(box, {d.x1, d.y1}, {d.x2, d.y2}, typ);
        break;
      case Dren:
        if (box.figures.Arcd2) box.figures.Arcd2(box, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki, typ);
        break;
      case DrTen: {
        // A small cross of two screen millimetres.
        const double h = box.Fbairitu > 0 ? 1.0 / box.Fbairitu : 1.0;
        DrawSegment(box, {d.tx1 - h, d.ty1}, {d.tx1 + h, d.ty1}, 1);
        DrawSegment(box, {d.tx1, d.ty1 - h}, {d.tx1, d.ty1 + h}, 1);
        break;
      }
      default:
        break;
    }
  }
}

QString ClickLegend() { return QStringLiteral("[左クリック：（自由）  右クリック：（点読取り）]"); }
QString ClickLegendShort() { return QStringLiteral("[左クリック（自由）：右クリック（点読取り）]"); }
QString PromptFirstPoint() { return QStringLiteral("1点目指示    ") + ClickLegend(); }
QString PromptSecondPoint() { return QStringLiteral("2点目指示    ") + ClickLegend(); }

bool EscapeHeld(const TcadBox& box) {
  const InputProbe* input = box.ports().input;
  return input && input->Down(InputKey::Escape);
}

}  // namespace kelvo
