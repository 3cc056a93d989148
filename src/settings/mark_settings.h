// Section [TateFugo] of the main settings file: the mark frame's type, size and line lengths and
// the registered mark texts and sizes, read and written as one.
#pragma once

#include "settings/startup_records.h"

#include <QStringList>

namespace kelvo {

class MemIniFile;

// The registered lists of [TateFugo]: texts A, B and C and the size pairs "W,H".
struct MarkRegisteredLists {
  QStringList A_mei, B_mei, C_mei, BD_mei;
};

// Reads `T_type`, `T_haba`, `T_Takasa`, `T_L1`, `T_L2` into `r` and the four lists (split as
// SplitSettingsList splits, empty pieces kept). A key that is missing, or holds a type outside
// 0..5, a size that is not a finite number above 0 or a line length that is not a finite number
// other than 0, gives the key's default (type 0, sizes 8, line lengths 1).
void ReadMarkSettings(const MemIniFile& ini, RFirstData5Rec& r, MarkRegisteredLists& lists);
// Writes the five values of `r` and the four lists (every non-empty entry followed by ";").
void WriteMarkSettings(MemIniFile& ini, const RFirstData5Rec& r, const MarkRegisteredLists& lists);

}  // namespace kelvo
