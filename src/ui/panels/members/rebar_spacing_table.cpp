// The rebar spacing table: its titles, its cells drawn right-aligned two pixels down, and the
// Enter walk down the columns.
#include "ui/panels/members/rebar_spacing_table.h"

#include "ui/controls/control_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Every cell, titles too: the grid's brush over the cell, the text right-aligned in the cell
// moved down by 2 pixels, at most its first 100 characters.
class RightAlignedCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole cell itself and does not call the base class, so the usual selection highlight
  // and focus frame are not painted; the current cell looks like the others.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The view's own palette comes first; the option's palette serves when the option carries no
    // item view.
    p->fillRect(option.rect, view ? view->palette().base() : option.palette.base());
    QRect r = option.rect;
    // Moving the top alone shrinks the rectangle instead of shifting it: a 16 pixel row leaves 14
    // pixels for the text.
    r.setTop(r.top() + 2);
    p->setPen(option.palette.color(QPalette::Text));
    p->drawText(r, Qt::AlignRight | Qt::AlignTop, index.data().toString().left(100));
  }
};

}  // namespace

// Builds the grid with fixed sizes and leaves the cells empty. The titles take row 0 and column 0,
// so 7 x 18 gives 6 bar sizes by 17 bar counts.
TFtable1::TFtable1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("鉄筋間隔算定用デ－タ－"));
  auto* outer = new QVBoxLayout(this);
  TabControl1 = new QTabBar(this);
  for (const char* t : {"NO.1", "NO.2", "NO.3"}) TabControl1->addTab(QString::fromLatin1(t));
  outer->addWidget(TabControl1);
  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->SetColCount(7);
  CtrlGrid1->SetRowCount(18);
  CtrlGrid1->SetColTitles({QStringLiteral("主筋本数"), "D13", "D16", "D19", "D22", "D25", "D29"});
  // The corner title comes first, then the 17 counts from 2 to 18, which makes the 18 titles that
  // the row count asks for.
  QStringList rows{QStringLiteral("主筋本数")};
  static const char16_t* kCounts[] = {u"２本", u"３本", u"４本", u"５本", u"６本", u"７本", u"８本", u"９本", u"１０本",
                                      u"１１本", u"１２本", u"１３本", u"１４本", u"１５本", u"１６本", u"１７本", u"１８本"};
  for (const char16_t* c : kCounts) rows.append(QString::fromUtf16(c));
  CtrlGrid1->SetRowTitles(rows);
  CtrlGrid1->SetGoEditing(true);
  CtrlGrid1->setItemDelegate(new RightAlignedCells(CtrlGrid1));
  CtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < 7; ++c) CtrlGrid1->setColumnWidth(c, c == 2 ? 59 : 60);
  for (int r = 0; r < 18; ++r) CtrlGrid1->setRowHeight(r, 16);
  // With both scroll bars off, the grid must show all its cells at once. The columns take 6 * 60 +
  // 59 = 419 pixels of the 424 and the rows 18 * 16 = 288 of the 292.
  CtrlGrid1->setMinimumSize(7 * 60 + 4, 18 * 16 + 4);
  // Lets eventFilter see the grid's keys before the grid does.
  CtrlGrid1->installEventFilter(this);
  outer->addWidget(CtrlGrid1);
  auto* row = new QHBoxLayout;
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("OK"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setText(QStringLiteral("ﾃﾞﾌｫﾙﾄ値に戻す"));
  row->addWidget(SpeedButton2);
  row->addStretch(1);
  row->addWidget(SpeedButton1);
  outer->addLayout(row);
  connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);
  CtrlGrid1->SetCurrentCell(1, 1);
}

// Row 0 and column 0 are skipped because they hold the titles. With lastRow 17 and lastCol 6, (1,
// 17) goes to (2, 1) and (6, 17) wraps to (1, 1).
void TFtable1::CtrlGrid1KeyDown() {
  const int lastRow = CtrlGrid1->RowCount() - 1, lastCol = CtrlGrid1->ColCount() - 1;
  int col = CtrlGrid1->Col(), row = CtrlGrid1->Row();
  if (row < lastRow) {
    ++row;
  } else {
    row = 1;
    col = col < lastCol ? col + 1 : 1;
  }
  CtrlGrid1->SetCurrentCell(col, row);
}

bool TFtable1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning true consumes the
    // event, so the grid does not act on the same key as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CtrlGrid1KeyDown();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
