// The names of groups and layers on the real main window: the layer bar's hover text and the
// overview's name box show the names of the drawing last opened (a JWW or a DXF file, which both
// name their layers), and none after "新規".
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "settings/group_layer_sections.h"
#include "support/test_paths.h"
#include "ui/controls/layer_bar.h"
#include "ui/main/group_layer_overview.h"
#include "window/real_input.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

class LayerNamesWindowTest : public test::MainWindowTest {
 public:
  // Makes `m` (group × 16 + layer) the write position, as a click on the bar does.
  void WriteInto(int m) {
    Drawing& d = canvas().drawing();
    d.FWriteGrupe_No = static_cast<uint8_t>(m / 16);
    d.FWriteReiya_No = static_cast<uint8_t>(m % 16);
    d.layerBar.FR_ban[m / 16] = static_cast<uint8_t>(m % 16);
    w->ShowDrawingOnBar();
  }
  // One row: the sample `file` opened, its layer named `name` made the write position, the bar's
  // hint and the overview show that name.
  void ShowsTheLayerNameOf(const char* file, const QString& name) {
    ASSERT_TRUE(w->OpenDrawingFile(test::SamplePath(QString::fromLatin1(file))));
    const LayerNames& kept = canvas().drawing().names;
    int m = 0;
    while (m < 256 && CutToAnsiBytes(kept.layer[m], 8) != name) ++m;
    ASSERT_LT(m, 256) << "the file's names were not read";
    WriteInto(m);
    const QString digit = GroupLayerDigit(m % 16);
    EXPECT_EQ(w->LayerBarHint(m % 16, true), QStringLiteral("(%1) %2 ").arg(digit, name.leftJustified(8)));
    EXPECT_EQ(OverviewName(), name);
  }
  // The text of the name box of the layers' overview, opened as "ﾚｲﾔ一覧" opens it.
  QString OverviewName() {
    QString shown = QStringLiteral("(not opened)");
    w->showOverviewHook = [&](QDialog& d) {
      d.show();
      auto* overview = qobject_cast<TFLgh1*>(&d);
      if (!overview || !QTest::qWaitForWindowExposed(&d, 60000)) return;
      overview->DrawGrid1->repaint();
      shown = overview->Edit1->text();
      d.hide();
    };
    w->Action73Execute();
    w->showOverviewHook = nullptr;
    return shown;
  }
};

TEST_F(LayerNamesWindowTest, TheBarAndTheOverviewShowTheOpenedDrawingsNamesAndNoneAfterNew) {
  KELVO_REQUIRE_SAMPLES();
  struct Row {
    const char* file;
    QString name;  // a layer name the file holds, as the bar's table keeps it (at most 8 bytes)
  };
  for (const Row& row : {Row{"jww/fuse-solids.jww", QStringLiteral("__補助用")},
                         Row{"dxf/leica-disto-unpadded.dxf", QStringLiteral("LEICA_DI")}}) {
    SCOPED_TRACE(row.file);
    ShowsTheLayerNameOf(row.file, row.name);
  }
  // A group name of the JWW file shows in the group view.
  ASSERT_TRUE(w->OpenDrawingFile(test::SamplePath(QStringLiteral("jww/fuse-solids.jww"))));
  const LayerNames& kept = canvas().drawing().names;
  int g = 0;
  while (g < 16 && kept.group[g].trimmed().isEmpty()) ++g;
  ASSERT_LT(g, 16);
  EXPECT_TRUE(w->LayerBarHint(g, false).contains(CutToAnsiBytes(kept.group[g], 16)));
  // "新規": no names.
  w->Action43Execute();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(w->LayerBarHint(i, true).trimmed(), QStringLiteral("(%1)").arg(GroupLayerDigit(i)));
  EXPECT_EQ(OverviewName(), QString());
}

}  // namespace
}  // namespace kelvo
