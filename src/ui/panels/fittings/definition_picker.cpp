// The picker of numbered entries of one definition file: list items, counting, pages, cells,
// selection and closing.
#include "ui/panels/fittings/definition_picker.h"

#include "canvas/cad_box.h"
#include "canvas/commands/busy_cursor.h"
#include "platform/gui/dialogs.h"
#include "shapes/shape_loader.h"
#include "shapes/thumbnail_renderer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {

namespace {

// The items run from "1" upward, so an item's index plus one is its number; RestartPage relies on
// that.
QStringList Counts(int max) {
  QStringList items;
  for (int i = 1; i <= max; ++i) items << QString::number(i);
  return items;
}

}  // namespace

// Builds the two control rows, the grid and the status line, then connects them. No file is read
// here, so the page box stays at the range 0 to 0 until SetupPage sets its range from the entry
// count.
DefinitionPickerForm::DefinitionPickerForm(TcadBox& canvas, const Look& look, QWidget* parent)
    : QDialog(parent), canvas_(canvas), look_(look) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  TopRow1 = new QHBoxLayout;
  TopRow2 = new QHBoxLayout;
  outer->addLayout(TopRow1);
  outer->addLayout(TopRow2);
  const auto label = [this](const QString& t) { return new QLabel(t, this); };

  ComboBox3 = new QComboBox(this);
  ComboBox3->setMaxVisibleItems(18);
  QFont fixed(QStringLiteral("ＭＳ ゴシック"));
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPixelSize(16);
  ComboBox3->setFont(fixed);
  ComboBox3->setMinimumWidth(367);
  TopRow1->addWidget(label(look.listLabel));
  TopRow1->addWidget(ComboBox3);
  TopRow1->addStretch(1);

  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(Counts(look.maxColumns));
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems(Counts(look.maxRows));
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("OK"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setRange(0, 0);
  TopRow2->addWidget(label(look.columnsLabel));
  TopRow2->addWidget(ComboBox1);
  TopRow2->addWidget(label(look.rowsLabel));
  TopRow2->addWidget(ComboBox2);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, label(QStringLiteral("DN")), UpDown1,
                                                    label(QStringLiteral("UP"))})
    TopRow2->addWidget(w);
  TopRow2->addStretch(1);

  Body = new QSplitter(Qt::Horizontal, this);
  DrawGrid1 = new ShapeGridView(*this, Body);
  DrawGrid1->setFocusPolicy(Qt::ClickFocus);
  Body->addWidget(DrawGrid1);
  outer->addWidget(Body, 1);
  auto* status = new QHBoxLayout;
  StatusPanel0 = new QLabel(this);
  StatusPanel0->setMinimumWidth(300);
  StatusPanel1 = new QLabel(this);
  status->addWidget(StatusPanel0);
  status->addWidget(StatusPanel1, 1);
  outer->addLayout(status);

  // `activated` comes only from the user's choice, so filling the boxes or setting their index in
  // code does not start a reload.
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this] { ListChanged(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ListChanged(); });
  // The number of rows changes only the paging, so the entries are not counted again.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { RestartPage(false); });
  // Unlike `activated`, this signal also follows changes made in code, which is why RestartPage
  // and SetupPage block it around their own. The selection is an index within the page, so it ends
  // when the page changes.
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    Sen_index = -1;
    SetupPage();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, &DefinitionPickerForm::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    // An empty file name after closing tells that nothing was chosen.
    SelectFileName.clear();
    reject();
  });
  connect(Body, &QSplitter::splitterMoved, DrawGrid1, qOverload<>(&QWidget::update));
  if (parent && parent->window()) setGeometry(parent->window()->geometry());
}

DefinitionPickerForm::~DefinitionPickerForm() = default;

// Padding lines up the titles in the box's fixed-pitch font. leftJustified does not cut, so a
// longer name pushes its title to the right.
QString DefinitionPickerForm::ItemText(const QString& name, const QString& title) const {
  return name.leftJustified(look_.nameWidth) + QStringLiteral(" [") + title.leftJustified(20) + QStringLiteral("]");
}

// Keeps the items sorted by their text; an equal text goes after those already there. The file
// travels as the item's data, where ItemFile finds it.
void DefinitionPickerForm::AddItem(const QString& name, const QString& title, const QString& file) {
  const QString text = ItemText(name, title);
  int at = 0;
  while (at < ComboBox3->count() && ComboBox3->itemText(at) <= text) ++at;
  // The first item put into an empty box becomes the current one, and that change is kept from
  // listeners.
  const QSignalBlocker block(ComboBox3);
  ComboBox3->insertItem(at, text, file);
}

QString DefinitionPickerForm::ItemFile(int index) const {
  if (index < 0 || index >= ComboBox3->count()) return {};
  return ComboBox3->itemData(index).toString();
}

// The highest page number, counted from 0: 10 entries at 4 per page give 2, for pages 0, 1 and 2.
int DefinitionPickerForm::PageMax(int n, int perPage) { return perPage <= 0 ? 0 : n / perPage; }

int DefinitionPickerForm::FirstIndex() const { return UpDown1->value() * All_index; }

// Any entry carries the total of its file, so loading entry 1 is enough to learn it. If that fails
// the total stays 0 and the status line shows the reason.
void DefinitionPickerForm::CountEntries() {
  All_TateKazu = 0;
  const QString file = ItemFile(ComboBox3->currentIndex());
  if (file.isEmpty()) return;
  TjwZukeiData z;
  if (LoadEntry(file, 1, z)) All_TateKazu = z.TateguSousu;
  else StatusPanel1->setText(z.OpenError);
}

void DefinitionPickerForm::RestartPage(bool count) {
  {
    // Without the block, going back to page 0 would run SetupPage with the old column and row
    // counts.
    const QSignalBlocker block(UpDown1);
    UpDown1->setValue(0);
  }
  Sen_index = -1;
  w_bunkazu = ComboBox1->currentIndex() + 1;
  h_bunkazu = ComboBox2->currentIndex() + 1;
  // Cleared before counting, because CountEntries may write an error here that has to stay
  // visible.
  StatusPanel1->clear();
  if (count) CountEntries();
  SetupPage();
}

void DefinitionPickerForm::SetupPage() {
  All_index = w_bunkazu * h_bunkazu;
  {
    // A smaller range can pull the page number down, and the signal from that would enter
    // SetupPage again from within itself. FirstIndex is read afterwards so that it uses the
    // corrected page.
    const QSignalBlocker block(UpDown1);
    UpDown1->setRange(0, PageMax(All_TateKazu, All_index));
  }
  MyZuRec.clear();
  const int first = FirstIndex();
  // The last page may be partly filled: with 10 entries at 4 per page, page 2 starts at 8 and gets
  // 2 cells. With 8 entries page 2 can still be reached and gets none.
  const int count = first >= All_TateKazu ? 0 : std::min(All_index, All_TateKazu - first);
  All_TateKazuup = static_cast<uint8_t>(count);
  MyZuRec.resize(static_cast<size_t>(count));
  // Each cell gets its own drawing with the canvas's pen colours before loading, so a cell whose
  // entry fails still has a valid, empty one.
  for (RZuRec& rec : MyZuRec) {
    rec.MyDraw = std::make_unique<TZukeiDraw>();
    rec.MyDraw->irocopy(canvas_.Pen_color(), 256);
  }
  if (All_TateKazu > 0) LoadPage();
  UpDown1->update();
  DrawGrid1->update();
}

void DefinitionPickerForm::LoadPage() {
  const QString file = ItemFile(ComboBox3->currentIndex());
  if (file.isEmpty()) return;
  const BusyCursor busy;
  const int first = FirstIndex();
  QStringList failures;
  for (size_t i = 0; i < MyZuRec.size(); ++i) {
    RZuRec& rec = MyZuRec[i];
    // Every cell builds its entry from the file again; one that cannot be built stays blank and
    // the page goes on.
    TjwZukeiData z;
    // Entry numbers in the file start at 1: on page 1 with 12 cells, cell 0 loads entry 13.
    rec.loaded = LoadEntry(file, first + static_cast<int>(i) + 1, z);
    if (!rec.loaded) {
      // A fault shared by many cells is reported once.
      if (!failures.contains(z.OpenError)) failures << z.OpenError;
      continue;
    }
    TZukeiDraw& t = *rec.MyDraw;
    t.Add(z.LAll_Data);
    t.JwkStrList() = z.JwkStrList2;
    rec.Left_x = z.Left_x;
    rec.right_y = z.Right_y;
    rec.right_x = z.Right_x;
    rec.Left_y = z.Left_y;
    t.bai_kei(1.0);
    rec.FileName = z.TateguMei();
  }
  if (!failures.isEmpty()) StatusPanel1->setText(failures.join(QStringLiteral("  ")));
  DrawGrid1->update();
}

// Turns a grid cell into an index within the page and an entry number within the file. With 4
// columns and 3 rows, cell (1, 2) on page 1 has index 9 and entry number 12 + 9 + 1 = 22.
void DefinitionPickerForm::SelectCell(int c, int r) {
  if (All_TateKazu == 0) return;
  Sen_index = c + r * w_bunkazu;
  // The sum alone would not reveal a negative column: -1 in row 1 of 4 columns gives 3, which
  // looks like a real cell.
  if (c < 0 || r < 0 || Sen_index >= All_TateKazuup) {
    SelectFileName.clear();
    Sen_index = -1;
  } else {
    SelectFileName = ItemFile(ComboBox3->currentIndex());
    Sentaku_No = FirstIndex() + Sen_index + 1;
  }
  DrawGrid1->update();
}

void DefinitionPickerForm::SpeedButton1Click() {
  if (Sen_index == -1) {
    dialogs().message(QStringLiteral("図形が選択されていません！"), MsgKind::Warning, MsgButtons::Ok);
    return;
  }
  Confirmed();
}

// Any button moves the focus mark, but only the left one selects. A press outside the cells leaves
// both as they were.
void DefinitionPickerForm::GridPress(Qt::MouseButton b, QPoint cell) {
  if (cell.x() < 0) return;
  focusCell_ = cell.x() + cell.y() * w_bunkazu;
  if (b == Qt::LeftButton) SelectCell(cell.x(), cell.y());
  DrawGrid1->update();
}

// Only sets a mark; the release that follows the double click acts on it in GridRelease.
void DefinitionPickerForm::GridDoubleClick() { Dbl_osaeta = true; }

void DefinitionPickerForm::GridRelease(Qt::MouseButton b) {
  // The mark stays set: once a double click was seen, every later release acts.
  if (RightReleaseConfirms()) {
    // A right release confirms what an earlier left press selected, and goes through the OK
    // button's check for a missing selection.
    if (Dbl_osaeta || b == Qt::RightButton) SpeedButton1Click();
    return;
  }
  if (Dbl_osaeta) accept();
}

// `k` counts cells within the page, as Sen_index and focusCell_ do. Cells past the last entry are
// left black.
void DefinitionPickerForm::PaintCell(QPainter& p, int k, const QRect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  p.save();
  p.setClipRect(r);
  p.fillRect(r, Qt::black);
  if (All_TateKazu > 0 && k >= 0 && k < static_cast<int>(MyZuRec.size())) {
    RZuRec& rec = MyZuRec[static_cast<size_t>(k)];
    const QColor fill = k == Sen_index ? QColor(0, 128, 128) : QColor(Qt::black);
    // Entries are always drawn by the plain pass, whatever the canvas's flavour.
    PaintThumbnailCell(p, rec, r, fill, false);
    if (!rec.FileName.isEmpty()) PaintCellLabel(p, r, rec.FileName);
  }
  // The focus cell is remembered while the grid lacks the focus, but its frame is drawn only while
  // the grid has it.
  if (k == focusCell_ && DrawGrid1->hasFocus()) {
    QStyleOptionFocusRect o;
    o.rect = r.adjusted(1, 1, -1, -1);
    o.backgroundColor = Qt::black;
    DrawGrid1->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, DrawGrid1);
  }
  p.restore();
}

}  // namespace kelvo
