// The text replacement list: parsing and writing its entries, reading and writing its file.
#include "calc_objects/replacement_list.h"

#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/text_file.h"
#include "platform/tokenizer.h"


namespace kelvo {

namespace {

// Lists are small text files; anything larger is not one.
constexpr int64_t kMaxListBytes = 64LL * 1024 * 1024;

}  // namespace

TextAnchor TextAnchorOf(int32_t value) {
  if (value == 1) return TextAnchor::Centre;
  if (value == 2) return TextAnchor::End;
  return TextAnchor::Start;
}

// Compares the text exactly, so "01" gives Start; the parser trims its field before calling this.
TextAnchor TextAnchorOf(const QString& field) {
  if (field == QLatin1String("1")) return TextAnchor::Centre;
  if (field == QLatin1String("2")) return TextAnchor::End;
  return TextAnchor::Start;
}

// The quote ends a field rather than enclosing it: &H& old" new"1" yields old, new and Centre. The
// prefix matches in either case, and the entry is left unchanged when it is missing.
bool ParseReplacementEntry(const QString& line, ReplacementEntry& entry) {
  const QString trimmed = Trim(line);
  if (trimmed.size() < 3 || trimmed.left(3).toUpper() != QLatin1String("&H&")) return false;
  QString rest = trimmed.mid(3);
  QString fields[3];
  const QString quote(QChar(u'"'));
  for (QString& f : fields) {
    CutToken(rest, quote, f);
    f = Trim(f);
  }
  entry.oldText = fields[0];
  entry.newText = fields[1];
  entry.anchor = TextAnchorOf(fields[2]);
  return true;
}

QList<ReplacementEntry> ReplacementEntries(const QStringList& lines) {
  QList<ReplacementEntry> out;
  // One entry can be reused for all lines because a successful parse sets all three of its fields.
  ReplacementEntry e;
  for (const QString& line : lines)
    if (ParseReplacementEntry(line, e)) out.append(e);
  return out;
}

// Writes the form ParseReplacementEntry reads. The texts must contain no quote, as that would end
// their field early, and blanks around them are trimmed on reading.
QString FormatReplacementEntry(const QString& oldText, const QString& newText, const QString& anchor) {
  return QStringLiteral("&H& ") + oldText + u'"' + u' ' + newText + u'"' + anchor + u'"';
}

QStringList DecodeReplacementListFile(const QByteArray& bytes) {
  QString text = DecodeTextFile(bytes, true);
  // CR LF has to be replaced before the lone CR; the other way round each CR LF would become two
  // breaks and add an empty line.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  // A final line break ends the last line; it does not start another one.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool LoadReplacementList(const QString& path, QStringList& lines, QString& reason) {
  QByteArray bytes;
  // On failure the caller's lines stay as they were.
  if (!ReadRegularFile(path, kMaxListBytes, bytes, reason)) return false;
  lines = DecodeReplacementListFile(bytes);
  return true;
}

bool SaveReplacementList(const QString& path, const QStringList& lines, QString& reason) {
  // The UTF-8 byte order mark comes first, even for an empty list. Each line then ends in CR LF,
  // and loading drops just the one empty piece after the last break, so a blank last line survives
  // the round trip.
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return WriteFileAtomically(path, bytes, reason);
}

}  // namespace kelvo
