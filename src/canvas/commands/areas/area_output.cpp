// The shared output of the site-area and floor-area inputs.
#include "canvas/commands/areas/area_output.h"

#include "canvas/commands/command_support.h"
#include "canvas/entity_commit.h"

namespace kelvo {

void AreaElementWriter::Text(const Rmoziko& m) {
  Rdata d = ElementHead(DrMozi, 1, m.col, box_.FWriteGrupe_No(), box_.FWriteReiya_No());
  d.mx1 = m.mx1, d.my1 = m.my1, d.mx2 = m.mx2, d.my2 = m.my2;
  d.kakudo = m.kakudo;
  d.no = m.No;
  d.y_t = 0;
  d.UndoTyp = Btandoku;
  elements_.push_back(d);
  strings_.push_back(m.str);
}

void AreaElementWriter::Line(const RSendata& s, uint8_t col) {
  Rdata d = LineElement(s.x1, s.y1, s.x2, s.y2, s.typ, col, box_.FWriteGrupe_No(), box_.FWriteReiya_No());
  d.UndoTyp = Btandoku;
  elements_.push_back(d);
  strings_.emplace_back();
}

void AreaElementWriter::Circle(const Renkodata& e, double henpei, uint8_t typ, uint8_t col) {
  Rdata d = ElementHead(Dren, typ, col, box_.FWriteGrupe_No(), box_.FWriteReiya_No());
  d.ex1 = e.x, d.ey1 = e.y, d.ez1 = 0;
  d.r = e.r;
  d.henpei = henpei;
  d.kaisikaku = e.kaisikaku, d.syurokaku = e.syurokaku, d.katamuki = e.katamuki;
  d.UndoTyp = Btandoku;
  elements_.push_back(d);
  strings_.emplace_back();
}

void AreaElementWriter::Commit() {
  // An output that writes nothing keeps the user's last undo step; its table, if any, is then
  // placed as a step of its own.
  box_.placingOpensStep = elements_.empty();
  if (elements_.empty()) return;
  Tdrawinp& store = box_.MyDraw1();
  store.Dcls();
  for (size_t i = 0; i < elements_.size(); ++i) {
    Rdata d = elements_[i];
    if (d.ztyp == DrMozi) {
      store.FStrList.append(strings_[i]);
      d.s = static_cast<int32_t>(store.FStrList.size() - 1);
    }
    store.cdata_add(d);
  }
  elements_.clear();
  strings_.clear();
}

void DrawAreaText(TcadBox& box, const Rmoziko& m, uint8_t style) {
  const uint8_t current = box.FMozi_No;
  box.FMozi_No = style;
  DrawFreeText(box, m.str, m.mx1, m.my1, m.mx2, m.my2, m.kakudo);
  box.FMozi_No = current;
}

void AreaTableToCopyBuffer(TcadBox& box, const std::vector<Rdata>& table, const QStringList& strings, uint8_t col,
                           bool replaceStrings) {
  Tdrawinp& store = box.MyDraw1();
  // The texts' indices refer to the table's strings, which must stand before they are appended.
  int32_t shift = 0;
  if (replaceStrings) {
    store.FDDStrList = strings;
  } else {
    shift = static_cast<int32_t>(store.FDDStrList.size());
    store.FDDStrList.append(strings);
  }
  for (Rdata d : table) {
    if (col != 0) d.col = col;
    if (d.ztyp == DrMozi) d.s += shift;
    store.Copydata_add(d, 200);
  }
}

void SendToCanvas(TcadBox& box, const std::vector<Rdata>& elements, const QStringList& strings, uint8_t mode) {
  box.SwitchCommand(dtCopyZukei);
  box.SunPo.b_x = 1.0;
  box.SunPo.b_y = 1.0;
  box.SunPo.KakikomiLay = mode;
  Tdrawinp& store = box.MyDraw1();
  // The texts' indices refer to these strings, which stand before the records are appended.
  if (!strings.isEmpty()) store.FDDStrList = strings;
  for (const Rdata& d : elements) store.Copydata_add(d, 200);
  box.Moziokosahen_copydata();
}

void ResetTablePlacing(TcadBox& box) {
  box.Dstart = {0, 0};
  box.Dold = {0, 0};
  box.SunPo.b_x = 1.0;
  box.SunPo.b_y = 1.0;
  box.SunPo.HeikoEncyoku = 0;
  box.SunPo.H_kakudo = 0;
}

}  // namespace kelvo
