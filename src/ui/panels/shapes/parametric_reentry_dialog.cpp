// The re-entry form of the parametric shape being placed: its script's input grid, and the
// values written back into henkeiText.
#include "ui/panels/shapes/parametric_reentry_dialog.h"

#include "canvas/cad_box.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/common/command_panel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvo {

// Lets the values of the placed parametric script be typed again and rebuilds its text from them.
// The constructor loads the host's henkeiText into the memo and the grid, so a caller can ask
// Loaded() before showing the form. The memo is the working copy: on confirmation the grid's rows
// are merged into it and the whole memo replaces henkeiText, so edits typed into the memo's own
// tab are taken as well. Cancelling leaves henkeiText as it was.
TFprview2::TFprview2(PanelHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setWindowTitle(QStringLiteral("データー再入力      [画面右クリック-確定]"));
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  top->addWidget(Button1);
  top->addWidget(Button2);
  top->addStretch(1);
  outer->addLayout(top);
  PageControl1 = new QTabWidget(this);
  Input = new ParametricInputGrid(&host, PageControl1);
  PageControl1->addTab(Input, QStringLiteral("入力"));
  Memo1 = new QPlainTextEdit(PageControl1);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  PageControl1->addTab(Memo1, QStringLiteral("図形データー"));
  outer->addWidget(PageControl1, 1);

  loaded_ = LoadScript();
  const QWidget* w = parent ? parent->window() : nullptr;
  const int windowWidth = w ? w->width() : 1200;
  Input->SetColumnWidths(windowWidth - 800, 520);
  if (w) setGeometry(w->geometry());
  Input->placeRefer = [this](QDialog& d) {
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    d.move(main->x() + 100, main->y() + 46);
    d.resize(d.width(), height() * 2 / 3);
  };

  connect(Button1, &QPushButton::clicked, this, &TFprview2::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // Mouse events of a scroll area arrive at its viewport, so a filter on the grid itself would
  // miss the confirming release.
  Input->CtrlGrid1->viewport()->installEventFilter(this);
}

TFprview2::~TFprview2() { host_.PanelCanvas().Paint_original(false); }

bool TFprview2::LoadScript() {
  const QStringList& text = host_.HenkeiText();
  if (text.isEmpty()) return false;
  Memo1->setPlainText(text.join(u'\n'));
  TcadBox& c = host_.PanelCanvas();
  // The mask keeps the group index within 0 to 15.
  return Input->LoadScript(text, c.FGrupe_Scale()[c.FWriteGrupe_No() & 15], c.FMyMoziRetu());
}

void TFprview2::WriteInputsBack() {
  if (!Input->HasInputs()) return;
  // Splitting at newlines undoes the join of LoadScript. Without input rows the memo stays as
  // typed.
  Memo1->setPlainText(kelvo::WriteInputsBack(Memo1->toPlainText().split(u'\n'), Input->Rows()).join(u'\n'));
}

void TFprview2::Button1Click() {
  // Must come first, because henkeiText is then taken from the memo.
  WriteInputsBack();
  host_.HenkeiText() = Memo1->toPlainText().split(u'\n');
  accept();
}

bool TFprview2::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Input->CtrlGrid1->viewport() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    Button1Click();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
