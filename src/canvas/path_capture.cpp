// The path container: type bytes mapped to kinds and back, replay onto a device context, streams.
#include "canvas/path_capture.h"

namespace kelvo {
namespace {

TFigureType KindOf(uint8_t type) {
  switch (type & 6) {
    case PT_LINETO: return ptLineTo;
    case PT_BEZIERTO: return ptBezierTo;
    default: return ptMoveTo;
  }
}

uint8_t TypeOf(const TPointInfo& v) {
  const uint8_t kind = v.Figure == ptLineTo ? PT_LINETO : v.Figure == ptBezierTo ? PT_BEZIERTO : PT_MOVETO;
  return static_cast<uint8_t>(kind + (v.CloseFigure ? PT_CLOSEFIGURE : 0));
}

}  // namespace

void TPath::LoadFromCanvas(const DeviceContext& canvas) {
  std::vector<QPoint> points;
  std::vector<uint8_t> types;
  const int n = canvas.GetPath(&points, &types);
  // A failed query (-1) is an empty path, never a size.
  if (n <= 0) {
    Clear();
    return;
  }
  PathInfo.Count = n;
  PathInfo.Points = std::move(points);
  PathInfo.Types = std::move(types);
  PathInfo.Points.resize(static_cast<size_t>(n));
  PathInfo.Types.resize(static_cast<size_t>(n));
}

void TPath::CreatePath(DeviceContext& canvas) const {
  canvas.BeginPath();
  const int32_t n = PathInfo.Count;
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t type = PathInfo.Types[static_cast<size_t>(i)];
    uint8_t last = type;
    switch (type & 6) {
      case PT_LINETO: canvas.LineTo(PathInfo.Points[static_cast<size_t>(i)].x(), PathInfo.Points[static_cast<size_t>(i)].y()); break;
      case PT_BEZIERTO:
        // A Bezier segment takes three points; a short one at the end is left out.
        if (i + 2 >= n) {
          i = n;
          continue;
        }
        canvas.PolyBezierTo({PathInfo.Points[static_cast<size_t>(i)], PathInfo.Points[static_cast<size_t>(i) + 1],
                             PathInfo.Points[static_cast<size_t>(i) + 2]});
        i += 2;
        last = PathInfo.Types[static_cast<size_t>(i)];
        break;
      case PT_MOVETO: canvas.MoveTo(PathInfo.Points[static_cast<size_t>(i)].x(), PathInfo.Points[static_cast<size_t>(i)].y()); break;
      default: continue;  // no kind: the point is skipped
    }
    if (last & PT_CLOSEFIGURE) canvas.CloseFigure();
  }
  canvas.EndPath();
}

void TPath::DrawFill(DeviceContext& canvas) const {
  CreatePath(canvas);
  canvas.FillPath();
}

void TPath::DrawStroke(DeviceContext& canvas) const {
  CreatePath(canvas);
  canvas.StrokePath();
}

void TPath::DrawStrokeAndFill(DeviceContext& canvas) const {
  CreatePath(canvas);
  canvas.StrokeAndFillPath();
}

TPointInfo TPath::GetPoint(int32_t Index) const {
  if (Index < 0 || Index >= PathInfo.Count) throw EPathError("TPath.GetPoint: Index is Out of Range");
  const uint8_t type = PathInfo.Types[static_cast<size_t>(Index)];
  return {PathInfo.Points[static_cast<size_t>(Index)], KindOf(type), (type & PT_CLOSEFIGURE) != 0};
}

void TPath::SetPoint(int32_t Index, const TPointInfo& Value) {
  if (Index < 0 || Index >= PathInfo.Count) throw EPathError("TPath.SetPoint: Index is Out of Range");
  PathInfo.Points[static_cast<size_t>(Index)] = Value.Point;
  PathInfo.Types[static_cast<size_t>(Index)] = TypeOf(Value);
}

void TPath::Add(const TPointInfo& Value) {
  PathInfo.Points.emplace_back();
  PathInfo.Types.push_back(0);
  ++PathInfo.Count;
  SetPoint(PathInfo.Count - 1, Value);
}

void TPath::Clear() {
  PathInfo.Count = 0;
  PathInfo.Points.clear();
  PathInfo.Types.clear();
}

void TPath::SaveToStream(BinaryWriter& Stream) const {
  Stream.i32(PathInfo.Count);
  for (const QPoint& p : PathInfo.Points) {
    Stream.i32(p.x());
    Stream.i32(p.y());
  }
  for (uint8_t t : PathInfo.Types) Stream.u8(t);
}

bool TPath::LoadFromStream(BinaryReader& Stream) {
  const int32_t n = Stream.i32();
  if (!Stream.ok()) return false;
  if (n <= 0) {
    Clear();
    return true;
  }
  if (!Stream.canHold(static_cast<uint64_t>(n), 9)) return false;
  TPathInfo read;
  read.Count = n;
  read.Points.resize(static_cast<size_t>(n));
  read.Types.resize(static_cast<size_t>(n));
  for (QPoint& p : read.Points) {
    const int32_t x = Stream.i32();
    const int32_t y = Stream.i32();
    p = QPoint(x, y);
  }
  for (uint8_t& t : read.Types) t = Stream.u8();
  if (!Stream.ok()) return false;
  PathInfo = std::move(read);
  return true;
}

}  // namespace kelvo
