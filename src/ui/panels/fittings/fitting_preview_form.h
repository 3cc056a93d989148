// What the fitting plan and elevation forms share: the 1:12 preview canvas, the window and door
// values the form edits (handed to the placing command and remembered on OK) and the close rules.
#pragma once

#include "canvas/canvas_types.h"
#include "settings/startup_records.h"
#include "ui/controls/pointer_leave.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace kelvo {

class CanvasWidget;
class TComboCalc;
class TcadBox;

class FittingPreviewForm : public PointerLeaveDialog {
  Q_OBJECT

 public:
  ~FittingPreviewForm() override;

  CanvasWidget* TateBox1 = nullptr;  // the preview canvas, with a drawing of its own
  RFirstData15Rec Values;            // the window and door values shown, the remembered ones at opening
  bool Ok_Han = false;               // closed by OK or cancel

 protected:
  // Takes the remembered record and sets up the preview canvas with the main canvas's look; the
  // preview is built about its centre (base-point position 4).
  FittingPreviewForm(TcadBox& mainCanvas, QWidget* parent);

  // Draws figure `kind` with the form's values on the preview at 1:12.
  void DrawFigure(uint8_t kind);
  // OK: the values remembered and handed with the kind to the main canvas, which starts placing
  // it in PlacingState().
  void AcceptFigure(uint8_t kind);
  // Cancel: nothing kept, the main canvas without command.
  void CancelForm();

  // A size box of the forms with its presets: negatives made positive, decimals accepted;
  // `zeroAsOne` turns 0 into 1.
  static TComboCalc* SizeBox(QWidget* parent, const QString& name, const QStringList& presets, bool zeroAsOne);
  // Shows `v` in a size box as its value.
  static void ShowSize(TComboCalc* b, double v);
  // Runs `store` when a preset is picked in `b` or Enter evaluated its text.
  void StoreOnEnter(TComboCalc* b, std::function<void()> store);

  void PointerLeft() override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  // The kind the form offers now, and the main canvas's state that places it.
  virtual uint8_t SelectedKind() const = 0;
  virtual Sbuttontype PlacingState() const { return dtBuzaikotei; }

  TcadBox& main_;
};

}  // namespace kelvo
