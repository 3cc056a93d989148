// The linear dimension object TSunpoobj: chained and cumulative dimensions between two reference
// lines and the dimension between two points. It turns measured points into dimension items that
// the canvas commits after every computation; each computation takes the settings it uses as a
// LinearDimensionSettings filled by the caller.
#pragma once

#include "geometry/geometry_records.h"
#include "settings/shared_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

struct ProgramSettings;

// What a linear dimension uses of the settings at a computation: the dimension style, the dimension
// panel's extension-line and cumulative choices and whether a single value gets its line.
struct LinearDimensionSettings {
  DimensionSettingsRec dimension;
  uint8_t HikinobiHan = 0;  // extension lines start AsiAki short of the measured point
  double AsiAki = 5.0;      // that gap, paper mm
  uint8_t RuisunHan = 0;    // cumulative dimensions on
  uint8_t Ruisun = 0;       // cumulative dimensions: 0 line and values, 1 values only
  uint8_t AtaiSen = 0;      // a single dimension value: 0 the value only, 1 with its line and end marks
  // The values as the settings object `s` holds them.
  static LinearDimensionSettings Of(const ProgramSettings& s);
};

// Item kinds of a dimension item list.
inline constexpr uint8_t kSunLine = 0;
inline constexpr uint8_t kSunPoint = 1;
inline constexpr uint8_t kSunText = 2;
inline constexpr uint8_t kSunGroup = 3;  // starts the items of one commit

inline constexpr int kSunTextStyles = 61;

// One dimension item: a line (x1, y1)-(x2, y2) or a point (x1, y1) in pen colour `col`, a text
// (base line (x1, y1)-(x2, y2), angle `kaku`, `col` its style number) or a group marker.
// Placeholders of value-only cumulative dimensions and barbs that have no length (YaNagasa 0 or
// an unknown end mark) are line items whose two ends coincide; they stay in the list because
// they count for the commit condition (more than 3 items), but whoever commits the list must add
// no line item whose two ends coincide.
struct RSundata {
  uint8_t typ = 0;
  uint8_t col = 0;
  uint8_t glp = 0;
  uint8_t lay = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString str;
  double kaku = 0;
  friend bool operator==(const RSundata&, const RSundata&) = default;
};

// The length value text between two paper points at `scale` (real = paper x scale).
QString SunValueText(double ax, double ay, double bx, double by, double scale, const DimensionSettingsRec& d);

class TSunpoobj {
 public:
  // create: line A (extension lines start there), line B (the dimension line), the dimension
  // angle, the write group's scale, the drawing's text styles (at most 61 are taken), the pen
  // colours of lines and of points/barbs and the text style of the values.
  TSunpoobj(double _ax1, double _ay1, double _ax2, double _ay2, double _ax3, double _ay3, double _ax4,
            double _ay4, double _Kaku, double _scale, std::span<const Rmoziretu2> _MyMoziRetu, uint8_t _senban,
            uint8_t _Tenban, uint8_t _moziban);

  // One measured point of the chain (cumulative when the panel's "累寸" is on).
  void sunKeisan(double _x, double _y, const LinearDimensionSettings& set);
  // Empties the list and starts a new chain with this point.
  void cls(double _x, double _y, const LinearDimensionSettings& set);
  // Empties the list; no recompute.
  void clear();
  // The text style of values made from now on.
  void MozisyuHen(uint8_t _moziban) { Str_No = _moziban; }
  // One complete dimension from (_x1, _y1) to (_x2, _y2): value text, with AtaiSen not 0 also
  // the dimension line and its end marks.
  void Sunpouchi(double _x1, double _y1, double _x2, double _y2, const LinearDimensionSettings& set);

  // The value text of the distance between a and b.
  QString ValueText(double ax, double ay, double bx, double by, const DimensionSettingsRec& d) const;
  // Centres the text at (x, y) on a dimension line at Kakudo, Ataiaki above it; (x2, y2) gets the
  // end of the base line.
  void PlaceText(double& x, double& y, const QString& text, double& x2, double& y2,
                 const DimensionSettingsRec& d) const;
  // Places a text along an extension line beyond the point (x, y), turned to read upward for
  // angles in (135, 315].
  void PlaceTextAlong(double& x, double& y, double& angle, const QString& text, double& x2, double& y2,
                      const DimensionSettingsRec& d) const;

  const std::vector<RSundata>& FZaSun() const { return FZaSun_; }
  int32_t count() const { return count_; }
  bool ikaime() const { return ikaime_; }
  double Kakudo() const { return Kakudo_; }

 private:
  struct Points {
    double x1, y1, x2, y2, x3, y3;  // P1 start of the extension line, P2 on line B, P3 its end
  };
  Points MeasuredPoints(double qx, double qy, const LinearDimensionSettings& set) const;
  void CumulativeStep(double x, double y, const LinearDimensionSettings& set);
  const Rmoziretu2& Style() const;
  void Group();
  void Line(double x1, double y1, double x2, double y2, uint8_t col);
  void Point(double x, double y, uint8_t col);
  void Text(const QString& s, double x1, double y1, double x2, double y2, double kaku);
  // Barbs at the previous point (A1, A2) and at the new point (A3, A4); zero-length barbs at the
  // points themselves when no barbs are drawn.
  void ArrowPoints(double px, double py, std::array<double, 8>& a, bool both, const DimensionSettingsRec& d) const;
  // The two barbs of a cumulative step at its new point (px, py), whenever barbs have a length:
  // A3 = (a3x, a3y), A4 = (a4x, a4y); the point itself for both when they have none.
  void CumulativeArrowPoints(double px, double py, double& a3x, double& a3y, double& a4x, double& a4y,
                             const DimensionSettingsRec& d) const;
  void Advance(const Points& p);

  double ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4;
  double bak_x1 = 0, bak_y1 = 0, bak_x2 = 0, bak_y2 = 0, bak_xa = 0, bak_ya = 0;
  double Kakudo_;
  std::vector<RSundata> FZaSun_;
  double scale;
  int32_t count_ = 0;
  uint8_t Str_No;
  uint8_t Seniro_No;
  uint8_t Teniro_No;
  std::array<Rmoziretu2, kSunTextStyles> MoziRetu{};
  bool ikaime_ = false;
};

}  // namespace kelvo
