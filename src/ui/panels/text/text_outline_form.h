// The text-to-lines form (TFMozito1, "文字線分化"): a typed string turned into the outline lines
// of its characters in the copy buffer, in the chosen font, size, gap and precision.
#pragma once

#include "platform/gui/gdi.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kelvo {

class PanelHost;
class TComboBCalc;
class TComboCalc;
class TcadBox;

// The font of the outlines: width w and height h of a double-width character and the precision
// p in device units per millimetre (h and w in 0.1 mm).
GdiFont OutlineFont(const QString& face, double w, double h, double p, bool bold, bool italic);
// How far the next character starts after `c`, in mm: across (after a double-width character
// (g + w) × 0.1, else (g + w × 0.5) × 0.1) or, vertical, down by (h + g) × 0.1.
struct OutlineAdvance {
  double x = 0;
  double y = 0;
};
OutlineAdvance OutlineStep(char32_t c, double w, double h, double g, bool vertical);

class TFMozito1 : public QDialog {
  Q_OBJECT

 public:
  TFMozito1(TcadBox& box, PanelHost& host, QWidget* parent = nullptr);
  ~TFMozito1() override;

  static const QStringList& PrecisionItems();  // "2" .. "50"
  static constexpr int kDefaultPrecision = 8;  // the index of "30"

  double MHaba = 40;    // width of a double-width character, 0.1 mm
  double MTakasa = 40;  // height, 0.1 mm
  double MAki = 5;      // gap between characters, 0.1 mm
  double Mseido = 30;   // device units per millimetre of the rendering
  int32_t MseidoNo = kDefaultPrecision;
  QString Fontname;
  bool fonthandan = false;  // the font picker returned a font
  bool Yes_NO = false;      // confirmed with a text

  QToolButton* SpeedButton1 = nullptr;  // the font
  QToolButton* SpeedButton2 = nullptr;  // "標準"
  QToolButton* SpeedButton3 = nullptr;  // "斜体"
  QToolButton* SpeedButton4 = nullptr;  // "太字" (never shown)
  QToolButton* SpeedButton6 = nullptr;  // "横"
  QToolButton* SpeedButton7 = nullptr;  // "縦"
  TComboBCalc* ComboBCalc1 = nullptr;   // "幅X高"
  TComboCalc* ComboCalc1 = nullptr;     // "空き"
  QComboBox* ComboBox1 = nullptr;       // "出力精度"
  QLineEdit* Edit1 = nullptr;           // "出力文字列"
  QPushButton* Button1 = nullptr;       // "OK"
  QPushButton* Button2 = nullptr;       // "ｷｬﾝｾﾙ"

  void Button1Click();  // the outlines into the copy buffer
  void Button2Click();
  void FontClick();

 private:
  void StyleClick();
  void ReadSettings();
  void WriteSettings();
  void ShowFont();

  TcadBox& box_;
  PanelHost& host_;
};

}  // namespace kelvo
