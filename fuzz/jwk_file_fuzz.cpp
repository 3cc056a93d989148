// libFuzzer target for the JWK shape-library reader: any input gives elements or a reason, and
// what it gives is what a drawing can hold.
#include "shapes/shape_loader.h"

#include "fuzz_check.h"

#include <cmath>
#include <cstdint>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  kelvo::TjwZukeiData z;
  const bool ok = z.LoadJwk(bytes);
  Check(ok == z.OpenError.isEmpty(), "an open gives elements or a reason");
  Check(z.All_Kazu == static_cast<int32_t>(z.LAll_Data.size()), "the count is the elements kept");
  Check(ok || (z.LAll_Data.empty() && z.Left_x == 0 && z.Right_x == 0), "a refused open leaves nothing");
  for (const kelvo::Rdata& d : z.LAll_Data) {
    Check(d.glp < 16 && d.lay < 16, "groups and layers within the tables");
    if (d.ztyp == kelvo::DrMozi) Check(d.no <= 60 && d.s >= 0 && d.s < z.JwkStrList2.size(), "texts name a style and a string");
  }
  Check(std::isfinite(z.Scale_Bunbo) && (!ok || z.Scale_Bunbo > 0), "a usable scale");
  return 0;
}
