// The canvas's text members: the file names for the placeholders of texts and the measuring of
// text end points over the drawing, the copy buffer, one element or one text item.
#include "canvas/cad_box.h"

#include "text/text_measure.h"

namespace kelvo {
namespace {

// Measures one text element from its string (empty when the string index is out of range).
void MeasureElement(TcadBox& box, Rdata& e, const QStringList& strings) {
  const QString str = e.s >= 0 && e.s < strings.size() ? strings[e.s] : QString();
  const Rmoziretu2& style = box.FMyMoziRetu()[e.no < kTextStyles ? e.no : 0];
  const MoziMeasureResult r = MoziMeasure(box.MyMoziView, str, style, e.y_t, e.mx1, e.my1, e.kakudo);
  e.mx2 = r.mx2;
  e.my2 = r.my2;
  box.Mozid = r.Mozid;
}

}  // namespace

void TcadBox::Filemozi_Yomu(const QString& _fullname, const QString& _name) {
  MyMoziView.Filemei_Yomu(_fullname, _name);
}

void TcadBox::Moziokosahen() {
  Tdrawinp& store = MyDraw1();
  for (Rdata& e : store.Fdata)
    if (e.ztyp == DrMozi) MeasureElement(*this, e, store.FStrList);
}

void TcadBox::MoziKazu(std::array<int, 61>& counts) const {
  counts.fill(0);
  for (const Rdata& e : drawing().store.Fdata)  // a count: the const path leaves the list unchanged
    if (e.ztyp == DrMozi && e.no <= 60) ++counts[e.no];
}

void TcadBox::Moziokosahen_copydata() {
  Tdrawinp& store = MyDraw1();
  for (Rdata& e : store.FCopydata)
    if (e.ztyp == DrMozi) MeasureElement(*this, e, store.FDDStrList);
}

void TcadBox::Moziokosahen_Element(Rdata& e, const QStringList& strings) {
  if (e.ztyp == DrMozi) MeasureElement(*this, e, strings);
}

void TcadBox::Moziokosahen_Index(int32_t Index) {
  Tdrawinp& store = MyDraw1();
  if (Index < 0 || Index >= static_cast<int32_t>(store.Fdata.size())) return;
  Rdata& e = store.Fdata[static_cast<size_t>(Index)];
  if (e.ztyp == DrMozi) MeasureElement(*this, e, store.FStrList);
}

void TcadBox::Moziokosahen_Rec(Rmoziko& rec) {
  const Rmoziretu2& style = FMyMoziRetu()[rec.No < kTextStyles ? rec.No : 0];
  const MoziMeasureResult r = MoziMeasure(MyMoziView, rec.str, style, rec.y_t, rec.mx1, rec.my1, rec.kakudo);
  rec.mx2 = r.mx2;
  rec.my2 = r.my2;
  Mozid = r.Mozid;
}

void TcadBox::MoziCodeHosei(const QString& text, double& L) {
  const Rmoziretu2& style = FMyMoziRetu()[FMozi_No < kTextStyles ? FMozi_No : 0];
  kelvo::MoziCodeHosei(MyMoziView, text, L, style, SunPo.y_t);
}

}  // namespace kelvo
