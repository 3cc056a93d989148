// libFuzzer target for the clipboard element stock: any bytes another program leaves under the
// stock's format are either refused with a message and nothing read, or give records a drawing
// can hold, each text naming a string the stock brought, and paste into the copy buffer (which
// leaves out lines too short to keep).
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "store/clipboard_stock.h"

#include "fuzz_check.h"

#include <cmath>
#include <cstdint>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelvo::ScopedMemoryClipboard clip;
  kelvo::ScopedScriptedDialogs dlg;
  clip->setFormatData(kelvo::StockFormatName(0),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  kelvo::TDDGObject in;
  in.DataOutput(kelvo::TRmoziretu{}, 0);
  const bool read = in.FData_kazu > 0;
  Check(in.FData_kazu >= 0 && static_cast<size_t>(in.FData_kazu) == (read ? in.FRecords.size() : 0),
        "the count is the records read");
  Check(read || in.FRecords.empty(), "a refused stock gives no records");
  for (const kelvo::Rdata& d : in.FRecords) {
    Check(d.glp < kelvo::kGroups && d.lay < kelvo::kLayers, "groups and layers within the tables");
    switch (d.ztyp) {
      case kelvo::DrSen: Check(std::isfinite(d.x1 + d.y1 + d.x2 + d.y2), "finite lines"); break;
      case kelvo::DrMozi:
        Check(d.no < kelvo::kTextStyles && d.s >= 0 && d.s < in.FStrings.size(), "texts name a style and a string");
        break;
      case kelvo::Dren: Check(std::isfinite(d.ex1 + d.ey1 + d.r), "finite arcs"); break;
      case kelvo::DrTen: Check(std::isfinite(d.tx1 + d.ty1), "finite points"); break;
      default: Check(false, "only the four kinds a stock carries");
    }
  }
  kelvo::Tdrawinp store;
  in.PasteIntoCopyBuffer(store);
  Check(store.FCopydata.size() <= in.FRecords.size(), "nothing pasted that was not read");
  for (const kelvo::Rdata& d : store.FCopydata)
    if (d.ztyp == kelvo::DrMozi) Check(d.s >= 0 && d.s < store.FDDStrList.size(), "pasted texts name a string");
  return 0;
}
