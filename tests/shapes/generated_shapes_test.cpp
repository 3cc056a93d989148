// The shape loader's parametric open: a script file previewed into elements with its box, and the
// files and scripts that give nothing or a reason.
#include "shapes/shape_loader.h"

#include "platform/charset.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

QString WriteScript(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QString::fromUtf8(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

TEST(GeneratedShapes, ParametricScriptOpens) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // CP932 without a byte-order mark, as scripts from other machines come.
  const QString path = WriteScript(
      dir, "box.pz1", ToCp932(QStringLiteral("#箱\r\ninput \"幅\" %w = 1000\r\nbox:0:0:%w:500:0:1:1:0\r\nmoji:0:0:0:1:0:0:\"窓\"\r\n")));
  TjwZukeiData z;
  ASSERT_TRUE(z.Parametzukeiopen(path, 0)) << z.OpenError.toStdString();
  EXPECT_EQ(z.Scale_Bunbo, 1);
  ASSERT_EQ(z.All_Kazu, 5);
  EXPECT_EQ(z.LAll_Data[0].x2, 10);  // preview scale 100
  EXPECT_EQ(z.JwkStrList2, QStringList{QStringLiteral("窓")});
  // (-1, -1)-(10, 5) from the box and the text, widened by 0.2 on each side in turn.
  EXPECT_NEAR(z.Left_x, -1 - 11 * 0.2, 1e-9);
  EXPECT_NEAR(z.Right_y, 5 + (6 + 6 * 0.2) * 0.2, 1e-9);
}

TEST(GeneratedShapes, ParametricOpensThatGiveNothing) {
  QTemporaryDir dir;
  TjwZukeiData empty;
  EXPECT_TRUE(empty.Parametzukeiopen(QString()));
  EXPECT_EQ(empty.All_Kazu, 0);

  TjwZukeiData nothing;
  EXPECT_TRUE(nothing.Parametzukeiopen(WriteScript(dir, "n.pz1", "# only a title\n%a = 1\n")));
  EXPECT_EQ(nothing.All_Kazu, 0);
  EXPECT_EQ(nothing.Left_x, 0);
  EXPECT_EQ(nothing.Right_x, 0);
  EXPECT_EQ(nothing.Right_y, 0);

  TjwZukeiData missing;
  EXPECT_FALSE(missing.Parametzukeiopen(dir.filePath("none.pz1")));
  EXPECT_FALSE(missing.OpenError.isEmpty());

  TjwZukeiData failing;
  EXPECT_FALSE(failing.Parametzukeiopen(WriteScript(dir, "f.pz1", "line:0:0:1:1:0:1:1:0\n$sen_kakudo:a:0:1:1\n")));
  EXPECT_TRUE(failing.LAll_Data.empty());
  EXPECT_TRUE(failing.OpenError.contains(QStringLiteral("2 行目"))) << failing.OpenError.toStdString();
}

TEST(GeneratedShapes, LineSymbolBoxOfAVerticalFirstSegment) {
  // The box rule the line-symbol open feeds its lines to: a vertical first segment from (5, 0) to
  // (5, 10) makes x run from -5 to 5 before widening.
  TjwZukeiData z;
  z.ExtendBoxBySymbolSegment(5, 0, 5, 10);
  EXPECT_EQ(z.Left_x, -5);
  EXPECT_EQ(z.Right_x, 5);
}

}  // namespace
}  // namespace kelvo
