// The shared record of command values that the command panels write and the calculation
// objects read while the program runs (never saved with the settings).
#pragma once

namespace kelvo {

// Command values of the panels that the calculation objects read.
struct TPanelValues {
  double MentoriB = 0;      // L-chamfer size B, real length
  double MentoriD = 0;      // L-chamfer size D, real length
  double BunkatuAtumi = 0;  // thickness of division lines, real length
};

// One record for the whole program; everything in it starts at 0.
extern TPanelValues PanelValuesRec;

}  // namespace kelvo
