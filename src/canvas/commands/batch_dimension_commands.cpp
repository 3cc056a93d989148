// The dimension panel's batch operations (see the header).
#include "canvas/commands/batch_dimension_commands.h"

#include "calc_objects/dimension_correction.h"
#include "canvas/commands/text_batch_commands.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo {

namespace {

// Recalculates dimension texts over a selection. Begin opens the undo step and lists the selected
// elements, the corrector gathers copies of them and computes, and Finish puts the resulting texts
// into the store and repaints. One operation also takes the numeric texts it accepts out of the
// store, while the other works from lines alone. Here, a group number outside the table falls back
// to the scale of group 0.
double GroupScale(TcadBox& box, uint8_t g) { return box.FGrupe_Scale()[g < kGroups ? g : 0]; }

std::unique_ptr<TSunposyuobj> MakeCorrector(TcadBox& box) {
  return std::make_unique<TSunposyuobj>(box.FMyMoziRetu(), GroupScale(box, box.FWriteGrupe_No()), 60,
                                        box.SunPo.Spo_strNo);
}

// Opens the undo step, hides the cross-line guide and collects the selection (by `collect`),
// highest index first.
template <typename Collect>
std::vector<int32_t> Begin(TcadBox& box, Collect collect) {
  Tdrawinp& store = box.MyDraw1();
  store.Dcls();
  if (!box.Ring_Switch) {
    box.DrawRingCursor();
    box.Ring_Switch = true;
  }
  collect(store);
  std::vector<int32_t> out;
  for (auto r = store.FakasenData2.rbegin(); r != store.FakasenData2.rend(); ++r)
    if (r->DataBan >= 0 && static_cast<size_t>(r->DataBan) < store.Fdata.size()) out.push_back(r->DataBan);
  store.akasendata2_cls();
  // Deleting an element may refill its slot from the end of the store, so going downwards keeps
  // the smaller indices still waiting in the list valid.
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

void Finish(TcadBox& box, const TSunposyuobj& corrector) {
  Tdrawinp& store = box.MyDraw1();
  for (const Rmoziko& m : corrector.FZaSun()) ReaddTextItem(store, m);
  box.RebuildDisplaySet();
  box.Paint_original(false);
  box.FHaniAka_Cyu = false;
}

}  // namespace

bool sunpo_ikkatusyusei(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const auto corrector = MakeCorrector(box);
  for (const int32_t i : Begin(box, [](Tdrawinp& s) { s.akaall_data_syutoku(); })) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    d.flg = 0;
    if (d.ztyp == DrMozi && d.s >= 0 && d.s < store.FStrList.size()) {
      const QString s = store.FStrList.at(d.s);
      if (corrector->suchi_han(s, GroupScale(box, d.glp))) {
        // Madd has to come before data_del, because d refers to the very slot that the deletion
        // frees.
        corrector->Madd(d, s);
        store.data_del(i);
      }
    } else if (d.ztyp == DrSen) {
      // Each line at its own group's scale, not at the scale the last examined text left.
      corrector->Sadd2(d, GroupScale(box, d.glp));
    }
  }
  const bool missing = corrector->keisan();
  Finish(box, *corrector);
  return missing;
}

// Feeds lines only and deletes nothing, so the texts that keisan2 produces are purely additions.
void hanisen_ikkatusunpou(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const auto corrector = MakeCorrector(box);
  for (const int32_t i : Begin(box, [](Tdrawinp& s) { s.akasen_data_syutoku2(); })) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    d.flg = 0;
    corrector->Sadd2(d, GroupScale(box, d.glp));
  }
  corrector->keisan2();
  Finish(box, *corrector);
}

void RegisterBatchDimensionCommands(TcadBox& box) {
  box.aids.RevalueDimensionRange = [](TcadBox& b) { return sunpo_ikkatusyusei(b); };
  // The handler set earlier is copied before the assignment, so other names still reach it and the
  // new one does not call itself.
  auto operation = box.aids.CommandOperation;
  box.aids.CommandOperation = [operation](TcadBox& b, std::string_view name, bool flag) {
    if (name == "hanisen_ikkatusunpou") hanisen_ikkatusunpou(b);
    else if (operation) operation(b, name, flag);
  };
}

}  // namespace kelvo
