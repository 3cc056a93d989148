// CalculationError: a computation that cannot give a number (a zero divisor, a value beyond the
// range its rounding can hold); the calculator forms show its message and keep what they showed.
#pragma once

#include <QString>

#include <stdexcept>

namespace kelvo {

// Thrown by a computation of the calculators that has no result; `message()` is the text to show.
class CalculationError : public std::runtime_error {
 public:
  explicit CalculationError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace kelvo
