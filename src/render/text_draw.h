// Text drawing on the screen: the whole-text test, the per-text override suffix, the sizes and
// frame-only thresholds, the colour codes, the font with "@" vertical faces, the per-character
// placement with reduced characters, and the antialiased form that draws each piece through its
// own transform.
#pragma once

#include "render/render_context.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// Colour codes of text drawing.
inline constexpr uint8_t kTextStyleColor = 0;  // the style's colour
inline constexpr uint8_t kTextShownOnly = 1;   // the third selection colour
inline constexpr uint8_t kTextSelected = 2;    // the selection colour
inline constexpr uint8_t kTextBackground = 3;  // the background: erases
inline constexpr uint8_t kTextFrameOnly = 10;  // the frame alone in the style's colour
inline constexpr uint8_t kTextBlack = 20;

// The operations, each on the plain context or (on an antialiased context) its Direct2D twin:
// Mozi / Mozidd (whole-text test, pieces tested when zoomed in), MoziUnclipped /
// MoziUnclippedD2D (no whole-text test, every piece tested), MoziCopyBuffer /
// MoziCopyBufferD2D (a copy-buffer text by string number) and Mozi2 / Mozi2d (a free string in
// the current style).
enum class TextOp : uint8_t { Mozi, MoziUnclipped, MoziCopyBuffer, Mozi2 };

// One text to draw: base line from (X, Y) to (sX, sY), angle, style, the string's index (or the
// string itself for Mozi2), 32 for vertical text, and the colour code.
struct TextDrawArgs {
  double X = 0, Y = 0, sX = 0, sY = 0;
  double kakudo = 0;
  int32_t m_no = 0;   // text style 0..60 (Mozi2: the current style of the settings)
  int32_t text = 0;   // index into the store's strings (copy buffer's for MoziCopyBuffer)
  QString str;        // the string of Mozi2
  uint16_t yokotate = 0;
  uint8_t ONhan = 0;
};

// The arguments of a text element (base line, angle, style, string index, direction) with the
// colour code.
TextDrawArgs TextArgsOf(const Rdata& d, uint8_t ONhan);

// Draws one text by the operation's rules. Needs rc.drawing for the styles and strings.
void DrawText(RenderContext& rc, TextOp op, const TextDrawArgs& a);

// The widened view box of text drawing: left, bottom and top moved out by 0.1 * Fbairitu.
WorldBox TextViewBox(const RenderContext& rc);

}  // namespace kelvo
