// The mirror and rotation picker: its buttons, the direction choice and the presses it records.
#include "ui/panels/editing/mirror_rotation_picker.h"

#include "platform/gui/dialogs.h"

#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

namespace kelvo {
namespace {
// Records in keka_x, keka_y and keka_kakudo which scale pair or angle was pressed, in a small form
// that stays open between presses. Row i of kPairs and kAngles belongs to button i, so both tables
// must keep the order of the captions in the constructor. The caller sets hyouzi and the
// direction, calls ShowPickerAtCursor and reads the fields when it returns.
constexpr double kPairs[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
constexpr double kAngles[4] = {90, -90, 180, 0};
}  // namespace

TFhanten1::TFhanten1(QWidget* parent) : PointerLeaveDialog(parent, QMargins(5, 5, 5, 5)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));  // cream
  setPalette(pal);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(1);
  grid->setSizeConstraint(QLayout::SetNoConstraint);  // the caller narrows the form
  const char* pairCaptions[4] = {"-1,1", "1,1", "-1,-1", "1,-1"};
  const char* angleCaptions[4] = {"90", "-90", "180", "0"};
  for (int i = 0; i < 4; ++i) {
    auto* s = new QToolButton(this);
    s->setText(QString::fromLatin1(pairCaptions[i]));
    s->setAutoRaise(true);
    s->installEventFilter(this);
    ScaleButtons[i] = s;
    grid->addWidget(s, i, 0);
    auto* a = new QToolButton(this);
    a->setText(QString::fromLatin1(angleCaptions[i]));
    a->setAutoRaise(true);
    a->installEventFilter(this);
    AngleButtons[i] = a;
    grid->addWidget(a, i, 1);
  }
  radioBox_ = new QWidget(this);
  auto* row = new QHBoxLayout(radioBox_);
  row->setContentsMargins(0, 0, 0, 0);
  radios_ = new QButtonGroup(this);
  const char16_t* radioCaptions[3] = {u"自", u"X　", u"Y　"};
  for (int i = 0; i < 3; ++i) {
    RadioGroup1[i] = new QRadioButton(QString::fromUtf16(radioCaptions[i]), radioBox_);
    radios_->addButton(RadioGroup1[i], i);
    row->addWidget(RadioGroup1[i]);
  }
  RadioGroup1[0]->setChecked(true);
  grid->addWidget(radioBox_, 4, 0, 1, 2);
  adjustSize();
}

// checkedId gives -1 when no button is checked; that counts as index 0.
int TFhanten1::RadioIndex() const { return std::max(0, radios_->checkedId()); }

void TFhanten1::SetRadioIndex(int i) {
  if (i >= 0 && i < 3) RadioGroup1[i]->setChecked(true);
}

void TFhanten1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  radioBox_->setVisible(hyouzi);
}

bool TFhanten1::eventFilter(QObject* watched, QEvent* e) {
  // A press with any button chooses; the form stays open.
  if (e->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 4; ++i) {
      if (watched == ScaleButtons[i]) {
        keka_x = kPairs[i][0];
        keka_y = kPairs[i][1];
        // Putting the other choice back to -100 leaves one valid choice: 90 followed by "-1,1"
        // ends as the pair without an angle.
        keka_kakudo = -100;
      } else if (watched == AngleButtons[i]) {
        keka_kakudo = kAngles[i];
        keka_x = keka_y = -100;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void ShowPickerAtCursor(TFhanten1& picker) {
  const QPoint P = QCursor::pos();
  // The position uses the width before the form is narrowed. A form 120 wide and 140 high with the
  // cursor at 500,400 goes to 484,340, which puts the cursor 16 pixels inside the left edge.
  picker.move(P.x() - picker.width() / 4 + 14, P.y() - picker.height() / 2 + 10);
  picker.resize(78, picker.height());
  dialogs().modal(picker);
}

}  // namespace kelvo
