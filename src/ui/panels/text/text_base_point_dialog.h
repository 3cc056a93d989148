// TFMozi_set1, the dialog of the text base-point offsets, the frame gaps and shape around texts,
// and the decimals of expression results, with the write of its values as start-up settings.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kelvo {

class MemIniFile;
class TComboCalc;
struct RkoteiSun;

// The values the dialog edits: the six offsets (mm), whether they apply, the frame gaps (mm) and
// the decimals of expression results.
struct TextBasePointValues {
  double a_left = 0, a_Ycenter = 0, a_right = 0;
  double a_down = 0, a_Tcenter = 0, a_up = 0;
  bool MoziZureHan = false;
  double Mozi_LR = 0.5, Mozi_DP = 0.5;
  int atr_keta = 0;
};

// Writes [Strzureset] a_left .. a_up and atr_keta, and [MoziCol] MoLR and MoDP.
void WriteTextBasePointSettings(MemIniFile& ini, const TextBasePointValues& v);

class TFMozi_set1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  // Edits the settings in force and the frame gaps of `sunPo`; "値登録" writes `settingsFile` only
  // when `writable`.
  TFMozi_set1(RkoteiSun& sunPo, bool writable, const QString& settingsFile, QWidget* parent = nullptr);

  int comand_no = 0;  // 1: only the frame page is shown

  QTabWidget* PageControl1;
  TComboCalc* ComboCalc1;  // frame gap left/right
  TComboCalc* ComboCalc2;  // frame gap top/bottom
  TComboCalc* ComboCalc3;  // offset from a top base point
  TComboCalc* ComboCalc4;  // from a middle base point
  TComboCalc* ComboCalc5;  // from a bottom base point
  TComboCalc* ComboCalc6;  // from a left base point
  TComboCalc* ComboCalc7;  // from a centre base point
  TComboCalc* ComboCalc8;  // from a right base point
  QCheckBox* CheckBox1;    // "基点からの離れ寸法を使用する"
  std::array<QRadioButton*, 8> RadioGroup1{};  // "枠形状"
  QComboBox* ComboBox1;    // decimals of expression results
  QPushButton* Button1;    // "OK"
  QPushButton* Button2;    // "ｷｬﾝｾﾙ"
  QPushButton* Button3;    // "値登録"

  // The chosen frame shape 0..7, and presetting it.
  int FrameKind() const;
  void SetFrameKind(int kind);
  // The values of the boxes (a box that holds no number gives 0).
  TextBasePointValues BoxValues() const;
  // "OK": the boxes into the settings in force and `sunPo`, then close.
  void ApplyAndClose();
  // "値登録".
  void StoreAsStartUp();

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override { ApplyAndClose(); }
  void keyPressEvent(QKeyEvent* e) override;

 private:
  RkoteiSun& sunPo_;
  bool writable_;
  QString settingsFile_;
};

}  // namespace kelvo
