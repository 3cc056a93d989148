// The floating command bar: folding, dragging by the surface, the pen button and the command
// buttons bound to the window's actions.
#include "ui/main/floating_bar.h"

#include "canvas/cad_box.h"
#include "ui/controls/line_pickers.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QTimer>
#include <QWindow>

namespace kelvo {

// Builds a borderless window that is a strip while the pointer is away and full height while it is
// over the bar: enterEvent unfolds it and PointerLeft folds it again. The constructor lays out the
// pen button and the command buttons, measures the full height once and then folds. The pen button
// opens the window's palette on a click and switches the line type on a right release, while a
// press on the bare surface moves the bar. The two window methods at the end keep its visibility
// and place in windowSettings and reopen it from there.
Tmquick2::Tmquick2(TFKelvo1& window) : PointerLeaveDialog(&window, kFloatingBarKeepZone), w_(window) {
  setObjectName(QStringLiteral("mquick2"));
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setCursor(Qt::CrossCursor);
  setStyleSheet(QStringLiteral("Tmquick2 { background: palette(highlight); }"
                               " QToolButton:checked { background: white; color: blue; }"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(1);
  MSpeedButton2 = new TMSpeedButton(this);
  MSpeedButton2->setObjectName(QStringLiteral("MSpeedButton2"));
  MSpeedButton2->setBackcolor(0);
  MSpeedButton2->setFixedHeight(22);
  layout->addWidget(MSpeedButton2, 0, 0, 1, 2);
  for (size_t i = 0; i < Buttons.size(); ++i) {
    auto* b = new QToolButton(this);
    b->setDefaultAction(w_.Actions[kFloatingBarActions[i]]);
    // setDefaultAction copies the action's own checkable flag to the button, so this has to come
    // after it.
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(b, 1 + static_cast<int>(i) / 2, static_cast<int>(i) % 2);
    Buttons[i] = b;
  }
  TcadBox& c = w_.PanelCanvas();
  // A pen number beyond the colour table falls back to colour 1.
  MSpeedButton2->setSencolor(c.Pen_color()[c.FPencol < c.Pen_color().size() ? c.FPencol : 1]);
  // Line types count from 1 and the button's styles from 0: type 3 shows style 2, and type 0 shows
  // style 0.
  MSpeedButton2->setPstyle(c.FPentyp > 0 ? c.FPentyp - 1 : 0);
  connect(MSpeedButton2, &QToolButton::clicked, this, [this] { PenClick(); });
  MSpeedButton2->installEventFilter(this);
  adjustSize();
  // Read between adjustSize and Fold: after Fold it would hold the strip's height and Unfold could
  // not open the bar.
  fullHeight_ = height();
  Fold();
}

void Tmquick2::Fold() {
  // resize does not go below the minimum height, so that is lowered first.
  setMinimumHeight(0);
  resize(width(), kFoldedHeight);
}

void Tmquick2::Unfold() { resize(width(), fullHeight_); }

void Tmquick2::enterEvent(QEnterEvent* e) {
  PointerLeaveDialog::enterEvent(e);
  Unfold();
}

void Tmquick2::PenClick() {
  Fold();
  const QWidget* canvas = w_.cadBox1;
  int left = frameGeometry().left();
  const int canvasHalf = canvas->mapToGlobal(QPoint(canvas->width() / 2, 0)).x();
  // In the right half of the canvas the palette opens 90 pixels further left. With the middle at x
  // = 500, a bar at 620 gives 530, while one at 300 stays at 300.
  if (left >= canvasHalf) left -= 90;
  // The window's palette updates both pen buttons afterwards.
  w_.ShowPenPalette(QPoint(left, QCursor::pos().y() - 30), false);
}

void Tmquick2::PenRightUp() {
  TcadBox& c = w_.PanelCanvas();
  // Type 1 becomes 2 and every other type becomes 1, so type 5 also goes to 1.
  c.FPentyp = c.FPentyp == 1 ? 2 : 1;
  MSpeedButton2->setPstyle(c.FPentyp - 1);
}

bool Tmquick2::eventFilter(QObject* watched, QEvent* e) {
  if (watched == MSpeedButton2 && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    PenRightUp();
    return true;
  }
  return PointerLeaveDialog::eventFilter(watched, e);
}

void Tmquick2::mousePressEvent(QMouseEvent* e) {
  // The surface is the bar's caption: a press there drags the bar.
  if (e->button() != Qt::LeftButton) return PointerLeaveDialog::mousePressEvent(e);
  // The window system moves the bar if it can; otherwise mouseMoveEvent does it with the grip
  // point kept in dragFrom_.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragging_ = true;
  dragFrom_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Tmquick2::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ && (e->buttons() & Qt::LeftButton)) {
    move(e->globalPosition().toPoint() - dragFrom_);
    return;
  }
  // A move without the left button held ends the drag.
  dragging_ = false;
  PointerLeaveDialog::mouseMoveEvent(e);
}

}  // namespace kelvo

namespace kelvo {

void TFKelvo1::RestoreFloatingBar() {
  if (!windowSettings.commandBarShown) return;
  // Opened once the window is on the screen, at the place it had.
  QTimer::singleShot(0, this, [this] {
    // The bar may have been opened before the timer fires, or may fail to open; in both cases it
    // is not moved.
    if (mquick2 || !OpenMenuDialog(MenuDialogId::Mquick) || !mquick2) return;
    mquick2->move(windowSettings.dleft, windowSettings.dTop);
  });
}

void TFKelvo1::KeepFloatingBar() {
  windowSettings.commandBarShown = !mquick2.isNull();
  // With the bar closed, the place stored earlier stays as it is.
  if (mquick2) {
    windowSettings.dleft = mquick2->x();
    windowSettings.dTop = mquick2->y();
  }
}

}  // namespace kelvo
