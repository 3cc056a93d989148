// The calculator keypad: keys that append on press, clear, back space, OK and leaving.
#include "ui/controls/calc_keypad.h"

#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <optional>

namespace kelvo {

namespace {
constexpr int kKeyW = 52, kKeyH = 42, kGridX = 8, kGridY = 44, kStep = 54;

// Grid place of each tag: column and row.
struct Place {
  int col, row;
};
constexpr Place kPlaces[20] = {
    {0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0},  // 0..9
    {1, 3}, {2, 3},                                                                   // 00 000
    {3, 0}, {4, 0}, {3, 1}, {4, 1},                                                   // / * - +
    {3, 3}, {4, 3}, {3, 2}, {4, 2},                                                   // . , ( )
};
}  // namespace

QString TFcalc1::KeyText(int tag) {
  static const char* const texts[20] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                        "00", "000", "/", "*", "-", "+", ".", ",", "(", ")"};
  return tag >= 0 && tag < 20 ? QString::fromLatin1(texts[tag]) : QString();
}

TFcalc1::TFcalc1(QWidget* parent) : PointerLeaveDialog(parent, QMargins(15, 15, 15, 15)) {
  setWindowTitle(QStringLiteral("数値入力 （マウス及びキー入力可　計算式も可）"));
  setFixedSize(339, 236);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(8, 8, 323, 28);
  Edit1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop

  for (int tag = 0; tag < 20; ++tag) {
    auto* b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setText(KeyText(tag));
    b->setProperty("tag", tag);
    b->setGeometry(kGridX + kPlaces[tag].col * kStep, kGridY + kPlaces[tag].row * (kKeyH + 2),
                   kKeyW, kKeyH);
    b->installEventFilter(this);
    Keys[tag] = b;
  }
  Keys[16]->setToolTip(QStringLiteral("点"));
  Keys[17]->setToolTip(QStringLiteral("ｶﾝﾏ"));

  ClearButton = new QToolButton(this);
  ClearButton->setAutoRaise(true);
  ClearButton->setText(QStringLiteral("クリア"));
  ClearButton->setGeometry(kGridX + 5 * kStep, kGridY, kKeyW + 6, kKeyH);
  connect(ClearButton, &QToolButton::clicked, this, [this] { Edit1->clear(); });

  BackButton = new QToolButton(this);
  BackButton->setAutoRaise(true);
  BackButton->setText(QStringLiteral(" バック  "));
  BackButton->setGeometry(kGridX + 5 * kStep, kGridY + kKeyH + 2, kKeyW + 6, kKeyH);
  connect(BackButton, &QToolButton::clicked, this, [this] {
    QString t = Edit1->text();
    if (!t.isEmpty()) {
      t.chop(1);
      Edit1->setText(t);
    }
    Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
  });

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(kGridX + 5 * kStep, kGridY + 2 * (kKeyH + 2), kKeyW + 6, kKeyH);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TFcalc1::Ok);

  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button2->setGeometry(kGridX + 5 * kStep, kGridY + 3 * (kKeyH + 2), kKeyW + 6, kKeyH);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFcalc1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ok_cancel = false;
  Edit1->setFocus();
}

void TFcalc1::AppendKey(int tag) {
  Edit1->setText(Edit1->text() + KeyText(tag));
  Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
}

bool TFcalc1::eventFilter(QObject* watched, QEvent* e) {
  // A key appends its text when a mouse button goes down on it, not on the click; the second
  // press of a quick double click comes as a double click and appends as well.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    const QVariant tag = watched->property("tag");
    if (tag.isValid()) AppendKey(tag.toInt());
  }
  return QDialog::eventFilter(watched, e);
}

void TFcalc1::Ok() {
  hide();
  ok_cancel = true;
  done(QDialog::Accepted);
}

namespace {

// Shows the keypad at the cursor; returns the built text when it closed with OK.
std::optional<QString> RunKeypad(QWidget* owner) {
  auto pad = std::make_unique<TFcalc1>(owner);
  const QPoint P = QCursor::pos();
  pad->move(P.x() - pad->width() / 2, P.y() - 20);
  pad->exec();
  if (!pad->ok_cancel) return std::nullopt;
  return pad->Edit1->text();
}

void SendEnter(QWidget* box, QEvent::Type type) {
  QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(box, &e);
}

template <class Box>
void CommitKeypad(Box* box, bool wenterOff, QEvent::Type enterType) {
  if (const auto text = RunKeypad(box)) box->setEditText(*text);
  const bool wenter = box->Wenter();
  if (wenterOff) box->setWenter(false);
  SendEnter(box, enterType);
  box->setWenter(wenter);
}

}  // namespace

void OpenCalcKeypad(TComboCalc* box, bool wenterOff) {
  CommitKeypad(box, wenterOff, QEvent::KeyRelease);
}

void OpenCalcKeypad(TComboBCalc* box, bool wenterOff) {
  CommitKeypad(box, wenterOff, QEvent::KeyPress);
}

}  // namespace kelvo
