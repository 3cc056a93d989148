// The names of groups and layers on the real main window: the layer bar's hover text and the
// overview's name box show the names of the drawing last opened (a JWW or a DXF file, which both
// name their layers), and none after "新規".
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/drawing_session.h"
#include "platform/charset.h"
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

constexpr uint32_t kXkReturn = 0xff0d;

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
  // One row: the sample `file` opened, its layer whose name begins with the 8 bytes `start` made
  // the write position, the bar's hint and the overview show that name whole, not the 8 bytes.
  void ShowsTheLayerNameOf(const char* file, const QString& start) {
    ASSERT_TRUE(w->OpenDrawingFile(test::SamplePath(QString::fromLatin1(file))));
    const LayerNames& kept = canvas().drawing().names;
    int m = 0;
    while (m < 256 && CutToAnsiBytes(kept.layer[m], 8) != start) ++m;
    ASSERT_LT(m, 256) << "the file's names were not read";
    const QString whole = kept.layer[m];
    ASSERT_GT(ToCp932(whole).size(), 8) << whole.toStdString();
    WriteInto(m);
    const QString digit = GroupLayerDigit(m % 16);
    EXPECT_EQ(w->LayerBarHint(m % 16, true), QStringLiteral("(%1) %2 ").arg(digit, whole.leftJustified(8)));
    EXPECT_EQ(OverviewName(), whole);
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
    QString start;  // the first 8 bytes of a longer layer name the file holds
  };
  for (const Row& row : {Row{"jww/fuse-solids.jww", QStringLiteral("__補助用")},
                         Row{"dxf/leica-disto-unpadded.dxf", QStringLiteral("LEICA_DI")}}) {
    SCOPED_TRACE(row.file);
    ShowsTheLayerNameOf(row.file, row.start);
  }
  // A group name of the JWW file shows in the group view.
  ASSERT_TRUE(w->OpenDrawingFile(test::SamplePath(QStringLiteral("jww/fuse-solids.jww"))));
  const LayerNames& kept = canvas().drawing().names;
  int g = 0;
  while (g < 16 && kept.group[g].trimmed().isEmpty()) ++g;
  ASSERT_LT(g, 16);
  EXPECT_TRUE(w->LayerBarHint(g, false).contains(kept.group[g]));
  // "新規": no names.
  w->Action43Execute();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(w->LayerBarHint(i, true).trimmed(), QStringLiteral("(%1)").arg(GroupLayerDigit(i)));
  EXPECT_EQ(OverviewName(), QString());
}

// A name longer than the bar's table holds, typed into the overview's name box and taken with
// Enter: the drawing keeps it whole, the bar and the overview show it whole, a JWW file keeps it,
// and a JWC file, whose record holds 8 bytes, cuts it and says so.
TEST_F(LayerNamesWindowTest, TheNameBoxKeepsALongNameWholeAndAJwcSaveSaysItCutIt) {
  KELVO_REQUIRE_SAMPLES();
  ASSERT_TRUE(w->OpenDrawingFile(test::SamplePath(QStringLiteral("jww/fuse-solids.jww"))));
  const int m = 2 * 16 + 5;
  WriteInto(m);
  const QString name = QStringLiteral("建物データ");
  bool typed = false;
  w->showOverviewHook = [&](QDialog& d) {
    auto* overview = qobject_cast<TFLgh1*>(&d);
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(test::ShowManaged(d));
    overview->Edit1->setFocus();
    overview->Edit1->setText(name);
    test::RealInput keys(*overview->Edit1);
    keys.Key(kXkReturn);
    typed = true;
    d.hide();
  };
  w->Action73Execute();
  w->showOverviewHook = nullptr;
  ASSERT_TRUE(typed);
  EXPECT_EQ(canvas().drawing().names.layer[m], name);
  EXPECT_EQ(w->LayerBarHint(5, true), QStringLiteral("(5) %1 ").arg(name.leftJustified(8)));
  EXPECT_EQ(OverviewName(), name);

  const QString jww = dir.filePath(QStringLiteral("names.jww"));
  ASSERT_EQ(w->session.SaveAs(jww, canvas().drawing()).outcome, DrawingSession::Outcome::Done);
  const QString jwc = dir.filePath(QStringLiteral("names.jwc"));
  shown->shown.clear();
  ASSERT_EQ(w->session.SaveAs(jwc, canvas().drawing()).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(shown->shown.join(QLatin1Char('\n')).contains(QStringLiteral("レイヤ名"))) << shown->shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(shown->shown.join(QLatin1Char('\n')).contains(QStringLiteral("切り詰めました")));
  ASSERT_TRUE(w->OpenDrawingFile(jww));
  EXPECT_EQ(canvas().drawing().names.layer[m], name);
}

}  // namespace
}  // namespace kelvo
