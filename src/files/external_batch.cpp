// Reading an external-transform batch file: text decoding and the REM directive chain.
#include "files/external_batch.h"

#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/format.h"
#include "platform/tokenizer.h"

#include <QStringDecoder>

#include <algorithm>

namespace kelvo {

namespace {

// Directives count only when they stand within the first ten characters of the trimmed line.
constexpr qsizetype kNearStart = 10;

// A missing directive arrives as -1 from indexOf and fails here just like one that stands too
// late. In "REM #hc" the directive is at index 4 and passes; index 10 is already out.
bool NearStart(qsizetype index) { return index >= 0 && index < kNearStart; }
bool NearStart(const QString& line, const QString& directive) { return NearStart(line.indexOf(directive)); }

// The text after the first occurrence of `directive` (which the caller knows to be present).
QString RestAfter(const QString& line, const QString& directive) {
  return line.mid(line.indexOf(directive) + directive.size());
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Where "#" N stands, or -1. Only the first occurrence of the text counts, and there the number is
// read in full: in "#55 ... #5" the "#5" is the start of 55, so N = 5 is not there.
qsizetype PickNumberAt(const QString& line, int n) {
  const QString text = QStringLiteral("#") + QString::number(n);
  const qsizetype at = line.indexOf(text);
  if (at < 0) return -1;
  const qsizetype next = at + text.size();
  return next < line.size() && IsDigit(line[next]) ? -1 : at;
}

QString DefaultPickPrompt(int n) {
  return Format(QStringLiteral("No.%d 基準点マウス指示 (L)free (R)Read"), {int64_t{n}});
}

}  // namespace

// The byte-order mark picks the decoder and is cut off; bytes without one are taken as CP932. CR,
// LF and CR LF each end a line, blank lines are kept, and a break at the very end adds no empty
// line.
QStringList DecodeBatchLines(const QByteArray& bytes) {
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    text = d.decode(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    text = d.decode(bytes.mid(2));
  } else {
    text = FromCp932(bytes);
  }
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool ReadBatchLines(const QString& path, QStringList& lines, QString& reason) {
  lines.clear();
  QByteArray bytes;
  if (!ReadRegularFile(path, kMaxBatchFileBytes, bytes, reason)) return false;
  lines = DecodeBatchLines(bytes);
  return true;
}

// FKomento and FGileList1 stay untouched, so BatDataBun can interpret the stored lines again for
// another branch and the comment survives unless a new #hc replaces it.
void TGaibuhen::ResetFields() {
  Fjwbat_han = FDeta_Sentaku = Fkuri_sitei = FSitei_kazu = FGenten_sitei = FZikou_kazu = 0;
  FOp_kakinin = FSakuzyo_han = Fhm_Han = FZikou_Btnkazu = FRoop_Kazu = FkarisenDasu = FRoop_sitei = 0;
  Siteitenstr.fill(QString());
  SiteitenNo.fill(0);
  Zikoustr.fill(QString());
  Hmstr.fill(QString());
  ZikouBtnstr.fill(QString());
}

void TGaibuhen::cls() {
  ResetFields();
  FKomento.clear();
}

// Reads the file and interprets branch 0 at once. After a failed read neither the lines nor the
// fields of an earlier file remain.
bool TGaibuhen::BatAdd(const QString& fileName, QString& reason) {
  if (!ReadBatchLines(fileName, FGileList1, reason)) {
    FGileList1.clear();
    ResetFields();
    return false;
  }
  BatDataBun(0);
  return true;
}

bool TGaibuhen::AsksSomething() const {
  return Fhm_Han > 0 || FDeta_Sentaku > 0 || FSitei_kazu > 0 || FZikou_Btnkazu > 0 || FZikou_kazu > 0 ||
         FOp_kakinin == 1;
}

// `pieces` must have room for highest + 1 strings. Empty pieces are skipped, and what is left once
// no bar remains is not stored. A list with too many pieces, or one that takes 61 passes, returns
// 1 although the pieces cut so far stay filled in.
int TGaibuhen::SplitBarList(const QString& text, QString* pieces, int highest) {
  for (int i = 0; i <= highest; ++i) pieces[i].clear();
  QString rest = Trim(text);
  int count = 0;
  int passes = 0;
  while (rest.contains(QLatin1Char('|')) && passes < 61) {
    ++passes;
    QString piece;
    CutToken(rest, QStringLiteral("|"), piece);
    piece = Trim(piece);
    if (piece.isEmpty()) continue;
    if (count > highest) return 1;
    pieces[count++] = piece;
  }
  return passes >= 61 ? 1 : count;
}

// Adds at most one pick per line, the lowest number found near the start. For "REM #1ln Start" the
// number is at 4, the rest is "ln Start", the kind is 2 and the stored prompt is " Start".
void TGaibuhen::AddPick(const QString& line) {
  for (int n = 0; n < 100; ++n) {
    const qsizetype at = PickNumberAt(line, n);
    if (!NearStart(at)) continue;
    if (FSitei_kazu >= kPicks) return;
    QString rest = line.mid(at + 1 + QString::number(n).size());
    int kind = -1;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('/'))) {
      kind = 1;
      rest = rest.mid(1);
    } else if (rest.startsWith(QLatin1String("ln"))) {
      kind = 2;
    } else if (rest.startsWith(QLatin1String("ci"))) {
      kind = 3;
    } else if (rest.startsWith(QLatin1String("ch"))) {
      kind = 4;
    }
    if (kind >= 2) rest = rest.mid(2);
    if (n == 0) FGenten_sitei = 1;
    SiteitenNo[FSitei_kazu] = n;
    Siteitenstr[FSitei_kazu] = Trim(rest).isEmpty() ? DefaultPickPrompt(n) : rest;
    // One field serves all picks: the last pick with a suffix decides it, and a pick without one
    // leaves it as it was.
    if (kind >= 0) FkarisenDasu = static_cast<uint8_t>(kind);
    ++FSitei_kazu;
    return;
  }
}

// The order of the tests matters, since most directives end the line: #cd has to be caught before
// the prompt test, where "#c" would match it too. The #ht mark, the loop count and the pick let
// the line run on to the later tests.
void TGaibuhen::InterpretLine(const QString& line, bool& ended) {
  auto near = [&](const char* directive) { return NearStart(line, QString::fromUtf8(directive)); };
  if (near("#cd") || near("#hf")) return;
  for (int mode = 0; mode <= 5; ++mode) {
    if (NearStart(line, QStringLiteral("#h") + QString::number(mode))) {
      FDeta_Sentaku = static_cast<uint8_t>(mode);
      return;
    }
  }
  if (near("#hp")) return;
  if (near("#hc")) {
    FKomento = RestAfter(line, QStringLiteral("#hc"));
    return;
  }
  // The deletion mark does not end the line: a pick or a prompt may follow on it.
  for (int digit = 1; digit <= 4; ++digit) {
    // There is no break, so with several marks near the start the highest digit stays.
    if (NearStart(line, QStringLiteral("#ht") + QString::number(digit))) FSakuzyo_han = static_cast<uint8_t>(digit);
  }
  if (near("#g0") || near("#g1")) return;
  if (near("#hr")) {
    Fkuri_sitei = 1;
    return;
  }
  if (near("#h/") || near("#gn") || near("#zz")) return;
  if (near("#hm")) {
    Fhm_Han = static_cast<uint8_t>(SplitBarList(line, Hmstr.data(), kRows - 1));
    return;
  }
  for (int n = 0; n <= kMaxLoop; ++n) {
    // The closing "#" tells a loop count from a pick. The line still reaches AddPick, which takes
    // "#5#" as pick 5 as well; BatDataBun's fill at the end allows for that slot.
    if (NearStart(line, QStringLiteral("#") + QString::number(n) + QStringLiteral("#"))) {
      FRoop_sitei = 1;
      FRoop_Kazu = static_cast<uint8_t>(n);
    }
  }
  AddPick(line);
  for (const char* button : {"#k", "#i"}) {
    if (!near(button)) continue;
    const QString rest = RestAfter(line, QString::fromUtf8(button));
    // A button without text, or one beyond kRows, is dropped, but the line ends here all the same.
    if (FZikou_Btnkazu < kRows && !Trim(rest).isEmpty()) ZikouBtnstr[FZikou_Btnkazu++] = rest;
    return;
  }
  // "&&" anywhere in the line keeps it from being stored as a prompt, so that "#c&&" gets through
  // to its own test below.
  const bool joined = line.contains(QLatin1String("&&"));
  for (const char* prompt : {"#c", "#f"}) {
    if (joined || !near(prompt)) continue;
    const QString rest = RestAfter(line, QString::fromUtf8(prompt));
    if (FZikou_kazu < kRows) Zikoustr[FZikou_kazu++] = Trim(rest).isEmpty() ? QStringLiteral("[ESC] コマンド入力->") : rest;
    return;
  }
  if (near("#c&&")) {
    FOp_kakinin = 1;
    return;
  }
  if (near("#f&&")) return;
  if (near("#e")) ended = true;
}

// Two passes over the stored lines: the first looks for the #jw mark, without which the fields
// stay reset, and the second interprets the chosen branch. Branch 0 starts at the first line,
// another one at the line holding its marker, which is itself interpreted; both run until #e or
// the last line.
void TGaibuhen::BatDataBun(uint8_t BunkiBan) {
  ResetFields();
  for (const QString& raw : FGileList1) {
    const QString line = Trim(raw);
    if (!NearStart(line, QStringLiteral("#jw"))) continue;
    // "#jww" contains "#jw", so the longer mark is told apart here; with several marked lines the
    // last one counts.
    Fjwbat_han = line.contains(QLatin1String("#jww")) ? 2 : 1;
  }
  if (Fjwbat_han == 0) return;

  const QString marker = QStringLiteral("#:") + QString::number(BunkiBan);
  bool inBranch = BunkiBan == 0;
  bool ended = false;
  for (const QString& raw : FGileList1) {
    const QString line = Trim(raw);
    // REM may be in any case and anywhere in the line, while the directives are matched exactly as
    // spelled.
    if (!line.toUpper().contains(QLatin1String("REM"))) continue;
    if (!inBranch) {
      if (!line.contains(marker)) continue;
      inBranch = true;
    }
    InterpretLine(line, ended);
    if (ended) break;
  }

  const int n = FRoop_Kazu;
  // Starts at the last pick's slot, not after it, because the loop line has itself added a pick.
  // With #1, #2 and then "#5#" there are three picks numbered 1, 2 and 5; slots 3 to 5 are
  // rewritten as 3, 4 and 5 with default prompts, and the count becomes 5. Without a loop count n
  // is 0 and nothing changes.
  for (int i = std::max<int>(FSitei_kazu, 1); i <= n; ++i) {
    SiteitenNo[i - 1] = i;
    Siteitenstr[i - 1] = DefaultPickPrompt(i);
  }
  FSitei_kazu = static_cast<uint8_t>(std::max<int>(FSitei_kazu, n));
}

}  // namespace kelvo
