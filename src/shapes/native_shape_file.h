// The program's own shape files: TXzukeiFileObj writes a selection as ".sk3" and reads back any
// of the three layouts (".sk3"; the old ".sk2" and ".skt").
#pragma once

#include "drawing/drawing.h"
#include "shapes/shape_loader.h"
#include "store/element_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// One text style of an old-layout file as stored (53 bytes).
struct OldShapeTextStyle {
  int32_t colour = 0;
  uint16_t width = 0, height = 0;
  int16_t spacing = 0;
  uint16_t weight = 0;
  QByteArray fontName;  // CP932, at most 40 bytes
};
inline constexpr size_t kOldShapeStyleBytes = 53;
inline constexpr size_t kOldShapeRecordBytes = 51;
inline constexpr size_t kShapeHeaderBytes = 28;

// What one shape file holds, decoded and checked (the readers of both the file object and the
// loader go through it).
struct NativeShapeContent {
  int32_t n = 0;         // element records the file announces
  double Scale = 0;      // scale denominator
  double Point_x = 0, Point_y = 0;  // base point
  TRRmoziretu2 styles{};            // ".sk3": the file's styles
  std::array<OldShapeTextStyle, 12> oldStyles{};  // old layouts: the file's styles
  std::vector<Rdata> records;  // the records kept, in file order
  QStringList strings;         // the string table
};

// Decodes a whole shape file of `layout`. False, with the reason, when a count or length needs
// more bytes than the file holds, a string is broken or the header's numbers are no numbers.
// Records with coordinates that are no numbers, of an unknown kind, on a group or layer beyond
// 15, or texts with a style beyond 60 or a string the table lacks are left out. Old-layout texts
// get `oldTextWeight` and `oldTextFont` as their weight and font slot.
bool ReadNativeShape(const QByteArray& bytes, NativeShapeLayout layout, uint8_t oldTextWeight, uint8_t oldTextFont,
                     NativeShapeContent& out, QString& reason);

// The shape file object: written element by element, then saved; or opened whole.
class TXzukeiFileObj {
 public:
  TXzukeiFileObj() = default;  // create

  // Appends one element relative to the base point (the first call writes the header with the
  // scale and the 61 styles). A text takes entry `s` of `_StrList` into the file's own table.
  void DataInput(const Rdata& _Rec, double _point_x, double _point_y, double _Scale, const QStringList& _StrList,
                 const TRRmoziretu2& _Mymoziretu);
  // Writes the file (always ".sk3" layout) whole, the previous file kept until the new one is
  // complete. False, with the reason in Error, when nothing was given, a text named a string
  // the caller's list lacks, or the table passes its 16-bit limits.
  bool Zukei_Save(const QString& Fname);
  // The file's bytes as Zukei_Save writes them, or empty (with Error) when it would refuse.
  QByteArray SaveImage();
  // Reads a shape file of the layout its extension names. On failure (reason in Error) every
  // field is left as it was.
  bool Zukei_Open(const QString& Fname, const TRRmoziretu2& _moziretu);
  bool Zukei_OpenBytes(const QByteArray& bytes, NativeShapeLayout layout, const TRRmoziretu2& _moziretu);
  // The string followed by the in-text size code of the file's style `_MNO`.
  QString MoziNiniout(const QString& _st, int32_t _MNO) const;
  // The drawing style an old-layout style number maps to (1 when unmapped).
  int32_t MoziBanHen(int32_t _MoziNo) const;
  // Empties the image and the string table so that another file can be built.
  void Cls();
  void DataOutput() {}  // has no effect

  int32_t kazu = 0;  // elements written or read
  QByteArray M;      // the image being built (header, styles, records)
  std::array<OldShapeTextStyle, 12> old_MyMoziRetu{};    // old-layout styles read
  std::array<OldShapeTextStyle, 12> old_Sakimoziretu{};  // their copy that fills the map
  std::array<uint8_t, 64> HenkoGoMoziBan{};  // old style n -> style number (0 none)
  double Scale = 0;                // scale denominator
  double Point_x = 0, Point_y = 0;  // base point
  QStringList SList;                // the file's string table
  std::vector<Rdata> Zu_Data;       // the elements read
  TRRmoziretu2 Mymoziretu{};        // the file's text styles
  TRRmoziretu2 Sakimoziretu{};      // the caller's styles, taken by Zukei_Open of a ".sk3" file
  QString Error;                    // why the last save or open failed

 private:
  void fillStyleMap();
  bool missingString_ = false;  // a text named a string the caller's list lacks
};

}  // namespace kelvo
