// A change of one group's scale kept as an undo step: the group's elements, fill vertices and
// picture frames as they were before and after, so that undo and redo restore them exactly.
#pragma once

#include "store/element_store.h"

#include <cstdint>
#include <vector>

namespace kelvo {

class GroupScaleStep {
 public:
  // Before the change: remembers group `group` of `store` at scale `scale`.
  void Begin(const Tdrawinp& store, uint8_t group, double scale);
  // After the change, which left the group at `scale`.
  void End(const Tdrawinp& store, double scale);
  // Whether the step is still the last change of the group: it was made on `store`, the store's
  // journal holds no later step, the group's scale is the one the step left and the group's
  // records are as it left them (selection marks aside). A reorder or any other change of the
  // group's records makes it false, so a turn never writes over an element it did not scale.
  bool IsLast(const Tdrawinp& store, const TRScale& scales) const;
  // Puts the group's records back to the other side of the step and returns the scale of that
  // side; the next turn goes forward again. Only after IsLast.
  double Turn(Tdrawinp& store);
  void Forget() { *this = GroupScaleStep(); }
  uint8_t Group() const { return group_; }
  // The group's scale that the next turn restores.
  double OtherScale() const { return before_.scale; }

 private:
  struct Point {
    double x, y;
  };
  struct Frame {
    double x1, y1, x2, y2;
  };
  // One side of the step: what the group's records held then, in the order of the indices below.
  struct Side {
    double scale = 0;
    std::vector<Rdata> elements;
    std::vector<Point> fills;
    std::vector<Frame> pictures;
  };
  Side Capture(const Tdrawinp& store, double scale) const;
  bool Matches(const Tdrawinp& store, const Side& side) const;

  const Tdrawinp* store_ = nullptr;  // null: no step
  uint8_t group_ = 0;
  size_t elementCount_ = 0;          // the store's element count during the step
  size_t fillCount_ = 0;             // and its fill vertex count
  std::vector<size_t> elementAt_;    // the group's element indices, in store order
  std::vector<size_t> fillAt_;       // the group's fill vertices
  std::vector<size_t> pictureAt_;    // the group's picture slots
  Side before_, after_;              // before_: what the next turn restores
};

}  // namespace kelvo
