// Reading, renumbering and writing the registered strings, and their text-file exchange.
#include "ui/panels/text/registered_strings.h"

#include "calc_objects/replacement_list.h"
#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"

#include <QFileInfo>

namespace kelvo {
namespace {

const char kUtf8Bom[] = "\xEF\xBB\xBF";

// A name or string as one line: a line break would start a line (a section, a key) of its own.
QString OneLine(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c == u'\r' || c == u'\n') c = u' ';
  return r;
}

// Whether `line`, after its `from` leading backslashes, begins with a comment or tab mark. A string
// that would read as a comment or a tab is written with one backslash more, and the import takes
// one off again; any other line, such as a yen amount written with a backslash, stays as it is.
bool MarkAfterBackslashes(const QString& line, qsizetype& from) {
  from = 0;
  while (from < line.size() && line[from] == u'\\') ++from;
  const QString rest = line.mid(from);
  return rest.startsWith(u'#') || rest.startsWith(QLatin1String("%%"));
}

// The line of a string; one that is marked after its blanks is written trimmed, as it is read.
QString EscapedString(const QString& s) {
  const QString t = Trim(s);
  qsizetype from = 0;
  return MarkAfterBackslashes(t, from) ? u'\\' + t : s;
}

QString UnescapedString(const QString& line) {
  qsizetype from = 0;
  return MarkAfterBackslashes(line, from) && from > 0 ? line.mid(1) : line;
}

// The tab `name` of `tabs`, made at the end when missing.
StringTab& TabNamed(RegisteredStrings& tabs, const QString& name) {
  const int at = FindStringTab(tabs, name);
  if (at >= 0) return tabs[static_cast<size_t>(at)];
  tabs.push_back({name, {}});
  return tabs.back();
}

}  // namespace

QString RegisteredStringsFileName() {
  return sizeof(void*) == 8 ? QStringLiteral("moji_list64.ini") : QStringLiteral("moji_list32.ini");
}

int FindStringTab(const RegisteredStrings& tabs, const QString& name) {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

RegisteredStrings ParseRegisteredStrings(const QByteArray& bytes) {
  RegisteredStrings tabs;
  StringTab* current = nullptr;
  // Text files of the program all decode alike: a byte-order mark, else UTF-8 when valid, else CP932.
  for (const QString& rawLine : DecodeReplacementListFile(bytes)) {
    const QString line = Trim(rawLine);
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      current = &TabNamed(tabs, Trim(line.mid(1, line.size() - 2)));
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // A line outside any section, or without "=", holds no string.
    if (!current || eq < 0) continue;
    current->strings.append(Trim(line.mid(eq + 1)));
  }
  return tabs;
}

bool ReadRegisteredStrings(const QString& path, RegisteredStrings& out, QString& reason) {
  const QFileInfo info(path);
  if (!info.exists() || (info.isFile() && info.size() == 0)) {
    out.clear();
    return true;
  }
  QByteArray bytes;
  if (!ReadRegularFile(path, kMaxStringsFileBytes, bytes, reason)) return false;
  out = ParseRegisteredStrings(bytes);
  return true;
}

QByteArray RegisteredStringsBytes(const RegisteredStrings& tabs) {
  QString text;
  for (const StringTab& tab : tabs) {
    text += u'[' + OneLine(tab.name) + QStringLiteral("]\r\n");
    for (qsizetype i = 0; i < tab.strings.size(); ++i)
      text += QString::number(i + 1) + u'=' + OneLine(tab.strings[i]) + QStringLiteral("\r\n");
  }
  return QByteArray(kUtf8Bom) + text.toUtf8();
}

bool WriteRegisteredStrings(const QString& path, const RegisteredStrings& tabs, QString& reason) {
  return WriteFileAtomically(path, RegisteredStringsBytes(tabs), reason);
}

RegisteredStrings ParseStringsText(const QByteArray& bytes) {
  const QString noname = QStringLiteral("noname");
  RegisteredStrings tabs;
  StringTab* current = nullptr;
  for (const QString& rawLine : DecodeReplacementListFile(bytes)) {
    const QString line = Trim(rawLine);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(QLatin1String("%%"))) {
      const QString name = Trim(line.mid(2));
      // A name read again continues its tab instead of writing over its first strings.
      current = &TabNamed(tabs, name.isEmpty() ? noname : name);
      continue;
    }
    if (!current) current = &TabNamed(tabs, noname);
    current->strings.append(UnescapedString(line));
  }
  return tabs;
}

bool ImportStringsText(const QString& path, RegisteredStrings& out, QString& reason) {
  QByteArray bytes;
  if (!ReadRegularFile(path, kMaxStringsFileBytes, bytes, reason)) return false;
  out = ParseStringsText(bytes);
  return true;
}

QByteArray StringsTextBytes(const RegisteredStrings& tabs) {
  QString text;
  for (const StringTab& tab : tabs) {
    text += QStringLiteral("%%") + OneLine(tab.name) + QStringLiteral("\r\n");
    for (const QString& s : tab.strings) text += EscapedString(OneLine(s)) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
  }
  // The Japanese code page when it holds every character, so older readers keep working; else
  // UTF-8 with its mark, which the import reads as well, so nothing is lost.
  const QByteArray cp932 = ToCp932(text);
  if (FromCp932(cp932) == text) return cp932;
  return QByteArray(kUtf8Bom) + text.toUtf8();
}

bool ExportStringsText(const QString& path, const RegisteredStrings& tabs, QString& reason) {
  return WriteFileAtomically(path, StringsTextBytes(tabs), reason);
}

}  // namespace kelvo
