// TFmozise1 "位置設定": how the text alignment lines up the selected texts (axis, edge, centre or
// decimal point) and the pitch of an equal spacing, kept in the command settings.
#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kelvo {

class TComboCalc;
struct CommandSettingsRec;

class TFmozise1 : public QDialog {
  Q_OBJECT

 public:
  // Edits the alignment fields of `cs` (TextAlignAxis .. TextPitch).
  explicit TFmozise1(CommandSettingsRec& cs, QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;                 // "水平（文字角度0°）"
  QButtonGroup* RadioGroup1 = nullptr;            // its items 0..4
  QGroupBox* GroupBox2 = nullptr;                 // "鉛直（文字角度90°）"
  QButtonGroup* RadioGroup2 = nullptr;            // its items 0..4
  QRadioButton* RadioButton1 = nullptr;           // equal spacing "水平"
  QRadioButton* RadioButton2 = nullptr;           // equal spacing "鉛直"
  TComboCalc* ComboCalc1 = nullptr;               // "文字ﾋﾟｯﾁ"
  QToolButton* SpeedButton1 = nullptr;            // "均等配置取消し"
  QPushButton* Button1 = nullptr;                 // "OK"
  QPushButton* Button2 = nullptr;                 // "ｷｬﾝｾﾙ"

  // The group handlers (a click on an item, and once at creation).
  void RadioGroup1Click();
  void RadioGroup2Click();
  void SpeedButton1Click();
  // "OK": the pitch is checked first, so a pitch that is no number changes nothing (a message
  // says so and the dialog stays open).
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CommandSettingsRec& cs_;
};

}  // namespace kelvo
