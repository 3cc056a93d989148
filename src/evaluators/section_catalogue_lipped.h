// Lipped channels of the section catalogue: their table, the plastic section moduli on the
// centreline model and the listing lines.
#pragma once

#include <QStringList>

#include <optional>
#include <span>

namespace kelvo {

inline constexpr int kFirstLipChannelCode = 500, kLastLipChannelCode = 543;

// One lipped channel: H depth, B flange width, C lip length, t thickness (mm); Wg (kg/m); A
// (cm²); cx, cy the centroid from the web's back (cm, cx 0); Ix, Iy (cm⁴); ix, iy (cm); Zx, Zy
// (cm³); sx, sy the shear centre from the centroid (cm, sy 0).
struct RLipChannel {
  double H, B, C, t, Wg, A, cx, cy, Ix, Iy, ix, iy, Zx, Zy, sx, sy;
};

// One lipped channel of the lipped-channel table: H, B, C, t (mm).
struct LipSize {
  double H, B, C, t;
  bool operator==(const LipSize&) const = default;
};
// The one table of lipped channels: the catalogue's rows in code order (size codes 500..543), then
// the sizes of JIS G 3350 the catalogue's tree does not list, which the member figures draw. Every
// use selects its rows from it by size.
std::span<const LipSize> LipChannelSizes();
// True when the table holds a lipped channel of these sizes.
bool HasLipChannel(double H, double B, double C, double t);

// The row of size code 500..543; nothing for any other code.
std::optional<RLipChannel> LipChannelRow(int code);

// The plastic section moduli (cm³) of a lipped channel of H, B, C, t (mm) on its centreline model:
// a web, two flanges and two lips of thickness s = t joined by four quarter arcs of centreline
// radius R = 2·s.
struct LipPlastic {
  double Zpx = 0, Zpy = 0;
};
LipPlastic LipChannelPlastic(double H, double B, double C, double t);

// The listing of the lipped channel of size code 500..543; nothing for any other code.
std::optional<QStringList> ShowLipChannel(int code);

}  // namespace kelvo
