// The numeric-box preset editor: its tree, storing a box's list (defaults for an empty memo, at
// most fifteen items, refused characters), and the stored form in the settings file.
#include "ui/main/preset_editor_dialog.h"

#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "support/qstring_print.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Works the preset editor in the order a user would: choose a box in the tree, fill the memo,
// store it, then register. Button5Click puts the memo into the dialog's own list of lines, and
// Button1Click writes those lines to the settings file if the folder is writable. Tests read a
// list back with ListOf, by block key and position, or load the saved file again.
class PresetEditorTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedScriptedDialogs shown;
  QString Ini() const { return dir.filePath("kelvo.ini"); }
  // The index of the box node `caption` under command `command`.
  static int Node(const char16_t* command, const char16_t* caption) {
    // Position 0 marks a command node, and the boxes after it belong to it until the next one.
    // Matching the command first keeps apart boxes that share a caption; -1 means that the pair
    // was not found.
    const auto tree = PresetTree();
    bool inside = false;
    for (int i = 0; i < static_cast<int>(tree.size()); ++i) {
      if (tree[i].position == 0) inside = QString::fromUtf16(tree[i].caption) == QString::fromUtf16(command);
      else if (inside && QString::fromUtf16(tree[i].caption) == QString::fromUtf16(caption)) return i;
    }
    return -1;
  }
  // Builds the form ListOf returns, with items separated by a carriage return; the memo itself
  // uses line feeds.
  static QString Items(std::initializer_list<const char*> items) {
    QStringList l;
    for (const char* i : items) l.append(QString::fromUtf8(i));
    return l.join(QLatin1Char('\r'));
  }
};

TEST_F(PresetEditorTest, TreeHoldsTwentyFourCommandsAndTheirBoxes) {
  int commands = 0;
  // The comparison adds 1 for each command node, so 24 of the 106 nodes are commands and the other
  // 82 are boxes.
  for (const PresetNode& n : PresetTree()) commands += n.position == 0;
  EXPECT_EQ(commands, 24);
  EXPECT_EQ(PresetTree().size(), 106u);
  TCmblst1 d(Ini(), true);
  EXPECT_EQ(d.TreeView1->topLevelItemCount(), 24);
  // Without a stored value the store is the default one.
  ComboListStore defaults;
  defaults.DefaultComboLists();
  EXPECT_EQ(d.MystrData, defaults.lines());
}

TEST_F(PresetEditorTest, EmptyMemoStoresTheDefaultListAndLongMemosAreCut) {
  TCmblst1 d(Ini(), true);
  d.NodeClick(Node(u"印刷", u"角度"));
  d.Memo1->setPlainText(QStringLiteral("5\n6"));
  d.Button5Click();
  EXPECT_EQ(d.ListOf("insatu_com", 2), QStringLiteral("5\r6"));
  d.Button4Click();
  d.Button5Click();
  EXPECT_EQ(d.ListOf("insatu_com", 2), Items({"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60"}));
  d.NodeClick(Node(u"印刷", u"倍率%"));
  d.Memo1->clear();
  d.Button5Click();
  EXPECT_EQ(d.ListOf("insatu_com", 1), Items({"100", "86", "82", "70", "61", "50", "200", "141", "122", "115"}));
  EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("100\n86\n82\n70\n61\n50\n200\n141\n122\n115"));  // reloaded

  QStringList twenty;
  for (int i = 1; i <= 20; ++i) twenty.append(QString::number(i));
  d.NodeClick(Node(u"点", u"点範囲-分割数"));
  // A neighbouring list of the same block is kept, to show that storing at position 5 leaves
  // position 1 alone.
  const QString pitch = d.ListOf("ten_com", 1);
  d.Memo1->setPlainText(twenty.join('\n'));
  d.Button5Click();
  // Of the items 1 to 20 the first fifteen, 1 to 15, are kept.
  EXPECT_EQ(d.ListOf("ten_com", 5), twenty.mid(0, 15).join('\r'));
  EXPECT_EQ(d.ListOf("ten_com", 1), pitch);
  d.NodeClick(Node(u"中分", u"中心線-分割割合"));
  d.Memo1->setPlainText(QStringLiteral("0.25"));
  d.Button5Click();
  EXPECT_EQ(d.ListOf("cyubun_com", 3), QStringLiteral("0.25"));

  // A command node stores nothing.
  const QStringList before = d.MystrData;
  // The angle box is the second box of its command, so two nodes back is the command node itself.
  d.NodeClick(Node(u"印刷", u"角度") - 2);
  EXPECT_FALSE(d.Memo1->isEnabled());
  // setPlainText works on a disabled memo too, so it is Button5Click that has to ignore the text.
  d.Memo1->setPlainText(QStringLiteral("9"));
  d.Button5Click();
  EXPECT_EQ(d.MystrData, before);
}

TEST_F(PresetEditorTest, ItemsWithSeparatorsAreRefusedByName) {
  TCmblst1 d(Ini(), true);
  d.NodeClick(Node(u"/", u"線長"));
  const QString old = d.ListOf("sen_com", 2);
  // The stored form puts "/" between lists and ";" between items, so an item holding either would
  // be split on loading. One such item refuses the whole memo: 10 and 3 are not stored either.
  d.Memo1->setPlainText(QStringLiteral("10\n1/2\n3"));
  d.Button5Click();
  EXPECT_EQ(d.ListOf("sen_com", 2), old);
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(shown->shown[0].contains(QStringLiteral("「1/2」")));
  d.Memo1->setPlainText(QStringLiteral("a;b"));
  d.Button5Click();
  EXPECT_EQ(d.ListOf("sen_com", 2), old);
  EXPECT_EQ(shown->shown.size(), 2);
}

TEST_F(PresetEditorTest, SavedStoreLoadsBackAtTheSamePlaces) {
  {
    TCmblst1 d(Ini(), true);
    d.NodeClick(Node(u"寸法", u"間隔①"));
    d.Memo1->setPlainText(QStringLiteral("7\n8"));
    d.Button5Click();
    d.Button1Click();
  }
  const MemIniFile ini(Ini());
  EXPECT_TRUE(ini.ReadString("dmenu", "suchibox_data", "").contains(QStringLiteral("sunpo_com/")));
  TCmblst1 again(Ini(), true);
  EXPECT_EQ(again.ListOf("sunpo_com", 3), QStringLiteral("7\r8"));
  EXPECT_EQ(again.MystrData.size(), 25 * 11 + 1);  // one empty line more per save and load
  EXPECT_TRUE(again.MystrData.last().isEmpty());
  // The store used outside the editor must read the saved text into the same lines, since a list
  // is found by its distance from its block key.
  ComboListStore running;
  running.LoadStored(ini.ReadString("dmenu", "suchibox_data", ""));
  EXPECT_EQ(running.lines(), again.MystrData);
}

TEST_F(PresetEditorTest, StoreWithoutTheBoxKeyGetsItsBlockAppended) {
  MemIniFile ini(Ini());
  ini.WriteString("dmenu", "suchibox_data", "buntoku_com/1;2/3/0/0/0/0/0/0/0/0/");
  ASSERT_TRUE(ini.UpdateFile());
  TCmblst1 d(Ini(), true);
  EXPECT_EQ(d.ListOf("buntoku_com", 1), QStringLiteral("1\r2"));
  d.NodeClick(Node(u"計算", u"符号"));
  d.Memo1->setPlainText(QStringLiteral("+\n-"));
  d.Button5Click();
  EXPECT_EQ(d.ListOf("keisan_com", 1), QStringLiteral("+\r-"));
  EXPECT_EQ(d.ListOf("buntoku_com", 1), QStringLiteral("1\r2"));
  EXPECT_EQ(d.MystrData.indexOf("keisan_com"), 12);
}

TEST_F(PresetEditorTest, WithoutAWritableFolderRegisterClosesWithoutWriting) {
  // With false for the writable flag, storing still works in memory and registering still accepts
  // the dialog, but no settings file may appear.
  TCmblst1 d(Ini(), false);
  d.NodeClick(Node(u"/", u"傾き"));
  d.Memo1->setPlainText(QStringLiteral("1"));
  d.Button5Click();
  d.Button1Click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(Ini()));
}

}  // namespace
}  // namespace kelvo
