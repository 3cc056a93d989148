// The finishing schedule file's rooms from bytes laid out by hand: the room list's headers, a
// room without a first name, a length byte beyond its field and a file cut short.
#include "files/finishing_schedule_file.h"

#include "platform/charset.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A whole file of zeros with short strings put in at a record's field offsets.
struct SiageBytes {
  QByteArray bytes = QByteArray(static_cast<qsizetype>(kSiageFileBytes), '\0');
  void Put(int room, int offset, const QString& text) {
    const QByteArray b = ToCp932(text);
    const qsizetype at = 4 + qsizetype{room} * kSiageRecordBytes + offset;
    bytes[at] = static_cast<char>(b.size());
    bytes.replace(at + 1, b.size(), b);
  }
};

TEST(FinishingScheduleFile, RoomListHasHeadersOnlyForRoomsWithAFirstNameAndForSetGroups) {
  SiageBytes f;
  f.Put(0, 2, QStringLiteral("1"));
  f.Put(0, 13, QStringLiteral("事務室"));
  f.Put(0, 74, QStringLiteral("(A)"));
  f.Put(0, 196, QStringLiteral("2400"));
  f.Put(0, 207, QStringLiteral("ﾀｲﾙｶｰﾍﾟｯﾄ"));
  f.Put(0, 334, QStringLiteral("下地合板"));
  f.Put(0, 2036, QStringLiteral("廻縁は三番目だけ"));  // a group without a first line is left out
  f.Put(0, 1533, QStringLiteral("岩綿吸音板"));
  // The second room has no first name but floor lines.
  f.Put(1, 135, QStringLiteral("倉庫"));
  f.Put(1, 207, QStringLiteral("ｺﾝｸﾘｰﾄ金ｺﾃ"));
  f.Put(1, 1914, QStringLiteral("なし"));
  const QStringList lines = SiageRoomLines(ReadSiageRooms(f.bytes));
  const QStringList expected{
      QString(48, QLatin1Char('-')) + QLatin1Char(' '),
      QStringLiteral("[ 1階  天井高2400 ]"),
      QStringLiteral("[ 室名 ]"),
      QStringLiteral("事務室"),
      QStringLiteral("(A)"),
      QStringLiteral("[  床  ]"),
      QStringLiteral("ﾀｲﾙｶｰﾍﾟｯﾄ"),
      QStringLiteral("下地合板"),
      QStringLiteral("[ 天井 ]"),
      QStringLiteral("岩綿吸音板"),
      QStringLiteral("倉庫"),
      QStringLiteral("[  床  ]"),
      QStringLiteral("ｺﾝｸﾘｰﾄ金ｺﾃ"),
      QStringLiteral("[ 廻縁 ]"),
      QStringLiteral("なし"),
  };
  EXPECT_EQ(lines, expected);
}

TEST(FinishingScheduleFile, ALengthBeyondItsFieldReadsNoFurtherThanTheField) {
  SiageBytes f;
  // Skirting line 1 (60 bytes at 588) claims 200; the next field's length byte follows at 649.
  const qsizetype at = 4 + 588;
  f.bytes[at] = static_cast<char>(200);
  f.bytes.replace(at + 1, 60, QByteArray(60, 'A'));
  f.Put(0, 649, QStringLiteral("B"));
  // The last cornice line (60 bytes at 2036) of the last room claims 255: never past the record.
  const qsizetype last = 4 + qsizetype{kSiageRooms - 1} * kSiageRecordBytes + 2036;
  f.bytes[last] = static_cast<char>(255);
  f.bytes.replace(last + 1, 100, QByteArray(100, 'C'));
  const std::vector<SiageRoom> rooms = ReadSiageRooms(f.bytes);
  ASSERT_EQ(rooms.size(), 50u);
  EXPECT_EQ(rooms[0].Habagi[0], QString(60, QLatin1Char('A')));
  EXPECT_EQ(rooms[0].Habagi[1], QStringLiteral("B"));
  EXPECT_EQ(rooms[49].Mawarib[2], QString(60, QLatin1Char('C')));
  // A room name (10-byte floor, 60-byte names) is held the same way.
  f.bytes[4 + 2] = static_cast<char>(99);
  EXPECT_EQ(ReadSiageRooms(f.bytes)[0].Kai.size(), 10);
}

TEST(FinishingScheduleFile, AShortFileReadsAsEmptyRecords) {
  SiageBytes f;
  f.Put(0, 13, QStringLiteral("玄関"));
  f.Put(2, 13, QStringLiteral("ABCDEFGH"));
  struct Case {
    qsizetype size;
    const char* room2;  // the third room's name as read
  };
  // Cut inside the third room's name: the bytes it has; before it: nothing.
  const qsizetype name = 4 + 2 * kSiageRecordBytes + 13;
  const Case cases[] = {{0, ""}, {3, ""}, {name, ""}, {name + 1, ""}, {name + 4, "ABC"}, {name + 100, "ABCDEFGH"}};
  for (const Case& c : cases) {
    const std::vector<SiageRoom> rooms = ReadSiageRooms(f.bytes.left(c.size));
    ASSERT_EQ(rooms.size(), 50u);
    EXPECT_EQ(rooms[2].Situmei[0], QString::fromLatin1(c.room2)) << c.size;
    EXPECT_TRUE(rooms[3].Situmei[0].isEmpty());
    EXPECT_EQ(rooms[0].Situmei[0].isEmpty(), c.size < 4 + 13 + 5) << c.size;
  }
  EXPECT_TRUE(SiageRoomLines(ReadSiageRooms(QByteArray())).isEmpty());
}

}  // namespace
}  // namespace kelvo
