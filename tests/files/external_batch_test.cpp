// The batch file's directives: kind marks, the directive chain and its order, picks and loops,
// menu branches, limits, and the text decoding of batch files.
#include "files/external_batch.h"
#include "platform/charset.h"
#include "support/qstring_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks how TGaibuhen turns the lines of a batch file into modes, counts and prompts. The
// directive tests put a list of lines straight into the object, run BatDataBun on it and compare
// its public fields afterwards, so they need no file on disk. The last test goes through BatAdd
// instead, which loads and decodes a real file before the same fields are compared. Directives
// count only in a list that carries a kind mark, which is why the lists that test other directives
// begin with "REM #jww". Branch 0 is the ordinary read, and another number starts at that menu
// branch.
TGaibuhen Read(const QStringList& lines, uint8_t branch = 0) {
  TGaibuhen g;
  g.FGileList1 = lines;
  g.BatDataBun(branch);
  return g;
}

// The text expected for a pick that brings no prompt of its own. The number is the pick's own
// number, not its index, so entry 1 holding pick 2 is compared with DefaultPrompt(2).
QString DefaultPrompt(int n) { return QStringLiteral("No.%1 基準点マウス指示 (L)free (R)Read").arg(n); }

// The mark is worth 2 for "#jww" and 1 for "#jw", and 0 means the list is not taken as a batch of
// either kind. The two-mark rows would fail if the first mark won or if the larger value were
// kept.
TEST(BatchDirectives, KindMarkDecidesWhetherAnythingIsRead) {
  struct Case {
    QStringList lines;
    int kind;
  };
  const Case cases[] = {
      {{"REM #jww"}, 2},
      {{"REM #jw"}, 1},
      {{"@echo off", "REM #h1"}, 0},
      {{"REM #jw", "REM #jww"}, 2},
      {{"REM #jww", "REM #jw"}, 1},          // the last marking line decides
      {{"REM  1234567 #jww"}, 0},           // beyond the tenth character
      {{"#jw echo"}, 1},                     // the mark needs no REM
  };
  for (const Case& c : cases) {
    const TGaibuhen g = Read(c.lines);
    EXPECT_EQ(g.Fjwbat_han, c.kind) << c.lines.join(QLatin1Char('/')).toStdString();
  }
  // These directives would set a mode, a pick and a prompt in a marked list. Without a mark all
  // three fields stay 0.
  const TGaibuhen none = Read({"@echo off", "REM #h1", "REM #1 始点", "REM #c 値"});
  EXPECT_EQ(none.FDeta_Sentaku, 0);
  EXPECT_EQ(none.FSitei_kazu, 0);
  EXPECT_EQ(none.FZikou_kazu, 0);
  // A mark alone makes the list readable but asks the user for nothing, so AsksSomething must not
  // simply follow the kind.
  const TGaibuhen plain = Read({"REM #jww"});
  EXPECT_FALSE(plain.AsksSomething());
}

// Checks which directive claims a line when several could match, and how far into the line it may
// start. All five results are compared for each row, so a line that also triggers a second
// directive is noticed. Positions count from 1 after trimming: in "REM xxxx #h1" the "#" is
// character 10 and is still read, while one more x moves it to 11 and the line is ignored.
TEST(BatchDirectives, ChainOrderCaseAndPosition) {
  struct Case {
    QString line;
    int mode;       // FDeta_Sentaku
    int prompts;    // FZikou_kazu
    int confirm;    // FOp_kakinin
    int deletion;   // FSakuzyo_han
    int picks;      // FSitei_kazu
  };
  const Case cases[] = {
      {"rem #h1", 1, 0, 0, 0, 0},               // REM in any case
      {"REM #H1", 0, 0, 0, 0, 0},               // directives keep their case
      {"REM #h3", 3, 0, 0, 0, 0},
      {"REM #cd", 0, 0, 0, 0, 0},               // not an option prompt
      {"REM #c 値 && x", 0, 0, 0, 0, 0},        // neither prompt nor confirmation
      {"REM #c&&", 0, 0, 1, 0, 0},
      {"REM #c 半径", 0, 1, 0, 0, 0},
      {"REM #f 幅", 0, 1, 0, 0, 0},
      {"REM #ht2 #1 点", 0, 0, 0, 2, 1},        // the deletion mark lets the line go on
      {"REM xx #h1", 1, 0, 0, 0, 0},            // position 8
      {"REM xxxx #h1", 1, 0, 0, 0, 0},          // position 10
      {"REM xxxxx #h1", 0, 0, 0, 0, 0},         // position 11
      {"  \tREM #h2  ", 2, 0, 0, 0, 0},         // trimmed first
      {"echo #h1", 0, 0, 0, 0, 0},              // not a REM line
  };
  for (const Case& c : cases) {
    // The mark goes in a line of its own, so a row with all zeros shows that its directive was
    // refused and not that the whole list was skipped.
    const TGaibuhen g = Read({"REM #jww", c.line});
    EXPECT_EQ(g.FDeta_Sentaku, c.mode) << c.line.toStdString();
    EXPECT_EQ(g.FZikou_kazu, c.prompts) << c.line.toStdString();
    EXPECT_EQ(g.FOp_kakinin, c.confirm) << c.line.toStdString();
    EXPECT_EQ(g.FSakuzyo_han, c.deletion) << c.line.toStdString();
    EXPECT_EQ(g.FSitei_kazu, c.picks) << c.line.toStdString();
  }
}

// Prompt and row texts are kept from right after the directive, leading space and trailing "/ -r"
// part included. A bare "#c" still counts as a prompt and gets a default text, whereas a "#k" with
// only blanks is dropped.
TEST(BatchDirectives, PromptsRowsAndComment) {
  const TGaibuhen g = Read({"REM #jww", "REM #hc 範囲を選択", "REM #c 半径 [10]/ -r", "REM #c", "REM #k 方向|上|下|/ -d",
                            "REM #k   ", "REM #hr"});
  EXPECT_EQ(g.FKomento, QStringLiteral(" 範囲を選択"));
  ASSERT_EQ(g.FZikou_kazu, 2);
  EXPECT_EQ(g.Zikoustr[0], QStringLiteral(" 半径 [10]/ -r"));
  EXPECT_EQ(g.Zikoustr[1], QStringLiteral("[ESC] コマンド入力->"));
  ASSERT_EQ(g.FZikou_Btnkazu, 1);  // a blank row is not kept
  EXPECT_EQ(g.ZikouBtnstr[0], QStringLiteral(" 方向|上|下|/ -d"));
  EXPECT_EQ(g.Fkuri_sitei, 1);
  EXPECT_TRUE(g.AsksSomething());
}

// A pick line gives a number, an optional kind suffix and an optional prompt. Entries are stored
// in line order, so the number has to be looked up in SiteitenNo and cannot be taken from the
// index.
TEST(BatchDirectives, PicksNumbersKindsAndOrigin) {
  const TGaibuhen two = Read({"REM #jww", "REM #1 始点", "REM #2"});
  ASSERT_EQ(two.FSitei_kazu, 2);
  EXPECT_EQ(two.SiteitenNo[0], 1);
  EXPECT_EQ(two.Siteitenstr[0], QStringLiteral(" 始点"));
  EXPECT_EQ(two.SiteitenNo[1], 2);
  EXPECT_EQ(two.Siteitenstr[1], DefaultPrompt(2));
  EXPECT_EQ(two.FGenten_sitei, 0);

  // Both digits belong to the number. Reading only one would give pick 1 with the prompt "2 終点".
  const TGaibuhen twelve = Read({"REM #jww", "REM #12 終点"});
  ASSERT_EQ(twelve.FSitei_kazu, 1);
  EXPECT_EQ(twelve.SiteitenNo[0], 12);
  EXPECT_EQ(twelve.Siteitenstr[0], QStringLiteral(" 終点"));

  // Number 0 takes up an entry like other picks and also raises the origin flag, which the picks 1
  // and 2 above leave at 0.
  const TGaibuhen origin = Read({"REM #jww", "REM #0 原点"});
  ASSERT_EQ(origin.FSitei_kazu, 1);
  EXPECT_EQ(origin.SiteitenNo[0], 0);
  EXPECT_EQ(origin.FGenten_sitei, 1);

  struct KindCase {
    QStringList lines;
    int kind;
    QString firstPrompt;
  };
  // The kind is one value for the whole read, not one for each pick. "#1ln" sets 2, a following
  // plain "#2" leaves it at 2, and "#3ci" then changes it to 3. The suffix is cut off before the
  // prompt is stored, so "#1/" has no text left and falls back to the default prompt.
  const KindCase kinds[] = {
      {{"REM #1ln 線を指示"}, 2, " 線を指示"},
      {{"REM #1ln 線を指示", "REM #2"}, 2, " 線を指示"},
      {{"REM #1ln 線を指示", "REM #2", "REM #3ci"}, 3, " 線を指示"},
      {{"REM #1- 連続"}, 1, " 連続"},
      {{"REM #1/"}, 1, DefaultPrompt(1)},
      {{"REM #1ch 文字"}, 4, " 文字"},
      {{"REM #1 点"}, 0, " 点"},
  };
  for (const KindCase& c : kinds) {
    const TGaibuhen g = Read(QStringList{"REM #jww"} + c.lines);
    EXPECT_EQ(g.FkarisenDasu, c.kind) << c.lines.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(g.Siteitenstr[0], c.firstPrompt) << c.lines.join(QLatin1Char('/')).toStdString();
  }
}

// A line "#n#" sets the loop flag and the count, then fills the entries up to n. With "#1 始点" and
// "#5#", entry 0 keeps its own text and entries 1 to 4 receive the numbers 2 to 5 with default
// prompts.
TEST(BatchDirectives, LoopsFillEntriesUpToTheirCount) {
  const TGaibuhen g = Read({"REM #jww", "REM #1 始点", "REM #5#"});
  EXPECT_EQ(g.FRoop_sitei, 1);
  EXPECT_EQ(g.FRoop_Kazu, 5);
  ASSERT_EQ(g.FSitei_kazu, 5);
  EXPECT_EQ(g.Siteitenstr[0], QStringLiteral(" 始点"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.SiteitenNo[i], i + 1);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(g.Siteitenstr[i], DefaultPrompt(i + 1));

  // Every count up to 99 is tried; a two-digit count is read in full.
  const TGaibuhen big = Read({"REM #jww", "REM #99#/"});
  EXPECT_EQ(big.FRoop_Kazu, 99);
  EXPECT_EQ(big.FSitei_kazu, 99);
  EXPECT_EQ(big.SiteitenNo[98], 99);
  const TGaibuhen twelve = Read({"REM #jww", "REM #12#-"});
  EXPECT_EQ(twelve.FRoop_Kazu, 12);
  EXPECT_EQ(twelve.FSitei_kazu, 12);
  // A loop line alone keeps its own entry replaced by the default one.
  const TGaibuhen alone = Read({"REM #jww", "REM #3#"});
  EXPECT_EQ(alone.Siteitenstr[2], DefaultPrompt(3));
  EXPECT_EQ(alone.Siteitenstr[0], DefaultPrompt(1));
  // Numbers stop at 99, and "#10" followed by a digit is no number 10: nothing at all.
  const TGaibuhen hundred = Read({"REM #jww", "REM #100#"});
  EXPECT_EQ(hundred.FRoop_sitei, 0);
  EXPECT_EQ(hundred.FSitei_kazu, 0);
}

// The object is read twice without being rebuilt, as when a menu choice leads to a branch. Each
// read resets modes, rows and prompts, but the comment survives.
TEST(BatchDirectives, BranchReadsKeepTheComment) {
  const QStringList lines{"REM #jww", "REM #hc A", "REM #:1", "REM #h1", "REM #e", "REM #:2", "REM #k 選択|X|Y|/ -m", "REM #e",
                          "REM #c 後"};
  TGaibuhen g;
  g.FGileList1 = lines;
  // Branch 0 starts at the top and runs past the "#:1" line, so it picks up "#h1" before the first
  // "#e" stops it.
  g.BatDataBun(0);
  EXPECT_EQ(g.FKomento, QStringLiteral(" A"));
  EXPECT_EQ(g.FDeta_Sentaku, 1);
  EXPECT_EQ(g.FZikou_Btnkazu, 0);  // the first "#e" ends the read
  EXPECT_EQ(g.FZikou_kazu, 0);     // nothing after "#e" is read
  // Reading now starts at "#:2", after the "#hc" line, so " A" can only come from the earlier
  // read. The mode falls back to 0 because "#h1" belongs to the other branch.
  g.BatDataBun(2);
  EXPECT_EQ(g.FDeta_Sentaku, 0);
  EXPECT_EQ(g.FZikou_Btnkazu, 1);
  EXPECT_EQ(g.ZikouBtnstr[0], QStringLiteral(" 選択|X|Y|/ -m"));
  EXPECT_EQ(g.FKomento, QStringLiteral(" A"));
  EXPECT_EQ(g.FZikou_kazu, 0);
  g.cls();
  EXPECT_TRUE(g.FKomento.isEmpty());
}

// A piece counts only when a bar closes it. The text before the first bar is a piece too,
// directive included, so "選択|A|B|C|" gives four and the choices start at index 1.
TEST(BatchDirectives, MenuLineAndSplitting) {
  const TGaibuhen g = Read({"REM #jww", "REM #hm 選択|A|B|C|"});
  EXPECT_EQ(g.Fhm_Han, 4);
  EXPECT_EQ(g.Hmstr[0], QStringLiteral("REM #hm 選択"));
  EXPECT_EQ(g.Hmstr[3], QStringLiteral("C"));
  EXPECT_TRUE(g.Hmstr[4].isEmpty());

  // Twelve closed pieces do not give a count of 12: the expected value is 1, although index 9
  // still holds the tenth piece.
  const TGaibuhen twelve = Read({"REM #jww", "REM #hm 0|1|2|3|4|5|6|7|8|9|10|11|"});
  EXPECT_EQ(twelve.Fhm_Han, 1);
  EXPECT_EQ(twelve.Hmstr[9], QStringLiteral("9"));

  std::array<QString, 10> pieces;
  EXPECT_EQ(TGaibuhen::SplitBarList(QStringLiteral(" a | |b|tail "), pieces.data(), 9), 2);
  EXPECT_EQ(pieces[0], QStringLiteral("a"));
  EXPECT_EQ(pieces[1], QStringLiteral("b"));  // empty pieces take no slot; the tail is not kept
  EXPECT_TRUE(pieces[2].isEmpty());
  // The 61 leading bars close only empty pieces, so "x" is still found and is the single piece
  // counted.
  EXPECT_EQ(TGaibuhen::SplitBarList(QString(61, QLatin1Char('|')) + QStringLiteral("x|"), pieces.data(), 9), 1);
}

TEST(BatchDirectives, LimitsAddNothingBeyondThem) {
  QStringList lines{"REM #jww"};
  for (int i = 0; i < 101; ++i) lines << QStringLiteral("REM #%1 p%2").arg(i % 99 + 1).arg(i);
  for (int i = 0; i < 11; ++i) lines << QStringLiteral("REM #c c%1").arg(i) << QStringLiteral("REM #k k%1|a|").arg(i);
  const TGaibuhen g = Read(lines);
  EXPECT_EQ(g.FSitei_kazu, 100);
  EXPECT_EQ(g.Siteitenstr[99], QStringLiteral(" p99"));
  EXPECT_EQ(g.FZikou_kazu, 10);
  EXPECT_EQ(g.Zikoustr[9], QStringLiteral(" c9"));
  EXPECT_EQ(g.FZikou_Btnkazu, 10);
  EXPECT_EQ(g.ZikouBtnstr[9], QStringLiteral(" k9|a|"));
}

TEST(BatchFile, DecodingAndUnreadableFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Returns the full path for BatAdd. The QFile is destroyed when the lambda ends, which flushes
  // and closes it before the file is read back.
  auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  TGaibuhen g;
  QString reason;
  // The three line ends are CR LF, a lone CR and a lone LF. Each must split, giving four lines; if
  // the lone CR did not, "#h2" would become part of the comment text.
  ASSERT_TRUE(g.BatAdd(write("a.bat", ToCp932(QStringLiteral("REM #jww\r\nREM #hc 図形\rREM #h2\nREM #e"))), reason));
  EXPECT_EQ(g.FGileList1.size(), 4);
  EXPECT_EQ(g.FKomento, QStringLiteral(" 図形"));
  EXPECT_EQ(g.FDeta_Sentaku, 2);

  // The same object is loaded again, so the kind must drop from 2 to 1 and nothing of the first
  // file may remain. The byte order mark has to be removed before the first line is examined.
  ASSERT_TRUE(g.BatAdd(write("u.bat", QByteArray("\xEF\xBB\xBF") + QStringLiteral("REM #jw\nREM #1 始点").toUtf8()), reason));
  EXPECT_EQ(g.Fjwbat_han, 1);
  EXPECT_EQ(g.Siteitenstr[0], QStringLiteral(" 始点"));

  QByteArray utf16("\xFF\xFE");
  const QString text = QStringLiteral("REM #jww\r\nREM #c 値");
  // The size is doubled because each QChar takes two bytes. They are copied in the machine's own
  // byte order, which agrees with the FF FE mark on a little-endian machine.
  utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  ASSERT_TRUE(g.BatAdd(write("w.bat", utf16), reason));
  EXPECT_EQ(g.Zikoustr[0], QStringLiteral(" 値"));

  // A failed load must give a reason and also clear what the previous file left, so that old
  // prompts are not shown for a file that could not be read.
  EXPECT_FALSE(g.BatAdd(dir.filePath(QStringLiteral("missing.bat")), reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(g.FGileList1.isEmpty());
  EXPECT_EQ(g.Fjwbat_han, 0);
  EXPECT_EQ(g.FZikou_kazu, 0);
  EXPECT_FALSE(g.BatAdd(dir.path(), reason));  // a folder is no batch file
}

}  // namespace
}  // namespace kelvo
