// Text drawing and the full redraw through the recorded calls: empty strings, the override
// suffix with its font slot, bad string indices, frame-only sizes, vertical faces and reduced
// characters; the redraw's colours, layer states, stop tests and the newest elements.
#include "platform/charset.h"
#include "render/redraw.h"
#include "render/text_draw.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::RenderWorld;

// A drawing world with style 0 of 5 mm characters in the font "Face" and pens coloured apart.
struct TextWorld : RenderWorld {
  TextWorld() : RenderWorld(1) {
    Rmoziretu2& s = drawing.FMyMoziRetu[0];
    s.Haba = 50, s.takasa = 50, s.Pitch = 0, s.Futosa = 400, s.col = 0x00112233;
    s.fontname.assign("Face");
    for (int i = 0; i < 5; ++i) drawing.kobetuFont.fontname[size_t(i)].assign(QByteArray("Free") + char('1' + i));
  }
  int Add(const QString& str) {
    drawing.store.FStrList.append(str);
    return int(drawing.store.FStrList.size() - 1);
  }
  // The pieces written, the trailing empty entry of a layout left out.
  std::vector<GdiCall> Texts() const {
    std::vector<GdiCall> out;
    for (const GdiCall& c : Calls("TextOut"))
      if (!c.text.isEmpty()) out.push_back(c);
    return out;
  }
  void Draw(int index, uint16_t yokotate = 0, uint8_t code = 0, TextOp op = TextOp::Mozi) {
    RenderContext rc = Context();
    TextDrawArgs a;
    a.X = 10, a.Y = 10, a.sX = 40, a.sY = 10, a.text = index, a.yokotate = yokotate, a.ONhan = code;
    DrawText(rc, op, a);
  }
};

TEST(TextDrawing, StringsSuffixesAndFonts) {
  TextWorld w;
  w.Draw(w.Add(QString()));
  EXPECT_TRUE(w.log.empty()) << "an empty string draws nothing, not even its frame";
  w.Draw(99);
  w.Draw(-1);
  EXPECT_TRUE(w.log.empty()) << "a string index outside the list draws nothing";

  w.Draw(w.Add(QStringLiteral("ab##9")));  // seven units or fewer: drawn whole, suffix included
  std::vector<GdiCall> t = w.Texts();
  QString drawn;
  for (const GdiCall& c : t) drawn += c.text;
  EXPECT_EQ(drawn, QStringLiteral("ab##9"));

  w.log.clear();
  w.Draw(w.Add(QStringLiteral("abcd##45/50/10/7/1/2")));
  t = w.Texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, QStringLiteral("a"));
  EXPECT_EQ(t[0].font.face, QStringLiteral("Free2"));
  EXPECT_EQ(t[0].font.weight, 700);
  EXPECT_TRUE(t[0].font.italic);
  EXPECT_EQ(t[0].font.height, -10);  // height 50 (0.1 mm) at 2 px per mm
  EXPECT_EQ(t[0].font.width, 4);     // width 45: Trunc(45 * 2 * 0.05)

  // A font slot above the five free faces keeps the style's own face.
  w.log.clear();
  w.Draw(w.Add(QStringLiteral("abcd##0/0/0/0/0/9")));
  t = w.Texts();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t[0].font.face, QStringLiteral("Face"));

  // Vertical text uses the "@" face; one letter with an override is laid out with a space that
  // is not drawn.
  w.log.clear();
  w.Draw(w.Add(QStringLiteral("縦書き")), 32);
  t = w.Texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].font.face, QStringLiteral("@Face"));
  w.log.clear();
  w.Draw(w.Add(QStringLiteral("A##45/45/0/0/0/0")));
  t = w.Texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, QStringLiteral("A"));

  // A raised character is drawn at 55 % of the height; the next one with the text's font again.
  w.log.clear();
  w.Draw(w.Add(QStringLiteral("a^ub c")));
  t = w.Texts();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[1].font.height, int(-10 * 0.55));
  EXPECT_EQ(t[2].font.height, -10);
  EXPECT_EQ(t[2].font.width, 5);
}

TEST(TextDrawing, SizesFramesAndColours) {
  TextWorld w;
  const int s = w.Add(QStringLiteral("文字列"));
  // Half-character width below 3.4 pixels: the frame only.
  w.drawing.FMyMoziRetu[0].Haba = 30;  // B = 3
  w.Draw(s);
  EXPECT_TRUE(w.Texts().empty());
  EXPECT_FALSE(w.log.empty());
  // B = 4 and A = 3: nothing.
  w.log.clear();
  w.drawing.FMyMoziRetu[0].Haba = 40, w.drawing.FMyMoziRetu[0].takasa = 15;
  w.Draw(s);
  EXPECT_TRUE(w.log.empty());
  // Code 10 frames a large text in the style's colour; code 2 draws in the selection colour.
  w.drawing.FMyMoziRetu[0].takasa = 50;
  w.Draw(s, 0, kTextFrameOnly);
  EXPECT_TRUE(w.Texts().empty());
  ASSERT_FALSE(w.Calls("Rectangle").empty());
  EXPECT_EQ(w.Calls("Rectangle")[0].pen.color, 0x00112233u);
  w.log.clear();
  w.settings.FSentakucol = 0x00ABCDEF;
  w.Draw(s, 0, kTextSelected);
  ASSERT_FALSE(w.Texts().empty());
  EXPECT_EQ(w.Texts()[0].font.color, 0x00ABCDEFu);
  // A text lying wholly right of the view is not drawn.
  w.log.clear();
  RenderContext rc = w.Context();
  TextDrawArgs a;
  a.X = 101, a.Y = 10, a.sX = 130, a.sY = 10, a.text = s;
  DrawText(rc, TextOp::Mozi, a);
  EXPECT_TRUE(w.log.empty());
}

// The first and the last column of `image` holding a pixel other than white; {-1, -1} for none.
std::pair<int, int> InkColumns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != 0xFFFFFFFFu) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The frame of a horizontal text (what a pick shows around it) is the text's cells: the glyphs
// stand inside it with the font's own side bearings, as much room on the left as on the right,
// so that it neither sits left of the glyphs nor runs past their end.
TEST(TextDrawing, TheFrameHoldsTheGlyphsInTheMiddle) {
  TextWorld w;
  w.view.Fbairitu = 4;  // 8 pixels a millimetre: 5 mm characters are 40 pixels high
  w.view.Right_x = 200 / 8.0, w.view.Right_y = 100 / 8.0;
  for (const QString& str : {QStringLiteral("田中"), QStringLiteral("日")}) {
    SCOPED_TRACE(str.toStdString());
    const int s = w.Add(str);
    const auto draw = [&](uint8_t code) {
      w.image.fill(0xFFFFFFFFu);
      RenderContext rc = w.Context();
      TextDrawArgs a;
      a.X = 2, a.Y = 2, a.sX = 2 + 5.0 * CharacterCount(str), a.sY = 2, a.text = s, a.ONhan = code;
      DrawText(rc, TextOp::Mozi, a);
      return InkColumns(w.image);
    };
    const auto [frameLeft, frameRight] = draw(kTextFrameOnly);
    const auto [inkLeft, inkRight] = draw(kTextStyleColor);
    ASSERT_GE(frameLeft, 0);
    ASSERT_GE(inkLeft, 0);
    EXPECT_GE(inkLeft, frameLeft) << "the glyphs begin left of the frame";
    EXPECT_LE(inkRight, frameRight) << "the glyphs run past the frame";
    EXPECT_NEAR(inkLeft - frameLeft, frameRight - inkRight, 2) << "the frame is shifted against the glyphs";
  }
}

// A redraw world: one element of each kind on group 0 layer 0 unless moved.
struct RedrawWorld : TextWorld {
  RedrawWorld() { drawing.store.FRead_Check.fill(2); }
  Rdata& Line(double x1, double y1, double x2, double y2, uint8_t typ = 1) {
    Rdata d;
    d.ztyp = DrSen, d.typ = typ, d.col = 3;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    drawing.store.Fdata.push_back(d);
    return drawing.store.Fdata.back();
  }
  Rdata& Text(const QString& str) {
    Rdata d;
    d.ztyp = DrMozi;
    d.mx1 = 10, d.my1 = 10, d.mx2 = 40, d.my2 = 10, d.s = Add(str);
    drawing.store.Fdata.push_back(d);
    return drawing.store.Fdata.back();
  }
  bool Redraw(RedrawOptions o = {}) {
    o.input = &keys;
    return RedrawDrawing(drawing, view, settings, dc, o);
  }
};

TEST(FullRedraw, StartAndEmptyView) {
  RedrawWorld w;
  w.Line(10, 10, 20, 20);
  w.keys.held = {InputKey::LButton, InputKey::RButton};
  EXPECT_FALSE(w.Redraw());
  EXPECT_TRUE(w.log.empty());
  w.keys.held.clear();
  RedrawWorld empty;
  empty.settings.PaperWidth = 50, empty.settings.PaperHeight = 30;
  for (bool d2d : {false, true}) {
    empty.settings.FDi2D_han = d2d;
    empty.log.clear();
    EXPECT_TRUE(empty.Redraw());
    EXPECT_EQ(empty.Calls("Rectangle").size(), 1u);  // the background
    EXPECT_EQ(empty.Segments().size(), 4u);         // the paper frame
  }
}

TEST(FullRedraw, ColoursByLayerStateAndSelection) {
  RedrawWorld w;
  w.settings.FSentakucol = 0x0000AA, w.settings.FSentakucol3 = 0x00BB00;
  Rdata& sel = w.Line(10, 10, 20, 10, 1);
  sel.flg = 1, sel.Pflg = 2;
  w.Line(10, 20, 40, 20, 1);
  Rdata& hidden = w.Line(10, 30, 40, 30, 1);
  hidden.glp = 1, hidden.flg = 1;
  Rdata& shownOnly = w.Text(QStringLiteral("表示のみ"));
  shownOnly.glp = 2, shownOnly.flg = 1;
  w.drawing.store.FRead_Check[size_t(LayerIndex(1, 0))] = 0;
  w.drawing.store.FRead_Check[size_t(LayerIndex(2, 0))] = 1;
  RedrawOptions o;
  o.waku_han2 = true;
  EXPECT_FALSE(w.Redraw(o));
  const auto lines = w.Calls("LineTo");
  // The selected line with Pflg 2: type 3 dashes in the selection colour; the other solid in its pen.
  int selected = 0, plain = 0;
  for (const GdiCall& c : lines) {
    if (c.pen.color == 0x0000AA) ++selected;
    if (c.pen.color == w.drawing.pens.Pen_color[3]) ++plain;
    EXPECT_NE(c.args[1], w.view.WorldToPixelY(30)) << "a hidden layer is not drawn";
  }
  EXPECT_GT(selected, 1);
  EXPECT_EQ(plain, 1);
  const auto texts = w.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].font.color, 0x00BB00u) << "a selected text on a shown-only layer";
}

TEST(FullRedraw, BothButtonsStopThePassAtThe40thElement) {
  RedrawWorld w;
  for (int i = 0; i < 100; ++i) w.Line(1, 1 + i * 0.4, 50, 1 + i * 0.4);
  RedrawOptions o;
  o.waku_han2 = true;
  struct Probe final : InputProbe {
    mutable int asked = 0;
    bool Down(InputKey k) const override {
      if (k == InputKey::LButton) ++asked;
      return asked > 1 && (k == InputKey::LButton || k == InputKey::RButton);
    }
  } probe;
  o.input = &probe;
  EXPECT_TRUE(RedrawDrawing(w.drawing, w.view, w.settings, w.dc, o));
  EXPECT_EQ(w.Calls("LineTo").size(), 39u + 0u) << "elements 1 to 39";
}

TEST(FullRedraw, NewestElementsAndTheirTexts) {
  RedrawWorld w;
  for (int i = 0; i < 100; ++i) w.Line(1, 1 + i * 0.4, 50, 1 + i * 0.4);
  TRsakuga set;
  for (int i = 0; i < 100; ++i) set.push_back({i});
  RedrawLastElements(w.drawing, w.view, w.settings, w.dc, set, 60);
  EXPECT_EQ(w.Calls("LineTo").size(), 61u);  // entries 39..99
  w.log.clear();
  set.resize(50);
  RedrawLastElements(w.drawing, w.view, w.settings, w.dc, set, 60);
  EXPECT_EQ(w.Calls("LineTo").size(), 50u);
  // An unselected text on an editable layer is redrawn in its style's colour; a line with flg 5
  // on an editable layer is passed over.
  RedrawWorld t;
  t.Text(QStringLiteral("新しい")).flg = 10;
  t.Line(10, 20, 40, 20).flg = 5;
  RedrawLastElements(t.drawing, t.view, t.settings, t.dc, TRsakuga{{0}, {1}}, 60);
  ASSERT_FALSE(t.Texts().empty());
  EXPECT_EQ(t.Texts()[0].font.color, 0x00112233u);
  EXPECT_TRUE(t.Calls("LineTo").empty());
}

// The background clear of an area redraw gives the pixels of the whole clear (the view filled
// when smoothed, then its grey frame and fill: the model) under the clip, whether the clip lies
// well inside the frame, touches it, crosses an image edge or covers the image; plain and
// antialiased, with and without the painter held as the redraw holds it, on light and dark
// backgrounds. Smoothed, nothing of what the image held before shows through the frame.
TEST(FullRedraw, AreaClearGivesTheWholeClearsPixels) {
  constexpr int w = 240, h = 160;
  QImage noise(w, h, QImage::Format_RGB32);
  std::mt19937 rng(11);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) noise.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
  std::vector<QRect> clips = {QRect(2, 2, 1, 1),    QRect(1, 1, 5, 5),      QRect(0, 0, w, h),
                              QRect(2, 2, w - 4, h - 4), QRect(3, 3, w - 6, h - 6), QRect(w - 10, 20, 30, 10),
                              QRect(-5, 40, 20, 20), QRect(100, h - 3, 10, 1), QRect(100, h - 4, 10, 1)};
  for (int i = 0; i < 40; ++i) {
    const int x = int(rng() % (w + 10)) - 5, y = int(rng() % (h + 10)) - 5;
    clips.emplace_back(x, y, 1 + int(rng() % 60), 1 + int(rng() % 40));
  }
  for (const uint32_t colour : {0xFFFFFFu, 0x000000u, 0x336699u}) {
    for (const auto& [held, smooth] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      for (const QRect& clip : clips) {
        SCOPED_TRACE(testing::Message() << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height()
                                        << " held " << held << " smooth " << smooth << " colour " << colour);
        QImage model = noise.copy(), now = noise.copy();
        {
          DeviceContext dc(&model);
          dc.antialiased = smooth;
          dc.SetClipRect(clip);
          if (held) dc.BeginDraw();
          dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0x808080};
          dc.brush = GdiBrush{BrushStyle::Solid, colour};
          if (smooth) dc.FillRect(QRect(0, 0, w, h));
          dc.Rectangle(0, 0, w, h);
          if (held) dc.EndDraw();
        }
        {
          ViewTransform view;
          view.width = w, view.height = h;
          DrawSettings settings;
          settings.Color = colour;
          PenTables pens;
          DeviceContext dc(&now);
          dc.antialiased = smooth;
          dc.SetClipRect(clip);
          if (held) dc.BeginDraw();
          RenderContext rc(view, settings, pens, dc);
          ClearBackground(rc);
          if (held) dc.EndDraw();
        }
        ASSERT_TRUE(now == model);
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
