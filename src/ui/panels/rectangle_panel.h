// TFrame2, the panel of the rectangle command: free or fixed size, the size, base point, set-back
// and angle of a fixed rectangle.
#pragma once

#include "canvas/cad_box.h"
#include "settings/combo_list_store.h"

#include <QFrame>

class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TCombopiBox;

class TFrame2 : public QFrame {
  Q_OBJECT

 public:
  // The panel drives `box`; its mode is kept in byte 1 of the panel mode memory.
  TFrame2(TcadBox& box, QWidget* parent = nullptr);

  void FrameSetup();
  bool CadMessage(int code);
  // The right click on the canvas in the fixed-size state: the base-point picker.
  void kiten_r_hen();
  void LoadLists(const ComboListStore& store);
  void StoreLists(ComboListStore& store) const;
  // The mode buttons.
  void FreeSize();
  void FixedSize();

  QToolButton* ToolButton1;   // "任意寸法"
  QToolButton* ToolButton2;   // "固定寸法"
  QToolButton* SpeedButton4;  // "包絡"
  QToolButton* SpeedButton1;  // "平行"
  QToolButton* SpeedButton2;  // "鉛直"
  QToolButton* SpeedButton5;  // "傾き"
  QToolButton* SpeedButton9;  // "度"
  QToolButton* ToolButton7;   // "角度取得"
  QToolButton* SpeedButton7;  // "XYずれ"
  QToolButton* SpeedButton8;  // "測定"
  QLabel* Label3;             // "基点"
  TComboBCalc* ComboBox1;     // fixed size B,D
  TComboBCalc* ComboBCalc3;   // set-back
  TComboCalc* ComboBox2;      // angle
  TCombopiBox* ComboBox3;     // base point

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // A click on the base-point label chooses the centre.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowAngle(double a);
  void StoreSize();

  TcadBox& box_;
  uint8_t& modeMemory_;  // its byte of the panel mode memory
  int kazu_ = 0;
};

}  // namespace kelvo
