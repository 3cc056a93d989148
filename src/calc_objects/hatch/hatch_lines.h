// THachiTenobj, the hatch calculation: a boundary picked point by point (with threaded circles
// and arcs and up to seven closed loops) or gathered from a range selection, filled with single,
// paired, triple, crossed or brick-bond hatch lines.
#pragma once

#include "calc_objects/hatch/hatch_records.h"
#include "store/element_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kelvo {

// How a hatch computation ended.
enum class HatchOutcome : uint8_t {
  Done,          // every sweep ran to its end; a kind outside 0..4 also ends here, changing nothing
  Stopped,       // the stop test turned true: MySenData holds the lines made so far
  PitchRefused,  // a pitch the kind needs is not a positive finite number: MySenData is empty and
                 // the caller shows kHatchPitchTooSmall
};

// The free ends of an outline gathered from elements: the ends of its lines and arcs that meet no
// other end within `tolerance`, in element order. Empty when the outline closes; whole circles and
// ellipses have no ends, other kinds are passed by.
std::vector<Tpointdbl> OutlineFreeEnds(std::span<const Rdata> elements, double tolerance);

// One object serves one boundary form. A picked boundary is built with Add and EnAdd (Back and
// Clear step back) and hatched by SenKei; a range boundary is built with HaniAdd and hatched by
// HaniSenKei. The result lines are read from MySenData. Coordinates are world millimetres and
// angles degrees, counter-clockwise.
class THachiTenobj {
 public:
  THachiTenobj() = default;  // create: counts 0, arrays empty, no pending arc, base point (0, 0)

  // Appends a vertex; repeating the first point of the current loop ends the loop. While an arc is
  // pending, completes it instead, up to the direction of the point.
  void Add(double _x, double _y);
  // Threads the circle or arc _Mydata from the last vertex to the direction of the point (the
  // shorter way round; equal or opposite directions go clockwise); the next Add traces its second
  // piece. Other kinds, and an empty vertex list, change nothing.
  void EnAdd(double _x, double _y, Rdata _Mydata);
  // Appends a line as one edge, a circle or arc as its 120 chords, to the range boundary; other
  // kinds are ignored.
  void HaniAdd(const Rdata& _Mydata);
  // The same for each of `elements` in turn, with room for all their segments taken at once.
  void HaniAdd(std::span<const Rdata> elements);
  // Sets the hatch base point; (0, 0) means none.
  void kiten_set(double _x, double _y);
  // One step back: _typ not 0 removes the last rectangle (five vertices; fewer clears), 0 the last
  // vertex or the whole last threaded arc. A pending arc is dropped.
  void Back(uint8_t _typ);
  // Empties the vertex list and the hatch lines and unsets the base point; the range segments, the
  // extent and the loop table stay.
  void Clear();

  // Hatches the picked boundary with kind _syu (0 single, 1 paired, 2 triple, 3 crossed, 4 brick)
  // at angle _kaku and pitches _pitch1, _pitch2, replacing MySenData.
  HatchOutcome SenKei(double _kaku, double _pitch1, double _pitch2, int32_t _syu);
  // The same on the range boundary.
  HatchOutcome HaniSenKei(double _kaku, double _pitch1, double _pitch2, int32_t _syu);

  // The stop test polled once per boundary edge examined (the canvas hands in its Escape key
  // state); unset, a computation never stops early.
  void SetStopTest(std::function<bool()> stop) { stopTest_ = std::move(stop); }

  // True when the last loop of the picked boundary never came back to its first point (a pending
  // arc leaves it open too); `from` and `to` take its free ends.
  bool OpenLoop(Tpointdbl& from, Tpointdbl& to) const;

  int32_t ichi() const { return Fichi; }                           // entries in use: vertices, or range segments
  void setIchi(int32_t v);                                         // clamped to the entries stored
  const RHHachiData& MyhachiData() const { return FMyhachiData; }  // the picked boundary
  const RHSendata& MySenData() const { return FMySenData; }        // the hatch lines
  const RHSendata& MyData() const { return FMyData; }              // the range boundary

  // The loop-start table: entry k holds the first vertex of loop k + 2.
  const std::array<int32_t, 11>& Senkire() const { return FSenkire; }
  int32_t kaime() const { return Fkaime; }  // 1 once the extent is set
  // Extent: (Lu_x, Lu_y) least x and greatest y, (Ld_x, Ld_y) least x and least y, R_x greatest x.
  double Lu_x() const { return FLu_x; }
  double Lu_y() const { return FLu_y; }
  double Ld_x() const { return FLd_x; }
  double Ld_y() const { return FLd_y; }
  double R_x() const { return FR_x; }
  double Fk_x() const { return FFk_x; }  // base point
  double Fk_y() const { return FFk_y; }
  bool Entocyu() const { return FEntocyu; }          // an arc is pending
  bool Enkaisi() const { return FEnkaisi; }          // the pending arc turns counter-clockwise
  const Rdata& ENDdata() const { return FENDdata; }  // the pending arc with its first end moved

 private:
  // The boundary edges, the first boundary point and whether one exists.
  struct Form;
  Form PickedForm() const;
  Form RangeForm() const;

  void StoreVertex(double x, double y, bool onArc);
  void WidenExtent(double lowX, double highX, double lowY, double highY);
  void AppendArcPoints(const Tpointdbl* points, size_t count);
  void FinishPendingArc();

  HatchOutcome SingleLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome PairedLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome TripleLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome CrossedLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome BrickLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome HaniSingleLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome HaniPairedLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome HaniTripleLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome HaniCrossedLines(double _kaku, double _pitch1, double _pitch2);
  HatchOutcome HaniBrickLines(double _kaku, double _pitch1, double _pitch2);
  using Generator = HatchOutcome (THachiTenobj::*)(double, double, double);
  HatchOutcome Run(std::span<const Generator> kinds, double _kaku, double _pitch1, double _pitch2, int32_t _syu);
  // Empties MySenData, checks the pitches and runs the kind over the form's edges; `limit` is the
  // counter past which a sweep of single or crossed lines ends at its first empty step.
  HatchOutcome Hatch(const Form& form, int32_t kind, double k, double p1, double p2, int64_t limit);

  int32_t Fichi = 0;
  int32_t Fkaime = 0;
  double FLu_x = 0, FLu_y = 0, FLd_x = 0, FLd_y = 0, FR_x = 0;
  double FFk_x = 0, FFk_y = 0;
  std::array<int32_t, 11> FSenkire{};
  RHSendata FMyData;
  bool FEntocyu = false;
  bool FEnkaisi = false;
  Rdata FENDdata{};
  RHHachiData FMyhachiData;
  RHSendata FMySenData;
  std::function<bool()> stopTest_;
};

}  // namespace kelvo
