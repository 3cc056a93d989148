// The registered strings: tabs of ready-made texts kept in an INI file beside the program, read
// with their keys renumbered, written safely, and exchanged with plain text files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// One tab: its caption and its strings in order (the string at list index i has key i + 1).
struct StringTab {
  QString name;
  QStringList strings;
};

// All tabs in file order.
using RegisteredStrings = std::vector<StringTab>;

// The file's name, by the program's pointer width ("moji_list64.ini" in a 64-bit build).
QString RegisteredStringsFileName();

// The largest registered-strings or imported text file read (larger files are refused).
inline constexpr int64_t kMaxStringsFileBytes = 8 * 1024 * 1024;

// Reads the registered-strings file: each section one tab (sections whose names differ only in
// case are one tab), its values in file order, whatever their keys. A missing file gives no tabs
// and true; an unreadable or oversized one gives false with `reason` and leaves `out` unchanged.
bool ReadRegisteredStrings(const QString& path, RegisteredStrings& out, QString& reason);
// The same on the file's bytes (a byte-order mark is skipped; bytes that are not UTF-8 are read
// as CP932).
RegisteredStrings ParseRegisteredStrings(const QByteArray& bytes);
// The file's bytes: UTF-8 with a byte-order mark, CR LF, the keys 1..count of each tab in order.
QByteArray RegisteredStringsBytes(const RegisteredStrings& tabs);
// Writes the file through a temporary file that replaces it only when complete.
bool WriteRegisteredStrings(const QString& path, const RegisteredStrings& tabs, QString& reason);

// The tab named `name` (compared without regard to case), or -1.
int FindStringTab(const RegisteredStrings& tabs, const QString& name);

// A text file of tabs: "%%name" starts a tab, "#" lines are comments, empty lines are skipped,
// every other line (trimmed) is the next string of the current tab, less one leading backslash
// when backslashes precede a "#" or "%%" (the export's mark); strings before any tab or
// after a "%%" without a name go to the tab "noname". A tab named again continues where it
// stopped. The bytes may carry a UTF-8 or UTF-16 byte-order mark; without one they are UTF-8
// when they are valid UTF-8, else CP932.
RegisteredStrings ParseStringsText(const QByteArray& bytes);
// Reads and parses such a file; false with `reason` (and `out` unchanged) when it cannot be read.
bool ImportStringsText(const QString& path, RegisteredStrings& out, QString& reason);
// The text file of the tabs: "%%name", the strings (one that would read as a comment or a tab,
// after any backslashes, with one backslash more), an empty line per tab, CR LF line ends; CP932
// when every character has a CP932 form, otherwise UTF-8 with a byte-order mark.
QByteArray StringsTextBytes(const RegisteredStrings& tabs);
bool ExportStringsText(const QString& path, const RegisteredStrings& tabs, QString& reason);

}  // namespace kelvo
