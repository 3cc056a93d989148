// The ruled table of clipboard text: settings, lines and cells, measuring and drawing passes.
#include "calc_objects/clipboard_table.h"

#include "calc_objects/areas/area_table_format.h"
#include "geometry/text_width_rule.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "platform/tokenizer.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

const QString kSection = QStringLiteral("Clip_set");

// Cells reading at or below this are placed as texts although they measure as numbers.
constexpr double kNoNumber = -9999999.0;
// A cell of -20000000 lies above this floor, so it widens the number width N of its column, yet it
// lies below kNoNumber and is therefore placed as a text with S.
constexpr double kMeasureFloor = -99999999.0;

// A stored index outside 0..count-1 gives the default rather than the nearest end, so a damaged
// setting cannot pick an entry past its list.
int Indexed(const MemIniFile& ini, const char* key, int def, int count) {
  const int v = ini.ReadInteger(kSection, QLatin1String(key), def);
  return v >= 0 && v < count ? v : def;
}

QString BoxText(const MemIniFile& ini, const char* key, double def) {
  return FormatG(ini.ReadFloat(kSection, QLatin1String(key), def));
}

// Unreadable and non-finite text gives the fallback; zero and negative values pass through, so
// callers that cannot use them must check.
double BoxValue(const QString& text, double fallback) {
  const double v = StrToFloatDef(text, fallback);
  return std::isfinite(v) ? v : fallback;
}

enum class Measure { All, TextsOnly, NumbersOnly };

// Holds references, so the settings and the context must outlive it. maxLength means something
// only while M_cyouHan is on.
struct Layout {
  const ClipTableSettings& s;
  const ClipImportContext& ctx;
  int style = 1;
  double maxLength = 0;
};

// CellWidth: the width a cell asks of its column; 0 for an empty, long or filtered-out cell.
double CellWidth(const Layout& l, const QString& t, Measure kind, double gL, double gR) {
  if (t.isEmpty()) return 0;
  // The limit itself already counts as long: with 11, a cell of 10 characters still widens its
  // column and one of 11 does not. Such a cell is still drawn and may run over its neighbours.
  if (l.s.M_cyouHan && t.size() >= l.maxLength) return 0;
  const std::optional<double> v = CellNumber(t);
  const bool number = v && *v > kMeasureFloor;
  if (kind == Measure::TextsOnly && number) return 0;
  if (kind == Measure::NumbersOnly && !number) return 0;
  return CharacterRuleWidth(t, l.ctx.Style(l.style)) + gL + gR;
}

// typ and col are list indexes from 0 while records count from 1, so index 1 becomes pen 2; the
// layer is taken unchanged.
Rdata Line(double x1, double y1, double x2, double y2, int typ, int col, int lay) {
  Rdata e;
  e.ztyp = DrSen;
  e.typ = static_cast<uint8_t>(typ + 1);
  e.col = static_cast<uint8_t>(col + 1);
  e.lay = static_cast<uint8_t>(lay);
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

}  // namespace

// An unknown number gives one shared empty style; it is static so that the returned reference
// stays valid.
const Rmoziretu2& ClipImportContext::Style(int no) const {
  static const Rmoziretu2 none{};
  return no >= 0 && static_cast<size_t>(no) < styles.size() ? styles[static_cast<size_t>(no)] : none;
}

ClipTableSettings ReadClipSettings(const MemIniFile& ini) {
  ClipTableSettings s;
  s.Mkiten = Indexed(ini, "Mkiten", 1, kClipAligns);
  s.Skiten = Indexed(ini, "Skiten", 2, kClipAligns);
  s.Senout = Indexed(ini, "Senout", 0, kClipLineOutputs);
  s.L_aki = BoxText(ini, "L_aki", 2);
  s.R_aki = BoxText(ini, "R_aki", 2);
  s.GaiSen_typ = Indexed(ini, "GaiSen_typ", 0, kClipLineTypes);
  s.GaiSen_col = Indexed(ini, "GaiSen_col", 1, kClipPens);
  s.Sen_Lay = Indexed(ini, "Sen_Lay", 0, kClipLayers);
  s.YokoSen_typ = Indexed(ini, "YokoSen_typ", 0, kClipLineTypes);
  s.YokoSen_col = Indexed(ini, "YokoSen_col", 0, kClipPens);
  s.TateSen_typ = Indexed(ini, "TateSen_typ", 0, kClipLineTypes);
  s.TateSen_col = Indexed(ini, "TateSen_col", 5, kClipPens);
  s.Mozi_NO = Indexed(ini, "Mozi_NO", 2, kClipStyles);
  s.Mozi_Lay = Indexed(ini, "Mozi_Lay", 0, kClipLayers);
  s.Mozi_kan = BoxText(ini, "Mozi_kan", 6);
  s.Mozi_pt = BoxText(ini, "Mozi_pt", 15);
  s.M_KeiHan = ini.ReadBool(kSection, QStringLiteral("M_KeiHan"), true);
  s.M_cyouHan = ini.ReadBool(kSection, QStringLiteral("M_cyouHan"), true);
  s.M_Maxl = BoxText(ini, "M_Maxl", 11);
  return s;
}

void WriteClipSettings(MemIniFile& ini, const ClipTableSettings& s) {
  const auto I = [&](const char* key, int v) { ini.WriteInteger(kSection, QLatin1String(key), v); };
  // Boxes hold text as typed, so an unreadable one is stored as its fallback and the file always
  // receives a number.
  const auto F = [&](const char* key, const QString& text, double fallback) {
    ini.WriteFloat(kSection, QLatin1String(key), BoxValue(text, fallback));
  };
  I("Mkiten", s.Mkiten);
  I("Skiten", s.Skiten);
  I("Senout", s.Senout);
  F("L_aki", s.L_aki, 0);
  F("R_aki", s.R_aki, 0);
  I("GaiSen_typ", s.GaiSen_typ);
  I("GaiSen_col", s.GaiSen_col);
  I("Sen_Lay", s.Sen_Lay);
  I("YokoSen_typ", s.YokoSen_typ);
  I("YokoSen_col", s.YokoSen_col);
  I("TateSen_typ", s.TateSen_typ);
  I("TateSen_col", s.TateSen_col);
  I("Mozi_NO", s.Mozi_NO);
  I("Mozi_Lay", s.Mozi_Lay);
  F("Mozi_kan", s.Mozi_kan, 6);
  F("Mozi_pt", s.Mozi_pt, 6);
  ini.WriteBool(kSection, QStringLiteral("M_KeiHan"), s.M_KeiHan);
  ini.WriteBool(kSection, QStringLiteral("M_cyouHan"), s.M_cyouHan);
  F("M_Maxl", s.M_Maxl, 11);
}

// Empty lines vanish and make no table row, but a line holding just a carriage return is not empty
// and stays as a blank row.
QStringList ClipboardLines(const QString& text) {
  QStringList lines;
  QString rest = text, piece;
  const QString lf(QChar(u'\n'));
  while (!rest.isEmpty()) {
    CutToken(rest, lf, piece);
    if (!piece.isEmpty()) lines.append(piece);
  }
  return lines;
}

// Unlike ClipboardLines this keeps empty pieces, because dropping one would shift the cells after
// it into the wrong columns.
QStringList CutPieces(const QString& text, QChar delimiter) {
  QStringList pieces;
  QString rest = text, piece;
  const QString delimiters(delimiter);
  while (!rest.isEmpty()) {
    CutToken(rest, delimiters, piece);
    pieces.append(piece);
  }
  return pieces;
}

// Full-width digits count as numbers, and commas are removed wherever they stand: "1,234" reads as
// 1234 and "1,2" as 12.
std::optional<double> CellNumber(const QString& text) {
  QString t = ToHalfWidthForm(text);
  t.remove(QLatin1Char(','));
  double v = 0;
  if (!TryStrToFloat(t, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

int AlignToBasePoint(int item) {
  switch (item) {
    case 0: return 8;
    case 2: return 3;
    default: return 6;
  }
}

Rdata PlaceText(const QString& text, const ClipImportContext& ctx, int style, int code, double angle, double x,
                double y, QStringList& strings, double extra) {
  const Rmoziretu2& st = ctx.Style(style);
  const PlacedText p = PlaceTextOfWidth(CharacterRuleWidth(text, st), StyleTextHeight(st), angle, x, y,
                                        code >= 0 && code <= 8 ? code : 0, extra);
  Rdata e;
  e.ztyp = DrMozi;
  e.no = static_cast<uint8_t>(style);
  e.kakudo = angle;
  e.mx1 = p.x1, e.my1 = p.y1, e.mx2 = p.x2, e.my2 = p.y2;
  // The index is taken before the append, so it names the slot the text is about to fill; the
  // record is meaningful only together with this string list.
  e.s = static_cast<int32_t>(strings.size());
  strings.append(text);
  return e;
}

ClipImportResult BuildTable(const QStringList& lines, const ClipTableSettings& s, const ClipImportContext& ctx) {
  ClipImportResult out;
  Layout l{s, ctx, s.Mozi_NO + 1, 0};
  if (s.M_cyouHan) {
    double m = 0;
    // Unlike the other boxes, an unreadable limit has no fallback here: the whole table is refused
    // before any record is made.
    if (!TryStrToFloat(s.M_Maxl, m)) {
      out.error = QStringLiteral("'%1' は数値ではありません。").arg(s.M_Maxl);
      return out;
    }
    l.maxLength = m;
  }
  const int textCode = AlignToBasePoint(s.Mkiten), numberCode = AlignToBasePoint(s.Skiten);
  const double gL = BoxValue(s.L_aki, 0), gR = BoxValue(s.R_aki, 0);
  double h = BoxValue(s.Mozi_kan, 6), wmin = BoxValue(s.Mozi_pt, 6);
  // A pitch of zero would stack all rows on one line. The flag reports the replacement; unreadable
  // text also becomes 6, but without the flag.
  if (h == 0) h = 6, out.rowPitchReset = true;
  if (wmin == 0) wmin = 6, out.minWidthReset = true;

  const int R = static_cast<int>(lines.size());
  std::vector<QStringList> rows;
  rows.reserve(lines.size());
  int C = 0;
  for (const QString& line : lines) {
    rows.push_back(TableCells(line));
    // The longest row sets the column count; shorter rows read as empty cells through value(c).
    C = std::max(C, static_cast<int>(rows.back().size()));
  }
  if (R == 0) return out;

  // Measuring pass.
  std::vector<double> W(C, 0), S(C, 0), N(C, 0);
  std::vector<bool> unit(C, false);
  for (const QStringList& cells : rows) {
    for (int c = 0; c < C; ++c) {
      const QString t = Trim(cells.value(c));
      // W includes the side gaps and is at least wmin, even for an empty column. S and N leave the
      // gaps out, as they measure the bare text block.
      W[c] = std::max({W[c], CellWidth(l, t, Measure::All, gL, gR), wmin});
      S[c] = std::max(S[c], CellWidth(l, t, Measure::TextsOnly, 0, 0));
      N[c] = std::max(N[c], CellWidth(l, t, Measure::NumbersOnly, 0, 0));
      // One matching cell in any row marks the whole column, which then loses the rule on its left
      // so that the unit reads together with the value before it. Any text starting with m
      // matches, "mm" as well as "M2"; the first column is exempt.
      if (s.M_KeiHan && c > 0 && (t == QStringLiteral("㎡") || ToHalfWidthForm(t).toLower().startsWith(u'm')))
        unit[c] = true;
    }
  }

  // Drawing pass, in the element order callers rely on.
  const double bottom = -R * h;
  // Senout 0 draws outline and both kinds of inner rule, 1 outline and horizontals, 2 outline and
  // verticals, 3 the outline alone, and 4 or more no lines.
  const bool outline = s.Senout < 4;
  const auto outlineLine = [&](double x1, double y1, double x2, double y2) {
    out.records.push_back(Line(x1, y1, x2, y2, s.GaiSen_typ, s.GaiSen_col, s.Sen_Lay));
  };
  double Wt = 0;
  for (int r = 0; r < R; ++r) {
    const double y = -(r + 0.5) * h;
    double x = 0;
    for (int c = 0; c < C; ++c) {
      if (c > 0) x += W[c - 1];
      QString piece = rows[r].value(c);
      const qsizetype cr = piece.indexOf(u'\r');
      if (cr >= 0) piece.remove(cr, 1);
      // The trimmed copy decides whether the cell is empty or a number; the text drawn is piece,
      // with its spaces.
      const QString t = Trim(piece);
      if (!t.isEmpty()) {
        const std::optional<double> v = CellNumber(t);
        const bool number = v && *v > kNoNumber;  // CellTextX
        const double K = number ? N[c] : S[c];
        const int code = number ? numberCode : textCode;
        // The widest text of the cell's kind is centred in the column and the others line up with
        // its edge. With x 0, W 20 and K 12, code 8 gives 4, code 3 gives 16 and code 6 gives the
        // middle, 10.
        const double tx = code == 8 ? x + (W[c] - K) / 2 : code == 3 ? x + W[c] - (W[c] - K) / 2 : x + W[c] / 2;
        Rdata e = PlaceText(piece, ctx, l.style, code, 0, tx, y, out.strings);
        e.col = static_cast<uint8_t>(l.style);
        e.lay = static_cast<uint8_t>(s.Mozi_Lay);
        out.records.push_back(e);
      }
      // Vertical lines span the full height, so they are drawn once, in between the texts of the
      // first row.
      if (r != 0) continue;
      if (c == 0) {
        if (outline) outlineLine(0, 0, 0, bottom);
      } else if ((s.Senout == 0 || s.Senout == 2) && !unit[c]) {
        out.records.push_back(Line(x, 0, x, bottom, s.TateSen_typ, s.TateSen_col, s.Sen_Lay));
      }
      if (c == C - 1) {
        Wt = x + W[c];
        if (outline) outlineLine(Wt, 0, Wt, bottom);
      }
    }
    // The top line has to wait for the end of the first row, because Wt is known only after its
    // last column.
    if (r == 0 && outline) outlineLine(0, 0, Wt, 0);
    if (r == R - 1) {
      if (outline) outlineLine(0, bottom, Wt, bottom);
    } else if (s.Senout < 2) {
      // The rule below row r; the last row has the outline's bottom line in its place, or nothing
      // when there is no outline.
      const double yl = -(r + 1) * h;
      out.records.push_back(Line(0, yl, Wt, yl, s.YokoSen_typ, s.YokoSen_col, s.Sen_Lay));
    }
  }
  return out;
}

}  // namespace kelvo
