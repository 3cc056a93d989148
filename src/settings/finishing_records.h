// One room of the finishing schedule (`Rsiage`), its text fields' layout and the rules on its
// row count and use, shared by its files and the schedule drawing.
#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace kelvo {

inline constexpr int kSiageRooms = 50;          // room records the schedule holds
inline constexpr int kSiageRecordBytes = 2478;  // one room record as stored

// One room of the finishing schedule (short strings in CP932 in the files).
struct Rsiage {
  uint8_t retukazu = 0;                // 1 when the room takes three rows, else 0
  uint8_t Outsuru = 0;                 // reserved
  QString Kai;                         // floor
  std::array<QString, 3> Situmei;      // room name lines
  QString TenzyouH;                    // ceiling height
  std::array<QString, 3> Yuka;         // floor finish
  std::array<QString, 3> Habagi;       // skirting
  std::array<QString, 3> kosikabe;     // wainscot
  std::array<QString, 3> kabe;         // wall
  std::array<QString, 3> Tenzyo;       // ceiling
  std::array<QString, 3> Mawarib;      // cornice
  std::array<QString, 3> Bikou;        // remarks
  bool operator==(const Rsiage&) const = default;
};
using SiageRoom = Rsiage;
using SiageTable = std::array<Rsiage, kSiageRooms>;

// One text field of the record: where it starts, how many lines, the bytes each line can hold.
struct SiageField {
  int offset;
  int lines;
  int capacity;
};
// The ten text fields in record order: Kai, Situmei, TenzyouH, Yuka, Habagi, kosikabe, kabe,
// Tenzyo, Mawarib, Bikou.
inline constexpr int kSiageFieldCount = 10;
inline constexpr std::array<SiageField, kSiageFieldCount> kSiageFields{{{2, 1, 10},
                                                                        {13, 3, 60},
                                                                        {196, 1, 10},
                                                                        {207, 3, 126},
                                                                        {588, 3, 60},
                                                                        {771, 3, 126},
                                                                        {1152, 3, 126},
                                                                        {1533, 3, 126},
                                                                        {1914, 3, 60},
                                                                        {2097, 3, 126}}};
static_assert(kSiageFields[9].offset + 3 * (kSiageFields[9].capacity + 1) == kSiageRecordBytes);
// Line `line` of field `field` (index into kSiageFields); single-line fields ignore `line`.
inline QString& SiageText(Rsiage& r, int field, int line) {
  std::array<QString, 3>* lines = nullptr;
  switch (field) {
    case 0: return r.Kai;
    case 2: return r.TenzyouH;
    case 1: lines = &r.Situmei; break;
    case 3: lines = &r.Yuka; break;
    case 4: lines = &r.Habagi; break;
    case 5: lines = &r.kosikabe; break;
    case 6: lines = &r.kabe; break;
    case 7: lines = &r.Tenzyo; break;
    case 8: lines = &r.Mawarib; break;
    default: lines = &r.Bikou; break;
  }
  return (*lines)[static_cast<size_t>(std::clamp(line, 0, 2))];
}
inline const QString& SiageText(const Rsiage& r, int field, int line) {
  return SiageText(const_cast<Rsiage&>(r), field, line);
}

// Sets `retukazu`: 1 when a third line of the eight three-line fields is set.
inline void SetSiageRowCount(Rsiage& r) {
  bool third = false;
  for (int f = 0; f < kSiageFieldCount; ++f)
    if (kSiageFields[static_cast<size_t>(f)].lines == 3 && !SiageText(r, f, 2).isEmpty()) third = true;
  r.retukazu = third ? 1 : 0;
}
// A room counts in the schedule when its first room name, floor or wall line is set.
inline bool SiageRecordUsed(const Rsiage& r) {
  return !r.Situmei[0].isEmpty() || !r.Yuka[0].isEmpty() || !r.kabe[0].isEmpty();
}

}  // namespace kelvo
