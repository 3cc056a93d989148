// The DXF writer TDXF1: a drawing as a release-12 DXF text file (header, line-type, text-style
// and layer tables, entities), texts in CP932.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"
#include "files/save_left_out.h"
#include "settings/shared_records.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvo {

// Writes one DXF file from copies of a drawing's settings and its element list.
class TDXF1 {
 public:
  // _Papa_no paper number, _gl_No write group (its scale multiplies every coordinate), the group
  // scales, the drawing's strings and its 61 text styles.
  TDXF1(uint8_t _Papa_no, uint8_t _gl_No, const TRScale& _scale, const QStringList& _SList,
        const TRRmoziretu2& _MoziRetu);

  // Builds the whole file in F from the element list with the export options.
  void Build(const TRdata& MyList, const DxfSettingsRec& options);
  // Build, then writes F to _FileName in one piece (the old file stays until the new one is whole).
  DrawingFileResult DataOut(const QString& _FileName, const TRdata& MyList, const DxfSettingsRec& options);

  QByteArray F;                         // the output of Build: CP932 lines ended by CR LF
  std::array<double, kGroups> Gp_Scale{};  // group scales
  uint8_t Grupe_No = 0;                 // write group
  double Ppapa_W = 0, Ppapa_H = 0;      // sheet size in mm
  QStringList StrList;                  // the drawing's strings, by a text's s
  TRRmoziretu2 FMoziRetu{};             // text styles
  int32_t LayKazu = 0;                  // groups and layers per group in the layer table
  RRead_Check DxfRead_Check{};          // layer states; nonzero is shown
  ExchangeOffset Offset;                // added to every coordinate written (a drawing read from DXF)
  SaveLeftOut leftOut;                  // what the last Build left out of the element list

 private:
  void put(const char* bytes, qsizetype n);  // appends to F, doubling it (or flushing it) when full
  bool Flush();  // F's bytes so far to the sink, F emptied; false once a write has failed
  qsizetype used_ = 0;                       // the bytes of F written so far
  QIODevice* sink_ = nullptr;                // the file a save streams to, null while building F whole
  bool sinkOk_ = true;
  void line(const QString& s);
  void line(std::string_view s);
  void line(const char* s) { line(std::string_view(s)); }
  void code(int c, int width);
  void number(int c, double v, int width);  // the code, then the value as FormatG writes it
  void text(int c, const QString& v);
  void integer(int c, int v);
  void real(int c, double v);
  void header(double S);
  void tables();
  void entity(const Rdata& d, double S, const DxfSettingsRec& options);
  void lineEntity(const Rdata& d, std::string_view layer, double x1, double y1, double x2, double y2, double S);
  // A coordinate of the sheet in the file: times the scale, and the offset added where there is one.
  double OutX(double x, double S) const { return Offset.x == 0 ? x * S : x * S + Offset.x; }
  double OutY(double y, double S) const { return Offset.y == 0 ? y * S : y * S + Offset.y; }
};

// Writes `drawing` as a DXF file with the program's export options (settings().dxf). A drawing
// without elements gives a valid file with no entities. `notKept` of the result lists what the file
// does not hold: pictures, colour fills, text colours, and (by the options) hidden layers and
// auxiliary lines.
DrawingFileResult WriteDxfDrawing(const QString& path, const Drawing& drawing);
// The bytes of that file, with the given options.
QByteArray DxfFileBytes(const Drawing& drawing, const DxfSettingsRec& options);

}  // namespace kelvo
