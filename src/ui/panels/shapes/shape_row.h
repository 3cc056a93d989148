// The placement row the two shape panels ("JW図" and "図形") share: the angle box's steps and
// sign, the scale box's pair, the mirror/rotation picker at the cursor and the back-line mode
// that a cancel of the canvas command would lose.
#pragma once

#include "ui/panels/common/command_panel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QComboBox;
class QMenu;
class QToolButton;
class QWidget;

namespace kelvo {

class PanelHost;
class TComboBCalc;
class TComboCalc;
class TcadBox;
struct RkoteiSun;

// The controls of the placement row that both shape panels wire alike.
struct ShapeRowWidgets {
  QToolButton* select = nullptr;         // "選択": a shape to place
  QToolButton* angleFromLine = nullptr;  // "角度取得"
  QToolButton* angleStep = nullptr;      // "角度毎": its presses go to the panel's key filter
  QToolButton* turn90 = nullptr;         // "度"
  QToolButton* divisionSettings;  // the division and pitch settings form
  QToolButton* scalePresets;      // "倍率", opening `presetMenu`
  QMenu* presetMenu;
  QToolButton* upright;     // texts kept upright or turned with the figure
  QToolButton* writeLayer;  // "書込ﾚｲﾔ"
  QToolButton* ownLayers;   // the elements' own layers
  QComboBox* backLines;     // the back-line erase mode, its right click the edit settings
  QToolButton* stock;       // "ｽﾄｯｸ": the selection to the clipboard stock
  TComboCalc* angle;
  TComboBCalc* scale;
  std::function<void()> applyScale;    // the panel's reading of the scale box
  std::function<void()> scaleContext;  // the scale box's right click
};

// The texts the two panels' placement rows differ in.
struct ShapeRowTexts {
  QString selectHint, angleHint;
  QStringList angles;  // the angle box's list
  QString writeLayerHint, ownLayersHint, stockHint;
};

// The base of the two shape panels: the wiring of their placement row.
class ShapeRowPanel : public CommandPanel {
 public:
  using CommandPanel::CommandPanel;

 protected:
  // Connects the row's controls to the canvas the panel serves (asked at each use), with the
  // value-box keys; the panel's own key filter sees Space in both boxes and the back-line list
  // first.
  void WireShapeRow(const ShapeRowWidgets& w);
  // Creates the placement row's controls in their row order (select, angle from a line, angle
  // step, angle box, "度", division settings, "倍率" with its presets going to `preset`, scale box,
  // upright, the two layer buttons as one exclusive pair with "書込ﾚｲﾔ" pressed, back-line list,
  // "ｽﾄｯｸ"); `row` lists them in that order for the panel's layout.
  ShapeRowWidgets MakeShapeRow(const ShapeRowTexts& texts, const std::function<void(int)>& preset,
                               QList<QWidget*>& row);
};

// "度": the angle turned by 90 degrees and wrapped once into [0, 360); the box shows it ("%g")
// and holds it as its value.
void TurnAngleBy90(TComboCalc* angleBox, double& H_kakudo);
// "角度毎": the angle box's number added (left button) or subtracted. A text that is no number
// changes nothing and is reported; false then.
bool StepAngleByBox(const TComboCalc* angleBox, double& H_kakudo, bool left);
// The angle box's right click: the angle negated, shown, kept in the history, selected, focused.
void NegateAngle(TComboCalc* angleBox, double& H_kakudo);
// Space once a shape was chosen: the angle box steps 0 -> 90 -> 180 -> 270 -> 0 (any other value
// to 0) and the angle takes the new value.
void StepRightAngle(TComboCalc* angleBox, double& H_kakudo);
// The scale box shows the pair ("%g,%g"), keeps it in its history, selects it and takes the focus.
void ShowScalePair(TComboBCalc* scaleBox, double b_x, double b_y);
// The scale box's right click: one step of the mirror cycle, then the pair shown.
void MirrorCycleStep(TComboBCalc* scaleBox, uint8_t& count, RkoteiSun& s);
// An entry of "倍率" (its factor in hundredths): the factor with the signs kept, the cycle
// restarted, the pair shown.
void ApplyScalePreset(TComboBCalc* scaleBox, int tag, uint8_t& count, RkoteiSun& s);
// The right click on the canvas: the mirror/rotation picker at the cursor; a chosen pair and
// angle are taken, and both boxes show (and keep in their histories) what holds afterwards.
void PickMirrorAndAngle(QWidget* owner, TComboCalc* angleBox, TComboBCalc* scaleBox, RkoteiSun& s);
// The cancel of the canvas command clears its back-line mode; the list still shows the user's
// choice, which the next placement must follow.
void KeepBackLineMode(TcadBox& canvas, const QComboBox* list);

}  // namespace kelvo
