// The base-point picker form: marking, clicks, rotation buttons and closing on leaving.
#include "ui/controls/base_point_picker.h"

#include "platform/gui/dialogs.h"

#include <QButtonGroup>
#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <memory>

namespace kelvo {

namespace {
constexpr double kAngles[4] = {90, -90, 180, 0};

// The marker of the chosen base point: a small red ball.
QIcon MarkerIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(6, 6), 8);
  g.setColorAt(0, QColor(255, 160, 160));
  g.setColorAt(1, QColor(200, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QRectF(1, 1, 14, 14));
  return QIcon(pm);
}
}  // namespace

TFkyubu1::TFkyubu1(QWidget* parent) : PointerLeaveDialog(parent, QMargins(2, 2, 2, 2)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(128, 87);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));  // sky blue
  setPalette(pal);
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  setFont(f);

  for (const QRect& r : {QRect(0, 0, 99, 87), QRect(32, 0, 35, 87), QRect(0, 26, 99, 32)}) {
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(r);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  kitenGroup_ = new QButtonGroup(this);
  kitenGroup_->setExclusive(true);
  const int xs[3] = {2, 34, 66}, ys[3] = {2, 29, 56};
  for (int k = 0; k < 9; ++k) {
    auto* b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(xs[k / 3], ys[k % 3], 30, k % 3 == 2 ? 27 : 26);
    b->installEventFilter(this);
    kitenGroup_->addButton(b, k);
    KitenButtons[k] = b;
    connect(b, &QToolButton::clicked, this, [this, k] { SpeedButton1Click(k); });
  }

  kakuGroup_ = new QButtonGroup(this);
  kakuGroup_->setExclusive(true);
  const char* captions[4] = {" 90", "-90", "180", "0"};
  const int kys[4] = {0, 23, 46, 67};
  QFont bold = font();
  bold.setBold(true);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setText(QString::fromLatin1(captions[i]));
    b->setFont(bold);
    b->setGeometry(99, kys[i], 29, 18);
    b->installEventFilter(this);
    kakuGroup_->addButton(b, 10 + i);
    KakuButtons[i] = b;
    connect(b, &QToolButton::clicked, this, [this, i] { KakuClick(i); });
  }
}

bool TFkyubu1::Marked(int k) const { return k == marked_; }

void TFkyubu1::Mark(int k) {
  static const QIcon marker = MarkerIcon();
  marked_ = k >= 0 && k <= 8 ? k : -1;
  for (int i = 0; i < 9; ++i) KitenButtons[i]->setIcon(i == marked_ ? marker : QIcon());
}

void TFkyubu1::FormActivate() {
  Mark(KitenNo);
  if (marked_ >= 0) KitenButtons[marked_]->setChecked(true);
  for (QToolButton* b : KakuButtons) b->setVisible(kaku_hyouzi);
  setFixedSize(kaku_hyouzi ? 128 : 99, 87);
}

void TFkyubu1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TFkyubu1::SpeedButton1Click(int k) {
  Mark(k);
  KitenNo = k;
}

void TFkyubu1::KakuClick(int i) { keka_kakudo = kAngles[i]; }

bool TFkyubu1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    for (int k = 0; k < 9; ++k) {
      // A right press does not press a tool button by itself: do what a click does.
      if (watched == KitenButtons[k] && me->button() == Qt::RightButton) {
        SpeedButton1Click(k);
        KitenButtons[k]->setChecked(true);
      }
    }
    for (int i = 0; i < 4; ++i)
      if (watched == KakuButtons[i]) {
        KakuClick(i);
        KakuButtons[i]->setChecked(true);
      }
  }
  return QDialog::eventFilter(watched, e);
}

KitenChoice RunKitenPicker(QWidget* owner, int KitenNo, bool kaku_hyouzi) {
  const QPoint P = QCursor::pos();
  auto form = std::make_unique<TFkyubu1>(owner);
  form->move(P.x() - form->width() / 3, P.y() - form->height() / 2 + 6);
  form->KitenNo = KitenNo;
  form->kaku_hyouzi = kaku_hyouzi;
  dialogs().modal(*form);
  return {form->KitenNo, form->keka_kakudo};
}

}  // namespace kelvo
