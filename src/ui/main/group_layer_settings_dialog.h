// The group/layer settings dialog "ｸﾞﾙ-ﾌﾟﾚｲﾔ設定": names and scales of the 16 groups, names, pens,
// line types and switch commands of the 256 layers, the write group and layer of 38 commands;
// registering them as start-up values, opening and loading those values.
#pragma once

#include "settings/group_layer_sections.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;

namespace kelvo {

class TCtrlGrid;
class TComboCalc;
class TcadBox;
struct ProgramSettings;

// The 38 switch-command labels ("01/" .. "38記変"), as the layer grid's list offers them.
const QStringList& SwitchCommandLabels();
// A group or layer code from a cell: "A".."F" 11..16, empty 0, a number n gives n + 1 when that
// is at most 16, anything else 0.
uint8_t CodeFromCell(const QString& cell);
// The cell text of a code: 0 empty, 1..10 "0".."9", 11..16 "A".."F".
QString CellFromCode(uint8_t code);
// A group scale as its cell shows it: "%1.2f" below 0.9999, else "%1.0f".
QString ScaleCellText(double scale);

// What the dialog reaches outside itself.
struct GroupLayerSettingsHost {
  TcadBox* canvas = nullptr;           // scales, write group, rescaling and redraw
  ProgramSettings* settings = nullptr; // the name table and the per-layer command table
  std::array<std::array<uint8_t, 17>, 16> content{};  // the bar's content table
  QString iniFile;                     // the main settings file
  bool writable = false;               // DriveKakikomi
  std::function<void(double scale, const QString& text)> showScale;  // the scale box
  // The bulk edit dialog for the layer copy (tests replace it): shows it and returns whether
  // it was confirmed, with the source and destination groups.
  std::function<bool(QWidget* owner, int& from, int& to)> askLayerCopy;
};

class TFsetei2 : public QDialog {
  Q_OBJECT

 public:
  explicit TFsetei2(GroupLayerSettingsHost host, QWidget* parent = nullptr);

  // Working copies.
  std::array<QString, 256> Hlayya_name;
  std::array<uint8_t, 256> Hlayya_col{};
  std::array<uint8_t, 256> Hlayya_typ{};
  std::array<QString, 256> Hlayya_com;
  std::array<uint8_t, 76> Hcom_Layido{};  // per command: group code, layer code

  QTabBar* TabControl1 = nullptr;
  TCtrlGrid* CtrlGrid1 = nullptr;  // groups: title, name, scale, content
  TCtrlGrid* CtrlGrid2 = nullptr;  // layers of the shown group: title, name, pen, type, command
  TCtrlGrid* CtrlGrid3 = nullptr;  // commands: title, group, layer
  QLineEdit* Edit1 = nullptr;
  TComboCalc* ComboCalc1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox5 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "ｷｬﾝｾﾙ"
  QPushButton* Button6 = nullptr;  // "閉じる"
  std::array<QToolButton*, 9> SpeedButtons{};  // SpeedButton1..8 at [1]..[8]

  int ShownGroup() const { return shownGroup_; }
  void TabControl1Change(int group);  // stores the shown rows, then shows `group`
  void Button1Click();
  void SpeedButton1Click();  // layer copy between groups
  void SpeedButton2Click();  // clear the shown group's layers
  void SpeedButton3Click();  // clear all layers
  void SpeedButton4Click();  // clear the command codes
  void SpeedButton5Click();  // register as start-up values
  void SpeedButton6Click();  // clear the group names
  void SpeedButton7Click();  // open the registered values
  void SpeedButton8Click();  // load the registered values for use
  void N1Click();            // empty the shown layer names
  void N1001Click(int scale);  // every scale cell

 private:
  void ShowLayerRows();
  void StoreLayerRows();
  void StoreCommandRows();
  void ShowCommandRows();
  void ShowSetup(const GroupLayerSetup& setup);
  // Empties the working copies of `count` layers from index `first` and shows the rows again.
  void ClearLayers(int first, int count);

  GroupLayerSettingsHost host_;
  int shownGroup_ = 0;
  std::array<QString, 16> scaleShown_;  // each scale cell's text when the drawing's scales were shown
};

}  // namespace kelvo
