// The bulk text editor driven by events: what output and "閉じる" hand to the window, the tab
// width and its column spacing, registered strings with "..", replace, undo after a calculation,
// the remembered text of the next opening, files and [memoset]; and the special-text panel's
// flow from the handed-over lines to the table in the copy buffer.
#include "calc_objects/areas/aggregation_engine.h"
#include "canvas/canvas_widget.h"
#include "canvas/commands/text_board.h"
#include "canvas/commands/areas/wall_quantity_commands.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/bulk_input_editor.h"

#include "ui/panels/calculators/cmq_forms.h"
#include "ui/panels/text/text_print_preview.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/drawing_view_pane.h"
#include "ui/panels/text/registered_strings_dialog.h"
#include "ui/panels/calculators/section_catalogue_dialog.h"
#include "ui/panels/text/string_replace_dialog.h"
#include "ui/panels/common/panel_test_host.h"
#include "ui/panels/text/text_input_edits.h"

#include "ui/controls/widget_events.h"
#include "support/qstring_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::KeyClick;
using test::TypeText;

// Drives the bulk text editor with simulated keys and clicks and checks the lines, settings and
// files it leaves behind. A test builds a host first and then one or more TFmemo1 windows on it;
// text handed over by one window stays in BulkTextLines() for the next. The text board is the
// first base because its box must exist before the panel host is built on it. The temporary
// directory serves as the program folder, and the scripted dialogs answer modal forms, file
// choices and messages, so answers must be set before the click that needs them.
struct EditorHost : test::TextBoard, test::PanelTestHost {
  QTemporaryDir dir;
  bool writable = true;
  ScopedScriptedDialogs dialogs;
  EditorHost() : test::PanelTestHost(*box) {}
  QString ProgramFolder() const override { return dir.path() + QLatin1Char('/'); }
  bool ProgramFolderWritable() const override { return writable; }
};

// Types lines into the editor: characters, TAB and Enter as keys.
void TypeLines(QPlainTextEdit* m, const QStringList& lines) {
  m->setFocus();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Enter goes between lines and not after the last, so the cursor stays at the end of the last
    // line. An empty entry adds nothing but its line break.
    if (i > 0) KeyClick(m, Qt::Key_Return, QStringLiteral("\r"));
    for (const QChar c : lines[i]) {
      if (c == u'\t')
        KeyClick(m, Qt::Key_Tab, QStringLiteral("\t"));
      else
        KeyClick(m, 0, QString(c));
    }
  }
}

void Press(QToolButton* b) { test::Click(b, QPoint(3, 3)); }

// Selects from (line a, column ca) to (line b, column cb).
void Select(QPlainTextEdit* m, int a, int ca, int b, int cb) {
  QTextCursor c(m->document()->findBlockByNumber(a));
  // Cursor positions count through the whole document, with one position for each line break. In
  // "ab", "", "  cd  " the third line starts at 4, so selecting up to column 6 ends at 10. The
  // columns are added unchecked and must lie within their lines.
  c.setPosition(c.position() + ca);
  const QTextBlock end = m->document()->findBlockByNumber(b);
  // KeepAnchor leaves the anchor at the first position; without it the cursor would just move and
  // select nothing.
  c.setPosition(end.position() + cb, QTextCursor::KeepAnchor);
  m->setTextCursor(c);
}

TEST(BulkInputEditor, OutputHandsOverTheLinesOrTheTrimmedSelection) {
  struct Case {
    bool select, close;
    QStringList want;
    bool yes;
  } cases[] = {
      {false, false, {"ab", "", "  cd  "}, true},
      {true, false, {"ab", "cd"}, true},
      {false, true, {"ab", "", "  cd  "}, false},  // "閉じる" keeps the text but outputs nothing
  };
  for (const Case& c : cases) {
    EditorHost h;
    TFmemo1 e(h);
    TypeLines(e.Memo1, {"ab", "", "  cd  "});
    // The selection covers the whole text, so the difference from the first case comes from the
    // selection itself: the empty line is dropped and "  cd  " loses its outer spaces.
    if (c.select) Select(e.Memo1, 0, 0, 2, 6);
    Press(c.close ? e.ToolButton7 : e.ToolButton3);
    EXPECT_EQ(h.BulkTextLines(), c.want);
    EXPECT_EQ(e.Yes_NO, c.yes);
    // Closing is accepted too, so the dialog result does not tell output from closing; Yes_NO
    // does.
    EXPECT_EQ(e.result(), QDialog::Accepted);
  }
}

TEST(BulkInputEditor, OutputStoresTheSettingsRowWithItsDefaults) {
  EditorHost h;
  TFmemo1 e(h);
  test::TypeAndEnter(e.ComboCalc2, QStringLiteral("-0.5"));
  // Neither "x" nor the empty box below is a number. The stored row gets 20 for the column spacing
  // and 500 for the row limit instead.
  e.ComboCalc1->setEditText(QStringLiteral("x"));
  e.ComboCalc3->setEditText(QStringLiteral(""));
  // The stored style is one more than the list index: index 5 gives 6, which also becomes the
  // window's FMozi_No.
  e.ComboBox3->setCurrentIndex(5);
  // The base-point pictures: left-bottom (code 0) is the third, centre-top (code 5) the fourth.
  EXPECT_EQ(e.CombopiBox1->currentIndex(), 2);
  KeyClick(e.CombopiBox1, Qt::Key_Down);
  // The base point is in the settings as soon as the key is handled, before any output button is
  // pressed.
  EXPECT_EQ(settings().drawingOptions.BulkBasePoint, 5);
  Press(e.ToolButton3);
  const TextOutputSettingsRec& out = settings().textOutput;
  EXPECT_EQ(out.RowSpacing, -0.5);
  EXPECT_EQ(out.ColumnSpacing, 20);
  EXPECT_EQ(out.MaxRows, 500);
  EXPECT_EQ(out.OutputTextStyle, 6);
  EXPECT_EQ(h.box->FMozi_No, 6);
  // Empty editor: nothing to place.
  EXPECT_FALSE(e.Yes_NO);
  EXPECT_TRUE(h.BulkTextLines().isEmpty());

  TFmemo1 again(h);
  // Text that is no number gives 150 here, unlike the empty box above, which gives 500. Closing
  // without output stores the row as well.
  again.ComboCalc3->setEditText(QStringLiteral("many"));
  Press(again.ToolButton7);
  EXPECT_EQ(settings().textOutput.MaxRows, 150);
}

TEST(BulkInputEditor, TheNextOpeningShowsTheTextOfTheLastClosing) {
  EditorHost h;
  h.BulkTextLines() = QStringList{"x", "y"};
  // Each round types at the start of the reopened text: "1" makes "1x" on closing, then "2" makes
  // "21x" on output. Both ways of leaving must hand the lines over for this result.
  for (bool close : {true, false}) {
    TFmemo1 e(h);
    EXPECT_EQ(e.Lines(), h.BulkTextLines());
    TypeLines(e.Memo1, {close ? "1" : "2"});
    Press(close ? e.ToolButton7 : e.ToolButton3);
  }
  EXPECT_EQ(h.BulkTextLines(), (QStringList{"21x", "y"}));
  // The title bar's close keeps the window's lines.
  TFmemo1 e(h);
  TypeLines(e.Memo1, {"z"});
  // Yes_NO stays false and the typed "z" is lost, because this way out does not pass through
  // either button.
  e.close();
  EXPECT_EQ(h.BulkTextLines(), (QStringList{"21x", "y"}));
  EXPECT_FALSE(e.Yes_NO);
}

TEST(BulkInputEditor, TabWidthSetsTheColumnSpacingAndTheRoundingBoxDoesToo) {
  EditorHost h;
  // A stored spacing that matches no tab width shows that the opening derives the value from the
  // tab width and ignores the stored one.
  settings().textOutput.ColumnSpacing = 33;
  TFmemo1 e(h);
  EXPECT_EQ(e.ComboCalc1->currentText(), QStringLiteral("14"));  // opening: 12 + 2
  e.ComboBox1->setFocus();
  KeyClick(e.ComboBox1, Qt::Key_Down);  // 12 -> 16
  EXPECT_EQ(e.ComboBox1->currentText(), QStringLiteral("16"));
  EXPECT_EQ(e.ComboCalc1->currentText(), QStringLiteral("18"));
  // A value set by hand lasts until the rounding box changes; the spacing is then worked out again
  // as 16 + 2 = 18.
  e.ComboCalc1->setEditText(QStringLiteral("40"));
  KeyClick(e.ComboBox4, Qt::Key_Down);  // "切り捨て"
  EXPECT_EQ(e.ComboBox4->currentIndex(), 1);
  EXPECT_EQ(e.ComboCalc1->currentText(), QStringLiteral("18"));
  EXPECT_GT(e.Memo1->tabStopDistance(), 1.0);
}

TEST(BulkInputEditor, ARegisteredStringWithDotsIsInsertedAsLines) {
  const struct {
    const char* text;
    // In the string with "..", the "&" breaks the line as well. Both results end with a line
    // break, so the text after the inserted string starts on a new line.
    const char* want;
  } cases[] = {{"A..B&C", "xA\nB\nC\n"}, {"AB", "xAB\n"}};
  for (const auto& c : cases) {
    EditorHost h;
    TFmemo1 e(h);
    TypeLines(e.Memo1, {"x"});
    h.dialogs->onModal = [&](QDialog& d) {
      // The cast is to a reference, so a form of another type throws and fails the test instead of
      // being passed over.
      auto& t = dynamic_cast<TFtexttou1&>(d);
      t.Edit1->setText(QString::fromUtf8(c.text));
      for (QPushButton* b : t.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("OK")) b->click();
      return QDialog::Accepted;
    };
    Press(e.ToolButton18);
    EXPECT_EQ(e.Memo1->toPlainText(), QString::fromUtf8(c.want));
  }
}

TEST(BulkInputEditor, ReplaceChangesOnlyLinesWithAMatchAndUndoBringsThemBack) {
  EditorHost h;
  TFmemo1 e(h);
  TypeLines(e.Memo1, {"abc", "xyz", "ab"});
  h.dialogs->onModal = [](QDialog& d) {
    auto& r = dynamic_cast<TFHenkan1&>(d);
    r.Edit1->setText(QStringLiteral("ab"));
    r.Edit2->setText(QStringLiteral("Q"));
    // With this box off, half-width and full-width forms of a character match each other.
    r.CheckBox2->setChecked(false);  // widths alike
    r.Button1->click();
    return d.result();
  };
  Press(e.ToolButton4);
  // Only matched lines change: the unmatched line is not turned into full width.
  EXPECT_EQ(e.Lines(), (QStringList{"Qc", "xyz", "Q"}));
  // The dialog returns the search string in full width when widths count alike, yet the editor
  // remembers it in half width.
  EXPECT_EQ(e.Mae_str, QStringLiteral("ab"));
  // One press takes back both changed lines together.
  Press(e.ToolButton11);
  EXPECT_EQ(e.Lines(), (QStringList{"abc", "xyz", "ab"}));
}

TEST(BulkInputEditor, UndoAfterCalculationRestoresTheLinesThenTheEditorUndoes) {
  EditorHost h;
  TFmemo1 e(h);
  // Index 3 gives three decimals and index 1 of the rounding box cuts off the rest, so 2/3 becomes
  // 0.666 and not 0.667. A whole result such as 2 gets no trailing zeros.
  e.ComboBox2->setCurrentIndex(3);
  e.ComboBox4->setCurrentIndex(1);
  TypeLines(e.Memo1, {"2/3 =", "1+1 ="});
  Press(e.ToolButton15);
  EXPECT_EQ(e.Lines(), (QStringList{"2/3 =0.666", "1+1 =2"}));
  EXPECT_TRUE(h.dialogs->shown.isEmpty());
  Press(e.ToolButton11);
  EXPECT_EQ(e.Lines(), (QStringList{"2/3 =", "1+1 ="}));
  // With this flag down, the next press no longer restores the lines from before the calculation.
  EXPECT_FALSE(e.kei_han);
  // The second undo is the editor's own: it takes back the restoring step.
  Press(e.ToolButton11);
  EXPECT_EQ(e.Lines(), (QStringList{"2/3 =0.666", "1+1 =2"}));

  // An empty list types nothing and just puts the focus back in the editor; SetLines then replaces
  // the whole text.
  TypeLines(e.Memo1, {});
  e.SetLines({"1-1 ="});
  Press(e.ToolButton15);
  // A result of 0 brings up this message. Comparing the whole list also shows that the earlier
  // calculation and undo steps raised none.
  EXPECT_EQ(h.dialogs->shown, QStringList{QString::fromUtf16(kBulkCalcNgMessage)});
}

TEST(BulkInputEditor, CalculationLooksUpRolledSteelSections) {
  EditorHost h;
  TFmemo1 e(h);
  e.ComboBox2->setCurrentIndex(0);
  // The first line names the section, and the next two read its values through [IX] and [部材]. The
  // lines therefore depend on their order.
  e.SetLines({"[a]: s_member{h, 600, 200} =", "[b]: [IX] =", "[部材] ="});
  Press(e.ToolButton15);
  const QStringList lines = e.Lines();
  // Stops the test here if a line is missing, since the checks below index into the list.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1], QStringLiteral("[b]: [IX] =75600"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("[部材] =H -600 x 200 x 11.0 x 17")));
}

TEST(BulkInputEditor, WidthAndCaseConversionsOfAnyLength) {
  EditorHost h;
  TFmemo1 e(h);
  // A long line checks that a conversion does not cut the text at some fixed length; the
  // full-width letter beside it shows which conversions touch it.
  const QString longText = QString(1500, u'a');
  e.SetLines({longText, QStringLiteral("ｂ")});
  e.Memo1->selectAll();
  // False asks for capitals. The full-width "ｂ" is left alone by this conversion.
  e.ConvertSelection([](const QString& s) { return CaseChanged(s, false); });
  EXPECT_EQ(e.Lines(), (QStringList{QString(1500, u'A'), QStringLiteral("ｂ")}));
  // The conversion must leave its result selected, because the next two calls work on the
  // selection without selecting again.
  EXPECT_TRUE(e.Memo1->textCursor().hasSelection());
  e.ConvertSelection(ToFullWidthForm);
  EXPECT_EQ(e.Lines(), (QStringList{QString(1500, u'Ａ'), QStringLiteral("ｂ")}));
  e.ConvertSelection(ToHalfWidthForm);
  EXPECT_EQ(e.Lines(), (QStringList{QString(1500, u'A'), QStringLiteral("b")}));
}

TEST(BulkInputEditor, FilesOpenWithTheirEncodingAndSaveSafely) {
  EditorHost h;
  TFmemo1 e(h);
  const QString utf8 = h.dir.filePath("u.txt"), sjis = h.dir.filePath("s.txt"), saved = h.dir.filePath("out.txt");
  QFile f1(utf8);
  ASSERT_TRUE(f1.open(QIODevice::WriteOnly));
  f1.write("1\t2\r\n\xE5\xAE\xA4\r\n");  // "室" in UTF-8
  f1.close();
  QFile f2(sjis);
  ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
  // These bytes are not valid UTF-8, so the file cannot be mistaken for the other encoding.
  f2.write("\x8E\xBA\r\n");  // "室" in the Japanese code page
  f2.close();
  // The answers are used up in order, one for each file dialog: open, open into the side editor,
  // save, open. Adding a file step in between shifts the ones after it.
  h.dialogs->files = {utf8, sjis, saved, QString(h.dir.filePath("missing.txt"))};
  Press(e.ToolButton1);
  EXPECT_EQ(e.Lines(), (QStringList{"1\t2", "室"}));
  EXPECT_EQ(e.EditFileName, utf8);
  test::Click(e.ToolButton1, QPoint(3, 3), Qt::RightButton);  // into the side editor
  EXPECT_EQ(e.Memo2->toPlainText(), QStringLiteral("室\n"));
  EXPECT_EQ(e.Lines(), (QStringList{"1\t2", "室"}));
  Press(e.ToolButton2);
  QFile out(saved);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  // The saved file starts with a byte order mark and ends its last line with a line break. The
  // literal is split because a hex escape takes in all hex digits that follow, and "\xBF1" would
  // be read as one number.
  EXPECT_EQ(out.readAll(), QByteArray("\xEF\xBB\xBF" "1\t2\r\n\xE5\xAE\xA4\r\n"));
  EXPECT_EQ(e.EditFileName, saved);
  Press(e.ToolButton1);  // a missing file: a message and an empty editor
  EXPECT_TRUE(e.Lines().isEmpty());
  ASSERT_FALSE(h.dialogs->shown.isEmpty());
  EXPECT_TRUE(h.dialogs->shown.last().contains(QStringLiteral("missing.txt")));
}

TEST(BulkInputEditor, MemoSetIsReadWithItsFallbacksAndWrittenOnlyWhereAllowed) {
  EditorHost h;
  const QString ini = DialogSettingsFileName(h.ProgramFolder());
  {
    MemIniFile f(ini);
    // 999 is not accepted as a font size; the editor falls back to 11 and later writes 11 over it.
    f.WriteInteger(QStringLiteral("memoset"), QStringLiteral("gF_size"), 999);
    f.WriteFloat(QStringLiteral("memoset"), QStringLiteral("hidari_aki"), 7.5);
    // A foreign section checks that the editor rewrites its own keys and leaves the rest of the
    // file in place.
    f.WriteString(QStringLiteral("other"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(f.UpdateFile());
  }
  {
    TFmemo1 e(h);
    EXPECT_EQ(e.Memo1->font().pointSize(), 11);
    EXPECT_EQ(e.print.hidari_aki, 7.5);
    // The changed value reaches the file when the editor is destroyed at the end of this block, so
    // the file must be opened after it.
    e.print.pgyokan = 6;
  }
  MemIniFile f(ini);
  EXPECT_EQ(f.ReadFloat(QStringLiteral("memoset"), QStringLiteral("pgyokan"), 0), 6);
  EXPECT_EQ(f.ReadInteger(QStringLiteral("memoset"), QStringLiteral("gF_size"), 0), 11);
  EXPECT_EQ(f.ReadString(QStringLiteral("other"), QStringLiteral("k"), QString()), QStringLiteral("v"));
  h.writable = false;
  {
    TFmemo1 e(h);
    e.print.pgyokan = 9;
  }
  // The file is opened anew, and the 6 from the first editor must still be there instead of the 9.
  EXPECT_EQ(MemIniFile(ini).ReadFloat(QStringLiteral("memoset"), QStringLiteral("pgyokan"), 0), 6);
}

TEST(BulkInputEditor, OverwriteTypingAndTheDisabledButtons) {
  EditorHost h;
  TFmemo1 e(h);
  TypeLines(e.Memo1, {"abc"});
  // Typing left the cursor at the end, where there would be nothing to overwrite; from the start,
  // "X" takes the place of "a".
  e.Memo1->moveCursor(QTextCursor::Start);
  KeyClick(e.Memo1, Qt::Key_Insert);
  EXPECT_TRUE(e._uwagaki);
  EXPECT_EQ(e.StatusPanels[1]->text(), QStringLiteral("上書き"));
  TypeText(e.Memo1, QStringLiteral("X"));
  EXPECT_EQ(e.Lines(), QStringList{"Xbc"});
  KeyClick(e.Memo1, Qt::Key_Insert);
  EXPECT_EQ(e.StatusPanels[1]->text(), QStringLiteral("挿入"));
}

// "印刷プレビュー" shows the editor's lines with its print settings and keeps what the page setup
// changed; "画面設定" sets the font of both editors, and its cancel changes nothing.
TEST(BulkInputEditor, ThePreviewAndTheScreenSettingsOpenFromTheToolBar) {
  EditorHost h;
  TFmemo1 e(h);
  // The line holding just "&" starts a new page, which is why the preview counts 2 pages.
  TypeLines(e.Memo1, {"a", "b", "&", "c"});
  QStringList seen;
  // One handler answers all the forms and is entered again from within itself: the preview's page
  // setup button opens the settings form while the preview is still being handled.
  h.dialogs->onModal = [&](QDialog& f) {
    if (auto* p = qobject_cast<TPreview1*>(&f)) {
      p->FormActivate();
      seen << QStringLiteral("preview %1 pages").arg(p->pages.pagesu);
      p->SpeedButton6Click();  // the page setup, answered below
      // The preview is left as rejected, yet the page setup confirmed inside it must still reach
      // the editor's print settings.
      return int(QDialog::Rejected);
    }
    auto* g = qobject_cast<TFgset1*>(&f);
    if (!g) return int(QDialog::Rejected);
    g->FormActivate();
    // The same form serves both settings, and the visibility of Edit4 tells them apart.
    // isVisibleTo asks relative to the form, so the answer holds even when the form itself is not
    // on the screen.
    seen << (g->Edit4->isVisibleTo(g) ? QStringLiteral("screen") : QStringLiteral("print"));
    if (seen.size() == 4) return int(QDialog::Rejected);  // the second "画面設定" is cancelled
    // Both boxes are filled in each time: the 6 is checked as the print setting pgyokan, the 14 as
    // the editors' font size.
    g->ComboCalc1->setEditText(QStringLiteral("6"));
    g->ComboCalc6->setEditText(QStringLiteral("14"));
    g->Button1Click();
    return g->result();
  };
  e.ToolButton16->click();
  EXPECT_DOUBLE_EQ(e.print.pgyokan, 6);
  e.ToolButton29->click();
  EXPECT_EQ(e.Memo1->font().pointSize(), 14);
  EXPECT_EQ(e.Memo2->font().pointSize(), 14);
  // A size other than the dialog's 14 makes the cancelled run visible: if it were applied, 9 would
  // not survive.
  e.Memo1->setFont(QFont(e.Memo1->font().family(), 9));
  e.ToolButton29->click();
  EXPECT_EQ(e.Memo1->font().pointSize(), 9);
  EXPECT_EQ(seen, (QStringList{"preview 2 pages", "print", "screen", "screen"}));
}

TEST(BulkInputEditor, TheMenuOpensTheCmqTableForm) {
  EditorHost h;
  TFmemo1 e(h);
  QAction* stress = nullptr;
  for (QAction* a : e.PopupMenu1->actions())
    if (a->text() == QStringLiteral("応力の計算")) stress = a;
  ASSERT_NE(stress, nullptr);
  EXPECT_TRUE(stress->isEnabled());
  QString caption;
  h.dialogs->onModal = [&](QDialog& f) {
    // The caption is taken from this form type alone, so opening any other form leaves it empty
    // and the last check fails.
    if (qobject_cast<TFcmq2*>(&f)) caption = f.windowTitle();
    return int(QDialog::Rejected);
  };
  stress->trigger();
  EXPECT_EQ(caption, QStringLiteral("Fcmq2"));
}

TEST(BulkInputEditor, TheButtonAndTheMenuOpenTheSectionCatalogue) {
  EditorHost h;
  TFmemo1 e(h);
  QAction* open = nullptr;
  for (QAction* a : e.PopupMenu1->actions())
    if (a->text() == QStringLiteral("断面性能を開く")) open = a;
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->isEnabled());
  EXPECT_TRUE(e.ToolButton12->isEnabled());
  QStringList seen;
  h.dialogs->onModal = [&](QDialog& f) {
    if (qobject_cast<TDansei1*>(&f)) seen << f.windowTitle();
    return int(QDialog::Rejected);
  };
  Press(e.ToolButton12);
  open->trigger();
  // Two entries are expected, one from the button and one from the menu, so neither path can fail
  // unnoticed.
  EXPECT_EQ(seen, (QStringList{"断面性能", "断面性能"}));
}

TEST(BulkInputEditor, ViewsOfTheWorkAreaToggle) {
  EditorHost h;
  // Puts one line into the window's drawing, which gives the view below an element to copy.
  h.OneLine();
  TFmemo1 e(h);
  e.resize(900, 500);
  Press(e.ToolButton21);  // "図面表示": a copy of the drawing
  EXPECT_TRUE(e.c_han);
  EXPECT_FALSE(e.ScrollBox1->isHidden());
  EXPECT_EQ(e.ScrollBox1->cadv1->core().drawing().store.Fdata.size(), 1u);
  // Different addresses show that the view holds a drawing of its own, so clearing it on closing
  // does not touch the window's.
  EXPECT_NE(&e.ScrollBox1->cadv1->core().drawing(), &h.box->drawing());
  Press(e.ToolButton21);
  EXPECT_FALSE(e.c_han);
  EXPECT_TRUE(e.ScrollBox1->isHidden());
  EXPECT_TRUE(e.ScrollBox1->cadv1->core().drawing().store.Fdata.empty());
  Press(e.ToolButton22);  // "editer表示"
  EXPECT_TRUE(e.t_han);
  EXPECT_FALSE(e.Memo2->isHidden());
  Press(e.ToolButton20);  // the clipboard picture hides the side editor
  EXPECT_TRUE(e.g_han);
  EXPECT_TRUE(e.Memo2->isHidden());
  // The picture uses the same scroll box as the drawing view, so that box must be shown again here
  // and hidden when the picture is switched off.
  EXPECT_FALSE(e.ScrollBox1->isHidden());
  Press(e.ToolButton20);
  EXPECT_FALSE(e.g_han);
  EXPECT_TRUE(e.ScrollBox1->isHidden());
}

// The special-text panel's flow: the editor's output, then the table of kind 5 from the window's
// lines into the copy buffer.
TEST(BulkInputEditor, TheHandedOverLinesBecomeTheTableInTheCopyBuffer) {
  EditorHost h;
  TFmemo1 e(h);
  // The cell "$+(1,2" is worked out when the table is made: cells 1 and 2 of its row add up to 1 +
  // 2 = 3, hence the first "3" in the expected texts.
  TypeLines(e.Memo1, {"1\t2\t$+(1,2", "3\t4"});
  Press(e.ToolButton3);
  ASSERT_TRUE(e.Yes_NO);
  ASSERT_TRUE(KaberyouHyou_Hozon(*h.box, kAggBulkText, h.BulkTextLines()));
  QStringList texts;
  QList<double> rows;
  for (const Rdata& d : h.box->MyDraw1().FCopydata) {
    ASSERT_EQ(d.ztyp, DrMozi);
    // An element holds the number of its string and not the text itself; the text is looked up in
    // the copy buffer's own string list.
    texts << h.box->MyDraw1().FDDStrList.value(d.s);
    rows << d.my1;
    EXPECT_EQ(d.col, h.box->FPencol);
  }
  EXPECT_EQ(texts, (QStringList{"1", "2", "3", "3", "4"}));
  EXPECT_EQ(rows[0], rows[2]);
  // The fourth text belongs to the second line of the table and lies lower, which means a smaller
  // y value.
  EXPECT_LT(rows[3], rows[0]);
}

}  // namespace
}  // namespace kelvo
