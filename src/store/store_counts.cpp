// Per group and layer counts, the content map derived from them, the per-style text counts and
// the statistics message of the element store.
#include "store/element_store.h"

#include "platform/gui/dialogs.h"
#include "platform/format.h"
#include "platform/process_memory.h"
#include "platform/tasks.h"

#include <utility>

namespace kelvo {

namespace {

// Bounds test for the two counting calls: an element whose group or layer lies outside the tables
// is left uncounted instead of being written past their ends.
bool InTables(int32_t g, int32_t L) { return g >= 0 && g < kGroups && L >= 0 && L < kLayers; }

// One layer's class: 1 for lines only, 2 for texts only, 3 for both, 0 for neither.
uint8_t EntryOf(const RKazu& k) {
  const bool lines = k.sen > 0;
  const bool texts = k.mozi > 0;
  return lines ? (texts ? 3 : 1) : (texts ? 2 : 0);
}

// The group summary takes in one layer entry: it only ever gains a class.
uint8_t Absorb(uint8_t summary, uint8_t entry) {
  if (entry == 0) return summary;
  // The first non-empty layer sets the class and a different one makes it 3, so entries 0, 1, 2
  // lead to 0, 1, 3.
  if (summary == 0) return entry;
  return summary == entry ? summary : 3;
}

}  // namespace

// Changes only the count; Fleyson follows when senmozikaku_ko next runs for the group. A sen_mozi
// other than 1 or 2 counts nothing.
void Tdrawinp::Kazu_purasu(int32_t g, int32_t L, uint8_t sen_mozi) {
  if (!InTables(g, L)) return;
  if (sen_mozi == 1)
    ++Kazu_Data[g][L].sen;
  else if (sen_mozi == 2)
    ++Kazu_Data[g][L].mozi;
}

void Tdrawinp::Kazu_Mainasu(int32_t g, int32_t L, uint8_t sen_mozi) {
  if (!InTables(g, L)) return;
  int32_t* c = sen_mozi == 1 ? &Kazu_Data[g][L].sen : sen_mozi == 2 ? &Kazu_Data[g][L].mozi : nullptr;
  // Held at zero, so that one removal too many does not leave a negative count that later
  // additions would have to make up.
  if (c && --*c < 0) *c = 0;
}

void Tdrawinp::senmozikaku() {
  for (int g = 0; g < kGroups; ++g) senmozikaku_ko(g, -1);
}

void Tdrawinp::senmozikaku_ko(int32_t write_g, int32_t writw_L) {
  gen_write_g = write_g;
  gen_write_l = writw_L;
  if (write_g < 0 || write_g >= kGroups) return;
  uint8_t& summary = Fleyson[LeysonIndex(write_g, 16)];
  // A layer of -1 redoes the whole group from a zero summary, which is how a class can leave the
  // summary again.
  if (writw_L == -1) {
    summary = 0;
    for (int l = 0; l < kLayers; ++l) {
      const uint8_t e = EntryOf(Kazu_Data[write_g][l]);
      Fleyson[LeysonIndex(write_g, l)] = e;
      summary = Absorb(summary, e);
    }
  } else if (writw_L >= 0 && writw_L < kLayers) {
    const uint8_t e = EntryOf(Kazu_Data[write_g][writw_L]);
    Fleyson[LeysonIndex(write_g, writw_L)] = e;
    // Here the summary can only gain: if this layer drops from 3 to 1, a summary of 3 stays until
    // the group is redone with -1.
    summary = Absorb(summary, e);
  }
}

void Tdrawinp::glplay_saikochiku() {
  for (auto& group : Kazu_Data) group.fill(RKazu{0, 0});
  for (const Rdata& d : Fdata) Kazu_purasu(d.glp, d.lay, d.ztyp == DrMozi ? 2 : 1);
  // The map is derived last because it reads the finished counts.
  senmozikaku();
}

void Tdrawinp::Mnogoto_kazu_kei(int32_t NO) {
  // A style number adds one to that style, or nothing when beyond the table; a negative NO
  // recounts all elements.
  if (NO >= 0) {
    if (NO < kTextStyles) ++Monokaku_kazu[NO];
    return;
  }
  Monokaku_kazu.fill(0);
  const int32_t count = static_cast<int32_t>(Fdata.size());
  const int32_t k = count / 2;
  const Rdata* data = std::as_const(Fdata).data();
  auto countRange = [data](int32_t first, int32_t last, std::array<int32_t, kTextStyles>& table) {
    for (int32_t i = first; i <= last; ++i)
      if (data[i].ztyp == DrMozi && data[i].no < kTextStyles) ++table[data[i].no];
  };
  // Fewer than 200 elements are counted on this thread. With 201, k is 100 and the halves are [0,
  // 100] and [101, 200].
  if (k < 100) {
    countRange(0, count - 1, Monokaku_kazu);
    return;
  }
  // Two halves, each into a table of its own, added after both have ended.
  std::array<int32_t, kTextStyles> halves[2] = {};
  RunSlices(2, [&](int slice) {
    if (slice == 0)
      countRange(0, k, halves[0]);
    else
      countRange(k + 1, count - 1, halves[1]);
  });
  for (int n = 0; n < kTextStyles; ++n) Monokaku_kazu[n] = halves[0][n] + halves[1][n];
}

QString Tdrawinp::StatisticsText() const {
  return Format(QStringLiteral("Memory=%3.3fM  総要素数=%d undo_data=%d 文字数=%d undo文字数=%d 表示要素数=%d "
                               "スナップ要素数=%d"),
                {static_cast<double>(ProcessMemorySize()) / 1000000.0, static_cast<int64_t>(Fdata.size()),
                 static_cast<int64_t>(FDdata.size()), static_cast<int64_t>(FStrList.size()),
                 static_cast<int64_t>(FDStrList.size()), static_cast<int64_t>(FSakugaData.size()),
                 static_cast<int64_t>(M_SakugaData.size())});
}

void Tdrawinp::Data_kakunin() { dialogs().message(StatisticsText(), MsgKind::Information, MsgButtons::Ok); }

}  // namespace kelvo
