// Placing the pending text at a point, replacing a picked text, reading texts back, replacing
// strings in selected texts and committing text frames.
#include "canvas/commands/text/text_place.h"
#include "canvas/commands/text_board.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_read_back.h"
#include "canvas/selection/undo.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::TextBoard;

TEST(TextPlacement, LengthsAndBasePointsPutTheFrameAroundThePoint) {
  struct Case {
    QString str;
    uint8_t kiten;
    double x1, y1, L;  // start relative to the point (100, 50) and length
  } cases[] = {
      {QStringLiteral("あい"), 0, 0, 0, 11},
      {QStringLiteral("ab"), 0, 0, 0, 5.5},
      {QStringLiteral("ab"), 6, -2.75, -2, 5.5},   // centred along and across
      {QStringLiteral("ab"), 2, -5.5, 0, 5.5},     // bottom right
      {QStringLiteral("ab"), 7, 0, -4, 5.5},       // top left
      {QStringLiteral("ab##40/0/0/0/0/0"), 0, 0, 0, 2 + 0.5 + 2},
      {QStringLiteral("abc##0/0/0/0/0/0"), 0, 0, 0, 16 * 2.5 + 15 * 0.5},
      {QStringLiteral("ab##0/60/0/0/0/0"), 5, -2.75, -6, 5.5},  // top centre of the overriding height
  };
  for (const Case& c : cases) {
    TextBoard b;
    b.box->SunPo.MoziRetu = c.str;
    b.box->SunPo.M_kiten = c.kiten;
    MoziPlaceCalc(*b.box, 0, true, 100, 50);
    const TpointDblDbl& hd = b.box->SunPo.M_HD;
    SCOPED_TRACE(c.str.toStdString() + " base point " + std::to_string(c.kiten));
    EXPECT_NEAR(hd.x1, 100 + c.x1, 1e-12);
    EXPECT_NEAR(hd.y1, 50 + c.y1, 1e-12);
    EXPECT_NEAR(hd.x2 - hd.x1, c.L, 1e-9);
    EXPECT_EQ(hd.y2, hd.y1);  // angle 0: exactly level
  }
}

TEST(TextPlacement, AnglesWrapAndTheConstraintsFollowThePickedStartOnTheAxis) {
  TextBoard b;
  RkoteiSun& sp = b.box->SunPo;
  sp.MoziRetu = QStringLiteral("ab");
  sp.H_kakudo = 90;
  MoziPlaceCalc(*b.box, 0, true, 10, 10);
  EXPECT_NEAR(sp.M_HD.x2, 10, 1e-12);
  EXPECT_NEAR(sp.M_HD.y2, 15.5, 1e-12);
  sp.H_kakudo = 350;
  sp.Zikukaku = 20;
  MoziPlaceCalc(*b.box, 0, true, 10, 10);
  EXPECT_NEAR(std::atan2(sp.M_HD.y2 - 10, sp.M_HD.x2 - 10) * 180 / M_PI, 10, 1e-9);

  sp.ZokuSeiData.mx1 = 3;
  sp.ZokuSeiData.my1 = 7;
  sp.H_kakudo = 0;
  sp.Zikukaku = 0;
  MoziPlaceCalc(*b.box, 1, true, 40, 90);
  EXPECT_EQ(sp.M_HD.x1, 40);
  EXPECT_EQ(sp.M_HD.y1, 7);
  MoziPlaceCalc(*b.box, 2, true, 40, 90);
  EXPECT_EQ(sp.M_HD.x1, 3);
  EXPECT_EQ(sp.M_HD.y1, 90);
  sp.Zikukaku = 30;
  MoziPlaceCalc(*b.box, 1, true, 40, 90);
  const double cross = (sp.M_HD.x1 - 3) * std::sin(M_PI / 6) - (sp.M_HD.y1 - 7) * std::cos(M_PI / 6);
  EXPECT_NEAR(cross, 0, 1e-9);  // on the 30-degree line through the picked start
  // The constraint waits for a pending string.
  sp.MoziRetu.clear();
  MoziPlaceCalc(*b.box, 1, true, 40, 90);
  EXPECT_EQ(sp.M_HD.x1, 40);
  EXPECT_EQ(sp.M_HD.y1, 90);
  EXPECT_EQ(sp.M_HD.x2, 40);  // length 0
}

// Picks the text at index i for moving, as the text command does.
void PickForMove(TextBoard& b, int32_t i, double x, double y) {
  QString s;
  ASSERT_TRUE(Mozi_yomu(*b.box, x, y, s, false));
  ASSERT_EQ(b.box->DelMoziNo, i);
  b.box->SunPo.MoziRetu = s;
  b.box->Mido_copy = false;
  b.box->MoziWriteGrupe_No = b.box->SunPo.ZokuSeiData.glp;
  b.box->MoziWriteReiya_No = b.box->SunPo.ZokuSeiData.lay;
}

TEST(TextReplacement, RewritingKeepsTheStartTheMiddleOrTheEndByBasePoint) {
  struct Case {
    uint8_t alignment;
    double x1;  // new start for the 4-character text from 10 (length 4 * 2.5 + 3 * 0.5 = 11.5)
  } cases[] = {{0, 10}, {7, 10}, {8, 10}, {6, 10 + 3}, {1, 10 + 3}, {5, 13}, {2, 10 + 6}, {3, 16}, {4, 16}};
  for (const Case& c : cases) {
    TextBoard b;
    b.OneLine();
    const int32_t i = b.PlainText(QStringLiteral("abcd"), 10, 20);
    ASSERT_NEAR(b.store.Fdata[static_cast<size_t>(i)].mx2, 21.5, 1e-9);
    PickForMove(b, i, 12, 21);
    b.box->SunPo.MoziRetu = QStringLiteral("ab");  // 5.5 long
    b.box->SunPo.M_HD.x1 = 10;
    b.box->SunPo.M_HD.y1 = 20;
    ASSERT_TRUE(MoziReplaceCommit(*b.box, false, c.alignment));
    ASSERT_EQ(b.store.Fdata.size(), 2u);
    const Rdata& d = b.store.Fdata.back();
    SCOPED_TRACE(int(c.alignment));
    EXPECT_NEAR(d.mx1, c.x1, 1e-9);
    EXPECT_NEAR(d.mx2 - d.mx1, 5.5, 1e-9);
    EXPECT_EQ(b.store.FStrList.at(d.s), QStringLiteral("ab"));
    EXPECT_EQ(d.glp, 1);
    EXPECT_EQ(d.lay, 2);
    // One step: undo brings the old text back and takes the new one away.
    Undo2(*b.box);
    ASSERT_EQ(b.store.Fdata.size(), 2u);
    bool old = false;
    for (const Rdata& e : b.store.Fdata)
      if (e.ztyp == DrMozi) old = b.store.FStrList.at(e.s) == QStringLiteral("abcd");
    EXPECT_TRUE(old);
  }
}

TEST(TextReplacement, AStalePickDeletesNothingAndAnEmptyStringOnlyDeletes) {
  TextBoard b;
  b.OneLine();
  const int32_t i = b.PlainText(QStringLiteral("abcd"), 10, 20);
  PickForMove(b, i, 12, 21);
  // Another edit took the text away and put a line in its slot.
  b.store.Dcls();
  b.store.data_del(i);
  b.box->AddLineEntity(b.store, 5, 5, 6, 6);
  const std::vector<Rdata> before = b.store.Fdata;
  b.box->SunPo.M_HD.x1 = 50;
  EXPECT_FALSE(MoziReplaceCommit(*b.box, true, 0));
  ASSERT_EQ(b.store.Fdata.size(), before.size());
  for (const Rdata& d : b.store.Fdata) EXPECT_EQ(d.ztyp, DrSen);

  // Out of range, or not a text.
  b.box->DelMoziNo = 99;
  EXPECT_FALSE(MoziReplaceCommit(*b.box, true, 0));
  b.box->DelMoziNo = 0;
  EXPECT_FALSE(MoziReplaceCommit(*b.box, true, 0));
  EXPECT_EQ(b.store.Fdata.size(), before.size());

  TextBoard e;
  const int32_t j = e.PlainText(QStringLiteral("abcd"), 10, 20);
  PickForMove(e, j, 12, 21);
  e.box->SunPo.MoziRetu.clear();
  EXPECT_TRUE(MoziReplaceCommit(*e.box, true, 0));
  EXPECT_TRUE(e.store.Fdata.empty());
  EXPECT_TRUE(e.store.FSakugaData.empty());  // the display set follows the deletion
}

TEST(TextReplacement, MovingRepaintsOneAndAHalfTimesTheOldHeight) {
  TextBoard b;
  // Height overridden to 60: 6 mm, so 9 mm are repainted across an axis-parallel text.
  const int32_t i = b.PlainText(QStringLiteral("ab##0/60/0/0/0/0"), 10, 20);
  PickForMove(b, i, 11, 21);
  b.ports.invalidated.clear();
  b.box->SunPo.M_HD.x1 = 100;
  b.box->SunPo.M_HD.y1 = 100;
  ASSERT_TRUE(MoziReplaceCommit(*b.box, true, 0));
  ASSERT_FALSE(b.ports.invalidated.empty());
  const QRect r = b.ports.invalidated.front();
  // 9 mm plus a margin of 1 mm each side, at 1 pixel per mm.
  EXPECT_NEAR(r.height(), 11, 1.5);
  EXPECT_TRUE(r.contains(b.Px(11), b.Py(20 - 2.5)));
}

TEST(TextReadBack, ShorterTextWinsAndTheEndPickedIsNoted) {
  TextBoard b;
  b.PlainText(QStringLiteral("abcdefgh"), 0, 0);
  const int32_t shortText = b.PlainText(QStringLiteral("ab"), 2, 0);
  QString s = QStringLiteral("kept");
  // Read without picking: nothing hit leaves the string and the pick alone.
  b.box->DelMoziNo = 5;
  EXPECT_FALSE(Mozi_yomu(*b.box, 100, 100, s, true));
  EXPECT_EQ(s, QStringLiteral("kept"));
  EXPECT_EQ(b.box->DelMoziNo, 5);
  EXPECT_FALSE(Mozi_yomu(*b.box, 100, 100, s, false));
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(b.box->DelMoziNo, -1);

  ASSERT_TRUE(Mozi_yomu(*b.box, 3, 1, s, false));
  EXPECT_EQ(s, QStringLiteral("ab"));
  EXPECT_EQ(b.box->DelMoziNo, shortText);
  EXPECT_EQ(b.store.Fdata[static_cast<size_t>(shortText)].flg, 1);
  EXPECT_TRUE(b.box->Hani_kiokuAru);

  // Below the base line is no hit; a layer only shown is never read.
  EXPECT_FALSE(Mozi_yomu(*b.box, 20, -0.5, s, true));
  b.store.FRead_Check.fill(1);
  EXPECT_FALSE(Mozi_yomu(*b.box, 3, 1, s, true));

  EXPECT_EQ(PickedTextPart(0, 0, 20, 0, 4, 1, 2), 1);
  EXPECT_EQ(PickedTextPart(0, 0, 20, 0, 4, 10, 2), 4);
  EXPECT_EQ(PickedTextPart(0, 0, 20, 0, 4, 19, 2), 7);
  EXPECT_EQ(PickedTextPart(0, 0, 20, 0, 4, 5, 2), 1);  // a tie keeps the lower number
}

TEST(TextReadBack, TheSecondReadTakesTheFirstHitAndNotesTheCharacterPosition) {
  TextBoard b;
  b.PlainText(QStringLiteral("abcdefgh"), 0, 0);
  b.PlainText(QStringLiteral("ab"), 2, 0);
  QString s;
  ASSERT_TRUE(Mozi_yomu2(*b.box, 3, 1, s, false));
  EXPECT_EQ(s, QStringLiteral("abcdefgh"));
  EXPECT_EQ(b.box->DelMoziNo, 0);
  // 3 mm from the start: past one half-width cell of 2.5 and its spacing of 0.5.
  EXPECT_EQ(b.box->SunPo.Mozi_kazu, 1);
  EXPECT_FALSE(Mozi_yomu2(*b.box, 100, 100, s, false));
  EXPECT_EQ(b.box->DelMoziNo, -1);
  EXPECT_TRUE(s.isEmpty());
}

TEST(TextReadBack, ATextHalfOutsideTheWindowIsReadOnItsVisiblePart) {
  TextBoard b;
  b.PlainText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 320, 0);  // runs out on the right at 340
  QString s;
  EXPECT_TRUE(Mozi_yomu(*b.box, 330, 2, s, true));
  EXPECT_FALSE(Mozi_yomu(*b.box, 360, 2, s, true));
}

// Selects every text of the drawing as the selection commands do.
void SelectAll(TextBoard& b) {
  for (Rdata& d : b.store.Fdata) d.flg = 1;
}

QStringList Strings(TextBoard& b) {
  QStringList out;
  for (const Rdata& d : b.store.Fdata)
    if (d.ztyp == DrMozi) out << b.store.FStrList.at(d.s);
  out.sort();
  return out;
}

TEST(TextReplace, OnlyMatchedTextsChangeAndTheSizeSuffixStaysAsItWas) {
  struct Case {
    bool caseSensitive, alone, widthKept;
    QStringList want;
  } cases[] = {
      {true, false, true, {QStringLiteral("ABC"), QStringLiteral("xyz"), QStringLiteral("xyzxyz##0/60/0/0/0/0"), QStringLiteral("zz")}},
      {false, false, true, {QStringLiteral("xyz"), QStringLiteral("xyz"), QStringLiteral("xyzxyz##0/60/0/0/0/0"), QStringLiteral("zz")}},
      {true, true, true, {QStringLiteral("ABC"), QStringLiteral("abcabc##0/60/0/0/0/0"), QStringLiteral("xyz"), QStringLiteral("zz")}},
      // Width distinction off: matched texts are stored in full width, the others stay.
      {true, false, false, {QStringLiteral("ABC"), QStringLiteral("xyz"), QStringLiteral("xyzxyz##0/60/0/0/0/0"), QStringLiteral("zz")}},
  };
  for (const Case& c : cases) {
    TextBoard b;
    for (const char* s : {"abc", "ABC", "abcabc##0/60/0/0/0/0", "zz"}) b.PlainText(QString::fromLatin1(s), 0, 0);
    SelectAll(b);
    QString find = QStringLiteral("abc");
    if (!c.widthKept) find = QStringLiteral("ａｂｃ");
    All_MoziHenKan(*b.box, find, QStringLiteral("xyz"), c.caseSensitive, c.alone, c.widthKept);
    EXPECT_EQ(Strings(b), c.want) << c.caseSensitive << c.alone << c.widthKept;
    EXPECT_EQ(b.store.Fdata.size(), 4u);
    Undo2(*b.box);  // one step
    EXPECT_EQ(Strings(b), (QStringList{QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("abcabc##0/60/0/0/0/0"), QStringLiteral("zz")}));
  }
  // Any length converts: no fixed buffer.
  TextBoard b;
  b.PlainText(QString(3000, u'a') + QStringLiteral("q"), 0, 0);
  SelectAll(b);
  All_MoziHenKan(*b.box, QStringLiteral("ｑ"), QStringLiteral("Z"), true, false, false);
  ASSERT_EQ(Strings(b).size(), 1);
  EXPECT_EQ(Strings(b).front(), QString(3000, QChar(0xFF41)) + QStringLiteral("Z"));
}

TEST(TextFrameCommit, TheFrameIsOneStepWithTheTextAndTurnsExactlyAtAQuarter) {
  TextBoard b;
  b.OneLine();
  b.box->SunPo.Mozi_LR = 0.5;
  b.box->SunPo.Mozi_DP = 0.5;
  TextEnclosure(*b.box, 3, b.store, 0, 0, 0, 10, 3, 90);
  b.box->SunPo.MoziRetu = QStringLiteral("ab");
  b.box->SunPo.M_HD = {0, 0, 0, 10};
  PendingMoziAddOpt(*b.box, b.store, false);
  ASSERT_EQ(b.store.Fdata.size(), 6u);
  EXPECT_EQ(b.store.FDdata.size(), 5u);  // frame and text, not the line before
  const Rdata& top = b.store.Fdata[1];
  EXPECT_EQ(top.x1, -3.5);  // (0.7, 3.5) turned by exactly 90
  EXPECT_EQ(top.y1, 0.7);
  EXPECT_EQ(top.glp, 3);
  EXPECT_EQ(top.col, 5);
  const Rdata& startHalf = b.store.Fdata[3];
  EXPECT_EQ(startHalf.ztyp, Dren);
  EXPECT_EQ(startHalf.kaisikaku, 180);
  EXPECT_EQ(startHalf.syurokaku, 0);
  EXPECT_EQ(b.store.Fdata[4].kaisikaku, 0);
  EXPECT_EQ(b.store.Fdata[4].syurokaku, 180);

  // An ellipse takes its tilt from the base line; another kind commits nothing.
  TextBoard e;
  e.box->SunPo.Mozi_LR = e.box->SunPo.Mozi_DP = 0.5;
  TextEnclosure(*e.box, 2, e.store, 0, 0, 0, 10, 3, 90);
  TextEnclosure(*e.box, 8, e.store, 0, 0, 0, 10, 3, 90);
  ASSERT_EQ(e.store.Fdata.size(), 1u);
  EXPECT_EQ(e.store.Fdata[0].katamuki, 90);
  EXPECT_NEAR(e.store.Fdata[0].henpei, 2 / 5.5, 1e-12);
}

}  // namespace
}  // namespace kelvo
