// libFuzzer target for the shape loader's fittings and line-symbol opens: the first byte chooses
// the view of a fittings file (0 plan, 1 section, 2 elevation) or a line-symbol file (3), the rest
// is the file. Items 1..3 are built; an open gives elements or a reason, and one that fails keeps
// nothing.
#include "calc_objects/figures/definition_file.h"
#include "shapes/shape_loader.h"

#include "fuzz_check.h"

#include <cmath>
#include <cstdint>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0] % 4;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QStringList lines = kelvo::DefinitionFileLines(bytes);
  for (uint8_t number = 1; number <= 3; ++number) {
    kelvo::TjwZukeiData z;
    bool ok = false;
    if (kind == 3) {
      ok = z.LoadLineSymbolDefinition(lines, number);
    } else {
      kelvo::RFirstData5Rec fittings;
      fittings.Tate_Type = kind;
      ok = z.LoadFittingDefinition(lines, number, fittings);
    }
    Check(ok == z.OpenError.isEmpty(), "an open gives elements or a reason");
    Check(z.All_Kazu == static_cast<int32_t>(z.LAll_Data.size()), "the count is the elements kept");
    Check(z.Scale_Bunbo == 50, "definition shapes are drawn at 1:50");
    if (!ok) {
      Check(z.LAll_Data.empty() && z.JwkStrList2.isEmpty() && z.TateguSousu == 0, "a failed open keeps nothing");
      Check(z.Left_x == 0 && z.Left_y == 0 && z.Right_x == 0 && z.Right_y == 0, "a failed open keeps no box");
      continue;
    }
    const bool finite = std::isfinite(z.Left_x) && std::isfinite(z.Left_y) && std::isfinite(z.Right_x) &&
                        std::isfinite(z.Right_y);
    if (finite) Check(z.Left_x <= z.Right_x && z.Left_y <= z.Right_y, "the box runs from its smaller corner");
  }
  return 0;
}
