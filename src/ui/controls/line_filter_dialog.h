// The colour and line-type filter dialog: toggles for pen colours 1..10, line types 1..9 and
// "diagonal lines only", read from and written to the selection filter of the canvas.
#pragma once

#include "ui/controls/line_pickers.h"
#include "ui/controls/pointer_leave.h"

#include <array>
#include <bitset>

class QPushButton;
class QToolButton;

namespace kelvo {

// The selection filter of the canvas's command parameters: a set of 96 members, member k at
// bit k. The numbers of the members the dialog edits:
namespace syoukyo {
inline constexpr int SakNanameSen = 4;  // diagonal lines only
constexpr int SakLcol(int n) { return 4 + n; }     // line colours 1..10: 5..14
constexpr int SakLStyle(int n) { return 14 + n; }  // line types 1..10: 15..24
constexpr int SakLTen(int n) { return 84 + n; }    // point colours 1..10: 85..94
}  // namespace syoukyo
// The selection filter as a set of member numbers.
using SyoukyoSet = std::bitset<96>;

// The colour and line-type filter dialog. Acts as OK when the pointer leaves it, unless the
// cursor is still inside the window (5 pixels in from the right and bottom edges).
class TSen_Set2 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  // Edits `filter` in place (on OK or on leaving); the colour buttons show `Pen_color` 1..10.
  TSen_Set2(SyoukyoSet& filter, const PenColorTable& Pen_color, QWidget* parent = nullptr);

  // Colour buttons for pen colours 1..10 (index n - 1), line-type buttons for types 1..9.
  std::array<TMSpeedButton*, 10> ColButtons{};
  std::array<TMSpeedButton*, 9> TypeButtons{};
  QToolButton* SpeedButton1 = nullptr;  // "ナナメ線のみ選択"
  QPushButton* Button1 = nullptr;       // select all
  QPushButton* Button2 = nullptr;       // clear all
  QPushButton* Button3 = nullptr;       // OK
  QPushButton* Button4 = nullptr;       // cancel
  QPushButton* Button5 = nullptr;       // colours off/on
  QPushButton* Button6 = nullptr;       // types off/on

  bool _OK = false;  // closed by OK or by the pointer leaving

 protected:
  void PointerLeft() override { Ok(); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void SenCol_Yomu();   // colour buttons from the filter
  void SenType_Yomu();  // line-type buttons from the filter
  void SenCol_Hen();    // colour buttons into the filter
  void SenType_Hen();   // line-type buttons into the filter
  void Ok();

  SyoukyoSet& filter_;
  bool bhan1 = true;
  bool bhan2 = true;
};

// Shows the filter dialog modally below the cursor; it edits `filter` itself. True when it closed
// by OK or by the pointer leaving.
bool RunSenSet2(QWidget* owner, SyoukyoSet& filter, const PenColorTable& Pen_color);

}  // namespace kelvo
