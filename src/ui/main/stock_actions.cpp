// The window's element-stock items (no keys of their own: the keys belong to "Key_Set"): the selection written to the clipboard as a stock, and a
// stock read back for placing at the clicks that follow.
#include "canvas/commands/copy_buffer_stock.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kelvo {

void TFKelvo1::CreateStockActions() {
  auto* toStock = new QAction(QStringLiteral("ｽﾄｯｸへ複写"), this);
  toStock->setObjectName(QStringLiteral("StockCopyAction"));
  connect(toStock, &QAction::triggered, this, [this] {
    TcadBox& c = canvas_->core();
    if (!StockSelection(c)) c.Msg(QStringLiteral("ｽﾄｯｸする要素が選択されていません"));
    else c.Msg(QStringLiteral("選択要素をｽﾄｯｸしました"));
  });
  addAction(toStock);

  auto* fromStock = new QAction(QStringLiteral("ｽﾄｯｸ読込"), this);
  fromStock->setObjectName(QStringLiteral("StockPasteAction"));
  connect(fromStock, &QAction::triggered, this, [this] {
    TcadBox& c = canvas_->core();
    if (PasteStockForPlacing(c, Stock_Mozi_bai, windowSettings.Stock_set)) {
      c.Msg(QStringLiteral("作図位置指示    [左クリック（自由）：右クリック（点読取り）]"));
      canvas_->setFocus();
    }
  });
  addAction(fromStock);

  // On the edit menu, after the table's items.
  for (QAction* top : menuBar()->actions()) {
    if (!top->menu() || top->text().trimmed() != QStringLiteral("編集")) continue;
    top->menu()->addSeparator();
    top->menu()->addAction(toStock);
    top->menu()->addAction(fromStock);
    break;
  }
}

}  // namespace kelvo
