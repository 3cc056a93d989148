// THitSen: which element a click means, among the candidates its caller gathered near the cursor
// (the general pick with its kind and tie rules, and the pick among lines only).
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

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

  double x, y;
  double a;
  int32_t s_Kazu = -1;
  int32_t Z_Kazu = -1;
  std::vector<Rdata> ZaSakugaData;
  std::vector<Rdata> HitZaData;
  std::vector<int32_t> Pointbasyo;
  std::vector<int32_t> HitPointbasyo;
  bool FHitaru = false;
  Rdata FHitKeka;
  int32_t FHitpointKeka = 0;

 private:
  void Pick(size_t k);
};

}  // namespace kelvo
