// The batch text object: the width rule, alignment with spacing and on the decimal point,
// rotations, replacement lists, the calculation sheet and the line-by-line edit.
#include "calc_objects/text/text_batch.h"

#include "geometry/point_angle.h"
#include "settings/text_tool_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

// Every style `haba` wide, `takasa` high, with spacing `pitch` (0.1 mm).
std::array<Rmoziretu2, 61> Styles(uint16_t haba, uint16_t takasa, int16_t pitch) {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& st : s) {
    st.Haba = haba;
    st.takasa = takasa;
    st.Pitch = pitch;
  }
  return s;
}

Rdata Text(double x1, double y1, double x2, double y2, double kakudo = 0, uint8_t no = 2) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
  d.kakudo = kakudo;
  d.no = no;
  return d;
}

struct Batch {
  CommandSettingsRec command;  // the alignment fields
  PanelSettingsRec panel;      // rotation mode and upright copies
  TStrSeiriobj obj;
  explicit Batch(uint16_t haba = 30, uint16_t takasa = 40, int16_t pitch = 0)
      : obj(1, 2, 1.0, Styles(haba, takasa, pitch), 0) {}
  CommandSettingsRec& cmd() { return command; }
  Rmoziko& item(size_t i) { return obj.KekaData.at(i); }
  void Add(const QString& s, double x1, double y1, double x2, double y2, double k = 0) {
    obj.Add(Text(x1, y1, x2, y2, k), s);
  }
};

void ExpectPoints(const Rmoziko& m, double x1, double y1, double x2, double y2, double k) {
  EXPECT_NEAR(m.mx1, x1, kTol);
  EXPECT_NEAR(m.my1, y1, kTol);
  EXPECT_NEAR(m.mx2, x2, kTol);
  EXPECT_NEAR(m.my2, y2, kTol);
  EXPECT_NEAR(m.kakudo, k, kTol);
}

TEST(BatchWidth, UnitsClassesSpacingAndTheDecimalPosition) {
  struct Case {
    const char16_t* text;
    double total, decimal;
  };
  // Width 3 mm, spacing 1 mm: a full unit 3 + 1, a half unit 1.5 + 0.5, the last without spacing.
  const Case cases[] = {
      {u"12.5", 2 + 2 + 2 + 1.5, 4},
      {u"3.25", 2 + 2 + 2 + 1.5, 2},
      {u"12.", 2 + 2 + 1.5, 5.5},     // a point as last unit: the total
      {u".5", 2 + 1.5, 3.5},          // a point as first unit: the total
      {u"1.2.3", 4 * 2 + 1.5, 6},     // the last point that is not the final unit
      {u"１２．５", 4 * 3 + 3, 8},     // full-width point
      {u"\U0001F600a", 4 + 4 + 1.5, 9.5},  // each surrogate half is full width
      {u"", 0, 0},
  };
  for (const Case& c : cases) {
    const BatchTextWidth w = MeasureBatchWidth(QString::fromUtf16(c.text), 30, 10);
    EXPECT_NEAR(w.total, c.total, kTol) << QString::fromUtf16(c.text).toStdString();
    EXPECT_NEAR(w.decimal, c.decimal, kTol) << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(BatchAlign, LeftAlignmentOrdersTopDownAndSpacesRows) {
  struct Case {
    uint8_t spacing;
    double pitch;
    double secondY;
  };
  // Spacing off keeps the row; pitch 5 puts it 5 below the first; pitch -1 is the height 3.5 + 1.
  const Case cases[] = {{0, 5, 40}, {1, 5, 45}, {1, -1, 45.5}};
  for (const Case& c : cases) {
    Batch b(30, 35, 0);
    b.cmd().TextAlignAxis = 1;
    b.cmd().TextAlignKind = 1;
    b.cmd().TextPitchOn = c.spacing;
    b.cmd().TextPitch = c.pitch;
    b.Add(QStringLiteral("BB"), 30, 40, 33, 40);  // added first, lower
    b.Add(QStringLiteral("AAA"), 10, 50, 14.5, 50);
    b.obj.Keisan(b.command);
    ExpectPoints(b.item(0), 10, 50, 14.5, 50, 0);
    ExpectPoints(b.item(1), 10, c.secondY, 13, c.secondY, 0);
  }
}

TEST(BatchAlign, ColumnsCentreRightAndVerticalOrdering) {
  {
    // Right alignment on the first text's end; columns to the right at pitch 4.
    Batch b;
    b.cmd().TextAlignAxis = 1;
    b.cmd().TextAlignKind = 3;
    b.cmd().TextPitchOn = 1;
    b.cmd().TextPitchAxis = 1;
    b.cmd().TextPitch = 4;
    b.Add(QStringLiteral("AAAA"), 0, 50, 6, 50);
    b.Add(QStringLiteral("BB"), 3, 30, 6, 30);
    b.obj.Keisan(b.command);
    // Spacing moves the start of the second to x = 4, then the orientation sets x from the end.
    ExpectPoints(b.item(0), 0, 50, 6, 50, 0);
    ExpectPoints(b.item(1), 3, 30, 6, 30, 0);
  }
  {
    // Centre alignment of vertical texts (angle 90): ordered by x, smallest first; y on the centre.
    Batch b;
    b.cmd().TextAlignAxis = 2;
    b.cmd().TextAlignKind = 2;
    b.Add(QStringLiteral("BB"), 20, 0, 20, 3, 90);
    b.Add(QStringLiteral("AAAA"), 10, 0, 10, 6, 90);
    b.obj.Keisan(b.command);
    ASSERT_EQ(b.item(0).str, QStringLiteral("AAAA"));
    ExpectPoints(b.item(0), 10, 0, 10, 6, 90);
    ExpectPoints(b.item(1), 20, 1.5, 20, 4.5, 90);
  }
}

TEST(BatchAlign, DecimalPointsLineUp) {
  Batch b(30, 40, 0);
  b.cmd().TextAlignAxis = 1;
  b.cmd().TextAlignKind = 4;
  b.Add(QStringLiteral("3.25"), 7, 40, 13, 40);
  b.Add(QStringLiteral("12.5"), 0, 50, 6, 50);
  b.Add(QStringLiteral("100."), 20, 30, 26, 30);  // the point as last character: its total width
  b.obj.Keisan(b.command);
  ExpectPoints(b.item(0), 0, 50, 6, 50, 0);
  ExpectPoints(b.item(1), 1.5, 40, 7.5, 40, 0);
  ExpectPoints(b.item(2), -3, 30, 3, 30, 0);
}

TEST(BatchAlign, NoAlignmentStillRecomputesEveryEnd) {
  Batch b(30, 40, 0);
  b.Add(QStringLiteral("AB"), 5, 5, 100, 5);
  b.Add(QStringLiteral("AB"), 0, 0, 0, 1, 90);
  b.obj.Keisan(b.command);
  ExpectPoints(b.item(0), 5, 5, 8, 5, 0);
  EXPECT_NEAR(b.item(1).mx2, 0, kTol);
  EXPECT_NEAR(b.item(1).my2, 3, kTol);
}

TEST(BatchRotate, ModesTurnAboutTheFrameCentre) {
  struct Case {
    uint8_t mode;
    double k0;  // starting angle; the text starts as (0, 0)-(10, 0) turned about its centre
    double x1, y1, x2, y2, k;
  };
  // Style height 4 mm: the frame centre of (0, 0)-(10, 0) at 0 degrees is (5, 2).
  const Case cases[] = {
      {0, 0, 7, -3, 7, 7, 90},
      {1, 0, 10, 4, 0, 4, 180},
      {2, 0, 3, 7, 3, -3, 270},
      {3, 0, 0, 0, 10, 0, 0},      // already at 0: unchanged
      {4, 90, 7, -3, 7, 7, 90},    // already at 90: unchanged
  };
  for (const Case& c : cases) {
    Batch b(30, 40, 0);
    b.panel.TidySubMode = c.mode;
    if (c.k0 == 90)
      b.Add(QStringLiteral("A"), 7, -3, 7, 7, 90);
    else
      b.Add(QStringLiteral("A"), 0, 0, 10, 0, 0);
    b.obj.KaitenKeisan(b.panel.TidySubMode);
    SCOPED_TRACE(c.mode);
    ExpectPoints(b.item(0), c.x1, c.y1, c.x2, c.y2, c.k);
  }
  // Mode 3 on a text at 90 degrees turns it by 270 back to 0.
  Batch b(30, 40, 0);
  b.panel.TidySubMode = 3;
  b.Add(QStringLiteral("A"), 7, -3, 7, 7, 90);
  b.Add(QStringLiteral("A"), 4, 4, 4, 4, 30);  // start and end coincide: only the angle changes
  b.obj.KaitenKeisan(b.panel.TidySubMode);
  ExpectPoints(b.item(0), 0, 0, 10, 0, 0);
  ExpectPoints(b.item(1), 4, 4, 4, 4, 0);
}

TEST(BatchRotate, CopyBufferTextsByTheSignsOfTheScaleFactors) {
  struct Case {
    double bx, by;
    uint8_t upright;
    double k;
    bool turns;
  };
  const Case cases[] = {
      {1, 1, 0, 45, true},     {1, 1, 1, 0, true},       // unmirrored: always half a turn
      {-1, 1, 1, 92, true},    {-1, 1, 1, 45, false},    {-1, 1, 0, 92, false}, {-1, 1, 1, 176, true},
      {1, -1, 1, 268, true},   {1, -1, 1, 356, true},    {1, -1, 1, 90, false},
      {-1, -1, 1, 86, true},   {-1, -1, 1, 4, true},     {-1, -1, 1, 180, false},
      {0, 1, 1, 90, false},    {1, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    Batch b(30, 40, 0);
    b.panel.CopyTextUpright = c.upright;
    Rmoziko m;
    m.mx2 = 10;
    m.kakudo = c.k;
    m.No = 2;
    b.obj.KaitenKeisan_str(m, c.bx, c.by, b.panel.CopyTextUpright != 0);
    SCOPED_TRACE(testing::Message() << c.bx << " " << c.by << " " << c.k);
    EXPECT_NEAR(b.obj.Kekakaistr.kakudo, c.turns ? WrapAngle360Once(c.k + 180) : c.k, kTol);
  }
  // Unmirrored, every run turns again: twice is back where it started.
  Batch b(30, 40, 0);
  Rmoziko m;
  m.mx2 = 10;
  m.No = 2;
  b.obj.KaitenKeisan_str(m, 1, 1, b.panel.CopyTextUpright != 0);
  ExpectPoints(b.obj.Kekakaistr, 10, 4, 0, 4, 180);
  b.obj.KaitenKeisan_str(b.obj.Kekakaistr, 1, 1, b.panel.CopyTextUpright != 0);
  ExpectPoints(b.obj.Kekakaistr, 0, 0, 10, 0, 0);
}

TEST(BatchReplace, EntriesChainInLineOrderAndAnchor) {
  const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
  struct Case {
    QStringList list;
    QString result;
  };
  const Case cases[] = {
      {{QStringLiteral("&H& A\" B\"0\""), QStringLiteral("&H& B\" C\"0\"")}, C},
      {{QStringLiteral("&H& B\" C\"0\""), QStringLiteral("&H& A\" B\"0\"")}, B},
      {{QStringLiteral("  &h& A\" B\"")}, B},                 // tag in lower case, blanks around
      {{QStringLiteral("x &H& A\" B\"0\"")}, A},               // something before the tag
      {{QStringLiteral("&H& A\" \"0\"")}, QString()},          // an empty new text
      {{QStringLiteral("&H& a\" B\"0\"")}, A},                 // the old text is case-sensitive
  };
  for (const Case& c : cases) {
    Batch b(20, 40, 0);
    b.Add(A, 0, 0, 1, 0);
    b.obj.StrIkatuHenkanKeisan(c.list);
    EXPECT_EQ(b.item(0).str, c.result) << c.list.join(u'|').toStdString();
  }
  // Anchors of the re-measured text "AB" -> "ABCD" (1 mm per unit): start, centre, end.
  const std::pair<const char*, std::array<double, 4>> anchors[] = {
      {"0", {0, 0, 4, 0}}, {"1", {-1, 0, 3, 0}}, {"2", {-2, 0, 2, 0}}, {"x", {0, 0, 4, 0}}};
  for (const auto& [anchor, want] : anchors) {
    Batch b(20, 40, 0);
    b.Add(QStringLiteral("AB"), 0, 0, 2, 0);
    b.obj.StrIkatuHenkanKeisan({FormatReplacementEntry(QStringLiteral("AB"), QStringLiteral("ABCD"), anchor)});
    ExpectPoints(b.item(0), want[0], want[1], want[2], want[3], 0);
  }
}

TEST(BatchSheet, TextsAreEvaluatedTopToBottom) {
  Batch b;
  b.Add(QStringLiteral("[b]: [a]*2 ="), 0, 40, 1, 40);
  b.Add(QStringLiteral("[a]: 2*3 ="), 0, 50, 1, 50);
  EXPECT_FALSE(b.obj.Prog_Keisan(3, 0));
  EXPECT_EQ(b.item(0).str, QStringLiteral("[a]: 2*3 =6"));
  EXPECT_EQ(b.item(1).str, QStringLiteral("[b]: [a]*2 =12"));

  Batch ng;
  ng.Add(QStringLiteral("[c5]: 5 > 7"), 0, 50, 1, 50);
  EXPECT_TRUE(ng.obj.Prog_Keisan(3, 0));
  EXPECT_EQ(ng.item(0).str, QStringLiteral("[c5]: 5 > 7 NG"));
}

TEST(BatchEdit, ReadAndWriteBackLineByLine) {
  Batch b;
  b.Add(QStringLiteral("low"), 0, 10, 1, 10);
  b.Add(QStringLiteral("top##40/40/0/0/0/0"), 0, 30, 1, 30);
  b.Add(QStringLiteral("mid"), 0, 20, 1, 20);
  QStringList lines{QStringLiteral("old")};
  b.obj.StrIkatuyomu(lines);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("top##40/40/0/0/0/0"), QStringLiteral("mid"), QStringLiteral("low")}));

  // Fewer lines than texts: nothing changes.
  EXPECT_FALSE(b.obj.StrIkatuhaku({QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(b.item(0).str, QStringLiteral("top##40/40/0/0/0/0"));
  EXPECT_EQ(b.item(2).str, QStringLiteral("low"));

  // Lines beyond the texts are ignored.
  EXPECT_TRUE(b.obj.StrIkatuhaku({QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("x")}));
  EXPECT_EQ(b.item(0).str, QStringLiteral("T"));
  EXPECT_EQ(b.item(1).str, QStringLiteral("M"));
  EXPECT_EQ(b.item(2).str, QStringLiteral("L"));
  EXPECT_NEAR(b.item(2).my1, 10, kTol);

  // An empty list of texts leaves the lines alone.
  Batch empty;
  QStringList keep{QStringLiteral("x")};
  empty.obj.StrIkatuyomu(keep);
  EXPECT_EQ(keep, QStringList{QStringLiteral("x")});
}

TEST(BatchMeasure, OverrideSuffixAndDirection) {
  Batch b(20, 40, 10);
  struct Case {
    const char16_t* text;
    bool parsed;
    double w, h, p;
  };
  const Case cases[] = {
      {u"AB##30/50/5/0/0/0", true, 30, 50, 5},
      {u"AB##0/0/0/1/0/0", true, 0, 0, 0},
      {u"AB##0/0/0/0/0/0", false, 0, 0, 0},
      {u"##30/50/5/0/0/0", false, 0, 0, 0},  // at the very start: no suffix
      {u"AB##3/4", false, 0, 0, 0},          // seven units or fewer
      {u"ABCDEFGH", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const QString t = QString::fromUtf16(c.text);
    EXPECT_EQ(b.obj.ParseOverride(t), c.parsed) << t.toStdString();
    if (!c.parsed) continue;
    EXPECT_EQ(b.obj.HenMozi, QStringLiteral("AB"));
    EXPECT_EQ(b.obj.Moziw, c.w);
    EXPECT_EQ(b.obj.Mozih, c.h);
    EXPECT_EQ(b.obj.MoziAki, c.p);
  }
  // "AB" with width 3.0 and spacing 0.5 from the suffix: 1.5 + 0.25 + 1.5 along the old direction.
  double x1 = 1, y1 = 1, x2 = 1, y2 = 9;
  b.obj.MeasureEnd(x1, y1, x2, y2, QStringLiteral("AB##30.7/50/5/0/0/0"), 2, 0);
  EXPECT_NEAR(x2, 1, kTol);
  EXPECT_NEAR(y2, 1 + 3.25, kTol);
  // Vertical writing advances by the height.
  x2 = 5, y2 = 1;
  b.obj.MeasureEnd(x1, y1, x2, y2, QStringLiteral("AB"), 2, 32);
  EXPECT_NEAR(x2, 1 + 2 + 0.5 + 2, kTol);
}

}  // namespace
}  // namespace kelvo
