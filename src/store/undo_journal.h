// UndoJournal: the store's journal of the last step, its records in the order written, the last
// run of additions kept as a range of the element list until something reads or changes them.
#pragma once

#include "store/element_list.h"
#include "store/element_record.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

// Reads as a list of journal records (Rdata, each with its UndoTyp) in the order the step wrote
// them. The records of the additions at its end may stand as a range of the element list: the
// elements [from, to) as they were added, each read as its record (UndoTyp BDel, a text's Bs the
// next of the range's strings) the first time the journal is read beyond its size, written to,
// or the elements change. The list keeps the journal told before any change of its records
// (ElementList::KeepRecordsFor), so a record always reads as its element stood when it was added.
// Every access but size(), empty(), clear() and the range's own calls makes the records whole first.
class UndoJournal : private RecordsWatch {
 public:
  using value_type = Rdata;
  using iterator = std::vector<Rdata>::iterator;
  using const_iterator = std::vector<Rdata>::const_iterator;

  // `elements` is the list the range reads; it outlives the journal's use of it.
  explicit UndoJournal(const ElementList& elements) : elements_(elements) {}
  ~UndoJournal() { LetGo(); }
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  // ---- The range of additions ----------------------------------------------------------------
  // The elements [from, to) were appended as additions after every record, their texts' strings
  // the journal's strings [stringsFrom, stringsTo): they join the range when it ends where they
  // start, or begin a new one after the records are made whole.
  void AppendAdded(size_t from, size_t to, int32_t stringsFrom, int32_t stringsTo);
  // Lets the list change without the range being read first: the caller appends to the list and
  // calls AppendAdded before anything else reads or changes it.
  void HoldForAppend() const;
  // How many records stand as a range of the element list.
  size_t RangeSize() const { return to_ - from_; }

  // ---- Reads -------------------------------------------------------------------------------
  size_t size() const { return records_.size() + (to_ - from_); }
  bool empty() const { return size() == 0; }
  // The records, whole.
  const std::vector<Rdata>& Records() const { return Whole(); }
  operator const std::vector<Rdata>&() const { return Whole(); }
  const Rdata& operator[](size_t i) const { return Whole()[i]; }
  const Rdata& front() const { return Whole().front(); }
  const Rdata& back() const { return Whole().back(); }
  const_iterator begin() const { return Whole().begin(); }
  const_iterator end() const { return Whole().end(); }
  size_t capacity() const { return records_.capacity(); }

  // ---- Writes ------------------------------------------------------------------------------
  // Empties the journal; the room of its records stays for the next step.
  void clear();
  // Empties the journal and gives its room back.
  void GiveBackRoom();
  // Room for `n` records in all, whole; with `filling`, only that many of them are taken from the
  // system now (the rest when written).
  void ReserveTotal(size_t n, size_t filling = SIZE_MAX);
  // The records, whole, for the caller to change.
  std::vector<Rdata>& Mutable() { return Whole(); }
  Rdata& operator[](size_t i) { return Whole()[i]; }
  Rdata* data() { return Whole().data(); }
  iterator begin() { return Whole().begin(); }
  iterator end() { return Whole().end(); }
  void push_back(const Rdata& d) { Whole().push_back(d); }
  void pop_back() { Whole().pop_back(); }
  void resize(size_t n) { Whole().resize(n); }
  iterator erase(const_iterator pos) { return Whole().erase(pos); }
  template <class It>
  iterator insert(const_iterator pos, It first, It last) {
    return Whole().insert(pos, first, last);
  }
  void swap(std::vector<Rdata>& other) { Whole().swap(other); }

 private:
  void BeforeRecordsChange() override { Whole(); }
  std::vector<Rdata>& Whole() const;
  void LetGo() const;

  const ElementList& elements_;
  mutable std::vector<Rdata> records_;
  // The range: elements [from_, to_), their texts' strings from stringsFrom_ (to stringsTo_).
  mutable size_t from_ = 0, to_ = 0;
  mutable int32_t stringsFrom_ = 0, stringsTo_ = 0;
};

}  // namespace kelvo
