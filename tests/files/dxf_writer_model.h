// The DXF writer as it was before it wrote its numbers straight into the file's buffer, kept
// only as the model that the writer's bytes are compared with, together with the "%g" routine of
// that time.
#pragma once

#include "drawing/drawing.h"
#include "files/dxf_tables.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "settings/shared_records.h"
#include "text/text_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace kelvo::test::old_dxf {

inline std::string ToChars(double a, std::chars_format fmt, int precision) {
  std::string out(static_cast<size_t>(precision) + 400, '\0');
  auto [ptr, ec] = std::to_chars(out.data(), out.data() + out.size(), a, fmt, precision);
  if (ec != std::errc()) return {};
  out.resize(static_cast<size_t>(ptr - out.data()));
  return out;
}

// Adds one unit in the last place of a string of decimal digits; returns true when the carry ran
// out of the front (all nines), in which case the digits are now all zeros.
inline bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      digits[i] = static_cast<char>(digits[i] + 1);
      return false;
    }
  }
  return true;
}

// Keeps only the digit characters of s (drops the point of a "%f"/"%e" mantissa).
inline std::string DigitsOnly(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

// The digits of |a| (finite, > 0) in scientific form rounded half away from zero to `sig`
// significant digits: returns the digits and sets exp10 so that a ~ d.ddd x 10^exp10.
// The first print carries three guard digits, correctly rounded by the C library; only when they
// read exactly "500" can the exact expansion decide, and then the whole expansion is printed
// (a double never has more than 767 significant digits).
inline std::string SignificantDigits(double a, int sig, int& exp10) {
  auto split = [](const std::string& s, int& e) {
    size_t epos = s.find_first_of("eE");
    e = std::atoi(s.c_str() + epos + 1);
    return DigitsOnly(s.substr(0, epos));
  };
  std::string digits = split(ToChars(a, std::chars_format::scientific, sig - 1 + 3), exp10);
  std::string tail = digits.substr(static_cast<size_t>(sig));
  digits.resize(static_cast<size_t>(sig));
  bool up;
  if (tail == "500") {
    int e = 0;
    std::string exact = split(ToChars(a, std::chars_format::scientific, 800), e);
    up = exact[static_cast<size_t>(sig)] >= '5';
  } else {
    up = tail > "500";
  }
  if (up && IncrementDigits(digits)) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exp10;
  }
  return digits;
}

inline QString OldFormatG(double v, int significantDigits = 15) {
  if (!std::isfinite(v)) return (std::isnan(v) ? QStringLiteral("NAN") : v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
  if (v == 0) return QStringLiteral("0");
  const int sig = std::clamp(significantDigits, 1, 30);
  int e = 0;
  std::string d = SignificantDigits(std::fabs(v), sig, e);
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string out = v < 0 ? "-" : "";
  if (e >= sig || e < -4) {
    out += d[0];
    if (d.size() > 1) out += '.' + d.substr(1);
    out += 'E' + std::to_string(e);
  } else if (e < 0) {
    out += "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
  } else if (d.size() <= static_cast<size_t>(e) + 1) {
    out += d + std::string(static_cast<size_t>(e) + 1 - d.size(), '0');
  } else {
    out += d.substr(0, static_cast<size_t>(e) + 1) + '.' + d.substr(static_cast<size_t>(e) + 1);
  }
  return QString::fromLatin1(out);
}

inline QString OldFormatD(int64_t v, int width) {
  const QString s = QString::number(v);
  return width > 0 && s.size() < width ? s.rightJustified(width, QLatin1Char(' ')) : s;
}

class OldDxfWriter {
 public:
  OldDxfWriter(uint8_t _Papa_no, uint8_t _gl_No, const TRScale& _scale, const QStringList& _SList,
               const TRRmoziretu2& _MoziRetu);
  void Build(const TRdata& MyList, const DxfSettingsRec& options);
  QByteArray F;
  std::array<double, kGroups> Gp_Scale{};
  uint8_t Grupe_No = 0;
  double Ppapa_W = 0, Ppapa_H = 0;
  QStringList StrList;
  TRRmoziretu2 FMoziRetu{};
  int32_t LayKazu = 0;
  RRead_Check DxfRead_Check{};

 private:
  void line(const QString& s);
  void line(const char* s);
  void code(int c, int width);
  void text(int c, const QString& v);
  void integer(int c, int v);
  void real(int c, double v);
  void header(double S);
  void tables();
  void entity(const Rdata& d, double S, const DxfSettingsRec& options);
  void lineEntity(const Rdata& d, const QString& layer, double x1, double y1, double x2, double y2, double S);
};


// One step into [0, 360).
inline double Wrap(double a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

// A text as one value line: line breaks and other control characters would end the line or
// break the pairs of the file, so each becomes a space.
inline QString OneLine(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c.unicode() < 0x20) c = u' ';
  return out;
}


inline OldDxfWriter::OldDxfWriter(uint8_t _Papa_no, uint8_t _gl_No, const TRScale& _scale, const QStringList& _SList,
             const TRRmoziretu2& _MoziRetu)
    : Gp_Scale(_scale), Grupe_No(_gl_No), StrList(_SList), FMoziRetu(_MoziRetu) {
  const DxfPaper p = PapaSize(_Papa_no);
  Ppapa_W = p.w;
  Ppapa_H = p.h;
}

inline void OldDxfWriter::line(const QString& s) {
  // Group codes, numbers and layer names are ASCII, the same bytes in CP932: only the other texts
  // go through the code-page conversion, which costs far more than the line itself.
  bool ascii = true;
  for (QChar c : s) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    for (QChar c : s) F += static_cast<char>(c.unicode());
  } else {
    F += ToCp932(s);
  }
  F += "\r\n";
}

inline void OldDxfWriter::line(const char* s) {
  F += s;
  F += "\r\n";
}

inline void OldDxfWriter::code(int c, int width) { line(OldFormatD(c, width)); }

// The header and tables write codes and integers right-aligned in three places.
inline void OldDxfWriter::text(int c, const QString& v) { code(c, 3), line(v); }
inline void OldDxfWriter::integer(int c, int v) { code(c, 3), code(v, 3); }
inline void OldDxfWriter::real(int c, double v) { code(c, 3), line(OldFormatG(v)); }

inline void OldDxfWriter::header(double S) {
  text(0, "SECTION");
  text(2, "HEADER");
  text(9, "$ACADVER");
  text(1, "AC1009");
  // Names the code page of the texts, so that other programs read the Japanese texts as such.
  text(9, "$DWGCODEPAGE");
  text(3, "ANSI_932");
  text(9, "$PDMODE");
  integer(70, 32);
  text(9, "$PDSIZE");
  integer(40, 0);
  text(9, "$INSBASE");
  integer(10, 0);
  integer(20, 0);
  integer(30, 0);
  text(9, "$EXTMIN");
  real(10, 0);
  real(20, 0);
  text(9, "$EXTMAX");
  real(10, Ppapa_W * S);
  real(20, Ppapa_H * S);
  text(9, "$LTSCALE");
  real(40, S);
  text(0, "ENDSEC");
}

inline void OldDxfWriter::tables() {
  text(0, QStringLiteral("SECTION"));
  text(2, QStringLiteral("TABLES"));
  text(0, QStringLiteral("TABLE"));
  text(2, QStringLiteral("LTYPE"));
  integer(70, 9);
  struct LineTypeEntry {
    int typ;
    const char16_t* description;
    double length;
    std::vector<int> items;
    int itemWidth;  // of the 49 code lines
  };
  const LineTypeEntry entries[] = {
      {1, u"実線", 0, {}, 3},
      {2, u"点線", 2, {1, -1}, 2},
      {3, u"破線", 3, {2, -1}, 3},
      {4, u"長破線", 7, {6, -1}, 3},
      {9, u"補助線", 1, {1, -1}, 2},
      {5, u"1点線", 4.3, {4, -1, 1, -1}, 3},
      {6, u"長1点線", 6.3, {6, -1, 1, -1}, 3},
      {7, u"2点線", 4.5, {4, -1, 1, -1, 1, -1}, 3},
      {8, u"長2点線", 6.5, {6, -1, 1, -1, 1, -1}, 3},
  };
  for (const LineTypeEntry& e : entries) {
    text(0, QStringLiteral("LTYPE"));
    text(2, SenSyuName(e.typ));
    integer(70, 64);
    text(3, QString::fromUtf16(e.description));
    integer(72, 65);
    integer(73, static_cast<int>(e.items.size()));
    real(40, e.length);
    // The dash items' code takes the entry's width; their values are reals like every length.
    for (int v : e.items) code(49, e.itemWidth), line(OldFormatG(v));
  }
  text(0, QStringLiteral("ENDTAB"));

  text(0, QStringLiteral("TABLE"));
  text(2, QStringLiteral("STYLE"));
  integer(5, 3);
  text(100, QStringLiteral("AcDbSymbolTable"));
  integer(70, 2);
  struct StyleEntry {
    int handle;
    const char* name;
    int flags;
    int lastHeight;
  };
  for (const StyleEntry& e : {StyleEntry{10, "STANDARD", 64, 0}, StyleEntry{28, "TATEGAKI", 68, 1}}) {
    text(0, QStringLiteral("STYLE"));
    integer(5, e.handle);
    text(100, QStringLiteral("AcDbSymbolTableRecord"));
    text(100, QStringLiteral("AcDbTextStyleTableRecord"));
    text(2, QString::fromLatin1(e.name));
    integer(70, e.flags);
    integer(40, 0);
    integer(41, 1);
    integer(50, 0);
    integer(71, 0);
    integer(42, e.lastHeight);
    text(3, QStringLiteral("TXT"));
    text(4, QStringLiteral("BIGFONT"));
  }
  text(0, QStringLiteral("ENDTAB"));

  LayKazu = kLayers;
  text(0, QStringLiteral("TABLE"));
  text(2, QStringLiteral("LAYER"));
  integer(70, kGroups * LayKazu);
  for (int g = 0; g < kGroups; ++g) {
    for (int l = 0; l < LayKazu; ++l) {
      text(0, QStringLiteral("LAYER"));
      text(2, QStringLiteral("%1-%2").arg(g).arg(l));
      integer(70, 64);
      integer(62, 7);
      text(6, QString::fromLatin1(kDxfSolidName));
    }
  }
  text(0, QStringLiteral("ENDTAB"));
  text(0, QStringLiteral("ENDSEC"));
}

inline void OldDxfWriter::lineEntity(const Rdata& d, const QString& layer, double x1, double y1, double x2, double y2, double S) {
  code(0, 0), line("LINE");
  code(8, 0), line(layer);
  code(6, 0), line(SenSyuName(d.typ));
  code(62, 0), code(ColorNo(d.col), 0);
  code(10, 0), line(OldFormatG(x1 * S));
  code(20, 0), line(OldFormatG(y1 * S));
  code(11, 0), line(OldFormatG(x2 * S));
  code(21, 0), line(OldFormatG(y2 * S));
}

inline void OldDxfWriter::entity(const Rdata& d, double S, const DxfSettingsRec& options) {
  const bool curve = d.ztyp == DrSen || d.ztyp == Dren;
  if (!options.out1 && curve && d.typ == 9) return;
  if (d.glp >= kGroups || d.lay >= kLayers) return;
  if (options.out3 == 0 && DxfRead_Check[static_cast<size_t>(LayerIndex(d.glp, d.lay))] == 0) return;
  const QString layer = QStringLiteral("%1-%2").arg(d.glp).arg(d.lay);
  const auto number = [&](int c, double v, int width) { code(c, width), line(OldFormatG(v)); };

  switch (d.ztyp) {
    case DrSen:
      lineEntity(d, layer, d.x1, d.y1, d.x2, d.y2, S);
      break;
    case Dren: {
      const long double henpei = d.henpei;
      if (henpei > 0.9999L && henpei < 1.001L) {
        const long double sweep = static_cast<long double>(d.kaisikaku) - static_cast<long double>(d.syurokaku);
        const bool whole = std::fabs(sweep) < 0.001L || std::fabs(d.kaisikaku - d.syurokaku) == 360;
        code(0, 0), line(whole ? "CIRCLE" : "ARC");
        code(8, 0), line(layer);
        code(6, 0), line(SenSyuName(d.typ));
        code(62, 0), code(ColorNo(d.col), 0);
        number(10, d.ex1 * S, 0);
        number(20, d.ey1 * S, 0);
        number(40, d.r * S, 0);
        if (!whole) {
          number(50, Wrap(d.kaisikaku + d.katamuki), 0);
          number(51, Wrap(d.syurokaku + d.katamuki), 0);
        }
      } else {
        std::array<Tpointdbl, 32> p{};
        ArcToPoints(p, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
        for (size_t i = 1; i < p.size(); ++i) lineEntity(d, layer, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, S);
      }
      break;
    }
    case DrMozi: {
      if (d.no >= kTextStyles || d.s < 0 || d.s >= StrList.size()) return;
      const QString& stored = StrList[d.s];
      if (stored.isEmpty()) return;
      // A per-text size suffix is no part of the visible text: its sizes replace the style's.
      TMoziViewobj view;
      const Rmoziretu2& base = FMoziRetu[d.no];
      const bool suffix = view.wh_check(stored, base);
      const QString shown = suffix ? stored.left(stored.indexOf(QStringLiteral("##"))) : stored;
      const MoziOverrideSize size = MoziOverrideSizeOf(view, base);
      const bool tate = d.y_t == kMoziTate;
      double x = d.mx1, y = d.my1;
      if (tate) {  // the start moved half a character width across the run
        const double phi = Wrap(AngleOfVector(d.mx1, d.my1, d.mx2, d.my2) + 90) * std::numbers::pi / 180;
        const double w = size.Haba * 0.1;
        x = d.mx1 + (w / 2) * std::cos(phi);
        y = d.my1 + (w / 2) * std::sin(phi);
      }
      code(0, 3), line("TEXT");
      code(8, 3), line(layer);
      number(10, x * S, 3);
      number(20, y * S, 3);
      number(40, size.takasa * 0.1 * S, 3);
      number(41, size.takasa != 0 ? (static_cast<double>(size.Haba) + size.Pitch) / size.takasa : 1.0, 3);
      number(50, tate ? Wrap(d.kakudo + 90) : d.kakudo, 3);
      code(1, 3), line(OneLine(shown));
      if (tate) code(7, 3), line("TATEGAKI");
      break;
    }
    case DrTen:
      code(0, 3), line(options.out2 ? "CIRCLE" : "POINT");
      code(8, 3), line(layer);
      // Points carry no line type of their own; the solid one keeps the file's references defined.
      code(6, 3), line(kDxfSolidName);
      code(62, 3), code(ColorNo(d.col), 3);
      number(10, d.tx1 * S, 3);
      number(20, d.ty1 * S, 3);
      if (options.out2) number(40, 0.22 * S, 3);
      break;
    default:
      break;
  }
}

inline void OldDxfWriter::Build(const TRdata& MyList, const DxfSettingsRec& options) {
  F.clear();
  F.reserve(static_cast<qsizetype>(40000 + MyList.size() * 120));
  const double S = Gp_Scale[Grupe_No < kGroups ? Grupe_No : 0];
  header(S);
  tables();
  code(0, 0), line("SECTION");
  code(2, 0), line("ENTITIES");
  for (const Rdata& d : MyList) entity(d, S, options);
  code(0, 0), line("ENDSEC");
  code(0, 0), line("EOF");
}


// The model's bytes of a drawing, as DxfFileBytes gave them.
inline QByteArray Bytes(const Drawing& drawing, const DxfSettingsRec& options) {
  OldDxfWriter w(drawing.FPapa_No, drawing.FWriteGrupe_No, drawing.FGrupe_Scale, drawing.store.FStrList,
                 drawing.FMyMoziRetu);
  w.DxfRead_Check = drawing.store.FRead_Check;
  w.Build(drawing.store.Fdata, options);
  return w.F;
}

}  // namespace kelvo::test::old_dxf
