// The figure generator's fitting marks: one mark with up to three texts (kind 90) and a row of
// numbered marks on the reference lines (kind 95).
#include "calc_objects/figures/figure_generator.h"

#include "calc_objects/figures/rc_sections.h"
#include "geometry/point_angle.h"
#include "geometry/serial_label.h"
#include "platform/charset.h"

#include <cmath>

namespace kelvo {

namespace {

// The outline elements of `frame` appended to `out`, turned about C by `angle` when it is not 0:
// a line's ends turn, an ellipse's centre turns and it takes the angle as its tilt.
void AppendTurnedOutline(const TRCDanmenobj& frame, const Tpointdbl& C, double angle, TRdata& out) {
  for (Rdata e : frame.RcData) {
    if (angle != 0) {
      if (e.ztyp == DrSen) {
        const Tpointdbl a = TurnAbout(angle, C, {e.x1, e.y1});
        const Tpointdbl b = TurnAbout(angle, C, {e.x2, e.y2});
        e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
      } else if (e.ztyp == Dren) {
        const Tpointdbl c = TurnAbout(angle, C, {e.ex1, e.ey1});
        e.ex1 = c.x, e.ey1 = c.y;
        e.katamuki = angle;
      }
    }
    out.push_back(e);
  }
}

// The mark texts' style: a number beyond the table (a settings file) is style 0, for the measuring
// and for the element alike, so that no text reaches the drawing with a style it does not have.
uint8_t MarkStyle(uint8_t style) { return style < kFigureTextStyles ? style : 0; }

}  // namespace

QString TBuzaidanmenobj::MarkText(const QString& text, uint8_t conversion) {
  // The whole text is converted, however long: nothing here limits a text's length.
  switch (conversion) {
    case 1: return ToFullWidthForm(text);
    case 2: return ToHalfWidthForm(text);
    default: return text;
  }
}

void TBuzaidanmenobj::MarkFigure() {
  const RFirstData5Rec& set = Set.RFirstData5;
  const double W = set.Fugo_Haba;
  const double H = set.Fugo_Takasa;
  PlaceBasePoint(W, H, 0);
  const Tpointdbl P{px1 + Ki_x, py1 + Ki_y};
  // The centre of the box before it turns; everything is placed in the upright box and turned
  // about its corner P.
  const double cx = P.x + W / 2;
  const double cy = P.y + H / 2;
  const QString texts[3] = {MarkText(set.Fugo_a_str, set.Fugo_HenKanHan),
                            MarkText(set.Fugo_b_str, set.Fugo_HenKanHan),
                            MarkText(set.Fugo_c_str, set.Fugo_HenKanHan)};
  Out.BStrData.clear();
  Out.BuzaiData.clear();
  const uint8_t type = set.Fugo_Type;
  // A zero width has no outline to place the texts in: the mark is left out whole.
  if (type > 5 || W == 0 || !std::isfinite(H / W)) return;

  TRCDanmenobj frame;
  frame.create(Scale);
  frame.MarkFrame(type, cx, cy, set);
  AppendTurnedOutline(frame, P, katamuki, Out.BuzaiData);

  struct Placed {
    int text;
    double x, y;
  };
  std::vector<Placed> places;
  uint8_t anchor = 6;
  switch (type) {
    case 0:
      places = {{0, cx, cy + H / 4}, {1, cx, cy - H / 4}};
      break;
    case 1:
    case 2:
    case 5:
      places = {{0, cx, cy}};
      break;
    case 3: {
      const double ht = Style(MarkStyle(set.Fugo_StrNo)).takasa / 10.0;
      places = {{0, cx, cy + 1.2 * ht}, {1, cx, cy + 0.1 * ht}};
      anchor = 1;
      break;
    }
    case 4:
      places = {{0, cx, cy + H / 3}, {1, cx, cy}, {2, cx, cy - H / 3}};
      break;
  }
  for (const Placed& p : places) {
    const QString& text = texts[p.text];
    if (text.isEmpty()) continue;
    const Tpointdbl at = TurnAbout(katamuki, P, {p.x, p.y});
    Out.BStrData.append(text);
    Rdata& e = Out.BuzaiData.emplace_back();
    MakeText(e, text, at.x, at.y, katamuki, static_cast<int32_t>(Out.BStrData.size() - 1), anchor, MarkStyle(set.Fugo_StrNo));
  }
}

void TBuzaidanmenobj::NumberMarksAlongLines() {
  const RFirstData5Rec& set = Set.RFirstData5;
  const double W = set.Fugo_Haba;
  const double H = set.Fugo_Takasa;
  PlaceBasePoint(W, H, 0);
  QString label = MarkText(set.Fugo_a_str, set.Fugo_HenKanHan);
  const uint8_t type = set.Fugo_Type == 1 || set.Fugo_Type == 2 ? set.Fugo_Type : 2;
  Out.BStrData.clear();
  Out.BuzaiData.clear();
  // A zero width has no outline: no marks and no labels rather than marks of infinite height.
  if (W == 0 || !std::isfinite(H / W)) return;
  Furennarabekae(0, 0);

  TRCDanmenobj frame;
  frame.create(Scale);
  // The reference point: the centre of the mark's box at the cursor, or with the reversed
  // numbering that centre mirrored through the cursor.
  const Tpointdbl Q = set.Fugo_muki == 0 ? Tpointdbl{px1 + Ki_x + W / 2, py1 + Ki_y + H / 2}
                                         : Tpointdbl{px1 - Ki_x - W / 2, py1 - Ki_y - H / 2};
  const size_t n = fugorensenData.size();
  // The first visited line has no mark before it: nothing to repeat and nothing to crowd.
  bool havePrevious = false;
  Tpointdbl prevFoot{0, 0}, prevCentre{0, 0};
  QString stepped;
  for (size_t v = 0; v < n; ++v) {
    const Rdata& l = fugorensenData[set.Fugo_muki == 0 ? v : n - 1 - v];
    Tpointdbl F;
    if (!PerpendicularFoot(l.x1, l.y1, l.x2, l.y2, Q.x, Q.y, F.x, F.y)) continue;
    // A second line through the same foot (lines lying on each other) gets no mark.
    if (havePrevious && std::fabs(F.x - prevFoot.x) < 0.001 && std::fabs(F.y - prevFoot.y) < 0.001) continue;
    const double direction = AngleOfVector(l.x1, l.y1, l.x2, l.y2);
    Tpointdbl C = F;
    if (havePrevious) {
      const double d = PointDistance(prevCentre.x, prevCentre.y, F.x, F.y);
      if (d > 0 && d <= W) {
        // Too close to the previous mark: pushed along its own line, right or up (left or down
        // with the flip).
        double a = direction;
        if (set.Fugo_ichi == 0) {
          if (a >= 180) a -= 180;
        } else if (a < 180) {
          a += 180;
        }
        PolarPoint(WrapAngle360Once(a), 1.04 * W, F.x, F.y, C.x, C.y);
      }
    }
    const double b = direction > 180 ? direction - 180 : direction;
    double t = 0;
    if (set.Fugo_senkakudo == 1) t = b == 0 ? 90 : WrapAngle360Once(b - 90);
    havePrevious = true;
    prevFoot = F;
    prevCentre = C;

    frame.MarkFrame(type, C.x, C.y, set);
    AppendTurnedOutline(frame, C, b, Out.BuzaiData);
    if (!label.isEmpty()) {
      Out.BStrData.append(label);
      Rdata& e = Out.BuzaiData.emplace_back();
      MakeText(e, label, C.x, C.y, t, static_cast<int32_t>(Out.BStrData.size() - 1), 6, MarkStyle(set.Fugo_StrNo));
      StepLastChar(label, true, stepped);
      label.swap(stepped);
    }
  }
}

}  // namespace kelvo
