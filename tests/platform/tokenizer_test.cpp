// Splitting a source into tokens at delimiter characters, call after call.
#include "platform/tokenizer.h"

#include <gtest/gtest.h>

#include <random>

#include <QStringList>

namespace kelvo {
namespace {

// Calls CutToken until the source is empty and then once more; returns every token.
QStringList CutAll(QString source, const QString& delims) {
  QStringList tokens;
  for (int guard = 0; guard < 100; ++guard) {
    QString token = QStringLiteral("unset");
    const bool wasEmpty = source.isEmpty();
    CutToken(source, delims, token);
    tokens << token;
    if (wasEmpty) break;
  }
  return tokens;
}

struct TokenCase {
  const char* source;
  QString delims;
  QStringList tokens;  // every token, ending with the empty one of the call on the empty source
};

TEST(Tokenizer, TokensUntilTheSourceIsEmpty) {
  const TokenCase cases[] = {
      {"a,b,c", ",", {"a", "b", "c", ""}},
      {",a", ",", {"", "a", ""}},
      {"a,,b", ",", {"a", "", "b", ""}},
      {"a,b,", ",", {"a", "b", ""}},
      {"x y/z", " /", {"x", "y", "z", ""}},
      {"a,b c", "", {"a,b c", ""}},
      {"abc", ",", {"abc", ""}},
      {" a , b ", ",", {" a ", " b ", ""}},
      {"", ",", {""}},
      {"1800,900", ",", {"1800", "900", ""}},
      {"\xe6\x96\x87\xe5\xad\x97\t\xef\xbc\x8c", "\t", {"\xe6\x96\x87\xe5\xad\x97", "\xef\xbc\x8c", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CutAll(QString::fromUtf8(c.source), c.delims), c.tokens);
  }
}

TEST(Tokenizer, ConsumesOneDelimiterPerCall) {
  QString source = QStringLiteral(",,x");
  QString token;
  CutToken(source, QStringLiteral(","), token);
  EXPECT_EQ(token, QString());
  EXPECT_EQ(source, QStringLiteral(",x"));
  CutToken(source, QStringLiteral(","), token);
  EXPECT_EQ(token, QString());
  EXPECT_EQ(source, QStringLiteral("x"));
}

TEST(Tokenizer, SourceEndingInDelimiterIsLeftEmpty) {
  QString source = QStringLiteral("last,");
  QString token;
  CutToken(source, QStringLiteral(","), token);
  EXPECT_EQ(token, QStringLiteral("last"));
  EXPECT_TRUE(source.isEmpty());
}

TEST(Tokenizer, NoPositionIsATrailByte) {
  const QString text = QString::fromUtf8("\xe6\xbc\xa2\xf0\x9f\x98\x80" "a");
  for (int i = 0; i <= text.size() + 1; ++i) EXPECT_FALSE(IsTrailChar(text, i));
}

// Settings lists: one pass over the value gives what repeated cuts at ";" give, every piece
// trimmed; the cuts are the reference, run on random values.
TEST(Tokenizer, SettingsListSplitsAsRepeatedCuts) {
  const auto byCuts = [](const QString& value) {
    QString source = value.trimmed();
    QStringList out;
    QString token;
    while (!source.isEmpty()) {
      CutToken(source, QStringLiteral(";"), token);
      out.append(token.trimmed());
    }
    return out;
  };
  const QString alphabet = QStringLiteral("a ;甲");
  std::mt19937 rng(116);
  for (int n = 0; n < 2000; ++n) {
    QString value;
    const int length = int(rng() % 12);
    for (int i = 0; i < length; ++i) value += alphabet[int(rng() % alphabet.size())];
    EXPECT_EQ(SplitSettingsList(value), byCuts(value)) << value.toStdString();
  }
  EXPECT_EQ(SplitSettingsList(QStringLiteral(" 甲 ; ;乙; ")), (QStringList{"甲", "", "乙"}));
  EXPECT_EQ(JoinSettingsList({"甲", "", "乙"}), QStringLiteral("甲;乙;"));
  EXPECT_EQ(JoinSettingsList({}), QString());
}

}  // namespace
}  // namespace kelvo
