// The area and coordinate measurement on the canvas: picks fed to the measurement object held in
// MySokuteiMen, the result formatted by the measurement settings, the overlay of the outline,
// the output into the drawing, the vertex lists and the placement of the result text.
#include "canvas/commands/areas/measurement_commands.h"

#include "calc_objects/areas/area_measure.h"
#include "calc_objects/areas/measurement_lists.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_command.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_place.h"
#include "canvas/entity_commit.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

const QString kOutlinePromptFirst =
    QStringLiteral(u"点指示(円指示=>円周中間部分左ｸﾘｯｸ指示 ） [左ｸﾘｯｸ(自由/円読取り):右ｸﾘｯｸ(点読取り)]");
const QString kOutlinePromptNext =
    QStringLiteral(u"点指示(円指示=>円周中間部分左ｸﾘｯｸ指示） [左ｸﾘｯｸ(自由/円読取り):右ｸﾘｯｸ(点読取り)]");
const QString kCoordinatePrompt = QStringLiteral(u"座標測定点指示　[左ｸﾘｯｸ(自由):右ｸﾘｯｸ(点読取り)]");
const QString kResultPrompt = QStringLiteral(u"計算結果出力位置指示    [左クリック：（自由）  右クリック：（点読取り）]");

// The kinds that measure an outline (length, area, centroid, both); 3 is coordinates, 6 and
// above nothing.
bool OutlineKind(uint8_t t) { return t <= 2 || t == 4 || t == 5; }

// Decimals of a decimals index: 0..5 give 5..0, anything above 0.
int Decimals(uint8_t index) { return index <= 5 ? 5 - index : 0; }

// Created by the first release and kept until cancel, so all picks in between add to the same
// outline.
TSokuteiMenobj& EnsureMeasurement(TcadBox& box) {
  if (TSokuteiMenobj* m = MeasurementOf(box)) return *m;
  return box.MySokuteiMen.emplace<TSokuteiMenobj>();
}

// The unit factor u and base point B of the coordinate labels, by the coordinate unit.
struct LabelFrame {
  double q;     // u × the write group's scale
  Tpointdbl B;  // Skiten_za in the unit
  QString format;
};

LabelFrame Labels(TcadBox& box) {
  const RkoteiSun& s = box.SunPo;
  // Factor from millimetres to the label's unit. In metres with a write scale of 100, q is 0.001 ×
  // 100 = 0.1, so a vertex at x = 25 reads 2.5. The base point is multiplied by u alone, without
  // the scale.
  const double u = s.TaniStyle[2] == 0 ? 0.001 : s.TaniStyle[2] == 1 ? 0.1 : 1.0;
  // Index 2 gives 3 decimals and the format "%.3f, %.3f". An index above 5 gives 5 decimals here,
  // whereas Decimals() gives 0 for it.
  const int n = s.Tanikazu[2] <= 5 ? 5 - s.Tanikazu[2] : 5;
  return {u * WriteScale(box), {s.Skiten_za.x * u, s.Skiten_za.y * u},
          QStringLiteral("%.%1f, %.%1f").arg(n)};
}

// The coordinate label of vertex i.
QString LabelOf(const TcadBox& box, const LabelFrame& f, const std::vector<RHachiData>& v, size_t i) {
  const double q = f.q;
  // Type 0 counts from the first vertex, type 1 from the drawing's origin, any other from the base
  // point. With q = 0.1 and vertices (10,20) and (30,50), the second label is 2, 3 for type 0 and
  // 3, 5 for type 1.
  switch (box.SunPo.Skiten_typ) {
    case 0:
      if (i == 0) return Format(f.format, {0.0, 0.0});
      return Format(f.format, {v[i].x * q - v[0].x * q, v[i].y * q - v[0].y * q});
    case 1: return Format(f.format, {v[i].x * q, v[i].y * q});
    default: return Format(f.format, {v[i].x * q - f.B.x, v[i].y * q - f.B.y});
  }
}

// ---- dtSokuteiMen ----

void MeasureDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  if (box.S_button == L) {
    // A left click is taken where it falls. Dold gets the same position because MeasureUp looks
    // there for an arc; a right click sets only the snapped Dstart.
    box.Dstart = box.Dold = {X, Y};
  } else if (box.S_button == R) {
    double x = X, y = Y;
    if (!SenTanZaSokutei(box.Snap(), x, y, 0)) {
      // Without a point to snap to, the release must add no vertex, and MeasureUp tests S_button
      // for that.
      box.S_button = none;
      return;
    }
    box.Dstart = {x, y};
    box.MarkHitPoint(0, x, y);
  }
}

// Kinds that measure nothing leave the message line unchanged. The outline prompt depends on
// whether the first vertex has been taken.
void MeasureMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  const uint8_t t = box.SunPo.SokuteiType;
  if (t == 3) box.Msg(kCoordinatePrompt);
  else if (OutlineKind(t)) box.Msg(box.FB_Switch == _off ? kOutlinePromptFirst : kOutlinePromptNext);
}

// The first release adds a plain vertex whatever lies under the cursor, since an arc needs a point
// to start from. Later left releases look for an arc first and fall back to a free vertex; right
// releases add the snapped point directly.
void MeasureUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  TSokuteiMenobj& m = EnsureMeasurement(box);
  if (box.FB_Switch == _off) {
    m.Add(box.Dstart.x, box.Dstart.y, WriteScale(box));
    RedrawSokuteiMenOverlay(box);
    box.FB_Switch = on1;
    return;
  }
  if (box.S_button == L) {
    auto& elements = box.MyDraw1().Fdata;
    const int32_t i = box.PickEntityAt(box.Dold.x, box.Dold.y);
    // The pick may return a negative index when nothing is hit, so the index is checked before it
    // is used on the drawing's list.
    if (i >= 0 && static_cast<size_t>(i) < elements.size()) {
      Rdata& e = elements[static_cast<size_t>(i)];
      // `e` refers to the drawing's own record, so flg is cleared there even when the element is
      // no arc and the click becomes an ordinary vertex.
      e.flg = 0;
      if (e.ztyp == Dren) {
        // The outline follows this arc to the next point; the click itself is no vertex.
        m.EnAdd(box.Dold.x, box.Dold.y, e);
        RedrawSokuteiMenOverlay(box);
        // Leaves before the conversion and the panel message, so the result text is renewed only
        // when the arc's end point is given.
        return;
      }
    }
  }
  m.Add(box.Dstart.x, box.Dstart.y, WriteScale(box));
  // The text is converted before the panel is told, so that a new value is ready when the message
  // goes out.
  SokuteiTaniHenkan(box);
  box.PostPanelMessage(panel_note::kValueRead);
  RedrawSokuteiMenOverlay(box);
}

// ---- dtSokuteiKeka ----

void ResultDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  if (box.FB_Switch != _off && box.FB_Switch != on1) return;
  if (box.S_button == L) {
    box.Dstart = {X, Y};
  } else if (box.S_button == R) {
    double x = X, y = Y;
    if (!ReadPoint(box, x, y)) {
      // A right click that reads no point cancels the placement, because ResultUp returns when
      // S_button is none.
      box.S_button = none;
      return;
    }
    box.Dstart = {x, y};
  }
}

void ResultMove(TcadBox& box, TShiftState shift, double X, double Y) {
  box.Msg(kResultPrompt);
  if (GestureRuns(box, shift, X, Y)) {
    // The gesture takes the screen over, so a text preview still standing is removed first.
    // P_Switch is true when no preview stands and false after one has been drawn.
    if (!box.SunPo.MoziRetu.isEmpty()) MoziPreviewErase(box);
    box.S_button = none;
    box.P_Switch = true;
    return;
  }
  if (!PlainMove(shift) || box.S_Switch) return;
  // The old preview has to go before the next is drawn, and Kold then records where the new one
  // stands. The pen is put back to copy mode afterwards for whatever draws next.
  MoziPreviewErase(box);
  MoziPreviewDraw(box, X, Y);
  box.Kold = {X, Y};
  box.P_Switch = false;
  box.pen.mode = PenMode::Copy;
}

void ResultUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none || box.FB_Switch != _off) return;
  RkoteiSun& s = box.SunPo;
  // With no result text there is nothing to place; only the preview flags are reset, and neither
  // the drawing nor the panel hears of the click.
  if (s.MoziRetu.isEmpty()) {
    box.S_Switch = false;
    box.P_Switch = true;
    return;
  }
  s.M_HD.x1 = box.Dstart.x;
  s.M_HD.y1 = box.Dstart.y;
  s.MHeikoEncyoku = 0;
  // The placement is worked out from the clicked point at angle 0 before PendingMoziAdd writes the
  // text, which depends on it.
  MoziPlaceCalc(box, 0, false, box.Dstart.x, box.Dstart.y);
  PendingMoziAdd(box, box.MyDraw1());
  // The preview is taken off before the added text is drawn, so that erasing it cannot disturb the
  // final text.
  MoziPreviewErase(box);
  DrawAddedText(box);
  box.RebuildDisplaySet();
  box.S_button = none;
  box.FB_Switch = _off;
  box.PostPanelMessage(panel_note::kPointGiven);
}

}  // namespace

TSokuteiMenobj* MeasurementOf(const TcadBox& box) { return box.MySokuteiMen.get<TSokuteiMenobj>(); }

// `marume` 0 cuts, 1 raises and anything else returns v unchanged, leaving the rounding to the
// number format. With 2 decimals, 1.239 is cut to 1.23, and 1.231 is raised to 1.24.
double SokuteiRound(double v, int decimals, uint8_t marume) {
  const double k = std::pow(10.0, decimals);
  // Adding +0.0 turns the -0 of a truncated small negative into the 0 the user expects to read.
  // Points placed by clicks are not exact numbers: a 60 m2 area comes out as 59.9999999997. Cutting
  // first moves the value outward by a billionth of itself (never by more than half the last digit
  // shown), so that such noise is not cut to a digit less.
  if (marume == 0) {
    // For 59.9999999997 with 2 decimals the tolerance is about 0.00000006, so the sum passes 60
    // and the cut gives 60.00. The bound 0.5 / k is 0.005 here and takes over for values above
    // 5,000,000.
    const double tolerance = std::min(std::fabs(v) * 1e-9, 0.5 / k);
    return std::trunc((v + std::copysign(tolerance, v)) * k) / k + 0.0;
  }
  // Adding 0.99 of the last digit carries any larger remainder over to the next digit, while an
  // exact value stays: 1.23 becomes 1.2399 and is cut back to 1.23.
  if (marume == 1) return std::trunc((v + 0.99 / k) * k) / k + 0.0;
  return v;
}

// Rebuilds the result texts from the measurement and the present settings, so it must run again
// after a vertex, a unit, a decimals index or the kind changes. Without a measurement the old
// texts stay.
void SokuteiTaniHenkan(TcadBox& box) {
  const TSokuteiMenobj* m = MeasurementOf(box);
  if (!m) return;
  RkoteiSun& s = box.SunPo;
  // Length and area by their units; an unknown unit reports 0 without a unit.
  const double ldiv = SokuteiLengthDivisor(s.TaniStyle[0]);
  // The test keeps an unknown unit, whose divisor is 0, out of the division.
  const double L = ldiv == 0 ? 0.0 : m->FNagasa / ldiv;
  static const char* const kLengthUnits[3] = {" m", " cm", " mm"};
  const QString lu = s.TaniStyle[0] <= 2 ? QString::fromLatin1(kLengthUnits[s.TaniStyle[0]]) : QString();
  static const double kAreaDivisors[3] = {1000000.0, 100.0, 1.0};
  static const char* const kAreaUnits[3] = {"m^u2", "cm^u2", "mm^u2"};
  // The absolute value makes a negative area read the same as a positive one. An area of
  // -2,500,000 in unit 0 gives 2.5.
  const double A = s.TaniStyle[1] <= 2 ? std::fabs(m->FMenSeki) / kAreaDivisors[s.TaniStyle[1]] : 0.0;
  const QString au = s.TaniStyle[1] <= 2 ? QString::fromLatin1(kAreaUnits[s.TaniStyle[1]]) : QString();
  // Unlike length and area, an unknown coordinate unit is treated as millimetres, with divisor 1.
  const double cdiv = s.TaniStyle[2] == 0 ? 1000.0 : s.TaniStyle[2] == 1 ? 10.0 : 1.0;
  const QString cu = s.TaniStyle[2] == 0 ? QStringLiteral("m") : s.TaniStyle[2] == 1 ? QStringLiteral("cm")
                                                                                      : QStringLiteral("mm");
  const uint8_t mr = s.TaniMarume;
  const auto number = [&](double v, uint8_t index) {
    // The value is rounded to the same number of decimals that is printed, so the format does not
    // round a cut value up again.
    const int n = Decimals(index);
    return Format(QStringLiteral("%.%1f").arg(n), {SokuteiRound(v, n, mr)});
  };
  const QString lt = number(L, s.Tanikazu[0]);
  const QString at = number(A, s.Tanikazu[1]);
  QString centroid, coordinates;
  // A decimals index above 5 leaves both texts empty, so kinds 2 and 3 then give an empty result,
  // which ResultUp does not place.
  if (const uint8_t ci = s.Tanikazu[2]; ci <= 5) {
    const int n = 5 - ci;
    // The width is a minimum that the shortest number already fills, so no blanks appear: index 4
    // prints one decimal, and "1.2" has the 3 characters asked for.
    const int width = ci == 5 ? 1 : ci == 4 ? 3 : 4;
    const auto r = [&](double v) { return SokuteiRound(v / cdiv, n, mr); };
    const QString part = QStringLiteral("%") + QString::number(width) + QStringLiteral(".") + QString::number(n) +
                         QStringLiteral("f");
    centroid = Format(QStringLiteral("Xc:") + part, {r(m->Fxc)}) + cu + Format(QStringLiteral(" Yc:") + part, {r(m->Fyc)}) + cu;
    const int shown = ci == 0 ? 4 : n;  // the coordinate text never shows 5 decimals
    coordinates = Format(QStringLiteral("%.%1f ,%.%1f").arg(shown), {r(m->Fxd), r(m->Fyd)});
  }
  switch (s.SokuteiType) {
    case 0: s.MoziRetu = lt + lu, s.MoziRetu_a = lt; break;
    case 1: s.MoziRetu = at + au, s.MoziRetu_a = at; break;
    case 2: s.MoziRetu = s.MoziRetu_a = centroid; break;
    case 3: s.MoziRetu = s.MoziRetu_a = coordinates; break;
    // Kinds 4 and 5 join length and area without a separator. The second string drops only the
    // area's unit and keeps the length's: "12.5 m34.0m^u2" against "12.5 m34.0".
    default: s.MoziRetu = lt + lu + at + au, s.MoziRetu_a = lt + lu + at; break;
  }
}

void RedrawSokuteiMenOverlay(TcadBox& box) {
  const TSokuteiMenobj* m = MeasurementOf(box);
  // The zoom must be above 0 because the marker radius is divided by it, and the list must not be
  // empty because the first vertex is read without a further test.
  if (box.FButonType != dtSokuteiMen || !m || m->FMyMenData.empty() || box.Fbairitu <= 0) return;
  const uint8_t t = box.SunPo.SokuteiType;
  if (!OutlineKind(t) && t != 3) return;
  const std::vector<RHachiData>& v = m->FMyMenData;
  const GdiPen saved = box.pen;
  CopyPen(box, box.drawSettings.FSentakucol, OutlineKind(t) ? 2 : 1);
  // Dividing by the zoom keeps the marker at one size on the screen: at a zoom of 2 the radius is
  // 0.35, which is shown as 0.7.
  const double r = 0.7 / box.Fbairitu;
  if (box.figures.Arcd2) box.figures.Arcd2(box, v[0].x, v[0].y, r, 1, 0, 0, 0, 1);
  if (OutlineKind(t)) {
    box.pen.width = 1;
    // The flag on a segment's start vertex decides whether it is drawn, so a false tunagi leaves a
    // gap up to the next vertex.
    for (size_t i = 1; i < v.size(); ++i)
      if (v[i - 1].tunagi) DrawSegment(box, {v[i - 1].x, v[i - 1].y}, {v[i].x, v[i].y}, 1);
  } else {
    const LabelFrame f = Labels(box);
    for (size_t i = 0; i < v.size(); ++i) {
      // The labels pass through the shared result text, so after this loop MoziRetu holds the last
      // vertex's label and not what SokuteiTaniHenkan wrote.
      box.SunPo.MoziRetu = LabelOf(box, f, v, i);
      double ex = 0, ey = 0;
      LabelEndPoint(box, box.SunPo.MoziRetu, ex, ey, 0, v[i].x, v[i].y);
      DrawFreeText(box, box.SunPo.MoziRetu, v[i].x, v[i].y, ex, ey);
    }
  }
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void SokuteiMenBack(TcadBox& box) {
  TSokuteiMenobj* m = MeasurementOf(box);
  // The first vertex cannot be stepped back; only cancel drops it, together with the measurement.
  if (box.FButonType != dtSokuteiMen || !m || m->FMyMenData.size() == 1) return;
  m->Back();
  SokuteiTaniHenkan(box);
  box.Paint_original(false);
  box.PostPanelMessage(panel_note::kValueRead);
}

// The step returns to _off, so the next release creates a new measurement and starts from its
// first vertex.
void SokuteiMen_esc(TcadBox& box) {
  if (box.FButonType != dtSokuteiMen || !MeasurementOf(box)) return;
  // The overlay goes with the full redraw, which puts back what lay under it.
  box.MySokuteiMen.reset();
  box.Drawit(false, false);
  box.FB_Switch = _off;
}

void LabelEndPoint(TcadBox& box, const QString& text, double& ex, double& ey, double angle, double x, double y) {
  // The text's length is measured as every placed text's is (the "##" sizes applied), so that a
  // label written into the drawing ends where its element will.
  Rmoziko rec;
  rec.mx1 = x;
  rec.my1 = y;
  // An angle within 0.000001 of zero after normalizing is stored as exactly 0; any other is passed
  // on as given, not in its normalized form.
  rec.kakudo = std::fabs(NormalizeAngle(angle)) <= 1e-6 ? 0.0 : angle;
  rec.No = box.FMozi_No;
  rec.y_t = 0;
  rec.str = text;
  // Works out the end point from the start, angle, style and string, so these must be set before
  // the call. Only the local record changes; nothing is added to the drawing.
  box.Moziokosahen_Rec(rec);
  ex = rec.mx2;
  ey = rec.my2;
}

// Writes the result text as it stands in MoziRetu, so SokuteiTaniHenkan must have run for the
// wanted kind beforehand. The text starts at the same point as the second mark.
void SokuteizusinKakutei(TcadBox& box) {
  const TSokuteiMenobj* m = MeasurementOf(box);
  if (!m) return;
  box.TenGaibuAdd(m->FGentenx, m->FGenteny, box.FPencol, 1, 0);
  box.TenGaibuAdd(m->Fxc2, m->Fyc2, box.FPencol, 1, 1);
  box.MoziGaibuAdd(m->Fxc2, m->Fyc2, 0, box.SunPo.MoziRetu, box.FMozi_No, 0);
}

void Sokuteiza_hozon(TcadBox& box) {
  const TSokuteiMenobj* m = MeasurementOf(box);
  if (!m) return;
  const std::vector<RHachiData>& v = m->FMyMenData;
  // Uses the same frame and label function as the overlay, so the written labels agree with those
  // on the screen under unchanged settings.
  const LabelFrame f = Labels(box);
  for (size_t i = 0; i < v.size(); ++i) {
    // `label` is a reference to the shared result text, which therefore ends up holding the last
    // vertex's label.
    QString& label = box.SunPo.MoziRetu;
    label = LabelOf(box, f, v, i);
    double ex = 0, ey = 0;
    LabelEndPoint(box, label, ex, ey, 0, v[i].x, v[i].y);
    Rdata d = ElementHead(DrMozi, box.FPentyp, box.FPencol, box.FWriteGrupe_No(), box.FWriteReiya_No());
    d.mx1 = v[i].x, d.my1 = v[i].y, d.mx2 = ex, d.my2 = ey;
    d.no = box.FMozi_No;
    d.y_t = 0;
    MoziAddToLayer(box, d, label, 0, i == 0, box.MyDraw1());
  }
}

// Adds to the end of `Mystr` and keeps what is there. True gives the distance lines in the
// length's unit and decimals; false gives the coordinate lines, which use the coordinate decimals
// and the base point settings.
void SokuteiMenzatoru(TcadBox& box, QStringList& Mystr, bool kyoridata_han) {
  const TSokuteiMenobj* m = MeasurementOf(box);
  if (box.FButonType != dtSokuteiMen || !m) return;
  const RkoteiSun& s = box.SunPo;
  if (kyoridata_han)
    Mystr.append(SokuteiDistanceLines(m->FMyMenData, s.TaniStyle[0], s.Tanikazu[0]));
  else
    Mystr.append(SokuteiCoordinateLines(m->FMyMenData, WriteScale(box), s.Tanikazu[2], s.Skiten_typ, s.Skiten_za));
}

// Appends as SokuteiMenzatoru does; the number `_NO` and the height `z_zahyo` are handed on to the
// line builder unchanged.
void SokuteiMenzatoru2(TcadBox& box, QStringList& Mystr, uint8_t, double z_zahyo, int32_t _NO) {
  const TSokuteiMenobj* m = MeasurementOf(box);
  if (box.FButonType != dtSokuteiMen || !m) return;
  Mystr.append(SokuteiNumberedLines(m->FMyMenData, WriteScale(box), _NO, z_zahyo));
}

void RegisterMeasurementCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtSokuteiMen_MouseDown", MeasureDown);
  t.RegisterMove("dtSokuteiMen_MouseMove", MeasureMove);
  t.RegisterRelease("dtSokuteiMen_MouseUp", MeasureUp);
  t.RegisterCancelStep("SokuteiMen_esc", SokuteiMen_esc);
  t.RegisterPress("dtSokuteiKeka_MouseDown", ResultDown);
  t.RegisterMove("dtSokuteiKeka_MouseMove", ResultMove);
  t.RegisterRelease("dtSokuteiKeka_MouseUp", ResultUp);
  // Only the measuring state has an overlay to put back; the result state draws its preview again
  // on the next move.
  box.handlers().RegisterRedraw("dtSokuteiMen", {RedrawSokuteiMenOverlay, nullptr});
  box.handlers().RegisterOperation("SokuteiTaniHenkan", [](TcadBox& b, bool) { SokuteiTaniHenkan(b); });
  box.handlers().RegisterOperation("SokuteiMenBack", [](TcadBox& b, bool) { SokuteiMenBack(b); });
  box.handlers().RegisterOperation("SokuteizusinKakutei", [](TcadBox& b, bool) { SokuteizusinKakutei(b); });
  box.handlers().RegisterOperation("Sokuteiza_hozon", [](TcadBox& b, bool) { Sokuteiza_hozon(b); });
  // Looks the measurement up on each call and holds no pointer to it, so it stays valid after a
  // cancel and then returns an empty list. Vertices are multiplied by the write scale: at 100,
  // (2,3) becomes (200,300).
  box.aids.MeasuredPoints = [](TcadBox& b) {
    std::vector<Tpointdbl> points;
    if (const TSokuteiMenobj* m = MeasurementOf(b)) {
      const double s = WriteScale(b);
      for (const RHachiData& v : m->FMyMenData) points.push_back({v.x * s, v.y * s});
    }
    return points;
  };
}

}  // namespace kelvo
