// The text commit operations: the pending text and template texts added to a store, and the end
// point of a text measured from its string.
#include "canvas/commands/text/text_commit.h"

#include "canvas/entity_commit.h"
#include "canvas/text_hit.h"
#include "geometry/point_angle.h"
#include "text/text_chars.h"

#include <cmath>

namespace kelvo {
namespace {

// Turns strings into stored text elements and works out their base line lengths in millimetres.
// The adding functions turn away empty strings and groups or layers outside the tables before
// anything is stored, then mostly hand the record to AddTextWithString; MoziAddFromTemplate
// appends string and record itself. Measuring goes through the shared MyMoziView: wh_check has to
// see the string before MoziOverrideSizeOf reads the sizes, so those two calls must keep their
// order. A style number outside the table falls back to style 0.
const Rmoziretu2& StyleOf(TcadBox& box, uint8_t no) { return box.FMyMoziRetu()[no < kTextStyles ? no : 0]; }

bool InTables(const Rdata& d) { return d.glp < kGroups && d.lay < kLayers; }

// The end point of the base line from (x1, y1) in the direction of the old (x2, y2).
void EndAlongOld(double L, double x1, double y1, double& x2, double& y2) {
  // The angle is computed from the old end point before PolarPoint overwrites x2 and y2, so the
  // same variables can serve as input and output.
  PolarPoint(AngleOfVector(x1, y1, x2, y2), L, x1, y1, x2, y2);
}

}  // namespace

// Vertical writing swaps the roles of width and height. Horizontal example: Haba 30, takasa 40 and
// Pitch 5 give a wide advance of 3.0 mm, a half advance of 1.5, spacings of 0.5 and 0.25, and a
// frame height of 4.0.
PendingTextSize MeasurePendingText(TcadBox& box, const QString& str, uint8_t style, int32_t y_t) {
  const Rmoziretu2& st = StyleOf(box, style);
  TMoziViewobj& view = box.MyMoziView;
  const bool kobetu = view.wh_check(str, st);
  const MoziOverrideSize s = MoziOverrideSizeOf(view, st);
  const bool tate = y_t == kMoziTate;
  const double A = tate ? s.takasa : s.Haba;
  const double B = tate ? s.Haba : s.takasa;
  PendingTextSize r;
  r.base = kobetu ? view.FHenMozi : str;
  r.Mozid = B * 0.1;
  MoziPitchSet p;
  p.fw = A * 0.1;
  p.fp = s.Pitch * 0.1;
  p.hw = A * 0.05;
  p.hp = s.Pitch * 0.05;
  r.L = MoziNaturalLength(SplitMoziChars(r.base), p);
  return r;
}

double TextFrameHeight(TcadBox& box, const Rdata& text, const QString& str) {
  const Rmoziretu2& st = StyleOf(box, text.no);
  // Called for its effect on the view; the result is not needed because the next line reads the
  // sizes from there.
  box.MyMoziView.wh_check(str, st);
  const MoziOverrideSize s = MoziOverrideSizeOf(box.MyMoziView, st);
  return (text.y_t == kMoziTate ? s.Haba : s.takasa) * 0.1;
}

void PendingMoziAdd(TcadBox& box, Tdrawinp& store) { PendingMoziAddOpt(box, store, true); }

void PendingMoziAddOpt(TcadBox& box, Tdrawinp& store, bool openStep) {
  const QString& str = box.SunPo.MoziRetu;
  if (str.isEmpty()) return;
  Rdata d = ElementHead(DrMozi, 0, box.FMozi_No, box.FWriteGrupe_No(), box.FWriteReiya_No());
  if (!InTables(d)) return;
  d.mx1 = box.SunPo.M_HD.x1;
  d.my1 = box.SunPo.M_HD.y1;
  d.mx2 = box.SunPo.M_HD.x2;
  d.my2 = box.SunPo.M_HD.y2;
  d.no = box.FMozi_No;
  d.kakudo = NormalizeAngle(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
  d.y_t = box.SunPo.y_t;
  AddTextWithString(store, d, str, openStep);
}

void MoziAddToLayer(TcadBox& box, const Rdata& tmpl, const QString& str, uint8_t layer, bool openStep,
                    Tdrawinp& store) {
  Rdata d;
  if (str.isEmpty() || !TextOnLayer(tmpl, layer, box.FWriteGrupe_No(), box.FWriteReiya_No(), d)) return;
  AddTextWithString(store, d, str, openStep);
}

void MoziAddRecord(TcadBox&, const Rdata& tmpl, const QString& str, bool openStep, Tdrawinp& store) {
  if (str.isEmpty() || !InTables(tmpl)) return;
  AddTextWithString(store, UnflaggedText(tmpl), str, openStep);
}

void MoziAddAndRefresh(TcadBox& box, const Rdata& tmpl, const QString& str, bool openStep) {
  Tdrawinp& store = box.MyDraw1();
  if (str.isEmpty() || !InTables(tmpl)) return;
  AddTextWithString(store, UnflaggedText(tmpl), str, openStep);
  // The guards above have already returned for input that adds nothing, so the last element is the
  // new text.
  const int32_t last = static_cast<int32_t>(store.Fdata.size()) - 1;
  box.Moziokosahen_Index(last);
  // Read after Moziokosahen_Index, so the repainted area uses the measured end point and not the
  // template's.
  const Rdata& added = store.Fdata.back();
  const double h = TextFrameHeight(box, added, str);
  MoziRegionInvalidate(box, added.y_t, added.mx1, added.my1, added.mx2, added.my2, h);
}

void MoziAddFromTemplate(TcadBox& box, const Rdata& tmpl, const QString& str, double x, double y) {
  if (str.isEmpty() || !InTables(tmpl)) return;
  Tdrawinp& store = box.MyDraw1();
  Rdata d = tmpl;
  // Both coordinates must pass: (-10000, 5) still keeps the template's start.
  if (x > -5000 && y > -5000) {
    d.mx1 = x;
    d.my1 = y;
  }
  const PendingTextSize m = MeasurePendingText(box, str, d.no, d.y_t);
  box.Mozid = m.Mozid;
  PolarPoint(d.kakudo, m.L, d.mx1, d.my1, d.mx2, d.my2);
  store.FStrList.append(str);
  // The index is taken after the append, so it names the string just added.
  d.s = static_cast<int32_t>(store.FStrList.size() - 1);
  store.cdata_add(d, 0);
}

void MoziEndPointCalc(TcadBox& box, const QString& str, double& x1, double& y1, double& x2, double& y2) {
  const PendingTextSize m = MeasurePendingText(box, str, box.FMozi_No, box.SunPo.y_t);
  box.Mozid = m.Mozid;
  EndAlongOld(m.L, x1, y1, x2, y2);
}

// Example with Haba 30 and Pitch 5, horizontal: a half-width character followed by a wide one
// gives 1.5 + 0.25 + 3.0 = 4.75 mm, the last unit having no spacing. A lone surrogate pair counts
// as a wide and a half unit, 3.0 + 0.5 + 1.5 = 5.0 mm.
void MoziEndPointFromStyle(TcadBox& box, double& x1, double& y1, double& x2, double& y2, const QString& str,
                           uint8_t style, int32_t y_t) {
  const Rmoziretu2& st = StyleOf(box, style);
  const double A = y_t == kMoziTate ? st.takasa : st.Haba;
  const double P = st.Pitch;
  double L = 0;
  for (qsizetype i = 0; i < str.size(); ++i) {
    const QChar u = str.at(i);
    const bool wide = u.isHighSurrogate() || (!u.isLowSurrogate() && IsMoziZenkaku(QString(u)));
    const bool last = i == str.size() - 1;
    L += A * (wide ? 0.1 : 0.05);
    if (!last) L += P * (wide ? 0.1 : 0.05);
  }
  EndAlongOld(L, x1, y1, x2, y2);
}

}  // namespace kelvo
