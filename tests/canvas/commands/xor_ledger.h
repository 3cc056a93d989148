// Counts the XOR figures a canvas draws through its figure hooks, so that a test can check that
// every preview drawn was erased again (each figure drawn an even number of times).
#pragma once

#include "canvas/cad_box.h"

#include <cmath>
#include <map>
#include <string>

namespace kelvo::test {

struct XorLedger {
  std::map<std::string, int> counts;

  static std::string Key(const char* kind, std::initializer_list<double> v, uint8_t typ, const GdiPen& pen) {
    std::string k = kind;
    for (double d : v) k += "," + std::to_string(std::llround(d * 1e6));
    return k + "," + std::to_string(typ) + "," + std::to_string(pen.color) + "," + std::to_string(pen.width);
  }
  void Attach(TcadBox& box) {
    auto seg = box.figures.SenTos;
    auto arc = box.figures.Arcd2;
    box.figures.SenTos = [this, seg](TcadBox& b, double x1, double y1, double x2, double y2, uint8_t t) {
      if (b.pen.mode == PenMode::Xor) ++counts[Key("seg", {x1, y1, x2, y2}, t, b.pen)];
      if (seg) seg(b, x1, y1, x2, y2, t);
    };
    box.figures.Arcd2 = [this, arc](TcadBox& b, double x, double y, double r, double h, double s, double e, double k,
                                    uint8_t t) {
      if (b.pen.mode == PenMode::Xor) ++counts[Key("arc", {x, y, r, h, s, e, k}, t, b.pen)];
      if (arc) arc(b, x, y, r, h, s, e, k, t);
    };
  }
  // True when every XOR figure was drawn an even number of times.
  bool Balanced() const {
    for (const auto& [k, n] : counts)
      if (n % 2 != 0) return false;
    return true;
  }
  int Drawn() const {
    int n = 0;
    for (const auto& kv : counts) n += kv.second;
    return n;
  }
};

}  // namespace kelvo::test
