// The finishing schedule file's room records and the room list made from them.
#include "files/finishing_schedule_file.h"

#include "platform/charset.h"

#include <algorithm>

namespace kelvo {
namespace {

// The short string at `offset` of the record starting at `record`, of at most `capacity` bytes.
QString ShortString(const QByteArray& bytes, qsizetype record, int offset, int capacity) {
  const qsizetype at = record + offset;
  if (at >= bytes.size()) return {};
  const int length = std::min<int>(static_cast<uint8_t>(bytes[at]), capacity);
  // A file that ends inside the string gives the bytes it has.
  const qsizetype present = std::clamp<qsizetype>(bytes.size() - (at + 1), 0, length);
  return FromCp932(bytes.mid(at + 1, present));
}

void Lines(const QByteArray& bytes, qsizetype record, std::array<QString, 3>& out, int first, int step,
           int capacity) {
  for (int i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = ShortString(bytes, record, first + i * step, capacity);
}

}  // namespace

std::vector<SiageRoom> ReadSiageRooms(const QByteArray& bytes) {
  std::vector<SiageRoom> rooms(kSiageRooms);
  for (int r = 0; r < kSiageRooms; ++r) {
    const qsizetype record = 4 + qsizetype{r} * kSiageRecordBytes;
    SiageRoom& room = rooms[static_cast<size_t>(r)];
    room.Kai = ShortString(bytes, record, 2, 10);
    Lines(bytes, record, room.Situmei, 13, 61, 60);
    room.TenzyouH = ShortString(bytes, record, 196, 10);
    Lines(bytes, record, room.Yuka, 207, 127, 126);
    Lines(bytes, record, room.Habagi, 588, 61, 60);
    Lines(bytes, record, room.kosikabe, 771, 127, 126);
    Lines(bytes, record, room.kabe, 1152, 127, 126);
    Lines(bytes, record, room.Tenzyo, 1533, 127, 126);
    Lines(bytes, record, room.Mawarib, 1914, 61, 60);
  }
  return rooms;
}

QStringList SiageRoomLines(const std::vector<SiageRoom>& rooms) {
  QStringList out;
  const auto add = [&out](const QString& s) {
    if (!s.isEmpty()) out.append(s);
  };
  for (const SiageRoom& room : rooms) {
    if (!room.Situmei[0].isEmpty()) {
      out.append(QString(48, QLatin1Char('-')) + QLatin1Char(' '));
      out.append(QStringLiteral("[ ") + room.Kai + QStringLiteral("階  天井高") + room.TenzyouH + QStringLiteral(" ]"));
      out.append(QStringLiteral("[ 室名 ]"));
      out.append(room.Situmei[0]);
    }
    add(room.Situmei[1]);
    add(room.Situmei[2]);
    const std::pair<const char16_t*, const std::array<QString, 3>*> groups[] = {
        {u"[  床  ]", &room.Yuka},   {u"[ 巾木 ]", &room.Habagi}, {u"[ 腰壁 ]", &room.kosikabe},
        {u"[  壁  ]", &room.kabe},   {u"[ 天井 ]", &room.Tenzyo}, {u"[ 廻縁 ]", &room.Mawarib}};
    for (const auto& [header, lines] : groups) {
      if ((*lines)[0].isEmpty()) continue;
      out.append(QString::fromUtf16(header));
      out.append((*lines)[0]);
      add((*lines)[1]);
      add((*lines)[2]);
    }
  }
  return out;
}

}  // namespace kelvo
