// TZahyoinp, the modal form "座標入力": a table of up to 200 survey points typed, taken from the
// kept point list or read from a text file, turned into an outline figure or an area and centroid
// table that the user places from the canvas's copy buffer.
#pragma once

#include "calc_objects/coordinate_table.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class PanelHost;
class TComboCalc;
class TCtrlGrid;

class TZahyoinp : public QDialog {
  Q_OBJECT

 public:
  // The form reads the kept point list of `host` and, at OK, drives its canvas.
  TZahyoinp(PanelHost& host, QWidget* parent = nullptr);

  // The point rows as the grid holds them, and a grid refilled from rows (rows beyond are cleared).
  std::vector<CoordinateRow> Rows() const;
  void SetRows(const std::vector<CoordinateRow>& rows);

  void Button1Click();  // OK
  void Button2Click();  // "ｷｬﾝｾﾙ"
  void New1Click();
  void Open1Click();
  void Save1Click();
  // "交点": the radius and its label are offered only for circles.
  void MarkChanged();
  // The output kind's button pressed: says what OK will hand to the canvas (the kind, the points,
  // its size on the paper) or why it cannot.
  void ShowOutputState();

  bool handan = false;  // OK was pressed (false again after "ｷｬﾝｾﾙ")
  uint8_t KMozi_No = 1;  // text style of the table

  TCtrlGrid* CtrlGrid1;
  QComboBox* ComboBox1;      // marks: "円", "点", "無し"
  QLabel* Label1;            // "円半径(図寸法)"
  TComboCalc* ComboCalc1;    // mark radius, paper mm
  QComboBox* ComboBox2;      // unit: "   m", "  mm"
  QToolButton* SpeedButton1;  // "図形出力"
  QToolButton* SpeedButton2;  // "面積図芯算定表出力"
  QToolButton* SpeedButton3;  // "XY座標反転作図"
  QLabel* OutputState;        // what the chosen output will be
  QComboBox* ComboBox3;      // the table's text style
  QToolButton* Button1;      // "OK"
  QToolButton* Button2;      // "ｷｬﾝｾﾙ"

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class CoordinateCellDelegate;
  void LoadPoints();
  void StorePoints();
  void FillTextStyles();
  void EnterMove();
  void SendToCanvas(const CoordinateOutput& out);
  // The chosen output of the rows with the form's choices and the canvas's pens and scale.
  CoordinateOutput Output(const std::vector<CoordinateRow>& rows) const;

  PanelHost& host_;
};

}  // namespace kelvo
