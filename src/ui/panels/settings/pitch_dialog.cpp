// The pitch dialog's pages, its fixed sample patterns and its buttons; the cells are checked as a
// whole before the canvas or the settings file changes.
#include "ui/panels/settings/pitch_dialog.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "ui/controls/control_grid.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {
namespace {

// The sample column of a page, painted through the device context.
class SampleColumn : public QWidget {
 public:
  // The height is ten rows of 18 pixels: DrawSampleColumn leaves row 0 free beside the grid's
  // title row and paints rows 1..9. It must match the row height passed in paintEvent, or the last
  // samples are cut off.
  explicit SampleColumn(QWidget* parent) : QWidget(parent) { setFixedSize(80, 10 * 18); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner block ends the life of the device context before the image it paints on is drawn
      // to the widget.
      DeviceContext dc(&image);
      Tsendot::DrawSampleColumn(dc, width(), 18);
    }
    QPainter(this).drawImage(0, 0, image);
  }
};

// Long dash, gap, short dash, second short dash of the samples.
struct SamplePitch {
  int longDash, gap, shortDash, secondShort;
};

// A zero dash is skipped by DrawSampleLine together with the gap that would follow it. Type 7
// therefore runs 16 on, 4 off, 2 on, 4 off, 2 on, 4 off, a period of 32 pixels. Type 2 takes the
// default pattern; type 1 is drawn solid before this is asked.
SamplePitch SampleOf(int type) {
  switch (type) {
    case 3: return {6, 6, 0, 0};
    case 4: return {16, 6, 0, 0};
    case 5: return {16, 4, 2, 0};
    case 6: return {40, 4, 2, 0};
    case 7: return {16, 4, 2, 2};
    case 8: return {40, 4, 2, 2};
    case 9: return {1, 3, 0, 0};
    default: return {3, 4, 0, 0};
  }
}

// Grid row t is line type t, and columns 1..3 are the long, short and gap pitches, the same order
// as in PitchCells. Editing is switched on or off again at every move to another cell.
TCtrlGrid* PitchGrid(QWidget* parent) {
  auto* g = new TCtrlGrid(parent);
  g->SetColCount(4);
  g->SetRowCount(10);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetColTitles({QStringLiteral("線種番号"), QStringLiteral("長線ﾋﾟｯﾁ"), QStringLiteral("短線ﾋﾟｯﾁ"), QStringLiteral("空きﾋﾟｯﾁ")});
  QStringList rows{QStringLiteral("線種番号")};
  for (int n = 1; n <= 9; ++n) rows << QStringLiteral("NO %1").arg(n);
  g->SetRowTitles(rows);
  g->SetGoEditing(true);
  // Cells a line type does not use cannot be edited (CtrlGrid1Click, CtrlGrid2Click).
  QObject::connect(g, &QTableWidget::currentCellChanged, g,
                   [g](int row, int col) { g->SetGoEditing(row >= 1 && PitchCellApplies(row, col)); });
  return g;
}

}  // namespace

// S counts the length used so far, gaps included, while x and y stay in double so that rounding
// does not add up along the line. An end that falls inside a gap is still joined up: type 2 over
// 12 pixels draws 0 to 3 and 7 to 10, then S becomes 14 and the line goes on to 12.
void Tsendot::DrawSampleLine(DeviceContext& dc, int type, QPoint from, QPoint to) {
  dc.pen.style = PenStyle::Solid;
  dc.MoveTo(from.x(), from.y());
  if (type == 1) {
    dc.LineTo(to.x(), to.y());
    return;
  }
  const double dx = to.x() - from.x(), dy = to.y() - from.y();
  const double L = std::hypot(dx, dy);
  // A line of no length has no direction; the divisions below would be by zero.
  if (L == 0) return;
  const double ux = dx / L, uy = dy / L;
  const SamplePitch p = SampleOf(type);
  double S = 0, x = from.x(), y = from.y();
  // The limit bounds the loop. The shortest period is 4 pixels (type 9), so lines shorter than
  // 4000 pixels are finished within it.
  for (int rep = 0; rep < 1000; ++rep) {
    for (int dash : {p.longDash, p.shortDash, p.secondShort}) {
      if (dash <= 0) continue;
      S += dash;
      if (S > L) {
        dc.LineTo(to.x(), to.y());
        return;
      }
      x += dash * ux, y += dash * uy;
      dc.LineTo(static_cast<int>(x), static_cast<int>(y));
      S += p.gap;
      if (S > L) {
        dc.LineTo(to.x(), to.y());
        return;
      }
      x += p.gap * ux, y += p.gap * uy;
      dc.MoveTo(static_cast<int>(x), static_cast<int>(y));
    }
  }
}

void Tsendot::DrawSampleColumn(DeviceContext& dc, int width, int rowHeight) {
  for (int row = 1; row <= 9; ++row) {
    const QRect cell(0, row * rowHeight, width, rowHeight);
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    dc.brush = {BrushStyle::Solid, 0x00FFFFFF};
    dc.FillRect(inner);
    // The pen is set again for each row because DrawSampleLine uses the caller's width and colour
    // and sets just the style.
    dc.pen = {PenStyle::Solid, PenMode::Copy, row == 9 ? 1 : 2, 0};
    const int top = cell.top(), bottom = cell.top() + cell.height();
    const int y = top + (bottom - top) / 2;
    DrawSampleLine(dc, row, QPoint(cell.left(), y), QPoint(cell.left() + cell.width(), y));
  }
}

// The page lambda takes the grid pointer by reference, so it fills CtrlGrid1 and CtrlGrid2 before
// SetCells uses them. The screen page must stay the first tab: Button3Click picks the grid by the
// tab index.
Tsendot::Tsendot(TcadBox& canvas, bool writable, QString settingsFile, QWidget* parent)
    : QDialog(parent), canvas_(canvas), writable_(writable), settingsFile_(std::move(settingsFile)) {
  setWindowTitle(QStringLiteral("線種ﾋﾟｯﾁ設定"));
  PageControl1 = new QTabWidget(this);
  const auto page = [this](const QString& caption, const QString& label, TCtrlGrid*& grid) {
    auto* w = new QWidget(PageControl1);
    auto* lay = new QVBoxLayout(w);
    lay->addWidget(new QLabel(label, w));
    auto* row = new QHBoxLayout;
    row->addWidget(new SampleColumn(w));
    grid = PitchGrid(w);
    row->addWidget(grid);
    lay->addLayout(row);
    PageControl1->addTab(w, caption);
  };
  page(QStringLiteral("画面"), QStringLiteral("画面ピッチ （入力値 ≧ 1 　整数） "), CtrlGrid1);
  page(QStringLiteral("印刷"), QStringLiteral("印刷ピッチ単位 mm （入力値 ≧ 0.1 　実数） "), CtrlGrid2);
  SetCells(CtrlGrid1, ScreenPitchCells(canvas_.Senpitch()));
  SetCells(CtrlGrid2, PrintPitchCells(canvas_.prSenpitch()));
  auto* buttons = new QHBoxLayout;
  const char16_t* captions[4] = {u"OK", u"ｷｬﾝｾﾙ", u"基本設定値", u"初期設定に登録"};
  void (Tsendot::*handlers[4])() = {&Tsendot::Button1Click, &Tsendot::Button2Click, &Tsendot::Button3Click,
                                    &Tsendot::Button6Click};
  const char* names[4] = {"Button1", "Button2", "Button3", "Button6"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf16(captions[i]), this);
    b->setObjectName(QString::fromLatin1(names[i]));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them while
    // cells are being edited.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handlers[i]);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(PageControl1);
  lay->addLayout(buttons);
}

// ControlHide runs before the cells are read, and this is why the const of the grid is cast away.
// The result is indexed from 0: line type 2, column 3 lands in c[1][2].
PitchCells Tsendot::Cells(const TCtrlGrid* grid) const {
  const_cast<TCtrlGrid*>(grid)->ControlHide();
  PitchCells c;
  for (int t = 1; t <= 9; ++t)
    for (int col = 1; col <= 3; ++col) c[t - 1][col - 1] = grid->Cells(col, t);
  return c;
}

void Tsendot::SetCells(TCtrlGrid* grid, const PitchCells& cells) {
  for (int t = 1; t <= 9; ++t)
    for (int col = 1; col <= 3; ++col) grid->SetCells(col, t, cells[t - 1][col - 1]);
}

// Both pages are handed over in one call, whichever tab is shown. An error text keeps the dialog
// open with the typed cells unchanged.
void Tsendot::Button1Click() {
  const QString error = StorePitchCells(Cells(CtrlGrid1), Cells(CtrlGrid2), canvas_.Senpitch(), canvas_.prSenpitch());
  if (!error.isEmpty()) {
    dialogs().message(error, MsgKind::Error);
    return;
  }
  accept();
}

void Tsendot::Button2Click() { reject(); }

void Tsendot::Button3Click() {
  if (PageControl1->currentIndex() == 0)
    SetCells(CtrlGrid1, DefaultScreenPitchCells());
  else
    SetCells(CtrlGrid2, DefaultPrintPitchCells());
}

// Registers what the cells show now, without OK and without storing into the canvas. The text
// returned by the callback or by the file step is shown as an error, and the dialog stays open
// either way.
void Tsendot::Button6Click() {
  const PitchCells screen = Cells(CtrlGrid1), print = Cells(CtrlGrid2);
  const QString error = RegisterInSettingsFile(writable_, settingsFile_,
                                               [&](MemIniFile& ini) { return WritePitchKeys(ini, screen, print); });
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
}

bool OpenPitchDialog(QWidget* parent, TcadBox& canvas, bool writable, const QString& settingsFile) {
  Tsendot d(canvas, writable, settingsFile, parent);
  return d.exec() == QDialog::Accepted;
}

}  // namespace kelvo
