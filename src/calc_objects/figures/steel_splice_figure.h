// A bolted H-beam splice from one splice's data: side view, top view, cross-section or the three
// label lines, emitted as lines, arcs and texts to a sink (the form's preview or the output).
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// One splice's data (lengths in mm); fields in the order of the form's grid rows 1..26.
struct Rtugutedata {
  double h = 0, b = 0, tw = 0, tf = 0, r = 0;  // section H, B, web, flange, fillet radius
  uint8_t Fb_typ = 0;      // flange bolts: 1 one gauge line, 2 staggered over two, 3 two lines
  double Fpl_gw = 0;       // flange plates' length along the member
  double Fpl_gh = 0;       // outer flange plate's width
  double Fpl_gd = 0;       // outer flange plate's thickness
  double Fpl_uh = 0;       // each inner flange plate's width (0 none)
  double Fpl_ud = 0;       // inner flange plates' thickness (0 none)
  uint8_t Fb_kei = 0;      // flange bolt diameter
  uint8_t Fb_hon = 0;      // flange bolts per flange on each side of the joint
  double Fhasi_x = 0;      // edge distance along the member (plate end to the nearest bolt)
  double Fhasi_y = 0;      // edge distance across the member to the outer gauge line
  double Fb_kankaku1 = 0;  // bolt pitch along the member
  double Fb_kankaku2 = 0;  // distance between the outer and the inner gauge line
  uint8_t Wb_typ = 0;      // web bolts: 1 one column each side, 2 two columns
  double WFpl_gw = 0;      // web plates' length along the member
  double Wpl_gd = 0;       // thickness of each web plate
  uint8_t Wb_kei = 0;      // web bolt diameter
  uint8_t wb_hon = 0;      // web bolts on each side of the joint
  double Whasi_x = 0;      // web plate end to the nearest bolt column
  double Whasi_y = 0;      // web plate edge to the outermost bolt row
  double Wb_kankaku1 = 0;  // pitch of the web bolt rows
  double Wb_kankaku2 = 0;  // distance between two bolt columns
  QString Meisyo;          // name (emptied when read from a grid)
};

// Pens of the members and of the plates and bolts: colour, visible and hidden line type.
struct SplicePens {
  uint8_t bozai_col = 1, bozai_typ = 1, bozaiu_typ = 2;
  uint8_t tugite_col = 1, tugite_typ = 1, tugiteu_typ = 2;
};

// Where the figure goes; coordinates are real millimetres.
class SpliceSink {
 public:
  virtual ~SpliceSink() = default;
  virtual void Line(uint8_t col, uint8_t typ, double x1, double y1, double x2, double y2) = 0;
  // A circle or arc (equal angles: whole), flattening `henpei`, no tilt.
  virtual void Arc(uint8_t col, uint8_t typ, double cx, double cy, double r, double henpei, double start,
                   double end) = 0;
  // A text with its start (lower left) at (x, y), angle 0.
  virtual void Text(const QString& text, double x, double y) = 0;
};

// What the figure is drawn as and where: type 0 side view, 1 top view, 2 cross-section, 3 labels;
// base-point kind 0 bottom, 1 centre, 2 top; base point (X0, Y0) at the joint's centre; gap
// between the member ends; members drawn or not; the sink's scale (labels 5 mm apart on paper).
struct SpliceView {
  int type = 0;
  int kiten = 1;
  double X0 = 0, Y0 = 0;
  double gap = 10;
  bool members = true;
  double scale = 1;
};

// Plates and bolts of types 0..2 (DrawSplice).
void DrawSplice(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& sink);
// The members of types 0..2 (the end lines of the side and top views also when members are off).
void DrawSpliceMembers(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& sink);
// The three label lines (FormatLabels).
std::array<QString, 3> FormatLabels(const Rtugutedata& d);
// The labels at (X0, Y0), 5 x scale apart downward (DrawLabels).
void DrawLabels(const Rtugutedata& d, const SpliceView& v, SpliceSink& sink);
// The whole figure in its order: type 3 the labels, else plates and bolts, then the members.
void DrawSpliceFigure(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& sink);

// The output sink: element records in paper mm (divided by `scale`) on the given layers, texts
// in style `style` measured with `measure`; an arc of radius below 0.0001 paper mm and an empty
// text are left out, zero-length lines stay.
class SpliceElementSink : public SpliceSink {
 public:
  SpliceElementSink(double scale, uint8_t figureLayer, uint8_t textLayer, uint8_t style, const Rmoziretu2& measure)
      : scale_(scale), lay_(figureLayer), textLay_(textLayer), style_(style), measure_(measure) {}
  void Line(uint8_t col, uint8_t typ, double x1, double y1, double x2, double y2) override;  // AddLine
  void Arc(uint8_t col, uint8_t typ, double cx, double cy, double r, double henpei, double start,
           double end) override;  // AddArc
  void Text(const QString& text, double x, double y) override;  // AddText with TextEndPoint

  std::vector<Rdata> Copydata;
  QStringList MyStrList;

 private:
  double scale_;
  uint8_t lay_, textLay_, style_;
  Rmoziretu2 measure_;
};

}  // namespace kelvo
