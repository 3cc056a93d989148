// The shape loader's defaults, shared conversions, extent accumulators and widening, and the
// choice of a native shape file's layout.
#include "shapes/shape_loader.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/file_read.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {

NativeShapeLayout NativeShapeLayoutOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  if (suffix.compare(QLatin1String("sk3"), Qt::CaseInsensitive) == 0) return NativeShapeLayout::Current;
  if (suffix.compare(QLatin1String("sk2"), Qt::CaseInsensitive) == 0) return NativeShapeLayout::OldWide;
  return NativeShapeLayout::OldAnsi;
}

TRRmoziretu2 DefaultShapeTextStyles() {
  // Colours as 0x00BBGGRR.
  constexpr uint32_t grey = 0x808080, cyan = 0xFFFF00, white = 0xFFFFFF, green = 0x00FF00;
  constexpr uint32_t yellow = 0x00FFFF, magenta = 0xFF00FF, blue = 0xFF0000;
  struct Row {
    uint32_t col;
    uint16_t size;
    int16_t pitch;
  };
  static constexpr Row rows[12] = {{grey, 20, 1},    {cyan, 20, 1},    {cyan, 25, 2},   {white, 30, 2},
                                   {white, 30, 5},   {green, 35, 5},   {green, 40, 5},  {yellow, 40, 5},
                                   {yellow, 50, 5},  {magenta, 50, 5}, {magenta, 60, 5}, {blue, 60, 5}};
  const QByteArray face = ToCp932(QStringLiteral("ＭＳ ゴシック"));
  TRRmoziretu2 styles{};
  for (int i = 0; i < kTextStyles; ++i) {
    Rmoziretu2& m = styles[i];
    const Row row = i < 12 ? rows[i] : Row{cyan, 30, 2};
    m.col = row.col;
    m.Haba = row.size;
    m.takasa = row.size;
    m.Pitch = row.pitch;
    m.Pcol = 0;
    m.PBcol = 0xFFFFFF;
    m.fontname.assign(face);
    m.Pfontname.assign(face);
  }
  return styles;
}

TjwZukeiData::TjwZukeiData() : MyMoziRetu(DefaultShapeTextStyles()) {}

uint8_t TjwZukeiData::GroupOfByte(uint8_t b) { return b <= 15 ? 0 : static_cast<uint8_t>(b >> 4); }
uint8_t TjwZukeiData::LayerOfByte(uint16_t v) { return static_cast<uint8_t>(v & 0x0F); }
uint8_t TjwZukeiData::ClampLineType(uint16_t v) { return v == 0 ? 1 : v <= 9 ? static_cast<uint8_t>(v) : 9; }
uint8_t TjwZukeiData::ClampPenColour(uint16_t v) { return v <= 1 ? 1 : v <= 9 ? static_cast<uint8_t>(v) : 10; }

void TjwZukeiData::ExtendBoxBySegment(double x1, double y1, double x2, double y2) {
  const double lx = std::min(x1, x2), rx = std::max(x1, x2);
  const double ly = std::min(y1, y2), ry = std::max(y1, y2);
  if (count == 0) {
    Left_x = lx, Right_x = rx, Left_y = ly, Right_y = ry;
    count = 1;
    return;
  }
  Left_x = std::min(Left_x, lx);
  Right_x = std::max(Right_x, rx);
  Left_y = std::min(Left_y, ly);
  Right_y = std::max(Right_y, ry);
}

void TjwZukeiData::ExtendBoxByArc(double cx, double cy, double r, double start, double end, double flattening,
                                  double tilt) {
  if (std::abs(end - start) < 0.001) {
    // A whole circle or ellipse: the square of its longer radius holds it whatever its tilt.
    const double reach = r * std::max(1.0, std::abs(flattening));
    ExtendBoxBySegment(cx - reach, cy - reach, cx + reach, cy + reach);
    return;
  }
  std::array<Tpointdbl, 4> points{};
  ArcToPoints(points, cx, cy, r, flattening, start, end, tilt);
  double lx = std::numeric_limits<double>::infinity(), ly = lx, rx = -lx, ry = -lx;
  for (const Tpointdbl& p : points) {
    lx = std::min(lx, p.x), rx = std::max(rx, p.x);
    ly = std::min(ly, p.y), ry = std::max(ry, p.y);
  }
  ExtendBoxBySegment(lx, ly, rx, ry);
}

void TjwZukeiData::ExtendBoxBySymbolSegment(double x1, double y1, double x2, double y2) {
  if (count != 0) return ExtendBoxBySegment(x1, y1, x2, y2);
  const double h = PointDistance(x1, y1, x2, y2) / 2;
  if (x1 == x2) {
    Left_x = -h, Right_x = h;
  } else {
    Left_x = std::min(x1, x2), Right_x = std::max(x1, x2);
  }
  if (y1 == y2) {
    Left_y = -h, Right_y = h;
  } else {
    Left_y = std::min(y1, y2), Right_y = std::max(y1, y2);
  }
  count = 1;
}

void TjwZukeiData::ExtendBoxByElement(const Rdata& r) {
  switch (r.ztyp) {
    case DrSen:
    case Drboxsen:
      ExtendBoxBySegment(r.x1, r.y1, r.x2, r.y2);
      break;
    case DrMozi:
      ExtendBoxBySegment(r.mx1 - 1, r.my1 - 1, r.mx2 + 1, r.my2 + 1);
      break;
    case Dren:
      ExtendBoxByArc(r.ex1, r.ey1, r.r, r.kaisikaku, r.syurokaku, r.henpei, r.katamuki);
      break;
    default:
      break;
  }
}

void TjwZukeiData::WidenBox() {
  Left_x = Left_x - std::abs(Left_x - Right_x) * 0.2;
  Left_y = Left_y - std::abs(Left_y - Right_y) * 0.2;
  Right_x = Right_x + std::abs(Left_x - Right_x) * 0.2;
  Right_y = Right_y + std::abs(Left_y - Right_y) * 0.2;
}

bool TjwZukeiData::refuse(const QString& why) {
  LAll_Data.clear();
  JwkStrList2.clear();
  All_Kazu = 0;
  TateguSousu = 0;
  FTateguMei.clear();
  FZenTateguMei.clear();
  count = 0;
  Left_x = Left_y = Right_x = Right_y = 0;
  OpenError = why;
  return false;
}

bool TjwZukeiData::readFile(const QString& filenamae, QByteArray& bytes) {
  QString reason;
  if (ReadRegularFile(filenamae, kMaxShapeFileBytes, bytes, reason)) return true;
  refuse(QStringLiteral("%1: %2").arg(QFileInfo(filenamae).fileName(), reason));
  return false;
}

}  // namespace kelvo
