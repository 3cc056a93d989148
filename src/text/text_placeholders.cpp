// Whole-text placeholders of texts and the clock they read.
#include "text/text_placeholders.h"

#include "platform/format.h"

namespace kelvo {

// Turns a text made of a single two-unit placeholder into a file name or a date and time value.
// The caller reads the clock once and passes the moment in; the key then selects a pattern from a
// table, and the lead character selects how its value is formatted. A text that matches nothing is
// left untouched and reported as not replaced.
QDateTime SystemTextClock::Now() const { return QDateTime::currentDateTime(); }

const SystemTextClock& SystemTextClock::Instance() {
  // Built on first use and kept until the program ends, so a layout engine may hold its address.
  static const SystemTextClock clock;
  return clock;
}

int JapaneseEraYear(const QDate& date) {
  struct Era {
    int y, m, d;
  };
  // Newest first, because the loop stops at the first start that is not after the date: 2019-04-30
  // skips the first row and gives 2019 - 1989 + 1 = 31, while the next day gives 1.
  static const Era kEras[] = {{2019, 5, 1}, {1989, 1, 8}, {1926, 12, 25}, {1912, 7, 30}, {1868, 1, 1}};
  for (const Era& e : kEras) {
    if (date >= QDate(e.y, e.m, e.d)) return date.year() - e.y + 1;
  }
  return date.year();
}

namespace {

// The value of one date pattern letter run: "e", "ee", "yy", "m", "mm", "d", "dd", "h", "hh".
QString DatePattern(const QString& pattern, const QDateTime& now) {
  const QDate date = now.date();
  const int hour = now.time().hour();
  auto twoDigits = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
  if (pattern == u"e") return QString::number(JapaneseEraYear(date));
  if (pattern == u"ee") return twoDigits(JapaneseEraYear(date));
  if (pattern == u"yy") return twoDigits(date.year() % 100);
  if (pattern == u"m") return QString::number(date.month());
  if (pattern == u"mm") return twoDigits(date.month());
  if (pattern == u"d") return QString::number(date.day());
  if (pattern == u"dd") return twoDigits(date.day());
  if (pattern == u"h") return QString::number(hour);
  if (pattern == u"hh") return twoDigits(hour);
  return QString();
}

}  // namespace

bool ReplaceMoziPlaceholder(QString& text, const QDateTime& now, const QString& fullName, const QString& name) {
  if (text.size() != 2) return false;
  const QChar lead = text.at(0);
  if (lead != u'$' && lead != u'&' && lead != u'%') return false;
  const QChar key = text.at(1);

  // The file names answer to "$" alone; "&F" finds no key in the table below and stays as it is.
  if (lead == u'$' && key == u'F') {
    if (fullName.isEmpty()) return false;
    text = fullName;
    return true;
  }
  if (lead == u'$' && key == u'f') {
    if (name.isEmpty()) return false;
    text = name;
    return true;
  }

  // The keys in order Y, y, m, d, H, h with their short and two-digit patterns.
  static const struct {
    char16_t key;
    const char16_t* shortPattern;
    const char16_t* longPattern;
  } kKeys[] = {{u'Y', u"e", u"ee"}, {u'y', u"yy", u"yy"}, {u'm', u"m", u"mm"},
               {u'd', u"d", u"dd"}, {u'H', u"h", u"hh"}, {u'h', u"h", u"hh"}};
  for (const auto& k : kKeys) {
    if (key != QChar(k.key)) continue;
    if (lead == u'$') {
      text = DatePattern(QString::fromUtf16(k.shortPattern), now);
    } else if (lead == u'&') {
      // Going through a number drops the leading zero: for 2005, "&y" turns "05" into 5 before
      // formatting.
      text = FormatD(DatePattern(QString::fromUtf16(k.shortPattern), now).toInt(), 2);
    } else {
      text = FormatS(DatePattern(QString::fromUtf16(k.longPattern), now), 2);
    }
    return true;
  }
  return false;
}

}  // namespace kelvo
