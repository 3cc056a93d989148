// The shared shape picker: listing a folder without changing the process's working folder,
// pages of thumbnail cells, selection and the ways of closing.
#include "ui/panels/shapes/shape_picker_grid.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "settings/program_settings.h"
#include "shapes/thumbnail_renderer.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/files/file_views.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {

// ---- The grid

ShapeGridView::ShapeGridView(PickerGridOwner& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setObjectName(QStringLiteral("DrawGrid1"));
  setAutoFillBackground(false);
  setMinimumSize(120, 120);
}

// Each column takes its cell width plus one line, so a grid 530 pixels wide with 4 columns and a 2
// pixel line has cells of (530 - 8) / 4 = 130 pixels starting at 0, 132, 264 and 396. The
// division's remainder stays unused at the right and bottom edges.
QRect ShapeGridView::CellRect(int c, int r) const {
  const int g = owner_.GridLineWidth();
  const QSize cell = ShapePickerForm::CellSize(width(), height(), owner_.GridColumns(), owner_.GridRows(), g);
  return QRect(c * (cell.width() + g), r * (cell.height() + g), cell.width(), cell.height());
}

// Tests the very rectangles that paintEvent hands out, so a click and the drawing cannot disagree
// about where a cell lies. GridPress ignores the (-1, -1) result.
QPoint ShapeGridView::CellAt(QPoint p) const {
  for (int r = 0; r < owner_.GridRows(); ++r)
    for (int c = 0; c < owner_.GridColumns(); ++c)
      if (CellRect(c, r).contains(p)) return {c, r};
  return {-1, -1};
}

void ShapeGridView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The grid lines are never drawn: they are what stays black between the cells. Cells that
  // PaintCell skips past the end of the list stay black too.
  p.fillRect(rect(), Qt::black);
  const int columns = owner_.GridColumns();
  for (int r = 0; r < owner_.GridRows(); ++r)
    for (int c = 0; c < columns; ++c) owner_.PaintCell(p, c + r * columns, CellRect(c, r));
}

void ShapeGridView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  update();
}

void ShapeGridView::mousePressEvent(QMouseEvent* e) { owner_.GridPress(e->button(), CellAt(e->position().toPoint())); }

// Qt sends press, release, double click, release, and the second press arrives only as this event.
// Because the base handler, which would forward to mousePressEvent, is not called, GridPress
// cannot clear the flag that GridDoubleClick sets.
void ShapeGridView::mouseDoubleClickEvent(QMouseEvent*) { owner_.GridDoubleClick(); }

void ShapeGridView::mouseReleaseEvent(QMouseEvent* e) { owner_.GridRelease(e->button()); }

// ---- The picker

ShapePickerForm::ShapePickerForm(TcadBox& canvas, uint8_t& columns, uint8_t& rows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      canvas_(canvas), columns_(columns), rows_(rows) {
  // If either stored count is 0, both fall back to 4, so a stored 6 by 0 opens as 4 by 4.
  w_bunkazu = columns == 0 || rows == 0 ? 4 : columns;
  h_bunkazu = columns == 0 || rows == 0 ? 4 : rows;
  All_index = w_bunkazu * h_bunkazu;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  TopRow = new QHBoxLayout;
  outer->addLayout(TopRow);
  const auto label = [this](const QString& t) { return new QLabel(t, this); };
  QStringList counts;
  for (int i = 1; i <= 8; ++i) counts << QString::number(i);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(counts);
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems(counts);
  ComboBox1->setCurrentIndex(std::clamp(w_bunkazu - 1, 0, 7));
  ComboBox2->setCurrentIndex(std::clamp(h_bunkazu - 1, 0, 7));
  Button1 = new QPushButton(QStringLiteral("決定"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  // The spinner has only page 0 until SetupPage knows how many files there are.
  UpDown1->setRange(0, 0);
  Label5 = label(QStringLiteral("DOWN"));
  Label6 = label(QStringLiteral("UP"));
  for (QWidget* w : std::initializer_list<QWidget*>{label(QStringLiteral("分割数")), label(QStringLiteral("Ｗ")), ComboBox1,
                                                    label(QStringLiteral("Ｈ")), ComboBox2, Button1, Button2,
                                                    Label5, UpDown1, Label6})
    TopRow->addWidget(w);

  auto* split = new QSplitter(Qt::Horizontal, this);
  model_ = new QFileSystemModel(this);
  ShellTreeView1 = MakeFolderTree(split, model_);
  ShellTreeView1->setMinimumWidth(120);
  DrawGrid1 = new ShapeGridView(*this, split);
  split->addWidget(ShellTreeView1);
  split->addWidget(DrawGrid1);
  split->setSizes({425, 530});
  outer->addWidget(split, 1);
  auto* status = new QHBoxLayout;
  StatusPanel0 = new QLabel(this);
  StatusPanel0->setMinimumWidth(250);
  StatusPanel1 = new QLabel(this);
  status->addWidget(StatusPanel0);
  status->addWidget(StatusPanel1, 1);
  outer->addLayout(status);
  setWindowTitle(QStringLiteral("図形を開く"));

  connect(ShellTreeView1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
    const QString path = model_->filePath(i);
    if (!path.isEmpty()) SetFolder(path);
  });
  connect(ShellTreeView1, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
    // The node's children are read again.
    if (model_->canFetchMore(i)) model_->fetchMore(i);
  });
  // activated fires only for a choice made by the user, so setting the boxes from code does not
  // rebuild the page.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, &ShapePickerForm::SizeBoxesChanged);
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, &ShapePickerForm::SizeBoxesChanged);
  // valueChanged also fires when code changes the value or the range, which is why ListFiles,
  // SetupPage and SizeBoxesChanged block the spinner's signals around their own changes.
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, &ShapePickerForm::PageChanged);
  connect(Button1, &QPushButton::clicked, this, &ShapePickerForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, [this] {
    // The caller reads SelectFileName after the loop, so cancelling has to drop a file that was
    // already clicked.
    SelectFileName.clear();
    reject();
  });
  connect(split, &QSplitter::splitterMoved, this, [this] { Refit(); });
  if (parent && parent->window()) setGeometry(parent->window()->geometry());
}

ShapePickerForm::~ShapePickerForm() {
  // Written back however the dialog was closed, cancelling included. The two referenced bytes must
  // therefore outlive the form.
  columns_ = static_cast<uint8_t>(w_bunkazu);
  rows_ = static_cast<uint8_t>(h_bunkazu);
}

// Returns the last page's index, counted from 0. With 16 cells per page, 33 files give 2 (three
// pages), 32 files give 1 because the exact multiple would otherwise add an empty page, and 0
// files give 0.
int ShapePickerForm::PageMax(int n, int perPage) {
  if (perPage <= 0) return 0;
  int m = n / perPage;
  if (n != 0 && n % perPage == 0) --m;
  return m;
}

// Sets aside one grid line for each column and row, the last ones included. A grid too small for
// its lines yields 0 rather than a negative size, and PaintCell skips such cells.
QSize ShapePickerForm::CellSize(int width, int height, int columns, int rows, int gridLine) {
  if (columns <= 0 || rows <= 0) return {0, 0};
  return {std::max(0, (width - gridLine * columns) / columns), std::max(0, (height - gridLine * rows) / rows)};
}

// Clicks on the tree come through here as well, so the tree, the status text and the list follow
// the same folder_.
void ShapePickerForm::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  ShowFolderInTree(ShellTreeView1, model_, folder_);
  Activate();
}

void ShapePickerForm::AddColourControls(bool shown) {
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setText(QStringLiteral("元図色"));
  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setText(QStringLiteral("指定線色"));
  // A button group is exclusive by default, so pressing one colour button releases the other.
  auto* group = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton3, SpeedButton4}) {
    b->setCheckable(true);
    group->addButton(b);
  }
  MColorBox1 = new TMColorBox(this);
  MColorBox1->irocopy(canvas_.Pen_color());
  // Room for the widest entry ("[10]" beside its swatch): squeezed to its bare frame, the box
  // showed only a sliver of its colour.
  MColorBox1->setMinimumContentsLength(6);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, MColorBox1}) {
    TopRow->addWidget(w);
    w->setVisible(shown);
  }
  // Both handlers must be connected before the click at the end of this method, which relies on
  // them to store the mode.
  connect(SpeedButton3, &QToolButton::clicked, this, [] { settings().shapePicker.ShapeColourMode = 0; });
  connect(SpeedButton4, &QToolButton::clicked, this, [] { settings().shapePicker.ShapeColourMode = 1; });
  connect(MColorBox1, qOverload<int>(&QComboBox::activated), this, &ShapePickerForm::ColourChosen);
  const auto& colour = settings().shapePicker;
  // Pens count from 1 and entries from 0, so pen 3 is entry 2. Setting the index from code does
  // not emit activated; otherwise ColourChosen would run here and force mode 1.
  MColorBox1->setCurrentIndex(std::clamp<int>(colour.ShapeColourPen, 1, 10) - 1);
  (colour.ShapeColourMode == 1 ? SpeedButton4 : SpeedButton3)->click();
}

// Picking a colour implies wanting it used, so the mode switches along with the pen. Entries 0 to
// 9 become pens 1 to 10; other indexes are ignored, as is a call made before AddColourControls has
// created the buttons.
void ShapePickerForm::ColourChosen(int index) {
  if (index < 0 || index > 9 || !SpeedButton4) return;
  auto& colour = settings().shapePicker;
  colour.ShapeColourPen = static_cast<uint8_t>(index + 1);
  colour.ShapeColourMode = 1;
  // setChecked does not emit clicked, so the button's own handler does not run and the mode has to
  // be stored directly above.
  SpeedButton4->setChecked(true);
}

// The order matters: ListFiles refills the names and returns to page 0, SetupPage cuts the page
// out of that list, and Listed runs once the cells are loaded.
void ShapePickerForm::Activate() {
  Sen_index = -1;
  StatusPanel0->setText(QDir::toNativeSeparators(folder_));
  ListFiles();
  SetupPage();
  Listed();
}

// ActivationChange arrives when the window loses activation too; the isActiveWindow test keeps
// only the gain.
void ShapePickerForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // Every activation lists the folder again (files may have come or gone meanwhile).
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && ActivationLists()) Activate();
}

void ShapePickerForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A picker that does not list on activation gets its list here; for the others the activation
  // that follows showing does it, and listing here as well would load the page twice.
  if (!ActivationLists()) Activate();
  Refit();
}

void ShapePickerForm::ListFiles() {
  jwkFilestr.clear();
  // The folder is never made the process's current folder: names are resolved against it.
  const QDir dir(folder_);
  // The empty test is needed because QDir takes an empty path as the current folder, whose files
  // would then be listed.
  if (!folder_.isEmpty() && dir.exists() && QFileInfo(folder_).isReadable()) {
    for (const QString& mask : Masks())
      // Without QDir::CaseSensitive the masks ignore letter case (".JWS" is listed).
      jwkFilestr += dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  }
  // Sorted once over the results of all masks, so files of different masks are mixed by name. Page
  // positions and Sentaku_no index this sorted order.
  jwkFilestr.sort(Qt::CaseInsensitive);
  // Without the block, leaving a later page would run PageChanged and load a page that Activate is
  // about to load anyway.
  const QSignalBlocker block(UpDown1);
  UpDown1->setValue(0);
}

int ShapePickerForm::FirstIndex() const { return UpDown1->value() * All_index; }

// Rebuilds the current page from jwkFilestr, the spinner's value and the column and row counts.
// The caller sets those first and drops the selection, since Sen_index refers to cells that are
// replaced here.
void ShapePickerForm::SetupPage() {
  All_index = w_bunkazu * h_bunkazu;
  const int n = static_cast<int>(jwkFilestr.size());
  {
    const QSignalBlocker block(UpDown1);
    // Narrowing the range also pulls the spinner's value back to the last page, so FirstIndex must
    // be read after this. The block keeps that correction from re-entering through PageChanged.
    UpDown1->setRange(0, PageMax(n, All_index));
  }
  MyZuRec.clear();
  const int first = FirstIndex();
  // With 33 files and 16 cells, page 0 gets 16 cells and page 2 starts at 32 and gets min(16, 1) =
  // 1.
  const int count = first >= n ? 0 : std::min(All_index, n - first);
  MyZuRec.resize(static_cast<size_t>(count));
  for (RZuRec& rec : MyZuRec) {
    // Each cell gets its renderer and the canvas's pens before LoadItem is called on it.
    rec.MyDraw = std::make_unique<TZukeiDraw>();
    rec.MyDraw->irocopy(canvas_.Pen_color(), 256);
  }
  StatusPanel1->clear();
  if (!MyZuRec.empty()) LoadPage();
  UpDown1->update();
  DrawGrid1->update();
}

// Cell i of the page shows file FirstIndex() + i. Expects SetupPage to have sized MyZuRec and
// emptied the status text, as the text is only written when something failed.
void ShapePickerForm::LoadPage() {
  const int first = FirstIndex();
  const QDir dir(folder_);
  QStringList failures;
  for (size_t i = 0; i < MyZuRec.size(); ++i) {
    const int c = first + static_cast<int>(i);
    if (c >= jwkFilestr.size()) break;
    RZuRec& rec = MyZuRec[i];
    const QString name = jwkFilestr[c];
    QString why;
    rec.loaded = LoadItem(dir.filePath(name), rec, why);
    if (!rec.loaded) {
      // The cell stays blank with its name; the other cells of the page still load.
      rec.FileName = QFileInfo(name).completeBaseName();
      failures << why;
    }
  }
  if (!failures.isEmpty()) StatusPanel1->setText(failures.join(QStringLiteral("  ")));
  DrawGrid1->update();
}

// Turns a cell into a file: with 4 columns, column 1 of row 2 is cell 1 + 2 × 4 = 9, and on page 1
// of 16 cells that is list index 25. CellSelected runs before FileChosen, and both run even when
// the click cleared the selection.
void ShapePickerForm::SelectCell(int c, int r) {
  const QString previous = SelectFileName;
  Sen_index = c + r * w_bunkazu;
  // The signs are tested separately because a negative column can still give a valid looking
  // index: column -1 of row 1 is 3 with 4 columns.
  if (c < 0 || r < 0 || Sen_index >= static_cast<int>(MyZuRec.size())) {
    SelectFileName.clear();
    Sen_index = -1;
    CellSelected(nullptr);
  } else {
    Sentaku_no = FirstIndex() + Sen_index;
    if (Sentaku_no < jwkFilestr.size()) SelectFileName = QDir(folder_).filePath(jwkFilestr[Sentaku_no]);
    // The pointer is good only until the next SetupPage, which destroys the page's cells.
    CellSelected(&MyZuRec[static_cast<size_t>(Sen_index)]);
  }
  FileChosen(previous);
  DrawGrid1->update();
}

// Goes back to page 0 because a page number stands for other files once the cells per page change.
// The spinner is blocked so that PageChanged does not load a page with the old counts.
void ShapePickerForm::SizeBoxesChanged() {
  {
    const QSignalBlocker block(UpDown1);
    UpDown1->setValue(0);
  }
  Sen_index = -1;
  w_bunkazu = ComboBox1->currentIndex() + 1;
  h_bunkazu = ComboBox2->currentIndex() + 1;
  SetupPage();
}

void ShapePickerForm::PageChanged(int) {
  Sen_index = -1;
  SetupPage();
}

// A repaint is enough, since cell rectangles are worked out from the grid's current size at each
// paint and not stored.
void ShapePickerForm::Refit() { DrawGrid1->update(); }

// A press starts a new click and forgets an earlier double click. Only the left button selects, so
// a right click keeps the present selection and closes on release.
void ShapePickerForm::GridPress(Qt::MouseButton b, QPoint cell) {
  Dbl_osaeta = false;
  if (b == Qt::LeftButton && cell.x() >= 0) SelectCell(cell.x(), cell.y());
}

void ShapePickerForm::GridDoubleClick() { Dbl_osaeta = true; }

// A double click closes on the release that follows it, not on the double click itself. The flag
// is cleared before accept, so it is not left set for a later release.
void ShapePickerForm::GridRelease(Qt::MouseButton b) {
  const bool close = Dbl_osaeta || b == Qt::RightButton;
  Dbl_osaeta = false;
  if (close) accept();
}

void ShapePickerForm::Button1Click() {
  if (Sen_index == -1) {
    dialogs().message(QStringLiteral("図形が選択されていません！"), MsgKind::Warning, MsgButtons::Ok);
    return;
  }
  accept();
}

void PaintThumbnailCell(QPainter& p, RZuRec& rec, const QRect& r, const QColor& fill, bool smooth, uint8_t aux) {
  if (!rec.loaded || !rec.MyDraw) {
    p.fillRect(r, fill);
    return;
  }
  TZukeiDraw& t = *rec.MyDraw;
  // Size and extent are given anew at every paint, so the thumbnail follows a resized grid or a
  // changed column count.
  t.Sa_width = r.width();
  t.Sa_Height = r.height();
  t.Ldbai_keisan(rec.Left_x, rec.right_y, rec.right_x, rec.Left_y);
  // The renderer draws into an image of the cell's own size with its origin at (0, 0); the cell's
  // place in the grid matters only when the image is copied at the end.
  QImage image(r.size(), QImage::Format_RGB32);
  image.fill(fill);
  DeviceContext dc(&image);
  dc.antialiased = false;
  const QRect local(0, 0, r.width(), r.height());
  dc.BeginDraw();
  // Three passes: smooth with auxiliary mode, smooth without it, and the plain pass, which
  // receives the mode as it is.
  if (smooth && aux) t.Drawitd(dc, local, aux);
  else if (smooth) t.Drawit1d(dc, local, 0);
  else t.Drawit(dc, local, aux);
  dc.EndDraw();
  p.drawImage(r.topLeft(), image);
}

void PaintCellLabel(QPainter& p, const QRect& r, const QString& text) {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSize(12);
  p.setFont(font);
  const QFontMetrics fm(font);
  // The white box is as wide as the text, so a long name could run past the cell; the clip set in
  // PaintCell cuts it at the cell's edge.
  const QRect box(r.left() + 2, r.top() + 1, fm.horizontalAdvance(text), fm.height());
  p.fillRect(box, Qt::white);
  p.setPen(Qt::black);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void ShapePickerForm::PaintCell(QPainter& p, int k, const QRect& r) {
  // The grid asks for every position, including those past the page's last file, and these are
  // left untouched.
  if (k < 0 || k >= static_cast<int>(MyZuRec.size()) || r.width() <= 0 || r.height() <= 0) return;
  RZuRec& rec = MyZuRec[static_cast<size_t>(k)];
  // The save and restore pair keeps the clip, font and pen of one cell from reaching the next.
  p.save();
  p.setClipRect(r);
  // The selected cell gets a teal background. Without a selection Sen_index is -1, which no k
  // reaching this line can equal.
  const QColor fill = k == Sen_index ? QColor(0, 128, 128) : QColor(Qt::black);
  // On an antialiased canvas the cells take the smooth pass, drawn without antialiasing; the
  // parametric picker draws its cells through the pass that shows auxiliary lines red.
  PaintThumbnailCell(p, rec, r, fill, canvas_.drawSettings.FDi2D_han, AuxiliaryMode());
  PaintCellLabel(p, r, QStringLiteral(" ") + rec.FileName + QStringLiteral(" "));
  p.restore();
}

}  // namespace kelvo
