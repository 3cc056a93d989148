// libFuzzer target for the fitting definition builder: any bytes, decoded as a definition file,
// go through the full and the thumbnail build for fittings 1..3 in each view; every build ends
// with as many elements as it counted, texts that index its string list, and nothing at all when
// it stopped at an unreadable layer.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/fitting_definition.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(const kelvo::TTateguHeiDanobj& b) {
  if (static_cast<size_t>(b.kazu) != b.TTateguData.size()) {
    std::fprintf(stderr, "kazu must count the elements built\n");
    std::abort();
  }
  if (!b.Failure.isEmpty() && (!b.TTateguData.empty() || !b.FStrData.isEmpty())) {
    std::fprintf(stderr, "a failed build keeps nothing\n");
    std::abort();
  }
  for (const kelvo::Rdata& d : b.TTateguData) {
    if (d.ztyp == kelvo::DrMozi && (d.s < 0 || d.s >= b.FStrData.size())) {
      std::fprintf(stderr, "a text must index the string list\n");
      std::abort();
    }
    if (d.ztyp == kelvo::DrMozi && d.no > 60) {
      std::fprintf(stderr, "a text style lies in 0..60\n");
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = kelvo::DefinitionFileLines(bytes);
  for (uint8_t type = 0; type <= 2; ++type) {
    for (uint8_t ban = 1; ban <= 3; ++ban) {
      kelvo::RFirstData5Rec f;
      f.Tate_Type = type;
      f.Taichi_ban = ban;
      kelvo::TTateguHeiDanobj full(50, f);
      full.HeimenKeisan(lines);
      Check(full);
      kelvo::TTateguHeiDanobj thumb(50, f);
      thumb.HeimenKeisanview(lines, ban, 800);
      Check(thumb);
    }
  }
  return 0;
}
