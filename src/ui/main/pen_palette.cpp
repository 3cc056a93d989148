// The pen palette: its two columns of line samples, the wheel and the apply on leaving.
#include "ui/main/pen_palette.h"

#include "ui/controls/line_pickers.h"

#include <QGridLayout>

#include <algorithm>
#include <QLabel>
#include <QWheelEvent>

namespace kelvo {
namespace {

const char* const kCircled[10] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};

}  // namespace

TS_Erabu::TS_Erabu(QWidget* parent) : PointerLeaveDialog(parent, kPaletteKeepZone) {
  setWindowTitle(QStringLiteral("線色線種選択"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setMouseTracking(true);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 8, 12, 12);
  layout->setSpacing(1);
  for (int i = 0; i < 10; ++i) {
    auto* b = new TMSpeedButton(this);
    b->setCheckable(true);
    // Auto-exclusive buttons exclude their siblings under the same parent, so the ten pens,
    // children of the dialog, form one group.
    b->setAutoExclusive(true);
    b->setFixedSize(56, 18);
    b->setSenWidth(2);
    b->setPstyle(0);
    layout->addWidget(new QLabel(QString::fromUtf8(kCircled[i]), this), i + 1, 0);
    layout->addWidget(b, i + 1, 1);
    // A click only records the index; the caller gets it when the pointer leaves.
    connect(b, &QToolButton::clicked, this, [this, i] { FPcolNo = i; });
    PenButtons[i] = b;
  }
  // The line types get a parent of their own; as children of the dialog they would join the pens'
  // group, and choosing a type would release the pen.
  auto* types = new QWidget(this);
  auto* typeColumn = new QGridLayout(types);
  typeColumn->setContentsMargins(0, 0, 0, 0);
  typeColumn->setSpacing(1);
  for (int i = 0; i < 9; ++i) {
    auto* b = new TMSpeedButton(types);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setFixedSize(56, 18);
    b->setSenWidth(2);
    b->setSencolor(0);
    b->setPstyle(i);
    // The ninth type (auxiliary lines) sits under its own label.
    const int row = i < 8 ? i : 9;
    typeColumn->addWidget(new QLabel(QString::fromUtf8(kCircled[i]), types), row, 0);
    typeColumn->addWidget(b, row, 1);
    connect(b, &QToolButton::clicked, this, [this, i] { FPStylNo = i; });
    TypeButtons[i] = b;
  }
  auto* auxiliary = new QLabel(QStringLiteral("補助線"), types);
  auxiliary->setStyleSheet(QStringLiteral("font-size: 9px;"));
  typeColumn->addWidget(auxiliary, 8, 1);
  // Starts at row 1 and spans ten rows, the same ones the pens occupy.
  layout->addWidget(types, 1, 2, 10, 2);
}

// Entry 0 of the colours is not copied. The indices are taken unchecked, since showEvent clamps
// them, so this has to run before the palette is shown.
void TS_Erabu::irocopy(const std::array<uint32_t, 257>& colours, int pen, int type) {
  for (int i = 1; i <= 256; ++i) Pen_color[i] = colours[i];
  FPcolNo = pen;
  FPStylNo = type;
}

// setChecked does not emit clicked, so the recording lambdas stay quiet. A checked auto-exclusive
// button ignores being unchecked and is released when the chosen one goes down.
void TS_Erabu::Press() {
  for (int i = 0; i < 10; ++i) PenButtons[i]->setChecked(i == FPcolNo);
  for (int i = 0; i < 9; ++i) TypeButtons[i]->setChecked(i == FPStylNo);
}

void TS_Erabu::showEvent(QShowEvent* e) {
  PointerLeaveDialog::showEvent(e);
  // Brings indices from irocopy into range before Press uses them: a pen index of 12 becomes 9,
  // and -1 becomes 0.
  FPcolNo = std::clamp(FPcolNo, 0, 9);
  FPStylNo = std::clamp(FPStylNo, 0, 8);
  for (int i = 0; i < 10; ++i) PenButtons[i]->setSencolor(Pen_color[i + 1]);
  Press();
}

void TS_Erabu::WheelStep(int x, int delta) {
  const QRect r = frameGeometry();
  // The half of the palette under the pointer picks the column: with left 100 and width 160, x up
  // to 180 steps the pens. The reference lets the lines below change either index.
  int& chosen = x <= r.left() + r.width() / 2 ? FPcolNo : FPStylNo;
  const int last = &chosen == &FPcolNo ? 9 : 8;
  // The ends stop the step instead of wrapping, so a further step down from pen 9 stays at 9.
  chosen = std::clamp(delta <= 0 ? chosen + 1 : chosen - 1, 0, last);
  Press();
}

void TS_Erabu::wheelEvent(QWheelEvent* e) {
  // Takes the global position because frameGeometry is in screen coordinates.
  WheelStep(e->globalPosition().toPoint().x(), e->angleDelta().y());
  e->accept();
}

// Turns the indices back into 1-based numbers and hands them over before the dialog closes. An
// unset apply is skipped, since calling an empty std::function throws.
void TS_Erabu::PointerLeft() {
  if (apply) apply(FPcolNo + 1, FPStylNo + 1);
  accept();
}

}  // namespace kelvo
