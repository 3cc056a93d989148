// The replacement-list format: which lines are entries, how the fields are cut, the writer's
// form, and the list file's encodings.
#include "calc_objects/replacement_list.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ReplacementList, EntriesAndFields) {
  struct Case {
    const char16_t* line;
    bool entry;
    const char16_t* oldText;
    const char16_t* newText;
    TextAnchor anchor;
  };
  // The marker counts in either case and after leading blanks, but not after other text. The first
  // quote ends the old text and the second the new one, both trimmed; the next field picks the
  // anchor: 1 is Centre, 2 is End, 0 or nothing is Start. Thus a "  b " 2 "ignored" gives a, b and
  // End, and the rest is dropped.
  const Case cases[] = {
      {u"&H& 変換前\" 変換後\"1\"", true, u"変換前", u"変換後", TextAnchor::Centre},
      {u"\t &h& a \"  b \" 2 \"ignored\"", true, u"a", u"b", TextAnchor::End},
      {u"&H& 変換前\" 変換後", true, u"変換前", u"変換後", TextAnchor::Start},  // the editor's template
      {u"&H&only", true, u"only", u"", TextAnchor::Start},
      {u"&H&", true, u"", u"", TextAnchor::Start},
      {u"&H& a\"\"0\"", true, u"a", u"", TextAnchor::Start},
      {u"# &H& a\"b\"", false, u"", u"", TextAnchor::Start},
      {u"&H", false, u"", u"", TextAnchor::Start},
      {u"", false, u"", u"", TextAnchor::Start},
  };
  for (const Case& c : cases) {
    ReplacementEntry e;
    const QString line = QString::fromUtf16(c.line);
    ASSERT_EQ(ParseReplacementEntry(line, e), c.entry) << line.toStdString();
    // Fields are compared only for accepted lines, so the table does not fix what e holds after a
    // refusal.
    if (!c.entry) continue;
    EXPECT_EQ(e.oldText, QString::fromUtf16(c.oldText));
    EXPECT_EQ(e.newText, QString::fromUtf16(c.newText));
    EXPECT_EQ(e.anchor, c.anchor);
  }
  const QString written = FormatReplacementEntry(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2"));
  EXPECT_EQ(written, QStringLiteral("&H& A\" B\"2\""));
  ReplacementEntry back;
  ASSERT_TRUE(ParseReplacementEntry(written, back));
  EXPECT_EQ(back.oldText, QStringLiteral("A"));
  EXPECT_EQ(back.newText, QStringLiteral("B"));
  EXPECT_EQ(back.anchor, TextAnchor::End);
  // The heading and the empty line are skipped, while the repeated entry counts twice: four lines
  // give 2.
  EXPECT_EQ(ReplacementEntries({QStringLiteral("heading"), written, QString(), written}).size(), 2);
}

TEST(ReplacementList, FileEncodingsAndRoundTrip) {
  const QString line = QStringLiteral("&H& 壁\" 外壁\"0\"");
  QByteArray utf16le("\xFF\xFE", 2);
  // Each UTF-16 unit goes out low byte first, to agree with the FF FE mark put in front.
  for (const QChar c : line + QStringLiteral("\r\n")) utf16le += char(c.unicode() & 0xFF), utf16le += char(c.unicode() >> 8);
  const QByteArray forms[] = {
      QByteArray("\xEF\xBB\xBF") + line.toUtf8() + "\r\n",
      line.toUtf8() + "\n",
      QByteArray("&H& \x95\xC7\" \x8A\x4F\x95\xC7\"0\"\r\n"),  // CP932 without a mark
      utf16le,
  };
  // Exactly one line is expected from each form, so a closing CR LF or LF must not add an empty
  // line at the end.
  for (const QByteArray& b : forms) EXPECT_EQ(DecodeReplacementListFile(b), QStringList{line});

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.txt"));
  QString reason;
  // Unlike ReplacementEntries, saving and loading must keep the heading, the blank line and the
  // repeated entry, in order.
  const QStringList lines{QStringLiteral("見出し"), line, QString(), line};
  ASSERT_TRUE(SaveReplacementList(path, lines, reason)) << reason.toStdString();
  QStringList read;
  ASSERT_TRUE(LoadReplacementList(path, read, reason)) << reason.toStdString();
  EXPECT_EQ(read, lines);
  EXPECT_FALSE(LoadReplacementList(dir.filePath(QStringLiteral("missing.txt")), read, reason));
}

}  // namespace
}  // namespace kelvo
