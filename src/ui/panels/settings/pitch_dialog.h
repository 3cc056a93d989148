// The line-type pitch dialog "線種ﾋﾟｯﾁ設定" (`Tsendot`): the screen and print dash pitches of
// line types 2..9 with their sample lines, defaults and start-up registration.
#pragma once

#include "settings/settings_register.h"

#include <QDialog>
#include <QPoint>

class QTabWidget;

namespace kelvo {

class DeviceContext;
class TCtrlGrid;
class TcadBox;

class Tsendot : public QDialog {
  Q_OBJECT

 public:
  // Edits the pitches of `canvas`; registering writes `settingsFile` when `writable`.
  Tsendot(TcadBox& canvas, bool writable, QString settingsFile, QWidget* parent = nullptr);

  void Button1Click();  // "OK"
  void Button2Click();  // "ｷｬﾝｾﾙ"
  void Button3Click();  // "基本設定値": the defaults into the grid of the page shown
  void Button6Click();  // "初期設定に登録"

  // Draws line type `type` from `from` to `to` with the dialog's fixed pixel patterns, with the
  // pen the caller set (its style is made solid).
  static void DrawSampleLine(DeviceContext& dc, int type, QPoint from, QPoint to);
  // The sample column of a page: rows 1..9 each with the sample of its line type.
  static void DrawSampleColumn(DeviceContext& dc, int width, int rowHeight);

  QTabWidget* PageControl1 = nullptr;
  TCtrlGrid* CtrlGrid1 = nullptr;  // screen pitches
  TCtrlGrid* CtrlGrid2 = nullptr;  // print pitches

  PitchCells Cells(const TCtrlGrid* grid) const;

 private:
  void SetCells(TCtrlGrid* grid, const PitchCells& cells);

  TcadBox& canvas_;
  bool writable_;
  QString settingsFile_;
};

// Opens the pitch dialog modally; true when it was closed with OK (the canvas then holds the new
// pitches and should be repainted).
bool OpenPitchDialog(QWidget* parent, TcadBox& canvas, bool writable, const QString& settingsFile);

}  // namespace kelvo
