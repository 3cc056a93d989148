// The command panel's set-up order, its stored lists and its notification hook.
#include "ui/panels/command_panel.h"

#include "settings/combo_list_store.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QWheelEvent>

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

}  // namespace

CommandPanel::CommandPanel(PanelHost& host_, QWidget* parent) : QFrame(parent), host(host_) {
  Button1 = new QPushButton(QStringLiteral("Button1"), this);
  // Present but not seen: it only holds the focus while the panel sets itself up.
  Button1->setGeometry(0, 0, 0, 0);
  Button1->setFlat(true);
}

CommandPanel::~CommandPanel() { hook_.reset(); }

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
  if (QWidget* first = FirstBox()) first->setFocus();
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
