// TFbuzai1, the steel section form "鉄骨部材": one of twelve rolled steel families, a catalogue
// row or free H sizes, the drawing type and the member name's text style.
#pragma once

#include "drawing/drawing.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace kelvo {

struct FigureSettings;
struct RkoteiSun;
class TSaEdit;

class TFbuzai1 : public QDialog {
  Q_OBJECT

 public:
  // `sunpo`: the canvas's command parameters; `placing`: the values the placing command computes
  // its figures with, whose steel options an output sets; `styles`: the drawing's text styles;
  // `iniFile` the dialog settings file, written only when `writable`.
  TFbuzai1(RkoteiSun& sunpo, FigureSettings& placing, const TRRmoziretu2& styles, const QString& iniFile, bool writable,
           QWidget* parent = nullptr);

  bool Sentaku_Han = false;  // confirmed by "図形出力" or "部材名出力"
  uint8_t Buzaityp = 0;      // figure kind = page 0..11
  uint8_t Buzaiichi = 0;     // chosen row
  uint8_t Buzaisyu = 0;      // H subtype: 0 narrow, 1 medium, 2 wide, 4 free, 5 LH
  uint8_t Buzaisyu2 = 0;     // lipped channels: 0 single, 1 back to back, 2 face to face
  double SH = 0, SB = 0, Stw = 0, Stf = 0, Sr = 0, Sr2 = 0;
  QString _BuzaMei;          // label of the row formatted last

  QTabWidget* PageControl1;
  // The list of each page 0..11 (ComboBox1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14).
  std::array<QComboBox*, 12> Lists{};
  QComboBox* ComboBox1;  // H sizes
  QToolButton* SpeedButton1;   // "細幅"
  QToolButton* SpeedButton2;   // "中幅"
  QToolButton* SpeedButton3;   // "広幅"
  QToolButton* SpeedButton4;   // "任意"
  QToolButton* SpeedButton20;  // "LH"
  std::array<TSaEdit*, 5> SaEdits{};  // H, B, tw, tf, r
  QScrollArea* ScrollBox1;
  QComboBox* ComboBox7;  // tube corner radius index
  QToolButton* SpeedButton17;  // "〔"
  QToolButton* SpeedButton18;  // "〕〔"
  QToolButton* SpeedButton19;  // "〔〕"
  QComboBox* ComboBox8;  // text style of the member name
  QButtonGroup* RadioGroup1;  // "断面", "平面", "立面"
  QPushButton* Button1;  // "図形出力"
  QPushButton* Button2;  // "ｷｬﾝｾﾙ"
  QPushButton* Button3;  // "部材名出力"

  void SpeedButton1Click();   // narrow, medium, wide and LH: the H subtype choice
  void SpeedButton4Click();   // "任意"
  void ComboBox1Change();     // the H list change
  void PageControl1Change();  // the page change
  void PageListChange(int page);  // list change of pages 1..11
  void Button1Click();        // "図形出力"
  void Button3Click();        // "部材名出力"
  void CopyName();            // right button on "部材名出力"
  void LoadTextStyle();
  void SaveTextStyle();
  // Sets the steel options of an output (name only or the figure) for the placing command and
  // remembers them in the settings for the form's next opening.
  void SetOptions(uint8_t nameOnly);

 private:
  void FormCreate();
  // The free sizes into SH..Sr when "任意" is down; false (and a message) when one is no number.
  bool TakeFreeSizes();

  RkoteiSun& sunpo_;
  FigureSettings& placing_;
  QString iniFile_;
  bool writable_;
};

}  // namespace kelvo
