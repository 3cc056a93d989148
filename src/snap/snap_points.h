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

// The snap-point evaluation: collects copies of the candidate elements, runs the evaluators and
// leaves the chosen point in FHitKeka.
class THitzakei {
 public:
  // The cursor, the aperture (half side of the square around the cursor), the snap mode (10
  // switches the lone-figure centre rule off) and the view scale for the ellipse routines.
  THitzakei(double _x, double _y, double _a, uint8_t _hit_typ, double _bairitu);

  // Adds a copy of one candidate element.
  void Add(const Rdata& _sakudata);
  // The reference segment for the point-on-line search and its mode: kaisiten true takes the
  // foot of the perpendicular from the cursor, false the crossing with the reference line.
  void SenZyoutenZainp(double _sx1, double _sy1, double _sx2, double _sy2, bool _kaisiten);

  // The full evaluation; han true leaves the crossings of two lines out.
  void Zakeisancalc(bool han);
  // The point-on-line evaluation alone.
  void Zakeisancalc2(bool han);

  double xx, yy;       // the cursor
  double a;            // the aperture: half side of the square around the cursor
  uint8_t hit_typ2;    // the snap mode (10: no lone-figure centre)
  int32_t s_Kazu = -1;  // candidates added, less one
  int32_t Z_Kazu = -1;  // points found by the evaluators, less one
  double Encyoku_L = 1e9;  // measure of the best point-on-line result so far
  double Encyoku_x = 0, Encyoku_y = 0;  // the best point-on-line result
  // A point-on-line result exists (a foot at the origin is a result like any other).
  bool Encyoku_han = false;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;  // the reference segment of the point-on-line search
  bool kaisiten = false;  // point-on-line by the perpendicular foot (true) or the crossing (false)
  std::vector<Rdata> ZaSakugaData;  // the candidate elements
  std::vector<Tpointdbl> HitZaData;  // each evaluator's nearest point, in evaluation order
  bool entan_han = false;   // a line-arc crossing was found
  bool Sentan_han = false;  // some line end lies inside the aperture
  double _bai;              // the view scale
  bool dbl_han = false;     // reset by each evaluation, not set otherwise
  Tpointdbl FHitKeka;       // the snapped point
  bool FHitaru = false;     // a snap point was found
  bool FHitSenzyou = false;  // the result is a point on a line (FHitKeka from the point-on-line search)
  Rdata FSenzyouSen;        // the line whose crossing with the reference line was taken
  Rdata FSenzyouSen1;       // spare line record, not written
  bool FENcenterhan = false;  // the result is an arc's centre
  bool FENtanhan = false;     // an arc end was found
  Rdata FENCData;             // the arc whose centre was taken

  // The evaluators, in the order the full evaluation runs them. Each appends at most one point,
  // its nearest, to HitZaData; the ones that report return whether they found a point.
  bool Tenkeisan();          // points (DrTen) inside the aperture
  void SentanHantei();       // sets Sentan_han: whether any line end lies inside the aperture
  void Sentankeisan();       // line ends
  void SenSenKotenkeisan();  // crossings of two lines
  void EnEnKotenkeisan();    // crossings of two circles or ellipses
  void Encyokukeisan();      // point on a line (perpendicular foot or crossing with the reference)
  void Entankeisan();        // ends of arcs
  void SenEnKotenkeisan();   // crossings of a line with a circle or ellipse
  bool EnCenterSyutoku(Tpointdbl& centre);  // the centre of the first circle or arc

  // Inside the aperture square, bounds included.
  bool InAperture(double px, double py) const;
};

}  // namespace kelvo
