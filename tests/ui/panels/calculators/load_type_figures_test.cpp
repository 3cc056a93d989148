// The load-type figures checked through the recording device context: where the frame, the
// arrows and the texts land, the pens each figure sets and the captions of the three sets.
#include "ui/panels/calculators/load_type_figures.h"

#include "platform/gui/gdi.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

struct Segment {
  int x1, y1, x2, y2, width;
  bool operator==(const Segment&) const = default;
};

struct Drawn {
  std::vector<GdiCall> log;
  std::vector<Segment> lines;  // each MoveTo with its LineTo, in order
  int penAfter = 0;            // the pen width the figure leaves
};

Drawn Draw(const std::function<void(DeviceContext&)>& draw, int penBefore = 1) {
  QImage image(129, 129, QImage::Format_RGB32);
  DeviceContext dc(&image);
  dc.pen.width = penBefore;
  Drawn d;
  dc.StartRecording(&d.log, false);
  draw(dc);
  d.penAfter = dc.pen.width;
  for (size_t i = 0; i + 1 < d.log.size(); ++i)
    if (d.log[i].name == QLatin1String("MoveTo") && d.log[i + 1].name == QLatin1String("LineTo")) {
      const GdiCall &m = d.log[i], &l = d.log[i + 1];
      d.lines.push_back({int(m.args[0]), int(m.args[1]), int(l.args[0]), int(l.args[1]), l.pen.width});
    }
  return d;
}

// The position of the text written, or (-1, -1).
QPoint TextAt(const Drawn& d, const QString& text) {
  for (const GdiCall& c : d.log)
    if (c.name == QLatin1String("TextOut") && c.text == text) return QPoint(int(c.args[0]), int(c.args[1]));
  return QPoint(-1, -1);
}

QStringList Texts(const Drawn& d) {
  QStringList texts;
  for (const GdiCall& c : d.log)
    if (c.name == QLatin1String("TextOut")) texts << c.text;
  return texts;
}

bool Has(const Drawn& d, const Segment& s) { return std::find(d.lines.begin(), d.lines.end(), s) != d.lines.end(); }

TEST(LoadTypeFigures, BeamFrameInA129PixelBox) {
  // u = 3.225: the member from 6 to 71 at height 45 with a 3-pixel pen, "L" at (35, 56).
  const Drawn d = Draw([](DeviceContext& dc) { KazyuZu(dc, 3, 129, LoadCaptionSet::CmqForms); });
  EXPECT_TRUE(Has(d, {6, 45, 71, 45, 3}));
  EXPECT_TRUE(Has(d, {6, 64, 71, 64, 1}));  // the span's dimension line at 20 units (64.49 pixels)
  EXPECT_TRUE(Has(d, {6, 55, 6, 64, 1}));
  EXPECT_EQ(TextAt(d, QStringLiteral("L")), QPoint(35, 56));
  EXPECT_EQ(TextAt(d, QStringLiteral("TYPE 3")), QPoint(6, 0));
  EXPECT_EQ(TextAt(d, QStringLiteral("DATA1:P(KN)")), QPoint(6, 81));
  EXPECT_EQ(TextAt(d, QStringLiteral("DATA2:---")), QPoint(6, 97));
  // The arrow at 12 units: its shaft and head strokes, drawn with the 1-pixel pen.
  EXPECT_TRUE(Has(d, {39, 19, 39, 45, 1}));
  EXPECT_TRUE(Has(d, {35, 35, 39, 45, 1}));
  EXPECT_TRUE(Has(d, {42, 35, 39, 45, 1}));
  EXPECT_EQ(TextAt(d, QStringLiteral("P")), QPoint(44, 19));
  // Every line is black.
  for (const GdiCall& c : d.log) EXPECT_EQ(c.pen.color, 0u);
}

TEST(LoadTypeFigures, TypeFourArrowsStandAtTheThirdPointsNotWholeUnits) {
  const Drawn d = Draw([](DeviceContext& dc) { KazyuZu(dc, 4, 129, LoadCaptionSet::CmqForms); });
  EXPECT_TRUE(Has(d, {28, 19, 28, 45, 1}));
  EXPECT_TRUE(Has(d, {49, 19, 49, 45, 1}));
  EXPECT_EQ(d.lines.size(), 4u + 2 * 3);  // frame, member and two arrows of three strokes
}

TEST(LoadTypeFigures, CoordinatesRoundHalvesToEven) {
  // u = 3: 17.5 units is 52.5 pixels, which goes to 52; 8.5 and 3.5 go to 26 and 10.
  const Drawn d = Draw([](DeviceContext& dc) { KazyuZu(dc, 12, 120, LoadCaptionSet::CmqForms); });
  EXPECT_EQ(TextAt(d, QStringLiteral("L")), QPoint(33, 52));
  EXPECT_EQ(TextAt(d, QStringLiteral("a")), QPoint(18, 10));
  EXPECT_EQ(TextAt(d, QStringLiteral("P")), QPoint(46, 18));  // 15.5 units
  const Drawn one = Draw([](DeviceContext& dc) { KazyuZu(dc, 1, 120, LoadCaptionSet::CmqForms); });
  EXPECT_EQ(TextAt(one, QStringLiteral("W")), QPoint(30, 26));
}

TEST(LoadTypeFigures, BlankItemDrawsNothing) {
  EXPECT_EQ(LoadTypeOfListItem(10), 0);  // the blank item
  EXPECT_EQ(LoadTypeOfListItem(-1), 0);  // no selection
  EXPECT_EQ(LoadTypeOfListItem(7), 10);
  EXPECT_EQ(LoadTypeOfListItem(9), 12);
  for (int32_t type : {0, 8, 9, 13, 14}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(Draw([&](DeviceContext& dc) { KazyuZu(dc, type, 129, LoadCaptionSet::CmqForms); }).log.empty());
  }
  // The upright member knows types 1 to 7 only.
  for (int32_t type : {0, 10, 11, 12}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(Draw([&](DeviceContext& dc) { KazyuZuTate(dc, type, 129, LoadCaptionSet::SteelStud); }).log.empty());
  }
}

TEST(LoadTypeFigures, CantileversLeaveATwoPixelPenAndTheNextFigureIsUnaffected) {
  const Drawn fresh = Draw([](DeviceContext& dc) { KazyuZu(dc, 3, 129, LoadCaptionSet::CmqForms); });
  for (int32_t type : {10, 11, 12}) {
    SCOPED_TRACE(type);
    const Drawn cantilever = Draw([&](DeviceContext& dc) { KazyuZu(dc, type, 129, LoadCaptionSet::CmqForms); });
    EXPECT_EQ(cantilever.penAfter, 2);
    EXPECT_EQ(cantilever.lines.back(), (Segment{6, 19, 6, 68, 2}));  // the fixed end
    const Drawn after = Draw([&](DeviceContext& dc) {
      KazyuZu(dc, type, 129, LoadCaptionSet::CmqForms);
      KazyuZu(dc, 3, 129, LoadCaptionSet::CmqForms);
    });
    const std::vector<Segment> tail(after.lines.end() - fresh.lines.size(), after.lines.end());
    EXPECT_EQ(tail, fresh.lines);
  }
  // A wide pen left by anyone else changes nothing either.
  EXPECT_EQ(Draw([](DeviceContext& dc) { KazyuZu(dc, 3, 129, LoadCaptionSet::CmqForms); }, 5).lines, fresh.lines);
  EXPECT_EQ(fresh.penAfter, 1);
}

TEST(LoadTypeFigures, UprightFrameAndArrows) {
  // u = 3.225: the dimension line at 25 units (81) from 14 to 34 units (45 to 110), the member at
  // 15 units (48) with a 3-pixel pen, "L" at (27, 22) units.
  const Drawn d = Draw([](DeviceContext& dc) { KazyuZuTate(dc, 2, 129, LoadCaptionSet::SteelStud); });
  EXPECT_TRUE(Has(d, {81, 45, 81, 110, 1}));
  EXPECT_TRUE(Has(d, {61, 45, 81, 45, 1}));
  EXPECT_TRUE(Has(d, {61, 110, 81, 110, 1}));
  EXPECT_TRUE(Has(d, {48, 45, 48, 110, 3}));
  EXPECT_EQ(TextAt(d, QStringLiteral("L")), QPoint(87, 71));
  EXPECT_EQ(TextAt(d, QStringLiteral("DATA1:P (KN)")), QPoint(6, 145));
  EXPECT_EQ(TextAt(d, QStringLiteral("DATA2:a (m)")), QPoint(6, 168));
  // The load from the left at 20 units: shaft and head strokes.
  EXPECT_TRUE(Has(d, {19, 64, 48, 64, 1}));
  EXPECT_TRUE(Has(d, {39, 61, 48, 64, 1}));
  EXPECT_TRUE(Has(d, {39, 68, 48, 64, 1}));
  EXPECT_EQ(d.penAfter, 1);
  const Drawn five = Draw([](DeviceContext& dc) { KazyuZuTate(dc, 5, 129, LoadCaptionSet::SteelStud); });
  EXPECT_EQ(Texts(five).count(QStringLiteral("P")), 3);
  EXPECT_EQ(five.lines.size(), 4u + 3 * 3);
}

TEST(LoadTypeFigures, CaptionsOfTheThreeSets) {
  // Per type: set 1, set 2, set 3 (DATA1, DATA2); the upright member has no cantilevers.
  struct Case {
    int32_t type;
    const char16_t* text[6];
  };
  const Case cases[] = {
      {1, {u"DATA1:W(KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)", u"DATA1:W(KN/m2)", u"DATA2:Ly(m)"}},
      {2, {u"DATA1:P(KN)", u"DATA2:a (m)", u"DATA1:P (KN)", u"DATA2:a (m)", u"DATA1:P (KN)", u"DATA2:a (m)"}},
      {3, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---"}},
      {4, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---"}},
      {5, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---"}},
      {6, {u"DATA1:W(KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)"}},
      {7, {u"DATA1:W(KN/m2)", u"DATA2:---", u"DATA1:W (KN/m2)", u"DATA2:---", u"DATA1:W (KN/m2)", u"DATA2:---"}},
      {10, {u"DATA1:W(KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)", nullptr, nullptr}},
      {11, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", nullptr, nullptr}},
      {12, {u"DATA1:P(KN)", u"DATA2:a (m)", u"DATA1:P (KN)", u"DATA2:a (m)", nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    const QString title = QStringLiteral("TYPE %1").arg(c.type);
    for (int set = 1; set <= 3; ++set) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << ", set " << set);
      const LoadCaptionSet s = static_cast<LoadCaptionSet>(set);
      const bool upright = set == 3;
      const Drawn d = Draw([&](DeviceContext& dc) {
        if (upright) KazyuZuTate(dc, c.type, 129, s);
        else KazyuZu(dc, c.type, 129, s);
      });
      const char16_t* data1 = c.text[2 * (set - 1)];
      if (!data1) {
        EXPECT_TRUE(d.log.empty());
        continue;
      }
      const QString d1 = QString::fromUtf16(data1), d2 = QString::fromUtf16(c.text[2 * set - 1]);
      EXPECT_EQ(TextAt(d, title), QPoint(6, 0));
      EXPECT_EQ(TextAt(d, d1), upright ? QPoint(6, 145) : QPoint(6, 81));
      EXPECT_EQ(TextAt(d, d2), upright ? QPoint(6, 168) : QPoint(6, 97));
      // The beam figures draw with the third set too, for a caller that asks.
      if (set == 3 && c.type <= 7) {
        const Drawn beam = Draw([&](DeviceContext& dc) { KazyuZu(dc, c.type, 129, s); });
        EXPECT_EQ(TextAt(beam, d1), QPoint(6, 81));
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
