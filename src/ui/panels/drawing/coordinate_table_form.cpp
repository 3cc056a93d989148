// The coordinate form: the point grid and its Enter walk, the point file, the style list and the
// hand-over of the figure or table to the canvas's copy buffer.
#include "ui/panels/drawing/coordinate_table_form.h"

#include "canvas/commands/areas/area_output.h"
#include "canvas/cad_box.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {

namespace {
// The list offers style numbers 1 to 50, and item i stands for style i + 1. FillTextStyles, the
// ComboBox3 handler and Button1Click all rely on that shift by one.
constexpr int kStyles = 50;
constexpr int64_t kMaxFileBytes = int64_t{4} << 20;  // far beyond 200 lines of two numbers
const QString kFilter = QStringLiteral("テキストファイル(txt) (*.txt)");
}  // namespace

// Enter in a cell being edited ends the edit and walks on as Enter in the grid does.
class CoordinateCellDelegate : public QStyledItemDelegate {
 public:
  // The form is also the QObject parent and so deletes the delegate; setItemDelegate takes no
  // ownership, and form_ stays valid as long as the delegate is in use.
  explicit CoordinateCellDelegate(TZahyoinp* form) : QStyledItemDelegate(form), form_(form) {}

 protected:
  // Point cells show their text right-aligned at the top.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Row 0 and column 0 hold the titles and keep the alignment the base class gives them.
    if (index.row() > 0 && index.column() > 0) option->displayAlignment = Qt::AlignRight | Qt::AlignTop;
  }
  // The order matters: commitData writes the typed text to the grid before closeEditor drops the
  // editor, and NoHint leaves the current cell in place so that EnterMove starts from the cell
  // just edited. Returning true keeps the key from the base class, which would handle Enter once
  // more.
  bool eventFilter(QObject* editor, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(e)->key())) {
      auto* w = static_cast<QWidget*>(editor);
      emit commitData(w);
      emit closeEditor(w, NoHint);
      form_->EnterMove();
      return true;
    }
    return QStyledItemDelegate::eventFilter(editor, e);
  }

 private:
  TZahyoinp* form_;
};

// Builds the controls, then fills them from the host: LoadPoints sets the grid's size and
// FillTextStyles the style list. Nothing typed goes back to the host until Button1Click, which
// reads the grid through Rows and has Output build the figure or table.
TZahyoinp::TZahyoinp(PanelHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setWindowTitle(QStringLiteral("座標入力"));
  setAttribute(Qt::WA_InputMethodEnabled, false);  // numbers are typed directly
  setMinimumSize(400, 400);
  setMaximumWidth(450);
  auto* outer = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu(QStringLiteral("ファイル(&F)"));
  connect(file->addAction(QStringLiteral("新規作成(&N)")), &QAction::triggered, this, &TZahyoinp::New1Click);
  connect(file->addAction(QStringLiteral("開く(&O)...")), &QAction::triggered, this, &TZahyoinp::Open1Click);
  connect(file->addAction(QStringLiteral("保存(&S)")), &QAction::triggered, this, &TZahyoinp::Save1Click);
  outer->setMenuBar(menu);
  auto* body = new QHBoxLayout;
  outer->addLayout(body);

  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->SetColCount(3);
  // One row more than the points, because row 0 holds the column titles; point n sits in grid row
  // n.
  CtrlGrid1->SetRowCount(kCoordinateRows + 1);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->SetColTitles({QStringLiteral("NO "), QStringLiteral("X座標     "), QStringLiteral("Y座標     ")});
  CtrlGrid1->setItemDelegate(new CoordinateCellDelegate(this));
  CtrlGrid1->installEventFilter(this);
  body->addWidget(CtrlGrid1, 1);

  auto* side = new QVBoxLayout;
  body->addLayout(side);
  auto* marks = new QGroupBox(QStringLiteral("交点出力処理"), this);
  auto* marksGrid = new QGridLayout(marks);
  marksGrid->addWidget(new QLabel(QStringLiteral("交点"), marks), 0, 0);
  ComboBox1 = new QComboBox(marks);
  ComboBox1->addItems({QStringLiteral("円"), QStringLiteral("点"), QStringLiteral("無し")});
  marksGrid->addWidget(ComboBox1, 0, 1);
  Label1 = new QLabel(QStringLiteral("円半径(図寸法)"), marks);
  marksGrid->addWidget(Label1, 1, 0);
  ComboCalc1 = NewValueBox(marks, QString(), {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"},
                           QStringLiteral("0.5"));
  ComboCalc1->setMainasu(false);
  marksGrid->addWidget(ComboCalc1, 1, 1);
  side->addWidget(marks);
  side->addWidget(new QLabel(QStringLiteral("座標単位"), this));
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems({QStringLiteral("   m"), QStringLiteral("  mm")});
  side->addWidget(ComboBox2);
  SpeedButton1 = HintButton(this, QStringLiteral("図形出力"), QString(), true);
  SpeedButton2 = HintButton(this, QStringLiteral("面積図芯算定表出力"), QString(), true);
  // A button group is exclusive by default, so one of the two output kinds stays pressed and
  // Output needs to ask only SpeedButton1. SpeedButton3 is left out of the group because the swap
  // combines with either kind.
  auto* output = new QButtonGroup(this);
  output->addButton(SpeedButton1);
  output->addButton(SpeedButton2);
  SpeedButton1->setChecked(true);
  SpeedButton3 = HintButton(this, QStringLiteral("XY座標反転作図"), QString(), true);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) side->addWidget(b);
  // What the chosen output will be, said when its button is pressed: the figure itself reaches
  // the drawing only through OK and a click.
  OutputState = new QLabel(this);
  OutputState->setWordWrap(true);
  side->addWidget(OutputState);
  side->addWidget(new QLabel(QStringLiteral("出力文字No"), this));
  ComboBox3 = new QComboBox(this);
  ComboBox3->view()->setMinimumWidth(200);
  side->addWidget(ComboBox3);
  side->addStretch(1);
  Button1 = HintButton(this, QStringLiteral("OK"), QString());
  Button2 = HintButton(this, QStringLiteral("ｷｬﾝｾﾙ"), QString());
  side->addWidget(Button1);
  side->addWidget(Button2);

  // The clicked signal comes after the group has changed the pressed button, so ShowOutputState
  // already computes the newly chosen kind.
  connect(SpeedButton1, &QToolButton::clicked, this, &TZahyoinp::ShowOutputState);
  connect(SpeedButton2, &QToolButton::clicked, this, &TZahyoinp::ShowOutputState);
  connect(Button1, &QToolButton::clicked, this, &TZahyoinp::Button1Click);
  connect(Button2, &QToolButton::clicked, this, &TZahyoinp::Button2Click);
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] {
    MarkChanged();
    CtrlGrid1->setFocus();
  });
  // The activated signal is sent for a user's choice only, so the setCurrentIndex in
  // FillTextStyles does not come through here and cannot replace a style number beyond the list.
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    KMozi_No = static_cast<uint8_t>(i + 1);
    CtrlGrid1->setFocus();
  });

  // Must come before the row titles are made, since it can add rows: a kept list of 250 lines
  // needs titles up to 250.
  LoadPoints();
  QStringList numbers{QStringLiteral("NO ")};
  for (int n = 1; n < CtrlGrid1->RowCount(); ++n) numbers.append(QString::number(n) + QStringLiteral("  "));
  CtrlGrid1->SetRowTitles(numbers);
  FillTextStyles();
  handan = false;
}

// Item 0 is the circle. The radius text is still passed on by Output for the other marks; only its
// input is blocked.
void TZahyoinp::MarkChanged() {
  const bool circles = ComboBox1->currentIndex() == 0;
  ComboCalc1->setEnabled(circles);
  Label1->setEnabled(circles);
}

// Returns one entry for each point row, blank ones included, so entry i is grid row i + 1 and the
// size tells nothing about how many points were typed. Callers look for an empty x instead.
std::vector<CoordinateRow> TZahyoinp::Rows() const {
  std::vector<CoordinateRow> rows;
  for (int r = 1; r < CtrlGrid1->RowCount(); ++r) rows.push_back({CtrlGrid1->Cells(1, r), CtrlGrid1->Cells(2, r)});
  return rows;
}

// The grid keeps its size: entries beyond its last row are dropped, and an empty list blanks all
// the points.
void TZahyoinp::SetRows(const std::vector<CoordinateRow>& rows) {
  for (int r = 1; r < CtrlGrid1->RowCount(); ++r) {
    const bool given = r - 1 < static_cast<int>(rows.size());
    CtrlGrid1->SetCells(1, r, given ? rows[static_cast<size_t>(r - 1)].x : QString());
    CtrlGrid1->SetCells(2, r, given ? rows[static_cast<size_t>(r - 1)].y : QString());
  }
}

void TZahyoinp::LoadPoints() {
  const std::vector<CoordinateRow> rows = RowsOfPointList(host_.MeasuredPointList());
  // A longer list (from the measuring panel) gets a row for every line.
  CtrlGrid1->SetRowCount(std::max(kCoordinateRows, static_cast<int>(rows.size())) + 1);
  SetRows(rows);
}

// Button1Click calls this only after Output has succeeded, so leaving with Button2 or meeting an
// output error keeps the host's earlier list.
void TZahyoinp::StorePoints() { host_.MeasuredPointList() = PointListOfRows(Rows()); }

void TZahyoinp::FillTextStyles() {
  TcadBox& c = host_.PanelCanvas();
  ComboBox3->addItems(TextStyleItems(c.FMyMoziRetu(), kStyles, QStringLiteral("%-4dW=%1.1f  H=%1.1f  間隔=%1.1f mm")));
  // Style 3 selects item 2. A style outside 1 to 50 selects nothing (-1), while KMozi_No below
  // still takes the number, so Output goes on using the canvas's style.
  ComboBox3->setCurrentIndex(c.FMozi_No >= 1 && c.FMozi_No <= kStyles ? c.FMozi_No - 1 : -1);
  KMozi_No = c.FMozi_No;
}

// Walks X, Y, then X of the next row; from Y in the last row it returns to the first point.
void TZahyoinp::EnterMove() {
  const int col = CtrlGrid1->Col(), row = CtrlGrid1->Row();
  if (col == 1) CtrlGrid1->SetCurrentCell(2, row);
  else if (row + 1 < CtrlGrid1->RowCount()) CtrlGrid1->SetCurrentCell(1, row + 1);
  else CtrlGrid1->SetCurrentCell(1, 1);
}

bool TZahyoinp::eventFilter(QObject* watched, QEvent* e) {
  // Catches Enter while the grid itself has the focus. During an edit the key goes to the cell's
  // editor, where CoordinateCellDelegate handles it.
  if (watched == CtrlGrid1 && e->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(e)->key())) {
    EnterMove();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

// Clears the cells only; the host's kept list is not touched until OK.
void TZahyoinp::New1Click() { SetRows({}); }

// Cancelling the file dialog leaves the grid as it is. Once a name is chosen the old points are
// cleared before the file is read, so an unreadable file leaves an empty grid.
void TZahyoinp::Open1Click() {
  const std::optional<QString> name = dialogs().fileName(false, QString(), kFilter, QString());
  if (name) {
    SetRows({});
    QByteArray bytes;
    QString reason;
    if (!ReadRegularFile(*name, kMaxFileBytes, bytes, reason)) {
      dialogs().message(QStringLiteral("%1 を読めません（%2）").arg(*name, reason), MsgKind::Error);
    } else {
      // The limit is the number of point rows the grid has now, which can exceed kCoordinateRows
      // after LoadPoints; the warning below names the same number.
      const CoordinateFileRead r = ParseCoordinateFile(bytes, CtrlGrid1->RowCount() - 1);
      SetRows(r.rows);
      if (r.leftOut > 0)
        dialogs().message(QStringLiteral("座標は%1点までです。残りの%2行は読み込んでいません。")
                              .arg(CtrlGrid1->RowCount() - 1)
                              .arg(r.leftOut),
                          MsgKind::Warning);
    }
  }
  CtrlGrid1->setFocus();
}

void TZahyoinp::Save1Click() {
  const std::optional<QString> name = dialogs().fileName(true, QString(), kFilter, QString());
  if (name) {
    QString path = *name;
    if (!path.contains(QLatin1Char('.'))) path += QStringLiteral(".txt");
    QString reason;
    if (!WriteFileAtomically(path, FormatCoordinateFile(Rows()), reason))
      dialogs().message(QStringLiteral("%1 に保存できません（%2）").arg(path, reason), MsgKind::Error);
  }
  CtrlGrid1->setFocus();
}

// With fewer than two points there is nothing to draw: the kept list is emptied, the canvas is
// reset and the form closes as accepted. Otherwise the output must succeed before the canvas, the
// kept list or the style is changed.
void TZahyoinp::Button1Click() {
  handan = true;
  TcadBox& c = host_.PanelCanvas();
  // With the current style beyond the list, the style stays as it was.
  const auto keepStyle = [this, &c] {
    if (ComboBox3->currentIndex() >= 0) c.FMozi_No = static_cast<uint8_t>(ComboBox3->currentIndex() + 1);
  };
  const std::vector<CoordinateRow> rows = Rows();
  // Only the x texts of the first two rows are tested here; a missing y goes on to Output. The
  // size test guards the access to rows[1].
  if (rows.size() < 2 || rows[0].x.isEmpty() || rows[1].x.isEmpty()) {
    host_.MeasuredPointList().clear();
    c.All_Esc(false);
    c.SunPo.b_x = 1.0;
    c.SunPo.b_y = 1.0;
    keepStyle();
    accept();
    return;
  }
  const CoordinateOutput out = Output(rows);
  if (!out.error.isEmpty()) {
    // The form stays open with the points as typed.
    dialogs().message(out.error, MsgKind::Error);
    return;
  }
  SendToCanvas(out);
  StorePoints();
  keepStyle();
  accept();
}

// Serves both OK and ShowOutputState, so the announced size and errors come from the same
// computation as the figure handed over.
CoordinateOutput TZahyoinp::Output(const std::vector<CoordinateRow>& rows) const {
  TcadBox& c = host_.PanelCanvas();
  CoordinateOutputOptions o;
  // A box with no selection gives -1, which would turn into 255 in the cast; max makes it the
  // first item.
  o.mark = static_cast<uint8_t>(std::max(0, ComboBox1->currentIndex()));
  o.unit = static_cast<uint8_t>(std::max(0, ComboBox2->currentIndex()));
  o.radiusText = ComboCalc1->currentText();
  o.swap = SpeedButton3->isChecked();
  // The modulo keeps the group number inside the scale table: with 16 entries, group 17 would read
  // entry 1.
  o.scale = c.FGrupe_Scale()[c.FWriteGrupe_No() % c.FGrupe_Scale().size()];
  o.lineType = c.FPentyp;
  o.linePen = c.FPencol;
  o.circlePen = c.FPencol;
  o.textStyle = KMozi_No;
  // A style number past the end uses the last entry. The table must not be empty, as size() - 1
  // would then wrap round.
  o.style = c.FMyMoziRetu()[std::min<size_t>(KMozi_No, c.FMyMoziRetu().size() - 1)];
  return SpeedButton1->isChecked() ? OutputFigure(rows, o) : OutputAreaTable(rows, o);
}

// Runs the real output and discards it after measuring, so the user learns of an error before OK.
// The canvas gets nothing from here.
void TZahyoinp::ShowOutputState() {
  const std::vector<CoordinateRow> rows = Rows();
  if (rows.size() < 2 || rows[0].x.isEmpty() || rows[1].x.isEmpty()) {
    OutputState->setText(QStringLiteral("座標を2点以上入力してください。"));
    return;
  }
  const CoordinateOutput out = Output(rows);
  if (!out.error.isEmpty()) {
    OutputState->setText(out.error);
    return;
  }
  // Counting stops at the first empty x: with rows 1 to 4 filled, row 5 blank and row 6 filled,
  // the text says 4 points.
  int points = 0;
  while (points < static_cast<int>(rows.size()) && !rows[static_cast<size_t>(points)].x.isEmpty()) ++points;
  // The extent on the paper of the lines and marks, which the user places next.
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
  bool any = false;
  // The first point sets both ends, so the extent does not stretch to the origin. After (10, 20)
  // and (30, 5) it runs from 10 to 30 and from 5 to 20, shown as 20.0 × 15.0.
  const auto take = [&](double x, double y) {
    minx = any ? std::min(minx, x) : x, maxx = any ? std::max(maxx, x) : x;
    miny = any ? std::min(miny, y) : y, maxy = any ? std::max(maxy, y) : y;
    any = true;
  };
  // A circle counts with its full radius: centre 10 and radius 0.5 cover 9.5 to 10.5. Other
  // element kinds and the strings in out.strings do not enter the size.
  for (const Rdata& d : out.data) {
    if (d.ztyp == DrSen) take(d.x1, d.y1), take(d.x2, d.y2);
    else if (d.ztyp == Dren) take(d.ex1 - d.r, d.ey1 - d.r), take(d.ex1 + d.r, d.ey1 + d.r);
    else if (d.ztyp == DrTen) take(d.tx1, d.ty1);
  }
  const QString what = SpeedButton1->isChecked() ? QStringLiteral("図形（%1点の外形と図芯）").arg(points)
                                                 : QStringLiteral("面積図芯算定表（%1点）").arg(points);
  OutputState->setText(QStringLiteral("%1を出力できます：%2 × %3 mm（図寸）。\nOKの後、図面上をクリックして配置します。")
                           .arg(what, FormatF(maxx - minx, 1), FormatF(maxy - miny, 1)));
}

void TZahyoinp::Button2Click() {
  handan = false;
  reject();
}

void TZahyoinp::SendToCanvas(const CoordinateOutput& out) {
  // The namespace must be written out, because the member of the same name hides the free function
  // inside this class.
  kelvo::SendToCanvas(host_.PanelCanvas(), out.data, out.strings, 1);
}

}  // namespace kelvo
