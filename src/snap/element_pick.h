// THitSen: which element a click means, among the candidates its caller gathered near the cursor
// (the general pick with its kind and tie rules, and the pick among lines only).
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// The element pick of a click: candidates in, the chosen element and its index out.
class THitSen {
 public:
  // The cursor and the aperture (4 / Fbairitu world units; 0.8 of that for erase by click).
  THitSen(double _x, double _y, double _a);

  // A copy of the record with its index in the store's element list.
  void Add(const Rdata& sakudata, int32_t Pointbasyo);
  // The general pick: the nearest candidate within the aperture, points first come.
  void Senkeisancalc();
  // Among lines only, those lying on one straight line with a shorter one left out; accepted
  // within 2.5 world units whatever the aperture.
  void Sennomikeisancalc();

  // The distance the picks measure from the cursor to a candidate.
  double DistanceTo(const Rdata& d) const;

  double x, y;  // the cursor
  double a;     // the aperture
  int32_t s_Kazu = -1;  // not written by the picks
  int32_t Z_Kazu = -1;  // candidates added, less one
  std::vector<Rdata> ZaSakugaData;      // not filled by the picks
  std::vector<Rdata> HitZaData;         // the candidates, in the order added
  std::vector<int32_t> Pointbasyo;      // not filled by the picks
  std::vector<int32_t> HitPointbasyo;   // each candidate's index in the element list
  bool FHitaru = false;       // an element was picked
  Rdata FHitKeka;             // the picked element
  int32_t FHitpointKeka = 0;  // its index in the element list

 private:
  void Pick(size_t k);
};

// The rough nearness tests a caller applies before it adds a candidate: the element meets the
// pick square of half side a around (X, Y).
// A line: its segment (not the unbounded line through it) touches the square.
bool LineNearPoint(const Rdata& d, double X, double Y, double a);
// An arc, circle or ellipse: the point lies within a of the drawn part.
bool ArcNearPoint(const Rdata& d, double X, double Y, double a);
// A text entered into a pick as a line record of its base segment (kind line, attributes 1,
// flg 50), and the test that its base touches the pick square.
Rdata TextAsPickLine(const Rdata& t);
bool TextBaseNearPoint(const Rdata& t, double X, double Y, double a);

}  // namespace kelvo
