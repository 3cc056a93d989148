// Serial label stepping and character width routines.
#include "geometry/serial_label.h"

#include "platform/charset.h"

#include <QHash>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace kelvo {
namespace {

using Sequence = std::vector<QString>;

std::vector<QString> Split(const char16_t* chars) {
  std::vector<QString> out;
  for (const char16_t* p = chars; *p; ++p) out.push_back(QString(QChar(*p)));
  return out;
}

std::vector<QString> Digits(bool fullWidth, bool withTen) {
  std::vector<QString> out;
  for (int i = 0; i < 10; ++i)
    out.push_back(QString(QChar(static_cast<char16_t>((fullWidth ? 0xFF10 : u'0') + i))));
  if (withTen) out.push_back(fullWidth ? QStringLiteral("１０") : QStringLiteral("10"));
  return out;
}

// The eighteen sequences, searched in this order. Variant 2 ends the digit sequences at 9.
const std::vector<Sequence>& Sequences(bool digitsEndAt9) {
  static const std::vector<Sequence> shared = {
      Split(u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"),
      Split(u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"),
      Split(u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ"),
      Split(u"①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳"),
      Split(u"下中上左右内外大小甲乙新増改"),
      Split(u"ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ"),
      Split(u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨ"),
      Split(u"αβγδεζηθικλμνξοπρστυφχψ"),
      Split(u"→←↑↓⇒⇔"),
      Split(u"▽△▼▲"),
      Split(u"□■◇◆"),
      Split(u"○●◎※∴"),
      Split(u"＋－×÷±><≦≧≠"),
      Split(u"㎡坪帖"),
      Split(u"東西南北"),
      Split(u"平立断"),
  };
  static const std::vector<Sequence> withTen = [] {
    std::vector<Sequence> all = shared;
    all.push_back(Digits(false, true));
    all.push_back(Digits(true, true));
    return all;
  }();
  static const std::vector<Sequence> endAt9 = [] {
    std::vector<Sequence> all = shared;
    all.push_back(Digits(false, false));
    all.push_back(Digits(true, false));
    return all;
  }();
  return digitsEndAt9 ? endAt9 : withTen;
}

// Where an entry first stands in the sequences, in their search order: the sequence and the index.
struct Place {
  const Sequence* seq;
  size_t i;
};

// Every entry of the sequences with its first place, so that a step looks its entry up once
// instead of comparing it with every entry (a row of numbered marks steps one label per mark).
// Nearly all entries are one UTF-16 unit and are found by it; the few longer ones ("10") by text.
struct SequenceIndex {
  std::unordered_map<char16_t, Place> single;
  QHash<QString, Place> longer;

  explicit SequenceIndex(const std::vector<Sequence>& sequences) {
    for (const Sequence& seq : sequences) {
      for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].size() == 1) single.try_emplace(seq[i][0].unicode(), Place{&seq, i});
        else if (!longer.contains(seq[i])) longer.insert(seq[i], {&seq, i});
      }
    }
  }
  const Place* Find(const QString& s) const {
    if (s.size() == 1) {
      const auto it = single.find(s[0].unicode());
      return it == single.end() ? nullptr : &it->second;
    }
    const auto it = longer.constFind(s);
    return it == longer.constEnd() ? nullptr : &*it;
  }
};

bool StepIn(QString& s, bool up, bool digitsEndAt9) {
  static const SequenceIndex withTen(Sequences(false));
  static const SequenceIndex endAt9(Sequences(true));
  const Place* place = (digitsEndAt9 ? endAt9 : withTen).Find(s);
  if (!place) return false;
  const Sequence& seq = *place->seq;
  const size_t n = seq.size();
  s = up ? seq[(place->i + 1) % n] : seq[(place->i + n - 1) % n];
  return true;
}

bool IsWide(QChar c, const QString& guard) {
  if (IsDoubleWidth(c.unicode())) return true;
  return !guard.isEmpty() && c.isHighSurrogate();
}

bool IsDigitChar(QChar c) {
  const QString h = ToHalfWidthForm(QString(c));
  return h.size() == 1 && h[0] >= u'0' && h[0] <= u'9';
}

// Optionally signed decimal digits and nothing else, within the signed 32-bit range.
std::optional<int64_t> ReadInt32(const QString& s) {
  int i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  if (i >= s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    v = v * 10 + (s[i].unicode() - u'0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return v;
}

// The counted value as text: one up or down, never below 0, in full-width form for a wide label.
QString Counted(int64_t v, bool up, bool wide) {
  int64_t next = up ? v + 1 : v - 1;
  if (next < 0) next = 0;
  const QString text = QString::number(next);
  return wide ? ToFullWidthForm(text) : text;
}

// A letter stepped within its alphabet, held at the ends or wrapping round.
std::optional<QChar> StepLetter(QChar c, bool up, bool wrap) {
  for (const auto& [lo, hi] : {std::pair<char16_t, char16_t>{u'A', u'Z'}, {u'a', u'z'}}) {
    const char16_t u = c.unicode();
    if (u < lo || u > hi) continue;
    if (up) return QChar(u == hi ? (wrap ? lo : hi) : static_cast<char16_t>(u + 1));
    return QChar(u == lo ? (wrap ? hi : lo) : static_cast<char16_t>(u - 1));
  }
  return std::nullopt;
}

// The first character of a label stepped: sequences first, then letters held within A..Z and
// a..z, read from the half-width form.
std::optional<QString> StepFront(const QString& first, QChar firstHalf, bool up, bool wide) {
  QString s = first;
  if (StepIn(s, up, false)) return s;
  if (const auto c = StepLetter(firstHalf, up, false)) {
    const QString t(*c);
    return wide ? ToFullWidthForm(t) : t;
  }
  return std::nullopt;
}

void StepLast(const QString& text, bool up, QString& result, bool digitsEndAt9) {
  if (text.isEmpty()) {
    result = QString();
    return;
  }
  const QString prefix = text.left(text.size() - 1);
  const QChar last = text.back();
  const bool wide = IsWide(last, text);
  QString s(last);
  if (StepIn(s, up, digitsEndAt9)) {
    result = prefix + s;
    return;
  }
  const QString c = wide ? ToHalfWidthForm(QString(last)) : QString(last);
  if (c.size() == 1) {
    if (const auto stepped = StepLetter(c[0], up, true)) {
      const QString t(*stepped);
      result = prefix + (wide ? ToFullWidthForm(t) : t);
      return;
    }
  }
  result = text;
}

}  // namespace

bool StepInSequences(QString& s, bool up) { return StepIn(s, up, false); }

void StepSerialText(const QString& text, bool up, QString& result) {
  if (text.isEmpty()) {
    result = QString();
    return;
  }
  const QString half = ToHalfWidthForm(text);
  std::optional<int64_t> w = ReadInt32(half);
  if (w && *w == -10000) w.reset();
  int p = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (!IsDigitChar(text[i])) {
      p = i + 1;
      break;
    }
  }
  const bool wide = IsWide(text[0], text);

  if (w) {
    result = Counted(*w, up, wide);
    return;
  }
  const QChar firstHalf = half.isEmpty() ? text[0] : half[0];
  if (text.size() == 1) {
    result = StepFront(text, firstHalf, up, wide).value_or(text);
    return;
  }
  if (!(firstHalf >= u'0' && firstHalf <= u'9')) {
    const auto stepped = StepFront(QString(text[0]), firstHalf, up, wide);
    result = stepped ? *stepped + text.mid(1) : text;
    return;
  }
  if (p == 0) {
    result = text;
    return;
  }
  // A leading digit run too long for a signed 32-bit number leaves the label as it is.
  const std::optional<int64_t> lead = ReadInt32(half.left(p - 1));
  if (!lead) {
    result = text;
    return;
  }
  result = Counted(*lead, up, wide) + text.mid(p - 1);
}

void StepLastChar(const QString& text, bool up, QString& result) {
  StepLast(text, up, result, false);
}

void StepLastChar2(const QString& text, bool up, QString& result) {
  StepLast(text, up, result, true);
}

void ToHalfWidth(const QString& text, QString& result) { result = ToHalfWidthForm(text); }

bool IsWideFirstChar(const QString& text, const QString& guard) {
  if (text.isEmpty()) return false;
  return IsWide(text[0], guard);
}

}  // namespace kelvo
