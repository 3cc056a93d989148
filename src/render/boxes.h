// Rectangles from two world points: the device rectangle when it can be seen, frames of four
// typed lines (axis-parallel, turned about a corner, spanned by a diagonal at an angle) and the
// print-range frame with the further sheets of its layout.
#pragma once

#include "render/render_context.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvo {

// The print layout the print-range frame shows.
struct PrintFrameLayout {
  uint8_t print_htyp = 0;   // 1 two sheets, 2 four sheets, 3 a grid
  int32_t paki_x = 0, paki_y = 0;      // gaps between sheets, world millimetres
  int32_t pr_mai_x = 1, pr_mai_y = 1;  // sheets across and down for layout 3
};

// A print frame's first sheet seen from its near corner (x1, y1): the ends of its side along the
// frame's x axis (K1) and along its y axis (K2), its far corner, and the gaps to the sheet on the
// right (g1), above (g2) and above right (g3), turned with the frame.
struct PrintSheetFrame {
  double x1 = 0, y1 = 0, k1x = 0, k1y = 0, k2x = 0, k2y = 0, x2 = 0, y2 = 0;
  double g1x = 0, g1y = 0, g2x = 0, g2y = 0, g3x = 0, g3y = 0;
};
// The offset from the first sheet to further sheet `part` of a two- or four-sheet frame: 2 the
// sheet on the right, 3 the one above, 4 the one above right; (0, 0) for any other part. The
// screen frame, the printing pass and the frame writing all place their sheets with it.
void PrintSheetOffset(const PrintSheetFrame& f, int part, double& ox, double& oy);
// The offset of tile column i and row j (counted from 0) of a tiled frame whose sheets are w by h:
// columns run along +x, rows downward along -y, each a sheet and a gap further.
void PrintTileOffset(double w, double h, int32_t paki_x, int32_t paki_y, int i, int j, double& ox, double& oy);

// The size of the print frame in world millimetres: the printable page over the print scale, width
// and height exchanged on a turned page. The size depends on the paper and the print scale only.
void PrintFrameSize(double Print_width, double Print_Height, double FPrintbairitu, bool FPrintKaiten, double& W,
                    double& H);
// The corners of a W by H print frame placed with its anchor P_kiten (0..8, down the columns of a
// 3 x 3 grid: 0 top-left, 4 centre, 8 bottom-right) on the point (x1, y1) and turned by kakudo
// about it: on return (x1, y1) is the near (lower-left) and (x2, y2) the far corner. The angle is
// wrapped once and always turned by sine and cosine, so a quarter turn carries their rounding. An
// anchor above 8 leaves all four values as they were.
void PrintFrameCorners(uint8_t P_kiten, double W, double H, double kakudo, double& x1, double& y1, double& x2,
                       double& y2);

// The sheets of the print frame with near corner (x1, y1), far corner (x2, y2) and sides at kakudo:
// the offset of each sheet from the first, the first (0, 0) included, in the order the printing
// pass prints them (the tiles column by column, rows downward). Empty when the corners coincide
// or the sides do not cross. The screen frame, the frame writing and the pass share it, so what
// is shown is what is written and printed.
std::vector<std::pair<double, double>> PrintFrameSheets(double x1, double y1, double x2, double y2, double kakudo,
                                                       const PrintFrameLayout& layout);

// The device rectangle of the two corners with the current pen and brush, only when it touches
// the view (Rectangled), or always (Rectangled2).
void Rectangled(RenderContext& rc, double X1, double Y1, double X2, double Y2);
void Rectangled2(RenderContext& rc, double X1, double Y1, double X2, double Y2);
// Four typed lines along the axes (BoxSenTos3; BoxSenTos3d on the antialiased context).
void BoxSenTos3(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ);
// The box turned by kakudo about its first corner, each side tested, clipped and drawn.
void BoxSenTod(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ);
// The box with the diagonal P1-P2 and sides along the axes turned by kakudo (BoxSenTod2 with the
// current pen type, BoxSenTod4a with type 1).
void BoxSenTod2(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ);
// The print frame: the first sheet as BoxSenTod2 and, when printyo is 1, the further sheets of
// the layout (BoxSenTod3; BoxSenTod32d on the antialiased context).
void BoxSenTod3(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ,
                int printyo, const PrintFrameLayout& layout);

}  // namespace kelvo
