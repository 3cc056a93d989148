// The batch text editor driven by events: the opener's protocol, cell editing keys, replace,
// reverse and undo, the calculation sheet, the clipboard, the editor's menu and the side views
// (the main drawing, a drawing file that may be damaged, a clipboard picture).
#include "canvas/canvas_widget.h"
#include "canvas/commands/text/text_commit.h"
#include "files/native_file.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/layer_bar.h"
#include "ui/panels/text/batch_text_editor.h"
#include "ui/panels/text/string_replace_dialog.h"

#include "ui/controls/widget_events.h"
#include "support/qstring_print.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Click;
using test::KeyClick;
using test::TypeText;

QStringList Strings(std::initializer_list<const char16_t*> l) {
  QStringList out;
  for (const char16_t* s : l) out << QString::fromUtf16(s);
  return out;
}

// An editor shown with its texts, the cell editor on the first row.
struct EditorBoard {
  Thenko1 editor;
  explicit EditorBoard(const QStringList& texts, TcadBox* main = nullptr) : editor(main) {
    editor.resize(900, 500);
    editor.moziyomu(texts);
    editor.show();
    QApplication::setActiveWindow(&editor);
    QCoreApplication::processEvents();
  }
  QStringList Texts() const { return editor.Texts(); }
};

QAction* Item(QMenu& menu, const QString& text) {
  for (QAction* a : menu.actions())
    if (a->text() == text) return a;
  return nullptr;
}

// Answers the replacement dialog with these strings and rules.
std::function<int(QDialog&)> AnswerReplace(const QString& before, const QString& after, bool widthSensitive,
                                           bool cancel = false, QString* shownBefore = nullptr) {
  return [=](QDialog& form) {
    auto& d = dynamic_cast<TFHenkan1&>(form);
    if (shownBefore) *shownBefore = d.Edit1->text();
    d.Edit1->setText(before);
    d.Edit2->setText(after);
    if (d.CheckBox2->isChecked() != widthSensitive) d.CheckBox2->click();
    (cancel ? d.Button2 : d.Button1)->click();
    return d.result();
  };
}

TEST(BatchTextEditor, OpenerGetsTheGridsTextsBackOnlyWhenOkIsShown) {
  EditorBoard b(Strings({u"one", u"two"}));
  Thenko1& e = b.editor;
  EXPECT_EQ(e.CtrlGrid1->Cells(0, 0), QStringLiteral("1"));
  EXPECT_EQ(e.CtrlGrid1->Cells(0, 1), QStringLiteral("2"));
  EXPECT_EQ(e.StatusPanels[0]->text(), QStringLiteral("文字数=2"));
  EXPECT_EQ(e.StatusPanels[1]->text(), QStringLiteral("挿入"));
  // Typing in the cell editor, then Down back to the grid and to the next row.
  ASSERT_EQ(e.CtrlGrid1->ShownControl(), e.Edit1);
  e.Edit1->setFocus();
  e.Edit1->end(false);
  TypeText(e.Edit1, QStringLiteral("!"));
  KeyClick(e.Edit1, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), e.CtrlGrid1);
  Click(e.ButtonOk, e.ButtonOk->rect().center());
  EXPECT_TRUE(e.Han);
  QStringList texts = Strings({u"a", u"b"});
  e.mozihaku(texts);
  EXPECT_EQ(texts, Strings({u"one!", u"two"}));

  // An empty list: no grid, no OK, nothing written back.
  Thenko1 empty;
  empty.moziyomu({});
  empty.show();
  EXPECT_TRUE(empty.CtrlGrid1->isHidden());
  EXPECT_TRUE(empty.ButtonOk->isHidden());
  QStringList untouched = Strings({u"x"});
  empty.mozihaku(untouched);
  EXPECT_EQ(untouched, Strings({u"x"}));
}

TEST(BatchTextEditor, CellEditorKeysSwitchOverwriteTypingAndTheFocus) {
  EditorBoard b(Strings({u"abc", u"def"}));
  Thenko1& e = b.editor;
  // Right in the grid hands the focus to the editor.
  e.CtrlGrid1->setFocus();
  KeyClick(e.CtrlGrid1, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), e.Edit1);
  KeyClick(e.Edit1, Qt::Key_Insert);
  EXPECT_TRUE(e._uwagaki);
  EXPECT_EQ(e.StatusPanels[1]->text(), QStringLiteral("上書き"));
  e.Edit1->home(false);
  TypeText(e.Edit1, QStringLiteral("X"));
  EXPECT_EQ(e.Edit1->text(), QStringLiteral("Xbc"));  // the character after the caret replaced
  // Enter ends overwrite typing and returns to the grid with the cell written.
  KeyClick(e.Edit1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_FALSE(e._uwagaki);
  EXPECT_EQ(e.StatusPanels[1]->text(), QStringLiteral("挿入"));
  EXPECT_EQ(QApplication::focusWidget(), e.CtrlGrid1);
  EXPECT_EQ(e.CtrlGrid1->Cells(1, 0), QStringLiteral("Xbc"));
}

TEST(BatchTextEditor, ReplaceReverseAndUndo) {
  ScopedScriptedDialogs scripted;
  EditorBoard b(Strings({u"a1", u"Ａ1", u"ABC123", u"x", u"y"}));
  Thenko1& e = b.editor;
  // Width not told apart: matched texts come back in full width, the others as they were.
  scripted->onModal = AnswerReplace(QStringLiteral("Ａ"), QStringLiteral("B"), false);
  e.ButtonReplace->click();
  EXPECT_EQ(b.Texts(), Strings({u"B１", u"B１", u"BＢＣ１２３", u"x", u"y"}));
  EXPECT_EQ(e.Mae_str, QStringLiteral("Ａ"));
  EXPECT_EQ(e.Ato_str, QStringLiteral("B"));
  e.ButtonUndo->click();
  EXPECT_EQ(b.Texts(), Strings({u"a1", u"Ａ1", u"ABC123", u"x", u"y"}));
  // Width told apart: only the full-width text changes; the dialog shows the last strings.
  QString shown;
  scripted->onModal = AnswerReplace(QStringLiteral("Ａ"), QStringLiteral("B"), true, false, &shown);
  e.ButtonReplace->click();
  EXPECT_EQ(shown, QStringLiteral("Ａ"));
  EXPECT_EQ(b.Texts(), Strings({u"a1", u"B1", u"ABC123", u"x", u"y"}));
  // An empty string after, or "ｷｬﾝｾﾙ", changes nothing (the strings are kept all the same).
  scripted->onModal = AnswerReplace(QStringLiteral("x"), QString(), true);
  e.ButtonReplace->click();
  scripted->onModal = AnswerReplace(QStringLiteral("x"), QStringLiteral("z"), true, true);
  e.ButtonReplace->click();
  EXPECT_EQ(e.Ato_str, QStringLiteral("z"));
  EXPECT_EQ(b.Texts(), Strings({u"a1", u"B1", u"ABC123", u"x", u"y"}));
  // Reverse: 1<->5, 2<->4, 3 stays; undo gives the order back.
  e.ButtonReverse->click();
  EXPECT_EQ(b.Texts(), Strings({u"y", u"x", u"ABC123", u"B1", u"a1"}));
  e.ButtonUndo->click();
  EXPECT_EQ(b.Texts(), Strings({u"a1", u"B1", u"ABC123", u"x", u"y"}));
}

TEST(BatchTextEditor, CalculationSheetFillsTheGridAndReportsNgUndoGoesBehindIt) {
  ScopedSettings settings;
  settings.get().textOutput.DigitsChoice = 3;
  settings.get().textOutput.RoundingChoice = 1;
  ScopedScriptedDialogs scripted;
  EditorBoard b(Strings({u"2/3 =", u"1-1 ="}));
  Thenko1& e = b.editor;
  e.ButtonCalc->click();
  EXPECT_EQ(b.Texts(), Strings({u"2/3 =0.666", u"1-1 =0"}));
  EXPECT_EQ(scripted->shown, QStringList{QStringLiteral("判定にNGが有るか、０の結果が有ります。")});
  // "元に戻す" returns to the state before the last replace, reverse or opening.
  e.ButtonUndo->click();
  EXPECT_EQ(b.Texts(), Strings({u"2/3 =", u"1-1 ="}));
}

TEST(BatchTextEditor, ClipboardCopyAndTheEditorMenu) {
  ScopedMemoryClipboard cb;
  EditorBoard b(Strings({u"ab", u"cd"}));
  Thenko1& e = b.editor;
  e.ButtonCopy->click();
  EXPECT_EQ(cb->text(), QStringLiteral("ab\ncd\n"));

  // Width and case conversions on the selection.
  e.Edit1->setText(QStringLiteral("abＣＤ"));
  struct Step {
    const char16_t* item;
    int start, length;
    const char16_t* want;
  } steps[] = {
      {u"小文字→大文字", 0, 2, u"ABＣＤ"},
      {u"全角→半角", 2, 2, u"ABCD"},
      {u"半角→全角", 0, 1, u"ＡBCD"},
      // A selection that starts in full width comes back in full width.
      {u"大文字→小文字", 0, 4, u"ａｂｃｄ"},
  };
  for (const Step& s : steps) {
    e.Edit1->setSelection(s.start, s.length);
    QMenu menu;
    e.FillEditorMenu(menu);
    QAction* a = Item(menu, QString::fromUtf16(s.item));
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_EQ(e.Edit1->text(), QString::fromUtf16(s.want)) << QString::fromUtf16(s.item).toStdString();
  }
  // The status line's text: offered only when there is one, pasted, the clipboard kept.
  {
    QMenu menu;
    e.FillEditorMenu(menu);
    EXPECT_FALSE(Item(menu, QStringLiteral("ステータスバーの文字を貼り付け"))->isEnabled());
  }
  e.StatusPanels[2]->setText(QStringLiteral("室名"));
  cb->setText(QStringLiteral("kept"));
  e.Edit1->setText(QStringLiteral("x"));
  e.Edit1->end(false);
  QMenu menu;
  e.FillEditorMenu(menu);
  QAction* paste = Item(menu, QStringLiteral("ステータスバーの文字を貼り付け"));
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(e.Edit1->text(), QStringLiteral("x室名"));
  EXPECT_EQ(cb->text(), QStringLiteral("kept"));
}

// A canvas holding two texts, the first one selected.
struct MainBoard {
  CanvasWidget canvas;
  TcadBox& box = canvas.core();
  MainBoard() {
    canvas.resize(400, 300);
    for (Rmoziretu2& s : box.FMyMoziRetu()) {
      s.Haba = 200;  // 20 mm: a click on the fitted view lands inside the frame
      s.takasa = 200;
      s.Pitch = 10;
    }
    Text(QStringLiteral("室名"), 10, 10);
    Text(QStringLiteral("寝室"), 100, 100);
    box.MyDraw1().Fdata[0].flg = 1;
  }
  void Text(const QString& s, double x, double y) {
    Rdata t;
    t.ztyp = DrMozi;
    t.mx1 = t.mx2 = x;
    t.my1 = t.my2 = y;
    t.no = 4;
    t.col = 2;
    MoziAddAndRefresh(box, t, s, true);
  }
  QStringList Strings() {
    QStringList out;
    const Tdrawinp& st = box.drawing().store;
    for (const Rdata& d : st.Fdata)
      if (d.ztyp == DrMozi) out << st.FStrList.at(d.s);
    return out;
  }
};

TEST(BatchTextEditor, SelectedTextsAreEditedAndWrittenBackOnOk) {
  for (const bool ok : {true, false}) {
    MainBoard m;
    ScopedScriptedDialogs scripted;
    QStringList seen;
    scripted->onModal = [&](QDialog& form) {
      auto& e = dynamic_cast<Thenko1&>(form);
      seen = e.Texts();
      e.CtrlGrid1->SetCells(1, 0, QStringLiteral("居間"));
      (ok ? e.ButtonOk : e.ButtonCancel)->click();
      return e.result();
    };
    EXPECT_TRUE(EditSelectedTexts(m.box, nullptr));
    EXPECT_EQ(seen, QStringList{QStringLiteral("室名")});
    QStringList now = m.Strings();
    now.sort();
    QStringList want = ok ? Strings({u"居間", u"寝室"}) : Strings({u"室名", u"寝室"});
    want.sort();
    EXPECT_EQ(now, want);
  }
  // Nothing selected: the editor does not open.
  MainBoard m;
  m.box.MyDraw1().Fdata[0].flg = 0;
  ScopedScriptedDialogs scripted;
  bool opened = false;
  scripted->onModal = [&](QDialog&) {
    opened = true;
    return 0;
  };
  EXPECT_FALSE(EditSelectedTexts(m.box, nullptr));
  EXPECT_FALSE(opened);
}

TEST(BatchTextEditor, ViewerShowsTheDrawingAndAClickedTextGoesToTheStatusLine) {
  MainBoard m;
  EditorBoard b(Strings({u"a"}), &m.box);
  Thenko1& e = b.editor;
  e.ButtonDrawing->click();
  QCoreApplication::processEvents();
  ASSERT_FALSE(e.cadv1->isHidden());
  TcadBox& v = e.cadv1->core();
  EXPECT_NE(&v.drawing(), &m.box.drawing());
  ASSERT_EQ(v.drawing().store.Fdata.size(), 2u);
  // A click on the second text names it on the status line.
  const Rdata& t = v.drawing().store.Fdata[1];
  const QPoint at(v.WorldToPixelX((t.mx1 + t.mx2) / 2), v.WorldToPixelY(t.my1 + 10));
  Click(e.cadv1, at);
  EXPECT_EQ(e.StatusPanels[2]->text(), QStringLiteral("寝室"));
  EXPECT_TRUE(v.Caption.isEmpty());
  // The main drawing is not touched by the viewer.
  EXPECT_EQ(m.Strings(), Strings({u"室名", u"寝室"}));
}

// The viewer has a group/layer bar of its own: it shows the viewed drawing's layer states, and a
// layer hidden on it is hidden in the viewer only.
TEST(BatchTextEditor, ViewerBarHidesLayersOfTheViewerOnly) {
  MainBoard m;
  m.box.MyDraw1().Fdata[1].lay = 1;  // "寝室" on layer 1
  EditorBoard b(Strings({u"a"}), &m.box);
  Thenko1& e = b.editor;
  e.ButtonDrawing->click();
  QCoreApplication::processEvents();
  auto* bar = e.findChild<TLeiya*>(QStringLiteral("mylay"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  TcadBox& v = e.cadv1->core();
  EXPECT_EQ(v.drawing().store.FRead_Check[1], OON2);
  EXPECT_EQ(bar->leyson[0][1], 2);  // the bar marks layer 1 as holding texts
  Click(bar, QPoint(1 * 23 + 10, 10));  // layer 1: editable -> hidden
  EXPECT_EQ(v.drawing().store.FRead_Check[1], OFF);
  EXPECT_EQ(m.box.drawing().store.FRead_Check[1], OON2);  // the main drawing keeps its layer
  // A click where the hidden text was reads nothing now.
  const Rdata& t = v.drawing().store.Fdata[1];
  Click(e.cadv1, QPoint(v.WorldToPixelX((t.mx1 + t.mx2) / 2), v.WorldToPixelY(t.my1 + 10)));
  EXPECT_NE(e.StatusPanels[2]->text(), QStringLiteral("寝室"));
}

TEST(BatchTextEditor, ADrawingFileIsReadThroughTheReadersChecksABadOneLeavesTheViewerEmpty) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("good.kdv"));
  const QString bad = dir.filePath(QStringLiteral("bad.kdv"));
  {
    MainBoard m;
    ASSERT_TRUE(Qz_save_bk(good, m.box.drawing()).ok);
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    bytes.truncate(bytes.size() / 2);
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  ScopedScriptedDialogs scripted;
  EditorBoard b(Strings({u"a"}));
  Thenko1& e = b.editor;
  scripted->files = {good};
  e.ButtonOpen->click();
  EXPECT_EQ(e.cadv1->core().drawing().store.Fdata.size(), 2u);
  // Only the file choice was shown.
  EXPECT_EQ(scripted->shown, QStringList{QStringLiteral("図面を開く")});
  scripted->files = {bad};
  e.ButtonOpen->click();
  EXPECT_TRUE(e.cadv1->core().drawing().store.Fdata.empty());
  ASSERT_EQ(scripted->shown.size(), 3);  // the choice and the message
  EXPECT_FALSE(scripted->shown.at(2).isEmpty());
  // Cancelling the file choice leaves the viewer as it is.
  scripted->files = {std::nullopt};
  e.ButtonOpen->click();
  EXPECT_EQ(scripted->shown.size(), 4);
}

TEST(BatchTextEditor, ClipboardPictureShownOnlyWhenThereIsOne) {
  ScopedMemoryClipboard cb;
  EditorBoard b(Strings({u"a"}));
  Thenko1& e = b.editor;
  e.ButtonPicture->click();
  EXPECT_FALSE(e.c_han);
  EXPECT_TRUE(e.Panel1->isHidden());
  // A damaged bitmap shows nothing either.
  cb->formats.insert(QStringLiteral("image/png"), QByteArray("\x89PNG broken", 11));
  e.ButtonPicture->click();
  EXPECT_FALSE(e.c_han);
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  cb->formats.insert(QStringLiteral("image/png"), png);
  e.ButtonPicture->click();
  EXPECT_TRUE(e.c_han);
  EXPECT_FALSE(e.Panel1->isHidden());
  EXPECT_EQ(e.Image1->pixmap().size(), QSize(30, 20));
  EXPECT_NEAR(e.Splitter1->sizes().value(0), e.width() * 2 / 5, 2 * e.Splitter1->handleWidth());
  // A metafile comes as its SVG stand-in.
  Thenko1 other;
  other.resize(500, 300);
  other.show();
  cb->formats.insert(QStringLiteral("image/svg+xml"),
                     QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='10'><rect width='40' "
                                "height='10' fill='blue'/></svg>"));
  other.ButtonPicture->click();
  EXPECT_TRUE(other.c_han);
  EXPECT_EQ(other.Image1->pixmap().size(), QSize(40, 10));
}

}  // namespace
}  // namespace kelvo
