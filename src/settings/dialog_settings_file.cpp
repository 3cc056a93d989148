// Reading the start-up part of the dialog settings file.
#include "settings/dialog_settings_file.h"

#include "platform/inifile.h"
#include "settings/startup_records.h"

#include <QDir>
#include <QFileInfo>

namespace kelvo {

QString DialogSettingsFileName(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("K_List32.ini"));
}

namespace {

void ReadKeys(const MemIniFile& ini, RFirstData22Rec& r) {
  const QString sk = QStringLiteral("sikichidata");
  const QString sb = QStringLiteral("Skobarikei");
  // Every key indexes a list of the settings dialog or of a builder: a value outside its list
  // (an edited or damaged file) falls back to the default.
  auto b8 = [&](const QString& s, const char* key, int def, int lo, int hi) {
    const int v = ini.ReadInteger(s, QString::fromLatin1(key), def);
    return static_cast<uint8_t>(v >= lo && v <= hi ? v : def);
  };
  r.Sikichi_fgo = ini.ReadString(sk, QStringLiteral("fugo"), QStringLiteral("Pt-"));
  r.SMen_Ban = ini.ReadInteger(sk, QStringLiteral("kaisi_no"), 1);
  r.Sikichi_hyouziketa = b8(sb, "keta", 2, 0, 3);
  r.Sikichi_tani = b8(sb, "tani", 1, 0, 1);
  r.SYa_Typ = b8(sb, "ya_syu", 2, 1, 9);
  r.SGen_Typ = b8(sb, "gen_syu", 2, 1, 9);
  r.SGen_Hyouzi = b8(sb, "gen_hyozi", 1, 0, 1);
  r.susiki_zatyp = b8(sb, "za_type", 1, 0, 1);
  r.sencol_no = b8(sb, "sencol_no", 1, 1, 9);
  r.hyocol_no = b8(sb, "hyoucol_no", 1, 1, 9);
  r.enco1_no = b8(sb, "encol_no", 1, 1, 9);
  r.str_no = b8(sb, "moji_no", 1, 1, 60);
  r.Sikichi_h = ini.ReadFloat(sb, QStringLiteral("hyou_h"), 5.5);
  r.clip_out = ini.ReadBool(sb, QStringLiteral("clip_out"), false);
  r.kiri_age = b8(sb, "kiri_age", 0, 0, 2);
}

}  // namespace

void ReadKListSettings(const QString& fileName, RFirstData22Rec& r) {
  const bool existed = QFileInfo::exists(fileName);
  MemIniFile ini(fileName);
  ReadKeys(ini, r);
  if (!existed) ini.UpdateFile();
}

void KListDefaults(RFirstData22Rec& r) { ReadKeys(MemIniFile(), r); }

}  // namespace kelvo
