// The external transform's batch file: its REM directives read into the fields the command panel
// walks through (range selection, picks, menu, button rows, option prompts), and the text loader
// the batch files and their answers share.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// The largest batch file or answer file read whole (a batch file is a few kilobytes).
inline constexpr int64_t kMaxBatchFileBytes = 16 * 1024 * 1024;

// The lines of a text file's bytes: UTF-8 or UTF-16 when the bytes begin with that byte-order
// mark, CP932 otherwise; lines end at CR LF, CR or LF.
QStringList DecodeBatchLines(const QByteArray& bytes);

// Reads the regular file `path` (within kMaxBatchFileBytes) into lines as DecodeBatchLines does.
bool ReadBatchLines(const QString& path, QStringList& lines, QString& reason);

// One batch file's directives (external transform, "外変").
class TGaibuhen {
 public:
  static constexpr int kPicks = 100;     // pick entries
  static constexpr int kRows = 10;       // option prompts, menu pieces and button rows
  static constexpr int kMaxLoop = 99;    // the largest loop count

  TGaibuhen() = default;

  // Empties every field below (the comment too); the line list stays.
  void cls();
  // Replaces the line list by the lines of `fileName` and reads its main section. A file that
  // cannot be read gives false with `reason`; the object then holds no lines and reset fields.
  bool BatAdd(const QString& fileName, QString& reason);
  // Interprets the lines for branch `BunkiBan` (0 the main section, 1..8 a menu choice).
  void BatDataBun(uint8_t BunkiBan);
  // Splits `text` at "|" into pieces[0..highest] and gives the stored count (1 on overflow).
  static int SplitBarList(const QString& text, QString* pieces, int highest);

  // True when the file makes the panel ask the user anything (menu, range, picks, buttons,
  // options or the option confirmation): only such a file may repeat by itself.
  bool AsksSomething() const;

  uint8_t Fjwbat_han = 0;      // batch kind: 0 not an exchange batch, 1 "#jw", 2 "#jww"
  uint8_t FDeta_Sentaku = 0;   // range-selection mode 0..5 (0: no range step)
  uint8_t Fkuri_sitei = 0;     // repeat flag: run the file again after each run
  uint8_t FSitei_kazu = 0;     // pick entries in use, 0..100
  uint8_t FGenten_sitei = 0;   // origin pick: 0 none, 1 asked for by point 0, 2 taken
  uint8_t FZikou_kazu = 0;     // option prompts, 0..10
  uint8_t FOp_kakinin = 0;     // 1: the option string is confirmed before the run
  uint8_t FSakuzyo_han = 0;    // nonzero: the selected elements written are deleted
  uint8_t Fhm_Han = 0;         // piece count of the menu line; 0 no menu
  uint8_t FZikou_Btnkazu = 0;  // button rows, 0..10
  uint8_t FRoop_Kazu = 0;      // loop count, 0..99
  uint8_t FkarisenDasu = 0;    // pick kind: 0 point, 1 point chain, 2 line, 3 circle, 4 text
  uint8_t FRoop_sitei = 0;     // 1: a loop directive was read (picks may end early)
  QString FKomento;            // comment shown during the range selection
  std::array<QString, kPicks> Siteitenstr{};  // prompt of each pick entry
  std::array<int32_t, kPicks> SiteitenNo{};   // point number of each pick entry
  std::array<QString, kRows> Zikoustr{};      // option prompts
  std::array<QString, kRows> Hmstr{};         // menu line pieces
  std::array<QString, kRows> ZikouBtnstr{};   // button rows
  QStringList FGileList1;                     // the batch file's lines

 private:
  void ResetFields();
  void InterpretLine(const QString& line, bool& ended);
  void AddPick(const QString& line);
};

}  // namespace kelvo
