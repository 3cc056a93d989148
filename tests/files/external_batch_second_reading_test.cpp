// A second, independent model of reading a batch file's REM directives, compared with
// TGaibuhen on random batch files built from directives, prefixes, padding and tails.
#include "files/external_batch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>
#include "support/first_differences.h"

namespace kelvo {
namespace {

using test::Listed;

// ---- The model -------------------------------------------------------------------------------

struct ModelBatch {
  // kind is 0 without a #jw line, 1 for #jw and 2 for #jww. pickKind keeps the last pick suffix
  // seen, 1 to 4, and loop the number of the last #n# form.
  int kind = 0, range = 0, repeat = 0, picks = 0, origin = 0, options = 0, confirm = 0, erase = 0, menu = 0,
      rows = 0, loop = 0, pickKind = 0, looped = 0;
  QString comment;
  // Only the first picks entries are in use; the rest stay empty, which Compare checks for the
  // prompts.
  QString pickPrompt[100];
  int pickNo[100] = {};
  QString option[10], menuPiece[10], row[10];
};

// Characters of code 32 or less off both ends.
QString Trim32(const QString& s) {
  // [b, e) shrinks from both ends and is empty for an all-blank text. The ideographic space U+3000
  // has a code above 32, so it stays.
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

// Index (0-based) of the directive when its first occurrence starts within the first ten
// characters, else -1.
qsizetype Near(const QString& line, const QString& directive) {
  // The search is case-sensitive and also finds a directive inside a longer one, such as #c in #cd
  // or #1 in #12. Callers therefore depend on the order of their checks or look at the next
  // character. A later occurrence is never considered, even when the first one is too far along.
  const qsizetype i = line.indexOf(directive);
  return i >= 0 && i < 10 ? i : -1;
}

QString DefaultPrompt(int n) { return QStringLiteral("No.%1 基準点マウス指示 (L)free (R)Read").arg(n); }

// Splits at the bars and returns the number of pieces. Text after the last bar is dropped: "a|b|c"
// gives a and b and returns 2. On too many pieces or bars it returns 1, but the pieces stored so
// far remain.
int ModelSplit(const QString& input, QString* pieces, int highest) {
  for (int i = 0; i <= highest; ++i) pieces[i].clear();
  QString text = Trim32(input);
  int count = 0, passes = 0;
  // Empty pieces are skipped below but still use up a pass, so 61 bars end in the return of 1
  // whatever stands between them.
  while (text.contains(QLatin1Char('|')) && passes < 61) {
    ++passes;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString piece = Trim32(text.left(bar));
    text = text.mid(bar + 1);
    if (piece.isEmpty()) continue;
    if (count > highest) return 1;
    pieces[count++] = piece;
  }
  if (passes >= 61) return 1;
  return count;
}

// Adds at most one pick per line, the smallest number that qualifies rather than the leftmost:
// "REM #5 #3 x" gives pick 3 with the prompt " x".
void ModelPick(ModelBatch& m, const QString& line) {
  for (int n = 0; n <= 99; ++n) {
    const QString head = QStringLiteral("#%1").arg(n);
    const qsizetype at = Near(line, head);
    if (at < 0) continue;
    qsizetype after = at + head.size();
    // In "#12" the 1 is refused here and 12 matches later. "#100" is refused as 1 and as 10, so it
    // adds no pick.
    if (after < line.size() && line[after].isDigit()) continue;  // a longer number
    int kind = -1;
    const QString rest = line.mid(after);
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('/'))) {
      kind = 1, after += 1;
    } else if (rest.startsWith(QLatin1String("ln"))) {
      kind = 2, after += 2;
    } else if (rest.startsWith(QLatin1String("ci"))) {
      kind = 3, after += 2;
    } else if (rest.startsWith(QLatin1String("ch"))) {
      kind = 4, after += 2;
    }
    // This must come before the origin is set: a #0 that no longer fits leaves origin and pickKind
    // untouched.
    if (m.picks >= 100) return;  // a full list takes nothing more from a pick line
    if (n == 0) m.origin = 1;
    {
      const QString prompt = line.mid(after);
      m.pickNo[m.picks] = n;
      // Trimming only decides whether the prompt is blank; the stored text keeps its leading
      // space.
      m.pickPrompt[m.picks] = Trim32(prompt).isEmpty() ? DefaultPrompt(n) : prompt;
      // A pick without a suffix leaves the earlier kind in place, so #1ln, #2, #3ci end with 3.
      if (kind >= 0) m.pickKind = kind;
      ++m.picks;
    }
    return;
  }
}

// Interprets one trimmed directive line; true at the end directive.
bool ModelLine(ModelBatch& m, const QString& line) {
  auto is = [&](const char* d) { return Near(line, QString::fromUtf8(d)) >= 0; };
  auto restAfter = [&](const char* d) {
    const QString dir = QString::fromUtf8(d);
    return line.mid(line.indexOf(dir) + dir.size());
  };
  // Returning here keeps #cd from being taken further down as #c with the text "d". In general a
  // directive that returns hides whatever else stands on its line.
  if (is("#cd") || is("#hf")) return false;
  for (int d = 0; d <= 5; ++d)
    if (Near(line, QStringLiteral("#h%1").arg(d)) >= 0) {
      m.range = d;
      return false;
    }
  if (is("#hp")) return false;
  if (is("#hc")) {
    m.comment = restAfter("#hc");
    return false;
  }
  // Every digit is tried, so the largest one present wins.
  for (int d = 1; d <= 4; ++d)
    if (Near(line, QStringLiteral("#ht%1").arg(d)) >= 0) m.erase = d;
  if (is("#g0") || is("#g1")) return false;
  if (is("#hr")) {
    m.repeat = 1;
    return false;
  }
  if (is("#h/") || is("#gn") || is("#zz")) return false;
  if (is("#hm")) {
    // The whole line is split, so the first piece still begins with REM and the directive.
    m.menu = ModelSplit(line, m.menuPiece, 9);
    return false;
  }
  // There is no return, so the largest number on the line wins, and a later line replaces an
  // earlier one's number. The line also goes on to ModelPick: "#5#" adds pick 5 with the prompt
  // "#".
  for (int n = 0; n <= 99; ++n)
    for (const char* form : {"#%1#", "#%1#/", "#%1#-"})
      if (Near(line, QString::fromUtf8(form).arg(n)) >= 0) {
        m.looped = 1;
        m.loop = n;
      }
  ModelPick(m, line);
  if (is("#k") || is("#i")) {
    const QString rest = is("#k") ? restAfter("#k") : restAfter("#i");
    // Blank rows are dropped, whereas a blank option below takes a default text.
    if (m.rows < 10 && !Trim32(rest).isEmpty()) m.row[m.rows++] = rest;
    return false;
  }
  // A && anywhere on the line rules out an option. "REM #c 値 && x" is not the confirm form either,
  // since the && does not follow #c directly, so it records nothing.
  const bool bars = line.contains(QLatin1String("&&"));
  if ((is("#c") || is("#f")) && !bars) {
    const QString rest = is("#c") ? restAfter("#c") : restAfter("#f");
    if (m.options < 10) m.option[m.options++] = Trim32(rest).isEmpty() ? QStringLiteral("[ESC] コマンド入力->") : rest;
    return false;
  }
  if (is("#c&&")) {
    m.confirm = 1;
    return false;
  }
  if (is("#f&&")) return false;
  // Reached only when no returning directive was found on the line, so #e beside one of those does
  // not end the reading.
  return is("#e");
}

void ModelRead(ModelBatch& m, const QStringList& lines, int branch) {
  // The comment outlives the reset, because a branch is read after the main part and has to keep
  // the main part's comment.
  const QString comment = m.comment;
  m = ModelBatch{};
  m.comment = comment;
  // The kind comes from the whole file, whatever the branch and without asking for REM; the last
  // matching line decides.
  for (const QString& raw : lines) {
    const QString t = Trim32(raw);
    if (Near(t, QStringLiteral("#jw")) >= 0) m.kind = t.contains(QLatin1String("#jww")) ? 2 : 1;
  }
  if (m.kind == 0) return;
  bool started = branch == 0;
  const QString marker = QStringLiteral("#:%1").arg(branch);
  for (const QString& raw : lines) {
    const QString t = Trim32(raw);
    if (!t.toUpper().contains(QLatin1String("REM"))) continue;
    // The marker line is itself interpreted. An #e before it does not stop the search, since lines
    // are only interpreted once started.
    if (!started && t.contains(marker)) started = true;
    if (!started) continue;
    if (ModelLine(m, t)) break;
  }
  // Fills the picks up to the loop number with default prompts, starting on the last pick, which
  // is overwritten. After "#1 始点" and "#5#" there are 2 picks; entries 2 to 5 are rewritten as
  // No.2 to No.5 and the count becomes 5. A loop number below the pick count changes nothing.
  for (int i = std::max(m.picks, 1); i <= m.loop; ++i) {
    m.pickNo[i - 1] = i;
    m.pickPrompt[i - 1] = DefaultPrompt(i);
  }
  m.picks = std::max(m.picks, m.loop);
}

// ---- Comparison ------------------------------------------------------------------------------

std::string Compare(const ModelBatch& m, const TGaibuhen& g) {
  std::string out;
  auto num = [&](const char* name, int want, int got) {
    if (want != got) out += std::string(" ") + name + " expected " + std::to_string(want) + " got " + std::to_string(got);
  };
  auto str = [&](const std::string& name, const QString& want, const QString& got) {
    if (want != got) out += " " + name + " expected [" + want.toStdString() + "] got [" + got.toStdString() + "]";
  };
  num("Fjwbat_han", m.kind, g.Fjwbat_han);
  num("FDeta_Sentaku", m.range, g.FDeta_Sentaku);
  num("Fkuri_sitei", m.repeat, g.Fkuri_sitei);
  num("FSitei_kazu", m.picks, g.FSitei_kazu);
  num("FGenten_sitei", m.origin, g.FGenten_sitei);
  num("FZikou_kazu", m.options, g.FZikou_kazu);
  num("FOp_kakinin", m.confirm, g.FOp_kakinin);
  num("FSakuzyo_han", m.erase, g.FSakuzyo_han);
  num("Fhm_Han", m.menu, g.Fhm_Han);
  num("FZikou_Btnkazu", m.rows, g.FZikou_Btnkazu);
  num("FRoop_Kazu", m.loop, g.FRoop_Kazu);
  num("FkarisenDasu", m.pickKind, g.FkarisenDasu);
  num("FRoop_sitei", m.looped, g.FRoop_sitei);
  str("FKomento", m.comment, g.FKomento);
  for (int i = 0; i < 100; ++i) {
    str("Siteitenstr[" + std::to_string(i) + "]", m.pickPrompt[i], g.Siteitenstr[static_cast<size_t>(i)]);
    // Numbers past the count are not compared, but all hundred prompts are, so text left over from
    // an earlier read shows up as a difference.
    if (i < m.picks) num(("SiteitenNo[" + std::to_string(i) + "]").c_str(), m.pickNo[i], g.SiteitenNo[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < 10; ++i) {
    str("Zikoustr[" + std::to_string(i) + "]", m.option[i], g.Zikoustr[static_cast<size_t>(i)]);
    str("Hmstr[" + std::to_string(i) + "]", m.menuPiece[i], g.Hmstr[static_cast<size_t>(i)]);
    str("ZikouBtnstr[" + std::to_string(i) + "]", m.row[i], g.ZikouBtnstr[static_cast<size_t>(i)]);
  }
  return out;
}

std::string Show(const QStringList& lines, int branch) {
  std::string s = "branch " + std::to_string(branch) + " lines:";
  for (const QString& l : lines) s += " {" + l.toStdString() + "}";
  return s;
}

// ---- Fixed cases the text names --------------------------------------------------------------

TEST(BatchDirectivesSecondReading, NamedFilesAgreeWithTheModel) {
  // Two rows differ only in case: REM may be lower case, but #H1 is not taken as #h1. In
  // "REM#55ln#5 x" the first #5 is the start of #55, so pick 55 is taken with the prompt "#5 x".
  const std::vector<std::pair<QStringList, int>> files{
      {{"REM #jww"}, 0},
      {{"REM #jw"}, 0},
      {{"echo off"}, 0},
      {{"REM #jww", "rem #h1"}, 0},
      {{"REM #jww", "REM #H1"}, 0},
      {{"REM #jww", "REM #1 始点", "REM #2"}, 0},
      {{"REM #jww", "REM #12 終点"}, 0},
      {{"REM #jww", "REM #1ln 線を指示", "REM #2", "REM #3ci"}, 0},
      {{"REM #jww", "REM #0 原点"}, 0},
      {{"REM #jww", "REM #1 始点", "REM #5#"}, 0},
      {{"REM #jww", "REM #cd"}, 0},
      {{"REM #jww", "REM #c 値 && x"}, 0},
      {{"REM #jww", "REM #hm a|b|c|d|e|f|g|h|i|j|k|l|m"}, 0},
      {{"REM #jww", "REM #e", "REM #h3"}, 0},
      {{"REM #jww", "REM #5 #3 x"}, 0},
      {{"REM #jww", "REM #100"}, 0},
      {{"REM #jww", "REM #ht2 #ht1"}, 0},
      {{"REM #jww", "REM#55ln#5 x"}, 0},
  };
  for (const auto& [lines, branch] : files) {
    ModelBatch m;
    ModelRead(m, lines, branch);
    TGaibuhen g;
    g.FGileList1 = lines;
    g.BatDataBun(static_cast<uint8_t>(branch));
    const std::string diff = Compare(m, g);
    EXPECT_TRUE(diff.empty()) << Show(lines, branch) << ":" << diff;
  }
}

TEST(BatchDirectivesSecondReading, ListsStopAtTheirLimits) {
  QStringList lines{"REM #jww"};
  // Numbers run from 2 to 90, then 1 to 11; repeated numbers are added again, so the 100 lines
  // fill the list exactly.
  for (int i = 1; i <= 100; ++i) lines << QStringLiteral("REM #%1 p").arg(i % 90 + 1);
  lines << "REM #0ci origin too late";
  for (int i = 0; i < 11; ++i) lines << QStringLiteral("REM #c opt%1").arg(i) << QStringLiteral("REM #k row%1").arg(i);
  ModelBatch m;
  ModelRead(m, lines, 0);
  TGaibuhen g;
  g.FGileList1 = lines;
  g.BatDataBun(0);
  EXPECT_EQ(m.picks, 100);
  EXPECT_EQ(m.origin, 0);
  EXPECT_EQ(m.options, 10);
  EXPECT_EQ(m.rows, 10);
  const std::string diff = Compare(m, g);
  EXPECT_TRUE(diff.empty()) << diff;
}

TEST(BatchDirectivesSecondReading, BranchReadKeepsTheMainComment) {
  const QStringList lines{"REM #jww", "REM #hc A", "REM #:1", "REM #h1", "REM #e", "REM #:2",
                          "REM #k 選択|X|Y|/ -m", "REM #e"};
  ModelBatch m;
  TGaibuhen g;
  g.FGileList1 = lines;
  // Both objects are reused on purpose: the main read sets range 1 and the comment, and the read
  // of branch 2 must clear the first and keep the second.
  for (const int branch : {0, 2}) {
    ModelRead(m, lines, branch);
    g.BatDataBun(static_cast<uint8_t>(branch));
    const std::string diff = Compare(m, g);
    EXPECT_TRUE(diff.empty()) << Show(lines, branch) << ":" << diff;
  }
  EXPECT_EQ(m.comment, QStringLiteral(" A"));
  EXPECT_EQ(m.rows, 1);
  EXPECT_EQ(m.range, 0);
}

// ---- Random files ----------------------------------------------------------------------------

QString RandomLine(std::mt19937& rng) {
  // Some prefixes hold no REM and must be ignored; the one starting with character 1 loses it in
  // trimming.
  static const char* prefixes[] = {"REM ", "rem ", "Rem", "@REM ", "echo ", "", "  REM  ", "REM\t", "::REM ", "\x01REM "};
  static const char* directives[] = {"#cd", "#hf", "#h0", "#h1", "#h2", "#h3", "#h4", "#h5", "#H1", "#hp", "#hc",
                                     "#ht1", "#ht3", "#ht5", "#g0", "#g1", "#hr", "#h/", "#gn", "#zz", "#hm",
                                     "#k", "#i", "#c", "#f", "#c&&", "#f&&", "#e", "#jw", "#jww", "#:1", "#:2",
                                     "#N", "#N-", "#N/", "#Nln", "#Nci", "#Nch", "#N#", "#N#/", "#N#-", "#N"};
  static const char* tails[] = {"", " 始点", "x", " a|b|c", " 値 && x", "|m1|m2|", " ", "&&",
                                "ab|cd|ef|gh|ij|kl|mn|op|qr|st|uv|wx|", " 選択|X|Y|/ -m", "ln", "5 y", "\u3000"};
  std::uniform_int_distribution<int> number(0, 120);
  auto directive = [&]() {
    QString d = QString::fromUtf8(directives[rng() % std::size(directives)]);
    // Two draws in three stay below 12, which makes repeats and shared leading digits common; the
    // others reach 120, past the highest pick number.
    if (d.contains(QLatin1Char('N'))) d.replace(QLatin1Char('N'), QString::number(rng() % 3 ? number(rng) % 12 : number(rng)));
    return d;
  };
  QString line = QString::fromUtf8(prefixes[rng() % std::size(prefixes)]);
  // Up to 8 extra spaces move the directive across the ten-character limit: after "REM " five
  // still leave it at index 9, six put it out of reach.
  line += QString(static_cast<qsizetype>(rng() % 4 == 0 ? rng() % 9 : 0), QLatin1Char(' '));
  line += directive();
  line += QString::fromUtf8(tails[rng() % std::size(tails)]);
  // A second directive on the line tests the order of the checks and which ones return.
  if (rng() % 5 == 0) line += directive() + QString::fromUtf8(tails[rng() % std::size(tails)]);
  if (rng() % 10 == 0) line += QStringLiteral(" \t");
  return line;
}

TEST(BatchDirectivesSecondReading, RandomFilesMatchTheModel) {
  std::mt19937 rng(2026);
  std::vector<std::string> differences;
  for (int n = 0; n < 800; ++n) {
    QStringList lines;
    const int count = static_cast<int>(rng() % 14);
    for (int i = 0; i < count; ++i) lines << RandomLine(rng);
    // The kind line may land anywhere, even last, as it is looked for before the directives are
    // read.
    if (rng() % 10 != 0) lines.insert(static_cast<qsizetype>(rng() % (lines.size() + 1)), QStringLiteral("REM #jww"));
    ModelBatch m;
    TGaibuhen g;
    g.FGileList1 = lines;
    // Each file is read as main part and then as a branch with the same objects, so state left by
    // the first read is tested too. No generated line carries a marker for branch 3, which covers
    // the branch that is never found.
    for (const int branch : {0, static_cast<int>(1 + rng() % 3)}) {
      ModelRead(m, lines, branch);
      g.BatDataBun(static_cast<uint8_t>(branch));
      const std::string diff = Compare(m, g);
      if (!diff.empty()) differences.push_back(Show(lines, branch) + ":" + diff);
    }
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:" << Listed(differences);
}

}  // namespace
}  // namespace kelvo
