// TParamezobj, the interpreter of parametric shape scripts (".pz1"): tidying, input lines, read
// variables, conditions, loops, "$" functions and the drawing-command text a run writes.
#pragma once

#include "drawing/drawing.h"
#include "evaluators/formula_evaluator.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// Bounds of one script run. A script comes from outside: a run that reaches one stops with a
// message, and nothing it produced is placed.
inline constexpr int64_t kMaxScriptSteps = 1000000;        // lines run, loop copies included
inline constexpr int64_t kMaxScriptLines = 1000000;        // lines held, loop copies included
inline constexpr int64_t kMaxLoopRepetitions = 100000;     // repetitions of one loop
inline constexpr int kMaxScriptValueLength = 65536;        // characters of one value or substituted line
inline constexpr int kMaxScriptVariables = 10000;          // variables of one run
inline constexpr int kMaxScriptOutputLines = 200000;       // drawing-command lines a run writes
inline constexpr int64_t kMaxScriptCharacters = 16777216;  // characters of all values, and of all output lines
inline constexpr int64_t kScriptTimeLimitMs = 5000;        // wall-clock bound of a run in the program

// The match record of a substitution: the store index of a name found in a text, its length and
// where it first stands (Rhandata).
struct Rhandata {
  int Ban = 0;   // index of the name in the store (names at even indexes)
  int L = 0;     // length of the name
  int ichi = 0;  // 0-based position of its first occurrence
};

// The interpreter of one run (TParamezobj). Create it with the write scale and the 61 text styles,
// assign the script, optionally pointread, then keisan (or inputdata_yomu), read the results.
class TParamezobj {
 public:
  TParamezobj(double _scale, std::span<const Rmoziretu2> _Mymoziretu);

  // The script lines; sets paper-millimetre mode when any line holds "zusun_set" in any case.
  void assign(const QStringList& Liststr);
  // The points (four) and lines read in the drawing into the read variables.
  void pointread(std::span<const double> _xx, std::span<const double> _yy, double _scale, const Rdata& _senData1,
                 const Rdata& _senData2, double _sen1kakudo, double _sen2kakudo);
  // The input records, four lines each: name, default, prompt, kind ("0" number, "1" text).
  void inputdata_yomu();
  // The run: true with the drawing-command text in ksdata(); false with error() and errorLine()
  // when the script failed or reached a bound (the output is then empty).
  bool keisan(bool View_han);

  // Where the run stops early: a smaller step budget or no wall clock (tests, fuzzing).
  void setStepLimit(int64_t steps) { stepLimit_ = steps; }
  void setTimeLimitMs(int64_t ms) { timeLimitMs_ = ms; }  // 0: no wall clock

  const QStringList& ksdata() const { return Fksdata; }
  const QStringList& Hensudata() const { return FHensudata; }
  const QStringList& inputdata() const { return Finputdata; }
  uint8_t kitencount() const { return Fkitencount; }  // read request code, 0 for none
  bool zusun_han() const { return Fzusun_han; }       // paper-millimetre mode
  double kakudo() const { return Fkakudo; }            // placement angle
  bool kakudo_han() const { return Fkakudo_han; }
  double kakudogoto() const { return Fkakudogoto; }    // placement angle step
  bool kakudogoto_han() const { return Fkakudogoto_han; }
  uint8_t motoleiyaHan() const { return FmotoleiyaHan; }  // 1: elements keep their own layers
  double bairitu_x() const { return Fbairitu_x; }          // placement scale pair
  double bairitu_y() const { return Fbairitu_y; }
  double offset_x() const { return Foffset_x; }  // base offset for the executor (already negated)
  double offset_y() const { return Foffset_y; }
  uint8_t urasenHan() const { return FurasenHan; }  // erase-behind selector 0..11
  uint8_t urasentyp() const { return Furasentyp; }  // erase-behind manner
  int32_t group_no() const { return Fgroup_no; }
  bool group_han() const { return Fgroup_han; }
  void set_group_no(int32_t g) { Fgroup_no = g; }
  void set_group_han(bool h) { Fgroup_han = h; }
  const QString& error() const { return error_; }
  int errorLine() const { return errorLine_; }  // 1-based line of the script, 0 when none
  // The formula evaluator's notes of the last keisan (a division by zero, a negative root, a
  // function outside its domain), in the order met, for the caller to show.
  const CalcNotices& Notices() const { return formula_.Notices; }

  // The reserved words in match order: 17 read words, 19 command words, "if" … "exit".
  static const QStringList& Yoyakudata();
  // The request code of read word `index` (0..16).
  static uint8_t ReadWordCode(int index);

  // Rounding of "$atai_marume" and "$moziretu_calc" (value, digits 0..4, mode 0 up / 1 down).
  static double RoundDigits(double v, int64_t digits, int64_t mode);
  // Division of "$bunkatu_atai": n, x1, x2 of length L by pitch p in mode m.
  struct Division {
    int64_t n = 0;
    double x1 = 0, x2 = 0;
  };
  static Division DivideLength(double L, double p, int64_t m);
  // The arc middle of "$ten3_zusin"; false when the perpendiculars or the mirror find no point.
  static bool ArcMiddle(double x1, double y1, double x2, double y2, double x3, double y3, int64_t mode, double& rx,
                        double& ry);
  // The perpendicular foot of (px, py) on the line P1 P2; false when there is none.
  static bool PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                                double& fy);

 private:
  friend struct ScriptFunctions;
  void lines_tidy();
  bool condition_test(const QString& line) const;
  int64_t loop_count(const QString& line) const;
  void script_run(bool View_han);
  void variable_set(const QString& name, const QString& value);
  bool command_test(const QString& line);
  QString variables_substitute(const QString& text, bool& is_text);
  void function_call(const QString& line);
  void moji_size(const QString& text, int style, double size[2]) const;
  void output_wrap();
  [[noreturn]] void fail(const QString& why) const;

  QStringList Fksdata;      // script lines; after keisan the output text
  std::vector<int> source_;  // the 1-based script line of each line of Fksdata
  QStringList FHensudata;   // names and values alternating, in creation order
  QStringList lowNames_;    // the names lower-cased, one per variable
  QStringList Finputdata;
  uint8_t Fkitencount = 0;
  bool Fzusun_han = false;
  double write_scale = 0;
  TRRmoziretu2 MMymoziretu{};
  double Fkakudo = 0;
  bool Fkakudo_han = false;
  double Fkakudogoto = 0;
  bool Fkakudogoto_han = false;
  uint8_t FmotoleiyaHan = 0;
  double Fbairitu_x = 0, Fbairitu_y = 0;
  double Foffset_x = 0, Foffset_y = 0;
  uint8_t FurasenHan = 0, Furasentyp = 0;
  Rdata FsenData1{}, FsenData2{};
  int32_t Fgroup_no = 0;
  bool Fgroup_han = false;

  int64_t valueChars_ = 0;  // characters held in the variable store's values
  int64_t stepLimit_ = kMaxScriptSteps;
  int64_t timeLimitMs_ = kScriptTimeLimitMs;
  int currentLine_ = 0;
  QString error_;
  int errorLine_ = 0;
  TGPcalc formula_;  // evaluates the script's values and collects their notes
};

}  // namespace kelvo
