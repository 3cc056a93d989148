// The floating command bar: a small borderless window over the canvas with the write pen button
// and eighteen command buttons; it folds to a strip while the pointer is away and is dragged by
// its surface.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <array>

class QToolButton;

namespace kelvo {

class TFKelvo1;
class TMSpeedButton;

// Margins of the bar's keep zone (left, top, right, bottom): the top edge is moved out.
inline constexpr QMargins kFloatingBarKeepZone{15, -15, 15, 15};
// Height of the folded bar.
inline constexpr int kFoldedHeight = 32;
// The actions of the bar's buttons, two per row.
inline constexpr std::array<int, 18> kFloatingBarActions{18, 25, 27, 35, 32, 23, 24, 36, 6,
                                                         33, 34, 58, 39, 38, 57, 37, 40, 59};

class Tmquick2 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit Tmquick2(TFKelvo1& window);

  TMSpeedButton* MSpeedButton2 = nullptr;  // the write pen
  std::array<QToolButton*, 18> Buttons{};  // ToolBar2's buttons
  int FullHeight() const { return fullHeight_; }
  bool Folded() const { return height() <= kFoldedHeight; }

  void Fold();
  void Unfold();
  void PenClick();    // the palette beside the bar
  void PenRightUp();  // line type 1 <-> 2 on the canvas and this button

 protected:
  void enterEvent(QEnterEvent* e) override;
  void PointerLeft() override { Fold(); }
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TFKelvo1& w_;
  int fullHeight_ = 0;
  QPoint dragFrom_;  // the press on the surface, relative to the bar's top left; null when none
  bool dragging_ = false;
};

}  // namespace kelvo
