// The fitting section form.
#include "ui/panels/fittings/fitting_section_form.h"

#include "canvas/canvas_widget.h"
#include "ui/controls/control_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvo {

TFmtate6::TFmtate6(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("建具"));
  auto* root = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  auto* input = new QWidget(pages);
  auto* row = new QHBoxLayout(input);
  CtrlGrid1 = new TCtrlGrid(input);
  CtrlGrid1->SetColCount(2);
  CtrlGrid1->SetRowCount(15);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->setColumnWidth(0, 150);
  CtrlGrid1->setColumnWidth(1, 104);
  CtrlGrid1->SetGoEditing(true);
  row->addWidget(CtrlGrid1);
  tateBox1 = new CanvasWidget(nullptr, input);
  tateBox1->core().SwitchCommand(dtDraf);
  tateBox1->core().Fpmsg_on = false;
  tateBox1->setMinimumSize(240, 240);
  row->addWidget(tateBox1, 1);
  pages->addTab(input, QStringLiteral("入力"));
  root->addWidget(pages);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  root->addLayout(buttons);
  // The form collects nothing: both buttons only close it.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace kelvo
