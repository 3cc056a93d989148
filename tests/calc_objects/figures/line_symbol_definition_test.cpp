// The line-symbol reader: the hand-made symbol file, the classification of lines, link lines,
// point codes against the last text box, texts and their input boxes, and the field rules.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/line_symbol_definition.h"
#include "platform/gui/dialogs.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

// Builds small symbol files as lists of lines, has one symbol read out of each, and compares the
// resulting drawing elements, names and texts with worked values. OneSymbol supplies the header
// and Read sets the character sizes before it calls Senkiview; results are then taken from
// TSenkiData and FStrData. The sizes have to come first, because point codes in later records
// measure from the box of the text before them. Input texts are listed separately by
// LineSymbolInputTexts, and the answers go into the reading as a list matched by position.
constexpr double kTol = 1e-9;

// Half-width characters 1.25 wide with 0.25 between them, 3 high.
void SetStyles(TSenkigouobj& r) {
  // All styles get the same sizes, so expected widths do not depend on which style a text uses. A
  // text of n characters is n x 1.25 + (n - 1) x 0.25 long: "AB" gives 2.75.
  for (Rmoziretu2& s : r.MoziRetu) {
    // Widths and pitches come out at a twentieth of the number stored here, heights at a tenth: 25
    // gives 1.25, 5 gives 0.25 and 30 gives 3.
    s.Haba = 25;
    s.takasa = 30;
    s.Pitch = 5;
  }
}

// With viewhan 0 the answers in `inputs` are ignored, so a case about answers must pass viewhan 1
// as well.
TSenkigouobj Read(const QStringList& lines, uint8_t ban, uint8_t viewhan = 0, const QStringList& inputs = {}) {
  // The 50 does not enter the expected values: coordinates equal the file's numbers, and text
  // boxes measure the same as in the last test, which constructs the object with 1.
  TSenkigouobj r(50);
  SetStyles(r);
  r.Senkiview(lines, ban, viewhan, 1, 1, 0, inputs);
  return r;
}

// A file of one symbol with pick count 1: the header, then `body`.
QStringList OneSymbol(const QStringList& body) {
  // The count line declares one symbol, so `body` is found under ban 1. In the heading the leading
  // 1 is the pick count and the rest is the name.
  QStringList l{QStringLiteral("#t"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("1 名前")};
  return l + body;
}

void ExpectLine(const Rdata& d, double x1, double y1, double x2, double y2) {
  // A failed ASSERT leaves only this helper, not the calling test: the coordinate checks are
  // skipped and the caller carries on.
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, x1, kTol);
  EXPECT_NEAR(d.y1, y1, kTol);
  EXPECT_NEAR(d.x2, x2, kTol);
  EXPECT_NEAR(d.y2, y2, kTol);
}

TEST(LineSymbolDefinition, TheWorkedExampleFile) {
  QStringList lines;
  QString reason;
  ASSERT_TRUE(ReadDefinitionFile(test::DataPath(QStringLiteral("definitions/symbol.txt")), lines, reason));
  const TSenkigouobj r = Read(lines, 1);
  EXPECT_EQ(r.FZenMeisyou, QStringLiteral("# 線記号テスト"));
  EXPECT_EQ(r.FSousu, 1);
  EXPECT_EQ(r.FSizikaisu, 1);
  EXPECT_EQ(r.FMeisyou, QStringLiteral("扉記号"));
  // The checks below index up to element 9, so a shorter result has to end the test here.
  ASSERT_EQ(r.TSenkiData.size(), 10u);
  ExpectLine(r.TSenkiData[0], -2, -1, 2, -1);
  EXPECT_EQ(r.TSenkiData[0].col, 1);
  EXPECT_EQ(r.TSenkiData[0].typ, 1);
  ExpectLine(r.TSenkiData[4], 10, 0, 2, 0);
  EXPECT_EQ(r.TSenkiData[4].col, 11);
  ExpectLine(r.TSenkiData[5], -10, 0, -2, 0);
  EXPECT_EQ(r.TSenkiData[5].col, 11);
  // Without input boxes the text stays "INPUT": 5 x 1.25 + 4 x 0.25 = 7.25 long, anchor middle left.
  const Rdata& text = r.TSenkiData[6];
  ASSERT_EQ(text.ztyp, DrMozi);
  ASSERT_EQ(r.FStrData, QStringList{QStringLiteral("INPUT")});
  EXPECT_EQ(text.no, 3);
  EXPECT_NEAR(text.mx1, 0, kTol);
  EXPECT_NEAR(text.my1, 0, kTol);
  EXPECT_NEAR(text.mx2, 7.25, kTol);
  // 3.625 is half of 7.25: the line runs from the middle of the text box's lower edge to its right
  // end.
  ExpectLine(r.TSenkiData[7], 3.625, 0, 7.25, 0);
  const Rdata& arc = r.TSenkiData[8];
  ASSERT_EQ(arc.ztyp, Dren);
  EXPECT_NEAR(arc.r, 3, kTol);
  EXPECT_NEAR(arc.syurokaku, 180, kTol);
  EXPECT_EQ(arc.katamuki, 0);  // the file's angles stand unchanged
  EXPECT_EQ(arc.henpei, 1);
  EXPECT_EQ(r.TSenkiData[9].col, 11);
}

TEST(LineSymbolDefinition, InputAnsweredAndTheFrameFollowsTheAnswer) {
  ScopedScriptedDialogs d;
  // The anchor is middle left at y 1.5, so with a height of 3 the lower edge of the box lies on y
  // 0.
  const QStringList file = OneSymbol({QStringLiteral("0 0 0 1.5 1 1.5 0 300 0 \"INPUT\"$"),
                                      QStringLiteral("301 302 0 0 0 0 1 1 0")});
  ASSERT_EQ(LineSymbolInputTexts(file, 1), QStringList{QStringLiteral("INPUT")});
  const TSenkigouobj r = Read(file, 1, 1, {QStringLiteral("ABCD")});
  EXPECT_TRUE(d->shown.isEmpty());  // the caller asks; the reading never does
  ASSERT_EQ(r.FStrData, QStringList{QStringLiteral("ABCD")});
  ASSERT_EQ(r.TSenkiData.size(), 2u);
  EXPECT_NEAR(r.TSenkiData[0].mx2, 5.75, kTol);
  // Codes 301 and 302 add the middle and the right end of the lower edge. "ABCD" is 4 x 1.25 + 3 x
  // 0.25 = 5.75 long, giving 2.875 and 5.75; a box still measured on "INPUT" would give 3.625 and
  // 7.25.
  ExpectLine(r.TSenkiData[1], 2.875, 0, 5.75, 0);
}

TEST(LineSymbolDefinition, InputsAreTakenInOrderAndAMissingOneKeepsTheText) {
  const QStringList file = OneSymbol({QStringLiteral("0 0 0 0 1 0 0 300 0 \"INPUT-A"),
                                      QStringLiteral("0 0 0 0 1 0 0 300 0 \"ABC\"$"),
                                      QStringLiteral("0 0 0 0 1 0 0 300 0 \"INPUT-B\"$")});
  EXPECT_EQ(LineSymbolInputTexts(file, 1), (QStringList{QStringLiteral("INPUT-A"), QStringLiteral("INPUT-B")}));
  // "ABC" is not an input text and uses up no answer, so INPUT-B is the second input and finds the
  // list already exhausted.
  EXPECT_EQ(Read(file, 1, 1, {QStringLiteral("a")}).FStrData,
            (QStringList{QStringLiteral("a"), QStringLiteral("ABC"), QStringLiteral("INPUT-B")}));
  // A reading without input keeps the texts whatever it is given.
  EXPECT_EQ(Read(file, 1, 0, {QStringLiteral("a"), QStringLiteral("b")}).FStrData,
            (QStringList{QStringLiteral("INPUT-A"), QStringLiteral("ABC"), QStringLiteral("INPUT-B")}));
}

TEST(LineSymbolDefinition, InputsOfOneReadingAreBounded) {
  QStringList body, answers;
  for (int i = 0; i < kMaxInputBoxes + 5; ++i) {
    body << QStringLiteral("0 0 0 0 1 0 0 0 0 \"INPUT\"$");
    answers << QString::number(i);
  }
  EXPECT_EQ(LineSymbolInputTexts(OneSymbol(body), 1).size(), kMaxInputBoxes);
  const TSenkigouobj r = Read(OneSymbol(body), 1, 1, answers);
  ASSERT_EQ(r.FStrData.size(), kMaxInputBoxes + 5);
  // These are the two sides of the limit: the last accepted answer lands at kMaxInputBoxes - 1,
  // and the next text stays as written although an answer was supplied for it.
  EXPECT_EQ(r.FStrData[kMaxInputBoxes - 1], QString::number(kMaxInputBoxes - 1));
  EXPECT_EQ(r.FStrData[kMaxInputBoxes], QStringLiteral("INPUT"));
}

TEST(LineSymbolDefinition, LinesAreClassifiedByTheFirstRuleThatApplies) {
  struct Case {
    const char* line;
    int records;  // elements produced
    // Compared only when `records` is not 0; in the rows that produce nothing it is a filler.
    ZuDrawType kind;
  };
  // The 199 and 762 rows carry the same nine fields as the plain line, so only their first
  // characters keep them from being drawn.
  const std::vector<Case> cases = {
      {"0 0 0 0 1 0 0 100 0 \"Text\"", 1, Dren},     // a lowercase e makes an arc
      {"0 0 0 0 1 0 0 100 0 \"TEXT\"", 1, DrMozi},   // an uppercase E does not
      {"0 0 30000 5 0 0 1 1 0", 1, DrTen},           // "30000" anywhere: a point
      {"0 0 1 2 3 4 1 1 0", 1, DrSen},
      {"199 0 1 2 3 4 1 1 0", 0, DrSen},             // "99" within the first four characters
      {"762 0 1 2 3 4 1 1 0", 0, DrSen},             // a scale record
      {"   ", 0, DrSen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TSenkigouobj r = Read(OneSymbol({QString::fromUtf8(c.line)}), 1);
    ASSERT_EQ(static_cast<int>(r.TSenkiData.size()), c.records);
    if (c.records) {
      EXPECT_EQ(r.TSenkiData[0].ztyp, c.kind);
    }
  }
}

TEST(LineSymbolDefinition, ReadingStopsAfterTheDeclaredSymbols) {
  QStringList l{QStringLiteral("#t"), QStringLiteral("3")};
  // Five symbols are written but the count line says 3. Symbol 3 is therefore the last one
  // readable, and 4 is refused even though its records are present.
  for (int i = 1; i <= 5; ++i) l << QStringLiteral("99") << QStringLiteral("0 n%1").arg(i) << QStringLiteral("0 0 0 0 %1 0 1 1 0").arg(i);
  for (uint8_t ban : {1, 3}) EXPECT_EQ(Read(l, ban).TSenkiData.size(), 1u);
  for (uint8_t ban : {4, 5}) {
    const TSenkigouobj r = Read(l, ban);
    EXPECT_TRUE(r.TSenkiData.empty());
    EXPECT_TRUE(r.FMeisyou.isEmpty());
    EXPECT_EQ(r.FSizikaisu, 0);
  }
  // Symbol 0: the records between the count line and the first separator.
  const TSenkigouobj zero = Read({QStringLiteral("#t"), QStringLiteral("1"), QStringLiteral("0 0 0 0 7 0 1 1 0"),
                                  QStringLiteral("99"), QStringLiteral("0 x"), QStringLiteral("0 0 0 0 1 0 1 1 0")},
                                 0);
  ASSERT_EQ(zero.TSenkiData.size(), 1u);
  // The end at x 7 identifies the record before the separator; symbol 1's own line would end at x
  // 1.
  ExpectLine(zero.TSenkiData[0], 0, 0, 7, 0);
}

TEST(LineSymbolDefinition, HeadingNames) {
  // The name is what follows the first character, without the leading space: "12 2" loses only the
  // 1. A heading of a single character is kept whole as the name.
  const std::pair<const char*, const char*> cases[] = {{"12 2", "2 2"}, {"5", "5"}, {"20 0", "0 0"}, {"2 ドア", "ドア"}};
  for (const auto& [heading, name] : cases) {
    SCOPED_TRACE(heading);
    const TSenkigouobj r = Read({QStringLiteral("#t"), QStringLiteral("1"), QStringLiteral("99"), QString::fromUtf8(heading)}, 1);
    EXPECT_EQ(r.FMeisyou, QString::fromUtf8(name));
  }
}

TEST(LineSymbolDefinition, PointCodesAndLinkLines) {
  struct Case {
    const char* name;
    QStringList body;
    std::array<double, 4> last;  // the last element, a line
    uint8_t col;
  };
  const QString text = QStringLiteral("0 0 10 20 11 20 0 0 0 \"AB\"$");  // box from (10, 20), 2.75 by 3
  // Each code adds a box point to its own end. 302 adds (12.75, 20), 318 adds x 12.75 alone, and
  // 328 adds the top edge, 20 + 3, so y 1 becomes 24. A link line swaps its ends first: in the
  // slot case (30, 0) moves to the front and then takes the (10, 20) of code 300, giving (40, 20).
  const std::vector<Case> cases = {
      {"302 and 318", {text, QStringLiteral("302 318 0 0 1 1 1 1 0")}, {12.75, 20, 13.75, 1}, 1},
      {"328 moves y alone", {text, QStringLiteral("0 328 0 0 1 1 1 1 0")}, {0, 0, 1, 24}, 1},
      {"+301 is point 0", {text, QStringLiteral("+301 0 0 0 1 1 1 1 0")}, {10, 20, 1, 1}, 1},
      {"304 without a text", {QStringLiteral("304 304 1 1 2 2 1 1 0")}, {1, 1, 2, 2}, 1},
      {"309 adds nothing", {text, QStringLiteral("309 0 1 1 2 2 1 1 0")}, {1, 1, 2, 2}, 1},
      {"link from the far end", {QStringLiteral("100 0 1 0 30 0 1 1 0")}, {30, 0, 1, 0}, 11},
      {"link of equal ends", {QStringLiteral("0 229 -5 0 5 0 1 1 0")}, {5, 0, -5, 0}, 11},
      {"link offsets follow the slot", {text, QStringLiteral("300 150 1 0 30 0 1 1 0")}, {40, 20, 1, 0}, 11},
      {"colour 256 gives 2", {QStringLiteral("0 0 0 0 1 1 256 1 16")}, {0, 0, 1, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSenkigouobj r = Read(OneSymbol(c.body), 1);
    ASSERT_FALSE(r.TSenkiData.empty());
    // Where a case needs a box its text comes first, so the line under test is the last element.
    const Rdata& d = r.TSenkiData.back();
    ExpectLine(d, c.last[0], c.last[1], c.last[2], c.last[3]);
    EXPECT_EQ(d.col, c.col);
  }
}

TEST(LineSymbolDefinition, FieldRules) {
  // The first two records are arcs with values at or past the limits: radius -4 is stored as 4,
  // flattening 0 as 1, and layers -1 and 16 both as 0, while 15 in the point record is kept.
  const TSenkigouobj r = Read(OneSymbol({QStringLiteral("0 0 1 2 0 90 7 3 -1 e -4 0"),
                                         QStringLiteral("0 0 1 2 370 -10 0 2 16 e 2 0.5"),
                                         QStringLiteral("0 0 30000 4 0 0 0 6 15"),
                                         QStringLiteral("0 0 0 0 1 0 0 7 3 \"AB\"\" C")}),
                              1);
  ASSERT_EQ(r.TSenkiData.size(), 4u);
  const Rdata& a = r.TSenkiData[0];
  EXPECT_EQ(a.col, 11);  // colour 7
  EXPECT_EQ(a.typ, 3);
  EXPECT_EQ(a.lay, 0);
  EXPECT_EQ(a.r, 4);
  EXPECT_EQ(a.henpei, 1);
  const Rdata& b = r.TSenkiData[1];
  EXPECT_EQ(b.col, 2);
  EXPECT_EQ(b.lay, 0);
  // Angles are brought into one turn: 370 - 360 = 10 and -10 + 360 = 350.
  EXPECT_NEAR(b.kaisikaku, 10, kTol);
  EXPECT_NEAR(b.syurokaku, 350, kTol);
  EXPECT_EQ(b.henpei, 0.5);
  const Rdata& p = r.TSenkiData[2];
  ASSERT_EQ(p.ztyp, DrTen);
  // The 30000 that marks the record as a point is also kept as its x value.
  EXPECT_EQ(p.tx1, 30000);
  EXPECT_EQ(p.ty1, 4);
  EXPECT_EQ(p.typ, 6);
  EXPECT_EQ(p.lay, 15);
  // Without a closing quote and dollar the text runs to the end; a short anchor token gives 0.
  EXPECT_EQ(r.FStrData.back(), QStringLiteral("AB\"\" C"));
  EXPECT_EQ(r.TSenkiData[3].lay, 3);
  EXPECT_NEAR(r.TSenkiData[3].mx1, 0, kTol);
}

TEST(LineSymbolDefinition, EmptyTextLeavesTheBoxPoints) {
  TSenkigouobj r(1);
  SetStyles(r);
  Rdata e;
  // At 90 degrees the text runs upwards and its lower side faces right, so from the top right
  // corner the start lies one height (3) to the right and one length (2.75) down.
  r.PlaceTextBox(e, QStringLiteral("AB"), 0, 0, 90, 8);
  const auto box = r.Mpoint;
  EXPECT_NEAR(e.mx1, 3, kTol);   // top right on (0, 0) at 90 degrees: start 3 right of it, 2.75 below
  EXPECT_NEAR(e.my1, -2.75, kTol);
  Rdata empty;
  // An empty text still gets its position and angle, but Mpoint keeps the points of the "AB" box.
  r.PlaceTextBox(empty, QString(), 5, 6, 30, 4);
  EXPECT_EQ(empty.mx1, 5);
  EXPECT_EQ(empty.my2, 6);
  EXPECT_EQ(empty.kakudo, 30);
  EXPECT_EQ(r.Mpoint, box);
}

}  // namespace
}  // namespace kelvo
