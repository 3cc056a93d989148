// The colour and line-type filter dialog: reading and writing the filter, the group buttons,
// right-release for "this one only" and saving on leaving.
#include "ui/controls/line_filter_dialog.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace kelvo {

using namespace syoukyo;

// Builds a dialog of checkable buttons that edits a selection filter owned by the caller. The
// constructor creates the buttons and loads their checked states from the filter. After that,
// clicks and right-releases change only the buttons. The filter is written in one go by Ok, which
// both the OK button and the pointer leaving reach, while cancelling skips it. The filter is held
// by reference, so it must outlive the dialog.
TSen_Set2::TSen_Set2(SyoukyoSet& filter, const PenColorTable& Pen_color, QWidget* parent)
    : PointerLeaveDialog(parent, QMargins(0, 0, 5, 5)), filter_(filter) {
  setWindowTitle(QStringLiteral("色種個別選択"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(308, 285);

  auto* group = new QGroupBox(this);
  group->setGeometry(8, 4, 200, 232);
  group->setToolTip(QStringLiteral("右ｸﾘｯｸで単独指定"));
  (new QLabel(QStringLiteral("線色  "), group))->setGeometry(12, 8, 70, 16);
  (new QLabel(QStringLiteral("線種"), group))->setGeometry(107, 8, 70, 16);

  for (int n = 1; n <= 10; ++n) {
    auto* b = new TMSpeedButton(group);
    b->setCheckable(true);
    b->setProperty("tag", 1);
    b->setPstyle(-1);
    b->setBackcolor(0x000000);
    b->setSenWidth(2);
    b->setSencolor(Pen_color[n]);
    b->setGeometry(12, 28 + (n - 1) * 20, 70, 18);
    // Needed for eventFilter to see this button's right-releases.
    b->installEventFilter(this);
    ColButtons[n - 1] = b;
  }
  const uint32_t face = RefFromColor(palette().color(QPalette::Button));
  for (int n = 1; n <= 9; ++n) {
    auto* b = new TMSpeedButton(group);
    b->setCheckable(true);
    b->setProperty("tag", 2);
    // The button draws type pstyle + 1, so n - 1 shows line type n.
    b->setPstyle(n - 1);
    b->setSencolor(0x000000);
    b->setSenWidth(2);
    b->setBackcolor(face);
    b->setGeometry(107, 28 + (n - 1) * 20, 70, 18);
    b->installEventFilter(this);
    TypeButtons[n - 1] = b;
  }

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setCheckable(true);
  SpeedButton1->setText(QStringLiteral("ナナメ線のみ選択"));
  SpeedButton1->setGeometry(8, 242, 200, 24);

  auto button = [this](const char* text, int x, int y) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setGeometry(x, y, 88, 26);
    b->setAutoDefault(false);
    return b;
  };
  Button1 = button("全て選択", 214, 10);
  Button2 = button("全て解除", 214, 40);
  Button5 = button("線色解除･選択", 214, 80);
  Button6 = button("線種解除･選択", 214, 110);
  Button3 = button("OK", 214, 210);
  Button4 = button("ｷｬﾝｾﾙ", 214, 242);
  Button3->setDefault(true);

  connect(Button1, &QPushButton::clicked, this, [this] {
    for (auto* b : ColButtons) b->setChecked(true);
    for (auto* b : TypeButtons) b->setChecked(true);
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    for (auto* b : ColButtons) b->setChecked(false);
    for (auto* b : TypeButtons) b->setChecked(false);
  });
  // The flag starts true, so the first press clears the colours and the next checks them. It
  // follows only its own presses, not the buttons' actual states.
  connect(Button5, &QPushButton::clicked, this, [this] {
    for (auto* b : ColButtons) b->setChecked(!bhan1);
    bhan1 = !bhan1;
  });
  connect(Button6, &QPushButton::clicked, this, [this] {
    for (auto* b : TypeButtons) b->setChecked(!bhan2);
    bhan2 = !bhan2;
  });
  connect(Button3, &QPushButton::clicked, this, &TSen_Set2::Ok);
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

  // Must come after both button loops and SpeedButton1, because the readers dereference those
  // pointers.
  SenType_Yomu();
  SenCol_Yomu();
}

// Only the line-colour members are read. The point-colour members do not affect what is shown.
void TSen_Set2::SenCol_Yomu() {
  for (int n = 1; n <= 10; ++n) ColButtons[n - 1]->setChecked(filter_.test(SakLcol(n)));
}

void TSen_Set2::SenType_Yomu() {
  for (int n = 1; n <= 9; ++n) TypeButtons[n - 1]->setChecked(filter_.test(SakLStyle(n)));
  SpeedButton1->setChecked(filter_.test(SakNanameSen));
}

// Each button sets two members, so point colours end up equal to line colours: pen 3 writes bits 7
// and 87.
void TSen_Set2::SenCol_Hen() {
  for (int n = 1; n <= 10; ++n) {
    const bool on = ColButtons[n - 1]->isChecked();
    filter_.set(SakLcol(n), on);
    filter_.set(SakLTen(n), on);
  }
}

// Covers bits 15..23 and bit 4. Line type 10 (bit 24) has no button and keeps its value.
void TSen_Set2::SenType_Hen() {
  for (int n = 1; n <= 9; ++n) filter_.set(SakLStyle(n), TypeButtons[n - 1]->isChecked());
  filter_.set(SakNanameSen, SpeedButton1->isChecked());
}

void TSen_Set2::Ok() {
  SenType_Hen();
  SenCol_Hen();
  _OK = true;
  accept();
}

bool TSen_Set2::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // Right release: this colour (or this type) only.
    for (const auto& row : {std::span<TMSpeedButton* const>(ColButtons),
                            std::span<TMSpeedButton* const>(TypeButtons)}) {
      for (TMSpeedButton* b : row) {
        if (b != watched) continue;
        // This loop also clears b, so b must be checked afterwards.
        for (TMSpeedButton* other : row) other->setChecked(false);
        b->setChecked(true);
      }
    }
  }
  // The release is still passed on, since the button clears its held state in its own release
  // handler.
  return QDialog::eventFilter(watched, e);
}

void RunSenSet2(QWidget* owner, SyoukyoSet& filter, const PenColorTable& Pen_color) {
  const QPoint P = QCursor::pos();
  auto dialog = std::make_unique<TSen_Set2>(filter, Pen_color, owner);
  // Centred under the cursor and 18 pixels below it: with the fixed width of 308, a cursor at x
  // 500 puts the left edge at 346.
  dialog->move(P.x() - dialog->width() / 2, P.y() + 18);
  dialogs().modal(*dialog);
}

}  // namespace kelvo
