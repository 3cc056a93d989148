// The values of the drawing commands that the line and rectangle panels set and the
// continuous-drawing engine reads: the figure kind, spacings, gaps, offsets, counts and modes.
#pragma once

#include <cstdint>

namespace kelvo {

// Drawing-command values. Real lengths are millimetres of the real object (the engine divides
// them by the write group's scale); paper lengths are millimetres on the sheet. These are held
// apart from the packed command record, whose stored byte offsets do not cover them.
struct DrawingValuesRec {
  // ---- Figure kind and its sizes ---------------------------------------------------------------
  uint8_t RenSakuga_Typ = 0;  // continuous-drawing kind 0..21 (0 single line, 1 double line, ...)
  uint8_t LineTypeKeep = 0;   // kind the rectangle panel's free mode leaves for the line panel
  double Kado_R = 0;          // corner radius of the single line kind; radius of the circle kind
  double W1 = 50, W2 = 50;    // double-line spacings (right, left of the direction); tile sizes
  double Ya_EnR = 2.5;        // end-circle radius of the arrow kinds (paper)
  double Hensin_L = 0;        // sideways shift of the single line, left of the direction when > 0
  double Hyou_Kan = 5;        // row spacing of the table kind (paper)
  uint16_t Bun_Kazu = 3;      // division count
  double Bun_Pitch = 0;       // division spacing; above 0.0001 it wins over the count
  double Kai_Fumi = 200, Kai_Keage = 200, Kai_Kekomi = 30;  // stair tread, riser, kick depth
  // Stair plans of the member panel: width, landing width and the gap between the flights (real
  // mm) and the floor height (m); they start here at every program start and are never stored.
  double Kai_Haba = 1000, Kai_Odoriba = 1000, Kai_Aki = 200, Kai_Takasa = 2.9;
  double Box_B = 0, Box_D = 0;  // size of the free-mode rectangle; 0, 0 follow the picked corners
  uint16_t Tazyu_Kazu = 1;      // nested figures per step, 1..15

  // ---- Modes and gaps ------------------------------------------------------------------------
  uint8_t Ensyukiten_Han = 0;  // 1: a read circle centre starts the single line on the circle
  uint8_t Tandoku_Han = 0;     // 1: single mode (each figure committed at once), 0: continuous
  double Aki_S = 0, Aki_E = 0;  // gap at the start and at the end of the first segment
  uint8_t Tansen_Han = 0;      // end lines of the double line kind
  double Zure_S = 0, Zure_E = 0;  // start and end shifts of the free-mode rectangle
  double Bun_SyusokuHi = 1;    // convergence ratio of division ticks
  uint8_t Tatami_Typ = 0;      // tatami arrangement 0..4

  // ---- Line panel ------------------------------------------------------------------------------
  uint8_t SenKgoto = 1;     // item index of the angle-step list "90","15","30","45","60","10","5","0"
  double LineAngle = 0;     // the line panel's own copy of the line angle (degrees)

  // ---- Parallel-line panel ---------------------------------------------------------------------
  double OffsetDistance = 1000;  // the panel's offset distance
  double WLineGap1 = 50, WLineGap2 = 50;  // double-line distances from the centre line
  bool OffsetPaperSize = false;  // offset distances are paper sizes
};

}  // namespace kelvo
