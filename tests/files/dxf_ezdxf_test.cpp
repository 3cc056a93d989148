// DXF files checked by an independent reader, ezdxf: our files pass its audit and read back with
// the same entities, and files it writes open here with the expected elements.
#include "dxf_fixture.h"
#include "files/block_placement.h"
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"
#include "files/jww_convert.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>
#include <map>
#include <numbers>

namespace kelvo {
namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kScript = test::DataPath(QStringLiteral("../files/dxf_ezdxf_check.py"));

// Runs the check script; skips the test when ezdxf is not installed.
bool RunEzdxf(const QStringList& args, QByteArray& out) {
  QProcess p;
  p.start(kPython, QStringList{kScript} + args);
  if (!p.waitForFinished(60000)) return false;
  out = p.readAllStandardOutput();
  const QByteArray err = p.readAllStandardError();
  EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class DxfEzdxf : public ::testing::Test {
 protected:
  void SetUp() override {
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
      GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps.sh --test installs it)";
  }
};

TEST_F(DxfEzdxf, OurFilePassesTheAuditAndReadsTheSame) {
  Drawing d;
  test::Prepare(d, 2, 20);
  d.FMyMoziRetu[1] = test::Style(25, 25);
  d.store.Filedata_add(test::Line(1, 2, 3, 4, 3, 5, 1, 2));
  d.store.Filedata_add(test::Arc(10, 10, 5, 0, 0));
  d.store.Filedata_add(test::Arc(20, 10, 5, 30, 120, 1, 0, 5, 2));
  d.store.Filedata_add(test::Arc(30, 10, 5, 0, 0, 0.5, 10));
  d.store.Filedata_add(test::Point(7, 8, 2, 15, 15));
  d.store.Filedata_add(test::Text(d, QStringLiteral("平面図 A-1"), 1, 4, 5, 30));
  d.store.Filedata_add(test::Text(d, QStringLiteral("縦"), 1, 4, 5, 0, true));
  d.store.Filedata_add(test::Text(d, QStringLiteral("abc##40/40/0/0/0/0"), 1, 1, 1));
  ScopedSettings scoped;
  const QString path = test::TempFile(QStringLiteral("ours.dxf"), {});
  ASSERT_TRUE(WriteDxfDrawing(path, d).ok);

  QByteArray json;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("dump"), path}, json));
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  EXPECT_TRUE(o[u"errors"].toArray().isEmpty()) << json.toStdString();
  EXPECT_TRUE(o[u"fixes"].toArray().isEmpty()) << json.toStdString();
  EXPECT_TRUE(o[u"layers"].toArray().contains(u"15-15"_qs));

  const QJsonArray e = o[u"entities"].toArray();
  ASSERT_EQ(e.size(), 1 + 1 + 1 + 31 + 1 + 3);
  auto at = [&](int i) { return e[i].toObject(); };
  auto xy = [&](int i, int k) { return at(i)[u"points"].toArray()[k].toArray(); };
  EXPECT_EQ(at(0)[u"type"], u"LINE"_qs);
  EXPECT_EQ(at(0)[u"layer"], u"1-2"_qs);
  EXPECT_EQ(at(0)[u"color"], 3);
  EXPECT_EQ(at(0)[u"linetype"], u"CENTER1"_qs);
  EXPECT_DOUBLE_EQ(xy(0, 0)[0].toDouble(), 20);
  EXPECT_DOUBLE_EQ(xy(0, 1)[1].toDouble(), 80);
  EXPECT_EQ(at(1)[u"type"], u"CIRCLE"_qs);
  EXPECT_DOUBLE_EQ(at(1)[u"radius"].toDouble(), 100);
  EXPECT_EQ(at(2)[u"type"], u"ARC"_qs);
  EXPECT_EQ(at(2)[u"color"], 1);
  EXPECT_DOUBLE_EQ(at(2)[u"angles"].toArray()[1].toDouble(), 120);
  for (int i = 3; i < 34; ++i) EXPECT_EQ(at(i)[u"type"], u"LINE"_qs);
  EXPECT_EQ(at(34)[u"type"], u"POINT"_qs);
  EXPECT_EQ(at(34)[u"layer"], u"15-15"_qs);
  EXPECT_DOUBLE_EQ(xy(34, 0)[1].toDouble(), 160);
  EXPECT_EQ(at(35)[u"type"], u"TEXT"_qs);
  EXPECT_EQ(at(35)[u"text"], u"平面図 A-1"_qs);
  EXPECT_DOUBLE_EQ(at(35)[u"height"].toDouble(), 50);
  EXPECT_DOUBLE_EQ(at(35)[u"rotation"].toDouble(), 30);
  EXPECT_EQ(at(36)[u"style"], u"TATEGAKI"_qs);
  EXPECT_EQ(at(37)[u"text"], u"abc"_qs);
  EXPECT_DOUBLE_EQ(at(37)[u"height"].toDouble(), 80);
}

// A dimension's angle carries the half-width mark as its degree sign: another program reads the
// degree sign itself, while the same mark inside a kana word stays the kana mark.
TEST_F(DxfEzdxf, DegreeSignsReadAsDegreeSigns) {
  Drawing d;
  test::Prepare(d, 2, 1);
  d.FMyMoziRetu[1] = test::Style(25, 25);
  d.store.Filedata_add(test::Text(d, QStringLiteral("45.5\uFF9F"), 1, 4, 5));
  d.store.Filedata_add(test::Text(d, QStringLiteral("12\uFF9F30'15\""), 1, 4, 15));
  d.store.Filedata_add(test::Text(d, QStringLiteral("\uFF8A\uFF9F\uFF72\uFF8C\uFF9F"), 1, 4, 25));
  ScopedSettings scoped;
  const QString path = test::TempFile(QStringLiteral("degrees.dxf"), {});
  ASSERT_TRUE(WriteDxfDrawing(path, d).ok);
  QByteArray json;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("dump"), path}, json));
  const QJsonArray e = QJsonDocument::fromJson(json).object()[u"entities"].toArray();
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[0].toObject()[u"text"].toString(), QStringLiteral("45.5\u00B0"));
  EXPECT_EQ(e[1].toObject()[u"text"].toString(), QStringLiteral("12\u00B030'15\""));
  EXPECT_EQ(e[2].toObject()[u"text"].toString(), QStringLiteral("\uFF8A\uFF9F\uFF72\uFF8C\uFF9F"));
}

TEST_F(DxfEzdxf, EmptyDrawingIsAValidFile) {
  ScopedSettings scoped;
  const QString path = test::TempFile(QStringLiteral("empty-ezdxf.dxf"), {});
  Drawing d;
  test::Prepare(d, 2, 1);
  ASSERT_TRUE(WriteDxfDrawing(path, d).ok);
  QByteArray json;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("dump"), path}, json));
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  EXPECT_TRUE(o[u"errors"].toArray().isEmpty()) << json.toStdString();
  EXPECT_TRUE(o[u"entities"].toArray().isEmpty());
}

TEST_F(DxfEzdxf, TheirFileOpensHere) {
  const QString path = test::TempFile(QStringLiteral("theirs.dxf"), {});
  QByteArray ignored;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("write"), path}, ignored));
  Drawing d;
  d.FPapa_No = 2;
  const DrawingFileResult r = ReadDxfDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_TRUE(d.store.FDdata.empty());
  std::map<int, std::vector<Rdata>> byKind;
  for (const Rdata& e : d.store.Fdata) byKind[e.ztyp].push_back(e);
  // Two lines, two open and three closed polyline segments.
  ASSERT_EQ(byKind[DrSen].size(), 2u + 2u + 3u);
  ASSERT_EQ(byKind[Dren].size(), 2u);
  ASSERT_EQ(byKind[DrMozi].size(), 1u);
  ASSERT_EQ(byKind[DrTen].size(), 1u);
  const Rdata& wall = byKind[DrSen][0];
  EXPECT_EQ(std::make_tuple(wall.x1, wall.y1, wall.x2, wall.y2), std::make_tuple(0.0, 0.0, 100.0, 50.0));
  EXPECT_EQ(wall.col, 5);  // the layer's red
  const Rdata& door = byKind[DrSen][1];
  EXPECT_EQ(door.col, 6);  // its own blue
  EXPECT_EQ(door.typ, 2);  // the layer's DASHED
  EXPECT_NE(std::make_pair(wall.glp, wall.lay), std::make_pair(door.glp, door.lay));
  const Rdata& arc = byKind[Dren][1];
  EXPECT_EQ(std::make_tuple(arc.ex1, arc.ey1, arc.r, arc.kaisikaku, arc.syurokaku),
            std::make_tuple(60.0, 40.0, 5.0, 30.0, 120.0));
  const Rdata& text = byKind[DrMozi][0];
  EXPECT_EQ(d.store.FStrList.value(text.s), u"ROOM 101");
  EXPECT_EQ(text.kakudo, 30);
  EXPECT_EQ(d.FMyMoziRetu[text.no].takasa, 25);
  EXPECT_EQ(byKind[DrTen][0].tx1, 7);
  const Rdata& closing = byKind[DrSen].back();
  EXPECT_EQ(std::make_tuple(closing.x1, closing.y1, closing.x2, closing.y2), std::make_tuple(20.0, 0.0, 30.0, 10.0));
}

// The lines of the open's list that name changed colours and line types, from counts.
QString ChangedAtOpen(int64_t numbers, int64_t trueColours, int64_t lineTypes) {
  QStringList lines;
  if (numbers > 0) lines << QStringLiteral("色番号が1〜9以外の線・円・点 %1個（線色1にしました）").arg(numbers);
  if (trueColours > 0) lines << QStringLiteral("トゥルーカラーの線・円・点 %1個（近い色番号の線色にしました）").arg(trueColours);
  if (lineTypes > 0) lines << QStringLiteral("対応しない線種の線・円 %1個（実線にしました）").arg(lineTypes);
  return lines.join(u'\n');
}

// Colour numbers beyond 1..9, true colours and line types the drawing has no type for (on the
// entity, by layer, in a block placed twice, on polyline segments) are named at the open, each
// with the count ezdxf finds among the drawn lines, arcs and points; a true colour takes the pen
// of the nearest colour number. The sample files are counted the same way.
TEST_F(DxfEzdxf, ChangedColoursAndLineTypesAreNamedWithTheCountsEzdxfFinds) {
  const QString made = test::TempFile(QStringLiteral("colours.dxf"), {});
  QByteArray ignored;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("write-colours"), made}, ignored));
  QStringList files{made};
  if (test::SamplesAvailable())
    for (const char* name : {"dxflib-cloudcompare.dxf", "entities-2d.dxf", "leica-disto-unpadded.dxf"})
      files << test::SamplePath(QStringLiteral("dxf/") + QString::fromLatin1(name));
  for (const QString& path : files) {
    SCOPED_TRACE(path.toStdString());
    QByteArray json;
    ASSERT_TRUE(RunEzdxf({QStringLiteral("changes"), path}, json));
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    Drawing d;
    const DrawingFileResult r = ReadDxfDrawing(path, d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.changed, ChangedAtOpen(o[u"colour_numbers"].toInteger(), o[u"true_colours"].toInteger(),
                                       o[u"line_types"].toInteger()));
    if (path != made) continue;
    EXPECT_EQ(r.changed, ChangedAtOpen(8, 2, 3));  // what the file was made with
    // The true-coloured arc (10, 200, 30) is green, pen 3; the near-white line takes number 7, pen 2.
    for (const Rdata& e : d.store.Fdata) {
      if (e.ztyp == Dren && e.kaisikaku != e.syurokaku) {
        EXPECT_EQ(e.col, 3);
      }
      if (e.ztyp == DrSen && e.y1 == e.y2 && std::fabs(e.y1 - d.store.Fdata[0].y1 - 2) < 1e-9) {
        EXPECT_EQ(e.col, 2);
      }
    }
  }
}

// A peer's layers keep their names: each names the group and layer its entities go to, and a JWW
// save gives them back.
TEST_F(DxfEzdxf, LayerNamesAreKeptAtOpenAndThroughAJwwSave) {
  ScopedSettings scoped;
  const QString path = test::TempFile(QStringLiteral("named.dxf"), {});
  QByteArray ignored, json;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("write-named"), path}, ignored));
  ASSERT_TRUE(RunEzdxf({QStringLiteral("dump"), path}, json));
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  const QJsonArray layers = o[u"layers"].toArray();
  ASSERT_EQ(layers.size(), 17);  // 0, Defpoints and fifteen of the file's own
  Drawing d;
  const DrawingFileResult r = ReadDxfDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.notKept, QString());
  for (int i = 0; i < kGroups * kLayers; ++i)
    EXPECT_EQ(d.names.layer[i], i < layers.size() ? layers[i].toString() : QString()) << i;
  const QJsonArray e = o[u"entities"].toArray();
  ASSERT_EQ(d.store.Fdata.size(), static_cast<size_t>(e.size()));
  for (size_t k = 0; k < d.store.Fdata.size(); ++k) {
    const Rdata& line = d.store.Fdata[k];
    EXPECT_EQ(d.names.layer[LayerIndex(line.glp, line.lay)], e[k].toObject()[u"layer"].toString());
  }
  const QString jww = test::TempFile(QStringLiteral("named.jww"), {});
  ASSERT_TRUE(WriteJwwDrawing(jww, d).ok);
  Drawing back;
  ASSERT_TRUE(ReadJwwDrawing(jww, back).ok);
  EXPECT_EQ(back.names.layer, d.names.layer);
}

// The peers' sample files open with the names of their layers, at the places of their entities;
// the layers this program's own files name by their group and layer get no name.
TEST(DxfLayerNames, SampleFilesAndOurOwnFiles) {
  KELVO_REQUIRE_SAMPLES();
  ScopedSettings scoped;
  const struct {
    const char* file;
    std::vector<QString> names;  // in the order of the file's layer table
  } samples[] = {
      {"dxflib-cloudcompare.dxf", {u"0"_qs, u"POLYLINE_001"_qs}},
      {"entities-2d.dxf", {u"0"_qs, u"DEFPOINTS"_qs}},
      {"leica-disto-unpadded.dxf", {u"LEICA_DISTO_ID"_qs, u"LEICA_DISTO_3D"_qs, u"LEICA_DISTO_POINT_ENTITY"_qs}},
  };
  for (const auto& c : samples) {
    SCOPED_TRACE(c.file);
    Drawing d;
    ASSERT_TRUE(ReadDxfDrawing(test::SamplePath(QStringLiteral("dxf/") + QLatin1String(c.file)), d).ok);
    for (size_t i = 0; i < d.names.layer.size(); ++i)
      EXPECT_EQ(d.names.layer[i], i < c.names.size() ? c.names[i] : QString()) << i;
  }
  // A file naming no code page whose escapes show it is not Japanese: read as ANSI 1252, as ezdxf
  // (recovering the file, which it cannot read plainly) reads it, and the open says so.
  Drawing d;
  const QString ascii = test::SamplePath(QStringLiteral("dxf/ascii-r12.dxf"));
  const DrawingFileResult read = ReadDxfDrawing(ascii, d);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(d.names.layer[0], u"0"_qs);
  QByteArray json;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("recovered-layers"), ascii}, json));
  const QJsonArray theirs = QJsonDocument::fromJson(json).array();
  ASSERT_GE(theirs.size(), 2);
  EXPECT_EQ(d.names.layer[1], theirs[1].toString());
  EXPECT_EQ(d.names.layer[1], QStringLiteral("\u039B\u0391\u0393\u0395\u03A1\u00C4\u00DC\u00D6"));
  EXPECT_TRUE(read.changed.contains(QStringLiteral("ANSI 1252"))) << read.changed.toStdString();

  // A file of ours read back: its layers "0-0" .. "15-15" are places, not names.
  Drawing ours;
  test::Prepare(ours, 2, 1);
  ours.store.Filedata_add(test::Line(1, 2, 3, 4, 3, 5, 1, 2));
  const QString path = test::TempFile(QStringLiteral("ours-named.dxf"), {});
  ASSERT_TRUE(WriteDxfDrawing(path, ours).ok);
  Drawing back;
  ASSERT_TRUE(ReadDxfDrawing(path, back).ok);
  for (const QString& name : back.names.layer) EXPECT_EQ(name, QString());
}

// The point of an arc element at parametric angle t (degrees).
std::pair<double, double> ArcPoint(const Rdata& a, double t) {
  const double u = a.r * std::cos(t * std::numbers::pi / 180), v = a.r * a.henpei * std::sin(t * std::numbers::pi / 180);
  const double c = std::cos(a.katamuki * std::numbers::pi / 180), s = std::sin(a.katamuki * std::numbers::pi / 180);
  return {a.ex1 + c * u - s * v, a.ey1 + s * u + c * v};
}

// Whether a point lies on an arc element's whole figure.
bool OnFigure(const Rdata& a, double x, double y) {
  const double c = std::cos(-a.katamuki * std::numbers::pi / 180), s = std::sin(-a.katamuki * std::numbers::pi / 180);
  const double u = c * (x - a.ex1) - s * (y - a.ey1), v = s * (x - a.ex1) + c * (y - a.ey1);
  return std::fabs(std::hypot(u / a.r, v / (a.r * a.henpei)) - 1) < 1e-9;
}

// Every entity ezdxf draws for the file (references expanded, polylines broken up) is one element
// of ours, where ezdxf puts it and, outside dimensions, on the layer it resolves; and every
// element of ours is one of them. Returns how many were compared.
int SameAsEzdxf(const QString& path, const Drawing& d) {
  QByteArray json;
  if (!RunEzdxf({QStringLiteral("expand"), path}, json)) return 0;
  const QJsonArray theirs = QJsonDocument::fromJson(json).array();
  std::vector<Rdata> ours = d.store.Fdata;
  for (Rdata& e : ours) {
    PlaceElement(e, BlockPlacement::ScaleMove(1, d.dxfOffset.x, d.dxfOffset.y));
  }

  std::vector<bool> used(ours.size(), false);
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  auto pt = [](const QJsonObject& o, int k) {
    const QJsonArray p = o[u"points"].toArray()[k].toArray();
    return std::make_pair(p[0].toDouble(), p[1].toDouble());
  };
  int compared = 0;
  for (const QJsonValue& v : theirs) {
    const QJsonObject o = v.toObject();
    const QString type = o[u"type"].toString();
    if (type == u"SOLID") continue;  // no filled figure in a drawing; counted by the caller
    // A dimension's entities all go to the dimension's layer, its definition points too.
    const bool layerCompared = !o[u"dimension"].toBool();
    // The first unused element of ours that matches.
    auto matches = [&](const Rdata& e) {
      if (layerCompared && d.names.layer[LayerIndex(e.glp, e.lay)] != o[u"layer"].toString()) return false;
      if (type == u"LINE") {
        const auto a = pt(o, 0), b = pt(o, 1);
        return e.ztyp == DrSen && ((near(e.x1, a.first) && near(e.y1, a.second) && near(e.x2, b.first) && near(e.y2, b.second)) ||
                                   (near(e.x1, b.first) && near(e.y1, b.second) && near(e.x2, a.first) && near(e.y2, a.second)));
      }
      if (type == u"POINT") return e.ztyp == DrTen && near(e.tx1, pt(o, 0).first) && near(e.ty1, pt(o, 0).second);
      if (type == u"TEXT")
        return e.ztyp == DrMozi && near(e.mx1, pt(o, 0).first) && near(e.my1, pt(o, 0).second) &&
               std::fabs(std::remainder(e.kakudo - o[u"rotation"].toDouble(), 360.0)) < 1e-9 &&
               d.store.FStrList.value(e.s) == o[u"text"].toString();
      if (e.ztyp != Dren || !near(e.ex1, pt(o, 0).first) || !near(e.ey1, pt(o, 0).second)) return false;
      if (type == u"CIRCLE")
        return near(e.r, o[u"radius"].toDouble()) && e.henpei == 1 && e.kaisikaku == e.syurokaku;
      if (type == u"ARC") {
        // Start, end and middle of the arc.
        const double sweep = std::fmod(e.syurokaku - e.kaisikaku + 360, 360);
        const double ts[] = {e.kaisikaku, e.syurokaku, e.kaisikaku + sweep / 2};
        for (int k = 0; k < 3; ++k) {
          const auto want = pt(o, k + 1), got = ArcPoint(e, ts[k]);
          if (!near(got.first, want.first) || !near(got.second, want.second)) return false;
        }
        return true;
      }
      if (type == u"ELLIPSE" && o[u"whole"].toBool()) {
        for (int k = 1; k < 5; ++k)
          if (!OnFigure(e, pt(o, k).first, pt(o, k).second)) return false;
        return e.kaisikaku == e.syurokaku;
      }
      return false;
    };
    bool found = false;
    for (size_t i = 0; i < ours.size() && !found; ++i) {
      if (used[i] || !matches(ours[i])) continue;
      used[i] = found = true;
    }
    EXPECT_TRUE(found) << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
    ++compared;
  }
  // Every element of ours is one of theirs.
  EXPECT_EQ(compared, static_cast<int>(d.store.Fdata.size()));
  return compared;
}

TEST_F(DxfEzdxf, BlocksDimensionsAndBulgesLandWhereEzdxfPutsThem) {
  const QString path = test::DataPath(QStringLiteral("dxf_reader_fuzz_corpus/blocks-inserts.dxf"));
  Drawing d;
  d.FPapa_No = 2;  // wider than the file's extent: scale 1, the file's coordinates less the offset
  const DrawingFileResult r = ReadDxfDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.notKept, u"SOLID 2個");
  ASSERT_EQ(d.FGrupe_Scale[0], 1);
  // The extent (400 x 300) is centred on the sheet (594 x 420).
  EXPECT_EQ(d.dxfOffset, (ExchangeOffset{-97, -60}));
  EXPECT_GT(SameAsEzdxf(path, d), 20);
}

// Blocks drawn partly on layer 0 and partly on layers of their own, inserted on 0 and on other
// layers, nested: each element is on the layer ezdxf resolves, so hiding a block's own layer
// hides those parts wherever the block is inserted.
TEST_F(DxfEzdxf, BlockEntitiesAreOnTheLayersEzdxfResolves) {
  const QString path = test::DataPath(QStringLiteral("dxf_reader_fuzz_corpus/block-layers.dxf"));
  Drawing d;
  d.FPapa_No = 2;
  const DrawingFileResult r = ReadDxfDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_TRUE(r.notKept.isEmpty()) << r.notKept.toStdString();
  EXPECT_GT(SameAsEzdxf(path, d), 50);
}

// Opened and saved again, a peer's file keeps every coordinate: entities far from the origin and
// entities in a mirrored plane come back where ezdxf found them in the input file.
TEST_F(DxfEzdxf, OpenedAndSavedThePeerFindsEveryEntityWhereItWas) {
  const QString input = test::TempFile(QStringLiteral("far.dxf"), {});
  QByteArray ignored;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("write-far"), input}, ignored));
  Drawing d;
  d.FPapa_No = 2;
  const DrawingFileResult r = ReadDxfDrawing(input, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_TRUE(r.notKept.isEmpty()) << r.message.toStdString();
  const QString output = test::TempFile(QStringLiteral("far-saved.dxf"), {});
  ScopedSettings scoped;
  ASSERT_TRUE(WriteDxfDrawing(output, d).ok);

  QByteArray before, after;
  ASSERT_TRUE(RunEzdxf({QStringLiteral("expand"), input}, before));
  ASSERT_TRUE(RunEzdxf({QStringLiteral("expand"), output}, after));
  const QJsonArray theirs = QJsonDocument::fromJson(before).array(), ours = QJsonDocument::fromJson(after).array();
  ASSERT_EQ(ours.size(), theirs.size()) << after.toStdString();
  auto near = [](const QJsonValue& a, const QJsonValue& b) { return std::fabs(a.toDouble() - b.toDouble()) < 1e-6; };
  auto same = [&](const QJsonObject& a, const QJsonObject& b) {
    if (a[u"type"] != b[u"type"] || a[u"text"] != b[u"text"]) return false;
    if (a.contains(u"radius") && !near(a[u"radius"], b[u"radius"])) return false;
    if (a.contains(u"rotation") &&
        std::fabs(std::remainder(a[u"rotation"].toDouble() - b[u"rotation"].toDouble(), 360.0)) > 1e-6)
      return false;
    const QJsonArray p = a[u"points"].toArray(), q = b[u"points"].toArray();
    if (p.size() != q.size()) return false;
    for (qsizetype k = 0; k < p.size(); ++k)
      if (!near(p[k].toArray()[0], q[k].toArray()[0]) || !near(p[k].toArray()[1], q[k].toArray()[1])) return false;
    return true;
  };
  std::vector<bool> used(ours.size(), false);
  for (const QJsonValue& t : theirs) {
    bool found = false;
    for (qsizetype i = 0; i < ours.size() && !found; ++i) {
      if (used[i] || !same(t.toObject(), ours[i].toObject())) continue;
      used[i] = found = true;
    }
    EXPECT_TRUE(found) << QJsonDocument(t.toObject()).toJson(QJsonDocument::Compact).toStdString();
  }
}

}  // namespace
}  // namespace kelvo
