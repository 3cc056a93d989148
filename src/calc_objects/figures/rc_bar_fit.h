// How many main bars of an RC beam or column fit side by side in one row across the section, and
// the automatic number of web bars of a beam by its depth.
#pragma once

#include <QString>

#include <cstdint>

namespace kelvo {

// Which corner rule the fit check uses.
enum class RcMemberKind : uint8_t { Beam, Column };

// The section across which the bars lie, in mm: width W, cover c, margin g added to every width
// needed ("余力値").
struct RcFitSection {
  double W = 0;
  double cover = 0;
  double margin = 0;
};

// The bars of one face split into a first and a second row; `fits` false when not even two bars
// fit in the first row or the second row would hold more bars than the first.
struct RcBarRows {
  int32_t row1 = 0;
  int32_t row2 = 0;
  bool fits = true;
};

// Splits `n` bars of main bar `mainBar` ("D13".."D41") held by stirrups or hoops `stirrup`
// ("D10", "D13", "D16"; an "S" name counts as the "D" bar of its number) into rows: the first
// row takes as many bars as fit with hook kind `hook` (0..3; any other value counts as 0); two
// bars stay in the first row even when they do not fit. An unknown name sizes as 0. `n` is a
// count of a byte field (callers pass 0..255).
RcBarRows SplitBarRows(const QString& mainBar, const QString& stirrup, int32_t n, RcMemberKind kind, uint8_t hook,
                       const RcFitSection& section);

// Web bars of a beam of depth `depth` mm in automatic mode: none below 600, 2 below 900, 4 below
// 1200, 6 up to 1500, above that (depth div 300) x 2.
int32_t AutoWebBarCount(int32_t depth);

}  // namespace kelvo
