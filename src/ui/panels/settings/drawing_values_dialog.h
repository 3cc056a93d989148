// TFwsen1, the drawing values dialog: the drawing type and every numeric value of the drawing
// types, written to the settings only when confirmed.
#pragma once

#include "canvas/cad_box.h"
#include "ui/controls/pointer_leave.h"

#include <QString>

class QComboBox;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TSaEdit;

class TFwsen1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  // `box` gives the text styles listed for the section-list labels.
  explicit TFwsen1(TcadBox& box, QWidget* parent = nullptr);

  // Checks every value and writes them all, or none: false (with `error` naming the field) when
  // a value cannot be read.
  bool Apply(QString* error = nullptr);
  // OK: Apply, then close; an unreadable value keeps the dialog open with a message.
  void Button1Click();

  bool Handan = false;  // closed with OK
  double _W1 = 0, _W2 = 0;  // the double-line spacings being edited

  QComboBox* ComboBox1;  // drawing type
  TSaEdit* SaEdit3;      // sideways offset
  TComboBCalc* ComboBCalc1;  // spacings
  TSaEdit* SaEdit4;      // stair tread
  TSaEdit* SaEdit5;      // stair riser
  TSaEdit* SaEdit6;      // kick depth
  TSaEdit* SaEdit8;      // division count
  TSaEdit* SaEdit9;      // division spacing
  TComboCalc* ComboCalc1;  // convergence ratio
  QComboBox* ComboBox3;  // tatami
  TSaEdit* SaEdit7;      // end-circle radius
  TSaEdit* SaEdit1;      // arrow length
  TSaEdit* SaEdit2;      // arrow angle
  TSaEdit* SaEdit10;     // table row spacing
  TSaEdit* SaEdit11;     // list frame spacing
  QComboBox* ComboBox2;  // text style of the list labels

 protected:
  void PointerLeft() override { Button1Click(); }
};

// The kind of item `index` of the dialog's type list (items 16 and 17 are kinds 19 and 20), and
// the item of a kind.
uint8_t DrawingKindOfItem(int index);
int ItemOfDrawingKind(uint8_t kind);

}  // namespace kelvo
