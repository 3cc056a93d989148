// A second, independent model of the string replacement of texts, compared with the routine the
// replace dialog, the batch text editor and the drawing share, on fixed cases and random texts.
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "support/first_differences.h"
#include "text/string_replace.h"

namespace kelvo {
namespace {

// Where the size suffix begins: a text longer than 7 units whose first "##" is followed by at
// least one field greater than zero; -1 otherwise (the "##" is then part of the shown text).
qsizetype ModelSuffixAt(const QString& text) {
  if (text.size() <= 7) return -1;
  const qsizetype at = text.indexOf(QStringLiteral("##"));
  if (at < 0) return -1;
  QString rest = text.mid(at + 2);
  for (int field = 0; field < 6; ++field) {
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString part = (slash < 0 ? rest : rest.left(slash)).trimmed();
    rest = slash < 0 ? QString() : rest.mid(slash + 1);
    bool ok = false;
    double v = 0;
    if (field < 3) {
      v = part.toDouble(&ok);
    } else {
      v = static_cast<double>(static_cast<uint8_t>(part.toInt(&ok)));
    }
    if (ok && v > 0) return at;
  }
  return -1;
}

// The replaced text (the text itself when nothing changes): the shown part and the string before,
// both turned full-width when widths are not told apart, then every occurrence of the string before
// replaced left to right; only a text with an occurrence changes, and under the whole-text rule
// only one as long as the string before.
QString ModelReplace(const QString& text, const QString& given, const QString& after, bool caseSensitive,
                     bool widthSensitive, bool wholeTextOnly) {
  if (given.isEmpty() || after.isEmpty()) return text;
  const QString before = widthSensitive ? given : ToFullWidthForm(given);
  const qsizetype cut = ModelSuffixAt(text);
  const QString shown = cut < 0 ? text : text.left(cut);
  const QString suffix = cut < 0 ? QString() : text.mid(cut);
  const QString base = widthSensitive ? shown : ToFullWidthForm(shown);
  if (wholeTextOnly && base.size() != before.size()) return text;
  const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  QString out;
  bool matched = false;
  qsizetype i = 0;
  while (i < base.size()) {
    if (i + before.size() <= base.size() && QStringView(base).mid(i, before.size()).compare(before, cs) == 0) {
      out += after;
      i += before.size();
      matched = true;
    } else {
      out += base[i];
      ++i;
    }
  }
  return matched ? out + suffix : text;
}

QString Theirs(const QString& text, const QString& before, const QString& after, bool cs, bool ws, bool whole) {
  StringReplaceRules rules;
  rules.caseSensitive = cs;
  rules.widthSensitive = ws;
  rules.wholeTextOnly = whole;
  return ReplacedString(text, before, after, rules).value_or(text);
}

struct Case {
  const char* text;
  const char* before;
  const char* after;
  bool caseSensitive, widthSensitive, wholeTextOnly;
  const char* expected;
};

TEST(StringReplaceSecondReading, NamedCases) {
  const Case cases[] = {
      // Width not told apart: the matched text turns full-width, case ignored.
      {"a1", "Ａ", "B", false, false, false, "B１"},
      {"Ａ1", "Ａ", "B", false, false, false, "B１"},
      // ...and a text without a match keeps its half-width form.
      {"ABC123", "Ｘ", "Y", false, false, false, "ABC123"},
      // The string before is compared in full width too.
      {"ab", "A", "X", false, false, false, "Xｂ"},
      {"ｶﾞ", "ガ", "X", false, false, true, "X"},
      // Width told apart: only the full-width letter matches.
      {"a1", "Ａ", "B", false, true, false, "a1"},
      {"Ａ1", "Ａ", "B", false, true, false, "B1"},
      {"a1", "A", "B", true, true, false, "a1"},
      {"a1", "A", "B", false, true, false, "B1"},
      {"AB", "AB", "X", false, true, true, "X"},
      {"XAB", "AB", "X", false, true, true, "XAB"},
      {"A", "A", "BB", false, true, true, "BB"},
      {"AB", "A", "", false, true, false, "AB"},
      {"AB", "", "X", false, true, false, "AB"},
      {"", "A", "X", false, true, false, ""},
      // The size suffix stays as it was, outside the comparison and the width change.
      {"AA##250/300/0/0/0/0", "A", "B", false, true, false, "BB##250/300/0/0/0/0"},
      {"aa##250/300/0/0/0/0", "Ａ", "B", false, false, false, "BB##250/300/0/0/0/0"},
      {"AB##250/300/0/0/0/0", "AB", "X", false, true, true, "X##250/300/0/0/0/0"},
      {"A##250/300/0/0/0/0", "0", "X", false, true, false, "A##250/300/0/0/0/0"},
      // A short text or one without a usable field has no suffix: its "##" is text.
      {"A##1", "#", "X", false, true, false, "AXX1"},
      {"ABCDEF##0/0/0/0/0/0", "0", "X", false, true, false, "ABCDEF##X/X/X/X/X/X"},
  };
  std::vector<std::string> diffs;
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text), before = QString::fromUtf8(c.before),
                  after = QString::fromUtf8(c.after);
    const QString expected = QString::fromUtf8(c.expected);
    const QString model = ModelReplace(text, before, after, c.caseSensitive, c.widthSensitive, c.wholeTextOnly);
    EXPECT_EQ(model.toStdString(), expected.toStdString()) << c.text << " " << c.before << "->" << c.after;
    const QString got = Theirs(text, before, after, c.caseSensitive, c.widthSensitive, c.wholeTextOnly);
    if (got != expected) {
      diffs.push_back(std::string(c.text) + " [" + c.before + "->" + c.after + "] cs=" +
                      std::to_string(c.caseSensitive) + " ws=" + std::to_string(c.widthSensitive) +
                      " whole=" + std::to_string(c.wholeTextOnly) + ": expected " + c.expected + " got " +
                      got.toStdString());
    }
  }
  EXPECT_TRUE(diffs.empty()) << test::Listed(diffs);
}

TEST(StringReplaceSecondReading, RandomTextsAgreeWithTheModel) {
  const std::vector<QString> letters = {
      QStringLiteral("A"),  QStringLiteral("a"),  QStringLiteral("Ａ"), QStringLiteral("ａ"),
      QStringLiteral("B"),  QStringLiteral("ｂ"), QStringLiteral("1"),  QStringLiteral("１"),
      QStringLiteral("ｶ"),  QStringLiteral("カ"), QStringLiteral("ｶﾞ"), QStringLiteral("ガ"),
      QStringLiteral("#"),  QStringLiteral("/"),  QStringLiteral("0"),  QStringLiteral(" "),
      QStringLiteral("あ"),
  };
  const std::vector<QString> suffixes = {
      QString(), QString(), QStringLiteral("##250/300/0/0/0/0"), QStringLiteral("##0/0/0/0/0/0"),
      QStringLiteral("##"), QStringLiteral("##a/1"), QStringLiteral("##0/0/0/256/0/0"),
      QStringLiteral("## 0 / 2.5 "), QStringLiteral("##-3/0/0/0/0/1"),
  };
  std::mt19937 rng(38108);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto word = [&](int maxLen) {
    QString s;
    const int n = pick(maxLen + 1);
    for (int i = 0; i < n; ++i) s += letters[pick(static_cast<int>(letters.size()))];
    return s;
  };
  std::vector<std::string> diffs;
  for (int round = 0; round < 4000; ++round) {
    const QString before = word(3), after = word(2);
    const QString text = (pick(4) == 0 ? before : word(9)) + suffixes[pick(static_cast<int>(suffixes.size()))];
    const bool cs = pick(2), ws = pick(2), whole = pick(2);
    const QString model = ModelReplace(text, before, after, cs, ws, whole);
    const QString got = Theirs(text, before, after, cs, ws, whole);
    if (got != model) {
      diffs.push_back(("\"" + text + "\" [\"" + before + "\"->\"" + after + "\"] cs=" + QString::number(cs) +
                       " ws=" + QString::number(ws) + " whole=" + QString::number(whole) + ": expected \"" +
                       model + "\" got \"" + got + "\"")
                          .toStdString());
    }
  }
  EXPECT_TRUE(diffs.empty()) << test::Listed(diffs);
}

}  // namespace
}  // namespace kelvo
