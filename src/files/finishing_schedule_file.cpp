// The finishing schedule's room records, their files and word lists, and the room list.
#include "files/finishing_schedule_file.h"

#include "platform/charset.h"
#include "platform/inifile.h"
#include "platform/text_file.h"
#include "platform/tokenizer.h"

#include <algorithm>

namespace kelvo {
namespace {

// Converts the room table between memory and its files, handles the word lists and column titles
// as text or settings, and lays the rooms out as lines for browsing. Both binary files are built
// from the same fixed-size records; EncodeSiageRecord and DecodeSiageRecord take the layout from
// kSiageFields, so a change there alters both files. They differ in what comes before and after
// the records: the data file starts them at byte 17, the working file at byte 4 with one extra
// record at the end. Short input is accepted, and the table readers leave entries without a
// complete record as they were.
constexpr char kSignature[] = "Qz_siagedata";
// One length byte and the twelve characters.
constexpr int kSignatureBytes = 13;

// The short string at `at` of at most `capacity` bytes; a file that ends inside it gives the
// bytes it has.
QString ShortString(const QByteArray& bytes, qsizetype at, int capacity) {
  if (at < 0 || at >= bytes.size()) return {};
  const int length = std::min<int>(static_cast<uint8_t>(bytes[at]), capacity);
  // The length byte may promise more than the file holds: a length of 10 with 4 bytes left reads
  // those 4.
  const qsizetype present = std::clamp<qsizetype>(bytes.size() - (at + 1), 0, length);
  return FromCp932(bytes.mid(at + 1, present));
}

// Whole records from `first` on replace the table's entries; a record cut short is left alone.
void ReadWholeRecords(const QByteArray& bytes, qsizetype first, int count, Rsiage* records) {
  // `records` must have room for `count` entries. The loop stops at the first incomplete record,
  // since none after it can be complete.
  for (int i = 0; i < count; ++i) {
    const qsizetype at = first + qsizetype{i} * kSiageRecordBytes;
    if (at + kSiageRecordBytes > bytes.size()) return;
    records[i] = DecodeSiageRecord(bytes, at);
  }
}

void PutInt32(QByteArray& out, int32_t v) {
  // Low byte first, whatever the machine's own order: 1 becomes 01 00 00 00. The unsigned copy
  // keeps the shifts well defined for negative numbers.
  const auto u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) out.append(static_cast<char>((u >> (8 * k)) & 0xFF));
}

}  // namespace

// Going to CP932 and back gives the text just as it would return from a saved record, so a form
// can show the loss before saving.
QString SiageCut(const QString& text, int capacity) { return FromCp932(ToCp932Cut(text, capacity)); }

QByteArray EncodeSiageRecord(const Rsiage& r) {
  // Starting from zeros leaves an empty field with length 0 and the bytes behind a short text
  // cleared, so equal records give equal bytes.
  QByteArray out(kSiageRecordBytes, '\0');
  out[0] = static_cast<char>(r.retukazu);
  out[1] = static_cast<char>(r.Outsuru);
  for (int f = 0; f < kSiageFieldCount; ++f) {
    const SiageField& field = kSiageFields[static_cast<size_t>(f)];
    for (int line = 0; line < field.lines; ++line) {
      const QByteArray text = ToCp932Cut(SiageText(r, f, line), field.capacity);
      // Each line takes its capacity plus one length byte: with a capacity of 20, the third line
      // starts 42 bytes behind the field's offset.
      const int at = field.offset + line * (field.capacity + 1);
      // The length counts CP932 bytes, not characters; a name of two kanji gives 4.
      out[at] = static_cast<char>(text.size());
      std::copy(text.begin(), text.end(), out.begin() + at + 1);
    }
  }
  return out;
}

Rsiage DecodeSiageRecord(const QByteArray& bytes, qsizetype at) {
  Rsiage r;
  // Each part is tested against the end of the bytes by itself, so a record cut in the middle
  // still yields the fields before the cut.
  if (at >= 0 && at < bytes.size()) r.retukazu = static_cast<uint8_t>(bytes[at]);
  if (at >= 0 && at + 1 < bytes.size()) r.Outsuru = static_cast<uint8_t>(bytes[at + 1]);
  for (int f = 0; f < kSiageFieldCount; ++f) {
    const SiageField& field = kSiageFields[static_cast<size_t>(f)];
    for (int line = 0; line < field.lines; ++line)
      SiageText(r, f, line) = ShortString(bytes, at + field.offset + line * (field.capacity + 1), field.capacity);
  }
  return r;
}

std::vector<SiageRoom> ReadSiageRooms(const QByteArray& bytes) {
  // The result has kSiageRooms entries whatever the input length. The records begin after the
  // 4-byte number.
  std::vector<SiageRoom> rooms(kSiageRooms);
  for (int r = 0; r < kSiageRooms; ++r)
    rooms[static_cast<size_t>(r)] = DecodeSiageRecord(bytes, 4 + qsizetype{r} * kSiageRecordBytes);
  return rooms;
}

QByteArray WriteSiageDataFile(const SiageTable& table) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(kSiageDataFileBytes));
  // Length byte, signature and format number make 1 + 12 + 4 = 17 bytes, the offset
  // ReadSiageDataFile starts from.
  out.append(static_cast<char>(12));
  out.append(kSignature, 12);
  PutInt32(out, 1);
  for (const Rsiage& r : table) out.append(EncodeSiageRecord(r));
  return out;
}

bool ReadSiageDataFile(const QByteArray& bytes, SiageTable& table) {
  // The size test has to come first, because the byte tests read the signature. A file with the
  // signature and nothing more is accepted and changes no entry.
  if (bytes.size() < kSignatureBytes || static_cast<uint8_t>(bytes[0]) != 12 ||
      bytes.mid(1, 12) != QByteArray(kSignature, 12))
    return false;
  // The format number after the signature is not looked at.
  ReadWholeRecords(bytes, 17, kSiageRooms, table.data());
  return true;
}

QByteArray WriteSiageWorkingFile(int32_t number, const SiageTable& table, const Rsiage& held) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(kSiageFileBytes));
  PutInt32(out, number);
  for (const Rsiage& r : table) out.append(EncodeSiageRecord(r));
  // The held record goes behind the rooms, at 4 + 50 * 2478 = 123904, where ReadSiageWorkingFile
  // looks for it.
  out.append(EncodeSiageRecord(held));
  return out;
}

void ReadSiageWorkingFile(const QByteArray& bytes, int32_t& number, SiageTable& table, Rsiage& held) {
  // With fewer than 4 bytes the caller's number is kept, but it too has to pass the range test
  // below.
  if (bytes.size() >= 4) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= uint32_t{static_cast<uint8_t>(bytes[k])} << (8 * k);
    number = static_cast<int32_t>(u);
  }
  if (number < 0 || number >= kSiageRooms) number = 0;
  ReadWholeRecords(bytes, 4, kSiageRooms, table.data());
  // A file that ends after the rooms leaves `held` unchanged.
  ReadWholeRecords(bytes, 4 + qsizetype{kSiageRooms} * kSiageRecordBytes, 1, &held);
}

namespace {

// Block numbers are one higher in the text than in the array: block 0 gives "#<siage1_begin>".
QString Marker(int block, const char* what) {
  return QStringLiteral("#<siage%1_%2>").arg(block + 1).arg(QString::fromLatin1(what));
}

}  // namespace

QByteArray WriteSiageWordFile(const SiageWordLists& lists) {
  QStringList lines;
  for (int b = 0; b < 4; ++b) {
    lines.append(Marker(b, "begin"));
    // An empty list still writes its two markers, so the file has all four blocks.
    lines.append(lists[static_cast<size_t>(b)]);
    lines.append(Marker(b, "end"));
  }
  QByteArray out;
  for (const QString& line : lines) out.append(ToCp932(line)).append("\r\n");
  return out;
}

SiageWordLists ReadSiageWordFile(const QByteArray& bytes) {
  SiageWordLists lists;
  QString text = DecodeTextFile(bytes, false);
  // CR LF must be replaced before the single CR; the other way round each CR LF would turn into
  // two line breaks and add empty entries.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // The last line break ends the last line rather than starting an empty one.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  int current = -1;
  for (const QString& line : lines) {
    bool begin = false;
    for (int b = 0; b < 4; ++b)
      if (line == Marker(b, "begin")) current = b, begin = true;
    // Markers must match the whole line exactly. The end marker does not reset `current`, and a
    // begin marker met again continues its list. Blank lines within a block are kept as entries.
    if (begin || current < 0 || line == Marker(current, "end")) continue;
    lists[static_cast<size_t>(current)].append(line);
  }
  return lists;
}

std::array<QString, 10> DefaultSiageTitles() {
  return {QStringLiteral("階"),   QStringLiteral("室　名"), QStringLiteral("天井高"), QStringLiteral("床"),
          QStringLiteral("巾　木"), QStringLiteral("腰　壁"), QStringLiteral("壁"),     QStringLiteral("天　井"),
          QStringLiteral("廻　縁"), QStringLiteral("備　考")};
}

std::array<QString, 10> ReadSiageTitles(const MemIniFile& ini) {
  std::array<QString, 10> titles = DefaultSiageTitles();
  for (size_t i = 0; i < titles.size(); ++i) {
    const QString v = ini.ReadString(QStringLiteral("NSiage_set"), QStringLiteral("M%1").arg(i + 1), titles[i]);
    // The default passed to ReadString covers a missing key; this test covers a key that is there
    // with an empty value.
    if (!v.isEmpty()) titles[i] = v;
  }
  return titles;
}

void WriteSiageTitles(MemIniFile& ini, const std::array<QString, 10>& titles) {
  for (size_t i = 0; i < titles.size(); ++i)
    ini.WriteString(QStringLiteral("NSiage_set"), QStringLiteral("M%1").arg(i + 1), titles[i]);
}

namespace {
// The order is that of the lists in SiageWordLists. Reading and writing share this table, so
// moving a key would hand its stored words to another list.
const char* const kWordKeys[4] = {"SituMei", "yuka", "Kabe", "Bikou"};
}

SiageWordLists ReadSiageWordLists(const MemIniFile& ini) {
  SiageWordLists lists;
  for (size_t b = 0; b < 4; ++b)
    lists[b] = SplitSettingsList(ini.ReadString(QStringLiteral("NSiage_mei"), QString::fromLatin1(kWordKeys[b]), QString()));
  return lists;
}

void WriteSiageWordLists(MemIniFile& ini, const SiageWordLists& lists) {
  for (size_t b = 0; b < 4; ++b)
    ini.WriteString(QStringLiteral("NSiage_mei"), QString::fromLatin1(kWordKeys[b]), JoinSettingsList(lists[b]));
}

QStringList SiageRoomLines(const std::vector<SiageRoom>& rooms) {
  QStringList out;
  const auto add = [&out](const QString& s) {
    if (!s.isEmpty()) out.append(s);
  };
  for (const SiageRoom& room : rooms) {
    // A room without a first name gets no separator or heading, but its other names and groups are
    // still listed and then follow directly on the room before.
    if (!room.Situmei[0].isEmpty()) {
      out.append(QString(48, QLatin1Char('-')) + QLatin1Char(' '));
      out.append(QStringLiteral("[ ") + room.Kai + QStringLiteral("階  天井高") + room.TenzyouH + QStringLiteral(" ]"));
      out.append(QStringLiteral("[ 室名 ]"));
      out.append(room.Situmei[0]);
    }
    add(room.Situmei[1]);
    add(room.Situmei[2]);
    // Holds pointers into `room`, valid only within this pass of the loop.
    const std::pair<const char16_t*, const std::array<QString, 3>*> groups[] = {
        {u"[  床  ]", &room.Yuka},   {u"[ 巾木 ]", &room.Habagi}, {u"[ 腰壁 ]", &room.kosikabe},
        {u"[  壁  ]", &room.kabe},   {u"[ 天井 ]", &room.Tenzyo}, {u"[ 廻縁 ]", &room.Mawarib}};
    for (const auto& [header, lines] : groups) {
      // The first line decides for the whole group: if it is empty, a filled second or third line
      // is not shown either.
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
