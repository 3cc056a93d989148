// The dialog settings file "K_List32.ini" in the program folder: the part read at start-up for
// the site-area and formula tables.
#pragma once

#include <QString>

namespace kelvo {

struct RFirstData22Rec;

// The dialog settings file of a program folder.
QString DialogSettingsFileName(const QString& programFolder);

// Reads the site-area table keys into `rec`. A missing file gives the defaults and is created
// (with nothing in it) so that the dialogs find it; an existing file is only read, never
// rewritten, so a file in another code page or one that could not be read keeps its texts.
void ReadKListSettings(const QString& fileName, RFirstData22Rec& rec);
// The site-area table keys as a missing file gives them, for a program folder that is not read.
void KListDefaults(RFirstData22Rec& rec);

}  // namespace kelvo
