// The continuous-drawing engine driven as the canvas drives it, for the engine's tests.
#pragma once

#include "calc_objects/continuous/continuous_drawing.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kelvo {

inline RFigureElement Nothing() { return {}; }

inline RFigureElement Circle(double x, double y, double r, double henpei = 1, double tilt = 0) {
  RFigureElement e;
  e.ztyp = kFigureArc;
  e.en = Renkodata{x, y, r, henpei, 0, 0, tilt};
  return e;
}

struct Engine {
  DrawingValuesRec v;
  ContinuousAidSettings aids;
  // The measured sizes as the canvas keeps them: each computation that measured one replaces it.
  struct Kept {
    double HWaku_H = 0, HWaku_B = 0, W = 0;
  } kept;
  TRenzokuSenobj e;
  double axis = 0;  // the axis angle handed to every computation
  explicit Engine(uint8_t kind) { v.RenSakuga_Typ = kind; }
  // Picks the points through the engine as the canvas does: compute to the point, add the end.
  void Pick(std::initializer_list<Tpointdbl> points, double scale = 1) { Pick<>(points, scale); }
  template <class Points>
  void Pick(const Points& points, double scale = 1) {
    for (const Tpointdbl& p : points) {
      if (e.kazu == 0) {
        e.Add(p.x, p.y, false, Nothing());
        continue;
      }
      Live(p, scale);
      e.Add(e.FLast_point.x, e.FLast_point.y, false, Nothing());
    }
  }
  void Live(const Tpointdbl& p, double scale = 1) {
    e.Keisan(p.x, p.y, axis, 0, 0, scale, 1e6, v, aids);
    const ContinuousMeasured& m = e.Measured;
    if (m.HWaku_H) kept.HWaku_H = *m.HWaku_H;
    if (m.HWaku_B) kept.HWaku_B = *m.HWaku_B;
    if (m.W) kept.W = *m.W;
  }
  const RSendata& Line(size_t i) const { return e.FSenData.at(i).sen; }
};

inline void ExpectLine(const RSendata& s, double x1, double y1, double x2, double y2, double tol = 1e-9) {
  EXPECT_NEAR(s.x1, x1, tol);
  EXPECT_NEAR(s.y1, y1, tol);
  EXPECT_NEAR(s.x2, x2, tol);
  EXPECT_NEAR(s.y2, y2, tol);
}

}  // namespace kelvo
