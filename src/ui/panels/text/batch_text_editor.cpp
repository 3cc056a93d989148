// The batch text editor: its grid with the cell editor, the replace, reverse, undo, calculation
// and clipboard buttons, the side views (drawing, drawing file, clipboard picture) and the
// opener's protocol on a canvas.
#include "ui/panels/text/batch_text_editor.h"

#include "canvas/canvas_widget.h"
#include "canvas/commands/calc_notices.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/commands/text/text_read_back.h"
#include "evaluators/calculation_sheet.h"
#include "files/native_file.h"
#include "platform/charset.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/images.h"
#include "settings/program_settings.h"
#include "text/string_replace.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/text/drawing_view_pane.h"
#include "ui/panels/text/string_replace_dialog.h"
#include "ui/panels/text/text_input_edits.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

}  // namespace

// Edits a list of texts in a grid whose text column is served by one line editor, Edit1. The
// opener fills the rows with moziyomu, runs the dialog modally and takes the rows back by index
// with mozihaku, while Han tells whether OK closed it. Calculation, replace and reverse read
// through Texts(), which includes what the open editor holds, and write through SetTexts(), which
// closes that editor first. Mae_list is the single undo level and dRow the last current row, to
// which undo and reverse return. The side panel switches between a drawing viewer and a clipboard
// picture.
Thenko1::Thenko1(TcadBox* mainCanvas, QWidget* mainWindow)
    : QDialog(mainWindow), main_(mainCanvas), mainWindow_(mainWindow) {
  setWindowTitle(QStringLiteral("文字一括修正"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char16_t* caption) {
    auto* b = new QPushButton(QString::fromUtf16(caption), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the cell
    // editor would then press one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  ButtonUndo = button(u"元に戻す");
  ButtonCalc = button(u"計算");
  ButtonReplace = button(u"変換");
  ButtonReverse = button(u"逆順入替");
  ButtonPicture = button(u"ｸﾘｯﾌﾟ画像表示");
  ButtonDrawing = button(u"図面表示");
  ButtonOpen = button(u"図面を開く");
  ButtonCopy = button(u"クリップへコピー");
  buttons->addStretch();
  ButtonOk = button(u"OK");
  ButtonCancel = button(u"ｷｬﾝｾﾙ");
  outer->addLayout(buttons);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  auto* pane = new DrawingViewPane(main_, Splitter1);
  Panel1 = pane;
  cadv1 = pane->cadv1;
  Image1 = pane->Image1;
  imageArea_ = pane->ImageArea;
  Panel1->hide();
  // The status label is the only place the picked text is kept; PasteStatusText and the editor
  // menu read it back from there.
  pane->OnTextPicked = [this](const QString& text) { StatusPanels[2]->setText(text); };

  CtrlGrid1 = new TCtrlGrid(Splitter1);
  CtrlGrid1->SetColCount(2);
  CtrlGrid1->SetFixedRows(0);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetRowCount(0);
  CtrlGrid1->verticalHeader()->setDefaultSectionSize(22);
  CtrlGrid1->horizontalHeader()->setStretchLastSection(true);
  CtrlGrid1->setColumnWidth(0, 48);
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(CtrlGrid1);
  Splitter1->setStretchFactor(1, 1);
  outer->addWidget(Splitter1, 1);

  Edit1 = new QLineEdit(CtrlGrid1);
  Edit1->hide();
  Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFBF0; }"));
  overwrite_ = new OverwriteTyping(Edit1);
  CtrlGrid1->Ctrls().Add(1, -1, Edit1);
  // The grid cuts a cell text to its own limit when the editor closes; texts of the drawing may
  // be longer, so the cell takes the editor's text whole.
  CtrlGrid1->OnControlHide = [this](TCtrlGrid*, int, int, QWidget* ctrl, QString& text) {
    if (ctrl == Edit1) text = Edit1->text();
  };
  // Installed after the grid's own filter, so it sees the editor's keys first.
  Edit1->installEventFilter(this);
  CtrlGrid1->installEventFilter(this);
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // Qt reports -1 when there is no current cell; dRow then keeps the last real row.
    if (row < 0 || col < 0) return;
    dRow = row;
  });
  Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Edit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    // The menu is built anew at each opening, so its entries match the state of that moment.
    FillEditorMenu(menu);
    menu.exec(Edit1->mapToGlobal(at));
  });
  CtrlGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(CtrlGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    FillGridMenu(menu);
    menu.exec(CtrlGrid1->viewport()->mapToGlobal(at));
  });
  // Moving the splitter hides the editor, which would stand over the wrong place.
  connect(Splitter1, &QSplitter::splitterMoved, this, [this] { CtrlGrid1->ControlHide(); });

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  for (QLabel*& p : StatusPanels) {
    p = new QLabel(StatusBar1);
    StatusBar1->addWidget(p, 1);
  }
  outer->addWidget(StatusBar1);
  // Needs both `overwrite_` and the status labels, so it can't move above either of them.
  ShowOverwriteState();

  connect(ButtonUndo, &QPushButton::clicked, this, &Thenko1::Modosu);
  connect(ButtonCalc, &QPushButton::clicked, this, &Thenko1::Keisan);
  connect(ButtonReplace, &QPushButton::clicked, this, &Thenko1::Henkan);
  connect(ButtonReverse, &QPushButton::clicked, this, &Thenko1::GyakuJun);
  connect(ButtonPicture, &QPushButton::clicked, this, &Thenko1::ClipGazou);
  connect(ButtonDrawing, &QPushButton::clicked, this, &Thenko1::ZumenHyouzi);
  connect(ButtonOpen, &QPushButton::clicked, this, &Thenko1::ZumenHiraku);
  connect(ButtonCopy, &QPushButton::clicked, this, &Thenko1::ClipCopy);
  connect(ButtonOk, &QPushButton::clicked, this, &Thenko1::Ok);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

}

// Qt deletes the child widgets in the base destructor, when the members of this class are already
// gone, and the hide handler captures `this`.
Thenko1::~Thenko1() {
  // The viewer's drawing goes with it; the grid's editor must not outlive the grid's filter.
  CtrlGrid1->OnControlHide = nullptr;
}

void Thenko1::moziyomu(const QStringList& texts) {
  if (texts.isEmpty()) {
    CtrlGrid1->hide();
    ButtonOk->hide();
    return;
  }
  // The editor closes while the old rows still exist, so that its text isn't written into a row of
  // the new list.
  CtrlGrid1->ControlHide();
  CtrlGrid1->SetRowCount(static_cast<int>(texts.size()));
  for (int r = 0; r < texts.size(); ++r) CtrlGrid1->SetCells(0, r, QString::number(r + 1));
  SetTexts(texts);
  // Before any replace or reverse, undo therefore returns to the opening texts.
  Mae_list = texts;
  StatusPanels[0]->setText(QStringLiteral("文字数=%1").arg(texts.size()));
}

// The copy depends on the OK button, not on Han, so `texts` changes after a cancel too and callers
// must look at Han. isHidden() is tested because it reports only an explicit hide, as moziyomu
// does for an empty list; isVisible() would be false for every button once the dialog has closed.
void Thenko1::mozihaku(QStringList& texts) const {
  if (ButtonOk->isHidden()) return;
  const QStringList now = Texts();
  for (qsizetype i = 0; i < now.size() && i < texts.size(); ++i) texts[i] = now.at(i);
}

QStringList Thenko1::Texts() const {
  QStringList out;
  for (int r = 0; r < CtrlGrid1->RowCount(); ++r) out.append(CtrlGrid1->Cells(1, r));
  // What the editor holds now has not reached its cell yet.
  if (CtrlGrid1->ShownControl() == Edit1 && CtrlGrid1->Row() >= 0 && CtrlGrid1->Row() < out.size())
    out[CtrlGrid1->Row()] = Edit1->text();
  return out;
}

// The number of rows is fixed by moziyomu: a longer list is cut at the last row, and a shorter one
// leaves the remaining rows as they were. With 5 rows and 3 texts, rows 4 and 5 keep their
// content. Mae_list isn't touched here; callers that want an undo point set it before the call.
void Thenko1::SetTexts(const QStringList& texts) {
  // The editor closes first, so that it cannot write its old text over the new one; the grid
  // takes the focus before, so that hiding the editor does not hand the focus on (and the grid
  // does not show the editor again with the old text).
  if (Edit1->hasFocus()) CtrlGrid1->setFocus();
  CtrlGrid1->ControlHide();
  for (int r = 0; r < CtrlGrid1->RowCount() && r < texts.size(); ++r) CtrlGrid1->SetCells(1, r, texts.at(r));
  // Hiding the editor can hand the focus back to the grid, which shows the editor again with the
  // old text: give it the new one.
  if (CtrlGrid1->ShownControl() == Edit1 && CtrlGrid1->Row() >= 0)
    Edit1->setText(CtrlGrid1->Cells(1, CtrlGrid1->Row()));
}

// Out-of-range rows go to the nearest end: with 4 rows, -1 gives row 0 and 9 gives row 3.
void Thenko1::ShowEditorAt(int row) {
  if (CtrlGrid1->RowCount() == 0) return;
  row = std::clamp(row, 0, CtrlGrid1->RowCount() - 1);
  CtrlGrid1->SetCurrentCell(1, row);
  CtrlGrid1->RegistryChanged();
  Edit1->setFocus();
}

// Restores the whole column, so cell edits typed since Mae_list was saved are lost too. The
// current texts aren't saved in exchange, and a second press gives the same result again.
void Thenko1::Modosu() {
  SetTexts(Mae_list);
  ShowEditorAt(dRow);
}

// Evaluates all rows together as one sheet and puts the result lines back into the same rows.
// Mae_list stays as it was, so undo after a calculation goes back to the last replace or reverse,
// or to the opening texts.
void Thenko1::Keisan() {
  if (CtrlGrid1->RowCount() == 0) return;
  const QStringList texts = Texts();
  CtrlGrid1->ControlHide();
  const TextOutputSettingsRec& out = settings().textOutput;
  Tprogcalc calc;
  calc.sectionLookup = RolledSectionLookup();
  // The stored choices are forced into range before use: digits of 9 become 7, and a rounding
  // choice other than 1 counts as 0.
  calc.calc(texts, std::clamp<int>(out.DigitsChoice, 0, 7), out.RoundingChoice == 1 ? 1 : 0);
  SetTexts(calc.Fkekalist);
  ShowCalcNotices(calc.Notices());
  if (calc.FNG_Han) ShowMessage(QStringLiteral("判定にNGが有るか、０の結果が有ります。"));
}

// The texts are read before the dialog opens, and both strings are kept from its answer even when
// nothing is replaced, so the next call offers them again.
void Thenko1::Henkan() {
  const QStringList texts = Texts();
  CtrlGrid1->ControlHide();
  const StringReplaceAnswer a = AskStringReplace(mainWindow_, Mae_str, Ato_str);
  Mae_str = a.MaeStr;
  Ato_str = a.AtoStr;
  // Returning before Mae_list is set keeps the earlier undo point. An empty replacement string
  // also ends here, so this command can't delete text.
  if (!a.Henkan_Suru || Mae_str.isEmpty() || Ato_str.isEmpty() || texts.isEmpty()) return;
  Mae_list = texts;
  SetTexts(ReplacedLines(texts, Mae_str, Ato_str, a.rules));
}

// Turns the texts round while the numbers in column 0 stay, so a, b, c becomes c, b, a and each
// text moves to another index of the opener's list. The editor reopens on the same row, which now
// usually holds another text.
void Thenko1::GyakuJun() {
  const QStringList texts = Texts();
  Mae_list = texts;
  QStringList out(texts.crbegin(), texts.crend());
  SetTexts(out);
  ShowEditorAt(dRow);
}

// Sets the width only when the panel was closed, so a splitter the user has moved stays where it
// is.
void Thenko1::ShowSidePanel() {
  if (!Panel1->isHidden()) return;
  Panel1->show();
  SideWidth(width() / 2);
}

void Thenko1::SideWidth(int gridWidth) {
  // QSplitter collapses a widget given the size 0; the floor of 1 prevents that when the requested
  // width takes up the whole splitter.
  Splitter1->setSizes({gridWidth, std::max(Splitter1->width() - Splitter1->handleWidth() - gridWidth, 1)});
}

// Han is set before accept(), since RunBatchTextEditor reads it as soon as the modal run returns.
void Thenko1::Ok() {
  Han = true;
  accept();
}

// The clipboard is read until one picture has loaded. After that `c_han` stays set, and further
// presses only bring that picture back to the front.
void Thenko1::ClipGazou() {
  auto* pane = static_cast<DrawingViewPane*>(Panel1);
  if (c_han) {
    pane->ShowPictureView();
    return;
  }
  cadv1->hide();
  if (!pane->LoadClipboardPicture()) return;
  Panel1->show();
  CtrlGrid1->ControlHide();
  pane->ShowPictureView();
  c_han = true;
  SideWidth(width() * 2 / 5);
}

void Thenko1::ZumenHyouzi() { ShowInViewer(false); }

void Thenko1::ZumenHiraku() { ShowInViewer(true); }

// An empty path given to the pane stands for the main canvas's drawing. A cancelled file choice,
// or no main canvas, returns before the side panel is touched.
void Thenko1::ShowInViewer(bool fromFile) {
  QString path;
  if (fromFile) {
    const std::optional<QString> chosen =
        dialogs().fileName(false, QStringLiteral("図面を開く"), QStringLiteral("Kelvo drawings (*.kdv)"), QString());
    if (!chosen || chosen->isEmpty()) return;
    path = *chosen;
  } else if (!main_) {
    return;
  }
  ShowSidePanel();
  auto* pane = static_cast<DrawingViewPane*>(Panel1);
  pane->ShowViewerView();
  cadv1->setFocus();
  pane->ShowDrawing(path);
}

// Each text ends with a line feed, the last one included: a and b give "a\nb\n".
void Thenko1::ClipCopy() {
  if (CtrlGrid1->RowCount() == 0) return;
  QString all;
  for (const QString& t : Texts()) all += t + u'\n';
  clipboard().setText(all);
}

// `overwrite_` owns the state; `_uwagaki` and the label are only copies, so this must run after
// each SetOn.
void Thenko1::ShowOverwriteState() {
  _uwagaki = overwrite_->On();
  StatusPanels[1]->setText(_uwagaki ? QStringLiteral("上書き") : QStringLiteral("挿入"));
}

void Thenko1::PasteStatusText() {
  // Inserted directly: the clipboard, picture or text, stays as it was.
  const QString status = StatusPanels[2]->text();
  if (!status.isEmpty()) Edit1->insert(status);
}

void Thenko1::FillEditorMenu(QMenu& menu) {
  menu.addAction(QStringLiteral("全選択"), Edit1, [this] { Edit1->selectAll(); });
  menu.addAction(QStringLiteral("コピー"), Edit1, [this] { Edit1->copy(); });
  menu.addAction(QStringLiteral("貼り付け"), Edit1, [this] {
    if (const std::optional<QString> t = clipboard().text()) Edit1->insert(*t);
  });
  QAction* status = menu.addAction(QStringLiteral("ステータスバーの文字を貼り付け"), Edit1, [this] { PasteStatusText(); });
  // Nothing has been clicked in the viewer while the label is empty, and the entry would insert
  // nothing.
  status->setEnabled(!StatusPanels[2]->text().isEmpty());
  menu.addAction(QStringLiteral("切り取り"), Edit1, [this] { Edit1->cut(); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("全角→半角"), Edit1, [this] { ReplaceSelectedText(Edit1, ToHalfWidthForm); });
  menu.addAction(QStringLiteral("半角→全角"), Edit1, [this] { ReplaceSelectedText(Edit1, ToFullWidthForm); });
  menu.addAction(QStringLiteral("大文字→小文字"), Edit1,
                 [this] { ReplaceSelectedText(Edit1, [](const QString& s) { return CaseChanged(s, true); }); });
  menu.addAction(QStringLiteral("小文字→大文字"), Edit1,
                 [this] { ReplaceSelectedText(Edit1, [](const QString& s) { return CaseChanged(s, false); }); });
}

void Thenko1::FillGridMenu(QMenu& menu) {
  menu.addAction(QStringLiteral("元に戻す"), this, &Thenko1::Modosu);
  menu.addAction(QStringLiteral("計算"), this, &Thenko1::Keisan);
  menu.addAction(QStringLiteral("変換"), this, &Thenko1::Henkan);
  menu.addAction(QStringLiteral("逆順入れ替え"), this, &Thenko1::GyakuJun);
  menu.addAction(QStringLiteral("クリップ画像の表示"), this, &Thenko1::ClipGazou);
  menu.addAction(QStringLiteral("図面表示"), this, &Thenko1::ZumenHyouzi);
  menu.addAction(QStringLiteral("図面を開く"), this, &Thenko1::ZumenHiraku);
  menu.addAction(QStringLiteral("クリップへコピー"), this, &Thenko1::ClipCopy);
  menu.addSeparator();
  QAction* ok = menu.addAction(QStringLiteral("OK"), this, &Thenko1::Ok);
  // OK is hidden for an empty list, and the menu must not offer it either.
  ok->setVisible(!ButtonOk->isHidden());
  menu.addAction(QStringLiteral("キャンセル"), this, &QDialog::reject);
}

// Placement and the starting cell are set at the first show only, so a later show keeps the size
// and the cell the user left.
void Thenko1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activated_) return;
  activated_ = true;
  if (mainWindow_) {
    const QRect g = mainWindow_->frameGeometry();
    // Sits 5 pixels inside the main window's frame: 1000 x 700 gives 990 x 690, and never less
    // than 200 x 150.
    setGeometry(g.x() + 5, g.y() + 5, std::max(g.width() - 10, 200), std::max(g.height() - 10, 150));
  }
  StatusPanels[0]->setText(QStringLiteral("文字数=%1").arg(CtrlGrid1->RowCount()));
  if (!CtrlGrid1->isHidden() && CtrlGrid1->RowCount() > 0) {
    CtrlGrid1->setFocus();
    // An opener may set dRow before showing the dialog to choose the starting row; the clamp
    // covers a row beyond the list.
    CtrlGrid1->SetCurrentCell(1, std::clamp(dRow, 0, CtrlGrid1->RowCount() - 1));
  }
}

// Serves two widgets: the cell editor's Enter, Up, Down and Insert, and the grid's horizontal keys
// while the editor is shown.
bool Thenko1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Edit1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Ends overwrite typing; the grid takes the focus back.
      overwrite_->SetOn(false);
      ShowOverwriteState();
      // Not consumed, so that the grid's own filter on the editor still gets the key.
      return false;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      CtrlGrid1->setFocus();
      ShowOverwriteState();
      return true;
    }
    if (key == Qt::Key_Insert) {
      overwrite_->SetOn(!overwrite_->On());
      ShowOverwriteState();
      return true;
    }
  } else if (watched == CtrlGrid1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right) &&
        CtrlGrid1->ShownControl() == Edit1) {
      Edit1->setFocus();
      // The event passes through this filter again as a key of Edit1, but none of these four keys
      // is handled in that branch, so it doesn't loop.
      QCoreApplication::sendEvent(Edit1, e);
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

// The result says whether there were texts to edit, not whether they were changed: a cancel
// returns true as well. Reading and writing back must use the same `marked`, or the indexes would
// belong to different texts.
bool EditSelectedTexts(TcadBox& box, QWidget* mainWindow, bool marked) {
  QStringList texts;
  if (!Mozi_ikkatusyusei_yomu(box, texts, marked)) return false;
  if (RunBatchTextEditor(box, mainWindow, texts)) Mozi_ikkatusyusei_haku(box, texts, marked);
  return true;
}

bool RunBatchTextEditor(TcadBox& box, QWidget* mainWindow, QStringList& texts) {
  Thenko1 editor(&box, mainWindow);
  editor.moziyomu(texts);
  dialogs().modal(editor);
  // Runs after a cancel too; only the returned Han tells the caller whether to use the texts.
  editor.mozihaku(texts);
  return editor.Han;
}

}  // namespace kelvo
