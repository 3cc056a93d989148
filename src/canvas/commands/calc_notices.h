// Shows the user what a calculation returned instead of saying it itself: the warnings it went
// on past and the refusals that left its result empty.
#pragma once

#include "evaluators/calculator_helpers.h"

namespace kelvo {

// Shows what a calculation met, one message box each (OK only), in order.
void ShowCalcNotices(const CalcNotices& notices);

}  // namespace kelvo
