// Small helpers the drawing panels share for their value boxes.
#pragma once

namespace kelvo {

class TComboBCalc;

// Commits a pair box's text as its value (history, then both numbers read as expressions).
void CommitPair(TComboBCalc* box);

}  // namespace kelvo
