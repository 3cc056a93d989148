// The fittings picker: its folder tree, the view buttons, the list of definition files with their
// list names and the loading of one fitting per cell.
#include "ui/panels/fittings/fittings_picker.h"

#include "calc_objects/figures/definition_file.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "ui/panels/files/file_views.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace kelvo {

namespace {

// Browses folders for fitting definition files and offers the chosen file's fittings in a grid of
// cells. The stored view, Tate_Type, decides both which file names are listed and how the grid is
// divided, so it has to be written before the list is rebuilt. A folder click and a window
// activation both end in Activate, which resets the page and lists the files again. A view button
// goes through ViewChosen, which stores the view and then refreshes grid, list and page in turn.
DefinitionPickerForm::Look FittingsLook() {
  DefinitionPickerForm::Look look;
  look.listLabel = QStringLiteral("ﾘｽﾄ");
  look.columnsLabel = QStringLiteral("分割数  Ｗ");
  look.rowsLabel = QStringLiteral("×  Ｈ");
  look.maxColumns = 5;
  look.maxRows = 6;
  look.gridLine = 2;
  look.nameWidth = 14;
  return look;
}

}  // namespace

TFtataiew1::TFtataiew1(TcadBox& canvas, QWidget* parent) : DefinitionPickerForm(canvas, FittingsLook(), parent) {
  setWindowTitle(QStringLiteral("建具選択"));
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setText(QStringLiteral("建具平面"));
  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setText(QStringLiteral("建具断面"));
  SpeedButton5 = new QToolButton(this);
  SpeedButton5->setText(QStringLiteral("建具立面"));
  auto* views = ExclusiveGroup(this);
  int at = 0;
  for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5}) {
    b->setCheckable(true);
    views->addButton(b);
    TopRow1->insertWidget(at++, b);
  }
  model_ = new QFileSystemModel(this);
  ShellTreeView1 = MakeFolderTree(Body, model_);
  ShellTreeView1->setMinimumWidth(120);
  Body->insertWidget(0, ShellTreeView1);
  Body->setSizes({316, 600});

  // A stored view above 2 counts as elevation: 7 becomes 2, which checks SpeedButton5 and gives
  // the 4 × 4 grid. Checking a button from code does not emit clicked, so ViewChosen does not run
  // here.
  const uint8_t view = std::min<uint8_t>(settings().RFirstData5.Tate_Type, 2);
  (view == 0 ? SpeedButton3 : view == 1 ? SpeedButton4 : SpeedButton5)->setChecked(true);
  ShowGrid(view);

  connect(SpeedButton3, &QToolButton::clicked, this, [this] { ViewChosen(0); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { ViewChosen(1); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { ViewChosen(2); });
  connect(ShellTreeView1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
    const QString path = model_->filePath(i);
    if (!path.isEmpty()) SetFolder(path);
  });
}

// Views count from 0 and the marks from 1, so view 0 gives "JW_OPT1", while 2 and anything above
// it give "JW_OPT3".
QString TFtataiew1::ViewMark(uint8_t view) { return QStringLiteral("JW_OPT%1").arg(std::min<int>(view, 2) + 1); }

QSize TFtataiew1::ViewGrid(uint8_t view) { return view == 2 ? QSize(4, 4) : QSize(3, 6); }

// Keeps the cell count and both boxes in step with the view. Plan gives 3 × 6, so All_index is 18
// and the zero-based boxes stand at 2 and 5. ListFiles uses All_index for the page range, so the
// grid has to be set first.
void TFtataiew1::ShowGrid(uint8_t view) {
  const QSize g = ViewGrid(view);
  w_bunkazu = g.width();
  h_bunkazu = g.height();
  All_index = w_bunkazu * h_bunkazu;
  ComboBox1->setCurrentIndex(w_bunkazu - 1);
  ComboBox2->setCurrentIndex(h_bunkazu - 1);
}

void TFtataiew1::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  ShowFolderInTree(ShellTreeView1, model_, folder_);
  Activate();
}

void TFtataiew1::Activate() {
  {
    // Blocked so that setting the page back to 0 does not run the spin box's handlers before the
    // list below is rebuilt.
    const QSignalBlocker block(UpDown1);
    UpDown1->setValue(0);
  }
  Sen_index = -1;
  StatusPanel0->setText(QDir::toNativeSeparators(folder_));
  StatusPanel1->clear();
  ListFiles();
  SetupPage();
}

void TFtataiew1::changeEvent(QEvent* e) {
  DefinitionPickerForm::changeEvent(e);
  // Every activation lists the folder again (files may have come or gone meanwhile).
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

// The cut is made at the start of the trimmed line, not at the "#": "#Doors" gives "Doors", but
// "A#B" gives "#B".
QString TFtataiew1::ReadListName(const QString& path) {
  QStringList lines;
  QString reason;
  if (!ReadDefinitionFile(path, lines, reason)) return {};
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.contains(u'#')) return line.mid(1).trimmed();
  }
  return {};
}

void TFtataiew1::ListFiles() {
  {
    const QSignalBlocker block(ComboBox3);
    ComboBox3->clear();
  }
  All_TateKazu = 0;
  const QDir dir(folder_);
  // The empty test is needed because a QDir made from an empty string means the current directory,
  // whose files would then be listed.
  if (!folder_.isEmpty() && dir.exists() && QFileInfo(folder_).isReadable()) {
    const QString mark = ViewMark(settings().RFirstData5.Tate_Type);
    for (const QString& name : dir.entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Hidden | QDir::System)) {
      // Compared in upper case and anywhere in the name, so "my_jw_opt2.dat" is listed for the
      // section view.
      if (!name.toUpper().contains(mark)) continue;
      const QString path = dir.filePath(name);
      AddItem(name, ReadListName(path), path);
    }
  }
  if (ComboBox3->count() > 0) {
    const int wanted = settings().RFirstData5.TateCombo_List_Ban;
    const QSignalBlocker block(ComboBox3);
    // A remembered position past the end falls back to the first file: position 7 in a list of
    // three selects 0.
    ComboBox3->setCurrentIndex(wanted < ComboBox3->count() ? wanted : 0);
    CountEntries();
  }
  const QSignalBlocker block(UpDown1);
  UpDown1->setRange(0, PageMax(All_TateKazu, All_index));
  DrawGrid1->update();
}

// ListFiles reads the stored view and the new All_index, so both come before it. It selects its
// item with signals blocked, which is why ListChanged is called by hand at the end.
void TFtataiew1::ViewChosen(uint8_t view) {
  SetPlacingMarks(canvas_, [view](RFirstData5Rec& f) { f.Tate_Type = view; });
  ShowGrid(view);
  ListFiles();
  ListChanged();
}

void TFtataiew1::ListChanged() {
  // The position is remembered in one byte, so an index above 255 is turned away instead of
  // wrapping.
  const int i = ComboBox3->currentIndex();
  // With no item chosen nothing changes, not even the columns.
  if (i < 0 || i > 255) return;
  RestartPage(true);
  SetPlacingMarks(canvas_, [i](RFirstData5Rec& f) { f.TateCombo_List_Ban = static_cast<uint8_t>(i); });
}

// Limits the number before it is narrowed to a byte: 0 loads entry 1, and 300 loads 255 where a
// plain cast would give 44.
bool TFtataiew1::LoadEntry(const QString& file, int number, TjwZukeiData& z) {
  return z.Tateguzukeiopen(file, static_cast<uint8_t>(std::clamp(number, 1, 255)), settings().RFirstData5);
}

}  // namespace kelvo
