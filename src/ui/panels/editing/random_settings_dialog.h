// TFrandam1, the dialog "ランダム設定": the three stored settings of the hand-drawn line conversion
// (amplitude, two division counts and line type per pen colour, and the shortest line converted),
// the chosen one of which becomes the active setting.
#pragma once

#include "settings/random_settings_file.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace kelvo {

class PanelHost;
class TComboCalc;
class TCtrlGrid;

class TFrandam1 : public QDialog {
  Q_OBJECT

 public:
  // Reads the settings from the host's main settings file.
  explicit TFrandam1(PanelHost& host, QWidget* parent = nullptr);

  void Button1Click();  // OK
  void Button2Click();  // "ｷｬﾝｾﾙ"

  std::array<RandomSettingsRec, 3> MyRandom{};  // settings 1..3

  QTabBar* TabControl1;
  TCtrlGrid* CtrlGrid1;
  std::array<QLabel*, 10> Shapes{};  // pen colour swatches 1..10
  TComboCalc* ComboCalc1;            // shortest line converted (paper mm)
  QPushButton* Button1;
  QPushButton* Button2;
  std::array<QComboBox*, 4> CellEditors{};  // columns 1..4, attached at the first click into the grid

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowSetting(int k);
  void TakeSetting(int k);
  void AttachCellEditors();

  PanelHost& host_;
  int shownTab_ = 0;
};

}  // namespace kelvo
