// The tangent commands: tangents from a point to a circle and between two circles (dtSeSenTenEn,
// dtSeSenEnEn), circles through or inscribed in three points (dtEnSeSen3ten, dtEnSeSen3tenN), the
// circle touching three lines, circles or points (dtEnSeSen3sen), and tangents at a position or in
// a direction between two picks (dtSesentenSitei, dtSesenKakuSitei) with their cancel step.
#pragma once

#include "canvas/handler_table.h"

namespace kelvo {

void RegisterTangentCommands(HandlerTable& table);

}  // namespace kelvo
