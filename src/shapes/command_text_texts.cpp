// The text commands of drawing-command text: "moji", "sline", "moline", "sarc" and "sbox", with
// the shared text builder and the placement of a text by its base position.
#include "calc_objects/areas/area_table_format.h"
#include "geometry/text_width_rule.h"
#include "shapes/command_text_executor.h"
#include "shapes/command_text_line.h"

#include <cmath>

namespace kelvo {

// Executes the text commands of one run. A plain text becomes one text element, while the other
// commands first push their segments or arc and then add a text on or inside them. They all end in
// moji_add, which settles the style, stores the string in MyStrList and keeps its index in the
// element. moji_place then works out the two ends from the width measured here, which is 0 for a
// style outside the table.
double TParaGaibuobj::moji_length(const QString& text, int style) const {
  if (style < 0 || style >= static_cast<int>(FFMoziRetu.size())) return 0;
  return CharacterRuleWidth(text, FFMoziRetu[static_cast<size_t>(style)]);
}

// mx1 and my1 come in as the reference point and go out as the start of the placed text. A style
// outside the table gives zero width and height instead of a read past its end.
void TParaGaibuobj::moji_place(double& mx1, double& my1, double& mx2, double& my2, const QString& text, int style,
                               int base, double angle, double offset) const {
  const double h = style >= 0 && style < static_cast<int>(FFMoziRetu.size())
                       ? StyleTextHeight(FFMoziRetu[static_cast<size_t>(style)])
                       : 0;
  const PlacedText p = PlaceTextOfWidth(moji_length(text, style), h, angle, mx1, my1, base, offset);
  mx1 = p.x1, my1 = p.y1, mx2 = p.x2, my2 = p.y2;
}

void TParaGaibuobj::moji_add(double x, double y, double angle, int style, int base, int vertical,
                             const QString& text, int lay, double offset) {
  // An empty text adds neither string nor element; a segment or arc its command has already pushed
  // stays.
  if (text.isEmpty()) return;
  Rdata e;
  e.ztyp = DrMozi;
  e.mx1 = e.mx2 = Len(x);
  e.my1 = e.my2 = Len(y);
  e.col = static_cast<uint8_t>(style & 0xFF);
  // Outside 1 to 60 the current style FMoziNo is taken, but col keeps the low byte of the style as
  // given.
  e.no = static_cast<uint8_t>(style >= 1 && style <= 60 ? style : FMoziNo);
  e.glp = FwriteGrpNo;
  e.lay = Layer(lay);
  e.y_t = vertical == 1 ? 32 : 0;
  e.kakudo = angle;
  // Checked before the append, so a refused text leaves no string behind.
  if (MyStrList.size() >= kMaxCommandElements)
    throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
  MyStrList << text;
  e.s = static_cast<int32_t>(MyStrList.size() - 1);
  // Measured with e.no, the settled style, so the ends fit the style the element really carries.
  moji_place(e.mx1, e.my1, e.mx2, e.my2, text, e.no, base, angle, offset);
  push(e);
}

void TParaGaibuobj::moji_cmd(Line& l) {
  // The count includes the command name as field 0. Too few fields draw nothing and raise no
  // failure; a layer is read only with exactly nine, otherwise it is -1.
  if (l.count() < 8) return;
  const double x = l.X(1), y = l.Y(2), a = l.Angle(3);
  const int64_t style = l.Whole(4), base = l.Whole(5), vertical = l.Whole(6);
  const QString text = l.Text(7);
  const int64_t lay = l.count() == 9 ? l.Whole(8) : -1;
  moji_add(x, y, a, static_cast<int>(style), static_cast<int>(base), static_cast<int>(vertical), text,
           static_cast<int>(lay), 0);
}

namespace {

// The number format of "sline" by its decimals field.
QString DimensionFormat(int64_t decimals) {
  // 2 decimals give "%2.2n"; 0 or 7 gives "%2.0n".
  return QStringLiteral("%2.") + QString::number(decimals >= 1 && decimals <= 4 ? decimals : 0) + QLatin1Char('n');
}

}  // namespace

void TParaGaibuobj::dimline_add(Line& l) {
  // Every field, the move included, is converted before pushSegment, so a bad one throws before
  // anything is added.
  const double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4);
  const int64_t style = l.Whole(5), decimals = l.Whole(6), unit = l.Whole(7);
  const int64_t col = l.Whole(8), typ = l.Whole(9), lay = l.Whole(10);
  double x3, y3;
  l.Move(11, x3, y3);
  pushSegment(x1 + x3, y1 + y3, x2 + x3, y2 + y3, col, typ, lay, true);
  // This refers into Copydata, so everything needed from it is read before moji_add pushes the
  // next element.
  const Rdata& e = Copydata.back();
  double length = PointDistance(e.x1, e.y1, e.x2, e.y2) * _Scale;
  // A length of 2500 is written as 2.5 with unit 1, as 25 with unit 2 and unchanged otherwise.
  if (unit == 1) length /= 1000;
  else if (unit == 2) length /= 100;
  double dir = std::atan2(e.y2 - e.y1, e.x2 - e.x1) / kDegToRad;
  // atan2 gives -180 to 180: a segment running straight down has -90 and becomes 270.
  if (dir < 0) dir += 360;
  const int layer = e.lay;
  // The midpoint goes in unconverted because moji_add applies Len itself.
  moji_add((x1 + x2) / 2 + x3, (y1 + y2) / 2 + y3, dir, static_cast<int>(style), 1, 0,
           Format(DimensionFormat(decimals), {length}), layer, 0.5);
}

// Works like dimline_add, but the text comes from field 6 instead of the measured length, so the
// move starts at field 10.
void TParaGaibuobj::textline_add(Line& l) {
  const double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4);
  const int64_t style = l.Whole(5);
  const QString text = l.Text(6);
  const int64_t col = l.Whole(7), typ = l.Whole(8), lay = l.Whole(9);
  double x3, y3;
  l.Move(10, x3, y3);
  pushSegment(x1 + x3, y1 + y3, x2 + x3, y2 + y3, col, typ, lay, true);
  const Rdata& e = Copydata.back();
  double dir = std::atan2(e.y2 - e.y1, e.x2 - e.x1) / kDegToRad;
  if (dir < 0) dir += 360;
  const int layer = e.lay;
  moji_add((x1 + x2) / 2 + x3, (y1 + y2) / 2 + y3, dir, static_cast<int>(style), 1, 0, text, layer, 0.5);
}

void TParaGaibuobj::textcircle_add(Line& l) {
  if (l.count() < 10) return;
  const double x = l.X(1), y = l.Y(2), r = l.Num(3), flat = l.Num(4), tilt = l.Angle(5);
  const int64_t style = l.Whole(6);
  const QString text = l.Text(7);
  const int64_t col = l.Whole(8), typ = l.Whole(9);
  const int64_t lay = l.count() == 11 ? l.Whole(10) : -1;
  Rdata e;
  e.ztyp = Dren;
  e.typ = LineType(typ);
  e.col = Colour(col, false, nullptr);
  e.glp = FwriteGrpNo;
  e.lay = Layer(lay);
  e.ex1 = Len(x);
  e.ey1 = Len(y);
  // A negative radius draws the same circle as its positive value.
  e.r = Len(std::fabs(r));
  e.henpei = flat;
  e.katamuki = tilt;
  // The text takes the layer of the pushed element, so both land on the same one even when no
  // layer was given.
  const int layer = push(e).lay;
  moji_add(x, y, tilt, static_cast<int>(style), 6, 0, text, layer, 0);
}

void TParaGaibuobj::textbox_add(Line& l) {
  if (l.count() < 11) return;
  const double x = l.X(1), y = l.Y(2), margin = l.Num(3), height = l.Num(4), a = l.Angle(5);
  int64_t style = l.Whole(6);
  const QString text = l.Text(7);
  const int64_t col = l.Whole(8), typ = l.Whole(9), lay = l.Whole(10);
  double x3, y3;
  l.Move(11, x3, y3);
  // Settled here as well as in moji_add, because the box width below must be measured in the style
  // the text will get.
  if (style < 1 || style > 60) style = FMoziNo;
  // textbox_corners: the rectangle about the centre, sized to the text plus the margins.
  const double w = moji_length(text, static_cast<int>(style)) + 2 * margin, h = height;
  // The centre is converted once and the corners are built around it, so they are pushed with
  // false, unlike the unconverted ends in dimline_add. A text 30 wide with margin 5 gives w = 40,
  // corners 20 to either side.
  const double cx = Len(x + x3), cy = Len(y + y3);
  double c[4][2] = {{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2}};
  // An angle of practically zero skips the turn and keeps the corners exact. The offsets are
  // computed before the call, so writing the result back into p does not disturb them.
  if (std::fabs(a) > 1e-4)
    for (auto& p : c) RotateOffset(a, p[0] - cx, p[1] - cy, cx, cy, p[0], p[1]);
  pushSegment(c[0][0], c[0][1], c[1][0], c[1][1], col, typ, lay, false);  // bottom
  pushSegment(c[2][0], c[2][1], c[3][0], c[3][1], col, typ, lay, false);  // top
  pushSegment(c[0][0], c[0][1], c[2][0], c[2][1], col, typ, lay, false);  // left
  pushSegment(c[1][0], c[1][1], c[3][0], c[3][1], col, typ, lay, false);  // right
  moji_add(x + x3, y + y3, a, static_cast<int>(style), 6, 0, text, static_cast<int>(lay), 0);
}

}  // namespace kelvo
