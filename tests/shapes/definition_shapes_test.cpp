// The shape loader's fittings and line-symbol opens: the hand-made definition files built into
// thumbnails with their names, counts and boxes, the symbol box rules, and the files that cannot
// be read or built.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/fitting_definition.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

QString Definition(const char* name) { return test::DataPath(QStringLiteral("definitions/") + QString::fromUtf8(name)); }

QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QString::fromUtf8(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

// An extent box: smallest x and y, largest x and y.
struct Box {
  double lx, ly, rx, ry;
};

// The widening worked out on its own: 0.2 of the width on the left, then 0.2 of the widened width
// on the right, likewise in y.
Box Widened(const Box& b) {
  const double w = b.rx - b.lx, h = b.ry - b.ly;
  return {b.lx - 0.2 * w, b.ly - 0.2 * h, b.rx + 0.2 * 1.2 * w, b.ry + 0.2 * 1.2 * h};
}

void ExpectBox(const TjwZukeiData& z, const Box& before) {
  const Box w = Widened(before);
  EXPECT_NEAR(z.Left_x, w.lx, kTol);
  EXPECT_NEAR(z.Left_y, w.ly, kTol);
  EXPECT_NEAR(z.Right_x, w.rx, kTol);
  EXPECT_NEAR(z.Right_y, w.ry, kTol);
}

void ExpectNothingLeft(const TjwZukeiData& z) {
  EXPECT_TRUE(z.LAll_Data.empty());
  EXPECT_EQ(z.All_Kazu, 0);
  EXPECT_TRUE(z.JwkStrList2.isEmpty());
  EXPECT_EQ(z.TateguSousu, 0);
  EXPECT_TRUE(z.TateguMei().isEmpty());
  EXPECT_TRUE(z.ZenTateguMei().isEmpty());
  EXPECT_EQ(z.Left_x, 0);
  EXPECT_EQ(z.Left_y, 0);
  EXPECT_EQ(z.Right_x, 0);
  EXPECT_EQ(z.Right_y, 0);
}

void ExpectSameElement(const Rdata& a, const Rdata& b) {
  EXPECT_EQ(a.ztyp, b.ztyp);
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_EQ(a.x2, b.x2);
  EXPECT_EQ(a.y2, b.y2);
  EXPECT_EQ(a.col, b.col);
  EXPECT_EQ(a.s, b.s);
}

// ---- Fittings -----------------------------------------------------------------------------------

struct FittingCase {
  const char* file;
  uint8_t view;  // Tate_Type
  uint8_t number;
  int count;
  const char* title;
  const char* name;
};

TEST(DefinitionShapes, FittingsOfTheHandMadeFiles) {
  const std::vector<FittingCase> cases = {
      {"plan_JW_OPT1.dat", 0, 1, 2, "テスト用建具平面", "片開き戸"},
      {"plan_JW_OPT1.dat", 0, 2, 2, "テスト用建具平面", "引違い戸"},
      {"section_JW_OPT2.dat", 1, 1, 1, nullptr, nullptr},
      {"elevation_JW_OPT3.dat", 2, 1, 1, nullptr, nullptr},
  };
  for (const FittingCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " #" + std::to_string(c.number));
    RFirstData5Rec fittings;
    fittings.Tate_Type = c.view;
    TjwZukeiData z;
    ASSERT_TRUE(z.Tateguzukeiopen(Definition(c.file), c.number, fittings)) << z.OpenError.toStdString();
    EXPECT_TRUE(z.OpenError.isEmpty());
    EXPECT_EQ(z.Scale_Bunbo, 50);
    EXPECT_EQ(z.TateguSousu, c.count);

    // The loader holds exactly what the builder builds for the thumbnail.
    QStringList lines;
    QString reason;
    ASSERT_TRUE(ReadDefinitionFile(Definition(c.file), lines, reason));
    RFirstData5Rec copy = fittings;
    TTateguHeiDanobj b(50, copy);
    b.HeimenKeisanview(lines, c.number, 800);
    ASSERT_FALSE(b.TTateguData.empty());
    ASSERT_EQ(z.LAll_Data.size(), b.TTateguData.size());
    EXPECT_EQ(z.All_Kazu, static_cast<int32_t>(b.TTateguData.size()));
    for (size_t i = 0; i < z.LAll_Data.size(); ++i) ExpectSameElement(z.LAll_Data[i], b.TTateguData[i]);
    EXPECT_EQ(z.JwkStrList2, b.FStrData);
    EXPECT_EQ(z.TateguMei(), b.FMeisyou);
    EXPECT_EQ(z.ZenTateguMei(), b.FZenMeisyou);
    if (c.name) {
      EXPECT_EQ(z.TateguMei(), QString::fromUtf8(c.name));
      EXPECT_EQ(z.ZenTateguMei(), QString::fromUtf8(c.title));
    }
    // Every line end lies inside the widened box, which is wider than it.
    for (const Rdata& e : z.LAll_Data) {
      if (e.ztyp != DrSen) continue;
      EXPECT_LE(z.Left_x, std::min(e.x1, e.x2));
      EXPECT_GE(z.Right_x, std::max(e.x1, e.x2));
      EXPECT_LE(z.Left_y, std::min(e.y1, e.y2));
      EXPECT_GE(z.Right_y, std::max(e.y1, e.y2));
    }
    EXPECT_LT(z.Left_x, z.Right_x);
  }
}

TEST(DefinitionShapes, FittingBoxAndNumbersOutsideTheFile) {
  const QStringList oneLine{QStringLiteral("#題"), QStringLiteral("1"), QStringLiteral("990"), QStringLiteral("2 戸"),
                            QStringLiteral("1 2 0 0 0 10 1 1"), QStringLiteral("991")};
  RFirstData5Rec fittings;
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadFittingDefinition(oneLine, 1, fittings)) << z.OpenError.toStdString();
  // Built 800 wide at 1:50: (0, 0)-(16, 0.2); the box only widens lines and texts.
  ASSERT_EQ(z.All_Kazu, 1);
  EXPECT_NEAR(z.LAll_Data[0].x2, 16, kTol);
  ExpectBox(z, {0, 0, 16, 0.2});
  EXPECT_EQ(z.TateguMei(), QStringLiteral("戸"));
  EXPECT_EQ(z.ZenTateguMei(), QStringLiteral("題"));

  // A number past the file's fittings builds nothing, and says how many there are.
  TjwZukeiData past;
  ASSERT_TRUE(past.Tateguzukeiopen(Definition("plan_JW_OPT1.dat"), 3, fittings));
  EXPECT_EQ(past.All_Kazu, 0);
  EXPECT_EQ(past.TateguSousu, 2);
  ExpectBox(past, {0, 0, 0, 0});

  // No file: nothing built, nothing said, the box left alone.
  TjwZukeiData none;
  none.Scale_Bunbo = 7;
  EXPECT_TRUE(none.Tateguzukeiopen(QString(), 1, fittings));
  EXPECT_TRUE(none.OpenError.isEmpty());
  EXPECT_EQ(none.Scale_Bunbo, 50);
  ExpectNothingLeft(none);
}

TEST(DefinitionShapes, FittingThumbnailLeavesTheUsersValuesAlone) {
  ScopedSettings scope;
  RFirstData5Rec& user = settings().RFirstData5;
  user.TaMikomi = 140;
  user.TaWakuHaba = 35;
  // Fitting 2 fixes depth 100 and frame 50: a build writes them into the record it is given.
  RFirstData5Rec written = user;
  QStringList lines;
  QString reason;
  ASSERT_TRUE(ReadDefinitionFile(Definition("plan_JW_OPT1.dat"), lines, reason));
  TTateguHeiDanobj(50, written).HeimenKeisanview(lines, 2, 800);
  ASSERT_EQ(written.TaMikomi, 100);

  TjwZukeiData z;
  ASSERT_TRUE(z.Tateguzukeiopen(Definition("plan_JW_OPT1.dat"), 2, settings().RFirstData5));
  EXPECT_FALSE(z.LAll_Data.empty());
  EXPECT_EQ(settings().RFirstData5.TaMikomi, 140);
  EXPECT_EQ(settings().RFirstData5.TaWakuHaba, 35);
}

// ---- Line symbols -------------------------------------------------------------------------------

TEST(DefinitionShapes, LineSymbolOfTheHandMadeFile) {
  TjwZukeiData z;
  // The loader's text sizes reach the reader: "INPUT" 5 x 1.25 + 4 x 0.25 long.
  for (Rmoziretu2& s : z.MyMoziRetu) {
    s.Haba = 25;
    s.takasa = 30;
    s.Pitch = 5;
  }
  ASSERT_TRUE(z.Senkigouzukeiopen(Definition("symbol.txt"), 1)) << z.OpenError.toStdString();
  EXPECT_EQ(z.Scale_Bunbo, 50);
  EXPECT_EQ(z.TateguSousu, 1);
  EXPECT_EQ(z.TateguMei(), QStringLiteral("扉記号"));
  EXPECT_EQ(z.ZenTateguMei(), QStringLiteral("# 線記号テスト"));
  ASSERT_EQ(z.All_Kazu, 10);
  ASSERT_EQ(z.LAll_Data.size(), 10u);
  // No input box is shown for a thumbnail: the text stays unchanged.
  EXPECT_EQ(z.JwkStrList2, QStringList{QStringLiteral("INPUT")});
  ASSERT_EQ(z.LAll_Data[6].ztyp, DrMozi);
  EXPECT_NEAR(z.LAll_Data[6].mx2, 7.25, kTol);
  // The horizontal first line (-2, -1)-(2, -1) makes y run from -2 to 2; the link lines reach
  // x = ±10; the half circle of radius 3 reaches up to 3 sin 60° through its third points.
  ExpectBox(z, {-10, -2, 10, 3 * std::sin(M_PI / 3)});
}

struct SymbolBoxCase {
  const char* what;
  QStringList body;
  Box before;
};

TEST(DefinitionShapes, LineSymbolBoxRules) {
  const std::vector<SymbolBoxCase> cases = {
      {"vertical first line", {QStringLiteral("0 0 5 0 5 10 1 1 0")}, {-5, 0, 5, 10}},
      {"horizontal first line, then one below",
       {QStringLiteral("0 0 0 0 10 0 1 1 0"), QStringLiteral("0 0 0 -8 0 -7 1 1 0")},
       {0, -8, 10, 5}},
      {"slanted first line", {QStringLiteral("0 0 0 0 4 3 1 1 0")}, {0, 0, 4, 3}},
      // An empty text at x = 100 ends at 100, shown ending at 22: (99.5, -0.5)-(23, 2).
      {"text ending at 100", {QStringLiteral("0 0 100 0 101 0 0 300 0 \"\"$")}, {23, -0.5, 99.5, 2}},
      {"half circle", {QStringLiteral("0 0 0 0 0 180 1 1 0 e 3 1")}, {-3, 0, 3, 3 * std::sin(M_PI / 3)}},
      {"whole circle after a short line",
       {QStringLiteral("0 0 0 0 1 0 1 1 0"), QStringLiteral("0 0 4 0 0 360 1 1 0 e 2 1")},
       {0, -2, 6, 2}},
  };
  for (const SymbolBoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList lines{QStringLiteral("#t"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("1 名前")};
    lines += c.body;
    TjwZukeiData z;
    ASSERT_TRUE(z.LoadLineSymbolDefinition(lines, 1));
    ASSERT_EQ(z.All_Kazu, c.body.size());
    ExpectBox(z, c.before);
  }
  TjwZukeiData text;
  ASSERT_TRUE(text.LoadLineSymbolDefinition({QStringLiteral("#t"), QStringLiteral("1"), QStringLiteral("99"),
                                             QStringLiteral("1 名前"), QStringLiteral("0 0 100 0 101 0 0 300 0 \"\"$")},
                                            1));
  ASSERT_EQ(text.LAll_Data.size(), 1u);
  EXPECT_EQ(text.LAll_Data[0].mx1, 100);
  EXPECT_EQ(text.LAll_Data[0].mx2, 22);

  TjwZukeiData none;
  EXPECT_TRUE(none.Senkigouzukeiopen(QString(), 1));
  EXPECT_EQ(none.Scale_Bunbo, 50);
  ExpectNothingLeft(none);
}

// ---- Files that cannot be read or built -----------------------------------------------------------

TEST(DefinitionShapes, FilesThatCannotBeReadOrBuiltLeaveNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir(QStringLiteral("folder.dat"));
  const QString noCount = WriteFile(dir, "nocount_JW_OPT1.dat", "#t\r\ntwo\r\n990\r\n2 x\r\n1 2 0 0 0 10 1 1\r\n991\r\n");
  const QString badLayer = WriteFile(dir, "layer_JW_OPT1.dat", "#t\r\n1\r\n990\r\n2 x\r\n1 2 0 0 0 10 1 1 S\r\n991\r\n");
  struct Case {
    const char* what;
    QString path;
    bool symbol;
    const char* says;  // a part of the reason
  };
  const std::vector<Case> cases = {
      {"missing fittings file", dir.filePath(QStringLiteral("none_JW_OPT1.dat")), false, "none_JW_OPT1.dat"},
      {"fittings folder", dir.filePath(QStringLiteral("folder.dat")), false, "folder.dat"},
      {"fitting count no number", noCount, false, "建具の数"},
      {"fitting layer unreadable", badLayer, false, "5 行目"},
      {"missing symbol file", dir.filePath(QStringLiteral("none.txt")), true, "none.txt"},
      {"symbol folder", dir.filePath(QStringLiteral("folder.dat")), true, "folder.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A loader that held a symbol before: a failing open leaves nothing of it.
    TjwZukeiData z;
    ASSERT_TRUE(z.Senkigouzukeiopen(Definition("symbol.txt"), 1));
    const bool ok = c.symbol ? z.Senkigouzukeiopen(c.path, 1) : z.Tateguzukeiopen(c.path, 1, RFirstData5Rec{});
    EXPECT_FALSE(ok);
    EXPECT_TRUE(z.OpenError.contains(QString::fromUtf8(c.says))) << z.OpenError.toStdString();
    ExpectNothingLeft(z);
  }
}

}  // namespace
}  // namespace kelvo
