// Thumbnail texts: labels drawn character by character on either context, the laid-out text of
// the picker pass with its per-text override, and the frame of a text too small to read.
#include "shapes/label_text.h"
#include "shapes/thumbnail_renderer.h"

#include "geometry/segment_range.h"
#include "platform/angle_units.h"
#include "platform/charset.h"
#include "platform/gui/gdi.h"
#include "platform/numeric.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {

namespace {

// (px, py) turned about (x1, y1) by `angle` degrees, exact at the right angles.
void Rotate(double x1, double y1, double angle, double px, double py, double& ox, double& oy) {
  // The offset from the pivot is turned counterclockwise with y pointing up. For pivot (10, 20),
  // point (10, 23) and 90 degrees, dx is 0 and dy is 3, so the result is (7, 20).
  const double dx = px - x1, dy = py - y1;
  // The tolerance is in degrees. Within it the sine and cosine are skipped, so upright and level
  // text gets no rounding error that could tip a coordinate into the next pixel when it is
  // truncated.
  auto near = [&](double a) { return std::abs(angle - a) < 0.001; };
  if (near(0) || near(360)) ox = px, oy = py;
  else if (near(90)) ox = x1 - dy, oy = y1 + dx;
  else if (near(180)) ox = x1 - dx, oy = y1 - dy;
  else if (near(270)) ox = x1 + dy, oy = y1 - dx;
  else {
    const double c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
    ox = x1 + dx * c - dy * s, oy = y1 + dx * s + dy * c;
  }
}

// Whether one character (one or two UTF-16 units) draws full width in a text.
bool CharacterFullWidth(const QString& c) {
  if (c.isEmpty()) return false;
  // A surrogate pair counts as full width without asking IsDoubleWidth, which is given a single
  // UTF-16 unit here.
  if (c.size() >= 2 && c.at(0).isHighSurrogate()) return true;
  return IsDoubleWidth(c.at(0).unicode());
}

// The t-th character (from 1, a surrogate pair being one); empty past the end.
QString CharacterAt(const QString& text, int t) { return CharacterMid(text, t - 1, 1); }

}  // namespace

void TZukeiDraw::DrawSegmentGdi(DeviceContext& dc, double x1, double y1, double x2, double y2) const {
  // Nothing is clipped to the visible box here. WorldToCell gives 64-bit pixels, and ThumbPixel
  // holds them within ±2^30 so that the narrowing to int cannot wrap.
  dc.MoveTo(ThumbPixel(WorldToCellX(x1)), ThumbPixel(WorldToCellY(y1)));
  dc.LineTo(ThumbPixel(WorldToCellX(x2)), ThumbPixel(WorldToCellY(y2)));
}

// (x1, y1) to (x2, y2) is the lower edge of the text, and the box rises by h to the left of that
// direction. The text routines set a clear brush before calling, so the rectangle stays an
// outline.
void TZukeiDraw::DrawTextFrameGdi(DeviceContext& dc, double angle, double h, double x1, double y1, double x2,
                                  double y2) const {
  const double o = h / 2;
  if (std::abs(angle) < 0.0001 && bairitu < 1.1) {
    // Below a scale of 0.2 the box shrinks to one line through the middle of its height.
    if (bairitu < 0.2) return DrawSegmentGdi(dc, x1, y1 + o, x2, y2 + o);
    dc.Rectangle(ThumbPixel(WorldToCellX(x1)), ThumbPixel(WorldToCellY(y1)), ThumbPixel(WorldToCellX(x2)),
                 ThumbPixel(WorldToCellY(y2 + h)));
    return;
  }
  if (std::abs(angle - 90) < 0.0001 && bairitu < 1.1) {
    if (bairitu < 0.2) return DrawSegmentGdi(dc, x1 - o, y1, x2 - o, y2);
    // Text at 90 degrees runs upward, so its height extends toward smaller x: the box spans x1 - h
    // to x2.
    dc.Rectangle(ThumbPixel(WorldToCellX(x1 - h)), ThumbPixel(WorldToCellY(y1)), ThumbPixel(WorldToCellX(x2)),
                 ThumbPixel(WorldToCellY(y2)));
    return;
  }
  const double dx = x2 - x1, dy = y2 - y1, L = std::sqrt(dx * dx + dy * dy);
  double x3 = x2, y3 = y2, x4 = x1, y4 = y1;
  // The upper corners are the lower ones shifted by h along the left normal (-dy, dx) / L. From
  // (0, 0) to (40, 30) with h = 5, L is 50 and the shift is (-3, 4), giving (37, 34) and (-3, 4).
  // A lower edge of no length skips this, which avoids a division by zero, and the four segments
  // fall together.
  if (!(std::abs(dx) < 0.0001 && std::abs(dy) < 0.0001)) {
    x3 = x2 - dy * h / L, y3 = y2 + dx * h / L;
    x4 = x1 - dy * h / L, y4 = y1 + dx * h / L;
  }
  DrawSegmentGdi(dc, x1, y1, x2, y2);
  DrawSegmentGdi(dc, x2, y2, x3, y3);
  DrawSegmentGdi(dc, x3, y3, x4, y4);
  DrawSegmentGdi(dc, x4, y4, x1, y1);
}

namespace {

// The string a text names, or false when its index is not in the list.
bool StringOf(const QStringList& list, int32_t s, QString& out) {
  // On failure `out` keeps its value; callers test the result and draw the frame instead.
  if (s < 0 || s >= list.size()) return false;
  out = list.at(s);
  return true;
}

}  // namespace

// Characters are laid out along a level line from (x1, y1) in world millimetres, and each position
// is then turned about that point. The end point (x2, y2) matters only for the frame.
void TZukeiDraw::DrawLabelTextGdi(int32_t s, int32_t y_t, double x1, double y1, double x2, double y2, double angle,
                                  int32_t no, int32_t kind, DeviceContext& dc) {
  // The table holds styles 0..60, so a number outside that range takes the nearest end instead of
  // reading past the array.
  const Rmoziretu2 st = MyMoziRetu2[size_t(std::clamp(no, 0, 60))];
  // takasa is in tenths of a millimetre: 30 gives a height of 3 mm.
  const double hmm = st.takasa * 0.1;
  QString text;
  // strings_ belongs to the element being drawn, which may come from another store; without it the
  // index refers to the renderer's own copies.
  const bool have = StringOf(strings_ ? *strings_ : JwkStrList(), s, text);
  // The last test is the half-width of a character in pixels. With Haba 30 and mm 4, a scale of
  // 0.5 gives 3.0 and draws text, while 0.48 gives 2.88 and draws the frame. An unfitted view has
  // scale 0 and so also gives the frame.
  if (!have || kind == 10 || st.Haba * mm * 0.05 * bairitu < 2.9) {
    dc.brush.style = BrushStyle::Clear;
    dc.pen.color = st.col;
    return DrawTextFrameGdi(dc, angle, hmm, x1, y1, x2, y2);
  }
  std::array<int32_t, 21> kinds{}, positions{};
  GdiFont font;
  // A negative height asks GDI for the character height without the internal leading; it never
  // falls below 2 pixels.
  font.height = -std::max<int32_t>(static_cast<int32_t>(Trunc(st.takasa * mm * 0.1 * bairitu)), 2);
  font.width = static_cast<int32_t>(Trunc(st.Haba * mm * 0.05 * bairitu));
  // GDI counts the escapement in tenths of a degree.
  font.escapement = static_cast<int32_t>(Trunc(angle * 10));
  font.weight = 500;
  font.italic = false;
  font.strikeOut = false;
  // The "@" prefix selects the Windows variant of a face whose full-width glyphs are turned for
  // vertical writing.
  font.face = (y_t == kMoziTate ? QStringLiteral("@") : QString()) + FromCp932(st.fontname.bytes());
  font.color = st.col;
  dc.font = font;
  dc.brush.style = BrushStyle::Clear;
  // The font must already be set in the context, because the height is measured with it. Marked
  // characters get 55 % of it: 20 pixels give 11.
  const int H = std::max(dc.TextHeight(QStringLiteral("M")), 1);
  const int Hs = static_cast<int>(Trunc(H * 0.55));
  int32_t count = CharacterCount(text);
  double fp = st.Pitch * 0.1, hp = st.Pitch * 0.05;
  PrepareLabelText(text, fp, hp, 20, kinds, positions, count, st.Haba * 0.05, st.Haba * 0.1);
  if (count < 1) return;
  double x = x1;
  size_t mark = 0;
  for (int32_t t = 1; t <= count; ++t) {
    const QString c = CharacterAt(text, t);
    double cy = y1 + hmm;
    // `mark` advances only when its position is met, so the entries must be in rising order and an
    // entry of kind 0 ends the marks. The first character is never treated as marked.
    const bool marked = t > 1 && mark < kinds.size() && positions[mark] == t && kinds[mark] != 0;
    if (marked) {
      // cy is the top of the character. With a height of 3 mm a lowered mark starts 2 mm above the
      // base line instead of 3; other marks keep the full top and so appear raised.
      if (kinds[mark] == kMarkLowered) cy = y1 + hmm / 1.5;
      dc.font.height = -std::max(Hs, 1);
    }
    double px = 0, py = 0;
    Rotate(x1, y1, angle, x, cy, px, py);
    dc.TextOut(ThumbPixel(WorldToCellX(px)), ThumbPixel(WorldToCellY(py)), c);
    if (marked) {
      // The next character may be unmarked, so the full height has to come back before it is
      // drawn.
      dc.font.height = font.height;
      ++mark;
    }
    // The step stays in world units, so pixel truncation does not add up along the text. With Haba
    // 30, fp 0.5 and hp 0.25, a full-width character advances 3.5 mm and a half-width one 1.75 mm.
    // Marked characters advance as far as others.
    x += CharacterFullWidth(c) ? st.Haba * 0.1 + fp : st.Haba * 0.05 + hp;
  }
}

// The layout is that of DrawLabelTextGdi, but size, turn and stretch go to DrawGlyphD2D for each
// character, so only the colour is put into the context's font here.
void TZukeiDraw::DrawLabelTextD2D(int32_t s, int32_t y_t, double x1, double y1, double x2, double y2, double angle,
                                  int32_t no, int32_t kind, DeviceContext& dc) {
  const Rmoziretu2 st = MyMoziRetu2[size_t(std::clamp(no, 0, 60))];
  const double hmm = st.takasa * 0.1;
  QString text;
  const bool have = StringOf(strings_ ? *strings_ : JwkStrList(), s, text);
  if (!have || kind == 10 || st.Haba * mm * 0.05 * bairitu < 2.9) {
    dc.pen.color = st.col;
    dc.brush.style = BrushStyle::Clear;
    return DrawTextFrameD2D(dc, angle, hmm, x1, y1, x2, y2);
  }
  dc.brush.style = BrushStyle::Clear;
  dc.font.color = st.col;
  const double hpx = std::max<double>(static_cast<double>(Trunc(st.takasa * mm * 0.1 * bairitu)), 2);
  const double wpx = static_cast<double>(Trunc(st.Haba * mm * 0.05 * bairitu));
  const bool vertical = y_t == kMoziTate;
  if (vertical) angle += 90;
  std::array<int32_t, 21> kinds{}, positions{};
  int32_t count = CharacterCount(text);
  double fp = st.Pitch * 0.1, hp = st.Pitch * 0.05;
  PrepareLabelText(text, fp, hp, 20, kinds, positions, count, st.Haba * 0.05, st.Haba * 0.1);
  if (count < 1) return;
  double x = x1;
  size_t mark = 0;
  for (int32_t t = 1; t <= count; ++t) {
    const QString c = CharacterAt(text, t);
    double cy = y1 + hmm;
    const bool marked = t > 1 && mark < kinds.size() && positions[mark] == t && kinds[mark] != 0;
    if (marked && kinds[mark] == kMarkLowered) cy = y1 + hmm / 1.5;
    double px = 0, py = 0;
    Rotate(x1, y1, angle, x, cy, px, py);
    if (marked) {
      // Both sizes are halved, and DrawGlyphD2D drops anything under 2 pixels: wpx 3 gives 1.5 and
      // the mark is left out, while 4 gives 2 and it is drawn.
      DrawGlyphD2D(c, px, py, hpx / 2, wpx / 2, angle, vertical, hmm, dc);
      ++mark;
    } else {
      DrawGlyphD2D(c, px, py, hpx, wpx, angle, vertical, hmm, dc);
    }
    x += CharacterFullWidth(c) ? st.Haba * 0.1 + fp : st.Haba * 0.05 + hp;
  }
}

void TZukeiDraw::DrawGlyphD2D(const QString& c, double bx, double by, double hp, double wp, double angle,
                              bool vertical, double heightMm, DeviceContext& dc) {
  // This also keeps the divisions by hp and wp below away from zero.
  if (wp < 2 || hp < 2 || c.isEmpty()) return;
  // The stretch is the width of a full-width character over its height: wp 8 and hp 20 give 0.8.
  double theta = angle, stretch = 2 * wp / hp, px = bx, py = by;
  if (vertical) {
    if (CharacterFullWidth(c)) {
      const char16_t u = c.at(0).unicode();
      // Only the first seven entries of tate_s are searched; the eighth, the ideographic full
      // stop, takes the other branch.
      if (std::find(tate_s.begin(), tate_s.begin() + 7, u) != tate_s.begin() + 7) {
        theta -= 90;
      } else {
        stretch = hp / (2 * wp);
        const double a = theta - 90;
        // `a` can be negative after the subtraction, hence the tests for -90 and -180 beside 270
        // and 180.
        auto near = [&](double v) { return std::abs(a - v) < 0.001; };
        double sn = std::sin(a * kDegToRad), cs = std::cos(a * kDegToRad);
        if (near(0)) sn = 0, cs = 1;
        else if (near(90)) sn = 1, cs = 0;
        else if (near(180) || near(-180)) sn = 0, cs = -1;
        else if (near(270) || near(-90)) sn = -1, cs = 0;
        // The origin moves from the top corner to the bottom one, because a glyph turned a further
        // quarter extends upward from its origin. With a = 0 and a height of 3 mm it moves from
        // (bx, by) to (bx, by - 3).
        px = bx + heightMm * sn, py = by - heightMm * cs;
      }
    } else {
      theta -= 90;
    }
  }
  // Device rows grow downward, so the counterclockwise angle changes sign.
  const double t = -theta * kDegToRad;
  // The stretch multiplies only the glyph's own horizontal axis, so it acts before the turn. The
  // translation carries the corner, which is why the text is output at (0, 0).
  ta = QTransform(stretch * std::cos(t), stretch * std::sin(t), -std::sin(t), std::cos(t),
                  static_cast<double>(ThumbPixel(WorldToCellX(px))), static_cast<double>(ThumbPixel(WorldToCellY(py))));
  dc.SetTransform(ta);
  dc.brush.style = BrushStyle::Clear;
  // The font is replaced as a whole below; the colour is carried over because the label loop sets
  // it only once.
  const uint32_t colour = dc.font.color;
  dc.font = GdiFont{};
  dc.font.face = QStringLiteral("ＭＳ ゴシック");
  dc.font.height = -static_cast<int32_t>(Trunc(hp));
  dc.font.color = colour;
  dc.TextOut(0, 0, c);
  // Anything drawn later with this transform still set would be turned and shifted.
  dc.ResetTransform();
}

void TZukeiDraw::DrawTextGdi(int32_t s, int32_t y_t, double x1, double y1, double x2, double y2, double angle,
                             int32_t no, int32_t kind, DeviceContext& dc) {
  const size_t style = size_t(std::clamp(no, 0, 60));
  Rmoziretu2 st = MyMoziRetu2[style];
  // `own` keeps the style before any override. Colour and the test for readable size come from it,
  // while the frame's height follows the override.
  const Rmoziretu2 own = st;
  int32_t weight = st.Futosa;
  bool italic = Myitaric[style] != 0;
  QString face = FromCp932(st.fontname.bytes());
  QString text;
  const bool have = StringOf(strings_ ? *strings_ : JwkStrList(), s, text);
  MyMoziView.FMoziwhKobetu = false;
  MyMoziView.FHenMozi = text;
  if (have && MyMoziView.wh_check(text, st)) {
    MyMoziView.FMoziwhKobetu = true;
    text = MyMoziView.FHenMozi;
    // Clamping before the cast keeps an oversized override from wrapping: 70000 becomes 65535.
    st.Haba = static_cast<uint16_t>(std::clamp<int64_t>(Trunc(MyMoziView.FMoziw), 0, 65535));
    st.takasa = static_cast<uint16_t>(std::clamp<int64_t>(Trunc(MyMoziView.FMozih), 0, 65535));
    st.Pitch = static_cast<int16_t>(std::clamp<int64_t>(Trunc(MyMoziView.FMoziAki), -32768, 32767));
    // Zero keeps the style's weight; otherwise 7 gives 700. Italic can only be switched on by the
    // override, and a face number outside 1..5 keeps the style's face.
    if (MyMoziView.FMfutosa != 0) weight = MyMoziView.FMfutosa * 100;
    if (MyMoziView.FMitalic != 0) italic = true;
    if (MyMoziView.FMfont >= 1 && MyMoziView.FMfont <= 5)
      face = FromCp932(kobetuFont2.fontname[MyMoziView.FMfont - 1].bytes());
  }
  const bool vertical = y_t == kMoziTate;
  // Vertical text exchanges the two sizes, and the frame height, font height and font width below
  // all follow from that.
  const double W = vertical ? st.takasa : st.Haba, H = vertical ? st.Haba : st.takasa;
  const double h = H * 0.1;
  double widthPx = W * mm * 0.05 * bairitu;
  if (!have || kind == 10 || own.Haba * mm * 0.05 * bairitu < 3.4) {
    dc.brush.style = BrushStyle::Clear;
    dc.pen.color = own.col;
    return DrawTextFrameGdi(dc, angle, h, x1, y1, x2, y2);
  }
  const int chars = CharacterCount(text);
  if (chars > 1) {
    // The layout is left in MyMoziView, where FMoziv is read below; a factor under 1 narrows the
    // glyphs.
    MyMoziView.inp(x1, y1, text, angle, st, y_t);
    if (MyMoziView.FMozi_bairitu < 1) widthPx *= MyMoziView.FMozi_bairitu;
  }
  GdiFont font;
  font.height = -std::max<int32_t>(static_cast<int32_t>(Trunc(H * mm * 0.1 * bairitu)), 2);
  font.width = static_cast<int32_t>(Trunc(widthPx));
  font.escapement = static_cast<int32_t>(Trunc(angle * 10));
  font.weight = weight;
  font.italic = italic;
  font.face = (vertical ? QStringLiteral("@") : QString()) + face;
  font.color = own.col;
  dc.font = font;
  dc.brush.style = BrushStyle::Clear;
  const int H0 = std::max(dc.TextHeight(QStringLiteral("M")), 1);
  const int Hs = static_cast<int>(Trunc(H0 * 0.55)), H3 = static_cast<int>(Trunc(H0 * 0.75));
  if (chars <= 1) {
    // One character has no character box: it is drawn when its point is in view.
    double px = 0, py = 0;
    Rotate(x1, y1, std::abs(angle) < 0.01 ? 0 : angle, x1, y1 + h, px, py);
    DrawGlyphInViewGdi(dc, text, px, py, false, 0, 0);
    return;
  }
  const TMoziview_data& v = MyMoziView.FMoziv;
  bool boxed = false;
  double ox = 0, oy = 0;
  if (v.size() >= 2) {
    double rx = 0, ry = 0;
    // The second character's point, lowered by h, is turned about the first to give the far corner
    // of a character box. At angle 0, points (10, 53) and (13, 53) with h = 3 give the offset (3,
    // -3), which then serves for every character.
    Rotate(v[0].mx, v[0].my, angle, v[1].mx, v[1].my - h, rx, ry);
    ox = rx - v[0].mx, oy = ry - v[0].my;
    boxed = true;
  }
  for (const RMoziview_data& c : v) {
    const bool small = c.MoziType == 1 || c.MoziType == 2, three = c.MoziType == 10;
    // With a measured height of 20, types 1 and 2 are drawn at 11 and type 10 at 15; the full
    // height returns after each.
    if (small || three) dc.font.height = -std::max(small ? Hs : H3, 1);
    DrawGlyphInViewGdi(dc, c.MoziMei, c.mx, c.my, boxed, ox, oy);
    if (small || three) dc.font.height = font.height;
  }
}

void TZukeiDraw::DrawGlyphInViewGdi(DeviceContext& dc, const QString& c, double x, double y, bool boxed, double ox,
                                    double oy) const {
  if (bairitu < 3) {
    dc.TextOut(ThumbPixel(WorldToCellX(x)), ThumbPixel(WorldToCellY(y)), c);
    return;
  }
  // The lower edge is extended by 0.3 times the scale, so characters just below the visible box
  // still count.
  const double lowY = Left_y - 0.3 * bairitu;
  const std::array<std::array<double, 4>, 4> edges{{{Left_x, lowY, Right_x, lowY},
                                                    {Right_x, lowY, Right_x, Right_y},
                                                    {Right_x, Right_y, Left_x, Right_y},
                                                    {Left_x, Right_y, Left_x, lowY}}};
  // Counts how many edges a segment meets. A ray 500000 long to the right meets one edge from
  // inside the box and two from its left, so an odd count means inside. For the box diagonal a
  // single hit is enough, which keeps characters that only partly show.
  auto crossings = [&](double ax, double ay, double bx, double by) {
    int n = 0;
    double ix = 0, iy = 0;
    for (const auto& e : edges) n += SegmentIntersection(ax, ay, bx, by, e[0], e[1], e[2], e[3], ix, iy) ? 1 : 0;
    return n;
  };
  // Without a character box (a text of one character) the point alone decides.
  if (crossings(x, y, x + 500000, y) % 2 == 1 ||
      (boxed && (crossings(x + ox, y + oy, x + ox + 500000, y + oy) % 2 == 1 || crossings(x, y, x + ox, y + oy) >= 1)))
    dc.TextOut(ThumbPixel(WorldToCellX(x)), ThumbPixel(WorldToCellY(y)), c);
}

}  // namespace kelvo
