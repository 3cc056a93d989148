// The main window's pen button and drawing switches of the bottom strip: the pen palette, text
// frames, the offset window, the grid, the hatch-range hold, ruler ticks, stock slots and the
// antialiased drawing.
#include "ui/main/main_window.h"

#include "platform/gui/input_stand_ins.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/main/drawing_aid_dialogs.h"
#include "ui/main/pen_palette.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <utility>

namespace kelvo {
namespace {

// Watches one widget's events for what its signals do not tell; true from `fn` eats the event.
class EventWatch : public QObject {
 public:
  EventWatch(QObject* owner, std::function<bool(QEvent*)> fn) : QObject(owner), fn_(std::move(fn)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override { return fn_(e); }

 private:
  std::function<bool(QEvent*)> fn_;
};

}  // namespace

void TFKelvo1::CreateDrawingSwitches() {
  auto button = [this](const QString& caption, const QString& hint) {
    auto* b = new QToolButton(Panel2);
    b->setText(caption);
    b->setCheckable(true);
    b->setToolTip(hint);
    Panel2->addWidget(b);
    return b;
  };
  MSpeedButton1->setToolTip(QStringLiteral("書込み線色・線種"));
  MSpeedButton1->setMouseTracking(true);
  // A right-button release toggles the line type; the pointer at the left edge opens the palette
  // like a click.
  MSpeedButton1->installEventFilter(new EventWatch(this, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::MouseMove) return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::RightButton) {
      MSpeedButton1RightUp();
      return true;
    }
    if (e->type() == QEvent::MouseMove && m->buttons() == Qt::NoButton && m->position().x() <= 5) {
      MSpeedButton1Click();
      return true;
    }
    return false;
  }));
  connect(MSpeedButton1, &QToolButton::clicked, this, [this] { MSpeedButton1Click(); });

  paintSpeedButton = button(QStringLiteral("ﾍﾟｲﾝﾄ"), QStringLiteral("ペイント実行[左クリック] 　　  図形閉鎖状態確認[右クリック]"));
  connect(paintSpeedButton, &QToolButton::clicked, this, [this] { paintSpeedButtonClick(); });
  // The right button shows the boundaries as outlines (or the fills again); no context menu.
  paintSpeedButton->installEventFilter(new EventWatch(this, [this](QEvent* e) {
    if (e->type() == QEvent::ContextMenu) return true;
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
      return false;
    paintSpeedButtonRightUp();
    return true;
  }));
  QToolButton* ptitButton1 = button(QStringLiteral("▼"), QStringLiteral("ペイント色・タイプ設定"));
  ptitButton1->setCheckable(false);
  connect(ptitButton1, &QToolButton::clicked, this, [this] { ActionExecute(65); });
  Speedwaku1 = button(QStringLiteral("あ"), QStringLiteral("文字枠表示"));
  Speedofset1 = button(QStringLiteral("ｵﾌｾｯﾄ"), QStringLiteral("オフセット　[常駐-常にオフセット値使用　　Ctrl-Ctrl+マウスクリックでオフセット値使用]"));
  SpeedButtong1 = button(QStringLiteral("#"), QStringLiteral(" ｸﾞﾘｯﾄﾞ 設定"));
  Speedhatchbtn1 = button(QStringLiteral("▨"), QStringLiteral("ハッチ点タイプの範囲を保持する"));
  SpeedmemoButton1->setToolTip(QStringLiteral("ｸﾛｽﾗｲﾝｶｰｿﾙに目盛を表示する"));
  SpeedmemoButton2 = button(QStringLiteral("▼"), QStringLiteral("目盛り設定"));
  SpeedmemoButton2->setCheckable(false);
  for (int i = 0; i < 3; ++i) {
    StockSlots[i] = button(QStringLiteral("S%1").arg(i + 1),
                           QStringLiteral("ストックデータは3図形まで保持可能。保持先Ｓ1～Ｓ3を指定後、ストックボタンをクリックする。"));
    StockSlots[i]->setAutoExclusive(true);
    connect(StockSlots[i], &QToolButton::clicked, this,
            [this, i] { canvas_->core().Fstock_no = static_cast<uint8_t>(i); });
  }
  StockSlots[0]->setChecked(true);
  // GLview1 released: the left button shows the layers' overview, the right one the groups'.
  GLview1->installEventFilter(new EventWatch(this, [this](QEvent* e) {
    // The right button belongs to the overview, not to the bars' menu.
    if (e->type() == QEvent::ContextMenu) return true;
    if (e->type() != QEvent::MouseButtonRelease) return false;
    GLview1Release(static_cast<QMouseEvent*>(e)->button());
    return true;
  }));
  SpeedButton50->setToolTip(QStringLiteral("Direct2D描画モードに切り替える。"));
  SpeedButton51->setToolTip(QStringLiteral("Direct2Dで斜め線等を滑らかにする。"));

  connect(Speedwaku1, &QToolButton::clicked, this, [this](bool down) {
    Speedwaku1->setText(down ? QStringLiteral("[あ]") : QStringLiteral("あ"));
    canvas_->core().FStrWakuView = down;
    canvas_->core().Paint_original(true);
  });
  connect(Speedofset1, &QToolButton::clicked, this, [this] { SpeedofsetClick(); });
  connect(SpeedButtong1, &QToolButton::clicked, this, [this] {
    // The button mirrors the grid; the dialog's outcome sets it.
    SpeedButtong1->setChecked(canvas_->core().FGridview != 0);
    Speedofset1->setChecked(false);
    OpenMenuDialog(MenuDialogId::Grid);
  });
  // A right press while the grid is in paper size: the next point sets the grid's base point.
  SpeedButtong1->installEventFilter(new EventWatch(this, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
      return false;
    if (canvas_->core().FGridType) canvas_->core().dtcommand_Stock(dtGridkizyunTen);
    return true;
  }));
  connect(Speedhatchbtn1, &QToolButton::clicked, this, [this] { SpeedhatchClick(); });
  connect(SpeedmemoButton1, &QToolButton::clicked, this, [this] { SpeedmemoClick(); });
  connect(SpeedmemoButton2, &QToolButton::clicked, this, [this] {
    CloseInputMethod();
    TFmomori1 d(settings().ruler, this);
    d.adjustSize();
    const QPoint p = QCursor::pos();
    d.move(p.x() - d.width() * 3 / 4, p.y() - d.height() - 15);
    d.exec();
  });
  connect(SpeedButton50, &QToolButton::clicked, this, [this] { SpeedButton50Click(); });
  connect(SpeedButton51, &QToolButton::clicked, this, [this](bool down) {
    canvas_->core().drawSettings.FDi2Dsai_han = down;
    canvas_->core().Paint_original(true);  // the drawing shows the switch at once
  });
}

void TFKelvo1::ShowPenOnButtons() {
  TcadBox& c = canvas_->core();
  const uint8_t pen = c.FPencol < c.Pen_color().size() ? c.FPencol : 1;
  MSpeedButton1->setSencolor(c.Pen_color()[pen]);
  MSpeedButton1->setPstyle(c.FPentyp > 0 ? c.FPentyp - 1 : 0);
  MSpeedButton1->update();
  if (mquick2) {
    if (auto* bar = mquick2->findChild<TMSpeedButton*>(QStringLiteral("MSpeedButton2"))) {
      bar->setSencolor(c.Pen_color()[pen]);
      bar->setPstyle(c.FPentyp > 0 ? c.FPentyp - 1 : 0);
    }
  }
}

void TFKelvo1::ShowPenPalette(QPoint at, bool centred) {
  TcadBox& c = canvas_->core();
  TS_Erabu palette(this);
  palette.irocopy(c.Pen_color(), c.FPencol - 1, c.FPentyp - 1);
  palette.apply = [this, &c](int pen, int type) {
    c.FPencol = static_cast<uint8_t>(pen);
    c.FPentyp = static_cast<uint8_t>(type);
    MSpeedButton1->setSencolor(c.Pen_color()[pen]);
    MSpeedButton1->setPstyle(type - 1);
  };
  palette.adjustSize();
  palette.move(centred ? at - QPoint(palette.width() / 2, palette.height() / 2) : at);
  if (showPalette) showPalette(palette);
  else palette.exec();
  ShowPenOnButtons();
}

void TFKelvo1::MSpeedButton1Click() {
  const QRect w = frameGeometry();
  ShowPenPalette(QPoint(w.left() + 2, w.top() + 70), false);
}

void TFKelvo1::Action50Execute() { ShowPenPalette(QCursor::pos(), true); }

void TFKelvo1::MSpeedButton1RightUp() {
  TcadBox& c = canvas_->core();
  c.FPentyp = c.FPentyp == 1 ? 2 : 1;
  MSpeedButton1->setPstyle(c.FPentyp - 1);
}

QDialog* TFKelvo1::NewOffsetWindow() {
  // On closing, the window keeps its place relative to this window (a small integer each).
  auto* f = new TFOfset1(canvas_->core(), [this](QPoint p) {
    windowSettings.ofv_left = static_cast<int16_t>(p.x() - frameGeometry().left());
    windowSettings.ofv_top = static_cast<int16_t>(p.y() - frameGeometry().top());
  }, this);
  f->setAttribute(Qt::WA_DeleteOnClose);
  connect(f, &QObject::destroyed, Speedofset1, [this] { Speedofset1->setChecked(false); });
  Fofset1 = f;
  return f;
}

void TFKelvo1::ShowOffsetWindow() {
  QDialog* f = NewOffsetWindow();
  f->adjustSize();
  f->move(OffsetWindowPlace(f->frameGeometry().size()));
  f->show();
}

QPoint TFKelvo1::OffsetWindowPlace(QSize size) const {
  // The stored place comes from the settings file: keep the window's corner inside the main window.
  const QRect w = frameGeometry();
  const MainWindowSettings& ws = windowSettings;
  // A window never moved has the place 0,0, the window's own corner over its menus.
  if (ws.ofv_left == 0 && ws.ofv_top == 0) return ToolWindowPlace(w.topLeft(), size);
  int left = ws.ofv_left, top = ws.ofv_top;
  if (left > w.width()) left = w.width() / 2;
  if (left < 0) left = 0;
  if (top > w.height()) top = w.height() - 10;
  if (top < 0) top = 0;
  return ToolWindowPlace(w.topLeft() + QPoint(left, top), size);
}

void TFKelvo1::SpeedofsetClick() {
  SpeedButtong1->setChecked(false);
  TcadBox& c = canvas_->core();
  if (Speedofset1->isChecked() && !Fofset1) {
    ShowOffsetWindow();
    return;
  }
  if (Fofset1) {
    const QSignalBlocker quiet(Speedofset1);
    delete Fofset1.data();
  }
  c.SunPo.ofs_x = 0;
  c.SunPo.ofs_y = 0;
}

void TFKelvo1::Action56Execute() {
  TcadBox& c = canvas_->core();
  if (Fofset1) {
    const QSignalBlocker quiet(Speedofset1);
    delete Fofset1.data();
    c.SunPo.ofs_x = 0;
    c.SunPo.ofs_y = 0;
    Speedofset1->setChecked(false);
    return;
  }
  CloseInputMethod();
  ShowOffsetWindow();
  SpeedButtong1->setChecked(false);
  Speedofset1->setChecked(true);
}

void TFKelvo1::SpeedhatchClick() {
  TcadBox& c = canvas_->core();
  SpeedmemoButton1->setChecked(false);
  if (Speedhatchbtn1->isChecked()) {
    c.FhatchHozi = true;
    c.FSenUrakesi = 2;
  } else {
    Hachiten_esc(1);
    c.FhatchHozi = false;
    c.FSenUrakesi = 0;
  }
}

void TFKelvo1::SpeedmemoClick() {
  // Raising the hatch button here leaves the canvas's hold as it is.
  if (SpeedmemoButton1->isChecked()) Speedhatchbtn1->setChecked(false);
  settings().ruler.Memori_hyozi = SpeedmemoButton1->isChecked();
}

void TFKelvo1::SpeedButton50Click() {
  TcadBox& c = canvas_->core();
  c.drawSettings.FDi2D_han = SpeedButton50->isChecked();
  if (SpeedButton50->isChecked()) {
    SpeedButton51->setEnabled(true);
  } else {
    SpeedButton51->setChecked(false);
    SpeedButton51->setEnabled(false);
    c.drawSettings.FDi2Dsai_han = false;
  }
  c.Paint_original(true);
  PaintOff();
}

namespace {

// The hourglass while the fills are computed and painted.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void TFKelvo1::paintSpeedButtonClick() {
  const BusyCursor busy;
  TcadBox& c = canvas_->core();
  const bool down = paintSpeedButton->isChecked();
  if (down) c.iro_Keisan();
  else c.iro_cls();
  c.drawSettings.Firo_Check = false;
  c.drawSettings.FGra_on = down;
  c.Paint_original(true);
  Actions[2]->setChecked(down);
}

void TFKelvo1::paintSpeedButtonRightUp() {
  const BusyCursor busy;
  TcadBox& c = canvas_->core();
  if (!c.drawSettings.Firo_Check) {
    c.iro_Keisan();
    c.drawSettings.Firo_Check = true;
    c.drawSettings.FGra_on = false;
  } else {
    c.drawSettings.Firo_Check = false;
    c.drawSettings.FGra_on = true;
    c.iro_cls();
  }
  c.Paint_original(true);
}

void TFKelvo1::Action2Execute() {
  const BusyCursor busy;
  TcadBox& c = canvas_->core();
  // The menu item only mirrors the button: choosing it recomputes or clears, it never toggles.
  const bool on = paintSpeedButton->isChecked();
  Actions[2]->setChecked(on);
  if (on) c.iro_Keisan();
  else c.iro_cls();
  c.Paint_original(true);
}

void TFKelvo1::PaintOff() {
  if (!paintSpeedButton->isChecked()) return;
  paintSpeedButton->setChecked(false);
  paintSpeedButtonClick();
}

bool TFKelvo1::PenSwitchAction(int number) {
  return number == 2 || number == 50 || number == 56 || number == 54 || number == 73;
}

bool TFKelvo1::RunPenSwitchAction(int number) {
  if (number == 2) Action2Execute();
  else if (number == 50) Action50Execute();
  else if (number == 56) Action56Execute();
  else if (number == 54) Action54Execute();
  else if (number == 73) Action73Execute();
  else return false;
  return true;
}

}  // namespace kelvo
