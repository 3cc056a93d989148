// The area repaint's filter of the display set: the element boxes settle every element but the
// few texts near the area, so that a repaint after a click reads no record or string of the
// elements far from it.
#include "canvas/area_display_set.h"

#include "canvas/display_slices.h"
#include "canvas/pan_areas.h"
#include "store/ascending_once.h"
#include "store/text_letters.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// Beyond this share of the display set (one in kWalkShare) found near an area, the display set is
// walked rather than the grid's finds put in its order: the strips of a pan over a million
// elements (39,000 to 100,000 entries of 665,000) were found in a third to a half of the time
// walked (7 ms against 21 for 56,000).
constexpr size_t kWalkShare = 24;
// While the display set is a window query's answer as it stands, an element's place in it follows
// from its box and that window, not from a search of the set: the grid's finds, put in order
// through a table of one bit per element, are kept up to this share of the set (one in
// kVerdictShare), beyond which the walk, reading each entry's box in order, is the cheaper.
constexpr size_t kVerdictShare = 3;

// A style's character size and the room each character takes along the base line.
void StyleReach(const Rmoziretu2& st, double& size, double& step) {
  size = 0.1 * std::max(std::fabs(double(st.Haba)), std::fabs(double(st.takasa)));
  step = size + 0.1 * std::fabs(double(st.Pitch));
}

}  // namespace

bool ElementPaintBox(const Tdrawinp& store, const TRRmoziretu2& styles, const Rdata& d, double box[4]) {
  double xlo = 0, ylo = 0, xhi = 0, yhi = 0, reach = 0;
  switch (d.ztyp) {
    case DrSen:
      xlo = std::min(d.x1, d.x2), xhi = std::max(d.x1, d.x2), ylo = std::min(d.y1, d.y2), yhi = std::max(d.y1, d.y2);
      break;
    case Dren:
      reach = std::fabs(d.r) * std::max(1.0, std::fabs(d.henpei));
      xlo = xhi = d.ex1, ylo = yhi = d.ey1;
      break;
    case DrTen:
      xlo = xhi = d.tx1, ylo = yhi = d.ty1;
      break;
    case DrMozi: {
      if (d.no >= styles.size() || d.s < 0 || d.s >= store.FStrList.size()) return false;
      const QString& str = store.FStrList.at(d.s);
      if (TextHoldsCodes(str)) return false;
      double size = 0, step = 0;
      StyleReach(styles[d.no], size, step);
      reach = (static_cast<double>(str.size()) + 2) * step + size;
      xlo = std::min(d.mx1, d.mx2), xhi = std::max(d.mx1, d.mx2), ylo = std::min(d.my1, d.my2), yhi = std::max(d.my1, d.my2);
      break;
    }
    default:
      return false;
  }
  box[0] = xlo - reach, box[1] = ylo - reach, box[2] = xhi + reach, box[3] = yhi + reach;
  return std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]);
}

bool BandPaintBox(const PanBandTables& tables, const Tdrawinp& store, const TRRmoziretu2& styles, int32_t i,
                  double box[4]) {
  const Rdata& d = (*tables.records)[static_cast<size_t>(i)];
  const ElementBox& k = tables.boxes[i];
  // A text whose box counted its letters holds no codes and names a string of that length: its
  // reach is the one ElementPaintBox works out from the string.
  if (d.ztyp != DrMozi || k.row != DrMozi || LetterCount(k) == kLettersOpen || d.no >= styles.size() ||
      LetterStyle(k) != d.no)
    return ElementPaintBox(store, styles, d, box);
  const double reach = (static_cast<double>(LetterCount(k)) + 2) * tables.steps[d.no] + tables.sizes[d.no];
  box[0] = std::min(d.mx1, d.mx2) - reach, box[1] = std::min(d.my1, d.my2) - reach;
  box[2] = std::max(d.mx1, d.mx2) + reach, box[3] = std::max(d.my1, d.my2) + reach;
  return std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]);
}

bool BoxedPaintBox(const PanBandTables& tables, const ElementBox& k, double box[4]) {
  if (!std::isfinite(k.side[0] + k.side[1] + k.side[2] + k.side[3])) return false;
  double reach = 0;
  if (k.row == DrMozi) {
    const uint32_t style = LetterStyle(k), letters = LetterCount(k);
    if (letters == kLettersOpen || style >= static_cast<uint32_t>(kTextStyles)) return false;
    reach = (static_cast<double>(letters) + 2) * tables.steps[style] + tables.sizes[style];
  } else if (k.row != DrSen && k.row != DrTen) {
    return false;
  }
  box[0] = -double(k.side[2]) - reach, box[1] = -double(k.side[3]) - reach;
  box[2] = double(k.side[0]) + reach, box[3] = double(k.side[1]) + reach;
  return std::isfinite(box[0] + box[1] + box[2] + box[3]);
}

namespace {

// The reach of each class of texts in the grid: as far as the most letters the class has held
// reach in the widest style it has held.
std::array<double, BoxGrid::kClasses> ClassReach(const BoxGrid& grid, const TRRmoziretu2& styles) {
  std::array<double, BoxGrid::kClasses> widen{};
  for (int c = 1; c < BoxGrid::kClasses; ++c) {
    double w = 0;
    for (size_t j = 0; j < styles.size(); ++j) {
      if (!(grid.ClassStyles(c) >> j & 1)) continue;
      double size = 0, step = 0;
      StyleReach(styles[j], size, step);
      w = std::max(w, (static_cast<double>(grid.ClassLetters(c)) + 2) * step + size);
    }
    widen[static_cast<size_t>(c)] = w;
  }
  return widen;
}

}  // namespace

namespace {

// Whether a text whose box counted its letters (its string then holds no codes, is that long,
// and its style is the box's) reaches within `reach` of [xlo, xhi] x [ylo, yhi] by its ends, told
// from its box: each end lies within a float of the box's side, so the sides moved a float
// inward bound the ends from the other way, and a text within reach by those is within reach by
// its ends. False leaves it to the record's own test (a text within a float's rounding of its
// reach, or beside).
bool SurelyWithinReach(const ElementBox& k, double reach, double xlo, double ylo, double xhi, double yhi) {
  const double xmax = std::nextafter(k.side[0], -HUGE_VALF), ymax = std::nextafter(k.side[1], -HUGE_VALF);
  const double xmin = std::nextafter(-k.side[2], HUGE_VALF), ymin = std::nextafter(-k.side[3], HUGE_VALF);
  return !(xmax + reach < xlo) && !(ymax + reach < ylo) && !(xmin - reach > xhi) && !(ymin - reach > yhi);
}
// The other way: the box's sides bound the ends outward, so a text beyond `reach` by its box is
// beyond it by its ends.
bool SurelyBeyondReach(const ElementBox& k, double reach, double xlo, double ylo, double xhi, double yhi) {
  return double(k.side[0]) + reach < xlo || double(k.side[1]) + reach < ylo || -double(k.side[2]) - reach > xhi ||
         -double(k.side[3]) - reach > yhi;
}

// Whether an entry's element can paint inside one area, from its box alone for all but the few
// texts near the area.
class AreaFilter {
 public:
  using Reach = std::array<double, kTextStyles>;
  AreaFilter(const std::vector<Rdata>& records, const QStringList& strings, const TRRmoziretu2& styles,
             const Reach& sizes, const Reach& steps, const AreaBox& a)
      : records_(&records), strings_(&strings), styles_(&styles), sizes_(&sizes), steps_(&steps),
        xlo(a.xlo), ylo(a.ylo), xhi(a.xhi), yhi(a.yhi), fxlo(FloatDown(xlo)), fxhi(FloatUp(xhi)),
        fylo(FloatDown(ylo)), fyhi(FloatUp(yhi)),
        usable(std::isfinite(fxlo) && std::isfinite(fxhi) && std::isfinite(fylo) && std::isfinite(fyhi)) {}

  // Whether an element whose box is beside the area may still paint into it: lines, arcs and
  // points do not; a text's box carries its letters and lies around its ends, so a text whose box
  // widened by its reach misses the area misses it too. The verdict is worked out without a
  // branch on the kind, which follows no order in a drawing; only the few elements it leaves open
  // (every kind but those, and the texts near the area) take the branches of Keep.
  bool Open(const ElementBox& k) const {
    const bool away = k.Beside(fxlo, fylo, fxhi, fyhi);
    const size_t style = std::min<size_t>(LetterStyle(k), kTextStyles - 1);
    const uint32_t letters = LetterCount(k);
    const double reach = ReachOf(static_cast<double>(letters), style);
    const bool far = (double(k.side[0]) + reach < xlo) | (double(k.side[1]) + reach < ylo) |
                     (-double(k.side[2]) - reach > xhi) | (-double(k.side[3]) - reach > yhi);
    const bool boxed = (k.row == DrSen) | (k.row == Dren) | (k.row == DrTen);
    const bool settledText = (k.row == DrMozi) & (letters != kLettersOpen) & (LetterStyle(k) < styles_->size()) & far;
    return !away | !(boxed | settledText);
  }
  // Of the elements Open leaves open, those that can paint inside: all but the texts whose
  // strings, read, put them beside the area.
  bool Keep(const ElementBox& k, int32_t i) const {
    if (!k.Beside(fxlo, fylo, fxhi, fyhi) || k.row != DrMozi) return true;
    if (LetterStyle(k) >= styles_->size()) return true;
    if (LetterCount(k) != kLettersOpen &&
        SurelyWithinReach(k, ReachOf(static_cast<double>(LetterCount(k)), LetterStyle(k)), xlo, ylo, xhi, yhi))
      return true;
    return !TextBeside((*records_)[static_cast<size_t>(i)]);
  }

 private:
  double ReachOf(double letters, size_t style) const { return (letters + 2) * (*steps_)[style] + (*sizes_)[style]; }
  // The record's own test, for a text whose box leaves it open. Strings whose codes change the
  // sizes, the spacing or the characters themselves keep their place.
  bool TextBeside(const Rdata& d) const {
    if (d.no >= styles_->size() || d.s < 0 || d.s >= strings_->size()) return false;
    const QString& str = strings_->at(d.s);
    if (TextHoldsCodes(str)) return false;
    const double reach = ReachOf(static_cast<double>(str.size()), d.no);
    // NaN: not beside.
    return std::max(d.mx1, d.mx2) + reach < xlo || std::max(d.my1, d.my2) + reach < ylo ||
           std::min(d.mx1, d.mx2) - reach > xhi || std::min(d.my1, d.my2) - reach > yhi;
  }

  const std::vector<Rdata>* records_;
  const QStringList* strings_;
  const TRRmoziretu2* styles_;
  const Reach* sizes_;
  const Reach* steps_;

 public:
  const double xlo, ylo, xhi, yhi;
  const float fxlo, fxhi, fylo, fyhi;
  // False when a side is not a finite number: every entry is kept.
  const bool usable;
};

}  // namespace

namespace {

bool Marked(const uint64_t* marks, int32_t i) { return marks[static_cast<size_t>(i) >> 6] >> (i & 63) & 1; }

// Which part of the display set holds an element, told by the set's marks (Tdrawinp::DisplayMarks)
// while the set is the answer of the window query in the order that query leaves: a shown layer's
// element leads the set, an editable layer's follows, each part ascending.
struct SetMembers {
  LayerStates states;
  size_t count;
  const uint64_t* marks;
  // 1 for an element of the leading part, 2 of the following one, 0 for one the set leaves out.
  unsigned PartOf(int32_t i, const ElementBox& k) const {
    const uint8_t state = states.data()[k.layer];
    return (state == 1 || state == 2) && Marked(marks, i) ? state : 0;
  }
};

// The parts of the display set (0 the leading one, 1 the following one) that the entries AreaFilter
// `f` keeps of the grid's finds `near` fall in, appended to `parts` in the grid's order (each
// find at least once), the finds' boxes beside them (`nearBoxes`, as the grid's search hands them
// over) settling them, read in sequence; with `half`, only the finds it holds. False when a find
// is not an element (the caller walks the set instead).
bool SettleFinds(const AreaFilter& f, const SetMembers& members, const std::vector<int32_t>& near,
                 const std::vector<ElementBox>& nearBoxes, const BandHalf* half,
                 std::array<std::vector<int32_t>, 2>& parts) {
  if (nearBoxes.size() != near.size()) return false;
  for (const int32_t i : near)
    if (i < 0 || static_cast<size_t>(i) >= members.count) return false;
  for (size_t j = 0; j < near.size(); ++j) {
    const int32_t i = near[j];
    // The marks (a bit an element) stay in the cache: a find the set leaves out is dropped first.
    if (!Marked(members.marks, i)) continue;
    const ElementBox& k = nearBoxes[j];
    if (half && !HalfHolds(*half, k)) continue;
    if (!(f.Open(k) && f.Keep(k, i))) continue;
    const unsigned part = members.PartOf(i, k);
    if (part != 0) parts[part - 1].push_back(i);
  }
  return true;
}

// The entries of `parts` (as SettleFinds leaves them) in the display set's order: each part put in
// ascending order, each element once, the leading part first.
bool PartsInSetOrder(std::array<std::vector<int32_t>, 2>& parts, size_t count, TRsakuga& out) {
  out.clear();
  for (std::vector<int32_t>& part : parts) {
    if (!AscendingOnce(part, count)) return false;
    out.reserve(out.size() + part.size());
    for (const int32_t i : part) out.push_back(Rsakuga{i});
  }
  return true;
}

}  // namespace

void AreaDisplayEntries(Tdrawinp& store, const TRRmoziretu2& styles, double xlo, double ylo, double xhi, double yhi,
                        TRsakuga& out) {
  const AreaBox area{xlo, ylo, xhi, yhi};
  std::vector<TRsakuga> lists(1);
  lists[0].swap(out);
  AreasDisplayEntries(store, styles, std::span<const AreaBox>(&area, 1), lists);
  out.swap(lists[0]);
}

namespace {

// What one search of the grid covers: an area whole, or half of it (`half` set).
struct AreaPiece {
  size_t area = 0;
  double box[4] = {};
  std::optional<BandHalf> half;
  size_t halves = 0;  // with `half`: the area's pair of halves, counted over the areas cut
};

// Below this share of the largest area's rectangle an area is searched whole: its finds are few.
constexpr double kHalvedShare = 0.25;

// A piece for each usable area, the large ones (by their rectangles: a pan's strips, most of the
// finds) each in two halves across its longer side, cut at its middle rounded to a float where
// that lies strictly inside it; the largest first, so that the pool's threads end together.
std::vector<AreaPiece> AreaPieces(const std::vector<AreaFilter>& filters, size_t& pairs) {
  const auto sizeOf = [](const AreaPiece& k) { return (k.box[2] - k.box[0]) * (k.box[3] - k.box[1]); };
  std::vector<AreaPiece> pieces;
  pieces.reserve(2 * filters.size());
  double largest = 0;
  for (const AreaFilter& f : filters)
    if (f.usable) largest = std::max(largest, (double(f.fxhi) - double(f.fxlo)) * (double(f.fyhi) - double(f.fylo)));
  pairs = 0;
  for (size_t a = 0; a < filters.size(); ++a) {
    const AreaFilter& f = filters[a];
    AreaPiece piece{a, {f.fxlo, f.fylo, f.fxhi, f.fyhi}, std::nullopt, 0};
    const int along = f.fxhi - f.fxlo < f.fyhi - f.fylo ? 1 : 0;
    const double cut = static_cast<float>(0.5 * (piece.box[along] + piece.box[along + 2]));
    if (!f.usable || !(sizeOf(piece) >= kHalvedShare * largest) ||
        !(piece.box[along] < cut && cut < piece.box[along + 2])) {
      pieces.push_back(piece);
      continue;
    }
    for (const bool beyond : {false, true}) {
      AreaPiece h = piece;
      h.box[beyond ? along : along + 2] = cut;
      h.half = BandHalf{along, cut, beyond};
      h.halves = pairs;
      pieces.push_back(h);
    }
    ++pairs;
  }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const AreaPiece& x, const AreaPiece& y) { return sizeOf(x) > sizeOf(y); });
  return pieces;
}

// Per pair of halves of an area, per half and part of the display set, a table of one bit per
// element: the half's finds in that part. Kept all clear between searches (the merge clears what
// it reads), so that a half only sets its own bits: ordering its finds costs no sort and no walk
// of its own.
using HalfMarks = std::array<std::array<std::vector<uint64_t>, 2>, 2>;

// Sets the bits of `found` (elements of the store, each below the table's end) in `marks`.
void MarkFinds(const std::vector<int32_t>& found, std::vector<uint64_t>& marks) {
  for (const int32_t i : found) marks[static_cast<size_t>(i) >> 6] |= uint64_t(1) << (i & 63);
}

// The entries of an area searched in halves (`marks` as MarkFinds leaves them, no element in both
// halves), each part's two tables read together in one pass, the leading part first, and left
// clear. `most` bounds their number (the halves' finds, before any was found twice).
void MergeHalves(HalfMarks& marks, size_t most, TRsakuga& out) {
  out.resize(most);
  Rsakuga* at = out.data();
  for (size_t part = 0; part < 2; ++part) {
    std::vector<uint64_t>& a = marks[0][part];
    std::vector<uint64_t>& b = marks[1][part];
    for (size_t w = 0; w < a.size(); ++w) {
      uint64_t bits = a[w] | b[w];
      if (bits == 0) continue;
      a[w] = 0, b[w] = 0;
      for (; bits != 0; bits &= bits - 1) *at++ = Rsakuga{static_cast<int32_t>(w * 64 + size_t(std::countr_zero(bits)))};
    }
  }
  out.resize(static_cast<size_t>(at - out.data()));
}

// AreasDisplayEntries, and with `window` WindowAreasEntries.
void FindAreaEntries(Tdrawinp& store, const TRRmoziretu2& styles, std::span<const AreaBox> areas,
                     const std::array<double, 5>* window, std::vector<TRsakuga>& out) {
  if (window) store.RefreshDisplaySet((*window)[0], (*window)[1], (*window)[2], (*window)[3], (*window)[4]);
  out.resize(areas.size());
  for (TRsakuga& list : out) list.clear();
  const ElementBox* boxes = store.ElementBoxes();
  const std::vector<Rdata>& records = std::as_const(store.Fdata).view();
  // Per style: the size and the room each character takes.
  AreaFilter::Reach sizes{}, steps{};
  for (size_t j = 0; j < styles.size(); ++j) StyleReach(styles[j], sizes[j], steps[j]);
  std::vector<AreaFilter> filters;
  filters.reserve(areas.size());
  for (const AreaBox& a : areas) filters.emplace_back(records, store.FStrList, styles, sizes, steps, a);
  const size_t count = records.size();
  const TRsakuga& set = store.FSakugaData;
  // The areas whose entries are found by walking the display set.
  std::vector<size_t> walked;
  // The elements near an area from the grid over the boxes, each class of texts searched as far
  // as its letters reach in the styles it holds, then taken in their display-set order; a display
  // set changed since the window query built it, or a drawing whose boxes the grid mostly leaves
  // unplaced, is walked instead, and so is an area near which lies more than a small share of the
  // display set (the walk keeps the same entries in the same order, without putting the many back
  // in order: the walk reads each entry's box once, in order and on every worker, while each
  // element the grid finds is sorted and searched for in the set, some twenty times the cost).
  const bool anyUsable = std::any_of(filters.begin(), filters.end(), [](const AreaFilter& f) { return f.usable; });
  const BoxGrid* grid = anyUsable ? store.GridForDisplaySet() : nullptr;
  // The set's marks tell its members while it is the window's answer in the query's order.
  const uint64_t* marks = grid && window && store.DisplaySetInOrder() ? store.DisplayMarks(*window) : nullptr;
  const bool byVerdict = marks != nullptr;
  if (grid) {
    boxes = store.ElementBoxes();
    const std::array<double, BoxGrid::kClasses> widen = ClassReach(*grid, styles);
    const size_t most = set.size() / (byVerdict ? kVerdictShare : kWalkShare);
    std::optional<SetMembers> members;
    if (byVerdict) members.emplace(SetMembers{LayerStates(store.FRead_Check), count, marks});
    std::vector<int32_t> near, kept;
    std::vector<size_t> positions;
    if (byVerdict) {
      // Each area on a thread of the pool, the large ones (a pan's strips, most of the finds) in
      // two halves along their lengths: its finds, with their boxes, settled in its own lists. A
      // half keeps the finds whose boxes' lower corners along the cut lie on its side of it (the
      // cut a float, the corners floats: each element in one half).
      std::vector<char> walk(filters.size(), 1);
      size_t pairs = 0;
      const std::vector<AreaPiece> pieces = AreaPieces(filters, pairs);
      // Per pair of halves, each half's parts (kept from search to search: fresh memory costs more
      // to touch than to reuse), marked in the pair's tables on the half's own thread; the second
      // of the two to finish reads both tables at once into the area's entries.
      thread_local std::vector<std::array<std::array<std::vector<int32_t>, 2>, 2>> keptHalves;
      thread_local std::vector<HalfMarks> keptMarks;
      auto& halfParts = keptHalves;  // this thread's, named so in the pieces' slices
      auto& halfMarks = keptMarks;
      if (halfParts.size() < pairs) halfParts.resize(pairs);
      if (halfMarks.size() < pairs) halfMarks.resize(pairs);
      // A search left unfinished (thrown out of) may have left bits set: the tables made clear anew.
      thread_local bool marksClear = true;
      const size_t words = (count + 63) / 64;
      for (size_t h = 0; h < pairs; ++h)
        for (auto& half : halfMarks[h])
          for (std::vector<uint64_t>& table : half)
            if (table.size() != words || !marksClear) table.assign(words, 0);
      marksClear = false;
      std::vector<char> halfSettled(2 * pairs, 0);
      const std::unique_ptr<std::atomic<int>[]> settled(new std::atomic<int>[pairs]);
      for (size_t h = 0; h < pairs; ++h) settled[h].store(0);
      // A find the set leaves out is dropped as the grid's cells are read, its box not copied.
      const BoxGrid::Sieve sieve{marks, marks};
      const auto one = [&](int p) {
        const AreaPiece& piece = pieces[static_cast<size_t>(p)];
        const AreaFilter& f = filters[piece.area];
        thread_local std::vector<int32_t> finds;
        thread_local std::vector<ElementBox> findBoxes;
        thread_local std::array<std::vector<int32_t>, 2> wholeParts;
        finds.clear(), findBoxes.clear();
        auto& parts = piece.half ? halfParts[piece.halves][piece.half->beyond ? 1 : 0] : wholeParts;
        for (std::vector<int32_t>& part : parts) part.clear();
        const bool found = f.usable &&
                           grid->SievedBoxes(piece.box[0], piece.box[1], piece.box[2], piece.box[3], widen, boxes,
                                             sieve, finds, findBoxes, most) &&
                           finds.size() <= most &&
                           SettleFinds(f, *members, finds, findBoxes, piece.half ? &*piece.half : nullptr, parts);
        if (piece.half) {
          const size_t h = piece.halves, side = piece.half->beyond ? 1 : 0;
          if (found)
            for (size_t part = 0; part < 2; ++part) MarkFinds(parts[part], halfMarks[h][side][part]);
          halfSettled[2 * h + side] = found;
          // The second to finish puts the two together; an area a half could not settle is walked
          // (its tables cleared for the next search).
          if (settled[h].fetch_add(1, std::memory_order_acq_rel) != 1) return;
          if (halfSettled[2 * h] && halfSettled[2 * h + 1]) {
            const auto& two = halfParts[h];
            MergeHalves(halfMarks[h], two[0][0].size() + two[0][1].size() + two[1][0].size() + two[1][1].size(),
                        out[piece.area]);
            walk[piece.area] = 0;
          } else {
            for (auto& half : halfMarks[h])
              for (std::vector<uint64_t>& table : half) std::fill(table.begin(), table.end(), 0);
          }
          return;
        }
        if (found && PartsInSetOrder(parts, members->count, out[piece.area])) walk[piece.area] = 0;
      };
      const int pieceCount = static_cast<int>(pieces.size());
      if (InSlice()) {
        for (int p = 0; p < pieceCount; ++p) one(p);
      } else {
        RunSlices(pieceCount, one);
      }
      marksClear = true;
      for (size_t a = 0; a < filters.size(); ++a)
        if (walk[a]) walked.push_back(a);
    }
    for (size_t a = 0; a < filters.size() && !byVerdict; ++a) {
      const AreaFilter& f = filters[a];
      near.clear();
      if (!f.usable || !grid->Candidates(f.fxlo, f.fylo, f.fxhi, f.fyhi, widen, near, most) || near.size() > most) {
        walked.push_back(a);
        continue;
      }
      kept.clear();
      for (const int32_t i : near)
        if (f.Open(boxes[i]) && f.Keep(boxes[i], i)) kept.push_back(i);
      store.DisplayPositions(kept, positions);
      out[a].reserve(positions.size());
      for (const size_t n : positions) out[a].push_back(set[n]);
    }
  } else {
    for (size_t a = 0; a < filters.size(); ++a) walked.push_back(a);
  }
  if (walked.empty()) return;
  // One walk for all of them: each entry's box is read once, and tested against each area.
  const auto walk = [&](size_t first, size_t last, std::vector<TRsakuga>& kept) {
    for (size_t n = first; n < last; ++n) {
      const Rsakuga& e = set[n];
      const bool valid = e.DataBan >= 0 && static_cast<size_t>(e.DataBan) < count;
      for (size_t w = 0; w < walked.size(); ++w) {
        const AreaFilter& f = filters[walked[w]];
        if (!f.usable || !valid) {
          kept[w].push_back(e);  // the redraw passes over it as it always has
          continue;
        }
        // A NaN side settles nothing and keeps the element.
        const ElementBox& k = boxes[e.DataBan];
        if (__builtin_expect(f.Open(k), 0) && f.Keep(k, e.DataBan)) kept[w].push_back(e);
      }
    }
  };
  const int slices = DisplaySliceCount(set.size());
  if (slices == 1) {
    std::vector<TRsakuga> kept(walked.size());
    for (size_t w = 0; w < walked.size(); ++w) kept[w].swap(out[walked[w]]);
    walk(0, set.size(), kept);
    for (size_t w = 0; w < walked.size(); ++w) kept[w].swap(out[walked[w]]);
    return;
  }
  std::vector<std::vector<TRsakuga>> bySlice(static_cast<size_t>(slices), std::vector<TRsakuga>(walked.size()));
  RunDisplaySlices(set.size(), slices,
                   [&](int s, size_t first, size_t last) { walk(first, last, bySlice[static_cast<size_t>(s)]); });
  for (size_t w = 0; w < walked.size(); ++w) {
    TRsakuga& list = out[walked[w]];
    size_t total = 0;
    for (const std::vector<TRsakuga>& part : bySlice) total += part[w].size();
    list.reserve(total);
    for (const std::vector<TRsakuga>& part : bySlice) list.insert(list.end(), part[w].begin(), part[w].end());
  }
}

}  // namespace

void AreasDisplayEntries(Tdrawinp& store, const TRRmoziretu2& styles, std::span<const AreaBox> areas,
                         std::vector<TRsakuga>& out) {
  FindAreaEntries(store, styles, areas, nullptr, out);
}

void WindowAreasEntries(Tdrawinp& store, const TRRmoziretu2& styles, std::span<const AreaBox> areas,
                        const std::array<double, 5>& window, std::vector<TRsakuga>& out) {
  FindAreaEntries(store, styles, areas, &window, out);
}

bool PanBandTablesOf(Tdrawinp& store, const TRRmoziretu2& styles, PanBandTables& out) {
  // The grid answers for every element of the store, not for a display set: no order to keep.
  out.grid = store.UsableGrid();
  if (!out.grid) return false;
  out.boxes = store.ElementBoxes();
  out.records = &std::as_const(store.Fdata).view();
  out.states = LayerStates(store.FRead_Check);
  out.sizes.fill(0), out.steps.fill(0);
  for (size_t j = 0; j < styles.size(); ++j) StyleReach(styles[j], out.sizes[j], out.steps[j]);
  out.classReach = ClassReach(*out.grid, styles);
  return true;
}

void MarkPanBandTables(PanBandTables& tables, const uint64_t* wasMarks, const uint64_t* nowMarks) {
  tables.wasMarks = wasMarks, tables.nowMarks = nowMarks;
  tables.sieve = {};
  if (!wasMarks || !nowMarks || !tables.grid) return;
  thread_local std::vector<uint64_t> either, one;
  const size_t words = (tables.grid->size() + 63) / 64;
  either.resize(words), one.resize(words);
  for (size_t w = 0; w < words; ++w) either[w] = wasMarks[w] | nowMarks[w], one[w] = wasMarks[w] ^ nowMarks[w];
  tables.sieve = {either.data(), one.data()};
}

bool PanBandElements(const PanBandTables& tables, const QueryContext& was, const QueryContext& now, double xlo,
                     double ylo, double xhi, double yhi, bool kept, std::vector<int32_t>& out,
                     std::vector<ElementBox>* outBoxes, const BandHalf* half) {
  const float fxlo = FloatDown(xlo), fxhi = FloatUp(xhi), fylo = FloatDown(ylo), fyhi = FloatUp(yhi);
  if (!(std::isfinite(fxlo) && std::isfinite(fxhi) && std::isfinite(fylo) && std::isfinite(fyhi))) return false;
  const BoxGrid& grid = *tables.grid;
  const std::vector<Rdata>& records = *tables.records;
  const uint8_t* states = tables.states.data();
  const std::array<double, kTextStyles>& steps = tables.steps;
  const std::array<double, kTextStyles>& sizes = tables.sizes;
  // Along a kept side only the arcs are looked for: no text class is searched.
  std::array<double, BoxGrid::kClasses> widen{};
  if (kept) std::fill(widen.begin() + 1, widen.end(), -1.0);
  else widen = tables.classReach;
  // The elements near the band with their boxes as the grid holds them, read in its cells' order.
  thread_local std::vector<int32_t> near;
  thread_local std::vector<ElementBox> nearBoxes;
  near.clear(), nearBoxes.clear();
  if (!grid.SievedBoxes(xlo, ylo, xhi, yhi, widen, tables.boxes, tables.sieve, near, nearBoxes)) return false;
  for (const int32_t i : near)
    if (i < 0 || static_cast<size_t>(i) >= records.size()) return false;
  // A view's display set holds an element of a shown or editable layer that its window query takes;
  // its marks, where known, say so without the window's test.
  const auto takes = [&](const QueryContext& q, const uint64_t* marks, int32_t i, const ElementBox& k) {
    if (marks) return Marked(marks, i);
    const unsigned verdict = q.BoxVerdict<true>(k);
    return verdict == QueryContext::kTake ||
           (verdict == QueryContext::kExact && q.WindowTakes(records[static_cast<size_t>(i)]));
  };
  const uint64_t* wasMarks = tables.wasMarks;
  const uint64_t* nowMarks = tables.nowMarks;
  // With both views' marks, only a text's record is read.
  const bool marked = wasMarks && nowMarks;
  // Those found, in the grid's order (each element once): put in order by the caller only where
  // the order matters, rather than all of them sorted here.
  // A half keeps what the band finds with its box's lower corner inside it: the half's tests are
  // the band's with one end at the cut, and a box's lower corner, its element's rounded down, lies
  // below a float cut only where the element's own does.
  const auto keep = [&](size_t j) {
    if (half && !HalfHolds(*half, nearBoxes[j])) return;
    out.push_back(near[j]);
    if (outBoxes) outBoxes->push_back(nearBoxes[j]);
  };
  for (size_t j = 0; j < near.size(); ++j) {
    const int32_t i = near[j];
    // With both views' marks, an element neither set holds is dropped first.
    if (marked && !(Marked(wasMarks, i) || Marked(nowMarks, i))) continue;
    const ElementBox& k = nearBoxes[j];
    const uint8_t state = states[k.layer < 256 ? k.layer : 256];
    if (state != 1 && state != 2) continue;
    const unsigned row = k.row;
    if (kept && row != Dren) continue;
    if (row != DrMozi) {
      // Lines, arcs and points: their boxes meet the band (a NaN side settles nothing and keeps one).
      if (row != DrSen && row != Dren && row != DrTen) continue;
      if (k.Beside(fxlo, fylo, fxhi, fyhi)) continue;
      const bool a = takes(was, wasMarks, i, k), b = takes(now, nowMarks, i, k);
      if (row == DrTen ? a != b : a || b) keep(j);
      continue;
    }
    // Texts: their characters reach the band, as the area repaint reckons it.
    const bool a = takes(was, wasMarks, i, k), b = takes(now, nowMarks, i, k);
    if (a == b) continue;
    const uint32_t style = LetterStyle(k), letters = LetterCount(k);
    if (style < kTextStyles && letters != kLettersOpen && k.Beside(fxlo, fylo, fxhi, fyhi)) {
      const double reach = (static_cast<double>(letters) + 2) * steps[style] + sizes[style];
      if (SurelyWithinReach(k, reach, xlo, ylo, xhi, yhi)) {
        keep(j);
        continue;
      }
      if (SurelyBeyondReach(k, reach, xlo, ylo, xhi, yhi)) continue;
      const Rdata& d = records[static_cast<size_t>(i)];
      const bool beside = std::max(d.mx1, d.mx2) + reach < xlo || std::max(d.my1, d.my2) + reach < ylo ||
                          std::min(d.mx1, d.mx2) - reach > xhi || std::min(d.my1, d.my2) - reach > yhi;
      if (beside) continue;
    }
    keep(j);
  }
  return true;
}

}  // namespace kelvo
