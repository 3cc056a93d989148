// The regular polygon commands: a polygon of fixed size placed at a point (dttakakukeikotei) and
// one spanned from a centre to an end point (dttakakukeiFree), with their shared cancel step.
#pragma once

#include "canvas/handler_table.h"

namespace kelvo {

void RegisterPolygonCommands(HandlerTable& table);

}  // namespace kelvo
