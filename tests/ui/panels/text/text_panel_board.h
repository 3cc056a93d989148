// A text board that is also the window of a text tool panel's tests (its canvas, list store and a
// writable program folder), the panel opened in a panel area, and the events the tests send.
#pragma once

#include "canvas/commands/text_board.h"
#include "canvas/selection/range_handlers.h"
#include "settings/combo_list_store.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/common/command_panel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace kelvo::test {

struct TextPanelBoard : TextBoard, PanelHost {
  ComboListStore lists;
  QTemporaryDir folder;
  uint8_t entry = 0;  // the hand-over the panel was opened by
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return lists; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  QString ProgramFolder() const override { return folder.path() + QLatin1Char('/'); }
  bool ProgramFolderWritable() const override { return true; }
  TextPanelBoard() {
    RegisterRangeHandlers(box->handlers());
    store.FRead_Check.fill(2);
  }
  // The strings of the drawing's texts, sorted.
  QStringList Strings() const {
    QStringList out;
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi) out << store.FStrList.at(d.s);
    out.sort();
    return out;
  }
};

// The panel in a panel area of 1400 x 40, shown and set up.
template <class Panel>
struct OpenPanel {
  QWidget area;
  Panel* panel;
  explicit OpenPanel(PanelHost& host) {
    area.setGeometry(0, 0, 1400, 40);
    panel = new Panel(host, &area);
    panel->setGeometry(0, 0, 1400, 40);
    area.show();
    panel->FrameResize();
  }
};

inline void Press(QWidget* b) { Click(b, b->rect().center()); }

// A wheel turn over the middle of `target`; whether it was taken.
inline bool Wheel(QWidget* target, int delta) {
  const QPointF local(target->rect().center());
  QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  e.setAccepted(false);
  QApplication::sendEvent(target, &e);
  return e.isAccepted();
}

}  // namespace kelvo::test
