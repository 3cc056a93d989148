// A small independent model of the JWC file for the second-reading tests: a byte parser that gives
// a verdict and the file's values, the drawing those values make, and the records a drawing makes.
#pragma once

#include "drawing/drawing.h"
#include "platform/charset.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::jwc_model {

// Branches of the model, counted so that a test can see each is reached by enough inputs.
struct Reached {
  std::map<std::string, int> n;
  // A branch not seen before starts at 0 in the map, so a missing key means that it was never
  // reached.
  void hit(const std::string& what) { ++n[what]; }
};

// Parse fills the records field by field, so their layout in memory need not match the file. A
// line takes 22 bytes there, without padding.
struct Line {
  float x1, y1, x2, y2;
  uint8_t typ, col, gl, f1;
  uint16_t f2;
};
struct Arc {
  float x, y, r;
  uint16_t henpei;
  int32_t start, end, tilt;
  uint8_t typ, col, gl, f1, f2, f3;
};
// offset is kept as read but not used to find the string: Parse takes the pool texts in record
// order.
struct Text {
  float x1, y1, x2, y2;
  uint32_t offset;
  uint8_t kind, gl, yt, f1;
};
// gl comes before col here, the reverse of Line and Arc.
struct Point {
  float x, y;
  uint8_t gl, col, f1, f2;
};

// The records, pool texts and names of a file.
struct Records {
  std::vector<Line> lines;
  std::vector<Arc> arcs;
  std::vector<Text> texts;
  // strings[i] is the text of texts[i]; Parse refuses a file whose pool has too few.
  std::vector<QByteArray> strings;
  std::vector<Point> points;
  std::array<QByteArray, 256> layerNames;
  std::array<QByteArray, 16> groupNames;
};

// What the model reads out of a file.
struct File : Records {
  bool floatScales = true;
  QByteArray comment;
  // The header values are stored as doubles after narrowing to their own type, which a double
  // holds exactly. b2[0] to b2[3] are the numbers of lines, arcs, texts and points.
  std::array<double, 32> b2{};
  std::array<double, 28> b3{};
  // Elements 0 and 1 stay 0, because the two addresses are read from their raw texts and end up in
  // pool.
  std::array<double, 22> b4{};
  int64_t pool = 0;
  std::array<float, 101> kasoX{}, kasoY{};
  std::array<uint8_t, 101> kasoLay{};
  std::array<uint16_t, 11> pens{}, haba{}, height{};
  std::array<int16_t, 11> pitch{};
  std::array<double, 16> scales{};
  std::array<uint8_t, 16> sachiG{}, viewG{}, writeLay{};
  std::array<uint8_t, 256> sachiL{}, viewL{};
};

struct Verdict {
  // Set only when the whole file was read; otherwise why holds the first reason found.
  std::optional<File> file;
  std::string why;  // the model's reason for refusing
};

// How a header field is read: its narrowing, and a default for a text that is no number.
enum class K : uint8_t { I32, U8, U16, F32, Addr, First, Skip };

// The first test takes 0 to 5 and 18 out, so the last line's U8 covers 6 to 8, 10 to 13 and 19 to
// 24.
inline K B2Kind(int i) {
  if (i <= 5 || i == 18) return i <= 4 || i == 18 ? K::I32 : K::U8;
  if (i == 9 || (i >= 14 && i <= 17) || (i >= 25 && i <= 29)) return K::F32;
  if (i == 30) return K::U16;
  if (i == 31) return K::First;
  return K::U8;
}
inline K B3Kind(int i) {
  if (i == 27) return K::Skip;
  if ((i >= 4 && i <= 9) || i == 17 || i == 18) return K::U8;
  if (i == 16) return K::U16;
  return K::F32;
}
inline K B4Kind(int i) { return i <= 1 ? K::Addr : K::F32; }

// A decimal integer with an optional sign and nothing else.
inline std::optional<int64_t> Int(const QByteArray& t) {
  // "+5" and "-5" read, while "", "-" and " 5" do not. The limit of 2^40 is checked after each
  // digit, so v cannot overflow, and it leaves room for values beyond 32 bits that ParseBlock then
  // refuses or wraps.
  if (t.isEmpty()) return std::nullopt;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == static_cast<size_t>(t.size())) return std::nullopt;
  int64_t v = 0;
  for (; i < static_cast<size_t>(t.size()); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    if (v > (int64_t{1} << 40)) return std::nullopt;
  }
  return t[0] == '-' ? -v : v;
}
inline std::optional<double> Real(const QByteArray& t) {
  if (t.isEmpty()) return std::nullopt;
  const std::string s = t.toStdString();
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The number must reach the end of the text: "1.5x" is refused, and so are "nan" and "1e999",
  // which overflows to infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}
// A pool address field: up to 10 characters, its first ':' out (with the first character when
// the ':' was the sixth), blanks trimmed, read as hexadecimal.
inline std::optional<int64_t> Address(QByteArray f) {
  f = f.left(10);
  const qsizetype colon = f.indexOf(':');
  if (colon >= 0) {
    f.remove(colon, 1);
    // "0000:012A" has its ':' fifth and becomes "0000012A", which is 298. "00000:012A" has it
    // sixth, so the leading character goes too and the result is the same.
    if (colon == 5) f.remove(0, 1);
  }
  f = f.trimmed();
  if (f.isEmpty()) return std::nullopt;
  int64_t v = 0;
  for (char c : f) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v * 16 + d;
    if (v > (int64_t{1} << 40)) return std::nullopt;
  }
  return v;
}

// Reads one header block's text into `out`; false with `why` when a number does not read.
template <size_t N, typename KindOf>
bool ParseBlock(const QByteArray& block, std::array<double, N>& out, KindOf kindOf, std::array<QByteArray, N>* texts,
                std::string& why, Reached& r) {
  // The text ends at the first NUL, or at the block's end when there is none. Padding behind the
  // NUL is not looked at.
  QByteArray text = block.left(block.indexOf('\0') < 0 ? block.size() : block.indexOf('\0'));
  const QList<QByteArray> parts = text.split(',');
  if (static_cast<size_t>(parts.size()) < N) r.hit("header: fields missing at the end");
  if (static_cast<size_t>(parts.size()) > N) r.hit("header: fields beyond the last");
  for (size_t i = 0; i < N; ++i) {
    // A field missing at the end reads as "0", but an empty one between two commas stays empty and
    // is no number. The first passes where the second usually refuses the file.
    const QByteArray f = i < static_cast<size_t>(parts.size()) ? parts[static_cast<qsizetype>(i)] : QByteArray("0");
    if (texts) (*texts)[i] = f;
    switch (kindOf(static_cast<int>(i))) {
      case K::Skip:
      case K::Addr: break;
      case K::First: {
        // Only the first character counts: "12" gives 1, and "-3" gives 0 because a lone sign is
        // no number.
        const QByteArray c = f.left(1);
        const std::optional<int64_t> v = Int(c);
        out[i] = v ? static_cast<double>(*v) : 0;
        break;
      }
      case K::F32: {
        std::optional<double> v = Real(f);
        // A value too large for a float is treated as no number, since the cast below needs one in
        // range.
        if (v && std::fabs(*v) > std::numeric_limits<float>::max()) v.reset();
        if (!v) {
          // N tells the blocks apart, and 32 fields means the second block. Only its field 29 has
          // a default; elsewhere a bad real refuses the file. The break leaves the switch and the
          // loop goes on.
          if (N == 32 && i == 29) { out[i] = 1; r.hit("header: vewbai default"); break; }
          // The last number in the message is the block's field count, 32, 28 or 22, not its
          // position in the file.
          why = "header real " + std::to_string(i) + " of block " + std::to_string(N);
          return false;
        }
        out[i] = static_cast<float>(*v);
        break;
      }
      default: {
        const std::optional<int64_t> v = Int(f);
        const K k = kindOf(static_cast<int>(i));
        // A 32-bit field must fit its range, but U8 and U16 fields take any integer and wrap: 300
        // becomes 44 in a U8, and -1 becomes 255.
        if (!v || (k == K::I32 && (*v > INT32_MAX || *v < INT32_MIN))) {
          if (N == 32 && i == 30) { out[i] = 518; r.hit("header: window_haba default"); break; }
          why = "header integer " + std::to_string(i) + " of block " + std::to_string(N);
          return false;
        }
        out[i] = k == K::U8 ? static_cast<double>(static_cast<uint8_t>(*v))
                 : k == K::U16 ? static_cast<double>(static_cast<uint16_t>(*v))
                               : static_cast<double>(*v);
      }
    }
  }
  return true;
}

// Neither take() nor get() checks the size, so has() must come first for the bytes about to be
// read. One has() may cover a whole run of reads.
class Cursor {
 public:
  // Keeps a reference, so the bytes must outlive the cursor.
  explicit Cursor(const QByteArray& b) : b_(b) {}
  bool has(int64_t n) const { return n >= 0 && at_ + n <= b_.size(); }
  QByteArray take(int64_t n) {
    const QByteArray r = b_.mid(at_, n);
    at_ += n;
    return r;
  }
  template <typename T>
  T get() {
    T v;
    // Copied because values may start at odd addresses. The bytes are taken in the host's order,
    // so this needs a little-endian host to match the file.
    std::memcpy(&v, b_.constData() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  int64_t left() const { return b_.size() - at_; }

 private:
  const QByteArray& b_;
  int64_t at_ = 0;
};

inline bool Finite(float v) { return std::isfinite(v); }

// The model's reading of a whole file.
inline Verdict Parse(const QByteArray& bytes, Reached& r) {
  Verdict out;
  File f;
  Cursor c(bytes);
  // Four header blocks of 200 bytes each.
  if (!c.has(800)) return {std::nullopt, "no header"};
  const QByteArray b1 = c.take(200);
  if (!b1.startsWith("jw_cad(c)data")) return {std::nullopt, "signature"};
  f.floatScales = b1[22] == 'f';
  r.hit(f.floatScales ? "scales: float32" : "scales: uint16");
  // 144 is the 40 signature characters plus the longest comment, 104 bytes; anything more is cut
  // off and counted.
  const QByteArray text1 = b1.left(b1.indexOf('\0') < 0 ? 200 : b1.indexOf('\0'));
  f.comment = text1.mid(40, 104);
  if (text1.size() > 144) r.hit("comment: cut at 104 bytes");
  std::string why;
  std::array<QByteArray, 22> b4texts;
  // || runs from left to right, so the blocks are taken in file order, and the first one that
  // fails leaves its reason in why.
  if (!ParseBlock(c.take(200), f.b2, B2Kind, static_cast<std::array<QByteArray, 32>*>(nullptr), why, r) ||
      !ParseBlock(c.take(200), f.b3, B3Kind, static_cast<std::array<QByteArray, 28>*>(nullptr), why, r) ||
      !ParseBlock(c.take(200), f.b4, B4Kind, &b4texts, why, r))
    return {std::nullopt, why};
  const std::optional<int64_t> first = Address(b4texts[0]), last = Address(b4texts[1]);
  if (!first || !last) return {std::nullopt, "pool address"};
  // The pool's size is the distance between the two addresses: "0000:0010" and "0000:012A" give
  // 298 - 16 = 282 bytes.
  f.pool = *last - *first;
  if (f.pool < 0) return {std::nullopt, "negative pool"};
  for (int i = 0; i < 4; ++i)
    if (f.b2[i] < 0) return {std::nullopt, "negative count"};
  const int scaleBytes = f.floatScales ? 64 : 32;
  // One check for all reads down to writeLay: two float arrays of 101, 101 bytes, four 16-bit
  // arrays of 11 (88 bytes), the scales and the five byte arrays. A change to any of these arrays
  // must change this sum.
  if (!c.has(404 + 404 + 101 + 88 + scaleBytes + 16 + 256 + 16 + 256 + 16)) return {std::nullopt, "fixed part"};
  for (float& v : f.kasoX) v = c.get<float>();
  for (float& v : f.kasoY) v = c.get<float>();
  for (uint8_t& v : f.kasoLay) v = c.get<uint8_t>();
  for (uint16_t& v : f.pens) v = c.get<uint16_t>();
  for (uint16_t& v : f.haba) v = c.get<uint16_t>();
  for (uint16_t& v : f.height) v = c.get<uint16_t>();
  for (int16_t& v : f.pitch) v = c.get<int16_t>();
  for (double& v : f.scales) {
    if (f.floatScales) {
      const float s = c.get<float>();
      if (!Finite(s)) return {std::nullopt, "scale"};
      v = s;
    } else {
      v = c.get<uint16_t>();
    }
  }
  for (uint8_t& v : f.sachiG) v = c.get<uint8_t>();
  for (uint8_t& v : f.sachiL) v = c.get<uint8_t>();
  for (uint8_t& v : f.viewG) v = c.get<uint8_t>();
  for (uint8_t& v : f.viewL) v = c.get<uint8_t>();
  for (uint8_t& v : f.writeLay) v = c.get<uint8_t>();
  // Widened to 64 bits so that a count near the 32-bit limit times its record size cannot overflow
  // in has().
  const int64_t nSen = static_cast<int64_t>(f.b2[0]), nEnko = static_cast<int64_t>(f.b2[1]);
  const int64_t nMozi = static_cast<int64_t>(f.b2[2]), nTen = static_cast<int64_t>(f.b2[3]);
  if (!c.has(nSen * 22)) return {std::nullopt, "lines past the end"};
  for (int64_t i = 0; i < nSen; ++i) {
    // Values in a braced list are evaluated left to right, which keeps the reads in file order.
    // Arguments in a function call would not guarantee that.
    Line l{c.get<float>(), c.get<float>(), c.get<float>(), c.get<float>(), 0, 0, 0, 0, 0};
    l.typ = c.get<uint8_t>(), l.col = c.get<uint8_t>(), l.gl = c.get<uint8_t>(), l.f1 = c.get<uint8_t>();
    l.f2 = c.get<uint16_t>();
    // One infinity or NaN among the coordinates refuses the whole file, not just this record.
    if (!Finite(l.x1) || !Finite(l.y1) || !Finite(l.x2) || !Finite(l.y2)) return {std::nullopt, "line not finite"};
    f.lines.push_back(l);
  }
  if (!c.has(nEnko * 32)) return {std::nullopt, "arcs past the end"};
  for (int64_t i = 0; i < nEnko; ++i) {
    Arc a{c.get<float>(), c.get<float>(), c.get<float>(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    a.henpei = c.get<uint16_t>();
    a.start = c.get<int32_t>(), a.end = c.get<int32_t>(), a.tilt = c.get<int32_t>();
    a.typ = c.get<uint8_t>(), a.col = c.get<uint8_t>(), a.gl = c.get<uint8_t>();
    a.f1 = c.get<uint8_t>(), a.f2 = c.get<uint8_t>(), a.f3 = c.get<uint8_t>();
    if (!Finite(a.x) || !Finite(a.y) || !Finite(a.r)) return {std::nullopt, "arc not finite"};
    f.arcs.push_back(a);
  }
  if (!c.has(nMozi * 24)) return {std::nullopt, "texts past the end"};
  for (int64_t i = 0; i < nMozi; ++i) {
    Text t{c.get<float>(), c.get<float>(), c.get<float>(), c.get<float>(), c.get<uint32_t>(), 0, 0, 0, 0};
    t.kind = c.get<uint8_t>(), t.gl = c.get<uint8_t>(), t.yt = c.get<uint8_t>(), t.f1 = c.get<uint8_t>();
    if (!Finite(t.x1) || !Finite(t.y1) || !Finite(t.x2) || !Finite(t.y2)) return {std::nullopt, "text not finite"};
    f.texts.push_back(t);
  }
  if (!c.has(f.pool)) return {std::nullopt, "pool past the end"};
  const QByteArray pool = c.take(f.pool);
  qsizetype at = 0;
  // With the pool "AB", NUL, "C", the first text ends at 2 and the next begins at 3. No NUL
  // follows, so it ends at 4 and at becomes 5; a third text would be refused.
  for (int64_t i = 0; i < nMozi; ++i) {
    // The last text may end at the pool's end without its NUL; a text that begins there is missing.
    if (at >= pool.size()) return {std::nullopt, "pool text past the pool"};
    qsizetype nul = pool.indexOf('\0', at);
    if (nul < 0) nul = pool.size(), r.hit("pool: last text without its NUL");
    f.strings.push_back(pool.mid(at, nul - at));
    at = nul + 1;
  }
  if (at < pool.size()) r.hit("pool: bytes after the last text");
  if (!c.has(nTen * 12)) return {std::nullopt, "points past the end"};
  for (int64_t i = 0; i < nTen; ++i) {
    Point p{c.get<float>(), c.get<float>(), 0, 0, 0, 0};
    p.gl = c.get<uint8_t>(), p.col = c.get<uint8_t>(), p.f1 = c.get<uint8_t>(), p.f2 = c.get<uint8_t>();
    if (!Finite(p.x) || !Finite(p.y)) return {std::nullopt, "point not finite"};
    f.points.push_back(p);
  }
  if (!c.has(2048 + 256)) return {std::nullopt, "names past the end"};
  // A name that fills its whole entry has no NUL and is kept at full length.
  auto upToNul = [](const QByteArray& b) { return b.left(b.indexOf('\0') < 0 ? b.size() : b.indexOf('\0')); };
  for (QByteArray& n : f.layerNames) n = upToNul(c.take(8));
  for (QByteArray& n : f.groupNames) n = upToNul(c.take(16));
  // Extra bytes at the end do not refuse the file.
  if (c.left() > 0) r.hit("file: bytes after the names");
  out.file = std::move(f);
  return out;
}

}  // namespace kelvo::jwc_model
