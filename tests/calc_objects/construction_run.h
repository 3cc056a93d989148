// Drives the construction engine as the canvas does: the engine is made at the first pick, every
// move computes, every further pick computes at its point and adds the point the engine kept.
#pragma once

#include "calc_objects/construction/construction_engine.h"
#include "line_element.h"
#include "settings/program_settings.h"
#include "support/element_builders.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace kelvo::test {

inline Rdata PointElement(double x, double y) {
  Rdata d;
  d.ztyp = DrTen;
  d.tx1 = x;
  d.ty1 = y;
  return d;
}

inline bool SameBytes(const Rdata& a, const Rdata& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameElements(const std::vector<Rdata>& a, const std::vector<Rdata>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameBytes(a[i], b[i])) return false;
  return true;
}

// The dimension settings as the settings file gives them by default, and a plain value style 3.
inline void DefaultDimensionSettings(ProgramSettings& s) {
  DimensionSettingsRec& d = s.dimension;
  d.set_strNo(3);
  d.set_PenNo(1);
  d.set_TenNo(1);
  d.set_Ataiaki(0.5f);
  d.set_AtaiDe(0);
  d.set_YaNagasa(1.5f);
  d.set_YaKakudo(15);
  d.set_Kanma(1);
}

struct ConstructionRun {
  ProgramSettings values;  // what every computation of the run is given
  std::array<Rmoziretu2, 61> styles{};
  std::optional<TRenSunpoSenobj> e;
  double scale = 1;

  explicit ConstructionRun(uint8_t kind) {
    DefaultDimensionSettings(values);
    values.command.set_ConstructionKind(kind);
    for (Rmoziretu2& s : styles) s.Haba = 20, s.takasa = 20, s.Pitch = 0;
  }
  DimensionSettingsRec& dim() { return values.dimension; }
  // The run's settings as a computation takes them.
  ConstructionSettings given() const { return ConstructionSettings::Of(values); }
  TRenSunpoSenobj& engine() { return *e; }
  // The first pick: the engine is made with the styles and takes the element hit.
  void First(double x, double y, const Rdata& hit) {
    e.emplace(styles);
    e->Settings = given();  // what the value texts use before the first computation
    e->Add(x, y, true, hit.ztyp != DrTen, hit);
  }
  void Move(double x, double y) { e->Keisan(x, y, 0, 0, 0, scale, given()); }
  // A later pick as a hand makes it: a move onto the point, the click's computation there, and
  // the pick recorded where the engine says.
  void Pick(double x, double y) {
    Move(x, y);
    Move(x, y);
    e->Add(e->Last_point.x, e->Last_point.y, true, false, PointElement(e->Last_point.x, e->Last_point.y));
  }
};

}  // namespace kelvo::test
