// TSennakanukiobj: the middle cut of one picked line at its nearest crossings on either side of
// the click, and the cut at crossings of the lines passing a small square around a click.
#pragma once

#include "calc_objects/calc_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// One object serves one command step. Middle cut: create with the click, the picked line and
// _LR 0 (keep the picked part) or 1 (remove it); Add every cutting element; KeiSan; read
// NSenData. Cut at crossings: create with _LR 2 or more, write KoHani_a, KoAdd every candidate
// line, kosetuKeiSan, read NSenData. Coordinates are world millimetres.
//
// The picked line runs from A (x1, y1) to B (x2, y2); O is the foot of the click on its line.
// The first-end half is O-A, the second-end half O-B; CA and CB are the crossings nearest O on
// each half (A and B while none is found).
class TSennakanukiobj {
 public:
  TSennakanukiobj(double _x, double _y, const Rdata& _MotosenData, uint8_t _LR);

  // Offers a cutting line, circle, arc or ellipse to the middle cut; other kinds are ignored.
  void Add(const Rdata& _atariData);
  // Fills NSenData with what remains of the picked line.
  void KeiSan();
  // Appends a line to the work list of the cut at crossings; other kinds are ignored.
  void KoAdd(const Rdata& _atariData);
  // Fills NSenData with the cut pieces (flg 2) and then the untouched lines (flg 0), and empties
  // the work list.
  void kosetuKeiSan();

  bool Hantei() const { return FHantei; }                         // the pick was accepted
  const std::vector<Rdata>& NSenData() const { return FNSenData; }  // the result elements

  // The crossing of the segment a1-a2 with a circle, ellipse or arc (its chords first, then the
  // exact point); false when they do not meet. Ends of a1-a2 within 5 % of its length count.
  static bool SegmentArcCrossing(double a1x, double a1y, double a2x, double a2y, const Rdata& arc,
                                 double& px, double& py);

  uint8_t LR = 0;         // 0 keep the picked part, otherwise remove it
  int32_t L_atari = 0;    // crossings found on the first-end half
  int32_t R_atari = 0;    // crossings found on the second-end half
  Rdata Motosen;          // the line to cut
  double ox = 0, oy = 0;  // O
  double LLx = 0, LLy = 0;  // A; in the cut at crossings the click point
  double RRx = 0, RRy = 0;  // B
  double Lx1 = 0, Ly1 = 0, Lx2 = 0, Ly2 = 0;  // first-end half: O and CA
  double Rx1 = 0, Ry1 = 0, Rx2 = 0, Ry2 = 0;  // second-end half: O and CB
  int32_t MoKazu = -1;    // index of the last work-list entry, -1 when empty
  uint8_t En_han = 0;     // kind of the element to cut: 0 a line
  // The work list of the cut at crossings; flg 0 passes the square, 1 does not, 10 was cut.
  std::vector<Rdata> motoData;
  double KoHani_a = 0;    // half width of the square of the cut at crossings (set by the caller)

 private:
  bool FHantei = false;
  std::vector<Rdata> FNSenData;
};

}  // namespace kelvo
