// TFbuzai3, the timber section form "木断面入力": width and depth, six section types, corner
// sizes, the pens and the hatch pitch of a timber member section.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <utility>

class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvo {

struct FigureSettings;
struct RkoteiSun;
class TComboBCalc;
class TComboCalc;
class TLineBox;
class TMColorBox;

class TFbuzai3 : public QDialog {
  Q_OBJECT

 public:
  // `placing`: the values the placing command computes its figures with, whose timber section an
  // OK sets; `pens`: the canvas's pen colour table; `iniFile` the dialog settings file, written
  // only when `writable`.
  TFbuzai3(RkoteiSun& sunpo, FigureSettings& placing, std::span<const uint32_t> pens, const QString& iniFile,
           bool writable, QWidget* parent = nullptr);

  bool Sentaku_Han = false;  // OK was pressed
  double SH = 0, SB = 0, Stw = 0, Stf = 0, Sr = 0, Sr2 = 0;

  QTabWidget* PageControl1;  // "断面寸法", "設定"
  TMColorBox* MColorBox1;    // outline pen
  TLineBox* LineBox1;
  TMColorBox* MColorBox2;    // hatch pen
  TLineBox* LineBox2;
  TComboCalc* ComboCalc1;    // hatch pitch
  std::array<QToolButton*, 6> TypeButtons{};  // SpeedButton1..SpeedButton6
  TComboBCalc* ComboBCalc1;  // B,H
  TComboBCalc* ComboBCalc2;  // notch b,h
  TComboCalc* ComboCalc2;    // chamfer L or radius R
  QPushButton* Button1;      // "OK"
  QPushButton* Button2;      // "ｷｬﾝｾﾙ"

  // The preset B,H pair of row 0..27 (clamped).
  static std::pair<double, double> PresetRow(int row);
  static constexpr int kPresetRows = 28;

  void Button1Click();
  void TakePair();  // the B,H box's pair into SB, SH

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormCreate(std::span<const uint32_t> pens);
  void LoadSettings();
  void SaveSettings();

  RkoteiSun& sunpo_;
  FigureSettings& placing_;
  QString iniFile_;
  bool writable_;
};

}  // namespace kelvo
