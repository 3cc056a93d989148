// libFuzzer target for the finishing schedule file reader: any input gives 50 rooms whose
// strings stay within their fields, and the room list is made from them.
#include "files/finishing_schedule_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::vector<kelvo::SiageRoom> rooms = kelvo::ReadSiageRooms(bytes);
  if (rooms.size() != static_cast<size_t>(kelvo::kSiageRooms)) {
    std::fprintf(stderr, "a read must give every room\n");
    std::abort();
  }
  for (const kelvo::SiageRoom& room : rooms)
    for (const QString& s : room.Yuka)
      if (s.size() > 126) {
        std::fprintf(stderr, "a string must stay within its field\n");
        std::abort();
      }
  (void)kelvo::SiageRoomLines(rooms);
  return 0;
}
