// TSokuteiMenobj, the area measurement: the length of the open polyline through picked vertices
// and the area and centroid of the closed outline, sides straight or arcs of circles and ellipses.
#pragma once

#include "calc_objects/figures/figure_hatch.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// Vertices are given in paper millimetres with a scale; every result is in scaled units (the
// area measurement passes the write group's scale, so its results are real millimetres).
// The results are read from the fields after each call.
class TSokuteiMenobj {
 public:
  TSokuteiMenobj() = default;  // create: empty
  virtual ~TSokuteiMenobj() = default;

  // Adds the vertex (_x, _y) with the scale _scale. After EnAdd it is the far end of an arc side
  // whose near end is the previous vertex; the pick itself is not kept: the side's 201 points
  // from the end nearer the previous vertex take its place.
  void Add(double _x, double _y, double _scale);
  // Declares the next side an arc of _Mydata (a circle or arc element), (_x, _y) a point picked
  // on it between the side's ends. Ignored for any other element and while no vertex exists.
  void EnAdd(double _x, double _y, const Rdata& _Mydata);
  // Removes the last vertex, or the last arc side (its 201 points), and recomputes.
  void Back();
  // Forgets every vertex; the results keep their values until the next Add.
  void Clear();

  int32_t Fichi = 0;        // vertices held
  double FMenSeki = 0;      // signed area: positive for a clockwise outline
  double FNagasa = 0;       // length of the open polyline (no closing side)
  double mae_nagasa = 0;    // FNagasa before its last side
  double FBuMenSeki = 0;    // area term of the last side of the polyline
  double Fbugx = 0, Fbugy = 0;  // moment terms of that side
  double FTgx = 0, FTgy = 0;    // moment sums over all sides, closing side included
  double FGentenx = 0, FGenteny = 0;  // the first vertex, scaled
  double Fxc = 0, Fyc = 0;    // centroid minus the first vertex
  double Fxc2 = 0, Fyc2 = 0;  // centroid
  double Fxd = 0, Fyd = 0;    // newest straight vertex minus the first (scaled)
  double FScale = 0;          // scale of the last Add
  double En_tocyukaku = 0;    // direction from the arc's centre to the point picked on it
  bool Entocyu = false;       // the next Add ends an arc side
  Rdata ENDdata;              // the arc element, its angles those of the arc side
  // The vertices in paper millimetres. L is the running length before the vertex's own side and
  // total_L after it, both / 100; both 0 at the first vertex and at arc points.
  std::vector<RHachiData> FMyMenData;

  // The points an arc side is drawn with.
  static constexpr int32_t kArcSidePoints = 201;

 private:
  struct RZaData {
    double x = 0, y = 0;
  };

  void AddArcSide();
  // The 201 points of the arc (cx, cy, r, flattening) from `start` to `end` counter-clockwise;
  // equal angles give the whole figure.
  static std::vector<Tpointdbl> ArcSidePoints(double cx, double cy, double r, double flattening,
                                              double start, double end, double tilt);
  std::vector<RZaData> WorkingList(int32_t count) const;
  void ComputeTotals(const std::vector<RZaData>& w);
  double Scaled(double v) const { return v * FScale; }
};

}  // namespace kelvo
