// Whole-text placeholders of texts ("$Y", "&m", "%d", "$F", ...) and the clock they read, which
// tests replace with a fixed one.
#pragma once

#include <QDateTime>
#include <QString>

namespace kelvo {

// Where the date and time of a placeholder come from.
class TextClock {
 public:
  virtual ~TextClock() = default;
  virtual QDateTime Now() const = 0;
};

// The local time of the machine.
class SystemTextClock final : public TextClock {
 public:
  QDateTime Now() const override;
  static const SystemTextClock& Instance();
};

// Always the same moment.
class FixedTextClock final : public TextClock {
 public:
  explicit FixedTextClock(QDateTime at) : at_(std::move(at)) {}
  QDateTime Now() const override { return at_; }

 private:
  QDateTime at_;
};

// The year within the Japanese era of the date (Reiwa from 2019-05-01, Heisei from 1989-01-08,
// Showa from 1926-12-25, Taisho from 1912-07-30, Meiji from 1868-01-01); the plain year before.
int JapaneseEraYear(const QDate& date);

// Replaces a text that is exactly one placeholder. The file placeholders "$F" and "$f" take
// fullName and name and stay as they are when those are empty. Returns whether it replaced.
bool ReplaceMoziPlaceholder(QString& text, const QDateTime& now, const QString& fullName, const QString& name);

}  // namespace kelvo
