// The parametric half of the shape panel: choosing a parametric shape, running its script again
// for every notification of the canvas, and what a run hands to the canvas and the panel's boxes
// (angle, scale pair, layers, the lines behind the figure, the write group).
#pragma once

#include "canvas/commands/figures/deformable_commands.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace kelvo {

class PanelHost;

// What the placement needs of the panel that holds it: its boxes and buttons, each optional.
struct ParametricPanelControls {
  std::function<void(const QString&)> showAngle;  // the angle box shows and commits the text
  std::function<void(const QString&)> showScale;  // the scale box shows and commits "x,y"
  std::function<void(bool)> pressLayerButton;      // "元ﾚｲﾔ" (true) or "書込ﾚｲﾔ" pressed and run
  std::function<void(int)> showBackLineEntry;      // the erase-behind list shows entry 0 or 1
  std::function<void()> enableReentry;             // "再入力" enabled
  std::function<void()> showStepButton;            // "増減" made visible
  std::function<void(const QString&)> setStepCaption;  // "増減" shows the stepped value
};

class ParametricPlacement {
 public:
  ParametricPlacement(PanelHost& host, ParametricPanelControls controls);

  bool inputaru = false;          // the shape being placed has input lines
  bool zusentakugo_han = false;   // a shape has been chosen
  QString pickerFolder;           // the picker's folder when the window keeps none

  // "選択" in mode 2: the parametric picker, then the chosen script run and its state set.
  // `owner` parents the picker.
  void SpeedButton9Click(QWidget* owner);
  // Takes a chosen script text (the picker's result) and starts placing it: false, with the
  // reason told, when its run fails.
  bool StartPlacing(const QStringList& script, bool hasInputs);
  // Runs the text again without new reads and restarts the placement.
  void RerunScript();
  // The notifications 1124, 1135 and 1140; true when handled.
  bool CadMessage(int code);

  // The scale pair of a run: nothing when either factor is below 0.0001; after a group switch of a
  // real-size script the group's factor stays in the product.
  void ApplyScalePair(bool group_switched, bool zu_sun, double x, double y);
  // A uniform factor (not shown in the scale box); nothing below 0.0001.
  void SetUniformScale(double f);
  // The factor between the scales of the old and the new write group (real-size scripts only).
  void GroupScaleRatio(int32_t oldGroup, int32_t newGroup, bool zu_sun);
  // The erase-behind settings of a run: mode 0 also deletes lines of other types, colour 1..9 only
  // that pen, 10 the set as it is, 0 and above 10 pens 1 to 9.
  void SetHiddenLineErase(uint8_t mode, uint8_t colour);

  // "再入力" released with the left button (re-enter the values, then place again) or another
  // (place again with the same values).
  void SpeedButton17Release(bool left, QWidget* owner);
  // "増減" released: the first input value stepped up (left) or down, then placed again.
  void SpeedButton19Release(bool left, QWidget* owner);

 private:
  // One run of the text: with `withReads` the canvas's last reads go in. A failed run is told.
  bool Run(bool withReads, DeformableRun& out);
  // Algorithms of a run's take-over: layers, the lines behind, the write group, the scale pair.
  void TakeOver(const DeformableRun& r);
  void SwitchWriteGroup(const DeformableRun& r);

  PanelHost& host_;
  ParametricPanelControls controls_;
  uint8_t backLineEntry_ = 0;  // the erase-behind entry the last run chose (0 "----", 1 "裏消")
};

}  // namespace kelvo
