// The pen palette "線色線種選択": a borderless pop-up with a column of ten pens and a column of
// nine line types; the wheel steps through a column and leaving the palette applies the choice.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kelvo {

class TMSpeedButton;

// Margins of the palette's keep zone (left, top, right, bottom).
inline constexpr QMargins kPaletteKeepZone{10, 5, 10, 10};

class TS_Erabu : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit TS_Erabu(QWidget* parent = nullptr);

  // Copies pens 1..256 of `colours` and the chosen pen and type indices (pen - 1, type - 1).
  void irocopy(const std::array<uint32_t, 257>& colours, int pen, int type);

  std::array<uint32_t, 257> Pen_color{};
  int FPcolNo = 0;   // chosen pen - 1, 0..9
  int FPStylNo = 0;  // chosen line type - 1, 0..8

  std::array<TMSpeedButton*, 10> PenButtons{};   // "①".."⑩"
  std::array<TMSpeedButton*, 9> TypeButtons{};   // "①".."⑨"

  // What leaving applies: the chosen pen and type (1-based) go to the caller.
  std::function<void(int pen, int type)> apply;

  // One wheel step at screen x `x`: delta <= 0 down the column, else up.
  void WheelStep(int x, int delta);

 protected:
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void PointerLeft() override;

 private:
  void Press();
};

}  // namespace kelvo
