// Helpers of the drawing panels' value boxes.
#include "ui/panels/panel_values.h"

#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_eval.h"

namespace kelvo {

void CommitPair(TComboBCalc* box) {
  box->Atai_Set();
  const PairParts parts = Atai_Bunkatu(box->currentText(), box->zerokyohi());
  box->Anser_B = EvalPairPart(parts.SAnser_B);
  box->Anser_H = EvalPairPart(parts.SAnser_H);
}

}  // namespace kelvo
