// The line-symbol reader: classifying and tokenising the lines of a line-symbol definition file
// and turning the records of one symbol into elements, with the text boxes their points can
// refer to.
#include "calc_objects/figures/line_symbol_definition.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/tokenizer.h"

#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// Empty pieces count towards this limit too, so a long run of blanks can use it up.
constexpr int kMaxPieces = 61;

int64_t IntDef(const QString& t, int64_t def) {
  int64_t v = 0;
  if (!TryStrToInt(t, v)) return def;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return def;
  return v;
}

double RealDef(const QString& t, double def) {
  double v = 0;
  return TryStrToFloat(t, v) && std::isfinite(v) ? v : def;
}

uint8_t Layer(const QString& t) {
  const int64_t v = IntDef(t, 0);
  return v < 0 || v > 15 ? 0 : static_cast<uint8_t>(v);
}

}  // namespace

// Tokens start as "0", so one that a line lacks reads as the number 0 rather than as empty.
TSenkigouobj::TSenkigouobj(double /*_Scale*/) { Y_token.fill(QStringLiteral("0")); }

// ---- Reading --------------------------------------------------------------------------------

void TSenkigouobj::Senkiview(const QStringList& MyText, uint8_t _outban, uint8_t _viewhan, double /*_bx*/,
                             double /*_by*/, double /*_kaku*/, const QStringList& inputs) {
  // The reader starts over from the file's first line. Separators are counted anew, and the
  // reference points are zeroed so that no box of an earlier reading shifts this one.
  count9 = 0;
  Hazime = 0;
  Ato999 = false;
  kazu = 0;
  Mpoint.fill(Tpointdbl{0, 0});
  FStrData.clear();
  TSenkiData.clear();
  inputBoxes = 0;
  inputs_ = inputs;
  for (const QString& line : MyText) {
    // ParseLine also accepts lines before the first separator, so the count is compared again
    // here.
    if (ParseLine(line, _outban) && count9 == _outban) {
      const int64_t first = IntDef(Y_token[0], -1);
      if (first >= 760 && first <= 764) continue;  // a scale record draws nothing
      // The name runs from the second token to the end of the line, blanks included: "2 ABC DEF"
      // gives "ABC DEF". If that token is not found in the line, the whole line is the name.
      if (Zu_typ == 10) {
        const qsizetype at = line.indexOf(Y_token[1]);
        FMeisyou = at < 0 ? line : line.mid(at);
      } else {
        AppendRecord(line, _viewhan != 0);
      }
    }
    // Once the separators outnumber the symbols of the file, nothing further can belong to the one
    // asked for.
    if (count9 > FSousu) break;
  }
}

bool IsLineSymbolDefinition(const QStringList& lines) {
  TSenkigouobj reader(1);
  for (const QString& line : lines) {
    // The return value does not matter here; the test below looks at the state the lines leave
    // behind: a title, then a count of at least 1, then a separator.
    reader.ParseLine(line, 1);
    if (reader.count9 >= 1) break;
  }
  return reader.Hazime == 2 && reader.FSousu >= 1 && reader.count9 >= 1;
}

// Hazime tracks the heading: 0 until the first # line gives the title, 1 until the next data line
// gives the count, then 2. True is returned for data lines alone.
bool TSenkigouobj::ParseLine(const QString& line, int32_t ban) {
  if (Trim(line).isEmpty()) return false;
  if (line.startsWith(u'#')) {
    if (Hazime == 0) {
      FZenMeisyou = line;
      Hazime = 1;
    }
    return false;
  }
  // Up to three characters may stand before the 99, so an indented separator still counts.
  const qsizetype sep = line.indexOf(QStringLiteral("99"));
  if (sep >= 0 && sep <= 3) {
    ++count9;
    Ato999 = true;
    return false;
  }
  // Lines before the first separator pass whatever ban is, as the count line is among them.
  if (count9 != 0 && count9 != ban) return false;
  if (line.contains(u'e')) Zu_typ = 1;
  else if (line.contains(u'"')) Zu_typ = 2;
  else if (line.contains(QStringLiteral("30000"))) Zu_typ = 3;
  else if (Ato999) Zu_typ = 10;
  else Zu_typ = 0;
  // Single blanks separate (tabs do not); empty pieces are passed over.
  Y_token.fill(QStringLiteral("0"));
  QString rest = Trim(line);
  size_t stored = 0;
  for (int pieces = 0; !rest.isEmpty() && pieces < kMaxPieces; ++pieces) {
    QString piece;
    CutToken(rest, QStringLiteral(" "), piece);
    piece = Trim(piece);
    if (piece.isEmpty()) continue;
    // Pieces beyond the array are dropped.
    if (stored < Y_token.size()) Y_token[stored++] = piece;
  }
  if (Hazime == 1) {
    FSousu = static_cast<int32_t>(IntDef(Y_token[0], 0));
    Hazime = 2;
    return false;
  }
  // This first line after a separator carries a number for FSizikaisu. Ato999 is cleared after the
  // type was chosen above, so type 10 can go to this line and not to later ones of the symbol.
  if (Ato999) {
    FSizikaisu = static_cast<int32_t>(IntDef(Y_token[0], 0));
    Ato999 = false;
  }
  return true;
}

// ---- Records --------------------------------------------------------------------------------

void TSenkigouobj::AppendRecord(const QString& line, bool askInput) {
  // The offset a point code adds: reference point n of the last text box, n the code's third
  // character as the file has it.
  auto offset = [this](const QString& token) {
    // Codes 300 to 308 add both coordinates, 310 to 318 x and 320 to 328 y. "314" thus adds the x
    // of Mpoint[4] and leaves y alone.
    const int64_t code = IntDef(token, 0);
    Tpointdbl o{0, 0};
    const bool both = code >= 300 && code <= 308, xOnly = code >= 310 && code <= 318,
               yOnly = code >= 320 && code <= 328;
    if (!(both || xOnly || yOnly) || token.size() < 3) return o;
    const char16_t c = token.at(2).unicode();
    // The digit is taken from the text and not from the number, so it is checked again before it
    // indexes Mpoint.
    if (c < u'0' || c > u'8') return o;
    const Tpointdbl& m = Mpoint[static_cast<size_t>(c - u'0')];
    if (both || xOnly) o.x = m.x;
    if (both || yOnly) o.y = m.y;
    return o;
  };
  auto real = [this](size_t i) { return RealDef(Y_token[i], 0); };
  Rdata d;
  d.lay = Layer(Y_token[8]);
  switch (Zu_typ) {
    case 0: {
      const int64_t c1 = IntDef(Y_token[0], 0), c2 = IntDef(Y_token[1], 0);
      const bool link = (c1 >= 100 && c1 <= 229) || (c2 >= 100 && c2 <= 229);
      Tpointdbl a{real(2), real(3)}, b{real(4), real(5)};
      // A link line starts at its end away from the symbol's origin; the canvas replaces that end.
      if (link && !(PointDistance(0, 0, a.x, a.y) > PointDistance(0, 0, b.x, b.y))) std::swap(a, b);
      const Tpointdbl o1 = offset(Y_token[0]), o2 = offset(Y_token[1]);
      d.ztyp = DrSen;
      d.x1 = a.x + o1.x, d.y1 = a.y + o1.y;
      d.x2 = b.x + o2.x, d.y2 = b.y + o2.y;
      d.col = static_cast<uint8_t>(IntDef(Y_token[6], 1) & 0xFF);
      if (d.col == 0) d.col = 2;
      // The link colour comes last and replaces whatever the file gives.
      if (link) d.col = 11;
      d.typ = static_cast<uint8_t>(IntDef(Y_token[7], 1) & 0xFF);
      break;
    }
    case 1: {
      const Tpointdbl o = offset(Y_token[0]);
      d.ztyp = Dren;
      d.ex1 = real(2) + o.x;
      d.ey1 = real(3) + o.y;
      d.r = std::fabs(real(10));
      d.henpei = RealDef(Y_token[11], 1);
      // A missing token reads as "0" and not as unreadable, so the default of 1 above does not
      // catch it; without this step such a circle would be flat.
      if (d.henpei == 0) d.henpei = 1;
      d.kaisikaku = WrapAngle360Once(real(4));
      d.syurokaku = WrapAngle360Once(real(5));
      // The file's angles count from the x axis: an arc is not tilted.
      d.katamuki = 0;
      d.col = static_cast<uint8_t>(IntDef(Y_token[6], 1) & 0xFF);
      if (d.col == 0) d.col = 2;
      if (IntDef(Y_token[0], -1) == 8 || d.col == 7) d.col = 11;
      d.typ = static_cast<uint8_t>(IntDef(Y_token[7], 1) & 0xFF);
      break;
    }
    case 2: {
      const qsizetype open = line.indexOf(u'"');
      const qsizetype close = line.indexOf(QStringLiteral("\"$"));
      // The text lies between the first quote and the closing quote followed by a dollar sign.
      // Without that close it runs to the end of the line, and when the first quote is itself the
      // close it is empty.
      QString text = close < 0 ? line.mid(open + 1) : close > open ? line.mid(open + 1, close - open - 1) : QString();
      // A file from elsewhere could ask without end: past the limit the texts keep their words.
      if (askInput && text.startsWith(QStringLiteral("INPUT")) && inputBoxes < kMaxInputBoxes) {
        // Answers are matched by order. The counter moves on even when no answer is left, and that
        // text keeps its words.
        if (inputBoxes < inputs_.size()) text = inputs_.at(inputBoxes);
        ++inputBoxes;
      }
      FStrData.append(text);
      const QString& anchorToken = Y_token[7];
      int32_t anchor = 0;
      // "512" gives anchor 5; a token shorter than three characters gives 0.
      if (anchorToken.size() >= 3) {
        const char16_t c = anchorToken.at(0).unicode();
        if (c >= u'0' && c <= u'9') anchor = static_cast<int32_t>(c - u'0');
      }
      const double x = real(2), y = real(3);
      d.ztyp = DrMozi;
      // This also renews the reference points, so a later record with a 300 code refers to the
      // nearest text with words before it. The order of records therefore matters.
      PlaceTextBox(d, text, x, y, AngleOfVector(x, y, real(4), real(5)), anchor);
      d.s = static_cast<int32_t>(FStrData.size() - 1);
      // PlaceTextBox measures with MoziRetu[3], so the style number here has to match it.
      d.no = 3;
      d.y_t = 0;
      break;
    }
    case 3:
      d.ztyp = DrTen;
      d.tx1 = real(2);
      d.ty1 = real(3);
      d.typ = static_cast<uint8_t>(IntDef(Y_token[7], 1) & 0xFF);
      break;
    default:
      return;
  }
  TSenkiData.push_back(d);
  ++kazu;
}

void TSenkigouobj::PlaceTextBox(Rdata& element, const QString& text, double x, double y, double a,
                                int32_t anchor) {
  element.kakudo = a;
  // An empty text has no extent: both ends fall on the given point, and the reference points of
  // the previous text stay in force.
  if (text.isEmpty()) {
    element.mx1 = element.mx2 = x;
    element.my1 = element.my2 = y;
    return;
  }
  const Rmoziretu2& st = MoziRetu[3];
  const double H = st.takasa * 0.1;
  const double L = DimensionTextWidth(text, st);
  // Anchor codes count rows from the bottom: 0..2 bottom, 3..5 middle, 6..8 top.
  double fx = 0, fy = 0;
  if (anchor >= 0 && anchor <= 8) {
    // The remainder picks the column and the whole quotient the row. Anchor 5 gives fx = L and fy
    // = H / 2, the middle of the right edge.
    fx = L * (anchor % 3) / 2.0;
    fy = H * (anchor / 3) / 2.0;
  }
  double ox = 0, oy = 0;
  RotateOffset(a, fx, fy, 0, 0, ox, oy);
  // The given point is where the anchor lies, so the box starts at that point less the turned
  // offset.
  const Tpointdbl S{x - ox, y - oy};
  Tpointdbl E{}, T{}, U{};
  PolarPoint(a, L, S.x, S.y, E.x, E.y);
  RotateOffset(a, 0, H, S.x, S.y, T.x, T.y);
  PolarPoint(a, L, T.x, T.y, U.x, U.y);
  auto mid = [](const Tpointdbl& p, const Tpointdbl& q) { return Tpointdbl{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
  // The points are numbered like the anchors. The corners and the middles of the bottom and top
  // rows come first, because the middle row is computed from them.
  Mpoint[0] = S;
  Mpoint[1] = mid(S, E);
  Mpoint[2] = E;
  Mpoint[6] = T;
  Mpoint[7] = mid(T, U);
  Mpoint[8] = U;
  Mpoint[3] = mid(Mpoint[0], Mpoint[6]);
  Mpoint[4] = mid(Mpoint[1], Mpoint[7]);
  Mpoint[5] = mid(Mpoint[2], Mpoint[8]);
  element.mx1 = S.x, element.my1 = S.y;
  element.mx2 = E.x, element.my2 = E.y;
}

QStringList LineSymbolInputTexts(const QStringList& MyText, uint8_t _outban) {
  // A reading without input keeps every text as the file has it.
  TSenkigouobj reader(1);
  // The 0 for _viewhan turns off replacing, so the words that ask for input are still in FStrData.
  // Their order here is the order in which Senkiview uses up the answers.
  reader.Senkiview(MyText, _outban, 0, 1, 1, 0);
  QStringList asked;
  for (const QString& text : reader.FStrData)
    if (text.startsWith(QStringLiteral("INPUT")) && asked.size() < kMaxInputBoxes) asked << text;
  return asked;
}

}  // namespace kelvo
