// The panel of each slot. A panel joins by one case in each function.
#include "ui/panels/common/panel_catalogue.h"

#include "canvas/commands/picture_commands.h"
#include "ui/panels/areas/area_panel.h"
#include "ui/panels/calculators/calculator_panel.h"
#include "ui/panels/editing/attribute_panel.h"
#include "ui/panels/construction/centre_line_panel.h"
#include "ui/panels/editing/chamfer_panel.h"
#include "ui/panels/dimensions/dimension_panel.h"
#include "ui/panels/curves/circle_panel.h"
#include "ui/panels/curves/curve_panel.h"
#include "ui/panels/editing/erase_panel.h"
#include "ui/panels/files/external_panel.h"
#include "ui/panels/hatch/hatch_panel.h"
#include "ui/panels/shapes/jw_shapes_panel.h"
#include "ui/panels/fittings/line_symbol_panel.h"
#include "ui/panels/shapes/shape_panel.h"
#include "ui/panels/dimensions/leader_panel.h"
#include "ui/panels/files/file_panel.h"
#include "ui/panels/drawing/line_panel.h"
#include "ui/panels/areas/measurement_panel.h"
#include "ui/panels/fittings/fittings_panel.h"
#include "ui/panels/members/member_panel.h"
#include "ui/panels/editing/move_copy_panel.h"
#include "ui/panels/construction/parallel_line_panel.h"
#include "ui/panels/pictures/picture_panel.h"
#include "ui/panels/drawing/point_panel.h"
#include "ui/panels/curves/polygon_panel.h"
#include "ui/panels/printing/print_panel.h"
#include "ui/panels/drawing/rectangle_panel.h"
#include "ui/panels/text/text_tools_panel.h"
#include "ui/panels/curves/tangent_panel.h"
#include "ui/panels/text/text_erase_panel.h"
#include "ui/panels/text/text_panel.h"
#include "ui/panels/editing/tidy_panel.h"
#include "ui/panels/editing/trim_panel.h"

namespace kelvo {

// Maps a main-window slot number to its command panel through two parallel switches. The first
// only answers whether a slot has a panel, without constructing anything; the second constructs
// it. Neither keeps state, so nothing has to be called beforehand, and repeated calls for a slot
// give separate panels. Both list the slots 1 to 33, and the two lists must stay equal: a slot
// added only here would be reported as built while the factory still returned null.
bool CommandPanelBuilt(int slot) {
  switch (slot) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 10: case 11: case 16: return true;
    case 12: case 13: return true;  // measurement, dimensions
    case 17: return true;           // attribute change
    case 9: return true;             // move and copy
    case 5: return true;            // line and text erase
    case 30: return true;           // external transform
    case 7: return true;            // print
    case 21: return true;           // areas and wall quantity
    case 23: case 24: return true;  // tangents, polygons
    case 26: return true;           // curves (offered while the canvas runs one of its modes)
    case 20: return true;           // chamfer
    case 19: return true;           // hatching
    case 29: return true;           // leaders
    case 14: return true;           // pictures
    case 15: return true;           // files and stock data
    case 25: return true;           // tidying
    case 28: return true;           // special texts
    case 32: return true;           // calculators
    case 18: return true;           // Jw_cad shapes
    case 22: return true;           // own shapes
    case 27: return true;           // members
    case 33: return true;           // line symbols
    case 31: return true;           // fittings
    // Slot 0, negative numbers and anything from 34 up end here, so a caller may ask about any
    // number without a range check.
    default: return false;
  }
}

// Each case returns a fresh object as a plain pointer, and nothing here keeps or deletes it, so
// its lifetime is up to the caller. The panel's one-time set-up does not happen here: the base
// class runs it on the first resize event. The order of the cases has no effect.
CommandPanel* MakeCommandPanel(int slot, PanelHost& host) {
  switch (slot) {
    case 1: return new TFrame2(host);
    case 2: return new TFrame3(host);
    case 3: return new TFrame4(host);
    case 4: return new TFrame5(host);
    case 6: return new TFrame7(host);
    case 8: return new TFrame9(host);
    case 10: return new TFrame11(host);
    case 11: return new TFrame12(host);
    case 16: return new TFrame17(host);
    case 12: return new TFrame13(host);
    case 9: return new TFrame10(host);
    case 5: return new TFrame6(host);
    case 13: return new TFrame14(host);
    case 17: return new TFrame18(host);
    case 30: return new TFrame31(host);
    case 7: return new TFrame8(host);
    case 21: return new TFrame22(host);
    case 23: return new TFrame24(host);
    case 24: return new TFrame25(host);
    case 26: return new TFrame27(host);
    case 20: return new TFrame21(host);
    case 19: return new TFrame20(host);
    case 29: return new TFrame30(host);
    // The only slot that needs work after construction: its picture callbacks are filled in before
    // the pointer is returned, and so before the set-up of the first resize. The constructor
    // itself cannot use them yet.
    case 14: {
      auto* panel = new TFrame15(host);
      TcadBox& canvas = host.PanelCanvas();
      // Capturing the local reference binds the lambda to the canvas object itself, so it stays
      // valid after this function returns. The canvas must still exist whenever the panel calls
      // either callback.
      panel->loading.pictureAdd = [&canvas](const QString& file) { return pictureAdd(canvas, file); };
      panel->loading.picture_cls = [&canvas] { picture_cls(canvas); };
      return panel;
    }
    case 15: return new TFrame16(host);
    case 25: return new TFrame26(host);
    case 28: return new TFrame29(host);
    case 32: return new TFrame33(host);
    case 18: return new TFrame19(host);
    case 22: return new TFrame23(host);
    case 27: return new TFrame28(host);
    case 33: return new TFrame34(host);
    case 31: return new TFrame32(host);
    // The caller must test for null before using the result; this covers the same numbers for
    // which the first function returns false.
    default: return nullptr;
  }
}

}  // namespace kelvo
