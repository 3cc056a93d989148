// Binding the drawing commands into a canvas.
#include "canvas/commands/drawing_commands.h"

#include "canvas/commands/box_commands.h"
#include "canvas/commands/continuous_commands.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/commands/line_commands.h"
#include "canvas/commands/division_commands.h"
#include "canvas/commands/attribute_commands.h"
#include "canvas/commands/offset_commands.h"
#include "canvas/commands/text_command.h"

namespace kelvo {

void RegisterDrawingCommands(TcadBox& box) {
  RegisterLineCommands(box.handlers());
  RegisterBoxCommands(box.handlers());
  RegisterContinuousCommands(box);
  RegisterCopyPlacingCommands(box.handlers());
  RegisterOffsetCommands(box.handlers());
  RegisterDivisionCommands(box.handlers());
  RegisterReadAndAttributeCommands(box);
  RegisterTextCommand(box);
}

}  // namespace kelvo
