// The undo step of a group's scale change: both sides of the group's records and the check that
// nothing else changed them since.
#include "ui/main/group_scale_step.h"

#include <cstring>

namespace kelvo {
namespace {

// Two element records alike but for the selection marks, which picking changes without a step.
bool SameButMarks(Rdata a, Rdata b) {
  // Both records are copies, so clearing the marks here leaves the store as it is.
  a.flg = b.flg = 0;
  a.Pflg = b.Pflg = 0;
  return std::memcmp(&a, &b, sizeof(Rdata)) == 0;
}

}  // namespace

// Keeps indices, not pointers, and takes the first side through them. The step is not usable yet:
// store_ stays null until End, so IsLast answers false in between.
void GroupScaleStep::Begin(const Tdrawinp& store, uint8_t group, double scale) {
  Forget();
  // Limits the group to 0..15, the same range the scale lookup in IsLast needs; 17 becomes 1.
  group_ = group & 15;
  elementCount_ = store.Fdata.size();
  fillCount_ = store.Fironuri.size();
  for (size_t i = 0; i < elementCount_; ++i)
    if (store.Fdata[i].glp == group_) elementAt_.push_back(i);
  for (size_t i = 0; i < fillCount_; ++i)
    if (store.Fironuri[i].glp == group_) fillAt_.push_back(i);
  for (size_t i = 0; i < store.MyBitMapData.size(); ++i) {
    const RBitMapData& p = store.MyBitMapData[i];
    // A slot without a file name holds no picture and is passed over, whatever group number is
    // left in it.
    if (!p.FileName.isEmpty() && p.glp == group_) pictureAt_.push_back(i);
  }
  before_ = Capture(store, scale);
}

void GroupScaleStep::End(const Tdrawinp& store, double scale) {
  // A change that added or removed records is no step this can take back.
  if (store.Fdata.size() != elementCount_ || store.Fironuri.size() != fillCount_) return Forget();
  after_ = Capture(store, scale);
  // Setting store_ last is what makes the step valid; after the early Forget it is null and no
  // store can match it.
  store_ = &store;
}

// Entry k of each list belongs to entry k of the matching index list. Matches and Turn depend on
// this pairing.
GroupScaleStep::Side GroupScaleStep::Capture(const Tdrawinp& store, double scale) const {
  Side s;
  s.scale = scale;
  s.elements.reserve(elementAt_.size());
  for (size_t i : elementAt_) s.elements.push_back(store.Fdata[i]);
  for (size_t i : fillAt_) s.fills.push_back({store.Fironuri[i].x, store.Fironuri[i].y});
  for (size_t i : pictureAt_) {
    const RBitMapData& p = store.MyBitMapData[i];
    s.pictures.push_back({p.x1, p.y1, p.x2, p.y2});
  }
  return s;
}

bool GroupScaleStep::Matches(const Tdrawinp& store, const Side& side) const {
  // The counts come first because the stored indices are used below without further range checks.
  if (store.Fdata.size() != elementCount_ || store.Fironuri.size() != fillCount_) return false;
  for (size_t k = 0; k < elementAt_.size(); ++k)
    if (!SameButMarks(store.Fdata[elementAt_[k]], side.elements[k])) return false;
  for (size_t k = 0; k < fillAt_.size(); ++k) {
    const Rironuri& v = store.Fironuri[fillAt_[k]];
    // Exact comparison of the coordinates is intended: the side holds plain copies, so any
    // difference means the vertex was changed.
    if (v.glp != group_ || v.x != side.fills[k].x || v.y != side.fills[k].y) return false;
  }
  for (size_t k = 0; k < pictureAt_.size(); ++k) {
    const RBitMapData& p = store.MyBitMapData[pictureAt_[k]];
    const Frame& f = side.pictures[k];
    if (p.FileName.isEmpty() || p.glp != group_ || p.x1 != f.x1 || p.y1 != f.y1 || p.x2 != f.x2 ||
        p.y2 != f.y2)
      return false;
  }
  return true;
}

bool GroupScaleStep::IsLast(const Tdrawinp& store, const TRScale& scales) const {
  // The cheap tests stand before Matches, which walks all the group's records. after_ is the side
  // to compare with after a turn as well, because Turn swaps the two.
  return store_ == &store && store.FDdata.empty() && !store.HasPictureStep() && scales[group_] == after_.scale &&
         Matches(store, after_);
}

// Writes the records only; the caller has to put the returned scale into the scale table. For a
// step from 100 to 50 the first turn returns 100, the second 50 and the third 100 again.
double GroupScaleStep::Turn(Tdrawinp& store) {
  for (size_t k = 0; k < elementAt_.size(); ++k) {
    const Rdata& now = store.Fdata.view()[elementAt_[k]];
    Rdata e = before_.elements[k];
    // The marks of the present selection are carried over, as the stored ones date from when the
    // side was captured.
    e.flg = now.flg;
    e.Pflg = now.Pflg;
    store.Fdata[elementAt_[k]] = e;
  }
  for (size_t k = 0; k < fillAt_.size(); ++k) {
    Rironuri& v = store.Fironuri[fillAt_[k]];
    v.x = before_.fills[k].x;
    v.y = before_.fills[k].y;
  }
  for (size_t k = 0; k < pictureAt_.size(); ++k) {
    RBitMapData& p = store.MyBitMapData[pictureAt_[k]];
    const Frame& f = before_.pictures[k];
    p.x1 = f.x1, p.y1 = f.y1, p.x2 = f.x2, p.y2 = f.y2;
  }
  // From here after_ describes what the store now holds, and before_ what the next turn will
  // write.
  std::swap(before_, after_);
  return after_.scale;
}

}  // namespace kelvo
