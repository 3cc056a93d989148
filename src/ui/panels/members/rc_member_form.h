// TFRcbuzai1, the RC member form "ＲＣ部材": beam, column and pile section lists and the mark of
// one bar, with the bar fit check, the drawing settings and the form's settings sections.
#pragma once

#include "geometry/geometry_records.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvo {

struct FigureSettings;
struct RkoteiSun;
class TLineBox;
class TMColorBox;
class TSaEdit;

// Gives `placing` (a placing command's values) the RC member, its section and list rows as the
// settings hold them.
void HandOverRcSettings(FigureSettings& placing);

class TFRcbuzai1 : public QDialog {
  Q_OBJECT

 public:
  // `placing`: the values the placing command computes its figures with, which an OK sets;
  // `pens`: the canvas's pen colours; `styles` its text styles; `iniFile` the dialog settings
  // file, read and written only when `writable`.
  TFRcbuzai1(RkoteiSun& sunpo, FigureSettings& placing, std::span<const uint32_t> pens, std::span<const Rmoziretu2> styles,
             const QString& iniFile, bool writable, QWidget* parent = nullptr);

  bool Sentaku_Han = false;  // an OK stored a member that the panel places
  bool Haba_check = true;    // the bars of the last beam or column OK fit

  // Pages: 0 "設定", 1 "梁断面", 2 "柱断面", 3 "杭断面", 4 "鉄筋".
  QTabWidget* PageControl1;

  // ---- "設定"
  QButtonGroup* RadioGroup2;   // hook kind 0..3
  TSaEdit* SaEdit25;           // margin of the fit check
  QPushButton* Button3;        // "主筋本数算定表を開く" (hidden)
  TSaEdit* SaEdit17;           // cover of beams and columns
  TSaEdit* SaEdit20;           // cover of piles
  TSaEdit* SaEdit22;           // drawn main bar size
  TSaEdit* SaEdit24;           // drawn D10 size
  std::array<TMColorBox*, 4> MColorBoxes{};  // main and web bars, stirrups and hoops, tie bars, dividers
  std::array<TLineBox*, 4> LineBoxes{};
  QComboBox* ComboBox20;       // tie bars
  QComboBox* ComboBox21;       // column diamond hoop
  QComboBox* ComboBox23;       // pile diamond hoop
  QComboBox* ComboBox24;       // text style 1..50
  QButtonGroup* RadioGroup3;   // web and tie bar output

  // ---- "梁断面"
  TSaEdit* SaEdit9;            // mark
  QToolButton* SpeedButton3;   // "増減"
  TSaEdit* SaEdit1;            // B
  TSaEdit* SaEdit2;            // D
  QComboBox* ComboBox1;        // main bar
  QComboBox* ComboBox2;        // stirrup
  QComboBox* ComboBox6;        // stirrup pitch
  QComboBox* ComboBox7;        // stirrup legs
  QComboBox* ComboBox22;       // web bar
  QComboBox* ComboBox27;       // web bar count: "自動", "0", "2" .. "24"
  QComboBox* ComboBox3;        // labels of positions 1, 2, 3
  QComboBox* ComboBox4;
  QComboBox* ComboBox5;
  // Top and bottom bars at positions 1..3 (row 1, or the whole count in automatic mode), and
  // the second rows of manual mode.
  TSaEdit *SaEdit3, *SaEdit4, *SaEdit5, *SaEdit6, *SaEdit7, *SaEdit8;
  TSaEdit *SaEdit26, *SaEdit27, *SaEdit28, *SaEdit29, *SaEdit30, *SaEdit31;
  QToolButton* SpeedButton14;  // "自動"
  QToolButton* SpeedButton15;  // "手動"
  QToolButton* SpeedButton16;  // "ｸﾘｱｰ" of positions 2 and 3
  QToolButton* SpeedButton17;  // "ｸﾘｱｰ" of position 3
  QCheckBox* CheckBox1;        // "配筋図のみ出力"
  QPushButton* SpeedButton6;   // OK
  QPushButton* SpeedButton7;   // "ｷｬﾝｾﾙ"

  // ---- "柱断面"
  TSaEdit* SaEdit18;
  QToolButton* SpeedButton4;
  TSaEdit* SaEdit10;           // B
  TSaEdit* SaEdit11;           // D
  QComboBox* ComboBox8;        // main bar
  QComboBox* ComboBox9;        // hoop
  QComboBox* ComboBox13;       // hoop pitch
  QComboBox* ComboBox14;       // hoop legs X
  QComboBox* ComboBox12;       // hoop legs Y
  QComboBox* ComboBox10;       // label of position 1
  QComboBox* ComboBox11;       // label of position 2
  TSaEdit *SaEdit13, *SaEdit12, *SaEdit15, *SaEdit14;  // X and Y bars at positions 1 and 2
  QToolButton* SpeedButton18;  // "ｸﾘｱｰ"
  QCheckBox* CheckBox2;
  QPushButton* SpeedButton8;   // OK
  QPushButton* SpeedButton9;

  // ---- "杭断面"
  TSaEdit* SaEdit23;
  QToolButton* SpeedButton5;
  TSaEdit* SaEdit16;           // diameter
  QComboBox* ComboBox15;       // main bar
  QComboBox* ComboBox17;       // label of position 1
  QComboBox* ComboBox18;       // label of position 2
  TSaEdit *SaEdit19, *SaEdit21;  // main bars at positions 1 and 2
  QComboBox *ComboBox16, *ComboBox19;  // hoop and pitch at position 1
  QComboBox *ComboBox25, *ComboBox26;  // hoop and pitch at position 2
  QToolButton* SpeedButton19;  // "ｸﾘｱｰ"
  QCheckBox* CheckBox3;
  QPushButton* SpeedButton10;  // OK
  QPushButton* SpeedButton11;

  // ---- "鉄筋"
  QButtonGroup* RadioGroup1;   // "D10" .. "D41"
  QPushButton* SpeedButton12;  // OK
  QPushButton* SpeedButton13;

  // The index of the first item of `box` equal to `text`, 0 when none is.
  static int ListIndex(const QComboBox* box, const QString& text);

  void SpeedButton6Click();   // OK of the beam page
  void SpeedButton8Click();   // OK of the column page
  void SpeedButton10Click();  // OK of the pile page
  void SpeedButton12Click();  // OK of the rebar page
  void SpeedButton14Click();  // "自動": the whole counts in the first-row boxes
  void SpeedButton15Click();  // "手動": the two rows apart
  void Button3Click();        // the rebar spacing table
  // "増減" of a mark box: its last character one step up (left button) or down.
  void StepMark(TSaEdit* box, bool up);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildSettingsPage(QWidget* page);
  void BuildBeamPage(QWidget* page);
  void BuildColumnPage(QWidget* page);
  void BuildPilePage(QWidget* page);
  void BuildRebarPage(QWidget* page);
  void FormCreate(std::span<const uint32_t> pens);
  void LoadKListSettings();
  void SaveKListSettings();
  // Remembers in the settings, for the next opening, the member, the drawing settings and the list
  // rows an OK gave the placing command.
  void RememberInSettings();
  void FillTextStyleList();
  // The values every OK gives the placing command (from the settings' records, with what the form
  // shows); `withHaraOut` false for the rebar page.
  void CommonSettings(bool withHaraOut);
  // After a fit check failed: true when the user chose to output anyway.
  bool AskOutputAnyway();
  void MirrorCheck(bool on);

  RkoteiSun& sunpo_;
  FigureSettings& placing_;
  std::span<const Rmoziretu2> styles_;
  QString iniFile_;
  bool writable_;
};

}  // namespace kelvo
