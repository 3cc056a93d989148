// The native shape picker "Qz図形選択": the program's own shape files (".skt", ".sk2", ".sk3")
// of a folder as thumbnails labelled with their scales; it returns the chosen file and, with
// "スケールを無視" ticked, the scale the shape was drawn at.
#pragma once

#include "ui/panels/shapes/shape_picker_grid.h"

class QCheckBox;
class QToolButton;

namespace kelvo {

class PanelHost;

class TFXzuview1 : public ShapePickerForm {
  Q_OBJECT

 public:
  // The columns and rows come from settings().shapePicker (the JW shape picker's) and go back
  // there when it closes; "設定" edits the host's shape reading code.
  TFXzuview1(TcadBox& canvas, PanelHost& host, QWidget* parent = nullptr);

  // The result: the chosen shape's scale denominator, or -100 when the caller is not to rescale.
  double zukei_scale = -100;

  QToolButton* SpeedButton1;  // "設定"
  QCheckBox* CheckBox1;       // "スケールを無視"

  // "設定": the reading options of shape files (the stock read settings in their shape mode).
  void SpeedButton1Click();
  // The scale a cell's label names after its first "/" (1.0 when that is no number).
  static double LabelScale(const QString& label);

  void done(int r) override;

 protected:
  QStringList Masks() const override;
  bool LoadItem(const QString& path, RZuRec& rec, QString& why) override;
  void CellSelected(const RZuRec* cell) override;

 private:
  PanelHost& host_;
};

}  // namespace kelvo
