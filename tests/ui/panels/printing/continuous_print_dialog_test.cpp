// The continuous print and batch conversion dialog driven offscreen over a folder of files
// written here byte by byte: the listing with comments and sizes, sorting, choosing and the kept
// list, the starts of a print run, a conversion and a text replacement, and the replacement file.
#include "ui/panels/printing/continuous_print_dialog.h"

#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/drawing_test_files.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::NativeAnsiText;
using test::NativeWideText;

// A native file's head: the signature, the version and the comment in that version's form.
QByteArray NativeHead(const QByteArray& version, const QByteArray& comment) {
  // The comment is joined on as raw bytes, so the caller must encode it to suit the version: 3.17
  // gets CP932 text through NativeAnsiText, 4.10 gets NativeWideText.
  return NativeAnsiText("Qz(Ri_T)") + NativeAnsiText(version) + comment;
}
// The size is a minimum: leftJustified without its truncate flag returns longer input unchanged,
// so a long head would not be cut.
QByteArray Padded(QByteArray b, int size) { return b.leftJustified(size, '\0'); }

// The fixture folder: native files of versions 3.17 and 4.10 (one of exactly 2048 bytes), one
// that is no drawing, a JWW file with a memo and a JWC file with a comment.
struct Folder {
  // QTemporaryDir deletes the folder when the fixture goes, so each test starts from freshly
  // written files and may add its own.
  QTemporaryDir dir;
  Folder() {
    // The blanks around the text are deliberate: the listing test expects the comment without
    // them.
    test::WriteTestFile(P("a_old.kdv"), NativeHead("3.17", NativeAnsiText(ToCp932(QStringLiteral("  旧図面 ")))));
    // An exact multiple of 1024 tells apart two ways of rounding. The listing test expects 3KB
    // here, which is 2048 / 1024 + 1; plain rounding up would give 2KB.
    test::WriteTestFile(P("b_new.kdv"), Padded(NativeHead("4.10", NativeWideText(QStringLiteral("新図面"))), 2048));
    test::WriteTestFile(P("c_big.kdv"), Padded(NativeHead("4.10", NativeWideText(QStringLiteral("大"))), 5000));
    test::WriteTestFile(P("d_bad.kdv"), QByteArray("\xFF\xFF\x01", 3));
    QByteArray jww("JwwData.");
    // The length must be passed because the bytes contain zeros, at which a plain C string would
    // end. Read low byte first, 0xBC and 0x02 make 2 * 256 + 188 = 700.
    jww += QByteArray("\xBC\x02\0\0", 4);  // version 700
    const QByteArray memo = ToCp932(QStringLiteral("平面図メモ"));
    // The memo is preceded by its length in one byte, counted in CP932 bytes and not in
    // characters: five full-width characters give 10. A memo of more than 255 bytes would not fit
    // this form.
    jww += static_cast<char>(memo.size());
    test::WriteTestFile(P("plan.jww"), jww + memo + QByteArray(64, '\0'));
    QByteArray jwc("jw_cad(c)data.......a.f.m...............");
    jwc += ToCp932(QStringLiteral("JWCの図面"));
    jwc += '\0';
    // The comment ends at the zero byte appended before this; the filler after it is blanks, and
    // the listing test expects neither in the text.
    test::WriteTestFile(P("site.jwc"), jwc.leftJustified(200, ' '));
  }
  QString P(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// Plays the owner of the lists a dialog works on. What one dialog leaves in them can be checked
// after it closes and is what the next one opens with, so a Share must outlive the dialogs built
// from get().
struct Share {
  std::vector<Frenf_data> FRenf;
  QStringList MyMemostr, MyFhenmozi;
  FileRunShare get() { return {FRenf, MyMemostr, MyFhenmozi}; }
};

// Reads the rows in their present order from top to bottom, so comparing the result checks sorting
// and dragging as well as content.
QStringList Column(const QTreeWidget* list, int column) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out.append(list->topLevelItem(i)->text(column));
  return out;
}

// The row must exist: topLevelItem returns null outside the list, and the second call would then
// go through a null pointer.
void Select(QTreeWidget* list, int row) {
  list->setCurrentItem(list->topLevelItem(row));
  list->topLevelItem(row)->setSelected(true);
}

// Each test gets its own settings, scripted answers, files and lists. Dialogs are locals of the
// test body, so they are destroyed before the folder and the lists they use.
class ContinuousPrintDialogTest : public testing::Test {
 protected:
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  Folder folder;
  Share share;
};

TEST_F(ContinuousPrintDialogTest, ListsCommentsSizesAndSortsDescendingOnTheFirstClick) {
  TFpri1 form(share.get(), folder.dir.path());
  EXPECT_EQ(form.Folder(), QDir::cleanPath(folder.dir.path()));
  EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("kdv   (Kelvoﾌｧｲﾙ）"));
  EXPECT_EQ(form.kakucyo_Si, QStringLiteral("*.kdv"));
  // The JWW and JWC files in the same folder are left out by the type filter, and the rows start
  // out in name order.
  EXPECT_EQ(Column(form.ListView1, 0), (QStringList{"a_old.kdv", "b_new.kdv", "c_big.kdv", "d_bad.kdv"}));
  // The file that is no drawing is listed with an empty comment and the listing goes on.
  EXPECT_EQ(Column(form.ListView1, 1), (QStringList{"旧図面", "新図面", "大", ""}));
  EXPECT_EQ(form.ListView1->topLevelItem(1)->text(2), QStringLiteral("       3KB"));
  // 5000 / 1024 is 4 in whole numbers, and one is added to give 5.
  EXPECT_EQ(form.ListView1->topLevelItem(2)->text(2), QStringLiteral("       5KB"));

  // The sizes run 5KB, 3KB, then two files of less than 1024 bytes that show the same size. Those
  // two must stay in name order, a_old before d_bad, which the second click relies on too.
  form.ListView1ColumnClick(2);
  EXPECT_EQ(Column(form.ListView1, 0), (QStringList{"c_big.kdv", "b_new.kdv", "a_old.kdv", "d_bad.kdv"}));
  form.ListView1ColumnClick(2);
  EXPECT_EQ(Column(form.ListView1, 0).first(), QStringLiteral("a_old.kdv"));

  // The other types, with their comments; the type is remembered for the file dialog.
  form.ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(Column(form.ListView1, 1), QStringList{"平面図メモ"});
  EXPECT_EQ(settings().nativeOpen.fileType, 1);
  form.ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(Column(form.ListView1, 0), QStringList{"site.jwc"});
  EXPECT_EQ(Column(form.ListView1, 1), QStringList{"JWCの図面"});
  EXPECT_EQ(settings().nativeOpen.fileType, 2);
}

TEST_F(ContinuousPrintDialogTest, StartsAtHomeWhenTheFolderIsGoneAndWithTheRememberedType) {
  settings().nativeOpen.fileType = 1;
  // This path is built but no folder is created there, so the dialog has to fall back.
  const QString gone = folder.P("gone");
  TFpri1 form(share.get(), gone);
  EXPECT_EQ(form.Folder(), QDir::homePath());
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.kakucyoSi_Bubun, QStringLiteral(".jww"));
  settings().nativeOpen.fileType = 3;  // the file dialog's DXF type is none of this list's
  TFpri1 other(share.get(), folder.dir.path());
  EXPECT_EQ(other.ComboBox1->currentIndex(), 0);
}

TEST_F(ContinuousPrintDialogTest, ChoosingReorderingAndTheKeptListWithOk) {
  {
    TFpri1 form(share.get(), folder.dir.path());
    form.SetPrintForm();
    // Without show() every child reports isVisible() as false, and the check on Button3 below
    // would pass whatever SetPrintForm did.
    form.show();
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_FALSE(form.Button3->isVisible());
    Select(form.ListView1, 2);
    EXPECT_TRUE(form.N1->isEnabled());
    EXPECT_EQ(form.FileName, folder.dir.path() + QStringLiteral("/c_big.kdv"));
    form.N1Click();
    EXPECT_TRUE(form.Button1->isEnabled());
    EXPECT_TRUE(form.SpeedButton3->isEnabled());
    form.SpeedButton3Click();  // keep one file
    EXPECT_FALSE(form.wren_pri_han);
  }
  // An assertion that stops the test, since the next lines index the vector and would read past
  // its end if it were empty.
  ASSERT_EQ(share.FRenf.size(), 1u);
  // For a print run ren_fneme holds the bare name and ren_flfname the full path. A conversion uses
  // the same fields differently: the full source path and the full target path.
  EXPECT_EQ(share.FRenf[0].ren_fneme, QStringLiteral("c_big.kdv"));
  EXPECT_EQ(share.FRenf[0].ren_flfname, folder.P("c_big.kdv"));
  {
    TFpri1 form(share.get(), folder.dir.path());
    form.show();
    EXPECT_EQ(Column(form.ListView2, 0), QStringList{"c_big.kdv"});
    EXPECT_FALSE(form.Button1->isEnabled());  // one kept file: OK waits
    EXPECT_FALSE(form.SpeedButton3->isEnabled());
    // A drag from the folder list adds; then the chosen list is reordered by dragging.
    Select(form.ListView1, 0);
    // Row -1 means the drop hit no row; the file goes to the end, giving c_big, a_old.
    form.ListView2DragDrop(form.ListView1, -1);
    // The whole folder list is appended to the two files already chosen, 2 + 4 = 6. Duplicates are
    // kept, so one drawing can stand in the list more than once.
    form.SpeedButton1Click();
    EXPECT_EQ(Column(form.ListView2, 0), (QStringList{"c_big.kdv", "a_old.kdv", "a_old.kdv", "b_new.kdv", "c_big.kdv", "d_bad.kdv"}));
    Select(form.ListView2, 0);
    // Row 0 is taken out first, which moves b_new from 3 to 2; putting c_big back at 3 places it
    // behind b_new.
    form.ListView2DragDrop(form.ListView2, 3);  // downward: after b_new
    EXPECT_EQ(Column(form.ListView2, 0), (QStringList{"a_old.kdv", "a_old.kdv", "b_new.kdv", "c_big.kdv", "c_big.kdv", "d_bad.kdv"}));
    Select(form.ListView2, 5);
    form.ListView2DragDrop(form.ListView2, 0);  // upward: before the first
    EXPECT_EQ(Column(form.ListView2, 0).first(), QStringLiteral("d_bad.kdv"));
    Select(form.ListView2, 1);
    EXPECT_TRUE(form.N2->isEnabled());
    form.N2Click();
    EXPECT_EQ(form.Chosen().size(), 5);
    form.SpeedButton2Click();
    EXPECT_TRUE(form.Chosen().isEmpty());
    EXPECT_FALSE(form.Button1->isEnabled());
    // On opening with an unchanged kept list this button was off. After changes it is on even for
    // an empty list.
    EXPECT_TRUE(form.SpeedButton3->isEnabled());
    // Two files and OK: Cancel stays, Yes starts.
    Select(form.ListView1, 0);
    form.N1Click();
    Select(form.ListView1, 1);
    form.N1Click();
    // The answers are used in order, one per question: the first click on OK is cancelled and the
    // second goes through.
    shown->answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
    form.Button1Click();
    EXPECT_FALSE(form.wren_pri_han);
    EXPECT_TRUE(form.isVisible());
    form.Button1Click();
    EXPECT_TRUE(form.wren_pri_han);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(shown->shown.value(0),
              QStringLiteral("１枚目の図面を読み込むため、作業中の図面が破棄されます。\n\r\n\r                    宜しいですか？"));
  }
  ASSERT_EQ(share.FRenf.size(), 2u);
  EXPECT_EQ(share.FRenf[1].ren_flfname, folder.P("b_new.kdv"));
  TFpri1 again(share.get(), folder.dir.path());
  again.show();
  EXPECT_TRUE(again.Button1->isEnabled());  // two kept files
}

TEST_F(ContinuousPrintDialogTest, ConversionEntriesAndButtonsByType) {
  // Must be written before the dialog is built, because the constructor reads the folder. The
  // capital extension still matches the type filter, and the name sorts last, at index 4.
  test::WriteTestFile(folder.P("UPPER.KDV"), NativeHead("4.10", NativeWideText(QString())));
  TFpri1 form(share.get(), folder.dir.path());
  form.SetConversionForm();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ファイル一括変換"));
  // This form is not shown, so isVisible() would be false for every button; isHidden() tells
  // whether a button was hidden on purpose.
  EXPECT_TRUE(form.Button1->isHidden());
  EXPECT_TRUE(form.SpeedButton3->isHidden());
  EXPECT_TRUE(form.Button3->isEnabled());
  EXPECT_FALSE(form.Button4->isEnabled());
  EXPECT_TRUE(form.Button5->isEnabled());
  EXPECT_FALSE(form.Button7->isEnabled());

  form.ConvertClick(QStringLiteral(".jww"));  // nothing chosen
  EXPECT_EQ(shown->shown.value(0), QStringLiteral("変換ファイルが選択されていません。"));
  EXPECT_FALSE(form.f_han);

  form.SpeedButton1Click();
  shown->answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
  form.ConvertClick(QStringLiteral(".kdv"));
  EXPECT_FALSE(form.f_han);
  EXPECT_TRUE(shown->shown.value(1).contains(QStringLiteral("変換kdvファイルは同フォルダー内に保存しますので、")));
  // The list is already filled although the question was answered with Cancel; f_han is what says
  // whether the run may start.
  ASSERT_EQ(share.FRenf.size(), 5u);
  // The target is the source with its extension replaced. a_old.kdv gives its own name again, so
  // han is false; UPPER.KDV gives UPPER.kdv, which differs in case and so counts as a conversion.
  EXPECT_FALSE(share.FRenf[0].han);                     // a_old.kdv stays
  EXPECT_TRUE(share.FRenf[4].han);                      // UPPER.KDV is converted
  EXPECT_EQ(share.FRenf[4].ren_fneme, folder.P("UPPER.KDV"));
  EXPECT_EQ(share.FRenf[4].ren_flfname, folder.P("UPPER.kdv"));
  form.ConvertClick(QStringLiteral(".dxf"));
  EXPECT_TRUE(form.f_han);
  EXPECT_EQ(share.FRenf[0].ren_flfname, folder.P("a_old.dxf"));

  // Each row switches off the button for the list's own type. Type 0 comes last because the dialog
  // starts there, and choosing the current index again would signal no change; it also leaves
  // native files listed for the checks that follow.
  const struct {
    int type;
    bool jwc, kdv, jww;
  } types[] = {{1, true, true, false}, {2, false, true, true}, {0, true, false, true}};
  for (const auto& t : types) {
    form.ComboBox1->setCurrentIndex(t.type);
    EXPECT_EQ(form.Button3->isEnabled(), t.jwc) << t.type;
    EXPECT_EQ(form.Button4->isEnabled(), t.kdv) << t.type;
    EXPECT_EQ(form.Button5->isEnabled(), t.jww) << t.type;
    EXPECT_TRUE(form.Button6->isEnabled());
  }
  // "文字列変換": native files with a "変換後" cell filled, also when the page changes.
  form.CtrlGrid1->SetCells(2, 4, QStringLiteral("外壁"));
  // Filling a cell from code does not update the button; changing the page does.
  EXPECT_FALSE(form.Button7->isEnabled());
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(form.Button7->isEnabled());
  form.ComboBox1->setCurrentIndex(1);
  EXPECT_FALSE(form.Button7->isEnabled());
}

TEST_F(ContinuousPrintDialogTest, ReplacementRowsFileAndTheRunsLines) {
  const QString list = folder.P("rows.txt");
  QFile f(list);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A row is a mark, the text to find closed by a quote, the replacement closed by a quote, and a
  // quoted digit for the third column. The mark is read in either case. Lines of another form are
  // skipped without using up a grid row, so 柱 lands in row 2.
  f.write(ToCp932(QStringLiteral("&h& 壁\" 外壁\"1\"\r\nnot a row\r\n\r\n&H& 柱\" 主柱\"2\"\r\n")));
  f.close();
  {
    TFpri1 form(share.get(), folder.dir.path());
    form.SetConversionForm();
    // The file has two valid rows, so a third one filled beforehand shows that loading leaves the
    // rows beyond the file's alone.
    form.CtrlGrid1->SetCells(1, 3, QStringLiteral("keep"));
    form.CtrlGrid1->SetCells(3, 3, QStringLiteral("0"));
    shown->files = {list};
    form.SpeedButton4Click();
    EXPECT_EQ(form.HozonName, list);
    EXPECT_EQ(form.CtrlGrid1->Cells(1, 1), QStringLiteral("壁"));
    EXPECT_EQ(form.CtrlGrid1->Cells(2, 1), QStringLiteral("外壁"));
    EXPECT_EQ(form.CtrlGrid1->Cells(3, 1), QStringLiteral("1"));
    EXPECT_EQ(form.CtrlGrid1->Cells(1, 2), QStringLiteral("柱"));
    EXPECT_EQ(form.CtrlGrid1->Cells(1, 3), QStringLiteral("keep"));
    EXPECT_EQ(form.CtrlGrid1->Cells(0, 20), QStringLiteral("20"));

    // A text holding a double quote is refused by name, for saving and for running.
    form.CtrlGrid1->SetCells(1, 5, QStringLiteral("a\"b"));
    const QString saved = folder.P("saved");
    shown->files = {saved};
    form.SpeedButton5Click();
    EXPECT_FALSE(QFile::exists(saved + QStringLiteral(".txt")));
    // The message ends with the number of the grid row at fault.
    EXPECT_TRUE(shown->shown.last().endsWith(QStringLiteral("5")));
    // Files are chosen first so that the run is refused for the quote and not for an empty list.
    form.SpeedButton1Click();
    form.Button7Click();
    EXPECT_FALSE(form.f_mohan);
    EXPECT_TRUE(share.MyMemostr.isEmpty());
    form.CtrlGrid1->SetCells(1, 5, QString());

    // The file name scripted before the refused attempt serves this save, and .txt is added to it.
    form.SpeedButton5Click();
    ASSERT_TRUE(QFile::exists(saved + QStringLiteral(".txt")));
    TFpri1 reader(share.get(), folder.dir.path());
    shown->files = {saved + QStringLiteral(".txt")};
    reader.SpeedButton4Click();
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(reader.CtrlGrid1->Cells(c, r), form.CtrlGrid1->Cells(c, r)) << r << "," << c;

    shown->answers = {MsgAnswer::Yes};
    form.Button7Click();
    EXPECT_TRUE(form.f_mohan);
    // Empty grid rows give no line. The lower-case mark read from the file comes out as &H&, and
    // an empty replacement leaves nothing between its blank and its closing quote.
    EXPECT_EQ(share.MyMemostr, (QStringList{QStringLiteral("&H& 壁\" 外壁\"1\""), QStringLiteral("&H& 柱\" 主柱\"2\""),
                                            QStringLiteral("&H& keep\" \"0\"")}));
    ASSERT_EQ(share.FRenf.size(), 4u);
    EXPECT_EQ(share.FRenf[2].ren_fneme, folder.P("c_big.kdv"));
    // Source and target are the same path here, unlike in a conversion to another type.
    EXPECT_EQ(share.FRenf[2].ren_flfname, folder.P("c_big.kdv"));
  }
  // Closing keeps the rows for the next opening; "クリア" empties them.
  ASSERT_EQ(share.MyFhenmozi.size(), 20);
  TFpri1 next(share.get(), folder.dir.path());
  EXPECT_EQ(next.CtrlGrid1->Cells(2, 1), QStringLiteral("外壁"));
  EXPECT_EQ(next.CtrlGrid1->Cells(0, 1), QStringLiteral(" 1"));
  next.CtrlGrid1Click();
  EXPECT_EQ(next.CtrlGrid1->GetControl(3, 7), next.ComboBox2);
  next.SpeedButton6Click();
  // The shared rows are emptied at once, while the dialog is still open.
  EXPECT_TRUE(share.MyFhenmozi.isEmpty());
  EXPECT_TRUE(next.CtrlGrid1->Cells(1, 1).isEmpty());
  // Column 0 holds the row numbers, padded to two places, and clearing must leave them in place.
  EXPECT_EQ(next.CtrlGrid1->Cells(0, 1), QStringLiteral(" 1"));
}

}  // namespace
}  // namespace kelvo
