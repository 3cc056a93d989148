// TParaGaibuobj, the executor of drawing-command text: runs a parametric script through the
// interpreter and turns the command lines it writes into elements and texts.
#pragma once

#include "calc_objects/clipboard_table.h"
#include "drawing/drawing.h"
#include "store/element_record.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// Elements one run may build; a run that would build more stops and builds nothing.
inline constexpr int64_t kMaxCommandElements = 500000;
// Boundary elements all "hatchh" lines of one run may hand to the hatching together (each one
// takes every element built before it, so many of them would cost the square of the elements).
inline constexpr int64_t kMaxHatchBoundaryWork = 1000000;
// Crossing tests of hatch lines with boundary edges that one run may make (a boundary of many
// arcs at a fine pitch costs far more than the lines it yields).
inline constexpr int64_t kMaxHatchEdgeTests = 50000000;

// What a placement run hands to the shape panel besides the elements (the out-parameters of
// para_keisan).
struct ParaKeisanResult {
  uint8_t kitencount = 0;          // the read request code
  double sunpokakudo = 999.0;      // placement angle, 999 when the script set none
  double sunpokakudogoto = 0;      // angle step, 0 when none
  double x_bai = 0, y_bai = 0;     // placement scale pair
  uint8_t motolayerHan = 0;        // 1: elements keep their own layers
  uint8_t urasen_Han = 0, urasen_typ = 0;  // erase-behind selector and manner
};

class TParaGaibuobj {
 public:
  TParaGaibuobj() = default;  // create

  // The points (up to four) and lines read in the drawing for the next para_keisan.
  void Gaibuzahyou_yomu(std::span<const double> _xx, std::span<const double> _yy, const Rdata& _sendata1,
                        const Rdata& _sendata2, double _sen1kakudo, double _sen2kakudo);
  // A placement run: the script `_strlist` with the canvas's write scale, styles, pen and write
  // position in `ctx`. True with the elements in Copydata and MyStrList; false with error() and
  // nothing built. Handing the elements to the copy buffer is the canvas's part.
  bool para_keisan(const ClipImportContext& ctx, const QStringList& _strlist, ParaKeisanResult& out);
  // A preview run at scale 100 with default attributes and the 61 styles `Moziretu`.
  bool para_View(const QStringList& _strlist, std::span<const Rmoziretu2> Moziretu);
  // Runs command text alone (Gaibustr := lines) with the attributes of `ctx`: the executor's
  // part of a run, also for text that did not come from a script.
  bool RunCommandText(const QStringList& lines, const ClipImportContext& ctx, double base_x = 0, double base_y = 0);

  // Where a run stops early (tests, fuzzing): a smaller step budget for the script, and the wall
  // clock of the script and of the command text (0: none; the program keeps kScriptTimeLimitMs).
  void setScriptLimits(int64_t steps, int64_t timeMs) { stepLimit_ = steps, timeLimitMs_ = timeMs; }
  // Smaller bounds of the hatching work (tests, fuzzing): boundary elements of all "hatchh"
  // lines, and crossing tests of all hatch commands.
  void setHatchWorkLimit(int64_t elements, int64_t edgeTests = kMaxHatchEdgeTests) {
    hatchWorkLimit_ = elements, hatchTestLimit_ = edgeTests;
  }

  int32_t group_no() const { return Fgroup_no; }
  bool group_han() const { return Fgroup_han; }
  bool zu_sun() const { return Fzu_sun; }  // paper mode when the last run ended
  const QString& error() const { return error_; }
  int errorLine() const { return errorLine_; }  // 1-based line of the script or command text
  // The formula evaluator's notes of the last run (its script's and its command text's), in the
  // order met, for the caller to show.
  const CalcNotices& Notices() const { return notices_; }

  QStringList Gaibustr;        // the command text being run
  QStringList Clipstr;         // the script lines of a run
  QStringList MyStrList;       // texts of the built text elements, by their s
  std::vector<Rdata> Copydata;  // the built elements in command order
  int32_t Kazu = 0;            // elements built so far

 private:
  bool commands_run(double base_x, double base_y);
  void setAttributes(const ClipImportContext& ctx);

  // One command line being read: its fields and the converters of their kinds.
  struct Line;
  void line_add(Line& l);
  void box_add(Line& l);
  void point_add(Line& l);
  void arc_add(Line& l);
  void polyline_begin(Line& l);
  void polyline_end();
  void moji_cmd(Line& l);
  void dimline_add(Line& l);
  void textline_add(Line& l);
  void textcircle_add(Line& l);
  void textbox_add(Line& l);
  void divlines_count_add(Line& l);
  void divlines_pitch_add(Line& l);
  void hatch_rect_add(Line& l);
  void hatch_bound_add(Line& l);
  void cloud_add(Line& l);
  void dannetu_read(Line& l);
  void arc3_add(Line& l);

  // Text builders shared by the text commands.
  void moji_add(double x, double y, double angle, int style, int base, int vertical, const QString& text, int lay,
                double offset);
  void moji_place(double& mx1, double& my1, double& mx2, double& my2, const QString& text, int style, int base,
                  double angle, double offset) const;
  double moji_length(const QString& text, int style) const;

  // Element attributes and the unit of the mode.
  double Len(double v) const { return Fzu_sun ? v : v / _Scale; }
  uint8_t LineType(int64_t v) const;
  uint8_t Colour(int64_t v, bool tagLine, uint16_t* sflg2) const;
  uint8_t Layer(int64_t v) const;
  Rdata& push(const Rdata& e);
  void pushSegment(double x1, double y1, double x2, double y2, int64_t col, int64_t typ, int64_t lay, bool divide);

  uint8_t FwriteGrpNo = 0, FwriteLayNo = 0, Fpentyp = 1, Fpencol = 1, FMoziNo = 1;
  bool Fzu_sun = false;
  double _Scale = 1;
  Rdata Fsendata1{}, Fsendata2{};
  double Fsen1kakudo = 0, Fsen2kakudo = 0;
  std::array<double, 4> pxx{}, pyy{};
  TRRmoziretu2 FFMoziRetu{};
  int32_t Fgroup_no = 0;
  bool Fgroup_han = false;

  // The open polyline.
  bool polylineOpen_ = false;
  int64_t plCol_ = 0, plTyp_ = 0, plLay_ = -1;
  std::vector<std::array<double, 2>> plPoints_;

  // True once the command text has run longer than its wall clock allows.
  bool pastDeadline() const;

  int64_t stepLimit_ = -1, timeLimitMs_ = -1;
  int64_t hatchWork_ = 0;  // boundary elements handed to "hatchh" so far
  int64_t hatchWorkLimit_ = kMaxHatchBoundaryWork;
  int64_t hatchTests_ = 0;  // crossing tests made by the hatch commands so far
  int64_t hatchTestLimit_ = kMaxHatchEdgeTests;
  QElapsedTimer clock_;
  QString error_;
  int errorLine_ = 0;
  CalcNotices notices_;
};

}  // namespace kelvo
