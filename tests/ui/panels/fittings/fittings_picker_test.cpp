// The fittings picker "建具選択" and the line-symbol picker "線記号変形を開く" on hand-made
// definition files in temporary folders: list items and list names, counting, pages of numbered
// entries, selection, closing, and the line-symbol choice written to its settings.
#include "canvas/commands/command_board.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/test_paths.h"
#include "ui/panels/fittings/fittings_picker.h"
#include "ui/panels/fittings/line_symbol_picker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Writes `text` (given in UTF-8) in CP932, as definition files are written.
void Write(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ToCp932(QString::fromUtf8(text)));
}

// A plan definition of `count` fittings named "F1".."Fn", each one line across its width, with
// the title line `title`.
QByteArray PlanFittings(int count, const QByteArray& title = "#試験用") {
  QByteArray text = title + "\r\n" + QByteArray::number(count) + "\r\n990\r\n";
  for (int k = 1; k <= count; ++k) text += "2 F" + QByteArray::number(k) + "\r\n1 2 0 0 0 70 1 1\r\n991\r\n";
  return text;
}

struct Board : test::CommandBoard {
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  QString File(const QString& name) const { return dir.filePath(name); }
};

// A fittings picker on the board's folder with a grid of 2 × 2.
std::unique_ptr<TFtataiew1> Picker(Board& b, int columns = 2, int rows = 2) {
  auto p = std::make_unique<TFtataiew1>(*b.box);
  p->DrawGrid1->resize(400, 400);
  p->SetFolder(b.dir.path());
  p->ComboBox1->setCurrentIndex(columns - 1);
  p->ComboBox2->setCurrentIndex(rows - 1);
  p->RestartPage(true);
  return p;
}

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

TEST(FittingsPicker, PagesOfNumberedEntriesEndWithAnEmptyPageOnAnExactMultiple) {
  struct Case {
    int fittings, page;
    int spinnerMax;
    size_t cells;
  };
  const Case cases[] = {{8, 0, 2, 4}, {8, 1, 2, 4}, {8, 2, 2, 0}, {3, 0, 0, 3}, {6, 1, 1, 2}};
  for (const Case& c : cases) {
    Board b;
    Write(b.File(QStringLiteral("door_JW_OPT1.dat")), PlanFittings(c.fittings));
    auto p = Picker(b);
    EXPECT_EQ(p->All_TateKazu, c.fittings);
    EXPECT_EQ(p->UpDown1->maximum(), c.spinnerMax) << c.fittings;
    p->UpDown1->setValue(c.page);
    ASSERT_EQ(p->MyZuRec.size(), c.cells) << c.fittings << " page " << c.page;
    EXPECT_EQ(p->All_TateKazuup, c.cells);
    if (c.cells > 0) {
      EXPECT_EQ(p->MyZuRec[0].FileName, QStringLiteral("F%1").arg(c.page * 4 + 1));
      EXPECT_TRUE(p->MyZuRec[0].loaded);
    }
  }
}

TEST(FittingsPicker, SelectionGivesTheNumberInTheFileAndABlankCellClearsIt) {
  Board b;
  Write(b.File(QStringLiteral("door_JW_OPT1.dat")), PlanFittings(6));
  auto p = Picker(b);
  p->UpDown1->setValue(1);
  p->SelectCell(0, 0);
  EXPECT_EQ(p->Sentaku_No, 5);
  EXPECT_EQ(p->SelectFileName, b.File(QStringLiteral("door_JW_OPT1.dat")));
  p->SelectCell(1, 0);
  EXPECT_EQ(p->Sentaku_No, 6);
  // The page holds two fittings: its third cell is blank.
  p->SelectCell(0, 1);
  EXPECT_EQ(p->Sen_index, -1);
  EXPECT_TRUE(p->SelectFileName.isEmpty());
  p->SpeedButton1->click();
  EXPECT_EQ(b.dialogs->shown, QStringList{QStringLiteral("図形が選択されていません！")});
  EXPECT_EQ(p->result(), 0);

  // A right release does nothing; a double click closes on the release with the selection.
  p->UpDown1->setValue(0);
  const QPoint cell = p->DrawGrid1->CellRect(1, 1).center();
  Mouse(p->DrawGrid1, QEvent::MouseButtonPress, Qt::RightButton, cell);
  Mouse(p->DrawGrid1, QEvent::MouseButtonRelease, Qt::RightButton, cell);
  EXPECT_EQ(p->result(), 0);
  Mouse(p->DrawGrid1, QEvent::MouseButtonPress, Qt::LeftButton, cell);
  Mouse(p->DrawGrid1, QEvent::MouseButtonRelease, Qt::LeftButton, cell);
  EXPECT_EQ(p->result(), 0);
  Mouse(p->DrawGrid1, QEvent::MouseButtonDblClick, Qt::LeftButton, cell);
  Mouse(p->DrawGrid1, QEvent::MouseButtonRelease, Qt::LeftButton, cell);
  EXPECT_EQ(p->result(), int(QDialog::Accepted));
  EXPECT_EQ(p->Sentaku_No, 4);
  // "ｷｬﾝｾﾙ" empties the result.
  p->SpeedButton2->click();
  EXPECT_TRUE(p->SelectFileName.isEmpty());
}

TEST(FittingsPicker, ListItemsKeepTheirFilesApartFromTheirTexts) {
  Board b;
  // 14 and 20 characters.
  const QString fourteen = QStringLiteral("ab_JW_OPT1.dat");
  ASSERT_EQ(fourteen.size(), 14);
  const QString longName = QStringLiteral("longname_JW_OPT1.dat");
  ASSERT_EQ(longName.size(), 20);
  Write(b.File(fourteen), PlanFittings(2, "# 扉"));
  Write(b.File(longName), PlanFittings(3, "x#  窓 "));
  Write(b.File(QStringLiteral("other_JW_OPT2.dat")), PlanFittings(1));
  Write(b.File(QStringLiteral("notes_JW_OPT1.txt")), PlanFittings(1));
  auto p = Picker(b);
  ASSERT_EQ(p->ComboBox3->count(), 2);
  EXPECT_EQ(p->ComboBox3->itemText(0), QStringLiteral("ab_JW_OPT1.dat [") + QStringLiteral("扉").leftJustified(20) + u']');
  EXPECT_TRUE(p->ComboBox3->itemText(1).startsWith(longName + QStringLiteral(" [#  窓")));
  EXPECT_EQ(p->ItemFile(0), b.File(fourteen));
  EXPECT_EQ(p->ItemFile(1), b.File(longName));
  // The long name opens: its fittings are counted and chosen from its own file.
  p->ComboBox3->setCurrentIndex(1);
  emit p->ComboBox3->activated(1);
  EXPECT_EQ(p->All_TateKazu, 3);
  EXPECT_EQ(settings().RFirstData5.TateCombo_List_Ban, 1);
  p->SelectCell(0, 0);
  EXPECT_EQ(p->SelectFileName, b.File(longName));
}

TEST(FittingsPicker, ListNames) {
  Board b;
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"  #  扉の一覧  \r\n1\r\n", "扉の一覧"},       // "#" first: the rest, trimmed
      {"1\r\nab#cd \r\n#second\r\n", "b#cd"},         // "#" later: still cut from the second character
      {"1\r\n990\r\n", ""},                             // no "#" line
      {"", ""},                                          // empty file
  };
  int i = 0;
  for (const Case& c : cases) {
    const QString path = b.File(QStringLiteral("n%1_JW_OPT1.dat").arg(i++));
    Write(path, QByteArray(c.text));
    EXPECT_EQ(TFtataiew1::ReadListName(path), QString::fromUtf8(c.name)) << c.text;
  }
  EXPECT_EQ(TFtataiew1::ReadListName(b.File(QStringLiteral("missing.dat"))), QString());
}

TEST(FittingsPicker, RememberedListPositionAndViews) {
  Board b;
  Write(b.File(QStringLiteral("a_JW_OPT1.dat")), PlanFittings(2));
  Write(b.File(QStringLiteral("b_JW_OPT1.dat")), PlanFittings(5));
  Write(b.File(QStringLiteral("c_JW_OPT3.dat")), PlanFittings(1));
  settings().RFirstData5.TateCombo_List_Ban = 1;
  {
    auto p = Picker(b);
    EXPECT_EQ(p->ComboBox3->currentIndex(), 1);
    EXPECT_EQ(p->All_TateKazu, 5);
  }
  // Beyond the list: item 0.
  settings().RFirstData5.TateCombo_List_Ban = 7;
  auto p = Picker(b);
  EXPECT_EQ(p->ComboBox3->currentIndex(), 0);
  EXPECT_EQ(p->All_TateKazu, 2);
  EXPECT_TRUE(p->SpeedButton3->isChecked());
  // The elevation view lists only its own files and goes to 4 × 4.
  p->SpeedButton5->click();
  EXPECT_EQ(settings().RFirstData5.Tate_Type, 2);
  ASSERT_EQ(p->ComboBox3->count(), 1);
  EXPECT_TRUE(p->ComboBox3->itemText(0).startsWith(QStringLiteral("c_JW_OPT3.dat ")));
  EXPECT_EQ(p->w_bunkazu, 4);
  EXPECT_EQ(p->h_bunkazu, 4);
  EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("4"));
  // Plan and section come with 3 × 6.
  p->SpeedButton4->click();
  EXPECT_EQ(p->ComboBox3->count(), 0);
  EXPECT_EQ(p->All_TateKazu, 0);
  EXPECT_EQ(p->w_bunkazu, 3);
  EXPECT_EQ(p->h_bunkazu, 6);
  EXPECT_EQ(TFtataiew1::ViewGrid(0), QSize(3, 6));
}

TEST(FittingsPicker, AFittingThatCannotBeBuiltLeavesItsCellBlankAndThePageGoesOn) {
  Board b;
  // Fitting 2 names a layer "S" that is no layer digit.
  Write(b.File(QStringLiteral("bad_JW_OPT1.dat")),
        "#t\r\n3\r\n990\r\n2 A\r\n1 2 0 0 0 70 1 1\r\n991\r\n2 B\r\n1 2 0 0 0 70 1 1 S\r\n991\r\n2 C\r\n1 2 0 0 0 70 1 1\r\n991\r\n");
  auto p = Picker(b);
  ASSERT_EQ(p->MyZuRec.size(), 3u);
  EXPECT_TRUE(p->MyZuRec[0].loaded);
  EXPECT_FALSE(p->MyZuRec[1].loaded);
  EXPECT_TRUE(p->MyZuRec[2].loaded);
  EXPECT_EQ(p->MyZuRec[2].FileName, QStringLiteral("C"));
  EXPECT_TRUE(p->StatusPanel1->text().contains(QStringLiteral("bad_JW_OPT1.dat"))) << p->StatusPanel1->text().toStdString();
  // Painting the blank cell and the others works; the selected cell is teal.
  p->SelectCell(0, 0);
  QImage img(400, 400, QImage::Format_RGB32);
  p->DrawGrid1->render(&img);
  const QRect cell = p->DrawGrid1->CellRect(0, 0);
  EXPECT_EQ(img.pixelColor(cell.left() + 1, cell.bottom() - 1), QColor(0, 128, 128));
  // A folder that does not exist lists nothing.
  p->SetFolder(b.File(QStringLiteral("missing")));
  EXPECT_EQ(p->ComboBox3->count(), 0);
  EXPECT_EQ(p->All_TateKazu, 0);
  EXPECT_TRUE(p->MyZuRec.empty());
}

// ---- The line-symbol picker

TEST(LineSymbolPicker, ListsTheLineSymbolFolderAndOkWritesTheSettings) {
  Board b;
  ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("definitions/symbol.txt")), b.File(QStringLiteral("kigo_door.txt"))));
  ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("definitions/symbol.txt")), b.File(QStringLiteral("kigo_mark.txt"))));
  // Files of a home folder that are no line-symbol definitions are left out: an empty file, a
  // shell's start-up file (a "#" first line, but no symbol count), notes and a binary file.
  Write(b.File(QStringLiteral("a_empty.txt")), "");
  Write(b.File(QStringLiteral(".bashrc")), "# ~/.bashrc: executed by bash(1)\n\ncase $- in\n  *i*) ;;\nesac\n# 99 lines\n");
  Write(b.File(QStringLiteral("notes.txt")), "1\n99\n0 0 1 1\n");
  Write(b.File(QStringLiteral("picture.png")), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  settings().RFirstData18.senki_index = 1;
  TFsenkigo p(*b.box);
  p.DrawGrid1->resize(400, 400);
  p.SetFolder(b.dir.path());
  ASSERT_EQ(p.ComboBox3->count(), 2);
  EXPECT_TRUE(p.ComboBox3->itemText(0).startsWith(QStringLiteral("kigo_door.txt [線記号テスト")));
  EXPECT_TRUE(p.ComboBox3->itemText(1).startsWith(QStringLiteral("kigo_mark.txt [線記号テスト")));
  EXPECT_EQ(p.ComboBox3->currentIndex(), 1);
  EXPECT_EQ(p.All_TateKazu, 1);
  ASSERT_EQ(p.MyZuRec.size(), 1u);
  EXPECT_EQ(p.MyZuRec[0].FileName, QStringLiteral("扉記号"));
  // "OK" without a selection warns; with one it records the choice.
  p.SpeedButton1->click();
  EXPECT_EQ(b.dialogs->shown, QStringList{QStringLiteral("図形が選択されていません！")});
  EXPECT_FALSE(p.KakuteiHan);
  p.SelectCell(0, 0);
  // A right release over the grid runs "OK".
  Mouse(p.DrawGrid1, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
  EXPECT_TRUE(p.KakuteiHan);
  EXPECT_EQ(p.result(), int(QDialog::Accepted));
  const RFirstData18Rec& r = settings().RFirstData18;
  EXPECT_EQ(r.SenkiFileName, b.File(QStringLiteral("kigo_mark.txt")));
  EXPECT_EQ(r.senki_ban, 1);
  EXPECT_EQ(r.senki_index, 1);
  // No file chosen counts no symbols: a blank grid, no selection possible.
  p.ComboBox3->setCurrentIndex(-1);
  emit p.ComboBox3->activated(-1);
  EXPECT_EQ(p.All_TateKazu, 0);
  EXPECT_TRUE(p.MyZuRec.empty());
  p.SelectCell(0, 0);
  EXPECT_EQ(p.Sen_index, -1);
}

TEST(LineSymbolPicker, CancelRecordsNothing) {
  Board b;
  ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("definitions/symbol.txt")), b.File(QStringLiteral("s.txt"))));
  settings().RFirstData18.SenkiFileName = QStringLiteral("before");
  TFsenkigo p(*b.box);
  p.SetFolder(b.dir.path());
  p.SelectCell(0, 0);
  p.SpeedButton2->click();
  EXPECT_FALSE(p.KakuteiHan);
  EXPECT_EQ(settings().RFirstData18.SenkiFileName, QStringLiteral("before"));
  EXPECT_EQ(p.w_bunkazu, 4);
  EXPECT_EQ(p.ComboBox1->count(), 6);
  EXPECT_EQ(p.ComboBox2->count(), 7);
}

}  // namespace
}  // namespace kelvo
