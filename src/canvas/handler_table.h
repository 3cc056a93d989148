// The handler table of the command states: one row per state with its press, move, release and
// cancel entries, filled by the command modules by handler name. Rows not built do nothing.
#pragma once

#include "canvas/canvas_types.h"
#include "canvas/command_rows.h"

#include <QString>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

class TcadBox;

// A press, move or release handler: (canvas, shift code, world x, world y).
using MouseHandler = std::function<void(TcadBox&, TShiftState, double, double)>;
// A cancel step; steps that take a flag are registered with the flag the cancel passes (False).
using CancelStep = std::function<void(TcadBox&)>;
// A named command operation that panels, gestures and point readers start by name (the
// continuous commands' previews and commits, the batch operations); the flag is its one
// argument where it takes one.
using CommandOperationFn = std::function<void(TcadBox&, bool)>;

// The cancel entry of a state: its name in the table and the steps it runs in order.
struct CancelSpec {
  const char* name = nullptr;
  std::array<const char*, 3> steps{};
  bool skippedWhileHatchHeld = false;  // not run while FhatchHozi is on
};

// The name of a command state ("dtDraf" for 0), empty outside 0..162.
const char* StateName(int state);
// The state of a name, -1 for a name that is no state.
int StateOfName(std::string_view name);

class HandlerTable {
 public:
  HandlerTable();

  // Binds a handler to every row whose column names it (a handler may serve several states).
  // False when no row names it.
  bool RegisterPress(std::string_view name, MouseHandler fn);
  bool RegisterMove(std::string_view name, MouseHandler fn);
  bool RegisterRelease(std::string_view name, MouseHandler fn);
  // Binds a cancel step by name ("Hani_Esc", "dtSen_Esc", ...). False when no row uses it.
  bool RegisterCancelStep(std::string_view name, CancelStep fn);

  // Binds a command operation by name, replacing any earlier one. The names are a fixed list
  // (like the states): an unknown name is a programming error that stops a debug build with the
  // name; a release build returns false.
  bool RegisterOperation(std::string_view name, CommandOperationFn fn);
  // The operation bound to that name, null when no module bound it. Unknown names as for
  // RegisterOperation (null in a release build).
  const CommandOperationFn* OperationOf(std::string_view name) const;
  // Every operation name, bound or not, in the table's order.
  static std::vector<std::string_view> OperationNames();

  // Binds the hand-back row of a state by the state's name ("dtFukusen"), replacing any earlier
  // one. A name that is no state is a programming error: a debug build stops there with the name,
  // a release build returns false.
  bool RegisterHandBack(std::string_view state, HandBackRow row);
  // The state's hand-back row, null when it has none.
  const HandBackRow* HandBackOf(Sbuttontype state) const;
  // Binds the given-point row of a state (how it takes a point made by a point-construction
  // tool), replacing any earlier one. Unknown names as for RegisterHandBack.
  bool RegisterGivenPoint(std::string_view state, GivenPointRow row);
  const GivenPointRow* GivenPointOf(Sbuttontype state) const;
  // Binds the drag-gesture offer row of a state, asked before the common offers while a drag
  // started in that state is tracked; and the row that carries out an accepted offer of a target
  // state on release. Unknown names as for RegisterHandBack.
  bool RegisterGestureOffer(std::string_view state, GestureOfferRow row);
  bool RegisterGestureExecute(std::string_view target, GestureExecuteRow row);
  const GestureOfferRow* GestureOfferOf(Sbuttontype state) const;
  const GestureExecuteRow* GestureExecuteOf(Sbuttontype target) const;
  // Binds the redraw row of a state. A state has one owner: binding a second row to a state is a
  // programming error (a debug build stops with the name, a release build keeps the first and
  // returns false), as is a name that is no state.
  bool RegisterRedraw(std::string_view state, RedrawRow row);
  // Binds the cursor row of a state, replacing any earlier one. Unknown names as for
  // RegisterHandBack.
  bool RegisterCursor(std::string_view state, CursorRow row);
  const CursorRow* CursorOf(Sbuttontype state) const;
  const RedrawRow* RedrawOf(Sbuttontype state) const;
  // A figure that outlives its command (the held hatch boundary) is put back in every state after
  // the state's own row; its row checks whether its owner still keeps it.
  void RegisterLastingRedraw(RedrawRow row);
  // Puts back the previews of `state` (`xorPass` false: the kept ones; true: the XOR ones), then
  // those of the lasting figures.
  void RedrawPreviews(TcadBox& box, Sbuttontype state, bool xorPass) const;

  // The four switches: call the state's entry, if it has a bound one.
  void Press(TcadBox& box, Sbuttontype state, TShiftState shift, double x, double y) const;
  void Move(TcadBox& box, Sbuttontype state, TShiftState shift, double x, double y) const;
  void Release(TcadBox& box, Sbuttontype state, TShiftState shift, double x, double y) const;
  void Cancel(TcadBox& box, Sbuttontype state, bool hatchHozi) const;
  // Runs one cancel step by name, when bound (the temporary state erases the copy preview).
  void RunCancelStep(TcadBox& box, std::string_view name) const;

  // True when a command module has bound a release handler to the state (its command works).
  bool Bound(Sbuttontype state) const;

  // One line per state: "value name | press | move | release | cancel", "-" for no entry.
  QString Dump() const;

 private:
  enum class Column { Press, Move, Release };
  struct Slot {
    const char* name = nullptr;
    MouseHandler fn;
  };
  struct Row {
    Slot press, move, release;
    CancelSpec cancel;
  };
  bool Register(Column column, std::string_view name, MouseHandler fn);
  static void Call(const Slot& slot, TcadBox& box, TShiftState shift, double x, double y);

  std::array<Row, kCommandStates> rows_{};
  std::vector<std::pair<std::string, CancelStep>> steps_;
  std::vector<CommandOperationFn> operations_;  // by position in the list of operation names
  std::array<HandBackRow, kCommandStates> handBacks_{};
  std::array<GivenPointRow, kCommandStates> givenPoints_{};
  std::array<GestureOfferRow, kCommandStates> gestureOffers_{};
  std::array<GestureExecuteRow, kCommandStates> gestureExecutes_{};
  std::array<RedrawRow, kCommandStates> redraws_{};
  std::array<CursorRow, kCommandStates> cursors_{};
  std::vector<RedrawRow> lastingRedraws_;
};

}  // namespace kelvo
