// The settings dialog's working state: open then store keeps every field, changed controls reach
// their fields, a bad number stops everything, and the text-style rows and their conversions.
#include "settings/settings_form.h"

#include "platform/charset.h"
#include "settings/settings_export_file.h"
#include "settings/unusual_record.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

// The offset of the first export byte where two records differ (-1 when none), for messages.
qsizetype FirstDifference(const Tsyoki_data& a, const Tsyoki_data& b) {
  // Comparing the exported bytes gives a position that can be looked up in the offset table.
  // Fields the export doesn't store, such as mozi_ari, can't show up here, so a failed record
  // comparison may still report -1.
  const QByteArray x = WriteSettingsExport(a), y = WriteSettingsExport(b);
  for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
    if (x[i] != y[i]) return i;
  // When one export is a prefix of the other, the difference starts where the shorter one ends.
  return x.size() == y.size() ? -1 : std::min(x.size(), y.size());
}

// No control is touched between open and store, so a value the dialog shows rounded or converted
// must still come back exactly as it was.
TEST(SettingsForm, OpenThenStoreKeepsEveryFieldOfAnUnusualRecord) {
  const Tsyoki_data r = test::UnusualRecord();
  const SettingsDialogState s = OpenSettingsState(r, FillTexturePaths{});
  // The pictures come from the picture-name table, not from the record.
  Tsyoki_data expected = r;
  // The state was opened with an empty picture table, so the stored record has empty names even
  // where the original had some.
  for (Rbetanuri& b : expected.Betanuri) b.Filepath_d = b.filepath_e = b.filepath_f = QString();
  const StoreResult out = StoreSettingsState(s);
  ASSERT_TRUE(out.record) << out.badField.toStdString();
  EXPECT_TRUE(*out.record == expected) << "first difference at export offset "
                                       << FirstDifference(*out.record, expected);
  // Repeats the font name check style by style, so that a failure names the style, and compares
  // the length as well as the bytes.
  for (int st = 0; st <= 60; ++st) {
    EXPECT_EQ(out.record->SMoziRetu[st].fontname.bytes(), r.SMoziRetu[st].fontname.bytes()) << st;
    EXPECT_EQ(out.record->SMoziRetu[st].fontname.len, r.SMoziRetu[st].fontname.len) << st;
  }
}

// Six tabs of ten rows cover styles 1 to 60. Storing a page must not write back what the cells
// show: weight 250 appears as "2", which converts to 200, so an untouched cell has to keep the old
// value.
TEST(SettingsForm, TheStylePageLeftAsShownKeepsNamesAndWeightsByteForByte) {
  const Tsyoki_data r = test::UnusualRecord();
  SettingsDialogState s = OpenSettingsState(r, FillTexturePaths{});
  std::array<int, 61> counts{};
  for (int tab = 0; tab < 6; ++tab) {
    StylePage page;
    FillStylePage(page, tab, s.work, counts);
    QString bad;
    ASSERT_TRUE(StoreStyleRows(page, s.work, &bad));
  }
  EXPECT_TRUE(s.work.MoziRetu == r.SMoziRetu);
  EXPECT_TRUE(s.work.MkobetuFont == r.kbFont);
  // Styles 1..20 show their half-width katakana widened, yet store back unchanged.
  StylePage page;
  // Row 2 of tab 0 is style 3, and column 4 holds the weight.
  FillStylePage(page, 0, s.work, counts);
  EXPECT_EQ(page.fonts[0][0], QStringLiteral("テストゴシック①"));
  EXPECT_EQ(page.cells[2][4], QStringLiteral("2"));  // weight 250 shows "2"
}

// One changed control and the field it must reach.
struct ControlCase {
  const char* what;
  std::function<void(SettingsForm&)> change;
  std::function<bool(const Tsyoki_data&)> check;
};

// Every case starts from a freshly opened record, so the changes can't affect one another. Several
// checks also look at a neighbouring field, to catch a store that reaches too far.
TEST(SettingsForm, AChangedControlReachesItsField) {
  // Many form arrays count from 0 where the record counts from 1, so radius[2] reaches
  // Pen_Tenkei[3]. Some values shift as well: jwcPen 5 is stored as 6, and paper 5 as 8. A drag
  // text that is no number falls back to 60 and doesn't stop the store.
  const std::vector<ControlCase> cases = {
      {"radius", [](SettingsForm& f) { f.radius[2] = QStringLiteral("0.30"); },
       [](const Tsyoki_data& r) { return r.Pen_Tenkei[3] == 0.3f && r.Pen_Tenkei[4] == 0.123f; }},
      {"jwc pen delete", [](SettingsForm& f) { f.jwcPen[1] = 5; f.jwcPen[2] = 0; },
       [](const Tsyoki_data& r) { return r.Pen8_HozonBan == 6 && r.Pen9_HozonBan == 1 && r.Pen7_HozonBan == 0; }},
      {"paper 2A", [](SettingsForm& f) { f.paper = 5; }, [](const Tsyoki_data& r) { return r.syo_yosiNo == 8; }},
      {"paper 100m", [](SettingsForm& f) { f.paper = 11; }, [](const Tsyoki_data& r) { return r.syo_yosiNo == 14; }},
      {"text number", [](SettingsForm& f) { f.newTextNo = 0; }, [](const Tsyoki_data& r) { return r.syo_MoziNo == 1; }},
      {"drag without a number", [](SettingsForm& f) { f.drag1 = QStringLiteral("x"); },
       [](const Tsyoki_data& r) { return r.DridoL1 == 60 && r.DridoL2 == 1234; }},
      {"wait", [](SettingsForm& f) { f.wait = QStringLiteral("2.5"); }, [](const Tsyoki_data& r) { return r.T_time == 2.5; }},
      {"pen colour", [](SettingsForm& f) { f.penColour[9] = 0xFF; }, [](const Tsyoki_data& r) { return r.Pen_color[10] == 0xFFu; }},
      {"width", [](SettingsForm& f) { f.width[0] = 7; },
       [](const Tsyoki_data& r) { return r.Pen_width[1] == 7 && r.Pen_width[2] == 99; }},
      {"width set", [](SettingsForm& f) { f.widthSet = 0; }, [](const Tsyoki_data& r) { return r.pwno == 0; }},
      {"jwc text pen", [](SettingsForm& f) { f.jwcTextPen[9] = QStringLiteral("4"); },
       [](const Tsyoki_data& r) { return r.jww_Mozi_PenNo[10] == 4 && r.jww_Mozi_PenNo[0] == -2; }},
      {"line pen", [](SettingsForm& f) { f.linePen = 2; }, [](const Tsyoki_data& r) { return r.PrintSenno == 3; }},
      {"wheel reversed", [](SettingsForm& f) { f.wheelReversed = false; }, [](const Tsyoki_data& r) { return !r.scl_han; }},
  };
  for (const ControlCase& c : cases) {
    SettingsDialogState s = OpenSettingsState(test::UnusualRecord(), FillTexturePaths{});
    c.change(s.form);
    const StoreResult out = StoreSettingsState(s);
    ASSERT_TRUE(out.record) << c.what;
    EXPECT_TRUE(c.check(*out.record)) << c.what;
  }
}

// A radius that is no number or is negative, an empty wait and a fractional pen number each stop
// the store. The name reported counts from 1, so radius[4] is reported as pen 5.
TEST(SettingsForm, ABadNumberStoresNothingAndNamesTheControl) {
  const std::vector<std::pair<std::function<void(SettingsForm&)>, QString>> cases = {
      {[](SettingsForm& f) { f.radius[4] = QStringLiteral("abc"); }, QStringLiteral("ﾍﾟﾝ5 点半径")},
      {[](SettingsForm& f) { f.radius[0] = QStringLiteral("-1"); }, QStringLiteral("ﾍﾟﾝ1 点半径")},
      {[](SettingsForm& f) { f.wait = QString(); }, QStringLiteral("連続印刷間の待機時間")},
      {[](SettingsForm& f) { f.jwcTextPen[2] = QStringLiteral("1.5"); }, QStringLiteral("保存文字ﾍﾟﾝNO 文字3")},
  };
  for (const auto& [change, field] : cases) {
    SettingsDialogState s = OpenSettingsState(test::UnusualRecord(), FillTexturePaths{});
    // This change is valid by itself, yet no record may come back once a later control fails.
    s.form.penColour[0] = 0x123;  // a valid change before the bad one
    change(s.form);
    const StoreResult out = StoreSettingsState(s);
    EXPECT_FALSE(out.record);
    EXPECT_EQ(out.badField, field);
  }
}

// The digit is the weight divided by 100 and cut, not rounded: 899 gives "8". Below 200 and above
// 1000 it is "1". Going back, a number outside the offered range becomes 100, while text that is
// no number gives no value.
TEST(SettingsForm, WeightDigits) {
  // Weights past 900 but short of 1000 are no weight the dialog offers: they show as "1".
  const std::pair<int, const char*> shown[] = {
      {250, "2"}, {0, "1"},   {50, "1"},    {950, "1"}, {901, "1"}, {999, "1"}, {899, "8"},
      {200, "2"}, {1100, "1"}, {100, "1"}, {1000, "10"}, {900, "9"}, {199, "1"}};
  for (auto [weight, digit] : shown) EXPECT_EQ(WeightToDigit(weight), QString::fromLatin1(digit)) << weight;
  EXPECT_EQ(DigitToWeight(QStringLiteral("1")), 100);
  EXPECT_EQ(DigitToWeight(QStringLiteral("10")), 1000);
  EXPECT_EQ(DigitToWeight(QStringLiteral("12")), 100);
  EXPECT_FALSE(DigitToWeight(QStringLiteral("x")));
}

TEST(SettingsForm, StoringRowsTakesDefaultsAndRefusesABadWeight) {
  SettingsWork w = WorkFromRecord(test::UnusualRecord());
  StylePage page;
  // Tab 5 shows styles 51 to 60, so row 2 is style 53.
  FillStylePage(page, 5, w, {});
  page.cells[2][1] = QStringLiteral("abc");  // style 53's width
  page.cells[2][3] = QStringLiteral("-7");
  page.cells[0][4] = QStringLiteral("10");
  // A bad width takes the default 20, a negative pitch is accepted, and the weight "10" becomes
  // 1000. The error pointer may be null.
  ASSERT_TRUE(StoreStyleRows(page, w, nullptr));
  EXPECT_EQ(w.MoziRetu[53].Haba, 20);
  EXPECT_EQ(w.MoziRetu[53].Pitch, -7);
  EXPECT_EQ(w.MoziRetu[51].Futosa, 1000);
  // The next store has a valid width in row 1 and a bad weight in row 4. Storing row by row would
  // already have changed style 52 before the refusal at style 55, so the styles are compared with
  // this copy.
  const SettingsWork before = w;
  page.cells[1][1] = QStringLiteral("77");
  page.cells[4][4] = QStringLiteral("heavy");
  QString bad;
  EXPECT_FALSE(StoreStyleRows(page, w, &bad));
  EXPECT_EQ(bad, QStringLiteral("NO.55 太さ"));
  EXPECT_TRUE(w.MoziRetu == before.MoziRetu);
}

// Width 7 * 0.5 = 3.5 rounds to 4 and is raised to the minimum of 5. Pitch has no such minimum:
// 1.5 rounds to 2, and 0.5 rounds to 0. Style 0 is not scaled and keeps its 40.
TEST(SettingsForm, ScalingRoundsHalvesToEvenAndKeepsAMinimumSize) {
  SettingsWork w;
  w.MoziRetu[7].Haba = 7, w.MoziRetu[7].takasa = 30, w.MoziRetu[7].Pitch = 3;
  w.MoziRetu[8].Pitch = 1;
  w.MoziRetu[0].Haba = 40;
  ScaleStyleSizes(w, 0.5);
  EXPECT_EQ(w.MoziRetu[7].Haba, 5);
  EXPECT_EQ(w.MoziRetu[7].takasa, 15);
  EXPECT_EQ(w.MoziRetu[7].Pitch, 2);
  EXPECT_EQ(w.MoziRetu[8].Pitch, 0);
  EXPECT_EQ(w.MoziRetu[0].Haba, 40);
}

// The edited rows are never stored first, so the copies must read the page and not the work data.
// Typed dash and overline characters are replaced by the forms expected below before the name is
// converted to CP932.
TEST(SettingsForm, DecadeCopiesTakeTheShownRowsAndNormaliseTypedNames) {
  SettingsWork w = WorkFromRecord(test::UnusualRecord());
  StylePage page;
  FillStylePage(page, 1, w, {});
  page.fonts[0][0] = QStringLiteral("A\u2212B\u2014C\u2010D\u203E\u5F41");  // the last one is kept
  page.colours[3] = {1, 2, 3};
  // Tab 1 shows styles 11 to 20, and target 4 means styles 51 to 60 here, not 41 to 50. Row 0
  // therefore lands in style 51 and row 3 in style 54.
  CopyFontsToDecade(page, w, 4);
  CopyColoursToDecade(page, w, 4);
  EXPECT_EQ(FromCp932(w.MoziRetu[51].fontname.bytes()), QStringLiteral("A\uFF0DB\u2015C-D\uFFE3\u5F41"));
  // Row 1 was not edited, so style 12's name must arrive with its original bytes, not re-encoded
  // from the text shown.
  EXPECT_EQ(w.MoziRetu[52].fontname.bytes(), w.MoziRetu[12].fontname.bytes());
  EXPECT_EQ(w.MoziRetu[54].col, 1u);
  EXPECT_EQ(w.MoziRetu[54].PBcol, 3u);
}

// The 57 kinds have indexes 0 to 56, and the last one is hatch pattern 53. The method list depends
// on both the kind and the second argument, and can be empty, as for kind 0. The picture button is
// enabled for kind 3 but not for kind 4.
TEST(SettingsForm, PaintMethodLists) {
  EXPECT_EQ(PaintKindItems().size(), 57);
  EXPECT_EQ(PaintKindItems().last(), QStringLiteral("ハッチﾊﾟﾀｰﾝ53"));
  EXPECT_TRUE(PaintMethodItems(0, 1).isEmpty());
  EXPECT_EQ(PaintMethodItems(1, 0).first(), QStringLiteral("上下"));
  EXPECT_EQ(PaintMethodItems(2, 2).first(), QStringLiteral("上→下"));
  EXPECT_EQ(PaintMethodItems(2, 2).size(), 12);
  EXPECT_EQ(PaintMethodItems(3, 1).first(), QStringLiteral("パターン1"));
  EXPECT_EQ(PaintMethodItems(56, 0).last(), QStringLiteral("背景色透過"));
  EXPECT_TRUE(PaintPictureButtonEnabled(3));
  EXPECT_FALSE(PaintPictureButtonEnabled(4));
}

}  // namespace
}  // namespace kelvo
