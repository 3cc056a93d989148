// THitzakei: the snap-point evaluation of one right click over copies of the candidate elements
// (end points, crossings, arc ends, centres and points on lines, nearest to the cursor).
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// The crossing of two ellipses nearest the cursor and the crossing of a segment with an ellipse
// near the cursor's direction, by chord chains around that direction; the same points as the
// TDaenKoten routines, found without testing the chords that cannot meet.
bool EllipsePairCrossing(const Rdata& e1, const Rdata& e2, double mouse_x, double mouse_y,
                         double bairitu, Tpointdbl& point);
bool LineEllipseCrossing(const Rdata& line, const Rdata& e, double mouse_x, double mouse_y,
                         Tpointdbl& point);

class THitzakei {
 public:
  // The cursor, the aperture (half side of the square around the cursor), the snap mode (10
  // switches the lone-figure centre rule off) and the view scale for the ellipse routines.
  THitzakei(double _x, double _y, double _a, uint8_t _hit_typ, double _bairitu);

  void Add(const Rdata& _sakudata);
  // The reference segment for the point-on-line search and its mode: kaisiten true takes the
  // foot of the perpendicular from the cursor, false the crossing with the reference line.
  void SenZyoutenZainp(double _sx1, double _sy1, double _sx2, double _sy2, bool _kaisiten);

  // The full evaluation; han true leaves the crossings of two lines out.
  void Zakeisancalc(bool han);
  // The point-on-line evaluation alone.
  void Zakeisancalc2(bool han);

  double xx, yy;
  double a;
  uint8_t hit_typ2;
  int32_t s_Kazu = -1;
  int32_t Z_Kazu = -1;
  double Encyoku_L = 1e9;
  double Encyoku_x = 0, Encyoku_y = 0;
  // A point-on-line result exists (a foot at the origin is a result like any other).
  bool Encyoku_han = false;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  bool kaisiten = false;
  std::vector<Rdata> ZaSakugaData;
  std::vector<Tpointdbl> HitZaData;
  bool entan_han = false;
  bool Sentan_han = false;
  double _bai;
  bool dbl_han = false;
  Tpointdbl FHitKeka;
  bool FHitaru = false;
  bool FHitSenzyou = false;
  Rdata FSenzyouSen;
  Rdata FSenzyouSen1;
  bool FENcenterhan = false;
  bool FENtanhan = false;
  Rdata FENCData;

  // The evaluators, in the order the full evaluation runs them. Each appends at most one point,
  // its nearest, to HitZaData; the ones that report return whether they found a point.
  bool Tenkeisan();
  void SentanHantei();
  void Sentankeisan();
  void SenSenKotenkeisan();
  void EnEnKotenkeisan();
  void Encyokukeisan();
  void Entankeisan();
  void SenEnKotenkeisan();
  bool EnCenterSyutoku(Tpointdbl& centre);

  // Inside the aperture square, bounds included.
  bool InAperture(double px, double py) const;
};

}  // namespace kelvo
