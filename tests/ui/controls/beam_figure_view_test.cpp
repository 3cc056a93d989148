// The explanatory figure view on a recording device context: the built-in RC beam figure by layer,
// the fit into a box, the drawing rules of each kind and the figure file's refusals.
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "ui/controls/beam_figure_view.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <tuple>

namespace kelvo {
namespace {

constexpr uint32_t kAqua = 0xFFFF00, kTeal = 0x808000, kFuchsia = 0xFF00FF, kGreen = 0x008000;

struct Recorder {
  QImage image{300, 200, QImage::Format_RGB32};
  DeviceContext dc{&image};
  std::vector<GdiCall> log;
  Ttextveiw view;

  std::vector<GdiCall> Draw(uint8_t layer, double w = 277, double h = 137) {
    log.clear();
    view.pixelpermm = 96 / 25.4;
    dc.StartRecording(&log, false);
    view.Drawit(layer, w, h);
    dc.StopRecording();
    return log;
  }
};

std::vector<const GdiCall*> Calls(const std::vector<GdiCall>& log, const char* name) {
  std::vector<const GdiCall*> out;
  for (const GdiCall& c : log)
    if (c.name == QLatin1String(name)) out.push_back(&c);
  return out;
}

TEST(BeamFigureView, BuiltInFigureDrawsOneLayerAtATime) {
  Recorder r;
  r.view.text_Set2(&r.dc, 150, 100, 277, 137);
  const auto layer0 = r.Draw(0);
  std::map<std::tuple<uint32_t, PenStyle>, int> lines;
  for (const GdiCall* c : Calls(layer0, "LineTo")) ++lines[{c->pen.color, c->pen.style}];
  EXPECT_EQ(lines, (std::map<std::tuple<uint32_t, PenStyle>, int>{{{0, PenStyle::Solid}, 164},
                                                                  {{kAqua, PenStyle::Solid}, 3},
                                                                  {{kAqua, PenStyle::Dot}, 2},
                                                                  {{kFuchsia, PenStyle::Solid}, 1}}));
  const auto points = Calls(layer0, "Ellipse");
  ASSERT_EQ(points.size(), 7u);
  for (const GdiCall* c : points) {
    EXPECT_EQ(c->pen.color, 0u);  // the colour the lines left, whatever the points' own
    EXPECT_EQ(c->brush.style, BrushStyle::Clear);
  }
  const auto texts0 = Calls(layer0, "TextOut");
  ASSERT_EQ(texts0.size(), 5u);
  EXPECT_EQ(texts0[0]->text, QStringLiteral("Ｂ(cm)"));
  EXPECT_EQ(texts0[0]->font.weight, 550);
  EXPECT_EQ(texts0[0]->font.face, QStringLiteral("ＭＳ ゴシック"));

  const auto layer1 = r.Draw(1);
  lines.clear();
  for (const GdiCall* c : Calls(layer1, "LineTo")) ++lines[{c->pen.color, c->pen.style}];
  EXPECT_EQ(lines, (std::map<std::tuple<uint32_t, PenStyle>, int>{{{0, PenStyle::Solid}, 50},
                                                                  {{kAqua, PenStyle::Solid}, 57},
                                                                  {{kGreen, PenStyle::Solid}, 69},
                                                                  {{kFuchsia, PenStyle::Solid}, 9}}));
  EXPECT_TRUE(Calls(layer1, "Ellipse").empty());
  const auto texts1 = Calls(layer1, "TextOut");
  ASSERT_EQ(texts1.size(), 12u);
  for (const GdiCall* c : texts1) EXPECT_NE(c->text, QStringLiteral("Ｂ(cm)"));
  EXPECT_EQ(Calls(r.Draw(15), "LineTo").size(), 4u);
}

TEST(BeamFigureView, FileFigureFitsTheBoxAndFollowsEachKindsRules) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("fig.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("MO,1,1,20,24,0\r\n"
          "MO,2,9,20,50,0\r\n"
          "L2,0,0,0,150,100,1,1\r\n"
          "L2,0,0,0,10,10,2,7\r\n"  // colour 7 keeps aqua
          "L2,0,0,0,10\r\n"         // short: skipped
          "CC,0,75,50,10,1,0,0,0,3,5\r\n"
          "ST,0,10,20,30,1,A,extra\r\n"
          "ST,0,10,20,0,2,B\r\n"    // style colour 9 keeps teal
          "ST,0,10,20,0,12,C\r\n"   // no such style: skipped
          "RP,0,75,50,3\r\n");
  f.close();
  Recorder r;
  ASSERT_TRUE(r.view.text_Set(path, &r.dc, 150, 100, 277, 137));
  const auto log = r.Draw(0);
  EXPECT_NEAR(r.view._byel, 137 / (100 * 96 / 25.4), 1e-12);  // fits by height
  const auto moves = Calls(log, "MoveTo");
  const auto lines = Calls(log, "LineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(moves[0]->args, (std::vector<double>{0, 137}));
  EXPECT_EQ(lines[0]->args, (std::vector<double>{206, 0}));
  EXPECT_EQ(lines[0]->pen.color, kAqua);
  EXPECT_EQ(lines[1]->pen.color, kAqua);
  EXPECT_EQ(lines[1]->pen.style, PenStyle::Dot);
  // The point, then the circle: its box has the diameter r, in fuchsia dashes.
  const auto ellipses = Calls(log, "Ellipse");
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0]->pen.color, 0u);
  EXPECT_EQ(ellipses[1]->pen.color, kFuchsia);
  EXPECT_EQ(ellipses[1]->pen.style, PenStyle::Dash);
  EXPECT_EQ(ellipses[1]->args, (std::vector<double>{96, 62, 110, 76}));
  const auto texts = Calls(log, "TextOut");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, QStringLiteral("A"));
  EXPECT_EQ(texts[0]->font.color, kTeal);
  EXPECT_EQ(texts[0]->font.escapement, 300);
  EXPECT_EQ(texts[0]->font.height, 4);  // 2.4 mm at 1.37 pixels a figure millimetre, + 0.49
  // Top at 0.8 × the height above y1: (100 − 20 − 1.92) figure millimetres down.
  EXPECT_EQ(texts[0]->args, (std::vector<double>{14, 107}));
  EXPECT_EQ(texts[1]->font.color, kTeal);
  EXPECT_EQ(r.dc.font.color, 0u);
  EXPECT_EQ(r.dc.pen.color, 0u);
}

TEST(BeamFigureView, ABadFigureFileIsRefusedAndDrawsNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bad.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RP,0,1,1,1\nL2,0,1,x,3,4,1,2\n");
  f.close();
  for (const QString& name : {path, dir.filePath(QStringLiteral("missing.txt"))}) {
    ScopedScriptedDialogs shown;
    Recorder r;
    EXPECT_FALSE(r.view.text_Set(name, &r.dc, 150, 100, 277, 137));
    EXPECT_EQ(shown->shown.size(), 1);
    EXPECT_TRUE(r.Draw(0).empty());
  }
  Recorder r;
  r.view.text_Set2(&r.dc, 150, 100, 277, 137);
  r.view.turm();
  EXPECT_TRUE(r.Draw(0).empty());
}

}  // namespace
}  // namespace kelvo
