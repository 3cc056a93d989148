// The finishing schedule file "siage.stc": its room records' short strings, read from bytes with
// every length held to its field, and the room list the leader-text form browses.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

inline constexpr int kSiageRooms = 50;             // room records the file holds
inline constexpr int kSiageRecordBytes = 2478;     // one room record (`Rsiage`)
// A 4-byte integer, the rooms and one more record: a longer file is read only this far.
inline constexpr int64_t kSiageFileBytes = 4 + int64_t{kSiageRooms + 1} * kSiageRecordBytes;
static_assert(kSiageFileBytes == 126382);

// The texts of one room record (short strings in CP932).
struct SiageRoom {
  QString Kai;                         // floor
  std::array<QString, 3> Situmei;      // room name lines
  QString TenzyouH;                    // ceiling height
  std::array<QString, 3> Yuka;         // floor finish
  std::array<QString, 3> Habagi;       // skirting
  std::array<QString, 3> kosikabe;     // wainscot
  std::array<QString, 3> kabe;         // wall
  std::array<QString, 3> Tenzyo;       // ceiling
  std::array<QString, 3> Mawarib;      // cornice
};

// The 50 room records of a file's bytes. Bytes missing at the end read as zeros (empty records);
// a length byte larger than its field's capacity reads only to the end of the field.
std::vector<SiageRoom> ReadSiageRooms(const QByteArray& bytes);

// The room list: for each room with a first name a separator, the floor and ceiling height line,
// "[ 室名 ]" and that name; its other names; then each finishing group with a first line, under
// its header, with its lines.
QStringList SiageRoomLines(const std::vector<SiageRoom>& rooms);

}  // namespace kelvo
