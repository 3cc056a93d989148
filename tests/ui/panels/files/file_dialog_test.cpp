// The file dialog with preview driven as a user does: clicks in the list, on its header, the
// buttons, the type box, double clicks and the list's menu.
#include "ui/panels/files/file_dialog.h"

#include "canvas/canvas_widget.h"
#include "files/jwc_archive.h"
#include "files/native_file.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/drawing_test_files.h"
#include "support/qstring_print.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/widget_events.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

// A native drawing with `lines` lines and a comment.
void WriteNative(const QString& path, int lines, const QString& comment) {
  // The number of lines becomes the number of elements in the preview, which is how the tests tell
  // one drawing from another.
  Drawing d;
  d.JwFile_Koment = comment;
  for (int i = 0; i < lines; ++i) {
    Rdata e;
    e.ztyp = DrSen;
    e.col = 1, e.typ = 1;
    e.x1 = 10, e.y1 = 10.0 * i, e.x2 = 200, e.y2 = 10.0 * i;
    d.store.data_add(e);
  }
  ASSERT_TRUE(Qz_save_bk(path, d).ok);
}

class FileDialogTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  // Declared after the folder, the settings and the scripted dialogs, so it is destroyed before
  // them and they still exist while the dialog goes away.
  std::unique_ptr<TShelview> dlg;
  int discardAsked = 0;
  bool discardAnswer = true;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The spaces around the comment are there on purpose: the list and the comment box are
    // expected to show it trimmed.
    WriteNative(dir.filePath("plan.kdv"), 3, QStringLiteral("  一階平面図  "));
    WriteNative(dir.filePath("site.kdv"), 1, QStringLiteral("配置図"));
    // The length is given because the second byte is zero and would otherwise end the string. The
    // file has a listed extension but cannot be read as a drawing.
    test::WriteTestFile(dir.filePath("broken.kdv"), QByteArray("\x09\x00Qz(Ri_T)", 10));
    test::WriteTestFile(dir.filePath("old.jwc"), test::JwcOneLineFile(QStringLiteral("jwcメモ"), 0));
  }
  // Builds a new dialog on the test folder and replaces the one before, so a test may call it
  // repeatedly. The discard question is answered from discardAnswer and counted, which lets tests
  // check both that it was asked and that it was not.
  void Open(bool save = false) {
    dlg = std::make_unique<TShelview>(dir.path());
    dlg->confirmDiscard = [this] {
      ++discardAsked;
      return discardAnswer;
    };
    dlg->JwFile_Koment = QStringLiteral("現在の図面");
    dlg->Open_Save_Han(save, 3, true);
    // In save mode the current drawing's path is handed over as well; the name box is then
    // expected to start with "plan".
    if (save) dlg->FileName_Get(dir.filePath("plan.kdv"));
    dlg->resize(900, 600);
    dlg->show();
    // The window has to be shown and laid out before the helpers below read row and button
    // rectangles from it.
    QApplication::processEvents();
  }
  // Returns null when no row has exactly this caption, so a test that uses the result directly
  // relies on the file being listed.
  QTreeWidgetItem* Item(const QString& caption) {
    const auto found = dlg->ListView1->findItems(caption, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
  // The point is in the coordinates of the list's viewport, so clicks must be sent there and not
  // to the list itself.
  QPoint At(const QString& caption) {
    QTreeWidgetItem* item = Item(caption);
    EXPECT_NE(item, nullptr) << caption.toStdString();
    return item ? dlg->ListView1->visualItemRect(item).center() : QPoint();
  }
  void ClickRow(const QString& caption) { test::Click(dlg->ListView1->viewport(), At(caption)); }
  // Follows Qt's order for a double click: a full single click first, then the double click event
  // in place of the second press, then a release. The row is thus selected and previewed before it
  // is opened.
  void DoubleClickRow(const QString& caption) {
    QWidget* v = dlg->ListView1->viewport();
    const QPoint p = At(caption);
    test::Click(v, p);
    test::Mouse(v, QEvent::MouseButtonDblClick, p);
    test::Mouse(v, QEvent::MouseButtonRelease, p);
  }
  // The caption must match to the last space, as in "  開く  ". The assertion leaves only this
  // helper, so the calling test goes on after a failure.
  void Press(QToolBar* bar, const QString& caption) {
    for (QAction* a : bar->actions()) {
      if (a->text() != caption) continue;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      ASSERT_NE(button, nullptr);
      test::Click(button, button->rect().center());
      QApplication::processEvents();
      return;
    }
    FAIL() << "no button " << caption.toStdString();
  }
  void ClickHeader(int section) {
    QHeaderView* h = dlg->ListView1->header();
    // The section's position is its left edge within the viewport, so five pixels further on lies
    // inside that section.
    test::Click(h->viewport(), QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
  }
  QStringList Captions() {
    QStringList out;
    for (int i = 0; i < dlg->ListView1->topLevelItemCount(); ++i) out.append(dlg->ListView1->topLevelItem(i)->text(0));
    return out;
  }
  // Counts what the preview canvas holds: 3 for plan.kdv, 1 for site.kdv or old.jwc, 0 when
  // nothing is drawn.
  size_t PreviewElements() { return dlg->cadBox2->core().drawing().store.Fdata.size(); }
};

TEST_F(FileDialogTest, ClickPreviewsAndOpenConfirmsTheSelectedFile) {
  Open();
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("ﾌｧｲﾙ開く"));
  EXPECT_TRUE(dlg->ToolBar1->isVisible());
  EXPECT_FALSE(dlg->Panel2->isVisible());
  EXPECT_FALSE(dlg->MyLay->isVisible());
  EXPECT_EQ(dlg->ColumnToSort, 0);  // whatever the caller passed
  // Only the three .kdv files are listed; old.jwc appears when its own type is chosen.
  ASSERT_EQ(Captions().size(), 3);
  EXPECT_EQ(Item("plan.kdv")->text(1), QStringLiteral("一階平面図"));

  ClickRow("plan.kdv");
  EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("plan"));
  EXPECT_EQ(dlg->Edit2->text(), QStringLiteral("一階平面図"));
  EXPECT_EQ(dlg->Fsname, dir.filePath("plan.kdv"));
  EXPECT_EQ(PreviewElements(), 3u);
  EXPECT_EQ(dlg->JwFile_Koment, QStringLiteral("現在の図面"));  // a preview changes no comment
  ClickRow("site.kdv");
  EXPECT_EQ(PreviewElements(), 1u);
  ClickRow("site.kdv");  // the file shown keeps its preview
  EXPECT_EQ(PreviewElements(), 1u);

  Press(dlg->ToolBar1, QStringLiteral("  開く  "));
  // Previewing three times asked nothing; only opening puts the current drawing in question.
  EXPECT_EQ(discardAsked, 1);
  EXPECT_TRUE(dlg->hantei);
  // The last row clicked decides, not the first one previewed.
  EXPECT_EQ(dlg->FileName, dir.filePath("site.kdv"));
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(PreviewElements(), 0u);
  EXPECT_TRUE(shown->shown.isEmpty());
}

TEST_F(FileDialogTest, DiscardCancelledKeepsTheDialogAndDoubleClickOpens) {
  Open();
  // The refusal must leave the dialog usable: the second double click, on the same row, still
  // opens the file.
  discardAnswer = false;
  DoubleClickRow("plan.kdv");
  EXPECT_EQ(discardAsked, 1);
  EXPECT_FALSE(dlg->hantei);
  EXPECT_TRUE(dlg->isVisible());

  discardAnswer = true;
  DoubleClickRow("plan.kdv");
  EXPECT_TRUE(dlg->hantei);
  EXPECT_EQ(dlg->FileName, dir.filePath("plan.kdv"));
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(FileDialogTest, PreviewSwitchedOffAndBrokenFilesShowNothingMore) {
  Open();
  // The preview is on when the dialog opens for reading, so the first click switches it off.
  // Selecting a row then still fills in the name.
  dlg->SpeedButton1->click();
  ASSERT_FALSE(dlg->SpeedButton1->isChecked());
  ClickRow("plan.kdv");
  EXPECT_EQ(PreviewElements(), 0u);
  EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("plan"));

  dlg->SpeedButton1->click();
  // The row is already the selected one, yet this click must load the preview that was left out
  // while the switch was off.
  ClickRow("plan.kdv");
  EXPECT_EQ(PreviewElements(), 3u);
  ClickRow("broken.kdv");
  EXPECT_EQ(PreviewElements(), 0u);  // the last preview is gone, nothing drawn
  // The reader's message stands in the preview area; no box stops the user.
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_TRUE(dlg->PreviewMessage->isVisible());
  EXPECT_FALSE(dlg->PreviewMessage->text().isEmpty());
  EXPECT_TRUE(dlg->cadBox2->isAncestorOf(dlg->PreviewMessage));
  // A second click on the same unreadable file must neither remove the message nor bring up a box.
  ClickRow("broken.kdv");
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_TRUE(dlg->PreviewMessage->isVisible());
  // A good file takes the message away.
  ClickRow("plan.kdv");
  EXPECT_EQ(PreviewElements(), 3u);
  EXPECT_FALSE(dlg->PreviewMessage->isVisible());
}

// A file whose preview said it cannot be read is not opened: the reason is said again, the
// drawing on the canvas is not put in question, and the dialog stays for another choice.
TEST_F(FileDialogTest, OpenOfAFileThePreviewCouldNotReadAsksNothing) {
  Open();
  ClickRow("broken.kdv");
  // Kept before the button is pressed, so that the text of the box can be compared with what the
  // preview said.
  const QString why = dlg->PreviewMessage->text();
  ASSERT_FALSE(why.isEmpty());
  Press(dlg->ToolBar1, QStringLiteral("  開く  "));
  EXPECT_EQ(discardAsked, 0);
  EXPECT_FALSE(dlg->hantei);
  EXPECT_TRUE(dlg->isVisible());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], why);

  ClickRow("plan.kdv");  // a readable file opens as before
  Press(dlg->ToolBar1, QStringLiteral("  開く  "));
  EXPECT_EQ(discardAsked, 1);
  EXPECT_TRUE(dlg->hantei);
  EXPECT_EQ(dlg->FileName, dir.filePath("plan.kdv"));
}

TEST_F(FileDialogTest, JwcPreviewLeavesTheProgramRecords) {
  // A marker in the program's own dimension record. Previewing a jwc file must not write its
  // values there, so 77 has to be found again afterwards.
  settings().dimension.set<uint8_t>(0, 77);
  Open();
  // Choosing the type refills the list with that type's files and is remembered in the settings at
  // once, without anything being opened.
  dlg->ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(settings().nativeOpen.fileType, 2);
  ASSERT_EQ(Captions(), QStringList{QStringLiteral("old.jwc")});
  EXPECT_EQ(Item("old.jwc")->text(1), QStringLiteral("jwcメモ"));
  ClickRow("old.jwc");
  EXPECT_EQ(PreviewElements(), 1u);
  EXPECT_EQ(settings().dimension.get<uint8_t>(0), 77);
  EXPECT_EQ(dlg->MyLay->LGCheck[0], OON2);
  EXPECT_TRUE(shown->shown.isEmpty());
}

// Each header click flips the direction, also when it changes the column. From descending, two
// clicks on the name give ascending and descending again, and the click on the comments gives
// ascending, where the empty comment of broken.kdv comes first.
TEST_F(FileDialogTest, HeaderClicksFlipTheOrder) {
  Open();
  ASSERT_TRUE(dlg->Column_sortHan);
  EXPECT_EQ(Captions(), (QStringList{"site.kdv", "plan.kdv", "broken.kdv"}));  // by name, descending
  ClickHeader(0);
  EXPECT_EQ(Captions(), (QStringList{"broken.kdv", "plan.kdv", "site.kdv"}));
  ClickHeader(0);
  EXPECT_EQ(Captions(), (QStringList{"site.kdv", "plan.kdv", "broken.kdv"}));
  ClickHeader(1);  // comments: ascending after the flip
  EXPECT_EQ(dlg->ColumnToSort, 1);
  EXPECT_FALSE(dlg->Column_sortHan);
  EXPECT_EQ(Captions().first(), QStringLiteral("broken.kdv"));  // no comment first
}

TEST_F(FileDialogTest, NameWithoutDotOpensNothing) {
  // Nothing stands before the dot, so the name box stays empty and opening must stop before the
  // discard question. The file is written before Open so that the list already contains it.
  WriteNative(dir.filePath(".kdv"), 1, QString());
  Open();
  ClickRow(".kdv");
  EXPECT_TRUE(dlg->Edit1->text().isEmpty());
  Press(dlg->ToolBar1, QStringLiteral("  開く  "));
  EXPECT_FALSE(dlg->hantei);
  EXPECT_EQ(discardAsked, 0);
  EXPECT_TRUE(dlg->isVisible());
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndTakesTheComment) {
  Open(true);
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("ﾌｧｲﾙ保存"));
  EXPECT_TRUE(dlg->ToolBar2->isVisible());
  EXPECT_FALSE(dlg->ToolBar1->isVisible());
  EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("plan"));
  EXPECT_EQ(dlg->Edit2->text(), QStringLiteral("現在の図面"));
  EXPECT_FALSE(dlg->SpeedButton1->isChecked());

  // plan.kdv exists, so saving asks first. Cancel must keep the dialog open with nothing accepted.
  shown->answers = {MsgAnswer::Cancel};
  Press(dlg->ToolBar2, QStringLiteral("  保存  "));
  EXPECT_FALSE(dlg->hantei);
  EXPECT_TRUE(dlg->isVisible());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("同名ﾌｧｲﾙが既に存在します。既存のﾌｧｲﾙを書換えますか？"));

  // An empty name is refused with its own message, and the dialog stays so that the name can be
  // typed again.
  dlg->Edit1->clear();
  Press(dlg->ToolBar2, QStringLiteral("  保存  "));
  EXPECT_EQ(shown->shown.last(), QStringLiteral("保存ﾌｧｲﾙ名を正しく入力してください。"));
  EXPECT_TRUE(dlg->isVisible());

  dlg->Edit1->setText(QStringLiteral("plan"));
  dlg->Edit2->setText(QStringLiteral("新しいコメント"));
  shown->answers = {MsgAnswer::Yes};
  Press(dlg->ToolBar2, QStringLiteral("  保存  "));
  EXPECT_TRUE(dlg->hantei);
  EXPECT_EQ(dlg->FileName, dir.filePath("plan.kdv"));
  // The edited comment reaches the drawing's comment when the save is accepted.
  EXPECT_EQ(dlg->JwFile_Koment, QStringLiteral("新しいコメント"));
}

TEST_F(FileDialogTest, SaveAsDxfKeepsTheDrawingComment) {
  Open(true);
  dlg->ComboBox1->setCurrentIndex(3);
  EXPECT_FALSE(dlg->Edit2->isEnabled());
  EXPECT_EQ(dlg->Edit2->text(), QStringLiteral("現在の図面"));  // kept, unused, for the next type
  // Typed without an extension, so the chosen type supplies ".dxf".
  dlg->Edit1->setText(QStringLiteral("export"));
  Press(dlg->ToolBar2, QStringLiteral("  保存  "));
  EXPECT_TRUE(dlg->hantei);
  EXPECT_EQ(dlg->FileName, dir.filePath("export.dxf"));
  EXPECT_EQ(dlg->JwFile_Koment, QStringLiteral("現在の図面"));
  EXPECT_EQ(settings().nativeOpen.fileType, 3);
}

// The extension is added only when the typed name does not already end with the type's own.
TEST_F(FileDialogTest, SaveAddsTheTypesExtensionOnlyWhenMissing) {
  // A typed extension of a type the program writes chooses that type; any other name gets the
  // chosen type's extension.
  struct Case {
    // Index of the type box: 0 is kdv, 1 jww, 2 jwc and 3 dxf, as the cases below show.
    int type;
    const char* typed;
    const char* written;
    int written_type;
  };
  // Known extensions match in any case and keep the spelling typed: "made.Jwc" with dxf chosen
  // stays as it is and switches to type 2. "made.kvb" is not among the types written, so it counts
  // as a plain name and becomes "made.kvb.dxf".
  for (const Case& k : {Case{1, "made.jww", "made.jww", 1}, Case{1, "made.JWW", "made.JWW", 1},
                        Case{1, "made", "made.jww", 1}, Case{1, "made.kdv", "made.kdv", 0},
                        Case{0, "made.kdv", "made.kdv", 0}, Case{3, "made.jww", "made.jww", 1},
                        Case{3, "made.Jwc", "made.Jwc", 2}, Case{0, "made.dxf", "made.dxf", 3},
                        Case{3, "made.txt", "made.txt.dxf", 3}, Case{3, "made.kvb", "made.kvb.dxf", 3}}) {
    SCOPED_TRACE(k.typed);
    Open(true);
    // Set for every case, because the case before leaves its own type in the settings.
    dlg->ComboBox1->setCurrentIndex(k.type);
    dlg->Edit1->setText(QString::fromUtf8(k.typed));
    Press(dlg->ToolBar2, QStringLiteral("  保存  "));
    EXPECT_TRUE(dlg->hantei);
    EXPECT_EQ(dlg->FileName, dir.filePath(QString::fromUtf8(k.written)));
    EXPECT_EQ(dlg->typeIndex, k.written_type);
    EXPECT_EQ(settings().nativeOpen.fileType, k.written_type);
  }
}

TEST_F(FileDialogTest, MenuCopiesAndDeletesOnlyTheListedFile) {
  QTemporaryDir other;
  // Kept to restore the environment at the end; a null value means the variable was not set, which
  // is different from being empty.
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  // The trash inside the test folder, on the same file system as the files.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("xdg")));
  Open();
  // Stands in for the folder chooser and checks that it would start in the folder being listed.
  dlg->browseFolder = [&](const QString& start) {
    EXPECT_EQ(start, dir.path());
    return other.path();
  };
  ClickRow("site.kdv");
  dlg->CopyToFolderClick();
  QFile copy(other.filePath("site.kdv"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // The original must still open after the copy, which shows that the file was not moved.
  QFile original(dir.filePath("site.kdv"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), original.readAll());

  shown->answers = {MsgAnswer::Cancel};
  dlg->DeleteClick();
  EXPECT_TRUE(QFile::exists(dir.filePath("site.kdv")));
  shown->answers = {MsgAnswer::Ok};
  dlg->DeleteClick();
  EXPECT_FALSE(QFile::exists(dir.filePath("site.kdv")));
  EXPECT_EQ(Captions().size(), 2);
  // With the selection cleared, the next delete has no file to act on.
  EXPECT_TRUE(dlg->Fsname.isEmpty());
  dlg->DeleteClick();  // nothing selected: nothing asked
  // The two are the cancelled and the confirmed delete; copying showed no box.
  EXPECT_EQ(shown->shown.size(), 2);
  if (oldData.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(FileDialogTest, EscapeInTheListCancels) {
  Open();
  ClickRow("plan.kdv");
  // The key goes to the list, which has to pass it on as a cancel of the whole dialog even with a
  // row selected.
  test::KeyClick(dlg->ListView1, Qt::Key_Escape);
  EXPECT_FALSE(dlg->hantei);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST(FileDialogStart, MissingFolderStartsAtHome) {
  EXPECT_EQ(FileDialogStartFolder(QString()), QDir::homePath());
  EXPECT_EQ(FileDialogStartFolder(QStringLiteral("/no/such/folder")), QDir::homePath());
  // An existing folder is kept, but without its trailing slash.
  EXPECT_EQ(FileDialogStartFolder(QDir::tempPath() + QStringLiteral("/")), QDir::cleanPath(QDir::tempPath()));
}

}  // namespace
}  // namespace kelvo
