// Kind 6 of the construction engine: centre lines between two picks at a ratio of the gap or at
// an interval, single or as bands with end lines, from the foot of the third pick to the foot of
// the cursor or cut at two picked lines.
#include "calc_objects/centre_line_geometry.h"
#include "calc_objects/construction/construction_engine.h"

#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// The step and count of one computation.
struct CentreStep {
  bool ratio = true;  // a ratio of the gap; otherwise an interval in paper units
  double s = 0;       // the ratio, or the interval / scale
  int32_t n = 1;      // lines in ratio mode (interval mode counts them from the picks)
  double t = 0;       // paper thickness
};

// False when nothing is to be computed: a value of 0, or a scale of 0 or less.
bool CentreStepOf(const DrawingSettingsRec& d, double scale, CentreStep& step) {
  const double v = d.CentreLineRatio;
  if (v == 0 || !(scale > 0)) return false;
  step.t = d.DivisionThickness / scale;
  step.ratio = v < 1;
  if (!step.ratio) {
    step.s = v / scale;
    return true;
  }
  step.s = v;
  // Every multiple of the ratio that lies within the gap. A negative ratio (one line on the far
  // side of the first pick) would make the count huge or divide by zero: it gives one line.
  if (v > 0 && d.CentreAllLines) step.n = std::max<int32_t>(1, static_cast<int32_t>(std::trunc(1 / (v + 0.001))));
  return true;
}

}  // namespace

void TRenSunpoSenobj::AppendLine(double x1, double y1, double x2, double y2) {
  Rdata line;
  line.ztyp = DrSen;
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  SenData.push_back(line);
}

void TRenSunpoSenobj::AppendBand(const TpointDblDbl& A, const TpointDblDbl& B, bool endLines) {
  AppendLine(A.x1, A.y1, A.x2, A.y2);
  AppendLine(B.x1, B.y1, B.x2, B.y2);
  if (!endLines) return;
  AppendLine(A.x1, A.y1, B.x1, B.y1);
  AppendLine(A.x2, A.y2, B.x2, B.y2);
}

void TRenSunpoSenobj::AppendCentreLine(const Tpointdbl& s, const Tpointdbl& f, double t, bool endLines) {
  if (std::fabs(t) < 1e-5) {
    AppendLine(s.x, s.y, f.x, f.y);
    return;
  }
  // A band without length has no direction to lay its sides along.
  if (s == f) return;
  AppendBand(OffsetLineToSide(0, s.x, s.y, f.x, f.y, t / 2), OffsetLineToSide(1, s.x, s.y, f.x, f.y, t / 2),
             endLines);
}

bool TRenSunpoSenobj::SideLinesBetweenLines(TpointDblDbl& A, TpointDblDbl& B, double sx, double sy, double ex,
                                            double ey, double h1, double h2, const Rdata& start,
                                            const Rdata& end) {
  if (sx == ex && sy == ey) return false;
  const TpointDblDbl sides[2] = {OffsetLineToSide(0, sx, sy, ex, ey, h1), OffsetLineToSide(1, sx, sy, ex, ey, h2)};
  TpointDblDbl* out[2] = {&A, &B};
  for (int i = 0; i < 2; ++i) {
    const TpointDblDbl& side = sides[i];
    TpointDblDbl& o = *out[i];
    // Both sides are parallel, so one parallel to a picked line means both are.
    if (!LineLineIntersection(side.x1, side.y1, side.x2, side.y2, start.x1, start.y1, start.x2, start.y2, o.x1,
                              o.y1) ||
        !LineLineIntersection(side.x1, side.y1, side.x2, side.y2, end.x1, end.y1, end.x2, end.y2, o.x2, o.y2))
      return false;
  }
  return true;
}

void TRenSunpoSenobj::CentreLines(double end_x, double end_y) {
  const DrawingSettingsRec& d = Settings.drawing;
  CentreStep step;
  if (kazu == 0 || !CentreStepOf(d, Scale, step)) return;
  if (!step.ratio) sen_pitch = d.CentreLineRatio;
  if (kazu == 1) {
    SenData.clear();
    StrData.clear();
    K_j = -1;
    if (step.ratio) sen_pitch = 0;
    return;
  }
  if (kazu > 3) return;
  TCyuusinzaobj g(Sp_X[1], Sp_Y[1], Sp_X[2], Sp_Y[2], HiroiData[1], HiroiData[2]);
  const Rdata& first = HiroiData[1].HitRdata;
  const auto lineAt = [&](int32_t i) {
    if (step.ratio) g.Cyusin_SenZa(i * step.s);
    else g.Cyusin_SenZa2(i * step.s);
  };
  if (kazu == 2) {
    lineAt(1);
    g.Encyoku_Zakei(Sp_X[1], Sp_Y[1]);
    Center_x1 = g.Encyoku_x;
    Center_y1 = g.Encyoku_y;
    g.Encyoku_Zakei(end_x, end_y);
    Center_x2 = g.Encyoku_x;
    Center_y2 = g.Encyoku_y;
    if (step.ratio) sen_pitch = PointLineDistance(Center_x1, Center_y1, Center_x2, Center_y2, first.x1, first.y1) * Scale;
    return;
  }
  SenData.clear();
  K_j = -1;
  int32_t n = step.n;
  if (!step.ratio && d.CentreAllLines)
    n = IntervalLineCount(first, HiroiData[2].HitRdata, step.s, Sp_X[1], Sp_Y[1], Sp_X[2], Sp_Y[2]);
  for (int32_t i = 1; i <= n; ++i) {
    lineAt(i);
    g.Encyoku_Zakei(Sp_X[3], Sp_Y[3]);
    const Tpointdbl s{g.Encyoku_x, g.Encyoku_y};
    g.Encyoku_Zakei(end_x, end_y);
    AppendCentreLine(s, {g.Encyoku_x, g.Encyoku_y}, step.t, d.CentreEndLines);
  }
  K_j = static_cast<int32_t>(SenData.size()) - 1;
  if (step.ratio && !SenData.empty()) {
    const Rdata& l = SenData.front();
    sen_pitch = PointLineDistance(l.x1, l.y1, l.x2, l.y2, first.x1, first.y1) * Scale;
  }
}

void TRenSunpoSenobj::CentreLinesBetweenLines(double end_x, double end_y) {
  const DrawingSettingsRec& d = Settings.drawing;
  CentreStep step;
  if (kazu < 3 || !CentreStepOf(d, Scale, step)) return;
  if (!step.ratio) sen_pitch = d.CentreLineRatio;
  if (kazu != 3) return;
  SenData.clear();
  K_j = -1;
  TCyuusinzaobj g(Sp_X[1], Sp_Y[1], Sp_X[2], Sp_Y[2], HiroiData[1], HiroiData[2]);
  int32_t n = step.n;
  if (!step.ratio && d.CentreAllLines)
    n = IntervalLineCount(HiroiData[1].HitRdata, HiroiData[2].HitRdata, step.s, Sp_X[1], Sp_Y[1], Sp_X[2], Sp_Y[2]);
  for (int32_t i = 1; i <= n; ++i) {
    if (step.ratio) g.Cyusin_SenZa(i * step.s);
    else g.Cyusin_SenZa2(i * step.s);
    // A centre line parallel to the start or end line has no end there: it is left out.
    bool cut = g.Encyoku_Zakei_a(Sp_X[3], Sp_Y[3], S_SentakuData1);
    Tpointdbl s{g.Encyoku_x, g.Encyoku_y};
    cut = g.Encyoku_Zakei_a(end_x, end_y, S_SentakuData2) && cut;
    Tpointdbl f{g.Encyoku_x, g.Encyoku_y};
    if (step.t == 0) {
      if (cut) AppendLine(s.x, s.y, f.x, f.y);
      continue;
    }
    if (step.ratio) {
      g.Encyoku_Zakei(Sp_X[3], Sp_Y[3]);
      s = {g.Encyoku_x, g.Encyoku_y};
      g.Encyoku_Zakei(end_x, end_y);
      f = {g.Encyoku_x, g.Encyoku_y};
    } else if (!cut) {
      continue;
    }
    TpointDblDbl A, B;
    if (SideLinesBetweenLines(A, B, s.x, s.y, f.x, f.y, step.t / 2, step.t / 2, S_SentakuData1, S_SentakuData2))
      AppendBand(A, B, d.CentreEndLines);
  }
  K_j = static_cast<int32_t>(SenData.size()) - 1;
}

}  // namespace kelvo
