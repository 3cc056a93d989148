// The recent-files list and its section of the main settings file.
#include "files/recent_files.h"

#include "platform/drive_type.h"
#include "platform/inifile.h"

namespace kelvo {
namespace {

// Keeps recent names in a fixed array, newest at index 0, and mirrors them to numbered keys of one
// ini section. SetIniFileName loads the array, SetFileName reorders it and fires OnChanged, and
// cls and the destructor write it back. MDriveKakikomi has to be set before a write, or SaveNames
// returns false.
const QString kSection = QStringLiteral("KF_Names");
QString Key(int k) { return QStringLiteral("FileName%1").arg(k); }

}  // namespace

TFileNameKeep::~TFileNameKeep() { SaveNames(); }

void TFileNameKeep::SetIniFileName(const QString& iniFileName) {
  FIniFileName = iniFileName;
  LoadNames();
}

void TFileNameKeep::LoadNames() {
  if (FIniFileName.isEmpty()) return;
  const MemIniFile ini(FIniFileName);
  // Runs from the oldest key to the newest because each name goes on top, so key 1 ends at index
  // 0. SetFileName skips empty values, which closes gaps.
  for (int k = kCapacity; k >= 1; --k) SetFileName(ini.ReadString(kSection, Key(k), QString()));
}

bool TFileNameKeep::SaveNames() {
  if (!MDriveKakikomi || FIniFileName.isEmpty() || DriveTypeOf(FIniFileName) == DriveType::CdRom) return false;
  MemIniFile ini(FIniFileName);
  if (ini.LoadFailed()) return false;
  ini.EraseSection(kSection);
  for (int k = 1; k <= kCapacity; ++k) ini.WriteString(kSection, Key(k), FFileName[k - 1]);
  return ini.UpdateFile();
}

bool TFileNameKeep::MoveToTop(const QString& name) {
  bool listed = false;
  for (int i = 0; i < kCapacity; ++i) {
    if (FFileName[i] != name) continue;
    // Only the entries above i slide down; those below keep their places and none drops out.
    for (int j = i; j > 0; --j) FFileName[j] = FFileName[j - 1];
    FFileName[0] = name;
    listed = true;
  }
  return listed;
}

void TFileNameKeep::SetFileName(const QString& name) {
  if (name.isEmpty()) return;
  if (!MoveToTop(name)) {
    for (int i = kCapacity - 1; i > 0; --i) FFileName[i] = FFileName[i - 1];
    FFileName[0] = name;
  }
  Changed();
}

void TFileNameKeep::cls() {
  FFileName.fill(QString());
  Changed();
  SaveNames();
}

int TFileNameKeep::Count() const {
  int n = 0;
  for (const QString& s : FFileName) n += s.isEmpty() ? 0 : 1;
  return n;
}

void TFileNameKeep::Changed() {
  if (OnChanged) OnChanged();
}

}  // namespace kelvo
