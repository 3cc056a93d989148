// The state of the command in flight: the canvas fields every command shares while it runs,
// and the records a command keeps for itself. A cancel and every command switch reset them in one
// call (TcadBox::ResetCommandInFlight), so a field added here or to a command's own record is
// reset without a list of fields to keep up to date.
#pragma once

#include "canvas/canvas_types.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kelvo {

// The shared fields, each starting at the value a cancel leaves. The canvas holds this record as
// its base, so the fields keep their names (box.Dold, box.P_Switch ...). A field whose value must
// survive a cancel does not belong here.
struct CommandInFlight {
  Sbuttontype FlgButonType = dtNo;  // the state a temporary state interrupted
  Sbuttontype HitButonType = dtNo;  // the state of a recognised drag gesture
  _Bswitch FB_Switch = _off, SSB_Switch = _off, SSB_Switch1 = _off, FN_Switch = _off;
  _M_button M_button = none, S_button = none;
  uint8_t point_count = 0;
  bool MM_Switch = false, S_Switch = false;
  bool P_Switch = true;   // no band of the command is on the screen
  bool pm_switch = true;  // no text frame preview is on the screen
  bool FHaniAka_Cyu = false;
  bool en_han1 = true, en_han2 = true, Ataini_iko = false;
  int32_t Sakuga_Kazu = 0;
  // Points of the running command.
  Tpointdbl Dstart, Dold, Kold, Mold, Sold, Rold, Eold, Msold, Msold2;
  TpointDblDbl Kiri_sen1;
  // Picked elements (store indices, -1 for none).
  int32_t DelsenNo = -1, DelsenNo2 = -1, DelsenNo3 = -1, DelsenNo4 = -1, DelMoziNo = -1;
};

// The records commands keep for themselves, one per record type, made on first use. A command
// declares its record in its own file; the canvas never names it.
class CommandRecords {
 public:
  template <class T>
  T& Get() {
    const std::type_index key(typeid(T));
    for (Entry& e : records_)
      if (e.key == key) return *static_cast<T*>(e.record.get());
    auto made = std::make_shared<T>();
    T& ref = *made;
    records_.push_back({key, std::move(made), [](void* p) { *static_cast<T*>(p) = T{}; }});
    return ref;
  }
  // Puts every record back to its default values in place: a reference a handler took from Get
  // stays valid across a cancel and sees the reset record, never freed memory.
  void Clear() {
    for (Entry& e : records_) e.reset(e.record.get());
  }

 private:
  struct Entry {
    std::type_index key;
    std::shared_ptr<void> record;
    void (*reset)(void*);  // assigns the record its default values
  };
  std::vector<Entry> records_;
};

}  // namespace kelvo
