// The grid control with cell controls: registry, showing and hiding the controls over the
// current cell, push-button cells, keys and mouse.
#include "ui/controls/control_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kelvo {

namespace {

constexpr int kMaxCellText = 254;

// Whether `w` is `owner` or lies inside it, across window boundaries: a combo's list is a popup
// window of its own that is still the combo's child.
bool Within(const QWidget* w, const QWidget* owner) {
  for (; w; w = w->parentWidget())
    if (w == owner) return true;
  return false;
}

QString ControlText(const QWidget* w) {
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (qobject_cast<const QAbstractButton*>(w)) return QString();
  return w->property("text").toString();
}

void SetControlText(QWidget* w, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    const int i = combo->findText(text, Qt::MatchExactly);
    if (i >= 0) {
      combo->setCurrentIndex(i);
    } else {
      combo->setCurrentIndex(-1);
      if (!text.isEmpty() && combo->isEditable()) combo->setEditText(text);
    }
    return;
  }
  if (qobject_cast<QAbstractButton*>(w)) return;
  w->setProperty("text", text);
}

// A column or row value of a registration matches a cell when it is the cell's, -1 (every one)
// or counts from the end (-2 the last).
bool Matches(int32_t c, int a, int count) { return c == a || c == -1 || c == a - count - 1; }

// Draws push-button cells through the grid; everything else the usual way.
class CtrlGridDelegate : public QStyledItemDelegate {
 public:
  explicit CtrlGridDelegate(TCtrlGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const int c = index.column(), r = index.row();
    if (grid_->IsButtonCell(c, r)) {
      p->save();
      grid_->PaintButtonCell(*p, opt.rect, c, r, opt.state & QStyle::State_HasFocus,
                             grid_->ButtonCellDown(c, r));
      p->restore();
      return;
    }
    QStyledItemDelegate::paint(p, opt, index);
  }

 private:
  TCtrlGrid* grid_;
};

}  // namespace

// ---- TCtrlGridCtrls ----

TCtrlGridCtrls::TCtrlGridCtrls(TCtrlGrid* AOwner) : FOwner(AOwner) {}

TCtrlGridCtrls::~TCtrlGridCtrls() { Clear(); }

void TCtrlGridCtrls::Changed() {
  if (FOnChange) FOnChange();
}

std::unique_ptr<TCtrlGridItem> TCtrlGridCtrls::MakeItem(const TCtrlGridCtrl& Item) {
  auto item = std::make_unique<TCtrlGridItem>();
  item->Col = Item.Col;
  item->Row = Item.Row;
  item->Control = Item.Control;
  if (!Item.Control) return item;
  item->Default = Item.Default;
  Item.Control->hide();
  FOwner->Hook(Item.Control);
  return item;
}

int TCtrlGridCtrls::Add(int32_t ACol, int32_t ARow, QWidget* AControl, const QString& ADefault) {
  return AddCtrl({ACol, ARow, AControl, ADefault});
}

int TCtrlGridCtrls::AddCtrl(const TCtrlGridCtrl& Item) {
  FItems.push_back(MakeItem(Item));
  Changed();
  return GetCount() - 1;
}

void TCtrlGridCtrls::Insert(int Index, int32_t ACol, int32_t ARow, QWidget* AControl,
                            const QString& ADefault) {
  Index = std::clamp(Index, 0, GetCount());
  FItems.insert(FItems.begin() + Index, MakeItem({ACol, ARow, AControl, ADefault}));
  Changed();
}

TCtrlGridCtrl TCtrlGridCtrls::GetItems(int Index) const {
  if (!Valid(Index)) return {};
  const TCtrlGridItem& i = *FItems[Index];
  return {i.Col, i.Row, i.Control.data(), i.Default};
}

void TCtrlGridCtrls::SetItems(int Index, const TCtrlGridCtrl& Value) {
  if (!Valid(Index)) return;
  FItems[Index] = MakeItem(Value);
  Changed();
}

void TCtrlGridCtrls::Delete(int Index) {
  if (!Valid(Index)) return;
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TCtrlGridCtrls::Move(int CurIndex, int NewIndex) {
  if (!Valid(CurIndex) || !Valid(NewIndex)) return;
  auto item = std::move(FItems[CurIndex]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(item));
  Changed();
}

void TCtrlGridCtrls::Exchange(int Index1, int Index2) {
  if (!Valid(Index1) || !Valid(Index2)) return;
  std::swap(FItems[Index1], FItems[Index2]);
  Changed();
}

int TCtrlGridCtrls::IndexOf(int32_t ACol, int32_t ARow) const {
  for (int i = 0; i < GetCount(); ++i)
    if (FItems[i]->Col == ACol && FItems[i]->Row == ARow) return i;
  return -1;
}

void TCtrlGridCtrls::Clear() { FItems.clear(); }

TCtrlGridItem* TCtrlGridCtrls::Item(int Index) const {
  return Valid(Index) ? FItems[Index].get() : nullptr;
}

// ---- TCtrlGrid ----

TCtrlGrid::TCtrlGrid(QWidget* parent) : QTableWidget(parent) {
  FCtrls = std::make_unique<TCtrlGridCtrls>(this);
  FCtrls->FOnChange = [this] { RegistryChanged(); };
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setDefaultSectionSize(64);
  verticalHeader()->setDefaultSectionSize(24);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new CtrlGridDelegate(this));
  SetGoEditing(true);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowControlAt(Col(), Row()); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowControlAt(Col(), Row()); });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ShowControlAt(Col(), Row()); });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { ShowControlAt(Col(), Row()); });
  setColumnCount(5);
  setRowCount(5);
  RefreshFixedCells();
}

TCtrlGrid::~TCtrlGrid() { FCtrls.reset(); }

void TCtrlGrid::Hook(QWidget* control) { control->installEventFilter(this); }

void TCtrlGrid::SetColCount(int n) {
  setColumnCount(std::max(n, 0));
  RefreshFixedCells();
  ShowControlAt(Col(), Row());
}

void TCtrlGrid::SetRowCount(int n) {
  setRowCount(std::max(n, 0));
  RefreshFixedCells();
  ShowControlAt(Col(), Row());
}

void TCtrlGrid::SetFixedCols(int n) {
  FFixedCols = std::max(n, 0);
  RefreshFixedCells();
}

void TCtrlGrid::SetFixedRows(int n) {
  FFixedRows = std::max(n, 0);
  RefreshFixedCells();
}

void TCtrlGrid::RefreshFixedCells() {
  const QColor face = palette().color(QPalette::Button);
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* it = item(r, c);
      if (!it) {
        it = new QTableWidgetItem;
        setItem(r, c, it);
      }
      if (IsFixed(c, r)) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(face);
      } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        it->setBackground(QBrush());
      }
    }
  }
  if (Col() >= 0 && Row() >= 0 && IsFixed(Col(), Row())) SetCurrentCell(FFixedCols, FFixedRows);
}

QString TCtrlGrid::Cells(int ACol, int ARow) const {
  const QTableWidgetItem* it = item(ARow, ACol);
  return it ? it->text() : QString();
}

void TCtrlGrid::SetCells(int ACol, int ARow, const QString& s) {
  if (ACol < 0 || ARow < 0 || ACol >= columnCount() || ARow >= rowCount()) return;
  QTableWidgetItem* it = item(ARow, ACol);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(ARow, ACol, it);
  }
  it->setText(s);
}

QStringList TCtrlGrid::ColTitles() const {
  QStringList l;
  for (int c = 0; c < columnCount(); ++c) l << Cells(c, 0);
  return l;
}

void TCtrlGrid::SetColTitles(const QStringList& titles) {
  for (int c = 0; c < columnCount() && c < titles.size(); ++c) SetCells(c, 0, titles[c]);
}

QStringList TCtrlGrid::RowTitles() const {
  QStringList l;
  for (int r = 0; r < rowCount(); ++r) l << Cells(0, r);
  return l;
}

void TCtrlGrid::SetRowTitles(const QStringList& titles) {
  for (int r = 0; r < rowCount() && r < titles.size(); ++r) SetCells(0, r, titles[r]);
}

void TCtrlGrid::SetCurrentCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= columnCount() || ARow >= rowCount()) return;
  if (IsFixed(ACol, ARow)) return;
  setCurrentCell(ARow, ACol);
}

void TCtrlGrid::MoveToNextCell() {
  if (FFixedCols >= columnCount() || FFixedRows >= rowCount()) return;
  int col = std::max(Col(), FFixedCols), row = std::max(Row(), FFixedRows - 1) + 1;
  if (row >= rowCount()) {
    row = FFixedRows;
    if (++col >= columnCount()) col = FFixedCols;
  }
  SetCurrentCell(col, row);
}

void TCtrlGrid::SetGoEditing(bool on) {
  FGoEditing = on;
  setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed)
                     : QAbstractItemView::NoEditTriggers);
}

void TCtrlGrid::SetShowControls(bool on) {
  FShowControls = on;
  if (on) ShowControlAt(Col(), Row());
}

int TCtrlGrid::GetControlIndex(int ACol, int ARow) const {
  for (int i = 0; i < FCtrls->GetCount(); ++i) {
    const TCtrlGridItem* it = FCtrls->Item(i);
    if (Matches(it->Col, ACol, ColCount()) && Matches(it->Row, ARow, RowCount())) return i;
  }
  return -1;
}

QWidget* TCtrlGrid::GetControl(int ACol, int ARow) const {
  const TCtrlGridItem* it = FCtrls->Item(GetControlIndex(ACol, ARow));
  return it ? it->Control.data() : nullptr;
}

QString TCtrlGrid::DefaultText(int ACol, int ARow) const {
  const TCtrlGridItem* it = FCtrls->Item(GetControlIndex(ACol, ARow));
  return it ? it->Default : QString();
}

TCtrlGridItem* TCtrlGrid::CurrentItem() const { return FCtrls->Item(GetControlIndex(Col(), Row())); }

bool TCtrlGrid::CellHasControl(int ACol, int ARow) const {
  return GetControl(ACol, ARow) != nullptr && FGoEditing && FShowControls;
}

bool TCtrlGrid::IsButtonCell(int ACol, int ARow) const {
  return !IsFixed(ACol, ARow) && CellHasControl(ACol, ARow) &&
         qobject_cast<QAbstractButton*>(GetControl(ACol, ARow)) != nullptr;
}

bool TCtrlGrid::ButtonCellDown(int ACol, int ARow) const {
  return ACol == Col() && ARow == Row() && (FBtnDown || FBtnSpcDown);
}

bool TCtrlGrid::CellVisible(const QRect& R) const {
  if (R.isEmpty()) return false;
  // A cell scrolled partly out at the left or top is not covered.
  return R.left() >= 0 && R.top() >= 0 && viewport()->rect().intersects(R);
}

void TCtrlGrid::ShowControlAt(int ACol, int ARow) {
  ControlHide();
  ShowControl(ACol, ARow);
}

void TCtrlGrid::ShowControl(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || IsFixed(ACol, ARow)) return;
  const QRect R = visualRect(model()->index(ARow, ACol));
  if (!CellHasControl(ACol, ARow) || !CellVisible(R)) return;
  QWidget* ctrl = GetControl(ACol, ARow);
  FWinCtrl = ctrl;

  QWidget* host = ctrl->parentWidget();
  const QPoint topLeft = host ? host->mapFromGlobal(viewport()->mapToGlobal(R.topLeft()))
                              : viewport()->mapToGlobal(R.topLeft());
  ctrl->setGeometry(QRect(topLeft, R.size()));
  const bool button = qobject_cast<QAbstractButton*>(ctrl) != nullptr;
  if (!button) {
    ctrl->show();
    ctrl->raise();
  }
  FShownCellText = Cells(ACol, ARow);
  SetControlText(ctrl, FShownCellText);
  if (OnControlShow) OnControlShow(this, ctrl, ControlText(ctrl));
  FLastCol = ACol;
  FLastRow = ARow;
}

void TCtrlGrid::ControlHide() {
  if (!FWinCtrl) return;
  QWidget* ctrl = FWinCtrl;
  QString text = ControlText(ctrl).left(kMaxCellText);
  // A list-only combo cannot show a cell text that is none of its items; unless the user chose
  // an item, the cell keeps its text rather than losing it to the empty selection.
  if (auto* combo = qobject_cast<QComboBox*>(ctrl); combo && !combo->isEditable() &&
                                                   combo->currentIndex() < 0)
    text = FShownCellText.left(kMaxCellText);
  if (OnControlHide) OnControlHide(this, FLastCol, FLastRow, ctrl, text);
  FWinCtrl = nullptr;
  ctrl->hide();
  SetCells(FLastCol, FLastRow, text);
}

void TCtrlGrid::RegistryChanged() { ShowControlAt(Col(), Row()); }

void TCtrlGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (current.isValid() && IsFixed(current.column(), current.row())) {
    // Fixed cells never become current.
    if (previous.isValid() && !IsFixed(previous.column(), previous.row()))
      setCurrentIndex(previous);
    return;
  }
  QTableWidget::currentChanged(current, previous);
  if (current.isValid()) ShowControlAt(current.column(), current.row());
}

bool TCtrlGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.isValid() && CellHasControl(index.column(), index.row())) return false;
  return QTableWidget::edit(index, trigger, event);
}

void TCtrlGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableWidget::closeEditor(editor, hint);
  // The cell's own editor closed by Enter (the delegate submits on Enter only): the value is
  // stored and Enter goes on as it does on the grid, to the next cell or by the form's rule,
  // so that the next value typed does not overwrite this one.
  if (hint == QAbstractItemDelegate::SubmitModelCache && state() != EditingState) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(this, &enter);
  }
}

void TCtrlGrid::RedrawCurrent() {
  if (Col() >= 0 && Row() >= 0) viewport()->update(visualRect(model()->index(Row(), Col())));
}

void TCtrlGrid::ClickControl() {
  if (auto* b = qobject_cast<QAbstractButton*>(FWinCtrl.data())) b->click();
}

void TCtrlGrid::EnterOnControl() {
  QWidget* ctrl = FWinCtrl;
  if (!ctrl) return;
  const bool empty = Cells(Col(), Row()).isEmpty();
  if (auto* combo = qobject_cast<QComboBox*>(ctrl)) {
    if (empty) combo->setCurrentIndex(combo->findText(DefaultText(Col(), Row()), Qt::MatchExactly));
    combo->setFocus(Qt::OtherFocusReason);
  } else if (qobject_cast<QAbstractButton*>(ctrl)) {
    ClickControl();
  } else {
    if (empty) ctrl->setProperty("text", DefaultText(Col(), Row()));
    ctrl->setFocus(Qt::OtherFocusReason);
  }
}

void TCtrlGrid::keyPressEvent(QKeyEvent* e) {
  if (FWinCtrl) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      EnterOnControl();
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Space) {
      FBtnSpcDown = true;
      RedrawCurrent();
      e->accept();
      return;
    }
  }
  // Enter on a cell that can be edited moves on to the next one and stays in the grid: passed
  // on, it would reach the dialog's default button and close the form with what was entered.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState && FGoEditing &&
      Col() >= 0 && Row() >= 0 && !IsFixed(Col(), Row())) {
    MoveToNextCell();
    e->accept();
    return;
  }
  QTableWidget::keyPressEvent(e);
}

void TCtrlGrid::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && FWinCtrl && FBtnSpcDown) {
    FBtnSpcDown = false;
    RedrawCurrent();
    ClickControl();
    e->accept();
    return;
  }
  QTableWidget::keyReleaseEvent(e);
}

void TCtrlGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex at = indexAt(e->position().toPoint());
  if (at.isValid() && IsFixed(at.column(), at.row())) {
    e->accept();
    return;
  }
  QTableWidget::mousePressEvent(e);
  PressButtonCell(e);
}

void TCtrlGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a quick double click presses a button cell like any other press.
  if (PressButtonCell(e)) return;
  QTableWidget::mouseDoubleClickEvent(e);
}

bool TCtrlGrid::PressButtonCell(const QMouseEvent* e) {
  const QModelIndex at = indexAt(e->position().toPoint());
  if (!FWinCtrl || e->button() != Qt::LeftButton || !at.isValid() || at.column() != Col() ||
      at.row() != Row() || !qobject_cast<QAbstractButton*>(FWinCtrl.data()))
    return false;
  FBtnClick = FBtnDown = true;
  RedrawCurrent();
  return true;
}

void TCtrlGrid::mouseMoveEvent(QMouseEvent* e) {
  if (!FBtnClick) {
    QTableWidget::mouseMoveEvent(e);
    return;
  }
  // While a button cell is held the current cell stays where it is.
  const QModelIndex at = indexAt(e->position().toPoint());
  const bool over = at.isValid() && at.column() == Col() && at.row() == Row();
  if (over != FBtnDown) {
    FBtnDown = over;
    RedrawCurrent();
  }
}

void TCtrlGrid::mouseReleaseEvent(QMouseEvent* e) {
  QTableWidget::mouseReleaseEvent(e);
  if (FBtnClick) {
    const bool click = FBtnDown;
    FBtnClick = FBtnDown = false;
    RedrawCurrent();
    if (click) ClickControl();
  }
}

void TCtrlGrid::focusInEvent(QFocusEvent* e) {
  QTableWidget::focusInEvent(e);
  ShowControlAt(Col(), Row());
}

void TCtrlGrid::focusOutEvent(QFocusEvent* e) {
  if (FWinCtrl && e->reason() != Qt::PopupFocusReason) {
    if (QApplication::focusWidget() != FWinCtrl)
      ControlHide();
    else
      EnterOnControl();  // the focus went into the cell's control
  }
  QTableWidget::focusOutEvent(e);
}

void TCtrlGrid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  ShowControlAt(Col(), Row());
}

bool TCtrlGrid::eventFilter(QObject* watched, QEvent* e) {
  if (FWinCtrl && watched == FWinCtrl) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      QChar key = k->text().size() == 1 ? k->text().at(0) : QChar();
      if (TCtrlGridItem* item = CurrentItem(); item && item->OnKeyP && !key.isNull()) {
        item->OnKeyP(FWinCtrl, key);
        if (key.isNull()) return true;
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        SetControlText(FWinCtrl, Cells(FLastCol, FLastRow));
        setFocus(Qt::OtherFocusReason);
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // The first opening of a combo's list moves the focus into the list with an ordinary
      // reason; the control stays up while the focus is in what belongs to it.
      if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
          !Within(QApplication::focusWidget(), FWinCtrl)) {
        if (TCtrlGridItem* item = CurrentItem(); item && item->OnExit) item->OnExit(FWinCtrl);
        if (FWinCtrl && !FWinCtrl->hasFocus()) ControlHide();
      }
    }
  }
  return QTableWidget::eventFilter(watched, e);
}

void TCtrlGrid::PaintButtonCell(QPainter& p, const QRect& cellRect, int ACol, int ARow,
                                bool Focused, bool IsDown) {
  auto* button = qobject_cast<QAbstractButton*>(GetControl(ACol, ARow));
  QRect R = cellRect;
  if (Focused) R.adjust(1, 1, -1, -1);
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.rect = R;
  opt.state = QStyle::State_Enabled | (IsDown ? QStyle::State_Sunken : QStyle::State_Raised);
  style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
  const QRect inner = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
  if (button) {
    p.setFont(button->font());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(inner, Qt::AlignCenter, button->text());
  }
  if (Focused) {
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = Qt::white;
    const QRect f = inner.adjusted(0, 0, -1, -1);
    p.setPen(IsDown ? shadow : light);
    p.drawLine(f.topLeft(), f.topRight());
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.setPen(IsDown ? light : shadow);
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(f.topRight(), f.bottomRight());
  }
}

}  // namespace kelvo
