// TParamefileobj, the writer of drawing-command text: selected elements as "line", "arc", "dot"
// and "moji" lines relative to a base point, saved as a ".pz1" file or put on the clipboard.
#pragma once

#include "drawing/drawing.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

namespace kelvo {

// The bytes of a script text as the program writes it (CR LF line ends): CP932 when every
// character fits, else UTF-8 with a byte-order mark.
QByteArray ScriptTextBytes(const QStringList& lines);

class TParamefileobj {
 public:
  // create: the base point, the scale, the text styles and the ten output settings, in the order
  // of the parametric text settings; writes the header and the empty line.
  TParamefileobj(double _point_x, double _point_y, double _Scale, std::span<const Rmoziretu2> _Mymoziretu,
                 uint8_t _sencolSyori, uint8_t _sentypSyori, uint8_t _mozinoSyori, uint8_t _marumeSyori,
                 uint8_t _suchiSyori, uint8_t _leiyaSyori, uint8_t _siteicol_no, uint8_t _siteityp_no,
                 uint8_t _siteimozi_no, uint8_t _mozikiten_no);

  // Appends the line of one element (lines, texts, arcs, points; other kinds are passed by).
  void DataInput(const Rdata& _Rec, const QStringList& _StrList);
  // Saves the text to `Fname` (CR LF line ends): CP932 when every character fits, else UTF-8
  // with a byte-order mark; the previous file stays until the new one is complete. An empty
  // name saves nothing and gives false without a reason.
  bool filesave(const QString& Fname, QString& reason) const;
  // Puts the text on the clipboard (lines ended by CR LF). False when it cannot be reached.
  bool Clipcopy() const;
  // The text written so far, one entry a line.
  const QStringList& text() const { return SList; }
  // The bytes filesave writes.
  QByteArray FileBytes() const;

  // The written form of a number: cut toward zero to four decimals when rounding is on.
  double Rounded(double v) const;

 private:
  void line_write(const Rdata& r);
  void arc_write(const Rdata& r);
  void point_write(const Rdata& r);
  void moji_write(const Rdata& r, const QStringList& strings);
  QString moji_size_suffix(int style) const;
  void moji_base_shift(const Rdata& r, const QString& text, double f, double& x, double& y) const;

  double X(double v) const;
  double Y(double v) const;
  int Colour(const Rdata& r) const;
  int LineType(const Rdata& r) const;
  int Layer(const Rdata& r) const;

  double Scale = 1;
  double Point_x = 0, Point_y = 0;
  QStringList SList;
  TRRmoziretu2 MMymoziretu{};
  uint8_t FsencolSyori = 0, FsentypSyori = 0, FmozinoSyori = 0, FmarumeSyori = 0, FsuchiSyori = 0, FleiyaSyori = 0;
  uint8_t Fsiteicol_no = 0, Fsiteityp_no = 0, Fsiteimozi_no = 0, Fmozikiten_no = 0;
};

}  // namespace kelvo
