// libFuzzer target for the JWS shape reader and its conversion: any input gives records and
// elements or a reason, and the elements are what a drawing can hold.
#include "shapes/jws_archive.h"
#include "shapes/shape_loader.h"

#include "fuzz_check.h"

#include <cmath>
#include <cstdint>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  kelvo::JwsContent content;
  QString why;
  const bool read = kelvo::jwsRead(bytes, content, why);
  Check(read == why.isEmpty(), "a read gives records or a reason");
  kelvo::TjwZukeiData z;
  const bool ok = z.LoadJws(bytes);
  Check(ok == z.OpenError.isEmpty(), "an open gives elements or a reason");
  Check(!ok || read, "what the reader refuses does not open");
  Check(z.All_Kazu == static_cast<int32_t>(z.LAll_Data.size()), "the count is the elements kept");
  for (const kelvo::Rdata& d : z.LAll_Data) {
    Check(d.glp < 16 && d.lay < 16 && d.typ >= 1 && d.typ <= 9 && d.col >= 1 && d.col <= 10, "attributes in range");
    if (d.ztyp == kelvo::DrMozi) Check(d.no <= 60 && d.s >= 0 && d.s < z.JwkStrList2.size(), "texts name a style and a string");
  }
  if (ok)
    for (double s : z.MaeGrupe_Scale) Check(std::isfinite(s) && s > 0, "group scales are positive numbers");
  return 0;
}
