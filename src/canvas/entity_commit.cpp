// The entity commit routines of the canvas: lines, boxes, rotated rectangles, circles and points
// with their attribute rules, undo steps and display-set choice, and the element-list commit.
#include "canvas/entity_commit.h"

#include "canvas/cad_box.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

Rdata ElementHead(ZuDrawType ztyp, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay) {
  Rdata d;
  d.ztyp = ztyp;
  d.typ = typ;
  d.col = col;
  d.glp = glp;
  d.lay = lay;
  return d;
}

Rdata LineElement(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay,
                  uint16_t tag) {
  Rdata d = ElementHead(DrSen, typ, col, glp, lay);
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  d.sflg2 = tag;
  return d;
}

namespace {

// The foot of P on the line A-Q. When the line runs exactly vertical (A.x - Q.x zero) the
// answer is `ifVertical`, exactly horizontal `ifHorizontal`; false when A and Q coincide.
bool FootOnSide(const Tpointdbl& P, const Tpointdbl& A0, const Tpointdbl& Q, const Tpointdbl& ifVertical,
                const Tpointdbl& ifHorizontal, Tpointdbl& out) {
  if (std::fabs(A0.x - Q.x) <= 1e-16) {
    out = ifVertical;
    return true;
  }
  if (std::fabs(A0.y - Q.y) <= 1e-16) {
    out = ifHorizontal;
    return true;
  }
  Tpointdbl A = A0, B = Q;
  if (A.x > B.x) std::swap(A, B);
  const double dx = B.x - A.x, dy = B.y - A.y;
  const double d = dx * dx + dy * dy;
  if (d <= 1e-12) return false;
  const double t = ((P.x - A.x) * dx + (P.y - A.y) * dy) / d;
  out = {A.x + t * dx, A.y + t * dy};
  return true;
}

}  // namespace

void TcadBox::AddLineEntity(Tdrawinp& store, double X1, double Y1, double X2, double Y2) {
  AddLineEntityEx(store, X1, Y1, X2, Y2, 0, 0, 0, 0, 0, true);
}

void TcadBox::AddLineEntityEx(Tdrawinp& store, double X1, double Y1, double X2, double Y2, uint8_t typ, uint8_t col,
                              uint8_t glp, uint8_t lay, uint16_t tag, bool clear) {
  AddLineEntityAttr(store, X1, Y1, X2, Y2, typ != 0 ? typ : FPentyp, col != 0 ? col : FPencol,
                    glp != 0 ? glp : FWriteGrupe_No(), lay != 0 ? lay : FWriteReiya_No(), tag, clear);
}

void TcadBox::AddLineEntityAttr(Tdrawinp& store, double X1, double Y1, double X2, double Y2, uint8_t typ,
                                uint8_t col, uint8_t glp, uint8_t lay, uint16_t tag, bool clear) {
  if (clear) store.Dcls();
  store.data_add(LineElement(X1, Y1, X2, Y2, typ, col, glp, lay, tag));
}

void TcadBox::AddLineEntityUnindexed(Tdrawinp& store, bool clear, double X1, double Y1, double X2, double Y2) {
  if (clear) store.Dcls();
  store.cdata_add(LineElement(X1, Y1, X2, Y2, FPentyp, FPencol, FWriteGrupe_No(), FWriteReiya_No()), 0);
}

void TcadBox::AddBoxEntity(Tdrawinp& store, double X1, double Y1, double X2, double Y2) {
  Rdata d = LineElement(X1, Y1, X2, Y2, FPentyp, FPencol, FWriteGrupe_No(), FWriteReiya_No());
  d.ztyp = DrBox;
  store.Dcls();
  store.data_add(d);
}

void TcadBox::AddRotatedBoxLines2(Tdrawinp& store, double X1, double Y1, double X2, double Y2, double angle) {
  const Tpointdbl P1{X1, Y1};
  const auto rot = [&](double x, double y) { return TurnAbout(angle, P1, {x, y}); };
  const auto line = [&](const Tpointdbl& a, const Tpointdbl& b) {
    AddLineEntityEx(store, a.x, a.y, b.x, b.y, 0, 0, 0, 0, 0, false);
  };
  store.Dcls();
  if (std::fabs(X1 - X2) < 1e-4) {
    line(P1, rot(X1, Y2));
  } else if (std::fabs(Y1 - Y2) < 1e-4) {
    line(P1, rot(X2, Y1));
  } else {
    line(P1, rot(X2, Y1));
    line(rot(X1, Y2), rot(X2, Y2));
    line(P1, rot(X1, Y2));
    line(rot(X2, Y1), rot(X2, Y2));
  }
}

void TcadBox::AddRotatedBoxLines(Tdrawinp& store, bool append, double X1, double Y1, double X2, double Y2,
                                 double angle) {
  const Tpointdbl P1{X1, Y1}, P2{X2, Y2};
  const Tpointdbl X2Y1{X2, Y1}, X1Y2{X1, Y2};
  // Two given corners that coincide leave no side to project on: the missing corners then fall
  // on the given ones, so the rectangle collapses where it was asked for.
  Tpointdbl C1 = P2, C2 = P1;
  if (!FootOnSide(P1, P2, TurnAbout(angle, P2, X2Y1), X2Y1, X1Y2, C1))
    if (!FootOnSide(P2, P1, TurnAbout(angle, P1, X2Y1), X1Y2, X2Y1, C1)) C1 = P2;
  if (!FootOnSide(P2, P1, TurnAbout(angle, P1, X1Y2), X1Y2, X2Y1, C2))
    if (!FootOnSide(P1, P2, TurnAbout(angle, P2, X1Y2), X2Y1, X1Y2, C2)) C2 = P1;
  if (!append) store.Dcls();
  const auto line = [&](const Tpointdbl& a, const Tpointdbl& b) {
    AddLineEntityEx(store, a.x, a.y, b.x, b.y, 0, 0, 0, 0, 0, false);
  };
  line(P1, C1);
  line(C1, P2);
  line(P2, C2);
  line(C2, P1);
}

void TcadBox::SenGaibuAdd(double Xa1, double Ya1, double Xa2, double Ya2, uint8_t Sencol, uint8_t Sentyp,
                          uint8_t _Dcls) {
  Tdrawinp& store = MyDraw1();
  if (_Dcls == 0) store.Dcls();
  const auto p = [this](double v) { return RealToPaperLength(false, v); };
  store.cdata_add(LineElement(p(Xa1), p(Ya1), p(Xa2), p(Ya2), Sentyp, Sencol, FWriteGrupe_No(), FWriteReiya_No()), 0);
}

void TcadBox::EnGaibuAdd(double _X1, double _Y1, double _r, double _henpei, double _s_kaku, double _e_kaku,
                         double _katamuki, uint8_t Sencol, uint8_t Sentyp, uint8_t _Dcls) {
  Tdrawinp& store = MyDraw1();
  if (_Dcls == 0) store.Dcls();
  Rdata d = ElementHead(Dren, Sentyp, Sencol, FWriteGrupe_No(), FWriteReiya_No());
  d.ex1 = RealToPaperLength(false, _X1);
  d.ey1 = RealToPaperLength(false, _Y1);
  d.r = RealToPaperLength(false, std::fabs(_r));
  d.henpei = std::fabs(_henpei);
  d.kaisikaku = _s_kaku;
  d.syurokaku = _e_kaku;
  d.katamuki = _katamuki;
  store.cdata_add(d, 0);
}

void TcadBox::TenGaibuAdd(double Xa1, double Ya1, uint8_t Sencol, uint8_t Sentyp, uint8_t _Dcls) {
  Tdrawinp& store = MyDraw1();
  if (_Dcls == 0) store.Dcls();
  Rdata d = ElementHead(DrTen, Sentyp, Sencol, FWriteGrupe_No(), FWriteReiya_No());
  d.tx1 = RealToPaperLength(false, Xa1);
  d.ty1 = RealToPaperLength(false, Ya1);
  store.cdata_add(d, 0);
}

namespace {

// Adds a text element unlisted with its end point measured; the caller checked the tables.
void AddText(TcadBox& box, double x, double y, double kakudo, const QString& str, uint8_t style, uint8_t glp,
             uint8_t lay, uint8_t y_t) {
  Tdrawinp& store = box.MyDraw1();
  store.FStrList.append(str);
  Rdata d = ElementHead(DrMozi, 0, style, glp, lay);
  d.no = style;
  d.y_t = y_t;
  d.mx1 = d.mx2 = x;
  d.my1 = d.my2 = y;
  d.kakudo = kakudo;
  d.s = static_cast<int32_t>(store.FStrList.size() - 1);
  Rmoziko measured;
  measured.mx1 = x;
  measured.my1 = y;
  measured.kakudo = kakudo;
  measured.No = style;
  measured.y_t = y_t;
  measured.str = str;
  box.Moziokosahen_Rec(measured);
  d.mx2 = measured.mx2;
  d.my2 = measured.my2;
  store.cdata_add(d, 0);
}

}  // namespace

void TcadBox::MoziGaibuAdd(double _mx, double _my, double _kakudo, const QString& _Str, uint8_t _MoziNo,
                           uint8_t TateMozi) {
  if (_Str.isEmpty() || _MoziNo >= kTextStyles) return;
  AddText(*this, RealToPaperLength(false, _mx), RealToPaperLength(false, _my), _kakudo, _Str, _MoziNo,
          FWriteGrupe_No(), FWriteReiya_No(), TateMozi);
}

void TcadBox::MoziFGaibuAdd(double _mx, double _my, double _kakudo, const QString& _Str, uint8_t _col, uint8_t _glp,
                            uint8_t _Lay, uint8_t _y_t) {
  if (_Str.isEmpty() || _col >= kTextStyles || _glp >= kGroups || _Lay >= kLayers) return;
  AddText(*this, _mx, _my, _kakudo, _Str, _col, _glp, _Lay, _y_t > 0 ? 32 : 0);
}

Rdata UnflaggedText(const Rdata& tmpl) {
  Rdata d = tmpl;
  d.flg = 0;
  d.Pflg = 0;
  d.mflg1 = 0;
  return d;
}

bool TextOnLayer(const Rdata& tmpl, uint8_t layer, uint8_t writeGroup, uint8_t writeLayer, Rdata& out) {
  out = UnflaggedText(tmpl);
  out.glp = writeGroup;
  out.lay = layer != 0 ? layer : writeLayer;
  return out.glp < kGroups && out.lay < kLayers;
}

void AddTextWithString(Tdrawinp& store, Rdata d, const QString& str, bool openStep) {
  store.FStrList.append(str);
  d.s = static_cast<int32_t>(store.FStrList.size() - 1);
  if (openStep) store.Dcls();
  store.data_add(d);
}

namespace {

uint8_t OrCurrent(uint8_t v, uint8_t current) { return v != 0 ? v : current; }

// A circle or arc record: radius and flattening absolute, each angle wrapped by one turn.
Rdata CircleRecord(double x, double y, double r, double henpei, double s_kaku, double e_kaku, double katamuki,
                   uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay) {
  Rdata d = ElementHead(Dren, typ, col, glp, lay);
  d.ex1 = x;
  d.ey1 = y;
  d.r = std::fabs(r);
  d.henpei = std::fabs(henpei);
  d.kaisikaku = NormalizeAngle(s_kaku);
  d.syurokaku = NormalizeAngle(e_kaku);
  d.katamuki = NormalizeAngle(katamuki);
  return d;
}

Rdata PointRecord(double x, double y, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay) {
  Rdata d = ElementHead(DrTen, typ, col, glp, lay);
  d.tx1 = x;
  d.ty1 = y;
  return d;
}

void AddRecord(Tdrawinp& store, const Rdata& d, bool newStep) {
  if (newStep) store.Dcls();
  store.data_add(d);
}

// How a list helper takes the lines of its list: on the write layer without their tag (the plain
// list helpers), or with their own layer and tag (the member and line-symbol helpers).
enum class ListLines { WriteLayer, Own };

// The record the list helpers add for an element, every 0 in colour, line type or layer taken
// as the current one and the group always the write group; kind Drno for an element that adds
// nothing (any kind but lines, circles, points and texts). A text keeps its colour and type.
Rdata ListRecord(TcadBox& box, const Rdata& d, ListLines lines) {
  const uint8_t group = box.FWriteGrupe_No(), layer = box.FWriteReiya_No();
  const uint8_t typ = OrCurrent(d.typ, box.FPentyp), col = OrCurrent(d.col, box.FPencol);
  switch (d.ztyp) {
    case DrSen:
      if (lines == ListLines::Own) return LineElement(d.x1, d.y1, d.x2, d.y2, typ, col, group, OrCurrent(d.lay, layer), d.sflg2);
      return LineElement(d.x1, d.y1, d.x2, d.y2, typ, col, group, layer);
    case Dren:
      return CircleRecord(d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki, typ, col, group,
                          OrCurrent(d.lay, layer));
    case DrTen:
      return PointRecord(d.tx1, d.ty1, 1, col, group, OrCurrent(d.lay, layer));
    case DrMozi: {
      Rdata t;
      TextOnLayer(d, d.lay, group, layer, t);
      return t;
    }
    default: {
      Rdata none;
      none.ztyp = Drno;
      return none;
    }
  }
}

}  // namespace

void TcadBox::AddCircleEntity(Tdrawinp& store, bool newStep, double x, double y, double r, double henpei,
                              double s_kaku, double e_kaku, double katamuki) {
  AddCircleEntityEx(store, x, y, r, henpei, s_kaku, e_kaku, katamuki, 0, 0, 0, newStep);
}

void TcadBox::AddCircleEntityEx(Tdrawinp& store, double x, double y, double r, double henpei, double s_kaku,
                                double e_kaku, double katamuki, uint8_t typ, uint8_t col, uint8_t lay, bool newStep) {
  AddRecord(store,
            CircleRecord(x, y, r, henpei, s_kaku, e_kaku, katamuki, OrCurrent(typ, FPentyp), OrCurrent(col, FPencol),
                         FWriteGrupe_No(), OrCurrent(lay, FWriteReiya_No())),
            newStep);
}

void TcadBox::CommitPointEntity(Tdrawinp& store, double x, double y) {
  AddRecord(store, PointRecord(x, y, FPentyp, FPencol, FWriteGrupe_No(), FWriteReiya_No()), true);
}

void TcadBox::AddPointEntity(Tdrawinp& store, double x, double y) {
  AddRecord(store, PointRecord(x, y, FPentyp, FPencol, FWriteGrupe_No(), FWriteReiya_No()), false);
}

void TcadBox::AddPointEntityEx(Tdrawinp& store, double x, double y, uint8_t col, uint8_t lay, bool newStep) {
  AddRecord(store, PointRecord(x, y, 1, OrCurrent(col, FPencol), FWriteGrupe_No(), OrCurrent(lay, FWriteReiya_No())),
            newStep);
}

std::vector<Rdata> TcadBox::AddElementList(const std::vector<Rdata>& elements, int32_t last,
                                           const QStringList* strings, bool ownLines, bool append) {
  Tdrawinp& store = MyDraw1();
  const int32_t n = std::min<int32_t>(last + 1, static_cast<int32_t>(elements.size()));
  std::vector<Rdata> added;
  // The step opens at the first element actually added: a list that adds nothing leaves the
  // user's last step undoable, and one whose first elements add nothing still makes its own step.
  bool opened = append;
  for (int32_t i = 0; i < n; ++i) {
    const Rdata& e = elements[static_cast<size_t>(i)];
    const Rdata d = ListRecord(*this, e, ownLines ? ListLines::Own : ListLines::WriteLayer);
    // Records from calculation objects may name a group or layer outside the tables.
    if (d.ztyp == Drno || e.glp >= kGroups || e.lay >= kLayers || d.lay >= kLayers) continue;
    if (d.ztyp == DrMozi) {
      if (!strings || e.s < 0 || e.s >= strings->size() || strings->at(e.s).isEmpty()) continue;
      AddTextWithString(store, d, strings->at(e.s), !opened);
    } else {
      AddRecord(store, d, !opened);
    }
    opened = true;
    added.push_back(d);
  }
  return added;
}

void TcadBox::CommitElementList(const std::vector<Rdata>& elements, int32_t last, const QStringList& strings) {
  AddElementList(elements, last, &strings, false, false);
}

void TcadBox::CommitElementListEx(const std::vector<Rdata>& elements, int32_t last, const QStringList& strings,
                                  bool append) {
  AddElementList(elements, last, &strings, true, append);
}

std::vector<Rdata> TcadBox::CommitLineSymbolElements(std::vector<Rdata> elements, int32_t last,
                                                     const QStringList& strings, const Rdata& placedOn) {
  // Colour-11 lines connect the symbol to the line it sits on: the first from that line's first
  // end, every later one from its second end. The caller's records keep colour 11.
  bool first = true;
  const int32_t n = std::min<int32_t>(last + 1, static_cast<int32_t>(elements.size()));
  for (int32_t i = 0; i < n; ++i) {
    Rdata& d = elements[static_cast<size_t>(i)];
    if (d.ztyp != DrSen || d.col != 11) continue;
    d.col = placedOn.col;
    d.x1 = first ? placedOn.x1 : placedOn.x2;
    d.y1 = first ? placedOn.y1 : placedOn.y2;
    first = false;
  }
  return AddElementList(elements, last, &strings, true, false);
}

}  // namespace kelvo
