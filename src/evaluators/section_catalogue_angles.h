// Equal and unequal angles of the section catalogue: their tables, the equal angle's plastic
// section modulus and the listings.
#pragma once

#include <QStringList>

#include <optional>

namespace kelvo {

inline constexpr int kFirstEqualAngleCode = 550, kLastEqualAngleCode = 591;
inline constexpr int kFirstUnequalAngleCode = 670, kLastUnequalAngleCode = 682;

// The plastic section modulus (cm³) of an equal angle of legs H and B, thickness t, root fillet r1
// and leg-tip rounding r2 (mm), about the axis parallel to the leg B; `yp` gets the equal-area
// axis's distance from that leg's outer face (cm).
double EqualAngleZp(double H, double B, double t, double r1, double r2, double* yp = nullptr);

// One angle of the catalogue's tables: legs H and B, thickness t, root fillet r1 and leg-tip
// rounding r2 (mm).
struct AngleSize {
  double H, B, t, r1, r2;
};
// The angle of these sizes, equal (codes 550..591) or unequal (670..682), with its radii; nothing
// when the tables have none. The member figures select their angles through it.
std::optional<AngleSize> FindAngle(double H, double B, double t);

// The listing of the equal angle of size code 550..591; nothing for any other code.
std::optional<QStringList> ShowEqualAngle(int code);
// The listing of the unequal angle of size code 670..682; nothing for any other code.
std::optional<QStringList> ShowUnequalAngle(int code);

}  // namespace kelvo
