// The calculators' shared routines: polygon area and centroid, the active earth-pressure
// coefficient, judgement texts, interpolation, and the conversions between numbers and the texts
// of boxes and grid cells with the error that ends a calculation.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace kelvo {

// The error that ends a calculator's operation; its message is shown to the user and the form
// keeps what it showed before.
class CalcError : public std::runtime_error {
 public:
  explicit CalcError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  QString message() const { return message_; }

 private:
  QString message_;
};

// A condition a calculation met and went on past (a refused load that counts as zeros, a ratio
// over its limit): the calculation returns it and the form shows it, in the order met. Information
// is shown in a plain box, as the formula evaluator's notes on a value it replaced.
struct CalcNotice {
  enum class Kind : uint8_t { Warning, Error, Information };
  Kind kind = Kind::Warning;
  QString text;
  bool operator==(const CalcNotice&) const = default;
};
using CalcNotices = std::vector<CalcNotice>;

// Area and centroid of the polygon (x[0], y[0]) .. (x[n], y[n]) by the coordinate method. A, Gx
// and Gy receive the per-edge area and moments (the closing edge at n) and their sums at n + 1;
// they need n + 2 entries, x and y n + 1. False, with no centroid, for a zero area or arrays too
// short; otherwise (gx, gy) = (ΣGy / ΣA, ΣGx / ΣA). A clockwise polygon (y up) has positive sums.
bool ZyusinKei(int32_t n, std::span<const double> x, std::span<const double> y, std::span<double> A,
               std::span<double> Gx, std::span<double> Gy, double& gx, double& gy);

// Active earth-pressure coefficient tan²(45° − φ/2) of the friction angle φ in degrees.
double SyudoKeisu(double fai);

// Judgement text of a report into `s`: kind 1 compares allowable (first) with actual (second),
// kind 2 actual (first) with required (second); equality is OK; other kinds leave `s`.
void HanteiMozi(uint8_t kind, double first, double second, QString& s);

// The value at distance x on the straight line from `start` (at 0) to `end` (at len).
double HokanTi(double start, double end, double len, double x);

// A number as a box text: empty for 0, otherwise "%-3.2f".
void SuutiMozi(QString& s, double x);

// A box text as a number: half-width blanks removed, empty gives 0, otherwise read with '.' and
// returned through single precision (0.45 gives 0.449999988079071). Throws CalcError when the
// text is no number.
double MoziSuuti(const QString& text);
// The same for a whole number (32 bits); throws CalcError when the text is none.
int32_t MoziSeisu(const QString& text);

}  // namespace kelvo
