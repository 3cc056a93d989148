// The figure generator's input as the placing command fills it, for the generator tests: the
// twelve placing values with the settings values a test built, and the command's store-back of
// what a compute changed (the fitting's rebuild flag, depth and frame, the line symbol's angle and
// flag) into those values.
#pragma once

#include "calc_objects/figures/figure_generator.h"

#include <array>

namespace kelvo::test {

// The text styles the figure tests place with: all 61 of them 2.5 mm wide and 3 mm high with
// 0.5 mm spacing.
inline std::array<Rmoziretu2, 61> FigureStyles() {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& r : s) r.Haba = 25, r.takasa = 30, r.Pitch = 5;
  return s;
}

// A solid line of pen 1, as a reference line a figure test reads.
inline Rdata SolidLine(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1;
  d.col = 1;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

inline FigureInput PlacingInput(const FigureSettings& settings, uint8_t kind, uint8_t view, uint8_t series, double x,
                                double y, double H, double B, double tw, double tf, double r, double r2, double angle) {
  FigureInput in;
  in.kind = kind;
  in.hyozityp = view;
  in.buzaityp = series;
  in.x = x, in.y = y;
  in.H = H, in.B = B, in.tw = tw, in.tf = tf, in.r = r, in.r2 = r2;
  in.katamuki = angle;
  in.settings = settings;
  return in;
}

// One compute at the placing values with `settings`; what it changed is stored back there.
// `answers` are the line symbol's answers to its "INPUT" texts.
inline const FigureOutput& ComputeAsPlaced(TBuzaidanmenobj& g, FigureSettings& settings, uint8_t kind, uint8_t view,
                                           uint8_t series, double x, double y, double H, double B, double tw, double tf,
                                           double r, double r2, double angle, const QStringList& answers = {}) {
  FigureInput in = PlacingInput(settings, kind, view, series, x, y, H, B, tw, tf, r, r2, angle);
  in.senkiInputs = answers;
  const FigureOutput& out = g.Keisan(in);
  StoreFigureChanges(settings, out);
  return out;
}

}  // namespace kelvo::test
