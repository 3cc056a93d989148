// libFuzzer target for the program's own shape files: the first byte chooses the layout (".sk3",
// ".sk2", ".skt"), the rest is the file. Both readers give elements or a reason, and a ".sk3"
// file that opens writes back into a file that opens to the same records.
#include "shapes/native_shape_file.h"

#include "fuzz_check.h"

#include <cstdint>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto layout = static_cast<kelvo::NativeShapeLayout>(data[0] % 3);
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  kelvo::TjwZukeiData z;
  const bool ok = z.LoadNativeShape(bytes, layout);
  Check(ok == z.OpenError.isEmpty(), "an open gives elements or a reason");
  Check(z.All_Kazu == static_cast<int32_t>(z.LAll_Data.size()), "the count is the elements kept");
  const kelvo::TRRmoziretu2 styles = kelvo::DefaultShapeTextStyles();
  kelvo::TXzukeiFileObj f;
  const bool opened = f.Zukei_OpenBytes(bytes, layout, styles);
  Check(opened == ok, "the file object and the loader agree");
  if (!opened || f.Zu_Data.empty() || layout != kelvo::NativeShapeLayout::Current) return 0;
  kelvo::TXzukeiFileObj w;
  for (const kelvo::Rdata& d : f.Zu_Data) w.DataInput(d, 0, 0, f.Scale, f.SList, f.Mymoziretu);
  const QByteArray image = w.SaveImage();
  if (image.isEmpty()) return 0;  // beyond the 16-bit limits of the string table
  kelvo::TXzukeiFileObj back;
  Check(back.Zukei_OpenBytes(image, layout, styles), "a written file opens");
  Check(back.Zu_Data.size() == f.Zu_Data.size(), "every record comes back");
  for (size_t i = 0; i < f.Zu_Data.size(); ++i) {
    kelvo::Rdata want = f.Zu_Data[i];
    if (want.ztyp == kelvo::DrMozi) want.s = back.Zu_Data[i].s;
    Check(kelvo::SerializeRdata(want) == kelvo::SerializeRdata(back.Zu_Data[i]), "records come back unchanged");
    if (want.ztyp == kelvo::DrMozi)
      Check(back.SList.value(back.Zu_Data[i].s) == f.SList.value(f.Zu_Data[i].s), "texts keep their strings");
  }
  return 0;
}
