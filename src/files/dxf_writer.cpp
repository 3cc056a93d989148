// The DXF writer: header, tables and entities of a release-12 file built whole in memory.
#include "files/dxf_writer.h"

#include "files/dxf_tables.h"
#include "files/save_left_out.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "text/text_layout.h"
#include "platform/angle_units.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

namespace kelvo {
namespace {

// One step into [0, 360).
double Wrap(double a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

// Colour 7, which the layers are given, shows white on a dark screen and black on paper: only
// texts of those colours keep theirs.
bool LayerColourText(uint32_t colour) { return colour == 0x000000 || colour == 0xFFFFFF; }

// A dimension's angle ends in the half-width semi-voiced mark, which stands for the degree sign:
// after a digit it becomes the degree sign itself, which the code page holds, so that a reader
// of the file sees degrees and not a kana mark.
QString DegreeSigns(const QString& s) {
  QString out = s;
  for (qsizetype i = 1; i < out.size(); ++i)
    if (out[i] == QChar(u'\uFF9F') && (out[i - 1].isDigit())) out[i] = QChar(u'\u00B0');
  return out;
}

// A text as one value line: line breaks and other control characters would end the line or
// break the pairs of the file, so each becomes a space.
QString OneLine(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c.unicode() < 0x20) c = u' ';
  return out;
}

}  // namespace

TDXF1::TDXF1(uint8_t _Papa_no, uint8_t _gl_No, const TRScale& _scale, const QStringList& _SList,
             const TRRmoziretu2& _MoziRetu)
    : Gp_Scale(_scale), Grupe_No(_gl_No), StrList(_SList), FMoziRetu(_MoziRetu) {
  const DxfPaper p = PapaSize(_Papa_no);
  Ppapa_W = p.w;
  Ppapa_H = p.h;
}

// The file is written into F's own bytes, sized ahead and doubled when full, and cut to what was
// written at the end: appending to the array line by line would go through its general insert.
// While a save streams (sink_), a full F goes to the file instead and is filled again: the same
// few cached bytes serve the whole file, where fresh memory the size of the file costs more to
// map in than the file costs to build.
void TDXF1::put(const char* bytes, qsizetype n) {
  if (F.size() - used_ < n) {
    if (sink_ && Flush()) {
      if (F.size() < n) F.resize(n);
    } else {
      F.resize(std::max(2 * F.size(), used_ + n));
    }
  }
  std::memcpy(F.data() + used_, bytes, static_cast<size_t>(n));
  used_ += n;
}

bool TDXF1::Flush() {
  if (used_ > 0 && sinkOk_) sinkOk_ = sink_->write(F.constData(), used_) == used_;
  used_ = 0;
  return sinkOk_;
}

void TDXF1::line(const QString& s) {
  // Group codes, numbers and layer names are ASCII, the same bytes in CP932: only the other texts
  // go through the code-page conversion, which costs far more than the line itself.
  bool ascii = true;
  for (QChar c : s) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    for (QChar c : s) {
      const char b = static_cast<char>(c.unicode());
      put(&b, 1);
    }
  } else {
    const QByteArray bytes = ToCp932(s);
    put(bytes.constData(), bytes.size());
  }
  put("\r\n", 2);
}

void TDXF1::line(std::string_view s) {
  put(s.data(), static_cast<qsizetype>(s.size()));
  put("\r\n", 2);
}

// The lines are put together in a small buffer and appended in one piece: a file of a million
// elements holds some ten million of them.
void TDXF1::code(int c, int width) {
  char digits[16], out[32];
  const char* end = std::to_chars(digits, digits + sizeof digits, c).ptr;
  const auto n = static_cast<int>(end - digits);
  const int pad = width > n ? width - n : 0;
  std::memset(out, ' ', static_cast<size_t>(pad));
  std::memcpy(out + pad, digits, static_cast<size_t>(n));
  std::memcpy(out + pad + n, "\r\n", 2);
  put(out, pad + n + 2);
}

void TDXF1::number(int c, double v, int width) {
  code(c, width);
  char out[kFormatGRoom + 2];
  char* end = FormatGTo(out, v);
  *end++ = '\r', *end++ = '\n';
  put(out, static_cast<qsizetype>(end - out));
}

// The header and tables write codes and integers right-aligned in three places.
void TDXF1::text(int c, const QString& v) { code(c, 3), line(v); }
void TDXF1::integer(int c, int v) { code(c, 3), code(v, 3); }
void TDXF1::real(int c, double v) { number(c, v, 3); }

void TDXF1::header(double S) {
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
  // The sheet's extent where the drawing's offset puts it; a reader of this program's own layout
  // finds its paper and scale in it again.
  text(9, "$EXTMIN");
  real(10, OutX(0, S));
  real(20, OutY(0, S));
  text(9, "$EXTMAX");
  real(10, OutX(Ppapa_W, S));
  real(20, OutY(Ppapa_H, S));
  text(9, "$LTSCALE");
  real(40, S);
  text(0, "ENDSEC");
}

void TDXF1::tables() {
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
    for (int v : e.items) number(49, v, e.itemWidth);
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

void TDXF1::lineEntity(const Rdata& d, std::string_view layer, double x1, double y1, double x2, double y2,
                       double S) {
  code(0, 0), line("LINE");
  code(8, 0), line(layer);
  code(6, 0), line(SenSyuNameBytes(d.typ));
  code(62, 0), code(ColorNo(d.col), 0);
  number(10, OutX(x1, S), 0);
  number(20, OutY(y1, S), 0);
  number(11, OutX(x2, S), 0);
  number(21, OutY(y2, S), 0);
}

void TDXF1::entity(const Rdata& d, double S, const DxfSettingsRec& options) {
  const bool curve = d.ztyp == DrSen || d.ztyp == Dren;
  if (!options.out1 && curve && d.typ == 9) {
    ++leftOut.auxiliary;
    return;
  }
  if (d.glp >= kGroups || d.lay >= kLayers) {
    ++leftOut.unwritable;
    return;
  }
  if (options.out3 == 0 && DxfRead_Check[static_cast<size_t>(LayerIndex(d.glp, d.lay))] == 0) {
    if (curve) ++leftOut.hiddenLines;
    else if (d.ztyp == DrMozi) ++leftOut.hiddenTexts;
    else if (d.ztyp == DrTen) ++leftOut.hiddenPoints;
    return;
  }
  // Written as a point it would print in the other program.
  if (SaveLeftOut::IsTemporaryPoint(d)) {
    ++leftOut.temporaryPoints;
    return;
  }
  if (d.ztyp == DrMozi && (d.no >= kTextStyles || d.s < 0 || d.s >= StrList.size() || StrList[d.s].isEmpty())) {
    ++leftOut.unwritable;
    return;
  }
  if (d.ztyp != DrSen && d.ztyp != Dren && d.ztyp != DrMozi && d.ztyp != DrTen) {
    ++leftOut.unwritable;
    return;
  }
  // Texts are written in the layer's colour: one of another colour loses it.
  if (d.ztyp == DrMozi && d.no < kTextStyles && !LayerColourText(FMoziRetu[d.no].col)) ++leftOut.textColours;
  // Pen 10 has no colour number of its own: written as 7, it comes back as pen 2.
  if (d.ztyp != DrMozi && (d.col < 1 || d.col > 9)) ++leftOut.penColours;
  leftOut.CountJwwAttributes(d);
  // "group-layer", both below 16.
  char name[8];
  char* end = std::to_chars(name, name + 3, int(d.glp)).ptr;
  *end++ = '-';
  end = std::to_chars(end, end + 3, int(d.lay)).ptr;
  const std::string_view layer(name, static_cast<size_t>(end - name));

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
        code(6, 0), line(SenSyuNameBytes(d.typ));
        code(62, 0), code(ColorNo(d.col), 0);
        number(10, OutX(d.ex1, S), 0);
        number(20, OutY(d.ey1, S), 0);
        number(40, d.r * S, 0);
        if (!whole) {
          number(50, Wrap(d.kaisikaku + d.katamuki), 0);
          number(51, Wrap(d.syurokaku + d.katamuki), 0);
        }
      } else {
        ++leftOut.ellipses;  // the file's circles and arcs are round: 31 lines stand for the curve
        std::array<Tpointdbl, 32> p{};
        ArcToPoints(p, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
        for (size_t i = 1; i < p.size(); ++i) lineEntity(d, layer, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, S);
      }
      break;
    }
    case DrMozi: {
      const QString& stored = StrList[d.s];
      // A per-text size suffix is no part of the visible text: its sizes replace the style's.
      TMoziViewobj view;
      const Rmoziretu2& base = FMoziRetu[d.no];
      const bool suffix = view.wh_check(stored, base);
      const QString shown = suffix ? stored.left(stored.indexOf(QStringLiteral("##"))) : stored;
      const MoziOverrideSize size = MoziOverrideSizeOf(view, base);
      const bool tate = d.y_t == kMoziTate;
      double x = d.mx1, y = d.my1;
      if (tate) {  // the start moved half a character width across the run
        const double phi = Wrap(AngleOfVector(d.mx1, d.my1, d.mx2, d.my2) + 90) * kPi / 180;
        const double w = size.Haba * 0.1;
        x = d.mx1 + (w / 2) * std::cos(phi);
        y = d.my1 + (w / 2) * std::sin(phi);
      }
      code(0, 3), line("TEXT");
      code(8, 3), line(layer);
      number(10, OutX(x, S), 3);
      number(20, OutY(y, S), 3);
      number(40, size.takasa * 0.1 * S, 3);
      // The file's texts have no character spacing: it widens the characters instead, and a
      // reader takes it back as their width.
      if (size.Pitch != 0 && size.takasa != 0) ++leftOut.textSpacing;
      number(41, size.takasa != 0 ? (static_cast<double>(size.Haba) + size.Pitch) / size.takasa : 1.0, 3);
      number(50, tate ? Wrap(d.kakudo + 90) : d.kakudo, 3);
      code(1, 3);
      const QByteArray bytes = SaveLeftOut::ToCp932Counted(OneLine(DegreeSigns(shown)), leftOut.textsRecoded);
      line(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      if (tate) code(7, 3), line("TATEGAKI");
      break;
    }
    case DrTen:
      code(0, 3), line(options.out2 ? "CIRCLE" : "POINT");
      code(8, 3), line(layer);
      // Points carry no line type of their own; the solid one keeps the file's references defined.
      code(6, 3), line(std::string_view(kDxfSolidName));
      code(62, 3), code(ColorNo(d.col), 3);
      number(10, OutX(d.tx1, S), 3);
      number(20, OutY(d.ty1, S), 3);
      if (options.out2) number(40, 0.22 * S, 3);
      break;
    default:
      break;
  }
}

void TDXF1::Build(const TRdata& MyList, const DxfSettingsRec& options) {
  F.clear();
  leftOut = {};
  constexpr qsizetype kChunk = qsizetype(1) << 20;
  F.resize(sink_ ? kChunk : static_cast<qsizetype>(40000 + MyList.size() * 140));
  used_ = 0;
  const double S = Gp_Scale[Grupe_No < kGroups ? Grupe_No : 0];
  header(S);
  tables();
  code(0, 0), line("SECTION");
  code(2, 0), line("ENTITIES");
  for (const Rdata& d : MyList) entity(d, S, options);
  code(0, 0), line("ENDSEC");
  code(0, 0), line("EOF");
  F.truncate(used_);
}

DrawingFileResult TDXF1::DataOut(const QString& _FileName, const TRdata& MyList, const DxfSettingsRec& options) {
  QString reason;
  const auto produce = [&](QIODevice& file, QString& /*why: the file's own error*/) {
    sink_ = &file;
    sinkOk_ = true;
    Build(MyList, options);
    const bool ok = Flush();
    sink_ = nullptr;
    F.clear();
    return ok;
  };
  if (!WriteFileAtomically(_FileName, produce, reason))
    return {false, QStringLiteral("%1 に保存できませんでした（%2）").arg(QFileInfo(_FileName).fileName(), reason)};
  return {true, {}};
}

namespace {

TDXF1 WriterFor(const Drawing& drawing) {
  TDXF1 w(drawing.FPapa_No, drawing.FWriteGrupe_No, drawing.FGrupe_Scale, drawing.store.FStrList,
          drawing.FMyMoziRetu);
  w.DxfRead_Check = drawing.store.FRead_Check;
  w.Offset = drawing.dxfOffset;
  return w;
}

}  // namespace

QByteArray DxfFileBytes(const Drawing& drawing, const DxfSettingsRec& options) {
  TDXF1 w = WriterFor(drawing);
  w.Build(drawing.store.Fdata, options);
  return w.F;
}

DrawingFileResult WriteDxfDrawing(const QString& path, const Drawing& drawing) {
  TDXF1 w = WriterFor(drawing);
  DrawingFileResult result = w.DataOut(path, drawing.store.Fdata, settings().dxf);
  if (result.ok) {
    w.leftOut.CountPicturesAndFills(drawing);
    // The layers are named by their group and layer numbers, which the reader takes them back by;
    // the file holds neither the user's names nor the comment, and every layer of the table is
    // written shown and editable (a reopened drawing shows them all so).
    w.leftOut.CountNames(drawing);
    w.leftOut.CountLayerStates(drawing);
    if (SaveLeftOut::Visible(drawing.JwFile_Koment)) ++w.leftOut.comments;
    w.leftOut.Report(result);
  }
  return result;
}

}  // namespace kelvo
