// TPath: a drawing path as the device context records it (device points with their kinds), taken
// from a device context, replayed onto one, and written to and read from a byte stream.
#pragma once

#include "platform/binary_stream.h"
#include "platform/gui/gdi.h"

#include <QPoint>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kelvo {

// The kind of a path point.
enum TFigureType : uint8_t { ptMoveTo = 0, ptLineTo = 1, ptBezierTo = 2 };

// One point of a path: position, kind, and whether the figure closes after it.
struct TPointInfo {
  QPoint Point;
  TFigureType Figure = ptMoveTo;
  bool CloseFigure = false;
};

// The stored path: Count points and their type bytes (2 line to, 4 Bezier to, 6 move to, +1 closed).
struct TPathInfo {
  int32_t Count = 0;
  std::vector<QPoint> Points;
  std::vector<uint8_t> Types;
};

// A bad point index.
class EPathError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class TPath {
 public:
  TPathInfo PathInfo;

  int32_t Count() const { return PathInfo.Count; }
  // Copies the ended path of the device context; none gives an empty path.
  void LoadFromCanvas(const DeviceContext& canvas);
  // Rebuilds the stored path as the device context's path (begun and ended here).
  void CreatePath(DeviceContext& canvas) const;
  void DrawFill(DeviceContext& canvas) const;
  void DrawStroke(DeviceContext& canvas) const;
  void DrawStrokeAndFill(DeviceContext& canvas) const;
  TPointInfo GetPoint(int32_t Index) const;  // throws EPathError outside 0..Count-1
  void SetPoint(int32_t Index, const TPointInfo& Value);
  void Add(const TPointInfo& Value);
  void Clear();
  void Assign(const TPath& Value) { PathInfo = Value.PathInfo; }
  // Count, the points (x, y as Int32) and the type bytes, little-endian, no header.
  void SaveToStream(BinaryWriter& Stream) const;
  // False (the path unchanged) when the stream ends before the points and types it announces.
  bool LoadFromStream(BinaryReader& Stream);
};

}  // namespace kelvo
