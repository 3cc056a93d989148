// The hatch boundary: picked vertices with threaded arcs and closed loops, range segments, the
// extent, the base point and the steps back.
#include "calc_objects/curves/arc_steps.h"
#include "calc_objects/hatch/hatch_lines.h"
#include "geometry/point_angle.h"
#include "platform/tasks.h"
#include "store/reserve_for.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr int32_t kPickedArcSteps = 50;
constexpr int32_t kRangeArcSteps = 120;
constexpr double kSamePoint = 0.0001;
// Loops 1 to 7 can be closed; their starts are the first entries of the loop table.
constexpr int32_t kClosableLoops = 7;
constexpr int32_t kRectangleVertices = 5;

// Below this many segments a range is gathered on the calling thread.
constexpr size_t kSlicedSegments = 1 << 14;

// The extent a run of segments adds, as WidenExtent leaves it after an extent is set: of each
// bound the first value strictly beyond all before it. A bound that is not a number is never
// beyond, so it is passed by.
struct ExtentStep {
  bool any = false;
  double lowX = 0, highX = 0, lowY = 0, highY = 0;

  void Widen(double lx, double hx, double ly, double hy) {
    if (!any) {
      lowX = lx, highX = hx, lowY = ly, highY = hy, any = true;
      // A first value that is not a number stands for none: the next number replaces it.
      if (std::isnan(lowX)) lowX = INFINITY;
      if (std::isnan(highX)) highX = -INFINITY;
      if (std::isnan(lowY)) lowY = INFINITY;
      if (std::isnan(highY)) highY = -INFINITY;
      return;
    }
    if (lx < lowX) lowX = lx;
    if (hx > highX) highX = hx;
    if (ly < lowY) lowY = ly;
    if (hy > highY) highY = hy;
  }
};

// Direction of a point seen from a centre, in [0, 360).
double Direction(double cx, double cy, double x, double y) { return WrapAngle360Once(AngleOfVector(cx, cy, x, y)); }

}  // namespace

void THachiTenobj::setIchi(int32_t v) {
  const size_t stored = std::max(FMyhachiData.size(), FMyData.size());
  Fichi = static_cast<int32_t>(std::clamp<int64_t>(v, 0, static_cast<int64_t>(stored)));
}

void THachiTenobj::WidenExtent(double lowX, double highX, double lowY, double highY) {
  if (Fkaime == 0) {
    FLu_x = FLd_x = lowX;
    FR_x = highX;
    FLu_y = highY;
    FLd_y = lowY;
    Fkaime = 1;
    return;
  }
  if (lowX < FLd_x) FLd_x = FLu_x = lowX;
  if (highX > FR_x) FR_x = highX;
  if (highY > FLu_y) FLu_y = highY;
  if (lowY < FLd_y) FLd_y = lowY;
}

// Writes the vertex as number Fichi (over a vertex a step back left behind), not yet counted.
void THachiTenobj::StoreVertex(double x, double y, bool onArc) {
  FMyhachiData.resize(static_cast<size_t>(Fichi));
  RHachiData v;
  v.x = x, v.y = y, v.tunagi = true, v.Entunagi = onArc;
  FMyhachiData.push_back(v);
}

void THachiTenobj::Add(double _x, double _y) {
  StoreVertex(_x, _y, false);
  if (FEntocyu) {
    FinishPendingArc();
    FEntocyu = false;
    return;
  }
  const auto matches = [&](int32_t j) {
    return std::fabs(FMyhachiData[static_cast<size_t>(j)].x - _x) < kSamePoint &&
           std::fabs(FMyhachiData[static_cast<size_t>(j)].y - _y) < kSamePoint;
  };
  RHachiData& v = FMyhachiData[static_cast<size_t>(Fichi)];
  // Each test sees the table as the tests before it left it, so one point closes one loop.
  if (Fichi > 0 && matches(0)) {
    v.tunagi = false;
    FSenkire[0] = Fichi + 1;
  }
  for (int32_t k = 2; k <= kClosableLoops; ++k) {
    const int32_t s = FSenkire[static_cast<size_t>(k - 2)];
    if (Fichi > s && matches(s)) {
      v.tunagi = false;
      FSenkire[static_cast<size_t>(k - 1)] = Fichi + 1;
    }
  }
  WidenExtent(_x, _x, _y, _y);
  ++Fichi;
}

bool THachiTenobj::OpenLoop(Tpointdbl& from, Tpointdbl& to) const {
  if (Fichi <= 0 || static_cast<size_t>(Fichi) > FMyhachiData.size()) return false;
  const size_t last = static_cast<size_t>(Fichi - 1);
  if (!FEntocyu && !FMyhachiData[last].tunagi) return false;
  size_t first = last;
  while (first > 0 && FMyhachiData[first - 1].tunagi) --first;
  from = {FMyhachiData[first].x, FMyhachiData[first].y};
  to = {FMyhachiData[last].x, FMyhachiData[last].y};
  return true;
}

// Appends the arc's points from the end nearer the last vertex, over the vertex stored at Fichi.
void THachiTenobj::AppendArcPoints(const Tpointdbl* points, size_t count) {
  bool forward = true;
  if (Fichi > 0) {
    const RHachiData& last = FMyhachiData[static_cast<size_t>(Fichi - 1)];
    forward = PointDistance(last.x, last.y, points[count - 1].x, points[count - 1].y) >
              PointDistance(last.x, last.y, points[0].x, points[0].y);
  }
  for (size_t i = 0; i < count; ++i) {
    const Tpointdbl& p = points[forward ? i : count - 1 - i];
    StoreVertex(p.x, p.y, true);
    WidenExtent(p.x, p.x, p.y, p.y);
    ++Fichi;
  }
}

void THachiTenobj::EnAdd(double _x, double _y, Rdata _Mydata) {
  // The arc starts at the last vertex; the commands thread one only after a first point.
  if (_Mydata.ztyp != Dren || Fichi == 0) return;
  FEntocyu = true;
  FENDdata = _Mydata;
  const RHachiData& last = FMyhachiData[static_cast<size_t>(Fichi - 1)];
  const double a1 = Direction(_Mydata.ex1, _Mydata.ey1, last.x, last.y);
  const double a2 = Direction(_Mydata.ex1, _Mydata.ey1, _x, _y);
  const double gap = std::fabs(a1 - a2);
  FEnkaisi = (a2 > a1 && gap < 180) || (a1 > a2 && gap > 180);
  double start = a2, end = a1;
  if (FEnkaisi) {
    start = a1, end = a2;
    FENDdata.kaisikaku = a2;
  } else {
    FENDdata.syurokaku = a2;
  }
  std::array<Tpointdbl, kPickedArcSteps + 1> points{};
  ArcToPointsByAngle(points, kPickedArcSteps, _Mydata.ex1, _Mydata.ey1, _Mydata.r, _Mydata.henpei, start, end,
                     _Mydata.katamuki);
  AppendArcPoints(points.data(), points.size());
}

void THachiTenobj::FinishPendingArc() {
  const RHachiData& p = FMyhachiData[static_cast<size_t>(Fichi)];
  const double a3 = Direction(FENDdata.ex1, FENDdata.ey1, p.x, p.y);
  if (FEnkaisi)
    FENDdata.syurokaku = a3;
  else
    FENDdata.kaisikaku = a3;
  std::array<Tpointdbl, kPickedArcSteps + 1> points{};
  ArcToPointsByAngle(points, kPickedArcSteps, FENDdata.ex1, FENDdata.ey1, FENDdata.r, FENDdata.henpei,
                     FENDdata.kaisikaku, FENDdata.syurokaku, FENDdata.katamuki);
  AppendArcPoints(points.data(), points.size());
}

void THachiTenobj::HaniAdd(const Rdata& _Mydata) {
  // A range over a large drawing gathers millions of segments: the list grows by doubling into
  // room advised for huge pages, so that filling it does not fault page by page.
  const auto room = [&](size_t segments) {
    FMyData.resize(static_cast<size_t>(Fichi));
    ReserveFor(FMyData, segments);
  };
  const auto append = [&](double x1, double y1, double x2, double y2, double rightEdge) {
    FMyData.resize(static_cast<size_t>(Fichi));
    FMyData.push_back(RSendata{x1, y1, x2, y2});
    ++Fichi;
    WidenExtent(std::min(x1, x2), rightEdge, std::min(y1, y2), std::max(y1, y2));
  };
  if (_Mydata.ztyp == DrSen) {
    room(1);
    append(_Mydata.x1, _Mydata.y1, _Mydata.x2, _Mydata.y2, std::max(_Mydata.x1, _Mydata.x2));
  } else if (_Mydata.ztyp == Dren) {
    std::array<Tpointdbl, kRangeArcSteps + 1> p{};
    ArcToPointsByAngle(p, kRangeArcSteps, _Mydata.ex1, _Mydata.ey1, _Mydata.r, _Mydata.henpei, _Mydata.kaisikaku,
                       _Mydata.syurokaku, _Mydata.katamuki);
    room(kRangeArcSteps);
    for (size_t i = 0; i < kRangeArcSteps; ++i) append(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, _Mydata.ex1 + _Mydata.r);
  }
}

void THachiTenobj::HaniAdd(std::span<const Rdata> elements) {
  const auto count = [](const Rdata& d) -> size_t {
    return d.ztyp == DrSen ? 1 : d.ztyp == Dren ? kRangeArcSteps : 0;
  };
  size_t segments = 0;
  for (const Rdata& d : elements) segments += count(d);
  FMyData.resize(static_cast<size_t>(Fichi));
  ReserveFor(FMyData, segments);
  // The first element with a segment sets the extent on this thread; the rest are cut in slices
  // of about equal segment counts, whose chords (the sines and cosines of every arc point are
  // most of the work) are worked out on the shared pool straight into their places; the
  // directions of each slice's whole circles are worked out once.
  size_t from = 0;
  while (from < elements.size() && (Fkaime == 0 || segments < kSlicedSegments)) {
    segments -= count(elements[from]);
    HaniAdd(elements[from++]);
  }
  if (from == elements.size()) return;
  const int slices = static_cast<int>(std::clamp<size_t>(segments / kSlicedSegments, 1, 4 * TaskPoolSize()));
  std::vector<size_t> firstElement(static_cast<size_t>(slices) + 1, elements.size());
  std::vector<size_t> firstSegment(static_cast<size_t>(slices) + 1, FMyData.size() + segments);
  {
    size_t at = FMyData.size(), done = 0;
    int slice = 0;
    for (size_t i = from; i < elements.size() && slice < slices; ++i) {
      if (done >= segments * static_cast<size_t>(slice) / static_cast<size_t>(slices)) {
        firstElement[static_cast<size_t>(slice)] = i, firstSegment[static_cast<size_t>(slice)] = at;
        ++slice;
      }
      at += count(elements[i]), done += count(elements[i]);
    }
  }
  FMyData.resize(FMyData.size() + segments);
  std::vector<ExtentStep> steps(static_cast<size_t>(slices));
  RunSlices(slices, [&](int slice) {
    const size_t j = static_cast<size_t>(slice);
    ExtentStep& step = steps[j];
    RSendata* out = FMyData.data() + firstSegment[j];
    ArcTurns turns;
    for (size_t i = firstElement[j]; i < firstElement[j + 1]; ++i) {
      const Rdata& d = elements[i];
      if (d.ztyp == DrSen) {
        *out++ = RSendata{d.x1, d.y1, d.x2, d.y2};
        step.Widen(std::min(d.x1, d.x2), std::max(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.y1, d.y2));
      } else if (d.ztyp == Dren) {
        std::array<Tpointdbl, kRangeArcSteps + 1> p{};
        turns.Points(p, kRangeArcSteps, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
        const double rightEdge = d.ex1 + d.r;
        for (size_t k = 0; k < kRangeArcSteps; ++k) {
          *out++ = RSendata{p[k].x, p[k].y, p[k + 1].x, p[k + 1].y};
          step.Widen(std::min(p[k].x, p[k + 1].x), rightEdge, std::min(p[k].y, p[k + 1].y),
                     std::max(p[k].y, p[k + 1].y));
        }
      }
    }
  });
  Fichi = static_cast<int32_t>(FMyData.size());
  for (const ExtentStep& step : steps)
    if (step.any) WidenExtent(step.lowX, step.highX, step.lowY, step.highY);
}

void THachiTenobj::kiten_set(double _x, double _y) {
  FFk_x = _x;
  FFk_y = _y;
}

void THachiTenobj::Back(uint8_t _typ) {
  FEntocyu = false;
  if (Fichi == 0) {
    Clear();
    return;
  }
  if (_typ != 0) {
    if (Fichi < kRectangleVertices) {
      Clear();
      return;
    }
    Fichi -= kRectangleVertices;
    FMyhachiData.resize(static_cast<size_t>(Fichi));
    return;
  }
  if (FMyhachiData[static_cast<size_t>(Fichi - 1)].Entunagi) {
    while (Fichi > 0 && FMyhachiData[static_cast<size_t>(Fichi - 1)].Entunagi) --Fichi;
    FMyhachiData.resize(static_cast<size_t>(Fichi));
    return;
  }
  --Fichi;
  FMyhachiData.resize(static_cast<size_t>(Fichi));
  // A lone remaining vertex is kept in the array but no longer counted; the next Add writes over it.
  if (Fichi == 1) Fichi = 0;
}

void THachiTenobj::Clear() {
  FMyhachiData.clear();
  FMySenData.clear();
  Fichi = 0;
  FFk_x = 0;
  FFk_y = 0;
  FEntocyu = false;
}

}  // namespace kelvo
