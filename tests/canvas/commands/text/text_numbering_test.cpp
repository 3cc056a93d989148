// Numbering by clicks through the canvas's dispatch: each button's edit of the clicked character,
// the text chosen among overlapping ones, the undo step and the right click handed on.
#include "canvas/commands/text/text_numbering_commands.h"
#include "canvas/selection/undo.h"
#include "text_edit_board.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Board = test::TextEditBoard;

TEST(TextNumbering, EachButtonEditsTheClickedCharacter) {
  struct Case {
    const char* text;
    double x;  // the click, 3 mm above the base line
    TShiftState shift;
    const char* result;
  };
  const Case cases[] = {
      {"A-9", 12, 8, "A-0"},       // no carry into the character before
      {"１２", 12, 8, "１３"},     // full-width digits stay full width
      {"A-0", 12, 16, "A-9"},
      {"Z1", 2, 8, "A1"},          // letters wrap round
      {"23", 2, 17, "123"},        // Shift + right: a "1" in front
      {"あい", 12, 17, "あ１い"},  // full width in front of a full-width character
      {"ABC", 7, 9, "AC"},         // Shift + left deletes
      {"A_", 7, 8, "A_"},          // no sequence: rewritten unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Board b;
    b.AddText(QString::fromUtf8(c.text), 0, 0, 0, QString::fromUtf8(c.text).size() * 5.0 * (c.text[0] & 0x80 ? 2 : 1));
    b.Ready();
    b.Start(dtnanbering);
    b.Click(c.x, 3, c.shift);
    EXPECT_EQ(b.Texts(), QStringList({QString::fromUtf8(c.result)}));
    EXPECT_EQ(b.store().FDdata.empty(), false);
    const Rdata& t = b.At(0);
    EXPECT_EQ(t.col, 6);
    EXPECT_EQ(t.glp, 2);
    EXPECT_EQ(t.lay, 4);
  }
}

TEST(TextNumbering, RepeatedClicksStepTheEditedTextAndOneUndoTakesOneStepBack) {
  Board b;
  b.AddText("No7", 0, 0);
  b.AddText("X", 100, 0);
  b.Ready();
  b.Start(dtnanbering);
  b.Click(12, 3);
  b.Click(12, 3);  // the edited text is found again in the rebuilt display set
  b.Click(12, 3);
  EXPECT_EQ(b.Texts(), QStringList({"X", "No0"}));
  Undo2(*b.box);
  EXPECT_EQ(b.Texts(), QStringList({"X", "No9"}));
}

TEST(TextNumbering, CtrlDeletingTheOnlyCharacterAndMissesChangeNothing) {
  Board b;
  b.AddText("7", 0, 0);
  b.Ready();
  b.Start(dtnanbering);
  for (const TShiftState shift : {TShiftState{12}, TShiftState{20}, TShiftState{9}}) b.Click(2, 3, shift);
  EXPECT_EQ(b.Texts(), QStringList({"7"}));
  EXPECT_TRUE(b.store().FDdata.empty());
  EXPECT_EQ(b.mhan1, 0);
  b.Click(100, 100, 16);  // a right click beside every text goes to the main window
  EXPECT_EQ(b.mhan1, 2);
  b.Click(100, 100, 8);
  EXPECT_EQ(b.mhan1, 0);
}

TEST(TextNumbering, TheShorterOfOverlappingTextsAndThePressPoint) {
  Board b;
  b.AddText("1111", 0, 0);
  b.AddText("22", 0, 0);
  b.AddText("33", 0, 0);  // as long as "22", later in the display set
  b.Ready();
  b.Start(dtnanbering);
  b.PressRelease(2, 3, 200, 200, 8);
  EXPECT_EQ(b.Texts(), QStringList({"1111", "33", "32"}));
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(TextNumbering, TheOldTextsAreaIsRepainted) {
  test::TextEditBoard b;
  b.AddText("No7", 20, 20);
  b.Ready();
  b.Start(dtnanbering);
  b.Move(32, 23);
  b.ports.invalidated.clear();
  b.PressRelease(32, 23, 32, 23, 8);
  ASSERT_EQ(b.Texts(), QStringList({"No8"}));
  QRect repainted;
  for (const QRect& r : b.ports.invalidated) repainted |= r;
  // The text's frame, 15 mm along and 10 mm high, one pixel a millimetre.
  const QRect frame(QPoint(b.Px(20), b.Py(30)), QPoint(b.Px(35), b.Py(20)));
  EXPECT_TRUE(repainted.contains(frame)) << repainted.x() << "," << repainted.y() << " " << repainted.width() << "x"
                                         << repainted.height();
}

}  // namespace
}  // namespace kelvo
