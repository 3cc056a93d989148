// Division of the space between two segments, or of the distance between two points, into
// lines by a count (TKansuobj) or by a pitch (TKansupitchobj).
#pragma once

#include "calc_objects/calc_records.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// Division by count. Everything is computed by the constructor; the result lines are in FZahyo
// (only their coordinates carry meaning). In the two-point form the first end of each record is
// a division point. A thickness other than 0 doubles every division line, half of it to each
// side. Input that leaves a division undefined (a count above kMaxDivisionParts, a zero scale
// where the panel thickness must be converted, results that are not finite numbers) gives an
// empty list.
class TKansuobj {
 public:
  // Segments a and b (or, with CopyHan, the two points st and Do), `bun` parts, convergence ratio
  // _syu_hi, picks st and Do choosing each segment's first end, group scale, the thickness
  // _atumi in the coordinates' units and the division panel's thickness _panelAtumi in real
  // length (divided by the scale; used when _atumi is 0 or less).
  TKansuobj(double _ax1, double _ay1, double _ax2, double _ay2, double _bx1, double _by1,
            double _bx2, double _by2, int32_t bun, double _syu_hi, double st_x, double st_y,
            double Do_x, double Do_y, double _Scale, bool CopyHan, double _atumi,
            double _panelAtumi);

  // The first segment a and the second segment b; after the computation the boundaries used.
  double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
  double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  int32_t BunkatuKazu = 0;       // the number of parts
  std::vector<RSendata> FZahyo;  // the result lines
  double SyusokuHi = 0;  // convergence ratio; 1 gives equal parts
  double Scale = 0;      // scale of the group the result is drawn in
  double Fatumi = 0;     // thickness from the caller; 0 or less uses the panel thickness
  double PanelAtumi = 0;  // the division panel's thickness, real length

 private:
  void Divide();
};

// Division by pitch. Kinds (_Syurui): 0 equal parts no wider than the pitch, 1 equal parts no
// narrower than the pitch, 2 lines one pitch apart from the first segment, 3 lines one pitch
// apart centred between the two. Computed by the constructor into FZahyo.
class TKansupitchobj {
 public:
  // As TKansuobj, with the pitch and the kind ika_izyo (_Syurui) in place of count and ratio.
  TKansupitchobj(double _ax1, double _ay1, double _ax2, double _ay2, double _bx1, double _by1,
                 double _bx2, double _by2, double pitch, uint8_t ika_izyo, double st_x,
                 double st_y, double Do_x, double Do_y, double _scale, bool CopyHan,
                 double _atumi, double _panelAtumi);

  double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
  double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  double _pitch = 0;  // a pitch of exactly 0 is kept as 100000
  int32_t FBunkatuKazu = 0;      // the number of parts
  std::vector<RSendata> FZahyo;  // the result lines
  uint8_t _Syurui = 0;           // the kind of pitch division, 0..3
  double scale = 0;              // scale of the group the result is drawn in
  bool Copy_Han = false;         // the two-point form
  double Fatumi = 0;             // thickness from the caller; 0 or less uses the panel thickness
  double PanelAtumi = 0;         // the division panel's thickness, real length

 private:
  void DivideSegments(double h);
  void DividePoints();
};

}  // namespace kelvo
