// The main window in a real X server with a window manager: a menu item with a caption of its own
// shows its command's key, as the other items do, and that key still starts the command; in the
// text command the keys move onto Alt and the plain letters are typed.
#include "ui/main/main_window.h"

#include "support/qstring_print.h"
#include "ui/panels/text/text_panel.h"
#include "window/real_input.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QComboBox>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkL = 0x6c, kXkT = 0x74, kXkI = 0x69, kXkControl = 0xffe3, kXkS = 0x73;

struct MenuKeyRow {
  const char* name;
  const char16_t* menu;  // the menu bar's caption, without its blanks
  const char16_t* item;  // the item's own caption
  int action;
  const char* shown;     // the key the item shows
  uint32_t modifier;     // held while `key` is pressed; 0 none
  uint32_t key;
};

void PrintTo(const MenuKeyRow& r, std::ostream* os) { *os << r.name; }

const MenuKeyRow kRows[] = {
    {"Stretch", u"編集", u"線伸縮", 17, "T", 0, kXkT},
    {"Tidy", u"編集", u"デ－タ－整理", 36, "Ctrl+S", kXkControl, kXkS},
    {"Line", u"作画", u"／　線", 8, "L", 0, kXkL},
    {"CentreLine", u"作画", u"中心線・分割線", 11, "I", 0, kXkI},
};

class MenuKeysWindowTest : public test::MainWindowTest, public ::testing::WithParamInterface<MenuKeyRow> {
 protected:
  // The item `item` of the menu bar's menu `menu`; null when there is none.
  QAction* Item(const QString& menu, const QString& item) {
    for (QAction* m : w->menuBar()->actions()) {
      if (m->text().trimmed() != menu || !m->menu()) continue;
      for (QAction* a : m->menu()->actions())
        if (a->text().trimmed() == item) return a;
    }
    return nullptr;
  }
};

TEST_P(MenuKeysWindowTest, TheItemShowsItsCommandsKeyAndTheKeyStartsTheCommand) {
  const MenuKeyRow& r = GetParam();
  QAction* item = Item(QString::fromUtf16(r.menu), QString::fromUtf16(r.item));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(r.shown))
      << "the menu shows no key for the item";

  // Shown on the item, the key still belongs to the command alone.
  OntoTheDrawing();
  ASSERT_FALSE(w->Actions[r.action]->isChecked());
  if (r.modifier) input->KeyWith(r.modifier, r.key);
  else input->Key(r.key);
  test::SettleEvents();
  EXPECT_TRUE(w->Actions[r.action]->isChecked()) << "the key did not start the command";
}

INSTANTIATE_TEST_SUITE_P(Items, MenuKeysWindowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<MenuKeyRow>& info) { return std::string(info.param.name); });

// The text command moves the keys onto Alt, so that letters can be typed: the items follow.
TEST_F(MenuKeysWindowTest, TheItemsFollowTheKeysOntoAltInTheTextCommand) {
  QAction* line = Item(QStringLiteral("作画"), QStringLiteral("／　線"));
  ASSERT_NE(line, nullptr);
  Start(12);
  EXPECT_EQ(line->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Alt+L"));
  EXPECT_EQ(line->shortcut(), w->Actions[8]->shortcut());
}

// With the keys on Alt, the letters of the plain keys are text: typed after the pointer went from
// the "文字" button onto the drawing (which then has the keys), they go into the empty text box
// and start no command, and a click writes them.
TEST_F(MenuKeysWindowTest, LettersTypedOnTheDrawingInTheTextCommandGoIntoTheTextBox) {
  ASSERT_NE(w->ToolButtonOf[12], nullptr);
  test::ClickOn(*w->ToolButtonOf[12]);
  test::SettleEvents();
  auto* panel = qobject_cast<TFrame5*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  OntoTheDrawing(0.4, 0.5);
  ASSERT_TRUE(w->cadBox1->hasFocus()) << "the drawing did not take the keys";
  input->Type(QStringLiteral("li"));
  EXPECT_EQ(panel->ComboBox1->currentText(), QStringLiteral("li"));
  EXPECT_EQ(canvas().SunPo.MoziRetu, QStringLiteral("li"));
  EXPECT_TRUE(w->Actions[12]->isChecked()) << "a letter left the text command";
  EXPECT_EQ(w->OpenPanel(), panel);

  input->Click(At(0.4, 0.5));
  test::SettleEvents();
  EXPECT_EQ(TextStrings(), std::vector<QString>{QStringLiteral("li")});
}

}  // namespace
}  // namespace kelvo
