// What the fitting plan and elevation forms share: the 1:12 preview canvas, the copy of the
// window and door settings that cancel restores, the saved base-point position and the close rules.
#pragma once

#include "settings/startup_records.h"
#include "ui/controls/pointer_leave.h"

#include <cstdint>

namespace kelvo {

class CanvasWidget;
class TcadBox;

class FittingPreviewForm : public PointerLeaveDialog {
  Q_OBJECT

 public:
  ~FittingPreviewForm() override;

  CanvasWidget* TateBox1 = nullptr;  // the preview canvas, with a drawing of its own
  RFirstData15Rec CanselData;        // the settings record as it was at opening
  uint8_t Canselkizyunten = 4;       // the base-point position as it was at opening
  bool Ok_Han = false;               // closed by OK or cancel

 protected:
  // Copies the record, sets the base-point position to 4 (the preview is built about its
  // centre) and sets up the preview canvas with the main canvas's look.
  FittingPreviewForm(TcadBox& mainCanvas, QWidget* parent);

  // Draws figure `kind` on the preview at 1:12.
  void DrawFigure(uint8_t kind);
  // OK: the base-point position back, the kind to the main canvas, which starts placing it.
  void AcceptFigure(uint8_t kind);
  // Cancel: the record and the base-point position back, the main canvas without command.
  void CancelForm();

  void PointerLeft() override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  // The kind the form offers now.
  virtual uint8_t SelectedKind() const = 0;

  TcadBox& main_;
};

}  // namespace kelvo
