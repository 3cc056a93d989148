// ElementList: the store's element records in one contiguous vector, with a generation number
// that every way of changing them moves on, so that summaries kept beside them know when to rebuild.
#pragma once

#include "platform/memory_hints.h"
#include "store/element_record.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kelvo {

// Told on the writing thread before a list's records change or move (or the list goes away), so
// that a reader on another thread that holds them may stop first; told once, then forgotten.
class RecordsWatch {
 public:
  virtual void BeforeRecordsChange() = 0;

 protected:
  ~RecordsWatch() = default;
};

// A std::vector<Rdata> whose reads through a const path leave it alone and whose every other
// access (a non-const element, pointer or iterator, and every change of size or content) counts
// as a change: Generation() moves on before the caller gets the means to write. Reading through
// a non-const path counts too; that only costs a rebuild, never a stale summary.
class ElementList {
 public:
  using value_type = Rdata;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Rdata&;
  using const_reference = const Rdata&;
  using iterator = std::vector<Rdata>::iterator;
  using const_iterator = std::vector<Rdata>::const_iterator;

  ElementList() = default;
  ElementList(const ElementList& o) : v_(o.v_), gen_(o.gen_) {}
  ElementList(ElementList&& o) noexcept {
    o.Touch();
    v_ = std::move(o.v_);
  }
  ~ElementList() { Tell(); }
  ElementList& operator=(const ElementList& o) {
    Touch();
    v_ = o.v_;
    return *this;
  }
  ElementList& operator=(ElementList&& o) noexcept {
    Touch(), o.Touch();
    v_ = std::move(o.v_);
    return *this;
  }
  ElementList& operator=(const std::vector<Rdata>& v) {
    Touch();
    v_ = v;
    return *this;
  }
  ElementList& operator=(std::vector<Rdata>&& v) {
    Touch();
    v_ = std::move(v);
    return *this;
  }

  // The changes' count: equal numbers mean no element was changed, added or removed between them.
  uint64_t Generation() const { return gen_; }
  // A number no other list of this run has had (a copy draws its own): with Generation() it names
  // one state of this list, for summaries kept outside the store, which may outlive it.
  uint64_t Instance() const { return instance_.value; }
  // Holds `w` until the next change or move of the records (a copy holds none); null lets go.
  // Set and taken on the thread that writes the list.
  void WatchRecords(RecordsWatch* w) const { watch_ = w; }
  // Holds `w` until the next change of the records (not a move of the same records to new room):
  // told before the caller gets the means to write, so that it can copy what it reads of them in
  // place first. A copy holds none; null lets go.
  void KeepRecordsFor(RecordsWatch* w) const { keeper_ = w; }

  // ---- Reads ------------------------------------------------------------------------------
  const std::vector<Rdata>& view() const { return v_; }
  operator const std::vector<Rdata>&() const { return v_; }
  size_t size() const { return v_.size(); }
  bool empty() const { return v_.empty(); }
  size_t capacity() const { return v_.capacity(); }
  const Rdata* data() const { return v_.data(); }
  const Rdata& operator[](size_t i) const { return v_[i]; }
  const Rdata& at(size_t i) const { return v_.at(i); }
  const Rdata& front() const { return v_.front(); }
  const Rdata& back() const { return v_.back(); }
  const_iterator begin() const { return v_.begin(); }
  const_iterator end() const { return v_.end(); }
  const_iterator cbegin() const { return v_.cbegin(); }
  const_iterator cend() const { return v_.cend(); }

  // ---- Access that may write: each counts as a change -------------------------------------
  Rdata* data() { return Touch(), v_.data(); }
  Rdata& operator[](size_t i) { return Touch(), v_[i]; }
  Rdata& at(size_t i) { return Touch(), v_.at(i); }
  Rdata& front() { return Touch(), v_.front(); }
  Rdata& back() { return Touch(), v_.back(); }
  iterator begin() { return Touch(), v_.begin(); }
  iterator end() { return Touch(), v_.end(); }
  // The vector itself, for callers that need one to change.
  std::vector<Rdata>& Mutable() { return Touch(), v_; }

  void push_back(const Rdata& d) { Touch(), v_.push_back(d); }
  template <class... Args>
  Rdata& emplace_back(Args&&... args) {
    Touch();
    return v_.emplace_back(std::forward<Args>(args)...);
  }
  void pop_back() { Touch(), v_.pop_back(); }
  void clear() { Touch(), v_.clear(); }
  void resize(size_t n) { Touch(), v_.resize(n); }
  // Moves records, changes none; a large list asks for huge pages over its new room (taken at once
  // up to `filling` records, the rest as it is written).
  void reserve(size_t n, size_t filling = SIZE_MAX) {
    if (n > v_.capacity()) Tell();
    ReserveAdvised(v_, n, filling);
  }
  void shrink_to_fit() { Tell(), v_.shrink_to_fit(); }
  void swap(std::vector<Rdata>& other) { Touch(), v_.swap(other); }
  void swap(ElementList& other) { Touch(), other.Touch(), v_.swap(other.v_); }
  template <class It>
  void assign(It first, It last) {
    Touch(), v_.assign(first, last);
  }
  iterator insert(const_iterator pos, const Rdata& d) { return Touch(), v_.insert(pos, d); }
  template <class It>
  iterator insert(const_iterator pos, It first, It last) {
    return Touch(), v_.insert(pos, first, last);
  }
  iterator erase(const_iterator pos) { return Touch(), v_.erase(pos); }
  iterator erase(const_iterator first, const_iterator last) { return Touch(), v_.erase(first, last); }

 private:
  void Touch() {
    if (RecordsWatch* k = keeper_) {
      keeper_ = nullptr;
      k->BeforeRecordsChange();
    }
    ++gen_;
    Tell();
  }
  void Tell() const {
    if (RecordsWatch* w = watch_) {
      watch_ = nullptr;
      w->BeforeRecordsChange();
    }
  }
  // Drawn when a list is made, copied or moved into; an assignment keeps the list's own.
  struct InstanceNumber {
    uint64_t value = Next();
    InstanceNumber() = default;
    InstanceNumber(const InstanceNumber&) {}
    InstanceNumber& operator=(const InstanceNumber&) { return *this; }
    static uint64_t Next() {
      static std::atomic<uint64_t> last{0};
      return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
  };
  std::vector<Rdata> v_;
  uint64_t gen_ = 0;
  InstanceNumber instance_;
  mutable RecordsWatch* watch_ = nullptr;
  mutable RecordsWatch* keeper_ = nullptr;
};

// The element list advises its own room (above): growing it is its reserve, asked for once.
inline void ReserveAdvised(ElementList& list, size_t n, size_t filling = SIZE_MAX) { list.reserve(n, filling); }

}  // namespace kelvo
