// The display settings every drawing routine reads beside the drawing and the view: screen colour,
// selection and ring colours, the antialiased (Direct2D-like) mode and the thinning switches.
#pragma once

#include <cstdint>

namespace kelvo {

struct DrawSettings {
  uint32_t Color = 0xFFFFFF;        // screen (background) colour, 0x00BBGGRR
  uint32_t FSentakucol = 0x0000FF;  // selection colours
  uint32_t FSentakucol2 = 0x0000FF;
  uint32_t FSentakucol3 = 0x0000FF;
  uint32_t FSentakucol4 = 0x0000FF;
  uint32_t FRingcol = 0x0000FF;     // colour of the read-point ring
  bool FRing_han = false;           // the ring is shown
  bool FDi2D_han = false;           // draw with the antialiased device context
  bool FDi2Dsai_han = false;        // antialias per primitive (else aliased)
  bool Ftensen_mabiki = false;      // coarser dash patterns when zoomed out
  bool FDothyouzi = false;          // point marks also when zoomed out
  uint8_t FBitDrawtyp = 0;          // how pictures are drawn
  uint8_t FBittukatyp = 0;
  uint8_t FNakaZokuMusi = 0;        // attribute rule of the middle cut, 0..4 as the erase panel sets it
  bool FStrWakuView = false;        // every text is framed as well (texts with an override struck through)
  uint8_t FMozi_No = 0;             // the current text style (free strings are drawn with it)
  double PaperWidth = 0;            // the current sheet, millimetres (the paper frame)
  double PaperHeight = 0;
  uint32_t FGridcolor1 = 0xC0C0C0;  // grid line colours by the record's flg (0 and 1)
  uint32_t FGridcolor2 = 0x808080;
  bool Firo_Check = false;          // the fill boundaries shown as red outlines instead of fills
  bool FGra_on = false;             // the colour fills shown
  friend bool operator==(const DrawSettings&, const DrawSettings&) = default;
};

}  // namespace kelvo
