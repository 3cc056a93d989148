// The figure records: the built-in RC beam figure's contents and the reader's hostile-input rules.
#include "evaluators/beam_figure_records.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <tuple>

namespace kelvo {
namespace {

TEST(BeamFigureRecords, BuiltInFigureHoldsItsElementsByLayerStyleAndColour) {
  FigureRecords fig;
  QString message;
  ASSERT_TRUE(ReadFigureRecords(BuiltInBeamFigureRecords(), fig, message)) << message.toStdString();
  ASSERT_EQ(fig.styles.size(), 10u);
  EXPECT_EQ(fig.styles[9].height, 50);
  EXPECT_EQ(fig.styles[0].colour, 1);
  EXPECT_EQ(fig.lines.size(), 359u);
  EXPECT_EQ(fig.texts.size(), 17u);
  EXPECT_EQ(fig.points.size(), 7u);
  EXPECT_TRUE(fig.circles.empty());
  std::map<std::tuple<int, int, int>, int> count;  // layer, style, colour
  for (const Rsen& r : fig.lines) ++count[{r.lay, r.typ, r.col}];
  const std::map<std::tuple<int, int, int>, int> expected = {
      {{15, 1, 1}, 4}, {{0, 1, 2}, 164}, {{0, 1, 1}, 3},  {{0, 2, 1}, 2},  {{0, 1, 5}, 1},
      {{1, 1, 2}, 50}, {{1, 1, 1}, 57},  {{1, 1, 3}, 69}, {{1, 1, 5}, 9},
  };
  EXPECT_EQ(count, expected);
  for (const Rsen& r : fig.lines) {
    for (float v : {r.x1, r.x2}) EXPECT_TRUE(v >= 0 && v <= 150.2f) << v;
    for (float v : {r.y1, r.y2}) EXPECT_TRUE(v >= 0 && v <= 100.6f) << v;
  }
  EXPECT_EQ(fig.texts[8].s, QStringLiteral("長期曲げモーメント符号入力方法"));
  EXPECT_EQ(fig.texts[16].no, 8);
  EXPECT_FLOAT_EQ(fig.points[6].y, 57.32962f);
}

TEST(BeamFigureRecords, ReaderSkipsShortLinesIgnoresExtraFieldsAndStopsAtABadNumber) {
  FigureRecords fig;
  QString message;
  const QStringList good = {
      QStringLiteral("MO,1,3,20,24,0"),
      QStringLiteral("L2,0,1,2,3,4,1,2,extra"),
      QStringLiteral("L2,0,1,2,3,4,1"),  // one field short: skipped
      QStringLiteral("CC,1,10,10,4,1,0,0,0,1,5\r"),
      QStringLiteral("ST,0,5,6,90,1,ラベル,more"),
      QStringLiteral("RP,0,7,8,1"),
      QStringLiteral("XX,whatever"),
      QString(),
  };
  ASSERT_TRUE(ReadFigureRecords(good, fig, message));
  ASSERT_EQ(fig.lines.size(), 1u);
  EXPECT_FLOAT_EQ(fig.lines[0].y2, 4);
  ASSERT_EQ(fig.circles.size(), 1u);
  EXPECT_EQ(fig.circles[0].col, 5);
  ASSERT_EQ(fig.texts.size(), 1u);
  EXPECT_EQ(fig.texts[0].s, QStringLiteral("ラベル"));
  EXPECT_FLOAT_EQ(fig.texts[0].kakudo, 90);
  EXPECT_EQ(fig.points.size(), 1u);

  for (const QString& bad : {QStringLiteral("L2,0,1,x,3,4,1,2"), QStringLiteral("RP,300,1,1,1"),
                             QStringLiteral("MO,1,1,1,70000,0"), QStringLiteral("CC,0,nan,1,1,1,1,1,1,1,1")}) {
    SCOPED_TRACE(bad.toStdString());
    message.clear();
    EXPECT_FALSE(ReadFigureRecords({QStringLiteral("RP,0,1,1,1"), bad}, fig, message));
    EXPECT_TRUE(fig.points.empty());
    EXPECT_TRUE(message.contains(u'2'));
  }
}

TEST(BeamFigureRecords, AnEleventhStyleReplacesTheTenth) {
  QStringList lines;
  for (int i = 1; i <= 12; ++i) lines << QStringLiteral("MO,%1,2,10,%2,0").arg(i).arg(i * 10);
  FigureRecords fig;
  QString message;
  ASSERT_TRUE(ReadFigureRecords(lines, fig, message));
  ASSERT_EQ(fig.styles.size(), 10u);
  EXPECT_EQ(fig.styles[8].height, 90);
  EXPECT_EQ(fig.styles[9].number, 12);
}

TEST(BeamFigureRecords, FileIsReadThroughTheTextFileRules) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("fig.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("MO,1,1,20,24,0\r\nST,0,1,2,0,1,\x8c\x8a\r\n");  // CP932 text
  f.close();
  FigureRecords fig;
  QString message;
  ASSERT_TRUE(ReadFigureFile(path, fig, message)) << message.toStdString();
  ASSERT_EQ(fig.texts.size(), 1u);
  EXPECT_EQ(fig.texts[0].s, QStringLiteral("穴"));
  EXPECT_FALSE(ReadFigureFile(dir.filePath(QStringLiteral("none.txt")), fig, message));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_FALSE(ReadFigureFile(dir.path(), fig, message));  // a folder is no figure
}

}  // namespace
}  // namespace kelvo
