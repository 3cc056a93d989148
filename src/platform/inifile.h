// A whole INI settings file held in memory (UTF-8): typed reads with defaults, writes, section
// listing and erase, and an atomic save that never loses the previous file.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// The file's layout and the rules kept on load and save:
// - Section and key names are compared without regard to case; their spelling and order stay.
// - Names and values are trimmed of blanks around them; a blank line is dropped.
// - Lines before the first "[section]" and, inside a section, comment lines (starting ";") and
//   lines without "=" are kept where they stand and written back unchanged; they hold no keys.
// - Line breaks inside written names and values become spaces, so a value can never start a
//   line of its own (a new section or key) in the saved file.
// - A key given twice in a section: the first is read and written; both stay in the file. A
//   section given twice: its blocks stay apart, keys are looked up in file order, new keys go to
//   the first block.
// - Integers and colours are decimal, Booleans "1"/"0" (any non-zero integer reads true), reals
//   use '.' and the general form with 15 significant digits. A value of the wrong form gives the
//   default.
// - A file that is not valid UTF-8 is read as CP932 (a hand edit in the Japanese ANSI code page).
// - Saving writes the UTF-8 byte-order mark and CRLF line ends.
class MemIniFile {
 public:
  MemIniFile() = default;
  // Reads the file whole; a missing file gives an empty object (LoadFailed() stays false).
  explicit MemIniFile(const QString& fileName);

  QString FileName() const { return fileName_; }
  void SetFileName(const QString& fileName) { fileName_ = fileName; }

  // True when the file exists but could not be read; UpdateFile then refuses to overwrite it.
  bool LoadFailed() const { return loadFailed_; }
  // The reason of the last failed load or save.
  QString ErrorString() const { return error_; }

  // The whole text, as it would be written (without the byte-order mark), and its replacement.
  QString Text() const;
  void SetText(const QString& text);
  void Clear();

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int32_t ReadInteger(const QString& section, const QString& key, int32_t def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  double ReadFloat(const QString& section, const QString& key, double def) const;
  uint32_t ReadColor(const QString& section, const QString& key, uint32_t def) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int32_t value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void WriteFloat(const QString& section, const QString& key, double value);
  void WriteColor(const QString& section, const QString& key, uint32_t value);

  QStringList ReadSections() const;
  // The keys of a section, each once, in file order.
  QStringList ReadSection(const QString& section) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& key);

  // Writes the whole object to FileName() through a temporary file in the same folder that then
  // replaces the old file, so a failed save leaves the previous file as it was. False on failure.
  bool UpdateFile();
  bool Save(const QString& fileName);

 private:
  struct Line {
    bool isKey = false;
    QString key;    // for keys: the name as spelt; otherwise the whole line
    QString value;
  };
  struct Section {
    QString name;
    std::vector<Line> lines;
  };

  // Where a key is: block index and line index.
  struct Place {
    int block = -1;
    int line = -1;
  };

  bool FindValue(const QString& section, const QString& key, QString& value) const;
  // The value as an integer in [lo, hi]; false when missing or of another form.
  bool ReadRanged(const QString& section, const QString& key, int64_t lo, int64_t hi,
                  int64_t& out) const;
  Place FindKey(const QString& section, const QString& key) const;
  void RebuildIndex();

  QString fileName_;
  QString error_;
  bool loadFailed_ = false;
  QStringList preamble_;          // lines before the first section
  std::vector<Section> blocks_;   // sections in file order
  // Folded section name -> its blocks in file order.
  QHash<QString, std::vector<int>> sectionIndex_;
  // Per block: folded key -> the first line holding it.
  std::vector<QHash<QString, int>> keyIndex_;
};

}  // namespace kelvo
