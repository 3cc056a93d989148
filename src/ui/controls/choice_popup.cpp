// The right-click choice pop-up: row sets, highlighting by pointer height, closing on leaving.
#include "ui/controls/choice_popup.h"

#include <QCursor>
#include <QListWidget>
#include <QMouseEvent>

#include <memory>

namespace kelvo {

namespace {
constexpr int kRowHeight = 25;
}  // namespace

TForm_migi1::TForm_migi1(QWidget* parent)
    : PointerLeaveDialog(parent, QMargins(10, 10, 10, 10)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(115, 77);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(0, 0, 115, 77);
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setFocusPolicy(Qt::NoFocus);  // no row becomes current by focus alone
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  ListBox1->setFont(f);
  QPalette pal = ListBox1->palette();
  pal.setColor(QPalette::Base, palette().color(QPalette::Button));
  ListBox1->setPalette(pal);
  ListBox1->viewport()->setMouseTracking(true);
  ListBox1->viewport()->installEventFilter(this);
}

QStringList TForm_migi1::RowTexts(int comando_mno) {
  switch (comando_mno) {
    case 1: return {"  文　特 ", "  取　消 ", "  整　理 "};
    case 2: return {"   線数分割", "   取　消", "   数値分割", "   2点間中心線"};
    case 3: return {"   範　囲", "   取　消", "   ２線化"};
    case 4: return {"   増　減", "   取　消", "   線文消"};
    case 5: return {"   文字消", "   取　消", "   連　結"};
    default: return {"  一括線伸縮", "     取　消", "  一括線部分消"};
  }
}

int TForm_migi1::RowAt(int y, int rows) {
  if (y >= 0 && y <= 25) return 0;
  if (y >= 51 && y <= 75) return 2;
  if (rows > 3 && y >= 76 && y <= 100) return 3;
  return 1;
}

int TForm_migi1::ItemIndex() const { return ListBox1->currentRow(); }

void TForm_migi1::FormActivate() {
  ListBox1->clear();
  const QStringList rows = RowTexts(Fcomando_mno);
  // A fourth row lengthens the pop-up by one row.
  const int height = 77 + (static_cast<int>(rows.size()) - 3) * kRowHeight;
  setFixedSize(115, height);
  ListBox1->setGeometry(0, 0, 115, height);
  for (const QString& t : rows) {
    auto* item = new QListWidgetItem(t, ListBox1);
    item->setSizeHint(QSize(115, kRowHeight));
  }
  ListBox1->setCurrentRow(-1);
}

void TForm_migi1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

bool TForm_migi1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ListBox1->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      const int y = static_cast<int>(static_cast<QMouseEvent*>(e)->position().y());
      if (ListBox1->count() > 0) ListBox1->setCurrentRow(RowAt(y, ListBox1->count()));
      return true;
    }
    // There is no click to confirm: presses neither choose nor move the highlight.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
        e->type() == QEvent::MouseButtonDblClick)
      return true;
  }
  return QDialog::eventFilter(watched, e);
}

int RunMigiMenu(QWidget* owner, int comando_mno) {
  const QPoint P = QCursor::pos();
  auto menu = std::make_unique<TForm_migi1>(owner);
  menu->move(P.x() - menu->width() / 2 + 6, P.y() - menu->height() / 2 + 6);
  menu->Fcomando_mno = comando_mno;
  menu->exec();
  return menu->ItemIndex();
}

}  // namespace kelvo
