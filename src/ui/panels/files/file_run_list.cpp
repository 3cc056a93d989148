// The run list of continuous print and batch conversion, target names and replacement rows.
#include "ui/panels/files/file_run_list.h"

#include "calc_objects/replacement_list.h"
#include "platform/format.h"

#include <algorithm>

namespace kelvo {

// Compares the last dot with the last slash of either kind. "C:/a.b/plan" with ".jwc" has its dot
// at 4 and its slash at 6, so nothing is cut and the result is "C:/a.b/plan.jwc". With neither
// present both are -1 and the extension is appended.
TargetNameResult TargetName(const QString& source, const QString& extension) {
  // Only a dot in the file's own name starts its extension, never one in a folder's name.
  const qsizetype slash = std::max(source.lastIndexOf(QLatin1Char('/')), source.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
  TargetNameResult r;
  r.name = (dot > slash ? source.left(dot) : source) + extension;
  r.changed = r.name != source;
  return r;
}

std::vector<Frenf_data> PrintRunList(const QList<ChosenFile>& chosen) {
  std::vector<Frenf_data> list;
  for (const ChosenFile& f : chosen) list.push_back({true, f.name, f.path});
  return list;
}

// Files whose target equals their source stay in the list with `han` false and an empty target, so
// the run list keeps the length and order of `chosen`.
std::vector<Frenf_data> ConversionRunList(const QList<ChosenFile>& chosen, const QString& extension) {
  std::vector<Frenf_data> list;
  for (const ChosenFile& f : chosen) {
    const TargetNameResult t = TargetName(f.path, extension);
    list.push_back({t.changed, f.path, t.changed ? t.name : QString()});
  }
  return list;
}

std::vector<Frenf_data> ReplacementRunList(const QList<ChosenFile>& chosen) {
  std::vector<Frenf_data> list;
  for (const ChosenFile& f : chosen) list.push_back({true, f.path, f.path});
  return list;
}

// Reads the fields the way PrintRunList fills them. In a list from ConversionRunList the same
// fields hold source and target paths instead.
QList<ChosenFile> ChosenFromRunList(const std::vector<Frenf_data>& FRenf) {
  QList<ChosenFile> chosen;
  for (const Frenf_data& e : FRenf) chosen.append({e.ren_fneme, e.ren_flfname});
  return chosen;
}

bool MoveChosenEntry(QList<ChosenFile>& chosen, int from, int to) {
  const int n = static_cast<int>(chosen.size());
  // QList::move needs both indexes in range, so bad ones are turned away first.
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
  // The entry is taken out before it is put back at `to`: in A B C D, moving 0 to 2 gives B C A D,
  // and moving 2 to 0 gives C A B D.
  chosen.move(from, to);
  return true;
}

ConversionButtons ConversionButtonsFor(int type) {
  switch (type) {
    case 1: return {true, true, false};
    case 2: return {false, true, true};
    default: return {true, false, true};
  }
}

bool ReplacementButtonOn(int type, bool hasReplacement) { return type == 0 && hasReplacement; }

QString ReplacementRowNumber(int r) { return Format(QStringLiteral("%2d"), {int64_t{r}}); }

bool HasReplacement(const ReplacementGridRows& rows) {
  for (const ReplacementRow& row : rows)
    if (!row.after.isEmpty()) return true;
  return false;
}

QStringList ReplacementLines(const ReplacementGridRows& rows) {
  QStringList lines;
  for (const ReplacementRow& row : rows)
    if (!row.before.isEmpty()) lines.append(FormatReplacementEntry(row.before, row.after, row.anchor));
  return lines;
}

QList<int> RowsWithQuotes(const ReplacementGridRows& rows) {
  QList<int> numbers;
  for (int r = 0; r < kReplacementRowCount; ++r) {
    const ReplacementRow& row = rows[static_cast<size_t>(r)];
    // The same test as in ReplacementLines: a row without a "before" text is not written, so
    // quotes in its other cells do not matter.
    if (row.before.isEmpty()) continue;
    if (row.before.contains(u'"') || row.after.contains(u'"') || row.anchor.contains(u'"')) numbers.append(r + 1);
  }
  return numbers;
}

QString QuoteRowsMessage(const QList<int>& rowNumbers) {
  QStringList numbers;
  for (int n : rowNumbers) numbers.append(QString::number(n));
  return QStringLiteral("文字列に \" を含む行は変換文字に使えません。\n行: ") + numbers.join(QStringLiteral(", "));
}

// `filled` advances only on a line that parses, so skipped lines leave no gaps between rows. With
// no usable line the result is 0 and `rows` is untouched.
int ReadReplacementRows(const QStringList& lines, ReplacementGridRows& rows) {
  int filled = 0;
  ReplacementEntry e;
  for (const QString& line : lines) {
    if (filled == kReplacementRowCount) break;
    if (!ParseReplacementEntry(line, e)) continue;
    ReplacementRow& row = rows[static_cast<size_t>(filled++)];
    row.before = e.oldText;
    row.after = e.newText;
    row.anchor = QString::number(static_cast<int>(e.anchor));
  }
  return filled;
}

// Every cell is quoted and its inner quotes doubled, so commas and quotes survive the way back
// through CommaTextCells: a"b becomes "a""b".
QString RowCommaText(const QStringList& cells) {
  QStringList quoted;
  for (const QString& c : cells) quoted.append(u'"' + QString(c).replace(u'"', QStringLiteral("\"\"")) + u'"');
  return quoted.join(u',');
}

// Takes quoted and bare cells alike. An empty text gives one empty cell, and a quoted cell that is
// never closed runs to the end of the text.
QStringList CommaTextCells(const QString& text) {
  QStringList cells;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i <= n) {
    QString cell;
    if (i < n && text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          // A doubled quote stands for one quote in the cell; a single one closes it, and whatever
          // follows up to the next comma is dropped.
          if (i + 1 < n && text[i + 1] == u'"') {
            cell += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += text[i++];
      }
      while (i < n && text[i] != u',') ++i;
    } else {
      const qsizetype comma = text.indexOf(u',', i);
      const qsizetype end = comma < 0 ? n : comma;
      cell = text.mid(i, end - i);
      i = end;
    }
    cells.append(cell);
    if (i >= n) break;
    ++i;  // the comma
    // Without this, "a," would give one cell instead of two, since the loop would have no text
    // left to read for the second.
    if (i == n) {
      cells.append(QString());  // a comma at the end ends an empty last cell
      break;
    }
  }
  return cells;
}

}  // namespace kelvo
