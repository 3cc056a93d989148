// The continuous print and batch conversion dialog: its form, the folder and chosen lists, the
// starts of a print run, a conversion and a text replacement, and the replacement grid and file.
#include "ui/panels/printing/continuous_print_dialog.h"

#include "calc_objects/replacement_list.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/files/file_dialog.h"
#include "ui/panels/files/file_views.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// This dialog's captions of the three list types, in the file dialog's order.
const char16_t* const kTypeCaptions[] = {u"kdv   (Kelvoﾌｧｲﾙ）", u"jww", u"ｊwc "};
// This has to equal the number of captions above. An index below it serves at once as the box
// item, as `type_` and as the argument of FileDialogTypeAt, so the captions must keep the file
// dialog's order.
constexpr int kTypeCount = 3;
constexpr int kSizeWidth = 8;

const QString kNoFiles = QStringLiteral("変換ファイルが選択されていません。");
const QString kTextFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ　　[*.txt] (*.txt)");

// The extension comes with its dot and is matched exactly: ".dxf" gets its own text, while any
// other has the dot cut off for the sentence, so ".jww" puts "jww" into it. Button7Click asks with
// ".kdv".
QString ConversionQuestion(const QString& extension) {
  if (extension == QLatin1String(".dxf"))
    return QStringLiteral(
        "※連続でデーターを読み込む為、作業中の図面は破棄されます。\n\r\n\r"
        "dxfに変換したファイルは元のファイルと同じフォルダーに保存され、\n\r"
        "同じ名前のファイルが有ればそのファイルは置き換えられます。\n\r\n\r                  宜しいですか？");
  return QStringLiteral("※連続でデーターを読み込む為、作業中の図面は破棄されます。\n\r\n\r変換") + extension.mid(1) +
         QStringLiteral(
             "ファイルは同フォルダー内に保存しますので、\n\rホルダー内に変換後と同じファイル名が有れば上書きされます。"
             "\n\r\n\r                  宜しいですか？");
}

QToolButton* FlatButton(QWidget* parent, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  return b;
}

QPushButton* Button(QWidget* parent, const QString& caption) { return new QPushButton(caption, parent); }

}  // namespace

// The chosen list: it takes files dragged from the folder list and its own entries dragged onto
// another entry; the form decides what a drop does.
class TFpri1::ChosenListView : public QTreeWidget {
 public:
  explicit ChosenListView(TFpri1* form) : QTreeWidget(form), form_(form) {
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override { Accept(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { Accept(e); }
  // The base class is not called, so the view inserts no items of its own. A drop changes
  // `chosen_` through the form and the view is then rebuilt from it. A drop below the last entry
  // has no valid index and is passed on as row -1.
  void dropEvent(QDropEvent* e) override {
    if (!Accepted(e->source())) return e->ignore();
    const QModelIndex at = indexAt(e->position().toPoint());
    form_->ListView2DragDrop(e->source(), at.isValid() ? at.row() : -1);
    // A copy, so that the view never removes the dragged rows itself.
    e->setDropAction(Qt::CopyAction);
    e->accept();
  }

 private:
  // The source is null for a drag from another application. It then equals neither list and the
  // drag is refused.
  bool Accepted(const QObject* source) const { return source == form_->ListView1 || source == this; }
  // QDragEnterEvent derives from QDragMoveEvent, so this one check serves both entering and
  // moving.
  void Accept(QDragMoveEvent* e) {
    if (!Accepted(e->source())) return e->ignore();
    e->setDropAction(Qt::CopyAction);
    e->accept();
  }

  // Held separately because parent() does not stay the form: adding the view to the list column's
  // layout gives it to the `lists` widget.
  TFpri1* form_;
};

// The widgets are built and filled first and the signals connected last, so that the filling runs
// none of the handlers. `share_` copies a struct of references: writing through it changes the
// window's own lists, which must therefore outlive the dialog.
TFpri1::TFpri1(const FileRunShare& share, const QString& SaveFilePath, QWidget* parent)
    : QDialog(parent), share_(share) {
  setWindowTitle(QStringLiteral("ファイル連続印刷設定"));
  resize(860, 600);
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  ComboBox1 = new QComboBox(this);
  for (const char16_t* c : kTypeCaptions) ComboBox1->addItem(QString::fromUtf16(c));
  top->addWidget(ComboBox1);
  top->addStretch(1);
  outer->addLayout(top);

  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1, 1);

  // Page 1: folders, the folder's files and the chosen files.
  auto* TabSheet1 = new QWidget(PageControl1);
  auto* page1 = new QHBoxLayout(TabSheet1);
  auto* split = new QSplitter(Qt::Horizontal, TabSheet1);
  page1->addWidget(split);
  treeModel_ = new QFileSystemModel(this);
  ShellTreeView10 = MakeFolderTree(split, treeModel_);
  ShellTreeView10->setObjectName(QStringLiteral("ShellTreeView10"));
  auto* lists = new QWidget(split);
  auto* listColumn = new QVBoxLayout(lists);
  listColumn->setContentsMargins(0, 0, 0, 0);
  ListView1 = MakeFileListView(lists);
  ListView1->setHeaderLabels({QStringLiteral("フォルダ内ファイル名"), QStringLiteral("コメント"), QStringLiteral("サイズ"),
                              QStringLiteral("更新日時")});
  ListView1->setDragEnabled(true);
  ListView1->setDragDropMode(QAbstractItemView::DragOnly);
  ListView1->setDefaultDropAction(Qt::CopyAction);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  listColumn->addWidget(ListView1, 3);
  auto* middle = new QHBoxLayout;
  SpeedButton1 = FlatButton(lists, QStringLiteral("△全て追加"));
  SpeedButton2 = FlatButton(lists, QStringLiteral("▽全て削除"));
  middle->addWidget(SpeedButton1);
  middle->addWidget(SpeedButton2);
  middle->addStretch(1);
  listColumn->addLayout(middle);
  // The dialog is passed as the form to report drops to; the layout below takes the view over as a
  // child of `lists`.
  ListView2 = new ChosenListView(this);
  ListView2->setObjectName(QStringLiteral("ListView2"));
  ListView2->setRootIsDecorated(false);
  // The handlers of this list work on the current item alone, so more than one selected row would
  // not be served.
  ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view only mirrors `chosen_`; a text edited in place would no longer match the entry behind
  // it.
  ListView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView2->setColumnCount(2);
  ListView2->setHeaderLabels({QStringLiteral(" 選択ファイル名　"), QStringLiteral("　（フルパスファイル名）")});
  ListView2->setColumnWidth(0, 134);
  ListView2->setColumnWidth(1, 250);
  ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
  listColumn->addWidget(ListView2, 2);
  split->setStretchFactor(1, 1);
  PageControl1->addTab(TabSheet1, QStringLiteral("ファイル選択"));

  // Page 2: the replacement rows.
  auto* TabSheet2 = new QWidget(PageControl1);
  auto* page2 = new QVBoxLayout(TabSheet2);
  auto* fileRow = new QHBoxLayout;
  SpeedButton4 = FlatButton(TabSheet2, QStringLiteral("開く"));
  SpeedButton5 = FlatButton(TabSheet2, QStringLiteral("保存"));
  SpeedButton6 = FlatButton(TabSheet2, QStringLiteral("クリア"));
  for (QWidget* w : {static_cast<QWidget*>(SpeedButton4), static_cast<QWidget*>(SpeedButton5),
                     static_cast<QWidget*>(SpeedButton6)})
    fileRow->addWidget(w);
  fileRow->addWidget(new QLabel(QStringLiteral("※変換はKelvoファイルのみ可能です。"), TabSheet2));
  fileRow->addStretch(1);
  fileRow->addWidget(new QLabel(QStringLiteral("基準点 0-左　1-中　2-右"), TabSheet2));
  page2->addLayout(fileRow);
  CtrlGrid1 = new TCtrlGrid(TabSheet2);
  CtrlGrid1->setObjectName(QStringLiteral("CtrlGrid1"));
  CtrlGrid1->SetColCount(4);
  // Grid row 0 holds the column titles, so the replacement rows are grid rows 1 to
  // kReplacementRowCount.
  CtrlGrid1->SetRowCount(kReplacementRowCount + 1);
  CtrlGrid1->SetColTitles({QStringLiteral("No"), QStringLiteral("変換前"), QStringLiteral("変換後"), QStringLiteral("基準点")});
  const int widths[] = {36, 250, 250, 60};
  for (int c = 0; c < 4; ++c) CtrlGrid1->setColumnWidth(c, widths[c]);
  // Mouse presses in a scroll area arrive at its viewport, not at the grid widget itself, so the
  // filter has to sit there.
  CtrlGrid1->viewport()->installEventFilter(this);
  page2->addWidget(CtrlGrid1, 1);
  // The editor for the base-point column. It stays hidden here and is handed to the grid by
  // CtrlGrid1Click.
  ComboBox2 = new QComboBox(TabSheet2);
  ComboBox2->addItems({QStringLiteral("0　"), QStringLiteral("1"), QStringLiteral("2")});
  ComboBox2->hide();
  PageControl1->addTab(TabSheet2, QStringLiteral("変換文字の設定"));

  // The closing row.
  auto* bottom = new QHBoxLayout;
  Button3 = Button(this, QStringLiteral("jwcに変換"));
  Button4 = Button(this, QStringLiteral("kdvに変換"));
  Button5 = Button(this, QStringLiteral("jwwに変換"));
  Button6 = Button(this, QStringLiteral("dxfに変換"));
  Button7 = Button(this, QStringLiteral("文字列変換"));
  // Off until there is something to replace; the type box, the page change and SetConversionForm
  // work its state out again.
  Button7->setEnabled(false);
  for (QPushButton* b : {Button3, Button4, Button5, Button6, Button7}) bottom->addWidget(b);
  bottom->addStretch(1);
  SpeedButton3 = FlatButton(this, QStringLiteral("設定を保持して閉じる"));
  Button1 = Button(this, QStringLiteral("OK"));
  Button2 = Button(this, QStringLiteral("キャンセル"));
  bottom->addWidget(SpeedButton3);
  bottom->addWidget(Button1);
  bottom->addWidget(Button2);
  outer->addLayout(bottom);

  auto* StatusBar1 = new QStatusBar(this);
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel1 = new QLabel(QStringLiteral("個別選択/移動/削除は、ファイルを右クリック、またはドラッグドロップして下さい。"), StatusBar1);
  StatusBar1->addWidget(StatusPanel0, 1);
  StatusBar1->addWidget(StatusPanel1);
  outer->addWidget(StatusBar1);

  PopupMenu1 = new QMenu(this);
  N1 = PopupMenu1->addAction(QStringLiteral("追加"), this, &TFpri1::N1Click);
  N1->setEnabled(false);
  PopupMenu2 = new QMenu(this);
  N2 = PopupMenu2->addAction(QStringLiteral("削除"), this, &TFpri1::N2Click);
  N2->setEnabled(false);

  // The list type the file dialog remembers; its backup and DXF types are none of this list's.
  type_ = FileDialogTypeIndex(settings().nativeOpen.fileType);
  // A remembered type of 3 or more shows as the first type in this dialog only. The setting itself
  // is not rewritten until the user picks another type in ComboBox1Change.
  if (type_ >= kTypeCount) type_ = 0;
  TakeType(type_);
  // Done before the connection below; otherwise ComboBox1Change would run here and store the
  // replaced type in the settings.
  ComboBox1->setCurrentIndex(type_);

  // The start folder: the drawing's folder, else the home folder; the caller's path stays as it is.
  folder_ = FileDialogStartFolder(SaveFilePath);
  ShowFolderInTree(ShellTreeView10, treeModel_, folder_);
  ListFiles();

  // The replacement rows kept from the last opening, else the row numbers alone.
  for (int r = 1; r <= kReplacementRowCount; ++r) CtrlGrid1->SetCells(0, r, ReplacementRowNumber(r));
  // Entry r - 1 of the kept list belongs to grid row r, so the first entry fills row 1. A shorter
  // list leaves the remaining rows with their number alone, and cells beyond the fourth are
  // dropped.
  for (int r = 1; r <= kReplacementRowCount && r <= share_.MyFhenmozi.size(); ++r) {
    const QStringList cells = CommaTextCells(share_.MyFhenmozi[r - 1]);
    for (int c = 0; c < 4 && c < cells.size(); ++c) CtrlGrid1->SetCells(c, r, cells[c]);
  }

  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ComboBox1Change(); });
  // A view gets a new selection model whenever its model is set, so this connection is valid only
  // for the model the tree has now.
  connect(ShellTreeView10->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { ShellTreeView10Change(treeModel_->filePath(current)); });
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TFpri1::ListView1Click);
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TFpri1::ListView1ColumnClick);
  // The click handler runs first, so that "追加" and `FileName` match the current row even when the
  // right click changed no selection. The position is in viewport coordinates, hence the mapping
  // through the viewport.
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    ListView1Click();
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p));
  });
  connect(ListView2, &QTreeWidget::itemSelectionChanged, this, &TFpri1::ListView2Click);
  connect(ListView2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    ListView2Click();
    PopupMenu2->popup(ListView2->viewport()->mapToGlobal(p));
  });
  connect(SpeedButton1, &QToolButton::clicked, this, &TFpri1::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFpri1::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFpri1::SpeedButton3Click);
  connect(Button1, &QPushButton::clicked, this, &TFpri1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, [this] { ConvertClick(QStringLiteral(".jwc")); });
  connect(Button4, &QPushButton::clicked, this, [this] { ConvertClick(QStringLiteral(".kdv")); });
  connect(Button5, &QPushButton::clicked, this, [this] { ConvertClick(QStringLiteral(".jww")); });
  connect(Button6, &QPushButton::clicked, this, [this] { ConvertClick(QStringLiteral(".dxf")); });
  connect(Button7, &QPushButton::clicked, this, &TFpri1::Button7Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFpri1::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFpri1::SpeedButton5Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFpri1::SpeedButton6Click);
  // `activated` also comes when the user picks the item already shown, which `currentIndexChanged`
  // would not report.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { CtrlGrid1->setFocus(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFpri1::PageControl1Changing);
}

// The grid still exists here, since child widgets are deleted only after this body, in the base
// destructor. The rows are stored however the dialog was closed, cancelling included. The number
// column goes along as cell 0, which is how the constructor reads it back.
TFpri1::~TFpri1() {
  QStringList rows;
  for (int r = 1; r <= kReplacementRowCount; ++r)
    rows.append(RowCommaText({CtrlGrid1->Cells(0, r), CtrlGrid1->Cells(1, r), CtrlGrid1->Cells(2, r), CtrlGrid1->Cells(3, r)}));
  share_.MyFhenmozi = rows;
}

// The buttons are hidden, not deleted, because ComboBox1Change still sets their enabled state in
// this form.
void TFpri1::SetPrintForm() {
  for (QPushButton* b : {Button3, Button4, Button5, Button6, Button7}) b->hide();
  PageControl1->setCurrentIndex(0);
  PageControl1->setTabVisible(1, false);
}

// Call this after the constructor, which does not set the conversion buttons by type. Button6
// ("dxfに変換") is not switched by type here or in ComboBox1Change, so it stays enabled for all three
// types.
void TFpri1::SetConversionForm() {
  setWindowTitle(QStringLiteral("ファイル一括変換"));
  Button1->hide();
  SpeedButton3->hide();
  const ConversionButtons on = ConversionButtonsFor(type_);
  Button3->setEnabled(on.jwc);
  Button4->setEnabled(on.kdv);
  Button5->setEnabled(on.jww);
  Button7->setEnabled(ReplacementButtonOn(type_, HasReplacement(GridRows())));
}

bool TFpri1::event(QEvent* e) {
  if (e->type() == QEvent::Show) {
    // A list kept earlier returns; OK waits for two files.
    chosen_ = ChosenFromRunList(share_.FRenf);
    ShowChosen();
    // A kept list with a single file leaves OK and the keep button off until the list is changed;
    // adding one more file turns both on.
    EnableOk(chosen_.size() >= 2);
  } else if (e->type() == QEvent::WindowActivate) {
    // Activation also returns after a message box or another window was in front, so files created
    // meanwhile appear. The refill drops the selection in the folder list, and with it `FileName`.
    ListFiles();
    ShellTreeView10->setFocus();
  }
  return QDialog::event(e);
}

bool TFpri1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1->viewport() && e->type() == QEvent::MouseButtonPress) CtrlGrid1Click();
  return QDialog::eventFilter(watched, e);
}

void TFpri1::TakeType(int type) {
  const FileDialogType& t = FileDialogTypeAt(type);
  kakucyo_Si = QString::fromUtf8(t.pattern);
  kakucyoSi_Bubun = QString::fromUtf8(t.extension);
}

// `type_` must be set before ListFiles, which reads the folder by it. An index of -1, when the box
// has no current item, falls back to type 0.
void TFpri1::ComboBox1Change() {
  const int i = ComboBox1->currentIndex();
  type_ = i >= 0 && i < kTypeCount ? i : 0;
  TakeType(type_);
  ListFiles();
  const ConversionButtons on = ConversionButtonsFor(type_);
  Button3->setEnabled(on.jwc);
  Button4->setEnabled(on.kdv);
  Button5->setEnabled(on.jww);
  Button7->setEnabled(ReplacementButtonOn(type_, HasReplacement(GridRows())));
  // The same setting is read by the constructor, so the next opening starts with this type. The
  // value is 0 to 2 here and fits the byte.
  settings().nativeOpen.fileType = static_cast<uint8_t>(type_);
  ShellTreeView10->setFocus();
}

void TFpri1::ShellTreeView10Change(const QString& folder) {
  // A report of the folder already shown is ignored, which saves reading it again; a forced
  // refresh goes through ListFiles directly.
  if (folder.isEmpty() || folder == folder_) return;
  folder_ = folder;
  ListFiles();
}

// Fills `rows_` from the folder, sorts it by the current column and direction, then rebuilds the
// view. The order of `rows_` is the order shown, and SpeedButton1Click adds the files in that
// order.
void TFpri1::ListFiles() {
  rows_ = FillFileList(folder_, type_, kSizeWidth);
  SortFileList(rows_, ColumnToSort, Column_sortHan);
  ShowRows();
  for (int c = 0; c < 4; ++c) ListView1->resizeColumnToContents(c);
  StatusPanel0->setText(folder_);
}

void TFpri1::ShowRows() {
  // clear() can report a changed selection, which would run ListView1Click in the middle of the
  // rebuild. With the signals blocked, `FileName` and "追加" are reset by hand at the end.
  ListView1->blockSignals(true);
  ListView1->clear();
  for (const FileListRow& row : rows_) {
    auto* item = new QTreeWidgetItem(ListView1, {row.caption, row.comment, row.size, row.date});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  ListView1->blockSignals(false);
  FileName.clear();
  N1->setEnabled(false);
}

void TFpri1::ListView1Click() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  const bool selected = item && item->isSelected();
  N1->setEnabled(selected);
  if (!item) return;
  // A root such as "C:/" already ends in a slash: it gives "C:/a.kdv", while "C:/work" needs one
  // added to give "C:/work/a.kdv".
  const QString folder = folder_.endsWith(QLatin1Char('/')) ? folder_ : folder_ + QLatin1Char('/');
  FileName = folder + item->text(0);
}

// Only the rows already held are sorted again; the folder is not read. The column and direction
// stay in the members, so later refills keep the chosen order.
void TFpri1::ListView1ColumnClick(int column) {
  ClickFileListColumn(column, ColumnToSort, Column_sortHan);
  SortFileList(rows_, ColumnToSort, Column_sortHan);
  ShowRows();
}

void TFpri1::ListView2Click() {
  const QTreeWidgetItem* item = ListView2->currentItem();
  N2->setEnabled(item && item->isSelected());
}

// Rebuilds the view from `chosen_`, entry i becoming top-level row i. N2Click and
// ListView2DragDrop rely on this when they use a row number as an index, so each change to
// `chosen_` must be followed by this call.
void TFpri1::ShowChosen() {
  ListView2->blockSignals(true);
  ListView2->clear();
  for (const ChosenFile& f : chosen_) new QTreeWidgetItem(ListView2, {f.name, f.path});
  ListView2->blockSignals(false);
  N2->setEnabled(false);
}

void TFpri1::AddChosen(const ChosenFile& f) {
  chosen_.append(f);
  ShowChosen();
  for (int c = 0; c < 2; ++c) ListView2->resizeColumnToContents(c);
}

void TFpri1::EnableOk(bool on) {
  Button1->setEnabled(on);
  SpeedButton3->setEnabled(on);
}

// `FileName` was set by ListView1Click for the current row, so name and path belong together.
// Nothing looks for duplicates: a file added twice is listed twice.
void TFpri1::N1Click() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  if (!item || !item->isSelected() || FileName.isEmpty()) return;
  AddChosen({item->text(0), FileName});
  EnableOk(true);
}

// A file from the folder list is appended at the end whatever `targetRow` says; only entries of
// the chosen list itself are moved by it. `from` is -1 when that list has no current entry.
void TFpri1::ListView2DragDrop(QObject* source, int targetRow) {
  if (source == ListView1) {
    N1Click();
  } else if (source == ListView2) {
    const int from = ListView2->currentItem() ? ListView2->indexOfTopLevelItem(ListView2->currentItem()) : -1;
    if (MoveChosenEntry(chosen_, from, targetRow)) ShowChosen();
  }
}

void TFpri1::SpeedButton1Click() {
  const QString folder = folder_.endsWith(QLatin1Char('/')) ? folder_ : folder_ + QLatin1Char('/');
  // Appends to what is already chosen, so a second press lists the files again.
  for (const FileListRow& row : rows_) chosen_.append({row.caption, folder + row.caption});
  ShowChosen();
  for (int c = 0; c < 2; ++c) ListView2->resizeColumnToContents(c);
  // An empty list starts nothing.
  EnableOk(!chosen_.isEmpty());
}

void TFpri1::SpeedButton2Click() {
  chosen_.clear();
  ShowChosen();
  Button1->setEnabled(false);
  // Unlike EnableOk, the two buttons part here: an empty list cannot be printed, but it can be
  // kept, which is how a list stored earlier gets emptied.
  SpeedButton3->setEnabled(true);
}

void TFpri1::N2Click() {
  QTreeWidgetItem* item = ListView2->currentItem();
  if (!item || !item->isSelected()) return;
  chosen_.removeAt(ListView2->indexOfTopLevelItem(item));
  ShowChosen();
  // As after "▽全て削除", removing the last entry turns OK off while keeping the result stays
  // possible.
  Button1->setEnabled(!chosen_.isEmpty());
  SpeedButton3->setEnabled(true);
}

// This closes with accept() just as a confirmed print does; `wren_pri_han` is what tells the two
// apart.
void TFpri1::SpeedButton3Click() {
  share_.FRenf = PrintRunList(chosen_);
  wren_pri_han = false;
  accept();
}

void TFpri1::Button1Click() {
  // Stored before the question, so the list stays in the share even when the answer is Cancel.
  // Cancel leaves the dialog open for further changes.
  share_.FRenf = PrintRunList(chosen_);
  const MsgAnswer a =
      dialogs().message(QStringLiteral("１枚目の図面を読み込むため、作業中の図面が破棄されます。\n\r\n\r                    宜しいですか？"),
                        MsgKind::Warning, MsgButtons::YesCancel);
  if (a == MsgAnswer::Cancel) {
    wren_pri_han = false;
    return;
  }
  wren_pri_han = a == MsgAnswer::Yes;
  wren_pri_han ? accept() : reject();
}

// Clearing `f_mohan` first keeps a conversion and a text replacement from both being requested;
// Button7Click clears `f_han` in the same way. The run list is written before the checks, so the
// flag, not the list, says whether to run.
void TFpri1::ConvertClick(const QString& extension) {
  f_mohan = false;
  share_.FRenf = ConversionRunList(chosen_, extension);
  if (chosen_.isEmpty()) {
    dialogs().message(kNoFiles, MsgKind::Question, MsgButtons::Ok);
    f_han = false;
    return;
  }
  f_han = dialogs().message(ConversionQuestion(extension), MsgKind::Question, MsgButtons::YesCancel) == MsgAnswer::Yes;
  if (f_han) accept();
}

// Asked before both uses of ReplacementLines, the saving and the text replacement, since rows with
// quotes cannot go into those lines. On false the user has already been told which rows, and the
// caller just stops.
bool TFpri1::RowsWritable() {
  const QList<int> quoted = RowsWithQuotes(GridRows());
  if (quoted.isEmpty()) return true;
  dialogs().message(QuoteRowsMessage(quoted), MsgKind::Warning, MsgButtons::Ok);
  return false;
}

void TFpri1::Button7Click() {
  f_han = false;
  share_.FRenf = ReplacementRunList(chosen_);
  if (chosen_.isEmpty()) {
    dialogs().message(kNoFiles, MsgKind::Question, MsgButtons::Ok);
    f_mohan = false;
    return;
  }
  // Comes before the grid is read, as it also does for opening and saving the list.
  CtrlGrid1->ControlHide();
  if (!RowsWritable()) {
    f_mohan = false;
    return;
  }
  // Written before the question, like the run list; without a Yes the lines stay in the share but
  // `f_mohan` is false.
  share_.MyMemostr = ReplacementLines(GridRows());
  f_mohan = dialogs().message(ConversionQuestion(QStringLiteral(".kdv")), MsgKind::Question, MsgButtons::YesCancel) ==
            MsgAnswer::Yes;
  if (f_mohan) accept();
}

// Grid row r becomes element r - 1, so rows[0] is the row numbered 1. The number column is left
// out.
ReplacementGridRows TFpri1::GridRows() const {
  ReplacementGridRows rows;
  for (int r = 1; r <= kReplacementRowCount; ++r) {
    ReplacementRow& row = rows[static_cast<size_t>(r - 1)];
    row.before = CtrlGrid1->Cells(1, r);
    row.after = CtrlGrid1->Cells(2, r);
    row.anchor = CtrlGrid1->Cells(3, r);
  }
  return rows;
}

// The counterpart of GridRows. It writes every row, so empty elements blank their cells, which is
// how "クリア" works; the number column keeps its text.
void TFpri1::SetGridRows(const ReplacementGridRows& rows) {
  for (int r = 1; r <= kReplacementRowCount; ++r) {
    const ReplacementRow& row = rows[static_cast<size_t>(r - 1)];
    CtrlGrid1->SetCells(1, r, row.before);
    CtrlGrid1->SetCells(2, r, row.after);
    CtrlGrid1->SetCells(3, r, row.anchor);
  }
}

void TFpri1::SpeedButton4Click() {
  // The first argument is false for opening and true for saving. No path means the user cancelled,
  // and nothing has changed by then.
  const std::optional<QString> path = dialogs().fileName(false, QStringLiteral("開く"), kTextFilter, HozonName);
  if (!path) return;
  // Kept before the file is read, so the next file dialog starts from this name even if the
  // reading fails. The grid is untouched in that case.
  HozonName = *path;
  QStringList lines;
  QString reason;
  if (!LoadReplacementList(*path, lines, reason)) {
    ShowMessage(reason);
    return;
  }
  CtrlGrid1->ControlHide();
  // The present grid rows are the starting value, so whatever ReadReplacementRows does not set
  // keeps its text.
  ReplacementGridRows rows = GridRows();
  ReadReplacementRows(lines, rows);
  SetGridRows(rows);
}

void TFpri1::SpeedButton5Click() {
  CtrlGrid1->ControlHide();
  if (!RowsWritable()) return;
  const QString initial = HozonName.isEmpty() ? QStringLiteral("無題.txt") : HozonName;
  std::optional<QString> path = dialogs().fileName(true, QStringLiteral("保存"), kTextFilter, initial);
  if (!path) return;
  // Only a name without any extension gets one: "list" becomes "list.txt", while "list.dat" stays
  // as typed.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".txt");
  QString reason;
  if (!SaveReplacementList(*path, ReplacementLines(GridRows()), reason)) {
    ShowMessage(reason);
    return;
  }
  // Remembered only after a successful save, so a failed one leaves the earlier name as the next
  // suggestion.
  HozonName = *path;
}

void TFpri1::SpeedButton6Click() {
  CtrlGrid1->ControlHide();
  SetGridRows(ReplacementGridRows{});
  share_.MyFhenmozi.clear();
}

void TFpri1::CtrlGrid1Click() {
  // The count check lets the editor be added once, at the first press in the grid; column 3 is
  // "基準点". The filter passes the press on afterwards, so the grid still handles it.
  if (CtrlGrid1->Ctrls().GetCount() == 0) CtrlGrid1->Ctrls().Add(3, -1, ComboBox2);
}

// Typing in the grid calls no handler of this dialog, so the "文字列変換" button is worked out again
// from the rows whenever the page changes, for instance on returning to the file page.
void TFpri1::PageControl1Changing() {
  Button7->setEnabled(ReplacementButtonOn(type_, HasReplacement(GridRows())));
}

}  // namespace kelvo
