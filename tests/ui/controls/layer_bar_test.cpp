// The group/layer bar: cell hit test, the state cycle of left clicks, the all cell, the mode
// cell, right clicks choosing the write position, effective states and the events it raises.
#include "ui/controls/layer_bar.h"

#include "ui/controls/widget_events.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

class LayerBarTest : public testing::Test {
 protected:
  TLeiya bar;
  std::vector<QString> events;
  void SetUp() override {
    bar.resize(430, 54);
    bar.OnMouseDown = [this](Qt::MouseButton b, QPoint) { events.push_back(b == Qt::RightButton ? "down right" : "down"); };
    bar.OnMouseUp = [this](Qt::MouseButton, QPoint) { events.push_back("up"); };
  }
  // A click on the middle of cell i of the strip.
  void Click(int cell, Qt::MouseButton button = Qt::LeftButton, int y = 10) {
    test::Click(&bar, QPoint(cell * 23 + 10, y), button);
  }
};

// A paint device that keeps each text drawn on it with the font it was drawn in.
class TextRecorder : public QPaintDevice {
 public:
  struct Text {
    QString text;
    QFont font;
    QPointF at;
  };
  std::vector<Text> texts;
  // The texts drawn within cell i (23 pixels wide) of the strip.
  std::vector<Text> InCell(int i) const {
    std::vector<Text> in;
    for (const Text& t : texts)
      if (t.at.x() >= i * 23 && t.at.x() < (i + 1) * 23) in.push_back(t);
    return in;
  }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 430;
      case PdmHeight: return 54;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 1;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder& to) : QPaintEngine(AllFeatures), to_(to) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      to_.texts.push_back({item.text(), item.font(), painter()->transform().map(p)});
    }
    Type type() const override { return User; }

   private:
    TextRecorder& to_;
  };
  mutable Engine engine_{*this};
};

TEST_F(LayerBarTest, LabelsShowTheStatesInThePlainFaceOfTheBar) {
  bar.zokuseihenko(0, 3);  // layer 3 is written to
  bar.LCheck[1] = OFF;
  bar.LCheck[2] = OON1;
  TextRecorder page;
  bar.render(&page);
  // Hidden layers show no digit; shown-only, editable and the write layer show theirs.
  EXPECT_TRUE(page.InCell(1).empty());
  const struct {
    int cell;
    const char* digit;
  } shown[] = {{2, "2"}, {3, "3"}, {4, "4"}, {15, "F"}};
  for (const auto& c : shown) {
    const std::vector<TextRecorder::Text> texts = page.InCell(c.cell);
    ASSERT_FALSE(texts.empty()) << c.cell;
    for (const TextRecorder::Text& t : texts) {
      EXPECT_EQ(t.text, QString::fromLatin1(c.digit)) << c.cell;
      // The bar's own font is bold, italic, underlined and struck out; the digits are not.
      EXPECT_FALSE(t.font.strikeOut() || t.font.underline() || t.font.italic() || t.font.bold()) << c.cell;
      EXPECT_EQ(t.font.family(), bar.font().family());
      EXPECT_EQ(t.font.pixelSize(), bar.font().pixelSize());
    }
  }
  for (const TextRecorder::Text& t : page.texts) EXPECT_FALSE(t.font.strikeOut()) << t.text.toStdString();
}

TEST_F(LayerBarTest, CellsAreSquareAndEverythingOutsideTheFirst17IsTheModeCell) {
  EXPECT_EQ(bar.CellAt(0, 0), 0);
  EXPECT_EQ(bar.CellAt(390, 22), 16);
  EXPECT_EQ(bar.CellAt(391, 5), 17);
  EXPECT_EQ(bar.CellAt(429, 5), 17);
  EXPECT_EQ(bar.CellAt(10, 23), 17);   // below the strip
  EXPECT_EQ(bar.CellAt(-1, 5), 17);
  Click(3, Qt::LeftButton, 40);        // below the strip: the mode switches
  EXPECT_FALSE(bar.LG_checkd);
  bar.Paint();                         // a full paint shows the layers again
  EXPECT_TRUE(bar.LG_checkd);
}

TEST_F(LayerBarTest, LeftClicksCycleALayerButNeverTheWriteLayer) {
  bar.zokuseihenko(2, 5);
  const std::vector<TCheck> cycle = {OFF, OON1, OON2, OFF};
  for (TCheck expected : cycle) {
    Click(7);
    EXPECT_EQ(bar.LCheck[2 * 16 + 7], expected);
    EXPECT_EQ(bar.Read_Check[2 * 16 + 7], expected);  // recomputed on the release
  }
  // Cycling raises only the release; the write cell raises both and stays editable.
  EXPECT_EQ(events, (std::vector<QString>{"up", "up", "up", "up"}));
  events.clear();
  Click(5);
  EXPECT_EQ(bar.LCheck[2 * 16 + 5], OON2);
  EXPECT_EQ(events, (std::vector<QString>{"down", "up"}));
}

TEST_F(LayerBarTest, GroupModeCyclesGroupsAndTheEffectiveStateIsTheSmaller) {
  Click(17);  // to group mode
  EXPECT_FALSE(bar.LG_checkd);
  bar.LCheck[4 * 16 + 1] = OON1;
  bar.LCheck[4 * 16 + 2] = OFF;
  Click(4);  // group 4: OON2 -> OFF
  EXPECT_EQ(bar.LGCheck[4], OFF);
  EXPECT_TRUE(bar.FG_click_han);
  EXPECT_EQ(bar.Read_Check[4 * 16 + 0], OFF);
  Click(4);  // OFF -> OON1: shown only, whatever the layer says, unless the layer is hidden
  EXPECT_EQ(bar.Read_Check[4 * 16 + 0], OON1);
  EXPECT_EQ(bar.Read_Check[4 * 16 + 1], OON1);
  EXPECT_EQ(bar.Read_Check[4 * 16 + 2], OFF);
  Click(4);  // OON1 -> OON2: the layer states pass through
  EXPECT_EQ(bar.Read_Check[4 * 16 + 0], OON2);
  EXPECT_EQ(bar.Read_Check[4 * 16 + 1], OON1);
}

TEST_F(LayerBarTest, AllCellGivesEveryLayerTheNextStateButKeepsTheWriteLayerEditable) {
  bar.zokuseihenko(1, 3);
  const std::vector<TCheck> cycle = {OON1, OON2, OFF};
  for (TCheck expected : cycle) {
    Click(16);
    for (int l = 0; l < 16; ++l) EXPECT_EQ(bar.LCheck[16 + l], l == 3 ? OON2 : expected) << l;
  }
  EXPECT_EQ(bar.LCheck[0], OON2);  // other groups untouched
}

TEST_F(LayerBarTest, RightClickChoosesTheWritePositionOnlyOnCellsZeroToF) {
  Click(16, Qt::RightButton);
  Click(17, Qt::RightButton);
  EXPECT_EQ(events, (std::vector<QString>{"up", "up"}));
  events.clear();
  Click(5, Qt::RightButton);
  EXPECT_EQ(bar.FR_ban[0], 5);
  EXPECT_EQ(bar.FWriteReiya_No, 5);
  EXPECT_EQ(events, (std::vector<QString>{"down right", "up"}));
  Click(17);
  Click(9, Qt::RightButton);  // a group in group mode
  EXPECT_EQ(bar.FRG_ban, 9);
  EXPECT_EQ(bar.FWriteGrupe_No, 9);
  EXPECT_EQ(bar.FWriteReiya_No, 0);
  EXPECT_TRUE(bar.FG_click_han);
}

TEST_F(LayerBarTest, WritePositionFromTheHostLeavesTheClickedCopyAlone) {
  bar.LGCheck[3] = OFF;
  bar.LCheck[3 * 16 + 5] = OON1;
  bar.zokuseihenko(3, 5);
  EXPECT_EQ(bar.FRG_ban, 3);
  EXPECT_EQ(bar.FR_ban[3], 5);
  EXPECT_EQ(bar.Read_Check[3 * 16 + 5], OON2);
  EXPECT_EQ(bar.FWriteGrupe_No, 0);
  EXPECT_EQ(bar.FWriteReiya_No, 0);
  EXPECT_TRUE(bar.LG_checkd);
}

}  // namespace
}  // namespace kelvo
