// The file dialog with preview: its form, the list and its order, the preview through the viewer
// readers, and open, save, cancel and the list's menu.
#include "ui/panels/files/file_dialog.h"
#include "ui/panels/files/file_views.h"

#include "canvas/canvas_widget.h"
#include "files/drawing_files.h"
#include "files/drawing_preview.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/trash.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

const QString kOverwriteQuestion = QStringLiteral("同名ﾌｧｲﾙが既に存在します。既存のﾌｧｲﾙを書換えますか？");
// Largest file the list's menu copies to another folder.
constexpr int64_t kMaxCopyBytes = int64_t{2} << 30;

bool Agreed(MsgAnswer a) { return a == MsgAnswer::Ok || a == MsgAnswer::Yes; }

// Keeps the messages of the readers and the store to itself while a preview reads a file: a
// preview shows at most its own one message.
class QuietDialogs : public Dialogs {
 public:
  QuietDialogs() : previous_(&dialogs()) { SetDialogs(this); }
  ~QuietDialogs() override { SetDialogs(previous_); }
  QuietDialogs(const QuietDialogs&) = delete;
  QuietDialogs& operator=(const QuietDialogs&) = delete;

  MsgAnswer message(const QString&, MsgKind, MsgButtons buttons, const QString&) override {
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Cancel;
  }
  std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return std::nullopt; }

 private:
  Dialogs* previous_;
};

// The busy cursor for the length of a scope.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString CleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

}  // namespace

QString FileDialogStartFolder(const QString& folder) {
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return CleanFolder(folder);
  return QDir::homePath();
}

TShelview::TShelview(const QString& startFolder, QWidget* parent) : QDialog(parent) {
  BuildForm();
  SaveFilePath = FileDialogStartFolder(startFolder);
  // The remembered type; a value outside the table is reset to the native type.
  uint8_t& remembered = settings().nativeOpen.fileType;
  ShowType(FileDialogTypeIndex(remembered));
  remembered = static_cast<uint8_t>(typeIndex);
  ShowStartFolder(SaveFilePath);
  browseFolder = [this](const QString& start) {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("送り先を指定してください。"), start);
  };
}

TShelview::~TShelview() {
  // The preview's drawing goes before the tree and the component.
  ClearPreview();
  jwData2 = TjwData{};
}

void TShelview::BuildForm() {
  setWindowTitle(QStringLiteral("ﾌｧｲﾙを開く"));
  resize(960, 640);
  auto* column = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto toolBar = [this, top](const QString& name, const QString& confirm, void (TShelview::*confirmSlot)()) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(name);
    QAction* ok = bar->addAction(confirm, this, confirmSlot);
    ok->setObjectName(name + QStringLiteral("Confirm"));
    bar->addAction(QStringLiteral("ｷｬﾝｾﾙ"), this, &TShelview::CancelClick);
    // The model watches the folders; a refresh lists the chosen folder again.
    bar->addAction(QStringLiteral("Tree更新"), this, [this] { FillList(); });
    top->addWidget(bar);
    return bar;
  };
  ToolBar1 = toolBar(QStringLiteral("ToolBar1"), QStringLiteral("  開く  "), &TShelview::OpenClick);
  ToolBar2 = toolBar(QStringLiteral("ToolBar2"), QStringLiteral("  保存  "), &TShelview::SaveClick);
  ToolBar2->hide();
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("選択ファイル表示"));
  SpeedButton1->setCheckable(true);
  SpeedButton1->setChecked(true);
  top->addWidget(SpeedButton1);
  top->addWidget(new QLabel(QStringLiteral("種類選択"), this));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const FileDialogType& t : kFileDialogTypes) ComboBox1->addItem(QString::fromUtf8(t.caption));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) { ChooseType(i); });
  top->addWidget(ComboBox1);
  top->addStretch(1);
  column->addLayout(top);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  column->addWidget(Label1);

  auto* split = new QSplitter(Qt::Horizontal, this);
  treeModel_ = new QFileSystemModel(this);
  ShellTreeView1 = MakeFolderTree(split, treeModel_);
  ShellTreeView1->installEventFilter(this);
  connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            if (index.isValid()) ChooseFolder(treeModel_->filePath(index));
          });

  auto* right = new QSplitter(Qt::Vertical, split);
  ListView1 = MakeFileListView(right);
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) {
    ClickFileListColumn(c, ColumnToSort, Column_sortHan);
    SortRows();
    ShowRows();
  });
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (item && item->isSelected()) SelectRow(ListView1->indexOfTopLevelItem(item));
  });
  ListView1->installEventFilter(this);
  ListView1->viewport()->installEventFilter(this);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(QStringLiteral("新規に選択ファイルを開く"), this, &TShelview::OpenInNewInstanceClick);
  PopupMenu1->addAction(QStringLiteral("別フォルダに保存"), this, &TShelview::CopyToFolderClick);
  PopupMenu1->addAction(QStringLiteral("削除"), this, &TShelview::DeleteClick);
  connect(ListView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });

  cadBox2 = new CanvasWidget(nullptr, right);
  cadBox2->setObjectName(QStringLiteral("cadBox2"));
  cadBox2->setMinimumHeight(200);
  // A file that cannot be previewed says so here, where the picture would be: the user only
  // clicked it, and a message box would stop them for a file they may never open.
  PreviewMessage = new QLabel(cadBox2);
  PreviewMessage->setObjectName(QStringLiteral("PreviewMessage"));
  PreviewMessage->setWordWrap(true);
  PreviewMessage->setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; color: black; padding: 4px; }"));
  PreviewMessage->hide();
  auto* overlay = new QVBoxLayout(cadBox2);
  overlay->addWidget(PreviewMessage, 0, Qt::AlignTop);
  overlay->addStretch(1);
  right->setStretchFactor(0, 1);
  right->setStretchFactor(1, 2);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 3);
  column->addWidget(split, 1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* grid = new QGridLayout(Panel2);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名"), Panel2), 0, 0);
  Edit1 = new QLineEdit(Panel2);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Enter in the name saves, as "保存" does (the box is shown only when saving).
  connect(Edit1, &QLineEdit::returnPressed, this, [this] {
    if (Open_Save) SaveClick();
  });
  grid->addWidget(Edit1, 0, 1);
  CommentLabel = new QLabel(QStringLiteral("コメント"), Panel2);
  grid->addWidget(CommentLabel, 1, 0);
  Edit2 = new QLineEdit(Panel2);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  grid->addWidget(Edit2, 1, 1);
  column->addWidget(Panel2);
  Panel2->hide();

  // Receives the layer states of previewed files; never shown.
  MyLay = new TLeiya(this);
  MyLay->setObjectName(QStringLiteral("MyLay"));
  MyLay->hide();
}

void TShelview::ShowStartFolder(const QString& folder) {
  if (!treeModel_->index(folder).isValid()) return;
  ShowFolderInTree(ShellTreeView1, treeModel_, folder);
  Label1->setText(folder);
}

void TShelview::Open_Save_Han(bool _Han, int /*_ColumnToSort*/, bool _Column_sortHan) {
  Open_Save = _Han;
  ColumnToSort = 0;
  Column_sortHan = _Column_sortHan;
  if (Open_Save) {
    setWindowTitle(QStringLiteral("ﾌｧｲﾙ保存"));
    Panel2->show();
    ToolBar2->show();
    ToolBar1->hide();
    Edit2->setText(JwFile_Koment);
    SpeedButton1->setChecked(false);
    // The backup is opened, never saved as.
    ComboBox1->blockSignals(true);
    while (ComboBox1->count() > kDrawingFileTypes) ComboBox1->removeItem(ComboBox1->count() - 1);
    ComboBox1->blockSignals(false);
    if (typeIndex >= kDrawingFileTypes) ShowType(0);
  } else {
    setWindowTitle(QStringLiteral("ﾌｧｲﾙ開く"));
    Panel2->hide();
    ToolBar2->hide();
    ToolBar1->show();
  }
}

void TShelview::FileName_Get(const QString& _fname) {
  FileName = _fname;
  Edit1->setText(_fname.isEmpty() ? QString() : QFileInfo(_fname).completeBaseName());
  ShowType(FileDialogTypeOf(_fname));
  SaveFilePath = FileDialogStartFolder(SaveFilePath);
  ShowStartFolder(SaveFilePath);
  // Before the first show the list is filled on showing; reading the folder here too would open
  // every file twice.
  if (activated_) FillList();
}

void TShelview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  FillList();
  MyLay->hide();
  if (previewLook) previewLook(cadBox2->core());
  Label1->setText(SaveFilePath);
  ShellTreeView1->setFocus();
}

QString TShelview::FolderWithSeparator() const {
  return SaveFilePath.endsWith(QLatin1Char('/')) ? SaveFilePath : SaveFilePath + QLatin1Char('/');
}

bool TShelview::IsListedFile(const QString& path) const {
  const QFileInfo info(path);
  return !path.isEmpty() && info.isFile() && CleanFolder(info.absolutePath()) == CleanFolder(SaveFilePath);
}

void TShelview::SortRows() { SortFileList(rows_, ColumnToSort, Column_sortHan); }

void TShelview::ShowRows() {
  const QString selected = ListView1->currentItem() ? ListView1->currentItem()->text(0) : QString();
  ListView1->blockSignals(true);
  ListView1->clear();
  QTreeWidgetItem* current = nullptr;
  for (const FileListRow& row : rows_) {
    auto* item = new QTreeWidgetItem(ListView1, {row.caption, row.comment, row.size, row.date});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    if (!selected.isEmpty() && row.caption == selected) current = item;
  }
  if (current) ListView1->setCurrentItem(current);
  ListView1->blockSignals(false);
}

void TShelview::FillList() {
  rows_ = FillFileList(SaveFilePath, typeIndex);
  ListView1->clear();
  SortRows();
  ShowRows();
  for (int c = 0; c < 4; ++c) ListView1->resizeColumnToContents(c);
  // In open mode the name edit only ever shows the selected file: nothing is selected now.
  if (!Open_Save) {
    Fsname.clear();
    Edit1->clear();
    Edit2->clear();
  }
}

void TShelview::ChooseFolder(const QString& folder) {
  SaveFilePath = CleanFolder(folder);
  FillList();
  Label1->setText(SaveFilePath);
}

void TShelview::ShowType(int index) {
  typeIndex = index >= 0 && index < ComboBox1->count() ? index : 0;
  ComboBox1->blockSignals(true);
  ComboBox1->setCurrentIndex(typeIndex);
  ComboBox1->blockSignals(false);
  const bool comment = FileDialogTypeAt(typeIndex).commentEnabled;
  Edit2->setEnabled(comment);
  CommentLabel->setEnabled(comment);
}

void TShelview::ChooseType(int index) {
  // The comment stays whatever the type: a kind that holds none leaves it unused, and the next
  // kind chosen that holds one writes it.
  ShowType(index);
  RememberType();
  FillList();
  ShellTreeView1->setFocus();
}

void TShelview::RememberType() {
  if (typeIndex < kDrawingFileTypes) settings().nativeOpen.fileType = static_cast<uint8_t>(typeIndex);
}

void TShelview::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const FileListRow& r = rows_[static_cast<size_t>(row)];
  Edit2->setText(r.comment);
  Edit1->setText(FileNameEditText(r.caption));
  Fsname = FolderWithSeparator() + r.caption;
}

void TShelview::ClearPreview() {
  if (!cadBox2) return;
  PreviewMessage->clear();
  PreviewMessage->hide();
  TcadBox& c = cadBox2->core();
  c.DataAllclear();
  if (cadBox2->isVisible()) c.Paint_original(true);
}

void TShelview::Preview() {
  QTreeWidgetItem* item = ListView1->currentItem();
  if (!SpeedButton1->isChecked() || !cadBox2->isVisible() || !item || !item->isSelected()) return;
  Dbl_osaeta = false;
  const QString full = FolderWithSeparator() + item->text(0);
  // A second click on the file shown keeps its preview.
  if (full == Fopname) return;
  Fopname = full;
  ClearPreview();
  TcadBox& c = cadBox2->core();
  if (previewLook) previewLook(c);
  auto fresh = std::make_unique<Drawing>();
  fresh->CopyLookFrom(c.drawing());
  const bool dxf = DrawingFileExtension(full) == QLatin1String(".dxf");
  fresh->FPapa_No = dxf ? mainPaper : c.FPapa_No();
  DrawingFileResult read;
  {
    BusyCursor busy;
    QuietDialogs quiet;
    read = ReadPreviewDrawing(full, *fresh, jwData2);
  }
  if (!read.ok) {
    // The preview stays empty and shows the reader's one message; a kind with no preview has none.
    if (!read.message.isEmpty()) {
      PreviewMessage->setText(read.message);
      PreviewMessage->show();
    }
    return;
  }
  c.AdoptDrawing(std::move(fresh));
  const Drawing& d = c.drawing();
  if (dxf) c.Moziokosahen();
  // The hidden bar takes the file's layer states, as the main bar does after an open.
  for (size_t g = 0; g < 16; ++g) {
    MyLay->LGCheck[g] = static_cast<TCheck>(std::min<uint8_t>(d.layerBar.LGCheck[g], OON2));
    MyLay->FR_ban[g] = d.layerBar.FR_ban[g];
  }
  for (size_t i = 0; i < 256; ++i) MyLay->LCheck[i] = static_cast<TCheck>(std::min<uint8_t>(d.layerBar.LCheck[i], OON2));
  MyLay->FWriteGrupe_No = d.FWriteGrupe_No;
  MyLay->FRG_ban = d.FWriteGrupe_No;
  MyLay->FWriteReiya_No = d.FWriteReiya_No;
  MyLay->read_hen();
  c.MResize();
  c.Paint_original(true);
}

void TShelview::OpenClick() {
  hantei = false;
  Dbl_osaeta = false;
  if (Edit1->text().isEmpty() || Fsname.isEmpty()) return;
  // The preview already read this file and said why it cannot be opened: that is said again and
  // the dialog stays, rather than asking to discard the drawing for a file that will not open.
  if (Fsname == Fopname && !PreviewMessage->text().isEmpty()) {
    dialogs().message(PreviewMessage->text(), MsgKind::Error, MsgButtons::Ok);
    return;
  }
  if (confirmDiscard && !confirmDiscard()) return;
  hantei = true;
  ClearPreview();
  FileName = Fsname;
  RememberType();
  accept();
}

void TShelview::SaveClick() {
  hantei = false;
  const QString name = Edit1->text();
  if (Trim(name).isEmpty()) {
    dialogs().message(QStringLiteral("保存ﾌｧｲﾙ名を正しく入力してください。"), MsgKind::Error, MsgButtons::Ok);
    return;
  }
  // A typed extension the program writes chooses the type: "x.jww" is written as JWW whatever
  // type the box showed, never as "x.jww.dxf".
  if (const int typed = TypedSaveType(name); typed >= 0 && typed != typeIndex) ShowType(typed);
  FileName = QDir::cleanPath(QDir(SaveFilePath).absoluteFilePath(NameWithTypeExtension(name, typeIndex)));
  if (QFileInfo::exists(FileName) &&
      !Agreed(dialogs().message(kOverwriteQuestion, MsgKind::Warning, MsgButtons::OkCancel))) {
    return;
  }
  // A type that holds no comment (its edit disabled) leaves the drawing's comment as it was.
  if (Edit2->isEnabled()) JwFile_Koment = Edit2->text();
  RememberType();
  hantei = true;
  accept();
}

void TShelview::CancelClick() {
  hantei = false;
  reject();
}

void TShelview::OpenInNewInstanceClick() {
  if (!IsListedFile(Fsname)) return;
  hantei = false;
  const QString file = Fsname;
  reject();
  if (openInNewInstance) openInNewInstance(file);
}

void TShelview::CopyToFolderClick() {
  if (!IsListedFile(Fsname) || !browseFolder) return;
  const QString target = browseFolder(SaveFilePath);
  if (target.isEmpty()) return;
  const QString dest = QDir(target).filePath(QFileInfo(Fsname).fileName());
  if (QFileInfo(dest).canonicalFilePath() == QFileInfo(Fsname).canonicalFilePath()) return;
  if (QFileInfo::exists(dest) && !Agreed(dialogs().message(kOverwriteQuestion, MsgKind::Warning, MsgButtons::OkCancel))) {
    return;
  }
  QByteArray bytes;
  QString reason;
  // The copy appears only when complete; an earlier file of that name stays until then.
  if (!ReadRegularFile(Fsname, kMaxCopyBytes, bytes, reason) || !WriteFileAtomically(dest, bytes, reason)) {
    dialogs().message(QStringLiteral("%1 を %2 へ複写できません（%3）").arg(QFileInfo(Fsname).fileName(), target, reason),
                      MsgKind::Error, MsgButtons::Ok);
  }
}

void TShelview::DeleteClick() {
  if (!IsListedFile(Fsname)) return;
  const QString name = QFileInfo(Fsname).fileName();
  if (!Agreed(dialogs().message(QStringLiteral("%1 をごみ箱へ移動しますか？").arg(name), MsgKind::Question,
                                MsgButtons::OkCancel))) {
    return;
  }
  QString reason;
  if (!MoveToTrash(Fsname, reason)) {
    // Only where the trash cannot take it, and only when the user says so again.
    const MsgAnswer a = dialogs().message(
        QStringLiteral("%1 をごみ箱へ移動できません（%2）。\n元に戻せない削除をしますか？").arg(name, reason),
        MsgKind::Warning, MsgButtons::OkCancel);
    if (!Agreed(a)) return;
    if (!QFile::remove(Fsname)) {
      dialogs().message(QStringLiteral("%1 を削除できません。").arg(name), MsgKind::Error, MsgButtons::Ok);
      return;
    }
  }
  if (Fopname == Fsname) {
    Fopname.clear();
    ClearPreview();
  }
  Fsname.clear();
  FillList();
}

bool TShelview::eventFilter(QObject* watched, QEvent* event) {
  const auto leftButton = [event] { return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; };
  if (watched == ListView1->viewport()) {
    if (event->type() == QEvent::MouseButtonDblClick && leftButton() && !Open_Save) {
      Dbl_osaeta = true;
    } else if (event->type() == QEvent::MouseButtonRelease && leftButton()) {
      if (Dbl_osaeta) {
        OpenClick();
        return true;
      }
      Preview();
    }
  } else if ((watched == ListView1 || watched == ShellTreeView1) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ToolBar1->isVisibleTo(this)) {
      OpenClick();
      return true;
    }
    if (key == Qt::Key_Escape) {
      CancelClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelvo
