// The text replacement list: lines "&H& old" new"anchor" that replace whole text strings, read
// and written here for every tool that uses it, and its list file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// Where a re-measured text stays in place.
enum class TextAnchor : uint8_t { Start = 0, Centre = 1, End = 2 };

// The anchor a number or field gives: 1 centre, 2 end, anything else start.
TextAnchor TextAnchorOf(int32_t value);
TextAnchor TextAnchorOf(const QString& field);

// One entry of a replacement list.
struct ReplacementEntry {
  QString oldText;  // the whole text a string must equal (case-sensitive)
  QString newText;  // its replacement; may be empty
  TextAnchor anchor = TextAnchor::Start;
};

// Reads one line of a list: true for an entry ("&H&" in any case at the start of the trimmed
// line, then three fields cut at double quotes, each trimmed); every other line is no entry.
bool ParseReplacementEntry(const QString& line, ReplacementEntry& entry);
// The entries of a list, in line order (the order in which they apply).
QList<ReplacementEntry> ReplacementEntries(const QStringList& lines);
// One entry as the writers put it: "&H&", a blank, old, '"', a blank, new, '"', anchor, '"'.
QString FormatReplacementEntry(const QString& oldText, const QString& newText, const QString& anchor);

// The lines of a list file's bytes: a byte-order mark (UTF-8, UTF-16 either order) selects the
// encoding; without one, UTF-8 when the bytes are valid UTF-8, else CP932 (lists of Windows).
QStringList DecodeReplacementListFile(const QByteArray& bytes);
// Reads a list file ("txt") whole; false with a reason when it cannot be read.
bool LoadReplacementList(const QString& path, QStringList& lines, QString& reason);
// Writes the lines as a list file (UTF-8 with a byte-order mark, CR LF), replacing the old file
// only when the new one is complete; false with a reason when it cannot be written.
bool SaveReplacementList(const QString& path, const QStringList& lines, QString& reason);

}  // namespace kelvo
