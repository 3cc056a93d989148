// The text tables of the C Mo Q forms, built from one span's computed Rinputdata.
#pragma once

#include "evaluators/cmq_engine.h"

#include <QStringList>

namespace kelvo {

// The C Mo Q form's result: the mark and span, the heading, the five rows (C, Mo, Q), the
// totals, a blank line and the two design lines (0.6 and 1.3 times the fixed-end moments).
QStringList CmqResultLines(const Rinputdata& d);

// The CMQ table form's result: the span, the heading, the five rows (Mo and Q) and the totals.
QStringList CmqTableLines(const Rinputdata& d);

}  // namespace kelvo
