// The command panel's set-up order, its stored lists and its notification hook.
#include "ui/panels/common/command_panel.h"

#include "canvas/cad_box.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>

namespace kelvo {
namespace {

// A stored list back into a box's items; an empty stored line gives a single blank item.
QStringList ItemsOf(const QString& stored) {
  static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList items = stored.split(kBreak);
  if (items.size() > 1 && items.last().isEmpty()) items.removeLast();
  if (items.isEmpty()) items.append(QStringLiteral(" "));
  return items;
}

// The key, pointer and menu events of one value box (and of its edit field), handled for the
// panel before the box sees them.
class BoxEvents : public QObject {
 public:
  BoxEvents(CalcComboBase* box, std::function<void()> space, std::function<void()> canvas,
            std::function<bool()> focusOnEnter, std::function<void()> context)
      : QObject(box), box_(box), space_(std::move(space)), canvas_(std::move(canvas)),
        focusOnEnter_(std::move(focusOnEnter)), context_(std::move(context)) {}

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Space) {
          space_();
          return true;
        }
        if (CanvasKey(key)) {
          canvas_();
          return true;
        }
        return false;
      }
      case QEvent::Enter:
        if (box_->isEnabled() && (!focusOnEnter_ || focusOnEnter_())) box_->setFocus();
        return false;
      case QEvent::ContextMenu:
        // A box shows no menu of its own; a panel may give it an action instead.
        if (context_) context_();
        return true;
      default:
        return false;
    }
  }

 private:
  CalcComboBase* box_;
  std::function<void()> space_, canvas_;
  std::function<bool()> focusOnEnter_;
  std::function<void()> context_;
};

}  // namespace

CommandPanel::CommandPanel(PanelHost& host_, QWidget* parent) : QFrame(parent), host(host_) {
  Button1 = new QPushButton(QStringLiteral("Button1"), this);
  // Present but not seen: it only holds the focus while the panel sets itself up.
  Button1->setGeometry(0, 0, 0, 0);
  Button1->setFlat(true);
}

CommandPanel::~CommandPanel() {
  hook_.reset();
  // Hiding the dying panel takes the focus from its boxes, which can make a box announce a
  // choice; the derived panel whose handlers would hear it is already gone.
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

QStringList CommandPanel::StoredLists() const {
  QStringList lists;
  for (const QComboBox* box : StoredBoxes()) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    lists.append(items.join(QLatin1Char('\r')));
  }
  return lists;
}

void CommandPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FrameResize();
}

// The panel is as wide as the window gives it, but its row is laid out at its whole length and
// cut off at the right: a row squeezed into a narrow window would press its boxes below their
// size and draw its buttons over them. The row's own layout has just placed it in the panel's
// width (on a resize or a change of its controls); a shorter width is widened here. A row that
// wraps into the width it is given (its height follows its width) is left to wrap.
bool CommandPanel::event(QEvent* event) {
  const bool handled = QFrame::event(event);
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
    if (QLayout* row = layout(); row && !row->hasHeightForWidth()) {
      QRect r = contentsRect();
      const int whole = std::max(row->sizeHint().width(), row->minimumSize().width());
      if (r.width() < whole) {
        r.setWidth(whole);
        row->setGeometry(r);
      }
    }
  }
  return handled;
}

void CommandPanel::FrameResize() {
  if (kazu != 0) return;
  Button1->setFocus();
  sokuteiHan = false;
  SetUpState();
  ++kazu;
  ReadStoredLists();
  ShowValues();
  hook_ = std::make_unique<ScopedMessageHook>([this](const WindowMessage& m, bool& Handled) {
    if (CadMessage(m.code)) Handled = true;
  });
  PressStoredMode();
  // A first box on a page not shown cannot take keys the user sees: given the focus, it would
  // swallow the letters of the command keys while the user watches nothing change.
  if (QWidget* first = FirstBox(); first && first->isVisibleTo(this)) first->setFocus();
}

bool CommandPanel::OverPanelArea(QPoint screenPos) const {
  const QWidget* area = parentWidget() ? parentWidget() : this;
  const QPoint topLeft = area->mapToGlobal(QPoint(0, 0));
  const int x = screenPos.x(), y = screenPos.y();
  return x >= topLeft.x() && x < topLeft.x() + area->width() && y >= topLeft.y() &&
         y < topLeft.y() + area->height() - 2;
}

bool CommandPanel::FrameMouseWheel(int WheelDelta, QPoint screenPos) {
  if (ListDroppedDown()) return false;
  if (OverPanelArea(screenPos)) {
    // A panel that steps through its mode order with no mode down leaves the wheel alone.
    if (!modeOrder_.isEmpty() && CheckedModeIndex() < 0) return false;
    int step = 0;
    if (WheelRule() == WheelStep::Threshold3) {
      if (WheelDelta >= 3) step = -1;
      else if (WheelDelta <= -3) step = 1;
      else return false;
    } else {
      step = WheelDelta > 0 ? -1 : 1;
    }
    StepMode(step);
    return true;
  }
  // Outside the panel area the next turns belong to the canvas.
  host.FocusCanvas();
  return true;
}

void CommandPanel::wheelEvent(QWheelEvent* event) {
  if (FrameMouseWheel(event->angleDelta().y(), event->globalPosition().toPoint())) event->accept();
  else event->ignore();
}

void CommandPanel::PressModeButton(QAbstractButton* b) {
  if (!b) return;
  b->setChecked(true);
  emit b->clicked(true);
}

int CommandPanel::CheckedModeIndex() const {
  for (int i = 0; i < modeOrder_.size(); ++i)
    if (modeOrder_[i]->isChecked()) return i;
  return -1;
}

// Disabled mode buttons (modes this program does not offer yet) are passed over.
void CommandPanel::StepModeOrder(int step, WheelEnd end) {
  const int i = CheckedModeIndex();
  if (i < 0) return;
  for (int next = i + step; next >= 0 && next < modeOrder_.size(); next += step) {
    if (modeOrder_[next]->isEnabled()) {
      PressModeButton(modeOrder_[next]);
      return;
    }
  }
  if (end == WheelEnd::ClickAgain) PressModeButton(modeOrder_[i]);
}

void CommandPanel::CycleModeOrder() {
  const int i = CheckedModeIndex();
  if (i < 0) return;
  const int n = static_cast<int>(modeOrder_.size());
  for (int k = 1; k <= n; ++k) {
    QAbstractButton* b = modeOrder_[(i + k) % n];
    if (b->isEnabled()) {
      PressModeButton(b);
      return;
    }
  }
}

void CommandPanel::BeginModeClick(int entry, uint8_t mode) {
  settings().panelState.set<uint8_t>(static_cast<size_t>(entry), mode);
  host.PanelCanvas().All_Esc(false);
}

bool CommandPanel::ListBoxKey(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key == Qt::Key_Space) {
    CycleModeOrder();
    return true;
  }
  if (CanvasKey(key)) {
    host.FocusCanvas();
    return true;
  }
  return false;
}

void CommandPanel::WireBoxEvents(CalcComboBase* box, BoxHandlers handlers, std::function<void()> keypad) {
  auto* events = new BoxEvents(
      box, [this] { CycleModeOrder(); }, [this] { host.FocusCanvas(); }, std::move(handlers.focusOnEnter),
      std::move(handlers.context));
  box->installEventFilter(events);
  if (QLineEdit* edit = box->lineEdit()) edit->installEventFilter(events);
  if (handlers.keypad) connect(box, &CalcComboBase::OnDblClick, this, std::move(keypad));
}

void CommandPanel::WireValueBox(TComboCalc* box, BoxHandlers handlers) {
  const bool wenterOff = handlers.wenterOff;
  WireBoxEvents(box, std::move(handlers), [box, wenterOff] { OpenCalcKeypad(box, wenterOff); });
}

void CommandPanel::WireValueBox(TComboBCalc* box, BoxHandlers handlers) {
  const bool wenterOff = handlers.wenterOff;
  WireBoxEvents(box, std::move(handlers), [box, wenterOff] { OpenCalcKeypad(box, wenterOff); });
}

void CommandPanel::ReadStoredLists() {
  const QString key = PanelKey();
  const QList<QComboBox*> boxes = StoredBoxes();
  if (key.isEmpty() || boxes.isEmpty()) return;
  const ComboListStore& store = host.ComboStore();
  int position = -1;
  QString text;
  store.combo_data_read(key, position, text, 1);
  // A key missing from the store leaves the boxes with their own lists.
  if (position < 0) return;
  for (int i = 0; i < boxes.size(); ++i) {
    if (i > 0) store.combo_data_read_next(position + 1 + i, text);
    const QString current = boxes[i]->currentText();
    boxes[i]->clear();
    boxes[i]->addItems(ItemsOf(text));
    if (boxes[i]->isEditable()) boxes[i]->setEditText(current);
  }
}

}  // namespace kelvo
