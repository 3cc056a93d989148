// The finishing schedule's table: rows and columns of the start settings, the empty table, a
// three-row room, a column switched off, grouping 3, a room starting the next table and the
// texts of one room, with text places measured again here.
#include "calc_objects/figures/finishing_schedule.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

SiageStyles Styles() {
  SiageStyles s(61);
  for (size_t i = 0; i < s.size(); ++i) {
    s[i].Haba = static_cast<uint16_t>(20 + i);
    s[i].takasa = static_cast<uint16_t>(25 + i);
    s[i].Pitch = 5;
  }
  return s;
}

// The settings as the form stores them from the start values.
SiageSettingsRec Start() {
  SiageSettingsRec s;
  s.Zentai_H = -340;
  return s;
}

std::vector<Rdata> Lines(const SiageOutput& o) {
  std::vector<Rdata> v;
  for (const Rdata& d : o.Copydata)
    if (d.ztyp == DrSen) v.push_back(d);
  return v;
}

// The string at index `s` and its text element, or nullptr.
const Rdata* TextOf(const SiageOutput& o, const QString& text) {
  for (const Rdata& d : o.Copydata)
    if (d.ztyp == DrMozi && o.MyStrList.value(d.s) == text) return &d;
  return nullptr;
}

// The anchor point of a placed horizontal text, measured here: each full-width character counts
// Haba, each other half, spacings likewise between characters.
void ExpectAnchoredAt(const SiageOutput& o, const QString& text, uint8_t style, int anchor, double x, double y) {
  const Rdata* d = TextOf(o, text);
  ASSERT_NE(d, nullptr) << text.toStdString();
  const Rmoziretu2 st = Styles()[style];
  double w = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool wide = text[i].unicode() >= 0x3000 && !(text[i].unicode() >= 0xFF61 && text[i].unicode() <= 0xFF9F);
    w += (wide ? 0.1 : 0.05) * st.Haba + (i + 1 < text.size() ? (wide ? 0.1 : 0.05) * st.Pitch : 0);
  }
  const double h = st.takasa * 0.1;
  const double dx = anchor == 6 ? w / 2 : 0;
  EXPECT_NEAR(d->mx1, x - dx, 1e-9) << text.toStdString();
  EXPECT_NEAR(d->my1, y - h / 2, 1e-9) << text.toStdString();
  EXPECT_NEAR(d->mx2 - d->mx1, w, 1e-9) << text.toStdString();
  EXPECT_EQ(d->col, style);
  EXPECT_EQ(d->no, style);
}

const std::array<QString, 10> kTitles{QStringLiteral("階"),   QStringLiteral("室　名"), QStringLiteral("天井高"),
                                      QStringLiteral("床"),   QStringLiteral("巾　木"), QStringLiteral("腰　壁"),
                                      QStringLiteral("壁"),   QStringLiteral("天　井"), QStringLiteral("廻　縁"),
                                      QStringLiteral("備　考")};

TEST(FinishingSchedule, StartSettingsGiveFortyNineRowsAndTheTenthColumn) {
  const SiageSettingsRec s = Start();
  const SiageRows rows = SiageRowCount(s);
  EXPECT_EQ(rows.n, 49);
  EXPECT_DOUBLE_EQ(rows.bottom, -351);
  const SiageColumns c = SiageColumnLayout(s);
  EXPECT_DOUBLE_EQ(c.w[9], 130);
  EXPECT_DOUBLE_EQ(c.xb, 402);
  EXPECT_DOUBLE_EQ(c.x0, 58);
  EXPECT_DOUBLE_EQ(c.c[9], 400 + 65);
}

TEST(FinishingSchedule, EmptyTableHasItsFrameTitlesAndRuledBlankRows) {
  const SiageSettingsRec s = Start();
  const SiageOutput o = BuildSchedule(SiageTable{}, kTitles, s, Styles());
  // 4 outer lines, the title line, 9 column lines and 10 titles, then 24 groups of 2 lines.
  ASSERT_EQ(o.Copydata.size(), 24u + 48u);
  EXPECT_EQ(o.MyStrList.size(), 10);
  const std::vector<Rdata> lines = Lines(o);
  ASSERT_EQ(lines.size(), 14u + 48u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].col, s.Gpencol);
  for (size_t g = 0; g < 24; ++g) {
    const Rdata& inner = lines[14 + 2 * g];
    const Rdata& last = lines[15 + 2 * g];
    EXPECT_DOUBLE_EQ(inner.y1, -8 - 7.0 * (2 * g + 1));
    EXPECT_EQ(inner.col, s.Npencol);
    EXPECT_DOUBLE_EQ(last.y1, -8 - 7.0 * (2 * g + 2));
    EXPECT_EQ(last.col, s.Tpencol);
    EXPECT_DOUBLE_EQ(last.x1, 0);
    EXPECT_DOUBLE_EQ(last.x2, 530);
  }
  // The 49th row is left unruled.
  EXPECT_DOUBLE_EQ(lines.back().y1, -344);
  ExpectAnchoredAt(o, QStringLiteral("備　考"), s.TMoziNo, 6, 465, -4);
}

TEST(FinishingSchedule, ThreeRowRoomCentresItsFloorAndSingleName) {
  SiageSettingsRec s = Start();
  SiageTable t{};
  Rsiage& r = t[0];
  r.Kai = QStringLiteral("2");
  r.TenzyouH = QStringLiteral("2600");
  r.Situmei[0] = QStringLiteral("会議室");
  r.Yuka = {QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("Ｃ")};
  r.Bikou[1] = QStringLiteral("note");
  SetSiageRowCount(r);
  ASSERT_EQ(r.retukazu, 1);
  const SiageOutput o = BuildSchedule(t, kTitles, s, Styles());
  const uint8_t st = s.SMoziNo;
  ExpectAnchoredAt(o, QStringLiteral("2"), st, 6, 5, -18.5);          // middle of the second row
  ExpectAnchoredAt(o, QStringLiteral("2600"), st, 6, 47, -18.5);
  ExpectAnchoredAt(o, QStringLiteral("会議室"), st, 6, 23, -18.5);   // one name: on the block's middle
  ExpectAnchoredAt(o, QStringLiteral("Ａ"), st, 6, 93, -11.5);
  ExpectAnchoredAt(o, QStringLiteral("Ｃ"), st, 6, 93, -25.5);
  ExpectAnchoredAt(o, QStringLiteral("note"), st, 8, 402, -18.5);
  // Two inner lines from x0, then the room's own line across.
  const std::vector<Rdata> lines = Lines(o);
  EXPECT_DOUBLE_EQ(lines[14].x1, 58);
  EXPECT_DOUBLE_EQ(lines[14].y1, -15);
  EXPECT_DOUBLE_EQ(lines[15].y1, -22);
  EXPECT_DOUBLE_EQ(lines[16].x1, 0);
  EXPECT_DOUBLE_EQ(lines[16].y1, -29);
  EXPECT_EQ(lines[16].col, s.Tpencol);
  // A second name line puts each name on its own row.
  t[0].Situmei[1] = QStringLiteral("(B)");
  const SiageOutput two = BuildSchedule(t, kTitles, s, Styles());
  ExpectAnchoredAt(two, QStringLiteral("会議室"), st, 6, 23, -11.5);
  ExpectAnchoredAt(two, QStringLiteral("(B)"), st, 6, 23, -18.5);
}

TEST(FinishingSchedule, WallColumnOffTakesItsTitleTextsAndLine) {
  SiageSettingsRec s = Start();
  s.Han_Kabe = false;
  SiageTable t{};
  t[0].Situmei[0] = QStringLiteral("室");
  t[0].kabe[0] = QStringLiteral("壁材");
  t[0].Tenzyo[0] = QStringLiteral("天井材");
  const SiageOutput o = BuildSchedule(t, kTitles, s, Styles());
  EXPECT_EQ(TextOf(o, QStringLiteral("壁")), nullptr);
  EXPECT_EQ(TextOf(o, QStringLiteral("壁材")), nullptr);
  // The ceiling keeps its place; the wall column has width 0 and draws no line of its own.
  ExpectAnchoredAt(o, QStringLiteral("天井材"), s.SMoziNo, 6, 248 + 30, -11.5);
  int at248 = 0, at318 = 0;
  for (const Rdata& d : Lines(o)) {
    if (d.x1 == 248 && d.x2 == 248) ++at248;
    if (d.x1 == 318 && d.x2 == 318) ++at318;
  }
  EXPECT_EQ(at248, 1);
  EXPECT_EQ(at318, 0);
  EXPECT_EQ(Lines(o).size(), 4u + 1u + 8u + 2u + 23u * 2u);
}

TEST(FinishingSchedule, GroupingThreeLeavesTheLastTwoRowsUnruled) {
  SiageSettingsRec s = Start();
  s.Zentai_H = -342;  // 50 rows
  s.Gyokansensu = 3;
  ASSERT_EQ(SiageRowCount(s).n, 50);
  const std::vector<Rdata> lines = Lines(BuildSchedule(SiageTable{}, kTitles, s, Styles()));
  ASSERT_EQ(lines.size(), 14u + 16u * 3u);
  EXPECT_DOUBLE_EQ(lines.back().y1, -(8 + 48 * 7));
}

TEST(FinishingSchedule, RoomThatDoesNotFitStartsATableOnTheNextLayer) {
  SiageSettingsRec s = Start();
  s.Zentai_H = -100;  // 15 rows, bottom at -113
  s.LayNo = 3;
  SiageTable t{};
  for (int i = 0; i < 8; ++i) t[static_cast<size_t>(i)].Situmei[0] = QStringLiteral("R%1").arg(i);
  const SiageOutput o = BuildSchedule(t, kTitles, s, Styles());
  const Rdata* last = TextOf(o, QStringLiteral("R7"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->lay, 4);
  ExpectAnchoredAt(o, QStringLiteral("R7"), s.SMoziNo, 6, 23, -15);
  EXPECT_EQ(TextOf(o, QStringLiteral("R6"))->lay, 3);
  // The new table's frame and titles are on layer 4 too, at the same place.
  int titles4 = 0;
  for (const Rdata& d : o.Copydata)
    if (d.ztyp == DrMozi && d.lay == 4 && o.MyStrList.value(d.s) == kTitles[0]) ++titles4;
  EXPECT_EQ(titles4, 1);
  // Layers stop at 15.
  s.LayNo = 15;
  EXPECT_EQ(TextOf(BuildSchedule(t, kTitles, s, Styles()), QStringLiteral("R7"))->lay, 15);
}

TEST(FinishingSchedule, RoomTextsAloneHaveNoLinesAndAnEmptyRoomGivesNothing) {
  const SiageSettingsRec s = Start();
  Rsiage r;
  EXPECT_TRUE(BuildRecordTexts(r, s, Styles(), 5).Copydata.empty());
  r.Habagi[0] = QStringLiteral("巾木だけ");
  EXPECT_TRUE(BuildRecordTexts(r, s, Styles(), 5).Copydata.empty());
  r.Yuka[0] = QStringLiteral("床");
  const SiageOutput o = BuildRecordTexts(r, s, Styles(), 5);
  EXPECT_TRUE(Lines(o).empty());
  ASSERT_EQ(o.Copydata.size(), 2u);
  EXPECT_EQ(o.Copydata[0].lay, 5);
  ExpectAnchoredAt(o, QStringLiteral("床"), s.SMoziNo, 6, 93, -3.5);
}

}  // namespace
}  // namespace kelvo
