// libFuzzer target for the finishing schedule's readers: the working file "siage.stc" (rooms and
// room list, record number and held record), the data file (".sdt") and the registered word
// lists. Any input gives records whose strings stay within their fields and that write back to
// their files' exact sizes.
#include "files/finishing_schedule_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void CheckRecord(const kelvo::Rsiage& r) {
  for (int f = 0; f < kelvo::kSiageFieldCount; ++f)
    for (int line = 0; line < kelvo::kSiageFields[static_cast<size_t>(f)].lines; ++line)
      if (kelvo::SiageText(r, f, line).size() > kelvo::kSiageFields[static_cast<size_t>(f)].capacity)
        Fail("a string must stay within its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::vector<kelvo::SiageRoom> rooms = kelvo::ReadSiageRooms(bytes);
  if (rooms.size() != static_cast<size_t>(kelvo::kSiageRooms)) Fail("a read must give every room");
  for (const kelvo::SiageRoom& room : rooms) CheckRecord(room);
  (void)kelvo::SiageRoomLines(rooms);

  int32_t number = -1;
  kelvo::SiageTable table{};
  kelvo::Rsiage held;
  kelvo::ReadSiageWorkingFile(bytes, number, table, held);
  if (number < 0 || number >= kelvo::kSiageRooms) Fail("the record number must be a record");
  for (const kelvo::Rsiage& r : table) CheckRecord(r);
  CheckRecord(held);
  if (kelvo::WriteSiageWorkingFile(number, table, held).size() != kelvo::kSiageFileBytes)
    Fail("the working file has one size");

  kelvo::SiageTable dataFile{};
  if (kelvo::ReadSiageDataFile(bytes, dataFile)) {
    for (const kelvo::Rsiage& r : dataFile) CheckRecord(r);
    if (kelvo::WriteSiageDataFile(dataFile).size() != kelvo::kSiageDataFileBytes) Fail("the data file has one size");
  }

  const kelvo::SiageWordLists lists = kelvo::ReadSiageWordFile(bytes);
  (void)kelvo::WriteSiageWordFile(lists);
  return 0;
}
