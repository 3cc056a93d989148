// The drawing-command text writer: element lines, text sizes and base positions, rounding, and
// the file and clipboard output.
#include "shapes/command_text_writer.h"

#include "calc_objects/areas/area_table_format.h"
#include "geometry/point_angle.h"
#include "geometry/text_width_rule.h"
#include "platform/charset.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/numeric.h"

namespace kelvo {

// Collects a script line by line in SList and hands it out as bytes, a file or clipboard text. The
// constructor fixes the settings and starts the list, each DataInput call appends at most one
// line, and the output methods join whatever has gathered so far, in call order. Positions are
// taken relative to the base point, scaled unless FsuchiSyori is set, and rounded last. Colour,
// line type and layer pass through small helpers that keep, blank or replace the element's own
// value.
TParamefileobj::TParamefileobj(double _point_x, double _point_y, double _Scale,
                               std::span<const Rmoziretu2> _Mymoziretu, uint8_t _sencolSyori, uint8_t _sentypSyori,
                               uint8_t _mozinoSyori, uint8_t _marumeSyori, uint8_t _suchiSyori, uint8_t _leiyaSyori,
                               uint8_t _siteicol_no, uint8_t _siteityp_no, uint8_t _siteimozi_no,
                               uint8_t _mozikiten_no)
    : Scale(_Scale), Point_x(_point_x), Point_y(_point_y), FsencolSyori(_sencolSyori), FsentypSyori(_sentypSyori),
      FmozinoSyori(_mozinoSyori), FmarumeSyori(_marumeSyori), FsuchiSyori(_suchiSyori), FleiyaSyori(_leiyaSyori),
      Fsiteicol_no(_siteicol_no), Fsiteityp_no(_siteityp_no), Fsiteimozi_no(_siteimozi_no),
      Fmozikiten_no(_mozikiten_no) {
  // Stops at the shorter of the two tables; styles not supplied keep their zero values.
  for (size_t i = 0; i < MMymoziretu.size() && i < _Mymoziretu.size(); ++i) MMymoziretu[i] = _Mymoziretu[i];
  if (FsuchiSyori == 1) SList << QStringLiteral("#図寸に設定") << QStringLiteral("zusun_set");
  SList << QString();
}

double TParamefileobj::Rounded(double v) const {
  if (FmarumeSyori != 1) return v;
  // The nudge keeps a decimal that binary holds slightly too low from losing its last digit:
  // 2899.99999999 becomes 2900.00009999 and is cut to 2900, giving 0.29 and not 0.2899. It follows
  // the sign, so negative values are treated alike.
  const double w = v >= 0 ? 10000 * v + 0.0001 : 10000 * v - 0.0001;
  // Written as a negated comparison so that NaN also returns here and never reaches the integer
  // cut.
  if (!(std::fabs(w) < 9.0e18)) return v;  // beyond the cut's range the digits are whole already
  return static_cast<double>(Trunc(w)) / 10000;
}

// With base 100 and scale 50, a stored 103 is written as 3 when FsuchiSyori is set and as 150
// otherwise.
double TParamefileobj::X(double v) const { return FsuchiSyori != 0 ? v - Point_x : (v - Point_x) * Scale; }
double TParamefileobj::Y(double v) const { return FsuchiSyori != 0 ? v - Point_y : (v - Point_y) * Scale; }

// Setting 1 writes 0, setting 2 the fixed number, anything else the element's own colour.
int TParamefileobj::Colour(const Rdata& r) const {
  return FsencolSyori == 1 ? 0 : FsencolSyori == 2 ? Fsiteicol_no : r.col;
}
int TParamefileobj::LineType(const Rdata& r) const {
  return FsentypSyori == 1 ? 0 : FsentypSyori == 2 ? Fsiteityp_no : r.typ;
}
// -1 is also what moji_cmd uses for a line without a layer field.
int TParamefileobj::Layer(const Rdata& r) const { return FleiyaSyori == 1 ? -1 : r.lay; }

// _StrList must be the list that the element's s indexes; only texts use it.
void TParamefileobj::DataInput(const Rdata& _Rec, const QStringList& _StrList) {
  switch (_Rec.ztyp) {
    case DrSen: line_write(_Rec); break;
    case DrMozi: moji_write(_Rec, _StrList); break;
    case Dren: arc_write(_Rec); break;
    case DrTen: point_write(_Rec); break;
    default: break;
  }
}

void TParamefileobj::line_write(const Rdata& r) {
  SList << Format(QStringLiteral("line:%g:%g:%g:%g:%g:%d:%d:%d"),
                  {Rounded(X(r.x1)), Rounded(Y(r.y1)), Rounded(X(r.x2)), Rounded(Y(r.y2)), 0.0,
                   int64_t(Colour(r)), int64_t(LineType(r)), int64_t(Layer(r))});
}

void TParamefileobj::arc_write(const Rdata& r) {
  // The radius is a length, so it is scaled but not shifted by the base point; the flattening and
  // the angles are neither.
  const double radius = FsuchiSyori != 0 ? r.r : r.r * Scale;
  SList << Format(QStringLiteral("arc:%g:%g:%g:%g:%g:%g:%g:%d:%d:%d"),
                  {Rounded(X(r.ex1)), Rounded(Y(r.ey1)), Rounded(radius), Rounded(r.henpei), Rounded(r.kaisikaku),
                   Rounded(r.syurokaku), Rounded(r.katamuki), int64_t(Colour(r)), int64_t(LineType(r)),
                   int64_t(Layer(r))});
}

void TParamefileobj::point_write(const Rdata& r) {
  SList << Format(QStringLiteral("dot:%g:%g:%d:%d"),
                  {Rounded(X(r.tx1)), Rounded(Y(r.ty1)), int64_t(Colour(r)), int64_t(Layer(r))});
}

QString TParamefileobj::moji_size_suffix(int style) const {
  // There is no range check here: the caller must pass an index inside the table.
  const Rmoziretu2& s = MMymoziretu[static_cast<size_t>(style)];
  return Format(QStringLiteral("##%d/%d/%d/%d/%d/%d"),
                {int64_t(s.Haba), int64_t(s.takasa), int64_t(s.Pitch), int64_t(0), int64_t(0), int64_t(0)});
}

// x and y come in as the written reference point and go out as the written base position. f turns
// stored lengths into written ones: 1 or Scale.
void TParamefileobj::moji_base_shift(const Rdata& r, const QString& text, double f, double& x, double& y) const {
  const Rmoziretu2& s = MMymoziretu[r.no < MMymoziretu.size() ? r.no : 0];
  // Code 9 is measured as 0, although moji_write still writes 9 in the line.
  const int code = Fmozikiten_no == 9 ? 0 : Fmozikiten_no;
  // Where the base position lies from the reference point: the placement of a text put with its
  // reference point at the origin, negated.
  const PlacedText p = PlaceTextOfWidth(CharacterRuleWidth(text, s), StyleTextHeight(s), 0, 0, 0, code);
  // If the placement starts at (-15, 0), the base lies 15 beyond the start; at angle 0 with f = 50
  // that moves x by 750. The text is measured unturned, so kakudo is applied only here.
  double dx = 0, dy = 0;
  RotateOffset(r.kakudo, -p.x1, -p.y1, 0, 0, dx, dy);
  x += dx * f;
  y += dy * f;
}

void TParamefileobj::moji_write(const Rdata& r, const QStringList& strings) {
  double x = X(r.mx1), y = Y(r.my1);
  const double f = FsuchiSyori != 0 ? 1.0 : Scale;
  // An index outside the list gives an empty text, and the line is still written.
  QString text = r.s >= 0 && r.s < strings.size() ? strings[r.s] : QString();
  int style = r.no;
  if (FmozinoSyori == 1) text += moji_size_suffix(r.no < MMymoziretu.size() ? r.no : 0);
  else if (FmozinoSyori == 2) style = Fsiteimozi_no;
  // A ":" would end the text field when the line is read back: the full-width colon keeps it.
  text.replace(QLatin1Char(':'), QChar(0xFF1A));
  int code = 0;
  if (Fmozikiten_no >= 1 && Fmozikiten_no <= 9) {
    moji_base_shift(r, text, f, x, y);
    code = Fmozikiten_no;
  }
  // Undoes moji_add, which stores vertical 1 as 32.
  const int vertical = r.y_t == 32 ? 1 : r.y_t;
  SList << Format(QStringLiteral("moji:%g:%g:%g:%d:%d:%d:\"%s\":%d"),
                  {Rounded(x), Rounded(y), Rounded(r.kakudo), int64_t(style), int64_t(code), int64_t(vertical), text,
                   int64_t(Layer(r))});
}

QByteArray ScriptTextBytes(const QStringList& lines) {
  QString all;
  for (const QString& l : lines) all += l + QStringLiteral("\r\n");
  const QByteArray cp = ToCp932(all);
  // Decoding the bytes again shows whether CP932 held every character: one it cannot hold does not
  // come back the same, and the text then goes out as UTF-8.
  if (FromCp932(cp) == all) return cp;
  return QByteArray("\xEF\xBB\xBF") + all.toUtf8();
}

QByteArray TParamefileobj::FileBytes() const { return ScriptTextBytes(SList); }

bool TParamefileobj::filesave(const QString& Fname, QString& reason) const {
  reason.clear();
  if (Fname.isEmpty()) return false;
  return WriteFileAtomically(Fname, FileBytes(), reason);
}

bool TParamefileobj::Clipcopy() const {
  if (SList.isEmpty()) return false;
  // The clipboard takes the Unicode string itself, so no choice of encoding is needed as in
  // ScriptTextBytes.
  QString all;
  for (const QString& l : SList) all += l + QStringLiteral("\r\n");
  return clipboard().setText(all);
}

}  // namespace kelvo
