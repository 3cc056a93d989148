// The rolled steel catalogues of the steel member form (H sections, tubes, pipes, channels,
// angles, CT, I and light sections) and their row formatters: clamp, label, values.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kelvo {

// One catalogue family; the H subtypes and the eleven other pages.
enum class SteelFamily : uint8_t {
  NarrowH, MediumH, WideH, LH, Box, Pipe, LipChannel, Angle, Channel, CT, I, ThickAngle, LightChannel,
  LightAngle, LightSteel
};
inline constexpr int kSteelFamilyCount = 15;

// A formatted catalogue row: the clamped index, its label and the values in the order SH, SB,
// Stw, Stf, Sr, Sr2 (count 5 or 6; a five-value row leaves v[5] at 0).
struct SteelRow {
  int row = 0;
  QString label;
  std::array<double, 6> v{};
  int count = 5;
};

// Rows of a family.
int SteelRowCount(SteelFamily f);
// The row formatter of a family: `row` is clamped into 0..count - 1 (a negative index, as of a
// list without selection, gives row 0).
SteelRow SteelSectionRow(SteelFamily f, int row);
// The labels of every row of a family, in row order.
QStringList SteelRowLabels(SteelFamily f);
// The family of the steel form's page 1..11 (page 0 is the H page, by its subtype).
SteelFamily SteelPageFamily(int page);
// The H family of an H subtype: 0 narrow, 1 medium, 2 wide, 5 LH; others (4 free) narrow.
SteelFamily SteelHFamily(int subtype);

// The formatters under the names the form's readers know.
SteelRow NarrowHRow(int row);
SteelRow LightSteelRow(int row);

}  // namespace kelvo
