// The group and layer overview "ｸﾞﾙ-ﾌﾟ・ﾚｲﾔ別表示": sixteen thumbnails of the groups or of the
// write group's layers, where the user picks the write position, switches states, names groups
// and layers, sets the write group's scale and paper, and copies, moves, erases or swaps whole
// groups or layers.
#pragma once

#include "shapes/thumbnail_renderer.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/pointer_leave.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kelvo {

class TcadBox;
class TComboCalc;

// Margins of the overview's keep zone (left, top, right, bottom).
inline constexpr QMargins kOverviewKeepZone{10, 5, 10, 10};

// What the overview reaches outside itself.
struct OverviewHost {
  TcadBox* canvas = nullptr;
  TLeiya* bar = nullptr;
  int paperItem = 3;  // the item of the main window's paper box
  // The write group takes `scale`, its elements rescaled as the command state says.
  std::function<void(double scale)> rescaleWriteGroup;
  std::function<void()> undo;                              // the window's "Back"
  std::function<void(double scale)> showScale;             // the window's scale box
  // The bulk edit dialog preset to `op`; false when cancelled. Tests replace it.
  std::function<bool(uint8_t& op, int& from, int& to)> askBulk;
};

class TFLgh1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit TFLgh1(OverviewHost host, QWidget* parent = nullptr);
  ~TFLgh1() override;

  static TCheck CycleState(TCheck s);
  // The paper number of a paper box item: items 0..4 as they are, later ones + 3.
  static int PaperOfItem(int item) { return item < 5 ? item : item + 3; }
  void RecomputeReadStates();

  void Data_G_yomu(int paper);
  void Data_L_yomu(int paper);

  std::array<TCheck, 16> LGCheck{};
  std::array<TCheck, 256> LCheck{};
  std::array<TCheck, 256> Read_Check{};
  std::array<uint8_t, 16> FR_ban{};
  uint8_t FRG_ban = 0;
  bool Gen_hyouzi = true;
  uint8_t hensyuNo = 0;
  std::array<std::unique_ptr<TZukeiDraw>, 16> MyDraw;

  QToolButton* SpeedButton1 = nullptr;  // "ｸﾞﾙ-ﾌﾟ表示"
  QToolButton* SpeedButton2 = nullptr;  // "ﾚｲﾔ表示"
  QToolButton* SpeedButton3 = nullptr;  // "全編集可○"
  QToolButton* SpeedButton4 = nullptr;  // "全非表示×"
  QToolButton* SpeedButton5 = nullptr;  // "全編集不可△"
  QToolButton* SpeedButton6 = nullptr;  // "閉じる"
  QToolButton* SpeedButton7 = nullptr;  // "編集"
  QToolButton* SpeedButton8 = nullptr;  // "元に戻す"
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  TComboCalc* ComboCalc1 = nullptr;
  QComboBox* Papabox2 = nullptr;
  QWidget* DrawGrid1 = nullptr;
  std::array<QLabel*, 5> StatusPanels{};

  // The cell under a grid point, -1 outside.
  int CellAt(QPoint p) const;
  QRect CellRect(int cell) const;
  void CellPress(Qt::MouseButton button, int cell);
  void AllStates(TCheck state);  // the three bulk state buttons
  void NameEnter();
  void ScaleChange(double value);
  void BulkEdit();
  void UndoClick();
  // Applies the states and write position to the bar and the store and closes.
  void ApplyAndClose();
  void PaintCell(QPainter& p, int cell);

 protected:
  void PointerLeft() override { ApplyAndClose(); }
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Fill(bool groups, int paper);
  void Refill();
  void ShowStatus();
  int CurrentCell() const;

  OverviewHost host_;
  bool applied_ = false;
  // Each cell's last picture and what it was drawn from.
  struct CellPicture {
    QImage image;
    QColor fill;
    bool smooth = false;
    int32_t index = -1, glp = -1;
    double bairitu = 0;
    uint64_t generation = 0, filled = 0;
  };
  std::array<CellPicture, 16> pictures_;
  uint64_t filled_ = 0;  // how many times the renderers were filled
};

}  // namespace kelvo
