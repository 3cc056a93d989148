// What every drawing primitive works with: the view, the display settings, the pen tables, the
// device context, the dash state the line engines share, and the source of the mouse and key
// state that long drawing loops poll to stop early.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"
#include "text/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace kelvo {

// The mouse buttons and keys the drawing loops look at.
// Scroll Lock has no readable state on this platform: probes report it up.
enum class InputKey : uint8_t { LButton, RButton, MButton, Left, Right, Up, Down, Prior, Next, ScrollLock, Escape };

// Tells whether a button or key is held down right now; the canvas gives the real one, tests a
// scripted one.
class InputProbe {
 public:
  virtual ~InputProbe() = default;
  virtual bool Down(InputKey key) const = 0;
};

// Nothing is ever held down.
const InputProbe& NoInput();

// The dash state of the line engines: the type being laid, the pixel counter of the per-pixel
// engine and the pitches in device pixels (first dash, gap, second dash, third dash).
struct DashState {
  int32_t ptyp = 0;
  int32_t Cnt = 0;
  int32_t ppitch_a1 = 0;
  int32_t paki = 0;
  int32_t ppitch_b1 = 0;
  int32_t ppitch_c1 = 0;
};

// A world-coordinate box (the visible box or a widened one), lower-left and upper-right.
struct WorldBox {
  double left_x = 0, left_y = 0, Right_x = 0, Right_y = 0;
};

class RenderContext {
 public:
  RenderContext(const ViewTransform& view, const DrawSettings& settings, const PenTables& pens, DeviceContext& dc)
      : view(view), settings(settings), pens(pens), dc(dc) {}

  const ViewTransform& view;
  const DrawSettings& settings;
  const PenTables& pens;
  DeviceContext& dc;
  // Drawing on the antialiased flavour that stands for Direct2D: its own variants of the engines.
  bool d2d = false;
  // The drawing whose text styles, free fonts and strings the text drawers read (may be null).
  const Drawing* drawing = nullptr;
  // The layout engine the text drawers use; a private one when none is given.
  TMoziViewobj* layout = nullptr;
  const InputProbe* input = &NoInput();
  DashState dash;
  // The dash engines write the dashes of lines and arcs that lie wholly on the drawable area
  // straight into the pixels where the device context allows it (DeviceContext::DirectCopyPixels),
  // with the same result; false takes every step through the device context (for comparing the two).
  bool directDashes = true;
  // The arc drawers place the chord ends of a partial figure from sines and cosines of their own
  // (ChordSinCos), keeping a point only where it lands on the pixel, and on the same side of the
  // view's near bounds, that the library's sine and cosine give, and taking the library's where
  // that cannot be told; false takes the library's for every point (for comparing the two).
  bool fastChords = true;
  // The repeat counters of the both-button view actions: set to 0 when a drawing loop stopped
  // because both buttons were held (the canvas copies them back).
  uint16_t dai_kaisu = 1, sai_kaisu = 1;

  int32_t X(double x) const { return view.WorldToPixelX(x); }
  int32_t Y(double y) const { return view.WorldToPixelY(y); }
  WorldBox ViewBox() const { return {view.left_x, view.left_y, view.Right_x, view.Right_y}; }
  bool BothButtonsDown() const { return input->Down(InputKey::LButton) && input->Down(InputKey::RButton); }
  // Both buttons down: the counters are zeroed and true is returned.
  bool StopByButtons() {
    if (!BothButtonsDown()) return false;
    dai_kaisu = sai_kaisu = 0;
    return true;
  }
  // The colour XOR the background while the pen mode is XOR, unchanged otherwise.
  uint32_t XorColor(uint32_t color) const { return dc.pen.mode == PenMode::Xor ? color ^ settings.Color : color; }
  TMoziViewobj& Layout();
  // The face name of a font record (CP932 bytes), decoded once for the run of texts that share it.
  const QString& FaceName(const ShortString80& name);

 private:
  TMoziViewobj ownLayout_;
  ShortString80 faceBytes_{};
  QString face_;
  bool faceSet_ = false;
};

// Ray parity and crossings against the four edges of a box, in the order bottom, right, top,
// left: the edges crossed by the horizontal ray from (x, y) to x + ray.
int BoxEdgeCrossings(const WorldBox& box, double x, double y, double ray = 500000);
// The edges the segment crosses.
int SegmentCrossings(const WorldBox& box, double x1, double y1, double x2, double y2);
// Inside by ray parity for certain, told without the edge tests: the box is the right way round,
// the point lies clear of every side by more than rounding can blur, and the ray reaches past the
// right side. False means only that the full test must decide.
inline bool ClearlyInside(const WorldBox& b, double x, double y, double ray = 500000) {
  const double w = b.Right_x - b.left_x, h = b.Right_y - b.left_y;
  return w > 0 && h * ray > 1e-6 && x > b.left_x && b.Right_x - x > 1e-9 * w && b.Right_x - x < 0.5 * ray &&
         y - b.left_y > 1e-9 * h && b.Right_y - y > 1e-9 * h;
}
// Inside by ray parity (an odd number of crossed edges).
inline bool InsideByRay(const WorldBox& box, double x, double y, double ray = 500000) {
  return BoxEdgeCrossings(box, x, y, ray) % 2 == 1;
}
// Both ends lie beyond one side of the box (either corner order): the quick reject of a text's
// base line before its characters are laid out.
inline bool SegmentBesideBox(const WorldBox& b, double x1, double y1, double x2, double y2) {
  const double bx1 = std::min(b.left_x, b.Right_x), bx2 = std::max(b.left_x, b.Right_x);
  const double by1 = std::min(b.left_y, b.Right_y), by2 = std::max(b.left_y, b.Right_y);
  return (x1 < bx1 && x2 < bx1) || (x1 > bx2 && x2 > bx2) || (y1 < by1 && y2 < by1) || (y1 > by2 && y2 > by2);
}
// The segment can be seen: an end inside by ray parity, or the segment crossing an edge.
bool SegmentMeetsBox(const WorldBox& box, double x1, double y1, double x2, double y2);
// The axis-parallel rectangle with corners (X1, Y1) and (X2, Y2) can be seen: it overlaps the box
// and a side of it touches the box, or one contains a corner of the other.
bool RectangleMeetsBox(const WorldBox& box, double X1, double Y1, double X2, double Y2);

// A point turned about a centre, with exact quarter turns within 0.001 degree of 0, 90, 180, 270
// and 360.
void RotateAbout(double kakudo, double cx, double cy, double x, double y, double& rx, double& ry);

}  // namespace kelvo
