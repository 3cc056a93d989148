// TRCDanmenobj, the RC section engine: beam, column and pile sections, single bar marks and the
// outlines of fitting marks as lines and circles at a given centre (paper mm).
#pragma once

#include "settings/global_records.h"
#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// One object serves one list entry or one bar mark: create with the scale, one compute with code
// 1 (which starts afresh), further codes appended, then RcData read. Member sizes and bar sizes
// are real mm, divided by Scale; the records are read at every call.
class TRCDanmenobj {
 private:
  // Appends an element and keeps kazu at its index.
  void Add(const Rdata& d);
  void AddLine(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col);
  void AddCircle(double x, double y, double r, uint8_t typ, uint8_t col);
  // The four sides of the rectangle of half sizes (hb, hd) about (cx, cy): top, bottom, left, right.
  void AddRectangle(double cx, double cy, double hb, double hd, uint8_t typ, uint8_t col);
  // Bars i = first..last of a row of n whose outermost centres lie `span` apart from (x0, y0),
  // along x or (vertical) along y: pitch span / (n - 1), a row of one bar at the first position.
  void BarRow(const QString& name, int32_t n, int32_t first, int32_t last, double x0, double y0, double span,
              bool vertical, const RcSectionSettingsRec& style);
  // Empties RcData for code 1.
  void Restart();

  // x real mm as paper mm.
  double ToPaper(double x) const;
  // The symbol of bar `name` centred at (x, y): its pattern tells the size.
  void BarMark(const QString& name, double x, double y, const RcSectionSettingsRec& style);
  // Top and bottom rows 1 and 2 of a beam section at position 1, 2 or 3 (left end, centre, right end).
  void BeamMainBars(uint8_t position, double L, double R, double T, double Bt, const RFirstData3Rec& member,
                    const RcSectionSettingsRec& style);
  // Pairs of web bars down the sides with a tie line over each pair.
  void BeamWebBars(double L, double R, double T, double Bt, const RFirstData3Rec& member,
                   const RcSectionSettingsRec& style);
  // The inner legs of the stirrup.
  void BeamStirrupLegs(double L, double R, double T, double Bt, const RFirstData3Rec& member,
                       const RcSectionSettingsRec& style);
  // The bars of the four faces of column section 1 or 2, corners once.
  void ColumnMainBars(uint8_t section, double L, double R, double T, double Bt, const RFirstData3Rec& member,
                      const RcSectionSettingsRec& style);
  // The inner hoop legs across the width, then across the depth.
  void ColumnHoopLegs(double L, double R, double T, double Bt, const RFirstData3Rec& member,
                      const RcSectionSettingsRec& style);
  // The bars of pile section 1 or 2 on a circle inside the hoop, the first at angle 0.
  void PileMainBars(uint8_t section, double cx, double cy, const RFirstData3Rec& member,
                    const RcSectionSettingsRec& style);
  // The outline, the stirrup or hoop and the stirrup or hoop rectangle's sides L, R, T, Bt.
  void RectangularSection(double cx, double cy, const RFirstData3Rec& member, const RcSectionSettingsRec& style,
                          double& L, double& R, double& T, double& Bt);

 public:
  TRCDanmenobj() = default;

  // Stores the scale (real mm per paper mm) and empties the drawing.
  void create(double _Scale);
  // Beam section centred at (_kx, _ky): _type 1 the left end (starts afresh), 2 the centre,
  // 3 the right end (appended); other codes do nothing.
  void HariKeisan(double _kx, double _ky, uint8_t _type, const RFirstData3Rec& member,
                  const RcSectionSettingsRec& style);
  // Column section: _type 1 (afresh) with the L1 counts, 2 (appended) with the C1 counts.
  void HasiraKeisan(double _kx, double _ky, uint8_t _type, const RFirstData3Rec& member,
                    const RcSectionSettingsRec& style);
  // Pile section: _type 1 (afresh) with HuekinHonL1 bars, 2 (appended) with HSitakinHonL1.
  void KuiKeisan(double _kx, double _ky, uint8_t _type, const RFirstData3Rec& member,
                 const RcSectionSettingsRec& style);
  // Empties the drawing and draws the mark of bar _Ttype at (_kx, _ky).
  void TekinKeisan(double _kx, double _ky, const QString& _Ttype, const RcSectionSettingsRec& style);

  int32_t kazu = -1;        // index of the last element of RcData; -1 when empty
  double Ki_x = 0, Ki_y = 0;  // centre of the section built last (paper mm)
  double Scale = 1;         // drawing scale, real mm per paper mm
  TRdata RcData;            // the drawing

  // Mark outline operations (mark_outline.cpp)
  // Replaces RcData by the outline of a mark of output type `type` (0 divided, 1 plain, 2 ticks,
  // 3 bar with legs, 4 three bands) centred at (cx, cy), sized by the mark fields of `set`. A type
  // above 4, or a width that leaves the outline undefined (0), builds nothing.
  void MarkFrame(uint8_t type, double cx, double cy, const RFirstData5Rec& set);
  // Appends the edges of the regular polygon of set.Fugo_Takaku corners (9: a square turned 45
  // degrees) inscribed in the circle of radius Fugo_Takasa / 2 about (cx, cy).
  void MarkPolygon(double cx, double cy, const RFirstData5Rec& set);
};

}  // namespace kelvo
