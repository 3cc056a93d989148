// The fitting forms' shared preview canvas, their values and close rules.
#include "ui/panels/fittings/fitting_preview_form.h"

#include "canvas/canvas_widget.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"

#include <QCloseEvent>

namespace kelvo {

FittingPreviewForm::FittingPreviewForm(TcadBox& mainCanvas, QWidget* parent)
    : PointerLeaveDialog(parent, QMargins(0, 0, 5, 5)), main_(mainCanvas) {
  Values = settings().RFirstData15;
  TateBox1 = new CanvasWidget(nullptr, this);
  TcadBox& v = TateBox1->core();
  // Only this canvas may be emptied by the figure routine; it shows the figure on sheet 2 with
  // pen type 1 and colour 2, in the main canvas's pens and colours, and tells no window of it.
  v.FigureScratch = true;
  v.SwitchCommand(dtNo);
  v.drawing().CopyLookFrom(main_.drawing());
  v.drawSettings = main_.drawSettings;
  v.FPapa_No() = 2;
  v.FPentyp = 1;
  v.FPencol = 2;
  v.Fpmsg_on = false;
  PlacingSettings(v).BasePointPosition = 4;
}

FittingPreviewForm::~FittingPreviewForm() = default;

void FittingPreviewForm::DrawFigure(uint8_t kind) {
  TcadBox& v = TateBox1->core();
  v.SunPo.Buzaityp = kind;
  PlacingSettings(v).RFirstData15 = Values;
  BuzaiTategukei(v, kind, 12.0);
  TateBox1->update();
}

void FittingPreviewForm::AcceptFigure(uint8_t kind) {
  Ok_Han = true;
  settings().RFirstData15 = Values;
  PlacingSettings(main_).RFirstData15 = Values;
  main_.SunPo.Buzaityp = kind;
  main_.SwitchCommand(PlacingState());
  accept();
}

void FittingPreviewForm::CancelForm() {
  main_.SwitchCommand(dtNo);
  Ok_Han = true;
  QDialog::reject();
}

TComboCalc* FittingPreviewForm::SizeBox(QWidget* parent, const QString& name, const QStringList& presets,
                                        bool zeroAsOne) {
  auto* b = new TComboCalc(parent);
  b->setObjectName(name);
  b->setMainasu(false);
  b->setSeisu(false);
  b->setZerokyohi(zeroAsOne);
  b->addItems(presets);
  return b;
}

void FittingPreviewForm::ShowSize(TComboCalc* b, double v) {
  b->Anser = v;
  b->setEditText(QString::asprintf("%g", v));
}

void FittingPreviewForm::StoreOnEnter(TComboCalc* b, std::function<void()> store) {
  connect(b, &TComboCalc::OnClick, this, store);
  // The value exists once the box has evaluated its text, on the release of Enter.
  connect(b, &TComboCalc::OnKeyUp, this, [store](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) store();
  });
}

void FittingPreviewForm::PointerLeft() { AcceptFigure(SelectedKind()); }

void FittingPreviewForm::closeEvent(QCloseEvent* e) {
  // The close box, the system menu and Alt+F4 cancel.
  if (!Ok_Han) CancelForm();
  e->accept();
}

void FittingPreviewForm::reject() {
  if (!Ok_Han) CancelForm();
  else QDialog::reject();
}

}  // namespace kelvo
