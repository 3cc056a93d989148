// Batch correction of dimension values and range dimensioning (see the header).
#include "calc_objects/dimension_correction.h"

#include "calc_objects/dimension_value_text.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// Gives collected dimension texts the measured value of a nearby parallel line, or makes a new
// value text for each collected line. Madd and Sadd or Sadd2 gather the input, then keisan or
// keisan2 empties the result list and refills it. A line's value is measured when it is collected,
// so the scale must be right before Sadd runs. keisan uses up the lines it matches, while keisan2
// leaves them in place.
double FoldAngle180(double angle) {
  const double a = WrapAngle360Once(angle);
  return a >= 180 ? a - 180 : a;
}

DimensionCorrectionSettings DimensionCorrectionSettings::Of(const ProgramSettings& s) {
  return {s.dimension, s.batchDimension.AtaiHanten};
}

TSunposyuobj::TSunposyuobj(std::span<const Rmoziretu2> styles, double _scale, int32_t lastIndex, uint8_t _Str_No,
                           const DimensionCorrectionSettings& set)
    : scale(_scale), Str_No(_Str_No), set_(set) {
  // A negative lastIndex copies no style and is tested before the cast, which would turn it into a
  // huge count. The other two limits keep the copy inside both arrays.
  const size_t n = lastIndex < 0 ? 0 : std::min<size_t>({static_cast<size_t>(lastIndex) + 1, styles.size(), MoziRetu.size()});
  std::copy_n(styles.begin(), n, MoziRetu.begin());
}

bool TSunposyuobj::suchi_han(const QString& S, double _scale) {
  scale = _scale;
  // The whole text is examined: a long text is not cut before its letters are seen.
  const QString t = Trim(ToHalfWidthForm(S));
  return std::all_of(t.begin(), t.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u',' || c == u'.'; });
}

void TSunposyuobj::Madd(const Rdata& element, const QString& S) {
  if (element.ztyp != DrMozi || S.isEmpty()) return;
  Mdata.push_back(TextItemOf(element, S));
}

void TSunposyuobj::Sadd(const Rdata& element) {
  if (element.ztyp != DrSen) return;
  RSundata r;
  r.typ = element.typ, r.col = element.col, r.glp = element.glp, r.lay = element.lay;
  r.x1 = element.x1, r.y1 = element.y1, r.x2 = element.x2, r.y2 = element.y2;
  r.kaku = AngleOfVector(r.x1, r.y1, r.x2, r.y2);
  r.str = ValueText(r.x1, r.y1, r.x2, r.y2);
  // A line whose value reads exactly "0" is dropped here, so it can neither be matched nor get a
  // text.
  if (r.str != QStringLiteral("0")) Sdata_.push_back(r);
}

void TSunposyuobj::Sadd2(const Rdata& element, double _scale) {
  scale = _scale;
  Sadd(element);
}

QString TSunposyuobj::ValueText(double x1, double y1, double x2, double y2) const {
  return SunValueText(x1, y1, x2, y2, scale, set_.dimension);
}

void TSunposyuobj::PlaceText(double& x, double& y, const QString& text, double& x2, double& y2) const {
  // A style number outside the table falls back to style 0. The angle comes from Kakudo_, so
  // callers set that first.
  PlaceTextAtAnchor(x, y, x2, y2, Kakudo_, text, 1, MoziRetu[Str_No < kSunTextStyles ? Str_No : 0], 0,
                    set_.dimension);
}

bool TSunposyuobj::keisan() {
  FZaSun_.clear();
  const bool reverse = set_.AtaiHanten != 0;
  bool left = false;
  for (const Rmoziko& t : Mdata) {
    Kakudo_ = reverse ? WrapAngle360Once(t.kakudo + 180) : t.kakudo;
    const double cx = (t.mx1 + t.mx2) / 2, cy = (t.my1 + t.my2) / 2;
    // A line whose middle is this far away or farther is never taken.
    double best = 1000000;
    auto found = Sdata_.end();
    for (auto s = Sdata_.begin(); s != Sdata_.end(); ++s) {
      const double d = std::hypot(cx - (s->x1 + s->x2) / 2, cy - (s->y1 + s->y2) / 2);
      // With equal distances the line collected first wins.
      if (d >= best) continue;
      // Parallel within a degree, judged with the text's own angle before any reversal.
      const double a = std::abs(t.kakudo - s->kaku);
      if (a < 1 || std::abs(a - 180) < 1 || std::abs(a - 360) < 1) {
        best = d;
        found = s;
      }
    }
    if (found == Sdata_.end()) {
      FZaSun_.push_back(t);
      left = true;
      continue;
    }
    Rmoziko m = t;
    m.str = found->str;
    m.No = Str_No;
    m.kakudo = Kakudo_;
    m.mx1 = (found->x1 + found->x2) / 2, m.my1 = (found->y1 + found->y2) / 2;
    m.mx2 = found->x2, m.my2 = found->y2;
    PlaceText(m.mx1, m.my1, m.str, m.mx2, m.my2);
    FZaSun_.push_back(m);
    Sdata_.erase(found);  // no later text takes the same line
  }
  return left;
}

void TSunposyuobj::keisan2() {
  FZaSun_.clear();
  const bool reverse = set_.AtaiHanten != 0;
  for (const RSundata& s : Sdata_) {
    // A line at 270 gives text at 90, or at 270 again with the reversal on.
    const double k = FoldAngle180(s.kaku);
    Kakudo_ = reverse ? WrapAngle360Once(k + 180) : k;
    Rmoziko m;
    m.str = s.str;
    m.No = Str_No;
    m.typ = s.typ, m.col = s.col, m.glp = s.glp, m.lay = s.lay;
    m.kakudo = Kakudo_;
    m.UndoTyp = Btandoku;  // a new element
    m.mx1 = (s.x1 + s.x2) / 2, m.my1 = (s.y1 + s.y2) / 2;
    m.mx2 = s.x2, m.my2 = s.y2;
    PlaceText(m.mx1, m.my1, m.str, m.mx2, m.my2);
    FZaSun_.push_back(m);
  }
}

void TSunposyuobj::cls() {
  FZaSun_.clear();
  Mdata.clear();
  Sdata_.clear();
}

}  // namespace kelvo
