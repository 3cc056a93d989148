// The exchange file: the lines written for a hand-built scene, its bytes and the refusal of links,
// and answers read back (settings at the start of a line only, checked values, caps).
#include "files/external_exchange.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

// Checks both directions of the exchange file jwc_temp.txt. On the way out, a Scene collects
// elements, picks and settings, and TGaiwrite turns them into lines that are compared in full and
// then as bytes on disk. Written coordinates are taken relative to the origin and multiplied by
// the scale of the write group. On the way back, Answer writes the given lines to a temporary
// folder and lets TGaiYomu read them into records, adding the scaled origin again. The helpers
// here build single elements, selected unless told otherwise.
Rdata Line(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col, uint8_t flg = 1) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ;
  d.col = col;
  d.flg = flg;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}
// Angles are in degrees, h is the flattening and t the tilt. Equal start and end angles with h at
// 1 stand for a whole circle, which is written with centre and radius only.
Rdata Arc(double x, double y, double r, double s, double e, double h, double t, uint8_t typ, uint8_t col) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = typ;
  d.col = col;
  d.flg = 1;
  d.ex1 = x, d.ey1 = y, d.r = r, d.kaisikaku = s, d.syurokaku = e, d.henpei = h, d.katamuki = t;
  return d;
}
Rdata Point(double x, double y, uint8_t col) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = col;
  d.flg = 1;
  d.tx1 = x, d.ty1 = y;
  return d;
}
// The string itself is not stored here: s is its index in the text list that goes with the
// element, and no is the text style. A yt of 32 makes the writer use "cv" in place of "ch".
Rdata Text(double x1, double y1, double x2, double y2, uint8_t no, int s, uint8_t yt = 0) {
  Rdata d;
  d.ztyp = DrMozi;
  d.flg = 1;
  d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
  d.no = no;
  d.s = s;
  d.y_t = yt;
  return d;
}

// Owns everything the writer input points to. The input holds raw pointers into this object, so a
// Scene must outlive the writing and must not be copied, or the copy would point at the first
// one's data.
struct Scene {
  std::vector<Rdata> elements;
  QStringList texts;
  std::vector<Rdata> picked;
  // Strings for the picked texts. Index 0 here is unrelated to index 0 in texts.
  QStringList pickedTexts;
  TRRmoziretu2 styles{};
  GaiwriteInput in;

  Scene() {
    // Sizes are held in tenths: 25, 30 and -5 appear in the header as 2.5, 3 and -0.5.
    for (auto& s : styles) s.Haba = 25, s.takasa = 30, s.Pitch = -5;
    in.styles = &styles;
    in.scales.fill(1);
    // Only the write group gets a scale other than 1, so a coordinate multiplied by another
    // group's scale would show up in the expected lines.
    in.scales[1] = 2;
    in.writeGroup = 1;
    in.writeLayer = 10;
    in.penColour = 1;
    in.lineType = 1;
    in.textStyle = 1;
    in.box = {0, 0, 420, 297};
    in.batchKind = 1;
  }
  // Connects the lists to the input. The pointers go to the containers and not to their contents,
  // so adding elements afterwards does not invalidate them.
  void Wire() {
    in.elements = &elements;
    in.texts = &texts;
    in.picked = &picked;
    in.pickedTexts = &pickedTexts;
  }
};

// The lines expected first in the file for the settings of Scene. The paper box 420 by 297 is
// multiplied by the write group's scale 2, giving 840 594. It stays the same in the test that
// moves the origin to (1, 1), so the box is not shifted by the origin.
const QStringList kHeader{"hq",
                          "hk 0",
                          "hs 1 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                          "hcw 2.5 2.5 2.5 2.5 2.5 2.5 2.5 2.5 2.5 2.5",
                          "hch 3 3 3 3 3 3 3 3 3 3",
                          "hcd -0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5",
                          "hcc      1      1      2      2      3      3      4      4      5      5",
                          "hn 0 0 840 594"};

// With nothing selected, the file still carries the header, the current attributes and the closing
// "#". Layer 10 is written as the hexadecimal digit A. Batch kind 2 adds one more line, naming the
// font, between "cn1" and "#".
TEST(ExchangeWriter, EmptySceneGivesHeaderAndSettingsOnly) {
  QTemporaryDir dir;
  Scene sc;
  sc.Wire();
  for (int kind : {1, 2}) {
    sc.in.batchKind = static_cast<uint8_t>(kind);
    TGaiwrite w(dir.path());
    QString reason;
    ASSERT_TRUE(w.G_Write(sc.in, reason)) << reason.toStdString();
    QStringList expected = kHeader;
    expected << "lg1" << "lyA" << "lc1" << "lt1" << "cn1";
    if (kind == 2) expected << QStringLiteral("cn\"$<ＭＳ ゴシック>");
    expected << "#";
    EXPECT_EQ(w.Lines(), expected);
  }
}

// One scene covers the element kinds, the attribute lines between them and the picked elements
// after them. With origin (1, 1) and scale 2 the first line, (1, 1) to (11, 6), becomes "0 0 20
// 10".
TEST(ExchangeWriter, EveryElementAndPickKind) {
  QTemporaryDir dir;
  Scene sc;
  sc.in.origin = {1, 1};
  sc.texts << QStringLiteral("横書き") << QStringLiteral("縦");
  sc.elements = {
      Line(1, 1, 11, 6, 1, 1),             // attributes as current: no attribute lines
      Line(1, 1, 1, 2, 2, 3),              // type then colour
      Line(5, 5, 6, 6, 4, 4, 0),           // not selected
      Arc(6, 1, 2.5, 0, 0, 1, 0, 2, 3),     // whole circle: three values
      Arc(6, 1, 2.5, 0, 90, 0.5, 30, 2, 5),  // arc: colour changes only
      Point(2, 2, 5),                      // the point colour starts at 250
      Point(3, 2, 5),
      Point(4, 2, 7),
      Text(1, 1, 11, 1 + 1e-9, 3, 0),      // an end within 1e-6 of its start is 0
      Text(1, 1, 1, 6, 3, 1, 32),          // vertical
      Text(1, 1, 2, 2, 3, 7),              // no string at its index
  };
  // A selected element of a kind that gets no line in the file. It must leave no trace, not even
  // an attribute line.
  Rdata tri;
  tri.ztyp = Drsankaku;
  tri.flg = 1;
  sc.elements.push_back(tri);
  // Picks are written even when their selection flag is 0, as for the line here. The point is left
  // out and uses up no number, so the arc after it becomes hhp2 and the text hhp3.
  sc.picked = {Line(1, 1, 2, 1, 1, 1, 0), Point(9, 9, 1), Arc(1, 1, 1, 0, 0, 1, 0, 1, 1), Text(1, 1, 3, 1, 2, 0)};
  sc.pickedTexts << QStringLiteral("選");
  sc.in.pointNumbers[0] = 1;
  sc.in.points[0] = {2, 3};
  sc.in.pointNumbers[1] = 2;
  sc.in.points[1] = {0, 0};  // not picked: left out
  sc.in.pointNumbers[2] = 0;
  sc.in.points[2] = {1, 1};  // the origin: never written
  // A number above 9 in slot 3 shows that the name comes from the number and not from the slot.
  // Its x is (0.5 - 1) * 2 = -1.
  sc.in.pointNumbers[3] = 12;
  sc.in.points[3] = {0.5, 1};
  sc.Wire();

  // The pick kind changes only the suffix and spacing of the hp lines. Kind 4 gives the same lines
  // as kind 0.
  const struct {
    uint8_t kind;
    const char* hp1;
    const char* hp12;
  } kinds[] = {{0, "hp1   2 4", "hp12   -1 0"},
               {1, "hp1-  2 4", "hp12-  -1 0"},
               {2, "hp1ln  2 4", "hp12ln  -1 0"},
               {3, "hp1ci  2 4", "hp12ci  -1 0"},
               {4, "hp1   2 4", "hp12   -1 0"}};
  for (const auto& k : kinds) {
    sc.in.pickKind = k.kind;
    // Each round writes to the same folder, so an existing regular file has to be replaced without
    // leaving old lines behind.
    TGaiwrite w(dir.path());
    QString reason;
    ASSERT_TRUE(w.G_Write(sc.in, reason));
    QStringList expected = kHeader;
    expected << k.hp1 << k.hp12 << "lg1" << "lyA" << "lc1" << "lt1" << "cn1" << "#";
    // An attribute line appears only when the value differs from the last one written. The second
    // arc keeps type 2, so it is preceded by "lc5" alone, and the unselected line with type 4 and
    // colour 4 changes nothing. Points follow their own colour, so "pn5" is needed although "lc5"
    // was just written. A text with no string at its index still gets its line, ending at the
    // quote mark.
    expected << " 0 0 20 10"
             << "lt2" << "lc3" << " 0 0 0 2"
             << "ci  10 0 5"
             << "lc5" << "ci  10 0 5 0 90 0.5 30"
             << "pn5" << "pt 2 2" << "pt 4 2" << "pn7" << "pt 6 2"
             << "cn3" << QStringLiteral("ch 0 0 20 0 \"横書き") << QStringLiteral("cv 0 0 0 10 \"縦")
             << "ch 0 0 2 2 \""
             << "hhp1ln" << " 0 0 2 0" << "hhp2ci" << "ci  0 0 2" << "hhp3ch" << QStringLiteral("ch 0 0 4 0 \"選");
    EXPECT_EQ(w.Lines(), expected) << int(k.kind);
  }

  // The file: CP932, CR LF after every line, characters CP932 cannot hold replaced.
  QFile f(dir.filePath(QStringLiteral("jwc_temp.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file left by the last round of the loop, read without text mode so that the line ends are
  // compared as written.
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("hq\r\nhk 0\r\n"));
  EXPECT_TRUE(bytes.endsWith(ToCp932(QStringLiteral("ch 0 0 4 0 \"選")) + "\r\n"));
  EXPECT_TRUE(bytes.contains(ToCp932(QStringLiteral("cv 0 0 0 10 \"縦\r\n"))));
  EXPECT_FALSE(bytes.contains("\n\n"));
  // The two counts are equal only if no line feed stands without a carriage return before it.
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

// With scale 100 the values pass through the number format at its extremes: 1e-5 becomes 0.001 in
// plain notation, 2.5e18 becomes 2.5E20 without a plus sign, and a third becomes 33.3333333333333,
// cut to 15 significant digits.
TEST(ExchangeWriter, NumbersGoThroughTheGeneralForm) {
  QTemporaryDir dir;
  Scene sc;
  sc.in.scales[1] = 100;
  sc.elements = {Arc(10, 20, 5, 0, 0, 1, 0, 1, 1), Line(0, 0, 1e-5, 2.5e18, 1, 1), Line(0, 0, 1.0 / 3, 0.1, 1, 1)};
  sc.Wire();
  TGaiwrite w(dir.path());
  QString reason;
  ASSERT_TRUE(w.G_Write(sc.in, reason));
  const QStringList& L = w.Lines();
  // Counting from the end works because these elements use the current type and colour, so no
  // attribute lines come between them.
  EXPECT_EQ(L[L.size() - 3], QStringLiteral("ci  1000 2000 500"));
  EXPECT_EQ(L[L.size() - 2], QStringLiteral(" 0 0 0.001 2.5E20"));
  EXPECT_EQ(L[L.size() - 1], QStringLiteral(" 0 0 33.3333333333333 10"));
}

// Opening the exchange file in the ordinary way would follow a symbolic link and overwrite its
// target. The writer must refuse, give a reason and leave the target's content as it was.
TEST(ExchangeWriter, NeverWritesThroughALink) {
  QTemporaryDir dir;
  Scene sc;
  sc.Wire();
  const QString target = dir.filePath(QStringLiteral("victim.txt"));
  {
    QFile v(target);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
  }
  const QString exchange = dir.filePath(QStringLiteral("jwc_temp.txt"));
  ASSERT_TRUE(QFile::link(target, exchange));
  TGaiwrite w(dir.path());
  QString reason;
  EXPECT_FALSE(w.G_Write(sc.in, reason));
  EXPECT_FALSE(reason.isEmpty());
  QFile v(target);
  ASSERT_TRUE(v.open(QIODevice::ReadOnly));
  EXPECT_EQ(v.readAll(), QByteArray("keep"));

  // A dangling link is refused too, and nothing appears where it points.
  ASSERT_TRUE(QFile::remove(exchange));
  // The target does not exist, so a plain existence test that follows links would report the name
  // as free, and opening it would then create the target.
  const QString nowhere = dir.filePath(QStringLiteral("nowhere.txt"));
  ASSERT_TRUE(QFile::link(nowhere, exchange));
  EXPECT_FALSE(w.G_Write(sc.in, reason));
  EXPECT_FALSE(QFile::exists(nowhere));

  // A folder in its place is no regular file.
  QTemporaryDir dir2;
  ASSERT_TRUE(QDir(dir2.path()).mkdir(QStringLiteral("jwc_temp.txt")));
  TGaiwrite w2(dir2.path());
  EXPECT_FALSE(w2.G_Write(sc.in, reason));
}

// An answer read back with write group 1 (scale 2), origin (1, 1) and the given attributes.
struct Answer {
  QTemporaryDir dir;
  // Must be in place before the reader runs, so that messages are recorded in shown instead of
  // waiting for a user. Members are destroyed in reverse order, so it also outlives the reader.
  ScopedScriptedDialogs dialogs;
  std::unique_ptr<TGaiYomu> reader;
  bool answered = false;

  // The defaults 3, 4, 5 and 6 for line type, line colour, point colour and text style all differ,
  // so a record that takes the wrong one is noticed.
  explicit Answer(const QStringList& lines, uint8_t lt = 3, uint8_t lc = 4, uint8_t pn = 5, uint8_t cn = 6,
                  int32_t limit = kMaxAnswerRecords) {
    QFile f(dir.filePath(QStringLiteral("jwc_temp.txt")));
    f.open(QIODevice::WriteOnly);
    for (const QString& l : lines) f.write(ToCp932(l) + "\r\n");
    // The file has to be complete here, because whether it could be loaded is asked right after
    // the reader is constructed.
    f.close();
    TRScale scales{};
    scales.fill(1);
    scales[1] = 2;
    reader = std::make_unique<TGaiYomu>(1, 2, lt, lc, pn, cn, scales, dir.path(), Tpointdbl{1, 1});
    // Set between construction and G_Yomu, since the limit has to apply while the records are
    // being collected.
    reader->RecordLimit = limit;
    // False both when the file could not be loaded and when reading ends without an answer.
    // Records gathered up to then remain available through R().
    answered = reader->Loaded() && reader->G_Yomu();
  }
  const std::vector<RGdata>& R() const { return reader->MyGdata; }
};

// The writer's own first line is "hq", so finding it again means the external program never
// replaced the file. Reading stops there with one message, and the coordinate line further down is
// not stored.
TEST(ExchangeReader, UntouchedFileIsNotExecuted) {
  Answer a({"hq", "hk 0", "lg1", "#", " 0 0 10 0"});
  EXPECT_FALSE(a.answered);
  EXPECT_TRUE(a.R().empty());
  ASSERT_EQ(a.dialogs->shown.size(), 1);
  EXPECT_EQ(a.dialogs->shown[0], QStringLiteral("外部変形は実行されませんでした。"));
  // Records before a late "hq" line stay.
  Answer b({"0 0 1 1", "hq", "0 0 2 2"});
  EXPECT_FALSE(b.answered);
  EXPECT_EQ(b.R().size(), 1u);
}

TEST(ExchangeReader, ElementsAndTheOrigin) {
  // Thirteen lines give six records. The line starting with -2000000, the settings, the unknown
  // word "zz" and the blank line add none.
  Answer a({"10 20 30 40", "-2000000 0 0 0", "by 2", "0 0 10 0", "by x", "ci 0 0 -5", "ci 1 1 2 -90 360 0.995 370",
            "ci 0 0 1 0 0 0.5 0", "pt 3 4", "lg3", "ly5", "zz 1 2", ""});
  ASSERT_TRUE(a.answered);
  ASSERT_EQ(a.R().size(), 6u);  // a blank line is no element
  EXPECT_EQ(a.reader->D_kazu, 6);
  const RGdata& l = a.R()[0];  // GGenten = origin * scale of the write group = (2, 2)
  EXPECT_EQ(l.Dtyp, 0);
  EXPECT_EQ(l.typ, 3);
  EXPECT_EQ(l.col, 4);
  // 10 + 2 = 12: only the origin offset is added, and the value is not divided by the scale.
  EXPECT_DOUBLE_EQ(l.x1, 12);
  EXPECT_DOUBLE_EQ(l.y1, 22);
  EXPECT_DOUBLE_EQ(l.x2, 32);
  EXPECT_DOUBLE_EQ(l.y2, 42);
  EXPECT_DOUBLE_EQ(a.R()[1].x2 - a.R()[1].x1, 20);  // "by 2": real length 20
  const RGdata& c = a.R()[2];                       // "by x" is no number: factor 1 again
  EXPECT_EQ(c.Dtyp, 1);
  // The radius was given as -5 and is stored without its sign.
  EXPECT_DOUBLE_EQ(c.r, 5);
  EXPECT_DOUBLE_EQ(c.henpei, 1);
  EXPECT_DOUBLE_EQ(c.kaisikaku, 0);
  EXPECT_DOUBLE_EQ(c.syurokaku, 0);
  const RGdata& arc = a.R()[3];
  // Angles are brought into the range from 0 up to but not including 360: -90 becomes 270, 360
  // becomes 0 and the tilt 370 becomes 10.
  EXPECT_DOUBLE_EQ(arc.kaisikaku, 270);
  EXPECT_DOUBLE_EQ(arc.syurokaku, 0);
  EXPECT_DOUBLE_EQ(arc.henpei, 1);  // within 0.01 of 1
  EXPECT_DOUBLE_EQ(arc.katamuki, 10);
  EXPECT_DOUBLE_EQ(a.R()[4].henpei, 0.5);
  const RGdata& p = a.R()[5];
  EXPECT_EQ(p.Dtyp, 2);
  EXPECT_EQ(p.typ, 1);
  EXPECT_EQ(p.col, 5);
  EXPECT_DOUBLE_EQ(p.x1, 5);
  EXPECT_DOUBLE_EQ(p.y1, 6);
  EXPECT_EQ(a.reader->Wlg, 3);  // stored, with no effect on the records
  EXPECT_EQ(a.reader->Wly, 5);
  EXPECT_EQ(p.glp, 0);
  EXPECT_EQ(p.lay, 0);
}

// A refused value leaves the last good one in place. This differs from colours and types, which
// fall back to a fixed number.
TEST(ExchangeReader, AGroupOrLayerOutsideTheSixteenIsNotTaken) {
  Answer a({"0 0 1 1", "lg3", "ly5", "lg99999", "ly-1"});
  ASSERT_TRUE(a.answered);
  EXPECT_EQ(a.reader->Wlg, 3);
  EXPECT_EQ(a.reader->Wly, 5);
}

TEST(ExchangeReader, TextsAndTheirAngles) {
  struct Case {
    QString line;
    int kind;
    double angle;
    QString text;
  };
  // The second pair of numbers may be an end point or a direction. After the start (10, 10), the
  // pair (20, 30) is an end point and gives the direction (10, 20), while (1, 1) is itself the
  // direction and gives 45 degrees. Negative results are raised by 360. Blanks at the end of a
  // text are dropped but inner ones stay. Without a quote mark the text is "0", and the long "c2"
  // line yields its fifth number as text.
  const Case cases[] = {
      {"ch 10 20 60 0 \"横", 3, 0, "横"},
      {"cv 100 100 0 50 \"縦 書き ", 4, 90, "縦 書き"},
      {"cs 10 20 0 -3 \"a", 3, 270, "a"},
      {"ct 10 20 -3 0 \"a", 3, 180, "a"},
      {"cz 10 20 0 0 \"a", 3, 0, "a"},
      {"ch 10 10 20 30 \"end point", 3, std::atan2(20.0, 10.0) * 57.29577951308232, "end point"},
      {"ch 10 10 1 1 \"direction", 3, 45, "direction"},
      {"ch 0 5 3 4 \"zero start", 3, std::atan2(-1.0, 3.0) * 57.29577951308232 + 360, "zero start"},
      {"ch 1 2 3 4", 3, std::atan2(2.0, 2.0) * 57.29577951308232, "0"},
      {"c2 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 \"x", 3, 45, "5"},
  };
  for (const Case& c : cases) {
    Answer a({c.line});
    ASSERT_EQ(a.R().size(), 1u) << c.line.toStdString();
    EXPECT_EQ(a.R()[0].Dtyp, c.kind) << c.line.toStdString();
    EXPECT_NEAR(a.R()[0].katamuki, c.angle, 1e-9) << c.line.toStdString();
    EXPECT_EQ(a.R()[0].str, c.text) << c.line.toStdString();
    EXPECT_EQ(a.R()[0].MoziNo, 6) << c.line.toStdString();
  }
  Answer t({"ch 10 20 60 0 \"x"});
  EXPECT_DOUBLE_EQ(t.R()[0].x1, 12);
  // A direction is stored as an end point: start 10 plus direction 60 plus offset 2 gives 72.
  EXPECT_DOUBLE_EQ(t.R()[0].x2, 72);
}

// A setting counts only as the first word of its line. If the whole line were searched, the first
// text would change the colour, type and factor of the records after it, and its "hq" would end
// the reading.
TEST(ExchangeReader, SettingWordsInsideTextsStayTexts) {
  Answer a({"ch 0 0 1 0 \"lc5 lt2 pn3 cn4 by9 hq", "  cv 0 0 0 1 \"hq at its start", "0 0 1 1", "pt 0 0"});
  ASSERT_TRUE(a.answered);
  ASSERT_EQ(a.R().size(), 4u);
  EXPECT_EQ(a.R()[0].str, QStringLiteral("lc5 lt2 pn3 cn4 by9 hq"));
  EXPECT_EQ(a.R()[1].str, QStringLiteral("hq at its start"));
  EXPECT_EQ(a.R()[2].col, 4);  // the answer's settings did not change
  EXPECT_EQ(a.R()[2].typ, 3);
  // The length is still 1, so the "by9" inside the text did not become the factor.
  EXPECT_DOUBLE_EQ(a.R()[2].x2 - a.R()[2].x1, 1);
  EXPECT_EQ(a.R()[3].col, 5);
  EXPECT_TRUE(a.dialogs->shown.isEmpty());
}

TEST(ExchangeReader, SettingsAreCheckedAgainstTheirRanges) {
  struct Case {
    const char* line;
    int lc, lt, pn, cn;
  };
  // The limits are tested on both sides: lc10 is kept and lc11 becomes 1, cn60 is kept and cn61
  // becomes 2. A refused value does not keep the current one but goes to a fixed fallback, 1 for
  // line colour and line type and 2 for point colour and text style. A font line beginning with
  // "cn" is no number and also ends at 2.
  const Case cases[] = {
      {"lc10", 10, 3, 5, 6}, {"lc11", 1, 3, 5, 6},  {"lc0", 1, 3, 5, 6},   {"lc256", 1, 3, 5, 6},
      {"lc x", 1, 3, 5, 6},  {" lc 7 ", 7, 3, 5, 6}, {"lt9", 4, 9, 5, 6},  {"lt10", 4, 1, 5, 6},
      {"pn10", 4, 3, 10, 6}, {"pn0", 4, 3, 2, 6},   {"cn0", 4, 3, 5, 0},   {"cn60", 4, 3, 5, 60},
      {"cn61", 4, 3, 5, 2},  {"cn-1", 4, 3, 5, 2},  {"cn\"$<ＭＳ ゴシック>", 4, 3, 5, 2},
  };
  for (const Case& c : cases) {
    // One line, one point and one text together show all four settings, so a change that spills
    // over into another setting is caught as well.
    Answer a({QString::fromUtf8(c.line), "0 0 1 0", "pt 0 0", "ch 0 0 1 0 \"t"});
    ASSERT_EQ(a.R().size(), 3u) << c.line;
    EXPECT_EQ(a.R()[0].col, c.lc) << c.line;
    EXPECT_EQ(a.R()[0].typ, c.lt) << c.line;
    EXPECT_EQ(a.R()[1].col, c.pn) << c.line;
    EXPECT_EQ(a.R()[2].MoziNo, c.cn) << c.line;
  }
}

TEST(ExchangeReader, NonFiniteNumbersAndCaps) {
  // The factor 1e300 is finite by itself, but multiplied by the length 1e300 it overflows, so that
  // line cannot be stored. "by nan" then resets the factor to 1, and the next line has length 1.
  Answer a({"pt 1e999 3", "by 1e300", "0 0 1e300 0", "by nan", "0 0 1 0", "by inf", "ci 0 0 1e999"});
  ASSERT_EQ(a.R().size(), 3u);  // the overflowing line is dropped
  EXPECT_DOUBLE_EQ(a.R()[0].x1, 2);  // an overflowing value reads as no number: 0
  EXPECT_DOUBLE_EQ(a.R()[1].x2 - a.R()[1].x1, 1);
  EXPECT_DOUBLE_EQ(a.R()[2].r, 0);
  for (const RGdata& g : a.R()) EXPECT_TRUE(std::isfinite(g.x2) && std::isfinite(g.r));

  QStringList many;
  for (int i = 0; i < 12; ++i) many << QStringLiteral("%1 0 1 1").arg(i);
  // Twelve lines against a limit of 10: the first ten records are kept, the answer is marked as
  // capped and the user is told once.
  Answer capped(many, 1, 1, 1, 1, 10);
  EXPECT_TRUE(capped.reader->Capped());
  EXPECT_EQ(capped.R().size(), 10u);
  EXPECT_EQ(capped.reader->D_kazu, 10);
  EXPECT_EQ(capped.dialogs->shown.size(), 1);
  // Reaching the limit exactly is not an overflow. The setting and the blank line after the tenth
  // record must not count as further records.
  Answer exact(QStringList(many.mid(0, 10)) << "lc2" << "", 1, 1, 1, 1, 10);
  EXPECT_FALSE(exact.reader->Capped());
}

TEST(ExchangeReader, AnswerMustBeARegularFile) {
  QTemporaryDir dir;
  TRScale scales{};
  scales.fill(1);
  TGaiYomu missing(0, 0, 1, 1, 1, 1, scales, dir.path(), {});
  EXPECT_FALSE(missing.Loaded());
  EXPECT_FALSE(missing.LoadError().isEmpty());
  const QString fifo = dir.filePath(QStringLiteral("jwc_temp.txt"));
  // A named pipe under the exchange file's name. An ordinary open for reading would block until
  // something opened the other end, so a reader that did not check the file type would hang this
  // test.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  TGaiYomu pipe(0, 0, 1, 1, 1, 1, scales, dir.path(), {});  // refused, not waited on
  EXPECT_FALSE(pipe.Loaded());
}

}  // namespace
}  // namespace kelvo
