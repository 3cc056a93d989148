// Batch correction of dimension values and range dimensioning (see the header).
#include "calc_objects/dimensions/dimension_correction.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "store/box_grid.h"
#include "store/element_boxes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {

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
  PlaceTextAtAnchor(x, y, x2, y2, Kakudo_, text, 1, MoziRetu[Str_No < kSunTextStyles ? Str_No : 0], 0,
                    set_.dimension);
}

namespace {

// A value text and a line are parallel within a degree, judged with the text's own angle before
// any reversal.
bool ParallelWithinDegree(double textAngle, double lineAngle) {
  const double a = std::abs(textAngle - lineAngle);
  return a < 1 || std::abs(a - 180) < 1 || std::abs(a - 360) < 1;
}

// Texts farther than this from every parallel line keep their value.
constexpr double kFarthest = 1000000;

// The lines' middles in the element-box grid, and which lines texts have taken. Nearest finds
// for a text's centre the line a scan over every line not yet taken would find: the first, in
// the lines' order, of the nearest parallel ones nearer than kFarthest. It searches squares
// around the centre, twice as wide each time, until one holds a parallel line as near as its
// half-width, or the square holds every middle or reaches kFarthest.
class NearestParallelLines {
 public:
  explicit NearestParallelLines(const std::vector<RSundata>& lines) : lines_(lines), taken_(lines.size(), false) {
    std::vector<ElementBox> boxes(lines.size());
    mx_.resize(lines.size()), my_.resize(lines.size());
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (size_t i = 0; i < lines.size(); ++i) {
      const RSundata& s = lines[i];
      const double mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
      mx_[i] = mx, my_[i] = my;
      ElementBox& b = boxes[i];
      b = ElementBox{};
      b.row = DrSen;
      if (std::isfinite(mx) && std::isfinite(my)) {
        b.side[0] = FloatUp(mx), b.side[1] = FloatUp(my), b.side[2] = -FloatDown(mx), b.side[3] = -FloatDown(my);
        x0 = std::min(x0, mx), y0 = std::min(y0, my), x1 = std::max(x1, mx), y1 = std::max(y1, my);
      } else {
        b.side[0] = b.side[1] = b.side[2] = b.side[3] = NAN;
        ++oddLeft_;
      }
    }
    x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;
    const double w = x1 - x0, h = y1 - y0, n = static_cast<double>(std::max<size_t>(lines.size(), 1));
    start_ = std::max(std::sqrt(w * h / n), (w + h) / n);
    if (!(start_ > 0) || !std::isfinite(start_)) start_ = 1;
    grid_.Build(boxes.data(), boxes.size());
  }

  // The line text (cx, cy) at `angle` takes: an index into the lines, or -1.
  int32_t Nearest(double cx, double cy, double angle) {
    // A NaN or infinite distance (a centre or a middle not finite) decides the scan in its own
    // way: such a text, or any text while such a line is left, is given the scan itself.
    if (oddLeft_ > 0 || !std::isfinite(cx) || !std::isfinite(cy)) return Scan(cx, cy, angle);
    std::array<double, BoxGrid::kClasses> widen;
    widen.fill(-1);
    widen[0] = 0;
    for (double r = start_;; r *= 2) {
      // Beyond kFarthest, or holding every middle, the square holds every line the scan takes.
      const bool all = r >= kFarthest || (cx - r <= x0_ && cx + r >= x1_ && cy - r <= y0_ && cy + r >= y1_);
      const double q = r * (1 + 1e-9) + 1e-9 * (std::fabs(cx) + std::fabs(cy));
      found_.clear();
      if (!grid_.Candidates(cx - q, cy - q, cx + q, cy + q, widen, found_)) return Scan(cx, cy, angle);
      double best = kFarthest;
      int32_t at = -1;
      for (const int32_t k : found_) {
        const size_t i = static_cast<size_t>(k);
        if (taken_[i]) continue;
        const double d = std::hypot(cx - mx_[i], cy - my_[i]);
        if (!(d <= r || all) || d > best || (d == best && (at < 0 || k > at))) continue;
        if (!ParallelWithinDegree(angle, lines_[i].kaku)) continue;
        best = d, at = k;
      }
      if (at >= 0 || all) return at;
    }
  }

  void Take(int32_t i) {
    taken_[static_cast<size_t>(i)] = true;
    if (!(std::isfinite(mx_[static_cast<size_t>(i)]) && std::isfinite(my_[static_cast<size_t>(i)]))) --oddLeft_;
  }
  bool Taken(size_t i) const { return taken_[i]; }

 private:
  // Every line not yet taken, in order.
  int32_t Scan(double cx, double cy, double angle) const {
    double best = kFarthest;
    int32_t at = -1;
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (taken_[i]) continue;
      const double d = std::hypot(cx - mx_[i], cy - my_[i]);
      if (d >= best) continue;
      if (ParallelWithinDegree(angle, lines_[i].kaku)) best = d, at = static_cast<int32_t>(i);
    }
    return at;
  }

  const std::vector<RSundata>& lines_;
  std::vector<bool> taken_;
  std::vector<double> mx_, my_;
  BoxGrid grid_;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, start_ = 1;
  size_t oddLeft_ = 0;
  std::vector<int32_t> found_;
};

}  // namespace

bool TSunposyuobj::keisan() {
  FZaSun_.clear();
  const bool reverse = set_.AtaiHanten != 0;
  bool left = false;
  NearestParallelLines nearest(Sdata_);
  for (const Rmoziko& t : Mdata) {
    Kakudo_ = reverse ? WrapAngle360Once(t.kakudo + 180) : t.kakudo;
    const int32_t at = nearest.Nearest((t.mx1 + t.mx2) / 2, (t.my1 + t.my2) / 2, t.kakudo);
    if (at < 0) {
      FZaSun_.push_back(t);
      left = true;
      continue;
    }
    const RSundata& found = Sdata_[static_cast<size_t>(at)];
    Rmoziko m = t;
    m.str = found.str;
    m.No = Str_No;
    m.kakudo = Kakudo_;
    m.mx1 = (found.x1 + found.x2) / 2, m.my1 = (found.y1 + found.y2) / 2;
    m.mx2 = found.x2, m.my2 = found.y2;
    PlaceText(m.mx1, m.my1, m.str, m.mx2, m.my2);
    FZaSun_.push_back(m);
    nearest.Take(at);  // no later text takes the same line
  }
  // The lines no text took, in their order.
  size_t kept = 0;
  for (size_t i = 0; i < Sdata_.size(); ++i)
    if (!nearest.Taken(i)) {
      if (kept != i) Sdata_[kept] = std::move(Sdata_[i]);
      ++kept;
    }
  Sdata_.resize(kept);
  return left;
}

void TSunposyuobj::keisan2() {
  FZaSun_.clear();
  const bool reverse = set_.AtaiHanten != 0;
  for (const RSundata& s : Sdata_) {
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
