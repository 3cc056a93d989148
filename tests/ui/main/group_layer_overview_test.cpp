// The group and layer overview on a small drawing: clicks on the cells, the bulk state buttons,
// names, scale, paper, the bulk edit with its undo, and what reaches the bar, canvas and store
// when it closes.
#include "ui/main/group_layer_overview.h"

#include "canvas/cad_box.h"
#include "canvas/selection/undo.h"
#include "drawing/drawing.h"
#include "files/jww_convert.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/main/test_elements.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

class OverviewTest : public testing::Test {
 protected:
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  TcadBox canvas;
  TLeiya bar;
  double boxScale = -1;
  uint8_t bulkOp = 0;
  int bulkFrom = 0, bulkTo = 0;
  bool bulkOk = true;

  void SetUp() override {
    canvas.FGrupe_Scale().fill(100);
    bar.LGCheck.fill(OON2);
    bar.LCheck.fill(OON2);
    bar.Read_Check.fill(OON2);
    for (auto [g, l, x] : {std::tuple{0, 0, 10.0}, {0, 3, 20.0}, {1, 0, 30.0}, {2, 5, 40.0}}) {
      Rdata d = test::Line(0, 0, x, 0);
      d.glp = static_cast<uint8_t>(g);
      d.lay = static_cast<uint8_t>(l);
      canvas.MyDraw1().data_add(d);
    }
  }
  std::unique_ptr<TFLgh1> Open(bool groups) {
    OverviewHost h;
    h.canvas = &canvas;
    h.bar = &bar;
    h.undo = [this] { Undo2(canvas); };
    h.showScale = [this](double s) { boxScale = s; };
    h.askBulk = [this](uint8_t& op, int& from, int& to) {
      op = bulkOp;
      from = bulkFrom;
      to = bulkTo;
      return bulkOk;
    };
    auto d = std::make_unique<TFLgh1>(std::move(h));
    d->resize(800, 600);
    d->show();
    groups ? d->Data_G_yomu(3) : d->Data_L_yomu(3);
    return d;
  }
  void ClickCell(TFLgh1& d, int cell, Qt::MouseButton b) { test::Click(d.DrawGrid1, d.CellRect(cell).center(), b); }
};

TEST_F(OverviewTest, StatesCycleAndTheWriteCellKeepsItsOwn) {
  EXPECT_EQ(TFLgh1::CycleState(OFF), OON1);
  EXPECT_EQ(TFLgh1::CycleState(OON1), OON2);
  EXPECT_EQ(TFLgh1::CycleState(OON2), OFF);
  EXPECT_EQ(GroupLayerDigit(11), QStringLiteral("B"));
  EXPECT_EQ(GroupLayerDigit(16), QStringLiteral("16"));
  auto d = Open(true);
  ClickCell(*d, 0, Qt::LeftButton);  // the write group
  EXPECT_EQ(d->LGCheck[0], OON2);
  ClickCell(*d, 4, Qt::LeftButton);
  EXPECT_EQ(d->LGCheck[4], OFF);
  ClickCell(*d, 4, Qt::LeftButton);
  EXPECT_EQ(d->LGCheck[4], OON1);
  // A hidden group right-clicked becomes the write group and editable.
  ClickCell(*d, 6, Qt::LeftButton);
  EXPECT_EQ(d->LGCheck[6], OFF);
  ClickCell(*d, 6, Qt::RightButton);
  EXPECT_EQ(d->FRG_ban, 6);
  EXPECT_EQ(d->LGCheck[6], OON2);
  EXPECT_EQ(canvas.FWriteGrupe_No(), 6);
  EXPECT_EQ(bar.FWriteGrupe_No, 6);
}

TEST_F(OverviewTest, GroupStateDominatesItsLayers) {
  auto d = Open(true);
  d->LGCheck[3] = OON1;
  d->LCheck[3 * 16 + 1] = OON2;
  d->LCheck[3 * 16 + 2] = OFF;
  d->LGCheck[4] = OFF;
  d->RecomputeReadStates();
  EXPECT_EQ(d->Read_Check[3 * 16 + 1], OON1);
  EXPECT_EQ(d->Read_Check[3 * 16 + 2], OFF);
  EXPECT_EQ(d->Read_Check[4 * 16 + 7], OFF);
  EXPECT_EQ(d->Read_Check[5 * 16 + 7], OON2);
}

TEST_F(OverviewTest, HideAllInTheLayerViewLeavesOnlyTheWriteLayer) {
  canvas.FWriteReiya_No() = 3;
  auto d = Open(false);
  ClickCell(*d, 5, Qt::LeftButton);
  ClickCell(*d, 3, Qt::LeftButton);  // the write layer: unchanged
  EXPECT_EQ(d->LCheck[3], OON2);
  test::Click(d->SpeedButton4, d->SpeedButton4->rect().center());
  for (int l = 0; l < 16; ++l) {
    EXPECT_EQ(d->LCheck[l], l == 3 ? OON2 : OFF) << l;
    EXPECT_EQ(d->Read_Check[l], l == 3 ? OON2 : OFF) << l;
  }
  EXPECT_EQ(d->LCheck[16 + 4], OON2);  // other groups untouched
  // Closing brings the states to the bar and the store.
  test::Click(d->SpeedButton6, d->SpeedButton6->rect().center());
  EXPECT_EQ(bar.LCheck[5], OFF);
  EXPECT_EQ(bar.Read_Check[3], OON2);
  EXPECT_EQ(canvas.MyDraw1().FRead_Check[5], 0);
  EXPECT_EQ(canvas.MyDraw1().FRead_Check[3], 2);
  EXPECT_EQ(bar.FWriteReiya_No, 3);
  EXPECT_DOUBLE_EQ(boxScale, 100);
}

TEST_F(OverviewTest, NamesStayWholeInTheDrawingAndScaleChangesRescale) {
  auto d = Open(true);
  const QString name = QStringLiteral("ｶﾀｶﾅは一バイトずつ数える長い名前");
  d->Edit1->setText(name);
  test::Enter(d->Edit1);
  // The drawing and the box keep the whole name.
  EXPECT_EQ(canvas.drawing().names.group[0], name);
  EXPECT_EQ(d->Edit1->text(), name);
  // Typing "200" rescales per change: 2, 20, 200; the net factor is 100 / 200.
  d->ComboCalc1->clearEditText();
  test::TypeText(d->ComboCalc1, QStringLiteral("200"));
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[0], 200);
  EXPECT_NEAR(canvas.MyDraw1().Fdata[0].x2, 5, 1e-9);
  // The same scale again rescales nothing; "0.5" applies on Enter.
  test::Enter(d->ComboCalc1);
  EXPECT_NEAR(canvas.MyDraw1().Fdata[0].x2, 5, 1e-9);
  d->ComboCalc1->clearEditText();
  test::TypeText(d->ComboCalc1, QStringLiteral("0.5"));
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[0], 1);  // "0" was told (as 1); "0." and "0.5" were not
  test::Enter(d->ComboCalc1);
  EXPECT_DOUBLE_EQ(canvas.FGrupe_Scale()[0], 0.5);
  EXPECT_NEAR(canvas.MyDraw1().Fdata[0].x2, 2000, 1e-6);
}

TEST_F(OverviewTest, ANameTypedInTheOverviewIsTheOneTheJwwFileKeeps) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    bool groups;
    QString typed;
  };
  for (const Case& c : {Case{"a layer", false, QStringLiteral("通り芯")}, Case{"a group", true, QStringLiteral("一階平面")}}) {
    SCOPED_TRACE(c.name);
    const LayerNames before = canvas.drawing().names;
    auto d = Open(c.groups);
    d->Edit1->setText(c.typed);
    test::Enter(d->Edit1);
    // The drawing alone holds the name: exactly one entry changed there, and nothing else keeps it.
    const LayerNames& now = canvas.drawing().names;
    int changed = 0;
    for (size_t m = 0; m < now.layer.size(); ++m) changed += now.layer[m] != before.layer[m];
    for (size_t g = 0; g < now.group.size(); ++g) changed += now.group[g] != before.group[g];
    EXPECT_EQ(changed, 1);
    const QString path = dir.filePath(QStringLiteral("%1.jww").arg(c.groups));
    ASSERT_TRUE(WriteJwwDrawing(path, canvas.drawing()).ok);
    Drawing back;
    ASSERT_TRUE(ReadJwwDrawing(path, back).ok);
    const auto holds = [&](const auto& list) { return std::find(list.begin(), list.end(), c.typed) != list.end(); };
    EXPECT_TRUE(c.groups ? holds(back.names.group) : holds(back.names.layer));
    for (size_t m = 0; m < now.layer.size(); ++m) EXPECT_EQ(back.names.layer[m].trimmed(), now.layer[m].trimmed()) << m;
    for (size_t g = 0; g < now.group.size(); ++g) EXPECT_EQ(back.names.group[g].trimmed(), now.group[g].trimmed()) << g;
  }
}

TEST_F(OverviewTest, PaperItemsAndThumbnails) {
  EXPECT_EQ(TFLgh1::PaperOfItem(4), 4);
  EXPECT_EQ(TFLgh1::PaperOfItem(5), 8);
  EXPECT_EQ(TFLgh1::PaperOfItem(11), 14);
  auto d = Open(true);
  // The 10 mm line is too small for a thumbnail; the 20 mm one is kept.
  EXPECT_EQ(d->MyDraw[0]->Count(), 1);
  EXPECT_EQ(d->MyDraw[2]->Count(), 1);
  d->Papabox2->setCurrentIndex(5);
  EXPECT_EQ(d->MyDraw[0]->FFPapa_No, 8);
  auto l = Open(false);
  EXPECT_EQ(l->MyDraw[0]->Count(), 0);
  EXPECT_EQ(l->MyDraw[3]->Count(), 1);
  EXPECT_EQ(l->MyDraw[5]->Count(), 0);
}

// The cells are drawn by the thumbnail passes on either flavour of the canvas: a long line shows
// in both; the antialiased pass leaves a cell empty when the occupancy table says so.
TEST_F(OverviewTest, CellsDrawOnBothFlavours) {
  Rdata long_ = test::Line(0, 150, 420, 150);
  long_.glp = 1;
  canvas.MyDraw1().data_add(long_);
  const struct {
    bool smooth;
    uint8_t occupancy;
    bool drawn;
  } rows[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}};
  for (const auto& row : rows) {
    canvas.drawSettings.FDi2D_han = row.smooth;
    bar.leyson[1][16] = row.occupancy;
    auto d = Open(true);
    const QImage shot = d->DrawGrid1->grab().toImage();
    const QRect r = d->CellRect(1);
    const QColor back = shot.pixelColor(r.left() + 1, r.bottom() - 1);
    int marked = 0;
    for (int x = r.left(); x <= r.right(); ++x)
      for (int y = r.top() + r.height() / 3; y <= r.bottom(); ++y) marked += shot.pixelColor(x, y) != back;
    EXPECT_EQ(marked > r.width() / 2, row.drawn) << row.smooth << " " << int(row.occupancy) << " " << marked;
  }
}

// The legend of the status bar draws the marks the cells use: a teal square for the write
// position, a fuchsia cross for hidden, a yellow cross for not editable, each before its text.
TEST_F(OverviewTest, StatusLegendDrawsTheCellsMarks) {
  auto d = Open(true);
  QApplication::processEvents();
  struct Case {
    int panel;
    QColor colour;
    bool cross;
  };
  for (const Case& k : {Case{1, QColor(0, 128, 128), false}, Case{2, QColor(255, 0, 255), true},
                        Case{3, QColor(Qt::yellow), true}}) {
    SCOPED_TRACE(k.panel);
    QLabel* panel = d->StatusPanels[static_cast<size_t>(k.panel)];
    EXPECT_FALSE(panel->text().startsWith(QStringLiteral("×")));
    const QImage shot = panel->grab().toImage();
    const int h = panel->height();
    ASSERT_GT(h, 8);
    // The mark's middle: the square is filled there, the cross's arms meet there.
    EXPECT_EQ(shot.pixelColor(h / 2, h / 2), k.colour);
    // A cross leaves the middle of its top edge open; the square fills it.
    EXPECT_EQ(shot.pixelColor(h / 2, 3) == k.colour, !k.cross);
  }
}

TEST_F(OverviewTest, BulkCopyAsksAboutScalesAndUndoes) {
  canvas.FGrupe_Scale()[3] = 50;
  auto d = Open(true);
  bulkOp = 0, bulkFrom = 1, bulkTo = 3;
  shown->answers = {MsgAnswer::Cancel};
  test::Click(d->SpeedButton7, d->SpeedButton7->rect().center());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(shown->shown[0].startsWith(QStringLiteral("複写元ｽｹ-ﾙと複写先ｽｹ-ﾙが異なっています！\n\r\n\rこのまま強制複写")));
  EXPECT_EQ(canvas.MyDraw1().Fdata.size(), 4u);
  EXPECT_FALSE(d->SpeedButton8->isEnabled());
  shown->answers = {MsgAnswer::Ok};
  d->BulkEdit();
  EXPECT_EQ(canvas.MyDraw1().Fdata.size(), 5u);
  EXPECT_EQ(d->MyDraw[3]->Count(), 1);
  EXPECT_TRUE(d->SpeedButton8->isEnabled());
  EXPECT_NE(bar.leyson[3][16], 0);
  test::Click(d->SpeedButton8, d->SpeedButton8->rect().center());
  EXPECT_EQ(canvas.MyDraw1().Fdata.size(), 4u);
  EXPECT_EQ(d->MyDraw[3]->Count(), 0);
  // Erasing never asks.
  shown->shown.clear();
  bulkOp = 2, bulkFrom = 2;
  d->BulkEdit();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_EQ(canvas.MyDraw1().Fdata.size(), 3u);
  EXPECT_EQ(d->hensyuNo, 2);
}

TEST_F(OverviewTest, PointerLeavingAppliesAndCloses) {
  auto d = Open(true);
  ClickCell(*d, 2, Qt::RightButton);
  const QRect r = d->frameGeometry();
  d->MouseLeft(r.center());
  EXPECT_TRUE(d->isVisible());
  d->MouseLeft(QPoint(r.right() - 3, r.center().y()));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(bar.FRG_ban, 2);
  EXPECT_EQ(canvas.FWriteGrupe_No(), 2);
}

}  // namespace
}  // namespace kelvo
