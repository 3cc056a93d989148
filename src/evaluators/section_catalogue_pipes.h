// Round steel pipes of the section catalogue: the ring's properties by size code and the listing.
#pragma once

#include <QStringList>

#include <optional>

namespace kelvo {

inline constexpr int kFirstRoundPipeCode = 350, kLastRoundPipeCode = 496, kFreeRoundPipeSetupCode = 497;

// One round pipe: D, t (mm), A (cm²), Wg (kg/m), I (cm⁴), Z (cm³), i (cm), Zp (cm³).
struct RRoundPipe {
  double D, t, A, Wg, I, Z, i, Zp;
};

// The row of size code 350..496: the ring of outer diameter D and wall t, A to four significant
// figures and the rest to three; nothing for any other code.
std::optional<RRoundPipe> RoundPipeRow(int code);

// True when the catalogue lists a round pipe of outer diameter D and wall t (mm): the member
// figures select their pipes through it.
bool HasRoundPipe(double D, double t);
// The free-size round pipe's input headings: "D(mm)", "t(mm)" and three empty columns.
QStringList RoundPipeTitles();

// The listing of the round pipe of size code 350..496, or the free-size node's zero listing for
// 497; nothing for any other code.
std::optional<QStringList> ShowRoundPipe(int code);

}  // namespace kelvo
