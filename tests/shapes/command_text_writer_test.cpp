// The drawing-command text writer: the written lines and their settings, rounding, text sizes and
// base positions, the file and clipboard output, and the round trip through the executor.
#include "shapes/command_text_writer.h"

#include "platform/charset.h"
#include "platform/gui/clipboard.h"
#include "shapes/command_text_executor.h"
#include "shapes/script_interpreter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace kelvo {
namespace {

// Feeds hand-made drawing elements to the command text writer and checks the lines it gives, then
// runs such lines through the executor and compares the elements that come back. Writer() takes a
// base point, a scale and a Settings value; DataInput adds the line for an element, and text(),
// filesave() and Clipcopy() hand out what was collected. A blank line precedes the elements, so
// without a paper-size heading they start at index 1. Writer and executor need the same Styles()
// table.
std::array<Rmoziretu2, 61> Styles() {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& m : s) m.Haba = 20, m.takasa = 20;
  s[1].Haba = 25, s[1].takasa = 30, s[1].Pitch = 5;
  return s;
}

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col, uint8_t typ, uint8_t lay) {
  Rdata r;
  r.ztyp = DrSen;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.col = col, r.typ = typ, r.lay = lay;
  return r;
}

struct Settings {
  // For col and typ, 0 writes the element's own value, 1 writes 0, and 2 writes scol or styp; lay
  // 1 writes -1. suchi 0 multiplies lengths by the scale, 1 keeps paper millimetres and puts
  // zusun_set first, 2 keeps them without that command. moji 1 appends the style's sizes after ##.
  uint8_t col = 0, typ = 0, moji = 0, marume = 0, suchi = 0, lay = 0, scol = 1, styp = 1, smoji = 1, kiten = 0;
};

TParamefileobj Writer(double px, double py, double scale, const Settings& s) {
  static const std::array<Rmoziretu2, 61> styles = Styles();
  return TParamefileobj(px, py, scale, styles, s.col, s.typ, s.moji, s.marume, s.suchi, s.lay, s.scol, s.styp, s.smoji,
                        s.kiten);
}

TEST(CommandTextWriter, WritesLinesBySettings) {
  struct Case {
    const char* name;
    Settings s;
    QStringList text;
  } cases[] = {
      {"real lengths", {}, {"", "line:0:0:1000:0:0:2:1:3"}},
      {"paper millimetres", {.suchi = 1}, {"#図寸に設定", "zusun_set", "", "line:0:0:10:0:0:2:1:3"}},
      {"reader's attributes", {.col = 1, .typ = 1, .suchi = 1, .lay = 1}, {"#図寸に設定", "zusun_set", "", "line:0:0:10:0:0:0:0:-1"}},
      {"designated attributes", {.col = 2, .typ = 2, .suchi = 2, .scol = 6, .styp = 4}, {"", "line:0:0:10:0:0:6:4:3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamefileobj w = Writer(10, 10, 100, c.s);
    // Coordinates are taken relative to the base (10, 10): the far end is 10 on paper, or 10 × 100
    // = 1000 in real lengths.
    w.DataInput(Line(10, 10, 20, 10, 2, 1, 3), {});
    Rdata solid;
    solid.ztyp = Drsankaku;
    w.DataInput(solid, {});  // not written
    EXPECT_EQ(w.text(), c.text);
  }
}

TEST(CommandTextWriter, RoundsToFourDecimals) {
  // Digits are cut towards zero, not rounded to the nearest: -1.23456 gives -1.2345. A value a
  // hair below the next step, such as 0.99999999999, still becomes 1, so floating-point noise does
  // not cost a whole 0.0001.
  const std::pair<double, double> cases[] = {{1.23456789, 1.2345}, {-1.23456, -1.2345}, {0.99999999999, 1}, {0, 0}};
  TParamefileobj w = Writer(0, 0, 1, {.marume = 1});
  TParamefileobj plain = Writer(0, 0, 1, {});
  for (const auto& [v, r] : cases) {
    EXPECT_EQ(w.Rounded(v), r) << v;
    EXPECT_EQ(plain.Rounded(v), v);
  }
}

TEST(CommandTextWriter, WritesTextsArcsAndPoints) {
  TParamefileobj w = Writer(0, 0, 1, {.moji = 1, .kiten = 6});
  Rdata t;
  t.ztyp = DrMozi;
  t.no = 1, t.s = 1, t.y_t = 32, t.lay = 2;
  // t.s = 1 picks "A:B". Its colon must come out full-width, because a plain colon separates the
  // fields of a command.
  w.DataInput(t, {"x", "A:B"});
  Rdata a;
  a.ztyp = Dren;
  a.ex1 = 1, a.ey1 = 2, a.r = 3, a.henpei = 0.5, a.kaisikaku = 10, a.syurokaku = 20, a.katamuki = 30, a.col = 4,
  a.typ = 5, a.lay = 6;
  w.DataInput(a, {});
  Rdata p;
  p.ztyp = DrTen;
  p.tx1 = 7, p.ty1 = 8, p.col = 9, p.lay = 10;
  w.DataInput(p, {});
  ASSERT_EQ(w.text().size(), 4);
  // "A：B##25/30/5/0/0/0": 17 narrow characters and the wide colon, spaced but after the last.
  const double L = 1.25 * 17 + 2.5 + 0.25 * 16 + 0.5;
  // Style 1 is 2.5 mm wide and 3 mm high with 0.5 mm gaps, narrow characters taking half the width
  // and gap, so L = 21.25 + 2.5 + 4 + 0.5 = 28.25. Base position 6 writes the middle of the text,
  // (14.125, 1.5).
  EXPECT_EQ(w.text()[1], QStringLiteral("moji:%1:1.5:0:1:6:1:\"A：B##25/30/5/0/0/0\":2").arg(L / 2));
  EXPECT_EQ(w.text()[2], QStringLiteral("arc:1:2:3:0.5:10:20:30:4:5:6"));
  EXPECT_EQ(w.text()[3], QStringLiteral("dot:7:8:9:10"));
}

// A base position can shift the written point along the turned text, and the executor must take
// off the same shift to land on (5, 6) again. The 30 degree angle brings both coordinates into
// play.
TEST(CommandTextWriter, BasePositionComesBackToTheReferencePoint) {
  for (int kiten = 0; kiten <= 9; ++kiten) {
    SCOPED_TRACE(kiten);
    TParamefileobj w = Writer(0, 0, 1, {.suchi = 1, .kiten = static_cast<uint8_t>(kiten)});
    Rdata t;
    t.ztyp = DrMozi;
    t.no = 1, t.s = 0, t.kakudo = 30, t.mx1 = 5, t.my1 = 6;
    w.DataInput(t, {"窓AB"});
    TParaGaibuobj run;
    run.setScriptLimits(kMaxScriptSteps, 0);
    const std::array<Rmoziretu2, 61> styles = Styles();
    ClipImportContext ctx;
    // With moji 0 the lines carry no sizes, so the executor can match the writer's shift only from
    // the same styles.
    ctx.styles = styles;
    ASSERT_TRUE(run.RunCommandText(w.text(), ctx));
    ASSERT_EQ(run.Copydata.size(), 1u);
    EXPECT_NEAR(run.Copydata[0].mx1, 5, 1e-9);
    EXPECT_NEAR(run.Copydata[0].my1, 6, 1e-9);
  }
}

TEST(CommandTextWriter, SavesAndCopies) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TParamefileobj empty = Writer(0, 0, 1, {});
  QString reason;
  // An empty name returns false yet leaves reason empty, so a false result does not always come
  // with a message.
  EXPECT_FALSE(empty.filesave(QString(), reason));
  EXPECT_TRUE(reason.isEmpty());
  ScopedMemoryClipboard clip;
  EXPECT_TRUE(empty.Clipcopy());
  // A writer given no element still holds its blank first line, ended by CRLF.
  EXPECT_EQ(clip->text(), QStringLiteral("\r\n"));

  TParamefileobj ansi = Writer(0, 0, 1, {});
  Rdata t;
  t.ztyp = DrMozi;
  t.no = 1;
  ansi.DataInput(t, {"窓"});
  const QString a = dir.filePath("a.pz1");
  ASSERT_TRUE(ansi.filesave(a, reason)) << reason.toStdString();
  QFile fa(a);
  ASSERT_TRUE(fa.open(QIODevice::ReadOnly));
  const QByteArray ba = fa.readAll();
  EXPECT_EQ(ba, ToCp932(QStringLiteral("\r\nmoji:0:0:0:1:0:0:\"窓\":0\r\n")));

  TParamefileobj wide = Writer(0, 0, 1, {});
  wide.DataInput(t, {"한"});  // no CP932 form
  const QString b = dir.filePath("b.pz1");
  ASSERT_TRUE(wide.filesave(b, reason));
  QFile fb(b);
  ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
  // One character outside CP932 switches the whole file to UTF-8, and the byte-order mark tells it
  // from the CP932 form above.
  EXPECT_EQ(fb.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("\r\nmoji:0:0:0:1:0:0:\"한\":0\r\n").toUtf8());
}

// Random lines, arcs, points and texts written relative to a base point and read back by the
// executor come back where they were, within the rounding.
TEST(CommandTextWriter, RoundTripThroughTheExecutor) {
  // The fixed seed repeats the same drawings from run to run, so a failure can be reproduced.
  std::mt19937 rng(123);
  std::uniform_real_distribution<double> coord(-500, 500), angle(0, 359.9), radius(0.1, 100);
  std::uniform_int_distribution<int> kind(0, 3), small(1, 9), layer(0, 15);
  const std::array<Rmoziretu2, 61> styles = Styles();
  for (const double scale : {1.0, 50.0}) {
    for (const uint8_t suchi : {uint8_t(0), uint8_t(1)}) {
      SCOPED_TRACE(scale * 10 + suchi);
      const double bx = coord(rng), by = coord(rng);
      TParamefileobj w = Writer(bx, by, scale, {.marume = 1, .suchi = suchi});
      std::vector<Rdata> in;
      QStringList strings;
      for (int i = 0; i < 100; ++i) {
        Rdata r;
        switch (kind(rng)) {
          case 0: r = Line(coord(rng), coord(rng), coord(rng), coord(rng), uint8_t(small(rng)), uint8_t(small(rng)), 0); break;
          case 1:
            r.ztyp = Dren;
            r.ex1 = coord(rng), r.ey1 = coord(rng), r.r = radius(rng), r.henpei = 1;
            r.kaisikaku = angle(rng), r.syurokaku = angle(rng), r.katamuki = angle(rng);
            r.col = uint8_t(small(rng)), r.typ = uint8_t(small(rng));
            break;
          case 2:
            r.ztyp = DrTen;
            r.tx1 = coord(rng), r.ty1 = coord(rng), r.col = uint8_t(small(rng)), r.typ = 1;
            break;
          default:
            r.ztyp = DrMozi;
            r.mx1 = coord(rng), r.my1 = coord(rng), r.kakudo = angle(rng), r.no = 1;
            // The index is taken before the string is appended, so it points at the new entry.
            r.s = static_cast<int32_t>(strings.size());
            strings << QStringLiteral("T%1").arg(i);
            break;
        }
        r.lay = uint8_t(layer(rng));
        in.push_back(r);
        w.DataInput(r, strings);
      }
      ClipImportContext ctx;
      // With suchi 0 the lines hold real lengths, and the reader needs the writer's scale to get
      // back to paper millimetres.
      ctx.scale = scale;
      ctx.styles = styles;
      TParaGaibuobj run;
      run.setScriptLimits(kMaxScriptSteps, 0);
      ASSERT_TRUE(run.RunCommandText(w.text(), ctx)) << run.error().toStdString();
      ASSERT_EQ(run.Copydata.size(), in.size());
      // A written number moves by less than 0.0001 of the written unit.
      const double tol = 1e-4 / (suchi ? 1 : scale) + 1e-9;
      // At scale 50 with suchi 0 the tolerance shrinks to about 0.000002, because the reader
      // divides the written error by 50 as well.
      for (size_t i = 0; i < in.size(); ++i) {
        const Rdata& a = in[i];
        const Rdata& b = run.Copydata[i];
        ASSERT_EQ(a.ztyp, b.ztyp);
        EXPECT_EQ(a.lay, b.lay);
        switch (a.ztyp) {
          case DrSen:
            // The base point is not handed to the executor, so results stay relative to it.
            EXPECT_NEAR(b.x1, a.x1 - bx, tol);
            EXPECT_NEAR(b.y2, a.y2 - by, tol);
            EXPECT_EQ(b.col, a.col);
            EXPECT_EQ(b.typ, a.typ);
            break;
          case Dren:
            EXPECT_NEAR(b.ex1, a.ex1 - bx, tol);
            EXPECT_NEAR(b.ey1, a.ey1 - by, tol);
            EXPECT_NEAR(b.r, a.r, tol);
            EXPECT_NEAR(b.kaisikaku, a.kaisikaku, 1e-4);
            EXPECT_NEAR(b.katamuki, a.katamuki, 1e-4);
            break;
          case DrTen:
            EXPECT_NEAR(b.tx1, a.tx1 - bx, tol);
            EXPECT_EQ(b.col, a.col);
            break;
          default:
            EXPECT_NEAR(b.mx1, a.mx1 - bx, tol);
            EXPECT_NEAR(b.my1, a.my1 - by, tol);
            EXPECT_NEAR(b.kakudo, a.kakudo, 1e-4);
            // The executor has its own string list, so the strings are compared, not the indexes.
            EXPECT_EQ(run.MyStrList.value(b.s), strings[a.s]);
            break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
