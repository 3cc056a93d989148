// Shortcut keys by key name: the names of the settings section "Key_Set" ("L", "CTRL+D", "F3",
// "space", and with the text command's prefix "alt+L"), their key sequences, the "alt+" prefix,
// the command numbers with their labels, and the key grid of the key settings dialog.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <vector>

namespace kelvo {

class MemIniFile;

// The key sequence a key name stands for (case does not matter); empty for an unknown name.
QKeySequence KeySequenceOfName(const QString& name);
// "alt+" before the name, unless it names a function key ("F1".."F12"), which keeps its name.
QString WithAltPrefix(const QString& name);
// Whether the name is a plain function key "F1".."F12" (case does not matter).
bool IsFunctionKeyName(const QString& name);
// The name without a leading "alt+" (in any case); a name without it stays as it is.
QString WithoutAltPrefix(const QString& name);

// One command number of the key settings with its label ("01 線") and the action it addresses.
struct KeyCommand {
  int number;
  const char16_t* label;
  int action;
};
// Numbers 1..49 (letter keys) and 60..76 (function keys and space), in order.
std::span<const KeyCommand> KeyCommands();
// The label of command `number` ("" when it has none).
QString KeyCommandLabel(int number);
// The action the dialog reads a number's keys from (number 6: Action16); 0 when none.
int KeyCommandAction(int number);

// The two grids of the key settings dialog: per letter a plain and a Ctrl cell, and the rows
// F1..F12 and space, each holding a command label or "" for none.
struct KeyGrid {
  std::array<QString, 26> plain;
  std::array<QString, 26> ctrl;
  std::array<QString, 13> fkeys;  // F1..F12, space; F1 and F2 are the pointer's clicks

  void ClearLetters();    // "①全てｸﾘｱ"
  void ClearFunctions();  // "②全てｸﾘｱ": F1/F2 keep their click labels
  bool operator==(const KeyGrid&) const = default;
};

inline const QString kLeftClickLabel = QStringLiteral("左ｸﾘｯｸ");
inline const QString kRightClickLabel = QStringLiteral("右ｸﾘｯｸ");

// The keys of one action with a command number, as the window holds them.
struct ActionKeys {
  int action;         // N of ActionN
  int number;         // its command number
  QStringList names;  // its key names
};

// The grid shown for the actions' keys (given in action-list order).
KeyGrid GridFromActions(std::span<const ActionKeys> actions);
// "ﾃﾞﾌｫﾙﾄ値".
KeyGrid DefaultKeyGrid();
// The key names the grid gives command `number`, in the order A..Z (plain, then Ctrl), F3..F12,
// space. F1 and F2 give none.
QStringList KeyNamesFromGrid(const KeyGrid& grid, int number);

// The section "Key_Set" for the actions (in action-list order): one line per action with a
// command number, ",number,key,key...", and "KTotal" last. The old section goes first.
void WriteKeySet(MemIniFile& ini, std::span<const ActionKeys> actions);

}  // namespace kelvo
