// The tidy calculation of repeated elements: lines, points, arcs and texts that repeat an earlier
// one are marked removed; a line lying inside another on the same straight line is absorbed.
#pragma once

#include "store/element_record.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvo {

// Duplicate removal over copies of elements. Each operation looks only at copies of its own
// kind; a repeat is marked by setting its kind to Drno and counted in FDelkazu. The earlier copy
// always survives (a line may grow to the extent of a line it absorbs).
class TSenSeiriobj {
 public:
  std::vector<Rdata> FSdata;      // the copies to tidy, in the order added
  int32_t FDelkazu = 0;           // copies marked removed by the operations run so far
  std::vector<int32_t> Mdeldata;  // after MoziKeisan: the Bs of the removed texts, ascending

  void Add(const Rdata& _Mydata);  // appends a copy
  // Room for `n` copies, taken at once before they are added (with the huge-page advice when large).
  void Reserve(size_t n);
  // Forgets the copies and the counts of a run but keeps the room of its lists, so that a later run
  // on a drawing of like size writes into memory already in place instead of fresh pages.
  void Clear();
  // Lines of one pen colour and line type on one straight line, one inside the other.
  void Keisan();
  // Points of one pen colour within 0.001 in x and y.
  void TenKeisan();
  // Circles and arcs of one pen colour and line type whose centre, radius, flattening, tilt and
  // angles agree within 0.001; an arc whose eflg3 is 50 is never removed.
  void EnKeisan();
  // The points (kind DrTen) or circles and arcs (Dren) among `records` at the ascending indices
  // `take`, tidied as TenKeisan or EnKeisan tidies copies of them added in that order, but read
  // where they stand, without copies. The k-th of `take` is removed where the returned mark k is
  // set (kept until the next run); FDelkazu counts them.
  const std::vector<uint8_t>& NearKeisan(ZuDrawType kind, const std::vector<Rdata>& records,
                                         const std::vector<int32_t>& take);
  // Texts with corners within 0.001 and the same string (strings[s], compared exactly); each
  // removed text's element index, which the caller put in Bs, goes into Mdeldata.
  void MoziKeisan(const QStringList& _strdata);

 private:
  std::shared_ptr<void> lineRoom_;  // the line index's lists, kept from one Keisan to the next
  std::shared_ptr<void> nearRoom_;  // the lists of the point, arc and text tidies, kept likewise
};

}  // namespace kelvo
