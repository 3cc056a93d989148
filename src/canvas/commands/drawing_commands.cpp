// Binding the drawing commands into a canvas.
#include "canvas/commands/drawing_commands.h"

#include "canvas/commands/dimensions/batch_dimension_commands.h"
#include "canvas/commands/batch_line_commands.h"
#include "canvas/commands/box_commands.h"
#include "canvas/commands/construction/centre_line_commands.h"
#include "canvas/commands/construction/construction_commands.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/commands/cut_out_commands.h"
#include "canvas/commands/mirror_commands.h"
#include "canvas/commands/free_copy_commands.h"
#include "canvas/commands/hatch/hatch_commands.h"
#include "canvas/commands/line_commands.h"
#include "canvas/commands/areas/measurement_commands.h"
#include "canvas/commands/areas/site_area_commands.h"
#include "canvas/commands/areas/floor_area_commands.h"
#include "canvas/commands/middle_cut_commands.h"
#include "canvas/commands/dimensions/distance_angle_commands.h"
#include "canvas/commands/construction/division_commands.h"
#include "canvas/commands/double_line_commands.h"
#include "canvas/commands/dimensions/dimension_commands.h"
#include "canvas/commands/attribute_commands.h"
#include "canvas/commands/offset_commands.h"
#include "canvas/commands/polygon_range.h"
#include "canvas/commands/picture_commands.h"
#include "canvas/commands/printing/print_frame_commands.h"
#include "canvas/commands/range_exclusion.h"
#include "canvas/commands/shape_save_commands.h"
#include "canvas/commands/text/text_command.h"
#include "canvas/commands/text/text_cut_commands.h"
#include "canvas/commands/text/text_join_commands.h"
#include "canvas/commands/text/text_numbering_commands.h"
#include "canvas/commands/trim_commands.h"
#include "canvas/commands/chamfer_commands.h"
#include "canvas/commands/curves/circle_commands.h"
#include "canvas/commands/curves/curve_commands.h"
#include "canvas/commands/curves/sine_commands.h"
#include "canvas/commands/point_commands.h"
#include "canvas/commands/figures/deformable_commands.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/commands/curves/polygon_commands.h"
#include "canvas/commands/curves/tangent_commands.h"
#include "canvas/commands/drag_box_commands.h"
#include "canvas/commands/erase_commands.h"
#include "canvas/commands/external_picks.h"

namespace kelvo {

void RegisterDrawingCommands(TcadBox& box) {
  RegisterLineCommands(box.handlers());
  RegisterBoxCommands(box.handlers());
  RegisterContinuousCommands(box);
  RegisterCopyPlacingCommands(box.handlers());
  RegisterFreeCopyCommands(box.handlers());
  RegisterShapeSaveCommands(box.handlers());
  RegisterOffsetCommands(box.handlers());
  RegisterDivisionCommands(box.handlers());
  RegisterReadAndAttributeCommands(box);
  RegisterTextCommand(box);
  // The commands that edit a placed text at a picked character.
  RegisterTextCutCommands(box.handlers());
  RegisterTextNumberingCommands(box.handlers());
  RegisterTextJoinCommands(box.handlers());
  // Stretch, corner and chamfer of picked lines and arcs.
  RegisterTrimCommands(box.handlers());
  RegisterChamferCommands(box.handlers());
  // The middle cut and the cut at crossings.
  RegisterMiddleCutCommands(box.handlers());
  // The batch line edits against base lines.
  RegisterBatchLineCommands(box);
  RegisterBatchDimensionCommands(box);
  // The linear dimension, the dimension value and its edit.
  RegisterDimensionCommands(box);
  // The arc-length, angle, diameter and radius dimensions and the engine states' shared operations.
  RegisterConstructionCommands(box);
  // The polygon range and range exclusion.
  RegisterPolygonRange(box.handlers());
  RegisterRangeExclusion(box.handlers());
  // The erase command and the dragged-box actions.
  RegisterEraseCommands(box.handlers());
  RegisterDragBoxCommands(box.handlers());
  // The external transform's picks and the chain's repaint.
  RegisterExternalPicks(box);
  // Mirror move and copy of the copy buffer, and the cut-out range with its delete.
  RegisterMirrorCommands(box.handlers());
  RegisterCutOutCommands(box);
  // The circle commands and point placement.
  RegisterCircleCommands(box.handlers());
  RegisterPointCommands(box.handlers());
  // Tangents, circles by three conditions and regular polygons.
  RegisterTangentCommands(box.handlers());
  RegisterPolygonCommands(box.handlers());
  RegisterFigurePlacingCommands(box.handlers());
  // The deformable figures' point picks and line fits.
  RegisterDeformableCommands(box.handlers());
  // Hatching by points, rectangles and ranges.
  RegisterHatchCommands(box);
  // Measuring: the outline and coordinates with their output, line distances and angles.
  RegisterMeasurementCommands(box);
  RegisterDistanceAngleCommands(box.handlers());
  // The site and floor areas picked on the canvas.
  RegisterSiteAreaCommands(box);
  RegisterFloorAreaCommands(box);
  // The print-range frame.
  RegisterPrintFrameCommands(box);
  RegisterPictureCommands(box);
  // The centre line between two lines or points, the double line and the operations on selected
  // lines ("Tenhaniziko", "Wsenziko").
  RegisterCentreLineCommands(box);
  RegisterDoubleLineCommands(box);
  RegisterCurveCommands(box);
  RegisterSineCommands(box.handlers());
}

}  // namespace kelvo
