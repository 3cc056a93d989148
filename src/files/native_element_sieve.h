// The element records a native open keeps, decided by the reader on each record as it is decoded:
// the open's own filter first, then the store's checks and counts (FileIntake).
#pragma once

#include "store/element_store.h"

#include <cmath>

namespace kelvo {

class NativeElementSieve {
 public:
  // `hiddenLayersOut`: the records of layers whose state is hidden (0) are left out too.
  explicit NativeElementSieve(bool hiddenLayersOut = false) : hiddenLayersOut_(hiddenLayersOut) {}

  // Whether `d` stays, under the file's layer states: not a line shorter than 1e-5, nor a line or
  // arc of line type 0 or above 9, nor (when asked) one of a hidden layer, and taken by the store's
  // checks. A record that stays has its selection marks cleared.
  bool Keep(Rdata& d, const RRead_Check& states) {
    if (d.ztyp == DrSen && NullLine(d)) return false;
    if ((d.ztyp == DrSen || d.ztyp == Dren) && (d.typ == 0 || d.typ > 9)) return false;
    // The layer states are read only for a group and layer that index them; others go on to the
    // store's checks, which refuse and count them.
    if (hiddenLayersOut_ && d.glp < kGroups && d.lay < kLayers && states[LayerIndex(d.glp, d.lay)] == 0) return false;
    d.flg = 0;
    d.Pflg = 0;
    return intake_.Take(d);
  }

  // A sieve of the same filter that has kept nothing yet, for a part of the list sifted apart;
  // Join then adds what it kept after this sieve's own.
  NativeElementSieve Fresh() const { return NativeElementSieve(hiddenLayersOut_); }
  void Join(const NativeElementSieve& later) { intake_.Join(later.intake_); }

  // What the store's checks took, for Tdrawinp::Filedata_adopt of the records kept.
  const FileIntake& intake() const { return intake_; }

 private:
  // A line shorter than 1e-5: the length is worked out only when neither extent already rules it out.
  static bool NullLine(const Rdata& d) {
    const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
    if (std::abs(dx) >= 1e-5 || std::abs(dy) >= 1e-5) return false;  // the length is at least either
    return std::hypot(dx, dy) < 1e-5;
  }

  bool hiddenLayersOut_;
  FileIntake intake_;
};

}  // namespace kelvo
