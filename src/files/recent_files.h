// The recent-files list: the last twelve drawings opened or saved, most recent first, kept in
// section "KF_Names" of the main settings file. The menu that shows it listens for changes.
#pragma once

#include <QString>

#include <array>
#include <functional>

namespace kelvo {

class TFileNameKeep {
 public:
  static constexpr int kCapacity = 12;

  TFileNameKeep() = default;
  // Writes the list back (SaveNames).
  ~TFileNameKeep();
  TFileNameKeep(const TFileNameKeep&) = delete;
  TFileNameKeep& operator=(const TFileNameKeep&) = delete;

  // The settings file the list lives in (FIniFileName), then the list read from it.
  void SetIniFileName(const QString& iniFileName);
  const QString& IniFileName() const { return FIniFileName; }
  // Reads keys "FileName12" down to "FileName1" through SetFileName, so the stored order returns.
  void LoadNames();
  // Writes the twelve keys (empty ones included) when MDriveKakikomi is set and the settings file
  // is not on a CD-ROM; a file that could not be read is never overwritten. False when not written.
  bool SaveNames();

  // Puts a name on top (an equal name, compared case-sensitively, moves up; the twelfth drops).
  void SetFileName(const QString& name);
  // Empties the list and writes it back.
  void cls();

  // Name i, 0 the most recent; empty for a free position.
  const std::array<QString, kCapacity>& FileNames() const { return FFileName; }
  // The names in use, most recent first.
  int Count() const;

  bool MDriveKakikomi = false;        // the list may be written back
  std::function<void()> OnChanged;   // called after the list changed (the menu rebuilds its items)

 private:
  // Moves every entry equal to `name` to the top; true when one was listed.
  bool MoveToTop(const QString& name);
  void Changed();

  std::array<QString, kCapacity> FFileName;
  QString FIniFileName;
};

}  // namespace kelvo
