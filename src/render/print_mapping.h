// The world-to-printer mapping: the print frame, the printer's geometry and the print options a
// printing pass reads, with the mapping of world points to printer pixels and the frame's box.
#pragma once

#include "render/render_context.h"
#include "platform/angle_units.h"

#include <QPoint>

#include <cmath>

#include <cstdint>

namespace kelvo {

// Printer pixels are held within this bound, so that far elements never overflow the device's
// integer coordinates (nor a difference of two of them).
inline constexpr int32_t kPrintPixelLimit = 1 << 28;

namespace print_detail {
// A printer pixel coordinate: fractions dropped toward zero, held within the limit, NaN as 0.
inline int32_t PixelOf(double v) {
  constexpr double lim = kPrintPixelLimit;
  if (v >= lim) return kPrintPixelLimit;
  if (v <= -lim) return -kPrintPixelLimit;
  return v == v ? int32_t(v) : 0;
}
}  // namespace print_detail

struct PrintMapping;

// The world-to-printer mapping's constants taken once, for mapping many points (the arc renderers
// map millions a page): the same pixels as PrintMapping::WorldToPrintPixel, which maps through it.
class PrintPixelMap {
 public:
  explicit PrintPixelMap(const PrintMapping& m);
  QPoint operator()(double x, double y) const {
    const QPointF p = Exact(x, y);
    return QPoint(print_detail::PixelOf(p.x()), print_detail::PixelOf(p.y()));
  }
  // The same place before its fractions are dropped: the pixel a point falls in is the one whose
  // box [x, x + 1) x [y, y + 1) holds this point (for places on the page).
  QPointF Exact(double x, double y) const {
    if (turned_) {
      // A quarter turn through the sine and cosine of pi/2, as every page of a turned print has had.
      const double c = std::cos(kPi / 2), sn = std::sin(kPi / 2);
      const double dx = x - left_x_, dy = y - left_y_;
      x = left_x_ + dx * c - dy * sn;
      y = left_y_ + dx * sn + dy * c;
      x += shift_;
    }
    return QPointF(kx_ * (x - left_x_), height_ - ky_ * (y - left_y_));
  }
  // How a world step (dx, dy) moves the place Exact gives: by (xx·dx + xy·dy, yx·dx + yy·dy).
  void Linear(double& xx, double& xy, double& yx, double& yy) const {
    double c = 1, sn = 0;
    if (turned_) c = std::cos(kPi / 2), sn = std::sin(kPi / 2);
    xx = kx_ * c, xy = -kx_ * sn;
    yx = -ky_ * sn, yy = -ky_ * c;
  }

 private:
  double left_x_, left_y_, kx_, ky_, height_, shift_;
  bool turned_;
};

// One print frame on one printer page. The canvas keeps these fields under the same names and
// hands a pass a copy, so a pass that moves the frame to a sheet leaves the canvas's frame alone.
struct PrintMapping {
  // The near corner (the mapping's origin and the pivot of the frame angle) and the far corner,
  // already turned by pri_kakudo about the near one, in world millimetres.
  double Pleft_x = 0, Pleft_y = 0, PRight_x = 0, PRight_y = 0;
  double pri_kakudo = 0;          // frame angle in degrees, counter-clockwise
  double FPrintbairitu = 1;       // printed millimetres per world millimetre
  double Pmm_x = 0, Pmm_y = 0;    // printer pixels per millimetre
  double Print_width = 0, Print_Height = 0;  // printable page in millimetres
  int32_t Print_HeightPixel = 0;  // printable page height in printer pixels
  bool FPrintKaiten = false;      // the page is turned: the frame's width runs up the page
  uint8_t Fprint_htyp = 0;        // 1 two sheets, 2 four sheets, 3 tiles, other one sheet
  int32_t Fpaki_x = 0, Fpaki_y = 0;      // gaps between sheets, world millimetres
  int32_t Fpr_mai_x = 1, Fpr_mai_y = 1;  // tile columns and rows
  uint8_t FPrintSenno = 0;        // the one pen printed in its colour under colour rule 3
  uint8_t FPrintMozino = 0;       // the one text style printed in its colour under text rule 3
  bool FpriMoziOkime = false;     // texts printed 10 per cent larger
  bool FStrWakuView = false;      // texts after every other element, over bands or with shadows
  bool FBitDrawtyp = false;       // pictures after the elements (false: before the fills)

  // Takes over the printer's geometry: dots per inch, printable size in millimetres, print scale
  // and printable height in printer pixels.
  void PrintSet(double Dot_x, double Dot_y, double _width, double _height, double _Pbairitu, int32_t _HPixel) {
    Pmm_x = Dot_x / 25.4;
    Pmm_y = Dot_y / 25.4;
    Print_HeightPixel = _HPixel;
    FPrintbairitu = _Pbairitu;
    Print_width = _width;
    Print_Height = _height;
  }
  // Changes the printable size only.
  void Printsize_hen(double _width, double _height) {
    Print_width = _width;
    Print_Height = _height;
  }

  // The printer pixel of a world point (fractions dropped toward zero, held within
  // kPrintPixelLimit). A turned page first turns the point a quarter turn about the near corner.
  QPoint WorldToPrintPixel(double x, double y) const { return PrintPixelMap(*this)(x, y); }

  // The axis-parallel box the renderers test elements against, smallest corner first: the frame's
  // corners, or for a turned frame the bounding box of its corners turned back by pri_kakudo.
  WorldBox FrameBox() const;
  // The world box the printable page covers (in the frame's own axes), for skipping work that
  // cannot reach the page.
  WorldBox PageBox() const;
  // A point turned back by pri_kakudo (wrapped once into [0, 360)) about the near corner, into
  // the frame's own axes.
  void TurnIntoFrame(double x, double y, double& fx, double& fy) const;

  friend bool operator==(const PrintMapping&, const PrintMapping&) = default;
};

// Pmm * s and Print_width / s taken once: the products and quotient the mapping always formed.
inline PrintPixelMap::PrintPixelMap(const PrintMapping& m)
    : left_x_(m.Pleft_x),
      left_y_(m.Pleft_y),
      kx_(m.Pmm_x * m.FPrintbairitu),
      ky_(m.Pmm_y * m.FPrintbairitu),
      height_(m.Print_HeightPixel),
      shift_(m.Print_width / m.FPrintbairitu),
      turned_(m.FPrintKaiten) {}

}  // namespace kelvo
