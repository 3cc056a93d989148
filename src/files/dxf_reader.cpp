// The DXF reader: the file's lines as group-code pairs, checked whole before anything changes,
// then the layer table, the extent's scale and the entities into the drawing.
#include "files/dxf_reader.h"

#include "files/block_placement.h"
#include "files/dxf_tables.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/format.h"
#include "platform/memory_hints.h"
#include "platform/numeric.h"
#include "text/text_layout.h"
#include "text/text_measure.h"
#include "platform/angle_units.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <map>
#include <optional>
#include <unordered_map>

namespace kelvo {
namespace {

// Larger files are refused rather than read: the pairs alone take about as much memory again.
constexpr int64_t kMaxDxfBytes = int64_t{1} << 30;
constexpr int32_t kMaxGroupCode = 1071;
// Block inserts: nesting deeper than this is not entered, and a file whose inserts would place
// more entities than the limit is refused (a few kilobytes of nested inserts could ask for more
// elements than any memory holds).
constexpr int kMaxDxfBlockDepth = 32;
constexpr int64_t kMaxDxfExpanded = 4'000'000;
// Entity kinds listed one by one in the message about what was not read; more are summed up.
constexpr size_t kMaxListedKinds = 20;
// The smallest turn of a polyline's bulged segment drawn as an arc (degrees).
constexpr double kFlattestBulgeDegrees = 0.001;

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

enum class ValueKind { Text, Real, Integer };

// What the value of a group code must be, by the code ranges of the format.
ValueKind KindOf(int32_t code) {
  if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
      (code >= 1010 && code <= 1059))
    return ValueKind::Real;
  if ((code >= 60 && code <= 79) || (code >= 90 && code <= 99) || (code >= 170 && code <= 179) ||
      (code >= 270 && code <= 289) || (code >= 1060 && code <= 1071))
    return ValueKind::Integer;
  return ValueKind::Text;
}

// "\U+XXXX" escapes of characters the file's code page cannot hold.
QString Unescape(const QString& s) {
  if (!s.contains(QStringLiteral("\\U+"))) return s;
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'\\' && i + 6 < s.size() && s[i + 1] == u'U' && s[i + 2] == u'+') {
      bool ok = false;
      const uint code = s.mid(i + 3, 4).toUInt(&ok, 16);
      if (ok && s.mid(i + 3, 4).size() == 4) {
        out += QChar(static_cast<char16_t>(code));
        i += 6;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// The lines of an MTEXT's string: paragraph breaks (\P, and the column break \N) end a line;
// formatting codes the text layout has no use for are taken out, the characters they enclose kept:
// font, height, width, tracking, slant, colour, alignment and paragraph codes up to their ";",
// underline, overline and strike switches, "{" "}" grouping. A stacked fraction keeps its parts
// with "/" between them; "\\", "\{" and "\}" stand for themselves, "\~" for a blank.
QStringList MtextLines(const QString& s) {
  QStringList lines;
  QString line;
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    if (c == u'{' || c == u'}') continue;
    if (c != u'\\' || i + 1 >= n) {
      line += c;
      continue;
    }
    const char16_t code = s[i + 1].unicode();
    switch (code) {
      case u'P': case u'N':
        lines << line;
        line.clear();
        ++i;
        break;
      case u'\\': case u'{': case u'}':
        line += QChar(code);
        ++i;
        break;
      case u'~':
        line += u' ';
        ++i;
        break;
      case u'L': case u'l': case u'O': case u'o': case u'K': case u'k':
        ++i;
        break;
      case u'A': case u'C': case u'c': case u'F': case u'f': case u'H': case u'h': case u'Q': case u'q':
      case u'T': case u't': case u'W': case u'w': case u'p': case u'S': {
        qsizetype semi = s.indexOf(u';', i + 2);
        if (semi < 0) semi = n;
        if (code == u'S') {
          for (qsizetype k = i + 2; k < semi; ++k)
            line += s[k] == u'^' || s[k] == u'#' ? QChar(u'/') : s[k];
        }
        i = semi;
        break;
      }
      default:
        line += c;  // no code this reader knows: the backslash is the text's own
        break;
    }
  }
  lines << line;
  return lines;
}

}  // namespace

class TDXFin1::Parser {
  enum class Codec { Cp932, Cp1252, Utf8 };

 public:
  Parser(TDXFin1& owner, const QByteArray& bytes, const QString& fileName)
      : r_(owner), bytes_(bytes), fileName_(QFileInfo(fileName).fileName()) {}

  DrawingFileResult run(Drawing& out) {
    paper_ = out.FPapa_No;
    if (!prepareText() || !readPairs() || !findSections()) return {false, error_};
    // Checked before anything changes: inserts that would place more than the limit refuse the file.
    bool shared = true;
    if (expandedCount(entitiesFrom_, entitiesEnd_, 0, shared) > kMaxDxfExpanded) {
      fail(QStringLiteral("ブロックを展開すると要素が%1個を超えます").arg(kMaxDxfExpanded));
      return {false, error_};
    }
    readExtents();
    readCodePage();
    readLayers();
    out_ = &out;
    readEntities();
    DrawingFileResult done{true, {}, notKept()};
    done.changed = changed();
    return done;
  }

 private:
  // A layer as its entities take it: its number in the table and the colour and line type it
  // gives them by layer (1 and 1 for a name the table does not hold).
  struct OnLayer {
    int32_t no = 1;
    uint8_t col = 1, typ = 1;
    DxfTaken colTaken = DxfTaken::AsItIs, typTaken = DxfTaken::AsItIs;
  };
  // Per-entity layer, colour and line type; nothing carries over from the entity before.
  struct Attr {
    OnLayer layer;
    // On layer "0" (so named, or no layer given): inside an insert it takes the insert's layer.
    bool zero = true;
    uint8_t col = 1, typ = 1;
    bool colSet = false, typSet = false;
    bool trueSet = false;  // a true colour, which a colour number beside it does not override
    // Colour 0 and line type BYBLOCK: inside an insert the insert's own, at the top as read.
    bool colByBlock = false, typByBlock = false;
    DxfTaken colTaken = DxfTaken::AsItIs, typTaken = DxfTaken::AsItIs;
  };
  // A polyline vertex with the bulge of the segment that starts at it.
  struct Vertex {
    double x, y, bulge;
  };
  // The extrusion direction of a planar entity (groups 210, 220, 230), the drawing's own by default.
  struct Extrusion {
    double x = 0, y = 0, z = 1;
    // Takes group 210, 220 or 230; false for any other group.
    bool take(int32_t code, double v) {
      if (code == 210) x = v;
      else if (code == 220) y = v;
      else if (code == 230) z = v;
      else return false;
      return true;
    }
  };
  struct Poly {
    Attr attr, lastAttr;
    bool closed = false;
    bool tilted = false;      // out of the drawing plane: its vertices are passed over
    bool wide = false;        // a width on the polyline or a vertex, which the lines drawn lose
    bool planar = false;      // its vertices are in its own plane's coordinates
    BlockPlacement plane{};   // those coordinates into the file's (with the scope's placement)
    int64_t count = 0;
    Vertex first{0, 0, 0}, last{0, 0, 0};
  };
  struct Block {
    double bx = 0, by = 0;    // base point
    size_t first = 0, end = 0;  // the pairs of its entities
  };

  std::string_view value(const DxfPair& p) const { return {text_.constData() + p.off, p.len}; }
  // A text's value with the blanks it starts and ends with (up to its line's end).
  std::string_view textValue(const DxfPair& p) const {
    if (p.len == 0) return {};
    const char* t = text_.constData();
    size_t end = p.off + p.len;
    const auto size = static_cast<size_t>(text_.size());
    while (end < size && t[end] != '\r' && t[end] != '\n' && IsBlankByte(t[end])) ++end;
    return {t + p.off - p.lead, end - (p.off - p.lead)};
  }
  double real(const DxfPair& p) const {
    double v = 0;
    TryAsciiToFloat(value(p), v);
    return v;
  }
  int64_t integer(const DxfPair& p) const {
    int64_t v = 0;
    TryAsciiToInt(value(p), v);
    return v;
  }
  bool is(const DxfPair& p, int32_t code, std::string_view word) const { return p.code == code && value(p) == word; }
  double X(double x) const { return (x - minx_) / s_; }
  double Y(double y) const { return (y - miny_) / s_; }

  bool fail(const QString& why) {
    error_ = QStringLiteral("%1 はDXFファイルとして読めません：%2").arg(fileName_, why);
    return false;
  }

  // A byte-order mark chooses UTF-8 or UTF-16 (turned into UTF-8 here); otherwise the code page
  // named in the header, CP932 by default. All three keep CR, LF and blanks as single bytes.
  bool prepareText() {
    const QByteArray& b = bytes_;
    if (b.startsWith("\xEF\xBB\xBF")) {
      text_ = b.mid(3);
      codec_ = Codec::Utf8;
      bom_ = true;
    } else if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
      const bool le = b.startsWith("\xFF\xFE");
      QString s;
      s.resize((b.size() - 2) / 2);
      for (qsizetype i = 0; i < s.size(); ++i) {
        const auto lo = static_cast<uint8_t>(b[2 + 2 * i + (le ? 0 : 1)]);
        const auto hi = static_cast<uint8_t>(b[2 + 2 * i + (le ? 1 : 0)]);
        s[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
      }
      text_ = s.toUtf8();
      codec_ = Codec::Utf8;
      bom_ = true;
    } else {
      text_ = b;
    }
    if (static_cast<uint64_t>(text_.size()) >= UINT32_MAX) return fail(QStringLiteral("ファイルが大きすぎます"));
    return true;
  }

  // Splits the text into lines (CR LF, LF or CR), trims each at both ends and pairs them: a group
  // code line, then its value line. Stops after the pair 0 EOF.
  bool readPairs() {
    const char* p = text_.constData();
    size_t n = static_cast<size_t>(text_.size());
    while (n > 0 && IsBlankByte(p[n - 1])) --n;  // blank lines at the end are no pair
    size_t i = 0;
    int64_t lineNo = 0;
    bool haveCode = false;
    int32_t code = 0;
    int64_t codeLine = 0;
    bool inLwPolyline = false;
    ReserveAdvised(pairs_, n / 12);
    while (i < n) {
      size_t start = i;
      while (i < n && p[i] != '\n' && p[i] != '\r') ++i;
      size_t end = i;
      if (i < n) i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
      ++lineNo;
      const size_t lineStart = start;
      while (start < end && IsBlankByte(p[start])) ++start;
      while (end > start && IsBlankByte(p[end - 1])) --end;
      const std::string_view line(p + start, end - start);
      if (!haveCode) {
        int64_t c = 0;
        if (!TryAsciiToInt(line, c) || c < 0 || c > kMaxGroupCode)
          return fail(QStringLiteral("%1行目がグループコードではありません").arg(lineNo));
        code = static_cast<int32_t>(c);
        codeLine = lineNo;
        haveCode = true;
        continue;
      }
      haveCode = false;
      const ValueKind kind = KindOf(code);
      double real = 0;
      int64_t integer = 0;
      if ((kind == ValueKind::Real && !TryAsciiToFloat(line, real)) ||
          (kind == ValueKind::Integer && !TryAsciiToInt(line, integer)))
        return fail(QStringLiteral("%1行目（グループコード%2の値）が数値ではありません").arg(lineNo).arg(code));
      if (code == 0) inLwPolyline = line == "LWPOLYLINE";
      // A vertex takes at least eight bytes; a count beyond what is left is a broken file.
      if (code == 90 && inLwPolyline && (integer < 0 || static_cast<uint64_t>(integer) > (n - i) / 8 + 1))
        return fail(QStringLiteral("%1行目の頂点数%2がファイルの残りに収まりません").arg(lineNo).arg(integer));
      pairs_.push_back({code, static_cast<uint32_t>(start), static_cast<uint32_t>(end - start),
                        static_cast<uint32_t>(start - lineStart)});
      if (code == 0 && line == "EOF") return true;
    }
    if (haveCode)
      return fail(QStringLiteral("%1行目のグループコード%2に値の行がありません").arg(codeLine).arg(code));
    return true;
  }

  // Only the last TABLES, BLOCKS and ENTITIES sections count; each is closed by the first ENDSEC
  // after it. One pass finds the names, one more their ends, however many sections a file repeats.
  bool findSections() {
    const int32_t n = static_cast<int32_t>(pairs_.size());
    int32_t tables = -1, blocks = -1, entities = -1;
    for (int32_t i = 0; i + 1 < n; ++i) {
      if (!is(pairs_[i], 0, "SECTION")) continue;
      if (is(pairs_[i + 1], 2, "TABLES")) tables = i + 1;
      else if (is(pairs_[i + 1], 2, "BLOCKS")) blocks = i + 1;
      else if (is(pairs_[i + 1], 2, "ENTITIES")) entities = i + 1;
    }
    if (tables >= 0) {
      r_.TablesNo = tables;
      r_.TablesEndNo = endOfSection(tables);
    }
    if (entities < 0) return fail(QStringLiteral("ENTITIESセクションがありません"));
    entitiesEnd_ = static_cast<size_t>(endOfSection(entities + 1));
    if (entitiesEnd_ == pairs_.size()) return fail(QStringLiteral("ENTITIESセクションが途中で終わっています"));
    entitiesFrom_ = static_cast<size_t>(entities + 1);
    if (blocks >= 0) readBlocks(static_cast<size_t>(blocks + 1), static_cast<size_t>(endOfSection(blocks + 1)));
    return true;
  }

  // The first ENDSEC at or after pair `from`; the number of pairs without one.
  int32_t endOfSection(int32_t from) const {
    const int32_t n = static_cast<int32_t>(pairs_.size());
    for (int32_t j = from; j < n; ++j)
      if (is(pairs_[j], 0, "ENDSEC")) return j;
    return n;
  }

  // Every BLOCK of the BLOCKS section: its name, base point and the pairs of its entities, which
  // run to its ENDBLK (or the section's end). A name defined twice keeps its first definition.
  void readBlocks(size_t from, size_t to) {
    size_t i = from;
    while (i < to) {
      if (!is(pairs_[i], 0, "BLOCK")) {
        ++i;
        continue;
      }
      Block b;
      std::string_view name;
      const size_t head = entityEnd(i);
      for (size_t j = i + 1; j < head; ++j) {
        if (pairs_[j].code == 2) name = value(pairs_[j]);
        else if (pairs_[j].code == 10) b.bx = real(pairs_[j]);
        else if (pairs_[j].code == 20) b.by = real(pairs_[j]);
      }
      b.first = head;
      size_t j = head;
      while (j < to && !is(pairs_[j], 0, "ENDBLK") && !is(pairs_[j], 0, "BLOCK")) ++j;
      b.end = j;
      if (!name.empty()) blocks_.emplace(name, b);
      i = j < to && is(pairs_[j], 0, "ENDBLK") ? j + 1 : j;
    }
  }

  // $EXTMIN gives minx and miny, $EXTMAX maxx and maxy; their width over the sheet's is the scale.
  // A file of this program's own layout (the extent a sheet of the paper table times $LTSCALE)
  // gives back that paper and scale. A drawing whose whole extent fits the sheet at its scale is
  // centred on it; otherwise the extent's lower left corner goes to the sheet's. minx and miny
  // end as the file's coordinates of the sheet's origin, the offset the drawing keeps.
  void readExtents() {
    double maxx = 0, maxy = 0, ltscale = 0;
    bool haveMin = false, haveMax = false;
    for (size_t i = 0; i < pairs_.size(); ++i) {
      if (pairs_[i].code != 9) continue;
      if (value(pairs_[i]) == "$LTSCALE" && i + 1 < pairs_.size() && pairs_[i + 1].code == 40) {
        ltscale = real(pairs_[i + 1]);
        continue;
      }
      const bool min = value(pairs_[i]) == "$EXTMIN", max = value(pairs_[i]) == "$EXTMAX";
      if (!min && !max) continue;
      (min ? haveMin : haveMax) = true;
      for (size_t j = i + 1; j < pairs_.size() && j <= i + 25; ++j) {
        const DxfPair& p = pairs_[j];
        if (p.code == 0 || p.code == 9) break;
        if (p.code == 10) (min ? minx_ : maxx) = real(p);
        if (p.code == 20) {
          (min ? miny_ : maxy) = real(p);
          break;
        }
      }
    }
    // Extents that are no drawing's (the "empty" marks 1e20 and -1e20 that programs write before
    // anything is drawn, a minimum beyond the maximum, sizes no scale can reach) count as absent.
    const double span = std::fabs(maxx - minx_) / r_.Ppapa_W;
    const bool usable = maxx >= minx_ && std::fabs(minx_) < 1e20 && std::fabs(miny_) < 1e20 &&
                        std::fabs(maxx) < 1e20 && span <= 1e12;
    if (!usable) minx_ = miny_ = maxx = maxy = 0;
    s_ = usable ? std::trunc(span) : 0;
    if (s_ == 0) s_ = 1;
    if (usable && std::isfinite(ltscale) && ltscale > 0 && ltscale <= 1e12) {
      // The paper the canvas has first, then the table in order: sizes shared by several numbers
      // keep the canvas's.
      const auto fits = [&](int no) {
        const DxfPaper sheet = PapaSize(no);
        return SameSize(maxx - minx_, sheet.w * ltscale, minx_, maxx) &&
               SameSize(maxy - miny_, sheet.h * ltscale, miny_, maxy);
      };
      std::optional<int> found;
      if (fits(paper_)) found = paper_;
      for (int no = 0; no <= 14 && !found; ++no)
        if (fits(no)) found = no;
      if (found) {
        paper_ = *found;
        s_ = ltscale;
        const DxfPaper sheet = PapaSize(paper_);
        r_.Ppapa_W = sheet.w;
        r_.Ppapa_H = sheet.h;
        return;
      }
    }
    const double w = (maxx - minx_) / s_, h = (maxy - miny_) / s_;
    if (usable && haveMin && haveMax && std::fabs(maxy) < 1e20 && h >= 0 && w <= r_.Ppapa_W && h <= r_.Ppapa_H) {
      minx_ -= (r_.Ppapa_W - w) / 2 * s_;
      miny_ -= (r_.Ppapa_H - h) / 2 * s_;
    }
  }

  // Equal as the writer's "%g" (15 significant digits) leaves a difference of its coordinates:
  // the error grows with the coordinates (lo, hi), not only with the size.
  static bool SameSize(double read, double expected, double lo, double hi) {
    const double scale = std::max({1.0, std::fabs(expected), std::fabs(lo), std::fabs(hi)});
    return std::fabs(read - expected) <= 1e-12 * scale;
  }

  void readCodePage() {
    if (bom_) return;
    bool unicode = false, named = false;
    for (size_t i = 0; i + 1 < pairs_.size() && !is(pairs_[i], 0, "ENDSEC"); ++i) {
      if (is(pairs_[i], 9, "$DWGCODEPAGE") && pairs_[i + 1].code == 3) {
        named = true;
        const std::string_view cp = value(pairs_[i + 1]);
        if (cp == "ANSI_1252" || cp == "ansi_1252") codec_ = Codec::Cp1252;
      }
      if (is(pairs_[i], 9, "$ACADVER") && pairs_[i + 1].code == 1 && value(pairs_[i + 1]) >= "AC1021") unicode = true;
    }
    // Releases from 2007 on hold UTF-8 whatever the code page says, before or after the release.
    if (unicode) codec_ = Codec::Utf8;
    else if (!named) guessCodePage();
  }

  // A file that names no code page is read as Japanese (CP932) unless its bytes say otherwise:
  // bytes that are no CP932, or escapes ("\U+XXXX") of characters CP932 holds, which a writer in
  // CP932 would have written as they are, mark a Western file (ANSI 1252). A file whose only other
  // characters are single-byte kana may be either: it is read as CP932, and the open says so.
  void guessCodePage() {
    const auto* b = reinterpret_cast<const uint8_t*>(text_.constData());
    const qsizetype n = text_.size();
    bool other = false, valid = true, pairs = false;
    for (qsizetype i = 0; i < n && valid; ++i) {
      const uint8_t c = b[i];
      if (c < 0x80) continue;
      other = true;
      if (c >= 0xA1 && c <= 0xDF) continue;
      const bool trail = i + 1 < n && ((b[i + 1] >= 0x40 && b[i + 1] <= 0x7E) || (b[i + 1] >= 0x80 && b[i + 1] <= 0xFC));
      if (!IsCp932LeadByte(c) || !trail) valid = false;
      pairs = true;
      ++i;
    }
    if (!other) return;
    if (!valid || EscapesCp932Holds()) {
      codec_ = Codec::Cp1252;
      codePageNote_ = QStringLiteral("文字コード：指定がなく、CP932（日本語）として読めないため、ANSI 1252（西欧）として読みました");
    } else if (!pairs) {
      codePageNote_ = QStringLiteral("文字コード：指定がないため CP932（日本語）として読みました。半角カナの文字は別の文字の誤読の場合があります");
    }
  }

  // Whether the text escapes a character CP932 could hold as it is (a letter of another script
  // that the Japanese code page has, such as Greek).
  bool EscapesCp932Holds() const {
    const QByteArrayView t(text_);
    for (qsizetype at = t.indexOf("\\U+"); at >= 0 && at + 7 <= t.size(); at = t.indexOf("\\U+", at + 3)) {
      bool ok = false;
      const uint code = QByteArray(t.sliced(at + 3, 4).data(), 4).toUInt(&ok, 16);
      if (!ok || code < 0x80) continue;
      const QString c(QChar(static_cast<char16_t>(code)));
      if (FromCp932(ToCp932(c)) == c) return true;
    }
    return false;
  }

  QString decode(std::string_view v) const {
    bool ascii = true;
    for (char c : v) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    QString s;
    if (ascii) {
      s = QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
    } else {
      const QByteArray raw(v.data(), static_cast<qsizetype>(v.size()));
      switch (codec_) {
        case Codec::Utf8: s = QString::fromUtf8(raw); break;
        case Codec::Cp1252: s = FromCodePage(raw, "CP1252"); break;
        case Codec::Cp932: s = FromCp932(raw); break;
      }
    }
    return Unescape(s);
  }

  // Every LAYER entry of the TABLES section (the table's own header, named LAYER, included as
  // entry 0), in file order; an entry's place is its layer number.
  void readLayers() {
    if (r_.TablesNo < 0) return;
    for (int32_t i = r_.TablesNo; i < r_.TablesEndNo; ++i) {
      const bool header = is(pairs_[i], 2, "LAYER") && i > 0 && is(pairs_[i - 1], 0, "TABLE");
      if (!header && !is(pairs_[i], 0, "LAYER")) continue;
      Rgaso g;
      g.LayBan = static_cast<int32_t>(layers_.size());
      for (int32_t j = i + 1; j < r_.TablesEndNo && pairs_[j].code != 0; ++j) {
        const DxfPair& p = pairs_[j];
        if (p.code == 2) g.GasoMei = value(p);
        // A negative colour marks a layer switched off; its colour is the magnitude (no pen
        // colour lies beyond -256, and the most negative number has no magnitude of its own).
        if (p.code == 62 && g.GcolTaken != DxfTaken::TrueColour) {
          const int64_t c = std::abs(std::max<int64_t>(integer(p), -256));
          g.Gcol = ColorIn(c);
          g.GcolTaken = ColorNumberKept(c) ? DxfTaken::AsItIs : DxfTaken::ColourNumber;
        }
        if (p.code == 420) {
          g.Gcol = TrueColorIn(integer(p));
          g.GcolTaken = DxfTaken::TrueColour;
        }
        if (p.code == 6) {
          g.GTyp = SenSyuIn(value(p));
          g.GTypTaken = SenSyuKnown(value(p)) ? DxfTaken::AsItIs : DxfTaken::LineType;
        }
      }
      layers_.push_back(g);
      if (!g.GasoMei.empty()) byName_.emplace(g.GasoMei, layers_.size() - 1);  // first match wins
    }
  }

  // The colour and line type an entity drawn by layer takes from its layer.
  static void byLayer(Attr& a) {
    if (!a.colSet) a.col = a.layer.col, a.colTaken = a.layer.colTaken;
    if (!a.typSet) a.typ = a.layer.typ, a.typTaken = a.layer.typTaken;
  }

  // Group 8, 62 or 6 of an entity.
  void attrPair(const DxfPair& p, Attr& a) {
    if (p.code == 8) {
      const auto it = byName_.find(value(p));
      a.zero = value(p) == "0";
      if (it != byName_.end()) {
        const Rgaso& g = layers_[it->second];
        a.layer = {g.LayBan, static_cast<uint8_t>(g.Gcol), static_cast<uint8_t>(g.GTyp), g.GcolTaken, g.GTypTaken};
      } else {
        a.layer = {a.layer.no, 1, 1, DxfTaken::AsItIs, DxfTaken::AsItIs};  // the number stays as it was
      }
      byLayer(a);
    } else if (p.code == 62) {
      const int64_t c = integer(p);
      if (c != 256 && !a.trueSet) {  // 256 is the layer's colour
        a.col = ColorIn(c), a.colSet = true;
        a.colTaken = ColorNumberKept(c) ? DxfTaken::AsItIs : DxfTaken::ColourNumber;
        a.colByBlock = c == 0;
      }
    } else if (p.code == 420) {
      a.col = TrueColorIn(integer(p)), a.colSet = a.trueSet = true;
      a.colTaken = DxfTaken::TrueColour;
    } else if (p.code == 6) {
      // The names of the by-layer and by-block line types are any case, as every table name.
      const std::string_view name = value(p);
      const auto named = [&](std::string_view word) {
        return std::equal(name.begin(), name.end(), word.begin(), word.end(),
                          [](char x, char y) { return (x >= 'a' && x <= 'z' ? x - 32 : x) == y; });
      };
      if (!named("BYLAYER")) {
        a.typ = SenSyuIn(name), a.typSet = true;
        a.typTaken = SenSyuKnown(name) ? DxfTaken::AsItIs : DxfTaken::LineType;
        a.typByBlock = named("BYBLOCK");
      }
    }
  }

  // Where the entities being read go. At top level they stand where the file puts them; inside an
  // insert the placement carries them (composed through nested inserts). An entity in a block keeps
  // its own layer, unless it lies on layer "0", which stands for the layer of the insert placing it
  // (that insert's own, or for one itself on "0" the layer it took in turn); drawn by layer it then
  // takes that layer's colour and line type. A dimension's entities all go to the dimension's layer.
  enum class ScopeKind : uint8_t { Top, Insert, Dimension };
  struct Scope {
    ScopeKind kind = ScopeKind::Top;
    const BlockPlacement* placement = nullptr;
    OnLayer layer;  // what layer "0" stands for (inside a dimension: the dimension's layer)
    int depth = 0;
    // The colour and line type of the insert, which its entities drawn by block take.
    uint8_t col = 1, typ = 1;
    DxfTaken colTaken = DxfTaken::AsItIs, typTaken = DxfTaken::AsItIs;
  };

  // An entity's layer, colour and line type as the scope resolves them: layer "0" and by block.
  static Attr Resolved(Attr a, const Scope& sc) {
    if (sc.kind == ScopeKind::Top) return a;
    if (a.zero) {
      a.layer = sc.layer;
      byLayer(a);
    }
    if (a.colByBlock) a.col = sc.col, a.colTaken = sc.colTaken;
    if (a.typByBlock) a.typ = sc.typ, a.typTaken = sc.typTaken;
    return a;
  }

  bool takeExtrusion(const DxfPair& p, Extrusion& n) const {
    return (p.code == 210 || p.code == 220 || p.code == 230) && n.take(p.code, real(p));
  }

  // What an entity's own coordinates are in the file's: the plane of an extrusion direction
  // mapped by the arbitrary-axis rule. Nothing for the drawing's own direction; `tilted` is set
  // when the plane is not the drawing's (its figures would not be drawn true), the entity then
  // being passed over. A direction of no length counts as the drawing's.
  static std::optional<BlockPlacement> OwnPlane(const Extrusion& n, bool& tilted) {
    tilted = false;
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
    const double nx = n.x / len, ny = n.y / len, nz = n.z / len;
    if (std::hypot(nx, ny) > 1e-9) {
      tilted = true;
      return std::nullopt;
    }
    if (nz > 0 && nx == 0 && ny == 0) return std::nullopt;
    // The plane's x axis: the world's y (or z, for a direction near it) crossed with the direction;
    // its y axis: the direction crossed with that.
    double ax, ay, az;
    if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) ax = nz, ay = 0, az = -nx;
    else ax = -ny, ay = nx, az = 0;
    const double al = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= al, ay /= al, az /= al;
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
    // The drawing sees the plane from above: the axes' x and y parts.
    return BlockPlacement{ax, bx, ay, by, 0, 0};
  }

  // The scope for an entity with extrusion n: its own plane's coordinates placed into the scope's
  // through `storage`. False (and the entity counted as passed over) when it is tilted.
  bool planeScope(const Extrusion& n, const Scope& sc, Scope& out, BlockPlacement& storage,
                  std::string_view kind) {
    bool tilted = false;
    const std::optional<BlockPlacement> own = OwnPlane(n, tilted);
    if (tilted) {
      passedOver(kind);
      return false;
    }
    out = sc;
    if (own) {
      storage = sc.placement ? sc.placement->after(*own) : *own;
      out.placement = &storage;
    }
    return true;
  }

  // The group * 16 + layer of a layer-table entry's number: entry 1 is group 0 layer 0, and the
  // numbers run round the 256 places (entry 0 is group 15 layer 15, entry 257 group 0 layer 0).
  static int LayerPlace(int32_t layerNo) { return (static_cast<uint8_t>(layerNo) + 255) % 256; }

  // The layer, colour and line type of `a` (resolved by the scope) in `d`.
  static void place(Rdata& d, const Attr& a, const Scope& sc) {
    const int n = LayerPlace(sc.kind == ScopeKind::Dimension ? sc.layer.no : a.layer.no);
    d.glp = static_cast<uint8_t>(n / 16);
    d.lay = static_cast<uint8_t>(n % 16);
    d.col = a.col;
    d.typ = a.typ;
  }

  // From the file's units to the sheet's millimetres: the extent's corner to the sheet's, lengths
  // over the scale.
  void toSheet(Rdata& d) const {
    switch (d.ztyp) {
      case DrSen:
        d.x1 = X(d.x1), d.y1 = Y(d.y1), d.x2 = X(d.x2), d.y2 = Y(d.y2);
        break;
      case Dren:
        d.ex1 = X(d.ex1), d.ey1 = Y(d.ey1), d.r /= s_;
        break;
      case DrTen:
        d.tx1 = X(d.tx1), d.ty1 = Y(d.ty1);
        break;
      default:
        break;
    }
  }

  // Stores a line, arc or point given in the file's units of the scope.
  void commit(Rdata d, const Attr& own, const Scope& sc) {
    const Attr a = Resolved(own, sc);
    place(d, a, sc);
    if (d.ztyp != DrTen && (d.typ < 1 || d.typ > 9)) d.typ = 1;
    if (sc.placement && !PlaceElement(d, *sc.placement)) return;
    toSheet(d);
    // What the drawing shows otherwise than the file gives it, counted for the open's list: a
    // colour number without a pen of its own, a true colour, and (for lines and arcs, which draw
    // one) a line type the table does not know.
    if (a.colTaken == DxfTaken::ColourNumber) ++otherColourNumbers_;
    if (a.colTaken == DxfTaken::TrueColour) ++trueColours_;
    if (d.ztyp != DrTen && a.typTaken == DxfTaken::LineType) ++otherLineTypes_;
    out_->store.Filedata_add(d);
  }

  void addLine(const Attr& a, const Scope& sc, double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    commit(d, a, sc);
  }

  // A polyline segment from (x1, y1) to (x2, y2): a line, or with a bulge (the tangent of a
  // quarter of the included angle, positive counter-clockwise) the arc it describes.
  void addSegment(const Attr& a, const Scope& sc, double x1, double y1, double x2, double y2, double bulge) {
    const double chord = std::hypot(x2 - x1, y2 - y1);
    const double included = 4 * std::atan(std::fabs(bulge));  // radians, (0, 2pi)
    // An arc flatter than a thousandth of a degree is its chord: as an arc its ends would be one
    // angle, which the drawing takes for a whole circle of a radius beyond any sheet.
    if (!(included * 180 / kPi >= kFlattestBulgeDegrees) || !std::isfinite(bulge) || !(chord > 0)) {
      addLine(a, sc, x1, y1, x2, y2);
      return;
    }
    const double r = chord / (2 * std::sin(included / 2));
    const double toward = std::atan2(y2 - y1, x2 - x1) + (bulge > 0 ? 1 : -1) * (kPi - included) / 2;
    const double cx = x1 + r * std::cos(toward), cy = y1 + r * std::sin(toward);
    const double a1 = AngleOfVector(cx, cy, x1, y1), a2 = AngleOfVector(cx, cy, x2, y2);
    Rdata d;
    d.ztyp = Dren;
    d.henpei = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r;
    // The arc runs counter-clockwise: from the first vertex for a positive bulge, else from the second.
    d.kaisikaku = bulge > 0 ? a1 : a2;
    d.syurokaku = bulge > 0 ? a2 : a1;
    if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    commit(d, a, sc);
  }

  // The end of the entity that starts at pair i: its next group 0.
  size_t entityEnd(size_t i) const {
    size_t j = i + 1;
    while (j < pairs_.size() && pairs_[j].code != 0) ++j;
    return j;
  }

  void readEntities() {
    Drawing& dr = *out_;
    dr.store.All_clear();
    // One element per entity is the common case; growing the list by doubling would copy it often.
    size_t entities = 0;
    for (size_t j = entitiesFrom_; j < entitiesEnd_; ++j) entities += pairs_[j].code == 0;
    dr.store.Fdata.reserve(entities);
    readRange(entitiesFrom_, entitiesEnd_, Scope{});
    dr.FPapa_No = static_cast<uint8_t>(paper_);
    dr.FGrupe_Scale.fill(s_);
    dr.dxfOffset = {minx_, miny_};
    dr.FWriteGrupe_No = 0;
    dr.FWriteReiya_No = 0;
    dr.layerBar.LGCheck.fill(2);
    dr.layerBar.LCheck.fill(2);
    dr.layerBar.FR_ban.fill(0);
    dr.store.FRead_Check.fill(2);
    dr.store.senmozikaku();
    dr.store.Dcls();
    dr.FMyMoziRetu = r_.MyMoziRetu;
    nameLayers(dr);
  }

  // The names of the file's layers go to the group and layer their entities go to, so that a
  // save to a format holding names keeps them. The names this program's own files give ("0-0" ..
  // "15-15", each at its own place) are none a user gave. A name repeated in the table names only
  // the first entry, which its entities take. A table of more than 256 layers shares the places:
  // the first name keeps one, and the names that find their place taken are said.
  void nameLayers(Drawing& dr) {
    dr.names.layer.fill(QString());
    dr.names.group.fill(QString());
    std::array<bool, kGroups * kLayers> named{};
    for (size_t k = 0; k < layers_.size(); ++k) {
      const Rgaso& g = layers_[k];
      if (g.GasoMei.empty()) continue;
      const auto first = byName_.find(g.GasoMei);
      if (first == byName_.end() || first->second != k) continue;
      const int n = LayerPlace(g.LayBan);
      const QString name = decode(g.GasoMei);
      if (name == QStringLiteral("%1-%2").arg(n / kLayers).arg(n % kLayers)) continue;
      if (named[static_cast<size_t>(n)]) {
        passedOver("レイヤ名");
        continue;
      }
      named[static_cast<size_t>(n)] = true;
      dr.names.layer[static_cast<size_t>(n)] = name;
    }
  }

  // The entities of pairs [from, to) of the scope.
  void readRange(size_t from, size_t to, const Scope& sc) {
    size_t i = from;
    while (i < to) {
      const DxfPair& p = pairs_[i];
      if (p.code != 0) {
        ++i;
        continue;
      }
      const size_t end = entityEnd(i);
      if (end >= pairs_.size()) break;  // an entity with no group 0 after it is not committed
      const std::string_view w = value(p);
      if (w == "LINE") lineEntity(i, end, sc);
      else if (w == "CIRCLE" || w == "ARC") arcEntity(i, end, w == "ARC", sc);
      else if (w == "TEXT" || w == "MTEXT" || w == "ATTRIB") textEntity(i, end, w, sc);
      else if (w == "POINT") pointEntity(i, end, sc);
      else if (w == "ELLIPSE") ellipseEntity(i, end, sc);
      else if (w == "LWPOLYLINE") lwPolylineEntity(i, end, sc);
      else if (w == "POLYLINE") polylineHeader(i, end, sc);
      else if (w == "VERTEX") vertexEntity(i, end, sc);
      else if (w == "SEQEND") seqendEntity(sc);
      else if (w == "INSERT" || w == "DIMENSION") blockReference(i, end, w == "DIMENSION", sc);
      // An attribute template in a block is no content of the drawing (its inserts carry the
      // values as ATTRIBs); one in the drawing itself shows its tag, which is not read. Viewports
      // are no content either.
      else if (w == "ATTDEF") {
        if (sc.kind == ScopeKind::Top) passedOver(w);
      } else if (w != "VIEWPORT" && w != "ENDBLK" && w != "ENDSEC") passedOver(w);
      i = end;
    }
  }

  void passedOver(std::string_view kind) {
    if (kind.size() > 32) kind = kind.substr(0, 32);
    ++passedOver_[std::string(kind)];
  }

  // An INSERT (name, insertion point, scale factors, rotation) or a DIMENSION (its block drawn
  // where its insertion point, 0 0 when absent, puts it): the block's entities placed.
  void blockReference(size_t i, size_t end, bool dimension, const Scope& sc) {
    Attr a;
    std::string_view name;
    double x = 0, y = 0, sx = 1, sy = 1, rotation = 0;
    Extrusion n;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      if (p.code == 2) name = value(p);
      else if (!dimension && takeExtrusion(p, n)) continue;
      else if (p.code == (dimension ? 12 : 10)) x = real(p);
      else if (p.code == (dimension ? 22 : 20)) y = real(p);
      else if (!dimension && p.code == 41) sx = real(p);
      else if (!dimension && p.code == 42) sy = real(p);
      else if (!dimension && p.code == 50) rotation = real(p);
      else attrPair(p, a);
    }
    const std::string_view kind = dimension ? "DIMENSION" : "INSERT";
    const auto found = blocks_.find(name);
    if (found == blocks_.end() || sc.depth >= kMaxDxfBlockDepth ||
        std::find(open_.begin(), open_.end(), name) != open_.end()) {
      passedOver(kind);
      return;
    }
    const Block& b = found->second;
    bool tilted = false;
    const std::optional<BlockPlacement> plane = OwnPlane(n, tilted);
    if (tilted) {
      passedOver(kind);
      return;
    }
    // An insert's point and angle are in its own plane, which then carries the whole block.
    const BlockPlacement inPlane = dimension ? BlockPlacement::Insert(x, y, 1, 1, 0)
                                             : BlockPlacement::Insert(x, y, sx, sy, rotation, b.bx, b.by);
    const BlockPlacement own = plane ? plane->after(inPlane) : inPlane;
    const BlockPlacement placement = sc.placement ? sc.placement->after(own) : own;
    if (!placement.finite() || placement.degenerate()) {
      passedOver(kind);
      return;
    }
    const Attr drawn = Resolved(a, sc);
    Scope inner;
    inner.kind = dimension || sc.kind == ScopeKind::Dimension ? ScopeKind::Dimension : ScopeKind::Insert;
    inner.placement = &placement;
    inner.layer = sc.kind == ScopeKind::Dimension ? sc.layer : drawn.layer;
    inner.depth = sc.depth + 1;
    inner.col = drawn.col, inner.typ = drawn.typ;
    inner.colTaken = drawn.colTaken, inner.typTaken = drawn.typTaken;
    // A polyline cut by the insert (no valid file has one there) is not joined across it.
    const Poly outer = poly_;
    poly_ = Poly{};
    open_.push_back(name);
    readRange(b.first, b.end, inner);
    open_.pop_back();
    poly_ = outer;
  }

  // How many entities the references among pairs [from, to) place, counted as the expansion
  // places them (a block being expanded is not entered again, nesting is cut at the same depth), up
  // to just past the limit. A block's count serves its next references only when it did not depend
  // on where the block was reached (nothing cut, no block above it met again); otherwise it is
  // counted again, which the limit keeps short.
  int64_t expandedCount(size_t from, size_t to, int depth, bool& shared) {
    int64_t n = 0;
    for (size_t i = from; i < to && n <= kMaxDxfExpanded; ++i) {
      if (pairs_[i].code != 0) continue;
      if (depth > 0) ++n;  // the file's own entities are bounded by its size
      if (value(pairs_[i]) != "INSERT" && value(pairs_[i]) != "DIMENSION") continue;
      std::string_view name;
      for (size_t j = i + 1; j < pairs_.size() && pairs_[j].code != 0; ++j)
        if (pairs_[j].code == 2) name = value(pairs_[j]);
      const auto found = blocks_.find(name);
      if (found == blocks_.end()) continue;
      if (depth >= kMaxDxfBlockDepth || std::find(open_.begin(), open_.end(), name) != open_.end()) {
        shared = false;
        continue;
      }
      if (const auto memo = counted_.find(name); memo != counted_.end()) {
        n += memo->second;
        continue;
      }
      open_.push_back(name);
      bool innerShared = true;
      const int64_t inner = expandedCount(found->second.first, found->second.end, depth + 1, innerShared);
      open_.pop_back();
      if (innerShared) counted_.emplace(name, inner);
      else shared = false;
      n += inner;
    }
    return std::min(n, kMaxDxfExpanded + 1);
  }

  void lineEntity(size_t i, size_t end, const Scope& sc) {
    Attr a;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      switch (p.code) {
        case 10: x1 = real(p); break;
        case 20: y1 = real(p); break;
        case 11: x2 = real(p); break;
        case 21: y2 = real(p); break;
        default: attrPair(p, a);
      }
    }
    addLine(a, sc, x1, y1, x2, y2);
  }

  void arcEntity(size_t i, size_t end, bool arc, const Scope& sc) {
    Attr a;
    Rdata d;
    Extrusion n;
    d.ztyp = Dren;
    d.henpei = 1;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      switch (p.code) {
        case 10: d.ex1 = real(p); break;
        case 20: d.ey1 = real(p); break;
        case 40: d.r = real(p); break;
        case 50: if (arc) d.kaisikaku = real(p); break;
        case 51: if (arc) d.syurokaku = real(p); break;
        default: if (!takeExtrusion(p, n)) attrPair(p, a);
      }
    }
    Scope own;
    BlockPlacement plane;
    if (!planeScope(n, sc, own, plane, arc ? "ARC" : "CIRCLE")) return;
    commit(d, a, own);
  }

  // An ELLIPSE: centre and major axis in the file's own coordinates, the minor axis `ratio` times
  // as long, start and end parameters in radians (a whole turn between them, or none, the whole
  // figure). The parameters run counter-clockwise about the extrusion, so one turned over (0 0 -1)
  // runs the other way in the drawing. Out of the drawing's plane, or flat, it is passed over.
  void ellipseEntity(size_t i, size_t end, const Scope& sc) {
    Attr a;
    Extrusion n;
    double cx = 0, cy = 0, mx = 0, my = 0, ratio = 1, t0 = 0, t1 = 2 * kPi;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      switch (p.code) {
        case 10: cx = real(p); break;
        case 20: cy = real(p); break;
        case 11: mx = real(p); break;
        case 21: my = real(p); break;
        case 40: ratio = real(p); break;
        case 41: t0 = real(p); break;
        case 42: t1 = real(p); break;
        default: if (!takeExtrusion(p, n)) attrPair(p, a);
      }
    }
    bool tilted = false;
    const bool over = OwnPlane(n, tilted).has_value();
    const double major = std::hypot(mx, my);
    if (tilted || !(major > 0) || !(ratio > 0) || !std::isfinite(major * ratio) || !std::isfinite(t0) ||
        !std::isfinite(t1)) {
      passedOver("ELLIPSE");
      return;
    }
    Rdata d;
    d.ztyp = Dren;
    d.ex1 = cx, d.ey1 = cy;
    d.r = major, d.henpei = ratio;
    d.katamuki = AngleOfVector(0, 0, mx, my);
    double from = t0 * 180 / kPi, to = t1 * 180 / kPi;
    if (over) {
      const double start = from;
      from = -to, to = -start;
    }
    if (ratio > 1) {  // the axis given is the shorter: the figure's own runs a quarter turn on
      d.r = major * ratio, d.henpei = 1 / ratio;
      d.katamuki += 90, from -= 90, to -= 90;
    }
    d.katamuki = NormalizeAngle(d.katamuki);
    if (std::fabs(std::remainder(t1 - t0, 2 * kPi)) > 1e-9) {
      d.kaisikaku = NormalizeAngle(from);
      d.syurokaku = NormalizeAngle(to);
    }
    commit(d, a, sc);
  }

  void pointEntity(size_t i, size_t end, const Scope& sc) {
    Attr a;
    Rdata d;
    d.ztyp = DrTen;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      if (p.code == 10) d.tx1 = real(p);
      else if (p.code == 20) d.ty1 = real(p);
      else attrPair(p, a);
    }
    commit(d, a, sc);
  }

  // TEXT, MTEXT or ATTRIB (an insert's attribute value, drawn like a TEXT unless it is hidden).
  // A TEXT's point and angle are in the plane of its extrusion; an MTEXT's point is the file's
  // own, its angle (when no direction is given) in its plane. An MTEXT becomes one text per line of
  // its paragraphs, each a line spacing below the one before, placed by its attachment point.
  void textEntity(size_t i, size_t end, std::string_view kind, const Scope& outer) {
    const bool mtext = kind == "MTEXT";
    Attr a;
    Extrusion n;
    double x = 0, y = 0, h = 2.5, f = 1, angle = 0, spacing = 1;
    int64_t attach = 1;
    // A TEXT's justification: horizontal (72) and vertical (73), and the point (11, 21) that a
    // justified text is placed by; the file's first point then need not say where it stands.
    int64_t across = 0, upright = 0;
    double ax = 0, ay = 0;
    bool secondPoint = false;
    bool tate = false, hidden = false, direction = false;
    QString str, chunks;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      // What follows an embedded object's marker describes that object, not the text.
      if (p.code == 101) break;
      switch (p.code) {
        case 8: attrPair(p, a); break;
        case 10: x = real(p); break;
        case 20: y = real(p); break;
        case 40: h = real(p); break;
        case 41: if (!mtext) f = real(p); break;
        case 44: if (mtext) spacing = real(p); break;
        case 50: angle = real(p); break;
        case 70: hidden = kind == "ATTRIB" && (integer(p) & 1) != 0; break;
        case 71: if (mtext) attach = integer(p); break;
        case 72: if (!mtext) across = integer(p); break;
        case 73: if (!mtext) upright = integer(p); break;
        case 210: case 220: case 230: takeExtrusion(p, n); break;
        case 11: case 21:
          if (!mtext) {
            (p.code == 11 ? ax : ay) = real(p);
            secondPoint = true;
          }
          if (mtext) {
            double dx = 0, dy = 0;
            (p.code == 11 ? dx : dy) = real(p);
            // The direction's other half follows as the next pair when the file has both.
            if (j + 1 < end && pairs_[j + 1].code == (p.code == 11 ? 21 : 11)) {
              (p.code == 11 ? dy : dx) = real(pairs_[j + 1]);
              ++j;
            }
            angle = AngleOfVector(0, 0, dx, dy);
            direction = true;
          }
          break;
        case 3: if (mtext) chunks += decode(textValue(p)); break;
        case 1: str = decode(textValue(p)); break;
        case 7: tate = !mtext && value(p) == "TATEGAKI"; break;
        default: break;
      }
    }
    if (hidden) return;
    Scope sc;
    BlockPlacement plane;
    if (!mtext) {
      if (!planeScope(n, outer, sc, plane, kind)) return;
      if (tate || !secondPoint || (across == 0 && upright == 0)) {
        addText(str, x, y, angle, h, h * f, tate, a, sc);
        return;
      }
      // Aligned (3) and fit (5) run from the first point to the second, the text's width made to
      // fill it; aligned keeps the height in proportion.
      if (across == 3 || across == 5) {
        const double run = std::hypot(ax - x, ay - y);
        if (run > 0) {
          addText(str, x, y, AngleOfVector(x, y, ax, ay), h, h * f, tate, a, sc, 0, run, across == 3);
          return;
        }
      }
      // Otherwise the second point is where the run's left, centre or right end meets the
      // baseline, middle or top of the text.
      const double before = across == 1 || across == 4 ? 0.5 : across == 2 ? 1 : 0;
      const double drop = upright == 3 ? h : upright == 2 || (upright == 0 && across == 4) ? h / 2 : 0;
      const double t = angle * kPi / 180;
      addText(str, ax + drop * std::sin(t), ay - drop * std::cos(t), angle, h, h * f, tate, a, sc, before);
      return;
    }
    bool tilted = false;
    if (const std::optional<BlockPlacement> own = OwnPlane(n, tilted); own && !direction) {
      const double t = angle * kPi / 180, c = std::cos(t), sn = std::sin(t);
      angle = AngleOfVector(0, 0, own->a * c + own->b * sn, own->c * c + own->d * sn);
    }
    if (tilted) {
      passedOver(kind);
      return;
    }
    const QStringList lines = MtextLines(chunks + str);
    if (!std::isfinite(spacing) || spacing <= 0) spacing = 1;
    const double step = h * 5 / 3 * std::clamp(spacing, 0.25, 4.0);
    const auto count = static_cast<double>(lines.size());
    // How far the first line's foot lies below the attachment point, by the attachment's row.
    const int64_t row = attach >= 1 && attach <= 9 ? (attach - 1) / 3 : 0;
    const double first = row == 0 ? h : row == 1 ? (h - (count - 1) * step) / 2 : -(count - 1) * step;
    // How much of a line's run lies before the attachment point, by its column.
    const double before = attach >= 1 && attach <= 9 ? ((attach - 1) % 3) / 2.0 : 0;
    const double t = angle * kPi / 180, downX = std::sin(t), downY = -std::cos(t);
    for (qsizetype k = 0; k < lines.size(); ++k) {
      const double drop = first + static_cast<double>(k) * step;
      addText(lines[k], x + drop * downX, y + drop * downY, angle, h, h, false, a, outer, before);
    }
  }

  // One text element of the string s at (x, y) of the scope, height h and width w in the file's
  // units; `before` is the part of its run that lies before that point (0 from its start).
  // With `fit` (> 0) the run is made that long in the file's units, by the width alone or, when
  // `keepAspect`, by width and height together.
  void addText(const QString& str, double x, double y, double angle, double h, double w, bool tate, const Attr& a,
               const Scope& sc, double before = 0, double fit = 0, bool keepAspect = false) {
    // A text of plain blanks alone shows nothing; full-width blanks are the text's own.
    if (std::all_of(str.begin(), str.end(), [](QChar c) { return c.unicode() <= 0x20; })) return;
    Rdata d;
    d.ztyp = DrMozi;
    d.mx1 = d.mx2 = x, d.my1 = d.my2 = y, d.kakudo = angle;
    double along = 1, across = 1;
    if (sc.placement && !PlaceElement(d, *sc.placement, &along, &across)) return;
    x = X(d.mx1), y = Y(d.my1), angle = d.kakudo;
    double height = h * across / s_, width = w * along / s_;
    if (fit > 0) {
      // The run at the text's own width, measured at a width of 100 mm (a run grows with the
      // width alone): a style's 0.1 mm steps would make a small text's run miss its second point,
      // and no style is taken for a size the text does not keep.
      Rmoziretu2 probe = r_.MyMoziRetu[1];
      probe.Haba = probe.takasa = 1000;
      probe.Pitch = 0;
      const MoziMeasureResult natural = MoziMeasure(view_, str, probe, d.y_t, x, y, angle);
      const double length = std::hypot(natural.mx2 - x, natural.my2 - y) * width / 100;
      const double k = length > 0 ? fit * along / s_ / length : 1;
      if (std::isfinite(k) && k > 0) {
        if (keepAspect) height *= k;
        width *= k;
      }
    }
    uint8_t style = r_.MoziBanFind(width, height);
    const Rmoziretu2& st = r_.MyMoziRetu[style];
    place(d, Resolved(a, sc), sc);
    d.typ = 0;
    d.col = style;
    d.no = style;
    if (tate) {  // back from the file's form of a vertical text: start across the run, angle + 90
      const double sw = st.Haba * 0.1;
      const double back = (angle + 180) * kPi / 180;
      x += (sw / 2) * std::cos(back);
      y += (sw / 2) * std::sin(back);
      angle = NormalizeAngle(angle - 90);
      d.y_t = kMoziTate;
    }
    d.mx1 = x, d.my1 = y, d.kakudo = angle;
    MoziMeasureResult m = MoziMeasure(view_, str, st, d.y_t, x, y, angle);
    if (before != 0) {
      const double bx = (m.mx2 - x) * before, by = (m.my2 - y) * before;
      d.mx1 -= bx, d.my1 -= by;
      m.mx2 -= bx, m.my2 -= by;
    }
    d.mx2 = m.mx2, d.my2 = m.my2;
    d.s = static_cast<int32_t>(out_->store.FStrList.size());
    out_->store.FStrList.append(str);
    out_->store.Filedata_add(d);
  }

  // Vertices as segments (arcs where a vertex has a bulge); the closing segment only when the
  // polyline says it is closed, drawn from the first vertex to the last (the last vertex's bulge
  // then bends it, the arc the same whichever way it is read).
  void lwPolylineEntity(size_t i, size_t end, const Scope& outer) {
    Attr a;
    Extrusion n;
    bool closed = false, wide = false;
    vertices_.clear();
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      if (p.code == 10) vertices_.push_back({real(p), 0, 0});
      else if (p.code == 20) { if (!vertices_.empty()) vertices_.back().y = real(p); }
      else if (p.code == 42) { if (!vertices_.empty()) vertices_.back().bulge = real(p); }
      else if (p.code == 70) closed = (integer(p) & 1) != 0;
      else if (p.code == 40 || p.code == 41 || p.code == 43) wide = wide || real(p) != 0;
      else if (!takeExtrusion(p, n)) attrPair(p, a);
    }
    Scope sc;
    BlockPlacement plane;
    if (!planeScope(n, outer, sc, plane, "LWPOLYLINE")) return;
    // Drawn as thin lines: the width (constant or per vertex) is what the drawing cannot keep.
    if (wide) passedOver("LWPOLYLINEの幅");
    for (size_t k = 1; k < vertices_.size(); ++k) {
      const Vertex& v0 = vertices_[k - 1];
      addSegment(a, sc, v0.x, v0.y, vertices_[k].x, vertices_[k].y, v0.bulge);
    }
    if (closed) closingSegment(a, sc, vertices_.front(), vertices_.back(), vertices_.size());
  }

  // A closed polyline's last segment, from its last vertex back to the first. Two vertices close
  // only where one of their two segments bends (a circle drawn as two half arcs, a half disc):
  // two straight ones would draw the same line twice.
  void closingSegment(const Attr& a, const Scope& sc, const Vertex& first, const Vertex& last, size_t count) {
    if (count < 2 || (count == 2 && first.bulge == 0 && last.bulge == 0)) return;
    if (last.bulge != 0) addSegment(a, sc, last.x, last.y, first.x, first.y, last.bulge);
    else addLine(a, sc, first.x, first.y, last.x, last.y);
  }

  // A 2-D polyline's vertices are in the plane of its extrusion; those of 3-D polylines and
  // meshes (flags 8, 16, 64) are the file's own.
  void polylineHeader(size_t i, size_t end, const Scope& sc) {
    poly_ = Poly{};
    Extrusion n;
    int64_t flags = 0;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      if (p.code == 70) flags = integer(p);
      else if (p.code == 40 || p.code == 41) poly_.wide = poly_.wide || real(p) != 0;
      else if (!takeExtrusion(p, n)) attrPair(p, poly_.attr);
    }
    poly_.closed = (flags & 1) != 0;
    if ((flags & (8 | 16 | 64)) != 0) return;
    bool tilted = false;
    const std::optional<BlockPlacement> own = OwnPlane(n, tilted);
    if (tilted) {
      passedOver("POLYLINE");
      poly_.tilted = true;
    } else if (own) {
      poly_.planar = true;
      poly_.plane = sc.placement ? sc.placement->after(*own) : *own;
    }
  }

  // The scope of the current polyline's vertices.
  Scope polyScope(const Scope& sc) const {
    Scope out = sc;
    if (poly_.planar) out.placement = &poly_.plane;
    return out;
  }

  void vertexEntity(size_t i, size_t end, const Scope& outer) {
    if (poly_.tilted) return;
    const Scope sc = polyScope(outer);
    Attr a = poly_.attr;  // a vertex without its own layer or colour keeps its polyline's
    Vertex v{0, 0, 0};
    int64_t flags = 0;
    for (size_t j = i + 1; j < end; ++j) {
      const DxfPair& p = pairs_[j];
      if (p.code == 10) v.x = real(p);
      else if (p.code == 20) v.y = real(p);
      else if (p.code == 42) v.bulge = real(p);
      else if (p.code == 70) flags = integer(p);
      else if (p.code == 40 || p.code == 41) poly_.wide = poly_.wide || real(p) != 0;
      else attrPair(p, a);
    }
    // Spline frame points and polyface-mesh face records are not points of the drawn path.
    if ((flags & 16) != 0 || ((flags & 128) != 0 && (flags & 64) == 0)) return;
    if (poly_.count == 0) poly_.first = v;
    else addSegment(a, sc, poly_.last.x, poly_.last.y, v.x, v.y, poly_.last.bulge);
    poly_.last = v;
    poly_.lastAttr = a;
    ++poly_.count;
  }

  void seqendEntity(const Scope& outer) {
    const Scope sc = polyScope(outer);
    if (!poly_.tilted && poly_.closed)
      closingSegment(poly_.lastAttr, sc, poly_.first, poly_.last, static_cast<size_t>(poly_.count));
    if (!poly_.tilted && poly_.wide && poly_.count > 0) passedOver("POLYLINEの幅");
    poly_ = Poly{};
  }

  // What was read in another form, one a line: colours and line types changed, the code page guessed.
  QString changed() const {
    QStringList lines;
    if (otherColourNumbers_ > 0)
      lines << QStringLiteral("色番号が1〜9以外の線・円・点 %1個（線色1にしました）").arg(otherColourNumbers_);
    if (trueColours_ > 0)
      lines << QStringLiteral("トゥルーカラーの線・円・点 %1個（近い色番号の線色にしました）").arg(trueColours_);
    if (otherLineTypes_ > 0)
      lines << QStringLiteral("対応しない線種の線・円 %1個（実線にしました）").arg(otherLineTypes_);
    if (!codePageNote_.isEmpty()) lines << codePageNote_;
    return lines.join(u'\n');
  }

  // The kinds passed over with their counts, one a line in the order of their names.
  QString notKept() const {
    QStringList lines;
    int64_t more = 0;
    for (const auto& [kind, count] : passedOver_) {
      if (static_cast<size_t>(lines.size()) < kMaxListedKinds)
        lines << QStringLiteral("%1 %2個").arg(QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())))
                     .arg(count);
      else
        ++more;
    }
    if (more > 0) lines << QStringLiteral("ほか%1種類").arg(more);
    return lines.join(u'\n');
  }


  TDXFin1& r_;
  const QByteArray& bytes_;
  QString fileName_;
  QString error_;
  QByteArray text_;
  Codec codec_ = Codec::Cp932;
  bool bom_ = false;
  std::vector<DxfPair> pairs_;
  std::vector<Rgaso> layers_;
  std::unordered_map<std::string_view, size_t> byName_;
  std::unordered_map<std::string_view, Block> blocks_;
  std::unordered_map<std::string_view, int64_t> counted_;  // entities a block places, where that is fixed
  std::vector<std::string_view> open_;                     // the blocks being expanded, outermost first
  std::map<std::string, int64_t> passedOver_;              // kinds not read, by name
  int64_t otherColourNumbers_ = 0;  // elements of a colour number without a pen of its own
  int64_t trueColours_ = 0;         // elements of a true colour
  int64_t otherLineTypes_ = 0;      // lines and arcs of a line type the table does not know
  QString codePageNote_;            // how a file naming no code page was read, when that is a guess
  size_t entitiesFrom_ = 0, entitiesEnd_ = 0;
  double minx_ = 0, miny_ = 0, s_ = 1;
  int paper_ = 0;
  Drawing* out_ = nullptr;
  TMoziViewobj view_;
  std::vector<Vertex> vertices_;
  Poly poly_;
};

TDXFin1::TDXFin1(const TRRmoziretu2& _MoziRetu) : MyMoziRetu(_MoziRetu) {
  for (Rmoziretu2& st : MyMoziRetu) st.mozi_ari = 0;
}

uint8_t TDXFin1::MoziBanFind(double w, double h) {
  // Tenths of a millimetre, whole part (a hair added so that 2.9 mm is 29, not 28.999...),
  // held within what a style can store.
  const auto tenths = [](double v) {
    const double t = std::trunc(v * 10 + 1e-9);
    return static_cast<uint16_t>(std::isfinite(t) ? std::clamp(t, 0.0, 65535.0) : 0.0);
  };
  const uint16_t W = tenths(w), H = tenths(h);
  for (uint8_t i = 1; i <= 60; ++i) {
    Rmoziretu2& st = MyMoziRetu[i];
    if (st.mozi_ari == 0) {
      st.Haba = W;
      st.takasa = H;
      st.Pitch = 0;
      st.mozi_ari = 1;
      return i;
    }
    if (st.Haba == W && st.takasa == H) return i;
  }
  return 10;
}

DrawingFileResult TDXFin1::Datain(const QByteArray& bytes, const QString& fileName, Drawing& out) {
  const DxfPaper paper = PapaSize(out.FPapa_No);
  Ppapa_W = paper.w;
  Ppapa_H = paper.h;
  Parser parser(*this, bytes, fileName);
  return parser.run(out);
}

DrawingFileResult ReadDxfDrawing(const QString& path, Drawing& out) {
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(path, kMaxDxfBytes, bytes, reason))
    return {false, QStringLiteral("%1 を開けません（%2）").arg(QFileInfo(path).fileName(), reason)};
  TDXFin1 reader(out.FMyMoziRetu);
  return reader.Datain(bytes, path, out);
}

}  // namespace kelvo
