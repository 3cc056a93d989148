// The figure generator's input as the placing command fills it, for the generator tests: the
// twelve placing values with the settings a test installed, and the command's store-back of what
// a compute changed (the fitting's rebuild flag, depth and frame, the line symbol's angle and flag).
#pragma once

#include "calc_objects/figures/figure_generator.h"
#include "settings/program_settings.h"

namespace kelvo::test {

inline FigureInput PlacingInput(uint8_t kind, uint8_t view, uint8_t series, double x, double y, double H, double B,
                                double tw, double tf, double r, double r2, double angle) {
  FigureInput in;
  in.kind = kind;
  in.hyozityp = view;
  in.buzaityp = series;
  in.x = x, in.y = y;
  in.H = H, in.B = B, in.tw = tw, in.tf = tf, in.r = r, in.r2 = r2;
  in.katamuki = angle;
  in.settings = FigureSettings::Of(settings());
  return in;
}

// One compute at the placing values with the installed settings; what it changed is stored back.
// `answers` are the line symbol's answers to its "INPUT" texts.
inline const FigureOutput& ComputeAsPlaced(TBuzaidanmenobj& g, uint8_t kind, uint8_t view, uint8_t series, double x,
                                           double y, double H, double B, double tw, double tf, double r, double r2,
                                           double angle, const QStringList& answers = {}) {
  FigureInput in = PlacingInput(kind, view, series, x, y, H, B, tw, tf, r, r2, angle);
  in.senkiInputs = answers;
  const FigureOutput& out = g.Keisan(in);
  settings().RFirstData5.TaFileHen = out.TaFileHen;
  settings().RFirstData5.TaMikomi = out.TaMikomi;
  settings().RFirstData5.TaWakuHaba = out.TaWakuHaba;
  settings().RFirstData18.senki_kakudo = out.senki_kakudo;
  settings().RFirstData18.senki_henkou = out.senki_henkou;
  return out;
}

}  // namespace kelvo::test
