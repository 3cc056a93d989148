// TTenHaniobj's double-line conversion: offsets, joints, end treatment and the crossing cut.
#include "calc_objects/calc_support.h"
#include "calc_objects/double_line_crossings.h"
#include "calc_objects/double_line_joints.h"
#include "calc_objects/point_range.h"

#include "geometry/parallel_offset.h"
#include "settings/program_settings.h"

#include <utility>

namespace kelvo {

namespace {

using namespace double_lines;
using calc_detail::kLeft;
using calc_detail::kRight;
using calc_detail::BareLine;

constexpr uint8_t kEnvelope = 1, kEndLines = 2, kEnvelopeAndEndLines = 3;

Rdata Offset(const Rdata& l, uint8_t side, double d) {
  const TpointDblDbl o = OffsetLineToSide(side, l.x1, l.y1, l.x2, l.y2, d);
  return BareLine(o.x1, o.y1, o.x2, o.y2);
}

void Lengthen(Rdata& r, bool start, bool end, double e) { LengthenEnds(r.x1, r.y1, r.x2, r.y2, start, end, e); }

// An end with neither a joint state nor a side mark.
bool FreeStart(const Rdata& l) { return l.sflg2 == kFree && l.sflg1 == 0; }
bool FreeEnd(const Rdata& l) { return l.sflg10 == kFree && l.sflg11 == 0; }

}  // namespace

void TTenHaniobj::CutAtCrossings(std::span<const Rdata> Lines, std::span<const Rdata> Extra, uint8_t Mode,
                                 size_t together) {
  kelvo::CutAtCrossings(FTenData, Lines, Extra, Mode, together);
}

DoubleLineSettings DoubleLineSettings::Of(const ProgramSettings& p) {
  const DrawingSettingsRec& d = p.drawing;
  return {d.ToDoubleGap, d.ToDoubleOverhang, d.ToDoubleMode};
}

void TTenHaniobj::KeiSan2(const DoubleLineSettings& s) {
  FTenData.clear();
  const double d = s.ToDoubleGap / scale(), p = s.ToDoubleOverhang / scale();
  const uint8_t mode = s.ToDoubleMode;
  std::vector<Rdata> lines = std::move(MyData);
  MyData = {};
  std::erase_if(lines, [](const Rdata& r) { return r.ztyp != DrSen; });
  if (mode > kEnvelopeAndEndLines) return;

  std::vector<Rdata> offsets;
  offsets.reserve(lines.size() * 2);
  for (const Rdata& l : lines) {
    offsets.push_back(Offset(l, kRight, d));
    offsets.push_back(Offset(l, kLeft, d));
  }
  const bool envelope = mode == kEnvelope || mode == kEnvelopeAndEndLines;
  JoinCorners(lines, offsets, envelope);

  const bool endLines = mode == kEndLines || mode == kEnvelopeAndEndLines;
  const double reach = endLines ? d : p;
  std::vector<Rdata> extras;
  if (!envelope) FTenData.reserve(lines.size() * 2);
  for (size_t n = 0; n < lines.size(); ++n) {
    const Rdata& l = lines[n];
    Rdata &R = offsets[2 * n], &L = offsets[2 * n + 1];
    const bool freeStart = FreeStart(l), freeEnd = FreeEnd(l);
    // A reach of 0 (end lines at spacing 0) leaves the ends exactly: moved by rounding, the two
    // coincident offsets of a line would cross each other somewhere along it and be cut there.
    if (reach != 0) {
      Lengthen(R, freeStart, freeEnd, reach);
      Lengthen(L, freeStart, freeEnd, reach);
    }
    // Per line: the right offset, the end lines at the start and at the end, the left offset;
    // with envelope the end lines wait behind all pieces and cut nothing.
    std::vector<Rdata>& closing = envelope ? extras : FTenData;
    if (!envelope) FTenData.push_back(BareLine(R.x1, R.y1, R.x2, R.y2));
    if (endLines && freeStart) closing.push_back(BareLine(R.x1, R.y1, L.x1, L.y1));
    if (endLines && freeEnd) closing.push_back(BareLine(R.x2, R.y2, L.x2, L.y2));
    if (!envelope) FTenData.push_back(BareLine(L.x1, L.y1, L.x2, L.y2));
    // Joined ends are left out of the cut: the corner point enters once, as a crossing.
    R.sflg2 = L.sflg2 = l.sflg2;
    R.sflg10 = L.sflg10 = l.sflg10;
  }
  // The offsets come two by two, each line's side by side.
  if (envelope) CutAtCrossings(offsets, extras, mode, 2);
}

}  // namespace kelvo
