// The finishing data files from bytes laid out by hand: the data file's signature, two rooms, a
// file cut short and a length beyond its field; the working file's record number and held record;
// the registered word lists as text and in the settings file; the cut at a field's capacity.
#include "files/finishing_schedule_file.h"

#include "platform/charset.h"
#include "platform/inifile.h"
#include "settings/global_records.h"
#include "settings/main_settings_file.h"
#include "support/qstring_print.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// One record's bytes with short strings put in at field offsets.
QByteArray RecordBytes(std::initializer_list<std::pair<int, QByteArray>> fields, uint8_t retukazu = 0) {
  // A zero length byte reads as an empty string, so every field not listed comes back empty and a
  // record of zeros equals a default Rsiage.
  QByteArray r(kSiageRecordBytes, '\0');
  r[0] = static_cast<char>(retukazu);
  // A field is a length byte followed by its text: {2, "1"} puts 1 at byte 2 and '1' at byte 3.
  // The replacement is as long as what it replaces, so the record keeps its size as long as the
  // text ends inside it.
  for (const auto& [offset, text] : fields) {
    r[offset] = static_cast<char>(text.size());
    r.replace(offset + 1, text.size(), text);
  }
  return r;
}

// Least significant byte first, shifted as unsigned so that negative numbers work too: -1 gives FF
// FF FF FF.
QByteArray Int32(int32_t v) {
  QByteArray b;
  for (int k = 0; k < 4; ++k) b.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  return b;
}

// A data file of two rooms, format number 7 (which a reader does not look at).
QByteArray TwoRoomDataFile() {
  QByteArray f;
  // 0x0C is the length of the 12 characters that follow. With the 4 number bytes the header is 17
  // bytes, and record i starts at 17 + i * kSiageRecordBytes.
  f.append('\x0C').append("Qz_siagedata").append(Int32(7));
  // Several-line fields repeat at a fixed stride: 127 is a length byte and 126 text bytes, so 2097
  // + 2 * 127 is the third Bikou line, the one that ends the record.
  f.append(RecordBytes({{2, "1"}, {13, ToCp932(QStringLiteral("事務室"))}, {196, "2400"},
                        {207, ToCp932(QStringLiteral("ﾀｲﾙｶｰﾍﾟｯﾄ"))}, {1152, ToCp932(QStringLiteral("ＰＢ⑦１２．５"))},
                        {2097 + 2 * 127, ToCp932(QStringLiteral("備考三行目"))}},
                       1));
  f.append(RecordBytes({{13, ToCp932(QStringLiteral("倉庫"))}, {588, ToCp932(QStringLiteral("ｿﾌﾄ巾木"))}}));
  // The file has a fixed 50 records, so the 48 unused rooms are there as zeros.
  f.append(QByteArray(48 * kSiageRecordBytes, '\0'));
  return f;
}

TEST(FinishingDataFiles, DataFileOfTwoRoomsReadsAndWritesBackTheSameRecords) {
  const QByteArray bytes = TwoRoomDataFile();
  // 17 header bytes and 50 records of 2478 bytes.
  ASSERT_EQ(bytes.size(), 123917);
  SiageTable table{};
  ASSERT_TRUE(ReadSiageDataFile(bytes, table));
  EXPECT_EQ(table[0].retukazu, 1);
  EXPECT_EQ(table[0].Kai, QStringLiteral("1"));
  EXPECT_EQ(table[0].Situmei[0], QStringLiteral("事務室"));
  EXPECT_EQ(table[0].TenzyouH, QStringLiteral("2400"));
  EXPECT_EQ(table[0].kabe[0], QStringLiteral("ＰＢ⑦１２．５"));
  EXPECT_EQ(table[0].Bikou[2], QStringLiteral("備考三行目"));
  EXPECT_EQ(table[1].Situmei[0], QStringLiteral("倉庫"));
  EXPECT_EQ(table[1].Habagi[0], QStringLiteral("ｿﾌﾄ巾木"));
  EXPECT_EQ(table[2], Rsiage{});

  const QByteArray written = WriteSiageDataFile(table);
  ASSERT_EQ(written.size(), 123917);
  // The same bytes but the format number, written as 1.
  EXPECT_EQ(written.left(13), bytes.left(13));
  EXPECT_EQ(written.mid(13, 4), Int32(1));
  // This holds only while the writer fills the bytes behind each text with zeros, as RecordBytes
  // does. Leftover bytes there would read back the same but fail here.
  EXPECT_EQ(written.mid(17), bytes.mid(17));
  SiageTable again{};
  ASSERT_TRUE(ReadSiageDataFile(written, again));
  EXPECT_EQ(again, table);
}

TEST(FinishingDataFiles, OtherSignatureIsRefusedAndShortFilesGiveTheirWholeRecords) {
  SiageTable before{};
  // Each row gets its own text, so a row that was cleared, moved or overwritten shows up as
  // different from what the table had.
  for (size_t i = 0; i < before.size(); ++i) before[i].Kai = QString::number(i);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool accepted;
    int recordsRead;  // records taken from the file; the rest keep what the table had
  };
  const QByteArray good = TwoRoomDataFile();
  QByteArray oneCharacter = good;
  oneCharacter[5] = 'S';  // "Qz_sSagedata"
  QByteArray otherLength = good;
  // The characters stay right and only the length byte is wrong, which shows that the length is
  // compared as well.
  otherLength[0] = 11;
  // A file is accepted on its signature alone. After that only whole records count: 17 + 2478 +
  // 300 bytes give one record, and the 300 bytes of the second are not used.
  const std::vector<Case> cases{
      {"one character differs", oneCharacter, false, 0},
      {"another length byte", otherLength, false, 0},
      {"signature cut short", good.left(8), false, 0},
      {"no records", good.left(17), true, 0},
      {"cut inside the second record", good.left(17 + kSiageRecordBytes + 300), true, 1},
      {"whole file", good, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SiageTable table = before;
    EXPECT_EQ(ReadSiageDataFile(c.bytes, table), c.accepted);
    for (int i = 0; i < kSiageRooms; ++i) {
      // Rows up to recordsRead must match the good file's records, and the later ones must still
      // hold their earlier values. For a refused file that means the whole table is untouched.
      const Rsiage expected = i < c.recordsRead ? DecodeSiageRecord(good, 17 + i * kSiageRecordBytes) : before[static_cast<size_t>(i)];
      EXPECT_EQ(table[static_cast<size_t>(i)], expected) << i;
    }
  }
}

TEST(FinishingDataFiles, LengthByteBeyondItsFieldReadsOnlyTheField) {
  QByteArray r = RecordBytes({{13, "Room"}});
  // The claimed 200 bytes would run far into the next fields. Kai's text takes bytes 3 to 12, and
  // the length byte of Situmei[0] follows at 13, so "Room" must still read correctly.
  r[2] = static_cast<char>(200);  // Kai holds 10 bytes
  r.replace(3, 10, "0123456789");
  const Rsiage rec = DecodeSiageRecord(r, 0);
  EXPECT_EQ(rec.Kai, QStringLiteral("0123456789"));
  EXPECT_EQ(rec.Situmei[0], QStringLiteral("Room"));
  // Written back the length byte is the field's own.
  EXPECT_EQ(static_cast<uint8_t>(EncodeSiageRecord(rec)[2]), 10);
}

TEST(FinishingDataFiles, WorkingFileKeepsNumberRecordsAndHeldRecord) {
  SiageTable table{};
  // Room 49 is the last in the table and the held record comes right behind it, so a wrong record
  // offset would mix the two up.
  table[3].Situmei[0] = QStringLiteral("会議室");
  table[49].Bikou[0] = QStringLiteral("最後");
  Rsiage held;
  held.Yuka[1] = QStringLiteral("保持");
  const QByteArray bytes = WriteSiageWorkingFile(3, table, held);
  // 4 bytes of record number, 50 rooms and the held record: 4 + 51 * 2478.
  ASSERT_EQ(bytes.size(), 126382);
  EXPECT_EQ(bytes.left(4), Int32(3));
  int32_t number = -1;
  SiageTable read{};
  Rsiage readHeld;
  ReadSiageWorkingFile(bytes, number, read, readHeld);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(read, table);
  EXPECT_EQ(readHeld, held);
  // The leader-text form reads the same rooms.
  EXPECT_EQ(ReadSiageRooms(bytes)[3].Situmei[0], QStringLiteral("会議室"));

  // The number is an index into the 50 rooms. -1 and 50 are the nearest values outside 0 to 49,
  // and such a number reads as 0 instead of failing the read.
  for (const int32_t outside : {-1, 50, 1000000}) {
    QByteArray b = bytes;
    b.replace(0, 4, Int32(outside));
    ReadSiageWorkingFile(b, number, read, readHeld);
    EXPECT_EQ(number, 0) << outside;
  }
}

TEST(FinishingDataFiles, CutAtCapacityKeepsWholeCharacters) {
  struct Case {
    QString text;
    int capacity;
    QString kept;
  };
  // Capacities count code page 932 bytes, where each of these kana takes two. In the first case 1
  // + 4 * 2 = 9 bytes are kept and the tenth stays unused.
  const std::vector<Case> cases{
      {QStringLiteral("aあいうえお"), 10, QStringLiteral("aあいうえ")},  // 11 bytes: the last would split
      {QStringLiteral("あいうえお"), 10, QStringLiteral("あいうえお")},
      {QStringLiteral("12345678901"), 10, QStringLiteral("1234567890")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SiageCut(c.text, c.capacity), c.kept) << c.text.toStdString();
    // The encoder has to make the same cut by itself, since Kai may hold more than its 10 bytes in
    // memory.
    Rsiage r;
    r.Kai = c.text;
    const QByteArray b = EncodeSiageRecord(r);
    EXPECT_EQ(DecodeSiageRecord(b, 0).Kai, c.kept) << c.text.toStdString();
  }
}

TEST(FinishingDataFiles, RowCountAndUseFollowTheirFields) {
  // Only the third line is set, so a three-line field must raise retukazu to 1 without help from
  // its first two lines. For a record to count as used, just fields 1, 3 and 6 matter.
  for (int f = 0; f < kSiageFieldCount; ++f) {
    Rsiage r;
    SiageText(r, f, 2) = QStringLiteral("x");
    SetSiageRowCount(r);
    EXPECT_EQ(r.retukazu, kSiageFields[static_cast<size_t>(f)].lines == 3 ? 1 : 0) << f;
    Rsiage first;
    SiageText(first, f, 0) = QStringLiteral("x");
    EXPECT_EQ(SiageRecordUsed(first), f == 1 || f == 3 || f == 6) << f;
  }
}

TEST(FinishingDataFiles, WordFileBlocksTakeStrayLinesAndLinesAfterTheirEnd) {
  // This input is UTF-8 behind a byte order mark, while the writer below produces code page 932
  // without one. The reader has to take both for the last check to hold.
  const QByteArray text =
      "\xEF\xBB\xBF"
      "dropped before any block\r\n"
      "#<siage1_begin>\r\n事務室\r\n\r\n#<siage1_end>\r\n"
      "#<siage2_begin>\r\nﾀｲﾙ\r\n#<siage2_end>\r\nstray after the end\r\n"
      "#<siage3_begin>\r\n#<siage1_end>\r\n#<siage3_end>\r\n"
      "#<siage4_begin>\r\n備考\r\n#<siage4_end>\r\n";
  const SiageWordLists lists = ReadSiageWordFile(text);
  // The blank line inside the block stays as an empty entry, and the line before the first begin
  // mark goes nowhere.
  EXPECT_EQ(lists[0], (QStringList{QStringLiteral("事務室"), QString()}));
  // An end mark does not stop the collecting: later lines still join the same list until the next
  // begin mark.
  EXPECT_EQ(lists[1], (QStringList{QStringLiteral("ﾀｲﾙ"), QStringLiteral("stray after the end")}));
  EXPECT_EQ(lists[2], QStringList{QStringLiteral("#<siage1_end>")});  // another block's end is a line
  EXPECT_EQ(lists[3], QStringList{QStringLiteral("備考")});

  const QByteArray written = WriteSiageWordFile(lists);
  EXPECT_TRUE(written.startsWith("#<siage1_begin>\r\n" + ToCp932(QStringLiteral("事務室")) + "\r\n\r\n#<siage1_end>\r\n"));
  EXPECT_EQ(ReadSiageWordFile(written), lists);
}

TEST(FinishingDataFiles, SettingsListsAndTitlesGoThroughTheSettingsFile) {
  QTemporaryDir dir;
  MemIniFile ini(dir.filePath(QStringLiteral("kelvo.ini")));
  SiageWordLists lists;
  // Entries are stored in one string, each followed by ';'. An entry that contains ';' therefore
  // comes back as two, and an empty entry is left out, so these three entries return as three
  // different ones.
  lists[0] = {QStringLiteral("事務室;倉庫"), QString(), QStringLiteral("廊下")};
  WriteSiageWordLists(ini, lists);
  EXPECT_EQ(ini.ReadString(QStringLiteral("NSiage_mei"), QStringLiteral("SituMei"), QString()),
            QStringLiteral("事務室;倉庫;廊下;"));
  const SiageWordLists back = ReadSiageWordLists(ini);
  EXPECT_EQ(back[0], (QStringList{QStringLiteral("事務室"), QStringLiteral("倉庫"), QStringLiteral("廊下")}));
  EXPECT_TRUE(back[1].isEmpty());

  // Keys count from 1 and the array from 0: M2 is titles[1] and M7 is titles[6]. A key that is
  // present but empty counts as not set.
  ini.WriteString(QStringLiteral("NSiage_set"), QStringLiteral("M2"), QString());
  ini.WriteString(QStringLiteral("NSiage_set"), QStringLiteral("M7"), QStringLiteral("壁仕上"));
  const std::array<QString, 10> titles = ReadSiageTitles(ini);
  EXPECT_EQ(titles[1], QStringLiteral("室　名"));  // empty: its default
  EXPECT_EQ(titles[6], QStringLiteral("壁仕上"));
}

TEST(FinishingDataFiles, ScheduleSettingsDefaultClampAndRoundTrip) {
  QTemporaryDir dir;
  MemIniFile ini(dir.filePath(QStringLiteral("kelvo.ini")));
  SiageSettingsRec s;
  // An unusual value set beforehand shows whether a missing key leaves the field alone or
  // overwrites it.
  s.TitleH = -9;
  ReadSiageSettings(ini, s);
  EXPECT_EQ(s.Zentai_w, 530);
  EXPECT_EQ(s.Zentai_H, 340);
  EXPECT_EQ(s.TitleH, -9);  // missing: the record's own value
  EXPECT_EQ(s.Title_w[8], 22);

  const QString sec = QStringLiteral("NSiage_set");
  // Each value here lies outside what the reader accepts, so none may come back as written:
  // Zentai_w 5000 reads as 1000, LayNo 40 as 15 and Gyokansensu 9 as 3.
  ini.WriteFloat(sec, QStringLiteral("Gyokan"), 0);
  ini.WriteFloat(sec, QStringLiteral("Zentai_w"), 5000);
  ini.WriteFloat(sec, QStringLiteral("Title_w1"), 1);
  ini.WriteInteger(sec, QStringLiteral("Gpencol"), 0);
  ini.WriteInteger(sec, QStringLiteral("LayNo"), 40);
  ini.WriteInteger(sec, QStringLiteral("SMoziNo"), 60);
  ini.WriteInteger(sec, QStringLiteral("Gyokansensu"), 9);
  ReadSiageSettings(ini, s);
  EXPECT_EQ(s.Gyokan, 4);  // a zero row height would divide by zero
  EXPECT_EQ(s.Zentai_w, 1000);
  EXPECT_EQ(s.Title_w[1], 30);
  EXPECT_EQ(s.Gpencol, 1);
  EXPECT_EQ(s.LayNo, 15);
  EXPECT_EQ(s.SMoziNo, 50);
  EXPECT_EQ(s.Gyokansensu, 3);

  SiageSettingsRec w;
  // Negative Zentai_H and Gyokan are valid and must survive the range checks. For Gyokan only the
  // zero above is replaced, not -6.
  w.Zentai_w = 382, w.Zentai_H = -234, w.Gyokan = -6, w.Han_Kabe = false, w.LayNo = 4;
  WriteSiageSettings(ini, w);
  SiageSettingsRec r;
  ReadSiageSettings(ini, r);
  EXPECT_EQ(r.Zentai_w, 382);
  EXPECT_EQ(r.Zentai_H, -234);
  EXPECT_EQ(r.Gyokan, -6);
  EXPECT_FALSE(r.Han_Kabe);
  EXPECT_EQ(r.LayNo, 4);
}

}  // namespace
}  // namespace kelvo
