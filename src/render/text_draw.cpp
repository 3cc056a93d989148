// The text drawers: override suffix and effective style, frame decisions, fonts, layout and the
// per-piece output on the plain and the antialiased device context.
#include "render/text_draw.h"

#include "platform/charset.h"
#include "platform/numeric.h"
#include "render/text_boxes.h"
#include "platform/angle_units.h"

#include <QTransform>

#include <cmath>

namespace kelvo {

namespace {

// The anchor h above (x, y) at right angles to a base line at the angle, exact at the axes.
void AnchorAbove(double x, double y, double h, double kakudo, double& ax, double& ay) {
  // The axis cases avoid the small remainders of sine and cosine, which could shift a converted
  // point by a pixel. A negative h gives the point on the other side of the base line.
  if (std::fabs(kakudo) < 0.001 || std::fabs(kakudo - 360) < 0.001) ax = x, ay = y + h;
  else if (std::fabs(kakudo - 90) < 0.001) ax = x - h, ay = y;
  else if (std::fabs(kakudo - 180) < 0.001) ax = x, ay = y - h;
  else if (std::fabs(kakudo - 270) < 0.001) ax = x + h, ay = y;
  else {
    const double a = kakudo * kPi / 180;
    ax = x - h * std::sin(a), ay = y + h * std::cos(a);
  }
}

bool Blank(const QString& piece) { return piece == QStringLiteral(" ") || piece == QString(QChar(0x3000)); }

// A surrogate pair counts as full width; otherwise the first UTF-16 unit decides.
bool FullWidth(const QString& piece) {
  if (piece.isEmpty()) return false;
  if (piece.size() >= 2 && piece[0].isHighSurrogate() && piece[1].isLowSurrogate()) return true;
  return IsDoubleWidth(piece[0].unicode());
}

// Characters that the antialiased vertical form draws at the text's own angle instead of turned
// upright. Pieces of more than one unit never match.
bool KeptAlongColumn(const QString& piece) {
  static const char16_t tate_s[] = {0xFF1D, 0x30FC, 0x2015, 0xFF08, 0xFF09, 0x0028, 0x0029};
  if (piece.size() != 1) return false;
  for (char16_t c : tate_s)
    if (piece[0].unicode() == c) return true;
  return false;
}

}  // namespace

// Leaves str alone: these arguments suit the operations that look the string up by index, not
// Mozi2, which reads str.
TextDrawArgs TextArgsOf(const Rdata& d, uint8_t ONhan) {
  TextDrawArgs a;
  a.X = d.mx1, a.Y = d.my1, a.sX = d.mx2, a.sY = d.my2, a.kakudo = d.kakudo;
  a.m_no = d.no, a.text = d.s, a.yokotate = d.y_t, a.ONhan = ONhan;
  return a;
}

WorldBox TextViewBox(const RenderContext& rc) {
  const double m = 0.1 * rc.view.Fbairitu;
  return {rc.view.left_x - m, rc.view.left_y - m, rc.view.Right_x, rc.view.Right_y + m};
}

// Draws one text as a frame, as pieces, or as both, depending on its size on the screen. The
// layout object of the context is reused from text to text, so its pieces are read only after inp
// has run for this one. The pen, brush and font of the device context stay changed afterwards.
void DrawText(RenderContext& rc, TextOp op, const TextDrawArgs& a) {
  if (!rc.drawing) return;
  const Drawing& drawing = *rc.drawing;
  const DrawSettings& st = rc.settings;
  const bool d2d = rc.d2d;
  const WorldBox wide = TextViewBox(rc);
  // 1. Whole-text test.
  if (op == TextOp::MoziCopyBuffer && !d2d) {
    // The unclipped operation skips both whole-text tests, but its pieces are still tested one by
    // one further down.
    if (SegmentBesideBox(wide, a.X, a.Y, a.sX, a.sY)) return;
  } else if (op != TextOp::MoziUnclipped) {
    if (!SegmentMeetsBox(wide, a.X, a.Y, a.sX, a.sY)) return;
  }
  // 2. Style and string. A style or string index outside its table draws nothing.
  const int32_t styleNo = op == TextOp::Mozi2 ? st.FMozi_No : a.m_no;
  if (styleNo < 0 || styleNo >= kTextStyles) return;
  // A copy, so the override applied below leaves the drawing's style table as it was.
  Rmoziretu2 style = drawing.FMyMoziRetu[size_t(styleNo)];
  QString s;
  if (op == TextOp::Mozi2) {
    s = a.str;
  } else {
    const QStringList& list = op == TextOp::MoziCopyBuffer ? drawing.store.FDDStrList : drawing.store.FStrList;
    if (a.text < 0 || a.text >= list.size()) return;
    s = list[a.text];
  }
  const bool freeText = op == TextOp::MoziCopyBuffer || op == TextOp::Mozi2;
  // An empty copy-buffer or Mozi2 string goes on, since its frame may still be drawn; it ends
  // after the layout step.
  if (s.isEmpty() && !freeText) return;
  // 3, 4. Override suffix and the effective style.
  TMoziViewobj& view = rc.Layout();
  // Reset here because wh_check is not called for an empty string, and the flag of the text before
  // would otherwise decide the strikeout.
  view.FMoziwhKobetu = false;
  view.FHenMozi = s;
  QString text = s;
  int weight = style.Futosa;
  int italic = style.itaric & 0xFF;
  QString face = rc.FaceName(style.fontname);
  if (!s.isEmpty() && view.wh_check(s, style)) {
    text = view.FHenMozi;
    style = ApplyMoziOverride(view, style);
    // The override holds the weight in hundreds, 7 for 700; a 0 in weight or italic keeps the
    // style's value.
    if (view.FMfutosa != 0) weight = view.FMfutosa * 100;
    if (view.FMitalic != 0) italic = view.FMitalic;
    // Only the five free faces exist; a slot beyond them keeps the style's own face.
    if (view.FMfont >= 1 && view.FMfont <= 5)
      face = rc.FaceName(drawing.kobetuFont.fontname[size_t(view.FMfont - 1)]);
  }
  // 5. Sizes.
  const bool vertical = a.yokotate == 32;
  const double mm = rc.view.mm, F = rc.view.Fbairitu;
  // Vertical text swaps the two style sizes. A is the full size across the line, B half the size
  // along it: 30 for both with mm = 4 and F = 1 gives A = 12 and B = 6.
  const double across = vertical ? style.Haba : style.takasa, along = vertical ? style.takasa : style.Haba;
  const double h = across * 0.1;
  const int64_t A = Trunc(across * mm * 0.1 * F);
  int64_t B = Trunc(along * mm * 0.05 * F);
  DeviceContext& dc = rc.dc;
  // A code not listed keeps the current colour, which is the pen's for the frame and the font's
  // for the text.
  auto colourOf = [&](uint8_t code, uint32_t current) -> uint32_t {
    switch (code) {
      case 0: case 10: return style.col;
      case 1: return st.FSentakucol3;
      case 2: return st.FSentakucol;
      case 3: return st.Color;
      case 20: return 0;
      default: return current;
    }
  };
  auto frame = [&] {
    dc.brush.style = BrushStyle::Clear;
    dc.pen.color = colourOf(a.ONhan, dc.pen.color);
    Sikakud(rc, a.X, a.Y, a.sX, a.sY, h, a.kakudo, a.yokotate);
  };
  // 6. Frame only.
  if (B < 3.4 || a.ONhan == kTextFrameOnly) {
    frame();
    return;
  }
  // 7. Text.
  bool strike = false;
  if (st.FStrWakuView) {
    frame();
    strike = view.FMoziwhKobetu;
  }
  const int n = CharacterCount(text);
  // A table text of one character is placed directly; copy-buffer and Mozi2 texts are laid out
  // from one character on.
  const bool laidOut = freeText ? !text.isEmpty() : n > 1;
  if (laidOut) {
    view.inp(a.X, a.Y, text, a.kakudo, style, a.yokotate);
    // The layout may narrow the text, so B is worked out again and can fall below the limit passed
    // above: 6 at a factor of 0.5 becomes 3, which the plain context leaves out and the
    // antialiased Mozi still draws.
    if (view.FMozi_bairitu < 1) B = Trunc(along * mm * 0.05 * F * view.FMozi_bairitu);
  }
  if (freeText && text.isEmpty()) return;
  const int minSize = d2d && op == TextOp::Mozi ? 2 : 4;
  if (A < minSize || B < minSize) return;
  dc.brush.style = BrushStyle::Clear;
  const uint32_t textColour = colourOf(a.ONhan, dc.font.color);

  // Which pieces are drawn where.
  const bool testAlways = op == TextOp::MoziUnclipped || (d2d && freeText);
  auto visible = [&](double x, double y) {
    // Below a scale of 2 the whole-text test is enough, except for the operations in testAlways.
    if (!testAlways && F < 2) return true;
    if (d2d && op == TextOp::Mozi2) {
      return std::min(wide.left_x, wide.Right_x) <= x && x <= std::max(wide.left_x, wide.Right_x) &&
             std::min(wide.left_y, wide.Right_y) <= y && y <= std::max(wide.left_y, wide.Right_y);
    }
    return InsideByRay(wide, x, y);
  };
  // The copy-buffer text's cell vector for its per-piece overlap test.
  double cellx = 0, celly = 0;
  const bool cellTest = op == TextOp::MoziCopyBuffer && !d2d && view.FMoziv.size() >= 2;
  // The vector from the first piece's anchor to the second piece's base point, used for every
  // piece: anchors (0, 3) and (4, 3) with h = 3 give (4, -3). A piece whose anchor is outside the
  // view is thus still drawn when its cell reaches in.
  if (cellTest) {
    double ex, ey;
    AnchorAbove(view.FMoziv[1].mx, view.FMoziv[1].my, -h, a.kakudo, ex, ey);
    cellx = ex - view.FMoziv[0].mx, celly = ey - view.FMoziv[0].my;
  }
  auto pieceShown = [&](double x, double y) {
    if (op == TextOp::MoziCopyBuffer && !d2d) return F < 2 || !cellTest || !SegmentBesideBox(wide, x, y, x + cellx, y + celly);
    if (op == TextOp::Mozi2 && !d2d && view.FMoziv.size() < 2) return true;
    return visible(x, y);
  };

  if (!d2d) {
    GdiFont font;
    // As in GDI, "@" selects the face for vertical writing, a negative height means the character
    // height without internal leading, and the escapement is in tenths of a degree.
    font.face = vertical ? QStringLiteral("@") + face : face;
    font.height = -int32_t(A);
    font.width = int32_t(B);
    font.escapement = int32_t(Trunc(a.kakudo * 10));
    font.weight = weight;
    font.italic = (italic & 0xFF) != 0;
    font.strikeOut = strike;
    font.color = textColour;
    const GdiFont textFont = font;
    dc.font = textFont;
    const int32_t H = -int32_t(A);
    // Truncation goes toward zero: A = 12 gives -6 and -9. The branch for other angles rounds
    // instead and gives -7 for the small size.
    const int32_t H55 = int32_t(Trunc(H * 0.55)), H75 = int32_t(Trunc(H * 0.75));
    auto piece = [&](double x, double y, const QString& p) {
      if (Blank(p) || !pieceShown(x, y)) return;
      dc.TextOut(rc.X(x), rc.Y(y), p);
    };
    if (!laidOut) {
      double ax, ay;
      AnchorAbove(a.X, a.Y, h, a.kakudo, ax, ay);
      piece(ax, ay, s);
      return;
    }
    const bool horizontal = std::fabs(a.kakudo) < 0.001;
    for (const RMoziview_data& e : view.FMoziv) {
      const bool small = e.MoziType == 1 || e.MoziType == 2, set = e.MoziType == 10;
      if (!small && !set) {
        piece(e.mx, e.my, e.MoziMei);
        continue;
      }
      GdiFont reduced = textFont;
      if (horizontal) {
        reduced.height = small ? H55 : H75;
        // Width 0 leaves the reduced characters the face's own proportions.
        reduced.width = 0;
        reduced.weight = textFont.weight >= 700 ? 700 : 400;
      } else {
        const double k = small ? 0.55 : 0.75;
        reduced.height = -int32_t(Round(A * k));
        reduced.width = int32_t(Round(B * k));
      }
      dc.font = reduced;
      piece(e.mx, e.my, e.MoziMei);
      dc.font = textFont;
    }
    return;
  }

  // The antialiased form: every piece through its own transform.
  const double theta0 = vertical ? a.kakudo + 90 : a.kakudo;
  GdiFont font;
  font.face = face;
  font.weight = weight > 600 ? 700 : 400;
  font.italic = italic != 0;
  font.strikeOut = strike;
  font.color = textColour;
  const bool sizeLimit = op != TextOp::MoziUnclipped;
  auto piece = [&](double x, double y, const QString& p, double W, double Hh) {
    if (Blank(p)) return;
    if (op == TextOp::MoziUnclipped && p.isEmpty()) return;
    if (!pieceShown(x, y)) return;
    if (sizeLimit && (W < 2 || Hh < 2)) return;
    // W is half a full-width character, so 2 * W / Hh is the width relative to the height: 6 and
    // 12 give 1, a narrowed 3 and 12 give 0.5.
    double theta = theta0, stretch = 2 * W / Hh;
    if (vertical) {
      if (FullWidth(p) && KeptAlongColumn(p)) {
        theta = a.kakudo;
        stretch = Hh / (2 * W);
      } else if (FullWidth(p)) {
        // An upright character hangs from its other side, so its anchor goes back by h: at 270
        // degrees with h = 3, x becomes x - 3. Both x and y are the lambda's own copies.
        AnchorAbove(x, y, -h, a.kakudo, x, y);
        stretch = Hh / (2 * W);
      } else {
        theta = a.kakudo;
      }
    }
    const double t = theta * kPi / 180;
    const double c = std::cos(t), sn = std::sin(t);
    // The stretch acts along the character's width before the turn, and the minus sign makes
    // angles run counterclockwise with device y pointing down. The move to the anchor is part of
    // the transform, hence the output at (0, 0).
    dc.SetTransform(QTransform(stretch * c, -stretch * sn, sn, c, rc.X(x), rc.Y(y)));
    font.height = -int32_t(Trunc(Hh));
    dc.font = font;
    dc.TextOut(0, 0, p);
    // Without the reset, whatever is drawn next on this context would be turned and stretched as
    // well.
    dc.ResetTransform();
  };
  if (!laidOut) {
    double ax, ay;
    AnchorAbove(a.X, a.Y, h, a.kakudo, ax, ay);
    piece(ax, ay, s, double(B), double(A));
    return;
  }
  for (const RMoziview_data& e : view.FMoziv) {
    const double k = (e.MoziType == 1 || e.MoziType == 2) ? 0.55 : e.MoziType == 10 ? 0.75 : 1;
    piece(e.mx, e.my, e.MoziMei, B * k, A * k);
  }
}

}  // namespace kelvo
