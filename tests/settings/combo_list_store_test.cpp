// The numeric-box list store: built-in lists, the stored form, and reads and writes by key.
#include "settings/combo_list_store.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ComboListStore, BuiltInListsHaveTenListsPerKey) {
  ComboListStore s;
  s.DefaultComboLists();
  ASSERT_EQ(s.lines().size(), 25 * 11);
  EXPECT_EQ(s.lines()[0], QStringLiteral("sen_com"));
  EXPECT_EQ(s.lines()[1], QStringLiteral("0\r15\r30\r45\r60\r90\r-15\r-30\r-45\r-60"));
  EXPECT_EQ(s.lines()[4], QStringLiteral("0,0\r50,50\r60,60\r75,75\r90,90\r0,100\r0,120"));
  EXPECT_EQ(s.lines()[10], QStringLiteral("0"));  // lists not given are the single item 0
  EXPECT_EQ(s.lines()[24 * 11], QStringLiteral("buntoku_com"));
  for (int i = 0; i < 25; ++i) EXPECT_FALSE(s.lines()[i * 11].contains(QLatin1Char('\r')));
}

TEST(ComboListStore, StoredFormRoundTripsAndNeedsTheLastKey) {
  ComboListStore s;
  s.LoadStored(QStringLiteral("sen_com/0;15;30/1000/BUNTOKU_COM/1,1/"));
  // The trailing "/" gives one more, empty, line.
  EXPECT_EQ(s.lines(), (QStringList{"sen_com", "0\r15\r30", "1000", "BUNTOKU_COM", "1,1", ""}));
  // What the settings file is given back reads as the same lines, start after start.
  EXPECT_EQ(s.StoredForm(), QStringLiteral("sen_com/0;15;30/1000/BUNTOKU_COM/1,1/"));
  ComboListStore again;
  again.LoadStored(s.StoredForm());
  EXPECT_EQ(again.lines(), s.lines());

  for (const char* stored : {"", "sen_com/0;15/", "sen_com/buntoku/"}) {
    s.LoadStored(QString::fromLatin1(stored));
    EXPECT_EQ(s.lines().size(), 25 * 11) << stored;
  }
}

TEST(ComboListStore, ReadAndWriteByKey) {
  ComboListStore s;
  s.LoadStored(QStringLiteral("x/a/b/sikaku_com/1;2//   /buntoku_com"));
  int position = -7;
  QString result = QStringLiteral("kept");
  s.combo_data_read(QStringLiteral("nokey"), position, result, 1);
  EXPECT_EQ(position, -7);
  EXPECT_EQ(result, QStringLiteral("kept"));

  s.combo_data_read(QStringLiteral("SIKAKU_COM"), position, result, 1);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(result, QStringLiteral("1\r2"));
  s.combo_data_read_next(position + 2, result);
  EXPECT_EQ(result, QStringLiteral(" "));  // an empty line reads as one blank
  s.combo_data_read_next(position + 3, result);
  EXPECT_EQ(result, QStringLiteral("   "));  // blanks stay as they are
  result = QStringLiteral("kept");
  s.combo_data_read_next(s.lines().size(), result);
  EXPECT_EQ(result, QStringLiteral("kept"));

  ComboListStore d;
  d.DefaultComboLists();
  d.combo_data_write(QStringLiteral("sikaku_com"), 1, {"", " ", "7\r8", "", "  "});
  d.combo_data_read(QStringLiteral("sikaku_com"), position, result, 1);
  EXPECT_EQ(result, QStringLiteral("1"));
  const QStringList expected = {"1", "2", "7\r8", " ", " ", " ", " ", " ", " ", " "};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.lines()[position + 1 + i], expected[i]) << i;
  // An unknown key changes nothing.
  const QStringList before = d.lines();
  d.combo_data_write(QStringLiteral("nokey"), 1, {"5"});
  EXPECT_EQ(d.lines(), before);
}

}  // namespace
}  // namespace kelvo
