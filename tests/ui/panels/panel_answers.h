// How the tests answer the forms and pickers a panel opens, and the shape file they pick from;
// shared by the panels' own tests and the tests of the running window.
#pragma once

#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "ui/panels/members/steel_section_form.h"
#include "ui/panels/shapes/native_shape_picker.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace kelvo::test {

// The steel form answered by choosing wide-flange row `row` and "図形出力".
inline int ChooseWideH(QDialog& f, int row) {
  auto* s = qobject_cast<TFbuzai1*>(&f);
  if (!s) return QDialog::Rejected;
  s->SpeedButton3->click();
  s->ComboBox1->setCurrentIndex(row);
  emit s->ComboBox1->activated(row);
  s->Button1->click();
  return s->result();
}

// The native shape picker answered with its first shape.
inline int PickFirstNativeShape(QDialog& d) {
  auto* p = qobject_cast<TFXzuview1*>(&d);
  if (!p) return 0;
  p->SelectCell(0, 0);
  p->Button1->click();
  return d.result();
}

// A native shape of one line 10 mm long, saved as `door.sk3` in `folder`.
inline bool SaveOneLineShape(const QString& folder) {
  TXzukeiFileObj f;
  Rdata line;
  line.ztyp = DrSen;
  line.typ = line.col = 1;
  line.x2 = 10;
  f.DataInput(line, 0, 0, 100, {}, DefaultShapeTextStyles());
  return f.Zukei_Save(folder + "/door.sk3");
}

}  // namespace kelvo::test
