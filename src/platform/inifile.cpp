// The in-memory INI file: parsing, lookups by folded names, typed values and the atomic save.
#include "platform/inifile.h"

#include "platform/file_write.h"

#include "platform/charset.h"
#include "platform/format.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <limits>

namespace kelvo {

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// A line break inside a name or value would start a line of its own in the saved file.
QString OneLine(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c == u'\r' || c == u'\n') c = u' ';
  return Trim(r);
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x" (as hand-edited settings
// files may hold); nothing else, and nothing outside [lo, hi].
bool ParseInteger(const QString& text, int64_t lo, int64_t hi, int64_t& out) {
  const QString s = Trim(text);
  qsizetype i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  int base = 10;
  if (i < s.size() && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return false;
    v = v * base + d;
    if (v > 0xFFFFFFFFull) return false;
  }
  int64_t r = static_cast<int64_t>(v);
  // Eight hex digits are the 32 bits of an Integer ("$FFFFFFFF" is -1) unless unsigned values fit.
  if (base == 16 && hi <= std::numeric_limits<int32_t>::max()) r = static_cast<int32_t>(static_cast<uint32_t>(v));
  if (negative) r = -r;
  if (r < lo || r > hi) return false;
  out = r;
  return true;
}

// Names are looked up as they would read back from the file, without regard to case.
QString Fold(const QString& name) { return OneLine(name).toCaseFolded(); }

}  // namespace

MemIniFile::MemIniFile(const QString& fileName) : fileName_(fileName) {
  QFile file(fileName);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    loadFailed_ = true;
    error_ = file.error() == QFileDevice::PermissionsError ? QStringLiteral("アクセスが許可されていません")
                                                           : QStringLiteral("開けません");
    return;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    loadFailed_ = true;
    error_ = QStringLiteral("読めません");
    return;
  }
  if (bytes.startsWith(kBom)) bytes.remove(0, 3);
  // Settings edited in the Japanese ANSI code page are read as such, so that saving the file
  // again keeps their text instead of writing replacement characters over it.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = FromCp932(bytes);
  SetText(text);
}

void MemIniFile::Clear() {
  preamble_.clear();
  blocks_.clear();
  RebuildIndex();
}

void MemIniFile::SetText(const QString& text) {
  preamble_.clear();
  blocks_.clear();
  qsizetype pos = 0;
  const qsizetype n = text.size();
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QString line = Trim(text.mid(pos, end - pos));
    pos = end;
    if (pos < n && text[pos] == u'\r') ++pos;
    if (pos < n && text[pos] == u'\n') ++pos;
    if (line.isEmpty()) continue;
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      blocks_.push_back(Section{line.mid(1, line.size() - 2), {}});
      continue;
    }
    if (blocks_.empty()) {
      preamble_.append(line);
      continue;
    }
    Line l;
    const qsizetype eq = line.indexOf(u'=');
    if (line.front() != u';' && eq >= 0) {
      l.isKey = true;
      l.key = Trim(line.left(eq));
      l.value = Trim(line.mid(eq + 1));
    } else {
      l.key = line;
    }
    blocks_.back().lines.push_back(std::move(l));
  }
  RebuildIndex();
}

QString MemIniFile::Text() const {
  QString out;
  const QLatin1StringView eol("\r\n");
  for (const QString& l : preamble_) out += l + eol;
  if (!preamble_.isEmpty()) out += eol;
  for (const Section& s : blocks_) {
    out += u'[' + s.name + u']' + eol;
    for (const Line& l : s.lines) {
      if (l.isKey) out += l.key + u'=' + l.value + eol;
      else out += l.key + eol;
    }
    out += eol;
  }
  return out;
}

void MemIniFile::RebuildIndex() {
  sectionIndex_.clear();
  keyIndex_.assign(blocks_.size(), {});
  for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
    sectionIndex_[Fold(blocks_[b].name)].push_back(b);
    const auto& lines = blocks_[b].lines;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
      if (lines[i].isKey) {
        const QString k = Fold(lines[i].key);
        if (!keyIndex_[b].contains(k)) keyIndex_[b].insert(k, i);  // the first one stays
      }
  }
}

MemIniFile::Place MemIniFile::FindKey(const QString& section, const QString& key) const {
  const auto it = sectionIndex_.constFind(Fold(section));
  if (it == sectionIndex_.constEnd()) return {};
  const QString k = Fold(key);
  for (int b : *it) {
    const auto found = keyIndex_[b].constFind(k);
    if (found != keyIndex_[b].constEnd()) return {b, *found};
  }
  return {};
}

bool MemIniFile::FindValue(const QString& section, const QString& key, QString& value) const {
  const Place p = FindKey(section, key);
  if (p.block < 0) return false;
  value = blocks_[p.block].lines[p.line].value;
  return true;
}

QString MemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  QString v;
  return FindValue(section, key, v) ? v : def;
}

bool MemIniFile::ReadRanged(const QString& section, const QString& key, int64_t lo, int64_t hi,
                            int64_t& out) const {
  QString v;
  return FindValue(section, key, v) && ParseInteger(v, lo, hi, out);
}

int32_t MemIniFile::ReadInteger(const QString& section, const QString& key, int32_t def) const {
  int64_t r;
  if (!ReadRanged(section, key, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), r))
    return def;
  return static_cast<int32_t>(r);
}

bool MemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double MemIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  QString v;
  double r;
  if (!FindValue(section, key, v) || !TryStrToFloat(v, r)) return def;
  return r;
}

uint32_t MemIniFile::ReadColor(const QString& section, const QString& key, uint32_t def) const {
  int64_t r;
  if (!ReadRanged(section, key, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<uint32_t>::max(), r))
    return def;
  return static_cast<uint32_t>(r);
}

void MemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString v = OneLine(value);
  const Place p = FindKey(section, key);
  if (p.block >= 0) {
    blocks_[p.block].lines[p.line].value = v;
    return;
  }
  Line l{true, OneLine(key), v};
  const QString foldedKey = Fold(l.key);
  const QString folded = Fold(section);
  auto it = sectionIndex_.find(folded);
  if (it == sectionIndex_.end()) {
    blocks_.push_back(Section{OneLine(section), {}});
    keyIndex_.emplace_back();
    it = sectionIndex_.insert(folded, {static_cast<int>(blocks_.size()) - 1});
  }
  const int b = it->front();
  // After the block's last key, so that comments closing a section keep their place.
  auto& lines = blocks_[b].lines;
  int at = static_cast<int>(lines.size());
  while (at > 0 && !lines[at - 1].isKey) --at;
  if (at == 0) at = static_cast<int>(lines.size());
  // Only comments follow `at`, so no indexed line moves.
  lines.insert(lines.begin() + at, std::move(l));
  keyIndex_[b].insert(foldedKey, at);
}

void MemIniFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
  WriteString(section, key, QString::number(value));
}

void MemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void MemIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  WriteString(section, key, FormatG(value));
}

void MemIniFile::WriteColor(const QString& section, const QString& key, uint32_t value) {
  // Colours are written as signed 32-bit integers, as the settings files have always held them.
  WriteInteger(section, key, static_cast<int32_t>(value));
}

QStringList MemIniFile::ReadSections() const {
  QStringList names;
  for (int b = 0; b < static_cast<int>(blocks_.size()); ++b)
    if (sectionIndex_.value(Fold(blocks_[b].name)).front() == b) names.append(blocks_[b].name);
  return names;
}

QStringList MemIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const auto it = sectionIndex_.constFind(Fold(section));
  if (it == sectionIndex_.constEnd()) return keys;
  QSet<QString> seen;
  for (int b : *it)
    for (const Line& l : blocks_[b].lines) {
      if (!l.isKey) continue;
      const QString k = Fold(l.key);
      if (seen.contains(k)) continue;
      seen.insert(k);
      keys.append(l.key);
    }
  return keys;
}

bool MemIniFile::SectionExists(const QString& section) const {
  return sectionIndex_.contains(Fold(section));
}

bool MemIniFile::ValueExists(const QString& section, const QString& key) const {
  return FindKey(section, key).block >= 0;
}

void MemIniFile::EraseSection(const QString& section) {
  const QString folded = Fold(section);
  if (!sectionIndex_.contains(folded)) return;
  std::erase_if(blocks_, [&](const Section& s) { return Fold(s.name) == folded; });
  RebuildIndex();
}

void MemIniFile::DeleteKey(const QString& section, const QString& key) {
  const auto it = sectionIndex_.constFind(Fold(section));
  if (it == sectionIndex_.constEnd()) return;
  const QString k = Fold(key);
  bool changed = false;
  for (int b : *it) {
    if (!keyIndex_[b].contains(k)) continue;
    // Every line of the key goes, so that a later duplicate does not come to light.
    std::erase_if(blocks_[b].lines, [&](const Line& l) { return l.isKey && Fold(l.key) == k; });
    changed = true;
  }
  if (changed) RebuildIndex();
}

bool MemIniFile::UpdateFile() {
  if (fileName_.isEmpty()) {
    error_ = QStringLiteral("ファイル名がありません");
    return false;
  }
  if (loadFailed_) {
    // The object does not hold what the file holds: writing it would lose the rest of the file.
    error_ = QStringLiteral("%1 を読めなかったため上書きしません").arg(fileName_);
    return false;
  }
  const QByteArray bytes = QByteArray(kBom) + Text().toUtf8();
  if (!WriteFileAtomically(fileName_, bytes, error_)) return false;
  error_.clear();
  return true;
}

bool MemIniFile::Save(const QString& fileName) {
  if (fileName != fileName_) loadFailed_ = false;  // another file: nothing of it to lose
  fileName_ = fileName;
  return UpdateFile();
}

}  // namespace kelvo
